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

void transferRequest(const Ctx& c, const QString& d)
{
    c.exec(QStringLiteral("UPDATE ZQStkTransfSub2 SET RemainQty = Qty WHERE DocNo = ? AND IsCancel = 0 AND TransState = 0"), {d});
    // Transfer lines without a request line are linked to the first request line of their item.
    c.exec(QStringLiteral("UPDATE ZQStkTransfSub SET RefLineNumber = (SELECT r.LineNumber FROM ZQStkTransfSub2 r "
                          "WHERE r.DocNo = ZQStkTransfSub.RefNo AND r.ItemCode = ZQStkTransfSub.ItemCode "
                          "ORDER BY r.LineNumber LIMIT 1) WHERE RefNo = ? AND RefLineNumber IS NULL"),
           {d});
    const auto reqLines = lines(c, QStringLiteral("SELECT ItemCode,Qty,LineNumber FROM ZQStkTransfSub2 WHERE DocNo = ? "
                                                  "AND IsCancel = 0 AND TransState = 0 ORDER BY LineNumber"),
                                {d});
    for (const Line& l : reqLines) {
        QVariantList p{d, l.lineNumber};
        const QString w = c.without(QStringLiteral("DocNo"), p);
        const double moved = c.sum(QStringLiteral("SELECT SUM(Qty) FROM ZQStkTransfSub WHERE RefNo = ? AND IsCancel = 0 "
                                                  "AND TransState = 0 AND RefLineNumber = ?%1")
                                       .arg(w),
                                   p);
        c.exec(QStringLiteral("UPDATE ZQStkTransfSub2 SET RemainQty = ? WHERE DocNo = ? AND LineNumber = ? AND IsCancel = 0 "
                              "AND TransState = 0"),
               {ZQRound(l.qty - moved, c.qtyPoint), d, l.lineNumber});
    }
    const QString sums = QStringLiteral("(SELECT SUM(RemainQty) FROM ZQStkTransfSub2 s WHERE s.DocNo = ZQStkTransfer2.DocNo "
                                        "AND s.IsCancel = 0 AND s.TransState = 0)");
    const QString total = QStringLiteral("(SELECT SUM(Qty) FROM ZQStkTransfSub2 s WHERE s.DocNo = ZQStkTransfer2.DocNo "
                                         "AND s.IsCancel = 0 AND s.TransState = 0)");
    c.exec(QStringLiteral("UPDATE ZQStkTransfer2 SET BillStatus = CASE WHEN %1 <= 0 THEN 2 WHEN %1 < %2 THEN 1 ELSE 0 END, "
                          "IsConfirm = CASE WHEN %1 < %2 OR %1 <= 0 THEN 1 ELSE 0 END WHERE DocNo = ?")
               .arg(sums, total),
           {d});
}

void quotation(const Ctx& c, const QString& d)
{
    c.exec(QStringLiteral("UPDATE ZQQuotation SET BillStatus = 0 WHERE DocNo = ?"), {d});
    c.exec(QStringLiteral("UPDATE ZQQuotationSub SET RemainQty = Qty WHERE DocNo = ?"), {d});
    const auto qLines = lines(c, QStringLiteral("SELECT ItemCode,Qty,LineNumber FROM ZQQuotationSub WHERE DocNo = ? "
                                                "AND IsCancel = 0 AND TransState = 0 ORDER BY LineNumber"),
                              {d});
    for (const Line& l : qLines) {
        QVariantList p1{d, l.item, l.lineNumber};
        const QString w1 = c.without(QStringLiteral("DocNo"), p1);
        const double invoiced = c.sum(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE IsCancel = 0 AND TransState = 0 "
                                                     "AND SORefNo = ? AND ItemCode = ? AND RefLineNumber = ? AND RefType = 2%1")
                                          .arg(w1),
                                      p1);
        // Order lines count against the quotation line they refer to.
        QVariantList p2{d, l.item, l.lineNumber};
        const QString w2 = c.without(QStringLiteral("DocNo"), p2);
        const double ordered = c.sum(QStringLiteral("SELECT SUM(Qty) FROM ZQSaleOrderSub WHERE IsCancel = 0 AND TransState = 0 "
                                                    "AND StkReserveNo = ? AND ItemCode = ? AND RefLineNumber = ? AND RefType = 1%1")
                                         .arg(w2),
                                     p2);
        c.exec(QStringLiteral("UPDATE ZQQuotationSub SET RemainQty = ? WHERE DocNo = ? AND LineNumber = ? "
                              "AND IsCancel = 0 AND TransState = 0"),
               {ZQRound(l.qty - invoiced - ordered, c.qtyPoint), d, l.lineNumber});
    }
    c.exec(QStringLiteral("UPDATE ZQQuotation SET BillStatus = CASE WHEN (SELECT SUM(RemainQty) FROM ZQQuotationSub s "
                          "WHERE s.DocNo = ZQQuotation.DocNo AND s.IsCancel = 0 AND s.TransState = 0) <= 0 THEN 1 ELSE 0 END "
                          "WHERE DocNo = ?"),
           {d});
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

// Approved purchase requests, taken by purchase-order lines (ConfirmNo).
const ZQRemainRule kReqConfirmRule{"ZQReqConfirm", "ZQReqConfirmSub", "ConfirmQty", "RemainQty", "TransState = 0",
                                   {{"ZQPurchaseOrderSub", "ConfirmNo", "RefLineNumber", "Qty", kCurrentLine, true}},
                                   "BillStatus = 0", true, true, "@TransState = 0",
                                   "BillStatus = CASE WHEN %1 <= 0 THEN 1 ELSE 0 END"};

// Stock requests, taken by confirmation lines (StkRequestNo).
const ZQRemainRule kStockRequestRule{
    "ZQStkRequest", "ZQStkRequestSub", "Qty", "RemainQty", kCurrentLine,
    {{"ZQReqConfirmSub", "StkRequestNo", "RefLineNumber", "ConfirmQty", "TransState = 0", true}},
    "BillStatus = 0, IsConfirm = 0", true, true, "1 = 1",
    "BillStatus = CASE WHEN %1 <= 0 THEN 1 ELSE 0 END, IsConfirm = CASE WHEN %1 <> %2 THEN 1 ELSE 0 END"};

// Sales-order lines delivered by dispatch-order lines (SORefNo).
const ZQRemainRule kSaleOrderDeliveryRule{"ZQSaleOrder", "ZQSaleOrderSub", "Qty", "DeliveryQty", kCurrentLine,
                                          {{"ZQDeliveryOrderSub", "SORefNo", "RefLineNumber", "Qty", kCurrentLine, false, true}},
                                          nullptr, false, false, kCurrentSum,
                                          "DeliveryStatus = CASE WHEN %1 <= 0 THEN 1 ELSE 0 END"};

// Dispatch orders, taken by invoice lines with DeliveryStatus 1 (DORefNo).
const ZQRemainRule kDeliveryOrderRule{
    "ZQDeliveryOrder", "ZQDeliveryOrderSub", "Qty", "RemainQty", kCurrentLine,
    {{"ZQArInvoiceSub", "DORefNo", "RefLineNumber", "Qty", "IsCancel = 0 AND TransState = 0 AND DeliveryStatus = 1", false, true}},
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

void quotationDirect(const Ctx& c, const QString& d)
{
    c.exec(QStringLiteral("UPDATE ZQQuotationSub SET RemainQty = Qty WHERE DocNo = ?"), {d});
    const auto qLines = lines(c, QStringLiteral("SELECT ItemCode,Qty,LineNumber FROM ZQQuotationSub WHERE DocNo = ? "
                                                "AND IsCancel = 0 AND TransState = 0 ORDER BY LineNumber"),
                              {d});
    for (const Line& l : qLines) {
        QVariantList p{d, l.lineNumber};
        const QString w = c.without(QStringLiteral("DocNo"), p);
        const double invoiced = c.sum(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE SORefNo = ? AND IsCancel = 0 "
                                                     "AND TransState = 0 AND RefType = 2 AND RefLineNumber = ?%1")
                                          .arg(w),
                                      p);
        const double remain = ZQRound(l.qty - invoiced, c.qtyPoint);
        c.exec(QStringLiteral("UPDATE ZQQuotationSub SET RemainQty = ? WHERE DocNo = ? AND LineNumber = ?"),
               {remain <= 0.0 ? 0.0 : remain, d, l.lineNumber});
    }
    c.exec(QStringLiteral("UPDATE ZQQuotation SET BillStatus = CASE WHEN (SELECT SUM(RemainQty) FROM ZQQuotationSub s "
                          "WHERE s.DocNo = ZQQuotation.DocNo AND s.IsCancel = 0 AND s.TransState = 0) <= 0 THEN 1 ELSE 0 END "
                          "WHERE DocNo = ?"),
           {d});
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
        case kRemainQuotationDirect: quotationDirect(c, d); break;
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
