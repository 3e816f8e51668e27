#include "ZQPurchaseInvoicePosting.h"

#include "CGLTLSProcess.h"
#include "CZQProcess.h"
#include "CZQSWinApp.h"
#include "ZQGoodsReceiptPosting.h"
#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQRemainQty.h"
#include "ZQSideDeposits.h"
#include "ZQSideMoneyLines.h"
#include "ZQStandardGoodsPosting.h"
#include "ZQSupplierAdvance.h"

#include <algorithm>

namespace {

const QString kEffectKind = QStringLiteral("ZQAPInvoice");
// The cheques a purchase paid, on the supplier's cheques on hand until the
// cheque documents settle them, as a payment's are; kept as an effect of its
// own beside the payable.
const QString kChequesKind = QStringLiteral("ZQAPInvoiceChq");
// The money lines of a bill paid at once.
constexpr int kMoneySaveFrom = 1;

constexpr int kPurchaseKind = 0, kDebtSetupKind = 2;

bool isCredit(int billType) { return billType == 1 || billType == 3; }

// The stored header as the effect reads it.
struct StoredBill {
    bool found = false;
    QString supplier, docDate;
    int kind = 0;
    bool live = false, credit = false;
    double net = 0;
    double rate = 1; // ExchangeRate
};

bool readBill(CQDataSource& db, const QString& docNo, StoredBill& b)
{
    CQRowset rs(db);
    if (!rs.Open(QStringLiteral("SELECT ApCode, DocDate, COALESCE(GRIRBillStatus, 0), COALESCE(BillType, 0),"
                                " COALESCE(IsCancel, 0), COALESCE(IsCompleteSave, 0), COALESCE(NetDebtAmount, 0), ExchangeRate"
                                " FROM ZQAPInvoice WHERE DocNo = ?"),
                 {docNo}))
        return false;
    if (rs.IsEOF())
        return true;
    b.found = true;
    b.supplier = rs.GetFieldValue(1).trimmed();
    b.docDate = rs.GetFieldValue(2);
    b.kind = rs.GetFieldValueInt(3);
    b.credit = isCredit(rs.GetFieldValueInt(4));
    b.live = rs.GetFieldValueInt(5) == 0 && rs.GetFieldValueInt(6) == 1;
    b.net = rs.GetFieldValueDouble(7);
    b.rate = rs.GetFieldValueDouble(8, 9);
    return true;
}

// Moves a balance of the supplier (its payable, its cheques on hand), rounded
// to the amount decimals; false when the supplier is not there or a statement
// failed.
bool moveSupplier(CQDataSource& db, const char* column, const QString& supplier, double delta, int digits, QString& error)
{
    CQRowset rs(db);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(%1, 0) FROM ZQAP WHERE Code = ?").arg(QLatin1String(column)), {supplier}))
        return false;
    if (rs.IsEOF()) {
        error = QStringLiteral("supplier %1 not found").arg(supplier);
        return false;
    }
    const double value = ZQRound(rs.GetFieldValueDouble(1) + delta, digits);
    rs.Close();
    return db.Execute(QStringLiteral("UPDATE ZQAP SET %1 = ? WHERE Code = ?").arg(QLatin1String(column)), {value, supplier}) >= 1;
}

bool moveDebt(CQDataSource& db, const QString& supplier, double delta, int digits, QString& error)
{
    return moveSupplier(db, "DebtAmount", supplier, delta, digits, error);
}

// The purchase's items from its date, for the stock engine.
bool queueItems(CQDataSource& db, const QString& docNo, const QString& docDate, int processCase)
{
    CQRowset rs(db);
    if (!rs.Open(QStringLiteral("SELECT DISTINCT ItemCode FROM ZQAPInvoiceSub WHERE DocNo = ?"), {docNo}))
        return false;
    QStringList items;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString item = rs.GetFieldValue(1).trimmed();
        if (!item.isEmpty() && item != QLatin1String("."))
            items << item;
    }
    rs.Close();
    for (const QString& item : std::as_const(items))
        if (!QueueStockProcess(db, item, docDate, kQueuePurchaseInvoice, processCase, 0, true))
            return false;
    return true;
}

bool apply(CQDataSource& db, const QString& docNo, int mode, bool queueStock, QString& error)
{
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    StoredBill bill;
    if (!readBill(db, docNo, bill))
        return false;
    if (!bill.found) {
        error = QStringLiteral("purchase %1 not found").arg(docNo);
        return false;
    }
    if (bill.kind != kPurchaseKind && bill.kind != kDebtSetupKind) {
        error = QStringLiteral("%1 is not a purchase or a debt set-up").arg(docNo);
        return false;
    }
    const bool applying = mode == kBuyApply && bill.live && !bill.supplier.isEmpty();

    ZQEffect old = ZQReadEffect(db, kEffectKind, docNo), oldCheques = ZQReadEffect(db, kChequesKind, docNo);
    QStringList suppliers;
    if (old.found)
        suppliers << old.target;
    if (oldCheques.found)
        suppliers << oldCheques.target;
    if (applying)
        suppliers << bill.supplier;
    if (!suppliers.isEmpty() && !ZQLockRows(db, QStringLiteral("ZQAP"), QStringLiteral("Code"), suppliers))
        return false;
    // Read again under the lock: another unit may have applied or taken it back meanwhile.
    old = ZQReadEffect(db, kEffectKind, docNo);
    oldCheques = ZQReadEffect(db, kChequesKind, docNo);
    if (old.found && (!moveDebt(db, old.target, -old.amount, digits, error) || !ZQDeleteEffect(db, kEffectKind, docNo)))
        return false;
    if (oldCheques.found
        && (!moveSupplier(db, "ChqOnHand", oldCheques.target, -oldCheques.amount, digits, error)
            || !ZQDeleteEffect(db, kChequesKind, docNo)))
        return false;
    if (applying) {
        // In home money at the bill's rate, where the company keeps foreign money.
        const double debt = bill.credit ? ZQRound(CZQProcess::PartnerHome(db, bill.net, bill.rate, digits), digits) : 0.0;
        if (!moveDebt(db, bill.supplier, debt, digits, error) || !ZQWriteEffect(db, kEffectKind, docNo, bill.supplier, debt, docNo))
            return false;
        QList<ZQBalanceMove> cheques;
        if (!ZQSideMoneyLines::ChequesOnHandMove(db, false, kMoneySaveFrom, docNo, bill.supplier, cheques))
            return false;
        for (const ZQBalanceMove& m : std::as_const(cheques))
            if (!moveSupplier(db, "ChqOnHand", m.key, m.amount, digits, error)
                || !ZQWriteEffect(db, kChequesKind, docNo, m.key, m.amount, docNo))
                return false;
        // The bill opens with its whole net amount (in its own money) once; a
        // re-apply keeps what was settled since.
        const double open = bill.credit ? ZQRound(bill.net, digits) : 0.0;
        if (!old.found
            && db.Execute(QStringLiteral("UPDATE ZQAPInvoice SET BillBalance = ?, PayBillAmount = ? WHERE DocNo = ?"),
                          {open, open, docNo})
                   != 1)
            return false;
    }
    if (mode == kBuyCancel
        && db.Execute(QStringLiteral("UPDATE ZQAPInvoice SET BillBalance = 0, PayBillAmount = 0 WHERE DocNo = ?"), {docNo}) != 1)
        return false;

    if (bill.kind == kDebtSetupKind) {
        // The receipts' open quantities: this document's lines count only while it is applied.
        UpdateRefDocRemainQty(db, mode == kBuyApply ? 1 : -1, kRemainGoodsReceipt, docNo, app.QtyPoint,
                              mode == kBuyApply ? QString() : docNo);
    } else if (queueStock) {
        if (!queueItems(db, docNo, bill.docDate, mode == kBuyCancel ? kQueueDeleted : kQueueChanged))
            return false;
    }
    return true;
}

double column(CQRowset& doc, const char* name)
{
    const QString c = QLatin1String(name);
    return doc.FieldIndex(c) > 0 ? doc.GetFieldValueDouble(c) : 0.0;
}

// The deposits the bill used, as the deposits' own vouchers booked them.
ZQStoredDepositUse depositsUsed(CQDataSource& db, CQRowset& doc)
{
    if (column(doc, "SumOfDeposit1") <= 0)
        return {};
    return ZQReadDepositUse(db, true, doc.GetFieldValue("DocNo"), int(column(doc, "TaxType")));
}

// What the goods a debt set-up bills came (or are to come) into stock at, in
// home money, as its lines keep it: a line billing a receipt's line, what its
// part of that line brought in (its save shares the receipt line's value
// among the bills that take it, the one completing the line taking what the
// others left, so that they add up to it to the satang); a line of goods
// still to come, its own value, at which the receipts against it bring them in.
double debtSetupGoodsReceived(CQDataSource& db, const QString& docNo)
{
    CQRowset rs(db);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(SUM(HomeAmount), 0) FROM ZQIRSub"
                                " WHERE DocNo = ? AND TransState = 0 AND COALESCE(IsCancel, 0) = 0 AND ItemCode <> '.'"),
                 {docNo})
        || rs.IsEOF())
        return 0.0;
    return ZQRound(rs.GetFieldValueDouble(1), ZQApp().AmountPoint);
}

// Conditions: 1 the goods before VAT (the amount VAT is claimed on, and the
// deposits with their own tax invoice that came off it before VAT), 2 VAT,
// 3 the debt of a credit purchase (what is left after the deposits), 8 the
// deposits used as their vouchers put them on the deposits-paid account
// (before their own VAT, in home money at the deposits' own rates); 12 and 13
// the exchange gain and loss those uses leave against the bill's rate (a
// deposit in foreign money paid at another rate than the bill's).
double billAmount(CQDataSource& db, CQRowset& doc, int condition, QString& account)
{
    // The goods on the stock account at what the stock engine put in (14),
    // what standard-cost items were bought at beyond (15) or short of (16)
    // their standard, and the services bought beside the goods (17), which
    // come into no stock.
    if (condition >= 14 && condition <= 17 && int(column(doc, "GRIRBillStatus")) == kDebtSetupKind) {
        // A debt set-up moves no goods: its goods stay in stock at what they
        // came in at (14, which clears what the receipts put on the
        // received-goods account), and what the bill charges for them beyond
        // that (15) or short of it, its bill discount among it (16), is the
        // purchase price variance.
        if (condition == 17)
            return 0.0;
        QString none;
        const double docRate = ZQCompanySetting(db, QStringLiteral("MultiCurrency")) == 1 ? column(doc, "ExchangeRate") : 1.0;
        const double rate = docRate > 0 ? docRate : 1.0;
        const double billed = ZQRound(billAmount(db, doc, 1, none) * rate, ZQApp().AmountPoint);
        const double received = debtSetupGoodsReceived(db, doc.GetFieldValue("DocNo"));
        if (condition == 14)
            return received;
        return std::max(condition == 15 ? billed - received : received - billed, 0.0);
    }
    if (condition >= 14 && condition <= 17) {
        QString none;
        return ZQStandardGoodsAmount(db, doc, QStringLiteral("ZQAPInvoiceSub"), billAmount(db, doc, 1, none), condition - 14, false,
                                     false, true);
    }
    static const char* const paid[] = {"SumCashAmount", "SumChqAmount", "SumBankAmount", "PettyCashAmount", "SumOfDeposit1",
                                       "SumOfWTax",     "OtherIncome",  "OtherExpense"};
    switch (condition) {
    case 1:
        return column(doc, "BeforeTaxAmount") + column(doc, "ExceptTaxAmount") + column(doc, "ZeroTaxAmount")
               + depositsUsed(db, doc).taxedNet;
    case 8: return depositsUsed(db, doc).bookedHome;
    case 12: return std::max(depositsUsed(db, doc).ExchangeResult(true, doc, 2), 0.0);
    case 13: return std::max(-depositsUsed(db, doc).ExchangeResult(true, doc, 2), 0.0);
    case 2: return column(doc, "TaxAmount");
    case 3: return isCredit(int(column(doc, "BillType"))) ? column(doc, "NetDebtAmount") : 0.0;
    default: break;
    }
    if (condition < 4 || condition > 11)
        return 0.0;
    const double value = column(doc, paid[condition - 4]);
    if (condition == 6 && value > 0) {
        // A transfer is paid from the bank book's own account.
        account = ZQPaidBankAccount(db, QStringLiteral("ZQPayMoney"), 1, doc.GetFieldValue("DocNo"));
        if (account.isEmpty())
            return 0.0;
    }
    return value;
}

int routine2(CGLTLSProcess& p) { return p.RoutineResult(ZQBuildVouchers(p, ZQPurchaseVoucherAdapter(2, 0))); }

const bool registered = [] {
    CGLTLSProcess::RegisterRoutine(2, routine2);
    return true;
}();

} // namespace

ZQVoucherAdapter ZQPurchaseVoucherAdapter(int routine, int subKind)
{
    const QString purchases = routine == 2 ? QStringLiteral("(GRIRBillStatus = 0 AND BillType IN (2, 3))")
                                           : QStringLiteral("(GRIRBillStatus = 0 AND COALESCE(BillType, 0) IN (0, 1))");
    ZQVoucherAdapter a;
    a.table = QStringLiteral("ZQAPInvoice");
    a.source = 2;
    a.kindCondition = routine == 2 || subKind == 0 ? purchases
                      : subKind == 2                ? QStringLiteral("GRIRBillStatus = 2")
                                                    : purchases + QStringLiteral(" OR GRIRBillStatus = 2");
    a.partnerColumn = QStringLiteral("ApCode");
    a.moneyTable = QStringLiteral("ZQPayMoney");
    a.moneySaveFrom = 1;
    a.amount = billAmount;
    // The deposits used come off the deposits-paid account under their own codes.
    a.codedParts = [](CQDataSource& db, CQRowset& doc, int condition) {
        return condition == 8 ? depositsUsed(db, doc).bookedByCodes : std::vector<ZQCodedAmount>();
    };
    a.conditions = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    // The deposits used are taken at their own rates, and what that leaves
    // against the bill's rate is worked out in home money too.
    // So are the goods at what the stock engine gave them and the services
    // beside them (14 to 17).
    a.homeCondition = [](int condition) { return condition == 8 || (condition >= 12 && condition <= 17); };
    // Only what converting its lines to home money leaves is rounding.
    a.roundsRateOnly = true;
    return a;
}

void ZQRegisterPurchasePosting()
{
    (void)registered;
    ZQRegisterGoodsReceiptPosting();
    if (!CGLTLSProcess::HasRoutine(2))
        CGLTLSProcess::RegisterRoutine(2, routine2);
}

int BuyAPProcess(CQDataSource& db, const QString& docNo, int mode, QString* error, bool queueStock)
{
    QString why;
    bool ok = false;
    if (mode != kBuyApply && mode != kBuyTakeBack && mode != kBuyCancel)
        why = QStringLiteral("mode must be 1, -1 or -2");
    else if (docNo.trimmed().isEmpty())
        why = QStringLiteral("no document number");
    else
        ok = ZQRunInTransaction(&db, why, [&](CQDataSource& d) { return apply(d, docNo, mode, queueStock, why); });
    if (error)
        *error = ok ? QString() : why;
    return ok ? kZQProcessOk : kZQProcessFailed;
}
