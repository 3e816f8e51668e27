#include "ZQBankBookNumber.h"

#include "ZQBankBookRule.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQPostingUtil.h"

#include <QStringList>
#include <utility>

namespace {

// Table, book column and the condition of the rows that hold a book number.
struct Holder {
    QString table, column, condition;
};

QList<Holder> holders(CQDataSource& ds)
{
    QList<Holder> all;
    // The book master, the registers and the status documents' headers.
    for (const char* t : {"ZQChqIn", "ZQChqOut", "ZQCreditCard", "ZQChqInDeposit", "ZQChqInPass", "ZQChqInReturn",
                          "ZQChqInDeposit2", "ZQChqInCancel", "ZQChqInSale", "ZQChqOutPass", "ZQChqOutCancel",
                          "ZQCreditPass", "ZQCreditCancel", "ZQChqInDeposSub", "ZQCreditCancelSub"})
        all.append({QString::fromLatin1(t), QStringLiteral("BookNo"), QString()});
    // The book a paid cheque is drawn on, in money lines, prepared payments and
    // the cheque lines of vouchers; the transfers of prepared payments.
    for (const char* t : {"ZQPayMoney", "ZQPayMoney2", "ZQGLChq"})
        all.append({QString::fromLatin1(t), QStringLiteral("BookNo"), QString()});
    all.append({QStringLiteral("ZQPayMoney2"), QStringLiteral("RefNo"), QStringLiteral("PaymentType = 3")});
    // Every table the bank-book rule counts, with its own condition on money lines.
    for (const ZQBankMovementSource& s : ZQBankMovementSources()) {
        const bool moneyLine = QLatin1String(s.bookColumn) == QLatin1String("RefNo");
        all.append({QString::fromLatin1(s.table), QString::fromLatin1(s.bookColumn),
                    moneyLine ? QStringLiteral("PaymentType = 3") : QString()});
    }
    // A status line keeps the book its cheque showed before the line moved it,
    // which taking the line back restores.
    for (const QString& t : {QStringLiteral("ZQChqInDeposSub"), QStringLiteral("ZQCreditCancelSub")})
        all.append({t, QStringLiteral("OrgBookNo"), QString()});
    for (const ZQBankMovementSource& s : ZQBankMovementSources())
        if (s.numberColumn)
            all.append({QString::fromLatin1(s.table), QStringLiteral("OrgBookNo"), QString()});
    QList<Holder> present;
    const ZQDialect& d = ds.Dialect();
    for (const Holder& h : std::as_const(all)) {
        bool seen = false;
        for (const Holder& p : std::as_const(present))
            seen = seen || (p.table.compare(h.table, Qt::CaseInsensitive) == 0 && p.column.compare(h.column, Qt::CaseInsensitive) == 0);
        if (!seen && d.TableExists(ds, h.table) && d.ColumnExists(ds, h.table, h.column))
            present << h;
    }
    return present;
}

QString where(const Holder& h)
{
    return h.column + QStringLiteral(" = ?") + (h.condition.isEmpty() ? QString() : QStringLiteral(" AND ") + h.condition);
}

} // namespace

bool ZQChangeBankBookNo(CQDataSource& ds, const QString& oldNo, const QString& newNo, QString* error)
{
    QString why;
    const bool ok = ZQRunInTransaction(&ds, why, [&](CQDataSource& d) {
        if (!ZQLockRows(d, QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), {oldNo, newNo}))
            return false;
        CQRowset rs(d);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQBankBook WHERE BookNo = ?"), {newNo}) || rs.IsEOF())
            return false;
        if (rs.GetFieldValueInt(1) > 0) {
            why = QStringLiteral("the number %1 belongs to another book").arg(newNo);
            return false;
        }
        rs.Close();
        if (d.Execute(QStringLiteral("UPDATE ZQBankBook SET BookNo = ? WHERE BookNo = ?"), {newNo, oldNo}) != 1) {
            why = QStringLiteral("there is no book %1").arg(oldNo);
            return false;
        }
        for (const Holder& h : holders(d))
            if (d.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(h.table, h.column, where(h)), {newNo, oldNo}) < 0)
                return false;
        return true;
    });
    if (error)
        *error = why;
    return ok;
}

long ZQBankBookUses(CQDataSource& ds, const QString& bookNo)
{
    long n = 0;
    for (const Holder& h : holders(ds)) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(h.table, where(h)), {bookNo}))
            return -1;
        n += rs.IsEOF() ? 0 : rs.GetFieldValueInt(1);
    }
    return n;
}
