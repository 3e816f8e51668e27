/*
 * Moves rows between database tables and an input grid, following a column table that names the
 * cell and value kind of each field. ZQGridPutRow fills a grid row from a rowset, and
 * ZQGridRowFields turns one back into save fields. ZQSaveMasterLines writes a whole grid under its
 * master code, using the hidden RowOrder to tell stored lines from new ones. The other functions
 * help the user fill cells: they narrow the unit list, pick items, spread picked codes over lines
 * and keep a single row checked.
 */
#include "ZQMasterGrid.h"

#include "CBInputListWnd.h"
#include "CExQList.h"
#include "CMyDlgFindGoods2.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDataHost.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSql.h"

#include <QGuiApplication>

namespace {
// Hidden cells live in the shadow data and are read from there whatever their kind; GV_CODE
// matters only for a visible cell, where the shown text differs from the code.
QString cell(const CBInputListWnd* g, const ZQGridColumn& c, int r)
{
    if (c.hidden)
        return g->GetShadowData(c.cell, r);
    return c.value == GV_CODE ? g->GetComboData(c.cell, r) : g->GetData(c.cell, r);
}
} // namespace

void ZQGridPutRow(CBInputListWnd* grid, int r, const CQRowset& rs, ZQGridColumns columns)
{
    for (const ZQGridColumn& c : columns) {
        const QString name = QString::fromLatin1(c.column);
        QString text = rs.GetFieldValue(name);
        switch (c.value) {
        case GV_CHECK: text = text.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); break;
        case GV_NUMBER:
            // A hidden number keeps its stored text, so it is not rounded to the display decimals
            // and comes back unchanged when the row is saved.
            if (!c.hidden)
                text = rs.IsNull(name) ? QString() : MoneyType(rs.GetFieldValueDouble(name), c.decimals);
            break;
        // NULL becomes an empty cell, which keeps it distinct from a stored 0 on screen.
        case GV_INT: text = rs.IsNull(name) ? QString() : QString::number(rs.GetFieldValueInt(name)); break;
        default: break;
        }
        if (c.hidden)
            grid->SetShadowData(text, c.cell, r);
        else
            grid->SetData(text, c.cell, r);
    }
}

void ZQGridRowFields(const CBInputListWnd* grid, int r, ZQGridColumns columns, ZQDataHost& fields)
{
    for (const ZQGridColumn& c : columns) {
        const QString name = QString::fromLatin1(c.column);
        const QString text = cell(grid, c, r);
        switch (c.value) {
        case GV_INT: fields.AddFieldForSave(name, int(MoneyValue(text, 0))); break;
        case GV_WHOLE:
            // An empty cell stays an empty string instead of turning into "0"; "1,250" is written
            // as "1250".
            fields.AddFieldForSave(name, text.trimmed().isEmpty() ? QString() : QString::number(qint64(MoneyValue(text, 0))));
            break;
        case GV_NUMBER: fields.AddFieldForSave(name, MoneyValue(text, 6), 6); break;
        case GV_DATE: fields.AddFieldForSave(name, text, ZQFIELD_DATE); break;
        case GV_CHECK: fields.AddFieldForSave(name, text.trimmed().toUpper() == QLatin1String("TRUE") ? 1 : 0); break;
        default: fields.AddFieldForSave(name, text); break;
        }
    }
}

qint64 ZQGridRowOrder(const CBInputListWnd* grid, int r)
{
    // Group separators would make the conversion fail, so "12,345" is stripped to 12345 first.
    // Empty or non-numeric text gives 0, which callers read as "not stored yet".
    return grid->GetShadowData(QStringLiteral("RowOrder"), r).remove(QLatin1Char(',')).trimmed().toLongLong();
}

void ZQNarrowUnitList(CBInputListWnd* grid, CQDataSource& ds, const QString& itemCode)
{
    // Without an item code the filter already set on the grid is left as it is.
    if (itemCode.trimmed().isEmpty())
        return;
    QString stockUnit;
    const bool several = GetItemStockUnit(ds, itemCode.trimmed(), stockUnit);
    grid->SetComboFilter(several ? QStringLiteral("Code IN (SELECT UnitCode FROM ZQStkPacking WHERE ItemCode = %1)")
                                       .arg(ZQQuote(itemCode.trimmed()))
                                 : QStringLiteral("Code = %1").arg(ZQQuote(stockUnit)));
}

QStringList ZQPickItems(QWidget* parent, CQDataSource& ds, const CBInputListWnd* grid, const QString& configKey,
                        const QString& exFilter)
{
    QStringList codes;
    // Shift is read at the moment of the call. On this path exFilter is not used and several codes
    // can come back.
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) {
        CMyDlgFindGoods2 finder(parent);
        finder.SetDataSource(&ds);
        CQRowset picked(ds);
        if (finder.LoadTransFindConfig(picked, configKey) && picked.IsOpen())
            for (bool more = !picked.IsEOF(); more; more = picked.FetchRow())
                codes << picked.GetFieldValue(QStringLiteral("Code")).trimmed();
        return codes;
    }
    CExQList list(parent);
    list.SetDataFolder(ZQApp().GetDataFolder());
    list.SetExFilter(exFilter);
    CQRowset rs(ds);
    if (list.Browse2(rs, configKey, grid->GetControlData()) && !rs.IsEOF())
        codes << rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    return codes;
}

void ZQPutPickedCodes(CBInputListWnd* grid, int col, int row, const QStringList& codes,
                      const std::function<void(int row)>& filled)
{
    for (int i = 0; i < codes.size(); ++i) {
        // With three lines, row 1 and codes A, B, C, A goes into row 1, B into row 3 and C into
        // row 4, because the record count grows with each append.
        const int r = i == 0 ? row : grid->GetRecordCount();
        grid->SetData(codes[i], col, r);
        // An open editor holds its own text, so it is given the code as well as the cell beneath
        // it.
        if (i == 0 && grid->IsEditing())
            grid->SetControlData(codes[i]);
        // A row index equal to the record count is the line still being built; appending it makes
        // it a real line before filled runs on it.
        if (r == grid->GetRecordCount())
            grid->AppendRow();
        if (filled)
            filled(r);
    }
    grid->Select(col, row);
}

// Leaves checkedRow itself untouched, so the caller has to set its "TRUE"; an index outside the
// grid, such as -1, unchecks all rows.
void ZQGridOnlyChecked(CBInputListWnd* grid, int col, int checkedRow)
{
    for (int r = 0; r < grid->GetRecordCount(); ++r)
        if (r != checkedRow)
            grid->SetData(QStringLiteral("FALSE"), col, r);
}

// Stops at the first failure without undoing statements already run, so a caller that needs all or
// nothing has to provide the transaction. addFields is called unchecked and must not be empty.
bool ZQSaveMasterLines(CQDataSource& ds, ZQDataHost& fields, const CBInputListWnd* grid, const QString& table,
                       const QString& code, const QString& oldCode, int keyCol, bool keepEmptyNew,
                       const std::function<void(int row)>& addFields)
{
    const bool isNew = oldCode.isEmpty();
    // Runs before the loop, because the statements below look for stored lines under the new code.
    if (!isNew && oldCode != code
        && ds.Execute(QStringLiteral("UPDATE %1 SET MasterCode = ? WHERE MasterCode = ?").arg(table), {code, oldCode}) < 0)
        return false;
    for (int r = 0; r < grid->GetRecordCount(); ++r) {
        // For a new master each line counts as unsaved, even if the grid still holds RowOrder
        // values from another one.
        const qint64 rowOrder = isNew ? 0 : ZQGridRowOrder(grid, r);
        const bool noKey = grid->GetData(keyCol, r).trimmed().isEmpty();
        if (rowOrder != 0 && noKey) {
            if (ds.Execute(QStringLiteral("DELETE FROM %1 WHERE RowOrder = ? AND MasterCode = ?").arg(table), {rowOrder, code}) < 0)
                return false;
            continue;
        }
        if (noKey && !keepEmptyNew)
            continue;
        // The same field list serves each line in turn, so it is emptied first to keep values of
        // the previous line out of this one.
        fields.ClearFieldDataTemp();
        fields.AddFieldForSave(QStringLiteral("MasterCode"), code);
        // This is the grid position, so skipped or deleted lines leave gaps: with row 1 skipped,
        // the numbers are 0 and 2.
        fields.AddFieldForSave(QStringLiteral("LineNumber"), r);
        addFields(r);
        const long w = rowOrder == 0
                           ? fields.InsertDB(table)
                           : fields.UpdateDB(table, QStringLiteral("MasterCode = ? AND RowOrder = ?"), {code, rowOrder});
        // An insert must report exactly one row, while an update fails only on a negative result.
        if (w < 0 || (rowOrder == 0 && w != 1))
            return false;
    }
    return true;
}
