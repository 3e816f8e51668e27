/*
 * Drives the stock costing engine from short scenarios: a test makes an item, feeds StockStep
 * values to apply, which writes, changes or removes document rows, and a Recalc step queues the
 * item and lets the engine cost it. The result is then read back as numbers or text, or checked as
 * a whole by expectInvariants. StockTablesOf maps a kind of line to its tables, and m_kindOf
 * remembers each document's kind, so a document needs a Line step before other operations can
 * reach it. Items must be recalculated before their invariants are checked, and the books are
 * reconciled again at teardown.
 */
#pragma once
// A company database with stock documents written as their forms store them:
// a header saved completely and its current lines, one table per kind.

#include "ZQBooksCheck.h"
#include "../forms/DocFunctionsFixture.h"
#include "ZQDocQueues.h"
#include "ZQSchema.h"
#include "ZQStockEngine.h"

#include <QHash>
#include <cmath>

// The members without a default come first, so a braced list may stop after qty or value. The
// texts are plain pointers and must outlive the step; string literals do.
struct StockLine {
    int kind;
    const char* doc;
    const char* date;
    const char* wh;
    double qty;
    double value = 0;    // purchase amount or adjustment amount
    // An empty lot leaves LotNumber out of the insert, so the column is not written at all.
    const char* lot = "";
    double rate1 = 1;    // stock units in one unit of the line
    const char* shelf = "S";
};
// For Line the whole StockLine is used. The other operations take at most doc, qty and value from
// it, and Recalc takes nothing.
struct StockStep {
    enum class Op { Line, Edit, Cancel, Delete, Lock, Recalc } op;
    StockLine line;
};

// The steps of a movement scenario: a document's line, and an operation on a
// stored document.
namespace StockSteps {
// Lot, rate1 and shelf keep their defaults here; a test that needs them fills the StockLine
// itself.
inline StockStep line(int kind, const char* doc, const char* date, const char* wh, double qty, double value = 0)
{
    return {StockStep::Op::Line, {kind, doc, date, wh, qty, value}};
}
// The kind is 0 because apply looks up the kind stored with the document. Quantity and value
// matter only to Edit.
inline StockStep on(StockStep::Op op, const char* doc, double qty = 0, double value = 0)
{
    return {op, {0, doc, "", "", qty, value}};
}
} // namespace StockSteps

// The tables of one kind of line.
struct StockTables {
    const char* header;
    const char* lines;
    const char* qty;
    const char* value; // or nullptr
    // expectInvariants puts "l." in front of this text, so it must be one condition that starts
    // with a column name.
    const char* extra; // a condition telling its lines from others of the table, or ""
};

// Both directions of an adjustment share their tables, and so do both directions of a transfer, so
// only the extra condition separates them. A kind not listed gives empty table names, which no
// statement can use.
inline StockTables StockTablesOf(int kind)
{
    switch (kind) {
    case kStkBuy: return {"ZQAPInvoice", "ZQAPInvoiceSub", "Qty", "HomeAmount", ""};
    case kStkSale: return {"ZQArInvoice", "ZQArInvoiceSub", "Qty", nullptr, ""};
    case kStkSupplierReturn: return {"ZQStkRefund", "ZQStkRefundSub", "DiscQty", "HomeAmount", ""};
    case kStkAdjustIn: return {"ZQStkAdjust", "ZQStkAdjustSub", "Qty", "Amount", "AdjMark = 0"};
    case kStkAdjustOut: return {"ZQStkAdjust", "ZQStkAdjustSub", "Qty", "Amount", "AdjMark = 1"};
    // apply stores the kind itself in MyType, so the 12 and 13 in these conditions must equal
    // kStkTransferIn and kStkTransferOut. Otherwise the totals of expectInvariants would miss the
    // transfer lines.
    case kStkTransferIn: return {"ZQStkTransfer", "ZQStkTransfSub3", "Qty", nullptr, "MyType = 12"};
    case kStkTransferOut: return {"ZQStkTransfer", "ZQStkTransfSub3", "Qty", nullptr, "MyType = 13"};
    case kStkCustomerReturn: return {"ZQCreditNote", "ZQCreditNoteSub", "DiscQty", nullptr, ""};
    case kStkFinishGoods: return {"ZQFinishGoods", "ZQFinishGoodsSub", "Qty", "Amount", ""};
    default: return {"", "", "", nullptr, ""};
    }
}

// The queue kind with which the form of a kind of line queues its items.
inline int StockQueueKindOf(int kind)
{
    // Both transfer kinds queue alike, and both adjustment kinds are served by the default.
    switch (kind) {
    case kStkBuy: return kQueuePurchaseInvoice;
    case kStkSale: return kQueueSalesInvoice;
    case kStkSupplierReturn: return kQueueStkReturn;
    case kStkTransferIn:
    case kStkTransferOut: return kQueueStockTransfer;
    case kStkCustomerReturn: return kQueueSalesCreditNote;
    case kStkFinishGoods: return kQueueFinishGood;
    default: return kQueueStockAdjust;
    }
}

class StockTest : public DocFunctionsTest {
protected:
    // The check runs before the base class tears down because it still needs the open database. A
    // skipped or fatally failed test may have no usable database or a half-written scenario, so it
    // is left out; after a non-fatal failure the check still runs.
    void TearDown() override
    {
        // The books agree with each other after every test.
        if (!IsSkipped() && !HasFatalFailure())
            ZQExpectBooksReconciled(db());
        DocFunctionsTest::TearDown();
    }
    void SetUp() override
    {
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // tested here before the database is touched.
        DocFunctionsTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // Line tables of documents that other modules bring, where they do not exist yet.
        const QString lineCols = QStringLiteral(
            "RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ItemCode TEXT, WHCode TEXT, ShelfCode TEXT, UnitCode TEXT, "
            "MyType INTEGER, %1 DOUBLE PRECISION DEFAULT 0, PackingRate1 DOUBLE PRECISION DEFAULT 1, "
            "PackingRate2 DOUBLE PRECISION DEFAULT 1, behindindex INTEGER, IsLockCost INTEGER DEFAULT 0, "
            "SumOfCost DOUBLE PRECISION, LotNumber TEXT, @LINE_STATUS@");
        for (const auto& [header, lines, qty] : {std::tuple{"ZQStkTransfer", "ZQStkTransfSub3", "Qty"},
                                                 std::tuple{"ZQCreditNote", "ZQCreditNoteSub", "DiscQty"}}) {
            ensure(header, ZQExpandSchema(QStringLiteral("CREATE TABLE %1 (RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, @DOC_STATUS@)")
                                              .arg(QLatin1String(header)),
                                          db()));
            ensure(lines, ZQExpandSchema(QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(lines), lineCols.arg(QLatin1String(qty))),
                                         db()));
        }
    }

    QString newItem(int costType)
    {
        // Codes run IT1, IT2 and so on within a test. Quantities are in PC, and both costs start
        // at zero, so a later cost comes from the documents.
        const QString code = QStringLiteral("IT%1").arg(++m_items);
        put("ZQItem", {{"Code", code}, {"Name1", "Item " + code}, {"DefStkUnitCode", "PC"}, {"StockType", 0}, {"StockProcess", 1},
                       {"CostType", costType}, {"StandardCost", 0}, {"AverageCost", 0}});
        return code;
    }

    // The item code in front keeps documents of different items apart, so one scenario can run for
    // several items in the same database: "A" becomes IT1-A and IT2-A.
    QString docNo(const QString& item, const char* doc) const { return item + QLatin1Char('-') + QLatin1String(doc); }

    // Returns void because the ASSERT macros need it. A failed one leaves only this function, so a
    // caller looping over steps goes on unless it checks for fatal failures.
    void apply(const QString& item, const StockStep& s)
    {
        const QString no = docNo(item, s.line.doc);
        switch (s.op) {
        case StockStep::Op::Line: {
            const StockTables t = StockTablesOf(s.line.kind);
            // A later line of the same document overwrites the kind. That does no harm for a
            // transfer with an out line and an in line, since both kinds lead to the same tables.
            m_kindOf.insert(no, s.line.kind);
            // Only the first line of a document writes the header, so the header keeps that line's
            // date even if later lines carry another.
            if (count(QLatin1String(t.header), QStringLiteral("DocNo = '%1'").arg(no)) == 0)
                put(QLatin1String(t.header), {{"DocNo", no}, {"DocDate", s.line.date}, {"IsCompleteSave", 1}, {"IsCancel", 0}});
            // Any rate other than 1 makes the unit BOX: quantity 2 with rate1 12 is stored as 2
            // BOX and stands for 24 stock units. The line number runs on through the whole test
            // rather than starting again for each document.
            QVariantMap v{{"DocNo", no}, {"DocDate", s.line.date}, {"ItemCode", item}, {"WHCode", s.line.wh}, {"ShelfCode", s.line.shelf},
                          {"UnitCode", s.line.rate1 == 1 ? "PC" : "BOX"}, {"PackingRate1", s.line.rate1}, {"PackingRate2", 1},
                          {"LineNumber", ++m_lines}, {"TransState", 0}, {QLatin1String(t.qty), s.line.qty}};
            // Kinds without a value column, such as sales and transfers, silently drop the value
            // given in the step.
            if (t.value)
                v.insert(QLatin1String(t.value), s.line.value);
            if (*s.line.lot)
                v.insert("LotNumber", s.line.lot);
            // This mark is what the conditions in StockTablesOf read to tell adjustments in from
            // adjustments out.
            if (s.line.kind == kStkAdjustIn || s.line.kind == kStkAdjustOut)
                v.insert("AdjMark", s.line.kind == kStkAdjustOut ? 1 : 0);
            if (s.line.kind == kStkAdjustIn || s.line.kind == kStkAdjustOut || s.line.kind == kStkTransferIn
                || s.line.kind == kStkTransferOut)
                v.insert("MyType", s.line.kind);
            put(QLatin1String(t.lines), v);
            break;
        }
        // Changes all lines of the document to the same quantity. Where the kind has a value
        // column, that is overwritten too, so an Edit of a purchase that gives only a quantity
        // sets its amount to 0. Dates stay as they were.
        case StockStep::Op::Edit: {
            const StockTables t = StockTablesOf(m_kindOf.value(no));
            ASSERT_GE(db().Execute(QStringLiteral("UPDATE %1 SET %2 = ?%3 WHERE DocNo = ?")
                                       .arg(QLatin1String(t.lines), QLatin1String(t.qty),
                                            t.value ? QStringLiteral(", %1 = %2").arg(QLatin1String(t.value)).arg(s.line.value) : QString()),
                                   {s.line.qty, no}),
                      1);
            break;
        }
        // Only the header is marked; the lines keep TransState 0. That is why expectInvariants
        // looks at the header to leave cancelled documents out.
        case StockStep::Op::Cancel:
            ASSERT_EQ(db().Execute(QStringLiteral("UPDATE %1 SET IsCancel = 1 WHERE DocNo = ?")
                                       .arg(QLatin1String(StockTablesOf(m_kindOf.value(no)).header)),
                                   {no}),
                      1);
            break;
        // The row counts make the step fail if the document was never stored or is already gone.
        // Its entry in m_kindOf stays, so lineCost can still find the table afterwards.
        case StockStep::Op::Delete: {
            const StockTables t = StockTablesOf(m_kindOf.value(no));
            ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM %1 WHERE DocNo = ?").arg(QLatin1String(t.lines)), {no}), 1);
            ASSERT_EQ(db().Execute(QStringLiteral("DELETE FROM %1 WHERE DocNo = ?").arg(QLatin1String(t.header)), {no}), 1);
            break;
        }
        // Locks all lines of the document, and fails if it has none.
        case StockStep::Op::Lock:
            ASSERT_GE(db().Execute(QStringLiteral("UPDATE %1 SET IsLockCost = 1 WHERE DocNo = ?")
                                       .arg(QLatin1String(StockTablesOf(m_kindOf.value(no)).lines)),
                                   {no}),
                      1);
            break;
        case StockStep::Op::Recalc:
            recalc(item);
            break;
        }
    }

    // As the forms ask for it: queue the item, the engine consumes the queue.
    void recalc(const QString& item)
    {
        // The queue kind is the adjustment one whatever documents changed. The asserts require
        // that the engine reports one processed and leaves no queue row for this item.
        ASSERT_TRUE(QueueStockProcess(db(), item, "2026/12/01", kQueueStockAdjust, kQueueChanged));
        ASSERT_EQ(ZQConsumeStockQueue(db(), {item}), 1);
        ASSERT_EQ(count("ProcessStock", QStringLiteral("ItemCode = '%1'").arg(item)), 0);
    }

    // The tools' request for the item's whole history, consumed at once.
    void replayWhole(const QString& item)
    {
        // Written straight into the queue with no date, unlike recalc, which queues from a given
        // day.
        ASSERT_GE(db().Execute("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                               "VALUES (?, NULL, 1, 0, 0, 0)",
                               {item}),
                  1);
        ASSERT_EQ(ZQConsumeStockQueue(db(), {item}), 1);
    }

    // The states the engine keeps for an item, as text: those at the start of
    // a day and the one after its last movement costed.
    QStringList keptStates(const QString& item)
    {
        // The checkpoints are sorted by date and place, so lists taken before and after an action
        // can be compared directly.
        return rows("SELECT CheckDate, IsPlace, WHCode, ShelfCode, Qty, Amount, AverageCost, LastReceipt FROM ZQStkCheckpoint "
                    "WHERE ItemCode = ? ORDER BY CheckDate, IsPlace, WHCode, ShelfCode",
                    {item})
            + rows("SELECT IsPlace, Qty, Amount, AverageCost, DocDate, Since, BehindIndex, Source, LastDocNo, LineRow, Detail "
                   "FROM ZQStkRunState WHERE ItemCode = ?",
                   {item});
    }

    double lineCost(const QString& item, const char* doc)
    {
        const QString no = docNo(item, doc);
        // Sums over the whole document without regard to direction: a transfer with 50 on its out
        // line and 50 on its in line gives 100.
        return number(QStringLiteral("SELECT SUM(SumOfCost) FROM %1 WHERE DocNo = ?").arg(QLatin1String(StockTablesOf(m_kindOf.value(no)).lines)),
                      {no});
    }

    // The rows the engine keeps for an item, as text.
    QString snapshot(const QString& item)
    {
        QStringList out;
        CQRowset rs(db());
        if (rs.Open("SELECT WHCode, ShelfCode, UnitCode, Qty, Amount, AverageCost, ReserveQty, RemainInQty, DocDate FROM ZQStkWarehouse "
                    "WHERE ItemCode = ? ORDER BY WHCode, ShelfCode",
                    QVariantList{item}))
            for (; !rs.IsEOF(); rs.FetchRow()) {
                QStringList row;
                for (int c = 1; c < rs.GetColumnCount(); ++c)
                    row << rs.GetFieldValue(c);
                out << row.join('|');
            }
        // The same rowset is opened again for each line table below, so the first result is closed
        // here.
        rs.Close();
        out << scalar("SELECT StockQty || '|' || Amount || '|' || AverageCost FROM ZQItem WHERE Code = ?", {item});
        // Costs are listed line by line, so a rebuild that moves cost from one line to another
        // shows up even when the totals agree.
        for (const char* t : {"ZQAPInvoiceSub", "ZQArInvoiceSub", "ZQStkRefundSub", "ZQStkAdjustSub", "ZQStkTransfSub3", "ZQCreditNoteSub"})
            if (rs.Open(QStringLiteral("SELECT RowOrder, SumOfCost FROM %1 WHERE ItemCode = ? ORDER BY RowOrder").arg(QLatin1String(t)),
                        QVariantList{item}))
                for (; !rs.IsEOF(); rs.FetchRow())
                    out << QStringLiteral("%1:%2=%3").arg(QLatin1String(t), rs.GetFieldValue(1), rs.GetFieldValue(2));
        return out.join('\n');
    }

    // The engine's invariants for an item: warehouse rows add up to the item's
    // totals; what came in equals what went out plus what is left; a rebuild
    // from nothing changes no row.
    void expectInvariants(const QString& item)
    {
        EXPECT_NEAR(number("SELECT SUM(Qty) FROM ZQStkWarehouse WHERE ItemCode = ?", {item}),
                    number("SELECT StockQty FROM ZQItem WHERE Code = ?", {item}), 1e-6);
        const double left = number("SELECT Amount FROM ZQItem WHERE Code = ?", {item});
        EXPECT_NEAR(number("SELECT SUM(Amount) FROM ZQStkWarehouse WHERE ItemCode = ?", {item}), left, 1e-6);
        // Example: a purchase costed at 100 and a sale costed at 40 must leave an amount of 60. A
        // transfer adds its cost to both sides, so equal costs on its two lines cancel out.
        double in = 0, out = 0;
        for (int kind : {kStkFinishGoods, kStkBuy, kStkSale, kStkSupplierReturn, kStkAdjustIn, kStkAdjustOut, kStkTransferIn,
                         kStkTransferOut, kStkCustomerReturn}) {
            const StockTables t = StockTablesOf(kind);
            // Without the extra condition, an adjustment in of 30 would be counted as 30 in and 30
            // out and vanish from the difference. Lines of cancelled documents and lines with
            // another TransState are left out.
            const double v = number(QStringLiteral("SELECT SUM(l.SumOfCost) FROM %1 l WHERE l.ItemCode = ? AND l.TransState = 0%2 "
                                                   "AND EXISTS (SELECT 1 FROM %3 h WHERE h.DocNo = l.DocNo AND h.IsCancel = 0)")
                                        .arg(QLatin1String(t.lines), *t.extra ? QStringLiteral(" AND l.") + QLatin1String(t.extra) : QString(),
                                             QLatin1String(t.header)),
                                    {item});
            (ZQStockKindIsIn(kind) ? in : out) += v;
        }
        EXPECT_NEAR(in - out, left, 1e-6);
        // Stock by location holds the places that have stock, as the warehouse rows give them.
        auto places = [&](const char* sql) {
            // The quantity must be the fourth column of the query. Rows within 1e-7 of zero are
            // skipped, so an emptied place may keep its row in one table and not in the other. Six
            // decimals hide rounding noise.
            QStringList out;
            CQRowset rs(db());
            if (rs.Open(QString::fromLatin1(sql), QVariantList{item}))
                for (; !rs.IsEOF(); rs.FetchRow())
                    if (std::fabs(rs.GetFieldValueDouble(4)) > 1e-7)
                        out << QStringLiteral("%1|%2|%3|%4").arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3))
                                   .arg(rs.GetFieldValueDouble(4), 0, 'f', 6);
            return out.join(';');
        };
        EXPECT_EQ(places("SELECT WHCode, ShelfCode, UnitCode, Qty FROM ZQSTKLocation WHERE ItemCode = ? ORDER BY WHCode, ShelfCode"),
                  places("SELECT WHCode, ShelfCode, UnitCode, Qty FROM ZQStkWarehouse WHERE ItemCode = ? ORDER BY WHCode, ShelfCode"));
        // The snapshot must be taken before the delete. The comparison is of exact text, so the
        // item has to be fully recalculated beforehand, or costs still pending would show as a
        // difference. The check also runs the engine, which matters to a test that watches writes
        // or kept states.
        const QString before = snapshot(item);
        // Zero deleted rows is accepted, since an item may have no warehouse rows.
        ASSERT_GE(db().Execute("DELETE FROM ZQStkWarehouse WHERE ItemCode = ?", {item}), 0);
        recalc(item);
        EXPECT_EQ(snapshot(item), before);
    }

    // The rows of an item's stock by location, as text, every row (also those
    // at zero): place, unit, quantity and last receipt.
    QStringList located(const QString& item)
    {
        // RowOrder comes last in the sort, so several rows for one place keep a fixed order and
        // remain visible as duplicates.
        QStringList out;
        CQRowset rs(db());
        if (rs.Open("SELECT WHCode, ShelfCode, UnitCode, Qty, DocDate FROM ZQSTKLocation WHERE ItemCode = ? "
                    "ORDER BY WHCode, ShelfCode, RowOrder",
                    QVariantList{item}))
            for (; !rs.IsEOF(); rs.FetchRow())
                out << QStringLiteral("%1|%2|%3|%4|%5")
                           .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3))
                           .arg(rs.GetFieldValueDouble(4), 0, 'f', 3)
                           .arg(rs.GetFieldValue(5));
        return out;
    }

    // From now on every row written to the tables given is noted (by
    // triggers); writes() gives the notes since the last call, sorted, each
    // as "table OP".
    void noteWrites(const QStringList& tables)
    {
        // The table, function and triggers are created without a check for existing ones, so call
        // this once per test with all tables of interest.
        ASSERT_GE(db().Execute("CREATE TABLE ZQTestWrites (Op TEXT)"), 0);
        // PostgreSQL triggers can only call a function, so one shared function gets the table name
        // as its argument. Its NULL result is ignored because the triggers fire after the row is
        // written.
        if (isPg())
            ASSERT_GE(db().Execute("CREATE FUNCTION zq_test_write() RETURNS trigger AS $$ BEGIN "
                                   "INSERT INTO ZQTestWrites VALUES (TG_ARGV[0] || ' ' || TG_OP); RETURN NULL; END $$ LANGUAGE plpgsql"),
                      0);
        for (const QString& t : tables) {
            if (isPg()) {
                ASSERT_GE(db().Execute(QStringLiteral("CREATE TRIGGER zq_test_write_%1 AFTER INSERT OR UPDATE OR DELETE ON %1 "
                                                      "FOR EACH ROW EXECUTE FUNCTION zq_test_write('%1')")
                                           .arg(t)),
                          0);
                continue;
            }
            // Here a trigger serves one operation and holds its own statement, so each table needs
            // three. The notes read the same on both databases, for example "ZQItem UPDATE", one
            // for each row touched: an update of three rows leaves three notes.
            for (const char* op : {"INSERT", "UPDATE", "DELETE"})
                ASSERT_GE(db().Execute(QStringLiteral("CREATE TRIGGER zq_test_write_%1_%2 AFTER %2 ON %1 BEGIN "
                                                      "INSERT INTO ZQTestWrites VALUES ('%1 %2'); END")
                                           .arg(t, QLatin1String(op))),
                          0);
        }
    }
    QStringList writes()
    {
        // Read first, then cleared, so the next call starts empty. The clearing uses EXPECT
        // because ASSERT cannot be used in a function that returns a value.
        const QStringList out = rows("SELECT Op FROM ZQTestWrites ORDER BY Op");
        EXPECT_GE(db().Execute("DELETE FROM ZQTestWrites"), 0);
        return out;
    }

    // The test framework builds a new fixture object for each test, so both counters start again
    // at zero.
    int m_items = 0, m_lines = 0;
    // Keyed by the full document number from docNo, not by the short name used in the steps.
    QHash<QString, int> m_kindOf;
};
