#pragma once
// The special advance: money paid to a supplier ahead of any purchase, without
// tax lines (ZQAPDepositSpecial). What it paid stays open on the advance
// (BillBalance) and on the supplier's total of advances until the supplier
// gives it back (CPOFrmEarnestSpecailReturn) or a payment uses it. The money
// goes out through the payment lines (SaveFrom 8) and the advance becomes its
// voucher (source 42) from its posting format, or from lines keyed by hand.
//
// A save or delete is one unit of work on the document road: the supplier's
// totals are taken back and applied there, so a failed save changes none.
// An advance of which anything is used is no longer saved or deleted.

#include "ZQEntryFormView.h"

class CBMergeEdit;
class CBRunningEdit;

class CPOFrmEarnestSpecail : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 20760,
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_APCODE = 1114,
        IDC_APNAME = 1137,
        IDC_SALE = 1038,
        IDC_DEPART = 1035,
        IDC_PROJECT = 1036,
        IDC_ALLOCATE = 1039,
        IDC_CREDITDAY = 1041,
        IDC_DUEDATE = 1043,
        IDC_REMARK = 1196,
        IDC_CURRENCY = 1190,
        IDC_RATE = 1171,
        IDC_DOCGROUP = 1224,
        IDC_AMOUNT = 1033,
        IDC_BALANCE = 1275,
    };
    enum { CMD_MOVEMENT = 33673 };
    static constexpr int kCommand = 32953, kLogForm = 30853, kDocNoLength = 20;

    CPOFrmEarnestSpecail();
    ~CPOFrmEarnestSpecail() override;

    CBMergeEdit* Field(int id) const;
    // F2 GL lines, F7 money paid, F12 the documents that use the advance; false for other keys.
    bool OnKey(int key);
    void EditMoneyPaid();
    void ShowDocMovement();

    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onFieldNotify(CBMergeEdit* field, int code);
    bool refuseKey(const char* key, int focusId = 0);
    QString code(int id) const;
    double amount() const;

    CBRunningEdit* m_number = nullptr;
    double m_loadedBalance = 0, m_loadedNet = 0;
    int m_loadedCancel = 0, m_loadedConfirm = 0;
};
