#include "ZQTestDb.h"
#include "ZQTestMadeOnce.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSet>
#include <QStorageInfo>
#include <QThread>
#include <libpq-fe.h>
#include <functional>
#include <unistd.h>

#include "ZQTestSchemaStamp.h" // ZQ_TEST_SCHEMA_STAMP: the build of the schema applier and modules

bool ZQTestPgParams(ZQConnParams& out)
{
    const QByteArray env = qgetenv("ZQ_TEST_PG");
    if (env.isEmpty())
        return false;
    char* err = nullptr;
    PQconninfoOption* opts = PQconninfoParse(env.constData(), &err);
    if (!opts) {
        if (err)
            PQfreemem(err);
        return false;
    }
    out = ZQConnParams();
    out.provider = ZQProvider::PostgreSQL;
    for (PQconninfoOption* o = opts; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QString v = QString::fromUtf8(o->val);
        const QByteArray k = o->keyword;
        if (k == "host" || k == "hostaddr")
            out.host = v;
        else if (k == "port")
            out.port = v;
        else if (k == "dbname")
            out.database = v;
        else if (k == "user")
            out.user = v;
        else if (k == "password")
            out.password = v;
    }
    PQconninfoFree(opts);
    return true;
}

// ---------------------------------------------------------------- templates

namespace {

QString hex(const QByteArray& data, int n)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex().left(n));
}

// Names what a template is made from: the modules' text, the build of the
// applier and what this file does to it after (the words after the stamp,
// changed when that changes). Two builds of the same tree on one server share
// nothing else.
QString templateKey(const std::vector<ZQSchemaModule>& modules)
{
    QByteArray all = QByteArrayLiteral(ZQ_TEST_SCHEMA_STAMP "\0tables without autovacuum");
    for (const ZQSchemaModule& m : modules) {
        all += '\0' + m.name.toUtf8() + '\0' + m.script.toUtf8();
        for (const ZQMigration& g : m.migrations)
            all += '\0' + QByteArray::number(g.number) + '\0' + g.script.toUtf8();
    }
    return hex(all, 12);
}

// Tells this build's databases from those of other builds on a shared server.
QString buildTag() { return hex(QByteArrayLiteral(ZQ_TEST_BUILD_DIR), 8); }

QString templateFolder()
{
    const QString env = qEnvironmentVariable("ZQ_TEST_TEMPLATE_DIR");
    return env.isEmpty() ? QStringLiteral(ZQ_TEST_BUILD_DIR "/test-templates") : env;
}

// How long a template made from an older schema is kept.
constexpr qint64 kTemplateKeepSeconds = 3600;

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// Applies the modules to the database p names: what a template is made of.
bool applySchema(const ZQConnParams& p, const std::vector<ZQSchemaModule>& modules, QString* error)
{
    CQDataSource ds;
    if (!ds.Connect(p))
        return fail(error, ds.GetLastError());
    QString why;
    if (!ZQApplySchema(ds, modules, &why))
        return fail(error, QStringLiteral("the company schema: ") + why);
    return true;
}

// The SQLite template of the modules, made when missing. Several test
// programs may ask at once: one makes it under a lock file, the others wait,
// and it appears under its name only when whole.
bool sqliteTemplate(const std::vector<ZQSchemaModule>& modules, QString& path, QString* error)
{
    const QString dir = templateFolder();
    path = dir + QStringLiteral("/company-%1.db").arg(templateKey(modules));
    if (QFileInfo::exists(path))
        return true;
    if (!QDir().mkpath(dir))
        return fail(error, QStringLiteral("cannot make the folder ") + dir);
    QLockFile lock(dir + QStringLiteral("/sqlite.lock"));
    lock.setStaleLockTime(0); // a holder that died is still noticed
    if (!lock.lock())
        return fail(error, QStringLiteral("cannot lock ") + lock.fileName());
    if (QFileInfo::exists(path))
        return true;
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = part;
    p.create = true;
    if (!applySchema(p, modules, error))
        return false;
    if (!QFile::rename(part, path))
        return fail(error, QStringLiteral("cannot name the template ") + path);
    // Templates made from an older schema go after a while.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-kTemplateKeepSeconds);
    for (const QFileInfo& f : QDir(dir).entryInfoList({QStringLiteral("company-*.db")}, QDir::Files))
        if (f.absoluteFilePath() != QFileInfo(path).absoluteFilePath() && f.lastModified() < before)
            QFile::remove(f.absoluteFilePath());
    return true;
}

bool pgConnectAdmin(CQDataSource& admin, QString* error)
{
    ZQConnParams p;
    if (!ZQTestPgParams(p))
        return fail(error, QStringLiteral("ZQ_TEST_PG is not set"));
    if (!admin.Connect(p))
        return fail(error, admin.GetLastError());
    return true;
}

// The connection the templates and the pool are looked after on: one for the
// process, opened when it first makes a company (a suite makes many, and each
// connection costs the server a process of its own to start).
CQDataSource* pgAdmin(QString* error)
{
    static CQDataSource admin;
    if (!admin.IsConnect() && !pgConnectAdmin(admin, error))
        return nullptr;
    return &admin;
}

bool pgRun(CQDataSource& ds, const QString& sql, const QVariantList& params = {})
{
    CQRowset rs(&ds);
    return rs.Open(sql, params);
}

QString pgScalar(CQDataSource& ds, const QString& sql, const QVariantList& params = {})
{
    CQRowset rs(&ds);
    if (!rs.Open(sql, params) || rs.GetRecordCount() <= 0)
        return QString();
    return rs.GetFieldValue(1);
}

// Cloning by copying the files is the cheapest on a server that offers the
// choice (version 15 and later), since the test server does not sync to disk.
QString pgCloneClause(CQDataSource& admin)
{
    static const QString clause = pgScalar(admin, QStringLiteral("SHOW server_version_num")).toInt() >= 150000
        ? QStringLiteral(" STRATEGY FILE_COPY")
        : QString();
    return clause;
}

// A test company's tables are left alone by the server's autovacuum: a test
// writes a few hundred rows at most and ends within seconds, and the
// statistics the autovacuum gathers now and then, at its own moments, would
// change the plans of whichever test came after (and make the pool clone its
// member anew). A test that wants statistics runs ANALYZE.
bool pgNoAutovacuum(const ZQConnParams& p, QString* error)
{
    CQDataSource ds;
    if (!ds.Connect(p))
        return fail(error, ds.GetLastError());
    const QString sql = QStringLiteral(R"(DO $$
DECLARE rec record;
BEGIN
  FOR rec IN SELECT c.oid::regclass AS name FROM pg_class c
             WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r' LOOP
    EXECUTE format('ALTER TABLE %s SET (autovacuum_enabled = false, toast.autovacuum_enabled = false)', rec.name);
  END LOOP;
END $$)");
    if (ds.Execute(sql) < 0)
        return fail(error, QStringLiteral("the tables' autovacuum: ") + ds.GetLastError());
    return true;
}

// The pool of company databases (below).
const char* const kPoolPrefix = "zqp";
void poolDropMembers(CQDataSource& admin, const std::function<bool(const QString&)>& keep);

// The PostgreSQL template of the modules: a database nobody connects to, made
// when missing under an advisory lock; older templates of this build go.
bool pgTemplate(CQDataSource& admin, const std::vector<ZQSchemaModule>& modules, QString& name, QString* error)
{
    name = QStringLiteral("zqtpl_%1_%2").arg(buildTag(), templateKey(modules));
    const QString exists = QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?");
    if (pgScalar(admin, exists, {name}) == QLatin1String("1"))
        return true;
    if (!pgRun(admin, QStringLiteral("SELECT pg_advisory_lock(hashtext(?))"), {name}))
        return fail(error, admin.GetLastError());
    struct Unlock {
        CQDataSource& ds;
        QString name;
        ~Unlock() { pgRun(ds, QStringLiteral("SELECT pg_advisory_unlock(hashtext(?))"), {name}); }
    } unlock{admin, name};
    if (pgScalar(admin, exists, {name}) == QLatin1String("1"))
        return true;
    const QString part = name + QStringLiteral("_part");
    TRACEERR_OFF;
    admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(part));
    TRACEERR_ON;
    if (admin.Execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(part)) < 0)
        return fail(error, admin.GetLastError());
    ZQConnParams p;
    ZQTestPgParams(p);
    p.database = part;
    if (!applySchema(p, modules, error) || !pgNoAutovacuum(p, error))
        return false;
    // Nobody connects to a template (not even the autovacuum), so cloning it
    // never finds it in use. The comment holds when it was made.
    if (admin.Execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(part, name)) < 0
        || admin.Execute(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS false").arg(name)) < 0
        || admin.Execute(QStringLiteral("COMMENT ON DATABASE %1 IS '%2'").arg(name).arg(QDateTime::currentSecsSinceEpoch())) < 0)
        return fail(error, admin.GetLastError());
    // Templates of this build made from an older schema go after a while (not
    // at once: a test of the same build may still be cloning one).
    CQRowset old(&admin);
    QStringList stale;
    // Only finished templates (they carry the comment) count: a template that
    // another test program of this build is still making is left alone.
    if (old.Open(QStringLiteral("SELECT datname, shobj_description(oid, 'pg_database') FROM pg_database "
                                "WHERE datname LIKE ? AND datname <> ? AND datname NOT LIKE ?"),
                 {QStringLiteral("zqtpl\\_%1\\_%").arg(buildTag()), name, QStringLiteral("%\\_part")})) {
        for (bool more = !old.IsEOF(); more; more = old.FetchRow() != 0)
            if (!old.GetFieldValue(2).isEmpty()
                && old.GetFieldValue(2).toLongLong() < QDateTime::currentSecsSinceEpoch() - kTemplateKeepSeconds)
                stale << old.GetFieldValue(1);
    }
    old.Close();
    TRACEERR_OFF;
    for (const QString& n : stale)
        admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(n));
    TRACEERR_ON;
    // Pool members of the company template this one replaces serve no test
    // of this build any more.
    if (templateKey(modules) == templateKey(ZQCompanySchemaModules())) {
        const QString current = QStringLiteral("%1_%2_%3_").arg(QLatin1String(kPoolPrefix), buildTag(), templateKey(modules));
        poolDropMembers(admin, [&](const QString& n) { return n.startsWith(current); });
    }
    return true;
}

QString newPgDatabaseName()
{
    return QStringLiteral("zqt_%1_%2_%3")
        .arg(buildTag())
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate64() & 0xffffffffffffULL, 0, 36);
}

// Clones source under the name database.
bool pgCloneAs(CQDataSource& admin, const QString& source, const QString& database, QString* error)
{
    const QString sql = QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3").arg(database, source, pgCloneClause(admin));
    // A template that was just made may still be closing its last session.
    for (int attempt = 0;; ++attempt) {
        TRACEERR_OFF;
        const long rc = admin.Execute(sql);
        TRACEERR_ON;
        if (rc >= 0)
            return true;
        if (attempt >= 20 || !admin.GetLastError().contains(QLatin1String("being accessed by other users")))
            return fail(error, admin.GetLastError());
        QThread::msleep(100);
    }
}

bool pgClone(CQDataSource& admin, const QString& source, QString& database, QString* error)
{
    database = newPgDatabaseName();
    return pgCloneAs(admin, source, database, error);
}

// ---------------------------------------------------------------- the pool of companies
//
// Cloning a company and dropping it again each forces a checkpoint and copies
// every file of the template: about half of what a PostgreSQL test costs.
// Tests of the whole company schema therefore take a database from a pool
// kept per build and template, "zqp_<build>_<template>_<k>", and give it back
// when they end. A test process holds a member by a session advisory lock
// taken on a connection of its own that lives as long as the process, so a
// crashed test frees its member by dying. A member is put back into the
// template's state when it is taken (not when given back, which a crash
// would skip): the tables that were written to are emptied, the rows the
// template holds put back from a copy kept in the member, and the sequences
// that moved set back. A member whose schema, settings or statistics differ
// from what it had when cloned is dropped and cloned anew.

bool poolEnabled() { return qEnvironmentVariable("ZQ_TEST_PG_POOL") != QLatin1String("0"); }

QString poolPattern() { return QStringLiteral("%1\\_%2\\_%").arg(QLatin1String(kPoolPrefix), buildTag()); }

QString poolMemberName(const QString& key, int k)
{
    return QStringLiteral("%1_%2_%3_%4").arg(QLatin1String(kPoolPrefix), buildTag(), key).arg(k);
}

// A libpq connection to the database the test server names, or to another
// one on that server.
PGconn* pgOpen(const QString& database, QString* error)
{
    const QByteArray env = qgetenv("ZQ_TEST_PG");
    const QByteArray db = database.toUtf8();
    const char* keys[] = {"dbname", database.isEmpty() ? nullptr : "dbname", nullptr};
    const char* values[] = {env.constData(), db.constData(), nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 1);
    if (PQstatus(c) != CONNECTION_OK) {
        fail(error, QString::fromUtf8(PQerrorMessage(c)).trimmed());
        PQfinish(c);
        return nullptr;
    }
    return c;
}

// Runs sql; the first value of its last result goes to value.
bool pgExec(PGconn* c, const QString& sql, QString* error, QString* value = nullptr)
{
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const ExecStatusType st = PQresultStatus(r);
    const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!ok)
        fail(error, QString::fromUtf8(PQerrorMessage(c)).trimmed());
    else if (value)
        *value = PQntuples(r) > 0 && PQnfields(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return ok;
}

// The connection this process holds its pool members' locks on: opened at
// the first take, ended by the process's end.
PGconn* poolLockConnection(QString* error)
{
    static PGconn* conn = nullptr;
    if (conn && PQstatus(conn) != CONNECTION_OK) {
        PQfinish(conn); // the server went away: its locks went with it
        conn = nullptr;
    }
    if (!conn)
        conn = pgOpen(QString(), error);
    return conn;
}

QSet<QString>& poolHeld()
{
    static QSet<QString> held;
    return held;
}

QString quoted(const QString& text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

bool poolTryLock(PGconn* lock, const QString& name, bool& got, QString* error)
{
    QString v;
    if (!pgExec(lock, QStringLiteral("SELECT pg_try_advisory_lock(hashtext('zqpool'), hashtext(%1))").arg(quoted(name)), error, &v))
        return false;
    got = v == QLatin1String("t");
    return true;
}

void poolUnlock(PGconn* lock, const QString& name)
{
    pgExec(lock, QStringLiteral("SELECT pg_advisory_unlock(hashtext('zqpool'), hashtext(%1))").arg(quoted(name)), nullptr);
}

// A digest of the company schema's relations (names, kinds, options,
// rights), which emptying tables does not change.
const char* const kRelationsSql = R"((SELECT md5(string_agg(concat_ws(' ', c.oid, c.relname, c.relkind, c.reltype, c.reloptions,
                                                  c.relacl, c.relpersistence), E'\n' ORDER BY c.oid))
   FROM pg_class c WHERE c.relnamespace = current_schema()::regnamespace))";

// Whether a catalog row of what else a test could change besides the rows
// (columns, defaults, indexes, constraints, rules, functions, triggers,
// types, sequences' settings, comments, policies, inheritance, extensions,
// large objects, schemas, the database's settings) is newer than the
// transaction that recorded the member: every change to them writes a new
// row. (The namespaces of temporary tables stay after their session.)
QString catalogChangedSql()
{
    QStringList newer;
    for (const char* catalog : {"pg_attribute", "pg_attrdef", "pg_index", "pg_constraint", "pg_rewrite", "pg_proc", "pg_trigger",
                                "pg_type", "pg_sequence", "pg_description", "pg_policy", "pg_inherits", "pg_extension",
                                "pg_largeobject_metadata", "pg_namespace"})
        newer << QStringLiteral("SELECT 1 FROM %1 c, since WHERE age(c.xmin) < since.age").arg(QLatin1String(catalog));
    newer.last() += QStringLiteral(" AND c.nspname !~ '^pg_(toast_)?temp_'");
    newer << QStringLiteral("SELECT 1 FROM pg_db_role_setting WHERE setdatabase = "
                            "(SELECT oid FROM pg_database WHERE datname = current_database())");
    return QStringLiteral("EXISTS (WITH since AS (SELECT age(recorded::xid) AS age FROM zqpool.state) %1)")
        .arg(newer.join(QStringLiteral(" UNION ALL ")));
}

// Made once in a new member: the digest of its relations and which they are,
// the transaction that records it, the sequences' state and a copy of every
// table the template holds rows in.
QString poolRecordSql()
{
    return QStringLiteral(R"(DO $$
DECLARE rec record;
BEGIN
  CREATE SCHEMA zqpool;
  CREATE SCHEMA zqpool_rows;
  CREATE TABLE zqpool.state AS SELECT %1 AS relations, pg_current_xact_id()::text AS recorded;
  CREATE TABLE zqpool.relations AS SELECT c.oid FROM pg_class c WHERE c.relnamespace = current_schema()::regnamespace;
  CREATE TABLE zqpool.sequences AS SELECT c.oid::regclass AS seq, pg_sequence_last_value(c.oid) AS last_value
    FROM pg_class c WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'S';
  FOR rec IN SELECT c.relname FROM pg_class c WHERE c.relnamespace = current_schema()::regnamespace
             AND c.relkind = 'r' AND pg_relation_size(c.oid) > 0 LOOP
    EXECUTE format('CREATE TABLE zqpool_rows.%I AS SELECT * FROM %I.%I', rec.relname, current_schema(), rec.relname);
  END LOOP;
END $$)")
        .arg(QLatin1String(kRelationsSql));
}

// Puts a member back into the template's state in one transaction, or fails
// (and changes nothing) where that cannot be done exactly. The tables, views,
// sequences and indexes a test added go first (as fixtures that make tables
// of their own do): what a test changed of the template's own is then still
// told by the schema's digest and the catalog's newer rows. A table that was
// ever written to has pages, and one a test analysed has a row count: both
// are emptied, which also gives them the template's empty files back.
// Statistics, which change plans, cannot be removed but by a superuser: a
// member whose tables carry some is cloned anew, except for the statistics
// of the tables the template holds rows in, which the rows put back there
// time and again make the autovacuum gather.
QString poolResetSql()
{
    return QStringLiteral(R"(DO $$
DECLARE rec record; list text;
BEGIN
  FOR rec IN SELECT c.oid::regclass AS name, c.relkind FROM pg_class c
             WHERE c.relnamespace = current_schema()::regnamespace AND c.oid NOT IN (SELECT oid FROM zqpool.relations)
               AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S', 'i', 'I')
             ORDER BY CASE WHEN c.relkind IN ('v', 'm') THEN 0 WHEN c.relkind IN ('r', 'p', 'f') THEN 1 ELSE 2 END LOOP
    -- (A table's drop takes its indexes and sequences with it.)
    IF to_regclass(rec.name::text) IS NOT NULL THEN
      EXECUTE format('DROP %s IF EXISTS %s CASCADE',
                     CASE rec.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW' WHEN 'f' THEN 'FOREIGN TABLE'
                                      WHEN 'S' THEN 'SEQUENCE' WHEN 'i' THEN 'INDEX' WHEN 'I' THEN 'INDEX' ELSE 'TABLE' END,
                     rec.name);
    END IF;
  END LOOP;
  IF %1 IS DISTINCT FROM (SELECT relations FROM zqpool.state) OR %2 THEN
    RAISE EXCEPTION 'the schema differs from the template''s';
  END IF;
  IF EXISTS (SELECT 1 FROM pg_stats WHERE schemaname = current_schema()
               AND tablename NOT IN (SELECT relname FROM pg_class WHERE relnamespace = 'zqpool_rows'::regnamespace)) THEN
    RAISE EXCEPTION 'the tables carry statistics';
  END IF;
  SELECT string_agg(c.oid::regclass::text, ', ') INTO list FROM pg_class c
    WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r'
      AND (pg_relation_size(c.oid) > 0 OR c.reltuples >= 0
           OR c.relname IN (SELECT relname FROM pg_class WHERE relnamespace = 'zqpool_rows'::regnamespace));
  IF list IS NOT NULL THEN
    EXECUTE 'TRUNCATE ' || list || ' CASCADE';
  END IF;
  FOR rec IN SELECT c.relname FROM pg_class c WHERE c.relnamespace = 'zqpool_rows'::regnamespace AND c.relkind = 'r' LOOP
    EXECUTE format('INSERT INTO %I.%I OVERRIDING SYSTEM VALUE SELECT * FROM zqpool_rows.%I', current_schema(), rec.relname, rec.relname);
  END LOOP;
  -- (setval, unlike ALTER SEQUENCE, writes no catalog row.)
  FOR rec IN SELECT s.seq, s.last_value, q.seqstart FROM zqpool.sequences s JOIN pg_sequence q ON q.seqrelid = s.seq
              WHERE pg_sequence_last_value(s.seq) IS DISTINCT FROM s.last_value LOOP
    PERFORM setval(rec.seq, coalesce(rec.last_value, rec.seqstart), rec.last_value IS NOT NULL);
  END LOOP;
END $$)")
        .arg(QLatin1String(kRelationsSql), catalogChangedSql());
}

// The session members are put back on, kept open for the next take: a
// process that runs a suite mostly takes the same member again, and a server
// process that holds the company's tables in its caches already puts a member
// back in about half the time of a new one. It carries the pool's name, so
// that giving a member back leaves it open.
const char* const kPoolSessionName = "zq test pool";

struct PoolSession {
    QString database;
    PGconn* conn = nullptr;
    void close()
    {
        if (conn)
            PQfinish(conn);
        conn = nullptr;
        database.clear();
    }
};

PoolSession& poolSession()
{
    static PoolSession session;
    return session;
}

bool poolReset(const QString& name, QString* error)
{
    PoolSession& s = poolSession();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (s.conn && (s.database != name || PQstatus(s.conn) != CONNECTION_OK))
            s.close();
        if (!s.conn) {
            s.conn = pgOpen(name, error);
            if (!s.conn)
                return false;
            s.database = name;
            pgExec(s.conn, QStringLiteral("SET application_name = %1").arg(quoted(QLatin1String(kPoolSessionName))), nullptr);
        }
        if (pgExec(s.conn, poolResetSql(), error))
            return true;
        // A member that cannot be put back is dropped and cloned anew: the
        // session goes first. One that another process's drop ended is
        // opened again.
        const bool lost = PQstatus(s.conn) != CONNECTION_OK;
        s.close();
        if (!lost)
            return false;
    }
    return false;
}

bool poolClone(CQDataSource& admin, const QString& tpl, const QString& name, QString* error)
{
    if (!pgCloneAs(admin, tpl, name, error))
        return false;
    PGconn* c = pgOpen(name, error);
    const bool ok = c && pgExec(c, poolRecordSql(), error);
    if (c)
        PQfinish(c);
    return ok;
}

// Drops a database of the tests. A forced drop would end the sessions left on
// it, but it refuses while the autovacuum works there: ending the
// autovacuum's workers needs a right the test role lacks. A plain drop ends
// them itself, so the client sessions are ended first and the database then
// dropped plainly, again for a while when a session is still closing.
bool pgDropDatabase(CQDataSource& admin, const QString& name, QString* error)
{
    const QString sessions = QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ? "
                                            "AND pid <> pg_backend_pid() AND backend_type = 'client backend'");
    for (int attempt = 0;; ++attempt) {
        pgRun(admin, sessions, {name});
        TRACEERR_OFF;
        const long rc = admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        TRACEERR_ON;
        if (rc >= 0)
            return true;
        if (attempt >= 50 || !admin.GetLastError().contains(QLatin1String("being accessed by other users")))
            return fail(error, admin.GetLastError());
        QThread::msleep(100);
    }
}

// Takes a member of the template's pool: the first free one, put back into
// the template's state, or a new one.
bool poolTake(CQDataSource& admin, const QString& tpl, const QString& key, QString& database, QString* error)
{
    PGconn* lock = poolLockConnection(error);
    if (!lock)
        return false;
    for (int k = 1; k < 10000; ++k) {
        const QString name = poolMemberName(key, k);
        // (A session may take its own advisory lock again: the members this
        // process holds are passed over here.)
        if (poolHeld().contains(name))
            continue;
        bool got = false;
        if (!poolTryLock(lock, name, got, error))
            return false;
        if (!got)
            continue;
        const bool exists = pgScalar(admin, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}) == QLatin1String("1");
        QString why;
        if (!exists || !poolReset(name, &why)) {
            // New, or not to be put back exactly (a test changed its schema,
            // or it was left half made): a fresh clone under the same name.
            if (exists)
                qInfo("pool member %s is cloned anew: %s", qPrintable(name), qPrintable(why));
            if ((exists && !pgDropDatabase(admin, name, error)) || !poolClone(admin, tpl, name, error)) {
                pgDropDatabase(admin, name, nullptr);
                poolUnlock(lock, name);
                return false;
            }
        }
        poolHeld().insert(name);
        database = name;
        return true;
    }
    return fail(error, QStringLiteral("no pool member free"));
}

// Gives a member back: connections a test left open to it end, as a drop
// would end them, and the next test may take it.
void poolGiveBack(const QString& name)
{
    PGconn* lock = poolLockConnection(nullptr);
    if (!lock)
        return;
    const QString others = QStringLiteral("FROM pg_stat_activity WHERE datname = %1 AND pid <> pg_backend_pid() "
                                          "AND backend_type = 'client backend' AND application_name <> %2")
                               .arg(quoted(name), quoted(QLatin1String(kPoolSessionName)));
    pgExec(lock, QStringLiteral("SELECT pg_terminate_backend(pid) ") + others, nullptr);
    // They end a moment later; the next test finds none (as after a drop).
    for (int wait = 0; wait < 500; ++wait) {
        QString left;
        if (!pgExec(lock, QStringLiteral("SELECT COUNT(*) ") + others, nullptr, &left) || left == QLatin1String("0"))
            break;
        QThread::msleep(10);
    }
    poolUnlock(lock, name);
    poolHeld().remove(name);
}

// Drops this build's pool members that nobody holds and that keep (when
// other than empty) is false for.
void poolDropMembers(CQDataSource& admin, const std::function<bool(const QString&)>& keep)
{
    PGconn* lock = poolLockConnection(nullptr);
    if (!lock)
        return;
    QStringList names;
    CQRowset rs(&admin);
    if (rs.Open(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE ?"), {poolPattern()}))
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow() != 0)
            names << rs.GetFieldValue(1);
    rs.Close();
    for (const QString& n : names) {
        bool got = false;
        if ((keep && keep(n)) || poolHeld().contains(n) || !poolTryLock(lock, n, got, nullptr) || !got)
            continue;
        pgDropDatabase(admin, n, nullptr);
        poolUnlock(lock, n);
    }
}

} // namespace

bool ZQTestMakeSqliteCompany(const QString& file, QString* error, const std::vector<ZQSchemaModule>& modules)
{
    QString tpl;
    if (!sqliteTemplate(modules, tpl, error))
        return false;
    QFile::remove(file);
    if (!QFile::copy(tpl, file))
        return fail(error, QStringLiteral("cannot copy %1 to %2").arg(tpl, file));
    // The copy is the test's to change, whatever the template's permissions.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

bool ZQTestMakePgCompany(QString& database, QString* error, const std::vector<ZQSchemaModule>& modules)
{
    CQDataSource* server = pgAdmin(error);
    if (!server)
        return false;
    CQDataSource& admin = *server;
    QString tpl;
    if (!pgTemplate(admin, modules, tpl, error))
        return false;
    // The pool serves the whole company schema; other templates (made by the
    // tests of the templates themselves) are seldom used twice.
    static const QString companyKey = templateKey(ZQCompanySchemaModules());
    const QString key = templateKey(modules);
    // (The pool's bookkeeping needs a server of version 13 or later.)
    static const bool poolServer = pgScalar(admin, QStringLiteral("SHOW server_version_num")).toInt() >= 130000;
    // A pool that cannot serve (the server at its connection limit, say)
    // leaves the test a clone of its own.
    if (poolEnabled() && poolServer && key == companyKey) {
        QString why;
        if (poolTake(admin, tpl, key, database, &why))
            return true;
        qWarning("the pool of companies cannot serve (%s): a company of the test's own is cloned", qPrintable(why));
    }
    return pgClone(admin, tpl, database, error);
}

bool ZQTestMakePgDatabase(QString& database, QString* error)
{
    CQDataSource* admin = pgAdmin(error);
    return admin && pgClone(*admin, QStringLiteral("template0"), database, error);
}

bool ZQTestDropPgDatabase(const QString& database, QString* error)
{
    if (database.isEmpty())
        return true;
    if (poolHeld().contains(database)) {
        poolGiveBack(database);
        return true;
    }
    // Under a full parallel run the server can be briefly at its connection
    // limit: try again for a while before giving up.
    QString last;
    for (int attempt = 0; attempt < 30; ++attempt) {
        if (attempt > 0)
            QThread::msleep(200);
        if (CQDataSource* admin = pgAdmin(&last))
            return pgDropDatabase(*admin, database, error);
    }
    return fail(error, last);
}

bool ZQTestCopyMadeOnce(const QString& name, const std::function<QString(const QString& folder, QString* error)>& make,
                        const QString& to, QString* error)
{
    const QString folder = templateFolder()
        + QStringLiteral("/%1-%2-%3").arg(name, QCoreApplication::applicationName()).arg(QDate::currentDate().year());
    if (!QDir().mkpath(folder))
        return fail(error, QStringLiteral("cannot make the folder ") + folder);
    QLockFile lock(folder + QStringLiteral("/.lock"));
    lock.setStaleLockTime(0); // a holder that died is still noticed
    if (!lock.lock())
        return fail(error, QStringLiteral("cannot lock ") + lock.fileName());
    const QString made = make(folder, error);
    if (made.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    if (!QFile::copy(made, to))
        return fail(error, QStringLiteral("cannot copy %1 to %2").arg(made, to));
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

// ---------------------------------------------------------------- temporary folder

namespace {

// The user's own folder on the memory file system; empty where there is none,
// or where the name (which anyone can guess) is not a folder of this user's.
QString ownMemoryFolder(bool make)
{
    const QString dir = QStringLiteral("/dev/shm/zq-tests-%1").arg(getuid());
    if (make && !QDir().mkpath(dir))
        return QString();
    const QFileInfo info(dir);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != getuid())
        return QString();
    return dir;
}

// What killed tests of any build left in the memory folder holds memory until
// it is removed. A day old is surely no running test's.
void dropOldMemoryFiles()
{
    const QString dir = ownMemoryFolder(false);
    if (dir.isEmpty())
        return;
    const QDateTime before = QDateTime::currentDateTime().addDays(-1);
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (f.lastModified() < before) {
            if (f.isDir() && !f.isSymLink())
                QDir(f.absoluteFilePath()).removeRecursively();
            else
                QFile::remove(f.absoluteFilePath());
        }
}

} // namespace

void ZQTestUseMemoryTempFolder()
{
    if (!qEnvironmentVariableIsEmpty("TMPDIR") || qEnvironmentVariable("ZQ_TEST_DISK_TMP") == QLatin1String("1"))
        return;
    if (QStorageInfo(QDir::tempPath()).fileSystemType() == "tmpfs")
        return;
    // Room for the companies of a parallel run, with some to spare.
    const QStorageInfo mem(QStringLiteral("/dev/shm"));
    if (!mem.isValid() || mem.fileSystemType() != "tmpfs" || mem.bytesAvailable() < (qint64(2) << 30))
        return;
    const QString dir = ownMemoryFolder(true);
    if (dir.isEmpty())
        return;
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("TMPDIR", QFile::encodeName(dir));
}

bool ZQTestPrepareTemplates(QString* error)
{
    QString path;
    if (!sqliteTemplate(ZQCompanySchemaModules(), path, error))
        return false;
    ZQConnParams p;
    if (!ZQTestPgParams(p))
        return true;
    CQDataSource admin;
    QString name;
    return pgConnectAdmin(admin, error) && pgTemplate(admin, ZQCompanySchemaModules(), name, error);
}

int ZQTestDropLeftovers()
{
    dropOldMemoryFiles();
    CQDataSource admin;
    if (!pgConnectAdmin(admin, nullptr))
        return 0;
    QStringList names;
    CQRowset rs(&admin);
    if (rs.Open(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE ?"),
                {QStringLiteral("zqt\\_%1\\_%").arg(buildTag())})) {
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow() != 0)
            names << rs.GetFieldValue(1);
    }
    rs.Close();
    int dropped = 0;
    TRACEERR_OFF;
    // Without FORCE: a database still in use belongs to a run still going.
    for (const QString& n : names)
        if (admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(n)) >= 0)
            ++dropped;
    TRACEERR_ON;
    return dropped;
}

// ---------------------------------------------------------------- fixture

void ZQDbTest::SetUp()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_tmp->isValid());
    m_db = std::make_unique<CQDataSource>();
    ZQConnParams p;
    QString err;
    if (GetParam() == ZQTestEngine::SQLite) {
        p.provider = ZQProvider::SQLite;
        p.file = m_tmp->filePath(QStringLiteral("company.db"));
        p.create = true;
        if (WithCompanySchema()) {
            ASSERT_TRUE(ZQTestMakeSqliteCompany(p.file, &err)) << err.toStdString();
        }
    } else {
        if (!ZQTestPgParams(p))
            GTEST_SKIP() << "PostgreSQL test skipped: ZQ_TEST_PG is not set";
        if (WithCompanySchema()) {
            ASSERT_TRUE(ZQTestMakePgCompany(m_pgDatabase, &err)) << err.toStdString();
        } else {
            ASSERT_TRUE(ZQTestMakePgDatabase(m_pgDatabase, &err)) << err.toStdString();
        }
        p.database = m_pgDatabase;
    }
    m_conn = p.ToString();
    ASSERT_TRUE(m_db->Connect(p)) << m_db->GetLastError().toStdString();
}

void ZQDbTest::TearDown()
{
    if (m_db)
        m_db->Disconnect();
    if (!m_pgDatabase.isEmpty())
        ZQTestDropPgDatabase(m_pgDatabase);
    m_db.reset();
    m_tmp.reset();
}

std::unique_ptr<CQDataSource> ZQDbTest::openSecond() const
{
    auto ds = std::make_unique<CQDataSource>();
    ds->Connect(m_conn);
    return ds;
}

QString ZQDbTest::scalar(const QString& sql, const QVariantList& params)
{
    CQRowset rs(m_db.get());
    if (!rs.Open(sql, params) || rs.GetRecordCount() <= 0)
        return QString();
    return rs.GetFieldValue(1);
}

long ZQDbTest::count(const QString& table, const QString& where)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return scalar(sql).toLong();
}
