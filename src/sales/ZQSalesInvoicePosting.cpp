#include "ZQSalesInvoicePosting.h"

#include "CGLTLSProcess.h"
#include "CZQProcess.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQNotePosting.h"
#include "ZQSideDeposits.h"
#include "ZQSideMoneyLines.h"
#include "ZQTexts.h"
#include "ZQVoucherBuilder.h"

#include <algorithm>

namespace {

const char* const kEffectKind = "ZQArInvoice";
// The money lines of an invoice paid at once.
constexpr int kMoneySaveFrom = 1;

bool isCredit(int billType) { return billType == 1 || billType == 3; }

// A live credit invoice raises what the customer owes and lowers the credit
// left by its net amount; a cancelled invoice, one whose save did not finish
// or one of a till (settled there) moves nothing. The rebuild of customer
// balances counts the same rows (credit bills of the sales forms, not
// cancelled, saved to the end). The cheques a cash sale
// took are on the customer's cheques on hand, as a receipt's are, until the
// cheque documents settle them.
bool invoiceMoves(CQDataSource& ds, const QString& docNo, QList<ZQBalanceMove>& moves)
{
    // The invoice and the sums of its money lines in one read (the sums are one row).
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT h.ArCode, h.BillType, h.NetDebtAmount, m.Slips, m.Held, h.ExchangeRate FROM ZQArInvoice h"
                                " CROSS JOIN (%1) m WHERE h.DocNo = ?"
                                " AND COALESCE(h.IsCancel, 0) = 0 AND h.IsCompleteSave = 1 AND COALESCE(h.PosStatus, 0) = 0")
                     .arg(ZQSideMoneyLines::ReceivedPapersSums()),
                 {kMoneySaveFrom, docNo, docNo}))
        return false;
    if (rs.IsEOF())
        return true;
    const QString customer = rs.GetFieldValue(1).trimmed();
    // In home money at the invoice's rate, where the company keeps foreign money.
    const double debt = isCredit(rs.GetFieldValueInt(2))
        ? CZQProcess::PartnerHome(ds, rs.GetFieldValueDouble(3), rs.GetFieldValueDouble(6, 9), ZQApp().AmountPoint)
        : 0.0;
    if (customer.isEmpty())
        return true;
    if (debt != 0.0) {
        moves.append({QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("DebtAmount"), customer, debt, false});
        moves.append({QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("DebtLimitBal"), customer, -debt, false});
    }
    ZQSideMoneyLines::ReceivedPapersMoves(customer, rs.GetFieldValueDouble(4), rs.GetFieldValueDouble(5), moves);
    return true;
}

// Exempt goods after their share of the bill discount, as the net amount counts them.
double exemptSales(CQRowset& doc, int digits)
{
    const double exempt = ZQDocAmount(doc, "ExceptTaxAmount"), taxable = ZQDocAmount(doc, "SumOfItemAmount"),
                 discount = ZQDocAmount(doc, "DiscountAmount");
    double share = 0.0;
    if (discount > 0 && exempt > 0 && exempt + taxable != 0)
        share = ZQRound(discount * exempt / (exempt + taxable), digits);
    // A zero-rated bill (tax type 2) keeps its whole net in ZeroTaxAmount and no
    // before-tax amount: its goods are the taxable bill after discount, at rate 0.
    const double zeroRated = ZQDocAmount(doc, "TaxType") == 2
        ? ZQDocAmount(doc, "TotalAmount") - ZQDocAmount(doc, "TaxAmount")
        : ZQDocAmount(doc, "ZeroTaxAmount");
    return exempt - share + zeroRated;
}

// The deposits the invoice used, as the deposits' own vouchers booked them.
ZQStoredDepositUse depositsUsed(CQDataSource& db, CQRowset& doc)
{
    return ZQReadDepositUse(db, false, doc.GetFieldValue("DocNo"), int(ZQDocAmount(doc, "TaxType")));
}

// The exchange result of the deposits used (above 0 a gain), in home money.
double depositsExchange(CQDataSource& db, CQRowset& doc)
{
    return ZQDocAmount(doc, "SumOfDeposit1") > 0 ? depositsUsed(db, doc).ExchangeResult(false, doc, 2) : 0.0;
}

// Conditions: 1 the debt of a credit sale (the net: what is left after the
// deposits used), 2 the sales before VAT (the amount VAT is charged on, and the
// deposits with their own tax invoice that came off it before VAT), 3 VAT,
// 8 the deposits used as their vouchers put them on the deposit account
// (before their own VAT, in home money at the deposits' own rates), so that a
// sale using a deposit balances on cash and credit alike; 18 and 19 the
// exchange gain and loss those uses leave against the bill's rate (a deposit
// in foreign money taken at another rate than the bill's).
double invoiceAmount(CQDataSource& db, CQRowset& doc, int condition, QString&)
{
    switch (condition) {
    case 1: return isCredit(int(ZQDocAmount(doc, "BillType"))) ? ZQDocAmount(doc, "NetDebtAmount") : 0.0;
    case 2:
        return ZQDocAmount(doc, "BeforeTaxAmount") + (ZQDocAmount(doc, "SumOfDeposit1") > 0 ? depositsUsed(db, doc).taxedNet : 0.0);
    case 3: return ZQDocAmount(doc, "TaxAmount");
    case 4: return ZQDocAmount(doc, "SumCashAmount");
    case 5: return ZQDocAmount(doc, "SumChqAmount");
    case 6: return ZQDocAmount(doc, "SumCreditAmount");
    case 7: return ZQDocAmount(doc, "SumBankAmount");
    case 8: return ZQDocAmount(doc, "SumOfDeposit1") > 0 ? depositsUsed(db, doc).bookedHome : 0.0;
    case 9: return exemptSales(doc, 2);
    case 10: return ZQDocAmount(doc, "SumOfWTax");
    case 11:
        return doc.FieldIndex(QStringLiteral("LinesCost")) > 0 ? ZQDocAmount(doc, "LinesCost")
                                                                : ZQDocLinesCost(db, QStringLiteral("ZQArInvoiceSub"), doc.GetFieldValue("DocNo"));
    case 12: return ZQDocAmount(doc, "ChargeAmount");
    case 13: return ZQDocAmount(doc, "OtherIncome");
    case 14: return ZQDocAmount(doc, "OtherExpense");
    case 15: return ZQDocAmount(doc, "ChangeAmount");
    // A cash sale paid by card: what the card company keeps, and the tax
    // withheld on it, which the money received carries (a credit sale keeps
    // its lines' withholding in these columns, which its net does not carry).
    case 16: return isCredit(int(ZQDocAmount(doc, "BillType"))) ? 0.0 : ZQDocAmount(doc, "SumBaseWTaxCash");
    case 17: return isCredit(int(ZQDocAmount(doc, "BillType"))) ? 0.0 : ZQDocAmount(doc, "SumOfWTaxCash");
    case 18: return std::max(depositsExchange(db, doc), 0.0);
    case 19: return std::max(-depositsExchange(db, doc), 0.0);
    default: return 0.0;
    }
}

// A cash sale that a company lets only its cashiers take the money of, saved
// by someone who may not take it, waits for its money: its voucher is written
// when a cashier has taken it, not before with nothing to debit.
QString waitsForItsMoney(CQDataSource& db, CQRowset& doc)
{
    if (isCredit(int(ZQDocAmount(doc, "BillType"))) || ZQDocAmount(doc, "IsReceiveMoney") == 1
        || ZQDocAmount(doc, "NetDebtAmount") <= 0)
        return {};
    double taken = 0;
    for (const char* c : {"SumCashAmount", "SumChqAmount", "SumCreditAmount", "SumBankAmount", "SumOfDeposit1"})
        taken += ZQDocAmount(doc, c);
    if (taken > 0)
        return {};
    CQRowset rs(db);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(IsReceiveMoney, 0) FROM ZQConfigurations")) || rs.IsEOF()
        || rs.GetFieldValueInt(1) != 1)
        return {};
    return ZQRes(QStringLiteral("GLPOST_WAITS_CASH_MONEY"));
}

const bool registered = [] {
    CZQProcess::RegisterDocumentEffect(QLatin1String(kEffectKind), ZQDocumentEffect{invoiceMoves, {}});
    CGLTLSProcess::RegisterRoutine(6, [](CGLTLSProcess& p) {
        return p.RoutineResult(ZQBuildVouchers(p, ZQSalesInvoiceVoucherAdapter(p.m_Source == -1 ? -1 : 6)));
    });
    return true;
}();

} // namespace

void ZQRegisterSalesInvoicePosting()
{
    (void)registered;
    if (!CZQProcess::HasDocumentEffect(QLatin1String(kEffectKind)))
        CZQProcess::RegisterDocumentEffect(QLatin1String(kEffectKind), ZQDocumentEffect{invoiceMoves, {}});
}

ZQVoucherAdapter ZQSalesInvoiceVoucherAdapter(int source)
{
    ZQVoucherAdapter a;
    a.table = QStringLiteral("ZQArInvoice");
    a.source = source == -1 ? -1 : 6;
    a.kindCondition = source == -1 ? QStringLiteral("PosStatus > 0") : QStringLiteral("COALESCE(PosStatus, 0) < 1");
    // The cost of its goods (condition 11) read with the invoice.
    a.readWith = ZQDocLinesCostColumn(QStringLiteral("ZQArInvoiceSub"), a.table) + QStringLiteral(" AS LinesCost");
    a.partnerColumn = QStringLiteral("ArCode");
    a.moneyTable = QStringLiteral("ZQRecMoney");
    a.moneySaveFrom = kMoneySaveFrom;
    a.amount = invoiceAmount;
    // The deposits used come off the deposit account under their own codes.
    a.codedParts = [](CQDataSource& db, CQRowset& doc, int condition) {
        return condition == 8 && ZQDocAmount(doc, "SumOfDeposit1") > 0 ? depositsUsed(db, doc).bookedByCodes
                                                                      : std::vector<ZQCodedAmount>();
    };
    a.conditions = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    a.waits = waitsForItsMoney;
    // The cost of the goods comes from the stock engine in home money; the
    // deposits used are taken at their own rates, and what that leaves is
    // worked out in home money too.
    a.homeCondition = [](int condition) { return condition == 11 || condition == 8 || condition == 18 || condition == 19; };
    // Only what converting its lines to home money leaves is rounding.
    a.roundsRateOnly = true;
    return a;
}
