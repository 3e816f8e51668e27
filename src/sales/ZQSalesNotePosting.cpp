#include "ZQSalesNotePosting.h"

#include "CMyDlgBillProcessNew.h"
#include "CZQProcess.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQNotePosting.h"
#include "ZQRemainQty.h"
#include "ZQSchema.h"
#include "ZQSideDeposits.h"
#include "ZQVoucherBuilder.h"

#include <algorithm>

namespace {

const char* const kCreditKind = "ZQCreditNote";
const char* const kDebitKind = "ZQDebitNote1";

// The customer moves of a live note, from its stored header. sign +1 for a
// debit note (debt added), -1 for a credit note (debt taken off).
bool noteMoves(bool credit, CQDataSource& ds, const QString& docNo, QList<ZQBalanceMove>& moves)
{
    CQRowset rs(ds);
    const QString sql = credit
        // A note on deposits sets them against the customer's debt: it moves the
        // debt as any note does (its deposit uses lower the deposits), unless
        // it is ticked to leave the debt alone (ReturnMoney).
        ? QStringLiteral("SELECT ArCode, NetDebtAmount, COALESCE(ReturnMoney, 0), COALESCE(DebtLimitState, 0), ExchangeRate"
                         " FROM ZQCreditNote WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0 AND IsCompleteSave = 1")
        : QStringLiteral("SELECT ArCode, NetDebtAmount, 0, 1, ExchangeRate FROM ZQDebitNote1"
                         " WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0 AND IsCompleteSave = 1");
    if (!rs.Open(sql, {docNo}))
        return false;
    if (rs.IsEOF())
        return true;
    const QString customer = rs.GetFieldValue(1).trimmed();
    // In home money at the note's rate, where the company keeps foreign money;
    // a credit note's parts of the bills it lowers as its voucher takes them.
    const double net = credit
        ? CZQProcess::NoteHome(ds, false, docNo, rs.GetFieldValueDouble(2), rs.GetFieldValueDouble(5, 9), ZQApp().AmountPoint)
        : CZQProcess::PartnerHome(ds, rs.GetFieldValueDouble(2), rs.GetFieldValueDouble(5, 9), ZQApp().AmountPoint);
    if (customer.isEmpty() || net == 0.0 || rs.GetFieldValueInt(3) >= 1)
        return true;
    const double sign = credit ? -1.0 : 1.0;
    const QString ar = QStringLiteral("ZQAR"), code = QStringLiteral("Code");
    moves.append({ar, code, QStringLiteral("DebtAmount"), customer, sign * net, false});
    if (rs.GetFieldValueInt(4) == 1)
        moves.append({ar, code, QStringLiteral("DebtLimitBal"), customer, -sign * net, false});
    return true;
}

// A note giving deposits back, in home money at the deposits' own rates.
ZQNoteDepositsHome depositsGivenBack(CQDataSource& db, CQRowset& doc)
{
    return ZQNoteDepositsAtOwnRates(db, false, doc, 2);
}

// The part of what a note takes back or adds that a sale of services sold
// (sale types 2 and 3, whose posting format credits service income): its
// goods lines naming such an invoice by their net amounts, or, for a note
// without goods lines, its invoice lines on such invoices by their differences.
double servicesShare(CQDataSource& db, bool credit, const QString& docNo)
{
    static const char* const kCreditShares[] = {
        "SELECT COALESCE(SUM(CASE WHEN i.BillType IN (2, 3) THEN ABS(l.NetAmount) ELSE 0 END), 0), COALESCE(SUM(ABS(l.NetAmount)), 0)"
        " FROM ZQCreditNoteSub l LEFT JOIN ZQArInvoice i ON i.DocNo = l.InvoiceNo WHERE l.DocNo = ? AND COALESCE(l.TransState, 0) = 0"
        " AND COALESCE(l.IsCancel, 0) = 0",
        "SELECT COALESCE(SUM(CASE WHEN i.BillType IN (2, 3) THEN ABS(l.DiffAmount) ELSE 0 END), 0), COALESCE(SUM(ABS(l.DiffAmount)), 0)"
        " FROM ZQInvCreditNote l LEFT JOIN ZQArInvoice i ON i.DocNo = l.InvoiceNo AND COALESCE(l.BillType, 0) = 0"
        " WHERE l.CreditNoteNo = ? AND COALESCE(l.TransState, 0) = 0 AND COALESCE(l.IsCancel, 0) = 0"};
    // A debit note's invoice lines name invoices only.
    static const char* const kDebitShares[] = {
        "SELECT COALESCE(SUM(CASE WHEN i.BillType IN (2, 3) THEN ABS(l.NetAmount) ELSE 0 END), 0), COALESCE(SUM(ABS(l.NetAmount)), 0)"
        " FROM ZQDebitNoteSub1 l LEFT JOIN ZQArInvoice i ON i.DocNo = l.InvoiceNo WHERE l.DocNo = ? AND COALESCE(l.TransState, 0) = 0"
        " AND COALESCE(l.IsCancel, 0) = 0",
        "SELECT COALESCE(SUM(CASE WHEN i.BillType IN (2, 3) THEN ABS(l.DiffAmount) ELSE 0 END), 0), COALESCE(SUM(ABS(l.DiffAmount)), 0)"
        " FROM ZQInvDebitNote1 l LEFT JOIN ZQArInvoice i ON i.DocNo = l.InvoiceNo"
        " WHERE l.DebitNoteNo = ? AND COALESCE(l.TransState, 0) = 0 AND COALESCE(l.IsCancel, 0) = 0"};
    for (const char* sql : credit ? kCreditShares : kDebitShares) {
        CQRowset rs(db);
        if (!rs.Open(QLatin1String(sql), {docNo}) || rs.IsEOF())
            continue;
        const double services = rs.GetFieldValueDouble(1), all = rs.GetFieldValueDouble(2);
        if (all > 0)
            return std::clamp(services / all, 0.0, 1.0);
    }
    return 0.0;
}

// A note's amount before VAT (exempt and zero-rated included), whole, split
// into what sales of services sold (services) and the rest, so that a format
// takes back or adds to service income where the sale credited it.
double incomeShare(CQDataSource& db, bool credit, CQRowset& doc, double whole, bool services)
{
    const int digits = ZQApp().AmountPoint;
    whole = ZQRound(whole, digits);
    const double ofServices = ZQRound(whole * servicesShare(db, credit, doc.GetFieldValue("DocNo")), digits);
    return services ? ofServices : ZQRound(whole - ofServices, digits);
}

// Conditions 2 and 8 of a note giving dollar deposits back are what the
// deposits put on the deposit account, at their own rates; 10 and 11 the
// exchange gain and loss the note's rate leaves beside them, and beside the
// invoices it lowers that were booked at another rate (the receivable then
// loses more than the note at its rate: a loss).
double creditAmount(CQDataSource& db, CQRowset& doc, int condition, QString&)
{
    switch (condition) {
    case 2:
    case 8:
    case 10:
    case 11: {
        const ZQNoteDepositsHome h = depositsGivenBack(db, doc);
        if (condition == 10 || condition == 11) {
            const double result = ZQRound(h.result - ZQNoteExchangeOnBills(db, doc, false, ZQApp().AmountPoint), ZQApp().AmountPoint);
            return std::max(condition == 10 ? result : -result, 0.0);
        }
        if (h.applies)
            return condition == 2 ? h.beforeTax : h.exempt;
        break;
    }
    default: break;
    }
    // What the note takes back before VAT, of services (12) and the rest (13).
    if (condition == 12 || condition == 13) {
        QString unused;
        return incomeShare(db, true, doc, creditAmount(db, doc, 2, unused) + creditAmount(db, doc, 8, unused), condition == 12);
    }
    switch (condition) {
    // A note that leaves the customer's debt alone (ReturnMoney: paid back in
    // money, or ticked so) takes nothing off the receivable, as its balance
    // effect takes nothing off the customer.
    case 1:
        return ZQDocAmount(doc, "ReturnMoney") != 0 || ZQDocAmount(doc, "ReturnCash") != 0 ? 0.0
                                                                                           : ZQDocAmount(doc, "NetDebtAmount");
    case 2: return ZQDocAmount(doc, "SumOfBeforeTax");
    case 3: return ZQDocAmount(doc, "SumOfTaxAmount");
    case 4: return ZQDocAmount(doc, "SumCashAmount");
    case 5: return ZQDocAmount(doc, "SumChqAmount");
    case 6: return ZQDocAmount(doc, "SumCreditAmount");
    case 7: return ZQDocAmount(doc, "SumBankAmount");
    case 8: return ZQDocAmount(doc, "SumOfExceptTax") + ZQDocAmount(doc, "SumOfZeroTax");
    case 9: return ZQDocLinesCost(db, QStringLiteral("ZQCreditNoteSub"), doc.GetFieldValue("DocNo"));
    default: return 0.0;
    }
}

// What a credit note lowering its foreign invoices takes off the receivable
// in home money; 0 where it lowers none.
double loweredDebt(CQDataSource& db, CQRowset& doc)
{
    QString unused;
    return ZQNoteLoweredAtRate(db, doc, false, creditAmount(db, doc, 1, unused), ZQApp().AmountPoint);
}

double debitAmount(CQDataSource& db, CQRowset& doc, int condition, QString&)
{
    switch (condition) {
    case 1: return ZQDocAmount(doc, "NetDebtAmount");
    case 2: return ZQDocAmount(doc, "SumOfBeforeTax");
    case 3: return ZQDocAmount(doc, "SumOfTaxAmount");
    case 4: return ZQDocAmount(doc, "SumOfExceptTax") + ZQDocAmount(doc, "SumOfZeroTax");
    case 5: return ZQDocLinesCost(db, QStringLiteral("ZQDebitNoteSub1"), doc.GetFieldValue("DocNo"));
    // What the note adds before VAT (exempt and zero-rated included), of
    // services (6) and the rest (7), as the credit note's 12 and 13.
    case 6:
    case 7:
        return incomeShare(db, false, doc,
                           ZQDocAmount(doc, "SumOfBeforeTax") + ZQDocAmount(doc, "SumOfExceptTax") + ZQDocAmount(doc, "SumOfZeroTax"),
                           condition == 6);
    default: return 0.0;
    }
}

const ZQNotePosting kPosting{kCreditKind, kDebitKind, noteMoves, 7, 8, ZQSalesNoteVoucherAdapter};

const bool registered = [] {
    ZQRegisterNotePosting(kPosting);
    return true;
}();

// Invoice lines of current invoices, less the goods live credit-note lines took
// back, counted in the invoice line's unit whatever unit the note line took them in.
const ZQRemainRule kInvoiceReturn{
    "ZQArInvoice", "ZQArInvoiceSub", "Qty", "CNQty", "TransState = 0",
    {{"ZQCreditNoteSub", "InvoiceNo", "RefLineNumber", ZQNoteTakenQty("ZQCreditNoteSub", "ZQArInvoiceSub"),
      "COALESCE(IsCancel, 0) = 0 AND TransState = 0", true}},
    nullptr, true, false, "@TransState = 0", nullptr};

// The upgrade's recount of what is left to give back of the sale lines, by
// the rule a changed sale is saved with: every invoice whose lines' figure
// may differ from it (notes name a line, or a line is open to give back
// other than all it sold). The company's quantity decimals round it.
bool recountInvoiceReturns(CQDataSource& ds, QString* error)
{
    int qtyPoint = 2;
    QStringList docs;
    {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT QtyPoint FROM ZQConfigurations WHERE QtyPoint IS NOT NULL")) && !rs.IsEOF())
            qtyPoint = rs.GetFieldValueInt(1);
    }
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DISTINCT s.DocNo FROM ZQArInvoiceSub s WHERE s.TransState = 0"
                                " AND (ABS(COALESCE(s.CNQty, 0) - COALESCE(s.Qty, 0)) > 0.0000001"
                                " OR EXISTS (SELECT 1 FROM ZQCreditNoteSub n WHERE n.InvoiceNo = s.DocNo))"))) {
        if (error)
            *error = ds.GetLastError();
        return false;
    }
    for (; !rs.IsEOF(); rs.FetchRow())
        docs << rs.GetFieldValue(1);
    rs.Close();
    if (ZQRecountRemain(ds, kInvoiceReturn, docs, qtyPoint))
        return true;
    if (error)
        *error = ds.GetLastError();
    return false;
}

const bool recountRegistered = [] {
    ZQRegisterSchemaRecount(QStringLiteral("sale-lines-left-to-give-back"), recountInvoiceReturns);
    return true;
}();

} // namespace

void ZQRegisterSalesNotePosting()
{
    (void)registered;
    (void)recountRegistered;
    ZQRegisterNotePosting(kPosting);
}

const ZQRemainRule& ZQInvoiceReturnRule() { return kInvoiceReturn; }

ZQVoucherAdapter ZQSalesNoteVoucherAdapter(bool credit)
{
    ZQVoucherAdapter a;
    a.table = credit ? QStringLiteral("ZQCreditNote") : QStringLiteral("ZQDebitNote1");
    a.source = credit ? 7 : 8;
    a.partnerColumn = QStringLiteral("ArCode");
    if (credit) {
        a.kindCondition = QStringLiteral("COALESCE(IsPos, 0) = 0");
        // The cheques of a cash refund are paid out.
        a.moneyTable = QStringLiteral("ZQPayMoney");
        a.moneySaveFrom = 10;
        a.chqType = 1;
    }
    a.amount = credit ? creditAmount : debitAmount;
    // A note in foreign money takes each line at its rate: what converting
    // leaves between them (a satang or so) is rounding, as on a bill.
    a.roundsRateOnly = true;
    // The goods' cost comes from the stock engine in home money.
    a.homeCondition = [credit](int condition) { return condition == (credit ? 9 : 5) || (credit && (condition == 10 || condition == 11)); };
    if (credit) {
        // A note lowering its foreign invoices takes off the receivable what
        // their balances leave at the rate, as a part received does.
        a.settlesAtRate = [](CQDataSource& db, CQRowset& doc, int condition) { return condition == 1 && loweredDebt(db, doc) != 0.0; };
        a.settledOwn = [](CQDataSource& db, CQRowset& doc, int condition) {
            QString unused;
            return creditAmount(db, doc, condition, unused);
        };
        a.amount = [](CQDataSource& db, CQRowset& doc, int condition, QString& account) {
            const double home = condition == 1 ? loweredDebt(db, doc) : 0.0;
            return home != 0.0 ? home : creditAmount(db, doc, condition, account);
        };
        a.homeConditionOf = [](CQDataSource& db, CQRowset& doc, int condition) {
            return (condition == 2 || condition == 8 || condition == 12 || condition == 13) && depositsGivenBack(db, doc).applies;
        };
        // The deposits given back come off the deposit account under their own codes.
        a.codedParts = [](CQDataSource& db, CQRowset& doc, int condition) {
            QString unused;
            return condition == 2 || condition == 8
                ? ZQNoteDepositsByCodes(db, false, doc, creditAmount(db, doc, condition, unused), 2)
                : std::vector<ZQCodedAmount>();
        };
    }
    return a;
}

bool ZQRecountNoteBills(CQDataSource& ds, const QStringList& billKeys, int digits)
{
    // The receivable bill kinds by the BillType of a credit note's invoice line.
    static const int kBillOfLine[] = {0, 1, 4};
    bool ok = true;
    QStringList keys = billKeys;
    keys.removeDuplicates();
    for (const QString& k : std::as_const(keys)) {
        const int type = k.section(QLatin1Char('\t'), 0, 0).toInt();
        const QString no = k.section(QLatin1Char('\t'), 1);
        if (type < 0 || type > 2 || no.isEmpty() || no == QLatin1String("."))
            continue;
        ok = CMyDlgBillProcessNew::RecountReceivable(ds, kBillOfLine[type], no, digits) && ok;
    }
    return ok;
}
