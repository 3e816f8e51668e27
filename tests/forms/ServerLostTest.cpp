// A PostgreSQL server lost and found again, on a server of the test's own:
// a save made while it is down tells the user that the server cannot be
// reached (never a closed period) and the next save after it is back goes
// through; a server that restarts while a save waits has the save run again
// on a new connection, once, told on the status line.

#include "CZQSWinApp.h"
#include "ZQPeriodGuard.h"
#include "ZQTestDbReports.h"
#include "ZQTestPgCluster.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <gtest/gtest.h>

namespace {

class ServerLost : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_server.Available())
            GTEST_SKIP() << "no PostgreSQL server of the test's own: " << m_server.WhyNot().toStdString();
        ASSERT_TRUE(m_clerk.Connect(m_server.Params())) << m_clerk.GetLastError().toStdString();
        for (const char* sql : {"CREATE TABLE ZQPeriod (PeriodNo INTEGER, StartDate VARCHAR(10), StopDate VARCHAR(10), Status INTEGER)",
                                "INSERT INTO ZQPeriod VALUES (1, '2026/01/01', '2026/12/31', 1)",
                                "CREATE TABLE ZQLostSave (DocNo VARCHAR(20) PRIMARY KEY, Amount DOUBLE PRECISION)"})
            ASSERT_GE(m_clerk.Execute(QString::fromLatin1(sql)), 0) << m_clerk.GetLastError().toStdString();
        m_reports = std::make_unique<ZQTestDbReports>();
    }
    void TearDown() override
    {
        m_reports.reset();
        ZQApp().SetStatusBarText(QString());
    }
    QString text(const char* key) { return ZQApp().GetMyRes(QLatin1String(key)); }
    // One save as the forms make it: the period check, then the unit of work.
    bool save(const QString& docNo, const std::function<void()>& midway = {})
    {
        if (IsPeriodClosed(m_clerk, QStringLiteral("2026/05/10"), false))
            return false;
        return ZQRunUnitOfWorkOrTell(nullptr, m_clerk, [&] {
            if (m_clerk.Execute(QStringLiteral("INSERT INTO ZQLostSave (DocNo, Amount) VALUES (?, ?)"), {docNo, 10.0}) != 1)
                return false;
            if (midway)
                midway();
            return m_clerk.Execute(QStringLiteral("UPDATE ZQLostSave SET Amount = Amount + 1 WHERE DocNo = ?"), {docNo}) == 1;
        });
    }
    QString stored()
    {
        CQDataSource look;
        EXPECT_TRUE(look.Connect(m_server.Params()));
        CQRowset rs(look);
        return rs.Open(QStringLiteral("SELECT string_agg(DocNo || '=' || Amount, ',' ORDER BY DocNo) FROM ZQLostSave")) ? rs.GetFieldValue(1)
                                                                                                                       : QStringLiteral("?");
    }

    ZQTestPgCluster m_server;
    CQDataSource m_clerk;
    std::unique_ptr<ZQTestDbReports> m_reports;
};

TEST_F(ServerLost, ASaveWhileTheServerIsDownIsToldSoAndTheNextOneAfterItIsBackGoesThrough)
{
    ASSERT_TRUE(save(QStringLiteral("D1")));
    ASSERT_TRUE(m_server.Stop(true));
    {
        ZQScriptedUi ui;
        for (int i = 0; i < 4; ++i)
            ui.Answer(IDOK);
        EXPECT_FALSE(save(QStringLiteral("D2")));
        const QStringList shown = ui.Messages();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(shown[0].startsWith(text("DB_FAULT_LOST"))) << shown.join(QStringLiteral(" | ")).toStdString();
        for (const QString& m : shown)
            EXPECT_FALSE(m.contains(text("DATE_CLOSE_PERIOD"))) << "a lost server is no closed period";
        // And through the unit itself, past the period check.
        ui.Clear();
        for (int i = 0; i < 4; ++i)
            ui.Answer(IDOK);
        EXPECT_FALSE(ZQRunUnitOfWorkOrTell(nullptr, m_clerk, [&] {
            return m_clerk.Execute(QStringLiteral("INSERT INTO ZQLostSave (DocNo, Amount) VALUES ('D3', 1)")) == 1;
        }));
        ASSERT_EQ(ui.Messages().size(), 2) << ui.Messages().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(ui.Messages()[0].startsWith(text("DB_FAULT_LOST")));
        EXPECT_EQ(ui.Messages()[1], text("SAVE_NOT_COMPLETE"));
        EXPECT_EQ(ZQApp().StatusBarText(), text("DB_SERVER_AWAY"));
    }
    EXPECT_TRUE(m_clerk.IsConnect()) << "still the company's connection, to be made again";
    ASSERT_TRUE(m_server.Start());
    {
        ZQScriptedUi ui;
        EXPECT_TRUE(save(QStringLiteral("D4"))) << ui.Messages().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(ui.Messages().isEmpty()) << ui.Messages().join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(IsPeriodClosed(m_clerk, QStringLiteral("2026/06/01"), false));
    }
    EXPECT_EQ(stored(), QStringLiteral("D1=11,D4=11"));
}

TEST_F(ServerLost, AServerThatRestartsWhileASaveWaitsHasTheSaveRunAgainOnce)
{
    int runs = 0;
    QStringList statuses;
    ZQScriptedUi ui;
    EXPECT_TRUE(save(QStringLiteral("R1"), [&] {
        statuses << ZQApp().StatusBarText();
        if (++runs == 1)
            ASSERT_TRUE(m_server.Restart());
    })) << ui.Messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(ui.Messages().isEmpty()) << "a save that went through tells no failure: "
                                         << ui.Messages().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(statuses.size(), 2);
    EXPECT_EQ(statuses[1], text("DB_RECONNECTING").arg(1).arg(5));
    EXPECT_EQ(ZQApp().StatusBarText(), text("DB_RECONNECTED"));
    EXPECT_EQ(stored(), QStringLiteral("R1=11"));
    // Restarted while idle: the next save finds it again by itself.
    ASSERT_TRUE(m_server.Restart());
    EXPECT_TRUE(save(QStringLiteral("R2"))) << ui.Messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(stored(), QStringLiteral("R1=11,R2=11"));
}

} // namespace
