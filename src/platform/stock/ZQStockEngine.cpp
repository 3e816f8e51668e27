#include "ZQStockEngine.h"
#include "ZQStockEngineParts.h"
#include "ZQStockRunText.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQSql.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <map>
#include <cmath>
#include <optional>
#include <limits>
#include <thread>

using namespace zqstock;

namespace zqstock {

// Tries of a costing unit that met another user (a busy file, a deadlock).
const int kStockUnitTries = 5;

}


namespace zqstock {
bool readFromStart(CQDataSource& ds, const QString& item, ZQStockItemInfo& info, std::vector<ZQStockMovement>& moves)
{
    QHash<QString, std::vector<ZQStockStart>> states;
    if (!ZQReadStockCheckpoints(ds, {{item, QString()}}, states))
        return false;
    placeCheckpoints(info, states.take(item), QString());
    moves.clear();
    if (info.start.date.isEmpty())
        return ZQReadStockMovements(ds, item, moves);
    std::vector<std::pair<QString, std::vector<ZQStockMovement>>> got;
    if (!ZQReadStockMovementsOf(ds, {ZQStockPick(item, info.start.date)}, got))
        return false;
    for (auto& [code, of] : got)
        if (code == item)
            moves = std::move(of);
    return true;
}
const ZQStockStart* startOf(const ZQStockItemInfo& info) { return info.start.date.isEmpty() ? nullptr : &info.start; }
} // namespace zqstock

QStringList ZQStockDifferencesFromReplay(CQDataSource& ds, const QString& item)
{
    const SchemaPass pass(ds);
    ZQStockItemInfo info;
    std::vector<ZQStockMovement> moves;
    if (!ZQReadStockItemInfo(ds, item, info) || !readFromStart(ds, item, info, moves))
        return {item + QStringLiteral(": ") + ds.GetLastError()};
    const ZQStockItemResult r = ZQReplayStockItem(info, moves, startOf(info));
    QStringList out;
    auto expect = [&](const QString& what, double kept, double replay) {
        if (std::fabs(kept - replay) > 1e-6 * std::max(1.0, std::fabs(replay)))
            out << QStringLiteral("%1 %2 kept %3, replay %4").arg(item, what).arg(kept, 0, 'f', 4).arg(replay, 0, 'f', 4);
    };
    expect(QStringLiteral("stock"), info.stored[0], r.qty);
    expect(QStringLiteral("value"), info.stored[1], r.amount);
    expect(QStringLiteral("average"), info.stored[2], r.averageCost);
    QMap<QString, std::pair<double, double>> kept, replayed;
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT WHCode, ShelfCode, SUM(Qty), SUM(Amount) FROM ZQStkWarehouse WHERE ItemCode = ? "
                                    "GROUP BY WHCode, ShelfCode"),
                     QVariantList{item}))
            return {item + QStringLiteral(" balances: ") + ds.GetLastError()};
        for (; !rs.IsEOF(); rs.FetchRow())
            kept[rs.GetFieldValue(1) + QLatin1Char('/') + rs.GetFieldValue(2)] = {rs.GetFieldValueDouble(3), rs.GetFieldValueDouble(4)};
    }
    for (const ZQStockBalance& b : r.balances)
        replayed[b.wh + QLatin1Char('/') + b.shelf] = {b.qty, b.amount};
    QStringList places = kept.keys() + replayed.keys();
    places.removeDuplicates();
    for (const QString& p : std::as_const(places)) {
        expect(p + QStringLiteral(" stock"), kept.value(p).first, replayed.value(p).first);
        expect(p + QStringLiteral(" value"), kept.value(p).second, replayed.value(p).second);
    }
    for (size_t m = 0; m < moves.size(); ++m)
        if (ZQStockKindMoves(moves[m].kind))
            expect(moves[m].docNo + QStringLiteral(" line cost"), moves[m].stored, r.lineCost[m]);
    return out;
}

bool ZQForgetStockRunningStates(CQDataSource& ds)
{
    const SchemaPass pass(ds);
    forgetUnitReading();
    return !tableExists(ds, QStringLiteral("ZQStkRunState")) || ds.Execute(QStringLiteral("DELETE FROM ZQStkRunState")) >= 0;
}



namespace zqstock {
// The lock keys of items: one per company and item, so that the companies of
// one server, each a schema of its own, do not wait for each other. The keys
// share their beginning, so their order is the items' order.
QString stockItemKey(const QString& company, const QString& item) { return QStringLiteral("ZQStockItem|%1|%2").arg(company, item); }
QString companyOf(CQDataSource& ds) { return ds.Params().schema.isEmpty() ? QStringLiteral("public") : ds.Params().schema.toLower(); }
} // namespace zqstock

bool ZQLockStockItems(CQDataSource& ds, QStringList items) { return zqstock::lockStockItems(ds, std::move(items), false); }

namespace zqstock {
bool lockStockItems(CQDataSource& ds, QStringList items, bool withNext)
{
    if (!ds.Dialect().IsPostgreSQL())
        return true;
    if (!ds.InUnitOfWork())
        return false; // a lock that ended with its statement would hold nothing
    const QString company = companyOf(ds);
    QStringList keys;
    for (const QString& item : std::as_const(items))
        if (!item.isEmpty())
            keys << stockItemKey(company, item);
    return withNext ? ZQLockKeysWithNext(ds, keys) : ZQLockKeys(ds, keys);
}
} // namespace zqstock

namespace zqstock {
// Takes the locks of those of the items that no other costing holds now,
// without waiting (taken: which, in code order). When every one is held, it
// waits for the first alone, holding no other, and then takes those that
// became free meanwhile. So a costing never waits while it holds an item.
bool lockFreeStockItems(CQDataSource& ds, const QStringList& items, QStringList& taken)
{
    taken.clear();
    if (!ds.InUnitOfWork())
        return false;
    const QString company = companyOf(ds);
    QHash<QString, QString> itemOf;
    QStringList keys;
    for (const QString& item : items)
        if (!item.isEmpty()) {
            keys << stockItemKey(company, item);
            itemOf.insert(keys.last(), item);
        }
    QStringList got;
    if (!ZQTryLockKeys(ds, keys, got))
        return false;
    if (got.isEmpty() && !keys.isEmpty()) {
        std::sort(keys.begin(), keys.end());
        if (!ZQLockKeys(ds, {keys.first()}))
            return false;
        QStringList rest;
        if (!ZQTryLockKeys(ds, keys.mid(1), rest))
            return false;
        got = QStringList{keys.first()} + rest;
    }
    for (const QString& k : std::as_const(got))
        taken << itemOf.value(k);
    std::sort(taken.begin(), taken.end());
    return true;
}
} // namespace zqstock

bool ZQRunStockUnit(CQDataSource& ds, const std::function<bool()>& work)
{
    // Inside a unit of work already open the work is a savepoint of it, and
    // its failure that unit's.
    const bool nested = ds.InUnitOfWork();
    for (int attempt = 1;; ++attempt) {
        {
            CQUnitOfWork unit(ds);
            if (unit.IsOpen() && work() && !unit.Failed() && unit.Commit())
                return true;
        }
        const bool retryable = ds.UnitRetryable() || ds.LastErrorIsRetryable();
        if (nested || !retryable || attempt >= kStockUnitTries)
            return false;
        // Two costings that met on a busy file or a deadlock do not meet again at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 * attempt + int(QRandomGenerator::global()->bounded(20))));
    }
}

bool ZQRecalcStockItem(CQDataSource& ds, const QString& item)
{
    const SchemaPass pass(ds);
    return ZQRunStockUnit(ds, [&] {
        ZQStockItemInfo info;
        std::vector<ZQStockMovement> moves;
        if (!ZQLockStockItems(ds, {item}) || !ZQReadStockItemInfo(ds, item, info) || !readFromStart(ds, item, info, moves))
            return false;
        QHash<QString, ZQStockRunning> running;
        if (!readRunningStates(ds, {item}, running))
            return false;
        info.running = running.value(item);
        return ZQWriteStockItem(ds, info, moves, ZQReplayStockItem(info, moves, startOf(info)));
    });
}

namespace {
// The stock of an item at the end of a day (see ZQStockAtDate); with kept,
// from the latest state the engine keeps at a day's start that holds for it.
bool stockAtDate(CQDataSource& ds, const QString& item, const QString& dateIn, std::vector<ZQStockBalance>& out, bool kept)
{
    out.clear();
    const QString date = ZQStockDate(dateIn);
    // Only the item's lines up to the day are read (an index range of its
    // lines by day), not its whole history.
    std::vector<ZQStockMovement> moves;
    ZQStockPick pick(item);
    pick.to = date;
    std::map<Key, double> qty;
    // What a year end left of the item, in one read. Brought into the new
    // year and asked of a day from its opening on: from the opening, without
    // the closed year's lines. Asked of a day before the opening: the lines
    // left up to it, and what the bills the year end cleared had moved by
    // then (their lines are gone).
    bool opening = false, cleared = false;
    {
        const SchemaPass pass(ds);
        opening = tableExists(ds, QStringLiteral("ZQStkOpening"));
        cleared = tableExists(ds, QStringLiteral("ZQStkCleared"));
        kept = kept && tableExists(ds, QStringLiteral("ZQStkCheckpoint")) && tableExists(ds, QStringLiteral("ProcessStock"));
    }
    // An averaged item's state kept at the start of the latest day up to
    // the day after the one asked, read in the same statement with what
    // tells whether it holds: the item's cost type and its queue (a
    // document saved and not yet costed changed the states from its day on).
    // Then only the lines from that day on are read, a few dozen at most,
    // however long the item's history.
    enum Part { kOpening, kCleared, kQueued, kCostType, kKept };
    const QDate day = QDate::fromString(date, QStringLiteral("yyyy/MM/dd"));
    kept = kept && (date.isEmpty() || day.isValid());
    const QString next = day.isValid() ? day.addDays(1).toString(QStringLiteral("yyyy/MM/dd")) : QStringLiteral("9999/99/99");
    QString latestOpening, keptDay, queuedFrom;
    bool whole = false, averaged = false;
    std::map<Key, double> byCleared, atKept;
    if (opening || cleared || kept) {
        QStringList parts;
        QVariantList params;
        // Part, day, warehouse, shelf, quantity, a whole number.
        if (opening) {
            parts << QStringLiteral("SELECT %1 AS Part, OpenDate, WHCode, ShelfCode, COALESCE(Qty, 0), 0 FROM ZQStkOpening "
                                    "WHERE ItemCode = ? AND IsPlace = 1")
                         .arg(kOpening);
            params << item;
        }
        if (cleared) {
            parts << QStringLiteral("SELECT %1, CAST(NULL AS TEXT), WHCode, ShelfCode, SUM(COALESCE(Qty, 0)), 0 FROM ZQStkCleared "
                                    "WHERE ItemCode = ? AND (? = '' OR DocDate <= ?) GROUP BY WHCode, ShelfCode")
                         .arg(kCleared);
            params << item << date << date;
        }
        if (kept) {
            parts << QStringLiteral("SELECT %1, DocDate, CAST(NULL AS TEXT), CAST(NULL AS TEXT), "
                                    "CAST(COALESCE(ProcessFlag, 0) AS DOUBLE PRECISION), COALESCE(ProcessType, 0) FROM ProcessStock "
                                    "WHERE ItemCode = ?")
                         .arg(kQueued)
                  << QStringLiteral("SELECT %1, CAST(NULL AS TEXT), CAST(NULL AS TEXT), CAST(NULL AS TEXT), 0, "
                                    "CASE WHEN StockType IN (1, 7) THEN -1 ELSE COALESCE(CostType, 0) END FROM ZQItem WHERE Code = ?")
                         .arg(kCostType)
                  << QStringLiteral("SELECT %1, CheckDate, WHCode, ShelfCode, COALESCE(Qty, 0), COALESCE(IsPlace, 0) FROM ZQStkCheckpoint "
                                    "WHERE ItemCode = ? AND CheckDate = (SELECT MAX(c.CheckDate) FROM ZQStkCheckpoint c "
                                    "WHERE c.ItemCode = ? AND c.CheckDate <= ?)")
                         .arg(kKept);
            params << item << item << item << item << next;
        }
        CQRowset rs(ds);
        if (!rs.Open(parts.join(QStringLiteral(" UNION ALL ")), params))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const QString on = rs.GetFieldValue(2);
            const Key k{rs.GetFieldValue(3), rs.GetFieldValue(4)};
            switch (rs.GetFieldValueInt(1)) {
            case kOpening:
                latestOpening = std::max(latestOpening, on);
                if (date.isEmpty() || on <= date) {
                    pick.from = on;
                    qty[k] += rs.GetFieldValueDouble(5);
                }
                break;
            case kCleared:
                byCleared[k] += rs.GetFieldValueDouble(5);
                break;
            case kQueued:
                addQueuedDay(queuedFrom, whole, on, rs.GetFieldValueInt(6), rs.GetFieldValueInt(5));
                break;
            case kCostType:
                averaged = rs.GetFieldValueInt(6) == 0;
                break;
            case kKept:
                keptDay = on;
                if (rs.GetFieldValueInt(6) == 1)
                    atKept[k] += rs.GetFieldValueDouble(5);
                break;
            }
        }
    }
    // The queue rows the unit open on ds holds for the item, not yet written.
    if (kept && !keptDay.isEmpty())
        heldQueueRows(ds, {item}, [&](const HeldQueueRow& r) { addQueuedDay(queuedFrom, whole, r.date.toString(), r.kind, r.flag); });
    // The kept state holds when nothing queued changed a day before it, and
    // it is after the item's opening: a state kept before a year end counts
    // the lines of the closed year, which the opening replaced.
    const bool fromKept = averaged && !keptDay.isEmpty() && !whole && (queuedFrom.isEmpty() || keptDay <= queuedFrom)
        && (latestOpening.isEmpty() ? byCleared.empty() : keptDay > latestOpening);
    if (fromKept) {
        qty = std::move(atKept);
        pick.from = keptDay;
    } else if (pick.from.isEmpty()) {
        for (const auto& [k, q] : byCleared)
            qty[k] += q;
    }
    if (date.isEmpty() || pick.from <= date) {
        std::vector<std::pair<QString, std::vector<ZQStockMovement>>> got;
        if (!ZQReadStockMovementsOf(ds, {pick}, got))
            return false;
        if (!got.empty())
            moves = std::move(got.front().second);
    }
    for (const ZQStockMovement& m : moves) {
        if (!ZQStockKindMoves(m.kind) || (!date.isEmpty() && m.docDate > date))
            continue;
        qty[{m.wh, m.shelf}] += ZQStockKindIsIn(m.kind) ? m.qty : -m.qty;
    }
    for (const auto& [k, q] : qty) {
        ZQStockBalance b;
        b.wh = k.wh;
        b.shelf = k.shelf;
        b.qty = q;
        out.push_back(b);
    }
    return true;
}
} // namespace

bool ZQStockAtDate(CQDataSource& ds, const QString& item, const QString& date, std::vector<ZQStockBalance>& out)
{
    return stockAtDate(ds, item, date, out, true);
}

bool ZQStockAtDateOfMovements(CQDataSource& ds, const QString& item, const QString& date, std::vector<ZQStockBalance>& out)
{
    return stockAtDate(ds, item, date, out, false);
}

bool ZQStockMovesAfter(CQDataSource& ds, const QString& item, const QString& dateIn, bool& moves)
{
    moves = false;
    const QDate day = QDate::fromString(ZQStockDate(dateIn), QStringLiteral("yyyy/MM/dd"));
    if (!day.isValid())
        return true;
    // Only the item's lines from the next day on are read.
    const QString date = day.toString(QStringLiteral("yyyy/MM/dd"));
    // A year end after the day replaced lines of its year by an opening and
    // what its cleared bills moved: the stock at the day is not what is kept.
    for (const auto& [table, column] : {std::pair{"ZQStkOpening", "OpenDate"}, std::pair{"ZQStkCleared", "DocDate"}}) {
        if (const SchemaPass pass(ds); !tableExists(ds, QLatin1String(table)))
            continue;
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ItemCode = ? AND %2 > ?").arg(QLatin1String(table), QLatin1String(column)),
                     {item, date}))
            return false;
        if (!rs.IsEOF() && rs.GetFieldValueInt(1) > 0) {
            moves = true;
            return true;
        }
    }
    std::vector<std::pair<QString, std::vector<ZQStockMovement>>> got;
    if (!ZQReadStockMovementsOf(ds, {ZQStockPick(item, day.addDays(1).toString(QStringLiteral("yyyy/MM/dd")))}, got))
        return false;
    for (const auto& [code, lines] : got)
        for (const ZQStockMovement& m : lines)
            if (ZQStockKindMoves(m.kind) && m.docDate > date) {
                moves = true;
                return true;
            }
    return true;
}

int ZQAnswerStockRequests(CQDataSource& ds, const QString& sessionPrefix)
{
    struct Request { qint64 row; QString session, items, date; };
    std::vector<Request> waiting;
    {
        CQRowset rs(ds);
        QString sql = QStringLiteral("SELECT RowOrder, SessionId, ItemCode, FinalDate FROM FunctionStock "
                                     "WHERE COALESCE(IsFinish, 0) = 0 AND FunctionId = 101");
        QVariantList p;
        if (!sessionPrefix.isEmpty()) {
            sql += QStringLiteral(" AND SUBSTR(SessionId, 1, ?) = ?");
            p << int(sessionPrefix.size()) << sessionPrefix;
        }
        if (!rs.Open(sql + QStringLiteral(" ORDER BY RowOrder"), p))
            return 0;
        for (; !rs.IsEOF(); rs.FetchRow())
            waiting.push_back({rs.GetFieldValueInt64(QStringLiteral("RowOrder")), rs.GetFieldValue(2), rs.GetFieldValue(3),
                               rs.GetFieldValue(4)});
    }
    static const QString listPrefix = QStringLiteral("$ZQItem.Code");
    int answered = 0;
    for (const Request& r : waiting) {
        QString body = r.items;
        if (body.startsWith(listPrefix, Qt::CaseInsensitive))
            body = body.mid(listPrefix.size());
        QStringList items;
        for (const QString& part : body.split(QStringLiteral("!!!"), Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty() && !items.contains(part.trimmed()))
                items << part.trimmed();
        CQUnitOfWork unit(ds);
        bool ok = true;
        for (const QString& item : items) {
            QString stockUnit;
            {
                CQRowset rs(ds);
                if (rs.Open(QStringLiteral("SELECT DefStkUnitCode FROM ZQItem WHERE Code = ?"), QVariantList{item}) && !rs.IsEOF())
                    stockUnit = rs.GetFieldValue(1);
            }
            std::vector<ZQStockBalance> balances;
            ok = ok && ds.Execute(QStringLiteral("DELETE FROM FunctionStockResult WHERE SessionId = ? AND ItemCode = ?"), {r.session, item}) >= 0
                && ZQStockAtDate(ds, item, r.date, balances);
            for (const ZQStockBalance& b : balances)
                ok = ok && ds.Execute(QStringLiteral("INSERT INTO FunctionStockResult (SessionId, ItemCode, WHCode, Location, UnitCode, StockQty) "
                                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                                      {r.session, item, b.wh, b.shelf, stockUnit, b.qty})
                        == 1;
        }
        ok = ok && ds.Execute(QStringLiteral("UPDATE FunctionStock SET IsFinish = 1 WHERE RowOrder = ?"), {r.row}) >= 0;
        if (!ok)
            unit.Rollback();
        else if (unit.Commit())
            ++answered;
    }
    return answered;
}

QString ZQStockSourceTable(int rowIndex)
{
    for (const ZQStockSource& s : ZQStockSources())
        if (s.rowIndex == rowIndex)
            return QLatin1String(s.table);
    return QString();
}

QString ZQStockLineTable(const QString& name)
{
    for (const ZQStockSource& s : ZQStockSources())
        if (name.compare(QLatin1String(s.table), Qt::CaseInsensitive) == 0)
            return QLatin1String(s.table);
    return QString();
}

bool ZQListStockLines(CQDataSource& ds, const QString& fromDate, const QString& toDate, const QString& item, bool behind,
                      std::vector<ZQStockListRow>& out)
{
    const SchemaPass pass(ds);
    out.clear();
    for (const ZQStockSource& s : ZQStockSources()) {
        const QString table = QLatin1String(s.table);
        if (!tableExists(ds, table))
            continue;
        const QStringList cols = columnsOf(ds, table);
        const QString kind = s.kind >= 20 ? QString::number(s.kind)
                                          : QStringLiteral("COALESCE(%1, %2)").arg(col(cols, "MyType", QString::number(s.kind))).arg(s.kind);
        const QString mark = behind ? col(cols, "BehindIndex", QStringLiteral("NULL")) : col(cols, "IsLockCost", QStringLiteral("NULL"));
        // Transfer lines are listed without their line number.
        const QString line = s.rowIndex == 105 || s.rowIndex == 106 ? QStringLiteral("0") : col(cols, "LineNumber", QStringLiteral("0"));
        QStringList where{QStringLiteral("l.ItemCode <> '.'")};
        QVariantList p;
        if (s.condition)
            where << QLatin1String(s.condition);
        if (!fromDate.isEmpty()) {
            where << QStringLiteral("l.DocDate >= ?");
            p << fromDate;
        }
        if (!toDate.isEmpty()) {
            where << QStringLiteral("l.DocDate <= ?");
            p << (toDate.size() == 10 ? toDate + QStringLiteral(" 99") : toDate);
        }
        if (!item.isEmpty()) {
            where << QStringLiteral("l.ItemCode = ?");
            p << item;
        }
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT l.UnitCode, l.RowOrder, %1, %2, %3, l.DocNo, l.ItemCode, l.DocDate, l.WHCode, l.ShelfCode, "
                                    "COALESCE(l.%4, 0) FROM %5 l WHERE %6")
                         .arg(kind, mark, line, QLatin1String(s.qty), table, where.join(QStringLiteral(" AND "))),
                     p))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            ZQStockListRow r;
            r.rowIndex = s.rowIndex;
            r.table = table;
            r.unit = rs.GetFieldValue(1);
            r.rowOrder = rs.GetFieldValueEx(2).toLongLong();
            r.kind = rs.GetFieldValueInt(3);
            const QVariant m = rs.GetFieldValueEx(4);
            r.markNull = m.isNull() || m.toString().isEmpty();
            r.mark = r.markNull ? 0 : m.toInt();
            r.lineNumber = rs.GetFieldValueInt(5);
            r.docNo = rs.GetFieldValue(6);
            r.itemCode = rs.GetFieldValue(7);
            r.docDate = rs.GetFieldValue(8);
            r.wh = rs.GetFieldValue(9);
            r.shelf = rs.GetFieldValue(10);
            r.qty = rs.GetFieldValueDouble(11);
            out.push_back(r);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const ZQStockListRow& a, const ZQStockListRow& b) {
        if (a.docDate != b.docDate)
            return a.docDate < b.docDate;
        if (a.rowIndex != b.rowIndex)
            return a.rowIndex < b.rowIndex;
        if (a.docNo != b.docNo)
            return a.docNo < b.docNo;
        if (a.itemCode != b.itemCode)
            return a.itemCode < b.itemCode;
        return a.rowOrder < b.rowOrder;
    });
    return true;
}


namespace {

// A source the look at a new document's stamp searches: a later kind of
// the day's order whose costs the new document's goods change.
struct StampSource {
    const ZQStockSource* s;
    bool priceNote; // a supplier's note of a price alone, after goods taken out
    bool goods;     // its goods go the other way
};

// The document's own direction and the sources the look searches, in their
// order; false when the look has nothing to search (no such line table, a
// transfer that moves both ways, or no stamp kept).
bool stampSources(CQDataSource& ds, const QString& table, bool& in, std::vector<StampSource>& out)
{
    if (table.isEmpty() || !columnExists(ds, table, QStringLiteral("BehindIndex")))
        return false;
    // The document's own sources: where they come in the day's order, and
    // whether its goods come in or go out.
    const auto& sources = ZQStockSources();
    int first = 0;
    bool goesOut = false;
    in = false;
    for (const ZQStockSource& s : sources)
        if (table == QLatin1String(s.table) && ZQStockKindMoves(s.kind)) {
            if (first == 0 || s.rowIndex < first)
                first = s.rowIndex;
            (ZQStockKindIsIn(s.kind) ? in : goesOut) = true;
        }
    if (first == 0 || in == goesOut) // a transfer moves both ways at once
        return false;
    for (const ZQStockSource& s : sources) {
        // Only lines after the document's own whose costs its goods change:
        // goods out after goods in, goods in after goods out; and after goods
        // out, a supplier's note of a price alone (no quantity), which moves
        // the value of an averaged item over the pieces left at its place.
        const bool priceNote = !in && s.value && (s.kind == kStkSupplierDebit || s.kind == kStkSupplierReturn);
        const bool goods = ZQStockKindIsIn(s.kind) != in;
        if (s.rowIndex <= first || !ZQStockKindMoves(s.kind) || (!goods && !priceNote))
            continue;
        const QString other = QLatin1String(s.table);
        if (!tableExists(ds, other) || !columnExists(ds, other, QStringLiteral("BehindIndex")))
            continue;
        out.push_back({&s, priceNote, goods});
    }
    return !out.empty();
}

} // namespace

QString ZQStockSameDayQuestion(CQDataSource& ds, const QString& lineTable, const QString& day, QVariantList& params)
{
    const SchemaPass pass(ds);
    bool in = false;
    std::vector<StampSource> sources;
    if (day.isEmpty() || !stampSources(ds, ZQStockLineTable(lineTable), in, sources))
        return QString();
    QStringList bits;
    for (size_t i = 0; i < sources.size(); ++i) {
        const QString header = QLatin1String(sources[i].s->header);
        const qint64 bit = qint64(1) << i;
        // A source without documents of its own is searched whatever the day holds.
        if (!tableExists(ds, header)) {
            bits << QString::number(bit);
            continue;
        }
        bits << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE DocDate = ?) THEN %2 ELSE 0 END").arg(header).arg(bit);
        params << day;
    }
    return bits.join(QStringLiteral(" + "));
}

ZQStockStampOrder ZQStockSameStampAfter(CQDataSource& ds, const QString& lineTable, const QString& docNo, const QStringList& items,
                                        qint64 daySources)
{
    ZQStockStampOrder out;
    const QString table = ZQStockLineTable(lineTable);
    if (table.isEmpty() || docNo.isEmpty() || items.isEmpty() || daySources == 0)
        return out;
    const SchemaPass pass(ds);
    bool in = false;
    std::vector<StampSource> sources;
    if (!stampSources(ds, table, in, sources))
        return out;
    // The document's day and stamp, as its lines were written with them,
    // read once for every part, in the same statement: written into each
    // part as a subquery of its own, every part read the document's lines
    // twice again (a hundred-line invoice: eight reads of its hundred lines
    // for one look).
    const QString own = QStringLiteral("WITH own (Day, Stamp) AS (SELECT MAX(DocDate), MAX(BehindIndex) FROM %1 "
                                       "WHERE DocNo = ? AND COALESCE(TransState, 0) = 0) ")
                            .arg(table);
    QStringList parts;
    QVariantList params{docNo};
    // The items padded (the last again) to one of a few counts, so that a
    // few statement texts serve every document.
    const int count = ZQPaddedRowCount(int(items.size()));
    const QString marks = QStringList(count, QStringLiteral("?")).join(QLatin1Char(','));
    for (size_t i = 0; i < sources.size(); ++i) {
        // A source the save found no document of on the document's day has
        // none of its stamp either.
        if (daySources > 0 && !(daySources & (qint64(1) << i)))
            continue;
        const ZQStockSource& s = *sources[i].s;
        const bool priceNote = sources[i].priceNote, goods = sources[i].goods;
        const QString other = QLatin1String(s.table);
        const QStringList cols = columnsOf(ds, other);
        const QString qty = QStringLiteral("COALESCE(l.%1, 0)").arg(QLatin1String(s.qty));
        const QString value = priceNote ? QStringLiteral("COALESCE(%1, 0)").arg(col(cols, s.value, QStringLiteral("0"))) : QString();
        const QString moved = !priceNote ? qty + QStringLiteral(" <> 0")
                              : goods
                              ? QStringLiteral("(%1 <> 0 OR (%2 <> 0 AND EXISTS (SELECT 1 FROM ZQItem c WHERE c.Code = l.ItemCode AND COALESCE(c.CostType, 0) = 0)))")
                                    .arg(qty, value)
                              : QStringLiteral("%1 = 0 AND %2 <> 0 AND EXISTS (SELECT 1 FROM ZQItem c WHERE c.Code = l.ItemCode AND COALESCE(c.CostType, 0) = 0)")
                                    .arg(qty, value);
        QStringList where{QStringLiteral("l.ItemCode IN (%1)").arg(marks), QStringLiteral("l.DocDate = (SELECT Day FROM own)"),
                          QStringLiteral("l.BehindIndex = (SELECT Stamp FROM own)"),
                          QStringLiteral("l.DocNo <> ?"), moved};
        if (s.condition)
            where << QLatin1String(s.condition);
        // A service keeps no stock, nor does a set whose components are sold on lines of their own.
        where << QStringLiteral("NOT EXISTS (SELECT 1 FROM ZQItem i WHERE i.Code = l.ItemCode AND i.StockType IN (1, 7))");
        if (hasCol(cols, "IsCancel"))
            where << QStringLiteral("COALESCE(l.IsCancel, 0) = 0");
        if (hasCol(cols, "TransState"))
            where << QStringLiteral("COALESCE(l.TransState, 0) = 0");
        // First whether the source has any document of that day at all,
        // found in its documents' (DocDate, DocNo) index in one step: on most
        // days no return, adjustment or note shares the day, and the part
        // then looks up nothing for each of the hundred items. The test is
        // a row of its own joined first (a term of the WHERE clause was
        // tested only on the lines found).
        QString from = QStringLiteral("%1 l").arg(other);
        if (tableExists(ds, QLatin1String(s.header))) {
            from = QStringLiteral("(SELECT 1 AS Found WHERE EXISTS (SELECT 1 FROM %1 d WHERE d.DocDate = (SELECT Day FROM own))) g "
                                  "CROSS JOIN %2")
                       .arg(QLatin1String(s.header), from);
            where << QStringLiteral("EXISTS (SELECT 1 FROM %1 h WHERE h.DocNo = l.DocNo AND h.IsCompleteSave = 1 "
                                    "AND COALESCE(h.IsCancel, 0) = 0)")
                         .arg(QLatin1String(s.header));
        }
        // Of a line of goods the number of its kind; of a price alone, one more.
        const QString order = priceNote ? QStringLiteral("CASE WHEN %1 = 0 THEN %2 ELSE %3 END").arg(qty).arg(s.rowIndex * 2 + 1).arg(s.rowIndex * 2)
                                        : QString::number(s.rowIndex * 2);
        parts << QStringLiteral("SELECT l.DocNo AS DocNo, %1 AS RowIndex FROM %2 WHERE %3")
                     .arg(order, from, where.join(QStringLiteral(" AND ")));
        for (int k = 0; k < count; ++k)
            params << items.at(std::min(k, int(items.size()) - 1));
        params << docNo;
    }
    if (parts.isEmpty())
        return out;
    CQRowset rs(ds);
    if (!rs.Open(own + QStringLiteral("SELECT DocNo, RowIndex FROM (%1) x ORDER BY RowIndex, DocNo LIMIT 1").arg(parts.join(QStringLiteral(" UNION ALL "))),
                 params)
        || rs.IsEOF())
        return out;
    out.docNo = rs.GetFieldValue(1).trimmed();
    const int rowIndex = rs.GetFieldValueInt(2) / 2;
    out.valueOnly = rs.GetFieldValueInt(2) % 2 == 1;
    for (const StampSource& s : sources)
        if (s.s->rowIndex == rowIndex)
            out.kind = s.s->kind;
    out.broughtIn = in;
    return out;
}
