// A wholesaler of canned goods on the sample company, its customers paying by
// post-dated cheques and its supplier paid by the company's cheques, every
// step through the main window. A cheque goes on from one status to the next
// only on or after the day it took the one before: a clearing typed with a
// date before its deposit, a return before its clearing, a deposit again
// before the return, are refused with the cheque, the day and the document
// named, and the clerk who types the right date saves. After every step the
// cheque register, the bank book and the books check agree.
//
// By hand: 10 cartons of tuna at 1,000.00 = 10,000.00 + VAT 700.00 = 10,700.00 sold on
// credit on the 3rd (day -28); received on day -27 by cheque 5500001 due day -26 (on hand:
// 10,700.00, owed 0); deposited into the savings book on day -10 (the book does not move).
//   cleared dated day -20: refused (deposited on day -10); dated day -8: the book +10,700.00
//   returned by the bank dated day -9: refused (cleared on day -8); dated day -5: the book
//     back, the customer's returned cheques 10,700.00
//   deposited again dated day -6: refused (returned on day -5); dated day -3: the book
//     +10,700.00 again, no returned cheque left
// The company's cheque 0000901 of 5,350.00 to the supplier, paid on day -7 and due on day -12
// (written to a date already past): cleared dated day -9 refused (paid on day -7), day -2 the
// current book 5,350.00 down. 2 cartons (2,140.00) paid on day -4 by cheque 5500003, due on
// day -15: cleared from hand dated day -10 refused (received on day -4), day -1 the savings
// book +2,140.00.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CARFrmZqpaybill1View.h"
#include "CBILLFrmInvCreditNote.h"
#include "CCQFrmBaseTransStatus.h"
#include "CMyDlgArHistory.h"
#include "ZQNoteForm.h"
#include "ZQChequeStatus.h"
#include "ZQCompanyTest.h"
#include "ZQDayWindowTest.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"
#include "ZQMoney.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTest>

#include <algorithm>

namespace {

const char kCustomer[] = "C0001";
const char kSupplier[] = "V0001";
const char kTuna[] = "TUNA";
const char kSavings[] = "101-1-11111-1";
const char kCurrent[] = "102-3-22222-2";

class WholesalerTwoMonthsTrial27Windows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kTuna, "ปลาทูน่ากระป๋อง", "Canned tuna", 1000, 600, {QStringLiteral("WH01"), QStringLiteral("WH02")});
    }

    static QDate at(int days) { return QDate::currentDate().addDays(days); }
    static QString stored(int days) { return at(days).toString(QStringLiteral("yyyy/MM/dd")); }

    int chequeIn(const QString& cheque) { return scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(); }
    int chequeOut(const QString& cheque) { return scalar(QStringLiteral("SELECT Status FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}).toInt(); }
    double customer(const char* column)
    {
        return number(QStringLiteral("SELECT %1 FROM ZQAR WHERE Code = ?").arg(QLatin1String(column)), {QString::fromLatin1(kCustomer)});
    }

    using History = ArHistory;
    History history() { return customerHistory(QString::fromLatin1(kCustomer)); }
    static QString money(double v) { return MoneyType(v, 2); }
    // A status document of the cheque into the book, dated as given, refused
    // at its save: nothing of it is kept, and the window names the cheque, the
    // day it took its present status and the document that gave it. Then the
    // clerk types the date given last and saves; the document's number.
    // A cancellation of received cheques takes the cancel type given.
    QString refusedThenDated(quint32 command, const char* table, const QString& cheque, const QString& book, int wrong,
                             const QString& since, const QString& by, int right, int cancelType = -1)
    {
        using S = CCQFrmBaseTransStatus;
        const QString no = chequeStatus(command, table, cheque, book, at(wrong), false, cancelType);
        auto* f = qobject_cast<S*>(activeView());
        if (!f)
            return QString();
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        const QString said = ui().Messages().join(QLatin1Char('|'));
        const QString expected = ZQRes(QStringLiteral("CHQ_DATE_BEFORE_STATUS"))
                                     .replace(QStringLiteral("%1"), cheque)
                                     .replace(QStringLiteral("%2"), XDateToShow(since))
                                     .replace(QStringLiteral("%3"), by)
                                     .replace(QStringLiteral("%4"), XDateToShow(stored(wrong)));
        EXPECT_TRUE(said.contains(expected)) << "the clerk is told why: " << said.toStdString() << "\nnot: " << expected.toStdString();
        ui().Clear();
        typeDate(f, S::IDC_DOCDATE, at(right));
        save(table, no);
        close();
        return no;
    }
    // The cheque's status, the book's movement since the start, then the books.
    void expectCheque(bool received, const QString& cheque, int status, const char* book, double moved, double atStart,
                      const std::string& when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(received ? chequeIn(cheque) : chequeOut(cheque), status);
        EXPECT_NEAR(bookBalance(QString::fromLatin1(book)) - atStart, moved, 0.005) << "the book's movement";
        expectSound(when);
    }
};

TEST_P(WholesalerTwoMonthsTrial27Windows, AChequeMovesOnOnlyFromTheDayItTookItsStatusAndTheClerkIsToldWhichDay)
{
    openingStock(QString::fromLatin1(kTuna), 100, 600, at(-29));
    ASSERT_FALSE(HasFatalFailure());
    const QString savings = QString::fromLatin1(kSavings);
    const double savingsAtStart = bookBalance(savings), currentAtStart = bookBalance(QString::fromLatin1(kCurrent));

    const QString invoice = creditSale(kCustomer, -28, kTuna, "10");
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_NEAR(amount("ZQArInvoice", "NetDebtAmount", invoice), 10700, 0.005) << told();

    const QString cheque = QStringLiteral("5500001");
    QString receipt;
    {
        SCOPED_TRACE("the post-dated cheque received");
        using R = CARFrmZQReceipt1View;
        auto* f = newReceipt(QString::fromLatin1(kCustomer), receipt);
        ASSERT_NE(f, nullptr);
        typeDate(f, R::IDC_DOCDATE, at(-27));
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, invoice);
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, at(-26), -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", receipt);
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT ReceiveDate FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), stored(-27));
        EXPECT_NEAR(customer("ChqOnHand"), 10700, 0.005);
        EXPECT_NEAR(customer("DebtAmount"), 0, 0.005);
        expectCheque(true, cheque, ZQChqIn::OnHand, kSavings, 0, savingsAtStart, "received");
    }

    const QString deposit = chequeStatus(33218, "ZQChqInDeposit", cheque, savings, at(-10));
    close();
    expectCheque(true, cheque, ZQChqIn::Deposited, kSavings, 0, savingsAtStart, "deposited");

    const QString cleared = refusedThenDated(33219, "ZQChqInPass", cheque, savings, -20, stored(-10), deposit, -8);
    EXPECT_EQ(scalar(QStringLiteral("SELECT StatusDate FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), stored(-8));
    EXPECT_NEAR(customer("ChqOnHand"), 0, 0.005);
    expectCheque(true, cheque, ZQChqIn::Cleared, kSavings, 10700, savingsAtStart, "cleared");

    const QString returned = refusedThenDated(33489, "ZQChqInReturn", cheque, savings, -9, stored(-8), cleared, -5);
    EXPECT_NEAR(customer("ChqReturn"), 10700, 0.005);
    expectCheque(true, cheque, ZQChqIn::Returned, kSavings, 0, savingsAtStart, "returned by the bank");

    refusedThenDated(33490, "ZQChqInDeposit2", cheque, savings, -6, stored(-5), returned, -3);
    EXPECT_NEAR(customer("ChqReturn"), 0, 0.005);
    expectCheque(true, cheque, ZQChqIn::Redeposited, kSavings, 10700, savingsAtStart, "deposited again");

    // The supplier's bill paid by the company's cheque written to a date already past.
    const QString bill = purchaseLine(kSupplier, -14, kTuna, nullptr, "5", "1000");
    ASSERT_FALSE(bill.isEmpty());
    const QString paid = QStringLiteral("0000901");
    QString payment;
    {
        SCOPED_TRACE("the supplier paid by cheque");
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        ASSERT_NE(f, nullptr);
        payment = drawNumber(f, P::IDC_DOCNO);
        typeDate(f, P::IDC_DOCDATE, at(-7));
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kSupplier));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, bill);
        answerMoney({QString::fromLatin1(kCurrent), QString(), paid, at(-12), -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", payment);
        close();
        EXPECT_NEAR(number(QStringLiteral("SELECT Amount FROM ZQChqOut WHERE ChqNumber = ?"), {paid}), 5350, 0.005) << told();
        expectCheque(false, paid, ZQChqOut::Issued, kCurrent, 0, currentAtStart, "paid");
    }
    refusedThenDated(33222, "ZQChqOutPass", paid, QString::fromLatin1(kCurrent), -9, stored(-7), payment, -2);
    expectCheque(false, paid, ZQChqOut::Cleared, kCurrent, -5350, currentAtStart, "the company's cheque cleared");

    // A cheque already due when the customer handed it over (day -4, due day -15),
    // cleared straight from hand: not before the day it came.
    const QString late = creditSale(kCustomer, -6, kTuna, "2");
    ASSERT_FALSE(late.isEmpty());
    const QString overdue = QStringLiteral("5500003");
    QString second;
    {
        SCOPED_TRACE("a cheque received already due");
        using R = CARFrmZQReceipt1View;
        auto* f = newReceipt(QString::fromLatin1(kCustomer), second);
        ASSERT_NE(f, nullptr);
        typeDate(f, R::IDC_DOCDATE, at(-4));
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, late);
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), overdue, at(-15), -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", second);
        close();
    }
    refusedThenDated(33219, "ZQChqInPass", overdue, savings, -10, stored(-4), second, -1);
    expectCheque(true, overdue, ZQChqIn::Cleared, kSavings, 10700 + 2140, savingsAtStart, "cleared straight from hand");
}

// A cancellation is dated no earlier than the status it takes the cheque
// from, as every other status document: a cheque cancelled before the day
// the bank cleared it (or returned it) would take its money out of the bank
// book, or off the returned cheques, before it came there. Refused with the
// cheque, the day and the document named; dated on or after that day, saved.
// By hand: 1 carton (1,070.00) sold on day -20, received by cheque 5600001 on day -19,
//   cleared on day -10 (savings +1,070.00): cancelled dated day -12 refused; day -10 the
//   savings book back where it was, the sale and the customer owe 1,070.00 again
// 2 cartons (2,140.00) sold on day -18, received by cheque 5600002, cleared on day -9,
//   returned on day -6 (returned cheques 2,140.00): cancelled as a returned cheque dated
//   day -7 refused; day -5 no returned cheque left, 2,140.00 owed again, the savings book
//   where it was
// The company's cheque 0000911 of 5,350.00 paid on day -7, cleared on day -2 (current
//   -5,350.00): cancelled dated day -3 refused; day -1 the current book back, the
//   supplier owed 5,350.00 again and 5,350.00 on its cancelled cheques
TEST_P(WholesalerTwoMonthsTrial27Windows, ACancellationIsDatedNoEarlierThanTheStatusItTakesTheChequeFrom)
{
    openingStock(QString::fromLatin1(kTuna), 100, 600, at(-29));
    ASSERT_FALSE(HasFatalFailure());
    const QString savings = QString::fromLatin1(kSavings), current = QString::fromLatin1(kCurrent);
    const double savingsAtStart = bookBalance(savings), currentAtStart = bookBalance(current);
    const double owedAtStart = customer("DebtAmount");
    // A credit sale on the day given received whole by a cheque the next day.
    const auto soldAndReceived = [&](int day, const char* cartons, const QString& cheque) {
        const QString invoice = creditSale(kCustomer, day, kTuna, cartons);
        using R = CARFrmZQReceipt1View;
        QString receipt;
        auto* f = newReceipt(QString::fromLatin1(kCustomer), receipt);
        if (invoice.isEmpty() || !f)
            return QString();
        typeDate(f, R::IDC_DOCDATE, at(day + 1));
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, invoice);
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, at(day + 1), -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", receipt);
        close();
        return invoice;
    };

    const QString first = QStringLiteral("5600001");
    const QString one = soldAndReceived(-20, "1", first);
    ASSERT_FALSE(one.isEmpty());
    const QString cleared = chequeStatus(33219, "ZQChqInPass", first, savings, at(-10));
    close();
    expectCheque(true, first, ZQChqIn::Cleared, kSavings, 1070, savingsAtStart, "cleared");
    refusedThenDated(33220, "ZQChqInCancel", first, savings, -12, stored(-10), cleared, -10, 1);
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", one), 1070, 0.005) << "owed again on the sale";
    EXPECT_NEAR(customer("DebtAmount") - owedAtStart, 1070, 0.005);
    expectCheque(true, first, ZQChqIn::Cancelled, kSavings, 0, savingsAtStart, "the cleared cheque cancelled");

    const QString second = QStringLiteral("5600002");
    const QString two = soldAndReceived(-18, "2", second);
    ASSERT_FALSE(two.isEmpty());
    chequeStatus(33219, "ZQChqInPass", second, savings, at(-9));
    close();
    const QString returned = chequeStatus(33489, "ZQChqInReturn", second, savings, at(-6));
    close();
    EXPECT_NEAR(customer("ChqReturn"), 2140, 0.005);
    expectCheque(true, second, ZQChqIn::Returned, kSavings, 0, savingsAtStart, "returned by the bank");
    refusedThenDated(33220, "ZQChqInCancel", second, savings, -7, stored(-6), returned, -5, 4);
    EXPECT_NEAR(customer("ChqReturn"), 0, 0.005) << "no returned cheque left";
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", two), 2140, 0.005) << "owed again on the sale";
    EXPECT_NEAR(customer("DebtAmount") - owedAtStart, 1070 + 2140, 0.005);
    expectCheque(true, second, ZQChqIn::Cancelled, kSavings, 0, savingsAtStart, "the returned cheque cancelled");

    const double supplierOwed = supplier(kSupplier);
    const QString bill = purchaseLine(kSupplier, -14, kTuna, nullptr, "5", "1000");
    ASSERT_FALSE(bill.isEmpty());
    const QString paid = QStringLiteral("0000911");
    {
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        ASSERT_NE(f, nullptr);
        const QString payment = drawNumber(f, P::IDC_DOCNO);
        typeDate(f, P::IDC_DOCDATE, at(-7));
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kSupplier));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, bill);
        answerMoney({current, QString(), paid, at(-7), -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", payment);
        close();
    }
    const QString passed = chequeStatus(33222, "ZQChqOutPass", paid, current, at(-2));
    close();
    expectCheque(false, paid, ZQChqOut::Cleared, kCurrent, -5350, currentAtStart, "the company's cheque cleared");
    refusedThenDated(33223, "ZQChqOutCancel", paid, current, -3, stored(-2), passed, -1, 1);
    EXPECT_NEAR(supplier(kSupplier) - supplierOwed, 5350, 0.005) << "the bill owed to the supplier again";
    EXPECT_NEAR(number(QStringLiteral("SELECT ChqReturn FROM ZQAP WHERE Code = ?"), {QString::fromLatin1(kSupplier)}), 5350, 0.005)
        << "the supplier's cancelled cheques";
    expectCheque(false, paid, ZQChqOut::Cancelled, kCurrent, 0, currentAtStart, "the company's cleared cheque cancelled");
}

// The customer's history (its statement of the month, its cheques on hand and
// its open documents) through two invoices, a part of each given back (one
// note standing open on its own, one taken off its invoice), a billing note
// paid by a post-dated cheque, and the cheque deposited: each figure it shows
// is the documents' and the ledger's.
// The history shows the month of the work date (today), brought forward from
// the balance its last recalculation left for the month before: the invoices
// are dated in this month, day -25 and day -20 or the 1st when those fall in
// the month before (on the first days of a month, and on 1 January in the
// year before), so that the month's movement holds every document on any day.
// By hand: invoice A 10 cartons = 10,700.00 (day -25), invoice B 5 = 5,350.00 (day -20);
//   2 cartons of A back on a note standing open on its own: 2,140.00;
//   1 carton of B back on a note taken off B: 1,070.00, B owes 4,280.00; owed 12,840.00
//   billing note of A, B and the open note: 10,700.00 + 4,280.00 - 2,140.00 = 12,840.00; its
//     receipt by cheque 5500002 due in 15 days: owed 0, 12,840.00 in cheques on hand
//     (1130 back where it was, 1140 +12,840.00)
//   the month's movement: + 10,700.00 + 5,350.00 - 2,140.00 - 1,070.00 = 12,840.00 owed; the
//     receipt's lines - 10,700.00 - 4,280.00 + 2,140.00 (the open note used): back where it started
//   the cheque deposited: still the customer's cheque on hand until cleared (ChqOnHand 12,840.00)
TEST_P(WholesalerTwoMonthsTrial27Windows, TheCustomersHistoryShowsWhatItsDocumentsAndTheLedgerGive)
{
    openingStock(QString::fromLatin1(kTuna), 100, 600, at(-29));
    ASSERT_FALSE(HasFatalFailure());
    const double owedAtStart = customer("DebtAmount"), onHandAtStart = customer("ChqOnHand");
    const double receivable = ledger("1130"), cheques = ledger("1140");
    const History before = history();

    const int firstOfMonth = 1 - QDate::currentDate().day();
    const QString a = creditSale(kCustomer, std::max(-25, firstOfMonth), kTuna, "10"),
                  b = creditSale(kCustomer, std::max(-20, firstOfMonth), kTuna, "5");
    ASSERT_FALSE(a.isEmpty() || b.isEmpty());
    // Cartons given back on a credit note naming the invoice, left open on its
    // own or taken off the invoice itself (the box ticked); its number.
    const auto givenBack = [&](const QString& invoice, const char* cartons, bool offTheInvoice) {
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        if (!n)
            return QString();
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        if (offTheInvoice)
            typeCell(n->InvoiceGrid(), N::InvNo, 0, invoice);
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kTuna));
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        typeCell(n->Grid(), N::ColQty, 0, QString::fromLatin1(cartons));
        if (offTheInvoice) {
            click(n, N::IDC_REDUCETAX);
            EXPECT_TRUE(n->GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->isChecked()) << told();
        }
        save("ZQCreditNote", no);
        close();
        return no;
    };
    const QString credit = givenBack(a, "2", false);
    EXPECT_NEAR(amount("ZQCreditNote", "NetDebtAmount", credit), 2140, 0.005) << told();
    EXPECT_NEAR(amount("ZQCreditNote", "BillBalance", credit), 2140, 0.005) << "the note stands open on its own; " << told();
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", a), 10700, 0.005) << told();
    const QString lowering = givenBack(b, "1", true);
    EXPECT_NEAR(amount("ZQCreditNote", "NetDebtAmount", lowering), 1070, 0.005) << told();
    EXPECT_NEAR(amount("ZQCreditNote", "BillBalance", lowering), 0, 0.005) << "taken off the invoice; " << told();
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", b), 4280, 0.005) << told();
    EXPECT_NEAR(customer("DebtAmount") - owedAtStart, 12840, 0.005);
    expectSound("the invoices and the notes");
    {
        const History h = history();
        EXPECT_TRUE(h.summary.contains(ZQRes(QStringLiteral("DEBT_AMOUNT")) + QLatin1Char(' ') + money(customer("DebtAmount"))))
            << h.summary.join(QLatin1Char('\n')).toStdString();
        // The grid lists its documents by date, due date and number: on the
        // first of a month the invoices and the note share their date, and the
        // note, due that day, comes before the invoices due on their terms.
        struct Open {
            const char* table;
            QString no;
            double balance;
        };
        QList<std::pair<QString, QString>> shown;
        for (const Open& d : {Open{"ZQArInvoice", a, 10700}, Open{"ZQArInvoice", b, 5350}, Open{"ZQCreditNote", credit, 2140}})
            shown.append({scalar(QStringLiteral("SELECT DocDate || '|' || DueDate FROM %1 WHERE DocNo = ?").arg(QLatin1String(d.table)), {d.no})
                               + QLatin1Char('|') + d.no,
                           d.no + QLatin1Char('|') + money(d.balance)});
        std::sort(shown.begin(), shown.end());
        QStringList open;
        for (const auto& d : shown)
            open << d.second;
        EXPECT_EQ(h.open, before.open + open)
            << h.open.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(h.movementLeft, money(MoneyValue(before.movementLeft, 2) + 12840)) << "the month's running balance: what is owed";
        EXPECT_EQ(h.movementRows, before.movementRows + 4) << "two invoices and the notes";
    }

    QString note;
    {
        SCOPED_TRACE("the billing note of A and B");
        using P = CARFrmZqpaybill1View;
        auto* f = open<P>(33144);
        ASSERT_NE(f, nullptr);
        note = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, a);
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 1, b);
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 2, credit);
        save("ZQPaybill", note);
        close();
        EXPECT_NEAR(amount("ZQPaybill", "TotalAmount", note), 12840, 0.005) << told();
    }
    const QString cheque = QStringLiteral("5500002");
    {
        SCOPED_TRACE("its receipt by a post-dated cheque");
        QString no;
        ASSERT_NE(receiveBillingNote(QString::fromLatin1(kCustomer), note, no), nullptr);
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, at(15), -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_NEAR(number(QStringLiteral("SELECT Amount FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), 12840, 0.005) << told();
    }
    EXPECT_NEAR(customer("DebtAmount") - owedAtStart, 0, 0.005);
    EXPECT_NEAR(customer("ChqOnHand") - onHandAtStart, 12840, 0.005);
    EXPECT_NEAR(ledger("1130") - receivable, 0, 0.005);
    EXPECT_NEAR(ledger("1140") - cheques, 12840, 0.005);
    expectSound("the billing note received by cheque");
    {
        const History h = history();
        EXPECT_TRUE(h.cheques.contains(cheque + QLatin1Char('|') + money(12840))) << h.cheques.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(h.summary.contains(ZQRes(QStringLiteral("CHQ_ON_HAND")) + QLatin1Char(' ') + money(customer("ChqOnHand"))))
            << h.summary.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(h.open, before.open) << "all paid: " << h.open.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(h.movementLeft, before.movementLeft) << "the month's running balance back where it started";
        EXPECT_EQ(h.movementRows, before.movementRows + 7) << "two invoices, the notes, the receipt's three lines";
    }
    chequeStatus(33218, "ZQChqInDeposit", cheque, QString::fromLatin1(kSavings), QDate::currentDate());
    close();
    EXPECT_NEAR(customer("ChqOnHand") - onHandAtStart, 12840, 0.005) << "the customer's until the bank clears it";
    expectSound("the cheque deposited");
    // The history's cheques are the ones its summary counts on hand: the
    // deposited cheque stays listed, with its book, until the bank clears it.
    // Before, the grid listed only cheques not deposited, while the summary
    // still counted this one.
    const auto listed = [](const History& h) {
        double sum = 0;
        for (const QString& c : h.cheques)
            sum += MoneyValue(c.section(QLatin1Char('|'), 1), 2);
        return ZQRound(sum, 2);
    };
    {
        const History h = history();
        EXPECT_TRUE(h.cheques.contains(cheque + QLatin1Char('|') + money(12840))) << h.cheques.join(QLatin1Char('\n')).toStdString();
        EXPECT_NEAR(listed(h), customer("ChqOnHand"), 0.005) << "the grid against the summary's cheques on hand";
    }
    chequeStatus(33219, "ZQChqInPass", cheque, QString::fromLatin1(kSavings), at(15));
    close();
    EXPECT_NEAR(customer("ChqOnHand") - onHandAtStart, 0, 0.005) << "cleared";
    expectSound("the cheque cleared");
    {
        const History h = history();
        EXPECT_FALSE(h.cheques.contains(cheque + QLatin1Char('|') + money(12840))) << h.cheques.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(h.summary.contains(ZQRes(QStringLiteral("CHQ_ON_HAND")) + QLatin1Char(' ') + money(customer("ChqOnHand"))))
            << h.summary.join(QLatin1Char('\n')).toStdString();
        EXPECT_NEAR(listed(h), customer("ChqOnHand"), 0.005) << "the grid against the summary's cheques on hand";
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(WholesalerTwoMonthsTrial27Windows);
