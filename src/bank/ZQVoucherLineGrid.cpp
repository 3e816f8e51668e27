/*
 * Runs a ledger-line entry grid, from its columns and stored lines to the GL lines read back from
 * it. Setup comes first, since it stores the grid and data source that loading, notifications and
 * Lines use without a test. Rows with an empty account cell count neither in the sums nor in the
 * lines given out. The two sums are cached: loading, clearing and the notifications refresh them,
 * and the getters only return the last result.
 */
#include "ZQVoucherLineGrid.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQBankFormShared.h"
#include "ZQBankLookups.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

namespace {

struct ColumnDef {
    const char* key;
    int width, kind;
};
// A row's place here is its column number, so the order must match the Col enum: index 3 is
// ColDepart, index 6 ColDebit.
const ColumnDef kColumns[] = {{"Chart_Of_Account", 120, GRID_PICK}, {"100004", 100, GRID_TEXT_LOCKED},
                              {"DESCRIPTION", 100, GRID_TEXT},      {"DEPART_CODE", 70, GRID_LIST},
                              {"ALLOCATE_CODE", 70, GRID_LIST},     {"PROJECT_CODE", 70, GRID_LIST},
                              {"DEBIT", 100, GRID_AMOUNT},          {"CREDIT", 100, GRID_AMOUNT}};
struct ListDef {
    int col;
    const char* nameKey;
    const char* table;
};
const ListDef kLists[] = {{ZQVoucherLineGrid::ColDepart, "DEPART_NAME", "ZQDepartment"},
                          {ZQVoucherLineGrid::ColAllocate, "ALLOCATE_NAME", "ZQAllocate"},
                          {ZQVoucherLineGrid::ColProject, "PROJECT_NAME", "ZQProject"}};

} // namespace

void ZQVoucherLineGrid::Setup(CBInputListWnd* grid, CQDataSource* ds, int digits)
{
    m_grid = grid;
    m_ds = ds;
    m_digits = digits;
    m_grid->SetDataSource(ds);
    // Only the columns from ColDebit on, debit and credit, take the money digits; the text columns
    // pass 999.
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_grid->InsertColumn(c, ZQRes(kColumns[c].key), kColumns[c].width, kColumns[c].kind, QString(),
                             c >= ColDebit ? digits : 999);
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    for (const ListDef& l : kLists) {
        m_grid->AddComboData(l.col, QStringLiteral("%1,Code,50^%2,Name,150").arg(ZQRes("ID"), ZQRes(l.nameKey)));
        // A table name can't be a bound parameter, so it is put into the text; it comes only from
        // the constants in kLists.
        m_grid->AddComboData(l.col, QStringLiteral("SELECT Code, Name FROM %1").arg(QLatin1String(l.table)));
        m_grid->AddComboData(l.col, QStringLiteral("Code"));
    }
    m_grid->SetLineColor(15921894);
}

void ZQVoucherLineGrid::Clear()
{
    if (m_grid)
        m_grid->DeleteContents();
    m_debit = m_credit = 0;
}

void ZQVoucherLineGrid::Load(const QString& docNo, int source, bool keepRowOrders)
{
    Clear();
    CQRowset rs(*m_ds);
    // The left join keeps a line whose account is no longer in the chart; it loads without a name
    // instead of vanishing.
    if (!rs.Open(QStringLiteral("SELECT t.*, a.Name1 AS AccountName1, a.Name2 AS AccountName2 FROM ZQTransSub t "
                                "LEFT JOIN ZQChartOfAccount a ON a.Code = t.AccountCode WHERE t.DocNo = ? AND t.Source = ? "
                                "ORDER BY t.LineNumber"),
                 {docNo, source}))
        return;
    ZQBankLoadProgress progress(rs.GetRecordCount());
    for (int row = 0; !rs.IsEOF(); rs.FetchRow(), ++row) {
        m_grid->SetData(rs.GetFieldValue("AccountCode").trimmed(), ColAccount, row);
        m_grid->SetData(ZQMasterName(ZQNameKind::Account, rs.GetFieldValue("AccountName1"), rs.GetFieldValue("AccountName2")), ColName, row);
        m_grid->SetData(rs.GetFieldValue("ExtDescription"), ColDesc, row);
        m_grid->SetData(rs.GetFieldValue("DepartCode").trimmed(), ColDepart, row);
        m_grid->SetData(rs.GetFieldValue("AllocateCode").trimmed(), ColAllocate, row);
        m_grid->SetData(rs.GetFieldValue("ProjectCode").trimmed(), ColProject, row);
        m_grid->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("Debit")), m_digits), ColDebit, row);
        m_grid->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("Credit")), m_digits), ColCredit, row);
        // With keepRowOrders false the rows lose their tie to the stored ones, and Lines later
        // gives them -1.
        m_grid->SetShadowData(keepRowOrders ? rs.GetFieldValue("RowOrder").trimmed() : QString(), 0, row);
        m_grid->AppendRow();
        progress.StepIt();
    }
    sum();
}

double ZQVoucherLineGrid::cell(int col, int row) const { return MoneyValue(m_grid->GetData(col, row), m_digits); }

void ZQVoucherLineGrid::sum()
{
    double debit = 0, credit = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColAccount, row).trimmed().isEmpty())
            continue;
        debit += cell(ColDebit, row);
        credit += cell(ColCredit, row);
    }
    // Rounding once after the loop removes binary residue: 0.1 + 0.2 becomes 0.3 at two digits.
    m_debit = ZQRound(debit, m_digits);
    m_credit = ZQRound(credit, m_digits);
}

bool ZQVoucherLineGrid::checkAccount(int row)
{
    const QString code = m_grid->GetData(ColAccount, row).trimmed().toUpper();
    // An empty cell passes, so a row can be left blank.
    if (code.isEmpty())
        return true;
    CQRowset rs(*m_ds);
    // A null IsHeader counts as 0, a posting account. A failed query ends in the same refusal as
    // an unknown code.
    if (rs.Open(QStringLiteral("SELECT Name1 FROM ZQChartOfAccount WHERE COALESCE(IsHeader, 0) <> 1 AND Code = ?"), {code})
        && !rs.IsEOF()) {
        m_grid->SetData(code, ColAccount, row);
        m_grid->SetData(rs.GetFieldValue(1), ColName, row);
        return true;
    }
    ZQUi().MessageBox(m_grid, ZQRes("MSG_ACCCODE_NOT_FOUND"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    // Both cells are emptied, so the refused row also drops out of the sums.
    m_grid->SetData(QString(), ColAccount, row);
    m_grid->SetData(QString(), ColName, row);
    return false;
}

void ZQVoucherLineGrid::pickAccount(int row)
{
    // The accounts whose code begins with what the cell holds.
    const QString typed = m_grid->IsEditing() ? m_grid->GetControlData() : m_grid->GetData(ColAccount, row);
    QString code, name;
    if (!ZQPickPostingAccount(m_grid, typed, code, name))
        return;
    // The open editor must take the code too, or it would still hold the typed beginning.
    if (m_grid->IsEditing())
        m_grid->SetControlData(code);
    if (row >= m_grid->GetRecordCount())
        row = m_grid->AppendRow();
    m_grid->SetData(code, ColAccount, row);
    m_grid->SetData(name, ColName, row);
    m_grid->Select(ColDesc, row);
}

bool ZQVoucherLineGrid::OnNotify(int code, int col, int row)
{
    bool ok = true;
    switch (code) {
    case GN_CELL_COMMITTED:
        if (col == ColAccount)
            ok = checkAccount(row);
        // The range test keeps out the entry row below the counted ones. Only the cell just
        // committed is emptied.
        if ((col == ColDebit || col == ColCredit) && row >= 0 && row < m_grid->GetRecordCount()
            && (cell(ColDebit, row) < 0 || cell(ColCredit, row) < 0)) {
            ZQUi().MessageBox(m_grid, ZQRes("CHECK_WRONG_AMOUNT"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            m_grid->SetData(QString(), col, row);
            ok = false;
        }
        // Summed after the checks, since they may have emptied a cell.
        sum();
        break;
    case GN_PICK:
        if (col == ColAccount)
            pickAccount(row);
        break;
    case GN_ROW_LEFT:
        // The row checked is the one above the reported row: 3 checks row 2, and 0 checks nothing.
        if (row - 1 >= 0)
            ok = checkAccount(row - 1);
        sum();
        break;
    case GN_TOTALS:
    case GN_ROWS_CHANGED: sum(); break;
    default: break;
    }
    return ok;
}

QList<_ACCOUNT_LIST> ZQVoucherLineGrid::Lines() const
{
    QList<_ACCOUNT_LIST> out;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString account = m_grid->GetData(ColAccount, row).trimmed().toUpper();
        if (account.isEmpty())
            continue;
        auto codeOf = [&](int col) {
            const QString c = m_grid->GetComboData(col, row).trimmed();
            // The code chosen in the list goes first; the cell's text serves only when the list
            // gives none.
            return c.isEmpty() ? m_grid->GetData(col, row).trimmed() : c;
        };
        // The project goes before the allocation here, unlike in the grid. A row without a stored
        // RowOrder passes -1.
        out.append(_ACCOUNT_LIST(account, m_grid->GetData(ColDesc, row), codeOf(ColDepart), codeOf(ColProject),
                                 codeOf(ColAllocate), cell(ColDebit, row), cell(ColCredit, row),
                                 m_grid->GetShadowData(0, row).isEmpty() ? -1 : m_grid->GetShadowData(0, row).toInt(),
                                 QString()));
    }
    return out;
}
