#include "CExQList.h"
#include "ZQTypedNumber.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQFindListTitle.h"
#include "ZQGridFit.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QMutex>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Words an expression of the find settings may use besides names.
const QSet<QString>& keywords()
{
    static const QSet<QString> k = {
        QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("IN"),
        QStringLiteral("IS"), QStringLiteral("NULL"), QStringLiteral("LIKE"), QStringLiteral("ILIKE"),
        QStringLiteral("BETWEEN"), QStringLiteral("ESCAPE"), QStringLiteral("CASE"), QStringLiteral("WHEN"),
        QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("END"), QStringLiteral("AS"),
        QStringLiteral("ASC"), QStringLiteral("DESC"), QStringLiteral("NULLS"), QStringLiteral("FIRST"),
        QStringLiteral("LAST"), QStringLiteral("DISTINCT"), QStringLiteral("EXISTS"), QStringLiteral("SELECT"),
        QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("BY"),
        QStringLiteral("HAVING"), QStringLiteral("ORDER"), QStringLiteral("LIMIT"), QStringLiteral("ALL"),
        QStringLiteral("ANY"), QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("TEXT"),
        QStringLiteral("INTEGER"), QStringLiteral("INT"), QStringLiteral("REAL"), QStringLiteral("DOUBLE"),
        QStringLiteral("PRECISION"), QStringLiteral("NUMERIC"), QStringLiteral("DECIMAL"), QStringLiteral("VARCHAR"),
        QStringLiteral("JOIN"), QStringLiteral("INNER"), QStringLiteral("LEFT"), QStringLiteral("OUTER"),
        QStringLiteral("ON"),
    };
    return k;
}

// Words that start or change statements: never part of a find setting.
const QSet<QString>& forbidden()
{
    static const QSet<QString> k = {
        QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"), QStringLiteral("DROP"),
        QStringLiteral("CREATE"), QStringLiteral("ALTER"), QStringLiteral("ATTACH"), QStringLiteral("DETACH"),
        QStringLiteral("PRAGMA"), QStringLiteral("GRANT"), QStringLiteral("REVOKE"), QStringLiteral("COPY"),
        QStringLiteral("EXEC"), QStringLiteral("EXECUTE"), QStringLiteral("TRUNCATE"), QStringLiteral("INTO"),
        QStringLiteral("VACUUM"), QStringLiteral("ANALYZE"), QStringLiteral("REINDEX"), QStringLiteral("LOCK"),
        QStringLiteral("SET"), QStringLiteral("RESET"), QStringLiteral("CALL"), QStringLiteral("DO"),
        QStringLiteral("LISTEN"), QStringLiteral("NOTIFY"), QStringLiteral("LOAD"), QStringLiteral("BEGIN"),
        QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"),
        QStringLiteral("WITH"), QStringLiteral("RETURNING"), QStringLiteral("UNION"),
    };
    return k;
}

// Functions both engines share that read and nothing else.
const QSet<QString>& functions()
{
    static const QSet<QString> k = {
        QStringLiteral("COALESCE"), QStringLiteral("NULLIF"), QStringLiteral("UPPER"), QStringLiteral("LOWER"),
        QStringLiteral("LENGTH"), QStringLiteral("SUBSTR"), QStringLiteral("SUBSTRING"), QStringLiteral("TRIM"),
        QStringLiteral("LTRIM"), QStringLiteral("RTRIM"), QStringLiteral("REPLACE"), QStringLiteral("ABS"),
        QStringLiteral("ROUND"), QStringLiteral("CAST"), QStringLiteral("SUM"), QStringLiteral("MIN"),
        QStringLiteral("MAX"), QStringLiteral("COUNT"), QStringLiteral("AVG"),
    };
    return k;
}

struct Tok {
    enum Kind { Ident, Number, String, Op, Open, Close, Comma, Dot, Star } kind;
    QString text;
};

bool isIdentStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool isIdentChar(QChar c) { return isIdentStart(c) || (c >= u'0' && c <= u'9'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool lex(const QString& s, QList<Tok>& out, QString* error)
{
    auto fail = [&](const QString& key, const QString& arg = QString()) {
        if (error)
            *error = arg.isNull() ? ZQRes(key) : ZQRes(key).arg(arg);
        return false;
    };
    const qsizetype n = s.size();
    int depth = 0;
    for (qsizetype i = 0; i < n;) {
        const QChar c = s.at(i);
        const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
        } else if ((c == u'-' && next == u'-') || (c == u'/' && next == u'*')) {
            return fail(QStringLiteral("EXQLIST_BAD_COMMENT"));
        } else if (c == u';') {
            return fail(QStringLiteral("EXQLIST_BAD_SEMICOLON"));
        } else if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            QString text;
            for (;;) {
                if (j >= n)
                    return fail(QStringLiteral("EXQLIST_BAD_QUOTE"));
                if (s.at(j) == c) {
                    if (j + 1 < n && s.at(j + 1) == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += s.at(j++);
            }
            if (c == u'"') {
                if (!ZQIsIdentifier(text))
                    return fail(QStringLiteral("EXQLIST_BAD_COLUMN"), text);
                out.append({Tok::Ident, text});
            } else {
                out.append({Tok::String, text});
            }
            i = j + 1;
        } else if (isIdentStart(c)) {
            qsizetype j = i;
            while (j < n && isIdentChar(s.at(j)))
                ++j;
            out.append({Tok::Ident, s.mid(i, j - i)});
            i = j;
        } else if (isDigit(c) || (c == u'.' && isDigit(next))) {
            qsizetype j = i;
            while (j < n && (isDigit(s.at(j)) || s.at(j) == u'.'))
                ++j;
            if (j < n && (s.at(j) == u'e' || s.at(j) == u'E')) {
                ++j;
                if (j < n && (s.at(j) == u'+' || s.at(j) == u'-'))
                    ++j;
                while (j < n && isDigit(s.at(j)))
                    ++j;
            }
            if (j < n && isIdentStart(s.at(j)))
                return fail(QStringLiteral("EXQLIST_BAD_CHAR"), QString(s.at(j)));
            out.append({Tok::Number, s.mid(i, j - i)});
            i = j;
        } else if (c == u'(') {
            ++depth;
            out.append({Tok::Open, QStringLiteral("(")});
            ++i;
        } else if (c == u')') {
            if (--depth < 0)
                return fail(QStringLiteral("EXQLIST_BAD_PAREN"));
            out.append({Tok::Close, QStringLiteral(")")});
            ++i;
        } else if (c == u',') {
            out.append({Tok::Comma, QStringLiteral(",")});
            ++i;
        } else if (c == u'.') {
            out.append({Tok::Dot, QStringLiteral(".")});
            ++i;
        } else if (c == u'*') {
            out.append({Tok::Star, QStringLiteral("*")});
            ++i;
        } else {
            static const QStringList twoChar = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                                QStringLiteral("!="), QStringLiteral("||")};
            const QString two = s.mid(i, 2);
            if (twoChar.contains(two)) {
                out.append({Tok::Op, two});
                i += 2;
            } else if (QStringLiteral("=<>+-/%").contains(c)) {
                out.append({Tok::Op, QString(c)});
                ++i;
            } else {
                return fail(QStringLiteral("EXQLIST_BAD_CHAR"), QString(c));
            }
        }
    }
    if (depth != 0)
        return fail(QStringLiteral("EXQLIST_BAD_PAREN"));
    return true;
}

// A column named alone, with or without its table: "Code", "ZQAR.Code".
bool isPlainColumn(const QString& expression)
{
    return ZQIsQualifiedIdentifier(expression.trimmed());
}

// Splits at commas outside parentheses and quotes.
QStringList splitTopLevel(const QString& text)
{
    QStringList parts;
    QString cur;
    int depth = 0;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            parts << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty())
        parts << cur.trimmed();
    return parts;
}

// An ORDER BY item without its direction: "a.b DESC" -> "a.b".
QString withoutDirection(const QString& item)
{
    static const QStringList tails = {QStringLiteral(" ASC"), QStringLiteral(" DESC"),
                                      QStringLiteral(" NULLS FIRST"), QStringLiteral(" NULLS LAST")};
    QString s = item.trimmed();
    for (bool again = true; again;) {
        again = false;
        for (const QString& t : tails)
            if (s.endsWith(t, Qt::CaseInsensitive)) {
                s.chop(t.size());
                s = s.trimmed();
                again = true;
            }
    }
    return s;
}

// " AS alias" at the end of a field (the last one outside quotes and parentheses).
qsizetype aliasPos(const QString& field)
{
    int depth = 0;
    QChar quote;
    qsizetype found = -1;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && c.isSpace() && field.mid(i + 1, 3).compare(QStringLiteral("AS "), Qt::CaseInsensitive) == 0) {
            found = i;
        }
    }
    return found;
}

QColor fromColorRef(int ref) { return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); }

// Whether a number's text can hold the text: the engines write a number
// with digits, a sign, a point and an exponent only (no number the books
// keep is infinite or not a number).
bool mayBeInNumber(const QString& text)
{
    for (QChar c : text)
        if (!isDigit(c) && !QStringLiteral(".+-eE").contains(c))
            return false;
    return true;
}

// The texts a CASE expression gives when each of its results is a text
// written in it (or NULL): true with them, false for any other expression.
bool caseTexts(const QString& expression, QStringList& texts)
{
    QList<Tok> t;
    if (!lex(expression, t, nullptr) || t.size() < 5)
        return false;
    const auto word = [&t](qsizetype i, const char* w) {
        return i < t.size() && t.at(i).kind == Tok::Ident && t.at(i).text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    if (!word(0, "CASE") || !word(t.size() - 1, "END"))
        return false;
    int level = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (word(i, "CASE")) {
            ++level;
        } else if (word(i, "END")) {
            if (--level == 0 && i != t.size() - 1)
                return false; // the CASE is only a part of the expression
        } else if (level == 1 && (word(i, "THEN") || word(i, "ELSE"))) {
            const qsizetype v = i + 1;
            if (v < t.size() && t.at(v).kind == Tok::String)
                texts << t.at(v).text;
            else if (!word(v, "NULL"))
                return false;
            if (!word(v + 1, "WHEN") && !word(v + 1, "ELSE") && !word(v + 1, "END"))
                return false;
            i = v;
        }
    }
    return level == 0;
}

// The condition that a value's text holds the search text (from its
// beginning with style 0, anywhere with any other style), its pattern added
// to params; the beginning of a plain column's value as a range of its
// prefix index where it has one.
QString textLike(const ZQDialect& d, int style, const QString& value, bool plain, const QString& text, QVariantList& params)
{
    const QString like = style == 0 ? ZQLikeStartsWith(text) : ZQLikeContains(text);
    if (style == 0 && plain) {
        params << like;
        return d.PrefixLike(value);
    }
    return d.LikeAnyCase(value, like, params);
}

// The condition that a date column's stored value ("YYYY/MM/DD") shows the
// search text as the list shows dates: a date typed as shown is matched in
// its stored form. Empty when no shown date holds the text.
QString dateTerm(const ZQDialect& d, int style, const QString& column, const QString& text, QVariantList& params)
{
    QStringList any;
    for (const XStoredDateMatch& m : XStoredDateMatches(text, style == 0)) {
        params << m.like;
        QString term = d.PrefixLike(column);
        if (!m.from.isEmpty()) {
            term = QStringLiteral("(%1 AND %2 >= ? AND %2 < ?)").arg(term, column);
            params << m.from << m.to;
        }
        any << term;
    }
    return any.size() > 1 ? u'(' + any.join(QStringLiteral(" OR ")) + u')' : any.value(0);
}

// The condition that a number column holds the search text: its text holds
// the number typed (thousands separators left out), or, for a number typed
// whole, its value is that number at the decimals the list shows it with
// ("1,234.50" finds 1234.5). Empty when no number holds the text.
QString numberTerm(const ZQDialect& d, int style, const QString& column, const QString& text, QVariantList& params)
{
    double value = 0;
    const bool whole = ZQPlainNumber(text, value, false, true);
    const QString plain = whole ? QString(text).remove(u',').trimmed() : text;
    QStringList any;
    if (mayBeInNumber(plain))
        any << textLike(d, style, column, true, plain, params);
    if (whole) {
        const qsizetype point = plain.indexOf(u'.');
        const int typed = point < 0 ? 0 : int(plain.size() - point - 1);
        const double half = 0.5 / std::pow(10.0, std::max(typed, XNumberDigits(column.section(u'.', -1))));
        any << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column);
        params << value - half << value + half;
    }
    return any.size() > 1 ? u'(' + any.join(QStringLiteral(" OR ")) + u')' : any.value(0);
}

// The most rows a text index may find for one column of a search and still
// be read: its matches are kept by the engine while the statement runs. A
// text that more rows hold is searched by a reading of the table, which stops
// at the page's last match.
constexpr int kMostIndexedMatches = 1000;

// Whether a text index finds at most kMostIndexedMatches rows of a column
// holding the text. Remembered a while: a list asks it twice for one search
// (for the keys of its matches, then for their rows) and again at each
// scroll; an answer that has gone stale costs time, never a row.
bool fewIndexedMatches(CQDataSource& ds, const QString& table, const QString& column, const QString& text)
{
    struct Answer {
        QString key;
        bool few;
        qint64 at;
    };
    static QMutex lock;
    static QList<Answer> answers; // the latest last
    static QElapsedTimer clock;
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(quintptr(&ds)).arg(table.toLower(), column.toLower(), text);
    {
        QMutexLocker hold(&lock);
        if (!clock.isValid())
            clock.start();
        for (qsizetype i = answers.size() - 1; i >= 0; --i)
            if (answers.at(i).key == key) {
                if (clock.elapsed() - answers.at(i).at < 20000)
                    return answers.at(i).few;
                answers.removeAt(i);
                break;
            }
    }
    QVariantList params;
    const QString sql = ds.Dialect().TextIndexProbe(table, column, kMostIndexedMatches + 1, text, params);
    CQRowset rs(&ds);
    if (!rs.Open(sql, params) || rs.IsEOF()) // the program's own reading of the index: not the settings' text
        return false;
    const bool few = rs.GetFieldValueInt(1) <= kMostIndexedMatches;
    QMutexLocker hold(&lock);
    if (answers.size() >= 64)
        answers.removeFirst();
    answers.append(Answer{key, few, clock.elapsed()});
    return few;
}

// The condition that a plain text column holds the search text anywhere,
// read from the column's text index (its pattern added to params); empty
// where the column has none, the index does not serve the text, or more than
// kMostIndexedMatches rows hold it.
QString indexedTerm(CQDataSource& ds, int style, const QString& qualifier, const QString& table, const QString& column,
                    const QString& text, QVariantList& params)
{
    const ZQDialect& d = ds.Dialect();
    if (style == 0 || !ZQDialect::TextIndexServes(text) || !d.TextIndexColumns(ds, table).contains(column, Qt::CaseInsensitive)
        || !fewIndexedMatches(ds, table, column, text))
        return QString();
    return d.TextIndexHolds(qualifier, table, column, text, params);
}

// The condition that the value of one shown column holds the search text
// (from its beginning with style 0, anywhere with any other style), its
// pattern added to params; empty when no value of the column can hold it.
QString searchTerm(CQDataSource& ds, ZQFindSqlCheck& check, int style, const QString& expression, const QString& text,
                   QVariantList& params, bool useIndexes, bool& indexed)
{
    const ZQDialect& d = ds.Dialect();
    indexed = false;
    const auto valueLike = [&](const QString& value, bool plain) { return textLike(d, style, value, plain, text, params); };
    if (isPlainColumn(expression)) {
        const QString table = check.TableOf(expression);
        const QString column = expression.section(u'.', -1).trimmed();
        if (!table.isEmpty() && d.NumberColumns(ds, table).contains(column, Qt::CaseInsensitive))
            return numberTerm(d, style, expression.trimmed(), text, params);
        if (XIsDateName(column))
            return dateTerm(d, style, expression.trimmed(), text, params);
        const QString qualifier = expression.contains(u'.') ? expression.section(u'.', 0, -2).trimmed() : table;
        if (const QString term = useIndexes ? indexedTerm(ds, style, qualifier, table, column, text, params) : QString();
            !term.isEmpty()) {
            indexed = true;
            return term;
        }
        return valueLike(expression.trimmed(), true);
    }
    // A state shown as one of the texts the setting writes ("CASE WHEN
    // IsCancel = 1 THEN 'cancelled' ... END"): the search holds for no row
    // when none of them holds the text.
    QStringList texts;
    if (caseTexts(expression, texts)) {
        bool any = false;
        for (const QString& t : std::as_const(texts))
            any = any || (style == 0 ? t.startsWith(text, Qt::CaseInsensitive) : t.contains(text, Qt::CaseInsensitive));
        if (!any)
            return QString();
    }
    // A value looked up in another table by a column of the listed row, the
    // largest (or smallest) of its rows: "(SELECT MAX(ZQAR.Name1) FROM ZQAR
    // WHERE ZQAR.Code = ZQArInvoice.ArCode)". Asked row by row, it is a
    // look-up for every row the list reads; the same rows are those whose
    // column is one of the codes whose largest value holds the text, which
    // the engine finds once, by a read of the other table.
    static const QRegularExpression lookup(
        QStringLiteral("^\\(\\s*SELECT\\s+(MAX|MIN)\\s*\\(\\s*([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)\\s*\\)\\s+"
                       "FROM\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+WHERE\\s+([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*"
                       "([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)\\s*\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = lookup.match(expression.trimmed());
    if (m.hasMatch() && m.captured(2).compare(m.captured(4), Qt::CaseInsensitive) == 0) {
        const QString table = m.captured(4), value = m.captured(3);
        const bool left = m.captured(5).compare(table, Qt::CaseInsensitive) == 0;
        const bool right = m.captured(7).compare(table, Qt::CaseInsensitive) == 0;
        if (left != right) {
            const QString code = left ? m.captured(6) : m.captured(8);
            const QString outer = left ? m.captured(7) + u'.' + m.captured(8) : m.captured(5) + u'.' + m.captured(6);
            // The other table's value read from its text index, where it
            // serves: on the server the codes are then given to the listed
            // table's index of them as a list, which a condition of other
            // columns beside it (OR) still reads by its indexes; a list asked
            // of a subquery (IN) is looked up row by row over the whole table.
            QString holds = useIndexes ? indexedTerm(ds, style, table, table, value, text, params) : QString();
            indexed = !holds.isEmpty();
            const bool listed = indexed && d.IsPostgreSQL();
            if (holds.isEmpty())
                holds = valueLike(table + u'.' + value, true);
            const QString codes = QStringLiteral("SELECT %1.%2 FROM %1 WHERE %3 AND %1.%4 = (SELECT %5(zq_l.%4) FROM %1 zq_l "
                                                 "WHERE zq_l.%2 = %1.%2)")
                                      .arg(table, code, holds, value, m.captured(1).toUpper());
            return (listed ? QStringLiteral("%1 = ANY (ARRAY(%2))") : QStringLiteral("%1 IN (%2)")).arg(outer, codes);
        }
    }
    return valueLike(expression, false);
}

// The most rows read by their keys in one statement. The condition has a
// term a row: a key of several columns is one OR chain, which SQLite refuses
// past a depth of a thousand; a key of one column is an IN list of a value a
// row, which either engine refuses past its number of bound values.
constexpr int kMostKeyedRows = 400;

// The condition of the rows whose key holds one of the values given (a
// value for each column of the key; NULL by IS NULL), the values added to
// params; false for none. At most kMostKeyedRows rows.
QString keysCondition(const QString& table, const QStringList& key, const QList<QVariantList>& rows, QVariantList& params)
{
    QStringList any;
    if (key.size() == 1) {
        QStringList marks;
        bool nulls = false;
        for (const QVariantList& r : rows) {
            if (r.value(0).isNull()) {
                nulls = true;
                continue;
            }
            marks << QStringLiteral("?");
            params << r.value(0);
        }
        if (!marks.isEmpty())
            any << QStringLiteral("%1.%2 IN (%3)").arg(table, key.constFirst(), marks.join(QStringLiteral(", ")));
        if (nulls)
            any << QStringLiteral("%1.%2 IS NULL").arg(table, key.constFirst());
    } else {
        for (const QVariantList& r : rows) {
            QStringList all;
            for (int i = 0; i < key.size(); ++i) {
                if (r.value(i).isNull()) {
                    all << QStringLiteral("%1.%2 IS NULL").arg(table, key.at(i));
                } else {
                    all << QStringLiteral("%1.%2 = ?").arg(table, key.at(i));
                    params << r.value(i);
                }
            }
            any << u'(' + all.join(QStringLiteral(" AND ")) + u')';
        }
    }
    return any.isEmpty() ? QStringLiteral("1 = 0") : u'(' + any.join(QStringLiteral(" OR ")) + u')';
}

} // namespace

QString ZQFindColumn::expression() const
{
    const qsizetype p = aliasPos(field);
    return (p < 0 ? field : field.left(p)).trimmed();
}

QString ZQFindColumn::alias() const
{
    const qsizetype p = aliasPos(field);
    if (p >= 0)
        return field.mid(p + 4).trimmed();
    const QString e = expression();
    return e.mid(e.lastIndexOf(u'.') + 1);
}

QRect ZQFindConfig::rect() const
{
    int v[4] = {20, 20, 750, 550};
    const QStringList parts = findRect.split(u'\t');
    // A part counts only when its tab is there.
    for (int i = 0; i < 4 && i + 1 < parts.size(); ++i) {
        bool ok = false;
        const int x = parts.at(i).trimmed().toInt(&ok);
        if (ok)
            v[i] = x;
    }
    return QRect(QPoint(v[0], v[1]), QPoint(v[2] - 1, v[3] - 1));
}

QString ZQFindListTitle(const QString& title)
{
    return title.trimmed().isEmpty() ? ZQRes(QStringLiteral("FIND_LIST_TITLE")) : ZQTexts::Instance().FindListText(title);
}

bool ZQLoadFindConfig(CQDataSource& ds, const QString& key, ZQFindConfig& out)
{
    out = ZQFindConfig();
    out.key = key;
    CQRowset rs(&ds);
    if (!rs.Open(QStringLiteral("SELECT MainTable, JoinTable, FilterBy, SortBy, TransTitle, FindRect, SearchStyle, "
                                "IsSearchFirst, DisplayStyle FROM ZQSysTRFormat WHERE TransKey = ?"),
                 {key})
        || rs.GetRecordCount() < 1)
        return false;
    out.mainTable = rs.GetFieldValue("MainTable").trimmed();
    out.joinTable = rs.GetFieldValue("JoinTable").trimmed();
    out.filterBy = rs.GetFieldValue("FilterBy").trimmed();
    out.sortBy = rs.GetFieldValue("SortBy").trimmed();
    out.title = rs.GetFieldValue("TransTitle").trimmed();
    out.findRect = rs.GetFieldValue("FindRect");
    out.searchStyle = rs.IsNull(QStringLiteral("SearchStyle")) ? -1 : rs.GetFieldValueInt("SearchStyle");
    out.isSearchFirst = rs.GetFieldValueInt("IsSearchFirst");
    out.displayStyle = rs.IsNull(QStringLiteral("DisplayStyle")) ? -1 : rs.GetFieldValueInt("DisplayStyle");
    if (rs.Open(QStringLiteral("SELECT FieldName, ColText, SortBy, ColWidth, ColAlign, ColColor FROM ZQSysTRFind "
                               "WHERE TransKey = ? ORDER BY LineNumber"),
                {key})) {
        for (bool more = rs.GetRecordCount() > 0; more; more = rs.FetchRow()) {
            ZQFindColumn c;
            c.field = rs.GetFieldValue("FieldName").trimmed();
            if (c.field.isEmpty())
                continue;
            c.caption = rs.GetFieldValue("ColText");
            c.sortBy = rs.GetFieldValue("SortBy").trimmed();
            c.width = rs.IsNull(QStringLiteral("ColWidth")) ? 100 : rs.GetFieldValueInt("ColWidth");
            c.align = rs.GetFieldValueInt("ColAlign");
            c.color = rs.GetFieldValueInt("ColColor");
            out.columns.append(c);
        }
    }
    return true;
}

// --- checks ---------------------------------------------------------------

bool ZQFindSqlCheck::tableColumns(const QString& table, QStringList& cols)
{
    const QString k = table.toLower();
    if (auto it = m_columns.constFind(k); it != m_columns.constEnd()) {
        cols = *it;
        return !cols.isEmpty();
    }
    cols.clear();
    if (ZQIsIdentifier(table) && m_ds.Dialect().TableExists(m_ds, table))
        cols = m_ds.Dialect().Columns(m_ds, table);
    m_columns.insert(k, cols);
    return !cols.isEmpty();
}

bool ZQFindSqlCheck::CheckTable(const QString& table, QString* error)
{
    QStringList cols;
    if (tableColumns(table, cols))
        return true;
    if (error)
        *error = ZQRes(QStringLiteral("EXQLIST_BAD_TABLE")).arg(table);
    return false;
}

QString ZQFindSqlCheck::TableOf(const QString& column)
{
    const QString c = column.trimmed();
    if (!ZQIsQualifiedIdentifier(c))
        return QString();
    const qsizetype dot = c.lastIndexOf(u'.');
    const QString name = c.mid(dot + 1);
    QStringList candidates;
    if (dot < 0) {
        candidates = m_tables;
    } else if (auto it = m_alias.constFind(c.left(dot).toLower()); it != m_alias.constEnd()) {
        candidates << *it;
    } else {
        for (const QString& t : std::as_const(m_tables))
            if (t.compare(c.left(dot), Qt::CaseInsensitive) == 0)
                candidates << t;
    }
    QString found;
    for (const QString& t : std::as_const(candidates)) {
        QStringList cols;
        if (!tableColumns(t, cols) || !cols.contains(name, Qt::CaseInsensitive))
            continue;
        if (!found.isEmpty() && found.compare(t, Qt::CaseInsensitive) != 0)
            return QString();
        found = t;
    }
    return found;
}

bool ZQFindSqlCheck::CheckFromList(const QString& from, QString* error)
{
    m_tables.clear();
    m_alias.clear();
    QList<Tok> toks;
    if (!lex(from, toks, error))
        return false;
    // table [AS] [alias] {, table [AS] [alias]}
    qsizetype i = 0;
    while (i < toks.size()) {
        if (toks.at(i).kind != Tok::Ident || keywords().contains(toks.at(i).text.toUpper())
            || forbidden().contains(toks.at(i).text.toUpper())) {
            if (error)
                *error = ZQRes(QStringLiteral("EXQLIST_BAD_WORD")).arg(toks.at(i).text);
            return false;
        }
        const QString table = toks.at(i).text;
        if (!CheckTable(table, error))
            return false;
        m_tables << table;
        ++i;
        if (i < toks.size() && toks.at(i).kind == Tok::Ident && toks.at(i).text.compare(QStringLiteral("AS"), Qt::CaseInsensitive) == 0)
            ++i;
        if (i < toks.size() && toks.at(i).kind == Tok::Ident) {
            const QString a = toks.at(i).text;
            if (keywords().contains(a.toUpper()) || forbidden().contains(a.toUpper())) {
                if (error)
                    *error = ZQRes(QStringLiteral("EXQLIST_BAD_WORD")).arg(a);
                return false;
            }
            m_alias.insert(a.toLower(), table);
            ++i;
        }
        if (i < toks.size()) {
            if (toks.at(i).kind != Tok::Comma) {
                if (error)
                    *error = ZQRes(QStringLiteral("EXQLIST_BAD_WORD")).arg(toks.at(i).text);
                return false;
            }
            ++i;
        }
    }
    if (m_tables.isEmpty()) {
        if (error)
            *error = ZQRes(QStringLiteral("EXQLIST_BAD_TABLE")).arg(from);
        return false;
    }
    return true;
}

bool ZQFindSqlCheck::CheckExpression(const QString& text, QString* error)
{
    QList<Tok> t;
    if (!lex(text, t, error))
        return false;
    auto fail = [&](const QString& key, const QString& arg) {
        if (error)
            *error = ZQRes(key).arg(arg);
        return false;
    };
    auto isWord = [](const Tok& k, const char* w) { return k.kind == Tok::Ident && k.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; };
    const qsizetype n = t.size();
    // First pass: tables a sub-select names, and their aliases.
    QStringList tables = m_tables;
    QHash<QString, QString> alias = m_alias;
    QSet<QString> names; // aliases of expressions ("AS x")
    for (qsizetype i = 0; i < n; ++i) {
        if (t.at(i).kind != Tok::Ident)
            continue;
        const QString u = t.at(i).text.toUpper();
        if (u == QLatin1String("AS") && i + 1 < n && t.at(i + 1).kind == Tok::Ident) {
            names.insert(t.at(i + 1).text.toLower());
            continue;
        }
        if (i > 0 && isWord(t.at(i - 1), "FROM")) {
            // tables of a sub-select: FROM t [a] {, t [a]}
            for (qsizetype j = i; j < n && t.at(j).kind == Tok::Ident;) {
                const QString tb = t.at(j).text;
                if (!CheckTable(tb, error))
                    return false;
                tables << tb;
                ++j;
                if (j < n && t.at(j).kind == Tok::Ident && !keywords().contains(t.at(j).text.toUpper())) {
                    alias.insert(t.at(j).text.toLower(), tb);
                    ++j;
                }
                if (j < n && t.at(j).kind == Tok::Comma && j + 1 < n && t.at(j + 1).kind == Tok::Ident)
                    ++j;
                else
                    break;
            }
        }
    }
    auto columnOf = [&](const QString& table, const QString& column) {
        QStringList cols;
        if (!tableColumns(table, cols))
            return false;
        for (const QString& c : cols)
            if (c.compare(column, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    auto resolveTable = [&](const QString& q) -> QString {
        if (auto it = alias.constFind(q.toLower()); it != alias.constEnd())
            return *it;
        for (const QString& tb : tables)
            if (tb.compare(q, Qt::CaseInsensitive) == 0)
                return tb;
        return QString();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const Tok& k = t.at(i);
        if (k.kind != Tok::Ident)
            continue;
        const QString u = k.text.toUpper();
        if (forbidden().contains(u))
            return fail(QStringLiteral("EXQLIST_BAD_WORD"), k.text);
        if (i + 1 < n && t.at(i + 1).kind == Tok::Dot) {
            const QString table = resolveTable(k.text);
            if (table.isEmpty())
                return fail(QStringLiteral("EXQLIST_BAD_TABLE"), k.text);
            if (i + 2 >= n)
                return fail(QStringLiteral("EXQLIST_BAD_COLUMN"), k.text + u'.');
            const Tok& col = t.at(i + 2);
            if (col.kind == Tok::Star) {
                i += 2;
                continue;
            }
            if (col.kind != Tok::Ident || !columnOf(table, col.text))
                return fail(QStringLiteral("EXQLIST_BAD_COLUMN"), k.text + u'.' + col.text);
            i += 2;
            continue;
        }
        if (i + 1 < n && t.at(i + 1).kind == Tok::Open) {
            if (functions().contains(u) || keywords().contains(u))
                continue;
            return fail(QStringLiteral("EXQLIST_BAD_FUNCTION"), k.text);
        }
        if (keywords().contains(u)) {
            if (u == QLatin1String("AS") && i + 1 < n && t.at(i + 1).kind == Tok::Ident)
                ++i; // an alias or a type name
            continue;
        }
        if (!resolveTable(k.text).isEmpty() || names.contains(k.text.toLower()))
            continue;
        bool known = false;
        for (const QString& tb : tables)
            if (columnOf(tb, k.text)) {
                known = true;
                break;
            }
        if (!known)
            return fail(QStringLiteral("EXQLIST_BAD_COLUMN"), k.text);
    }
    return true;
}

// --- statement ------------------------------------------------------------

bool CExQList::BuildFindQuery(CQDataSource& ds, const ZQFindConfig& cfg, const QString& exFilter,
                              const QString& searchText, int sortColumn, bool descending, ZQFindQuery& out,
                              QString* error, int rowLimit)
{
    return buildQuery(ds, cfg, exFilter, searchText, sortColumn, descending, out, error, rowLimit, FullRows, {});
}

bool CExQList::BuildMatchQuery(CQDataSource& ds, const ZQFindConfig& cfg, const QString& exFilter, const QString& searchText,
                               int rowLimit, ZQFindQuery& out, QString* error)
{
    return buildQuery(ds, cfg, exFilter, searchText, -1, false, out, error, rowLimit, MatchedKeys, {});
}

bool CExQList::buildQuery(CQDataSource& ds, const ZQFindConfig& cfg, const QString& exFilter, const QString& searchText,
                          int sortColumn, bool descending, ZQFindQuery& out, QString* error, int rowLimit, RowShape shape,
                          const QStringList& rowColumns, const QList<QVariantList>& keys)
{
    ZQFindSqlCheck check(ds);
    QString mainTable = cfg.mainTable;
    const QString from = cfg.joinTable.isEmpty() ? mainTable : cfg.joinTable;
    if (!check.CheckFromList(from, error))
        return false;
    if (mainTable.isEmpty())
        mainTable = check.Tables().constFirst();
    if (!check.CheckTable(mainTable, error))
        return false;
    bool mainListed = false;
    for (const QString& t : check.Tables())
        mainListed = mainListed || t.compare(mainTable, Qt::CaseInsensitive) == 0;
    if (!mainListed) {
        if (error)
            *error = ZQRes(QStringLiteral("EXQLIST_BAD_MAIN")).arg(mainTable, from);
        return false;
    }
    if (!cfg.filterBy.isEmpty() && !check.CheckExpression(cfg.filterBy, error))
        return false;
    if (!cfg.sortBy.isEmpty() && !check.CheckExpression(cfg.sortBy, error))
        return false;
    for (const ZQFindColumn& c : cfg.columns) {
        if (!check.CheckExpression(c.expression(), error))
            return false;
        if (!c.sortBy.isEmpty() && !check.CheckExpression(c.sortBy, error))
            return false;
    }

    // The order: the chosen column's sort, else the settings' order.
    QStringList order;
    if (sortColumn >= 0 && sortColumn < cfg.columns.size()) {
        const ZQFindColumn& c = cfg.columns.at(sortColumn);
        for (const QString& item : splitTopLevel(c.sortBy.isEmpty() ? c.expression() : c.sortBy))
            order << withoutDirection(item) + (descending ? QStringLiteral(" DESC") : QString());
    } else {
        order = splitTopLevel(cfg.sortBy);
    }

    // A row's identity: its RowOrder, else the table's own key (a code, or
    // the unique key of a voucher).
    const QStringList mainColumns = ds.Dialect().Columns(ds, mainTable);
    QStringList rowKey;
    for (const QString& c : mainColumns)
        if (c.compare(QLatin1String("RowOrder"), Qt::CaseInsensitive) == 0)
            rowKey = QStringList{c};
    if (rowKey.isEmpty())
        rowKey = ds.Dialect().RowKey(ds, mainTable);
    const bool keyed = !rowKey.isEmpty();
    const auto inKey = [&rowKey](const QString& c) { return rowKey.contains(c, Qt::CaseInsensitive); };
    // Rows of one table that carry their own identity are distinct already:
    // without DISTINCT the engine can read the first rows in the order of an
    // index and stop, instead of sorting every row of the table.
    const bool distinct = !(keyed && check.Tables().size() == 1);
    if ((shape == MatchedKeys || shape == KeyedRows) && distinct)
        return false; // only rows of one table that carry a key are found by their keys
    // A list of rows that carry a key reads the key and what it shows, not
    // every column of every row; the chosen row is read whole by its key.
    QString sql = QStringLiteral("SELECT ") + (distinct ? QStringLiteral("DISTINCT ") : QString());
    if (shape == MatchedKeys) {
        QStringList listed;
        for (const QString& k : rowKey)
            listed << mainTable + u'.' + k;
        sql += listed.join(u',');
    } else if (keyed && (shape == ListedRows || shape == KeyedRows)) {
        QStringList listed;
        for (const QString& k : rowKey)
            listed << mainTable + u'.' + k;
        for (const QString& c : mainColumns)
            for (const QString& wanted : rowColumns)
                if (c.compare(wanted, Qt::CaseInsensitive) == 0 && !inKey(c))
                    listed << mainTable + u'.' + c;
        sql += listed.join(u',');
    } else {
        sql += mainTable + QStringLiteral(".*");
    }
    if (shape != MatchedKeys) {
        for (int i = 0; i < cfg.columns.size(); ++i)
            sql += QStringLiteral(", %1 AS zq_c%2").arg(cfg.columns.at(i).expression()).arg(i);
        // With DISTINCT every sort expression must be selected too.
        for (int i = 0; i < order.size(); ++i)
            sql += QStringLiteral(", %1 AS zq_s%2").arg(withoutDirection(order.at(i))).arg(i);
    }
    sql += QStringLiteral(" FROM ") + from;

    QStringList where;
    QVariantList params;
    if (!cfg.filterBy.isEmpty())
        where << u'(' + cfg.filterBy + u')';
    if (!exFilter.trimmed().isEmpty())
        where << u'(' + exFilter.trimmed() + u')';
    if (shape == ChosenRow || shape == KeyedRows) {
        if (!keyed) {
            if (error)
                *error = ZQRes(QStringLiteral("EXQLIST_BAD_MAIN")).arg(mainTable, from);
            return false;
        }
        where << keysCondition(mainTable, rowKey, shape == ChosenRow ? keys.mid(0, 1) : keys, params);
    } else if (!searchText.isEmpty() && !cfg.columns.isEmpty() && !ZQControlCharRefusal(searchText, QString()).isEmpty()) {
        // A line break, tab, NUL or other control character: no text field
        // takes one, so no row holds it (an engine would read a NUL as the
        // end of the search text, and every row would match).
        where << QStringLiteral("1 = 0");
    } else if (!searchText.isEmpty() && !cfg.columns.isEmpty()) {
        // Read from the text indexes only where every column's condition is:
        // one that no index serves reads the table anyway, and beside it the
        // indexes' few matches would have the engine sort the whole table
        // rather than read it in the list's order up to the page's last row.
        QStringList any;
        for (const bool useIndexes : {true, false}) {
            QVariantList terms = params;
            bool all = true;
            any.clear();
            for (const ZQFindColumn& c : cfg.columns) {
                bool indexed = false;
                if (const QString term = searchTerm(ds, check, cfg.searchStyle, c.expression(), searchText, terms, useIndexes, indexed);
                    !term.isEmpty()) {
                    any << term;
                    all = all && indexed;
                }
            }
            if (all || !useIndexes) {
                params = terms;
                break;
            }
        }
        where << (any.isEmpty() ? QStringLiteral("1 = 0") : u'(' + any.join(QStringLiteral(" OR ")) + u')');
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!order.isEmpty() && shape != MatchedKeys)
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    if (shape == MatchedKeys) {
        sql += QStringLiteral(" LIMIT %1").arg(rowLimit);
    } else if (shape != ChosenRow && shape != KeyedRows) {
        const int limit = cfg.displayStyle == 1 ? (rowLimit > 0 ? qMin(rowLimit, kTopRows) : kTopRows) : rowLimit;
        if (limit > 0)
            sql += QStringLiteral(" LIMIT %1").arg(limit);
    }
    if (ZQSplitStatements(sql).size() != 1) {
        if (error)
            *error = ZQRes(QStringLiteral("EXQLIST_BAD_SEMICOLON"));
        return false;
    }
    out.sql = sql;
    out.params = params;
    out.rowKey = keyed && shape != FullRows ? rowKey : QStringList();
    return true;
}

int CExQList::OpenFind(CQRowset& rs, const ZQFindQuery& query)
{
    CQDataSource* ds = rs.DataSource();
    if (!ds || ds->InUnitOfWork())
        return rs.Open(query.sql, query.params);
    if (ds->Provider() == ZQProvider::PostgreSQL) {
        if (!ds->BeginLevel(false))
            return 0;
        int ok = ds->Execute(QStringLiteral("SET TRANSACTION READ ONLY")) >= 0;
        // A list's statement reads a page or a table once: the server's
        // compiling of a statement it judges costly (tens of milliseconds,
        // for a read of a page that takes less than one) never pays back.
        ok = ok && ds->Execute(QStringLiteral("SET LOCAL jit = off")) >= 0;
        ok = ok && rs.Open(query.sql, query.params);
        ds->AbortLevel(); // the rows are read; nothing is kept
        return ok;
    }
    if (ds->Execute(QStringLiteral("PRAGMA query_only = ON")) < 0)
        return 0;
    const int ok = rs.Open(query.sql, query.params);
    ds->Execute(QStringLiteral("PRAGMA query_only = OFF"));
    return ok;
}

// --- dialog ---------------------------------------------------------------

namespace {
// The keys that move through a list, pressed while the clerk types in its
// search field, move the list's current row. In a list of many choices a
// space typed into an empty search field ticks (or unticks) the row stood on,
// as it does in the list itself: a search never starts with a space, and the
// space would hide every row instead.
class SearchMovesList : public QObject {
public:
    SearchMovesList(QObject* parent, QTableWidget* list, bool ticks) : QObject(parent), m_list(list), m_ticks(ticks) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QApplication::sendEvent(m_list, k);
            return true;
        case Qt::Key_Space:
            if (m_ticks && k->modifiers() == Qt::NoModifier && qobject_cast<QLineEdit*>(o)
                && static_cast<QLineEdit*>(o)->text().isEmpty())
                return tickCurrent();
            return QObject::eventFilter(o, e);
        default:
            return QObject::eventFilter(o, e);
        }
    }

private:
    bool tickCurrent()
    {
        const int r = m_list->currentRow();
        QTableWidgetItem* it = r >= 0 && !m_list->isRowHidden(r) ? m_list->item(r, 0) : nullptr;
        if (it)
            it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return true;
    }

    QTableWidget* m_list;
    bool m_ticks;
};

// The list's column `column` takes what the list's width leaves beside the
// other shown columns, and the list opens wider, within the screen, where the
// column's values need more, so that they read whole.
void giveRoomTo(CExQListDlg& dlg, int column)
{
    QTableWidget* t = dlg.Table();
    if (column >= t->columnCount() || t->isColumnHidden(column))
        return;
    if (dlg.layout())
        dlg.layout()->activate();
    int others = 0;
    for (int c = 0; c < t->columnCount(); ++c)
        if (c != column && !t->isColumnHidden(c))
            others += t->columnWidth(c);
    const int room = t->width() - 2 * t->frameWidth() - t->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, t) - others;
    // What the widest value and the caption need, as the list itself
    // measures a column fitted to its contents (every row, while hidden).
    const int need = std::max(t->horizontalHeader()->sectionSizeHint(column),
                              static_cast<const QAbstractItemView*>(t)->sizeHintForColumn(column));
    int wider = 0;
    if (need > room) {
        const QRect screen = dlg.screen() ? dlg.screen()->availableGeometry() : QRect();
        const int width = std::min(dlg.width() + need - room, screen.isValid() ? screen.width() - 16 : dlg.width() + need - room);
        wider = std::max(0, width - dlg.width());
        dlg.resize(dlg.width() + wider, dlg.height());
        if (screen.isValid() && dlg.x() + dlg.width() > screen.right())
            dlg.move(std::max(screen.left(), screen.right() - dlg.width()), dlg.y());
    }
    t->setColumnWidth(column, room + wider);
}
} // namespace

CExQListDlg::CExQListDlg(QWidget* parent, bool multi) : QDialog(parent), m_multi(multi)
{
    setObjectName(multi ? QStringLiteral("CMyMultiSelect") : QStringLiteral("CExQList"));
    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(ZQRes(QStringLiteral("EXQLIST_SEARCH")), this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    top->addWidget(m_search, 1);
    lay->addLayout(top);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("list"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionsClickable(true);
    lay->addWidget(m_table, 1);
    auto* buttons = new QHBoxLayout;
    if (multi) {
        auto* all = new QPushButton(ZQRes(QStringLiteral("EXQLIST_ALL")), this);
        all->setObjectName(QStringLiteral("all"));
        buttons->addWidget(all);
        connect(all, &QPushButton::clicked, this, [this] {
            for (int r = 0; r < m_table->rowCount(); ++r)
                if (!m_table->isRowHidden(r) && m_table->item(r, 0))
                    m_table->item(r, 0)->setCheckState(Qt::Checked);
        });
    }
    buttons->addStretch(1);
    m_ok = new QPushButton(ZQRes(QStringLiteral("EXQLIST_OK")), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(ZQRes(QStringLiteral("EXQLIST_CANCEL")), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_search, &QLineEdit::textChanged, this, &CExQListDlg::searchChanged);
    m_search->installEventFilter(new SearchMovesList(this, m_table, multi));
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, &CExQListDlg::sortRequested);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (!m_multi) {
            accept();
        } else if (auto* it = m_table->item(row, 0)) {
            it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    });
}

void CExQListDlg::SetColumns(const QList<ZQFindColumn>& columns)
{
    m_table->setColumnCount(int(columns.size()));
    QStringList captions;
    for (const ZQFindColumn& c : columns)
        captions << ZQTexts::Instance().FindListText(c.caption);
    m_table->setHorizontalHeaderLabels(captions);
    for (int i = 0; i < columns.size(); ++i)
        m_table->setColumnWidth(i, columns.at(i).width > 0 ? columns.at(i).width : 100);
    // The widths the settings give are for their own captions: each column
    // at least as wide as its caption in the user's language, and the list
    // as wide as its columns (within the screen), not scrolling sideways for
    // a few pixels.
    ZQKeepHeadersWhole(this);
    int sum = 0;
    for (int i = 0; i < m_table->columnCount(); ++i)
        if (!m_table->isColumnHidden(i))
            sum += m_table->columnWidth(i);
    const int want = sum + 2 * m_table->frameWidth() + m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table) + 2;
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    m_table->setMinimumWidth(area.isValid() ? std::min(want, area.width() * 9 / 10) : want);
}

void CExQListDlg::Fill(CQRowset& rs, const QList<ZQFindColumn>& columns, int firstColumn)
{
    QList<int> cols;
    for (int c = 0; c < columns.size(); ++c)
        cols << firstColumn + c;
    Fill(rs, columns, cols);
}

void CExQListDlg::ShowMatching(const QString& text)
{
    // An amount typed without its thousands separators, or a whole date in
    // another form the date fields read, finds the cell that shows it.
    const QString bare = QString(text).remove(u',');
    const QString date = XParseDate(text).isValid() ? XDateToShow(text) : QString();
    for (int r = 0; r < m_table->rowCount(); ++r) {
        bool match = text.isEmpty();
        for (int c = 0; !match && c < m_table->columnCount(); ++c) {
            const QString shown = m_table->item(r, c) ? m_table->item(r, c)->text() : QString();
            match = shown.contains(text, Qt::CaseInsensitive) || (!bare.isEmpty() && QString(shown).remove(u',').contains(bare))
                || (!date.isEmpty() && shown.startsWith(date));
        }
        m_table->setRowHidden(r, !match);
    }
}

void CExQListDlg::Fill(CQRowset& rs, const QList<ZQFindColumn>& columns, const QList<int>& rowsetColumns)
{
    m_table->setRowCount(0);
    if (m_table->columnCount() != columns.size())
        SetColumns(columns);
    const long rows = rs.GetRecordCount();
    m_table->setRowCount(int(rows));
    rs.MoveFirst();
    for (long r = 0; r < rows; ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            const ZQFindColumn& col = columns.at(c);
            const int rc = c < rowsetColumns.size() ? rowsetColumns.at(c) : 0;
            // Dates and amounts read as they do everywhere on screen.
            auto* item = new QTableWidgetItem(
                XShownField(rs, rc, col.alias()));
            const Qt::Alignment h = col.align == 1 ? Qt::AlignHCenter : col.align == 2 ? Qt::AlignRight : Qt::AlignLeft;
            item->setTextAlignment(h | Qt::AlignVCenter);
            if (col.color != 0)
                item->setBackground(fromColorRef(col.color));
            if (m_multi && c == 0) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            m_table->setItem(int(r), c, item);
        }
        rs.FetchRow();
    }
    rs.MoveFirst();
    if (rows > 0)
        m_table->setCurrentCell(0, 0);
}

int CExQListDlg::CurrentRow() const
{
    const int r = m_table->currentRow();
    return r >= 0 && r < m_table->rowCount() && !m_table->isRowHidden(r) ? r : -1;
}

QList<long> CExQListDlg::ChosenRows() const
{
    QList<long> rows;
    if (!m_multi) {
        if (CurrentRow() >= 0)
            rows << CurrentRow();
        return rows;
    }
    // A tick stays when a search hides its row.
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (m_table->item(r, 0) && m_table->item(r, 0)->checkState() == Qt::Checked)
            rows << r;
    // Nothing ticked: the row the clerk stands on, as in a list of one choice.
    if (rows.isEmpty() && CurrentRow() >= 0)
        rows << CurrentRow();
    return rows;
}

// --- the look-up list -----------------------------------------------------

int CExQList::run(CQRowset& rs, const ZQFindConfig& cfg, const QString& exFilter, const QString& text)
{
    CQDataSource* ds = rs.DataSource();
    if (!ds)
        return 0;
    int sortColumn = -1;
    bool descending = false;
    QString refused;
    int rowLimit = kPageRows; // the rows read so far: a page, one more at each scroll to the end
    const QStringList rowColumns = RowColumns();
    QStringList rowKey; // of the rows listed
    auto open = [&](const QString& search) {
        ZQFindQuery q;
        if (!buildQuery(*ds, cfg, exFilter, search, sortColumn, descending, q, &refused, rowLimit, ListedRows, rowColumns))
            return false;
        rowKey = q.rowKey;
        // A search whose matches are few is answered by one read of the
        // table in the engine's own order, which finds them all, and then
        // by their rows, read by key; the read in the list's order would
        // look at every row too, in the order of an index, a row at a time.
        // Where the matches are more than the page shows, or more than one
        // statement reads by their keys, the page is read in the list's
        // order, which stops at its last row.
        const int page = cfg.displayStyle == 1 ? qMin(rowLimit, int(kTopRows)) : rowLimit;
        const int few = qMin(page, kMostKeyedRows);
        ZQFindQuery keys;
        if (!search.isEmpty() && !rowKey.isEmpty() && BuildMatchQuery(*ds, cfg, exFilter, search, few + 1, keys)) {
            if (!OpenFind(rs, keys)) {
                refused.clear();
                return false;
            }
            if (rs.GetRecordCount() <= few) {
                QList<QVariantList> found;
                for (bool more = !rs.IsEOF(); more; more = rs.FetchRow()) {
                    QVariantList key;
                    for (const QString& k : std::as_const(rowKey))
                        key << (rs.IsNull(k) ? QVariant() : rs.GetFieldValueEx(k));
                    found << key;
                }
                if (!buildQuery(*ds, cfg, exFilter, QString(), sortColumn, descending, q, &refused, 0, KeyedRows, rowColumns, found))
                    return false;
            }
        }
        if (!OpenFind(rs, q)) {
            refused.clear();
            return false;
        }
        return true;
    };
    if (!open(text)) {
        AfxMessageBox(refused.isEmpty() ? ZQRes(QStringLiteral("EXQLIST_QUERY_FAILED"))
                                        : ZQRes(QStringLiteral("EXQLIST_REFUSED")).arg(cfg.key, refused),
                      MB_ICONWARNING);
        return 0;
    }
    // The list holds the key and the shown columns of its rows; the caller
    // reads any column of the chosen one, so that row is read again whole,
    // the one of its key whose shown values are the ones the user chose.
    auto standOnChosen = [&](const QStringList& shown) {
        if (rowKey.isEmpty())
            return 1; // rows without a key were listed whole
        QVariantList key;
        for (const QString& k : std::as_const(rowKey))
            key << rs.GetFieldValueEx(k);
        ZQFindQuery q;
        if (!buildQuery(*ds, cfg, exFilter, QString(), sortColumn, descending, q, &refused, 0, ChosenRow, {}, {key})
            || !OpenFind(rs, q) || rs.GetRecordCount() == 0) {
            rs.Close(); // gone since it was listed
            return 0;
        }
        for (bool more = true; more; more = rs.FetchRow()) {
            bool same = true;
            for (int c = 0; same && c < shown.size(); ++c)
                same = rs.GetFieldValue(rs.FieldIndex(QStringLiteral("zq_c%1").arg(c))) == shown.at(c);
            if (same)
                return 1;
        }
        rs.MoveFirst(); // changed since it was listed: still the row of its key
        return 1;
    };
    auto shownValues = [&] {
        QStringList v;
        for (int c = 0; c < cfg.columns.size(); ++c)
            v << rs.GetFieldValue(rs.FieldIndex(QStringLiteral("zq_c%1").arg(c)));
        return v;
    };
    if (cfg.isSearchFirst == 1 && !text.isEmpty() && rs.GetRecordCount() == 1)
        return standOnChosen(shownValues());

    CExQListDlg dlg(m_parent, false);
    dlg.setWindowTitle(ZQFindListTitle(cfg.title));
    dlg.setGeometry(cfg.rect());
    dlg.SetColumns(cfg.columns);
    const int first = rs.FieldIndex(QStringLiteral("zq_c0"));
    dlg.Fill(rs, cfg.columns, first);
    dlg.SearchEdit()->setText(text);
    QObject::connect(&dlg, &CExQListDlg::searchChanged, &dlg, [&](const QString& s) {
        rowLimit = kPageRows;
        if (open(s))
            dlg.Fill(rs, cfg.columns, first);
    });
    QObject::connect(&dlg, &CExQListDlg::sortRequested, &dlg, [&](int column) {
        descending = column == sortColumn ? !descending : false;
        sortColumn = column;
        rowLimit = kPageRows;
        if (open(dlg.SearchEdit()->text()))
            dlg.Fill(rs, cfg.columns, first);
    });
    // Scrolled to the end of a full page: the next page is read, and the
    // user stays on the row and at the place he was.
    QScrollBar* bar = dlg.Table()->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::valueChanged, &dlg, [&, bar](int value) {
        if (value < bar->maximum() || cfg.displayStyle == 1 || rs.GetRecordCount() < rowLimit)
            return;
        const int row = dlg.Table()->currentRow();
        rowLimit += kPageRows;
        if (!open(dlg.SearchEdit()->text()))
            return;
        QSignalBlocker still(bar);
        dlg.Fill(rs, cfg.columns, first);
        if (row >= 0)
            dlg.Table()->setCurrentCell(row, 0);
        bar->setValue(value);
    });
    if (m_roomColumn >= 0)
        giveRoomTo(dlg, m_roomColumn);
    OnListShown(dlg, rs);
    if (ZQUi().DoModal(&dlg) != IDOK || dlg.CurrentRow() < 0 || !rs.IsOpen()) {
        rs.Close();
        return 0;
    }
    const int row = dlg.CurrentRow();
    rs.MoveFirst();
    for (int i = 0; i < row; ++i)
        rs.FetchRow();
    return standOnChosen(shownValues());
}

bool CExQList::LoadConfig(CQRowset& rs, const QString& configKey, ZQFindConfig& cfg)
{
    if (!rs.DataSource())
        return false;
    if (ZQLoadFindConfig(*rs.DataSource(), configKey, cfg))
        return true;
    AfxMessageBox(ZQRes(QStringLiteral("EXQLIST_NO_CONFIG")).arg(configKey), MB_ICONWARNING);
    return false;
}

int CExQList::Browse2(CQRowset& rs, const QString& configKey, const QString& text)
{
    ZQFindConfig cfg;
    if (!LoadConfig(rs, configKey, cfg))
        return 0;
    return run(rs, cfg, m_exFilter, text.trimmed());
}

int CExQList::BrowseConfig(CQRowset& rs, const ZQFindConfig& cfg, const QString& text)
{
    return run(rs, cfg, m_exFilter, text.trimmed());
}

int CExQList::Browse(CQRowset& rs, const QString& table, const QString& text, const QString& filter,
                     const QString& keyField)
{
    CQDataSource* ds = rs.DataSource();
    if (!ds)
        return 0;
    ZQFindConfig cfg;
    cfg.key = table;
    cfg.mainTable = table.trimmed();
    cfg.joinTable = cfg.mainTable;
    cfg.title = cfg.mainTable;
    cfg.searchStyle = 1;
    QString error;
    ZQFindSqlCheck check(*ds);
    if (!check.CheckTable(cfg.mainTable, &error)) {
        AfxMessageBox(ZQRes(QStringLiteral("EXQLIST_REFUSED")).arg(table, error), MB_ICONWARNING);
        return 0;
    }
    const QStringList cols = ds->Dialect().Columns(*ds, cfg.mainTable);
    for (const QString& c : cols) {
        ZQFindColumn fc;
        fc.field = cfg.mainTable + u'.' + c;
        fc.caption = c;
        cfg.columns.append(fc);
    }
    cfg.sortBy = keyField.trimmed().isEmpty() ? (cols.isEmpty() ? QString() : cfg.mainTable + u'.' + cols.first())
                                              : keyField.trimmed();
    return run(rs, cfg, filter, text.trimmed());
}
