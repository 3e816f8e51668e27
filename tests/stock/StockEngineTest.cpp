// The stock engine over real document rows: balances by warehouse, the cost
// of outgoing lines and the item's average, checked against hand-computed
// figures for each kind of movement, and the engine's invariants after each.

#include "StockFixture.h"

#include "ZQDocQueues.h"
#include "ZQProcessDaemon.h"
#include "ZQStockService.h"

namespace {

using Op = StockStep::Op;

struct Balance {
    const char* wh;
    double qty, amount;
};
struct Cost {
    const char* doc;
    double cost;
};
struct Scenario {
    const char* name;
    int costType;
    std::vector<StockStep> steps;
    std::vector<Balance> balances;
    std::vector<Cost> costs; // SumOfCost of the document's lines
    double average;
};

StockStep line(int kind, const char* doc, const char* date, const char* wh, double qty, double value = 0)
{
    return {Op::Line, {kind, doc, date, wh, qty, value}};
}
StockStep on(Op op, const char* doc, double qty = 0, double value = 0) { return {op, {0, doc, "", "", qty, value}}; }

const Scenario kScenarios[] = {
    {"buy at the purchase amount", 0, {line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000)}, {{"W1", 10, 1000}}, {}, 100},
    {"sale at the moving average",
     0,
     {line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000), line(kStkBuy, "B2", "2026/12/02", "W1", 10, 1400),
      line(kStkSale, "S1", "2026/12/03", "W1", 5)},
     {{"W1", 15, 1800}},
     {{"S1", 600}},
     120},
    {"supplier return at the running cost",
     0,
     {line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000), line(kStkBuy, "B2", "2026/12/02", "W1", 10, 2000),
      line(kStkSupplierReturn, "R1", "2026/12/03", "W1", 4, 999)},
     {{"W1", 16, 2400}},
     {{"R1", 600}},
     150},
    {"customer return comes back at the running cost",
     0,
     {line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000), line(kStkSale, "S1", "2026/12/02", "W1", 4),
      line(kStkCustomerReturn, "C1", "2026/12/03", "W1", 2)},
     {{"W1", 8, 800}},
     {{"S1", 400}, {"C1", 200}},
     100},
    {"transfer moves quantity and value between warehouses",
     0,
     {line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000), line(kStkTransferOut, "T1", "2026/12/02", "W1", 3),
      line(kStkTransferIn, "T1", "2026/12/02", "W2", 3)},
     {{"W1", 7, 700}, {"W2", 3, 300}},
     {{"T1", 600}}, // out and in lines together
     100},
    {"adjustments in at their amount, out at the average",
     0,
     {line(kStkAdjustIn, "A1", "2026/12/01", "W1", 5, 250), line(kStkAdjustOut, "A2", "2026/12/02", "W1", 2)},
     {{"W1", 3, 150}},
     {{"A1", 250}, {"A2", 100}},
     50},
    {"a back-dated purchase re-costs the later sale",
     0,
     {line(kStkBuy, "B1", "2026/12/05", "W1", 10, 1000), line(kStkSale, "S1", "2026/12/10", "W1", 5), on(Op::Recalc, ""),
      line(kStkBuy, "B0", "2026/12/01", "W1", 10, 2000)},
     {{"W1", 15, 2250}},
     {{"S1", 750}},
     150},
    {"editing an earlier purchase re-costs the sale",
     0,
     {line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000), line(kStkSale, "S1", "2026/12/10", "W1", 5), on(Op::Recalc, ""),
      on(Op::Edit, "B1", 10, 1200)},
     {{"W1", 5, 600}},
     {{"S1", 600}},
     120},
    {"a cancelled purchase no longer counts",
     0,
     {line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000), line(kStkBuy, "B2", "2026/12/02", "W1", 10, 2000),
      line(kStkSale, "S1", "2026/12/10", "W1", 5), on(Op::Recalc, ""), on(Op::Cancel, "B2")},
     {{"W1", 5, 500}},
     {{"S1", 500}},
     100},
    {"a deleted sale gives its stock back",
     0,
     {line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000), line(kStkSale, "S1", "2026/12/02", "W1", 4),
      line(kStkBuy, "B2", "2026/12/03", "W1", 4, 800), on(Op::Recalc, ""), on(Op::Delete, "S1")},
     {{"W1", 14, 1800}},
     {},
     1800.0 / 14},
    {"a locked sale keeps its cost, what follows is re-costed",
     0,
     {line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000), line(kStkSale, "S1", "2026/12/05", "W1", 5), on(Op::Recalc, ""),
      on(Op::Lock, "S1"), line(kStkBuy, "B2", "2026/12/02", "W1", 10, 2000), line(kStkSale, "S2", "2026/12/06", "W1", 3)},
     {{"W1", 12, 2000}},
     {{"S1", 500}, {"S2", 500}}, // 2500 left for 15 before S2
     2000.0 / 12},
    {"a negative balance keeps the last average",
     0,
     {line(kStkBuy, "B1", "2026/12/01", "W1", 5, 500), line(kStkSale, "S1", "2026/12/02", "W1", 8),
      line(kStkBuy, "B2", "2026/12/03", "W1", 10, 1500)},
     {{"W1", 7, 1200}},
     {{"S1", 800}},
     1200.0 / 7},
    {"a price-only supplier return lowers the average",
     0,
     {line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000), line(kStkSupplierReturn, "R1", "2026/12/02", "W1", 0, 200),
      line(kStkSale, "S1", "2026/12/03", "W1", 5)},
     {{"W1", 5, 400}},
     {{"R1", 200}, {"S1", 400}},
     80},
    {"lot item: a sale takes the cost of its lot",
     1,
     {{Op::Line, {kStkBuy, "B1", "2026/12/01", "W1", 10, 1000, "L1"}}, {Op::Line, {kStkBuy, "B2", "2026/12/02", "W1", 10, 2000, "L2"}},
      {Op::Line, {kStkSale, "S1", "2026/12/03", "W1", 5, 0, "L2"}}},
     {{"W1", 15, 2000}},
     {{"S1", 1000}},
     2000.0 / 15},
    {"standard-cost item: lines at the standard of their date",
     2,
     {line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000), line(kStkSale, "S1", "2026/12/06", "W1", 4)},
     {{"W1", 6, 520}}, // in at 90 (before the change on the 5th), out at 95
     {{"B1", 900}, {"S1", 380}},
     95},
    {"quantities in the stock unit from the line's packing rates",
     0,
     {{Op::Line, {kStkBuy, "B1", "2026/12/01", "W1", 2, 2400, "", 12}}, line(kStkSale, "S1", "2026/12/02", "W1", 6)},
     {{"W1", 18, 1800}},
     {{"S1", 600}},
     100},
};

} // namespace

class StockEngineTest : public StockTest {};

TEST_P(StockEngineTest, MovementScenariosGiveTheHandComputedBalancesAndCosts)
{
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        const QString item = newItem(s.costType);
        if (s.costType == 2) {
            ASSERT_EQ(db().Execute("UPDATE ZQItem SET StandardCost = 90 WHERE Code = ?", {item}), 1);
            put("ZQItemStandardCost", {{"ItemCode", item}, {"StartDate", "2026/12/05 08:00:00:00"}, {"StandardCost", 95}});
        }
        for (const StockStep& step : s.steps)
            apply(item, step);
        recalc(item);
        for (const Balance& b : s.balances) {
            EXPECT_NEAR(number("SELECT SUM(Qty) FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?", {item, b.wh}), b.qty, 1e-6) << b.wh;
            EXPECT_NEAR(number("SELECT SUM(Amount) FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?", {item, b.wh}), b.amount, 1e-6)
                << b.wh;
        }
        for (const Cost& c : s.costs)
            EXPECT_NEAR(lineCost(item, c.doc), c.cost, 1e-6) << c.doc;
        EXPECT_NEAR(number("SELECT AverageCost FROM ZQItem WHERE Code = ?", {item}), s.average, 1e-6);
        expectInvariants(item);
    }
}

// Every balance row and line cost is the same whether the item is recalculated
// from a date in the middle, from its first movement, or rebuilt from nothing.
TEST_P(StockEngineTest, RecalculationFromAnyDateGivesTheRowsOfAFullRebuild)
{
    const QString item = newItem(0);
    for (const StockStep& s : kScenarios[1].steps)
        apply(item, s);
    apply(item, line(kStkTransferOut, "T9", "2026/12/04", "W1", 2));
    apply(item, line(kStkTransferIn, "T9", "2026/12/04", "W2", 2));
    recalc(item);
    const QString rows = snapshot(item);
    for (const char* from : {"2026/12/03", "2026/12/02", ""}) {
        ASSERT_TRUE(QueueStockProcess(db(), item, from, kQueueStockAdjust, kQueueChanged, 1));
        ASSERT_EQ(ZQConsumeStockQueue(db()), 1);
        EXPECT_EQ(snapshot(item), rows) << from;
    }
    ASSERT_GE(db().Execute("UPDATE ZQStkWarehouse SET Qty = 99, Amount = 1, AverageCost = 7 WHERE ItemCode = ?", {item}), 1);
    ASSERT_GE(db().Execute("UPDATE ZQArInvoiceSub SET SumOfCost = NULL WHERE ItemCode = ?", {item}), 1);
    recalc(item);
    EXPECT_EQ(snapshot(item), rows);
}

// An averaged item keeps its state at the start of the month of its latest
// movement; a document from that day on is costed from the kept state, one
// before it from the first movement, and either way the rows are those of a
// replay of the whole history.
TEST_P(StockEngineTest, DocumentsAfterTheKeptDayGiveTheRowsOfAWholeReplay)
{
    auto kept = [&](const QString& item) {
        QStringList out;
        CQRowset rs(db());
        if (rs.Open("SELECT CheckDate, IsPlace, WHCode, ShelfCode, Qty, Amount, AverageCost, LastReceipt FROM ZQStkCheckpoint "
                    "WHERE ItemCode = ? ORDER BY IsPlace, WHCode, ShelfCode",
                    QVariantList{item}))
            for (; !rs.IsEOF(); rs.FetchRow())
                out << QStringLiteral("%1 %2 %3/%4 %5 %6 %7 %8")
                           .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValue(4))
                           .arg(rs.GetFieldValueDouble(5))
                           .arg(rs.GetFieldValueDouble(6))
                           .arg(rs.GetFieldValueDouble(7))
                           .arg(rs.GetFieldValue(8));
        return out;
    };
    // As a document's save queues its item, then as the recalculation tool does.
    auto byDocument = [&](const QString& item, const char* day) {
        ASSERT_TRUE(QueueStockProcess(db(), item, day, kQueuePurchaseInvoice, kQueueChanged));
        ASSERT_EQ(ZQConsumeStockQueue(db(), {item}), 1);
    };
    auto whole = [&](const QString& item) {
        ASSERT_GE(db().Execute("DELETE FROM ZQStkCheckpoint WHERE ItemCode = ?", {item}), 0);
        ASSERT_GE(db().Execute("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                               "VALUES (?, NULL, 1, 0, 0, 0)",
                               {item}),
                  1);
        ASSERT_EQ(ZQConsumeStockQueue(db(), {item}), 1);
    };
    struct Case {
        const char* name;
        StockStep step;
        const char* day; // the day the document's save queues
        double saleCost; // of S2, dated after the kept day
    } cases[] = {
        {"a sale after the kept day", line(kStkSale, "S2", "2026/12/10", "W1", 5), "2026/12/10", 687.5},
        {"a purchase back-dated before it", line(kStkBuy, "B0", "2026/11/01", "W1", 10, 2000), "2026/11/01", 5 * 4000.0 / 26},
        {"the first purchase edited", on(Op::Edit, "B1", 10, 1600), "2026/11/02", 5 * 2560.0 / 16},
        {"the November sale deleted", on(Op::Delete, "S1"), "2026/11/20", 5 * 2600.0 / 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = newItem(0);
        apply(item, line(kStkBuy, "B1", "2026/11/02", "W1", 10, 1000));
        apply(item, line(kStkSale, "S1", "2026/11/20", "W1", 4));
        apply(item, line(kStkTransferOut, "T1", "2026/11/25", "W1", 2));
        apply(item, line(kStkTransferIn, "T1", "2026/11/25", "W2", 2));
        apply(item, line(kStkBuy, "B2", "2026/12/03", "W1", 10, 1600));
        if (std::string(c.name) != "a sale after the kept day")
            apply(item, line(kStkSale, "S2", "2026/12/10", "W1", 5));
        whole(item);
        ASSERT_EQ(kept(item), QStringList({"2026/12/01 0 / 6 600 100 ", "2026/12/01 1 W1/S 4 400 0 2026/11/02",
                                           "2026/12/01 1 W2/S 2 200 0 2026/11/25"}));
        apply(item, c.step);
        byDocument(item, c.day);
        EXPECT_NEAR(lineCost(item, "S2"), c.saleCost, 1e-6);
        const QString rows = snapshot(item);
        const QStringList state = kept(item);
        whole(item);
        EXPECT_EQ(snapshot(item), rows);
        EXPECT_EQ(kept(item), state);
        expectInvariants(item);
    }
}

// Sets built from components come in at the cost of the issue that built
// them, whether or not the building form is still open when the issue is
// costed; a later change of a component's cost reaches the sets.
TEST_P(StockEngineTest, BuiltSetsTakeTheCostOfTheirIssue)
{
    const QString leg = newItem(0), top = newItem(0), set = newItem(0);
    apply(leg, line(kStkBuy, "B1", "2026/12/01", "W1", 10, 300));
    apply(top, line(kStkBuy, "B1", "2026/12/01", "W1", 10, 400));
    // What the building form writes: the issue of 4 legs and 2 tops, the receipt of 2 sets naming it, all queued.
    put("ZQStkIssue", {{"DocNo", "IS1"}, {"DocDate", "2026/12/05"}, {"IsCompleteSave", 1}, {"IsCancel", 0}});
    put("ZQFinishGoods", {{"DocNo", "FG1"}, {"DocDate", "2026/12/05"}, {"IsCompleteSave", 1}, {"IsCancel", 0}, {"BuildIssueNo", "IS1"}});
    int n = 0;
    for (const auto& [item, qty] : {std::pair{leg, 4.0}, std::pair{top, 2.0}})
        put("ZQStkIssueSub", {{"DocNo", "IS1"}, {"DocDate", "2026/12/05"}, {"ItemCode", item}, {"WHCode", "W1"}, {"ShelfCode", "S"},
                              {"UnitCode", "PC"}, {"Qty", qty}, {"PackingRate1", 1}, {"PackingRate2", 1}, {"LineNumber", n++},
                              {"TransState", 0}, {"MyType", 8}});
    put("ZQFinishGoodsSub", {{"DocNo", "FG1"}, {"DocDate", "2026/12/05"}, {"ItemCode", set}, {"WHCode", "W1"}, {"ShelfCode", "S"},
                             {"UnitCode", "PC"}, {"Qty", 2}, {"Cost", 0}, {"Amount", 0}, {"PackingRate1", 1}, {"PackingRate2", 1},
                             {"LineNumber", 0}, {"TransState", 0}, {"MyType", 1}});
    // The set is queued first, as a code before its components would be.
    for (const QString& item : {set, leg, top})
        ASSERT_TRUE(QueueStockProcess(db(), item, "2026/12/05", kQueueFinishGood, kQueueNew));
    ZQConsumeStockQueue(db());
    EXPECT_EQ(count("ProcessStock"), 0);
    struct Expect {
        double amount, cost, sum, stock;
    };
    auto expectSets = [&](const Expect& e) {
        EXPECT_NEAR(number("SELECT Amount FROM ZQFinishGoodsSub WHERE DocNo = 'FG1'"), e.amount, 1e-9);
        EXPECT_NEAR(number("SELECT Cost FROM ZQFinishGoodsSub WHERE DocNo = 'FG1'"), e.cost, 1e-9);
        EXPECT_NEAR(number("SELECT SumOfAmount FROM ZQFinishGoods WHERE DocNo = 'FG1'"), e.sum, 1e-9);
        EXPECT_NEAR(number("SELECT Amount FROM ZQItem WHERE Code = ?", {set}), e.stock, 1e-9);
        EXPECT_NEAR(number("SELECT SUM(SumOfCost) FROM ZQStkIssueSub WHERE DocNo = 'IS1'"), e.amount, 1e-9);
    };
    expectSets({200, 100, 200, 200}); // 4 legs at 30, 2 tops at 40
    // A dearer leg bought before the issue: only the leg is queued, the sets follow.
    apply(leg, line(kStkBuy, "B0", "2026/12/02", "W1", 10, 500));
    ASSERT_TRUE(QueueStockProcess(db(), leg, "2026/12/02", kQueuePurchaseInvoice, kQueueNew));
    ZQConsumeStockQueue(db());
    EXPECT_EQ(count("ProcessStock"), 0);
    expectSets({240, 120, 240, 240}); // legs now at 40
    // A whole recalculation of every item changes nothing.
    ASSERT_GE(db().Execute("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                           "SELECT Code, NULL, 1, 0, 0, 0 FROM ZQItem"),
              3);
    ZQConsumeStockQueue(db());
    expectSets({240, 120, 240, 240});
}

// The queue: exactly the rows read are consumed; a row queued while an item is
// being costed stays for the next pass.
TEST_P(StockEngineTest, RowsQueuedWhileCostingStayQueued)
{
    const QString a = newItem(0), b = newItem(0);
    apply(a, line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000));
    apply(b, line(kStkBuy, "B2", "2026/12/01", "W1", 4, 100));
    ASSERT_TRUE(QueueStockProcess(db(), a, "2026/12/01", kQueuePurchaseInvoice, kQueueNew));
    ASSERT_TRUE(QueueStockProcess(db(), b, "2026/12/01", kQueuePurchaseInvoice, kQueueNew));
    auto second = openSecond();
    int seen = 0;
    // Between the two items another workstation queues item a again. (The
    // file database lets one writer in at a time: there the row comes after.)
    const int done = ZQConsumeStockQueue(db(), {}, [&](int step, int total) {
        EXPECT_EQ(total, 2);
        if (step == 1 && isPg()) {
            EXPECT_TRUE(QueueStockProcess(*second, a, "2026/11/30", kQueuePurchaseInvoice, kQueueChanged));
        }
        ++seen;
        return true;
    });
    if (!isPg()) {
        ASSERT_TRUE(QueueStockProcess(*second, a, "2026/11/30", kQueuePurchaseInvoice, kQueueChanged));
    }
    EXPECT_EQ(done, 2);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(count("ProcessStock"), 1);
    EXPECT_EQ(scalar("SELECT ItemCode || '|' || DocDate FROM ProcessStock"), a + "|2026/11/30");
    EXPECT_NEAR(number("SELECT StockQty FROM ZQItem WHERE Code = ?", {b}), 4, 1e-9);
    // A stop between items leaves the rest queued.
    ASSERT_TRUE(QueueStockProcess(db(), b, "2026/12/01", kQueuePurchaseInvoice, kQueueNew));
    EXPECT_EQ(ZQConsumeStockQueue(db(), {}, [](int, int) { return false; }), 1);
    EXPECT_EQ(count("ProcessStock"), 1);
}

// Stock at the end of a day, per warehouse and shelf, in the stock unit, as
// the forms read it from FunctionStockResult.
TEST_P(StockEngineTest, StockAtADateCountsTheMovementsUpToThatDay)
{
    const QString item = newItem(0);
    apply(item, {Op::Line, {kStkBuy, "B1", "2026/12/01", "W1", 2, 2400, "", 12}});
    apply(item, line(kStkSale, "S1", "2026/12/05", "W1", 6));
    apply(item, line(kStkTransferOut, "T1", "2026/12/07", "W1", 4));
    apply(item, line(kStkTransferIn, "T1", "2026/12/07", "W2", 4));
    struct Case {
        const char* date;
        double w1, w2;
    } cases[] = {{"2026/11/30", 0, 0}, {"2026/12/01", 24, 0}, {"2026/12/04", 24, 0}, {"2026/12/05", 18, 0}, {"2026/12/31", 14, 4}};
    for (const Case& c : cases) {
        const QString session = QStringLiteral("K-%1").arg(c.date);
        put("FunctionStock", {{"SessionId", session}, {"FunctionId", 101}, {"ItemCode", "$ZQItem.Code!!!" + item},
                              {"IsFinish", 0}, {"FinalDate", c.date}});
        EXPECT_EQ(ZQAnswerStockRequests(db(), session), 1) << c.date;
        EXPECT_EQ(scalar("SELECT IsFinish FROM FunctionStock WHERE SessionId = ?", {session}), "1");
        EXPECT_NEAR(number("SELECT SUM(StockQty) FROM FunctionStockResult WHERE SessionId = ? AND WHCode = 'W1'", {session}), c.w1, 1e-9)
            << c.date;
        EXPECT_NEAR(number("SELECT SUM(StockQty) FROM FunctionStockResult WHERE SessionId = ? AND WHCode = 'W2'", {session}), c.w2, 1e-9)
            << c.date;
        if (c.w1 != 0) {
            EXPECT_EQ(scalar("SELECT UnitCode FROM FunctionStockResult WHERE SessionId = ? AND WHCode = 'W1'", {session}), "PC");
        }
    }
}

// After a save's commit the program costs the items it queued, unless a
// service runs; the service then gives the same rows.
TEST_P(StockEngineTest, SaveCostsInProcessWithoutServiceAndTheServiceGivesTheSameRows)
{
    ZQSetStockInProcess(true);
    struct Reset { ~Reset() { ZQSetStockInProcess(false); } } reset;
    const QString item = newItem(0);
    auto save = [&](const StockStep& s) {
        CQUnitOfWork unit(db());
        apply(item, s);
        EXPECT_TRUE(QueueStockProcess(db(), item, s.line.date, kQueuePurchaseInvoice, kQueueNew));
        EXPECT_TRUE(unit.Commit());
    };
    save(line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000));
    EXPECT_EQ(count("ProcessStock"), 0);
    EXPECT_NEAR(number("SELECT StockQty FROM ZQItem WHERE Code = ?", {item}), 10, 1e-9);
    // A failed save costs nothing and leaves nothing queued.
    {
        CQUnitOfWork unit(db());
        EXPECT_TRUE(QueueStockProcess(db(), item, "2026/12/02", kQueuePurchaseInvoice, kQueueNew));
        unit.Rollback();
    }
    EXPECT_EQ(count("ProcessStock"), 0);

    auto service = openSecond();
    ZQProcessLock lock;
    ASSERT_TRUE(lock.Acquire(*service));
    save(line(kStkSale, "S1", "2026/12/03", "W1", 4));
    EXPECT_EQ(count("ProcessStock"), 1); // left for the service
    EXPECT_NEAR(number("SELECT StockQty FROM ZQItem WHERE Code = ?", {item}), 10, 1e-9);
    EXPECT_EQ(RunProcessCycle(*service).items, 1);
    const QString byService = snapshot(item);
    lock.Release();
    ZQSetStockInProcess(false);
    recalc(item);
    EXPECT_EQ(snapshot(item), byService);
    EXPECT_NEAR(lineCost(item, "S1"), 400, 1e-9);
}

// Open orders show what is committed: a sales order's open quantity is still
// to go out, a reservation's is reserved, a purchase order's still to come in;
// each unit of the item shows the stock counted in it. Order lines opened
// again for the processing are taken when the queue asks for the document flow.
TEST_P(StockEngineTest, OpenOrdersAndUnitsShowWhatIsCommittedAndWhatMayBeTaken)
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

// Stock by location left wrong (a company kept before the table was, or rows
// changed by hand) is mended by the next recalculation of the item, by
// whichever road it comes, though no balance changes; an item without stock
// keeps no row.
TEST_P(StockEngineTest, StockByLocationLeftWrongIsMendedByTheNextRecalculation)
{
    const QString stocked = newItem(0), soldOut = newItem(0), unused = newItem(0);
    apply(stocked, line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000));
    apply(stocked, line(kStkBuy, "B2", "2026/12/02", "W2", 5, 500));
    apply(stocked, line(kStkSale, "S1", "2026/12/03", "W1", 4));
    apply(soldOut, line(kStkBuy, "B1", "2026/12/01", "W1", 3, 300));
    apply(soldOut, line(kStkSale, "S1", "2026/12/02", "W1", 3));
    for (const QString& item : {stocked, soldOut, unused})
        recalc(item);
    const QStringList places{"W1|S|PC|6.000|2026/12/01", "W2|S|PC|5.000|2026/12/02"};
    ASSERT_EQ(located(stocked), places);
    const QString rows = snapshot(stocked);

    // Each wrong state is made for every item (a statement that finds no row
    // of an item leaves it as it is).
    const char* insert = "INSERT INTO ZQSTKLocation (ItemCode, WHCode, ShelfCode, UnitCode, Qty, DocDate) VALUES (?, ";
    const struct Damage {
        const char* name;
        QString sql;
    } damages[] = {
        {"emptied", "DELETE FROM ZQSTKLocation WHERE ItemCode = ?"},
        {"a stale quantity", "UPDATE ZQSTKLocation SET Qty = 99 WHERE ItemCode = ? AND WHCode = 'W1'"},
        {"a stale unit and day", "UPDATE ZQSTKLocation SET UnitCode = 'BOX', DocDate = NULL WHERE ItemCode = ? AND WHCode = 'W2'"},
        {"a place missing", "DELETE FROM ZQSTKLocation WHERE ItemCode = ? AND WHCode = 'W2'"},
        {"a place moved", "UPDATE ZQSTKLocation SET WHCode = 'W9' WHERE ItemCode = ? AND WHCode = 'W2'"},
        {"a place without stock", QLatin1String(insert) + "'W9', 'S', 'PC', 3, '2026/12/01')"},
        {"a place twice", QLatin1String(insert) + "'W1', 'S', 'PC', 6, '2026/12/01')"},
        {"a place at nothing", QLatin1String(insert) + "'W3', 'S', 'PC', 0, NULL)"},
    };
    const struct Road {
        const char* name;
        std::function<void(const QString&)> run;
    } roads[] = {
        {"the item queued by a document", [&](const QString& item) { recalc(item); }},
        {"the item re-processed", [&](const QString& item) { ASSERT_TRUE(ZQRecalcStockItem(db(), item)); }},
        {"every item recalculated",
         [&](const QString& item) {
             if (item != stocked)
                 return; // one run takes them all
             const long items = count("ZQItem");
             ASSERT_EQ(db().Execute("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                                    "SELECT Code, NULL, 1, 0, 0, 0 FROM ZQItem"),
                       items);
             ASSERT_EQ(ZQConsumeStockQueue(db()), items);
         }},
    };
    for (const Road& road : roads)
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(road.name) + ", " + d.name);
            for (const QString& item : {stocked, soldOut, unused})
                ASSERT_GE(db().Execute(d.sql, {item}), 0) << db().GetLastError().toStdString();
            ASSERT_TRUE(located(stocked) != places || !located(soldOut).isEmpty()) << "the rows were not changed";
            for (const QString& item : {stocked, soldOut, unused})
                road.run(item);
            EXPECT_EQ(located(stocked), places);
            EXPECT_EQ(located(soldOut), QStringList());
            EXPECT_EQ(located(unused), QStringList());
            EXPECT_EQ(snapshot(stocked), rows);
        }
    expectInvariants(stocked);
    expectInvariants(soldOut);
}

// An item whose stock by location is right costs no write to it; a movement
// at one place writes that place's row and no other.
TEST_P(StockEngineTest, StockByLocationIsWrittenOnlyWhereItDiffers)
{
    const QString item = newItem(0);
    apply(item, line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000));
    apply(item, line(kStkBuy, "B2", "2026/12/02", "W2", 5, 500));
    recalc(item);
    auto ids = [&] { return rows("SELECT WHCode, RowOrder FROM ZQSTKLocation WHERE ItemCode = ? ORDER BY WHCode", {item}); };
    const QStringList before = ids();
    ASSERT_EQ(before.size(), 2);
    noteLocationWrites();
    recalc(item);
    ASSERT_TRUE(ZQRecalcStockItem(db(), item));
    ASSERT_GE(db().Execute("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                           "SELECT Code, NULL, 1, 0, 0, 0 FROM ZQItem"),
              1);
    ASSERT_GE(ZQConsumeStockQueue(db()), 1);
    // The balances rebuilt from nothing give the same places.
    ASSERT_GE(db().Execute("DELETE FROM ZQStkWarehouse WHERE ItemCode = ?", {item}), 1);
    recalc(item);
    EXPECT_EQ(locationWrites(), QStringList());
    EXPECT_EQ(ids(), before);

    struct Case {
        const char* name;
        StockStep step;
        QStringList writes;
        QStringList places;
    } cases[] = {
        {"a sale from one place", line(kStkSale, "S1", "2026/12/03", "W1", 4), {"UPDATE"},
         {"W1|S|PC|6.000|2026/12/01", "W2|S|PC|5.000|2026/12/02"}},
        {"a place sold out", line(kStkSale, "S2", "2026/12/04", "W2", 5), {"DELETE"}, {"W1|S|PC|6.000|2026/12/01"}},
        {"a new place", line(kStkBuy, "B3", "2026/12/05", "W3", 2, 100), {"INSERT"},
         {"W1|S|PC|6.000|2026/12/01", "W3|S|PC|2.000|2026/12/05"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apply(item, c.step);
        recalc(item);
        EXPECT_EQ(locationWrites(), c.writes);
        EXPECT_EQ(located(item), c.places);
    }
    EXPECT_EQ(ids().value(0), before.value(0)) << "the row of W1 stays";
    expectInvariants(item);
}

// One service per company database.
TEST_P(StockEngineTest, ASecondServiceOnTheSameCompanyRefuses)
{
    auto first = openSecond();
    auto second = openSecond();
    ZQProcessLock a, b;
    EXPECT_FALSE(ZQProcessServiceRunning(db()));
    ASSERT_TRUE(a.Acquire(*first));
    EXPECT_TRUE(a.Held(*first));
    EXPECT_TRUE(ZQProcessServiceRunning(db()));
    QString why;
    EXPECT_FALSE(b.Acquire(*second, &why));
    EXPECT_TRUE(why.contains("another processing service")) << why.toStdString();
    a.Release();
    EXPECT_FALSE(ZQProcessServiceRunning(db()));
    EXPECT_TRUE(b.Acquire(*second));
}

ZQ_INSTANTIATE_DB_TEST(StockEngineTest);
