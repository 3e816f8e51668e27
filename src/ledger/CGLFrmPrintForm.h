#pragma once
// The register of withholding tax deducted from suppliers: the tax lines of
// payable documents chosen by supplier, date and tax group, listed with the
// return group of each supplier's person type (PND 53 for companies, PND 3
// for persons), summed per group and printed on a printed-form file from the
// form folder. It writes nothing.

#include "CBaseFormView.h"

#include <QMap>
#include "zq_ledger_export.h"

class QComboBox;
class QTreeWidget;
class CZQObForm;

class ZQ_LEDGER_EXPORT CGLFrmPrintForm : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 8,
        IDC_AP_FROM = 1288,
        IDC_AP_FROM_PICK = 1289,
        IDC_AP_TO = 1290,
        IDC_AP_TO_PICK = 1291,
        IDC_DATE_FROM = 1723,
        IDC_DATE_TO = 1724,
        IDC_GROUP_FROM = 1397,
        IDC_GROUP_TO = 1398,
        IDC_FORM_FILE = 1074,
        IDC_LIST = 1334,
        IDC_PROCESS = 1735,
        IDC_PRINT = 1716,
        COMMAND = 32939,
    };
    CGLFrmPrintForm();
    ~CGLFrmPrintForm() override;
    void OnInitialUpdate() override;

    // Button 1735: the lines of the selection into the list; the number listed.
    int RunSelection();
    // Button 1716: the list on the chosen form, to the target; the pages printed, -1 when the form did not load.
    int PrintRegister(int target);
    void PickSupplier(int fieldId);

    QTreeWidget* List() const { return m_list; }
    double SumOfGroup3() const { return m_sum3; }
    double SumOfGroup53() const { return m_sum53; }
    double SumOfAll() const { return m_sum; }
    // The text of a field of the form on the page being printed (the register's own fields).
    QString FieldValue(const QString& variable) const;
    // The form file chosen: a name of the form folder (any path typed is cut to its file name).
    QString FormFilePath() const;

private:
    QTreeWidget* m_list = nullptr;
    QComboBox* m_formFile = nullptr;
    std::unique_ptr<CZQObForm> m_form;
    double m_sum3 = 0, m_sum53 = 0, m_sum = 0;
    QMap<QString, QString> m_company; // the company's particulars of the print run
};
