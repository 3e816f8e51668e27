/*
 * Keeps the unit and packing rates on document lines in step with the item, and converts a base
 * cost to the stock unit. The document functions walk one of two table lists and pass over a table
 * that lacks the columns they need. Updates run table by table and stop at the first failure,
 * without a transaction of their own. The caller must therefore hold one if a half-done change may
 * not stay.
 */
#include "ZQItemUnits.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"

namespace {
// False as soon as the table or one of the columns is missing, so callers can skip a table instead
// of running a statement that would fail.
bool hasColumns(CQDataSource& ds, const QString& table, std::initializer_list<const char*> columns)
{
    if (!ds.Dialect().TableExists(ds, table))
        return false;
    for (const char* c : columns)
        if (!ds.Dialect().ColumnExists(ds, table, QString::fromLatin1(c)))
            return false;
    return true;
}
} // namespace

const QStringList& ZQItemUnitLineTables()
{
    static const QStringList tables = {
        QStringLiteral("ZQStkBalanceSub"),  QStringLiteral("ZQArInvoiceSub"),   QStringLiteral("ZQCreditNoteSub"),
        QStringLiteral("ZQDebitNoteSub1"),  QStringLiteral("ZQApInvoiceSub"),   QStringLiteral("ZQStkRefundSub"),
        QStringLiteral("ZQDebitNoteSub2"),  QStringLiteral("ZQStkTransfSub2"),  QStringLiteral("ZQStkTransfSub3"),
        QStringLiteral("ZQStkTransfSub"),   QStringLiteral("ZQStkIssueSub"),    QStringLiteral("ZQStkIssRetSub"),
        QStringLiteral("ZQFinishGoodsSub"), QStringLiteral("ZQStkAdjustSub"),   QStringLiteral("ZQPurchaseOrderSub"),
        QStringLiteral("ZQSaleOrderSub"),   QStringLiteral("ZQQuotationSub"),   QStringLiteral("ZQStkRequestSub"),
        QStringLiteral("ZQStkIssueSub2"),   QStringLiteral("ZQStkInspectSub"),
    };
    return tables;
}

const QStringList& ZQItemPackingLineTables()
{
    // This is no subset of the unit list: ZQPOVoidSub and ZQSOVoidSub stand only here. A new line
    // table has to be considered for each list by itself.
    static const QStringList tables = {
        QStringLiteral("ZQStkBalanceSub"), QStringLiteral("ZQFinishGoodsSub"), QStringLiteral("ZQPurchaseOrderSub"),
        QStringLiteral("ZQPOVoidSub"),     QStringLiteral("ZQApInvoiceSub"),   QStringLiteral("ZQStkTransfSub3"),
        QStringLiteral("ZQDebitNoteSub2"), QStringLiteral("ZQSaleOrderSub"),   QStringLiteral("ZQSOVoidSub"),
        QStringLiteral("ZQArInvoiceSub"),  QStringLiteral("ZQCreditNoteSub"),  QStringLiteral("ZQDebitNoteSub1"),
        QStringLiteral("ZQStkRefundSub"),  QStringLiteral("ZQStkIssueSub"),    QStringLiteral("ZQStkAdjustSub"),
    };
    return tables;
}

bool ZQIsUnitUsedInDocuments(CQDataSource& ds, const QString& itemCode, const QString& unitCode)
{
    if (itemCode.isEmpty() || unitCode.isEmpty())
        return false;
    for (const QString& t : ZQItemUnitLineTables()) {
        if (!hasColumns(ds, t, {"ItemCode", "UnitCode"}))
            continue;
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT 1 FROM %1 WHERE ItemCode = ? AND UnitCode = ? LIMIT 1").arg(t),
                    {itemCode, unitCode})
            && !rs.IsEOF())
            return true;
    }
    return false;
}

bool ZQReplaceUnitInDocuments(CQDataSource& ds, const QString& itemCode, const QString& oldUnit,
                              const QString& newUnit)
{
    // Nothing to move counts as success. An empty new unit is caught here too, so lines are never
    // left with a blank unit by this call.
    if (itemCode.isEmpty() || oldUnit.isEmpty() || newUnit.isEmpty() || oldUnit == newUnit)
        return true;
    for (const QString& t : ZQItemUnitLineTables()) {
        if (!hasColumns(ds, t, {"ItemCode", "UnitCode"}))
            continue;
        if (ds.Execute(QStringLiteral("UPDATE %1 SET UnitCode = ? WHERE ItemCode = ? AND UnitCode = ?").arg(t),
                       {newUnit, itemCode, oldUnit})
            < 0)
            return false;
    }
    return true;
}

bool ZQRefreshLinePackingRates(CQDataSource& ds, const QString& itemCode)
{
    for (const QString& t : ZQItemPackingLineTables()) {
        if (!hasColumns(ds, t, {"ItemCode", "UnitCode", "PackingRate1", "PackingRate2"}))
            continue;
        // The subquery is tied to the line being updated through the table's own name, so each
        // line gets the rates of its own unit.
        const QString row = QStringLiteral("FROM ZQStkPacking p WHERE p.ItemCode = %1.ItemCode AND p.UnitCode = %1.UnitCode").arg(t);
        // EXISTS keeps lines without a packing row out of the update; without it their rates would
        // become NULL. When a unit has several packing rows, both rates come from the lowest
        // RowOrder. The two-argument arg() fills both marks in one pass.
        const QString sql = QStringLiteral("UPDATE %1 SET PackingRate1 = (SELECT p.Rate1 %2 ORDER BY p.RowOrder LIMIT 1), "
                                           "PackingRate2 = (SELECT p.Rate2 %2 ORDER BY p.RowOrder LIMIT 1) "
                                           "WHERE ItemCode = ? AND EXISTS (SELECT 1 %2)")
                                .arg(t, row);
        if (ds.Execute(sql, {itemCode}) < 0)
            return false;
    }
    return true;
}

double ConvertBaseCostToStockUnit(CQDataSource& ds, const QString& itemCode, double value, int costPoint)
{
    CQRowset rs(ds);
    // The join finds a row only if the default stock unit has a packing row; otherwise the value
    // goes back unrounded.
    if (!rs.Open(QStringLiteral("SELECT p.Rate1, p.Rate2 FROM ZQItem i JOIN ZQStkPacking p ON p.ItemCode = i.Code "
                                "AND p.UnitCode = i.DefStkUnitCode WHERE i.Code = ? ORDER BY p.RowOrder LIMIT 1"),
                 {itemCode})
        || rs.IsEOF())
        return value;
    const double r1 = rs.GetFieldValueDouble(1), r2 = rs.GetFieldValueDouble(2);
    // A zero divisor leaves the cost as it came.
    if (r2 == 0)
        return value;
    // With Rate1 12 and Rate2 1, a base cost of 2.50 becomes 2.50 * 12 / 1 = 30.00 per stock unit.
    // Rounding comes last, so the division loses nothing before it.
    return ZQRound(value * r1 / r2, costPoint);
}

QString ZQItemName1(CQDataSource& ds, const QString& itemCode)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT Name1 FROM ZQItem WHERE Code = ?"), {itemCode}) || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1);
}
