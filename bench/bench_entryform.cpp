// One document with every kind of side record (output tax, withholding tax, a
// deposit used, money with a cheque and a transfer, a serial number per goods
// line, lots) saved through the entry-form base on SQLite, its goods lines in
// the purchase-invoice line table that the serial saver reads, at 100 and
// 1,000 lines, into an empty company and into one that holds 100,000
// documents already. Against it, the same rows (every row the save inserted,
// column by column) written by bare sqlite3 with prepared inserts in one
// transaction. Each save prints its time as a ratio of its bare rows.
//   build/bench/bench_entryform

#include "CZQSWinApp.h"
#include "ZQBenchRatio.h"
#include "ZQDataAccess.h"
#include "ZQEntryFormView.h"
#include "ZQSchema.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

[[noreturn]] void die(const char* what, const QString& why)
{
    fprintf(stderr, "bench_entryform: %s: %s\n", what, qPrintable(why));
    std::exit(1);
}

class BenchForm : public CMyEspeciallyFormView {
public:
    explicit BenchForm(int lines) : CMyEspeciallyFormView(9201), m_lines(lines)
    {
        SetMainTable(QStringLiteral("BenchDoc"));
        CreateGLTransOption = 0;
    }
    QString no = QStringLiteral("B1");
    void fill()
    {
        const QString date = QStringLiteral("2026/05/10");
        TaxList = {_MULTITAX_LIST("TX", date, "", "sale", 7, 1000, 70, "V7", 0, 0, -1, 0)};
        WTaxList = {_WTAX_LIST("service", 1000, 3, 30, "W3", -1, date, "B1")};
        DepositList = {_DEPOSIT_LIST("DP1", "used", 1000, 300, 0, 300, 1, 1, 0, 0, 0, -1, "R-1")};
        _MONEYREC_LIST t;
        t.PaymentType = 3;
        t.RefNo = "BK1";
        t.PayAmount = 240;
        _MONEYREC_LIST c;
        c.PaymentType = 2;
        c.RefNo = "CHQ-1";
        c.BankCode = "BBL";
        c.PayAmount = 500;
        MoneyList = {t, c};
        SerialList.clear();
        LotList.clear();
        RefreshSideContext();
        for (int i = 0; i < m_lines; ++i) {
            SerialList.append(_SERIAL_NUMBER_LIST("TV", QStringLiteral("U%1").arg(i), "", "", "", "", "", "", 0, i, i,
                                                  0, -1, 0, QStringLiteral("SN%1").arg(i)));
            if (i % 10 == 0)
                Lots.AddLotLine("MED", "WH1", "S1", QStringLiteral("L%1\t2027/01/01\tlot\t-1").arg(i), 1, "BOX", 10, i);
        }
    }
    bool OnSaveData() override
    {
        CQDataSource& ds = DataSource();
        const QString date = QStringLiteral("2026/05/10");
        if (ds.Execute("INSERT INTO BenchDoc (DocNo, DocDate, Amount) VALUES (?, ?, ?)", {no, date, 1070.0}) != 1)
            return false;
        for (int i = 0; i < m_lines; ++i)
            if (ds.Execute("INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, LineNumber, ItemCode, Qty, Amount, behindindex) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)",
                           {no, date, i, QStringLiteral("TV"), 1.0, 10.0, i})
                != 1)
                return false;
        static const QStringList loc{QStringLiteral("TV\tWH1\tS1"), QStringLiteral("MED\tWH1\tS1")};
        return SaveOutputTaxLines(1, "", no, date, "C001", 1, 6) && SaveARWTaxList(1, "", no, date, "C001")
            && SaveARDepositUse("", no, date) && SaveRecMoneyList(1, "", no, date, "C001", "THB", 1.0)
            && SaveSerialStatus(2, "", no, date, "", &loc) && SaveLotLines(2, "", no, date);
    }
    bool OnDeleteData() override
    {
        CQDataSource& ds = DataSource();
        return UndoRecMoney(1, no) && UndoARDepositUse(no) && DeleteARWTaxList(1, no) && UndoSerialTrans(2, no)
            && UndoLotLines(2, no) && DeleteOutputTax(1, no, 6)
            && ds.Execute("DELETE FROM ZQAPInvoiceSub WHERE DocNo = ?", {no}) >= 0
            && ds.Execute("DELETE FROM BenchDoc WHERE DocNo = ?", {no}) == 1;
    }
    void OnLoadData(CQRowset&) override
    {
        LoadOutputTaxLines(1, no, 6);
        LoadARWTaxList(1, no);
        LoadARDepositUse(no);
        LoadRecMoneyList(1, no);
        LoadSerialTrans(2, no);
        LoadLotLines(2, no);
    }

private:
    int m_lines;
};

// A bare sqlite3 handle on the company file.
struct Bare {
    sqlite3* db = nullptr;
    explicit Bare(const QString& file)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            die("bare open", QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_busy_timeout(db, 10000);
    }
    ~Bare() { sqlite3_close(db); }
    void exec(const QByteArray& sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK)
            die(sql.constData(), QString::fromUtf8(err ? err : "?"));
    }
    sqlite3_stmt* prepare(const QByteArray& sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            die(sql.constData(), QString::fromUtf8(sqlite3_errmsg(db)));
        return st;
    }
    void step(sqlite3_stmt* st)
    {
        if (sqlite3_step(st) != SQLITE_DONE)
            die("bare step", QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_reset(st);
    }
};

struct Company {
    QTemporaryDir dir;
    QString file;
    CQDataSource ds;
    explicit Company(int stored)
    {
        file = dir.filePath(QStringLiteral("e.db"));
        if (!ds.Connect(QStringLiteral("Provider=SQLite;Mode=Create;Data Source=") + file))
            die("connect", ds.GetLastError());
        QString err;
        if (!ZQApplyCompanySchema(ds, &err))
            die("company schema", err);
        for (const char* sql :
             {"CREATE TABLE BenchDoc (DocNo TEXT, DocDate TEXT, Amount DOUBLE PRECISION, IsCancel INTEGER DEFAULT 0)",
              "CREATE UNIQUE INDEX BenchDoc_DocNo ON BenchDoc (DocNo)",
              "CREATE TABLE ZQARDeposit (DocNo TEXT PRIMARY KEY, refno TEXT, BillBalance DOUBLE PRECISION DEFAULT 0)",
              "INSERT INTO ZQBankBook (BookNo, Balance) VALUES ('BK1', 10000)",
              "INSERT INTO ZQARDeposit (DocNo, refno, BillBalance) VALUES ('DP1', 'R-1', 1000000000)"})
            if (ds.Execute(QString::fromLatin1(sql)) < 0)
                die(sql, ds.GetLastError());
        if (stored > 0) {
            // Documents saved before, one goods line and one of each side row each.
            Bare b(file);
            b.exec("BEGIN");
            struct Fill { const char* sql; } fills[] = {
                {"INSERT INTO BenchDoc (DocNo, DocDate, Amount) VALUES (?1, '2026/01/01', 1)"},
                {"INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, LineNumber, ItemCode, Qty, behindindex) "
                 "VALUES (?1, '2026/01/01', 0, 'TV', 1, 0)"},
                {"INSERT INTO ZQSerialTrans (DocNo, SaveFrom, CtrlNo, ItemCode, ItemLineNumber, LineNumber) "
                 "VALUES (?1, 2, 'S' || ?1, 'TV', 0, 0)"},
                {"INSERT INTO ZQSerialMaster (CtrlNo, ItemCode, StockStatus) VALUES ('S' || ?1, 'TV', 0)"},
                {"INSERT INTO ZQOutputTax (DocNo, SaveFrom, TaxNo, TaxAmount) VALUES (?1, 1, ?1, 7)"},
                {"INSERT INTO ZQRecMoney (DocNo, SaveFrom, PaymentType, PayAmount) VALUES (?1, 1, 0, 1)"},
                {"INSERT INTO ZQARDepositUse (DocNo, DepositNo, Amount) VALUES (?1, 'DPX', 1)"},
                {"INSERT INTO ZQLotMaster (ItemCode, LotNumber, DocNo, Qty, TransType) VALUES ('MED', ?1, ?1, 1, 2)"},
            };
            for (const Fill& f : fills) {
                sqlite3_stmt* st = b.prepare(f.sql);
                for (int i = 0; i < stored; ++i) {
                    const QByteArray no = "OLD" + QByteArray::number(i);
                    sqlite3_bind_text(st, 1, no.constData(), int(no.size()), SQLITE_TRANSIENT);
                    b.step(st);
                }
                sqlite3_finalize(st);
            }
            b.exec("COMMIT");
        }
        ZQSetCompanyDataSource(&ds);
        ZQApp().IsSerialMode = 1;
        ZQApp().IsLotMode = 1;
    }
    ~Company() { ZQSetCompanyDataSource(nullptr); }

    QStringList tables()
    {
        QStringList out;
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")))
            die("tables", ds.GetLastError());
        for (; !rs.IsEOF(); rs.FetchRow())
            out << rs.GetFieldValue(1);
        return out;
    }
    std::map<QString, qint64> lastRows()
    {
        std::map<QString, qint64> out;
        for (const QString& t : tables()) {
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1").arg(t)))
                die("rowids", ds.GetLastError());
            out[t] = qint64(rs.GetFieldValueDouble(1));
        }
        return out;
    }
};

// The rows a save inserted, table by table, as bare inserts of the same columns and values.
struct SavedRows {
    struct Table {
        QByteArray insert;
        std::vector<QVariantList> rows;
    };
    std::vector<Table> tables;
    long count = 0;

    void take(Company& c, const std::map<QString, qint64>& before)
    {
        for (const auto& [t, last] : before) {
            CQRowset rs(c.ds);
            if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE rowid > ?").arg(t), QVariantList{last}))
                die("saved rows", c.ds.GetLastError());
            Table tab;
            QStringList cols, marks;
            for (int k = 1; k < rs.GetColumnCount(); ++k) {
                cols << rs.GetFieldName(k);
                marks << QStringLiteral("?");
            }
            tab.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t, cols.join(','), marks.join(',')).toUtf8();
            for (; !rs.IsEOF(); rs.FetchRow()) {
                QVariantList row;
                for (int k = 1; k < rs.GetColumnCount(); ++k)
                    row << rs.GetFieldValueEx(k);
                tab.rows.push_back(row);
            }
            count += long(tab.rows.size());
            if (!tab.rows.empty())
                tables.push_back(std::move(tab));
        }
    }

    void write(Bare& b) const
    {
        b.exec("BEGIN IMMEDIATE");
        for (const Table& t : tables) {
            sqlite3_stmt* st = b.prepare(t.insert);
            std::vector<QByteArray> texts;
            for (const QVariantList& row : t.rows) {
                texts.clear();
                texts.reserve(size_t(row.size()));
                for (int k = 0; k < row.size(); ++k) {
                    const QVariant& v = row.at(k);
                    if (v.isNull())
                        sqlite3_bind_null(st, k + 1);
                    else if (v.typeId() == QMetaType::LongLong)
                        sqlite3_bind_int64(st, k + 1, v.toLongLong());
                    else if (v.typeId() == QMetaType::Double)
                        sqlite3_bind_double(st, k + 1, v.toDouble());
                    else {
                        texts.push_back(v.toString().toUtf8());
                        sqlite3_bind_text(st, k + 1, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
                    }
                }
                b.step(st);
            }
            sqlite3_finalize(st);
        }
        b.exec("COMMIT");
    }
};

void EntryFormSave(benchmark::State& state)
{
    Company c(int(state.range(1)));
    BenchForm form(int(state.range(0)));
    form.InitialUpdate();
    for (auto _ : state) {
        state.PauseTiming();
        form.fill();
        state.ResumeTiming();
        if (!form.RecSave())
            die("save", c.ds.GetLastError());
        state.PauseTiming();
        if (!form.LoadRecord(form.no))
            die("load", c.ds.GetLastError());
        if (!form.RecDelete())
            die("delete", c.ds.GetLastError());
        state.ResumeTiming();
    }
}

void BareRows(benchmark::State& state)
{
    Company c(int(state.range(1)));
    SavedRows saved;
    {
        BenchForm form(int(state.range(0)));
        form.InitialUpdate();
        form.fill();
        const auto before = c.lastRows();
        if (!form.RecSave())
            die("save", c.ds.GetLastError());
        saved.take(c, before);
        if (!form.LoadRecord(form.no) || !form.RecDelete())
            die("delete", c.ds.GetLastError());
    }
    const auto before = c.lastRows();
    Bare b(c.file);
    for (auto _ : state) {
        saved.write(b);
        state.PauseTiming();
        b.exec("BEGIN");
        for (const auto& [t, last] : before)
            b.exec(QStringLiteral("DELETE FROM %1 WHERE rowid > %2").arg(t).arg(last).toUtf8());
        b.exec("COMMIT");
        state.ResumeTiming();
    }
    state.counters["rows"] = double(saved.count);
}

} // namespace

// {goods lines, documents stored before}
BENCHMARK(EntryFormSave)->Unit(benchmark::kMillisecond)->Args({100, 0})->Args({1000, 0})->Args({100, 100000});
BENCHMARK(BareRows)->Unit(benchmark::kMillisecond)->Args({100, 0})->Args({1000, 0})->Args({100, 100000});

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ZQBenchRatioReporter reporter("EntryFormSave", "BareRows", "its rows as bare inserts");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
