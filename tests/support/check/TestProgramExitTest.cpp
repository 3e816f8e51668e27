// A test program run on one engine's cases alone ends as cleanly as a full
// run: the connections the support keeps for the whole process (the one the
// templates and the pool are looked after on) go before what the data layer
// keeps of them.

#include "ZQTestDb.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Makes a company of the engine and ends: run by ExitTest below as a program of its own.
class ExitProbeTest : public ZQDbTest {};

TEST_P(ExitProbeTest, MakesACompany) { EXPECT_GE(count(QStringLiteral("ZQPeriod")), 0); }

ZQ_INSTANTIATE_DB_TEST(ExitProbeTest);

class ExitTest : public ::testing::TestWithParam<ZQTestEngine> {};

TEST_P(ExitTest, AProgramOfOneEnginesCasesEndsWithoutACrash)
{
    const bool pg = GetParam() == ZQTestEngine::PostgreSQL;
    if (pg && qEnvironmentVariableIsEmpty("ZQ_TEST_PG"))
        GTEST_SKIP() << "ZQ_TEST_PG is not set";
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=*ExitProbeTest.MakesACompany/%1").arg(pg ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"))});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ExitTest, ::testing::Values(ZQTestEngine::SQLite, ZQTestEngine::PostgreSQL),
                         [](const auto& info) { return info.param == ZQTestEngine::SQLite ? "SQLite" : "PostgreSQL"; });

} // namespace
