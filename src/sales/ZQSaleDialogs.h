#pragma once
// The dialogs the sales documents (the invoice, the order, the quotation)
// open alike from a line or from the bill: the price check and the parallel
// unit of a line, the customer's sales history, the item price inquiry, an
// item's goods to come and to go, the delete check and the bill discount word;
// and the days of the header's dates.

#include <QString>

#include "zq_sales_export.h"

class CBInputListWnd;
class CMyEspeciallyFormView;
class QWidget;

// Where a sales grid keeps the cells the price check reads and writes.
struct ZQ_SALES_EXPORT ZQSalePriceCells {
    int item, unit, qty, price;
};
// The stored prices of the line's item in its unit and quantity at the bill's
// tax type; a price picked (not 0) comes onto the line with the unit and the
// quantity chosen. A clerk who may not change prices (ZQDocRights.h) is told
// so and the line keeps its price. The customer's sheets and the promotions
// that may price the line and that the lists do not show are named under
// them. True when the line took it; false on a line without an item.
ZQ_SALES_EXPORT bool ZQCheckSaleLinePrice(QWidget* parent, CBInputListWnd& grid, int row, const ZQSalePriceCells& cells, const QString& docDate,
                                          const QString& customer, int billTaxType);

// Where a sales grid keeps a line's units: the cells, then the shadow columns
// of the parallel unit (oppPrice -1: the form asks no price of it).
struct ZQ_SALES_EXPORT ZQParallelCells {
    int item, unit, qty, price, amount;
    int oppUnit, oppQty, oppPrice;
};
enum class ZQParallelAnswer { None, ByQuantity, ByAmount };
// The parallel unit dialog of a line with an item: on OK the line takes the
// units and quantities chosen and the parallel unit's price; with a price and
// a quantity its amount is the parallel unit's, at the amount decimals, and
// its price is left to follow from it (ByAmount).
ZQ_SALES_EXPORT ZQParallelAnswer ZQAskSaleParallelUnit(CMyEspeciallyFormView& form, CBInputListWnd& grid, int row, const ZQParallelCells& cells);

// What the customer bought before: of the item, or of every item when item is empty.
ZQ_SALES_EXPORT void ZQShowSaleHistory(QWidget* parent, const QString& customer, const QString& item, const QString& docDate);

// The price inquiry of the items (it reads only).
ZQ_SALES_EXPORT void ZQShowPriceInquiry(QWidget* parent);

// The goods of the item still to come in and to go out from the date on.
ZQ_SALES_EXPORT void ZQShowItemReceipts(QWidget* parent, const QString& item, const QString& docDate);

// Whether a stored order, quotation or dispatch order may be deleted: not
// one cancelled or confirmed, nor one a later document took (taken); the
// user is asked last. 1 to delete, 0 refused or not agreed.
ZQ_SALES_EXPORT int ZQConfirmSaleDocDelete(CMyEspeciallyFormView& form, bool cancelled, bool confirmed, bool taken);
// Refuses to save a stored order, quotation or dispatch order again when it
// is cancelled, confirmed or taken by a later document. True when refused.
ZQ_SALES_EXPORT bool ZQRefuseSaleDocResave(CMyEspeciallyFormView& form, bool cancelled, bool confirmed, bool taken);

// The date dateId as many days (daysId) after the document date docDateId.
ZQ_SALES_EXPORT void ZQSaleDaysToDate(CMyEspeciallyFormView& form, int docDateId, int daysId, int dateId);
// The days (daysId) from the document date docDateId to the date dateId.
ZQ_SALES_EXPORT void ZQSaleDateToDays(CMyEspeciallyFormView& form, int docDateId, int dateId, int daysId);

// The bill discount dialog on the goods amount, with the discount field's
// amount, the discount word and the amount after the discount. On OK the word,
// the amount after the discount and the discount field take the dialog's. True on OK;
// false without asking when the form locked the discount field.
ZQ_SALES_EXPORT bool ZQAskBillDiscount(CMyEspeciallyFormView& form, double goods, int discountId, QString& word, double& afterDiscount);
