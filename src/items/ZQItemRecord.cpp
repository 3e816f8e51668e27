/*
 * Answers whether an item is still named elsewhere, and removes it with its side rows. Both
 * functions work from fixed lists of tables and ask the dialect whether a table exists, so a
 * database that lacks some of them still works. The delete does not ask the in-use test itself; a
 * caller that must keep used items calls ZQIsItemInUse first.
 */
#include "ZQItemRecord.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"

namespace {
// The tables whose lines name an item.
const char* const kUsedBy[] = {"ZQPurchaseOrderSub", "ZQApInvoiceSub",  "ZQStkRefundSub",  "ZQDebitNoteSub2",
                               "ZQSaleOrderSub",     "ZQArInvoiceSub",  "ZQCreditNoteSub", "ZQDebitNoteSub1",
                               "ZQStkBalanceSub",    "ZQFinishGoodsSub", "ZQStkIssueSub",  "ZQStkIssRetSub",
                               "ZQStkAdjustSub",     "ZQStkTransfSub3", "ZQStkTransfSub2", "ZQStkTransfSub",
                               "ZQQuotationSub",     "ZQStkRequestSub", "ZQStkIssueSub2",  "ZQStkInspectSub",
                               "ZQPOVoidSub",        "ZQSOVoidSub"};

bool named(CQDataSource& ds, const QString& table, const QString& column, const QString& code)
{
    // A missing table or column means no use; without this test the select would fail on it. A
    // select that fails also gives false.
    if (!ds.Dialect().TableExists(ds, table) || !ds.Dialect().ColumnExists(ds, table, column))
        return false;
    CQRowset rs(ds);
    return rs.Open(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(table, column), {code}) && !rs.IsEOF();
}
} // namespace

bool ZQIsItemInUse(CQDataSource& ds, const QString& code)
{
    for (const char* t : kUsedBy)
        if (named(ds, QString::fromLatin1(t), QStringLiteral("ItemCode"), code))
            return true;
    // Looks for the item as a part of other sets. Its own component list, held under ParentCode,
    // does not count as use.
    return named(ds, QStringLiteral("ZQITEMComponents"), QStringLiteral("ItemCode"), code);
}

bool ZQDeleteItemRows(CQDataSource& ds, const QString& code)
{
    const struct { const char* table; const char* column; } rows[] = {
        {"ZQBarCodeMaster", "ItemCode"}, {"ZQStkPacking", "ItemCode"},     {"ZQItemMatch", "MasterCode"},
        {"ZQItemSupplier", "ItemCode"},  {"ZQITEMBILLDESC", "ItemCode"},   {"ZQStkWarehouse", "ItemCode"},
        {"ZQITEMSUBSTITUTE", "ItemCode"}, {"ZQSUPPLIERPROMO", "ItemCode"}, {"ZQITEMComponents", "ParentCode"},
        {"ZQPriceList", "ItemCode"},     {"ZQItem", "Code"},               {"ZQArPriceList", "ItemCode"},
        {"ZQItemStandardCost", "ItemCode"}, {"ZQItemWarehouse", "ItemCode"}, {"ZQPriceErect", "ItemCode"},
        // Other items' rows that name it as their match or substitute, its
        // receive places and its codes for sale.
        {"ZQItemMatch", "MatchCode"},    {"ZQITEMSUBSTITUTE", "SUBSTITUTECode"}, {"ZQRECPOINT", "ProductCode"},
        {"ZQRECPRODUCT", "ProductCode"}, {"ZQItemCodeForSale", "ItemCode"},
    };
    for (const auto& r : rows) {
        const QString table = QString::fromLatin1(r.table);
        if (!ds.Dialect().TableExists(ds, table))
            continue;
        // Deleting no rows is fine, only a negative result is a failure. The loop stops there with
        // the earlier deletes already run, and no transaction is opened here, so a caller who
        // needs all or nothing must hold one.
        if (ds.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, QString::fromLatin1(r.column)), {code}) < 0)
            return false;
    }
    return true;
}
