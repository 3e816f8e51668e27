// Counts through the main window, on both engines. A count's surplus line
// shows the cost it comes in at and an amount of its quantity at that cost,
// and keeps both, whatever decimals the company keeps its costs to. Two
// counts of one item made by two clerks within the same ten seconds (one
// ordering stamp), the first finding pieces short, the second pieces over:
// the later count costs the earlier shortage again by nothing.
//
// By hand:
//   opening stock 300 at 100.00, bought 400 at 101.11: 700 pieces 70,444.00 (100.634286 each)
//   costs to four decimals, a count finds 702: 2 over at 100.6343, 201.27
//   costs to the satang:
//   count 1: 350 found, 350 short at the average: 35,222.00; 350 pieces 35,222.00
//   count 2: 450 found, 100 over at the cost shown, 100.63: 10,063.00; 450 pieces 45,285.00

#include "CICFrmStockAdjust.h"
#include "CICFrmStockHandHeld.h"
#include "ZQDayWindowTest.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>

namespace {

const char kSupplier[] = "V0001";
const char kItem[] = "CNT-1";

// The sample company, its costs kept to four decimals.
class StockCountsWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareDayCompany(db, kItem, "แก้วน้ำ", "Glass", 150, 0); }
    // 300 glasses on hand at 100.00 and 400 bought at 101.11: 700 at 70,444.00.
    void stockUp()
    {
        openingStock(QString::fromLatin1(kItem), 300, 100);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(purchaseLine(kSupplier, 0, kItem, nullptr, "400", "101.11").isEmpty()) << told();
        ZQConsumeStockQueue(db());
        EXPECT_NEAR(stockValue(QString::fromLatin1(kItem)), 70444, 0.005);
    }

    // "cost amount" of the adjustment's first line, as stored.
    QString storedLine(const QString& no)
    {
        const auto column = [&](const char* c) {
            return QString::number(number(QStringLiteral("SELECT %1 FROM ZQStkAdjustSub WHERE DocNo = ? AND LineNumber = 0")
                                              .arg(QLatin1String(c)),
                                          {no}),
                                   'f', c == QLatin1String("AdjCost") ? ZQApp().CostPoint : 2);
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

// The same company keeping its costs to the satang.
class StockCountsOrderWindows : public StockCountsWindows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        StockCountsWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET CostPoint = 2"), {}, 1);
    }
};

// Glasses counted on 31 December, by barcode too: one item for a count of a
// year gone by, one for a year still ahead, whose sale of 2 January finds
// the months of the year after it open.
class StockCountDayWindows : public StockCountsWindows {
protected:
    static int countYearAhead() { return std::max(2026, QDate::currentDate().year()); }
    void PrepareCompany(CQDataSource& db) override
    {
        StockCountsWindows::PrepareCompany(db);
        for (const char* item : {"CNT-A", "CNT-B"}) {
            if (HasFatalFailure())
                return;
            AddDayItem(db, item, "แก้วน้ำ", "Glass", 150, 0);
            Run(db, QStringLiteral("INSERT INTO ZQBarCodeMaster (ItemCode, BarCode, UnitCode, ActiveStatus) VALUES (?, ?, 'PCS', 1)"),
                {QString::fromLatin1(item), QStringLiteral("B-") + QLatin1String(item)}, 1);
        }
        for (int m = 1; m <= 12; ++m) {
            const QDate first(countYearAhead() + 1, m, 1);
            const QString start = first.toString(QStringLiteral("yyyy/MM/dd"));
            Run(db, QStringLiteral("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) SELECT MAX(PeriodNo) + 1, ?, ?, 1"
                                   " FROM ZQPeriod WHERE NOT EXISTS (SELECT 1 FROM ZQPeriod WHERE StartDate = ?)"),
                {start, first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy/MM/dd")), start});
        }
    }
};

} // namespace

// Two glasses over at a count: the line shows the average to four
// decimals, 100.6343, and two at that cost, 201.27, and keeps both (before,
// it kept 100.63, the cost read back at the price decimals, beside 201.27).
TEST_P(StockCountsWindows, ACountsSurplusLineKeepsTheCostItShowsBesideItsAmount)
{
    stockUp();
    ASSERT_FALSE(HasFatalFailure());
    const QString surplus = countItem(QStringLiteral("WH01"), QString::fromLatin1(kItem), 700, 702);
    ASSERT_FALSE(surplus.isEmpty()) << told();
    EXPECT_EQ(storedLine(surplus), QStringLiteral("100.6343 201.27")) << told();
    EXPECT_EQ(shownLine(surplus), QStringLiteral("100.6343 201.27")) << told();
    EXPECT_NEAR(stockValue(QString::fromLatin1(kItem)), 70444 + 201.27, 0.005);
    expectSound("the count");
}

TEST_P(StockCountsOrderWindows, TwoCountsInOneStampKeepTheEarlierShortageAndTheSurplusAtItsShownCost)
{
    const QString item = QString::fromLatin1(kItem);
    stockUp();
    ASSERT_FALSE(HasFatalFailure());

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

// A count counts the stock at the end of its day, dated today or later as
// well as on a day gone by: documents dated after the count's day are not in
// what it finds. 700 glasses today, 50 bought in three days, 20 sold in six:
// a count of today or tomorrow finds 700 (not the 730 on hand once every
// document is in), one of the purchase's day 750, one after the sale 730.
TEST_P(StockCountsWindows, ACountOfTodayOrLaterCountsOnlyTheDocumentsUpToItsDay)
{
    using C = CICFrmStockInspect;
    stockUp();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(purchaseLine(kSupplier, 3, kItem, nullptr, "50", "101.11").isEmpty()) << told();
    ASSERT_FALSE(creditSale("C0001", 6, kItem, "20").isEmpty()) << told();
    ZQConsumeStockQueue(db());
    ASSERT_EQ(onHand(QString::fromLatin1(kItem)), 730);
    const struct {
        const char* what;
        int days;
        double found;
    } counts[] = {{"today", 0, 700}, {"tomorrow", 1, 700}, {"the purchase's day", 3, 750}, {"the day before the sale", 5, 750},
                  {"the sale's day", 6, 730}, {"after the sale", 9, 730}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.what);
        auto* f = open<C>(C::kCommand);
        ASSERT_NE(f, nullptr);
        drawNumber(f, C::IDC_DOCNO);
        typeDate(f, C::IDC_DOCDATE, QDate::currentDate().addDays(c.days));
        typeInto(f, C::IDC_FROM_ITEM, QString::fromLatin1(kItem));
        typeInto(f, C::IDC_TO_ITEM, QString::fromLatin1(kItem));
        ui().Clear();
        click(f, C::IDC_PROCESS);
        EXPECT_EQ(ui().Messages(), QStringList()) << "a count of today or later is no count of a day gone by";
        double found = 0;
        for (int r = 0; r < f->Grid()->GetRecordCount(); ++r)
            found += f->Grid()->GetData(C::ColQty, r).trimmed().remove(QLatin1Char(',')).toDouble();
        EXPECT_EQ(found, c.found) << told();
        ui().Clear();
        ui().Answer(IDNO); // the count not kept
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        ui().Clear();
    }
    expectSound("the counts");
}

// A count of 31 December compared with the stock of 31 December, whatever
// was typed after its lines were filled: a purchase back-dated to the 30th
// and a sale of 2 January. 100 glasses at the count's filling, 20 bought on
// the 30th, 30 sold on the 2nd: on hand now 90, at the count's day 120. The
// result's book quantities brought up to the count's day show 120 (before, a
// count dated after today kept the 100 it was filled with), the hand-held
// view with the count's day typed compares the same 118 counted with 120
// (before, with the 90 of now), and the adjustment takes the 2 short on the
// count's day: 88 on hand. Once in a year gone by, once in one still ahead.
TEST_P(StockCountDayWindows, ACountsResultAndTheHandHeldViewCompareWithTheStockOfTheCountsDay)
{
    using C = CICFrmStockInspect;
    using R = CICFrmStockInspectResult;
    using H = CICFrmStockHandHeld;
    const QDate today = QDate::currentDate();
    const int year = countYearAhead();
    const struct {
        const char* what;
        const char* item;
        QDate count;
    } cases[] = {{"a count of a year gone by", "CNT-A", QDate(2026, 12, 31)}, {"a count of a year ahead", "CNT-B", QDate(year, 12, 31)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString item = QString::fromLatin1(c.item);
        const QString wh = scalar(QStringLiteral("SELECT DefBuyWHCode FROM ZQItem WHERE Code = ?"), {item}).trimmed();
        openingStock(item, 100, 100, QDate(2026, 11, 30));
        ASSERT_FALSE(HasFatalFailure());

        // The count of the 31st, filled with the 100 then on hand.
        auto* f = open<C>(C::kCommand);
        ASSERT_NE(f, nullptr);
        const QString count = drawNumber(f, C::IDC_DOCNO);
        typeDate(f, C::IDC_DOCDATE, c.count);
        typeInto(f, C::IDC_FROM_ITEM, item);
        typeInto(f, C::IDC_TO_ITEM, item);
        click(f, C::IDC_PROCESS);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        EXPECT_EQ(f->Grid()->GetData(C::ColQty, 0).trimmed().remove(QLatin1Char(',')).toDouble(), 100);
        save("ZQStkInspect", count);
        close();
        ui().Clear();

        // Typed after: 20 bought on the 30th, 30 sold on the 2nd.
        ASSERT_FALSE(purchaseLine(kSupplier, int(today.daysTo(c.count.addDays(-1))), c.item, nullptr, "20", "100").isEmpty()) << told();
        ASSERT_FALSE(creditSale("C0001", int(today.daysTo(c.count.addDays(2))), c.item, "30").isEmpty()) << told();
        ZQConsumeStockQueue(db());
        ASSERT_EQ(onHand(item), 90);

        // The hand-held count of the 31st: 118 counted against the 120 of that day.
        const QString path = QDir(tempDir()).filePath(item + QStringLiteral(".txt"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("Code\tQty\tWarehouse\nB-%1\t118\t%2\n").arg(item, wh).toLatin1());
        }
        auto* h = open<H>(33126);
        ASSERT_NE(h, nullptr);
        typeInto(h, H::IDC_FILE, path);
        typeDate(h, H::IDC_DATE, c.count);
        click(h, H::IDC_SHOW);
        ASSERT_EQ(h->List()->topLevelItemCount(), 1) << told();
        EXPECT_EQ(h->List()->topLevelItem(0)->text(H::ColBook).remove(QLatin1Char(',')).toDouble(), 120) << "the stock of the count's day";
        EXPECT_EQ(h->List()->topLevelItem(0)->text(H::ColDiff).remove(QLatin1Char(',')).toDouble(), -2);
        close();
        ui().Clear();

        // The result: 118 counted, the book brought up to the count's day.
        auto* r = open<R>(33535);
        ASSERT_NE(r, nullptr);
        callUpCount(r, count);
        ASSERT_EQ(r->Grid()->GetRecordCount(), 1) << told();
        typeCell(r->Grid(), R::ColCounted, 0, QStringLiteral("118"));
        ui().Answer(IDOK);  // the stock is read back at the count's day
        ui().Answer(IDYES); // and the book quantities changed to it
        click(r, R::IDC_RELOAD);
        EXPECT_EQ(r->Grid()->GetData(R::ColBook, 0).trimmed().remove(QLatin1Char(',')).toDouble(), 120) << told();
        EXPECT_EQ(r->Grid()->GetData(R::ColDiff, 0).trimmed().remove(QLatin1Char(',')).toDouble(), -2);
        bar(ZQRecCmd::Save);
        EXPECT_EQ(number(QStringLiteral("SELECT StkQty FROM ZQStkInspectSub WHERE DocNo = ?"), {count}), 120);
        callUpCount(r, count);
        ui().Clear();
        ui().Answer(IDOK);
        click(r, R::IDC_APPLY);
        close();
        ZQConsumeStockQueue(db());
        const QString adjustment = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQStkAdjust WHERE InspectNo = ?"), {count});
        ASSERT_FALSE(adjustment.isEmpty()) << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQStkAdjust WHERE DocNo = ?"), {adjustment}).trimmed(),
                  c.count.toString(QStringLiteral("yyyy/MM/dd")));
        EXPECT_EQ(onHand(item), 88) << "2 short of the 120 of the count's day";
        ui().Clear();
    }
    expectSound("the counts of the 31st");
}

ZQ_INSTANTIATE_DB_TEST(StockCountsWindows);
ZQ_INSTANTIATE_DB_TEST(StockCountsOrderWindows);
ZQ_INSTANTIATE_DB_TEST(StockCountDayWindows);
