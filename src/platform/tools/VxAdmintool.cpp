/*
 * Sets the password of a PostgreSQL role with one ALTER ROLE statement run through the caller's
 * data source. ChangeOwnerPassword() settles the role and the password, asking when none was
 * passed, and OwnerPasswordStatement() builds the text. A missing connection or a cancelled input
 * returns 0 silently; the other outcomes are told in a message box.
 */
#include "VxAdmintool.h"

#include "ZQDataAccess.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

namespace VxAdmintool {

QString OwnerPasswordStatement(const QString& role, const QString& password)
{
    QString ident = role;
    // Inside a quoted identifier a double quote is written twice: a"b becomes a""b.
    ident.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // One arg() call fills both places, so a "%2" inside the role name is not replaced by the
    // password.
    return QStringLiteral("ALTER ROLE \"%1\" WITH PASSWORD %2").arg(ident, ZQQuote(password));
}

int ChangeOwnerPassword(const QString& uid, CQDataSource& ds, const QString& newPassword)
{
    if (!ds.IsConnect())
        return 0;
    if (ds.Provider() != ZQProvider::PostgreSQL) {
        AfxMessageBox(ZQRes(QStringLiteral("OWNER_PASSWORD_NOT_APPLICABLE")), MB_ICONINFORMATION);
        return 0;
    }
    const QString role = uid.isEmpty() ? ds.GetUID() : uid;
    QString pw = newPassword;
    if (pw.isEmpty()) {
        const QString caption = ZQRes(QStringLiteral("CHANGE_OWNER_PASSWORD"));
        QString again;
        if (!ZQUi().GetText(nullptr, caption, ZQRes(QStringLiteral("NEW_PASSWORD")), pw, true))
            return 0;
        if (!ZQUi().GetText(nullptr, caption, ZQRes(QStringLiteral("CONFIRM_PASSWORD")), again, true)) {
            pw.fill(QLatin1Char(' '));
            return 0;
        }
        const bool same = pw == again;
        again.fill(QLatin1Char(' '));
        if (!same) {
            pw.fill(QLatin1Char(' '));
            AfxMessageBox(ZQRes(QStringLiteral("PASSWORD_NOT_MATCH")), MB_ICONWARNING);
            return 0;
        }
    }
    // After asking, this is reached when both inputs were left empty, since they match.
    if (pw.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("PASSWORD_EMPTY")), MB_ICONWARNING);
        return 0;
    }
    QString sql = OwnerPasswordStatement(role, pw);
    // The statement holds the password: the data layer must not report it.
    TRACEERR_OFF;
    const long n = ds.Execute(sql);
    TRACEERR_ON;
    sql.fill(QLatin1Char(' '));
    QString err = ds.GetLastError();
    // The server may quote the statement in its message, and such a text is dropped whole. pw is
    // not empty here; an empty one would match every message.
    if (err.contains(pw))
        err.clear();
    pw.fill(QLatin1Char(' '));
    if (n < 0) {
        AfxMessageBox(ZQRes(QStringLiteral("OWNER_PASSWORD_FAILED")) + (err.isEmpty() ? QString() : QStringLiteral("\n") + err),
                      MB_ICONERROR);
        return 0;
    }
    AfxMessageBox(ZQRes(QStringLiteral("OWNER_PASSWORD_CHANGED")), MB_ICONINFORMATION);
    return 1;
}

} // namespace VxAdmintool
