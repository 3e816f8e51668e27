#pragma once
// The held bills of the sales order and reservation forms as the pick and
// cancel dialogs list them.

#include <QString>

#include "zq_sales_export.h"

class CQDataSource;
class QTreeWidget;

// Fills a list (tick, hold number, document number, customer, name) with the
// held bills: of one user (creator not empty), of every user, or (holdNo not
// empty) of any user held under that number.
ZQ_SALES_EXPORT void ZQFillHeldBills(CQDataSource& ds, QTreeWidget* list, const QString& creator, const QString& holdNo = QString());
// The list's columns, the tick column as wide as given (0 hides it).
ZQ_SALES_EXPORT void ZQHeldBillColumns(QTreeWidget* list, int tickWidth);
