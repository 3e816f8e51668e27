#pragma once
// The brought-forward debt forms: one row of a bill that a supplier or a
// customer already had when the books were opened (ZQAPInvBalance,
// ZQARInvBalance), with no lines, tax or voucher of its own. A save, edit or
// delete is one unit of work on the document road: the stored version is
// taken out of the partner's balance and the new one put in within it. A
// debt is changed or deleted only while nothing has used it: not confirmed,
// nothing paid (BillBalance), billed (PayBillAmount, the billed mark) or taken
// by a temporary receipt, no return or credit note against it, and for a
// delete no billing-note, payment or receipt line naming it.
//
// The payables and the receivables form differ only in the data of their side;
// the two view classes pass theirs.

#include "ZQDebtForm.h"
#include "zq_payables_export.h"

class QRadioButton;

struct ZQ_PAYABLES_EXPORT ZQBroughtForwardSide {
    ZQDebtFormSetup setup;
    const char* typeKeys[2]; // captions of the document types 1 and 3
};

class ZQ_PAYABLES_EXPORT ZQBroughtForwardForm : public ZQDebtForm {
    Q_OBJECT
public:
    enum {
        IDC_GROUP = 1111,
        IDC_REMARK = 1138,
        IDC_DEPART = 1139,
        IDC_PROJECT = 1187,
        IDC_ALLOCATE = 1188,
        IDC_RATE = 1191,
        IDC_CONTACT = 1238,
        IDC_CURRENCY = 1273,
        IDC_AMOUNT = 1276,
        IDC_TYPE1 = 1667,
        IDC_TYPE3 = 1670,
    };
    static constexpr ZQDebtFieldIds kIds{IDC_DEPART, IDC_PROJECT, IDC_ALLOCATE, IDC_CURRENCY,
                                         IDC_RATE,   IDC_CONTACT, IDC_GROUP,    IDC_REMARK};

    explicit ZQBroughtForwardForm(const ZQBroughtForwardSide& side);
    ~ZQBroughtForwardForm() override;

    QRadioButton* TypeButton(int index) const;
    // Shift+F5 confirms, F12 the movement list; false for other keys.
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);

    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::vector<int> m_fields;
    QRadioButton* m_types[2] = {nullptr, nullptr};
};
