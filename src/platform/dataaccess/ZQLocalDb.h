#pragma once
// The local databases beside the program: "zqdata.db" (the companies list
// DBCONNECTION, the users ZQUSER and their rights) and "ZQResData.db" (texts),
// SQLite files in the data folder.

#include <QString>

#include "zq_dataaccess_export.h"

class CQDataSource;

// The data folder: $ZQ_DATA_DIR when set, else the user's XDG data location
// ("~/.local/share/Murevo Soft/ZQ5"). Created when missing.
ZQ_DATAACCESS_EXPORT QString ZQDataFolder();
ZQ_DATAACCESS_EXPORT void ZQSetDataFolder(const QString& folder); // tests and the --data option

ZQ_DATAACCESS_EXPORT QString ZQLocalDbPath();    // <data folder>/zqdata.db
ZQ_DATAACCESS_EXPORT QString ZQTextsDbPath();    // <data folder>/ZQResData.db

// Opens (creating when missing) the companies and users database and makes
// sure its tables exist. False with the reason in error.
ZQ_DATAACCESS_EXPORT bool ZQOpenLocalDb(CQDataSource& ds, QString* error = nullptr, const QString& path = QString());

// One row of DBCONNECTION.
struct ZQ_DATAACCESS_EXPORT ZQCompanyConnection {
    QString serverDsn;    // SQLite: the company file; PostgreSQL: host[:port]
    QString databaseName; // PostgreSQL: the database; SQLite: empty
    QString companyName;
    QString provider;     // "SQLite" or "PostgreSQL"
};
ZQ_DATAACCESS_EXPORT bool ZQAddCompany(CQDataSource& local, const ZQCompanyConnection& c);

// The connection string of a company for the typed user and password.
ZQ_DATAACCESS_EXPORT QString ZQCompanyConnectionString(const ZQCompanyConnection& c, const QString& user, const QString& password);
