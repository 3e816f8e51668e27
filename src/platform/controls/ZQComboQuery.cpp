/*
 * Turns a list statement into the entries of a code list. ZQLoadComboEntries merges the extra
 * condition into the statement, runs it, matches the column spec to the result's columns, settles
 * which column holds the code and then reads the rows. The merging rests on a small scanner that
 * finds the statement's own clauses without parsing the SQL in full.
 */
#include "ZQComboQuery.h"

#include "ZQDataAccess.h"

namespace {

// Positions of the top-level keywords of a statement (outside quotes and
// parentheses); -1 when absent.
struct Clauses {
    int where = -1;
    int tail = -1; // first of GROUP BY, ORDER BY, HAVING, LIMIT after the WHERE
};

bool wordAt(const QString& s, int i, const QString& word)
{
    if (s.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    // A letter, digit or underscore on either side makes the match part of a longer name: ORDER is
    // not found in ORDER_ID or REORDER.
    const bool startOk = i == 0 || !(s.at(i - 1).isLetterOrNumber() || s.at(i - 1) == QLatin1Char('_'));
    const int end = i + int(word.size());
    const bool endOk = end >= s.size() || !(s.at(end).isLetterOrNumber() || s.at(end) == QLatin1Char('_'));
    return startOk && endOk;
}

Clauses findClauses(const QString& s)
{
    Clauses c;
    int depth = 0;
    QChar quote;
    for (int i = 0; i < s.size(); ++i) {
        const QChar ch = s.at(i);
        if (!quote.isNull()) {
            // A doubled quote inside a literal closes it and opens it again at the next character,
            // so 'it''s' is still skipped as a whole.
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
            continue;
        }
        if (ch == QLatin1Char('('))
            ++depth;
        else if (ch == QLatin1Char(')'))
            --depth;
        // Keywords count only at depth 0, so the WHERE or ORDER BY of a bracketed subquery is
        // passed over.
        if (depth != 0 || !ch.isLetter())
            continue;
        // The first match of each kind stands, and a WHERE that comes after a tail keyword is
        // ignored, so where always lies before tail when both are set.
        if (c.where < 0 && c.tail < 0 && wordAt(s, i, QStringLiteral("WHERE")))
            c.where = i;
        else if (c.tail < 0 && (wordAt(s, i, QStringLiteral("GROUP")) || wordAt(s, i, QStringLiteral("ORDER")) ||
                                wordAt(s, i, QStringLiteral("HAVING")) || wordAt(s, i, QStringLiteral("LIMIT"))))
            c.tail = i;
    }
    return c;
}

QString fieldPart(const QString& field)
{
    const int dot = field.lastIndexOf(QLatin1Char('.'));
    return (dot >= 0 ? field.mid(dot + 1) : field).trimmed();
}

} // namespace

std::vector<ZQComboColumn> ZQParseComboSpec(const QString& spec)
{
    std::vector<ZQComboColumn> out;
    for (const QString& part : spec.split(QLatin1Char('^'), Qt::SkipEmptyParts)) {
        // Missing parts come back from value() as empty strings, and a width that is no number
        // leaves the default: "Code,T.Code,60^Name,T.Name" gives widths 60 and 80.
        const QStringList f = part.split(QLatin1Char(','));
        ZQComboColumn c;
        c.caption = f.value(0).trimmed();
        c.field = f.value(1).trimmed();
        bool ok = false;
        const int w = f.value(2).trimmed().toInt(&ok);
        if (ok)
            c.width = w;
        out.push_back(c);
    }
    return out;
}

QString ZQAddCondition(const QString& sql, const QString& condition)
{
    QString cond = condition.trimmed();
    // The keyword is dropped because piece brings its own; a condition of "AND" alone ends up
    // empty and leaves the statement unchanged.
    if (wordAt(cond, 0, QStringLiteral("AND")))
        cond = cond.mid(3).trimmed();
    else if (wordAt(cond, 0, QStringLiteral("WHERE")))
        cond = cond.mid(5).trimmed();
    if (cond.isEmpty())
        return sql;
    const Clauses c = findClauses(sql);
    const QString piece = c.where >= 0 ? QStringLiteral(" AND (%1) ").arg(cond) : QStringLiteral(" WHERE (%1) ").arg(cond);
    // Example: "SELECT * FROM T WHERE a=1 OR b=2 ORDER BY c" with "d=3" becomes "SELECT * FROM T
    // WHERE (a=1 OR b=2) AND (d=3) ORDER BY c".
    if (c.where >= 0) {
        // The existing condition is bracketed so that its ORs stay its own.
        const int condStart = c.where + 5;
        const int condEnd = c.tail >= 0 ? c.tail : int(sql.size());
        return sql.left(condStart) + QStringLiteral(" (") + sql.mid(condStart, condEnd - condStart).trimmed() +
               QStringLiteral(")") + piece + sql.mid(condEnd);
    }
    if (c.tail >= 0)
        return sql.left(c.tail).trimmed() + piece + sql.mid(c.tail);
    return sql.trimmed() + piece;
}

std::vector<ZQComboEntry> ZQLoadComboEntries(CQDataSource& ds, const QString& sql, const QString& condition,
                                             const QString& spec, const QString& keyField, int maxRows)
{
    std::vector<ZQComboEntry> out;
    if (sql.trimmed().isEmpty())
        return out;
    CQRowset rs(&ds);
    if (!rs.Open(ZQAddCondition(sql, condition)) || rs.GetRecordCount() <= 0)
        return out;
    const std::vector<ZQComboColumn> cols = ZQParseComboSpec(spec);
    QList<int> shown;
    for (const ZQComboColumn& c : cols) {
        // Rowset columns count from 1, so 0 stands for "not shown": a field X, or one that the
        // rowset does not have, is left out and the other columns move up.
        const int i = c.field.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0 ? 0 : rs.FieldIndex(fieldPart(c.field));
        if (i > 0)
            shown << i;
    }
    if (cols.empty()) {
        for (const char* name : {"Code", "Name"})
            if (const int i = rs.FieldIndex(QString::fromLatin1(name)); i > 0)
                shown << i;
        if (shown.isEmpty() && rs.GetColumnCount() > 1)
            shown << 1;
    }
    // The choices run from the most to the least specific, each tried only while codeCol is still
    // not positive: key field, first column shown, a column named Code, then the first column if
    // the rowset has more than one.
    int codeCol = 0;
    if (!keyField.trimmed().isEmpty())
        codeCol = rs.FieldIndex(fieldPart(keyField));
    if (codeCol <= 0 && !shown.isEmpty())
        codeCol = shown.first();
    if (codeCol <= 0)
        codeCol = rs.FieldIndex(QStringLiteral("Code"));
    if (codeCol <= 0 && rs.GetColumnCount() > 1)
        codeCol = 1;
    // The row is read before FetchRow moves on, so the first row is not skipped; the size test
    // comes before the fetch, so no further row is fetched once maxRows entries are held.
    do {
        if (rs.IsEOF())
            break;
        ZQComboEntry e;
        e.code = rs.GetFieldValue(codeCol).trimmed();
        for (int i : shown)
            e.columns << rs.GetFieldValue(i).trimmed();
        e.display = e.columns.join(QStringLiteral("  "));
        // Without shown columns, or with a single empty one, the entry would appear blank, so its
        // code is shown instead.
        if (e.display.isEmpty())
            e.display = e.code;
        out.push_back(e);
    } while (int(out.size()) < maxRows && rs.FetchRow());
    return out;
}
