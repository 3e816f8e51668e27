#pragma once
// What the grid dialogs of the ledger's small master tables share: the grid
// with a spare row to type into, its cells as text, and the replacement of
// the table by the grid's rows in one unit of work.

#include <QString>
#include <QStringList>

#include "zq_ledger_export.h"

class CQDataSource;
class QTableWidget;
class QWidget;

// A grid with the given header keys; one empty row always follows the last one typed.
ZQ_LEDGER_EXPORT QTableWidget* ZQMakeMasterGrid(QWidget* parent, const QStringList& headerKeys, const QList<int>& widths);
ZQ_LEDGER_EXPORT QString ZQGridText(const QTableWidget* g, int row, int col);
// Sets a cell as typing does (the grid hears of the change).
ZQ_LEDGER_EXPORT void ZQSetGridText(QTableWidget* g, int row, int col, const QString& text);
ZQ_LEDGER_EXPORT void ZQAddGridRow(QTableWidget* g, const QStringList& cells);
// The row that repeats an earlier row's code (column 0, trimmed, exact), -1 when none;
// with blanks, rows without a code count as repeating each other.
ZQ_LEDGER_EXPORT int ZQRepeatedGridCode(const QTableWidget* g, bool blanksRepeat);
// Replaces the rows of the table by the grid's rows whose code is not empty,
// each column of the grid into the named column (NULL for an empty cell).
ZQ_LEDGER_EXPORT bool ZQReplaceTableFromGrid(CQDataSource& ds, const QString& table, const QStringList& columns, const QTableWidget* g);
