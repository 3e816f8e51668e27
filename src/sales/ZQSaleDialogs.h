#pragma once
// The dialogs the sales documents (the invoice, the order, the quotation)
// open alike from a line or from the bill: the price check of a line, the
// customer's sales history and the bill discount word.

#include <QString>

class CBInputListWnd;
class CMyEspeciallyFormView;
class QWidget;

// Where a sales grid keeps the cells the price check reads and writes.
struct ZQSalePriceCells {
    int item, unit, qty, price;
};
// The stored prices of the line's item in its unit and quantity at the bill's
// tax type; a price picked (not 0) comes onto the line with the unit and the
// quantity chosen. True when the line took it; false on a line without an item.
bool ZQCheckSaleLinePrice(QWidget* parent, CBInputListWnd& grid, int row, const ZQSalePriceCells& cells, const QString& docDate,
                          int billTaxType);

// What the customer bought before: of the item, or of every item when item is empty.
void ZQShowSaleHistory(QWidget* parent, const QString& customer, const QString& item, const QString& docDate);

// The bill discount dialog on the goods amount, with the discount field's
// amount, the discount word and the amount after the discount. On OK the word,
// the amount after the discount and the discount field take the dialog's. True on OK.
bool ZQAskBillDiscount(CMyEspeciallyFormView& form, double goods, int discountId, QString& word, double& afterDiscount);
