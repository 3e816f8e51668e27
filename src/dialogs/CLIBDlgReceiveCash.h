#pragma once
// The cash page of the money dialogs: cash, a transfer with its bank book and
// date, petty cash with its fund, the two over-money amounts and other income
// and expense, with one note for all of them. Each amount is pushed to the
// dialog as the user leaves its field; on OK the page writes one line per kind
// (a line the document had is updated in place, keeping its RowOrder).

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBMergeEdit;
class CLIBDlgReceiveMoney;
struct ZQMoneyLine;

class ZQ_DIALOGS_EXPORT CLIBDlgReceiveCash : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CLIBDlgReceiveCash(CLIBDlgReceiveMoney* dlg = nullptr, QWidget* parent = nullptr);

    QList<ZQMoneyLine>* MoneyList = nullptr;
    // Field ids.
    enum { IdCash = 1013, IdTransfer = 1014, IdBookNo = 1015, IdTransDate = 1016, IdOverReceived = 1020,
           IdOverDeducted = 1017, IdOtherExpense = 1021, IdOtherIncome = 1022, IdPetty = 1018, IdPettyCode = 1019,
           IdNote = 1081 };

    bool OnInitDialog() override;
    CBMergeEdit* Field(int id) const;
    double Amount(int id) const;
    // Pushes the amount of a field to the dialog.
    void OnFieldExit(int id);
    // Pushes every amount (before the dialog checks them).
    void PushAll();
    void WriteLines();

protected:
    CLIBDlgReceiveCash(int dialogId, CLIBDlgReceiveMoney* dlg, QWidget* parent);
    CLIBDlgReceiveMoney* m_dlg;
    // Positions in the list of the lines the document had, -1 when none:
    // cash, petty cash, transfer, other income, other expense, over received, over deducted.
    int m_cashLine = -1, m_pettyLine = -1, m_transferLine = -1, m_incomeLine = -1, m_expenseLine = -1,
        m_overReceivedLine = -1, m_overDeductedLine = -1;
};
