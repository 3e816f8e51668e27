#pragma once
// Sale and buy prices of an item line, and the price warnings of the forms.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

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

// The free goods a product promotion of the engine gives with a line (a
// promotion of free goods by quantity range or per quantity sold): its code,
// the free item, its unit and quantity (quantity decimals). False, out left
// empty, when the company prices without the engine or no such promotion holds
// for the customer, item, unit and quantity at the document date (display text).
struct ZQ_FORMS_EXPORT ZQFreeGoods {
    QString promotion, item, unit;
    double qty = 0;
};
ZQ_FORMS_EXPORT bool ZQFreeGoodsOfLine(CQDataSource& ds, const QString& customerCode, const QString& itemCode, const QString& unitCode,
                                       double qty, const QString& docDate, const ZQDocSettings& s, ZQFreeGoods& out);

// The sources of a sale price that the price check's lists (the price list's
// levels and the promotion price table) do not show, and that hold a price
// or a discount for this customer, item, unit and quantity at the document
// date (display text): the customer's own price sheet, its group's, and the
// engine's promotion of a price or a discount; the item card's prices where
// the price list has no row of the unit. Each named for the clerk.
ZQ_FORMS_EXPORT QStringList ZQPriceSourcesNotListed(CQDataSource& ds, const QString& customerCode, const QString& itemCode,
                                                    const QString& unitCode, double qty, const QString& docDate, const ZQDocSettings& s);

// The bill promotion (a discount on the bill's total) the engine gives a
// customer's bill of a sale type and goods amount at the document date
// (display text): its code, its discount word and the discount it takes
// (amount decimals). False, out left empty, when the company prices without
// the engine or none holds.
struct ZQ_FORMS_EXPORT ZQBillPromotion {
    QString promotion, word;
    double discount = 0;
};
ZQ_FORMS_EXPORT bool ZQBillPromotionOf(CQDataSource& ds, const QString& customerCode, int billType, double amount,
                                       const QString& docDate, const ZQDocSettings& s, ZQBillPromotion& out);

// What the lines of one document look up again and again (the item's row as
// a line keyed reads it, its sale price for the same customer, unit,
// quantity and date as another line or a changed cell asks it), looked up
// once for the document: the form forgets it all when it begins or shows
// another document, and an answer is not kept past a write, through the
// connection, of a table it was read from (the item's card or a price list
// saved meanwhile): the item changed, its next look-up reads it again.
// A row kept: its columns (1, 2, ...) as the rowset read them.
struct ZQ_FORMS_EXPORT ZQKeptRow {
    QStringList texts;
    QVariantList values;
    bool IsEmpty() const { return texts.isEmpty(); }
    QString Text(int column) const { return texts.value(column - 1); }
    int Int(int column) const { return int(values.value(column - 1).toLongLong()); }
    double Double(int column) const { return values.value(column - 1).toDouble(); }
};

class ZQ_FORMS_EXPORT ZQDocLookups {
public:
    // ResolveSalePrice, kept by all it is given (not under the promotion
    // engine, whose own tables decide).
    double SalePrice(CQDataSource& ds, const QString& itemCode, const QString& unitCode, const QString& docDate, double qty,
                     const QString& customerCode, QString& discountWord, int taxType, int billType, int transportType,
                     const ZQDocSettings& s);
    // The first row of a statement that reads one item's row (sql takes the
    // code as its one value), its columns in order; false when there is none
    // or it could not be read. Kept by the statement and the code.
    bool ItemRow(CQDataSource& ds, const QString& sql, const QString& code, ZQKeptRow& row);
    // The same through the look-ups given, or read at once where none are
    // (a form that keeps none). The statement reads ZQItem, ZQItemUnit or
    // ZQAR, whose writes through the connection end what is kept.
    static bool Row(ZQDocLookups* lookups, CQDataSource& ds, const QString& sql, const QString& code, ZQKeptRow& row);
    void Forget();

private:
    // Forgets what the connection wrote over since it was kept.
    void follow(CQDataSource& ds);
    struct Price {
        double price = 0;
        QString word;
    };
    QHash<QString, Price> m_prices;
    QHash<QString, ZQKeptRow> m_rows;
    CQDataSource* m_ds = nullptr;
    quint64 m_writes = 0; // the writes of the tables read, when they were read
};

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
