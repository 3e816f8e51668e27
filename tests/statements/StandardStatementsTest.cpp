// The standard statements shipped with the program, opened as the user opens
// them (the new-sheet dialog's standard choices and the balance-sheet
// script) and computed over a small ledger on the standard chart.
//
// The ledger (2026, computed at period 2):
//   P0  capital paid in cash 10,000
//   P1  cash sales 5,000; stock bought on credit 3,000; cost of sales 2,000;
//       rent 500 and equipment 1,200 paid from the bank; salaries 800 in cash
//   P2  credit sales 2,000; cost of sales 1,000; 1,500 paid to the supplier

#include "CFinanceDlgNewSheet.h"
#include "CFinanceDlgSheetDesign.h"
#include "CMyXpFinanceSheet.h"
#include "StatementsFixture.h"
#include "ZQItemDialogHelpers.h"
#include "ZQRegistry.h"
#include "ZQSampleData.h"
#include "ZQStandardStatements.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

class StandardStatementsTest : public ZQUsersTest {
protected:
    void SetUp() override
    {
        ZQUsersTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(ZQLoadSampleRows(db(), &error)) << error.toStdString();
        addUser("ACC", 1);
        logon("ACC");
        ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
        for (int p = 0; p <= 3; ++p)
            put("ZQPeriod", {{"PeriodNo", p},
                             {"StartDate", QStringLiteral("2026/%1/01").arg(std::max(1, p), 2, 10, QLatin1Char('0'))},
                             {"StopDate", QStringLiteral("2026/%1/28").arg(std::max(1, p), 2, 10, QLatin1Char('0'))}});
        const struct {
            int period;
            const char* account;
            double debit, credit;
        } balances[] = {
            {0, "1110", 10000, 0}, {0, "3100", 0, 10000},
            {1, "1110", 5000, 800}, {1, "4100", 0, 5000}, {1, "1150", 3000, 2000}, {1, "2110", 0, 3000},
            {1, "5100", 2000, 0},   {1, "5200", 500, 0},  {1, "1120", 0, 1700},    {1, "1210", 1200, 0},
            {1, "5300", 800, 0},
            {2, "1130", 2000, 0},   {2, "4100", 0, 2000}, {2, "5100", 1000, 0},    {2, "1150", 0, 1000},
            {2, "2110", 1500, 0},   {2, "1120", 0, 1500},
        };
        for (const auto& b : balances)
            put("ZQPeriodBalance",
                {{"PeriodNo", b.period}, {"AccountCode", b.account}, {"Debit", b.debit}, {"Credit", b.credit}});
        view = std::make_unique<CMyXpFinanceSheet>();
    }
    void TearDown() override
    {
        view.reset();
        ZQRegSetValue(QStringLiteral("DataFolder"), QString());
        ZQUsersTest::TearDown();
    }

    // The new-sheet dialog answered with a choice, then what that choice asks.
    void choose(int choice)
    {
        ui.AnswerModal([choice](QDialog* d) {
            auto* dlg = qobject_cast<CFinanceDlgNewSheet*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(IDCANCEL);
            dlg->CheckDlgButton(choice == 2 ? CFinanceDlgNewSheet::IDC_BALANCE : CFinanceDlgNewSheet::IDC_CASH_FLOW, true);
            dlg->OnChoice(choice);
            dlg->OnOK();
            return dlg->Result() == IDOK ? int(IDOK) : int(IDCANCEL);
        });
    }
    void chooseStandard(int standard, const QString& name)
    {
        choose(3);
        ZQAnswerStandardChoice(ui, standard, name);
    }
    double value(const char* cell)
    {
        _FS_FML_CELL_OBJECT* c = ZQCell(view->Sheet(), QString::fromLatin1(cell));
        EXPECT_NE(c, nullptr) << cell;
        if (!c)
            return -1e9;
        EXPECT_FALSE(c->m_strValue.startsWith(QLatin1Char('#'))) << cell << " " << c->m_strValue.toStdString();
        return ZQSheetValue(c->m_strValue);
    }

    ZQScriptedUi ui;
    std::unique_ptr<CMyXpFinanceSheet> view;
};

TEST_P(StandardStatementsTest, EachStandardFileOpensFromTheNewSheetDialogAndComputes)
{
    const struct {
        int choice;
        const char* file;
        int rows;
        std::vector<std::pair<const char*, double>> cells;
    } statements[] = {
        {0, "CashFlow.wfs", 18,
         {{"C2R2", 1000}, {"C2R9", -1500}, {"C2R17", 12500}, {"C2R18", 11000},   // the period
          {"C3R2", 2700}, {"C3R9", 2200}, {"C3R12", -1200}, {"C3R17", 10000}, {"C3R18", 11000}}}, // the year to date
        {1, "saleandmanage.wfs", 15, {{"C2R15", 0}, {"C3R2", 500}, {"C3R4", 800}, {"C3R14", 0}, {"C3R15", 1300}}},
        {2, "productcost.wfs", 8, {{"C2R2", 1000}, {"C2R5", 1000}, {"C2R8", 1000}, {"C3R3", 3000}, {"C3R8", 3000}}},
        {3, "salecost.wfs", 6, {{"C2R2", 1000}, {"C2R3", 0}, {"C2R5", 0}, {"C2R6", 1000}, {"C3R6", 3000}}},
        {4, "balance.wfs", 24,
         {{"C2R3", 11000}, {"C2R4", 2000}, {"C2R7", 13000}, {"C2R11", 14200}, {"C2R14", 1500}, {"C2R21", 2700},
          {"C2R23", 14200}, {"C2R24", 0}, {"C3R5", 1000}, {"C3R11", 14700}, {"C3R14", 3000}, {"C3R23", 14700},
          {"C3R24", 0}}},
        {5, "financecmp.wfs", 11, {{"C2R3", 2000}, {"C2R10", 1000}, {"C2R11", 1000}, {"C3R8", 1300}, {"C3R11", 1700}}},
    };
    for (const auto& s : statements) {
        SCOPED_TRACE(s.file);
        const QString name = QStringLiteral("mine%1").arg(s.choice);
        chooseStandard(s.choice, name);
        ASSERT_TRUE(view->OnNewSheet());
        // The standard file is put into the configuration folder and copied under the user's name.
        const QString standard = QDir(ZQApp().GetConfigFolder()).filePath(QString::fromLatin1(s.file));
        ASSERT_TRUE(QFile::exists(standard));
        EXPECT_EQ(view->FilePath(), QDir(ZQApp().GetFomFolder()).filePath(name + ".wfs"));
        ZQSheetData& sheet = view->Sheet();
        EXPECT_EQ(sheet.RowCount(), s.rows);
        EXPECT_EQ(sheet.m_arColName, (QStringList{"C1", "C2", "C3"}));
        EXPECT_EQ(sheet.m_arTitle.value(0), "&COMPANYNAME&");
        EXPECT_EQ(sheet.RowAt(0)->m_bHeader, 1) << "a centred heading first";
        view->Ledger().m_nComputePeriod = 2;
        view->Recalculate();
        for (const auto& [cell, expected] : s.cells)
            EXPECT_NEAR(value(cell), expected, 0.005) << cell;
        // The file reads back into the same bytes.
        QFile f(standard);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ZQSheetData again;
        ASSERT_TRUE(again.Load(f.readAll()));
        f.seek(0);
        EXPECT_EQ(again.Save(), f.readAll());
    }
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_P(StandardStatementsTest, TheShippedScriptBuildsTheBalanceSheetAndAFileOfTheUserStays)
{
    choose(2);
    ZQAnswerSheetProperties(ui, QStringLiteral("Balance sheet"));
    ASSERT_TRUE(view->OnNewSheet()) << ui.LastMessage().toStdString();
    ZQSheetData& s = view->Sheet();
    ASSERT_EQ(s.RowCount(), 24);
    EXPECT_EQ(s.RowAt(0)->m_bHeader, 1);
    EXPECT_EQ(s.RowAt(2)->GetCellAt(1)->m_strText, "ACC(1000:1129)");
    // Balances to the end of period 2 when the sheet is computed over periods 0 to 2.
    view->Ledger().m_nComputePeriod = 2;
    view->Ledger().m_strDateRange = QStringLiteral("PERIOD(NO,0:2)");
    view->Recalculate();
    EXPECT_NEAR(value("C3R11"), 14200, 0.005);
    EXPECT_NEAR(value("C3R23"), 14200, 0.005);
    EXPECT_NEAR(value("C3R24"), 0, 0.005);

    // A standard file the user has put into the configuration folder is the one copied.
    CMyXpFinanceSheet own;
    own.Sheet().m_arTitle = QStringList{"Own", "Our balance sheet"};
    ASSERT_TRUE(own.SaveSheet(QDir(ZQApp().GetConfigFolder()).filePath(QStringLiteral("balance.wfs"))));
    chooseStandard(4, QStringLiteral("ours"));
    ASSERT_TRUE(view->OnNewSheet());
    EXPECT_EQ(view->Sheet().m_arTitle.value(1), "Our balance sheet");
    EXPECT_EQ(ZQStandardStatements::Install(ZQApp().GetConfigFolder(), QStringLiteral("other.wfs")), QString())
        << "only the shipped names";

    // A name that leaves the form folder is refused; a sheet of that name is replaced only on Yes.
    chooseStandard(4, QStringLiteral("../outside"));
    ui.Answer(IDOK);
    ASSERT_TRUE(view->OnNewSheet());
    EXPECT_EQ(ui.LastMessage(), ZQRes("FS_BAD_FILE_NAME"));
    EXPECT_FALSE(QFile::exists(QDir(ZQApp().GetFomFolder()).filePath("../outside.wfs")));
    const QString ours = QDir(ZQApp().GetFomFolder()).filePath("ours.wfs");
    own.Sheet().m_arTitle = QStringList{"Own", "Changed by the user"};
    ASSERT_TRUE(own.SaveSheet(ours));
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        chooseStandard(4, QStringLiteral("ours"));
        ui.Answer(answer);
        ASSERT_TRUE(view->OnNewSheet());
        EXPECT_EQ(ui.LastMessage(), ZQRes("FS_REPLACE_FILE"));
        ZQSheetData stored;
        ASSERT_TRUE(stored.LoadSheet(ours));
        EXPECT_EQ(stored.m_arTitle.value(1), answer == IDYES ? "Our balance sheet" : "Changed by the user");
    }
    EXPECT_TRUE(ui.AllAnswersUsed());
}

// A bank account a clerk adds to the chart is counted on the balance sheet;
// a balance the sheet's lines do not take shows in its last line.
TEST_P(StandardStatementsTest, TheBalanceSheetTakesANewAccountAndSaysWhenItsSidesDiffer)
{
    put("ZQChartOfAccount", {{"Code", "1125"}, {"Name1", "Savings account"}, {"AccountGroup", 1}});
    put("ZQPeriodBalance", {{"PeriodNo", 1}, {"AccountCode", "1125"}, {"Debit", 5000.0}, {"Credit", 0.0}});
    put("ZQPeriodBalance", {{"PeriodNo", 1}, {"AccountCode", "3100"}, {"Debit", 0.0}, {"Credit", 5000.0}});
    chooseStandard(4, QStringLiteral("sides"));
    ASSERT_TRUE(view->OnNewSheet());
    view->Ledger().m_nComputePeriod = 2;
    view->Recalculate();
    EXPECT_NEAR(value("C2R3"), 16000, 0.005) << "the savings account is cash";
    EXPECT_NEAR(value("C2R11"), 19200, 0.005);
    EXPECT_NEAR(value("C2R23"), 19200, 0.005);
    EXPECT_NEAR(value("C2R24"), 0, 0.005);

    // A code no line of the sheet takes: the sides differ, and the last line says by how much.
    put("ZQPeriodBalance", {{"PeriodNo", 2}, {"AccountCode", "A100"}, {"Debit", 300.0}, {"Credit", 0.0}});
    put("ZQPeriodBalance", {{"PeriodNo", 2}, {"AccountCode", "3100"}, {"Debit", 0.0}, {"Credit", 300.0}});
    view->Recalculate();
    EXPECT_NEAR(value("C2R11"), 19200, 0.005);
    EXPECT_NEAR(value("C2R23"), 19500, 0.005);
    EXPECT_NEAR(value("C2R24"), -300, 0.005);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_P(StandardStatementsTest, TheWindowCommandsPageOpenTheJournalPrintAndClose)
{
    chooseStandard(4, QStringLiteral("pages"));
    ASSERT_TRUE(view->OnNewSheet());
    view->Sheet().m_nRowHeight = 2000; // one row a page
    view->Paginate();
    const int last = view->PageCount();
    ASSERT_GT(last, 2);
    using V = CMyXpFinanceSheet;
    const struct {
        const char* name;
        int id;
        bool done;
        int page;
    } steps[] = {{"back from the first page", V::ID_PREV_PAGE, false, 1},
                 {"on", V::ID_NEXT_PAGE, true, 2},
                 {"back", V::ID_PREV_PAGE, true, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(view->IsCommandEnabled(s.id), s.done);
        EXPECT_EQ(view->OnViewCommand(s.id), s.done);
        EXPECT_EQ(view->CurrentPage(), s.page);
    }
    view->SetPage(last);
    EXPECT_FALSE(view->IsCommandEnabled(V::ID_NEXT_PAGE));
    EXPECT_FALSE(view->OnViewCommand(V::ID_NEXT_PAGE));
    EXPECT_EQ(view->CurrentPage(), last);
    EXPECT_TRUE(view->IsCommandEnabled(V::ID_PREV_PAGE));

    // The journal command opens the journal voucher form through the main window.
    QList<quint32> sent;
    ZQSetMainCommandHandler([&sent](quint32 id) { sent << id; });
    EXPECT_TRUE(view->OnViewCommand(V::ID_OPEN_JOURNAL));
    ZQSetMainCommandHandler(nullptr);
    EXPECT_EQ(sent, QList<quint32>{V::ID_JOURNAL_FORM});

    // Print asks the print dialog first; cancelled, nothing prints.
    ui.AnswerModal([](QDialog* d) {
        EXPECT_NE(qobject_cast<CFinanceDlgPrint*>(d), nullptr);
        return int(IDCANCEL);
    });
    EXPECT_FALSE(view->OnViewCommand(V::ID_PRINT_SHEET));

    // Close shuts the statement's child window.
    QMdiArea area;
    QMdiSubWindow* sub = area.addSubWindow(view.release());
    sub->show();
    QPointer<QMdiSubWindow> guard(sub);
    auto* shown = qobject_cast<CMyXpFinanceSheet*>(sub->widget());
    ASSERT_NE(shown, nullptr);
    // The row height changed above is not in the file: asked about, No drops it.
    ui.Answer(IDNO);
    EXPECT_TRUE(shown->OnViewCommand(V::ID_CLOSE_WINDOW));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_TRUE(ui.AllAnswersUsed());
}

ZQ_INSTANTIATE_DB_TEST(StandardStatementsTest);

} // namespace
