// The stock engine over real document rows: balances by warehouse, the cost
// of outgoing lines and the item's average, checked against hand-computed
// figures for each kind of movement, and the engine's invariants after each.

#include "StockFixture.h"

#include "ZQDocQueues.h"
#include "ZQHeldRows.h"
#include "ZQProcessDaemon.h"
#include "ZQStockService.h"

#include <QDate>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <deque>
#include <functional>
#include <optional>
#include <thread>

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

using StockSteps::line;
using StockSteps::on;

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
    {"a sale from an empty stock takes the cost of the goods that come to cover it",
     0,
     {line(kStkSale, "S1", "2026/12/01", "W1", 5), line(kStkBuy, "B1", "2026/12/02", "W1", 3, 300),
      line(kStkBuy, "B2", "2026/12/03", "W1", 10, 1200)},
     {{"W1", 8, 960}},
     {{"S1", 540}}, // 3 at 100, 2 at 120
     120},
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

// An averaged item keeps its state at the start of a day every so many
// movements. A document is costed from the latest state kept at or before its
// day, reading nothing before that day: a line dated earlier, changed behind
// the engine's back, goes unseen (and the result is that of the true lines). A
// back-dated document replays from the state before its day and keeps the
// later states again; one before the first kept day replays everything.
// Either way the rows and the kept states are those of a whole replay.
TEST_P(StockEngineTest, DocumentsAreCostedFromTheLatestStateKeptAtOrBeforeTheirDay)
{
    constexpr int kMoves = 3 * kZQStockCheckpointSpan + 8;
    std::deque<QByteArray> texts; // the documents' numbers and days, for the steps that name them
    auto text = [&](const QString& t) { return texts.emplace_back(t.toLatin1()).constData(); };
    auto dayOf = [&](int i) { return text(QDate(2026, 1, 1).addDays(i).toString("yyyy/MM/dd")); };
    // One line a day: a purchase of 10 on even days at a changing price, a sale of 6 on odd ones.
    auto history = [&](const QString& item) {
        for (int i = 0; i < kMoves; ++i)
            apply(item, i % 2 == 0 ? line(kStkBuy, text(QStringLiteral("B%1").arg(i)), dayOf(i), i % 4 ? "W1" : "W2", 10, 1000 + 10 * i)
                                   : line(kStkSale, text(QStringLiteral("S%1").arg(i)), dayOf(i), "W1", 6));
    };
    auto keptDays = [&](const QString& item) {
        return rows("SELECT DISTINCT CheckDate FROM ZQStkCheckpoint WHERE ItemCode = ? ORDER BY CheckDate", {item});
    };
    auto kept = [&](const QString& item) {
        return rows("SELECT CheckDate, IsPlace, WHCode, ShelfCode, Qty, Amount, AverageCost, LastReceipt FROM ZQStkCheckpoint "
                    "WHERE ItemCode = ? ORDER BY CheckDate, IsPlace, WHCode, ShelfCode",
                    {item});
    };
    auto whole = [&](const QString& item) { replayWhole(item); };
    // A line's quantity changed without its document's save (and put back).
    auto tamper = [&](const QString& item, int i, double by) {
        const StockTables t = StockTablesOf(i % 2 == 0 ? kStkBuy : kStkSale);
        ASSERT_EQ(db().Execute(QStringLiteral("UPDATE %1 SET Qty = Qty + ? WHERE DocNo = ?").arg(QLatin1String(t.lines)),
                               {by, docNo(item, i % 2 == 0 ? text(QStringLiteral("B%1").arg(i)) : text(QStringLiteral("S%1").arg(i)))}),
                  1);
    };
    // The kept days of the rule: after each span of movements.
    const QStringList days{dayOf(kZQStockCheckpointSpan), dayOf(2 * kZQStockCheckpointSpan), dayOf(3 * kZQStockCheckpointSpan)};

    struct Case {
        const char* name;
        int at;       // the movement on whose day the document is dated (kMoves: the day after the last)
        int kind;     // the new line's kind, or 0 to edit the purchase of that day
        int unseen;   // a movement before the state replayed from, changed behind the engine's back (-1: none)
    } cases[] = {
        {"a sale after the last kept day", kMoves, kStkSale, 3 * kZQStockCheckpointSpan - 2},
        {"a sale on a kept day", 2 * kZQStockCheckpointSpan, kStkSale, 2 * kZQStockCheckpointSpan - 1},
        {"a purchase back-dated between two kept days", kZQStockCheckpointSpan + 5, kStkBuy, kZQStockCheckpointSpan - 3},
        {"an earlier purchase edited", 2 * kZQStockCheckpointSpan + 4, 0, 2 * kZQStockCheckpointSpan - 2},
        {"a sale back-dated before the first kept day", 7, kStkSale, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = newItem(0);
        history(item);
        whole(item);
        ASSERT_EQ(keptDays(item), days);
        const QString day = c.at < kMoves ? dayOf(c.at) : dayOf(kMoves);
        if (c.kind == 0)
            apply(item, on(Op::Edit, text(QStringLiteral("B%1").arg(c.at)), 14, 2000));
        else
            apply(item, c.kind == kStkBuy ? line(kStkBuy, "NEW", text(day), "W2", 20, 5000) : line(kStkSale, "NEW", text(day), "W1", 9));
        if (c.unseen >= 0)
            tamper(item, c.unseen, 3);
        ASSERT_TRUE(QueueStockProcess(db(), item, day, kQueuePurchaseInvoice, kQueueChanged));
        ASSERT_EQ(ZQConsumeStockQueue(db(), {item}), 1);
        if (c.unseen >= 0)
            tamper(item, c.unseen, -3);
        const QString rows = snapshot(item);
        const QStringList state = kept(item);
        whole(item);
        EXPECT_EQ(snapshot(item), rows) << "a line before the kept state was read, or the replay from it differs";
        EXPECT_EQ(kept(item), state);
        EXPECT_EQ(keptDays(item).size(), 3);
        expectInvariants(item);
    }
}

// An averaged item's state after its last costed movement is kept too. A new
// document whose lines all come after that movement (the day's next invoice),
// or whose lines placed before it on its day take stock out after the day's
// last line that moved the value other than at the average (another clerk's
// invoice numbered before the last costed one), is costed from it, reading
// only its own lines: an earlier line of the day, changed behind the engine's
// back, goes unseen; so is a document whose lines were numbered before the
// last costing but saved after it. Anything else (a line placed before that
// movement that brings stock in, or one placed before a later line of the day
// that moved the value, an edit, a cancel, a delete, a queued document whose
// lines were numbered before more lines costed since than the state names,
// a new document that changed an earlier line's value and moved no stock, a
// document queued as a kind whose lines lie elsewhere, a kept state of
// another form, a lot item) replays from the state kept at the start of a
// day. Either way the rows, the states kept at days' starts and
// the one after the last movement are those of a whole replay.
TEST_P(StockEngineTest, ANewDocumentAfterTheLastCostedLineIsCostedFromTheStateAfterIt)
{
    const char* day = "2026/06/10";
    std::deque<QByteArray> texts;
    auto text = [&](const QString& t) { return texts.emplace_back(t.toLatin1()).constData(); };
    // Each document (of the stock kinds given) queues the item as its form does.
    auto costNew = [&](const QString& item, const QString& date, int queueCase, const std::vector<int>& kinds) {
        for (int kind : kinds)
            ASSERT_TRUE(QueueStockProcess(db(), item, date, StockQueueKindOf(kind), queueCase));
        ASSERT_EQ(ZQConsumeStockQueue(db(), {item}), 1);
    };
    auto completeSave = [&](const QString& item, const char* doc, int on) {
        ASSERT_EQ(db().Execute("UPDATE ZQArInvoice SET IsCompleteSave = ? WHERE DocNo = ?", {on, docNo(item, doc)}), 1);
    };
    enum What { New, Edit, Cancel, CancelEarlier, Delete, NumberedBefore, NumberedAcross, NumberedLongBefore, NumberedLongAcross, ValueChanged,
                AfterAdjustment, OtherForm, EarlierText, OtherKind };
    struct Case {
        const char* name;
        What what;
        std::vector<StockLine> lines; // the new documents' lines
        bool fast;                    // costed from the state after the last movement
        int costType = 0;
    } cases[] = {
        {"the day's next invoice", New, {{kStkSale, "S9", day, "W1", 7}}, true},
        {"the next day's invoice", New, {{kStkSale, "S9", "2026/06/11", "W1", 7}}, true},
        {"two invoices saved before one costing", New, {{kStkSale, "S8", day, "W1", 2}, {kStkSale, "S9", day, "W2", 3}}, true},
        {"an invoice from the second warehouse", New, {{kStkSale, "S9", day, "W2", 4}}, true},
        {"the next day's purchase", New, {{kStkBuy, "B9", "2026/06/11", "W2", 10, 3000}}, true},
        {"an invoice numbered before the last costed one", New, {{kStkSale, "S0", day, "W1", 7}}, true},
        {"an invoice numbered before the last costed one, from another warehouse and shelf", New,
         {{kStkSale, "S0", day, "W2", 4, 0, "", 1, "T"}}, true},
        {"an invoice in boxes numbered before the last costed one", New, {{kStkSale, "S0", day, "W1", 2, 0, "", 12}}, true},
        // Below nothing the last of the stock (which takes what value is
        // left) may fall to another line in the order the lines are placed
        // in than in the order they were costed: the day is replayed.
        {"an invoice numbered before the last costed one that takes the stock below nothing", New, {{kStkSale, "S0", day, "W1", 600}},
         false},
        {"two invoices saved before one costing, one numbered before the last costed one", New,
         {{kStkSale, "S0", day, "W1", 2}, {kStkSale, "S9", day, "W2", 3}}, true},
        {"an invoice numbered after the last costed one, placed before a later adjustment of the day", AfterAdjustment,
         {{kStkSale, "S9", day, "W1", 7}}, false},
        {"a purchase of the day, placed before its sales", New, {{kStkBuy, "B9", day, "W1", 10, 3000}}, false},
        {"an invoice of the day before, numbered after the last costed one", New, {{kStkSale, "S9", "2026/06/09", "W1", 7}}, false},
        {"two invoices saved before one costing, one of the day before", New,
         {{kStkSale, "S8", "2026/06/09", "W1", 2}, {kStkSale, "S9", day, "W2", 3}}, false},
        {"an adjustment into stock of the day, numbered before the last costed one", New,
         {{kStkAdjustIn, "A0", day, "W1", 10, 200}}, false},
        {"a transfer of the day", New, {{kStkTransferOut, "T9", day, "W1", 3}, {kStkTransferIn, "T9", day, "W2", 3}}, false},
        {"the last costed invoice edited", Edit, {}, false},
        {"the last costed invoice cancelled", Cancel, {}, false},
        {"an earlier invoice of the day cancelled", CancelEarlier, {}, false},
        {"the last costed invoice deleted", Delete, {}, false},
        {"an invoice whose lines were numbered before the costing", NumberedBefore, {}, true},
        {"an invoice with lines numbered before and after the costing", NumberedAcross, {}, true},
        {"an invoice whose lines were numbered before more lines than the state names were costed", NumberedLongBefore, {}, false},
        {"an invoice with a line numbered so before and one after the costing", NumberedLongAcross, {}, false},
        {"a new document that changed the last purchase's value, beside the next invoice", ValueChanged, {}, false},
        {"a lot item's next invoice", New, {{kStkSale, "S9", day, "W1", 7, 0, "L1"}}, false, 1},
        {"the day's next invoice beside a kept state of another form", OtherForm, {{kStkSale, "S9", day, "W1", 7}}, false},
        {"the day's next invoice after a state kept by an earlier version (as JSON)", EarlierText, {{kStkSale, "S9", day, "W1", 7}}, true},
        {"the day's next invoice queued as another kind of document", OtherKind, {{kStkSale, "S9", day, "W1", 7}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* lot = c.costType == 1 ? "L1" : "";
        const QString item = newItem(c.costType);
        // A purchase in each warehouse, a sale a day (past a state kept at a
        // day's start), then the day's first purchase and invoices, each
        // costed on its own.
        apply(item, {Op::Line, {kStkBuy, "B1", "2026/05/01", "W1", 500, 5000, lot}});
        apply(item, {Op::Line, {kStkBuy, "B2", "2026/05/01", "W2", 100, 1500, lot}});
        for (int i = 0; i < kZQStockCheckpointSpan + 2; ++i)
            apply(item, {Op::Line, {kStkSale, text(QStringLiteral("H%1").arg(i, 2, 10, QLatin1Char('0'))),
                                    text(QDate(2026, 5, 2).addDays(i).toString("yyyy/MM/dd")), "W1", 1, 0, lot}});
        replayWhole(item);
        apply(item, {Op::Line, {kStkBuy, "B3", day, "W1", 20, 260, lot}});
        costNew(item, day, kQueueNew, {kStkBuy});
        for (const char* doc : {"S1", "S2", "S3"}) {
            apply(item, {Op::Line, {kStkSale, doc, day, "W1", 5, 0, lot}});
            costNew(item, day, kQueueNew, {kStkSale});
        }
        // A document whose save commits after a later one's (as on a server,
        // where the lines are numbered as they are written).
        const bool long_ = c.what == NumberedLongBefore || c.what == NumberedLongAcross;
        if (c.what == NumberedBefore || c.what == NumberedAcross || long_) {
            apply(item, {Op::Line, {kStkSale, "S8", day, "W1", 6}});
            completeSave(item, "S8", 0);
        }
        apply(item, {Op::Line, {kStkSale, "S4", day, "W1", 5, 0, lot}});
        costNew(item, day, kQueueNew, {kStkSale});
        // A later line of the day that moves the value (an adjustment comes
        // after the day's sales): an invoice placed before it changes its average.
        if (c.what == AfterAdjustment) {
            apply(item, line(kStkAdjustIn, "A9", day, "W1", 10, 900));
            costNew(item, day, kQueueNew, {kStkAdjustIn});
        }
        // More lines costed after the one numbered before them than the
        // state names: it is found missing and the day replayed.
        if (long_) {
            for (int i = 0; i < kZQStockCostedKept; ++i)
                apply(item, line(kStkSale, "S5", day, "W1", 1));
            costNew(item, day, kQueueNew, {kStkSale});
        }
        // An earlier line of the day changed behind the engine's back (and put back below).
        const QString s2 = docNo(item, "S2");
        if (c.fast) {
            ASSERT_EQ(db().Execute("UPDATE ZQArInvoiceSub SET Qty = Qty + 3 WHERE DocNo = ?", {s2}), 1);
        }

        QSet<QString> docs;
        std::vector<int> kinds; // of each new document
        for (const StockLine& l : c.lines) {
            apply(item, {Op::Line, l});
            if (!docs.contains(QLatin1String(l.doc)))
                kinds.push_back(l.kind);
            docs.insert(QLatin1String(l.doc));
        }
        switch (c.what) {
        case EarlierText: {
            // The state after the last movement as an earlier version kept
            // it: its places (the balances), the day's lines costed up to the
            // last purchase and the last invoice, and that purchase as the
            // day's last movement at another cost than the average.
            QStringList places;
            CQRowset rs(db());
            ASSERT_TRUE(rs.Open("SELECT WHCode, ShelfCode, Qty, Amount, DocDate FROM ZQStkWarehouse WHERE ItemCode = ? ORDER BY WHCode, ShelfCode",
                                {item}));
            for (; !rs.IsEOF(); rs.FetchRow())
                places << QStringLiteral("[\"%1\",\"%2\",%3,%4,\"%5\"]")
                              .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), QString::number(rs.GetFieldValueDouble(3), 'g', 17),
                                   QString::number(rs.GetFieldValueDouble(4), 'g', 17), rs.GetFieldValue(5));
            ASSERT_EQ(places.size(), 2);
            const QString bought = rows("SELECT RowOrder FROM ZQAPInvoiceSub WHERE DocNo = ?", {docNo(item, "B3")}).join(QString());
            const QStringList sold = rows("SELECT RowOrder FROM ZQArInvoiceSub WHERE ItemCode = ? AND DocDate = ? AND DocNo <> ? ORDER BY RowOrder",
                                          {item, day, docNo(item, "S9")});
            ASSERT_EQ(sold.size(), 4);
            const QString json = QStringLiteral("{\"c\":[[104,0,%1],[111,0,%2]],\"p\":[%3],\"v\":[\"%4\",null,104,\"%5\",%1]}")
                                     .arg(bought, sold.join(QLatin1Char(',')), places.join(QLatin1Char(',')), QLatin1String(day),
                                          docNo(item, "B3"));
            ASSERT_EQ(db().Execute("UPDATE ZQStkRunState SET Detail = ? WHERE ItemCode = ?", {json, item}), 1);
            costNew(item, day, kQueueNew, kinds);
            break;
        }
        case OtherForm:
            // A row of the state's earlier form: the state reads as none.
            ASSERT_EQ(db().Execute("INSERT INTO ZQStkRunState (ItemCode, IsPlace, WHCode, ShelfCode, Qty) VALUES (?, 1, 'W1', 'S', 1)", {item}), 1);
            [[fallthrough]];
        case New:
        case AfterAdjustment:
            costNew(item, QLatin1String(c.lines.front().date), kQueueNew, kinds);
            break;
        case OtherKind:
            // Its lines are not where that kind's are: the count falls short.
            costNew(item, day, kQueueNew, {kStkAdjustIn});
            break;
        case Edit:
            apply(item, on(Op::Edit, "S4", 9));
            costNew(item, day, kQueueChanged, {kStkSale});
            break;
        case Cancel:
        case CancelEarlier:
        case Delete:
            apply(item, on(c.what == Delete ? Op::Delete : Op::Cancel, c.what == CancelEarlier ? "S2" : "S4"));
            costNew(item, day, kQueueDeleted, {kStkSale});
            break;
        case NumberedAcross:
        case NumberedLongAcross:
            apply(item, line(kStkSale, "S8", day, "W2", 2));
            [[fallthrough]];
        case NumberedBefore:
        case NumberedLongBefore:
            completeSave(item, "S8", 1);
            costNew(item, day, kQueueNew, {kStkSale});
            break;
        case ValueChanged:
            // As a new allocation of costs to a purchase does: a row of its
            // own on the purchase's day, and no stock line.
            apply(item, line(kStkBuy, "B9", "2026/06/11", "W2", 10, 3000));
            costNew(item, "2026/06/11", kQueueNew, {kStkBuy});
            ASSERT_EQ(db().Execute("UPDATE ZQAPInvoiceSub SET HomeAmount = HomeAmount + 700 WHERE DocNo = ?", {docNo(item, "B9")}), 1);
            apply(item, line(kStkSale, "S9", "2026/06/11", "W1", 7));
            costNew(item, "2026/06/11", kQueueNew, {kStkBuy, kStkSale});
            break;
        }
        if (c.fast) {
            ASSERT_EQ(db().Execute("UPDATE ZQArInvoiceSub SET Qty = Qty - 3 WHERE DocNo = ?", {s2}), 1);
        }
        EXPECT_EQ(count("ProcessStock", QStringLiteral("ItemCode = '%1'").arg(item)), 0);
        EXPECT_EQ(count("ZQStkRunState", QStringLiteral("ItemCode = '%1'").arg(item)), c.costType == 0 ? 1 : 0);
        const QString rows = snapshot(item);
        const QStringList kept = keptStates(item);
        EXPECT_EQ(kept.isEmpty(), c.costType != 0);
        replayWhole(item);
        EXPECT_EQ(snapshot(item), rows) << (c.fast ? "an earlier line of the day was read, or the costing from the state differs"
                                                   : "the costing differs from a whole replay");
        EXPECT_EQ(keptStates(item), kept);
        expectInvariants(item);
    }
}

// Reads of one shape (as many items of each kind of term, in the same
// order) share one statement text, and each still reads its own items from
// its own days: reads of a shape that came before, with other items, days
// and figures, or of a shape whose groups are the same sizes in another
// order, change nothing of what a read returns. Each read is compared with
// the items' whole histories, cut as its picks say.
TEST_P(StockEngineTest, ReadsOfOneShapeEachReadTheirOwnItemsAndDays)
{
    const QString a = newItem(0), b = newItem(0), c = newItem(0), d = newItem(0);
    int n = 0;
    for (const QString& item : {a, b, c, d})
        for (const char* day : {"2026/12/01", "2026/12/05", "2026/12/10"}) {
            const QByteArray buy = QStringLiteral("B%1").arg(++n).toLatin1(), sale = QStringLiteral("S%1").arg(n).toLatin1();
            apply(item, line(kStkBuy, buy.constData(), day, "W1", 10 + n, 100 * n));
            apply(item, line(kStkSale, sale.constData(), day, "W1", n % 3 + 1));
        }
    std::map<QString, std::vector<ZQStockMovement>> whole;
    for (const QString& item : {a, b, c, d})
        ASSERT_TRUE(ZQReadStockMovements(db(), item, whole[item]));
    // An item's lines read from after its first line, in every source.
    auto afterFirst = [&](const QString& item, const char* from) {
        return ZQStockPick{item, from, std::vector<qint64>(ZQStockSources().size(), whole[item].front().rowOrder)};
    };
    auto within = [](const QString& item, const char* from, const char* to) {
        ZQStockPick p{item, from};
        p.to = to;
        return p;
    };
    auto lines = [](const std::vector<ZQStockMovement>& moves) {
        QStringList out;
        for (const ZQStockMovement& m : moves)
            out << QStringLiteral("%1 %2 %3 %4").arg(m.docNo, m.docDate).arg(m.qty).arg(m.rowOrder);
        return out;
    };
    struct Case {
        const char* name;
        std::vector<ZQStockPick> picks;
    } cases[] = {
        {"two groups of days, one item and two", {{a, "2026/12/05"}, {b, "2026/12/05"}, {c, "2026/12/01"}}},
        {"the same shape, other items and days", {{a, "2026/12/01"}, {b, "2026/12/10"}, {d, "2026/12/10"}}},
        {"the same sizes in the other order", {{a, "2026/12/01"}, {b, "2026/12/01"}, {c, "2026/12/10"}}},
        {"one item whole", {{d, ""}}},
        {"another item whole", {{b, ""}}},
        {"up to a day", {within(a, "2026/12/01", "2026/12/05"), within(b, "2026/12/01", "2026/12/05")}},
        {"up to another day", {within(c, "2026/12/05", "2026/12/10"), within(d, "2026/12/05", "2026/12/10")}},
        {"after their costing", {afterFirst(a, "2026/12/01"), afterFirst(b, "2026/12/05")}},
        {"after their costing, other items", {afterFirst(c, "2026/12/05"), afterFirst(d, "2026/12/01")}},
        {"after their costing and from a day", {afterFirst(a, "2026/12/05"), {c, "2026/12/10"}}},
        {"the same, other items", {afterFirst(d, "2026/12/01"), {b, "2026/12/05"}}},
    };
    for (int round = 0; round < 2; ++round)
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (round ? " (again)" : ""));
            std::vector<std::pair<QString, std::vector<ZQStockMovement>>> got;
            ASSERT_TRUE(ZQReadStockMovementsOf(db(), k.picks, got)) << db().GetLastError().toStdString();
            std::map<QString, QStringList> byItem;
            for (const auto& [item, moves] : got)
                byItem[item] = lines(moves);
            for (const ZQStockPick& p : k.picks) {
                std::vector<ZQStockMovement> want;
                for (const ZQStockMovement& m : whole[p.item])
                    if (m.docDate >= p.from && (p.to.isEmpty() || m.docDate <= p.to)
                        && (p.after.empty() || m.rowOrder > p.after[size_t(m.source)]))
                        want.push_back(m);
                EXPECT_EQ(byItem[p.item], lines(want)) << p.item.toStdString() << " from " << p.from.toStdString();
                byItem.erase(p.item);
            }
            for (const auto& [item, moves] : byItem)
                EXPECT_TRUE(moves.isEmpty()) << item.toStdString() << " was not picked";
        }
}

// On a company of some size, with its statistics gathered, the read of an
// item's movements (of a saved document's items from their kept days, or of
// an item's whole history) starts from the items' lines in their (item, day)
// index, that of the lines saved after the items' last costing from their
// lines by number, and takes each line's document by its number: no table of
// lines or of documents is read through, whatever the sizes of the two.
TEST_P(StockEngineTest, AnItemsMovementsAreReadThroughTheIndexes)
{
    // Rows numbered 0 to count - 1, as i.
    auto numbered = [](int count) {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(count - 1);
    };
    // A day of 2026 from a number (the 15th of one of its months).
    auto day = [](const QString& i) {
        return QStringLiteral("'2026/' || CASE WHEN %1 % 12 < 9 THEN '0' ELSE '' END || (1 + %1 % 12) || '/15'").arg(i);
    };
    for (const auto& [header, lines, prefix] : {std::tuple{"ZQArInvoice", "ZQArInvoiceSub", "S"}, std::tuple{"ZQAPInvoice", "ZQAPInvoiceSub", "B"}}) {
        const QString h = QLatin1String(header), l = QLatin1String(lines), p = QLatin1String(prefix);
        ASSERT_EQ(db().Execute(numbered(20000) + "INSERT INTO " + h + " (DocNo, DocDate, IsCompleteSave, IsCancel) SELECT '" + p
                               + "' || i, " + day("i") + ", 1, CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END FROM n"),
                  20000)
            << db().GetLastError().toStdString();
        ASSERT_EQ(db().Execute(numbered(40000) + "INSERT INTO " + l + " (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, "
                               "PackingRate1, PackingRate2, TransState, IsCancel, LineNumber) SELECT '" + p + "' || (i / 2), "
                               + day("(i / 2)") + ", 'I' || (i % 40), 'W1', 'S', 'PC', 1, 1, 1, 0, 0, i % 2 FROM n"),
                  40000)
            << db().GetLastError().toStdString();
    }
    ASSERT_GE(db().Execute("ANALYZE"), 0);
    // Read after a costing: above a figure and not the lines named costed.
    auto afterCosting = [](const char* item, qint64 figure) {
        ZQStockPick p{item, "2026/12/15", std::vector<qint64>(ZQStockSources().size(), figure)};
        p.costed.assign(ZQStockSources().size(), {figure + 40, figure + 80});
        return p;
    };
    std::vector<ZQStockPick> twentyAfterCosting;
    for (int i = 0; i < 20; ++i)
        twentyAfterCosting.push_back(afterCosting(qPrintable(QStringLiteral("I%1").arg(i)), 39000 - i));
    struct Case {
        const char* name;
        std::vector<ZQStockPick> picks;
        const char* index; // the lines' index
    } cases[] = {
        {"one item from a day", {{"I7", "2026/12/01"}}, "ItemDateDoc"},
        {"the items of a document, each from its kept day", {{"I7", "2026/11/01"}, {"I8", "2026/11/01"}, {"I9", "2026/12/10"}},
         "ItemDateDoc"},
        {"one item whole", {{"I7", ""}}, "Item(DateDoc|RowDay)"},
        {"the items of a document after their last costing", {afterCosting("I7", 39000), afterCosting("I8", 38000)}, "ItemRowDay"},
        {"the items of a document of twenty lines after their last costing", twentyAfterCosting, "ItemRowDay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto statements = ZQStockMovementStatements(db(), c.picks);
        ASSERT_FALSE(statements.empty());
        int seen = 0;
        for (const auto& [sql, params] : statements) {
            // (The lines are read from their table, or joined to a list of the items on a file.)
            static const QRegularExpression lines(QStringLiteral("(FROM|CROSS JOIN) ZQA(r|P)InvoiceSub l\\b"));
            if (!sql.contains(lines))
                continue;
            ++seen;
            QStringList plan;
            CQRowset rs(db());
            ASSERT_TRUE(rs.Open((isPg() ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + sql, params)) << db().GetLastError().toStdString();
            for (; !rs.IsEOF(); rs.FetchRow())
                plan << (isPg() ? rs.GetFieldValue(1) : rs.GetFieldValue(QStringLiteral("detail")));
            const QString text = plan.join('\n');
            const QString table = sql.contains("ZQArInvoiceSub") ? "zqarinvoice" : "zqapinvoice";
            const QString index = QLatin1String(c.index);
            if (isPg()) {
                EXPECT_FALSE(text.contains("Seq Scan", Qt::CaseInsensitive)) << text.toStdString();
                EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("ix_%1sub_%2\\b").arg(table, index.toLower())))) << text.toStdString();
                // Each line's document is asked whether it is saved of the index by number and marks alone.
                EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Index Only Scan using ix_%1_savedcheck on %1 h").arg(table))))
                    << text.toStdString();
            } else {
                EXPECT_FALSE(text.contains(QRegularExpression("SCAN (l|h|x)\\b"))) << text.toStdString();
                // (A range of the lines by their number is the whole table.)
                EXPECT_FALSE(text.contains(QRegularExpression("SEARCH l USING INTEGER PRIMARY KEY"))) << text.toStdString();
                EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("SEARCH l USING (COVERING )?INDEX IX_\\w+_%1\\b").arg(index))))
                    << text.toStdString();
                // Read after their last costing, the lines' documents are
                // looked up by the reader, once for each document; other
                // reads look each line's document up by its index.
                const bool afterCosting = std::all_of(c.picks.begin(), c.picks.end(), [](const ZQStockPick& p) { return !p.after.empty(); });
                if (afterCosting)
                    EXPECT_FALSE(text.contains(QRegularExpression("SEARCH (h|x) "))) << text.toStdString();
                else
                    EXPECT_TRUE(text.contains(QRegularExpression("SEARCH h USING (COVERING )?INDEX"))) << text.toStdString();
            }
            // Lines numbered above the figure are read from the day of the
            // costing only: those of earlier days (numbered later here, as
            // back-dated documents are) are not fetched at all.
            if (!c.picks.front().after.empty()) {
                int lines = 0;
                ASSERT_TRUE(rs.Open(sql, params)) << db().GetLastError().toStdString();
                for (; !rs.IsEOF(); rs.FetchRow(), ++lines)
                    EXPECT_GE(rs.GetFieldValue("DocDate"), c.picks.front().from) << rs.GetFieldValue("DocNo").toStdString();
                EXPECT_GT(lines, 0);
            }
        }
        EXPECT_EQ(seen, 2);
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

// A save hands the costing the items of its lines: an item named twice is
// costed once, one nothing is queued for is passed over, and what is queued
// for items not named stays queued.
TEST_P(StockEngineTest, TheItemsGivenAreCostedOnceEachAndNoOthers)
{
    const QString a = newItem(0), b = newItem(0), c = newItem(0), idle = newItem(0);
    apply(a, line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000));
    apply(b, line(kStkBuy, "B2", "2026/12/01", "W1", 4, 100));
    apply(c, line(kStkBuy, "B3", "2026/12/01", "W1", 2, 50));
    ASSERT_TRUE(ZQRecalcStockItem(db(), idle));
    for (const QString& item : {a, b, c})
        ASSERT_TRUE(QueueStockProcess(db(), item, "2026/12/01", kQueuePurchaseInvoice, kQueueNew));
    EXPECT_EQ(ZQConsumeStockQueue(db(), {b, a, idle, a}), 2);
    EXPECT_EQ(count("ProcessStock"), 1);
    EXPECT_EQ(scalar("SELECT ItemCode FROM ProcessStock"), c);
    EXPECT_NEAR(number("SELECT StockQty FROM ZQItem WHERE Code = ?", {a}), 10, 1e-9);
    EXPECT_NEAR(number("SELECT Amount FROM ZQItem WHERE Code = ?", {b}), 100, 1e-9);
    for (const QString& item : {a, b, idle})
        EXPECT_TRUE(ZQStockDifferencesFromReplay(db(), item).isEmpty()) << qPrintable(item);
    EXPECT_EQ(ZQConsumeStockQueue(db(), {c}), 1);
    EXPECT_EQ(count("ProcessStock"), 0);
}

// A save's costing on a server costs at once the items no other costing
// holds; for an item that another costing holds it waits, holding no other
// item meanwhile, and costs it once it is free: nothing stays queued, and
// every item equals its replay. (The file database lets one writer in at a
// time: there the costing simply costs them all.)
TEST_P(StockEngineTest, ASaveCostsTheFreeItemsAtOnceAndWaitsForAnItemAnotherCostingHolds)
{
    const QStringList items{newItem(0), newItem(0), newItem(0)};
    const QString& held = items[1];
    for (const QString& item : items) {
        apply(item, line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000));
        apply(item, line(kStkSale, "S1", "2026/12/02", "W1", 4));
        ASSERT_TRUE(QueueStockProcess(db(), item, "2026/12/01", kQueuePurchaseInvoice, kQueueNew));
    }
    auto other = openSecond();
    auto watcher = openSecond();
    ASSERT_TRUE(other && watcher);
    std::optional<CQUnitOfWork> holding;
    if (isPg()) {
        holding.emplace(*other);
        ASSERT_TRUE(ZQLockStockItems(*other, {held}));
    }
    std::atomic<int> done{-1};
    std::thread save([&] { done = ZQConsumeStockQueue(db(), items); });
    if (isPg()) {
        auto queued = [&](const QStringList& of) {
            CQRowset rs(watcher.get());
            return rs.Open(QStringLiteral("SELECT COUNT(*) FROM ProcessStock WHERE ItemCode IN (%1)")
                               .arg(QStringList(int(of.size()), QStringLiteral("?")).join(QLatin1Char(','))),
                           QVariantList(of.cbegin(), of.cend()))
                ? rs.GetFieldValueInt(1)
                : -1;
        };
        const QStringList free{items[0], items[2]};
        for (int i = 0; i < 1000 && queued(free) != 0; ++i)
            QThread::msleep(10);
        EXPECT_EQ(queued(free), 0) << "the free items were not costed while another was held";
        EXPECT_EQ(queued({held}), 1);
        EXPECT_EQ(done.load(), -1) << "the costing ended with an item left queued";
        EXPECT_TRUE(holding->Commit());
        holding.reset();
    }
    save.join();
    EXPECT_EQ(done.load(), 3);
    EXPECT_EQ(count("ProcessStock"), 0);
    for (const QString& item : items) {
        SCOPED_TRACE(item.toStdString());
        EXPECT_NEAR(number("SELECT StockQty FROM ZQItem WHERE Code = ?", {item}), 6, 1e-9);
        EXPECT_NEAR(lineCost(item, "S1"), 400, 1e-9);
        const QString costed = snapshot(item);
        recalc(item);
        EXPECT_EQ(snapshot(item), costed);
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
    noteWrites({"ZQSTKLocation"});
    recalc(item);
    ASSERT_TRUE(ZQRecalcStockItem(db(), item));
    ASSERT_GE(db().Execute("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                           "SELECT Code, NULL, 1, 0, 0, 0 FROM ZQItem"),
              1);
    ASSERT_GE(ZQConsumeStockQueue(db()), 1);
    // The balances rebuilt from nothing give the same places.
    ASSERT_GE(db().Execute("DELETE FROM ZQStkWarehouse WHERE ItemCode = ?", {item}), 1);
    recalc(item);
    EXPECT_EQ(writes(), QStringList());
    EXPECT_EQ(ids(), before);

    struct Case {
        const char* name;
        StockStep step;
        QStringList writes;
        QStringList places;
    } cases[] = {
        {"a sale from one place", line(kStkSale, "S1", "2026/12/03", "W1", 4), {"ZQSTKLocation UPDATE"},
         {"W1|S|PC|6.000|2026/12/01", "W2|S|PC|5.000|2026/12/02"}},
        {"a place sold out", line(kStkSale, "S2", "2026/12/04", "W2", 5), {"ZQSTKLocation DELETE"}, {"W1|S|PC|6.000|2026/12/01"}},
        {"a new place", line(kStkBuy, "B3", "2026/12/05", "W3", 2, 100), {"ZQSTKLocation INSERT"},
         {"W1|S|PC|6.000|2026/12/01", "W3|S|PC|2.000|2026/12/05"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apply(item, c.step);
        recalc(item);
        EXPECT_EQ(writes(), c.writes);
        EXPECT_EQ(located(item), c.places);
    }
    EXPECT_EQ(ids().value(0), before.value(0)) << "the row of W1 stays";
    expectInvariants(item);
}

// A row of stock by location that stays at its place is written without its
// warehouse and shelf (which its index holds, so that the index is not
// rewritten), and reads back the same; a row taken for another place is
// given them.
TEST_P(StockEngineTest, AStockByLocationRowKeepsItsPlaceUnwritten)
{
    const QString item = newItem(0);
    apply(item, line(kStkBuy, "B1", "2026/12/01", "W1", 10, 1000));
    apply(item, line(kStkBuy, "B2", "2026/12/02", "W2", 5, 500));
    recalc(item);
    noteWrites({"ZQSTKLocation"});
    // The writes that name the place's columns, noted apart.
    if (isPg())
        ASSERT_GE(db().Execute("CREATE TRIGGER zq_test_place AFTER UPDATE OF WHCode, ShelfCode ON ZQSTKLocation "
                               "FOR EACH ROW EXECUTE FUNCTION zq_test_write('ZQSTKLocation PLACE')"),
                  0);
    else
        ASSERT_GE(db().Execute("CREATE TRIGGER zq_test_place AFTER UPDATE OF WHCode, ShelfCode ON ZQSTKLocation BEGIN "
                               "INSERT INTO ZQTestWrites VALUES ('ZQSTKLocation PLACE UPDATE'); END"),
                  0);
    const struct Case {
        const char* name;
        std::function<void()> run;
        QStringList writes;
        QStringList places;
    } cases[] = {
        {"a sale from one place",
         [&] {
             apply(item, line(kStkSale, "S1", "2026/12/03", "W1", 4));
             recalc(item);
         },
         {"ZQSTKLocation UPDATE"},
         {"W1|S|PC|6.000|2026/12/01", "W2|S|PC|5.000|2026/12/02"}},
        {"a sale and a stale unit at the other",
         [&] {
             ASSERT_EQ(db().Execute("UPDATE ZQSTKLocation SET UnitCode = 'BOX' WHERE ItemCode = ? AND WHCode = 'W2'", {item}), 1);
             writes();
             apply(item, line(kStkSale, "S2", "2026/12/04", "W1", 1));
             recalc(item);
         },
         {"ZQSTKLocation UPDATE", "ZQSTKLocation UPDATE"},
         {"W1|S|PC|5.000|2026/12/01", "W2|S|PC|5.000|2026/12/02"}},
        {"a row moved to a place without stock",
         [&] {
             ASSERT_EQ(db().Execute("UPDATE ZQSTKLocation SET WHCode = 'W9' WHERE ItemCode = ? AND WHCode = 'W2'", {item}), 1);
             writes();
             recalc(item);
         },
         {"ZQSTKLocation PLACE UPDATE", "ZQSTKLocation UPDATE"},
         {"W1|S|PC|5.000|2026/12/01", "W2|S|PC|5.000|2026/12/02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writes();
        c.run();
        EXPECT_EQ(writes(), c.writes);
        EXPECT_EQ(located(item), c.places);
    }
    expectInvariants(item);
}

// A costing writes only what differs from what is stored: a recalculation
// that changes nothing writes nothing, and a sale writes its own line's cost
// and the item's figures, not the cost of every receipt before it (an
// ordinary receipt of finished goods included).
TEST_P(StockEngineTest, ACostingWritesOnlyWhatChanged)
{
    const QString item = newItem(0), other = newItem(0);
    for (const QString& i : {item, other}) {
        apply(i, line(kStkFinishGoods, "F1", "2026/12/01", "W1", 10, 900));
        apply(i, line(kStkBuy, "B1", "2026/12/02", "W1", 10, 1100));
        apply(i, line(kStkSale, "S1", "2026/12/03", "W1", 4));
        recalc(i);
    }
    noteWrites({"ZQFinishGoodsSub", "ZQAPInvoiceSub", "ZQArInvoiceSub", "ZQStkWarehouse", "ZQSTKLocation", "ZQItem", "ZQStkPacking",
                "ZQStkCheckpoint"});
    const struct Case {
        const char* name;
        std::function<void()> run;
        QStringList writes;
    } cases[] = {
        {"every item recalculated again",
         [&] {
             ASSERT_GE(db().Execute("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                                    "SELECT Code, NULL, 1, 0, 0, 0 FROM ZQItem"),
                       2);
             ASSERT_EQ(ZQConsumeStockQueue(db()), 2);
         },
         {}},
        {"the item re-processed", [&] { ASSERT_TRUE(ZQRecalcStockItem(db(), item)); }, {}},
        {"a document that changed nothing", [&] { recalc(item); }, {}},
        {"a sale",
         [&] {
             apply(item, line(kStkSale, "S2", "2026/12/04", "W1", 5));
             writes(); // the clerk's own line
             recalc(item);
         },
         {"ZQArInvoiceSub UPDATE", "ZQItem UPDATE", "ZQSTKLocation UPDATE", "ZQStkWarehouse UPDATE"}},
        {"a purchase after the sales",
         [&] {
             apply(item, line(kStkBuy, "B2", "2026/12/05", "W1", 5, 800));
             writes();
             recalc(item);
         },
         {"ZQAPInvoiceSub UPDATE", "ZQItem UPDATE", "ZQSTKLocation UPDATE", "ZQStkWarehouse UPDATE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writes();
        c.run();
        EXPECT_EQ(writes(), c.writes);
    }
    EXPECT_NEAR(lineCost(item, "F1"), 900, 1e-9);
    EXPECT_NEAR(lineCost(item, "S2"), 500, 1e-9);
    expectInvariants(item);
}

// One service per company database.
TEST_P(StockEngineTest, ASecondServiceOnTheSameCompanyRefuses)
{
    auto first = openSecond();
    auto second = openSecond();
    ZQProcessLock a, b;
    // Asked from another connection or from the service's own, the answer
    // is the same; asking takes nothing a service then cannot take.
    const auto askers = {&db(), first.get(), second.get()};
    for (CQDataSource* asker : askers)
        EXPECT_FALSE(ZQProcessServiceRunning(*asker));
    ASSERT_TRUE(a.Acquire(*first));
    EXPECT_TRUE(a.Held(*first));
    for (CQDataSource* asker : askers)
        EXPECT_TRUE(ZQProcessServiceRunning(*asker));
    QString why;
    EXPECT_FALSE(b.Acquire(*second, &why));
    EXPECT_TRUE(why.contains("another processing service")) << why.toStdString();
    EXPECT_TRUE(a.Held(*first));
    a.Release();
    for (CQDataSource* asker : askers)
        EXPECT_FALSE(ZQProcessServiceRunning(*asker));
    EXPECT_TRUE(b.Acquire(*second));
    for (CQDataSource* asker : askers)
        EXPECT_TRUE(ZQProcessServiceRunning(*asker));
    b.Release();
    EXPECT_FALSE(ZQProcessServiceRunning(*second));
    // Asked as a column of a unit's own read (on the server), the answer is
    // the same, and once noted it serves the rest of that unit without a
    // statement; the next unit asks again.
    const bool server = db().Dialect().IsPostgreSQL();
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "a service holds the company" : "no service");
        if (held)
            ASSERT_TRUE(a.Acquire(*first));
        {
            CQUnitOfWork unit(db());
            const QString probe = ZQProcessServiceProbe(db());
            ASSERT_EQ(probe.isEmpty(), !server);
            if (server) {
                CQRowset rs(db());
                ASSERT_TRUE(rs.Open(QStringLiteral("SELECT 7, ") + probe));
                EXPECT_EQ(rs.GetFieldValueInt(2), held ? 1 : 0);
                ZQNoteProcessServiceRunning(db(), rs.GetFieldValueInt(2) != 0);
            }
            const long sent = ZQStatementCount(db());
            EXPECT_EQ(ZQProcessServiceRunning(db()), held);
            if (server)
                EXPECT_EQ(ZQStatementCount(db()), sent);
            unit.Rollback();
        }
        a.Release();
        // The noted answer was that unit's: the next one, and outside one, ask the server.
        {
            CQUnitOfWork unit(db());
            EXPECT_FALSE(ZQProcessServiceRunning(db()));
            unit.Rollback();
        }
        EXPECT_FALSE(ZQProcessServiceRunning(db()));
    }
}

ZQ_INSTANTIATE_DB_TEST(StockEngineTest);

// A transfer brings into the receiving place exactly what each of its lines
// took out of the sending one, as the form writes the pair of movements of a
// line (in, then out, both under the line's number): a transfer of an item's
// two lots, each at its own cost, or of an averaged item in two lines.
TEST_P(StockEngineTest, EachTransferLineBringsInExactlyWhatItTookOut)
{
    struct Out {
        const char* lot;
        double qty;
    };
    const struct {
        const char* name;
        int costType;
        std::vector<StockLine> bought;
        std::vector<Out> moved;
    } cases[] = {
        {"two lots at their own costs", 1, {{kStkBuy, "B1", "2026/12/01", "W1", 7, 1000, "L1"}, {kStkBuy, "B2", "2026/12/02", "W1", 6, 1300, "L2"}},
         {{"L1", 3}, {"L2", 2}}},
        {"an averaged item in two lines", 0, {{kStkBuy, "B1", "2026/12/01", "W1", 7, 1000}, {kStkBuy, "B2", "2026/12/02", "W1", 6, 1300.01}},
         {{"", 3}, {"", 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = newItem(c.costType);
        for (const StockLine& b : c.bought)
            apply(item, {Op::Line, b});
        const QString no = docNo(item, "T1");
        put("ZQStkTransfer", {{"DocNo", no}, {"DocDate", "2026/12/03"}, {"IsCompleteSave", 1}, {"IsCancel", 0}});
        for (int row = 0; row < int(c.moved.size()); ++row)
            for (const auto& [type, wh] : {std::pair{12, "W2"}, std::pair{13, "W1"}}) {
                QVariantMap l{{"DocNo", no}, {"DocDate", "2026/12/03"}, {"ItemCode", item}, {"WHCode", wh}, {"ShelfCode", "S"},
                              {"UnitCode", "PC"}, {"Qty", c.moved[size_t(row)].qty}, {"PackingRate1", 1}, {"PackingRate2", 1},
                              {"LineNumber", row}, {"TransState", 0}, {"MyType", type}};
                if (*c.moved[size_t(row)].lot)
                    l.insert("LotNumber", c.moved[size_t(row)].lot);
                put("ZQStkTransfSub3", l);
            }
        m_kindOf.insert(no, kStkTransferOut);
        recalc(item);
        for (int row = 0; row < int(c.moved.size()); ++row) {
            const auto cost = [&](int type) {
                return number("SELECT SumOfCost FROM ZQStkTransfSub3 WHERE DocNo = ? AND LineNumber = ? AND MyType = ?", {no, row, type});
            };
            EXPECT_GT(cost(13), 0) << "line " << row;
            EXPECT_EQ(cost(12), cost(13)) << "line " << row << " in and out";
        }
        // What the receiving place holds is what the sending one gave up.
        EXPECT_NEAR(number("SELECT SUM(Amount) FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = 'W2'", {item}),
                    number("SELECT SUM(SumOfCost) FROM ZQStkTransfSub3 WHERE DocNo = ? AND MyType = 13", {no}), 1e-9);
        double bought = 0;
        for (const StockLine& b : c.bought)
            bought += b.value;
        EXPECT_NEAR(number("SELECT SUM(Amount) FROM ZQStkWarehouse WHERE ItemCode = ?", {item}), bought, 1e-9) << "nothing made or lost";
        expectInvariants(item);
    }
}
