#include "ZQChequeVouchers.h"

#include "CGLTLSProcess.h"
#include "ZQChequeStatus.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "CZQSWinApp.h"
#include "ZQAdvanceForm.h"

#include <algorithm>

namespace {

const ZQChqStatusKind* kindOf(int group)
{
    for (const ZQChqStatusKind& k : ZQChqStatusKinds())
        if (k.postingGroup == group && group > 0)
            return &k;
    return nullptr;
}

QString bookAccount(CQDataSource& db, const QString& book)
{
    CQRowset rs(db);
    if (book.isEmpty() || !rs.Open(QStringLiteral("SELECT AccountCode FROM ZQBankBook WHERE BookNo = ?"), {book}) || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1).trimmed();
}

double value(CQRowset& doc, const char* column)
{
    const QString c = QLatin1String(column);
    return doc.FieldIndex(c) > 0 ? doc.GetFieldValueDouble(c) : 0.0;
}

// The VAT in a card cash-in's fee that the card company's tax invoices kept
// with it claim (its input-tax lines); none on a document that keeps none.
double feeVat(CQDataSource& db, CQRowset& doc, int source)
{
    CQRowset rs(db);
    return rs.Open(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE DocNo = ? AND SaveFrom = ? AND Source = ?"
                                  " AND COALESCE(IsCancel, 0) = 0"),
                   {doc.GetFieldValue(QStringLiteral("DocNo")).trimmed(), kZQCardFeeTaxFrom, source})
            && !rs.IsEOF()
        ? rs.GetFieldValueDouble(1)
        : 0.0;
}

// The parts of a cancellation's cheques by where each came from and where it
// sits. A cheque a live receipt (payment) held is owed again on that
// document's bills (the rows the engine put back); one a live deposit or
// advance took goes back against that deposit; any other (typed into the
// register, brought forward, of a cash sale, other income or expense) was
// owed on no bill here. A cheque not yet in the bank leaves the cheques on
// hand (issued); one the bank holds (cleared, or deposited again after a
// return) leaves the book, as the bank-book rule counts it.
// A status line's register row (the line keeps its key as text, which may
// carry thousands separators), for the register aliased c and the lines l.
const char* const kLineRow = "CAST(c.RowOrder AS TEXT) = REPLACE(COALESCE(l.ChqRowOrder, ''), ',', '')";

// The register row c is a cheque a live deposit or advance took (or paid).
QString depositHeld(const ZQChqStatusKind& k)
{
    const bool paid = k.reg == ZQChqRegister::Paid;
    const QString live = QStringLiteral("EXISTS (SELECT 1 FROM %1 d WHERE d.DocNo = c.DocNo AND COALESCE(d.IsCancel, 0) = 0)");
    return QStringLiteral("((c.SaveFrom = 0 AND %1) OR (c.SaveFrom = %2 AND %3))")
        .arg(live.arg(paid ? QStringLiteral("ZQAPDeposit") : QStringLiteral("ZQARDeposit")))
        .arg(kAdvanceMoneyFrom)
        .arg(live.arg(paid ? QStringLiteral("ZQAPDepositSpecial") : QStringLiteral("ZQARDepositSpecial")));
}

struct CancelParts {
    double owedAgain = 0, deposits = 0, rest = 0, notInBank = 0, fromBank = 0, returned = 0;
    // The exchange result the payment (receipt) booked on what is owed again,
    // taken back: a gain (debited back) or a loss (credited back).
    double gainBack = 0, lossBack = 0;
};

bool cancelParts(CQDataSource& db, const ZQChqStatusKind& k, const QString& docNo, CancelParts& parts)
{
    parts = {};
    const bool paid = k.reg == ZQChqRegister::Paid;
    const QString lines = QLatin1String(k.lineTable), reg = ZQChqRegisterTable(k.reg);
    // Received cheques leave the bank when cancelled cleared (1) or deposited
    // again (3); paid cheques come back to it when cancelled cleared (1).
    const QString inBank = paid ? QStringLiteral("l.CancelStatus = 1") : QStringLiteral("l.CancelStatus IN (1, 3)");
    // A received cheque the bank returned sits on the returned cheques'
    // account its return debited, neither on hand nor in the bank.
    const QString returned = paid ? QStringLiteral("1 = 0") : QStringLiteral("l.CancelStatus = 4");
    const QString home = QStringLiteral("CASE WHEN COALESCE(l.HomeAmount, 0) <> 0 THEN l.HomeAmount ELSE l.ChqAmount END");
    CQRowset rs(db);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(SUM(%1), 0),"
                                " COALESCE(SUM(CASE WHEN %2 THEN %1 ELSE 0 END), 0),"
                                " COALESCE(SUM(CASE WHEN %3 OR %7 THEN 0 ELSE %1 END), 0),"
                                " COALESCE(SUM(CASE WHEN %3 THEN l.NetAmount ELSE 0 END), 0),"
                                " COALESCE(SUM(CASE WHEN %7 THEN %1 ELSE 0 END), 0)"
                                " FROM %4 l LEFT JOIN %5 c ON %6 WHERE l.DocNo = ?")
                     .arg(home, depositHeld(k), inBank, lines, reg, kLineRow, returned),
                 {docNo}))
        return false;
    if (rs.IsEOF())
        return true;
    const double total = rs.GetFieldValueDouble(1);
    parts.deposits = rs.GetFieldValueDouble(2);
    parts.notInBank = rs.GetFieldValueDouble(3);
    parts.fromBank = rs.GetFieldValueDouble(4);
    parts.returned = rs.GetFieldValueDouble(5);
    rs.Close();
    // What the bills owe again at their own rates, and the part of the faces
    // that paid them: a bill in foreign money settled at another rate leaves
    // the difference on the exchange accounts, where the payment (receipt)
    // put it. A supplier's bill worth more at its rate than the cheque paid
    // was a gain of the payment; a customer's, a loss of the receipt.
    if (!rs.Open(QStringLiteral("SELECT COALESCE(SUM(HomeAmount), 0), COALESCE(SUM(ChqHome), 0) FROM %1 WHERE DocNo = ?")
                     .arg(paid ? QStringLiteral("ZQChqOutCancelBill") : QStringLiteral("ZQChqInCancelBill")),
                 {docNo}))
        return false;
    const double faces = rs.IsEOF() ? 0.0 : rs.GetFieldValueDouble(2);
    parts.owedAgain = rs.IsEOF() ? 0.0 : rs.GetFieldValueDouble(1);
    parts.rest = std::max(0.0, total - faces - parts.deposits);
    const double over = ZQRound(parts.owedAgain - faces, ZQApp().AmountPoint);
    parts.gainBack = std::max(0.0, paid ? over : -over);
    parts.lossBack = std::max(0.0, paid ? -over : over);
    return true;
}

const bool registered = [] {
    for (const ZQChqStatusKind& k : ZQChqStatusKinds()) {
        if (k.postingGroup <= 0)
            continue;
        const int group = k.postingGroup;
        CGLTLSProcess::RegisterRoutine(group, [group](CGLTLSProcess& p) {
            return p.RoutineResult(ZQBuildVouchers(p, ZQChequeVoucherAdapter(group)));
        });
    }
    return true;
}();

} // namespace

ZQVoucherAdapter ZQChequeVoucherAdapter(int glGroup)
{
    ZQVoucherAdapter a;
    const ZQChqStatusKind* k = kindOf(glGroup);
    if (!k)
        return a;
    a.table = QString::fromLatin1(k->headerTable);
    a.source = k->glSource;
    a.partnerColumn.clear();
    const bool card = k->reg == ZQChqRegister::Card;
    const int source = k->glSource;
    // The conditions of the status documents' posting group:
    //  1 what reached the bank book (on the book's own account where it has one);
    //  2 the cheques' or card charges' amount;
    //  3 the fee; on a card cash-in the fee before its VAT, the VAT of the
    //    card company's tax invoice being claimed as input tax;
    //  4 (a card cash-in) that VAT, for the input-VAT account: without it the
    //    ledger would book as expense the VAT the tax register claims.
    //  and on a cancellation of cheques, by where each cheque came from
    //  (cancelParts): 4 what the partners owe (are owed) again on their
    //  bills, for the debt account; 5 the cheques of deposits and advances,
    //  for the deposit account; 6 the rest, owed on no bill; and by where
    //  each sat: 7 the cheques not in the bank (on hand, handed to the bank,
    //  issued not cleared), for the cheques' account; 8 what the bank gives
    //  back or takes (cleared, deposited again), on the book's own account;
    //  9 the received cheques the bank returned, for the account their
    //  return debited (the receivable, where they were owed apart from the
    //  bills until now); 10 the exchange gain and 11 the exchange loss that
    //  the payment or receipt booked on the bills owed again (4 at the bills'
    //  own rates, the cheques' faces in home money), taken back: 10 a debit
    //  on the gain account, 11 a credit on the loss account.
    const ZQChqStatusKind kind = *k;
    const bool cancels = k->cancelTyped;
    a.amount = [card, source, kind, cancels](CQDataSource& db, CQRowset& doc, int condition, QString& account) {
        if (cancels && condition >= 4 && condition <= 11) {
            CancelParts parts;
            if (!cancelParts(db, kind, doc.GetFieldValue(QStringLiteral("DocNo")).trimmed(), parts))
                return 0.0;
            switch (condition) {
            case 4: return parts.owedAgain;
            case 5: return parts.deposits;
            case 6: return parts.rest;
            case 7: return parts.notInBank;
            case 9: return parts.returned;
            case 10: return parts.gainBack;
            case 11: return parts.lossBack;
            default: {
                const QString own = bookAccount(db, doc.GetFieldValue(QStringLiteral("BookNo")).trimmed());
                if (!own.isEmpty())
                    account = own;
                return parts.fromBank;
            }
            }
        }
        switch (condition) {
        case 1: {
            const QString own = bookAccount(db, doc.GetFieldValue(QStringLiteral("BookNo")).trimmed());
            if (!own.isEmpty())
                account = own;
            return value(doc, "NetAmount");
        }
        case 2: return value(doc, card ? "SumCreditAmount" : "SumChqAmount");
        case 3: return value(doc, "SumExpend") - (card ? feeVat(db, doc, source) : 0.0);
        case 4: return card ? feeVat(db, doc, source) : 0.0;
        default: return 0.0;
        }
    };
    return a;
}

bool ZQChqCancelledDeposits(CQDataSource& db, const ZQChqStatusKind& kind, const QString& docNo, QStringList& deposits)
{
    deposits.clear();
    if (!kind.cancelTyped)
        return true;
    CQRowset rs(db);
    if (!rs.Open(QStringLiteral("SELECT DISTINCT c.DocNo FROM %1 l JOIN %2 c ON %3 WHERE l.DocNo = ? AND %4 ORDER BY c.DocNo")
                     .arg(QLatin1String(kind.lineTable), ZQChqRegisterTable(kind.reg), QLatin1String(kLineRow), depositHeld(kind)),
                 {docNo}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        deposits << rs.GetFieldValue(1).trimmed();
    return true;
}

void ZQRegisterChequeVouchers()
{
    (void)registered;
}
