// The work queues never lose a row that a save put in. A company that posts
// its vouchers from the queue sells 10 pens at 180.00 on credit; the
// processing service, on a connection of its own, posts the queue, and
// between writing the sale's voucher and taking the sale's row out of the
// queue the clerk raises the sale to 12 pens and saves it: that save's row
// stays queued, and the queue worked from the main window gives the sale
// the voucher of what it now holds.
//
// By hand: 12 pens at 180.00 = 2,160.00 + VAT 151.20 = 2,311.20 owed, their
// cost 12 x 100.00 = 1,200.00.
//
// The same for the service's other queues: the goods a save queued to be
// costed and the documents it logged are taken only by the pass that did
// their work, so a save between the pass's units waits for the next one.
//
// The same for the re-posting tool run at another workstation: a clerk's
// save of the sale that commits while the tool posts it keeps the row it
// queued, and the queue then posts the sale as it now stands.
//
// A clerk refused for taking more than an order has left is told the order's
// line as its grid numbers it (the first line is line 1).

#include "CBILLFrmBilling.h"
#include "CBILLFrmSaleOrder.h"
#include "ZQDayWindowTest.h"
#include "ZQPostQueue.h"
#include "ZQProcessDaemon.h"
#include "ZQRepost.h"
#include "ZQStockService.h"
#include "ZQTexts.h"

#include <QScopeGuard>

namespace {

const char kPen[] = "PEN";
const char kInk[] = "INK";
const char kCustomer[] = "C0001";

class QueuesKeepEveryRowWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kPen, "ปากกา", "Pen", 180, 100);
        if (HasFatalFailure())
            return;
        AddDayItem(db, kInk, "หมึก", "Ink", 50, 20);
        if (HasFatalFailure())
            return;
        // The saves queue their vouchers; the queue posts them.
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET IsCreateGLTrans = 0, AutoPostGL = 0"), {}, 1);
    }
    void SetUp() override
    {
        ZQDayWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        openingStock(QString::fromLatin1(kPen), 100, 100);
        openingStock(QString::fromLatin1(kInk), 100, 20);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(m_service.Connect(db().Params())) << m_service.GetLastError().toStdString();
    }
    void TearDown() override
    {
        ZQOnQueueRunPosted({});
        ZQOnRepostUnitBegun({});
        ZQDayWindowTest::TearDown();
    }

    // The stored sale found on its window, its first line's quantity typed
    // over, saved and closed.
    void requantify(const QString& no, const QString& qty)
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(no);
        ASSERT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), no) << told();
        ui().Clear();
        typeCell(grid(f), B::ColQty, 0, qty);
        save("ZQArInvoice", no);
        close();
    }
    long queued(const QString& no) { return count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {no}); }

    CQDataSource m_service; // the processing service's own connection
};

// The service's pass posts the sale as it was read (10 pens); the clerk's
// save of 12 pens meanwhile keeps its own queue row, and the voucher built
// from it holds the 12 pens: the ledger's receivable, the sale's debt and
// the customer's balance agree.
TEST_P(QueuesKeepEveryRowWindows, ASaleSavedAgainWhileTheServicePostsItWaitsForTheVoucherOfItsNewFigures)
{
    const QString sale = creditSale(kCustomer, 0, kPen, "10");
    ASSERT_FALSE(sale.isEmpty()) << told();
    ASSERT_EQ(queued(sale), 1);

    int saves = 0;
    ZQOnQueueRunPosted([&] {
        if (saves++ == 0)
            requantify(sale, QStringLiteral("12"));
    });
    RunProcessCycle(m_service);
    ZQOnQueueRunPosted({});
    ASSERT_EQ(saves, 1) << "the clerk saved between the pass's posting and its delete";
    EXPECT_NEAR(amount("ZQArInvoice", "NetDebtAmount", sale), 2311.20, 0.005) << told();
    EXPECT_EQ(queued(sale), 1) << "the clerk's save waits for its voucher";

    EXPECT_EQ(workTheQueue(), QStringList()) << told();
    EXPECT_EQ(queued(sale), 0);
    EXPECT_EQ(voucherLines(sale, CBILLFrmBilling::kSource),
              (QStringList{"1130 2311.20 0.00", "5100 1200.00 0.00", "2160 0.00 151.20", "1150 0.00 1200.00",
                           "4100 0.00 2160.00"}))
        << "the voucher of the sale as stored";
    EXPECT_NEAR(ledger("1130"), amount("ZQArInvoice", "NetDebtAmount", sale), 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)}), 2311.20, 0.005);
    expectSound("the queue worked after the sale was saved again");
}

// The sale of 10 pens is re-posted from another workstation (its own
// connection). On the server the clerk raises it to 12 pens and saves while
// the tool is posting it (the save commits while the tool would wait for
// the sale); on the file database a save waits for the tool's unit (the
// file's write lock), so there it is saved once the tool is done. Either way
// the clerk's queue row stays, and the queue gives the sale the voucher of
// its 12 pens: the ledger's receivable, the sale's debt and the customer's
// balance agree.
TEST_P(QueuesKeepEveryRowWindows, ASaleSavedAgainWhileTheRepostingToolPostsItWaitsForTheVoucherOfItsNewFigures)
{
    const QString sale = creditSale(kCustomer, 0, kPen, "10");
    ASSERT_FALSE(sale.isEmpty()) << told();
    ASSERT_EQ(queued(sale), 1);

    int saves = 0;
    if (isPg())
        ZQOnRepostUnitBegun([&] {
            if (saves++ == 0)
                requantify(sale, QStringLiteral("12"));
        });
    constexpr int kSalesGroup = 6; // goods and services sales
    ZQRepostRange range;
    range.fromDocNo = range.toDocNo = sale;
    const std::vector<ZQRepostResult> results = ZQRepostDocuments(m_service, {kSalesGroup}, range);
    ZQOnRepostUnitBegun({});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results.front().posted) << results.front().detail.toStdString();
    if (isPg()) {
        ASSERT_EQ(saves, 1) << "the clerk saved while the tool posted the sale";
    } else {
        EXPECT_EQ(queued(sale), 0) << "the tool's posting is done with the row it found";
        requantify(sale, QStringLiteral("12"));
    }
    EXPECT_NEAR(amount("ZQArInvoice", "NetDebtAmount", sale), 2311.20, 0.005) << told();
    ASSERT_EQ(queued(sale), 1) << "the clerk's save waits for its voucher";

    // The customer's balance against the sale is in the books check.
    postQueue();
    EXPECT_EQ(voucherLines(sale, CBILLFrmBilling::kSource),
              (QStringList{"1130 2311.20 0.00", "5100 1200.00 0.00", "2160 0.00 151.20", "1150 0.00 1200.00",
                           "4100 0.00 2160.00"}))
        << "the voucher of the 12 pens";
    expectSound("the queue posted the re-posted sale saved again");
}

// The service holds the company, so the clerk's saves leave their goods to
// it. Between the units of the service's pass over its document queues the
// clerk saves the sale again (11 pens): the row and the log of that save
// stay queued while the pass does the rows it read. On the server the clerk
// saves it once more (12 pens) while the pass over the goods is in its unit
// of work; on the file database a save waits for that unit (the file's
// write lock), so there it is saved between the passes. Once the service
// has drained its queues the sale is costed at its 12 pens (1,200.00) and
// posted with them.
TEST_P(QueuesKeepEveryRowWindows, ASaleSavedAgainWhileTheServiceWorksLeavesItsGoodsAndItsLogQueuedForTheNextPass)
{
    ZQProcessLock lock;
    ASSERT_TRUE(lock.Acquire(m_service)) << "the service holds the company";
    const auto release = qScopeGuard([&] { lock.Release(); });
    const QString sale = creditSale(kCustomer, 0, kPen, "10");
    ASSERT_FALSE(sale.isEmpty()) << told();
    const auto waiting = [&](const char* table, const char* where) {
        return count(QString::fromLatin1(table), QLatin1String(where), {sale});
    };
    const char* unlogged = "docno = ? AND COALESCE(isprocess, 0) = 0";
    ASSERT_EQ(waiting("processdoc", "DocNo = ?"), 1);
    ASSERT_GE(waiting("doctrans", unlogged), 1);
    ASSERT_GE(count(QStringLiteral("ProcessStock"), QStringLiteral("ItemCode = 'PEN'")), 1) << "left to the service";

    // The pass asks between its units whether to stop: first for each log
    // row it read, then for each processdoc row.
    const long seamAt = count(QStringLiteral("doctrans"), QStringLiteral("COALESCE(isprocess, 0) = 0")) + 1;
    long asked = 0;
    QString again = QStringLiteral("11");
    ZQProcessOptions between;
    between.stopRequested = [&] {
        if (++asked == seamAt)
            requantify(sale, std::exchange(again, QString()));
        return false;
    };
    ConsumeDocQueues(m_service, between);
    EXPECT_TRUE(again.isEmpty()) << "the clerk saved between the service's units";
    EXPECT_EQ(waiting("processdoc", "DocNo = ?"), 1) << "the second save's row waits";
    EXPECT_EQ(waiting("doctrans", unlogged), 1) << "the second save's log waits";

    if (isPg()) {
        again = QStringLiteral("12");
        ZQProcessOptions inside;
        inside.stopRequested = [&] {
            if (!again.isEmpty())
                requantify(sale, std::exchange(again, QString()));
            return false;
        };
        ConsumeStockQueue(m_service, inside);
        EXPECT_TRUE(again.isEmpty()) << "the clerk saved while the service costed";
        EXPECT_GE(count(QStringLiteral("ProcessStock"), QStringLiteral("ItemCode = 'PEN'")), 1) << "the third save's goods wait";
    } else {
        ConsumeStockQueue(m_service);
        requantify(sale, QStringLiteral("12"));
    }
    for (int pass = 0; pass < 3; ++pass)
        RunProcessCycle(m_service);
    EXPECT_EQ(count(QStringLiteral("ProcessStock")), 0);
    EXPECT_EQ(waiting("processdoc", "DocNo = ?"), 0);
    EXPECT_EQ(waiting("doctrans", "docno = ? AND COALESCE(isprocess, 0) = 0"), 0);
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 0);
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQArInvoiceSub WHERE DocNo = ?"), {sale}), 1200.00, 0.005);
    EXPECT_NEAR(onHand(QString::fromLatin1(kPen)), 88, 0.0001);
    EXPECT_EQ(voucherLines(sale, CBILLFrmBilling::kSource),
              (QStringList{"1130 2311.20 0.00", "5100 1200.00 0.00", "2160 0.00 151.20", "1150 0.00 1200.00",
                           "4100 0.00 2160.00"}));
    expectSound("the service's queues drained");
}

// An order of 10 pens and 5 ink is taken whole into an invoice; before the
// invoice is saved the order's ink is cut to 2 on the order's own window.
// The invoice's save is refused naming the order's second line, the ink,
// as the order's grid numbers it, with nothing of the invoice kept.
TEST_P(QueuesKeepEveryRowWindows, ARefusalForAnOrderLineCutMeanwhileNamesTheLineAsTheGridNumbersIt)
{
    using O = CBILLFrmSaleOrder;
    auto* o = open<O>(O::kCommand);
    ASSERT_NE(o, nullptr);
    const QString order = drawNumber(o, O::IDC_DOCNO, QStringLiteral("SO"));
    typeInto(o, O::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(grid(o), O::ColItem, 0, QString::fromLatin1(kPen));
    typeCell(grid(o), O::ColQty, 0, QStringLiteral("10"));
    typeCell(grid(o), O::ColItem, 1, QString::fromLatin1(kInk));
    typeCell(grid(o), O::ColQty, 1, QStringLiteral("5"));
    save("ZQSaleOrder", order);
    close();

    using B = CBILLFrmBilling;
    auto* invoice = open<B>(B::kCommand);
    ASSERT_NE(invoice, nullptr);
    const QString no = drawNumber(invoice, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(invoice, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
    takeWithKey({order}, Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(grid(invoice)->GetRecordCount(), 2) << told();
    ui().Clear();

    o = open<O>(O::kCommand);
    ASSERT_NE(o, nullptr);
    find(order);
    ASSERT_EQ(o->GetDlgItemText(O::IDC_DOCNO).trimmed(), order) << told();
    ui().Clear();
    typeCell(grid(o), O::ColQty, 1, QStringLiteral("2"));
    bar(ZQRecCmd::Save);
    ASSERT_NEAR(number(QStringLiteral("SELECT SUM(Qty) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}), 12, 0.0001) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    ui().Clear();

    ASSERT_EQ(activeView(), invoice) << "back on the invoice";
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(
        ZQRes(QStringLiteral("SOURCE_REMAIN_SHORT")).arg(order, QStringLiteral("2"), QStringLiteral("2.00"), QStringLiteral("5.00"))))
        << told();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 0) << "nothing of it kept";
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}), 12, 0.0001);
    expectSound("the invoice refused");
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(QueuesKeepEveryRowWindows);
