/*
 * Edits a database table in one grid, driven by column descriptions. The columns are described
 * first; OnInitDialog then builds the grid from them and fills it. The first two described must be
 * the code and the name, since the save finds them by position. Each row also carries shadow
 * cells: its RowOrder, its cells as loaded and the last accepted value of each above-zero column.
 * From these OnSave tells new, changed, untouched and emptied rows apart, and it writes the
 * differences in one unit of work before the dialog closes.
 */
#include "CMasterTableGridDlg.h"

#include "CBInputListWnd.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQSql.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include "ZQTexts.h"

#include <QDateTime>
#include <QGridLayout>
#include <QPushButton>
#include <QShortcut>

ZQ_REGISTER_VIEW(CMasterTableGridDlg);

namespace {
// Maps a column kind to the grid's cell type. For -1 BuildColumns makes no grid column, and the
// field is then neither loaded, compared nor saved.
int gridKind(int kind)
{
    switch (kind) {
    case CMasterTableGridDlg::KIND_TEXT: return GRID_TEXT;
    case CMasterTableGridDlg::KIND_PICK: return GRID_PICK;
    case CMasterTableGridDlg::KIND_DATE: return GRID_DATE;
    case CMasterTableGridDlg::KIND_DATE2: return GRID_DATE_CHRISTIAN;
    case CMasterTableGridDlg::KIND_NUMBER: return GRID_NUMBER;
    case CMasterTableGridDlg::KIND_CHECK: return GRID_CHECK;
    default: return -1;
    }
}

// QString's number conversions do not accept group separators: "1,234" would convert to 0, while
// "1234" converts as meant.
QString withoutSeparators(QString text)
{
    text.remove(QLatin1Char(','));
    return text.trimmed();
}
} // namespace

CMasterTableGridDlg::CMasterTableGridDlg(const QString& table, QWidget* parent) : CMyBaseDialog(IDD, parent), m_table(table)
{
    setWindowTitle(m_title);
    auto* lay = new QGridLayout(this);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 0, 0, 1, 3);
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(ZQRes(QStringLiteral("SAVE")), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    lay->setColumnStretch(0, 1);
    lay->addWidget(save, 1, 1);
    lay->addWidget(cancel, 1, 2);
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(f11, &QShortcut::activated, this, [this] { OnSave(); });
    // KeepAboveZero runs first, so OnCellCommitted is not called for a value that was refused and
    // put back.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_PICK)
            OnPick(col, row);
        else if (code == GN_CELL_COMMITTED && KeepAboveZero(col, row))
            OnCellCommitted(col, row);
    });
    resize(760, 420);
}

void CMasterTableGridDlg::SetTitle(const QString& title)
{
    m_title = title;
    setWindowTitle(title);
}

// The grid position stays -1 until BuildColumns runs. That happens once, so a column added
// afterwards never reaches the grid.
void CMasterTableGridDlg::AddColumn(const QString& caption, const QString& field, int width, int kind, int extra)
{
    m_cols.push_back({caption, field, width, kind, extra, -1});
}

// Call it after AddColumn for the field and before the grid is built, because BuildColumns makes
// the shadow column that holds the accepted value. A field that is unknown or not a number column
// is passed over silently.
void CMasterTableGridDlg::SetAboveZero(const QString& field)
{
    for (Column& c : m_cols)
        if (c.kind == KIND_NUMBER && c.field.compare(field, Qt::CaseInsensitive) == 0)
            c.aboveZero = true;
}

int CMasterTableGridDlg::GridColumnOf(const QString& field) const
{
    for (const Column& c : m_cols)
        if (c.gridCol >= 0 && c.field.compare(field, Qt::CaseInsensitive) == 0)
            return c.gridCol;
    return -1;
}

QString CMasterTableGridDlg::FieldOfColumn(int col) const
{
    // The test for col >= 0 keeps -1 from matching a column that has no place in the grid.
    for (const Column& c : m_cols)
        if (c.gridCol == col && col >= 0)
            return c.field;
    return QString();
}

void CMasterTableGridDlg::BuildColumns()
{
    if (m_built)
        return;
    m_built = true;
    int next = 0;
    for (Column& c : m_cols) {
        const int kind = gridKind(c.kind);
        if (kind < 0)
            continue;
        // Positions count only the columns shown to the grid: kinds text, unknown, number get 0,
        // none and 1.
        c.gridCol = next++;
        const int limit = c.kind == KIND_NUMBER ? c.extra : 999;
        m_grid->InsertColumn(c.gridCol, c.caption, c.width, kind, QString(), limit);
        // A column without width is hidden but still holds data, so it is loaded, compared and
        // saved like the others.
        if (c.width <= 0)
            m_grid->setColumnHidden(c.gridCol, true);
    }
    m_grid->SetLineColor(0xFFECEC);
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    // the cells as loaded, to tell a changed row from one left as it was
    m_grid->InsertShadowColumn(1, QStringLiteral("Loaded"));
    // Shadow columns 0 and 1 are taken above, so two above-zero columns get 2 and 3.
    int shadow = 2;
    for (Column& c : m_cols)
        if (c.gridCol >= 0 && c.aboveZero) {
            c.keptShadow = shadow;
            m_grid->InsertShadowColumn(shadow++, QStringLiteral("Kept") + c.field);
        }
}

namespace {
bool aboveZero(const QString& cell) { return withoutSeparators(cell).toDouble() > 0; }
} // namespace

QString CMasterTableGridDlg::AboveZeroRefusal(const Column& c, int row) const
{
    // Rows count from 0 in the grid and from 1 in the message.
    return ZQRes(QStringLiteral("MASTERGRID_ABOVE_ZERO")).arg(row + 1).arg(c.caption);
}

// Checks a committed cell. A value above zero is remembered as the one to return to; otherwise the
// remembered value is put back and the user is told. If 5 was accepted and 0 is typed, the cell
// shows 5 again; in a new row with nothing accepted yet it becomes empty. Cells of other columns
// pass.
bool CMasterTableGridDlg::KeepAboveZero(int col, int row)
{
    for (const Column& c : m_cols) {
        if (c.gridCol != col || !c.aboveZero)
            continue;
        if (aboveZero(m_grid->GetData(col, row))) {
            m_grid->SetShadowData(m_grid->GetData(col, row), c.keptShadow, row);
            return true;
        }
        m_grid->SetData(m_grid->GetShadowData(c.keptShadow, row), col, row);
        m_grid->SetEditAccepted(false);
        AfxMessageBox(AboveZeroRefusal(c, row), MB_ICONEXCLAMATION);
        m_grid->Select(col, row);
        return false;
    }
    return true;
}

// KeepAboveZero sees only cells that were committed, so a new row whose number was never entered
// is caught here, before anything is written.
bool CMasterTableGridDlg::RowsHaveTheirValues()
{
    const int codeCol = m_cols.size() > 0 ? m_cols[0].gridCol : -1;
    const int nameCol = m_cols.size() > 1 ? m_cols[1].gridCol : -1;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        // Only the rows the save writes: with a code and a name, new or changed.
        if (m_grid->GetData(codeCol, r).trimmed().isEmpty() || m_grid->GetData(nameCol, r).trimmed().isEmpty())
            continue;
        // A loaded row left as it was may keep an old value of zero, because the save does not
        // write it.
        if (!withoutSeparators(m_grid->GetShadowData(0, r)).isEmpty() && m_grid->GetShadowData(1, r) == RowKey(r))
            continue;
        for (const Column& c : m_cols)
            if (c.gridCol >= 0 && c.aboveZero && !aboveZero(m_grid->GetData(c.gridCol, r))) {
                // The cell is shown selected while the message names it.
                m_grid->setFocus();
                m_grid->Select(c.gridCol, r);
                AfxMessageBox(AboveZeroRefusal(c, r), MB_ICONEXCLAMATION);
                return false;
            }
    }
    return true;
}

QString CMasterTableGridDlg::CellValue(const Column& c, const QString& text) const
{
    // Empty and "0" become FALSE and other text TRUE, the form the save compares with.
    if (c.kind == KIND_CHECK)
        return text.trimmed().isEmpty() || text.trimmed() == QLatin1String("0") ? QStringLiteral("FALSE")
                                                                                 : QStringLiteral("TRUE");
    // With 4 decimals, "1.5" is shown as "1.5000"; with 2 or fewer the text stays as the database
    // gave it.
    if (c.kind == KIND_NUMBER && c.extra > 2 && !text.trimmed().isEmpty())
        return QString::number(text.toDouble(), 'f', c.extra);
    return text;
}

QString CMasterTableGridDlg::RowKey(int row) const
{
    // The comparison is on text, so changing "5" to "5.0" makes the row count as changed.
    QStringList cells;
    for (const Column& c : m_cols)
        if (c.gridCol >= 0)
            cells << m_grid->GetData(c.gridCol, row);
    return cells.join(QLatin1Char('\t'));
}

bool CMasterTableGridDlg::OnInitDialog()
{
    setWindowTitle(m_title);
    // The columns must exist before the rows, since LoadRows fills only fields that have a grid
    // position.
    BuildColumns();
    LoadRows();
    m_grid->setFocus();
    m_grid->Select(0, 0);
    return true;
}

void CMasterTableGridDlg::LoadRows()
{
    m_grid->DeleteContents();
    CQDataSource& ds = DataSource();
    // A table name cannot be bound as a parameter and goes into the SQL text, so it must be a
    // plain identifier. The grid was emptied already and stays empty on failure.
    if (!ds.IsConnect() || !ZQIsIdentifier(m_table))
        return;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM %1").arg(m_table)))
        return;
    for (bool more = !rs.IsEOF(); more; more = rs.FetchRow()) {
        const int r = m_grid->GetRecordCount();
        for (const Column& c : m_cols)
            if (c.gridCol >= 0)
                m_grid->SetData(CellValue(c, rs.GetFieldValue(c.field)), c.gridCol, r);
        m_grid->SetShadowData(rs.GetFieldValue(QStringLiteral("RowOrder")), 0, r);
        m_grid->AppendRow();
        // Taken from the grid rather than the rowset, so the formatting of CellValue does not make
        // an untouched row look changed.
        m_grid->SetShadowData(RowKey(r), 1, r);
        // A loaded value of zero is not remembered, so a refused edit there leaves the cell empty.
        for (const Column& c : m_cols)
            if (c.keptShadow >= 0 && aboveZero(m_grid->GetData(c.gridCol, r)))
                m_grid->SetShadowData(m_grid->GetData(c.gridCol, r), c.keptShadow, r);
    }
}

bool CMasterTableGridDlg::OnSave()
{
    if (!CanSave() || !RowsHaveTheirValues())
        return false;
    CQDataSource& ds = DataSource();
    if (!ZQIsIdentifier(m_table)) {
        AfxMessageBox(ZQApp().GetMyRes(QStringLiteral("SAVE_NOT_COMPLETE")), MB_ICONSTOP);
        return false;
    }
    const int codeCol = m_cols.size() > 0 ? m_cols[0].gridCol : -1;
    const int nameCol = m_cols.size() > 1 ? m_cols[1].gridCol : -1;
    // While data transfer is on, inserted rows carry the creator and changed rows the editor.
    bool stamp = CQConnectionConfig::GetValue(QStringLiteral("enableDTS")).trimmed() == QLatin1String("1");
    if (stamp) {
        TRACEERR_OFF;
        // One missing column turns the stamping off for the whole save; error reports are off
        // while the columns are looked up.
        for (const char* col : {"isexport", "CreatorCode", "CreateDateTime", "LastEditorCode", "LastEditDateT"})
            stamp = stamp && ds.Dialect().ColumnExists(ds, m_table, QString::fromLatin1(col));
        TRACEERR_ON;
    }
    const QString user = ZQApp().UserCode.left(10);
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss:00"));

    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&] {
        for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
            const QString rowOrder = withoutSeparators(m_grid->GetShadowData(0, r));
            const QString code = m_grid->GetData(codeCol, r).trimmed();
            const QString name = m_grid->GetData(nameCol, r).trimmed();
            // Clearing the code of a loaded row is how the user deletes it. This comes before the
            // next test, which would skip the row.
            if (!rowOrder.isEmpty() && code.isEmpty()) {
                if (ds.Execute(QStringLiteral("DELETE FROM %1 WHERE RowOrder = ?").arg(m_table), {rowOrder.toLongLong()}) < 0)
                    return false;
                continue;
            }
            // A row with a code but no name is passed over too: neither written nor deleted.
            if (code.isEmpty() || name.isEmpty())
                continue;
            const bool isNew = rowOrder.isEmpty();
            if (!isNew && m_grid->GetShadowData(1, r) == RowKey(r))
                continue; // as loaded: nothing to write
            ClearFieldDataTemp();
            for (const Column& c : m_cols) {
                if (c.gridCol < 0)
                    continue;
                const QString text = m_grid->GetData(c.gridCol, r);
                switch (c.kind) {
                case KIND_DATE:
                case KIND_DATE2:
                    AddFieldForSave(c.field, text, ZQFIELD_DATE);
                    break;
                case KIND_NUMBER:
                    // The separators go first, so "1,250.50" is saved as 1250.5 and not as 0.
                    AddFieldForSave(c.field, withoutSeparators(text).toDouble(), c.extra);
                    break;
                case KIND_CHECK:
                    AddFieldForSave(c.field, text == QLatin1String("TRUE") ? 1 : 0);
                    break;
                default:
                    AddFieldForSave(c.field, text);
                }
            }
            if (stamp) {
                // Reset for inserted and changed rows alike; only the user and time fields differ
                // between the two.
                AddFieldForSave(QStringLiteral("isexport"), 0);
                AddFieldForSave(isNew ? QStringLiteral("CreatorCode") : QStringLiteral("LastEditorCode"), user);
                AddFieldForSave(isNew ? QStringLiteral("CreateDateTime") : QStringLiteral("LastEditDateT"), now);
            }
            // An insert must add exactly one row, while an update fails only on a negative result,
            // so matching no row is accepted.
            if (isNew ? InsertDB(m_table) != 1
                      : UpdateDB(m_table, QStringLiteral("RowOrder = ?"), {rowOrder.toLongLong()}) < 0)
                return false;
        }
        return true;
    });
    // The dialog stays open with the user's entries, so the save can be tried again.
    if (!ok)
        return false;
    EndDialog(IDOK_CODE);
    return true;
}

void CMasterTableGridDlg::PickAccount(int col, int row)
{
    CQRowset rs(DataSource());
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    // The cell changes only when the browse succeeds and the rowset stands on a row; the selection
    // returns to the cell either way.
    if (list.Browse2(rs, QStringLiteral("GLChartOfAccountConfig")) && !rs.IsEOF())
        m_grid->SetData(rs.GetFieldValue(QStringLiteral("Code")), col, row);
    m_grid->Select(col, row);
}
