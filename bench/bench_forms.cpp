// Every form of the main menu opened as the clerk opens it, on the busy
// company of bench/ZQBenchCompany.h at 1% and 10% of five busy years (and at
// ZQ_BENCH_FULL as bench_company takes it), on SQLite and, when ZQ_TEST_PG
// names a server, on PostgreSQL: the program's main window connected to the
// company, the menu item chosen, the form made, shown and on its first new
// record; then closed (not timed). Each form's figure is printed beside its
// 1% figure, in wall and in processor time (on PostgreSQL the server
// session's time counted in); the statements an opening sent are counted.
// The company gets the document settings a company starts with (number
// formats, document groups, find lists), as the program's new company does.
//   build/bench/bench_forms [--benchmark_filter=Sqlite/...]
// ZQ_BENCH_KEEP=<folder> takes the companies bench_company kept;
// ZQ_BENCH_OPENINGS=N opens each form N times a size (3); ZQ_BENCH_LOG set
// prints the statements of one more opening (not timed). Under
// bench/count.sh only the openings are counted (the closing is not).
// A menu item that opens no form, or a form that cannot open on the
// company, fails the program.

#include "CBaseFormView.h"
#include "CMainApp.h"
#include "CMainFrame.h"
#include "ZQBenchCompany.h"
#include "ZQBenchCount.h"
#include "ZQBenchRatio.h"
#include "ZQCommandTable.h"
#include "ZQHeldRows.h"
#include "ZQLocalDb.h"
#include "ZQRegistry.h"
#include "ZQSampleData.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>

#include <map>
#include <memory>

namespace {

struct AllRights : ZQRightsProvider {
    int HasRight(const QString&, unsigned, const QString&) override { return 1; }
};

CMainApp* g_app = nullptr;
ZQScriptedUi* g_ui = nullptr;
AllRights g_rights;


// The document settings a new company starts with, written where the
// company holds none of that key yet (the benchmark company's own find list
// of invoices stays as it is).
void addDocumentSettings(ZQBenchCompany& company)
{
    CQDataSource& ds = company.ds;
    CQUnitOfWork uow(ds);
    for (const ZQSampleTable& table : ZQShippedSample()) {
        if (!table.table.startsWith(QLatin1String("ZQSysTR")))
            continue;
        const qsizetype keyColumn = table.columns.indexOf(QStringLiteral("TransKey"));
        QSet<QString> held;
        if (keyColumn >= 0) {
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT DISTINCT TransKey FROM %1").arg(table.table), QVariantList{}))
                ZQBenchDie("document settings", ds.GetLastError());
            for (; !rs.IsEOF(); rs.FetchRow())
                held.insert(rs.GetFieldValue(1));
        } else {
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table.table), QVariantList{}))
                ZQBenchDie("document settings", ds.GetLastError());
            if (rs.GetFieldValueInt(1) > 0)
                continue;
        }
        QStringList marks;
        for (qsizetype i = 0; i < table.columns.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table.table, table.columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        for (const QVariantList& row : table.rows) {
            if (keyColumn >= 0 && held.contains(row.value(int(keyColumn)).toString()))
                continue;
            if (ds.Execute(sql, row) < 0)
                ZQBenchDie(qPrintable(table.table), ds.GetLastError());
        }
    }
    if (!uow.Commit())
        ZQBenchDie("document settings", ds.GetLastError());
}

// The companies made so far, by engine and size.
std::map<std::pair<bool, int>, std::unique_ptr<ZQBenchCompany>> g_made;
ZQBenchCompany* g_connected = nullptr;

// The program's main window connected to the company of the engine and size,
// as after a clerk's log-on on it.
ZQBenchCompany& connectTo(bool pg, double percent)
{
    auto& c = g_made[{pg, int(percent * 10)}];
    if (!c) {
        c = std::make_unique<ZQBenchCompany>(pg, percent);
        addDocumentSettings(*c);
    }
    if (g_connected != c.get()) {
        g_app->SetCompanyDataSource(&c->ds);
        g_app->UserCode = QStringLiteral("BENCH");
        g_app->SetRightsProvider(&g_rights);
        g_app->OnConnectDBComplete();
        g_connected = c.get();
        g_ui->Clear();
    }
    return *c;
}

void closeWindows()
{
    for (QMdiSubWindow* w : g_app->Frame()->MdiArea()->subWindowList()) {
        if (auto* child = qobject_cast<CZQSChildFrame*>(w))
            if (auto* form = qobject_cast<CBaseFormView*>(child->GetActiveView()))
                form->SetEdited(false);
        w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void formOpened(benchmark::State& state, bool pg, quint32 command)
{
    if (pg && ZQBenchPgMissing(state))
        return;
    ZQBenchCompany& company = connectTo(pg, double(state.range(0)));
    QAction* action = g_app->Frame()->MenuAction(command);
    if (!action) {
        ZQBenchFail(state, "no menu item for the command");
        return;
    }
    ZQBenchServerCpu server(company.ds);
    long statements = 0;
    for (auto _ : state) {
        const long before = ZQStatementCount(company.ds);
        server.Start();
        ZQBenchCountOn();
        action->trigger();
        QCoreApplication::processEvents();
        ZQBenchCountOff();
        server.Stop();
        statements += ZQStatementCount(company.ds) - before;
        state.PauseTiming();
        auto* child = qobject_cast<CZQSChildFrame*>(g_app->Frame()->MdiArea()->currentSubWindow());
        auto* form = child ? qobject_cast<CBaseFormView*>(child->GetActiveView()) : nullptr;
        if (!form) {
            const QString why = QStringLiteral("no form opened: ") + g_ui->LastMessage() + company.ds.GetLastError();
            ZQBenchFail(state, qPrintable(why));
            closeWindows();
            return;
        }
        closeWindows();
        g_ui->Clear();
        state.ResumeTiming();
    }
    if (qEnvironmentVariableIsSet("ZQ_BENCH_LOG")) {
        // One more opening, not timed, its statements printed with the time each took to answer.
        ZQLogStatements(company.ds, true);
        action->trigger();
        QCoreApplication::processEvents();
        const QList<ZQLoggedStatement> sent = ZQLoggedStatements(company.ds);
        ZQLogStatements(company.ds, false);
        closeWindows();
        g_ui->Clear();
        fprintf(stderr, "command %u at %d%%: %lld statements\n", command, int(state.range(0)), qsizetype(sent.size()));
        for (const ZQLoggedStatement& s : sent)
            fprintf(stderr, "%8.3f ms  %s\n", s.ms, qPrintable(s.sql.simplified().left(300)));
    }
    server.Report(state);
    state.counters["statements"] = benchmark::Counter(double(statements), benchmark::Counter::kAvgIterations);
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10);
    if (!qEnvironmentVariableIsEmpty("ZQ_BENCH_FULL")) {
        const int percent = qEnvironmentVariableIntValue("ZQ_BENCH_FULL");
        b->Arg(percent > 10 && percent <= 100 ? percent : 100);
    }
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ZQ_BENCH_OPENINGS", &ok);
    b->Iterations(ok && n > 0 ? n : 3);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    // The program's own world in a folder of the run: registry, data folder,
    // connection settings; English texts; questions answered by the gateway.
    QTemporaryDir dir;
    ZQRegUseFile(dir.filePath(QStringLiteral("registry.ini")));
    ZQSetDataFolder(dir.path());
    CQConnectionConfig::SetFile(dir.filePath(QStringLiteral("connection.cfg")));
    ZQTexts::Instance().LoadShipped();
    ZQTexts::Instance().SetResMode(1);
    ZQScriptedUi ui;
    g_ui = &ui;
    auto app = std::make_unique<CMainApp>();
    g_app = app.get();
    app->ServiceCheckDelayMs = 0;
    app->ResMode = 1;
    QString err;
    if (!app->OpenLocalDatabase(dir.filePath(QStringLiteral("zqdata.db")), &err))
        ZQBenchDie("local database", err);
    if (!app->CreateMainFrame())
        ZQBenchDie("main window", QStringLiteral("not made"));
    app->InitDocTemplates();
    app->Frame()->resize(1366, 768);
    app->Frame()->show();

    const QList<const ZQCommandInfo*> forms = ZQCommandTable::Instance().MenuForms();
    if (forms.isEmpty())
        ZQBenchDie("menu", QStringLiteral("no form in the menu"));
    for (const bool pg : {false, true})
        for (const ZQCommandInfo* c : forms) {
            const std::string name = std::string(pg ? "Pg/" : "Sqlite/") + std::to_string(c->id) + "-" + c->viewClass.toStdString();
            const quint32 id = c->id;
            benchmark::RegisterBenchmark(name.c_str(), [pg, id](benchmark::State& s) { formOpened(s, pg, id); })->Apply(sizes);
        }
    benchmark::Initialize(&argc, argv);
    ZQBenchPercentReporter reporter;
    ZQBenchRunSpecified(&reporter);
    benchmark::Shutdown();
    closeWindows();
    g_app->SetRightsProvider(nullptr);
    g_app->SetCompanyDataSource(nullptr);
    ZQSetCompanyDataSource(nullptr);
    g_made.clear();
    app.reset();
    return ZQBenchExitCode("bench_forms");
}
