// The stock of a past day through the main window, on both engines, as a
// count of that day reads it for its book quantity. The engine keeps an
// averaged item's stock at the start of a day every few dozen movements and
// answers a day's stock from the latest such state and the lines after it;
// a document saved before that state and not yet costed (the processing
// service holds the company) is counted all the same, and so it is once the
// service has costed it.
//
// By hand: 33 bottles bought 40 days ago, one a line; 5 sold 30 days ago
// (the state kept at that day's start: 33), 4 sold 20 days ago. A count of 10
// days ago finds 24 on the books. A purchase of 7 dated 35 days ago, saved
// while the service holds the company: 31; the service's pass: 31, and 35
// twenty-five days ago.

#include "CICFrmStockCount.h"
#include "ZQDayWindowTest.h"
#include "ZQPostQueue.h"
#include "ZQStockService.h"
#include "ZQStockEngine.h"

namespace {

const char kSupplier[] = "V0001";
const char kCustomer[] = "C0001";
const char kItem[] = "SAD-1";

class StockAtDateWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareDayCompany(db, kItem, "น้ำปลา", "Fish sauce", 30, 0); }

    // The book quantity a count of the day shows for the item, the count then dropped.
    double bookOnCount(const QDate& day)
    {
        using C = CICFrmStockInspect;
        auto* f = open<C>(C::kCommand);
        if (!f)
            return -1;
        typeDate(f, C::IDC_DOCDATE, day);
        typeInto(f, C::IDC_FROM_WH, QStringLiteral("WH01"));
        typeInto(f, C::IDC_TO_WH, QStringLiteral("WH01"));
        typeInto(f, C::IDC_FROM_ITEM, QString::fromLatin1(kItem));
        typeInto(f, C::IDC_TO_ITEM, QString::fromLatin1(kItem));
        click(f, C::IDC_PROCESS);
        EXPECT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        const double book = f->Grid()->GetData(C::ColQty, 0).trimmed().remove(QLatin1Char(',')).toDouble();
        ui().Answer(IDNO); // its changes dropped as it closes
        closeWindows();
        ui().Clear();
        return book;
    }
};

} // namespace

TEST_P(StockAtDateWindows, ACountOfAPastDayCountsADocumentSavedBeforeTheKeptStockAndNotYetCosted)
{
    const QDate today = QDate::currentDate();
    const QString bought = purchaseLine(kSupplier, -40, kItem, nullptr, "1", "20", 1, nullptr, [&](ZQBuyingFormView* f) {
        for (int row = 1; row < 33; ++row) {
            typeCell(f->Grid(), ZQBuyingFormView::ColItem, row, QString::fromLatin1(kItem));
            typeCell(f->Grid(), ZQBuyingFormView::ColQty, row, QStringLiteral("1"));
        }
    });
    ASSERT_FALSE(bought.isEmpty()) << told();
    ASSERT_EQ(count(QStringLiteral("ZQAPInvoiceSub"), QStringLiteral("DocNo = ?"), {bought}), 33) << told();
    ASSERT_FALSE(creditSale(kCustomer, -30, kItem, "5").isEmpty()) << told();
    ASSERT_FALSE(creditSale(kCustomer, -20, kItem, "4").isEmpty()) << told();
    ASSERT_EQ(count(QStringLiteral("ZQStkCheckpoint"), QStringLiteral("ItemCode = ? AND CheckDate = ?"),
                    {QString::fromLatin1(kItem), day(-30)}),
              2)
        << "the stock kept at the start of the first sale's day, the item's and its place's";
    EXPECT_EQ(bookOnCount(today.addDays(-10)), 24);

    // The service holds the company: the back-dated purchase waits in the queue.
    {
        CQDataSource service;
        ASSERT_TRUE(service.Connect(db().Params())) << service.GetLastError().toStdString();
        ZQProcessLock lock;
        ASSERT_TRUE(lock.Acquire(service));
        ASSERT_FALSE(purchaseLine(kSupplier, -35, kItem, nullptr, "7", "22").isEmpty()) << told();
        ASSERT_GE(count(QStringLiteral("ProcessStock"), QStringLiteral("ItemCode = ?"), {QString::fromLatin1(kItem)}), 1)
            << "left for the service";
        EXPECT_EQ(bookOnCount(today.addDays(-10)), 31) << "the purchase before the kept stock counts";
        EXPECT_EQ(bookOnCount(today.addDays(-36)), 33);
        // The service's pass: the goods costed (the states kept again), then the queue posted.
        EXPECT_GT(ZQConsumeStockQueue(service), 0);
        EXPECT_GE(ZQProcessWaitingQueue(service).posted, 1);
        lock.Release();
    }
    EXPECT_EQ(count(QStringLiteral("ProcessStock")), 0);
    EXPECT_EQ(bookOnCount(today.addDays(-10)), 31);
    EXPECT_EQ(bookOnCount(today.addDays(-25)), 35);
    EXPECT_EQ(onHand(QString::fromLatin1(kItem)), 31);
}

ZQ_INSTANTIATE_DB_TEST(StockAtDateWindows);
