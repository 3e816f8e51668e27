// The share of a bill's discount that a part of the bill bears.

#include "ZQBillDiscountShare.h"

#include "ZQDepositCommon.h"
#include "ZQMoney.h"
#include "ZQXHelpers.h"

#include <QStringList>

#include <algorithm>

double ZQBillDiscountOfPart(double part, double billGoods, const QString& word, int digits)
{
    // An amount came off the bill's goods whole: the part bears its share of
    // it, so that a note of part of the bill neither takes the whole amount
    // off the part nor turns a debit into a credit.
    const double share = billGoods > 0 ? std::min(1.0, part / billGoods) : 1.0;
    double discount = 0;
    for (const QString& piece : word.split(QLatin1Char(',')))
        discount += piece.contains(QLatin1Char('%')) ? XDiscount(part, piece) : XDiscount(part, piece) * share;
    return ZQRound(discount, digits);
}

double ZQBillGoods(CQDataSource& ds, const char* table, const QString& no)
{
    if (no.isEmpty())
        return 0;
    return ZQFirstValue(ds, QStringLiteral("SELECT COALESCE(SumOfItemAmount, 0) + COALESCE(ExceptTaxAmount, 0) FROM %1 WHERE DocNo = ?")
                                .arg(QLatin1String(table)),
                        {no})
        .toDouble();
}
