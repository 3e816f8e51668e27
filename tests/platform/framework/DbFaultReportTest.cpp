// A failure of the database reaches the user in the user's words, with what
// to do and what the database said: read-only databases, values no engine
// keeps and a full disk, on both engines, through the handler the program
// installs and the runner every save goes through.

#include "CZQSWinApp.h"
#include "ZQDbFaultText.h"
#include "ZQTestDb.h"
#include "ZQTestDbReports.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

namespace {

// Gives each test a probe table and a ZQTestDbReports object that lives from the end of SetUp to
// the start of TearDown, so it is in place while the test provokes failures.
class DbFaultReportTest : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own SetUp. Without
        // this check the code below would go on with a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE ZQFaultProbe (Code VARCHAR(20), Remark TEXT)")), 0);
        m_reports = std::make_unique<ZQTestDbReports>();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, before the base ends the database.
        m_reports.reset();
        ZQDbTest::TearDown();
    }
    QString text(const char* key) { return ZQApp().GetMyRes(QLatin1String(key)); }
    std::unique_ptr<ZQTestDbReports> m_reports;
};

TEST_P(DbFaultReportTest, ASaveTheDatabaseRefusesTellsWhyAndWhatToDo)
{
    struct Case {
        const char* name;
        std::function<bool(CQDataSource&)> prepare; // false: not on this engine
        QVariant remark;
        const char* key;
        QString said; // what the database said, part of it
    };
    // Longer than the largest page SQLite allows, 65536 bytes, so one more page cannot hold it.
    const QString big(200000, QLatin1Char('x'));
    const std::vector<Case> cases = {
        {"a read-only database",
         [](CQDataSource& ds) {
             // Both settings belong to the session on ds and not to the database, so db() can
             // still be used for the count at the end.
             return ds.Execute(ds.Dialect().IsPostgreSQL() ? QStringLiteral("SET default_transaction_read_only = on")
                                                           : QStringLiteral("PRAGMA query_only = ON"))
                 >= 0;
         },
         QStringLiteral("fine"), "DB_FAULT_READONLY", QStringLiteral("read")},
        {"a NUL character", [](CQDataSource&) { return true; }, QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
         "DB_FAULT_REFUSED", QStringLiteral("NUL character")},
        {"a full database",
         [](CQDataSource& ds) {
             if (ds.Dialect().IsPostgreSQL())
                 return false;
             // The limit is the present size plus one page: a file of 10 pages may grow to 11, and
             // the 200000 characters then run out of room.
             CQRowset rs(ds);
             return rs.Open(QStringLiteral("PRAGMA page_count")) && !rs.IsEOF()
                 && ds.Execute(QStringLiteral("PRAGMA max_page_count = %1").arg(rs.GetFieldValueInt(1) + 1)) >= 0;
         },
         big, "DB_FAULT_DISK_FULL", QStringLiteral("database or disk is full")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh connection for each case, so a read-only or page limit set by one case does not
        // reach the next.
        auto ds = openSecond();
        if (!c.prepare(*ds))
            continue;
        ZQScriptedUi ui;
        // One answer for each expected message: first the reason, then the general text that the
        // save was not completed.
        ui.Answer(IDOK);
        ui.Answer(IDOK);
        EXPECT_FALSE(ZQRunUnitOfWorkOrTell(nullptr, *ds, [&] {
            return ds->Execute(QStringLiteral("INSERT INTO ZQFaultProbe (Code, Remark) VALUES (?, ?)"),
                               {QStringLiteral("A1"), c.remark})
                == 1;
        }));
        const QStringList shown = ui.Messages();
        ASSERT_EQ(shown.size(), 2) << shown.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(shown[0].startsWith(text(c.key))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(c.said, Qt::CaseInsensitive)) << shown[0].toStdString();
        // The user sees the engine's words but not the SQL that the failed call carried.
        EXPECT_FALSE(shown[0].contains(QStringLiteral("INSERT INTO"))) << "the statement is not for the user";
        EXPECT_EQ(shown[1], text("SAVE_NOT_COMPLETE"));
    }
    // Read through the first connection: none of the refused saves left a row behind.
    EXPECT_EQ(count(QStringLiteral("ZQFaultProbe")), 0);
}

// Every reason has its Thai and its English text.
TEST(DbFaultTexts, EveryReasonIsToldInBothLanguages)
{
    // The list is written out by hand, so a reason added to ZQDbFault is checked only once it is
    // added here too.
    const ZQDbFault faults[] = {ZQDbFault::Other,    ZQDbFault::Lost,     ZQDbFault::Deadlock, ZQDbFault::Serialization,
                                ZQDbFault::Busy,     ZQDbFault::DiskFull, ZQDbFault::ReadOnly, ZQDbFault::Damaged,
                                ZQDbFault::Refused,  ZQDbFault::Duplicate};
    QStringList seen[2];
    // The text mode belongs to a shared instance, so it is remembered here and put back after the
    // loop for the tests that follow.
    const int resMode = ZQTexts::Instance().ResMode();
    for (int mode : {0, 1}) {
        ZQTexts::Instance().SetResMode(mode);
        for (ZQDbFault f : faults) {
            // The engine's text and the statement are parted by an empty line; the message has to
            // keep the first part and drop SELECT 1.
            const QString m = ZQDbFaultMessage(f, QStringLiteral("engine words\n\nSELECT 1"));
            // A message that begins with the key's own prefix would show the key in place of a
            // text.
            EXPECT_FALSE(m.startsWith(QStringLiteral("DB_FAULT"))) << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("engine words"))) << m.toStdString();
            EXPECT_FALSE(m.contains(QStringLiteral("SELECT 1"))) << m.toStdString();
            seen[mode] << m;
        }
    }
    ZQTexts::Instance().SetResMode(resMode);
    // Both lists were filled in the order of faults, so equal positions hold the same reason in
    // the two modes.
    for (int i = 0; i < seen[0].size(); ++i)
        EXPECT_NE(seen[0][i], seen[1][i]) << "the Thai text is its own: " << seen[1][i].toStdString();
}

ZQ_INSTANTIATE_DB_TEST(DbFaultReportTest);

} // namespace
