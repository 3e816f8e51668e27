// The ledger engine on SQLite, and on PostgreSQL when ZQ_TEST_PG names a
// server (the ...Pg... runs: without one they fail): queued customer deposits posted from the
// posting queue (on PostgreSQL beside the same statements by bare libpq); over 1,000,000 posted voucher lines, a year's trial balance
// read from the period balances, one deposit posted at once, and a full
// rebuild of the period balances beside its baselines: bare sqlite3 reading
// the same balances (each month's sums by account) with one GROUP BY over
// the same lines, and bare sqlite3 writing the tables the rebuild writes (the
// period balances by INSERT ... SELECT ... GROUP BY, the record of lines that
// left emptied) in one transaction (on PostgreSQL the same by bare libpq).
//   build/bench/bench_ledger [--vouchers=N]   (N posted vouchers of two lines, 500,000)

#include "CGLAutoProcess.h"
#include "CGLTLSProcess.h"
#include "ZQBenchBareRows.h"
#include "ZQBenchCount.h"
#include "ZQBenchPg.h"
#include "ZQBenchRatio.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQPostQueue.h"
#include "ZQBenchVoucherLines.h"
#include "ZQSchema.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>
#include <sqlite3.h>

namespace {

constexpr int kDeposits = 10000;
int kVouchers = 500000; // two lines each; --vouchers=N

void exec(CQDataSource& ds, const QString& sql, const QVariantList& params = {})
{
    if (ds.Execute(sql, params) < 0)
        ZQBenchDie(qPrintable(sql), ds.GetLastError());
}

struct Company {
    QTemporaryDir dir;
    QString file, schema; // the SQLite file, or the PostgreSQL schema
    CQDataSource ds;
    std::vector<std::tuple<int, QString, QString>> periods; // number, first and last day
    explicit Company(bool lines, bool pg = false)
    {
        if (pg) {
            schema = lines ? QStringLiteral("zq_bench_ledger") : QStringLiteral("zq_bench_ledger_queue");
            ZQBenchPgFreshSchema(ds, schema);
        } else {
            file = dir.filePath("l.db");
            if (!ds.Connect(QStringLiteral("Provider=SQLite;Mode=Create;Data Source=") + file))
                ZQBenchDie("connect", ds.GetLastError());
        }
        QString error;
        if (!ZQApplyCompanySchema(ds, &error))
            ZQBenchDie("schema", error);
        periods.push_back({0, QStringLiteral("2025/01/01"), QStringLiteral("2025/12/31")});
        for (int m = 1; m <= 12; ++m) {
            const QDate first(2026, m, 1);
            periods.push_back({m, first.toString("yyyy/MM/dd"), first.addMonths(1).addDays(-1).toString("yyyy/MM/dd")});
        }
        for (const auto& [no, start, stop] : periods)
            exec(ds, "INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (?, ?, ?, 1)", {no, start, stop});
        exec(ds, "INSERT INTO ZQConfigurations (CompanyName, AutoPostGL) VALUES ('Bench', 1)");
        exec(ds, "INSERT INTO ZQGLFormat (Code, FormatGroup, GLBookCode, GLDescription) VALUES ('DEP01', 7, 'RV', 'Deposit')");
        exec(ds, "INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES "
                 "('DEP01', 1, '1110', 0, 4), ('DEP01', 2, '2150', 1, 1), ('DEP01', 3, '2160', 1, 2)");
        if (lines) {
            // 500,000 posted vouchers of two lines over 2026 and 200 accounts.
            CQUnitOfWork uow(ds);
            ZQBenchVoucherLines(ds, kVouchers,
                                QStringLiteral("CASE WHEN i % 4 = 0 THEN '1110' ELSE CAST(1200 + (i % 37) AS TEXT) END"));
            exec(ds, (pg ? QString() : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                                                 .arg(kVouchers - 1))
                         + QStringLiteral("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsConfirm) SELECT "
                                          "'JV' || i, 'GL', 0, %1, 100 + (i % 50), 1 FROM %2")
                               .arg(ZQBenchVoucherDay(pg),
                                    pg ? QStringLiteral("generate_series(0, %1) AS n(i)").arg(kVouchers - 1) : QStringLiteral("n")));
            if (!uow.Commit())
                ZQBenchDie("voucher lines", ds.GetLastError());
            exec(ds, "ANALYZE");
            CGLAutoProcess p(&ds);
            if (!p.RebuildAll())
                ZQBenchDie("rebuild", p.GetLastError());
            // One voucher brought up to date after the rebuild, as a clerk's save does.
            if (!p.OnProcessPeriod(QStringLiteral("JV0"), QString(), QStringLiteral("GL"), 0))
                ZQBenchDie("period keys", p.GetLastError());
        }
    }
};

Company& big()
{
    static Company c(true);
    return c;
}

// The same ledger on the PostgreSQL server ZQ_TEST_PG names.
Company& bigPg()
{
    static Company c(true, true);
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
    if (!uow.Commit())
        ZQBenchDie("queued deposits", ds.GetLastError());
}

void postQueuedDeposits(benchmark::State& state, bool pg)
{
    if (pg && ZQBenchPgMissing(state))
        return;
    Company c(false, pg);
    int from = 0;
    ZQBenchServerCpu server(c.ds); // the server session's time, on PostgreSQL
    for (auto _ : state) {
        state.PauseTiming();
        queueDeposits(c.ds, from);
        from += kDeposits;
        std::vector<ZQQueueRow> rows;
        if (!ZQReadPostQueue(c.ds, rows) || int(rows.size()) != kDeposits)
            ZQBenchDie("queue", c.ds.GetLastError());
        state.ResumeTiming();
        ZQBenchCountOn();
        server.Start();
        const ZQQueueResult r = ZQProcessPostQueue(c.ds, rows);
        server.Stop();
        ZQBenchCountOff();
        if (r.posted != kDeposits)
            ZQBenchDie("queue", r.problems.join('\n'));
    }
    state.SetItemsProcessed(state.iterations() * kDeposits);
    server.Report(state);
}
void BM_PostQueuedDeposits(benchmark::State& state) { postQueuedDeposits(state, false); }
void BM_PgPostQueuedDeposits(benchmark::State& state) { postQueuedDeposits(state, true); }
BENCHMARK(BM_PostQueuedDeposits)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime(); // documents per second of wall time
BENCHMARK(BM_PgPostQueuedDeposits)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The queued deposits' baseline: the statements the posting sends for them,
// by bare libpq, each prepared once: for each run of 400 numbers the
// documents taken, then for each deposit its look-up in the voucher tables,
// its three lines and its header (the keys of its period balances are those
// of the lines written: nothing is read back); the documents marked posted and their queue rows deleted 400
// to a statement (the period balances' few sums a unit are left out).
void BM_PgPostQueuedDepositsBare(benchmark::State& state)
{
    if (ZQBenchPgMissing(state))
        return;
    Company c(false, true);
    ZQBarePg b(ZQBenchPgConnInfo(), c.schema);
    const auto prepare = [&](const char* name, const char* sql) {
        PGresult* r = PQprepare(b.c, name, sql, 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            ZQBenchDie(sql, QString::fromUtf8(PQresultErrorMessage(r)));
        PQclear(r);
    };
    // Each prepared again every 1,000 deposits: a plan the server settles on
    // after a statement's first runs is kept for as long as it lives, and
    // one settled on over the empty tables reads them whole once they fill
    // (the data layer prepares its own again after 256, 1,024, ... runs).
    const auto prepareAll = [&] {
        b.exec("DEALLOCATE ALL");
        prepare("held", "SELECT 1 FROM ZQTrans WHERE DocNo = $1 UNION ALL SELECT 1 FROM ZQTransSub WHERE DocNo = $1 UNION ALL "
                        "SELECT 1 FROM ZQPeriodBalanceDoc WHERE DocNo = $1 UNION ALL SELECT 1 FROM ZQGLChq WHERE DocNo = $1 LIMIT 1");
        prepare("lines", "INSERT INTO ZQTransSub (FDebit, FCredit, Debit, Credit, LineNumber, BookCode, DocDate, DocNo, AccountCode, "
                         "Source, IsConfirm, BatchNo) VALUES (107, 0, 107, 0, 1, 'RV', $1, $2, '1110', 5, 1, 'GLNULL'), "
                         "(0, 100, 0, 100, 2, 'RV', $1, $2, '2150', 5, 1, 'GLNULL'), (0, 7, 0, 7, 3, 'RV', $1, $2, '2160', 5, 1, 'GLNULL')");
        prepare("header", "INSERT INTO ZQTrans (BookCode, DocDate, DocNo, Amount, FAmount, FExchangeRate, MyDescription, Source, "
                          "IsConfirm, BatchNo) VALUES ('RV', $1, $2, 107, 107, 1, 'Deposit', 5, 1, 'GLNULL')");
    };
    const auto run = [&](const char* name, std::vector<QByteArray> values) {
        std::vector<const char*> v;
        for (const QByteArray& x : values)
            v.push_back(x.constData());
        PGresult* r = PQexecPrepared(b.c, name, int(v.size()), v.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            ZQBenchDie(name, QString::fromUtf8(PQresultErrorMessage(r)));
        PQclear(r);
    };
    // A statement of a list of numbers, planned with them.
    const auto listed = [&](const QByteArray& head, const QByteArray& tail, const std::vector<QByteArray>& numbers) {
        QByteArray marks;
        std::vector<const char*> v;
        for (const QByteArray& n : numbers) {
            marks += (marks.isEmpty() ? "$" : ",$") + QByteArray::number(int(v.size()) + 1);
            v.push_back(n.constData());
        }
        const QByteArray sql = head + marks + tail;
        PGresult* r = PQexecParams(b.c, sql.constData(), int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            ZQBenchDie(sql.constData(), QString::fromUtf8(PQresultErrorMessage(r)));
        const int rows = PQresultStatus(r) == PGRES_TUPLES_OK ? PQntuples(r) : atoi(PQcmdTuples(r));
        PQclear(r);
        return rows;
    };
    int from = 0;
    ZQBenchServerCpu server(b.BackendPid());
    for (auto _ : state) {
        state.PauseTiming();
        queueDeposits(c.ds, from);
        std::vector<std::pair<QByteArray, QByteArray>> deposits; // number, date
        for (int i = 0; i < kDeposits; ++i)
            deposits.push_back({QStringLiteral("DP%1").arg(from + i, 7, 10, QLatin1Char('0')).toUtf8(),
                                QDate(2026, 1 + i % 12, 1 + i % 28).toString("yyyy/MM/dd").toUtf8()});
        from += kDeposits;
        state.ResumeTiming();
        const ZQBenchIteration counted;
        server.Start();
        b.exec("BEGIN");
        long taken = 0;
        for (size_t at = 0; at < deposits.size(); at += 400) {
            std::vector<QByteArray> numbers;
            for (size_t i = at; i < std::min(deposits.size(), at + 400); ++i)
                numbers.push_back(deposits[i].first);
            taken += listed("SELECT * FROM ZQARDeposit WHERE COALESCE(GLTransData, '0') IN ('0', '') AND "
                            "COALESCE(IsCancel, 0) = 0 AND DocNo IN (",
                            ") ORDER BY DocDate, DocNo FOR UPDATE", numbers);
            for (size_t i = at; i < std::min(deposits.size(), at + 400); ++i) {
                if (i % 1000 == 0)
                    prepareAll();
                const auto& [no, date] = deposits[i];
                run("held", {no});
                run("lines", {date, no});
                run("header", {date, no});
            }
            listed("UPDATE ZQARDeposit SET IsPostGL = 1 WHERE DocNo IN (", ")", numbers);
        }
        b.exec("COMMIT");
        b.exec("BEGIN");
        for (size_t at = 0; at < deposits.size(); at += 400) {
            std::vector<QByteArray> numbers;
            for (size_t i = at; i < std::min(deposits.size(), at + 400); ++i)
                numbers.push_back(deposits[i].first);
            listed("DELETE FROM ZQGLPostque WHERE Source = 5 AND DocNo IN (", ")", numbers);
        }
        b.exec("COMMIT");
        server.Stop();
        if (taken != kDeposits)
            ZQBenchDie("bare postings", QStringLiteral("%1 deposits taken").arg(taken));
    }
    state.SetItemsProcessed(state.iterations() * kDeposits);
    server.Report(state);
}
BENCHMARK(BM_PgPostQueuedDepositsBare)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The ledger of 1,000,000 lines of the engine named, or none (a failed run) without a server.
Company* ledger(benchmark::State& state, bool pg)
{
    if (pg && ZQBenchPgMissing(state))
        return nullptr;
    return pg ? &bigPg() : &big();
}

void trialBalanceOfTheYear(benchmark::State& state, bool pg)
{
    Company* c = ledger(state, pg);
    if (!c)
        return;
    CQDataSource& ds = c->ds;
    ZQBenchServerCpu server(ds); // the server session's time, on PostgreSQL
    for (auto _ : state) {
        ZQBenchCountOn();
        server.Start();
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT AccountCode, SUM(Debit) AS d, SUM(Credit) AS c FROM ZQPeriodBalance WHERE "
                                    "PeriodNo BETWEEN 1 AND 12 GROUP BY AccountCode ORDER BY AccountCode")))
            ZQBenchDie("trial balance", ds.GetLastError());
        double sum = 0;
        long accounts = 0;
        for (; !rs.IsEOF(); rs.FetchRow(), ++accounts)
            sum += rs.GetFieldValueDouble(2) - rs.GetFieldValueDouble(3);
        server.Stop();
        ZQBenchCountOff();
        if (accounts < 237 || std::abs(sum) > 0.001)
            ZQBenchDie("trial balance", QStringLiteral("%1 accounts, difference %2").arg(accounts).arg(sum));
    }
    server.Report(state);
}
void BM_TrialBalanceOfTheYear(benchmark::State& state) { trialBalanceOfTheYear(state, false); }
void BM_PgTrialBalanceOfTheYear(benchmark::State& state) { trialBalanceOfTheYear(state, true); }
BENCHMARK(BM_TrialBalanceOfTheYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgTrialBalanceOfTheYear)->Unit(benchmark::kMillisecond);

// A deposit saved, and its voucher posted at once as the save's posting does.
void saveDeposit(CQDataSource& ds, const QString& no)
{
    exec(ds,
         "INSERT INTO ZQARDeposit (DocNo, DocDate, ARCode, BeforeTaxAmount, TaxAmount, SumCashAmount, GLFormat, "
         "GLTransData) VALUES (?, '2026/06/15', 'C001', 100, 7, 107, 'DEP01', '0')",
         {no});
}
void postAtOnce(CQDataSource& ds, const QString& no)
{
    CGLTLSProcess p(&ds);
    p.m_DocNo = no;
    p.m_Source = 5;
    p.m_GLGroup = 5;
    if (p.PostDocument(0, 1, 0) != ZQPostStatus::Posted)
        ZQBenchDie("post at once", p.GetLastError());
}

void oneDepositPostedAtOnce(benchmark::State& state, bool pg)
{
    Company* c = ledger(state, pg);
    if (!c)
        return;
    CQDataSource& ds = c->ds;
    static int i = 0; // the function runs more than once
    ZQBenchServerCpu server(ds); // the server session's time, on PostgreSQL
    for (auto _ : state) {
        state.PauseTiming();
        const QString no = QStringLiteral("NOW%1").arg(i++);
        saveDeposit(ds, no);
        state.ResumeTiming();
        ZQBenchCountOn();
        server.Start();
        postAtOnce(ds, no);
        server.Stop();
        ZQBenchCountOff();
    }
    server.Report(state);
}
// The same, the first posting after each full rebuild (on PostgreSQL the
// rebuild's table of the days' sums makes the session prepare its
// statements again).
void firstDepositAfterARebuild(benchmark::State& state, bool pg)
{
    Company* c = ledger(state, pg);
    if (!c)
        return;
    CQDataSource& ds = c->ds;
    static int i = 0;
    ZQBenchServerCpu server(ds);
    for (auto _ : state) {
        state.PauseTiming();
        CGLAutoProcess rebuild(&ds);
        if (!rebuild.RebuildAll())
            ZQBenchDie("rebuild", rebuild.GetLastError());
        const QString no = QStringLiteral("AFTER%1").arg(i++);
        saveDeposit(ds, no);
        state.ResumeTiming();
        const ZQBenchIteration counted;
        server.Start();
        postAtOnce(ds, no);
        server.Stop();
    }
    server.Report(state);
}
void BM_FirstDepositAfterARebuild(benchmark::State& state) { firstDepositAfterARebuild(state, false); }
void BM_PgFirstDepositAfterARebuild(benchmark::State& state) { firstDepositAfterARebuild(state, true); }
BENCHMARK(BM_FirstDepositAfterARebuild)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PgFirstDepositAfterARebuild)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OneDepositPostedAtOnce(benchmark::State& state) { oneDepositPostedAtOnce(state, false); }
void BM_PgOneDepositPostedAtOnce(benchmark::State& state) { oneDepositPostedAtOnce(state, true); }
BENCHMARK(BM_OneDepositPostedAtOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgOneDepositPostedAtOnce)->Unit(benchmark::kMillisecond);

// One grouped read of the posted lines by bare sqlite3, its rows stepped through.
void bareGroupBy(benchmark::State& state, const char* sql, long atLeast)
{
    Company& c = big();
    ZQBareDb b(c.file);
    sqlite3_stmt* st = b.prepare(sql);
    for (auto _ : state) {
        ZQBenchCountOn();
        long groups = 0;
        double sum = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
            sum += sqlite3_column_double(st, 1) - sqlite3_column_double(st, 2);
            ++groups;
        }
        sqlite3_reset(st);
        ZQBenchCountOff();
        if (rc != SQLITE_DONE || groups < atLeast || std::abs(sum) > 0.001)
            ZQBenchDie(sql, QString::fromUtf8(sqlite3_errmsg(b.db)));
    }
    sqlite3_finalize(st);
}

// The rebuild's baseline: one GROUP BY over the posted lines, their sums by account.
void BM_RebuildBare(benchmark::State& state)
{
    bareGroupBy(state, "SELECT AccountCode, SUM(Debit), SUM(Credit) FROM ZQTransSub WHERE IsConfirm = 1 GROUP BY AccountCode",
                237);
}
BENCHMARK(BM_RebuildBare)->Unit(benchmark::kMillisecond);

// For comparison: the sums by account and day, from which the balances of any periods are made.
void BM_DaySumsBare(benchmark::State& state)
{
    bareGroupBy(state,
                "SELECT AccountCode || DocDate, SUM(Debit), SUM(Credit) FROM ZQTransSub WHERE IsConfirm = 1 "
                "GROUP BY AccountCode, DocDate",
                365);
}
BENCHMARK(BM_DaySumsBare)->Unit(benchmark::kMillisecond);

// The rebuild's limit: the same tables written by bare sqlite3 in one
// transaction, the balances by one INSERT ... SELECT over the posted lines.
void BM_RebuildBareInsert(benchmark::State& state)
{
    Company& c = big();
    ZQBareDb b(c.file);
    for (auto _ : state) {
        ZQBenchCountOn();
        const QByteArray sql = "BEGIN IMMEDIATE;"
                         "DELETE FROM ZQPeriodBalance;"
                         "INSERT INTO ZQPeriodBalance (PeriodNo, AccountCode, StartDate, StopDate, Debit, Credit) "
                         "SELECT p.PeriodNo, d.AccountCode, p.StartDate, p.StopDate, round(SUM(d.Debit), 2), round(SUM(d.Credit), 2) "
                         "FROM (SELECT AccountCode, DocDate, SUM(Debit) AS Debit, SUM(Credit) AS Credit FROM ZQTransSub "
                         "WHERE IsConfirm = 1 GROUP BY AccountCode, DocDate) d "
                         "JOIN ZQPeriod p ON d.DocDate >= p.StartDate AND d.DocDate <= p.StopDate GROUP BY p.PeriodNo, d.AccountCode;"
                         "DELETE FROM ZQPeriodBalanceDoc;"
                         "COMMIT;";
        b.exec(sql);
        ZQBenchCountOff();
    }
}
BENCHMARK(BM_RebuildBareInsert)->Unit(benchmark::kMillisecond);

// The same on PostgreSQL by bare libpq: the grouped read, its rows taken.
void BM_PgRebuildBare(benchmark::State& state)
{
    Company* c = ledger(state, true);
    if (!c)
        return;
    ZQBarePg b(ZQBenchPgConnInfo(), c->schema);
    ZQBenchServerCpu server(b.BackendPid());
    for (auto _ : state) {
        const ZQBenchIteration counted;
        server.Start();
        PGresult* r = b.query("SELECT AccountCode, SUM(Debit), SUM(Credit) FROM ZQTransSub WHERE IsConfirm = 1 GROUP BY AccountCode");
        double sum = 0;
        for (int row = 0; row < PQntuples(r); ++row)
            sum += atof(PQgetvalue(r, row, 1)) - atof(PQgetvalue(r, row, 2));
        const int groups = PQntuples(r);
        PQclear(r);
        server.Stop();
        if (groups < 237 || std::abs(sum) > 0.001)
            ZQBenchDie("bare grouped read", QStringLiteral("%1 accounts, difference %2").arg(groups).arg(sum));
    }
    server.Report(state);
}
BENCHMARK(BM_PgRebuildBare)->Unit(benchmark::kMillisecond);

// The rebuild's limit on PostgreSQL: the same tables written by bare libpq in
// one transaction, by the same INSERT ... SELECT statements, rounded as the
// program rounds there.
void BM_PgRebuildBareInsert(benchmark::State& state)
{
    Company* c = ledger(state, true);
    if (!c)
        return;
    ZQBarePg b(ZQBenchPgConnInfo(), c->schema);
    ZQBenchServerCpu server(b.BackendPid());
    for (auto _ : state) {
        const ZQBenchIteration counted;
        server.Start();
        const QByteArray sql = "BEGIN;"
                         "DELETE FROM ZQPeriodBalance;"
                         "INSERT INTO ZQPeriodBalance (PeriodNo, AccountCode, StartDate, StopDate, Debit, Credit) "
                         "SELECT p.PeriodNo, d.AccountCode, p.StartDate, p.StopDate, "
                         "CAST(ROUND(CAST(SUM(d.Debit) AS NUMERIC), 2) AS DOUBLE PRECISION), "
                         "CAST(ROUND(CAST(SUM(d.Credit) AS NUMERIC), 2) AS DOUBLE PRECISION) "
                         "FROM (SELECT AccountCode, DocDate, SUM(Debit) AS Debit, SUM(Credit) AS Credit FROM ZQTransSub "
                         "WHERE IsConfirm = 1 GROUP BY AccountCode, DocDate) d "
                         "JOIN ZQPeriod p ON d.DocDate >= p.StartDate AND d.DocDate <= p.StopDate GROUP BY p.PeriodNo, d.AccountCode, "
                         "p.StartDate, p.StopDate;"
                         "DELETE FROM ZQPeriodBalanceDoc;"
                         "COMMIT;";
        b.exec(sql);
        server.Stop();
    }
    server.Report(state);
}
BENCHMARK(BM_PgRebuildBareInsert)->Unit(benchmark::kMillisecond);

// The rebuild, with the department switched on where `byDepartment` (the
// lines carry none: the same rows, the codes grouped all the same). On
// PostgreSQL the server's parallel workers, which read the lines for the
// rebuild as for the bare grouped read, are not in server_cpu (the session's
// own process): compare the wall times.
void rebuildLayer(benchmark::State& state, bool pg, bool byDepartment = false)
{
    Company* c = ledger(state, pg);
    if (!c)
        return;
    CQDataSource& ds = c->ds;
    exec(ds, "UPDATE ZQConfigurations SET DepartSeparate = ?", {byDepartment ? 1 : 0});
    ZQBenchServerCpu server(ds); // the server session's time, on PostgreSQL
    for (auto _ : state) {
        ZQBenchCountOn();
        server.Start();
        CGLAutoProcess p(&ds);
        const int rebuilt = p.RebuildAll();
        server.Stop();
        ZQBenchCountOff();
        if (!rebuilt)
            ZQBenchDie("rebuild", p.GetLastError());
    }
    exec(ds, "UPDATE ZQConfigurations SET DepartSeparate = 0");
    server.Report(state);
}
void BM_RebuildLayer(benchmark::State& state) { rebuildLayer(state, false); }
void BM_PgRebuildLayer(benchmark::State& state) { rebuildLayer(state, true); }
void BM_RebuildLayerByDepartment(benchmark::State& state) { rebuildLayer(state, false, true); }
void BM_PgRebuildLayerByDepartment(benchmark::State& state) { rebuildLayer(state, true, true); }
BENCHMARK(BM_RebuildLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgRebuildLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildLayerByDepartment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgRebuildLayerByDepartment)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (qstrncmp(argv[i], "--vouchers=", 11) == 0) {
            kVouchers = atoi(argv[i] + 11);
            if (kVouchers < 1000)
                ZQBenchDie("--vouchers", QStringLiteral("at least 1000 vouchers"));
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    benchmark::Initialize(&argc, argv);
    ZQBenchRatioReporter reporter("_RebuildLayer", "_RebuildBare", "one GROUP BY over the same lines by bare sqlite3");
    reporter.Also("PgPostQueuedDeposits/", "PgPostQueuedDepositsBare/", "the same statements by bare libpq");
    reporter.Also("_RebuildLayer", "_RebuildBareInsert", "the same tables written by bare INSERT ... SELECT statements");
    reporter.Also("_RebuildLayerByDepartment", "_RebuildBare", "one GROUP BY over the same lines by bare sqlite3, "
                  "the department switched on");
    reporter.Also("PgRebuildLayerByDepartment", "PgRebuildBare", "one GROUP BY over the same lines by bare libpq, "
                  "the department switched on");
    reporter.Also("PgRebuildLayer", "PgRebuildBare", "one GROUP BY over the same lines by bare libpq");
    reporter.Also("PgRebuildLayer", "PgRebuildBareInsert", "the same tables written by bare INSERT ... SELECT statements, libpq");
    reporter.Also("_RebuildLayerByDepartment", "_RebuildBareInsert",
                  "the same tables written by bare INSERT ... SELECT statements without the department");
    reporter.Also("PgRebuildLayerByDepartment", "PgRebuildBareInsert",
                  "the same tables written by bare INSERT ... SELECT statements without the department, libpq");
    ZQBenchRunSpecified(&reporter);
    benchmark::Shutdown();
    return ZQBenchExitCode("bench_ledger");
}
