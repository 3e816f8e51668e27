// The stock engine on SQLite, over 100,000 movements of 1,000 items (purchase
// and sales lines): a recalculation of every item beside one ordered scan of
// the same rows through the data layer; the stock of one item at a date; and
// the costing of the items of one saved 100-line document in-process.

#include "ZQBenchBareRows.h"
#include "ZQBenchCount.h"
#include "ZQBenchRatio.h"
#include "ZQDataAccess.h"
#include "ZQSchema.h"
#include "ZQStockEngine.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kItems = 1000;
constexpr int kDocs = 5000; // of each kind, 10 lines each: 100,000 lines

void exec(CQDataSource& ds, const QString& sql, const QVariantList& params = {})
{
    if (ds.Execute(sql, params) < 0)
        ZQBenchDie(qPrintable(sql), ds.GetLastError());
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
        CQUnitOfWork uow(ds);
        const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
        exec(ds, (n + "INSERT INTO ZQItem (Code, Name1, DefStkUnitCode, StockType, CostType) "
                      "SELECT printf('I%04d', i), 'Item', 'PC', 0, 0 FROM n").arg(kItems - 1));
        // Purchases on odd days, sales on even days of 2026; each document has 10 items.
        exec(ds, (n + "INSERT INTO ZQAPInvoice (DocNo, DocDate, IsCompleteSave, IsCancel) SELECT 'B' || i, "
                      "strftime('%Y/%m/%d', '2026-01-01', '+' || ((i * 2) % 364) || ' days'), 1, 0 FROM n").arg(kDocs - 1));
        exec(ds, (n + "INSERT INTO ZQArInvoice (DocNo, DocDate, IsCompleteSave, IsCancel) SELECT 'S' || i, "
                      "strftime('%Y/%m/%d', '2026-01-02', '+' || ((i * 2) % 364) || ' days'), 1, 0 FROM n").arg(kDocs - 1));
        exec(ds, (n + "INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, HomeAmount, "
                      "PackingRate1, PackingRate2, TransState, LineNumber) SELECT 'B' || (i / 10), "
                      "strftime('%Y/%m/%d', '2026-01-01', '+' || (((i / 10) * 2) % 364) || ' days'), printf('I%04d', (i * 7) % 1000), "
                      "'W' || (i % 3), 'S', 'PC', 10, 1000 + (i % 97), 1, 1, 0, i % 10 FROM n")
                     .arg(kDocs * 10 - 1));
        exec(ds, (n + "INSERT INTO ZQArInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, "
                      "PackingRate1, PackingRate2, TransState, LineNumber) SELECT 'S' || (i / 10), "
                      "strftime('%Y/%m/%d', '2026-01-02', '+' || (((i / 10) * 2) % 364) || ' days'), printf('I%04d', (i * 7) % 1000), "
                      "'W' || (i % 3), 'S', 'PC', 7, 1, 1, 0, i % 10 FROM n")
                     .arg(kDocs * 10 - 1));
        if (!uow.Commit())
            ZQBenchDie("movements", ds.GetLastError());
        exec(ds, "ANALYZE");
    }
    void queueAll() { exec(ds, "INSERT INTO ProcessStock (ItemCode, DocDate) SELECT Code, NULL FROM ZQItem"); }
};

Company& company()
{
    static std::unique_ptr<Company> c(new Company);
    return *c;
}

// Baseline: the same rows read once in order, every column the engine reads.
void BM_StockScan(benchmark::State& state)
{
    Company& c = company();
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
        if (rows != kDocs * 20)
            ZQBenchDie("scan", QStringLiteral("%1 rows").arg(rows));
    }
}
BENCHMARK(BM_StockScan)->Unit(benchmark::kMillisecond);

// Every item recalculated through the queue; the costs are already right, as
// in a routine recalculation.
void BM_StockRecalcAll(benchmark::State& state)
{
    Company& c = company();
    c.queueAll();
    if (ZQConsumeStockQueue(c.ds) != kItems) // the first run writes every cost
        ZQBenchDie("recalculation", c.ds.GetLastError());
    for (auto _ : state) {
        state.PauseTiming();
        c.queueAll();
        state.ResumeTiming();
        ZQBenchCountOn();
        const int done = ZQConsumeStockQueue(c.ds);
        ZQBenchCountOff();
        if (done != kItems)
            ZQBenchDie("recalculation", c.ds.GetLastError());
    }
}
BENCHMARK(BM_StockRecalcAll)->Unit(benchmark::kMillisecond);

// The same after every cost and balance was lost: everything is written again.
void BM_StockRecalcAllFromNothing(benchmark::State& state)
{
    Company& c = company();
    for (auto _ : state) {
        state.PauseTiming();
        exec(c.ds, "UPDATE ZQArInvoiceSub SET SumOfCost = NULL");
        exec(c.ds, "UPDATE ZQAPInvoiceSub SET SumOfCost = NULL");
        exec(c.ds, "DELETE FROM ZQStkWarehouse");
        c.queueAll();
        state.ResumeTiming();
        ZQBenchCountOn();
        const int done = ZQConsumeStockQueue(c.ds);
        ZQBenchCountOff();
        if (done != kItems)
            ZQBenchDie("recalculation", c.ds.GetLastError());
    }
}
BENCHMARK(BM_StockRecalcAllFromNothing)->Unit(benchmark::kMillisecond);

void BM_StockAtDate(benchmark::State& state)
{
    Company& c = company();
    std::vector<ZQStockBalance> out;
    for (auto _ : state) {
        ZQBenchCountOn();
        const bool read = ZQStockAtDate(c.ds, QStringLiteral("I0500"), QStringLiteral("2026/06/30"), out);
        ZQBenchCountOff();
        if (!read || out.empty())
            ZQBenchDie("stock at a date", c.ds.GetLastError());
    }
}
BENCHMARK(BM_StockAtDate)->Unit(benchmark::kMillisecond);

// A sale of 100 lines of 100 items saved; its items costed as after the commit.
void BM_StockCostSavedDocument(benchmark::State& state)
{
    Company& c = company();
    QStringList items;
    for (int i = 0; i < 100; ++i)
        items << QString::asprintf("I%04d", i * 10);
    static bool saved = false; // the function runs more than once
    const bool first = !saved;
    saved = true;
    if (first)
        exec(c.ds, "INSERT INTO ZQArInvoice (DocNo, DocDate, IsCompleteSave, IsCancel) VALUES ('BENCH', '2026/12/30', 1, 0)");
    for (int i = 0; i < 100 && first; ++i)
        exec(c.ds, "INSERT INTO ZQArInvoiceSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, PackingRate1, PackingRate2, "
                   "TransState, LineNumber) VALUES ('BENCH', '2026/12/30', ?, 'W1', 'S', 'PC', 1, 1, 1, 0, ?)",
             {items[i], i});
    // The sale's items queued as its save queues them (sales dispatch, edited).
    auto queue = [&] {
        for (const QString& item : items)
            exec(c.ds, "INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
                       "VALUES (?, '2026/12/30', 0, 1, 11, 2)",
                 {item});
    };
    if (first) {
        queue();
        if (ZQConsumeStockQueue(c.ds, items) != 100) // costed once, as after its first save
            ZQBenchDie("costing", c.ds.GetLastError());
    }
    for (auto _ : state) {
        state.PauseTiming();
        // A changed quantity each time, so that every line's cost is written.
        exec(c.ds, "UPDATE ZQArInvoiceSub SET Qty = Qty + 1 WHERE DocNo = 'BENCH'");
        queue();
        state.ResumeTiming();
        ZQBenchCountOn();
        const int done = ZQConsumeStockQueue(c.ds, items);
        ZQBenchCountOff();
        if (done != 100)
            ZQBenchDie("costing", c.ds.GetLastError());
    }
}
BENCHMARK(BM_StockCostSavedDocument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ZQBenchRatioReporter reporter("RecalcAll", "Scan", "one ordered scan of the same rows");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
