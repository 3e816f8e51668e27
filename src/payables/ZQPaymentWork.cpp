#include "ZQPaymentWork.h"

#include "CGLTLSProcess.h"
#include "CMyDlgBillProcessNew.h"
#include "ZQDataAccess.h"
#include "ZQPostingUtil.h"
#include "ZQSideCommon.h"
#include "ZQSideMoneyLines.h"
#include "ZQSupplierAdvance.h"
#include "ZQTexts.h"
#include "ZQVoucherBuilder.h"

namespace {

const char* const kPaymentKept =
    "DocNo, DocDate, ApCode, InvoiceNo, InvoiceDate, MyDescription, InvBalance, PayAmount, BillType, PayBillNo,"
    " InvExchangeRate, NewExchangeRate, HomeAmount1, HomeAmount2, ExchangeProfit, InvCurrency, RefType, LineNumber";
const char* const kPrepKept =
    "DocNo, DocDate, ApCode, InvoiceNo, InvoiceDate, MyDescription, InvBalance, PayAmount, BillType, PayBillNo,"
    " InvExchangeRate, NewExchangeRate, HomeAmount1, HomeAmount2, ExchangeProfit, InvCurrency, LineNumber";

double column(CQRowset& doc, const char* name)
{
    const QString c = QLatin1String(name);
    return doc.FieldIndex(c) > 0 ? doc.GetFieldValueDouble(c) : 0.0;
}

// The supplier deposits the payment used, in home money at their own rates.
double depositsUsed(CQDataSource& db, CQRowset& doc)
{
    return ZQDepositsUsedHome(db, doc, QStringLiteral("ZQPaymentSub"), 8);
}

// The payment's voucher from its posting format. Conditions:
//  1 the debt paid off at the bills' own rates, deposits used included
//    (SumHomeAmount1 + SumOfEarnest), 2 cash, 3 cheques, 4 petty cash,
//  5 transfers (from the bank book's account), 6 withholding tax,
//  7 discount, 8 card charge, 9 exchange gain, 10 exchange loss,
// 11 other income, 12 other expense, 14 input tax, 15 supplier deposits used.
double paymentAmount(CQDataSource& db, CQRowset& doc, int condition, QString& account)
{
    // The money goes out at the payment's rate: what its rounding leaves
    // against the rows' home total is exchange difference too (paid more is lost).
    const double profit = column(doc, "ExchangeProfit") - ZQSettlingRounding(doc);
    // Money out in more baht than its total at the rate is lost.
    const double result = profit
        - ZQMoneyPartsRounding(doc, {{"SumCashAmount", 1}, {"SumChqAmount", 1}, {"PettyCashAmount", 1}, {"SumBankAmount", 1},
                                     {"SumOfWTax", 1}, {"DiscountAmount", 1}, {"OtherIncome", 1}, {"OtherExpense", -1}});
    switch (condition) {
    // The debt at the bills' own rates, in home money.
    case 1: return column(doc, "SumHomeAmount1") + depositsUsed(db, doc);
    case 2: return column(doc, "SumCashAmount");
    case 3: return column(doc, "SumChqAmount");
    case 4: return column(doc, "PettyCashAmount");
    case 5: {
        const double value = column(doc, "SumBankAmount");
        if (value > 0) {
            account = ZQPaidBankAccount(db, QStringLiteral("ZQPayMoney"), 2, doc.GetFieldValue("DocNo"));
            if (account.isEmpty())
                return 0.0;
        }
        return value;
    }
    case 6: return column(doc, "SumOfWTax");
    case 7: return column(doc, "DiscountAmount");
    case 8: return column(doc, "ChargeAmount");
    case 9: return result > 0 ? result : 0.0;
    case 10: return result < 0 ? -result : 0.0;
    case 11: return column(doc, "OtherIncome");
    case 12: return column(doc, "OtherExpense");
    case 14: return column(doc, "TaxAmount");
    case 15: return depositsUsed(db, doc);
    default: return 0.0;
    }
}

ZQVoucherAdapter paymentAdapter()
{
    ZQVoucherAdapter a;
    a.table = QStringLiteral("ZQPayment");
    a.source = kZQPayment.source;
    a.partnerColumn = QStringLiteral("ApCode");
    a.moneyTable = QStringLiteral("ZQPayMoney");
    a.moneySaveFrom = kZQPayment.saveFrom;
    a.chqType = 1;
    a.amount = paymentAmount;
    // The debt at the bills' rates, the deposits and the exchange result are worked out in home money already.
    a.homeCondition = [](int condition) { return condition == 1 || condition == 9 || condition == 10 || condition == 15; };
    return a;
}

const bool registered = [] {
    ZQRegisterPaymentPosting();
    return true;
}();

// Numbers of one column of the document's current lines.
bool lineNumbers(CQDataSource& ds, const char* table, const QString& docNo, const QString& select, QStringList& out)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE DocNo = ? AND TransState = 0 AND COALESCE(IsCancel, 0) = 0")
                     .arg(select, QLatin1String(table)),
                 {docNo}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString no = rs.GetFieldValue(1).trimmed();
        if (!no.isEmpty() && !out.contains(no))
            out << no;
    }
    return true;
}

} // namespace

// Its lines that took a preparation over pay the statements the preparation's lines name.
const ZQSettlingKind kZQPayment = {.header = "ZQPayment", .lines = "ZQPaymentSub", .keptLines = "ZQPaySubTemp", .saveFrom = 2,
                                   .source = 9, .glGroup = 9, .formatGroup = 14, .command = 33092, .logSave = "40007",
                                   .logDelete = "DELETE_PAY", .logCancel = "CANCEL_PAY", .openColumn = "BillBalance",
                                   .movesCustomer = true, .billing = false, .partnerColumn = "ApCode", .partnerTable = "ZQAP",
                                   .billTable = ZQPayableTable, .recount = CMyDlgBillProcessNew::RecountPayable,
                                   .refuseEdit = "CANNOT_UPDATE_PAY", .refuseDelete = "CANNOT_DELETE_PAY",
                                   .noteHeader = "ZQStatement", .noteLines = "ZQStatementSub",
                                   .noteTakers = "ZQPaymentSub,ZQPaymentSub2", .keptColumns = kPaymentKept,
                                   .preparedLines = "ZQPaymentTempSub", .preparedTaker = "ZQPaymentSub"};
// A preparation keeps its money apart (ZQPayMoney2) and posts nothing.
const ZQSettlingKind kZQPaymentPrep = {"ZQPaymentTemp", "ZQPaymentTempSub", "ZQPaySubTemp", -1, -1, -1, -1, 33037,
                                       "40010", "DELETE_PERPAIRPAY", "CANCEL_PAY", "BillBalance", false, false,
                                       "ApCode", "ZQAP", ZQPayableTable, CMyDlgBillProcessNew::RecountPayable,
                                       "CANNOT_UPDATE_PAY", "CANNOT_DELETE_PAY", nullptr, nullptr, nullptr, kPrepKept};

void ZQRegisterPaymentPosting()
{
    (void)registered;
    ZQRegisterSettlingEffect(kZQPayment);
    // A supplier statement asks no more than its bills still owe, whatever road paid them.
    CMyDlgBillProcessNew::SetFollower(true, [](CQDataSource& ds, int billType, const QString& docNo, int digits) {
        return ZQRecountNotesOfBill(ds, kZQPayment, billType, docNo, digits);
    });
    CGLTLSProcess::RegisterRoutine(kZQPayment.glGroup, [](CGLTLSProcess& p) {
        return p.RoutineResult(ZQBuildVouchers(p, paymentAdapter()));
    });
}

bool ZQPaymentWork::OnCheckStored(ZQDocRoad& road)
{
    m_prepared.clear();
    m_deposits.clear();
    if (!ZQReceiptWork::OnCheckStored(road))
        return false;
    CQDataSource& ds = road.DataSource();
    if (preparation() && road.Work() == ZQRoadWork::Save && road.DocNo() != road.StoredNo()) {
        // A number a payment's line still names is that deleted preparation's.
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3")
                         .arg(QLatin1String(ZQPreparationNamedIn::table()), QLatin1String(ZQPreparationNamedIn::column()),
                              QLatin1String(ZQPreparationNamedIn::condition())),
                     {road.DocNo()}))
            return false;
        if (rs.GetFieldValueInt(1) > 0) {
            road.RefuseNumberTaken();
            return false;
        }
    }
    if (!preparation() && !road.IsNew()
        && (!lineNumbers(ds, Kind().lines, road.StoredNo(), QStringLiteral("CASE WHEN RefType = 1 THEN PayBillNo END"), m_prepared)
            || !lineNumbers(ds, Kind().lines, road.StoredNo(), QStringLiteral("CASE WHEN BillType = 8 THEN InvoiceNo END"), m_deposits)))
        return false;
    if (road.Work() != ZQRoadWork::Save || preparation())
        return true;
    // A preparation is taken over by one payment only: the preparations the
    // lines name are locked, and one another payment took is refused.
    QStringList taken;
    for (const ZQReceiptLine& l : Data().lines) {
        if (l.billType == 8 && !m_deposits.contains(l.invoiceNo.trimmed()))
            m_deposits << l.invoiceNo.trimmed();
        if (l.refType == 1 && !l.refNo.trimmed().isEmpty() && !taken.contains(l.refNo.trimmed()))
            taken << l.refNo.trimmed();
    }
    if (taken.isEmpty())
        return true;
    if (!ZQLockRows(ds, QStringLiteral("ZQPaymentTemp"), QStringLiteral("DocNo"), taken))
        return false;
    for (const QString& prep : std::as_const(taken)) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQPaymentSub s JOIN ZQPayment p ON p.DocNo = s.DocNo"
                                    " WHERE s.PayBillNo = ? AND s.RefType = 1 AND s.TransState = 0 AND COALESCE(s.IsCancel, 0) = 0"
                                    " AND COALESCE(p.IsCancel, 0) = 0 AND p.DocNo <> ?"),
                     {prep, road.StoredNo()}))
            return false;
        if (rs.GetFieldValueInt(1) > 0) {
            road.Refuse(ZQRes(QStringLiteral("TEMP_PAYMENT_TAKEN")).arg(prep));
            return false;
        }
        if (!m_prepared.contains(prep))
            m_prepared << prep;
    }
    return true;
}

bool ZQPaymentWork::OnTakeBack(ZQDocRoad& road)
{
    // A preparation's money goes with it when it is deleted or cancelled; a
    // cancel keeps the cheques it registered, their balance restored.
    if (!preparation() || road.Work() == ZQRoadWork::Save || road.IsNew())
        return true;
    ZQSideMoneyLines& m = *Sides().money;
    const int keep = m.KeepChequesOnUndo;
    m.KeepChequesOnUndo = road.Work() == ZQRoadWork::Cancel ? 1 : 0;
    const bool ok = m.UndoPayMoney2(2, road.StoredNo());
    m.KeepChequesOnUndo = keep;
    return ok || ZQSide::Fail(road.DataSource());
}

bool ZQPaymentWork::OnWriteSide(ZQDocRoad& road)
{
    if (!preparation())
        return ZQReceiptWork::OnWriteSide(road);
    const ZQDocValues& v = road.Values();
    return Sides().money->SavePayMoney2List(2, road.StoredNo(), road.DocNo(), road.DocDate(), v.partyCode, v.currencyCode,
                                            v.exchangeRate, v.departCode, v.projectCode)
        || ZQSide::Fail(road.DataSource());
}

bool ZQPaymentWork::OnApply(ZQDocRoad& road)
{
    if (!ZQReceiptWork::OnApply(road))
        return false;
    if (preparation())
        return true;
    CQDataSource& ds = road.DataSource();
    // Recounted from the payments that stand, whatever this work did.
    for (const QString& prep : std::as_const(m_prepared))
        if (ds.Execute(QStringLiteral("UPDATE ZQPaymentTemp SET BillStatus = CASE WHEN EXISTS (SELECT 1 FROM ZQPaymentSub s"
                                      " JOIN ZQPayment p ON p.DocNo = s.DocNo WHERE s.PayBillNo = ZQPaymentTemp.DocNo"
                                      " AND s.RefType = 1 AND s.TransState = 0 AND COALESCE(s.IsCancel, 0) = 0"
                                      " AND COALESCE(p.IsCancel, 0) = 0) THEN 1 ELSE 0 END WHERE DocNo = ?"),
                       {prep})
            < 0)
            return false;
    for (const QString& deposit : std::as_const(m_deposits))
        if (!ZQMarkAdvanceUse(ds, QStringLiteral("ZQAPDepositSpecial"), deposit))
            return false;
    return true;
}
