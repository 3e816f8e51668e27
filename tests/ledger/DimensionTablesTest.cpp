// The budget form and the balances-of-years form driven as a clerk drives
// them: lines typed into the grid, repeated lines reported as typed and
// refused at the save, dimension codes narrowed to what the account allows,
// then the table read back after the save.

#include "CGLFrmBudget.h"
#include "CGLFrmPeriodOfYear.h"
#include "CZQSMainFrame.h"
#include "LedgerFixture.h"
#include "ZQUi.h"

#include <QApplication>
#include <memory>

class DimensionTablesTest : public LedgerFormFixture {
protected:
    void SetUp() override
    {
        LedgerFormFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Sales dept'), ('D2', 'Office')");
        // Rent (5100) may carry D1 only, Sales (4100) every department; Cash (1110) takes none.
        exec("INSERT INTO ZQAccSeparate (SeparateType, AccountCode, SeparateCode) VALUES (0, '5100', 'D1'), (0, '4100', ' _all ')");
    }
    void TearDown() override
    {
        form.reset();
        LedgerFormFixture::TearDown();
    }
    void open(const char* viewClass)
    {
        form.reset(static_cast<CGLDimensionTableView*>(ZQViewFactory::Create(viewClass)));
        ASSERT_TRUE(form);
        form->InitialUpdate();
        showForm(form.get());
    }
    CBInputListWnd* grid() const { return form->Grid(); }
    // Types the cells of a row (table column -> text); "DepartCode" for the department.
    void row(int r, std::initializer_list<std::pair<const char*, QString>> cells)
    {
        for (const auto& [column, value] : cells) {
            const QString name = QString::fromLatin1(column);
            const int col = name == QLatin1String("DepartCode") ? form->DimensionColumn(0) : form->ColumnOf(name);
            ASSERT_GE(col, 0) << column;
            if (name == QLatin1String("Status"))
                grid()->SetData(value, col, r);
            else
                TypeIntoGrid(grid(), col, r, value);
        }
    }
    QStringList save(bool* saved = nullptr)
    {
        ZQScriptedUi ui;
        const bool ok = form->SaveRows();
        if (saved)
            *saved = ok;
        return ui.Messages();
    }
    // Runs typing with the gateway answering; the messages shown.
    template <typename F>
    QStringList shownWhile(F typing)
    {
        ZQScriptedUi ui;
        typing();
        return ui.Messages();
    }
    static QString budgetRows()
    {
        return QStringLiteral("SELECT Code, COALESCE(Name, '-'), AccountCode, COALESCE(DepartCode, '-'), "
                              "COALESCE(StartDate, '-'), COALESCE(StopDate, '-'), CAST(Amount * 100 AS INTEGER), Status, "
                              "COALESCE(Remark, '-') FROM ZQGLBudget ORDER BY RowOrder");
    }
    std::unique_ptr<CGLDimensionTableView> form;
};

TEST_P(DimensionTablesTest, BudgetLinesTypedAndSavedAsTheTable)
{
    exec("INSERT INTO ZQGLBudget (Code, AccountCode, StartDate, StopDate, Amount) VALUES ('OLD', '5100', '2025/01/01', "
         "'2025/12/31', 99)");
    open("CGLFrmBudget");
    ASSERT_EQ(grid()->GetRecordCount(), 1);
    row(1, {{"Code", "B1"}, {"Name", "Rent 'office'"}, {"AccountCode", "5100"}, {"DepartCode", "D1"},
            {"StartDate", "01/01/2569"}, {"StopDate", "31/03/2569"}, {"Amount", "1000"}, {"Status", "0"}, {"Remark", "q1"}});
    EXPECT_EQ(form->DetailGrid()->GetData(1, 0), QStringLiteral("Rent"));
    EXPECT_EQ(form->DetailGrid()->GetData(1, 1), QStringLiteral("Sales dept"));
    // Without a code, the line is neither saved nor counted.
    row(2, {{"AccountCode", "4100"}, {"Amount", "500"}});
    // An account not in the chart is saved when it carries no dimension code.
    row(3, {{"Code", "B3"}, {"AccountCode", "7777"}, {"Amount", "250.5"}});
    EXPECT_EQ(form->TotalText("Amount"), QStringLiteral("1,349.50"));
    EXPECT_EQ(save(), QStringList{ZQRes("MSG_SAVE_COMPLETE")});
    EXPECT_EQ(storedRows(budgetRows()), QStringList({"OLD|-|5100|-|2025/01/01|2025/12/31|9900|1|-",
                                                 "B1|Rent 'office'|5100|D1|2026/01/01|2026/03/31|100000|0|q1",
                                                 "B3|-|7777|-|-|-|25050|1|-"}));

    // Opened again, the form shows what was stored; emptied and saved, the table is empty.
    open("CGLFrmBudget");
    ASSERT_EQ(grid()->GetRecordCount(), 3);
    EXPECT_EQ(grid()->GetData(form->ColumnOf("Name"), 1), QStringLiteral("Rent 'office'"));
    EXPECT_EQ(form->TotalText("Amount"), QStringLiteral("1,349.50"));
    while (grid()->GetRecordCount() > 0)
        grid()->DeleteRow(0);
    EXPECT_EQ(save(), QStringList{ZQRes("MSG_SAVE_COMPLETE")});
    EXPECT_EQ(count("ZQGLBudget"), 0);
}

TEST_P(DimensionTablesTest, RepeatedBudgetLinesAreReportedAndRefusedUntilMended)
{
    open("CGLFrmBudget");
    const QStringList repeated{ZQRes("MSG_DATA_REPEATED")};
    EXPECT_EQ(shownWhile([&] {
                  row(0, {{"Code", "A"}, {"AccountCode", "4100"}, {"StartDate", "01/01/2569"}, {"StopDate", "31/01/2569"}});
                  // Another department makes another line.
                  row(1, {{"Code", "B"}, {"AccountCode", "4100"}, {"DepartCode", "D1"}, {"StartDate", "01/01/2569"},
                          {"StopDate", "31/01/2569"}});
              }),
              QStringList());
    EXPECT_EQ(shownWhile([&] {
                  row(2, {{"Code", "C"}, {"AccountCode", "4100"}, {"StartDate", "01/01/2569"}, {"StopDate", "31/01/2569"}});
              }),
              repeated);
    EXPECT_EQ(save(), QStringList{ZQRes("MESS_ERROR_DUPCODE")});
    EXPECT_EQ(count("ZQGLBudget"), 0);
    EXPECT_EQ(shownWhile([&] { row(2, {{"StopDate", "28/02/2569"}}); }), QStringList());
    // The same code on two lines.
    EXPECT_EQ(shownWhile([&] { row(3, {{"AccountCode", "5100"}, {"Code", "A"}}); }), repeated);
    EXPECT_EQ(save(), QStringList{ZQRes("CANNOT_SAVE_CODE_DUP")});
    EXPECT_EQ(count("ZQGLBudget"), 0);
    row(3, {{"Code", "D"}});
    bool saved = false;
    EXPECT_EQ(save(&saved), QStringList{ZQRes("MSG_SAVE_COMPLETE")});
    EXPECT_TRUE(saved);
    EXPECT_EQ(count("ZQGLBudget"), 4);
}

TEST_P(DimensionTablesTest, BudgetDimensionCodesNarrowedToWhatTheAccountAllows)
{
    open("CGLFrmBudget");
    const struct {
        const char* account;
        const char* code;
        bool kept;
    } cases[] = {
        {"5100", "D1", true},  {"5100", "D2", false}, // a listed code only
        {"4100", "D2", true},                          // "_all" in any case and with blanks
        {"1110", "D1", false},                         // an account not analysed by departments
    };
    int r = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.account) + " " + c.code);
        row(r, {{"Code", QStringLiteral("L%1").arg(r)}, {"AccountCode", c.account}, {"DepartCode", c.code}});
        EXPECT_EQ(grid()->GetData(form->DimensionColumn(0), r), c.kept ? QString::fromLatin1(c.code) : QString());
        ++r;
    }
}

TEST_P(DimensionTablesTest, SaveRefusesCodesOfDimensionsTheAccountIsNotAnalysedBy)
{
    const struct {
        const char* view;
        const char* row;
        const char* table;
    } cases[] = {
        {"CGLFrmBudget", "INSERT INTO ZQGLBudget (Code, AccountCode, DepartCode) VALUES ('X', '1110', 'D1')", "ZQGLBudget"},
        {"CGLFrmPeriodOfYear", "INSERT INTO ZQYearPeriodBal (YearCode, AccountCode, DepartCode) VALUES ('2568', '1110', 'D1')",
         "ZQYearPeriodBal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        exec(c.row);
        open(c.view);
        EXPECT_EQ(save(), QStringList{ZQRes("Chart_Of_Account") + " 1110 " + ZQRes("NOT_SEPARATE")});
        EXPECT_EQ(count(c.table), 1);
    }
}

TEST_P(DimensionTablesTest, YearBalancesTypedCheckedAndSaved)
{
    // Projects are off in this company: a row loaded with a project code is saved without it.
    exec("INSERT INTO ZQYearPeriodBal (YearCode, AccountCode, ProjectCode, Debit) VALUES ('2567', '1110', 'P1', 10)");
    open("CGLFrmPeriodOfYear");
    EXPECT_LT(form->DimensionColumn(1), 0) << "projects are off";
    EXPECT_EQ(shownWhile([&] { row(1, {{"YearCode", "2568"}, {"AccountCode", "9999"}}); }),
              QStringList{ZQRes("NO_GL_CODE")});
    EXPECT_EQ(grid()->GetData(form->ColumnOf("AccountCode"), 1), QString());
    EXPECT_EQ(shownWhile([&] {
                  row(1, {{"AccountCode", "4100"}, {"DepartCode", "D1"}, {"StartDate", "01/01/2568"},
                          {"StopDate", "31/12/2568"}, {"Credit", "1500"}});
              }),
              QStringList());
    EXPECT_EQ(grid()->GetData(2, 1), QStringLiteral("Sales"));
    // The same year, account and department with other dates repeats the row.
    EXPECT_EQ(shownWhile([&] {
                  row(2, {{"YearCode", "2568"}, {"AccountCode", "4100"}, {"DepartCode", "D1"}, {"Debit", "200"}});
              }),
              QStringList{ZQRes("MSG_DATA_REPEATED")});
    EXPECT_EQ(save(), QStringList{ZQRes("MESS_ERROR_DUPCODE")});
    row(2, {{"DepartCode", "D2"}});
    // Without a year, a row is dropped and not counted.
    row(3, {{"AccountCode", "1110"}, {"Debit", "5000"}});
    EXPECT_EQ(form->TotalText("Debit"), QStringLiteral("210.00"));
    EXPECT_EQ(form->TotalText("Credit"), QStringLiteral("1,500.00"));
    EXPECT_EQ(save(), QStringList{ZQRes("MSG_SAVE_COMPLETE")});
    EXPECT_EQ(storedRows("SELECT YearCode, AccountCode, COALESCE(DepartCode, '-'), COALESCE(ProjectCode, '-'), "
                     "COALESCE(StartDate, '-'), COALESCE(StopDate, '-'), CAST(Debit * 100 AS INTEGER), "
                     "CAST(Credit * 100 AS INTEGER) FROM ZQYearPeriodBal ORDER BY RowOrder"),
              QStringList({"2567|1110|-|-|-|-|1000|0", "2568|4100|D1|-|2025/01/01|2025/12/31|0|150000",
                           "2568|4100|D2|-|-|-|20000|0"}));
}

ZQ_INSTANTIATE_DB_TEST(DimensionTablesTest);
