/*
 * Shows voucher lines in an editable grid and hands them back as records. OnInitDialog builds the
 * controls and loads the caller's list through AddLine, and grid events then come in through
 * onNotify, which looks accounts up or adds the totals again. The caller's list is only read:
 * edits live in the grid until AccountLines turns them into new records. OnOK checks accounts,
 * dimension codes and balance in that order, and closes the dialog only when they pass. Grid calls
 * take the column before the row, and rows count from 0.
 */
#include "CLIBDlgAccount.h"

#include "CBInputListWnd.h"
#include "CQAccountList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

ZQ_REGISTER_VIEW(CLIBDlgAccount);

CLIBDlgAccount::CLIBDlgAccount(QWidget* parent) : CMyBaseDialog(0, parent) {}

CLIBDlgAccount::~CLIBDlgAccount() = default;

// Gives a list column its heading, its query and the field it takes. One arg() call fills every
// %1, so "ZQProject" becomes SELECT ZQProject.Code, ZQProject.Name FROM ZQProject ORDER BY
// ZQProject.Code. The name goes into the SQL as plain text, so pass a fixed table name here, not
// typed input.
void CLIBDlgAccount::addCodeList(int col, const QString& table, const QString& caption)
{
    // Table names are fixed here; the list reads code and name of the master.
    m_Grid->AddComboData(col, caption + QStringLiteral(",Code,70^") + ZQRes("GLACC_NAME") + QStringLiteral(",Name,150"));
    m_Grid->AddComboData(col, QStringLiteral("SELECT %1.Code, %1.Name FROM %1 ORDER BY %1.Code").arg(table));
    m_Grid->AddComboData(col, table + QStringLiteral(".Code"));
}

bool CLIBDlgAccount::OnInitDialog()
{
    setWindowTitle(ZQRes("GLACC_TITLE"));
    // Controls and layout belong to the dialog through Qt's parent chain, which deletes them with
    // it; the destructor has nothing to free.
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_manual = RegisterControlT(IdManualKey, new QCheckBox(ZQRes("GLACC_MANUAL_KEY"), this));
    m_manual->setChecked(m_IsManualKey != 0);
    top->addWidget(m_manual);
    top->addStretch();
    auto* format = RegisterControlT(IdGLFormat, new QLabel(ZQRes("GLACC_FORMAT").arg(m_GLFormat), this));
    top->addWidget(format);
    layout->addLayout(top);

    m_Grid = new CBInputListWnd(this, IdGrid);
    RegisterControl(IdGrid, m_Grid);
    layout->addWidget(m_Grid, 1);
    auto* bottom = new QHBoxLayout;
    auto* total = RegisterControlT(IdTotal, new QLabel(this));
    bottom->addWidget(total, 1);
    auto* ok = new QPushButton(ZQRes("GLACC_OK"), this);
    auto* cancel = new QPushButton(ZQRes("GLACC_CANCEL"), this);
    RegisterControl(IDOK, ok);
    RegisterControl(IDCANCEL, cancel);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, [this]() { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this]() { OnCancel(); });
    resize(900, 420);

    // The debit and credit columns take the same decimals that AddLine, CalcTotals and
    // AccountLines use, so a shown amount reads back at the precision it was written with.
    const int ad = ZQApp().AmountPoint;
    m_Grid->InsertColumn(ColAccount, ZQRes("GLACC_ACCOUNT"), 90, GRID_PICK, QString(), 999, 1);
    m_Grid->InsertColumn(ColName, ZQRes("GLACC_NAME"), 160, GRID_TEXT_LOCKED, QString(), 999, 1);
    m_Grid->InsertColumn(ColDesc, ZQRes("GLACC_DESCRIPTION"), 150, GRID_TEXT, QString(), 999, 1);
    m_Grid->InsertColumn(ColDepart, ZQRes("GLACC_DEPART"), 70, GRID_LIST, QString(), 999, 1);
    m_Grid->InsertColumn(ColProject, ZQRes("GLACC_PROJECT"), 70, GRID_LIST, QString(), 999, 1);
    m_Grid->InsertColumn(ColAllocate, ZQRes("GLACC_ALLOCATE"), 70, GRID_LIST, QString(), 999, 1);
    m_Grid->InsertColumn(ColDebit, ZQRes("GLACC_DEBIT"), 90, GRID_AMOUNT, QString(), ad, 1);
    m_Grid->InsertColumn(ColCredit, ZQRes("GLACC_CREDIT"), 90, GRID_AMOUNT, QString(), ad, 1);
    m_Grid->InsertColumn(ColJob, ZQRes("GLACC_JOB"), 70, GRID_TEXT, QString(), 999, 1);
    addCodeList(ColDepart, QStringLiteral("ZQDepartment"), ZQRes("GLACC_DEPART"));
    addCodeList(ColProject, QStringLiteral("ZQProject"), ZQRes("GLACC_PROJECT"));
    addCodeList(ColAllocate, QStringLiteral("ZQAllocate"), ZQRes("GLACC_ALLOCATE"));
    // Columns, code lists and this hidden column must exist before the first AddLine, which writes
    // to all of them.
    m_Grid->InsertShadowColumn(ShadowRowOrder, QStringLiteral("RowOrder"));
    if (m_pAccountList)
        for (const _ACCOUNT_LIST& a : *m_pAccountList)
            AddLine(a);
    // Attached only after the stored lines are in, so loading them causes no account search or
    // repeated totals; the single CalcTotals below covers them all.
    m_Grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onNotify(code, col, row); });
    CalcTotals();
    m_Grid->Select(ColAccount, 0);
    m_Grid->setFocus();
    return true;
}

void CLIBDlgAccount::AddLine(const _ACCOUNT_LIST& a)
{
    const int ad = ZQApp().AmountPoint;
    // The record count is also the index of the input row below the last record. With 3 records
    // (rows 0 to 2) the line is written to row 3, and AppendRow then makes it a record.
    const int row = m_Grid->GetRecordCount();
    m_Grid->SetData(a.AccountCode, ColAccount, row);
    m_Grid->SetData(AccountName(a.AccountCode), ColName, row);
    m_Grid->SetData(a.ExtDescription, ColDesc, row);
    m_Grid->SetData(a.DepartCode, ColDepart, row);
    m_Grid->SetData(a.ProjectCode, ColProject, row);
    m_Grid->SetData(a.AllocateCode, ColAllocate, row);
    m_Grid->SetData(MoneyType(a.Debit, ad), ColDebit, row);
    m_Grid->SetData(MoneyType(a.Credit, ad), ColCredit, row);
    m_Grid->SetData(a.JobCode, ColJob, row);
    m_Grid->SetShadowData(QString::number(a.RowOrder), ShadowRowOrder, row);
    m_Grid->AppendRow();
}

// Looks the code up on each call. An empty code, a failed query and an unknown code all give an
// empty name with found false, so a caller cannot tell them apart. Use found to test existence,
// since an existing account may have a blank name.
QString CLIBDlgAccount::AccountName(const QString& code, bool* found) const
{
    if (found)
        *found = false;
    if (code.isEmpty())
        return QString();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT Name1, Name2 FROM ZQChartOfAccount WHERE Code = ?"), {code}) || rs.IsEOF())
        return QString();
    if (found)
        *found = true;
    return ZQMasterName(ZQNameKind::Account, rs);
}

bool CLIBDlgAccount::PickAccount(int line, const QString& typed)
{
    CQAccountList list(nullptr, 1);
    list.SetTypedText(typed);
    CQRowset rs(DataSource());
    // Leaving the list without a choice changes nothing in the grid.
    if (!list.Browse(rs))
        return false;
    if (m_Grid->IsEditing()) {
        // The open editor takes the code; its commit fills in the name.
        m_Grid->SetControlData(list.PickedCode());
        return true;
    }
    m_Grid->SetData(list.PickedCode(), ColAccount, line);
    m_Grid->SetData(ZQMasterName(ZQNameKind::Account, list.PickedName1(), list.PickedName2()), ColName, line);
    // Picking into the input row starts a new line: -1 marks it as having no stored RowOrder, and
    // AppendRow makes it a record. An existing line keeps its RowOrder when its account changes.
    if (m_Grid->IsInputRow(line)) {
        m_Grid->SetShadowData(QStringLiteral("-1"), ShadowRowOrder, line);
        m_Grid->AppendRow();
    }
    return true;
}

void CLIBDlgAccount::onNotify(int code, int col, int row)
{
    if (code == GN_PICK && col == ColAccount) {
        // While the cell is being edited its newest text is in the editor, not yet in the grid
        // data, so the search starts from there.
        const QString typed = m_Grid->IsEditing() ? m_Grid->GetControlData() : m_Grid->GetData(ColAccount, row);
        PickAccount(row, typed);
        return;
    }
    if (code == GN_CELL_COMMITTED && col == ColAccount) {
        const QString typed = m_Grid->GetData(ColAccount, row).trimmed();
        bool found = false;
        const QString name = AccountName(typed, &found);
        // The old name is cleared before the search opens; if the user then picks nothing, the
        // unknown code stays beside a blank name and OnOK refuses it.
        m_Grid->SetData(found ? name : QString(), ColName, row);
        // A text that names no account is a search: "??text" the names, else the codes.
        if (!found && !typed.isEmpty())
            PickAccount(row, typed);
        return;
    }
    if (code == GN_CELL_COMMITTED || code == GN_TOTALS)
        CalcTotals();
}

void CLIBDlgAccount::CalcTotals()
{
    const int ad = ZQApp().AmountPoint;
    double debit = 0.0, credit = 0.0;
    // Adds the records only, without the input row. The sums are rounded afterwards because binary
    // fractions drift: 0.1 + 0.2 gives 0.30000000000000004, which is 0.3 again at two decimals.
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        debit += MoneyValue(m_Grid->GetData(ColDebit, r), ad);
        credit += MoneyValue(m_Grid->GetData(ColCredit, r), ad);
    }
    m_TotalDebit = ZQRound(debit, ad);
    m_TotalCredit = ZQRound(credit, ad);
    SetDlgItemText(IdTotal, ZQRes("GLACC_TOTAL").arg(MoneyType(m_TotalDebit, ad), MoneyType(m_TotalCredit, ad)));
}

QList<_ACCOUNT_LIST> CLIBDlgAccount::AccountLines() const
{
    const int ad = ZQApp().AmountPoint;
    QList<_ACCOUNT_LIST> out;
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        const QString account = m_Grid->GetData(ColAccount, r).trimmed();
        // Lines without an account are left out, so a position in the result need not be the grid
        // row: with row 1 empty, row 2 becomes record 1.
        if (account.isEmpty())
            continue;
        bool ok = false;
        const int rowOrder = m_Grid->GetShadowData(ShadowRowOrder, r).toInt(&ok);
        // The three dimension columns are read with GetComboData to get the code of the list
        // entry. A RowOrder text that is no number, empty included, becomes -1, the mark of a new
        // line.
        out.append(_ACCOUNT_LIST(account, m_Grid->GetData(ColDesc, r), m_Grid->GetComboData(ColDepart, r),
                                 m_Grid->GetComboData(ColProject, r), m_Grid->GetComboData(ColAllocate, r),
                                 MoneyValue(m_Grid->GetData(ColDebit, r), ad),
                                 MoneyValue(m_Grid->GetData(ColCredit, r), ad), ok ? rowOrder : -1,
                                 m_Grid->GetData(ColJob, r)));
    }
    return out;
}

void CLIBDlgAccount::OnOK()
{
    // The balance check further down compares the member totals, so they are brought up to date
    // first.
    CalcTotals();
    // Every line must name an account of the chart; a line with amounts and no
    // account would be dropped on save, so it is refused as well.
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        const QString account = m_Grid->GetData(ColAccount, r).trimmed();
        const bool hasAmount = MoneyValue(m_Grid->GetData(ColDebit, r), 2) != 0.0
                               || MoneyValue(m_Grid->GetData(ColCredit, r), 2) != 0.0;
        bool found = false;
        if (!account.isEmpty())
            AccountName(account, &found);
        // An empty account is refused only beside an amount: no account with a debit of 50 stops
        // here, while a fully blank line passes. A given account must be found in the chart.
        if (account.isEmpty() ? hasAmount : !found) {
            AfxMessageBox(ZQRes("GLACC_UNKNOWN_ACCOUNT").arg(account, QString::number(r + 1)));
            m_Grid->Select(ColAccount, r);
            return;
        }
    }
    // A line keeps only the department, project and allocation codes its
    // account is kept by, as the journal and the vouchers built from posting
    // formats keep them: a code beside another account would count in that
    // dimension's ledger.
    for (int r = 0; r < m_Grid->GetRecordCount(); ++r) {
        const QString account = m_Grid->GetData(ColAccount, r).trimmed();
        if (account.isEmpty())
            continue;
        // Pairs each grid column with the chart flag that allows it, so a refusal can put the
        // cursor on the offending cell.
        const struct {
            int col;
            const char* flag;
            QString code;
        } dims[] = {{ColDepart, "DepartSeparate", m_Grid->GetComboData(ColDepart, r)},
                    {ColProject, "ProjectSeparate", m_Grid->GetComboData(ColProject, r)},
                    {ColAllocate, "AllocateSeparate", m_Grid->GetComboData(ColAllocate, r)}};
        CQRowset rs(DataSource());
        if (!rs.Open(QStringLiteral("SELECT DepartSeparate, ProjectSeparate, AllocateSeparate FROM ZQChartOfAccount WHERE Code = ?"),
                     {account})
            || rs.IsEOF())
            continue;
        for (const auto& d : dims) {
            // A blank code needs no permission; a filled one needs its flag to be exactly 1. With
            // project "P1" and ProjectSeparate 0 the dialog stays open at the project cell. The
            // code is not cleared for the user.
            if (d.code.trimmed().isEmpty() || rs.GetFieldValueInt(QString::fromLatin1(d.flag)) == 1)
                continue;
            AfxMessageBox(ZQRes("NOT_SEPARATE") + QLatin1Char(' ') + ZQRes("Chart_Of_Account") + QLatin1Char(' ') + account);
            m_Grid->Select(d.col, r);
            return;
        }
    }
    // Two decimals are compared whatever AmountPoint is; the message shows AmountPoint decimals. A
    // grid without lines has 0 on both sides and passes.
    if (!IsDoubleEqual(m_TotalDebit, m_TotalCredit, 2)) {
        const int ad = ZQApp().AmountPoint;
        AfxMessageBox(ZQRes("GLACC_NOT_BALANCED").arg(MoneyType(m_TotalDebit, ad), MoneyType(m_TotalCredit, ad)));
        return;
    }
    // Written only once all checks have passed, so a refused OK leaves the caller's flag as it
    // was.
    m_IsManualKey = m_manual->isChecked() ? 1 : 0;
    CMyBaseDialog::OnOK();
}
