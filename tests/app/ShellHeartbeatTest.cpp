// The processing-service heartbeat: the stamp the daemon writes, the question
// when it stops advancing, and the real zqprocessd running and stopped.

#include "ShellFixtureTest.h"
#include "ZQTestDb.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace {

class ShellHeartbeat : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQConfigurations (CompanyName, IsCheckService) VALUES ('Co', 1)")), 1);
        const QDate today = QDate::currentDate();
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (1, ?, ?, 1)"),
                               {today.addYears(-1).toString(QStringLiteral("yyyy/MM/dd")),
                                today.addYears(1).toString(QStringLiteral("yyyy/MM/dd"))}),
                  1);
        w = std::make_unique<ShellWorld>();
        w->Start();
        // The heartbeat reads the company through a connection of its own.
        company = openSecond();
        w->app->SetCompanyDataSource(company.get());
        w->app->IsCheckService = 1;
        w->app->SystemOption.IsSetWorkDate = 1;
        w->AddSqliteCompany(QStringLiteral("Other"));
    }
    void TearDown() override
    {
        w.reset();
        company.reset();
        ZQDbTest::TearDown();
    }
    void stamp(const QString& at)
    {
        ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQConfigurations SET LastProcess = ?"), {at}), 1);
    }
    QString status() const { return w->app->StatusBarText(); }
    QString lastProcess() { return scalar(QStringLiteral("SELECT LastProcess FROM ZQConfigurations")); }
    static void pause(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Waits until the stamp differs from the given one (at most about 15 s).
    bool stampMovesFrom(const QString& from)
    {
        for (int i = 0; i < 150; ++i) {
            if (lastProcess() != from && !lastProcess().isEmpty())
                return true;
            pause(100);
        }
        return false;
    }
    static QString daemonPath()
    {
        const QString p = QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/services/processd/zqprocessd");
        return QFileInfo(p).isExecutable() ? QFileInfo(p).canonicalFilePath() : QString();
    }

    std::unique_ptr<ShellWorld> w;
    std::unique_ptr<CQDataSource> company;
};

QString en(const char* key) { return ZQTexts::Instance().Get(QString::fromLatin1(key), ZQTexts::English); }

} // namespace

TEST_P(ShellHeartbeat, StampThatStopsAdvancingAsksOnceAndYesKeepsWatching)
{
    CMainApp& app = *w->app;
    // No stamp yet: the state cannot be told, nothing is asked.
    EXPECT_FALSE(app.CheckProcessServer(0));
    EXPECT_EQ(status(), en("SERVICE_STATUS_UNKNOWN"));
    EXPECT_EQ(app.ProcessServerAlive, 0);

    stamp(QStringLiteral("2026/01/05 10:00:00"));
    app.ProcessServerAlive = 1;
    app.SetStatusBarText(QString());
    EXPECT_TRUE(app.CheckProcessServer(0)); // the first stamp of the run is recorded
    EXPECT_TRUE(status().isEmpty());
    stamp(QStringLiteral("2026/01/05 10:00:07"));
    EXPECT_TRUE(app.CheckProcessServer(0));
    EXPECT_EQ(status(), en("SERVICE_RUNNING"));

    // The same stamp again: asked once; Yes restarts the five-minute timer.
    w->ui->Answer(IDYES);
    EXPECT_FALSE(app.CheckProcessServer(0));
    EXPECT_EQ(w->ui->Messages(), QStringList{app.GetMyRes(QStringLiteral("PROCESSSERVER_ISNOT_RESPOND"), 1)});
    EXPECT_EQ(status(), en("SERVICE_NOT_RESPOND"));
    EXPECT_TRUE(app.Frame()->IsTimerActive(CMainApp::kHeartbeatTimer));
    EXPECT_EQ(app.Frame()->TimerInterval(CMainApp::kHeartbeatTimer), 300000);
    // Still silent: no second question.
    EXPECT_FALSE(app.CheckProcessServer(0));
    EXPECT_EQ(w->ui->Messages().size(), 1);
    // Moving again: running.
    stamp(QStringLiteral("2026/01/05 10:05:00"));
    EXPECT_TRUE(app.CheckProcessServer(0));
    EXPECT_EQ(app.ProcessServerAlive, 1);
    EXPECT_TRUE(w->ui->Unexpected().isEmpty());

    // A timer tick checks only for 1034 and only while connected.
    app.OnDisconect();
    w->ui->Clear();
    app.Frame()->OnTimer(CMainApp::kHeartbeatTimer);
    app.Frame()->OnTimer(77);
    EXPECT_TRUE(w->ui->Log().empty());
}

TEST_P(ShellHeartbeat, AnswerNoEndsTheConnectionAndOffersTheLogOn)
{
    CMainApp& app = *w->app;
    stamp(QStringLiteral("2026/01/05 10:00:00"));
    ASSERT_TRUE(app.CheckProcessServer(0));
    w->ui->Answer(IDNO);
    w->ui->AnswerModal(IDCANCEL); // the log-on offered again, cancelled
    EXPECT_FALSE(app.CheckProcessServer(0));
    EXPECT_FALSE(app.CompanyDataSource().IsConnect());
    ASSERT_EQ(w->ui->Log().size(), 2u);
    EXPECT_EQ(w->ui->Log().at(1).text, QStringLiteral("CDlgUserLogin"));
    EXPECT_FALSE(app.Frame()->IsTimerActive(CMainApp::kHeartbeatTimer));
}

TEST_P(ShellHeartbeat, RealDaemonRunningAndStopped)
{
    const QString daemon = daemonPath();
    if (daemon.isEmpty())
        GTEST_SKIP() << "zqprocessd is not built";
    CMainApp& app = *w->app;
    QProcess proc;
    proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc.start(daemon, {QStringLiteral("--interval"), QStringLiteral("1"), connectionString()});
    ASSERT_TRUE(proc.waitForStarted(10000));
    ASSERT_TRUE(stampMovesFrom(QString())) << "the daemon never stamped";

    // The log-on's two checks, a little over the daemon's interval apart,
    // find it running and start the heartbeat.
    app.ServiceCheckDelayMs = 2500;
    app.OnConnectComplete();
    EXPECT_EQ(status(), en("SERVICE_RUNNING"));
    EXPECT_TRUE(app.Frame()->IsTimerActive(CMainApp::kHeartbeatTimer));
    EXPECT_TRUE(w->ui->Messages().isEmpty());

    proc.terminate();
    ASSERT_TRUE(proc.waitForFinished(10000));
    const QString last = lastProcess();
    // Within two ticks the stamp is found where the daemon left it: asked once.
    w->ui->Answer(IDYES);
    app.Frame()->OnTimer(CMainApp::kHeartbeatTimer);
    app.Frame()->OnTimer(CMainApp::kHeartbeatTimer);
    EXPECT_EQ(lastProcess(), last);
    EXPECT_EQ(app.ProcessServerAlive, 0);
    EXPECT_EQ(status(), en("SERVICE_NOT_RESPOND"));
    EXPECT_EQ(w->ui->Messages().size(), 1);
    EXPECT_TRUE(app.Frame()->IsTimerActive(CMainApp::kHeartbeatTimer)); // Yes: still watching
}

TEST_P(ShellHeartbeat, NotWatchedWhenTheCompanySaysSo)
{
    CMainApp& app = *w->app;
    app.IsCheckService = 0;
    app.SetStatusBarText(QString());
    EXPECT_TRUE(app.CheckProcessServer(0));
    app.OnConnectComplete();
    EXPECT_TRUE(status().isEmpty() || !status().contains(QStringLiteral("ZQSWinservice")));
    EXPECT_FALSE(app.Frame()->IsTimerActive(CMainApp::kHeartbeatTimer));
    EXPECT_TRUE(w->ui->Messages().isEmpty());
}

ZQ_INSTANTIATE_DB_TEST(ShellHeartbeat);
