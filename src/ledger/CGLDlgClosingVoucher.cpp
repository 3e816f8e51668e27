/*
 * Shows the lines of a closing voucher in a grid, with the balancing account, the totals and the
 * difference below it. Init must run first, because it lays out the columns according to the
 * dimensions switched on and passes their positions to the base page. BuildFromBalances then fills
 * the grid from the balances of a period. Edits come back through onGrid, which checks the cell
 * and has the totals computed again.
 */
#include "CGLDlgClosingVoucher.h"

#include "CBInputListWnd.h"
#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQLedgerDimensions.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace {
// The line code (index of ZQCloseLine::codes) of a dimension of ZQLedgerDimensions.
int codeIndexOf(int dim)
{
    // The ledger dimensions and the codes of a close line are numbered separately, so they are
    // matched by column name. Init uses the result as an index, so a dimension that is switched on
    // must have its column among these seven.
    for (int i = 0; i < 7; ++i)
        if (QLatin1String(ZQCloseDimensionColumn(i)) == QLatin1String(ZQLedgerDimensions()[size_t(dim)].column))
            return i;
    return -1;
}

// Below the grid: the balancing account and its name, the totals, the difference.
struct Ctl {
    int id;
    const char* caption;
    int row, col;
};
// An entry with a caption becomes a plain label. Of those without one, the account and its name
// become read-only fields and the amounts right-aligned labels.
constexpr Ctl kBelow[] = {
    {2024, "NET_PROFITANDLOSS", 3, 0},
    {CGLDlgClosingVoucher::IDC_ACCOUNT, nullptr, 3, 1},
    {CGLDlgClosingVoucher::IDC_ACCOUNT_NAME, nullptr, 3, 2},
    {2897, "SUMMARY", 4, 0},
    {CGLDlgClosingVoucher::IDC_DEBIT_TOTAL, nullptr, 4, 2},
    {CGLDlgClosingVoucher::IDC_CREDIT_TOTAL, nullptr, 4, 3},
    {2899, "CLOSE_DIFFERENCE", 5, 0},
    {CGLDlgClosingVoucher::IDC_DEBIT_DIFFERENCE, nullptr, 5, 2},
    {CGLDlgClosingVoucher::IDC_CREDIT_DIFFERENCE, nullptr, 5, 3},
};
} // namespace

CGLDlgClosingVoucher::CGLDlgClosingVoucher(QWidget* parent) : ZQCloseVoucherPage(IDD, parent)
{
    QGridLayout* lay = BuildPage(IDC_GRID, 2);
    for (const Ctl& c : kBelow) {
        QWidget* w = nullptr;
        if (c.caption)
            w = new QLabel(QString::fromLatin1(c.caption), this);
        else if (c.id == IDC_ACCOUNT || c.id == IDC_ACCOUNT_NAME) {
            auto* e = new QLineEdit(this);
            e->setReadOnly(true);
            w = e;
        } else {
            auto* l = new QLabel(this);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w = l;
        }
        RegisterControl(c.id, w);
        lay->addWidget(w, c.row, c.col);
    }
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGrid(code, col, row); });
}

void CGLDlgClosingVoucher::Init(CQDataSource& ds)
{
    ZQCloseVoucherPage::Init(ds);
    const ZQLedgerSwitches on = ZQReadLedgerSwitches(ds);
    m_grid->DeleteContents();
    int col = 0;
    m_grid->InsertColumn(col++, ZQRes(QStringLiteral("ACCOUNTCODE")), 80, GRID_TEXT);
    m_grid->InsertColumn(col++, ZQRes(QStringLiteral("ACCOUNTNAME")), 100, GRID_TEXT_LOCKED);
    // Indexed by line code, not by dimension; a dimension that is switched off keeps -1, which
    // dimensionOfColumn passes over.
    std::vector<int> codeCol(7, -1);
    const auto& dims = ZQLedgerDimensions();
    for (size_t k = 0; k < dims.size(); ++k) {
        if (!on.on[k])
            continue;
        // Only dimensions in use get a column, so the later positions vary: with two in use they
        // take columns 2 and 3, debit 4 and credit 5. Account and name stay at 0 and 1, which
        // onGrid and the dimension checks rely on.
        const int c = m_grid->InsertColumn(col++, ZQRes(QString::fromLatin1(dims[k].caption)), 50, GRID_LIST);
        m_grid->AddComboData(c, QStringLiteral("Code,Code,50^%1,Name,150").arg(QString::fromLatin1(dims[k].listName)));
        m_grid->AddComboData(c, QStringLiteral("SELECT Code,Name FROM %1").arg(QString::fromLatin1(dims[k].table)));
        m_grid->AddComboData(c, QStringLiteral("Code"));
        codeCol[size_t(codeIndexOf(int(k)))] = c;
    }
    const int debit = m_grid->InsertColumn(col++, ZQRes(QStringLiteral("DEBIT")), 60, GRID_AMOUNT, QString(), ZQApp().AmountPoint);
    const int credit = m_grid->InsertColumn(col++, ZQRes(QStringLiteral("CREDIT")), 60, GRID_AMOUNT, QString(), ZQApp().AmountPoint);
    SetColumns(debit, credit, codeCol);
    // The lines are the balances: the clerk may change them, not remove them or add more.
    m_grid->SetAllowRowDelete(false);
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    OnShownTotals();
}

bool CGLDlgClosingVoucher::BuildFromBalances(int periodNo)
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    std::vector<ZQCloseLine> lines;
    double difference = 0;
    CBStatusbarProgress progress(QStringLiteral("Load Res"), 40);
    progress.SetText(QStringLiteral("%d%% Process Complete"));
    // The grid is filled only after the lines were built, so a failure leaves its present contents
    // alone.
    if (!ZQBuildClosingLines(ds, periodNo, lines, difference, ZQApp().AmountPoint))
        return false;
    progress.SetRange(0, int(lines.size()));
    FillLines(lines);
    progress.SetPos(int(lines.size()));
    return true;
}

void CGLDlgClosingVoucher::SetBalancingAccount(const QString& code, const QString& name)
{
    SetDlgItemText(IDC_ACCOUNT, code);
    SetDlgItemText(IDC_ACCOUNT_NAME, name);
}

bool CGLDlgClosingVoucher::CheckHeader()
{
    // The totals are brought up to date even when the header is then refused. Only the first
    // missing item is reported, the document number before the book code, and a difference between
    // the sides does not refuse the voucher here.
    ComputeTotals();
    const char* refusal = DocNo().isEmpty() ? "CANNOT_SAVE_NOTDOCNO"
                          : Voucher().bookCode.isEmpty() ? "CANNOT_SAVE_NOTACCOUNTCODE"
                                                         : nullptr;
    if (!refusal)
        return true;
    ZQUi().MessageBox(this, ZQRes(QString::fromLatin1(refusal)), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return false;
}

void CGLDlgClosingVoucher::ClearVoucher()
{
    SetDlgItemText(IDC_DATE, QString());
    SetBalancingAccount(QString(), QString());
    ZQCloseVoucherPage::ClearVoucher();
}

void CGLDlgClosingVoucher::OnShownTotals()
{
    const int digits = ZQApp().AmountPoint;
    SetDlgItemText(IDC_DEBIT_TOTAL, MoneyType(m_debit, digits));
    SetDlgItemText(IDC_CREDIT_TOTAL, MoneyType(m_credit, digits));
    // Rounding comes before the sign test, so a tiny negative remainder does not count as a credit
    // difference. With two digits, -12.5 shows 12.50 on the credit side and leaves the debit side
    // blank; zero goes to the debit side.
    const double d = ZQRound(Difference(), digits);
    SetDlgItemText(IDC_CREDIT_DIFFERENCE, d < 0 ? MoneyType(-d, digits) : QString());
    SetDlgItemText(IDC_DEBIT_DIFFERENCE, d < 0 ? QString() : MoneyType(d, digits));
}

// Goes from a grid column back to the index in ZQLedgerDimensions, by way of the line code; -1
// means that the column holds no dimension, as with account, name and amounts.
int CGLDlgClosingVoucher::dimensionOfColumn(int col) const
{
    const auto& dims = ZQLedgerDimensions();
    for (size_t k = 0; k < dims.size(); ++k) {
        const int i = codeIndexOf(int(k));
        if (i >= 0 && m_codeCol[size_t(i)] >= 0 && m_codeCol[size_t(i)] == col)
            return int(k);
    }
    return -1;
}

void CGLDlgClosingVoucher::checkDimensionCell(int col, int row)
{
    const int dim = dimensionOfColumn(col);
    if (dim < 0 || m_grid->GetData(col, row).trimmed().isEmpty())
        return;
    // A line without an account can keep no dimension code, and testing that first spares reading
    // the rules for an empty account.
    const QString account = m_grid->GetData(0, row).trimmed();
    // A code the line's account does not take is removed, without a word.
    if (account.isEmpty()
        || !ZQDimensionCodeAllowed(ZQApp().CompanyDataSource(), ZQReadAccountRules(ZQApp().CompanyDataSource(), account),
                                   dim, m_grid->GetData(col, row), false))
        m_grid->SetData(QString(), col, row);
}

void CGLDlgClosingVoucher::setDimensionPickFilter(int col, int row)
{
    const int dim = dimensionOfColumn(col);
    if (dim < 0)
        return;
    // The filter follows the account of the row, so it is worked out afresh each time a list
    // opens.
    const QString filter = ZQDimensionListFilter(
        ZQReadAccountRules(ZQApp().CompanyDataSource(), m_grid->GetData(0, row).trimmed()), dim);
    if (!filter.isEmpty())
        m_grid->SetComboFilter(filter);
}

void CGLDlgClosingVoucher::onGrid(int code, int col, int row)
{
    switch (code) {
    case GN_CELL_COMMITTED:
        if (col == 0) {
            // An account typed over shows its name (none for a code the chart does not know).
            const ZQAccountRules a = ZQReadAccountRules(ZQApp().CompanyDataSource(), m_grid->GetData(0, row));
            m_grid->SetData(ZQMasterName(ZQNameKind::Account, a.name1, a.name2), 1, row);
        }
        // The totals come last, after ForgetExactAmount and the dimension check have dealt with
        // the cell. For the account column the dimension check returns at once.
        ForgetExactAmount(col, row);
        checkDimensionCell(col, row);
        ComputeTotals();
        break;
    case GN_LIST_OPENING: setDimensionPickFilter(col, row); break;
    case GN_ROWS_CHANGED:
    case GN_TOTALS: ComputeTotals(); break;
    default: break;
    }
}
