// A company file with pages of random bytes in its middle: the log-on finds
// it damaged and says so, naming the file and what to do; it opens read-only
// when the user asks, every save is then refused with that reason and the
// file stays as it was; the System menu's full check tells a sound file from
// a damaged one.

#include "ShellFixtureTest.h"
#include "ZQCommandDispatch.h"
#include "ZQTestDbReports.h"
#include "ZQToolCommands.h"
#include "ZQUnitOfWorkRunner.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>

namespace {

QByteArray fileHash(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Eight pages of random bytes from the middle of the file on, none of them a
// page of the schema's own table (a file whose schema cannot be read is not
// opened at all, and where its pages lie moves as the schema grows).
void damage(const QString& file)
{
    QSet<qint64> schemaPages;
    {
        CQDataSource ds;
        ZQConnParams p;
        p.provider = ZQProvider::SQLite;
        p.file = file;
        ASSERT_TRUE(ds.Connect(p)) << ds.GetLastError().toStdString();
        CQRowset rs(ds);
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'sqlite_schema'"), QVariantList{}))
            << ds.GetLastError().toStdString();
        for (; !rs.IsEOF(); rs.FetchRow())
            schemaPages.insert(rs.GetFieldValueInt64(QStringLiteral("pageno")));
        ASSERT_FALSE(schemaPages.isEmpty());
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray head = f.read(100);
    ASSERT_EQ(head.left(15), QByteArray("SQLite format 3"));
    int pageSize = (quint8(head[16]) << 8) | quint8(head[17]);
    if (pageSize == 1)
        pageSize = 65536;
    const qint64 pages = f.size() / pageSize;
    ASSERT_GT(pages, 40);
    QByteArray noise(pageSize, Qt::Uninitialized);
    int written = 0;
    for (qint64 page = pages / 2 + 1; page <= pages && written < 8; ++page) { // pages are numbered from 1
        if (schemaPages.contains(page))
            continue;
        for (char& c : noise)
            c = char(QRandomGenerator::global()->bounded(256));
        ASSERT_TRUE(f.seek((page - 1) * pageSize));
        ASSERT_EQ(f.write(noise), noise.size());
        ++written;
    }
    ASSERT_EQ(written, 8);
}

QString integrity(const QString& file)
{
    CQDataSource ds;
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = file;
    if (!ds.Connect(p))
        return ds.GetLastError();
    TRACEERR_OFF;
    const QStringList found = ZQCheckDatabaseFile(ds, true);
    TRACEERR_ON;
    return found.isEmpty() ? QStringLiteral("ok") : found.first();
}

struct DamagedWorld {
    ShellWorld w;
    QString file;
    DamagedWorld()
    {
        file = w.AddSqliteCompany(QStringLiteral("Alpha"));
        w.AddUser(QStringLiteral("CLERK"), QStringLiteral("pw-1"));
        w.AddUser(QStringLiteral("ADMIN"), QStringLiteral("admin-pw"), 1);
    }
    ZQTestDbReports reports;
};

} // namespace

TEST(ShellDamagedFile, TheLogOnFindsADamagedFileAndOpensItOnlyToRead)
{
    DamagedWorld d;
    ShellWorld& w = d.w;
    damage(d.file);
    ASSERT_NE(integrity(d.file), QStringLiteral("ok")) << "the file is damaged";
    const QByteArray before = fileHash(d.file);
    w.Start();

    // Not opened: said so, naming the file.
    w.QueueLogon(QStringLiteral("Alpha"), QStringLiteral("CLERK"), QStringLiteral("pw-1"));
    w.ui->Answer(IDNO);
    w.ui->Answer(IDOK);
    EXPECT_EQ(w.app->IsConnect(), 0);
    ASSERT_EQ(w.ui->Messages().size(), 2) << w.ui->Messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(w.ui->Messages()[0].contains(d.file)) << w.ui->Messages()[0].toStdString();
    EXPECT_TRUE(w.ui->Messages()[0].contains(QStringLiteral("restore its latest backup"))) << w.ui->Messages()[0].toStdString();
    EXPECT_TRUE(w.ui->Messages()[1].contains(d.file)) << w.ui->Messages()[1].toStdString();
    EXPECT_TRUE(w.ui->Messages()[1].contains(QStringLiteral("so it was not opened"))) << w.ui->Messages()[1].toStdString();
    w.ui->Clear();

    // Opened read-only: what it holds can be read, nothing can be saved.
    w.QueueLogon(QStringLiteral("Alpha"), QStringLiteral("CLERK"), QStringLiteral("pw-1"));
    w.ui->Answer(IDYES);
    for (int i = 0; i < 20; ++i)
        w.ui->Answer(IDOK);
    ASSERT_EQ(w.app->IsConnect(), 1);
    CQDataSource& ds = w.app->CompanyDataSource();
    w.ui->Clear();
    {
        CQRowset rs(ds);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT CompanyName FROM ZQConfigurations")));
    }
    w.ui->Answer(IDOK);
    w.ui->Answer(IDOK);
    EXPECT_FALSE(ZQRunUnitOfWorkOrTell(nullptr, ds, [&] {
        return ds.Execute(QStringLiteral("UPDATE ZQConfigurations SET CompanyName = ?"), {QStringLiteral("Beta")}) >= 0;
    }));
    ASSERT_EQ(w.ui->Messages().size(), 2) << w.ui->Messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(w.ui->Messages()[0].startsWith(w.app->GetMyRes(QStringLiteral("DB_FAULT_DAMAGED")))) << w.ui->Messages()[0].toStdString();
    EXPECT_TRUE(w.ui->Messages()[0].contains(w.app->GetMyRes(QStringLiteral("COMPANY_FILE_READ_ONLY")).arg(d.file)))
        << w.ui->Messages()[0].toStdString();
    EXPECT_EQ(w.ui->Messages()[1], w.app->GetMyRes(QStringLiteral("SAVE_NOT_COMPLETE")));
    // Not even a statement outside a unit writes.
    TRACEERR_OFF;
    EXPECT_LT(ds.Execute(QStringLiteral("DELETE FROM ZQPeriod")), 0);
    TRACEERR_ON;
    w.app->ExitInstance();
    EXPECT_EQ(fileHash(d.file), before) << "the damaged file was written to";
}

TEST(ShellDamagedFile, TheSystemMenusCheckTellsASoundFileFromADamagedOne)
{
    DamagedWorld d;
    ShellWorld& w = d.w;
    w.Start();
    w.QueueLogon(QStringLiteral("Alpha"), QStringLiteral("ADMIN"), QStringLiteral("admin-pw"));
    ASSERT_EQ(w.app->IsConnect(), 1);
    w.ui->Clear();
    w.ui->Answer(IDOK);
    ZQRunCommand(33726);
    ASSERT_EQ(w.ui->Messages().size(), 1);
    EXPECT_EQ(w.ui->Messages()[0], w.app->GetMyRes(QStringLiteral("COMPANY_FILE_SOUND")).arg(d.file));
    // Damaged while open: the pages the connection holds in memory let go,
    // so that the check reads the file as it now is.
    damage(d.file);
    EXPECT_GE(w.app->CompanyDataSource().Execute(QStringLiteral("PRAGMA shrink_memory")), 0);
    w.ui->Clear();
    w.ui->Answer(IDOK);
    ZQRunCommand(33726);
    ASSERT_EQ(w.ui->Messages().size(), 1);
    EXPECT_TRUE(w.ui->Messages()[0].startsWith(w.app->GetMyRes(QStringLiteral("COMPANY_FILE_CHECK_FOUND")).arg(d.file).section(QLatin1Char('\n'), 0, 0)))
        << w.ui->Messages()[0].toStdString();
    EXPECT_FALSE(w.app->CompanyDataSource().WritesRefused().isEmpty()) << "kept from writing from now on";
    w.app->ExitInstance();
}
