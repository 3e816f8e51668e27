/*
 * Builds flat, table-like lists out of a QTreeWidget, then fills, stripes and checks their rows. A
 * new list has no columns; ZQAddListColumn leaves each column's alignment in the header item and
 * ZQAddListRow reads it back for the cells, so the columns must be added before the rows. The
 * check state lives in column 0 of the row, and nothing is kept outside the widget.
 */
#include "ZQPickerList.h"

#include <QHeaderView>
#include <QTreeWidget>

QTreeWidget* ZQMakeReportList(QWidget* parent, bool multiSelect)
{
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSortingEnabled(false);
    list->setColumnCount(0);
    list->setHeaderLabels({});
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    list->header()->setSectionsMovable(false);
    list->header()->setStretchLastSection(false);
    return list;
}

void ZQAddListColumn(QTreeWidget* list, const QString& caption, int width, int align)
{
    const int n = list->columnCount();
    list->setColumnCount(n + 1);
    auto* head = list->headerItem();
    head->setText(n, caption);
    const Qt::Alignment a = align == 1 ? Qt::AlignRight : align == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    // Stored without the vertical flag, so that a row can read the plain horizontal value back.
    head->setData(n, Qt::UserRole, int(a));
    head->setTextAlignment(n, a | Qt::AlignVCenter);
    list->setColumnWidth(n, width);
    list->setColumnHidden(n, width <= 0);
}

QTreeWidgetItem* ZQAddListRow(QTreeWidget* list, const QStringList& texts, bool checkable)
{
    auto* item = new QTreeWidgetItem(list);
    auto* head = list->headerItem();
    for (int i = 0; i < list->columnCount(); ++i) {
        // A short list leaves the remaining cells empty; texts past the last column are dropped.
        item->setText(i, i < texts.size() ? texts.at(i) : QString());
        item->setTextAlignment(i, Qt::Alignment(head->data(i, Qt::UserRole).toInt()) | Qt::AlignVCenter);
    }
    if (checkable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    return item;
}

// Colours go by a row's present position, so rows inserted, removed or moved later need another
// call.
void ZQStripeRows(QTreeWidget* list, const QColor& odd)
{
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        auto* item = list->topLevelItem(r);
        for (int c = 0; c < list->columnCount(); ++c) {
            item->setBackground(c, (r % 2) ? odd : QColor(Qt::white));
            item->setForeground(c, QColor(Qt::black));
        }
    }
}

// A null row counts as unchecked.
bool ZQIsRowChecked(QTreeWidgetItem* item) { return item && item->checkState(0) == Qt::Checked; }

void ZQSetRowChecked(QTreeWidgetItem* item, bool checked)
{
    if (item)
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}
