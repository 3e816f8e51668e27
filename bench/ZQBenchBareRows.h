#pragma once
// What a benchmark compares a save with: the rows the save inserted, read
// back table by table, and written again by bare sqlite3 with prepared
// inserts in one transaction.

#include "ZQDataAccess.h"
#include "ZQDialect.h"

#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

[[noreturn]] inline void ZQBenchDie(const char* what, const QString& why)
{
    fprintf(stderr, "benchmark: %s: %s\n", what, qPrintable(why));
    std::exit(1);
}

// A company's history made in bulk stands for documents saved one at a
// time. Written by one statement a table, it leaves each text index of a
// file (SQLite's full-text tables) as many large parts still being merged,
// and each later save's row then carries on that merge: some 10 M
// instructions a save after 100,000 invoices (a save's whole count grew
// with the company for it), where rows added one at a time leave a save
// some 0.3 M. Merged whole, the indexes are as saves leave them.
inline void ZQBenchMergeTextIndexes(CQDataSource& ds)
{
    if (!ds.Dialect().IsSQLite())
        return;
    QStringList texts;
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%fts5%'"),
                     QVariantList{}))
            ZQBenchDie("text indexes", ds.GetLastError());
        for (; !rs.IsEOF(); rs.FetchRow())
            texts << rs.GetFieldValue(1);
    }
    for (const QString& t : std::as_const(texts))
        if (ds.Execute(QStringLiteral("INSERT INTO %1 (%1) VALUES ('optimize')").arg(t)) < 0)
            ZQBenchDie("text index merged", ds.GetLastError());
}

// A bare sqlite3 handle on the company file.
struct ZQBareDb {
    sqlite3* db = nullptr;
    explicit ZQBareDb(const QString& file)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ZQBenchDie("bare open", QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_busy_timeout(db, 10000);
        // As durable as the program's own connections to the file: a commit
        // is written to the log and synced at its checkpoints.
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    }
    ~ZQBareDb() { sqlite3_close(db); }
    void exec(const QByteArray& sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK)
            ZQBenchDie(sql.constData(), QString::fromUtf8(err ? err : "?"));
    }
    sqlite3_stmt* prepare(const QByteArray& sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            ZQBenchDie(sql.constData(), QString::fromUtf8(sqlite3_errmsg(db)));
        return st;
    }
    void step(sqlite3_stmt* st)
    {
        if (sqlite3_step(st) != SQLITE_DONE)
            ZQBenchDie("bare step", QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_reset(st);
    }
};

// The last rowid of every table of the company file, to find what a save adds.
inline std::map<QString, qint64> ZQBenchLastRows(CQDataSource& ds)
{
    QStringList tables;
    {
        CQRowset rs(ds);
        // Tables of rows: not a text index's virtual table and the tables it
        // keeps, which the triggers of the indexed tables write on either side.
        if (!rs.Open(QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' AND wr = 0 "
                                    "AND name NOT LIKE 'sqlite%'")))
            ZQBenchDie("tables", ds.GetLastError());
        for (; !rs.IsEOF(); rs.FetchRow())
            tables << rs.GetFieldValue(1);
    }
    std::map<QString, qint64> out;
    for (const QString& t : tables) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1").arg(t)))
            ZQBenchDie("rowids", ds.GetLastError());
        out[t] = qint64(rs.GetFieldValueDouble(1));
    }
    return out;
}

// Binds a value read back from the file as it was stored: a text into texts,
// which holds it until the statement has run (reserved by the caller for
// every value of the row, so that none moves).
inline void ZQBareBind(sqlite3_stmt* st, int at, const QVariant& v, std::vector<QByteArray>& texts)
{
    if (v.isNull())
        sqlite3_bind_null(st, at);
    else if (v.typeId() == QMetaType::LongLong)
        sqlite3_bind_int64(st, at, v.toLongLong());
    else if (v.typeId() == QMetaType::Double)
        sqlite3_bind_double(st, at, v.toDouble());
    else {
        texts.push_back(v.toString().toUtf8());
        sqlite3_bind_text(st, at, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
    }
}

// The rows a save inserted, table by table, as bare inserts of the same columns and values.
struct ZQSavedRows {
    struct Table {
        QByteArray insert;
        std::vector<QVariantList> rows;
    };
    std::vector<Table> tables;
    long count = 0;

    void take(CQDataSource& ds, const std::map<QString, qint64>& before)
    {
        for (const auto& [t, last] : before) {
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE rowid > ?").arg(t), QVariantList{last}))
                ZQBenchDie("saved rows", ds.GetLastError());
            Table tab;
            QStringList cols, marks;
            for (int k = 1; k < rs.GetColumnCount(); ++k) {
                cols << rs.GetFieldName(k);
                marks << QStringLiteral("?");
            }
            tab.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t, cols.join(','), marks.join(',')).toUtf8();
            for (; !rs.IsEOF(); rs.FetchRow()) {
                QVariantList row;
                for (int k = 1; k < rs.GetColumnCount(); ++k)
                    row << rs.GetFieldValueEx(k);
                tab.rows.push_back(row);
            }
            count += long(tab.rows.size());
            if (!tab.rows.empty())
                tables.push_back(std::move(tab));
        }
    }

    void write(ZQBareDb& b) const
    {
        b.exec("BEGIN IMMEDIATE");
        writeIn(b);
        b.exec("COMMIT");
    }

    // The inserts alone, inside a transaction the caller holds.
    void writeIn(ZQBareDb& b) const
    {
        for (const Table& t : tables) {
            sqlite3_stmt* st = b.prepare(t.insert);
            std::vector<QByteArray> texts;
            for (const QVariantList& row : t.rows) {
                texts.clear();
                texts.reserve(size_t(row.size()));
                for (int k = 0; k < row.size(); ++k)
                    ZQBareBind(st, k + 1, row.at(k), texts);
                b.step(st);
            }
            sqlite3_finalize(st);
        }
    }
};

// Every row of the tables given, up to the rowid given, as it stands: what a
// save finds, to tell afterwards which of them it changed.
using ZQBenchTableRows = std::map<QString, std::map<qint64, QVariantList>>;
inline ZQBenchTableRows ZQBenchRowsNow(CQDataSource& ds, const std::map<QString, qint64>& upTo)
{
    ZQBenchTableRows out;
    for (const auto& [t, last] : upTo) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT rowid AS zq_bench_rowid, * FROM %1 WHERE rowid <= ?").arg(t), QVariantList{last}))
            ZQBenchDie("rows as found", ds.GetLastError());
        std::map<qint64, QVariantList>& rows = out[t];
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QVariantList row;
            for (int k = 2; k < rs.GetColumnCount(); ++k)
                row << rs.GetFieldValueEx(k);
            rows[rs.GetFieldValueEx(1).toLongLong()] = row;
        }
    }
    return out;
}

// The rows a save changed that were there before it (the stock figures its
// costing keeps, the balances it moves), table by table: the columns of the
// table that it changed in any row, as the save left them and as it found
// them, written by bare sqlite3 as updates by rowid.
struct ZQSavedUpdates {
    struct Table {
        QByteArray update;
        std::vector<QVariantList> after, before; // the columns' values, then the rowid
    };
    std::vector<Table> tables;
    long count = 0;

    void take(CQDataSource& ds, const ZQBenchTableRows& found)
    {
        for (const auto& [t, was] : found) {
            if (was.empty())
                continue;
            std::map<qint64, QVariantList> now;
            QStringList names;
            {
                CQRowset rs(ds);
                if (!rs.Open(QStringLiteral("SELECT rowid AS zq_bench_rowid, * FROM %1 WHERE rowid <= ?").arg(t),
                             QVariantList{was.rbegin()->first}))
                    ZQBenchDie("rows as left", ds.GetLastError());
                for (int k = 2; k < rs.GetColumnCount(); ++k)
                    names << rs.GetFieldName(k);
                for (; !rs.IsEOF(); rs.FetchRow()) {
                    QVariantList row;
                    for (int k = 2; k < rs.GetColumnCount(); ++k)
                        row << rs.GetFieldValueEx(k);
                    now[rs.GetFieldValueEx(1).toLongLong()] = row;
                }
            }
            // The rows changed, and the columns changed in any of them.
            std::vector<qint64> changed;
            std::vector<int> columns;
            std::vector<bool> taken(size_t(names.size()), false);
            for (const auto& [rowid, row] : now) {
                const auto old = was.find(rowid);
                if (old == was.end() || old->second == row)
                    continue;
                changed.push_back(rowid);
                for (int k = 0; k < row.size() && k < old->second.size(); ++k)
                    if (row.at(k) != old->second.at(k))
                        taken[size_t(k)] = true;
            }
            if (changed.empty())
                continue;
            QStringList sets;
            for (int k = 0; k < names.size(); ++k)
                if (taken[size_t(k)]) {
                    columns.push_back(k);
                    sets << names.at(k) + QStringLiteral(" = ?");
                }
            Table tab;
            tab.update = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(t, sets.join(QStringLiteral(", "))).toUtf8();
            for (const qint64 rowid : changed) {
                QVariantList a, b;
                for (const int k : columns) {
                    a << now.at(rowid).at(k);
                    b << was.at(rowid).at(k);
                }
                a << rowid;
                b << rowid;
                tab.after.push_back(a);
                tab.before.push_back(b);
            }
            count += long(changed.size());
            tables.push_back(std::move(tab));
        }
    }

    // The rows as the save left them (else as it found them), inside a
    // transaction the caller holds.
    void writeIn(ZQBareDb& b, bool asLeft = true) const
    {
        for (const Table& t : tables) {
            sqlite3_stmt* st = b.prepare(t.update);
            std::vector<QByteArray> texts;
            for (const QVariantList& row : asLeft ? t.after : t.before) {
                texts.clear();
                texts.reserve(size_t(row.size()));
                for (int k = 0; k < row.size(); ++k)
                    ZQBareBind(st, k + 1, row.at(k), texts);
                b.step(st);
            }
            sqlite3_finalize(st);
        }
    }
};
