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
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <tuple>

using namespace zqstock;

namespace zqstock {

thread_local SchemaMemo t_schema;

SchemaMemo* memoOf(const CQDataSource& ds) { return t_schema.depth > 0 && t_schema.ds == &ds ? &t_schema : nullptr; }

// The items as the text of one array of texts for the server ({"a","b"}):
// each quoted, a quote or backslash in a code escaped.
QString serverTextArray(const QStringList& items)
{
    QString out;
    out.reserve(int(items.size()) * 8 + 2);
    out += u'{';
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += u',';
        out += u'"';
        for (const QChar c : items[i]) {
            if (c == u'"' || c == u'\\')
                out += u'\\';
            out += c;
        }
        out += u'"';
    }
    out += u'}';
    return out;
}

ItemsJoin itemsJoin(const CQDataSource& ds, const QStringList& items, const QString& column, const QString& any)
{
    ItemsJoin out;
    if (ds.Dialect().IsPostgreSQL() && !items.isEmpty()) {
        // On a server the items are one array, the rows taken that match
        // one of its elements: a kept plan of a list after IN compared every
        // row of a small table with each value in turn (a hundred items'
        // rows and states, 0.3 ms each), while the array's elements are
        // hashed where the table is small and probe the index one by one
        // where it is large (the plan, kept for any values, counts ten of
        // them). One text serves every count.
        out.match = column + QStringLiteral(" IN (SELECT unnest(CAST(? AS TEXT[])))");
        out.params << serverTextArray(items);
        return out;
    }
    const int count = ZQPaddedRowCount(int(items.size()));
    if (ds.Dialect().IsSQLite() && count > 1 && !items.contains(QString())) {
        static thread_local QHash<int, QString> rows;
        auto it = rows.constFind(count);
        if (it == rows.cend())
            it = rows.insert(count, QStringLiteral("(VALUES %1) v CROSS JOIN ").arg(QStringList(count, QStringLiteral("(?)")).join(QStringLiteral(", "))));
        out.from = any.isEmpty() ? *it : QStringLiteral("(SELECT 1 AS Found WHERE EXISTS (SELECT 1 FROM %1)) g CROSS JOIN ").arg(any) + *it;
        out.match = column + QStringLiteral(" = v.column1");
        out.params.reserve(count);
        for (const QString& item : items)
            out.params << item;
        while (out.params.size() < count)
            out.params << QVariant();
        return out;
    }
    out.match = QStringLiteral("%1 IN (%2)").arg(column, QStringList(count, QStringLiteral("?")).join(QLatin1Char(',')));
    out.params.reserve(count);
    for (int i = 0; i < count; ++i)
        out.params << items.at(std::min(i, int(items.size()) - 1));
    return out;
}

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
    // Within a pass the table's names are a set, case-folded as a comparison
    // that ignores case folds them: a costing asks some forty questions of
    // tables of up to a hundred columns, each a walk of the names.
    if (SchemaMemo* m = memoOf(ds)) {
        const QString key = table.toLower();
        auto it = m->columnSets.constFind(key);
        if (it == m->columnSets.cend()) {
            const QStringList cols = columnsOf(ds, table);
            if (cols.isEmpty())
                return false; // (not kept, as columnsOf keeps no empty answer)
            QSet<QString> folded;
            folded.reserve(cols.size());
            for (const QString& c : cols)
                folded.insert(c.toCaseFolded());
            it = m->columnSets.insert(key, folded);
        }
        return it->contains(column.toCaseFolded());
    }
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
    // Read after the items' last costing on a file: the checks of the lines'
    // documents are left to the reader (see checkDocumentsLater), with the
    // highest figure the read names for the table.
    bool later = false;
    qint64 figure = 0;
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

    // The items by the day they are read from (order lines: all whole).
    QMap<std::pair<QString, QString>, QStringList> byDay; // by first and last day
    std::vector<const ZQStockPick*> afterPicks;
    for (const ZQStockPick& p : picks) {
        if (!orderLine && !p.after.empty())
            afterPicks.push_back(&p);
        else if (!orderLine || p.after.empty() || p.orders)
            byDay[orderLine ? std::pair<QString, QString>() : std::pair(p.from, p.to)] << p.item;
    }
    if (orderLine && !picks.empty() && byDay.isEmpty())
        return {};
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
    // Lines read after their item's last costing name the lowest RowOrder of
    // their document's lines of the item (see below).
    const bool afterOnly = !orderLine && !picks.empty()
        && std::all_of(picks.begin(), picks.end(), [](const ZQStockPick& p) { return !p.after.empty(); });
    const bool server = ds.Dialect().IsPostgreSQL(), file = ds.Dialect().IsSQLite();
    const bool serverList = server && !picks.empty() && byDay.isEmpty() && (above.empty() || ofDay.empty());
    const bool fileList = file && !picks.empty() && byDay.isEmpty()
        && ((ofDay.empty() && above.size() > 1) || (above.empty() && ofDay.size() > 1));

    // Of those, the highest figure the read names for the table.
    qint64 figure = 0;
    if (afterOnly) {
        const auto& src = ZQStockSources();
        for (const ZQStockPick& p : picks)
            for (size_t i = 0; i < src.size() && i < p.after.size(); ++i)
                if (qstrcmp(src[i].table, s.table) == 0)
                    figure = std::max(figure, p.after[i]);
    }
    // On a file the lines read after their items' last costing are checked
    // against their documents by the reader, once for each document: SQLite
    // runs a scalar subquery again for every line (see checkDocumentsLater).
    const bool later = file && afterOnly;
    out.later = later;
    out.figure = figure;

    // The values the statement binds, in the order of its text.
    auto bound = [&] {
        QVariantList v;
        if (afterOnly && !later)
            v << figure;
        if (picks.empty())
            return v;
        if (serverList || fileList) {
            const std::vector<const ZQStockPick*>& some = above.empty() ? ofDay : above;
            const int count = fileList || some.size() > 1 ? ZQPaddedRowCount(int(some.size())) : int(some.size());
            for (int i = 0; i < count; ++i) {
                const ZQStockPick* p = size_t(i) < some.size() ? some[size_t(i)] : nullptr;
                if (&some == &above)
                    v << (p ? p->item : QStringLiteral(".")) << (p ? p->after[size_t(index)] : qint64(0)) << (p ? p->from : QString());
                else
                    v << (p ? p->item : QStringLiteral(".")) << (p ? p->from : QString());
            }
        } else {
            for (const std::vector<const ZQStockPick*>* some : {&above, &ofDay}) {
                const int count = some->size() <= 1 ? int(some->size()) : ZQPaddedRowCount(int(some->size()));
                for (int i = 0; i < count; ++i) {
                    const ZQStockPick& p = *(*some)[std::min(size_t(i), some->size() - 1)];
                    if (some == &above)
                        v << p.item << p.after[size_t(index)] << p.from;
                    else
                        v << p.item << p.from;
                }
            }
        }
        for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
            const int count = it->size() == 1 ? 1 : ZQPaddedRowCount(int(it->size()));
            for (int i = 0; i < count; ++i)
                v << it->at(std::min(i, int(it->size()) - 1));
            if (!it.key().first.isEmpty())
                v << it.key().first;
            if (!it.key().second.isEmpty())
                v << it.key().second + u'~';
        }
        return v;
    };
    // The text is the same for every read of the same shape: the source and
    // its columns, the engine, and how many items of each kind of term (as
    // padded) in which order. A save of a hundred items built it anew each
    // time, some 1 M instructions of a save's 50 M; it is kept a thread, as
    // the keyed updates keep theirs, and only the values are gathered.
    auto padded = [](size_t n) { return n <= 1 ? int(n) : ZQPaddedRowCount(int(n)); };
    QString shape = QString::number(index) + (server ? u'p' : file ? u'f' : u'o') + (picks.empty() ? u'*' : u'-')
        + (afterOnly ? u'a' : u'-') + (tableExists(ds, QLatin1String(s.header)) ? u'h' : u'-')
        + (s.kind == kStkFinishGoods && columnExists(ds, QLatin1String(s.header), QStringLiteral("BuildIssueNo"))
                   && tableExists(ds, QStringLiteral("ZQStkIssueSub"))
               ? u'b'
               : u'-')
        + u' ' + QString::number(padded(above.size()))
        + u' ' + QString::number(padded(ofDay.size()));
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it)
        shape += u' ' + QString::number(it->size() == 1 ? 1 : ZQPaddedRowCount(int(it->size()))) + (it.key().first.isEmpty() ? u'-' : u'f')
            + (it.key().second.isEmpty() ? u'-' : u't');
    struct Kept {
        QStringList cols;
        QString sql;
    };
    static thread_local QHash<QString, Kept> kept;
    if (const auto it = kept.constFind(shape); it != kept.cend() && it->cols == cols) {
        out.sql = it->sql;
        out.params = bound();
        return out;
    }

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
        QStringList terms;
        if (serverList || fileList) {
            // The items are a list of values joined to the lines: one probe
            // of the index per item. Joined by OR, the terms made the server
            // read every line of the day of all the items and test each
            // against all of them; on a file they made the same probes, kept
            // the set of rows already found that an OR keeps, and took many
            // times as long to compile (a hundred items' terms by day some
            // 8 M instructions). The list is padded to one of a few lengths
            // with the item "." that no line read has (the last item again
            // would read its lines twice). The server is told the values'
            // types; a file's engine takes them as bound.
            const std::vector<const ZQStockPick*>& some = above.empty() ? ofDay : above;
            const bool byFigure = &some == &above;
            const int count = some.size() <= 1 ? int(some.size()) : ZQPaddedRowCount(int(some.size()));
            const QString row = !server ? (byFigure ? QStringLiteral("(?, ?, ?)") : QStringLiteral("(?, ?)"))
                : byFigure             ? QStringLiteral("(CAST(? AS TEXT), CAST(? AS BIGINT), CAST(? AS TEXT))")
                                       : QStringLiteral("(CAST(? AS TEXT), CAST(? AS TEXT))");
            for (int i = 0; i < count; ++i) {
                const ZQStockPick* p = size_t(i) < some.size() ? some[size_t(i)] : nullptr;
                out.params << (p ? p->item : QStringLiteral("."));
                if (byFigure)
                    out.params << (p ? p->after[size_t(index)] : qint64(0));
                out.params << (p ? p->from : QString());
            }
            const QString rows = QStringList(count, row).join(QStringLiteral(", "));
            const QString lines = byFigure ? QStringLiteral("l.RowOrder > v.column2 AND l.RowOrder > 0 AND l.DocDate >= v.column3")
                                           : QStringLiteral("l.DocDate >= v.column2");
            if (server) {
                // Each item's lines are a subquery of its own (which OFFSET 0
                // keeps apart), so that the list drives the read whatever the
                // server believes of the table's size: taken as a plain join, a
                // table it thought small was read whole for every item. (The
                // lines above a figure are read from the index of those
                // numbered above nothing, as below.)
                join = QStringLiteral("(VALUES %1) v CROSS JOIN LATERAL (SELECT * FROM %2 l WHERE l.ItemCode = v.column1 AND %3 OFFSET 0) l")
                           .arg(rows, QLatin1String(s.table), lines);
            } else {
                // On a file CROSS JOIN keeps the list the outer loop.
                join = QStringLiteral("(VALUES %1) v CROSS JOIN %2 l").arg(rows, QLatin1String(s.table));
                where << QStringLiteral("l.ItemCode = v.column1 AND ") + lines;
            }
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
    if (tableExists(ds, QLatin1String(s.header)) && !later) {
        // On a file a line's document is asked through the index by number,
        // saved mark and cancel mark, which answers from the index alone:
        // SQLite takes the number's unique index, which fetches the
        // document's row too, one page of the headers for each line (the
        // stock of an item at a day at the company of 500,000 invoices: its
        // 35 lines' 35 invoice rows, seldom in memory).
        const QString savedCheck = QStringLiteral("IX_%1_SavedCheck").arg(QLatin1String(s.header));
        const QString through = file && !picks.empty() && ds.Dialect().IndexExists(ds, savedCheck)
            ? QStringLiteral(" INDEXED BY ") + savedCheck
            : QString();
        const QString header = QStringLiteral("SELECT 1 FROM %1 h%2 WHERE h.DocNo = l.DocNo AND h.IsCompleteSave = 1 "
                                              "AND (h.IsCancel = 0 OR h.IsCancel IS NULL)")
                                   .arg(QLatin1String(s.header), through);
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
    QString first = later ? QStringLiteral("CAST(NULL AS BIGINT)") : QStringLiteral("0");
    if (afterOnly && !later) {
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
    // Kept only where the values gathered alone are those the text was built
    // with, value for value and type for type (a null text binds apart from
    // an empty one): a shape whose values came otherwise is built each time.
    const QVariantList again = bound();
    bool same = again.size() == out.params.size();
    for (qsizetype i = 0; same && i < again.size(); ++i)
        same = again[i].typeId() == out.params[i].typeId() && again[i] == out.params[i]
            && (again[i].typeId() != QMetaType::QString || again[i].toString().isNull() == out.params[i].toString().isNull());
    if (same) {
        if (kept.size() > 1000) // shapes the program does not repeat
            kept.clear();
        kept.insert(shape, {cols, out.sql});
    }
    return out;
}

double rate(double r) { return r > 0 ? r : 1.0; }
} // namespace zqstock

double ZQStockQtyInStockUnit(double qty, double rate1, double rate2) { return qty * (rate(rate1) / rate(rate2)); }

namespace zqstock {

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
        m.behindNull = ZQStockBlank(b);
        m.behind = m.behindNull ? 0 : b.toLongLong();
        m.kind = rs.GetFieldValueInt(o + 6);
        const double rate1 = rs.GetFieldValueDouble(o + 8), rate2 = rs.GetFieldValueDouble(o + 9);
        m.qty = ZQStockQtyInStockUnit(rs.GetFieldValueDouble(o + 7), rate1, rate2);
        m.remain = ZQStockQtyInStockUnit(rs.GetFieldValueDouble(o + 10), rate1, rate2);
        m.wh = rs.GetFieldValue(o + 11);
        m.shelf = rs.GetFieldValue(o + 12);
        m.lot = rs.GetFieldValue(o + 13);
        m.lineNumber = rs.GetFieldValueInt(o + 14);
        m.locked = rs.GetFieldValueInt(o + 15) == 1;
        const QVariant stored = rs.GetFieldValueEx(o + 16);
        m.hasStored = !ZQStockBlank(stored);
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

double ZQStandardCostOn(const ZQStockItemInfo& info, const QString& day)
{
    double c = info.standardCost;
    for (const auto& [from, cost] : info.standardCosts)
        if (from <= day)
            c = cost;
    return c;
}

double ZQItemStandardCostOn(CQDataSource& ds, const QString& item, const QString& day, double ownStandard)
{
    ZQStockItemInfo info;
    info.standardCost = ownStandard;
    CQRowset rs(&ds);
    if (rs.Open(QStringLiteral("SELECT StartDate, StandardCost FROM ZQItemStandardCost WHERE ItemCode = ? AND COALESCE(TransState, 0) = 0"
                               " ORDER BY StartDate"),
                {item}))
        for (; !rs.IsEOF(); rs.FetchRow())
            if (!rs.GetFieldValue(1).trimmed().isEmpty())
                info.standardCosts.push_back({ZQStockDate(rs.GetFieldValue(1)), rs.GetFieldValueDouble(2)});
    return ZQStandardCostOn(info, ZQStockDate(day));
}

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

namespace {
bool isAdjustment(int kind) { return kind == kStkAdjustIn || kind == kStkAdjustOut; }
} // namespace

bool ZQStockMovementBefore(const ZQStockMovement& a, const ZQStockMovement& b)
{
    if (a.docDate != b.docDate)
        return a.docDate < b.docDate;
    if (a.behindNull != b.behindNull)
        return a.behindNull;
    if (a.behind != b.behind)
        return a.behind < b.behind;
    const auto& src = ZQStockSources();
    // The goods adjustments bring in and take out (one line table, two
    // kinds) run in the order their lines were written: of two counts saved
    // within the same stamp, the later one's surplus never goes before the
    // earlier one's shortage and costs it again.
    const bool adjustA = isAdjustment(src[size_t(a.source)].kind), adjustB = isAdjustment(src[size_t(b.source)].kind);
    if (adjustA && adjustB)
        return a.rowOrder < b.rowOrder;
    if (a.source != b.source)
        return src[size_t(a.source)].rowIndex < src[size_t(b.source)].rowIndex;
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
    // Made once a thread for each first column: a costing's reads along its
    // movements ask for a few of them every time.
    static thread_local QHash<int, QString> made;
    if (const auto it = made.constFind(from); it != made.cend())
        return *it;
    static const char* const types[] = {"BIGINT", "TEXT", "TEXT", "BIGINT", "INTEGER", "DOUBLE PRECISION", "DOUBLE PRECISION",
                                        "DOUBLE PRECISION", "DOUBLE PRECISION", "TEXT", "TEXT", "TEXT", "INTEGER", "INTEGER",
                                        "DOUBLE PRECISION", "DOUBLE PRECISION", "INTEGER", "INTEGER", "BIGINT"};
    QStringList out;
    for (int c = from; c <= 21; ++c)
        out << QStringLiteral("CAST(NULL AS %1)").arg(QLatin1String(types[c - 3]));
    return *made.insert(from, out.join(QStringLiteral(", ")));
}

} // namespace zqstock

bool ZQReadStockMovementsOf(CQDataSource& ds, const std::vector<ZQStockPick>& picks,
                            std::vector<std::pair<QString, std::vector<ZQStockMovement>>>& out)
{
    return readMovements(ds, picks, out);
}

namespace zqstock {
namespace {

// A line read after its item's last costing on a file, its document still to
// check, with the figure its read names for its table.
struct LaterLine {
    QString item;
    ZQStockMovement m;
    qint64 figure;
};

// The rows of "SELECT <select> FROM (VALUES ...) v <rest>", the values a row
// of columns each (padded with the last row again, so that a few texts
// serve), a few hundred rows to a statement; the values of select and of
// rest (before and after the list's) in selectParams and restParams.
bool listRead(CQDataSource& ds, const QString& select, const QVariantList& selectParams, const std::vector<QVariantList>& rows,
              const QString& rest, const QVariantList& restParams, const std::function<void(const CQRowset&)>& each)
{
    constexpr size_t chunk = 200;
    for (size_t from = 0; from < rows.size(); from += chunk) {
        const size_t to = std::min(rows.size(), from + chunk);
        const int count = ZQPaddedRowCount(int(to - from));
        const qsizetype columns = rows[from].size();
        const QString row = QStringLiteral("(%1)").arg(QStringList(columns, QStringLiteral("?")).join(QStringLiteral(", ")));
        QVariantList p = selectParams;
        for (int i = 0; i < count; ++i)
            p += rows[std::min(from + size_t(i), to - 1)];
        p += restParams;
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT %1 FROM (VALUES %2) v %3").arg(select, QStringList(count, row).join(QStringLiteral(", ")), rest), p))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            each(rs);
    }
    return true;
}

// The checks of their documents that the reads of lines after their items'
// last costing on a file leave to the reader, made once for each document
// where the statement made them for each line (a hundred lines of one
// invoice: two hundred look-ups, some 1 M instructions of its save), with
// the same outcome: a line counts only where its document is saved whole and
// not cancelled; and it names the lowest RowOrder of its item's lines of its
// document at or below the figure the read names for its table (none where
// there is none), looked up only for a document that has any line so low.
bool checkDocumentsLater(CQDataSource& ds, std::vector<LaterLine>& lines)
{
    const auto& src = ZQStockSources();
    // The lines' documents by source and figure, each once, and the tables
    // they name (the lines of a few sources, each document of many lines).
    struct Part {
        QString table, header;
        bool hasHeader = false;
        QSet<QString> docs;
        std::vector<QVariantList> asked;
        const QSet<QString>* whole = nullptr; // the documents saved whole and not cancelled
        QSet<QString> low;                    // the documents with a line at or below the figure
    };
    std::map<std::pair<int, qint64>, Part> parts;
    std::vector<Part*> partOf(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const LaterLine& l = lines[i];
        Part& p = parts[{l.m.source, l.figure}];
        if (p.table.isEmpty()) {
            p.table = QLatin1String(src[size_t(l.m.source)].table);
            p.header = QLatin1String(src[size_t(l.m.source)].header);
            p.hasHeader = tableExists(ds, p.header);
        }
        if (!p.docs.contains(l.m.docNo)) {
            p.docs.insert(l.m.docNo);
            p.asked.push_back({l.m.docNo});
        }
        partOf[i] = &p;
    }
    // A document saved whole and not cancelled, by header table.
    std::map<QString, QSet<QString>> whole;
    {
        std::map<QString, std::vector<QVariantList>> asked;
        std::map<QString, QSet<QString>> seen;
        for (auto& [key, p] : parts) {
            if (!p.hasHeader)
                continue;
            QSet<QString>& had = seen[p.header];
            for (const QVariantList& d : p.asked)
                if (!had.contains(d.first().toString())) {
                    had.insert(d.first().toString());
                    asked[p.header].push_back(d);
                }
            p.whole = &whole[p.header];
        }
        for (const auto& [header, docs] : asked) {
            QSet<QString>& found = whole[header];
            if (!listRead(ds, QStringLiteral("v.column1"), {}, docs,
                          QStringLiteral("WHERE EXISTS (SELECT 1 FROM %1 h WHERE h.DocNo = v.column1 AND h.IsCompleteSave = 1 "
                                         "AND (h.IsCancel = 0 OR h.IsCancel IS NULL))")
                              .arg(header),
                          {}, [&found](const CQRowset& rs) { found.insert(rs.GetFieldValue(1)); }))
                return false;
        }
    }
    // Of each part the documents with a line at or below its figure (the
    // figure compared apart from the index: a range of RowOrder would be a
    // range of the table's rows), and of those the lowest such line of each
    // item.
    std::map<std::tuple<int, qint64, QString, QString>, qint64> first; // source, figure, document, item
    for (auto& [key, p] : parts) {
        QSet<QString>& found = p.low;
        if (!listRead(ds, QStringLiteral("v.column1"), {}, p.asked,
                      QStringLiteral("WHERE EXISTS (SELECT 1 FROM %1 x WHERE x.DocNo = v.column1 AND +x.RowOrder <= ?)").arg(p.table),
                      {key.second}, [&found](const CQRowset& rs) { found.insert(rs.GetFieldValue(1)); }))
            return false;
        if (found.isEmpty())
            continue;
        std::vector<QVariantList> pairs;
        std::set<std::pair<QString, QString>> seen;
        for (size_t i = 0; i < lines.size(); ++i)
            if (partOf[i] == &p && found.contains(lines[i].m.docNo) && seen.insert({lines[i].m.docNo, lines[i].item}).second)
                pairs.push_back({lines[i].m.docNo, lines[i].item});
        const auto [source, figure] = key;
        if (!listRead(ds, QStringLiteral("v.column1, v.column2, (SELECT MIN(x.RowOrder) FROM %1 x WHERE x.DocNo = v.column1 "
                                         "AND x.ItemCode = v.column2 AND x.RowOrder <= CAST(? AS BIGINT))")
                              .arg(p.table),
                      {figure}, pairs, QString(), {}, [&, source = source, figure = figure](const CQRowset& rs) {
                          const QVariant lowest = rs.GetFieldValueEx(3);
                          if (!lowest.isNull())
                              first[{source, figure, rs.GetFieldValue(1), rs.GetFieldValue(2)}] = lowest.toLongLong();
                      }))
            return false;
    }
    std::vector<LaterLine> kept;
    kept.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        LaterLine& l = lines[i];
        const Part& p = *partOf[i];
        if (p.whole && !p.whole->contains(l.m.docNo))
            continue;
        l.m.firstOfDocument = std::numeric_limits<qint64>::max();
        if (p.low.contains(l.m.docNo))
            if (const auto f = first.find({l.m.source, l.figure, l.m.docNo, l.item}); f != first.end())
                l.m.firstOfDocument = f->second;
        kept.push_back(std::move(l));
    }
    lines = std::move(kept);
    return true;
}

} // namespace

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
    // The lines whose documents the reader checks (SourceRead::later): their
    // reads name a part of their own, from kLaterPart on, for the source and
    // figure of each.
    constexpr int kLaterPart = 1000;
    std::vector<std::pair<int, qint64>> laterParts; // source, figure
    std::vector<LaterLine> later;
    const auto add = [&](const QString& item, ZQStockMovement&& m) {
        auto it = at.find(item);
        if (it == at.end()) {
            it = at.insert(item, out.size());
            out.push_back({item, {}});
        }
        out[*it].second.push_back(std::move(m));
    };
    for (const PickGroups& chunk : pickChunks(picks)) {
        QStringList reads;
        QVariantList params;
        for (const std::vector<ZQStockPick>& group : chunk)
            for (size_t i = 0; i < src.size(); ++i) {
                const SourceRead r = sourceSql(ds, src[i], group);
                if (r.sql.isEmpty())
                    continue;
                int part = int(i);
                if (r.later) {
                    part = kLaterPart + int(laterParts.size());
                    laterParts.push_back({int(i), r.figure});
                }
                reads << QStringLiteral("SELECT %1 AS Src, %2").arg(part).arg(r.sql.mid(int(qstrlen("SELECT "))));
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
                    if (m.source < kLaterPart) {
                        add(item, std::move(m));
                        return;
                    }
                    const auto [source, figure] = laterParts[size_t(m.source - kLaterPart)];
                    m.source = source;
                    later.push_back({item, std::move(m), figure});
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
    if (!later.empty()) {
        if (!checkDocumentsLater(ds, later))
            return false;
        for (LaterLine& l : later)
            add(l.item, std::move(l.m));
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
// The sale and issue lines that goods given back of the averaged items of
// codes came back against (see ZQStockItemInfo::returnRefs), through the
// read of readItemExtras.
template <typename ReadOf>
bool readReturnRefs(CQDataSource& ds, const std::vector<QString>& codes, ReadOf& readOf)
{
    if (!codes.empty() && tableExists(ds, QStringLiteral("ZQCreditNoteSub")) && tableExists(ds, QStringLiteral("ZQArInvoiceSub"))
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
        if (!readOf(codes, sql, {}, [](const CQRowset& rs, ZQStockItemInfo& info) {
                info.returnRefs.insert(rs.GetFieldValueInt64(QStringLiteral("RowOrder")),
                                       {rs.GetFieldValue(3), rs.GetFieldValueInt(4), rs.GetFieldValueDouble(5), rs.GetFieldValueDouble(6)});
            }))
            return false;
    }
    if (!codes.empty() && tableExists(ds, QStringLiteral("ZQStkIssRetSub")) && tableExists(ds, QStringLiteral("ZQStkIssueSub"))
        && columnExists(ds, QStringLiteral("ZQStkIssRetSub"), QStringLiteral("IssueRefNo"))) {
        // Goods an issue gave out come back at the cost the issue took them at.
        const QString sql = QStringLiteral("SELECT r.ItemCode, r.RowOrder, r.IssueRefNo, COALESCE(r.RefLineNumber, 0), COALESCE(i.SumOfCost, 0), "
                                           "COALESCE(i.Qty, 0) * (CASE WHEN i.PackingRate1 > 0 THEN i.PackingRate1 ELSE 1 END) "
                                           "/ (CASE WHEN i.PackingRate2 > 0 THEN i.PackingRate2 ELSE 1 END) FROM ZQStkIssRetSub r "
                                           "LEFT JOIN ZQStkIssueSub i ON i.DocNo = r.IssueRefNo AND i.LineNumber = r.RefLineNumber "
                                           "AND i.ItemCode = r.ItemCode AND COALESCE(i.TransState, 0) = 0 "
                                           "WHERE r.ItemCode IN (%1) AND COALESCE(r.IssueRefNo, '') <> ''");
        if (!readOf(codes, sql, {}, [](const CQRowset& rs, ZQStockItemInfo& info) {
                info.issueReturnRefs.insert(rs.GetFieldValueInt64(QStringLiteral("RowOrder")),
                                            {rs.GetFieldValue(3), rs.GetFieldValueInt(4), rs.GetFieldValueDouble(5), rs.GetFieldValueDouble(6)});
            }))
            return false;
    }
    return true;
}

bool readItemExtras(CQDataSource& ds, const std::vector<ZQStockItemInfo*>& infos, int parts)
{
    const bool own = parts & kExtrasOwn, returns = parts & kExtrasReturns;
    QHash<QString, std::vector<ZQStockItemInfo*>> byCode;
    std::vector<QString> ofType[3];
    // The money decimals the vouchers round to (read once in a save).
    const int digits = infos.empty() ? 2 : ZQCompanySetting(ds, QStringLiteral("AmountPoint"), 2);
    for (ZQStockItemInfo* info : infos) {
        info->amountDigits = digits;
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
    if (own && !ofType[2].empty() && tableExists(ds, QStringLiteral("ZQItemStandardCost"))
        && !readOf(ofType[2],
                   QStringLiteral("SELECT ItemCode, StartDate, StandardCost FROM ZQItemStandardCost WHERE ItemCode IN (%1) "
                                  "AND COALESCE(TransState, 0) = 0 ORDER BY ItemCode, StartDate"),
                   {}, [](const CQRowset& rs, ZQStockItemInfo& info) {
                       if (!rs.GetFieldValue(2).trimmed().isEmpty())
                           info.standardCosts.push_back({ZQStockDate(rs.GetFieldValue(2)), rs.GetFieldValueDouble(3)});
                   }))
        return false;
    // The sale lines goods given back came from: an averaged item's, and a
    // lot item's, whose lots take back the cost its sale line took them at.
    std::vector<QString> returnable = ofType[0];
    returnable.insert(returnable.end(), ofType[1].begin(), ofType[1].end());
    if (returns && !readReturnRefs(ds, returnable, readOf))
        return false;
    if (own && !ofType[1].empty()) {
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
                                      "COALESCE(BillLineNumber, 0), COALESCE(Qty, 0), COALESCE(Amount, 0), RowOrder FROM ZQLotMaster "
                                      "WHERE ItemCode IN (%1) ORDER BY ItemCode, RowOrder"),
                       {}, [](const CQRowset& rs, ZQStockItemInfo& info) {
                           info.lotCosts.push_back({rs.GetFieldValue(2), rs.GetFieldValueDouble(3)});
                           const int kind = rs.GetFieldValueInt(4);
                           if (kind == 10) // a transfer's lots at the destination
                               info.transferLots.push_back({rs.GetFieldValueInt64(QStringLiteral("RowOrder")), rs.GetFieldValue(5),
                                                            rs.GetFieldValueInt(6), rs.GetFieldValue(2), rs.GetFieldValueDouble(7),
                                                            rs.GetFieldValueDouble(8), rs.GetFieldValueDouble(3)});
                           if (kind == 9 || kind == 5) // the issue return's lots, the credit note's
                               (kind == 9 ? info.issueReturnLots : info.creditNoteLots)
                                   .push_back({rs.GetFieldValue(5), rs.GetFieldValueInt(6), rs.GetFieldValue(2),
                                               rs.GetFieldValueDouble(7), rs.GetFieldValueDouble(8),
                                               rs.GetFieldValueInt64(QStringLiteral("RowOrder"))});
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
    const bool openings = tableExists(ds, QStringLiteral("ZQStkOpening"));
    for (size_t from = 0; from < std::max<size_t>(1, picks.size()); from += kPickChunk) {
        QString sql = QStringLiteral("SELECT ItemCode, CheckDate, COALESCE(IsPlace, 0), WHCode, ShelfCode, COALESCE(Qty, 0), "
                                     "COALESCE(Amount, 0), COALESCE(AverageCost, 0), LastReceipt FROM ZQStkCheckpoint");
        QVariantList p;
        QStringList terms, whole, all;
        for (size_t i = from; i < std::min(from + kPickChunk, picks.size()); ++i) {
            const ZQStockPick& pick = picks[i];
            all << QStringLiteral("?");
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
        // The items' openings in the same read, marked by IsPlace 2 and 3.
        if (openings) {
            sql += QStringLiteral(" UNION ALL SELECT ItemCode, OpenDate, COALESCE(IsPlace, 0) + 2, WHCode, ShelfCode, COALESCE(Qty, 0), "
                                  "COALESCE(Amount, 0), COALESCE(AverageCost, 0), LastReceipt FROM ZQStkOpening");
            if (!all.isEmpty()) {
                sql += QStringLiteral(" WHERE ItemCode IN (%1)").arg(all.join(QLatin1Char(',')));
                for (size_t i = from; i < std::min(from + kPickChunk, picks.size()); ++i)
                    p << picks[i].item;
            }
        }
        CQRowset rs(ds);
        if (!rs.Open(sql + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5"), p))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            std::vector<ZQStockStart>& states = out[rs.GetFieldValue(1)];
            const QString date = rs.GetFieldValue(2);
            if (date.isEmpty())
                continue;
            const int kind = rs.GetFieldValueInt(3);
            const bool opening = kind >= 2;
            if (states.empty() || states.back().date != date || states.back().opening != opening) {
                states.emplace_back();
                states.back().date = date;
                states.back().opening = opening;
            }
            ZQStockStart& st = states.back();
            if (kind % 2 == 0) {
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
// Where a replay of an item from a day (empty: from its first movement)
// starts: an item with an opening state starts no earlier than the opening,
// which a year end wrote because the documents before it may be gone (a
// recalculation from the closed year runs from the opening); the states kept
// before it are dropped. Otherwise the day asked.
QString replayStartDay(std::vector<ZQStockStart>& states, const QString& from)
{
    const auto opening = std::find_if(states.cbegin(), states.cend(), [](const ZQStockStart& st) { return st.opening; });
    if (opening == states.cend())
        return from;
    const QString open = opening->date;
    states.erase(std::remove_if(states.begin(), states.end(), [&open](const ZQStockStart& st) { return !st.opening && st.date <= open; }),
                 states.end());
    return from.isEmpty() || from < open ? open : from;
}

// The kept states of an item as read for a pick from a day: the one to
// replay from (the latest at or before the day) and those after it.
void placeCheckpoints(ZQStockItemInfo& info, std::vector<ZQStockStart>&& states, const QString& from)
{
    info.start = ZQStockStart();
    info.later.clear();
    const QString day = replayStartDay(states, from);
    for (ZQStockStart& st : states) {
        if (!day.isEmpty() && st.date <= day)
            info.start = std::move(st);
        else
            info.later.push_back(std::move(st));
    }
}

} // namespace zqstock
