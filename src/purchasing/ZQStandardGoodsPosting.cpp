#include "ZQStandardGoodsPosting.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQSql.h"

#include <algorithm>

namespace {

// The items kept in no stock: services, and item sets whose goods are
// bought and sold on lines of their own (the stock engine moves neither).
#define ZQ_NO_STOCK_ITEM "COALESCE(i.StockType, 0) IN (1, 7)"

// A sum over a document's current lines (TransState 0, not cancelled) of
// the items the condition on ZQItem i selects, in home money.
double linesSum(CQDataSource& db, const QString& lineTable, const QString& docNo, const QString& sum, const QString& items)
{
    if (!ZQIsIdentifier(lineTable))
        return 0.0;
    CQRowset rs(db);
    return rs.Open(QStringLiteral("SELECT COALESCE(SUM(%2), 0) FROM %1 l JOIN ZQItem i ON i.Code = l.ItemCode WHERE l.DocNo = ?"
                                  " AND COALESCE(l.TransState, 0) = 0 AND COALESCE(l.IsCancel, 0) = 0 AND (%3)")
                       .arg(lineTable, sum, items),
                   {docNo})
            && !rs.IsEOF()
        ? rs.GetFieldValueDouble(1)
        : 0.0;
}

// What the standard-cost lines of a document were bought (sent back) at less
// what the stock engine gave them; with outgoing, what every stock item's
// lines were sent back at less what the engine took out. A supplier's debit
// note line that moves no goods (only the price added) adds value to an
// averaged item's stock alone: a lot keeps the cost it came in at, so a lot
// item's such line is all beyond what the stock took, as a standard-cost
// item's is.
double standardVariance(CQDataSource& db, const QString& lineTable, const QString& docNo, bool outgoing)
{
    const QString valueOnly = lineTable.compare(QLatin1String("ZQDebitNoteSub2"), Qt::CaseInsensitive) == 0
        ? QStringLiteral(" OR (COALESCE(i.CostType, 0) <> 0 AND NOT " ZQ_NO_STOCK_ITEM " AND COALESCE(l.DiscQty, 0) = 0)")
        : QString();
    return linesSum(db, lineTable, docNo, QStringLiteral("COALESCE(l.HomeAmount, 0) - COALESCE(l.SumOfCost, 0)"),
                    QStringLiteral("(i.CostType = 2 AND NOT " ZQ_NO_STOCK_ITEM ")%1%2")
                        .arg(outgoing ? QStringLiteral(" OR NOT " ZQ_NO_STOCK_ITEM) : QString(), valueOnly));
}

// What the services and item sets (kept in no stock) among a document's lines came to.
double servicesBought(CQDataSource& db, const QString& lineTable, const QString& docNo)
{
    return linesSum(db, lineTable, docNo, QStringLiteral("COALESCE(l.HomeAmount, 0)"), QStringLiteral(ZQ_NO_STOCK_ITEM));
}

#undef ZQ_NO_STOCK_ITEM

} // namespace

double ZQStandardGoodsAmount(CQDataSource& db, CQRowset& doc, const QString& lineTable, double goods, int part, bool goodsInHome,
                              bool outgoing, bool servicesApart)
{
    if (part < kStandardGoodsStock || part > kStandardGoodsServices || (!servicesApart && part == kStandardGoodsServices))
        return 0.0;
    const int digits = ZQCompanySetting(db, QStringLiteral("AmountPoint"), 2);
    // Services and item sets bought come into no stock: they stay off the stock account.
    const double services = !servicesApart ? 0.0 : ZQRound(servicesBought(db, lineTable, doc.GetFieldValue("DocNo")), digits);
    if (part == kStandardGoodsServices)
        return services;
    const double variance = ZQRound(standardVariance(db, lineTable, doc.GetFieldValue("DocNo"), outgoing), digits);
    if (part == kStandardGoodsBeyond)
        return std::max(variance, 0.0);
    if (part == kStandardGoodsShort)
        return std::max(-variance, 0.0);
    // The goods in home money, as the voucher would have put them on the
    // stock account: at the document's rate where the company keeps foreign money.
    double rate = 1.0;
    if (!goodsInHome && ZQCompanySetting(db, QStringLiteral("MultiCurrency")) == 1 && doc.FieldIndex(QStringLiteral("ExchangeRate")) > 0) {
        rate = doc.GetFieldValueDouble(QStringLiteral("ExchangeRate"), 9);
        if (rate <= 0)
            rate = 1.0;
    }
    return ZQRound(ZQRound(goods * rate, digits) - variance - services, digits);
}
