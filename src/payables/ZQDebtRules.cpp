/*
 * Decides from a debt's stored row, and then from the documents that name it, whether an edit,
 * delete or cancel must be refused, and answers with the text key of the refusal. The checks run
 * in a fixed order and the first one that applies and has a key for the work wins; a missing key
 * lets control fall to the next check. An empty answer can also mean a failed read, so failed has
 * to be tested before the work goes on.
 */
#include "ZQDebtRules.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQFrameworkHelpers.h"

QString ZQDebtRefusal(CQDataSource& ds, const ZQDebtRules& r, const std::vector<ZQDebtUse>& uses, const QString& docNo,
                      ZQDebtWork work, int digits, bool* failed)
{
    *failed = false;
    auto key = [&](const ZQDebtKeys& keys) {
        const char* k = keys[int(work)];
        return k ? QString::fromLatin1(k) : QString();
    };
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(IsConfirm, 0), COALESCE(IsCancel, 0), NetDebtAmount, BillBalance,"
                                " PayBillAmount, COALESCE(%1, 0), %2 FROM %3 WHERE DocNo = ?")
                     .arg(QLatin1String(r.billedColumn), r.temporary ? QStringLiteral("BillTemporary") : QStringLiteral("NetDebtAmount"),
                          QLatin1String(r.table)),
                 {docNo})) {
        *failed = true;
        return QString();
    }
    if (rs.IsEOF())
        return QString();
    // Fields count from 1 in SELECT order. Without BillTemporary the seventh is the net amount
    // again, so its comparison below cannot refuse. With a net of 1000 and a BillBalance of 600
    // the paid key applies.
    const double net = rs.GetFieldValueDouble(3);
    QString k;
    if (rs.GetFieldValueInt(1) == 1 && !(k = key(r.keys.confirmed)).isEmpty())
        return k;
    if (rs.GetFieldValueInt(2) == 1 && !(k = key(r.keys.cancelled)).isEmpty())
        return k;
    // Something paid, or taken by a temporary receipt.
    if (!IsDoubleEqual(rs.GetFieldValueDouble(4), net, digits) || !IsDoubleEqual(rs.GetFieldValueDouble(7), net, digits))
        if (!(k = key(r.keys.paid)).isEmpty())
            return k;
    // Any of it on a billing note: a new amount would drop the billed share.
    if (rs.GetFieldValueInt(6) == 1 || !IsDoubleEqual(rs.GetFieldValueDouble(5), net, digits))
        if (!(k = key(r.keys.billed)).isEmpty())
            return k;
    if (r.returnsTable && ds.Dialect().TableExists(ds, QLatin1String(r.returnsTable))) {
        CQRowset ret(ds);
        if (!ret.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE InvoiceNo = ? AND BillType = ? AND COALESCE(IsCancel, 0) = 0"
                                     " AND COALESCE(TransState, 0) = 0")
                          .arg(QLatin1String(r.returnsTable)),
                      {docNo, r.returnsBillType})) {
            *failed = true;
            return QString();
        }
        if (ret.GetFieldValueInt(1) > 0 && !(k = key(r.keys.returned)).isEmpty())
            return k;
    }
    // Work without a key here does not run the count at all.
    if (!(k = key(r.keys.used)).isEmpty()) {
        const int n = ZQCountDebtUses(ds, docNo, uses);
        if (n < 0)
            *failed = true;
        else if (n > 0)
            return k;
    }
    return QString();
}
