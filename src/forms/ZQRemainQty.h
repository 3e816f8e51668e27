#pragma once
// Quantities left on source documents (orders, quotations, requests, receipts,
// dispatch orders) and their header status, recounted from the current lines
// of the documents that take them, so that saving again never drifts.

#include <QString>
#include <QStringList>
#include <vector>

#include "zq_forms_export.h"

class CQDataSource;

// Kinds of source document.
enum ZQRemainKind {
    kRemainPurchaseOrder = 2,      // taken by purchase invoice lines (PORefNo)
    kRemainSaleOrder = 4,          // taken by sales invoice lines of RefType 1 (SORefNo)
    kRemainPurchaseInvoice = 7,    // taken by goods-return lines (InvoiceNo)
    kRemainStockInspect = 10,      // its own lines' AdjustStatus
    kRemainTransferRequest = 12,   // taken by transfer lines (RefNo, RefLineNumber)
    kRemainQuotation = 14,         // taken by invoice lines of RefType 2 and sale-order lines of RefType 1
    kRemainReqConfirm = 15,        // taken by purchase-order lines (ConfirmNo)
    kRemainStockRequest = 16,      // taken by confirmation lines (StkRequestNo)
    kRemainGoodsReceipt = 21,      // taken by invoice-receipt lines (GRRefNo, GRRefLinenum); the list names those receipts' documents
    kRemainQuotationDirect = 22,   // taken by invoice lines of RefType 2
    kRemainSaleOrderDelivery = 23, // taken by dispatch-order lines (SORefNo)
    kRemainDeliveryOrder = 24,     // taken by invoice lines with DeliveryStatus 1 (DORefNo)
};

// Recounts the source documents of the list (their lines locked first, as
// ZQRecountRemain does; numbers separated by commas; for
// kind 10 the whole text is one number; for kind 21 the numbers of the invoice
// receipts). multiplier -1 means the taking document takingDocNo is giving
// back what it took: its lines are left out of the count, so the call may come
// before or after its lines are changed or deleted. +1 counts every current line.
// Nothing is reported; a statement that fails leaves its figure as it was.
ZQ_FORMS_EXPORT void UpdateRefDocRemainQty(CQDataSource& ds, int multiplier, int kind, const QString& docNumbers, int qtyPoint = 2,
                           const QString& takingDocNo = QString());

// The documents whose line quantities left (RemainQty) the balance tools
// rebuild from every current line that took them.
enum class ZQOrderRemainKind {
    SaleOrder,       // sales invoice lines (SORefNo) and sales-order cancellation lines (SONo, VoidQty)
    PurchaseOrder,   // purchase invoice lines (PORefNo, PORefLinenum) and cancellation lines (PONo, VoidQty)
    ApprovedRequest, // purchase-order lines (ConfirmNo); the same recount as kind 15 above
    StockRequest,    // request-approval lines (StkRequestNo); the same recount as kind 16 above
    SaleOrderDelivery, // sales-order lines still to deliver (DeliveryQty), taken by dispatch-order lines; kind 23
    GoodsReceipt,    // goods-receipt lines still to bill (GRRemainQty), taken by debt set-up lines; kind 21
    DebtSetupToReceive, // debt set-up lines still to receive (CNQty), taken by goods-receipt lines (IRRefNo)
    Quotation,       // quotation lines, taken by sales invoice lines (RefType 2) and sales-order lines (RefType 1); kinds 14 and 22
    TransferRequest, // transfer-request lines, taken by transfer lines (RefNo, RefLineNumber); kind 12
    IssueRequest,    // issue-request lines, taken by stock-issue lines (RefNo, RefLineNumber)
    DeliveryOrder,   // dispatch-order lines still to invoice, taken by invoice lines with DeliveryStatus 1 (DORefNo); kind 24
};

// How a source document's lines are recounted: what each line has left is its
// ordered quantity less every line of the taking tables that refers to it (by
// document and line number), counted one by one; the header status then follows
// the sum of what is left. Names are plain table and column names, conditions
// plain SQL over the taking or source table; "@" in sumCondition stands for the
// source line alias.
struct ZQ_FORMS_EXPORT ZQRemainTaking {
    const char* table;     // the taking line table
    const char* reference; // its column naming the source document
    const char* lineRef;   // its column naming the source line
    const char* qty;       // its quantity column
    const char* condition; // which of its lines count
    bool sameItem;         // the taking line must also be of the line's item
    // Its lines keep their own unit (a carton of an order taken as pieces):
    // each counts against the source line in the source line's unit, by the
    // item's packing rates. Otherwise the quantity counts as it stands.
    bool ownUnit = false;
};
struct ZQ_FORMS_EXPORT ZQRemainRule {
    const char* header;        // the source header table
    const char* lines;         // the source line table (DocNo, LineNumber, ItemCode)
    const char* ordered;       // the ordered quantity of a line
    const char* remain;        // the open-quantity column written
    const char* lineCondition; // which source lines are recounted
    std::vector<ZQRemainTaking> taking;
    const char* headerReset;   // SET clause run on the header first (null: none)
    bool resetAllLines;        // every line first gets back its ordered quantity
    bool clamp;                // a line taken beyond its quantity has 0 left, not less
    const char* sumCondition;  // which lines the header status sums
    const char* closing;       // SET clause of the header: %1 the sum left, %2 the sum ordered (null: none)
};
ZQ_FORMS_EXPORT const ZQRemainRule& ZQRemainRuleOf(ZQOrderRemainKind kind);

// Recounts the listed documents by the rule, their lines locked first (on
// PostgreSQL, FOR UPDATE in document and line order), so that two documents
// taking from one line inside their units count one after the other. False
// when a statement failed.
ZQ_FORMS_EXPORT bool ZQRecountRemain(CQDataSource& ds, const ZQRemainRule& rule, QStringList docNos, int qtyPoint = 2);

// Recounts RemainQty of each current line of one document (never below 0) and
// its header: BillStatus 1 once nothing is left; a sales order partly taken
// also gets IsConfirm 1 (never set back here). Every taking line counts, equal
// ones too. False when a statement failed (inside a unit of work, the unit is
// then failed too).
ZQ_FORMS_EXPORT bool ZQRecountOrderRemain(CQDataSource& ds, ZQOrderRemainKind kind, const QString& docNo, int qtyPoint = 2);

// What one source line of the rule has left (its remainder column), in the
// item's base unit by the packing of the line's own unit; 0 when not found.
ZQ_FORMS_EXPORT double ZQRemainLeftInBase(CQDataSource& ds, const ZQRemainRule& rule, const QString& docNo, int lineNumber);

// The price of a source line (its Price in its UnitCode, of the table given,
// by DocNo and LineNumber) for the same item in another unit, by the item's
// packing: a carton at 960.00 of 12 pieces is 80.00 a piece. False when the
// line or either unit's packing is not found.
ZQ_FORMS_EXPORT bool ZQSourcePriceInUnit(CQDataSource& ds, const QString& lineTable, const QString& docNo, int lineNumber,
                                         const QString& item, const QString& unit, int pricePoint, double& price);
