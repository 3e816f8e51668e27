#pragma once
// What the small dialogs of the sales module share: the sales option switch
// the dialogs test, the amount decimals, the check-box list of found rows and
// the bound lists of numbers for "NOT IN" conditions.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class CBMergeEdit;
class CQDataSource;
class CQTransaction;
class CBaseDialog;
class QTreeWidget;
class QTreeWidgetItem;

// The options of the sales dialogs, filled by the application after log-on.
struct ZQSalesDlgOptions {
    // The alternative mode of the sales documents: the amounts of the note
    // details and of a deposit receipt are taken as given and not edited.
    int IsAlternativeMode = 0;
};
ZQSalesDlgOptions& ZQSalesDlgOpts();

// Disables a tax rate or tax amount field unless the user may edit tax.
void ZQSalesDisableTaxEdit(CBaseDialog* dlg, int controlId);

// A list view of rows with a tick in column 0, grid lines and full-row
// selection, registered under its id. Columns: caption and width (0 hides).
QTreeWidget* ZQSalesCheckList(CBaseDialog* dlg, int id, const QList<QPair<QString, int>>& columns);
// Inserts a row with its box clear, at the top (first) or at the end.
QTreeWidgetItem* ZQSalesListRow(QTreeWidget* list, const QStringList& cells, bool first);
// The texts of one column of the list, in list order.
QStringList ZQSalesListColumn(QTreeWidget* list, int column);

// "?,?,?" for the values, which go into params.
QString ZQSalesInMarks(const QStringList& values, QVariantList& params);

// A stored date "YYYY/MM/DD" from the text of a date field (empty when none).
QString ZQSalesStoredDate(const QString& shown);

// Writes the rows of a dialog's grid in one unit of work, every row or none:
// write runs the row's statement and returns the rows it changed (negative
// when it failed); rows with no document number are passed over. False, the
// user told which document could not be written, when nothing was written;
// written receives the number of rows written.
bool ZQSalesWriteRows(CQDataSource& ds, int rows, const std::function<QString(int row)>& docNo,
                      const std::function<long(CQTransaction& trans, int row)>& write, int* written = nullptr);
