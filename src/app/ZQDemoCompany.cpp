#include "ZQDemoCompany.h"

#include "ZQDataAccess.h"
#include "ZQLocalDb.h"
#include "ZQPassword.h"
#include "ZQRegistry.h"
#include "ZQSchema.h"
#include "ZQSampleData.h"
#include "ZQTexts.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <future>

namespace {
const char* kCompanyName = "Demo Company";
const char* kAdmin = "ADMIN";

// The sample database's tables that hold rows, copied into the new company
// as the sample import copies them.
bool importSample(CQDataSource& company, const QString& path, QString* error, const std::function<void(int)>& progress)
{
    CQDataSource sample;
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = path;
    if (!sample.Connect(p)) {
        *error = sample.GetLastError();
        return false;
    }
    const ZQSampleImportResult r = ZQImportSampleData(sample, company, [&progress](int done, int total) {
        if (progress && total > 0)
            progress(60 + done * 40 / total);
    });
    if (!r.ok)
        *error = r.error;
    return r.ok;
}

} // namespace

ZQDemoResult ZQEnsureDemoCompany(CQDataSource& local, const QString& password, const std::function<void(int)>& progress)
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

    // The administrator's password is hashed (a tenth of a second of work
    // by design) while the company is made.
    const QString admin = password.isEmpty() ? ZQGeneratePassword() : password;
    std::future<QString> adminHash = std::async(std::launch::async, [admin] { return ZQPasswordHash(admin); });

    const QString folder = QDir(ZQDataFolder()).filePath(QStringLiteral("companies"));
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("demo.db"));
    QFile::remove(file);
    CQDataSource company;
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = file;
    p.create = true;
    // Made as a company of the creation dialog is, then given the sample
    // import: the periods of the current year, the configuration settings,
    // and the sample's masters, ledger and documents.
    auto step = [&progress](int percent) {
        if (progress)
            progress(percent);
        return true;
    };
    // The sample database, when it is to be made, starts as a copy of the
    // company's schema, applied once for both.
    QString sample;
    auto ensureSample = [&] {
        if (progress)
            progress(-1);
        sample = ZQEnsureExampleDataFrom(ZQDataFolder(), company, &r.error);
        return !sample.isEmpty();
    };
    if (!step(0) || !company.Connect(p) || !ZQApplyCompanySchema(company, &r.error) || !step(30) || !ensureSample()
        || !ZQStartNewCompany(company, QString(), QDate::currentDate().year(), &r.error) || !step(50)
        || !importSample(company, sample, &r.error, progress)) {
        if (r.error.isEmpty())
            r.error = company.GetLastError();
        return r;
    }
    // A demo prints as often as it is tried, a PDF to look at included: the
    // number of prints a document allows is the company's to set.
    company.Execute(QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = 0"));
    company.Disconnect();

    r.password = admin;
    CQUnitOfWork uow(local);
    ZQAddCompany(local, {file, QString(), r.companyName, QString::fromLatin1(kZQProviderSQLite)});
    local.Execute(QStringLiteral("DELETE FROM ZQUSER WHERE Code = ?"), {r.userCode});
    local.Execute(QStringLiteral("INSERT INTO ZQUSER (Code, Name, UserNo, PasswordHash, IsAdmin, DEBTPASSWORD) "
                                 "VALUES (?, ?, 0, ?, 1, '')"),
                  {r.userCode, QStringLiteral("Administrator"), adminHash.get()});
    if (!uow.Commit()) {
        r.error = local.GetLastError();
        r.password.clear();
        return r;
    }
    r.created = true;
    step(100);
    return r;
}

namespace {
ZQDemoResult& madeDemo()
{
    static ZQDemoResult demo;
    return demo;
}
} // namespace

void ZQRememberDemoLogon(const ZQDemoResult& demo)
{
    if (!demo.error.isEmpty() || demo.companyName.isEmpty())
        return;
    if (demo.created)
        madeDemo() = demo;
    const QString key = QStringLiteral("LOGIN_DEFAULT");
    if (ZQRegGetValue(key).toString().isEmpty())
        ZQRegSetValue(key, demo.companyName + QLatin1Char('^') + demo.userCode);
}

QString ZQDemoLogonHint(const QString& company)
{
    const ZQDemoResult& d = madeDemo();
    if (!d.created || d.password.isEmpty() || company.trimmed().compare(d.companyName, Qt::CaseInsensitive) != 0)
        return QString();
    return ZQRes(QStringLiteral("LOGON_DEMO_HINT")).arg(d.userCode, d.password);
}
