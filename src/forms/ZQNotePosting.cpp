/*
 * Registers the balance effects and voucher routines of a side's credit and debit notes, and gives
 * their voucher adapters amounts worked out from stored documents. The two exchange functions
 * share one pass over the bills a note lowers: one returns the note's whole amount in home money,
 * the other the share due to differing rates. The two cost functions share one SELECT, run for a
 * single document or embedded as a column. The last function builds SQL text for quantities and
 * keeps it, so callers can hold the pointer.
 */
#include "ZQNotePosting.h"

#include "CGLTLSProcess.h"
#include "CZQProcess.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"

#include <QHash>

#include <cmath>

void ZQRegisterNotePosting(const ZQNotePosting& p)
{
    for (bool credit : {true, false}) {
        const QString kind = QLatin1String(credit ? p.creditKind : p.debitKind);
        // A kind that still has its effect is left alone, so a repeated call adds none twice; the
        // routines below are registered on each call. The lambdas copy the function pointers and
        // the flag, so p need not outlive this call.
        if (!CZQProcess::HasDocumentEffect(kind))
            CZQProcess::RegisterDocumentEffect(
                kind, ZQDocumentEffect{[moves = p.moves, credit](CQDataSource& ds, const QString& no, QList<ZQBalanceMove>& m) {
                                           return moves(credit, ds, no, m);
                                       },
                                       {}});
        CGLTLSProcess::RegisterRoutine(credit ? p.creditRoutine : p.debitRoutine, [adapter = p.adapter, credit](CGLTLSProcess& g) {
            // The adapter is made when the routine runs, not at registration.
            return g.RoutineResult(ZQBuildVouchers(g, adapter(credit)));
        });
    }
}

double ZQDocAmount(CQRowset& doc, const char* column)
{
    const QString c = QLatin1String(column);
    // Field positions count from 1, so 0 or less means the column is absent.
    return doc.FieldIndex(c) > 0 ? doc.GetFieldValueDouble(c) : 0.0;
}

namespace {
// What a note's parts of the bills it lowers take off the partner beyond the
// parts at the note's rate (apart), and the share of it on the bills booked
// at another rate than the note's (exchange): CZQProcess::NotePartApart of
// each part, as the note's line keeps what the bill owed before it
// (BillBalance), else the bill's balance, already lowered by the note, with the part.
bool noteLoweredParts(CQDataSource& db, CQRowset& doc, bool supplier, int digits, double& apart, double& exchange)
{
    // Cleared first, so a note without a positive rate succeeds with both at 0.
    apart = exchange = 0;
    const double rate = ZQDocAmount(doc, "ExchangeRate");
    if (rate <= 0)
        return true;
    CQRowset rs(db);
    // l.BillBalance is read without COALESCE so that a missing balance can be told from a stored
    // 0.
    if (!rs.Open(QStringLiteral("SELECT COALESCE(l.DiffAmount, 0), COALESCE(b.BillBalance, 0), l.BillBalance, b.ExchangeRate FROM %1 l"
                                " JOIN %2 b ON b.DocNo = l.InvoiceNo"
                                " WHERE l.CreditNoteNo = ? AND l.ReturnStatus = 1 AND COALESCE(l.ReturnMoney, 0) = 0"
                                " AND COALESCE(l.IsCancel, 0) = 0 AND COALESCE(l.TransState, 0) = 0 AND COALESCE(l.BillType, 0) IN %3"
                                " AND COALESCE(b.IsCancel, 0) = 0 AND COALESCE(b.ExchangeRate, 0) > 0")
                     .arg(QLatin1String(supplier ? "ZQInvStkRefund" : "ZQInvCreditNote"),
                          QLatin1String(supplier ? "ZQAPInvoice" : "ZQArInvoice"), QLatin1String(supplier ? "(0, 3)" : "(0)")),
                 {doc.GetFieldValue("DocNo")}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const double part = ZQRound(rs.GetFieldValueDouble(1), digits);
        // With no stored balance, a bill now owing 70 after a part of 30 owed 100 before it.
        const double before = rs.GetFieldValue(3).trimmed().isEmpty() ? ZQRound(rs.GetFieldValueDouble(2) + part, digits)
                                                                       : ZQRound(rs.GetFieldValueDouble(3), digits);
        const double billRate = rs.GetFieldValueDouble(4, 9);
        const double own = CZQProcess::NotePartApart(before, part, billRate, rate, digits);
        apart += own;
        // Rates that differ by less than half a unit in the ninth decimal count as equal, so noise
        // from floating point books no exchange result.
        if (std::fabs(billRate - rate) >= 5e-10)
            exchange += own;
    }
    // Rounding the sums clears binary residue, which the caller's exact comparison of apart with 0
    // relies on.
    apart = ZQRound(apart, digits);
    exchange = ZQRound(exchange, digits);
    return true;
}
} // namespace

double ZQNoteLoweredAtRate(CQDataSource& db, CQRowset& doc, bool supplier, double net, int digits)
{
    double apart = 0, exchange = 0;
    // A failed read also gives 0, the same answer as a note with nothing apart.
    if (net == 0.0 || !noteLoweredParts(db, doc, supplier, digits, apart, exchange) || apart == 0.0)
        return 0.0;
    // For a net of 100 at 35.5 with 12.25 apart, 3550 + 12.25 gives 3562.25.
    return ZQRound(ZQRound(ZQRound(net, digits) * ZQDocAmount(doc, "ExchangeRate"), digits) + apart, digits);
}

double ZQNoteExchangeOnBills(CQDataSource& db, CQRowset& doc, bool supplier, int digits)
{
    double apart = 0, exchange = 0;
    return noteLoweredParts(db, doc, supplier, digits, apart, exchange) ? exchange : 0.0;
}

namespace {
// The lines that carry the document's cost: live, not moved on.
QString linesCostSum(const QString& linesTable, const QString& docNo)
{
    // docNo goes in as SQL text, so it must be a placeholder or a column name, not a document's
    // number. A null IsCancel counts as live, but a null TransState leaves the line out.
    return QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM %1 WHERE DocNo = %2 AND TransState = 0 AND COALESCE(IsCancel, 0) = 0")
        .arg(linesTable, docNo);
}
} // namespace

double ZQDocLinesCost(CQDataSource& db, const QString& linesTable, const QString& docNo)
{
    CQRowset rs(db);
    return rs.Open(linesCostSum(linesTable, QStringLiteral("?")), {docNo}) && !rs.IsEOF() ? rs.GetFieldValueDouble(1) : 0.0;
}

QString ZQDocLinesCostColumn(const QString& linesTable, const QString& docTable)
{
    // The brackets make it a scalar subquery, evaluated for the outer query's current row.
    return QStringLiteral("(%1)").arg(linesCostSum(linesTable, docTable + QStringLiteral(".DocNo")));
}

const char* ZQNoteTakenQty(const char* noteLines, const char* invoiceLines)
{
    // Entries are never changed or removed, and a growing hash moves only the QByteArray handles,
    // so pointers already returned stay valid.
    static QHash<QString, QByteArray> texts;
    const QString key = QLatin1String(noteLines) + QLatin1Char('\t') + QLatin1String(invoiceLines);
    auto it = texts.find(key);
    if (it == texts.end()) {
        const QString rate = QStringLiteral("COALESCE(NULLIF(%1, 0), 1)");
        const QString n = QLatin1String(noteLines);
        // qty x (rate1 / rate2 of the note's unit) x (rate2 / rate1 of the invoice's), as one division.
        const QString invoiceRate = QStringLiteral("(SELECT MAX(%1 / %2) FROM %3 v WHERE v.DocNo = %4.InvoiceNo"
                                                   " AND v.LineNumber = %4.RefLineNumber AND v.TransState = 0)")
                                        .arg(rate.arg(QStringLiteral("v.PackingRate1")), rate.arg(QStringLiteral("v.PackingRate2")),
                                             QLatin1String(invoiceLines), n);
        // Two boxes of 12 (rates 12 and 1) against an invoice line in packs of 6 give 2 * 12 / (1
        // * 6) = 4 packs.
        const QString text = QStringLiteral("(%1.DiscQty * %2 / (%3 * COALESCE(%4, 1)))")
                                 .arg(n, rate.arg(n + QStringLiteral(".PackingRate1")), rate.arg(n + QStringLiteral(".PackingRate2")),
                                      invoiceRate);
        it = texts.insert(key, text.toLatin1());
    }
    return it->constData();
}
