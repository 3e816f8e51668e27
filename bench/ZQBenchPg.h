#pragma once
// The PostgreSQL server of the benchmarks: the connection ZQ_TEST_PG names,
// in libpq's key=value form, as the data-access layer takes it.

#include "ZQBenchBareRows.h"
#include "ZQBenchFail.h"
#include "ZQDataAccess.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QByteArray>
#include <cstdio>
#include <string>
#include <vector>

inline QByteArray ZQBenchPgConnInfo() { return qgetenv("ZQ_TEST_PG"); }

inline ZQConnParams ZQBenchPgParams()
{
    ZQConnParams p;
    p.provider = ZQProvider::PostgreSQL;
    char* err = nullptr;
    PQconninfoOption* opts = PQconninfoParse(ZQBenchPgConnInfo().constData(), &err);
    if (!opts)
        ZQBenchDie("ZQ_TEST_PG", QString::fromUtf8(err ? err : "cannot be read"));
    for (PQconninfoOption* o = opts; o->keyword; ++o) {
        if (!o->val)
            continue;
        const std::string k = o->keyword;
        const QString v = QString::fromUtf8(o->val);
        if (k == "host" || k == "hostaddr") p.host = v;
        else if (k == "port") p.port = v;
        else if (k == "dbname") p.database = v;
        else if (k == "user") p.user = v;
        else if (k == "password") p.password = v;
    }
    PQconninfoFree(opts);
    return p;
}

// Connects to the server on a schema made afresh (what a run before left is dropped).
inline void ZQBenchPgFreshSchema(CQDataSource& ds, const QString& schema)
{
    if (!ds.Connect(ZQBenchPgParams()))
        ZQBenchDie("connect", ds.GetLastError());
    ds.Execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
    if (ds.Execute(QStringLiteral("CREATE SCHEMA %1").arg(schema)) < 0
        || ds.Execute(QStringLiteral("SET search_path TO %1").arg(schema)) < 0)
        ZQBenchDie("schema", ds.GetLastError());
}

// A PostgreSQL run of a benchmark cannot run where no server is named: it
// fails (the program too, where its main returns ZQBenchExitCode).
inline bool ZQBenchPgMissing(benchmark::State& state)
{
    if (!ZQBenchPgConnInfo().isEmpty())
        return false;
    ZQBenchFail(state, "ZQ_TEST_PG is not set");
    return true;
}

// The processor time a PostgreSQL server session spends in a benchmark's
// measured parts, read from /proc/<pid>/schedstat (in nanoseconds; the server
// runs on this machine). Reported per iteration as the counter server_cpu, in
// seconds, which ZQBenchRatioReporter adds to the run's processor time. On
// SQLite (or without a session) it measures and reports nothing.
class ZQBenchServerCpu {
public:
    explicit ZQBenchServerCpu(int pid) : m_pid(pid) {}
    explicit ZQBenchServerCpu(CQDataSource& ds)
    {
        if (!ds.Dialect().IsPostgreSQL())
            return;
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT pg_backend_pid()")) || rs.IsEOF())
            ZQBenchDie("server session", ds.GetLastError());
        m_pid = rs.GetFieldValueInt(1);
    }
    void Start()
    {
        if (m_pid)
            m_at = now();
    }
    void Stop()
    {
        if (m_pid)
            m_total += now() - m_at;
    }
    void Report(benchmark::State& state) const
    {
        if (m_pid)
            state.counters["server_cpu"] = benchmark::Counter(double(m_total) / 1e9, benchmark::Counter::kAvgIterations);
    }

private:
    long long now() const
    {
        const std::string path = "/proc/" + std::to_string(m_pid) + "/schedstat";
        FILE* f = fopen(path.c_str(), "r");
        long long ns = 0;
        if (!f || fscanf(f, "%lld", &ns) != 1)
            ZQBenchDie("server processor time", QString::fromStdString(path));
        fclose(f);
        return ns;
    }
    int m_pid = 0;
    long long m_at = 0, m_total = 0;
};

// A bare libpq connection on a schema.
struct ZQBarePg {
    PGconn* c = nullptr;
    ZQBarePg(const QByteArray& conninfo, const QString& schema)
    {
        c = PQconnectdb(conninfo.constData());
        if (PQstatus(c) != CONNECTION_OK)
            ZQBenchDie("bare pg connect", QString::fromUtf8(PQerrorMessage(c)));
        PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
        exec(QStringLiteral("SET search_path TO %1").arg(schema).toUtf8());
    }
    ~ZQBarePg() { PQfinish(c); }
    int BackendPid() const { return PQbackendPID(c); }
    // The rows of a statement run as given.
    PGresult* query(const QByteArray& sql)
    {
        PGresult* r = PQexec(c, sql.constData());
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            ZQBenchDie(sql.constData(), QString::fromUtf8(PQresultErrorMessage(r)));
        return r;
    }
    void exec(const QByteArray& sql) { PQclear(query(sql)); }
};

// Rows a save stored (ZQSavedRows), written to a PostgreSQL company by bare
// libpq as SQLite's bare rows are: each table's insert prepared, a row to a
// prepared statement, in one transaction. Their keys are the server's own
// (the RowOrder column is left to its identity), and clear() takes out again
// every row the company did not have when they were made.
class ZQBarePgRows {
public:
    ZQBarePgRows(ZQBarePg& b, const ZQSavedRows& saved)
    {
        int n = 0;
        for (const ZQSavedRows::Table& t : saved.tables) {
            // "INSERT INTO t (a,b) VALUES (?,?)" again, with RowOrder left out.
            const QString text = QString::fromUtf8(t.insert);
            const qsizetype open = text.indexOf(QLatin1Char('('));
            const qsizetype close = text.indexOf(QLatin1Char(')'));
            const QString name = text.mid(12, open - 12).trimmed();
            const QStringList cols = text.mid(open + 1, close - open - 1).split(QLatin1Char(','));
            Table tab;
            tab.name = name.toUtf8();
            tab.statement = "zqbare" + QByteArray::number(++n);
            QStringList kept, marks;
            for (int k = 0; k < cols.size(); ++k) {
                if (cols.at(k).compare(QLatin1String("RowOrder"), Qt::CaseInsensitive) == 0)
                    continue;
                tab.columns.push_back(k);
                kept << cols.at(k);
                marks << QStringLiteral("$%1").arg(marks.size() + 1);
            }
            tab.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(name, kept.join(','), marks.join(',')).toUtf8();
            tab.rows = &t.rows;
            // The rows the company has now, by their place.
            PGresult* r = b.query("SELECT COALESCE(array_agg(ctid)::text, '{}') FROM " + tab.name);
            tab.before = QByteArray(PQgetvalue(r, 0, 0));
            PQclear(r);
            m_tables.push_back(std::move(tab));
        }
    }

    void write(ZQBarePg& b) const
    {
        b.exec("BEGIN");
        std::vector<QByteArray> texts;
        std::vector<const char*> values;
        for (const Table& t : m_tables) {
            PGresult* pr = PQprepare(b.c, t.statement.constData(), t.insert.constData(), 0, nullptr);
            if (PQresultStatus(pr) != PGRES_COMMAND_OK)
                ZQBenchDie(t.insert.constData(), QString::fromUtf8(PQresultErrorMessage(pr)));
            PQclear(pr);
            for (const QVariantList& row : *t.rows) {
                texts.clear();
                values.clear();
                texts.reserve(t.columns.size());
                for (int k : t.columns) {
                    const QVariant& v = row.at(k);
                    if (v.isNull()) {
                        texts.emplace_back();
                        values.push_back(nullptr);
                        continue;
                    }
                    if (v.typeId() == QMetaType::LongLong)
                        texts.push_back(QByteArray::number(v.toLongLong()));
                    else if (v.typeId() == QMetaType::Double)
                        texts.push_back(QByteArray::number(v.toDouble(), 'g', 17));
                    else
                        texts.push_back(v.toString().toUtf8());
                    values.push_back(texts.back().constData());
                }
                PGresult* r = PQexecPrepared(b.c, t.statement.constData(), int(values.size()), values.data(), nullptr, nullptr, 0);
                if (PQresultStatus(r) != PGRES_COMMAND_OK)
                    ZQBenchDie("bare pg insert", QString::fromUtf8(PQresultErrorMessage(r)));
                PQclear(r);
            }
        }
        b.exec("COMMIT");
        b.exec("DEALLOCATE ALL");
    }

    void clear(ZQBarePg& b) const
    {
        b.exec("BEGIN");
        for (const Table& t : m_tables)
            b.exec("DELETE FROM " + t.name + " WHERE NOT (ctid = ANY ('" + t.before + "'::tid[]))");
        b.exec("COMMIT");
    }

private:
    struct Table {
        QByteArray name, statement, insert, before;
        std::vector<int> columns; // of the saved rows' values
        const std::vector<QVariantList>* rows = nullptr;
    };
    std::vector<Table> m_tables;
};
