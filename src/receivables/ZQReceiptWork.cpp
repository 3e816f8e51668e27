#include "ZQReceiptWork.h"

#include "CGLTLSProcess.h"
#include "CMakeSQLScript.h"
#include "CMyDlgBillProcessNew.h"
#include "CZQProcess.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQSideCommon.h"
#include "ZQSideGLLines.h"
#include "ZQSideMoneyLines.h"
#include "ZQSideTaxLines.h"
#include "ZQSideWTaxLines.h"
#include "ZQTexts.h"
#include "ZQVoucherBuilder.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include <QPair>

namespace {

// The partner's balances a live settling document moves, from its stored
// lines: a settled bill lowers the debt (and frees as much of a customer's
// credit), a credit note used up counts the other way, a special deposit used
// lowers the deposit money the customer holds. The rebuild of customer and
// supplier balances counts the same lines. Where the company keeps foreign
// money the debt is in home money: a line takes off its share of the bill at
// the bill's rate (what is left of the bill at that rate stays owed), and the
// credit it gives back (typed beside the amount paid, in the bill's money)
// counts at the same share.
bool settlingMoves(const ZQSettlingKind& kind, CQDataSource& ds, const QString& docNo, QList<ZQBalanceMove>& moves)
{
    const bool limits = ds.Dialect().ColumnExists(ds, QLatin1String(kind.lines), QStringLiteral("DebtLimitReturn"));
    const QString partner = QLatin1String(kind.partnerColumn);
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT l.%4, h.%4, l.BillType, l.PayAmount, %1, l.InvBalance, l.InvExchangeRate"
                                " FROM %2 h JOIN %3 l ON l.DocNo = h.DocNo"
                                " WHERE h.DocNo = ? AND COALESCE(h.IsCancel, 0) = 0 AND h.IsCompleteSave = 1"
                                " AND l.TransState = 0 AND COALESCE(l.IsCancel, 0) = 0 ORDER BY l.LineNumber")
                     .arg(limits ? QStringLiteral("l.DebtLimitReturn") : QStringLiteral("l.PayAmount"),
                          QLatin1String(kind.header), QLatin1String(kind.lines), partner),
                 {docNo}))
        return false;
    const QString ar = QLatin1String(kind.partnerTable), code = QStringLiteral("Code");
    const int digits = ZQApp().AmountPoint;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        QString customer = rs.GetFieldValue(1).trimmed();
        if (customer.isEmpty())
            customer = rs.GetFieldValue(2).trimmed();
        const int billType = rs.GetFieldValueInt(3);
        const double paid = rs.GetFieldValueDouble(4);
        if (customer.isEmpty() || paid == 0.0)
            continue;
        if (billType == kArDeposit) {
            moves.append({ar, code, QStringLiteral("EarnestAmount"), customer, -paid, false});
            continue;
        }
        if (kind.billTable(billType).isEmpty())
            continue;
        const double sign = billType == kArCreditNote ? 1.0 : -1.0;
        const double home = CZQProcess::PartnerSettledHome(ds, rs.GetFieldValueDouble(6), paid, rs.GetFieldValueDouble(7, 9), digits);
        moves.append({ar, code, QStringLiteral("DebtAmount"), customer, sign * home, false});
        if (kind.customers())
            moves.append({ar, code, QStringLiteral("DebtLimitBal"), customer,
                          -sign * ZQRound(rs.GetFieldValueDouble(5) * home / paid, digits), false});
    }
    rs.Close();
    // The cheques a document received (or paid) are on hand until their
    // status documents settle them, which take them off the partner's
    // cheques on hand at their face: they come on at their face too, in the
    // currency they are written in, as the register keeps them.
    const QString header = QLatin1String(kind.header);
    if (kind.saveFrom >= 0 && ds.Dialect().ColumnExists(ds, QLatin1String(kind.partnerTable), QStringLiteral("ChqOnHand"))) {
        if (!rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0 AND IsCompleteSave = 1")
                         .arg(partner, header),
                     {docNo}))
            return false;
        const QString who = rs.IsEOF() ? QString() : rs.GetFieldValue(1).trimmed();
        rs.Close();
        if (!who.isEmpty() && !ZQSideMoneyLines::ChequesOnHandMove(ds, kind.customers(), kind.saveFrom, docNo, who, moves))
            return false;
    }
    return true;
}

double column(CQRowset& doc, const char* name)
{
    const QString c = QLatin1String(name);
    return doc.FieldIndex(c) > 0 ? doc.GetFieldValueDouble(c) : 0.0;
}

// The receipt's voucher from its posting format. Conditions:
//  1 the debt settled (total received and deposits used), 2 cash, 3 cheques,
//  4 cards, 5 transfers, 6 withholding tax, 7 discount, 8 card charge,
//  9 exchange gain, 10 exchange loss, 11 other income, 12 other expense,
//  13 change given back, 14 output tax, 15 special deposits used.
double receiptAmount(CQDataSource& db, CQRowset& doc, int condition, QString&)
{
    // The money comes in at the receipt's rate: what its rounding leaves
    // against the rows' home total is exchange difference too.
    const double profit = column(doc, "ExchangeProfit") + ZQSettlingRounding(doc);
    // Money in more baht than its total at the rate is gained.
    const double result = profit
        + ZQMoneyPartsRounding(doc, {{"SumCashAmount", 1}, {"SumChqAmount", 1}, {"SumCreditAmount", 1}, {"SumBankAmount", 1},
                                     {"SumOfWTax", 1}, {"DiscountAmount", 1}, {"OtherExpense", 1}, {"OtherIncome", -1},
                                     {"ChangeAmount", -1}});
    switch (condition) {
    // The debt at the bills' own rates, in home money: what the receipt's
    // rate makes of its total, less the exchange gain, and the advances used
    // at their own rates.
    case 1:
        return column(doc, "TotalAmount") * ZQDocumentRate(doc) - profit
            + ZQDepositsUsedHome(db, doc, QStringLiteral("ZQReceiptSub1"), kArDeposit);
    case 2: return column(doc, "SumCashAmount");
    case 3: return column(doc, "SumChqAmount");
    case 4: return column(doc, "SumCreditAmount");
    case 5: return column(doc, "SumBankAmount");
    case 6: return column(doc, "SumOfWTax");
    case 7: return column(doc, "DiscountAmount");
    case 8: return column(doc, "ChargeAmount");
    case 9: return result > 0 ? result : 0.0;
    case 10: return result < 0 ? -result : 0.0;
    case 11: return column(doc, "OtherIncome");
    case 12: return column(doc, "OtherExpense");
    case 13: return column(doc, "ChangeAmount");
    case 14: return column(doc, "TaxAmount");
    case 15: return ZQDepositsUsedHome(db, doc, QStringLiteral("ZQReceiptSub1"), kArDeposit);
    default: return 0.0;
    }
}

// The write-off's voucher. Conditions: 1 the debt written off, 2 the loss
// (written off less discount), 3 discount, 4 exchange gain, 5 exchange loss.
// As on a receipt, the debt leaves the partner's account at the bills' own
// rates (what the write-off's rate makes of its total less the lines' home
// difference, new rate less bill's), the loss and the discount at the
// write-off's rate, and what the rates and their rounding leave between them
// is the exchange result: a gain where a customer's debt written off is worth
// more baht at the new rate, a loss where a supplier's is.
double writeOffAmount(CQDataSource&, CQRowset& doc, int condition, QString&)
{
    const double profit = column(doc, "ExchangeProfit") + ZQSettlingRounding(doc);
    const double raised = profit + ZQMoneyPartsRounding(doc, {{"NetAmount", 1}, {"DiscountAmount", 1}});
    const double gain = doc.FieldIndex(QStringLiteral("ApCode")) > 0 ? -raised : raised;
    switch (condition) {
    case 1: return column(doc, "TotalAmount") * ZQDocumentRate(doc) - profit;
    case 2: return column(doc, "NetAmount");
    case 3: return column(doc, "DiscountAmount");
    case 4: return gain > 0 ? gain : 0.0;
    case 5: return gain < 0 ? -gain : 0.0;
    default: return 0.0;
    }
}

ZQVoucherAdapter settlingAdapter(const ZQSettlingKind& kind)
{
    ZQVoucherAdapter a;
    a.table = QLatin1String(kind.header);
    a.source = kind.source;
    a.partnerColumn = QLatin1String(kind.partnerColumn);
    if (kind.saveFrom >= 0) {
        a.moneyTable = QStringLiteral("ZQRecMoney");
        a.moneySaveFrom = kind.saveFrom;
    }
    const bool money = kind.saveFrom >= 0;
    a.amount = money ? receiptAmount : writeOffAmount;
    // The debt settled and the exchange result are worked out in home money already.
    a.homeCondition = [money](int condition) {
        return money ? condition == 1 || condition == 9 || condition == 10 || condition == 15
                     : condition == 1 || condition == 4 || condition == 5;
    };
    return a;
}

const bool registered = [] {
    ZQRegisterReceiptPosting();
    return true;
}();

bool same(double a, double b) { return ZQRound(a - b, 2) == 0.0; }

} // namespace

double ZQDocumentRate(CQRowset& doc)
{
    const QString c = QStringLiteral("ExchangeRate");
    const double rate = doc.FieldIndex(c) > 0 ? doc.GetFieldValueDouble(c, 9) : 1.0;
    return rate > 0 ? rate : 1.0;
}

double ZQDepositsUsedHome(CQDataSource& db, CQRowset& doc, const QString& lines, int billType)
{
    const double earnest = column(doc, "SumOfEarnest");
    if (earnest == 0.0)
        return 0.0;
    CQRowset rs(db);
    if (rs.Open(QStringLiteral("SELECT COALESCE(SUM(HomeAmount1), 0) FROM %1 WHERE DocNo = ? AND BillType = ?"
                               " AND TransState = 0 AND COALESCE(IsCancel, 0) = 0")
                    .arg(lines),
                {doc.GetFieldValue("DocNo"), billType})
        && !rs.IsEOF() && rs.GetFieldValueDouble(1) != 0.0)
        return rs.GetFieldValueDouble(1);
    return earnest * ZQDocumentRate(doc);
}

double ZQSettlingRounding(CQRowset& doc)
{
    const double home = column(doc, "SumHomeAmount2");
    const double rate = ZQDocumentRate(doc);
    if (home == 0.0 || rate == 1.0)
        return 0.0;
    const double diff = ZQRound(ZQRound(column(doc, "TotalAmount") * rate, 2) - home, 2);
    // Only what the division of the home total by the rate can leave.
    return std::fabs(diff) <= std::fabs(rate) * 0.005 + 0.005 ? diff : 0.0;
}

double ZQMoneyPartsRounding(CQRowset& doc, std::initializer_list<ZQMoneyPart> parts)
{
    const double rate = ZQDocumentRate(doc);
    if (rate == 1.0)
        return 0.0;
    double home = 0;
    int counted = 0;
    for (const ZQMoneyPart& p : parts) {
        const double value = ZQRound(column(doc, p.column), 2);
        if (value == 0.0)
            continue;
        ++counted;
        home += p.sign * ZQRound(value * rate, 2);
    }
    if (counted < 2)
        return 0.0;
    const double diff = ZQRound(home - ZQRound(ZQRound(column(doc, "TotalAmount"), 2) * rate, 2), 2);
    // Each part and the total round by half a satang at most.
    return std::fabs(diff) <= (counted + 1) * 0.005 + 1e-9 ? diff : 0.0;
}

QString ZQReceivableTable(int billType)
{
    switch (billType) {
    case kArInvoice: return QStringLiteral("ZQArInvoice");
    case kArBroughtForward: return QStringLiteral("ZQARInvBalance");
    case kArCreditNote: return QStringLiteral("ZQCreditNote");
    case kArDebitNote: return QStringLiteral("ZQDebitNote1");
    case kArOtherDebt: return QStringLiteral("ZQAROtherDebt");
    case kArDeposit: return QStringLiteral("ZQArDepositSpecial");
    default: return QString();
    }
}

// A customer's receipts and write-offs take billing notes' lines (RefType 0)
// and temporary receipts' lines (RefType 1) over; the receipt keeps the
// invoice items it pays.
const ZQSettlingKind kZQReceipt = {.header = "ZQReceipt1", .lines = "ZQReceiptSub1", .keptLines = "ZQRecSubTemp",
                                   .saveFrom = 2, .source = 10, .glGroup = 10, .formatGroup = 15, .command = 33148,
                                   .logSave = "50009", .logDelete = "DELETE_PAYMENT", .logCancel = "51003",
                                   .openColumn = "BillBalance", .movesCustomer = true, .billing = false,
                                   .noteHeader = "ZQPaybill", .noteLines = "ZQPaybillSub",
                                   .noteTakers = "ZQReceiptSub1,ZQReceiptSub2,ZQReceiptSub3",
                                   .tempHeader = "ZQReceipt2", .tempTakers = "ZQReceiptSub1,ZQReceiptSub3",
                                   .noteTemporaryLines = "ZQReceiptSub2", .itemLines = "ZQRecBillItemSub"};
const ZQSettlingKind kZQWriteOff = {.header = "ZQReceipt3", .lines = "ZQReceiptSub3", .keptLines = nullptr,
                                    .saveFrom = -1, .source = 35, .glGroup = -1, .formatGroup = 36, .command = 33721,
                                    .logSave = "50008", .logDelete = "DELETE_PAYMENT_ZERO", .logCancel = "DELETE_PAYMENT_ZERO",
                                    .openColumn = "BillBalance", .movesCustomer = true, .billing = false,
                                    .noteHeader = "ZQPaybill", .noteLines = "ZQPaybillSub",
                                    .noteTakers = "ZQReceiptSub1,ZQReceiptSub2,ZQReceiptSub3",
                                    .tempHeader = "ZQReceipt2", .tempTakers = "ZQReceiptSub1,ZQReceiptSub3",
                                    .noteTemporaryLines = "ZQReceiptSub2"};
const ZQSettlingKind kZQBillingNote = {"ZQPaybill", "ZQPaybillSub", nullptr, -1, -1, -1, -1, 33144,
                                       "50005", "DELETE_BILL", "DELETE_BILL", "PayBillAmount", false, true};
// A temporary receipt reserves what its lines name (BillTemporary); once a
// receipt or write-off took it over it stays as it is.
const ZQSettlingKind kZQTempReceipt = {.header = "ZQReceipt2", .lines = "ZQReceiptSub2", .keptLines = nullptr,
                                       .saveFrom = -1, .source = -1, .glGroup = -1, .formatGroup = -1, .command = 33146,
                                       .logSave = "50007", .logDelete = "DELETE_BILL_TEMPORARY",
                                       .logCancel = "DELETE_BILL_TEMPORARY", .openColumn = "BillTemporary",
                                       .movesCustomer = false, .billing = true, .noteHeader = "ZQPaybill",
                                       .noteLines = "ZQPaybillSub", .noteTakers = "ZQReceiptSub1,ZQReceiptSub2,ZQReceiptSub3",
                                       .noteTemporaryLines = "ZQReceiptSub2"};

void ZQRegisterSettlingEffect(const ZQSettlingKind& kind)
{
    if (kind.movesCustomer && !CZQProcess::HasDocumentEffect(QLatin1String(kind.header)))
        CZQProcess::RegisterDocumentEffect(
            QLatin1String(kind.header),
            ZQDocumentEffect{[k = &kind](CQDataSource& ds, const QString& no, QList<ZQBalanceMove>& moves) {
                                 return settlingMoves(*k, ds, no, moves);
                             },
                             {}});
}

bool ZQRecountNotesOfBill(CQDataSource& ds, const ZQSettlingKind& kind, int billType, const QString& docNo, int digits)
{
    if (!kind.noteLines)
        return true;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DISTINCT DocNo FROM %1 WHERE InvoiceNo = ? AND BillType = ? AND TransState = 0"
                                " AND COALESCE(IsCancel, 0) = 0")
                     .arg(QLatin1String(kind.noteLines)),
                 {docNo, billType}))
        return false;
    QStringList notes;
    for (; !rs.IsEOF(); rs.FetchRow())
        notes << rs.GetFieldValue(1).trimmed();
    rs.Close();
    for (const QString& note : std::as_const(notes))
        if (!ZQRecountBillingNote(ds, kind, note, digits))
            return false;
    return true;
}

void ZQRegisterReceiptPosting()
{
    (void)registered;
    CMyDlgBillProcessNew::SetFollower(false, [](CQDataSource& ds, int billType, const QString& docNo, int digits) {
        return ZQRecountNotesOfBill(ds, kZQReceipt, billType, docNo, digits);
    });
    for (const ZQSettlingKind* kind : {&kZQReceipt, &kZQWriteOff})
        ZQRegisterSettlingEffect(*kind);
    CGLTLSProcess::RegisterRoutine(kZQReceipt.glGroup, [](CGLTLSProcess& p) {
        return p.RoutineResult(ZQBuildVouchers(p, settlingAdapter(kZQReceipt)));
    });
}

ZQDocumentDecl ZQSettlingKind::Declaration() const
{
    ZQDocumentDecl d{QLatin1String(header)};
    QStringList tables{QLatin1String(lines)};
    if (itemLines)
        tables << QLatin1String(itemLines);
    d.Lines(tables);
    if (movesCustomer)
        d.Balance(QLatin1String(header));
    if (source >= 0)
        d.GLLines();
    if (glGroup >= 0)
        d.Voucher(glGroup, source);
    else if (source >= 0)
        d.glSource = source; // its voucher is built after the commit, not queued
    if (saveFrom >= 0 && !customers())
        d.InputTax(saveFrom, source).PayableWTax(saveFrom).PaidMoney(saveFrom);
    else if (saveFrom >= 0)
        d.OutputTax(saveFrom, source).ReceivableWTax(saveFrom).ReceivedMoney(saveFrom);
    d.Log(command, QLatin1String(logSave), QLatin1String(logDelete), QLatin1String(logCancel));
    return d;
}

void ZQReceiptWork::Values(const QString& docNo, ZQDocValues& v) const
{
    v.docNo = docNo;
    v.docDate = m_data.docDate;
    v.partyCode = m_data.arCode;
    v.currencyCode = m_data.currencyCode;
    v.exchangeRate = m_data.exchangeRate > 0 ? m_data.exchangeRate : 1.0;
    v.departCode = m_data.departCode;
    v.saleCode = m_data.saleCode;
    v.projectCode = m_data.projectCode;
    v.description = m_data.remark;
    v.taxGroup = m_data.billGroup;
}

bool ZQReceiptWork::storedBills(CQDataSource& ds, const QString& docNo, QList<Bill>& out) const
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT BillType, InvoiceNo, SUM(PayAmount) FROM %1 WHERE DocNo = ?"
                                " AND TransState = 0 AND COALESCE(IsCancel, 0) = 0 GROUP BY BillType, InvoiceNo")
                     .arg(QLatin1String(m_kind.lines)),
                 {docNo}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        out.append({rs.GetFieldValueInt(1), rs.GetFieldValue(2).trimmed(), rs.GetFieldValueDouble(3)});
    return true;
}

// The partner's row (its balances, the date it last paid) and the bills the
// stored lines and those on screen settle: locked by the road with the rest.
bool ZQReceiptWork::OnDeclareWrites(ZQDocRoad& road, QList<ZQRowLock>& rows)
{
    const QString partner = QLatin1String(m_kind.partnerTable);
    if (road.Work() == ZQRoadWork::Save)
        rows.append({partner, QStringLiteral("Code"), m_data.arCode});
    QList<Bill> bills;
    if (!road.IsNew() && !storedBills(road.DataSource(), road.StoredNo(), bills))
        return false;
    if (road.Work() == ZQRoadWork::Save)
        for (const ZQReceiptLine& l : std::as_const(m_data.lines)) {
            bills.append({l.billType, l.invoiceNo.trimmed(), 0.0});
            if (!l.arCode.isEmpty())
                rows.append({partner, QStringLiteral("Code"), l.arCode});
        }
    for (const Bill& b : std::as_const(bills))
        if (!m_kind.billTable(b.billType).isEmpty())
            rows.append({m_kind.billTable(b.billType), QStringLiteral("DocNo"), b.docNo});
    return true;
}

bool ZQNoteReference(CQDataSource& ds, const QString& lineTable, QString& column, QString& condition)
{
    const ZQDialect& d = ds.Dialect();
    condition.clear();
    if (d.ColumnExists(ds, lineTable, QStringLiteral("PayBillNo"))) {
        column = QStringLiteral("PayBillNo");
        // A supplier payment's line names there also the preparation it took over (RefType 1).
        if (d.ColumnExists(ds, lineTable, QStringLiteral("RefType")))
            condition = QStringLiteral(" AND COALESCE(RefType, 0) = 0");
        return true;
    }
    if (d.ColumnExists(ds, lineTable, QStringLiteral("RefNo")) && d.ColumnExists(ds, lineTable, QStringLiteral("RefType"))) {
        column = QStringLiteral("RefNo");
        condition = QStringLiteral(" AND RefType = 0");
        return true;
    }
    return false;
}

// The billing notes and temporary receipts the stored lines took.
bool ZQReceiptWork::storedNotes(CQDataSource& ds, const QString& docNo)
{
    const QString lines = QLatin1String(m_kind.lines);
    QString column, condition;
    const auto collect = [&](const QString& sql, QStringList& out) {
        CQRowset rs(ds);
        if (!rs.Open(sql, {docNo}))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            out << rs.GetFieldValue(1).trimmed();
        return true;
    };
    if (m_kind.noteLines && ZQNoteReference(ds, lines, column, condition)
        && !collect(QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE DocNo = ? AND COALESCE(%2, '') <> ''%3")
                        .arg(lines, column, condition),
                    m_notes))
        return false;
    if (m_kind.tempHeader
        && !collect(QStringLiteral("SELECT DISTINCT RefNo FROM %1 WHERE DocNo = ? AND COALESCE(RefNo, '') <> '' AND RefType = 1")
                        .arg(lines),
                    m_temps))
        return false;
    return true;
}

namespace {

// The line tables that settle billing notes of a kind, each with how its
// lines name the note (a condition with one parameter, the note's number).
struct NoteTaker {
    QString table, names;
};
QList<NoteTaker> noteTakers(CQDataSource& ds, const ZQSettlingKind& kind)
{
    QList<NoteTaker> takers;
    for (const QString& t : QString::fromLatin1(kind.noteTakers).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString column, condition;
        if (ZQNoteReference(ds, t, column, condition))
            takers.append({t, column + QStringLiteral(" = ?") + condition});
    }
    // A line that took a preparation over pays what the preparation's line of
    // its bill took of the note.
    if (kind.preparedLines && kind.preparedTaker) {
        const QString lines = QLatin1String(kind.preparedTaker);
        takers.append({lines, QStringLiteral("RefType = 1 AND EXISTS (SELECT 1 FROM %1 t WHERE t.DocNo = %2.PayBillNo AND t.PayBillNo = ?"
                                             " AND t.InvoiceNo = %2.InvoiceNo AND t.BillType = %2.BillType AND t.TransState = 0"
                                             " AND COALESCE(t.IsCancel, 0) = 0)")
                                  .arg(QLatin1String(kind.preparedLines), lines)});
    }
    return takers;
}

// What the settling lines naming the note took of its line of the bill.
bool takenThroughNote(CQDataSource& ds, const QList<NoteTaker>& takers, const QString& noteNo, const QString& invoice,
                      int billType, double& taken)
{
    taken = 0.0;
    for (const NoteTaker& t : takers) {
        CQRowset s(ds);
        if (!s.Open(QStringLiteral("SELECT COALESCE(SUM(PayAmount), 0) FROM %1 WHERE %2 AND InvoiceNo = ?"
                                   " AND BillType = ? AND TransState = 0 AND COALESCE(IsCancel, 0) = 0")
                        .arg(t.table, t.names),
                    {noteNo, invoice, billType}))
            return false;
        taken += s.IsEOF() ? 0.0 : s.GetFieldValueDouble(1);
    }
    return true;
}

// What the live lines of the notes billed before the note (by date, then
// number) still ask of the bill by their own count: what they bill less what
// was taken through them. The bill's balance goes to the earlier notes first.
bool askedBefore(CQDataSource& ds, const ZQSettlingKind& kind, const QList<NoteTaker>& takers, const QString& noteNo,
                 const QString& invoice, int billType, int digits, double& asked)
{
    asked = 0.0;
    const QString lines = QLatin1String(kind.noteLines), header = QLatin1String(kind.noteHeader);
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT l.DocNo, l.PayAmount FROM %1 l JOIN %2 h ON h.DocNo = l.DocNo"
                                " JOIN %2 me ON me.DocNo = ? WHERE l.InvoiceNo = ? AND l.BillType = ? AND l.DocNo <> ?"
                                " AND l.TransState = 0 AND COALESCE(l.IsCancel, 0) = 0 AND COALESCE(h.IsCancel, 0) = 0"
                                " AND (h.DocDate < me.DocDate OR (h.DocDate = me.DocDate AND h.DocNo < me.DocNo))")
                     .arg(lines, header),
                 {noteNo, invoice, billType, noteNo}))
        return false;
    QList<QPair<QString, double>> before;
    for (; !rs.IsEOF(); rs.FetchRow())
        before.append({rs.GetFieldValue(1).trimmed(), rs.GetFieldValueDouble(2)});
    rs.Close();
    for (const auto& [note, amount] : std::as_const(before)) {
        double taken = 0.0;
        if (!takenThroughNote(ds, takers, note, invoice, billType, taken))
            return false;
        asked += std::max(0.0, ZQRound(amount - taken, digits));
    }
    return true;
}

} // namespace

bool ZQRecountBillingNote(CQDataSource& ds, const ZQSettlingKind& kind, const QString& noteNo, int digits)
{
    if (!kind.noteLines || noteNo.isEmpty())
        return true;
    const QList<NoteTaker> takers = noteTakers(ds, kind);
    const QString lines = QLatin1String(kind.noteLines);
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT RowOrder, InvoiceNo, BillType, PayAmount FROM %1 WHERE DocNo = ? AND TransState = 0"
                                " AND COALESCE(IsCancel, 0) = 0")
                     .arg(lines),
                 {noteNo}))
        return false;
    struct Line {
        qint64 rowOrder;
        QString invoice;
        int billType;
        double amount;
    };
    QList<Line> found;
    for (; !rs.IsEOF(); rs.FetchRow())
        found.append({rs.GetFieldValue(1).toLongLong(), rs.GetFieldValue(2).trimmed(), rs.GetFieldValueInt(3), rs.GetFieldValueDouble(4)});
    rs.Close();
    bool anyTaken = false, anyLeft = false, anyReceived = false;
    for (const Line& l : std::as_const(found)) {
        double taken = 0.0;
        if (!takenThroughNote(ds, takers, noteNo, l.invoice, l.billType, taken))
            return false;
        double left = ZQRound(l.amount - taken, digits);
        if (left < 0)
            left = 0.0;
        // Nor more than its bill still owes: a settling document that took
        // the bill alone, not through the note, paid what the note asks for;
        // and of what the bill owes, the notes billed before it ask first.
        bool received = false;
        if (const QString bills = kind.billTable ? kind.billTable(l.billType) : QString(); !bills.isEmpty() && left > 0) {
            CQRowset b(ds);
            if (!b.Open(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(bills), {l.invoice}))
                return false;
            if (!b.IsEOF()) {
                const double owed = std::max(0.0, ZQRound(b.GetFieldValueDouble(1), digits));
                b.Close();
                double asked = 0.0;
                if (!askedBefore(ds, kind, takers, noteNo, l.invoice, l.billType, digits, asked))
                    return false;
                received = owed < left;
                left = std::min(left, std::max(0.0, ZQRound(owed - asked, digits)));
            }
        }
        anyTaken = anyTaken || ZQRound(taken, digits) > 0;
        anyReceived = anyReceived || received;
        anyLeft = anyLeft || left > 0;
        if (ds.Execute(QStringLiteral("UPDATE %1 SET PayBalance = ? WHERE RowOrder = ?").arg(lines), {left, l.rowOrder}) < 0)
            return false;
    }
    // Received in full, through its lines or beside them; partly, through its
    // lines; else open, and the clerk may still change it.
    const int status = !anyLeft && (anyTaken || anyReceived) ? 1 : anyTaken ? 2 : 0;
    const QString header = QLatin1String(kind.noteHeader);
    if (ds.Execute(QStringLiteral("UPDATE %1 SET BillStatus = ? WHERE DocNo = ?").arg(header), {status, noteNo}) < 0)
        return false;
    // What temporary receipts took of the note is not open to them any more:
    // the note's total less what their lines through it take, credit notes
    // counted against it.
    if (!kind.noteTemporaryLines || !ds.Dialect().ColumnExists(ds, header, QStringLiteral("BillTemporary")))
        return true;
    CQRowset t(ds);
    if (!t.Open(QStringLiteral("SELECT h.TotalAmount, COALESCE((SELECT SUM(CASE WHEN l.BillType = 2 THEN -l.PayAmount"
                               " ELSE l.PayAmount END) FROM %2 l WHERE l.PaybillNo = h.DocNo AND l.TransState = 0"
                               " AND COALESCE(l.IsCancel, 0) = 0), 0) FROM %1 h WHERE h.DocNo = ?")
                    .arg(header, QLatin1String(kind.noteTemporaryLines)),
                {noteNo}))
        return false;
    if (t.IsEOF())
        return true;
    const double open = ZQRound(t.GetFieldValueDouble(1) - t.GetFieldValueDouble(2), digits);
    return ds.Execute(QStringLiteral("UPDATE %1 SET BillTemporary = ? WHERE DocNo = ?").arg(header), {open, noteNo}) >= 0;
}

namespace {

// What a billing note of the kind may bill of each bill the condition names
// (on the bills' table, as b): ZQNoteRoomOnBill's rule.
bool noteRooms(CQDataSource& ds, const ZQSettlingKind& noteKind, int billType, const QString& where, const QVariant& key,
               const QString& exceptNote, int digits, QMap<QString, ZQNoteRoom>& out)
{
    const QString bills = noteKind.billTable ? noteKind.billTable(billType) : QString();
    if (bills.isEmpty())
        return true;
    const QString lines = QLatin1String(noteKind.lines), header = QLatin1String(noteKind.header);
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT b.DocNo, b.BillBalance, b.PayBillAmount,"
                                " COALESCE((SELECT SUM(l.PayBalance) FROM %2 l JOIN %3 h ON h.DocNo = l.DocNo"
                                " WHERE l.InvoiceNo = b.DocNo AND l.BillType = ? AND l.DocNo <> ? AND l.TransState = 0"
                                " AND COALESCE(l.IsCancel, 0) = 0 AND COALESCE(h.IsCancel, 0) = 0), 0),"
                                " COALESCE((SELECT SUM(l.PayAmount) FROM %2 l WHERE l.InvoiceNo = b.DocNo AND l.BillType = ?"
                                " AND l.DocNo = ? AND l.TransState = 0 AND COALESCE(l.IsCancel, 0) = 0), 0)"
                                " FROM %1 b WHERE %4 = ?")
                     .arg(bills, lines, header, where),
                 {billType, exceptNote, billType, exceptNote, key}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        ZQNoteRoom r;
        r.found = true;
        r.owed = std::max(0.0, ZQRound(rs.GetFieldValueDouble(2), digits));
        r.held = std::max(0.0, ZQRound(rs.GetFieldValueDouble(4), digits));
        // What the note changed bills itself is not billed to anyone else.
        const double unbilled = ZQRound(rs.GetFieldValueDouble(3) + rs.GetFieldValueDouble(5), digits);
        const double billable = unbilled > 0 && unbilled <= r.owed ? unbilled : r.owed;
        r.room = std::max(0.0, std::min(billable, ZQRound(r.owed - r.held, digits)));
        out.insert(rs.GetFieldValue(1).trimmed(), r);
    }
    return true;
}

} // namespace

bool ZQNoteRoomOnBill(CQDataSource& ds, const ZQSettlingKind& noteKind, int billType, const QString& docNo,
                      const QString& exceptNote, int digits, ZQNoteRoom& out)
{
    out = ZQNoteRoom{};
    QMap<QString, ZQNoteRoom> rooms;
    if (!noteRooms(ds, noteKind, billType, QStringLiteral("b.DocNo"), docNo, exceptNote, digits, rooms))
        return false;
    if (!rooms.isEmpty())
        out = rooms.first();
    return true;
}

bool ZQNoteRoomsOfPartner(CQDataSource& ds, const ZQSettlingKind& noteKind, int billType, const QString& partner,
                          const QString& exceptNote, int digits, QMap<QString, ZQNoteRoom>& out)
{
    out.clear();
    return noteRooms(ds, noteKind, billType, QStringLiteral("b.") + QLatin1String(noteKind.partnerColumn), partner, exceptNote,
                     digits, out);
}

bool ZQRecountTemporaryReceipt(CQDataSource& ds, const ZQSettlingKind& kind, const QString& tempNo)
{
    if (!kind.tempHeader || tempNo.isEmpty())
        return true;
    int taken = 0;
    for (const QString& t : QString::fromLatin1(kind.tempTakers).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RefNo = ? AND RefType = 1 AND TransState = 0"
                                    " AND COALESCE(IsCancel, 0) = 0")
                         .arg(t),
                     {tempNo}))
            return false;
        taken += rs.IsEOF() ? 0 : rs.GetFieldValueInt(1);
    }
    return ds.Execute(QStringLiteral("UPDATE %1 SET BillStatus = ? WHERE DocNo = ?").arg(QLatin1String(kind.tempHeader)),
                      {taken > 0 ? 1 : 0, tempNo})
        >= 0;
}

bool ZQReceiptWork::OnCheckStored(ZQDocRoad& road)
{
    m_touched.clear();
    m_notes.clear();
    m_temps.clear();
    if (m_kind.noteLines || m_kind.tempHeader) {
        if (!road.IsNew() && !storedNotes(road.DataSource(), road.StoredNo()))
            return false;
        // A line names a billing note by its own column, or in RefNo by its
        // reference type: 0 a billing note, 1 a temporary receipt.
        const QString lines = QLatin1String(m_kind.lines);
        const bool typed = !road.HasColumn(lines, QStringLiteral("PayBillNo")) && road.HasColumn(lines, QStringLiteral("RefType"));
        for (const ZQReceiptLine& l : std::as_const(m_data.lines)) {
            const QString ref = l.refNo.trimmed();
            if (ref.isEmpty())
                continue;
            if (typed && l.refType == 1 && m_kind.tempHeader)
                m_temps << ref;
            else if (m_kind.noteLines && l.refType == 0)
                m_notes << ref;
        }
        m_notes.removeDuplicates();
        m_temps.removeDuplicates();
    }
    QList<Bill> stored;
    if (!road.IsNew() && !storedBills(road.DataSource(), road.StoredNo(), stored))
        return false;
    m_touched = stored;
    if (m_kind.billing && !road.IsNew()) {
        // A note a receipt, payment or write-off settled, or a temporary receipt took part of, stays as it is.
        const QString header = QLatin1String(m_kind.header);
        const bool temporary = road.HasColumn(header, QStringLiteral("BillTemporary"));
        CQRowset rs(road.DataSource());
        if (!rs.Open(QStringLiteral("SELECT BillStatus, TotalAmount, %2 FROM %1 WHERE DocNo = ?")
                         .arg(header, temporary ? QStringLiteral("BillTemporary") : QStringLiteral("TotalAmount")),
                     {road.StoredNo()}))
            return false;
        const bool save = road.Work() == ZQRoadWork::Save;
        if (!rs.IsEOF() && rs.GetFieldValueInt(1) != 0) {
            road.Refuse(ZQRes(QLatin1String(save ? m_kind.refuseEdit : m_kind.refuseDelete)));
            return false;
        }
        if (!rs.IsEOF() && !same(rs.GetFieldValueDouble(2), rs.GetFieldValueDouble(3))) {
            road.Refuse(ZQRes(QStringLiteral("NOT_EDIT_TEMP")));
            return false;
        }
    }
    if (road.Work() != ZQRoadWork::Save)
        return true;
    return lockAndCheck(road, stored);
}

// Every bill the lines settle is locked (in table, then number order), then
// what it has left is read under the lock: a bill another receipt settled
// meanwhile has that much less. What this receipt settled on it before counts
// as left, since this save gives it back first.
bool ZQReceiptWork::lockAndCheck(ZQDocRoad& road, const QList<Bill>& stored)
{
    CQDataSource& ds = road.DataSource();
    const int digits = m_sides.ctx ? m_sides.ctx->AmountDecimals : 2;
    QMap<QPair<int, QString>, double> wanted, before;
    for (const ZQReceiptLine& l : std::as_const(m_data.lines))
        if (!l.invoiceNo.trimmed().isEmpty() && l.billType != kDepositLine)
            wanted[{l.billType, l.invoiceNo.trimmed()}] += l.payAmount;
    for (const Bill& b : stored)
        before[{b.billType, b.docNo}] += b.amount;
    QMap<int, QStringList> byKind;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        byKind[it.key().first] << it.key().second;
        m_touched.append({it.key().first, it.key().second, it.value()});
    }
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it) {
        const QString table = m_kind.billTable(it.key());
        if (table.isEmpty()) {
            road.Refuse(ZQRes(QStringLiteral("NO_LIST")));
            return false;
        }
        if (!ZQLockRows(ds, table, QStringLiteral("DocNo"), it.value()))
            return false;
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const QString table = m_kind.billTable(it.key().first);
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT %2 FROM %1 WHERE DocNo = ?").arg(table, QLatin1String(m_kind.openColumn)),
                     {it.key().second}))
            return false;
        const double left = rs.IsEOF() ? 0.0 : ZQRound(rs.GetFieldValueDouble(1) + before.value(it.key()), digits);
        rs.Close();
        if (ZQRound(it.value(), digits) > left && !same(it.value(), left)) {
            road.Refuse(ZQRes(QStringLiteral("OPEN_AMOUNT_SHORT"))
                            .arg(it.key().second, MoneyType(left, digits), MoneyType(it.value(), digits)));
            return false;
        }
        // Nor, on a billing note, more than its bill owes less what the
        // other notes still ask of it.
        if (m_kind.billing && QLatin1String(m_kind.openColumn) == QLatin1String("PayBillAmount")) {
            ZQNoteRoom room;
            if (!ZQNoteRoomOnBill(ds, m_kind, it.key().first, it.key().second, road.IsNew() ? QString() : road.StoredNo(),
                                  digits, room))
                return false;
            if (room.found && ZQRound(it.value() - room.room, digits) > 0) {
                road.Refuse(ZQRes(QStringLiteral("NOTE_BILLS_MORE_THAN_OWED"))
                                .arg(it.key().second, MoneyType(room.owed, digits), MoneyType(room.held, digits),
                                     MoneyType(room.room, digits), MoneyType(it.value(), digits)));
                return false;
            }
        }
    }
    return true;
}

// Adds the fields the table keeps; a write-off keeps no money or credit columns.
class KeptFields {
public:
    KeptFields(ZQDocRoad& road, const char* table, CMakeSQLScript& f) : m_road(road), m_table(QLatin1String(table)), m_f(f) {}
    template <typename... A>
    void add(const char* name, A&&... a)
    {
        const QString n = QLatin1String(name);
        if (m_road.HasColumn(m_table, n))
            m_f.AddFieldForSave(n, std::forward<A>(a)...);
    }

private:
    ZQDocRoad& m_road;
    QString m_table;
    CMakeSQLScript& m_f;
};

bool ZQReceiptWork::OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& f)
{
    const int digits = m_sides.ctx ? m_sides.ctx->AmountDecimals : 2;
    const ZQReceiptData& d = m_data;
    KeptFields kept(road, m_kind.header, f);
    f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
    const std::pair<const char*, QString> texts[] = {
        {m_kind.partnerColumn, d.arCode}, {"DepartCode", d.departCode},     {"SaleCode", d.saleCode},
        {"MyDescription", d.remark},     {"AllocateCode", d.allocateCode}, {"ProjectCode", d.projectCode},
        {"CurrencyCode", d.currencyCode}, {"BillGroup", d.billGroup},
    };
    for (const auto& [name, value] : texts)
        kept.add(name, value);
    const ZQSideMoneyLines& m = *m_sides.money;
    // Home amounts at the document's rate; deposits (kind 5) used on the lines.
    const double rate = d.exchangeRate > 0 ? d.exchangeRate : 1.0;
    double deposits = 0.0;
    for (const ZQReceiptLine& l : d.lines)
        if (l.billType == kDepositLine)
            deposits += l.payAmount;
    double beforeTax = 0.0, tax = 0.0;
    QString taxNo, taxDate;
    m_sides.tax->GetFirstTaxLine(beforeTax, tax, taxNo, taxDate);
    const std::pair<const char*, double> amounts[] = {
        {"SumOfInvoice", d.sumOfInvoice},   {"SumOfDebitNote", d.sumOfDebitNote}, {"SumOfCreditNote", d.sumOfCreditNote},
        {"SumOfEarnest", d.sumOfEarnest},   {"TotalAmount", d.totalAmount},       {"DiscountAmount", d.discountAmount},
        {"NetAmount", d.netAmount},         {"SumCashAmount", m.SumCashAmount},   {"SumChqAmount", m.SumChqAmount},
        {"SumCreditAmount", m.SumCreditAmount}, {"ChargeAmount", m.ChargeAmount}, {"SumBankAmount", m.SumBankAmount},
        {"SumOfWTax", m_sides.wtax->SumOfWTax}, {"ChangeAmount", m.ChangeAmount}, {"ExcessAmount1", m.ExcessAmount1},
        {"ExcessAmount2", m.ExcessAmount2}, {"OtherIncome", m.OtherIncome},       {"OtherExpense", m.OtherExpense},
        {"DEBTLIMITRETURN", d.debtLimitReturn}, {"ExchangeProfit", d.exchangeProfit},
        {"SumHomeAmount1", d.sumHomeAmount1}, {"SumHomeAmount2", d.sumHomeAmount2}, {"SumHomeAmount", d.sumHomeAmount2},
        {"BeforeTaxAmount", m_sides.tax->BeforeTaxAmount}, {"TaxAmount", m_sides.tax->TaxAmount},
        {"PettyCashAmount", m.PettyCashAmount},
        {"HomeAmountInv", rate * d.sumOfInvoice}, {"HomeAmountDebt", rate * d.sumOfDebitNote},
        {"HomeAmountCrd", rate * d.sumOfCreditNote},
        {"SumOfDeposit1", rate * deposits}, {"SumOfDeposit2", rate * deposits},
    };
    for (const auto& [name, value] : amounts)
        kept.add(name, ZQRound(value, digits), digits);
    kept.add("ExchangeRate", d.exchangeRate > 0 ? d.exchangeRate : 1.0, 9);
    kept.add("PayServiceOnly", d.payServiceOnly ? 1 : 0);
    kept.add("PrintItemOfBill", d.printItemOfBill ? 1 : 0);
    kept.add("TaxNo", taxNo);
    kept.add("GLFormat", m_sides.tax->GLFormat);
    kept.add("GLTransData", m_sides.gl->IsManualKey == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    // A billing note: nothing of it is taken by temporary receipts yet.
    kept.add("BillTemporary", ZQRound(d.totalAmount, digits), digits);
    kept.add("CreditDay", d.creditDay);
    kept.add("DueDate", ZQNormalizeDate(d.dueDate));
    return true;
}

bool ZQReceiptWork::OnWriteLines(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const int digits = m_sides.ctx ? m_sides.ctx->AmountDecimals : 2;
    for (const ZQReceiptLine& l : std::as_const(m_data.lines)) {
        if (l.invoiceNo.trimmed().isEmpty())
            continue;
        CMakeSQLScript f;
        KeptFields kept(road, m_kind.lines, f);
        f.AddFieldForSave(QStringLiteral("DocNo"), road.DocNo());
        f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
        kept.add(m_kind.partnerColumn, l.arCode.isEmpty() ? m_data.arCode : l.arCode);
        kept.add("SaleCode", m_data.saleCode);
        f.AddFieldForSave(QStringLiteral("InvoiceNo"), l.invoiceNo.trimmed());
        kept.add("InvoiceDate", ZQNormalizeDate(l.invoiceDate));
        kept.add("MyDescription", l.description);
        kept.add("InvBalance", ZQRound(l.invBalance, digits), digits);
        f.AddFieldForSave(QStringLiteral("PayAmount"), ZQRound(l.payAmount, digits), digits);
        f.AddFieldForSave(QStringLiteral("BillType"), l.billType);
        kept.add("RefNo", l.refNo);
        kept.add("PayBillNo", l.refNo); // a supplier line: the billing note it came through
        kept.add("InvExchangeRate", l.invExchangeRate, 9);
        kept.add("NewExchangeRate", l.newExchangeRate, 9);
        kept.add("HomeAmount1", ZQRound(l.homeAmount1, digits), digits);
        kept.add("HomeAmount2", ZQRound(l.homeAmount2, digits), digits);
        kept.add("ExchangeProfit", ZQRound(l.exchangeProfit, digits), digits);
        kept.add("InvCurrency", l.invCurrency);
        kept.add("RefType", l.refType);
        kept.add("DebtLimitReturn", ZQRound(l.debtLimitReturn, digits), digits);
        kept.add("DebtLimitRetDesc", l.debtLimitRetDesc);
        // A billing-note line: all of it still to be received.
        kept.add("PAYBALANCE", ZQRound(l.payAmount, digits), digits);
        kept.add("HomeAmount", ZQRound(l.payAmount, digits), digits);
        f.AddFieldForSave(QStringLiteral("LineNumber"), l.lineNumber);
        if (f.InsertDB(ds, QLatin1String(m_kind.lines)) != 1)
            return ZQSide::Fail(ds);
    }
    return true;
}

bool ZQReceiptWork::writeItems(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const QString table = QLatin1String(m_kind.itemLines);
    const int digits = m_sides.ctx ? m_sides.ctx->AmountDecimals : 2;
    int n = 0;
    for (const ZQReceiptItemLine& i : std::as_const(m_data.items)) {
        CMakeSQLScript f;
        f.AddFieldForSave(QStringLiteral("DocNo"), road.DocNo());
        f.AddFieldForSave(QStringLiteral("DocDate"), road.DocDate());
        const std::pair<const char*, QString> texts[] = {
            {"SaleCode", m_data.saleCode}, {"DepartCode", i.departCode}, {"AllocateCode", i.allocateCode},
            {"ProjectCode", i.projectCode}, {"InvoiceNo", i.invoiceNo}, {"ItemCode", i.itemCode},
            {"ItemName", i.itemName},     {"UnitCode", i.unitCode},     {"DiscountWord", i.discountWord},
        };
        for (const auto& [name, value] : texts)
            f.AddFieldForSave(QLatin1String(name), value);
        f.AddFieldForSave(QStringLiteral("Qty"), i.qty, 4);
        f.AddFieldForSave(QStringLiteral("Price"), i.price, 4);
        f.AddFieldForSave(QStringLiteral("Amount"), ZQRound(i.amount, digits), 4);
        f.AddFieldForSave(QStringLiteral("TaxType"), i.taxType);
        f.AddFieldForSave(QStringLiteral("NetAmount"), ZQRound(i.netAmount, digits), 4);
        f.AddFieldForSave(QStringLiteral("IncTaxAmount"), ZQRound(i.incTaxAmount, digits), 4);
        f.AddFieldForSave(QStringLiteral("RecType"), 0);
        f.AddFieldForSave(QStringLiteral("RefLineNumber"), i.refLineNumber);
        f.AddFieldForSave(QStringLiteral("LineNumber"), n++);
        if (f.InsertDB(ds, table) != 1)
            return ZQSide::Fail(ds);
    }
    return true;
}

bool ZQReceiptWork::OnWriteSide(ZQDocRoad& road)
{
    // The invoice items it pays, in the order the cashier keeps them.
    if (m_kind.itemLines && !writeItems(road))
        return false;
    // The customer paid, or was last dealt with, on the document's date.
    if (!m_kind.movesCustomer)
        return true;
    const QString date = road.DocDate();
    return road.DataSource().Execute(QStringLiteral("UPDATE %1 SET LastPayDate = ?, lastcontactdate = ? WHERE Code = ?")
                                         .arg(QLatin1String(m_kind.partnerTable)),
                                     {date, date, m_data.arCode})
        >= 0;
}

bool ZQReceiptWork::OnApply(ZQDocRoad& road)
{
    CQDataSource& ds = road.DataSource();
    const QString no = road.StoredNo();
    if (m_kind.keptLines && road.Work() != ZQRoadWork::Save) {
        const QString kept = QLatin1String(m_kind.keptLines), header = QLatin1String(m_kind.header);
        // A table that keeps the lines of two kinds of document names the one each row is kept for.
        const bool shared = road.HasColumn(kept, QStringLiteral("KeptFrom"));
        if (ds.Execute(QStringLiteral("DELETE FROM %1 WHERE DocNo = ?%2").arg(kept, shared ? QStringLiteral(" AND KeptFrom = ?") : QString()),
                       shared ? QVariantList{no, header} : QVariantList{no})
            < 0)
            return false;
        // The cancelled document's lines are kept apart: they settle nothing any more.
        const QString cols = m_kind.keptColumns ? QLatin1String(m_kind.keptColumns) : QStringLiteral(
            "DocNo, DocDate, ArCode, SaleCode, InvoiceNo, InvoiceDate, MyDescription, InvBalance, PayAmount, BillType,"
            " RefNo, InvExchangeRate, NewExchangeRate, HomeAmount1, HomeAmount2, ExchangeProfit, InvCurrency, RefType,"
            " DebtLimitReturn, DebtLimitRetDesc, LineNumber");
        if (road.Work() == ZQRoadWork::Cancel
            && (ds.Execute(QStringLiteral("INSERT INTO %1 (%2%4) SELECT %2%5 FROM %3 WHERE DocNo = ? AND TransState = 0")
                               .arg(kept, cols, QLatin1String(m_kind.lines), shared ? QStringLiteral(", KeptFrom") : QString(),
                                    shared ? QStringLiteral(", ?") : QString()),
                           shared ? QVariantList{header, no} : QVariantList{no})
                    < 0
                || ds.Execute(QStringLiteral("DELETE FROM %1 WHERE DocNo = ?").arg(QLatin1String(m_kind.lines)), {no}) < 0))
            return false;
    }
    // What every bill this work touched has left, recounted from the lines that settle it.
    const int digits = m_sides.ctx ? m_sides.ctx->AmountDecimals : 2;
    QList<QPair<int, QString>> done;
    for (const Bill& b : std::as_const(m_touched)) {
        const QPair<int, QString> key{b.billType, b.docNo};
        if (done.contains(key))
            continue;
        done.append(key);
        const auto recount = m_kind.recount ? m_kind.recount : CMyDlgBillProcessNew::RecountReceivable;
        if (!recount(ds, b.billType, b.docNo, digits))
            return ZQSide::Fail(ds);
    }
    // What the billing notes it took lines of have left (the notes that bill
    // what it settled follow each bill's recount, whatever road took the bill).
    for (const QString& note : std::as_const(m_notes))
        if (!ZQRecountBillingNote(ds, m_kind, note, digits))
            return ZQSide::Fail(ds);
    // Whether the temporary receipts it took lines of are still taken.
    for (const QString& temp : std::as_const(m_temps))
        if (!ZQRecountTemporaryReceipt(ds, m_kind, temp))
            return ZQSide::Fail(ds);
    return true;
}

bool ZQReceiptWork::OnOwnVoucher(ZQDocRoad&, ZQVoucherAdapter& adapter)
{
    // A document without a queue routine (the write-off) gets its voucher with its save.
    if (m_kind.glGroup >= 0 || m_kind.source < 0)
        return false;
    adapter = settlingAdapter(m_kind);
    return true;
}
