#pragma once
// The line rules the sales documents share (the invoice and the order): the
// amount of a line from its quantity, price and discount word, the price of
// a component of an item set, the lists offered in the warehouse, shelf and
// unit cells, and the notice of lines that repeat an item.

#include <QString>
#include <QStringList>

class CBInputListWnd;
class CQDataSource;

// What a line comes to: its amount after the discount word and the discount taken.
struct ZQSaleLineAmount {
    double amount = 0, discount = 0;
};
// Quantity times price less the discount word, at the amount decimals. With
// perUnitDiscount the word comes off the unit price first (rounded to the
// price decimals) and the discount is the unit's discount times the quantity.
ZQSaleLineAmount ZQSaleLineAmountOf(double qty, double price, const QString& word, bool perUnitDiscount, int pricePoint,
                                    int amountPoint);

// An item code cell as typed: "qty*barcode" (or "qty_barcode") is a quantity
// and a barcode; a line scanned before (storedBarcode) follows its barcode
// whatever was typed. The item and unit of the barcode, or the code typed.
struct ZQSaleCodeEntry {
    QString item, barcode, barcodeUnit;
    double qty = -1; // the quantity typed before the barcode; -1: none
};
ZQSaleCodeEntry ZQReadSaleCode(CQDataSource& ds, const QString& typed, const QString& storedBarcode, int qtyPoint);

// The price of a component line of an item set, at the customer's price level.
double ZQSaleComponentPrice(CQDataSource& ds, const QString& item, const QString& setCode, const QString& customer,
                            int pricePoint);

// Where a sales grid keeps the values its list and duplicate rules read.
struct ZQSaleGridMap {
    int item = 0, wh = 2, shelf = 3, unit = 4;
    int itemType = -1; // shadow column of the item's stock type
};

// Limits the list of a warehouse, shelf or unit cell about to open to what
// the line's item may take: the item's warehouses and shelves when stock is
// checked by warehouse (stockCheckMode not 0), its packing units or its one
// stock unit.
void ZQSaleLineListFilter(CBInputListWnd& grid, CQDataSource& ds, const ZQSaleGridMap& map, int col, int row,
                          int stockCheckMode);

// The 1-based numbers of the lines with the item, warehouse, shelf and unit
// of row (text lines and service lines left out); empty for a text line.
QStringList ZQSaleDuplicateRows(const CBInputListWnd& grid, const ZQSaleGridMap& map, int row, bool samePlace);
