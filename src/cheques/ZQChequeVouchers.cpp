#include "ZQChequeVouchers.h"

#include "CGLTLSProcess.h"
#include "ZQChequeStatus.h"
#include "ZQDataAccess.h"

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
    a.amount = [card, source](CQDataSource& db, CQRowset& doc, int condition, QString& account) {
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

void ZQRegisterChequeVouchers()
{
    (void)registered;
}
