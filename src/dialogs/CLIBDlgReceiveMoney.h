#pragma once
// The money of a document split over cash, transfer, petty cash, the over-money
// adjustments, other income and expense (cash page), cheques (cheque page) and,
// when receiving, credit cards (card page). Modes: 0 receive, 1 pay, 2 other
// income, 3 other expense; 0 and 2 receive, 1 and 3 pay.
//
// The caller sets Mode, AmountDue, IsPettyCashAllowed, DefaultRemark, DocNo,
// the ten totals and MoneyList, runs the dialog and, after IDOK, takes the ten
// totals back (TotalReceived and ChangeAmount when change was given). On OK the
// pages rewrite the caller's list: the lines of their kinds are replaced, and a
// stored line the user removed stays with IsDeleted 1 for the saver. After
// Cancel the caller's list is as it was.

#include "CBaseDialog.h"
#include "ZQRowRecords.h"
#include "zq_dialogs_export.h"

class CLIBDlgReceiveCash;
class CLIBDlgReceiveChq;
class CLIBDlgReceiveCredit;
class QLabel;
class QListWidget;
class QTabWidget;

class ZQ_DIALOGS_EXPORT CLIBDlgReceiveMoney : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CLIBDlgReceiveMoney(QWidget* parent = nullptr);
    ~CLIBDlgReceiveMoney() override;

    QString DefaultRemark;
    int IsModified = 0;
    int IsPettyCashAllowed = 0;
    double AmountDue = 0.0;
    double AmountRemaining = 0.0;
    double CashAmount = 0.0;
    double ChequeAmount = 0.0;
    double CardAmount = 0.0;
    double TransferAmount = 0.0;
    double PettyCashAmount = 0.0;
    double CardChargeAmount = 0.0;
    double OverReceivedAmount = 0.0;
    double OverDeductedAmount = 0.0;
    int Mode = 0;
    double OtherIncomeAmount = 0.0;
    double OtherExpenseAmount = 0.0;
    double TotalReceived = 0.0;
    double ChangeAmount = 0.0;
    QString DocNo;
    // The document's foreign money (empty for home money): the caption and
    // the amount due in the summary name it.
    QString CurrencyCode;
    CLIBDlgReceiveChq* ChequePage = nullptr;
    CLIBDlgReceiveCredit* CardPage = nullptr;
    CLIBDlgReceiveCash* CashPage = nullptr;
    ZQMoneyRecList* MoneyList = nullptr;

    bool IsPayMode() const { return Mode == 1 || Mode == 3; }
    bool HasCardPage() const { return !m_payDialog && !IsPayMode(); }
    // The money lines the pages work on while the dialog is open.
    QList<ZQMoneyLine>& Lines() { return m_lines; }

    bool OnInitDialog() override;
    void SetCashAmount(double v);
    void SetChequeAmount(double v);
    void SetCardAmounts(double card, double charge);
    void SetTransferAmount(double v);
    void SetPettyCashAmount(double v);
    void SetOverAmounts(double received, double deducted);
    void SetOtherIncomeAmount(double v);
    void SetOtherExpenseAmount(double v);
    // 0 the parts match the amount due, 1 money is missing, -1 too much.
    int CheckTotals();
    void OnOK() override;
    void OnCancel() override;
    void AskCancel();
    void RefreshSummary();
    QStringList SummaryLines() const;

protected:
    // The pay-money dialog of the payment preparation.
    CLIBDlgReceiveMoney(int dialogId, bool payDialog, QWidget* parent);
    virtual void CopyListIn();
    virtual void CopyListOut();
    bool m_payDialog = false;
    QList<ZQMoneyLine> m_lines;

private:
    double other() const;
    void pushed();
    QTabWidget* m_tabs = nullptr;
    QLabel* m_amount = nullptr;
    QListWidget* m_summary = nullptr;
};
