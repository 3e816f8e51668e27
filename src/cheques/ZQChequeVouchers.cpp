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
    a.amount = [card](CQDataSource& db, CQRowset& doc, int condition, QString& account) {
        switch (condition) {
        case 1: {
            const QString own = bookAccount(db, doc.GetFieldValue(QStringLiteral("BookNo")).trimmed());
            if (!own.isEmpty())
                account = own;
            return value(doc, "NetAmount");
        }
        case 2: return value(doc, card ? "SumCreditAmount" : "SumChqAmount");
        case 3: return value(doc, "SumExpend");
        default: return 0.0;
        }
    };
    return a;
}

void ZQRegisterChequeVouchers()
{
    (void)registered;
}
