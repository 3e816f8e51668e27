#pragma once
// The PostgreSQL server of the benchmarks: the connection ZQ_TEST_PG names,
// in libpq's key=value form, as the data-access layer takes it.

#include "ZQBenchBareRows.h"
#include "ZQDataAccess.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <string>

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
