// The stock account against the stock's value (ZQBooksCheck.h).
#include "ZQBooksCheck.h"
#include "ZQBooksCheckDetail.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"

using namespace ZQBooksCheckDetail;

namespace {

double sumOf(CQDataSource& db, const QString& sql, const QVariantList& params, bool& ok)
{
    CQRowset rs(&db);
    if (!rs.Open(sql, params)) {
        ok = false;
        return 0;
    }
    return rs.IsEOF() ? 0.0 : rs.GetFieldValueDouble(1);
}

} // namespace

// The opening stock documents move the stock and post no voucher of their
// own: the company brings their value onto the stock account with its
// opening voucher (a hand-keyed one dated no later than the opening stock
// that puts their value on the account), or leaves it off the ledger. Either way the documents that move stock after
// it post every change of its value, so the account holds the stock's value,
// less the opening stock where no opening voucher carries it (after a year
// end: where the ledger did not carry it into the year end's own).
QStringList ZQCheckStockAccount(CQDataSource& db, const QString& account, int digits)
{
    if (!hasTable(db, QStringLiteral("ZQTransSub")) || !hasTable(db, QStringLiteral("ZQStkWarehouse")))
        return {};
    bool ok = true;
    const double onAccount = sumOf(db,
                                   QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM ZQTransSub"
                                                  " WHERE AccountCode = ? AND COALESCE(IsCancel, 0) = 0"),
                                   {account}, ok);
    // Services keep no stock, whatever their rows say.
    const double held = sumOf(db,
                              QStringLiteral("SELECT COALESCE(SUM(w.Amount), 0) FROM ZQStkWarehouse w JOIN ZQItem i ON i.Code = w.ItemCode"
                                             " WHERE COALESCE(i.StockType, 0) <> 1"),
                              {}, ok);
    double opening = 0;
    bool openingOnVoucher = false;
    if (hasTable(db, QStringLiteral("ZQStkBalanceSub")) && hasTable(db, QStringLiteral("ZQStkBalance"))) {
        const QString live = QStringLiteral(" FROM ZQStkBalanceSub s JOIN ZQStkBalance h ON h.DocNo = s.DocNo"
                                            " WHERE s.TransState = 0 AND COALESCE(h.IsCancel, 0) = 0");
        opening = sumOf(db, QStringLiteral("SELECT COALESCE(SUM(s.Amount), 0)") + live, {}, ok);
        // The opening voucher: a hand-keyed one, dated no later than the
        // opening stock, that moves the account by the opening stock's value.
        QList<QStringList> moved;
        ok = ok
            && query(db,
                     QStringLiteral("SELECT t.DocNo, SUM(COALESCE(l.Debit, 0)) - SUM(COALESCE(l.Credit, 0)) FROM ZQTransSub l JOIN ZQTrans t"
                                    " ON t.DocNo = l.DocNo AND t.BookCode = l.BookCode AND t.Source = l.Source WHERE l.AccountCode = ?"
                                    " AND t.Source = 0 AND COALESCE(l.IsCancel, 0) = 0 AND t.DocDate <= (SELECT MAX(h.DocDate)")
                         + live + QStringLiteral(") GROUP BY t.DocNo, t.BookCode"),
                     QString(), moved, {account});
        for (const QStringList& v : std::as_const(moved))
            openingOnVoucher = openingOnVoucher || (opening != 0 && ZQMoneyEqual(ZQRound(v.value(1).toDouble(), digits), ZQRound(opening, digits), digits));
        // A year end since took the closed year's vouchers away (the
        // company's opening voucher among them) and restated the account on
        // its own opening voucher, as the ledger held it at the year's end:
        // what the ledger held then (the year's archived balances) against
        // the stock then (what the warehouses hold less what moved since)
        // tells whether the opening stock was on it.
        const QString ended = yearEndedOn(db);
        if (ok && !openingOnVoucher && opening != 0 && !ended.isEmpty()
            && sumOf(db, QStringLiteral("SELECT COUNT(*)") + live + QStringLiteral(" AND h.DocDate > ?"), {ended}, ok) == 0) {
            const double ledgerThen = sumOf(db,
                                            QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM ZQYearPeriodBal"
                                                           " WHERE AccountCode = ? AND YearCode = (SELECT MAX(YearCode) FROM"
                                                           " ZQYearPeriodBal WHERE StopDate = ?)"),
                                            {account, ended}, ok);
            double movedSince = 0;
            ok = ok && valueMovedAfter(db, ended, movedSince);
            openingOnVoucher = ok && ZQMoneyEqual(ZQRound(ledgerThen, digits), ZQRound(held - movedSince, digits), digits);
        }
    }
    if (!ok) {
        QStringList broken;
        cannot(db, QStringLiteral("the stock account %1").arg(account), broken);
        return broken;
    }
    const double expected = ZQRound(openingOnVoucher ? held : held - opening, digits);
    if (ZQMoneyEqual(ZQRound(onAccount, digits), expected, digits))
        return {};
    return {openingOnVoucher
                ? QStringLiteral("the stock account %1 holds %2, the stock %3 (its opening stock of %4 brought by the opening voucher)")
                      .arg(account, QString::number(onAccount, 'f', digits), QString::number(held, 'f', digits),
                           QString::number(opening, 'f', digits))
                : QStringLiteral("the stock account %1 holds %2, the stock %3 less its opening stock of %4 (on no voucher) %5")
                      .arg(account, QString::number(onAccount, 'f', digits), QString::number(held, 'f', digits),
                           QString::number(opening, 'f', digits), QString::number(expected, 'f', digits))};
}
