#pragma once
// The report-style lists of the pickers: a QTreeWidget without tree decoration,
// grid-like, full-row selection, optional check box in column 0, alternating
// row colours. Hidden columns (width 0) keep texts the picker reads back.

#include <QColor>
#include <QString>

#include "zq_forms_export.h"

class QTreeWidget;
class QTreeWidgetItem;

ZQ_FORMS_EXPORT QTreeWidget* ZQMakeReportList(QWidget* parent, bool multiSelect);
// align: 0 left, 1 right, 2 centre.
ZQ_FORMS_EXPORT void ZQAddListColumn(QTreeWidget* list, const QString& caption, int width, int align);
// Appends a row of texts (column 0 first); with a check box when checkable.
ZQ_FORMS_EXPORT QTreeWidgetItem* ZQAddListRow(QTreeWidget* list, const QStringList& texts, bool checkable);
// Paints odd rows (1, 3, ...) with the given background and even rows white, text black.
ZQ_FORMS_EXPORT void ZQStripeRows(QTreeWidget* list, const QColor& odd);
ZQ_FORMS_EXPORT bool ZQIsRowChecked(QTreeWidgetItem* item);
ZQ_FORMS_EXPORT void ZQSetRowChecked(QTreeWidgetItem* item, bool checked);
