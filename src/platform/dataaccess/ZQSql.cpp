#include "ZQSql.h"

#include "ZQDataAccess.h"

#include <QHash>

#include <algorithm>

#include <QVariant>

QString ZQEscape(const QString& value)
{
    QString out = value;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return out;
}

QString ZQQuote(const QString& value)
{
    return QLatin1Char('\'') + ZQEscape(value) + QLatin1Char('\'');
}

bool ZQIsIdentifier(const QString& name)
{
    if (name.isEmpty() || name.size() > 128)
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!(letter || (digit && i > 0)))
            return false;
    }
    return true;
}

bool ZQIsQualifiedIdentifier(const QString& name)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() > 2)
        return false;
    for (const QString& p : parts)
        if (!ZQIsIdentifier(p))
            return false;
    return true;
}

static QString likeEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString ZQLikeContains(const QString& text)
{
    return QLatin1Char('%') + likeEscape(text) + QLatin1Char('%');
}

QString ZQLikeStartsWith(const QString& text)
{
    return likeEscape(text) + QLatin1Char('%');
}

QString ZQLiteral(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    default:
        return ZQQuote(value.toString());
    }
}

// Walks an SQL text, calling emit for each character outside quotes and comments
// and copying quoted parts through unchanged.
template <typename OnPlain>
static void walkSql(const QString& sql, QString& out, OnPlain onPlain)
{
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += sql.mid(i, j - i);
            i = j;
        } else {
            onPlain(c, out);
            ++i;
        }
    }
}

QString ZQBindInline(const QString& sql, const QList<QVariant>& params)
{
    QString out;
    out.reserve(sql.size() + 16 * params.size());
    int k = 0;
    walkSql(sql, out, [&](QChar c, QString& o) {
        if (c == QLatin1Char('?') && k < params.size())
            o += ZQLiteral(params.at(k++));
        else
            o += c;
    });
    return out;
}

// True when the text holds something besides white space and comments.
static bool hasCode(const QString& s)
{
    int i = 0;
    while (i < s.size()) {
        if (s.mid(i, 2) == QLatin1String("--")) {
            const int j = s.indexOf(QLatin1Char('\n'), i);
            i = j < 0 ? s.size() : j;
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            const int j = s.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? s.size() : j + 2;
        } else {
            if (!s.at(i).isSpace())
                return true;
            ++i;
        }
    }
    return false;
}

QStringList ZQSplitStatements(const QString& script)
{
    QStringList result;
    QString cur;
    walkSql(script, cur, [&](QChar c, QString& o) {
        if (c == QLatin1Char(';')) {
            if (hasCode(o))
                result << o.trimmed();
            o.clear();
        } else {
            o += c;
        }
    });
    if (hasCode(cur))
        result << cur.trimmed();
    return result;
}

// Used by the PostgreSQL engine: "?" placeholders to "$n".
QString ZQNumberPlaceholders(const QString& sql, int* count)
{
    QString out;
    out.reserve(sql.size() + 8);
    int k = 0;
    walkSql(sql, out, [&](QChar c, QString& o) {
        if (c == QLatin1Char('?'))
            o += QLatin1Char('$') + QString::number(++k);
        else
            o += c;
    });
    if (count)
        *count = k;
    return out;
}

void ZQAddFromTo(QString& where, QList<QVariant>& params, const QString& column, const QString& from,
                 const QString& to)
{
    if (from.isEmpty())
        return;
    if (to.isEmpty()) {
        where += QStringLiteral(" AND %1 = ?").arg(column);
        params << from;
    } else {
        where += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(column);
        params << from << to;
    }
}

int ZQPaddedRowCount(int n)
{
    if (n >= 100)
        return n;
    int padded = 1;
    while (padded < n)
        padded *= 2;
    return std::min(padded, 100);
}

long ZQUpdateByKey(CQDataSource& ds, const QString& table, const QString& key, const QList<ZQKeyedColumn>& columns,
                   const std::vector<QVariantList>& rows)
{
    if (!ZQIsIdentifier(table) || !ZQIsIdentifier(key) || columns.isEmpty())
        return -1;
    for (const ZQKeyedColumn& c : columns)
        if (!ZQIsIdentifier(c.name))
            return -1;
    // The last values of each key, in the order the keys came.
    std::vector<const QVariantList*> last;
    QHash<QString, size_t> at;
    for (const QVariantList& r : rows) {
        if (r.size() != columns.size() + 1)
            return -1;
        const QString k = r.first().toString();
        if (auto it = at.constFind(k); it != at.constEnd())
            last[*it] = &r;
        else {
            at.insert(k, last.size());
            last.push_back(&r);
        }
    }
    // The rows are joined to the table by their keys, each table row found by
    // its key as the engine finds one row:
    //   UPDATE t SET a = v.column2, b = v.column3
    //   FROM (VALUES (?, ?, ?), ...) AS v WHERE t.key = v.column1
    // A key that is a number is read as one on the server (a bare value
    // there is text); rows that fill the statement are all nulls and match
    // no row.
    const bool numberKey = [&] {
        switch (last.empty() ? QMetaType::UnknownType : last.front()->first().typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short: return true;
        default: return false;
        }
    }();
    // The statement's text, by its shape (table, key, columns and their
    // types, rows): made once a thread and then only looked up, since a
    // costing sends some ten of 5,000 to 20,000 characters each time.
    const bool bare = ds.Dialect().IsSQLite();
    QString shape = table + QLatin1Char(' ') + key + (numberKey ? QLatin1String(" #") : QLatin1String(" $")) + (bare ? QLatin1String(" =") : QLatin1String(""));
    for (const ZQKeyedColumn& c : columns)
        shape += QLatin1Char(' ') + c.name + (c.number ? QLatin1Char('#') : QLatin1Char('$'));
    static thread_local QHash<QString, QString> texts;
    auto text = [&](int count) -> QString {
        const QString of = shape + QLatin1Char(' ') + QString::number(count);
        auto it = texts.constFind(of);
        if (it != texts.constEnd())
            return *it;
        // A file's engine takes each value with the type it was bound with
        // and gives it the column's type as it stores it: the casts the
        // server needs only lengthen the text it compiles (a hundred rows of
        // them are a good part of a first save's compiling).
        QString row = numberKey && !bare ? QStringLiteral("(CAST(? AS BIGINT)") : QStringLiteral("(?");
        QStringList sets;
        for (int c = 0; c < columns.size(); ++c) {
            row += columns.at(c).number && !bare ? QStringLiteral(", CAST(? AS DOUBLE PRECISION)") : QStringLiteral(", ?");
            sets << QStringLiteral("%1 = v.column%2").arg(columns.at(c).name).arg(c + 2);
        }
        row += QLatin1Char(')');
        if (texts.size() > 1000) // shapes the program does not repeat
            texts.clear();
        return *texts.insert(of, QStringLiteral("UPDATE %1 SET %2 FROM (VALUES ").arg(table, sets.join(QStringLiteral(", ")))
                                     + QStringList(count, row).join(QStringLiteral(", "))
                                     + QStringLiteral(") AS v WHERE %1.%2 = v.column1").arg(table, key));
    };
    constexpr size_t chunk = 100;
    long changed = 0;
    // On a server inside a unit of work nobody waits for the rows changed:
    // each statement goes with the connection's next one, in its round trip
    // (a failure fails that one and the unit); its rows are counted as given.
    const bool withNext = !bare && ds.InUnitOfWork();
    for (size_t from = 0; from < last.size(); from += chunk) {
        const size_t to = std::min(last.size(), from + chunk);
        const int count = ZQPaddedRowCount(int(to - from));
        QVariantList p;
        p.reserve(qsizetype(count) * (columns.size() + 1));
        for (size_t i = from; i < to; ++i)
            p += *last[i];
        for (int i = int(to - from); i < count; ++i)
            for (int c = 0; c <= columns.size(); ++c)
                p << QVariant();
        if (withNext) {
            if (!ds.ExecuteWithNext(text(count), p))
                return -1;
            changed += long(to - from);
            continue;
        }
        const long n = ds.Execute(text(count), p);
        if (n < 0)
            return -1;
        changed += n;
    }
    return changed;
}
