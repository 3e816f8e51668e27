// The entry form's editors of its money lines: the receive/pay money dialog and
// the payment preparation's pay-money dialog opened over MoneyList and the
// money totals, and the change shown to the cashier after a receipt in cash.

#include "CLIBDlgMoneyPay.h"
#include "CLIBDlgReceiveMoney.h"
#include "CLIBMoneyCashChange.h"
#include "ZQDialogOptions.h"
#include "ZQEntryFormView.h"
#include "CZQSWinApp.h"
#include "ZQTexts.h"
#include "ZQUi.h"

namespace {
// The currency code of a document's money where it is foreign money: empty
// where the company keeps no foreign money, or the code is empty or the
// company's home money.
QString foreignMoneyCode(const QString& currencyCode)
{
    const QString code = currencyCode.trimmed();
    if (ZQApp().IsMultiCurrency != 1 || code.isEmpty() || code.compare(ZQApp().HomeCurrency.trimmed(), Qt::CaseInsensitive) == 0)
        return QString();
    return code;
}

// The form's totals and the dialog's, in one place for both directions.
void totalsIn(CLIBDlgReceiveMoney& d, const CMyEspeciallyFormView& f)
{
    d.CashAmount = f.SumCashAmount;
    d.ChequeAmount = f.SumChqAmount;
    d.CardAmount = f.SumCreditAmount;
    d.TransferAmount = f.SumBankAmount;
    d.PettyCashAmount = f.PettyCashAmount;
    d.CardChargeAmount = f.ChargeAmount;
    d.OverReceivedAmount = f.ExcessAmount1;
    d.OverDeductedAmount = f.ExcessAmount2;
    d.OtherIncomeAmount = f.OtherIncome;
    d.OtherExpenseAmount = f.OtherExpense;
}

void totalsOut(const CLIBDlgReceiveMoney& d, CMyEspeciallyFormView& f)
{
    f.SumCashAmount = d.CashAmount;
    f.SumChqAmount = d.ChequeAmount;
    f.SumCreditAmount = d.CardAmount;
    f.SumBankAmount = d.TransferAmount;
    f.PettyCashAmount = d.PettyCashAmount;
    f.ChargeAmount = d.CardChargeAmount;
    f.ExcessAmount1 = d.OverReceivedAmount;
    f.ExcessAmount2 = d.OverDeductedAmount;
    f.OtherIncome = d.OtherIncomeAmount;
    f.OtherExpense = d.OtherExpenseAmount;
}
// The form's money lines and totals as one text: a money dialog closed with
// OK on lines it left as they were changes nothing of the document.
QString moneyState(const CMyEspeciallyFormView& f)
{
    QStringList parts;
    const auto n = [](double v) { return QString::number(v, 'f', 6); };
    for (const _MONEYREC_LIST& m : f.MoneyList)
        parts << QStringList{QString::number(m.PaymentType), m.RefNo, m.RefDate, m.TransBankDate, n(m.PayAmount),
                             m.MyDescription, QString::number(m.RowOrder), n(m.ChqTotalAmount), QString::number(m.PayChqState),
                             m.ChargeWord, m.BankCode, m.BankBranchCode, m.BookNo, m.CreditType, n(m.ChargeAmount),
                             m.ConfirmNo, QString::number(m.IsDeleted)}
                     .join(QChar(0x1f));
    for (const double v : {f.SumCashAmount, f.SumChqAmount, f.SumCreditAmount, f.SumBankAmount, f.PettyCashAmount,
                           f.ChargeAmount, f.ExcessAmount1, f.ExcessAmount2, f.OtherIncome, f.OtherExpense, f.ChangeAmount})
        parts << n(v);
    return parts.join(QChar(0x1e));
}
} // namespace

int CMyEspeciallyFormView::EditReceiveMoneyLines(double netAmount, int option, const QString& remark,
                                                 const QString& docNo, const QString& text3)
{
    return EditMoneyLines(0, netAmount, option, 0, remark, docNo, text3);
}

int CMyEspeciallyFormView::EditPayMoneyLines(double netAmount, int option, const QString& remark,
                                             const QString& docNo, const QString& text3)
{
    return EditMoneyLines(1, netAmount, option, 1, remark, docNo, text3);
}

int CMyEspeciallyFormView::EditIncomeMoneyLines(double netAmount, int option, const QString& remark,
                                                const QString& docNo, const QString& text3)
{
    return EditMoneyLines(2, netAmount, option, 1, remark, docNo, text3);
}

int CMyEspeciallyFormView::EditExpenseMoneyLines(double netAmount, int option, const QString& remark,
                                                 const QString& docNo, const QString& text3)
{
    return EditMoneyLines(3, netAmount, option, 1, remark, docNo, text3);
}

int CMyEspeciallyFormView::EditMoneyLines(int mode, double netAmount, int, int flag, const QString& remark,
                                          const QString& docNo, const QString&)
{
    CLIBDlgReceiveMoney dlg(this);
    dlg.Mode = mode;
    dlg.AmountDue = netAmount;
    dlg.IsPettyCashAllowed = flag;
    dlg.DefaultRemark = remark;
    dlg.DocNo = docNo;
    dlg.CurrencyCode = foreignMoneyCode(MoneyCurrency());
    dlg.MoneyList = &MoneyList;
    totalsIn(dlg, *this);
    const QString before = moneyState(*this);
    MoneyLines.LastEditChanged = false;
    // The dialog writes the list back only when it closes with OK.
    if (dlg.DoModal() != IDOK)
        return 0;
    totalsOut(dlg, *this);
    const bool receiving = mode == 0 || mode == 2;
    if (ZQDlgOptions().IsSmallChange == 1 && receiving && SumCashAmount > 0.0) {
        // The cash line holds what was handed over; the change the money dialog
        // worked out is what the save takes off it, so it is kept however the
        // cashier closes the change window.
        ChangeAmount = dlg.ChangeAmount;
        CLIBMoneyCashChange change(this);
        change.TotalReceived = dlg.TotalReceived;
        change.ChangeAmount = dlg.ChangeAmount;
        change.DoModal();
    }
    MoneyLines.LastEditChanged = moneyState(*this) != before;
    return 1;
}

int CMyEspeciallyFormView::EditPaymentMoney(double netAmount, int, const QString& remark, const QString& docNo,
                                            const QString&)
{
    // The preparation's dialog works on its own record type; the form keeps one list.
    ZQMoneyPayList lines;
    for (const _MONEYREC_LIST& r : MoneyList)
        lines.append(_MONEYPAY_LIST(r));
    CLIBDlgMoneyPay dlg(this);
    dlg.Mode = 0;
    dlg.IsPettyCashAllowed = 1;
    dlg.AmountDue = netAmount;
    dlg.DefaultRemark = remark;
    dlg.DocNo = docNo;
    dlg.CurrencyCode = foreignMoneyCode(MoneyCurrency());
    dlg.MoneyPayList = &lines;
    totalsIn(dlg, *this);
    // Cards are not paid in the preparation: their totals come from the dialog only.
    dlg.CardAmount = 0.0;
    dlg.CardChargeAmount = 0.0;
    const QString before = moneyState(*this);
    MoneyLines.LastEditChanged = false;
    if (dlg.DoModal() != IDOK)
        return 0;
    MoneyList.clear();
    for (const _MONEYPAY_LIST& r : lines)
        MoneyList.append(_MONEYREC_LIST(r));
    totalsOut(dlg, *this);
    MoneyLines.LastEditChanged = moneyState(*this) != before;
    return 1;
}

int CMyEspeciallyFormView::RefuseMoneyNotBalanced(const QString& key, int mode, double amount, const std::function<int()>& edit)
{
    ZQUi().MessageBox(this, ZQRes(key) + QLatin1Char('\n') + ZQRes(QStringLiteral("MONEY_DIALOG_THEN_SAVE")), ZQUiCaption(),
                      MB_OK | MB_ICONSTOP);
    if (edit && edit() && IsPaymentBalanced(mode, amount))
        SetStatusBarText(ZQRes(QStringLiteral("MONEY_BALANCED_SAVE_AGAIN")));
    return 0;
}
