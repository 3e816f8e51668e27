// Save, load and delete of a document of 100 goods lines with every kind of side
// record (output tax, withholding tax, a deposit used, money with a cheque and a
// transfer, 100 serial numbers, lots) through the entry-form base on SQLite,
// against the same rows written by bare INSERTs in one transaction.
//   build/bench/bench_entryform

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQEntryFormView.h"
#include "ZQSchema.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr int kLines = 100;

class BenchForm : public CMyEspeciallyFormView {
public:
    BenchForm() : CMyEspeciallyFormView(9201)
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
        for (int i = 0; i < kLines; ++i) {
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
        for (int i = 0; i < kLines; ++i)
            if (ds.Execute("INSERT INTO BenchDocSub (DocNo, LineNumber, ItemCode, Qty, Amount) VALUES (?, ?, ?, ?, ?)",
                           {no, i, QStringLiteral("TV"), 1.0, 10.0})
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
            && ds.Execute("DELETE FROM BenchDocSub WHERE DocNo = ?", {no}) >= 0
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
};

struct Db {
    QTemporaryDir dir;
    CQDataSource ds;
    Db()
    {
        ds.Connect(QStringLiteral("Provider=SQLite;Mode=Create;Data Source=") + dir.filePath("e.db"));
        ZQApplyCompanySchema(ds);
        for (const char* sql :
             {"CREATE TABLE BenchDoc (DocNo TEXT, DocDate TEXT, Amount DOUBLE PRECISION, IsCancel INTEGER DEFAULT 0)",
              "CREATE TABLE BenchDocSub (DocNo TEXT, LineNumber INTEGER, ItemCode TEXT, Qty DOUBLE PRECISION,"
              " Amount DOUBLE PRECISION)",
              "CREATE INDEX BenchDocSub_No ON BenchDocSub (DocNo)",
              "CREATE TABLE IF NOT EXISTS ZQBankBook (BookNo TEXT, Name TEXT, Balance DOUBLE PRECISION DEFAULT 0)",
              "INSERT INTO ZQBankBook (BookNo, Balance) VALUES ('BK1', 10000)",
              "INSERT INTO ZQARDeposit (DocNo, refno, BillBalance) VALUES ('DP1', 'R-1', 1000000)"})
            ds.Execute(QString::fromLatin1(sql));
        ZQSetCompanyDataSource(&ds);
        ZQApp().IsSerialMode = 1;
        ZQApp().IsLotMode = 1;
    }
    ~Db() { ZQSetCompanyDataSource(nullptr); }
};

void BM_EntryFormSaveLoadDelete(benchmark::State& state)
{
    Db db;
    BenchForm form;
    form.InitialUpdate();
    for (auto _ : state) {
        form.fill();
        if (!form.RecSave())
            state.SkipWithError("save failed");
        if (!form.LoadRecord(form.no))
            state.SkipWithError("load failed");
        if (!form.RecDelete())
            state.SkipWithError("delete failed");
    }
    state.counters["docs/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EntryFormSaveLoadDelete)->Unit(benchmark::kMillisecond);

// The same number of rows (header, lines, serial rows and register, lots, tax,
// withholding tax, deposit use, money and cheque) by bare INSERTs, then deleted.
void BM_BareInserts(benchmark::State& state)
{
    Db db;
    CQDataSource& ds = db.ds;
    for (auto _ : state) {
        {
            CQUnitOfWork unit(ds);
            ds.Execute("INSERT INTO BenchDoc (DocNo, DocDate, Amount) VALUES (?, ?, ?)", {"B1", "2026/05/10", 1070.0});
            for (int i = 0; i < kLines; ++i) {
                ds.Execute("INSERT INTO BenchDocSub (DocNo, LineNumber, ItemCode, Qty, Amount) VALUES (?, ?, ?, ?, ?)",
                           {"B1", i, "TV", 1.0, 10.0});
                ds.Execute("INSERT INTO ZQSerialTrans (DocNo, SaveFrom, CtrlNo, ItemCode) VALUES (?, 2, ?, 'TV')",
                           {"B1", QStringLiteral("U%1").arg(i)});
                ds.Execute("INSERT INTO ZQSerialMaster (CtrlNo, ItemCode, StockStatus) VALUES (?, 'TV', 0)",
                           {QStringLiteral("U%1").arg(i)});
                if (i % 10 == 0)
                    ds.Execute("INSERT INTO ZQLotMaster (ItemCode, LotNumber, DocNo, Qty) VALUES ('MED', ?, 'B1', 1)",
                               {QStringLiteral("L%1").arg(i)});
            }
            ds.Execute("INSERT INTO ZQOutputTax (DocNo, SaveFrom, TaxNo, TaxAmount) VALUES ('B1', 1, 'TX', 70)");
            ds.Execute("INSERT INTO ZQARWTaxList (DocNo, SaveFrom, WTaxAmount) VALUES ('B1', 1, 30)");
            ds.Execute("INSERT INTO ZQARDepositUse (DocNo, DepositNo, Amount) VALUES ('B1', 'DP1', 300)");
            ds.Execute("INSERT INTO ZQRecMoney (DocNo, SaveFrom, PaymentType, PayAmount) VALUES ('B1', 1, 3, 240)");
            ds.Execute("INSERT INTO ZQRecMoney (DocNo, SaveFrom, PaymentType, PayAmount) VALUES ('B1', 1, 2, 500)");
            ds.Execute("INSERT INTO ZQChqIn (DocNo, ChqNumber, Amount) VALUES ('B1', 'CHQ-1', 500)");
            unit.Commit();
        }
        {
            CQUnitOfWork unit(ds);
            for (const char* t : {"BenchDoc", "BenchDocSub", "ZQSerialTrans", "ZQLotMaster", "ZQOutputTax",
                                  "ZQARWTaxList", "ZQARDepositUse", "ZQRecMoney", "ZQChqIn"})
                ds.Execute(QStringLiteral("DELETE FROM %1 WHERE DocNo = 'B1'").arg(QLatin1String(t)));
            ds.Execute("DELETE FROM ZQSerialMaster");
            unit.Commit();
        }
    }
    state.counters["docs/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
