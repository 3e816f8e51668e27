#include "ZQItemDocLookups.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"

namespace {
const char* useColumns(int use, int which)
{
    static const char* const cols[][3] = {{"DefSaleWHCode", "DefSaleShelf", "DefSaleUnitCode"},
                                          {"DefRawWHCode", "DefRawShelf", "DefStkUnitCode"},
                                          {"DefFGWHCode", "DefFGShelf", "DefStkUnitCode"},
                                          {"DefRepairWHCode", "DefRepairShelf", "DefStkUnitCode"},
                                          {"DefBuyWHCode", "DefBuyShelf", "DefStkUnitCode"},
                                          {"DefBuyWHCode", "DefBuyShelf", "DefBuyUnitCode"}};
    if (use < 0 || use > 5)
        use = 4;
    return cols[use][which];
}
} // namespace

ZQItemDocDefaults ZQGetItemDocDefaults(CQDataSource& ds, const QString& itemCode, int use, int priceDecimals,
                                       const QString& unitCode)
{
    ZQItemDocDefaults d;
    CQRowset rs(ds);
    const QString sql = QStringLiteral("SELECT CostType, StandardCost, AverageCost, UnitType, DefStkUnitCode, %1, %2, %3,"
                                       " StockType FROM ZQItem WHERE Code = ?")
                            .arg(QLatin1String(useColumns(use, 0)), QLatin1String(useColumns(use, 1)),
                                 QLatin1String(useColumns(use, 2)));
    if (itemCode.isEmpty() || !rs.Open(sql, {itemCode}) || rs.IsEOF())
        return d;
    d.found = true;
    d.costType = rs.GetFieldValueInt(1);
    d.unitType = rs.GetFieldValueInt(4);
    d.whCode = rs.GetFieldValue(6).trimmed();
    d.shelfCode = rs.GetFieldValue(7).trimmed();
    d.unitCode = unitCode.isEmpty() ? rs.GetFieldValue(8).trimmed() : unitCode;
    d.stockType = rs.GetFieldValueInt(9);
    const QString stockUnit = rs.GetFieldValue(5).trimmed();
    double cost = ZQRound(d.costType == 2 ? rs.GetFieldValueDouble(2) : rs.GetFieldValueDouble(3), priceDecimals);
    rs.Close();
    // The cost is kept per stock unit; a line in another unit takes it per that unit.
    if (d.unitType == 1 && d.unitCode != stockUnit) {
        double r1 = 1, r2 = 1, s1 = 1, s2 = 1;
        GetPackingOrTaxRate(ds, itemCode, d.unitCode, 1, QString(), r1, r2);
        GetPackingOrTaxRate(ds, itemCode, stockUnit, 1, QString(), s1, s2);
        if (r2 > 0 && s1 > 0)
            cost = ZQRound(cost * (r1 / r2) / (s1 / s2), priceDecimals);
    }
    d.unitCost = cost;
    return d;
}

QString ZQItemDocName(CQDataSource& ds, const QString& itemCode)
{
    CQRowset rs(ds);
    if (itemCode.isEmpty() || !rs.Open(QStringLiteral("SELECT Name1, Name2 FROM ZQItem WHERE Code = ?"), {itemCode})
        || rs.IsEOF())
        return QString();
    const QString name2 = rs.GetFieldValue(2).trimmed();
    return ZQApp().ResMode != 0 && !name2.isEmpty() ? name2 : rs.GetFieldValue(1).trimmed();
}

bool ZQItemDocExists(CQDataSource& ds, const QString& itemCode)
{
    CQRowset rs(ds);
    return !itemCode.isEmpty() && rs.Open(QStringLiteral("SELECT Code FROM ZQItem WHERE Code = ?"), {itemCode})
        && !rs.IsEOF();
}

int ZQItemDocInt(CQDataSource& ds, const QString& itemCode, const char* column)
{
    static const char* const allowed[] = {"StockType", "CostType", "UnitType"};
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

bool ZQParseQtyTimesCode(CQDataSource& ds, QString& entry, double& qty, QString& unitCode)
{
    const int star = entry.indexOf(QLatin1Char('*'));
    if (star < 0)
        return false;
    qty = MoneyValue(entry.left(star).trimmed(), 6);
    QString item;
    FindBarcodeItem(ds, entry.mid(star + 1).trimmed(), item, unitCode);
    entry = item;
    return true;
}

bool ZQEnsureItemWarehouse(CQDataSource& ds, const QString& itemCode, const QString& whCode, const QString& shelfCode)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQItemWarehouse WHERE ItemCode = ? AND WHCode = ? AND ShelfCode = ?"),
                 {itemCode, whCode, shelfCode}))
        return false;
    if (rs.GetFieldValueInt(1) > 0)
        return true;
    rs.Close();
    return ds.Execute(QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode, isexport) VALUES (?, ?, ?, 0)"),
                      {itemCode, whCode, shelfCode})
        == 1;
}

QString ZQCodePart(const QString& text)
{
    const int slash = text.indexOf(QLatin1Char('/'));
    return (slash < 0 ? text : text.left(slash)).trimmed();
}

int ZQItemDocCompanyInt(CQDataSource& ds, const char* column)
{
    CQRowset rs(ds);
    TRACEERR_OFF;
    const bool ok = rs.Open(QStringLiteral("SELECT %1 FROM ZQConfigurations").arg(QLatin1String(column)));
    TRACEERR_ON;
    return ok && !rs.IsEOF() ? rs.GetFieldValueInt(1) : 0;
}
