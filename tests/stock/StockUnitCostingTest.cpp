// A save's unit of work and the costing of its items: what a unit queues is
// costed after its commit or inside it, from what the items hold when the
// costing begins or from the state the connection's last costing kept, with
// the open orders and units read where they may stand open.

#include "StockFixture.h"

#include "ZQDocQueues.h"
#include "ZQHeldRows.h"
#include "ZQProcessDaemon.h"
#include "ZQStockService.h"

#include <functional>
#include <optional>

namespace {
using Op = StockStep::Op;
using StockSteps::line;
} // namespace

class StockUnitCostingTest : public StockTest {};

// The items a unit queued are costed together after its commit, by one action
// however many lines queued them: each item once, those queued after the
// first as well; a unit that rolled back leaves its registration behind it,
// and the next unit's items are costed after that unit's own commit.
TEST_P(StockUnitCostingTest, TheItemsOfAUnitAreCostedAfterItsCommitWhateverUnitRolledBackBefore)
{
    ZQSetStockInProcess(true);
    struct Reset { ~Reset() { ZQSetStockInProcess(false); } } reset;
    const QString a = newItem(0), b = newItem(0);
    {
        CQUnitOfWork unit(db());
        apply(a, line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000));
        apply(b, line(kStkBuy, "B1", "2026/12/01", "W1", 3, 60));
        // A line of each, and a second line of a.
        for (const QString& item : {a, b, a})
            EXPECT_TRUE(QueueStockProcess(db(), item, "2026/12/01", kQueuePurchaseInvoice, kQueueNew));
        EXPECT_NEAR(number("SELECT COALESCE(StockQty, 0) FROM ZQItem WHERE Code = ?", {b}), 0, 1e-9) << "costed before the commit";
        EXPECT_TRUE(unit.Commit());
    }
    EXPECT_EQ(count("ProcessStock"), 0);
    EXPECT_NEAR(number("SELECT StockQty FROM ZQItem WHERE Code = ?", {a}), 10, 1e-9);
    EXPECT_NEAR(number("SELECT StockQty FROM ZQItem WHERE Code = ?", {b}), 3, 1e-9);
    {
        CQUnitOfWork unit(db());
        EXPECT_TRUE(QueueStockProcess(db(), a, "2026/12/02", kQueuePurchaseInvoice, kQueueNew));
        unit.Rollback();
    }
    {
        CQUnitOfWork unit(db());
        apply(b, line(kStkSale, "S1", "2026/12/03", "W1", 2));
        EXPECT_TRUE(QueueStockProcess(db(), b, "2026/12/03", kQueuePurchaseInvoice, kQueueNew));
        EXPECT_TRUE(unit.Commit());
    }
    EXPECT_EQ(count("ProcessStock"), 0) << "the unit after a rolled-back one was not costed";
    EXPECT_NEAR(number("SELECT StockQty FROM ZQItem WHERE Code = ?", {b}), 1, 1e-9);
    EXPECT_NEAR(lineCost(b, "S1"), 40, 1e-9);
    ZQSetStockInProcess(false);
    for (const QString& item : {a, b}) {
        const QString costed = snapshot(item);
        recalc(item);
        EXPECT_EQ(snapshot(item), costed) << qPrintable(item);
    }
}

// A save that costs its own items inside its unit of work takes the queue
// rows it made there together with those stored: what it costs leaves no row
// behind, what it does not cost (an item left to a service that started
// meanwhile) is written by its commit with the values it was queued with, and
// rows of a unit that rolled back are never taken for a later unit's.
TEST_P(StockUnitCostingTest, RowsASaveQueuesAreCostedInItsUnitOrWrittenByItsCommit)
{
    ZQSetStockInProcess(true);
    struct Reset { ~Reset() { ZQSetStockInProcess(false); } } reset;
    const QString a = newItem(0), b = newItem(0), c = newItem(0);
    apply(a, line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000));
    apply(b, line(kStkBuy, "B1", "2026/12/01", "W1", 5, 100));
    apply(c, line(kStkBuy, "B1", "2026/12/01", "W1", 2, 30));
    for (const QString& item : {a, b, c})
        ASSERT_TRUE(ZQRecalcStockItem(db(), item));
    // A service holds the company: nothing is costed after the commits.
    auto service = openSecond();
    ZQProcessLock lock;
    ASSERT_TRUE(lock.Acquire(*service));
    // Another clerk's row for a, stored before the save.
    ASSERT_TRUE(QueueStockProcess(*service, a, "2026/11/30", kQueueSalesInvoice, kQueueChanged));
    // A unit that queued c and rolled back.
    {
        CQUnitOfWork unit(db());
        ASSERT_TRUE(QueueStockProcess(db(), c, "2026/12/04", kQueueSalesInvoice, kQueueNew));
        unit.Rollback();
    }
    {
        CQUnitOfWork unit(db());
        apply(a, line(kStkSale, "S1", "2026/12/05", "W1", 4));
        apply(b, line(kStkSale, "S1", "2026/12/05", "W1", 1));
        for (const QString& item : {a, b, a})
            ASSERT_TRUE(QueueStockProcess(db(), item, "2026/12/05", kQueueSalesInvoice, kQueueNew));
        // c is named too: the rolled-back unit's row is not this unit's.
        EXPECT_EQ(ZQConsumeStockQueue(db(), {a, c}), 1);
        EXPECT_NEAR(lineCost(a, "S1"), 400, 1e-9) << "costed inside the unit";
        EXPECT_TRUE(unit.Commit());
    }
    EXPECT_EQ(rows("SELECT ItemCode || '|' || DocDate || '|' || ProcessFlag || '|' || FlowStatus || '|' || ProcessType || '|' || ProcessCase"
                   " FROM ProcessStock ORDER BY RowOrder"),
              QStringList{b + QStringLiteral("|2026/12/05|0|1|11|1")})
        << "only what the unit did not cost is left queued, as it was queued";
    EXPECT_EQ(RunProcessCycle(*service).items, 1);
    EXPECT_EQ(count("ProcessStock"), 0);
    lock.Release();
    EXPECT_NEAR(lineCost(b, "S1"), 20, 1e-9);
    for (const QString& item : {a, b, c})
        EXPECT_EQ(ZQStockDifferencesFromReplay(db(), item), QStringList()) << qPrintable(item);
}

// A sale's unit of work reads its items' rows and states for the costs of
// its lines, and its costing takes them rather than reading them again,
// only while nothing wrote them since: after the states are forgotten, or
// the item costed again, in the same unit, the costing reads them afresh.
TEST_P(StockUnitCostingTest, ASaleUnitCostsItsItemsFromWhatTheyHoldWhenItsCostingBegins)
{
    const struct {
        const char* name;
        std::function<bool(const QString&)> between;
    } cases[] = {
        {"nothing between", [](const QString&) { return true; }},
        {"the states after the last movement forgotten", [this](const QString&) { return ZQForgetStockRunningStates(db()); }},
        {"the item costed again from its first movement", [this](const QString& item) { return ZQRecalcStockItem(db(), item); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = newItem(0);
        apply(item, line(kStkBuy, "B1", "2026/12/01", "W1", 10, 600));
        ASSERT_TRUE(ZQRecalcStockItem(db(), item));
        CQUnitOfWork unit(db());
        std::vector<std::optional<double>> costs;
        ASSERT_TRUE(ZQStockCostsAtAverage(db(), {{item, 4}}, costs));
        ASSERT_EQ(costs.size(), 1u);
        EXPECT_EQ(costs[0].value_or(-1), 240);
        ASSERT_TRUE(c.between(item));
        apply(item, line(kStkSale, "S1", "2026/12/05", "W1", 4));
        ASSERT_TRUE(QueueStockProcess(db(), item, "2026/12/05", kQueueSalesInvoice, kQueueNew));
        EXPECT_EQ(ZQConsumeStockQueue(db(), {item}), 1);
        EXPECT_TRUE(unit.Commit());
        EXPECT_NEAR(lineCost(item, "S1"), 240, 1e-9);
        EXPECT_EQ(count("ZQStkRunState", QStringLiteral("ItemCode = '%1'").arg(item)), 1) << "its state after the sale kept";
        EXPECT_EQ(ZQStockDifferencesFromReplay(db(), item), QStringList());
    }
}

// Sales costed in their units one after another on one connection: each
// costs its item from the state the item stands in when it begins, whatever
// happened between them: nothing, the state changed by another connection
// or by this one outside a costing, or a unit that costed a sale of the item
// and rolled back.
TEST_P(StockUnitCostingTest, ASaleUnitCostsFromTheItemsStateAsStoredAfterTheUnitBeforeIt)
{
    const struct {
        const char* name;
        std::function<void(const QString&)> between;
        double cost;  // of the second sale's 4 pieces
        bool replay;  // the item stays its replay (its state not set by hand)
    } cases[] = {
        {"nothing between", [](const QString&) {}, 240, true},
        {"its state valued at 100 a piece by another connection",
         [this](const QString& item) {
             auto other = openSecond();
             ASSERT_EQ(other->Execute("UPDATE ZQStkRunState SET Amount = 600, AverageCost = 100 WHERE ItemCode = ?", {item}), 1);
         },
         400, false},
        {"its state valued at 100 a piece by this connection",
         [this](const QString& item) {
             ASSERT_EQ(db().Execute("UPDATE ZQStkRunState SET Amount = 600, AverageCost = 100 WHERE ItemCode = ?", {item}), 1);
         },
         400, false},
        {"a unit that costed a sale of 5 rolled back",
         [this](const QString& item) {
             CQUnitOfWork unit(db());
             std::vector<std::optional<double>> costs;
             ASSERT_TRUE(ZQStockCostsAtAverage(db(), {{item, 5}}, costs));
             apply(item, line(kStkSale, "S9", "2026/12/06", "W1", 5));
             ASSERT_TRUE(QueueStockProcess(db(), item, "2026/12/06", kQueueSalesInvoice, kQueueNew));
             ASSERT_EQ(ZQConsumeStockQueue(db(), {item}), 1);
             unit.Rollback();
         },
         240, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = newItem(0);
        apply(item, line(kStkBuy, "B1", "2026/12/01", "W1", 10, 600));
        ASSERT_TRUE(ZQRecalcStockItem(db(), item));
        // A sale of 4 in its unit, its line's cost as the form writes it.
        auto sell = [&](const char* doc, const char* day) {
            CQUnitOfWork unit(db());
            std::vector<std::optional<double>> costs;
            EXPECT_TRUE(ZQStockCostsAtAverage(db(), {{item, 4}}, costs));
            apply(item, line(kStkSale, doc, day, "W1", 4));
            EXPECT_TRUE(QueueStockProcess(db(), item, QString::fromLatin1(day), kQueueSalesInvoice, kQueueNew));
            EXPECT_EQ(ZQConsumeStockQueue(db(), {item}), 1);
            EXPECT_TRUE(unit.Commit());
            return costs.empty() ? std::optional<double>() : costs[0];
        };
        EXPECT_EQ(sell("S1", "2026/12/05").value_or(-1), 240);
        c.between(item);
        EXPECT_EQ(sell("S2", "2026/12/07").value_or(-1), c.cost);
        EXPECT_NEAR(lineCost(item, "S2"), c.cost, 1e-9);
        EXPECT_NEAR(number("SELECT Amount FROM ZQStkRunState WHERE ItemCode = ?", {item}), c.replay ? 120 : 200, 1e-9);
        if (c.replay)
            EXPECT_EQ(ZQStockDifferencesFromReplay(db(), item), QStringList());
    }
}

// A sale costed from the state after the item's last line reads the open
// order lines only where one may stand open: none at the item's last costing
// and none queued since, it reads no order table; an order saved since, one
// open at the last costing, or a place still holding an order's quantity
// (its item's totals lost by hand) are read, and every figure stays the
// replay's.
TEST_P(StockUnitCostingTest, ASaleCostedFromTheLastStateReadsTheOpenOrdersWhereAnyMayStandOpen)
{
    const QString item = newItem(0);
    const QString order = docNo(item, "SO1");
    auto sell = [&](const char* doc, const char* day) {
        apply(item, line(kStkSale, doc, day, "W1", 1));
        ASSERT_TRUE(QueueStockProcess(db(), item, QString::fromLatin1(day), kQueueSalesInvoice, kQueueNew));
    };
    apply(item, line(kStkBuy, "B1", "2026/12/01", "W1", 20, 2000));
    ASSERT_TRUE(QueueStockProcess(db(), item, "2026/12/01", kQueuePurchaseInvoice, kQueueNew));
    sell("S0", "2026/12/01");
    ASSERT_EQ(ZQConsumeStockQueue(db(), {item}), 1);
    struct Case {
        const char* name;
        std::function<void()> before; // what happens before the sale
        double toGoOut;                // RemainOutQty of the item and of its place afterwards
        bool ordersRead;               // an order table's lines were read
    } cases[] = {
        {"no order open", [] {}, 0, false},
        {"a sales order saved since",
         [&] {
             put("ZQSaleOrder", {{"DocNo", order}, {"DocDate", "2026/12/03"}, {"IsCompleteSave", 1}, {"IsCancel", 0}});
             put("ZQSaleOrderSub", {{"DocNo", order}, {"DocDate", "2026/12/03"}, {"ItemCode", item}, {"WHCode", "W1"}, {"ShelfCode", "S"},
                                    {"UnitCode", "PC"}, {"Qty", 5}, {"RemainQty", 5}, {"PackingRate1", 1}, {"PackingRate2", 1},
                                    {"TransState", 0}, {"IsCancel", 0}, {"SOStatus", 0}, {"IsProcess", 1}});
             ASSERT_TRUE(QueueStockProcess(db(), item, "2026/12/03", kQueueSaleOrder, kQueueNew));
         },
         5, true},
        {"an order open at the last costing", [] {}, 5, true},
        {"the item's totals of orders lost while its place keeps them",
         [&] { ASSERT_EQ(db().Execute("UPDATE ZQItem SET RemainOutQty = 0 WHERE Code = ?", {item}), 1); }, 5, true},
        {"the order taken whole",
         [&] { ASSERT_EQ(db().Execute("UPDATE ZQSaleOrderSub SET RemainQty = 0 WHERE DocNo = ?", {order}), 1); }, 0, true},
        {"no order open again", [] {}, 0, false},
    };
    int day = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        const QByteArray doc = "S" + QByteArray::number(day), date = "2026/12/" + QByteArray::number(day).rightJustified(2, '0');
        sell(doc.constData(), date.constData());
        ++day;
        ZQLogStatements(db(), true);
        ASSERT_EQ(ZQConsumeStockQueue(db(), {item}), 1);
        const QList<ZQLoggedStatement> sent = ZQLoggedStatements(db());
        ZQLogStatements(db(), false);
        const bool read = std::any_of(sent.cbegin(), sent.cend(), [](const ZQLoggedStatement& s) {
            return s.sql.contains(QLatin1String("FROM ZQSaleOrderSub l ")) || s.sql.contains(QLatin1String("FROM ZQPurchaseOrderSub l "));
        });
        EXPECT_EQ(read, c.ordersRead);
        EXPECT_NEAR(number("SELECT RemainOutQty FROM ZQItem WHERE Code = ?", {item}), c.toGoOut, 1e-9);
        EXPECT_NEAR(number("SELECT SUM(RemainOutQty) FROM ZQStkWarehouse WHERE ItemCode = ?", {item}), c.toGoOut, 1e-9);
        EXPECT_EQ(ZQStockDifferencesFromReplay(db(), item), QStringList());
        expectInvariants(item);
    }
}

// Open orders show what is committed: a sales order's open quantity is still
// to go out, a reservation's is reserved, a purchase order's still to come in;
// each unit of the item shows the stock counted in it. Order lines opened
// again for the processing are taken when the queue asks for the document flow.
TEST_P(StockUnitCostingTest, OpenOrdersAndUnitsShowWhatIsCommittedAndWhatMayBeTaken)
{
    const QString item = newItem(0);
    put("ZQStkPacking", {{"ItemCode", item}, {"UnitCode", "PC"}, {"Rate1", 1}, {"Rate2", 1}, {"Rate", 1}});
    put("ZQStkPacking", {{"ItemCode", item}, {"UnitCode", "BOX"}, {"Rate1", 12}, {"Rate2", 1}, {"Rate", 12}});
    apply(item, {Op::Line, {kStkBuy, "B1", "2026/12/01", "W1", 2, 2400, "", 12}});
    struct Order {
        const char* header;
        const char* lines;
        const char* doc;
        int soStatus; // -1: a purchase order
        double open;
    } orders[] = {{"ZQSaleOrder", "ZQSaleOrderSub", "SO1", 0, 5},
                  {"ZQSaleOrder", "ZQSaleOrderSub", "SR1", 1, 3},
                  {"ZQPurchaseOrder", "ZQPurchaseOrderSub", "PO1", -1, 7}};
    for (const Order& o : orders) {
        put(o.header, {{"DocNo", o.doc}, {"DocDate", "2026/12/02"}, {"IsCompleteSave", 1}, {"IsCancel", 0}});
        QVariantMap l{{"DocNo", o.doc}, {"DocDate", "2026/12/02"}, {"ItemCode", item}, {"WHCode", "W1"}, {"ShelfCode", "S"},
                      {"UnitCode", "PC"}, {"Qty", o.open + 1}, {"RemainQty", o.open}, {"PackingRate1", 1}, {"PackingRate2", 1},
                      {"TransState", 0}, {"IsCancel", 0}, {"IsProcess", 0}};
        if (o.soStatus >= 0)
            l.insert("SOStatus", o.soStatus);
        put(o.lines, l);
    }
    struct Case {
        const char* name;
        StockStep step;
        int flow;      // FlowStatus of the queued row
        int processed; // IsProcess of the order lines afterwards
        double pieces, boxes;
    } cases[] = {
        {"a document's save asks for the flow", line(kStkSale, "S1", "2026/12/03", "W1", 6), 1, 1, 18, 1.5},
        {"the recalculation without the flow leaves the lines open", line(kStkSale, "S2", "2026/12/04", "W1", 12), 0, 0, 6, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(db().Execute("UPDATE ZQSaleOrderSub SET IsProcess = 0 WHERE ItemCode = ?", {item}), 2);
        ASSERT_GE(db().Execute("UPDATE ZQPurchaseOrderSub SET IsProcess = 0 WHERE ItemCode = ?", {item}), 1);
        apply(item, c.step);
        ASSERT_EQ(db().Execute("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                               "VALUES (?, ?, 0, ?, 6, 1)",
                               {item, c.step.line.date, c.flow}),
                  1);
        ASSERT_EQ(ZQConsumeStockQueue(db(), {item}), 1);
        for (const char* t : {"ZQItem WHERE Code = ?", "ZQStkWarehouse WHERE WHCode = 'W1' AND ItemCode = ?"}) {
            EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RemainOutQty) FROM %1").arg(t), {item}), 5, 1e-9) << t;
            EXPECT_NEAR(number(QStringLiteral("SELECT SUM(ReserveQty) FROM %1").arg(t), {item}), 3, 1e-9) << t;
            EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RemainInQty) FROM %1").arg(t), {item}), 7, 1e-9) << t;
        }
        EXPECT_NEAR(number("SELECT Qty FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = 'PC'", {item}), c.pieces, 1e-9);
        EXPECT_NEAR(number("SELECT Qty FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = 'BOX'", {item}), c.boxes, 1e-9);
        for (const char* t : {"ZQSaleOrderSub", "ZQPurchaseOrderSub"})
            EXPECT_EQ(count(QLatin1String(t), QStringLiteral("ItemCode = '%1' AND IsProcess = %2").arg(item).arg(c.processed)),
                      count(QLatin1String(t), QStringLiteral("ItemCode = '%1'").arg(item)))
                << t;
        expectInvariants(item);
    }
    // A unit added on the card afterwards gets its quantity with the next costing.
    put("ZQStkPacking", {{"ItemCode", item}, {"UnitCode", "PAIR"}, {"Rate1", 2}, {"Rate2", 1}, {"Rate", 2}});
    recalc(item);
    EXPECT_NEAR(number("SELECT Qty FROM ZQStkPacking WHERE ItemCode = ? AND UnitCode = 'PAIR'", {item}), 3, 1e-9);
}

ZQ_INSTANTIATE_DB_TEST(StockUnitCostingTest);
