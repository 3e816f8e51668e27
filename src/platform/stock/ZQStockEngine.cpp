#include "ZQStockEngine.h"
#include "ZQStockEngineParts.h"
#include "ZQStockRunText.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQSql.h"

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

thread_local SchemaMemo t_schema;

SchemaMemo* memoOf(const CQDataSource& ds) { return t_schema.depth > 0 && t_schema.ds == &ds ? &t_schema : nullptr; }

bool tableExists(CQDataSource& ds, const QString& table)
{
    SchemaMemo* m = memoOf(ds);
    if (!m)
        return ds.Dialect().TableExists(ds, table);
    const QString key = table.toLower();
    if (m->missing.contains(key))
        return false;
    if (m->tables.contains(key))
        return true;
    if (!ds.Dialect().TableExists(ds, table)) {
        m->missing.insert(key);
        return false;
    }
    m->tables.insert(key, true);
    return true;
}

QStringList columnsOf(CQDataSource& ds, const QString& table)
{
    SchemaMemo* m = memoOf(ds);
    if (!m)
        return ds.Dialect().Columns(ds, table);
    const QString key = table.toLower();
    auto it = m->columns.constFind(key);
    if (it != m->columns.cend())
        return *it;
    const QStringList cols = ds.Dialect().Columns(ds, table);
    if (!cols.isEmpty())
        m->columns.insert(key, cols);
    return cols;
}

bool columnExists(CQDataSource& ds, const QString& table, const QString& column)
{
    // Names of another length are passed by without comparing their letters.
    for (const QString& c : columnsOf(ds, table))
        if (c.size() == column.size() && c.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString col(const QStringList& cols, const char* name, const QString& fallback)
{
    const QLatin1String n(name);
    for (const QString& c : cols)
        if (c.size() == n.size() && c.compare(n, Qt::CaseInsensitive) == 0)
            return QStringLiteral("l.") + c;
    return fallback;
}

bool hasCol(const QStringList& cols, const char* name)
{
    const QLatin1String n(name);
    for (const QString& c : cols)
        if (c.size() == n.size() && c.compare(n, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The select of one source over the items picked (every item when none is),
// with its parameters: an item picked from a day reads its stock lines dated
// from that day on (lines keep their dates as "YYYY/MM/DD", so the text
// compares as the date), one picked whole its whole history; order lines are
// read whole, and only those still open. Empty when the table is missing or
// none of its lines changes what the engine keeps.
//
// Every condition on a status column is a plain test of the column (no
// expression around it), so that the planner can weigh it by the column's
// statistics; picked items are read from their lines in the (ItemCode,
// DocDate) index, each line's document taken by its number.
struct SourceRead {
    QString sql;
    QVariantList params;
};
SourceRead sourceSql(CQDataSource& ds, const ZQStockSource& s, const std::vector<ZQStockPick>& picks)
{
    SourceRead out;
    if (!tableExists(ds, QLatin1String(s.table)))
        return out;
    const QStringList cols = columnsOf(ds, QLatin1String(s.table));
    const bool orderLine = s.kind >= 20;
    // Of the order lines only what is open on sales orders, reservations and
    // purchase orders counts; voids count through the orders they reduce.
    if (orderLine && (!hasCol(cols, "RemainQty") || (s.kind != kStkSaleOrder && s.kind != kStkSaleReserve && s.kind != kStkPurchaseOrder)))
        return out;
    // Stock on hand up to a day: the open orders are not movements.
    if (orderLine && !picks.empty() && std::all_of(picks.begin(), picks.end(), [](const ZQStockPick& p) { return !p.to.isEmpty(); }))
        return out;
    const QString kind = orderLine ? QString::number(s.kind)
                                   : QStringLiteral("COALESCE(%1, %2)").arg(col(cols, "MyType", QString::number(s.kind))).arg(s.kind);
    const QString rate1 = QStringLiteral("COALESCE(%1, 1)").arg(col(cols, "PackingRate1", QStringLiteral("1")));
    const QString rate2 = QStringLiteral("COALESCE(%1, 1)").arg(col(cols, "PackingRate2", QStringLiteral("1")));
    const QString value = s.value ? QStringLiteral("COALESCE(%1, 0)").arg(col(cols, s.value, QStringLiteral("0"))) : QStringLiteral("0");
    // A purchase line's cost includes the hidden costs allocated to it.
    const QString extra = hasCol(cols, "SumOfExpCost") && s.kind == kStkBuy ? QStringLiteral(" + COALESCE(l.SumOfExpCost, 0)") : QString();
    QString packing = QStringLiteral("0");
    if (hasCol(cols, "PackingStatus"))
        packing = QStringLiteral("COALESCE(l.PackingStatus, 0)");
    if (hasCol(cols, "MyDescription"))
        packing = QStringLiteral("CASE WHEN %1 = 1 OR l.MyDescription = 'UNITTRANS' THEN 1 ELSE 0 END").arg(packing);

    QStringList where;
    QString join; // on the server: the list of items and each one's lines
    where << QStringLiteral("l.ItemCode <> '.'");
    if (hasCol(cols, "TransState"))
        where << QStringLiteral("(l.TransState = 0 OR l.TransState IS NULL)");
    if (picks.empty()) {
        where << QStringLiteral("l.ItemCode IS NOT NULL");
    } else {
        // The items by the day they are read from (order lines: all whole).
        QMap<std::pair<QString, QString>, QStringList> byDay; // by first and last day
        std::vector<const ZQStockPick*> afterPicks;
        for (const ZQStockPick& p : picks) {
            if (!orderLine && !p.after.empty())
                afterPicks.push_back(&p);
            else
                byDay[orderLine ? std::pair<QString, QString>() : std::pair(p.from, p.to)] << p.item;
        }
        // An item read after its lines costed has a term of its own, in the
        // sources it names: those above its figure and dated from its day
        // (an index range of the item's lines by RowOrder, the day read in
        // the index: lines numbered later may be dated earlier, and none of
        // them is fetched; the lines named costed are left out by the
        // reader), or, in a source none of whose lines it costed that day,
        // those of the day on. The items are padded (the last again), so
        // that a few statement texts serve and each is prepared once.
        const int index = int(&s - ZQStockSources().data());
        std::vector<const ZQStockPick*> above, ofDay;
        for (const ZQStockPick* p : afterPicks)
            if (p->sources.empty() || std::binary_search(p->sources.begin(), p->sources.end(), index))
                (size_t(index) < p->after.size() && p->after[size_t(index)] > 0 ? above : ofDay).push_back(p);
        if (afterPicks.size() > 0 && above.empty() && ofDay.empty() && byDay.isEmpty())
            return {};
        QStringList terms;
        if (ds.Dialect().IsPostgreSQL() && byDay.isEmpty() && (above.empty() || ofDay.empty())) {
            // On the server the items are a list of values joined to the
            // lines: one probe of the index per item. Joined by OR, the terms
            // made the server read every line of the day of all the items and
            // test each against all of them. The list is padded to one of a
            // few lengths with the item "." that no line read has (the last
            // item again would read its lines twice).
            const std::vector<const ZQStockPick*>& some = above.empty() ? ofDay : above;
            const int count = some.size() <= 1 ? int(some.size()) : ZQPaddedRowCount(int(some.size()));
            QStringList rows;
            for (int i = 0; i < count; ++i) {
                const ZQStockPick* p = size_t(i) < some.size() ? some[size_t(i)] : nullptr;
                if (&some == &above) {
                    rows << QStringLiteral("(CAST(? AS TEXT), CAST(? AS BIGINT), CAST(? AS TEXT))");
                    out.params << (p ? p->item : QStringLiteral(".")) << (p ? p->after[size_t(index)] : qint64(0)) << (p ? p->from : QString());
                } else {
                    rows << QStringLiteral("(CAST(? AS TEXT), CAST(? AS TEXT))");
                    out.params << (p ? p->item : QStringLiteral(".")) << (p ? p->from : QString());
                }
            }
            // Each item's lines are a subquery of its own (which OFFSET 0
            // keeps apart), so that the list drives the read whatever the
            // server believes of the table's size: taken as a plain join, a
            // table it thought small was read whole for every item. (The
            // lines above a figure are read from the index of those
            // numbered above nothing, as below.)
            join = QStringLiteral("(VALUES %1) v CROSS JOIN LATERAL (SELECT * FROM %2 l WHERE l.ItemCode = v.column1 AND %3 OFFSET 0) l")
                       .arg(rows.join(QStringLiteral(", ")), QLatin1String(s.table),
                            &some == &above ? QStringLiteral("l.RowOrder > v.column2 AND l.RowOrder > 0 AND l.DocDate >= v.column3")
                                            : QStringLiteral("l.DocDate >= v.column2"));
        }
        for (const std::vector<const ZQStockPick*>* some : {&above, &ofDay}) {
            if (!join.isEmpty())
                break;
            const int count = some->size() <= 1 ? int(some->size()) : ZQPaddedRowCount(int(some->size()));
            for (int i = 0; i < count; ++i) {
                const ZQStockPick& p = *(*some)[std::min(size_t(i), some->size() - 1)];
                if (some == &above) {
                    // (Every line is numbered above nothing: said so in the
                    // term, the planner may take the index of the lines above
                    // a number for it. Said once for the whole read, SQLite
                    // took it for a range of the table's rows by number,
                    // which is the whole table. Said before the item's
                    // figure, it did the same: of two lower bounds on the
                    // row's number that weigh alike it takes the first
                    // written, so the figure comes first. The figure is a
                    // cast, not a bare value: compared with the index's
                    // "above nothing", a bare value makes SQLite plan the
                    // whole read again for every figure.)
                    terms << QStringLiteral("(l.ItemCode = ? AND l.RowOrder > CAST(? AS BIGINT) AND l.RowOrder > 0 AND l.DocDate >= ?)");
                    out.params << p.item << p.after[size_t(index)] << p.from;
                } else {
                    terms << QStringLiteral("(l.ItemCode = ? AND l.DocDate >= ?)");
                    out.params << p.item << p.from;
                }
            }
        }
        for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
            // A list of items is padded (its last item again) to one of a few
            // lengths, so that a few statement texts serve every count and each
            // is prepared and planned once per connection.
            const int count = it->size() == 1 ? 1 : ZQPaddedRowCount(int(it->size()));
            QString term = count == 1 ? QStringLiteral("l.ItemCode = ?")
                                      : QStringLiteral("l.ItemCode IN (%1)").arg(QStringList(count, QStringLiteral("?")).join(QLatin1Char(',')));
            for (int i = 0; i < count; ++i)
                out.params << it->at(std::min(i, int(it->size()) - 1));
            if (!it.key().first.isEmpty()) {
                term = QStringLiteral("(%1 AND l.DocDate >= ?)").arg(term);
                out.params << it.key().first;
            }
            if (!it.key().second.isEmpty()) {
                // To the end of the day: a date with its time sorts below the day and "~".
                term = QStringLiteral("(%1 AND l.DocDate <= ?)").arg(term);
                out.params << it.key().second + u'~';
            }
            terms << term;
        }
        if (!terms.isEmpty())
            where << (terms.size() == 1 ? terms.first() : QStringLiteral("(%1)").arg(terms.join(QStringLiteral(" OR "))));
    }
    if (orderLine)
        where << QStringLiteral("l.RemainQty <> 0");
    if (hasCol(cols, "IsCancel"))
        where << QStringLiteral("(l.IsCancel = 0 OR l.IsCancel IS NULL)");
    if (s.condition)
        where << QLatin1String(s.condition);
    // The line's document, saved whole and not cancelled. For picked items
    // it is looked up line by line (a scalar subquery, which no planner turns
    // into a join that starts from the documents); a read of every item joins
    // as the planner sees fit.
    if (tableExists(ds, QLatin1String(s.header))) {
        const QString header = QStringLiteral("SELECT 1 FROM %1 h WHERE h.DocNo = l.DocNo AND h.IsCompleteSave = 1 "
                                              "AND (h.IsCancel = 0 OR h.IsCancel IS NULL)")
                                   .arg(QLatin1String(s.header));
        where << (picks.empty() ? QStringLiteral("EXISTS (%1)").arg(header) : QStringLiteral("(%1 LIMIT 1) = 1").arg(header));
    }

    // Sets built from components come in at the cost with which the issue
    // that built them went out: the value is the issue's, the stored one the
    // line's amount. Any other line's stored cost is its SumOfCost.
    // (A column a table lacks is a NULL of the column's type: the parts of a
    // read are joined by UNION ALL, and a server matches their types.)
    QString stored = col(cols, "SumOfCost", QStringLiteral("CAST(NULL AS DOUBLE PRECISION)")), lineValue = value + extra, built = QStringLiteral("0");
    if (s.kind == kStkFinishGoods && columnExists(ds, QLatin1String(s.header), QStringLiteral("BuildIssueNo"))
        && tableExists(ds, QStringLiteral("ZQStkIssueSub"))) {
        const QString issue = QStringLiteral("(SELECT h.BuildIssueNo FROM %1 h WHERE h.DocNo = l.DocNo AND COALESCE(h.BuildIssueNo, '') <> '')")
                                  .arg(QLatin1String(s.header));
        built = QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END").arg(issue);
        lineValue = QStringLiteral("COALESCE((SELECT SUM(i.SumOfCost) FROM ZQStkIssueSub i WHERE i.DocNo = %1 "
                                   "AND COALESCE(i.TransState, 0) = 0), %2)")
                        .arg(issue, lineValue);
        stored = QStringLiteral("CASE WHEN %1 IS NULL THEN %2 ELSE COALESCE(l.Amount, 0) END").arg(issue, stored);
    }
    // Lines read after their item's last costing name the lowest RowOrder of
    // the item's lines of their document, so that a document some of whose
    // lines were numbered at or below what was costed is told: of those at or
    // below the highest figure the read names for the table (NULL when there
    // is none, so that the number is then above every figure), which the
    // index of the document's lines finds in one step, whether the document
    // holds one line of the item or all of them.
    const bool afterOnly = !orderLine && !picks.empty()
        && std::all_of(picks.begin(), picks.end(), [](const ZQStockPick& p) { return !p.after.empty(); });
    QString first = QStringLiteral("0");
    if (afterOnly) {
        const auto& src = ZQStockSources();
        qint64 figure = 0;
        for (const ZQStockPick& p : picks)
            for (size_t i = 0; i < src.size() && i < p.after.size(); ++i)
                if (qstrcmp(src[i].table, s.table) == 0)
                    figure = std::max(figure, p.after[i]);
        first = QStringLiteral("(SELECT MIN(x.RowOrder) FROM %1 x WHERE x.DocNo = l.DocNo AND x.ItemCode = l.ItemCode "
                               "AND x.RowOrder <= CAST(? AS BIGINT))")
                    .arg(QLatin1String(s.table));
        out.params.prepend(figure); // the select's own value comes before its conditions'
    }
    out.sql = QStringLiteral("SELECT l.ItemCode, l.RowOrder, l.DocNo, l.DocDate, %1 AS BehindIndex, %2 AS Kind, "
                             "COALESCE(l.%3, 0) AS Qty, %4 AS Rate1, %5 AS Rate2, COALESCE(%6, 0) AS Remain, "
                             "l.WHCode, l.ShelfCode, %7 AS LotNumber, %8 AS LineNumber, COALESCE(%9, 0) AS Locked, "
                             "%10 AS Stored, %11 AS LineValue, %12 AS Packing, %13 AS Built, %14 AS FirstOfDocument FROM %15 WHERE %16")
                  .arg(col(cols, "BehindIndex", QStringLiteral("CAST(NULL AS BIGINT)")), kind, QLatin1String(s.qty), rate1, rate2,
                       col(cols, "RemainQty", QStringLiteral("0")), col(cols, "LotNumber", QStringLiteral("CAST(NULL AS TEXT)")),
                       col(cols, "LineNumber", QStringLiteral("0")), col(cols, "IsLockCost", QStringLiteral("0")))
                  .arg(stored, lineValue, packing, built, first, join.isEmpty() ? QLatin1String(s.table) + QStringLiteral(" l") : join,
                       where.join(QStringLiteral(" AND ")));
    return out;
}

double rate(double r) { return r > 0 ? r : 1.0; }

// The company's cost and amount decimals, with which an issue's cost becomes
// the amount of the sets it built (as the set-building form rounds it).
std::pair<int, int> costDigits(CQDataSource& ds)
{
    std::pair<int, int> d{4, 2};
    if (!tableExists(ds, QStringLiteral("ZQConfigurations")))
        return d;
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT COALESCE(CostPoint, 4), COALESCE(AmountPoint, 2) FROM ZQConfigurations"), QVariantList{})
        && !rs.IsEOF())
        d = {rs.GetFieldValueInt(1), rs.GetFieldValueInt(2)};
    return d;
}

// Reads movements from the reads of several sources joined by UNION ALL,
// each row naming its source (the index into ZQStockSources()) first.
// Rows whose source number is below 0 are another read's that came in the
// same statement (so that it sees what the movements saw), given to other.
bool readSources(CQDataSource& ds, const QString& sql, const QVariantList& params,
                const std::function<void(const QString&, ZQStockMovement&&)>& add,
                const std::function<void(const CQRowset&)>& other = {})
{
    CQRowset rs(ds);
    if (!rs.Open(sql, params))
        return false;
    std::pair<int, int> digits{-1, -1};
    const int o = 1; // the columns after the source's number
    for (; !rs.IsEOF(); rs.FetchRow()) {
        if (rs.GetFieldValueInt(1) < 0) {
            if (other)
                other(rs);
            continue;
        }
        ZQStockMovement m;
        m.source = rs.GetFieldValueInt(1);
        m.rowOrder = rs.GetFieldValueInt64(QStringLiteral("RowOrder"));
        m.docNo = rs.GetFieldValue(o + 3);
        m.docDate = ZQStockDate(rs.GetFieldValue(o + 4));
        const QVariant b = rs.GetFieldValueEx(o + 5);
        m.behindNull = b.isNull() || b.toString().isEmpty();
        m.behind = m.behindNull ? 0 : b.toLongLong();
        m.kind = rs.GetFieldValueInt(o + 6);
        const double factor = rate(rs.GetFieldValueDouble(o + 8)) / rate(rs.GetFieldValueDouble(o + 9));
        m.qty = rs.GetFieldValueDouble(o + 7) * factor;
        m.remain = rs.GetFieldValueDouble(o + 10) * factor;
        m.wh = rs.GetFieldValue(o + 11);
        m.shelf = rs.GetFieldValue(o + 12);
        m.lot = rs.GetFieldValue(o + 13);
        m.lineNumber = rs.GetFieldValueInt(o + 14);
        m.locked = rs.GetFieldValueInt(o + 15) == 1;
        const QVariant stored = rs.GetFieldValueEx(o + 16);
        m.hasStored = !stored.isNull() && !stored.toString().isEmpty();
        m.stored = m.hasStored ? stored.toDouble() : 0;
        m.value = rs.GetFieldValueDouble(o + 17);
        m.packing = rs.GetFieldValueInt(o + 18) == 1;
        m.built = rs.GetFieldValueInt(o + 19) == 1;
        m.lineQty = rs.GetFieldValueDouble(o + 7);
        const QVariant first = rs.GetFieldValueEx(o + 20);
        m.firstOfDocument = first.isNull() ? std::numeric_limits<qint64>::max() : first.toLongLong();
        if (m.built) {
            if (digits.first < 0)
                digits = costDigits(ds);
            m.value = ZQRound(ZQRound(m.value, digits.first), digits.second);
        }
        add(rs.GetFieldValue(o + 1), std::move(m));
    }
    return true;
}

struct Key {
    QString wh, shelf;
    bool operator<(const Key& o) const { return wh != o.wh ? wh < o.wh : shelf < o.shelf; }
};


} // namespace zqstock

const std::vector<ZQStockSource>& ZQStockSources()
{
    static const std::vector<ZQStockSource> s = {
        {100, "ZQStkBalanceSub", "ZQStkBalance", "Qty", nullptr, kStkOpening, "Amount"},
        {101, "ZQFinishGoodsSub", "ZQFinishGoods", "Qty", nullptr, kStkFinishGoods, "Amount"},
        {102, "ZQPurchaseOrderSub", "ZQPurchaseOrder", "Qty", nullptr, kStkPurchaseOrder, nullptr},
        {103, "ZQPOVoidSub", "ZQPOVoid", "VoidQty", nullptr, kStkPurchaseOrderVoid, nullptr},
        {104, "ZQAPInvoiceSub", "ZQAPInvoice", "Qty", nullptr, kStkBuy, "HomeAmount"},
        {105, "ZQStkTransfSub3", "ZQStkTransfer", "Qty", "l.MyType = 13", kStkTransferOut, nullptr},
        {106, "ZQStkTransfSub3", "ZQStkTransfer", "Qty", "l.MyType = 12", kStkTransferIn, nullptr},
        {107, "ZQDebitNoteSub2", "ZQDebitNote2", "DiscQty", nullptr, kStkSupplierDebit, "HomeAmount"},
        {108, "ZQSaleOrderSub", "ZQSaleOrder", "Qty", "COALESCE(l.SOStatus, 0) = 0", kStkSaleOrder, nullptr},
        {109, "ZQSaleOrderSub", "ZQSaleOrder", "Qty", "l.SOStatus = 1", kStkSaleReserve, nullptr},
        {110, "ZQSOVoidSub", "ZQSOVoid", "VoidQty", nullptr, kStkSaleOrderVoid, nullptr},
        {111, "ZQArInvoiceSub", "ZQArInvoice", "Qty", nullptr, kStkSale, nullptr},
        {112, "ZQCreditNoteSub", "ZQCreditNote", "DiscQty", nullptr, kStkCustomerReturn, nullptr},
        {113, "ZQDebitNoteSub1", "ZQDebitNote1", "DiscQty", nullptr, kStkCustomerDebit, nullptr},
        {114, "ZQStkRefundSub", "ZQStkRefund", "DiscQty", nullptr, kStkSupplierReturn, "HomeAmount"},
        {115, "ZQStkIssueSub", "ZQStkIssue", "Qty", nullptr, kStkIssue, nullptr},
        {116, "ZQStkIssRetSub", "ZQStkIssueRet", "Qty", nullptr, kStkIssueReturn, "ReturnCost"},
        {117, "ZQStkAdjustSub", "ZQStkAdjust", "Qty", "COALESCE(l.AdjMark, 0) = 0", kStkAdjustIn, "Amount"},
        {118, "ZQStkAdjustSub", "ZQStkAdjust", "Qty", "l.AdjMark = 1", kStkAdjustOut, nullptr},
    };
    return s;
}

bool ZQStockKindIsIn(int kind)
{
    switch (kind) {
    case kStkOpening: case kStkFinishGoods: case kStkBuy: case kStkSupplierDebit: case kStkCustomerReturn:
    case kStkIssueReturn: case kStkAdjustIn: case kStkTransferIn:
        return true;
    default:
        return false;
    }
}

bool ZQStockKindMoves(int kind) { return kind >= 0 && kind <= kStkTransferOut; }

QString ZQStockDate(const QString& textIn)
{
    const QString text = textIn.trimmed();
    if (text.size() >= 10 && text[4] == QLatin1Char('/'))
        return text.left(10);
    if (text.size() >= 10 && text[4] == QLatin1Char('-'))
        return text.left(10).replace(QLatin1Char('-'), QLatin1Char('/'));
    if (text.size() >= 10 && text[2] == QLatin1Char('/') && text[5] == QLatin1Char('/'))
        return text.mid(6, 4) + QLatin1Char('/') + text.mid(3, 2) + QLatin1Char('/') + text.left(2);
    return text;
}

bool ZQStockMovementBefore(const ZQStockMovement& a, const ZQStockMovement& b)
{
    if (a.docDate != b.docDate)
        return a.docDate < b.docDate;
    if (a.behindNull != b.behindNull)
        return a.behindNull;
    if (a.behind != b.behind)
        return a.behind < b.behind;
    if (a.source != b.source) {
        const auto& src = ZQStockSources();
        return src[size_t(a.source)].rowIndex < src[size_t(b.source)].rowIndex;
    }
    if (a.docNo != b.docNo)
        return a.docNo < b.docNo;
    return a.rowOrder < b.rowOrder;
}

void ZQSortStockMovements(std::vector<ZQStockMovement>& moves)
{
    std::stable_sort(moves.begin(), moves.end(), ZQStockMovementBefore);
}

bool ZQReadStockMovements(CQDataSource& ds, const QString& item, std::vector<ZQStockMovement>& out)
{
    out.clear();
    std::vector<std::pair<QString, std::vector<ZQStockMovement>>> got;
    if (!ZQReadStockMovementsOf(ds, {{item, QString()}}, got))
        return false;
    if (!got.empty())
        out = std::move(got.front().second);
    return true;
}

namespace zqstock {

// The picks read together, a chunk at a time, each chunk in one or two
// groups: the items read after their last costing apart from the others
// (their reads name more). No picks: one read of every item.
using PickGroups = std::vector<std::vector<ZQStockPick>>;
std::vector<PickGroups> pickChunks(const std::vector<ZQStockPick>& picks)
{
    std::vector<PickGroups> out;
    for (size_t from = 0; from < std::max<size_t>(1, picks.size()); from += kPickChunk) {
        std::vector<ZQStockPick> after, other;
        for (size_t i = from; i < std::min(from + kPickChunk, picks.size()); ++i)
            (picks[i].after.empty() ? other : after).push_back(picks[i]);
        PickGroups& chunk = out.emplace_back();
        if (!after.empty())
            chunk.push_back(std::move(after));
        if (!other.empty() || picks.empty())
            chunk.push_back(std::move(other));
    }
    return out;
}
} // namespace zqstock

std::vector<std::pair<QString, QVariantList>> ZQStockMovementStatements(CQDataSource& ds, const std::vector<ZQStockPick>& picks)
{
    const SchemaPass pass(ds);
    std::vector<std::pair<QString, QVariantList>> out;
    const std::vector<PickGroups> chunks = pickChunks(picks);
    for (const ZQStockSource& s : ZQStockSources())
        for (const PickGroups& chunk : chunks)
            for (const std::vector<ZQStockPick>& group : chunk) {
                SourceRead r = sourceSql(ds, s, group);
                if (!r.sql.isEmpty())
                    out.emplace_back(std::move(r.sql), std::move(r.params));
            }
    return out;
}

namespace zqstock {
// A select's columns after the part and the item, as NULLs of their types
// from the one named on (3 to 21), for the parts of an along read.
QString noMovementColumns(int from)
{
    static const char* const types[] = {"BIGINT", "TEXT", "TEXT", "BIGINT", "INTEGER", "DOUBLE PRECISION", "DOUBLE PRECISION",
                                        "DOUBLE PRECISION", "DOUBLE PRECISION", "TEXT", "TEXT", "TEXT", "INTEGER", "INTEGER",
                                        "DOUBLE PRECISION", "DOUBLE PRECISION", "INTEGER", "INTEGER", "BIGINT"};
    QStringList out;
    for (int c = from; c <= 21; ++c)
        out << QStringLiteral("CAST(NULL AS %1)").arg(QLatin1String(types[c - 3]));
    return out.join(QStringLiteral(", "));
}

} // namespace zqstock

bool ZQReadStockMovementsOf(CQDataSource& ds, const std::vector<ZQStockPick>& picks,
                            std::vector<std::pair<QString, std::vector<ZQStockMovement>>>& out)
{
    return readMovements(ds, picks, out);
}

namespace zqstock {
bool readMovements(CQDataSource& ds, const std::vector<ZQStockPick>& picks,
                   std::vector<std::pair<QString, std::vector<ZQStockMovement>>>& out, const std::vector<const AlongRead*>& alongs)
{
    std::vector<const AlongRead*> along = alongs; // sent with the first statement
    const SchemaPass pass(ds);
    out.clear();
    QHash<QString, size_t> at;
    const auto& src = ZQStockSources();
    // The sources of a chunk of picks are read by one statement, their reads
    // joined by UNION ALL, each row naming its source: one round trip where a
    // server is far, each part planned as alone. Items read after their
    // last costing are read by parts of their own.
    for (const PickGroups& chunk : pickChunks(picks)) {
        QStringList reads;
        QVariantList params;
        for (const std::vector<ZQStockPick>& group : chunk)
            for (size_t i = 0; i < src.size(); ++i) {
                const SourceRead r = sourceSql(ds, src[i], group);
                if (r.sql.isEmpty())
                    continue;
                reads << QStringLiteral("SELECT %1 AS Src, %2").arg(i).arg(r.sql.mid(int(qstrlen("SELECT "))));
                params += r.params;
            }
        for (const AlongRead* a : along) {
            reads << a->sql;
            params += a->params;
        }
        if (reads.isEmpty())
            break;
        if (!readSources(
                ds, reads.join(QStringLiteral(" UNION ALL ")), params,
                [&](const QString& item, ZQStockMovement&& m) {
                    auto it = at.find(item);
                    if (it == at.end()) {
                        it = at.insert(item, out.size());
                        out.push_back({item, {}});
                    }
                    out[*it].second.push_back(std::move(m));
                },
                [&along](const CQRowset& rs) {
                    const int part = rs.GetFieldValueInt(1);
                    for (const AlongRead* a : along)
                        if (a->part == part)
                            a->row(rs);
                }))
            return false;
        along.clear();
    }
    // An item read after its lines costed keeps only its lines from its own
    // day, above its own figures and none of its costed ones (as the read
    // took them).
    QHash<QString, const ZQStockPick*> after;
    for (const ZQStockPick& p : picks)
        if (!p.after.empty())
            after.insert(p.item, &p);
    for (auto& [item, moves] : out) {
        const ZQStockPick* p = after.value(item);
        if (!p)
            continue;
        moves.erase(std::remove_if(moves.begin(), moves.end(),
                                   [p](const ZQStockMovement& m) {
                                       if (!ZQStockKindMoves(m.kind))
                                           return false;
                                       const size_t s = size_t(m.source);
                                       return m.docDate < p->from || (s < p->after.size() && m.rowOrder <= p->after[s])
                                           || (s < p->costed.size()
                                               && std::binary_search(p->costed[s].begin(), p->costed[s].end(), m.rowOrder));
                                   }),
                    moves.end());
    }
    for (auto& p : out)
        ZQSortStockMovements(p.second);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
}
} // namespace zqstock

namespace zqstock {
// The ZQItem part of the costing data of the items given, by code; an item
// without a row gets the defaults.
bool readItemRows(CQDataSource& ds, const QStringList& items, QHash<QString, ZQStockItemInfo>& out);

// The standard costs of the standard-cost items, the lots of the lot items
// and the returns of the averaged items, of every item given at once: one
// statement a kind of data for all the items of the kind (a few hundred to a
// statement), each item's rows in the order one item's read gives them.
bool readItemExtras(CQDataSource& ds, const std::vector<ZQStockItemInfo*>& infos)
{
    QHash<QString, std::vector<ZQStockItemInfo*>> byCode;
    std::vector<QString> ofType[3];
    for (ZQStockItemInfo* info : infos) {
        std::vector<ZQStockItemInfo*>& same = byCode[info->code];
        if (same.empty() && info->costType >= 0 && info->costType <= 2)
            ofType[info->costType].push_back(info->code);
        same.push_back(info);
    }
    // Runs the read of the items given (the codes bound where "%1" stands,
    // before the values after), each row handed to take with its item's infos.
    auto readOf = [&](const std::vector<QString>& codes, const QString& sql, const QVariantList& after,
                      const std::function<void(const CQRowset&, ZQStockItemInfo&)>& take) {
        for (size_t at = 0; at < codes.size(); at += kPickChunk) {
            const size_t part = std::min(codes.size() - at, size_t(kPickChunk));
            const int count = ZQPaddedRowCount(int(part));
            QVariantList p;
            for (int i = 0; i < count; ++i)
                p << codes[at + std::min(size_t(i), part - 1)];
            p += after;
            CQRowset rs(ds);
            if (!rs.Open(sql.arg(QStringList(count, QStringLiteral("?")).join(QLatin1Char(','))), p))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow())
                for (ZQStockItemInfo* info : byCode.value(rs.GetFieldValue(1)))
                    take(rs, *info);
        }
        return true;
    };
    if (!ofType[2].empty() && tableExists(ds, QStringLiteral("ZQItemStandardCost"))
        && !readOf(ofType[2],
                   QStringLiteral("SELECT ItemCode, StartDate, StandardCost FROM ZQItemStandardCost WHERE ItemCode IN (%1) "
                                  "AND COALESCE(TransState, 0) = 0 ORDER BY ItemCode, StartDate"),
                   {}, [](const CQRowset& rs, ZQStockItemInfo& info) {
                       if (!rs.GetFieldValue(2).trimmed().isEmpty())
                           info.standardCosts.push_back({ZQStockDate(rs.GetFieldValue(2)), rs.GetFieldValueDouble(3)});
                   }))
        return false;
    if (!ofType[0].empty() && tableExists(ds, QStringLiteral("ZQCreditNoteSub")) && tableExists(ds, QStringLiteral("ZQArInvoiceSub"))
        && columnExists(ds, QStringLiteral("ZQCreditNoteSub"), QStringLiteral("RefLineNumber"))) {
        // Goods given back come in at the cost at which they left.
        const bool lastCost = columnExists(ds, QStringLiteral("ZQConfigurations"), QStringLiteral("IsReturnType"));
        const QString sql = QStringLiteral("SELECT c.ItemCode, c.RowOrder, c.InvoiceNo, COALESCE(c.RefLineNumber, 0), COALESCE(i.SumOfCost, 0), "
                                           "COALESCE(i.Qty, 0) * (CASE WHEN i.PackingRate1 > 0 THEN i.PackingRate1 ELSE 1 END) "
                                           "/ (CASE WHEN i.PackingRate2 > 0 THEN i.PackingRate2 ELSE 1 END) FROM ZQCreditNoteSub c "
                                           "LEFT JOIN ZQArInvoiceSub i ON i.DocNo = c.InvoiceNo AND i.LineNumber = c.RefLineNumber "
                                           "AND i.ItemCode = c.ItemCode AND COALESCE(i.TransState, 0) = 0 "
                                           "WHERE c.ItemCode IN (%1) AND COALESCE(c.InvoiceNo, '') NOT IN ('', '.')")
            + (lastCost ? QStringLiteral(" AND (SELECT COALESCE(MAX(IsReturnType), 0) FROM ZQConfigurations) <> 1") : QString());
        if (!readOf(ofType[0], sql, {}, [](const CQRowset& rs, ZQStockItemInfo& info) {
                info.returnRefs.insert(rs.GetFieldValueInt64(QStringLiteral("RowOrder")),
                                       {rs.GetFieldValue(3), rs.GetFieldValueInt(4), rs.GetFieldValueDouble(5), rs.GetFieldValueDouble(6)});
            }))
            return false;
    }
    if (!ofType[1].empty()) {
        if (tableExists(ds, QStringLiteral("ZQLotOut"))
            && !readOf(ofType[1],
                       QStringLiteral("SELECT ItemCode, RowOrder, DocNo, COALESCE(BillLineNumber, 0), LotNumber, COALESCE(LotQty, 0) "
                                      "FROM ZQLotOut WHERE ItemCode IN (%1) ORDER BY ItemCode, RowOrder"),
                       {}, [](const CQRowset& rs, ZQStockItemInfo& info) {
                           info.lotRows.push_back({rs.GetFieldValueInt64(QStringLiteral("RowOrder")), rs.GetFieldValue(3),
                                                   rs.GetFieldValueInt(4), rs.GetFieldValue(5), rs.GetFieldValueDouble(6)});
                       }))
            return false;
        if (tableExists(ds, QStringLiteral("ZQLotMaster"))
            && !readOf(ofType[1],
                       QStringLiteral("SELECT ItemCode, LotNumber, COALESCE(Cost, 0), COALESCE(TransType, -1), DocNo, "
                                      "COALESCE(BillLineNumber, 0), COALESCE(Qty, 0), COALESCE(Amount, 0) FROM ZQLotMaster "
                                      "WHERE ItemCode IN (%1) ORDER BY ItemCode, RowOrder"),
                       {}, [](const CQRowset& rs, ZQStockItemInfo& info) {
                           info.lotCosts.push_back({rs.GetFieldValue(2), rs.GetFieldValueDouble(3)});
                           const int kind = rs.GetFieldValueInt(4);
                           if (kind == 9 || kind == 5) // the issue return's lots, the credit note's
                               (kind == 9 ? info.issueReturnLots : info.creditNoteLots)
                                   .push_back({rs.GetFieldValue(5), rs.GetFieldValueInt(6), rs.GetFieldValue(2),
                                               rs.GetFieldValueDouble(7), rs.GetFieldValueDouble(8)});
                       }))
            return false;
    }
    return true;
}
} // namespace zqstock

bool ZQReadStockItemInfo(CQDataSource& ds, const QString& item, ZQStockItemInfo& info)
{
    const SchemaPass pass(ds);
    QHash<QString, ZQStockItemInfo> one;
    if (!readItemRows(ds, {item}, one))
        return false;
    info = one.value(item);
    return readItemExtras(ds, {&info});
}

bool ZQStockStart::operator==(const ZQStockStart& o) const
{
    if (date != o.date || places.size() != o.places.size() || differs(qty, o.qty) || differs(amount, o.amount)
        || differs(average, o.average))
        return false;
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& a = places[i];
        const Place& b = o.places[i];
        if (a.wh != b.wh || a.shelf != b.shelf || a.lastReceipt != b.lastReceipt || differs(a.qty, b.qty)
            || differs(a.amount, b.amount))
            return false;
    }
    return true;
}

bool ZQReadStockCheckpoints(CQDataSource& ds, const std::vector<ZQStockPick>& picks, QHash<QString, std::vector<ZQStockStart>>& out)
{
    const SchemaPass pass(ds);
    out.clear();
    if (!tableExists(ds, QStringLiteral("ZQStkCheckpoint")))
        return true;
    for (size_t from = 0; from < std::max<size_t>(1, picks.size()); from += kPickChunk) {
        QString sql = QStringLiteral("SELECT ItemCode, CheckDate, COALESCE(IsPlace, 0), WHCode, ShelfCode, COALESCE(Qty, 0), "
                                     "COALESCE(Amount, 0), COALESCE(AverageCost, 0), LastReceipt FROM ZQStkCheckpoint");
        QVariantList p;
        QStringList terms, whole;
        for (size_t i = from; i < std::min(from + kPickChunk, picks.size()); ++i) {
            const ZQStockPick& pick = picks[i];
            if (pick.from.isEmpty()) {
                whole << QStringLiteral("?");
                continue;
            }
            // The latest state at or before the day (each an index lookup), and those after it.
            terms << QStringLiteral("(ItemCode = ? AND CheckDate >= COALESCE((SELECT MAX(c.CheckDate) FROM ZQStkCheckpoint c "
                                    "WHERE c.ItemCode = ? AND c.CheckDate <= ?), ''))");
            p << pick.item << pick.item << pick.from;
        }
        for (size_t i = from; i < std::min(from + kPickChunk, picks.size()); ++i)
            if (picks[i].from.isEmpty())
                p << picks[i].item;
        if (!whole.isEmpty())
            terms << QStringLiteral("ItemCode IN (%1)").arg(whole.join(QLatin1Char(',')));
        if (!terms.isEmpty())
            sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" OR "));
        CQRowset rs(ds);
        if (!rs.Open(sql + QStringLiteral(" ORDER BY ItemCode, CheckDate, IsPlace, WHCode, ShelfCode"), p))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            std::vector<ZQStockStart>& states = out[rs.GetFieldValue(1)];
            const QString date = rs.GetFieldValue(2);
            if (date.isEmpty())
                continue;
            if (states.empty() || states.back().date != date) {
                states.emplace_back();
                states.back().date = date;
            }
            ZQStockStart& st = states.back();
            if (rs.GetFieldValueInt(3) == 0) {
                st.qty = rs.GetFieldValueDouble(6);
                st.amount = rs.GetFieldValueDouble(7);
                st.average = rs.GetFieldValueDouble(8);
            } else {
                st.places.push_back({rs.GetFieldValue(4), rs.GetFieldValue(5), rs.GetFieldValueDouble(6),
                                     rs.GetFieldValueDouble(7), rs.GetFieldValue(9)});
            }
        }
    }
    for (std::vector<ZQStockStart>& states : out)
        for (ZQStockStart& st : states)
            std::sort(st.places.begin(), st.places.end(), [](const ZQStockStart::Place& a, const ZQStockStart::Place& b) {
                return a.wh != b.wh ? a.wh < b.wh : a.shelf < b.shelf;
            });
    return true;
}

namespace zqstock {
// The kept states of an item as read for a pick from a day: the one to
// replay from (the latest at or before the day) and those after it.
void placeCheckpoints(ZQStockItemInfo& info, std::vector<ZQStockStart>&& states, const QString& from)
{
    info.start = ZQStockStart();
    info.later.clear();
    for (ZQStockStart& st : states) {
        if (!from.isEmpty() && st.date <= from)
            info.start = std::move(st);
        else
            info.later.push_back(std::move(st));
    }
}

} // namespace zqstock

namespace zqstock {
ZQStockItemResult replayItem(const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves, const ZQStockStart* from,
                             const ZQStockRunning* run);
} // namespace zqstock


QStringList ZQStockDifferencesFromReplay(CQDataSource& ds, const QString& item)
{
    const SchemaPass pass(ds);
    ZQStockItemInfo info;
    std::vector<ZQStockMovement> moves;
    if (!ZQReadStockItemInfo(ds, item, info) || !ZQReadStockMovements(ds, item, moves))
        return {item + QStringLiteral(": ") + ds.GetLastError()};
    const ZQStockItemResult r = ZQReplayStockItem(info, moves);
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
    return !tableExists(ds, QStringLiteral("ZQStkRunState")) || ds.Execute(QStringLiteral("DELETE FROM ZQStkRunState")) >= 0;
}

ZQStockItemResult ZQReplayStockItem(const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves,
                                    const ZQStockStart* from)
{
    return replayItem(info, moves, from, nullptr);
}

ZQStockItemResult ZQReplayStockItem(const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves,
                                    const ZQStockRunning& from)
{
    return replayItem(info, moves, &from.state, &from);
}

namespace zqstock {
bool samePlace(const ZQStockMovement& a, const ZQStockMovement& b)
{
    return a.docDate == b.docDate && (a.docDate.isEmpty()
                                      || (a.behindNull == b.behindNull && a.behind == b.behind && a.source == b.source
                                          && a.docNo == b.docNo && a.rowOrder == b.rowOrder));
}
} // namespace zqstock

bool ZQStockRunning::operator==(const ZQStockRunning& o) const
{
    auto costedOf = [](const ZQStockRunning& r, size_t i) { return i < r.costed.size() ? r.costed[i] : std::vector<qint64>(); };
    for (size_t i = 0; i < std::max(costed.size(), o.costed.size()); ++i)
        if (costedOf(*this, i) != costedOf(o, i))
            return false;
    return state == o.state && since == o.since && after == o.after && samePlace(last, o.last) && samePlace(valueAt, o.valueAt);
}

bool ZQStockMovesAtAverage(const ZQStockMovement& m)
{
    return ZQStockKindMoves(m.kind) && !ZQStockKindIsIn(m.kind) && std::fabs(m.qty) >= kEps && !m.locked;
}

namespace zqstock {
ZQStockItemResult replayItem(const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves, const ZQStockStart* from,
                             const ZQStockRunning* run)
{
    ZQStockItemResult r;
    r.lineCost.assign(moves.size(), 0.0);
    std::map<Key, ZQStockBalance> wh;
    double qty = 0, value = 0, avg = 0;
    if (from) {
        for (const ZQStockStart::Place& p : from->places) {
            ZQStockBalance& b = wh[{p.wh, p.shelf}];
            b.qty = p.qty;
            b.amount = p.amount;
            b.lastReceipt = p.lastReceipt;
        }
        qty = from->qty;
        value = from->amount;
        avg = from->average;
    }
    // An averaged item keeps its state at the start of the first day after
    // every so many movements; lots and standard costs keep none (their
    // costs may change without a document). The count starts again at the
    // state replayed from, which was kept by the same rule, so a replay from
    // it keeps the states a replay from the first movement keeps.
    // A replay from the state after the last movement costed goes on
    // counting from where that costing stopped.
    const bool keeps = info.costType == 0;
    int since = run ? run->since : 0;
    QString day;
    auto stateAt = [&](const QString& date) {
        ZQStockStart st;
        st.date = date;
        st.qty = qty;
        st.amount = value;
        st.average = avg;
        for (const auto& [k, b] : wh)
            if (differs(b.qty, 0) || differs(b.amount, 0) || !b.lastReceipt.isEmpty())
                st.places.push_back({k.wh, k.shelf, b.qty, b.amount, b.lastReceipt});
        return st;
    };
    auto keep = [&](const QString& date) { r.kept.push_back(stateAt(date)); };
    const ZQStockMovement* last = nullptr; // the last movement of stock
    // The last movement that moved the value other than at the average: from
    // the state after the last movement costed, its own; from the start of a
    // day or from nothing, none yet.
    ZQStockMovement valueAt = run ? run->valueAt : ZQStockMovement();
    auto isDay = [](const QString& d) { return d.size() == 10 && d[4] == QLatin1Char('/') && d[7] == QLatin1Char('/'); };
    struct Lot { double qty = 0, value = 0; };
    QHash<QString, Lot> lots;
    QHash<QString, double> lotMaster;
    for (const auto& [lot, cost] : info.lotCosts)
        lotMaster.insert(lot, cost);
    // Lots taken by an outgoing line, by document and line number.
    QMultiHash<QString, size_t> lotRowsOf;
    for (size_t i = 0; i < info.lotRows.size(); ++i)
        lotRowsOf.insert(info.lotRows[i].docNo + QLatin1Char('\t') + QString::number(info.lotRows[i].line), i);
    // Lots goods given back from an issue went into, by document and line number.
    // Lots goods given back by a customer went into, likewise.
    auto byLine = [](const std::vector<ZQStockItemInfo::LotInRow>& rows) {
        QMultiHash<QString, size_t> of;
        for (size_t i = 0; i < rows.size(); ++i)
            of.insert(rows[i].docNo + QLatin1Char('\t') + QString::number(rows[i].line), i);
        return of;
    };
    const QMultiHash<QString, size_t> issueReturnLotsOf = byLine(info.issueReturnLots), creditNoteLotsOf = byLine(info.creditNoteLots);
    // A lot item's goods coming back into the lots written with them, at the
    // value written there, when those lots hold the line's quantity: their
    // rows (of rows), or none.
    auto lotsBackOf = [&](const std::vector<ZQStockItemInfo::LotInRow>& rows, const QMultiHash<QString, size_t>& of,
                          const ZQStockMovement& m, double q, double& v) {
        const QList<size_t> at = of.values(m.docNo + QLatin1Char('\t') + QString::number(m.lineNumber));
        double lotQty = 0, lotValue = 0;
        for (size_t k : at) {
            lotQty += rows[k].qty;
            lotValue += rows[k].amount;
        }
        if (at.isEmpty() || std::fabs(lotQty - q) >= 0.000001)
            return QList<size_t>();
        v = lotValue;
        return at;
    };
    // What each line of a transfer took out, by document: the line that
    // brings the goods in takes the value of its own line out (the one of its
    // line number, else the first not yet taken), whole where the quantities
    // are equal, so that what came in is what went out to the last digit.
    struct TransferOut {
        int line;
        double qty, value;
        bool taken = false;
    };
    QHash<QString, std::vector<TransferOut>> transferOut;
    auto transferValue = [&transferOut](const ZQStockMovement& m, double q, double fallback) {
        auto it = transferOut.find(m.docNo);
        if (it == transferOut.end())
            return q * fallback;
        TransferOut* pick = nullptr;
        for (TransferOut& o : *it)
            if (!o.taken && o.line == m.lineNumber) {
                pick = &o;
                break;
            }
        for (TransferOut& o : *it)
            if (!pick && !o.taken)
                pick = &o;
        if (!pick)
            pick = &it->back();
        pick->taken = true;
        if (std::fabs(pick->qty - q) < kEps)
            return pick->value;
        return pick->qty > kEps ? q * pick->value / pick->qty : q * fallback;
    };
    QHash<QString, size_t> saleAt;       // sale lines replayed, by document and line number
    auto standardAt = [&info](const QString& date) {
        double c = info.standardCost;
        bool found = false;
        for (const auto& [from, cost] : info.standardCosts)
            if (from <= date) {
                c = cost;
                found = true;
            }
        return found || info.standardCosts.empty() ? c : info.standardCost;
    };
    auto lotUnit = [&](const QString& lot) {
        auto it = lots.constFind(lot);
        if (it != lots.constEnd() && it->qty > kEps)
            return it->value / it->qty;
        if (lotMaster.contains(lot))
            return lotMaster.value(lot);
        return avg;
    };
    auto unitCost = [&](const ZQStockMovement& m) {
        if (info.costType == 2)
            return standardAt(m.docDate);
        if (info.costType == 1 && !m.lot.isEmpty())
            return lotUnit(m.lot);
        return avg;
    };

    for (size_t i = 0; i < moves.size(); ++i) {
        const ZQStockMovement& m = moves[i];
        if (keeps && ZQStockKindMoves(m.kind)) {
            if (m.docDate != day) {
                if (since >= kZQStockCheckpointSpan && isDay(m.docDate) && (!from || m.docDate > from->date)) {
                    keep(m.docDate);
                    since = 0;
                }
                day = m.docDate;
            }
            ++since;
        }
        if (ZQStockKindMoves(m.kind)) {
            last = &m;
            if (!ZQStockMovesAtAverage(m))
                valueAt = m;
        }
        ZQStockBalance& b = wh[{m.wh, m.shelf}];
        if (!ZQStockKindMoves(m.kind)) {
            // Order lines: what is still open on them.
            // Open purchase orders are still to come in; what is open on a
            // sales order is still to go out; a reservation holds its stock.
            if (m.kind == kStkPurchaseOrder)
                b.remainIn += m.remain;
            else if (m.kind == kStkSaleOrder)
                b.remainOut += m.remain;
            else if (m.kind == kStkSaleReserve)
                b.reserve += m.remain;
            continue;
        }
        const bool in = ZQStockKindIsIn(m.kind);
        const double q = m.qty;
        if (std::fabs(q) < kEps) {
            // A price-only supplier note changes the value of an averaged item.
            if (info.costType == 0 && (m.kind == kStkSupplierDebit || m.kind == kStkSupplierReturn)) {
                const double v = m.kind == kStkSupplierDebit ? m.value : -m.value;
                value += v;
                b.amount += v;
                r.lineCost[i] = m.value;
                if (qty > kEps)
                    avg = value / qty;
            }
            continue;
        }
        double v = 0;
        if (in) {
            const double unit = unitCost(m);
            QList<size_t> returnLots; // the lots it came back into, when they give its value
            const std::vector<ZQStockItemInfo::LotInRow>* returnRows = nullptr; // of which
            switch (m.kind) {
            case kStkCustomerReturn:
                v = q * unit;
                // A lot item's goods go back into the lots its note wrote, each at the cost the sale took it at.
                if (info.costType == 1) {
                    returnLots = lotsBackOf(info.creditNoteLots, creditNoteLotsOf, m, q, v);
                    returnRows = &info.creditNoteLots;
                    if (!returnLots.isEmpty())
                        break;
                }
                // An averaged item's goods come back at the cost their sale
                // line gave them: replayed here, or as stored before.
                if (auto ref = info.returnRefs.constFind(m.rowOrder); ref != info.returnRefs.cend()) {
                    auto sale = saleAt.constFind(ref->docNo + QLatin1Char('\t') + QString::number(ref->line));
                    if (sale != saleAt.cend() && moves[*sale].qty > kEps)
                        v = q * r.lineCost[*sale] / moves[*sale].qty;
                    else if (sale == saleAt.cend() && ref->qty > kEps && ref->cost > 0)
                        v = q * ref->cost / ref->qty;
                }
                break;
            case kStkIssueReturn: {
                v = q * unit;
                // A lot item's goods come back into the lots written with
                // them, at the value written there (what they cost when the
                // issue took them), when those lots hold the line's quantity.
                // Where no lots are kept, it comes back at the cost the issue
                // took it at, the line's return cost.
                if (info.costType == 1) {
                    returnLots = lotsBackOf(info.issueReturnLots, issueReturnLotsOf, m, q, v);
                    returnRows = &info.issueReturnLots;
                    if (returnLots.isEmpty() && m.lot.isEmpty() && m.value > 0)
                        v = m.value;
                }
                break;
            }
            case kStkTransferIn:
                v = transferValue(m, q, unit);
                break;
            case kStkAdjustIn:
                if (m.packing) {
                    // A unit change: the value taken out with its other lines comes back in.
                    double out = 0;
                    for (const ZQStockMovement& p : moves)
                        if (p.kind == kStkAdjustOut && p.docNo == m.docNo && p.packing)
                            out += p.qty;
                    v = out > kEps ? out * unit : m.value;
                    break;
                }
                [[fallthrough]];
            default:
                v = info.costType == 2 ? q * unit : m.value;
                break;
            }
            if (m.locked && m.hasStored)
                v = m.stored;
            qty += q;
            value += v;
            b.qty += q;
            b.amount += v;
            if (b.lastReceipt < m.docDate)
                b.lastReceipt = m.docDate;
            if (!returnLots.isEmpty()) {
                for (size_t k : returnLots) {
                    Lot& l = lots[(*returnRows)[k].lot];
                    l.qty += (*returnRows)[k].qty;
                    l.value += (*returnRows)[k].amount;
                }
            } else if (info.costType == 1 && !m.lot.isEmpty()) {
                Lot& l = lots[m.lot];
                l.qty += q;
                l.value += v;
            }
            if (qty > kEps)
                avg = value / qty;
        } else {
            const QString lineKey = m.docNo + QLatin1Char('\t') + QString::number(m.lineNumber);
            if (info.costType == 1 && lotRowsOf.contains(lineKey)) {
                QList<size_t> rows = lotRowsOf.values(lineKey);
                std::sort(rows.begin(), rows.end());
                for (size_t k : rows) {
                    const auto& lr = info.lotRows[k];
                    const double unit = lotUnit(lr.lot);
                    const double amount = lr.qty * unit;
                    r.lotOut.push_back({lr.rowOrder, unit, amount});
                    v += amount;
                    Lot& l = lots[lr.lot];
                    l.qty -= lr.qty;
                    l.value -= amount;
                }
            } else if (info.costType == 0) {
                // The last of the stock takes what value is left, so nothing is lost to rounding.
                v = q >= qty - kEps && qty > kEps ? value + (q - qty) * avg : q * avg;
            } else {
                v = q * unitCost(m);
                if (info.costType == 1 && !m.lot.isEmpty()) {
                    Lot& l = lots[m.lot];
                    l.qty -= q;
                    l.value -= v;
                }
            }
            if (m.locked && m.hasStored)
                v = m.stored;
            if (m.kind == kStkTransferOut)
                transferOut[m.docNo].push_back({m.lineNumber, q, v});
            if (m.kind == kStkSale)
                saleAt.insert(m.docNo + QLatin1Char('\t') + QString::number(m.lineNumber), i);
            qty -= q;
            value -= v;
            b.qty -= q;
            b.amount -= v;
            if (qty > kEps && info.costType != 2)
                avg = value / qty;
        }
        r.lineCost[i] = v;
    }
    // The state after the last movement, and for each source the latest line
    // of that movement's day: lines saved later come above it (on the same
    // day, those of the state it was replayed from too). Lines costed from
    // the state after the last movement that are placed before it leave that
    // movement the last.
    if (keeps && last && run && ZQStockMovementBefore(*last, run->last))
        last = &run->last;
    if (keeps && last && isDay(last->docDate)) {
        ZQStockRunning& rn = r.running;
        rn.state = stateAt(last->docDate);
        rn.since = since;
        rn.last = *last;
        // Only a place on the last movement's day tells a later costing
        // anything; one before it is kept as none, as a replay from the
        // start of that day finds it.
        rn.valueAt = valueAt.docDate == last->docDate ? valueAt : ZQStockMovement();
        // Of each source, the lines of that day costed: those of the state
        // replayed from (on the same day) and those replayed; the highest
        // are named, the rest are at or below the figure.
        const size_t sources = ZQStockSources().size();
        const bool sameDay = run && run->state.date == last->docDate && run->after.size() == sources;
        rn.after.assign(sources, 0);
        rn.costed.assign(sources, {});
        for (size_t s = 0; s < sources; ++s) {
            std::vector<qint64>& rows = rn.costed[s];
            if (sameDay) {
                rn.after[s] = run->after[s];
                if (s < run->costed.size())
                    rows = run->costed[s];
            }
            for (const ZQStockMovement& m : moves)
                if (ZQStockKindMoves(m.kind) && size_t(m.source) == s && m.docDate == last->docDate && m.rowOrder > rn.after[s])
                    rows.push_back(m.rowOrder);
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            if (rows.size() > size_t(kZQStockCostedKept)) {
                const auto keep = rows.end() - kZQStockCostedKept;
                rn.after[s] = *(keep - 1);
                rows.erase(rows.begin(), keep);
            }
        }
    } else if (keeps && !last && run) {
        r.running = *run; // nothing moved after it
    }
    r.qty = qty;
    r.amount = value;
    r.averageCost = info.costType == 2 ? standardAt(QStringLiteral("9999/99/99")) : (qty > kEps ? value / qty : avg);
    for (auto& [k, b] : wh) {
        b.wh = k.wh;
        b.shelf = k.shelf;
        r.reserve += b.reserve;
        r.remainIn += b.remainIn;
        r.remainOut += b.remainOut;
        r.balances.push_back(b);
    }
    return r;
}
} // namespace zqstock



namespace zqstock {
// The lock keys of items: one per company and item, so that the companies of
// one server, each a schema of its own, do not wait for each other. The keys
// share their beginning, so their order is the items' order.
QString stockItemKey(const QString& company, const QString& item) { return QStringLiteral("ZQStockItem|%1|%2").arg(company, item); }
QString companyOf(CQDataSource& ds) { return ds.Params().schema.isEmpty() ? QStringLiteral("public") : ds.Params().schema.toLower(); }
} // namespace zqstock

bool ZQLockStockItems(CQDataSource& ds, QStringList items)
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
    return ZQLockKeys(ds, keys);
}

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
        QHash<QString, std::vector<ZQStockStart>> states;
        if (!ZQLockStockItems(ds, {item}) || !ZQReadStockItemInfo(ds, item, info) || !ZQReadStockMovements(ds, item, moves)
            || !ZQReadStockCheckpoints(ds, {{item, QString()}}, states))
            return false;
        placeCheckpoints(info, states.take(item), QString());
        QHash<QString, ZQStockRunning> running;
        if (!readRunningStates(ds, {item}, running))
            return false;
        info.running = running.value(item);
        return ZQWriteStockItem(ds, info, moves, ZQReplayStockItem(info, moves));
    });
}

bool ZQStockAtDate(CQDataSource& ds, const QString& item, const QString& dateIn, std::vector<ZQStockBalance>& out)
{
    out.clear();
    const QString date = ZQStockDate(dateIn);
    // Only the item's lines up to the day are read (an index range of its
    // lines by day), not its whole history.
    std::vector<ZQStockMovement> moves;
    ZQStockPick pick(item);
    pick.to = date;
    std::vector<std::pair<QString, std::vector<ZQStockMovement>>> got;
    if (!ZQReadStockMovementsOf(ds, {pick}, got))
        return false;
    if (!got.empty())
        moves = std::move(got.front().second);
    std::map<Key, double> qty;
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

