#pragma once
// A statement sheet leaving the program: the text each cell shows, the XML
// file in code page 874 and the spreadsheet file.

#include "ZQFinanceRecords.h"

#include <functional>

#include "zq_statements_export.h"

// What a cell shows. Display mode 0 or 3: the formula; 1: the cell's name;
// 2: the value as an amount, negative amounts in parentheses, with or
// without separators as the cell says. A label cell shows its text; an
// empty value or an error shows as it is.
ZQ_STATEMENTS_EXPORT QString ZQCellText(const _FS_CELL_OBJECT& cell, int displayMode);
// The text of a cell in an export: a label after its indent in blanks, a
// value as an amount with separators whatever the cell shows.
ZQ_STATEMENTS_EXPORT QString ZQCellExportText(const _FS_CELL_OBJECT& cell);

using ZQTitleExpander = std::function<void(QString&)>;
// The XML file: false when it cannot be written.
ZQ_STATEMENTS_EXPORT bool ZQExportSheetXml(const ZQSheetData& sheet, const QString& path);
// The spreadsheet: table "ZQFinanceSheet", columns C1.., the titles first.
ZQ_STATEMENTS_EXPORT bool ZQExportSheetXlsx(const ZQSheetData& sheet, const QString& path, const ZQTitleExpander& expandTitle, QString* error = nullptr);
