#include "CGLDlgClosingVoucherEdit.h"

#include "CBInputListWnd.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

CGLDlgClosingVoucherEdit::CGLDlgClosingVoucherEdit(QWidget* parent) : ZQCloseVoucherPage(IDD, parent)
{
    BuildPage(IDC_GRID, 2);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGrid(code, col, row); });
}

void CGLDlgClosingVoucherEdit::Init(CQDataSource& ds)
{
    ZQCloseVoucherPage::Init(ds);
    m_grid->DeleteContents();
    m_grid->InsertColumn(0, ZQRes(QStringLiteral("ACCOUNTCODE")), 80, GRID_TEXT_LOCKED);
    m_grid->InsertColumn(1, ZQRes(QStringLiteral("ACCOUNTNAME")), 200, GRID_TEXT_LOCKED);
    const int debit = m_grid->InsertColumn(2, ZQRes(QStringLiteral("DEBIT")), 60, GRID_AMOUNT, QString(), ZQApp().AmountPoint);
    const int credit = m_grid->InsertColumn(3, ZQRes(QStringLiteral("CREDIT")), 60, GRID_AMOUNT, QString(), ZQApp().AmountPoint);
    SetColumns(debit, credit, std::vector<int>(7, -1));
    m_grid->SetAllowRowDelete(false);
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
}

void CGLDlgClosingVoucherEdit::BuildTransfer(const QString& accountA, const QString& accountB, double amount)
{
    FillLines(ZQBuildTransferLines(accountA, accountB, amount));
}

bool CGLDlgClosingVoucherEdit::CheckVoucher()
{
    auto refuse = [this](const char* key) {
        ZQUi().MessageBox(this, ZQRes(QString::fromLatin1(key)), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    };
    if (DocNo().isEmpty())
        return refuse("CANNOT_SAVE_NOTDOCNO");
    if (Voucher().bookCode.isEmpty())
        return refuse("CANNOT_SAVE_NOTACCOUNTCODE");
    ComputeTotals();
    if (!ZQMoneyEqual(m_debit, m_credit, 2))
        return refuse("MSG_CREDIT_NOTEQUAL_DEBIT");
    return true;
}

void CGLDlgClosingVoucherEdit::onGrid(int code, int col, int row)
{
    if (code == GN_CELL_COMMITTED) {
        ForgetExactAmount(col, row);
        ComputeTotals();
    }
}
