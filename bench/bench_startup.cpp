// Start-up to a usable main window: the main frame with its menu, shortcut bar
// and start page, every document template and the command table in place.
//   build/bench/bench_startup
// BM_StartupInProcess builds the window inside this process (the command table
// is read once per process, so its first run includes that); BM_ProcessStart
// runs the program itself with --startup-check, from process start to exit
// after its first shown window.

#include "CMainApp.h"
#include "CMainFrame.h"
#include "ZQBenchFail.h"
#include "ZQCommandTable.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void BM_StartupInProcess(benchmark::State& state)
{
    for (auto _ : state) {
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

void BM_ProcessStart(benchmark::State& state)
{
    const QString exe = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/zq5acc");
    if (!QFileInfo(exe).isExecutable()) {
        ZQBenchFail(state, "zq5acc is not built");
        return;
    }
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZQ_DATA_DIR"), data.path());
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(exe, {QStringLiteral("--startup-check")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            ZQBenchFail(state, "zq5acc --startup-check failed");
            return;
        }
    }
}
BENCHMARK(BM_ProcessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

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
