#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQSchema.h"
#include "ZQSql.h"
#include "ZQTestDb.h"

#include <QFile>

namespace {

const char* kLines =
    "CREATE TABLE ZQTestDoc (DocNo TEXT PRIMARY KEY, DocDate TEXT, ArCode TEXT, Amount DOUBLE PRECISION, "
    "Remark TEXT, @DOC_STATUS@);"
    "CREATE TABLE ZQTestDocSub (DocNo TEXT, ItemCode TEXT, Qty DOUBLE PRECISION, Price DOUBLE PRECISION, "
    "@LINE_STATUS@);"
    "CREATE INDEX ZQTestDocSub_DocNo ON ZQTestDocSub (DocNo)";

class DataAccess : public ZQDbTest {
protected:
    bool WithCompanySchema() const override { return false; }
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString err;
        ASSERT_TRUE(ZQApplySchema(db(), {{QStringLiteral("test"), QString::fromLatin1(kLines)}}, &err))
            << err.toStdString();
        errors.clear();
        ZQSetDbErrorHandler([this](const QString& m) { errors << m; });
    }
    void TearDown() override
    {
        ZQSetDbErrorHandler(nullptr);
        ZQDbTest::TearDown();
    }
    QStringList errors;
};

TEST_P(DataAccess, ColumnsAreFoundWhateverTheirCase)
{
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, ArCode, Amount) VALUES ('IV001', 'A1', 12.5)"), 1);
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open("SELECT DocNo, arcode, AMOUNT AS TotalAmount FROM ZQTestDoc"));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.GetFieldValue("DOCNO"), "IV001");
    EXPECT_EQ(rs.GetFieldValue("ArCode"), "A1");
    EXPECT_DOUBLE_EQ(rs.GetFieldValueDouble("totalamount"), 12.5);
    EXPECT_EQ(rs.GetFieldValue("NoSuchColumn"), "");
    // Column 0 is the placeholder; the statement's columns are 1..n.
    EXPECT_EQ(rs.GetColumnCount(), 4);
    EXPECT_EQ(rs.GetFieldValue(0), "");
    EXPECT_EQ(rs.GetFieldValue(1), "IV001");
    EXPECT_EQ(rs.GetFieldName(2).toLower(), "arcode");
    EXPECT_EQ(rs.GetFieldType(3), ZQTYPE_R8);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_P(DataAccess, HostileTextChangesNothingButItsOwnValue)
{
    const QString hostile = QStringLiteral("O'Brien'); DELETE FROM ZQTestDoc;--");
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, Remark) VALUES ('KEEP', 'x')"), 1);
    // Bound as a parameter.
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, Remark) VALUES (?, ?)", {QString("P1"), hostile}), 1);
    // Quoted by the one helper into the text of the statement.
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, Remark) VALUES ('Q1', " + ZQQuote(hostile) + ")"), 1);
    ASSERT_EQ(db().Execute(QString("UPDATE ZQTestDoc SET Remark = '%1' WHERE DocNo = 'KEEP'").arg(ZQEscape(hostile))), 1);
    // Inlined for display or storage of the statement.
    ASSERT_EQ(db().Execute(ZQBindInline("INSERT INTO ZQTestDoc (DocNo, Remark) VALUES (?, ?)", {QString("I1"), hostile})), 1);
    EXPECT_EQ(count("ZQTestDoc"), 4);
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open("SELECT Remark FROM ZQTestDoc WHERE Remark = ? ORDER BY DocNo", {hostile}));
    EXPECT_EQ(rs.GetRecordCount(), 4);
    EXPECT_EQ(rs.GetFieldValue("Remark"), hostile);
    // A LIKE pattern from a user matches literally.
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, Remark) VALUES ('L1', '100% sure')"), 1);
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, Remark) VALUES ('L2', '1000 sure')"), 1);
    ASSERT_TRUE(rs.Open(QString("SELECT DocNo FROM ZQTestDoc WHERE Remark LIKE ?") + kZQLikeEscape,
                        {ZQLikeContains("0% s")}));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.GetFieldValue("DocNo"), "L1");
}

TEST_P(DataAccess, RowsAffectedAndFailures)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDocSub (DocNo, ItemCode, Qty) VALUES (?, ?, ?)",
                               {QString("D1"), QString("I%1").arg(i), i + 0.5}), 1);
    EXPECT_EQ(db().Execute("UPDATE ZQTestDocSub SET Qty = Qty + 1 WHERE DocNo = 'D1'"), 5);
    EXPECT_EQ(db().Execute("DELETE FROM ZQTestDocSub WHERE DocNo = 'none'"), 0);
    EXPECT_LT(db().Execute("UPDATE NoSuchTable SET x = 1"), 0);
    EXPECT_LT(db().Execute("SELEC broken"), 0);
    EXPECT_EQ(errors.size(), 2);
    EXPECT_FALSE(db().InUnitOfWork());
    // Messages can be silenced, and nest.
    TRACEERR_OFF;
    TRACEERR_OFF;
    EXPECT_LT(db().Execute("SELEC broken"), 0);
    TRACEERR_ON;
    EXPECT_LT(db().Execute("SELEC broken"), 0);
    TRACEERR_ON;
    EXPECT_EQ(errors.size(), 2);
    // A failed statement leaves no transaction open: the next unit works.
    {
        CQUnitOfWork uow(db());
        ASSERT_TRUE(uow.IsOpen());
        EXPECT_EQ(db().Execute("DELETE FROM ZQTestDocSub"), 5);
        EXPECT_TRUE(uow.Commit());
    }
    EXPECT_EQ(count("ZQTestDocSub"), 0);
}

TEST_P(DataAccess, NestedAbortRollsBackTheWholeUnit)
{
    {
        CQUnitOfWork uow(db());
        ASSERT_TRUE(uow.IsOpen());
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('H1')"), 1);
        CQTransaction t(db());
        ASSERT_TRUE(t.StartTransaction(256));
        ASSERT_EQ(t.Execute("INSERT INTO ZQTestDocSub (DocNo, ItemCode) VALUES ('H1', 'X')"), 1);
        t.Abort();
        EXPECT_TRUE(uow.Failed());
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('H2')"), 1);
        EXPECT_FALSE(uow.Commit());
    }
    EXPECT_EQ(count("ZQTestDoc"), 0);
    EXPECT_EQ(count("ZQTestDocSub"), 0);

    // A nested transaction that commits belongs to the unit: both stay.
    {
        CQUnitOfWork uow(db());
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('H3')"), 1);
        CQTransaction t(db());
        ASSERT_TRUE(t.StartTransaction(256));
        ASSERT_EQ(t.Execute("INSERT INTO ZQTestDocSub (DocNo, ItemCode) VALUES ('H3', 'X')"), 1);
        EXPECT_TRUE(t.Commit());
        EXPECT_TRUE(uow.Commit());
    }
    EXPECT_EQ(count("ZQTestDoc"), 1);
    EXPECT_EQ(count("ZQTestDocSub"), 1);

    // A failed statement fails the unit it runs in; a unit left without commit rolls back.
    {
        CQUnitOfWork uow(db());
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('H4')"), 1);
        EXPECT_LT(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('H3')"), 0); // duplicate key
        EXPECT_FALSE(uow.Commit());
    }
    {
        CQUnitOfWork uow(db());
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('H5')"), 1);
    }
    EXPECT_EQ(count("ZQTestDoc"), 1);
    EXPECT_FALSE(db().InUnitOfWork());
}

TEST_P(DataAccess, WritesOfAnOpenUnitAreUnseenByAnotherConnection)
{
    auto other = openSecond();
    ASSERT_TRUE(other->IsConnect());
    CQUnitOfWork uow(db());
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('U1')"), 1);
    CQRowset rs(other.get());
    ASSERT_TRUE(rs.Open("SELECT COUNT(*) AS n FROM ZQTestDoc"));
    EXPECT_EQ(rs.GetFieldValueInt("n"), 0);
    ASSERT_TRUE(uow.Commit());
    ASSERT_TRUE(rs.Open("SELECT COUNT(*) AS n FROM ZQTestDoc"));
    EXPECT_EQ(rs.GetFieldValueInt("n"), 1);
}

TEST_P(DataAccess, AmountsReadBackAtTheirDecimals)
{
    struct Case { double value; int digits; const char* text; };
    const Case cases[] = {
        {1234567.891, 2, "1,234,567.89"}, {1234.5, 4, "1,234.5000"}, {-98765.4321, 2, "-98,765.43"},
        {0.0, 2, "0.00"}, {-0.004, 2, "0.00"}, {1.005, 2, "1.01"}, {999.9999, 2, "1,000.00"}, {12, 0, "12"},
    };
    int i = 0;
    for (const Case& c : cases) {
        const QString key = QString("M%1").arg(i++);
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, Amount) VALUES (?, ?)", {key, c.value}), 1);
        CQRowset rs(db());
        ASSERT_TRUE(rs.Open("SELECT Amount FROM ZQTestDoc WHERE DocNo = ?", {key}));
        EXPECT_EQ(rs.GetFieldValueDoubleSTR("Amount", c.digits), c.text) << c.value;
        EXPECT_EQ(MoneyType(c.value, c.digits), c.text);
        EXPECT_DOUBLE_EQ(MoneyValue(c.text, c.digits), ZQRound(c.value, c.digits));
        EXPECT_DOUBLE_EQ(MoneyValue(MoneyType(c.value, c.digits), c.digits), rs.GetFieldValueDouble("Amount", c.digits));
    }
    EXPECT_DOUBLE_EQ(MoneyValue(""), 0.0);
    EXPECT_DOUBLE_EQ(MoneyValue("(1,500.25)"), -1500.25);
    EXPECT_DOUBLE_EQ(MoneyValue("abc"), 0.0);
    // Reading a floating column as text: shortest form unless decimals are set.
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, Amount) VALUES ('S', ?)", {0.1 + 0.2}), 1);
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open("SELECT Amount FROM ZQTestDoc WHERE DocNo = 'S'"));
    EXPECT_EQ(rs.GetFieldValue("Amount"), "0.3");
    VxOleDb_SetDecimal(2);
    EXPECT_EQ(rs.GetFieldValue("Amount"), "0.30");
    VxOleDb_SetDecimal(-1);
}

TEST_P(DataAccess, TableDataHelpersAndNulls)
{
    ZQSetCompanyDataSource(&db());
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, ArCode, Remark) VALUES ('T1', 'C01', 'first')"), 1);
    EXPECT_EQ(OLEDBGetTableData("ZQTestDoc", "DocNo", "ArCode", "T1"), "C01");
    EXPECT_EQ(OLEDBGetTableData("ZQTestDoc", "DocNo", "ArCode", "none"), "");
    EXPECT_EQ(OLEDBGetTableData("ZQTestDoc", "DocNo", "ArCode; DROP TABLE ZQTestDoc", "T1"), "");
    EXPECT_EQ(OLEDBGetTableData("ZQTestDoc", "DocNo", "DocDate", "T1"), ""); // a null reads as empty
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open("SELECT DocDate, ArCode FROM ZQTestDoc"));
    EXPECT_TRUE(rs.IsNull("DocDate"));
    EXPECT_FALSE(rs.GetFieldValueEx("DocDate").isValid());
    EXPECT_EQ(rs.GetFieldValueEx("ArCode").toString(), "C01");
    ZQSetCompanyDataSource(nullptr);
    QStringList parts;
    EXPECT_EQ(StringToArray("a,b,,c", ",", parts), 4);
    EXPECT_EQ(parts.at(2), "");
    EXPECT_EQ(StrToArray("", ",", parts), 0);
}

TEST_P(DataAccess, RowByRowAndBlockFetch)
{
    for (int i = 0; i < 7; ++i)
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDocSub (DocNo, LineNumber) VALUES ('B', ?)", {i}), 1);
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open("SELECT LineNumber FROM ZQTestDocSub ORDER BY LineNumber"));
    QList<int> seen;
    if (rs.GetRecordCount() > 0)
        do
            seen << rs.GetFieldValueInt("LineNumber");
        while (rs.FetchRow(1, 0));
    EXPECT_EQ(seen, (QList<int>{0, 1, 2, 3, 4, 5, 6}));

    ASSERT_TRUE(rs.Open("SELECT LineNumber FROM ZQTestDocSub ORDER BY LineNumber"));
    rs.InitRowHandle(3);
    seen.clear();
    int got;
    while ((got = rs.FetchRow(3)) > 0)
        for (int i = 0; i < got; ++i) {
            rs.MoveRowHandle(i);
            seen << rs.GetFieldValueInt("LineNumber");
        }
    rs.ReleaseAllRow();
    EXPECT_EQ(seen, (QList<int>{0, 1, 2, 3, 4, 5, 6}));

    ASSERT_TRUE(rs.Open("SELECT LineNumber FROM ZQTestDocSub WHERE DocNo = 'none'"));
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_EQ(rs.GetFieldValue("LineNumber"), "");
    EXPECT_EQ(rs.FetchRow(), 0);
}

TEST_P(DataAccess, SchemaAppliedTwiceIsANoOpAndUpgradesAddColumns)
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

ZQ_INSTANTIATE_DB_TEST(DataAccess);

TEST(DataAccessConnect, BadConnectionsFailClearly)
{
    QStringList errors;
    ZQSetDbErrorHandler([&](const QString& m) { errors << m; });
    CQDataSource ds;
    EXPECT_FALSE(ds.Connect("Provider=SQLite;Data Source=/nonexistent/dir/none.db"));
    EXPECT_FALSE(ds.IsConnect());
    EXPECT_TRUE(ds.GetLastError().contains("does not exist"));
    EXPECT_FALSE(ds.Connect("Provider=Oracle;Data Source=x"));
    EXPECT_FALSE(ds.Connect("no provider here"));
    EXPECT_LT(ds.Execute("SELECT 1"), 0);
    QTemporaryDir dir;
    const QString junk = dir.filePath("junk.db");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    EXPECT_FALSE(ds.Connect("Provider=SQLite;Data Source=" + junk));
    ZQConnParams p;
    if (ZQTestPgParams(p)) {
        p.password = "wrong-password-'\";x";
        const QString secret = p.password;
        EXPECT_FALSE(ds.Connect(p));
        EXPECT_FALSE(ds.GetLastError().contains(secret));
        for (const QString& e : errors)
            EXPECT_FALSE(e.contains(secret));
    }
    ZQSetDbErrorHandler(nullptr);
}

TEST(DataAccessConnect, ConnectionStringsRoundTripWithoutShowingThePassword)
{
    QString err;
    ZQConnParams p = ZQConnParams::Parse(
        "Provider=PostgreSQL; Host=127.0.0.1; Port=5432; Database=zq; User ID=clerk; Password=\"se;cr\"\"et\"", &err);
    EXPECT_TRUE(err.isEmpty());
    EXPECT_EQ(p.provider, ZQProvider::PostgreSQL);
    EXPECT_EQ(p.password, "se;cr\"et");
    EXPECT_EQ(p.user, "clerk");
    EXPECT_FALSE(p.ToDisplayString().contains("se;cr"));
    EXPECT_EQ(ZQConnParams::Parse(p.ToString()).password, p.password);
    CQDataSource ds;
    EXPECT_EQ(ds.IsJetProvider(), 0);
}

TEST(DataAccessSql, StatementsSplitOutsideQuotesAndComments)
{
    const QStringList s = ZQSplitStatements("CREATE TABLE A (X TEXT DEFAULT ';'); -- a comment; here\n"
                                            "INSERT INTO A VALUES ('a;b');\n/* ; */\n");
    ASSERT_EQ(s.size(), 2);
    EXPECT_TRUE(s.at(1).startsWith("-- a comment"));
    EXPECT_EQ(ZQBindInline("SELECT '?' , ? , ?", {QString("it's"), 5}), "SELECT '?' , 'it''s' , 5");
    EXPECT_TRUE(ZQIsIdentifier("ZQArInvoice"));
    EXPECT_FALSE(ZQIsIdentifier("ZQAr Invoice"));
    EXPECT_FALSE(ZQIsIdentifier("1abc"));
    EXPECT_FALSE(ZQIsIdentifier("a;b"));
}

} // namespace
