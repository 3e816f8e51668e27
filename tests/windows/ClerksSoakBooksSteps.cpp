// The clerks' soak (ClerksSoak.h): the cashier's and the accountant's steps:
// the company's cheques paid and cleared, customers' cheques deposited again
// after they came back, money moved between the bank books, journal
// vouchers, a closed month, the rebuild tools run between two documents,
// debit notes to customers and the withholding-tax certificates of payments.

#include "ClerksSoak.h"

#include "CBILLFrmArDeposit.h"
#include "CGLDlgReprocess.h"
#include "CGLFrmJournal.h"
#include "CICDlgRecalcItem.h"
#include "CMyDlgRecalcCheque.h"
#include "CMyDlgRecalcDebtBalance.h"
#include "CCASHDlgRecalcBankBook.h"
#include "CZQProcess.h"

#include <QCheckBox>
#include <QRadioButton>
#include <algorithm>
#include <QSpinBox>

namespace ZQClerksSoak {

// --- the company's cheques ---
// One open bill of the supplier chosen and paid, whole or in part, its
// money dialog (F7) answered by money for the amount paid, the payment kept;
// how says in the steps how it was paid. False where no bill was open (a
// purchase is made instead).
bool ClerksSoakWindows::paySupplierBill(const QString& how, const std::function<void(double)>& money, double& amount, QString* paid)
{
    using P = CAPFrmApPayment1View;
    QString bill;
    double left = 0;
    if (!openDocument(QStringLiteral("SELECT DocNo, BillBalance FROM ZQAPInvoice WHERE ApCode = 'V0001' AND IsCancel = 0"
                                     " AND BillBalance > 0 AND COALESCE(GRIRBillStatus, 0) <> 1 ORDER BY DocNo"),
                      bill, left, [this] { purchase(); }))
        return false;
    const bool part = left > 1 && pick(0, 1) == 1 && left >= 2; // half of less than 2.00 is nothing
    amount = part ? double(qFloor(left / 2)) : left;
    steps << QStringLiteral("payment of %1 %2: %3 of %4").arg(bill, how).arg(amount, 0, 'f', 2).arg(left, 0, 'f', 2);
    auto* f = open<P>(33092);
    EXPECT_NE(f, nullptr);
    if (!f)
        return false;
    const QString no = drawNumber(f, P::IDC_DOCNO);
    typeInto(f, P::IDC_APCODE, QString::fromLatin1(kSupplier));
    typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, bill);
    EXPECT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
    if (part)
        typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, QString::number(amount, 'f', 2));
    money(amount);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQPayment", no);
    close();
    if (paid)
        *paid = bill;
    return true;
}
// A bill paid by a cheque drawn on the company's book, due some days before
// or after today: the cheque is issued, the book waits for it to clear.
void ClerksSoakWindows::chequePayment()
{
    const QString cheque = QStringLiteral("9%1%2").arg(m_seed % 1000, 3, 10, QLatin1Char('0')).arg(++cheques, 4, 10, QLatin1Char('0'));
    const double book = bookBalance(QString::fromLatin1(kChequeBook));
    const QDate due = QDate::currentDate().addDays(pick(-1, 1) * pick(0, 10));
    double amount = 0;
    if (!paySupplierBill(QStringLiteral("by the company's cheque %1").arg(cheque),
                         [&](double paid) {
                             answerMoney({QString::fromLatin1(kChequeBook), QString(), cheque, due, paid, QString(), 0});
                         },
                         amount))
        return;
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqOut::Issued)) << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT Amount FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}), amount, 0.005) << told();
    EXPECT_NEAR(bookBalance(QString::fromLatin1(kChequeBook)), book, 0.005) << "the book waits for the cheque to clear; " << told();
}
// One of the company's cheques still issued and due clears: its money leaves the book.
void ClerksSoakWindows::paidChequeCleared()
{
    QString cheque;
    double amount = 0;
    if (!openDocument(QStringLiteral("SELECT ChqNumber, Amount FROM ZQChqOut WHERE Status = %1 AND DueDate <= '%2' ORDER BY ChqNumber")
                          .arg(int(ZQChqOut::Issued))
                          .arg(day()),
                      cheque, amount, [this] { chequePayment(); }))
        return;
    steps << QStringLiteral("the company's cheque %1 of %2 cleared").arg(cheque).arg(amount, 0, 'f', 2);
    const double book = bookBalance(QString::fromLatin1(kChequeBook));
    chequeStatus(33222, "ZQChqOutPass", cheque, QString::fromLatin1(kChequeBook));
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqOut::Cleared)) << told();
    EXPECT_NEAR(bookBalance(QString::fromLatin1(kChequeBook)), book - amount, 0.005) << "the cheque's money leaves the book; " << told();
}

// A customer's cheque the bank gave back unpaid deposited again: its money
// is in the book once more.
void ClerksSoakWindows::chequeRedeposited()
{
    QString cheque;
    double amount = 0;
    if (!openDocument(QStringLiteral("SELECT ChqNumber, Amount FROM ZQChqIn WHERE Status = %1 ORDER BY ChqNumber").arg(int(ZQChqIn::Returned)),
                      cheque, amount, [this] { depositCheque(); }))
        return;
    steps << QStringLiteral("returned cheque %1 of %2 deposited again").arg(cheque).arg(amount, 0, 'f', 2);
    const double book = bookBalance(QString::fromLatin1(kBook));
    chequeStatus(33490, "ZQChqInDeposit2", cheque, QString::fromLatin1(kBook));
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqIn::Redeposited)) << told();
    EXPECT_NEAR(bookBalance(QString::fromLatin1(kBook)), book + amount, 0.005) << "its money is in the book again; " << told();
}

// Money moved from the first bank book to the one the company's cheques are drawn on.
void ClerksSoakWindows::bankTransfer()
{
    using M = CCASHFrmBankMovement;
    const int amount = pick(1, 30) * 100;
    steps << QStringLiteral("transfer of %1 to the cheque book").arg(amount);
    const double from = bookBalance(QString::fromLatin1(kBook)), to = bookBalance(QString::fromLatin1(kChequeBook));
    auto* f = open<M>(33289);
    ASSERT_NE(f, nullptr);
    typeInto(f, M::IDC_FROM_BOOK, QString::fromLatin1(kBook));
    typeInto(f, M::IDC_TO_BOOK, QString::fromLatin1(kChequeBook));
    typeInto(f, f->AmountId(), QString::number(amount));
    typeInto(f, f->DescriptionId(), QStringLiteral("โอนเงินเข้าบัญชีกระแสรายวัน"));
    typeInto(f, f->GLBookId(), QStringLiteral("GL"));
    const QString no = drawNumber(f, f->NumberId());
    save("ZQBankTransfer", no);
    close();
    EXPECT_NEAR(bookBalance(QString::fromLatin1(kBook)), from - amount, 0.005) << told();
    EXPECT_NEAR(bookBalance(QString::fromLatin1(kChequeBook)), to + amount, 0.005) << told();
}

// --- the ledger ---
// A journal voucher typed in the general journal: today's rent paid in cash.
QString ClerksSoakWindows::journalVoucher(const QDate& date, int amount)
{
    using J = CGLFrmJournal;
    auto* f = open<J>(33447);
    if (!f)
        return QString();
    const QString no = drawNumber(f, J::IDC_DOCNO);
    if (date != QDate::currentDate())
        typeInto(f, J::IDC_DOCDATE, typedDate(date));
    typeInto(f, J::IDC_DESCRIPTION, QStringLiteral("ค่าเช่าสำนักงาน"));
    typeCell(f->Grid(), 0, 0, QStringLiteral("5200"));
    typeCell(f->Grid(), f->DebitCol(), 0, QString::number(amount));
    typeCell(f->Grid(), 0, 1, QStringLiteral("1110"));
    typeCell(f->Grid(), f->CreditCol(), 1, QString::number(amount));
    return no;
}
void ClerksSoakWindows::journal()
{
    const int amount = pick(1, 50) * 100;
    steps << QStringLiteral("journal voucher of %1").arg(amount);
    const QString no = journalVoucher(QDate::currentDate(), amount);
    ASSERT_FALSE(no.isEmpty()) << told();
    steps.last() += QStringLiteral(" (%1)").arg(no);
    save("ZQTrans", no);
    close();
    EXPECT_EQ(voucher(no), (QStringList{QStringLiteral("1110 -%1.00").arg(amount), QStringLiteral("5200 %1.00").arg(amount)})) << told();
}

// January of last year is closed (the first time), and a document dated
// into it is refused: a journal voucher or an invoice; nothing changes.
void ClerksSoakWindows::closedPeriod()
{
    const QDate closed(QDate::currentDate().year() - 1, 1, 15);
    if (scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = 1")).toInt() != 0) {
        steps << QStringLiteral("January of last year closed");
        closeFirstPeriod();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = 1")), "0") << told();
        close();
        return;
    }
    const bool invoiced = pick(0, 1) == 1;
    steps << QStringLiteral("%1 dated into the closed January refused").arg(invoiced ? "an invoice" : "a journal voucher");
    const QStringList before = booksKept();
    const long vouchers = count(QStringLiteral("ZQTrans"));
    if (invoiced) {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeDate(f, B::IDC_DOCDATE, closed);
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
        ui().Clear();
        ui().Answer(IDOK);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 0)
            << "saved into a closed month; " << scalar(QStringLiteral("SELECT DocDate FROM ZQArInvoice WHERE DocNo = ?"), {no}).toStdString()
            << " shown " << f->GetDlgItemText(B::IDC_DOCDATE).toStdString() << " " << told();
    } else {
        const QString no = journalVoucher(closed, 1000);
        ASSERT_FALSE(no.isEmpty()) << told();
        ui().Clear();
        ui().Answer(IDOK);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 0) << "saved into a closed month; " << told();
    }
    EXPECT_FALSE(ui().Messages().isEmpty()) << "the refusal says why";
    steps.last() += QStringLiteral(" (%1)").arg(ui().Messages().value(0));
    ui().Clear();
    closeWindows();
    EXPECT_EQ(count(QStringLiteral("ZQTrans")), vouchers) << told();
    EXPECT_EQ(booksKept(), before) << "a refused document changes nothing; " << told();
}

// --- the rebuild tools ---
// Every balance the rebuild tools write: the partners' debts and cheques,
// the cheques' states and what is left of them, the bank books, the stock
// by place and the items' costs, the lots, the period balances of the
// ledger. (The partners' balances by period are the debt recalculation's
// own to write; rebuildTool holds them against the debts.)
QStringList ClerksSoakWindows::booksKept()
{
    static const char* const kept[] = {
        "SELECT Code, DebtAmount, ChqOnHand, ChqReturn, EarnestAmount FROM ZQAR ORDER BY Code",
        "SELECT Code, DebtAmount, ChqOnHand, ChqReturn, EarnestAmount FROM ZQAP ORDER BY Code",
        "SELECT ChqNumber, BankCode, Status, Balance FROM ZQChqIn ORDER BY ChqNumber, BankCode",
        "SELECT ChqNumber, BookNo, Status, Balance FROM ZQChqOut ORDER BY ChqNumber, BookNo",
        "SELECT BookNo, Balance FROM ZQBankBook ORDER BY BookNo",
        "SELECT ItemCode, WHCode, ShelfCode, Qty, Amount, AverageCost, RemainInQty, RemainOutQty, ReserveQty FROM ZQStkWarehouse"
        " ORDER BY ItemCode, WHCode, ShelfCode",
        "SELECT Code, AverageCost, StockQty, Amount FROM ZQItem ORDER BY Code",
        "SELECT ItemCode, WHCode, LotNumber, SUM(BalQty) FROM ZQLotMaster GROUP BY ItemCode, WHCode, LotNumber ORDER BY ItemCode, WHCode, LotNumber",
        "SELECT PeriodNo, AccountCode, SUM(Debit), SUM(Credit) FROM ZQPeriodBalance GROUP BY PeriodNo, AccountCode"
        " HAVING SUM(Debit) <> 0 OR SUM(Credit) <> 0 ORDER BY PeriodNo, AccountCode",
    };
    QStringList out;
    for (const char* sql : kept) {
        out << QString::fromLatin1(sql).section(QLatin1Char(' '), 0, 2);
        for (QString row : rows(QString::fromLatin1(sql)))
            out << row;
    }
    return out;
}
// One of the rebuild tools run from the menu, between two documents: the
// debts of customers or of suppliers, the cheques of both
// registers, the stock, the bank books or the ledger's period balances.
// The books were right: nothing changes.
void ClerksSoakWindows::rebuildTool()
{
    struct Tool {
        const char* what;
        quint32 command;
        std::function<int(QDialog*)> run;
        int asks = 0; // the questions asked before the dialog shows, answered yes and OK
        const char* partners = nullptr; // the debt recalculation's: "AR" or "AP"
    };
    QString status;
    // The debts of either side: Start, and the status line read.
    const auto debts = [&status](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgRecalcDebtBalance*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->GetDlgItemT<QPushButton>(CMyDlgRecalcDebtBalance::IDC_START)->click();
        settle();
        status = dlg->GetDlgItemText(CMyDlgRecalcDebtBalance::IDC_STATUS);
        return int(IDCANCEL);
    };
    const Tool tools[] = {
        {"customers' debt recalculation", 20008,
         debts,
         0, "AR"},
        {"suppliers' debt recalculation", 20015,
         debts,
         0, "AP"},
        {"cheque recalculation", 32995,
         [&status](QDialog* d) {
             auto* dlg = qobject_cast<CMyDlgRecalcCheque*>(d);
             if (!dlg)
                 return int(IDCANCEL);
             for (int reg : {int(CMyDlgRecalcCheque::IDC_CHQ_IN), int(CMyDlgRecalcCheque::IDC_CHQ_OUT)}) {
                 dlg->GetDlgItemT<QRadioButton>(reg)->click();
                 dlg->GetDlgItemT<QPushButton>(CMyDlgRecalcCheque::IDC_START)->click();
                 settle();
                 status += dlg->GetDlgItemText(CMyDlgRecalcCheque::IDC_STATUS) + QLatin1Char(' ');
             }
             return int(IDCANCEL);
         }},
        {"stock recalculation", 33333,
         [this, &status](QDialog* d) {
             const std::optional<QString> said = runStockRecalculation(d);
             if (!said)
                 return int(IDCANCEL);
             // Costed here, the queue emptied, the status line has nothing left to tell.
             status = *said;
             if (status.isEmpty() && count(QStringLiteral("ProcessStock")) == 0)
                 status = QStringLiteral("nothing left queued");
             return int(IDCANCEL);
         },
         2},
        {"bank-book recalculation", 20023,
         [&status](QDialog* d) {
             auto* dlg = qobject_cast<CCASHDlgRecalcBankBook*>(d);
             if (!dlg)
                 return int(IDCANCEL);
             dlg->GetDlgItemT<QPushButton>(CCASHDlgRecalcBankBook::IDC_START)->click();
             settle();
             status = QStringLiteral("run");
             return int(IDCANCEL);
         }},
        {"period balance rebuild", 33630,
         [this, &status](QDialog* d) {
             auto* dlg = qobject_cast<CGLDlgReprocess*>(d);
             if (!dlg)
                 return int(IDCANCEL);
             ui().Answer(IDOK);
             dlg->OnOK();
             settle();
             status = dlg->LastRunDone() ? QStringLiteral("done") : QStringLiteral("not done");
             return int(IDCANCEL);
         }},
    };
    const Tool& t = tools[pick(0, int(std::size(tools)) - 1)];
    steps << QStringLiteral("the %1 run").arg(QLatin1String(t.what));
    ZQConsumeStockQueue(db());
    const QStringList before = booksKept();
    // The stock's: every item, and the notice that the costing runs here.
    if (t.asks > 0)
        ui().Answer(IDYES);
    if (t.asks > 1)
        ui().Answer(IDOK);
    ui().AnswerModal(t.run);
    QAction* menu = frame()->MenuAction(t.command);
    ASSERT_NE(menu, nullptr) << t.what;
    menu->trigger();
    settle();
    steps.last() += QStringLiteral(" (%1)").arg(status.trimmed());
    EXPECT_FALSE(status.isEmpty()) << "the tool was not run; " << told();
    ui().Clear();
    closeWindows();
    ZQConsumeStockQueue(db());
    EXPECT_EQ(booksKept(), before) << "a rebuild of sound books changes nothing; " << told();
    if (t.partners) {
        // Each partner's balance at the end of this month is what its card
        // says it owes, in baht, whatever money its documents are in.
        const QString side = QLatin1String(t.partners);
        const QStringList differ =
            rows(QStringLiteral("SELECT s.%1Code, s.EndAmount, p.DebtAmount FROM ZQ%1PeriodState s JOIN ZQ%1 p ON p.Code = s.%1Code"
                                " WHERE s.PeriodNo = (SELECT PeriodNo FROM ZQPeriod WHERE StartDate <= ? AND StopDate >= ?)"
                                " AND ABS(s.EndAmount - COALESCE(p.DebtAmount, 0)) > 0.005 ORDER BY s.%1Code")
                     .arg(side),
                 {day(), day()});
        EXPECT_TRUE(differ.isEmpty()) << "the month's end balances against the debts: " << differ.join(QStringLiteral(", ")).toStdString();
    }
}

// --- notes and certificates ---
// The customer is charged one more of an invoice's goods on a debit note;
// the customer then owes the note besides.
void ClerksSoakWindows::customerDebitNote()
{
    QString bill;
    double left = 0;
    if (!openInvoice(QStringLiteral("SELECT h.DocNo, h.BillBalance FROM ZQArInvoice h WHERE h.IsCancel = 0 AND h.ArCode = 'C0001'"
                                    " AND EXISTS (SELECT 1 FROM ZQArInvoiceSub s WHERE s.DocNo = h.DocNo AND s.ItemCode = 'SOAK-1')"
                                    " ORDER BY h.DocNo"),
                     bill, left))
        return;
    using N = ZQNoteForm;
    const QString price = QString::number(pick(1, 10) * 100);
    steps << QStringLiteral("debit note of one more of %1 at %2").arg(bill, price);
    const double owed = number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)});
    auto* f = qobject_cast<N*>(open(CBILLFrmArDeposit::kCommand));
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(f->Grid(), N::ColInvoice, 0, bill);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    typeCell(f->Grid(), N::ColPrice, 0, price);
    save("ZQDebitNote1", no);
    close();
    const double net = amount("ZQDebitNote1", "NetDebtAmount", no);
    // The note takes the tax type of the invoice its line names: a price
    // typed against a bill at VAT-included prices holds its VAT, one against
    // a zero-rated bill bears none.
    const bool vatOnTop = number(QStringLiteral("SELECT TaxType FROM ZQArInvoice WHERE DocNo = ?"), {bill}) == 0;
    // The note's line takes its discount from the invoice's line (a word of
    // percentages, or its share of an amount): the piece less the word it shows.
    const QString word = scalar(QStringLiteral("SELECT DiscountWord FROM ZQDebitNoteSub1 WHERE DocNo = ? ORDER BY LineNumber LIMIT 1"), {no});
    double piece = price.toDouble() - XDiscount(price.toDouble(), word, 2);
    // It bears its share of the bill's discount too: an amount in proportion
    // to the piece over the bill's goods (exempt goods with them), a
    // percentage as it stands.
    const QString billWord = scalar(QStringLiteral("SELECT COALESCE(DiscountWord, '') FROM ZQArInvoice WHERE DocNo = ?"), {bill}).trimmed();
    if (billWord.contains(QLatin1Char('%'))) {
        piece -= XDiscount(piece, billWord, 2);
    } else if (const double off = billWord.toDouble(); off > 0) {
        const double goods = number(QStringLiteral("SELECT COALESCE(SumOfItemAmount, 0) + COALESCE(ExceptTaxAmount, 0) FROM ZQArInvoice"
                                                   " WHERE DocNo = ?"),
                                    {bill});
        piece -= goods > 0 ? std::min(off, ZQRound(off * piece / goods, 2)) : off;
    }
    EXPECT_NEAR(net, vatOnTop ? ZQRound(piece * 1.07, 2) : piece, 0.005)
        << "the piece less the bill's share and its VAT (bill discount '" << billWord.toStdString() << "'); " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)}), owed + net, 0.005)
        << "the customer owes the note besides; " << told();
}

// A payment with tax withheld, not printed yet (the company allows one
// print), found again and its withholding-tax certificate printed: it names the supplier, what was paid that bears the
// tax and the tax, as the payment keeps them.
void ClerksSoakWindows::withholdingCertificate()
{
    QString no;
    double tax = 0;
    if (!openDocument(QStringLiteral("SELECT DocNo, SumOfWTax FROM ZQPayment WHERE IsCancel = 0 AND SumOfWTax > 0"
                                     " AND COALESCE(PrintCount, 0) = 0 ORDER BY DocNo"), no, tax,
                      [this] { payBill<CAPFrmApPayment1View>(false); }))
        return;
    steps << QStringLiteral("the withholding-tax certificate of %1 printed").arg(no);
    auto* f = open<CAPFrmApPayment1View>(33092);
    ASSERT_NE(f, nullptr);
    find(no);
    ASSERT_EQ(f->GetDlgItemText(CAPFrmApPayment1View::IDC_DOCNO).trimmed(), no) << told();
    const QString certificate = printedText(no, true);
    const QStringList names = rows(QStringLiteral("SELECT Name1 FROM ZQAP WHERE Code = ? UNION SELECT Name2 FROM ZQAP WHERE Code = ?"),
                                   {QString::fromLatin1(kSupplier), QString::fromLatin1(kSupplier)});
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const QString& n) { return certificate.contains(ZQThaiComparable(n.trimmed())); }))
        << "the certificate of " << no.toStdString() << " names not the supplier:\n" << certificate.toStdString();
    for (const QString& text : {QStringLiteral("หนังสือรับรองการหักภาษี ณ ที่จ่าย"), QLocale(QLocale::English).toString(tax, 'f', 2)})
        EXPECT_TRUE(certificate.contains(ZQThaiComparable(text))) << text.toStdString() << " not on the certificate of " << no.toStdString()
                                                                  << ":\n" << certificate.toStdString();
    close();
}

// --- petty cash ---
// A bill paid from the front desk's petty-cash fund: the fund holds that much less.
void ClerksSoakWindows::pettyCashPayment()
{
    const double fund = number(QStringLiteral("SELECT Balance FROM ZQPettyCash WHERE Code = 'PC-01'"));
    double amount = 0;
    if (!paySupplierBill(QStringLiteral("from petty cash"),
                         [this](double paid) {
                             answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")},
                                             {CLIBDlgReceiveCash::IdPetty, QString::number(paid, 'f', 2)},
                                             {CLIBDlgReceiveCash::IdPettyCode, QStringLiteral("PC-01")}});
                         },
                         amount))
        return;
    EXPECT_NEAR(number(QStringLiteral("SELECT Balance FROM ZQPettyCash WHERE Code = 'PC-01'")), fund - amount, 0.005)
        << "the fund pays the bill; " << told();
}

// --- notes on dollar bills ---
// One piece of a dollar sale given back on a credit note (of a dollar
// purchase sent back on the supplier's return note), the bill's number typed
// on the note's line. The note is in the bill's dollars: at the bill's rate,
// or, when the clerk sets them in the note's details (F5), at another. The
// partner owes the note's dollars less, and its voucher moves the debt's
// account by the note's dollars at the note's rate. With lower, the note
// lowers the bill it names (its box ticked, the bill on its invoice grid): the
// bill owes the note's dollars less, and the partner's card and the debt's
// account fall by that part of the bill's balance at the bill's own rate,
// whatever the note's rate; what the rates differ by is the note's exchange
// result (4400 or 5480), and its voucher balances.
void ClerksSoakWindows::dollarNote(bool supplier, bool atAnotherRate, bool lower)
{
    QString bill;
    double left = 0;
    if (!returnableBill(supplier, supplier ? QStringLiteral("h.ApCode = 'US-SUP' AND h.BillBalance >= 25 AND COALESCE(h.GRIRBillStatus, 0) <> 1")
                                           : QStringLiteral("h.ArCode = 'US-CUS' AND h.BillBalance >= 40"),
                        bill, left, [this, supplier] { dollarDebt(supplier); }))
        return;
    const QString billTable = supplier ? QStringLiteral("ZQAPInvoice") : QStringLiteral("ZQArInvoice");
    const double billRate = number(QStringLiteral("SELECT ExchangeRate FROM %1 WHERE DocNo = ?").arg(billTable), {bill});
    const QString rate = atAnotherRate ? QString::number(34 + pick(0, 300) / 100.0, 'f', 2) : QString();
    steps << QStringLiteral("one of dollar %1 %2 %3 at %4%5")
                 .arg(supplier ? "purchase" : "sale", bill, supplier ? "sent back" : "given back",
                      atAnotherRate ? rate : QStringLiteral("its rate"), lower ? QStringLiteral(", lowering the bill") : QString());
    const double billOwed = amount(supplier ? "ZQAPInvoice" : "ZQArInvoice", "BillBalance", bill);
    const char* partner = supplier ? kDollarSupplier : kDollarCustomer;
    const QString debts = supplier ? QStringLiteral("ZQAP") : QStringLiteral("ZQAR");
    const double owed = number(QStringLiteral("SELECT DebtAmount FROM %1 WHERE Code = ?").arg(debts), {QString::fromLatin1(partner)});
    using N = ZQNoteForm;
    auto* f = qobject_cast<N*>(open(supplier ? CPOFrmStkRefund::kCommand : CBILLFrmInvCreditNote::kCommand));
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, N::IDC_DOCNO);
    typeInto(f, N::IDC_ARCODE, QString::fromLatin1(partner));
    if (supplier)
        typeInto(f, N::IDC_TAXNO, QStringLiteral("CN-") + no);
    if (supplier || lower)
        typeCell(f->InvoiceGrid(), N::InvNo, 0, bill);
    typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(f->Grid(), N::ColInvoice, 0, bill);
    typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
    if (lower) {
        click(f, N::IDC_REDUCETAX);
        ASSERT_TRUE(f->GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->isChecked()) << told();
    }
    if (atAnotherRate)
        typeNoteDollarRate(f, rate);
    const char* table = supplier ? "ZQStkRefund" : "ZQCreditNote";
    save(table, no);
    close();
    const QStringList stored = rows(QStringLiteral("SELECT COALESCE(CurrencyCode, ''), ExchangeRate FROM %1 WHERE DocNo = ?").arg(QLatin1String(table)),
                                    {no});
    EXPECT_EQ(stored, QStringList{QStringLiteral("USD|%1").arg(atAnotherRate ? rate.toDouble() : billRate)})
        << "the note is in the bill's dollars; " << told();
    const double net = amount(table, "NetDebtAmount", no);
    const double noteRate = atAnotherRate ? rate.toDouble() : billRate;
    // Lowering the bill, the debt falls by the bill's part at the bill's rate.
    const double off = lower ? ZQSettledAtRate(billOwed, net, billRate, 2) : ZQRound(net * noteRate, 2);
    EXPECT_NEAR(number(QStringLiteral("SELECT DebtAmount FROM %1 WHERE Code = ?").arg(debts), {QString::fromLatin1(partner)}), owed - off,
                0.005)
        << "the note's dollars off the debt, kept in baht; " << told();
    EXPECT_NEAR(std::abs(onAccount(no, supplier ? "2110" : "1130")), off, 0.005)
        << "the debt's account moves by what comes off the debt; " << voucher(no).join(QStringLiteral(", ")).toStdString();
    if (lower)
        EXPECT_NEAR(amount(supplier ? "ZQAPInvoice" : "ZQArInvoice", "BillBalance", bill), ZQRound(billOwed - net, 2), 0.005) << "the bill owes the note's dollars less; " << told();
    const double debit = number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) FROM ZQTransSub WHERE DocNo = ?"), {no});
    const double credit = number(QStringLiteral("SELECT COALESCE(SUM(Credit), 0) FROM ZQTransSub WHERE DocNo = ?"), {no});
    EXPECT_NEAR(debit, credit, 0.005) << voucher(no).join(QStringLiteral(", ")).toStdString();
}

} // namespace ZQClerksSoak
