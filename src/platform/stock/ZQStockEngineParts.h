#pragma once
// What the parts of the stock engine share inside the library: the memo of
// the schema, the reads sent along the movements, and the writing of an
// item's outputs, which the costing of the queue (ZQStockQueue.cpp) drives.

#include "ZQStockEngine.h"

#include "ZQDataAccess.h"
#include "ZQSql.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "zq_stockengine_export.h"

namespace zqstock {

const double kEps = 1e-9;
// True for a value read as none: NULL or an empty text (a number is never
// blank; told without writing it as text, which a costing did for two
// columns of every line it read).
inline bool ZQStockBlank(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}
inline bool differs(double a, double b) { return std::fabs(a - b) > 1e-7; }
// What an outgoing line of an averaged item of q takes out of a stock of qty
// worth value at the average avg (before the company's rounding): the last of
// the stock takes what value is left, so nothing is lost to rounding; any other
// line the average, so that lines going out at one average cost the same in
// any order.
inline double averagedCostOut(double q, double qty, double value, double avg)
{
    return std::fabs(q - qty) < kEps && qty > kEps ? value : q * avg;
}

// What the engine asks of a connection's schema: which tables exist and their
// columns. On a file the dialect answers each question with a statement (it
// checks the schema's counter every time), and one costing asks some two
// hundred; so each call of the engine on a file (a pass, the outermost one
// on the connection) checks the counter once, and the answers learnt are kept
// for as long as it stays where it was. An answer that a table is missing is
// kept for the pass only (it may have been a failed question). On a server
// the dialect's own answers serve.
struct ZQ_STOCKENGINE_EXPORT SchemaMemo {
    const CQDataSource* ds = nullptr;
    QString file;
    qint64 version = -1;
    int depth = 0; // passes open on ds
    QHash<QString, bool> tables;         // by lower-case name
    QHash<QString, QStringList> columns; // by lower-case name
    QHash<QString, QSet<QString>> columnSets; // the same, each name case-folded (columnExists)
    QSet<QString> missing;               // tables found missing in this pass
    // The order tables the document flow marks and the condition of the
    // lines each marks (see flowTables in ZQStockWrite.cpp), for the order
    // tables that keep IsProcess (flowOf); empty flowOf: not learnt.
    std::vector<bool> flowOf;
    std::vector<std::pair<QString, QString>> flowTables;
};
extern ZQ_STOCKENGINE_EXPORT thread_local SchemaMemo t_schema;

class ZQ_STOCKENGINE_EXPORT SchemaPass {
public:
    explicit SchemaPass(CQDataSource& ds)
    {
        SchemaMemo& m = t_schema;
        if (m.depth > 0) {
            if (m.ds == &ds) {
                ++m.depth;
                m_open = true;
            }
            return; // another connection's pass: its questions go to the dialect
        }
        if (!ds.Dialect().IsSQLite())
            return;
        CQRowset rs(ds);
        const qint64 v = rs.Open(QStringLiteral("PRAGMA schema_version"), QVariantList{}) && !rs.IsEOF()
            ? rs.GetFieldValueEx(1).toLongLong()
            : -1;
        if (v < 0)
            return;
        if (m.ds != &ds || m.file != ds.Params().file || m.version != v) {
            m = SchemaMemo();
            m.ds = &ds;
            m.file = ds.Params().file;
            m.version = v;
        }
        m.missing.clear();
        m.depth = 1;
        m_open = true;
    }
    ~SchemaPass()
    {
        if (m_open)
            --t_schema.depth;
    }
    SchemaPass(const SchemaPass&) = delete;
    SchemaPass& operator=(const SchemaPass&) = delete;

private:
    bool m_open = false;
};

// A queue row held in memory by a unit of work that may cost its items
// itself (see ZQQueueStockRow): its number (below 0), item and the values
// of its ProcessStock row.
struct ZQ_STOCKENGINE_EXPORT HeldQueueRow {
    qint64 id = 0;
    QString item;
    QVariant date;
    int flag = 0, flow = 1, kind = 0, processCase = 0;
};
// The rows held by the unit open on ds, of the items given (of every item
// when none is); and those of them that a costing took, dropped.
ZQ_STOCKENGINE_EXPORT void heldQueueRows(const CQDataSource& ds, const QStringList& items,
                                         const std::function<void(const HeldQueueRow&)>& take);
ZQ_STOCKENGINE_EXPORT void dropHeldQueueRows(const CQDataSource& ds, const QSet<qint64>& ids);

// What a queue row (its DocDate, ProcessType and ProcessFlag) asks of its
// item's costing, added to what its other rows ask: from the earliest day a
// document names, or (whole) from the first movement.
ZQ_STOCKENGINE_EXPORT void addQueuedDay(QString& from, bool& whole, const QString& date, int type, int flag);

// Picks are read a few hundred items to a statement.
const int kPickChunk = 200;

// The items a read takes (a few hundred of them, none twice), as the text
// of its FROM and WHERE and their values, padded to one of a few lengths
// (ZQPaddedRowCount) so that a few texts serve. On a file the items are a
// list of values the table is joined to, each one probe of its index of
// items: a list after IN is first made into a sorted table of its own, some
// 2,500 instructions an item, for every part of every read (the list is
// padded with nothing, NULL, which no row matches). On a server the items
// are one array whose elements the rows are matched with (the list in one
// value: one text for every count). For one item or a list that holds the
// empty code on a file, the list after IN (padded with the last item
// again). With any (a table and the condition of the
// rows the read may find, "T WHERE ..."), on a file a row of its own is
// joined first that is there only when some such row is: a read for lines
// that mostly are none (of units, of order lines waiting for the document
// flow) then looks up nothing for each item, and its count is nought.
struct ZQ_STOCKENGINE_EXPORT ItemsJoin {
    QString from;  // before the table in FROM ("(VALUES ...) v CROSS JOIN "), or empty
    QString match; // the condition on the item's column
    QVariantList params; // the values of from (first) or of match
};
ZQ_STOCKENGINE_EXPORT ItemsJoin itemsJoin(const CQDataSource& ds, const QStringList& items, const QString& column,
                                          const QString& any = QString());

// Another read sent with the first statement of a read of movements, so that
// it costs no round trip of its own and sees what the movements saw: a
// select of as many columns as the movements' (see readSources) whose first
// is its part (below 0), and what takes its rows.
struct ZQ_STOCKENGINE_EXPORT AlongRead {
    int part = -1;
    QString sql;
    QVariantList params;
    std::function<void(const CQRowset&)> row;
};

ZQ_STOCKENGINE_EXPORT bool readMovements(CQDataSource& ds, const std::vector<ZQStockPick>& picks,
                   std::vector<std::pair<QString, std::vector<ZQStockMovement>>>& out,
                   const std::vector<const AlongRead*>& alongs = {});

// What the writing of an item's outputs needs to know of the schema, learnt
// once for many items.
struct ZQ_STOCKENGINE_EXPORT WriteShape {
    std::vector<bool> sourceCost; // by source: its line table keeps SumOfCost
    // by source: the line table whose window shows the line's cost from
    // columns of its own (the issue's Amount and Price, the issue return's
    // ReturnCost, Amount, HomeAmount and Price, the adjustment's Amount and
    // AdjCost of what it took out), written with SumOfCost
    std::vector<bool> sourceShown;
    // the kinds whose document keeps its lines' sum (the issue's SumOfAmount,
    // the adjustment's SumAmount of what it took out)
    QSet<int> shownTotals;
    bool warehouseDate = false;   // ZQStkWarehouse keeps the last receipt
    bool checkpoint = false;      // ZQStkCheckpoint exists
    bool running = false;         // ZQStkRunState exists
    bool packingQty = false;      // ZQStkPacking keeps the quantity of each unit
    bool locations = false;       // ZQSTKLocation exists
    std::vector<bool> orderProcess; // by source: order lines that keep IsProcess
    QSet<QString>* issues = nullptr; // issues whose line costs were written
    QSet<QPair<int, QString>>* recosted = nullptr; // documents (source, number) whose line costs were written
};
ZQ_STOCKENGINE_EXPORT WriteShape writeShape(CQDataSource& ds);

// An item's rows of balances by warehouse and shelf and of stock by location,
// as stored.
struct ZQ_STOCKENGINE_EXPORT PlaceRow {
    qint64 row;
    QString wh, shelf, unit, date;
    double qty, amount, avg, reserve, in, out;
};
struct ZQ_STOCKENGINE_EXPORT StoredPlaces {
    std::vector<PlaceRow> balances, located;
};
// The stored places of the items given, read together; an item without rows has none.
ZQ_STOCKENGINE_EXPORT bool readStoredPlaces(CQDataSource& ds, const QStringList& items, const WriteShape& shape, QHash<QString, StoredPlaces>& out);

// What a costing writes of the states kept at days' starts: the rows that
// go (of an item's day, or from it on) and the rows new.
struct ZQ_STOCKENGINE_EXPORT CheckpointWrites {
    struct Gone {
        QString item, day;
        bool andLater;
    };
    std::vector<Gone> gone;
    std::vector<QVariantList> rows; // ItemCode, CheckDate, IsPlace, WHCode, ShelfCode, Qty, Amount, AverageCost, LastReceipt
};

// Rows of one table written again in place, each with only the columns whose
// values changed: by the set of those columns (a bit each, in the order of the
// table's list of columns), the rows as (key, the values changed, in that
// order). A sale changes a place's quantity and value, seldom its unit, its
// orders or its date: on a file each column left out is a value neither bound
// nor rebuilt in every row of the statement. (On a server each set of columns
// is a statement of its own, a round trip: there the rows take every column.)
struct ZQ_STOCKENGINE_EXPORT ChangedRows {
    std::map<unsigned, std::vector<QVariantList>> byColumns;
    // A row: its key and the new values of every column, and which of them changed.
    void add(QVariantList&& row, unsigned changed);
    bool empty() const { return byColumns.empty(); }
};
// Sends the rows, a statement for each set of columns; false when one failed.
ZQ_STOCKENGINE_EXPORT bool sendChangedRows(CQDataSource& ds, const QString& table, const QString& key, const QList<ZQKeyedColumn>& columns,
                                           const ChangedRows& rows);

// What a costing writes of the items' states after their last movement:
// rows written again in place (as read, by RowOrder; the columns of
// runningColumns), rows new (for an item whose state was none or of another
// form, whose rows go first) and states gone.
struct ZQ_STOCKENGINE_EXPORT RunningWrites {
    ChangedRows updates;
    std::vector<QVariantList> inserts; // runningRow
    QStringList deletes;
};

// The changes of the items of one costing that update rows already stored,
// gathered while each item is written and sent after the last one, one
// statement per table (a hundred rows to a statement) instead of one a row:
// on a server each statement is a round trip, and a sale of twenty items
// changes some hundred rows. Rows made or dropped go at once (made rows of
// one table go together by themselves).
struct ZQ_STOCKENGINE_EXPORT PendingWrites {
    std::map<QString, std::vector<QVariantList>> lineCosts; // line table -> (RowOrder, SumOfCost)
    // line table -> (RowOrder, SumOfCost, the shown cost, its unit cost): lines of sourceShown
    std::map<QString, std::vector<QVariantList>> shownCosts;
    std::map<int, QSet<QString>> shownDocs; // by kind: documents whose lines' amounts were written: their sums follow
    std::vector<QVariantList> lotOut;       // (RowOrder, CostOfLot, Cost)
    std::vector<QVariantList> lotIn;        // (RowOrder, Amount, Cost): lots transfers brought goods into
    // Document lines that keep the cost of the movement they made (SumOfCost,
    // DocNo, LineNumber), by line table.
    std::map<QString, std::vector<QVariantList>> movedLines;
    ChangedRows balances;                   // by RowOrder: UnitCode, Qty, Amount, AverageCost, ReserveQty, RemainInQty, RemainOutQty[, DocDate]
    std::vector<QVariantList> emptied;      // (RowOrder, 0, 0, 0, 0, 0): places no movement reaches
    std::vector<QVariantList> located;      // (RowOrder, WHCode, ShelfCode, UnitCode, Qty, DocDate): rows taken for another place
    ChangedRows locatedInPlace;             // by RowOrder: UnitCode, Qty, DocDate: rows that stay at their place
    // The item rows by Code: the totals that changed, StockQtyWord with
    // StockQty (as itemColumns names them).
    ChangedRows items;
    std::vector<std::pair<QString, double>> packing; // item, its quantity in the stock unit
    RunningWrites running;                  // the items' states after their last movement that changed
    CheckpointWrites checkpoints;           // their states at days' starts that changed
    // Of each item written, what its row's totals and its state after its
    // last movement hold once these are sent (see ZQStockQueue.cpp,
    // WrittenStates): the totals (StockQty, Amount, AverageCost, ReserveQty,
    // RemainInQty, RemainOutQty), where its row was read with all of them;
    // its state, where it was read as stored and stays so (runningRow empty)
    // or is written again in place (runningRow, its RowOrder first).
    struct Written {
        QString item;
        bool totalsKnown = false;
        double totals[6] = {};
        bool runningKnown = false;
        QVariantList runningRow;
    };
    std::vector<Written> written;
};
ZQ_STOCKENGINE_EXPORT bool writeItem(CQDataSource& ds, const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves,
               const ZQStockItemResult& r, const WriteShape& shape, const StoredPlaces& stored, PendingWrites& out);
ZQ_STOCKENGINE_EXPORT bool sendPendingWrites(CQDataSource& ds, const WriteShape& shape, PendingWrites& w);
ZQ_STOCKENGINE_EXPORT bool markFlowTaken(CQDataSource& ds, const QStringList& items, const WriteShape& shape, const QSet<QString>* only = nullptr);
struct AlongRead;
ZQ_STOCKENGINE_EXPORT AlongRead flowTablesAlong(CQDataSource& ds, const QStringList& items, const WriteShape& shape, QSet<QString>& out);
// The schema's answers (see SchemaPass).
ZQ_STOCKENGINE_EXPORT bool tableExists(CQDataSource& ds, const QString& table);
ZQ_STOCKENGINE_EXPORT bool columnExists(CQDataSource& ds, const QString& table, const QString& column);
// A select's columns after the part and the item, as NULLs of their types
// from the one named on (3 to 21), for the parts of an along read.
ZQ_STOCKENGINE_EXPORT QString noMovementColumns(int from);
// The read of the stored places of the items given, as a read along others,
// and the rows of each place then put in the order they were made.
ZQ_STOCKENGINE_EXPORT AlongRead placesAlong(const CQDataSource& ds, const QStringList& items, const WriteShape& shape, QHash<QString, StoredPlaces>& out);
ZQ_STOCKENGINE_EXPORT void sortPlaces(QHash<QString, StoredPlaces>& out);
// The standard costs and lots of the items given (kExtrasOwn), and the lines
// their goods given back came back against (kExtrasReturns: what only a
// customer's or an issue's return needs, read by a costing once it knows its
// movements hold one) (see ZQStockRead.cpp).
enum { kExtrasOwn = 1, kExtrasReturns = 2 };
ZQ_STOCKENGINE_EXPORT bool readItemExtras(CQDataSource& ds, const std::vector<ZQStockItemInfo*>& infos,
                                          int parts = kExtrasOwn | kExtrasReturns);
// The day a replay of an item asked from a day (empty: its first movement)
// starts from: no earlier than its opening, when it has one among the states
// (those kept before the opening are dropped).
ZQ_STOCKENGINE_EXPORT QString replayStartDay(std::vector<ZQStockStart>& states, const QString& from);
// An item's movements from where a whole replay of it starts: its opening,
// when a year end wrote one (placed in info.start, with the states kept
// after it in info.later), else its first movement (ZQStockEngine.cpp);
// and the state a replay so read starts from (nullptr: nothing).
ZQ_STOCKENGINE_EXPORT bool readFromStart(CQDataSource& ds, const QString& item, ZQStockItemInfo& info, std::vector<ZQStockMovement>& moves);
ZQ_STOCKENGINE_EXPORT const ZQStockStart* startOf(const ZQStockItemInfo& info);
// The kept states of an item as read for a pick from a day.
ZQ_STOCKENGINE_EXPORT void placeCheckpoints(ZQStockItemInfo& info, std::vector<ZQStockStart>&& states, const QString& from);
// The ZQItem part of the costing data and the states after the last movement
// of the items given, by code (ZQStockQueue.cpp).
ZQ_STOCKENGINE_EXPORT bool readItemRows(CQDataSource& ds, const QStringList& items, QHash<QString, ZQStockItemInfo>& out);
ZQ_STOCKENGINE_EXPORT bool readRunningStates(CQDataSource& ds, const QStringList& items, QHash<QString, ZQStockRunning>& out);
// Forgets the items' rows and states a unit of work on a file read for the
// costs of the lines it was about to write, kept for its costing (see
// ZQStockQueue.cpp): every write of costing data makes them stale.
ZQ_STOCKENGINE_EXPORT void forgetUnitReading();
// Takes the locks of those of the items that no other costing holds now (see
// ZQStockEngine.cpp).
ZQ_STOCKENGINE_EXPORT bool lockFreeStockItems(CQDataSource& ds, const QStringList& items, QStringList& taken);
// The locks of ZQLockStockItems; withNext: on a server they go with the
// unit's next statement, which reads the items under them.
ZQ_STOCKENGINE_EXPORT bool lockStockItems(CQDataSource& ds, QStringList items, bool withNext);

// A place of stock: warehouse and shelf, in their order.
struct ZQ_STOCKENGINE_EXPORT Key {
    QString wh, shelf;
    bool operator<(const Key& o) const { return wh != o.wh ? wh < o.wh : shelf < o.shelf; }
};
// The columns of a table, and the name of one of them as the table spells it
// (the fallback when it has none) (ZQStockRead.cpp).
ZQ_STOCKENGINE_EXPORT QStringList columnsOf(CQDataSource& ds, const QString& table);
ZQ_STOCKENGINE_EXPORT QString col(const QStringList& cols, const char* name, const QString& fallback);
ZQ_STOCKENGINE_EXPORT bool hasCol(const QStringList& cols, const char* name);
// One item's costing over its movements, from a kept state or the start
// (ZQStockReplay.cpp).
ZQ_STOCKENGINE_EXPORT ZQStockItemResult replayItem(const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves,
                                                   const ZQStockStart* from, const ZQStockRunning* run);
// Queues again, and posts at once where the company posts at its saves, the
// standing vouchers of the documents (source, number) whose line costs a
// costing wrote, under the perpetual method (ZQStockRepost.cpp).
ZQ_STOCKENGINE_EXPORT bool repostRecosted(CQDataSource& ds, const QSet<QPair<int, QString>>& docs);

} // namespace zqstock
