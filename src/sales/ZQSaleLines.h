#pragma once
// The line rules the sales documents share (the invoice and the order): the
// amount of a line from its quantity, price and discount word, the price of
// a component of an item set, the lists offered in the warehouse, shelf and
// unit cells, and the notice of lines that repeat an item.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>

#include "ZQDocRights.h"
#include "zq_sales_export.h"

class CBaseDBFormView;
class CBInputListWnd;
class CQDataSource;
struct ZQDocSettings;
class QWidget;

// What a line comes to: its amount after the discount word and the discount taken.
struct ZQ_SALES_EXPORT ZQSaleLineAmount {
    double amount = 0, discount = 0;
};
// Quantity times price less the discount word, at the amount decimals. With
// perUnitDiscount the word comes off the unit price first (rounded to the
// price decimals) and the discount is the unit's discount times the quantity.
ZQ_SALES_EXPORT ZQSaleLineAmount ZQSaleLineAmountOf(double qty, double price, const QString& word, bool perUnitDiscount, int pricePoint,
                                    int amountPoint);

// An item code cell as typed: "qty*barcode" (or "qty_barcode") is a quantity
// and a barcode; a line scanned before (storedBarcode) follows its barcode
// whatever was typed. The item and unit of the barcode, or the code typed.
struct ZQ_SALES_EXPORT ZQSaleCodeEntry {
    QString item, barcode, barcodeUnit;
    double qty = -1; // the quantity typed before the barcode; -1: none
};
ZQ_SALES_EXPORT ZQSaleCodeEntry ZQReadSaleCode(CQDataSource& ds, const QString& typed, const QString& storedBarcode, int qtyPoint);
// The code typed in the item cell of row read so (ZQReadSaleCode); a barcode
// or a quantity typed with it leaves the item on the line and the barcode in
// barcodeShadow. The entry: its item is the line's item from now on.
ZQ_SALES_EXPORT ZQSaleCodeEntry ZQTakeSaleCode(CQDataSource& ds, CBInputListWnd& grid, int row, int itemCol, int barcodeShadow, const QString& typed,
                               const QString& storedBarcode, int qtyPoint);

// The price of a component line of an item set, at the customer's price level.
ZQ_SALES_EXPORT double ZQSaleComponentPrice(CQDataSource& ds, const QString& item, const QString& setCode, const QString& customer,
                            int pricePoint);

// A visible column of a sales grid: its caption key, width and kind.
struct ZQ_SALES_EXPORT ZQSaleColumn {
    const char* key; // none: the column's caption is the blank one given
    int width, kind;
};
ZQ_SALES_EXPORT void ZQInsertSaleColumns(CBInputListWnd& grid, const ZQSaleColumn* columns, const int* limits, int count, const char* const* shadows,
                         int shadowCount, int nameCol, bool editName, const QString& blankCaption);
// Inserts a sales grid's columns, each with its limit (its decimals, or the
// length of its text), and its shadow columns by name. The item name column
// may be typed in where the company lets item names be edited (editName).
template <std::size_t N, std::size_t S>
void ZQInsertSaleColumns(CBInputListWnd& grid, const ZQSaleColumn (&columns)[N], const int (&limits)[N], const char* const (&shadows)[S],
                         int nameCol, bool editName, const QString& blankCaption = QString())
{
    ZQInsertSaleColumns(grid, columns, limits, int(N), shadows, int(S), nameCol, editName, blankCaption);
}
// The list of the item units a unit cell offers.
ZQ_SALES_EXPORT void ZQSaleUnitList(CBInputListWnd& grid, int unitCol);

// Where a sales grid keeps the values its list and duplicate rules read.
struct ZQ_SALES_EXPORT ZQSaleGridMap {
    int item = 0, wh = 2, shelf = 3, unit = 4;
    int itemType = -1; // shadow column of the item's stock type
};

// Limits the list of a warehouse, shelf or unit cell about to open to what
// the line's item may take: the item's warehouses and shelves when stock is
// checked by warehouse (stockCheckMode not 0), its packing units or its one
// stock unit.
ZQ_SALES_EXPORT void ZQSaleLineListFilter(CBInputListWnd& grid, CQDataSource& ds, const ZQSaleGridMap& map, int col, int row,
                          int stockCheckMode);

// The 1-based numbers of the lines with the item, warehouse, shelf and unit
// of row (text lines and service lines left out); empty for a text line.
ZQ_SALES_EXPORT QStringList ZQSaleDuplicateRows(const CBInputListWnd& grid, const ZQSaleGridMap& map, int row, bool samePlace);
// Tells the user of those lines when the item stands on more than one.
ZQ_SALES_EXPORT void ZQWarnDuplicateLines(QWidget* parent, const CBInputListWnd& grid, const ZQSaleGridMap& map, int row, bool samePlace);

// Blanks the cells firstCol to lastCol of row and its shadow columns up to
// lastShadow but keptShadow (-1: none), as a line cleared, or a text line
// (item code ".") that keeps its code, its name and its description.
ZQ_SALES_EXPORT void ZQBlankLine(CBInputListWnd& grid, int row, int firstCol, int lastCol, int lastShadow, int keptShadow = -1);

// The amount of a line without the VAT its price includes (tax type 1, a
// taxable line, a rate above 1); otherwise the amount itself.
ZQ_SALES_EXPORT double ZQSaleLineNet(double amount, int taxType, int exceptTax, double rate, int amountPoint);

// Where a sales grid keeps a line's amount and what it is worked from: the
// cells, then the shadow columns.
struct ZQ_SALES_EXPORT ZQSaleAmountCells {
    int qty, price, discount, amount;
    int discountAmount, exceptTax, net, home;
};
// A line's amounts once its cell col changed: an amount typed stands (an
// empty price follows from it), otherwise quantity times price less the
// discount word (ZQSaleLineAmountOf); then its net (ZQSaleLineNet) and that
// net at the exchange rate.
ZQ_SALES_EXPORT void ZQSaleLineAmounts(CBInputListWnd& grid, int row, int col, const ZQSaleAmountCells& c, int taxType, double taxRate,
                       double exchangeRate, bool perUnitDiscount);

// What an item's card gives a sales line.
struct ZQ_SALES_EXPORT ZQSaleItemCard {
    QString name1, name2, saleUnit, saleWH, saleShelf, description, oppositeUnit, oppositeUnit2;
    QString category, group, brand, type, format, size, color, style;
    int stockType = 0, unitType = 0, exceptTax = 0;
};
// The card of an active item; false when there is none of that code.
ZQ_SALES_EXPORT bool ZQReadSaleItem(CQDataSource& ds, const QString& code, ZQSaleItemCard& card);

// The bill's discount, VAT and totals from the goods amount and the bill
// discount word (VAT rate 0 for tax type 2); all 0 when the goods amount is
// not above 0.
struct ZQ_SALES_EXPORT ZQSaleBillTotals {
    double discount = 0, afterDiscount = 0, beforeTax = 0, tax = 0, total = 0;
    bool priced = false; // the goods amount was above 0
};
ZQ_SALES_EXPORT ZQSaleBillTotals ZQSaleBillTotalsOf(int taxType, double goods, double rate, const QString& word, int amountPoint);
// The amount before VAT and the total of a bill whose VAT amount was typed
// over the computed one: the typed VAT stands and they follow it.
struct ZQ_SALES_EXPORT ZQSaleTypedTax {
    double beforeTax = 0, total = 0;
};
ZQ_SALES_EXPORT ZQSaleTypedTax ZQSaleTaxTyped(int taxType, double beforeTax, double tax, double total, int amountPoint);

// Where a promotion gives free goods with a line that the document does not
// add (a quotation, an invoice typed on its own), the status text that names
// the line (row from 0), its item, the free quantity, item and unit and the
// promotion, in the document's own words (key); empty where none holds.
ZQ_SALES_EXPORT QString ZQFreeGoodsNotAddedText(CQDataSource& ds, const char* key, int row, const QString& customer, const QString& item,
                                                const QString& unit, double qty, const QString& docDate, const ZQDocSettings& s);

// Where a bill promotion holds for a bill that carries no discount and the
// document applies none of its own (an invoice typed on its own, a
// quotation), the status text that names the goods amount, the promotion,
// its discount word and what it takes off, in the document's own words
// (key); empty where none holds.
ZQ_SALES_EXPORT QString ZQBillPromotionNotAppliedText(CQDataSource& ds, const char* key, const QString& customer, int billType,
                                                      double goods, const QString& docDate, const ZQDocSettings& s);

// The Document Movement list of the lines that took a sales document: the
// query gives DocDate, DocNo, ItemCode, ItemName, MyDesc, Qty and Amount.
ZQ_SALES_EXPORT void ZQShowTakingLines(QWidget* parent, const QString& query, const QString& captionSuffix, const QString& headerText);

// A part of an item set: its item, unit and quantity in one set.
struct ZQ_SALES_EXPORT ZQSetComponent {
    QString item, unit;
    double qty = 0;
};
// The parts of an item set, in the order the set lists them.
ZQ_SALES_EXPORT QList<ZQSetComponent> ZQSaleSetComponents(CQDataSource& ds, const QString& setCode);
// How many of the item in the unit one set holds; 0 when the set has no such part.
ZQ_SALES_EXPORT double ZQSaleSetComponentQty(CQDataSource& ds, const QString& setCode, const QString& item, const QString& unit);

// Where a sales grid keeps the values of a line's other details (shadow
// columns), so that the line details dialog is filled from and written back
// to a line alike on every form.
struct ZQ_SALES_EXPORT ZQLineOtherColumns {
    int comment, project, allocate, refNo, depart, color, size, style, type, format, category, group, brand, poRef, net,
        home, transport;
};
class CBILLDlgLineOther;
// Fills the dialog from the line; a comment line without a comment offers its name.
ZQ_SALES_EXPORT void ZQLineOtherFromGrid(CBILLDlgLineOther& dlg, const CBInputListWnd& grid, int row, int itemCol, int nameCol,
                         const ZQLineOtherColumns& c, int amountPoint);
// Writes the dialog's values back to the line; a comment line takes a non-empty comment as its name.
ZQ_SALES_EXPORT void ZQLineOtherToGrid(const CBILLDlgLineOther& dlg, CBInputListWnd& grid, int row, int itemCol, int nameCol,
                       const ZQLineOtherColumns& c, int amountPoint);
// The line details dialog of a line: filled from it (a line without a
// department offers defaultDepart), shown, and on OK written back. True on OK.
ZQ_SALES_EXPORT bool ZQEditLineOther(CBILLDlgLineOther& dlg, CBInputListWnd& grid, int row, int itemCol, int nameCol, const ZQLineOtherColumns& c,
                     int amountPoint, const QString& defaultDepart = QString());

// The items ticked in the Find Goods dialog of the item settings: code and
// name of each, in the list's order; empty when nothing was chosen.
ZQ_SALES_EXPORT QList<QPair<QString, QString>> ZQFindGoodsItems(QWidget* parent, CQDataSource& ds);

// The price, line-discount and amount cells of a sales document's grid as
// the user's rights allow them (ZQDocRights.h): open with the right, locked
// without it. lineDiscountSwitch is the company's line-discount switch. The
// three columns keep what the program gave them (the grid's SetGivenWhile
// tells when the form is writing), for ZQCheckSaleLineRights at save.
ZQ_SALES_EXPORT void ZQApplySaleLineRights(CBInputListWnd& grid, int priceCol, int discountCol, int amountCol, int lineDiscountSwitch);
// The save's check of the same rights: a price, line amount or line discount
// that the user may not change and that differs from the one the program
// gave the line is refused, naming the line and column (ZQCheckGivenLineValues).
ZQ_SALES_EXPORT bool ZQCheckSaleLineRights(CBaseDBFormView& form, CBInputListWnd& grid, int itemCol, int priceCol, int discountCol,
                           int amountCol, int lineDiscountSwitch);
