#include "ZQTestDb.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <libpq-fe.h>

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

void ZQDbTest::SetUp()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_tmp->isValid());
    m_db = std::make_unique<CQDataSource>();
    ZQConnParams p;
    if (GetParam() == ZQTestEngine::SQLite) {
        p.provider = ZQProvider::SQLite;
        p.file = m_tmp->filePath(QStringLiteral("company.db"));
        p.create = true;
    } else {
        if (!ZQTestPgParams(p))
            GTEST_SKIP() << "PostgreSQL test skipped: ZQ_TEST_PG is not set";
        CQDataSource admin;
        ASSERT_TRUE(admin.Connect(p)) << admin.GetLastError().toStdString();
        m_pgSchema = QStringLiteral("zqt_%1_%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(QRandomGenerator::global()->generate64(), 0, 36);
        ASSERT_GE(admin.Execute(QStringLiteral("CREATE SCHEMA %1").arg(m_pgSchema)), 0)
            << admin.GetLastError().toStdString();
        p.schema = m_pgSchema;
    }
    m_conn = p.ToString();
    ASSERT_TRUE(m_db->Connect(p)) << m_db->GetLastError().toStdString();
    if (WithCompanySchema()) {
        QString err;
        ASSERT_TRUE(ZQApplyCompanySchema(*m_db, &err)) << err.toStdString();
    }
}

void ZQDbTest::TearDown()
{
    if (m_db)
        m_db->Disconnect();
    if (!m_pgSchema.isEmpty()) {
        ZQConnParams p;
        if (ZQTestPgParams(p)) {
            CQDataSource admin;
            if (admin.Connect(p))
                admin.Execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_pgSchema));
        }
    }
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
