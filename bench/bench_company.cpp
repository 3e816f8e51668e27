// A clerk's operations on a busy company (bench/ZQBenchCompany.h) of 1% and
// 10% of five busy years, and of 100% when ZQ_BENCH_FULL is set (of that
// percent when it is a number above 10), on SQLite
// and, when ZQ_TEST_PG names a server, on PostgreSQL; each figure is printed
// beside its 1% figure (on PostgreSQL the processor time counts the server
// session's, server_cpu, which a loaded machine leaves readable). The operations: the invoices' find list opened and a
// row taken, the same list searched for a text few invoices hold and for one
// that every invoice holds, the customer history, an invoice
// loaded, the stock of one item at a date (of another item each time, and
// of a few items asked again), a 20-line credit invoice saved (with the statements it sends), and
// the first save after the period balances were rebuilt. Every form of the
// menu opened on the same companies: bench/bench_forms.cpp.
//
// With --clerks=N[,N...] it measures instead N clerks at once on one
// PostgreSQL company of 1% (with --sqlite on one SQLite file): N processes each save 20-line credit invoices of
// shared customers and items for --seconds=S (10), and the saves a second,
// the median and 99th-percentile save, the failures, the processor time a
// save took in the clerk's process and in its server process, and the wall
// time of keying an invoice and of the stock costing within a save are printed;
// afterwards the ledger and the stock are checked (nothing left queued, each
// shared item equal to a replay of its movements).
//   build/bench/bench_company [--benchmark_filter=...]
//   build/bench/bench_company --clerks=1,4,16 --seconds=10 [--sqlite]
//   build/bench/bench_company --statements[=all][,sqlite][,PERCENT]
// The company of 100% takes minutes to make (tens on a loaded machine):
// ZQ_BENCH_KEEP=<folder> keeps each company made for the runs after (see
// ZQBenchCompany.h), for the single clerk's operations. ZQ_BENCH_LOG set
// prints the statements of one more run of the customer history, the stock at
// a date and the journal's next number, each with the time it took to answer.

#include "CARFrmZqArView.h"
#include "CBILLFrmBilling.h"
#include "CGLFrmJournal.h"
#include "CBRunningEdit.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CMyDlgArHistory.h"
#include "CZQSWinApp.h"
#include "ZQBenchCompany.h"
#include "ZQBenchCount.h"
#include "ZQBenchRatio.h"
#include "ZQDocumentRoad.h"
#include "ZQHeldRows.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTableWidget>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

using F = CBILLFrmBilling;

// The gateway that answers the clerk's questions, made once by main.
ZQScriptedUi* g_ui = nullptr;
// The wall time the stock costing after the saves took, in milliseconds.
double g_costingMs = 0;

struct AllRights : ZQRightsProvider {
    int HasRight(const QString&, unsigned, const QString&) override { return 1; }
};

// The program's settings of a clerk who saves credit invoices on the company.
void becomeClerk(CQDataSource& ds, AllRights& rights)
{
    ZQSetCompanyDataSource(&ds);
    CZQSWinApp& app = ZQApp();
    app.UserCode = QStringLiteral("BENCH");
    app.SetRightsProvider(&rights);
    app.ZQOption[14] = 1;
    app.TaxRate = 7;
    ZQDocumentRoad::SetStockCosting([](CQDataSource& d, const QStringList& items, const QString&) {
        QElapsedTimer t;
        t.start();
        ZQConsumeStockQueue(d, items);
        g_costingMs += double(t.nsecsElapsed()) / 1e6;
    });
    CMyEspeciallyFormView::SetPostWaitPause([](int) {});
}

// A credit invoice of `lines` lines of the items from `firstItem` on, for a customer.
void key(F& form, const QString& no, const QString& customer, int firstItem, int items, int lines)
{
    form.OnRecNew();
    form.SetDlgItemText(F::IDC_DOCNO, no);
    form.SetDlgItemText(F::IDC_TAXNO, no);
    form.GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->SetData(QStringLiteral("20/12/2569"));
    form.GetDlgItemT<CBMergeEdit>(F::IDC_TAXDATE)->SetData(QStringLiteral("20/12/2569"));
    form.SetDlgItemText(F::IDC_ARCODE, customer);
    form.OnKillFocusCustomer();
    for (int row = 0; row < lines; ++row) {
        if (row >= form.Grid()->GetRecordCount())
            form.Grid()->AppendRow();
        form.Grid()->SetData(ZQBenchCompany::ItemCode((firstItem + row * 37) % items), F::ColItem, row);
        form.SetItemLine(row);
        form.Grid()->SetData(QString::number(1 + row % 5), F::ColQty, row);
        form.CalcLineAmount(row, F::ColQty);
    }
    form.RecalcBillTotals();
}

struct Clerk {
    AllRights rights;
    ZQBenchCompany company;
    std::unique_ptr<F> form;
    int next = 0;
    // On a company kept from an earlier run the numbers go on after its last invoice.
    Clerk(bool pg, double percent) : company(pg, percent)
    {
        CQRowset rs(company.ds);
        if (rs.Open(QStringLiteral("SELECT MAX(DocNo) FROM ZQArInvoice WHERE DocNo LIKE 'NB%'"), QVariantList{}) && !rs.IsEOF()
            && !rs.GetFieldValue(1).isEmpty())
            next = rs.GetFieldValue(1).mid(2).toInt() - 1000000;
    }
    // The form on this company, made the first time.
    F& invoiceForm()
    {
        becomeClerk(company.ds, rights);
        if (!form) {
            form = std::make_unique<F>();
            form->InitialUpdate();
            form->CreateGLTransOption = 1;
        }
        return *form;
    }
    void keyInvoice(int lines)
    {
        ++next;
        key(invoiceForm(), QStringLiteral("NB%1").arg(1000000 + next), ZQBenchCompany::CustomerCode(next * 13 % company.size.customers),
            next * 101, company.size.items, lines);
    }
    void save()
    {
        if (form->RecSave() != 1)
            ZQBenchDie("save", g_ui->LastMessage() + QLatin1Char(' ') + company.ds.GetLastError());
    }
};

// With ZQ_BENCH_LOG set, the statements one more run of the operation
// sends after the measured ones are printed with the time each took to
// answer, to see where an operation's time goes (not timed).
void logOneRun(const char* what, CQDataSource& ds, const std::function<void()>& operation)
{
    if (!qEnvironmentVariableIsSet("ZQ_BENCH_LOG"))
        return;
    ZQLogStatements(ds, true);
    operation();
    const QList<ZQLoggedStatement> sent = ZQLoggedStatements(ds);
    ZQLogStatements(ds, false);
    fprintf(stderr, "%s: %lld statements\n", what, qsizetype(sent.size()));
    for (const ZQLoggedStatement& s : sent)
        fprintf(stderr, "%8.3f ms  %s\n", s.ms, qPrintable(s.sql.simplified().left(qEnvironmentVariableIntValue("ZQ_BENCH_LOG") > 1 ? 100000 : 300)));
}

bool pgMissing(benchmark::State& state, bool pg)
{
    return pg && ZQBenchPgMissing(state);
}

// The companies made so far, by engine and size; gone before the application.
std::map<std::pair<bool, int>, std::unique_ptr<Clerk>> g_made;

Clerk& clerk(bool pg, double percent)
{
    auto& c = g_made[{pg, int(percent * 10)}];
    if (!c)
        c = std::make_unique<Clerk>(pg, percent);
    becomeClerk(c->company.ds, c->rights);
    return *c;
}

// The processor time the company's server session spent on a run (on
// PostgreSQL; nothing on SQLite), printed as server_cpu and counted in the
// run's processor time beside its 1% figure: the whole loop, or where
// whole is false only between Start and Stop.
struct ServerTime : ZQBenchServerCpu {
    explicit ServerTime(Clerk& c, bool whole = true) : ZQBenchServerCpu(c.company.ds), m_whole(whole)
    {
        if (m_whole)
            Start();
    }
    void Report(benchmark::State& state)
    {
        if (m_whole)
            Stop();
        ZQBenchServerCpu::Report(state);
    }

private:
    bool m_whole;
};

// The invoices' find list opened from the form's find and a row taken: the
// list read, shown, and the chosen row read whole; searched for a text.
void findList(benchmark::State& state, bool pg, const QString& search)
{
    if (pgMissing(state, pg))
        return;
    Clerk& c = clerk(pg, double(state.range(0)));
    long rows = 0;
    ServerTime server(c);
    for (auto _ : state) {
        const ZQBenchIteration counted;
        g_ui->AnswerModal([&](QDialog* d) {
            auto* list = qobject_cast<CExQListDlg*>(d);
            if (!list || list->Table()->rowCount() == 0)
                return int(IDCANCEL);
            rows = list->Table()->rowCount();
            list->Table()->setCurrentCell(int(rows / 2), 0);
            return int(IDOK);
        });
        CQRowset rs(&c.company.ds);
        CExQList list;
        if (list.Browse2(rs, QStringLiteral("BillingTransConfig"), search) != 1 || rs.GetFieldValue("DocNo").isEmpty())
            ZQBenchDie("find list", c.company.ds.GetLastError());
    }
    server.Report(state);
    g_ui->Clear();
    state.counters["rows"] = double(rows);
}

void customerHistory(benchmark::State& state, bool pg)
{
    if (pgMissing(state, pg))
        return;
    Clerk& c = clerk(pg, double(state.range(0)));
    CMyDlgArHistory dlg;
    dlg.OnInitDialog();
    int i = 0;
    ServerTime server(c);
    for (auto _ : state) {
        const ZQBenchIteration counted;
        // The clerk types the code and leaves the field, which loads that customer.
        dlg.CodeField->SetData(ZQBenchCompany::CustomerCode(++i * 7 % c.company.size.customers));
        dlg.OnKillFocusCode();
    }
    server.Report(state);
    logOneRun("customer history", c.company.ds, [&] {
        dlg.CodeField->SetData(ZQBenchCompany::CustomerCode(++i * 7 % c.company.size.customers));
        dlg.OnKillFocusCode();
    });
    // Every customer of the company has bought: an empty history measured nothing.
    if (dlg.LastSalesGrid->GetRecordCount() == 0 || dlg.SummaryList->count() == 0)
        ZQBenchDie("customer history", QStringLiteral("nothing shown for ") + dlg.CustomerCode);
    g_ui->Clear();
}

// The stock of one item at a day in the middle of the year, by warehouse and
// shelf, as the count and the item's stock windows read it: each item sold
// on its share of the year's invoices. Each run asks another item: at 1% the
// 200 items come round again within the run (their pages are in memory), at
// 100% the 20,000 seldom do, so that most of the item's lines and of its
// documents' headers are read from the disk's cache (or the disk). With again
// set the same few items are asked in turn, each asked once before the runs
// are timed: the figure with every page in memory at both sizes, the work
// the statements do apart from where the pages lie.
void stockAtDate(benchmark::State& state, bool pg, bool again = false)
{
    if (pgMissing(state, pg))
        return;
    Clerk& c = clerk(pg, double(state.range(0)));
    std::vector<ZQStockBalance> out;
    constexpr int kAgain = 8; // the items asked in turn when again
    auto itemOf = [&](int i) { return ZQBenchCompany::ItemCode((again ? i % kAgain : i) * 7 % c.company.size.items); };
    auto ask = [&](const QString& item) {
        if (!ZQStockAtDate(c.company.ds, item, QStringLiteral("2026/06/30"), out) || out.empty())
            ZQBenchDie("stock at a date", item + QLatin1Char(' ') + c.company.ds.GetLastError());
    };
    int i = 0;
    if (again)
        for (int k = 1; k <= kAgain; ++k)
            ask(itemOf(k));
    ServerTime server(c);
    for (auto _ : state) {
        const ZQBenchIteration counted;
        ask(itemOf(++i));
    }
    server.Report(state);
    logOneRun("stock at a date", c.company.ds, [&] { ask(itemOf(++i)); });
}

void invoiceLoad(benchmark::State& state, bool pg)
{
    if (pgMissing(state, pg))
        return;
    Clerk& c = clerk(pg, double(state.range(0)));
    F& form = c.invoiceForm();
    int i = 0;
    ServerTime server(c);
    for (auto _ : state) {
        const ZQBenchIteration counted;
        if (form.LoadRecord(ZQBenchCompany::InvoiceNo(++i * 7919 % c.company.size.invoices)) != 1)
            ZQBenchDie("load", c.company.ds.GetLastError());
    }
    server.Report(state);
}

void invoiceSave(benchmark::State& state, bool pg)
{
    if (pgMissing(state, pg))
        return;
    Clerk& c = clerk(pg, double(state.range(0)));
    c.invoiceForm();
    long statements = 0, trips = 0;
    ServerTime server(c, false);
    for (auto _ : state) {
        state.PauseTiming();
        c.keyInvoice(20);
        const long before = ZQStatementCount(c.company.ds), tripsBefore = ZQRoundTripCount(c.company.ds);
        state.ResumeTiming();
        const ZQBenchIteration counted;
        server.Start();
        c.save();
        server.Stop();
        statements = ZQStatementCount(c.company.ds) - before;
        trips = ZQRoundTripCount(c.company.ds) - tripsBefore;
    }
    server.Report(state);
    // The last save's statements, and of them those it waited on the engine for.
    state.counters["statements"] = double(statements);
    state.counters["round_trips"] = double(trips);
}

// The period balances rebuilt (not timed), then a clerk's save.
void saveAfterRebuild(benchmark::State& state, bool pg)
{
    if (pgMissing(state, pg))
        return;
    Clerk& c = clerk(pg, double(state.range(0)));
    c.invoiceForm();
    ServerTime server(c, false);
    for (auto _ : state) {
        state.PauseTiming();
        CGLAutoProcess periods(&c.company.ds);
        if (periods.RebuildAll() != 1)
            ZQBenchDie("rebuild", periods.GetLastError());
        c.keyInvoice(20);
        state.ResumeTiming();
        const ZQBenchIteration counted;
        server.Start();
        c.save();
        server.Stop();
    }
    server.Report(state);
    logOneRun("first save after rebuild", c.company.ds, [&] {
        CGLAutoProcess periods(&c.company.ds);
        if (periods.RebuildAll() != 1)
            ZQBenchDie("rebuild", periods.GetLastError());
        c.keyInvoice(20);
        ZQLogStatements(c.company.ds, false);
        ZQLogStatements(c.company.ds, true);
        c.save();
    });
}

// A form opened as the menu opens it: made, set up and showing its first
// new record (the journal draws its next voucher number then, the customer
// card its next code). Each opening is checked to have drawn a number.
template <class Form>
void formOpen(benchmark::State& state, bool pg, int numberId)
{
    if (pgMissing(state, pg))
        return;
    Clerk& c = clerk(pg, double(state.range(0)));
    QString drawn;
    ServerTime server(c);
    for (auto _ : state) {
        const ZQBenchIteration counted;
        {
            Form form;
            form.InitialUpdate();
            form.OnRecNew();
            drawn = form.template GetDlgItemT<CBRunningEdit>(numberId)->GetData();
        }
        // What the closed form left for the event loop goes as a clerk's
        // loop takes it, rather than piling up over the runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    server.Report(state);
    if (drawn.isEmpty())
        ZQBenchDie("form opened", QStringLiteral("no number drawn; ") + g_ui->LastMessage() + c.company.ds.GetLastError());
    g_ui->Clear();
}

// The journal's next number without a number format (the highest voucher
// number raised), and with a format whose numbers the company has none of
// (the first number of the format), drawn as the form draws it.
void journalNumber(benchmark::State& state, bool pg, const QString& format)
{
    if (pgMissing(state, pg))
        return;
    Clerk& c = clerk(pg, double(state.range(0)));
    CBRunningEdit edit;
    edit.SetOption(&c.company.ds, QStringLiteral("ZQTrans"), format, {}, QStringLiteral("DocNo"));
    edit.SetRunningDate(QDate(2026, 12, 20));
    QString next;
    ServerTime server(c);
    for (auto _ : state) {
        const ZQBenchIteration counted;
        next = edit.NextNumber(QString());
    }
    server.Report(state);
    logOneRun("journal number", c.company.ds, [&] { edit.NextNumber(QString()); });
    // Without a format the next number raises the highest voucher number
    // stored, whichever document's voucher it is (the invoices the saves
    // before posted too): counted from the table as it stands.
    QString expected = QStringLiteral("JV0001");
    if (format.isEmpty()) {
        CQRowset rs(c.company.ds);
        if (!rs.Open(QStringLiteral("SELECT MAX(DocNo) FROM ZQTrans"), QVariantList{}) || rs.IsEOF())
            ZQBenchDie("journal number", c.company.ds.GetLastError());
        expected = rs.GetFieldValue(1);
        qsizetype digits = expected.size();
        while (digits > 0 && expected.at(digits - 1).isDigit())
            --digits;
        const QString tail = expected.mid(digits);
        expected = expected.left(digits) + QString::number(tail.toLongLong() + 1).rightJustified(tail.size(), QLatin1Char('0'));
    }
    if (next != expected)
        ZQBenchDie("journal number", next + QStringLiteral(" drawn, ") + expected + QStringLiteral(" expected"));
}

void SqliteJournalOpen(benchmark::State& s) { formOpen<CGLFrmJournal>(s, false, CGLFrmJournal::IDC_DOCNO); }
void SqliteCustomerCardOpen(benchmark::State& s) { formOpen<CARFrmZqArView>(s, false, CARFrmZqArView::IDC_CODE); }
void SqliteJournalNumber(benchmark::State& s) { journalNumber(s, false, QString()); }
void SqliteJournalNumberOfFormat(benchmark::State& s) { journalNumber(s, false, QStringLiteral("JV####")); }
void PgJournalOpen(benchmark::State& s) { formOpen<CGLFrmJournal>(s, true, CGLFrmJournal::IDC_DOCNO); }
void PgCustomerCardOpen(benchmark::State& s) { formOpen<CARFrmZqArView>(s, true, CARFrmZqArView::IDC_CODE); }
void PgJournalNumber(benchmark::State& s) { journalNumber(s, true, QString()); }
void PgJournalNumberOfFormat(benchmark::State& s) { journalNumber(s, true, QStringLiteral("JV####")); }

void SqliteFindListOpen(benchmark::State& s) { findList(s, false, QString()); }
void SqliteFindListSearch(benchmark::State& s) { findList(s, false, QStringLiteral("IV100012")); }
// A text every invoice number holds: the first page of matches, read in the
// order of the list's index, and more as the clerk scrolls.
void SqliteFindListSearchMany(benchmark::State& s) { findList(s, false, QStringLiteral("IV1")); }
void SqliteCustomerHistory(benchmark::State& s) { customerHistory(s, false); }
void SqliteInvoiceLoad(benchmark::State& s) { invoiceLoad(s, false); }
void SqliteStockAtDate(benchmark::State& s) { stockAtDate(s, false); }
void SqliteStockAtDateAgain(benchmark::State& s) { stockAtDate(s, false, true); }
void SqliteInvoiceSave(benchmark::State& s) { invoiceSave(s, false); }
void SqliteFirstSaveAfterRebuild(benchmark::State& s) { saveAfterRebuild(s, false); }
void PgFindListOpen(benchmark::State& s) { findList(s, true, QString()); }
void PgFindListSearch(benchmark::State& s) { findList(s, true, QStringLiteral("IV100012")); }
void PgFindListSearchMany(benchmark::State& s) { findList(s, true, QStringLiteral("IV1")); }
void PgCustomerHistory(benchmark::State& s) { customerHistory(s, true); }
void PgInvoiceLoad(benchmark::State& s) { invoiceLoad(s, true); }
void PgStockAtDate(benchmark::State& s) { stockAtDate(s, true); }
void PgStockAtDateAgain(benchmark::State& s) { stockAtDate(s, true, true); }
void PgInvoiceSave(benchmark::State& s) { invoiceSave(s, true); }
void PgFirstSaveAfterRebuild(benchmark::State& s) { saveAfterRebuild(s, true); }

void sizes(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10);
    // ZQ_BENCH_FULL=1 adds the company of 100%; a number above 10 adds that
    // percent instead (a larger company where the disk or the time is short).
    if (!qEnvironmentVariableIsEmpty("ZQ_BENCH_FULL")) {
        const int percent = qEnvironmentVariableIntValue("ZQ_BENCH_FULL");
        b->Arg(percent > 10 && percent <= 100 ? percent : 100);
    }
}

// --- many clerks ----------------------------------------------------------------

// The write lock units took on SQLite, from the statements they sent: how
// many units, how long they waited for the lock (BEGIN IMMEDIATE), how long
// from it to the end of their COMMIT or ROLLBACK (the lock is given up within
// the commit, before the checkpoint of the log that may follow it), and how
// much of that went on reads.
struct WriteLockTimes {
    int units = 0;
    double waited = 0, held = 0, readsHeld = 0;
    void Add(const QList<ZQLoggedStatement>& sent)
    {
        double begun = -1;
        for (const ZQLoggedStatement& s : sent) {
            if (s.sql == QLatin1String("BEGIN IMMEDIATE")) {
                ++units;
                waited += s.ms;
                begun = s.at;
            } else if (begun >= 0 && (s.sql == QLatin1String("COMMIT") || s.sql == QLatin1String("ROLLBACK"))) {
                held += s.at - begun;
                begun = -1;
            } else if (begun >= 0 && s.sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
                readsHeld += s.ms;
            }
        }
    }
};

// One clerk's process: saves on the company until the time is up, then
// prints its saves' times in milliseconds and its failures.
int clerkProcess(int id, int seconds)
{
    // The connection string comes by the environment: it may hold a password.
    const QString connection = qEnvironmentVariable("ZQ_BENCH_COMPANY");
    AllRights rights;
    CQDataSource ds;
    if (!ds.Connect(connection))
        ZQBenchDie("connect", ds.GetLastError());
    becomeClerk(ds, rights);
    // The baseline of a run on SQLite: SQLite's own wait for the write lock.
    if (qEnvironmentVariableIsSet("ZQ_BENCH_SQLITE_WAIT") && ds.Execute(QStringLiteral("PRAGMA busy_timeout = 10000")) < 0)
        ZQBenchDie("busy timeout", ds.GetLastError());
    F form;
    form.InitialUpdate();
    form.CreateGLTransOption = 1;
    const ZQBenchCompanySize size(1);
    // Processor time of the saves: this process's, and its server process's
    // (the server runs on this machine: its /proc entry tells its time).
    qint64 backend = 0;
    if (ds.Provider() == ZQProvider::PostgreSQL) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT pg_backend_pid()"), QVariantList{}) && !rs.IsEOF())
            backend = rs.GetFieldValueInt(1);
    }
    auto clientMs = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    };
    auto serverMs = [backend] {
        QFile f(QStringLiteral("/proc/%1/stat").arg(backend));
        if (backend <= 0 || !f.open(QIODevice::ReadOnly))
            return 0.0;
        const QByteArray stat = f.readAll();
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        // utime and stime, the 14th and 15th fields, in clock ticks.
        return fields.size() > 12 ? (fields[11].toDouble() + fields[12].toDouble()) * 1e3 / double(sysconf(_SC_CLK_TCK)) : 0.0;
    };
    double client = 0, server = 0;
    std::vector<double> ms;
    int failed = 0;
    // On SQLite: the write lock each save took, from its statements.
    const bool sqliteLock = ds.Provider() == ZQProvider::SQLite;
    WriteLockTimes lock;
    // A first save, not counted, as a clerk whose program has run a while has
    // made: the connection has learnt the schema and prepared its statements.
    // Then all the clerks begin together, at the moment the bench named.
    const QString run = qEnvironmentVariable("ZQ_BENCH_RUN") + QString::number(id);
    key(form, QStringLiteral("K%1-first").arg(run), ZQBenchCompany::CustomerCode(id % 20), id, 40, 20);
    if (form.RecSave() != 1)
        ++failed;
    const qint64 start = qEnvironmentVariable("ZQ_BENCH_START").toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < start)
        QThread::msleep(5);
    QElapsedTimer all;
    all.start();
    double keying = 0; // the wall time of keying the invoices
    g_costingMs = 0;
    for (int n = 0; all.elapsed() < seconds * 1000; ++n) {
        QElapsedTimer t;
        t.start();
        key(form, QStringLiteral("K%1-%2").arg(run).arg(n), ZQBenchCompany::CustomerCode((id * 31 + n) % 20), n * 7 + id, 40, 20);
        keying += t.nsecsElapsed() / 1e6;
        const double c0 = clientMs(), s0 = serverMs();
        if (sqliteLock)
            ZQLogStatements(ds, true);
        t.start();
        const bool saved = form.RecSave() == 1;
        const double took = t.nsecsElapsed() / 1e6;
        client += clientMs() - c0;
        server += serverMs() - s0;
        if (sqliteLock) {
            lock.Add(ZQLoggedStatements(ds));
            ZQLogStatements(ds, false);
        }
        if (saved) {
            ms.push_back(took);
        } else if (++failed <= 3) {
            fprintf(stderr, "clerk %d: %s | %s\n", id, qPrintable(g_ui->LastMessage().left(300)),
                    qPrintable(ds.GetLastError().left(300)));
        }
    }
    QStringList out;
    for (double m : ms)
        out << QString::number(m, 'f', 2);
    printf("saves %s\nfailed %d\ncpu %.1f %.1f\nwall %.1f %.1f\nlock %d %.1f %.1f %.1f\n", qPrintable(out.join(u',')), failed, client,
           server, keying, g_costingMs, lock.units, lock.waited, lock.held, lock.readsHeld);
    return 0;
}

// The stock after the clerks: each clerk costed what its saves queued, so
// nothing is left queued; every sale is costed at the price the stock was
// bought at; each shared item's totals and balances equal a replay of its
// movements. What differs, as text.
QStringList stockAfterClerks(CQDataSource& ds)
{
    QStringList out;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ProcessStock"), QVariantList{}) || rs.GetFieldValueInt(1) != 0)
        out << rs.GetFieldValue(1) + QStringLiteral(" rows left queued");
    if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQArInvoiceSub WHERE ABS(SumOfCost - 6 * Qty) > 0.005"), QVariantList{})
        || rs.GetFieldValueInt(1) != 0)
        out << rs.GetFieldValue(1) + QStringLiteral(" sale lines not at the bought cost");
    rs.Close();
    for (int i = 0; i < 40; ++i) {
        const QString item = ZQBenchCompany::ItemCode(i);
        ZQStockItemInfo info;
        std::vector<ZQStockMovement> moves;
        if (!ZQReadStockItemInfo(ds, item, info) || !ZQReadStockMovements(ds, item, moves)) {
            out << item + QStringLiteral(": ") + ds.GetLastError();
            continue;
        }
        const ZQStockItemResult r = ZQReplayStockItem(info, moves);
        double qty = 0, amount = 0;
        if (rs.Open(QStringLiteral("SELECT SUM(Qty), SUM(Amount) FROM ZQStkWarehouse WHERE ItemCode = ?"), QVariantList{item}) && !rs.IsEOF()) {
            qty = rs.GetFieldValueDouble(1);
            amount = rs.GetFieldValueDouble(2);
        }
        rs.Close();
        const double kept[] = {info.stored[0], info.stored[1], qty, amount}, replayed[] = {r.qty, r.amount, r.qty, r.amount};
        for (int c = 0; c < 4; ++c)
            if (std::fabs(kept[c] - replayed[c]) > 0.005)
                out << QStringLiteral("%1 kept %2, replay %3").arg(item).arg(kept[c]).arg(replayed[c]);
    }
    return out;
}

// The statements one clerk's saves send on a company of some percent
// (PostgreSQL, or SQLite with sqlite): the first save on a new connection,
// then a later one, each by statement text with its count and the time the
// engine took (longest first), and with inOrder every statement as it was
// sent.
int statementsOfASave(bool inOrder, bool sqlite, double percent)
{
    if (!sqlite && ZQBenchPgConnInfo().isEmpty())
        ZQBenchDie("statements", QStringLiteral("ZQ_TEST_PG is not set"));
    Clerk c(!sqlite, percent);
    for (int n = 0; n < 3; ++n) {
        c.keyInvoice(20);
        ZQLogStatements(c.company.ds, true);
        QElapsedTimer t;
        t.start();
        c.save();
        const double took = t.nsecsElapsed() / 1e6;
        const QList<ZQLoggedStatement> sent = ZQLoggedStatements(c.company.ds);
        ZQLogStatements(c.company.ds, false);
        if (n == 1)
            continue;
        struct Kind {
            int count = 0;
            double ms = 0;
        };
        QHash<QString, Kind> kinds;
        double engine = 0;
        for (const ZQLoggedStatement& s : sent) {
            Kind& k = kinds[s.sql.simplified()];
            ++k.count;
            k.ms += s.ms;
            engine += s.ms;
        }
        std::vector<std::pair<Kind, QString>> byTime;
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
            byTime.emplace_back(it.value(), it.key());
        std::sort(byTime.begin(), byTime.end(), [](const auto& a, const auto& b) { return a.first.ms > b.first.ms; });
        const long trips = std::count_if(sent.cbegin(), sent.cend(), [](const ZQLoggedStatement& s) { return s.waited; });
        printf("%s save: %.1f ms, %lld statements (%zu texts, %ld round trips), %.1f ms waiting for the server\n",
               n == 0 ? "first" : "third", took, (long long)sent.size(), byTime.size(), trips, engine);
        for (const auto& [k, text] : byTime)
            printf("%5d %8.2f ms  %s\n", k.count, k.ms, qPrintable(text.left(200)));
        // In order, "+" before a statement that went with the next one in its round trip.
        if (inOrder)
            for (const ZQLoggedStatement& s : sent)
                printf("   %8.2f ms %c %s\n", s.ms, s.waited ? ' ' : '+', qPrintable(s.sql.simplified().left(160)));
    }
    return 0;
}

int manyClerks(const QStringList& counts, int seconds, const char* self, bool pg)
{
    if (pg && ZQBenchPgConnInfo().isEmpty())
        ZQBenchDie("many clerks", QStringLiteral("ZQ_TEST_PG is not set"));
    // A company of the clerks' own: their saves would change the kept one
    // the single clerk's figures are measured on.
    ZQBenchCompany company(pg, 1, true);
    // The new company's tables vacuumed and their statistics gathered before
    // the clerks begin, so that the server's own work on them does not fall
    // into the first run.
    if (company.ds.Execute(pg ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE")) < 0)
        ZQBenchDie("vacuum", company.ds.GetLastError());
    printf("%s, one company of 1%%\n", pg ? "PostgreSQL" : "SQLite, one file");
    printf("%-8s %10s %10s %12s %12s %8s %14s %14s %14s %14s\n", "clerks", "saves", "saves/s", "median ms", "p99 ms", "failed",
           "client cpu/save", "server cpu/save", "keying/save", "costing/save");
    double one = 0;
    // Runs that measured nothing (no save kept) or whose clerks' saves failed
    // by the program's own waiting: the figures above them are not the
    // clerks' work, and the program fails.
    QStringList unmeasured;
    // One run of n clerks; on SQLite with ownWait the clerks wait for the
    // write lock by SQLite's own busy timeout, as the program did before it
    // waited by its own pauses: the baseline of the same run.
    auto clerksRun = [&](int n, bool ownWait) {
        std::vector<std::unique_ptr<QProcess>> procs;
        // Time enough for every clerk to start and make its first save.
        const qint64 start = QDateTime::currentMSecsSinceEpoch() + 8000 + 200 * n;
        for (int i = 0; i < n; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::SeparateChannels);
            p->setReadChannel(QProcess::StandardOutput);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The clerks' connections are named, so that their waits can be sampled
            // (pg_stat_activity.application_name) apart from other work on the server.
            ZQConnParams params = ZQConnParams::Parse(company.ConnectionString());
            if (pg)
                params.options = QStringLiteral("-c application_name=zq_bench_clerk");
            env.insert(QStringLiteral("ZQ_BENCH_COMPANY"), pg ? params.ToString() : company.ConnectionString());
            // Numbers of its own each run.
            env.insert(QStringLiteral("ZQ_BENCH_RUN"), QStringLiteral("R%1%2C").arg(n).arg(ownWait ? QStringLiteral("S") : QString()));
            env.insert(QStringLiteral("ZQ_BENCH_START"), QString::number(start));
            if (ownWait)
                env.insert(QStringLiteral("ZQ_BENCH_SQLITE_WAIT"), QStringLiteral("1"));
            p->setProcessEnvironment(env);
            p->start(QString::fromLocal8Bit(self), {QStringLiteral("--clerk=%1").arg(i), QStringLiteral("--seconds=%1").arg(seconds)});
            procs.push_back(std::move(p));
        }
        std::vector<double> ms;
        int failed = 0;
        double client = 0, server = 0, keying = 0, costing = 0;
        WriteLockTimes lock;
        for (auto& p : procs) {
            p->waitForFinished(-1);
            fputs(p->readAllStandardError().constData(), stderr);
            for (const QString& line : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n')) {
                if (line.startsWith(QLatin1String("saves ")))
                    for (const QString& v : line.mid(6).split(u',', Qt::SkipEmptyParts))
                        ms.push_back(v.toDouble());
                else if (line.startsWith(QLatin1String("failed ")))
                    failed += line.mid(7).toInt();
                else if (line.startsWith(QLatin1String("cpu "))) {
                    client += line.section(u' ', 1, 1).toDouble();
                    server += line.section(u' ', 2, 2).toDouble();
                } else if (line.startsWith(QLatin1String("wall "))) {
                    keying += line.section(u' ', 1, 1).toDouble();
                    costing += line.section(u' ', 2, 2).toDouble();
                } else if (line.startsWith(QLatin1String("lock "))) {
                    lock.units += line.section(u' ', 1, 1).toInt();
                    lock.waited += line.section(u' ', 2, 2).toDouble();
                    lock.held += line.section(u' ', 3, 3).toDouble();
                    lock.readsHeld += line.section(u' ', 4, 4).toDouble();
                }
            }
            if (p->exitCode() != 0)
                ++failed;
        }
        std::sort(ms.begin(), ms.end());
        if (ms.empty() || (failed > 0 && !ownWait))
            unmeasured << QStringLiteral("%1 clerks%2: %3 saves, %4 failed")
                              .arg(n)
                              .arg(ownWait ? QStringLiteral(" (SQLite's own wait)") : QString())
                              .arg(ms.size())
                              .arg(failed);
        const double rate = double(ms.size()) / seconds;
        if (!ownWait && (n == 1 || one == 0))
            one = rate;
        auto at = [&](double q) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
        const double saves = std::max<double>(1, double(ms.size()));
        printf("%-8s %10zu %10.1f %12.1f %12.1f %8d %12.1f ms %12.1f ms %12.1f ms %12.1f ms   %s\n",
               qPrintable(QString::number(n) + (ownWait ? QStringLiteral(" own") : QString())), ms.size(), rate, at(0.5), at(0.99),
               failed, client / saves, server / saves, keying / saves, costing / saves,
               one > 0 ? qPrintable(QStringLiteral("%1x one clerk").arg(rate / one, 0, 'f', 2)) : "");
        if (!pg)
            printf("%-8s write lock: %.1f units/save, %.1f ms waited, %.1f ms from it to the commit's end (%.1f ms of it reading) a save\n",
                   "", lock.units / saves, lock.waited / saves, lock.held / saves, lock.readsHeld / saves);
        fflush(stdout);
        return at(0.99);
    };
    if (!pg)
        printf("(\"N own\": the clerks wait for the write lock by SQLite's own busy timeout, the baseline)\n");
    for (const QString& c : counts) {
        const int n = c.toInt();
        if (pg || n == 1) {
            clerksRun(n, false);
            continue;
        }
        const double own = clerksRun(n, true);
        const double ours = clerksRun(n, false);
        printf("%-8d 99th percentile save %.1f ms, %.2fx its baseline's %.1f ms\n", n, ours, own > 0 ? ours / own : 0.0, own);
    }
    const QStringList broken = ZQCheckLedger(company.ds);
    printf("ledger after the clerks: %s\n", broken.isEmpty() ? "sound" : qPrintable(broken.mid(0, 3).join(QStringLiteral("; "))));
    const QStringList stock = stockAfterClerks(company.ds);
    printf("stock after the clerks: %s\n", stock.isEmpty() ? "sound" : qPrintable(stock.mid(0, 3).join(QStringLiteral("; "))));
    if (!unmeasured.isEmpty())
        fprintf(stderr, "many clerks: a run could not be measured whole: %s\n", qPrintable(unmeasured.join(QStringLiteral("; "))));
    return broken.isEmpty() && stock.isEmpty() && unmeasured.isEmpty() ? 0 : 1;
}

} // namespace

BENCHMARK(SqliteFindListOpen)->Apply(sizes);
BENCHMARK(SqliteFindListSearch)->Apply(sizes);
BENCHMARK(SqliteFindListSearchMany)->Apply(sizes);
BENCHMARK(SqliteCustomerHistory)->Apply(sizes);
BENCHMARK(SqliteInvoiceLoad)->Apply(sizes);
BENCHMARK(SqliteStockAtDate)->Apply(sizes);
BENCHMARK(SqliteStockAtDateAgain)->Apply(sizes);
BENCHMARK(SqliteInvoiceSave)->Apply(sizes)->Iterations(20);
BENCHMARK(SqliteFirstSaveAfterRebuild)->Apply(sizes)->Iterations(3);
BENCHMARK(SqliteJournalOpen)->Apply(sizes);
BENCHMARK(SqliteCustomerCardOpen)->Apply(sizes);
BENCHMARK(SqliteJournalNumber)->Apply(sizes);
BENCHMARK(SqliteJournalNumberOfFormat)->Apply(sizes);
BENCHMARK(PgFindListOpen)->Apply(sizes);
BENCHMARK(PgFindListSearch)->Apply(sizes);
BENCHMARK(PgFindListSearchMany)->Apply(sizes);
BENCHMARK(PgCustomerHistory)->Apply(sizes);
BENCHMARK(PgInvoiceLoad)->Apply(sizes);
BENCHMARK(PgStockAtDate)->Apply(sizes);
BENCHMARK(PgStockAtDateAgain)->Apply(sizes);
BENCHMARK(PgInvoiceSave)->Apply(sizes)->Iterations(20);
BENCHMARK(PgFirstSaveAfterRebuild)->Apply(sizes)->Iterations(3);
BENCHMARK(PgJournalOpen)->Apply(sizes);
BENCHMARK(PgCustomerCardOpen)->Apply(sizes);
BENCHMARK(PgJournalNumber)->Apply(sizes);
BENCHMARK(PgJournalNumberOfFormat)->Apply(sizes);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ZQTexts::Instance().LoadShipped();
    QString clerks;
    int id = -1, seconds = 10;
    bool sqlite = false;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--clerks=")))
            clerks = a.mid(9);
        else if (a.startsWith(QLatin1String("--clerk=")))
            id = a.mid(8).toInt();
        else if (a.startsWith(QLatin1String("--seconds=")))
            seconds = a.mid(10).toInt();
        else if (a == QLatin1String("--sqlite"))
            sqlite = true;
    }
    ZQScriptedUi ui;
    g_ui = &ui;
    if (id >= 0)
        return clerkProcess(id, seconds);
    // --statements: one save's statements by text on the company of 1%; with
    // =all also in the order sent, with =sqlite on SQLite, with a number on
    // the company of that percent (--statements=all,sqlite,10).
    if (argc > 1 && qstrncmp(argv[1], "--statements", 12) == 0) {
        const QStringList how = QString::fromLocal8Bit(argv[1]).section(u'=', 1).split(u',');
        double percent = 1;
        for (const QString& w : how)
            if (w.toDouble() > 0)
                percent = w.toDouble();
        return statementsOfASave(how.contains(QLatin1String("all")), how.contains(QLatin1String("sqlite")), percent);
    }
    if (!clerks.isEmpty())
        return manyClerks(clerks.split(u','), seconds, argv[0], !sqlite);
    benchmark::Initialize(&argc, argv);
    ZQBenchPercentReporter reporter;
    ZQBenchRunSpecified(&reporter);
    benchmark::Shutdown();
    g_made.clear();
    ZQDocumentRoad::SetStockCosting({});
    ZQApp().SetRightsProvider(nullptr);
    ZQSetCompanyDataSource(nullptr);
    return ZQBenchExitCode("bench_company");
}

