// The program's start (what main runs) installs the handler that tells the
// user the database's reason for a failed save, in the user's words.

#include "ShellFixtureTest.h"
#include "ZQUnitOfWorkRunner.h"

// Logs on to a SQLite company through the program's start, makes that connection refuse writes,
// then runs an update as a unit of work and checks that the database's reason is shown before the
// general notice.
TEST(ShellDbFault, TheProgramsStartTellsTheUserWhyASaveFailed)
{
    ShellWorld w;
    w.AddSqliteCompany(QStringLiteral("Alpha"));
    w.AddUser(QStringLiteral("CLERK"), QStringLiteral("pw-1"));
    // Must be queued before InitInstance, which opens the log-on dialog.
    w.QueueLogon(QStringLiteral("Alpha"), QStringLiteral("CLERK"), QStringLiteral("pw-1"));
    ASSERT_TRUE(w.app->InitInstance());
    CQDataSource& ds = w.app->CompanyDataSource();
    ASSERT_TRUE(ds.IsConnect());
    w.ui->Clear();
    // SQLite now refuses changes on this connection, while the file stays writable.
    ASSERT_GE(ds.Execute(QStringLiteral("PRAGMA query_only = ON")), 0);
    // One OK for each message expected below.
    w.ui->Answer(IDOK);
    w.ui->Answer(IDOK);
    EXPECT_FALSE(ZQRunUnitOfWorkOrTell(nullptr, ds, [&] {
        return ds.Execute(QStringLiteral("UPDATE ZQConfigurations SET CompanyName = ?"), {QStringLiteral("Beta")}) >= 0;
    }));
    const QStringList shown = w.ui->Messages();
    // Stops the test here, as both entries are indexed next.
    ASSERT_EQ(shown.size(), 2) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(shown[0].startsWith(w.app->GetMyRes(QStringLiteral("DB_FAULT_READONLY")))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("readonly database"))) << shown[0].toStdString();
    EXPECT_EQ(shown[1], w.app->GetMyRes(QStringLiteral("SAVE_NOT_COMPLETE")));
    w.app->ExitInstance();
}
