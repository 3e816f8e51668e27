/*
 * Maintains the chart of accounts: one account per record, with its dimension settings, budget and
 * period balances on tab pages. The form writes the ZQChartOfAccount row, and the separation page
 * CGLDlgAccountSeparate then writes the allowed codes to ZQAccSeparate. That page passes a copy of
 * its choice to CGLDlgSelectDimension and takes it back only on OK. Throughout, a dimension is
 * known by its index in ZQLedgerDimensions, so the tables here must agree with that order. The
 * pages need Init before they can load anything.
 */
#include "CGLFrmChartOfAccountFormView.h"

#include "ZQRecordButtons.h"
#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CGLDlgBudgetCompare.h"
#include "CGLDlgChangeAccountCode.h"
#include "CGLDlgPeriodBalance.h"
#include "CMyDlgTemplatePassword.h"
#include "CMyMultiSelect.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDialogHelpers.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQLedgerTemplates.h"
#include "ZQItemLookups.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

ZQ_REGISTER_VIEW(CGLFrmChartOfAccountFormView);

namespace {
// Per dimension (order of ZQLedgerDimensions): the account's check box, its
// caption, and the caption of its code list.
struct DimensionUi {
    int checkId;
    const char* checkCaption;
    const char* listTitle;
};
// The position is the dimension index: 0 department, 1 project, 2 allocation, 3 job, 4 branch, 5
// part, 6 side. The choice and the ledger switches use the same index, so reordering these entries
// alone would tie a check box to the wrong dimension.
constexpr DimensionUi kDimensionUi[7] = {
    {1015, "SEPARATE_DEPARTMENT", "DEPART_LIST"}, {1013, "SEPARATE_PROJECT", "PROJECT_LIST"},
    {1014, "SEPARATE_ALLOCATE", "ALLOCATE_LIST"}, {1016, "SEPARATE_JOB", "JOB_LIST"},
    {1019, "SEPARATE_BRANCH", "BRANCH_LIST"},     {1017, "SEPARATE_UNIT", "PART_LIST"},
    {1018, "SIDESEPARATET", "SIDE_LIST"},
};
// The order the dimension rows are written in: allocation, department, project, job, part, side, branch.
constexpr int kSaveOrder[7] = {2, 0, 1, 3, 5, 6, 4};
// The order the select-all command goes through: department, project, allocation, side, part, branch, job.
constexpr int kSelectAllOrder[7] = {0, 1, 2, 6, 5, 4, 3};

// The usages of an account: caption key, statement (the account bound once), name column.
struct Usage {
    const char* caption;
    const char* sql;
};
// The position of an entry is also its index in the usage box and in kAllUsages, and FillUsage
// treats 4 and 5 as the entries with two name columns. A new usage put in the middle would shift
// all of these. Every statement must return the code first and the name second.
constexpr Usage kUsages[] = {
    {"GL_TRANSFER_FORMAT",
     "SELECT DISTINCT s.Code, f.Name FROM ZQGLFormatSub s LEFT JOIN ZQGLFormat f ON f.Code = s.Code WHERE s.AccountCode = ?"},
    {"CB_INVOICETYPE_1", "SELECT Code, MyDescription FROM ZQItemAccGroup WHERE ItemAccount = ?"},
    {"ITEM_COST", "SELECT Code, MyDescription FROM ZQItemAccGroup WHERE CostAccount = ?"},
    {"ITEM_REVENUE", "SELECT Code, MyDescription FROM ZQItemAccGroup WHERE RevenueAccount = ?"},
    {"MST_DEBTOR", "SELECT Code, Name1, Name2 FROM ZQAR WHERE AccountCode = ?"},
    {"MST_APMASTER", "SELECT Code, Name1, Name2 FROM ZQAP WHERE AccountCode = ?"},
};
// The order in which the usages are listed when all are asked for: suppliers, customers, the three
// item accounts, then the transfer formats. An entry of kUsages left out here would be missing
// from the full list.
constexpr int kAllUsages[] = {5, 4, 1, 2, 3, 0};

// More than a caption: the separation page compares the code text with it to recognise a choice of
// every code, so both sides must take the text from here.
QString selectAllText() { return ZQRes(QStringLiteral("SELECT_ALL")); }
} // namespace

// --- the select-dimension dialog -------------------------------------------------------------

namespace {
// The dialog's rows, in the order shown (allocation, department, project, job,
// branch, part, side): the dimension (index of ZQLedgerDimensions), its label
// and its code field, every-code box and picker.
struct DimensionRow {
    int dim;
    const char* label;
    int codes, all, pick;
};
// The position here is only the order on screen; the dimension is the first number. The first row
// shown, for instance, is allocation, dimension 2.
constexpr DimensionRow kDimensionRows[7] = {
    {2, "ALLOCATECODE", 1039, 1016, 1186}, {0, "DEPART", 1035, 1017, 1187}, {1, "PROJECTCODE", 1036, 1018, 1188},
    {3, "Job", 1153, 1019, 1189},          {4, "BRANCH", 1151, 1020, 1190}, {5, "PART", 1155, 1021, 1191},
    {6, "SIDE", 1157, 1022, 1192},
};
// Finds the row by dimension and not by position: dimension 4 gives the branch row with its code
// field 1151. The fallback to the first row is reached only with a number outside 0 to 6.
const DimensionRow& rowOf(int dim)
{
    for (const DimensionRow& r : kDimensionRows)
        if (r.dim == dim)
            return r;
    return kDimensionRows[0];
}
} // namespace

int CGLDlgSelectDimension::AllId(int i) { return rowOf(i).all; }
int CGLDlgSelectDimension::CodesId(int i) { return rowOf(i).codes; }
int CGLDlgSelectDimension::PickId(int i) { return rowOf(i).pick; }

CGLDlgSelectDimension::CGLDlgSelectDimension(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("EXDESCRIPTION"));
    auto* lay = new QGridLayout(this);
    int row = 0;
    for (const DimensionRow& r : kDimensionRows) {
        // A copy for the handlers below, which capture it by value and run long after the loop has
        // ended.
        const int i = r.dim;
        lay->addWidget(new QLabel(ZQRes(QString::fromLatin1(r.label)), this), row, 0);
        auto* all = RegisterControlT(r.all, new QCheckBox(QStringLiteral("ALL"), this));
        lay->addWidget(all, row, 1);
        auto* codes = RegisterControlT(r.codes, new QLineEdit(this));
        codes->setReadOnly(true);
        // Codes get in only through the picker or the every-code box, so the text is a list of
        // picked codes, the select-all caption, or empty.
        lay->addWidget(codes, row, 2);
        auto* pickButton = RegisterControlT(r.pick, new QPushButton(QStringLiteral("..."), this));
        lay->addWidget(pickButton, row, 3);
        // Ticked: every code; cleared: the codes are to be picked.
        connect(all, &QCheckBox::clicked, this, [this, i](bool on) {
            // This hangs on the clicked signal, which answers the user and not a change of the box
            // made by code. Filling the dialog therefore does not wipe the codes just loaded.
            SetDlgItemText(CodesId(i), on ? selectAllText() : QString());
            refresh(i);
        });
        connect(pickButton, &QPushButton::clicked, this, [this, i] { pick(i); });
        ++row;
    }
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(QStringLiteral("IDOK"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("IDCANCEL"), this));
    lay->addWidget(ok, row, 2);
    lay->addWidget(cancel, row, 3);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    // Cancel ends with 0: the caller keeps its own values.
    connect(cancel, &QPushButton::clicked, this, [this] { EndDialog(0); });
}

// Expects m_Choice to be filled by the caller beforehand.
bool CGLDlgSelectDimension::OnInitDialog()
{
    for (int i = 0; i < 7; ++i) {
        const bool all = m_Choice.all[size_t(i)] != 0;
        CheckDlgButton(AllId(i), all);
        const QString codes = m_Choice.codes[size_t(i)];
        // The caption stands in only when every code is allowed and no text came with the choice;
        // otherwise the given text is shown.
        SetDlgItemText(CodesId(i), all && codes.isEmpty() ? selectAllText() : codes);
        // A dimension the account does not use shows its codes only.
        EnableControl(AllId(i), m_Choice.enable[size_t(i)] != 0);
        refresh(i);
    }
    return true;
}

// The picker is open only while the every-code box is clear and the account uses the dimension. It
// has to be called after each change of the box.
void CGLDlgSelectDimension::refresh(int i)
{
    EnableControl(PickId(i), !IsDlgButtonChecked(AllId(i)) && m_Choice.enable[size_t(i)] != 0);
}

// Leaving the list without confirming changes nothing; a confirmed pick replaces the former codes
// and does not add to them.
void CGLDlgSelectDimension::pick(int i)
{
    const ZQLedgerDimension& d = ZQLedgerDimensions()[size_t(i)];
    CMyMultiSelect list(this);
    list.SetTitle(ZQRes(QString::fromLatin1(kDimensionUi[i].listTitle)));
    list.SetTable(QString::fromLatin1(d.table), QStringLiteral("Code"));
    list.AddColumn(QStringLiteral("Code"), QStringLiteral("CODE"), 150);
    list.AddColumn(QStringLiteral("Name"), QStringLiteral("NAME"), 200);
    list.SetSortBy(QString::fromLatin1(d.table) + QStringLiteral(".Code"));
    CQRowset rs(DataSource());
    if (!list.Browse(rs))
        return;
    QStringList codes;
    for (; !rs.IsEOF(); rs.FetchRow())
        codes << rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    // Codes picked replace every code; a pick of none leaves the box as it was.
    if (!codes.isEmpty())
        CheckDlgButton(AllId(i), false);
    // The codes become one text: D01 and D02 give "D01,D02". This is also the form in which
    // ZQAccSeparate keeps them, in a single row.
    SetDlgItemText(CodesId(i), codes.join(QLatin1Char(',')));
    refresh(i);
}

// Writes only to the dialog's own copy of the choice, which the caller reads after DoModal.
void CGLDlgSelectDimension::OnOK()
{
    for (int i = 0; i < 7; ++i) {
        m_Choice.all[size_t(i)] = IsDlgButtonChecked(AllId(i)) ? 1 : 0;
        m_Choice.codes[size_t(i)] = GetDlgItemText(CodesId(i)).trimmed();
    }
    CMyBaseDialog::OnOK();
}

// --- the separation page -----------------------------------------------------------------------

int CGLDlgAccountSeparate::CheckId(int i) { return kDimensionUi[i].checkId; }

CGLDlgAccountSeparate::CGLDlgAccountSeparate(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    // Turns the dialog into a plain child widget, so that it sits inside the tab instead of
    // opening as a window of its own.
    setWindowFlags(Qt::Widget);
    auto* lay = new QGridLayout(this);
    for (int i = 0; i < 7; ++i)
        lay->addWidget(RegisterControlT(CheckId(i), new QCheckBox(QString::fromLatin1(kDimensionUi[i].checkCaption), this)),
                       i / 4, i % 4);
    auto* select = RegisterControlT(IDC_SELECT, new QPushButton(QStringLiteral("EXDESCRIPTION"), this));
    auto* selectAll = RegisterControlT(IDC_SELECT_ALL, new QPushButton(QStringLiteral("SELECT_ALL"), this));
    auto* show = RegisterControlT(IDC_SHOW, new QCheckBox(QStringLiteral("SHOWPARTICULAR"), this));
    auto* usage = RegisterControlT(IDC_USAGE, new QComboBox(this));
    lay->addWidget(select, 2, 0);
    lay->addWidget(selectAll, 2, 1);
    lay->addWidget(show, 2, 2);
    lay->addWidget(usage, 2, 3);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 3, 0, 1, 4);
    m_grid->InsertColumn(0, ZQRes(QStringLiteral("CODE")), 150, GRID_TEXT_LOCKED);
    m_grid->InsertColumn(1, ZQRes(QStringLiteral("DETAIL")), 250, GRID_TEXT_LOCKED);
    m_grid->InsertColumn(2, ZQRes(QStringLiteral("SOURCE")), 210, GRID_TEXT_LOCKED);
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->SetLineColor(15921894);
    for (const Usage& u : kUsages)
        usage->addItem(ZQRes(QString::fromLatin1(u.caption)));
    // Comes last, so its index is one past the end of kUsages; FillUsage relies on that to tell it
    // from a single usage.
    usage->addItem(ZQRes(QStringLiteral("ALL")));
    usage->setEnabled(false);
    connect(select, &QPushButton::clicked, this, [this] { SelectDimensions(); });
    connect(selectAll, &QPushButton::clicked, this, [this] { SelectAll(); });
    connect(show, &QCheckBox::toggled, this, [this, usage](bool on) {
        usage->setEnabled(on);
        FillUsage();
    });
    // Connected after the entries were added: the first addItem moves the index from -1 to 0 and
    // would otherwise call FillUsage while the page is still being built.
    connect(usage, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { FillUsage(); });
}

// Must run before an account is loaded: until m_ds is set, loadRows and FillUsage return without
// doing anything. The switches are read before the defaults, which are copied from them.
void CGLDlgAccountSeparate::Init(CQDataSource& ds)
{
    m_ds = &ds;
    SetDataSource(&ds);
    m_grid->SetDataSource(&ds);
    m_switches = ZQReadLedgerSwitches(ds);
    for (int i = 0; i < 7; ++i)
        EnableControl(CheckId(i), m_switches.on[size_t(i)] != 0);
    resetToDefaults();
}

void CGLDlgAccountSeparate::resetToDefaults()
{
    // An account without rows allows every code of each switched-on dimension.
    for (int i = 0; i < 7; ++i) {
        // Both flags follow the ledger switch, so a dimension that is switched off gets 0 for each
        // and SaveRows writes no row for it.
        m_choice.enable[size_t(i)] = m_switches.on[size_t(i)];
        m_choice.all[size_t(i)] = m_switches.on[size_t(i)];
        m_choice.codes[size_t(i)].clear();
    }
}

bool CGLDlgAccountSeparate::IsChecked(int i) const { return IsDlgButtonChecked(CheckId(i)); }

// Leaves the page as for a new account. If the choice is not touched afterwards, SaveRows writes
// an _ALL row for each switched-on dimension.
void CGLDlgAccountSeparate::Clear()
{
    for (int i = 0; i < 7; ++i)
        CheckDlgButton(CheckId(i), false);
    m_account.clear();
    m_grid->DeleteContents();
    resetToDefaults();
}

// The check boxes come from the chart row, the allowed codes from ZQAccSeparate. The account code
// is set first because both loadRows and FillUsage work from it.
void CGLDlgAccountSeparate::LoadFromChart(CQRowset& rs)
{
    m_account = rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    const auto& dims = ZQLedgerDimensions();
    for (int i = 0; i < 7; ++i)
        CheckDlgButton(CheckId(i), rs.GetFieldValueInt(QString::fromLatin1(dims[size_t(i)].separate)) == 1);
    loadRows();
    FillUsage();
}

void CGLDlgAccountSeparate::loadRows()
{
    if (m_account.isEmpty() || !m_ds)
        return;
    CQRowset rs(*m_ds);
    // Tells an account without rows from one with rows for some dimensions. In the first case the
    // defaults apply; in the second a dimension without a row is left with no codes.
    bool any = false;
    const auto& dims = ZQLedgerDimensions();
    if (rs.Open(QStringLiteral("SELECT SeparateType, SeparateCode FROM ZQAccSeparate WHERE AccountCode = ?"), {m_account})) {
        // Cleared only once the query is open, so that dimensions not mentioned in the rows do not
        // keep the choice of the account shown before.
        for (int i = 0; i < 7; ++i) {
            m_choice.all[size_t(i)] = 0;
            m_choice.codes[size_t(i)].clear();
        }
        for (; !rs.IsEOF(); rs.FetchRow()) {
            any = true;
            const int type = rs.GetFieldValueInt(1);
            for (int i = 0; i < 7; ++i) {
                if (dims[size_t(i)].separateType != type)
                    continue;
                // Compared in upper case, so "_all" counts as well. For example, a project row
                // "p1,p2" becomes the codes "P1,P2", while "_ALL" sets the flag and shows the
                // caption.
                const QString text = rs.GetFieldValue(2).trimmed().toUpper();
                if (text == QLatin1String("_ALL")) {
                    m_choice.all[size_t(i)] = 1;
                    m_choice.codes[size_t(i)] = selectAllText();
                } else {
                    // One row carries the whole list of a dimension. A second row of the same type
                    // would replace this text, not extend it.
                    m_choice.codes[size_t(i)] = text;
                }
            }
        }
    }
    if (!any)
        resetToDefaults();
}

// Replaces the account's rows: all are deleted and the current choice is inserted again. It
// returns false at the first statement that fails, by which time the old rows may already be
// deleted, so the caller must treat false as a failed save.
bool CGLDlgAccountSeparate::SaveRows(const QString& accountCode)
{
    CQDataSource& ds = DataSource();
    if (ds.Execute(QStringLiteral("DELETE FROM ZQAccSeparate WHERE AccountCode = ?"), {accountCode}) < 0)
        return false;
    const auto& dims = ZQLedgerDimensions();
    for (int i : kSaveOrder) {
        // The every-code flag goes before the text, which in that case holds only a caption in the
        // user's language; what is stored is the fixed "_ALL". With neither flag nor codes the
        // dimension gets no row.
        QString code;
        if (m_choice.all[size_t(i)])
            code = QStringLiteral("_ALL");
        else if (!m_choice.codes[size_t(i)].isEmpty())
            code = m_choice.codes[size_t(i)];
        else
            continue;
        if (ds.Execute(QStringLiteral("INSERT INTO ZQAccSeparate (SeparateType, AccountCode, SeparateCode) VALUES (?, ?, ?)"),
                       {dims[size_t(i)].separateType, accountCode, code})
            != 1)
            return false;
    }
    // A newly saved account becomes the page's account here, so that the usage list can be filled
    // for it.
    m_account = accountCode;
    return true;
}

// Returns 1 when the dialog was confirmed and 0 when it was cancelled. Nothing is written to the
// database here; that waits for SaveRows.
int CGLDlgAccountSeparate::SelectDimensions()
{
    // Brings the choice into line with the boxes on the page before the dialog opens. An unticked
    // dimension is disabled and loses its codes.
    for (int i = 0; i < 7; ++i) {
        const bool checked = IsChecked(i);
        m_choice.enable[size_t(i)] = checked ? 1 : 0;
        if (!checked)
            m_choice.codes[size_t(i)].clear();
        // The flag is worked out from the text: "P1,P2" gives 0, the select-all caption in any
        // letter case gives 1.
        m_choice.all[size_t(i)] =
            checked && m_choice.codes[size_t(i)].compare(selectAllText(), Qt::CaseInsensitive) == 0 ? 1 : 0;
    }
    CGLDlgSelectDimension dlg(this);
    dlg.SetDataSource(&DataSource());
    // The dialog gets a copy, so what is changed in it reaches this page only through the loop
    // after a confirmed DoModal.
    dlg.m_Choice = m_choice;
    if (dlg.DoModal() != CBaseDialog::IDOK_CODE)
        return 0;
    for (int i = 0; i < 7; ++i) {
        m_choice.all[size_t(i)] = dlg.m_Choice.all[size_t(i)];
        // With every code allowed, the text is set to the caption, which is what the comparison
        // above looks for the next time the dialog is opened.
        m_choice.codes[size_t(i)] = m_choice.all[size_t(i)] ? selectAllText() : dlg.m_Choice.codes[size_t(i)];
    }
    return 1;
}

// Works on the whole chart and not just on the account shown, which is why it asks first.
bool CGLDlgAccountSeparate::SelectAll()
{
    if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("USE_SELECT_ALL_YESNO")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return false;
    CQDataSource& ds = DataSource();
    const auto& dims = ZQLedgerDimensions();
    return ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        // There is no condition: the code lists of all accounts go, including those picked one by
        // one. They have to go before the inserts, or accounts would end up with two rows for a
        // dimension.
        if (ds.Execute(QStringLiteral("DELETE FROM ZQAccSeparate")) < 0)
            return false;
        // Joins all seven columns into one UPDATE, as in "DepartSeparate = 0, ProjectSeparate =
        // 0". Since all are cleared first, dimensions that are switched off end at 0 for every
        // account.
        QStringList off;
        for (const ZQLedgerDimension& d : dims)
            off << QString::fromLatin1(d.separate) + QStringLiteral(" = 0");
        if (ds.Execute(QStringLiteral("UPDATE ZQChartOfAccount SET ") + off.join(QStringLiteral(", "))) < 0)
            return false;
        for (int i : kSelectAllOrder) {
            if (!m_switches.on[size_t(i)])
                continue;
            // Each switched-on dimension sets its column to 1 and adds one _ALL row per account:
            // three dimensions and 200 accounts make 600 rows.
            if (ds.Execute(QStringLiteral("UPDATE ZQChartOfAccount SET %1 = 1").arg(QString::fromLatin1(dims[size_t(i)].separate))) < 0
                || ds.Execute(QStringLiteral("INSERT INTO ZQAccSeparate (SeparateType, AccountCode, SeparateCode) "
                                             "SELECT ?, Code, '_ALL' FROM ZQChartOfAccount"),
                              {dims[size_t(i)].separateType})
                       < 0)
                return false;
        }
        return true;
    });
}

// Rebuilds the list of places where the account is used. It can be called at any time: the grid is
// emptied first and stays empty while the show box is clear or no account is loaded.
void CGLDlgAccountSeparate::FillUsage()
{
    m_grid->DeleteContents();
    if (!IsDlgButtonChecked(IDC_SHOW) || m_account.isEmpty() || !m_ds)
        return;
    const int entry = GetDlgItemT<QComboBox>(IDC_USAGE)->currentIndex();
    QList<int> which;
    // Entries 0 to 5 show one usage. Entry 6, the last one, falls outside the table and takes them
    // all, in the order of kAllUsages; so does -1, when nothing is selected.
    if (entry >= 0 && entry < int(std::size(kUsages)))
        which << entry;
    else
        for (int u : kAllUsages)
            which << u;
    for (int u : which) {
        CQRowset rs(*m_ds);
        // The two macros bracket the opening of the query alone and have to stay paired.
        TRACEERR_OFF;
        const bool ok = rs.Open(QString::fromLatin1(kUsages[u].sql), {m_account});
        TRACEERR_ON;
        // A usage whose query cannot be opened is passed over, and the remaining ones are still
        // listed.
        if (!ok)
            continue;
        // Customers and suppliers have their name in two columns, which ZQMasterName puts
        // together; the other usages take column 2 as it is.
        const bool partner = u == 4 || u == 5;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            // The count taken before the row is appended is the index of the row being filled, so
            // AppendRow must stay after the three SetData calls.
            const int r = m_grid->GetRecordCount();
            m_grid->SetData(rs.GetFieldValue(1).trimmed(), 0, r);
            m_grid->SetData(partner ? ZQMasterName(u == 4 ? ZQNameKind::Customer : ZQNameKind::Supplier, rs, 2, 3)
                                    : rs.GetFieldValue(2),
                            1, r);
            m_grid->SetData(ZQRes(QString::fromLatin1(kUsages[u].caption)), 2, r);
            m_grid->AppendRow();
        }
    }
}

// --- the chart form ----------------------------------------------------------------------------

CGLFrmChartOfAccountFormView::CGLFrmChartOfAccountFormView() : CMyBaseDBFormView(IDD)
{
    SetFormTitle(QStringLiteral("100004"));
    SetMainTable(QStringLiteral("ZQChartOfAccount"));
    SetKeyField(QStringLiteral("Code"));
    SetConfigKey(QStringLiteral("GLChartOfAccountConfig"));
    SetHelpKey(QStringLiteral("CHARTOFACCOUNT_HELP"));
    SetUserAuthorization(COMMAND);
    auto* lay = new QGridLayout(this);
    const struct {
        int id;
        const char* caption;
        int row, col;
    } labels[] = {{2003, "ACCOUNTCODE", 1, 0}, {2001, "ACCOUNTNAME1", 2, 0}, {2002, "ACCOUNTNAME2", 3, 0},
                  {2114, "ACCOUNTGROUP", 1, 2}, {2116, "ACCOUNTLEVEL", 2, 2}};
    for (const auto& l : labels)
        lay->addWidget(RegisterControlT(l.id, new QLabel(QString::fromLatin1(l.caption), this)), l.row, l.col);
    m_code = RegisterControlT(IDC_CODE, new CBRunningEdit(this));
    lay->addWidget(m_code, 1, 1);
    lay->addWidget(RegisterControlT(IDC_NAME1, new QLineEdit(this)), 2, 1);
    lay->addWidget(RegisterControlT(IDC_NAME2, new QLineEdit(this)), 3, 1);
    m_group = RegisterControlT(IDC_GROUP, new QComboBox(this));
    lay->addWidget(m_group, 1, 3);
    m_level = RegisterControlT(IDC_LEVEL, new QSpinBox(this));
    // A spin box clamps to its range, so a stored level outside 1 to 12 is shown as 1 or 12 when
    // the account is loaded, and saved that way.
    m_level->setRange(1, 12);
    lay->addWidget(m_level, 2, 3);
    lay->addWidget(RegisterControlT(IDC_HEADER, new QCheckBox(QStringLiteral("ISACCOUNTHEADER"), this)), 3, 2);
    lay->addWidget(RegisterControlT(IDC_GLACCESS, new QCheckBox(QStringLiteral("ISGLSAVE"), this)), 3, 3);
    auto* buttons = new QGridLayout;
    lay->addLayout(buttons, 0, 0, 1, 4);
    const struct {
        int id;
        const char* caption;
    } commands[] = {{IDC_SAVE, "SAVE_F11"},           {IDC_FIND, "FIND_F11"},         {IDC_NEW, "INSERT_GL"},
                    {IDC_DELETE, "DELETE_GL"},        {IDC_ALLOW_ALL, "PROCESS_GL_ALL"}, {IDC_CHANGE_CODE, "CHANGE_CODE"},
                    {IDC_GL_REPORT, "104005"},        {IDC_TEMPLATE, "ACC_EXAMPLE"}};
    int col = 0;
    for (const auto& c : commands)
        buttons->addWidget(RegisterControlT(c.id, new QPushButton(QString::fromLatin1(c.caption), this)), 0, col++);
    m_tabs = RegisterControlT(IDC_TAB, new QTabWidget(this));
    m_separate = new CGLDlgAccountSeparate(m_tabs);
    m_tabs->addTab(m_separate, ZQRes(QStringLiteral("DETAIL")));
    m_budget = new CGLDlgBudgetCompare(m_tabs);
    m_tabs->addTab(m_budget, ZQRes(QStringLiteral("102002")));
    m_balance = new CGLDlgPeriodBalance(m_tabs);
    m_tabs->addTab(m_balance, ZQRes(QStringLiteral("BECOMEPERIOD")));
    lay->addWidget(m_tabs, 4, 0, 1, 4);
    lay->setRowStretch(4, 1);
    m_code->OnInit(this);
    // Looks the button up by its number, so it can be used only after the loop above has
    // registered the buttons.
    auto click = [this](int id, auto fn) { connect(GetDlgItemT<QPushButton>(id), &QPushButton::clicked, this, fn); };
    // The record buttons are the record commands: the same rights, state and
    // question about unsaved changes as the record bar and the keys.
    ZQBindRecordButtons(this, {{IDC_SAVE, ZQRecCmd::Save}, {IDC_FIND, ZQRecCmd::Find}, {IDC_NEW, ZQRecCmd::New},
                               {IDC_DELETE, ZQRecCmd::Delete}});
    click(IDC_ALLOW_ALL, [this] { AllowAllAccounts(); });
    click(IDC_GL_REPORT, [] { ZQSendMainCommand(33507); });
    click(IDC_CHANGE_CODE, [this] { ChangeAccountCode(); });
    click(IDC_TEMPLATE, [this] { LoadChartTemplate(); });
    // A new account has no code to change yet.
    EnableControl(IDC_CHANGE_CODE, false);
}

// The pages receive the data source and the account groups are filled before the base class runs
// its own update, so that the form is ready should a record be cleared or loaded there.
void CGLFrmChartOfAccountFormView::OnInitialUpdate()
{
    CQDataSource& ds = DataSource();
    m_code->SetOption(&ds, QStringLiteral("ZQChartOfAccount"), TransConfig().docFormat, {}, QStringLiteral("Code"));
    // One character more than the 20 allowed. A code that is too long can thus be typed and is
    // refused with a message in ConfirmSaveData, instead of being cut off silently at 20.
    m_code->Edit()->setMaxLength(21);
    m_group->clear();
    // The groups are numbered from 1 and the list from 0: group 3 is at index 2. Loading subtracts
    // 1 and saving adds it back, so the order must not change.
    for (int g = 1; g <= 5; ++g)
        m_group->addItem(ZQRes(QStringLiteral("CB_ACCOUNTGROUP_%1").arg(g)), g);
    m_separate->Init(ds);
    m_budget->Init(ds);
    m_balance->Init(ds);
    CMyBaseDBFormView::OnInitialUpdate();
}

// Puts the form and all three pages in the state of a new account. The code field is opened again
// because OnLoadData locks it.
void CGLFrmChartOfAccountFormView::OnClearData()
{
    m_code->ClearData();
    m_code->setEnabled(true);
    SetDlgItemText(IDC_NAME1, QString());
    SetDlgItemText(IDC_NAME2, QString());
    m_group->setCurrentIndex(0);
    m_level->setValue(1);
    CheckDlgButton(IDC_HEADER, false);
    // A new account can be used in the ledger unless the user clears this box.
    CheckDlgButton(IDC_GLACCESS, true);
    m_separate->Clear();
    m_budget->Clear();
    m_balance->Clear();
    EnableControl(IDC_CHANGE_CODE, false);
}

void CGLFrmChartOfAccountFormView::OnLoadData(CQRowset& rs)
{
    m_code->SetData(rs.GetFieldValue(QStringLiteral("Code")).trimmed());
    m_code->SetDuplicate(0);
    SetDlgItemText(IDC_NAME1, rs.GetFieldValue(QStringLiteral("Name1")));
    SetDlgItemText(IDC_NAME2, rs.GetFieldValue(QStringLiteral("Name2")));
    // Turns the group into a list index and keeps it within the five entries: group 3 gives 2,
    // group 0 gives 0 and group 9 gives 4.
    m_group->setCurrentIndex(qBound(0, rs.GetFieldValueInt(QStringLiteral("AccountGroup")) - 1, 4));
    CheckDlgButton(IDC_GLACCESS, rs.GetFieldValueInt(QStringLiteral("IsGLAccess")) != 0);
    m_level->setValue(rs.GetFieldValueInt(QStringLiteral("AccLevel")));
    // Read as text, and only "1" ticks the box; an empty field counts as not a header.
    CheckDlgButton(IDC_HEADER, rs.GetFieldValue(QStringLiteral("IsHeader")).trimmed() == QLatin1String("1"));
    m_separate->LoadFromChart(rs);
    const QString code = rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    m_budget->LoadByAccount(code);
    m_balance->SetAccount(code);
    // The code is the key of the stored row, so it is locked here. Changing it goes through
    // ChangeAccountCode, whose button is opened in return.
    m_code->setEnabled(false);
    EnableControl(IDC_CHANGE_CODE, true);
}

namespace {

// Whether an account group (ZQAccGroup) names the code, as the statements read
// a group: codes and ranges "a:b", separated by ",". True when there are no
// groups at all: a company without them keeps its statements by account.
bool inSomeAccountGroup(CQDataSource& ds, const QString& code)
{
    // The caller passes the code in upper case: the bounds of a range are raised to upper case
    // too, but the code itself is compared as given. If the groups cannot be read the answer is
    // true, so no warning appears.
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT AccGroup FROM ZQAccGroup")))
        return true;
    bool anyGroup = false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString list = rs.GetFieldValue(1).trimmed();
        if (list.isEmpty())
            continue;
        // Rows with an empty list do not count. A table holding nothing else is treated like one
        // without groups.
        anyGroup = true;
        for (const QString& raw : list.split(QLatin1Char(','))) {
            const QString item = raw.trimmed();
            // A range is compared as text, not as a number. With "1000,2000:2999" the code 2100 is
            // found in the range, and so is 21, because "21" sorts between "2000" and "2999". An
            // item without a colon has to match the whole code.
            const int colon = int(item.indexOf(QLatin1Char(':')));
            if (colon < 0 ? item.compare(code, Qt::CaseInsensitive) == 0
                          : code >= item.left(colon).trimmed().toUpper() && code <= item.mid(colon + 1).trimmed().toUpper())
                return true;
        }
    }
    return !anyGroup;
}

} // namespace

// Returns 1 to go on with the save and 0 to stop it. The refusals are tested in order and only the
// first that applies is shown; the duplicate search comes last, so it runs only for a code that is
// filled in and short enough.
int CGLFrmChartOfAccountFormView::ConfirmSaveData()
{
    const QString code = m_code->GetData().trimmed();
    const char* refusal = nullptr;
    if (code.isEmpty())
        refusal = "PLEASE_ENTER_ACCOUNTCODE";
    else if (m_group->currentIndex() < 0)
        refusal = "PLEASE_ENTER_ACCOUNTGROUP";
    else if (code.size() > 20)
        refusal = "MESS_ERROR_ACCCODE_LANGOVER20";
    else if (IsNewRecord()) {
        // A code already in the chart would make a second account of that code.
        CQRowset rs(DataSource());
        // Compared in upper case because OnSaveData stores the code that way: typing "ab1" is
        // refused when AB1 exists. An existing record skips this search, as it would find itself.
        if (rs.Open(QStringLiteral("SELECT Code FROM ZQChartOfAccount WHERE UPPER(Code) = ?"), {code.toUpper()}) && !rs.IsEOF())
            refusal = "MSG_DATA_REPEATED";
    }
    if (refusal) {
        ZQUi().MessageBox(this, ZQRes(QString::fromLatin1(refusal)), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // A new posting account no account group names is left out of every
    // statement line summed by group: the clerk is told before it is kept.
    if (IsNewRecord() && !IsDlgButtonChecked(IDC_HEADER) && !inSomeAccountGroup(DataSource(), code.toUpper())
        && ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_ACCOUNT_OUTSIDE_GROUPS")), ZQUiCaption(),
                             MB_YESNO | MB_ICONQUESTION)
            != IDYES)
        return 0;
    return 1;
}

// Writes the chart row first and the separation rows after it, and succeeds only if both do. The
// checks on the fields belong to ConfirmSaveData and are not made again here.
bool CGLFrmChartOfAccountFormView::OnSaveData()
{
    const QString code = m_code->GetData().trimmed().toUpper();
    ClearFieldDataTemp();
    AddFieldForSave(QStringLiteral("Code"), code);
    AddFieldForSave(QStringLiteral("Name1"), GetDlgItemText(IDC_NAME1));
    AddFieldForSave(QStringLiteral("Name2"), GetDlgItemText(IDC_NAME2));
    // The list index turned back into the group number: index 2 is stored as 3.
    AddFieldForSave(QStringLiteral("AccountGroup"), m_group->currentIndex() + 1);
    AddFieldForSave(QStringLiteral("IsGLAccess"), IsDlgButtonChecked(IDC_GLACCESS) ? 1 : 0);
    AddFieldForSave(QStringLiteral("AccLevel"), m_level->value());
    AddFieldForSave(QStringLiteral("IsHeader"), IsDlgButtonChecked(IDC_HEADER) ? 1 : 0);
    const auto& dims = ZQLedgerDimensions();
    // The columns are matched to the check boxes by name and not by position, since this order
    // differs from that of ZQLedgerDimensions: AllocateSeparate is third here, JobSeparate fourth,
    // but PartSeparate is fifth here and has index 5 there. A misspelt name would match nothing
    // and its column would not be saved.
    for (const char* column : {"DepartSeparate", "ProjectSeparate", "AllocateSeparate", "JobSeparate", "PartSeparate",
                               "SideSeparate", "BranchSeparate"})
        for (int i = 0; i < 7; ++i)
            if (qstrcmp(dims[size_t(i)].separate, column) == 0)
                AddFieldForSave(QString::fromLatin1(column), m_separate->IsChecked(i) ? 1 : 0);
    const long n = IsNewRecord() ? InsertDB(QStringLiteral("ZQChartOfAccount"))
                                 : UpdateDB(QStringLiteral("ZQChartOfAccount"), QStringLiteral("Code = ?"), {CurrentKey()});
    // Exactly one row must have been written. An update that finds no account under the current
    // key counts as a failure, and the separation rows are then left alone.
    if (n != 1)
        return false;
    // Uses the same upper-case code as the chart row, so that loadRows finds the rows again by
    // account.
    return m_separate->SaveRows(code);
}

// Refuses without a code and for an account that voucher lines still use, and asks for
// confirmation only after that. It returns 1 for Yes and 0 otherwise.
int CGLFrmChartOfAccountFormView::ConfirmDeleteData()
{
    const QString code = m_code->GetData().trimmed();
    if (code.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_DELETE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    CQRowset rs(DataSource());
    // One line is enough to refuse, so the search stops at the first.
    if (rs.Open(QStringLiteral("SELECT AccountCode FROM ZQTransSub WHERE AccountCode = ? LIMIT 1"), {code}) && !rs.IsEOF()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("NOT_DELETE_ACC")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    return ZQUi().MessageBox(this, ZQRes(QStringLiteral("DELETE_MSG")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Deletes by the key of the loaded record rather than by the text in the code field, and reports
// success only if exactly one row went.
bool CGLFrmChartOfAccountFormView::OnDeleteData()
{
    return DataSource().Execute(QStringLiteral("DELETE FROM ZQChartOfAccount WHERE Code = ?"), {CurrentKey()}) == 1;
}

// Opens every account in the chart for the ledger, headers included, since the update has no
// condition. An empty chart is no failure: 0 changed rows still returns true.
bool CGLFrmChartOfAccountFormView::AllowAllAccounts()
{
    if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("GL_ALLOW_ALL_ACCOUNTS")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return false;
    return DataSource().Execute(QStringLiteral("UPDATE ZQChartOfAccount SET IsGLAccess = 1")) >= 0;
}

// Works only on a saved account. It returns false when the dialog is cancelled or gives back no
// new code, and the form then stays on the old one.
bool CGLFrmChartOfAccountFormView::ChangeAccountCode()
{
    const QString code = m_code->GetData().trimmed();
    if (code.isEmpty() || IsNewRecord())
        return false;
    CGLDlgChangeAccountCode dlg(this);
    dlg.SetDataSource(&DataSource());
    dlg.m_OldCode = code;
    if (dlg.DoModal() != CBaseDialog::IDOK_CODE || dlg.m_NewCode.isEmpty())
        return false;
    // The form stands on the account under its new code from now on.
    LoadRecord(dlg.m_NewCode);
    return true;
}

// Copies accounts from a chosen sample database into the company's chart. The question is put
// twice, before and after the password, and any refusal on the way ends the method before the
// company's data is touched.
bool CGLFrmChartOfAccountFormView::LoadChartTemplate()
{
    auto ask = [this] {
        return ZQUi().MessageBox(this, ZQRes(QStringLiteral("USE_TEMPLATE_YESNO")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
            == IDYES;
    };
    if (!ask())
        return false;
    // Only an administrator who knows the template password loads a chart.
    CMyDlgTemplatePassword password(this);
    if (password.DoModal() != CBaseDialog::IDOK_CODE || !password.IsAccepted())
        return false;
    if (!ask())
        return false;
    // Owned by this method and kept until it returns, because the copying below reads from it; a
    // null pointer means no database was chosen.
    std::unique_ptr<CQDataSource> sample = ZQChooseTemplateDatabase(this);
    if (!sample)
        return false;
    CQDataSource& ds = DataSource();
    // Names every column to be copied. The key column Code has to be among them, as it decides
    // whether the company has the account already.
    static const QStringList columns{"Code",         "Name1",           "Name2",           "AccountGroup", "AccLevel",
                                     "IsHeader",     "IsGLAccess",      "DepartSeparate",  "ProjectSeparate",
                                     "AllocateSeparate", "JobSeparate", "PartSeparate",    "SideSeparate",
                                     "BranchSeparate"};
    long copied = 0;
    // Accounts the company has already keep what it gave them.
    return ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        // Set back at the start of the block, so that the count covers this run alone.
        copied = 0;
        return ZQCopyNewTemplateRows(*sample, QStringLiteral("ZQChartOfAccount"), ds, QStringLiteral("ZQChartOfAccount"),
                                     columns, {QStringLiteral("Code")}, {}, true, copied);
    });
}

// The save and find keys are tried first; a key handled there is not passed on, so that it does
// not act twice.
void CGLFrmChartOfAccountFormView::keyPressEvent(QKeyEvent* e)
{
    if (ZQSaveFindKeys(this, e))
        return;
    CMyBaseDBFormView::keyPressEvent(e);
}
