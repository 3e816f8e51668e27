/*
 * Settles where the local SQLite files lie, opens the companies and users database there, and
 * turns a company row into a connection string. Both path functions build on ZQDataFolder, and
 * ZQOpenLocalDb connects before it applies the schema below. ZQAddCompany needs a data source
 * opened that way, since it writes DBCONNECTION. The folder set by ZQSetDataFolder is shared by
 * the whole process, so it has to be set before a path is asked for.
 */
#include "ZQLocalDb.h"
#include "ZQDataAccess.h"
#include "ZQSchema.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString g_folder;

// UserAuthorization takes one row of rights for each pair of user and menu, while DBCONNECTION has
// no key, so the same company can be entered twice.
const char* kLocalSchema = R"(
CREATE TABLE DBCONNECTION (SERVER_DSN TEXT, DATABASE_NAME TEXT, COMPANY_NAME TEXT, PROVIDER TEXT);
CREATE TABLE ZQUSER (
    Code TEXT PRIMARY KEY, Name TEXT, Comment TEXT, PicFileName TEXT, UserNo INTEGER DEFAULT 0,
    DEBTPASSWORD TEXT, UserGroup TEXT, PasswordHash TEXT, IsAdmin INTEGER DEFAULT 0,
    ZQOption1 INTEGER DEFAULT 0, ZQOption2 INTEGER DEFAULT 0, ZQOption3 INTEGER DEFAULT 0,
    ZQOption4 INTEGER DEFAULT 0, ZQOption5 INTEGER DEFAULT 0, ZQOption6 INTEGER DEFAULT 0,
    ZQOption7 INTEGER DEFAULT 0, ZQOption8 INTEGER DEFAULT 0, ZQOption9 INTEGER DEFAULT 0,
    ZQOption10 INTEGER DEFAULT 0, ZQOption11 INTEGER DEFAULT 0, ZQOption12 INTEGER DEFAULT 0,
    ZQOption13 INTEGER DEFAULT 0, ZQOption14 INTEGER DEFAULT 0, ZQOption15 INTEGER DEFAULT 0,
    ZQOption16 INTEGER DEFAULT 0, ZQOption17 INTEGER DEFAULT 0, ZQOption18 INTEGER DEFAULT 0,
    ZQOption19 INTEGER DEFAULT 0, ZQOption20 INTEGER DEFAULT 0, ZQOption21 INTEGER DEFAULT 0,
    ChqInRemind INTEGER DEFAULT 0, ChqOutRemind INTEGER DEFAULT 0, ARBillRemind INTEGER DEFAULT 0,
    APBillRemind INTEGER DEFAULT 0, UseRobotSale INTEGER DEFAULT 0, EditRobotSale INTEGER DEFAULT 0,
    IsReceiveCash INTEGER DEFAULT 0, IsBillCash INTEGER DEFAULT 0, IsBillCredit INTEGER DEFAULT 0,
    IsUserEditTax INTEGER DEFAULT 0);
CREATE TABLE UserAuthorization (CODE TEXT, MenuID INTEGER, IsMake INTEGER DEFAULT 1, IsEdit INTEGER DEFAULT 0,
    IsInsert INTEGER DEFAULT 0, IsDelete INTEGER DEFAULT 0, PRIMARY KEY (CODE, MenuID));
)";
} // namespace

QString ZQDataFolder()
{
    // The folder set by the program wins, then the environment, then the user's data location. An
    // environment variable set to an empty text counts as not set.
    QString f = g_folder;
    if (f.isEmpty())
        f = qEnvironmentVariable("ZQ_DATA_DIR");
    if (f.isEmpty()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        f = QDir(base).filePath(QStringLiteral("Murevo Soft/ZQ5"));
    }
    // mkpath also succeeds on a folder that is already there, so this may run each time a path is
    // asked for.
    QDir().mkpath(f);
    return f;
}

void ZQSetDataFolder(const QString& folder) { g_folder = folder; }

QString ZQLocalDbPath() { return QDir(ZQDataFolder()).filePath(QStringLiteral("zqdata.db")); }
QString ZQTextsDbPath() { return QDir(ZQDataFolder()).filePath(QStringLiteral("ZQResData.db")); }

bool ZQOpenLocalDb(CQDataSource& ds, QString* error, const QString& path)
{
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = path.isEmpty() ? ZQLocalDbPath() : path;
    p.create = true;
    if (!ds.Connect(p)) {
        if (error)
            *error = ds.GetLastError();
        return false;
    }
    return ZQApplySchema(ds, {{QStringLiteral("local"), QString::fromUtf8(kLocalSchema)}}, error);
}

bool ZQAddCompany(CQDataSource& local, const ZQCompanyConnection& c)
{
    // Success is exactly one row written; any other result of Execute gives false.
    return local.Execute(QStringLiteral("INSERT INTO DBCONNECTION (SERVER_DSN, DATABASE_NAME, COMPANY_NAME, PROVIDER) "
                                        "VALUES (?, ?, ?, ?)"),
                         {c.serverDsn, c.databaseName, c.companyName, c.provider})
        == 1;
}

QString ZQCompanyConnectionString(const ZQCompanyConnection& c, const QString& user, const QString& password)
{
    ZQConnParams p;
    if (c.provider.compare(QLatin1String(kZQProviderPostgreSQL), Qt::CaseInsensitive) == 0) {
        p.provider = ZQProvider::PostgreSQL;
        const QString dsn = c.serverDsn.trimmed();
        // The last colon parts host from port: "db1:5433" gives host "db1" and port "5433". Where
        // no positive number follows, as in "db1:" or "db1:x", the whole text is the host and the
        // port stays unset.
        const int colon = dsn.lastIndexOf(QLatin1Char(':'));
        if (colon > 0 && !dsn.mid(colon + 1).isEmpty() && dsn.mid(colon + 1).toInt() > 0) {
            p.host = dsn.left(colon);
            p.port = dsn.mid(colon + 1);
        } else {
            p.host = dsn;
        }
        p.database = c.databaseName.trimmed();
        p.user = user;
        p.password = password;
    } else {
        // Any provider text other than PostgreSQL's, an empty one included, is taken as a company
        // file; user and password are then not used.
        p.provider = ZQProvider::SQLite;
        p.file = c.serverDsn.trimmed();
    }
    return p.ToString();
}
