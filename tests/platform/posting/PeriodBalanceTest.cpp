// Period balances stay equal to the sums of the posted voucher lines through
// every kind of change of a voucher.

#include "CGLAutoProcess.h"
#include "PostingFixture.h"
#include "CZQProcess.h"
#include "ZQLedgerCheck.h"
#include "ZQSchema.h"
#include "ZQTexts.h"

#include <QScopeGuard>

class PeriodBalanceTest : public PostingFixture {};

TEST_P(PeriodBalanceTest, VoucherLifecycleKeepsBalancesEqualToLines)
{
    CGLAutoProcess period(&db());
    auto post = [&](const QString& docNo) { ASSERT_EQ(period.OnProcessPeriod(docNo, QString(), "GL", 0), 1) << period.GetLastError().toStdString(); };

    // Two vouchers in January: one with a department, one without.
    writeVoucher("JV1", "GL", 0, "2026/01/10", {{"1100", "D1", 100, 0}, {"4100", "", 0, 100}});
    post("JV1");
    writeVoucher("JV2", "GL", 0, "2026/01/20", {{"1100", "", 50.25, 0}, {"4100", "", 0, 50.25}});
    post("JV2");
    expectBalancesEqualRebuild("after inserting");
    EXPECT_EQ(balance(1, "1100", "D1"), "100/0");
    EXPECT_EQ(balance(1, "1100"), "50.25/0");
    EXPECT_EQ(balance(1, "4100"), "0/150.25");

    // JV1 edited: its debit line moves to another account, department and month.
    writeVoucher("JV1", "GL", 0, "2026/02/03", {{"1200", "D2", 100, 0}, {"4100", "", 0, 100}});
    post("JV1");
    expectBalancesEqualRebuild("after moving a line to another account and period");
    EXPECT_EQ(balance(1, "1100", "D1"), "") << "the key the line left must be gone";
    EXPECT_EQ(balance(1, "4100"), "0/50.25");
    EXPECT_EQ(balance(2, "1200", "D2"), "100/0");
    EXPECT_EQ(balance(2, "4100"), "0/100");

    // JV2 un-confirmed: it no longer counts.
    exec("UPDATE ZQTransSub SET IsConfirm = 0 WHERE DocNo = 'JV2'");
    exec("UPDATE ZQTrans SET IsConfirm = 0 WHERE DocNo = 'JV2'");
    post("JV2");
    expectBalancesEqualRebuild("after un-confirming");
    EXPECT_EQ(balance(1, "1100"), "");
    EXPECT_EQ(balance(1, "4100"), "");

    // Confirmed again, then JV1 deleted.
    exec("UPDATE ZQTransSub SET IsConfirm = 1 WHERE DocNo = 'JV2'");
    post("JV2");
    deleteVoucher("JV1", "GL", 0);
    post("JV1");
    expectBalancesEqualRebuild("after deleting");
    EXPECT_EQ(balance(2, "1200", "D2"), "");
    EXPECT_EQ(balance(1, "1100"), "50.25/0");
    EXPECT_EQ(count("ZQPeriodBalance"), 2);
}

TEST_P(PeriodBalanceTest, CancelledMirrorLinesNetToZeroAndOtherBooksStayApart)
{
    CGLAutoProcess period(&db());
    writeVoucher("INV1", "SB", 6, "2026/01/05", {{"1130", "", 535, 0}, {"4100", "", 0, 500}, {"2150", "", 0, 35}});
    ASSERT_EQ(period.OnProcessPeriod("INV1", "05/01/2569", "SB", 6), 1);
    // The same number in another book and source is another voucher.
    writeVoucher("INV1", "GL", 0, "2026/01/06", {{"1130", "", 10, 0}, {"4100", "", 0, 10}});
    ASSERT_EQ(period.OnProcessPeriod("INV1", QString(), "GL", 0), 1);
    EXPECT_EQ(balance(1, "1130"), "545/0");

    // Cancelled by mirror lines (debit and credit exchanged) in the same period.
    exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm, LineNumber) "
         "SELECT DocNo, BookCode, Source, '2026/01/25', AccountCode, Credit, Debit, IsConfirm, LineNumber + 100 "
         "FROM ZQTransSub WHERE DocNo = 'INV1' AND BookCode = 'SB' AND Source = 6");
    ASSERT_EQ(period.OnProcessPeriod("INV1", QString(), "SB", 6), 1);
    expectBalancesEqualRebuild("after the cancel");
    EXPECT_EQ(balance(1, "1130"), "545/535");
    EXPECT_EQ(balance(1, "4100"), "500/510");
}

TEST_P(PeriodBalanceTest, DimensionsFollowTheCompanySwitches)
{
    struct Case {
        const char* name;
        int departOn;
        long rows; // balance rows of account 1100 in January
    };
    const Case cases[] = {{"department off: one row per account", 0, 1},
                          {"department on: empty and null codes are one key", 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE ZQConfigurations SET DepartSeparate = ?", {c.departOn});
        exec("DELETE FROM ZQTransSub");
        writeVoucher("JV1", "GL", 0, "2026/01/10",
                     {{"1100", "D1", 10, 0}, {"1100", "D2", 20, 0}, {"1100", "", 30, 0}, {"4100", "", 0, 66}});
        // A line with an empty text where the others have null.
        exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, DepartCode, Debit, Credit, "
             "IsConfirm) VALUES ('JV1', 'GL', 0, '2026/01/10', ' 1100 ', '', 6, 0, 1)");
        CGLAutoProcess period(&db());
        ASSERT_EQ(period.RebuildAll(), 1);
        EXPECT_EQ(count("ZQPeriodBalance", "PeriodNo = 1 AND AccountCode = '1100'"), c.rows);
        EXPECT_EQ(balance(1, "1100"), c.departOn ? "36/0" : "66/0");
        if (!c.departOn)
            EXPECT_EQ(count("ZQPeriodBalance", "DepartCode IS NOT NULL"), 0);
        // The same through the per-voucher path.
        exec("DELETE FROM ZQPeriodBalance");
        exec("DELETE FROM ZQPeriodBalanceDoc");
        ASSERT_EQ(period.OnProcessPeriod("JV1", QString(), "GL", 0), 1);
        expectBalancesEqualRebuild(c.name);
    }
}

TEST_P(PeriodBalanceTest, CheckerReportsNudgedMissingAndStrayRows)
{
    writeVoucher("JV1", "GL", 0, "2026/01/10", {{"1100", "", 100, 0}, {"4100", "", 0, 100}});
    CGLAutoProcess period(&db());
    ASSERT_EQ(period.OnProcessPeriod("JV1", QString(), "GL", 0), 1);
    expectBalancesEqualRebuild("start");

    struct Case {
        const char* name;
        const char* damage;
    };
    const Case cases[] = {
        {"nudged", "UPDATE ZQPeriodBalance SET Debit = Debit + 0.01 WHERE AccountCode = '1100'"},
        {"missing", "DELETE FROM ZQPeriodBalance WHERE AccountCode = '4100'"},
        {"stray", "INSERT INTO ZQPeriodBalance (PeriodNo, AccountCode, Debit, Credit) VALUES (2, '9999', 1, 0)"},
        {"duplicated", "INSERT INTO ZQPeriodBalance (PeriodNo, AccountCode, Debit, Credit) VALUES (1, '1100', 0, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QString::fromLatin1(c.damage));
        QStringList diff;
        EXPECT_FALSE(period.CheckBalances(&diff));
        EXPECT_FALSE(diff.isEmpty());
        // A full rebuild mends it.
        ASSERT_EQ(period.RebuildAll(), 1);
        expectBalancesEqualRebuild("after the rebuild");
    }
}

TEST_P(PeriodBalanceTest, VoucherConfirmedByABatchThenEditedLeavesNothingBehind)
{
    // A batch confirms the lines and rebuilds the period (no per-voucher call).
    writeVoucher("JV9", "GL", 0, "2026/01/15", {{"5100", "D1", 70, 0}, {"1100", "", 0, 70}});
    CGLAutoProcess period(&db());
    ASSERT_EQ(period.RebuildPeriod(1), 1);
    EXPECT_EQ(balance(1, "5100", "D1"), "70/0");
    // Then it is edited in the journal: its old keys must be recomputed too.
    writeVoucher("JV9", "GL", 0, "2026/02/15", {{"5200", "", 70, 0}, {"1100", "", 0, 70}});
    ASSERT_EQ(period.OnProcessPeriod("JV9", QString(), "GL", 0), 1);
    EXPECT_EQ(balance(1, "5100", "D1"), "");
    expectBalancesEqualRebuild("after the edit");
}

// A rebuild leaves the balances fresh: the next voucher change adjusts only
// its own keys, and the balances stay equal to the lines.
TEST_P(PeriodBalanceTest, AfterARebuildNoPeriodIsLeftToSumAgain)
{
    writeVoucher("JV1", "GL", 0, "2026/01/10", {{"1100", "D1", 100, 0}, {"4100", "", 0, 100}});
    writeVoucher("JV2", "GL", 0, "2026/02/10", {{"1100", "", 40, 0}, {"4100", "", 0, 40}});
    CGLAutoProcess period(&db());
    for (const bool all : {true, false}) {
        ASSERT_EQ(all ? period.RebuildAll() : period.RebuildPeriod(1), 1) << period.GetLastError().toStdString();
        EXPECT_EQ(count("ZQPeriodBalanceStale"), 0) << all;
        // Nothing is written per voucher: its lines say where it is summed.
        EXPECT_EQ(count("ZQPeriodBalanceDoc"), 0) << all;
        expectBalancesEqualRebuild(all ? "after the whole rebuild" : "after the period's rebuild");
    }
    // JV1 moved to another account: the key it left is taken off at once.
    writeVoucher("JV1", "GL", 0, "2026/01/10", {{"1200", "D1", 100, 0}, {"4100", "", 0, 100}});
    ASSERT_EQ(period.OnProcessPeriod("JV1", QString(), "GL", 0), 1) << period.GetLastError().toStdString();
    EXPECT_EQ(balance(1, "1100", "D1"), "");
    EXPECT_EQ(balance(1, "1200", "D1"), "100/0");
    expectBalancesEqualRebuild("after the change");
}

// The whole rebuild writes exactly the rows the vouchers' own postings
// write: the same keys (a period inside another counts in both, an account
// with spaces around it is the account), the same amounts to the last digit
// after many sums of amounts no double holds exactly, and the same record of
// each voucher's lines that left (none).
TEST_P(PeriodBalanceTest, RebuildWritesTheRowsThePostingsWrite)
{
    exec("UPDATE ZQConfigurations SET DepartSeparate = 1");
    exec("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (12, '2026/01/01', '2026/12/31', 1)");
    const double amounts[] = {0.1, 0.2, 33.33, 1.005, 70.07, 0.7};
    std::vector<QString> vouchers;
    for (int i = 0; i < 40; ++i) {
        const QString no = QStringLiteral("JV%1").arg(i);
        const double a = amounts[i % 6];
        writeVoucher(no, "GL", 0, QStringLiteral("2026/0%1/%2").arg(1 + i % 2).arg(10 + i % 15),
                     {{i % 3 ? "1100" : " 1100", i % 4 ? "D1" : "", a, 0}, {"4100", "", 0, a}});
        vouchers.push_back(no);
    }
    auto rows = [&](const char* table) {
        CQRowset rs(&db());
        QStringList out;
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))));
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList row;
            for (const char* c : {"DocNo", "PeriodNo", "AccountCode", "DepartCode", "StartDate", "StopDate", "Debit", "Credit"})
                if (rs.FieldIndex(c) > 0)
                    row << (QLatin1String(c) == QLatin1String("Debit") || QLatin1String(c) == QLatin1String("Credit")
                                ? QString::number(rs.GetFieldValueDouble(QString::fromLatin1(c)), 'g', 17)
                                : rs.GetFieldValue(QString::fromLatin1(c)));
            out << row.join(u'|');
        }
        out.sort();
        return out;
    };
    CGLAutoProcess period(&db());
    for (const QString& no : vouchers)
        ASSERT_EQ(period.OnProcessPeriod(no, QString(), "GL", 0), 1) << period.GetLastError().toStdString();
    const QStringList posted = rows("ZQPeriodBalance"), postedKeys = rows("ZQPeriodBalanceDoc");
    ASSERT_EQ(period.RebuildAll(), 1) << period.GetLastError().toStdString();
    EXPECT_EQ(rows("ZQPeriodBalance"), posted);
    EXPECT_EQ(rows("ZQPeriodBalanceDoc"), postedKeys);
    expectBalancesEqualRebuild("after the rebuild");
}

// After a rebuild, which writes nothing per voucher, every way a posted line
// can leave the keys it was summed into is recorded by the database, and the
// voucher's next update takes the old keys off and drops the record; a line
// never posted leaves nothing to record.
TEST_P(PeriodBalanceTest, EveryWayAPostedLineLeavesItsKeysAfterARebuildIsTakenOff)
{
    struct Case {
        const char* name;
        const char* change;
        QStringList vouchers; // updated afterwards
        const char* left;     // the balance of January, 1100 D1, afterwards (JV2 alone: 5/0)
    };
    const Case cases[] = {
        {"voucher deleted", "DELETE FROM ZQTransSub WHERE DocNo = 'JV1'", {"JV1"}, "5/0"},
        {"account changed", "UPDATE ZQTransSub SET AccountCode = '1200' WHERE DocNo = 'JV1' AND Debit > 0", {"JV1"}, "5/0"},
        {"moved to the next period", "UPDATE ZQTransSub SET DocDate = '2026/02/05' WHERE DocNo = 'JV1'", {"JV1"}, "5/0"},
        {"department changed", "UPDATE ZQTransSub SET DepartCode = 'D2' WHERE DocNo = 'JV1'", {"JV1"}, "5/0"},
        {"no longer confirmed", "UPDATE ZQTransSub SET IsConfirm = 0 WHERE DocNo = 'JV1'", {"JV1"}, "5/0"},
        {"renumbered", "UPDATE ZQTransSub SET DocNo = 'JV9' WHERE DocNo = 'JV1'", {"JV1", "JV9"}, "105/0"},
        {"only its amount changed", "UPDATE ZQTransSub SET Debit = 60 WHERE DocNo = 'JV1' AND Debit > 0", {"JV1"}, "65/0"},
        {"a line never posted deleted", "DELETE FROM ZQTransSub WHERE DocNo = 'JV3'", {"JV3"}, "105/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM ZQTransSub");
        writeVoucher("JV1", "GL", 0, "2026/01/10", {{"1100", "D1", 100, 0}, {"4100", "", 0, 100}});
        writeVoucher("JV2", "GL", 0, "2026/01/12", {{"1100", "D1", 5, 0}, {"4100", "", 0, 5}});
        writeVoucher("JV3", "GL", 0, "2026/01/14", {{"1100", "D1", 7, 0}, {"4100", "", 0, 7}}, 0);
        CGLAutoProcess period(&db());
        ASSERT_EQ(period.RebuildAll(), 1) << period.GetLastError().toStdString();
        ASSERT_EQ(count("ZQPeriodBalanceDoc"), 0);
        exec(QString::fromLatin1(c.change));
        for (const QString& no : c.vouchers)
            ASSERT_EQ(period.OnProcessPeriod(no, QString(), "GL", 0), 1) << period.GetLastError().toStdString();
        expectBalancesEqualRebuild(c.name);
        EXPECT_EQ(balance(1, "1100", "D1"), QString::fromLatin1(c.left));
        EXPECT_EQ(count("ZQPeriodBalanceDoc"), 0) << "the updated vouchers' record is dropped";
    }
    // A period's rebuild takes off the record of the lines dated in it alone.
    writeVoucher("JV4", "GL", 0, "2026/02/14", {{"1100", "D1", 9, 0}, {"4100", "", 0, 9}});
    exec("DELETE FROM ZQTransSub WHERE DocNo IN ('JV1', 'JV4')");
    CGLAutoProcess period(&db());
    ASSERT_EQ(period.RebuildPeriod(1), 1) << period.GetLastError().toStdString();
    EXPECT_EQ(count("ZQPeriodBalanceDoc"), count("ZQPeriodBalanceDoc", "DocNo = 'JV4'"));
    EXPECT_EQ(count("ZQPeriodBalanceDoc", "DocNo = 'JV4'"), 2);
    ASSERT_EQ(period.OnProcessPeriod("JV4", QString(), "GL", 0), 1) << period.GetLastError().toStdString();
    ASSERT_EQ(period.OnProcessPeriod("JV1", QString(), "GL", 0), 1) << period.GetLastError().toStdString();
    expectBalancesEqualRebuild("after a period's rebuild");
}

// Whichever dimensions are on, a rebuild writes the rows the vouchers' own
// updates write: lines carrying codes in every dimension, on and off, as
// null, as an empty text and as codes, accounts stored untrimmed, over two
// periods and a period spanning both (RebuildPeriod too).
TEST_P(PeriodBalanceTest, RebuildWritesThePostingsRowsWhicheverDimensionsAreOn)
{
    const QStringList dims{"AllocateCode", "BranchCode", "DepartCode", "JobCode", "PartCode", "ProjectCode", "SideCode"};
    struct Case {
        const char* name;
        QStringList on; // the switches set to 1
    };
    const Case cases[] = {
        {"none", {}},
        {"branch alone", {"BranchSeparate"}},
        {"side alone", {"SideSeparate"}},
        {"department and job", {"DepartSeparate", "JobSeparate"}},
        {"project and part", {"ProjectSeparate", "PartSeparate"}},
        {"all seven", {"AllocateSeparate", "BranchSeparate", "DepartSeparate", "JobSeparate", "PartSeparate",
                       "ProjectSeparate", "SideSeparate"}},
    };
    exec("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (12, '2026/01/01', '2026/02/28', 1)");
    auto rows = [&] {
        CQRowset rs(&db());
        QStringList out;
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM ZQPeriodBalance")));
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList row;
            for (const char* c : {"PeriodNo", "AccountCode", "StartDate", "StopDate"})
                row << rs.GetFieldValue(QString::fromLatin1(c));
            for (const QString& d : dims)
                row << (rs.IsNull(d) ? QStringLiteral("<null>") : rs.GetFieldValue(d));
            row << QString::number(rs.GetFieldValueDouble(QStringLiteral("Debit")), 'g', 17)
                << QString::number(rs.GetFieldValueDouble(QStringLiteral("Credit")), 'g', 17);
            out << row.join(u'|');
        }
        out.sort();
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE ZQConfigurations SET AllocateSeparate = 0, BranchSeparate = 0, DepartSeparate = 0, JobSeparate = 0, "
             "PartSeparate = 0, ProjectSeparate = 0, SideSeparate = 0");
        for (const QString& sw : c.on)
            exec(QStringLiteral("UPDATE ZQConfigurations SET %1 = 1").arg(sw));
        exec("DELETE FROM ZQTransSub");
        exec("DELETE FROM ZQPeriodBalance");
        exec("DELETE FROM ZQPeriodBalanceDoc");
        // Line j's code of dimension i: null, empty or one of two codes, so
        // that the lines of a key differ in the codes of the other dimensions.
        const QStringList vouchers{"JV1", "JV2", "JV3"};
        for (int j = 0; j < 24; ++j) {
            QVariantList params{vouchers[j % 3], QStringLiteral("2026/0%1/%2").arg(1 + j % 2).arg(10 + j % 7),
                                j % 5 == 0 ? QStringLiteral(" 1100 ") : QStringLiteral("1100"), 10.01 + j, 0.0};
            for (int i = 0; i < dims.size(); ++i) {
                const int k = (j * (i + 1) + j / (i + 2) + i) % 4;
                params.insert(3 + i, k == 0 ? QVariant() : k == 1 ? QVariant(QString()) : QVariant(QStringLiteral("C%1").arg(k)));
            }
            const QString insert = QStringLiteral("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, %1, "
                                                  "Debit, Credit, IsConfirm) VALUES (?, 'GL', 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)")
                                       .arg(dims.join(QStringLiteral(", ")));
            exec(insert, params);
            params[3 + dims.size()] = 0.0;
            params[4 + dims.size()] = 10.01 + j;
            params[2] = QStringLiteral("4100");
            exec(insert, params);
        }
        CGLAutoProcess period(&db());
        ASSERT_EQ(period.RebuildAll(), 1) << period.GetLastError().toStdString();
        const QStringList rebuilt = rows();
        if (!c.on.isEmpty())
            EXPECT_GE(rebuilt.size(), 3 * 2 * 3) << "none, C2 and C3 split each account's sums";
        ASSERT_EQ(period.RebuildPeriod(12), 1) << period.GetLastError().toStdString();
        ASSERT_EQ(period.RebuildPeriod(1), 1) << period.GetLastError().toStdString();
        EXPECT_EQ(rows(), rebuilt) << "a period rebuilt alone";
        exec("DELETE FROM ZQPeriodBalance");
        for (const QString& no : vouchers)
            ASSERT_EQ(period.OnProcessPeriod(no, QString(), "GL", 0), 1) << period.GetLastError().toStdString();
        EXPECT_EQ(rows(), rebuilt);
        expectBalancesEqualRebuild(c.name);
    }
}

// A company of an earlier version, whose lines were indexed by account and
// day alone, gets the index by account, day and codes when its schema is
// applied, once, and keeps its balances.
TEST_P(PeriodBalanceTest, ACompanyOfAnEarlierVersionGetsTheLinesIndexByCodesOnce)
{
    auto indexes = [&] {
        return scalar(isPg() ? QStringLiteral("SELECT string_agg(indexname, ',' ORDER BY indexname) FROM pg_indexes WHERE "
                                              "schemaname = current_schema() AND tablename = 'zqtranssub'")
                             : QStringLiteral("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE "
                                              "type = 'index' AND tbl_name = 'ZQTransSub' ORDER BY name)"))
            .toLower()
            .toStdString();
    };
    const std::string current = indexes();
    ASSERT_NE(current.find("zqtranssub_balance"), std::string::npos) << current;
    writeVoucher("JV1", "GL", 0, "2026/01/10", {{"1100", "D1", 100, 0}, {"1100", "", 5, 0}, {"4100", "", 0, 105}});
    writeVoucher("JV2", "GL", 0, "2026/02/10", {{"1100", "D1", 7, 0}, {"4100", "D2", 0, 7}});
    CGLAutoProcess period(&db());
    for (const char* no : {"JV1", "JV2"})
        ASSERT_EQ(period.OnProcessPeriod(no, QString(), "GL", 0), 1) << period.GetLastError().toStdString();
    // As the earlier version left it.
    exec("DROP INDEX ZQTransSub_Balance");
    exec("CREATE INDEX ZQTransSub_Account ON ZQTransSub (AccountCode, DocDate, IsConfirm, Debit, Credit)");
    exec("DELETE FROM ZQSchemaMigration WHERE Module = 'ledger_migrations' AND Name = 'line-balance-index'");
    exec("UPDATE ZQSchemaVersion SET Checksum = 'earlier' WHERE Module = 'ledger'");
    ASSERT_NE(indexes(), current);
    for (int applied = 1; applied <= 2; ++applied) {
        SCOPED_TRACE(applied);
        QString error;
        ASSERT_TRUE(ZQApplyCompanySchema(db(), &error)) << error.toStdString();
        EXPECT_EQ(indexes(), current);
        EXPECT_EQ(count("ZQSchemaMigration", "Module = 'ledger_migrations' AND Name = 'line-balance-index'"), 1);
    }
    expectBalancesEqualRebuild("after the upgrade");
    EXPECT_EQ(balance(2, "1100", "D1"), "7/0");
    ASSERT_EQ(period.RebuildAll(), 1) << period.GetLastError().toStdString();
    expectBalancesEqualRebuild("rebuilt after the upgrade");
    EXPECT_EQ(balance(1, "1100", "D1"), "100/0");
    EXPECT_EQ(balance(1, "1100"), "5/0");
}

TEST_P(PeriodBalanceTest, FailureInsideTheSaveLeavesNoBalanceBehind)
{
    writeVoucher("JV1", "GL", 0, "2026/01/10", {{"1100", "", 100, 0}, {"4100", "", 0, 100}});
    {
        CQUnitOfWork unit(db());
        CGLAutoProcess period(&db());
        ASSERT_EQ(period.OnProcessPeriod("JV1", QString(), "GL", 0), 1);
        unit.Rollback(); // the save failed later on
    }
    EXPECT_EQ(count("ZQPeriodBalance"), 0);
    EXPECT_EQ(count("ZQPeriodBalanceDoc"), 0);
}

// What the engine and the ledger's checks say reaches the clerk (the posting
// queue and the re-posting tool show the engine's faults) and the support
// desk: in the language the clerk chose, each with its figures, and in Thai
// no English word of theirs among them. Before, they were English only.
TEST_P(PeriodBalanceTest, TheLedgerChecksAndTheEngineSayWhatIsWrongInTheClerksLanguage)
{
    CGLAutoProcess period(&db());
    writeVoucher("JV1", "GL", 0, "2026/01/10", {{"1100", "D1", 100, 0}, {"4100", "", 0, 100}});
    ASSERT_EQ(period.OnProcessPeriod("JV1", QString(), "GL", 0), 1) << period.GetLastError().toStdString();
    // A balance nudged off its lines, and a posted voucher whose lines no longer balance.
    exec("UPDATE ZQPeriodBalance SET Debit = Debit + 0.01 WHERE AccountCode = '1100'");
    exec("UPDATE ZQTransSub SET Credit = 99.99 WHERE DocNo = 'JV1' AND AccountCode = '4100'");
    const auto english = qScopeGuard([] { ZQTexts::Instance().SetResMode(1); });
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "in Thai" : "in English");
        ZQTexts::Instance().SetResMode(mode);
        QStringList differences;
        EXPECT_FALSE(period.CheckBalances(&differences));
        const QString where = ZQRes(QStringLiteral("LEDGERCHECK_PERIOD")).arg(1) + QStringLiteral(", ")
                              + ZQRes(QStringLiteral("LEDGERCHECK_ACCOUNT")).arg(QStringLiteral("1100")) + QStringLiteral(", DepartCode 'D1'");
        EXPECT_TRUE(differences.join(u'\n').contains(ZQRes(QStringLiteral("LEDGERCHECK_BALANCE_DIFFERS")).arg(where).arg(100.01).arg(0).arg(100).arg(0)))
            << differences.join(u'\n').toStdString();
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.join(u'\n').contains(ZQRes(QStringLiteral("LEDGERCHECK_VOUCHER_UNBALANCED"))
                                                    .arg(QStringLiteral("JV1 / GL / 0"))
                                                    .arg(100)
                                                    .arg(99.99)))
            << broken.join(u'\n').toStdString();
        CZQProcess process(&db());
        EXPECT_NE(process.ProcessPettyCash(QStringLiteral("PC1"), 10, 2), kZQProcessOk);
        EXPECT_EQ(process.GetLastError(), ZQRes(QStringLiteral("ENGINE_BAD_SIGN")));
        const QString said = differences.join(u'\n') + u'\n' + broken.join(u'\n') + u'\n' + process.GetLastError();
        if (mode == 0)
            for (const char* word : {"debit", "credit", "period", "account", "voucher", "balance", "sign", "missing"})
                EXPECT_FALSE(said.contains(QLatin1String(word), Qt::CaseInsensitive)) << word << " in " << said.toStdString();
    }
}

ZQ_INSTANTIATE_DB_TEST(PeriodBalanceTest);
