/*
 * Edits a whole ledger table in one grid whose columns come from a Layout and the dimensions
 * switched on. The constructor builds the controls; OnInitialUpdate makes the columns and loads
 * the rows. Grid events pass through onGrid to checks that clear wrong cells or note repeats,
 * which CheckBeforeSave counts again. SaveRows then empties the table and inserts the complete
 * rows in one unit of work. The detail grid and the totals are derived from the main grid.
 */
#include "CGLDimensionTableView.h"

#include "CBInputListWnd.h"
#include "CBStatusbarProgress.h"
#include "CQAccountList.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
QString text(const char* key) { return ZQRes(QString::fromLatin1(key)); }
void tell(QWidget* parent, const QString& message)
{
    ZQUi().MessageBox(parent, message, ZQUiCaption(), MB_OK | MB_ICONSTOP);
}
} // namespace

// The base class is initialised before the members, so it reads templateId while layout is still
// whole; the move into m_layout follows. Code in the body must use m_layout, not the moved-from
// parameter.
CGLDimensionTableView::CGLDimensionTableView(Layout layout) : CMyBaseFormView(layout.templateId), m_layout(std::move(layout))
{
    SetFormTitle(QString::fromLatin1(m_layout.title));
    SetUserAuthorization(unsigned(m_layout.command));
    // -1 marks a dimension without a column. OnInitialUpdate sets the real positions, and
    // RefreshDetail and CheckBeforeSave skip what is still -1.
    m_dimCol.fill(-1);
    auto* lay = new QGridLayout(this);
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(QStringLiteral("SAVE_F11"), this));
    auto* close = RegisterControlT(IDC_CLOSE, new QPushButton(QStringLiteral("IDCANCEL"), this));
    lay->addWidget(save, 0, 0);
    lay->addWidget(close, 0, 1);
    m_grid = RegisterControlT(m_layout.gridId, new CBInputListWnd(this, m_layout.gridId));
    lay->addWidget(m_grid, 1, 0, 1, 4);
    m_detail = RegisterControlT(m_layout.detailId, new CBInputListWnd(this, m_layout.detailId));
    m_detail->setMaximumHeight(170);
    lay->addWidget(m_detail, 2, 0, 2, 2);
    // Totals start beside the detail grid, which spans layout rows 2 and 3. Row 4 belongs to the
    // warning, so there is room for two amounts. Labels join m_totals in field order, and
    // ComputeTotals and TotalText count on that order.
    int totalRow = 2;
    for (const Field& f : m_layout.fields)
        if (f.kind == FieldKind::Amount) {
            lay->addWidget(new QLabel(text(f.caption), this), totalRow, 2);
            auto* total = new QLabel(this);
            total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_totals << total;
            lay->addWidget(total, totalRow++, 3);
        }
    if (m_layout.warning) {
        auto* warning = RegisterControlT(IDC_WARNING, new QLabel(QString::fromLatin1(m_layout.warning), this));
        warning->setWordWrap(true);
        lay->addWidget(warning, 4, 0, 1, 4);
    }
    lay->setRowStretch(1, 1);
    lay->setColumnStretch(1, 1);
    connect(save, &QPushButton::clicked, this, [this] { SaveRows(); });
    connect(close, &QPushButton::clicked, this, [this] { CloseForm(); });
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGrid(code, col, row); });
    // The record bar: save rewrites the table; previous and next move the
    // selection a row up or down in the same column.
    BindRecordCommand(ZQRecCmd::Save, [this] { SaveRows(); }, [this] { return HasRight(QStringLiteral("IsEdit")); });
    BindRecordCommand(ZQRecCmd::Prev, [this] { moveRow(-1); });
    BindRecordCommand(ZQRecCmd::Next, [this] { moveRow(1); });
}

void CGLDimensionTableView::moveRow(int step)
{
    const int row = m_grid->GetSelectRow() + step;
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    // A negative column, when none is selected, becomes the first one.
    m_grid->Select(std::max(0, m_grid->GetSelectCol()), row);
    RefreshDetail(row);
}

bool CGLDimensionTableView::ExecuteRecordCommand(ZQRecCmd cmd)
{
    // Previous and next move within the table on screen and drop nothing:
    // no question about unsaved rows.
    if (cmd == ZQRecCmd::Prev || cmd == ZQRecCmd::Next) {
        moveRow(cmd == ZQRecCmd::Prev ? -1 : 1);
        return true;
    }
    return CMyBaseFormView::ExecuteRecordCommand(cmd);
}

// The order matters: the switches decide which columns exist, and LoadRows writes through m_cols,
// so it comes last. The function appends to m_cols and is meant to run once for a view. The
// entries point into m_layout.fields, which must not change afterwards.
void CGLDimensionTableView::OnInitialUpdate()
{
    CQDataSource& ds = DataSource();
    m_switches = ZQReadLedgerSwitches(ds);
    m_grid->SetDataSource(&ds);
    m_detail->SetDataSource(&ds);
    const auto& dims = ZQLedgerDimensions();
    int col = 0;
    for (const Field& f : m_layout.fields) {
        if (f.kind == FieldKind::Dimensions) {
            for (size_t i = 0; i < dims.size(); ++i) {
                // One Dimensions field opens into a column for each dimension in use. With an
                // account in column 0, its name in 1 and dimensions 0 and 2 on, these get columns
                // 2 and 3, and m_dimCol begins 2, -1, 3.
                if (!m_switches.on[i])
                    continue;
                m_dimCol[i] = m_grid->InsertColumn(col++, text(dims[i].caption), f.width, GRID_LIST);
                m_grid->AddComboData(m_dimCol[i], QStringLiteral("Code,Code,50^%1,Name,150").arg(QString::fromLatin1(dims[i].listName)));
                m_grid->AddComboData(m_dimCol[i], QStringLiteral("SELECT Code,Name FROM %1").arg(QString::fromLatin1(dims[i].table)));
                m_grid->AddComboData(m_dimCol[i], QStringLiteral("Code"));
                m_cols.push_back({&f, int(i)});
            }
            continue;
        }
        int kind = GRID_TEXT, limit = 999;
        switch (f.kind) {
        case FieldKind::Account: kind = GRID_PICK; break;
        case FieldKind::AccountName: kind = GRID_TEXT_LOCKED; break;
        case FieldKind::Date: kind = GRID_DATE; break;
        case FieldKind::Amount:
            kind = GRID_AMOUNT;
            // For an amount the limit is the company's number of decimals, the same number used to
            // format, parse and round it.
            limit = ZQApp().AmountPoint;
            break;
        case FieldKind::Status:
            kind = GRID_CHOICE;
            limit = 15;
            break;
        default: break;
        }
        const int c = m_grid->InsertColumn(col++, text(f.caption), f.width, kind, QString(), limit);
        if (f.kind == FieldKind::Status) {
            m_grid->AddComboData(c, QStringLiteral("Type,X,100"));
            m_grid->AddComboData(c, text("CLOSE"));
            m_grid->AddComboData(c, text("OPEN"));
        }
        // An entry goes in for each grid column in the same order, so an index into m_cols is also
        // a grid column. A dim of -1 means a plain field.
        m_cols.push_back({&f, -1});
    }
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    m_grid->SetLineColor(m_layout.lineColor);
    m_detail->InsertColumn(0, QString(), 100, GRID_TEXT_LOCKED);
    m_detail->InsertColumn(1, text("INSTANCE"), 200, GRID_TEXT_LOCKED);
    m_detail->ModifyStyle(0, GRID_NO_APPEND);
    LoadRows();
}

void CGLDimensionTableView::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F11) {
        SaveRows();
        return;
    }
    CMyBaseFormView::keyPressEvent(e);
}

// Finds the grid column of a stored column name, ignoring case; -1 when there is none. Dimension
// columns are left out because they share one field and take their names from the dimension list.
int CGLDimensionTableView::ColumnOf(const QString& column) const
{
    for (size_t c = 0; c < m_cols.size(); ++c)
        if (m_cols[c].dim < 0 && m_cols[c].field->column
            && column.compare(QLatin1String(m_cols[c].field->column), Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

// The first account column, or -1 for a layout without one; it is looked up anew at each call.
int CGLDimensionTableView::accountCol() const
{
    for (size_t c = 0; c < m_cols.size(); ++c)
        if (m_cols[c].field->kind == FieldKind::Account)
            return int(c);
    return -1;
}

// Counts amount fields just as the constructor did when it made the labels, so n is the label's
// place. An unknown column gives an empty text.
QString CGLDimensionTableView::TotalText(const QString& column) const
{
    int n = 0;
    for (const Field& f : m_layout.fields)
        if (f.kind == FieldKind::Amount) {
            if (column.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0)
                return m_totals.value(n) ? m_totals.value(n)->text() : QString();
            ++n;
        }
    return QString();
}

void CGLDimensionTableView::LoadRows()
{
    m_grid->DeleteContents();
    CQDataSource& ds = DataSource();
    const int dec = ZQApp().AmountPoint;
    const QString table = QString::fromLatin1(m_layout.table);
    // The count sizes the progress bar, and zero skips the second query. The inner scope ends the
    // counting rowset before the next one opens.
    int total = 0;
    {
        CQRowset count(ds);
        if (count.Open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) && !count.IsEOF())
            total = count.GetFieldValueInt(1);
    }
    CQRowset rs(ds);
    if (total > 0 && rs.Open(QStringLiteral("SELECT * FROM %1 ORDER BY RowOrder").arg(table))) {
        CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, total);
        bar.SetStep(1);
        const auto& dims = ZQLedgerDimensions();
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const int r = m_grid->GetRecordCount();
            m_grid->SetShadowData(rs.GetFieldValue(QStringLiteral("RowOrder")), 0, r);
            // Carries the account code from its column to the name column of the same row. The
            // layout must therefore list the account before its name, or the name would be looked
            // up for an empty code.
            QString account;
            for (size_t c = 0; c < m_cols.size(); ++c) {
                const Field& f = *m_cols[c].field;
                QString value;
                if (m_cols[c].dim >= 0)
                    value = rs.GetFieldValue(QString::fromLatin1(dims[size_t(m_cols[c].dim)].column)).trimmed();
                else if (f.kind == FieldKind::AccountName)
                    GetAccountName(account, value);
                else if (f.kind == FieldKind::Amount)
                    value = MoneyType(rs.GetFieldValueDouble(QString::fromLatin1(f.column), 2), dec);
                else if (f.kind == FieldKind::Status) {
                    // A NULL status leaves the cell empty, and SaveRows omits an empty status, so
                    // NULL is not turned into 0.
                    if (!rs.IsNull(QString::fromLatin1(f.column)))
                        value = QString::number(rs.GetFieldValueInt(QString::fromLatin1(f.column)));
                } else
                    value = rs.GetFieldValue(QString::fromLatin1(f.column));
                if (f.kind == FieldKind::Account)
                    account = value = value.trimmed();
                m_grid->SetData(value, int(c), r);
            }
            m_grid->AppendRow();
            bar.StepIt();
        }
    }
    m_grid->Select(0, 0);
    RefreshDetail(0);
    ComputeTotals();
    // Comes after the grid is filled, so that loading does not count as an edit by the user.
    SetEdited(false);
}

// True when each Required cell has content other than spaces. ComputeTotals and SaveRows both use
// it, so the totals cover just the rows a save would write.
bool CGLDimensionTableView::rowRequired(int row) const
{
    for (size_t c = 0; c < m_cols.size(); ++c)
        if ((m_cols[c].field->flags & Required) && m_grid->GetData(int(c), row).trimmed().isEmpty())
            return false;
    return true;
}

// Says whether a row has enough filled in to be compared. Half-typed rows would otherwise match
// each other on their blanks.
bool CGLDimensionTableView::keyReady(int row) const
{
    for (size_t c = 0; c < m_cols.size(); ++c)
        if ((m_cols[c].field->flags & KeyNeeds) && m_grid->GetData(int(c), row).trimmed().isEmpty())
            return false;
    return true;
}

// The trimmed InKey cells in column order, for example {"1100", "A"}. A flag on the Dimensions
// field applies to each dimension column, so all of them join the key. Blank cells stay in as
// empty texts, which keeps the positions comparable.
QStringList CGLDimensionTableView::rowKey(int row) const
{
    QStringList key;
    for (size_t c = 0; c < m_cols.size(); ++c)
        if (m_cols[c].field->flags & InKey)
            key << m_grid->GetData(int(c), row).trimmed();
    return key;
}

void CGLDimensionTableView::ComputeTotals()
{
    const int dec = ZQApp().AmountPoint;
    int n = 0;
    for (size_t c = 0; c < m_cols.size(); ++c) {
        if (m_cols[c].field->kind != FieldKind::Amount)
            continue;
        double sum = 0;
        for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
            const QString cell = m_grid->GetData(int(c), r).trimmed();
            // Incomplete rows and empty cells add nothing.
            if (rowRequired(r) && !cell.isEmpty())
                sum += MoneyValue(cell, dec);
        }
        // n moves on for each amount column, even if value() finds no label and gives null. The
        // sum is rounded again because adding doubles can leave a tail: 0.1 + 0.2 must show as
        // 0.30 at two decimals.
        if (QLabel* label = m_totals.value(n++))
            label->setText(MoneyType(ZQRound(sum, dec), dec));
    }
}

void CGLDimensionTableView::RefreshDetail(int row)
{
    m_detail->DeleteContents();
    const int ac = accountCol();
    const QString account = ac >= 0 ? m_grid->GetData(ac, row).trimmed() : QString();
    // The old lines are already gone, so a row without an account shows an empty detail grid.
    if (account.isEmpty())
        return;
    CQDataSource& ds = DataSource();
    const ZQAccountRules a = ZQReadAccountRules(ds, account);
    auto add = [this](const QString& caption, const QString& name) {
        const int r = m_detail->GetRecordCount();
        m_detail->SetData(caption, 0, r);
        m_detail->SetData(name, 1, r);
        m_detail->AppendRow();
    };
    add(text("ACCOUNTCODE"), ZQMasterName(ZQNameKind::Account, a.name1, a.name2));
    const auto& dims = ZQLedgerDimensions();
    for (size_t i = 0; i < dims.size(); ++i) {
        // A dimension in use gets a line even when its cell is blank or its code is unknown; the
        // name is then empty.
        if (m_dimCol[i] < 0)
            continue;
        QString name;
        const QString code = m_grid->GetData(m_dimCol[i], row).trimmed();
        if (!code.isEmpty()) {
            CQRowset rs(ds);
            if (rs.Open(QStringLiteral("SELECT Name FROM %1 WHERE Code = ?").arg(QString::fromLatin1(dims[i].table)), {code})
                && !rs.IsEOF())
                name = rs.GetFieldValue(1);
        }
        add(text(dims[i].caption), name);
    }
}

void CGLDimensionTableView::onGrid(int code, int col, int row)
{
    const int ac = accountCol();
    switch (code) {
    case GN_PICK:
        if (col == ac) {
            CQAccountList list(this, 1);
            list.SetDataFolder(ZQApp().GetDataFolder());
            if (list.Browse(QStringLiteral("GLChartOfAccountConfig"))) {
                // An open cell editor holds its own text, so the picked code goes to the editor as
                // well as to the cell.
                if (m_grid->IsEditing())
                    m_grid->SetControlData(list.PickedCode());
                m_grid->SetData(list.PickedCode(), ac, row);
                // The name is filled only if its column directly follows the account, so a layout
                // must keep the two side by side. checkAccount relies on the same.
                if (ac + 1 < int(m_cols.size()) && m_cols[size_t(ac + 1)].field->kind == FieldKind::AccountName)
                    m_grid->SetData(ZQMasterName(ZQNameKind::Account, list.PickedName1(), list.PickedName2()), ac + 1, row);
            }
        }
        break;
    case GN_CELL_COMMITTED:
        // Plain columns also reach checkDimension, which returns at once for them.
        if (col == ac)
            checkAccount(row);
        else
            checkDimension(col, row);
        break;
    case GN_ROW_LEFT:
        // This event checks the row above the one it gives, so row 0 has nothing to check.
        if (row > 0)
            checkAccount(row - 1);
        break;
    case GN_LIST_OPENING: filterDimension(col, row); break;
    case GN_CELL_LEFT:
        // Repeats are looked for on leaving a cell, not on each commit. Detail and totals follow,
        // so they show what the checks have left in the grid.
        checkRepeats(col, row);
        RefreshDetail(row);
        ComputeTotals();
        break;
    case GN_ROWS_CHANGED:
    case GN_ROW_DELETED: ComputeTotals(); break;
    default: break;
    }
}

// Clears an unknown account and renews the name beside it. An empty account returns early and
// leaves the name cell as it is. Layouts without checkAccount skip all of this.
void CGLDimensionTableView::checkAccount(int row)
{
    const int ac = accountCol();
    if (!m_layout.checkAccount || ac < 0 || row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString account = m_grid->GetData(ac, row).trimmed();
    if (account.isEmpty())
        return;
    QString name;
    if (GetAccountName(account, name) == 2) {
        tell(this, text("NO_GL_CODE"));
        m_grid->SetData(QString(), ac, row);
        name.clear();
    }
    if (ac + 1 < int(m_cols.size()) && m_cols[size_t(ac + 1)].field->kind == FieldKind::AccountName)
        m_grid->SetData(name, ac + 1, row);
}

// Narrows the drop-down to codes the row's account accepts, just before it opens. It guards the
// list only; a code that gets into the cell is judged by checkDimension.
void CGLDimensionTableView::filterDimension(int col, int row)
{
    if (!m_layout.checkDimensions || col < 0 || col >= int(m_cols.size()) || m_cols[size_t(col)].dim < 0)
        return;
    const int ac = accountCol();
    const QString filter =
        ZQDimensionListFilter(ZQReadAccountRules(DataSource(), m_grid->GetData(ac, row).trimmed()), m_cols[size_t(col)].dim);
    if (!filter.isEmpty())
        m_grid->SetComboFilter(filter);
}

void CGLDimensionTableView::checkDimension(int col, int row)
{
    if (!m_layout.checkDimensions || col < 0 || col >= int(m_cols.size()) || m_cols[size_t(col)].dim < 0)
        return;
    const QString code = m_grid->GetData(col, row).trimmed();
    const QString account = m_grid->GetData(accountCol(), row).trimmed();
    if (code.isEmpty())
        return;
    // A code the account does not allow is taken out of the cell without a word.
    if (account.isEmpty()
        || !ZQDimensionCodeAllowed(DataSource(), ZQReadAccountRules(DataSource(), account), m_cols[size_t(col)].dim, code,
                                   false))
        m_grid->SetData(QString(), col, row);
}

// Tells the user about a repeated key or own code but leaves the cells alone. What it finds is
// remembered in m_reportedKeys and m_reportedCodes, and these are what CheckBeforeSave goes
// through.
void CGLDimensionTableView::checkRepeats(int col, int row)
{
    if (col < 0 || col >= int(m_cols.size()) || row < 0 || row >= m_grid->GetRecordCount())
        return;
    const Field& f = *m_cols[size_t(col)].field;
    // Leaving a cell that is in no key, is no own code and is no dimension cannot create a repeat,
    // so the scan over all rows is spared.
    if (!(f.flags & (InKey | OwnCode)) && m_cols[size_t(col)].dim < 0)
        return;
    if (keyReady(row)) {
        const QStringList key = rowKey(row);
        for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
            if (r == row || !keyReady(r) || rowKey(r) != key)
                continue;
            tell(this, text("MSG_DATA_REPEATED"));
            if (!m_reportedKeys.contains(key))
                m_reportedKeys << key;
            // One message is enough, however many rows share the key.
            break;
        }
    }
    // Own codes must be unique within their column by themselves, whatever the rest of the row
    // holds. All such columns of the row are looked at, not just the cell that was left.
    for (size_t c = 0; c < m_cols.size(); ++c) {
        if (!(m_cols[c].field->flags & OwnCode))
            continue;
        const QString own = m_grid->GetData(int(c), row).trimmed();
        if (own.isEmpty())
            continue;
        for (int r = 0; r < m_grid->GetRecordCount(); ++r)
            if (r != row && m_grid->GetData(int(c), r).trimmed() == own) {
                tell(this, text("MSG_DATA_REPEATED"));
                if (!m_reportedCodes.contains(own))
                    m_reportedCodes << own;
                break;
            }
    }
}

bool CGLDimensionTableView::CheckBeforeSave()
{
    const int rows = m_grid->GetRecordCount();
    bool ok = true;
    // A remembered key is only a candidate, since the user may have corrected it. If {"1100", "A"}
    // was on rows 0 and 3, two carriers stop the save; once row 3 has changed, one is left and the
    // key passes.
    if (!m_reportedKeys.isEmpty()) {
        CBStatusbarProgress bar(QStringLiteral("Check data"), 50, qMax(rows, 1));
        bar.SetStep(1);
        for (const QStringList& key : m_reportedKeys) {
            int carriers = 0;
            for (int r = 0; r < rows; ++r)
                if (keyReady(r) && rowKey(r) == key)
                    ++carriers;
            if (carriers > 1) {
                tell(this, text("MESS_ERROR_DUPCODE"));
                // The save is refused, but the checks below still run and may add a message of
                // their own.
                ok = false;
                break;
            }
            bar.StepIt();
        }
    }
    for (size_t c = 0; c < m_cols.size() && !m_reportedCodes.isEmpty(); ++c) {
        if (!(m_cols[c].field->flags & OwnCode))
            continue;
        // The remembered codes do not say which column they came from, so each is counted in each
        // own-code column separately. Two different columns may hold the same code.
        for (const QString& own : m_reportedCodes) {
            int carriers = 0;
            for (int r = 0; r < rows; ++r)
                if (m_grid->GetData(int(c), r).trimmed() == own)
                    ++carriers;
            if (carriers > 1) {
                tell(this, text("CANNOT_SAVE_CODE_DUP"));
                return false;
            }
        }
    }
    const int ac = accountCol();
    CQDataSource& ds = DataSource();
    for (int r = 0; r < rows && ac >= 0; ++r) {
        const QString account = m_grid->GetData(ac, r).trimmed();
        if (account.isEmpty())
            continue;
        const ZQAccountRules a = ZQReadAccountRules(ds, account);
        // No rules were found for this account, so there is nothing to hold its dimensions
        // against.
        if (!a.found)
            continue;
        // Changing an account does not check the dimension codes already in its row. This catches
        // such a row: an account that does not use dimension i must have that cell empty. Only use
        // is tested here, not the single code.
        for (size_t i = 0; i < m_dimCol.size(); ++i)
            if (m_dimCol[i] >= 0 && !m_grid->GetData(m_dimCol[i], r).trimmed().isEmpty() && !a.dims[i].uses) {
                tell(this, text("Chart_Of_Account") + QLatin1Char(' ') + account + QLatin1Char(' ') + text("NOT_SEPARATE"));
                return false;
            }
    }
    return ok;
}

// Returns true only after the rows are written. A missing right, a failed check or a failed
// statement returns false before SetEdited, so the rows still count as unsaved.
bool CGLDimensionTableView::SaveRows()
{
    // The save rewrites every row of the table.
    if (!RequireRights(false, true, false))
        return false;
    if (!CheckBeforeSave())
        return false;
    CQDataSource& ds = DataSource();
    const QString table = QString::fromLatin1(m_layout.table);
    const int dec = ZQApp().AmountPoint;
    const auto& dims = ZQLedgerDimensions();
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        // The delete and the inserts belong in the same unit of work. Run outside it, a failing
        // insert would leave the table emptied. Each failed statement returns false to end the
        // unit.
        if (ds.Execute(QStringLiteral("DELETE FROM %1").arg(table)) < 0)
            return false;
        for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
            // An incomplete row is not written, even if it was loaded from the table;
            // CheckBeforeSave does not ask about it.
            if (!rowRequired(r))
                continue;
            QStringList columns, marks;
            QVariantList values;
            // Extends the three lists together, so the nth mark always stands for the nth column
            // and value.
            auto put = [&](const QString& column, const QVariant& value) {
                columns << column;
                marks << QStringLiteral("?");
                values << value;
            };
            for (size_t c = 0; c < m_cols.size(); ++c) {
                const Field& f = *m_cols[c].field;
                const QString cell = m_grid->GetData(int(c), r).trimmed();
                if (m_cols[c].dim >= 0) {
                    // Empty cells are mostly left out of the statement, so the column takes the
                    // table's default instead of an empty text.
                    if (!cell.isEmpty())
                        put(QString::fromLatin1(dims[size_t(m_cols[c].dim)].column), cell);
                    continue;
                }
                // A field without a column is for display only, such as a name that is looked up
                // again on loading.
                if (!f.column)
                    continue;
                const QString column = QString::fromLatin1(f.column);
                switch (f.kind) {
                // Amounts are the exception to leaving out blanks: an empty cell is stored as 0.
                case FieldKind::Amount: put(column, cell.isEmpty() ? 0.0 : ZQRound(MoneyValue(cell, dec), dec)); break;
                case FieldKind::Date:
                    // Text that does not convert to a stored date is treated like an empty cell.
                    if (!XDateToStore(cell).isEmpty())
                        put(column, XDateToStore(cell));
                    break;
                case FieldKind::Status:
                    if (!cell.isEmpty())
                        put(column, cell.toInt());
                    break;
                default:
                    if (!cell.isEmpty())
                        // Codes are kept trimmed; descriptions and remarks as typed.
                        put(column, f.kind == FieldKind::Text && !f.flags ? m_grid->GetData(int(c), r) : cell);
                    break;
                }
            }
            // The names in the statement come from the layout and the dimension list, while what
            // the user typed is bound as values. Anything but exactly one inserted row counts as a
            // failure.
            if (ds.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                           values)
                != 1)
                return false;
        }
        return true;
    });
    if (!ok)
        return false;
    SetEdited(false);
    ZQUi().MessageBox(this, text("MSG_SAVE_COMPLETE"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    return true;
}
