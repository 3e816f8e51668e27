// A statement on SQLite: a 200-row balance sheet over 12 periods (one
// column a period, and a total column summing the row) computed over a
// ledger of 1,000,000 confirmed voucher lines. The figures come from the
// period balances, so the time hangs on the cells, not on the lines.

#include "CGLAutoProcess.h"
#include "ZQDataAccess.h"
#include "ZQBenchCount.h"
#include "ZQBenchFail.h"
#include "ZQBenchVoucherLines.h"
#include "ZQLedgerSheetEngine.h"
#include "ZQSchema.h"

#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kVouchers = 500000; // two lines each
constexpr int kRows = 200;
constexpr int kPeriods = 12;

void exec(CQDataSource& ds, const QString& sql, const QVariantList& params = {})
{
    if (ds.Execute(sql, params) < 0)
        qFatal("%s: %s", qPrintable(sql), qPrintable(ds.GetLastError()));
}

struct Ledger {
    QTemporaryDir dir;
    CQDataSource ds;
    Ledger()
    {
        ds.Connect(QStringLiteral("Provider=SQLite;Mode=Create;Data Source=") + dir.filePath("fs.db"));
        QString error;
        if (!ZQApplyCompanySchema(ds, &error))
            qFatal("schema: %s", qPrintable(error));
        exec(ds, "INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (0, '2025/01/01', '2025/12/31', 1)");
        for (int m = 1; m <= kPeriods; ++m) {
            const QDate first(2026, m, 1);
            exec(ds, "INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (?, ?, ?, 1)",
                 {m, first.toString("yyyy/MM/dd"), first.addMonths(1).addDays(-1).toString("yyyy/MM/dd")});
        }
        exec(ds, "INSERT INTO ZQConfigurations (CompanyName) VALUES ('Bench')");
        CQUnitOfWork uow(ds);
        // Debits over 200 accounts, credits over 37 others, through 2026.
        ZQBenchVoucherLines(ds, kVouchers, QStringLiteral("CAST(2000 + (i % 37) AS TEXT)"));
        uow.Commit();
        exec(ds, "ANALYZE");
        CGLAutoProcess p(&ds);
        if (!p.RebuildAll())
            qFatal("rebuild: %s", qPrintable(p.GetLastError()));
    }
};

Ledger& ledger()
{
    static Ledger l;
    return l;
}

// Row r: its account in each period's column, the row's total in the last.
void buildSheet(ZQSheetData& sheet)
{
    sheet.m_arColName << QStringLiteral("C1");
    for (int c = 2; c <= kPeriods + 2; ++c)
        sheet.m_arColName << QStringLiteral("C%1").arg(c);
    for (int r = 1; r <= kRows; ++r) {
        auto row = std::make_unique<_ROW_OBJECT>();
        auto label = std::make_unique<_FS_CELL_OBJECT>();
        label->m_strText = QStringLiteral("Account %1").arg(999 + r);
        row->m_lstCells.push_back(std::move(label));
        for (int c = 2; c <= kPeriods + 2; ++c) {
            auto f = std::make_unique<_FS_FML_CELL_OBJECT>();
            f->m_strName = QStringLiteral("C%1R%2").arg(c).arg(r);
            if (c <= kPeriods + 1) {
                f->m_strText = QStringLiteral("ACC(%1)").arg(999 + r);
                f->m_strPeriod = QStringLiteral("PERIOD(NO,%1)").arg(c - 1);
            } else {
                f->m_strText = QStringLiteral("=SUM(R%1,C2:C%2)").arg(r).arg(kPeriods + 1);
            }
            row->m_lstCells.push_back(std::move(f));
        }
        sheet.m_lstRows.push_back(std::move(row));
    }
    sheet.m_nNextRow = kRows + 1;
}

void BM_BalanceSheetOf200RowsOver12Periods(benchmark::State& state)
{
    CQDataSource& ds = ledger().ds;
    ZQSheetData sheet;
    buildSheet(sheet);
    ZQLedgerSheetEngine engine(sheet, &ds);
    engine.m_nComputePeriod = kPeriods;
    for (auto _ : state) {
        const ZQBenchIteration counted;
        engine.Recalculate();
    }
    // Every row's total is its account's year.
    const double total = sheet.RowAt(0)->GetCellAt(kPeriods + 1)->AsFormula()->m_strValue.toDouble();
    CQRowset rs(ds);
    rs.Open(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE AccountCode = '1000' AND IsConfirm = 1"));
    if (std::abs(total - rs.GetFieldValueDouble(1)) > 0.005)
        ZQBenchFail(state, "the total of a row is not its account's year");
    state.SetItemsProcessed(state.iterations() * kRows * (kPeriods + 1));
}
BENCHMARK(BM_BalanceSheetOf200RowsOver12Periods)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ZQBenchRunSpecified();
    benchmark::Shutdown();
    return ZQBenchExitCode("bench_statements");
}
