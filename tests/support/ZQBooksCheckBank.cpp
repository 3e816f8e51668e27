// The bank books' steps of the books check (ZQBooksCheck.h): each book against
// its movements, and the books' accounts in the ledger against the books.

#include "ZQBooksCheckDetail.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQBankBookRule.h"
#include "ZQVoucherBuilder.h"

#include <QHash>
#include <QSet>

namespace ZQBooksCheckDetail {

// Each bank book's balance against its movements.
void bankBooks(CQDataSource& db, int digits, QStringList& broken)
{
    if (!hasColumns(db, QStringLiteral("ZQBankBook"), {QStringLiteral("BookNo"), QStringLiteral("Balance")}))
        return;
    QList<QStringList> books;
    if (!query(db, QStringLiteral("SELECT BookNo, COALESCE(Balance, 0) FROM ZQBankBook ORDER BY BookNo"), QString(), books)) {
        cannot(db, QStringLiteral("the bank books"), broken);
        return;
    }
    for (const QStringList& b : std::as_const(books)) {
        double rule = 0;
        if (!ZQBankBookBalance(db, b.at(0), digits, rule)) {
            cannot(db, QStringLiteral("bank book %1").arg(b.at(0)), broken);
            continue;
        }
        const double kept = ZQRound(b.at(1).toDouble(), digits);
        if (!ZQMoneyEqual(kept, ZQRound(rule, digits)))
            broken << QStringLiteral("bank book %1: balance %2, movements %3").arg(b.at(0)).arg(kept).arg(ZQRound(rule, digits));
    }
}

// The ledger's balance of each bank book's account against the books on it:
// every movement of a book but its opening balance (a deposit marked as the
// book's balance, which writes no voucher) is a document's, whose voucher
// takes it to the book's account; so the live vouchers hold on that account
// the books' balances less their openings. An account is left out where the
// comparison is not defined: a voucher that is no document's (a journal, the
// opening voucher of a year end) touches it, as the ledger's own opening of
// the account or a bank charge typed in the ledger would. The company as a
// whole is left out where a document still waits in the posting queue or
// foreign money is kept (a book in home money against vouchers at the
// documents' rates and their exchange differences).
void bankLedger(CQDataSource& db, int digits, QStringList& broken)
{
    if (!ledgerComparable(db) || !hasColumns(db, QStringLiteral("ZQBankBook"), {QStringLiteral("BookNo"), QStringLiteral("AccountCode")}))
        return;
    const bool openings = hasColumns(db, QStringLiteral("ZQCashBankIn"), {QStringLiteral("IsBankBalance"), QStringLiteral("BookNo")});
    QList<QStringList> books;
    if (!query(db,
               QStringLiteral("SELECT x.Account, SUM(x.Balance), SUM(x.Opening) FROM (SELECT TRIM(b.AccountCode) AS Account,"
                              " COALESCE(b.Balance, 0) AS Balance, %1 AS Opening FROM ZQBankBook b WHERE COALESCE(TRIM(b.AccountCode), '')"
                              " <> '') x GROUP BY x.Account ORDER BY x.Account")
                   .arg(openings ? QStringLiteral("(SELECT COALESCE(SUM(o.Amount), 0) FROM ZQCashBankIn o WHERE o.BookNo = b.BookNo"
                                                  " AND o.IsBankBalance = 1 AND COALESCE(o.IsCancel, 0) = 0)")
                                 : QStringLiteral("0")),
               QString(), books)) {
        cannot(db, QStringLiteral("the bank books' accounts"), broken);
        return;
    }
    for (const QStringList& b : std::as_const(books)) {
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT h.Source, COALESCE(SUM(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)), 0) FROM ZQTrans h"
                                    " JOIN ZQTransSub l ON l.DocNo = h.DocNo AND l.BookCode = h.BookCode AND l.Source = h.Source"
                                    " WHERE l.AccountCode = ? AND COALESCE(h.IsCancel, 0) = 0 AND COALESCE(l.IsCancel, 0) = 0"
                                    " GROUP BY h.Source"),
                     {b.at(0)})) {
            cannot(db, QStringLiteral("account %1 of the bank books").arg(b.at(0)), broken);
            continue;
        }
        double held = 0.0;
        bool defined = true;
        for (; !rs.IsEOF() && defined; rs.FetchRow()) {
            defined = ZQSourceIsDocument(rs.GetFieldValueInt(1));
            held += rs.GetFieldValueDouble(2);
        }
        if (!defined)
            continue;
        const double kept = ZQRound(b.at(1).toDouble() - b.at(2).toDouble(), digits);
        if (!ZQMoneyEqual(ZQRound(held, digits), kept))
            broken << QStringLiteral("account %1 of the bank books holds %2 over the vouchers, the books %3 (less %4 of their openings)")
                          .arg(b.at(0))
                          .arg(ZQRound(held, digits))
                          .arg(ZQRound(b.at(1).toDouble(), digits))
                          .arg(ZQRound(b.at(2).toDouble(), digits));
    }
}

} // namespace ZQBooksCheckDetail
