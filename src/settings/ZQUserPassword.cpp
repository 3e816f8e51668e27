/*
 * Proves and changes a user's log-on password along one of two paths, which ZQLogonOnServer picks
 * anew on each call. With a connected PostgreSQL company the login role itself is tried or
 * changed; otherwise the hash in ZQUSER is read or written. Both functions turn away a blank user
 * code or an empty password before they touch a database.
 */
#include "ZQUserPassword.h"

#include "CZQSWinApp.h"
#include "VxAdmintool.h"
#include "ZQDataAccess.h"
#include "ZQPassword.h"
#include "ZQUnitOfWorkRunner.h"

bool ZQLogonOnServer()
{
    const CQDataSource& company = ZQApp().CompanyDataSource();
    return company.IsConnect() && company.Provider() == ZQProvider::PostgreSQL;
}

bool ZQCheckLogonPassword(const QString& userCode, const QString& password)
{
    if (userCode.trimmed().isEmpty() || password.isEmpty())
        return false;
    TRACEERR_OFF;
    bool ok = false;
    if (ZQLogonOnServer()) {
        // The server is the judge: a second connection as that login with the password.
        ZQConnParams p = ZQApp().CompanyDataSource().Params();
        p.user = userCode;
        p.password = password;
        CQDataSource probe;
        ok = probe.Connect(p) != 0;
        probe.Disconnect();
        p.password.fill(QLatin1Char(' '));
    } else {
        CQDataSource& users = ZQApp().UsersDatabase();
        CQRowset rs(users);
        // The order of the tests matters: the hash is read only once the database is connected,
        // the query has opened and a row was found, so an unknown user simply fails the check.
        ok = users.IsConnect() && rs.Open(QStringLiteral("SELECT PasswordHash FROM ZQUSER WHERE Code = ?"), {userCode})
             && !rs.IsEOF() && ZQPasswordVerify(password, rs.GetFieldValue(1).trimmed());
    }
    TRACEERR_ON;
    return ok;
}

bool ZQSetLogonPassword(const QString& userCode, const QString& password, QString* error)
{
    if (error)
        error->clear();
    if (userCode.trimmed().isEmpty() || password.isEmpty())
        return false;
    if (ZQLogonOnServer()) {
        // The server is handed the login's verifier, not the password itself.
        CQDataSource& company = ZQApp().CompanyDataSource();
        QString sql = VxAdmintool::OwnerPasswordStatement(userCode, ZQScramVerifier(password));
        TRACEERR_OFF;
        const bool ok = ZQRunUnitOfWork(company, [&] { return company.Execute(sql) >= 0; });
        TRACEERR_ON;
        sql.fill(QLatin1Char(' '));
        if (!ok && error) {
            *error = company.GetLastError();
            // The server's message may quote the failed statement, verifier included. Such a
            // message is dropped whole, and the caller then gets false with an empty reason.
            if (error->contains(QLatin1String("SCRAM-SHA-256$")))
                error->clear();
        }
        return ok;
    }
    CQDataSource& users = ZQApp().UsersDatabase();
    if (!users.IsConnect())
        return false;
    const QString hash = ZQPasswordHash(password);
    TRACEERR_OFF;
    const bool ok = ZQRunUnitOfWork(users, [&] {
        // Exactly one row must change: a code without a ZQUSER row updates 0 rows and counts as a
        // failure.
        return users.Execute(QStringLiteral("UPDATE ZQUSER SET PasswordHash = ? WHERE Code = ?"), {hash, userCode}) == 1;
    });
    TRACEERR_ON;
    if (!ok && error)
        *error = users.GetLastError();
    return ok;
}
