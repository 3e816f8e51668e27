#include "ZQTestDb.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QThread>
#include <libpq-fe.h>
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

// Names what a template is made from: the modules' text and the build of the
// applier. Two builds of the same tree on one server share nothing else.
QString templateKey(const std::vector<ZQSchemaModule>& modules)
{
    QByteArray all = QByteArrayLiteral(ZQ_TEST_SCHEMA_STAMP);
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
    if (!applySchema(p, modules, error))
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
    return true;
}

QString newPgDatabaseName()
{
    return QStringLiteral("zqt_%1_%2_%3")
        .arg(buildTag())
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate64() & 0xffffffffffffULL, 0, 36);
}

bool pgClone(CQDataSource& admin, const QString& source, QString& database, QString* error)
{
    database = newPgDatabaseName();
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
    CQDataSource admin;
    if (!pgConnectAdmin(admin, error))
        return false;
    QString tpl;
    if (!pgTemplate(admin, modules, tpl, error))
        return false;
    return pgClone(admin, tpl, database, error);
}

bool ZQTestMakePgDatabase(QString& database, QString* error)
{
    CQDataSource admin;
    return pgConnectAdmin(admin, error) && pgClone(admin, QStringLiteral("template0"), database, error);
}

bool ZQTestDropPgDatabase(const QString& database, QString* error)
{
    if (database.isEmpty())
        return true;
    // Under a full parallel run the server can be briefly at its connection limit, or the
    // database still closing a session: try again for a while before giving up.
    QString last;
    for (int attempt = 0; attempt < 30; ++attempt) {
        if (attempt > 0)
            QThread::msleep(200);
        CQDataSource admin;
        if (!pgConnectAdmin(admin, &last))
            continue;
        // FORCE ends a second connection a test left open (server 13 and later).
        const bool force = pgScalar(admin, QStringLiteral("SHOW server_version_num")).toInt() >= 130000;
        TRACEERR_OFF;
        const long rc = admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1%2").arg(database, force ? QStringLiteral(" WITH (FORCE)") : QString()));
        TRACEERR_ON;
        if (rc >= 0)
            return true;
        last = admin.GetLastError();
    }
    return fail(error, last);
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
