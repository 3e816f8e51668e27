#pragma once
// Quantities left on source documents (orders, quotations, requests, receipts,
// dispatch orders) and their header status, recounted from the current lines
// of the documents that take them, so that saving again never drifts.

#include <QString>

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

// Recounts the source documents of the list (numbers separated by commas; for
// kind 10 the whole text is one number; for kind 21 the numbers of the invoice
// receipts). multiplier -1 means the taking document takingDocNo is giving
// back what it took: its lines are left out of the count, so the call may come
// before or after its lines are changed or deleted. +1 counts every current line.
// Nothing is reported; a statement that fails leaves its figure as it was.
void UpdateRefDocRemainQty(CQDataSource& ds, int multiplier, int kind, const QString& docNumbers, int qtyPoint = 2,
                           const QString& takingDocNo = QString());

// The documents whose line quantities left (RemainQty) the balance tools
// rebuild from every current line that took them.
enum class ZQOrderRemainKind {
    SaleOrder,       // sales invoice lines (SORefNo) and sales-order cancellation lines (SONo, VoidQty)
    PurchaseOrder,   // purchase invoice lines (PORefNo, PORefLinenum) and cancellation lines (PONo, VoidQty)
    ApprovedRequest, // purchase-order lines (ConfirmNo); the same recount as kind 15 above
};

// Recounts RemainQty of each current line of one document (never below 0) and
// its header: BillStatus 1 once nothing is left; a sales order partly taken
// also gets IsConfirm 1 (never set back here). Every taking line counts, equal
// ones too. False when a statement failed (inside a unit of work, the unit is
// then failed too).
bool ZQRecountOrderRemain(CQDataSource& ds, ZQOrderRemainKind kind, const QString& docNo, int qtyPoint = 2);
