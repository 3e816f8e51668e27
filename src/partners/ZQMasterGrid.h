#pragma once
// The grid pages of the master cards keep rows of their own tables. A table
// per page maps each column of the table to a grid cell (visible or hidden)
// and says how the value is read and written; loading a row and writing one
// back then follow the table. Rows that mirror stored rows keep their
// RowOrder in the hidden column "RowOrder".

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

#include "zq_partners_export.h"

class CBInputListWnd;
class CQDataSource;
class CQRowset;
class QWidget;
class ZQDataHost;

enum ZQGridValue : int {
    GV_TEXT,    // text as it stands
    GV_INT,     // whole number
    GV_WHOLE,   // whole number kept in a text column (empty stays empty)
    GV_NUMBER,  // number (thousands separators removed)
    GV_DATE,    // date
    GV_CHECK,   // "TRUE" / "FALSE" cell, stored 1 / 0
    GV_CODE,    // the code behind a list cell (or the entry number of a choice cell)
};

struct ZQ_PARTNERS_EXPORT ZQGridColumn {
    const char* column; // the table's column
    int cell;           // visible column, or hidden column with hidden set
    bool hidden;
    int value = GV_TEXT;
    int decimals = 2;   // of a number shown in the grid
};
using ZQGridColumns = std::span<const ZQGridColumn>;

// Puts the current row of the rowset into grid row r (the row being built
// when r is the record count; the caller appends it).
ZQ_PARTNERS_EXPORT void ZQGridPutRow(CBInputListWnd* grid, int r, const CQRowset& rs, ZQGridColumns columns);
// Adds grid row r's values to the field list.
ZQ_PARTNERS_EXPORT void ZQGridRowFields(const CBInputListWnd* grid, int r, ZQGridColumns columns, ZQDataHost& fields);
// The stored row number of grid row r (0 when the row was never stored).
ZQ_PARTNERS_EXPORT qint64 ZQGridRowOrder(const CBInputListWnd* grid, int r);
// Narrows the unit list of the next list that opens to the item's units: its
// packing units when it keeps several, else its stock unit alone.
ZQ_PARTNERS_EXPORT void ZQNarrowUnitList(CBInputListWnd* grid, CQDataSource& ds, const QString& itemCode);
// The items a clerk picks for a grid's item cell: with Shift held the item
// finder of the configuration key (any number of items), otherwise the key's
// look-up list, started with the text being edited and narrowed by the extra
// condition (one item). The codes picked, in order; empty when none.
ZQ_PARTNERS_EXPORT QStringList ZQPickItems(QWidget* parent, CQDataSource& ds, const CBInputListWnd* grid, const QString& configKey,
                        const QString& exFilter = QString());
// Puts picked codes into a grid: the first into the cell (and its open
// editor), each further one into a new line at the end; filled(row) runs for
// every line given a code. The cell is selected again afterwards.
ZQ_PARTNERS_EXPORT void ZQPutPickedCodes(CBInputListWnd* grid, int col, int row, const QStringList& codes,
                      const std::function<void(int row)>& filled);
// Makes the column's "TRUE" row the only one: every other row becomes "FALSE".
ZQ_PARTNERS_EXPORT void ZQGridOnlyChecked(CBInputListWnd* grid, int col, int checkedRow);


// Writes the lines of a master row (the table's MasterCode, LineNumber the
// grid position from 0) from the grid in one pass: a stored line whose key
// cell was emptied is removed, a new line without a key is skipped unless
// keepEmptyNew, every other line is inserted or updated by its RowOrder with
// what addFields puts in the field list. Lines of a master that was given a
// new code follow it. False when a statement failed.
ZQ_PARTNERS_EXPORT bool ZQSaveMasterLines(CQDataSource& ds, ZQDataHost& fields, const CBInputListWnd* grid, const QString& table,
                       const QString& code, const QString& oldCode, int keyCol, bool keepEmptyNew,
                       const std::function<void(int row)>& addFields);
