/*
 * Turns stored bank and cash documents into ledger vouchers. Start-up code registers one routine
 * for each row of kKinds; when a routine runs, it makes a new adapter for its group and passes it
 * to the shared voucher builder. The adapter's two callbacks read the document row and look up the
 * book's account at that moment, so no state is kept between vouchers.
 */
#include "ZQBankVouchers.h"

#include "CGLTLSProcess.h"
#include "ZQDataAccess.h"

namespace {

struct Kind {
    int group, source;
    const char* table;
    bool into;          // money enters the book
    bool transfer;      // two books, no own account
};
const Kind kKinds[] = {
    {20, 14, "ZQCashBankIn", true, false},  {21, 15, "ZQCashBankOut", false, false},
    {22, 16, "ZQBankExpense", false, false}, {23, 17, "ZQBankIncome", true, false},
    {24, 18, "ZQBankTransfer", false, true},
};

const Kind* kindOf(int group)
{
    for (const Kind& k : kKinds)
        if (k.group == group)
            return &k;
    return nullptr;
}

QString field(CQRowset& doc, const char* column)
{
    const QString c = QLatin1String(column);
    // Columns count from 1, so an index of 0 or less means the row has no such column, and the
    // field then reads as empty.
    return doc.FieldIndex(c) > 0 ? doc.GetFieldValue(c).trimmed() : QString();
}

QString bookAccount(CQDataSource& db, const QString& book)
{
    CQRowset rs(db);
    // No book, a failed query and an unknown book all give an empty account; callers can't tell
    // them apart.
    if (book.isEmpty() || !rs.Open(QStringLiteral("SELECT AccountCode FROM ZQBankBook WHERE BookNo = ?"), {book}) || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1).trimmed();
}

// The accounts the money enters and leaves.
void accounts(CQDataSource& db, CQRowset& doc, const Kind& k, QString& into, QString& from)
{
    if (k.transfer) {
        into = bookAccount(db, field(doc, "ToBook"));
        from = bookAccount(db, field(doc, "FromBook"));
        return;
    }
    const QString book = bookAccount(db, field(doc, "BookNo")), own = field(doc, "AccountCode");
    // Group 20 puts the book's account in into and AccountCode in from; group 21 swaps the two.
    into = k.into ? book : own;
    from = k.into ? own : book;
}

} // namespace

ZQVoucherAdapter ZQBankVoucherAdapter(int glGroup)
{
    ZQVoucherAdapter a;
    const Kind* k = kindOf(glGroup);
    if (!k)
        return a;
    const Kind kind = *k;
    a.table = QString::fromLatin1(kind.table);
    a.source = kind.source;
    a.partnerColumn.clear();
    if (kind.group == 20)
        a.kindCondition = QStringLiteral("COALESCE(IsBankBalance, 0) = 0");
    a.amount = [kind](CQDataSource& db, CQRowset& doc, int condition, QString& account) {
        if (condition < 1 || condition > 3)
            return 0.0;
        if (condition > 1) {
            QString into, from;
            accounts(db, doc, kind, into, from);
            const QString& own = condition == 2 ? into : from;
            // A book without an account leaves the format line's own account standing instead of
            // blanking it.
            if (!own.isEmpty())
                account = own;
        }
        return doc.GetFieldValueDouble(QStringLiteral("Amount"));
    };
    a.ownFormat = [kind](CQDataSource& db, CQRowset& doc, QString& book, QString& description,
                         QList<ZQVoucherAdapter::FormatLine>& lines) {
        book = field(doc, "GLBookCode");
        description.clear();
        QString into, from;
        accounts(db, doc, kind, into, from);
        // Conditions 2 and 3 are the ones the amount callback answers, so both roads agree on
        // which account is which.
        lines = {{2, 0, into}, {3, 1, from}};
        return !book.isEmpty();
    };
    return a;
}

namespace {

const bool registered = [] {
    for (const Kind& k : kKinds) {
        // Copied by value, because the inner lambda runs long after this loop has ended.
        const int group = k.group;
        CGLTLSProcess::RegisterRoutine(group, [group](CGLTLSProcess& p) {
            return p.RoutineResult(ZQBuildVouchers(p, ZQBankVoucherAdapter(group)));
        });
    }
    return true;
}();

} // namespace

void ZQRegisterBankVouchers()
{
    (void)registered;
}
