// The upgrade's recount of what sales orders have left to bill and to deliver
// and what dispatch orders have left to bill, by the very rules the saves of
// the invoices and dispatch orders that take them recount them with, so that
// an earlier version's figures (an invoice of a dispatch of two orders that
// left one order's line open to bill) are right from the log-on that
// upgrades, not from the next save of each document. The items whose open
// quantities on orders changed are queued, so that the stock's figures of
// goods to go out follow.

#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "ZQRemainQty.h"
#include "ZQSchema.h"

#include <QMap>

namespace {

bool failed(CQDataSource& ds, QString* error)
{
    if (error)
        *error = ds.GetLastError();
    return false;
}

// The first column of each row of the statement.
bool column(CQDataSource& ds, const QString& sql, QStringList& out)
{
    CQRowset rs(ds);
    if (!rs.Open(sql))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        out << rs.GetFieldValue(1).trimmed();
    return true;
}

// What the live sales-order lines have open, by item: to bill and to deliver,
// and the earliest order's date.
struct Open {
    double toBill = 0, toDeliver = 0;
    QString since;
};
bool openByItem(CQDataSource& ds, QMap<QString, Open>& out)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT ItemCode, COALESCE(SUM(RemainQty), 0), COALESCE(SUM(DeliveryQty), 0), MIN(DocDate)"
                                " FROM ZQSaleOrderSub WHERE TransState = 0 AND COALESCE(IsCancel, 0) = 0 GROUP BY ItemCode")))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        out.insert(rs.GetFieldValue(1).trimmed(), {rs.GetFieldValueDouble(2), rs.GetFieldValueDouble(3), rs.GetFieldValue(4).trimmed()});
    return true;
}

bool recountOrderRemainders(CQDataSource& ds, QString* error)
{
    int qtyPoint = 2;
    {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT QtyPoint FROM ZQConfigurations WHERE QtyPoint IS NOT NULL")) && !rs.IsEOF())
            qtyPoint = rs.GetFieldValueInt(1);
    }
    // The orders and dispatches some document took from.
    QStringList billed, delivered, dispatches;
    if (!column(ds, QStringLiteral("SELECT DISTINCT SORefNo FROM ZQArInvoiceSub WHERE RefType IN (1, 4) AND COALESCE(SORefNo, '') <> ''"),
                billed)
        || !column(ds, QStringLiteral("SELECT DISTINCT SORefNo FROM ZQDeliveryOrderSub WHERE COALESCE(SORefNo, '') <> ''"), delivered)
        || !column(ds, QStringLiteral("SELECT DISTINCT DORefNo FROM ZQArInvoiceSub WHERE COALESCE(DORefNo, '') <> ''"), dispatches))
        return failed(ds, error);
    QMap<QString, Open> before, after;
    if (!openByItem(ds, before)
        || !ZQRecountRemain(ds, ZQRemainRuleOf(ZQOrderRemainKind::SaleOrder), billed, qtyPoint)
        || !ZQRecountRemain(ds, ZQRemainRuleOf(ZQOrderRemainKind::SaleOrderDelivery), delivered, qtyPoint)
        || !ZQRecountRemain(ds, ZQRemainRuleOf(ZQOrderRemainKind::DeliveryOrder), dispatches, qtyPoint) || !openByItem(ds, after))
        return failed(ds, error);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const Open was = before.value(it.key());
        if (std::abs(was.toBill - it->toBill) < 0.0000001 && std::abs(was.toDeliver - it->toDeliver) < 0.0000001)
            continue;
        if (!QueueStockProcess(ds, it.key(), it->since, kQueueSaleOrder, kQueueChanged))
            return failed(ds, error);
    }
    return true;
}

const bool registered = [] {
    ZQRegisterSchemaRecount(QStringLiteral("sale-order-remainders"), recountOrderRemainders);
    return true;
}();

} // namespace
