// The stock of an item at the end of a day, as the forms ask it of the engine
// (FunctionStock) and as the engine answers it: from the movements up to the
// day, or from a state it keeps plus the lines after it, the same figures.

#include "StockFixture.h"

#include "ZQStockService.h"

#include <QDate>
#include <deque>
#include <optional>

namespace {
using Op = StockStep::Op;
using StockSteps::line;
} // namespace

class StockAtDateTest : public StockTest {};

// Stock at the end of a day, per warehouse and shelf, in the stock unit, as
// the forms read it from FunctionStockResult.
TEST_P(StockAtDateTest, StockAtADateCountsTheMovementsUpToThatDay)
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

// The stock at the end of a day of an averaged item with a long history is
// answered from the state kept at the start of the latest day up to the day
// after, plus the lines from that day on; a line before that state is not
// read again. Where a state may no longer hold (a document saved and not
// yet costed dated before it, in the queue or held by the unit still open,
// a request for the whole history, an item now kept by lot) the movements
// are read from the start. Either way every day's stock is that of the
// movements.
TEST_P(StockAtDateTest, TheStockAtADateIsTheLatestKeptStatePlusTheLinesAfterIt)
{
    constexpr int kMoves = 3 * kZQStockCheckpointSpan + 8;
    std::deque<QByteArray> texts;
    auto text = [&](const QString& t) { return texts.emplace_back(t.toLatin1()).constData(); };
    auto dayOf = [&](int i) { return text(QDate(2026, 1, 1).addDays(i).toString("yyyy/MM/dd")); };
    // The stock of a day by warehouse and shelf, as text.
    auto atDay = [&](const QString& item, const QString& day, bool kept) {
        std::vector<ZQStockBalance> at;
        EXPECT_TRUE(kept ? ZQStockAtDate(db(), item, day, at) : ZQStockAtDateOfMovements(db(), item, day, at));
        QStringList out;
        for (const ZQStockBalance& b : at)
            if (std::fabs(b.qty) > 1e-9)
                out << QStringLiteral("%1|%2=%3").arg(b.wh, b.shelf).arg(b.qty);
        return out.join(';');
    };
    auto everyDayAgrees = [&](const QString& item) {
        for (int i = -1; i <= kMoves + 1; ++i)
            EXPECT_EQ(atDay(item, dayOf(i), true), atDay(item, dayOf(i), false)) << dayOf(i);
        EXPECT_EQ(atDay(item, QString(), true), atDay(item, QString(), false)) << "no day";
    };
    enum What { Costed, QueuedBefore, HeldBefore, QueuedWhole, QueuedAfter, NowByLot };
    struct Case {
        const char* name;
        What what;
    } cases[] = {
        {"costed", Costed},
        {"a purchase back-dated before two kept days, queued for the service", QueuedBefore},
        {"a purchase back-dated before two kept days, in the unit still open", HeldBefore},
        {"an earlier line changed and the whole history queued by the tools", QueuedWhole},
        {"a purchase after the last kept day, queued for the service", QueuedAfter},
        {"the item kept by lot since, a back-dated purchase costed", NowByLot},
    };
    struct Reset { ~Reset() { ZQSetStockInProcess(false); } } reset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = newItem(0);
        for (int i = 0; i < kMoves; ++i)
            apply(item, i % 2 == 0 ? line(kStkBuy, text(QStringLiteral("B%1").arg(i)), dayOf(i), i % 4 ? "W1" : "W2", 10, 1000 + 10 * i)
                                   : line(kStkSale, text(QStringLiteral("S%1").arg(i)), dayOf(i), "W1", 6));
        replayWhole(item);
        ASSERT_EQ(count("ZQStkCheckpoint", QStringLiteral("ItemCode = '%1' AND IsPlace = 0").arg(item)), 3);
        const char* back = dayOf(kZQStockCheckpointSpan - 3);
        std::optional<CQUnitOfWork> unit;
        switch (c.what) {
        case Costed: {
            // A line before the last kept day changed behind the engine's back: unseen from it on.
            const QString last = dayOf(3 * kZQStockCheckpointSpan);
            const QString before = atDay(item, last, true);
            ASSERT_EQ(db().Execute("UPDATE ZQArInvoiceSub SET Qty = Qty + 3 WHERE DocNo = ?", {docNo(item, text("S1"))}), 1);
            EXPECT_EQ(atDay(item, last, true), before);
            EXPECT_NE(atDay(item, last, false), before);
            ASSERT_EQ(db().Execute("UPDATE ZQArInvoiceSub SET Qty = Qty - 3 WHERE DocNo = ?", {docNo(item, text("S1"))}), 1);
            break;
        }
        case QueuedBefore:
            apply(item, line(kStkBuy, "NEW", back, "W2", 25, 2500));
            ASSERT_TRUE(QueueStockProcess(db(), item, back, kQueuePurchaseInvoice, kQueueNew));
            break;
        case HeldBefore:
            ZQSetStockInProcess(true);
            unit.emplace(db());
            apply(item, line(kStkBuy, "NEW", back, "W2", 25, 2500));
            ASSERT_TRUE(QueueStockProcess(db(), item, back, kQueuePurchaseInvoice, kQueueNew));
            ASSERT_EQ(count("ProcessStock", QStringLiteral("ItemCode = '%1'").arg(item)), 0) << "the row is held, not written";
            break;
        case QueuedWhole:
            ASSERT_EQ(db().Execute("UPDATE ZQArInvoiceSub SET Qty = Qty + 3 WHERE DocNo = ?", {docNo(item, text("S1"))}), 1);
            ASSERT_GE(db().Execute("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                                   "VALUES (?, NULL, 1, 0, 0, 0)",
                                   {item}),
                      1);
            break;
        case QueuedAfter:
            apply(item, line(kStkSale, "NEW", dayOf(kMoves), "W1", 4));
            ASSERT_TRUE(QueueStockProcess(db(), item, dayOf(kMoves), kQueueSalesInvoice, kQueueNew));
            break;
        case NowByLot:
            ASSERT_EQ(db().Execute("UPDATE ZQItem SET CostType = 1 WHERE Code = ?", {item}), 1);
            apply(item, line(kStkBuy, "NEW", back, "W2", 25, 2500));
            ASSERT_TRUE(QueueStockProcess(db(), item, back, kQueuePurchaseInvoice, kQueueNew));
            ASSERT_EQ(ZQConsumeStockQueue(db(), {item}), 1);
            break;
        }
        everyDayAgrees(item);
        if (unit) {
            EXPECT_TRUE(unit->Commit());
            unit.reset();
            ZQSetStockInProcess(false);
        }
        // Costed, the states are kept again, and the answers still agree.
        if (count("ProcessStock", QStringLiteral("ItemCode = '%1'").arg(item)) > 0)
            ASSERT_EQ(ZQConsumeStockQueue(db(), {item}), 1);
        everyDayAgrees(item);
    }
}

ZQ_INSTANTIATE_DB_TEST(StockAtDateTest);
