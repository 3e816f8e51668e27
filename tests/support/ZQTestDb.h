#pragma once
// Test databases: each test gets a fresh company database on SQLite and, when
// ZQ_TEST_PG names a PostgreSQL connection, the same test on PostgreSQL in a
// schema of its own (dropped afterwards). Without ZQ_TEST_PG the PostgreSQL
// instances are skipped, and say so.
//
//   class MyTest : public ZQDbTest {};
//   TEST_P(MyTest, Something) { db().Execute(...); }
//   ZQ_INSTANTIATE_DB_TEST(MyTest);

#include "ZQDataAccess.h"
#include "ZQSchema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

enum class ZQTestEngine { SQLite, PostgreSQL };
inline void PrintTo(ZQTestEngine e, std::ostream* os) { *os << (e == ZQTestEngine::SQLite ? "SQLite" : "PostgreSQL"); }

class ZQDbTest : public ::testing::TestWithParam<ZQTestEngine> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Override to choose what a fresh database holds: by default the whole
    // company schema of the program.
    virtual bool WithCompanySchema() const { return true; }

    CQDataSource& db() { return *m_db; }
    ZQTestEngine engine() const { return GetParam(); }
    bool isPg() const { return GetParam() == ZQTestEngine::PostgreSQL; }
    // The connection string of this test's database (for a second connection).
    QString connectionString() const { return m_conn; }
    // A second, independent connection to the same database.
    std::unique_ptr<CQDataSource> openSecond() const;
    // The folder this test may write files to.
    QString tempDir() const { return m_tmp->path(); }

    // One value of a query, as text ("" when no row).
    QString scalar(const QString& sql, const QVariantList& params = {});
    long count(const QString& table, const QString& where = QString());

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<CQDataSource> m_db;
    QString m_conn;
    QString m_pgSchema;
};

// The connection parameters named by ZQ_TEST_PG (a libpq connection string or URI).
bool ZQTestPgParams(ZQConnParams& out);

#define ZQ_INSTANTIATE_DB_TEST(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                            \
                             ::testing::Values(ZQTestEngine::SQLite, ZQTestEngine::PostgreSQL),         \
                             [](const ::testing::TestParamInfo<ZQTestEngine>& i) {                       \
                                 return i.param == ZQTestEngine::SQLite ? std::string("SQLite")         \
                                                                        : std::string("PostgreSQL");    \
                             })
