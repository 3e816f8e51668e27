// The deposits' steps of the books check (ZQBooksCheck.h): the deposit
// accounts against the documents that take deposits off them, and against
// the deposits left in the register.

#include "ZQBooksCheckDetail.h"

#include "ZQDataAccess.h"
#include "ZQDepositValuation.h"
#include "ZQMoney.h"
#include "ZQSideDeposits.h"
#include "ZQVoucherBuilder.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <span>

namespace ZQBooksCheckDetail {

namespace {

// The deposit accounts against the bills that use deposits: a posted bill
// (its voucher written, not waiting in the posting queue) that uses deposits
// takes off the account of its format's deposit line (condition 8) what the
// deposits' own vouchers put there for the part used: the uses' amounts before
// the deposits' VAT, in home money at each deposit's own rate where the company
// keeps foreign money (what each use keeps as taken off the deposit's account)
// (whatever the bill's rate: what a dollar deposit leaves between the two
// rates is exchange gain or loss, not the deposit account's).
// A format with no such line leaves the deposits on that account for ever, and
// the customer (supplier) owes the bill whole. A note that gives deposits back
// (a deposit credit note, a deposit return note) takes them off the account of
// its deposit lines (conditions 2 and 8 of the credit note, 2 and 4 of the
// return note) the same way, at each deposit's own rate whatever the note's.
struct DepositTaker {
    const char* table;
    const char* sources;
    const char* conditions;
    const char* kind; // which of the table's rows give deposits
};
void depositAccounts(CQDataSource& db, bool suppliers, const DepositTaker& taker, int digits, QStringList& broken)
{
    const QString table = QLatin1String(taker.table);
    const QString uses = suppliers ? QStringLiteral("ZQAPDepositUse") : QStringLiteral("ZQARDepositUse");
    const QString deposits = suppliers ? QStringLiteral("ZQAPDeposit") : QStringLiteral("ZQARDeposit");
    if (!hasTable(db, QStringLiteral("ZQTransSub")) || !hasTable(db, QStringLiteral("ZQGLFormatSub")) || !hasTable(db, uses)
        || !hasColumns(db, table, {QStringLiteral("GLFormat"), QStringLiteral("GLTransData")})
        || (*taker.kind && !hasColumns(db, table, {QStringLiteral("IsCNDeposit")})))
        return;
    const QString queued = hasTable(db, QStringLiteral("ZQGLPostque"))
        ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = h.DocNo AND q.Source = t.Source)")
        : QString();
    const bool foreign = keepsForeignMoney(db);
    QList<QStringList> docs;
    if (!query(db,
               QStringLiteral("SELECT h.DocNo, COALESCE(h.GLFormat, ''), t.Source, h.GLTransData FROM %1 h JOIN ZQTrans t"
                              " ON t.DocNo = h.DocNo AND t.Source IN (%2) WHERE COALESCE(h.IsCancel, 0) = 0%5"
                              " AND EXISTS (SELECT 1 FROM %3 u WHERE u.DocNo = h.DocNo)%4 ORDER BY h.DocNo")
                   .arg(table, QLatin1String(taker.sources), uses, queued, QLatin1String(taker.kind)),
               QString(), docs)) {
        cannot(db, QStringLiteral("the deposits used on %1").arg(table), broken);
        return;
    }
    const double sign = suppliers ? -1.0 : 1.0; // a deposit paid is an asset, one received a liability
    for (const QStringList& d : std::as_const(docs)) {
        const QString docNo = d.at(0), format = d.at(1).trimmed();
        if (format.isEmpty() || d.at(3).trimmed() == QLatin1String("1"))
            continue;
        // What the deposits put on their account for the part used, each at its own rate.
        double used = 0;
        {
            CQRowset rs(&db);
            if (!rs.Open(QStringLiteral("SELECT u.NetAmount, COALESCE(p.ExchangeRate, 1), COALESCE(u.Balance, 0),"
                                        " COALESCE(u.Amount, 0), COALESCE(u.HomeAmount1, 0) FROM %1 u LEFT JOIN %2 p"
                                        " ON p.DocNo = u.DepositNo WHERE u.DocNo = ?")
                             .arg(uses, deposits),
                         {docNo})) {
                cannot(db, QStringLiteral("the deposits used on %1 %2").arg(table, docNo), broken);
                continue;
            }
            for (; !rs.IsEOF(); rs.FetchRow()) {
                const double rate = foreign && rs.GetFieldValueDouble(2) > 0 ? rs.GetFieldValueDouble(2) : 1.0;
                // What the use keeps as taken off the deposit's account.
                used += ZQStoredUseHome(foreign, rs.GetFieldValueDouble(1), rs.GetFieldValueDouble(5), rs.GetFieldValueDouble(3),
                                        rs.GetFieldValueDouble(4), rate, digits);
            }
            used = ZQRound(used, digits);
        }
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*), (SELECT COALESCE(SUM(l.Debit), 0) - COALESCE(SUM(l.Credit), 0)"
                                    " FROM ZQTransSub l WHERE l.DocNo = ? AND l.Source = ? AND l.AccountCode"
                                    " IN (SELECT f.AccountCode FROM ZQGLFormatSub f WHERE f.Code = ? AND f.Condition IN (%1)))"
                                    " FROM ZQGLFormatSub WHERE Code = ? AND Condition IN (%1) AND COALESCE(AccountCode, '') <> ''")
                         .arg(QLatin1String(taker.conditions)),
                     {docNo, d.at(2).toInt(), format, format})
            || rs.IsEOF()) {
            cannot(db, QStringLiteral("the voucher of %1 %2").arg(table, docNo), broken);
            continue;
        }
        const double taken = ZQRound(sign * rs.GetFieldValueDouble(2), digits);
        if (rs.GetFieldValueInt(1) == 0)
            broken << QStringLiteral("%1 %2 uses deposits of %3, but its posting format %4 names no deposit account")
                          .arg(table, docNo)
                          .arg(used, 0, 'f', digits)
                          .arg(format);
        else if (!ZQMoneyEqual(taken, used))
            broken << QStringLiteral("%1 %2 uses deposits of %3, its voucher takes %4 off the deposit account")
                          .arg(table, docNo)
                          .arg(used, 0, 'f', digits)
                          .arg(taken, 0, 'f', digits);
    }
}

// Each account against what the documents on it still hold there (held),
// over the live vouchers: left undefined where a voucher of a source not
// among those that put them there or take them off touches the account.
// What is paid ahead to suppliers is a debit, what customers paid ahead a credit.
void accountsHold(CQDataSource& db, const QMap<QString, double>& held, const QSet<int>& sources, bool suppliers, const QString& name,
                  const QString& documents, int digits, QStringList& broken)
{
    const double sign = suppliers ? 1.0 : -1.0;
    for (auto a = held.cbegin(); a != held.cend(); ++a) {
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT h.Source, COALESCE(SUM(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)), 0) FROM ZQTrans h"
                                    " JOIN ZQTransSub l ON l.DocNo = h.DocNo AND l.BookCode = h.BookCode AND l.Source = h.Source"
                                    " WHERE l.AccountCode = ? AND COALESCE(h.IsCancel, 0) = 0 AND COALESCE(l.IsCancel, 0) = 0"
                                    " GROUP BY h.Source"),
                     {a.key()})) {
            cannot(db, QStringLiteral("account %1 of the %2").arg(a.key(), name), broken);
            continue;
        }
        double ledger = 0.0;
        bool defined = true;
        for (; !rs.IsEOF() && defined; rs.FetchRow()) {
            defined = sources.contains(rs.GetFieldValueInt(1));
            ledger += rs.GetFieldValueDouble(2);
        }
        if (defined && !ZQMoneyEqual(ZQRound(sign * ledger, digits), ZQRound(a.value(), digits)))
            broken << QStringLiteral("account %1 of the %2 holds %3 over the vouchers, the %4 on it still hold %5")
                          .arg(a.key(), name)
                          .arg(ZQRound(sign * ledger, digits), 0, 'f', digits)
                          .arg(documents)
                          .arg(ZQRound(a.value(), digits), 0, 'f', digits);
    }
}

// The deposit accounts against the deposits left in the register: each live
// deposit's voucher puts on the account its format names for the deposit
// (condition 1) its amount before VAT, at its own rate where foreign money is
// kept, and each use (a bill, a note giving it back) takes off it what the use
// keeps; so the live vouchers hold on each such account, over all of them,
// what the deposits on it still hold (their amounts less their uses, in home
// money). And each deposit holds what is left of it: nothing once it is used
// up, else its balance before VAT at its rate (to the satang where its uses
// came in order; within a satang for each use where an earlier one went or
// changed after later ones took their parts). Left undefined for a side
// where a document waits in the posting queue, a deposit or a document that
// used one has no voucher of its own format (none, or lines typed by hand),
// or a deposit's balance is not what its uses and the documents that gave
// parts of it back beside the uses (a supplier's credit note on the deposit)
// left of it; for an account that a voucher of another kind of document
// touches (a journal, a year end's opening, an advance's return). Those
// documents take off the account what they gave back at the deposit's own
// rate (ZQReadDepositHolding), and where one has no voucher of its own
// format the side is left undefined too.
void depositLedger(CQDataSource& db, bool suppliers, int digits, QStringList& broken)
{
    const QString deposits = suppliers ? QStringLiteral("ZQAPDeposit") : QStringLiteral("ZQARDeposit");
    const QString uses = suppliers ? QStringLiteral("ZQAPDepositUse") : QStringLiteral("ZQARDepositUse");
    if (!vouchersStored(db) || !hasTable(db, uses) || !hasColumns(db, deposits, {QStringLiteral("GLFormat"), QStringLiteral("GLTransData")}))
        return;
    // The documents whose vouchers put deposits on the account or take them off it.
    const QString own = suppliers ? QStringLiteral("1, 2, 3") : QStringLiteral("5, 6, -1, 7");
    const QString name = suppliers ? QStringLiteral("suppliers' deposits") : QStringLiteral("customers' deposits");
    QList<QStringList> rows;
    if (!query(db,
               QStringLiteral("SELECT d.DocNo, COALESCE(TRIM(f.AccountCode), ''), CASE WHEN COALESCE(d.GLTransData, '0') = '1'"
                              " OR NOT EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = d.DocNo AND t.Source = %2) THEN 1 ELSE 0 END,"
                              " COALESCE(d.BillBalance, 0) FROM %1 d LEFT JOIN ZQGLFormatSub f ON f.Code = d.GLFormat AND f.Condition = 1"
                              " WHERE COALESCE(d.IsCancel, 0) = 0 ORDER BY d.DocNo")
                   .arg(deposits, suppliers ? QStringLiteral("1") : QStringLiteral("5")),
               QString(), rows)) {
        cannot(db, QStringLiteral("the %1").arg(name), broken);
        return;
    }
    if (rows.isEmpty())
        return;
    QList<QStringList> unposted;
    if (!query(db,
               QStringLiteral("SELECT DISTINCT u.DocNo FROM %1 u JOIN %2 d ON d.DocNo = u.DepositNo AND COALESCE(d.IsCancel, 0) = 0"
                              " WHERE NOT EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = u.DocNo AND t.Source IN (%3))")
                   .arg(uses, deposits, own),
               QString(), unposted)) {
        cannot(db, QStringLiteral("the documents using the %1").arg(name), broken);
        return;
    }
    if (!unposted.isEmpty())
        return;
    QMap<QString, double> held; // what the deposits on each account still hold there
    for (const QStringList& r : std::as_const(rows)) {
        const QString depositNo = r.at(0), account = r.at(1);
        if (account.isEmpty() || r.at(2) == QLatin1String("1"))
            return;
        const ZQDepositHolding h = ZQReadDepositHolding(db, suppliers, depositNo, {}, digits);
        if (!h.known)
            return;
        std::vector<ZQDepositPartGivenBack> parts;
        if (!ZQReadDepositPartsGivenBack(db, suppliers, depositNo, h.rate, digits, parts))
            return cannot(db, QStringLiteral("what was given back of deposit %1").arg(depositNo), broken);
        if (std::any_of(parts.begin(), parts.end(), [](const ZQDepositPartGivenBack& p) { return !p.posted; }))
            return;
        held[account] += h.home;
        const double left = ZQRound(r.at(3).toDouble(), digits);
        const double atRate = h.HomeOf(h.NetOf(left, digits), digits);
        if (left <= 0 ? ZQRound(h.home, digits) != 0 : std::abs(h.home - atRate) > 0.01 * h.uses + 0.001)
            broken << QStringLiteral("deposit %1 has %2 left (%3 at its rate), its account %4 holds %5 for it after its %6 uses")
                          .arg(depositNo)
                          .arg(left, 0, 'f', digits)
                          .arg(atRate, 0, 'f', digits)
                          .arg(account)
                          .arg(h.home, 0, 'f', digits)
                          .arg(h.uses);
    }
    QSet<int> sources;
    for (const QString& n : own.split(QStringLiteral(", ")))
        sources.insert(n.toInt());
    accountsHold(db, held, sources, suppliers, name, QStringLiteral("deposits"), digits, broken);
}

// The advance accounts against the advances left in the register. A live
// advance's voucher (its own format's) puts its amount on the account its
// format names for it (condition 1), at its rate where foreign money is kept;
// each receipt (payment) line that uses it takes off the account what the
// line keeps in home money (its voucher's condition 15), and each refund
// (return) what it gives back at its own rate (condition 1 of the refund's
// format). So each advance holds there its balance at its rate, and the live
// vouchers hold on each such account what the advances on it still hold.
// Left undefined for a side where an advance or a document using it has no
// voucher of its own format, or for an account that another kind of
// document's voucher touches.
void advanceLedger(CQDataSource& db, bool suppliers, int digits, QStringList& broken)
{
    const QString advances = suppliers ? QStringLiteral("ZQAPDepositSpecial") : QStringLiteral("ZQARDepositSpecial");
    const QString refunds = suppliers ? QStringLiteral("ZQAPReturnDepSpecial") : QStringLiteral("ZQReturnDepSpecial");
    const QString lines = suppliers ? QStringLiteral("ZQPaymentSub") : QStringLiteral("ZQReceiptSub1");
    const QString header = suppliers ? QStringLiteral("ZQPayment") : QStringLiteral("ZQReceipt1");
    const int own = suppliers ? 42 : 38, back = suppliers ? 43 : 39, settling = suppliers ? 9 : 10;
    const QString name = suppliers ? QStringLiteral("advances paid") : QStringLiteral("advances received");
    if (!vouchersStored(db) || !hasTable(db, refunds) || !hasTable(db, lines) || !hasTable(db, header)
        || !hasColumns(db, advances, {QStringLiteral("GLFormat"), QStringLiteral("GLTransData"), QStringLiteral("ExchangeRate")}))
        return;
    const bool foreign = keepsForeignMoney(db);
    const auto rateOf = [foreign](const QString& r) { return foreign && r.toDouble() > 0 ? r.toDouble() : 1.0; };
    QList<QStringList> rows;
    if (!query(db,
               QStringLiteral("SELECT d.DocNo, COALESCE(TRIM(f.AccountCode), ''), CASE WHEN COALESCE(d.GLTransData, '0') = '1'"
                              " OR NOT EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = d.DocNo AND t.Source = %2) THEN 1 ELSE 0 END,"
                              " COALESCE(d.NetAmount, 0), COALESCE(d.ExchangeRate, 1), COALESCE(d.BillBalance, 0) FROM %1 d"
                              " LEFT JOIN ZQGLFormatSub f ON f.Code = d.GLFormat AND f.Condition = 1"
                              " WHERE COALESCE(d.IsCancel, 0) = 0 ORDER BY d.DocNo")
                   .arg(advances)
                   .arg(own),
               QString(), rows)) {
        cannot(db, QStringLiteral("the %1").arg(name), broken);
        return;
    }
    QMap<QString, double> held; // what the advances on each account still hold there
    for (const QStringList& r : std::as_const(rows)) {
        const QString advanceNo = r.at(0), account = r.at(1);
        if (account.isEmpty() || r.at(2) == QLatin1String("1"))
            return;
        const double rate = rateOf(r.at(4));
        // The receipt (payment) lines (rate -1: the advance's) and the refunds
        // (returns) that drew on it, with whether each has its voucher.
        QList<QStringList> uses;
        if (!query(db,
                   QStringLiteral("SELECT COALESCE(l.HomeAmount1, 0), COALESCE(l.PayAmount, 0), -1, CASE WHEN EXISTS"
                                  " (SELECT 1 FROM ZQTrans t WHERE t.DocNo = l.DocNo AND t.Source = %3) THEN 1 ELSE 0 END"
                                  " FROM %1 l JOIN %2 h ON h.DocNo = l.DocNo WHERE l.InvoiceNo = ? AND l.BillType = 8"
                                  " AND l.TransState = 0 AND COALESCE(l.IsCancel, 0) = 0 AND COALESCE(h.IsCancel, 0) = 0"
                                  " UNION ALL SELECT 0, COALESCE(b.NetAmount, 0), COALESCE(b.ExchangeRate, 1), CASE WHEN EXISTS"
                                  " (SELECT 1 FROM ZQTrans t WHERE t.DocNo = b.DocNo AND t.Source = %5) THEN 1 ELSE 0 END"
                                  " FROM %4 b WHERE b.EarnestNo = ? AND COALESCE(b.IsCancel, 0) = 0")
                       .arg(lines, header)
                       .arg(settling)
                       .arg(refunds)
                       .arg(back),
                   QString(), uses, {advanceNo, advanceNo})) {
            cannot(db, QStringLiteral("the uses of advance %1").arg(advanceNo), broken);
            return;
        }
        double home = ZQRound(r.at(3).toDouble() * rate, digits);
        for (const QStringList& u : std::as_const(uses)) {
            if (u.at(3) != QLatin1String("1"))
                return;
            const double kept = u.at(0).toDouble();
            home -= kept != 0.0 ? kept : ZQRound(u.at(1).toDouble() * (u.at(2).toDouble() < 0 ? rate : rateOf(u.at(2))), digits);
        }
        home = ZQRound(home, digits);
        held[account] += home;
        const double left = ZQRound(r.at(5).toDouble(), digits), atRate = ZQRound(left * rate, digits);
        if (std::abs(home - atRate) > 0.01 * uses.size() + 0.001)
            broken << QStringLiteral("advance %1 has %2 left (%3 at its rate), its account %4 holds %5 for it after its %6 uses")
                          .arg(advanceNo)
                          .arg(left, 0, 'f', digits)
                          .arg(atRate, 0, 'f', digits)
                          .arg(account)
                          .arg(home, 0, 'f', digits)
                          .arg(uses.size());
    }
    accountsHold(db, held, {own, back, settling}, suppliers, name, QStringLiteral("advances"), digits, broken);
}

} // namespace

void depositSteps(CQDataSource& db, bool suppliers, int digits, bool withLedger, QStringList& broken)
{
    const DepositTaker customers[] = {{"ZQArInvoice", "6, -1", "8", ""}, {"ZQCreditNote", "7", "2, 8", " AND h.IsCNDeposit = 1"}};
    const DepositTaker supplierTakers[] = {{"ZQAPInvoice", "2", "8", ""},
                                           {"ZQStkRefund", "3", "2, 4", " AND h.IsCNDeposit = 1 AND COALESCE(h.BillType, 0) = 0"}};
    for (const DepositTaker& t : suppliers ? std::span<const DepositTaker>(supplierTakers) : std::span<const DepositTaker>(customers))
        depositAccounts(db, suppliers, t, digits, broken);
    if (withLedger) {
        depositLedger(db, suppliers, digits, broken);
        advanceLedger(db, suppliers, digits, broken);
    }
}

} // namespace ZQBooksCheckDetail
