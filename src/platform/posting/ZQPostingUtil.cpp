/*
 * Gives posting code its date texts, its locks, its journal of effects and its transaction frame.
 * Dates are brought to one fixed-width form so that they can be compared as plain text, which
 * ZQClosedPeriods relies on. Row locks all end in lockOrdered and waiting key locks in lockKeys;
 * both do nothing unless the database is PostgreSQL. Deadlocks are kept away by one common order
 * of locking, so new callers should go through these functions rather than lock on their own. The
 * locks last until the surrounding transaction ends, so they have to be taken inside one.
 */
#include "ZQPostingUtil.h"
#include "ZQTexts.h"

#include "ZQUnitLocks.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQSql.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

QString ZQPostingDate(const QString& text)
{
    // Both patterns are tied to the start only, so a time after the date is ignored: "2024/3/5
    // 10:20" gives "2024/03/05". Day-first dates are taken with slashes only.
    static const QRegularExpression ymd(QStringLiteral("^\\s*(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})"));
    static const QRegularExpression dmy(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})"));
    int y = 0, m = 0, d = 0;
    QRegularExpressionMatch mt = ymd.match(text);
    if (mt.hasMatch()) {
        y = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        d = mt.captured(3).toInt();
    } else {
        mt = dmy.match(text);
        if (!mt.hasMatch())
            return QString();
        d = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        y = mt.captured(3).toInt();
    }
    // Must come before the validity check, since leap years follow the Christian year: 29/02/2567
    // becomes 2024/02/29, a real day, while 2567 itself is no leap year.
    if (y > 2400)
        y -= 543;
    const QDate date(y, m, d);
    if (!date.isValid())
        return QString();
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QString ZQPostingStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral(":00");
}

QString ZQWithProblemLines(const QString& heading, const QStringList& problems, int most)
{
    // The blank line is added only when lines follow it. Problems beyond the limit are dropped
    // without a mark.
    if (problems.isEmpty())
        return heading;
    return heading + QStringLiteral("\n\n") + problems.mid(0, most).join(QLatin1Char('\n'));
}

bool ZQClosedPeriods::Read(CQDataSource& ds)
{
    // Cleared first, so a second Read replaces the periods and a failed one leaves none.
    m_periods.clear();
    if (!ds.Dialect().TableExists(ds, QStringLiteral("ZQPeriod")))
        return true;
    CQRowset rs(&ds);
    if (!rs.Open(QStringLiteral("SELECT StartDate, StopDate, Status FROM ZQPeriod ORDER BY StartDate, PeriodNo")))
        return false;
    // The order of the query is kept because Hold lets the first covering period decide. A limit
    // that is no date becomes empty text, and Hold passes over that period. Any Status other than
    // 0 means open.
    for (; !rs.IsEOF(); rs.FetchRow())
        m_periods.push_back({ZQPostingDate(rs.GetFieldValue(1)), ZQPostingDate(rs.GetFieldValue(2)), rs.GetFieldValueInt(3) != 0});
    return true;
}

bool ZQClosedPeriods::Hold(const QString& day) const
{
    if (day.isEmpty())
        return false;
    // Text comparison equals date comparison only while both sides are zero-padded: "2024/1/5"
    // would sort after "2024/01/31" and miss January. Both limits belong to the period, and a day
    // outside all periods is not held.
    for (const Period& p : m_periods)
        if (!p.start.isEmpty() && !p.stop.isEmpty() && p.start <= day && day <= p.stop)
            return !p.open;
    return false;
}

namespace {
// Locks the rows whose key column holds one of the keys, in the order given
// (the key column first): SELECT ... FOR UPDATE on PostgreSQL, nothing on SQLite.
// With columns, each locked row is handed to read (the key column first, then
// the columns, in their order): what the locking read holds need not be read again.
bool lockOrdered(CQDataSource& ds, const QString& table, const QString& keyColumn, QStringList keys,
                 const QString& thenBy, const QString& extraWhere, const QVariantList& extraParams,
                 const QStringList& columns = {}, const std::function<void(CQRowset&)>& read = {})
{
    if (!ds.Dialect().IsPostgreSQL() || keys.isEmpty())
        return true;
    // Names cannot be bound as parameters and go into the statement text, hence the check. The
    // text of extraWhere is joined as given, with its values in extraParams.
    if (!ZQIsIdentifier(table) || !ZQIsIdentifier(keyColumn) || (!thenBy.isEmpty() && !ZQIsIdentifier(thenBy)))
        return false;
    keys.sort();
    keys.removeDuplicates();
    QStringList marks;
    QVariantList params;
    for (const QString& k : std::as_const(keys)) {
        marks << QStringLiteral("?");
        params << k;
    }
    for (const QString& c : columns)
        if (!ZQIsIdentifier(c))
            return false;
    const QString selected = columns.isEmpty() ? keyColumn : keyColumn + QStringLiteral(", ") + columns.join(QStringLiteral(", "));
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)").arg(selected, table, keyColumn, marks.join(QLatin1Char(',')));
    if (!extraWhere.isEmpty())
        sql += QStringLiteral(" AND ") + extraWhere;
    // This order, not that of the IN list, decides which row is locked first. Two units wanting A
    // and B both take A first, so neither holds B while waiting for A.
    sql += QStringLiteral(" ORDER BY %1").arg(keyColumn);
    if (!thenBy.isEmpty())
        sql += QStringLiteral(", ") + thenBy;
    sql += QStringLiteral(" FOR UPDATE");
    // The marks of extraWhere stand after the IN list, so its values must follow the keys.
    params << extraParams;
    CQRowset rs(&ds);
    if (!rs.Open(sql, params))
        return false;
    // The rows of a key, locked whole, are the unit's until it ends.
    if (extraWhere.isEmpty() && thenBy.isEmpty()) {
        // Only keys that came back with a row are noted: for A and B with only A stored, A alone
        // is noted, as a missing row cannot be locked. With an extra condition, other rows of the
        // key may be unlocked, so nothing is noted.
        QStringList locked;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            locked << rs.GetFieldValue(1);
            if (read)
                read(rs);
        }
        locked.removeDuplicates();
        ZQNoteUnitLocks(ds, table, keyColumn, locked);
    } else if (read) {
        for (; !rs.IsEOF(); rs.FetchRow())
            read(rs);
    }
    return true;
}
} // namespace

bool ZQLockRows(CQDataSource& ds, const QString& table, const QString& keyColumn, QStringList keys,
                const QString& extraWhere, const QVariantList& extraParams)
{
    return lockOrdered(ds, table, keyColumn, std::move(keys), QString(), extraWhere, extraParams);
}

bool ZQLockRowSet(CQDataSource& ds, QList<ZQRowLock> rows, const std::function<bool(const QString&)>& exists)
{
    return ZQLockRowSetReading(ds, std::move(rows), {}, {}, exists);
}

bool ZQLockRowSetReading(CQDataSource& ds, QList<ZQRowLock> rows,
                         const std::function<QStringList(const QString& table, const QString& keyColumn)>& columns,
                         const std::function<void(const QString& table, const QString& keyColumn, CQRowset& row)>& read,
                         const std::function<bool(const QString&)>& exists)
{
    if (!ds.Dialect().IsPostgreSQL())
        return true; // the writing unit holds the file's write lock
    // Trimmed before sorting, so that "A1 " and "A1" count as one key and blank ones drop out.
    for (ZQRowLock& l : rows)
        l.key = l.key.trimmed();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const ZQRowLock& l) { return l.key.isEmpty(); }), rows.end());
    // Brings the rows of one table and key column together, which the loop below needs, and fixes
    // the order between tables for all callers. Names are compared without letter case, keys with
    // it.
    std::sort(rows.begin(), rows.end(), [](const ZQRowLock& a, const ZQRowLock& b) {
        if (const int t = a.table.compare(b.table, Qt::CaseInsensitive))
            return t < 0;
        if (const int c = a.keyColumn.compare(b.keyColumn, Qt::CaseInsensitive))
            return c < 0;
        return a.key < b.key;
    });
    // One statement for each stretch of equal table and key column: rows (T1, a), (T1, b), (T2, a)
    // make two. The inner loop always takes at least row i itself, so i moves on.
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype j = i;
        QStringList keys;
        while (j < rows.size() && rows[j].table.compare(rows[i].table, Qt::CaseInsensitive) == 0
               && rows[j].keyColumn.compare(rows[i].keyColumn, Qt::CaseInsensitive) == 0)
            keys << rows[j++].key;
        const QString& table = rows[i].table;
        const QString& keyColumn = rows[i].keyColumn;
        const QStringList wanted = columns ? columns(table, keyColumn) : QStringList();
        // A table that exists denies is skipped, not failed. When no columns are wanted, read is
        // not called for that table even if it was given.
        if ((!exists || exists(table))
            && !lockOrdered(ds, table, keyColumn, keys, QString(), QString(), {}, wanted,
                            wanted.isEmpty() || !read ? std::function<void(CQRowset&)>()
                                                     : std::function<void(CQRowset&)>([&](CQRowset& row) { read(table, keyColumn, row); })))
            return false;
        i = j;
    }
    return true;
}

bool ZQLockLines(CQDataSource& ds, const QString& table, const QString& docColumn, const QString& lineColumn,
                 QStringList docNos)
{
    // Ordering by line as well keeps two units from meeting crosswise inside one document.
    return lockOrdered(ds, table, docColumn, std::move(docNos), lineColumn, QString(), {});
}

namespace {
// A stable 64-bit hash of a text (FNV-1a over its UTF-8 bytes): the same key
// gives the same lock in every process.
qint64 keyHash(const QString& key)
{
    quint64 h = 1469598103934665603ULL;
    for (const char c : key.toUtf8()) {
        // The cast to quint8 keeps bytes above 127 from being sign-extended where char is signed,
        // which would change the hash from one platform to another.
        h ^= quint64(quint8(c));
        h *= 1099511628211ULL;
    }
    return qint64(h);
}
} // namespace

namespace {
// The keys' locks as numbers, in the keys' sorted order.
QVariantList lockNumbers(QStringList keys)
{
    // Sorted by key text, not by hash; any order serves as long as all callers use the same one.
    keys.sort();
    keys.removeDuplicates();
    QVariantList out;
    for (const QString& k : std::as_const(keys))
        out << QVariant::fromValue(keyHash(k));
    return out;
}

// The rows of numbered lock numbers a statement takes them from, in their
// order: "(VALUES (CAST(? AS BIGINT), 1), ...) AS v (k, n)".
QString numberedValues(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << QStringLiteral("(CAST(? AS BIGINT), %1)").arg(i);
    return QStringLiteral("(VALUES %1) AS v (k, n)").arg(rows.join(QStringLiteral(", ")));
}

// Locks are taken a few hundred to a statement: one round trip for the keys
// of a save, each lock taken in the keys' order as the rows come in order.
const int kLocksPerStatement = 500;

bool lockKeys(CQDataSource& ds, QStringList keys, bool shared, bool withNext = false)
{
    if (!ds.Dialect().IsPostgreSQL() || keys.isEmpty())
        return true;
    const QVariantList numbers = lockNumbers(std::move(keys));
    const QString take = shared ? QStringLiteral("pg_advisory_xact_lock_shared") : QStringLiteral("pg_advisory_xact_lock");
    for (int at = 0; at < numbers.size(); at += kLocksPerStatement) {
        const QVariantList part = numbers.mid(at, kLocksPerStatement);
        // OFFSET 0 keeps PostgreSQL from merging the subquery into the outer one, so the rows are
        // sorted before the lock function is called on them. COUNT folds the calls into a single
        // result row.
        const QString sql = QStringLiteral("SELECT COUNT(%1(s.k)) FROM (SELECT k FROM %2 ORDER BY n OFFSET 0) AS s")
                                .arg(take, numberedValues(int(part.size())));
        // Here true means only that the statement was handed over; the locks are not to be counted
        // on until the next statement has succeeded.
        if (withNext) {
            if (!ds.ExecuteWithNext(sql, part))
                return false;
            continue;
        }
        CQRowset rs(&ds);
        if (!rs.Open(sql, part))
            return false;
    }
    return true;
}
} // namespace

bool ZQLockKeys(CQDataSource& ds, QStringList keys) { return lockKeys(ds, std::move(keys), false); }

bool ZQLockKeysWithNext(CQDataSource& ds, QStringList keys) { return lockKeys(ds, std::move(keys), false, true); }

bool ZQLockKeysShared(CQDataSource& ds, QStringList keys) { return lockKeys(ds, std::move(keys), true); }

bool ZQTryLockKeys(CQDataSource& ds, const QStringList& keys, QStringList& taken)
{
    taken.clear();
    if (!ds.Dialect().IsPostgreSQL()) {
        // The keys come back as given here, while PostgreSQL gives them sorted and without
        // duplicates.
        taken = keys;
        return true;
    }
    QStringList sorted = keys;
    sorted.sort();
    sorted.removeDuplicates();
    for (int at = 0; at < sorted.size(); at += kLocksPerStatement) {
        const QStringList part = sorted.mid(at, kLocksPerStatement);
        QVariantList numbers;
        for (const QString& k : part)
            numbers << QVariant::fromValue(keyHash(k));
        CQRowset rs(&ds);
        // The lock is tried in the WHERE clause, so only rows whose lock was obtained come back.
        // With three keys and the middle one held elsewhere, n is 0 and 2.
        if (!rs.Open(QStringLiteral("SELECT s.n FROM (SELECT k, n FROM %1 ORDER BY n OFFSET 0) AS s "
                                    "WHERE pg_try_advisory_xact_lock(s.k)")
                         .arg(numberedValues(int(part.size()))),
                     numbers))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            taken << part.value(rs.GetFieldValueInt(1));
    }
    return true;
}

// found stays false both when no effect is stored and when the read failed.
ZQEffect ZQReadEffect(CQDataSource& ds, const QString& kind, const QString& key)
{
    ZQEffect e;
    CQRowset rs(&ds);
    if (rs.Open(QStringLiteral("SELECT TargetKey, Amount FROM ZQProcessEffect WHERE EffectKind = ? AND EffectKey = ?"),
                {kind, key})
        && !rs.IsEOF()) {
        e.found = true;
        e.target = rs.GetFieldValue("TargetKey");
        e.amount = rs.GetFieldValueDouble(QStringLiteral("Amount"));
    }
    return e;
}

// Delete and insert are two statements, so call this inside a transaction; otherwise a failed
// insert leaves the old effect gone.
bool ZQWriteEffect(CQDataSource& ds, const QString& kind, const QString& key, const QString& target, double amount,
                   const QString& docNo, bool stored)
{
    if (stored && !ZQDeleteEffect(ds, kind, key))
        return false;
    return ds.Execute(QStringLiteral("INSERT INTO ZQProcessEffect (EffectKind, EffectKey, TargetKey, Amount, DocNo, "
                                     "CreateDateTime) VALUES (?, ?, ?, ?, ?, ?)"),
                      {kind, key, target, amount, docNo, ZQPostingStamp()})
        == 1;
}

bool ZQDeleteEffect(CQDataSource& ds, const QString& kind, const QString& key)
{
    // Deleting nothing counts as success, which lets ZQWriteEffect run with stored true for a key
    // that has no effect yet.
    return ds.Execute(QStringLiteral("DELETE FROM ZQProcessEffect WHERE EffectKind = ? AND EffectKey = ?"), {kind, key})
        >= 0;
}

bool ZQRunInTransaction(CQDataSource* db, QString& error, const std::function<bool(CQDataSource&)>& body)
{
    error.clear();
    if (!db || !db->IsConnect()) {
        error = ZQRes(QStringLiteral("ENGINE_NO_DATABASE"));
        return false;
    }
    CQTransaction tr(db);
    if (!tr.StartTransaction()) {
        error = db->GetLastError();
        return false;
    }
    if (!body(*db)) {
        // A reason set by body wins over the database's own. It is read before Abort, so that the
        // rollback cannot replace the message.
        if (error.isEmpty())
            error = db->GetLastError();
        tr.Abort();
        return false;
    }
    if (!tr.Commit()) {
        error = db->GetLastError();
        return false;
    }
    // error was cleared at the start but may hold text that body set, so success is told by the
    // return value, not by an empty error.
    return true;
}
