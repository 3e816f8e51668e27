// The budget and balance pages of the chart form as a clerk uses them: an
// account opened, Compare and Show pressed, the figures read off the grids.

#include "CBInputListWnd.h"
#include "CGLDlgBudgetCompare.h"
#include "CGLDlgPeriodBalance.h"
#include "CGLFrmChartOfAccountFormView.h"
#include "CZQSMainFrame.h"
#include "LedgerFixture.h"
#include "ZQUi.h"

#include <memory>

class AccountPagesTest : public LedgerFormFixture {
protected:
    void SetUp() override
    {
        LedgerFormFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Posted lines of rent: the ends of periods 1 and 4 for the sales department, January without one;
        // a line after the budget's end and one not posted.
        const char* lines[][4] = {{"2026/01/15", "D1", "100", "1"}, {"2026/04/20", "D1", "20", "1"},
                                  {"2026/04/21", "D1", "7", "1"},   {"2026/04/10", "D1", "5", "0"},
                                  {"2026/01/20", "", "1000", "1"}};
        int n = 0;
        for (const auto& l : lines)
            exec("INSERT INTO ZQTransSub (DocNo, BookCode, DocDate, Source, AccountCode, DepartCode, Debit, Credit, IsConfirm, "
                 "BatchNo) VALUES (?, 'GL', ?, 0, '5100', ?, ?, 0, ?, 'B1')",
                 {QStringLiteral("JV%1").arg(n++), l[0], *l[1] ? QVariant(l[1]) : QVariant(), QString(l[2]).toDouble(),
                  QString(l[3]).toInt()});
        // The balances of the periods in between, and the balance brought forward.
        const char* balances[][4] = {{"0", "D1", "10", "0"}, {"2", "D1", "50", "0"}, {"3", "D1", "30", "0"},
                                     {"2", "", "400", "0"},  {"3", "", "0", "600"}};
        for (const auto& b : balances)
            exec("INSERT INTO ZQPeriodBalance (PeriodNo, AccountCode, DepartCode, Debit, Credit) VALUES (?, '5100', ?, ?, ?)",
                 {QString(b[0]).toInt(), *b[1] ? QVariant(b[1]) : QVariant(), QString(b[2]).toDouble(), QString(b[3]).toDouble()});
        exec("INSERT INTO ZQGLBudget (Code, AccountCode, DepartCode, StartDate, StopDate, Amount) VALUES "
             "('A', '5100', 'D1', '2026/01/10', '2026/04/20', 150), ('B', '5100', 'D1', '2026/01/10', '2026/02/20', 150), "
             "('C', '5100', NULL, '2026/01/01', '2026/03/31', 1000), ('X', '4100', NULL, '2026/01/01', '2026/12/31', 5)");
        form.reset(static_cast<CGLFrmChartOfAccountFormView*>(ZQViewFactory::Create("CGLFrmChartOfAccountFormView")));
        ASSERT_TRUE(form);
        form->InitialUpdate();
    }
    void TearDown() override
    {
        form.reset();
        LedgerFormFixture::TearDown();
    }
    static QStringList rowsOf(CBInputListWnd* g)
    {
        QStringList out;
        for (int r = 0; r < g->GetRecordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->GetColumnCount(); ++c)
                cells << g->GetData(c, r);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    std::unique_ptr<CGLFrmChartOfAccountFormView> form;
};

TEST_P(AccountPagesTest, BudgetComparedWithPeriodBalancesAndTheLinesAtEitherEnd)
{
    CGLDlgBudgetCompare* page = form->BudgetPage();
    {
        ZQScriptedUi ui;
        EXPECT_FALSE(page->Compare());
        EXPECT_EQ(ui.Messages(), QStringList{ZQRes("GL_MSG_CMP")}) << "no account open";
    }
    ASSERT_TRUE(form->LoadRecord("5100"));
    ASSERT_EQ(page->Grid()->GetRecordCount(), 3) << "the lines of the account only";
    EXPECT_TRUE(page->Compare());
    // Over four periods the two in between come from the balances (no line of February or March is posted);
    // over neighbouring periods only the lines count; a line without a department meets only what has none.
    EXPECT_EQ(rowsOf(page->Grid()),
              QStringList({"A|D1|10/01/2569|20/04/2569|150.00|200.00|(50.00)",
                           "B|D1|10/01/2569|20/02/2569|150.00|100.00|50.00",
                           "C||01/01/2569|31/03/2569|1,000.00|1,400.00|(400.00)"}));
    form->OnRecNew();
    EXPECT_EQ(page->Grid()->GetRecordCount(), 0);
}

TEST_P(AccountPagesTest, BalancesByPeriodWithARunningBalance)
{
    ASSERT_TRUE(form->LoadRecord("5100"));
    CGLDlgPeriodBalance* page = form->BalancePage();
    EXPECT_EQ(page->Grid()->GetRecordCount(), 0) << "nothing is read before Show";
    EXPECT_EQ(page->Show(), 5);
    EXPECT_EQ(rowsOf(page->Grid()), QStringList({ZQRes("TRANSFER__BALANCE") + "|D1|10.00|0.00|10.00",
                                                 "2||400.00|0.00|410.00", "2|D1|50.00|0.00|460.00",
                                                 "3||0.00|600.00|(140.00)", "3|D1|30.00|0.00|(110.00)"}));
}

ZQ_INSTANTIATE_DB_TEST(AccountPagesTest);
