/*
 * Checks a typed debt password against the user's ZQUSER row and stores the hash of a clear value
 * that matched. Empty input, no connection, no row or an empty stored value fail before any
 * comparison.
 */
#include "ZQDebtPassword.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQPassword.h"

namespace {
// Compares two texts in time that does not depend on where they differ.
bool sameText(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    // Sizes 2 and 3 give 1 here, so texts of different length differ even though the shorter is
    // padded with zeros.
    unsigned diff = unsigned(x.size() ^ y.size());
    for (int i = 0; i < qMax(x.size(), y.size()); ++i)
        diff |= unsigned(uchar(i < x.size() ? x[i] : 0) ^ uchar(i < y.size() ? y[i] : 0));
    return diff == 0;
}
} // namespace

bool ZQCheckDebtPassword(const QString& userCode, const QString& password, CQDataSource* users)
{
    CQDataSource& ds = users ? *users : ZQApp().UsersDatabase();
    if (password.isEmpty() || userCode.isEmpty() || !ds.IsConnect())
        return false;
    QString stored;
    {
        TRACEERR_OFF;
        CQRowset rs(ds);
        const bool found = rs.Open(QStringLiteral("SELECT DEBTPASSWORD FROM ZQUSER WHERE Code = ?"), {userCode})
                           && !rs.IsEOF();
        // Switched back on before the test of found, so the early return cannot leave it off.
        TRACEERR_ON;
        if (!found)
            return false;
        stored = rs.GetFieldValue(QStringLiteral("DEBTPASSWORD"));
    }
    if (stored.isEmpty())
        return false;
    if (ZQIsPasswordHash(stored))
        return ZQPasswordVerify(password, stored);
    if (!sameText(password, stored))
        return false;
    // An older clear value: keep only its hash from now on.
    ds.Execute(QStringLiteral("UPDATE ZQUSER SET DEBTPASSWORD = ? WHERE Code = ?"), {ZQPasswordHash(password), userCode});
    return true;
}

