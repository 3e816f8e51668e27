#include "ZQBooksCheck.h"
#include "ZQBooksCheckDetail.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQLedgerCheck.h"
#include "ZQMoney.h"
#include "ZQRemainQty.h"
#include "ZQSideTaxLines.h"
#include "ZQStockEngine.h"
#include "ZQTestTotals.h"
#include "ZQVoucherBuilder.h"

#include <QHash>
#include <QSet>
#include <QMap>
#include <gtest/gtest.h>
#include <span>

// Parts of the check held off until the mend of the faults they find lands;
// each is turned on here, in this one place, when its mend is on main:
// - documents' VAT against their tax records, and tax numbers used twice (the
//   tax records and the numbering).
// The home amounts at their rate, the lots against the warehouses and the
// partners' cheques on hand against the register are on now that foreign
// money, the lots' balances and the cheque-taking documents' counters are
// mended.
ZQBooksCheckParts ZQBooksCheckPartsOn()
{
    ZQBooksCheckParts on{
        /*unpostedVouchersBalance*/ true,
        /*taxRecords*/ false,
        /*homeAmounts*/ true,
        /*lotBalances*/ true,
        /*chequesOnHand*/ true,
        /*controlAccounts*/ true,
        /*customerDeposits*/ true,
        /*supplierDeposits*/ true,
        /*serialBalances*/ true,
        /*stockFlow*/ true,
    };
    // The documents' VAT against their tax records is on now that a document
    // charging VAT keeps its tax record or is refused.
    on.taxRecords = true;
    if (qEnvironmentVariableIntValue("ZQ_BOOKS_CHECK_ALL") == 1)
        on = {true, true, true, true, true, true, true, true, true, true};
    return on;
}

namespace ZQBooksCheckDetail {

bool hasTable(CQDataSource& db, const QString& table) { return db.Dialect().TableExists(db, table); }

QString baseRate(const QString& alias)
{
    return QStringLiteral("CASE WHEN (SELECT i.UnitType FROM ZQItem i WHERE i.Code = %1.ItemCode) = 1 THEN COALESCE((SELECT"
                          " p.Rate1 / NULLIF(p.Rate2, 0) FROM ZQStkPacking p WHERE p.ItemCode = %1.ItemCode AND p.UnitCode = %1.UnitCode"
                          " LIMIT 1), 1) ELSE 1 END")
        .arg(alias);
}


bool hasColumns(CQDataSource& db, const QString& table, const QStringList& columns)
{
    if (!hasTable(db, table))
        return false;
    for (const QString& c : columns)
        if (!db.Dialect().ColumnExists(db, table, c))
            return false;
    return true;
}

// The rows of a query, each as its columns joined by " / "; a failed
// statement is a broken rule of its own.
bool query(CQDataSource& db, const QString& sql, const QString& what, QList<QStringList>& out, const QVariantList& params)
{
    CQRowset rs(&db);
    if (!rs.Open(sql, params))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        QStringList cells;
        for (int c = 1; c < rs.GetColumnCount(); ++c)
            cells << rs.GetFieldValue(c);
        out << cells;
    }
    Q_UNUSED(what);
    return true;
}

QStringList snapshot(CQDataSource& db, const QString& sql, int digits)
{
    QStringList out;
    CQRowset rs(&db);
    if (!rs.Open(sql))
        return {QStringLiteral("cannot read: %1").arg(db.GetLastError())};
    for (; !rs.IsEOF(); rs.FetchRow()) {
        QStringList cells;
        for (int c = 1; c < rs.GetColumnCount(); ++c) {
            bool number = false;
            double v = rs.GetFieldValue(c).toDouble(&number);
            v = ZQRound(v, digits);
            if (v == 0)
                v = 0; // no "-0"
            cells << (number ? QString::number(v, 'f', digits) : rs.GetFieldValue(c));
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// What differs between two snapshots of the same rows, as "before -> after".
void compare(const QStringList& kept, const QStringList& rebuilt, const QString& what, QStringList& broken)
{
    if (kept == rebuilt)
        return;
    QStringList gone, made;
    for (const QString& r : kept)
        if (!rebuilt.contains(r))
            gone << r;
    for (const QString& r : rebuilt)
        if (!kept.contains(r))
            made << r;
    broken << QStringLiteral("%1: kept [%2], by the rebuild [%3]").arg(what, gone.join(QStringLiteral("; ")), made.join(QStringLiteral("; ")));
}

void cannot(CQDataSource& db, const QString& what, QStringList& broken)
{
    broken << QStringLiteral("cannot check %1: %2").arg(what, db.GetLastError());
}

// Whether the company keeps foreign money (its vouchers take documents at their rates).
bool keepsForeignMoney(CQDataSource& db)
{
    if (!hasColumns(db, QStringLiteral("ZQConfigurations"), {QStringLiteral("MultiCurrency")}))
        return false;
    CQRowset rs(&db);
    return rs.Open(QStringLiteral("SELECT COALESCE(MAX(MultiCurrency), 0) FROM ZQConfigurations")) && !rs.IsEOF()
           && rs.GetFieldValueInt(1) == 1;
}

// Whether every document's voucher is stored: the vouchers and formats are
// there and none waits in the posting queue.
bool vouchersStored(CQDataSource& db)
{
    if (!hasTable(db, QStringLiteral("ZQTrans")) || !hasTable(db, QStringLiteral("ZQTransSub"))
        || !hasTable(db, QStringLiteral("ZQGLFormat")) || !hasTable(db, QStringLiteral("ZQGLFormatSub")))
        return false;
    if (!hasTable(db, QStringLiteral("ZQGLPostque")))
        return true;
    CQRowset q(&db);
    return q.Open(QStringLiteral("SELECT COUNT(*) FROM ZQGLPostque")) && q.GetFieldValueInt(1) == 0;
}

// Whether the ledger's accounts can be compared as a whole with what the
// documents keep: the vouchers and formats are there, the company keeps no
// foreign money (its documents keep their own money) and no document waits
// in the posting queue for its voucher.
bool ledgerComparable(CQDataSource& db) { return vouchersStored(db) && !keepsForeignMoney(db); }

// The last day of the last year a year end closed ("" when none): the year
// end replaces that year's posted vouchers by the opening voucher and removes
// its tax rows past their keeping.
QString yearEndedOn(CQDataSource& db)
{
    if (!hasTable(db, QStringLiteral("ZQYearPeriodBal")))
        return QString();
    CQRowset rs(&db);
    return rs.Open(QStringLiteral("SELECT MAX(StopDate) FROM ZQYearPeriodBal")) && !rs.IsEOF() ? rs.GetFieldValue(1).trimmed()
                                                                                               : QString();
}

} // namespace ZQBooksCheckDetail

using namespace ZQBooksCheckDetail;

namespace {


// Every stored voucher balances, posted or not (the posted ones are
// ZQCheckLedger's).
void vouchersBalance(CQDataSource& db, int digits, QStringList& broken)
{
    if (!hasTable(db, QStringLiteral("ZQTrans")) || !hasTable(db, QStringLiteral("ZQTransSub")))
        return;
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT h.DocNo, h.BookCode, h.Source, SUM(COALESCE(l.Debit, 0)), SUM(COALESCE(l.Credit, 0))"
                                " FROM ZQTrans h JOIN ZQTransSub l ON h.DocNo = l.DocNo AND h.BookCode = l.BookCode"
                                " AND h.Source = l.Source WHERE COALESCE(h.IsConfirm, 0) <> 1"
                                " GROUP BY h.DocNo, h.BookCode, h.Source ORDER BY h.DocNo"))) {
        cannot(db, QStringLiteral("the stored vouchers"), broken);
        return;
    }
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const double d = ZQRound(rs.GetFieldValueDouble(4), digits), c = ZQRound(rs.GetFieldValueDouble(5), digits);
        if (!ZQMoneyEqual(d, c))
            broken << QStringLiteral("stored voucher does not balance: %1 / %2 / %3 (debit %4, credit %5)")
                          .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3))
                          .arg(d)
                          .arg(c);
    }
}

// A customer's note, as n, on credit sales of services still waiting for the
// tax invoice their receipt issues: no tax number, VAT given back (a credit
// note) or charged (a debit note). Its invoice lines and goods lines name the
// invoices.
#define WAITING_NOTE_OF(n, invoices, noteColumn, lines)                                                                   \
    "COALESCE(" n ".TaxNo, '') = '' AND COALESCE(" n ".SumOfTaxAmount, 0) <> 0 AND EXISTS (SELECT 1 FROM ZQArInvoice wi"   \
    " WHERE wi.BillType = 3 AND COALESCE(wi.TaxNo, '') = '' AND wi.DocNo IN (SELECT wl.InvoiceNo FROM " invoices " wl"     \
    " WHERE wl." noteColumn " = " n ".DocNo AND COALESCE(wl.TransState, 0) = 0 UNION SELECT wg.InvoiceNo FROM "           \
    lines " wg WHERE wg.DocNo = " n ".DocNo AND COALESCE(wg.TransState, 0) = 0))"
#define WAITING_NOTE(n) WAITING_NOTE_OF(n, "ZQInvCreditNote", "CreditNoteNo", "ZQCreditNoteSub")
#define WAITING_DEBIT_NOTE(n) WAITING_NOTE_OF(n, "ZQInvDebitNote1", "DebitNoteNo", "ZQDebitNoteSub1")
// The receipt lines of such notes of one kind (the receipt's BillType) with
// the note's VAT as the receipt owes it, shaped as the receipt's invoice lines.
#define WAITING_NOTE_PAID(billType, sign, header, waiting)                                                                \
    " UNION ALL SELECT h.DocNo, (SELECT COALESCE(SUM(t.TaxAmount), 0) FROM ZQOutputTax t WHERE t.DocNo = h.DocNo"          \
    " AND t.SaveFrom = 2 AND COALESCE(t.IsCancel, 0) = 0), s.InvoiceNo, s.PayAmount, " sign "n.SumOfTaxAmount,"           \
    " n.NetDebtAmount FROM ZQReceipt1 h JOIN ZQReceiptSub1 s ON s.DocNo = h.DocNo AND s.BillType = " billType              \
    " AND COALESCE(s.TransState, 0) = 0 AND COALESCE(s.IsCancel, 0) = 0 JOIN " header " n ON n.DocNo ="                    \
    " s.InvoiceNo AND COALESCE(n.IsCancel, 0) = 0 AND " waiting " WHERE COALESCE(h.IsCancel, 0) = 0"

// Each document's VAT against its tax records; no tax number kept twice. A
// document of a closed year may have lost its record to the year end (and
// its voucher to the opening voucher); a record it keeps still holds its VAT.
void taxRecords(CQDataSource& db, int digits, QStringList& broken)
{
    const QString yearEnded = yearEndedOn(db);
    const QString closedYear = yearEnded.isEmpty() ? QString() : QStringLiteral("h.DocDate <= '%1'").arg(QString(yearEnded).replace(QLatin1Char('\''), QStringLiteral("''")));
    struct Kind {
        const char* name;
        const char* header;
        const char* tax;      // the document's VAT column
        const char* records;  // ZQOutputTax or ZQInputTax
        int saveFrom;
        const char* condition; // beside not cancelled and completely saved
    };
    static const Kind kinds[] = {
        // A credit sale of services without a tax number owes its VAT when paid,
        // under the receipt's tax invoice (and a credit purchase of services the same).
        {"sales invoice", "ZQArInvoice", "TaxAmount", "ZQOutputTax", 1, "NOT (h.BillType = 3 AND COALESCE(h.TaxNo, '') = '')"},
        // A credit note on such services before they are paid lowers VAT still
        // waiting for that tax invoice: it keeps no tax record (the receipt's has its VAT off).
        {"customer credit note", "ZQCreditNote", "SumOfTaxAmount", "ZQOutputTax", 5, "NOT (" WAITING_NOTE("h") ")"},
        // A debit note on them before then adds to that VAT, the same.
        {"customer debit note", "ZQDebitNote1", "SumOfTaxAmount", "ZQOutputTax", 4, "NOT (" WAITING_DEBIT_NOTE("h") ")"},
        {"purchase", "ZQAPInvoice", "TaxAmount", "ZQInputTax", 1,
         "COALESCE(h.GRIRBillStatus, 0) <> 1 AND NOT (h.BillType = 3 AND COALESCE(h.TaxNo, '') = '')"},
        // Goods sent back from a receipt not yet billed give back no VAT: the
        // receipt claimed none, its return's tax is a figure of the document only.
        {"supplier return", "ZQStkRefund", "SumOfTaxAmount", "ZQInputTax", 5, "COALESCE(h.BillType, 0) <> 2"},
        {"supplier debit note", "ZQDebitNote2", "SumOfTaxAmount", "ZQInputTax", 4, "1 = 1"},
        // Deposits received and paid keep the VAT of their tax invoice; receipts
        // and payments the VAT of the tax invoices they issue or take.
        {"customer deposit", "ZQARDeposit", "TaxAmount", "ZQOutputTax", 0, "1 = 1"},
        {"supplier deposit", "ZQAPDeposit", "TaxAmount", "ZQInputTax", 0, "1 = 1"},
        {"receipt", "ZQReceipt1", "TaxAmount", "ZQOutputTax", 2, "1 = 1"},
        {"supplier payment", "ZQPayment", "TaxAmount", "ZQInputTax", 2, "1 = 1"},
        // The VAT in the fee a card company keeps of the charges it cashes in,
        // under that company's tax invoice.
        {"card cash-in", "ZQCreditPass", "TaxAmount", "ZQInputTax", 7, "1 = 1"},
    };
    for (const Kind& k : kinds) {
        const QString header = QLatin1String(k.header), records = QLatin1String(k.records);
        if (!hasColumns(db, header, {QStringLiteral("DocNo"), QLatin1String(k.tax), QStringLiteral("IsCancel")})
            || !hasTable(db, records))
            continue;
        QString condition = QStringLiteral("COALESCE(h.IsCancel, 0) = 0 AND (%1)").arg(QLatin1String(k.condition));
        if (db.Dialect().ColumnExists(db, header, QStringLiteral("IsCompleteSave")))
            condition += QStringLiteral(" AND COALESCE(h.IsCompleteSave, 1) = 1");
        if (QLatin1String(k.condition).contains(QLatin1String("GRIRBillStatus"))
            && !db.Dialect().ColumnExists(db, header, QStringLiteral("GRIRBillStatus")))
            condition = QStringLiteral("COALESCE(h.IsCancel, 0) = 0");
        if (!closedYear.isEmpty() && db.Dialect().ColumnExists(db, header, QStringLiteral("DocDate")))
            condition += QStringLiteral(" AND NOT (%1 AND NOT EXISTS (SELECT 1 FROM %2 t WHERE t.DocNo = h.DocNo AND t.SaveFrom = %3))")
                             .arg(closedYear, records)
                             .arg(k.saveFrom);
        // Records of a foreign-money document are kept in home money, at its rate.
        const QString rate = db.Dialect().ColumnExists(db, header, QStringLiteral("ExchangeRate"))
            ? QStringLiteral("CASE WHEN COALESCE(h.ExchangeRate, 0) <= 0 THEN 1 ELSE h.ExchangeRate END")
            : QStringLiteral("1");
        QList<QStringList> rows;
        if (!query(db,
                   QStringLiteral("SELECT h.DocNo, COALESCE(h.%2, 0), (SELECT COALESCE(SUM(t.TaxAmount), 0) FROM %3 t WHERE t.DocNo ="
                                  " h.DocNo AND t.SaveFrom = %4 AND COALESCE(t.IsCancel, 0) = 0), %6, (SELECT COALESCE(MAX(t.IsMultiCurrency),"
                                  " 0) FROM %3 t WHERE t.DocNo = h.DocNo AND t.SaveFrom = %4) FROM %1 h WHERE %5 ORDER BY h.DocNo")
                       .arg(header, QLatin1String(k.tax), records)
                       .arg(k.saveFrom)
                       .arg(condition, rate),
                   QString(), rows)) {
            cannot(db, QStringLiteral("the VAT of the %1s").arg(QLatin1String(k.name)), broken);
            continue;
        }
        for (const QStringList& r : std::as_const(rows)) {
            const double x = r.at(4).toInt() == 1 ? r.at(3).toDouble() : 1.0;
            const double vat = ZQRound(r.at(1).toDouble() * x, digits), record = ZQRound(r.at(2).toDouble(), digits);
            if (!ZQMoneyEqual(qAbs(vat), qAbs(record)))
                broken << QStringLiteral("%1 %2: VAT %3, tax record %4").arg(QLatin1String(k.name), r.at(0)).arg(vat).arg(record);
        }
    }
    // Documents whose VAT is a line of their own voucher (other debts, other
    // income and expense): the VAT lines against their tax records.
    struct Keyed {
        const char* name;
        const char* header;
        int source;
        bool input;
        int saveFrom;
        const char* condition; // beside not cancelled
    };
    static const Keyed keyed[] = {
        {"other receivable", "ZQAROtherDebt", 30, false, 6, "1 = 1"},
        {"other payable", "ZQAPOtherDebt", 31, true, 6, "1 = 1"},
        {"other income", "ZQOtherIncome", 19, false, 3, "1 = 1"},
        {"other expense", "ZQOtherExpense", 20, true, 3, "1 = 1"},
        // A card cash-in's fee VAT, once its voucher is written.
        {"card cash-in voucher", "ZQCreditPass", 13, true, 7, "EXISTS (SELECT 1 FROM ZQTrans v WHERE v.DocNo = h.DocNo AND v.Source = 13)"},
    };
    if (hasColumns(db, QStringLiteral("ZQTransSub"), {QStringLiteral("AccountCode"), QStringLiteral("Debit"), QStringLiteral("Credit")}))
        for (const Keyed& k : keyed) {
            const QString header = QLatin1String(k.header), records = k.input ? QStringLiteral("ZQInputTax") : QStringLiteral("ZQOutputTax");
            if (!hasColumns(db, header, {QStringLiteral("DocNo"), QStringLiteral("IsCancel")}) || !hasTable(db, records))
                continue;
            const QStringList accounts = ZQSideTaxLines::VatAccounts(db, k.input);
            if (accounts.isEmpty())
                continue;
            // Their VAT is read from their vouchers, which a closed year no longer keeps.
            const QString open = closedYear.isEmpty() || !db.Dialect().ColumnExists(db, header, QStringLiteral("DocDate"))
                                     ? QString()
                                     : QStringLiteral(" AND NOT (%1)").arg(closedYear);
            QStringList marks;
            QVariantList params;
            for (const QString& a : accounts) {
                marks << QStringLiteral("?");
                params << a;
            }
            QList<QStringList> rows;
            if (!query(db,
                       QStringLiteral("SELECT h.DocNo, (SELECT COALESCE(SUM(%4), 0) FROM ZQTransSub l WHERE l.DocNo = h.DocNo AND"
                                      " l.Source = %3 AND l.AccountCode IN (%5)), (SELECT COALESCE(SUM(t.TaxAmount), 0) FROM %2 t"
                                      " WHERE t.DocNo = h.DocNo AND t.SaveFrom = %6 AND COALESCE(t.IsCancel, 0) = 0) FROM %1 h"
                                      " WHERE COALESCE(h.IsCancel, 0) = 0 AND (%7)%8 ORDER BY h.DocNo")
                           .arg(header, records)
                           .arg(k.source)
                           .arg(k.input ? QStringLiteral("COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)")
                                        : QStringLiteral("COALESCE(l.Credit, 0) - COALESCE(l.Debit, 0)"),
                                marks.join(QStringLiteral(", ")))
                           .arg(k.saveFrom)
                           .arg(QLatin1String(k.condition), open),
                       QString(), rows, params)) {
                cannot(db, QStringLiteral("the VAT of the %1s").arg(QLatin1String(k.name)), broken);
                continue;
            }
            for (const QStringList& r : std::as_const(rows)) {
                const double vat = ZQRound(r.at(1).toDouble(), digits), record = ZQRound(r.at(2).toDouble(), digits);
                if (!ZQMoneyEqual(qAbs(vat), qAbs(record)))
                    broken << QStringLiteral("%1 %2: VAT lines %3, tax record %4").arg(QLatin1String(k.name), r.at(0)).arg(vat).arg(record);
            }
        }
    // A receipt of a credit sale of services issues the tax invoice the sale
    // did not: the VAT of the part it pays is in its tax record; a supplier's
    // payment of a credit purchase of services the same with the supplier's.
    const struct ServicesPaid {
        const char* name;
        const char* header;
        const char* lines;
        const char* bills;
        const char* records;
        // The lines of notes on such services before they were paid: a credit
        // note's VAT comes off, a debit note's is added.
        const char* waitingNotes;
    } servicesPaid[] = {{"receipt", "ZQReceipt1", "ZQReceiptSub1", "ZQArInvoice", "ZQOutputTax",
                         WAITING_NOTE_PAID("2", "-", "ZQCreditNote", WAITING_NOTE("n"))
                             WAITING_NOTE_PAID("3", "", "ZQDebitNote1", WAITING_DEBIT_NOTE("n"))},
                        {"supplier payment", "ZQPayment", "ZQPaymentSub", "ZQAPInvoice", "ZQInputTax", ""}};
    for (const ServicesPaid& k : servicesPaid) {
        const QString header = QLatin1String(k.header), lines = QLatin1String(k.lines), bills = QLatin1String(k.bills),
                      records = QLatin1String(k.records);
        if (!hasColumns(db, lines, {QStringLiteral("InvoiceNo"), QStringLiteral("PayAmount"), QStringLiteral("BillType")})
            || !hasColumns(db, bills, {QStringLiteral("BillType"), QStringLiteral("TaxNo"), QStringLiteral("TaxAmount")})
            || !hasColumns(db, header, {QStringLiteral("DocNo"), QStringLiteral("IsCancel")}) || !hasTable(db, records))
            continue;
        QList<QStringList> rows;
        if (!query(db,
                   QStringLiteral("SELECT h.DocNo, (SELECT COALESCE(SUM(t.TaxAmount), 0) FROM %4 t WHERE t.DocNo = h.DocNo"
                                  " AND t.SaveFrom = 2 AND COALESCE(t.IsCancel, 0) = 0), s.InvoiceNo, s.PayAmount, i.TaxAmount,"
                                  " i.NetDebtAmount FROM %1 h JOIN %2 s ON s.DocNo = h.DocNo AND COALESCE(s.BillType, 0) = 0"
                                  " AND COALESCE(s.TransState, 0) = 0 AND COALESCE(s.IsCancel, 0) = 0 JOIN %3 i ON i.DocNo = s.InvoiceNo"
                                  " AND i.BillType = 3 AND COALESCE(i.TaxNo, '') = '' AND COALESCE(i.IsCancel, 0) = 0"
                                  " WHERE COALESCE(h.IsCancel, 0) = 0%5 ORDER BY 1")
                       .arg(header, lines, bills, records, QLatin1String(k.waitingNotes)),
                   QString(), rows)) {
            cannot(db, QStringLiteral("the VAT of the %1s of services").arg(QLatin1String(k.name)), broken);
            continue;
        }
        QMap<QString, QPair<double, double>> owed; // document -> (VAT of what it pays, its tax record)
        for (const QStringList& r : std::as_const(rows)) {
            const double net = r.at(5).toDouble();
            const double share = net == 0 ? 0.0 : ZQRound(r.at(4).toDouble() * r.at(3).toDouble() / net, digits);
            QPair<double, double>& o = owed[r.at(0)];
            o.first += share;
            o.second = r.at(1).toDouble();
        }
        for (auto o = owed.cbegin(); o != owed.cend(); ++o)
            if (!ZQMoneyEqual(ZQRound(qAbs(o->first), digits), ZQRound(qAbs(o->second), digits)))
                broken << QStringLiteral("%1 %2: pays services' VAT %3, tax record %4")
                              .arg(QLatin1String(k.name), o.key())
                              .arg(ZQRound(o->first, digits))
                              .arg(ZQRound(o->second, digits));
    }
    // A zero-rated document's value, as it keeps it (in its money), is the
    // zero-rated value of its tax record at its rate, with nothing before tax:
    // the VAT return reports the one figure the paper shows. A sale keeps it
    // in ZeroTaxAmount, a deposit under its own tax invoice as its amount.
    const struct ZeroRated {
        const char* name;
        const char* header;
        const char* value;
        const char* records;
        int saveFrom;
    } zeroRated[] = {{"sales invoice", "ZQArInvoice", "ZeroTaxAmount", "ZQOutputTax", 1},
                     {"customer deposit", "ZQARDeposit", "BeforeTaxAmount", "ZQOutputTax", 0},
                     {"supplier deposit", "ZQAPDeposit", "BeforeTaxAmount", "ZQInputTax", 0}};
    for (const ZeroRated& k : zeroRated) {
        const QString header = QLatin1String(k.header), records = QLatin1String(k.records);
        if (!hasColumns(db, header, {QLatin1String(k.value), QStringLiteral("TaxType"), QStringLiteral("ExchangeRate")})
            || !hasColumns(db, records, {QStringLiteral("ZeroTaxAmount"), QStringLiteral("IsMultiCurrency")}))
            continue;
        const QString complete = db.Dialect().ColumnExists(db, header, QStringLiteral("IsCompleteSave"))
            ? QStringLiteral(" AND COALESCE(h.IsCompleteSave, 1) = 1")
            : QString();
        QList<QStringList> rows;
        if (!query(db,
                   QStringLiteral("SELECT h.DocNo, COALESCE(h.%2, 0), CASE WHEN MAX(COALESCE(t.IsMultiCurrency, 0)) = 1"
                                  " AND COALESCE(h.ExchangeRate, 0) > 0 THEN h.ExchangeRate ELSE 1 END, SUM(COALESCE(t.ZeroTaxAmount, 0)),"
                                  " SUM(COALESCE(t.BeforeTaxAmount, 0)) FROM %1 h JOIN %3 t ON t.DocNo = h.DocNo AND t.SaveFrom = %4"
                                  " AND COALESCE(t.IsCancel, 0) = 0 WHERE h.TaxType = 2 AND COALESCE(h.IsCancel, 0) = 0%5"
                                  " GROUP BY h.DocNo, h.%2, h.ExchangeRate ORDER BY h.DocNo")
                       .arg(header, QLatin1String(k.value), records)
                       .arg(k.saveFrom)
                       .arg(complete),
                   QString(), rows)) {
            cannot(db, QStringLiteral("the zero-rated %1s").arg(QLatin1String(k.name)), broken);
            continue;
        }
        for (const QStringList& r : std::as_const(rows)) {
            const double value = ZQRound(r.at(1).toDouble() * r.at(2).toDouble(), digits), record = ZQRound(r.at(3).toDouble(), digits),
                         before = ZQRound(r.at(4).toDouble(), digits);
            if (!ZQMoneyEqual(value, record) || !ZQMoneyEqual(before, 0))
                broken << QStringLiteral("%1 %2: zero-rated %3, tax record %4 zero-rated and %5 before tax")
                              .arg(QLatin1String(k.name), r.at(0))
                              .arg(value)
                              .arg(record)
                              .arg(before);
        }
    }
    // A tax number names one document (of one supplier, for the suppliers' numbers).
    struct Numbers {
        const char* table;
        const char* partner;
    };
    for (const Numbers n : {Numbers{"ZQOutputTax", nullptr}, Numbers{"ZQInputTax", "ApCode"}}) {
        const QString table = QLatin1String(n.table);
        if (!hasColumns(db, table, {QStringLiteral("TaxNo"), QStringLiteral("DocNo")}))
            continue;
        const QString by = n.partner ? QStringLiteral("COALESCE(%1, ''), TaxNo").arg(QLatin1String(n.partner)) : QStringLiteral("TaxNo");
        QList<QStringList> rows;
        if (!query(db,
                   QStringLiteral("SELECT %2, COUNT(DISTINCT DocNo) FROM %1 WHERE COALESCE(IsCancel, 0) = 0 AND TaxNo IS NOT NULL"
                                  " AND TaxNo <> '' AND COALESCE(SaveFrom, 0) >= 0 GROUP BY %2 HAVING COUNT(DISTINCT DocNo) > 1")
                       .arg(table, by),
                   QString(), rows)) {
            cannot(db, QStringLiteral("the tax numbers of %1").arg(table), broken);
            continue;
        }
        for (const QStringList& r : std::as_const(rows))
            broken << QStringLiteral("tax number kept for more than one document in %1: %2").arg(table, r.join(QStringLiteral(" / ")));
    }
}

// A foreign-money document's home amount is its amount at its rate; so are
// the home amounts of the deposits a foreign-money bill uses, at the bill's
// rate, where the company keeps foreign money, and the bill's exchange result
// is its uses'.
void homeAmounts(CQDataSource& db, int digits, QStringList& broken)
{
    const bool foreign = keepsForeignMoney(db);
    struct Side {
        const char *bills, *uses;
    };
    for (const Side t : {Side{"ZQArInvoice", "ZQARDepositUse"}, Side{"ZQAPInvoice", "ZQAPDepositUse"}}) {
        const QString bills = QLatin1String(t.bills), uses = QLatin1String(t.uses);
        if (!foreign || !hasTable(db, uses) || !hasColumns(db, bills, {QStringLiteral("ExchangeProfit"), QStringLiteral("ExchangeRate")}))
            continue;
        QList<QStringList> rows;
        if (!query(db,
                   QStringLiteral("SELECT h.DocNo, CASE WHEN COALESCE(h.ExchangeRate, 0) <= 0 THEN 1 ELSE h.ExchangeRate END,"
                                  " COALESCE(h.ExchangeProfit, 0), SUM(COALESCE(u.ExchangeProfit, 0)), SUM(COALESCE(u.NetAmount, 0)),"
                                  " SUM(COALESCE(u.HomeAmount2, 0)) FROM %1 h JOIN %2 u ON u.DocNo = h.DocNo"
                                  " WHERE COALESCE(h.IsCancel, 0) = 0 AND COALESCE(h.ExchangeRate, 1) NOT IN (0, 1)"
                                  " GROUP BY h.DocNo, h.ExchangeRate, h.ExchangeProfit ORDER BY h.DocNo")
                       .arg(bills, uses),
                   QString(), rows)) {
            cannot(db, QStringLiteral("the deposits used on %1").arg(bills), broken);
            continue;
        }
        for (const QStringList& r : std::as_const(rows)) {
            const double atRate = ZQRound(r.at(4).toDouble() * r.at(1).toDouble(), digits);
            if (!ZQMoneyEqual(atRate, ZQRound(r.at(5).toDouble(), digits)))
                broken << QStringLiteral("%1 %2: its deposits used are %3 at its rate %4, their home amounts %5")
                              .arg(bills, r.at(0))
                              .arg(atRate)
                              .arg(r.at(1), r.at(5));
            if (!ZQMoneyEqual(ZQRound(r.at(2).toDouble(), digits), ZQRound(r.at(3).toDouble(), digits)))
                broken << QStringLiteral("%1 %2: exchange result %3, its deposits used %4").arg(bills, r.at(0), r.at(2), r.at(3));
        }
    }
    for (const char* t : {"ZQArInvoice", "ZQAPInvoice"}) {
        const QString table = QLatin1String(t);
        if (!hasColumns(db, table, {QStringLiteral("HomeAmount"), QStringLiteral("NetDebtAmount"), QStringLiteral("ExchangeRate"),
                                    QStringLiteral("IsCancel")}))
            continue;
        QList<QStringList> rows;
        if (!query(db,
                   QStringLiteral("SELECT DocNo, COALESCE(NetDebtAmount, 0), CASE WHEN COALESCE(ExchangeRate, 0) <= 0 THEN 1 ELSE"
                                  " ExchangeRate END, COALESCE(HomeAmount, 0) FROM %1 WHERE COALESCE(IsCancel, 0) = 0"
                                  " AND COALESCE(ExchangeRate, 1) NOT IN (0, 1) ORDER BY DocNo")
                       .arg(table),
                   QString(), rows)) {
            cannot(db, QStringLiteral("the home amounts of %1").arg(table), broken);
            continue;
        }
        for (const QStringList& r : std::as_const(rows)) {
            const double home = ZQRound(r.at(1).toDouble() * r.at(2).toDouble(), digits);
            if (!ZQMoneyEqual(home, ZQRound(r.at(3).toDouble(), digits)))
                broken << QStringLiteral("%1 %2: home amount %3, %4 at %5 is %6")
                              .arg(table, r.at(0), r.at(3), r.at(1), r.at(2))
                              .arg(home);
        }
    }
}

// A note is kept in the money of the invoices it names: a note in baht on a
// dollar invoice would move the partner's dollars by its baht figure.
void noteMoney(CQDataSource& db, QStringList& broken)
{
    if (!keepsForeignMoney(db))
        return;
    QString home;
    if (hasColumns(db, QStringLiteral("ZQConfigurations"), {QStringLiteral("HCurrencyCode")})) {
        CQRowset rs(&db);
        if (rs.Open(QStringLiteral("SELECT MAX(HCurrencyCode) FROM ZQConfigurations")) && !rs.IsEOF())
            home = rs.GetFieldValue(1).trimmed();
    }
    auto money = [&home](const QString& code) {
        const QString c = code.trimmed();
        return c.isEmpty() || c.compare(home, Qt::CaseInsensitive) == 0 ? QString() : c.toUpper();
    };
    static const struct {
        const char *note, *links, *column, *invoices;
    } kinds[] = {
        {"ZQCreditNote", "ZQInvCreditNote", "CreditNoteNo", "ZQArInvoice"},
        {"ZQDebitNote1", "ZQInvDebitNote1", "DebitNoteNo", "ZQArInvoice"},
        {"ZQStkRefund", "ZQInvStkRefund", "StkRefundNo", "ZQAPInvoice"},
        {"ZQDebitNote2", "ZQInvDebitNote2", "DebitNoteNo", "ZQAPInvoice"},
    };
    for (const auto& k : kinds) {
        const QString note = QLatin1String(k.note), links = QLatin1String(k.links), invoices = QLatin1String(k.invoices);
        if (!hasColumns(db, note, {QStringLiteral("CurrencyCode"), QStringLiteral("IsCancel")})
            || !hasColumns(db, links, {QLatin1String(k.column), QStringLiteral("InvoiceNo"), QStringLiteral("BillType")})
            || !hasColumns(db, invoices, {QStringLiteral("CurrencyCode")}))
            continue;
        QList<QStringList> rows;
        if (!query(db,
                   QStringLiteral("SELECT n.DocNo, COALESCE(n.CurrencyCode, ''), l.InvoiceNo, COALESCE(i.CurrencyCode, '') FROM %1 n"
                                  " JOIN %2 l ON l.%3 = n.DocNo JOIN %4 i ON i.DocNo = l.InvoiceNo"
                                  " WHERE COALESCE(n.IsCancel, 0) = 0 AND COALESCE(l.BillType, 0) = 0 ORDER BY n.DocNo, l.InvoiceNo")
                       .arg(note, links, QLatin1String(k.column), invoices),
                   QString(), rows)) {
            cannot(db, QStringLiteral("the money of the %1 notes").arg(note), broken);
            continue;
        }
        for (const QStringList& r : std::as_const(rows))
            if (money(r.at(1)) != money(r.at(3)))
                broken << QStringLiteral("%1 %2 is in %3, its invoice %4 in %5")
                              .arg(note, r.at(0), r.at(1).trimmed().isEmpty() ? home : r.at(1).trimmed(), r.at(2),
                                   r.at(3).trimmed().isEmpty() ? home : r.at(3).trimmed());
    }
}

// The billing notes of customers and the statements of suppliers ask no more
// than is owed: each live line no more than it billed, and the lines on one
// bill together no more than the bill still owes.
void notes(CQDataSource& db, int digits, QStringList& broken)
{
    static const struct {
        const char *lines, *header, *bills[5];
    } kinds[] = {
        {"ZQPaybillSub", "ZQPaybill", {"ZQArInvoice", "ZQARInvBalance", "ZQCreditNote", "ZQDebitNote1", "ZQAROtherDebt"}},
        {"ZQStatementSub", "ZQStatement", {"ZQAPInvoice", "ZQAPInvBalance", "ZQStkRefund", "ZQDebitNote2", "ZQAPOtherDebt"}},
    };
    for (const auto& k : kinds) {
        const QString lines = QLatin1String(k.lines), header = QLatin1String(k.header);
        if (!hasColumns(db, lines, {QStringLiteral("PayBalance"), QStringLiteral("InvoiceNo"), QStringLiteral("BillType")})
            || !hasTable(db, header))
            continue;
        const QString live = QStringLiteral(" l.TransState = 0 AND COALESCE(l.IsCancel, 0) = 0 AND EXISTS (SELECT 1 FROM %1 h"
                                            " WHERE h.DocNo = l.DocNo AND COALESCE(h.IsCancel, 0) = 0)")
                                 .arg(header);
        QList<QStringList> rows;
        if (!query(db,
                   QStringLiteral("SELECT l.DocNo, l.InvoiceNo, l.PayAmount, l.PayBalance FROM %1 l WHERE%2"
                                  " AND COALESCE(l.PayBalance, 0) > COALESCE(l.PayAmount, 0) ORDER BY l.DocNo")
                       .arg(lines, live),
                   QString(), rows)) {
            cannot(db, lines, broken);
            continue;
        }
        for (const QStringList& r : std::as_const(rows))
            if (ZQRound(r.at(3).toDouble() - r.at(2).toDouble(), digits) > 0)
                broken << QStringLiteral("%1 %2 line of %3 asks %4, more than the %5 it billed").arg(header, r.at(0), r.at(1), r.at(3), r.at(2));
        for (int type = 0; type < 5; ++type) {
            const QString bills = QLatin1String(k.bills[type]);
            if (!hasColumns(db, bills, {QStringLiteral("BillBalance")}))
                continue;
            rows.clear();
            if (!query(db,
                       QStringLiteral("SELECT l.InvoiceNo, SUM(COALESCE(l.PayBalance, 0)), MAX(COALESCE(b.BillBalance, 0)) FROM %1 l"
                                      " JOIN %2 b ON b.DocNo = l.InvoiceNo WHERE l.BillType = %3 AND%4"
                                      " GROUP BY l.InvoiceNo ORDER BY l.InvoiceNo")
                           .arg(lines, bills, QString::number(type), live),
                       QString(), rows)) {
                cannot(db, lines, broken);
                continue;
            }
            for (const QStringList& r : std::as_const(rows))
                if (ZQRound(r.at(1).toDouble() - std::max(0.0, r.at(2).toDouble()), digits) > 0)
                    broken << QStringLiteral("%1 %2: the notes ask %3, it owes %4").arg(bills, r.at(0), r.at(1), r.at(2));
        }
    }
}

// The lots of an item kept by lot, in each warehouse, add up to its quantity
// there (also when goods left by lot and no lot of the item is left, and,
// where the company keeps lots, when goods of a lot-kept item came in
// without any).
void lots(CQDataSource& db, int digits, QStringList& broken)
{
    if (!hasColumns(db, QStringLiteral("ZQLotMaster"), {QStringLiteral("BalQty"), QStringLiteral("WHCode")})
        || !hasTable(db, QStringLiteral("ZQStkWarehouse")))
        return;
    QString kept;
    if (hasTable(db, QStringLiteral("ZQLotOut")))
        kept += QStringLiteral(" OR w.ItemCode IN (SELECT ItemCode FROM ZQLotOut)");
    if (hasColumns(db, QStringLiteral("ZQItem"), {QStringLiteral("Code"), QStringLiteral("CostType"), QStringLiteral("StockType")})
        && hasColumns(db, QStringLiteral("ZQConfigurations"), {QStringLiteral("IsLotTracking")}))
        kept += QStringLiteral(" OR (w.ItemCode IN (SELECT Code FROM ZQItem WHERE CostType = 1 AND COALESCE(StockType, 0) <> 1)"
                               " AND EXISTS (SELECT 1 FROM ZQConfigurations WHERE IsLotTracking = 1))");
    QList<QStringList> rows;
    if (!query(db,
               QStringLiteral("SELECT k.ItemCode, k.WHCode, k.q, (SELECT COALESCE(SUM(w.Qty), 0) FROM ZQStkWarehouse w"
                              " WHERE w.ItemCode = k.ItemCode AND w.WHCode = k.WHCode) FROM (SELECT l.ItemCode,"
                              " COALESCE(l.WHCode, '') AS WHCode, SUM(COALESCE(l.BalQty, 0)) AS q FROM ZQLotMaster l"
                              " GROUP BY l.ItemCode, COALESCE(l.WHCode, '')) k"
                              " UNION ALL SELECT w.ItemCode, w.WHCode, 0, SUM(w.Qty) FROM ZQStkWarehouse w WHERE (w.ItemCode IN"
                              " (SELECT ItemCode FROM ZQLotMaster)%1) AND NOT EXISTS (SELECT 1 FROM ZQLotMaster l WHERE"
                              " l.ItemCode = w.ItemCode AND COALESCE(l.WHCode, '') = w.WHCode) GROUP BY w.ItemCode, w.WHCode"
                              " ORDER BY 1, 2")
                   .arg(kept),
               QString(), rows)) {
        cannot(db, QStringLiteral("the lots"), broken);
        return;
    }
    const int qtyDigits = qMax(digits, 4);
    for (const QStringList& r : std::as_const(rows))
        if (!ZQMoneyEqual(ZQRound(r.at(2).toDouble(), qtyDigits), ZQRound(r.at(3).toDouble(), qtyDigits)))
            broken << QStringLiteral("item %1 in warehouse %2: lots hold %3, the warehouse %4").arg(r.at(0), r.at(1), r.at(2), r.at(3));
}

// The serial register against the stock: of an item kept by serial number
// whose units the register holds, the units in stock at each warehouse and
// shelf are as many as the stock there; and a control number names one unit.
void serials(CQDataSource& db, QStringList& broken)
{
    if (!hasColumns(db, QStringLiteral("ZQSerialMaster"), {QStringLiteral("StockStatus"), QStringLiteral("WHCode")})
        || !hasColumns(db, QStringLiteral("ZQItem"), {QStringLiteral("StockType")}) || !hasTable(db, QStringLiteral("ZQStkWarehouse")))
        return;
    QList<QStringList> inStock, held, twice;
    if (!query(db,
               QStringLiteral("SELECT m.ItemCode, COALESCE(m.WHCode, ''), COALESCE(m.ShelfCode, ''), COUNT(*) FROM ZQSerialMaster m"
                              " JOIN ZQItem i ON i.Code = m.ItemCode WHERE i.StockType = 2 AND m.StockStatus = 0"
                              " AND COALESCE(m.ActiveStatus, 1) = 1 GROUP BY m.ItemCode, COALESCE(m.WHCode, ''), COALESCE(m.ShelfCode, '')"),
               QString(), inStock)
        || !query(db,
                  QStringLiteral("SELECT w.ItemCode, w.WHCode, w.ShelfCode, SUM(w.Qty) FROM ZQStkWarehouse w JOIN ZQItem i ON"
                                 " i.Code = w.ItemCode WHERE i.StockType = 2 AND w.ItemCode IN (SELECT ItemCode FROM ZQSerialMaster)"
                                 " GROUP BY w.ItemCode, w.WHCode, w.ShelfCode"),
                  QString(), held)
        || !query(db, QStringLiteral("SELECT CtrlNo, COUNT(*) FROM ZQSerialMaster GROUP BY CtrlNo HAVING COUNT(*) > 1"), QString(), twice)) {
        cannot(db, QStringLiteral("the serial numbers"), broken);
        return;
    }
    QMap<QString, std::pair<double, double>> places; // item|warehouse|shelf: units in the register, stock
    const auto place = [](const QStringList& r) {
        return r.at(0).trimmed() + QLatin1Char('|') + r.at(1).trimmed() + QLatin1Char('|') + r.at(2).trimmed();
    };
    for (const QStringList& r : std::as_const(inStock))
        places[place(r)].first += r.at(3).toDouble();
    for (const QStringList& r : std::as_const(held))
        places[place(r)].second += r.at(3).toDouble();
    for (auto it = places.cbegin(); it != places.cend(); ++it)
        if (!ZQMoneyEqual(ZQRound(it->first, 4), ZQRound(it->second, 4)))
            broken << QStringLiteral("serial item at %1: %2 units in stock in the register, the stock %3")
                          .arg(it.key())
                          .arg(it->first)
                          .arg(it->second);
    for (const QStringList& r : std::as_const(twice))
        broken << QStringLiteral("serial %1 is in the register %2 times").arg(r.at(0), r.at(1));
}

// The stock kept by warehouse and shelf against a replay of every item's movements.
void stock(CQDataSource& db, int digits, QStringList& broken)
{
    if (!hasColumns(db, QStringLiteral("ZQStkWarehouse"), {QStringLiteral("Qty"), QStringLiteral("Amount")})
        || !hasTable(db, QStringLiteral("ZQItem")))
        return;
    const QString rows = QStringLiteral("SELECT ItemCode, WHCode, ShelfCode, Qty, Amount FROM ZQStkWarehouse"
                                        " WHERE Qty <> 0 OR Amount <> 0 ORDER BY ItemCode, WHCode, ShelfCode");
    const int stockDigits = qMax(digits, 4);
    const QStringList kept = snapshot(db, rows, stockDigits);
    QList<QStringList> items;
    if (!query(db, QStringLiteral("SELECT Code FROM ZQItem WHERE Code IS NOT NULL ORDER BY Code"), QString(), items)) {
        cannot(db, QStringLiteral("the items"), broken);
        return;
    }
    for (const QStringList& item : std::as_const(items))
        if (!ZQRecalcStockItem(db, item.at(0)))
            broken << QStringLiteral("the stock replay of item %1 failed: %2").arg(item.at(0), db.GetLastError());
    compare(kept, snapshot(db, rows, stockDigits), QStringLiteral("stock by warehouse and shelf"), broken);
}

// What an order's line has left, in the item's base unit, against a recount
// from the current lines that took from it, each in the unit it was typed in
// (the item's packing rates); the taking tables are the recount rules' own.
// A line never recounted (its remainder empty, as lines brought in by an
// older version) has its whole quantity left.
// The depreciation in the ledger against the register: each live transfer
// voucher holds, in its debits, the depreciation the register keeps for the
// assets' periods it carries, so that the assets' book values (cost less
// the depreciation put to the ledger) are what the ledger holds for them.
void assetsDepreciation(CQDataSource& db, int digits, QStringList& broken)
{
    if (!hasTable(db, QStringLiteral("ZQAssetsTransferAsset")) || !hasTable(db, QStringLiteral("ZQAssetsOfPeriod"))
        || !hasTable(db, QStringLiteral("ZQTrans")))
        return;
    QStringList byPeriod;
    for (int p = 1; p <= 12; ++p)
        byPeriod << QStringLiteral("WHEN %1 THEN COALESCE(p.AssetsPeriod%1, 0)").arg(p);
    QList<QStringList> rows;
    if (!query(db,
               QStringLiteral("SELECT h.DocNo, h.BookCode,"
                              " (SELECT COALESCE(SUM(s.Debit), 0) FROM ZQTransSub s WHERE s.DocNo = h.DocNo AND s.BookCode = h.BookCode"
                              "  AND s.Source = h.Source AND COALESCE(s.IsCancel, 0) = 0),"
                              " (SELECT COALESCE(SUM(CASE t.PeriodNo %1 ELSE 0 END), 0) FROM ZQAssetsTransferAsset t JOIN ZQAssetsOfPeriod p"
                              "  ON p.AssetsCode = t.AssetsCode AND SUBSTR(p.StartCalcDate, 1, 4) = CAST(t.FixedYear AS VARCHAR(4))"
                              "  WHERE t.DocNo = h.DocNo AND t.BookCode = h.BookCode)"
                              " FROM ZQTrans h WHERE h.Source = -2 AND COALESCE(h.IsCancel, 0) = 0"
                              " AND EXISTS (SELECT 1 FROM ZQAssetsTransferAsset t WHERE t.DocNo = h.DocNo AND t.BookCode = h.BookCode)"
                              " ORDER BY h.DocNo")
                   .arg(byPeriod.join(QLatin1Char(' '))),
               QStringLiteral("the depreciation vouchers"), rows)) {
        cannot(db, QStringLiteral("the depreciation in the ledger"), broken);
        return;
    }
    for (const QStringList& r : rows) {
        const double ledger = ZQRound(r.value(2).toDouble(), digits), kept = ZQRound(r.value(3).toDouble(), digits);
        if (!ZQMoneyEqual(ledger, kept, digits))
            broken << QStringLiteral("depreciation voucher %1 (%2) holds %3, the register's depreciation of the periods it carries is %4")
                          .arg(r.value(0).trimmed(), r.value(1).trimmed(), QString::number(ledger, 'f', digits),
                               QString::number(kept, 'f', digits));
    }
}

void orderRemains(CQDataSource& db, int digits, QStringList& broken)
{
    if (!hasTable(db, QStringLiteral("ZQStkPacking")) || !hasTable(db, QStringLiteral("ZQItem")))
        return;
    const struct {
        ZQOrderRemainKind kind;
        const char* what;
    } kinds[] = {{ZQOrderRemainKind::PurchaseOrder, "purchase order"},
                 {ZQOrderRemainKind::SaleOrder, "sales order"},
                 {ZQOrderRemainKind::SaleOrderDelivery, "sales order to deliver"},
                 {ZQOrderRemainKind::GoodsReceipt, "goods receipt to bill"},
                 {ZQOrderRemainKind::Quotation, "quotation"},
                 {ZQOrderRemainKind::TransferRequest, "transfer request"},
                 {ZQOrderRemainKind::IssueRequest, "issue request"},
                 {ZQOrderRemainKind::ApprovedRequest, "purchase-request approval"},
                 {ZQOrderRemainKind::StockRequest, "purchase request"}};
    for (const auto& k : kinds) {
        const ZQRemainRule& r = ZQRemainRuleOf(k.kind);
        if (!hasTable(db, QLatin1String(r.lines)))
            continue;
        QString taken;
        bool tables = true;
        for (const ZQRemainTaking& t : r.taking) {
            tables = tables && hasTable(db, QLatin1String(t.table));
            taken += QStringLiteral(" - (SELECT COALESCE(SUM(t.%1 * %2), 0) FROM %3 t WHERE t.%4 = s.DocNo AND t.%5 = s.LineNumber%6 AND %7)")
                         .arg(QLatin1String(t.qty), baseRate(QStringLiteral("t")), QLatin1String(t.table), QLatin1String(t.reference),
                              QLatin1String(t.lineRef), t.sameItem ? QStringLiteral(" AND t.ItemCode = s.ItemCode") : QString(),
                              QLatin1String(t.condition));
        }
        if (!tables)
            continue;
        QList<QStringList> rows;
        if (!query(db,
                   QStringLiteral("SELECT s.DocNo, s.LineNumber, s.ItemCode, COALESCE(s.%1, s.%2), (s.%2 * %3%4) / %3 FROM %5 s WHERE %6"
                                  " ORDER BY s.DocNo, s.LineNumber")
                       .arg(QLatin1String(r.remain), QLatin1String(r.ordered), baseRate(QStringLiteral("s")), taken, QLatin1String(r.lines),
                            QString(QLatin1String(r.lineCondition)).replace(QLatin1String("IsCancel"), QLatin1String("s.IsCancel"))
                                .replace(QLatin1String("TransState"), QLatin1String("s.TransState"))),
                   QString(), rows)) {
            cannot(db, QLatin1String(k.what), broken);
            continue;
        }
        for (const QStringList& row : std::as_const(rows)) {
            double left = ZQRound(row.at(4).toDouble(), digits);
            if (r.clamp && left < 0)
                left = 0;
            if (!ZQMoneyEqual(ZQRound(row.at(3).toDouble(), digits), left, digits))
                broken << QStringLiteral("%1 %2 line %3 (%4): %5 left, its documents leave %6")
                              .arg(QLatin1String(k.what), row.at(0), row.at(1), row.at(2), row.at(3), QString::number(left, 'f', digits));
        }
    }
}

bool g_skip = false;

// The parts of the check a test leaves out because the test (or its fixture)
// puts rows in by hand that no document made: balances, stock, vouchers or
// totals planted for a report, a list or a refusal to read. One place, so that
// a test whose data is made consistent is taken off the list.
struct Planted {
    const char* suite; // the test suite's name without its engine prefix, or a part of it
    const char* test;  // a part of the test's name; "" for every test of the suite
    unsigned parts;
};
enum Part : unsigned {
    Ledger = 1, Totals = 2, Partners = 4, BankBooks = 8, Cheques = 16, Stock = 32, Unposted = 64, Control = 128, Notes = 256, Holders = 512,
    Orders = 1024, Serials = 2048, DepositLedger = 4096, Batches = 8192, StockFlow = 16384
};
const Planted kPlanted[] = {
    // A deposit's voucher put in by hand beside a deposit row of no amount.
    {"LedgerToolsTest", "BatchUndoneFromItsDialogKeepsTheOtherBatchsBalancesExact", DepositLedger},
    // Voucher lines and period balances put in for the account pages and the chart's refusals.
    {"AccountPagesTest", "", Ledger},
    {"ChartOfAccountsTest", "", Ledger},
    {"JournalFormTest", "VouchersOfOtherSourcesShownButKept", Ledger},
    // Batch headers put in by hand for the voucher's posting information.
    {"JournalFormTest", "PostInfoShowsAnOpenBatchAndFollowsTheCurrencyChosen", Batches},
    {"PrintedFormsWindows", "", Ledger | Stock | Totals},
    // An invoice's states (paid, cancelled, posted) set by hand to see each refusal.
    {"SalesInvoiceChecksTest", "SettledCorrectedOrCancelled", Ledger | Partners | Stock},
    // Customers' balances opened by hand, without documents.
    {"AutoBillingNoteTest", "", Partners},
    {"BillingNoteBatchPrintTest", "", Partners | Notes}, // and billing notes put in by hand over them
    {"NoteAndTemporaryPrintTest", "", Partners},
    {"TemporaryReceiptTest", "", Partners},
    {"CustomerReceiptTest", "", Partners},
    {"BroughtForwardTest", "", Partners},
    // Bank books opened with a balance no movement gave.
    {"PaymentTest", "", BankBooks},
    {"PaymentPrintTest", "", BankBooks},
    {"PaymentPreparationTest", "", BankBooks},
    {"PaymentThroughNoteTest", "", BankBooks},
    {"DepositPostingTest", "", BankBooks},
    {"RepostTest", "", BankBooks},
    // Stock by warehouse or stock lines put in by hand for lists and costing cases.
    {"FinishGoodsTest", "", Stock},
    {"ItemPagesTest", "", Stock},
    {"SalesDlgInquiry", "", Stock},
    {"StockEngineTest", "", Stock | Totals},
    {"StockUnitCostingTest", "", Stock | Totals},
    {"StockAtDateTest", "", Stock | Totals},
    {"StockToolsTest", "", Stock},
    {"ReceiptItemsTest", "", Stock},
    {"MasterNamesWindows", "", Stock},
    {"SalesDocumentsWindows", "TheFindListOfManyInvoices", Stock},
    {"SalesInvoiceImportTest", "GoodsReceivedForACustomer", Stock},
    // Units put in the serial register by hand for the item card's list.
    {"ItemCardCommandsTest", "SerialsListOnlyTheItemsUnits", Serials},
    // Document lines put in by hand beside their headers.
    {"SaleOrderTest", "PrintedOrderListsItsLines", Totals},
    {"SalesInvoiceEntryTest", "TheStockBalanceOfALine", Totals},
    {"SalesInvoiceTest", "SerialNumbersSold", Totals},
    {"StockLineEntryTest", "AnIssuePrints", Totals},
    // An issue line's cost written by hand for its printed unit cost.
    {"StockLineEntryTest", "AnIssuePrintsItsUnitCost", StockFlow},
    {"StockRequestsTest", "RequestATransferTook", Totals},
    // Order lines put in by hand with a remainder no document left them.
    {"SalesDlgInquiry", "", Orders},
    {"GoodsQualityCheckTest", "CheckedGoodsSavedWithOrderLinesEditedAndDeleted", Orders},
    {"StockToolsTest", "PeriodLockMarksDocumentsAndTheirCostStays", Orders},
    {"SalesInvoiceImportTest", "DispatchOrdersAndQuotationsAreTakenAndGivenBackByTheSaveRoad", Orders}, // its delivery's lines
    {"SalesInvoiceImportTest", "GoodsReceivedForACustomer", Orders}, // its receipt's lines
    {"PurchaseOrderWindows", "TheOrderLineWarnsOfOpenOrdersHoldsToTheApprovalAndIsPricedAgain", Orders}, // its approvals' remainders
    {"StockRequestsTest", "PrintedRequestsShowTheirLinesAndCountEachPrint", Orders}, // its request's remainder
    // A sale line's quantity left to give back put below nothing by hand, as an earlier version left it.
    {"SetSaleChangedBelowNotesWindows", "ANoteOnALineLeftBelowNothingTakesNoQuantityBelowNothing", Orders},
    // A cash sale's cheque row put in by hand.
    {"SalesInvoiceTest", "CashSalePaidByCheque", Cheques},
    // Deposit lines of a payment put in by hand, as an earlier version left
    // them: they lower what is paid with no deposit document behind them.
    {"PaymentTest", "DepositLinesReadBack", Control},
    // Vouchers out of balance on purpose, left unposted for the posting view
    // to refuse: typed so, or made by a format or money rows broken for it.
    {"DepositPostingTest", "VoucherRulesByCase", Unposted},
    {"DepositPostingTest", "BankAmountWithoutABankBookWritesNoLine", Unposted},
    {"LedgerFormsTest", "VouchersListedCheckedAndPostedAsOneBatch", Unposted},
    {"BatchCloseTest", "RefusedBatchesWriteNothing", Unposted},
};

// The parts the running test leaves out.
unsigned plantedParts()
{
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!t)
        return 0;
    const QString suite = QString::fromLatin1(t->test_suite_name()), name = QString::fromLatin1(t->name());
    unsigned parts = 0;
    for (const Planted& p : kPlanted)
        if (suite.section(QLatin1Char('/'), -1) == QLatin1String(p.suite) && name.contains(QLatin1String(p.test)))
            parts |= p.parts;
    return parts;
}

} // namespace

QStringList ZQCheckBooks(CQDataSource& db, int digits)
{
    const ZQBooksCheckParts on = ZQBooksCheckPartsOn();
    const unsigned out = plantedParts();
    QStringList broken;
    if (!(out & Ledger) && hasTable(db, QStringLiteral("ZQTrans"))) {
        broken << ZQCheckLedger(db, digits);
        if (!(out & Batches))
            batches(db, broken);
    }
    if (!(out & Totals))
        broken << ZQCheckDocumentTotals(db);
    if (on.unpostedVouchersBalance && !(out & (Ledger | Unposted)))
        vouchersBalance(db, digits, broken);
    if (!(out & Partners)) {
        partners(db, false, digits, broken);
        partners(db, true, digits, broken);
        periodStates(db, false, digits, broken);
        periodStates(db, true, digits, broken);
    }
    if (on.controlAccounts && !(out & (Ledger | Control))) {
        controlAccounts(db, false, digits, broken);
        controlAccounts(db, true, digits, broken);
        if (!(out & Partners)) {
            controlBalance(db, false, digits, broken);
            controlBalance(db, true, digits, broken);
        }
    }
    if (on.customerDeposits && !(out & (Ledger | Control)))
        depositSteps(db, false, digits, !(out & DepositLedger), broken);
    if (on.supplierDeposits && !(out & (Ledger | Control)))
        depositSteps(db, true, digits, !(out & DepositLedger), broken);
    if (!(out & BankBooks))
        bankBooks(db, digits, broken);
    if (!(out & (Ledger | BankBooks)))
        bankLedger(db, digits, broken);
    if (!(out & Cheques))
        cheques(db, digits, broken);
    if (on.chequesOnHand && !(out & Cheques)) {
        chequesOnHand(db, digits, broken);
        partnersReturnedCheques(db, digits, broken);
        cardSlipsOnHand(db, digits, broken);
        if (!(out & Ledger))
            paperAccounts(db, digits, broken);
    }
    if (!(out & (Cheques | Holders)))
        chequeHolders(db, broken);
    if (on.taxRecords)
        taxRecords(db, digits, broken);
    if (on.homeAmounts) {
        homeAmounts(db, digits, broken);
        noteMoney(db, broken);
    }
    // The costs as the documents keep them, before the replay writes them again.
    if (on.stockFlow && !(out & (Stock | StockFlow)))
        stockFlow(db, digits, broken);
    if (!(out & Stock)) {
        transfers(db, digits, broken);
        chosenTransferLots(db, digits, broken);
        lotsBack(db, digits, broken);
        issueLotsBack(db, digits, broken);
    }
    if (!(out & Stock)) {
        // The states kept as the costings left them, before the replay keeps them again.
        keptStockStates(db, digits, broken);
        stock(db, digits, broken);
    }
    if (on.lotBalances && !(out & Stock))
        lots(db, digits, broken);
    if (on.serialBalances && !(out & (Stock | Serials)))
        serials(db, broken);
    if (!(out & Notes))
        notes(db, digits, broken);
    if (!(out & Ledger))
        assetsDepreciation(db, digits, broken);
    if (!(out & (Totals | Orders))) {
        orderRemains(db, digits, broken);
        leftOnSourceLines(db, broken);
    }
    return broken;
}

void ZQSkipBooksCheck() { g_skip = true; }

void ZQExpectBooksReconciled(CQDataSource& db, const char* when)
{
    const bool skip = g_skip;
    g_skip = false;
    if (skip || !db.IsConnect())
        return;
    const QStringList broken = ZQCheckBooks(db);
    EXPECT_TRUE(broken.isEmpty()) << "the books " << when << ":\n" << broken.join(QLatin1Char('\n')).toStdString();
}
