// The company databases the tests get: copies of a template that hold what
// applying the schema gives, independent of each other, and a new template
// when the schema changes.

#include "ZQDialect.h"
#include "ZQTestDb.h"

#include <QDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Every table with its columns, and every index name, sorted: what a schema made.
QStringList layout(CQDataSource& ds)
{
    QStringList tables;
    {
        // The block closes this rowset before the loop below asks the same connection for each
        // table's columns.
        CQRowset rs(&ds);
        EXPECT_TRUE(rs.Open(ds.Dialect().TableListSql())) << ds.GetLastError().toStdString();
        // Open already stands on the first row, so the loop reads before it fetches. An empty
        // result never enters it.
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow() != 0)
            tables << rs.GetFieldValue(1).toLower();
    }
    // The catalog promises no order, so tables and indexes are sorted before two databases are
    // compared. Names are lowercased for the same reason: only a real difference may show. Columns
    // stay in the order the dialect lists them, so a changed column order counts as a difference.
    tables.sort();
    QStringList out;
    for (const QString& t : tables)
        out << t + QStringLiteral(": ") + ds.Dialect().Columns(ds, t).join(QLatin1Char(',')).toLower();
    CQRowset ix(&ds);
    // SQLite makes indexes of its own for PRIMARY KEY and UNIQUE constraints and stores no SQL
    // text for them. The IS NOT NULL test leaves those out and keeps the ones made by CREATE
    // INDEX.
    EXPECT_TRUE(ix.Open(ds.Dialect().IsPostgreSQL()
                            ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()")
                            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")));
    QStringList indexes;
    for (bool more = !ix.IsEOF(); more; more = ix.FetchRow() != 0)
        indexes << QStringLiteral("index ") + ix.GetFieldValue(1).toLower();
    indexes.sort();
    return out + indexes;
}

// A module of its own for each test, so that its template is new to the run.
std::vector<ZQSchemaModule> probeModules(const QString& extraColumn = QString())
{
    // Drawn once per process, so two calls with the same column return the very same script and
    // can share a template, while another run gets a different text. The tag sits in an SQL
    // comment and changes nothing in the tables.
    static const QString tag = QString::number(QRandomGenerator::global()->generate64(), 36);
    // With extraColumn "Extra" the table reads (Code TEXT, Name TEXT, Extra TEXT); with none it
    // ends after Name TEXT.
    QString script = QStringLiteral("CREATE TABLE ZQProbe (Code TEXT, Name TEXT%1);\n"
                                    "CREATE UNIQUE INDEX ZQProbe_Code ON ZQProbe (Code);\n"
                                    "-- %2\n")
                         .arg(extraColumn.isEmpty() ? QString() : QStringLiteral(", ") + extraColumn + QStringLiteral(" TEXT"),
                              tag);
    return {{QStringLiteral("probe"), script}};
}

} // namespace

// Runs each test on the engine that isPg() tells, and keeps track of the databases a test makes
// beside the fixture's own, so that they are dropped even when an assertion ends the test early.
class TestDbTemplateTest : public ZQDbTest {
protected:
    // A database made from a template of the modules, connected; dropped at the end.
    std::unique_ptr<CQDataSource> make(const std::vector<ZQSchemaModule>& modules)
    {
        // The checks here are EXPECT because ASSERT needs a function returning void. After a
        // failure the caller still gets a data source, though perhaps one that is not connected.
        QString err;
        ZQConnParams p;
        if (isPg()) {
            ZQTestPgParams(p);
            QString name;
            EXPECT_TRUE(ZQTestMakePgCompany(name, &err, modules)) << err.toStdString();
            // Noted before connecting, so TearDown drops the database even if the connection
            // fails.
            m_made << name;
            p.database = name;
        } else {
            p.provider = ZQProvider::SQLite;
            // The number is the count made so far: made0.db, then made1.db. The append on the next
            // line is what keeps the names apart.
            p.file = QDir(tempDir()).filePath(QStringLiteral("made%1.db").arg(m_made.size()));
            m_made << p.file;
            EXPECT_TRUE(ZQTestMakeSqliteCompany(p.file, &err, modules)) << err.toStdString();
        }
        auto ds = std::make_unique<CQDataSource>();
        EXPECT_TRUE(ds->Connect(p)) << ds->GetLastError().toStdString();
        return ds;
    }
    // The data sources a test body holds in local variables are already destroyed here, as the
    // body has returned. SQLite needs no step of its own, since its files lie in the test's
    // folder.
    void TearDown() override
    {
        if (isPg())
            for (const QString& name : m_made)
                ZQTestDropPgDatabase(name);
        ZQDbTest::TearDown();
    }
    QStringList m_made;
};

TEST_P(TestDbTemplateTest, ACopyHoldsWhatApplyingTheSchemaGives)
{
    // The fixture's database is a copy; an empty one gets the schema applied.
    QString err;
    // Declared outside the branches because the comparison below needs it connected whichever
    // engine made it.
    std::unique_ptr<CQDataSource> applied;
    if (isPg()) {
        QString name;
        ASSERT_TRUE(ZQTestMakePgDatabase(name, &err)) << err.toStdString();
        // From here on TearDown owns the drop, so the ASSERTs that follow may return without
        // leaving the database behind.
        m_made << name;
        ZQConnParams p;
        ZQTestPgParams(p);
        p.database = name;
        applied = std::make_unique<CQDataSource>();
        ASSERT_TRUE(applied->Connect(p)) << applied->GetLastError().toStdString();
    } else {
        applied = std::make_unique<CQDataSource>();
        ASSERT_TRUE(applied->Connect(QStringLiteral("Provider=SQLite;Mode=Create;Data Source=") +
                                     QDir(tempDir()).filePath(QStringLiteral("applied.db"))));
    }
    ASSERT_TRUE(ZQApplyCompanySchema(*applied, &err)) << err.toStdString();

    const QStringList copy = layout(db());
    // Without this, two empty layouts would compare equal and the test would pass having seen
    // nothing.
    EXPECT_GT(copy.size(), 100) << "the whole company schema";
    EXPECT_EQ(copy, layout(*applied));
    // The applier's record of what it applied came along, so applying again
    // to a copy changes nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZQSchemaVersion")).toLong(),
              long(ZQCompanySchemaModules().size()));
    ASSERT_TRUE(ZQApplyCompanySchema(db(), &err)) << err.toStdString();
    // The layout is read afresh and compared with the one taken before the second run.
    EXPECT_EQ(layout(db()), copy);
}

TEST_P(TestDbTemplateTest, CopiesAreApartAndAChangedSchemaMakesANewTemplate)
{
    // Both calls pass the same script, so these are two copies from one template, the case in
    // which a shared database would show.
    auto first = make(probeModules());
    auto second = make(probeModules());
    ASSERT_EQ(first->Execute(QStringLiteral("INSERT INTO ZQProbe (Code, Name) VALUES ('A', 'one')")), 1);
    CQRowset rs(second.get());
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQProbe")));
    EXPECT_EQ(rs.GetFieldValue(1), QStringLiteral("0")) << "a row written in one copy is not in another";
    rs.Close();
    // The unique key came along with the copy.
    TRACEERR_OFF;
    // Execute answers a refused statement with a negative number. The second 'A' breaks the unique
    // index ZQProbe_Code, which the script creates apart from the table.
    EXPECT_LT(first->Execute(QStringLiteral("INSERT INTO ZQProbe (Code, Name) VALUES ('A', 'two')")), 0);
    TRACEERR_ON;

    // One more column in the module: the next copy has it, the earlier ones not.
    auto changed = make(probeModules(QStringLiteral("Extra")));
    EXPECT_TRUE(changed->Dialect().ColumnExists(*changed, QStringLiteral("ZQProbe"), QStringLiteral("Extra")));
    EXPECT_FALSE(first->Dialect().ColumnExists(*first, QStringLiteral("ZQProbe"), QStringLiteral("Extra")));
    // Asking for the first script again after the changed one must give the two-column table: the
    // new template may not take the place of the old.
    auto again = make(probeModules());
    EXPECT_FALSE(again->Dialect().ColumnExists(*again, QStringLiteral("ZQProbe"), QStringLiteral("Extra")));
}

TEST_P(TestDbTemplateTest, ADroppedTestDatabaseIsGone)
{
    if (!isPg())
        GTEST_SKIP() << "a SQLite company is a file in the test's folder";
    QString name;
    QString err;
    ASSERT_TRUE(ZQTestMakePgDatabase(name, &err)) << err.toStdString();
    // pg_database is one catalog for the whole server, so the question can be put from a
    // connection to another database.
    const QString exists = QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?");
    // Seeing the database first gives the 0 at the end its meaning; a wrong name would yield 0
    // both times.
    EXPECT_EQ(scalar(exists, {name}), QStringLiteral("1"));
    // A connection left open does not keep it.
    ZQConnParams p;
    ZQTestPgParams(p);
    p.database = name;
    // Still connected while the drop runs. PostgreSQL refuses a plain DROP DATABASE while other
    // sessions are in the database, so the helper has to deal with this one.
    CQDataSource open;
    ASSERT_TRUE(open.Connect(p));
    ASSERT_TRUE(ZQTestDropPgDatabase(name, &err)) << err.toStdString();
    EXPECT_EQ(scalar(exists, {name}), QStringLiteral("0"));
}

namespace {

// What a test can see of a company: its layout, every table's row count,
// the sequences' state, its settings and whether its tables carry statistics.
QStringList companyState(CQDataSource& ds)
{
    // For PostgreSQL only, as the queries below read its catalogs. Tables count by their number of
    // rows, not by content, and the caller compares the lines as a set, so their order is free.
    QStringList out = layout(ds);
    QStringList tables;
    {
        CQRowset rs(&ds);
        EXPECT_TRUE(rs.Open(ds.Dialect().TableListSql()));
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow() != 0)
            tables << rs.GetFieldValue(1);
    }
    for (const QString& t : tables) {
        CQRowset rs(&ds);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT COUNT(*) FROM ") + t)) << t.toStdString();
        out << QStringLiteral("rows %1 %2").arg(t.toLower(), rs.GetFieldValue(1));
    }
    // A sequence not yet used has a null last_value, shown as "-", so even one nextval changes the
    // text. pg_stats has rows only for analysed columns; the two schema bookkeeping tables are
    // left out of that count. Settings made by ALTER DATABASE live in a server-wide catalog, hence
    // the filter on the current database.
    for (const QString& sql :
         {QStringLiteral("SELECT string_agg(sequencename || '=' || coalesce(last_value::text, '-'), ',' ORDER BY sequencename) "
                         "FROM pg_sequences WHERE schemaname = current_schema()"),
          QStringLiteral("SELECT COUNT(*) FROM pg_stats WHERE schemaname = current_schema() AND tablename <> 'zqschemaversion' "
                         "AND tablename <> 'zqschemamigration'"),
          QStringLiteral("SELECT COUNT(*) FROM pg_db_role_setting WHERE setdatabase = "
                         "(SELECT oid FROM pg_database WHERE datname = current_database())")}) {
        CQRowset rs(&ds);
        EXPECT_TRUE(rs.Open(sql)) << ds.GetLastError().toStdString();
        out << rs.GetFieldValue(1);
    }
    return out;
}

} // namespace

// A PostgreSQL company is taken from a pool and given back at a test's end;
// whatever the test left in it, the next test that takes it finds the
// template's state.
TEST_P(TestDbTemplateTest, AGivenBackCompanyComesBackAsTheTemplate)
{
    if (!isPg())
        GTEST_SKIP() << "a SQLite company is a file in the test's folder";
    if (qEnvironmentVariable("ZQ_TEST_PG_POOL") == QLatin1String("0"))
        GTEST_SKIP() << "the pool of companies is switched off";
    // The fixture's company stays in use during the whole test, so the loop below works on others,
    // and this one is the measure for them.
    const QStringList fresh = companyState(db());
    struct Case {
        const char* what;
        QStringList sql; // "%1" stands for the database's name
    };
    // Each case leaves another kind of trace. Rolled-back rows vanish, but PostgreSQL does not
    // take back sequence values drawn in the transaction. The remade ZQSchemaVersion has its old
    // name with other columns, so names alone would not tell. The index to drop is looked up in
    // the fixture's company; names ending in pkey are passed over because PostgreSQL will not drop
    // an index that a primary key needs.
    const Case cases[] = {
        {"rows written, a template's rows deleted, a sequence moved",
         {QStringLiteral("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (1, '2026/01/01', '2026/01/31', 1)"),
          QStringLiteral("DELETE FROM ZQSchemaVersion"),
          QStringLiteral("SELECT nextval(format('%I.%I', schemaname, sequencename)) FROM pg_sequences "
                         "WHERE schemaname = current_schema()")}},
        {"rows written and rolled back", {QStringLiteral("BEGIN"), QStringLiteral("INSERT INTO ZQPeriod (PeriodNo) VALUES (2)"),
                                          QStringLiteral("ROLLBACK")}},
        {"tables of the test's own, with keys, sequences, indexes and a view",
         {QStringLiteral("CREATE TABLE ZQOwnUsers (Code TEXT PRIMARY KEY, No BIGINT GENERATED BY DEFAULT AS IDENTITY, "
                         "Serial SERIAL, Period BIGINT REFERENCES ZQPeriod (RowOrder))"),
          QStringLiteral("CREATE INDEX ZQOwnUsersNo ON ZQOwnUsers (No)"), QStringLiteral("INSERT INTO ZQOwnUsers (Code) VALUES ('A')"),
          QStringLiteral("CREATE VIEW ZQOwnView AS SELECT Code FROM ZQOwnUsers"), QStringLiteral("CREATE SEQUENCE ZQOwnSequence"),
          QStringLiteral("CREATE INDEX ZQOwnPeriodIndex ON ZQPeriod (Status)")}},
        {"a template's table made anew", {QStringLiteral("DROP TABLE ZQSchemaVersion"), QStringLiteral("CREATE TABLE ZQSchemaVersion (Module TEXT)")}},
        {"a column added", {QStringLiteral("ALTER TABLE ZQPeriod ADD COLUMN Extra INTEGER")}},
        {"an index dropped", {QStringLiteral("DROP INDEX ") + scalar(QStringLiteral(
                                  "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() "
                                  "AND indexname NOT LIKE '%pkey' ORDER BY 1 LIMIT 1"))}},
        {"a table renamed", {QStringLiteral("ALTER TABLE ZQPeriod RENAME TO ZQPeriodOld")}},
        {"statistics gathered", {QStringLiteral("INSERT INTO ZQPeriod (PeriodNo) SELECT g FROM generate_series(1, 200) g"),
                                 QStringLiteral("ANALYZE")}},
        {"a database setting", {QStringLiteral("ALTER DATABASE %1 SET work_mem = '8MB'")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString name;
        QString err;
        ASSERT_TRUE(ZQTestMakePgCompany(name, &err)) << err.toStdString();
        ZQConnParams p;
        ZQTestPgParams(p);
        p.database = name;
        {
            CQDataSource ds;
            ASSERT_TRUE(ds.Connect(p)) << ds.GetLastError().toStdString();
            // All statements of a case go through one connection, which BEGIN and ROLLBACK depend
            // on. arg() is called only where "%1" occurs, and 0 is a good result, as for
            // statements that touch no rows.
            for (const QString& sql : c.sql)
                ASSERT_GE(ds.Execute(sql.contains(QLatin1String("%1")) ? sql.arg(name) : sql), 0)
                    << sql.toStdString() << ": " << ds.GetLastError().toStdString();
        }
        // A connection the test left open ends when the company is given back
        // (the pool's own session, kept to put the next member back on, stays).
        CQDataSource left;
        ASSERT_TRUE(left.Connect(p));
        ASSERT_TRUE(ZQTestDropPgDatabase(name, &err)) << err.toStdString();
        // pg_stat_activity covers the whole server, so the fixture's connection can ask about
        // another database. The backend_type test leaves out PostgreSQL's own workers, such as
        // autovacuum, which may be there at any time.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ? AND backend_type = 'client backend' "
                                        "AND application_name <> 'zq test pool'"),
                         {name}),
                  QStringLiteral("0"));

        QString again;
        // The name may differ from the one given back; what counts is the state of the company
        // received.
        ASSERT_TRUE(ZQTestMakePgCompany(again, &err)) << err.toStdString();
        p.database = again;
        CQDataSource ds;
        ASSERT_TRUE(ds.Connect(p)) << ds.GetLastError().toStdString();
        const QStringList state = companyState(ds);
        // Both directions are needed. An added column shows twice, as the table's new line under
        // "now" and its old one under "fresh", but a dropped index shows only under "fresh".
        QStringList differ;
        for (const QString& line : state)
            if (!fresh.contains(line))
                differ << QStringLiteral("now: ") + line;
        for (const QString& line : fresh)
            if (!state.contains(line))
                differ << QStringLiteral("fresh: ") + line;
        // An EXPECT, so that after a difference this company is still given back and the remaining
        // cases run.
        EXPECT_TRUE(differ.isEmpty()) << differ.join(QLatin1Char('\n')).toStdString();
        ds.Disconnect();
        ASSERT_TRUE(ZQTestDropPgDatabase(again, &err)) << err.toStdString();
    }
}

ZQ_INSTANTIATE_DB_TEST(TestDbTemplateTest);
