#pragma once
// The one quoting helper and the checks on names that come from data.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "zq_dataaccess_export.h"

class CQDataSource;

// A text as an SQL literal: single quotes doubled, the whole in single quotes.
ZQ_DATAACCESS_EXPORT QString ZQQuote(const QString& value);
// The text with its single quotes doubled, without the surrounding quotes
// (for statements written with '%s' placeholders).
ZQ_DATAACCESS_EXPORT QString ZQEscape(const QString& value);

// A plain SQL name: letters, digits and underscores, not starting with a digit.
ZQ_DATAACCESS_EXPORT bool ZQIsIdentifier(const QString& name);
// A name of the form "table" or "table.column" made of plain names.
ZQ_DATAACCESS_EXPORT bool ZQIsQualifiedIdentifier(const QString& name);

// A search text for "LIKE ? ESCAPE '\'": the user's %, _ and \ match literally.
ZQ_DATAACCESS_EXPORT QString ZQLikeContains(const QString& text);   // %text%
ZQ_DATAACCESS_EXPORT QString ZQLikeStartsWith(const QString& text); // text%
inline constexpr const char* kZQLikeEscape = " ESCAPE '\\'";

// Replaces "?" placeholders outside quotes, identifiers and comments by the
// values' literals. Used where a statement must be shown or kept as text.
ZQ_DATAACCESS_EXPORT QString ZQBindInline(const QString& sql, const QList<QVariant>& params);
ZQ_DATAACCESS_EXPORT QString ZQLiteral(const QVariant& value);

// A from-to condition of a filter form: nothing when from is empty (the "to"
// end alone filters nothing), "column = ?" when to is empty, else
// "column BETWEEN ? AND ?"; each appended to where as " AND ...", the values
// to params. The column is the program's own name, never typed text.
ZQ_DATAACCESS_EXPORT void ZQAddFromTo(QString& where, QList<QVariant>& params, const QString& column, const QString& from,
                 const QString& to);

// Splits an SQL script into its statements at top-level semicolons.
ZQ_DATAACCESS_EXPORT QStringList ZQSplitStatements(const QString& script);

// Writes the values of many rows, each found by its key, a hundred rows to a
// statement instead of one statement a row:
//   UPDATE t SET c = v.column2, ... FROM (VALUES (?, ?, ...), ...) AS v WHERE t.key = v.column1
// Each row is its key, then one value per column; a key given twice takes its
// last values. A key must be passed in its column's type (a row number as a
// whole number, a code as text). A number column's values are bound as
// double precision on both engines (a server would read an untyped value as
// text). The table, key and columns are the program's own names. Returns the
// rows changed, -1 when a statement failed. On a server inside a unit of
// work the statements go with the connection's next statement (nobody waits
// for them): the rows given are returned, and a failure fails that next
// statement and the unit.
struct ZQ_DATAACCESS_EXPORT ZQKeyedColumn {
    QString name;
    bool number = true;
};
// How many rows a statement of n rows (or keys) is written for: n rounded up
// to a power of two, at most a hundred, the last row repeated to fill it; so
// that a few statement texts serve every count, each prepared once on a
// connection.
ZQ_DATAACCESS_EXPORT int ZQPaddedRowCount(int n);
ZQ_DATAACCESS_EXPORT long ZQUpdateByKey(CQDataSource& ds, const QString& table, const QString& key, const QList<ZQKeyedColumn>& columns,
                   const std::vector<QVariantList>& rows);
