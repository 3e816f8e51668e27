// The costing of the stock queue (ProcessStock): what a costing reads of the
// items queued, under their locks, and the units of work that cost them (see
// ZQConsumeStockQueue in ZQStockEngine.h).

#include "ZQStockEngineParts.h"
#include "ZQStockRunText.h"

#include "ZQDataAccess.h"
#include "ZQHeldRows.h"
#include "ZQKeptPlans.h"
#include "ZQMoney.h"
#include "ZQSql.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace zqstock;

namespace zqstock {
// The case of a queue row written for a new document (edits are 2, deletes
// and cancels 3).
const int kNewDocumentCase = 1;

// What is queued for an item.
struct Queued {
    QList<qint64> rows;
    QString from;       // the earliest day a document asked for
    bool whole = false; // replay from the first movement
    bool flow = false;  // the document flow is asked for too (FlowStatus 1)
    bool onlyNew = true; // every row is a new document's (ProcessCase 1)
    QSet<int> kinds;    // the kinds of document that queued it (ProcessType)
};

// The sources whose lines a kind of document (a queue row's ProcessType)
// writes, as indexes into ZQStockSources(), ascending; all of them for a kind
// not known here. A costing from the state after the last movement reads
// the new lines only from the sources of the kinds queued: a document whose
// lines lie elsewhere is then not read, the count of documents falls short
// of the queue, and the item is replayed from its day, as it would be
// without this table.
std::vector<int> sourcesOfKindsFound(const QSet<int>& kinds);
std::vector<int> sourcesOfKinds(const QSet<int>& kinds)
{
    // An item is mostly queued by one kind of document (a sale's items by
    // the sale): that kind's sources are found by it alone, without the
    // sorted list of kinds that finds a set.
    if (kinds.size() != 1)
        return sourcesOfKindsFound(kinds);
    static thread_local QHash<int, std::vector<int>> byOne;
    const int kind = *kinds.cbegin();
    if (auto f = byOne.constFind(kind); f != byOne.cend())
        return *f;
    std::vector<int> out = sourcesOfKindsFound(kinds);
    if (byOne.size() < 1000)
        byOne.insert(kind, out);
    return out;
}

std::vector<int> sourcesOfKindsFound(const QSet<int>& kinds)
{
    static const QHash<int, std::vector<int>> byKind = {
        {1, {100}},      {2, {101}},      {3, {102}},      {5, {104}},      {6, {114}},       {7, {107}},  {8, {108, 109}},
        {9, {108, 109}}, {11, {111}},     {12, {112}},     {13, {113}},     {14, {115}},      {15, {116}}, {16, {117, 118}},
        {17, {105, 106}}, {19, {114}},
    };
    // Found once for each set of kinds (an item of a sale asks for one).
    QList<int> key(kinds.cbegin(), kinds.cend());
    std::sort(key.begin(), key.end());
    static thread_local QHash<QList<int>, std::vector<int>> found;
    if (auto f = found.constFind(key); f != found.cend())
        return *f;
    const auto& src = ZQStockSources();
    std::vector<int> out;
    for (int kind : std::as_const(key)) {
        auto it = byKind.constFind(kind);
        if (it == byKind.cend()) {
            out.clear();
            break;
        }
        for (int rowIndex : *it)
            for (size_t i = 0; i < src.size(); ++i)
                if (src[i].rowIndex == rowIndex)
                    out.push_back(int(i));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    if (found.size() < 1000)
        found.insert(key, out);
    return out;
}

void addQueuedDay(QString& from, bool& whole, const QString& date, int type, int flag)
{
    // Only a document's row names the day from which its item changed;
    // the tools (ProcessFlag 1) and the item card (no kind of document) ask
    // for the whole history.
    const QString day = ZQStockDate(date);
    const bool dated = day.size() == 10 && day[4] == QLatin1Char('/') && day[7] == QLatin1Char('/');
    if (!dated || type <= 0 || flag == 1)
        whole = true;
    else if (from.isEmpty() || day < from)
        from = day;
}

// Adds a queue row (its RowOrder, DocDate, ProcessType, ProcessFlag,
// FlowStatus and ProcessCase) to what is queued for its item.
void addQueued(Queued& q, qint64 row, const QString& date, int type, int flag, int flow, int processCase)
{
    q.rows.append(row);
    q.kinds.insert(type);
    if (flow == 1)
        q.flow = true;
    addQueuedDay(q.from, q.whole, date, type, flag);
    if (processCase != kNewDocumentCase)
        q.onlyNew = false;
}

// Adds the queue rows that the unit open on ds holds in memory for the items
// given (for every item when none is) to what is queued, as the stored rows
// are added.
void addHeldQueued(const CQDataSource& ds, const QStringList& items, QMap<QString, Queued>& queued)
{
    heldQueueRows(ds, items, [&queued](const HeldQueueRow& r) {
        addQueued(queued[r.item], r.id, r.date.toString(), r.kind, r.flag, r.flow, r.processCase);
    });
}

// The costing data of items, each part of it read alone or together with
// the others in one statement (one round trip where a server is far), in one
// shape: the part, the item, three texts, five whole numbers and eight
// numbers:
//  - the queue rows (ProcessStock): DocDate; RowOrder, ProcessType,
//    ProcessFlag, FlowStatus, ProcessCase;
//  - the item's row (ZQItem): DefStkUnitCode; CostType; StandardCost, then
//    StockQty, Amount, AverageCost, ReserveQty, RemainInQty, RemainOutQty,
//    StockQtyWord as stored;
//  - its state after its last movement costed (ZQStkRunState), one row an
//    item: DocDate, LastDocNo, Detail; IsPlace, Since, BehindIndex, Source,
//    LineRow; Qty, Amount, AverageCost, RowOrder (by which the row is
//    written again). Detail holds its balances by
//    warehouse and shelf, by source with lines on that day the figure at or
//    below which every line was costed and the lines costed above it, and the
//    place of the day's last movement that moved the value other than at the
//    average (its form: ZQStockRunText.h). Rows of another form (IsPlace
//    other than 0) or an item's second row read as no state.
enum DataPart { kQueuePart = 0, kItemPart = 1, kRunPart = 2 };
struct CostingData {
    QMap<QString, Queued>* queued = nullptr;         // rows without an item come under the empty code
    QHash<QString, ZQStockItemInfo>* infos = nullptr; // the items given get the defaults first
    QHash<QString, ZQStockRunning>* running = nullptr;
    QSet<QString>* found = nullptr;                   // the items whose row was read
};

// The items' rows and states after their last movement costed as a unit of
// work on a file read them for the costs of the lines it was about to write
// (ZQStockCostsAtAverage), kept for the costing of those lines in the same
// unit, which takes them rather than reading each item's row and state a
// second time. The unit holds the file's write lock and only a costing
// writes those rows, so they stand as read until the unit next reads or
// writes an item's costing data: that read takes them when they are of the
// same items, and forgets them otherwise, as every write of a costing does.
struct UnitReading {
    const CQDataSource* ds = nullptr;
    quint64 unit = 0;
    QSet<QString> items;
    QHash<QString, ZQStockItemInfo> infos;
    QHash<QString, ZQStockRunning> running;
};
thread_local std::optional<UnitReading> t_unitReading;

void forgetUnitReading() { t_unitReading.reset(); }

// An item's state after its last movement costed from its row's values, as
// readCostingData reads them and as runningRow writes them (its RowOrder
// first); false when they do not read as one state (its detail, its source).
struct RunningRowValues {
    QVariant row;
    QString date;
    double qty, amount, average;
    int since;
    QVariant behind;
    int sourceRowIndex;
    QString lastDocNo;
    QVariant lineRow;
    QString detail;
};
bool runningOfRow(const RunningRowValues& v, ZQStockRunning& run)
{
    const auto& src = ZQStockSources();
    run.kept = true;
    run.row = v.row.toLongLong();
    run.state.date = v.date;
    run.state.qty = v.qty;
    run.state.amount = v.amount;
    run.state.average = v.average;
    run.since = v.since;
    ZQStockMovement& m = run.last;
    m.docDate = run.state.date;
    m.behindNull = ZQStockBlank(v.behind);
    m.behind = m.behindNull ? 0 : v.behind.toLongLong();
    m.source = -1;
    for (size_t i = 0; i < src.size() && m.source < 0; ++i)
        if (src[i].rowIndex == v.sourceRowIndex)
            m.source = int(i);
    m.docNo = v.lastDocNo;
    m.rowOrder = v.lineRow.toLongLong();
    const bool ok = ZQReadStockRunningDetail(v.detail, run) && m.source >= 0;
    std::sort(run.state.places.begin(), run.state.places.end(), [](const ZQStockStart::Place& a, const ZQStockStart::Place& b) {
        return a.wh != b.wh ? a.wh < b.wh : a.shelf < b.shelf;
    });
    return ok;
}

// What this connection's costings in units of work on a file last wrote of
// their items' rows (the ZQItem part of the costing data) and states after
// their last movement, as a read of them gives it: the next such costing of
// those items on the connection takes them rather than reading the rows
// again (a hundred items' rows and states read cost a 100-item sale some
// 3.5 M instructions), while they stand as written. They do while no other
// connection changed the file (its data_version, which the connection's own
// commits leave as it is) and no statement of the connection wrote either
// table since (ZQTableWrites), on the same connection (ZQConnectionNumber).
// A unit that takes them and writes its items' keeps its items' afresh, and
// the others', once it has committed; until then none stands (a unit that
// rolls back took its writes with it, and those of none are known).
struct WrittenStates {
    const CQDataSource* ds = nullptr;
    quint64 connection = 0;
    qint64 version = -1;                   // the file's data_version when they last stood; -1: they do not
    quint64 itemWrites = 0, runWrites = 0; // the tables' writes then
    // Of the unit that read the items' costing data last: its number, the
    // tables' writes when it read, and those once it had written its items'
    // (waiting for its commit).
    quint64 readUnit = 0, filledUnit = 0;
    quint64 readItemWrites = 0, readRunWrites = 0, filledItemWrites = 0, filledRunWrites = 0;
    QHash<QString, ZQStockItemInfo> infos;
    QHash<QString, ZQStockRunning> running;
};
thread_local WrittenStates t_written;

std::pair<quint64, quint64> costingTableWrites(const CQDataSource& ds)
{
    return {ZQTableWrites(ds, QStringLiteral("ZQItem")), ZQTableWrites(ds, QStringLiteral("ZQStkRunState"))};
}

qint64 fileVersion(CQDataSource& ds);

// In a unit on a file about to read the costing data of items: those whose
// rows and states stand as last written, moved into infos and running (and
// found), the others left in rest.
void takeWrittenStates(CQDataSource& ds, const QStringList& items, QHash<QString, ZQStockItemInfo>& infos,
                       QHash<QString, ZQStockRunning>& running, QSet<QString>& found, QStringList& rest)
{
    WrittenStates& w = t_written;
    const auto [itemWrites, runWrites] = costingTableWrites(ds);
    const bool stand = w.ds == &ds && w.connection == ZQConnectionNumber(ds) && w.version >= 0 && w.filledUnit == 0
        && w.itemWrites == itemWrites && w.runWrites == runWrites && !w.infos.isEmpty() && fileVersion(ds) == w.version;
    if (!stand) {
        w = WrittenStates();
        w.ds = &ds;
        w.connection = ZQConnectionNumber(ds);
    }
    // None stands again before this unit's costing has written and committed.
    w.version = -1;
    w.readUnit = ds.UnitNumber();
    w.readItemWrites = itemWrites;
    w.readRunWrites = runWrites;
    rest.clear();
    // (Room made first: a hash that grows moves its entries, large records.)
    infos.reserve(infos.size() + items.size());
    running.reserve(running.size() + items.size());
    // Taken out (the unit keeps its items' again once it has written them).
    for (const QString& item : items) {
        const auto info = w.infos.find(item);
        const auto run = w.running.find(item);
        if (info == w.infos.end() || run == w.running.end()) {
            rest << item;
            continue;
        }
        infos.insert(item, std::move(*info));
        running.insert(item, std::move(*run));
        w.infos.erase(info);
        w.running.erase(run);
        found.insert(item);
    }
}

// After the writes of a costing in a unit on a file (the items costed, what
// the writes left): keeps what they left of the items' rows and states, to
// stand once the unit has committed, where the costing data the costing
// started from was read in the unit and nothing but the costing wrote either
// table since; else keeps nothing.
void keepWrittenStates(CQDataSource& ds, const QStringList& costed, const std::vector<PendingWrites::Written>& written,
                       const QHash<QString, ZQStockItemInfo>& infos, std::pair<quint64, quint64> beforeWrites)
{
    WrittenStates& w = t_written;
    const quint64 unit = ds.UnitNumber();
    if (!ds.Dialect().IsSQLite() || !ds.InUnitOfWork() || w.ds != &ds || w.connection != ZQConnectionNumber(ds)
        || w.readUnit != unit || beforeWrites != std::pair(w.readItemWrites, w.readRunWrites)) {
        w = WrittenStates();
        return;
    }
    for (const QString& item : costed) {
        w.infos.remove(item);
        w.running.remove(item);
    }
    for (const PendingWrites::Written& x : written) {
        const auto read = infos.constFind(x.item);
        if (!x.totalsKnown || !x.runningKnown || read == infos.cend())
            continue;
        // The item's part as readCostingData reads it.
        ZQStockItemInfo info;
        info.code = x.item;
        info.stockUnit = read->stockUnit;
        info.costType = read->costType;
        info.standardCost = read->standardCost;
        std::copy(std::begin(x.totals), std::end(x.totals), std::begin(info.stored));
        info.storedNull = false;
        ZQStockRunning run;
        if (x.runningRow.isEmpty()) {
            run = read->running;
        } else {
            const QVariantList& v = x.runningRow; // see runningRow
            if (!runningOfRow({v.at(0), v.at(4).toString(), v.at(1).toDouble(), v.at(2).toDouble(), v.at(3).toDouble(), v.at(5).toInt(),
                               v.at(6), v.at(7).toInt(), v.at(8).toString(), v.at(9), v.at(10).toString()},
                              run))
                continue;
        }
        w.infos.insert(x.item, std::move(info));
        w.running.insert(x.item, std::move(run));
    }
    // (Bounded: a costing of many items keeps only what it wrote.)
    if (w.infos.size() > 5000) {
        QSet<QString> keep(costed.cbegin(), costed.cend());
        w.infos.removeIf([&keep](const auto& e) { return !keep.contains(e.key()); });
        w.running.removeIf([&keep](const auto& e) { return !keep.contains(e.key()); });
    }
    const auto after = costingTableWrites(ds);
    w.filledUnit = unit;
    w.filledItemWrites = after.first;
    w.filledRunWrites = after.second;
    CQDataSource* d = &ds;
    ds.AfterCommit([d, unit] {
        WrittenStates& w = t_written;
        if (w.ds != d || w.filledUnit != unit)
            return;
        // Nothing else of the unit wrote the tables after the costing.
        const auto now = costingTableWrites(*d);
        w.filledUnit = 0;
        if (now != std::pair(w.filledItemWrites, w.filledRunWrites) || w.connection != ZQConnectionNumber(*d)) {
            w = WrittenStates();
            return;
        }
        w.itemWrites = now.first;
        w.runWrites = now.second;
        w.version = fileVersion(*d);
    });
}

bool readCostingData(CQDataSource& ds, QStringList items, const CostingData& out)
{
    items.removeDuplicates(); // each item's rows are read once
    if (out.infos || out.running) {
        std::optional<UnitReading> kept = std::exchange(t_unitReading, std::nullopt);
        // Taken whole, for the same items into nothing read before (an
        // item's data is a large record: moved one by one, a hundred cost
        // as much as reading them).
        if (kept && out.infos && out.running && !out.found && out.infos->isEmpty() && kept->ds == &ds && ds.InUnitOfWork()
            && kept->unit == ds.UnitNumber() && kept->items.size() == items.size()
            && std::all_of(items.cbegin(), items.cend(), [&kept](const QString& item) { return kept->items.contains(item); })) {
            *out.infos = std::move(kept->infos);
            *out.running = std::move(kept->running);
            // The queue is read as it stands now.
            return !out.queued || readCostingData(ds, items, {out.queued, nullptr, nullptr});
        }
    }
    if (out.queued)
        out.queued->clear();
    if (out.running)
        out.running->clear();
    if (out.infos)
        for (const QString& item : std::as_const(items)) {
            ZQStockItemInfo& info = (*out.infos)[item];
            info = ZQStockItemInfo();
            info.code = item;
        }
    const bool runs = out.running && tableExists(ds, QStringLiteral("ZQStkRunState"));
    if (items.isEmpty() && (out.infos || out.running) && !out.queued)
        return true;
    QSet<QString> broken, seen; // states that do not read as one, items whose state was read
    for (int at = 0; at < qMax(1, int(items.size())); at += kPickChunk) {
        const QStringList part = items.mid(at, kPickChunk);
        // The items padded, so that a few texts serve.
        const int count = part.isEmpty() ? 0 : ZQPaddedRowCount(int(part.size()));
        const ItemsJoin byItem = count > 0 ? itemsJoin(ds, part, QStringLiteral("ItemCode")) : ItemsJoin();
        static const QString noTexts = QStringLiteral("CAST(NULL AS TEXT)");
        static const QString noNumber = QStringLiteral("CAST(NULL AS DOUBLE PRECISION)");
        QStringList reads;
        QVariantList p;
        if (out.queued) {
            QString sql = QStringLiteral("SELECT %1 AS Part, ItemCode, DocDate, %2, %2, RowOrder, COALESCE(ProcessType, 0), "
                                         "COALESCE(ProcessFlag, 0), COALESCE(FlowStatus, 0), COALESCE(ProcessCase, 0), %3 FROM ProcessStock")
                              .arg(kQueuePart)
                              .arg(noTexts, QStringList(8, noNumber).join(QStringLiteral(", ")));
            if (count > 0) {
                sql = sql.replace(QStringLiteral(" FROM ProcessStock"), QStringLiteral(" FROM ") + byItem.from + QStringLiteral("ProcessStock"))
                    + QStringLiteral(" WHERE ") + byItem.match;
                if (part.contains(QString())) // (byItem is then a condition alone, no join)
                    sql += QStringLiteral(" OR ItemCode IS NULL");
                p += byItem.params;
            }
            reads << sql;
        }
        if (out.infos && count > 0) {
            reads << QStringLiteral("SELECT %1, Code, DefStkUnitCode, %2, %2, CASE WHEN StockType IN (1, 7) THEN -1 ELSE COALESCE(CostType, 0) END, "
                                    "0, 0, 0, 0, COALESCE(StandardCost, 0), "
                                    "StockQty, Amount, AverageCost, ReserveQty, RemainInQty, RemainOutQty, StockQtyWord FROM %3ZQItem "
                                    "WHERE %4")
                         .arg(kItemPart)
                         .arg(noTexts, byItem.from, itemsJoin(ds, part, QStringLiteral("Code")).match);
            p += byItem.params;
        }
        if (runs && count > 0) {
            reads << QStringLiteral("SELECT %1, ItemCode, DocDate, LastDocNo, Detail, COALESCE(IsPlace, 0), COALESCE(Since, 0), BehindIndex, "
                                    "COALESCE(Source, 0), COALESCE(LineRow, 0), COALESCE(Qty, 0), COALESCE(Amount, 0), "
                                    "COALESCE(AverageCost, 0), RowOrder, %2 FROM %3ZQStkRunState WHERE %4")
                         .arg(kRunPart)
                         .arg(QStringList(4, noNumber).join(QStringLiteral(", ")), byItem.from, byItem.match);
            p += byItem.params;
        }
        if (reads.isEmpty())
            break;
        CQRowset rs(ds);
        if (!rs.Open(reads.join(QStringLiteral(" UNION ALL ")), p))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const QString item = rs.GetFieldValue(2);
            switch (rs.GetFieldValueInt(1)) {
            case kQueuePart:
                addQueued((*out.queued)[item], rs.GetFieldValueEx(6).toLongLong(), rs.GetFieldValue(3), rs.GetFieldValueInt(7),
                          rs.GetFieldValueInt(8), rs.GetFieldValueInt(9), rs.GetFieldValueInt(10));
                break;
            case kItemPart: {
                auto it = out.infos->find(item);
                if (it == out.infos->end())
                    break;
                if (out.found)
                    out.found->insert(item);
                ZQStockItemInfo& info = *it;
                info.stockUnit = rs.GetFieldValue(3);
                info.costType = rs.GetFieldValueInt(6);
                info.standardCost = rs.GetFieldValueDouble(11);
                info.storedNull = false;
                for (int c = 0; c < 6; ++c) {
                    info.stored[c] = rs.GetFieldValueDouble(12 + c);
                    info.storedNull = info.storedNull || rs.GetFieldValueEx(12 + c).isNull();
                }
                info.storedNull = info.storedNull || rs.GetFieldValueEx(18).isNull() || differs(rs.GetFieldValueDouble(18), info.stored[0]);
                break;
            }
            case kRunPart: {
                ZQStockRunning run;
                const bool ok = runningOfRow({rs.GetFieldValueEx(14), rs.GetFieldValue(3), rs.GetFieldValueDouble(11),
                                              rs.GetFieldValueDouble(12), rs.GetFieldValueDouble(13), rs.GetFieldValueInt(7),
                                              rs.GetFieldValueEx(8), rs.GetFieldValueInt(9), rs.GetFieldValue(4),
                                              rs.GetFieldValueEx(10), rs.GetFieldValue(5)},
                                             run)
                    && rs.GetFieldValueInt(6) == 0 && !seen.contains(item);
                seen.insert(item);
                if (!ok)
                    broken.insert(item);
                out.running->insert(item, std::move(run));
                break;
            }
            }
        }
    }
    for (const QString& item : std::as_const(broken))
        out.running->remove(item);
    if (out.queued)
        addHeldQueued(ds, items, *out.queued);
    return true;
}

// The queue rows of the items given (of every item when none is given), by
// item, as they stand now.
bool readQueue(CQDataSource& ds, const QStringList& only, QMap<QString, Queued>& queued)
{
    return readCostingData(ds, only, {&queued, nullptr, nullptr});
}

bool readItemRows(CQDataSource& ds, const QStringList& items, QHash<QString, ZQStockItemInfo>& out)
{
    return readCostingData(ds, items, {nullptr, &out, nullptr});
}

bool readRunningStates(CQDataSource& ds, const QStringList& items, QHash<QString, ZQStockRunning>& out)
{
    return readCostingData(ds, items, {nullptr, nullptr, &out});
}

} // namespace zqstock

bool ZQStockCostsAtAverage(CQDataSource& ds, const std::vector<ZQStockGoodsOut>& lines, std::vector<std::optional<double>>& out)
{
    out.assign(lines.size(), std::nullopt);
    QStringList items;
    for (const ZQStockGoodsOut& l : lines)
        if (!l.item.isEmpty() && l.item != QLatin1String("."))
            items << l.item;
    items.removeDuplicates();
    const SchemaPass pass(ds);
    if (items.isEmpty() || !tableExists(ds, QStringLiteral("ZQStkRunState")))
        return true;
    // Each averaged item's stock as the lines given draw it down, from its
    // state after the last movement costed (as readCostingData reads it: of
    // its one row of the kind, an item's second row is no state); an item
    // left out has no say.
    struct Stock {
        double qty, value, avg;
    };
    QHash<QString, Stock> stock;
    const bool inUnitOnFile = ds.Dialect().IsSQLite() && ds.InUnitOfWork();
    if (inUnitOnFile) {
        // In a unit on a file the items' rows and states are read as the
        // costing reads them, and kept for it (see UnitReading).
        UnitReading kept;
        QSet<QString> found;
        QStringList rest;
        takeWrittenStates(ds, items, kept.infos, kept.running, found, rest);
        if (rest.size() == items.size()) {
            if (!readCostingData(ds, items, {nullptr, &kept.infos, &kept.running, &found}))
                return false;
        } else if (!rest.isEmpty()) {
            QHash<QString, ZQStockItemInfo> infos;
            QHash<QString, ZQStockRunning> running;
            if (!readCostingData(ds, rest, {nullptr, &infos, &running, &found}))
                return false;
            kept.infos.insert(infos);
            kept.running.insert(running);
        }
        for (const QString& item : std::as_const(items)) {
            const auto run = kept.running.constFind(item);
            if (found.contains(item) && kept.infos.value(item).costType == 0 && run != kept.running.cend() && !run->state.date.isEmpty())
                stock.insert(item, {run->state.qty, run->state.amount, run->state.average});
        }
        kept.ds = &ds;
        kept.unit = ds.UnitNumber();
        kept.items = QSet<QString>(items.cbegin(), items.cend());
        t_unitReading = std::move(kept);
    }
    // Elsewhere the states and the items' kinds are two plain reads of their
    // tables in one statement, matched here: a join of the two with its
    // conditions was planned anew at each save (a list after IN), or, kept,
    // went by a guess of one row a table and compared every row with every
    // item. An item counts where exactly one state of the kind and one row
    // of an averaged item that keeps stock meet (as the join gave them).
    for (int at = 0; at < items.size() && !inUnitOnFile; at += kPickChunk) {
        const QStringList part = items.mid(at, kPickChunk);
        const ItemsJoin byItem = itemsJoin(ds, part, QStringLiteral("ItemCode"));
        const ItemsJoin byCode = itemsJoin(ds, part, QStringLiteral("Code"));
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT 0 AS Part, ItemCode, CASE WHEN COALESCE(IsPlace, 0) = 0 AND COALESCE(DocDate, '') <> '' "
                                    "THEN 1 ELSE 0 END, COALESCE(Qty, 0), COALESCE(Amount, 0), COALESCE(AverageCost, 0) "
                                    "FROM %1ZQStkRunState WHERE %2 UNION ALL "
                                    "SELECT 1, Code, CASE WHEN COALESCE(StockType, 0) NOT IN (1, 7) AND COALESCE(CostType, 0) = 0 "
                                    "THEN 1 ELSE 0 END, 0, 0, 0 FROM %3ZQItem WHERE %4")
                         .arg(byItem.from, byItem.match, byCode.from, byCode.match),
                     byItem.params + byCode.params))
            return false;
        QHash<QString, int> states, averaged; // of each item, the rows that count
        for (; !rs.IsEOF(); rs.FetchRow()) {
            if (rs.GetFieldValueInt(3) != 1)
                continue;
            const QString item = rs.GetFieldValue(2);
            if (rs.GetFieldValueInt(1) == 1) {
                ++averaged[item];
                continue;
            }
            if (++states[item] == 1)
                stock.insert(item, {rs.GetFieldValueDouble(4), rs.GetFieldValueDouble(5), rs.GetFieldValueDouble(6)});
        }
        for (const QString& item : part)
            if (states.value(item) * averaged.value(item) != 1)
                stock.remove(item);
    }
    // The money decimals the costing rounds a line's cost to (see readItemExtras).
    const int digits = ZQCompanySetting(ds, QStringLiteral("AmountPoint"), 2);
    const auto money = [digits](double v) { return digits >= 0 ? ZQRound(v, digits) : v; };
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto at = stock.find(lines[i].item);
        if (at == stock.end())
            continue;
        Stock& s = *at;
        const double q = lines[i].qty;
        if (std::fabs(q) < kEps) {
            out[i] = 0.0; // a line of no goods moves nothing
            continue;
        }
        // Goods taken out of a stock that never had a cost wait for the goods
        // that cover them, which settle their cost: the item's lines are left
        // to the costing from here on.
        if (s.avg < kEps && q > std::max(s.qty, 0.0) + kEps) {
            stock.erase(at);
            continue;
        }
        const double v = money(averagedCostOut(q, s.qty, s.value, s.avg));
        out[i] = v;
        s.qty -= q;
        s.value = money(s.value - v);
    }
    return true;
}

namespace zqstock {

// What the costing of some items reads: what is queued for them, their
// costing data and kept states, and their movements.
struct CostingInput {
    QMap<QString, Queued> queued;
    QHash<QString, ZQStockItemInfo> infos;
    QSet<QString> fromKept;    // items replayed from their kept state
    QSet<QString> fromRunning; // items costed from their state after the last movement costed
    std::vector<std::pair<QString, std::vector<ZQStockMovement>>> all;
    QHash<QString, size_t> at; // item -> its movements in all
    // When read with the movements (the shape given): the items' stored
    // places, and the order tables in which some line of the items waits for
    // the document flow (IsProcess 0).
    bool placesRead = false;
    QHash<QString, StoredPlaces> places;
    QSet<QString> flowTables, flowLooked; // the tables, the items whose lines were looked for
    QSet<QString> packed;                 // the items that have rows of units (ZQStkPacking)
};

// Of the items read after their last costing (in.fromRunning) by the picks
// given, those whose reading does not show that only the queued new
// documents came after it: short, when some queued document may have lines
// the read did not reach (fewer documents read than queued, or a document
// read with a line at or below the figure read above); misfit, when what was
// read may not be costed from that state. now is their queue as read with
// their lines; what it holds is what the costing of the others consumes.
void checkReadAfterCosting(CostingInput& in, const std::vector<ZQStockPick>& picks,
                           const QHash<QString, std::vector<ZQStockMovement>*>& read, const QMap<QString, Queued>& now,
                           QSet<QString>& shortRead, QSet<QString>& misfit)
{
    const auto& src = ZQStockSources();
    // Of each source, the first source of its line table (several sources
    // read one table).
    static const std::vector<int> tableOf = [&src] {
        std::vector<int> t;
        for (size_t i = 0; i < src.size(); ++i) {
            int first = 0;
            while (qstrcmp(src[size_t(first)].table, src[i].table) != 0)
                ++first;
            t.push_back(first);
        }
        return t;
    }();
    static const ZQStockItemInfo noInfo;
    static const std::vector<ZQStockMovement> noMoves;
    for (const ZQStockPick& pick : picks) {
        const QString& item = pick.item;
        if (pick.after.empty() || !in.fromRunning.contains(item))
            continue;
        const auto info = in.infos.constFind(item);
        const ZQStockRunning& run = (info != in.infos.cend() ? *info : noInfo).running;
        const std::vector<ZQStockMovement>* moves = read.value(item);
        // By line table, the figure above which its lines were read.
        std::vector<qint64> figure(src.size(), 0);
        for (size_t i = 0; i < src.size() && i < pick.after.size(); ++i)
            figure[size_t(tableOf[i])] = std::max(figure[size_t(tableOf[i])], pick.after[i]);
        QSet<QPair<int, QString>> docs; // the documents read, by line table
        bool fits = true, whole = true;
        double placedBefore = 0; // what the lines placed before the last movement costed take out
        for (const ZQStockMovement& m : moves ? *moves : noMoves) {
            if (!ZQStockKindMoves(m.kind))
                continue;
            // After the last movement costed, or before it on its day, after
            // the last movement that moved the value other than at the
            // average, and itself at the average: then every line costed
            // after its place keeps its cost, and it takes the average of
            // the state after the last one.
            const bool after = ZQStockMovementBefore(run.last, m);
            fits = fits
                && (after || (m.docDate == run.last.docDate && ZQStockMovementBefore(run.valueAt, m) && ZQStockMovesAtAverage(m)));
            if (!after)
                placedBefore += m.qty;
            // No line of its document numbered at or below the figure: those were not read.
            const int t = tableOf[size_t(m.source)];
            whole = whole && m.firstOfDocument > figure[size_t(t)];
            docs.insert({t, m.docNo});
        }
        // Unless the stock stays above nothing after them: the last of the
        // stock takes what value is left, not the average, so a line placed
        // before the lines costed after it may make one of them the last of
        // the stock, or stop one being it, or be it itself, and the costs
        // are those of the order they are placed in, which a replay gives.
        fits = fits && (placedBefore < kEps || run.state.qty - placedBefore > kEps);
        const Queued& q = now.value(item);
        if (!fits || !q.onlyNew || q.whole || q.from < run.state.date)
            misfit.insert(item);
        else if (!whole || int(q.rows.size()) != int(docs.size()))
            shortRead.insert(item);
        else
            in.queued[item] = q;
    }
}

// True when an item costed from its state after its last movement needs
// none of its open order lines read: none was open at that costing (its
// reserve and the quantities still to come in and go out, as stored, are
// nought) and every document queued since is of a kind whose lines are no
// order's (sources, as sourcesOfKinds gives them; empty: kinds not known
// here). A new document of another kind can only take from an open order,
// and an order saved since queues its own kind; edits and deletes, which can
// open an order again, are costed otherwise. A sale of a hundred such items
// so reads no order table for each of them.
bool withoutOpenOrders(const ZQStockItemInfo& info, const std::vector<int>& sources)
{
    const auto& src = ZQStockSources();
    if (info.storedNull || sources.empty())
        return false;
    for (int c = 3; c < 6; ++c)
        if (std::fabs(info.stored[c]) > kEps)
            return false;
    return std::none_of(sources.cbegin(), sources.cend(), [&src](int i) { return src[size_t(i)].kind >= kStkSaleOrder; });
}

// Reads what the costing of the items given needs (of every queued item when
// none is given). An averaged item whose documents ask for it from a day
// replays from the state kept at or before that day and reads only the lines
// from the day of that state; any other item replays its whole history. When
// the items are many and a good part of all, one read of every movement is
// the cheaper.
//
// An averaged item for which only new documents are queued, dated on or
// after the day of its last movement costed, reads only the lines saved
// after that costing (of that day on, in the sources the queued kinds of
// document write, above the highest line of each source costed that day) and
// is costed from the state kept after that movement, when what it read shows
// that nothing else changed: every line read comes after that movement, or
// is placed before it on its day and after the last movement that moved the
// value other than at the average, and takes stock out at the average
// (under moving average such a line changes the cost of no line after it,
// and it is costed at the average of the state after the last one, which
// the lines between kept), the stock staying above nothing after such lines
// (else the last of the stock, which takes what value is left, may fall to
// another line); the item's queue, read in the same statement as
// its lines, holds only new documents' rows, as many as the documents read
// (each new document queues one row for each of its items; a queued
// document whose lines were not read leaves the count short), and the
// costing consumes those rows; and each document read has no line numbered
// at or below the figure read above. A read that falls short is made again
// from the figure at or below which every line of the day was costed,
// leaving out the lines named costed above it: on a server saves commit in
// another order than their lines were numbered, and a document numbered
// before the last one costed may be saved after its costing. Otherwise the
// item replays from its state kept at or before the day, as above.
bool readCostingInput(CQDataSource& ds, const QStringList& items, CostingInput& in, const WriteShape* shape = nullptr)
{
    // What is queued for the items, their rows and their states after their
    // last movement, in one statement when the items are given.
    QHash<QString, ZQStockRunning> running;
    if (!readCostingData(ds, items, {&in.queued, items.isEmpty() ? nullptr : &in.infos, items.isEmpty() ? nullptr : &running}))
        return false;
    QStringList codes;
    for (auto it = in.queued.cbegin(); it != in.queued.cend(); ++it)
        if (!it.key().isEmpty())
            codes << it.key();
    if (codes.isEmpty())
        return true; // another costing took them
    if (items.isEmpty() && (!readItemRows(ds, codes, in.infos) || !readRunningStates(ds, codes, running)))
        return false;
    const bool many = codes.size() > 1000;
    auto isDay = [](const QString& d) { return d.size() == 10 && d[4] == QLatin1Char('/') && d[7] == QLatin1Char('/'); };
    std::vector<ZQStockPick> picks;
    // The stored places are read with the movements (see below): an item
    // read without its open order lines is checked against them.
    const bool withPlaces = shape && codes.size() <= kPickChunk;
    // (Every item's entry made first: a hash moves its entries as it grows.)
    for (const QString& code : std::as_const(codes))
        in.infos[code];
    std::vector<ZQStockItemInfo*> ofCodes;
    for (const QString& code : std::as_const(codes))
        ofCodes.push_back(&in.infos[code]);
    // The lines goods given back came back against are read below, for the
    // items whose movements hold a return: a sale's items read none.
    if (!readItemExtras(ds, ofCodes, kExtrasOwn))
        return false;
    for (const QString& code : std::as_const(codes)) {
        ZQStockItemInfo& info = in.infos[code];
        info.running = running.take(code);
        const Queued& q = in.queued[code];
        ZQStockPick pick{code, !q.whole && info.costType == 0 ? q.from : QString(), {}};
        const ZQStockRunning& run = info.running;
        if (!pick.from.isEmpty() && q.onlyNew && codes.size() <= kPickChunk && isDay(run.state.date) && q.from >= run.state.date
            && run.after.size() == ZQStockSources().size()) {
            // First above the highest line costed of each source (what a
            // new document's lines mostly are), reaching below it only when
            // that falls short.
            pick.from = run.state.date;
            pick.after = run.after;
            for (size_t i = 0; i < run.costed.size() && i < pick.after.size(); ++i)
                if (!run.costed[i].empty())
                    pick.after[i] = std::max(pick.after[i], run.costed[i].back());
            pick.sources = sourcesOfKinds(q.kinds);
            pick.orders = !(withPlaces && withoutOpenOrders(info, pick.sources));
        }
        picks.push_back(std::move(pick));
    }
    // The kept states at days' starts of the items replayed from them; an
    // item read after its last costing reads none unless it is read again.
    auto fromDays = [&](const std::vector<ZQStockPick>& of, QHash<QString, std::vector<ZQStockStart>>& states) {
        std::vector<ZQStockPick> days;
        for (const ZQStockPick& pick : of)
            if (pick.after.empty())
                days.push_back({pick.item, !in.queued[pick.item].whole && in.infos[pick.item].costType == 0 ? in.queued[pick.item].from : QString()});
        return days.empty() || ZQReadStockCheckpoints(ds, many ? std::vector<ZQStockPick>() : days, states);
    };
    auto fromDay = [&](ZQStockPick& pick, std::vector<ZQStockStart>&& kept) {
        ZQStockItemInfo& info = in.infos[pick.item];
        pick.after.clear();
        pick.costed.clear();
        pick.from = !in.queued[pick.item].whole && info.costType == 0 ? in.queued[pick.item].from : QString();
        info.laterUnread = false;
        placeCheckpoints(info, std::move(kept), pick.from);
        pick.from = info.start.date;
        if (!pick.from.isEmpty())
            in.fromKept.insert(pick.item);
    };
    QHash<QString, std::vector<ZQStockStart>> states;
    if (!fromDays(picks, states))
        return false;
    for (ZQStockPick& pick : picks) {
        if (pick.after.empty()) {
            fromDay(pick, states.take(pick.item));
            continue;
        }
        ZQStockItemInfo& info = in.infos[pick.item];
        info.start = ZQStockStart();
        info.later.clear();
        info.laterUnread = true;
        in.fromRunning.insert(pick.item);
    }
    int itemCount = 0;
    if (picks.size() > 200) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQItem"), QVariantList{}) && !rs.IsEOF())
            itemCount = rs.GetFieldValueInt(1);
    }
    const bool every = picks.size() > 200 && int(picks.size()) * 4 >= itemCount;
    // The queue of the items read after their last costing is read again
    // with their lines, in one statement that sees the same saves: every
    // document whose lines were read has its rows there, and a document
    // whose rows are there committed before the lines were read.
    QMap<QString, Queued> now;
    auto queueOf = [&now, &ds](const QStringList& items) {
        AlongRead queue;
        // (On a server the items as one array, as the other reads take them.)
        QString match;
        if (ds.Dialect().IsPostgreSQL()) {
            const ItemsJoin byItem = itemsJoin(ds, items, QStringLiteral("ItemCode"));
            match = byItem.match;
            queue.params = byItem.params;
        } else {
            const int count = ZQPaddedRowCount(int(items.size()));
            for (int i = 0; i < count; ++i)
                queue.params << items.at(std::min(i, int(items.size()) - 1));
            match = QStringLiteral("ItemCode IN (%1)").arg(QStringList(count, QStringLiteral("?")).join(QLatin1Char(',')));
        }
        // The columns of a movement (see readSources) that a queue row has
        // not, as NULLs of their types.
        static const QString rest = QStringLiteral(
            "CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS TEXT), CAST(NULL AS TEXT), CAST(NULL AS TEXT), "
            "0, 0, CAST(NULL AS DOUBLE PRECISION), 0, 0, 0, 0");
        queue.part = -1;
        queue.sql = QStringLiteral("SELECT -1, ItemCode, RowOrder, CAST(NULL AS TEXT), DocDate, COALESCE(ProcessType, 0), "
                                   "COALESCE(ProcessFlag, 0), COALESCE(FlowStatus, 0), COALESCE(ProcessCase, 0), %1 FROM ProcessStock "
                                   "WHERE %2")
                        .arg(rest, match);
        queue.row = [&now](const CQRowset& rs) {
            addQueued(now[rs.GetFieldValue(2)], rs.GetFieldValueInt64(QStringLiteral("RowOrder")), rs.GetFieldValue(5),
                      rs.GetFieldValueInt(6), rs.GetFieldValueInt(7), rs.GetFieldValueInt(8), rs.GetFieldValueInt(9));
        };
        return queue;
    };
    // In a unit of work on a file every statement sees the file as its first
    // read did (and a writing unit holds the write lock): the queue read with
    // the items' rows is the queue as the lines are, and is not read again.
    const bool oneView = ds.Dialect().IsSQLite() && ds.InUnitOfWork();
    std::vector<const AlongRead*> along;
    std::optional<AlongRead> queue;
    if (oneView) {
        for (const QString& item : std::as_const(in.fromRunning))
            if (auto q = in.queued.constFind(item); q != in.queued.cend())
                now.insert(item, *q);
    } else if (!in.fromRunning.isEmpty()) {
        queue = queueOf(QStringList(in.fromRunning.cbegin(), in.fromRunning.cend()));
        along.push_back(&*queue);
    }
    // The stored places of the items (a few hundred of them), which of them
    // have rows of units, and the order tables whose lines wait for the
    // document flow, for the writing.
    std::optional<AlongRead> places, flows, units;
    if (withPlaces) {
        places = placesAlong(ds, codes, *shape, in.places);
        along.push_back(&*places);
        in.placesRead = true;
        if (shape->packingQty) {
            units.emplace();
            units->part = -4;
            const ItemsJoin byItem = itemsJoin(ds, codes, QStringLiteral("ItemCode"), QStringLiteral("ZQStkPacking"));
            units->sql = QStringLiteral("SELECT -4, ItemCode, %1 FROM %2ZQStkPacking WHERE %3").arg(noMovementColumns(3), byItem.from, byItem.match);
            units->params = byItem.params;
            units->row = [&in](const CQRowset& rs) { in.packed.insert(rs.GetFieldValue(2)); };
            along.push_back(&*units);
        }
        QStringList flowItems;
        for (const QString& code : std::as_const(codes))
            if (auto q = in.queued.constFind(code); q != in.queued.cend() && q->flow)
                flowItems << code;
        if (!flowItems.isEmpty()) {
            flows = flowTablesAlong(ds, flowItems, *shape, in.flowTables);
            if (!flows->sql.isEmpty())
                along.push_back(&*flows);
            in.flowLooked = QSet<QString>(flowItems.cbegin(), flowItems.cend());
        }
    }
    std::vector<std::pair<QString, std::vector<ZQStockMovement>>> got;
    if (!readMovements(ds, every ? std::vector<ZQStockPick>() : picks, got, along))
        return false;
    if (queue)
        addHeldQueued(ds, QStringList(in.fromRunning.cbegin(), in.fromRunning.cend()), now);
    sortPlaces(in.places);
    auto replace = [&got](std::vector<std::pair<QString, std::vector<ZQStockMovement>>>&& more, const QSet<QString>& of) {
        got.erase(std::remove_if(got.begin(), got.end(), [&](const auto& g) { return of.contains(g.first); }), got.end());
        for (auto& g : more)
            got.push_back(std::move(g));
    };
    if (!in.fromRunning.isEmpty()) {
        QSet<QString> shortRead, misfit;
        auto check = [&](const std::vector<ZQStockPick>& of) {
            QHash<QString, std::vector<ZQStockMovement>*> read;
            for (auto& [item, moves] : got)
                read.insert(item, &moves);
            checkReadAfterCosting(in, of, read, now, shortRead, misfit);
        };
        // An item read without its open order lines whose stored places
        // still hold quantities of orders (which its totals summed to nought)
        // is read again whole.
        for (const ZQStockPick& pick : picks)
            if (!pick.orders && !pick.after.empty()) {
                const auto stored = in.places.constFind(pick.item);
                if (stored != in.places.cend()
                    && std::any_of(stored->balances.cbegin(), stored->balances.cend(), [](const PlaceRow& p) {
                           return std::fabs(p.reserve) > kEps || std::fabs(p.in) > kEps || std::fabs(p.out) > kEps;
                       }))
                    misfit.insert(pick.item);
            }
        check(picks);
        // An item whose read fell short is read again above the figure at or
        // below which every line of its day was costed, without the lines
        // named costed above it: a document numbered before others but saved
        // after their costing is found there.
        if (!shortRead.isEmpty()) {
            std::vector<ZQStockPick> lower;
            for (const ZQStockPick& pick : picks)
                if (shortRead.contains(pick.item)) {
                    const ZQStockRunning& run = in.infos[pick.item].running;
                    ZQStockPick p = pick;
                    p.after = run.after;
                    p.costed = run.costed;
                    lower.push_back(std::move(p));
                }
            const QSet<QString> again = std::exchange(shortRead, {});
            std::optional<AlongRead> queue;
            if (!oneView) {
                for (const QString& item : again)
                    now.remove(item);
                queue = queueOf(QStringList(again.cbegin(), again.cend()));
            }
            std::vector<std::pair<QString, std::vector<ZQStockMovement>>> more;
            if (!readMovements(ds, lower, more, queue ? std::vector<const AlongRead*>{&*queue} : std::vector<const AlongRead*>{}))
                return false;
            if (queue)
                addHeldQueued(ds, QStringList(again.cbegin(), again.cend()), now);
            replace(std::move(more), again);
            check(lower);
        }
        // The others are read again from their kept day.
        const QSet<QString> again = shortRead + misfit;
        if (!again.isEmpty()) {
            std::vector<ZQStockPick> redo;
            for (ZQStockPick& pick : picks)
                if (again.contains(pick.item)) {
                    in.fromRunning.remove(pick.item);
                    pick.after.clear();
                    pick.sources.clear();
                    pick.orders = true;
                    redo.push_back(pick);
                }
            QHash<QString, std::vector<ZQStockStart>> kept;
            if (!fromDays(redo, kept))
                return false;
            for (ZQStockPick& pick : redo)
                fromDay(pick, kept.take(pick.item));
            std::vector<std::pair<QString, std::vector<ZQStockMovement>>> more;
            if (!ZQReadStockMovementsOf(ds, redo, more))
                return false;
            replace(std::move(more), again);
        }
    }
    // An averaged item's or a lot item's goods given back by a customer or
    // from an issue come back at what their lines took them out at.
    std::vector<ZQStockItemInfo*> returned;
    for (const auto& [item, moves] : got)
        if (auto info = in.infos.find(item); info != in.infos.end() && (info->costType == 0 || info->costType == 1)
            && std::any_of(moves.cbegin(), moves.cend(),
                           [](const ZQStockMovement& m) { return m.kind == kStkCustomerReturn || m.kind == kStkIssueReturn; }))
            returned.push_back(&*info);
    if (!returned.empty() && !readItemExtras(ds, returned, kExtrasReturns))
        return false;
    for (auto& [item, moves] : got) {
        auto info = in.infos.constFind(item);
        if (info == in.infos.cend())
            continue; // read for another item's sake
        if (every && !info->start.date.isEmpty()) {
            // Stock lines before the item's kept day were read whole.
            const QString day = info->start.date;
            moves.erase(std::remove_if(moves.begin(), moves.end(),
                                       [&day](const ZQStockMovement& m) { return ZQStockKindMoves(m.kind) && m.docDate < day; }),
                        moves.end());
        }
        in.at.insert(item, in.all.size());
        in.all.emplace_back(item, std::move(moves));
    }
    return true;
}

// How many times other connections changed an SQLite file, as this
// connection has seen it: the same number twice means that nothing but this
// connection wrote in between. -1 when it cannot be told.
qint64 fileVersion(CQDataSource& ds)
{
    if (!ds.Dialect().IsSQLite())
        return -1;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("PRAGMA data_version"), QVariantList{}) || rs.IsEOF())
        return -1;
    return rs.GetFieldValueInt64(QStringLiteral("data_version"));
}

// Costs the items given (in code order) inside the open unit of work: takes
// their locks, then reads what is queued for them, their costing data and
// their movements as they stand under the locks (or takes them from read,
// when that still holds what is stored), writes their outputs and deletes
// exactly the queue rows it read, so that rows queued meanwhile stay for the
// next pass. An item nothing is queued for any more (another costing took it
// meanwhile) is passed over. each is told after every item and may answer
// false to stop there; costed counts the items done. False when a statement
// failed.
bool costQueuedItems(CQDataSource& ds, const QStringList& items, const WriteShape& shape, int& costed,
                     const std::function<bool()>& each, const CostingInput* read = nullptr, bool locked = false)
{
    costed = 0;
    // (The locks go with the costing's first read.)
    if (!locked && !lockStockItems(ds, items, true))
        return false;
    // On a server the statements of the costing are planned once for any
    // values (a generic plan) rather than anew at each costing: the read of
    // movements took longer to plan than to run, while the items were held.
    // Its conditions are written so that one plan serves (the lines above
    // nothing, the open orders, the lines waiting for the flow say so). Nor
    // are they compiled to machine code: over a big company the generic plan
    // of a hundred items' read looks dear enough for the server to compile
    // it, which took half a second of every save to win a millisecond.
    // The settings go with the costing's first read (where the unit has not
    // asked for them already).
    if (!ZQKeepPlansInUnit(ds))
        return false;
    CostingInput own;
    if (!read) {
        if (!readCostingInput(ds, items, own, &shape))
            return false;
        read = &own;
    }
    static const std::vector<ZQStockMovement> none;
    QVariantList consumed; // the queue rows read for the items done
    QSet<qint64> held;     // of them, those the unit holds in memory
    QStringList flow;      // the items whose queue asks for the document flow
    // The items' stored places, read together (with their movements when
    // they were read here); their changes go together after the last item.
    QHash<QString, StoredPlaces> readPlaces;
    const QHash<QString, StoredPlaces>* placesOf = &read->places;
    if (!read->placesRead) {
        QStringList codes;
        for (const QString& item : items)
            if (!item.isEmpty() && read->queued.contains(item))
                codes << item;
        if (!readStoredPlaces(ds, codes, shape, readPlaces))
            return false;
        placesOf = &readPlaces;
    }
    const QHash<QString, StoredPlaces>& places = *placesOf;
    static const StoredPlaces nowhere;
    PendingWrites pending;
    for (const QString& item : items) {
        auto q = read->queued.constFind(item);
        if (q != read->queued.cend()) {
            if (!item.isEmpty()) {
                auto found = read->infos.constFind(item);
                if (found == read->infos.cend())
                    return false;
                const ZQStockItemInfo& info = *found;
                auto f = read->at.constFind(item);
                const std::vector<ZQStockMovement>& moves = f != read->at.constEnd() ? read->all[*f].second : none;
                auto stored = places.constFind(item);
                const ZQStockItemResult r = read->fromRunning.contains(item)
                    ? ZQReplayStockItem(info, moves, info.running)
                    : ZQReplayStockItem(info, moves, read->fromKept.contains(item) ? &info.start : nullptr);
                if (!writeItem(ds, info, moves, r, shape, stored != places.cend() ? *stored : nowhere, pending))
                    return false;
                if (q->flow)
                    flow << item;
            }
            for (qint64 id : q->rows)
                if (id < 0)
                    held.insert(id);
                else
                    consumed << id;
            ++costed;
        }
        if (each && !each())
            break;
    }
    // The quantity of each unit only of the items that have units, when the
    // read looked.
    if (read->placesRead)
        pending.packing.erase(std::remove_if(pending.packing.begin(), pending.packing.end(),
                                             [read](const auto& p) { return !read->packed.contains(p.first); }),
                              pending.packing.end());
    // The order tables to mark: those the read found lines to mark in, when
    // it looked for every item that asks for the document flow.
    const bool looked = std::all_of(flow.cbegin(), flow.cend(), [read](const QString& item) { return read->flowLooked.contains(item); });
    const auto beforeWrites = costingTableWrites(ds);
    const std::vector<PendingWrites::Written> written = std::move(pending.written); // (sent, the writes are forgotten)
    if (!sendPendingWrites(ds, shape, pending))
        return false;
    keepWrittenStates(ds, items, written, read->infos, beforeWrites);
    if (!markFlowTaken(ds, flow, shape, looked ? &read->flowTables : nullptr))
        return false;
    for (int at = 0; at < consumed.size(); at += kPickChunk) {
        const QVariantList part = consumed.mid(at, kPickChunk);
        if (ds.Execute(QStringLiteral("DELETE FROM ProcessStock WHERE RowOrder IN (%1)")
                           .arg(QStringList(int(part.size()), QStringLiteral("?")).join(QLatin1Char(','))),
                       part)
            < 0)
            return false;
    }
    dropHeldQueueRows(ds, held);
    return true;
}
} // namespace zqstock

int ZQConsumeStockQueue(CQDataSource& ds, const QStringList& only, const std::function<bool(int, int)>& progress)
{
    const SchemaPass pass(ds);
    // Which items are queued now. What each asks for is read again under the
    // item's lock, in the unit of work that writes its outputs. The few items
    // of a save on a file, or of a save costed in its own unit of work, are
    // costed in one unit, which reads their queue itself and passes over an
    // item nothing is queued for: they are not looked for first (on a server
    // that look is a round trip of its own, and only a costing outside a
    // unit, which takes the items as their locks come free, needs the queue
    // as it stood when it began).
    QStringList codes;
    qint64 upTo = 0; // the latest queue row of the items when this began
    const int batchSize = 100;
    if ((ds.Dialect().IsSQLite() || ds.InUnitOfWork()) && !only.isEmpty() && only.size() <= batchSize && !progress) {
        codes = only;
        codes.sort();
        codes.removeDuplicates();
    } else {
        QMap<QString, Queued> seen;
        if (!readQueue(ds, only, seen))
            return -1;
        codes = seen.keys();
        for (const Queued& q : std::as_const(seen))
            for (qint64 row : q.rows)
                upTo = std::max(upTo, row);
    }
    if (codes.isEmpty())
        return 0;
    WriteShape shape = writeShape(ds);
    QSet<QString> changedIssues;
    shape.issues = &changedIssues;
    QSet<QPair<int, QString>> recosted;
    shape.recosted = &recosted;
    int done = 0, step = 0;
    const int total = int(codes.size());
    bool stop = false;

    // The items a save queued, on a server: many clerks cost at once, and
    // each item is held only by the costing that works on it. A unit takes
    // those of the items no other costing holds (waiting, when all are held,
    // for the first alone) and costs all that is queued for them, the rows of
    // other saves too; what the others held is looked at again, and done
    // when what was queued for it up to now is still there: a costing that
    // took it after this save's commit costed its lines already.
    if (ds.Dialect().IsPostgreSQL() && !ds.InUnitOfWork() && !only.isEmpty() && total <= batchSize) {
        QStringList left = codes;
        while (!left.isEmpty()) {
            QStringList taken;
            int costed = 0;
            const bool ok = ZQRunStockUnit(ds, [&] {
                return lockFreeStockItems(ds, left, taken)
                    && costQueuedItems(ds, taken, shape, costed, {}, nullptr, true);
            });
            if (!ok)
                break; // the rest is costed below, a batch or an item at a time
            done += costed;
            step += int(taken.size());
            if (progress && !progress(std::min(step, total), total)) {
                stop = true;
                left.clear();
                break;
            }
            QStringList still;
            {
                QVariantList p;
                for (const QString& item : std::as_const(left))
                    if (!taken.contains(item))
                        p << item;
                if (!p.isEmpty()) {
                    CQRowset rs(ds);
                    if (!rs.Open(QStringLiteral("SELECT DISTINCT ItemCode FROM ProcessStock WHERE ItemCode IN (%1) AND RowOrder <= ?")
                                     .arg(QStringList(int(p.size()), QStringLiteral("?")).join(QLatin1Char(','))),
                                 p + QVariantList{upTo}))
                        return -1;
                    for (; !rs.IsEOF(); rs.FetchRow())
                        still << rs.GetFieldValue(1);
                }
            }
            still.sort();
            left = still;
        }
        codes = left;
        step = 0;
    }
    // Many items on a file: everything is read once, in one view of the file,
    // and a unit takes its items from that reading as long as no other
    // connection has written to the file since (the unit holds the file's
    // write lock, so none writes while it works); otherwise it reads them
    // itself. On a server each unit reads its own items.
    std::optional<CostingInput> early;
    qint64 earlyVersion = -1;
    if (codes.size() > batchSize && ds.Dialect().IsSQLite() && !ds.InUnitOfWork()) {
        CQUnitOfWork view(ds, false);
        early.emplace();
        if (!view.IsOpen() || !readCostingInput(ds, codes, *early) || (earlyVersion = fileVersion(ds)) < 0)
            early.reset();
        view.Rollback();
    }

    // Items are costed a batch to a unit of work, in code order (the order of
    // their locks); a batch that fails other than by meeting another user is
    // done again item by item, so that one item's failure keeps only its own
    // rows queued.
    auto costUnit = [&](const QStringList& items) {
        const int stepAt = step;
        int costed = 0;
        const bool ok = ZQRunStockUnit(ds, [&] {
            step = stepAt; // a unit tried again tells its items again
            stop = false;
            const CostingInput* read = early && fileVersion(ds) == earlyVersion ? &*early : nullptr;
            return costQueuedItems(
                ds, items, shape, costed,
                [&] {
                    if (progress && !progress(++step, total))
                        stop = true;
                    return !stop;
                },
                read);
        });
        if (ok)
            done += costed;
        else
            step = stepAt + int(items.size());
        return ok;
    };
    for (int at = 0; at < int(codes.size()) && !stop; at += batchSize) {
        const QStringList batch = codes.mid(at, batchSize);
        if (costUnit(batch) || batch.size() == 1 || ds.UnitRetryable() || ds.LastErrorIsRetryable())
            continue; // a unit that kept meeting other users leaves its rows for the next pass
        step -= int(batch.size());
        for (const QString& item : batch) {
            costUnit({item});
            if (stop)
                break;
        }
    }
    // Sets built by an issue whose cost changed take the new cost: their
    // items are queued and costed after the components (a few rounds at most,
    // for sets built of sets).
    static thread_local int round = 0;
    if (!changedIssues.isEmpty() && round < 4 && columnExists(ds, QStringLiteral("ZQFinishGoods"), QStringLiteral("BuildIssueNo"))) {
        const QStringList issues(changedIssues.cbegin(), changedIssues.cend());
        QStringList sets, builds;
        const bool queuedSets = ZQRunStockUnit(ds, [&] {
            sets.clear();
            builds.clear();
            for (int from = 0; from < issues.size(); from += 200) {
                const QStringList part = issues.mid(from, 200);
                QVariantList p;
                for (const QString& no : part)
                    p << no;
                CQRowset rs(ds);
                bool ok = rs.Open(QStringLiteral("SELECT DISTINCT l.ItemCode, l.DocDate, h.DocNo FROM ZQFinishGoodsSub l JOIN ZQFinishGoods h ON h.DocNo = l.DocNo "
                                                 "WHERE h.BuildIssueNo IN (%1)")
                                      .arg(QStringList(int(part.size()), QStringLiteral("?")).join(QLatin1Char(','))),
                                  p);
                std::vector<std::pair<QString, QString>> rows;
                for (; ok && !rs.IsEOF(); rs.FetchRow()) {
                    rows.push_back({rs.GetFieldValue(1), rs.GetFieldValue(2)});
                    // Their vouchers say what the sets were made of, whatever they came in at.
                    builds << rs.GetFieldValue(3);
                }
                rs.Close();
                for (const auto& [item, date] : rows) {
                    ok = ok && ds.Execute(QStringLiteral("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                                                         "VALUES (?, ?, 0, 1, 2, 2)"),
                                          {item, date})
                            == 1;
                    if (!sets.contains(item))
                        sets << item;
                }
                if (!ok)
                    return false;
            }
            return true;
        });
        for (int source = 0; queuedSets && source < int(ZQStockSources().size()); ++source)
            if (ZQStockSources()[size_t(source)].kind == kStkFinishGoods)
                for (const QString& no : std::as_const(builds))
                    recosted.insert({source, no});
        if (queuedSets && !sets.isEmpty()) {
            ++round;
            ZQConsumeStockQueue(ds, sets);
            --round;
        }
    }
    // The vouchers that carry the costs written follow them.
    if (!repostRecosted(ds, recosted) && ds.InUnitOfWork())
        return -1;
    return done;
}

