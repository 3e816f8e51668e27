// The ledger engine on SQLite: queued customer deposits posted from the
// posting queue; over 1,000,000 posted voucher lines, a year's trial balance
// read from the period balances, one deposit posted at once, and a full
// rebuild of the period balances beside one grouped read of the same lines.

#include "CGLAutoProcess.h"
#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"
#include "ZQPostQueue.h"
#include "ZQBenchVoucherLines.h"
#include "ZQSchema.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kDeposits = 10000;
constexpr int kVouchers = 500000; // two lines each

void exec(CQDataSource& ds, const QString& sql, const QVariantList& params = {})
{
    if (ds.Execute(sql, params) < 0)
        qFatal("%s: %s", qPrintable(sql), qPrintable(ds.GetLastError()));
}

struct Company {
    QTemporaryDir dir;
    CQDataSource ds;
    explicit Company(bool lines)
    {
        ds.Connect(QStringLiteral("Provider=SQLite;Mode=Create;Data Source=") + dir.filePath("l.db"));
        QString error;
        if (!ZQApplyCompanySchema(ds, &error))
            qFatal("schema: %s", qPrintable(error));
        exec(ds, "INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (0, '2025/01/01', '2025/12/31', 1)");
        for (int m = 1; m <= 12; ++m) {
            const QDate first(2026, m, 1);
            exec(ds, "INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (?, ?, ?, 1)",
                 {m, first.toString("yyyy/MM/dd"), first.addMonths(1).addDays(-1).toString("yyyy/MM/dd")});
        }
        exec(ds, "INSERT INTO ZQConfigurations (CompanyName, AutoPostGL) VALUES ('Bench', 1)");
        exec(ds, "INSERT INTO ZQGLFormat (Code, FormatGroup, GLBookCode, GLDescription) VALUES ('DEP01', 7, 'RV', 'Deposit')");
        exec(ds, "INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES "
                 "('DEP01', 1, '1110', 0, 4), ('DEP01', 2, '2150', 1, 1), ('DEP01', 3, '2160', 1, 2)");
        exec(ds, "CREATE TABLE IF NOT EXISTS ZQARDeposit (DocNo TEXT, DocDate TEXT, ARCode TEXT, MyDescription TEXT, "
                 "CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1, DepartCode TEXT, ProjectCode TEXT, "
                 "AllocateCode TEXT, BeforeTaxAmount DOUBLE PRECISION DEFAULT 0, TaxAmount DOUBLE PRECISION DEFAULT 0, "
                 "SumCashAmount DOUBLE PRECISION DEFAULT 0, GLFormat TEXT, GLTransData TEXT, IsCancel INTEGER DEFAULT 0, "
                 "IsPostGL INTEGER DEFAULT 0)");
        exec(ds, "CREATE INDEX IF NOT EXISTS ZQARDeposit_DocNo ON ZQARDeposit (DocNo)");
        if (lines) {
            // 500,000 posted vouchers of two lines over 2026 and 200 accounts.
            CQUnitOfWork uow(ds);
            ZQBenchVoucherLines(ds, kVouchers,
                                QStringLiteral("CASE WHEN i % 4 = 0 THEN '1110' ELSE CAST(1200 + (i % 37) AS TEXT) END"));
            exec(ds, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                    "INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsConfirm) SELECT "
                                    "'JV' || i, 'GL', 0, strftime('%Y/%m/%d', '2026-01-01', '+' || (i % 365) || ' days'), "
                                    "100 + (i % 50), 1 FROM n")
                         .arg(kVouchers - 1));
            uow.Commit();
            exec(ds, "ANALYZE");
            CGLAutoProcess p(&ds);
            if (!p.RebuildAll())
                qFatal("rebuild: %s", qPrintable(p.GetLastError()));
            // The first voucher change after a rebuild records the periods' keys once.
            p.OnProcessPeriod(QStringLiteral("JV0"), QString(), QStringLiteral("GL"), 0);
        }
    }
};

Company& big()
{
    static Company c(true);
    return c;
}

void queueDeposits(CQDataSource& ds, int from)
{
    CQUnitOfWork uow(ds);
    for (int i = 0; i < kDeposits; ++i) {
        const QString no = QStringLiteral("DP%1").arg(from + i, 7, 10, QLatin1Char('0'));
        const QString date = QDate(2026, 1 + i % 12, 1 + i % 28).toString("yyyy/MM/dd");
        exec(ds,
             "INSERT INTO ZQARDeposit (DocNo, DocDate, ARCode, BeforeTaxAmount, TaxAmount, SumCashAmount, GLFormat, "
             "GLTransData) VALUES (?, ?, 'C001', 100, 7, 107, 'DEP01', '0')",
             {no, date});
        exec(ds, "INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup) VALUES (?, 5, ?, 5)", {no, date});
    }
    uow.Commit();
}

void BM_PostQueuedDeposits(benchmark::State& state)
{
    Company c(false);
    int from = 0;
    for (auto _ : state) {
        state.PauseTiming();
        queueDeposits(c.ds, from);
        from += kDeposits;
        std::vector<ZQQueueRow> rows;
        ZQReadPostQueue(c.ds, rows);
        state.ResumeTiming();
        const ZQQueueResult r = ZQProcessPostQueue(c.ds, rows);
        if (r.posted != kDeposits)
            state.SkipWithError("not every deposit was posted");
    }
    state.SetItemsProcessed(state.iterations() * kDeposits);
}
BENCHMARK(BM_PostQueuedDeposits)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TrialBalanceOfTheYear(benchmark::State& state)
{
    CQDataSource& ds = big().ds;
    for (auto _ : state) {
        CQRowset rs(ds);
        rs.Open(QStringLiteral("SELECT AccountCode, SUM(Debit) AS d, SUM(Credit) AS c FROM ZQPeriodBalance WHERE PeriodNo "
                               "BETWEEN 1 AND 12 GROUP BY AccountCode ORDER BY AccountCode"));
        double sum = 0;
        for (; !rs.IsEOF(); rs.FetchRow())
            sum += rs.GetFieldValueDouble(2) - rs.GetFieldValueDouble(3);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TrialBalanceOfTheYear)->Unit(benchmark::kMillisecond);

void BM_OneDepositPostedAtOnce(benchmark::State& state)
{
    CQDataSource& ds = big().ds;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString no = QStringLiteral("NOW%1").arg(i++);
        exec(ds,
             "INSERT INTO ZQARDeposit (DocNo, DocDate, ARCode, BeforeTaxAmount, TaxAmount, SumCashAmount, GLFormat, "
             "GLTransData) VALUES (?, '2026/06/15', 'C001', 100, 7, 107, 'DEP01', '0')",
             {no});
        state.ResumeTiming();
        CGLTLSProcess p(&ds);
        p.m_DocNo = no;
        p.m_Source = 5;
        p.m_GLGroup = 5;
        if (p.PostDocument(0, 1, 0) != ZQPostStatus::Posted)
            state.SkipWithError("not posted");
    }
}
BENCHMARK(BM_OneDepositPostedAtOnce)->Unit(benchmark::kMillisecond);

void BM_GroupByBaseline(benchmark::State& state)
{
    CQDataSource& ds = big().ds;
    for (auto _ : state) {
        CQRowset rs(ds);
        rs.Open(QStringLiteral("SELECT AccountCode, SUM(Debit) AS d, SUM(Credit) AS c FROM ZQTransSub WHERE IsConfirm = 1 "
                               "GROUP BY AccountCode"));
        benchmark::DoNotOptimize(rs.GetRecordCount());
    }
}
BENCHMARK(BM_GroupByBaseline)->Unit(benchmark::kMillisecond);

void BM_RebuildAllBalances(benchmark::State& state)
{
    CQDataSource& ds = big().ds;
    for (auto _ : state) {
        CGLAutoProcess p(&ds);
        if (!p.RebuildAll())
            state.SkipWithError("rebuild failed");
    }
}
BENCHMARK(BM_RebuildAllBalances)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
