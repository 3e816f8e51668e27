/*
 * Writes one line of an order cancellation for either side. The purchase flag picks the table and
 * the names of the partner and order columns, while the remaining columns are the same on both
 * sides. The header and line tables must be asked for with the same flag, or a document would be
 * split between the sides.
 */
#include "ZQOrderCancelLines.h"

#include "CMakeSQLScript.h"
#include "ZQSideCommon.h"

const QStringList& ZQOrderCancelClassColumns()
{
    // Position is the link to the line's classCodes, so reordering or inserting a name here would
    // store callers' codes in the wrong columns.
    static const QStringList columns = {QStringLiteral("DepartCode"),   QStringLiteral("AllocateCode"),
                                        QStringLiteral("ProjectCode"),  QStringLiteral("CategoryCode"),
                                        QStringLiteral("GroupCode"),    QStringLiteral("BrandCode"),
                                        QStringLiteral("TypeCode"),     QStringLiteral("FormatCode")};
    return columns;
}

QString ZQOrderCancelHeaderTable(bool purchase) { return purchase ? QStringLiteral("ZQPOVoid") : QStringLiteral("ZQSOVoid"); }

QString ZQOrderCancelLineTable(bool purchase)
{
    return purchase ? QStringLiteral("ZQPOVoidSub") : QStringLiteral("ZQSOVoidSub");
}

bool ZQInsertOrderCancelLine(CQDataSource& ds, bool purchase, const QString& docNo, const QString& docDate,
                             const ZQOrderCancelLine& l)
{
    ZQSideFields f;
    f.Add(QStringLiteral("DocNo"), docNo);
    f.AddDate(QStringLiteral("DocDate"), ZQNormalizeDate(docDate));
    const QStringList& classes = ZQOrderCancelClassColumns();
    for (int k = 0; k < classes.size(); ++k)
        f.Add(classes[k], l.classCodes.value(k));
    f.AddNumber(QStringLiteral("Price"), l.price);
    f.Add(QStringLiteral("WHCode"), l.whCode);
    f.Add(QStringLiteral("ShelfCode"), l.shelfCode);
    f.Add(QStringLiteral("RefLineNumber"), l.refLineNumber);
    f.Add(QStringLiteral("UnitCode"), l.unitCode);
    f.Add(purchase ? QStringLiteral("ApCode") : QStringLiteral("ArCode"), l.partnerCode);
    f.Add(purchase ? QStringLiteral("PONo") : QStringLiteral("SONo"), l.orderNo);
    f.AddDate(purchase ? QStringLiteral("PODate") : QStringLiteral("SODate"), ZQNormalizeDate(l.orderDate));
    f.AddDate(purchase ? QStringLiteral("PODueDate") : QStringLiteral("SODueDate"), ZQNormalizeDate(l.orderDueDate));
    f.Add(QStringLiteral("ItemCode"), l.itemCode);
    f.Add(QStringLiteral("MyDescription"), l.description);
    f.AddNumber(QStringLiteral("Amount"), l.amount);
    f.AddNumber(QStringLiteral("Qty"), l.qty);
    f.AddNumber(QStringLiteral("VoidQty"), l.voidQty);
    f.AddNumber(QStringLiteral("VoidAmount"), l.voidAmount);
    f.Add(QStringLiteral("CancelAll"), l.cancelAll ? 1 : 0);
    f.AddNumber(QStringLiteral("TaxRate"), l.taxRate);
    // A packing rate of 0 or below becomes 1, while 12 stays 12; the second rate is handled alike.
    f.AddNumber(QStringLiteral("PackingRate1"), l.packingRate1 > 0.0 ? l.packingRate1 : 1.0);
    f.AddNumber(QStringLiteral("PackingRate2"), l.packingRate2 > 0.0 ? l.packingRate2 : 1.0);
    f.Add(QStringLiteral("behindindex"), l.behindIndex);
    f.Add(QStringLiteral("LineNumber"), l.lineNumber);
    f.Add(QStringLiteral("IsProcess"), l.isProcess);
    return f.Insert(ds, ZQOrderCancelLineTable(purchase));
}
