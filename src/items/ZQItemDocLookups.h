#pragma once
// Item look-ups the item documents (finished-goods receipt, set building and
// breaking, formulas) share: an item's name, whether it exists, its default
// warehouse, shelf, unit and cost for a use, a quantity typed with a barcode,
// and the placement row of an item received into a warehouse and shelf.

#include <QString>

class CQDataSource;

// An item's defaults for a use: 1 raw material, 2 finished goods, 4 stock.
struct ZQItemDocDefaults {
    QString whCode, shelfCode, unitCode;
    double unitCost = 0;       // per unit of the use, at the price decimals
    int stockType = 0, costType = 0, unitType = 0;
    bool found = false;
};
// A unit given takes the place of the use's unit (the cost then per that unit).
ZQItemDocDefaults ZQGetItemDocDefaults(CQDataSource& ds, const QString& itemCode, int use, int priceDecimals,
                                       const QString& unitCode = QString());

// The item's name in the user's language (Name2 in English text mode); empty when unknown.
QString ZQItemDocName(CQDataSource& ds, const QString& itemCode);
bool ZQItemDocExists(CQDataSource& ds, const QString& itemCode);
// One integer column of the item (StockType, CostType, UnitType); 0 when none.
int ZQItemDocInt(CQDataSource& ds, const QString& itemCode, const char* column);

// "quantity*barcode": true when the entry has that form; the entry becomes the
// barcode's item code (empty when no barcode matches), with the quantity and
// the barcode's unit. Any other entry is left as it is.
bool ZQParseQtyTimesCode(CQDataSource& ds, QString& entry, double& qty, QString& unitCode);

// Makes sure the item has a placement row (ZQItemWarehouse) for the warehouse
// and shelf; false when a statement failed.
bool ZQEnsureItemWarehouse(CQDataSource& ds, const QString& itemCode, const QString& whCode, const QString& shelfCode);

// One integer option of the company (ZQConfigurations); 0 when it has none.
int ZQItemDocCompanyInt(CQDataSource& ds, const char* column);

// The part of a display text before its first "/" (the whole text without one).
QString ZQCodePart(const QString& text);
