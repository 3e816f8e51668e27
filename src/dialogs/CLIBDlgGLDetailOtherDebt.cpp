/*
 * Lets the user type debit and credit amounts on a fixed set of account lines and closes with IDOK
 * only when both sides agree. FillGLLines moves the four parallel lists into the grid,
 * CalcDebitCredit keeps the two total fields in step with it, and CheckAndClose moves the grid
 * back into the lists. m_AccountCodes also sets the allowed number of lines, which
 * keepHandedInLines enforces, so it must stay filled while the grid is being edited.
 */
#include "CLIBDlgGLDetailOtherDebt.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "ZQDialogOptions.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

ZQ_REGISTER_VIEW(CLIBDlgGLDetailOtherDebt);

CLIBDlgGLDetailOtherDebt::CLIBDlgGLDetailOtherDebt(QWidget* parent) : CMyBaseDialog(30159, parent) {}

CLIBDlgGLDetailOtherDebt::~CLIBDlgGLDetailOtherDebt() = default;

bool CLIBDlgGLDetailOtherDebt::OnInitDialog()
{
    m_parts = ZQBuildGridDialog(this, 1180, QString(), [this]() { CheckAndClose(); });
    m_Grid = m_parts.grid;
    // The shared grid dialog brings a single total field; it is hidden because this dialog needs
    // one total for each side.
    m_parts.total->hide();
    auto* totals = new QGridLayout;
    m_DebitTotalEdit = new CBMergeEdit(this, 1504);
    m_CreditTotalEdit = new CBMergeEdit(this, 1501);
    m_DebitTotalEdit->InitialNumber(0, ZQDlgAmountDecimals());
    m_CreditTotalEdit->InitialNumber(0, ZQDlgAmountDecimals());
    m_DebitTotalEdit->setEnabled(false);
    m_CreditTotalEdit->setEnabled(false);
    RegisterControl(1504, m_DebitTotalEdit);
    RegisterControl(1501, m_CreditTotalEdit);
    totals->addWidget(RegisterControlT(1502, new QLabel(QStringLiteral("SUM_DEBIT$ยอดเดบิต"), this)), 0, 0);
    totals->addWidget(m_DebitTotalEdit, 0, 1);
    totals->addWidget(RegisterControlT(1503, new QLabel(QStringLiteral("SUM_CREDIT$ยอดเครดิต"), this)), 0, 2);
    totals->addWidget(m_CreditTotalEdit, 0, 3);
    m_parts.bottom->insertLayout(0, totals);
    setWindowTitle(ZQRes("DETAIL_OF_ACCOUNT"));
    const int ad = ZQDlgAmountDecimals();
    m_Grid->InsertColumn(ColAccount, ZQRes("Chart_Of_Account"), 100, GRID_TEXT_LOCKED, QString(), 999, 1);
    m_Grid->InsertColumn(ColName, ZQRes("CHART_OF_ACCOUNTNAME"), 300, GRID_TEXT_LOCKED, QString(), 999, 1);
    m_Grid->InsertColumn(ColDebit, ZQRes("DEBIT"), 80, GRID_NUMBER, QString(), ad, 1);
    m_Grid->InsertColumn(ColCredit, ZQRes("CREDIT"), 80, GRID_NUMBER, QString(), ad, 1);
    m_Grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    m_Grid->SetLineColor(0xEAF1FF);
    // The accounts come from the document: the user neither adds nor removes lines.
    m_Grid->ModifyStyle(0, GRID_NO_APPEND);
    m_Grid->SetDeleteSelectRow(2);
    m_Grid->SetAllowRowDelete(false);
    FillGLLines();
    // Installed after FillGLLines, which works out the totals itself. Surplus lines are taken out
    // first, so that they never count in the recalculated totals.
    m_Grid->SetNotifyHandler([this](CBInputListWnd*, int code, int, int) {
        keepHandedInLines();
        if (code == GN_CELL_COMMITTED || code == GN_TOTALS || code == GN_ROW_LEFT)
            CalcDebitCredit();
    });
    m_Grid->Select(0, 0);
    m_Grid->setFocus();
    return true;
}

void CLIBDlgGLDetailOtherDebt::FillGLLines()
{
    m_Grid->DeleteContents();
    // The account codes decide the number of lines. A shorter name or amount list is no error:
    // value(i) yields an empty text past its end.
    for (int i = 0; i < m_AccountCodes.size(); ++i) {
        const int row = m_Grid->GetRecordCount();
        m_Grid->SetData(m_AccountCodes.value(i), ColAccount, row);
        m_Grid->SetData(m_AccountNames.value(i), ColName, row);
        m_Grid->SetData(m_DebitTexts.value(i), ColDebit, row);
        m_Grid->SetData(m_CreditTexts.value(i), ColCredit, row);
        m_Grid->AppendRow();
    }
    m_Grid->Redraw();
    CalcDebitCredit();
}

void CLIBDlgGLDetailOtherDebt::keepHandedInLines()
{
    // A line that got in beyond the handed-in ones is taken out again; the
    // amounts typed into the other lines stay as they are.
    while (m_Grid->GetRecordCount() > m_AccountCodes.size())
        m_Grid->DeleteRow(m_Grid->GetRecordCount() - 1);
}

void CLIBDlgGLDetailOtherDebt::CalcDebitCredit()
{
    const int ad = ZQDlgAmountDecimals();
    double debit = 0.0, credit = 0.0;
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        // Amounts are read at the dialog's decimals and each sum is rounded once more, as binary
        // fractions drift: 0.1 + 0.2 gives 0.30000000000000004, which becomes 0.30 at two
        // decimals.
        debit += MoneyValue(m_Grid->GetData(ColDebit, r), ad);
        credit += MoneyValue(m_Grid->GetData(ColCredit, r), ad);
    }
    m_DebitTotalEdit->SetData(MoneyType(ZQRound(debit, ad), ad));
    m_CreditTotalEdit->SetData(MoneyType(ZQRound(credit, ad), ad));
}

void CLIBDlgGLDetailOtherDebt::readTotals(double& debit, double& credit) const
{
    QString d = m_DebitTotalEdit->GetData(), c = m_CreditTotalEdit->GetData();
    d.remove(QLatin1Char(','));
    c.remove(QLatin1Char(','));
    debit = d.toDouble();
    credit = c.toDouble();
}

void CLIBDlgGLDetailOtherDebt::CheckAndClose()
{
    m_Grid->Select(0, 0); // ends an open edit
    // Has to run before the lists are cleared. It compares the grid with m_AccountCodes.size(),
    // and with an empty list it would delete every line.
    keepHandedInLines();
    // The edit just ended may have changed an amount, and the balance check below reads the total
    // fields, not the grid.
    CalcDebitCredit();
    m_AccountCodes.clear();
    m_AccountNames.clear();
    m_DebitTexts.clear();
    m_CreditTexts.clear();
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        m_AccountCodes << m_Grid->GetData(ColAccount, r);
        m_AccountNames << m_Grid->GetData(ColName, r);
        m_DebitTexts << m_Grid->GetData(ColDebit, r);
        m_CreditTexts << m_Grid->GetData(ColCredit, r);
    }
    readTotals(m_DebitTotal, m_CreditTotal);
    // Compared at the amount decimals, so 150.00 against 100.00 + 50.00 passes. On a difference
    // the dialog stays open; the lists already hold the typed amounts by then and are filled
    // afresh on the next try.
    if (!IsDoubleEqual(m_DebitTotal, m_CreditTotal, ZQDlgAmountDecimals())) {
        AfxMessageBox(ZQRes("GLDETAIL_UNEQUAL"));
        return;
    }
    EndDialog(IDOK);
}

// Unlike CheckAndClose, a difference does not hold the user here: the message informs, and the
// dialog closes with IDCANCEL either way. The totals go into local variables, so m_DebitTotal and
// m_CreditTotal are not touched.
void CLIBDlgGLDetailOtherDebt::WarnAndCancel()
{
    double debit = 0.0, credit = 0.0;
    readTotals(debit, credit);
    if (!IsDoubleEqual(debit, credit, ZQDlgAmountDecimals()))
        AfxMessageBox(ZQRes("GLDETAIL_UNEQUAL"));
    EndDialog(IDCANCEL);
}
