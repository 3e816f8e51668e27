/*
 * Runs three small dialogs of the statement designer, each filled in its constructor and read by
 * the caller after OK. The ledger-term dialog splits a term into fields, and leaving a code field,
 * using a picker or ticking the budget box joins them again into the term control, whose text OnOK
 * hands over in m_strTerm. The print-format dialog starts from fixed defaults and puts its choices
 * into whatever cell is given to WriteTo. The account-change dialog shows the old code and leaves
 * the new one in m_strTo.
 */
#include "CFinanceDlgAccountFormula.h"

#include "CBMergeEdit.h"
#include "CFinanceDlgSheetDesign.h"
#include "CQAccountList.h"
#include "CZQSWinApp.h"
#include "ZQFinanceRecords.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {
using A = CFinanceDlgAccountFormula;
// Row 1 is left out because the constructor puts the two radio buttons there, and the OK and
// Cancel buttons sit in row 13, just below the term. A field added as a new row has to move the
// term and that button row down too.
const ZQCtlDef kTermFields[] = {
    {A::IDC_BUDGET, CTL_CHECK, nullptr, 0, 0, 1},
    {A::IDC_BUDGET_CODE, CTL_TEXT, nullptr, 0, 1, 1},
    {A::IDC_ACCOUNTS, CTL_TEXT, "102003", 2, 0, 2},
    {A::IDC_PICK_ACCOUNT, CTL_BUTTON, "FS_PICK", 2, 3, 1},
    {A::IDC_GROUPS, CTL_TEXT, "GL_CHARTOFACCOUNT_GROUP", 3, 0, 2},
    {A::IDC_PICK_GROUP, CTL_BUTTON, "FS_PICK", 3, 3, 1},
    {A::IDC_DEPARTMENTS, CTL_TEXT, "DEPART", 4, 0, 2},
    {A::IDC_PICK_DEPARTMENT, CTL_BUTTON, "FS_PICK", 4, 3, 1},
    {A::IDC_PROJECTS, CTL_TEXT, "PROJECT", 5, 0, 2},
    {A::IDC_PICK_PROJECT, CTL_BUTTON, "FS_PICK", 5, 3, 1},
    {A::IDC_ALLOCATIONS, CTL_TEXT, "ALLOCATECODE", 6, 0, 2},
    {A::IDC_PICK_ALLOCATION, CTL_BUTTON, "FS_PICK", 6, 3, 1},
    {A::IDC_BRANCHES, CTL_TEXT, "BRANCH", 7, 0, 2},
    {A::IDC_PICK_BRANCH, CTL_BUTTON, "FS_PICK", 7, 3, 1},
    {A::IDC_JOBS, CTL_TEXT, "JOB", 8, 0, 2},
    {A::IDC_PICK_JOB, CTL_BUTTON, "FS_PICK", 8, 3, 1},
    {A::IDC_PARTS, CTL_TEXT, "PART", 9, 0, 2},
    {A::IDC_PICK_PART, CTL_BUTTON, "FS_PICK", 9, 3, 1},
    {A::IDC_SIDES, CTL_TEXT, "SIDE", 10, 0, 2},
    {A::IDC_PICK_SIDE, CTL_BUTTON, "FS_PICK", 10, 3, 1},
    {A::IDC_YEAR, CTL_TEXT, "YEAR", 11, 0, 1},
    {A::IDC_TERM, CTL_MULTI, nullptr, 12, 0, 4},
};
// The picker of each code field: its button, table and list caption.
struct Picker {
    // The field id also serves as the key by which OnPickCodes finds its entry, so a field may
    // appear only once in the table.
    int field, button;
    const char* table;
    const char* titleKey;
};
// The table drives three things: the button connections, the enabling in OnBudget and the lookup
// in OnPickCodes. The accounts field is absent because it has its own list in OnPickAccount, so
// OnBudget names that field and its button separately.
const Picker kPickers[] = {
    {A::IDC_ALLOCATIONS, A::IDC_PICK_ALLOCATION, "ZQAllocate", "ALLOCATE_LIST"},
    {A::IDC_BRANCHES, A::IDC_PICK_BRANCH, "ZQBranch", "BRANCH_LIST"},
    {A::IDC_DEPARTMENTS, A::IDC_PICK_DEPARTMENT, "ZQDepartMent", "DEPART_LIST"},
    {A::IDC_JOBS, A::IDC_PICK_JOB, "ZQJob", "JOB_LIST"},
    {A::IDC_PARTS, A::IDC_PICK_PART, "ZQPart", "PART_LIST"},
    {A::IDC_PROJECTS, A::IDC_PICK_PROJECT, "ZQProject", "PROJECT_LIST"},
    {A::IDC_SIDES, A::IDC_PICK_SIDE, "ZQSide", "SIDE_LIST"},
    {A::IDC_GROUPS, A::IDC_PICK_GROUP, "ZQAccGroup", "GROUPOFACCOUNT"},
};
// The fields whose leaving rebuilds the term.
const int kRebuildFields[] = {A::IDC_BUDGET_CODE, A::IDC_ACCOUNTS, A::IDC_GROUPS,   A::IDC_DEPARTMENTS,
                              A::IDC_PROJECTS,    A::IDC_ALLOCATIONS, A::IDC_BRANCHES, A::IDC_JOBS,
                              A::IDC_PARTS,       A::IDC_SIDES,      A::IDC_YEAR};
} // namespace

// Connects the controls first, then loads the fields from the term and builds the term again from
// them. The text first shown is therefore the builder's own rendering of what was read, while
// m_strTerm keeps the term as passed in until OnOK replaces it.
CFinanceDlgAccountFormula::CFinanceDlgAccountFormula(const QString& term, CQDataSource* ds, QWidget* parent)
    : CMyBaseDialog(IDD, parent), m_strTerm(term), m_ds(ds)
{
    setWindowTitle(ZQRes(QStringLiteral("SALLFORMAT")));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kTermFields, nullptr);
    SetCaption(IDC_BUDGET, ZQRes(QStringLiteral("102002")));
    int col = 0;
    for (const auto& [id, key] : {std::pair{int(IDC_BY_ACCOUNT), "BYACC"}, std::pair{int(IDC_BY_GROUP), "BYACCGRP"}}) {
        auto* r = RegisterControlT(id, new QRadioButton(ZQRes(QLatin1String(key)), this));
        grid->addWidget(r, 1, col, 1, 2);
        col += 2;
        // A switch from one radio button to the other can raise this signal for both of them.
        // OnMode may run twice without harm, since it only reads the present state and sets the
        // controls to match.
        connect(r, &QRadioButton::toggled, this, &CFinanceDlgAccountFormula::OnMode);
    }
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, IDC_CANCEL, "OK", "CANCEL"), 13, 0, 1, 4);
    connect(GetDlgItemT<QAbstractButton>(IDC_BUDGET), &QAbstractButton::toggled, this, &CFinanceDlgAccountFormula::OnBudget);
    connect(GetDlgItemT<QPushButton>(IDC_PICK_ACCOUNT), &QPushButton::clicked, this, &CFinanceDlgAccountFormula::OnPickAccount);
    for (const Picker& p : kPickers)
        connect(GetDlgItemT<QPushButton>(p.button), &QPushButton::clicked, this, [this, f = p.field] { OnPickCodes(f); });
    // Typing alone does not touch the term; it is rebuilt when the focus leaves one of these
    // fields.
    for (int id : kRebuildFields)
        if (CBMergeEdit* f = ZQField(*this, id))
            connect(f, &CBMergeEdit::notify, this, [this](int code) {
                if (code == FN_KILLFOCUS)
                    BuildFormula();
            });

    // The fields read back from the term; a budget comes back unticked.
    const ZQAccountTermFields f = ZQFormulaBuilder::ReadAccountTerm(term);
    setFields(f);
    // The mode is not stored in the term fields as a choice of its own here; it follows from the
    // groups. A term that names a group opens by group, and one without groups, an empty term
    // included, opens by account.
    CheckDlgButton(f.groups.isEmpty() ? IDC_BY_ACCOUNT : IDC_BY_GROUP, true);
    OnMode();
    EnableControl(IDC_BUDGET_CODE, false);
    CheckDlgButton(IDC_BUDGET, false);
    BuildFormula();
}

void CFinanceDlgAccountFormula::setFields(const ZQAccountTermFields& f)
{
    SetDlgItemText(IDC_BUDGET_CODE, f.budgetCode);
    SetDlgItemText(IDC_ACCOUNTS, f.accounts);
    SetDlgItemText(IDC_GROUPS, f.groups);
    SetDlgItemText(IDC_DEPARTMENTS, f.departments);
    SetDlgItemText(IDC_PROJECTS, f.projects);
    SetDlgItemText(IDC_ALLOCATIONS, f.allocations);
    SetDlgItemText(IDC_BRANCHES, f.branches);
    SetDlgItemText(IDC_JOBS, f.jobs);
    SetDlgItemText(IDC_PARTS, f.parts);
    SetDlgItemText(IDC_SIDES, f.sides);
    SetDlgItemText(IDC_YEAR, f.year);
}

// Gathers the input for the builder. Codes are trimmed and put in upper case, so " a10 " is passed
// on as "A10". Accounts and groups are both filled whichever mode is chosen, and byGroup tells the
// builder which mode it is. From the year only the digits are kept: "FY2024" becomes "2024", and a
// text without digits leaves the year empty.
ZQAccountTermFields CFinanceDlgAccountFormula::Fields() const
{
    auto upper = [this](int id) { return GetDlgItemText(id).trimmed().toUpper(); };
    ZQAccountTermFields f;
    f.budget = IsDlgButtonChecked(IDC_BUDGET);
    f.budgetCode = upper(IDC_BUDGET_CODE);
    f.byGroup = IsDlgButtonChecked(IDC_BY_GROUP);
    f.accounts = upper(IDC_ACCOUNTS);
    f.groups = upper(IDC_GROUPS);
    f.departments = upper(IDC_DEPARTMENTS);
    f.projects = upper(IDC_PROJECTS);
    f.allocations = upper(IDC_ALLOCATIONS);
    f.branches = upper(IDC_BRANCHES);
    f.jobs = upper(IDC_JOBS);
    f.parts = upper(IDC_PARTS);
    f.sides = upper(IDC_SIDES);
    // The year takes digits only.
    for (const QChar c : GetDlgItemText(IDC_YEAR))
        if (c.isDigit())
            f.year += c;
    return f;
}

void CFinanceDlgAccountFormula::BuildFormula() { SetDlgItemText(IDC_TERM, ZQFormulaBuilder::BuildAccountTerm(Fields())); }

// Ticking the box leaves the budget code as the only input among the term's fields; the others are
// disabled but keep their text, so unticking brings the earlier entries back.
void CFinanceDlgAccountFormula::OnBudget()
{
    const bool budget = IsDlgButtonChecked(IDC_BUDGET);
    for (int id : {int(IDC_ACCOUNTS), int(IDC_PICK_ACCOUNT), int(IDC_BY_ACCOUNT), int(IDC_BY_GROUP), int(IDC_YEAR)})
        EnableControl(id, !budget);
    for (const Picker& p : kPickers) {
        EnableControl(p.field, !budget);
        EnableControl(p.button, !budget);
    }
    EnableControl(IDC_BUDGET_CODE, budget);
    // The loops above have just enabled both the accounts and the groups, so OnMode must come
    // after them to disable the one that the radio buttons rule out.
    if (!budget)
        OnMode();
    BuildFormula();
    // A budget term takes the accounts and codes of its budget's lines and
    // sums their ledger, never the amounts budgeted: the status line says so
    // to the accountant who expects the budget's figure in the cell.
    SetStatusBarText(budget ? ZQRes(QStringLiteral("FS_BUDGET_TERM_SUMS_LEDGER")) : QString());
}

void CFinanceDlgAccountFormula::OnMode()
{
    // Under a budget both sides stay disabled, so a change of the radio buttons must not enable
    // either of them. OnBudget calls this method again once the box is unticked.
    if (IsDlgButtonChecked(IDC_BUDGET))
        return;
    const bool byGroup = IsDlgButtonChecked(IDC_BY_GROUP);
    EnableControl(IDC_ACCOUNTS, !byGroup);
    EnableControl(IDC_PICK_ACCOUNT, !byGroup);
    EnableControl(IDC_GROUPS, byGroup);
    EnableControl(IDC_PICK_GROUP, byGroup);
}

// AddPickedAccount merges the chosen account into the text already there instead of replacing it.
// The term is rebuilt directly, because setting the text from here is not the same as the user
// leaving the field; after a cancelled list the rebuild works from unchanged fields.
void CFinanceDlgAccountFormula::OnPickAccount()
{
    CQAccountList list(this, 1);
    list.SetDataFolder(ZQApp().GetDataFolder());
    if (list.Browse(QStringLiteral("GLChartOfAccountConfig")))
        SetDlgItemText(IDC_ACCOUNTS, ZQFormulaBuilder::AddPickedAccount(GetDlgItemText(IDC_ACCOUNTS).trimmed(), list.PickedCode()));
    BuildFormula();
}

void CFinanceDlgAccountFormula::OnPickCodes(int field)
{
    const Picker* p = nullptr;
    for (const Picker& k : kPickers)
        if (k.field == field)
            p = &k;
    // Without a data source the code pickers do nothing. The account list does not depend on m_ds,
    // as it is given the data folder instead.
    if (!p || !m_ds)
        return;
    QString codes;
    if (ZQPickSheetCodes(this, *m_ds, QLatin1String(p->table), p->titleKey, codes) && !codes.isEmpty()) {
        const QString had = GetDlgItemText(field).trimmed();
        // New codes go behind those already present: "A1" with a choice of "B2,C3" becomes
        // "A1,B2,C3". Codes are not compared, so one picked again is listed twice.
        SetDlgItemText(field, had.isEmpty() ? codes : had + QLatin1Char(',') + codes);
    }
    BuildFormula();
}

void CFinanceDlgAccountFormula::OnOK()
{
    // Takes the term as it stands in the control and does not rebuild it from the fields.
    m_strTerm = GetDlgItemText(IDC_TERM).trimmed();
    CMyBaseDialog::OnOK();
}

// ---------------------------------------------------------------- print format of a column

namespace {
using PF = CFinanceDlgCellPrintFormat;
// The order of the choices is the stored value, as WriteTo saves the list index: left is 0, centre
// 1 and right 2, and the sign rules run from 0 to 4. Reordering a list would change the meaning of
// cells already saved.
const ZQCtlDef kPrintFormatFields[] = {
    {PF::IDC_ALIGN, CTL_FIXED, "FS_ALIGNMENT", 0, 0, 1, nullptr, VAL_NONE, "FS_ALIGN_LEFT|FS_ALIGN_CENTRE|FS_ALIGN_RIGHT"},
    {PF::IDC_SIGN, CTL_FIXED, "FS_SIGN_RULE", 0, 2, 1, nullptr, VAL_NONE, "FS_SIGN_0|FS_SIGN_1|FS_SIGN_2|FS_SIGN_3|FS_SIGN_4"},
    {PF::IDC_DECIMALS, CTL_NUMBER, "FS_DECIMALS", 1, 0, 1},
    {PF::IDC_COMMA, CTL_CHECK, nullptr, 1, 2, 2},
    {PF::IDC_NO_VALUE, CTL_CHECK, nullptr, 2, 0, 2},
    {PF::IDC_NO_ZERO, CTL_CHECK, nullptr, 2, 2, 2},
    {PF::IDC_NO_ZERO_ROW, CTL_CHECK, nullptr, 3, 0, 2},
};
} // namespace

CFinanceDlgCellPrintFormat::CFinanceDlgCellPrintFormat(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("SALLFORMAT")));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kPrintFormatFields, nullptr);
    for (const auto& [id, key] : {std::pair{int(IDC_COMMA), "FS_COMMA"}, std::pair{int(IDC_NO_VALUE), "FS_NO_PRINT_VALUE"},
                                  std::pair{int(IDC_NO_ZERO), "FS_NO_PRINT_ZERO"}, std::pair{int(IDC_NO_ZERO_ROW), "FS_NO_PRINT_ROW"}})
        SetCaption(id, ZQRes(QLatin1String(key)));
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, IDC_CANCEL, "OK", "CANCEL"), 4, 0, 1, 4);
    SetDlgItemText(IDC_DECIMALS, QStringLiteral("2"));
}

// Overwrites all seven display settings, with no way to leave one as it was; the cell's text,
// period and font are not touched. A list without a choice counts as its first entry, and decimals
// are held to 0 to 10, so 12 is stored as 10.
void CFinanceDlgCellPrintFormat::WriteTo(_FS_FML_CELL_OBJECT& cell) const
{
    cell.m_nAlign = std::max(0, ZQComboIndex(*this, IDC_ALIGN));
    cell.m_nSignRule = std::max(0, ZQComboIndex(*this, IDC_SIGN));
    cell.m_nDecimals = std::clamp(int(ZQFieldNumber(*this, IDC_DECIMALS)), 0, 10);
    cell.m_bComma = IsDlgButtonChecked(IDC_COMMA);
    cell.m_bNoPrintValue = IsDlgButtonChecked(IDC_NO_VALUE);
    cell.m_bNoPrintZero = IsDlgButtonChecked(IDC_NO_ZERO);
    cell.m_bNoPrintRowIfZero = IsDlgButtonChecked(IDC_NO_ZERO_ROW);
}

// ---------------------------------------------------------------- new account of a row

namespace {
using CA = CFinanceDlgChangeAccountCode;
const ZQCtlDef kChangeFields[] = {
    {CA::IDC_FROM, CTL_SHOW, "FS_CHANGE_FROM_ACCOUNT", 0, 0, 3},
    {CA::IDC_TO, CTL_LINK, "FS_CHANGE_TO_ACCOUNT", 1, 0, 3},
};
} // namespace

CFinanceDlgChangeAccountCode::CFinanceDlgChangeAccountCode(const QString& from, CQDataSource* ds, QWidget* parent)
    : CMyBaseDialog(IDD, parent), m_ds(ds)
{
    setWindowTitle(ZQRes("CHANGE_ACC_CODE_TITLE"));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kChangeFields, ds);
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, IDC_CANCEL, "OK", "CANCEL"), 2, 0, 1, 4);
    SetDlgItemText(IDC_FROM, from);
    // Only the lookup is answered here, by opening the account list; for other notifications the
    // handler returns false. IDC_TO must stay an edit field in kChangeFields, since the pointer is
    // used without a test.
    ZQField(*this, IDC_TO)->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code != FN_LOOKUP)
            return false;
        OnBrowse();
        return true;
    });
}

void CFinanceDlgChangeAccountCode::OnBrowse()
{
    CQAccountList list(this, 0);
    list.SetDataFolder(ZQApp().GetDataFolder());
    // A cancelled list leaves the typed code alone. A chosen one replaces it, unlike
    // OnPickAccount, which adds to the text.
    if (list.Browse(QStringLiteral("GLChartOfAccountConfig")))
        SetDlgItemText(IDC_TO, list.PickedCode());
}

void CFinanceDlgChangeAccountCode::OnOK()
{
    // The code is passed on trimmed but not looked up, so m_strTo may be empty after OK.
    m_strTo = GetDlgItemText(IDC_TO).trimmed();
    CMyBaseDialog::OnOK();
}
