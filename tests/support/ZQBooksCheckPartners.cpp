// The partners' steps of the books check (ZQBooksCheck.h): each customer's
// and supplier's balance against their documents, and the receivable and
// payable accounts against the documents that move the debts; their period
// states against their cards.

#include "ZQBooksCheckDetail.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "CZQProcess.h"
#include "ZQVoucherBuilder.h"

#include <QHash>
#include <QSet>
#include <span>

namespace ZQBooksCheckDetail {

// Each customer's (supplier's) kept balance against their documents.
void partners(CQDataSource& db, bool suppliers, int digits, QStringList& broken)
{
    const QString master = suppliers ? QStringLiteral("ZQAP") : QStringLiteral("ZQAR");
    if (!hasColumns(db, master, {QStringLiteral("Code"), QStringLiteral("DebtAmount")}))
        return;
    QHash<QString, double> rule;
    if (!CZQProcess::PartnerBalances(db, suppliers, rule, digits)) {
        cannot(db, suppliers ? QStringLiteral("the suppliers' balances") : QStringLiteral("the customers' balances"), broken);
        return;
    }
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT Code, COALESCE(DebtAmount, 0) FROM %1 ORDER BY Code").arg(master))) {
        cannot(db, master, broken);
        return;
    }
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const double kept = ZQRound(rs.GetFieldValueDouble(2), digits);
        const double documents = ZQRound(rule.value(rs.GetFieldValue(1)), digits);
        if (!ZQMoneyEqual(kept, documents))
            broken << QStringLiteral("%1 %2: balance %3, documents %4")
                          .arg(suppliers ? QStringLiteral("supplier") : QStringLiteral("customer"), rs.GetFieldValue(1))
                          .arg(kept)
                          .arg(documents);
    }
}

// The receivable (payable) control accounts against the partners' documents:
// a document that moves a partner's debt names, in its posting format, the
// account of that debt (the line of its debt condition); its voucher,
// posted or waiting for its posting batch, moves that account by as much as the document moves the partner's
// balance, by the rule of the debt rebuild (nothing for a cash sale, a note
// paid back in money or a cancelled document). Money: a bill's in its own
// money (the lines' foreign amounts); a receipt's, payment's or write-off's
// in home money, at the rates of the bills it settles. Documents whose lines the clerk typed
// (GLTransData 1) name no format and are left out.
namespace {

struct ControlKind {
    const char* table;
    int source;
    const char* condition; // which rows of the table the source posts
    int debt;              // the format's condition of the partner's debt
    const char* settles;   // the lines of a receipt, payment or write-off (its debt in home money)
};
const ControlKind kCustomerControl[] = {
    // A till's invoices (source -1) move no customer's debt (the debt rebuild's rule).
    {"ZQArInvoice", 6, "COALESCE(h.PosStatus, 0) < 1", 1, nullptr},
    {"ZQDebitNote1", 8, "", 1, nullptr},
    {"ZQCreditNote", 7, "COALESCE(h.IsPos, 0) = 0", 1, nullptr},
    {"ZQReceipt1", 10, "", 1, "ZQReceiptSub1"},
    {"ZQReceipt3", 35, "", 1, "ZQReceiptSub3"},
};
const ControlKind kSupplierControl[] = {
    {"ZQAPInvoice", 2, "COALESCE(h.GRIRBillStatus, 0) <> 1", 3, nullptr},
    {"ZQDebitNote2", 4, "", 1, nullptr},
    // Goods sent back from a receipt not billed yet owe the supplier nothing.
    {"ZQStkRefund", 3, "COALESCE(h.BillType, 0) <> 2", 1, nullptr},
    {"ZQPayment", 9, "", 1, "ZQPaymentSub"},
    {"ZQPayment2", 36, "", 1, "ZQPaymentSub2"},
};
std::span<const ControlKind> controlKinds(bool suppliers)
{
    return suppliers ? std::span<const ControlKind>(kSupplierControl) : std::span<const ControlKind>(kCustomerControl);
}

// The kind's row condition on the header h, as far as the table holds its columns.
QString kindCondition(CQDataSource& db, const ControlKind& k)
{
    const QString table = QLatin1String(k.table);
    QString condition = QLatin1String(k.condition);
    if (condition.contains(QLatin1String("PosStatus")) && !db.Dialect().ColumnExists(db, table, QStringLiteral("PosStatus")))
        condition = k.source == -1 ? QStringLiteral("1 = 0") : QString();
    for (const char* c : {"IsPos", "GRIRBillStatus", "BillType"})
        if (condition.contains(QLatin1String(c)) && !db.Dialect().ColumnExists(db, table, QLatin1String(c)))
            condition.clear();
    return condition;
}

} // namespace

void controlAccounts(CQDataSource& db, bool suppliers, int digits, QStringList& broken)
{
    using Kind = ControlKind;
    if (!hasTable(db, QStringLiteral("ZQTransSub")) || !hasTable(db, QStringLiteral("ZQGLFormatSub")))
        return;
    QHash<QString, double> effect;
    if (!CZQProcess::PartnerDocumentBalances(db, suppliers, effect)) {
        cannot(db, suppliers ? QStringLiteral("the suppliers' documents") : QStringLiteral("the customers' documents"), broken);
        return;
    }
    const double sign = suppliers ? -1.0 : 1.0; // a payable is a credit
    // A document waiting in the posting queue gets its voucher (again) when the queue is posted.
    const bool queue = hasTable(db, QStringLiteral("ZQGLPostque"));
    for (const Kind& k : controlKinds(suppliers)) {
        const QString table = QLatin1String(k.table);
        if (!hasColumns(db, table, {QStringLiteral("DocNo"), QStringLiteral("GLFormat")}))
            continue;
        const QString condition = kindCondition(db, k);
        const bool typed = db.Dialect().ColumnExists(db, table, QStringLiteral("GLTransData"));
        QList<QStringList> docs;
        if (!query(db,
                   QStringLiteral("SELECT h.DocNo, COALESCE(h.GLFormat, ''), %1 FROM %2 h WHERE EXISTS (SELECT 1 FROM ZQTrans t"
                                  " WHERE t.DocNo = h.DocNo AND t.Source = ?)%3%4 ORDER BY h.DocNo")
                       .arg(typed ? QStringLiteral("h.GLTransData") : QStringLiteral("'0'"),
                            table, condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition,
                            queue ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = h.DocNo AND q.Source = ?)")
                                  : QString()),
                   QString(), docs, queue ? QVariantList{k.source, k.source} : QVariantList{k.source})) {
            cannot(db, QStringLiteral("the vouchers of %1").arg(table), broken);
            continue;
        }
        for (const QStringList& d : std::as_const(docs)) {
            const QString docNo = d.at(0), format = d.at(1).trimmed();
            if (format.isEmpty() || d.at(2).trimmed() == QLatin1String("1"))
                continue;
            CQRowset rs(&db);
            if (!rs.Open(QStringLiteral("SELECT COUNT(*), (SELECT COALESCE(SUM(l.Debit), 0) - COALESCE(SUM(l.Credit), 0)"
                                        " FROM ZQTransSub l WHERE l.DocNo = ? AND l.Source = ? AND l.AccountCode"
                                        " IN (SELECT f.AccountCode FROM ZQGLFormatSub f WHERE f.Code = ? AND f.Condition = ?)),"
                                        " (SELECT COALESCE(SUM(l.FDebit), 0) - COALESCE(SUM(l.FCredit), 0) FROM ZQTransSub l"
                                        " WHERE l.DocNo = ? AND l.Source = ? AND l.AccountCode IN (SELECT"
                                        " f.AccountCode FROM ZQGLFormatSub f WHERE f.Code = ? AND f.Condition = ?))"
                                        " FROM ZQGLFormatSub WHERE Code = ? AND Condition = ? AND COALESCE(AccountCode, '') <> ''"),
                         {docNo, k.source, format, k.debt, docNo, k.source, format, k.debt, format, k.debt})
                || rs.IsEOF()) {
                cannot(db, QStringLiteral("the voucher of %1 %2").arg(table, docNo), broken);
                continue;
            }
            const bool named = rs.GetFieldValueInt(1) > 0;
            const double home = sign * rs.GetFieldValueDouble(2), foreign = sign * rs.GetFieldValueDouble(3);
            rs.Close();
            double moved = effect.value(table + QLatin1Char('\t') + docNo), posted = foreign;
            if (k.settles) {
                // What a receipt, payment or write-off settles, at the rates its bills were
                // booked at: of each bill its balance at its rate less what is left
                // of it at that rate (a part alone at the rate where it is more than
                // the balance kept on the line).
                posted = home;
                if (!rs.Open(QStringLiteral("SELECT BillType, COALESCE(PayAmount, 0), COALESCE(InvBalance, 0),"
                                            " CASE WHEN COALESCE(InvExchangeRate, 0) <= 0 THEN 1 ELSE InvExchangeRate END"
                                            " FROM %1 WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0 AND TransState = 0"
                                            " AND BillType IN (0, 1, 2, 3, 4)")
                                 .arg(QLatin1String(k.settles)),
                             {docNo})) {
                    cannot(db, QStringLiteral("the lines of %1 %2").arg(table, docNo), broken);
                    continue;
                }
                double settled = 0;
                for (; !rs.IsEOF(); rs.FetchRow()) {
                    const double pay = rs.GetFieldValueDouble(2), balance = rs.GetFieldValueDouble(3), rate = rs.GetFieldValueDouble(4, 9);
                    const double part = pay > balance || balance <= 0
                        ? pay * rate
                        : ZQRound(balance * rate, digits) - ZQRound((balance - pay) * rate, digits);
                    settled += rs.GetFieldValueInt(1) == 2 ? -part : part;
                }
                if (moved != 0.0)
                    moved = -settled;
            }
            if (!named && !ZQMoneyEqual(ZQRound(moved, digits), 0.0))
                broken << QStringLiteral("%1 %2 moves its %3 by %4, but its posting format %5 names no account for it")
                              .arg(table, docNo, suppliers ? QStringLiteral("supplier") : QStringLiteral("customer"))
                              .arg(ZQRound(moved, digits))
                              .arg(format);
            else if (named && !ZQMoneyEqual(ZQRound(moved, digits), ZQRound(posted, digits)))
                broken << QStringLiteral("%1 %2: moves its %3 by %4, its voucher moves the %5 account by %6")
                              .arg(table, docNo, suppliers ? QStringLiteral("supplier") : QStringLiteral("customer"))
                              .arg(ZQRound(moved, digits))
                              .arg(suppliers ? QStringLiteral("payable") : QStringLiteral("receivable"))
                              .arg(ZQRound(posted, digits));
        }
    }
}

namespace {

// The received cheques returned by the bank (register status 3), each by a
// return whose voucher (source 24) took it to the ledger; false where that is
// not so for one of them, or where a cancellation of received cheques (source
// 25) whose format takes the cheques' whole face (condition 2) put back on
// the bills less than that face (a cheque that no customer receipt's bills
// held, whose voucher gives a receivable back that no debt follows): the
// comparison is then left undefined. A format that takes only what is owed
// again to the receivable (condition 4) keeps it defined.
bool returnedCheques(CQDataSource& db, double& returned)
{
    returned = 0.0;
    if (hasTable(db, QStringLiteral("ZQChqInCancelSub")) && hasTable(db, QStringLiteral("ZQChqInCancel"))) {
        const bool back = hasTable(db, QStringLiteral("ZQChqInCancelBill"));
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT COALESCE((SELECT SUM(l.ChqAmount) FROM ZQChqInCancelSub l WHERE l.DocNo = h.DocNo), 0), %1"
                                    " FROM ZQChqInCancel h WHERE EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = h.DocNo AND t.Source = 25)"
                                    " AND (COALESCE(h.GLTransData, '0') = '1' OR EXISTS (SELECT 1 FROM ZQGLFormatSub f"
                                    " WHERE f.Code = h.GLFormat AND f.Condition = 2))")
                         .arg(back ? QStringLiteral("COALESCE((SELECT SUM(b.Amount) FROM ZQChqInCancelBill b WHERE b.DocNo = h.DocNo), 0)")
                                   : QStringLiteral("0"))))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            if (!ZQMoneyEqual(ZQRound(rs.GetFieldValueDouble(1) - rs.GetFieldValueDouble(2), 2), 0.0))
                return false;
    }
    if (!hasColumns(db, QStringLiteral("ZQChqIn"), {QStringLiteral("Status"), QStringLiteral("StatusDocNo")}))
        return true;
    // Each returned cheque's face in home money, as its return's voucher
    // gives the receivable back: in its own money at its rate where foreign
    // money is kept (none: 1).
    const bool rated = keepsForeignMoney(db) && hasColumns(db, QStringLiteral("ZQChqIn"), {QStringLiteral("ExchangeRate")});
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT c.Amount, %1, CASE WHEN EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = c.StatusDocNo"
                                " AND t.Source = 24) THEN 1 ELSE 0 END FROM ZQChqIn c WHERE c.Status = 3")
                     .arg(rated ? QStringLiteral("COALESCE(c.ExchangeRate, 0)") : QStringLiteral("1"))))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        if (rs.GetFieldValueInt(3) != 1)
            return false; // a return no voucher took to the ledger
        const double rate = rs.GetFieldValueDouble(2) > 0 ? rs.GetFieldValueDouble(2) : 1.0;
        returned += ZQRound(rs.GetFieldValueDouble(1) * rate, 2);
    }
    return true;
}

} // namespace

namespace {

// The documents that keep a partner's debt open, each with its balance in its
// own money (bills and debit notes raise it, notes that lower it as bills of
// their own lower it), by the debt rule's rows.
struct OpenKind {
    const char* table;
    const char* condition;
    int sign;
};
const OpenKind kCustomerOpen[] = {
    {"ZQArInvoice", "BillType IN (1, 3) AND COALESCE(PosStatus, 0) = 0 AND IsCancel = 0 AND IsCompleteSave = 1", 1},
    {"ZQDebitNote1", "IsCancel = 0 AND IsCompleteSave = 1", 1},
    {"ZQARInvBalance", "COALESCE(IsCancel, 0) = 0", 1},
    {"ZQAROtherDebt", "COALESCE(IsCancel, 0) = 0", 1},
    {"ZQCreditNote", "IsCancel = 0 AND IsCompleteSave = 1 AND COALESCE(ReturnMoney, 0) = 0", -1},
};
const OpenKind kSupplierOpen[] = {
    {"ZQAPInvoice", "BillType IN (1, 3) AND COALESCE(GRIRBillStatus, 0) <> 1 AND IsCancel = 0 AND IsCompleteSave = 1", 1},
    {"ZQDebitNote2", "IsCancel = 0 AND IsCompleteSave = 1", 1},
    {"ZQAPInvBalance", "COALESCE(IsCancel, 0) = 0", 1},
    {"ZQAPOtherDebt", "COALESCE(IsCancel, 0) = 0", 1},
    {"ZQStkRefund", "IsCancel = 0 AND IsCompleteSave = 1 AND COALESCE(ReturnMoney, 0) = 0 AND COALESCE(BillType, 0) <> 2", -1},
};

// What the partners owe in home money, in a company that keeps foreign money:
// each open document's balance at its own rate. A bill's voucher books it at
// its rate; what settles or lowers it at that rate takes off its balance at
// the rate less what is left at the rate, so that what the documents leave on
// the control account is what is left of each at its rate, and an exchange
// difference belongs on the exchange accounts, never on the control account.
// False where a table cannot be read.
bool openAtRates(CQDataSource& db, bool suppliers, int digits, double& owed)
{
    owed = 0.0;
    for (const OpenKind& k : suppliers ? std::span<const OpenKind>(kSupplierOpen) : std::span<const OpenKind>(kCustomerOpen)) {
        const QString table = QLatin1String(k.table);
        if (!hasColumns(db, table, {QStringLiteral("BillBalance")}))
            continue;
        const bool rated = db.Dialect().ColumnExists(db, table, QStringLiteral("ExchangeRate"));
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT COALESCE(BillBalance, 0), %1 FROM %2 WHERE %3 AND COALESCE(BillBalance, 0) <> 0")
                         .arg(rated ? QStringLiteral("CASE WHEN COALESCE(ExchangeRate, 0) <= 0 THEN 1 ELSE ExchangeRate END")
                                    : QStringLiteral("1"),
                              table, QLatin1String(k.condition))))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            owed += k.sign * ZQRound(rs.GetFieldValueDouble(1) * rs.GetFieldValueDouble(2, 9), digits);
    }
    return true;
}

} // namespace

// The receivable (payable) control accounts as a whole against what the
// customers owe (the suppliers are owed): the accounts that the posting
// formats of the partners' documents name for the debt hold, over every
// stored voucher, the sum of the partners' debts by the rule of the debt
// rebuild; in a company that keeps foreign money, where the debts are kept in
// their own money, the open documents' balances each at its rate
// (openAtRates). Compared only where the formats make that well defined: every
// document that moves a debt has its voucher (none waits in the posting
// queue, nothing is brought forward outside the ledger), and only vouchers of
// documents that move debts touch those accounts (a journal, a bank
// document, or a cheque document whose format sends the cheque to the
// account while no debt follows it, leaves the comparison undefined). Each
// document that moves its partner's debt posts it by as much
// (controlAccounts above); this step catches a document that posts to the
// account without moving a debt: a cancelled paid cheque's voucher giving
// the payable back while the supplier was owed nothing.

void controlBalance(CQDataSource& db, bool suppliers, int digits, QStringList& broken)
{
    if (!vouchersStored(db))
        return;
    const bool foreignMoney = keepsForeignMoney(db);
    // The voucher source of each kind of document the debt rule counts.
    static const QHash<QString, QList<int>> customerSources = {
        {QStringLiteral("ZQArInvoice"), {6, -1}}, {QStringLiteral("ZQDebitNote1"), {8}}, {QStringLiteral("ZQCreditNote"), {7}},
        {QStringLiteral("ZQReceipt1"), {10}},     {QStringLiteral("ZQReceipt3"), {35}},  {QStringLiteral("ZQAROtherDebt"), {30}},
        {QStringLiteral("ZQChqInCancelBill"), {25}},
    };
    static const QHash<QString, QList<int>> supplierSources = {
        {QStringLiteral("ZQAPInvoice"), {2}},  {QStringLiteral("ZQDebitNote2"), {4}},  {QStringLiteral("ZQStkRefund"), {3}},
        {QStringLiteral("ZQPayment"), {9}},    {QStringLiteral("ZQPayment2"), {36}},   {QStringLiteral("ZQAPOtherDebt"), {31}},
        {QStringLiteral("ZQChqOutCancelBill"), {27}},
    };
    const QHash<QString, QList<int>>& sources = suppliers ? supplierSources : customerSources;
    QHash<QString, double> effect;
    if (!CZQProcess::PartnerDocumentBalances(db, suppliers, effect)) {
        cannot(db, suppliers ? QStringLiteral("the suppliers' documents") : QStringLiteral("the customers' documents"), broken);
        return;
    }
    double owed = 0.0;
    for (auto it = effect.cbegin(); it != effect.cend(); ++it) {
        if (ZQMoneyEqual(ZQRound(it.value(), digits), 0.0))
            continue;
        const QList<int> known = sources.value(it.key().section(QLatin1Char('\t'), 0, 0));
        if (known.isEmpty())
            return; // brought forward outside the ledger
        QStringList marks;
        QVariantList params{it.key().section(QLatin1Char('\t'), 1)};
        for (int source : known) {
            marks << QStringLiteral("?");
            params << source;
        }
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQTrans WHERE DocNo = ? AND Source IN (%1)").arg(marks.join(u',')), params)
            || rs.GetFieldValueInt(1) == 0)
            return; // a debt no voucher took to the ledger
        owed += it.value();
    }
    // Debts kept in their own money: what is left of each at its rate.
    if (foreignMoney && !openAtRates(db, suppliers, digits, owed)) {
        cannot(db, suppliers ? QStringLiteral("the suppliers' open documents") : QStringLiteral("the customers' open documents"), broken);
        return;
    }
    if (!suppliers) {
        // A received cheque returned by the bank is owed on the customer's
        // returned cheques, apart from the debt, as its voucher gives the
        // receivable back; its re-deposit takes it off both.
        double returned = 0.0;
        if (!returnedCheques(db, returned))
            return;
        owed += returned;
    }
    // The accounts the formats of the documents that move a debt name for it
    // (a goods return from a receipt not billed yet moves none, and its
    // format's account is the receipt's, not the payable).
    QStringList accounts;
    for (const ControlKind& k : controlKinds(suppliers)) {
        if (!hasColumns(db, QLatin1String(k.table), {QStringLiteral("GLFormat")}))
            continue;
        const QString condition = kindCondition(db, k);
        QList<QStringList> rows;
        if (!query(db,
                   QStringLiteral("SELECT DISTINCT f.AccountCode FROM ZQGLFormatSub f WHERE f.Condition = ? AND COALESCE(f.AccountCode, '')"
                                  " <> '' AND f.Code IN (SELECT h.GLFormat FROM %1 h%2)")
                       .arg(QLatin1String(k.table), condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition),
                   QString(), rows, {k.debt})) {
            cannot(db, QStringLiteral("the formats of %1").arg(QLatin1String(k.table)), broken);
            return;
        }
        for (const QStringList& r : std::as_const(rows))
            if (!accounts.contains(r.at(0).trimmed()))
                accounts << r.at(0).trimmed();
    }
    if (accounts.isEmpty())
        return;
    QSet<int> known;
    for (const QList<int>& s : sources)
        for (int source : s)
            known.insert(source);
    if (!suppliers)
        known << 24 << 32; // the returns and re-deposits of received cheques
    QStringList marks;
    QVariantList params;
    for (const QString& a : std::as_const(accounts)) {
        marks << QStringLiteral("?");
        params << a;
    }
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT h.Source, SUM(COALESCE(l.Debit, 0)) - SUM(COALESCE(l.Credit, 0)) FROM ZQTrans h JOIN ZQTransSub l"
                                " ON l.DocNo = h.DocNo AND l.BookCode = h.BookCode AND l.Source = h.Source WHERE l.AccountCode IN (%1)"
                                " GROUP BY h.Source")
                     .arg(marks.join(u',')),
                 params)) {
        cannot(db, QStringLiteral("the control accounts"), broken);
        return;
    }
    double held = 0.0;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        if (!known.contains(rs.GetFieldValueInt(1)))
            return; // moved by vouchers of documents that move no debt
        held += rs.GetFieldValueDouble(2);
    }
    if (suppliers)
        held = -held; // a payable is a credit
    if (!ZQMoneyEqual(ZQRound(held, digits), ZQRound(owed, digits)))
        broken << QStringLiteral("the %1 accounts %2 hold %3 over the vouchers, the %4 %5")
                      .arg(suppliers ? QStringLiteral("payable") : QStringLiteral("receivable"), accounts.join(QStringLiteral(", ")))
                      .arg(ZQRound(held, digits), 0, 'g', 15)
                      .arg(suppliers ? QStringLiteral("suppliers are owed") : QStringLiteral("customers owe"))
                      .arg(ZQRound(owed, digits), 0, 'g', 15);
}

// The partners' period states against what their cards held at the
// periods' ends. A state the debt recalculation wrote is the card's figure at the period's
// end, by the card's rule (home money where foreign money is kept). A state
// that documents saved since have left behind is stale, not broken (the
// year end says so before it carries it); one that holds what the partner's
// documents leave in their own money, where that is not the card's figure,
// was written in the wrong money. A state of nothing is nothing in either
// money: written before the partner's documents, it is stale even where
// they come to nothing in their own money and not in baht (open notes at
// other rates than their bill's).
void periodStates(CQDataSource& db, bool suppliers, int digits, QStringList& broken)
{
    const QString side = suppliers ? QStringLiteral("AP") : QStringLiteral("AR");
    const QString states = QStringLiteral("ZQ%1PeriodState").arg(side);
    if (!hasColumns(db, states, {QStringLiteral("PeriodNo"), side + QStringLiteral("Code"), QStringLiteral("EndAmount")})
        || !hasColumns(db, QStringLiteral("ZQPeriod"), {QStringLiteral("PeriodNo"), QStringLiteral("StopDate")}))
        return;
    QList<QStringList> rows;
    if (!query(db,
               QStringLiteral("SELECT s.PeriodNo, p.StopDate, s.%1Code, COALESCE(s.EndAmount, 0) FROM %2 s JOIN ZQPeriod p"
                              " ON p.PeriodNo = s.PeriodNo WHERE p.StopDate IS NOT NULL ORDER BY s.PeriodNo, s.%1Code")
                   .arg(side, states),
               QString(), rows)) {
        cannot(db, states, broken);
        return;
    }
    QHash<QString, QHash<QString, double>> home, own; // by stop date, then code
    for (const QStringList& r : std::as_const(rows)) {
        const QString stop = r.at(1).trimmed(), code = r.at(2).trimmed();
        if (!home.contains(stop)) {
            QHash<QString, double> card, byMoney, mixed;
            if (!CZQProcess::PartnerStatesAt(db, suppliers, stop, card, digits)
                || !CZQProcess::PartnerBalancesByCurrency(db, suppliers, stop, byMoney)) {
                cannot(db, QStringLiteral("the %1 states of %2").arg(side, stop), broken);
                return;
            }
            for (auto it = byMoney.cbegin(); it != byMoney.cend(); ++it)
                mixed[it.key().section(QLatin1Char('\t'), 0, 0).trimmed()] += it.value();
            home.insert(stop, card);
            own.insert(stop, mixed);
        }
        const double kept = ZQRound(r.at(3).toDouble(), digits);
        const double card = ZQRound(home[stop].value(code), digits), documents = ZQRound(own[stop].value(code), digits);
        if (kept != 0.0 && !ZQMoneyEqual(kept, card) && ZQMoneyEqual(kept, documents))
            broken << QStringLiteral("%1 %2 period %3: state %4 in its documents' own money, the card's %5")
                          .arg(suppliers ? QStringLiteral("supplier") : QStringLiteral("customer"), code, r.at(0).trimmed())
                          .arg(kept, 0, 'f', digits)
                          .arg(card, 0, 'f', digits);
    }
}

} // namespace ZQBooksCheckDetail
