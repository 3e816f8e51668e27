#pragma once
// Lookups of items, units, packing rates and barcodes that the document forms
// share, the money text of amounts, item-set sums and the server's clock.

#include <QString>
#include <memory>

#include "zq_forms_export.h"

class CQDataSource;
struct ZQDocSettings;

// The money text of a value at the given decimals ("-" for zero).
ZQ_FORMS_EXPORT QString FormatMoneyText(double value, int decimals);

// The name of a unit (ZQItemUnit); empty when unknown.
ZQ_FORMS_EXPORT QString GetUnitName(CQDataSource& ds, const QString& unitCode);

// The item's default stock unit; TRUE when the item has several packing units.
ZQ_FORMS_EXPORT bool GetItemStockUnit(CQDataSource& ds, const QString& itemCode, QString& unitCode);
// The condition that narrows a line's unit list (over ZQItemUnit) to the item's
// units: its packing units when it has several, else its stock unit.
ZQ_FORMS_EXPORT QString ItemUnitListFilter(CQDataSource& ds, const QString& itemCode);
// Item and unit of a barcode, active or not.
ZQ_FORMS_EXPORT bool FindBarcodeItem(CQDataSource& ds, const QString& barcode, QString& itemCode, QString& unitCode);
// The customer of an active customer barcode.
ZQ_FORMS_EXPORT bool FindBarcodeCustomer(CQDataSource& ds, const QString& barcode, QString& customerCode);
// The base unit of a multi-unit item; the given unit for any other item.
ZQ_FORMS_EXPORT QString GetBaseUnitCode(CQDataSource& ds, const QString& itemCode, const QString& unitCode);
// A quantity in a unit as base units (rounded to the quantity decimals), the
// unit turned into the base unit; other items come back unchanged.
ZQ_FORMS_EXPORT double ConvertToBaseUnitQty(CQDataSource& ds, const QString& itemCode, QString& unitCode, double qty, int qtyPoint);
// The unit may be used with the item.
ZQ_FORMS_EXPORT bool IsItemUnitValid(CQDataSource& ds, const QString& itemCode, const QString& unitCode);
// The line text beside a grid line with the quantity in the item's other unit
// used on forms: "name [qty unit]". qty receives the other unit's quantity.
// Without another unit the text and quantity are left as they are.
ZQ_FORMS_EXPORT void FormatOtherUnitQty(CQDataSource& ds, const QString& itemCode, const QString& unitCode, double& qty,
                        QString& lineText, QString& otherUnitCode, const ZQDocSettings& s);
// Kinds 1, 2: packing rates of the unit; 3: tax rate of a purchase order; 4: of a sale order.
ZQ_FORMS_EXPORT void GetPackingOrTaxRate(CQDataSource& ds, const QString& itemCode, const QString& unitCode, int kind,
                         const QString& docNo, double& first, double& second);
ZQ_FORMS_EXPORT bool HasItemWarehouseShelf(CQDataSource& ds, const QString& itemCode, const QString& whCode, const QString& shelfCode);
// Sums over the lines of one item set: kind 0 sales invoice, 1 sale order, 2 quotation.
ZQ_FORMS_EXPORT double GetItemSetLineSum(CQDataSource& ds, const QString& docNo, const QString& itemSetCode, int kind, int amountFlag);
ZQ_FORMS_EXPORT double GetItemSetDiscountSum(CQDataSource& ds, const QString& docNo, const QString& itemSetCode, int kind);
// The text before the first "/"; empty without one.
ZQ_FORMS_EXPORT QString GetTextBeforeSlash(const QString& text);
// The server's time as hour, minutes and tens of seconds: 14:30:59 gives 14305; 0 on failure.
ZQ_FORMS_EXPORT int GetServerTime(CQDataSource& ds);
// The same from the server's time text "YYYY/MM/DD HH:MM:SS" (the dialect's
// NowText), for a save that reads it with another of its reads.
ZQ_FORMS_EXPORT int ZQServerTimeOf(const QString& now);
// The sample company database: the given file, or "ExampleData.db" in the data
// folder. Says "Can't open template from file [%s]" and gives none on failure.
ZQ_FORMS_EXPORT std::unique_ptr<CQDataSource> OpenSampleDataSource(const QString& path, const QString& dataFolder);
