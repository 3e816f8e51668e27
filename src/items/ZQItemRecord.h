#pragma once
// What both item cards do with an item as a whole: whether documents or sets
// name it, and the removal of the item with every side row of its own.

#include <QString>

#include "zq_items_export.h"

class CQDataSource;

// True when a document line or a set's component names the item.
ZQ_ITEMS_EXPORT bool ZQIsItemInUse(CQDataSource& ds, const QString& code);
// Deletes the item row and its side rows (units, prices, barcodes, places,
// related items, billing names, suppliers, customer prices, cost history);
// false when a statement failed.
ZQ_ITEMS_EXPORT bool ZQDeleteItemRows(CQDataSource& ds, const QString& code);
