// A customer's credit left (DebtLimitBal) through a sale on credit paid by a
// card slip or a cheque, with the company's option that the money counts
// only once it reaches the bank (ChqCreditBalance) off and on. The sale
// takes its amount off the credit; the receipt gives it back at once
// without the option, or once the card company's money is cashed or the
// cheque cleared with it (the slip or cheque holding the credit meanwhile);
// a cheque cancelled before its date owes the sale again and takes the
// credit again, either way. The credit never rises above the credit line
// by counting one payment twice: before, with the option on, the receipt
// gave the 1,070.00 back and the cashing or clearing gave it again, 51,070.00
// left on a line of 50,000.00.

#include "CARFrmZQReceipt1View.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"

namespace {

const char kCustomer[] = "C0001"; // a credit line of 50,000.00 in the sample
const char kItem[] = "CRL-1";
const char kBook[] = "101-1-11111-1";

class ChequeCreditLeftWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareCounterCompany(db, kItem); }

    double creditLeft()
    {
        return sum(QStringLiteral("SELECT COALESCE(DebtLimitBal, 0) FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)});
    }
};

TEST_P(ChequeCreditLeftWindows, TheCreditLeftComesBackOnceWhenThePaymentReachesTheBankAndGoesAgainWithACancelledCheque)
{
    if (HasFatalFailure())
        return;
    openingStock(QString::fromLatin1(kItem), 20, 600);
    enum Money { CardCashed, ChequeCleared, ChequeCancelled };
    const struct Case {
        const char* name;
        int option;  // the money counts once in the bank
        Money money;
        // What stays off the credit, as a part of the payment after the
        // receipt and of the sale after the settling (1 all of it, 0 none).
        double afterReceipt, afterSettled;
    } cases[] = {
        {"card slip cashed, option off", 0, CardCashed, 0, 0},
        {"card slip cashed, option on", 1, CardCashed, 1, 0},
        {"cheque cleared, option off", 0, ChequeCleared, 0, 0},
        {"cheque cleared, option on", 1, ChequeCleared, 1, 0},
        {"cheque cancelled before its date, option off", 0, ChequeCancelled, 0, 1},
        {"cheque cancelled before its date, option on", 1, ChequeCancelled, 1, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE ZQConfigurations SET ChqCreditBalance = ?"), {c.option});
        const double start = creditLeft();
        const QString bill = creditSale(kCustomer, 0, kItem, "1");
        ASSERT_FALSE(bill.isEmpty()) << told();
        const double owed = ZQRound(amount("ZQArInvoice", "BillBalance", bill), 2);
        EXPECT_NEAR(creditLeft(), start - owed, 0.005) << "the sale";

        const QString number = QStringLiteral("CL-%1").arg(++n);
        QString receipt;
        ASSERT_NE(receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), receipt), nullptr);
        double paid = owed;
        if (c.money == CardCashed)
            answerCardSlip(number, paid);
        else
            answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), number,
                         c.money == ChequeCancelled ? QDate::currentDate().addDays(30) : QDate::currentDate(), -1, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", receipt);
        close();
        EXPECT_NEAR(creditLeft(), start - c.afterReceipt * paid, 0.005) << "received";
        expectSound("received");

        switch (c.money) {
        case CardCashed: chequeStatus(33224, "ZQCreditPass", number, QString::fromLatin1(kBook)); break;
        case ChequeCleared: chequeStatus(33219, "ZQChqInPass", number, QString::fromLatin1(kBook)); break;
        case ChequeCancelled: chequeStatus(33220, "ZQChqInCancel", number, QString()); break;
        }
        close();
        EXPECT_NEAR(creditLeft(), start - c.afterSettled * owed, 0.005) << "settled";
        EXPECT_LE(creditLeft(), 50000.005) << "above the credit line";
        expectSound("settled");
        // What the cancelled cheque owes again paid in cash, for the next case.
        if (c.money == ChequeCancelled) {
            QString again;
            ASSERT_NE(receiveDocument(QString::fromLatin1(kCustomer), bill, QString(), again), nullptr);
            answerMoney({QString(), QString(), QString(), QDate(), 0, QString(), 0, owed});
            key(Qt::Key_F7);
            EXPECT_TRUE(ui().AllAnswersUsed()) << told();
            save("ZQReceipt1", again);
            close();
        }
        EXPECT_NEAR(creditLeft(), start, 0.005) << "paid";
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(ChequeCreditLeftWindows);
