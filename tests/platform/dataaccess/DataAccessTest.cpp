// The data layer: values read and written on both engines, units of work,
// rows held and sent together, statements kept prepared, connections.

#include "DataAccessFixture.h"
#include "ZQSettingsWithRow.h"

#include <optional>

namespace {

using zqdataaccesstest::DataAccess;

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

TEST_P(DataAccess, NamesAskedRowAfterRowFindTheirOwnColumn)
{
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, ArCode, Amount) VALUES ('IV1', 'A1', 1.5), ('IV2', 'A2', 2.5)"), 2);
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open("SELECT DocNo, ArCode, Amount FROM ZQTestDoc ORDER BY DocNo"));
    // One buffer holding each name in turn, names that are a prefix of
    // another, and the same name as a literal and as a text: each lookup must
    // answer for the name it is given now, not for one asked before.
    struct Case {
        const char* name;
        const char* row1;
        const char* row2;
    };
    const Case cases[] = {{"DocNo", "IV1", "IV2"}, {"ArCode", "A1", "A2"}, {"Doc", "", ""},
                          {"DocNoX", "", ""},      {"amount", "1.5", "2.5"}, {"ARCODE", "A1", "A2"}};
    char buffer[16];
    for (int row = 0; row < 2; ++row, rs.FetchRow()) {
        ASSERT_FALSE(rs.IsEOF());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const QString want = QString::fromLatin1(row == 0 ? c.row1 : c.row2);
            qstrncpy(buffer, c.name, sizeof buffer);
            EXPECT_EQ(rs.GetFieldValue(static_cast<const char*>(buffer)), want);
            EXPECT_EQ(rs.GetFieldValue(QString::fromLatin1(c.name)), want);
            EXPECT_EQ(rs.FieldIndex(static_cast<const char*>(buffer)) > 0, !want.isEmpty());
            EXPECT_EQ(rs.IsNull(static_cast<const char*>(buffer)), want.isEmpty());
        }
        EXPECT_DOUBLE_EQ(rs.GetFieldValueDouble("Amount"), row + 1.5);
    }
    EXPECT_TRUE(rs.IsEOF());
}

// Names written in the call are known again row after row by their bytes:
// each must still answer for itself when the order changes, when a name is
// longer than the rowset compares in place, differs from another only in its
// last letter or its case, is no column, or when one buffer holds each name in turn.
TEST_P(DataAccess, NamesWrittenInTheCallFindTheirOwnColumnWhateverTheOrder)
{
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, DocDate, ArCode, Amount, Remark) VALUES "
                           "('IV1', '2026/01/01', 'A1', 1.5, 'r1'), ('IV2', '2026/01/02', 'A2', 2.5, 'r2'), "
                           "('IV3', '2026/01/03', 'A3', 3.5, 'r3')"),
              3);
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open("SELECT DocNo, DocDate, ArCode, Amount, Remark AS RemarkOfTheDocumentItself, DocNo AS ArCodf "
                        "FROM ZQTestDoc ORDER BY DocNo"));
    char buffer[16];
    for (int row = 1; row <= 3; ++row, rs.FetchRow()) {
        SCOPED_TRACE(row);
        ASSERT_FALSE(rs.IsEOF());
        const QString n = QString::number(row);
        const auto asked = [&] {
            QStringList got;
            if (row == 1) {
                got << rs.GetFieldValue("DocNo") << rs.GetFieldValue("DocDate") << rs.GetFieldValue("ArCode")
                    << QString::number(rs.GetFieldValueDouble("Amount")) << rs.GetFieldValue("RemarkOfTheDocumentItself")
                    << rs.GetFieldValue("ArCodf") << rs.GetFieldValue("DocNoX");
            } else if (row == 3) {
                // Where the name of the same length asked there before is expected.
                got << rs.GetFieldValue("DocNo") << rs.GetFieldValue("DocDate") << rs.GetFieldValue("ArCodf")
                    << QString::number(rs.GetFieldValueDouble("Amount")) << rs.GetFieldValue("RemarkOfTheDocumentItself")
                    << rs.GetFieldValue("ArCode") << rs.GetFieldValue("DocNoX");
                got.swapItemsAt(2, 5);
            } else {
                // Another order, other cases, a name that is no column first.
                got << rs.GetFieldValue("DocNoX") << rs.GetFieldValue("docno") << rs.GetFieldValue("DOCDATE")
                    << rs.GetFieldValue("arcode") << QString::number(rs.GetFieldValueDouble("AMOUNT"))
                    << rs.GetFieldValue("remarkofthedocumentitself") << rs.GetFieldValue("ARCODF");
                got.move(0, got.size() - 1);
            }
            return got;
        };
        EXPECT_EQ(asked(), (QStringList{"IV" + n, "2026/01/0" + n, "A" + n, n + ".5", "r" + n, "IV" + n, ""}));
        EXPECT_EQ(rs.GetFieldValueInt("Amount"), row);
        EXPECT_EQ(rs.GetFieldValueInt64("Amount"), row);
        EXPECT_EQ(rs.GetFieldValueDoubleSTR("Amount", 2), n + ".50");
        EXPECT_EQ(rs.GetFieldValueEx("ArCode").toString(), "A" + n);
        EXPECT_FALSE(rs.IsNull("ArCodf"));
        EXPECT_TRUE(rs.IsNull("ArCodg"));
        EXPECT_EQ(rs.FieldIndex("ArCodf"), 6);
        EXPECT_EQ(rs.FieldIndex("ArCodg"), 0);
        for (const char* name : {"ArCode", "DocNo", "ArCodf", "Amount", "DocNoX"}) {
            qstrncpy(buffer, name, sizeof buffer);
            EXPECT_EQ(rs.GetFieldValue(buffer), rs.GetFieldValue(QString::fromLatin1(name))) << name;
        }
    }
    EXPECT_TRUE(rs.IsEOF());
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

// A level inside a unit of work sends nothing of its own (the unit's one
// transaction is all the engine sees). A statement refused inside one fails
// the unit: the failure is told once, stays the one the unit's callers read
// after the level has ended, whatever the statements after it meet on the
// server (which refuses every statement of a transaction after a failure),
// and nothing of the unit is kept.
TEST_P(DataAccess, InnerLevelsSendNothingOfTheirOwnAndAFailureInsideOneIsToldOnce)
{
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('K0')"), 1);
    errors.clear();
    ZQLogStatements(db(), true);
    {
        CQUnitOfWork uow(db());
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES (?)", {QStringLiteral("K1")}), 1);
        {
            CQTransaction ok(db());
            ASSERT_TRUE(ok.StartTransaction());
            ASSERT_EQ(ok.Execute("UPDATE ZQTestDoc SET Remark = 'k' WHERE DocNo = 'K1'"), 1);
            EXPECT_TRUE(ok.Commit());
        }
        QString told;
        {
            CQTransaction refused(db());
            ASSERT_TRUE(refused.StartTransaction());
            EXPECT_LT(refused.Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('K0')"), 0); // duplicate key
            told = db().GetLastError();
            refused.Abort();
        }
        EXPECT_TRUE(uow.Failed());
        CQRowset rs(db());
        rs.Open("SELECT COUNT(*) FROM ZQTestDoc");
        db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('K2')");
        // A level begun in the failed unit still begins; its work goes with the unit.
        CQTransaction late(db());
        EXPECT_TRUE(late.StartTransaction());
        late.Execute("UPDATE ZQTestDoc SET Remark = 'late'");
        late.Abort();
        EXPECT_EQ(db().GetLastError(), told);
        EXPECT_TRUE(db().LastErrorIsDuplicateKey());
        EXPECT_EQ(errors.size(), 1) << errors.join(u'\n').toStdString();
        EXPECT_FALSE(uow.Commit());
    }
    QStringList sent;
    for (const ZQLoggedStatement& s : ZQLoggedStatements(db()))
        sent << s.sql.simplified().left(40);
    ZQLogStatements(db(), false);
    for (const QString& s : std::as_const(sent)) {
        EXPECT_FALSE(s.startsWith(QLatin1String("SAVEPOINT")) || s.startsWith(QLatin1String("RELEASE"))
                     || s.startsWith(QLatin1String("ROLLBACK TO")))
            << sent.join(u'\n').toStdString();
    }
    EXPECT_EQ(sent.first().left(5), QStringLiteral("BEGIN"));
    EXPECT_EQ(sent.last(), QStringLiteral("ROLLBACK"));
    EXPECT_EQ(count("ZQTestDoc"), 1);
    EXPECT_EQ(scalar("SELECT COALESCE(Remark, '-') FROM ZQTestDoc"), "-");
    EXPECT_FALSE(db().InUnitOfWork());
}

// Writes registered to run as a unit commits run inside it, after its other
// statements (its held rows too) and before its commit: one that fails fails
// the unit and nothing of it stays; a unit that rolls back, or is taken back
// after a failed statement, drops them; a savepoint's commit runs none.
TEST_P(DataAccess, WritesRegisteredForTheCommitRunInsideTheUnitOrNotAtAll)
{
    auto write = [this](const char* no) {
        return [this, no] { return db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES (?)", {QString::fromLatin1(no)}) == 1; };
    };
    struct Case {
        const char* name;
        bool fails;        // the registered write fails
        bool rollback;     // the unit is rolled back instead of committed
        int expectDocs;    // rows of ZQTestDoc afterwards
    } cases[] = {
        {"committed", false, false, 2},
        {"its write refused", true, false, 0},
        {"rolled back", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            CQUnitOfWork uow(db());
            ASSERT_TRUE(uow.IsOpen());
            // The unit's line, held until the next statement, and a savepoint that commits.
            ASSERT_EQ(db().Execute("INSERT INTO ZQTestDocSub (DocNo, ItemCode) VALUES ('R1', 'X')"), 1);
            ASSERT_TRUE(db().BeforeCommit([&, this] {
                // Runs inside the unit, after its held row.
                EXPECT_TRUE(db().InUnitOfWork());
                EXPECT_EQ(count("ZQTestDocSub", "DocNo = 'R1'"), 1);
                return write("R1")() && (!c.fails || db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('R1')") == 1);
            }));
            {
                CQTransaction t(db());
                ASSERT_TRUE(t.StartTransaction(256));
                ASSERT_EQ(t.Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('R2')"), 1);
                EXPECT_TRUE(t.Commit());
            }
            EXPECT_EQ(count("ZQTestDoc", "DocNo = 'R1'"), 0) << "ran before the commit of the unit";
            if (c.rollback)
                uow.Rollback();
            else
                EXPECT_EQ(uow.Commit(), !c.fails);
        }
        EXPECT_FALSE(db().InUnitOfWork());
        EXPECT_EQ(count("ZQTestDoc"), c.expectDocs);
        EXPECT_EQ(count("ZQTestDocSub"), c.expectDocs == 0 ? 0 : 1);
        ASSERT_GE(db().Execute("DELETE FROM ZQTestDocSub"), 0);
        ASSERT_GE(db().Execute("DELETE FROM ZQTestDoc"), 0);
    }
    // The writes of a unit taken back are not run by the next unit's commit.
    {
        CQUnitOfWork uow(db());
        ASSERT_TRUE(db().BeforeCommit(write("R3")));
        uow.Rollback();
    }
    {
        CQUnitOfWork uow(db());
        EXPECT_TRUE(uow.Commit());
    }
    EXPECT_EQ(count("ZQTestDoc"), 0);
    // Outside a unit the write runs at once.
    EXPECT_TRUE(db().BeforeCommit(write("R4")));
    EXPECT_EQ(count("ZQTestDoc", "DocNo = 'R4'"), 1);
    errors.clear();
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
        // Large amounts keep their satang: none is rounded up on its size alone.
        {999999999999.0, 2, "999,999,999,999.00"}, {123456789012.34, 2, "123,456,789,012.34"},
        {9999999999999.99, 2, "9,999,999,999,999.99"}, {-500000000000.5, 2, "-500,000,000,000.50"},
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
    // A typed or shown number reads as the nearest double, whatever its spelling.
    struct Typed { const char* text; double value; };
    const Typed typed[] = {
        {"0.1", 0.1}, {" 12.50 ", 12.5}, {"1 000", 1000}, {"( 7 )", -7}, {"(-7)", 7}, {"-", 0}, {"()", 0}, {",", 0},
        {"-0.30", -0.3}, {"007.25", 7.25}, {"1234567.891", 1234567.891}, {"9007199254740993", 9007199254740992.0},
        {"0.30000000000000004", 0.30000000000000004}, {"123456789012345678901234567890", 1.2345678901234568e29},
        {"1e3", 1000}, {"+3", 3}, {".5", 0.5}, {"\t(2,5)\n", -25}, {"5-", 0}, {"--5", 0}, {"1.2.3", 0}, {"12a", 0},
    };
    for (const Typed& t : typed)
        EXPECT_EQ(MoneyValue(QString::fromUtf8(t.text), -1), t.value) << t.text;
    EXPECT_EQ(MoneyValue(QString(200, QLatin1Char('1')), -1), QString(200, QLatin1Char('1')).toDouble());
    // Numbers of one to eighteen digits with the point anywhere, read to the
    // same double as the general reading gives.
    quint64 seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const int digits = 1 + int((seed >> 33) % 18);
        QString text;
        for (int d = 0; d < digits; ++d) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            text += QChar(u'0' + int((seed >> 40) % 10));
        }
        const int point = int((seed >> 20) % digits);
        if (point > 0)
            text.insert(point, QLatin1Char('.'));
        if (i % 3 == 0)
            text.prepend(QLatin1Char('-'));
        EXPECT_EQ(MoneyValue(text, -1), text.toDouble()) << text.toStdString();
    }
    EXPECT_EQ(MoneyValue(QStringLiteral("\u00a012.5"), -1), 12.5); // a no-break space around it
    // Reading a floating column as text: shortest form unless decimals are set.
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, Amount) VALUES ('S', ?)", {0.1 + 0.2}), 1);
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open("SELECT Amount FROM ZQTestDoc WHERE DocNo = 'S'"));
    EXPECT_EQ(rs.GetFieldValue("Amount"), "0.3");
    VxOleDb_SetDecimal(2);
    EXPECT_EQ(rs.GetFieldValue("Amount"), "0.30");
    VxOleDb_SetDecimal(-1);
}

// A double bound as a value is kept as that same double, sent alone or with
// the rows held with it, and a whole one is taken by a column of whole
// numbers (its text has no exponent).
TEST_P(DataAccess, BoundDoublesAreKeptAsTheSameDouble)
{
    // Up to the largest number stored; the seventeenth digit of the last
    // two falls on a half.
    const double values[] = {0.1, 1.0 / 3, 10.25, 71.93, -5.5, 1e-5, 2.5e-7, 0.07, 9999999999999.99, -1234567.891,
                             1.0 / 1024 / 1024 / 1024 / 1024 / 1024, 1234567890123.03125, -2345678901234.46875, -0.0};
    const double whole[] = {-2000000000.0, -0.0, 0.0, 3.0, 1000000.0};
    int line = 0;
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held with the rows of its unit" : "sent alone");
        std::optional<CQUnitOfWork> unit;
        if (held)
            unit.emplace(db());
        for (const double v : values)
            ASSERT_EQ(db().Execute("INSERT INTO ZQTestDocSub (DocNo, ItemCode, Qty, LineNumber) VALUES (?, ?, ?, ?)",
                                   {held ? "H" : "A", "D", v, line++}),
                      1);
        for (const double v : whole)
            ASSERT_EQ(db().Execute("INSERT INTO ZQTestDocSub (DocNo, ItemCode, Qty, LineNumber) VALUES (?, ?, ?, ?)",
                                   {held ? "H" : "A", "W", v, v}),
                      1);
        if (held)
            ASSERT_TRUE(unit->Commit()) << db().GetLastError().toStdString();
        CQRowset rs(db());
        ASSERT_TRUE(rs.Open("SELECT ItemCode, Qty, LineNumber FROM ZQTestDocSub WHERE DocNo = ? ORDER BY ItemCode, LineNumber",
                            {held ? "H" : "A"}));
        for (const double v : values) {
            ASSERT_FALSE(rs.IsEOF());
            EXPECT_EQ(rs.GetFieldValueDouble("Qty"), v) << v;
            rs.FetchRow();
        }
        for (const double v : whole) {
            ASSERT_FALSE(rs.IsEOF());
            EXPECT_EQ(rs.GetFieldValueDouble("Qty"), v) << v;
            EXPECT_EQ(rs.GetFieldValueInt64("LineNumber"), qint64(v)) << v;
            rs.FetchRow();
        }
    }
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

    // Where there is no row (none came, or the last was passed), every reader
    // gives nothing, by name and by number.
    for (const char* sql : {"SELECT LineNumber FROM ZQTestDocSub WHERE DocNo = 'none'",
                            "SELECT LineNumber FROM ZQTestDocSub ORDER BY LineNumber"}) {
        SCOPED_TRACE(sql);
        ASSERT_TRUE(rs.Open(sql));
        while (rs.FetchRow()) {
        }
        EXPECT_TRUE(rs.IsEOF());
        EXPECT_EQ(rs.GetFieldValue("LineNumber"), "");
        EXPECT_EQ(rs.GetFieldValue(1), "");
        EXPECT_EQ(rs.GetFieldValueInt("LineNumber"), 0);
        EXPECT_EQ(rs.GetFieldValueDouble(1), 0.0);
        EXPECT_FALSE(rs.GetFieldValueEx("LineNumber").isValid());
        EXPECT_TRUE(rs.IsNull("LineNumber"));
    }
}


TEST_P(DataAccess, ADuplicateKeyInsideAUnitFailsTheUnitAsADuplicate)
{
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('N1')"), 1);
    {
        CQUnitOfWork uow(db());
        EXPECT_FALSE(db().UnitDuplicateKey());
        EXPECT_EQ(db().Execute("UPDATE ZQTestDoc SET Remark = 'x' WHERE DocNo = 'N1'"), 1);
        EXPECT_LT(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('N1')"), 0);
        EXPECT_LT(db().Execute("UPDATE NoSuchTable SET x = 1"), 0);
        EXPECT_FALSE(db().LastErrorIsDuplicateKey());
        EXPECT_TRUE(db().UnitDuplicateKey());
        EXPECT_FALSE(uow.Commit());
    }
    EXPECT_EQ(scalar("SELECT COALESCE(Remark, '-') FROM ZQTestDoc"), "-");
    CQUnitOfWork next(db());
    EXPECT_FALSE(db().UnitDuplicateKey());
}

// Rows a unit of work inserts one by one go to the engine many to a
// statement, and every other statement of the connection sees them written.
TEST_P(DataAccess, RowsInsertedInAUnitGoManyToAStatementAndAreSeenByTheNext)
{
    const QString insertLine = QStringLiteral("INSERT INTO ZQTestDocSub (DocNo, ItemCode, Qty) VALUES (?, ?, ?)");
    auto line = [](const char* doc, int i) { return QVariantList{QString::fromLatin1(doc), QStringLiteral("I%1").arg(i), i}; };
    {
        CQUnitOfWork uow(db());
        const long before = ZQStatementCount(db());
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(db().Execute(insertLine, line("D1", i)), 1);
        EXPECT_EQ(ZQStatementCount(db()), before); // held so far
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTestDocSub WHERE DocNo = 'D1'"), "20"); // read after they went
        EXPECT_EQ(ZQStatementCount(db()), before + 2);
        // Other columns start a statement of their own (another table's rows
        // wait with these on the server: see the test below).
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES (?)", {QStringLiteral("D1")}), 1);
        ASSERT_EQ(db().Execute(insertLine, line("D1", 20)), 1);
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDocSub (DocNo) VALUES (?)", {QStringLiteral("D1")}), 1);
        // Rows held when a savepoint begins belong outside it; its abort takes back only its own.
        ASSERT_EQ(db().Execute(insertLine, line("D1", 21)), 1);
        {
            CQTransaction t(db());
            ASSERT_TRUE(t.StartTransaction());
            ASSERT_EQ(db().Execute(insertLine, line("D1", 22)), 1);
            t.Abort();
        }
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTestDocSub WHERE DocNo = 'D1'"), "23");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTestDoc WHERE DocNo = 'D1'"), "1");
        EXPECT_TRUE(db().UnitFailed()); // an aborted savepoint fails the unit, as before
        uow.Rollback();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTestDocSub"), "0");
    {
        CQUnitOfWork uow(db());
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(db().Execute(insertLine, line("D2", i)), 1);
        ASSERT_TRUE(uow.Commit()); // the commit sends them first
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTestDocSub WHERE DocNo = 'D2'"), "3");
    // Many rows, more than the file database takes to one statement: every
    // row goes, each with its own values, sent once.
    {
        CQUnitOfWork uow(db());
        for (int i = 0; i < 700; ++i)
            ASSERT_EQ(db().Execute(insertLine, line("D4", i)), 1);
        const long held = ZQStatementCount(db());
        ASSERT_TRUE(uow.Commit());
        EXPECT_EQ(ZQStatementCount(db()) - held, 2); // the rows, the commit
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTestDocSub WHERE DocNo = 'D4'"), "700");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTestDocSub WHERE DocNo = 'D4' AND ItemCode <> 'I' || CAST(Qty AS INTEGER)"), "0");
    EXPECT_EQ(scalar("SELECT SUM(Qty) FROM ZQTestDocSub WHERE DocNo = 'D4'"), "244650");
    // Outside a unit a row is written at once.
    const long before = ZQStatementCount(db());
    ASSERT_EQ(db().Execute(insertLine, line("D3", 0)), 1);
    EXPECT_EQ(ZQStatementCount(db()), before + 1);
}

// On the server, rows of several tables inserted one table after another go
// in one statement, each table's rows numbered in the order they came; rows
// of a table already waiting start the next statement; a row of one of them
// that is refused fails the whole unit, and no row of any of them is kept.
TEST_P(DataAccess, RowsOfSeveralTablesInARowGoInOneStatementOnTheServerInTheirOrder)
{
    QString err;
    ASSERT_TRUE(ZQApplySchema(db(), {{QStringLiteral("numbered"),
                                      QStringLiteral("CREATE TABLE ZQTestFirst (RowOrder @IDENTITY@, Step INTEGER);"
                                                     "CREATE TABLE ZQTestSecond (RowOrder @IDENTITY@, Step INTEGER)")}},
                              &err))
        << err.toStdString();
    auto add = [&](const char* table, int step) {
        return db().Execute(QStringLiteral("INSERT INTO %1 (Step) VALUES (?)").arg(QLatin1String(table)), {step});
    };
    auto steps = [&](const char* table) {
        CQRowset rs(db());
        QStringList out;
        if (rs.Open(QStringLiteral("SELECT Step FROM %1 ORDER BY RowOrder").arg(QLatin1String(table))))
            for (; !rs.IsEOF(); rs.FetchRow())
                out << rs.GetFieldValue(1);
        return out.join(QLatin1Char(',')).toStdString();
    };
    {
        CQUnitOfWork uow(db());
        const long before = ZQStatementCount(db());
        for (int step : {0, 1, 2})
            ASSERT_EQ(add("ZQTestFirst", step), 1);
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES (?)", {QStringLiteral("S1")}), 1);
        for (int step : {3, 4})
            ASSERT_EQ(add("ZQTestSecond", step), 1);
        ASSERT_EQ(add("ZQTestFirst", 5), 1);
        ASSERT_EQ(add("ZQTestSecond", 6), 1);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTestFirst"), "4");
        // Server: the three tables' rows, then the two's, then the read; the file: one a table's run, then the read.
        EXPECT_EQ(ZQStatementCount(db()) - before, isPg() ? 3 : 6);
        EXPECT_EQ(steps("ZQTestFirst"), "0,1,2,5");
        EXPECT_EQ(steps("ZQTestSecond"), "3,4,6");
        ASSERT_TRUE(uow.Commit());
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTestDoc WHERE DocNo = 'S1'"), "1");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    {
        CQUnitOfWork uow(db());
        ASSERT_EQ(add("ZQTestFirst", 7), 1);
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES (?)", {QStringLiteral("S1")}), 1); // taken
        add("ZQTestSecond", 8); // the file refuses the taken number here, as it sends it; the server at the commit
        EXPECT_FALSE(uow.Commit());
        EXPECT_TRUE(db().UnitDuplicateKey());
    }
    EXPECT_FALSE(errors.isEmpty());
    EXPECT_EQ(steps("ZQTestFirst"), "0,1,2,5");
    EXPECT_EQ(steps("ZQTestSecond"), "3,4,6");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTestDoc"), "1");
}

// Many rows' values written by their keys, a hundred rows to a statement:
// each row takes its own values (the last given for a key), rows not named
// keep theirs, numbers go in as numbers and a missing value as NULL, on both
// engines; names that are no plain names are refused before anything is sent.
TEST_P(DataAccess, RowsUpdatedByTheirKeysTakeTheirOwnValuesInFewStatements)
{
    QString err;
    ASSERT_TRUE(ZQApplySchema(db(), {{QStringLiteral("keyed"),
                                      QStringLiteral("CREATE TABLE ZQTestKeyed (RowOrder @IDENTITY@, Code TEXT, Qty DOUBLE PRECISION, Unit TEXT)")}},
                              &err))
        << err.toStdString();
    const int n = 250;
    {
        CQUnitOfWork uow(db());
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(db().Execute("INSERT INTO ZQTestKeyed (Code, Qty, Unit) VALUES (?, ?, 'U')",
                                   {QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), i}),
                      1);
        ASSERT_TRUE(uow.Commit());
    }
    std::vector<qint64> keys;
    {
        CQRowset rs(db());
        ASSERT_TRUE(rs.Open("SELECT RowOrder FROM ZQTestKeyed ORDER BY Code"));
        for (; !rs.IsEOF(); rs.FetchRow())
            keys.push_back(rs.GetFieldValueInt64(QStringLiteral("RowOrder")));
    }
    ASSERT_EQ(int(keys.size()), n);
    // Every even row a new quantity and unit; row 2 twice, its last values an amount and no unit.
    std::vector<QVariantList> rows;
    for (int i = 0; i < n; i += 2)
        rows.push_back({keys[size_t(i)], i * 1.5, QStringLiteral("V%1").arg(i)});
    rows.push_back({keys[2], 99.25, QVariant()});
    const QList<ZQKeyedColumn> columns{{QStringLiteral("Qty"), true}, {QStringLiteral("Unit"), false}};
    const long before = ZQStatementCount(db());
    EXPECT_EQ(ZQUpdateByKey(db(), "ZQTestKeyed", "RowOrder", columns, rows), n / 2);
    EXPECT_EQ(ZQStatementCount(db()) - before, 2); // 125 keys: a hundred, then the rest
    {
        CQRowset rs(db());
        ASSERT_TRUE(rs.Open("SELECT Qty, Unit FROM ZQTestKeyed ORDER BY Code"));
        for (int i = 0; i < n && !rs.IsEOF(); ++i, rs.FetchRow()) {
            SCOPED_TRACE(i);
            const double qty = i == 2 ? 99.25 : i % 2 == 0 ? i * 1.5 : double(i);
            EXPECT_DOUBLE_EQ(rs.GetFieldValueDouble(1), qty);
            EXPECT_EQ(rs.IsNull(QStringLiteral("Unit")), i == 2);
            EXPECT_EQ(rs.GetFieldValue(2), i == 2 ? QString() : i % 2 == 0 ? QStringLiteral("V%1").arg(i) : QStringLiteral("U"));
        }
    }
    // By a text key; a key no row has changes nothing.
    EXPECT_EQ(ZQUpdateByKey(db(), "ZQTestKeyed", "Code", {{QStringLiteral("Qty"), true}},
                            {{QStringLiteral("C001"), 700}, {QStringLiteral("none"), 800}}),
              1);
    EXPECT_EQ(scalar("SELECT Code FROM ZQTestKeyed WHERE Qty = 700"), "C001");
    EXPECT_EQ(ZQUpdateByKey(db(), "ZQTestKeyed", "Code", {{QStringLiteral("Qty"), true}}, {}), 0);
    const long sent = ZQStatementCount(db());
    EXPECT_LT(ZQUpdateByKey(db(), "ZQTestKeyed; DELETE FROM ZQTestKeyed", "Code", {{QStringLiteral("Qty"), true}},
                            {{QStringLiteral("C001"), 1}}),
              0);
    EXPECT_LT(ZQUpdateByKey(db(), "ZQTestKeyed", "Code", {{QStringLiteral("Qty = 0, Unit"), true}}, {{QStringLiteral("C001"), 1}}), 0);
    EXPECT_LT(ZQUpdateByKey(db(), "ZQTestKeyed", "Code", {{QStringLiteral("Qty"), true}}, {{QStringLiteral("C001")}}), 0);
    EXPECT_EQ(ZQStatementCount(db()), sent);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTestKeyed"), QString::number(n));
    // Inside a unit on the server nobody waits for them: they go with the
    // next statement, which sees them; one the server refuses fails the
    // unit, and nothing of the unit stays.
    {
        const long trips = ZQRoundTripCount(db());
        CQUnitOfWork uow(db());
        EXPECT_EQ(ZQUpdateByKey(db(), "ZQTestKeyed", "Code", {{QStringLiteral("Qty"), true}}, {{QStringLiteral("C003"), 703}}), 1);
        EXPECT_EQ(scalar("SELECT Qty FROM ZQTestKeyed WHERE Code = 'C003'"), "703");
        EXPECT_EQ(ZQRoundTripCount(db()) - trips, isPg() ? 1 : 3);
        ASSERT_TRUE(uow.Commit());
    }
    if (isPg()) {
        errors.clear();
        {
            CQUnitOfWork uow(db());
            ASSERT_EQ(db().Execute("UPDATE ZQTestKeyed SET Qty = 1 WHERE Code = 'C005'"), 1);
            EXPECT_EQ(ZQUpdateByKey(db(), "ZQTestKeyed", "Code", {{QStringLiteral("Qty"), true}},
                                    {{QStringLiteral("C005"), QStringLiteral("many")}}),
                      1);
            EXPECT_FALSE(uow.Commit());
        }
        EXPECT_FALSE(errors.isEmpty());
        EXPECT_EQ(scalar("SELECT Qty FROM ZQTestKeyed WHERE Code = 'C005'"), "5");
    }
}

// A held row the engine refuses fails the statement that sent it and the
// unit: nothing of the unit is kept and the user is told what was refused.
TEST_P(DataAccess, AHeldRowThatIsRefusedFailsTheWholeUnit)
{
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, Remark) VALUES ('N1', 'kept')"), 1);
    const QString insertDoc = QStringLiteral("INSERT INTO ZQTestDoc (DocNo) VALUES (?)");
    struct Case {
        const char* name;
        std::function<bool(CQDataSource&)> next; // what follows the refused row; none: the commit
    };
    const std::vector<Case> cases = {
        {"a read", [](CQDataSource& d) { CQRowset rs(d); return rs.Open(QStringLiteral("SELECT * FROM ZQTestDoc")) != 0; }},
        {"a write", [](CQDataSource& d) { return d.Execute("UPDATE ZQTestDoc SET Remark = 'x'") >= 0; }},
        {"the commit", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        {
            CQUnitOfWork held(db());
            TRACEERR_OFF; // a refusal the caller handles itself is told at once
            EXPECT_LT(db().Execute(insertDoc, {QStringLiteral("N1")}), 0);
            TRACEERR_ON;
            held.Rollback();
        }
        CQUnitOfWork uow(db());
        ASSERT_EQ(db().Execute(insertDoc, {QStringLiteral("N2")}), 1);
        // The refused row after more rows than one statement of the file database takes.
        for (int i = 0; i < 1500; ++i)
            ASSERT_EQ(db().Execute(insertDoc, {QStringLiteral("M%1").arg(i)}), 1);
        ASSERT_EQ(db().Execute(insertDoc, {QStringLiteral("N1")}), 1);
        if (c.next) {
            EXPECT_FALSE(c.next(db()));
            EXPECT_TRUE(db().UnitDuplicateKey());
        }
        EXPECT_FALSE(uow.Commit());
        EXPECT_FALSE(errors.isEmpty());
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTestDoc"), "1");
        EXPECT_EQ(scalar("SELECT Remark FROM ZQTestDoc"), "kept");
    }
}

// A unit's BEGIN, its held rows and the statements whose rows affected
// nobody reads go with its next statement: on the server in that one round
// trip, on the file at once, with the same rows stored. One of them that is
// refused fails that next statement (it does not run) and the whole unit,
// told with the refused statement's text; a unit that sent nothing ends
// without a round trip.
TEST_P(DataAccess, StatementsSentWithTheNextGoInItsRoundTripAndTheirFailureFailsTheUnit)
{
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, Remark) VALUES ('W0', 'kept')"), 1);
    const QString insertDoc = QStringLiteral("INSERT INTO ZQTestDoc (DocNo, Remark) VALUES (?, ?)");
    const QString takeOut = QStringLiteral("DELETE FROM ZQTestDoc WHERE DocNo = ?");
    auto docs = [&] {
        CQRowset rs(db());
        QStringList out;
        if (rs.Open(QStringLiteral("SELECT DocNo FROM ZQTestDoc ORDER BY DocNo")))
            for (; !rs.IsEOF(); rs.FetchRow())
                out << rs.GetFieldValue(1);
        return out.join(QLatin1Char(',')).toStdString();
    };
    {
        const long trips = ZQRoundTripCount(db());
        CQUnitOfWork uow(db());
        ASSERT_EQ(db().Execute(insertDoc, {QStringLiteral("W1"), QStringLiteral("a")}), 1);
        ASSERT_EQ(db().Execute(insertDoc, {QStringLiteral("W2"), QStringLiteral("b")}), 1);
        ASSERT_TRUE(db().ExecuteWithNext(takeOut, {QStringLiteral("W2")}));
        EXPECT_EQ(docs(), "W0,W1"); // the read sees what went with it
        // Server: the read carried the BEGIN, the rows and the delete. File: each its own.
        EXPECT_EQ(ZQRoundTripCount(db()) - trips, isPg() ? 1 : 4);
        ASSERT_TRUE(db().ExecuteWithNext(takeOut, {QStringLiteral("W1")}));
        ASSERT_TRUE(uow.Commit());
        EXPECT_EQ(ZQRoundTripCount(db()) - trips, isPg() ? 2 : 6);
    }
    EXPECT_EQ(docs(), "W0");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    // A refused row (a number taken) and a delete after it, before a read,
    // a write and the commit: none of them runs, nothing of the unit stays.
    const std::vector<std::pair<const char*, std::function<bool(CQDataSource&)>>> next = {
        {"a read", [](CQDataSource& d) { CQRowset rs(d); return rs.Open(QStringLiteral("SELECT * FROM ZQTestDoc")) != 0; }},
        {"a write", [](CQDataSource& d) { return d.Execute("UPDATE ZQTestDoc SET Remark = 'x'") >= 0; }},
        {"the commit", nullptr},
    };
    for (const auto& [name, then] : next) {
        SCOPED_TRACE(name);
        errors.clear();
        {
            CQUnitOfWork uow(db());
            ASSERT_EQ(db().Execute(insertDoc, {QStringLiteral("W3"), QStringLiteral("c")}), 1);
            ASSERT_EQ(db().Execute(insertDoc, {QStringLiteral("W0"), QStringLiteral("taken")}), 1); // held
            // The file refuses the row as the delete sends it; the server with what follows.
            EXPECT_EQ(db().ExecuteWithNext(takeOut, {QStringLiteral("W0")}), isPg());
            if (then && isPg())
                EXPECT_FALSE(then(db()));
            EXPECT_FALSE(uow.Commit());
            EXPECT_TRUE(db().UnitDuplicateKey());
        }
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_TRUE(errors.first().contains(QLatin1String("INSERT INTO ZQTestDoc"))) << errors.first().toStdString();
        EXPECT_EQ(docs(), "W0");
        EXPECT_EQ(scalar("SELECT Remark FROM ZQTestDoc"), "kept");
        EXPECT_FALSE(db().InUnitOfWork());
    }
    // A unit that sent nothing, committed or rolled back: no round trip on the server.
    for (const bool commit : {true, false}) {
        const long trips = ZQRoundTripCount(db());
        CQUnitOfWork uow(db());
        if (commit)
            EXPECT_TRUE(uow.Commit());
        else
            uow.Rollback();
        EXPECT_EQ(ZQRoundTripCount(db()) - trips, isPg() ? 0 : 2);
    }
    EXPECT_EQ(docs(), "W0");
}

TEST_P(DataAccess, ValuesWithANulCharacterAreRefusedOnBothEngines)
{
    const QString nul = QStringLiteral("before") + QChar(0) + QStringLiteral("after");
    struct Case { const char* what; std::function<long(CQDataSource&)> run; };
    const Case cases[] = {
        {"bound value", [&](CQDataSource& d) { return d.Execute("INSERT INTO ZQTestDoc (DocNo, Remark) VALUES ('Z1', ?)", {nul}); }},
        {"quoted into the statement", [&](CQDataSource& d) { return d.Execute("INSERT INTO ZQTestDoc (DocNo, Remark) VALUES ('Z2', " + ZQQuote(nul) + ")"); }},
        {"bound in a query", [&](CQDataSource& d) { CQRowset rs(d); return long(rs.Open("SELECT DocNo FROM ZQTestDoc WHERE Remark = ?", {nul})) - 1; }},
    };
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_LT(c.run(db()), 0) << c.what;
        EXPECT_TRUE(db().GetLastError().contains("NUL character")) << c.what << ": " << db().GetLastError().toStdString();
        EXPECT_EQ(errors.size(), 1) << c.what;
    }
    EXPECT_EQ(count("ZQTestDoc"), 0);
    // Inside a unit it fails the unit; the rest of the text is never cut off silently.
    {
        CQUnitOfWork uow(db());
        ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo) VALUES ('Z3')"), 1);
        EXPECT_LT(db().Execute("UPDATE ZQTestDoc SET Remark = ? WHERE DocNo = 'Z3'", {nul}), 0);
        EXPECT_FALSE(uow.Commit());
    }
    EXPECT_EQ(count("ZQTestDoc"), 0);
}

TEST_P(DataAccess, NumbersNoAmountCanBeAreRefusedWithTheirColumnNamed)
{
    struct Case {
        const char* what;
        QString sql;
        double value;
        const char* column; // named in the refusal; none when the statement does not tell
    };
    const Case cases[] = {
        {"infinity inserted", "INSERT INTO ZQTestDoc (DocNo, Amount) VALUES ('N1', ?)", std::numeric_limits<double>::infinity(), "Amount"},
        {"not a number", "INSERT INTO ZQTestDoc (DocNo, ArCode, Amount) VALUES ('N2', 'C1', ?)", std::nan(""), "Amount"},
        {"ten to the twentieth updated", "UPDATE ZQTestDocSub SET Qty = 1, Price = ? WHERE DocNo = 'N3'", 1e20, "Price"},
        {"beyond the satang", "INSERT INTO ZQTestDoc (DocNo, Amount) VALUES ('N4', ?)", 1e15, "Amount"},
        {"in a condition", "DELETE FROM ZQTestDoc WHERE Amount > ?", -1e308, "Amount"},
    };
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_LT(db().Execute(c.sql, {c.value}), 0) << c.what;
        EXPECT_TRUE(db().GetLastError().contains(QStringLiteral("kept exactly"))) << c.what << ": " << db().GetLastError().toStdString();
        EXPECT_TRUE(db().GetLastError().contains(QLatin1String(c.column))) << c.what << ": " << db().GetLastError().toStdString();
        EXPECT_EQ(errors.size(), 1) << c.what;
    }
    EXPECT_EQ(count("ZQTestDoc"), 0);
    // The largest amount kept, to the satang, is stored and read back as it was.
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, Amount) VALUES ('N5', ?)", {kZQLargestStoredNumber}), 1);
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open("SELECT Amount FROM ZQTestDoc WHERE DocNo = 'N5'"));
    EXPECT_EQ(rs.GetFieldValueDoubleSTR("Amount", 2), "9,999,999,999,999.99");
}

// Rows come from the engine one at a time; other statements run between them
// as if the rows had all been read first.
TEST_P(DataAccess, RowsReadOneByOneWhileOtherStatementsRunBetweenThem)
{
    const QString insert = QStringLiteral("INSERT INTO ZQTestDocSub (DocNo, LineNumber, Qty) VALUES ('S', ?, 0)");
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(db().Execute(insert, {i}), 1);
    const QString all = QStringLiteral("SELECT LineNumber FROM ZQTestDocSub");
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open(all));
    QList<int> seen;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int line = rs.GetFieldValueInt("LineNumber");
        seen << line;
        // Rows written to the table being read are not among its rows...
        ASSERT_EQ(db().Execute(insert, {line + 1000}), 1);
        ASSERT_EQ(db().Execute("UPDATE ZQTestDocSub SET Qty = LineNumber WHERE LineNumber = ?", {line}), 1);
        // ...nor does the same statement read again in between disturb them.
        CQRowset inner(db());
        ASSERT_TRUE(inner.Open(all));
        EXPECT_EQ(inner.GetRecordCount(), 51 + line);
        ASSERT_LT(seen.size(), 60) << "the read never ends";
    }
    ASSERT_EQ(seen.size(), 50);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen.first(), 0);
    EXPECT_EQ(seen.last(), 49);
    EXPECT_EQ(scalar("SELECT SUM(Qty) FROM ZQTestDocSub"), "1225");

    // More statements than a connection keeps prepared, between the rows of a
    // read, one of them over and over: each answers its own, and so does the read.
    ASSERT_TRUE(rs.Open("SELECT LineNumber FROM ZQTestDocSub WHERE LineNumber < 1000 ORDER BY LineNumber"));
    int at = 0;
    for (int i = 0; i < 700; ++i) {
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 + COUNT(*) FROM ZQTestDocSub WHERE LineNumber = 3").arg(i)), QString::number(i + 1));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTestDocSub WHERE LineNumber < 1000"), "50");
        if (i % 14 == 0 && !rs.IsEOF()) {
            EXPECT_EQ(rs.GetFieldValueInt("LineNumber"), at++);
            rs.FetchRow();
        }
    }
    EXPECT_EQ(at, 50);

    // Going back after reading on, counting midway, choosing rows.
    ASSERT_TRUE(rs.Open("SELECT LineNumber FROM ZQTestDocSub WHERE LineNumber < 1000 ORDER BY LineNumber"));
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(rs.FetchRow());
    EXPECT_EQ(rs.GetFieldValueInt("LineNumber"), 10);
    EXPECT_TRUE(rs.MoveFirst());
    EXPECT_EQ(rs.GetFieldValueInt("LineNumber"), 0);
    ASSERT_TRUE(rs.FetchRow());
    EXPECT_EQ(rs.GetRecordCount(), 50);
    EXPECT_EQ(rs.GetFieldValueInt("LineNumber"), 1);
    ASSERT_TRUE(rs.FetchRow());
    EXPECT_EQ(rs.GetFieldValueInt("LineNumber"), 2);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(rs.FetchRow());
    rs.KeepRows({45, 3});
    EXPECT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(rs.GetFieldValueInt("LineNumber"), 45);
    ASSERT_TRUE(rs.FetchRow());
    EXPECT_EQ(rs.GetFieldValueInt("LineNumber"), 3);
    EXPECT_FALSE(rs.FetchRow());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// A statement run thousands of times inside a unit and out, while its table
// fills, answers for the rows of the moment; on the server it is planned
// anew from time to time and stays one prepared statement, never many.
TEST_P(DataAccess, AStatementRunThousandsOfTimesAsItsTableFillsStaysOnePreparedStatement)
{
    const QString insert = QStringLiteral("INSERT INTO ZQTestDocSub (DocNo, LineNumber, Qty) VALUES (?, ?, 1)");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ZQTestDocSub WHERE DocNo = ?");
    int i = 0;
    const auto run = [&](int upTo) {
        for (; i < upTo; ++i) {
            ASSERT_EQ(db().Execute(insert, {QStringLiteral("D%1").arg(i % 7), i}), 1);
            ASSERT_EQ(scalar(count, {QStringLiteral("D%1").arg(i % 7)}), QString::number(i / 7 + 1)) << i;
        }
    };
    run(1000);
    {
        CQUnitOfWork uow(db());
        run(1500);
        ASSERT_TRUE(uow.Commit());
    }
    run(2100);
    if (db().Dialect().IsPostgreSQL())
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE 'SELECT COUNT(*) FROM ZQTestDocSub WHERE DocNo =%'"), "1");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// A statement of a list of values, run again and again as its table fills,
// finds its rows each time; on the server it is planned with its values at
// each run, never kept prepared, while a statement of a few values is.
TEST_P(DataAccess, AStatementOfAListOfValuesIsPlannedWithItsValuesEachRun)
{
    QStringList many, few;
    QVariantList manyKeys, fewKeys;
    for (int k = 0; k < 20; ++k) {
        many << QStringLiteral("?");
        manyKeys << QStringLiteral("L%1").arg(k * 50);
    }
    for (int k = 0; k < 3; ++k) {
        few << QStringLiteral("?");
        fewKeys << QStringLiteral("L%1").arg(k * 50);
    }
    const QString longList = QStringLiteral("SELECT COUNT(*) FROM ZQTestDoc WHERE DocNo IN (%1)").arg(many.join(u','));
    const QString shortList = QStringLiteral("SELECT COUNT(*) FROM ZQTestDoc WHERE DocNo IN (%1)").arg(few.join(u','));
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQTestDoc (DocNo) VALUES (?)"), {QStringLiteral("L%1").arg(i)}), 1);
        if (i % 100 == 99) {
            ASSERT_EQ(scalar(longList, manyKeys), QString::number(std::min(20, i / 50 + 1))) << i;
            ASSERT_EQ(scalar(shortList, fewKeys), QString::number(std::min(3, i / 50 + 1))) << i;
        }
    }
    if (isPg()) {
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE 'SELECT COUNT(*) FROM ZQTestDoc WHERE DocNo IN ($1,$2,$3)'"), "1");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE 'SELECT COUNT(*) FROM ZQTestDoc WHERE DocNo IN ($1,$2,$3,$4,%'"), "0");
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// Rows come from the server as they are read: a row that fails after others
// were read ends the read, is reported once and fails the unit it is in;
// the connection then serves the next statement.
TEST_P(DataAccess, AReadThatFailsAfterItsFirstRowsFailsItsUnit)
{
    if (!isPg())
        GTEST_SKIP() << "a file database converts any text to a number without failing";
    for (const char* row : {"('F1', '1')", "('F2', '2')", "('F3', 'x')", "('F4', '4')"})
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQTestDoc (DocNo, Remark) VALUES %1").arg(QLatin1String(row))), 1);
    {
        CQUnitOfWork uow(db());
        CQRowset rs(db());
        ASSERT_TRUE(rs.Open("SELECT DocNo, CAST(Remark AS INTEGER) AS n FROM ZQTestDoc"));
        QStringList read;
        for (; !rs.IsEOF(); rs.FetchRow())
            read << rs.GetFieldValue("DocNo");
        EXPECT_EQ(read, QStringList({"F1", "F2"}));
        EXPECT_EQ(errors.size(), 1) << errors.join("\n").toStdString();
        EXPECT_TRUE(uow.Failed());
        EXPECT_FALSE(uow.Commit());
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTestDoc"), "4");
    // A rowset left half-read is read to its end before the next statement.
    CQRowset half(db());
    ASSERT_TRUE(half.Open("SELECT DocNo FROM ZQTestDoc ORDER BY DocNo"));
    EXPECT_EQ(half.GetFieldValue("DocNo"), "F1");
    EXPECT_EQ(db().Execute("UPDATE ZQTestDoc SET Remark = '3' WHERE DocNo = 'F3'"), 1);
    ASSERT_TRUE(half.FetchRow());
    EXPECT_EQ(half.GetFieldValue("DocNo"), "F2");
    half.Close();
    EXPECT_EQ(scalar("SELECT SUM(CAST(Remark AS INTEGER)) FROM ZQTestDoc"), "10");
}

// Reads of the settings sent while f runs (the file database's own
// questions about its schema aside).
long settingsReadsSent(CQDataSource& db, const std::function<void()>& f)
{
    ZQLogStatements(db, true);
    f();
    const auto log = ZQLoggedStatements(db);
    ZQLogStatements(db, false);
    return long(std::count_if(log.begin(), log.end(), [](const ZQLoggedStatement& l) { return l.sql.contains("ZQConfigurations"); }));
}

// The company's settings asked for in a save are read once each, and in the
// next save all together in one statement, with the fallback for a column the
// table lacks; a write of the row or a change of the schema through the
// connection is seen at once, a rolled-back one is not kept; outside a save
// each is read anew.
TEST_P(DataAccess, CompanySettingsOfASaveAreReadOnceAndFollowItsOwnWrites)
{
    EXPECT_EQ(ZQCompanySetting(db(), "AutoPostGL", 7), 7) << "no settings table";
    ASSERT_GE(db().Execute("CREATE TABLE ZQConfigurations (CompanyName TEXT, AutoPostGL INTEGER, MultiCurrency INTEGER, "
                           "IsWarnDeposit INTEGER)"),
              0);
    EXPECT_EQ(ZQCompanySetting(db(), "AutoPostGL", 7), 7) << "no settings row";
    ASSERT_EQ(db().Execute("INSERT INTO ZQConfigurations (CompanyName, AutoPostGL, MultiCurrency, IsWarnDeposit) VALUES ('Co', 1, NULL, 1)"), 1);
    auto other = openSecond();
    auto sent = [&](const std::function<void()>& f) { return settingsReadsSent(db(), f); };
    {
        const ZQCompanySettingsRead save(db());
        EXPECT_EQ(ZQCompanySetting(db(), "autopostgl"), 1);
        EXPECT_EQ(sent([&] {
                      EXPECT_EQ(ZQCompanySetting(db(), "AutoPostGL"), 1);
                      EXPECT_EQ(ZQCompanySetting(db(), "NoSuchColumn", 5), 5);
                      EXPECT_EQ(ZQCompanySetting(db(), "NoSuchColumn", 6), 6);
                      EXPECT_EQ(ZQCompanySetting(db(), "AutoPostGL; DROP TABLE ZQConfigurations", 5), 5);
                  }),
                  0);
        EXPECT_EQ(ZQCompanySetting(db(), "MultiCurrency", 5), 0) << "a null";
        {
            const ZQCompanySettingsRead posting(db()); // within the save
            EXPECT_EQ(sent([&] { EXPECT_EQ(ZQCompanySetting(db(), "AutoPostGL"), 1); }), 0);
        }
    }
    ASSERT_EQ(other->Execute("UPDATE ZQConfigurations SET AutoPostGL = 4, MultiCurrency = 1"), 1);
    EXPECT_EQ(ZQCompanySetting(db(), "AutoPostGL"), 4) << "outside a save";
    {
        const ZQCompanySettingsRead save(db());
        EXPECT_EQ(sent([&] {
                      EXPECT_EQ(ZQCompanySetting(db(), "MultiCurrency"), 1);
                      EXPECT_EQ(ZQCompanySetting(db(), "AutoPostGL"), 4);
                      EXPECT_EQ(ZQCompanySetting(db(), "NoSuchColumn", 5), 5);
                  }),
                  1)
            << "the next save reads what the last asked for in one statement";
        EXPECT_EQ(ZQCompanySetting(db(), "IsWarnDeposit"), 1);
        {
            CQUnitOfWork uow(db());
            ASSERT_EQ(db().Execute("UPDATE ZQConfigurations SET AutoPostGL = 2"), 1);
            EXPECT_EQ(ZQCompanySetting(db(), "AutoPostGL"), 2);
            uow.Rollback();
        }
        EXPECT_EQ(ZQCompanySetting(db(), "AutoPostGL"), 4);
    }
    {
        const ZQCompanySettingsRead save(db());
        EXPECT_EQ(ZQCompanySetting(db(), "AutoPostGL"), 4);
        ASSERT_GE(db().Execute("ALTER TABLE ZQConfigurations ADD COLUMN NoSuchColumn INTEGER DEFAULT 3"), 0);
        EXPECT_EQ(ZQCompanySetting(db(), "NoSuchColumn", 5), 3);
        {
            CQUnitOfWork uow(db());
            ASSERT_GE(db().Execute("ALTER TABLE ZQConfigurations DROP COLUMN MultiCurrency"), 0);
            EXPECT_EQ(ZQCompanySetting(db(), "MultiCurrency", 5), 5);
            EXPECT_TRUE(uow.Commit());
        }
    }
    {
        const ZQCompanySettingsRead save(db());
        EXPECT_EQ(ZQCompanySetting(db(), "MultiCurrency", 5), 5) << "a column asked for before and dropped since";
        EXPECT_EQ(ZQCompanySetting(db(), "NoSuchColumn", 5), 3);
        EXPECT_EQ(ZQCompanySetting(db(), "IsWarnDeposit"), 1);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}


// A one-row read of a save's that takes the settings with it: the caller's
// columns as its statement numbers them, and the settings the save would
// read first kept as that read keeps them (a null as 0, the fallback for a
// column the table lacks or for a missing settings row), so that the save
// sends no read of them; where the caller's row is missing they are read
// when asked; outside a save the statement runs alone.
TEST_P(DataAccess, ARowReadWithTheSettingsKeepsThemAsTheSavesOwnReadWould)
{
    ASSERT_GE(db().Execute("CREATE TABLE ZQConfigurations (CompanyName TEXT, AutoPostGL INTEGER, MultiCurrency INTEGER)"), 0);
    ASSERT_EQ(db().Execute("INSERT INTO ZQConfigurations (CompanyName, AutoPostGL, MultiCurrency) VALUES ('Co', 1, NULL)"), 1);
    ASSERT_GE(db().Execute("CREATE TABLE ZQSettingsCust (Code TEXT, ActiveStatus INTEGER)"), 0);
    ASSERT_EQ(db().Execute("INSERT INTO ZQSettingsCust (Code, ActiveStatus) VALUES ('C1', 2)"), 1);
    const QString customer = QStringLiteral("SELECT Code, ActiveStatus FROM ZQSettingsCust WHERE Code = ?");
    auto sent = [&](const std::function<void()>& f) { return settingsReadsSent(db(), f); };
    {
        CQRowset rs(db());
        ASSERT_TRUE(ZQOpenWithCompanySettings(db(), rs, customer, {"C1"})) << "outside a save";
        EXPECT_EQ(rs.GetColumnCount(), 3) << "the statement alone";
    }
    {
        // A first save asks for them, so that the next takes them together.
        const ZQCompanySettingsRead save(db());
        EXPECT_EQ(ZQCompanySettings(db(), {"AutoPostGL", "MultiCurrency", "NoSuchColumn"}, 5), (std::vector<int>{1, 0, 5}));
    }
    struct Case {
        const char* name;
        const char* code;
        bool settingsRow;
        std::vector<int> settings; // AutoPostGL, MultiCurrency, NoSuchColumn (fallback 5)
        long readsAfter;           // reads of the settings the save sends after the row's
    };
    for (const Case& c : {Case{"row and settings", "C1", true, {1, 0, 5}, 0}, Case{"no such customer", "C9", true, {1, 0, 5}, 1},
                          Case{"no settings row", "C1", false, {5, 5, 5}, 0}}) {
        SCOPED_TRACE(c.name);
        if (!c.settingsRow) {
            ASSERT_EQ(db().Execute("DELETE FROM ZQConfigurations"), 1);
        }
        const ZQCompanySettingsRead save(db());
        CQRowset rs(db());
        ASSERT_TRUE(ZQOpenWithCompanySettings(db(), rs, customer, {QString::fromLatin1(c.code)}));
        ASSERT_EQ(rs.IsEOF(), QLatin1String(c.code) == QLatin1String("C9"));
        if (!rs.IsEOF()) {
            EXPECT_EQ(rs.GetFieldValue(1), "C1");
            EXPECT_EQ(rs.GetFieldValueInt(2), 2);
        }
        EXPECT_EQ(sent([&] {
                      EXPECT_EQ(ZQCompanySettings(db(), {"AutoPostGL", "MultiCurrency", "NoSuchColumn"}, 5), c.settings);
                  }),
                  c.readsAfter);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// The server ends a session: the unit it was in fails at once and leaves
// nothing; the next unit works on a new session, in the company's schema, with
// its statements prepared again.
TEST_P(DataAccess, ALostServerSessionFailsItsUnitAndTheNextUnitConnectsAgain)
{
    if (!isPg())
        GTEST_SKIP() << "a file database has no session to lose";
    ASSERT_GE(db().Execute("CREATE SCHEMA zq_branch"), 0);
    ASSERT_GE(db().Execute("CREATE TABLE zq_branch.ZQLostDoc (DocNo TEXT PRIMARY KEY, Amount DOUBLE PRECISION)"), 0);
    ZQConnParams p = ZQConnParams::Parse(connectionString());
    p.schema = QStringLiteral("zq_branch");
    CQDataSource clerk;
    ASSERT_TRUE(clerk.Connect(p));
    const QString insert = QStringLiteral("INSERT INTO ZQLostDoc (DocNo, Amount) VALUES (?, ?)");
    auto endSession = [&] {
        const QString pid = [&] { CQRowset rs(clerk); return rs.Open("SELECT pg_backend_pid()") ? rs.GetFieldValue(1) : QString(); }();
        ASSERT_FALSE(pid.isEmpty());
        ASSERT_EQ(scalar("SELECT pg_terminate_backend(?)", {pid.toLongLong()}), "1");
        // The server has ended it once it is gone from the list.
        for (int i = 0; i < 100 && scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?", {pid.toLongLong()}) != "0"; ++i)
            QThread::msleep(20);
        // A backend leaves the list before its process ends and its socket
        // closes; the clerk's side sees the session gone only once the close
        // has reached it, as a session a restart ended a while ago does.
        QThread::msleep(200);
    };
    // Used twice, so prepared on the server.
    ASSERT_EQ(clerk.Execute(insert, {QStringLiteral("P1"), 1.0}), 1);
    ASSERT_EQ(clerk.Execute(insert, {QStringLiteral("P2"), 2.0}), 1);
    {
        CQUnitOfWork uow(clerk);
        ASSERT_TRUE(uow.IsOpen());
        ASSERT_EQ(clerk.Execute(insert, {QStringLiteral("U1"), 1.0}), 1);
        endSession();
        errors.clear();
        // The row is held to go with the rows after it; the next other
        // statement sends it and finds the session gone.
        clerk.Execute(insert, {QStringLiteral("U2"), 2.0});
        EXPECT_LT(clerk.Execute("UPDATE ZQLostDoc SET Amount = 0"), 0);
        EXPECT_TRUE(clerk.SessionLost());
        // Nothing more of the unit runs, on the old session or a new one.
        EXPECT_LT(clerk.Execute(insert, {QStringLiteral("U3"), 3.0}), 0);
        EXPECT_TRUE(clerk.GetLastError().contains("lost")) << clerk.GetLastError().toStdString();
        EXPECT_TRUE(uow.Failed());
        EXPECT_TRUE(clerk.UnitRetryable());
        EXPECT_FALSE(uow.Commit());
    }
    EXPECT_EQ(scalar("SELECT string_agg(DocNo, ',' ORDER BY DocNo) FROM zq_branch.ZQLostDoc"), "P1,P2");
    // The next unit: a new session, the same schema, the statement prepared again.
    {
        CQUnitOfWork uow(clerk);
        ASSERT_TRUE(uow.IsOpen());
        EXPECT_FALSE(clerk.SessionLost());
        EXPECT_EQ(clerk.Execute(insert, {QStringLiteral("N1"), 1.0}), 1);
        EXPECT_EQ(clerk.Execute(insert, {QStringLiteral("N2"), 2.0}), 1);
        EXPECT_TRUE(uow.Commit());
    }
    EXPECT_EQ(scalar("SELECT string_agg(DocNo, ',' ORDER BY DocNo) FROM zq_branch.ZQLostDoc"), "N1,N2,P1,P2");
    // A session that ends while idle is made again without a failure.
    endSession();
    errors.clear();
    {
        CQUnitOfWork uow(clerk);
        ASSERT_TRUE(uow.IsOpen());
        EXPECT_EQ(clerk.Execute(insert, {QStringLiteral("N3"), 3.0}), 1);
        EXPECT_TRUE(uow.Commit());
    }
    endSession();
    CQRowset rs(clerk);
    EXPECT_TRUE(rs.Open("SELECT COUNT(*) FROM ZQLostDoc"));
    EXPECT_EQ(rs.GetFieldValue(1), "5");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// Clerks writing one row at once, each on a connection of its own: a unit
// that meets another's write lock (the file's, the row's) waits until it is
// released and then runs, however long the others keep it; none fails as
// busy, none is lost.
TEST_P(DataAccess, UnitsMeetingAnotherWriteLockWaitForIt)
{
    ASSERT_EQ(db().Execute("INSERT INTO ZQTestDoc (DocNo, Amount) VALUES ('IV1', 0)"), 1);
    constexpr int kClerks = 4, kUnits = 25;
    std::vector<std::unique_ptr<CQDataSource>> clerks;
    for (int c = 0; c < kClerks; ++c)
        clerks.push_back(openSecond());
    // One clerk holds the lock a while before the others begin.
    CQUnitOfWork first(db());
    ASSERT_TRUE(first.IsOpen());
    ASSERT_EQ(db().Execute("UPDATE ZQTestDoc SET Amount = Amount + 1 WHERE DocNo = 'IV1'"), 1);
    std::atomic<int> failed{0};
    std::vector<QThread*> threads;
    for (int c = 0; c < kClerks; ++c) {
        CQDataSource* ds = clerks[c].get();
        threads.push_back(QThread::create([ds, &failed] {
            for (int u = 0; u < kUnits; ++u) {
                CQUnitOfWork uow(*ds);
                if (!uow.IsOpen() || ds->Execute("UPDATE ZQTestDoc SET Amount = Amount + 1 WHERE DocNo = 'IV1'") != 1
                    || !uow.Commit())
                    ++failed;
            }
        }));
        threads.back()->start();
    }
    QThread::msleep(300);
    ASSERT_TRUE(first.Commit());
    for (QThread* t : threads) {
        t->wait();
        delete t;
    }
    EXPECT_EQ(failed.load(), 0) << errors.join("\n").toStdString();
    CQRowset rs(db());
    ASSERT_TRUE(rs.Open("SELECT Amount FROM ZQTestDoc WHERE DocNo = 'IV1'"));
    EXPECT_DOUBLE_EQ(rs.GetFieldValueDouble(1), 1 + kClerks * kUnits);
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
