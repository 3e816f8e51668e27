#pragma once
// The few places where SQLite and PostgreSQL differ, chosen by the provider.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "zq_dataaccess_export.h"

class CQDataSource;
enum class ZQProvider;

class ZQ_DATAACCESS_EXPORT ZQDialect {
public:
    explicit ZQDialect(ZQProvider p) : m_provider(p) {}
    ZQProvider Provider() const { return m_provider; }
    bool IsSQLite() const;
    bool IsPostgreSQL() const;

    // Column definition of an integer key the database numbers itself.
    QString IdentityColumn() const;
    // The server's date and time as text "YYYY/MM/DD HH:MM:SS" and date "YYYY/MM/DD".
    QString NowText() const;
    QString TodayText() const;
    // The value (a sum of amounts) rounded to the digits as ZQRound rounds it.
    QString RoundSql(const QString& value, int digits) const;
    // Case-insensitive LIKE.
    QString ILike() const;
    // "The column's text begins with the bound pattern, in any case": the
    // same rows as CAST(column AS TEXT) ILike() ? with the escape of ZQSql.h,
    // in a form that an index made by PrefixIndexSql reads as a range.
    QString PrefixLike(const QString& column) const;
    QString PrefixIndexSql(const QString& index, const QString& table, const QString& column) const;
    // "The value's text matches the pattern (with the escape of ZQSql.h) in
    // any case": the same rows as CAST(value AS TEXT) ILike() ?, in the form
    // the engine compares fastest; the values to bind are added to params. A
    // pattern that holds no letter with a case is matched as written (on
    // PostgreSQL several times faster than in any case, with the same rows);
    // any other by the lower case of both sides, on PostgreSQL only where the
    // value holds as written the pattern's longest run of characters without
    // a case (its figures, say), which every match does.
    QString LikeAnyCase(const QString& value, const QString& pattern, QVariantList& params) const;
    // A statement listing the tables: one column TABLE_NAME (not the tables
    // of a text index).
    QString TableListSql() const;

    // A text index serves the search for a text anywhere in a column's
    // values, which no ordinary index can. SQLite: an FTS5 table of trigrams
    // of the column's values of the table's rows (by their RowOrder), kept by
    // triggers; PostgreSQL: a GIN index of trigrams of the column's lower-case
    // form (the pg_trgm extension), which no lookup of a value by "=" can take. Made by the schema applier, one for each column, each named
    // "<table>_fts_<column>".
    static QString TextIndexName(const QString& table, const QString& column);
    // The statements that make the indexes of the columns, where the table has
    // none; on the server by the trigram operators named (their schema's name
    // before them: the extension is made once for the database, in one schema).
    QStringList TextIndexStatements(const QString& table, const QStringList& columns,
                                    const QString& trigramOps = QStringLiteral("gin_trgm_ops")) const;
    // The columns of the table that carry a text index, as the engine spells them.
    QStringList TextIndexColumns(CQDataSource& ds, const QString& table) const;
    // Whether a text index serves the search for the text anywhere in a
    // value: at least three characters, none a wildcard or the escape.
    static bool TextIndexServes(const QString& text);
    // "The indexed column holds the text anywhere, in any case", read from
    // the column's index: the same rows as LikeAnyCase(value, ZQLikeContains(text)).
    // The qualifier names the table's row in the statement (its name or alias).
    QString TextIndexHolds(const QString& qualifier, const QString& table, const QString& column, const QString& text,
                           QVariantList& params) const;
    // The count of the rows whose indexed column holds the text, up to
    // `most`, read from the index (one row: the count); one value bound.
    QString TextIndexProbe(const QString& table, const QString& column, int most, const QString& text,
                           QVariantList& params) const;

    // A record kept by the database itself of rows that leave: after each
    // row of the table deleted, or updated in one of the columns listed,
    // where the condition over the row as it was (OLD.column) holds, the one
    // statement runs (an INSERT ... SELECT reading OLD.column). The
    // statements drop and make it again: SQLite two triggers "<name>_ad" and
    // "<name>_au"; PostgreSQL the function "<name>_fn" and the trigger "<name>".
    // The record is not written while the connection's unit of work holds it
    // (below).
    QStringList LeavingRowTriggerStatements(const QString& name, const QString& table, const QStringList& columns,
                                            const QString& condition, const QString& statement) const;
    // Holds (or releases) the record of rows that leave for the rest of the
    // connection's unit of work, for a work that takes off many rows and
    // records them itself, in one statement (an INSERT ... SELECT of the rows
    // before they go). Only inside a unit of work; released by the end of the
    // unit on the server, and to be released before its end in the file (a
    // failed release fails the unit, as a failed hold does). False on failure.
    bool HoldLeavingRows(CQDataSource& ds, bool held) const;
    static constexpr const char* kLeavingHeldSetting = "zq.leaving_held";
    static constexpr const char* kLeavingHeldTable = "ZQLeavingHeld";

    bool TableExists(CQDataSource& ds, const QString& table) const;
    // Whether the index of that name exists.
    bool IndexExists(CQDataSource& ds, const QString& index) const;
    // Whether the engine compares plain text columns by their characters'
    // codes (SQLite's own order; a server database of the C order), so that
    // the texts that begin with a text are one range of an ordinary index.
    bool TextOrderByCode(CQDataSource& ds) const;
    QStringList Columns(CQDataSource& ds, const QString& table) const; // as the engine spells them
    bool ColumnExists(CQDataSource& ds, const QString& table, const QString& column) const;
    // The columns declared to hold numbers (integer or floating point), as
    // the engine spells them.
    QStringList NumberColumns(CQDataSource& ds, const QString& table) const;
    // The columns that tell each row of the table from every other, as the
    // engine spells them: the primary key, else the unique index (over plain
    // columns, on every row) of fewest columns; empty when it has neither.
    QStringList RowKey(CQDataSource& ds, const QString& table) const;

private:
    ZQProvider m_provider;
};
