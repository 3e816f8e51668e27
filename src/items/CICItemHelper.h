#pragma once
// The item look-ups and grid chores that the stock and production forms
// share: an item's name in the user's language, whether a code exists, its
// default unit, warehouse, shelf and cost for a use, a quantity typed as
// "quantity*barcode", and blanking the cells of a grid row.
//
// Uses: 0 sale, 1 raw material, 2 finished goods, 4 stock (unit only), 5 purchase.

#include <QString>

#include "zq_items_export.h"

class CBInputListWnd;
class CQDataSource;
class ZQControlHost;

// An item's defaults for one use. Clear it, set ItemCodeIn, then ask.
struct ZQ_ITEMS_EXPORT _ITEM_DEFAULTS {
    QString ItemCodeIn;
    QString WarehouseText; // code, and "/name" when the name is found
    QString ShelfText;     // the same for the shelf
    QString UnitText;      // the same for the unit
    QString StkUnitCode;   // the item's default stock unit
    QString UseUnitCode;   // the bare unit code of the use
    double UnitCost = 0;   // per unit of the use for an item with several units

    void Clear()
    {
        ItemCodeIn.clear();
        WarehouseText.clear();
        ShelfText.clear();
        UnitText.clear();
        StkUnitCode.clear();
        UseUnitCode.clear();
        UnitCost = 0.0;
    }
};

class ZQ_ITEMS_EXPORT CICItemHelper {
public:
    enum { USE_SALE = 0, USE_RAW = 1, USE_FG = 2, USE_STOCK = 4, USE_BUY = 5 };

    CICItemHelper() = default;
    // Reads through the given connection (a form's, inside its unit of work)
    // instead of the company's.
    explicit CICItemHelper(CQDataSource* ds) : m_ds(ds) {}

    // Visible cells 0..n-1 and hidden cells 0..m-1 of the row become empty.
    void FillGridEmptyCells(int row, int n, CBInputListWnd* grid, int m) const;
    // "quantity*barcode": true when the entry had a "*"; the entry then holds
    // the barcode's item (empty when no item has it), unit and quantity follow.
    bool ParseQtyTimesCode(QString& entry, double& qty, QString& unitCode) const;
    // Places rows of (label, edit, [extra,] last) controls from (x, y) down;
    // the table ends at the first label id without a control.
    void LayoutLabelEditRows(ZQControlHost& parent, const int* ids, int x, int y, bool noExtraField) const;
    // The item's name as the clerk sees it (ZQMasterName), empty when there is no such item.
    QString GetItemName(const QString& itemCode) const;
    bool IsItemCodeExist(const QString& itemCode) const;
    // The default unit of use 0 (sale) or 4 (stock); empty for any other use.
    QString GetItemDefaultUnits(const QString& itemCode, int use) const;
    // Fills the record for use 0, 1, 2 or 5 (cost and stock unit for any use).
    void GetItemDefaults(_ITEM_DEFAULTS& d, int use) const;

private:
    CQDataSource& source() const;
    CQDataSource* m_ds = nullptr;
};

// A value per from-unit as a value per to-unit by the item's packing ratios;
// 0 when the from-unit has no packing row.
ZQ_ITEMS_EXPORT double ConvertPerUnitValue(const QString& itemCode, const QString& fromUnit, const QString& toUnit, double value);
// The same through the given connection.
ZQ_ITEMS_EXPORT double ConvertPerUnitValue(CQDataSource& ds, const QString& itemCode, const QString& fromUnit, const QString& toUnit,
                           double value);

class QWidget;
// The code of the row the clerk picks from the find list of the key,
// narrowed by the extra condition and started with the text; empty when none.
ZQ_ITEMS_EXPORT QString ZQPickCode(QWidget* parent, CQDataSource& ds, const QString& configKey, const QString& exFilter = QString(),
                   const QString& text = QString());
