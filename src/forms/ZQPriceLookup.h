#pragma once
// Sale and buy prices of an item line, and the price warnings of the forms.

#include <QString>

#include "zq_forms_export.h"

class CQDataSource;
struct ZQDocSettings;

// The column number (1..8) of a customer price sheet for a tax type, bill type
// and transport type: cash or credit sale, collected or delivered, VAT out or in.
ZQ_FORMS_EXPORT int ZQPriceSheetColumn(int taxType, int billType, int transportType);

// The sale price of an item, unit and quantity for a customer at a document
// date (display text). In this order: the customer's price sheet, the sheet of
// the customer's group, the parallel-unit price, promotion prices, the general
// price list, the promotion engine. discountWord receives the discount word of
// the promotion that priced the line (it is left alone when a sheet or the
// parallel unit priced it).
ZQ_FORMS_EXPORT double ResolveSalePrice(CQDataSource& ds, const QString& itemCode, const QString& unitCode, const QString& docDate,
                        double qty, const QString& customerCode, QString& discountWord, int taxType, int billType,
                        int transportType, const ZQDocSettings& s);

// A proposed purchase price of the item in the unit on the date. A supplier
// that runs promotions of it: the promotion price while one holds the date,
// else the supplier's standard price. Otherwise what the supplier last billed
// the item at in that unit, else its standard price; 0 when there is none.
ZQ_FORMS_EXPORT double GetSupplierBuyPrice(CQDataSource& ds, const QString& supplierCode, const QString& itemCode,
                           const QString& unitCode, const QString& date, const ZQDocSettings& s);

// TRUE when the lowest list sale price is above 0 and below the buy price
// (the purchasing forms then warn with "BUYPRICE_MORE_SALEPRICE").
ZQ_FORMS_EXPORT bool GetPriceListPrice(CQDataSource& ds, const QString& itemCode, const QString& unitCode, double buyPrice, int taxType,
                       const QString& date, const ZQDocSettings& s);

// TRUE when the sale price is at or below the unit's cost less the cost margin
// (the sales forms then warn with "SALE_LOW_COST").
ZQ_FORMS_EXPORT bool GetItemUnitCost(CQDataSource& ds, const QString& itemCode, const QString& unitCode, double salePrice,
                     const QString& whCode, const ZQDocSettings& s);

// The price of a component in an item set at a price level (0 counts as 1).
ZQ_FORMS_EXPORT double GetComponentPrice(CQDataSource& ds, const QString& componentCode, const QString& setCode, int priceLevel);
