#include "ZQDepositValuation.h"

#include "ZQMoney.h"

ZQDepositUsesValue ZQValueDepositUses(ZQDepositList& uses, bool isSupplier, double billRate, int digits)
{
    const double rate = billRate > 0 ? billRate : 1.0;
    double used = 0;
    qsizetype last = -1;
    for (qsizetype i = 0; i < uses.size(); ++i)
        if (!uses[i].DepositNo.trimmed().isEmpty()) {
            used += ZQRound(uses[i].NetAmount, digits);
            last = i;
        }
    const double whole = ZQRound(ZQRound(used, digits) * rate, digits);
    ZQDepositUsesValue v;
    double atBill = 0;
    for (qsizetype i = 0; i < uses.size(); ++i) {
        _DEPOSIT_LIST& r = uses[i];
        if (r.DepositNo.trimmed().isEmpty())
            continue;
        const double own = r.DPExchangeRate > 0 ? r.DPExchangeRate : 1.0;
        r.NewExchangeRate = rate;
        r.HomeAmount1 = ZQDepositUsedAtRate(r.Balance, r.Amount, r.NetAmount, own, digits);
        r.HomeAmount2 = i == last ? ZQRound(whole - atBill, digits) : ZQRound(ZQRound(r.NetAmount, digits) * rate, digits);
        atBill += r.HomeAmount2;
        r.ExchangeProfit = ZQRound(isSupplier ? r.HomeAmount2 - r.HomeAmount1 : r.HomeAmount1 - r.HomeAmount2, digits);
        v.home += r.HomeAmount1;
        v.profit += r.ExchangeProfit;
    }
    v.home = ZQRound(v.home, digits);
    v.profit = ZQRound(v.profit, digits);
    return v;
}
