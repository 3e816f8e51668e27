// Start-up to a usable main window: the main frame with its menu, shortcut bar
// and start page, every document template and the command table in place.
//   build/bench/bench_startup
// BM_StartupInProcess builds the window inside this process (the command table
// is read once per process, so its first run includes that); BM_ProcessStart
// runs the program itself with --startup-check, from process start to exit
// after its first shown window; BM_DemoFirstStart runs the first start with
// no company (--demo --setup-only, in a home of its own each time): the
// sample database and the demo company made, the last step before the log-on.

#include "CMainApp.h"
#include "CMainFrame.h"
#include "ZQBenchCount.h"
#include "ZQBenchFail.h"
#include "ZQCommandTable.h"
#include "ZQDataAccess.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

namespace {

void BM_StartupInProcess(benchmark::State& state)
{
    for (auto _ : state) {
        const ZQBenchIteration counted;
        CMainApp app;
        if (!app.CreateMainFrame()) {
            ZQBenchFail(state, "the main frame could not be created");
            return;
        }
        app.InitDocTemplates();
        app.MainFrame()->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(app.DocTemplateCount());
        // Every template and command the tables hold, counted from the tables.
        const ZQCommandTable& table = ZQCommandTable::Instance();
        if (table.Templates().isEmpty() || table.Commands().isEmpty() || app.DocTemplateCount() != table.Templates().size()) {
            ZQBenchFail(state, "templates or commands missing");
            return;
        }
        state.counters["templates"] = app.DocTemplateCount();
        state.counters["commands"] = double(table.Commands().size());
    }
}
BENCHMARK(BM_StartupInProcess)->Unit(benchmark::kMillisecond);

// The program, built beside the benchmarks; empty (the run failed) when missing.
QString program(benchmark::State& state)
{
    const QString exe = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/zq5acc");
    if (QFileInfo(exe).isExecutable())
        return exe;
    ZQBenchFail(state, "zq5acc is not built");
    return QString();
}

// The processor time of the programs run and ended so far, their own
// programs included, in milliseconds: on a busy machine steadier than the time.
double programsCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e6 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec)) / 1e3;
}

// One run of the program in a home and data folder of its own; false (the
// run failed, with what it said) when it did not end well.
bool runProgram(benchmark::State& state, const QString& exe, const QStringList& args, const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("ZQ_DATA_DIR"), home + QStringLiteral("/data"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QString countFile;
    ZQBenchStartCounted(p, exe, args, countFile);
    const bool ended = p.waitForFinished(15 * 60 * 1000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ended) {
        fprintf(stderr, "%s\n", p.readAll().constData());
        ZQBenchFail(state, qPrintable(QStringLiteral("zq5acc %1 failed").arg(args.join(QLatin1Char(' ')))));
        return false;
    }
    if (!ZQBenchCountFinished(countFile)) {
        ZQBenchFail(state, "the program's count cannot be read");
        return false;
    }
    return true;
}

void BM_ProcessStart(benchmark::State& state)
{
    const QString exe = program(state);
    if (exe.isEmpty())
        return;
    QTemporaryDir home;
    const double cpu = programsCpuMs();
    for (auto _ : state) {
        const ZQBenchIteration counted;
        if (!runProgram(state, exe, {QStringLiteral("--startup-check")}, home.path()))
            return;
    }
    state.counters["program_cpu_ms"] = (programsCpuMs() - cpu) / double(state.iterations());
}
BENCHMARK(BM_ProcessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first start with no company: a home of its own each time, so that the
// sample database is made as on a new computer. The demo company it made is
// read afterwards: its rows and its documents' vouchers, counted from its tables.
void BM_DemoFirstStart(benchmark::State& state)
{
    const QString exe = program(state);
    if (exe.isEmpty())
        return;
    long long rows = 0, vouchers = 0;
    const double cpu = programsCpuMs();
    for (auto _ : state) {
        ZQBenchPause(state);
        QTemporaryDir home;
        ZQBenchResume(state);
        {
            const ZQBenchIteration counted;
            if (!runProgram(state, exe, {QStringLiteral("--demo"), QStringLiteral("--setup-only")}, home.path()))
                return;
        }
        ZQBenchPause(state);
        CQDataSource demo;
        ZQConnParams p;
        p.provider = ZQProvider::SQLite;
        p.file = home.filePath(QStringLiteral("data/companies/demo.db"));
        QStringList tables;
        CQRowset rs(demo);
        if (!demo.Connect(p) || !rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL%'"))) {
            ZQBenchFail(state, "the demo company cannot be read");
            return;
        }
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
            tables << rs.GetFieldValue(1);
        rows = 0;
        for (const QString& t : std::as_const(tables))
            if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t)) && !rs.IsEOF())
                rows += rs.GetFieldValueInt(1);
        vouchers = rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQTrans")) && !rs.IsEOF() ? rs.GetFieldValueInt(1) : 0;
        demo.Disconnect();
        ZQBenchResume(state);
        if (vouchers == 0) {
            ZQBenchFail(state, "the demo company holds no voucher of its documents");
            return;
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["vouchers"] = double(vouchers);
    state.counters["program_cpu_ms"] = (programsCpuMs() - cpu) / double(state.iterations());
}
BENCHMARK(BM_DemoFirstStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    ZQBenchRunSpecified();
    benchmark::Shutdown();
    return ZQBenchExitCode("bench_startup");
}
