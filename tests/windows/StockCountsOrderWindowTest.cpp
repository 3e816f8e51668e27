// Counts of one item made by two clerks within the same ten seconds (one
// ordering stamp), through the main window, on both engines: the first
// finds a piece short, the second two pieces over. The surplus line shows
// the cost it comes in at and an amount of its quantity at that cost, and
// keeps both; the later count costs the earlier shortage again by nothing.
//
// By hand (costs kept to the satang):
//   opening stock 300 at 100.00, bought 400 at 101.11: 700 pieces 70,444.00 (100.634286 each)
//   count 1: 350 found, 350 short at the average: 35,222.00; 350 pieces 35,222.00
//   count 2: 450 found, 100 over at the cost shown, 100.63: 10,063.00; 450 pieces 45,285.00

#include "CICFrmStockAdjust.h"
#include "ZQDayWindowTest.h"

namespace {

const char kSupplier[] = "V0001";
const char kItem[] = "CNT-1";

class StockCountsOrderWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kItem, "แก้วน้ำ", "Glass", 150, 0);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET CostPoint = 2"), {}, 1);
    }

    // "cost amount" of the adjustment's first line, as stored.
    QString storedLine(const QString& no)
    {
        const auto column = [&](const char* c) {
            return QString::number(number(QStringLiteral("SELECT %1 FROM ZQStkAdjustSub WHERE DocNo = ? AND LineNumber = 0")
                                              .arg(QLatin1String(c)),
                                          {no}),
                                   'f', 2);
        };
        return column("AdjCost") + QLatin1Char(' ') + column("Amount");
    }
    // What the count's adjustment window shows of its first line, "cost amount".
    QString shownLine(const QString& no)
    {
        using A = CICFrmStockAdjust;
        auto* f = open<A>(33325);
        if (!f)
            return QString();
        find(no);
        const QString shown = f->Grid()->GetData(A::ColCost, 0).trimmed() + QLatin1Char(' ') + f->Grid()->GetData(A::ColTotal, 0).trimmed().remove(QLatin1Char(','));
        close();
        return shown;
    }
};

} // namespace

TEST_P(StockCountsOrderWindows, TwoCountsInOneStampKeepTheEarlierShortageAndTheSurplusAtItsShownCost)
{
    const QString item = QString::fromLatin1(kItem);
    openingStock(item, 300, 100);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(purchaseLine(kSupplier, 0, kItem, nullptr, "400", "101.11").isEmpty()) << told();
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(stockValue(item), 70444, 0.005);

    const QString shortage = countItem(QStringLiteral("WH01"), item, 700, 350);
    ASSERT_FALSE(shortage.isEmpty()) << told();
    ZQConsumeStockQueue(db());
    const double shortCost = number(QStringLiteral("SELECT SumOfCost FROM ZQStkAdjustSub WHERE DocNo = ?"), {shortage});
    EXPECT_NEAR(shortCost, 35222, 0.005) << "350 pieces at the average";
    expectSound("the first count");

    const QString surplus = countItem(QStringLiteral("WH01"), item, 350, 450);
    ASSERT_FALSE(surplus.isEmpty()) << told();
    // The surplus comes in at the cost its line shows, and its amount is two
    // hundred pieces at that cost (before, 100.63 shown beside 10,063.43, a
    // hundred at the unrounded average).
    EXPECT_EQ(storedLine(surplus), QStringLiteral("100.63 10063.00")) << told();
    EXPECT_EQ(shownLine(surplus), QStringLiteral("100.63 10063.00")) << told();
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(stockValue(item), 45285, 0.005);
    expectSound("the second count");

    // The two counts saved within the same ten seconds: one stamp. The
    // stock costed again from their day keeps each where it was saved: the
    // surplus after the shortage, which keeps its cost (before, the surplus
    // went first, as goods brought in, and the shortage cost 35,221.81).
    const QString stamp = scalar(QStringLiteral("SELECT MAX(BehindIndex) FROM ZQStkAdjustSub WHERE DocNo = ?"), {shortage});
    exec(QStringLiteral("UPDATE ZQStkAdjustSub SET BehindIndex = ? WHERE DocNo = ?"), {stamp.toLongLong(), surplus});
    recalculateStock();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQStkAdjustSub WHERE DocNo = ?"), {shortage}), shortCost, 0.005)
        << "the earlier shortage keeps its cost";
    EXPECT_NEAR(stockValue(item), 45285, 0.005);
    const double moved = number(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE AccountCode = '1150'"
                                               " AND DocNo IN (?, ?)"),
                                {shortage, surplus});
    EXPECT_NEAR(moved, 10063 - 35222, 0.005) << "the vouchers move the stock account as the counts moved the stock";
    expectSound("the counts costed again in one stamp");
}

ZQ_INSTANTIATE_DB_TEST(StockCountsOrderWindows);
