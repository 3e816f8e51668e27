#include "CGLAutoProcess.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"

#include <QMap>
#include <QSet>
#include <array>
#include <map>
#include <set>

namespace {

constexpr int kDims = 7;
// The analysis dimensions, always in this order.
const std::array<const char*, kDims> kDimColumns = {"AllocateCode", "BranchCode", "DepartCode", "JobCode",
                                                    "PartCode",     "ProjectCode", "SideCode"};
const std::array<const char*, kDims> kDimSwitches = {"AllocateSeparate", "BranchSeparate", "DepartSeparate",
                                                     "JobSeparate",      "PartSeparate",   "ProjectSeparate",
                                                     "SideSeparate"};

using Switches = std::array<bool, kDims>;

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
};

struct Period {
    QString start, stop;
};

struct Sums {
    double debit = 0, credit = 0;
};

Switches readSwitches(CQDataSource& db)
{
    Switches on{};
    CQRowset rs(&db);
    if (rs.Open(QStringLiteral("SELECT * FROM ZQConfigurations LIMIT 1")) && !rs.IsEOF()) {
        for (int i = 0; i < kDims; ++i) {
            const QString col = QLatin1String(kDimSwitches[i]);
            on[i] = rs.FieldIndex(col) > 0 && rs.GetFieldValueInt(col) == 1;
        }
    }
    return on;
}

// The periods by number; where a number occurs twice, its first row counts.
bool readPeriods(CQDataSource& db, std::map<int, Period>& out)
{
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT PeriodNo, StartDate, StopDate FROM ZQPeriod ORDER BY RowOrder")))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        if (rs.IsNull(QStringLiteral("PeriodNo")))
            continue;
        const int no = rs.GetFieldValueInt(QStringLiteral("PeriodNo"));
        if (!out.count(no))
            out[no] = {rs.GetFieldValue("StartDate").trimmed(), rs.GetFieldValue("StopDate").trimmed()};
    }
    return true;
}

QString codeExpr(int i) { return QStringLiteral("COALESCE(%1, '')").arg(QLatin1String(kDimColumns[i])); }
const QString kAccountExpr = QStringLiteral("COALESCE(TRIM(AccountCode), '')");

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

// The grouped sums of one period's posted lines, keyed as the balances are.
bool sumPeriod(CQDataSource& db, int periodNo, const Period& p, const Switches& on, int digits,
               std::map<Key, Sums>& out)
{
    QStringList group{kAccountExpr};
    for (int i = 0; i < kDims; ++i)
        if (on[i])
            group << codeExpr(i);
    QStringList select;
    select << kAccountExpr + QStringLiteral(" AS a");
    for (int i = 0; i < kDims; ++i)
        if (on[i])
            select << codeExpr(i) + QStringLiteral(" AS ") + QLatin1String(kDimColumns[i]);
    select << QStringLiteral("SUM(Debit) AS d") << QStringLiteral("SUM(Credit) AS c");
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT %1 FROM ZQTransSub WHERE IsConfirm = 1 AND DocDate >= ? AND DocDate <= ? "
                                "GROUP BY %2")
                     .arg(select.join(QStringLiteral(", ")), group.join(QStringLiteral(", "))),
                 {p.start, p.stop}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        Key k;
        k.period = periodNo;
        k.account = rs.GetFieldValue("a");
        for (int i = 0; i < kDims; ++i)
            if (on[i])
                k.codes[i] = rs.GetFieldValue(QLatin1String(kDimColumns[i]));
        Sums& s = out[k];
        s.debit = ZQRound(s.debit + rs.GetFieldValueDouble(QStringLiteral("d")), digits);
        s.credit = ZQRound(s.credit + rs.GetFieldValueDouble(QStringLiteral("c")), digits);
    }
    return true;
}

// Sums one key again from the lines and replaces its row.
bool recomputeKey(CQDataSource& db, const Key& k, const std::map<int, Period>& periods, const Switches& on,
                  int digits)
{
    QString where = QStringLiteral("PeriodNo = ? AND ") + kAccountExpr + QStringLiteral(" = ?");
    QVariantList params{k.period, k.account};
    for (int i = 0; i < kDims; ++i) {
        where += QStringLiteral(" AND ") + codeExpr(i) + QStringLiteral(" = ?");
        params << k.codes[i];
    }
    if (db.Execute(QStringLiteral("DELETE FROM ZQPeriodBalance WHERE ") + where, params) < 0)
        return false;
    const auto p = periods.find(k.period);
    if (p == periods.end())
        return true; // the period is gone: nothing is summed into it
    QString cond = QStringLiteral("IsConfirm = 1 AND DocDate >= ? AND DocDate <= ? AND ") + kAccountExpr
        + QStringLiteral(" = ?");
    QVariantList cparams{p->second.start, p->second.stop, k.account};
    for (int i = 0; i < kDims; ++i) {
        if (!on[i])
            continue;
        cond += QStringLiteral(" AND ") + codeExpr(i) + QStringLiteral(" = ?");
        cparams << k.codes[i];
    }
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

bool lockPeriods(CQDataSource& db, const std::set<int>& numbers)
{
    QStringList keys;
    for (int n : numbers)
        keys << QString::number(n);
    return ZQLockRows(db, QStringLiteral("ZQPeriod"), QStringLiteral("PeriodNo"), keys);
}

QString describe(const Key& k)
{
    QStringList parts{QStringLiteral("period %1").arg(k.period), QStringLiteral("account '%1'").arg(k.account)};
    for (int i = 0; i < kDims; ++i)
        if (!k.codes[i].isEmpty())
            parts << QStringLiteral("%1 '%2'").arg(QLatin1String(kDimColumns[i]), k.codes[i]);
    return parts.join(QStringLiteral(", "));
}

const QString kVoucherWhere = QStringLiteral("DocNo = ? AND COALESCE(BookCode, '') = ? AND Source = ?");

} // namespace

CGLAutoProcess::CGLAutoProcess(CQDataSource* ds) : m_ds(ds) {}

CQDataSource* CGLAutoProcess::ds() const { return m_ds ? m_ds : ZQCompanyDataSource(); }

int CGLAutoProcess::OnProcessPeriod(const QString& docNo, const QString& /*docDate*/, const QString& bookCode,
                                    int source)
{
    if (docNo.isEmpty()) {
        m_error.clear();
        return 1;
    }
    return ZQRunInTransaction(ds(), m_error, [&](CQDataSource& d) { return ProcessVoucher(d, docNo, bookCode, source); })
        ? 1
        : 0;
}

bool CGLAutoProcess::ProcessVoucher(CQDataSource& d, const QString& docNo, const QString& bookCode, int source)
{
    CQDataSource* db = &d;

    std::map<int, Period> periods;
    if (!readPeriods(*db, periods))
        return false;
    const Switches on = readSwitches(*db);
    const QVariantList voucher{docNo, bookCode, source};

    // The keys the voucher was summed into before, as the lines then were.
    std::set<Key> raw, before;
    {
        CQRowset rs(db);
        if (!rs.Open(QStringLiteral("SELECT * FROM ZQPeriodBalanceDoc WHERE ") + kVoucherWhere, voucher))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            Key k;
            k.period = rs.GetFieldValueInt(QStringLiteral("PeriodNo"));
            k.account = rs.GetFieldValue("AccountCode");
            for (int i = 0; i < kDims; ++i)
                k.codes[i] = rs.GetFieldValue(QLatin1String(kDimColumns[i]));
            before.insert(k);
        }
    }
    // The keys of its posted lines now.
    {
        QStringList cols{QStringLiteral("DocDate"), kAccountExpr + QStringLiteral(" AS a")};
        for (int i = 0; i < kDims; ++i)
            cols << codeExpr(i) + QStringLiteral(" AS ") + QLatin1String(kDimColumns[i]);
        CQRowset rs(db);
        if (!rs.Open(QStringLiteral("SELECT DISTINCT %1 FROM ZQTransSub WHERE IsConfirm = 1 AND ")
                             .arg(cols.join(QStringLiteral(", ")))
                         + kVoucherWhere,
                     voucher))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const QString date = rs.GetFieldValue("DocDate").trimmed();
            for (const auto& [no, p] : periods) {
                if (date < p.start || date > p.stop)
                    continue;
                Key k;
                k.period = no;
                k.account = rs.GetFieldValue("a");
                for (int i = 0; i < kDims; ++i)
                    k.codes[i] = rs.GetFieldValue(QLatin1String(kDimColumns[i]));
                raw.insert(k);
            }
        }
    }

    // Balance keys: the codes of switched-off dimensions do not count.
    std::set<Key> keys;
    std::set<int> touched;
    for (const std::set<Key>* s : {&before, &raw}) {
        for (Key k : *s) {
            for (int i = 0; i < kDims; ++i)
                if (!on[i])
                    k.codes[i].clear();
            keys.insert(k);
            touched.insert(k.period);
        }
    }
    if (!lockPeriods(*db, touched))
        return false;
    for (const Key& k : keys)
        if (!recomputeKey(*db, k, periods, on, m_digits))
            return false;

    if (db->Execute(QStringLiteral("DELETE FROM ZQPeriodBalanceDoc WHERE ") + kVoucherWhere, voucher) < 0)
        return false;
    for (const Key& k : raw) {
        QVariantList params{docNo, bookCode, source, k.period, k.account};
        for (int i = 0; i < kDims; ++i)
            params << k.codes[i];
        if (db->Execute(QStringLiteral("INSERT INTO ZQPeriodBalanceDoc (DocNo, BookCode, Source, PeriodNo, AccountCode, "
                                       "AllocateCode, BranchCode, DepartCode, JobCode, PartCode, ProjectCode, SideCode) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        params)
            != 1)
            return false;
    }
    return true;
}

namespace {

bool rebuildOne(CQDataSource& db, int periodNo, const std::map<int, Period>& periods, const Switches& on, int digits)
{
    if (db.Execute(QStringLiteral("DELETE FROM ZQPeriodBalance WHERE PeriodNo = ?"), {periodNo}) < 0
        || db.Execute(QStringLiteral("DELETE FROM ZQPeriodBalanceDoc WHERE PeriodNo = ?"), {periodNo}) < 0)
        return false;
    const auto p = periods.find(periodNo);
    if (p == periods.end())
        return true;
    std::map<Key, Sums> sums;
    if (!sumPeriod(db, periodNo, p->second, on, digits, sums))
        return false;
    for (const auto& [k, s] : sums)
        if (!insertBalance(db, k, p->second, s))
            return false;
    // What each voucher is now summed into, for its next change.
    QStringList cols{QStringLiteral("DocNo"), QStringLiteral("COALESCE(BookCode, '')"), QStringLiteral("Source"),
                     QString::number(periodNo), kAccountExpr};
    for (int i = 0; i < kDims; ++i)
        cols << codeExpr(i);
    return db.Execute(QStringLiteral("INSERT INTO ZQPeriodBalanceDoc (DocNo, BookCode, Source, PeriodNo, AccountCode, "
                                     "AllocateCode, BranchCode, DepartCode, JobCode, PartCode, ProjectCode, SideCode) "
                                     "SELECT DISTINCT %1 FROM ZQTransSub WHERE IsConfirm = 1 AND DocDate >= ? AND "
                                     "DocDate <= ?")
                          .arg(cols.join(QStringLiteral(", "))),
                      {p->second.start, p->second.stop})
        >= 0;
}

} // namespace

int CGLAutoProcess::RebuildPeriod(int periodNo)
{
    return ZQRunInTransaction(ds(), m_error, [&](CQDataSource& db) {
        std::map<int, Period> periods;
        return readPeriods(db, periods) && lockPeriods(db, {periodNo})
            && rebuildOne(db, periodNo, periods, readSwitches(db), m_digits);
    }) ? 1 : 0;
}

int CGLAutoProcess::RebuildAll()
{
    return ZQRunInTransaction(ds(), m_error, [&](CQDataSource& db) {
        std::map<int, Period> periods;
        if (!readPeriods(db, periods))
            return false;
        std::set<int> numbers;
        for (const auto& entry : periods)
            numbers.insert(entry.first);
        if (!lockPeriods(db, numbers) || db.Execute(QStringLiteral("DELETE FROM ZQPeriodBalance")) < 0
            || db.Execute(QStringLiteral("DELETE FROM ZQPeriodBalanceDoc")) < 0)
            return false;
        const Switches on = readSwitches(db);
        for (const auto& entry : periods)
            if (!rebuildOne(db, entry.first, periods, on, m_digits))
                return false;
        return true;
    }) ? 1 : 0;
}

bool CGLAutoProcess::CheckBalances(QStringList* differences)
{
    CQDataSource* db = ds();
    QStringList diff;
    std::map<int, Period> periods;
    if (!db || !db->IsConnect() || !readPeriods(*db, periods)) {
        if (differences)
            *differences = QStringList{QStringLiteral("cannot read the periods")};
        return false;
    }
    const Switches on = readSwitches(*db);
    std::map<Key, Sums> expected;
    for (const auto& [no, p] : periods)
        if (!sumPeriod(*db, no, p, on, m_digits, expected))
            diff << QStringLiteral("cannot sum period %1").arg(no);

    std::map<Key, Sums> stored;
    CQRowset rs(db);
    QStringList cols{QStringLiteral("PeriodNo"), kAccountExpr + QStringLiteral(" AS a"), QStringLiteral("Debit"),
                     QStringLiteral("Credit")};
    for (int i = 0; i < kDims; ++i)
        cols << codeExpr(i) + QStringLiteral(" AS ") + QLatin1String(kDimColumns[i]);
    if (!rs.Open(QStringLiteral("SELECT %1 FROM ZQPeriodBalance").arg(cols.join(QStringLiteral(", "))))) {
        diff << QStringLiteral("cannot read the balances");
    } else {
        for (; !rs.IsEOF(); rs.FetchRow()) {
            Key k;
            k.period = rs.GetFieldValueInt(QStringLiteral("PeriodNo"));
            k.account = rs.GetFieldValue("a");
            for (int i = 0; i < kDims; ++i)
                k.codes[i] = rs.GetFieldValue(QLatin1String(kDimColumns[i]));
            if (stored.count(k)) {
                diff << QStringLiteral("%1: more than one row").arg(describe(k));
                continue;
            }
            stored[k] = {rs.GetFieldValueDouble(QStringLiteral("Debit")),
                         rs.GetFieldValueDouble(QStringLiteral("Credit"))};
        }
    }
    for (const auto& [k, s] : expected) {
        const auto it = stored.find(k);
        if (it == stored.end()) {
            diff << QStringLiteral("%1: missing (debit %2, credit %3)").arg(describe(k)).arg(s.debit).arg(s.credit);
        } else if (!ZQMoneyEqual(it->second.debit, s.debit) || !ZQMoneyEqual(it->second.credit, s.credit)) {
            diff << QStringLiteral("%1: debit %2 credit %3, lines sum to debit %4 credit %5")
                        .arg(describe(k))
                        .arg(it->second.debit)
                        .arg(it->second.credit)
                        .arg(s.debit)
                        .arg(s.credit);
        }
    }
    for (const auto& [k, s] : stored)
        if (!expected.count(k))
            diff << QStringLiteral("%1: no posted lines (debit %2, credit %3)").arg(describe(k)).arg(s.debit).arg(s.credit);
    if (differences)
        *differences = diff;
    return diff.isEmpty();
}
