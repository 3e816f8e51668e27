#include "ZQSupplierNotePosting.h"

#include "CMyDlgBillProcessNew.h"
#include "CGLTLSProcess.h"
#include "CZQProcess.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDepositVat.h"
#include "ZQDepositValuation.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQNotePosting.h"
#include "ZQRemainQty.h"
#include "ZQSideDeposits.h"
#include "ZQStandardGoodsPosting.h"
#include "ZQVoucherBuilder.h"

#include <algorithm>
#include <tuple>

namespace {

const char* const kRefundKind = "ZQStkRefund";
const char* const kDebitKind = "ZQDebitNote2";
const int kCreditNoteRoutine = 39, kGoodsReturnRoutine = 38;
const int kGoodsReturnBillType = 2;

// The supplier move of a live note, from its stored header: -1 for a return or
// credit note (debt taken off), +1 for a debit note (debt added).
bool noteMoves(bool credit, CQDataSource& ds, const QString& docNo, QList<ZQBalanceMove>& moves)
{
    CQRowset rs(ds);
    const QString sql = credit
        ? QStringLiteral("SELECT ApCode, NetDebtAmount, COALESCE(IsCNDeposit, 0), COALESCE(BillType, 0), SumOfBeforeTax,"
                         " COALESCE(ReturnMoney, 0), ExchangeRate FROM ZQStkRefund WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0"
                         " AND IsCompleteSave = 1")
        : QStringLiteral("SELECT ApCode, NetDebtAmount, 0, 0, 0, 0, ExchangeRate FROM ZQDebitNote2 WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0"
                         " AND IsCompleteSave = 1");
    if (!rs.Open(sql, {docNo}))
        return false;
    if (rs.IsEOF())
        return true;
    const QString supplier = rs.GetFieldValue(1).trimmed();
    const double net = rs.GetFieldValueDouble(2);
    const bool deposit = credit && rs.GetFieldValueInt(3) == 1;
    const int billType = rs.GetFieldValueInt(4);
    const double returned = rs.GetFieldValueDouble(5);
    const bool moneyBack = rs.GetFieldValueInt(6) == 1;
    // The debt in home money at the note's rate, where the company keeps
    // foreign money; a return note's parts of the bills it lowers as its
    // voucher takes them.
    const double rate = rs.GetFieldValueDouble(7, 9);
    const double home = credit ? CZQProcess::NoteHome(ds, true, docNo, net, rate, ZQApp().AmountPoint)
                               : CZQProcess::PartnerHome(ds, net, rate, ZQApp().AmountPoint);
    rs.Close();
    if (billType == kGoodsReturnBillType) {
        // A goods return leaves the debt alone and lowers what is open on its goods receipt.
        const QString receipt = ZQFirstValue(ds, QStringLiteral("SELECT InvoiceNo FROM ZQInvStkRefund WHERE StkRefundNo = ?"
                                                                " AND COALESCE(IsCancel, 0) = 0"),
                                             {docNo})
                                    .trimmed();
        if (!receipt.isEmpty() && returned != 0.0)
            moves.append({QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo"), QStringLiteral("BillBalance"), receipt, -returned, false});
        return true;
    }
    if (moneyBack || supplier.isEmpty() || net == 0.0)
        return true;
    moves.append({QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("DebtAmount"), supplier, (credit ? -1.0 : 1.0) * home, false});
    // A return note on deposits sets them against the debt; its deposit uses
    // (ZQAPDepositUse) lower the deposits.
    if (!deposit || billType == 0)
        return true;
    // A credit note on a deposit lowers what is left of the deposit, never below nothing.
    if (!rs.Open(QStringLiteral("SELECT DISTINCT InvoiceNo FROM ZQInvStkRefund WHERE StkRefundNo = ? AND BillType = 8"
                                " AND COALESCE(IsCancel, 0) = 0"),
                 {docNo}))
        return false;
    QStringList deposits;
    for (; !rs.IsEOF(); rs.FetchRow())
        if (!rs.GetFieldValue(1).trimmed().isEmpty())
            deposits << rs.GetFieldValue(1).trimmed();
    rs.Close();
    for (const QString& d : std::as_const(deposits)) {
        bool ok = false;
        const double taken = ZQSupplierNoteDepositTaken(ds, docNo, d, &ok);
        if (!ok)
            return false;
        if (taken != 0.0)
            moves.append({QStringLiteral("ZQAPDeposit"), QStringLiteral("DocNo"), QStringLiteral("BillBalance"), d, -taken, true});
    }
    return true;
}

// Whether a note has lines of goods (of any item), live.
bool hasGoodsLines(CQDataSource& db, const QString& lineTable, const QString& docNo)
{
    return !ZQFirstValue(db, QStringLiteral("SELECT 1 FROM %1 WHERE DocNo = ? AND COALESCE(TransState, 0) = 0"
                                            " AND COALESCE(IsCancel, 0) = 0 AND COALESCE(ItemCode, '') NOT IN ('', '.')")
                                 .arg(lineTable),
                         {docNo})
                .isEmpty();
}

// The deposit a supplier's credit note names (its deposit box ticked), and
// that deposit's own rate where the company keeps foreign money (1 without);
// an empty number for any other note, or one whose deposit is gone.
QString creditNoteDeposit(CQDataSource& db, const QString& noteNo, double* rate)
{
    *rate = 1.0;
    CQRowset rs(db);
    if (!rs.Open(QStringLiteral("SELECT d.DocNo, COALESCE(d.ExchangeRate, 1) FROM ZQInvStkRefund l JOIN ZQAPDeposit d"
                                " ON d.DocNo = l.InvoiceNo WHERE l.StkRefundNo = ? AND l.BillType = 8 AND COALESCE(l.IsCancel, 0) = 0"
                                " ORDER BY l.LineNumber"),
                 {noteNo})
        || rs.IsEOF())
        return QString();
    const double own = rs.GetFieldValueDouble(2, 9);
    if (ZQCompanySetting(db, QStringLiteral("MultiCurrency")) == 1 && own > 0)
        *rate = own;
    return rs.GetFieldValue(1).trimmed();
}

// What a credit note's voucher takes off the deposit account for the deposit
// it gives back: its amount before VAT and its exempt part, each at the
// deposit's own rate, as the deposit's voucher put them there.
std::pair<double, double> creditNoteDepositHome(double beforeTax, double exempt, double rate, int digits)
{
    return {ZQRound(ZQRound(beforeTax, digits) * rate, digits), ZQRound(ZQRound(exempt, digits) * rate, digits)};
}

// A supplier's credit note giving a deposit in foreign money back: it takes
// the deposit off the deposit account at the deposit's own rate, what the
// account holds for the deposit less what it is to hold for the balance the
// note leaves (nothing once the deposit is given back whole, however its
// parts rounded), as a bill's use does; and what the note's rate makes of
// the same amounts beside that is its exchange result (above 0 a gain,
// below 0 a loss), as for a return note's deposits.
ZQNoteDepositsHome creditNoteDepositAtOwnRate(CQDataSource& db, CQRowset& doc, int digits)
{
    ZQNoteDepositsHome h;
    if (ZQDocAmount(doc, "IsCNDeposit") != 1 || ZQCompanySetting(db, QStringLiteral("MultiCurrency")) != 1)
        return h;
    double own = 1.0;
    const QString noteNo = doc.GetFieldValue("DocNo").trimmed();
    const QString deposit = creditNoteDeposit(db, noteNo, &own);
    if (deposit.isEmpty())
        return h;
    double rate = ZQDocAmount(doc, "ExchangeRate");
    if (rate <= 0)
        rate = 1.0;
    const double beforeTax = ZQDocAmount(doc, "SumOfBeforeTax"), exempt = ZQDocAmount(doc, "SumOfExceptTax") + ZQDocAmount(doc, "SumOfZeroTax");
    std::tie(h.beforeTax, h.exempt) = creditNoteDepositHome(beforeTax, exempt, own, digits);
    const ZQDepositHolding held = ZQReadDepositHolding(db, true, deposit, {}, digits, noteNo);
    bool ok = false;
    const double taken = ZQSupplierNoteDepositTaken(db, noteNo, deposit, &ok);
    if (held.known && ok) {
        const double after = ZQRound(held.left - taken, digits);
        h.beforeTax = ZQRound(held.home - held.HomeOf(held.NetOf(after, digits), digits) - h.exempt, digits);
    }
    const auto [beforeAtNote, exemptAtNote] = creditNoteDepositHome(beforeTax, exempt, rate, digits);
    h.applies = true;
    h.result = ZQRound(beforeAtNote + exemptAtNote - h.beforeTax - h.exempt, digits);
    return h;
}

// A return note giving deposits back (or a credit note giving one back), in
// home money at the deposits' own rates.
ZQNoteDepositsHome depositsGivenBack(CQDataSource& db, CQRowset& doc)
{
    if (ZQDocAmount(doc, "BillType") == 1)
        return creditNoteDepositAtOwnRate(db, doc, 2);
    return ZQNoteDepositsAtOwnRates(db, true, doc, 2);
}

// What a note's voucher, written from its format, took off the account of
// its format's deposit lines (conditions 2 and 4).
double voucherTookOffDeposit(CQDataSource& ds, const QString& noteNo, bool* ok)
{
    CQRowset rs(ds);
    *ok = rs.Open(QStringLiteral("SELECT COALESCE(SUM(COALESCE(l.Credit, 0) - COALESCE(l.Debit, 0)), 0) FROM ZQTransSub l"
                                 " JOIN ZQStkRefund h ON h.DocNo = l.DocNo WHERE l.DocNo = ? AND l.Source = 3 AND COALESCE(l.IsCancel, 0) = 0"
                                 " AND l.AccountCode IN (SELECT f.AccountCode FROM ZQGLFormatSub f WHERE f.Code = h.GLFormat"
                                 " AND f.Condition IN (2, 4))"),
                  {noteNo})
          && !rs.IsEOF();
    return *ok ? rs.GetFieldValueDouble(1) : 0.0;
}

// The parts of a deposit that live supplier's credit notes gave back (their
// deposit box ticked): each what it took of the deposit's balance, its
// amount before VAT and exempt, and what its voucher took off the deposit
// account (where it is not written, that amount at the deposit's rate).
bool creditNotesGivenBack(CQDataSource& ds, const QString& depositNo, double rate, int digits,
                          std::vector<ZQDepositPartGivenBack>& parts)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT h.DocNo, COALESCE(h.SumOfBeforeTax, 0), COALESCE(h.SumOfExceptTax, 0) + COALESCE(h.SumOfZeroTax, 0),"
                                " CASE WHEN COALESCE(h.GLTransData, '0') IN ('0', '') AND COALESCE(h.GLFormat, '') <> ''"
                                " AND EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = h.DocNo AND t.Source = 3)"
                                " AND NOT EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = h.DocNo AND q.Source = 3) THEN 1 ELSE 0 END"
                                " FROM ZQStkRefund h WHERE h.BillType = 1 AND COALESCE(h.IsCNDeposit, 0) = 1 AND COALESCE(h.IsCancel, 0) = 0"
                                " AND h.IsCompleteSave = 1 AND EXISTS (SELECT 1 FROM ZQInvStkRefund l WHERE l.StkRefundNo = h.DocNo"
                                " AND l.InvoiceNo = ? AND l.BillType = 8 AND COALESCE(l.IsCancel, 0) = 0) ORDER BY h.DocNo"),
                 {depositNo}))
        return false;
    std::vector<ZQDepositPartGivenBack> found;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        ZQDepositPartGivenBack p;
        p.docNo = rs.GetFieldValue(1).trimmed();
        const double beforeTax = rs.GetFieldValueDouble(2), exempt = rs.GetFieldValueDouble(3);
        p.net = ZQRound(ZQRound(beforeTax, digits) + ZQRound(exempt, digits), digits);
        const auto [beforeHome, exemptHome] = creditNoteDepositHome(beforeTax, exempt, rate, digits);
        p.home = ZQRound(beforeHome + exemptHome, digits);
        p.posted = rs.GetFieldValueInt(4) == 1;
        found.push_back(p);
    }
    rs.Close();
    for (ZQDepositPartGivenBack& p : found) {
        bool ok = false;
        p.amount = ZQRound(ZQSupplierNoteDepositTaken(ds, p.docNo, depositNo, &ok), digits);
        if (!ok)
            return false;
        if (p.posted) {
            p.home = ZQRound(voucherTookOffDeposit(ds, p.docNo, &ok), digits);
            if (!ok)
                return false;
        }
        parts.push_back(p);
    }
    return true;
}

// Conditions 2 and 4 of a return note giving dollar deposits back are what
// the deposits put on the deposits-paid account, at their own rates; 6 and 7
// the exchange gain and loss the note's rate leaves beside them, and beside
// the bills it lowers that were booked at another rate (the payable then
// loses more than the note at its rate: a gain).
double noteAmount(bool credit, CQDataSource& db, CQRowset& doc, int condition)
{
    if (credit && (condition == 2 || condition == 4 || condition == 6 || condition == 7)) {
        const ZQNoteDepositsHome h = depositsGivenBack(db, doc);
        if (condition == 6 || condition == 7) {
            const int digits = ZQApp().AmountPoint;
            const double result = ZQRound(h.result + ZQNoteExchangeOnBills(db, doc, true, digits), digits);
            return std::max(condition == 6 ? result : -result, 0.0);
        }
        if (h.applies)
            return condition == 2 ? h.beforeTax : h.exempt;
    }
    switch (condition) {
    // A return note that leaves the supplier's debt alone (ReturnMoney: the
    // supplier pays the money back) takes nothing off the payable, as its
    // balance effect takes nothing off the supplier.
    case 1: return credit && ZQDocAmount(doc, "ReturnMoney") != 0 ? 0.0 : ZQDocAmount(doc, "NetDebtAmount");
    case 2: return ZQDocAmount(doc, "SumOfBeforeTax");
    case 3: return ZQDocAmount(doc, "SumOfTaxAmount");
    case 4: return ZQDocAmount(doc, "SumOfExceptTax") + ZQDocAmount(doc, "SumOfZeroTax");
    case 5: return credit ? ZQDocLinesCost(db, QStringLiteral("ZQStkRefundSub"), doc.GetFieldValue("DocNo")) : 0.0;
    // The goods at what the stock engine took out (or put in) for them (8),
    // and what they were sent back at beyond (9) or short of (10) what left
    // the stock (every stock item's running cost or standard), or what
    // standard-cost items were charged at beyond or short of their standard;
    // the goods of deposits given back are in home money already; the
    // services sent back or charged beside the goods (17), at their lines'
    // home amounts.
    case 8:
    case 9:
    case 10:
    case 17: {
        const QString lines = QLatin1String(credit ? "ZQStkRefundSub" : "ZQDebitNoteSub2");
        const double goods = noteAmount(credit, db, doc, 2) + noteAmount(credit, db, doc, 4);
        const bool inHome = credit && depositsGivenBack(db, doc).applies;
        // A note without goods lines (a price corrected on invoices taken
        // whole) moves no goods: nothing leaves or enters the stock (8), and
        // all it books is beyond (9) what the stock took.
        if (!hasGoodsLines(db, lines, doc.GetFieldValue("DocNo")))
            return condition == 9 ? ZQStandardGoodsAmount(db, doc, lines, goods, kStandardGoodsStock, inHome, credit) : 0.0;
        // The services among the lines (items kept in no stock) are left to
        // condition 17: they never came into the stock, so 8 leaves them out.
        return ZQStandardGoodsAmount(db, doc, lines, goods, condition == 17 ? kStandardGoodsServices : condition - 8, inHome, credit,
                                     true);
    }
    default: return 0.0;
    }
}

const ZQNotePosting kPosting{kRefundKind, kDebitKind, noteMoves, 3, 4, ZQSupplierNoteVoucherAdapter};

// The vouchers of the supplier credit note (format kind 32) and of the goods
// return to the supplier (31): the return note's adapter over their own rows.
ZQVoucherAdapter sharedTableAdapter(int billType)
{
    ZQVoucherAdapter a = ZQSupplierNoteVoucherAdapter(true);
    a.kindCondition = QStringLiteral("BillType = %1").arg(billType);
    if (billType == kGoodsReturnBillType) {
        // Goods sent back from a receipt whose bill has not come carry no tax
        // invoice: the receipt booked no input VAT, so its return gives none back
        // (the tax the form works out is kept on the document only).
        a.amount = [](CQDataSource& db, CQRowset& doc, int condition, QString&) {
            return condition == 3 ? 0.0 : noteAmount(true, db, doc, condition);
        };
    }
    return a;
}

void registerAll()
{
    ZQRegisterNotePosting(kPosting);
    ZQRegisterDepositGiver(true, creditNotesGivenBack);
    CGLTLSProcess::RegisterRoutine(kCreditNoteRoutine, [](CGLTLSProcess& g) { return g.RoutineResult(ZQBuildVouchers(g, sharedTableAdapter(1))); });
    CGLTLSProcess::RegisterRoutine(kGoodsReturnRoutine, [](CGLTLSProcess& g) { return g.RoutineResult(ZQBuildVouchers(g, sharedTableAdapter(2))); });
}

const bool registered = [] {
    registerAll();
    return true;
}();

// Purchase invoice and goods receipt lines, less the goods live notes sent back,
// counted in the invoice line's unit whatever unit the note line sent them in.
const ZQRemainRule kPurchaseReturn{
    "ZQAPInvoice", "ZQAPInvoiceSub", "Qty", "CNQty", "TransState = 0",
    {{"ZQStkRefundSub", "InvoiceNo", "RefLineNumber", ZQNoteTakenQty("ZQStkRefundSub", "ZQAPInvoiceSub"),
      "COALESCE(IsCancel, 0) = 0 AND TransState = 0", true}},
    nullptr, true, false, "@TransState = 0", nullptr};

// A note reads the lines of a purchase invoice or goods receipt from
// ZQAPInvoiceSub and those of a debt set-up from ZQIRSub. A debt set-up line
// keeps in CNQty what is still to come in against it, so what it has left to
// send back is worked out here: what came in (Qty less CNQty) less what live
// notes sent back of it, in the line's unit; its Qty is what came in.
const QByteArray kInvoiceLineSource = [] {
    const QString rate = QStringLiteral("COALESCE(NULLIF((SELECT MAX(p.%1) FROM ZQStkPacking p WHERE p.ItemCode = l.ItemCode"
                                        " AND p.UnitCode = l.UnitCode), 0), 1)");
    const QString unit = QStringLiteral("(%1 / %2)").arg(rate.arg(QStringLiteral("Rate1")), rate.arg(QStringLiteral("Rate2")));
    const QString sent = QStringLiteral("COALESCE((SELECT SUM(CASE WHEN n.UnitCode = l.UnitCode THEN n.DiscQty ELSE n.DiscQty"
                                        " * COALESCE(NULLIF(n.PackingRate1, 0), 1) / COALESCE(NULLIF(n.PackingRate2, 0), 1) / %1 END)"
                                        " FROM ZQStkRefundSub n WHERE n.InvoiceNo = l.DocNo AND n.RefLineNumber = l.LineNumber"
                                        " AND COALESCE(n.IsCancel, 0) = 0 AND n.TransState = 0), 0)")
                             .arg(unit);
    const QString left = QStringLiteral("COALESCE(l.Qty, 0) - COALESCE(l.CNQty, 0) - %1").arg(sent);
    return QStringLiteral("(SELECT DocNo, LineNumber, ItemCode, UnitCode, Price, CNQty, DiscountWord, Amount, WHCode, ShelfCode,"
                          " TransState, PackingRate1, PackingRate2, Qty FROM ZQAPInvoiceSub"
                          " UNION ALL SELECT l.DocNo, l.LineNumber, l.ItemCode, l.UnitCode, l.Price,"
                          " CASE WHEN %1 > 0 THEN %1 ELSE 0 END, l.DiscountWord, l.Amount, l.WHCode, l.ShelfCode, l.TransState,"
                          " %2, %3, COALESCE(l.Qty, 0) - COALESCE(l.CNQty, 0) FROM ZQIRSub l)")
        .arg(left, rate.arg(QStringLiteral("Rate1")), rate.arg(QStringLiteral("Rate2")))
        .toLatin1();
}();

} // namespace

void ZQRegisterSupplierNotePosting()
{
    (void)registered;
    registerAll();
}

const ZQRemainRule& ZQPurchaseReturnRule() { return kPurchaseReturn; }

ZQVoucherAdapter ZQSupplierNoteVoucherAdapter(bool credit)
{
    ZQVoucherAdapter a;
    a.table = QLatin1String(credit ? kRefundKind : kDebitKind);
    a.source = credit ? 3 : 4;
    a.partnerColumn = QStringLiteral("ApCode");
    if (credit)
        a.kindCondition = QStringLiteral("COALESCE(BillType, 0) = 0");
    a.amount = [credit](CQDataSource& db, CQRowset& doc, int condition, QString&) { return noteAmount(credit, db, doc, condition); };
    // A note in foreign money takes each line at its rate: what converting
    // leaves between them (a satang or so) is rounding, as on a bill.
    a.roundsRateOnly = true;
    // The goods' cost comes from the stock engine in home money, as does the
    // exchange result of deposits given back, and the goods at what the
    // stock engine gave them, and the services beside them.
    a.homeCondition = [credit](int condition) {
        return (credit && (condition == 5 || condition == 6 || condition == 7)) || (condition >= 8 && condition <= 10)
            || condition == 17;
    };
    if (credit) {
        // A return note lowering its foreign bills takes off the payable what
        // their balances leave at the rate, as a part paid does.
        const auto lowered = [](CQDataSource& db, CQRowset& doc) {
            return ZQNoteLoweredAtRate(db, doc, true, noteAmount(true, db, doc, 1), ZQApp().AmountPoint);
        };
        a.settlesAtRate = [lowered](CQDataSource& db, CQRowset& doc, int condition) { return condition == 1 && lowered(db, doc) != 0.0; };
        a.settledOwn = [](CQDataSource& db, CQRowset& doc, int condition) { return noteAmount(true, db, doc, condition); };
        a.amount = [lowered](CQDataSource& db, CQRowset& doc, int condition, QString&) {
            const double home = condition == 1 ? lowered(db, doc) : 0.0;
            return home != 0.0 ? home : noteAmount(true, db, doc, condition);
        };
        a.homeConditionOf = [](CQDataSource& db, CQRowset& doc, int condition) {
            return (condition == 2 || condition == 4) && depositsGivenBack(db, doc).applies;
        };
        // The deposits given back come off the deposits-paid account under their own codes.
        a.codedParts = [](CQDataSource& db, CQRowset& doc, int condition) {
            return condition == 2 || condition == 4 ? ZQNoteDepositsByCodes(db, true, doc, noteAmount(true, db, doc, condition), 2)
                                                    : std::vector<ZQCodedAmount>();
        };
    }
    return a;
}

bool ZQRecountSupplierNoteBills(CQDataSource& ds, const QStringList& billKeys, int digits)
{
    bool ok = true;
    QStringList keys = billKeys;
    keys.removeDuplicates();
    for (const QString& k : std::as_const(keys)) {
        const int type = k.section(QLatin1Char('\t'), 0, 0).toInt();
        const QString no = k.section(QLatin1Char('\t'), 1);
        if (no.isEmpty() || no == QLatin1String("."))
            continue;
        // The payable bill kind of the line's BillType; goods receipts are kept with the purchase invoices.
        const int bill = type == 0 || type == 3 ? 0 : type == 1 ? 1 : type == 2 ? 4 : type == 8 ? 8 : -1;
        if (bill >= 0)
            ok = CMyDlgBillProcessNew::RecountPayable(ds, bill, no, digits) && ok;
    }
    return ok;
}

const ZQNoteSide& ZQSupplierNoteSide()
{
    static const ZQNoteSide side{
        false, "ApCode", "ZQAP", "APCODE", "SET_APCODE_WRONG", "CANNOT_SAVE_NOTAPCODE", "StatementState", "CANNOT_EDIT_BILL",
        // Goods receipts (receipt status 1) are not invoices a note may name, nor are invoices left unfinished.
        "ZQAPInvoice", "ZQAPInvoiceSub", "COALESCE(GRIRBillStatus, 0) <> 1 AND IsCompleteSave = 1", "NOT_FOUND_INVOICENO_AP",
        "DefBuyWHCode", "DefBuyShelf", "DefBuyUnitCode", "LastBuyPrice",
        {{"ZQStatementSub", "STATEMENT"}, {"ZQPaymentSub", "DEBT_PAYMENT"}, {"ZQPaymentSub2", "GLFOR_WRITEOFF_AP"}},
        ZQRegisterSupplierNotePosting, ZQPurchaseReturnRule, CMyDlgBillProcessNew::RecountPayable, ZQRecountSupplierNoteBills,
        "ZQAPDeposit", "ZQAPInvBalance", "ApInvBalanceConfig", "ZQAPOtherDebt", "ApOtherDebtConfig", kInvoiceLineSource.constData(),
        // the goods before VAT (2) and their stock's value (8), on every note
        2, 8, 0, "SET_ON_STOCK_LINE_OF_FORMAT", "SERVICE_ON_STOCK_LINE_OF_NOTE_FORMAT"};
    return side;
}

double ZQSupplierNoteDepositTaken(CQDataSource& ds, const QString& noteNo, const QString& deposit, bool* ok)
{
    if (ok)
        *ok = false;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(SUM(l.DiffAmount), 0), MAX(h.SumOfTaxAmount), MAX(h.ApCode) FROM ZQInvStkRefund l"
                                " JOIN ZQStkRefund h ON h.DocNo = l.StkRefundNo WHERE l.StkRefundNo = ? AND l.InvoiceNo = ?"
                                " AND l.BillType = 8 AND COALESCE(l.IsCancel, 0) = 0"),
                 {noteNo, deposit}))
        return 0;
    if (rs.IsEOF()) {
        if (ok)
            *ok = true;
        return 0;
    }
    const double given = rs.GetFieldValueDouble(1), vat = rs.GetFieldValueDouble(2);
    const QString supplier = rs.GetFieldValue(3).trimmed();
    rs.Close();
    if (ok)
        *ok = true;
    // A deposit of VAT on top keeps its balance before VAT: the VAT the note gives back is no part of it.
    const bool onTop = ZQDepositVatOf(ds, QStringLiteral("ZQAPDeposit"), QStringLiteral("ApCode"), supplier, deposit) == ZQDepositVatOnTop;
    return onTop ? given - vat : given;
}
