/*
 * Compares the ledger's vouchers with their lines, with the documents behind them and with the
 * period balances, and returns the disagreements as lines of text. A check is usually a query that
 * selects only the offending rows, which a helper turns into messages; the totals of posted
 * vouchers are compared in code, after rounding. The checks append to one shared list and do not
 * stop at a finding, so one damaged voucher can appear under several headings.
 */
#include "ZQLedgerCheck.h"
#include "ZQTexts.h"

#include "CGLAutoProcess.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQVoucherBuilder.h"

#include <QSet>

namespace {

// Runs a query whose rows are all findings: no rows means nothing to report. A query that cannot
// be opened adds a message of its own, so that a check that did not run is not taken for one that
// found nothing.
void rows(CQDataSource& db, const QString& sql, const QString& what, QStringList& out, int columns = 3)
{
    CQRowset rs(&db);
    if (!rs.Open(sql)) {
        out << ZQRes(QStringLiteral("LEDGERCHECK_CANNOT")).arg(what, db.GetLastError());
        return;
    }
    for (; !rs.IsEOF(); rs.FetchRow()) {
        QStringList parts;
        for (int i = 1; i <= columns && i < rs.GetColumnCount(); ++i)
            parts << rs.GetFieldValue(i);
        out << QStringLiteral("%1: %2").arg(what, parts.join(QStringLiteral(" / ")));
    }
}

} // namespace

QStringList ZQCheckLedger(CQDataSource& db, int digits)
{
    QStringList out;
    // A voucher is known by number, book and source together. The checks that pair headers (h)
    // with lines (l) share this text, so their queries must keep these two aliases.
    const QString key = QStringLiteral("h.DocNo = l.DocNo AND h.BookCode = l.BookCode AND h.Source = l.Source");
    rows(db,
         QStringLiteral("SELECT DocNo, BookCode, Source FROM ZQTrans GROUP BY DocNo, BookCode, Source HAVING COUNT(*) > 1"),
         ZQRes(QStringLiteral("LEDGERCHECK_HEADER_TWICE")), out);
    rows(db,
         QStringLiteral("SELECT DISTINCT l.DocNo, l.BookCode, l.Source FROM ZQTransSub l WHERE NOT EXISTS (SELECT 1 "
                        "FROM ZQTrans h WHERE %1)")
             .arg(key),
         ZQRes(QStringLiteral("LEDGERCHECK_LINES_WITHOUT_HEADER")), out);
    // NULL counts as 0 or as empty text here, so a header with NULL and a line with 0 agree.
    // DISTINCT names a voucher once, however many of its lines differ.
    rows(db,
         QStringLiteral("SELECT DISTINCT h.DocNo, h.BookCode, h.Source FROM ZQTrans h JOIN ZQTransSub l ON %1 WHERE "
                        "COALESCE(h.IsConfirm, 0) <> COALESCE(l.IsConfirm, 0) OR COALESCE(h.BatchNo, '') <> "
                        "COALESCE(l.BatchNo, '')")
             .arg(key),
         ZQRes(QStringLiteral("LEDGERCHECK_HEADER_LINES_DISAGREE")), out);

    // Posted vouchers balance and carry their credit total.
    {
        CQRowset rs(&db);
        // The join repeats the lines for each header with the same key. Two posted headers of 100
        // over one set of lines of 100 / 100 fall into one group with sums of 200 / 200, so the
        // voucher is reported here for its amount too.
        if (rs.Open(QStringLiteral("SELECT h.DocNo, h.BookCode, h.Source, h.Amount, SUM(l.Debit) AS d, SUM(l.Credit) AS c "
                                   "FROM ZQTrans h JOIN ZQTransSub l ON %1 WHERE h.IsConfirm = 1 GROUP BY h.DocNo, "
                                   "h.BookCode, h.Source, h.Amount")
                        .arg(key))) {
            for (; !rs.IsEOF(); rs.FetchRow()) {
                const double d = ZQRound(rs.GetFieldValueDouble(QStringLiteral("d")), digits);
                const double c = ZQRound(rs.GetFieldValueDouble(QStringLiteral("c")), digits);
                const double amount = ZQRound(rs.GetFieldValueDouble(QStringLiteral("Amount")), digits);
                const QString v = QStringLiteral("%1 / %2 / %3").arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3));
                // A voucher gets at most one of the two messages. Debit 100 and credit 90 is
                // unbalanced and its amount is not looked at; 90 and 90 under a header amount of
                // 100 gives the second.
                if (!ZQMoneyEqual(d, c))
                    out << ZQRes(QStringLiteral("LEDGERCHECK_VOUCHER_UNBALANCED")).arg(v).arg(d).arg(c);
                else if (!ZQMoneyEqual(amount, c))
                    out << ZQRes(QStringLiteral("LEDGERCHECK_VOUCHER_AMOUNT"))
                               .arg(v)
                               .arg(amount)
                               .arg(c);
            }
        } else {
            out << ZQRes(QStringLiteral("LEDGERCHECK_CANNOT_VOUCHERS")).arg(db.GetLastError());
        }
    }

    // Each document's voucher stands once; posted marks of documents agree with their vouchers.
    {
        // A year end replaces the posted vouchers of the year it closes by the
        // new year's opening voucher: the documents of a closed year stay
        // marked posted without a voucher of their own.
        QString yearEnded;
        // Without this table, or with no stop date in it, yearEnded stays empty and the last check
        // below has no date limit.
        if (db.Dialect().TableExists(db, QStringLiteral("ZQYearPeriodBal"))) {
            CQRowset y(&db);
            if (y.Open(QStringLiteral("SELECT MAX(StopDate) FROM ZQYearPeriodBal")) && !y.IsEOF())
                yearEnded = y.GetFieldValue(1).trimmed();
        }
        QSet<int> sources;
        CQRowset rs(&db);
        if (rs.Open(QStringLiteral("SELECT DISTINCT Source FROM ZQTrans")))
            for (; !rs.IsEOF(); rs.FetchRow())
                sources.insert(rs.GetFieldValueInt(1));
        for (int source : std::as_const(sources)) {
            // A document has one voucher, in one book, whatever format it had before.
            if (ZQSourceIsDocument(source))
                rows(db,
                     QStringLiteral("SELECT DocNo, Source, COUNT(*) FROM ZQTrans WHERE Source = %1 GROUP BY DocNo, Source "
                                    "HAVING COUNT(*) > 1")
                         .arg(source),
                     ZQRes(QStringLiteral("LEDGERCHECK_VOUCHER_IN_TWO_BOOKS")), out);
            // Tells which table and key column hold this source's documents. A source without such
            // a table skips the remaining checks. The condition is put in brackets below, so that
            // an OR inside it cannot loosen the match on the document number.
            const ZQSourceMark m = ZQSourceMarkOf(source);
            if (m.table.isEmpty() || !db.Dialect().TableExists(db, m.table))
                continue;
            // The source condition names the document's own columns (ZQTrans has none of them).
            const QString cond = m.condition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(m.condition);
            // A document's voucher goes with its document: none stands for one deleted.
            rows(db,
                 QStringLiteral("SELECT h.DocNo, h.BookCode, h.Source FROM ZQTrans h WHERE h.Source = %4 AND NOT EXISTS "
                                "(SELECT 1 FROM %1 d WHERE d.%2 = h.DocNo%3)")
                     .arg(m.table, m.keyColumn, cond)
                     .arg(source),
                 ZQRes(QStringLiteral("LEDGERCHECK_VOUCHER_WITHOUT_DOC")), out);
            // A table without this column keeps no posted mark, so neither direction of the
            // comparison below applies to it.
            if (!db.Dialect().ColumnExists(db, m.table, QStringLiteral("IsPostGL")))
                continue;
            // From voucher to document: a posted voucher whose document has the mark at 0 or NULL.
            // No date limit is needed, as the query starts from vouchers that still stand.
            rows(db,
                 QStringLiteral("SELECT h.DocNo, h.BookCode, h.Source FROM ZQTrans h JOIN %1 d ON d.%2 = h.DocNo%3 WHERE "
                                "h.Source = %4 AND h.IsConfirm = 1 AND COALESCE(d.IsPostGL, 0) <> 1")
                     .arg(m.table, m.keyColumn, cond)
                     .arg(source),
                 ZQRes(QStringLiteral("LEDGERCHECK_DOC_NOT_MARKED")), out);
            // With a last closed day of 2023-12-31, a document dated 2024-01-01 is examined and
            // one dated 2023-12-31 is not. The date goes into the SQL as text because the helper
            // takes no parameters, hence the doubled quotes.
            const QString open = yearEnded.isEmpty() || !db.Dialect().ColumnExists(db, m.table, QStringLiteral("DocDate"))
                                     ? QString()
                                     : QStringLiteral(" AND d.DocDate > '%1'").arg(QString(yearEnded).replace(QLatin1Char('\''), QStringLiteral("''")));
            // From document to voucher: a marked document whose voucher exists but is unconfirmed
            // is reported as well. Each further arg() fills the lowest marker left, so source (%4)
            // must come before open (%5).
            rows(db,
                 QStringLiteral("SELECT d.%2 FROM %1 d WHERE d.IsPostGL = 1%3%5 AND NOT EXISTS (SELECT 1 FROM ZQTrans h "
                                "WHERE h.DocNo = d.%2 AND h.Source = %4 AND h.IsConfirm = 1)")
                     .arg(m.table, m.keyColumn, cond)
                     .arg(source)
                     .arg(open),
                 ZQRes(QStringLiteral("LEDGERCHECK_DOC_WITHOUT_VOUCHER")), out, 1);
        }
    }

    CGLAutoProcess balances(&db);
    balances.SetAmountDecimals(digits);
    QStringList diff;
    // The differences are read only when the comparison returns false; each becomes one message.
    if (!balances.CheckBalances(&diff))
        for (const QString& d : std::as_const(diff))
            out << ZQRes(QStringLiteral("LEDGERCHECK_PERIOD_BALANCE")).arg(d);
    return out;
}
