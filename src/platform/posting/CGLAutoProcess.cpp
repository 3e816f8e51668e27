#include "CGLAutoProcess.h"
#include "ZQTexts.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"

#include <algorithm>
#include <functional>
#include <array>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr int kDims = 7;
// The analysis dimensions, always in this order.
const std::array<const char*, kDims> kDimColumns = {"AllocateCode", "BranchCode", "DepartCode", "JobCode",
                                                    "PartCode",     "ProjectCode", "SideCode"};
const std::array<const char*, kDims> kDimSwitches = {"AllocateSeparate", "BranchSeparate", "DepartSeparate",
                                                     "JobSeparate",      "PartSeparate",   "ProjectSeparate",
                                                     "SideSeparate"};

using Switches = std::array<bool, kDims>;

// A balance key; an empty code stands for null.
struct Key {
    int period = 0;
    QString account;
    std::array<QString, kDims> codes;
    bool operator<(const Key& o) const
    {
        if (period != o.period)
            return period < o.period;
        if (account != o.account)
            return account < o.account;
        return codes < o.codes;
    }
    bool operator==(const Key& o) const { return period == o.period && account == o.account && codes == o.codes; }
};

struct Period {
    QString start, stop;
};
using Periods = std::map<int, Period>;

struct Sums {
    double debit = 0, credit = 0;
};

QString dim(int i) { return QLatin1String(kDimColumns[i]); }

Switches readSwitches(CQDataSource& db)
{
    // Read with the company's other settings (a save reads them once).
    QStringList cols;
    for (int i = 0; i < kDims; ++i)
        cols << QLatin1String(kDimSwitches[i]);
    const std::vector<int> v = ZQCompanySettings(db, cols);
    Switches on{};
    for (int i = 0; i < kDims; ++i)
        on[i] = v[size_t(i)] == 1;
    return on;
}

// The keys a voucher's balances are summed into, in one read: the database's
// record of its lines that left (part 2) and its posted lines now (part 3),
// each row with its date and codes, after the columns of a period's row.
QString voucherKeysSql(const QString& where)
{
    const QString columns = QStringLiteral("DocDate, AccountCode, AllocateCode, BranchCode, DepartCode, JobCode, PartCode, "
                                           "ProjectCode, SideCode");
    return QStringLiteral("SELECT 2 AS Part, 0 AS RowOrder, PeriodNo, CAST(NULL AS TEXT) AS StartDate, CAST(NULL AS TEXT) AS StopDate, %1"
                          " FROM ZQPeriodBalanceDoc WHERE %2 UNION ALL SELECT DISTINCT 3, 0, CAST(NULL AS INTEGER), CAST(NULL AS TEXT),"
                          " CAST(NULL AS TEXT), %1 FROM ZQTransSub WHERE IsConfirm = 1 AND %2")
        .arg(columns, where);
}

// A voucher's keys read with the periods: its where, the values it takes, and
// what takes each row of the keys (once every period is read).
struct VoucherKeysRead {
    QString where;
    QVariantList params;
    std::function<void(CQRowset&)> row;
};

// The periods by number; where a number occurs twice, its first row counts.
// With stale, in the same read, the periods an earlier version rebuilt
// without their vouchers' keys; with keys, the keys of a voucher too.
bool readPeriods(CQDataSource& db, Periods& out, std::set<int>* stale = nullptr, const VoucherKeysRead* keys = nullptr)
{
    // Where the keys come with them, the periods' rows carry their columns empty.
    QString keyColumns;
    if (keys) {
        keyColumns = QStringLiteral(", CAST(NULL AS TEXT) AS DocDate, CAST(NULL AS TEXT) AS AccountCode");
        for (int i = 0; i < kDims; ++i)
            keyColumns += QStringLiteral(", CAST(NULL AS TEXT) AS ") + dim(i);
    }
    QString sql = QStringLiteral("SELECT 0 AS Part, RowOrder, PeriodNo, StartDate, StopDate%1 FROM ZQPeriod").arg(keyColumns);
    if (stale)
        sql += QStringLiteral(" UNION ALL SELECT 1, 0, PeriodNo, NULL, NULL%1 FROM ZQPeriodBalanceStale")
                   .arg(keys ? QStringLiteral(", NULL").repeated(kDims + 2) : QString());
    if (keys)
        sql += QStringLiteral(" UNION ALL ") + voucherKeysSql(keys->where);
    sql += stale || keys ? QStringLiteral(" ORDER BY 1, 2") : QStringLiteral(" ORDER BY RowOrder");
    CQRowset rs(&db);
    if (!rs.Open(sql, keys ? keys->params + keys->params : QVariantList()))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int part = rs.GetFieldValueInt(1);
        if (part >= 2) {
            keys->row(rs);
            continue;
        }
        if (rs.IsNull("PeriodNo"))
            continue;
        const int no = rs.GetFieldValueInt(3);
        if (part == 1)
            stale->insert(no);
        else if (!out.count(no))
            out[no] = {rs.GetFieldValue(4).trimmed(), rs.GetFieldValue(5).trimmed()};
    }
    return true;
}

// The periods a line's date falls in.
template <typename F> void forPeriodsOf(const Periods& periods, const QString& date, F&& f)
{
    for (const auto& [no, p] : periods)
        if (date >= p.start && date <= p.stop)
            f(no);
}

// "Column = ?" for a code, "Column IS NULL" for none: both served by an index.
QString codeCondition(const QString& column, const QString& code, QVariantList& params)
{
    if (code.isEmpty())
        return column + QStringLiteral(" IS NULL");
    params << code;
    return column + QStringLiteral(" = ?");
}

// The voucher's rows in a table keyed by number, book and source; a voucher
// without a book is matched by a missing or empty one.
QString voucherWhere(const QString& bookCode)
{
    return bookCode.isEmpty() ? QStringLiteral("DocNo = ? AND Source = ? AND (BookCode IS NULL OR BookCode = '')")
                              : QStringLiteral("DocNo = ? AND Source = ? AND BookCode = ?");
}
QVariantList voucherParams(const QString& docNo, const QString& bookCode, int source)
{
    QVariantList p{docNo, source};
    if (!bookCode.isEmpty())
        p << bookCode;
    return p;
}

QString periodLock(int period) { return QStringLiteral("ZQPeriodBalance|%1").arg(period); }
QString keyLock(const Key& k)
{
    QStringList parts{periodLock(k.period), k.account};
    for (const QString& c : k.codes)
        parts << c;
    return parts.join(QLatin1Char('|'));
}

QVariant nullIfEmpty(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

bool insertBalance(CQDataSource& db, const Key& k, const Period& p, const Sums& s)
{
    QVariantList params{k.period, k.account, p.start, p.stop};
    for (int i = 0; i < kDims; ++i)
        params << nullIfEmpty(k.codes[i]);
    params << s.debit << s.credit;
    return db.Execute(QStringLiteral("INSERT INTO ZQPeriodBalance (PeriodNo, AccountCode, StartDate, StopDate, "
                                     "AllocateCode, BranchCode, DepartCode, JobCode, PartCode, ProjectCode, SideCode, "
                                     "Debit, Credit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      params)
        == 1;
}

// The sums of the posted lines dated from..to (every line when both are
// empty), keyed as the balances are, for the periods wanted (all when
// null). One grouped read by account and day; the days go to their periods here.
bool sumLines(CQDataSource& db, const Periods& periods, const Switches& on, int digits, const QString& from,
              const QString& to, const std::set<int>* wanted, std::map<Key, Sums>& out)
{
    QStringList group{QStringLiteral("AccountCode"), QStringLiteral("DocDate")};
    for (int i = 0; i < kDims; ++i)
        if (on[i])
            group << dim(i);
    QString sql = QStringLiteral("SELECT %1, SUM(Debit) AS d, SUM(Credit) AS c FROM ZQTransSub WHERE IsConfirm = 1")
                      .arg(group.join(QStringLiteral(", ")));
    QVariantList params;
    if (!from.isEmpty()) {
        sql += QStringLiteral(" AND DocDate >= ? AND DocDate <= ?");
        params << from << to;
    }
    sql += QStringLiteral(" GROUP BY ") + group.join(QStringLiteral(", "));
    CQRowset rs(&db);
    if (!rs.Open(sql, params))
        return false;
    // The rows come by account and day: the periods of the last day, and the
    // sums of the last account in each of them, are kept at hand.
    const int debitCol = rs.FieldIndex("d"), creditCol = rs.FieldIndex("c");
    Key k, row;
    QString lastDate;
    std::vector<std::pair<int, Sums*>> dayPeriods;
    std::map<int, Sums*> accountSums;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        row.account = rs.GetFieldValue(1).trimmed();
        int col = 3;
        for (int i = 0; i < kDims; ++i)
            if (on[i])
                row.codes[i] = rs.GetFieldValue(col++);
        if (row.account != k.account || row.codes != k.codes) {
            k.account = row.account;
            k.codes = row.codes;
            accountSums.clear();
            lastDate.clear();
        }
        const QString date = rs.GetFieldValue(2).trimmed();
        if (date != lastDate || lastDate.isEmpty()) {
            lastDate = date;
            dayPeriods.clear();
            forPeriodsOf(periods, date, [&](int no) {
                if (wanted && !wanted->count(no))
                    return;
                Sums*& sums = accountSums[no];
                if (!sums) {
                    k.period = no;
                    sums = &out[k];
                }
                dayPeriods.emplace_back(no, sums);
            });
        }
        const double d = rs.GetFieldValueDouble(debitCol);
        const double c = rs.GetFieldValueDouble(creditCol);
        for (const auto& [no, s] : dayPeriods) {
            s->debit += d;
            s->credit += c;
        }
    }
    // Each key's sum rounded once, as a key's recount and the rebuild round it.
    for (auto& [k, s] : out) {
        s.debit = ZQRound(s.debit, digits);
        s.credit = ZQRound(s.credit, digits);
    }
    return true;
}

// Sums one key again from the lines and replaces its row.
bool recomputeKey(CQDataSource& db, const Key& k, const Periods& periods, const Switches& on, int digits)
{
    QVariantList params{k.period, k.account};
    QString where = QStringLiteral("PeriodNo = ? AND AccountCode = ?");
    for (int i = 0; i < kDims; ++i)
        where += QStringLiteral(" AND ") + codeCondition(dim(i), k.codes[i], params);
    if (db.Execute(QStringLiteral("DELETE FROM ZQPeriodBalance WHERE ") + where, params) < 0)
        return false;
    const auto p = periods.find(k.period);
    if (p == periods.end())
        return true; // the period is gone: nothing is summed into it
    QVariantList cparams{k.account, p->second.start, p->second.stop};
    QString cond = QStringLiteral("AccountCode = ? AND DocDate >= ? AND DocDate <= ? AND IsConfirm = 1");
    for (int i = 0; i < kDims; ++i)
        if (on[i])
            cond += QStringLiteral(" AND ") + codeCondition(dim(i), k.codes[i], cparams);
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT SUM(Debit) AS d, SUM(Credit) AS c, COUNT(*) AS n FROM ZQTransSub WHERE ")
                     + cond,
                 cparams))
        return false;
    if (rs.IsEOF() || rs.GetFieldValueInt(QStringLiteral("n")) <= 0)
        return true;
    Sums s{ZQRound(rs.GetFieldValueDouble(QStringLiteral("d")), digits),
           ZQRound(rs.GetFieldValueDouble(QStringLiteral("c")), digits)};
    return insertBalance(db, k, p->second, s);
}

// Takes the keys for summing: each touched period shared (a whole-period
// rebuild takes it alone), then each key alone, so that postings of one month
// wait only for postings of the same key.
bool lockKeys(CQDataSource& db, const std::set<Key>& keys)
{
    QStringList periods, rows;
    for (const Key& k : keys) {
        periods << periodLock(k.period);
        rows << keyLock(k);
    }
    return ZQLockKeysShared(db, periods) && ZQLockKeys(db, rows);
}

bool lockWholePeriods(CQDataSource& db, const std::set<int>& numbers)
{
    QStringList keys;
    for (int n : numbers)
        keys << periodLock(n);
    return ZQLockKeys(db, keys);
}

QString describe(const Key& k)
{
    QStringList parts{ZQRes(QStringLiteral("LEDGERCHECK_PERIOD")).arg(k.period), ZQRes(QStringLiteral("LEDGERCHECK_ACCOUNT")).arg(k.account)};
    for (int i = 0; i < kDims; ++i)
        if (!k.codes[i].isEmpty())
            parts << QStringLiteral("%1 '%2'").arg(dim(i), k.codes[i]);
    return parts.join(QStringLiteral(", "));
}

// The listed periods as rows of a statement (PeriodNo, StartDate, StopDate),
// their values bound; empty when none of them is defined.
QString periodRows(const std::set<int>& numbers, const Periods& periods, QVariantList& params)
{
    QStringList rows;
    for (int n : numbers) {
        const auto p = periods.find(n);
        if (p == periods.end())
            continue;
        rows << QStringLiteral("SELECT CAST(? AS INTEGER) AS PeriodNo, CAST(? AS TEXT) AS StartDate, CAST(? AS TEXT) AS StopDate");
        params << n << p->second.start << p->second.stop;
    }
    return rows.join(QStringLiteral(" UNION ALL "));
}

// The rows of the listed periods (every row when `all`), deleted from a table.
bool deletePeriods(CQDataSource& db, const QString& table, const std::set<int>& numbers, bool all)
{
    if (all)
        return db.Execute(QStringLiteral("DELETE FROM ") + table) >= 0;
    for (int n : numbers)
        if (db.Execute(QStringLiteral("DELETE FROM %1 WHERE PeriodNo = ?").arg(table), {n}) < 0)
            return false;
    return true;
}

// The dimensions in the order the lines' balance index (ZQTransSub_Balance)
// holds them after the account and the day.
constexpr std::array<int, kDims> kIndexOrder = {2, 5, 0, 3, 1, 4, 6}; // Depart, Project, Allocate, Job, Branch, Part, Side

// Server settings for the rest of the transaction; where `before` is given,
// the values they had go there, to be set back the same way.
bool setSettings(CQDataSource& db, const QStringList& names, const QStringList& values, QStringList* before)
{
    QStringList read, set;
    QVariantList params;
    for (int i = 0; i < names.size(); ++i) {
        read << QStringLiteral("current_setting('%1')").arg(names[i]);
        set << QStringLiteral("set_config('%1', ?, true)").arg(names[i]);
        params << values[i];
    }
    CQRowset rs(&db);
    if (before) {
        if (!rs.Open(QStringLiteral("SELECT ") + read.join(QStringLiteral(", "))) || rs.IsEOF())
            return false;
        for (int i = 1; i <= names.size(); ++i)
            *before << rs.GetFieldValue(i);
        rs.Close();
    }
    return rs.Open(QStringLiteral("SELECT ") + set.join(QStringLiteral(", ")), params);
}

// Replaces the balance rows of the listed periods (every row when `all`)
// from the posted lines: the lines summed by account and day (and the codes
// of the dimensions that are on), the days' sums by period, the account
// trimmed and an empty code taken as none, rounded as a key's recount rounds
// them.
bool rebuildBalances(CQDataSource& db, const std::set<int>& numbers, const Periods& periods, const Switches& on,
                     int digits, bool all)
{
    if (!deletePeriods(db, QStringLiteral("ZQPeriodBalance"), numbers, all))
        return false;
    QVariantList params;
    const QString rows = periodRows(numbers, periods, params);
    if (rows.isEmpty())
        return true;
    // The days are summed by the columns as stored, in the order of the index
    // by account, day and codes, so that the lines are read in its order and
    // never sorted: the codes up to the last one switched on, those of
    // dimensions that are off only splitting a day's sums, which the
    // periods' grouping (few rows) joins again.
    QStringList dayGroup{QStringLiteral("AccountCode"), QStringLiteral("DocDate")};
    int lastOn = -1;
    for (int i = 0; i < kDims; ++i)
        if (on[kIndexOrder[i]])
            lastOn = i;
    for (int i = 0; i <= lastOn; ++i)
        dayGroup << dim(kIndexOrder[i]);
    QStringList codes, periodGroup{QStringLiteral("p.PeriodNo"), QStringLiteral("p.StartDate"), QStringLiteral("p.StopDate"),
                                   QStringLiteral("TRIM(d.AccountCode)")};
    for (int i = 0; i < kDims; ++i) {
        if (!on[i]) {
            codes << QStringLiteral("CAST(NULL AS TEXT)");
            continue;
        }
        codes << QStringLiteral("NULLIF(d.%1, '')").arg(dim(i));
        periodGroup << codes.last();
    }
    // Only the days of the listed periods are summed.
    QString first, last;
    if (!all)
        for (int n : numbers)
            if (const auto p = periods.find(n); p != periods.end()) {
                first = first.isEmpty() ? p->second.start : qMin(first, p->second.start);
                last = qMax(last, p->second.stop);
            }
    const ZQDialect& dialect = db.Dialect();
    const bool pg = dialect.IsPostgreSQL();
    QString days = QStringLiteral("SELECT %1, SUM(Debit) AS Debit, SUM(Credit) AS Credit FROM ZQTransSub WHERE IsConfirm = 1")
                       .arg(dayGroup.join(QStringLiteral(", ")));
    QVariantList dayParams;
    if (!all) {
        days += QStringLiteral(" AND DocDate >= ? AND DocDate <= ?");
        dayParams << first << last;
    }
    days += QStringLiteral(" GROUP BY ") + dayGroup.join(QStringLiteral(", "));
    // The days' sums go to their periods; on the server, from the table of
    // them, each day is first given its periods (a few hundred days to
    // compare with the periods' bounds rather than every day's sum of every
    // account), and the sums then meet their days by equal dates.
    const QString daysInPeriods = pg
        ? QStringLiteral("zq_rebuild_days d JOIN (SELECT x.DocDate, q.PeriodNo, q.StartDate, q.StopDate FROM (SELECT "
                         "DISTINCT DocDate FROM zq_rebuild_days) x JOIN (%1) q ON x.DocDate >= q.StartDate AND x.DocDate <= "
                         "q.StopDate) p ON d.DocDate = p.DocDate")
              .arg(rows)
        : QStringLiteral("(%1) d JOIN (%2) p ON d.DocDate >= p.StartDate AND d.DocDate <= p.StopDate").arg(days, rows);
    const QString insert =
        QStringLiteral("INSERT INTO ZQPeriodBalance (PeriodNo, AccountCode, StartDate, StopDate, AllocateCode, BranchCode, "
                       "DepartCode, JobCode, PartCode, ProjectCode, SideCode, Debit, Credit) "
                       "SELECT p.PeriodNo, TRIM(d.AccountCode), p.StartDate, p.StopDate, %1, %2, %3 FROM %4 GROUP BY %5")
            .arg(codes.join(QStringLiteral(", ")), dialect.RoundSql(QStringLiteral("COALESCE(SUM(d.Debit), 0)"), digits),
                 dialect.RoundSql(QStringLiteral("COALESCE(SUM(d.Credit), 0)"), digits), daysInPeriods,
                 periodGroup.join(QStringLiteral(", ")));
    if (!pg)
        return db.Execute(insert, dayParams + params) >= 0;
    // The server plans no statement that writes to a table with several
    // processes, save one that makes a table: the days' sums are made into a
    // table of the transaction by processes that each read a part of the
    // index (which the server judges dearer than one process reading it
    // whole, since it counts the handing over of the days' rows as dear as
    // their reading), and not compiled (its compiling takes longer than the
    // statement gains); the periods' sums are written from that table.
    const QStringList names{QStringLiteral("parallel_setup_cost"), QStringLiteral("parallel_tuple_cost"), QStringLiteral("jit")};
    QStringList before;
    return setSettings(db, names, {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("off")}, &before)
        && db.Execute(QStringLiteral("CREATE TEMPORARY TABLE zq_rebuild_days ON COMMIT DROP AS ") + days, dayParams) >= 0
        && setSettings(db, names, before, nullptr) && db.Execute(insert, params) >= 0
        && db.Execute(QStringLiteral("DROP TABLE zq_rebuild_days")) >= 0;
}

// After the balances of the listed periods (every period when `all`) were
// summed again from the lines, no voucher is summed there where its lines do
// not say: the record of lines that left goes (all of it after a whole
// rebuild; else the lines dated in those periods and in no other, and the
// rows of earlier versions that name them), and the periods leave the stale list.
bool forgetRecordedKeys(CQDataSource& db, const std::set<int>& numbers, const Periods& periods, bool all)
{
    if (!deletePeriods(db, QStringLiteral("ZQPeriodBalanceDoc"), numbers, all)
        || !deletePeriods(db, QStringLiteral("ZQPeriodBalanceStale"), numbers, all))
        return false;
    if (all)
        return true;
    QStringList inRebuilt, inOther;
    QVariantList params;
    for (const auto& [no, p] : periods)
        if (numbers.count(no)) {
            inRebuilt << QStringLiteral("(TRIM(DocDate) >= ? AND TRIM(DocDate) <= ?)");
            params << p.start << p.stop;
        }
    if (inRebuilt.isEmpty())
        return true;
    for (const auto& [no, p] : periods)
        if (!numbers.count(no)) {
            inOther << QStringLiteral("(TRIM(DocDate) >= ? AND TRIM(DocDate) <= ?)");
            params << p.start << p.stop;
        }
    QString cond = QStringLiteral("(") + inRebuilt.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    if (!inOther.isEmpty())
        cond += QStringLiteral(" AND NOT (") + inOther.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    return db.Execute(QStringLiteral("DELETE FROM ZQPeriodBalanceDoc WHERE PeriodNo IS NULL AND ") + cond, params) >= 0;
}

} // namespace

struct CGLAutoProcess::Pending {
    std::set<Key> keys;
    bool staleChecked = false;
    // The periods and switches, read once for the whole run.
    bool setUp = false;
    Periods periods;
    Switches on{};
};

CGLAutoProcess::CGLAutoProcess(CQDataSource* ds) : m_ds(ds) {}
CGLAutoProcess::~CGLAutoProcess() = default;

CQDataSource* CGLAutoProcess::ds() const { return m_ds ? m_ds : ZQCompanyDataSource(); }

int CGLAutoProcess::OnProcessPeriod(const QString& docNo, const QString& /*docDate*/, const QString& bookCode,
                                    int source)
{
    return process(docNo, bookCode, source, nullptr);
}

int CGLAutoProcess::OnProcessWritten(const QString& docNo, const QString& bookCode, int source,
                                     const std::vector<LineKey>& posted)
{
    return process(docNo, bookCode, source, &posted);
}

int CGLAutoProcess::process(const QString& docNo, const QString& bookCode, int source, const std::vector<LineKey>* posted)
{
    if (docNo.isEmpty()) {
        m_error.clear();
        return 1;
    }
    CQDataSource* db = ds();
    if (m_pending && db && db->InUnitOfWork()) {
        // A voucher of a deferred run: a failure fails the run's whole unit,
        // so the voucher needs no savepoint of its own.
        m_error.clear();
        if (ProcessVoucher(*db, docNo, bookCode, source, posted))
            return 1;
        if (m_error.isEmpty())
            m_error = db->GetLastError();
        db->MarkUnitFailed();
        return 0;
    }
    return ZQRunInTransaction(ds(), m_error,
                              [&](CQDataSource& d) { return ProcessVoucher(d, docNo, bookCode, source, posted); })
        ? 1
        : 0;
}

void CGLAutoProcess::BeginDeferred() { m_pending = std::make_unique<Pending>(); }

int CGLAutoProcess::FlushDeferred()
{
    if (!m_pending)
        return 1;
    std::unique_ptr<Pending> pending = std::move(m_pending);
    if (pending->keys.empty())
        return 1;
    return ZQRunInTransaction(ds(), m_error, [&](CQDataSource& db) {
        Periods periods;
        if (!readPeriods(db, periods) || !lockKeys(db, pending->keys))
            return false;
        const Switches on = readSwitches(db);
        for (const Key& k : pending->keys)
            if (!recomputeKey(db, k, periods, on, m_digits))
                return false;
        return true;
    }) ? 1 : 0;
}

bool CGLAutoProcess::ProcessVoucher(CQDataSource& d, const QString& docNo, const QString& bookCode, int source,
                                    const std::vector<LineKey>* posted)
{
    CQDataSource* db = &d;
    Periods own;
    Switches ownOn{};
    const QString where = voucherWhere(bookCode);
    const QVariantList voucher = voucherParams(docNo, bookCode, source);

    // The keys the voucher may be summed into though its lines left them (the
    // database's record of its lines that left), and those of its posted lines now.
    std::set<Key> before, now;
    bool recorded = false;
    // Each row of the keys' read, once the periods are known.
    auto takeKey = [&](CQRowset& rs, const Periods& periods) {
        Key k;
        k.account = rs.GetFieldValue("AccountCode").trimmed();
        for (int i = 0; i < kDims; ++i)
            k.codes[i] = rs.GetFieldValue(dim(i));
        const QString date = rs.GetFieldValue("DocDate").trimmed();
        if (rs.GetFieldValueInt(1) == 3) {
            forPeriodsOf(periods, date, [&](int no) {
                k.period = no;
                now.insert(k);
            });
            return;
        }
        recorded = true;
        // A line that left gives its date; a row of an earlier version its period.
        if (rs.IsNull(QStringLiteral("PeriodNo"))) {
            forPeriodsOf(periods, date, [&](int no) {
                k.period = no;
                before.insert(k);
            });
        } else {
            k.period = rs.GetFieldValueInt(QStringLiteral("PeriodNo"));
            before.insert(k);
        }
    };
    // Periods an earlier version rebuilt without their vouchers' keys are summed whole once.
    const bool checkStale = !m_pending || !m_pending->staleChecked;
    std::set<int> stale;
    bool staleRead = false;
    // The keys come in the periods' read where that is read and nothing
    // changes the lines before they are read (they are as the balances compare them).
    bool keysRead = false;
    if (!m_pending || !m_pending->setUp) {
        const bool withKeys = !posted && m_linesAsCompared;
        const VoucherKeysRead keys{where, voucher, [&](CQRowset& rs) { takeKey(rs, own); }};
        if (!readPeriods(*db, own, checkStale ? &stale : nullptr, withKeys ? &keys : nullptr))
            return false;
        keysRead = withKeys;
        staleRead = checkStale;
        ownOn = readSwitches(*db);
        if (m_pending) {
            m_pending->periods = std::move(own);
            m_pending->on = ownOn;
            m_pending->setUp = true;
        }
    }
    const Periods& periods = m_pending ? m_pending->periods : own;
    const Switches& on = m_pending ? m_pending->on : ownOn;

    // Lines as the balances compare them: the account trimmed, no empty codes.
    if (!m_linesAsCompared) {
        QStringList set{QStringLiteral("AccountCode = TRIM(AccountCode)")}, odd{QStringLiteral("AccountCode <> TRIM(AccountCode)")};
        for (int i = 0; i < kDims; ++i) {
            set << QStringLiteral("%1 = NULLIF(%1, '')").arg(dim(i));
            odd << QStringLiteral("%1 = ''").arg(dim(i));
        }
        if (db->Execute(QStringLiteral("UPDATE ZQTransSub SET %1 WHERE %2 AND (%3)")
                            .arg(set.join(QStringLiteral(", ")), where, odd.join(QStringLiteral(" OR "))),
                        voucher)
            < 0)
            return false;
    }

    if (checkStale) {
        if (!staleRead) {
            CQRowset rs(db);
            if (!rs.Open(QStringLiteral("SELECT PeriodNo FROM ZQPeriodBalanceStale")))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow())
                stale.insert(rs.GetFieldValueInt(1));
        }
        if (!stale.empty()
            && !(lockWholePeriods(*db, stale) && rebuildBalances(*db, stale, periods, on, m_digits, false)
                 && forgetRecordedKeys(*db, stale, periods, false)))
            return false;
        // The whole periods summed again forgot their records: the keys are read after that.
        if (!stale.empty() && keysRead) {
            before.clear();
            now.clear();
            recorded = keysRead = false;
        }
        if (m_pending)
            m_pending->staleChecked = true;
    }

    if (posted) {
        for (const LineKey& l : *posted) {
            Key k;
            k.account = l.account.trimmed();
            k.codes = {l.allocate, l.branch, l.depart, l.job, l.part, l.project, l.side};
            forPeriodsOf(periods, l.date.trimmed(), [&](int no) {
                k.period = no;
                now.insert(k);
            });
        }
    } else if (!keysRead) {
        CQRowset rs(db);
        if (!rs.Open(voucherKeysSql(where), voucher + voucher))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            takeKey(rs, periods);
    }

    // Balance keys: the codes of switched-off dimensions do not count.
    std::set<Key> keys;
    for (const std::set<Key>* s : {&before, &now}) {
        for (Key k : *s) {
            for (int i = 0; i < kDims; ++i)
                if (!on[i])
                    k.codes[i].clear();
            keys.insert(k);
        }
    }
    if (m_pending) {
        m_pending->keys.insert(keys.begin(), keys.end());
    } else {
        if (!lockKeys(*db, keys))
            return false;
        for (const Key& k : keys)
            if (!recomputeKey(*db, k, periods, on, m_digits))
                return false;
    }

    // Every key the voucher is summed into is now one of its lines': the record goes.
    return !recorded || db->Execute(QStringLiteral("DELETE FROM ZQPeriodBalanceDoc WHERE ") + where, voucher) >= 0;
}

int CGLAutoProcess::RebuildPeriod(int periodNo)
{
    return ZQRunInTransaction(ds(), m_error, [&](CQDataSource& db) {
        Periods periods;
        const std::set<int> one{periodNo};
        return readPeriods(db, periods) && lockWholePeriods(db, one)
            && rebuildBalances(db, one, periods, readSwitches(db), m_digits, false) && forgetRecordedKeys(db, one, periods, false);
    }) ? 1 : 0;
}

int CGLAutoProcess::RebuildAll()
{
    return ZQRunInTransaction(ds(), m_error, [&](CQDataSource& db) {
        Periods periods;
        if (!readPeriods(db, periods))
            return false;
        std::set<int> numbers;
        for (const auto& entry : periods)
            numbers.insert(entry.first);
        // The balances are left fresh: a clerk's next save sums only its own keys.
        return lockWholePeriods(db, numbers) && rebuildBalances(db, numbers, periods, readSwitches(db), m_digits, true)
            && forgetRecordedKeys(db, numbers, periods, true);
    }) ? 1 : 0;
}

bool CGLAutoProcess::CheckBalances(QStringList* differences)
{
    CQDataSource* db = ds();
    QStringList diff;
    Periods periods;
    if (!db || !db->IsConnect() || !readPeriods(*db, periods)) {
        if (differences)
            *differences = QStringList{ZQRes(QStringLiteral("LEDGERCHECK_NO_PERIODS"))};
        return false;
    }
    const Switches on = readSwitches(*db);
    std::map<Key, Sums> expected;
    if (!sumLines(*db, periods, on, m_digits, QString(), QString(), nullptr, expected))
        diff << ZQRes(QStringLiteral("LEDGERCHECK_NO_LINE_SUMS"));

    std::map<Key, Sums> stored;
    CQRowset rs(db);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQPeriodBalance"))) {
        diff << ZQRes(QStringLiteral("LEDGERCHECK_NO_BALANCES"));
    } else {
        for (; !rs.IsEOF(); rs.FetchRow()) {
            Key k;
            k.period = rs.GetFieldValueInt(QStringLiteral("PeriodNo"));
            k.account = rs.GetFieldValue("AccountCode");
            for (int i = 0; i < kDims; ++i)
                k.codes[i] = rs.GetFieldValue(dim(i));
            if (stored.count(k)) {
                diff << ZQRes(QStringLiteral("LEDGERCHECK_BALANCE_TWICE")).arg(describe(k));
                continue;
            }
            stored[k] = {rs.GetFieldValueDouble(QStringLiteral("Debit")),
                         rs.GetFieldValueDouble(QStringLiteral("Credit"))};
        }
    }
    for (const auto& [k, s] : expected) {
        const auto it = stored.find(k);
        if (it == stored.end()) {
            diff << ZQRes(QStringLiteral("LEDGERCHECK_BALANCE_MISSING")).arg(describe(k)).arg(s.debit).arg(s.credit);
        } else if (!ZQMoneyEqual(it->second.debit, s.debit) || !ZQMoneyEqual(it->second.credit, s.credit)) {
            diff << ZQRes(QStringLiteral("LEDGERCHECK_BALANCE_DIFFERS"))
                        .arg(describe(k))
                        .arg(it->second.debit)
                        .arg(it->second.credit)
                        .arg(s.debit)
                        .arg(s.credit);
        }
    }
    for (const auto& [k, s] : stored)
        if (!expected.count(k))
            diff << ZQRes(QStringLiteral("LEDGERCHECK_BALANCE_WITHOUT_LINES")).arg(describe(k)).arg(s.debit).arg(s.credit);
    if (differences)
        *differences = diff;
    return diff.isEmpty();
}
