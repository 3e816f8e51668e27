#include "ZQStockEngine.h"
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

namespace {

const double kEps = 1e-9;
// Tries of a costing unit that met another user (a busy file, a deadlock).
const int kStockUnitTries = 5;

bool differs(double a, double b) { return std::fabs(a - b) > 1e-7; }

// What the engine asks of a connection's schema: which tables exist and their
// columns. On a file the dialect answers each question with a statement (it
// checks the schema's counter every time), and one costing asks some two
// hundred; so each call of the engine on a file (a pass, the outermost one
// on the connection) checks the counter once, and the answers learnt are kept
// for as long as it stays where it was. An answer that a table is missing is
// kept for the pass only (it may have been a failed question). On a server
// the dialect's own answers serve.
struct SchemaMemo {
    const CQDataSource* ds = nullptr;
    QString file;
    qint64 version = -1;
    int depth = 0; // passes open on ds
    QHash<QString, bool> tables;         // by lower-case name
    QHash<QString, QStringList> columns; // by lower-case name
    QSet<QString> missing;               // tables found missing in this pass
};
thread_local SchemaMemo t_schema;

class SchemaPass {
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
        for (const std::vector<const ZQStockPick*>* some : {&above, &ofDay}) {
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
                             "%10 AS Stored, %11 AS LineValue, %12 AS Packing, %13 AS Built, %14 AS FirstOfDocument FROM %15 l WHERE %16")
                  .arg(col(cols, "BehindIndex", QStringLiteral("CAST(NULL AS BIGINT)")), kind, QLatin1String(s.qty), rate1, rate2,
                       col(cols, "RemainQty", QStringLiteral("0")), col(cols, "LotNumber", QStringLiteral("CAST(NULL AS TEXT)")),
                       col(cols, "LineNumber", QStringLiteral("0")), col(cols, "IsLockCost", QStringLiteral("0")))
                  .arg(stored, lineValue, packing, built, first, QLatin1String(s.table), where.join(QStringLiteral(" AND ")));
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

// What the writing of an item's outputs needs to know of the schema, learnt
// once for many items.
struct WriteShape {
    std::vector<bool> sourceCost; // by source: its line table keeps SumOfCost
    bool warehouseDate = false;   // ZQStkWarehouse keeps the last receipt
    bool checkpoint = false;      // ZQStkCheckpoint exists
    bool running = false;         // ZQStkRunState exists
    bool packingQty = false;      // ZQStkPacking keeps the quantity of each unit
    bool locations = false;       // ZQSTKLocation exists
    std::vector<bool> orderProcess; // by source: order lines that keep IsProcess
    QSet<QString>* issues = nullptr; // issues whose line costs were written
};
WriteShape writeShape(CQDataSource& ds);

// An item's rows of balances by warehouse and shelf and of stock by location,
// as stored.
struct PlaceRow {
    qint64 row;
    QString wh, shelf, unit, date;
    double qty, amount, avg, reserve, in, out;
};
struct StoredPlaces {
    std::vector<PlaceRow> balances, located;
};
// The stored places of the items given, read together; an item without rows has none.
bool readStoredPlaces(CQDataSource& ds, const QStringList& items, const WriteShape& shape, QHash<QString, StoredPlaces>& out);

// What a costing writes of the states kept at days' starts: the rows that
// go (of an item's day, or from it on) and the rows new.
struct CheckpointWrites {
    struct Gone {
        QString item, day;
        bool andLater;
    };
    std::vector<Gone> gone;
    std::vector<QVariantList> rows; // ItemCode, CheckDate, IsPlace, WHCode, ShelfCode, Qty, Amount, AverageCost, LastReceipt
};

// What a costing writes of the items' states after their last movement:
// rows written again in place (as read), rows new (for an item whose state
// was none or of another form, whose rows go first) and states gone.
struct RunningWrites {
    std::vector<QVariantList> updates, inserts; // runningRow
    QStringList deletes;
};

// The changes of the items of one costing that update rows already stored,
// gathered while each item is written and sent after the last one, one
// statement per table (a hundred rows to a statement) instead of one a row:
// on a server each statement is a round trip, and a sale of twenty items
// changes some hundred rows. Rows made or dropped go at once (made rows of
// one table go together by themselves).
struct PendingWrites {
    std::map<QString, std::vector<QVariantList>> lineCosts; // line table -> (RowOrder, SumOfCost)
    std::vector<QVariantList> lotOut;       // (RowOrder, CostOfLot, Cost)
    std::vector<QVariantList> balances;     // (RowOrder, UnitCode, Qty, Amount, AverageCost, ReserveQty, RemainInQty, RemainOutQty[, DocDate])
    std::vector<QVariantList> emptied;      // (RowOrder, 0, 0, 0, 0, 0): places no movement reaches
    std::vector<QVariantList> located;      // (RowOrder, WHCode, ShelfCode, UnitCode, Qty, DocDate)
    std::vector<QVariantList> items;        // (Code, StockQty, StockQtyWord, Amount, AverageCost, ReserveQty, RemainInQty, RemainOutQty)
    std::vector<std::pair<QString, double>> packing; // item, its quantity in the stock unit
    RunningWrites running;                  // the items' states after their last movement that changed
    CheckpointWrites checkpoints;           // their states at days' starts that changed
};
bool writeItem(CQDataSource& ds, const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves,
               const ZQStockItemResult& r, const WriteShape& shape, const StoredPlaces& stored, PendingWrites& out);
bool sendPendingWrites(CQDataSource& ds, const WriteShape& shape, PendingWrites& w);
bool markFlowTaken(CQDataSource& ds, const QStringList& items, const WriteShape& shape, const QSet<QString>* only = nullptr);
struct AlongRead;
AlongRead flowTablesAlong(CQDataSource& ds, const QStringList& items, const WriteShape& shape, QSet<QString>& out);

} // namespace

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
        {116, "ZQStkIssRetSub", "ZQStkIssueRet", "Qty", nullptr, kStkIssueReturn, nullptr},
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

namespace {
// Picks are read a few hundred items to a statement.
const int kPickChunk = 200;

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
} // namespace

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

namespace {
// Another read sent with the first statement of a read of movements, so that
// it costs no round trip of its own and sees what the movements saw: a
// select of as many columns as the movements' (see readSources) whose first
// is its part (below 0), and what takes its rows.
struct AlongRead {
    int part = -1;
    QString sql;
    QVariantList params;
    std::function<void(const CQRowset&)> row;
};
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

bool readMovements(CQDataSource& ds, const std::vector<ZQStockPick>& picks,
                   std::vector<std::pair<QString, std::vector<ZQStockMovement>>>& out,
                   const std::vector<const AlongRead*>& alongs = {});
} // namespace

bool ZQReadStockMovementsOf(CQDataSource& ds, const std::vector<ZQStockPick>& picks,
                            std::vector<std::pair<QString, std::vector<ZQStockMovement>>>& out)
{
    return readMovements(ds, picks, out);
}

namespace {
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
} // namespace

namespace {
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
                       QStringLiteral("SELECT ItemCode, LotNumber, COALESCE(Cost, 0) FROM ZQLotMaster WHERE ItemCode IN (%1) "
                                      "ORDER BY ItemCode, RowOrder"),
                       {}, [](const CQRowset& rs, ZQStockItemInfo& info) {
                           info.lotCosts.push_back({rs.GetFieldValue(2), rs.GetFieldValueDouble(3)});
                       }))
            return false;
    }
    return true;
}
} // namespace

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

namespace {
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
} // namespace

namespace {
ZQStockItemResult replayItem(const ZQStockItemInfo& info, const std::vector<ZQStockMovement>& moves, const ZQStockStart* from,
                             const ZQStockRunning* run);
} // namespace

namespace {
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
    if (ZQUpdateByKey(ds, QStringLiteral("ZQStkRunState"), QStringLiteral("ItemCode"), columns, w.updates) < 0)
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
} // namespace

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

namespace {
bool samePlace(const ZQStockMovement& a, const ZQStockMovement& b)
{
    return a.docDate == b.docDate && (a.docDate.isEmpty()
                                      || (a.behindNull == b.behindNull && a.behind == b.behind && a.source == b.source
                                          && a.docNo == b.docNo && a.rowOrder == b.rowOrder));
}
} // namespace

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

namespace {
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
    QHash<QString, double> transferUnit; // unit cost a transfer document took out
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
            switch (m.kind) {
            case kStkCustomerReturn:
                v = q * unit;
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
            case kStkIssueReturn:
                v = q * unit;
                break;
            case kStkTransferIn: {
                auto it = transferUnit.constFind(m.docNo);
                v = q * (it != transferUnit.constEnd() ? *it : unit);
                break;
            }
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
            if (info.costType == 1 && !m.lot.isEmpty()) {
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
                transferUnit.insert(m.docNo, v / q);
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
} // namespace


namespace {
WriteShape writeShape(CQDataSource& ds)
{
    WriteShape w;
    for (const ZQStockSource& s : ZQStockSources())
        w.sourceCost.push_back(columnExists(ds, QLatin1String(s.table), QStringLiteral("SumOfCost")));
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
} // namespace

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

namespace {
// The read of the stored places of the items given (a few hundred of them),
// as a read along others (part -2): a balance's row (0) or a located row (1)
// as the place, its RowOrder, UnitCode as the document, DocDate, Qty, Amount,
// AverageCost, ReserveQty, RemainInQty and RemainOutQty as numbers.
AlongRead placesAlong(const QStringList& items, const WriteShape& shape, QHash<QString, StoredPlaces>& out)
{
    AlongRead a;
    a.part = -2;
    const int count = ZQPaddedRowCount(int(items.size()));
    const QString in = QStringList(count, QStringLiteral("?")).join(QLatin1Char(','));
    QVariantList codes;
    for (int i = 0; i < count; ++i)
        codes << items.at(std::min(i, int(items.size()) - 1));
    const QString date = shape.warehouseDate ? QStringLiteral("DocDate") : QStringLiteral("CAST(NULL AS TEXT)");
    a.sql = QStringLiteral("SELECT -2, ItemCode, RowOrder, UnitCode, %1, 0, 0, COALESCE(Qty, 0), COALESCE(Amount, 0), "
                           "COALESCE(AverageCost, 0), COALESCE(ReserveQty, 0), WHCode, ShelfCode, CAST(NULL AS TEXT), 0, 0, "
                           "COALESCE(RemainInQty, 0), COALESCE(RemainOutQty, 0), 0, 0, 0 FROM ZQStkWarehouse WHERE ItemCode IN (%2)")
                .arg(date, in);
    a.params = codes;
    if (shape.locations) {
        a.sql += QStringLiteral(" UNION ALL SELECT -2, ItemCode, RowOrder, UnitCode, DocDate, 1, 0, COALESCE(Qty, 0), 0, 0, 0, WHCode, "
                                "ShelfCode, CAST(NULL AS TEXT), 0, 0, 0, 0, 0, 0, 0 FROM ZQSTKLocation WHERE ItemCode IN (%1)")
                     .arg(in);
        a.params += codes;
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
        const AlongRead a = placesAlong(items.mid(at, kPickChunk), shape, out);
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
        out.lineCosts[QLatin1String(src[size_t(m.source)].table)].push_back({m.rowOrder, r.lineCost[i]});
    }
    for (const auto& lo : r.lotOut)
        out.lotOut.push_back({lo.rowOrder, lo.unitCost, lo.amount});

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
            out.balances.push_back(std::move(v));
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
        auto put = [&](qint64 row, const ZQStockBalance& b) {
            const QVariant date = b.lastReceipt.isEmpty() ? QVariant() : QVariant(b.lastReceipt);
            if (row < 0)
                return ds.Execute(QStringLiteral("INSERT INTO ZQSTKLocation (ItemCode, WHCode, ShelfCode, UnitCode, Qty, DocDate) "
                                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                                  {info.code, b.wh, b.shelf, info.stockUnit, b.qty, date})
                    == 1;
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
            if ((l.unit != info.stockUnit || differs(l.qty, b.qty) || l.date != b.lastReceipt) && !put(l.row, b))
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
            if (!put(row, *b))
                return false;
        }
        for (size_t i = 0; i < located.size(); ++i)
            if (!taken[i] && ds.Execute(QStringLiteral("DELETE FROM ZQSTKLocation WHERE RowOrder = ?"), {located[i].row}) < 0)
                return false;
    }

    if (shape.checkpoint)
        writeCheckpoints(info, r.kept, out.checkpoints);
    if (shape.running && !(r.running == info.running)) {
        if (r.running.state.date.isEmpty()) {
            out.running.deletes << info.code;
        } else if (info.running.kept) {
            out.running.updates.push_back(runningRow(info.code, r.running));
        } else {
            out.running.deletes << info.code;
            out.running.inserts.push_back(runningRow(info.code, r.running));
        }
    }

    const double totals[6] = {r.qty, r.amount, r.averageCost, r.reserve, r.remainIn, r.remainOut};
    bool same = !info.storedNull;
    for (int c = 0; c < 6 && same; ++c)
        same = !differs(totals[c], info.stored[c]);
    if (!same)
        out.items.push_back({info.code, r.qty, r.qty, r.amount, r.averageCost, r.reserve, r.remainIn, r.remainOut});
    // What may be taken from each unit of the item: the stock in that unit.
    // A unit added on the card since gets its quantity too.
    if (shape.packingQty)
        out.packing.emplace_back(info.code, r.qty);
    return true;
}

bool sendPendingWrites(CQDataSource& ds, const WriteShape& shape, PendingWrites& w)
{
    auto numbers = [](std::initializer_list<const char*> names) {
        QList<ZQKeyedColumn> c;
        for (const char* n : names)
            c.append({QLatin1String(n), true});
        return c;
    };
    for (const auto& [table, rows] : w.lineCosts)
        if (ZQUpdateByKey(ds, table, QStringLiteral("RowOrder"), numbers({"SumOfCost"}), rows) < 0)
            return false;
    if (ZQUpdateByKey(ds, QStringLiteral("ZQLotOut"), QStringLiteral("RowOrder"), numbers({"CostOfLot", "Cost"}), w.lotOut) < 0)
        return false;
    QList<ZQKeyedColumn> balance{{QStringLiteral("UnitCode"), false}};
    balance += numbers({"Qty", "Amount", "AverageCost", "ReserveQty", "RemainInQty", "RemainOutQty"});
    if (shape.warehouseDate)
        balance.append({QStringLiteral("DocDate"), false});
    if (ZQUpdateByKey(ds, QStringLiteral("ZQStkWarehouse"), QStringLiteral("RowOrder"), balance, w.balances) < 0
        || ZQUpdateByKey(ds, QStringLiteral("ZQStkWarehouse"), QStringLiteral("RowOrder"),
                         numbers({"Qty", "Amount", "ReserveQty", "RemainInQty", "RemainOutQty"}), w.emptied)
            < 0
        || ZQUpdateByKey(ds, QStringLiteral("ZQSTKLocation"), QStringLiteral("RowOrder"),
                         {{QStringLiteral("WHCode"), false}, {QStringLiteral("ShelfCode"), false}, {QStringLiteral("UnitCode"), false},
                          {QStringLiteral("Qty"), true}, {QStringLiteral("DocDate"), false}},
                         w.located)
            < 0
        || ZQUpdateByKey(ds, QStringLiteral("ZQItem"), QStringLiteral("Code"),
                         numbers({"StockQty", "StockQtyWord", "Amount", "AverageCost", "ReserveQty", "RemainInQty", "RemainOutQty"}),
                         w.items)
            < 0)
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
std::vector<std::pair<QString, QString>> flowTables(CQDataSource& ds, const WriteShape& shape)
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
    const int count = ZQPaddedRowCount(int(items.size()));
    QVariantList codes;
    for (int i = 0; i < count; ++i)
        codes << items.at(std::min(i, int(items.size()) - 1));
    QStringList reads;
    for (const auto& [table, where] : flowTables(ds, shape)) {
        reads << QStringLiteral("SELECT -3, CAST(? AS TEXT), COUNT(*), %1 FROM %2 WHERE ItemCode IN (%3) AND %4")
                     .arg(noMovementColumns(4), table, QStringList(count, QStringLiteral("?")).join(QLatin1Char(',')), where);
        a.params << table;
        a.params += codes;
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

} // namespace

namespace {
// The lock keys of items: one per company and item, so that the companies of
// one server, each a schema of its own, do not wait for each other. The keys
// share their beginning, so their order is the items' order.
QString stockItemKey(const QString& company, const QString& item) { return QStringLiteral("ZQStockItem|%1|%2").arg(company, item); }
QString companyOf(CQDataSource& ds) { return ds.Params().schema.isEmpty() ? QStringLiteral("public") : ds.Params().schema.toLower(); }
} // namespace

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

namespace {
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
} // namespace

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

namespace {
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
std::vector<int> sourcesOfKinds(const QSet<int>& kinds)
{
    static const QHash<int, std::vector<int>> byKind = {
        {1, {100}},      {2, {101}},      {3, {102}},      {5, {104}},      {6, {114}},       {7, {107}},  {8, {108, 109}},
        {9, {108, 109}}, {11, {111}},     {12, {112}},     {13, {113}},     {14, {115}},      {15, {116}}, {16, {117, 118}},
        {17, {105, 106}}, {19, {114}},
    };
    const auto& src = ZQStockSources();
    std::vector<int> out;
    for (int kind : kinds) {
        auto it = byKind.constFind(kind);
        if (it == byKind.cend())
            return {};
        for (int rowIndex : *it)
            for (size_t i = 0; i < src.size(); ++i)
                if (src[i].rowIndex == rowIndex)
                    out.push_back(int(i));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Adds a queue row (its RowOrder, DocDate, ProcessType, ProcessFlag,
// FlowStatus and ProcessCase) to what is queued for its item.
void addQueued(Queued& q, qint64 row, const QString& date, int type, int flag, int flow, int processCase)
{
    q.rows.append(row);
    q.kinds.insert(type);
    // Only a document's row names the day from which its item changed;
    // the tools (ProcessFlag 1) and the item card (no kind of document) ask
    // for the whole history.
    const QString day = ZQStockDate(date);
    const bool dated = day.size() == 10 && day[4] == QLatin1Char('/') && day[7] == QLatin1Char('/');
    if (flow == 1)
        q.flow = true;
    if (!dated || type <= 0 || flag == 1)
        q.whole = true;
    else if (q.from.isEmpty() || day < q.from)
        q.from = day;
    if (processCase != kNewDocumentCase)
        q.onlyNew = false;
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
//    LineRow; Qty, Amount, AverageCost. Detail holds its balances by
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
};

bool readCostingData(CQDataSource& ds, QStringList items, const CostingData& out)
{
    items.removeDuplicates(); // each item's rows are read once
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
    const auto& src = ZQStockSources();
    auto sourceOf = [&src](qint64 rowIndex) {
        for (size_t i = 0; i < src.size(); ++i)
            if (src[i].rowIndex == rowIndex)
                return int(i);
        return -1;
    };
    QSet<QString> broken, seen; // states that do not read as one, items whose state was read
    for (int at = 0; at < qMax(1, int(items.size())); at += kPickChunk) {
        const QStringList part = items.mid(at, kPickChunk);
        // The items padded (the last again), so that a few texts serve.
        const int count = part.isEmpty() ? 0 : ZQPaddedRowCount(int(part.size()));
        QVariantList codes;
        for (int i = 0; i < count; ++i)
            codes << part.at(std::min(i, int(part.size()) - 1));
        const QString in = QStringList(count, QStringLiteral("?")).join(QLatin1Char(','));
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
                sql += QStringLiteral(" WHERE ItemCode IN (%1)").arg(in);
                if (part.contains(QString()))
                    sql += QStringLiteral(" OR ItemCode IS NULL");
                p += codes;
            }
            reads << sql;
        }
        if (out.infos && count > 0) {
            reads << QStringLiteral("SELECT %1, Code, DefStkUnitCode, %2, %2, COALESCE(CostType, 0), 0, 0, 0, 0, COALESCE(StandardCost, 0), "
                                    "StockQty, Amount, AverageCost, ReserveQty, RemainInQty, RemainOutQty, StockQtyWord FROM ZQItem "
                                    "WHERE Code IN (%3)")
                         .arg(kItemPart)
                         .arg(noTexts, in);
            p += codes;
        }
        if (runs && count > 0) {
            reads << QStringLiteral("SELECT %1, ItemCode, DocDate, LastDocNo, Detail, COALESCE(IsPlace, 0), COALESCE(Since, 0), BehindIndex, "
                                    "COALESCE(Source, 0), COALESCE(LineRow, 0), COALESCE(Qty, 0), COALESCE(Amount, 0), "
                                    "COALESCE(AverageCost, 0), %2 FROM ZQStkRunState WHERE ItemCode IN (%3)")
                         .arg(kRunPart)
                         .arg(QStringList(5, noNumber).join(QStringLiteral(", ")), in);
            p += codes;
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
                run.kept = true;
                run.state.date = rs.GetFieldValue(3);
                run.state.qty = rs.GetFieldValueDouble(11);
                run.state.amount = rs.GetFieldValueDouble(12);
                run.state.average = rs.GetFieldValueDouble(13);
                run.since = rs.GetFieldValueInt(7);
                ZQStockMovement& m = run.last;
                m.docDate = run.state.date;
                const QVariant b = rs.GetFieldValueEx(8);
                m.behindNull = b.isNull() || b.toString().isEmpty();
                m.behind = m.behindNull ? 0 : b.toLongLong();
                m.source = sourceOf(rs.GetFieldValueInt(9));
                m.docNo = rs.GetFieldValue(4);
                m.rowOrder = rs.GetFieldValueEx(10).toLongLong();
                const bool ok = ZQReadStockRunningDetail(rs.GetFieldValue(5), run) && rs.GetFieldValueInt(6) == 0 && m.source >= 0
                    && !seen.contains(item);
                seen.insert(item);
                std::sort(run.state.places.begin(), run.state.places.end(),
                          [](const ZQStockStart::Place& a, const ZQStockStart::Place& b) {
                              return a.wh != b.wh ? a.wh < b.wh : a.shelf < b.shelf;
                          });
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
    for (const ZQStockPick& pick : picks) {
        const QString& item = pick.item;
        if (pick.after.empty() || !in.fromRunning.contains(item))
            continue;
        const ZQStockRunning& run = in.infos.value(item).running;
        const std::vector<ZQStockMovement>* moves = read.value(item);
        // The figure above which the lines of a table were read.
        auto figureOf = [&](const char* table) {
            qint64 figure = 0;
            for (size_t i = 0; i < src.size() && i < pick.after.size(); ++i)
                if (qstrcmp(table, src[i].table) == 0)
                    figure = std::max(figure, pick.after[i]);
            return figure;
        };
        QSet<QPair<int, QString>> docs; // the documents read, by line table
        bool fits = true, whole = true;
        for (const ZQStockMovement& m : moves ? *moves : std::vector<ZQStockMovement>()) {
            if (!ZQStockKindMoves(m.kind))
                continue;
            // After the last movement costed, or before it on its day, after
            // the last movement that moved the value other than at the
            // average, and itself at the average: then every line costed
            // after its place keeps its cost, and it takes the average of
            // the state after the last one.
            fits = fits
                && (ZQStockMovementBefore(run.last, m)
                    || (m.docDate == run.last.docDate && ZQStockMovementBefore(run.valueAt, m) && ZQStockMovesAtAverage(m)));
            // No line of its document numbered at or below the figure: those were not read.
            const char* table = src[size_t(m.source)].table;
            whole = whole && m.firstOfDocument > figureOf(table);
            int t = 0;
            while (qstrcmp(src[size_t(t)].table, table) != 0)
                ++t;
            docs.insert({t, m.docNo});
        }
        const Queued& q = now.value(item);
        if (!fits || !q.onlyNew || q.whole || q.from < run.state.date)
            misfit.insert(item);
        else if (!whole || int(q.rows.size()) != int(docs.size()))
            shortRead.insert(item);
        else
            in.queued[item] = q;
    }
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
// the lines between kept); the item's queue, read in the same statement as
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
    // (Every item's entry made first: a hash moves its entries as it grows.)
    for (const QString& code : std::as_const(codes))
        in.infos[code];
    std::vector<ZQStockItemInfo*> ofCodes;
    for (const QString& code : std::as_const(codes))
        ofCodes.push_back(&in.infos[code]);
    if (!readItemExtras(ds, ofCodes))
        return false;
    for (const QString& code : std::as_const(codes)) {
        ZQStockItemInfo& info = in.infos[code];
        info.running = running.value(code);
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
    auto queueOf = [&now](const QStringList& items) {
        AlongRead queue;
        const int count = ZQPaddedRowCount(int(items.size()));
        for (int i = 0; i < count; ++i)
            queue.params << items.at(std::min(i, int(items.size()) - 1));
        // The columns of a movement (see readSources) that a queue row has
        // not, as NULLs of their types.
        static const QString rest = QStringLiteral(
            "CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS TEXT), CAST(NULL AS TEXT), CAST(NULL AS TEXT), "
            "0, 0, CAST(NULL AS DOUBLE PRECISION), 0, 0, 0, 0");
        queue.part = -1;
        queue.sql = QStringLiteral("SELECT -1, ItemCode, RowOrder, CAST(NULL AS TEXT), DocDate, COALESCE(ProcessType, 0), "
                                   "COALESCE(ProcessFlag, 0), COALESCE(FlowStatus, 0), COALESCE(ProcessCase, 0), %1 FROM ProcessStock "
                                   "WHERE ItemCode IN (%2)")
                        .arg(rest, QStringList(count, QStringLiteral("?")).join(QLatin1Char(',')));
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
    if (shape && codes.size() <= kPickChunk) {
        places = placesAlong(codes, *shape, in.places);
        along.push_back(&*places);
        in.placesRead = true;
        if (shape->packingQty) {
            units.emplace();
            units->part = -4;
            const int count = ZQPaddedRowCount(int(codes.size()));
            units->sql = QStringLiteral("SELECT -4, ItemCode, %1 FROM ZQStkPacking WHERE ItemCode IN (%2)")
                             .arg(noMovementColumns(3), QStringList(count, QStringLiteral("?")).join(QLatin1Char(',')));
            for (int i = 0; i < count; ++i)
                units->params << codes.at(std::min(i, int(codes.size()) - 1));
            units->row = [&in](const CQRowset& rs) { in.packed.insert(rs.GetFieldValue(2)); };
            along.push_back(&*units);
        }
        QStringList flowItems;
        for (const QString& code : std::as_const(codes))
            if (in.queued.value(code).flow)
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
    if (!locked && !ZQLockStockItems(ds, items))
        return false;
    // On a server the statements of the costing are planned once for any
    // values (a generic plan) rather than anew at each costing: the read of
    // movements took longer to plan than to run, while the items were held.
    // Its conditions are written so that one plan serves (the lines above
    // nothing, the open orders, the lines waiting for the flow say so). Nor
    // are they compiled to machine code: over a big company the generic plan
    // of a hundred items' read looks dear enough for the server to compile
    // it, which took half a second of every save to win a millisecond.
    if (ds.Dialect().IsPostgreSQL()) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT set_config('plan_cache_mode', 'force_generic_plan', true), set_config('jit', 'off', true)"),
                     QVariantList{}))
            return false;
    }
    CostingInput own;
    if (!read) {
        if (!readCostingInput(ds, items, own, &shape))
            return false;
        read = &own;
    }
    static const std::vector<ZQStockMovement> none;
    QVariantList consumed; // the queue rows read for the items done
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
    if (!sendPendingWrites(ds, shape, pending) || !markFlowTaken(ds, flow, shape, looked ? &read->flowTables : nullptr))
        return false;
    for (int at = 0; at < consumed.size(); at += kPickChunk) {
        const QVariantList part = consumed.mid(at, kPickChunk);
        if (ds.Execute(QStringLiteral("DELETE FROM ProcessStock WHERE RowOrder IN (%1)")
                           .arg(QStringList(int(part.size()), QStringLiteral("?")).join(QLatin1Char(','))),
                       part)
            < 0)
            return false;
    }
    return true;
}
} // namespace

int ZQConsumeStockQueue(CQDataSource& ds, const QStringList& only, const std::function<bool(int, int)>& progress)
{
    const SchemaPass pass(ds);
    // Which items are queued now. What each asks for is read again under the
    // item's lock, in the unit of work that writes its outputs. The few items
    // of a save on a file are costed in one unit, which reads their queue
    // itself and passes over an item nothing is queued for: they are not
    // looked for first.
    QStringList codes;
    qint64 upTo = 0; // the latest queue row of the items when this began
    const int batchSize = 100;
    if (ds.Dialect().IsSQLite() && !only.isEmpty() && only.size() <= batchSize && !progress) {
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
        QStringList sets;
        const bool queuedSets = ZQRunStockUnit(ds, [&] {
            sets.clear();
            for (int from = 0; from < issues.size(); from += 200) {
                const QStringList part = issues.mid(from, 200);
                QVariantList p;
                for (const QString& no : part)
                    p << no;
                CQRowset rs(ds);
                bool ok = rs.Open(QStringLiteral("SELECT DISTINCT l.ItemCode, l.DocDate FROM ZQFinishGoodsSub l JOIN ZQFinishGoods h ON h.DocNo = l.DocNo "
                                                 "WHERE h.BuildIssueNo IN (%1)")
                                      .arg(QStringList(int(part.size()), QStringLiteral("?")).join(QLatin1Char(','))),
                                  p);
                std::vector<std::pair<QString, QString>> rows;
                for (; ok && !rs.IsEOF(); rs.FetchRow())
                    rows.push_back({rs.GetFieldValue(1), rs.GetFieldValue(2)});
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
        if (queuedSets && !sets.isEmpty()) {
            ++round;
            ZQConsumeStockQueue(ds, sets);
            --round;
        }
    }
    return done;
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

