#pragma once
// Test databases: each test gets a fresh company database on SQLite and, when
// ZQ_TEST_PG names a PostgreSQL connection, the same test on PostgreSQL in a
// database of its own. Without ZQ_TEST_PG the PostgreSQL instances are
// skipped, and say so.
//
//   class MyTest : public ZQDbTest {};
//   TEST_P(MyTest, Something) { db().Execute(...); }
//   ZQ_INSTANTIATE_DB_TEST(MyTest);
//
// A company database is a copy of a template made once from the whole company
// schema: a file copied on SQLite, a database cloned on PostgreSQL. A template
// is named after what it was made from (the modules' schema text and the
// applier's build), so a changed schema makes a new one by itself.
//
// On PostgreSQL a clone and its drop cost more than most tests, so a company
// of the whole schema comes from a pool of this build's clones: a test takes
// a free one, put back into the template's state as it is taken, holds it
// while its process lives and gives it back at its end. ZQ_TEST_PG_POOL=0
// clones and drops one per test instead.

#include "ZQDataAccess.h"
#include "ZQSchema.h"

#include <QDate>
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
    // The year's twelve monthly periods, open. The fixtures' documents are
    // dated in 2026, but a form proposes today's date for what a test types
    // without one: when today lies in another year, that year's months are
    // opened too (numbered on from the first year's), so that a test run on
    // any day finds a period for both. A fixture whose tests count, close or
    // carry the periods over a year end asks for its one year alone.
    void openYear(int year = 2026, bool andToday = true)
    {
        openMonths(year, 0);
        const int today = QDate::currentDate().year();
        if (andToday && today != year)
            openMonths(today, 12);
    }

private:
    void openMonths(int year, int firstNo)
    {
        for (int m = 1; m <= 12; ++m) {
            const QDate first(year, m, 1);
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (?, ?, ?, 1)"),
                                   {firstNo + m, first.toString(QStringLiteral("yyyy/MM/dd")),
                                    first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy/MM/dd"))}),
                      1)
                << db().GetLastError().toStdString();
        }
    }

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<CQDataSource> m_db;
    QString m_conn;
    QString m_pgDatabase;
};

// The connection parameters named by ZQ_TEST_PG (a libpq connection string or URI).
bool ZQTestPgParams(ZQConnParams& out);

// A company database made from a template of the given modules (by default
// the whole company schema): on SQLite the file "file" (the template copied),
// on PostgreSQL a database of the test's own whose name goes to "database"
// (for the whole company schema one from the pool, in the template's state).
// False, with the reason in error, when it could not be made.
bool ZQTestMakeSqliteCompany(const QString& file, QString* error = nullptr,
                             const std::vector<ZQSchemaModule>& modules = ZQCompanySchemaModules());
bool ZQTestMakePgCompany(QString& database, QString* error = nullptr,
                         const std::vector<ZQSchemaModule>& modules = ZQCompanySchemaModules());
// An empty PostgreSQL database of the test's own; its name goes to "database".
bool ZQTestMakePgDatabase(QString& database, QString* error = nullptr);
// Drops a database made by ZQTestMakePgCompany or ZQTestMakePgDatabase; one
// from the pool is given back instead (the connections to it ended).
bool ZQTestDropPgDatabase(const QString& database, QString* error = nullptr);

// Points the program's temporary folder (TMPDIR), where every test keeps its
// company file and whatever else it writes, at a memory file system when the
// usual one is on a disk and memory has room: a test's writes and syncs then
// cost no disk work. A TMPDIR set from outside, or ZQ_TEST_DISK_TMP=1, keeps
// the usual folder. Called first thing by the test programs' main.
void ZQTestUseMemoryTempFolder();

// Run by CTest before and after the tests of a run: makes the company
// templates ahead, so that parallel tests do not wait for each other, and
// drops the databases of this build's tests that a killed test left behind
// (and the old files such tests left in the memory folder). The pool's
// members stay for the next run; they go with the template they were cloned
// from when a changed schema makes a new one.
bool ZQTestPrepareTemplates(QString* error = nullptr);
int ZQTestDropLeftovers();

#define ZQ_INSTANTIATE_DB_TEST(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                            \
                             ::testing::Values(ZQTestEngine::SQLite, ZQTestEngine::PostgreSQL),         \
                             [](const ::testing::TestParamInfo<ZQTestEngine>& i) {                       \
                                 return i.param == ZQTestEngine::SQLite ? std::string("SQLite")         \
                                                                        : std::string("PostgreSQL");    \
                             })
