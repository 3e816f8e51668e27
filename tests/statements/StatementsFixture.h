#pragma once
// A small ledger whose balances are known, and sheets built cell by cell.
//
// Periods 1 to 3 are January to March 2024; period 0 holds the brought-forward
// balance of 1101 (300), which has no voucher lines. Confirmed lines:
//   P1 2024/01/15 1101 D1 Dr 1000 / 4101 D1 Cr 1000
//   P1 2024/01/20 1102 D2 Dr  250 / 4101 D2 Cr  250
//   P2 2024/02/10 1101 D1 Dr  500 / 2101    Cr  500
//   P3 2024/03/05 1103    Dr   70 / 4101    Cr   70
// plus an unconfirmed line of 9999 on 1101 in January. The period balances
// are the sums of the confirmed lines by period, account and department.

#include "ZQCompanyTest.h"
#include "CFinanceDlgNewSheet.h"
#include "ZQFinanceRecords.h"
#include "ZQUi.h"

class StatementsFixture : public ZQUsersTest {
protected:
    void SetUp() override
    {
        ZQUsersTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        put("ZQConfigurations", {{"CompanyName", "Acme Trading"}, {"DepartSeparate", 1}});
        const char* periods[][3] = {{"0", "2023/12/31", "2023/12/31"},
                                    {"1", "2024/01/01", "2024/01/31"},
                                    {"2", "2024/02/01", "2024/02/29"},
                                    {"3", "2024/03/01", "2024/03/31"}};
        for (auto& p : periods)
            put("ZQPeriod", {{"PeriodNo", QString::fromLatin1(p[0]).toInt()}, {"StartDate", p[1]}, {"StopDate", p[2]}});
        for (const char* a : {"1101", "1102", "1103", "2101", "4101"})
            put("ZQChartOfAccount", {{"Code", a}, {"Name1", a}});
        for (const char* d : {"D1", "D2"})
            put("ZQDepartment", {{"Code", d}, {"Name", d}});
        line("JV1", "2024/01/15", "1101", "D1", 1000, 0);
        line("JV1", "2024/01/15", "4101", "D1", 0, 1000);
        line("JV2", "2024/01/20", "1102", "D2", 250, 0);
        line("JV2", "2024/01/20", "4101", "D2", 0, 250);
        line("JV3", "2024/02/10", "1101", "D1", 500, 0);
        line("JV3", "2024/02/10", "2101", "", 0, 500);
        line("JV4", "2024/03/05", "1103", "", 70, 0);
        line("JV4", "2024/03/05", "4101", "", 0, 70);
        line("JV9", "2024/01/25", "1101", "D1", 9999, 0, 0);
        ASSERT_GE(db().Execute(QStringLiteral(
                      "INSERT INTO ZQPeriodBalance (PeriodNo, AccountCode, StartDate, StopDate, DepartCode, Debit, Credit) "
                      "SELECT p.PeriodNo, s.AccountCode, p.StartDate, p.StopDate, s.DepartCode, SUM(s.Debit), SUM(s.Credit) "
                      "FROM ZQTransSub s JOIN ZQPeriod p ON s.DocDate BETWEEN p.StartDate AND p.StopDate "
                      "WHERE s.IsConfirm = 1 GROUP BY p.PeriodNo, s.AccountCode, p.StartDate, p.StopDate, s.DepartCode")),
                  1);
        put("ZQPeriodBalance", {{"PeriodNo", 0}, {"AccountCode", "1101"}, {"DepartCode", "D1"}, {"Debit", 300}, {"Credit", 0}});
        put("ZQYearPeriodBal", {{"YearCode", "2023"}, {"AccountCode", "1101"}, {"Debit", 800}, {"Credit", 100}});
        put("ZQYearPeriodBal", {{"YearCode", "2023"}, {"AccountCode", "4101"}, {"Debit", 0}, {"Credit", 900}});
        put("ZQAccGroup", {{"Code", "CASH"}, {"Name", "Cash"}, {"AccGroup", "1101:1102"}});
        put("ZQAccGroup", {{"Code", "EMPTY"}, {"Name", "No accounts"}, {"AccGroup", ""}});
        put("ZQGLBudget", {{"Code", "B1"}, {"AccountCode", "1101"}, {"DepartCode", "D1"}, {"Amount", 5000}});
        put("ZQGLBudget", {{"Code", "B2"}, {"AccountCode", "1101"}, {"DepartCode", "D1"}, {"Amount", 100}});
        put("ZQGLBudget", {{"Code", "B2"}, {"AccountCode", "1102"}, {"DepartCode", "D2"}, {"Amount", 100}});
    }

    void line(const char* doc, const char* date, const char* acc, const char* dep, double dr, double cr, int confirmed = 1)
    {
        put("ZQTransSub", {{"DocNo", doc}, {"BookCode", "JV"}, {"DocDate", date}, {"AccountCode", acc},
                           {"DepartCode", *dep ? QVariant(QString::fromLatin1(dep)) : QVariant()}, {"Debit", dr},
                           {"Credit", cr}, {"IsConfirm", confirmed}});
    }
};

// A sheet of a label column C1 and formula columns C2.., rows made as the
// view's row insertion makes them; each cell is named C<k>R<row>.
inline void ZQBuildSheet(ZQSheetData& sheet, int columns, int rows)
{
    for (int c = 1; c <= columns; ++c) {
        sheet.m_arColName << QStringLiteral("C%1").arg(c);
        sheet.m_arColCaption << QStringLiteral("Column %1").arg(c);
        sheet.m_arColWidth << (c == 1 ? QStringLiteral("60%") : QStringLiteral("300"));
        sheet.m_arColAlign << (c == 1 ? 0u : 2u);
        sheet.m_arColPrint << 1;
    }
    for (int r = 0; r < rows; ++r) {
        auto row = std::make_unique<_ROW_OBJECT>();
        row->m_lstCells.push_back(std::make_unique<_FS_CELL_OBJECT>());
        for (int c = 2; c <= columns; ++c) {
            auto f = std::make_unique<_FS_FML_CELL_OBJECT>();
            f->m_strName = QStringLiteral("C%1R%2").arg(c).arg(sheet.m_nNextRow);
            f->m_nAlign = 2;
            row->m_lstCells.push_back(std::move(f));
        }
        ++sheet.m_nNextRow;
        sheet.m_lstRows.push_back(std::move(row));
    }
}

// The formula cell named so, in the column its name begins with.
inline _FS_FML_CELL_OBJECT* ZQCell(ZQSheetData& sheet, const QString& name)
{
    return sheet.FindCell(name, sheet.IndexOfColumn(name.left(name.indexOf(QLatin1Char('R')))));
}

// Answers the next standard-statement dialog: the file name typed and the statement chosen.
inline void ZQAnswerStandardChoice(ZQScriptedUi& ui, int choice, const QString& name)
{
    ui.AnswerModal([choice, name](QDialog* d) {
        auto* c = qobject_cast<CFinanceDlgCashFlowWizard*>(d);
        EXPECT_NE(c, nullptr);
        if (!c)
            return int(IDCANCEL);
        c->SetDlgItemText(CFinanceDlgCashFlowWizard::IDC_NAME, name);
        c->SetChoice(choice);
        c->OnOK();
        return int(IDOK);
    });
}

// Answers the next statement properties dialog with OK, the report name typed when one is given.
inline void ZQAnswerSheetProperties(ZQScriptedUi& ui, const QString& report = QString())
{
    ui.AnswerModal([report](QDialog* d) {
        auto* p = qobject_cast<CFinanceDlgProperty*>(d);
        EXPECT_NE(p, nullptr);
        if (!p)
            return int(IDCANCEL);
        if (!report.isEmpty())
            p->SetDlgItemText(ZQSheetPropertyFields::IDC_REPORT, report);
        p->OnOK();
        return int(IDOK);
    });
}
