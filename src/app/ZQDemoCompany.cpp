#include "ZQDemoCompany.h"
#include "ZQDataAccess.h"
#include "ZQLocalDb.h"
#include "ZQPassword.h"
#include "ZQRegistry.h"
#include "ZQSchema.h"
#include "ZQSampleData.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace {
const char* kCompanyName = "Demo Company";
const char* kAdmin = "ADMIN";

} // namespace

bool ZQOpenYearPeriods(CQDataSource& company, int year)
{
    CQUnitOfWork uow(company);
    if (company.Execute(QStringLiteral("DELETE FROM ZQPeriod")) < 0)
        return false;
    for (int month = 1; month <= 12; ++month) {
        const QDate start(year, month, 1);
        const QDate stop = start.addMonths(1).addDays(-1);
        if (company.Execute(QStringLiteral("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (?, ?, ?, 1)"),
                            {month, start.toString(QStringLiteral("yyyy/MM/dd")), stop.toString(QStringLiteral("yyyy/MM/dd"))})
            != 1)
            return false;
    }
    return uow.Commit();
}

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
    // The periods are made after the sample rows and from the clock, so the
    // company is current whenever it is made, whatever periods the sample holds.
    if (!company.Connect(p) || !ZQApplyCompanySchema(company, &r.error) || !ZQLoadSampleRows(company, &r.error)
        || !ZQOpenYearPeriods(company, QDate::currentDate().year())) {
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

void ZQRememberDemoLogon(const ZQDemoResult& demo)
{
    if (!demo.error.isEmpty() || demo.companyName.isEmpty())
        return;
    const QString key = QStringLiteral("LOGIN_DEFAULT");
    if (ZQRegGetValue(key).toString().isEmpty())
        ZQRegSetValue(key, demo.companyName + QLatin1Char('^') + demo.userCode);
}
