// zqprocessd as a service: one per company database, its log, and a service
// killed in the middle of costing that leaves nothing half done.

#include "../../forms/DocFunctionsFixture.h"
#include "ZQDocQueues.h"
#include "ZQStockEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <functional>

class ProcessServiceTest : public DocFunctionsTest {
protected:
    void cutAndWait(bool stopAway);
    void SetUp() override
    {
        DocFunctionsTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_EQ(db().Execute("INSERT INTO ZQConfigurations (LastProcess) VALUES ('2001/01/01 00:00:00')"), 1);
    }
    QString program() const { return QCoreApplication::applicationDirPath() + "/../../../src/services/processd/zqprocessd"; }

    // Items with a purchase and a sale each, every one queued.
    void makeItems(int n)
    {
        CQUnitOfWork unit(db());
        for (int i = 0; i < n; ++i) {
            const QString item = QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'));
            put("ZQItem", {{"Code", item}, {"Name1", item}, {"DefStkUnitCode", "PC"}, {"StockType", 0}, {"CostType", 0}});
            put("ZQAPInvoice", {{"DocNo", "B" + item}, {"DocDate", "2026/12/01"}, {"IsCompleteSave", 1}, {"IsCancel", 0}});
            put("ZQAPInvoiceSub", {{"DocNo", "B" + item}, {"DocDate", "2026/12/01"}, {"ItemCode", item}, {"WHCode", "W1"},
                                   {"ShelfCode", "S"}, {"UnitCode", "PC"}, {"Qty", 10}, {"HomeAmount", 100 + i}, {"TransState", 0}});
            put("ZQArInvoice", {{"DocNo", "S" + item}, {"DocDate", "2026/12/02"}, {"IsCompleteSave", 1}, {"IsCancel", 0}});
            put("ZQArInvoiceSub", {{"DocNo", "S" + item}, {"DocDate", "2026/12/02"}, {"ItemCode", item}, {"WHCode", "W1"},
                                   {"ShelfCode", "S"}, {"UnitCode", "PC"}, {"Qty", 3}, {"TransState", 0}});
            ASSERT_TRUE(QueueStockProcess(db(), item, "2026/12/01", kQueuePurchaseInvoice, kQueueNew));
        }
        ASSERT_TRUE(unit.Commit());
    }

    QString outputs()
    {
        QStringList out;
        CQRowset rs(db());
        if (rs.Open("SELECT w.ItemCode, w.WHCode, w.Qty, w.Amount, i.AverageCost, s.SumOfCost FROM ZQStkWarehouse w "
                    "JOIN ZQItem i ON i.Code = w.ItemCode JOIN ZQArInvoiceSub s ON s.ItemCode = w.ItemCode ORDER BY w.ItemCode, w.WHCode"))
            for (; !rs.IsEOF(); rs.FetchRow())
                out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                           .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValue(4), rs.GetFieldValue(5),
                                rs.GetFieldValue(6));
        return out.join('\n');
    }
};

TEST_P(ProcessServiceTest, ASecondServiceRefusesAndTheLogSaysWhy)
{
    const QString log = tempDir() + "/zqprocessd.log";
    QProcess first;
    first.start(program(), {"--interval", "1", "--log", log, connectionString()});
    ASSERT_TRUE(first.waitForStarted());
    auto logText = [&log] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    for (int i = 0; i < 600 && !logText().contains("started on"); ++i)
        QThread::msleep(100);
    QProcess second;
    second.start(program(), {"--once", connectionString()});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 3);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError()).contains("another processing service runs on this company"));
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 0);
    const QString text = logText();
    EXPECT_TRUE(text.contains("zqprocessd: started on")) << text.toStdString();
    EXPECT_TRUE(text.contains("zqprocessd: stopped")) << text.toStdString();
    EXPECT_FALSE(text.contains("zqtest-0")); // no password in the log
    // Once the first has stopped, a service starts again.
    QProcess third;
    third.start(program(), {"--once", connectionString()});
    ASSERT_TRUE(third.waitForFinished(60000));
    EXPECT_EQ(third.exitCode(), 0) << third.readAllStandardError().toStdString();
}

TEST_P(ProcessServiceTest, AServiceKilledWhileCostingIsDoneByTheNextWithTheSameResult)
{
    const int n = 300;
    makeItems(n);
    QProcess p;
    p.start(program(), {"--interval", "1", connectionString()});
    ASSERT_TRUE(p.waitForStarted());
    long left = n;
    for (int i = 0; i < 1200 && (left = count("ProcessStock")) == n; ++i)
        QThread::msleep(25);
    p.kill(); // no chance to finish its unit of work
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_LT(left, n);
    QThread::msleep(500); // a commit the server had already received ends first
    const long queued = count("ProcessStock");
    // Every item is either costed whole or still queued.
    EXPECT_EQ(count("ZQStkWarehouse"), n - queued);
    int code = 3;
    for (int attempt = 0; attempt < 20 && code == 3; ++attempt) {
        QProcess again;
        again.start(program(), {"--once", connectionString()});
        ASSERT_TRUE(again.waitForFinished(120000));
        code = again.exitCode();
        if (code == 3)
            QThread::msleep(250); // the killed session may take a moment to end on the server
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(count("ProcessStock"), 0);
    const QString byService = outputs();
    // A full recalculation in-process gives the same rows.
    ASSERT_GE(db().Execute("DELETE FROM ZQStkWarehouse"), 0);
    ASSERT_GE(db().Execute("INSERT INTO ProcessStock (ItemCode, DocDate) SELECT Code, NULL FROM ZQItem"), n);
    EXPECT_EQ(ZQConsumeStockQueue(db()), n);
    EXPECT_EQ(outputs(), byService);
    EXPECT_NEAR(number("SELECT SumOfCost FROM ZQArInvoiceSub WHERE ItemCode = 'K0007'"), 3 * 10.7, 1e-9);
}

TEST_P(ProcessServiceTest, AServiceWhoseServerSessionIsCutConnectsAgainAndGoesOn)
{
    if (!isPg())
        GTEST_SKIP() << "a file company has no server session to lose";
    cutAndWait(false);
}

// Stopped while it waits for the server, the service ends as stopped (0),
// not as failed.
TEST_P(ProcessServiceTest, AServiceStoppedWhileItWaitsForTheServerEndsAsStopped)
{
    if (!isPg())
        GTEST_SKIP() << "a file company has no server session to lose";
    cutAndWait(true);
}

// The service's session cut and the database shut to new sessions for a
// while; stopAway: the service is stopped while it waits.
void ProcessServiceTest::cutAndWait(bool stopAway)
{
    const QString log = tempDir() + "/zqprocessd.log";
    auto logText = [&log] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    QProcess p;
    p.start(program(), {"--interval", "1", "--log", log, connectionString()});
    ASSERT_TRUE(p.waitForStarted());
    for (int i = 0; i < 600 && !logText().contains("started on"); ++i)
        QThread::msleep(100);
    // What a server restart does to the service: its session ends under it,
    // and for a while no new one can be made.
    const QString database = scalar("SELECT current_database()");
    ZQConnParams base;
    ASSERT_TRUE(ZQTestPgParams(base));
    CQDataSource server; // a database's connections are shut from another one
    ASSERT_TRUE(server.Connect(base)) << server.GetLastError().toStdString();
    auto allow = [&](bool on) {
        return server.Execute(QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS %2").arg(database, on ? "true" : "false"));
    };
    ASSERT_GE(allow(false), 0) << server.GetLastError().toStdString();
    struct Reopen {
        std::function<void()> f;
        ~Reopen() { f(); }
    } reopen{[&] { allow(true); }};
    ASSERT_GE(db().Execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
                           "AND pid <> pg_backend_pid() AND usename = current_user"),
              0);
    for (int i = 0; i < 300 && !logText().contains("cannot be reached"); ++i)
        QThread::msleep(100);
    QThread::msleep(2500); // a few tries while the server is away
    EXPECT_EQ(p.state(), QProcess::Running) << logText().toStdString();
    if (stopAway) {
        p.terminate();
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << logText().toStdString();
        EXPECT_TRUE(logText().contains("cannot be reached")) << logText().toStdString();
        return;
    }
    ASSERT_GE(allow(true), 0);
    for (int i = 0; i < 300 && !logText().contains("connected again"); ++i)
        QThread::msleep(100);
    EXPECT_EQ(p.state(), QProcess::Running) << logText().toStdString();
    // It holds the company's lock again and costs what is saved after.
    makeItems(3);
    for (int i = 0; i < 300 && count("ProcessStock") > 0; ++i)
        QThread::msleep(100);
    EXPECT_EQ(count("ProcessStock"), 0) << logText().toStdString();
    EXPECT_EQ(count("ZQStkWarehouse"), 3);
    QProcess second;
    second.start(program(), {"--once", connectionString()});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 3);
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(logText().contains("connected again")) << logText().toStdString();
}

ZQ_INSTANTIATE_DB_TEST(ProcessServiceTest);
