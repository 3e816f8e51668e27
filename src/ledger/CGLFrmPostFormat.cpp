/*
 * Edits a posting format as one head row in ZQGLFormat and its account lines in ZQGLFormatSub,
 * joined by the format's code. The base form drives the record, and the overrides here move values
 * between the tables, the controls and the grid. The chosen kind is a position in m_kind, and
 * m_conditionGroups, filled in the same order, turns it into the group whose conditions are listed
 * beside the lines. Grid events lead to the account check or the account list. The template
 * loaders write straight to the form's data source, each in one unit of work.
 */
#include "CGLFrmPostFormat.h"

#include "ZQRecordButtons.h"
#include "CBInputListWnd.h"
#include "CBStatusbarProgress.h"
#include "CDlgChangeMasterCode.h"
#include "CQAccountList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQLedgerConstants.h"
#include "ZQLedgerDimensions.h"
#include "ZQLedgerTemplates.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

ZQ_REGISTER_VIEW(CGLFrmPostFormat);

namespace {
enum class Kind { Label, Edit, Combo, Memo, Check, Button };
// The form's controls: id, kind, caption key, row, column, column span.
struct Control {
    int id;
    Kind kind;
    const char* caption;
    int row, col, span;
};
constexpr Control kControls[] = {
    {1716, Kind::Button, "SAVE_F11", 0, 0, 1},
    {1711, Kind::Button, "FIND_F11", 0, 1, 1},
    {1712, Kind::Button, "INSERT_GL", 0, 2, 1},
    {1717, Kind::Button, "DELETE_GL", 0, 3, 1},
    {2003, Kind::Label, "FORMAT_CODE1", 1, 0, 1},
    {CGLFrmPostFormat::IDC_CODE, Kind::Edit, nullptr, 1, 1, 1},
    {CGLFrmPostFormat::IDC_CHANGE_CODE, Kind::Button, "GLFORMAT_CHANGE_CODE", 1, 2, 1},
    {CGLFrmPostFormat::IDC_DEFAULT, Kind::Check, "Default", 1, 3, 1},
    {2305, Kind::Label, "FORMAT_NAME", 2, 0, 1},
    {CGLFrmPostFormat::IDC_NAME, Kind::Edit, nullptr, 2, 1, 3},
    {2307, Kind::Label, "DAIRY_USE", 3, 0, 1},
    {CGLFrmPostFormat::IDC_KIND, Kind::Combo, nullptr, 3, 1, 3},
    {2044, Kind::Label, "GLBOOK", 4, 0, 1},
    {CGLFrmPostFormat::IDC_BOOK, Kind::Combo, nullptr, 4, 1, 3},
    {2045, Kind::Label, "EXPLAIN_GL", 5, 0, 1},
    {CGLFrmPostFormat::IDC_DESCRIPTION, Kind::Memo, nullptr, 5, 1, 3},
    {CGLFrmPostFormat::IDC_LOAD_TEMPLATE, Kind::Button, "SAMPLE_PUSH_TYPE", 7, 0, 1},
    {CGLFrmPostFormat::IDC_LOAD_CONDITIONS, Kind::Button, "UPDATE_COND", 7, 1, 1},
};

struct GridColumn {
    const char* caption;
    int width, kind, limit;
};
// The order must match COL_ACCOUNT to COL_CONDITION, since OnInitialUpdate numbers the columns by
// their place here. Moving an entry without its constant would make the load and the save use the
// wrong cells.
constexpr GridColumn kColumns[] = {
    {"Chart_Of_Account", 80, GRID_PICK, 20},
    {"CHART_OF_ACCOUNTNAME", 180, GRID_TEXT_LOCKED, 50},
    {"TYPE", 60, GRID_CHOICE, 15},
    {"CONDITION", 50, GRID_TEXT, 5},
};

// The columns a template copy carries, per table.
const QStringList kHeadColumns = {"Code", "Name", "FormatGroup", "GLBookCode", "GLDescription", "RecurName", "IsDefault"};
const QStringList kLineColumns = {"Code", "LineNumber", "AccountCode", "IsDebit", "Condition"};
const QStringList kConditionColumns = {"FormatGroup", "InventoryMethod", "LineNumber", "Name"};

bool askYesNo(QWidget* parent, const char* key)
{
    return ZQUi().MessageBox(parent, ZQRes(QString::fromLatin1(key)), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}
} // namespace

CGLFrmPostFormat::CGLFrmPostFormat() : CMyBaseDBFormView(IDD)
{
    SetFormTitle(QStringLiteral("100006"));
    SetMainTable(QStringLiteral("ZQGLFormat"));
    SetKeyField(QStringLiteral("Code"));
    SetConfigKey(QStringLiteral("GLPostFormatConfig"));
    SetUserAuthorization(COMMAND);
    auto* lay = new QGridLayout(this);
    for (const Control& c : kControls) {
        const QString caption = c.caption ? QString::fromLatin1(c.caption) : QString();
        QWidget* w = nullptr;
        switch (c.kind) {
        case Kind::Label: w = new QLabel(caption, this); break;
        case Kind::Edit: w = new QLineEdit(this); break;
        case Kind::Combo: w = new QComboBox(this); break;
        case Kind::Memo: w = new QPlainTextEdit(this); break;
        case Kind::Check: w = new QCheckBox(caption, this); break;
        case Kind::Button: w = new QPushButton(caption, this); break;
        }
        lay->addWidget(RegisterControlT(c.id, w), c.row, c.col, 1, c.span);
    }
    GetDlgItemT<QPlainTextEdit>(IDC_DESCRIPTION)->setMaximumHeight(60);
    m_kind = GetDlgItemT<QComboBox>(IDC_KIND);
    m_book = GetDlgItemT<QComboBox>(IDC_BOOK);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 6, 0, 1, 3);
    m_conditions = RegisterControlT(IDC_CONDITIONS, new QTreeWidget(this));
    lay->addWidget(m_conditions, 6, 3);
    lay->setRowStretch(6, 1);
    lay->setColumnStretch(1, 1);

    auto click = [this](int id, auto fn) { connect(GetDlgItemT<QPushButton>(id), &QPushButton::clicked, this, fn); };
    // The record buttons are the record commands: the same rights, state and
    // question about unsaved changes as the record bar and the keys.
    ZQBindRecordButtons(this, {{IDC_SAVE, ZQRecCmd::Save}, {IDC_FIND, ZQRecCmd::Find}, {IDC_NEW, ZQRecCmd::New},
                               {IDC_DELETE, ZQRecCmd::Delete}});
    click(IDC_LOAD_TEMPLATE, [this] { LoadFormatTemplate(); });
    click(IDC_LOAD_CONDITIONS, [this] { LoadConditionTemplate(); });
    click(IDC_CHANGE_CODE, [this] { ChangeFormatCode(); });
    // Code that sets the kind behind a QSignalBlocker skips this, and must clear or load the
    // condition list itself, as OnClearData and OnLoadData do.
    connect(m_kind, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int kind) { LoadConditionList(kind); });
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGrid(code, col, row); });
}

void CGLFrmPostFormat::OnInitialUpdate()
{
    CQDataSource& ds = DataSource();
    m_grid->SetDataSource(&ds);
    int c = 0;
    for (const GridColumn& g : kColumns)
        m_grid->InsertColumn(c++, ZQRes(QString::fromLatin1(g.caption)), g.width, g.kind, QString(), g.limit);
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    m_grid->SetDeleteSelectRow(0);
    m_grid->SetLineColor(15397375);
    m_grid->AddComboData(COL_SIDE, QStringLiteral("Type,X,100"));
    // The side is kept as a number, with 0 for debit, the first choice added here, although the
    // table column is called IsDebit. CheckLineAccount and BrowseLineAccount rely on this when
    // they write 0 into an empty side.
    m_grid->AddComboData(COL_SIDE, ZQRes(QStringLiteral("DEBIT")));
    m_grid->AddComboData(COL_SIDE, ZQRes(QStringLiteral("CREDIT")));

    m_conditions->setColumnCount(1);
    m_conditions->setHeaderLabels({ZQRes(QStringLiteral("CONDITION_NAME"))});
    m_conditions->header()->resizeSection(0, 400);
    m_conditions->setRootIsDecorated(false);
    m_conditions->setSelectionBehavior(QAbstractItemView::SelectRows);

    {
        // Adding to an empty combo makes its first item current. Without the blocker that would
        // run LoadConditionList in the middle of the loop, before the item's group has been
        // pushed.
        const QSignalBlocker block(m_kind);
        m_kind->clear();
        m_conditionGroups.clear();
        for (const ZQFormatKind& k : ZQFormatKinds()) {
            m_kind->addItem(ZQRes(k.captionKey));
            m_conditionGroups.push_back(k.conditionGroup);
        }
    }
    ZQFillGLBookCombo(m_book, ds);
    CMyBaseDBFormView::OnInitialUpdate();
}

void CGLFrmPostFormat::OnClearData()
{
    // RecurName has no control on the form; it lives in this member between load and save, so a
    // new record must start with it empty.
    m_recurName.clear();
    SetDlgItemText(IDC_CODE, QString());
    SetDlgItemText(IDC_NAME, QString());
    GetDlgItemT<QPlainTextEdit>(IDC_DESCRIPTION)->clear();
    {
        const QSignalBlocker block(m_kind);
        m_kind->setCurrentIndex(-1);
    }
    m_book->setCurrentIndex(-1);
    m_conditions->clear();
    CheckDlgButton(IDC_DEFAULT, false);
    m_grid->DeleteContents();
    GetDlgItem(IDC_CODE)->setFocus();
}

void CGLFrmPostFormat::OnLoadData(CQRowset& rs)
{
    const QString code = rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    SetDlgItemText(IDC_CODE, code);
    SetDlgItemText(IDC_NAME, rs.GetFieldValue(QStringLiteral("Name")).trimmed());
    // FormatGroup stores the position in the kind combo, as OnSaveData writes currentIndex. The
    // order of ZQFormatKinds is therefore part of the stored data: inserting a kind in the middle
    // would give existing formats another kind.
    const int kind = rs.GetFieldValueInt(QStringLiteral("FormatGroup"));
    {
        const QSignalBlocker block(m_kind);
        // A stored number outside the combo shows no kind instead of a wrong one: with 5 kinds, 0
        // to 4 are selected as they are, while 5 or -1 leaves the choice empty.
        m_kind->setCurrentIndex(kind >= 0 && kind < m_kind->count() ? kind : -1);
    }
    // A book that is not in the combo gives -1 from findData, so no book is chosen and
    // ConfirmSaveData holds back the next save until one is.
    m_book->setCurrentIndex(m_book->findData(rs.GetFieldValue(QStringLiteral("GLBookCode")).trimmed()));
    GetDlgItemT<QPlainTextEdit>(IDC_DESCRIPTION)->setPlainText(rs.GetFieldValue(QStringLiteral("GLDescription")));
    LoadConditionList(kind);
    m_recurName = rs.GetFieldValue(QStringLiteral("RecurName"));
    CheckDlgButton(IDC_DEFAULT, rs.GetFieldValueInt(QStringLiteral("IsDefault")) == 1);

    m_grid->DeleteContents();
    CQDataSource& ds = DataSource();
    int total = 0;
    {
        CQRowset count(ds);
        if (count.Open(QStringLiteral("SELECT COUNT(*) FROM ZQGLFormatSub WHERE Code = ?"), {code}) && !count.IsEOF())
            total = count.GetFieldValueInt(1);
    }
    CQRowset lines(ds);
    if (!lines.Open(QStringLiteral("SELECT AccountCode, IsDebit, Condition, RowOrder FROM ZQGLFormatSub WHERE Code = ? "
                                   "ORDER BY LineNumber"),
                    {code}))
        return;
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, qMax(total, 1));
    bar.SetStep(1);
    for (; !lines.IsEOF(); lines.FetchRow()) {
        const int r = m_grid->GetRecordCount();
        const QString account = lines.GetFieldValue(1).trimmed();
        QString name;
        GetAccountName(account, name);
        m_grid->SetData(account, COL_ACCOUNT, r);
        m_grid->SetData(name, COL_NAME, r);
        m_grid->SetData(QString::number(lines.GetFieldValueInt(2)), COL_SIDE, r);
        m_grid->SetData(QString::number(lines.GetFieldValueInt(3)), COL_CONDITION, r);
        m_grid->SetShadowData(lines.GetFieldValue(4), 0, r);
        m_grid->AppendRow();
        bar.StepIt();
    }
}

// Returns 0 to hold the save back and 1 to let it go on. A blank code ends it without a message,
// while a missing book is told to the user.
int CGLFrmPostFormat::ConfirmSaveData()
{
    if (GetDlgItemText(IDC_CODE).trimmed().isEmpty())
        return 0;
    if (m_book->currentData().toString().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_SAVE_NOTACCOUNTCODE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    return 1;
}

bool CGLFrmPostFormat::OnSaveData()
{
    const QString code = GetDlgItemText(IDC_CODE).trimmed();
    ClearFieldDataTemp();
    AddFieldForSave(QStringLiteral("Code"), code);
    AddFieldForSave(QStringLiteral("Name"), GetDlgItemText(IDC_NAME).trimmed());
    AddFieldForSave(QStringLiteral("FormatGroup"), m_kind->currentIndex());
    AddFieldForSave(QStringLiteral("GLBookCode"), m_book->currentData().toString());
    AddFieldForSave(QStringLiteral("GLDescription"), GetDlgItemT<QPlainTextEdit>(IDC_DESCRIPTION)->toPlainText());
    AddFieldForSave(QStringLiteral("RecurName"), m_recurName);
    AddFieldForSave(QStringLiteral("IsDefault"), IsDlgButtonChecked(IDC_DEFAULT) ? 1 : 0);
    CQDataSource& ds = DataSource();
    // A code already given to another format cannot be taken by this one.
    if (IsNewRecord() || code != CurrentKey()) {
        CQRowset rs(ds);
        // A query that fails is treated like a taken code: the save stops rather than risk two
        // formats under one code.
        if (!rs.Open(QStringLiteral("SELECT Code FROM ZQGLFormat WHERE Code = ?"), {code}) || !rs.IsEOF()) {
            FailSave(ZQRes(QStringLiteral("GL_CANNOT_SAVE")));
            return false;
        }
    }
    // The update looks for the key the record was loaded under, not for the code typed, so typing
    // a new code renames the row. Loaded as A1 and saved as B1, the WHERE gets A1 and the Code
    // field B1. Anything but exactly one row counts as a failure.
    const long n = IsNewRecord() ? InsertDB(QStringLiteral("ZQGLFormat"))
                                 : UpdateDB(QStringLiteral("ZQGLFormat"), QStringLiteral("Code = ?"), {CurrentKey()});
    if (n != 1) {
        FailSave(ZQRes(QStringLiteral("GL_CANNOT_SAVE")));
        return false;
    }
    // The old lines still stand under the old code, so after a rename from A1 to B1 those of A1
    // are deleted and the grid's rows are inserted under B1. Deleting by the new code would leave
    // the A1 lines behind.
    if (ds.Execute(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = ?"), {IsNewRecord() ? code : CurrentKey()}) < 0)
        return false;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString account = m_grid->GetData(COL_ACCOUNT, r).trimmed();
        // Rows without an account are not stored. The line number is the grid row, so gaps can
        // appear: with row 1 blank, rows 0 and 2 are saved as 0 and 2, which keeps their order for
        // the load's ORDER BY.
        if (account.isEmpty())
            continue;
        if (ds.Execute(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, AccountCode, IsDebit, Condition, LineNumber) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {code, account, m_grid->GetData(COL_SIDE, r).trimmed().toInt(),
                        m_grid->GetData(COL_CONDITION, r).trimmed().toInt(), r})
            != 1)
            return false;
    }
    return true;
}

// A negative count is a failed statement. When no head was deleted the lines are left alone and
// the delete still counts as done; otherwise the lines must go too, or the result is false.
bool CGLFrmPostFormat::OnDeleteData()
{
    CQDataSource& ds = DataSource();
    const long n = ds.Execute(QStringLiteral("DELETE FROM ZQGLFormat WHERE Code = ?"), {CurrentKey()});
    if (n < 0)
        return false;
    return n == 0 || ds.Execute(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = ?"), {CurrentKey()}) >= 0;
}

// Takes a position in the kind combo, not a group number. A position outside m_conditionGroups
// goes into the query as it is, so -1 asks for group -1.
void CGLFrmPostFormat::LoadConditionList(int kind)
{
    m_conditions->clear();
    const int group = kind >= 0 && kind < int(m_conditionGroups.size()) ? m_conditionGroups[size_t(kind)] : kind;
    CQRowset rs(DataSource());
    // Conditions marked 2 are listed under either inventory method, the others only where their
    // mark equals the company's.
    if (!rs.Open(QStringLiteral("SELECT Name FROM ZQGLCondition WHERE FormatGroup = ? AND InventoryMethod IN (?, 2) "
                                "ORDER BY LineNumber"),
                 {group, ZQApp().InventoryMethod}))
        return;
    CBStatusbarProgress bar(QStringLiteral("Load Res"));
    for (; !rs.IsEOF(); rs.FetchRow()) {
        new QTreeWidgetItem(m_conditions, {rs.GetFieldValue(1).trimmed()});
        bar.StepIt();
    }
}

// For GN_ROW_LEFT the row to check is the one before the row reported; row 0 gives -1, which
// CheckLineAccount ignores. A change of the side or the condition needs no check.
void CGLFrmPostFormat::onGrid(int code, int col, int row)
{
    if (code == GN_PICK)
        BrowseLineAccount(col, row);
    else if (code == GN_CELL_COMMITTED && col == COL_ACCOUNT)
        CheckLineAccount(row);
    else if (code == GN_ROW_LEFT)
        CheckLineAccount(row - 1);
}

void CGLFrmPostFormat::CheckLineAccount(int row)
{
    if (row < 0)
        return;
    const QString account = m_grid->GetData(COL_ACCOUNT, row).trimmed();
    if (account.isEmpty())
        return;
    QString name;
    // 0 is an account a line may use, 1 a title account and 2 an unknown one, as the two messages
    // tell. Any other result leaves the row untouched and says nothing.
    const int kind = GetAccountName(account, name);
    if (kind == 0) {
        m_grid->SetData(name, COL_NAME, row);
        // A side already chosen stays: checking the account again must not turn a credit line into a debit one.
        if (m_grid->GetData(COL_SIDE, row).trimmed().isEmpty())
            m_grid->SetData(QStringLiteral("0"), COL_SIDE, row);
        return;
    }
    if (kind != 1 && kind != 2)
        return;
    ZQUi().MessageBox(this, ZQRes(QString::fromLatin1(kind == 1 ? "CANNOT_DO_TITLE_GL" : "NO_GL_CODE")), ZQUiCaption(),
                      MB_OK | MB_ICONSTOP);
    m_grid->SetData(QString(), COL_ACCOUNT, row);
    m_grid->SetData(QString(), COL_NAME, row);
}

void CGLFrmPostFormat::BrowseLineAccount(int col, int row)
{
    CQAccountList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    if (list.Browse(QStringLiteral("GLChartOfAccountConfig"))) {
        if (m_grid->IsEditing())
            m_grid->SetControlData(list.PickedCode());
        m_grid->SetData(list.PickedCode(), COL_ACCOUNT, row);
        m_grid->SetData(ZQMasterName(ZQNameKind::Account, list.PickedName1(), list.PickedName2()), COL_NAME, row);
        if (m_grid->GetData(COL_SIDE, row).trimmed().isEmpty())
            m_grid->SetData(QStringLiteral("0"), COL_SIDE, row);
    }
    m_grid->Select(col, row);
}

bool CGLFrmPostFormat::copyFormats(CQDataSource& sample, const QString& headTable, const QString& lineTable)
{
    CQDataSource& ds = DataSource();
    return ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        bool read = false;
        // The codes must be read before the heads are copied. With A in the company and A and B in
        // the template, the set is {A}: B's head is copied, and then B's lines, as B is not in the
        // set. Read afterwards, the set would hold B too and its lines would be left out.
        const QSet<QString> existing = ZQTemplateKeys(ds, QStringLiteral("ZQGLFormat"), {QStringLiteral("Code")}, &read);
        // An empty set from a failed read looks the same as a company without formats, so the flag
        // decides; going on would copy lines for formats already there.
        if (!read)
            return false;
        long heads = 0, lines = 0;
        // The lines of a format the company had already stay as they are.
        return ZQCopyNewTemplateRows(sample, headTable, ds, QStringLiteral("ZQGLFormat"), kHeadColumns, {QStringLiteral("Code")}, {},
                           true, heads)
            && ZQCopyNewTemplateRows(sample, lineTable, ds, QStringLiteral("ZQGLFormatSub"), kLineColumns, {QStringLiteral("Code")},
                           existing, false, lines);
    });
}

bool CGLFrmPostFormat::LoadFormatTemplate()
{
    if (!askYesNo(this, "USE_TEMPLATE_YESNO"))
        return false;
    std::unique_ptr<CQDataSource> sample = ZQChooseTemplateDatabase(this);
    if (!sample)
        return false;
    // 1 is the perpetual method; any other value takes the periodic set. The choice affects just
    // the template tables read, for copyFormats writes to the same two target tables either way.
    const bool perpetual = ZQApp().InventoryMethod == 1;
    if (!askYesNo(this, perpetual ? "GLFORMAT_FOR_PERPETUAL" : "GLFORMAT_FOR_PERIODIC"))
        return false;
    return perpetual ? copyFormats(*sample, QStringLiteral("ZQGLFormat2"), QStringLiteral("ZQGLFormatSub2"))
                     : copyFormats(*sample, QStringLiteral("ZQGLFormat"), QStringLiteral("ZQGLFormatSub"));
}

bool CGLFrmPostFormat::LoadConditionTemplate()
{
    if (!askYesNo(this, "USE_TEMPLATE_YESNO"))
        return false;
    std::unique_ptr<CQDataSource> sample = OpenSampleDataSource(QString(), ZQApp().GetDataFolder());
    if (!sample)
        return false;
    CQDataSource& ds = DataSource();
    long copied = 0;
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        copied = 0;
        // A condition counts as present by its group, method and line number together, so one
        // whose Name the company changed is not copied again.
        return ZQCopyNewTemplateRows(*sample, QStringLiteral("ZQGLCondition"), ds, QStringLiteral("ZQGLCondition"), kConditionColumns,
                           {QStringLiteral("FormatGroup"), QStringLiteral("InventoryMethod"), QStringLiteral("LineNumber")},
                           {}, true, copied);
    });
    if (ok)
        LoadConditionList(m_kind->currentIndex());
    return ok;
}

void CGLFrmPostFormat::ChangeFormatCode()
{
    CDlgChangeMasterCode dlg(this);
    dlg.m_Kind = 3;
    dlg.m_Module = QStringLiteral("GLFormat");
    dlg.m_OldCode = GetDlgItemText(IDC_CODE).trimmed();
    if (dlg.DoModal() != IDOK || dlg.m_NewCode.isEmpty())
        return;
    // On a new record this is the whole change to the form: there is no stored row to load again,
    // and the save takes the code from this field.
    SetDlgItemText(IDC_CODE, dlg.m_NewCode);
    // The format stands under its new code from now on, so a later save updates that row.
    if (!IsNewRecord())
        LoadRecord(dlg.m_NewCode);
}

void CGLFrmPostFormat::keyPressEvent(QKeyEvent* e)
{
    if (ZQSaveFindKeys(this, e))
        return;
    CMyBaseDBFormView::keyPressEvent(e);
}
