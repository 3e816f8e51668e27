/*
 * Keeps one grid of an item's lines in step with a database table. A page made from a table
 * describes its columns once, and that mapping drives both filling the grid and turning its rows
 * back into fields. A loaded row carries its RowOrder in hidden cell 0, which is how a later save
 * tells a stored line from a new one. Saving goes either line by line against RowOrder or by
 * deleting the item's rows and inserting again. Both ways refill the page's one field list for
 * each line and stop at the first failing statement, without undoing the ones before it.
 */
#include "CICItemGridPage.h"

#include "CBInputListWnd.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMasterGrid.h"
#include "ZQPartnerFormView.h"
#include "ZQTexts.h"

#include <QGridLayout>

bool ZQItemExportMark() { return ZQDataTransferOn(); }

CICItemGridPage::CICItemGridPage(int dialogId, QWidget* parent, int gridId) : CZQMasterPage(dialogId, {}, parent)
{
    m_grid = RegisterControlT(gridId, new CBInputListWnd(this, gridId));
    m_grid->SetDataSource(&DataSource());
    m_grid->SetLineColor(16772332);
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    CZQMasterPage::Grid()->addWidget(m_grid, 0, 0);
}

CICItemGridPage::CICItemGridPage(int dialogId, const ZQItemGridTable& table, std::span<const ZQItemGridDef> defs,
                                 QWidget* parent, int gridId)
    : CICItemGridPage(dialogId, parent, gridId)
{
    // Only the pointers in the description are copied, so its strings have to live as long as the
    // page, as string literals do.
    m_table = table;
    m_grid->SetLineColor(0xFFECEC);
    int cell = 0;
    for (const ZQItemGridDef& d : defs) {
        const QString caption = QString::fromLatin1(d.caption);
        // A caption written "=text" is shown as it is; any other is a text key.
        m_grid->InsertColumn(cell, caption.startsWith(QLatin1Char('=')) ? caption.mid(1) : ZQRes(caption), d.width, d.kind,
                             QString(), d.limit);
        if (d.list) {
            m_grid->AddComboData(cell, QStringLiteral("%1,Code,50^%2,Name,150")
                                           .arg(ZQRes(QStringLiteral("CODE")), ZQRes(QString::fromLatin1(d.listName))));
            m_grid->AddComboData(cell, QString::fromLatin1(d.list));
            m_grid->AddComboData(cell, QStringLiteral("Code"));
        }
        // A definition without a column gets a grid cell but no mapping, so LoadRows and SaveRows
        // pass it by. The cell is still counted, which keeps a cell's number equal to its place in
        // defs. A limit of 999 reaches the grid unchanged but is kept as 0 in the mapping.
        if (d.column)
            m_columns.push_back({d.column, cell, false, d.value, d.limit == 999 ? 0 : d.limit});
        ++cell;
    }
}

void CICItemGridPage::ClearPage() { m_grid->DeleteContents(); }

void CICItemGridPage::AddBelowGrid(QWidget* w) { CZQMasterPage::Grid()->addWidget(w, 1, 0); }

void CICItemGridPage::KeepColumnHidden(const char* column, int shadowCell, const QString& shadowName)
{
    // This redirects the mapping and does not move values already in the grid, so it belongs
    // before LoadRows. A column name that is not mapped still adds the hidden column but redirects
    // nothing.
    const int cell = m_grid->InsertShadowColumn(shadowCell, shadowName);
    for (ZQGridColumn& c : m_columns)
        if (qstrcmp(c.column, column) == 0) {
            c.cell = cell;
            c.hidden = true;
        }
}

QString CICItemGridPage::itemColumn() const
{
    return m_table.itemColumn ? QString::fromLatin1(m_table.itemColumn) : QStringLiteral("ItemCode");
}

QString CICItemGridPage::fixedCondition() const
{
    // The text is put directly behind a "?", hence the leading space. With fixedColumn "Kind" and
    // fixedValue 2 it reads " AND Kind = 2".
    return m_table.fixedColumn ? QStringLiteral(" AND %1 = %2").arg(QString::fromLatin1(m_table.fixedColumn)).arg(m_table.fixedValue)
                               : QString();
}

void CICItemGridPage::LoadRows(const QString& code)
{
    m_grid->DeleteContents();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3 ORDER BY %4")
                     .arg(QString::fromLatin1(m_table.table), itemColumn(), fixedCondition(), QString::fromLatin1(m_table.order)),
                 {code}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // The row is filled at the index just past the counted rows and only then appended, so r
        // has to be read again for each record.
        const int r = m_grid->GetRecordCount();
        ZQGridPutRow(m_grid, r, rs, m_columns);
        m_grid->SetShadowData(rs.GetFieldValue(QStringLiteral("RowOrder")), 0, r);
        if (m_rowLoaded)
            m_rowLoaded(r);
        m_grid->AppendRow();
    }
}

bool CICItemGridPage::SaveRows(const QString& code, const QString& oldCode, bool isNew)
{
    const int key = m_table.keyCell;
    CQDataSource& ds = DataSource();
    const bool numbered = ds.Dialect().ColumnExists(ds, QString::fromLatin1(m_table.table), QStringLiteral("LineNumber"));
    return SaveRowOrderLines(
        QString::fromLatin1(m_table.table), code, oldCode, isNew,
        [this, key](int r) { return m_grid->GetData(key, r).trimmed().isEmpty(); },
        [this, numbered](int r) {
            ZQGridRowFields(m_grid, r, m_columns, *this);
            if (m_table.fixedColumn)
                AddFieldForSave(QString::fromLatin1(m_table.fixedColumn), m_table.fixedValue);
            // The number is the grid row, so skipped lines leave gaps: with row 1 empty, rows 0
            // and 2 are stored as 0 and 2.
            if (numbered)
                AddFieldForSave(QStringLiteral("LineNumber"), r);
        });
}

bool CICItemGridPage::SaveRowOrderLines(const QString& table, const QString& code, const QString& oldCode, bool isNew,
                                        const std::function<bool(int r)>& keyEmpty,
                                        const std::function<void(int r)>& addFields)
{
    CQDataSource& ds = DataSource();
    // This is the code the stored lines still carry. When an item is renamed from A1 to A2, its
    // lines are found under A1 and the update writes A2 into them.
    const QString key = isNew || oldCode.isEmpty() ? QString() : oldCode;
    if (!key.isEmpty()) {
        // Stored lines no longer on the grid go first, before new lines get
        // row numbers of their own.
        QStringList kept;
        for (int r = 0; r < m_grid->GetRecordCount(); ++r)
            if (const qint64 ro = ZQGridRowOrder(m_grid, r); ro != 0 && !keyEmpty(r))
                kept << QString::number(ro);
        QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?%3").arg(table, itemColumn(), fixedCondition());
        // With nothing kept the NOT IN part is left out, and the delete takes every line of the
        // key that meets the fixed condition.
        if (!kept.isEmpty())
            sql += QStringLiteral(" AND RowOrder NOT IN (%1)").arg(kept.join(QLatin1Char(',')));
        if (ds.Execute(sql, {key}) < 0)
            return false;
    }
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        // The grid of a copied item may still hold the RowOrder values of its source; 0 turns
        // those lines into inserts and leaves the source's rows alone.
        const qint64 rowOrder = key.isEmpty() ? 0 : ZQGridRowOrder(m_grid, r);
        if (keyEmpty(r))
            continue; // a stored one went above; a new one is not written
        ClearFieldDataTemp();
        AddFieldForSave(itemColumn(), code);
        addFields(r);
        if (ZQItemExportMark())
            AddFieldForSave(QStringLiteral("isexport"), 0);
        const long w = rowOrder == 0
                           ? InsertDB(table)
                           : UpdateDB(table, QStringLiteral("%1 = ? AND RowOrder = ?").arg(itemColumn()), {key, rowOrder});
        // An insert has to report exactly one row, while an update fails only on a negative
        // result.
        if (w < 0 || (rowOrder == 0 && w != 1))
            return false;
    }
    return true;
}

bool CICItemGridPage::SaveReplaceAll(const QString& table, const QString& code, const QString& oldCode,
                                     const std::function<bool(int r)>& keyEmpty,
                                     const std::function<void(int r)>& addFields)
{
    CQDataSource& ds = DataSource();
    // There is no isNew here: rows under any non-empty oldCode are deleted, so a caller saving a
    // copy has to pass an empty one. The item column is ItemCode whatever m_table names, and the
    // fixed condition is not applied.
    if (!oldCode.isEmpty() && ds.Execute(QStringLiteral("DELETE FROM %1 WHERE ItemCode = ?").arg(table), {oldCode}) < 0)
        return false;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        if (keyEmpty(r))
            continue;
        ClearFieldDataTemp();
        AddFieldForSave(QStringLiteral("ItemCode"), code);
        addFields(r);
        if (ZQItemExportMark())
            AddFieldForSave(QStringLiteral("isexport"), 0);
        if (InsertDB(table) != 1)
            return false;
    }
    return true;
}
