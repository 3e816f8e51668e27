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
#include "ZQBenchBareRows.h"
#include "ZQBenchCount.h"
#include "ZQBenchFail.h"
#include "ZQBenchRatio.h"
#include "ZQDataAccess.h"
#include "ZQEntryFormView.h"
#include "ZQSchema.h"
#include "ZQUi.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Ends the whole run with exit code 1, so a benchmark that fails never goes on to print a figure.
[[noreturn]] void die(const char* what, const QString& why)
{
    fprintf(stderr, "bench_entryform: %s: %s\n", what, qPrintable(why));
    std::exit(1);
}

constexpr unsigned kCommand = 33001;

// The clerk of the benchmark holds every right; any message the form would
// show ends the run with its text instead of waiting for an answer.
struct AllRights : ZQRightsProvider {
    // Answers 1 whatever it is asked, so the value of kCommand needs no matching rights row in the
    // company.
    int HasRight(const QString&, unsigned, const QString&) override { return 1; }
};

// Hands the application a pointer to its own rights member and takes it back on destruction. Both
// benchmarks declare it first, so it is destroyed last, after the form and the company.
struct Quiet {
    AllRights rights;
    ZQScriptedUi ui;
    Quiet() { ZQApp().SetRightsProvider(&rights); }
    ~Quiet() { ZQApp().SetRightsProvider(nullptr); }
    void check(const char* what)
    {
        // Unanswered prompts and plain messages count alike: one entry in either list ends the
        // run. Callers run this before their own die, so the form's text is reported first and the
        // data source's error only when the form showed nothing.
        const QStringList shown = ui.Unexpected() + ui.Messages();
        if (!shown.isEmpty())
            die(what, shown.join(QStringLiteral("; ")));
    }
};

class BenchForm : public CMyEspeciallyFormView {
public:
    explicit BenchForm(int lines) : CMyEspeciallyFormView(9201), m_lines(lines)
    {
        SetMainTable(QStringLiteral("BenchDoc"));
        SetUserAuthorization(kCommand);
        CreateGLTransOption = 0;
    }
    // Every save reuses this number and BenchDoc has a unique index on DocNo, so the document must
    // be deleted before the next save.
    QString no = QStringLiteral("B1");
    // Must run before each save. The tax, withholding, deposit and money lists are replaced by
    // assignment, but serials are appended, so without the clear a second call would double them.
    void fill()
    {
        const QString date = QStringLiteral("2026/05/10");
        // The amounts balance: 1000 plus 7 percent tax is 1070, the Amount stored in the header.
        // Taking off 30 withheld and 300 of deposit leaves 740, which the money lines cover with
        // 240 and 500.
        TaxList = {_MULTITAX_LIST("TX", date, "", "sale", 7, 1000, 70, "V7", 0, 0, -1, 0)};
        WTaxList = {_WTAX_LIST("service", 1000, 3, 30, "W3", -1, date, "B1")};
        DepositList = {_DEPOSIT_LIST("DP1", "used", 1000, 300, 0, 300, 1, 1, 0, 0, 0, -1, "R-1")};
        _MONEYREC_LIST t;
        t.PaymentType = 3;
        // BK1, like deposit DP1 with reference R-1 above, is a row that the Company constructor
        // inserts.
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
            // Every tenth line gets a lot: 100 lines give ten, L0, L10 and so on to L90.
            if (i % 10 == 0)
                Lots.AddLotLine("MED", "WH1", "S1", QStringLiteral("L%1\t2027/01/01\tlot\t-1").arg(i), 1, "BOX", 10, i);
        }
    }
    // The goods rows go in before SaveSerialStatus, which reads them. Each insert must report
    // exactly one row, and the chain of side savers stops at the first that fails.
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
        // Static, so the list is built on the first save only and adds nothing to later timings.
        // Its two keys are the items fill uses, TV for serials and MED for lots.
        static const QStringList loc{QStringLiteral("TV\tWH1\tS1"), QStringLiteral("MED\tWH1\tS1")};
        return SaveOutputTaxLines(1, "", no, date, "C001", 1, 6) && SaveARWTaxList(1, "", no, date, "C001")
            && SaveARDepositUse("", no, date) && SaveRecMoneyList(1, "", no, date, "C001", "THB", 1.0)
            && SaveSerialStatus(2, "", no, date, "", &loc) && SaveLotLines(2, "", no, date);
    }
    // The source numbers, 1 for taxes and money and 2 for serials and lots, and the 6 of the
    // output tax must match those in OnSaveData. Side records are undone while the goods rows
    // still exist. The header delete must hit exactly one row, so a missing document counts as a
    // failure.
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

// Members are destroyed in reverse order, so the connection goes before the temporary directory
// that holds its file.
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
              "INSERT INTO ZQBankBook (BookNo, Balance) VALUES ('BK1', 10000)",
              "INSERT INTO ZQARDeposit (DocNo, RefNo, BillBalance) VALUES ('DP1', 'R-1', 1000000000)"})
            if (ds.Execute(QString::fromLatin1(sql)) < 0)
                die(sql, ds.GetLastError());
        if (stored > 0) {
            // Documents saved before, one goods line and one of each side row each.
            ZQBareDb b(file);
            // One transaction for all eight tables: 100,000 documents make 800,000 rows, far too
            // slow if each were committed alone.
            b.exec("BEGIN");
            // Each statement uses only ?1, so one bind fills every place. For OLD5 the serial
            // becomes SOLD5 in both ZQSerialTrans and ZQSerialMaster, which ties the two rows
            // together.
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
                    // The OLD prefix keeps these numbers apart from B1, so saving and deleting the
                    // benchmark's document never touches them.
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
    // Runs before ds is destroyed, so the global pointer never outlives the connection.
    ~Company() { ZQSetCompanyDataSource(nullptr); }

    std::map<QString, qint64> lastRows() { return ZQBenchLastRows(ds); }
};

void EntryFormSave(benchmark::State& state)
{
    Quiet quiet;
    Company c(int(state.range(1)));
    BenchForm form(int(state.range(0)));
    form.InitialUpdate();
    for (auto _ : state) {
        state.PauseTiming();
        form.fill();
        state.ResumeTiming();
        // Counting covers RecSave alone, the same stretch that is timed.
        ZQBenchCountOn();
        const bool saved = form.RecSave();
        ZQBenchCountOff();
        if (!saved) {
            quiet.check("save");
            die("save", c.ds.GetLastError());
        }
        state.PauseTiming();
        // Puts the company back for the next pass, outside the timing.
        if (!form.LoadRecord(form.no) || !form.RecDelete()) {
            quiet.check("delete");
            die("delete", c.ds.GetLastError());
        }
        quiet.check("save and delete");
        state.ResumeTiming();
    }
}

// Saves once through the form to capture the inserted rows, deletes that document, then times only
// the writing of the captured rows.
void BareRows(benchmark::State& state)
{
    Quiet quiet;
    Company c(int(state.range(1)));
    ZQSavedRows saved;
    {
        BenchForm form(int(state.range(0)));
        form.InitialUpdate();
        form.fill();
        // Taken before the save, so that take can tell the new rows from the stored ones.
        const auto before = c.lastRows();
        if (!form.RecSave()) {
            quiet.check("save");
            die("save", c.ds.GetLastError());
        }
        saved.take(c.ds, before);
        if (!form.LoadRecord(form.no) || !form.RecDelete()) {
            quiet.check("delete");
            die("delete", c.ds.GetLastError());
        }
    }
    // Taken afresh after the delete, so the cleanup below removes only what write inserted. With a
    // last rowid of 100000 in a table, rows from 100001 on go.
    const auto before = c.lastRows();
    ZQBareDb b(c.file);
    for (auto _ : state) {
        ZQBenchCountOn();
        saved.write(b);
        ZQBenchCountOff();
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
// The same argument pairs as EntryFormSave, so each save has bare rows to be compared with.
BENCHMARK(BareRows)->Unit(benchmark::kMillisecond)->Args({100, 0})->Args({1000, 0})->Args({100, 100000});

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin on construction; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ZQBenchRatioReporter reporter("EntryFormSave", "BareRows", "its rows as bare inserts");
    ZQBenchRunSpecified(&reporter);
    benchmark::Shutdown();
    return ZQBenchExitCode("bench_entryform");
}
