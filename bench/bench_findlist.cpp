// The find list of the sales invoices on a company of 5,000 and of 50,000
// invoices (a hundredth and a tenth of a busy company's five years), on
// SQLite and, when ZQ_TEST_PG names a connection, on PostgreSQL: the list's
// statement read and its dialog filled, once as a list of every row and once
// as the list opens now (its first page), and a search of the numbers; the
// list as a clerk uses it (its first page of the shown columns, a row taken
// and read whole); a search from the beginning of the number or the
// customer by their prefix indexes; a search in part of the values that few
// invoices hold, through the list. Each figure is printed beside the same
// on the smaller company.
//   build/bench/bench_findlist [--benchmark_filter=...]

#include "CExQList.h"
#include "ZQBenchCount.h"
#include "ZQBenchPg.h"
#include "ZQBenchRatio.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQSchema.h"
#include "ZQUi.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

// A company schema with `invoices` sales invoice headers. Only the headers:
// the find list reads nothing else.
struct Company {
    QTemporaryDir dir;
    CQDataSource ds;
    Company(bool pg, int invoices)
    {
        if (pg) {
            ZQBenchPgFreshSchema(ds, QStringLiteral("zq_bench_find_%1").arg(invoices));
        } else if (!ds.Connect(QStringLiteral("Provider=SQLite;Mode=Create;Data Source=") + dir.filePath("f.db"))) {
            ZQBenchDie("connect", ds.GetLastError());
        }
        QString err;
        if (!ZQApplyCompanySchema(ds, &err))
            ZQBenchDie("company schema", err);
        ds.BeginLevel(true);
        for (int i = 1; i <= invoices; ++i) {
            const QString no = QStringLiteral("IV%1").arg(i, 7, 10, QLatin1Char('0'));
            const QString date = QStringLiteral("2026/%1/%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0'));
            if (ds.Execute(QStringLiteral("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, TaxNo, TotalAmount, IsCompleteSave, "
                                          "IsCancel) VALUES (?, ?, ?, ?, ?, 1, 0)"),
                           {no, date, QStringLiteral("AR%1").arg(i % 4500, 5, 10, QLatin1Char('0')), no, 100.0 + i % 997})
                != 1)
                ZQBenchDie("invoice", ds.GetLastError());
        }
        ds.CommitLevel();
        // The number and the customer searched from their beginning by an index.
        for (const char* c : {"DocNo", "ArCode"})
            if (ds.Execute(ds.Dialect().PrefixIndexSql(QStringLiteral("IX_BenchPrefix_%1").arg(QLatin1String(c)),
                                                       QStringLiteral("ZQArInvoice"), QString::fromLatin1(c)))
                < 0)
                ZQBenchDie("prefix index", ds.GetLastError());
        ds.Execute(QStringLiteral("ANALYZE"));
    }
};

ZQFindConfig invoiceList()
{
    ZQFindConfig cfg;
    cfg.key = QStringLiteral("BenchInvoices");
    cfg.mainTable = cfg.joinTable = QStringLiteral("ZQArInvoice");
    cfg.sortBy = QStringLiteral("ZQArInvoice.DocNo");
    cfg.searchStyle = 0;
    cfg.displayStyle = 0;
    for (const char* f : {"ZQArInvoice.DocNo", "ZQArInvoice.DocDate", "ZQArInvoice.ArCode", "ZQArInvoice.TotalAmount"}) {
        ZQFindColumn c;
        c.field = QString::fromLatin1(f);
        cfg.columns << c;
    }
    return cfg;
}

Company& company(bool pg, int invoices)
{
    static std::map<std::pair<bool, int>, std::unique_ptr<Company>> made;
    auto& c = made[{pg, invoices}];
    if (!c)
        c = std::make_unique<Company>(pg, invoices);
    return *c;
}

// rowLimit 0: every row, as the list read before it opened on a page.
void openList(benchmark::State& state, bool pg, int rowLimit, const QString& search)
{
    if (pg && ZQBenchPgMissing(state))
        return;
    Company& co = company(pg, int(state.range(0)));
    const ZQFindConfig cfg = invoiceList();
    CExQListDlg dlg(nullptr, false);
    dlg.SetColumns(cfg.columns);
    long rows = 0;
    for (auto _ : state) {
        const ZQBenchIteration counted;
        ZQFindQuery q;
        QString err;
        if (!CExQList::BuildFindQuery(co.ds, cfg, QString(), search, -1, false, q, &err, rowLimit))
            ZQBenchDie("find statement", err);
        CQRowset rs(&co.ds);
        if (!CExQList::OpenFind(rs, q))
            ZQBenchDie("find", co.ds.GetLastError());
        dlg.Fill(rs, cfg.columns, rs.FieldIndex(QStringLiteral("zq_c0")));
        rows = dlg.Table()->rowCount();
    }
    state.counters["rows"] = double(rows);
}

// The list as the clerk opens it: its first page of the shown columns and
// keys, a row taken, and that row read whole.
void pickFromList(benchmark::State& state, bool pg)
{
    if (pg && ZQBenchPgMissing(state))
        return;
    Company& co = company(pg, int(state.range(0)));
    const ZQFindConfig cfg = invoiceList();
    ZQScriptedUi ui;
    for (auto _ : state) {
        const ZQBenchIteration counted;
        ui.AnswerModal([](QDialog* d) {
            auto* dlg = qobject_cast<CExQListDlg*>(d);
            dlg->Table()->setCurrentCell(dlg->Table()->rowCount() / 2, 0);
            return int(IDOK);
        });
        CQRowset rs(&co.ds);
        CExQList list;
        if (list.BrowseConfig(rs, cfg) != 1 || rs.GetFieldValue("TaxNo").isEmpty())
            ZQBenchDie("pick", co.ds.GetLastError());
    }
}

// A search from the beginning of the number or the customer, both plain
// columns with their prefix index.
void prefixSearch(benchmark::State& state, bool pg)
{
    if (pg && ZQBenchPgMissing(state))
        return;
    Company& co = company(pg, int(state.range(0)));
    ZQFindConfig cfg = invoiceList();
    cfg.columns.removeAt(3);
    cfg.columns.removeAt(1);
    CExQListDlg dlg(nullptr, false);
    dlg.SetColumns(cfg.columns);
    for (auto _ : state) {
        const ZQBenchIteration counted;
        ZQFindQuery q;
        QString err;
        if (!CExQList::BuildFindQuery(co.ds, cfg, QString(), QStringLiteral("iv00012"), -1, false, q, &err, CExQList::kPageRows))
            ZQBenchDie("find statement", err);
        CQRowset rs(&co.ds);
        if (!CExQList::OpenFind(rs, q))
            ZQBenchDie("find", co.ds.GetLastError());
        dlg.Fill(rs, cfg.columns, rs.FieldIndex(QStringLiteral("zq_c0")));
    }
    state.counters["rows"] = double(dlg.Table()->rowCount());
}

// A search in part of the values, as the clerk types it into the list: few
// invoices hold the text, so one read of the table finds them all and their
// page is read by key.
void containsSearch(benchmark::State& state, bool pg)
{
    if (pg && ZQBenchPgMissing(state))
        return;
    Company& co = company(pg, int(state.range(0)));
    ZQFindConfig cfg = invoiceList();
    cfg.searchStyle = 1;
    ZQScriptedUi ui;
    long rows = 0;
    for (auto _ : state) {
        const ZQBenchIteration counted;
        ui.AnswerModal([&rows](QDialog* d) {
            auto* dlg = qobject_cast<CExQListDlg*>(d);
            rows = dlg->Table()->rowCount();
            dlg->Table()->setCurrentCell(0, 0);
            return int(IDOK);
        });
        CQRowset rs(&co.ds);
        CExQList list;
        if (list.BrowseConfig(rs, cfg, QStringLiteral("v000123")) != 1 || rs.GetFieldValue("TaxNo").isEmpty())
            ZQBenchDie("search", co.ds.GetLastError());
    }
    state.counters["rows"] = double(rows);
}

void SqliteContainsSearch(benchmark::State& s) { containsSearch(s, false); }
void PgContainsSearch(benchmark::State& s) { containsSearch(s, true); }
void SqlitePick(benchmark::State& s) { pickFromList(s, false); }
void PgPick(benchmark::State& s) { pickFromList(s, true); }
void SqlitePrefixSearch(benchmark::State& s) { prefixSearch(s, false); }
void PgPrefixSearch(benchmark::State& s) { prefixSearch(s, true); }

void SqliteOpenAll(benchmark::State& s) { openList(s, false, 0, QString()); }
void SqliteOpenPaged(benchmark::State& s) { openList(s, false, CExQList::kPageRows, QString()); }
void SqliteSearchPaged(benchmark::State& s) { openList(s, false, CExQList::kPageRows, QStringLiteral("IV00012")); }
void PgOpenAll(benchmark::State& s) { openList(s, true, 0, QString()); }
void PgOpenPaged(benchmark::State& s) { openList(s, true, CExQList::kPageRows, QString()); }
void PgSearchPaged(benchmark::State& s) { openList(s, true, CExQList::kPageRows, QStringLiteral("IV00012")); }

} // namespace

#define ZQ_FIND_SIZES ->Unit(benchmark::kMillisecond)->Arg(5000)->Arg(50000)
BENCHMARK(SqliteOpenAll) ZQ_FIND_SIZES;
BENCHMARK(SqliteOpenPaged) ZQ_FIND_SIZES;
BENCHMARK(SqliteSearchPaged) ZQ_FIND_SIZES;
BENCHMARK(PgOpenAll) ZQ_FIND_SIZES;
BENCHMARK(PgOpenPaged) ZQ_FIND_SIZES;
BENCHMARK(PgSearchPaged) ZQ_FIND_SIZES;
BENCHMARK(SqlitePick) ZQ_FIND_SIZES;
BENCHMARK(PgPick) ZQ_FIND_SIZES;
BENCHMARK(SqlitePrefixSearch) ZQ_FIND_SIZES;
BENCHMARK(SqliteContainsSearch) ZQ_FIND_SIZES;
BENCHMARK(PgContainsSearch) ZQ_FIND_SIZES;
BENCHMARK(PgPrefixSearch) ZQ_FIND_SIZES;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ZQBenchRatioReporter report("/50000", "/5000", "beside its 5,000-invoice figure");
    report.Also("OpenPaged", "OpenAll", "beside the list of every row");
    report.Also("Pick", "OpenPaged", "beside the first page of whole rows");
    report.Also("PrefixSearch", "SearchPaged", "beside the search of four columns");
    ZQBenchRunSpecified(&report);
    benchmark::Shutdown();
    return ZQBenchExitCode("bench_findlist");
}
