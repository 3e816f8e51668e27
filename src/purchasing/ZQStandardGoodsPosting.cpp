#include "ZQStandardGoodsPosting.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQSql.h"

#include <algorithm>

namespace {

// What the standard-cost lines of a document were bought (sent back) at less
// what the stock engine gave them, in home money; with outgoing, what every
// stock item's lines were sent back at less what the engine took out.
double standardVariance(CQDataSource& db, const QString& lineTable, const QString& docNo, bool outgoing)
{
    if (!ZQIsIdentifier(lineTable))
        return 0.0;
    CQRowset rs(db);
    return rs.Open(QStringLiteral("SELECT COALESCE(SUM(COALESCE(l.HomeAmount, 0) - COALESCE(l.SumOfCost, 0)), 0) FROM %1 l"
                                  " JOIN ZQItem i ON i.Code = l.ItemCode WHERE l.DocNo = ? AND COALESCE(l.TransState, 0) = 0"
                                  " AND COALESCE(l.IsCancel, 0) = 0 AND (i.CostType = 2%2)")
                       .arg(lineTable, outgoing ? QStringLiteral(" OR COALESCE(i.StockType, 0) <> 1") : QString()),
                   {docNo})
            && !rs.IsEOF()
        ? rs.GetFieldValueDouble(1)
        : 0.0;
}

} // namespace

double ZQStandardGoodsAmount(CQDataSource& db, CQRowset& doc, const QString& lineTable, double goods, int part, bool goodsInHome,
                              bool outgoing)
{
    if (part < kStandardGoodsStock || part > kStandardGoodsShort)
        return 0.0;
    const int digits = ZQCompanySetting(db, QStringLiteral("AmountPoint"), 2);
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
    return ZQRound(ZQRound(goods * rate, digits) - variance, digits);
}
