#pragma once
// The one quoting helper and the checks on names that come from data.

#include <QString>
#include <QStringList>

class CQDataSource;

// A text as an SQL literal: single quotes doubled, the whole in single quotes.
QString ZQQuote(const QString& value);
// The text with its single quotes doubled, without the surrounding quotes
// (for statements written with '%s' placeholders).
QString ZQEscape(const QString& value);

// A plain SQL name: letters, digits and underscores, not starting with a digit.
bool ZQIsIdentifier(const QString& name);
// A name of the form "table" or "table.column" made of plain names.
bool ZQIsQualifiedIdentifier(const QString& name);

// A search text for "LIKE ? ESCAPE '\'": the user's %, _ and \ match literally.
QString ZQLikeContains(const QString& text);   // %text%
QString ZQLikeStartsWith(const QString& text); // text%
inline constexpr const char* kZQLikeEscape = " ESCAPE '\\'";

// Replaces "?" placeholders outside quotes, identifiers and comments by the
// values' literals. Used where a statement must be shown or kept as text.
QString ZQBindInline(const QString& sql, const QList<QVariant>& params);
QString ZQLiteral(const QVariant& value);

// A from-to condition of a filter form: nothing when from is empty (the "to"
// end alone filters nothing), "column = ?" when to is empty, else
// "column BETWEEN ? AND ?"; each appended to where as " AND ...", the values
// to params. The column is the program's own name, never typed text.
void ZQAddFromTo(QString& where, QList<QVariant>& params, const QString& column, const QString& from,
                 const QString& to);

// Splits an SQL script into its statements at top-level semicolons.
QStringList ZQSplitStatements(const QString& script);
