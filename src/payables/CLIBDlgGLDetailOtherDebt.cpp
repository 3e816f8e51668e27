/*
 * Shows the account lines handed in through the public lists in a grid with two amount columns,
 * and keeps their sums below it. The caller fills the lists before the dialog initialises, because
 * OnInitDialog copies them into the grid once. From then on the grid holds the working amounts:
 * each notification recomputes the totals from it, and OK and Cancel both do so again through
 * balanced(). Only an accepted OK writes the amounts back to the lists.
 */
#include "CLIBDlgGLDetailOtherDebt.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
QString res(const char* key) { return ZQRes(QString::fromLatin1(key)); }
enum { ColCode, ColName, ColDebit, ColCredit };
} // namespace

CLIBDlgGLDetailOtherDebt::CLIBDlgGLDetailOtherDebt(QWidget* parent) : CBaseDialog(IDD, parent)
{
    setWindowTitle(res("DETAIL_OF_ACCOUNT"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel(res("GLDETAIL_OTHERDEBT"), this), 0, 0, 1, 4);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 1, 0, 1, 4);
    lay->addWidget(new QLabel(res("SUM_DEBIT"), this), 2, 0);
    m_debit = RegisterControlT(IDC_DEBIT, new QLabel(this));
    lay->addWidget(m_debit, 2, 1);
    lay->addWidget(new QLabel(res("SUM_CREDIT"), this), 2, 2);
    m_credit = RegisterControlT(IDC_CREDIT, new QLabel(this));
    lay->addWidget(m_credit, 2, 3);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { OnCancel(); });
    lay->addWidget(buttons, 3, 0, 1, 4);
    resize(640, 360);
}

CLIBDlgGLDetailOtherDebt::~CLIBDlgGLDetailOtherDebt() = default;

bool CLIBDlgGLDetailOtherDebt::OnInitDialog()
{
    const int digits = ZQApp().AmountPoint;
    m_grid->InsertColumn(ColCode, res("Chart_Of_Account"), 100, GRID_TEXT_LOCKED);
    m_grid->InsertColumn(ColName, res("CHART_OF_ACCOUNTNAME"), 200, GRID_TEXT_LOCKED);
    m_grid->InsertColumn(ColDebit, res("DEBIT"), 120, GRID_AMOUNT, QString(), digits);
    m_grid->InsertColumn(ColCredit, res("CREDIT"), 120, GRID_AMOUNT, QString(), digits);
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->SetAllowRowDelete(false);
    // The code list sets the number of rows. Where another list is shorter, value(i) yields an
    // empty string instead of reading past its end.
    for (int i = 0; i < AccountCodes.size(); ++i) {
        const int row = m_grid->AppendRow();
        m_grid->SetData(AccountCodes.value(i), ColCode, row);
        m_grid->SetData(AccountNames.value(i), ColName, row);
        m_grid->SetData(MoneyType(MoneyValue(Debits.value(i), digits), digits), ColDebit, row);
        m_grid->SetData(MoneyType(MoneyValue(Credits.value(i), digits), digits), ColCredit, row);
    }
    // Set after the rows are filled, so filling them does not run ComputeTotals through this
    // handler; the call below does it once for the whole grid.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int, int, int) { ComputeTotals(); });
    ComputeTotals();
    return true;
}

void CLIBDlgGLDetailOtherDebt::ComputeTotals()
{
    const int digits = ZQApp().AmountPoint;
    DebitTotal = CreditTotal = 0.0;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        DebitTotal += MoneyValue(m_grid->GetData(ColDebit, r), digits);
        CreditTotal += MoneyValue(m_grid->GetData(ColCredit, r), digits);
    }
    // Adding doubles leaves a binary residue, so the sums are rounded again: with two digits, 0.10
    // + 0.20 adds up to 0.30000000000000004 and is kept as 0.30.
    DebitTotal = ZQRound(DebitTotal, digits);
    CreditTotal = ZQRound(CreditTotal, digits);
    m_debit->setText(MoneyType(DebitTotal, digits));
    m_credit->setText(MoneyType(CreditTotal, digits));
}

bool CLIBDlgGLDetailOtherDebt::balanced()
{
    ComputeTotals();
    if (IsDoubleEqual(DebitTotal, CreditTotal, ZQApp().AmountPoint))
        return true;
    ZQUi().MessageBox(this, res("DEBITANDCREDITNOTBALANCE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return false;
}

void CLIBDlgGLDetailOtherDebt::OnOK()
{
    if (!balanced())
        return;
    const int digits = ZQApp().AmountPoint;
    // The row index doubles as the list index, so the grid must keep the order given. Debits and
    // Credits are written with [] and therefore need an entry for each row visited here.
    for (int r = 0; r < m_grid->GetRecordCount() && r < AccountCodes.size(); ++r) {
        Debits[r] = MoneyType(MoneyValue(m_grid->GetData(ColDebit, r), digits), digits);
        Credits[r] = MoneyType(MoneyValue(m_grid->GetData(ColCredit, r), digits), digits);
    }
    CBaseDialog::OnOK();
}

void CLIBDlgGLDetailOtherDebt::OnCancel()
{
    // The result is not used: an imbalance brings up the message, and the window closes all the
    // same. The lists keep the amounts handed in, while DebitTotal and CreditTotal now hold the
    // grid's sums.
    balanced();
    CBaseDialog::OnCancel();
}
