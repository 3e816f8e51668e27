/*
 * Gives the sales dialogs their shared helpers: options, a tick list, SQL marks and an
 * all-or-nothing row writer. The tick list keeps column 0 for the box, so a row's texts start at
 * column 1.
 */
#include "CBILLDlgCommon.h"

#include "CBaseDialog.h"
#include "CMakeSQLScript.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QHeaderView>
#include <QTreeWidget>

ZQSalesDlgOptions& ZQSalesDlgOpts()
{
    // One object for the whole program, made on the first call; callers get a reference, so a
    // change is seen by all.
    static ZQSalesDlgOptions options;
    return options;
}

void ZQSalesDisableTaxEdit(CBaseDialog* dlg, int controlId)
{
    // Only ever disables; a field that is already disabled stays so even when editing is
    // permitted.
    if (dlg && ZQDlgOptions().IsUserEditTax == 0)
        dlg->EnableControl(controlId, false);
}

QTreeWidget* ZQSalesCheckList(CBaseDialog* dlg, int id, const QList<QPair<QString, int>>& columns)
{
    auto* list = dlg->RegisterControlT(id, new QTreeWidget(dlg));
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setAlternatingRowColors(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setStyleSheet(QStringLiteral("QTreeWidget { background: white; alternate-background-color: rgb(242,242,230); "
                                       "color: black; }"));
    QStringList labels;
    for (const auto& c : columns)
        labels << c.first;
    list->setHeaderLabels(labels);
    for (int i = 0; i < columns.size(); ++i) {
        list->setColumnWidth(i, columns[i].second);
        list->setColumnHidden(i, columns[i].second == 0);
    }
    return list;
}

QTreeWidgetItem* ZQSalesListRow(QTreeWidget* list, const QStringList& cells, bool first)
{
    auto* item = new QTreeWidgetItem;
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    // Cell c goes to column c + 1. The tree owns the item once it is inserted; repeated calls with
    // first set put the newest row on top.
    for (int c = 0; c < cells.size(); ++c)
        item->setText(c + 1, cells[c]);
    if (first)
        list->insertTopLevelItem(0, item);
    else
        list->addTopLevelItem(item);
    return item;
}

QStringList ZQSalesListColumn(QTreeWidget* list, int column)
{
    QStringList out;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        out << list->topLevelItem(r)->text(column);
    return out;
}

QString ZQSalesInMarks(const QStringList& values, QVariantList& params)
{
    // Values are appended to params, so call this in the order the marks appear in the statement.
    // A1 and B2 give "?,?"; an empty list gives an empty string, which callers must handle before
    // writing IN ().
    QStringList marks;
    for (const QString& v : values) {
        marks << QStringLiteral("?");
        params << v;
    }
    return marks.join(QLatin1Char(','));
}

QString ZQSalesStoredDate(const QString& shown) { return ZQNormalizeDate(shown.trimmed()); }

bool ZQSalesWriteRows(CQDataSource& ds, int rows, const std::function<QString(int row)>& docNo,
                      const std::function<long(CQTransaction& trans, int row)>& write, int* written)
{
    CQTransaction trans(ds);
    bool ok = trans.StartTransaction() != 0;
    QString failed;
    int count = 0;
    for (int r = 0; ok && r < rows; ++r) {
        const QString no = docNo(r).trimmed();
        if (no.isEmpty())
            continue;
        // Only a negative result stops the loop. A statement that changes 0 rows still counts, so
        // three rows with one blank number give a count of 2.
        if (write(trans, r) < 0) {
            ok = false;
            failed = no;
        }
        ++count;
    }
    if (ok)
        ok = trans.Commit() != 0;
    else
        trans.Abort();
    // After a rollback or failed commit the count is reported as 0, whatever the loop had reached.
    if (written)
        *written = ok ? count : 0;
    // The number is empty when the start or the commit failed, as no single row was to blame.
    if (!ok)
        AfxMessageBox(ZQRes(QStringLiteral("UPDATE_DATES_FAILED")).arg(failed, ds.GetLastError()), MB_ICONSTOP);
    return ok;
}
