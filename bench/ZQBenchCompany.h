#pragma once
// A busy company for the benchmarks, sized by a percentage of five busy
// years (100: 45,000 customers, 20,000 items, 500,000 credit invoices of ten
// lines, their 500,000 vouchers and 400,000 journal vouchers). The rows are
// written by statements over a series, then the engines make what they keep
// from them: the stock of every item by its recalculation, the period
// balances by their rebuild and the customers' debts by their recount. The
// company is then checked by the engines' own checks (the ledger's
// invariants, the balances against a rebuild, the costs the generator wrote
// against the costs the stock engine gives); a company that fails them stops
// the benchmark.
//
// On SQLite the company is a file in a temporary folder; on PostgreSQL the
// schema zq_bench_co_<percent> of the ZQ_TEST_PG server, made again each run.
// With ZQ_BENCH_KEEP naming a folder, a company once made is kept and taken
// again by later runs (the largest takes most of an hour to make): on SQLite
// the file company-<percent>.db in that folder, on PostgreSQL its schema,
// then not dropped. A company counts as made only when its mark was written
// after its checks passed, by this generation of the generator; any other is
// made again. A kept company is brought up to the program's schema when it
// is taken, and grows by what the benchmarks save on it.

#include "CGLAutoProcess.h"
#include "CZQProcess.h"
#include "ZQBenchPg.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQLedgerCheck.h"
#include "ZQSchema.h"
#include "ZQStockEngine.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

struct ZQBenchCompanySize {
    int customers, items, invoices, journals;
    static constexpr int kLines = 10; // lines of an invoice
    explicit ZQBenchCompanySize(double percent)
        : customers(qMax(10, int(45000 * percent / 100))), items(qMax(10, int(20000 * percent / 100))),
          invoices(qMax(10, int(500000 * percent / 100))), journals(qMax(10, int(400000 * percent / 100)))
    {
    }
};

class ZQBenchCompany {
public:
    // A line of an invoice k (0..9) sells 1 + k % 5 pieces at 10 of an item
    // bought at 6; an invoice is 300, its cost 180.
    static QString InvoiceNo(int i) { return QStringLiteral("IV%1").arg(1000000 + i); }
    static QString CustomerCode(int i) { return QStringLiteral("AR%1").arg(100000 + i); }
    static QString ItemCode(int i) { return QStringLiteral("IT%1").arg(100000 + i); }

    // A company of its own (own), neither taken from nor kept for other runs
    // (its own server schema beside the kept one), for work that writes much
    // on it: the many clerks' saves.
    ZQBenchCompany(bool pg, double percent, bool own = false) : size(percent), m_pg(pg), m_own(own)
    {
        QElapsedTimer took;
        took.start();
        const QString keep = own ? QString() : qEnvironmentVariable("ZQ_BENCH_KEEP");
        const int tenths = int(percent * 10);
        if (pg) {
            schema = (own ? QStringLiteral("zq_bench_own_%1") : QStringLiteral("zq_bench_co_%1")).arg(tenths);
            reused = !keep.isEmpty() && keptSchema() && marked(tenths);
            if (!reused)
                ZQBenchPgFreshSchema(ds, schema);
        } else {
            if (keep.isEmpty()) {
                file = m_dir.filePath(QStringLiteral("company.db"));
            } else {
                QDir().mkpath(keep);
                file = QDir(keep).absoluteFilePath(QStringLiteral("company-%1.db").arg(tenths));
                reused = QFile::exists(file) && ds.Connect(QStringLiteral("Provider=SQLite;Data Source=") + file) && marked(tenths);
                if (!reused) {
                    ds.Disconnect();
                    for (const char* tail : {"", "-wal", "-shm"})
                        QFile::remove(file + QLatin1String(tail));
                }
            }
            if (!reused && !ds.Connect(QStringLiteral("Provider=SQLite;Mode=Create;Data Source=") + file))
                ZQBenchDie("connect", ds.GetLastError());
        }
        if (reused) {
            // Brought up to the program's schema, as the program does a company it opens.
            QString err;
            if (!ZQApplyCompanySchema(ds, &err))
                ZQBenchDie("company schema", err);
            // (One kept by a run before its text indexes were merged.)
            ZQBenchMergeTextIndexes(ds);
            fprintf(stderr, "%s company at %g%%: %d customers, %d items, %d invoices, %d journal vouchers, kept from an earlier run\n",
                    pg ? "PostgreSQL" : "SQLite", percent, size.customers, size.items, size.invoices, size.journals);
            return;
        }
        QString err;
        if (!ZQApplyCompanySchema(ds, &err))
            ZQBenchDie("company schema", err);
        settings();
        rows();
        keptState();
        // The history stands for documents saved one at a time.
        ZQBenchMergeTextIndexes(ds);
        check();
        run(QStringLiteral("CREATE TABLE ZQBenchMade (Tenths INTEGER, Generation INTEGER)"));
        run(QStringLiteral("INSERT INTO ZQBenchMade (Tenths, Generation) VALUES (?, ?)"), {tenths, kGeneration});
        fprintf(stderr, "%s company at %g%%: %d customers, %d items, %d invoices, %d journal vouchers, made in %.1f s\n",
                pg ? "PostgreSQL" : "SQLite", percent, size.customers, size.items, size.invoices, size.journals,
                took.elapsed() / 1000.0);
    }

    // A company of its own leaves nothing on the server (its file goes with its folder).
    ~ZQBenchCompany()
    {
        if (m_own && m_pg && ds.IsConnect())
            ds.Execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
    }

    // The connection string of the company, for another clerk's connection.
    QString ConnectionString() const
    {
        if (!m_pg)
            return QStringLiteral("Provider=SQLite;Data Source=") + file;
        ZQConnParams p = ZQBenchPgParams();
        p.schema = schema;
        return p.ToString();
    }

    ZQBenchCompanySize size;
    CQDataSource ds;
    QString file, schema;
    bool reused = false; // taken from an earlier run (ZQ_BENCH_KEEP), not made by this one

private:
    // What the generator makes; a kept company of another generation is made again.
    static constexpr int kGeneration = 1;

    // Connected to the kept schema of the company, when the server holds it.
    bool keptSchema()
    {
        if (!ds.Connect(ZQBenchPgParams()))
            ZQBenchDie("connect", ds.GetLastError());
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = ?"), {schema}) || rs.GetFieldValueInt(1) == 0)
            return false;
        rs.Close();
        return ds.Execute(QStringLiteral("SET search_path TO %1").arg(schema)) >= 0;
    }
    // The company on the connection was made whole by this generation, at this size.
    bool marked(int tenths)
    {
        if (!ds.Dialect().TableExists(ds, QStringLiteral("ZQBenchMade")))
            return false;
        CQRowset rs(ds);
        return rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQBenchMade WHERE Tenths = ? AND Generation = ?"), {tenths, kGeneration})
            && rs.GetFieldValueInt(1) == 1;
    }
    void run(const QString& sql, const QVariantList& params = {})
    {
        if (ds.Execute(sql, params) < 0)
            ZQBenchDie(qPrintable(sql.left(200)), ds.GetLastError());
    }
    // The numbers 0..n-1 as i, for INSERT ... SELECT.
    static QString series(long n)
    {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n - 1);
    }

    void settings()
    {
        for (int m = 1; m <= 12; ++m) {
            const QDate first(2026, m, 1);
            run(QStringLiteral("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (?, ?, ?, 1)"),
                {m, first.toString("yyyy/MM/dd"), first.addMonths(1).addDays(-1).toString("yyyy/MM/dd")});
        }
        run("INSERT INTO ZQConfigurations (CompanyName, AutoPostGL, MultiCurrency, DefItemBillType) VALUES ('Bench', 0, 0, 1)");
        run("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('1100', 'Cash', 1), ('1130', 'Receivables', 1),"
            " ('4100', 'Sales', 1), ('2150', 'VAT', 1), ('5100', 'Cost', 1), ('1150', 'Stock', 1), ('5200', 'Rent', 1)");
        run("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) VALUES"
            " ('CR01', 'Credit sale', 9, 'SV', 'Sales', 1)");
        run("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('CR01', 1, '1130', 0, 1),"
            " ('CR01', 2, '4100', 1, 2), ('CR01', 3, '2150', 1, 3), ('CR01', 4, '5100', 0, 11), ('CR01', 5, '1150', 1, 11)");
        run("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH1', 'Main')");
        run("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S1', 'Shelf', 'WH1')");
        run("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PCS', 'Piece')");
        // The invoices' find list as the company ships it.
        run("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy, TransTitle, FindRect, SearchStyle, IsSearchFirst,"
            " DisplayStyle) VALUES ('BillingTransConfig', 'ZQArInvoice', 'ZQArInvoice', 'ZQArInvoice.DocDate, ZQArInvoice.DocNo',"
            " 'Invoices', '20\t20\t750\t550\t', 1, 0, 0)");
        const char* const columns[] = {
            "ZQArInvoice.DocNo", "ZQArInvoice.DocDate", "ZQArInvoice.ArCode",
            "(SELECT MAX(ZQAR.Name1) FROM ZQAR WHERE ZQAR.Code = ZQArInvoice.ArCode) AS ArName", "ZQArInvoice.TotalAmount",
            "CASE WHEN ZQArInvoice.IsCancel = 1 THEN 'cancelled' WHEN ZQArInvoice.IsConfirm = 1 THEN 'approved' ELSE '' END AS DocState"};
        for (int c = 0; c < int(std::size(columns)); ++c)
            run(QStringLiteral("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, ColAlign, LineNumber, ColColor)"
                               " VALUES ('BillingTransConfig', ?, ?, 100, 0, ?, 0)"),
                {QString::fromLatin1(columns[c]), QStringLiteral("Col%1").arg(c), c});
    }

    void rows()
    {
        const ZQBenchCompanySize& n = size;
        // The days of the year's sales, 3 January to 18 December.
        run("CREATE TABLE ZQBenchDay (n INTEGER PRIMARY KEY, d TEXT)");
        ds.BeginLevel(true);
        for (int d = 0; d < 350; ++d)
            run(QStringLiteral("INSERT INTO ZQBenchDay (n, d) VALUES (?, ?)"), {d, QDate(2026, 1, 3).addDays(d).toString("yyyy/MM/dd")});
        ds.CommitLevel();
        ds.BeginLevel(true);
        run(series(n.customers) + "INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, IsMakeTrans, BillCredit, DebtLimit1,"
                                  " DebtLimitBal, DebtAmount) SELECT 'AR' || (100000 + i), 'Customer ' || i, 'Customer ' || i,"
                                  " 1, 0, 30, 0, 0, 0 FROM n");
        run(series(n.items) + "INSERT INTO ZQItem (Code, Name1, Name2, StockType, CostType, UnitType, DefStkUnitCode,"
                              " DefSaleUnitCode, DefSaleWHCode, DefSaleShelf, SalePrice1, ExceptTax, StockProcess, ActiveStatus)"
                              " SELECT 'IT' || (100000 + i), 'Item ' || i, 'Item ' || i, 0, 0, 0, 'PCS', 'PCS', 'WH1', 'S1', 10,"
                              " 0, 1, 1 FROM n");
        run(series(n.items) + "INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) SELECT 'IT' || (100000 + i), 'WH1', 'S1' FROM n");
        // Everything the year sells came in on 2 January at 6 a piece.
        run("INSERT INTO ZQFinishGoods (DocNo, DocDate, SumOfAmount, IsCompleteSave) VALUES ('IN1', '2026/01/02', ?, 1)",
            {6000000.0 * n.items});
        run(series(n.items) + "INSERT INTO ZQFinishGoodsSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount,"
                              " LineNumber, TransState, PackingRate1, PackingRate2) SELECT 'IN1', '2026/01/02',"
                              " 'IT' || (100000 + i), 'WH1', 'S1', 'PCS', 1000000, 6, 6000000, i, 0, 1, 1 FROM n");
        // Invoice i of customer i % customers on day i % 350, posted.
        run(series(n.invoices)
            + "INSERT INTO ZQArInvoice (DocNo, DocDate, TaxNo, ArCode, BillType, TaxType, TaxRate, SumOfItemAmount,"
              " AfterDiscount, BeforeTaxAmount, TaxAmount, TotalAmount, HomeAmount, BillBalance, ExchangeRate,"
              " CreditDay, DueDate, GLFormat, IsCompleteSave, IsCancel, IsConfirm, IsPostGL)"
              " SELECT 'IV' || (1000000 + i), d.d, 'IV' || (1000000 + i), 'AR' || (100000 + i % "
            + QString::number(n.customers)
            + "), 1, 0, 0, 300, 300, 300, 0, 300, 300, 300, 1, 30, d.d, 'CR01', 1, 0, 0, 1"
              " FROM n JOIN ZQBenchDay d ON d.n = i % 350");
        run(series(long(n.invoices) * ZQBenchCompanySize::kLines)
            + "INSERT INTO ZQArInvoiceSub (DocNo, DocDate, ArCode, ItemCode, ItemName, WHCode, ShelfCode, UnitCode, Qty, Price,"
              " Amount, NetAmount, HomeAmount, SumOfCost, LineNumber, TransState, PackingRate1, PackingRate2)"
              " SELECT 'IV' || (1000000 + i / 10), d.d, 'AR' || (100000 + (i / 10) % "
            + QString::number(n.customers) + "), 'IT' || (100000 + ((i % " + QString::number(n.items) + ") * 7919) % " + QString::number(n.items)
            + "), 'Item', 'WH1', 'S1', 'PCS', 1 + (i % 10) % 5, 10, 10 * (1 + (i % 10) % 5), 10 * (1 + (i % 10) % 5),"
              " 10 * (1 + (i % 10) % 5), 6 * (1 + (i % 10) % 5), i % 10, 0, 1, 1"
              " FROM n JOIN ZQBenchDay d ON d.n = (i / 10) % 350");
        // The invoices' vouchers, and journal vouchers of rent paid in cash.
        run("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, MyDescription, IsConfirm)"
            " SELECT DocNo, 'SV', 6, DocDate, 300, 'Sales', 1 FROM ZQArInvoice");
        run("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm, LineNumber)"
            " SELECT DocNo, 'SV', 6, DocDate, '1130', 300, 0, 1, 0 FROM ZQArInvoice");
        run("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm, LineNumber)"
            " SELECT DocNo, 'SV', 6, DocDate, '4100', 0, 300, 1, 1 FROM ZQArInvoice");
        run(series(n.journals) + "INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, MyDescription, IsConfirm, IsManualKey)"
                                 " SELECT 'JV' || (1000000 + i), 'GL', 0, d.d, 100, 'Rent', 1, 1 FROM n JOIN ZQBenchDay d ON d.n = i % 350");
        for (const auto& [account, debit, credit, line] : {std::tuple{"5200", 100, 0, 0}, std::tuple{"1100", 0, 100, 1}})
            run(QStringLiteral("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm,"
                               " IsManualKey, LineNumber) SELECT DocNo, 'GL', 0, DocDate, '%1', %2, %3, 1, 1, %4 FROM ZQTrans"
                               " WHERE BookCode = 'GL'")
                    .arg(QLatin1String(account))
                    .arg(debit)
                    .arg(credit)
                    .arg(line));
        ds.CommitLevel();
        run("DROP TABLE ZQBenchDay");
        run("ANALYZE");
    }

    // What the engines keep, made by the engines.
    void keptState()
    {
        QStringList items;
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT Code FROM ZQItem ORDER BY Code")))
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
                items << rs.GetFieldValue(1);
        rs.Close();
        for (const QString& item : std::as_const(items))
            if (!ZQRecalcStockItem(ds, item))
                ZQBenchDie("stock recalculation", ds.GetLastError());
        CGLAutoProcess periods(&ds);
        if (periods.RebuildAll() != 1)
            ZQBenchDie("period balances", periods.GetLastError());
        CZQProcess p(&ds);
        if (p.arRecalculate(QString(), QString(), 12, 0) != kZQProcessOk)
            ZQBenchDie("customers' debts", ds.GetLastError());
        run("ANALYZE");
    }

    void check()
    {
        const QStringList broken = ZQCheckLedger(ds);
        if (!broken.isEmpty())
            ZQBenchDie("ledger check", broken.mid(0, 5).join(QStringLiteral("; ")));
        QStringList differences;
        CGLAutoProcess periods(&ds);
        if (!periods.CheckBalances(&differences))
            ZQBenchDie("period balances against their rebuild", differences.mid(0, 5).join(QStringLiteral("; ")));
        // The stock engine costs every sale at what the generator wrote.
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQArInvoiceSub WHERE ABS(SumOfCost - 6 * Qty) > 0.005"))
            || rs.GetFieldValueInt(1) != 0)
            ZQBenchDie("costs of the sales", rs.GetFieldValue(1) + QStringLiteral(" lines differ"));
        if (!rs.Open(QStringLiteral("SELECT COUNT(*), SUM(Qty) FROM ZQStkWarehouse")) || rs.GetFieldValueInt(1) != size.items
            || qAbs(rs.GetFieldValueDouble(2) - (1000000.0 * size.items - 30.0 * size.invoices)) > 0.5)
            ZQBenchDie("stock by warehouse", rs.GetFieldValue(1) + QStringLiteral(" rows, ") + rs.GetFieldValue(2));
    }

    bool m_pg, m_own;
    QTemporaryDir m_dir;
};
