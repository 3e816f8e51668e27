#include "CDlgUserLogin.h"
#include "ShellFixtureTest.h"
#include "ZQCompanySettingsCheck.h"
#include "ZQDataAccess.h"
#include "ZQLedgerCheck.h"
#include "ZQDemoCompany.h"
#include "ZQPeriodGuard.h"
#include "ZQLocalDb.h"
#include "ZQPassword.h"
#include "ZQTexts.h"
#include "ZQTextsDb.h"

#include <QDate>
#include <QLabel>
#include <QProcess>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DemoCompany, CreatedOnceWithAHashedAdministratorPassword)
{
    QTemporaryDir dir;
    ZQSetDataFolder(dir.path());
    CQDataSource local;
    ASSERT_TRUE(ZQOpenLocalDb(local));
    // Its making tells how far it is, for the first start's window: from 0 to
    // 100, never back, with the sample documents' unknown end between.
    QList<int> told;
    const ZQDemoResult first = ZQEnsureDemoCompany(local, "chosen-pw", [&told](int percent) { told << percent; });
    ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    EXPECT_TRUE(first.created);
    ASSERT_GE(told.size(), 3);
    EXPECT_EQ(told.first(), 0);
    EXPECT_EQ(told.last(), 100);
    EXPECT_TRUE(told.contains(-1));
    for (int i = 1, last = 0; i < told.size(); ++i)
        if (told[i] >= 0) {
            EXPECT_GE(told[i], last) << i;
            last = told[i];
        }
    EXPECT_EQ(first.password, "chosen-pw");
    CQRowset rs(local);
    ASSERT_TRUE(rs.Open("SELECT * FROM ZQUSER WHERE Code = 'ADMIN'"));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_FALSE(rs.GetFieldValue("PasswordHash").contains("chosen-pw"));
    EXPECT_TRUE(ZQPasswordVerify("chosen-pw", rs.GetFieldValue("PasswordHash")));

    // The company opens and holds the schema.
    ASSERT_TRUE(rs.Open("SELECT * FROM DBCONNECTION"));
    CQDataSource company;
    ASSERT_TRUE(company.Connect(ZQCompanyConnectionString(
        {rs.GetFieldValue("SERVER_DSN"), "", rs.GetFieldValue("COMPANY_NAME"), rs.GetFieldValue("PROVIDER")}, "ADMIN", "")));
    EXPECT_TRUE(company.Dialect().TableExists(company, "ZQSchemaVersion"));
    // Its configuration is the sample's: invoices numbered by group, year and month.
    CQRowset cfg(company);
    ASSERT_TRUE(cfg.Open("SELECT DocFormat FROM ZQSysTRFormat WHERE TransKey = 'BillingTransConfig'"));
    EXPECT_EQ(cfg.GetFieldValue(1), "@@YYMM-####");
    ASSERT_TRUE(cfg.Open("SELECT COUNT(*) FROM ZQSysTRDocG WHERE TransKey = 'BillingTransConfig' AND GoupCode = 'IV'"));
    EXPECT_EQ(cfg.GetFieldValueInt(1), 1);
    // A demo's documents print as often as they are tried: no document type limits its prints.
    ASSERT_TRUE(cfg.Open("SELECT COUNT(*) FROM ZQSysTRFormat WHERE COALESCE(PrintLimit, 0) <> 0"));
    EXPECT_EQ(cfg.GetFieldValueInt(1), 0);
    ASSERT_TRUE(cfg.Open("SELECT COUNT(*) FROM ZQConfigurations"));
    EXPECT_EQ(cfg.GetFieldValueInt(1), 1);
    ASSERT_TRUE(cfg.Open("SELECT COUNT(*) FROM ZQAR"));
    EXPECT_GE(cfg.GetFieldValueInt(1), 2);

    // The periods of the current year are open: a document of today can be saved.
    const int year = QDate::currentDate().year();
    ASSERT_TRUE(cfg.Open("SELECT PeriodNo, StartDate, StopDate, Status FROM ZQPeriod ORDER BY PeriodNo"));
    QStringList periods;
    for (; !cfg.IsEOF(); cfg.FetchRow())
        periods << QStringLiteral("%1 %2-%3 %4")
                       .arg(cfg.GetFieldValueInt("PeriodNo"))
                       .arg(cfg.GetFieldValue("StartDate"), cfg.GetFieldValue("StopDate"))
                       .arg(cfg.GetFieldValueInt("Status"));
    ASSERT_EQ(periods.size(), 12) << periods.join('|').toStdString();
    EXPECT_EQ(periods.first(), QStringLiteral("1 %1/01/01-%1/01/31 1").arg(year));
    EXPECT_EQ(periods.at(1), QStringLiteral("2 %1/02/01-%1/02/%2 1").arg(year).arg(QDate(year, 3, 1).addDays(-1).day()));
    EXPECT_EQ(periods.last(), QStringLiteral("12 %1/12/01-%1/12/31 1").arg(year));
    EXPECT_TRUE(ZQIsPeriodOpen(company, QDate::currentDate().toString("yyyy/MM/dd")));
    EXPECT_FALSE(ZQIsPeriodOpen(company, QStringLiteral("%1/12/31").arg(year - 1)));

    const ZQDemoResult second = ZQEnsureDemoCompany(local, QString());
    EXPECT_FALSE(second.created);
    EXPECT_TRUE(second.password.isEmpty());

    // The log-on dialog of the demo made by this start tells its user and
    // password (the terminal may be nowhere in sight); another company's does not.
    ZQRememberDemoLogon(first);
    ZQRememberDemoLogon(second);
    {
        ZQScriptedUi ui; // the program's own companies list is empty here: it says so
        ui.Answer(IDOK);
        CDlgUserLogin dlg;
        dlg.OnInitDialog();
        auto* hint = dlg.GetDlgItemT<QLabel>(CDlgUserLogin::IDC_DEMO_HINT);
        ASSERT_NE(hint, nullptr);
        dlg.SetDlgItemText(CDlgUserLogin::IDC_COMPANY, first.companyName);
        EXPECT_TRUE(hint->text().contains(QStringLiteral("chosen-pw"))) << hint->text().toStdString();
        EXPECT_TRUE(hint->text().contains(QStringLiteral("ADMIN"))) << hint->text().toStdString();
        dlg.SetDlgItemText(CDlgUserLogin::IDC_COMPANY, QStringLiteral("Another company"));
        EXPECT_TRUE(hint->text().isEmpty());
    }
    ZQSetDataFolder(QString());
}

// The demo as its administrator logs on to it: every form numbers, finds and
// prints, the chart is in account groups and every kind of document that
// posts has its posting format; the masters a day's documents need are there.
TEST(DemoCompany, EveryFormOfTheDemoNumbersFindsAndPrints)
{
    ShellWorld w;
    const ZQDemoResult demo = ZQEnsureDemoCompany(w.local(), QStringLiteral("demo-pw"));
    ASSERT_TRUE(demo.error.isEmpty()) << demo.error.toStdString();
    w.Start();
    w.QueueLogon(demo.companyName, demo.userCode, QStringLiteral("demo-pw"));
    w.ui->AnswerModal(IDOK); // the work date, today
    ASSERT_EQ(w.app->IsConnect(), 1);
    CQDataSource& company = w.app->CompanyDataSource();
    ZQExpectEveryKeyResolves(company, "the demo");
    ZQExpectLedgerSettingsComplete(company, "the demo");

    // Every item's default places are shelves of the company, and each kind of item is there.
    EXPECT_TRUE(ZQColumnOf(company, QStringLiteral("SELECT i.Code FROM ZQItem i WHERE COALESCE(i.DefSaleWHCode, '') <> ''"
                                                   " AND NOT EXISTS (SELECT 1 FROM ZQShelf s WHERE s.WHCode = i.DefSaleWHCode"
                                                   " AND s.Code = i.DefSaleShelf)"))
                    .isEmpty());
    EXPECT_TRUE(ZQColumnOf(company, QStringLiteral("SELECT w.ItemCode FROM ZQItemWarehouse w WHERE NOT EXISTS"
                                                   " (SELECT 1 FROM ZQShelf s WHERE s.WHCode = w.WHCode AND s.Code = w.ShelfCode)"))
                    .isEmpty());
    const QStringList kinds = ZQColumnOf(company, QStringLiteral("SELECT DISTINCT StockType FROM ZQItem ORDER BY StockType"));
    EXPECT_EQ(kinds, QStringList({"0", "1", "2", "5"})) << "stock, service, serial and set items";
    EXPECT_EQ(ZQColumnOf(company, QStringLiteral("SELECT Code FROM ZQItem WHERE CostType = 1")), QStringList{"L-0001"})
        << "an item kept by lot";
    EXPECT_EQ(ZQColumnOf(company, QStringLiteral("SELECT COUNT(*) FROM ZQITEMComponents WHERE ParentCode = 'SET-001'")),
              QStringList{"2"});
    for (const char* table : {"ZQAR", "ZQAP", "ZQSale", "ZQBankBook", "ZQWarehouse"})
        EXPECT_GE(ZQColumnOf(company, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).value(0).toInt(), 1)
            << table;
    // Each bank book posts to an account of the chart.
    EXPECT_TRUE(ZQColumnOf(company, QStringLiteral("SELECT b.BookNo FROM ZQBankBook b LEFT JOIN ZQChartOfAccount a"
                                                   " ON a.Code = b.AccountCode WHERE a.Code IS NULL"))
                    .isEmpty());
}

#ifdef ZQ_PROGRAM_FILE
// The demo as "scripts/dev run" makes it: the program started on an empty
// data folder makes the company, and the sample documents in it were saved by
// the program's own forms, with books that agree with their rules.
TEST(DemoCompany, TheProgramMakesTheDemoWithTheDocumentsItsFormsSaved)
{
    QTemporaryDir home;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZQ_DEMO_PASSWORD"), QStringLiteral("demo-pw"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZQ_PROGRAM_FILE), {QStringLiteral("--demo"), QStringLiteral("--setup-only")});
    ASSERT_TRUE(p.waitForFinished(10 * 60 * 1000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().contains("demo-pw"));

    QStringList found;
    QDirIterator it(home.path(), {QStringLiteral("demo.db")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    ASSERT_EQ(found.size(), 1) << found.join('|').toStdString();
    CQDataSource company;
    ZQConnParams cp;
    cp.provider = ZQProvider::SQLite;
    cp.file = found.first();
    ASSERT_TRUE(company.Connect(cp));
    for (const char* table : {"ZQArInvoice", "ZQAPInvoice", "ZQReceipt1", "ZQPayment", "ZQStkTransfer", "ZQCreditNote", "ZQChqOut"})
        EXPECT_GE(ZQColumnOf(company, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).value(0).toInt(), 1)
            << table;
    // Every invoice has its customer and its lines their shelves.
    EXPECT_EQ(ZQColumnOf(company, QStringLiteral("SELECT COUNT(*) FROM ZQArInvoice WHERE COALESCE(ArCode, '') = ''")),
              QStringList{"0"});
    EXPECT_EQ(ZQColumnOf(company, QStringLiteral("SELECT COUNT(*) FROM ZQArInvoiceSub l WHERE COALESCE(l.WHCode, '') <> ''"
                                                 " AND NOT EXISTS (SELECT 1 FROM ZQShelf s WHERE s.WHCode = l.WHCode"
                                                 " AND s.Code = l.ShelfCode)")),
              QStringList{"0"});
    // The company tracks lots, and the lot item came in with its lot.
    EXPECT_EQ(ZQColumnOf(company, QStringLiteral("SELECT IsLotTracking FROM ZQConfigurations")), QStringList{"1"});
    EXPECT_EQ(ZQColumnOf(company, QStringLiteral("SELECT LotNumber || '/' || CAST(Qty AS INTEGER) FROM ZQLotMaster"
                                                 " WHERE ItemCode = 'L-0001'")),
              QStringList{"LOT-0001/20"});
    const QStringList broken = ZQCheckLedger(company);
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QStringLiteral("; ")).toStdString();
}
#endif

TEST(TextsDb, FilledFromTheShippedTextsAndKeptWhenUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ZQResData.db");
    ASSERT_TRUE(ZQSyncTextsDb(path));
    CQDataSource ds;
    ASSERT_TRUE(ds.Connect("Provider=SQLite;Data Source=" + path));
    CQRowset rs(ds);
    ASSERT_TRUE(rs.Open("SELECT COUNT(*) FROM ZQRes"));
    EXPECT_EQ(rs.GetFieldValueInt(1), ZQTexts::Instance().All().size());
    // A text changed in the database (a newer text) is read at the next start...
    ASSERT_EQ(ds.Execute("UPDATE ZQRes SET English = 'Database failure' WHERE ResKey = 'DB_ERROR'"), 1);
    ASSERT_TRUE(ZQSyncTextsDb(path));
    EXPECT_EQ(ZQTexts::Instance().Get("DB_ERROR", ZQTexts::English), "Database failure");
    // ...until the shipped texts change, which refreshes the database.
    ASSERT_EQ(ds.Execute("UPDATE ZQResInfo SET Value = 'old'"), 1);
    ZQTexts::Instance().LoadShipped();
    ASSERT_TRUE(ZQSyncTextsDb(path));
    EXPECT_EQ(ZQTexts::Instance().Get("DB_ERROR", ZQTexts::English), "Database error");
}

} // namespace
