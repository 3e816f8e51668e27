// The stock's value against the costs its documents keep: of every item,
// the value that came in (each incoming line's stored cost, or the value it
// brought where it keeps none) less the cost its outgoing lines keep equals
// the value the warehouses hold, as an accountant rolls the stock forward
// from its movements (opening + in - out = closing).

#include "ZQBooksCheckDetail.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQStockEngine.h"

#include <QMap>
#include <cmath>

namespace ZQBooksCheckDetail {

namespace {

// What one movement brings into the stock's value (in) or takes out of it
// (out): an incoming line its stored cost, or the value it brought where it
// keeps none; an outgoing one the cost it keeps. A line that moves no goods
// moves no value, but a supplier's note of a price only, which moves the
// value it names of an averaged item (a lot or a standard keeps its cost).
void movedValue(const ZQStockMovement& m, bool averaged, double& in, double& out)
{
    if (!ZQStockKindMoves(m.kind))
        return;
    if (std::fabs(m.qty) < 1e-9) {
        if (averaged && (m.kind == kStkSupplierDebit || m.kind == kStkSupplierReturn))
            (m.kind == kStkSupplierDebit ? in : out) += m.value;
        return;
    }
    if (ZQStockKindIsIn(m.kind))
        in += m.hasStored ? m.stored : m.value;
    else
        out += m.stored;
}

} // namespace

void stockFlow(CQDataSource& db, int digits, QStringList& broken)
{
    if (!hasColumns(db, QStringLiteral("ZQStkWarehouse"), {QStringLiteral("ItemCode"), QStringLiteral("Amount")})
        || !hasColumns(db, QStringLiteral("ZQItem"), {QStringLiteral("Code"), QStringLiteral("CostType")}))
        return;
    // An item brought into a year by a year end starts from its opening
    // state, not from its first movement: it is left to the replay.
    QString skip;
    if (hasColumns(db, QStringLiteral("ZQStkOpening"), {QStringLiteral("ItemCode")}))
        skip = QStringLiteral(" AND i.Code NOT IN (SELECT ItemCode FROM ZQStkOpening WHERE ItemCode IS NOT NULL)");
    // An item still queued for its costing (a server company's service has
    // yet to take it) keeps what its last costing wrote until then.
    if (hasColumns(db, QStringLiteral("ProcessStock"), {QStringLiteral("ItemCode")}))
        skip += QStringLiteral(" AND i.Code NOT IN (SELECT ItemCode FROM ProcessStock WHERE ItemCode IS NOT NULL)");
    QList<QStringList> held;
    if (!query(db,
               QStringLiteral("SELECT i.Code, (SELECT COALESCE(SUM(w.Amount), 0) FROM ZQStkWarehouse w WHERE w.ItemCode = i.Code),"
                              " COALESCE(i.CostType, 0) FROM ZQItem i"
                              " WHERE i.Code IS NOT NULL%1 ORDER BY i.Code")
                   .arg(skip),
               QStringLiteral("the items' stock"), held)) {
        cannot(db, QStringLiteral("the items' stock"), broken);
        return;
    }
    for (const QStringList& r : std::as_const(held)) {
        std::vector<ZQStockMovement> moves;
        if (!ZQReadStockMovements(db, r.at(0), moves)) {
            broken << QStringLiteral("the movements of item %1 cannot be read: %2").arg(r.at(0), db.GetLastError());
            continue;
        }
        const bool averaged = r.at(2).toInt() == 0;
        double in = 0, out = 0;
        for (const ZQStockMovement& m : moves)
            movedValue(m, averaged, in, out);
        const double left = ZQRound(in - out, digits), kept = ZQRound(r.at(1).toDouble(), digits);
        if (!ZQMoneyEqual(left, kept))
            broken << QStringLiteral("item %1: %2 came in and its outgoing lines keep %3 of cost, which leaves %4; the warehouses hold %5")
                          .arg(r.at(0))
                          .arg(in, 0, 'f', digits)
                          .arg(out, 0, 'f', digits)
                          .arg(left, 0, 'f', digits)
                          .arg(kept, 0, 'f', digits);
    }
}

namespace {
// Rows of goods given back into a lot (document, line, lot, quantity, value,
// and what the line they came from took of the lot: quantity, value), each
// held to that line's cost of the lot; what is said names them (said's %1
// to %6).
void compareLotsBack(const QList<QStringList>& rows, int digits, const QString& said, QStringList& broken)
{
    for (const QStringList& r : rows) {
        const double qty = r.at(3).toDouble(), took = r.at(5).toDouble();
        if (r.at(5).isEmpty() || took <= 0.000001)
            continue;
        const double back = ZQRound(r.at(4).toDouble(), digits), atCost = ZQRound(qty * r.at(6).toDouble() / took, digits);
        if (!ZQMoneyEqual(back, atCost))
            broken << said.arg(r.at(0).trimmed(), r.at(1).trimmed(), QString::number(qty), r.at(2).trimmed(),
                               QString::number(back, 'f', digits), QString::number(atCost, 'f', digits));
    }
}
} // namespace

// Goods a customer gave back against a sale line of a lot item went back
// into the lots the line took, each at the cost the line took it at (unless
// returns come back at the latest cost, IsReturnType 1).
void lotsBack(CQDataSource& db, int digits, QStringList& broken)
{
    if (!hasColumns(db, QStringLiteral("ZQLotMaster"), {QStringLiteral("Amount"), QStringLiteral("TransType")})
        || !hasColumns(db, QStringLiteral("ZQLotOut"), {QStringLiteral("CostOfLot"), QStringLiteral("TransType")})
        || !hasColumns(db, QStringLiteral("ZQCreditNoteSub"), {QStringLiteral("InvoiceNo"), QStringLiteral("RefLineNumber")})
        || !hasColumns(db, QStringLiteral("ZQConfigurations"), {QStringLiteral("IsReturnType")}))
        return;
    QList<QStringList> rows;
    if (!query(db,
               QStringLiteral("SELECT m.DocNo, m.BillLineNumber, m.LotNumber, SUM(COALESCE(m.Qty, 0)), SUM(COALESCE(m.Amount, 0)),"
                              " (SELECT SUM(COALESCE(o.LotQty, 0)) FROM ZQLotOut o WHERE o.TransType = 4 AND o.DocNo = c.InvoiceNo"
                              "  AND o.BillLineNumber = c.RefLineNumber AND o.ItemCode = m.ItemCode AND o.LotNumber = m.LotNumber),"
                              " (SELECT SUM(COALESCE(o.CostOfLot, 0)) FROM ZQLotOut o WHERE o.TransType = 4 AND o.DocNo = c.InvoiceNo"
                              "  AND o.BillLineNumber = c.RefLineNumber AND o.ItemCode = m.ItemCode AND o.LotNumber = m.LotNumber)"
                              " FROM ZQLotMaster m JOIN ZQCreditNoteSub c ON c.DocNo = m.DocNo AND c.LineNumber = m.BillLineNumber"
                              "  AND c.ItemCode = m.ItemCode AND COALESCE(c.TransState, 0) = 0"
                              " WHERE m.TransType = 5 AND COALESCE(c.InvoiceNo, '') NOT IN ('', '.')"
                              " AND (SELECT COALESCE(MAX(IsReturnType), 0) FROM ZQConfigurations) <> 1"
                              " AND EXISTS (SELECT 1 FROM ZQItem i WHERE i.Code = m.ItemCode AND i.CostType = 1)"
                              " AND EXISTS (SELECT 1 FROM ZQCreditNote h WHERE h.DocNo = m.DocNo AND COALESCE(h.IsCancel, 0) = 0)"
                              " AND EXISTS (SELECT 1 FROM ZQArInvoice h WHERE h.DocNo = c.InvoiceNo AND COALESCE(h.IsCancel, 0) = 0)"
                              " GROUP BY m.DocNo, m.BillLineNumber, m.ItemCode, m.LotNumber, c.InvoiceNo, c.RefLineNumber"
                              " ORDER BY m.DocNo, m.BillLineNumber, m.LotNumber"),
               QString(), rows)) {
        cannot(db, QStringLiteral("the lots goods went back into"), broken);
        return;
    }
    compareLotsBack(rows, digits, QStringLiteral("credit note %1 line %2 gave %3 back into lot %4 at %5, the sale took it at %6"), broken);
}

// Goods given back against an issue line of a lot item went back into the
// lots the line took, each at the cost the line took it at.
void issueLotsBack(CQDataSource& db, int digits, QStringList& broken)
{
    if (!hasColumns(db, QStringLiteral("ZQLotMaster"), {QStringLiteral("Amount"), QStringLiteral("TransType")})
        || !hasColumns(db, QStringLiteral("ZQLotOut"), {QStringLiteral("CostOfLot"), QStringLiteral("TransType")})
        || !hasColumns(db, QStringLiteral("ZQStkIssRetSub"), {QStringLiteral("IssueRefNo"), QStringLiteral("RefLineNumber")}))
        return;
    QList<QStringList> rows;
    if (!query(db,
               QStringLiteral("SELECT m.DocNo, m.BillLineNumber, m.LotNumber, SUM(COALESCE(m.Qty, 0)), SUM(COALESCE(m.Amount, 0)),"
                              " (SELECT SUM(COALESCE(o.LotQty, 0)) FROM ZQLotOut o WHERE o.TransType = 8 AND o.DocNo = r.IssueRefNo"
                              "  AND o.BillLineNumber = r.RefLineNumber AND o.ItemCode = m.ItemCode AND o.LotNumber = m.LotNumber),"
                              " (SELECT SUM(COALESCE(o.CostOfLot, 0)) FROM ZQLotOut o WHERE o.TransType = 8 AND o.DocNo = r.IssueRefNo"
                              "  AND o.BillLineNumber = r.RefLineNumber AND o.ItemCode = m.ItemCode AND o.LotNumber = m.LotNumber)"
                              " FROM ZQLotMaster m JOIN ZQStkIssRetSub r ON r.DocNo = m.DocNo AND r.LineNumber = m.BillLineNumber"
                              "  AND r.ItemCode = m.ItemCode AND COALESCE(r.TransState, 0) = 0"
                              " WHERE m.TransType = 9 AND COALESCE(r.IssueRefNo, '') <> ''"
                              " AND EXISTS (SELECT 1 FROM ZQItem i WHERE i.Code = m.ItemCode AND i.CostType = 1)"
                              " AND EXISTS (SELECT 1 FROM ZQStkIssueRet h WHERE h.DocNo = m.DocNo AND COALESCE(h.IsCancel, 0) = 0)"
                              " AND EXISTS (SELECT 1 FROM ZQStkIssue h WHERE h.DocNo = r.IssueRefNo AND COALESCE(h.IsCancel, 0) = 0)"
                              " GROUP BY m.DocNo, m.BillLineNumber, m.ItemCode, m.LotNumber, r.IssueRefNo, r.RefLineNumber"
                              " ORDER BY m.DocNo, m.BillLineNumber, m.LotNumber"),
               QString(), rows)) {
        cannot(db, QStringLiteral("the lots goods given back from issues went into"), broken);
        return;
    }
    compareLotsBack(rows, digits, QStringLiteral("issue return %1 line %2 gave %3 back into lot %4 at %5, the issue took it at %6"),
                    broken);
}

bool valueMovedAfter(CQDataSource& db, const QString& day, double& moved)
{
    moved = 0;
    QList<QStringList> items;
    if (!query(db, QStringLiteral("SELECT Code, COALESCE(CostType, 0) FROM ZQItem WHERE Code IS NOT NULL AND COALESCE(StockType, 0) <> 1"),
               QStringLiteral("the items"), items))
        return false;
    for (const QStringList& r : std::as_const(items)) {
        std::vector<ZQStockMovement> moves;
        if (!ZQReadStockMovements(db, r.at(0), moves))
            return false;
        double in = 0, out = 0;
        for (const ZQStockMovement& m : moves)
            if (m.docDate.left(10) > day.left(10))
                movedValue(m, r.at(1).toInt() == 0, in, out);
        moved += in - out;
    }
    return true;
}

} // namespace ZQBooksCheckDetail
