// Money and the books check on roads the other suites leave: a company
// that opened its books with stock closed into a new year, every step
// through the main window on both engines and the books check after each.

#include "YearEndWindows.h"

namespace ZQYearEndTest {
namespace {

// A company opened on 1 December with 10 lamps at 300.00 (3,000.00) on its
// opening stock, which it brought onto the stock account with its own
// opening voucher (Dr 1150 / Cr 3100 3,000.00), or left off the ledger:
//   5 Dec  4 lamps sold to C0001 at 500.00: cost 1,200.00 (stock 6, 1,800.00)
//   the year ended into 1 January: the opening voucher OB-NEW restates
//     1150 at 1,800.00 (brought) or -1,200.00 (left off: the cost out
//     alone), December's vouchers go
//   8 Jan  10 lamps bought from V0002 at 320.00 (stock 16, 5,000.00; 1150
//     at 5,000.00, or 2,000.00)
// The stock account holds the stock (less the opening stock it never
// carried) on both sides of the year end. Before, the books check took the
// year end's opening voucher for no opening one once December's own was
// gone, and held a company that had brought its stock on to 3,000.00 less.
class MoneyLeftoversYearEnd : public YearEndTrial6Windows {
protected:
    void openedWithStockAcrossTheYearEnd(bool onTheLedger, const char* restated, const char* january)
    {
        openingStock(QString::fromLatin1(kLamp), 10, 300, dec(1));
        if (onTheLedger) {
            const QString no = keyJournal(dec(1), QStringLiteral("ยอดยกมาสินค้า"), "1150", "3100", "3000");
            ASSERT_FALSE(no.isEmpty());
            save("ZQTrans", no);
            close();
        }
        expectSound("opened");
        ASSERT_FALSE(sell("C0001", dec(5), "4").isEmpty());
        EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kLamp)), 2), 1800);
        expectSound("sold in December");
        postAll(QStringLiteral("B-DEC"));
        closeMonth(12);
        expectSound("December closed");

        endTheYear();
        const QString onStock = QStringLiteral("SELECT AccountCode, SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE COALESCE(IsCancel, 0) = 0"
                                               " AND AccountCode = '1150'%1 GROUP BY AccountCode");
        EXPECT_EQ(trial(onStock.arg(QStringLiteral(" AND DocNo = 'OB-NEW'"))), QStringList{QLatin1String(restated)}) << "restated";
        expectSound("the year ended");

        ASSERT_FALSE(buy("V0002", jan(8), "10", "320").isEmpty());
        EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kLamp)), 2), 5000);
        EXPECT_EQ(trial(onStock.arg(QString())), QStringList{QLatin1String(january)}) << "the ledger";
        expectSound("bought in January");
    }
};

TEST_P(MoneyLeftoversYearEnd, AYearEndOfACompanyThatBroughtItsOpeningStockOnKeepsTheStockAccountToTheStock)
{
    openedWithStockAcrossTheYearEnd(true, "1150 1800.00", "1150 5000.00");
}

TEST_P(MoneyLeftoversYearEnd, AYearEndOfACompanyThatLeftItsOpeningStockOffKeepsTheStockAccountToTheRest)
{
    openedWithStockAcrossTheYearEnd(false, "1150 -1200.00", "1150 2000.00");
}

ZQ_INSTANTIATE_DB_TEST(MoneyLeftoversYearEnd);

} // namespace
} // namespace ZQYearEndTest
