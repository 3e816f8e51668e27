#pragma once
// The return of a special advance: money a supplier gives back of an advance
// (ZQAPReturnDepSpecial). It names one advance, takes its amount off the
// advance's open balance and the supplier's total of advances, records the
// money received (SaveFrom 9) and becomes its voucher (source 43).
//
// A save or delete is one unit of work on the document road: the stored
// return's amount is given back and the new one taken there, under the lock
// of the advance's row, and a return may take no more than the advance has
// open; a cancelled advance takes no return.

#include "ZQEntryFormView.h"

class CBMergeEdit;
class CBRunningEdit;

class CPOFrmEarnestSpecailReturn : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 20761,
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_ADVANCE = 1289,
        IDC_APCODE = 1114,
        IDC_APNAME = 1137,
        IDC_SALE = 1038,
        IDC_DEPART = 1035,
        IDC_PROJECT = 1036,
        IDC_ALLOCATE = 1039,
        IDC_CURRENCY = 1190,
        IDC_RATE = 1171,
        IDC_DOCGROUP = 1111,
        IDC_DESCRIPTION = 1196,
        IDC_AMOUNT = 1139,
        IDC_ADVANCE_AMOUNT = 1292,
        IDC_ADVANCE_BALANCE = 1293,
        IDC_AP_BALANCE = 1310,
    };
    static constexpr int kCommand = 32954, kLogForm = 20761, kDocNoLength = 20;

    CPOFrmEarnestSpecailReturn();
    ~CPOFrmEarnestSpecailReturn() override;

    CBMergeEdit* Field(int id) const;
    // The advance's supplier, codes and amounts, from its number; false when there is none.
    bool TakeAdvance(const QString& advanceNo);
    void EditReceivedMoney();
    bool OnKey(int key);

    void OnClearData() override;
    void OnBeginNewRecord() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;

    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnApply(ZQDocRoad& road) override;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onFieldNotify(CBMergeEdit* field, int code);
    bool refuseKey(const char* key, int focusId = 0);
    QString code(int id) const;
    double amount() const;

    CBRunningEdit* m_number = nullptr;
    QString m_storedAdvance;
    int m_loadedCancel = 0, m_loadedConfirm = 0;
};
