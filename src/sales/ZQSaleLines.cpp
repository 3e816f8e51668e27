#include "ZQSaleLines.h"

#include "CBInputListWnd.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQSql.h"
#include "ZQXHelpers.h"

ZQSaleLineAmount ZQSaleLineAmountOf(double qty, double price, const QString& word, bool perUnitDiscount, int pricePoint,
                                    int amountPoint)
{
    ZQSaleLineAmount out;
    if (perUnitDiscount) {
        double unit = price, perUnit = 0;
        XDiscount(unit, perUnit, word, pricePoint);
        unit = ZQRound(unit, pricePoint);
        out.amount = ZQRound(unit * qty, amountPoint);
        out.discount = ZQRound(qty * perUnit, amountPoint);
    } else {
        out.amount = price * qty;
        XDiscount(out.amount, out.discount, word, amountPoint);
        out.amount = ZQRound(out.amount, amountPoint);
    }
    return out;
}

ZQSaleCodeEntry ZQReadSaleCode(CQDataSource& ds, const QString& typed, const QString& storedBarcode, int qtyPoint)
{
    ZQSaleCodeEntry e;
    const QString code = typed.trimmed().toUpper();
    e.item = code;
    e.barcode = storedBarcode.trimmed();
    if (e.barcode.isEmpty()) {
        int sep = code.indexOf(QLatin1Char('*'));
        if (sep < 0)
            sep = code.indexOf(QLatin1Char('_'));
        if (sep >= 0) {
            e.qty = MoneyValue(code.left(sep), qtyPoint);
            e.barcode = code.mid(sep + 1).trimmed();
        }
    }
    if (!e.barcode.isEmpty()) {
        QString found;
        if (!FindBarcodeItem(ds, e.barcode, found, e.barcodeUnit))
            found.clear(), e.barcodeUnit.clear(), e.barcode.clear();
        e.item = found.toUpper();
    }
    return e;
}

double ZQSaleComponentPrice(CQDataSource& ds, const QString& item, const QString& setCode, const QString& customer,
                            int pricePoint)
{
    const int level = int(MoneyValue(OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("PriceLevel"),
                                                       customer),
                                     0));
    return ZQRound(GetComponentPrice(ds, item, setCode, level), pricePoint);
}

void ZQSaleLineListFilter(CBInputListWnd& grid, CQDataSource& ds, const ZQSaleGridMap& map, int col, int row,
                          int stockCheckMode)
{
    const QString item = row < grid.GetRecordCount() ? grid.GetData(map.item, row).trimmed() : QString();
    if (item.isEmpty())
        return;
    if (col == map.wh && stockCheckMode != 0)
        grid.SetComboFilter(QStringLiteral(" ZQItemWarehouse.ItemCode = %1 ").arg(ZQQuote(item)));
    else if (col == map.shelf && stockCheckMode != 0)
        grid.SetComboFilter(QStringLiteral(" ZQItemWarehouse.ItemCode = %1 AND ZQItemWarehouse.WHCode = %2 ")
                                .arg(ZQQuote(item), ZQQuote(ZQFormFields::LineCode(grid, map.wh, row))));
    else if (col == map.unit) {
        QString stockUnit;
        if (GetItemStockUnit(ds, item, stockUnit))
            grid.SetComboFilter(QStringLiteral(" Code IN (SELECT UnitCode FROM ZQStkPacking WHERE ItemCode = %1)").arg(ZQQuote(item)));
        else
            grid.SetComboFilter(QStringLiteral(" Code = %1").arg(ZQQuote(stockUnit)));
    }
}

QStringList ZQSaleDuplicateRows(const CBInputListWnd& grid, const ZQSaleGridMap& map, int row, bool samePlace)
{
    QStringList rows;
    const QString item = grid.GetData(map.item, row).trimmed(), unit = ZQFormFields::LineCode(grid, map.unit, row);
    if (item.isEmpty() || item == QLatin1String("."))
        return rows;
    const QString wh = ZQFormFields::LineCode(grid, map.wh, row), shelf = ZQFormFields::LineCode(grid, map.shelf, row);
    for (int r = 0; r < grid.GetRecordCount(); ++r) {
        if ((map.itemType >= 0 && grid.GetShadowData(map.itemType, r) == QLatin1String("1"))
            || grid.GetData(map.item, r).trimmed() != item || ZQFormFields::LineCode(grid, map.unit, r) != unit)
            continue;
        if (samePlace && (ZQFormFields::LineCode(grid, map.wh, r) != wh || ZQFormFields::LineCode(grid, map.shelf, r) != shelf))
            continue;
        rows << QString::number(r + 1);
    }
    return rows;
}
