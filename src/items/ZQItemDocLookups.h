#pragma once
// What the item documents (finished-goods receipt, set building and
// breaking, formulas, inspections) need beyond the shared item look-ups of
// CICItemHelper: an item's defaults for a use with its kinds and its cost per
// the line's unit, the placement row of an item received into a warehouse
// and shelf, company options, and the work date new documents take.

#include <QHashFunctions>
#include <QSet>
#include <QString>
#include <vector>

#include "zq_items_export.h"

class CQDataSource;

// An item's defaults for a use (CICItemHelper's uses): bare codes.
struct ZQ_ITEMS_EXPORT ZQItemDocDefaults {
    QString whCode, shelfCode, unitCode;
    double unitCost = 0;       // per unit of the use, at the price decimals
    int stockType = 0, costType = 0, unitType = 0;
    bool found = false;
};
// A unit given takes the place of the use's unit (the cost then per that unit).
// A standard-cost item costs its standard of the day given ("YYYY/MM/DD"),
// the one its goods move at that day; without a day, the item's own.
ZQ_ITEMS_EXPORT ZQItemDocDefaults ZQGetItemDocDefaults(CQDataSource& ds, const QString& itemCode, int use, int priceDecimals,
                                       const QString& unitCode = QString(), const QString& day = QString());

// One integer column of the item (StockType, CostType, UnitType, ExceptTax, StockProcess); 0 when none.
ZQ_ITEMS_EXPORT int ZQItemDocInt(CQDataSource& ds, const QString& itemCode, const char* column);

// Makes sure the item has a placement row (ZQItemWarehouse) for the warehouse
// and shelf; false when a statement failed.
ZQ_ITEMS_EXPORT bool ZQEnsureItemWarehouse(CQDataSource& ds, const QString& itemCode, const QString& whCode, const QString& shelfCode);

// The placement rows the lines of a document need, gathered while its lines
// are written and made after them in one go: the missing rows written by one
// statement that finds them itself, which on a server goes with the unit's
// next statement. A line's write is then not split from the next one's by a
// read, and the save waits for no read of the rows the items have.
class ZQ_ITEMS_EXPORT ZQItemPlacements {
public:
    // The item "." (a text line) has no placement.
    void Add(const QString& itemCode, const QString& whCode, const QString& shelfCode);
    // False when a statement failed.
    bool Ensure(CQDataSource& ds) const;

private:
    struct Place {
        QString item, wh, shelf;
        bool operator==(const Place&) const = default;
        friend size_t qHash(const Place& p, size_t seed = 0) { return qHashMulti(seed, p.item, p.wh, p.shelf); }
    };
    std::vector<Place> m_places; // in the order first added
    QSet<Place> m_added;
};

// One integer option of the company (ZQConfigurations); 0 when it has none.
ZQ_ITEMS_EXPORT int ZQItemDocCompanyInt(CQDataSource& ds, const char* column);

// The part of a display text before its first "/" (the whole text without one).
ZQ_ITEMS_EXPORT QString ZQCodePart(const QString& text);

// The date new documents take, as stored ("YYYY/MM/DD"): the user's work
// date, today when none is set.
ZQ_ITEMS_EXPORT QString ZQItemDocWorkDate();

// Writes a set's total as its sale price of a level (1..8) in the price list,
// on the row of the set's sale unit: that price updated on an existing row
// (its other prices kept, its dates too unless newDates), else a row for
// quantities 1 to 99 from start to stop. False when a statement failed.
ZQ_ITEMS_EXPORT bool ZQWriteSetSalePrice(CQDataSource& ds, const QString& setCode, int level, double total, const QString& start,
                         const QString& stop, bool newDates = false);

class QWidget;
// The warnings after a component's price was typed: "SALE_LOW_COST" when the
// company warns of prices below cost (PriceWarning) and the price is not 0 but
// at or below the item's cost in that unit; "PRICE_MORE_ZERE" when a quantity
// is given with no price. Warnings only: the line stays as typed.
ZQ_ITEMS_EXPORT void ZQWarnComponentPrice(QWidget* parent, CQDataSource& ds, const QString& itemCode, const QString& unitCode, double price,
                          double qty);
