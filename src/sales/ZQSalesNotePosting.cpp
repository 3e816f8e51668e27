#include "ZQSalesNotePosting.h"

#include "CGLTLSProcess.h"
#include "CMyDlgBillProcessNew.h"
#include "CZQProcess.h"
#include "ZQDataAccess.h"
#include "ZQRemainQty.h"
#include "ZQVoucherBuilder.h"

namespace {

const char* const kCreditKind = "ZQCreditNote";
const char* const kDebitKind = "ZQDebitNote1";

// The customer moves of a live note, from its stored header. sign +1 for a
// debit note (debt added), -1 for a credit note (debt taken off).
bool noteMoves(bool credit, CQDataSource& ds, const QString& docNo, QList<ZQBalanceMove>& moves)
{
    CQRowset rs(ds);
    const QString sql = credit
        ? QStringLiteral("SELECT ArCode, NetDebtAmount, COALESCE(ReturnMoney, 0), COALESCE(DebtLimitState, 0) FROM ZQCreditNote"
                         " WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0 AND IsCompleteSave = 1")
        : QStringLiteral("SELECT ArCode, NetDebtAmount, 0, 1 FROM ZQDebitNote1"
                         " WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0 AND IsCompleteSave = 1");
    if (!rs.Open(sql, {docNo}))
        return false;
    if (rs.IsEOF())
        return true;
    const QString customer = rs.GetFieldValue(1).trimmed();
    const double net = rs.GetFieldValueDouble(2);
    if (customer.isEmpty() || net == 0.0 || rs.GetFieldValueInt(3) == 1)
        return true;
    const double sign = credit ? -1.0 : 1.0;
    const QString ar = QStringLiteral("ZQAR"), code = QStringLiteral("Code");
    moves.append({ar, code, QStringLiteral("DebtAmount"), customer, sign * net, false});
    if (rs.GetFieldValueInt(4) == 1)
        moves.append({ar, code, QStringLiteral("DebtLimitBal"), customer, -sign * net, false});
    return true;
}

double column(CQRowset& doc, const char* name)
{
    const QString c = QLatin1String(name);
    return doc.FieldIndex(c) > 0 ? doc.GetFieldValueDouble(c) : 0.0;
}

// The cost the stock engine gave the note's current goods lines.
double goodsCost(CQDataSource& db, const char* lines, const QString& docNo)
{
    CQRowset rs(db);
    return rs.Open(QStringLiteral("SELECT COALESCE(SUM(SumOfCost), 0) FROM %1 WHERE DocNo = ?"
                                  " AND TransState = 0 AND COALESCE(IsCancel, 0) = 0")
                       .arg(QLatin1String(lines)),
                   {docNo})
            && !rs.IsEOF()
        ? rs.GetFieldValueDouble(1)
        : 0.0;
}

double creditAmount(CQDataSource& db, CQRowset& doc, int condition, QString&)
{
    switch (condition) {
    case 1: return column(doc, "NetDebtAmount");
    case 2: return column(doc, "SumOfBeforeTax");
    case 3: return column(doc, "SumOfTaxAmount");
    case 4: return column(doc, "SumCashAmount");
    case 5: return column(doc, "SumChqAmount");
    case 6: return column(doc, "SumCreditAmount");
    case 7: return column(doc, "SumBankAmount");
    case 8: return column(doc, "SumOfExceptTax") + column(doc, "SumOfZeroTax");
    case 9: return goodsCost(db, "ZQCreditNoteSub", doc.GetFieldValue("DocNo"));
    default: return 0.0;
    }
}

double debitAmount(CQDataSource& db, CQRowset& doc, int condition, QString&)
{
    switch (condition) {
    case 1: return column(doc, "NetDebtAmount");
    case 2: return column(doc, "SumOfBeforeTax");
    case 3: return column(doc, "SumOfTaxAmount");
    case 4: return column(doc, "SumOfExceptTax") + column(doc, "SumOfZeroTax");
    case 5: return goodsCost(db, "ZQDebitNoteSub1", doc.GetFieldValue("DocNo"));
    default: return 0.0;
    }
}

void registerEffects()
{
    CZQProcess::RegisterDocumentEffect(QLatin1String(kCreditKind),
                                       ZQDocumentEffect{[](CQDataSource& ds, const QString& no, QList<ZQBalanceMove>& m) {
                                                            return noteMoves(true, ds, no, m);
                                                        },
                                                        {}});
    CZQProcess::RegisterDocumentEffect(QLatin1String(kDebitKind),
                                       ZQDocumentEffect{[](CQDataSource& ds, const QString& no, QList<ZQBalanceMove>& m) {
                                                            return noteMoves(false, ds, no, m);
                                                        },
                                                        {}});
}

const bool registered = [] {
    registerEffects();
    CGLTLSProcess::RegisterRoutine(7, [](CGLTLSProcess& p) { return p.RoutineResult(ZQBuildVouchers(p, ZQSalesNoteVoucherAdapter(true))); });
    CGLTLSProcess::RegisterRoutine(8, [](CGLTLSProcess& p) { return p.RoutineResult(ZQBuildVouchers(p, ZQSalesNoteVoucherAdapter(false))); });
    return true;
}();

// Invoice lines of current invoices, less the goods live credit-note lines took back.
const ZQRemainRule kInvoiceReturn{
    "ZQArInvoice", "ZQArInvoiceSub", "Qty", "CNQty", "TransState = 0",
    {{"ZQCreditNoteSub", "InvoiceNo", "RefLineNumber", "DiscQty", "COALESCE(IsCancel, 0) = 0 AND TransState = 0", true}},
    nullptr, true, false, "@TransState = 0", "DocNo = DocNo"};

} // namespace

void ZQRegisterSalesNotePosting()
{
    (void)registered;
    if (!CZQProcess::HasDocumentEffect(QLatin1String(kCreditKind)) || !CZQProcess::HasDocumentEffect(QLatin1String(kDebitKind)))
        registerEffects();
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
        a.moneyTable = QStringLiteral("ZQRecMoney");
        a.moneySaveFrom = 10;
    }
    a.amount = credit ? creditAmount : debitAmount;
    // The goods' cost comes from the stock engine in home money.
    a.homeCondition = [credit](int condition) { return condition == (credit ? 9 : 5); };
    return a;
}

QStringList ZQCreditNoteBills(CQDataSource& ds, const QString& noteNo, bool* ok)
{
    QStringList out;
    CQRowset rs(ds);
    const bool opened = rs.Open(QStringLiteral("SELECT DISTINCT BillType, InvoiceNo FROM ZQInvCreditNote WHERE CreditNoteNo = ?"),
                                {noteNo});
    if (ok)
        *ok = opened;
    for (; opened && !rs.IsEOF(); rs.FetchRow())
        if (!rs.GetFieldValue(2).trimmed().isEmpty())
            out << QStringLiteral("%1\t%2").arg(rs.GetFieldValueInt(1)).arg(rs.GetFieldValue(2).trimmed());
    return out;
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
