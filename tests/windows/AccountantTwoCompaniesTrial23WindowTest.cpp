// An accounting office keeps two client companies in one install: the second
// made from the main window's new-company command, each logged on to in turn,
// each numbering and dating its own documents; then, in the first, the
// accountant's budgets and statements for a month and for three months,
// compared with the ledger to the satang, printed and exported. The books are
// checked after every step.

#include "CCreateDataSource.h"
#include "CFinanceDlgAccountFormula.h"
#include "CFinanceDlgCellFormat.h"
#include "CDlgUserLogin.h"
#include "CGLDlgBudgetCompare.h"
#include "CGLDimensionTableView.h"
#include "CGLFrmChartOfAccountFormView.h"
#include "CMyDlgSetWorkDate.h"
#include "CMyDlgTransferSample.h"
#include "CMyFrmSysConfig.h"
#include "ZQDayWindowTest.h"
#include "ZQRegistry.h"
#include "ZQPassword.h"
#include "ZQTestProgram.h"
#include "ZQTestSample.h"
#include "ZQTestXlsx.h"
#include "ZQXHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

// The clerk's password of the window tests' users database.
const char kOfficePassword[] = "clerk-pw";

class AccountantTwoCompaniesTrial23Windows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { LoadSampleMasters(db, true); }

    static QString stored(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }
    // The first day of the month `back` months before this one.
    static QDate monthStart(int back) { return QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(-back); }
    static QDate monthEnd(int back) { return monthStart(back).addMonths(1).addDays(-1); }

    // A rent voucher of 800.00 typed on the journal from the menu and not
    // saved: its window and the number it drew.
    CGLFrmJournal* typeUnsavedRent(const QString& description, QString& no)
    {
        using J = CGLFrmJournal;
        auto* j = open<J>(33447);
        if (!j)
            return nullptr;
        no = drawNumber(j, J::IDC_DOCNO);
        typeInto(j, J::IDC_DESCRIPTION, description);
        typeCell(j->Grid(), 0, 0, QStringLiteral("5200"));
        typeCell(j->Grid(), j->DebitCol(), 0, QStringLiteral("800"));
        typeCell(j->Grid(), 0, 1, QStringLiteral("1110"));
        typeCell(j->Grid(), j->CreditCol(), 1, QStringLiteral("800"));
        return j;
    }

    // The office's second client, made from the main window's new-company
    // command: a file company, or on the server one in a database of its own
    // (dropped when the test ends). The messages it gave are left to read.
    const QString bravo = QStringLiteral("Bravo Accounting");
    ZQConnParams m_pg;
    QString m_bravoDatabase;
    void makeBravo()
    {
        QString err;
        if (isPg()) {
            ASSERT_TRUE(ZQTestPgParams(m_pg));
            ASSERT_TRUE(ZQTestMakePgDatabase(m_bravoDatabase, &err)) << err.toStdString();
        }
        ZQQueueNewCompany(ui(), bravo, m_pg, m_bravoDatabase, {}, QDir(tempDir()).filePath(QStringLiteral("bravo.db")));
        open(CCreateDataSource::IDD);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    }
    void TearDown() override
    {
        ZQDayWindowTest::TearDown();
        QString err;
        if (!m_bravoDatabase.isEmpty())
            EXPECT_TRUE(ZQTestDropPgDatabase(m_bravoDatabase, &err)) << err.toStdString();
    }

    // Choose another company from the main window and log on to it; where
    // it asks for the work date, the date given is confirmed.
    void logOnTo(const QString& company, const QDate& workDate = QDate())
    {
        chooseCompany(company, [this, workDate] {
            if (workDate.isValid())
                ui().AnswerModal([workDate](QDialog* d) {
                    auto* wd = qobject_cast<CMyDlgSetWorkDate*>(d);
                    if (!wd)
                        return int(IDCANCEL);
                    wd->DateEdit()->SetDate(workDate);
                    wd->OnOK();
                    return wd->Result();
                });
        });
    }
    // The same where the company asks for the work date and the clerk
    // closes its dialog with Escape.
    void logOnCancellingWorkDate(const QString& company)
    {
        bool asked = false;
        chooseCompany(company, [this, &asked] {
            ui().AnswerModal([&asked](QDialog* d) {
                if (!qobject_cast<CMyDlgSetWorkDate*>(d))
                    return int(IDCANCEL);
                asked = true;
                d->show();
                settle();
                QTest::keyClick(d, Qt::Key_Escape);
                return d->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
            });
        });
        EXPECT_TRUE(asked) << "the work date is asked for";
    }
    // The log-on from the main window's choose-company command, the
    // work-date dialog answered as queued after the log-on's answers.
    void chooseCompany(const QString& company, const std::function<void()>& answerWorkDate)
    {
        ZQConnParams pg;
        const QString password = isPg() && ZQTestPgParams(pg) ? pg.password : QString::fromLatin1(kOfficePassword);
        ZQQueueTestLogon(ui(), company, clerk(), password);
        answerWorkDate();
        frame()->OnCommand(20050);
        settle();
        ASSERT_EQ(app().IsConnect(), 1) << told();
        ASSERT_EQ(app().CompanyName, company) << told();
        ui().Clear();
    }

    // Debit less credit of the accounts from..to over the confirmed lines between two days.
    double movement(const char* from, const char* to, const QDate& start, const QDate& stop)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE IsConfirm = 1 AND IsCancel = 0"
                                  " AND AccountCode BETWEEN ? AND ? AND DocDate BETWEEN ? AND ?"),
                   {QString::fromLatin1(from), QString::fromLatin1(to), stored(start), stored(stop)});
    }
    double balanceAt(const char* from, const char* to, const QDate& stop)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE IsConfirm = 1 AND IsCancel = 0"
                                  " AND AccountCode BETWEEN ? AND ? AND DocDate <= ?"),
                   {QString::fromLatin1(from), QString::fromLatin1(to), stored(stop)});
    }
};

// The same client following its rent by department.
class AccountantDepartmentsTrial23Windows : public AccountantTwoCompaniesTrial23Windows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        AccountantTwoCompaniesTrial23Windows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'สำนักงาน'), ('D2', 'ขนส่ง')"), {}, 2);
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET DepartSeparate = 1"), {}, 1);
        // Rent is followed by department, any of the company's.
        Run(db, QStringLiteral("UPDATE ZQChartOfAccount SET DepartSeparate = 1 WHERE Code = '5200'"), {}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQAccSeparate (AccountCode, SeparateType, SeparateCode) VALUES ('5200', 0, '_ALL')"), {}, 1);
    }
};

} // namespace

// The office's second client made from the main window has a chart, numbers,
// periods and settings of its own, and its name on them, not the sample's:
// its English name was the sample company's and its address, telephone and
// tax number too, printed on its papers and tax reports. Each company numbers
// its own vouchers from its own series whichever was worked in last, keeps
// its own books and work date, and the log-on remembers the company last
// used.
TEST_P(AccountantTwoCompaniesTrial23Windows, TheSecondClientCompanyKeepsItsOwnNameNumbersDatesAndBooks)
{
    const QString a1 = journal(QStringLiteral("ค่าเช่าสำนักงาน"), {{"5200", "1000", nullptr}, {"1110", nullptr, "1000"}}, QDate::currentDate());
    ASSERT_FALSE(a1.isEmpty());
    expectSound("Alpha's first voucher");

    // Made with no chart and no journal books: the message names the road to them.
    makeBravo();
    EXPECT_EQ(ui().Messages().value(0), ZQRes(QStringLiteral("NEW_COMPANY_DONE")).arg(bravo) + QLatin1Char('\n')
                                            + ZQRes(QStringLiteral("NEW_COMPANY_START_EMPTY")).arg(ZQRes(QStringLiteral("10006"))))
        << told();
    ui().Clear();

    // Bravo, asked for its work date: another day of this month than today.
    const QDate today = QDate::currentDate();
    const QDate bravoDay = today.addDays(today.day() > 1 ? -1 : 1);
    logOnTo(bravo, bravoDay);
    EXPECT_EQ(XParseDate(app().WorkDate), bravoDay) << app().WorkDate.toStdString();
    EXPECT_EQ(ZQRegGetValue(QStringLiteral("LOGIN_DEFAULT")).toString(), bravo + QLatin1Char('^') + clerk());
    EXPECT_TRUE(frame()->windowTitle().contains(bravo)) << frame()->windowTitle().toStdString();
    EXPECT_EQ(count(QStringLiteral("ZQTrans")), 0) << "Alpha's voucher is not Bravo's";
    EXPECT_EQ(count(QStringLiteral("ZQPeriod"), QStringLiteral("Status = 1")), 12);

    // The office's administrator imports the sample's chart, books and
    // formats from the File menu, with his approval code.
    {
        ASSERT_EQ(app().UsersDatabase().Execute(QStringLiteral("UPDATE ZQUSER SET IsAdmin = 1, DEBTPASSWORD = ? WHERE Code = ?"),
                                                {ZQPasswordHash(QStringLiteral("approve-7"), 10), clerk()}),
                  1);
        QString error;
        const QString sample = ZQTestExampleData(tempDir(), &error);
        ASSERT_FALSE(sample.isEmpty()) << error.toStdString();
        const QString user = clerk();
        ui().AnswerModal([sample, user](QDialog* d) {
            auto* t = qobject_cast<CMyDlgTransferSample*>(d);
            if (!t)
                return int(IDCANCEL);
            t->SetDlgItemText(CMyDlgTransferSample::IDC_PATH, sample);
            t->SetDlgItemText(CMyDlgTransferSample::IDC_USER, user);
            t->SetDlgItemText(CMyDlgTransferSample::IDC_PASSWORD, QStringLiteral("approve-7"));
            return t->OnTransfer() ? int(IDOK) : int(IDCANCEL);
        });
        ui().Answer(IDYES); // import before any work of its own
        open(33522);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        ASSERT_GT(count(QStringLiteral("ZQChartOfAccount")), 10) << "Bravo has a chart of its own: " << told();
        ASSERT_GT(count(QStringLiteral("ZQGLBook")), 0) << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT CompanyName FROM ZQConfigurations")), bravo) << "the import keeps the company's own settings";
    }

    // Its own name on its settings; what only its owner knows is left to type.
    {
        auto* c = open<CMyFrmSysConfig>(CMyFrmSysConfig::kCommand);
        ASSERT_NE(c, nullptr) << told();
        EXPECT_EQ(c->GetDlgItemText(CMyFrmSysConfig::IDC_COMPANY).trimmed(), bravo);
        EXPECT_EQ(c->GetDlgItemText(CMyFrmSysConfig::IDC_COMPANY_ENG).trimmed(), bravo) << "the sample's English name";
        EXPECT_EQ(c->GetDlgItemText(CMyFrmSysConfig::IDC_ADDRESS).trimmed(), QString()) << "the sample's address";
        closeWindows();
        ui().Clear();
        const QString sample = scalar(QStringLiteral("SELECT COALESCE(TaxNumber, '') || '|' || COALESCE(Telephone, '') FROM ZQConfigurations"));
        EXPECT_EQ(sample, QStringLiteral("|")) << "the sample company's tax number and telephone";
    }

    const QString b1 = journal(QStringLiteral("ค่าบริการ"), {{"5250", "2500", nullptr}, {"1110", nullptr, "2500"}}, bravoDay);
    const QString b2 = journal(QStringLiteral("รายได้ค่าบริการ"), {{"1110", "4000", nullptr}, {"4250", nullptr, "4000"}}, bravoDay);
    ASSERT_FALSE(b1.isEmpty());
    ASSERT_FALSE(b2.isEmpty());
    EXPECT_NE(b1, b2);
    EXPECT_EQ(count(QStringLiteral("ZQTrans")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQTrans WHERE DocNo = ?"), {b1}), stored(bravoDay));
    postAll(QStringLiteral("B-BRAVO"));
    EXPECT_EQ(ledger("1110"), 1500);
    expectSound("Bravo's two vouchers");

    // Back in Alpha: its work date is its own (today), its next voucher
    // follows its own first, whatever Bravo drew meanwhile.
    logOnTo(QStringLiteral("Alpha"));
    EXPECT_EQ(XParseDate(app().WorkDate), QDate::currentDate()) << app().WorkDate.toStdString();
    EXPECT_EQ(ZQRegGetValue(QStringLiteral("LOGIN_DEFAULT")).toString(), QStringLiteral("Alpha^") + clerk());
    EXPECT_EQ(count(QStringLiteral("ZQTrans")), 1) << "Bravo's vouchers are not Alpha's";
    const QString a2 = journal(QStringLiteral("ค่าเช่าคลัง"), {{"5200", "700", nullptr}, {"1110", nullptr, "700"}}, QDate::currentDate());
    ASSERT_FALSE(a2.isEmpty());
    EXPECT_NE(a2, a1);
    EXPECT_EQ(a2.right(4).toInt(), a1.right(4).toInt() + 1) << a1.toStdString() << " then " << a2.toStdString();
    EXPECT_EQ(ledger("1110"), -1700);
    expectSound("Alpha's second voucher");

    // Bravo again: its numbers follow its own.
    logOnTo(bravo, bravoDay);
    const QString b3 = journal(QStringLiteral("ค่าธรรมเนียม"), {{"5500", "30", nullptr}, {"1110", nullptr, "30"}}, bravoDay);
    EXPECT_EQ(b3.right(4).toInt(), b2.right(4).toInt() + 1) << b2.toStdString() << " then " << b3.toStdString();
    EXPECT_EQ(count(QStringLiteral("ZQTrans")), 3);
    expectSound("Bravo's third voucher");
    logOnTo(QStringLiteral("Alpha"));
}

// A clerk logs on to the other company and closes its work-date dialog
// without a date. The work date of the company left is not this one's: before,
// the company logged on to kept it silently, and its documents were dated on
// the other company's day. A cancel gives the company the clock's date, and
// the status line says which date is in force; a cancel at a log-on again to
// the same company keeps the date it had.
TEST_P(AccountantTwoCompaniesTrial23Windows, ACancelledWorkDateAtTheOtherCompanysLogOnIsNotTheDateOfTheCompanyLeft)
{
    makeBravo();
    ui().Clear();
    // Alpha asks for its work date too.
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQConfigurations SET IsSetWorkDate = 0")), 1);
    const QDate today = QDate::currentDate();
    const QDate bravoDay = today.addDays(-3), alphaDay = today.addDays(-5);
    const auto journalDate = [this]() {
        auto* j = open<CGLFrmJournal>(33447);
        const QDate d = j ? XParseDate(j->GetDlgItemText(CGLFrmJournal::IDC_DOCDATE).trimmed()) : QDate();
        closeWindows();
        return d;
    };
    // The status line's words, the date as the screen shows it.
    const auto inForce = [this](const QDate& d) {
        const int year = d.year() + (app().IsChristianYear ? 0 : 543);
        return ZQRes(QStringLiteral("WORKDATE_NOT_CONFIRMED"))
            .arg(QStringLiteral("%1/%2/%3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(year));
    };

    // Each case: a day confirmed at a log-on to one company, then the log-on
    // to the next with its dialog cancelled.
    struct Case {
        const char* name;
        QString from;
        QDate fromDay;
        QString to;
        QDate expected;
    };
    const Case cases[] = {
        {"Alpha after Bravo's day", bravo, bravoDay, QStringLiteral("Alpha"), today},
        {"Bravo after Alpha's day", QStringLiteral("Alpha"), alphaDay, bravo, today},
        {"Alpha again after its own day", QStringLiteral("Alpha"), alphaDay, QStringLiteral("Alpha"), alphaDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logOnTo(c.from, c.fromDay);
        ASSERT_EQ(XParseDate(app().WorkDate), c.fromDay) << app().WorkDate.toStdString();
        logOnCancellingWorkDate(c.to);
        EXPECT_EQ(XParseDate(app().WorkDate), c.expected) << app().WorkDate.toStdString();
        EXPECT_EQ(frame()->StatusBarText(), inForce(c.expected)) << told();
        EXPECT_EQ(journalDate(), c.expected) << "a new voucher is dated on the date in force";
        ui().Clear();
    }
    expectSound("the log-ons");
}

// A voucher typed in one company and not saved when the clerk chooses the
// other: the question to save is asked; answered Cancel, the window and the
// company stay (the status line says why) and no log-on is offered; before,
// the log-on went on with the window left open on the other company, whose
// save then wrote the first company's voucher into the second's books.
// Answered Yes, the voucher is kept in its own company before the other opens.
TEST_P(AccountantTwoCompaniesTrial23Windows, AVoucherLeftUnsavedIsKeptInItsOwnCompanyOrTheChoiceWaits)
{
    makeBravo();
    ui().Clear();

    QString no;
    ASSERT_NE(typeUnsavedRent(QStringLiteral("ค่าเช่าที่ยังไม่บันทึก"), no), nullptr);

    ui().Answer(IDCANCEL);
    frame()->OnCommand(20050);
    settle();
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    EXPECT_FALSE(modalsShown().contains(QStringLiteral("CDlgUserLogin"))) << told();
    EXPECT_EQ(app().CompanyName, QStringLiteral("Alpha"));
    EXPECT_EQ(windowCount(), 1) << "the voucher's window stays";
    EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("COMPANY_CHOICE_WINDOW_KEPT")));
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 0);
    ui().Clear();

    ui().Answer(IDYES);
    logOnTo(bravo, QDate::currentDate());
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(count(QStringLiteral("ZQTrans")), 0) << "Alpha's voucher is not Bravo's";
    logOnTo(QStringLiteral("Alpha"));
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 1) << "kept in Alpha";
    EXPECT_EQ(voucher(no).size(), 2) << told();
    expectSound("the voucher kept in its company");
}

// The processing service falls silent while a voucher is typed: answered No
// ("log on again"), the question would end the log-on under the open window,
// whose save then wrote into the company logged on next. The window kept with
// its changes keeps the log-on, and the status line says why.
TEST_P(AccountantTwoCompaniesTrial23Windows, AServiceFallingSilentLeavesTheLogOnToAWindowKeptWithItsChanges)
{
    makeBravo();
    ui().Clear();
    ASSERT_EQ(db().Execute(QStringLiteral("UPDATE ZQConfigurations SET LastProcess = '2026/01/05 10:00:00'")), 1);
    app().IsCheckService = 1;
    app().LastProcessSeen = QDateTime();
    ASSERT_TRUE(app().CheckProcessServer(0)) << "the first stamp is recorded";

    QString no;
    ASSERT_NE(typeUnsavedRent(QStringLiteral("ค่าเช่าระหว่างบริการหยุด"), no), nullptr);

    ui().Answer(IDNO);     // the service does not answer: log on again?
    ui().Answer(IDCANCEL); // the voucher's "Save Changes?"
    ui().AnswerModal(IDCANCEL);
    frame()->OnTimer(CMainApp::kHeartbeatTimer);
    settle();
    EXPECT_FALSE(modalsShown().contains(QStringLiteral("CDlgUserLogin"))) << told();
    EXPECT_TRUE(app().CompanyDataSource().IsConnect());
    EXPECT_EQ(app().CompanyName, QStringLiteral("Alpha"));
    EXPECT_EQ(windowCount(), 1) << "the voucher's window stays";
    EXPECT_EQ(app().StatusBarText(), ZQRes(QStringLiteral("SERVICE_LOGOFF_WINDOW_KEPT"))) << told();
    EXPECT_TRUE(frame()->IsTimerActive(CMainApp::kHeartbeatTimer)) << "still watched";
    app().IsCheckService = 0;
    ui().Clear();

    save("ZQTrans", no);
    EXPECT_EQ(voucher(no).size(), 2) << told();
    expectSound("the voucher kept in the company it was typed in");
}

// Three months of one client: sales, rent and bank charges posted; budgets
// by account typed on the budget form; the budget page of the chart compares
// each with the ledger; the comparative income statement of this month and
// the month before, the balance sheet at the month's end, and the income
// statement over the three months printed to paper and exported, each figure
// the ledger's to the satang.
TEST_P(AccountantTwoCompaniesTrial23Windows, TheQuartersBudgetsAndStatementsAreTheLedgersToTheSatang)
{
    // By hand: sales 10,000.00, 12,000.00 and 9,000.00 with service income
    // 6,000.00 this month; rent 3,000.00, 3,500.00, 4,000.00; bank charges
    // 25.50 this month. Profit 7,000.00, 8,500.00, 10,974.50: 26,474.50.
    const struct {
        int back;
        std::vector<std::tuple<const char*, const char*, const char*>> lines;
    } months[] = {
        {2, {{"1110", "7000", nullptr}, {"5200", "3000", nullptr}, {"4100", nullptr, "10000"}}},
        {1, {{"1110", "8500", nullptr}, {"5200", "3500", nullptr}, {"4100", nullptr, "12000"}}},
        {0, {{"1110", "10974.50", nullptr}, {"5200", "4000", nullptr}, {"5500", "25.50", nullptr}, {"4100", nullptr, "9000"}, {"4250", nullptr, "6000"}}},
    };
    for (const auto& m : months) {
        SCOPED_TRACE(m.back);
        ASSERT_FALSE(journal(QStringLiteral("สรุปรายเดือน"), m.lines, monthStart(m.back)).isEmpty());
    }
    postAll(QStringLiteral("B-QTR"));
    expectSound("the three months posted");
    ASSERT_EQ(movement("4000", "9999", monthStart(0), monthEnd(0)), -10974.5);
    ASSERT_EQ(movement("4000", "9999", monthStart(2), monthEnd(0)), -26474.5);

    // The budgets, typed on their form and kept with F11.
    const struct {
        const char* code;
        const char* account;
        int fromBack, toBack;
        const char* amount;
        double actual;
        const char* difference; // as the page shows it
    } budgets[] = {
        {"RENT-Q", "5200", 2, 0, "11000", 10500, "500.00"},
        {"RENT-M", "5200", 0, 0, "3800", 4000, "(200.00)"},
        {"BANK-Q", "5500", 2, 0, "60", 25.5, "34.50"},
        // Sales budgeted as a clerk types them, positive: the actual is a
        // credit, -31,000.00, and the two differ by both together; kept,
        // and the status line says why.
        {"SALES-Q", "4100", 2, 0, "30000", -31000, "61,000.00"},
    };
    {
        auto* f = qobject_cast<CGLDimensionTableView*>(open(33446));
        ASSERT_NE(f, nullptr) << told();
        CBInputListWnd* g = f->Grid();
        const int code = f->ColumnOf(QStringLiteral("Code")), account = f->ColumnOf(QStringLiteral("AccountCode")),
                  start = f->ColumnOf(QStringLiteral("StartDate")), stop = f->ColumnOf(QStringLiteral("StopDate")),
                  amount = f->ColumnOf(QStringLiteral("Amount"));
        int row = 0;
        for (const auto& b : budgets) {
            typeCell(g, code, row, QString::fromLatin1(b.code));
            typeCell(g, account, row, QString::fromLatin1(b.account));
            typeCell(g, start, row, typedDate(monthStart(b.fromBack)));
            typeCell(g, stop, row, typedDate(monthEnd(b.toBack)));
            typeCell(g, amount, row, QString::fromLatin1(b.amount));
            ++row;
        }
        key(Qt::Key_F11);
        closeWindows();
        ui().Clear();
    }
    for (const auto& b : budgets) {
        SCOPED_TRACE(b.code);
        EXPECT_EQ(scalar(QStringLiteral("SELECT StartDate || ' ' || StopDate FROM ZQGLBudget WHERE Code = ?"), {QString::fromLatin1(b.code)}),
                  stored(monthStart(b.fromBack)) + QLatin1Char(' ') + stored(monthEnd(b.toBack)))
            << told();
        EXPECT_EQ(movement(b.account, b.account, monthStart(b.fromBack), monthEnd(b.toBack)), b.actual);
    }

    // The chart's budget page: each line against the ledger.
    {
        using C = CGLFrmChartOfAccountFormView;
        for (const char* account : {"5200", "5500", "4100"}) {
            SCOPED_TRACE(account);
            auto* c = open<C>(33443);
            ASSERT_NE(c, nullptr);
            QStringList offered;
            ui().AnswerModal([account, &offered](QDialog* d) { return ZQFormDriver::PickListRow(d, QString::fromLatin1(account), &offered); });
            key(Qt::Key_F2);
            EXPECT_EQ(c->GetDlgItemT<CBRunningEdit>(C::IDC_CODE)->GetData().trimmed(), QString::fromLatin1(account)) << "the code shown";
            ASSERT_EQ(c->GetDlgItemText(C::IDC_NAME1).trimmed(), scalar(QStringLiteral("SELECT Name1 FROM ZQChartOfAccount WHERE Code = ?"), {QString::fromLatin1(account)})) << told();
            c->GetDlgItemT<QTabWidget>(C::IDC_TAB)->setCurrentWidget(c->BudgetPage());
            settle();
            QTest::mouseClick(c->BudgetPage()->GetDlgItem(CGLDlgBudgetCompare::IDC_COMPARE), Qt::LeftButton);
            settle();
            const QString note = ZQRes(QStringLiteral("BUDGET_CREDIT_ACTUAL_NEGATIVE")).arg(QString::fromLatin1(account));
            EXPECT_EQ(frame()->StatusBarText() == note, qstrcmp(account, "4100") == 0) << frame()->StatusBarText().toStdString();
            CBInputListWnd* g = c->BudgetPage()->Grid();
            const int cols = g->GetColumnCount();
            for (const auto& b : budgets) {
                if (qstrcmp(b.account, account) != 0)
                    continue;
                int r = 0;
                while (r < g->GetRecordCount() && g->GetData(0, r).trimmed() != QLatin1String(b.code))
                    ++r;
                ASSERT_LT(r, g->GetRecordCount()) << b.code;
                EXPECT_EQ(ZQRound(MoneyValue(g->GetData(cols - 2, r), 2), 2), b.actual) << b.code;
                EXPECT_EQ(g->GetData(cols - 1, r), QString::fromLatin1(b.difference)) << b.code;
            }
            closeWindows();
            ui().Clear();
        }
    }

    // This month beside the month before: each line the ledger's.
    const auto cmp = standardStatement(5, "trial23-cmp", {"C2R3", "C2R4", "C2R8", "C2R9", "C2R11", "C3R3", "C3R8", "C3R11"});
    const struct {
        const char* cell;
        const char* from;
        const char* to;
        int back;
        int sign;
    } lines[] = {
        {"C2R3", "4000", "4199", 0, -1}, {"C2R4", "4200", "4999", 0, -1}, {"C2R8", "5200", "5500", 0, 1}, {"C2R9", "5501", "9999", 0, 1},
        {"C2R11", "4000", "9999", 0, -1}, {"C3R3", "4000", "4199", 1, -1}, {"C3R8", "5200", "5500", 1, 1}, {"C3R11", "4000", "9999", 1, -1},
    };
    for (const auto& l : lines)
        EXPECT_EQ(cmp.value(l.cell), l.sign * movement(l.from, l.to, monthStart(l.back), monthEnd(l.back))) << l.cell;
    EXPECT_EQ(cmp.value("C2R11"), 10974.5);
    EXPECT_EQ(cmp.value("C3R11"), 8500);

    // The balance sheet at this month's end: cash as the ledger holds it, the
    // two sides equal.
    const auto bs = standardStatement(4, "trial23-bs", {"C2R3", "C2R11", "C2R21", "C2R23", "C2R24"});
    EXPECT_EQ(bs.value("C2R3"), balanceAt("1000", "1129", monthEnd(0)));
    EXPECT_EQ(bs.value("C2R3"), 26474.5);
    EXPECT_EQ(bs.value("C2R21"), 26474.5) << "this year's profit";
    EXPECT_EQ(bs.value("C2R24"), 0) << "the two sides";

    // The income statement over the three months, printed to paper over the
    // accountant's own dates and exported to a spreadsheet.
    ZQAnswerNewSheet(ui(), 3);
    ui().AnswerModal([](QDialog* d) {
        auto* c = qobject_cast<CFinanceDlgCashFlowWizard*>(d);
        if (!c)
            return int(IDCANCEL);
        c->SetDlgItemText(CFinanceDlgCashFlowWizard::IDC_NAME, QStringLiteral("trial23-qtr"));
        c->SetChoice(5);
        c->OnOK();
        return int(IDOK);
    });
    auto* sheet = open<CMyXpFinanceSheet>(33609);
    ASSERT_NE(sheet, nullptr) << told();
    ZQAnswerSheetPrintOverDates(ui(), typedDate(monthStart(2)), typedDate(monthEnd(0)));
    const QString pdf = QDir(tempDir()).filePath(QStringLiteral("quarter.pdf"));
    ZQAnswerPrinterToPdf(ui(), pdf);
    QTest::keyClick(sheet, Qt::Key_F6);
    settle();
    ZQSheetData& s = sheet->Sheet();
    const auto value = [&](const char* cell) {
        const QString name = QString::fromLatin1(cell);
        _FS_FML_CELL_OBJECT* c = s.FindCell(name, s.IndexOfColumn(name.left(name.indexOf(QLatin1Char('R')))));
        return c ? ZQRound(ZQSheetValue(c->m_strValue), 2) : -1e9;
    };
    EXPECT_EQ(value("C2R3"), -movement("4000", "4199", monthStart(2), monthEnd(0))) << told();
    EXPECT_EQ(value("C2R8"), movement("5200", "5500", monthStart(2), monthEnd(0)));
    EXPECT_EQ(value("C2R11"), 26474.5);
    const QStringList pages = QFileInfo::exists(pdf) ? ZQPdfPages(pdf) : QStringList();
    ASSERT_FALSE(pages.isEmpty()) << told();
    ZQExpectPdfTexts(pages.at(0), {"31,000.00", "10,525.50", "26,474.50"}, {});

    const QString xlsx = QDir(tempDir()).filePath(QStringLiteral("quarter.xlsx"));
    ui().AnswerFile(xlsx);
    ASSERT_TRUE(sheet->OnCommand(CXpFinanceSheet::ID_EXPORT_EXCEL)) << told();
    Cells cells;
    QString error;
    ZQ_READ_BACK(xlsx, cells, error);
    const int first = 1 + int(s.m_arTitle.size());
    for (const auto& [row, figure] : {std::pair{3, 31000.0}, std::pair{8, 10525.5}, std::pair{11, 26474.5}}) {
        const QString at = QStringLiteral("B%1").arg(first + row);
        EXPECT_EQ(cells.value(at).type, QStringLiteral("n")) << at.toStdString();
        EXPECT_NEAR(cells.value(at).value.toDouble(), figure, 0.005) << at.toStdString();
    }
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    expectSound("the statements run");
}

// Rent of the office 2,000.00 and of the deliveries 1,500.00 this month:
// budgets by account and department typed on the budget form and compared on
// the account's budget page; a sheet of the accountant's own gives each
// department's rent, the whole account's and a budget's accounts, each the
// ledger's to the satang.
TEST_P(AccountantDepartmentsTrial23Windows, BudgetsAndStatementCellsByDepartmentAreTheLedgers)
{
    ASSERT_FALSE(journal(QStringLiteral("ค่าเช่าแยกแผนก"), {{"5200", "2000", nullptr}, {"5200", "1500", nullptr}, {"1110", nullptr, "3500"}},
                         monthStart(0), {QStringLiteral("D1"), QStringLiteral("D2")})
                     .isEmpty());
    postAll(QStringLiteral("B-DEP"));
    expectSound("the rent by department posted");
    ASSERT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) FROM ZQTransSub WHERE AccountCode = '5200' AND DepartCode = 'D1'")), 2000)
        << scalar(QStringLiteral("SELECT COUNT(*) || ' ' || COALESCE(MAX(DepartCode), '-') FROM ZQTransSub WHERE AccountCode = '5200'")).toStdString() << told();

    // The budgets; a line of no department is compared with what carries none.
    const struct {
        const char* code;
        const char* depart;
        const char* amount;
        double actual;
        const char* difference;
    } budgets[] = {
        {"RENT-D1", "D1", "2200", 2000, "200.00"},
        {"RENT-D2", "D2", "1400", 1500, "(100.00)"},
        {"RENT-ND", "", "50", 0, "50.00"},
    };
    {
        auto* f = qobject_cast<CGLDimensionTableView*>(open(33446));
        ASSERT_NE(f, nullptr) << told();
        ASSERT_GE(f->DimensionColumn(0), 0) << "the department column";
        CBInputListWnd* g = f->Grid();
        int row = 0;
        for (const auto& b : budgets) {
            typeCell(g, f->ColumnOf(QStringLiteral("Code")), row, QString::fromLatin1(b.code));
            typeCell(g, f->ColumnOf(QStringLiteral("AccountCode")), row, QStringLiteral("5200"));
            if (*b.depart)
                typeCell(g, f->DimensionColumn(0), row, QString::fromLatin1(b.depart));
            typeCell(g, f->ColumnOf(QStringLiteral("StartDate")), row, typedDate(monthStart(0)));
            typeCell(g, f->ColumnOf(QStringLiteral("StopDate")), row, typedDate(monthEnd(0)));
            typeCell(g, f->ColumnOf(QStringLiteral("Amount")), row, QString::fromLatin1(b.amount));
            ++row;
        }
        key(Qt::Key_F11);
        closeWindows();
        ui().Clear();
    }
    for (const auto& b : budgets)
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(DepartCode, '') FROM ZQGLBudget WHERE Code = ?"), {QString::fromLatin1(b.code)}),
                  QString::fromLatin1(b.depart))
            << b.code << ": " << told();
    {
        using C = CGLFrmChartOfAccountFormView;
        auto* c = open<C>(33443);
        ASSERT_NE(c, nullptr);
        ui().AnswerModal([](QDialog* d) { return ZQFormDriver::PickListRow(d, QStringLiteral("5200")); });
        key(Qt::Key_F2);
        ASSERT_EQ(c->GetDlgItemT<CBRunningEdit>(C::IDC_CODE)->GetData().trimmed(), QStringLiteral("5200")) << told();
        c->GetDlgItemT<QTabWidget>(C::IDC_TAB)->setCurrentWidget(c->BudgetPage());
        settle();
        QTest::mouseClick(c->BudgetPage()->GetDlgItem(CGLDlgBudgetCompare::IDC_COMPARE), Qt::LeftButton);
        settle();
        // The line of no department is kept as typed, and the status line says what it meets.
        EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("BUDGET_UNCODED_LINE")).arg(ZQRes(QStringLiteral("DEPART")).remove(QLatin1Char(':')).trimmed(), QStringLiteral("5200")));
        CBInputListWnd* g = c->BudgetPage()->Grid();
        const int cols = g->GetColumnCount();
        ASSERT_EQ(g->GetRecordCount(), 3) << told();
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(budgets[r].code);
            EXPECT_EQ(g->GetData(0, r).trimmed(), QString::fromLatin1(budgets[r].code));
            EXPECT_EQ(g->GetData(1, r).trimmed(), QString::fromLatin1(budgets[r].depart)) << "the department shown";
            EXPECT_EQ(ZQRound(MoneyValue(g->GetData(cols - 2, r), 2), 2), budgets[r].actual);
            EXPECT_EQ(g->GetData(cols - 1, r), QString::fromLatin1(budgets[r].difference));
        }
        closeWindows();
        ui().Clear();
    }

    // A sheet of the accountant's own: one cell a row, computed for this month.
    const struct {
        const char* formula;
        double value;
    } cells[] = {
        {"ACC(5200)~DEP(D1)", 2000}, {"ACC(5200)~DEP(D2)", 1500}, {"ACC(5200)", 3500}, {"ACC(5200)~DEP(D1:D2)", 3500},
        // A budget term sums the ledger of its budget's account and
        // department, not the budget's 1,400.00: built on the account-formula
        // dialog with its budget box, whose status line says so.
        {"BUDGET(RENT-D2)", 1500},
    };
    QString saidOfBudget;
    QStringList formulas;
    for (const auto& c : cells)
        formulas << QString::fromLatin1(c.formula);
    auto* sheet = sheetOfFormulas(formulas, [&](int r, CFinanceDlgCellFormat* dlg) {
        const QString formula = formulas[r];
        if (!formula.startsWith(QLatin1String("BUDGET(")))
            return false;
        ui().AnswerModal([this, formula, &saidOfBudget](QDialog* d) {
            using A = CFinanceDlgAccountFormula;
            auto* a = qobject_cast<A*>(d);
            if (!a)
                return int(IDCANCEL);
            a->show();
            QTest::mouseClick(a->GetDlgItem(A::IDC_BUDGET), Qt::LeftButton);
            a->SetDlgItemText(A::IDC_BUDGET_CODE, formula.mid(7).chopped(1));
            a->BuildFormula();
            saidOfBudget = frame()->StatusBarText();
            a->OnOK();
            return int(IDOK);
        });
        dlg->show();
        QTest::mouseClick(dlg->GetDlgItem(CFinanceDlgCellFormat::IDC_ACCOUNT_BUTTON), Qt::LeftButton);
        EXPECT_EQ(dlg->GetDlgItemText(CFinanceDlgCellFormat::IDC_FORMULA).trimmed(), formula);
        return true;
    });
    ASSERT_NE(sheet, nullptr);
    ZQSheetData& s = sheet->Sheet();
    for (int r = 0; r < int(std::size(cells)); ++r) {
        _ROW_OBJECT* row = s.RowAt(r);
        ASSERT_NE(row, nullptr);
        _FS_FML_CELL_OBJECT* c = row->CellCount() > 1 ? row->GetCellAt(1)->AsFormula() : nullptr;
        ASSERT_NE(c, nullptr) << cells[r].formula;
        EXPECT_EQ(ZQRound(ZQSheetValue(c->m_strValue), 2), cells[r].value) << cells[r].formula;
    }
    EXPECT_EQ(saidOfBudget, ZQRes(QStringLiteral("FS_BUDGET_TERM_SUMS_LEDGER")));
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    expectSound("the department's statement run");
}

ZQ_INSTANTIATE_DB_TEST(AccountantTwoCompaniesTrial23Windows);
ZQ_INSTANTIATE_DB_TEST(AccountantDepartmentsTrial23Windows);
