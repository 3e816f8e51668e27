// The data-access layer against the bare engines: 100,000 document lines
// inserted in one unit of work and read back, through CQDataSource/CQRowset and
// through sqlite3's and libpq's own API with the same statements.
// PostgreSQL runs when ZQ_TEST_PG names a connection (libpq syntax).

#include "ZQDataAccess.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <map>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int kRows = 100000;
const char* kCreate =
    "CREATE TABLE BenchLine (DocNo TEXT, LineNumber INTEGER, ItemCode TEXT, ItemName TEXT, Qty DOUBLE PRECISION, "
    "Price DOUBLE PRECISION, Amount DOUBLE PRECISION, WHCode TEXT, TransState INTEGER)";
const char* kInsert = "INSERT INTO BenchLine (DocNo, LineNumber, ItemCode, ItemName, Qty, Price, Amount, WHCode, "
                      "TransState) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* kInsertPg = "INSERT INTO BenchLine (DocNo, LineNumber, ItemCode, ItemName, Qty, Price, Amount, WHCode, "
                        "TransState) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)";
const char* kSelect = "SELECT DocNo, LineNumber, ItemCode, ItemName, Qty, Price, Amount, WHCode, TransState FROM BenchLine";

QString itemCode(int i) { return QStringLiteral("ITEM%1").arg(i % 5000, 5, 10, QLatin1Char('0')); }

// The layer's side of both engines: insert the lines in one unit of work, read them back.
void layerInsertAndRead(CQDataSource& ds)
{
    {
        CQUnitOfWork uow(ds);
        const QString sql = QString::fromLatin1(kInsert);
        const QString doc = QStringLiteral("IV6701-0001");
        const QString name = QStringLiteral("สินค้าทดสอบ");
        const QString wh = QStringLiteral("WH01");
        for (int i = 0; i < kRows; ++i)
            ds.Execute(sql, {doc, i, itemCode(i), name, 1.0 + i % 7, 10.25, (1.0 + i % 7) * 10.25, wh, 0});
        uow.Commit();
    }
    double sum = 0;
    long n = 0;
    CQRowset rs(ds);
    rs.Open(QString::fromLatin1(kSelect));
    if (rs.GetRecordCount() > 0)
        do {
            benchmark::DoNotOptimize(rs.GetFieldValue("DocNo"));
            n += rs.GetFieldValueInt("LineNumber");
            benchmark::DoNotOptimize(rs.GetFieldValue("ItemCode"));
            benchmark::DoNotOptimize(rs.GetFieldValue("ItemName"));
            sum += rs.GetFieldValueDouble("Qty") + rs.GetFieldValueDouble("Price") + rs.GetFieldValueDouble("Amount");
            benchmark::DoNotOptimize(rs.GetFieldValue("WHCode"));
            n += rs.GetFieldValueInt("TransState");
        } while (rs.FetchRow());
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(n);
}

// ---- SQLite

void SqliteLayer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        CQDataSource ds;
        ds.Connect(QStringLiteral("Provider=SQLite;Mode=Create;Data Source=") + dir.filePath("b.db"));
        ds.Execute(QString::fromLatin1(kCreate));
        state.ResumeTiming();
        layerInsertAndRead(ds);
    }
}

QString colText(sqlite3_stmt* st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

void SqliteBare(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        sqlite3* db = nullptr;
        sqlite3_open_v2(dir.filePath("b.db").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db, kInsert, -1, &ins, nullptr);
        const QByteArray doc = "IV6701-0001", name = QStringLiteral("สินค้าทดสอบ").toUtf8(), wh = "WH01";
        for (int i = 0; i < kRows; ++i) {
            const QByteArray code = itemCode(i).toUtf8();
            sqlite3_bind_text(ins, 1, doc.constData(), int(doc.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(ins, 2, i);
            sqlite3_bind_text(ins, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 4, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 5, 1.0 + i % 7);
            sqlite3_bind_double(ins, 6, 10.25);
            sqlite3_bind_double(ins, 7, (1.0 + i % 7) * 10.25);
            sqlite3_bind_text(ins, 8, wh.constData(), int(wh.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(ins, 9, 0);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_stmt* sel = nullptr;
        sqlite3_prepare_v2(db, kSelect, -1, &sel, nullptr);
        double sum = 0;
        long n = 0;
        while (sqlite3_step(sel) == SQLITE_ROW) {
            benchmark::DoNotOptimize(colText(sel, 0));
            n += sqlite3_column_int(sel, 1);
            benchmark::DoNotOptimize(colText(sel, 2));
            benchmark::DoNotOptimize(colText(sel, 3));
            sum += sqlite3_column_double(sel, 4) + sqlite3_column_double(sel, 5) + sqlite3_column_double(sel, 6);
            benchmark::DoNotOptimize(colText(sel, 7));
            n += sqlite3_column_int(sel, 8);
        }
        sqlite3_finalize(sel);
        sqlite3_close(db);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(n);
    }
}

// ---- PostgreSQL

QByteArray pgConnInfo() { return qgetenv("ZQ_TEST_PG"); }

ZQConnParams pgParams()
{
    ZQConnParams p;
    p.provider = ZQProvider::PostgreSQL;
    char* err = nullptr;
    PQconninfoOption* opts = PQconninfoParse(pgConnInfo().constData(), &err);
    for (PQconninfoOption* o = opts; o && o->keyword; ++o) {
        if (!o->val)
            continue;
        const std::string k = o->keyword;
        const QString v = QString::fromUtf8(o->val);
        if (k == "host") p.host = v;
        else if (k == "port") p.port = v;
        else if (k == "dbname") p.database = v;
        else if (k == "user") p.user = v;
        else if (k == "password") p.password = v;
    }
    PQconninfoFree(opts);
    return p;
}

void pgReset(PGconn* c)
{
    PQclear(PQexec(c, "DROP TABLE IF EXISTS BenchLine"));
    PQclear(PQexec(c, kCreate));
}

void PgLayer(benchmark::State& state)
{
    if (pgConnInfo().isEmpty()) {
        state.SkipWithError("ZQ_TEST_PG is not set");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        CQDataSource ds;
        ds.Connect(pgParams());
        ds.Execute(QStringLiteral("DROP TABLE IF EXISTS BenchLine"));
        ds.Execute(QString::fromLatin1(kCreate));
        state.ResumeTiming();
        layerInsertAndRead(ds);
        state.PauseTiming();
        ds.Execute(QStringLiteral("DROP TABLE IF EXISTS BenchLine"));
        state.ResumeTiming();
    }
}

void PgBare(benchmark::State& state)
{
    if (pgConnInfo().isEmpty()) {
        state.SkipWithError("ZQ_TEST_PG is not set");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        PGconn* c = PQconnectdb(pgConnInfo().constData());
        pgReset(c);
        state.ResumeTiming();
        PQclear(PQexec(c, "BEGIN"));
        PQclear(PQprepare(c, "ins", kInsertPg, 9, nullptr));
        const QByteArray doc = "IV6701-0001", name = QStringLiteral("สินค้าทดสอบ").toUtf8(), wh = "WH01";
        for (int i = 0; i < kRows; ++i) {
            const QByteArray code = itemCode(i).toUtf8();
            const QByteArray line = QByteArray::number(i), qty = QByteArray::number(1.0 + i % 7, 'g', 17),
                             price = QByteArray::number(10.25, 'g', 17),
                             amount = QByteArray::number((1.0 + i % 7) * 10.25, 'g', 17);
            const char* v[9] = {doc.constData(), line.constData(), code.constData(), name.constData(), qty.constData(),
                                price.constData(), amount.constData(), wh.constData(), "0"};
            PQclear(PQexecPrepared(c, "ins", 9, v, nullptr, nullptr, 0));
        }
        PQclear(PQexec(c, "COMMIT"));
        PGresult* r = PQexec(c, kSelect);
        double sum = 0;
        long n = 0;
        const int rows = PQntuples(r);
        for (int i = 0; i < rows; ++i) {
            benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, i, 0)));
            n += atoi(PQgetvalue(r, i, 1));
            benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, i, 2)));
            benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, i, 3)));
            sum += strtod(PQgetvalue(r, i, 4), nullptr) + strtod(PQgetvalue(r, i, 5), nullptr)
                + strtod(PQgetvalue(r, i, 6), nullptr);
            benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, i, 7)));
            n += atoi(PQgetvalue(r, i, 8));
        }
        PQclear(r);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(n);
        state.PauseTiming();
        PQclear(PQexec(c, "DROP TABLE IF EXISTS BenchLine"));
        PQfinish(c);
        state.ResumeTiming();
    }
}

// Prints each layer's time as a ratio of the bare engine's after the runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        auto ratio = [&](const char* layer, const char* bare) {
            auto a = times.find(layer), b = times.find(bare);
            if (a != times.end() && b != times.end() && b->second > 0)
                printf("%s / %s = %.2fx\n", layer, bare, a->second / b->second);
        };
        ratio("SqliteLayer/iterations:3", "SqliteBare/iterations:3");
        ratio("PgLayer/iterations:1", "PgBare/iterations:1");
    }
    std::map<std::string, double> times;
};

} // namespace

BENCHMARK(SqliteBare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PgBare)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PgLayer)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
