#pragma once
// Changing the shape of a statement sheet: rows and columns made, copied,
// moved and deleted, cells pasted and renamed, column widths given and taken
// back. The view's commands call these; they know no window.

#include "ZQFinanceRecords.h"
#include "zq_statements_export.h"

class CQDataSource;

namespace ZQSheetEdit {
// Count empty rows before the given row (null: at the end): a label cell
// "*** NEW ROW ***" in column 0 and formula cells named C<k+1>R<next row>.
ZQ_STATEMENTS_EXPORT void InsertEmptyRows(ZQSheetData& sheet, _ROW_OBJECT* before, int count);
// One row per account of the chart from..to, in code order; with withFormula
// the last column of a detail account reads ACC(code), with withCode the
// label is "(code)name" (the account's name as the clerk sees it). Rows added.
ZQ_STATEMENTS_EXPORT int InsertChartRows(ZQSheetData& sheet, CQDataSource& ds, _ROW_OBJECT* before, const QString& from, const QString& to,
                    bool withFormula, bool withCode);
// A column of empty formula cells named <name>R1, R2 ... at position (-1 or the count: at the end).
ZQ_STATEMENTS_EXPORT bool InsertEmptyColumn(ZQSheetData& sheet, int position, const QString& width, const QString& caption, const QString& name);
// A copy of the source column; a period shift of 1 or 2 moves each copied
// period one period on or back.
ZQ_STATEMENTS_EXPORT bool InsertCopiedColumn(ZQSheetData& sheet, int position, int source, const QString& width, int periodShift,
                        const QString& caption, const QString& name);
// Adds (sign +1) or takes (sign -1) a width, in units or percent, from a column.
ZQ_STATEMENTS_EXPORT void AdjustColumnWidth(ZQSheetData& sheet, int column, const QString& width, int sign);
// The column's entries and its cells removed; its width given back to column 0.
ZQ_STATEMENTS_EXPORT bool DeleteColumn(ZQSheetData& sheet, int column);
// Count rows from the given row down (fewer at the end of the sheet). Rows deleted.
ZQ_STATEMENTS_EXPORT int DeleteRows(ZQSheetData& sheet, _ROW_OBJECT* first, int count);
// Names every formula cell of the columns from 1 "<column>R<n>", n counting rows from 1.
ZQ_STATEMENTS_EXPORT void RenumberCells(ZQSheetData& sheet);
ZQ_STATEMENTS_EXPORT void RenameColumnCells(ZQSheetData& sheet, int column);
// The columns named C1, C2 ... one per caption, each printed.
ZQ_STATEMENTS_EXPORT void NameColumnsInOrder(ZQSheetData& sheet);
// Pastes one cell onto another of the same kind (a formula cell keeps its
// name); false for a label cell and a formula cell.
ZQ_STATEMENTS_EXPORT bool PasteCell(_FS_CELL_OBJECT& target, const _FS_CELL_OBJECT& source);
// Empties a cell's text and, of a formula cell, its period and value.
ZQ_STATEMENTS_EXPORT void ClearCell(_FS_CELL_OBJECT& cell);
ZQ_STATEMENTS_EXPORT int RowIndex(const ZQSheetData& sheet, const _ROW_OBJECT* row);

// One row of a three-column sheet from a script line "indent$label$formula2$formula3"
// (indent "CENTER": a bold header row centred across the sheet). Empty lines give nothing.
ZQ_STATEMENTS_EXPORT void ParseScriptLine(ZQSheetData& sheet, const QString& line);
// Every line of a script file, the last one too when no line break ends it;
// false when the file cannot be read.
ZQ_STATEMENTS_EXPORT bool LoadScript(ZQSheetData& sheet, const QString& path);
// Every formula cell that has no period of its own takes the given one
// (header rows left alone).
ZQ_STATEMENTS_EXPORT void SetMissingPeriods(ZQSheetData& sheet, const QString& period);
// In every formula of a column (header rows left alone), the keyword's
// qualifier replaced by the new one, added when missing, dropped when the new
// one is empty.
ZQ_STATEMENTS_EXPORT void ReplaceColumnCondition(ZQSheetData& sheet, int column, const QString& keyword, const QString& qualifier);
// Every formula of a column made from the template, "#" standing for the cell's row number.
ZQ_STATEMENTS_EXPORT void FillColumnFromTemplate(ZQSheetData& sheet, int column, const QString& formulaTemplate);
} // namespace ZQSheetEdit
