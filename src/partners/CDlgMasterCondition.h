#pragma once
// The search conditions of the supplier and the customer lists: ranges of
// group, sales area, salesperson, person type, credit limit and age turned
// into a condition on ZQAP or ZQAR. Codes go in through the one quoting
// helper and numbers are written from their values, so nothing typed reaches
// the statement as it was typed.

#include "CBaseDialog.h"
#include "zq_partners_export.h"

class CBMergeEdit;

class ZQ_PARTNERS_EXPORT CDlgMasterCondition : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 545, IDC_OK = 1020, IDC_CANCEL = 1021,
           IDC_GROUP_FROM = 2102, IDC_GROUP_TO = 2035, IDC_AREA_FROM = 2036, IDC_AREA_TO = 2034,
           IDC_SALE_FROM = 2037, IDC_SALE_TO = 2033, IDC_TYPE_FROM = 2032, IDC_TYPE_TO = 2110,
           IDC_LIMIT_FROM = 2108, IDC_LIMIT_TO = 2111, IDC_AGE_FROM = 2109, IDC_AGE_TO = 2112 };

    explicit CDlgMasterCondition(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

    QString m_kind;   // "Ar" for customers, anything else for suppliers
    QString m_result; // the query tail after OK: " WHERE ... ORDER BY ZQAr.Code"

    bool IsCustomer() const { return m_kind == QLatin1String("Ar"); }
    // The condition alone (without WHERE and ORDER BY); empty when no range was given.
    QString Condition() const { return m_condition; }
    // Builds the condition from the fields as they stand.
    QString BuildCondition() const;
    CBMergeEdit* Field(int id) const;

private:
    QString m_condition;
};
