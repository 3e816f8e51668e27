/*
 * Lets the user settle one amount due across a cash page, a cheque page and, when receiving, a
 * card page, with a running summary beside them. The pages share the working copy m_lines and
 * report their sums through the Set... methods, each of which marks the dialog modified and
 * recomputes AmountRemaining and the summary. OK pushes the cash fields, checks the totals, has
 * the pages write their lines into m_lines and only then copies that list back to the caller.
 * Cancelling ends the dialog without that copy, so the caller's list stays as it was.
 */
#include "CLIBDlgReceiveMoney.h"

#include "CBMergeEdit.h"
#include "CLIBDlgMoneyPayCash.h"
#include "CLIBDlgMoneyPayChq.h"
#include "CLIBDlgReceiveCash.h"
#include "CLIBDlgReceiveChq.h"
#include "CLIBDlgReceiveCredit.h"
#include "CZQSMainFrame.h"
#include "ZQDialogOptions.h"
#include "ZQFrameworkHelpers.h"
#include "ZQGridDialogShared.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

ZQ_REGISTER_VIEW(CLIBDlgReceiveMoney);

CLIBDlgReceiveMoney::CLIBDlgReceiveMoney(QWidget* parent) : CLIBDlgReceiveMoney(32091, false, parent) {}

// A derived dialog passes its own dialog id here. The payDialog flag swaps in the pay versions of
// the cash and cheque pages, drops the card page and leaves other income and expense out of parts
// of the reckoning.
CLIBDlgReceiveMoney::CLIBDlgReceiveMoney(int dialogId, bool payDialog, QWidget* parent)
    : CMyBaseDialog(dialogId, parent), m_payDialog(payDialog)
{
}

CLIBDlgReceiveMoney::~CLIBDlgReceiveMoney() = default;

void CLIBDlgReceiveMoney::CopyListIn()
{
    // Clearing first lets the copy run again without doubling lines. With no caller list the pages
    // simply start from an empty one.
    m_lines.clear();
    if (MoneyList)
        for (const _MONEYREC_LIST& r : *MoneyList)
            m_lines.append(r);
}

void CLIBDlgReceiveMoney::CopyListOut()
{
    if (!MoneyList)
        return;
    // The caller's list object is kept and only its contents are replaced, so pointers to the list
    // itself stay valid while references to its old elements do not.
    MoneyList->clear();
    for (const ZQMoneyLine& l : m_lines)
        MoneyList->append(_MONEYREC_LIST(l));
}

bool CLIBDlgReceiveMoney::OnInitDialog()
{
    CopyListIn();
    SetCaptionText(m_payDialog || IsPayMode() ? QStringLiteral("PAY_MONEY$บันทึกจ่ายเงิน")
                                              : QStringLiteral("RECEIVE_MONEY$บันทึกรับเงิน"));
    if (!CurrencyCode.isEmpty())
        setWindowTitle(QStringLiteral("%1 (%2)").arg(windowTitle(), CurrencyCode));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(RegisterControlT(1081, new QLabel(QStringLiteral("TOTAL_MONNEY$ยอดเงินทั้งสิ้น:"), this)));
    m_amount = RegisterControlT(1080, new QLabel(this));
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPixelSize(30);
    m_amount->setFont(font);
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_amount->setStyleSheet(QStringLiteral("color: red; background: white;"));
    m_amount->setText(MoneyType(AmountDue, ZQDlgAmountDecimals()));
    head->addWidget(m_amount, 1);
    layout->addLayout(head);
    auto* body = new QHBoxLayout;
    m_tabs = RegisterControlT(1079, new QTabWidget(this));
    m_summary = RegisterControlT(2145, new QListWidget(this));
    // Wide enough for every line of the summary (RefreshSummary), so that
    // none ends cut.
    m_summary->setTextElideMode(Qt::ElideNone);
    // One line each, with room between them (a line break in an entry would
    // be cut to its first line and read as elided).
    m_summary->setSpacing(fontMetrics().height() / 2);
    body->addWidget(m_tabs, 1);
    body->addWidget(m_summary);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = RegisterControlT(1008, new QPushButton(QStringLiteral("F11_OK$F11=ตกลง"), this));
    auto* cancel = RegisterControlT(2, new QPushButton(QStringLiteral("ESC_CANCEL$Esc=ยกเลิก"), this));
    // With auto-default off, Enter pressed in a field does not trigger OK or Cancel.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this]() { OnOK(); });
    // The Cancel button leaves at once, without the question Esc asks through AskCancel. The
    // qualified call also bypasses virtual dispatch, so an override of OnCancel in a derived class
    // is not reached from this button.
    connect(cancel, &QPushButton::clicked, this, [this]() { CLIBDlgReceiveMoney::OnCancel(); });
    ZQAddDialogKey(this, Qt::Key_F11, [this]() { OnOK(); });
    ZQAddDialogKey(this, Qt::Key_Escape, [this]() { AskCancel(); });

    // The remaining amount the cash page proposes.
    RefreshSummary();
    CashPage = m_payDialog ? new CLIBDlgMoneyPayCash(this, m_tabs) : new CLIBDlgReceiveCash(this, m_tabs);
    ChequePage = m_payDialog ? new CLIBDlgMoneyPayChq(this, m_tabs) : new CLIBDlgReceiveChq(this, m_tabs);
    CardPage = HasCardPage() ? new CLIBDlgReceiveCredit(this, m_tabs) : nullptr;
    // Each page gets its list pointer before its OnInitDialog runs. All of them point at the same
    // m_lines, so a page must leave the lines of the other pages alone.
    CashPage->MoneyList = &m_lines;
    ChequePage->MoneyList = &m_lines;
    ChequePage->DocNo = DocNo;
    if (CardPage)
        CardPage->MoneyList = &m_lines;
    CashPage->OnInitDialog();
    m_tabs->addTab(CashPage, ZQRes(QStringLiteral("MONEY_TAB_CASH")));
    if (CardPage) {
        CardPage->OnInitDialog();
        m_tabs->addTab(CardPage, ZQRes(QStringLiteral("MONEY_TAB_CARD")));
    }
    ChequePage->OnInitDialog();
    m_tabs->addTab(ChequePage, ZQRes(QStringLiteral("MONEY_TAB_CHEQUE")));
    m_tabs->setCurrentIndex(0);
    // Repeated once the pages are built, so that the summary shows whatever amounts they pushed
    // while loading.
    RefreshSummary();
    resize(900, 560);
    CashPage->GotoDlgCtrl(CLIBDlgReceiveCash::IdCash);
    return true;
}

double CLIBDlgReceiveMoney::other() const
{
    // Gives other income and expense as a part that helps to settle the amount due. When
    // receiving, an expense counts towards it: 1,000 due, 990 in cash and an expense of 10 give
    // 990 + 10 = 1,000. When paying, the signs are turned round.
    return IsPayMode() ? OtherIncomeAmount - OtherExpenseAmount : OtherExpenseAmount - OtherIncomeAmount;
}

void CLIBDlgReceiveMoney::pushed()
{
    // Set on every push, even if the value is the same as before; AskCancel therefore also asks
    // ScreenChanged() before it treats the dialog as edited.
    IsModified = 1;
    RefreshSummary();
}

void CLIBDlgReceiveMoney::SetCashAmount(double v) { CashAmount = v; pushed(); }
void CLIBDlgReceiveMoney::SetChequeAmount(double v) { ChequeAmount = v; pushed(); }
void CLIBDlgReceiveMoney::SetCardAmounts(double card, double charge)
{
    // Both values are stored before the single refresh, so the summary never shows a new card sum
    // beside an old charge.
    CardAmount = card;
    CardChargeAmount = charge;
    pushed();
}
void CLIBDlgReceiveMoney::SetTransferAmount(double v) { TransferAmount = v; pushed(); }
void CLIBDlgReceiveMoney::SetPettyCashAmount(double v) { PettyCashAmount = v; pushed(); }
void CLIBDlgReceiveMoney::SetOverAmounts(double received, double deducted)
{
    OverReceivedAmount = received;
    OverDeductedAmount = deducted;
    pushed();
}
void CLIBDlgReceiveMoney::SetOtherIncomeAmount(double v) { OtherIncomeAmount = v; pushed(); }
void CLIBDlgReceiveMoney::SetOtherExpenseAmount(double v) { OtherExpenseAmount = v; pushed(); }

QStringList CLIBDlgReceiveMoney::SummaryLines() const
{
    const int ad = ZQDlgAmountDecimals();
    auto m = [ad](double v) { return MoneyType(v, ad); };
    QStringList out;
    // The pay dialog keeps other income and expense out of the closing difference.
    const double oth = m_payDialog ? 0.0 : other();
    // The amount due in the document's money, named where it is foreign.
    const QString due = CurrencyCode.isEmpty() ? m(AmountDue) : QStringLiteral("%1 %2").arg(m(AmountDue), CurrencyCode);
    if (IsPayMode()) {
        out << QStringLiteral("%1:%2").arg(ZQRes("AMOUNT_MONEY"), due);
        if (CashAmount > 0) out << ZQRes("TOTALCASH_PAY") + m(CashAmount);
        if (ChequeAmount > 0) out << ZQRes("CHECK_PAY") + m(ChequeAmount);
        if (TransferAmount > 0) out << ZQRes("AMOUNT_MONEY_PAY") + m(TransferAmount);
        if (OtherExpenseAmount > 0) out << ZQRes("72003") + m(OtherExpenseAmount);
        if (OtherIncomeAmount > 0) out << ZQRes("72002") + m(OtherIncomeAmount);
    } else {
        out << QStringLiteral("%1 : %2").arg(ZQRes("RECEIVE_AMOUNT_MONEY"), due);
        if (CashAmount > 0) out << ZQRes("TOTALCASH") + QStringLiteral(" : ") + m(CashAmount);
        if (ChequeAmount > 0) out << ZQRes("TOTAL_CHECK") + QStringLiteral(" : ") + m(ChequeAmount);
        if (CardAmount > 0) out << ZQRes("SUM_CREDITAMOUNT") + QStringLiteral(" : ") + m(CardAmount);
        if (CardChargeAmount > 0) out << ZQRes("TOTAL_CHARGE") + QStringLiteral(" : ") + m(CardChargeAmount);
        if (TransferAmount > 0) out << ZQRes("TO_AMOUNT_MONEY") + QStringLiteral(" : ") + m(TransferAmount);
        if (!m_payDialog) {
            if (OtherExpenseAmount > 0) out << ZQRes("72003") + m(OtherExpenseAmount);
            if (OtherIncomeAmount > 0) out << ZQRes("72002") + m(OtherIncomeAmount);
        }
    }
    if (PettyCashAmount > 0) out << ZQRes("TOTAL_SUB") + QStringLiteral(" : ") + m(PettyCashAmount);
    // Negative while money is missing and positive when there is too much: 1,000 due with 400 in
    // cash gives -600.
    const double d = PettyCashAmount + TransferAmount + CardAmount + ChequeAmount + CashAmount + oth - AmountDue;
    out << ZQRes("EACH_TOTAL") + QStringLiteral(" : ") + (d == 0.0 ? QStringLiteral("0") : m(d));
    return out;
}

void CLIBDlgReceiveMoney::RefreshSummary()
{
    const double oth = other();
    AmountRemaining = AmountDue - (OverDeductedAmount + PettyCashAmount + TransferAmount + CardAmount + ChequeAmount +
                                   CashAmount - OverReceivedAmount + oth);
    // AmountRemaining is already up to date here, so the amounts may be set before OnInitDialog
    // has created the summary list.
    if (!m_summary)
        return;
    m_summary->clear();
    // Each line reads whole with the largest amount it may come to.
    const QFontMetrics fm = m_summary->fontMetrics();
    int widest = 0;
    for (const QString& l : SummaryLines()) {
        m_summary->addItem(l);
        // The text up to the last colon is taken as the label and measured with a nine-digit
        // amount behind it. A line without a colon is measured only as it stands.
        const int colon = l.lastIndexOf(QLatin1Char(':'));
        const QString longest = colon < 0 ? l : l.left(colon + 1) + QStringLiteral("999,999,999.99");
        widest = std::max({widest, fm.horizontalAdvance(l), fm.horizontalAdvance(longest)});
    }
    const int room = widest + 2 * m_summary->frameWidth() + 4 * fm.averageCharWidth()
        + m_summary->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_summary);
    // The width only grows, so the pages beside the summary do not shift back and forth as amounts
    // change.
    if (room > m_summary->minimumWidth())
        m_summary->setMinimumWidth(room);
}

int CLIBDlgReceiveMoney::CheckTotals()
{
    const int ad = ZQDlgAmountDecimals();
    TotalReceived = 0.0;
    ChangeAmount = 0.0;
    // A transfer needs its bank book number. The missing number is reported as 1, the same result
    // as missing money, after the focus has moved to the field to be filled.
    if (TransferAmount > 0.0 && CashPage &&
        CashPage->Field(CLIBDlgReceiveCash::IdBookNo)->GetData().trimmed().isEmpty()) {
        CashPage->GotoDlgCtrl(CLIBDlgReceiveCash::IdBookNo);
        return 1;
    }
    const ZQDialogOptions& o = ZQDlgOptions();
    // Amounts of kinds that the options or the caller do not allow are set to zero in the members
    // themselves, before anything is summed, so they neither count here nor reach the caller.
    if (!o.IsMoneyOver)
        OverReceivedAmount = OverDeductedAmount = 0.0;
    if (!o.IsIncomePayOther)
        OtherIncomeAmount = OtherExpenseAmount = 0.0;
    if (IsPettyCashAllowed == 0)
        PettyCashAmount = 0.0;
    const double oth = other();
    const double nonCash = OverDeductedAmount + PettyCashAmount + ChequeAmount + CardAmount + TransferAmount -
                           OverReceivedAmount + oth;
    // Without change-giving the parts must equal the amount due at the amount decimals, and
    // TotalReceived and ChangeAmount stay 0.
    if (o.IsSmallChange != 1) {
        const double received = m_payDialog ? nonCash - oth + CashAmount : nonCash + CashAmount;
        if (IsDoubleEqual(AmountDue, received, ad))
            return 0;
        return AmountDue > received ? 1 : -1;
    }
    TotalReceived = ZQRound(nonCash + CashAmount, ad);
    // Change can come only out of cash. If the other parts alone exceed the amount due, the result
    // is -1 whatever the cash is; if everything together falls short, it is 1.
    if (!IsDoubleEqual(AmountDue, nonCash, ad)) {
        if (AmountDue < nonCash)
            return -1;
        if (AmountDue > TotalReceived && !IsDoubleEqual(AmountDue, TotalReceived, ad))
            return 1;
    }
    if (CashAmount > 0.0 && AmountDue < TotalReceived) {
        // CashAmount is cut down to what is kept. With 100 due, a cheque of 60 and 50 in cash,
        // TotalReceived is 110, the change is 10 and CashAmount becomes 110 - (10 + 60) = 40.
        ChangeAmount = ZQRound(TotalReceived - AmountDue, ad);
        CashAmount = ZQRound(TotalReceived - (ChangeAmount + nonCash), ad);
    }
    return 0;
}

void CLIBDlgReceiveMoney::OnOK()
{
    if (!CashPage)
        return;
    // What stands in the fields is what is checked, also when OK comes before
    // the field was left.
    CashPage->PushAll();
    if (CardPage && !CardPage->IsInputComplete()) {
        AfxMessageBox(ZQRes(QStringLiteral("MONEY_CARD_INCOMPLETE")));
        return;
    }
    QString message = ZQRes(!m_payDialog && IsPayMode() ? "SAVE_MONEY_PAY" : "SAVE_MONEY");
    if (ZQDlgIsEnglishText() == 1)
        message = QStringLiteral("Money not enough or more than one");
    // Missing and excess money share one message. CheckTotals may already have altered the amount
    // members by the time a later check stops the OK.
    if (CheckTotals() != 0) {
        AfxMessageBox(message);
        return;
    }
    if (!m_payDialog && CashPage->Amount(CLIBDlgReceiveCash::IdPetty) > 0.0 &&
        CashPage->Field(CLIBDlgReceiveCash::IdPettyCode)->GetData().trimmed().isEmpty()) {
        AfxMessageBox(ZQRes("NOT_SPECIFY_PETTYCASH"));
        return;
    }
    // Nothing is written until every check has passed. CopyListOut must follow all the pages'
    // WriteLines, since it hands over m_lines as they leave it.
    CashPage->WriteLines();
    if (CardPage)
        CardPage->WriteLines();
    ChequePage->WriteLines();
    CopyListOut();
    EndDialog(IDOK);
}

void CLIBDlgReceiveMoney::OnCancel()
{
    // The caller's list was not touched: the marks set on the dialog's copy go with it.
    if (ChequePage)
        ChequePage->WithdrawDeleteMarks();
    if (CardPage)
        CardPage->WithdrawDeleteMarks();
    EndDialog(IDCANCEL);
}

void CLIBDlgReceiveMoney::AskCancel()
{
    // Amounts pushed and taken back, or only looked at, are no change.
    if (IsModified != 1 || !ScreenChanged()) {
        EndDialog(IDCANCEL);
        return;
    }
    // Yes goes through OnOK with all its checks, so the dialog stays open if one fails. The third
    // answer matches neither branch and returns to the dialog.
    const int answer = AfxMessageBox(ZQRes(QStringLiteral("SAVE_ANY_CHANGES")), MB_YESNOCANCEL);
    if (answer == IDYES)
        OnOK();
    else if (answer == IDNO)
        OnCancel();
}
