// The data layer and the company's schema: modules applied and upgraded, the
// database's own record of rows that leave, migrations, the schema answers
// and statements kept prepared across its changes, the company's keys and
// the indexes its look-ups take.

#include "DataAccessFixture.h"

namespace {

using zqdataaccesstest::kLines;

class DataAccessSchema : public zqdataaccesstest::DataAccess {};


TEST_P(DataAccessSchema, SchemaAppliedTwiceIsANoOpAndUpgradesAddColumns)
{
    const long before = count("ZQSchemaVersion");
    QString err;
    ASSERT_TRUE(ZQApplySchema(db(), {{QStringLiteral("test"), QString::fromLatin1(kLines)}}, &err)) << err.toStdString();
    EXPECT_EQ(count("ZQSchemaVersion"), before);
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('K')"), 1);
    // A later version of the module adds a column to an existing table.
    const QString v2 = QString::fromLatin1(kLines).replace("Remark TEXT,", "Remark TEXT, VatRate DOUBLE PRECISION DEFAULT 7,");
    ASSERT_TRUE(ZQApplySchema(db(), {{QStringLiteral("test"), v2}}, &err)) << err.toStdString();
    EXPECT_TRUE(db().Dialect().ColumnExists(db(), "ZQTestDoc", "VatRate"));
    EXPECT_EQ(scalar("SELECT DocNo FROM ZQTestDoc"), "K");
    EXPECT_TRUE(db().Dialect().ColumnExists(db(), "zqtestdoc", "iscompletesave"));
    EXPECT_TRUE(db().Dialect().ColumnExists(db(), "ZQTestDocSub", "RemainQty"));
    // A column added below a comment of its own, which holds a comma.
    const QString v3 = QString(v2).replace("VatRate DOUBLE PRECISION DEFAULT 7,",
                                           "VatRate DOUBLE PRECISION DEFAULT 7,\n    -- the number it replaced, kept for the reports\n"
                                           "    -- of the tax (1: by the old number, 0: by the new)\n    OldDocNo TEXT,");
    const qsizetype columns = db().Dialect().Columns(db(), "ZQTestDoc").size();
    ASSERT_TRUE(ZQApplySchema(db(), {{QStringLiteral("test"), v3}}, &err)) << err.toStdString();
    EXPECT_TRUE(db().Dialect().ColumnExists(db(), "ZQTestDoc", "OldDocNo"));
    EXPECT_EQ(db().Dialect().Columns(db(), "ZQTestDoc").size(), columns + 1);
    // A module that fails changes nothing.
    ASSERT_FALSE(ZQApplySchema(db(), {{QStringLiteral("bad"), QStringLiteral("CREATE TABLE ZQOk (A TEXT); CREATE TABLE (")}}, &err));
    EXPECT_FALSE(db().Dialect().TableExists(db(), "ZQOk"));
    // The table list names the tables in its third column.
    CQTable t(db());
    ASSERT_TRUE(t.Open());
    QStringList names;
    for (bool more = t->GetRecordCount() > 0; more; more = t->FetchRow())
        names << t->GetFieldValue(3).toLower();
    EXPECT_TRUE(names.contains("zqtestdocsub"));
}


// The database's own record of rows that leave: a delete, or a change of a
// listed column, of a row the condition takes writes the row as it was; the
// module applied again (its text changed) keeps one trigger, not two.
TEST_P(DataAccessSchema, ALeavingRowTriggerRecordsTheRowsThatLeaveAsTheyWere)
{
    const QString module = QString::fromLatin1(kLines)
        + QStringLiteral(";CREATE TABLE ZQTestGone (DocNo TEXT, ItemCode TEXT);"
                         "-- the lines of stock taken\n"
                         "CREATE LEAVING ROW TRIGGER ZQTestDocSub_Gone ON ZQTestDocSub (DocNo, ItemCode)\n"
                         "WHEN OLD.Qty > 0 DO INSERT INTO ZQTestGone (DocNo, ItemCode) VALUES (OLD.DocNo, OLD.ItemCode)");
    QString err;
    for (const QString& text : {module, module + QStringLiteral(";CREATE INDEX ZQTestGone_DocNo ON ZQTestGone (DocNo)")}) {
        ASSERT_TRUE(ZQApplySchema(db(), {{QStringLiteral("test"), text}}, &err)) << err.toStdString();
        ASSERT_GE(db().Execute("DELETE FROM ZQTestDocSub"), 0);
        ASSERT_GE(db().Execute("DELETE FROM ZQTestGone"), 0);
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDocSub (DocNo, ItemCode, Qty, Price) VALUES ('IV1', 'A', 1, 10), "
                               "('IV1', 'B', 2, 10), ('IV1', 'C', 0, 10), ('IV2', 'D', 3, 10)"),
                  4);
        struct Case {
            const char* name;
            const char* change;
            const char* recorded; // the record afterwards, by DocNo and ItemCode
        };
        const Case cases[] = {
            {"an unlisted column changed", "UPDATE ZQTestDocSub SET Price = 11", ""},
            {"a listed column changed", "UPDATE ZQTestDocSub SET ItemCode = 'A2' WHERE ItemCode = 'A'", "IV1/A"},
            {"a row the condition leaves out deleted", "DELETE FROM ZQTestDocSub WHERE ItemCode = 'C'", "IV1/A"},
            {"rows deleted", "DELETE FROM ZQTestDocSub WHERE DocNo = 'IV1'", "IV1/A IV1/A2 IV1/B"},
            {"a row moved to another document", "UPDATE ZQTestDocSub SET DocNo = 'IV3'", "IV1/A IV1/A2 IV1/B IV2/D"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_GE(db().Execute(QString::fromLatin1(c.change)), 0) << db().GetLastError().toStdString();
            CQRowset rs(db());
            ASSERT_TRUE(rs.Open("SELECT DocNo, ItemCode FROM ZQTestGone ORDER BY DocNo, ItemCode"));
            QStringList got;
            for (; !rs.IsEOF(); rs.FetchRow())
                got << rs.GetFieldValue(1) + u'/' + rs.GetFieldValue(2);
            EXPECT_EQ(got.join(u' '), QString::fromLatin1(c.recorded));
        }
    }
}

// A unit of work that takes off many rows and records them itself holds the
// database's record: while held no row that leaves is recorded, only inside a
// unit, and the record is written again once released, once a unit that held
// it was rolled back, and on the server once a unit that held it ended.
TEST_P(DataAccessSchema, ALeavingRowRecordHeldByAUnitRecordsNoRowUntilReleased)
{
    const QString module = QString::fromLatin1(kLines)
        + QStringLiteral(";CREATE TABLE ZQTestGone (DocNo TEXT, ItemCode TEXT);"
                         "CREATE LEAVING ROW TRIGGER ZQTestDocSub_Gone ON ZQTestDocSub (DocNo, ItemCode)\n"
                         "WHEN OLD.Qty > 0 DO INSERT INTO ZQTestGone (DocNo, ItemCode) VALUES (OLD.DocNo, OLD.ItemCode)");
    QString err;
    ASSERT_TRUE(ZQApplySchema(db(), {{QStringLiteral("test"), module}}, &err)) << err.toStdString();
    const ZQDialect& d = db().Dialect();
    auto recorded = [&] {
        CQRowset rs(db());
        QStringList got;
        if (rs.Open("SELECT DocNo, ItemCode FROM ZQTestGone ORDER BY DocNo, ItemCode"))
            for (; !rs.IsEOF(); rs.FetchRow())
                got << rs.GetFieldValue(1) + u'/' + rs.GetFieldValue(2);
        return got.join(u' ');
    };
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDocSub (DocNo, ItemCode, Qty, Price) VALUES ('IV1', 'A', 1, 10), "
                           "('IV1', 'B', 2, 10), ('IV2', 'C', 3, 10), ('IV3', 'D', 4, 10), ('IV4', 'E', 5, 10)"),
              5);
    EXPECT_FALSE(d.HoldLeavingRows(db(), true)) << "outside a unit of work";
    {
        CQUnitOfWork unit(db());
        ASSERT_TRUE(d.HoldLeavingRows(db(), true));
        ASSERT_EQ(db().Execute("DELETE FROM ZQTestDocSub WHERE DocNo = 'IV1'"), 2);
        ASSERT_EQ(db().Execute("UPDATE ZQTestDocSub SET ItemCode = 'C2' WHERE DocNo = 'IV2'"), 1);
        EXPECT_EQ(recorded(), "");
        ASSERT_TRUE(d.HoldLeavingRows(db(), false));
        ASSERT_EQ(db().Execute("UPDATE ZQTestDocSub SET ItemCode = 'C3' WHERE DocNo = 'IV2'"), 1);
        EXPECT_EQ(recorded(), "IV2/C2");
        ASSERT_TRUE(unit.Commit());
    }
    {
        CQUnitOfWork unit(db());
        ASSERT_TRUE(d.HoldLeavingRows(db(), true));
        ASSERT_EQ(db().Execute("DELETE FROM ZQTestDocSub WHERE DocNo = 'IV3'"), 1);
        unit.Rollback();
    }
    ASSERT_EQ(db().Execute("DELETE FROM ZQTestDocSub WHERE DocNo = 'IV3'"), 1);
    EXPECT_EQ(recorded(), "IV2/C2 IV3/D");
    if (isPg()) {
        CQUnitOfWork unit(db());
        ASSERT_TRUE(d.HoldLeavingRows(db(), true));
        ASSERT_TRUE(unit.Commit());
        ASSERT_EQ(db().Execute("DELETE FROM ZQTestDocSub WHERE DocNo = 'IV4'"), 1);
        EXPECT_EQ(recorded(), "IV2/C2 IV3/D IV4/E");
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// The older program's module, then the same module with its migrations.
const char* kMigDoc = "CREATE TABLE ZQMigDoc (DocNo TEXT, Amount TEXT, Remark TEXT);"
                      "CREATE INDEX ZQMigDoc_Remark ON ZQMigDoc (Remark)";
const char* kMigLog = "CREATE TABLE ZQMigLog (Step TEXT)";

std::vector<ZQSchemaModule> migratedModules(bool withFailing = false)
{
    std::vector<ZQSchemaModule> m{
        {QStringLiteral("first"), QString::fromLatin1(kMigDoc),
         {{2, QStringLiteral("unique-numbers"), QStringLiteral("CREATE UNIQUE INDEX ZQMigDoc_DocNo ON ZQMigDoc (DocNo)")},
          {1, QStringLiteral("amounts-as-numbers"),
           QStringLiteral("ALTER TABLE ZQMigDoc ALTER COLUMN Amount TYPE DOUBLE PRECISION "
                          "USING CAST(NULLIF(Amount, '') AS DOUBLE PRECISION)")}}},
        // Runs after the first module's migrations: it sees the numbers typed.
        {QStringLiteral("second"), QString::fromLatin1(kMigLog),
         {{1, QStringLiteral("move-remarks"),
           QStringLiteral("INSERT INTO ZQMigLog (Step) SELECT DocNo || '=' || CASE WHEN Amount > 10 THEN 'big' ELSE 'small' END "
                          "FROM ZQMigDoc "
                          "WHERE Remark = 'move';"
                          "UPDATE ZQMigDoc SET Remark = NULL WHERE Remark = 'move'")}}},
    };
    if (withFailing)
        m[1].migrations.push_back({2, QStringLiteral("unique-steps"),
                                   QStringLiteral("DELETE FROM ZQMigDoc; CREATE UNIQUE INDEX ZQMigLog_Step ON ZQMigLog (Step)")});
    return m;
}

TEST_P(DataAccessSchema, MigrationsRunOnceInModuleOrderAndAreRecorded)
{
    QString err;
    ASSERT_TRUE(ZQApplySchema(db(), {{QStringLiteral("first"), QString::fromLatin1(kMigDoc)},
                                     {QStringLiteral("second"), QString::fromLatin1(kMigLog)}},
                              &err))
        << err.toStdString();
    for (const char* row : {"('A', '12.5', 'move')", "('B', '', 'keep')", "('C', '3', 'move')"})
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQMigDoc (DocNo, Amount, Remark) VALUES %1").arg(row)), 1);
    // A text column's value, before the change, compares as text.
    EXPECT_EQ(count("ZQMigDoc", "Amount = '12.5'"), 1);

    ASSERT_TRUE(ZQApplySchema(db(), migratedModules(), &err)) << err.toStdString();
    // The column holds numbers now, the empty text a null; the index of another column stayed.
    EXPECT_EQ(scalar("SELECT Amount * 2 FROM ZQMigDoc WHERE DocNo = 'A'"), "25");
    EXPECT_EQ(count("ZQMigDoc", "Amount IS NULL"), 1);
    EXPECT_EQ(count("ZQMigDoc", "Amount > 10"), 1);
    const QString typeSql = isPg() ? "SELECT data_type FROM information_schema.columns WHERE table_schema = "
                                     "current_schema() AND table_name = 'zqmigdoc' AND column_name = 'amount'"
                                   : "SELECT upper(type) FROM pragma_table_info('ZQMigDoc') WHERE name = 'Amount'";
    EXPECT_EQ(scalar(typeSql).toUpper(), "DOUBLE PRECISION");
    const QString indexSql = isPg() ? "SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() AND "
                                      "indexname IN ('zqmigdoc_remark', 'zqmigdoc_docno')"
                                    : "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                      "name IN ('ZQMigDoc_Remark', 'ZQMigDoc_DocNo')";
    EXPECT_EQ(scalar(indexSql), "2");
    // The second module's migration ran after the first module's, on the typed numbers.
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open("SELECT Step FROM ZQMigLog ORDER BY Step"));
    QStringList steps;
    for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
        steps << rs.GetFieldValue(1);
    EXPECT_EQ(steps, (QStringList{"A=big", "C=small"})); // 3 > 10 as text, not as a number
    EXPECT_EQ(count("ZQMigDoc", "Remark = 'move'"), 0);
    EXPECT_EQ(scalar("SELECT Module || ':' || CAST(Number AS TEXT) || ':' || Name FROM ZQSchemaMigration "
                     "WHERE Module = 'first' AND Number = 1"),
              "first:1:amounts-as-numbers");
    EXPECT_EQ(count("ZQSchemaMigration"), 3);

    // Applied again, nothing runs twice.
    ASSERT_TRUE(ZQApplySchema(db(), migratedModules(), &err)) << err.toStdString();
    EXPECT_EQ(count("ZQMigLog"), 2);
    EXPECT_EQ(count("ZQSchemaMigration"), 3);

    // The unique key refuses a second document of one number, and says it was that.
    EXPECT_LT(db().Execute("INSERT INTO ZQMigDoc (DocNo) VALUES ('A')"), 0);
    EXPECT_TRUE(db().LastErrorIsDuplicateKey());
    EXPECT_GT(db().Execute("INSERT INTO ZQMigDoc (DocNo) VALUES ('D')"), 0);
    EXPECT_LT(db().Execute("INSERT INTO ZQNoSuchTable (DocNo) VALUES ('D')"), 0);
    EXPECT_FALSE(db().LastErrorIsDuplicateKey());

    // A migration that fails leaves nothing of itself and is not recorded:
    // its first statement (emptying the documents) is rolled back with it.
    ASSERT_EQ(db().Execute("INSERT INTO ZQMigLog (Step) VALUES ('A=big')"), 1);
    EXPECT_FALSE(ZQApplySchema(db(), migratedModules(true), &err));
    EXPECT_TRUE(err.contains("second, migration 2 (unique-steps)")) << err.toStdString();
    EXPECT_EQ(count("ZQMigDoc"), 4);
    EXPECT_EQ(count("ZQSchemaMigration"), 3);
    // Mended data lets it run.
    ASSERT_EQ(db().Execute("DELETE FROM ZQMigLog WHERE Step = 'A=big'"), 2);
    ASSERT_TRUE(ZQApplySchema(db(), migratedModules(true), &err)) << err.toStdString();
    EXPECT_EQ(count("ZQMigDoc"), 0);
    EXPECT_EQ(count("ZQSchemaMigration"), 4);
}


// A table gains the columns of a later module and of a migration, and a
// column changes its type, alike whether it holds rows, has held and lost
// them, or never held any (the file database makes that one again): each
// keeps its indexes, triggers, unique key, defaults and numbering.
TEST_P(DataAccessSchema, ATableGainsColumnsAndTypesAlikeWithRowsOrNone)
{
    const QString v1 = QStringLiteral("CREATE TABLE ZQGrow (RowOrder @IDENTITY@, DocNo TEXT, "
                                      "Amount TEXT, Remark TEXT, UNIQUE (DocNo));"
                                      "CREATE INDEX ZQGrow_Remark ON ZQGrow (Remark);"
                                      "CREATE TEXT INDEX ON ZQGrow (Remark)");
    const QString v2 = QString(v1).replace(QStringLiteral("Remark TEXT,"),
                                           QStringLiteral("Remark TEXT,\n    -- the rate, kept (7, 0)\n    VatRate DOUBLE PRECISION DEFAULT 7,"));
    const std::vector<ZQSchemaModule> later{
        {QStringLiteral("grow"), v2,
         {{1, QStringLiteral("branch"), QStringLiteral("ALTER TABLE ZQGrow ADD COLUMN Branch TEXT DEFAULT 'HQ'")},
          {2, QStringLiteral("amounts"),
           QStringLiteral("ALTER TABLE ZQGrow ALTER COLUMN Amount TYPE DOUBLE PRECISION USING CAST(NULLIF(Amount, '') AS DOUBLE PRECISION)")}}}};
    const QString dependents = isPg() ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() "
                                                       "AND tablename = 'zqgrow'")
                                      : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE tbl_name = 'ZQGrow' "
                                                       "AND type IN ('index', 'trigger')");
    struct Case {
        const char* name;
        int rows;     // stored before the upgrade
        int deleted;  // of them, deleted again
    };
    for (const Case& c : {Case{"never held rows", 0, 0}, Case{"holds rows", 2, 0}, Case{"held rows", 2, 2}}) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(db().Execute("DROP TABLE IF EXISTS ZQGrow"), 0);
        ASSERT_GE(db().Execute("DELETE FROM ZQSchemaVersion WHERE Module = 'grow'"), 0);
        ASSERT_GE(db().Execute("DELETE FROM ZQSchemaMigration WHERE Module = 'grow'"), 0);
        QString err;
        ASSERT_TRUE(ZQApplySchema(db(), {{QStringLiteral("grow"), v1}}, &err)) << err.toStdString();
        for (int i = 1; i <= c.rows; ++i)
            ASSERT_EQ(db().Execute("INSERT INTO ZQGrow (DocNo, Amount, Remark) VALUES (?, '12.5', 'kept')",
                                   {QStringLiteral("D%1").arg(i)}),
                      1);
        if (c.deleted)
            ASSERT_EQ(db().Execute("DELETE FROM ZQGrow"), c.deleted);
        const QString before = scalar(dependents);

        ASSERT_TRUE(ZQApplySchema(db(), later, &err)) << err.toStdString();
        for (const char* col : {"VatRate", "Branch", "Amount", "Remark"})
            EXPECT_TRUE(db().Dialect().ColumnExists(db(), "ZQGrow", col)) << col;
        EXPECT_EQ(scalar(dependents), before);
        EXPECT_EQ(count("ZQGrow"), c.rows - c.deleted);
        ASSERT_EQ(db().Execute("INSERT INTO ZQGrow (DocNo, Amount) VALUES ('N', 3)"), 1);
        // Numbering goes on past the rows there were; defaults fill the new row.
        EXPECT_EQ(scalar("SELECT RowOrder FROM ZQGrow WHERE DocNo = 'N'"), QString::number(c.rows + 1));
        EXPECT_EQ(scalar("SELECT Branch || ':' || CAST(VatRate AS INTEGER) FROM ZQGrow WHERE DocNo = 'N'"), "HQ:7");
        // The numbers compare as numbers, the rows kept typed.
        EXPECT_EQ(count("ZQGrow", "Amount > 10"), c.rows - c.deleted);
        EXPECT_LT(db().Execute("INSERT INTO ZQGrow (DocNo) VALUES ('N')"), 0);
        EXPECT_TRUE(db().LastErrorIsDuplicateKey());
        // A later apply finds every column there.
        ASSERT_TRUE(ZQApplySchema(db(), later, &err)) << err.toStdString();
        EXPECT_EQ(count("ZQGrow"), c.rows - c.deleted + 1);
    }
}

// Which tables and columns there are is asked once, and asked again when it changes.
TEST_P(DataAccessSchema, SchemaAnswersFollowEveryChange)
{
    const ZQDialect& d = db().Dialect();
    EXPECT_FALSE(d.TableExists(db(), "ZQLater"));
    ASSERT_GE(db().Execute("CREATE TABLE ZQLater (A TEXT)"), 0);
    EXPECT_TRUE(d.TableExists(db(), "zqlater"));
    EXPECT_EQ(d.Columns(db(), "ZQLater").join(',').toLower(), "a");
    ASSERT_GE(db().Execute("ALTER TABLE ZQLater ADD COLUMN B INTEGER"), 0);
    EXPECT_TRUE(d.ColumnExists(db(), "ZQLater", "b"));
    {
        CQUnitOfWork uow(db());
        ASSERT_GE(db().Execute("CREATE TABLE ZQRolledBack (A TEXT)"), 0);
        EXPECT_TRUE(d.TableExists(db(), "ZQRolledBack"));
        uow.Rollback();
    }
    EXPECT_FALSE(d.TableExists(db(), "ZQRolledBack"));
    // A unit that changed no schema keeps what was learnt, though it rolls
    // back (reading units end so): the answer comes without a question.
    EXPECT_TRUE(d.ColumnExists(db(), "ZQLater", "b"));
    for (const bool failed : {false, true}) {
        {
            CQUnitOfWork uow(db());
            ASSERT_EQ(db().Execute("INSERT INTO ZQLater (A) VALUES ('x')"), 1);
            if (failed) {
                TRACEERR_OFF;
                EXPECT_LT(db().Execute("INSERT INTO ZQNoSuchTable (A) VALUES ('x')"), 0);
                TRACEERR_ON;
            } else {
                uow.Rollback();
            }
        }
        const long before = ZQStatementCount(db());
        EXPECT_TRUE(d.ColumnExists(db(), "ZQLater", "b"));
        EXPECT_FALSE(d.TableExists(db(), "ZQRolledBack"));
        EXPECT_LE(ZQStatementCount(db()) - before, isPg() ? 0 : 2) << (failed ? "failed unit" : "rolled back");
    }
    // A change made by another connection.
    EXPECT_FALSE(d.TableExists(db(), "ZQElsewhere"));
    auto other = openSecond();
    ASSERT_GE(other->Execute("CREATE TABLE ZQElsewhere (A TEXT)"), 0);
    if (!isPg()) { // the file notices; a server connection is told by its own statements
        EXPECT_TRUE(d.TableExists(db(), "ZQElsewhere"));
    }
    ASSERT_GE(db().Execute("DROP TABLE ZQLater"), 0);
    EXPECT_FALSE(d.TableExists(db(), "ZQLater"));
    EXPECT_TRUE(d.Columns(db(), "ZQLater").isEmpty());
}

// The columns a statement of one value ('x') gives and its first row's
// values, joined ("a=x,n=1"), or why it failed.
QString columnsAndFirstRow(CQDataSource& ds, const QString& sql)
{
    CQRowset rs(ds);
    if (!rs.Open(sql, {QStringLiteral("x")}))
        return QStringLiteral("failed: ") + ds.GetLastError();
    QStringList out;
    for (int c = 1; c < rs.GetColumnCount(); ++c)
        out << rs.GetFieldName(c).toLower() + QLatin1Char('=') + (rs.IsEOF() ? QString() : rs.GetFieldValue(c));
    return out.join(QLatin1Char(','));
}

// A statement kept prepared by the connection runs on after the schema it
// read changes (a column added, a table made again with other columns),
// inside a unit of work and outside.
TEST_P(DataAccessSchema, KeptStatementsFollowTheSchemaTheyRead)
{
    ASSERT_GE(db().Execute("CREATE TABLE ZQKept (A TEXT, N INTEGER)"), 0);
    ASSERT_EQ(db().Execute("INSERT INTO ZQKept (A, N) VALUES ('x', 1)"), 1);
    auto read = [&] { return columnsAndFirstRow(db(), QStringLiteral("SELECT * FROM ZQKept WHERE A = ?")); };
    // Run often enough to be kept prepared.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(read().toStdString(), "a=x,n=1");
    ASSERT_GE(db().Execute("ALTER TABLE ZQKept ADD COLUMN B TEXT"), 0);
    EXPECT_EQ(read().toStdString(), "a=x,n=1,b=");
    EXPECT_EQ(read().toStdString(), "a=x,n=1,b=");
    {
        CQUnitOfWork uow(db());
        ASSERT_GE(db().Execute("ALTER TABLE ZQKept ADD COLUMN C INTEGER"), 0);
        EXPECT_EQ(read().toStdString(), "a=x,n=1,b=,c=");
        EXPECT_TRUE(uow.Commit());
    }
    EXPECT_EQ(read().toStdString(), "a=x,n=1,b=,c=");
    ASSERT_GE(db().Execute("DROP TABLE ZQKept"), 0);
    ASSERT_GE(db().Execute("CREATE TABLE ZQKept (N INTEGER, A TEXT)"), 0);
    ASSERT_EQ(db().Execute("INSERT INTO ZQKept (N, A) VALUES (2, 'x')"), 1);
    EXPECT_EQ(read().toStdString(), "n=2,a=x");
}


// A statement opened again finds the columns of names asked before as its
// earlier opens found them, while its columns stay as they were: made again
// of the same number of columns in another order, by this connection or by
// another, each name reads its own column, asked as a text or as a literal.
TEST_P(DataAccessSchema, NamesAskedOfAStatementOpenedAgainFollowItsColumns)
{
    CQDataSource clerk;
    ASSERT_TRUE(clerk.Connect(connectionString())) << clerk.GetLastError().toStdString();
    auto named = [](CQDataSource& ds) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT * FROM ZQNamed WHERE A <> ?"), {QStringLiteral("-")}))
            return QStringLiteral("failed: ") + ds.GetLastError();
        QStringList out;
        for (; !rs.IsEOF(); rs.FetchRow())
            out << rs.GetFieldValue(QStringLiteral("A")) + u'/' + rs.GetFieldValue("N") + u'/' + rs.GetFieldValue("a")
                    + u'/' + QString::number(rs.FieldIndex("n"));
        return out.join(u' ');
    };
    struct Step {
        const char* name;
        bool byOther; // the other connection changes the table
        const char* change;
        const char* read;
    };
    const Step steps[] = {
        {"made", false, "CREATE TABLE ZQNamed (A TEXT, N INTEGER); INSERT INTO ZQNamed (A, N) VALUES ('x', 1)", "x/1/x/2"},
        {"opened again", false, "", "x/1/x/2"},
        {"made again in another order", false,
         "DROP TABLE ZQNamed; CREATE TABLE ZQNamed (N INTEGER, A TEXT); INSERT INTO ZQNamed (N, A) VALUES (2, 'y')", "y/2/y/1"},
        {"and opened again", false, "", "y/2/y/1"},
        {"made again by another connection", true,
         "DROP TABLE ZQNamed; CREATE TABLE ZQNamed (A TEXT, N INTEGER); INSERT INTO ZQNamed (A, N) VALUES ('z', 3)", "z/3/z/2"},
        {"a column of another name in its place", true,
         "DROP TABLE ZQNamed; CREATE TABLE ZQNamed (B TEXT, A TEXT); INSERT INTO ZQNamed (B, A) VALUES ('b', 'w')", "w//w/0"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        for (const QString& sql : QString::fromLatin1(st.change).split(u';', Qt::SkipEmptyParts))
            ASSERT_GE((st.byOther ? clerk : db()).Execute(sql.trimmed()), 0) << sql.toStdString();
        // Opened often enough to be kept prepared, and once more.
        for (int i = 0; i < 3; ++i) {
            QString got = named(db());
            // The server refuses once a plan another connection's change made stale.
            if (got.startsWith(QLatin1String("failed")) && st.byOther)
                got = named(db());
            EXPECT_EQ(got.toStdString(), st.read) << i;
        }
    }
}

// Another connection (another clerk, an upgrade) changes the columns of a
// table whose statement a connection keeps prepared: the statement runs on
// outside a unit of work; inside one it fails the unit as one to try again,
// and the unit tried again runs.
TEST_P(DataAccessSchema, KeptStatementsFollowAnotherConnectionsChangeOfTheirTable)
{
    ASSERT_GE(db().Execute("CREATE TABLE ZQKeptByOne (A TEXT, N INTEGER)"), 0);
    ASSERT_EQ(db().Execute("INSERT INTO ZQKeptByOne (A, N) VALUES ('x', 1)"), 1);
    CQDataSource clerk;
    ASSERT_TRUE(clerk.Connect(connectionString())) << clerk.GetLastError().toStdString();
    auto read = [&] { return columnsAndFirstRow(clerk, QStringLiteral("SELECT * FROM ZQKeptByOne WHERE A = ?")); };
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(read().toStdString(), "a=x,n=1");
    ASSERT_GE(db().Execute("ALTER TABLE ZQKeptByOne ADD COLUMN B TEXT"), 0);
    EXPECT_EQ(read().toStdString(), "a=x,n=1,b=");
    EXPECT_EQ(read().toStdString(), "a=x,n=1,b=");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();

    ASSERT_GE(db().Execute("ALTER TABLE ZQKeptByOne ADD COLUMN C INTEGER"), 0);
    errors.clear();
    QString inUnit;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        CQUnitOfWork uow(clerk);
        ASSERT_TRUE(uow.IsOpen());
        inUnit = read();
        if (!inUnit.startsWith(QLatin1String("failed")))
            ASSERT_EQ(clerk.Execute("INSERT INTO ZQKeptByOne (A, N) VALUES ('y', 2)"), 1);
        if (uow.Commit())
            break;
        ASSERT_EQ(attempt, 1) << inUnit.toStdString();
        EXPECT_TRUE(clerk.UnitRetryable()) << inUnit.toStdString();
    }
    EXPECT_EQ(inUnit.toStdString(), "a=x,n=1,b=,c=");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQKeptByOne WHERE A = 'y'"), "1");
}


// A temporary table the connection makes for a piece of work (the period
// rebuild's table of the days' sums) and drops again keeps the statements it
// prepared on the company's tables; a statement on the temporary table reads
// the one made again of its name, whatever its columns; and a temporary
// table of a company table's name is read in its place, as the engine reads it.
TEST_P(DataAccessSchema, ATemporaryTableOfTheConnectionKeepsItsOtherStatementsPrepared)
{
    ASSERT_GE(db().Execute("CREATE TABLE ZQKeptBeside (A TEXT, N INTEGER)"), 0);
    ASSERT_EQ(db().Execute("INSERT INTO ZQKeptBeside (A, N) VALUES ('x', 1)"), 1);
    auto company = [&] { return columnsAndFirstRow(db(), QStringLiteral("SELECT * FROM ZQKeptBeside WHERE A = ?")); };
    auto own = [&] { return columnsAndFirstRow(db(), QStringLiteral("SELECT * FROM zq_own_sums WHERE A = ?")); };
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(company().toStdString(), "a=x,n=1");
    const auto prepared = [&](const char* like) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%1'").arg(QLatin1String(like)));
    };
    const QStringList made{QStringLiteral("CREATE TEMPORARY TABLE zq_own_sums AS SELECT A, N * 10 AS N FROM ZQKeptBeside"),
                           QStringLiteral("CREATE TEMPORARY TABLE zq_own_sums AS SELECT N, A, N * 20 AS M FROM ZQKeptBeside")};
    const char* const seen[] = {"a=x,n=10", "n=1,a=x,m=20"};
    for (int round = 0; round < 2; ++round) {
        CQUnitOfWork uow(db());
        ASSERT_GE(db().Execute(made[round]), 0) << db().GetLastError().toStdString();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(own().toStdString(), seen[round]) << round;
        ASSERT_GE(db().Execute("DROP TABLE zq_own_sums"), 0);
        EXPECT_EQ(company().toStdString(), "a=x,n=1");
        ASSERT_TRUE(uow.Commit());
    }
    if (isPg())
        EXPECT_EQ(prepared("SELECT * FROM ZQKeptBeside WHERE A = $1"), "1");
    EXPECT_EQ(company().toStdString(), "a=x,n=1");

    // Of a company table's name: the statements that named it read the temporary one.
    ASSERT_GE(db().Execute("CREATE TEMPORARY TABLE ZQKeptBeside AS SELECT A, N + 1 AS N, 'own' AS T FROM ZQKeptBeside"), 0);
    EXPECT_EQ(company().toStdString(), "a=x,n=2,t=own");
    ASSERT_GE(db().Execute("DROP TABLE ZQKeptBeside"), 0);
    EXPECT_EQ(company().toStdString(), "a=x,n=1");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

class CompanyKeys : public ZQDbTest {};

// Every document table keeps one row per number; vouchers one per document, book and source.
TEST_P(CompanyKeys, ASecondDocumentOfOneNumberIsRefusedAsADuplicate)
{
    const char* documents[] = {
        "ZQArInvoice", "ZQSaleOrder", "ZQDeliveryOrder", "ZQQuotation", "ZQCreditNote", "ZQDebitNote1",
        "ZQArDepositSpecial", "ZQReturnDepSpecial", "ZQPurchaseOrder", "ZQAPInvoice", "ZQReqConfirm",
        "ZQStkRequest", "ZQStkRefund", "ZQDebitNote2", "ZQAPDepositSpecial", "ZQAPReturnDepSpecial", "ZQPOVoid",
        "ZQSOVoid", "ZQARInvBalance", "ZQAROtherDebt", "ZQAPInvBalance", "ZQAPOtherDebt", "ZQStkAdjust",
    };
    for (const char* t : documents) {
        const QString insert = QStringLiteral("INSERT INTO %1 (DocNo) VALUES (?)").arg(QLatin1String(t));
        ASSERT_EQ(db().Execute(insert, {QStringLiteral("K-001")}), 1) << t;
        TRACEERR_OFF;
        EXPECT_LT(db().Execute(insert, {QStringLiteral("K-001")}), 0) << t;
        TRACEERR_ON;
        EXPECT_TRUE(db().LastErrorIsDuplicateKey()) << t;
        EXPECT_EQ(db().Execute(insert, {QStringLiteral("K-002")}), 1) << t;
    }
    struct Voucher { const char* book; int source; bool refused; };
    const Voucher vouchers[] = {{"GL", 6, false}, {"GL", 6, true}, {"GL", 7, false}, {"SA", 6, false}};
    for (const Voucher& v : vouchers) {
        TRACEERR_OFF;
        const long rc = db().Execute("INSERT INTO ZQTrans (DocNo, BookCode, Source) VALUES ('IV-1', ?, ?)",
                                     {QString::fromLatin1(v.book), v.source});
        TRACEERR_ON;
        EXPECT_EQ(rc < 0, v.refused) << v.book << " " << v.source;
        if (v.refused) {
            EXPECT_TRUE(db().LastErrorIsDuplicateKey());
        }
    }
    EXPECT_EQ(count("ZQTrans"), 3);
    // Each module's migrations are recorded once.
    EXPECT_EQ(count("ZQSchemaMigration", "Module = 'ledger_migrations' AND Number = 1"), 1);
}

// An index on the very columns of another (with the same condition) is one
// more write on every save that no lookup reads.
TEST_P(CompanyKeys, NoTableKeepsTwoIndexesOfTheSameColumns)
{
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open(isPg() ? QStringLiteral("SELECT tablename, indexname, indexdef FROM pg_indexes"
                                                " WHERE schemaname = current_schema()")
                               : QStringLiteral("SELECT tbl_name, name, sql FROM sqlite_master"
                                                " WHERE type = 'index' AND sql IS NOT NULL")));
    QMap<QString, QStringList> byColumns;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // What follows the table's name: the column list and any condition.
        QString def = rs.GetFieldValue(3).toLower().simplified();
        def = def.mid(def.indexOf(QLatin1Char('('), def.indexOf(QLatin1String(" on "))));
        def.remove(QLatin1Char(' '));
        byColumns[rs.GetFieldValue(1).toLower() + def] << rs.GetFieldValue(2);
    }
    EXPECT_GT(byColumns.size(), 100);
    QStringList twice;
    for (auto it = byColumns.cbegin(); it != byColumns.cend(); ++it)
        if (it.value().size() > 1)
            twice << it.key() + QStringLiteral(": ") + it.value().join(QLatin1Char(','));
    EXPECT_TRUE(twice.isEmpty()) << twice.join(QLatin1Char('\n')).toStdString();
}

// The plan of a lookup: which columns of the condition an index serves. A
// full scan serves none.
QStringList indexedColumns(CQDataSource& ds, bool pg, const QString& table, const QStringList& columns)
{
    QStringList cond;
    for (const QString& c : columns)
        cond << c + QStringLiteral(" = '1'");
    const QString select = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, cond.join(QStringLiteral(" AND ")));
    CQRowset rs(ds);
    QString plan;
    if (!rs.Open((pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + select))
        return {QStringLiteral("(no plan)")};
    for (; !rs.IsEOF(); rs.FetchRow())
        plan += rs.GetFieldValue(pg ? 1 : rs.GetColumnCount() - 1) + QLatin1Char('\n');
    QStringList served;
    for (const QString& line : plan.split(QLatin1Char('\n'))) {
        const bool indexLine = pg ? line.contains(QLatin1String("Index Cond:"))
                                  : line.contains(QLatin1String("SEARCH")) && line.contains(QLatin1String("INDEX"));
        if (!indexLine)
            continue;
        for (const QString& c : columns)
            if (line.contains((pg ? c.toLower() + QStringLiteral(" = ") : c + QStringLiteral("=")), Qt::CaseInsensitive)
                && !served.contains(c))
                served << c;
    }
    return served;
}

// Every lookup of a document's rows by the save, load, cancel and delete roads
// is served by an index, on both engines: never a full scan of the table.
TEST_P(CompanyKeys, EveryDocumentLookupIsServedByAnIndex)
{
    if (isPg()) {
        ASSERT_GE(db().Execute("SET enable_seqscan = off"), 0); // a small table is otherwise scanned anyway
    }
    // Every table that holds document numbers, found by its DocNo column.
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open(isPg() ? "SELECT table_name FROM information_schema.columns WHERE table_schema = current_schema() "
                                 "AND lower(column_name) = 'docno' ORDER BY table_name"
                               : "SELECT m.name FROM pragma_table_list m JOIN pragma_table_info(m.name) c "
                                 "WHERE m.schema = 'main' AND m.type = 'table' AND lower(c.name) = 'docno' ORDER BY m.name"));
    QStringList tables;
    for (; !rs.IsEOF(); rs.FetchRow())
        tables << rs.GetFieldValue(1);
    rs.Close();
    EXPECT_GT(tables.size(), 70);
    // Tables whose rows are found by other keys: their DocNo only says where a row came from.
    const QStringList otherKeys{"zqprocesseffect"};
    for (const QString& t : tables)
        if (!otherKeys.contains(t.toLower()))
            EXPECT_EQ(indexedColumns(db(), isPg(), t, {"DocNo"}), QStringList{"DocNo"}) << t.toStdString() << " by DocNo";
    // Lookups by more than the number, each served whole.
    struct Lookup { const char* table; QStringList columns; };
    const Lookup lookups[] = {
        {"ZQTrans", {"DocNo", "BookCode", "Source"}},
        {"ZQProcessEffect", {"EffectKind", "EffectKey"}},
        {"ZQSerialTrans", {"DocNo", "SaveFrom", "CtrlNo"}},
        {"ZQSerialMaster", {"CtrlNo"}},
        {"ZQArInvoiceSub", {"DocNo", "ItemCode", "LineNumber"}},
        {"ZQAPInvoiceSub", {"DocNo", "ItemCode", "LineNumber"}},
        {"ZQStkRefundSub", {"DocNo", "ItemCode", "LineNumber"}},
        {"ZQOutputTax", {"DocNo", "SaveFrom"}},
        {"ZQInputTax", {"DocNo", "SaveFrom"}},
        {"ZQARWTaxList", {"DocNo", "SaveFrom"}},
        {"ZQAPWTaxList", {"DocNo", "SaveFrom"}},
        {"ZQRecMoney", {"DocNo", "SaveFrom"}},
        {"ZQPayMoney", {"DocNo", "SaveFrom"}},
        {"ZQSerialPrintForm", {"DocNo", "SaveFrom"}},
        {"ZQLotMaster", {"DocNo", "TransType"}},
        {"ZQLotOut", {"DocNo", "TransType"}},
        // A customer's history: the latest sales, the open documents, the cheques on hand.
        {"ZQArInvoiceSub", {"ArCode"}},
        {"ZQArInvoice", {"ArCode"}},
        {"ZQCreditNote", {"ArCode"}},
        {"ZQARInvBalance", {"ArCode"}},
        {"ZQAROtherDebt", {"ArCode"}},
        {"ZQDebitNote1", {"ArCode"}},
        {"ZQInvCreditNote", {"ArCode", "InvoiceNo"}},
        {"ZQInvDebitNote1", {"ArCode", "InvoiceNo"}},
        {"ZQChqIn", {"ArCode", "Status"}},
        // A tax invoice number used twice is refused at the save.
        {"ZQArInvoice", {"TaxNo"}},
        {"ZQOutputTax", {"TaxNo"}},
        // A cheque or card number is checked against the money rows of every document,
        // and a goods receipt's use by purchase invoices before it changes.
        {"ZQRecMoney", {"RefNo"}},
        {"ZQPayMoney", {"RefNo"}},
        {"ZQIRSub", {"GRRefNo"}},
    };
    for (const Lookup& l : lookups)
        EXPECT_EQ(indexedColumns(db(), isPg(), QString::fromLatin1(l.table), l.columns), l.columns) << l.table;
}

ZQ_INSTANTIATE_DB_TEST(CompanyKeys);

ZQ_INSTANTIATE_DB_TEST(DataAccessSchema);

} // namespace
