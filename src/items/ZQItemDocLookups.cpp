/*
 * Looks up what a line of an item document starts from, records where items are kept, and writes
 * the sale price of a set. A line's unit cost comes from the item's record and is converted by
 * packing rates when the line is not in the stock unit. Places are gathered first and then written
 * in batches, so Add has to come before Ensure. Failed look-ups mostly end in a neutral value such
 * as 0 or an empty code, while the writing functions report failure as false.
 */
#include "ZQItemDocLookups.h"

#include "CICItemHelper.h"
#include "ZQDialogOptions.h"
#include "ZQXHelpers.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQSql.h"
#include "ZQStockEngine.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSideCommon.h"
#include "ZQDocSettings.h"
#include "ZQPriceLookup.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDate>
#include <QSet>
#include <algorithm>

// An empty or unknown item code returns the result as constructed, before found is set, so callers
// should test found before using the other values.
ZQItemDocDefaults ZQGetItemDocDefaults(CQDataSource& ds, const QString& itemCode, int use, int priceDecimals,
                                       const QString& unitCode, const QString& day)
{
    ZQItemDocDefaults d;
    CQRowset rs(ds);
    if (itemCode.isEmpty()
        || !rs.Open(QStringLiteral("SELECT CostType, StandardCost, AverageCost, UnitType, StockType FROM ZQItem WHERE Code = ?"),
                    {itemCode})
        || rs.IsEOF())
        return d;
    d.found = true;
    d.costType = rs.GetFieldValueInt(1);
    d.unitType = rs.GetFieldValueInt(4);
    d.stockType = rs.GetFieldValueInt(5);
    // Cost type 2 takes StandardCost, every other type AverageCost; fields count from 1 in the
    // order of the SELECT.
    double cost = d.costType == 2 ? rs.GetFieldValueDouble(2) : rs.GetFieldValueDouble(3);
    rs.Close();
    // Without a day the standard cost stays the one in the item's record.
    if (d.costType == 2 && !day.isEmpty())
        cost = ZQItemStandardCostOn(ds, itemCode, day, cost);
    cost = ZQRound(cost, priceDecimals);
    // The use's warehouse, shelf and unit are the shared look-up's.
    _ITEM_DEFAULTS shared;
    shared.Clear();
    shared.ItemCodeIn = itemCode;
    CICItemHelper(&ds).GetItemDefaults(shared, use);
    d.whCode = ZQCodePart(shared.WarehouseText);
    d.shelfCode = ZQCodePart(shared.ShelfText);
    const QString useUnit = use == CICItemHelper::USE_STOCK ? shared.StkUnitCode : shared.UseUnitCode;
    // A unit given by the caller wins over the one set for the use.
    d.unitCode = unitCode.isEmpty() ? useUnit : unitCode;
    // The cost is kept per stock unit; a line in another unit takes it per
    // that unit, by the packing rates of both units.
    const QString stockUnit = shared.StkUnitCode;
    if (d.unitType == 1 && d.unitCode != stockUnit) {
        double r1 = 1, r2 = 1, s1 = 1, s2 = 1;
        GetPackingOrTaxRate(ds, itemCode, d.unitCode, 1, QString(), r1, r2);
        GetPackingOrTaxRate(ds, itemCode, stockUnit, 1, QString(), s1, s2);
        // With a cost of 2, line unit rates 12 and 1 and stock unit rates 1 and 1, this gives 2 *
        // (12 / 1) / (1 / 1) = 24. r2 and s1 are tested because both end up as divisors; if either
        // is not positive, the cost stays per stock unit.
        if (r2 > 0 && s1 > 0)
            cost = ZQRound(cost * (r1 / r2) / (s1 / s2), priceDecimals);
    }
    d.unitCost = cost;
    return d;
}

// A column name cannot be bound as a parameter, so it must match the list before it goes into the
// SQL text. The 0 for an unlisted column, an empty code or a missing item looks the same as a
// stored 0.
int ZQItemDocInt(CQDataSource& ds, const QString& itemCode, const char* column)
{
    static const char* const allowed[] = {"StockType", "CostType", "UnitType", "ExceptTax", "StockProcess"};
    bool ok = false;
    for (const char* a : allowed)
        ok = ok || qstrcmp(a, column) == 0;
    CQRowset rs(ds);
    if (!ok || itemCode.isEmpty()
        || !rs.Open(QStringLiteral("SELECT %1 FROM ZQItem WHERE Code = ?").arg(QLatin1String(column)), {itemCode})
        || rs.IsEOF())
        return 0;
    return rs.GetFieldValueInt(1);
}

bool ZQEnsureItemWarehouse(CQDataSource& ds, const QString& itemCode, const QString& whCode, const QString& shelfCode)
{
    ZQItemPlacements one;
    one.Add(itemCode, whCode, shelfCode);
    return one.Ensure(ds);
}

// Lines without a real item code (empty or ".") are passed over, and a place already added is
// dropped, so callers may add every line of a document.
void ZQItemPlacements::Add(const QString& itemCode, const QString& whCode, const QString& shelfCode)
{
    if (itemCode.isEmpty() || itemCode == QLatin1String("."))
        return;
    Place place{itemCode, whCode, shelfCode};
    if (m_added.contains(place))
        return;
    // The set takes its copy first, because the move on the next line empties place.
    m_added.insert(place);
    m_places.push_back(std::move(place));
}

// Returns true without a statement when nothing was added, and stops at the first batch that is
// refused. The places are kept, so a second call sends them again.
bool ZQItemPlacements::Ensure(CQDataSource& ds) const
{
    // The rows the items lack, written by one statement a hundred places,
    // which nobody waits for: inside a unit of work on a server it goes with
    // the connection's next statement. A stored empty code serves a line
    // without one, as a place given without one is stored.
    constexpr size_t chunk = 100;
    for (size_t at = 0; at < m_places.size(); at += chunk) {
        // 250 places go out as batches of 100, 100 and 50.
        const size_t n = std::min(chunk, m_places.size() - at);
        // Padded to one of a few counts by rows of nothing, which insert nothing.
        const int count = ZQPaddedRowCount(int(n));
        QVariantList p;
        p.reserve(count * 3);
        // The padded count must not be below n, or the last places of the batch would be left out.
        for (size_t i = 0; i < size_t(count); ++i) {
            if (i < n) {
                const Place& place = m_places[at + i];
                p << place.item << place.wh << place.shelf;
            } else {
                p << QVariant() << QVariant() << QVariant();
            }
        }
        // NOT EXISTS sees only rows stored before this statement, so repeats within one batch have
        // to be kept out by Add.
        const QString sql = QStringLiteral(
            "INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode, isexport) SELECT v.column1, v.column2, v.column3, 0 "
            "FROM (VALUES %1) AS v WHERE v.column1 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ZQItemWarehouse w "
            "WHERE w.ItemCode = v.column1 AND COALESCE(w.WHCode, '') = COALESCE(v.column2, '') "
            "AND COALESCE(w.ShelfCode, '') = COALESCE(v.column3, ''))")
                                .arg(QStringList(count, QStringLiteral("(?, ?, ?)")).join(QStringLiteral(", ")));
        if (!ds.ExecuteWithNext(sql, p))
            return false;
    }
    return true;
}

// "WH1 / Main" gives "WH1"; text without a slash is taken whole, and text starting with one gives
// an empty code.
QString ZQCodePart(const QString& text)
{
    const int slash = text.indexOf(QLatin1Char('/'));
    return (slash < 0 ? text : text.left(slash)).trimmed();
}

int ZQItemDocCompanyInt(CQDataSource& ds, const char* column) { return ZQCompanySetting(ds, QLatin1String(column), 0); }

QString ZQItemDocWorkDate()
{
    const QString work = XDateToStore(ZQDlgOptions().WorkDate);
    return work.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")) : work;
}

// An existing price row gets only the price of this level, and its dates only with newDates; a new
// row always gets the dates.
bool ZQWriteSetSalePrice(CQDataSource& ds, const QString& setCode, int level, double total, const QString& start,
                         const QString& stop, bool newDates)
{
    // Stays empty when the set is not found, and the price row is then sought and stored under an
    // empty unit.
    QString unit;
    {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT DefSaleUnitCode FROM ZQItem WHERE Code = ?"), {setCode}) && !rs.IsEOF())
            unit = rs.GetFieldValue(1).trimmed();
    }
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQPriceList WHERE ItemCode = ? AND UnitCode = ?"), {setCode, unit}))
        return false;
    const bool exists = rs.GetFieldValueInt(1) > 0;
    rs.Close();
    // The column is named by the level, never by text from outside.
    const QString column = QStringLiteral("SalePrice%1").arg(std::clamp(level, 1, 8));
    ZQSideFields p;
    p.Add(QStringLiteral("ItemCode"), setCode);
    p.Add(QStringLiteral("UnitCode"), unit);
    p.AddNumber(column, total);
    if (exists && newDates) {
        p.Add(QStringLiteral("StartDate"), start);
        p.Add(QStringLiteral("StopDate"), stop);
    }
    if (exists)
        return p.Update(ds, QStringLiteral("ZQPriceList"), QStringLiteral("ItemCode = ? AND UnitCode = ?"), {setCode, unit}) >= 1;
    p.AddNumber(QStringLiteral("FromQty"), 1);
    p.AddNumber(QStringLiteral("ToQty"), 99);
    p.Add(QStringLiteral("LineNumber"), 0);
    p.Add(QStringLiteral("StartDate"), start);
    p.Add(QStringLiteral("StopDate"), stop);
    return p.Insert(ds, QStringLiteral("ZQPriceList"));
}

// The messages only inform, and nothing is returned to stop the line. The two checks are
// independent: a price of 0 skips the cost check but is reported when the quantity is positive,
// and a negative price can bring up both.
void ZQWarnComponentPrice(QWidget* parent, CQDataSource& ds, const QString& itemCode, const QString& unitCode, double price,
                          double qty)
{
    if (price != 0 && ZQItemDocCompanyInt(ds, "PriceWarning") == 1
        && GetItemUnitCost(ds, itemCode, unitCode, price, QString(), ZQAppDocSettings()))
        ZQUi().MessageBox(parent, ZQRes(QStringLiteral("SALE_LOW_COST")), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
    if (qty > 0 && price <= 0)
        ZQUi().MessageBox(parent, ZQRes(QStringLiteral("PRICE_MORE_ZERE")), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
}
