#pragma once
// The line engine of the buying documents (purchase orders, goods receipts,
// purchase invoices, debt set-up): it completes a line from its item, works
// out a line's amount, discount, net and home amount, sums the lines into the
// bill's item total and bill tax, and brings a supplier's terms into the
// document. It works on any line grid whose columns it is told, so that each
// buying form keeps its own layout and calls the same rules.

#include <QString>

#include <vector>

#include "zq_purchasing_export.h"

class CBInputListWnd;
class QWidget;
class CQDataSource;

// Where a form keeps the line values in its grid: visible columns and hidden
// (shadow) columns; -1 for a value the form does not keep (a requisition has
// no price, discount or amount columns and keeps its place in hidden columns).
struct ZQ_PURCHASING_EXPORT ZQPurchaseGridMap {
    int item = 0, name = 1, wh = 2, shelf = 3, unit = 4, qty = 5, price = 6, discount = 7, amount = 8;
    int itemType = -1, description = -1, oppositeUnit = -1, netAmount = -1, homeAmount = -1, exceptTax = -1;
    int barCode = -1;
    int category = -1; // the first of five: category, group, brand, type, format
    int oldItem = -1, discountAmount = -1, color = -1, size = -1, style = -1;
    int freeGoods = -1; // "999" marks a supplier's free goods line
    int freeGoodsOf = -1; // the bought item a free goods line came with
    int requestNo = -1; // a line taken from a request keeps its discount
    int whShadow = -1, shelfShadow = -1; // the item's buying place, kept hidden
    // In "quantity*code" a code that is no barcode stays as the item code typed
    // (the purchase); otherwise such a line is emptied (the receipt, the debt set-up).
    bool starCodeMayBeItem = false;
};

// The document the lines belong to, as its header shows it.
struct ZQ_PURCHASING_EXPORT ZQPurchaseDocState {
    QString supplier;
    QString docDate;        // stored form, "YYYY/MM/DD"
    int taxType = 0;        // 0 VAT added, 1 VAT included, 2 no VAT
    double taxRate = 0;
    double exchangeRate = 1;
    QString defaultWH, defaultShelf; // of the document group; empty: the item's own
    bool isNew = true;      // a new document takes discounts from the supplier's history
    // Prices that include VAT (tax type 1) leave it out of a line's net only
    // when this holds: a bill without its supplier's tax invoice claims no
    // input tax, so its goods cost what was paid.
    bool vatLeavesNet = true;
    // The receipt, the purchase and the debt set-up take VAT out at any rate
    // above 0 but 1; the orders only at rates above 1.
    bool anyRateAboveZero = false;
};

// The company's rules of line entry (ZQConfigurations and the decimals).
struct ZQ_PURCHASING_EXPORT ZQPurchaseRules {
    int qtyPoint = 2, pricePoint = 2, amountPoint = 2;
    bool perUnitDiscount = false; // the discount word is taken off the unit price
    bool lastDiscount = false;    // a new line takes the supplier's last discount on the item
    bool exemptApart = false, zeroApart = false; // exempt and zero-rated lines summed apart
    double defaultQty = 1;
    // Reads the company's options; the decimals from the running application.
    static ZQPurchaseRules OfCompany(CQDataSource& ds);
};

// A supplier's terms as its card gives them.
struct ZQ_PURCHASING_EXPORT ZQSupplierTerms {
    bool found = false;
    QString name;           // as the clerk sees it (ZQMasterName)
    double taxRate = -1;    // negative: the company's default applies
    int creditDays = 0, leadDays = 0;
    QString billDiscount, lineDiscount, cashDiscount, contact;
    int descGroup = 0;
    static ZQSupplierTerms Read(CQDataSource& ds, const QString& code);
};

// The bill's sums and tax, from the lines and the bill discount word.
struct ZQ_PURCHASING_EXPORT ZQPurchaseTotals {
    double itemTotal = 0, exempt = 0, zeroRated = 0;
    double discount = 0, afterDiscount = 0, beforeTax = 0, tax = 0, total = 0, net = 0;
    // The deposits with their supplier's tax invoice that came off the goods
    // before VAT (in the bill's prices); net is after them. The other deposits
    // used come off after VAT, by the form.
    double depositBeforeVat = 0;
    // The goods before VAT as the voucher books them: the bill's before-tax
    // amount (beforeTax, as the bill keeps it) with the exempt and zero-rated
    // goods and the deposits that came off before VAT, those at their value
    // before their own VAT (prices that include VAT hold it in them).
    double GoodsBeforeVat(double beforeTax, int taxType, double taxRate, int digits) const;
};

// The date of an open source document (BillStatus 0, not cancelled) of the
// table; empty when it is not open or not there. The table is a plain name.
ZQ_PURCHASING_EXPORT QString ZQOpenSourceDate(CQDataSource& ds, const QString& table, const QString& docNo);

class ZQ_PURCHASING_EXPORT ZQPurchaseLines {
public:
    ZQPurchaseLines(CQDataSource& ds, CBInputListWnd& grid, const ZQPurchaseGridMap& map);

    // Completes a line from its item code (a "quantity*barcode" entry takes the
    // barcode's item and unit): name, place, unit, quantity, the supplier's
    // price and discount, the item's attributes. 0 when the code is empty or no
    // active item open to purchase orders has it; 1 otherwise (also when the
    // line already was that item's, which it then leaves as it is).
    int FillLineFromItem(int row, const ZQPurchaseDocState& doc, const ZQPurchaseRules& rules);
    // Amount, discount amount, net and home amount of a line after the given
    // column changed (the amount column: the amount was typed, and an empty
    // price is derived from it).
    void RecalcLine(int row, int column, const ZQPurchaseDocState& doc, const ZQPurchaseRules& rules);
    // Net and home amounts of every line again, after the tax type or rate
    // changed; lines exempt of VAT keep their amount when keepExempt is set.
    void RecalcNetAmounts(const ZQPurchaseDocState& doc, const ZQPurchaseRules& rules, bool keepExempt);
    // Home amounts again after the exchange rate changed.
    void RecalcHomeAmounts(double exchangeRate, const ZQPurchaseRules& rules);
    // The bill discount shared out over the lines it was taken from (all
    // item lines but the exempt and zero-rated ones summed apart), in
    // proportion to their own nets (from their amounts, as RecalcNetAmounts
    // gives them, before any share), so that the lines' net amounts add up
    // to the bill's goods (in the bill's money) and their home amounts to
    // those goods at the document's rate, the rounding rest on the largest
    // line. A stored bill loaded and changed, or saved again, is shared out
    // afresh; without a discount (the bill's discount amount) the lines keep
    // their own nets, and in another money their home amounts add up to the
    // goods at the rate, the rounding rest on the largest line.
    void ShareBillDiscount(double goods, double discount, const ZQPurchaseDocState& doc, const ZQPurchaseRules& rules);
    // Empties every cell and hidden value of a line.
    void ClearLine(int row);
    // Empties what a text-only line (item code ".") does not keep.
    void MakeTextLine(int row);
    // The supplier's line discount onto every line not taken from a request.
    void ApplyLineDiscount(const QString& word, const ZQPurchaseDocState& doc, const ZQPurchaseRules& rules);

    // The item total from the lines (exempt and zero-rated apart by the rules),
    // then the bill tax from the bill discount word.
    ZQPurchaseTotals Totals(int taxType, double taxRate, const QString& discountWord, const ZQPurchaseRules& rules,
                            bool vatClaimed = true, double taxedDeposit = 0) const;
    // The bill tax of an item total (mode 0, from the discount word). Prices
    // that include VAT keep it in the goods when no VAT is claimed (no
    // supplier's tax invoice): the bill then carries no VAT, as its lines.
    // taxedDeposit: the deposits used whose VAT their own tax invoices claimed,
    // taken off the goods before VAT on a bill that claims VAT.
    static void BillTax(ZQPurchaseTotals& t, int taxType, double taxRate, const QString& discountWord, int digits,
                        bool vatClaimed = true, double taxedDeposit = 0);

    // The supplier's price of the item in the unit: its last price in that
    // unit, else its list price (ZQItemSupplier); 0 when it has none.
    static double SupplierItemPrice(CQDataSource& ds, const QString& supplier, const QString& item, const QString& unit,
                                    int digits);
    // What the supplier charges now: its promotion or latest invoice price, else the above.
    static double CurrentSupplierPrice(CQDataSource& ds, const QString& supplier, const QString& item, const QString& unit,
                                       const QString& date, int digits);
    // The discount word of the newest receipt line of the item from the supplier.
    static QString GetLastDiscountWord(CQDataSource& ds, const QString& itemCode, const QString& supplierCode);

    bool IsFreeGoods(int row) const;
    // The free goods the supplier gives with the item during its promotion
    // period, offered when there are any (the question asked over asker). On
    // Yes each free item gets one free line of its own, for the bought item,
    // with the free quantity per bought unit times qty, and no price or
    // amount; a free line already there for that item is given the new
    // quantity. The number of free items; 0 without an offer or on No.
    int AddSupplierFreeGoods(QWidget* asker, const QString& item, const ZQPurchaseDocState& doc, double qty,
                             const ZQPurchaseRules& rules);

private:
    // Whether a VAT-inclusive line's net leaves out the VAT its rate holds.
    static bool takesVatOut(const ZQPurchaseDocState& doc);
    QString shadow(int index, int row) const;
    void setShadow(int index, int row, const QString& value);
    // The lines of the pool brought to the home amount given, the rest on the largest.
    void spreadHomeRounding(const std::vector<int>& pool, int largest, double homeTarget, const ZQPurchaseRules& rules);
    double number(int col, int row, int digits) const;
    QString cellText(int col, int row) const;
    void setCell(const QString& value, int col, int row);

    CQDataSource& m_ds;
    CBInputListWnd& m_grid;
    ZQPurchaseGridMap m_map;
};
