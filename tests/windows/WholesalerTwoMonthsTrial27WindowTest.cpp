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
// current book 5,350.00 down.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CCQFrmBaseTransStatus.h"
#include "ZQChequeStatus.h"
#include "ZQDayWindowTest.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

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

    // A status document of the cheque into the book, dated as given, refused
    // at its save: nothing of it is kept, and the window names the cheque, the
    // day it took its present status and the document that gave it. Then the
    // clerk types the date given last and saves; the document's number.
    QString refusedThenDated(quint32 command, const char* table, const QString& cheque, const QString& book, int wrong,
                             const QString& since, const QString& by, int right)
    {
        using S = CCQFrmBaseTransStatus;
        const QString no = chequeStatus(command, table, cheque, book, at(wrong), false);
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
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(WholesalerTwoMonthsTrial27Windows);
