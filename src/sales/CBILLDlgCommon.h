#pragma once
// What the small dialogs of the sales module share: the sales option switch
// the dialogs test, the amount decimals, the check-box list of found rows and
// the bound lists of numbers for "NOT IN" conditions.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "zq_sales_export.h"

class CBMergeEdit;
class CQDataSource;
class CQTransaction;
class CBaseDialog;
class QTreeWidget;
class QTreeWidgetItem;

// The options of the sales dialogs, filled by the application after log-on.
struct ZQ_SALES_EXPORT ZQSalesDlgOptions {
    // The alternative mode of the sales documents: the amounts of the note
    // details and of a deposit receipt are taken as given and not edited.
    int IsAlternativeMode = 0;
};
ZQ_SALES_EXPORT ZQSalesDlgOptions& ZQSalesDlgOpts();

// Disables a tax rate or tax amount field unless the user may edit tax.
ZQ_SALES_EXPORT void ZQSalesDisableTaxEdit(CBaseDialog* dlg, int controlId);

// A list view of rows with a tick in column 0, grid lines and full-row
// selection, registered under its id. Columns: caption and width (0 hides).
ZQ_SALES_EXPORT QTreeWidget* ZQSalesCheckList(CBaseDialog* dlg, int id, const QList<QPair<QString, int>>& columns);
// Inserts a row with its box clear, at the top (first) or at the end.
ZQ_SALES_EXPORT QTreeWidgetItem* ZQSalesListRow(QTreeWidget* list, const QStringList& cells, bool first);
// The texts of one column of the list, in list order.
ZQ_SALES_EXPORT QStringList ZQSalesListColumn(QTreeWidget* list, int column);

// "?,?,?" for the values, which go into params.
ZQ_SALES_EXPORT QString ZQSalesInMarks(const QStringList& values, QVariantList& params);

// A stored date "YYYY/MM/DD" from the text of a date field (empty when none).
ZQ_SALES_EXPORT QString ZQSalesStoredDate(const QString& shown);

// Writes the rows of a dialog's grid in one unit of work, every row or none:
// write runs the row's statement and returns the rows it changed (negative
// when it failed); rows with no document number are passed over. False, the
// user told which document could not be written, when nothing was written;
// written receives the number of rows written.
ZQ_SALES_EXPORT bool ZQSalesWriteRows(CQDataSource& ds, int rows, const std::function<QString(int row)>& docNo,
                      const std::function<long(CQTransaction& trans, int row)>& write, int* written = nullptr);
