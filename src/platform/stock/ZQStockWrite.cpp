// The writing of an item's outputs where they differ from what is stored: its
// line costs, balances by warehouse and shelf, stock by location, totals,
// units, kept states and the state after its last movement, gathered while
// the items of a costing are written and sent a table to a statement; and
// the marking of the order lines the document flow takes.

#include "ZQStockEngineParts.h"
#include "ZQStockRunText.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQSql.h"

#include <QHash>
#include <QSet>
#include <algorithm>

using namespace zqstock;

namespace zqstock {
// Gathers the writing of the states a replay keeps where they differ from
// those stored after the state it started from: a day no longer kept goes, a
// changed one is written again, an unchanged one is left alone (the table
// exists). When those stored were not read (a costing from the state after
// the last movement, which keeps a state only at the start of a day after
// that movement's, where none is stored), the states kept replace any stored
// from the first one's day on.
void writeCheckpoints(const ZQStockItemInfo& info, const std::vector<ZQStockStart>& kept, CheckpointWrites& out)
{
    if (info.laterUnread && !kept.empty())
        out.gone.push_back({info.code, kept.front().date, true});
    QHash<QString, const ZQStockStart*> stored;
    for (const ZQStockStart& st : info.later)
        stored.insert(st.date, &st);
    std::vector<const ZQStockStart*> fresh;
    for (const ZQStockStart& k : kept) {
        const ZQStockStart* was = stored.take(k.date);
        if (was && *was == k)
            continue;
        if (was)
            out.gone.push_back({info.code, k.date, false});
        fresh.push_back(&k);
    }
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        out.gone.push_back({info.code, it.key(), false});
    for (const ZQStockStart* k : fresh) {
        out.rows.push_back({info.code, k->date, 0, QVariant(), QVariant(), k->qty, k->amount, k->average, QVariant()});
        for (const ZQStockStart::Place& pl : k->places)
            out.rows.push_back({info.code, k->date, 1, pl.wh, pl.shelf, pl.qty, pl.amount, 0.0,
                                pl.lastReceipt.isEmpty() ? QVariant() : QVariant(pl.lastReceipt)});
    }
}

// Sends the states gathered: what goes, fifty days to a statement, then the
// new rows, a hundred to a statement.
bool sendCheckpoints(CQDataSource& ds, const CheckpointWrites& w)
{
    for (size_t at = 0; at < w.gone.size(); at += 50) {
        const size_t to = std::min(w.gone.size(), at + 50);
        const int count = ZQPaddedRowCount(int(to - at));
        QStringList terms;
        QVariantList p;
        for (int i = 0; i < count; ++i) {
            const CheckpointWrites::Gone& g = w.gone[std::min(at + size_t(i), to - 1)];
            terms << (g.andLater ? QStringLiteral("(ItemCode = ? AND CheckDate >= ?)") : QStringLiteral("(ItemCode = ? AND CheckDate = ?)"));
            p << g.item << g.day;
        }
        if (ds.Execute(QStringLiteral("DELETE FROM ZQStkCheckpoint WHERE %1").arg(terms.join(QStringLiteral(" OR "))), p) < 0)
            return false;
    }
    static const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (size_t at = 0; at < w.rows.size(); at += 100) {
        const size_t to = std::min(w.rows.size(), at + 100);
        QVariantList p;
        for (size_t i = at; i < to; ++i)
            p += w.rows[i];
        if (ds.Execute(QStringLiteral("INSERT INTO ZQStkCheckpoint (ItemCode, CheckDate, IsPlace, WHCode, ShelfCode, Qty, Amount, AverageCost, "
                                      "LastReceipt) VALUES %1")
                           .arg(QStringList(int(to - at), row).join(QStringLiteral(", "))),
                       p)
            != long(to - at))
            return false;
    }
    return true;
}
} // namespace zqstock

namespace zqstock {
void ChangedRows::add(QVariantList&& row, unsigned changed)
{
    changed &= (1u << (row.size() - 1)) - 1;
    for (qsizetype c = row.size() - 2; c >= 0; --c)
        if (!(changed & (1u << c)))
            row.removeAt(c + 1);
    byColumns[changed].push_back(std::move(row));
}

bool sendChangedRows(CQDataSource& ds, const QString& table, const QString& key, const QList<ZQKeyedColumn>& columns,
                     const ChangedRows& rows)
{
    for (const auto& [changed, of] : rows.byColumns) {
        QList<ZQKeyedColumn> written;
        for (qsizetype c = 0; c < columns.size(); ++c)
            if (changed & (1u << c))
                written.append(columns[c]);
        if (ZQUpdateByKey(ds, table, key, written, of) < 0)
            return false;
    }
    return true;
}

// Which of the values differ from those stored (a bit each): on a file only
// those are written; on a server every one (see ChangedRows).
unsigned changedColumns(const CQDataSource& ds, std::initializer_list<bool> same)
{
    unsigned out = 0, bit = 1;
    const bool all = !ds.Dialect().IsSQLite();
    for (bool s : same) {
        if (all || !s)
            out |= bit;
        bit <<= 1;
    }
    return out;
}
} // namespace zqstock

namespace zqstock {
// The states after the last movement costed of the items given, as stored
// (see readCostingData).
bool readRunningStates(CQDataSource& ds, const QStringList& items, QHash<QString, ZQStockRunning>& out);

// The columns of an item's row of its state after its last movement, as
// readRunningStates reads them, and its values (the item first).
const QStringList& runningColumns()
{
    static const QStringList c{QStringLiteral("Qty"),       QStringLiteral("Amount"),    QStringLiteral("AverageCost"),
                               QStringLiteral("DocDate"),   QStringLiteral("Since"),     QStringLiteral("BehindIndex"),
                               QStringLiteral("Source"),    QStringLiteral("LastDocNo"), QStringLiteral("LineRow"),
                               QStringLiteral("Detail")};
    return c;
}
QVariantList runningRow(const QString& item, const ZQStockRunning& run)
{
    const ZQStockMovement& m = run.last;
    return {item, run.state.qty, run.state.amount, run.state.average, run.state.date, run.since,
            m.behindNull ? QVariant() : QVariant(m.behind), ZQStockSources()[size_t(m.source)].rowIndex, m.docNo, m.rowOrder,
            ZQStockRunningDetail(run)};
}

bool writeRunningStates(CQDataSource& ds, const RunningWrites& w)
{
    for (int at = 0; at < w.deletes.size(); at += 100) {
        const QStringList part = w.deletes.mid(at, 100);
        const int count = ZQPaddedRowCount(int(part.size()));
        QVariantList p;
        for (int i = 0; i < count; ++i)
            p << part.at(std::min(i, int(part.size()) - 1));
        if (ds.Execute(QStringLiteral("DELETE FROM ZQStkRunState WHERE ItemCode IN (%1)")
                           .arg(QStringList(count, QStringLiteral("?")).join(QLatin1Char(','))),
                       p)
            < 0)
            return false;
    }
    QList<ZQKeyedColumn> columns;
    for (const QString& c : runningColumns())
        columns.append({c, c != QLatin1String("DocDate") && c != QLatin1String("LastDocNo") && c != QLatin1String("Detail")});
    if (!sendChangedRows(ds, QStringLiteral("ZQStkRunState"), QStringLiteral("RowOrder"), columns, w.updates))
        return false;
    const QString row = QStringLiteral("(%1)").arg(QStringList(int(runningColumns().size()) + 1, QStringLiteral("?")).join(QStringLiteral(", ")));
    for (size_t at = 0; at < w.inserts.size(); at += 100) {
        const size_t to = std::min(w.inserts.size(), at + 100);
        QVariantList p;
        for (size_t i = at; i < to; ++i)
            p += w.inserts[i];
        if (ds.Execute(QStringLiteral("INSERT INTO ZQStkRunState (ItemCode, %1) VALUES %2")
                           .arg(runningColumns().join(QStringLiteral(", ")), QStringList(int(to - at), row).join(QStringLiteral(", "))),
                       p)
            != long(to - at))
            return false;
    }
    return true;
}
} // namespace zqstock

namespace zqstock {
// The columns besides SumOfCost in which a line table keeps the cost its
// window shows: the issue's line amount and unit cost, the issue return's
// return cost, amounts and unit cost, the adjustment's amount and unit cost
// of what it took out (the forms write them at the save; a costing again,
// after an earlier document changed, writes them anew).
const QStringList& shownColumns(int kind)
{
    static const QStringList issue{QStringLiteral("Amount"), QStringLiteral("Price")};
    static const QStringList issueReturn{QStringLiteral("ReturnCost"), QStringLiteral("Amount"), QStringLiteral("HomeAmount"),
                                         QStringLiteral("Price")};
    static const QStringList adjustOut{QStringLiteral("Amount"), QStringLiteral("AdjCost")};
    static const QStringList none;
    return kind == kStkIssue ? issue : kind == kStkIssueReturn ? issueReturn : kind == kStkAdjustOut ? adjustOut : none;
}

// Of the shown columns, the one that keeps the unit cost.
bool isUnitCostColumn(const QString& column) { return column == QLatin1String("Price") || column == QLatin1String("AdjCost"); }

// The documents whose lines are written apart from the movements they make,
// each line keeping the cost of its goods: a transfer's line keeps what its
// goods left the source at (the window does not show it, its lot text and
// print do), so a costing again writes it with its movement's.
struct MovedLine {
    int kind;
    const char* lines;
};
const MovedLine kMovedLines[] = {{kStkTransferOut, "ZQStkTransfSub"}};

// The documents whose header keeps the sum of the lines' shown amounts, as
// their forms write it: the issue, and the adjustment the sum of what it took out.
struct ShownTotal {
    int kind;
    const char* header;
    const char* column;
    const char* lines;
    const char* which; // the lines summed, besides the live ones
};
const ShownTotal kShownTotals[] = {
    {kStkIssue, "ZQStkIssue", "SumOfAmount", "ZQStkIssueSub", ""},
    {kStkAdjustOut, "ZQStkAdjust", "SumAmount", "ZQStkAdjustSub", " AND s.AdjMark = 1"},
};

WriteShape writeShape(CQDataSource& ds)
{
    WriteShape w;
    for (const ZQStockSource& s : ZQStockSources())
        w.sourceCost.push_back(columnExists(ds, QLatin1String(s.table), QStringLiteral("SumOfCost")));
    for (const ZQStockSource& s : ZQStockSources()) {
        bool shown = w.sourceCost[w.sourceShown.size()] && !shownColumns(s.kind).isEmpty();
        for (const QString& c : shownColumns(s.kind))
            shown = shown && columnExists(ds, QLatin1String(s.table), c);
        w.sourceShown.push_back(shown);
    }
    for (const ShownTotal& t : kShownTotals)
        if (columnExists(ds, QLatin1String(t.header), QLatin1String(t.column)))
            w.shownTotals.insert(t.kind);
    w.warehouseDate = columnExists(ds, QStringLiteral("ZQStkWarehouse"), QStringLiteral("DocDate"));
    w.checkpoint = tableExists(ds, QStringLiteral("ZQStkCheckpoint"));
    w.running = tableExists(ds, QStringLiteral("ZQStkRunState"));
    w.packingQty = columnExists(ds, QStringLiteral("ZQStkPacking"), QStringLiteral("Qty"));
    w.locations = tableExists(ds, QStringLiteral("ZQSTKLocation"));
    for (const ZQStockSource& s : ZQStockSources())
        w.orderProcess.push_back(s.kind >= kStkSaleOrder && columnExists(ds, QLatin1String(s.table), QStringLiteral("IsProcess")));
    // What the reads of a costing ask of a server's schema is learnt here,
    // before any item is locked: a first costing on a connection holds no
    // item while the server answers questions about its catalogue.
    if (ds.Dialect().IsPostgreSQL()) {
        ZQStockMovementStatements(ds, {});
        for (const char* table : {"ZQItemStandardCost", "ZQLotOut", "ZQLotMaster", "ZQConfigurations", "ZQStkRunState"})
            tableExists(ds, QLatin1String(table));
    }
    return w;
}
} // namespace zqstock

bool ZQWriteStockItem(CQDataSource& ds, const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves,
                      const ZQStockItemResult& r)
{
    const SchemaPass pass(ds);
    const WriteShape shape = writeShape(ds);
    QHash<QString, StoredPlaces> stored;
    PendingWrites w;
    return readStoredPlaces(ds, {info.code}, shape, stored) && writeItem(ds, info, moves, r, shape, stored.value(info.code), w)
        && sendPendingWrites(ds, shape, w);
}

namespace zqstock {
// The read of the stored places of the items given (a few hundred of them),
// as a read along others (part -2): a balance's row (0) or a located row (1)
// as the place, its RowOrder, UnitCode as the document, DocDate, Qty, Amount,
// AverageCost, ReserveQty, RemainInQty and RemainOutQty as numbers.
AlongRead placesAlong(const CQDataSource& ds, const QStringList& items, const WriteShape& shape, QHash<QString, StoredPlaces>& out)
{
    AlongRead a;
    a.part = -2;
    const ItemsJoin byItem = itemsJoin(ds, items, QStringLiteral("ItemCode"));
    const QString date = shape.warehouseDate ? QStringLiteral("DocDate") : QStringLiteral("CAST(NULL AS TEXT)");
    a.sql = QStringLiteral("SELECT -2, ItemCode, RowOrder, UnitCode, %1, 0, 0, COALESCE(Qty, 0), COALESCE(Amount, 0), "
                           "COALESCE(AverageCost, 0), COALESCE(ReserveQty, 0), WHCode, ShelfCode, CAST(NULL AS TEXT), 0, 0, "
                           "COALESCE(RemainInQty, 0), COALESCE(RemainOutQty, 0), 0, 0, 0 FROM %2ZQStkWarehouse WHERE %3")
                .arg(date, byItem.from, byItem.match);
    a.params = byItem.params;
    if (shape.locations) {
        a.sql += QStringLiteral(" UNION ALL SELECT -2, ItemCode, RowOrder, UnitCode, DocDate, 1, 0, COALESCE(Qty, 0), 0, 0, 0, WHCode, "
                                "ShelfCode, CAST(NULL AS TEXT), 0, 0, 0, 0, 0, 0, 0 FROM %1ZQSTKLocation WHERE %2")
                     .arg(byItem.from, byItem.match);
        a.params += byItem.params;
    }
    a.row = [&out](const CQRowset& rs) {
        StoredPlaces& places = out[rs.GetFieldValue(2)];
        (rs.GetFieldValueInt(6) == 0 ? places.balances : places.located)
            .push_back({rs.GetFieldValueEx(3).toLongLong(), rs.GetFieldValue(12), rs.GetFieldValue(13), rs.GetFieldValue(4),
                        rs.GetFieldValue(5), rs.GetFieldValueDouble(8), rs.GetFieldValueDouble(9), rs.GetFieldValueDouble(10),
                        rs.GetFieldValueDouble(11), rs.GetFieldValueDouble(17), rs.GetFieldValueDouble(18)});
    };
    return a;
}

// The rows of each place in the order they were made.
void sortPlaces(QHash<QString, StoredPlaces>& out)
{
    auto byRow = [](const PlaceRow& a, const PlaceRow& b) { return a.row < b.row; };
    for (StoredPlaces& p : out) {
        std::sort(p.balances.begin(), p.balances.end(), byRow);
        std::sort(p.located.begin(), p.located.end(), byRow);
    }
}

bool readStoredPlaces(CQDataSource& ds, const QStringList& items, const WriteShape& shape, QHash<QString, StoredPlaces>& out)
{
    out.clear();
    for (int at = 0; at < items.size(); at += kPickChunk) {
        const AlongRead a = placesAlong(ds, items.mid(at, kPickChunk), shape, out);
        CQRowset rs(ds);
        if (!rs.Open(a.sql, a.params))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            a.row(rs);
    }
    sortPlaces(out);
    return true;
}

bool writeItem(CQDataSource& ds, const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves,
               const ZQStockItemResult& r, const WriteShape& shape, const StoredPlaces& stored, PendingWrites& out)
{
    const auto& src = ZQStockSources();
    // Line costs: locked lines keep theirs, unchanged ones are not written again.
    for (size_t i = 0; i < moves.size(); ++i) {
        const ZQStockMovement& m = moves[i];
        if (!ZQStockKindMoves(m.kind) || m.locked)
            continue;
        if (m.hasStored && !differs(m.stored, r.lineCost[i]))
            continue;
        if (shape.recosted && (m.built || shape.sourceCost[size_t(m.source)]))
            shape.recosted->insert({m.source, m.docNo});
        if (m.built) {
            // The sets take the issue's cost as their amount, the document its lines' sum.
            if (ds.Execute(QStringLiteral("UPDATE ZQFinishGoodsSub SET Amount = ?, Cost = ? WHERE RowOrder = ?"),
                           {r.lineCost[i], m.lineQty > kEps ? ZQRound(r.lineCost[i] / m.lineQty, 6) : 0.0, m.rowOrder})
                    < 0
                || ds.Execute(QStringLiteral("UPDATE ZQFinishGoods SET SumOfAmount = (SELECT SUM(Amount) FROM ZQFinishGoodsSub s "
                                             "WHERE s.DocNo = ZQFinishGoods.DocNo AND COALESCE(s.TransState, 0) = 0) WHERE DocNo = ?"),
                              {m.docNo})
                    < 0)
                return false;
            continue;
        }
        if (!shape.sourceCost[size_t(m.source)])
            continue;
        if (m.kind == kStkIssue && shape.issues)
            shape.issues->insert(m.docNo);
        if (size_t(m.source) < shape.sourceShown.size() && shape.sourceShown[size_t(m.source)]) {
            // The window shows the cost the books hold, costed again or not.
            const double cost = r.lineCost[i];
            QVariantList row{m.rowOrder, cost};
            for (const QString& c : shownColumns(m.kind))
                row << (isUnitCostColumn(c) ? (std::fabs(m.lineQty) > kEps ? ZQRound(cost / m.lineQty, 6) : 0.0) : cost);
            out.shownCosts[QLatin1String(src[size_t(m.source)].table)].push_back(std::move(row));
            if (shape.shownTotals.contains(m.kind))
                out.shownDocs[m.kind].insert(m.docNo);
            continue;
        }
        out.lineCosts[QLatin1String(src[size_t(m.source)].table)].push_back({m.rowOrder, r.lineCost[i]});
        for (const MovedLine& l : kMovedLines)
            if (l.kind == m.kind)
                out.movedLines[QLatin1String(l.lines)].push_back({r.lineCost[i], m.docNo, m.lineNumber});
    }
    // A lot a transfer brought goods into keeps what they left the source at.
    for (const auto& in : r.transferLotsIn)
        for (const auto& row : info.transferLots)
            if (row.docNo == in.docNo && row.line == in.line && row.lot == in.lot && in.qty > kEps) {
                const double whole = in.amount * row.qty / in.qty;
                const double amount = info.amountDigits >= 0 ? ZQRound(whole, info.amountDigits) : whole;
                const double cost = row.qty > kEps ? ZQRound(amount / row.qty, 6) : 0.0;
                if (differs(row.amount, amount) || differs(row.cost, cost))
                    out.lotIn.push_back({row.rowOrder, amount, cost});
            }
    // A lot row's CostOfLot is the cost of the quantity it took (as the
    // forms write it and the lot dialogs and the undo read it), Cost its unit cost.
    for (const auto& lo : r.lotOut)
        out.lotOut.push_back({lo.rowOrder, lo.amount, lo.unitCost});
    // A lot a customer's goods went back into keeps the cost their sale took.
    for (const auto& back : r.lotsBack)
        out.lotIn.push_back({back.rowOrder, back.amount, back.cost});

    // Balances by warehouse and shelf: rows kept (the item card keeps its own
    // columns on them), figures replaced; a place no movement reaches shows nothing.
    const std::vector<PlaceRow>& rows = stored.balances;
    const std::vector<PlaceRow>& located = stored.located;
    const bool hasDate = shape.warehouseDate;
    QSet<qint64> used;
    for (const ZQStockBalance& b : r.balances) {
        const double avg = std::fabs(b.qty) > kEps ? b.amount / b.qty : r.averageCost;
        const PlaceRow* found = nullptr;
        for (const PlaceRow& row : rows)
            if (!used.contains(row.row) && row.wh == b.wh && row.shelf == b.shelf) {
                found = &row;
                break;
            }
        const QVariant date = b.lastReceipt.isEmpty() ? QVariant() : QVariant(b.lastReceipt);
        if (found) {
            used.insert(found->row);
            if (!differs(found->qty, b.qty) && !differs(found->amount, b.amount) && !differs(found->avg, avg)
                && !differs(found->reserve, b.reserve) && !differs(found->in, b.remainIn) && !differs(found->out, b.remainOut)
                && found->unit == info.stockUnit && (!hasDate || found->date == b.lastReceipt))
                continue;
            QVariantList v{found->row, info.stockUnit, b.qty, b.amount, avg, b.reserve, b.remainIn, b.remainOut};
            if (hasDate)
                v << date;
            out.balances.add(std::move(v),
                             changedColumns(ds, {found->unit == info.stockUnit, found->qty == b.qty, found->amount == b.amount,
                                                 found->avg == avg, found->reserve == b.reserve, found->in == b.remainIn,
                                                 found->out == b.remainOut, found->date == b.lastReceipt}));
        } else {
            QString sql = QStringLiteral("INSERT INTO ZQStkWarehouse (ItemCode, WHCode, ShelfCode, UnitCode, Qty, Amount, AverageCost, "
                                         "ReserveQty, RemainInQty, RemainOutQty%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?%2)")
                              .arg(hasDate ? QStringLiteral(", DocDate") : QString(), hasDate ? QStringLiteral(", ?") : QString());
            QVariantList p{info.code, b.wh, b.shelf, info.stockUnit, b.qty, b.amount, avg, b.reserve, b.remainIn, b.remainOut};
            if (hasDate)
                p << date;
            if (ds.Execute(sql, p) != 1)
                return false;
        }
    }
    for (const PlaceRow& row : rows)
        if (!used.contains(row.row) && (differs(row.qty, 0) || differs(row.amount, 0) || differs(row.reserve, 0)
                                        || differs(row.in, 0) || differs(row.out, 0)))
            out.emptied.push_back({row.row, 0.0, 0.0, 0.0, 0.0, 0.0});

    // Stock by location, which the item card, the balance dialog and the
    // stock requests read: the places with stock and their quantities, in the
    // stock unit. It is compared with what is stored whatever the balances
    // did, so that rows left stale or missing (by a program that kept none)
    // are mended by the next recalculation; only rows that differ are written.
    if (shape.locations) {
        // A row that stays at its place keeps its warehouse and shelf, which
        // its index holds: only its unit, quantity and date are written (the
        // index is not rewritten); a row taken for another place gets all.
        // (was: the row as stored, of one that stays at its place.)
        auto put = [&](qint64 row, const ZQStockBalance& b, const PlaceRow* was) {
            const QVariant date = b.lastReceipt.isEmpty() ? QVariant() : QVariant(b.lastReceipt);
            if (row < 0)
                return ds.Execute(QStringLiteral("INSERT INTO ZQSTKLocation (ItemCode, WHCode, ShelfCode, UnitCode, Qty, DocDate) "
                                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                                  {info.code, b.wh, b.shelf, info.stockUnit, b.qty, date})
                    == 1;
            if (was)
                out.locatedInPlace.add({row, info.stockUnit, b.qty, date},
                                       changedColumns(ds, {was->unit == info.stockUnit, was->qty == b.qty, was->date == b.lastReceipt}));
            else
                out.located.push_back({row, b.wh, b.shelf, info.stockUnit, b.qty, date});
            return true;
        };
        std::vector<bool> taken(located.size(), false);
        std::vector<const ZQStockBalance*> unplaced;
        for (const ZQStockBalance& b : r.balances) {
            if (!differs(b.qty, 0))
                continue;
            size_t i = 0;
            while (i < located.size() && (taken[i] || located[i].wh != b.wh || located[i].shelf != b.shelf))
                ++i;
            if (i == located.size()) {
                unplaced.push_back(&b);
                continue;
            }
            taken[i] = true;
            const PlaceRow& l = located[i];
            if ((l.unit != info.stockUnit || differs(l.qty, b.qty) || l.date != b.lastReceipt) && !put(l.row, b, &l))
                return false;
        }
        // A place without its row takes a row of a place that has no stock
        // (or a second row of a place); rows still left over go.
        size_t next = 0;
        for (const ZQStockBalance* b : unplaced) {
            while (next < located.size() && taken[next])
                ++next;
            qint64 row = -1;
            if (next < located.size()) {
                taken[next] = true;
                row = located[next].row;
            }
            if (!put(row, *b, nullptr))
                return false;
        }
        for (size_t i = 0; i < located.size(); ++i)
            if (!taken[i] && ds.Execute(QStringLiteral("DELETE FROM ZQSTKLocation WHERE RowOrder = ?"), {located[i].row}) < 0)
                return false;
    }

    if (shape.checkpoint)
        writeCheckpoints(info, r.kept, out.checkpoints);
    PendingWrites::Written written{info.code};
    written.runningKnown = shape.running && info.running.kept && info.running.row > 0 && !info.running.state.date.isEmpty();
    if (shape.running && !(r.running == info.running)) {
        if (r.running.state.date.isEmpty()) {
            out.running.deletes << info.code;
        } else if (info.running.kept && info.running.row > 0) {
            // Written again in place, found by its row number (an item's
            // only row): the figures that changed, and its Detail.
            QVariantList row = runningRow(info.code, r.running);
            row[0] = info.running.row;
            written.runningRow = row;
            const ZQStockRunning& was = info.running;
            const ZQStockMovement &m = r.running.last, &w = was.last;
            out.running.updates.add(std::move(row),
                                    changedColumns(ds, {was.state.qty == r.running.state.qty, was.state.amount == r.running.state.amount,
                                                        was.state.average == r.running.state.average,
                                                        was.state.date == r.running.state.date, was.since == r.running.since,
                                                        w.behindNull == m.behindNull && w.behind == m.behind, w.source == m.source,
                                                        w.docNo == m.docNo, w.rowOrder == m.rowOrder, false}));
        } else {
            out.running.deletes << info.code;
            out.running.inserts.push_back(runningRow(info.code, r.running));
        }
        if (written.runningRow.isEmpty())
            written.runningKnown = false; // gone, or made anew
    }

    // The item's totals that changed, and only those: a sale changes its
    // quantity and value, seldom its average, reserve or orders.
    const double totals[6] = {r.qty, r.amount, r.averageCost, r.reserve, r.remainIn, r.remainOut};
    unsigned changed = 0;
    for (int c = 0; c < 6; ++c)
        if (info.storedNull || differs(totals[c], info.stored[c]))
            changed |= c == 0 ? 3u : 1u << (c + 1); // StockQtyWord with StockQty
    if (changed)
        out.items.add({info.code, totals[0], totals[0], totals[1], totals[2], totals[3], totals[4], totals[5]}, changed);
    // (An item without a row reads as one of no totals: its totals are not known.)
    written.totalsKnown = !info.storedNull;
    for (int c = 0; c < 6; ++c)
        written.totals[c] = changed & (c == 0 ? 1u : 1u << (c + 1)) ? totals[c] : info.stored[c];
    out.written.push_back(std::move(written));
    // What may be taken from each unit of the item: the stock in that unit.
    // A unit added on the card since gets its quantity too.
    if (shape.packingQty)
        out.packing.emplace_back(info.code, r.qty);
    return true;
}

// The columns of an item's row of its totals (see PendingWrites::items).
const QList<ZQKeyedColumn>& itemColumns()
{
    static const QList<ZQKeyedColumn> columns{{QStringLiteral("StockQty"), true},    {QStringLiteral("StockQtyWord"), true},
                                              {QStringLiteral("Amount"), true},      {QStringLiteral("AverageCost"), true},
                                              {QStringLiteral("ReserveQty"), true},  {QStringLiteral("RemainInQty"), true},
                                              {QStringLiteral("RemainOutQty"), true}};
    return columns;
}

bool sendPendingWrites(CQDataSource& ds, const WriteShape& shape, PendingWrites& w)
{
    forgetUnitReading();
    auto numbers = [](std::initializer_list<const char*> names) {
        QList<ZQKeyedColumn> c;
        for (const char* n : names)
            c.append({QLatin1String(n), true});
        return c;
    };
    for (const auto& [table, rows] : w.lineCosts)
        if (ZQUpdateByKey(ds, table, QStringLiteral("RowOrder"), numbers({"SumOfCost"}), rows) < 0)
            return false;
    for (const auto& [table, rows] : w.shownCosts) {
        QList<ZQKeyedColumn> columns = numbers({"SumOfCost"});
        // (A line table may serve two kinds, the one whose lines are costed here shows them.)
        const auto& src = ZQStockSources();
        const auto s = std::find_if(src.begin(), src.end(), [&](const ZQStockSource& x) {
            return table == QLatin1String(x.table) && !shownColumns(x.kind).isEmpty();
        });
        for (const QString& c : shownColumns(s == src.end() ? -1 : s->kind))
            columns.append({c, true});
        if (ZQUpdateByKey(ds, table, QStringLiteral("RowOrder"), columns, rows) < 0)
            return false;
    }
    // The documents' sums of their lines, as the forms write them.
    for (const ShownTotal& t : kShownTotals) {
        const auto docs = w.shownDocs.find(t.kind);
        if (docs == w.shownDocs.end() || docs->second.isEmpty())
            continue;
        const QStringList nos(docs->second.cbegin(), docs->second.cend());
        for (qsizetype from = 0; from < nos.size(); from += 100) {
            const QStringList part = nos.mid(from, 100);
            QVariantList p;
            for (const QString& no : part)
                p << no;
            if (ds.Execute(QStringLiteral("UPDATE %1 SET %2 = (SELECT COALESCE(SUM(s.Amount), 0) FROM %3 s "
                                          "WHERE s.DocNo = %1.DocNo AND COALESCE(s.TransState, 0) = 0%4) WHERE DocNo IN (%5)")
                               .arg(QLatin1String(t.header), QLatin1String(t.column), QLatin1String(t.lines), QLatin1String(t.which),
                                    QStringList(int(part.size()), QStringLiteral("?")).join(QLatin1Char(','))),
                           p)
                < 0)
                return false;
        }
    }
    if (ZQUpdateByKey(ds, QStringLiteral("ZQLotOut"), QStringLiteral("RowOrder"), numbers({"CostOfLot", "Cost"}), w.lotOut) < 0
        || ZQUpdateByKey(ds, QStringLiteral("ZQLotMaster"), QStringLiteral("RowOrder"), numbers({"Amount", "Cost"}), w.lotIn) < 0)
        return false;
    for (const auto& [table, rows] : w.movedLines)
        for (const QVariantList& row : rows)
            if (ds.Execute(QStringLiteral("UPDATE %1 SET SumOfCost = ? WHERE DocNo = ? AND LineNumber = ? AND COALESCE(TransState, 0) = 0")
                               .arg(table),
                           row)
                < 0)
                return false;
    QList<ZQKeyedColumn> balance{{QStringLiteral("UnitCode"), false}};
    balance += numbers({"Qty", "Amount", "AverageCost", "ReserveQty", "RemainInQty", "RemainOutQty"});
    if (shape.warehouseDate)
        balance.append({QStringLiteral("DocDate"), false});
    if (!sendChangedRows(ds, QStringLiteral("ZQStkWarehouse"), QStringLiteral("RowOrder"), balance, w.balances)
        || ZQUpdateByKey(ds, QStringLiteral("ZQStkWarehouse"), QStringLiteral("RowOrder"),
                         numbers({"Qty", "Amount", "ReserveQty", "RemainInQty", "RemainOutQty"}), w.emptied)
            < 0
        || ZQUpdateByKey(ds, QStringLiteral("ZQSTKLocation"), QStringLiteral("RowOrder"),
                         {{QStringLiteral("WHCode"), false}, {QStringLiteral("ShelfCode"), false}, {QStringLiteral("UnitCode"), false},
                          {QStringLiteral("Qty"), true}, {QStringLiteral("DocDate"), false}},
                         w.located)
            < 0
        || !sendChangedRows(ds, QStringLiteral("ZQSTKLocation"), QStringLiteral("RowOrder"),
                            {{QStringLiteral("UnitCode"), false}, {QStringLiteral("Qty"), true}, {QStringLiteral("DocDate"), false}},
                            w.locatedInPlace)
        || !sendChangedRows(ds, QStringLiteral("ZQItem"), QStringLiteral("Code"), itemColumns(), w.items))
        return false;
    if (!sendCheckpoints(ds, w.checkpoints) || !writeRunningStates(ds, w.running))
        return false;
    // The quantity of each unit: the stock in that unit, written only where it differs.
    for (size_t from = 0; from < w.packing.size(); from += 100) {
        const size_t to = std::min(w.packing.size(), from + 100);
        const int count = ZQPaddedRowCount(int(to - from));
        QString stock = QStringLiteral("CASE ItemCode");
        QVariantList cases, codes;
        for (int i = 0; i < count; ++i) {
            const auto& [item, qty] = w.packing[std::min(from + size_t(i), to - 1)];
            stock += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
            cases << item << qty;
            codes << item;
        }
        const QString inUnit = QStringLiteral("(%1 END) * (CASE WHEN Rate2 > 0 THEN Rate2 ELSE 1 END) / (CASE WHEN Rate1 > 0 THEN Rate1 ELSE 1 END)")
                                   .arg(stock);
        if (ds.Execute(QStringLiteral("UPDATE ZQStkPacking SET Qty = %1 WHERE ItemCode IN (%2) AND (Qty IS NULL OR ABS(Qty - %1) > 1e-9)")
                           .arg(inUnit, QStringList(count, QStringLiteral("?")).join(QLatin1Char(','))),
                       cases + codes + cases)
            < 0)
            return false;
    }
    w = PendingWrites();
    return true;
}

// Order lines opened again for the processing (IsProcess 0) are taken with
// their items when the queue asks for the document flow: the lines that count
// (current, not cancelled, of a document saved whole and not cancelled), one
// statement per order table for the items given. The order tables and the
// condition of the lines each marks.
std::vector<std::pair<QString, QString>> flowTablesOf(CQDataSource& ds, const WriteShape& shape);
std::vector<std::pair<QString, QString>> flowTables(CQDataSource& ds, const WriteShape& shape)
{
    // Made from the schema alone: on a file learnt once while the schema
    // stays as it is, unless a table was found missing meanwhile (which may
    // have been a failed question).
    SchemaMemo* memo = t_schema.depth > 0 && t_schema.ds == &ds ? &t_schema : nullptr;
    if (memo && !memo->flowOf.empty() && memo->flowOf == shape.orderProcess)
        return memo->flowTables;
    const qsizetype missing = memo ? memo->missing.size() : 0;
    std::vector<std::pair<QString, QString>> out = flowTablesOf(ds, shape);
    if (memo && memo->missing.size() == missing && !shape.orderProcess.empty()) {
        memo->flowOf = shape.orderProcess;
        memo->flowTables = out;
    }
    return out;
}

std::vector<std::pair<QString, QString>> flowTablesOf(CQDataSource& ds, const WriteShape& shape)
{
    const auto& src = ZQStockSources();
    QMap<QString, QStringList> kinds; // table -> the conditions of its sources
    QMap<QString, QString> headers;
    for (size_t i = 0; i < src.size(); ++i)
        if (shape.orderProcess[i]) {
            const QString table = QLatin1String(src[i].table);
            kinds[table] << (src[i].condition ? QString::fromLatin1(src[i].condition).replace(QStringLiteral("l."), table + QLatin1Char('.'))
                                              : QStringLiteral("1 = 1"));
            headers[table] = QLatin1String(src[i].header);
        }
    std::vector<std::pair<QString, QString>> out;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
        const QString& table = it.key();
        QString where = QStringLiteral("(IsProcess = 0 OR IsProcess IS NULL) AND (%1)").arg(it->join(QStringLiteral(" OR ")));
        if (columnExists(ds, table, QStringLiteral("TransState")))
            where += QStringLiteral(" AND (TransState = 0 OR TransState IS NULL)");
        if (columnExists(ds, table, QStringLiteral("IsCancel")))
            where += QStringLiteral(" AND (IsCancel = 0 OR IsCancel IS NULL)");
        if (tableExists(ds, headers[table]))
            where += QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 h WHERE h.DocNo = %2.DocNo AND h.IsCompleteSave = 1 "
                                    "AND (h.IsCancel = 0 OR h.IsCancel IS NULL))")
                         .arg(headers[table], table);
        out.emplace_back(table, where);
    }
    return out;
}

// Which of the order tables hold lines of the items given (a few hundred of
// them) that their marking would take, as a read along others (part -3): the
// table's name and the count of its lines.
AlongRead flowTablesAlong(CQDataSource& ds, const QStringList& items, const WriteShape& shape, QSet<QString>& out)
{
    AlongRead a;
    a.part = -3;
    QStringList reads;
    for (const auto& [table, where] : flowTables(ds, shape)) {
        // (Mostly no line of the table waits: found by its index of the lines that do.)
        const ItemsJoin byItem =
            itemsJoin(ds, items, QStringLiteral("ItemCode"), table + QStringLiteral(" WHERE IsProcess = 0 OR IsProcess IS NULL"));
        reads << QStringLiteral("SELECT -3, CAST(? AS TEXT), COUNT(*), %1 FROM %2%3 WHERE %4 AND %5")
                     .arg(noMovementColumns(4), byItem.from, table, byItem.match, where);
        a.params << table;
        a.params += byItem.params;
    }
    a.sql = reads.join(QStringLiteral(" UNION ALL "));
    a.row = [&out](const CQRowset& rs) {
        if (rs.GetFieldValueEx(3).toLongLong() > 0)
            out.insert(rs.GetFieldValue(2));
    };
    return a;
}

// Marks the lines (of the tables in only, when given).
bool markFlowTaken(CQDataSource& ds, const QStringList& items, const WriteShape& shape, const QSet<QString>* only)
{
    if (items.isEmpty())
        return true;
    for (const auto& [table, where] : flowTables(ds, shape)) {
        if (only && !only->contains(table))
            continue;
        for (int from = 0; from < items.size(); from += kPickChunk) {
            const QStringList part = items.mid(from, kPickChunk);
            QVariantList p;
            for (const QString& item : part)
                p << item;
            if (ds.Execute(QStringLiteral("UPDATE %1 SET IsProcess = 1 WHERE ItemCode IN (%2) AND %3")
                               .arg(table, QStringList(int(part.size()), QStringLiteral("?")).join(QLatin1Char(',')), where),
                           p)
                < 0)
                return false;
        }
    }
    return true;
}

} // namespace zqstock
