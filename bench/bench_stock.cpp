// The stock engine on SQLite, each figure on a big company beside the same
// on a small one (a hundredth of it):
// - the recalculation of every item (1,000 items with 100,000 purchase and
//   sales lines; 10 items with 1,000), routine (nothing changed, nothing to
//   write) and from nothing, beside one ordered scan of the same rows;
// - the stock of one item at a date;
// - the costing of a saved 20-line sale of 20 items, as the program costs it
//   right after the commit, when each item has 10,000 earlier sales (100 on
//   the small company).
// Time, or instructions with bench/count.sh, e.g.
//   bench/count.sh build/bench/bench_stock BM_StockCostSavedSale_BigCompany=BM_StockCostSavedSale_SmallCompany

#include "ZQBenchBareRows.h"
#include "ZQBenchCount.h"
#include "ZQBenchFail.h"
#include "ZQBenchRatio.h"
#include "ZQDataAccess.h"
#include "ZQSchema.h"
#include "ZQStockEngine.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

void exec(CQDataSource& ds, const QString& sql, const QVariantList& params = {})
{
    if (ds.Execute(sql, params) < 0)
        ZQBenchDie(qPrintable(sql), ds.GetLastError());
}

// Rows numbered 0 to count - 1, as i.
QString numbered(long count)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(count - 1);
}

struct Company {
    QTemporaryDir dir;
    CQDataSource ds;
    Company()
    {
        if (!ds.Connect(QStringLiteral("Provider=SQLite;Mode=Create;Data Source=") + dir.filePath("s.db")))
            ZQBenchDie("connect", ds.GetLastError());
        QString error;
        if (!ZQApplyCompanySchema(ds, &error))
            ZQBenchDie("schema", error);
    }
    void queueAll() { exec(ds, "INSERT INTO ProcessStock (ItemCode, DocDate) SELECT Code, NULL FROM ZQItem"); }
};

// Items "I0000"...; purchases on odd days and sales on even days of 2026,
// ten lines a document, each line of another item: documents of each kind.
struct Trading : Company {
    int items, docs;
    Trading(int itemCount, int docCount) : items(itemCount), docs(docCount)
    {
        CQUnitOfWork uow(ds);
        exec(ds, numbered(items) + "INSERT INTO ZQItem (Code, Name1, DefStkUnitCode, StockType, CostType) "
                                   "SELECT printf('I%04d', i), 'Item', 'PC', 0, 0 FROM n");
        exec(ds, numbered(docs) + "INSERT INTO ZQAPInvoice (DocNo, DocDate, IsCompleteSave, IsCancel) SELECT 'B' || i, "
                                  "strftime('%Y/%m/%d', '2026-01-01', '+' || ((i * 2) % 364) || ' days'), 1, 0 FROM n");
        exec(ds, numbered(docs) + "INSERT INTO ZQArInvoice (DocNo, DocDate, IsCompleteSave, IsCancel) SELECT 'S' || i, "
                                  "strftime('%Y/%m/%d', '2026-01-02', '+' || ((i * 2) % 364) || ' days'), 1, 0 FROM n");
        exec(ds, (numbered(docs * 10) + "INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, "
                                        "HomeAmount, PackingRate1, PackingRate2, TransState, LineNumber) SELECT 'B' || (i / 10), "
                                        "strftime('%Y/%m/%d', '2026-01-01', '+' || (((i / 10) * 2) % 364) || ' days'), "
                                        "printf('I%04d', (i * 7) % %1), 'W' || (i % 3), 'S', 'PC', 10, 1000 + (i % 97), 1, 1, 0, "
                                        "i % 10 FROM n")
                     .arg(items));
        exec(ds, (numbered(docs * 10) + "INSERT INTO ZQArInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, "
                                        "PackingRate1, PackingRate2, TransState, LineNumber) SELECT 'S' || (i / 10), "
                                        "strftime('%Y/%m/%d', '2026-01-02', '+' || (((i / 10) * 2) % 364) || ' days'), "
                                        "printf('I%04d', (i * 7) % %1), 'W' || (i % 3), 'S', 'PC', 7, 1, 1, 0, i % 10 FROM n")
                     .arg(items));
        if (!uow.Commit())
            ZQBenchDie("movements", ds.GetLastError());
        exec(ds, "ANALYZE");
        queueAll();
        if (ZQConsumeStockQueue(ds) != items) // the first run writes every cost
            ZQBenchDie("recalculation", ds.GetLastError());
    }
    long lines() const { return long(docs) * 20; }
};

// Twenty items "H00".."H19", each bought once and sold `sales` times, one
// line a sale, over the two years before 2026/12/31; every item costed.
struct History : Company {
    QStringList items;
    explicit History(int sales)
    {
        for (int i = 0; i < 20; ++i)
            items << QString::asprintf("H%02d", i);
        CQUnitOfWork uow(ds);
        exec(ds, numbered(20) + "INSERT INTO ZQItem (Code, Name1, DefStkUnitCode, StockType, CostType) "
                                "SELECT printf('H%02d', i), 'Item', 'PC', 0, 0 FROM n");
        exec(ds, "INSERT INTO ZQAPInvoice (DocNo, DocDate, IsCompleteSave, IsCancel) VALUES ('OPEN', '2025/01/01', 1, 0)");
        exec(ds, numbered(20) + "INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, HomeAmount, "
                                "PackingRate1, PackingRate2, TransState, LineNumber) SELECT 'OPEN', '2025/01/01', printf('H%02d', i), "
                                "'W1', 'S', 'PC', 1000000, 50000000 + i, 1, 1, 0, i FROM n");
        // Sale k of item j on day k * 729 / sales of the two years.
        const long all = long(sales) * 20;
        exec(ds, (numbered(all) + "INSERT INTO ZQArInvoice (DocNo, DocDate, IsCompleteSave, IsCancel) SELECT 'E' || i, "
                                  "strftime('%Y/%m/%d', '2025-01-02', '+' || ((i / 20) * 728 / %1) || ' days'), 1, 0 FROM n")
                     .arg(sales));
        exec(ds, (numbered(all) + "INSERT INTO ZQArInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, "
                                  "PackingRate1, PackingRate2, TransState, LineNumber) SELECT 'E' || i, "
                                  "strftime('%Y/%m/%d', '2025-01-02', '+' || ((i / 20) * 728 / %1) || ' days'), "
                                  "printf('H%02d', i % 20), 'W1', 'S', 'PC', 1 + i % 3, 1, 1, 0, 0 FROM n")
                     .arg(sales));
        if (!uow.Commit())
            ZQBenchDie("history", ds.GetLastError());
        exec(ds, "ANALYZE");
        queueAll();
        if (ZQConsumeStockQueue(ds) != 20)
            ZQBenchDie("history costing", ds.GetLastError());
    }
};

// The companies, made when first asked for, dropped before the program ends
// (while the data layer they use still stands).
std::map<bool, std::unique_ptr<Trading>>& tradingCompanies()
{
    static std::map<bool, std::unique_ptr<Trading>> c;
    return c;
}
std::map<bool, std::unique_ptr<History>>& historyCompanies()
{
    static std::map<bool, std::unique_ptr<History>> c;
    return c;
}

Trading& trading(bool big)
{
    auto& p = tradingCompanies()[big];
    if (!p)
        p.reset(big ? new Trading(1000, 5000) : new Trading(10, 50));
    return *p;
}

History& history(bool big)
{
    auto& p = historyCompanies()[big];
    if (!p)
        p.reset(new History(big ? 10000 : 100));
    return *p;
}

// Baseline: the same rows read once in order, every column the engine reads.
void StockScan(benchmark::State& state, bool big)
{
    Trading& c = trading(big);
    for (auto _ : state) {
        ZQBenchCountOn();
        long rows = 0;
        for (const char* t : {"ZQAPInvoiceSub", "ZQArInvoiceSub"}) {
            CQRowset rs(c.ds);
            if (!rs.Open(QStringLiteral("SELECT ItemCode, RowOrder, DocNo, DocDate, behindindex, MyType, Qty, PackingRate1, "
                                        "PackingRate2, RemainQty, WHCode, ShelfCode, LotNumber, LineNumber, IsLockCost, "
                                        "SumOfCost, HomeAmount FROM %1 ORDER BY ItemCode, DocDate")
                             .arg(QLatin1String(t)),
                         QVariantList{}))
                ZQBenchDie("scan", c.ds.GetLastError());
            for (; !rs.IsEOF(); rs.FetchRow()) {
                for (int col = 1; col <= 17; ++col)
                    benchmark::DoNotOptimize(rs.GetFieldValue(col));
                ++rows;
            }
        }
        ZQBenchCountOff();
        if (rows != c.lines())
            ZQBenchDie("scan", QStringLiteral("%1 rows").arg(rows));
    }
}

// Every item recalculated through the queue, as the recalculation tool does;
// the costs are already right, as in a routine recalculation, so nothing is
// written.
void StockRecalcAll(benchmark::State& state, bool big)
{
    Trading& c = trading(big);
    for (auto _ : state) {
        ZQBenchPause(state);
        c.queueAll();
        ZQBenchResume(state);
        ZQBenchCountOn();
        const int done = ZQConsumeStockQueue(c.ds);
        ZQBenchCountOff();
        if (done != c.items)
            ZQBenchDie("recalculation", c.ds.GetLastError());
    }
}

// The same after every cost and balance was lost: everything is written again.
void StockRecalcAllFromNothing(benchmark::State& state, bool big)
{
    Trading& c = trading(big);
    for (auto _ : state) {
        state.PauseTiming();
        exec(c.ds, "UPDATE ZQArInvoiceSub SET SumOfCost = NULL");
        exec(c.ds, "UPDATE ZQAPInvoiceSub SET SumOfCost = NULL");
        exec(c.ds, "DELETE FROM ZQStkWarehouse");
        exec(c.ds, "DELETE FROM ZQStkCheckpoint");
        c.queueAll();
        state.ResumeTiming();
        ZQBenchCountOn();
        const int done = ZQConsumeStockQueue(c.ds);
        ZQBenchCountOff();
        if (done != c.items)
            ZQBenchDie("recalculation", c.ds.GetLastError());
    }
}

void StockAtDate(benchmark::State& state, bool big)
{
    Trading& c = trading(big);
    std::vector<ZQStockBalance> out;
    const QString item = big ? QStringLiteral("I0500") : QStringLiteral("I0005");
    for (auto _ : state) {
        ZQBenchCountOn();
        const bool read = ZQStockAtDate(c.ds, item, QStringLiteral("2026/06/30"), out);
        ZQBenchCountOff();
        if (!read || out.empty())
            ZQBenchDie("stock at a date", c.ds.GetLastError());
    }
}

// A sale of 20 lines, one of each item, saved on the last day of 2026 and
// costed as after its commit (queued as a new sale). Between iterations the
// sale is taken away again and its items costed, so that every iteration
// costs the same sale on the same history.
void StockCostSavedSale(benchmark::State& state, bool big)
{
    History& c = history(big);
    auto queue = [&] {
        for (const QString& item : c.items)
            exec(c.ds, "INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                       "VALUES (?, '2026/12/31', 0, 1, 11, 1)",
                 {item});
    };
    for (auto _ : state) {
        ZQBenchPause(state);
        exec(c.ds, "INSERT INTO ZQArInvoice (DocNo, DocDate, IsCompleteSave, IsCancel) VALUES ('BENCH', '2026/12/31', 1, 0)");
        for (int i = 0; i < 20; ++i)
            exec(c.ds, "INSERT INTO ZQArInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, PackingRate1, "
                       "PackingRate2, TransState, LineNumber) VALUES ('BENCH', '2026/12/31', ?, 'W1', 'S', 'PC', 2, 1, 1, 0, ?)",
                 {c.items[i], i});
        queue();
        ZQBenchResume(state);
        ZQBenchCountOn();
        const int done = ZQConsumeStockQueue(c.ds, c.items);
        ZQBenchCountOff();
        if (done != 20)
            ZQBenchDie("costing", c.ds.GetLastError());
        ZQBenchPause(state);
        exec(c.ds, "DELETE FROM ZQArInvoiceSub WHERE DocNo = 'BENCH'");
        exec(c.ds, "DELETE FROM ZQArInvoice WHERE DocNo = 'BENCH'");
        queue();
        if (ZQConsumeStockQueue(c.ds, c.items) != 20)
            ZQBenchDie("costing", c.ds.GetLastError());
        ZQBenchResume(state);
    }
}

void registerBoth(const char* name, void (*fn)(benchmark::State&, bool))
{
    for (bool big : {false, true})
        benchmark::RegisterBenchmark((std::string(name) + (big ? "_BigCompany" : "_SmallCompany")).c_str(),
                                     [fn, big](benchmark::State& s) { fn(s, big); })
            ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerBoth("BM_StockScan", StockScan);
    registerBoth("BM_StockRecalcAll", StockRecalcAll);
    registerBoth("BM_StockRecalcAllFromNothing", StockRecalcAllFromNothing);
    registerBoth("BM_StockAtDate", StockAtDate);
    registerBoth("BM_StockCostSavedSale", StockCostSavedSale);
    ZQBenchRatioReporter reporter("RecalcAll", "Scan", "one ordered scan of the same rows");
    reporter.Also("BigCompany", "SmallCompany", "the same on the small company");
    ZQBenchRunSpecified(&reporter);
    benchmark::Shutdown();
    tradingCompanies().clear();
    historyCompanies().clear();
    return ZQBenchExitCode("bench_stock");
}
