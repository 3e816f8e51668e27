// The bank-book recalculation as a cashier runs it: books holding wrong
// balances are set to the sum of what the documents recorded against them,
// for the book or the range chosen; money lines count only as transfers,
// cancelled documents not at all, and two equal transfers count twice.

#include "BankFixture.h"
#include "CCASHDlgRecalcBankBook.h"

#include <QPushButton>

namespace {

// Runs the recalculation dialog over books whose balances were deliberately set wrong, and checks
// the balances and the list of movements behind them. SetUp records receipts, payments, transfers,
// deposits and an expense, mixing in rows that must not count, so a wrong filter shows up as a
// wrong sum. Books outside the chosen range keep 999, which tells an untouched book from a
// recalculated one.
class BankBookRecalcTest : public BankFixture {
protected:
    void SetUp() override
    {
        BankFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQBankBook (BookNo, Name, Balance) VALUES ('C-300', 'Payroll', 0)");
        // Movements other documents recorded.
        exec("INSERT INTO ZQRecMoney (DocNo, DocDate, SaveFrom, PayAmount, PaymentType, RefNo) VALUES "
             "('RC1', '2026/03/01', 1, 100, 3, 'A-100'), ('RC1', '2026/03/01', 1, 70, 0, 'A-100'),"
             " ('RC2', '2026/03/02', 1, 100, 3, 'B-200')");
        // The 30 is a transfer and counts; the 12 names the same book but has another payment
        // type.
        exec("INSERT INTO ZQPayMoney (DocNo, DocDate, SaveFrom, PayAmount, PaymentType, RefNo) VALUES "
             "('PY1', '2026/03/03', 1, 30, 3, 'A-100'), ('PY1', '2026/03/03', 1, 12, 4, 'A-100')");
        exec("INSERT INTO ZQBankTransfer (DocNo, DocDate, FromBook, ToBook, Amount, MyDescription) VALUES "
             "('TR1', '2026/03/04', 'A-100', 'B-200', 50, 'weekly'), ('TR2', '2026/03/04', 'A-100', 'B-200', 50, 'weekly')");
        exec("INSERT INTO ZQCashBankIn (DocNo, DocDate, BookNo, Amount, IsCancel) VALUES "
             "('CD1', '2026/03/05', 'B-200', 200, 0), ('CD2', '2026/03/05', 'B-200', 900, 1)");
        exec("INSERT INTO ZQBankExpense (DocNo, DocDate, BookNo, Amount) VALUES ('BE1', '2026/03/06', 'C-300', 5)");
        exec("UPDATE ZQBankBook SET Balance = 999");
    }
};

TEST_P(BankBookRecalcTest, StartSetsTheChosenBooksToTheSumOfTheirMovements)
{
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        double a, b, c; // the balances after the run
    };
    // A-100: 100 - 30 - 50 - 50 = -30. B-200: 100 + 50 + 50 + 200 = 400, without the cancelled
    // 900. C-300: -5 from its expense.
    const Case cases[] = {
        {"one book", "A-100", "", -30, 999, 999},
        {"a range", "A-100", "B-200", -30, 400, 999},
        {"every book, whatever To holds", "", "B-200", -30, 400, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for each case, or balances put right by the case before would pass for this one's
        // work.
        exec("UPDATE ZQBankBook SET Balance = 999");
        CCASHDlgRecalcBankBook dlg;
        dlg.OnInitDialog();
        dlg.SetRange(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        dlg.GetDlgItemT<QPushButton>(CCASHDlgRecalcBankBook::IDC_START)->click();
        EXPECT_EQ(balance("A-100"), c.a);
        EXPECT_EQ(balance("B-200"), c.b);
        EXPECT_EQ(balance("C-300"), c.c);
    }
}

TEST_P(BankBookRecalcTest, MovementListShowsEachMovementOfTheBookInDateOrder)
{
    QList<ZQBankMovement> ms;
    ASSERT_TRUE(ZQBankBookMovements(db(), QStringLiteral("A-100"), ms));
    QStringList seen;
    for (const ZQBankMovement& m : ms)
        seen << QStringLiteral("%1 %2 %3 %4%5").arg(m.docDate, m.docNo).arg(m.type).arg(m.mark ? "-" : "+").arg(m.amount);
    // The signed amounts add up to the -30 of the recalculation; mark gives the sign, as the
    // amount itself is stored without one.
    EXPECT_EQ(seen, QStringList({"2026/03/01 RC1 11 +100", "2026/03/03 PY1 0 -30", "2026/03/04 TR1 13 -50",
                                 "2026/03/04 TR2 13 -50"}));
}

ZQ_INSTANTIATE_DB_TEST(BankBookRecalcTest);

} // namespace
