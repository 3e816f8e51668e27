// The sales invoice: a 100-line credit invoice with its output-tax line, a
// withholding-tax line and a deposit used, saved (with the stock engine
// costing its item and the voucher posted at once), loaded, and cancelled
// through its form. Against the save, the same rows (every row the save
// inserted, column by column) written as bare prepared inserts in one
// transaction; the save prints its time as a ratio of them. The same save
// after 10,000 earlier sales of its item beside the same after 100 (a
// hundredth of the company), and with each line of another of 100 items
// (the second argument: items) after 1,000 earlier sales of each item beside
// the same after 10: the stock engine costs it from its items' kept states,
// whatever their history. After the saves each item's stock is checked
// against a replay of its whole history. The save and its bare rows also
// with 100 items on a new company, and the bare rows of the save of 100
// items also on the companies of its earlier sales, written into the same
// file (or server schema), so that each save prints its ratio to the rows it
// added where it added them. The saves ...CostedInSave cost their goods as
// the program does where no processing service runs: in the save's own unit
// of work, nothing left to cost after the commit; SalesInvoiceFirstSave...
// is the first of them on its connection alone (under a counting tool, its
// count is that save's). ...EditCostedInSave loads one such invoice of 100
// items and saves it again with its quantities changed.
// On SQLite, and on PostgreSQL when ZQ_TEST_PG names a server (the Pg...
// runs): there the bare rows are those the same save stored on SQLite, sent
// by bare libpq, and the processor time of a run is the program's and its
// server session's together (the server's from /proc, so the server must run
// on this machine), printed as server_cpu beside each run.
//   build/bench/bench_sales

#include "CBILLFrmBilling.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQBenchBareRows.h"
#include "ZQBenchCount.h"
#include "ZQBenchPg.h"
#include "ZQBenchRatio.h"
#include "ZQDialect.h"
#include "ZQDocumentRoad.h"
#include "ZQHeldRows.h"
#include "ZQSchema.h"
#include "ZQStockEngine.h"
#include "ZQStockService.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <ctime>

namespace {

using F = CBILLFrmBilling;

// The processor time of this thread, in seconds.
double threadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
// The processor time the stock costing of the saves took (on this thread).
double g_costingCpu = 0;

// The clerk of the benchmark holds every right.
struct AllRights : ZQRightsProvider {
    int HasRight(const QString&, unsigned, const QString&) override { return 1; }
};

// The invoice's items: the pen, then P001, P002, ...
QString itemCode(int i) { return i == 0 ? QStringLiteral("PEN") : QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')); }

struct Company {
    AllRights rights;
    QTemporaryDir dir;
    QString file;
    CQDataSource ds;
    // earlierSales: sales of each of the invoice's items saved before it, one
    // or two lines each, on the days from 3 January to 9 May.
    bool pg = false;
    explicit Company(int earlierSales = 0, bool onPg = false, int items = 1) : pg(onPg)
    {
        if (pg) {
            ZQBenchPgFreshSchema(ds, QStringLiteral("zq_bench_sales"));
        } else {
            file = dir.filePath(QStringLiteral("s.db"));
            if (!ds.Connect(QStringLiteral("Provider=SQLite;Mode=Create;Data Source=") + file))
                ZQBenchDie("connect", ds.GetLastError());
        }
        QString err;
        if (!ZQApplyCompanySchema(ds, &err))
            ZQBenchDie("company schema", err);
        QStringList rows;
        // The deposits of customers, where the company schema does not keep them yet.
        if (!ds.Dialect().TableExists(ds, QStringLiteral("ZQARDeposit")))
            rows << "CREATE TABLE ZQARDeposit (DocNo TEXT PRIMARY KEY, DocDate TEXT, ArCode TEXT, refno TEXT,"
                    " BillBalance DOUBLE PRECISION DEFAULT 0)";
        for (int m = 1; m <= 12; ++m) {
            const QDate first(2026, m, 1);
            rows << QStringLiteral("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (%1, '%2', '%3', 1)")
                        .arg(m)
                        .arg(first.toString("yyyy/MM/dd"), first.addMonths(1).addDays(-1).toString("yyyy/MM/dd"));
        }
        rows << "INSERT INTO ZQConfigurations (CompanyName, AutoPostGL, MultiCurrency, DefItemBillType) VALUES ('Bench', 0, 0, 1)"
             << "INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('1130', 'Receivables', 1), ('4100', 'Sales', 1),"
                " ('2150', 'VAT', 1), ('5100', 'Cost', 1), ('1150', 'Stock', 1), ('2160', 'Deposits', 1)"
             << "INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) VALUES"
                " ('CR01', 'Credit sale', 9, 'SV', 'Sales', 1)"
             << "INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('CR01', 1, '1130', 0, 1),"
                " ('CR01', 2, '4100', 1, 2), ('CR01', 3, '2150', 1, 3), ('CR01', 4, '5100', 0, 11), ('CR01', 5, '1150', 1, 11)"
             << "INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main')"
             << "INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf', 'WH1')"
             << "INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece')"
             << "INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode,"
                " DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus)"
                " VALUES ('PEN', 'Pen', 'Pen', 0, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 10, 0, 1, 1)"
             << "INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('PEN', 'WH1', 'S1')"
             << "INSERT INTO ZQFinishGoods (DocNo, DocDate, SumOfAmount, IsCompleteSave) VALUES ('IN1', '2026/01/02', 6000000, 1)"
             << "INSERT INTO ZQFinishGoodsSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount, LineNumber,"
                " TransState, PackingRate1, PackingRate2) VALUES ('IN1', '2026/01/02', 'PEN', 'WH1', 'S1', 'PCS', 1000000, 6,"
                " 6000000, 0, 0, 1, 1)"
             << "INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, IsMakeTrans, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount)"
                " VALUES ('C1', 'Customer', 'Customer', 1, 0, 30, 0, 0, 0)"
             << "INSERT INTO ZQARDeposit (DocNo, DocDate, ArCode, refno, BillBalance) VALUES ('DP1', '2026/01/02', 'C1', 'R-1',"
                " 1000000000)";
        // The other items of an invoice of many, bought in as the pen was.
        for (int i = 1; i < items; ++i) {
            const QString code = itemCode(i);
            rows << QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode, DefSaleUnitCode,"
                                   " DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus)"
                                   " VALUES ('%1', 'Item', 'Item', 0, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 10, 0, 1, 1)")
                        .arg(code)
                 << QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('%1', 'WH1', 'S1')").arg(code)
                 << QStringLiteral("INSERT INTO ZQFinishGoodsSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount,"
                                   " LineNumber, TransState, PackingRate1, PackingRate2) VALUES ('IN1', '2026/01/02', '%1', 'WH1', 'S1',"
                                   " 'PCS', 1000000, 6, 6000000, %2, 0, 1, 1)")
                        .arg(code)
                        .arg(i);
        }
        if (earlierSales > 0) {
            // Sale k on day k * 126 / sales after 3 January, of one line, and
            // of two when k is odd, of item k % items.
            const int sales = earlierSales * items;
            const QString n = pg ? QStringLiteral("WITH n(i) AS (SELECT generate_series(0, %1)) ").arg(sales - 1)
                                 : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                                       .arg(sales - 1);
            const QString day = pg ? QStringLiteral("to_char(DATE '2026-01-03' + i * 126 / %1, 'YYYY/MM/DD')").arg(sales)
                                   : QStringLiteral("strftime('%Y/%m/%d', '2026-01-03', '+' || (i * 126 / %1) || ' days')")
                                         .arg(sales);
            // The code of item i % items, as itemCode() spells it.
            const QString item = QStringLiteral("CASE WHEN i % %1 = 0 THEN 'PEN' ELSE 'P' || %2 END")
                                     .arg(items)
                                     .arg(pg ? QStringLiteral("lpad(CAST(i % %1 AS TEXT), 3, '0')").arg(items)
                                             : QStringLiteral("substr('00' || (i % %1), -3)").arg(items));
            rows << (n + "INSERT INTO ZQArInvoice (DocNo, DocDate, TaxNo, ArCode, IsCompleteSave, IsCancel) SELECT 'E' || i, " + day
                     + ", 'E' || i, 'C1', 1, 0 FROM n");
            for (int line = 0; line < 2; ++line)
                rows << (n + "INSERT INTO ZQArInvoiceSub (DocNo, DocDate, ArCode, ItemCode, WHCode, ShelfCode, UnitCode, Qty, PackingRate1, "
                             "PackingRate2, TransState, LineNumber, MyType) SELECT 'E' || i, " + day
                         + QStringLiteral(", 'C1', %3, 'WH1', 'S1', 'PCS', 1 + i % 5, 1, 1, 0, %1, 4 FROM n WHERE %2")
                               .arg(line)
                               .arg(line == 0 ? QStringLiteral("1 = 1") : QStringLiteral("i % 2 = 1"), item));
        }
        for (const QString& sql : rows)
            if (ds.Execute(sql) < 0)
                ZQBenchDie(qPrintable(sql), ds.GetLastError());
        // The history stands for sales saved one at a time (see ZQBenchMergeTextIndexes).
        if (earlierSales > 0)
            ZQBenchMergeTextIndexes(ds);
        if (earlierSales > 0 && ds.Execute(QStringLiteral("ANALYZE")) < 0)
            ZQBenchDie("analyze", ds.GetLastError());
        ZQSetCompanyDataSource(&ds);
        for (int i = 0; i < items; ++i)
            if (!ZQRecalcStockItem(ds, itemCode(i)))
                ZQBenchDie("stock", ds.GetLastError());
        CZQSWinApp& app = ZQApp();
        app.UserCode = QStringLiteral("BENCH");
        app.SetRightsProvider(&rights);
        app.ZQOption[14] = 1;
        app.TaxRate = 7;
        ZQDocumentRoad::SetStockCosting([](CQDataSource& d, const QStringList& items, const QString&) {
            const double from = threadCpu();
            ZQConsumeStockQueue(d, items);
            g_costingCpu += threadCpu() - from;
        });
        CMyEspeciallyFormView::SetPostWaitPause([](int) {});
    }
    ~Company()
    {
        ZQDocumentRoad::SetStockCosting({});
        ZQApp().SetRightsProvider(nullptr);
        ZQSetCompanyDataSource(nullptr);
    }
};

// A new credit invoice of 100 lines keyed on the form, with its side records.
void key(F& form, const QString& no, int lines, int items)
{
    form.OnRecNew();
    form.SetDlgItemText(F::IDC_DOCNO, no);
    form.SetDlgItemText(F::IDC_TAXNO, no);
    form.GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->SetData(QStringLiteral("10/05/2569"));
    form.GetDlgItemT<CBMergeEdit>(F::IDC_TAXDATE)->SetData(QStringLiteral("10/05/2569"));
    form.SetDlgItemText(F::IDC_ARCODE, QStringLiteral("C1"));
    form.OnKillFocusCustomer();
    for (int row = 0; row < lines; ++row) {
        if (row >= form.Grid()->GetRecordCount())
            form.Grid()->AppendRow();
        form.Grid()->SetData(itemCode(row % items), F::ColItem, row);
        form.SetItemLine(row);
        form.Grid()->SetData(QString::number(1 + row % 5), F::ColQty, row);
        form.CalcLineAmount(row, F::ColQty);
    }
    form.RecalcBillTotals();
    const QString date = QStringLiteral("2026/05/10");
    form.WTaxList = {_WTAX_LIST("service", 1000, 3, 30, "W3", -1, date, no)};
    form.DepositList = {_DEPOSIT_LIST("DP1", "used", 1000, 300, 0, 300, 1, 1, 0, 0, 0, -1, "R-1")};
}

struct Fixture {
    Company company;
    F form;
    ZQScriptedUi ui;
    int next = 0;
    int items;
    explicit Fixture(int earlierSales = 0, bool pg = false, int itemCount = 1) : company(earlierSales, pg, itemCount), items(itemCount)
    {
        form.InitialUpdate();
        form.CreateGLTransOption = 1;
    }
    QString save(int lines)
    {
        const QString no = QStringLiteral("IV%1").arg(++next, 6, 10, QLatin1Char('0'));
        key(form, no, lines, items);
        if (form.RecSave() != 1)
            ZQBenchDie("save", ui.LastMessage() + QLatin1Char(' ') + company.ds.GetLastError());
        return no;
    }
};

// The round trips to the engine of the measured saves (the statements the
// program waited for; on a server those sent with the next go in its trip).
long g_roundTrips = 0;

// The form's record saved as the measured part of an iteration (timed,
// counted as the iteration's one counted part, its server session's
// processor time taken): the statements it
// sent to its engine (held rows sent together count once).
long measuredSave(Fixture& f, ZQBenchServerCpu& server, const char* what)
{
    const long sentBefore = ZQStatementCount(f.company.ds);
    const long tripsBefore = ZQRoundTripCount(f.company.ds);
    server.Start();
    ZQBenchCountOn();
    const int saved = f.form.RecSave();
    ZQBenchCountOff();
    server.Stop();
    if (saved != 1)
        ZQBenchDie(what, f.ui.LastMessage());
    g_roundTrips += ZQRoundTripCount(f.company.ds) - tripsBefore;
    return ZQStatementCount(f.company.ds) - sentBefore;
}

// The statements and round trips of the run's saves, a save.
void reportStatements(benchmark::State& state, long statements)
{
    state.counters["statements"] = benchmark::Counter(double(statements), benchmark::Counter::kAvgIterations);
    state.counters["round_trips"] = benchmark::Counter(double(std::exchange(g_roundTrips, 0)), benchmark::Counter::kAvgIterations);
}

// New invoices of the benchmark's lines saved, one an iteration.
void saveInvoices(benchmark::State& state, Fixture& f)
{
    const int lines = int(state.range(0));
    ZQBenchServerCpu server(f.company.ds);
    g_costingCpu = 0;
    long statements = 0, keyed = 0;
    QList<ZQLoggedStatement> keyLog;
    // ZQ_BENCH_LOG set: the statements of the run's last save are printed,
    // with the time each took to answer, "+" before one that went with the
    // next statement in its round trip (ZQ_BENCH_LOG=keys: those of keying
    // its lines instead).
    const bool logKeys = qEnvironmentVariable("ZQ_BENCH_LOG") == QLatin1String("keys");
    const bool log = qEnvironmentVariableIsSet("ZQ_BENCH_LOG") && !logKeys;
    for (auto _ : state) {
        state.PauseTiming();
        const QString no = QStringLiteral("IV%1").arg(++f.next, 6, 10, QLatin1Char('0'));
        if (logKeys)
            ZQLogStatements(f.company.ds, true);
        const long keyingBefore = ZQStatementCount(f.company.ds);
        key(f.form, no, lines, f.items);
        keyed += ZQStatementCount(f.company.ds) - keyingBefore;
        if (logKeys) {
            keyLog = ZQLoggedStatements(f.company.ds);
            ZQLogStatements(f.company.ds, false);
        }
        if (log)
            ZQLogStatements(f.company.ds, true);
        state.ResumeTiming();
        statements += measuredSave(f, server, "save");
    }
    if (log || logKeys) {
        for (const ZQLoggedStatement& s : logKeys ? keyLog : ZQLoggedStatements(f.company.ds))
            fprintf(stderr, "%8.3f ms %c %s\n", s.ms, s.waited ? ' ' : '+',
                    qPrintable(s.sql.simplified().left(qEnvironmentVariableIntValue("ZQ_BENCH_LOG") > 1 ? 100000 : 300)));
        ZQLogStatements(f.company.ds, false);
    }
    server.Report(state);
    // The statements a save sent to its engine (held rows sent together count once).
    reportStatements(state, statements);
    // The statements keying the invoice's lines on the form sent (not timed).
    state.counters["keying_statements"] = benchmark::Counter(double(keyed), benchmark::Counter::kAvgIterations);
    // Of the save's processor time, what its item's costing took (the program's part).
    state.counters["costing_cpu"] = benchmark::Counter(g_costingCpu, benchmark::Counter::kAvgIterations);
    // What the saves' costings kept equals a replay of the item's whole history.
    for (int i = 0; i < f.items; ++i) {
        const QStringList off = ZQStockDifferencesFromReplay(f.company.ds, itemCode(i));
        if (!off.isEmpty())
            ZQBenchDie("stock after the saves", off.mid(0, 5).join(QStringLiteral("; ")));
    }
}

// The second argument: the items of the invoice, one a line in turn.
int itemsOf(const benchmark::State& state) { return int(state.range(1)); }

void SalesInvoiceSave(benchmark::State& state)
{
    Fixture f(0, false, itemsOf(state));
    saveInvoices(state, f);
}

void PgSalesInvoiceSave(benchmark::State& state)
{
    if (ZQBenchPgMissing(state))
        return;
    Fixture f(0, true, itemsOf(state));
    saveInvoices(state, f);
}

// The save as the program makes it where no processing service runs: the
// goods costed in the save's own unit of work, just before its voucher, and
// nothing costed after the commit (the runs above cost them after the
// commit, as a service would, and build the voucher then). On a file, or on
// the server (pg).
void costedInSave(benchmark::State& state, int earlierSales, bool pg = false)
{
    if (pg && ZQBenchPgMissing(state))
        return;
    Fixture f(earlierSales, pg, itemsOf(state));
    ZQDocumentRoad::SetStockCosting({});
    ZQSetStockInProcess(true);
    saveInvoices(state, f);
    ZQSetStockInProcess(false);
}
void PgSalesInvoiceSaveCostedInSave(benchmark::State& state) { costedInSave(state, 0, true); }
void SalesInvoiceSaveCostedInSave(benchmark::State& state) { costedInSave(state, 0); }
// The first save on a connection alone: what it compiles beside the rows it
// writes (every later save finds its statements compiled).
void SalesInvoiceFirstSaveCostedInSave(benchmark::State& state) { costedInSave(state, 0); }
void SalesInvoiceSaveCostedInSaveAfterSales(benchmark::State& state, int earlierSales) { costedInSave(state, earlierSales); }

// The save on a company whose invoice items have a history of earlier
// sales (the second argument: the items, as in the save's).
void SalesInvoiceSaveAfterSales(benchmark::State& state, int earlierSales)
{
    Fixture f(earlierSales, false, itemsOf(state));
    saveInvoices(state, f);
}

void PgSalesInvoiceSaveAfterSales(benchmark::State& state, int earlierSales)
{
    if (ZQBenchPgMissing(state))
        return;
    Fixture f(earlierSales, true, itemsOf(state));
    saveInvoices(state, f);
}

void SalesInvoiceLoad(benchmark::State& state)
{
    Fixture f;
    const QString no = f.save(int(state.range(0)));
    for (auto _ : state) {
        const ZQBenchIteration counted;
        if (f.form.LoadRecord(no) != 1)
            ZQBenchDie("load", f.company.ds.GetLastError());
    }
}

void SalesInvoiceCancel(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        state.PauseTiming();
        const QString no = f.save(int(state.range(0)));
        f.form.LoadRecord(no);
        f.ui.AnswerText(QStringLiteral("YES"));
        state.ResumeTiming();
        const ZQBenchIteration counted;
        if (!f.form.OnCommand(F::CMD_CANCEL) || f.form.LastRoadResult().outcome != ZQRoadResult::Done)
            ZQBenchDie("cancel", f.ui.LastMessage());
    }
}

// One invoice of the benchmark's lines and items (the second argument) loaded
// and saved again with every line's quantity changed, one edit an iteration:
// the stored version's effects taken back (its deposit use among them) and
// the new ones applied, its items costed in the save. Its statements are
// counted as a save's are.
void editInvoice(benchmark::State& state, bool pg)
{
    if (pg && ZQBenchPgMissing(state))
        return;
    Fixture f(0, pg, itemsOf(state));
    // Loaded, the invoice counts the deposit it uses in its totals: its
    // voucher books the deposit.
    if (f.company.ds.Execute(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) "
                                            "VALUES ('CR01', 6, '2160', 0, 8)"))
        < 0)
        ZQBenchDie("deposit's posting", f.company.ds.GetLastError());
    ZQDocumentRoad::SetStockCosting({});
    ZQSetStockInProcess(true);
    const int lines = int(state.range(0));
    const QString no = f.save(lines);
    ZQBenchServerCpu server(f.company.ds);
    long statements = 0;
    int edit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (f.form.LoadRecord(no) != 1)
            ZQBenchDie("load", f.company.ds.GetLastError());
        ++edit;
        for (int row = 0; row < lines; ++row) {
            f.form.Grid()->SetData(QString::number(1 + (row + edit) % 5), F::ColQty, row);
            f.form.CalcLineAmount(row, F::ColQty);
        }
        f.form.RecalcBillTotals();
        // As the deposit dialog's OK does: the deposit used counts in the totals.
        f.form.SumOfDeposit1 = 0;
        for (const _DEPOSIT_LIST& d : std::as_const(f.form.DepositList))
            f.form.SumOfDeposit1 += d.Amount;
        f.form.CalcBillTax();
        state.ResumeTiming();
        statements += measuredSave(f, server, "edit");
    }
    ZQSetStockInProcess(false);
    server.Report(state);
    reportStatements(state, statements);
    for (int i = 0; i < f.items; ++i) {
        const QStringList off = ZQStockDifferencesFromReplay(f.company.ds, itemCode(i));
        if (!off.isEmpty())
            ZQBenchDie("stock after the edits", off.mid(0, 5).join(QStringLiteral("; ")));
    }
}
void SalesInvoiceEditCostedInSave(benchmark::State& state) { editInvoice(state, false); }
void PgSalesInvoiceEditCostedInSave(benchmark::State& state) { editInvoice(state, true); }

// The rows one save of the benchmark's lines stored (on SQLite), and the last
// rowid of every table before it.
// With updated, also the rows it changed that were there before it (as a
// save that costs its goods in its own unit of work changes them).
struct SavedSave {
    Fixture f;
    std::map<QString, qint64> before;
    ZQSavedRows rows;
    ZQSavedUpdates updates;
    explicit SavedSave(int lines, int items, int earlierSales = 0, bool updated = false) : f(earlierSales, false, items)
    {
        // After a history, the first save's costing also keeps its items'
        // states at the start of the new day (a row an item), which the
        // saves after it on that day do not: the rows taken are a later save's.
        if (earlierSales > 0)
            f.save(lines);
        if (updated) {
            ZQDocumentRoad::SetStockCosting({});
            ZQSetStockInProcess(true);
            // The save's first statements compiled, and its items' states
            // kept after a save on the day, as a later save finds them.
            f.save(lines);
        }
        before = ZQBenchLastRows(f.company.ds);
        const ZQBenchTableRows found = updated ? ZQBenchRowsNow(f.company.ds, before) : ZQBenchTableRows();
        f.save(lines);
        rows.take(f.company.ds, before);
        if (updated) {
            updates.take(f.company.ds, found);
            ZQSetStockInProcess(false);
        }
    }
};

// The rows of one save written bare, one write an iteration, into the
// company the save found.
void writeBareRows(benchmark::State& state, SavedSave& s)
{
    ZQBareDb b(s.f.company.file);
    // Every row the save added is taken out again before each bare write.
    auto clear = [&] {
        b.exec("BEGIN");
        for (const auto& [t, last] : s.before)
            b.exec(QStringLiteral("DELETE FROM %1 WHERE rowid > %2").arg(t).arg(last).toUtf8());
        b.exec("COMMIT");
    };
    clear();
    for (auto _ : state) {
        ZQBenchCountOn();
        s.rows.write(b);
        ZQBenchCountOff();
        state.PauseTiming();
        clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(s.rows.count);
}

void BareRows(benchmark::State& state)
{
    SavedSave s(int(state.range(0)), itemsOf(state));
    writeBareRows(state, s);
}

// The least a save that costs its goods in its own unit of work can write:
// the rows it inserted and, in the same transaction, the rows it changed
// (its items' stock figures and kept states, its customer's and deposit's
// balances), the columns it changed, as bare prepared statements.
void BareRowsAndUpdates(benchmark::State& state)
{
    SavedSave s(int(state.range(0)), itemsOf(state), 0, true);
    ZQBareDb b(s.f.company.file);
    // Each write finds the file as the save found it.
    auto clear = [&] {
        b.exec("BEGIN");
        for (const auto& [t, last] : s.before)
            b.exec(QStringLiteral("DELETE FROM %1 WHERE rowid > %2").arg(t).arg(last).toUtf8());
        s.updates.writeIn(b, false);
        b.exec("COMMIT");
    };
    clear();
    for (auto _ : state) {
        ZQBenchCountOn();
        b.exec("BEGIN IMMEDIATE");
        s.rows.writeIn(b);
        s.updates.writeIn(b);
        b.exec("COMMIT");
        ZQBenchCountOff();
        state.PauseTiming();
        clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(s.rows.count);
    state.counters["rows_updated"] = double(s.updates.count);
}

// The same on the company of the save after earlier sales of its items.
void BareRowsAfterSales(benchmark::State& state, int earlierSales)
{
    SavedSave s(int(state.range(0)), itemsOf(state), earlierSales);
    writeBareRows(state, s);
}

// The same rows by bare libpq into a PostgreSQL company as the save found it
// (after earlierSales of each item), taken out again after each write.
void pgBareRows(benchmark::State& state, int earlierSales)
{
    if (ZQBenchPgMissing(state))
        return;
    const SavedSave s(int(state.range(0)), itemsOf(state));
    Company company(earlierSales, true, itemsOf(state));
    ZQBarePg b(ZQBenchPgConnInfo(), QStringLiteral("zq_bench_sales"));
    const ZQBarePgRows rows(b, s.rows);
    ZQBenchServerCpu server(b.BackendPid());
    for (auto _ : state) {
        server.Start();
        ZQBenchCountOn();
        rows.write(b);
        ZQBenchCountOff();
        server.Stop();
        state.PauseTiming();
        rows.clear(b);
        state.ResumeTiming();
    }
    server.Report(state);
    state.counters["rows"] = double(s.rows.count);
}

void PgBareRows(benchmark::State& state) { pgBareRows(state, 0); }
void PgBareRowsAfterSales(benchmark::State& state, int earlierSales) { pgBareRows(state, earlierSales); }

} // namespace

namespace {
// Saves a run: twenty, or ZQ_BENCH_SAVES (two runs of different lengths under
// a counting tool give one save's count as their difference).
int saves()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ZQ_BENCH_SAVES", &ok);
    return ok && n > 0 ? n : 20;
}
} // namespace

// The same number of saves a run (and as many bare writes beside them), as
// below: each save adds to the day of the next one, so a run of its own
// length would give a figure that changes with the machine's speed.
BENCHMARK(SalesInvoiceSave)->Unit(benchmark::kMillisecond)->Args({100, 1})->Args({100, 100})->Iterations(saves());
BENCHMARK(SalesInvoiceSaveCostedInSave)->Unit(benchmark::kMillisecond)->Args({100, 1})->Args({100, 100})->Iterations(saves());
BENCHMARK(SalesInvoiceFirstSaveCostedInSave)->Unit(benchmark::kMillisecond)->Args({100, 100})->Iterations(1);
BENCHMARK(SalesInvoiceLoad)->Unit(benchmark::kMillisecond)->Arg(100);
BENCHMARK(SalesInvoiceCancel)->Unit(benchmark::kMillisecond)->Arg(100);
BENCHMARK(SalesInvoiceEditCostedInSave)->Unit(benchmark::kMillisecond)->Args({100, 100})->Iterations(saves());
BENCHMARK(BareRows)->Unit(benchmark::kMillisecond)->Args({100, 1})->Args({100, 100})->Iterations(saves());
BENCHMARK(BareRowsAndUpdates)->Unit(benchmark::kMillisecond)->Args({100, 100})->Iterations(saves());
// The same number of saves on both, so that what the saves add to the day of
// the invoice is the same on both.
// Of the invoice of 100 items, each item's history a hundredth as long (10
// and 1,000 earlier sales of each).
BENCHMARK_CAPTURE(SalesInvoiceSaveAfterSales, SmallCompany, 100)->Unit(benchmark::kMillisecond)->Args({100, 1})->Iterations(saves());
BENCHMARK_CAPTURE(SalesInvoiceSaveAfterSales, BigCompany, 10000)->Unit(benchmark::kMillisecond)->Args({100, 1})->Iterations(saves());
BENCHMARK_CAPTURE(SalesInvoiceSaveAfterSales, SmallCompanyOf100Items, 10)->Unit(benchmark::kMillisecond)->Args({100, 100})->Iterations(saves());
BENCHMARK_CAPTURE(SalesInvoiceSaveAfterSales, BigCompanyOf100Items, 1000)->Unit(benchmark::kMillisecond)->Args({100, 100})->Iterations(saves());
BENCHMARK_CAPTURE(SalesInvoiceSaveCostedInSaveAfterSales, BigCompanyOf100Items, 1000)->Unit(benchmark::kMillisecond)->Args({100, 100})->Iterations(saves());
BENCHMARK_CAPTURE(BareRowsAfterSales, SmallCompanyOf100Items, 10)->Unit(benchmark::kMillisecond)->Args({100, 100})->Iterations(saves());
BENCHMARK_CAPTURE(BareRowsAfterSales, BigCompanyOf100Items, 1000)->Unit(benchmark::kMillisecond)->Args({100, 100})->Iterations(saves());
BENCHMARK(PgSalesInvoiceSave)->Unit(benchmark::kMillisecond)->Args({100, 1})->Args({100, 100})->Iterations(saves());
BENCHMARK(PgSalesInvoiceSaveCostedInSave)->Unit(benchmark::kMillisecond)->Args({100, 1})->Args({100, 100})->Iterations(saves());
BENCHMARK(PgBareRows)->Unit(benchmark::kMillisecond)->Args({100, 1})->Args({100, 100})->Iterations(saves());
BENCHMARK(PgSalesInvoiceEditCostedInSave)->Unit(benchmark::kMillisecond)->Args({100, 100})->Iterations(saves());
BENCHMARK_CAPTURE(PgSalesInvoiceSaveAfterSales, SmallCompany, 100)->Unit(benchmark::kMillisecond)->Args({100, 1})->Iterations(saves());
BENCHMARK_CAPTURE(PgSalesInvoiceSaveAfterSales, BigCompany, 10000)->Unit(benchmark::kMillisecond)->Args({100, 1})->Iterations(saves());
BENCHMARK_CAPTURE(PgSalesInvoiceSaveAfterSales, SmallCompanyOf100Items, 10)->Unit(benchmark::kMillisecond)->Args({100, 100})->Iterations(saves());
BENCHMARK_CAPTURE(PgSalesInvoiceSaveAfterSales, BigCompanyOf100Items, 1000)->Unit(benchmark::kMillisecond)->Args({100, 100})->Iterations(saves());
BENCHMARK_CAPTURE(PgBareRowsAfterSales, SmallCompanyOf100Items, 10)->Unit(benchmark::kMillisecond)->Args({100, 100})->Iterations(saves());
BENCHMARK_CAPTURE(PgBareRowsAfterSales, BigCompanyOf100Items, 1000)->Unit(benchmark::kMillisecond)->Args({100, 100})->Iterations(saves());

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ZQTexts::Instance().LoadShipped();
    benchmark::Initialize(&argc, argv);
    ZQBenchRatioReporter reporter("SalesInvoiceSave", "BareRows", "its rows as bare inserts");
    reporter.Also("SalesInvoiceSaveCostedInSave", "BareRows", "its rows as bare inserts");
    reporter.Also("SalesInvoiceSaveCostedInSave", "BareRowsAndUpdates", "its rows inserted and updated bare");
    reporter.Also("BigCompany", "SmallCompany", "the same on a hundredth of the history");
    ZQBenchRunSpecified(&reporter);
    benchmark::Shutdown();
    return ZQBenchExitCode("bench_sales");
}
