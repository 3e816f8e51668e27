// The data-access layer against the bare engines, side by side in one run:
// document lines inserted in one unit of work, then read back, at 100,000 and
// 1,000,000 rows, through CQDataSource/CQRowset and through sqlite3's and
// libpq's own API doing the same rows. Each layer run prints its time as a
// ratio of its bare baseline, and the growth of resident memory while reading.
// The bare baselines are the fastest bare ways: sqlite3's prepared insert in
// one transaction, and libpq's COPY; reads as the layer reads, a row held at a
// time: sqlite3 stepping its statement on a connection without mutexes (as
// the layer opens its own), libpq in single-row mode (beside it a cursor
// fetched in blocks, and the whole result at once, which holds every row in
// memory, each as a ratio of the single-row read). The PostgreSQL runs need
// ZQ_TEST_PG to name a connection (libpq syntax) and fail the program without
// it; their processor time includes the server session's. On a busy machine
// the medians of runs taken in turn are the steadier times, and
// bench/count.sh counts the instructions of each run and its baseline:
//   build/bench/bench_dataaccess [--benchmark_filter=Sqlite]
//       [--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true]

#include "ZQBenchCount.h"
#include "ZQBenchFail.h"
#include "ZQBenchPg.h"
#include "ZQBenchRatio.h"
#include "ZQDataAccess.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <map>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

const char* kCreate =
    "CREATE TABLE BenchLine (DocNo TEXT, LineNumber INTEGER, ItemCode TEXT, ItemName TEXT, Qty DOUBLE PRECISION, "
    "Price DOUBLE PRECISION, Amount DOUBLE PRECISION, WHCode TEXT, TransState INTEGER)";
const char* kInsert = "INSERT INTO BenchLine (DocNo, LineNumber, ItemCode, ItemName, Qty, Price, Amount, WHCode, "
                      "TransState) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* kSelect = "SELECT DocNo, LineNumber, ItemCode, ItemName, Qty, Price, Amount, WHCode, TransState FROM BenchLine";

[[noreturn]] void die(const char* what, const QString& why)
{
    fprintf(stderr, "bench_dataaccess: %s: %s\n", what, qPrintable(why));
    std::exit(1);
}

// Resident memory now, in bytes.
long rssBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts.at(1).toLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The greatest growth of resident memory over a read, sampled every 10,000 rows.
struct RssWatch {
    long start = rssBytes(), peak = 0;
    void sample(long row)
    {
        if (row % 10000 == 0)
            peak = std::max(peak, rssBytes() - start);
    }
};

QByteArray itemCode(int i)
{
    char b[16];
    snprintf(b, sizeof b, "ITEM%05d", i % 5000);
    return QByteArray(b);
}
const QByteArray kDoc = "IV6701-0001", kWh = "WH01";
const QByteArray& itemName()
{
    static const QByteArray n = QStringLiteral("สินค้าทดสอบ").toUtf8();
    return n;
}

// ---------------------------------------------------------------- the layer

void layerInsert(CQDataSource& ds, int rows)
{
    CQUnitOfWork uow(ds);
    const QString sql = QString::fromLatin1(kInsert);
    const QString doc = QString::fromLatin1(kDoc), name = QString::fromUtf8(itemName()), wh = QString::fromLatin1(kWh);
    for (int i = 0; i < rows; ++i)
        if (ds.Execute(sql, {doc, i, QString::fromLatin1(itemCode(i)), name, 1.0 + i % 7, 10.25, (1.0 + i % 7) * 10.25,
                             wh, 0})
            != 1)
            die("layer insert", ds.GetLastError());
    if (!uow.Commit())
        die("layer commit", ds.GetLastError());
}

long layerRead(CQDataSource& ds, RssWatch& w)
{
    double sum = 0;
    long n = 0, rows = 0;
    CQRowset rs(ds);
    if (!rs.Open(QString::fromLatin1(kSelect)))
        die("layer read", ds.GetLastError());
    for (; !rs.IsEOF(); rs.FetchRow()) {
        benchmark::DoNotOptimize(rs.GetFieldValue("DocNo"));
        n += rs.GetFieldValueInt("LineNumber");
        benchmark::DoNotOptimize(rs.GetFieldValue("ItemCode"));
        benchmark::DoNotOptimize(rs.GetFieldValue("ItemName"));
        sum += rs.GetFieldValueDouble("Qty") + rs.GetFieldValueDouble("Price") + rs.GetFieldValueDouble("Amount");
        benchmark::DoNotOptimize(rs.GetFieldValue("WHCode"));
        n += rs.GetFieldValueInt("TransState");
        w.sample(++rows);
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(n);
    return rows;
}

// ---------------------------------------------------------------- bare sqlite3

struct SqliteFile {
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    SqliteFile()
    {
        // One thread uses the connection: no mutex guards it, as none guards the layer's.
        if (sqlite3_open_v2(path().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr)
            != SQLITE_OK)
            die("sqlite open", QString::fromUtf8(sqlite3_errmsg(db)));
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        exec(kCreate);
    }
    ~SqliteFile() { sqlite3_close(db); }
    QByteArray path() const { return dir.filePath(QStringLiteral("b.db")).toUtf8(); }
    void exec(const char* sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK)
            die(sql, QString::fromUtf8(err ? err : "?"));
    }
};

void bareSqliteInsert(SqliteFile& f, int rows)
{
    f.exec("BEGIN IMMEDIATE");
    sqlite3_stmt* ins = nullptr;
    if (sqlite3_prepare_v2(f.db, kInsert, -1, &ins, nullptr) != SQLITE_OK)
        die("sqlite prepare", QString::fromUtf8(sqlite3_errmsg(f.db)));
    const QByteArray& name = itemName();
    for (int i = 0; i < rows; ++i) {
        const QByteArray code = itemCode(i);
        sqlite3_bind_text(ins, 1, kDoc.constData(), int(kDoc.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(ins, 2, i);
        sqlite3_bind_text(ins, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 4, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(ins, 5, 1.0 + i % 7);
        sqlite3_bind_double(ins, 6, 10.25);
        sqlite3_bind_double(ins, 7, (1.0 + i % 7) * 10.25);
        sqlite3_bind_text(ins, 8, kWh.constData(), int(kWh.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(ins, 9, 0);
        if (sqlite3_step(ins) != SQLITE_DONE)
            die("sqlite insert", QString::fromUtf8(sqlite3_errmsg(f.db)));
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    f.exec("COMMIT");
}

QString colText(sqlite3_stmt* st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

long bareSqliteRead(SqliteFile& f, RssWatch& w)
{
    sqlite3_stmt* sel = nullptr;
    if (sqlite3_prepare_v2(f.db, kSelect, -1, &sel, nullptr) != SQLITE_OK)
        die("sqlite prepare", QString::fromUtf8(sqlite3_errmsg(f.db)));
    double sum = 0;
    long n = 0, rows = 0;
    while (sqlite3_step(sel) == SQLITE_ROW) {
        benchmark::DoNotOptimize(colText(sel, 0));
        n += sqlite3_column_int(sel, 1);
        benchmark::DoNotOptimize(colText(sel, 2));
        benchmark::DoNotOptimize(colText(sel, 3));
        sum += sqlite3_column_double(sel, 4) + sqlite3_column_double(sel, 5) + sqlite3_column_double(sel, 6);
        benchmark::DoNotOptimize(colText(sel, 7));
        n += sqlite3_column_int(sel, 8);
        w.sample(++rows);
    }
    sqlite3_finalize(sel);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(n);
    return rows;
}

void connectLayer(CQDataSource& ds, const SqliteFile& f)
{
    if (!ds.Connect(QStringLiteral("Provider=SQLite;Data Source=") + QString::fromUtf8(f.path())))
        die("layer connect", ds.GetLastError());
}

void SqliteInsertBare(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        SqliteFile f;
        state.ResumeTiming();
        ZQBenchCountOn();
        bareSqliteInsert(f, int(state.range(0)));
        ZQBenchCountOff();
    }
}

void SqliteInsertLayer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        SqliteFile f;
        CQDataSource ds;
        connectLayer(ds, f);
        state.ResumeTiming();
        ZQBenchCountOn();
        layerInsert(ds, int(state.range(0)));
        ZQBenchCountOff();
    }
}

// The lines read back, by bare sqlite3 or through the layer.
void sqliteRead(benchmark::State& state, bool layer)
{
    SqliteFile f;
    bareSqliteInsert(f, int(state.range(0)));
    CQDataSource ds;
    if (layer)
        connectLayer(ds, f);
    long grow = 0;
    for (auto _ : state) {
        RssWatch w;
        ZQBenchCountOn();
        const long rows = layer ? layerRead(ds, w) : bareSqliteRead(f, w);
        ZQBenchCountOff();
        if (rows != state.range(0))
            die("read", QStringLiteral("wrong row count"));
        grow = std::max(grow, w.peak);
    }
    state.counters["rss_growth_MB"] = double(grow) / 1048576.0;
}
void SqliteReadBare(benchmark::State& state) { sqliteRead(state, false); }
void SqliteReadLayer(benchmark::State& state) { sqliteRead(state, true); }

// ---------------------------------------------------------------- bare libpq

struct PgConn {
    PGconn* c = nullptr;
    PgConn()
    {
        c = PQconnectdb(ZQBenchPgConnInfo().constData());
        if (PQstatus(c) != CONNECTION_OK)
            die("pg connect", QString::fromUtf8(PQerrorMessage(c)));
        PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    }
    ~PgConn() { PQfinish(c); }
    void exec(const char* sql)
    {
        PGresult* r = PQexec(c, sql);
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            die(sql, QString::fromUtf8(PQresultErrorMessage(r)));
        PQclear(r);
    }
    void fresh()
    {
        exec("DROP TABLE IF EXISTS BenchLine");
        exec(kCreate);
    }
};

// A line's nine values as libpq's text form.
struct PgLine {
    QByteArray line, code, qty, price, amount;
    explicit PgLine(int i)
        : line(QByteArray::number(i)), code(itemCode(i)), qty(QByteArray::number(1.0 + i % 7, 'g', 17)),
          price(QByteArray::number(10.25, 'g', 17)), amount(QByteArray::number((1.0 + i % 7) * 10.25, 'g', 17))
    {
    }
    void values(const char** v) const
    {
        const char* all[9] = {kDoc.constData(), line.constData(), code.constData(), itemName().constData(),
                              qty.constData(), price.constData(), amount.constData(), kWh.constData(), "0"};
        std::copy(all, all + 9, v);
    }
};

// The fastest bare way: the lines streamed to the server by COPY in one
// transaction, sent in blocks of about 64 KB.
void barePgCopy(PgConn& pg, int rows)
{
    pg.exec("BEGIN");
    PGresult* r = PQexec(pg.c, "COPY BenchLine (DocNo, LineNumber, ItemCode, ItemName, Qty, Price, Amount, WHCode, "
                               "TransState) FROM STDIN");
    if (PQresultStatus(r) != PGRES_COPY_IN)
        die("pg copy", QString::fromUtf8(PQresultErrorMessage(r)));
    PQclear(r);
    QByteArray block;
    block.reserve(70000);
    const char* v[9];
    auto send = [&] {
        if (PQputCopyData(pg.c, block.constData(), int(block.size())) != 1)
            die("pg copy data", QString::fromUtf8(PQerrorMessage(pg.c)));
        block.clear();
    };
    for (int i = 0; i < rows; ++i) {
        const PgLine l(i);
        l.values(v);
        // None of the values holds a tab, a line end or a backslash, which
        // COPY's text form would need escaped.
        for (int k = 0; k < 9; ++k) {
            if (k)
                block += '\t';
            block += v[k];
        }
        block += '\n';
        if (block.size() >= 65536)
            send();
    }
    if (!block.isEmpty())
        send();
    if (PQputCopyEnd(pg.c, nullptr) != 1)
        die("pg copy end", QString::fromUtf8(PQerrorMessage(pg.c)));
    for (r = PQgetResult(pg.c); r; r = PQgetResult(pg.c)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            die("pg copy", QString::fromUtf8(PQresultErrorMessage(r)));
        PQclear(r);
    }
    pg.exec("COMMIT");
}

// The runner-up: one prepared INSERT of kValuesRows rows ($1 ... $9000) run
// again for each block of lines, the last block by a statement of its own size.
constexpr int kValuesRows = 1000;
void barePgValues(PgConn& pg, int rows)
{
    auto prepare = [&](const char* name, int n) {
        QByteArray sql = "INSERT INTO BenchLine (DocNo, LineNumber, ItemCode, ItemName, Qty, Price, Amount, WHCode, "
                         "TransState) VALUES ";
        for (int row = 0; row < n; ++row) {
            sql += row ? ",(" : "(";
            for (int k = 1; k <= 9; ++k)
                sql += (k > 1 ? ",$" : "$") + QByteArray::number(row * 9 + k);
            sql += ')';
        }
        PGresult* pr = PQprepare(pg.c, name, sql.constData(), 0, nullptr);
        if (PQresultStatus(pr) != PGRES_COMMAND_OK)
            die("pg prepare", QString::fromUtf8(PQresultErrorMessage(pr)));
        PQclear(pr);
    };
    pg.exec("BEGIN");
    prepare("insblock", kValuesRows);
    std::vector<PgLine> lines;
    std::vector<const char*> v;
    for (int first = 0; first < rows; first += kValuesRows) {
        const int n = std::min(kValuesRows, rows - first);
        const char* name = n == kValuesRows ? "insblock" : "insrest";
        if (n != kValuesRows)
            prepare(name, n);
        lines.clear();
        v.resize(size_t(n) * 9);
        for (int i = 0; i < n; ++i)
            lines.emplace_back(first + i);
        for (int i = 0; i < n; ++i)
            lines[size_t(i)].values(v.data() + size_t(i) * 9);
        PGresult* r = PQexecPrepared(pg.c, name, n * 9, v.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            die("pg insert", QString::fromUtf8(PQresultErrorMessage(r)));
        PQclear(r);
    }
    pg.exec("COMMIT");
    pg.exec("DEALLOCATE ALL");
}

// The sums of one block of the lines as libpq holds them.
struct PgSums {
    double sum = 0;
    long n = 0, rows = 0;
    void add(PGresult* r, RssWatch& w)
    {
        const int count = PQntuples(r);
        for (int i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, i, 0), PQgetlength(r, i, 0)));
            n += atoi(PQgetvalue(r, i, 1));
            benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, i, 2), PQgetlength(r, i, 2)));
            benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, i, 3), PQgetlength(r, i, 3)));
            sum += strtod(PQgetvalue(r, i, 4), nullptr) + strtod(PQgetvalue(r, i, 5), nullptr)
                + strtod(PQgetvalue(r, i, 6), nullptr);
            benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, i, 7), PQgetlength(r, i, 7)));
            n += atoi(PQgetvalue(r, i, 8));
            w.sample(++rows);
        }
    }
    long done()
    {
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(n);
        return rows;
    }
};

// The lines a row at a time, in libpq's single-row mode (as the layer reads them).
long barePgRowByRow(PgConn& pg, RssWatch& w)
{
    if (!PQsendQuery(pg.c, kSelect) || !PQsetSingleRowMode(pg.c))
        die("pg read", QString::fromUtf8(PQerrorMessage(pg.c)));
    PgSums s;
    for (PGresult* r = PQgetResult(pg.c); r; r = PQgetResult(pg.c)) {
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_SINGLE_TUPLE && st != PGRES_TUPLES_OK)
            die("pg read", QString::fromUtf8(PQresultErrorMessage(r)));
        s.add(r, w);
        PQclear(r);
    }
    return s.done();
}

// The lines by a cursor, fetched in blocks of kFetchRows.
constexpr int kFetchRows = 1000;
long barePgCursor(PgConn& pg, RssWatch& w)
{
    pg.exec("BEGIN");
    pg.exec((QByteArray("DECLARE lines NO SCROLL CURSOR FOR ") + kSelect).constData());
    const QByteArray fetch = "FETCH " + QByteArray::number(kFetchRows) + " FROM lines";
    PgSums s;
    for (;;) {
        PGresult* r = PQexec(pg.c, fetch.constData());
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            die("pg fetch", QString::fromUtf8(PQresultErrorMessage(r)));
        const int got = PQntuples(r);
        s.add(r, w);
        PQclear(r);
        if (got < kFetchRows)
            break;
    }
    pg.exec("CLOSE lines");
    pg.exec("COMMIT");
    return s.done();
}

// The whole result at once: every line held in memory before the first is read.
long barePgWhole(PgConn& pg, RssWatch& w)
{
    PGresult* r = PQexec(pg.c, kSelect);
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        die("pg read", QString::fromUtf8(PQresultErrorMessage(r)));
    PgSums s;
    s.add(r, w);
    PQclear(r);
    return s.done();
}

// The lines inserted into a fresh table, through the layer or by one of the bare ways.
enum class PgWriter { Layer, Copy, Values };
void pgInsert(benchmark::State& state, PgWriter writer)
{
    if (ZQBenchPgMissing(state))
        return;
    PgConn pg;
    CQDataSource ds;
    if (writer == PgWriter::Layer && !ds.Connect(ZQBenchPgParams()))
        die("layer connect", ds.GetLastError());
    const int rows = int(state.range(0));
    // COPY moves the work of the rows to the server: its processor time is counted.
    ZQBenchServerCpu server = writer == PgWriter::Layer ? ZQBenchServerCpu(ds) : ZQBenchServerCpu(PQbackendPID(pg.c));
    for (auto _ : state) {
        state.PauseTiming();
        pg.fresh();
        state.ResumeTiming();
        ZQBenchCountOn();
        server.Start();
        switch (writer) {
        case PgWriter::Layer: layerInsert(ds, rows); break;
        case PgWriter::Copy: barePgCopy(pg, rows); break;
        case PgWriter::Values: barePgValues(pg, rows); break;
        }
        server.Stop();
        ZQBenchCountOff();
    }
    server.Report(state);
    // After the loop, where the clock has stopped: every line is there.
    PGresult* r = PQexec(pg.c, "SELECT count(*) FROM BenchLine");
    if (PQresultStatus(r) != PGRES_TUPLES_OK || atol(PQgetvalue(r, 0, 0)) != rows)
        die("insert", QStringLiteral("wrong row count"));
    PQclear(r);
    pg.exec("DROP TABLE IF EXISTS BenchLine");
}
// The baseline is COPY, the fastest bare way measured (PgInsertBareValues
// prints its time as a ratio of it).
void PgInsertBare(benchmark::State& state) { pgInsert(state, PgWriter::Copy); }
void PgInsertBareValues(benchmark::State& state) { pgInsert(state, PgWriter::Values); }
void PgInsertLayer(benchmark::State& state) { pgInsert(state, PgWriter::Layer); }

// The lines read back, by bare libpq or through the layer.
enum class PgReader { Layer, RowByRow, Cursor, Whole };
void pgRead(benchmark::State& state, PgReader reader)
{
    const bool layer = reader == PgReader::Layer;
    if (ZQBenchPgMissing(state))
        return;
    PgConn pg;
    pg.fresh();
    barePgCopy(pg, int(state.range(0)));
    CQDataSource ds;
    if (layer && !ds.Connect(ZQBenchPgParams()))
        die("layer connect", ds.GetLastError());
    ZQBenchServerCpu server = layer ? ZQBenchServerCpu(ds) : ZQBenchServerCpu(PQbackendPID(pg.c));
    long grow = 0;
    for (auto _ : state) {
        RssWatch w;
        ZQBenchCountOn();
        server.Start();
        long rows = 0;
        switch (reader) {
        case PgReader::Layer: rows = layerRead(ds, w); break;
        case PgReader::RowByRow: rows = barePgRowByRow(pg, w); break;
        case PgReader::Cursor: rows = barePgCursor(pg, w); break;
        case PgReader::Whole: rows = barePgWhole(pg, w); break;
        }
        server.Stop();
        ZQBenchCountOff();
        if (rows != state.range(0))
            die("read", QStringLiteral("wrong row count"));
        grow = std::max(grow, w.peak);
    }
    state.counters["rss_growth_MB"] = double(grow) / 1048576.0;
    server.Report(state);
    pg.exec("DROP TABLE IF EXISTS BenchLine");
}
// The baseline reads as the layer does, a row at a time (PgReadBareCursor and
// PgReadBareWhole print their times as ratios of it).
void PgReadBare(benchmark::State& state) { pgRead(state, PgReader::RowByRow); }
void PgReadBareCursor(benchmark::State& state) { pgRead(state, PgReader::Cursor); }
void PgReadBareWhole(benchmark::State& state) { pgRead(state, PgReader::Whole); }
void PgReadLayer(benchmark::State& state) { pgRead(state, PgReader::Layer); }

} // namespace

BENCHMARK(SqliteInsertBare)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000)->Iterations(2);
BENCHMARK(SqliteInsertLayer)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000)->Iterations(2);
BENCHMARK(SqliteReadBare)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000)->Iterations(3);
BENCHMARK(SqliteReadLayer)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000)->Iterations(3);
BENCHMARK(PgInsertBare)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000)->Iterations(1);
BENCHMARK(PgInsertBareValues)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000)->Iterations(1);
BENCHMARK(PgInsertLayer)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000)->Iterations(1);
BENCHMARK(PgReadBare)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000)->Iterations(2);
BENCHMARK(PgReadBareCursor)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000)->Iterations(2);
BENCHMARK(PgReadBareWhole)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000)->Iterations(2);
BENCHMARK(PgReadLayer)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000)->Iterations(2);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ZQBenchRatioReporter reporter("Layer", "Bare", "its bare baseline");
    reporter.Also("BareValues", "Bare", "the bare COPY");
    reporter.Also("BareCursor", "Bare", "the bare single-row read");
    reporter.Also("BareWhole", "Bare", "the bare single-row read");
    ZQBenchRunSpecified(&reporter);
    benchmark::Shutdown();
    return ZQBenchExitCode("bench_dataaccess");
}
