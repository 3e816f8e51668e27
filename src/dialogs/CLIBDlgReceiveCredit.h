#pragma once
// The credit-card page of the receive-money dialog (receiving modes only): a
// list of card charges, each with its number, approval, bank and branch, card
// type, date and the charge the card costs (a discount word on the amount).
// A stored card line removed from the list keeps its line with IsDeleted 1.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBMergeEdit;
class CLIBDlgReceiveMoney;
class QTreeWidget;
struct ZQMoneyLine;

class ZQ_DIALOGS_EXPORT CLIBDlgReceiveCredit : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CLIBDlgReceiveCredit(CLIBDlgReceiveMoney* dlg = nullptr, QWidget* parent = nullptr);

    QList<ZQMoneyLine>* MoneyList = nullptr;
    int EditRow = -1;

    enum { IdNumber = 1161, IdConfirm = 1162, IdBank = 1087, IdBranch = 1088, IdAmount = 1043, IdDate = 1986,
           IdType = 1158, IdChargeWord = 1159, IdCharge = 1044, IdTotal = 1017, IdNote = 1196, IdList = 1708 };
    enum { ColNumber, ColConfirm, ColBank, ColBranch, ColAmount, ColDate, ColType, ColChargeWord, ColCharge, ColTotal,
           ColNote, ColRowOrder };

    bool OnInitDialog() override;
    CBMergeEdit* Field(int id) const;
    QTreeWidget* List() const { return m_list; }
    void OnAmountEntered();
    void CalcCharge();
    void OnRowChosen(int row);
    void Update();
    void Delete();
    void Clear();
    bool IsInputComplete() const;
    void WriteLines();
    void WithdrawDeleteMarks();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void pushTotals();
    CLIBDlgReceiveMoney* m_dlg;
    QTreeWidget* m_list = nullptr;
    QList<int> m_marked;
};
