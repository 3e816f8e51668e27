#include "ZQDemoCompany.h"
#include "ZQDataAccess.h"
#include "ZQLocalDb.h"
#include "ZQPassword.h"
#include "ZQSchema.h"
#include "ZQSampleData.h"

#include <QDir>
#include <QFile>

namespace {
const char* kCompanyName = "Demo Company";
const char* kAdmin = "ADMIN";

} // namespace

ZQDemoResult ZQEnsureDemoCompany(CQDataSource& local, const QString& password)
{
    ZQDemoResult r;
    r.companyName = QString::fromLatin1(kCompanyName);
    r.userCode = QString::fromLatin1(kAdmin);
    CQRowset rs(local);
    if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM DBCONNECTION"))) {
        r.error = local.GetLastError();
        return r;
    }
    if (rs.GetFieldValueInt(1) > 0)
        return r;

    const QString folder = QDir(ZQDataFolder()).filePath(QStringLiteral("companies"));
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("demo.db"));
    QFile::remove(file);
    CQDataSource company;
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = file;
    p.create = true;
    if (!company.Connect(p) || !ZQApplyCompanySchema(company, &r.error) || !ZQLoadSampleRows(company, &r.error)) {
        if (r.error.isEmpty())
            r.error = company.GetLastError();
        return r;
    }
    company.Disconnect();

    r.password = password.isEmpty() ? ZQGeneratePassword() : password;
    CQUnitOfWork uow(local);
    ZQAddCompany(local, {file, QString(), r.companyName, QString::fromLatin1(kZQProviderSQLite)});
    local.Execute(QStringLiteral("DELETE FROM ZQUSER WHERE Code = ?"), {r.userCode});
    local.Execute(QStringLiteral("INSERT INTO ZQUSER (Code, Name, UserNo, PasswordHash, IsAdmin, DEBTPASSWORD) "
                                 "VALUES (?, ?, 0, ?, 1, '')"),
                  {r.userCode, QStringLiteral("Administrator"), ZQPasswordHash(r.password)});
    if (!uow.Commit()) {
        r.error = local.GetLastError();
        r.password.clear();
        return r;
    }
    r.created = true;
    return r;
}
