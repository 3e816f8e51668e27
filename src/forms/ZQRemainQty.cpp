#include "ZQRemainQty.h"
#include "ZQPurchaseOrderStatus.h"

#include "ZQDataAccess.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

struct Ctx {
    CQDataSource& ds;
    int qtyPoint;
    QString exclude; // taking document left out of the counts; empty for none

    // " AND <column> <> ?" when a document is left out, with its value appended.
    QString without(const QString& column, QVariantList& params) const
    {
        if (exclude.isEmpty())
            return QString();
        params << exclude;
        return QStringLiteral(" AND %1 <> ?").arg(column);
    }
    double sum(const QString& sql, const QVariantList& params) const
    {
        CQRowset rs(ds);
        if (!rs.Open(sql, params) || rs.IsEOF())
            return 0.0;
        return ZQRound(rs.GetFieldValueDouble(1), qtyPoint);
    }
    // Sum of rows (ItemCode, UnitCode, SumQty) in base units.
    double baseSum(const QString& sql, const QVariantList& params) const
    {
        struct Row {
            QString item, unit;
            double qty;
        };
        std::vector<Row> rows;
        {
            CQRowset rs(ds);
            if (!rs.Open(sql, params))
                return 0.0;
            for (; !rs.IsEOF(); rs.FetchRow())
                rows.push_back({rs.GetFieldValue(QStringLiteral("ItemCode")), rs.GetFieldValue(QStringLiteral("UnitCode")),
                                rs.GetFieldValueDouble(QStringLiteral("SumQty"))});
        }
        double total = 0.0;
        for (Row& r : rows)
            total += ConvertToBaseUnitQty(ds, r.item, r.unit, r.qty, qtyPoint);
        return ZQRound(total, qtyPoint);
    }
    void exec(const QString& sql, const QVariantList& params) const { ds.Execute(sql, params); }
};

struct Line {
    QString item;
    double qty = 0.0;
    int lineNumber = 0;
    QString unit; // read only where a rule counts takings in the line's unit
};

std::vector<Line> lines(const Ctx& c, const QString& sql, const QVariantList& params)
{
    std::vector<Line> out;
    CQRowset rs(c.ds);
    if (!rs.Open(sql, params))
        return out;
    const bool unit = rs.FieldIndex(QStringLiteral("UnitCode")) > 0;
    for (; !rs.IsEOF(); rs.FetchRow())
        out.push_back({rs.GetFieldValue(QStringLiteral("ItemCode")), rs.GetFieldValueDouble(QStringLiteral("Qty")),
                       rs.GetFieldValueInt(QStringLiteral("LineNumber")),
                       unit ? rs.GetFieldValue(QStringLiteral("UnitCode")) : QString()});
    return out;
}

// Takes the lines of the source documents before anything is counted, in one
// order (document, line), so that two documents taking from one source line
// count one after the other and neither take is lost.
bool lockSourceLines(const Ctx& c, const char* table, QStringList docNos)
{
    const QString t = QLatin1String(table);
    if (!c.ds.Dialect().IsPostgreSQL() || !c.ds.Dialect().TableExists(c.ds, t))
        return true;
    docNos.removeAll(QString());
    return ZQLockLines(c.ds, t, QStringLiteral("DocNo"), QStringLiteral("LineNumber"), docNos);
}

// What receipts and purchases took of an order, in base units: bill 1 and
// status 2 when all was received, status 3 when a part was, else 0 and 0.
void receivedStatus(const Ctx& c, const QString& d, int& bill, int& status)
{
    const double ordered = c.baseSum(QStringLiteral("SELECT ItemCode,UnitCode,SUM(Qty) AS SumQty FROM ZQPurchaseOrderSub "
                                                    "WHERE DocNo = ? AND IsCancel = 0 AND TransState = 0 GROUP BY ItemCode,UnitCode"),
                                     {d});
    QVariantList p{d};
    const QString w = c.without(QStringLiteral("DocNo"), p);
    const double invoiced = c.baseSum(QStringLiteral("SELECT ItemCode,UnitCode,SUM(Qty) AS SumQty FROM ZQAPInvoiceSub "
                                                     "WHERE PORefNo = ? AND IsCancel = 0 AND TransState = 0%1 GROUP BY ItemCode,UnitCode")
                                          .arg(w),
                                      p);
    bill = status = 0;
    if (invoiced > 0.0 && ordered <= invoiced) {
        bill = 1;
        status = 2;
    } else if (invoiced > 0.0) {
        status = 3;
    }
}

void purchaseOrder(const Ctx& c, const QString& d)
{
    int bill = 0, status = 0;
    receivedStatus(c, d, bill, status);
    c.exec(QStringLiteral("UPDATE ZQPurchaseOrder SET BillStatus = ?, PoStatus = ? WHERE DocNo = ?"), {bill, status, d});
}

void saleOrder(const Ctx& c, const QString& d)
{
    const double ordered = c.baseSum(QStringLiteral("SELECT ItemCode,UnitCode,SUM(Qty) AS SumQty FROM ZQSaleOrderSub "
                                                    "WHERE DocNo = ? AND IsCancel = 0 AND TransState = 0 GROUP BY ItemCode,UnitCode"),
                                     {d});
    QVariantList p{d};
    const QString w = c.without(QStringLiteral("DocNo"), p);
    const double invoiced = c.baseSum(QStringLiteral("SELECT ItemCode,UnitCode,SUM(Qty) AS SumQty FROM ZQArInvoiceSub "
                                                     "WHERE SORefNo = ? AND IsCancel = 0 AND TransState = 0 AND RefType = 1%1 "
                                                     "GROUP BY ItemCode,UnitCode")
                                          .arg(w),
                                      p);
    // An order is closed once invoicing reaches or passes what was ordered.
    int bill = 0, confirm = 0;
    if (invoiced > 0.0) {
        confirm = 1;
        bill = invoiced >= ordered ? 1 : 0;
    }
    c.exec(QStringLiteral("UPDATE ZQSaleOrder SET BillStatus = ?, IsConfirm = ? WHERE DocNo = ?"), {bill, confirm, d});
}

void purchaseInvoice(const Ctx& c, const QString& d)
{
    const double invoiced = c.baseSum(QStringLiteral("SELECT ItemCode,UnitCode,SUM(Qty) AS SumQty FROM ZQAPInvoiceSub "
                                                     "WHERE DocNo = ? AND IsCancel = 0 AND TransState = 0 GROUP BY ItemCode,UnitCode"),
                                      {d});
    QVariantList p{d};
    const QString w = c.without(QStringLiteral("DocNo"), p);
    const double returned = c.baseSum(QStringLiteral("SELECT ItemCode,UnitCode,SUM(TempQty) AS SumQty FROM ZQStkRefundSub "
                                                     "WHERE InvoiceNo = ? AND IsCancel = 0 AND TransState = 0 AND InvoiceNo <> '.'%1 "
                                                     "GROUP BY ItemCode,UnitCode")
                                          .arg(w),
                                      p);
    int note = 0, confirm = 0;
    if (returned > 0.0) {
        confirm = 1;
        note = ZQMoneyEqual(returned, invoiced, c.qtyPoint) ? 1 : 0;
    }
    c.exec(QStringLiteral("UPDATE ZQAPInvoice SET IsCreditNote = ?, IsConfirm = ? WHERE DocNo = ?"), {note, confirm, d});
}

void stockInspect(const Ctx& c, const QString& d)
{
    CQRowset rs(c.ds);
    if (!rs.Open(QStringLiteral("SELECT COUNT(ItemCode) AS CountItem FROM ZQStkInspectSub WHERE DocNo = ? AND AdjustStatus = 0"),
                 QVariantList{d}))
        return;
    const int open = rs.IsEOF() ? 0 : rs.GetFieldValueInt(QStringLiteral("CountItem"));
    rs.Close();
    c.exec(QStringLiteral("UPDATE ZQStkInspect SET IsConfirm = ? WHERE DocNo = ?"), {open > 0 ? 0 : 1, d});
}

bool recountLines(const Ctx& c, const QString& d, const ZQRemainRule& r)
{
    const QString header = QLatin1String(r.header), table = QLatin1String(r.lines);
    bool ok = true;
    const auto run = [&](const QString& sql, const QVariantList& params) { ok = c.ds.Execute(sql, params) >= 0 && ok; };
    if (r.headerReset)
        run(QStringLiteral("UPDATE %1 SET %2 WHERE DocNo = ?").arg(header, QLatin1String(r.headerReset)), {d});
    if (r.resetAllLines)
        run(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE DocNo = ?").arg(table, QLatin1String(r.remain), QLatin1String(r.ordered)),
            {d});
    const bool ownUnits = std::any_of(r.taking.begin(), r.taking.end(), [](const ZQRemainTaking& t) { return t.ownUnit; });
    const auto src = lines(c, QStringLiteral("SELECT ItemCode,%1 AS Qty,LineNumber%4 FROM %2 WHERE DocNo = ? AND %3 ORDER BY LineNumber")
                                  .arg(QLatin1String(r.ordered), table, QLatin1String(r.lineCondition),
                                       ownUnits ? QStringLiteral(",UnitCode") : QString()),
                           {d});
    for (const Line& l : src) {
        double left = l.qty;
        // Each taking table is summed apart: equal lines of one document all count.
        for (const ZQRemainTaking& t : r.taking) {
            QVariantList p{d, l.lineNumber};
            QString item;
            if (t.sameItem) {
                item = QStringLiteral(" AND ItemCode = ?");
                p << l.item;
            }
            const QString w = c.without(QStringLiteral("DocNo"), p);
            if (!t.ownUnit) {
                left -= c.sum(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE %3 = ? AND %4 = ?%5 AND %6%7")
                                  .arg(QLatin1String(t.qty), QLatin1String(t.table), QLatin1String(t.reference),
                                       QLatin1String(t.lineRef), item, QLatin1String(t.condition), w),
                              p);
                continue;
            }
            // Taken in whatever units, counted in the line's own.
            const double taken = c.baseSum(QStringLiteral("SELECT ItemCode,UnitCode,SUM(%1) AS SumQty FROM %2 WHERE %3 = ? AND %4 = ?%5"
                                                          " AND %6%7 GROUP BY ItemCode,UnitCode")
                                               .arg(QLatin1String(t.qty), QLatin1String(t.table), QLatin1String(t.reference),
                                                    QLatin1String(t.lineRef), item, QLatin1String(t.condition), w),
                                           p);
            QString unit = l.unit;
            const double rate = ConvertToBaseUnitQty(c.ds, l.item, unit, 1.0, 9);
            left -= rate > 0.0 ? taken / rate : taken;
        }
        left = ZQRound(left, c.qtyPoint);
        if (r.clamp && left <= 0.0)
            left = 0.0;
        run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE DocNo = ? AND ItemCode = ? AND LineNumber = ? AND %3")
                .arg(table, QLatin1String(r.remain), QLatin1String(r.lineCondition)),
            {left, d, l.item, l.lineNumber});
    }
    // A rule whose source header keeps no status of what is left closes nothing.
    if (!r.closing)
        return ok;
    const QString sum = QStringLiteral("(SELECT COALESCE(SUM(s.%1), 0) FROM %2 s WHERE s.DocNo = %3.DocNo AND %4)");
    const QString cond = QString(QLatin1String(r.sumCondition)).replace(QLatin1String("@"), QLatin1String("s."));
    // The closing text names the sum left as %1 and, where it needs it, the sum ordered as %2.
    const QString leftSum = sum.arg(QLatin1String(r.remain), table, header, cond);
    QString closing = QLatin1String(r.closing);
    closing = closing.contains(QLatin1String("%2")) ? closing.arg(leftSum, sum.arg(QLatin1String(r.ordered), table, header, cond))
                                                    : closing.arg(leftSum);
    run(QStringLiteral("UPDATE %1 SET %2 WHERE DocNo = ?").arg(header, closing), {d});
    return ok;
}

const char* const kCurrentLine = "IsCancel = 0 AND TransState = 0";
const char* const kCurrentSum = "@IsCancel = 0 AND @TransState = 0";
const char* const kReservationTaking = "IsCancel = 0 AND TransState = 0 AND RefType = 3";

// Approved purchase requests, taken by purchase-order lines (ConfirmNo) in whatever unit.
const ZQRemainRule kReqConfirmRule{"ZQReqConfirm", "ZQReqConfirmSub", "ConfirmQty", "RemainQty", "TransState = 0",
                                   {{"ZQPurchaseOrderSub", "ConfirmNo", "RefLineNumber", "Qty", kCurrentLine, true, true}},
                                   "BillStatus = 0", true, true, "@TransState = 0",
                                   "BillStatus = CASE WHEN %1 <= 0 THEN 1 ELSE 0 END"};

// Purchase requests, taken by approval lines (StkRequestNo) in whatever unit.
const ZQRemainRule kStockRequestRule{
    "ZQStkRequest", "ZQStkRequestSub", "Qty", "RemainQty", kCurrentLine,
    {{"ZQReqConfirmSub", "StkRequestNo", "RefLineNumber", "ConfirmQty", "TransState = 0", true, true}},
    "BillStatus = 0, IsConfirm = 0", true, true, "1 = 1",
    "BillStatus = CASE WHEN %1 <= 0 THEN 1 ELSE 0 END, IsConfirm = CASE WHEN %1 <> %2 THEN 1 ELSE 0 END"};

// Sales-order lines delivered by dispatch-order lines (SORefNo).
const ZQRemainRule kSaleOrderDeliveryRule{"ZQSaleOrder", "ZQSaleOrderSub", "Qty", "DeliveryQty", kCurrentLine,
                                          {{"ZQDeliveryOrderSub", "SORefNo", "RefLineNumber", "Qty", kCurrentLine, false, true}},
                                          nullptr, false, false, kCurrentSum,
                                          "DeliveryStatus = CASE WHEN %1 <= 0 THEN 1 ELSE 0 END"};

// Dispatch orders, taken by invoice lines with DeliveryStatus 1 (DORefNo,
// the dispatch line in DOLineNumber; RefLineNumber names the order's line).
const ZQRemainRule kDeliveryOrderRule{
    "ZQDeliveryOrder", "ZQDeliveryOrderSub", "Qty", "RemainQty", kCurrentLine,
    {{"ZQArInvoiceSub", "DORefNo", "DOLineNumber", "Qty", "IsCancel = 0 AND TransState = 0 AND DeliveryStatus = 1", false, true}},
    nullptr, false, false, kCurrentSum, "BillStatus = CASE WHEN %1 <= 0 THEN 1 ELSE 0 END"};

// Sales orders and reservations, taken by invoice lines and cancellation lines.
const ZQRemainRule kSaleOrderRule{"ZQSaleOrder", "ZQSaleOrderSub", "Qty", "RemainQty", kCurrentLine,
                                  {{"ZQArInvoiceSub", "SORefNo", "RefLineNumber", "Qty", kCurrentLine, false, true},
                                   {"ZQSOVoidSub", "SONo", "RefLineNumber", "VoidQty", kCurrentLine, false, true},
                                   // sales-order lines taken from a reservation
                                   {"ZQSaleOrderSub", "StkReserveNo", "RefLineNumber", "Qty", kReservationTaking, false, true}},
                                  "BillStatus = 0", false, true, kCurrentSum,
                                  "BillStatus = CASE WHEN %1 <= 0 THEN 1 ELSE 0 END, "
                                  "IsConfirm = CASE WHEN %1 > 0 AND %1 < %2 THEN 1 ELSE IsConfirm END"};

// Purchase orders, taken by purchase invoice lines and cancellation lines.
const ZQRemainRule kPurchaseOrderRule{"ZQPurchaseOrder", "ZQPurchaseOrderSub", "Qty", "RemainQty", kCurrentLine,
                                      {{"ZQAPInvoiceSub", "PORefNo", "PORefLinenum", "Qty", kCurrentLine, false, true},
                                       {"ZQPOVoidSub", "PONo", "RefLineNumber", "VoidQty", kCurrentLine, false, true}},
                                      "BillStatus = 0", false, true, kCurrentSum,
                                      "BillStatus = CASE WHEN %1 <= 0 THEN 1 ELSE 0 END"};

// Quotations, taken by sales invoice lines (RefType 2, SORefNo) and by
// sales-order lines (RefType 1, StkReserveNo), whatever unit either keeps.
// The invoice's recount counts the orders' takes too, so that neither gives
// back what the other took; a line taken beyond its quantity has 0 left.
const ZQRemainRule kQuotationRule{
    "ZQQuotation", "ZQQuotationSub", "Qty", "RemainQty", kCurrentLine,
    {{"ZQArInvoiceSub", "SORefNo", "RefLineNumber", "Qty", "IsCancel = 0 AND TransState = 0 AND RefType = 2", true, true},
     {"ZQSaleOrderSub", "StkReserveNo", "RefLineNumber", "Qty", "IsCancel = 0 AND TransState = 0 AND RefType = 1", true, true}},
    nullptr, true, true, kCurrentSum, "BillStatus = CASE WHEN %1 <= 0 THEN 1 ELSE 0 END"};

const char* const kLiveLine = "COALESCE(IsCancel, 0) = 0 AND TransState = 0";
const char* const kLiveSum = "COALESCE(@IsCancel, 0) = 0 AND @TransState = 0";

// Transfer requests, taken by transfer lines in whatever unit.
const ZQRemainRule kTransferRequestRule{
    "ZQStkTransfer2", "ZQStkTransfSub2", "Qty", "RemainQty", kLiveLine,
    {{"ZQStkTransfSub", "RefNo", "RefLineNumber", "Qty", kLiveLine, true, true}},
    nullptr, false, true, kLiveSum,
    "BillStatus = CASE WHEN %1 < 0.0001 THEN 2 WHEN %2 - %1 < 0.0001 THEN 0 ELSE 1 END, "
    "IsConfirm = CASE WHEN %2 - %1 < 0.0001 THEN 0 ELSE 1 END"};

// Issue requests, taken by stock-issue lines in whatever unit.
const ZQRemainRule kIssueRequestRule{
    "ZQStkIssue2", "ZQStkIssueSub2", "Qty", "RemainQty", kLiveLine,
    {{"ZQStkIssueSub", "RefNo", "RefLineNumber", "Qty", kLiveLine, true, true}},
    nullptr, false, true, kLiveSum,
    "BillStatus = CASE WHEN %1 < 0.0001 THEN 1 WHEN %2 - %1 < 0.0001 THEN 0 ELSE 2 END"};

void transferRequest(const Ctx& c, const QString& d)
{
    // Transfer lines without a request line are linked to the first request line of their item.
    c.exec(QStringLiteral("UPDATE ZQStkTransfSub SET RefLineNumber = (SELECT r.LineNumber FROM ZQStkTransfSub2 r "
                          "WHERE r.DocNo = ZQStkTransfSub.RefNo AND r.ItemCode = ZQStkTransfSub.ItemCode "
                          "ORDER BY r.LineNumber LIMIT 1) WHERE RefNo = ? AND RefLineNumber IS NULL"),
           {d});
    recountLines(c, d, kTransferRequestRule);
}

void quotation(const Ctx& c, const QString& d) { recountLines(c, d, kQuotationRule); }

bool reqConfirm(const Ctx& c, const QString& d) { return recountLines(c, d, kReqConfirmRule); }
void stockRequest(const Ctx& c, const QString& d) { recountLines(c, d, kStockRequestRule); }

// Goods receipts named by the lines of an invoice receipt: recounted by the
// receipts' own rule from every current invoice-receipt line that refers to
// them (those of the invoice receipt left out where it gives back what it took).
void goodsReceipts(const Ctx& c, const QString& irDocNo, int multiplier)
{
    QStringList receipts;
    {
        CQRowset rs(c.ds);
        if (!rs.Open(QStringLiteral("SELECT DISTINCT GRRefNo FROM ZQIRSub WHERE DocNo = ? AND GRRefNo IS NOT NULL"),
                     QVariantList{irDocNo}))
            return;
        for (; !rs.IsEOF(); rs.FetchRow())
            receipts << rs.GetFieldValue(QStringLiteral("GRRefNo"));
    }
    const Ctx cx{c.ds, c.qtyPoint, multiplier < 0 ? irDocNo : QString()};
    lockSourceLines(cx, "ZQAPInvoiceSub", receipts);
    for (const QString& gr : std::as_const(receipts))
        recountLines(cx, gr, ZQRemainRuleOf(ZQOrderRemainKind::GoodsReceipt));
}

void saleOrderDelivery(const Ctx& c, const QString& d) { recountLines(c, d, kSaleOrderDeliveryRule); }
void deliveryOrder(const Ctx& c, const QString& d) { recountLines(c, d, kDeliveryOrderRule); }

// The line table each kind counts against, locked before its documents are recounted.
const char* sourceLineTable(int kind)
{
    switch (kind) {
    case kRemainPurchaseOrder: return "ZQPurchaseOrderSub";
    case kRemainSaleOrder: return "ZQSaleOrderSub";
    case kRemainPurchaseInvoice: return "ZQAPInvoiceSub";
    case kRemainStockInspect: return "ZQStkInspectSub";
    case kRemainTransferRequest: return "ZQStkTransfSub2";
    case kRemainQuotation: return "ZQQuotationSub";
    case kRemainReqConfirm: return "ZQReqConfirmSub";
    case kRemainStockRequest: return "ZQStkRequestSub";
    case kRemainQuotationDirect: return "ZQQuotationSub";
    case kRemainSaleOrderDelivery: return "ZQSaleOrderSub";
    case kRemainDeliveryOrder: return "ZQDeliveryOrderSub";
    default: return nullptr; // goods receipts lock the receipts they find themselves
    }
}

} // namespace

void UpdateRefDocRemainQty(CQDataSource& ds, int multiplier, int kind, const QString& docNumbers, int qtyPoint,
                           const QString& takingDocNo)
{
    if (docNumbers.trimmed().isEmpty())
        return;
    QStringList numbers;
    if (kind == kRemainStockInspect)
        numbers << docNumbers;
    else
        StringToArray(docNumbers, QStringLiteral(","), numbers);
    const Ctx c{ds, qtyPoint, multiplier < 0 ? takingDocNo : QString()};
    if (const char* lineTable = sourceLineTable(kind)) {
        QStringList docs;
        for (const QString& raw : std::as_const(numbers))
            docs << (kind == kRemainStockInspect ? raw : raw.trimmed());
        lockSourceLines(c, lineTable, docs);
    }
    for (const QString& raw : numbers) {
        const QString d = kind == kRemainStockInspect ? raw : raw.trimmed();
        if (d.isEmpty())
            continue;
        switch (kind) {
        case kRemainPurchaseOrder: purchaseOrder(c, d); break;
        case kRemainSaleOrder: saleOrder(c, d); break;
        case kRemainPurchaseInvoice: purchaseInvoice(c, d); break;
        case kRemainStockInspect: stockInspect(c, d); break;
        case kRemainTransferRequest: transferRequest(c, d); break;
        case kRemainQuotation: quotation(c, d); break;
        case kRemainReqConfirm: reqConfirm(c, d); break;
        case kRemainStockRequest: stockRequest(c, d); break;
        case kRemainGoodsReceipt: goodsReceipts(c, d, multiplier); break;
        case kRemainQuotationDirect: quotation(c, d); break;
        case kRemainSaleOrderDelivery: saleOrderDelivery(c, d); break;
        case kRemainDeliveryOrder: deliveryOrder(c, d); break;
        default: return;
        }
    }
}

// Goods receipts, billed by debt set-up lines naming a receipt line. A receipt
// whose goods were invoiced before they came (GRBillStatus 2) keeps its status,
// and a debt set-up line that names a receipt without a line of it (one a
// later receipt was made against) bills none of its lines.
const ZQRemainRule kGoodsReceiptRule{
    "ZQAPInvoice", "ZQAPInvoiceSub", "Qty", "GRRemainQty", kCurrentLine,
    {{"ZQIRSub", "GRRefNo", "GRRefLinenum", "Qty", "IsCancel = 0 AND TransState = 0 AND GRRefLinenum IS NOT NULL", false, true}},
    nullptr, false, true, kCurrentSum,
    "GRBillStatus = CASE WHEN COALESCE(GRIRBillStatus, 0) <> 1 OR COALESCE(GRBillStatus, 0) = 2 THEN GRBillStatus"
    " WHEN %1 <= 0 THEN 1 ELSE 0 END"};

// Debt set-ups made before their goods came, received by goods-receipt lines
// naming a debt set-up line (IRRefNo, PORefLinenum). A line that billed a
// receipt line was received already: it has nothing left to receive. The debt
// set-up is GRBillStatus 1 once nothing is left.
const ZQRemainRule kDebtSetupReceiveRule{
    "ZQAPInvoice", "ZQIRSub", "CASE WHEN GRRefLinenum IS NULL THEN Qty ELSE 0 END", "CNQty", kCurrentLine,
    {{"ZQAPInvoiceSub", "IRRefNo", "PORefLinenum", "Qty", kCurrentLine, false}},
    nullptr, false, true, kCurrentSum,
    "GRBillStatus = CASE WHEN COALESCE(GRIRBillStatus, 0) <> 2 THEN GRBillStatus WHEN %1 <= 0 THEN 1 ELSE 0 END"};

const ZQRemainRule& ZQRemainRuleOf(ZQOrderRemainKind kind)
{
    switch (kind) {
    case ZQOrderRemainKind::SaleOrder: return kSaleOrderRule;
    case ZQOrderRemainKind::PurchaseOrder: return kPurchaseOrderRule;
    case ZQOrderRemainKind::StockRequest: return kStockRequestRule;
    case ZQOrderRemainKind::SaleOrderDelivery: return kSaleOrderDeliveryRule;
    case ZQOrderRemainKind::GoodsReceipt: return kGoodsReceiptRule;
    case ZQOrderRemainKind::DebtSetupToReceive: return kDebtSetupReceiveRule;
    case ZQOrderRemainKind::Quotation: return kQuotationRule;
    case ZQOrderRemainKind::TransferRequest: return kTransferRequestRule;
    case ZQOrderRemainKind::IssueRequest: return kIssueRequestRule;
    case ZQOrderRemainKind::DeliveryOrder: return kDeliveryOrderRule;
    case ZQOrderRemainKind::ApprovedRequest: break;
    }
    return kReqConfirmRule;
}

bool ZQRecountRemain(CQDataSource& ds, const ZQRemainRule& rule, QStringList docNos, int qtyPoint)
{
    const Ctx c{ds, qtyPoint, QString()};
    docNos.removeAll(QString());
    docNos.sort();
    docNos.removeDuplicates();
    if (!lockSourceLines(c, rule.lines, docNos))
        return false;
    bool ok = true;
    for (const QString& d : std::as_const(docNos))
        ok = recountLines(c, d, rule) && ok;
    return ok;
}

bool ZQRecountOrderRemain(CQDataSource& ds, ZQOrderRemainKind kind, const QString& docNo, int qtyPoint)
{
    return ZQRecountRemain(ds, ZQRemainRuleOf(kind), {docNo}, qtyPoint);
}

bool ZQRecountPurchaseOrderStatus(CQDataSource& ds, QStringList docNos, int qtyPoint)
{
    const Ctx c{ds, qtyPoint, QString()};
    docNos.removeAll(QString());
    docNos.sort();
    docNos.removeDuplicates();
    bool ok = true;
    for (const QString& d : std::as_const(docNos)) {
        int bill = 0, status = 0;
        receivedStatus(c, d, bill, status);
        ok = ds.Execute(QStringLiteral("UPDATE ZQPurchaseOrder SET PoStatus = ? WHERE DocNo = ? AND COALESCE(PoStatus, 0) <> 4"),
                        {status, d}) >= 0
            && ok;
    }
    return ok;
}

double ZQRemainLeftInBase(CQDataSource& ds, const ZQRemainRule& rule, const QString& docNo, int lineNumber)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT ItemCode, UnitCode, %1 FROM %2 WHERE DocNo = ? AND LineNumber = ? AND TransState = 0")
                     .arg(QLatin1String(rule.remain), QLatin1String(rule.lines)),
                 {docNo, lineNumber})
        || rs.IsEOF())
        return 0.0;
    QString unit = rs.GetFieldValue(2);
    return ConvertToBaseUnitQty(ds, rs.GetFieldValue(1), unit, rs.GetFieldValueDouble(3), 9);
}

bool ZQSourcePriceInUnit(CQDataSource& ds, const QString& lineTable, const QString& docNo, int lineNumber, const QString& item,
                         const QString& unit, int pricePoint, double& price)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT UnitCode, Price FROM %1 WHERE DocNo = ? AND LineNumber = ? AND TransState = 0").arg(lineTable),
                 {docNo, lineNumber})
        || rs.IsEOF())
        return false;
    QString from = rs.GetFieldValue(1).trimmed(), to = unit;
    const double sourcePrice = rs.GetFieldValueDouble(2);
    rs.Close();
    const double fromRate = ConvertToBaseUnitQty(ds, item, from, 1.0, 9), toRate = ConvertToBaseUnitQty(ds, item, to, 1.0, 9);
    if (!(fromRate > 0.0) || !(toRate > 0.0))
        return false;
    price = ZQRound(sourcePrice * toRate / fromRate, pricePoint);
    return true;
}
