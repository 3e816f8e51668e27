#pragma once
// The unit model of an item on its document lines: whether lines still use a
// unit, moving the lines of an item from one unit to another, and refreshing
// the packing rates that lines keep from the item's packing rows.
//
// The in-use test and the rewrite look at the same line tables, so that a
// unit the test lets go can never be left behind on a line the rewrite knows.

#include <QString>
#include <QStringList>

#include "zq_items_export.h"

class CQDataSource;

// The line tables that carry an item's unit (ItemCode, UnitCode).
ZQ_ITEMS_EXPORT const QStringList& ZQItemUnitLineTables();
// The line tables that keep the packing rates of their unit (packingrate1/2).
ZQ_ITEMS_EXPORT const QStringList& ZQItemPackingLineTables();

// True when a line of the item in that unit exists in one of the line tables.
ZQ_ITEMS_EXPORT bool ZQIsUnitUsedInDocuments(CQDataSource& ds, const QString& itemCode, const QString& unitCode);
// Moves every line of the item from the old unit to the new one; false when a
// statement failed.
ZQ_ITEMS_EXPORT bool ZQReplaceUnitInDocuments(CQDataSource& ds, const QString& itemCode, const QString& oldUnit,
                              const QString& newUnit);
// Sets the packing rates of the item's lines from its packing row of the
// line's unit. Lines whose unit has no packing row keep their rates (a
// single-unit item has none at all). False when a statement failed.
ZQ_ITEMS_EXPORT bool ZQRefreshLinePackingRates(CQDataSource& ds, const QString& itemCode);

// A cost per base unit as a cost per the item's default stock unit (rounded to
// the cost decimals); the value unchanged without a packing row of that unit.
ZQ_ITEMS_EXPORT double ConvertBaseCostToStockUnit(CQDataSource& ds, const QString& itemCode, double value, int costPoint);
// The name of an item (Name1), empty when there is none.
ZQ_ITEMS_EXPORT QString ZQItemName1(CQDataSource& ds, const QString& itemCode);
