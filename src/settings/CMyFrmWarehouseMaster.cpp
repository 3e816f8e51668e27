/*
 * Edits the whole shelf table in one grid: the constructor builds the columns, binds the save
 * command and then loads the rows. Changes compares the grid with the stored shelves by code, and
 * both the unsaved-changes question and the rights check of Save rest on its three answers. Save
 * checks the rows first, then the rights, and only then deletes and reinserts the table inside one
 * unit of work. Rows without a code are passed over by the comparison, the checks and the writing
 * alike.
 */
#include "CMyFrmWarehouseMaster.h"

#include "CBInputListWnd.h"
#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QHash>
#include <QSet>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CMyFrmWarehouseMaster);

CMyFrmWarehouseMaster::CMyFrmWarehouseMaster() : CMyBaseFormView(IDD)
{
    SetUserAuthorization(kCommand);
    setWindowTitle(ZQApp().GetMenuRes(QStringLiteral("110035")));
    auto* lay = new QVBoxLayout(this);
    auto* caption = RegisterControlT(IDC_CAPTION, new QLabel(this));
    caption->setAlignment(Qt::AlignCenter);
    caption->setText(ZQRes("F5_COPY") + QLatin1Char(' ') + ZQRes(QStringLiteral("WAREHOUSE_ITEM")));
    lay->addWidget(caption);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 1);
    m_grid->SetDataSource(&DataSource());
    m_grid->InsertColumn(COL_CODE, ZQRes(QStringLiteral("SHELF_ID")), 100, GRID_TEXT);
    m_grid->InsertColumn(COL_NAME, ZQRes(QStringLiteral("SHELF_NAME")), 250, GRID_TEXT);
    m_grid->InsertColumn(COL_WH, ZQRes(QStringLiteral("WAREHOUSE_ITEM")), 250, GRID_LIST);
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    // The first call gives the columns of the drop-down list and the second the query that fills
    // it. Both captions go into one arg call, so a caption that itself held "%2" would not be
    // filled in again.
    m_grid->AddComboData(COL_WH, QStringLiteral("%1,Code,50^%2,Name,150").arg(ZQRes(QStringLiteral("CODE")), ZQRes(QStringLiteral("UNITCODE"))));
    m_grid->AddComboData(COL_WH, QStringLiteral("SELECT Code, Name FROM ZQWarehouse ORDER BY RowOrder LIMIT 50"));
    m_grid->SetLineColor(0xE6E6FF);
    m_grid->SetOtherCommandIcon(196);
    m_grid->SetDeleteSelectRow(0);
    // The grid is saved as a whole: the record bar's save, the window menu's
    // and F11 write it.
    BindRecordCommand(ZQRecCmd::Save, [this] { Save(); }, [this] {
        // One of the three rights is enough to enable the command, because what a save needs is
        // known only once the grid is compared; Save then asks for exactly those rights.
        return HasRight(QStringLiteral("IsInsert")) || HasRight(QStringLiteral("IsEdit")) || HasRight(QStringLiteral("IsDelete"));
    });
    // Loading comes last since it needs the columns and the data source set above.
    Load();
}

void CMyFrmWarehouseMaster::Load()
{
    m_grid->DeleteContents();
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT Code, Name, WHCode FROM ZQShelf ORDER BY Code")) && !rs.IsEOF()) {
        const int n = int(rs.GetRecordCount());
        CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, n);
        // Open already stands on the first row, so the fetch comes at the end of each pass;
        // fetching first would lose that row.
        for (bool more = true; more; more = rs.FetchRow()) {
            // The divisor is at least 1, so a record count of 0 cannot divide by zero. With 50 of
            // 200 rows in the grid the text shows 25%.
            bar.SetText(QStringLiteral("%1% Complete").arg(m_grid->GetRecordCount() * 100 / std::max(1, n)));
            const int r = m_grid->GetRecordCount();
            // Rowset fields count from 1 and grid columns from 0; the SELECT order must therefore
            // match COL_CODE, COL_NAME, COL_WH.
            for (int c = 0; c < 3; ++c)
                m_grid->SetData(rs.GetFieldValue(c + 1), c, r);
            m_grid->AppendRow();
            bar.StepIt();
        }
    }
    m_grid->Select(0, 0);
}

void CMyFrmWarehouseMaster::CopyWarehouse()
{
    const int r = m_grid->GetSelectRow();
    // Row 0 has no row above to copy from. A row equal to the record count is allowed: it is the
    // one after the last record. A filled cell is never overwritten.
    if (r <= 0 || r > m_grid->GetRecordCount() || !m_grid->GetData(COL_WH, r).trimmed().isEmpty())
        return;
    m_grid->SetData(m_grid->GetData(COL_WH, r - 1), COL_WH, r);
    // Moving one row down lets repeated F5 presses fill a run of empty cells.
    m_grid->Select(COL_WH, r + 1);
}

// With A1 and A2 stored and a grid of A1 renamed plus A3, all three answers are true: A3 is an
// insert, A1 an edit, A2 a delete. A changed code therefore counts as an insert and a delete, not
// as an edit.
void CMyFrmWarehouseMaster::Changes(bool& inserts, bool& edits, bool& deletes) const
{
    // The list replaces the stored shelves: what it adds, changes and drops.
    QHash<QString, QString> stored; // code -> name and warehouse
    {
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT Code, Name, WHCode FROM ZQShelf")))
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
                stored.insert(rs.GetFieldValue(1).trimmed(),
                              rs.GetFieldValue(2).trimmed() + QLatin1Char('\t') + rs.GetFieldValue(3).trimmed());
    }
    inserts = edits = deletes = false;
    QSet<QString> listed;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString code = m_grid->GetData(COL_CODE, r).trimmed();
        if (code.isEmpty())
            continue;
        listed.insert(code);
        const QString now = m_grid->GetData(COL_NAME, r).trimmed() + QLatin1Char('\t') + m_grid->GetComboData(COL_WH, r).trimmed();
        const auto it = stored.constFind(code);
        if (it == stored.constEnd())
            inserts = true;
        else
            edits |= *it != now;
    }
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
        deletes |= !listed.contains(it.key());
}

bool CMyFrmWarehouseMaster::HasUnsavedChanges() const
{
    // Without an enabled save there is nothing to offer the user, and the query in Changes is
    // spared.
    if (!IsRecordCommandEnabled(ZQRecCmd::Save))
        return false;
    bool inserts = false, edits = false, deletes = false;
    Changes(inserts, edits, deletes);
    return inserts || edits || deletes;
}

bool CMyFrmWarehouseMaster::Save()
{
    const int rows = m_grid->GetRecordCount();
    // A grid with no rows ends here, before the DELETE, so the stored shelves stay.
    if (rows == 0)
        return false;
    for (int r = 0; r < rows; ++r) {
        if (m_grid->GetData(COL_CODE, r).trimmed().isEmpty())
            continue;
        const bool noName = m_grid->GetData(COL_NAME, r).trimmed().isEmpty();
        if (noName || m_grid->GetComboData(COL_WH, r).isEmpty()) {
            // Grid rows count from 0, the message from 1: row 4 is reported as 5.
            AfxMessageBox(QStringLiteral("%1 %2 %3").arg(ZQRes(QStringLiteral("LIST_AT"))).arg(r + 1)
                              .arg(ZQRes(noName ? QStringLiteral("NOT_SET_SHELFNAME") : QStringLiteral("NOT_SET_WHCODE"))));
            m_grid->Select(noName ? COL_NAME : COL_WH, r);
            return false;
        }
    }
    CQDataSource& ds = DataSource();
    bool inserts = false, edits = false, deletes = false;
    Changes(inserts, edits, deletes);
    // The rights follow the net difference, not the DELETE and INSERT statements used below;
    // renaming a shelf asks for the edit right alone.
    if (!RequireRights(inserts, edits, deletes))
        return false;
    const bool stamp = CQConnectionConfig::GetValue(QStringLiteral("enableDTS")).trimmed() == QLatin1String("1");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = ZQRunUnitOfWork(ds, [&] {
        // Only a negative result is a failure; 0 deleted rows is normal when the table is still
        // empty.
        if (ds.Execute(QStringLiteral("DELETE FROM ZQShelf")) < 0)
            return false;
        for (int r = 0; r < rows; ++r) {
            const QString code = m_grid->GetData(COL_CODE, r).trimmed();
            if (code.isEmpty())
                continue;
            CMakeSQLScript s;
            s.AddFieldForSave(QStringLiteral("Code"), code);
            s.AddFieldForSave(QStringLiteral("Name"), m_grid->GetData(COL_NAME, r));
            s.AddFieldForSave(QStringLiteral("WHCode"), m_grid->GetComboData(COL_WH, r));
            if (stamp)
                s.AddFieldForSave(QStringLiteral("isexport"), 0);
            if (s.InsertDB(ds, QStringLiteral("ZQShelf")) != 1)
                return false;
        }
        return true;
    });
    // The wait cursor is taken off on success and failure alike, before the message waits for the
    // user.
    QApplication::restoreOverrideCursor();
    AfxMessageBox(ZQRes(ok ? QStringLiteral("SAVE_DATA_COMPLETE") : QStringLiteral("SAVE_NOT_COMPLETE")));
    return ok;
}

void CMyFrmWarehouseMaster::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        CopyWarehouse();
    } else if (e->key() == Qt::Key_F11) {
        ExecuteRecordCommand(ZQRecCmd::Save);
    } else {
        CMyBaseFormView::keyPressEvent(e);
        // Returns before the accept below, leaving the event's state to the base class.
        return;
    }
    e->accept();
}
