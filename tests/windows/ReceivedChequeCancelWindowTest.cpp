// A customer's cheque that settled a sale and then failed: cancelled while
// still on hand (a post-dated cheque given up before its date), or cleared
// and then returned by the bank. Either voucher gives the receivable back to
// its account (1130), so the customer owes the cheque's face again: on the
// customer's debt and the sale's balance for a cancelled cheque, on the
// customer's returned cheques for a returned one (which its re-deposit takes
// off again). After every step the receivable account moves by what the
// customer owes plus its returned cheques, and the books check agrees.

#include "CARFrmZQReceipt1View.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"

namespace {

const char kCustomer[] = "C0001";
const char kItem[] = "CHQ-1";
const char kBook[] = "101-1-11111-1"; // the sample's bank book of transfers

class ReceivedChequeCancelWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareCounterCompany(db, kItem); }

    double customer(const char* column)
    {
        return sum(QStringLiteral("SELECT COALESCE(%1, 0) FROM ZQAR WHERE Code = ?").arg(QLatin1String(column)),
                   {QString::fromLatin1(kCustomer)});
    }
    struct Figures {
        double control, debt, returned, onHand, bill;
    };
    Figures start{}; // before the sale
    Figures figures(const QString& bill)
    {
        return {ledger("1130"), customer("DebtAmount"), customer("ChqReturn"), customer("ChqOnHand"),
                ZQRound(amount("ZQArInvoice", "BillBalance", bill), 2)};
    }
    // The customer's figures moved from the start as expected, the
    // receivable account by the debt and the returned cheques together.
    void expectMoved(const QString& bill, double debt, double returned, double onHand, double billBalance,
                     const std::string& when)
    {
        const Figures now = figures(bill);
        EXPECT_NEAR(now.debt - start.debt, debt, 0.005) << when << ": the customer's debt; " << told();
        EXPECT_NEAR(now.returned - start.returned, returned, 0.005) << when << ": the customer's returned cheques";
        EXPECT_NEAR(now.onHand - start.onHand, onHand, 0.005) << when << ": the customer's cheques on hand";
        EXPECT_NEAR(now.bill, billBalance, 0.005) << when << ": the sale's balance";
        EXPECT_NEAR(now.control - start.control, (now.debt - start.debt) + (now.returned - start.returned), 0.005)
            << when << ": 1130 against the customer's debt and returned cheques";
        expectSound(when);
    }
    // A credit sale of one unit settled whole by a receipt paying a cheque
    // due on the date given; the sale's number, its amount in owed. The
    // customer's figures before it are kept in start.
    QString saleSettledByCheque(const QString& cheque, const QDate& due, double& owed)
    {
        start = figures(QString());
        openingStock(QString::fromLatin1(kItem), 20, 600);
        const QString bill = creditSale(kCustomer, 0, kItem, "1");
        owed = ZQRound(amount("ZQArInvoice", "BillBalance", bill), 2);
        QString no;
        if (bill.isEmpty() || !receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), no))
            return QString();
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, due, -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        return bill;
    }
};

// Cancelled before its date, a post-dated cheque no longer pays the sale: the
// sale and the customer owe its face again while the cancellation stands,
// a new receipt pays them, and a cancellation whose sale was paid again is
// not taken back (the cheque would pay it twice), saying why.
TEST_P(ReceivedChequeCancelWindows, APostDatedChequeCancelledBeforeItsDateIsOwedAgainOnTheSaleAndTheCustomer)
{
    if (HasFatalFailure())
        return;
    const QString cheque = QStringLiteral("PD-31");
    double owed = 0;
    const QString bill = saleSettledByCheque(cheque, QDate::currentDate().addDays(30), owed);
    ASSERT_FALSE(bill.isEmpty());
    ASSERT_GT(owed, 0);
    expectMoved(bill, 0, 0, owed, 0, "received by a post-dated cheque");

    const QString cancel = chequeStatus(33220, "ZQChqInCancel", cheque, QString());
    close();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {cancel}), 1) << "its voucher; " << told();
    expectMoved(bill, owed, 0, 0, owed, "cancelled before its date");

    // Taken back, the cheque pays the sale again.
    deleteFound(33220, cancel);
    EXPECT_EQ(count(QStringLiteral("ZQChqInCancel"), QStringLiteral("DocNo = ?"), {cancel}), 0) << told();
    expectMoved(bill, 0, 0, owed, 0, "the cancellation deleted");

    const QString again = chequeStatus(33220, "ZQChqInCancel", cheque, QString());
    close();
    expectMoved(bill, owed, 0, 0, owed, "cancelled again");

    // The customer pays the sale in cash.
    QString no;
    ASSERT_NE(receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), no), nullptr);
    answerMoney({QString(), QString(), QString(), QDate(), 0, QString(), 0, owed});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", no);
    close();
    expectMoved(bill, 0, 0, 0, 0, "paid again in cash");

    // Deleted with Ctrl+D, the cancellation is kept and says why.
    ASSERT_NE(open(33220), nullptr);
    find(again);
    ui().Answer(IDYES);
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("ZQChqInCancel"), QStringLiteral("DocNo = ?"), {again}), 1)
        << "a cancellation whose sale was paid again is kept; " << told();
    EXPECT_TRUE(QString::fromStdString(told()).contains(ZQRes(QStringLiteral("CHQIN_CANCEL_BILL_PAID_AGAIN")))) << told();
    closeWindows();
    ui().Clear();
    expectMoved(bill, 0, 0, 0, 0, "the cancellation kept");
}

// Returned by the bank after it cleared, the cheque is owed on the customer's
// returned cheques, apart from its debt (the sale stays settled by the
// receipt); a re-deposit takes it off them and puts it back in the bank.
TEST_P(ReceivedChequeCancelWindows, AClearedChequeReturnedByTheBankIsOwedOnTheReturnedChequesUntilDepositedAgain)
{
    if (HasFatalFailure())
        return;
    const QString cheque = QStringLiteral("RT-31");
    double owed = 0;
    const QString bill = saleSettledByCheque(cheque, QDate::currentDate(), owed);
    ASSERT_FALSE(bill.isEmpty());
    chequeStatus(33219, "ZQChqInPass", cheque, QString::fromLatin1(kBook));
    close();
    expectMoved(bill, 0, 0, 0, 0, "cleared");

    const QString back = chequeStatus(33489, "ZQChqInReturn", cheque, QString::fromLatin1(kBook));
    close();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {back}), 1) << "its voucher; " << told();
    expectMoved(bill, 0, owed, 0, 0, "returned by the bank");

    chequeStatus(33490, "ZQChqInDeposit2", cheque, QString::fromLatin1(kBook));
    close();
    expectMoved(bill, 0, 0, 0, 0, "deposited again");
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(ReceivedChequeCancelWindows);
