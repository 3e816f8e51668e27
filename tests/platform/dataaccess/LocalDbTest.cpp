/*
 * Checks password hashing and the local database through their public calls, against real results
 * instead of mocks. The database test points the shared data folder at a temporary directory,
 * opens the database there and reads back a stored company. It then builds connection strings and
 * parses them again, so builder and parser must agree on quoting.
 */
#include "ZQDataAccess.h"
#include "ZQLocalDb.h"
#include "ZQPassword.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Passwords, HashesAreSaltedAndVerify)
{
    const QString h1 = ZQPasswordHash("s3cret'pw");
    const QString h2 = ZQPasswordHash("s3cret'pw");
    EXPECT_NE(h1, h2); // salted
    EXPECT_FALSE(h1.contains("s3cret"));
    EXPECT_TRUE(ZQIsPasswordHash(h1));
    EXPECT_TRUE(ZQPasswordVerify("s3cret'pw", h1));
    // Differs from the right password only in the case of its last letter.
    EXPECT_FALSE(ZQPasswordVerify("s3cret'pW", h1));
    EXPECT_FALSE(ZQPasswordVerify("", h1));
    EXPECT_FALSE(ZQPasswordVerify("s3cret'pw", "s3cret'pw")); // a clear value is no hash
    // The prefix alone is not enough; the remaining fields must be well formed too.
    EXPECT_FALSE(ZQIsPasswordHash("pbkdf2-sha256$x$y"));
    EXPECT_EQ(ZQGeneratePassword(16).size(), 16);
}

TEST(LocalDb, CompaniesAndTheirConnectionStrings)
{
    // Declared before the data source so that it is destroyed last, after the database using its
    // files.
    QTemporaryDir dir;
    ZQSetDataFolder(dir.path());
    CQDataSource local;
    QString err;
    ASSERT_TRUE(ZQOpenLocalDb(local, &err)) << err.toStdString();
    ASSERT_TRUE(ZQOpenLocalDb(local, &err)) << err.toStdString(); // opening again changes nothing
    ASSERT_TRUE(ZQAddCompany(local, {dir.filePath("demo.db"), "", "Demo Company", "SQLite"}));
    CQRowset rs(local);
    ASSERT_TRUE(rs.Open("SELECT * FROM DBCONNECTION"));
    EXPECT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.GetFieldValue("COMPANY_NAME"), "Demo Company");
    EXPECT_TRUE(local.Dialect().ColumnExists(local, "ZQUSER", "ZQOption21"));
    EXPECT_TRUE(local.Dialect().ColumnExists(local, "UserAuthorization", "IsDelete"));

    // "db.example:5433" must split into host and port, "acme " must lose its trailing space, and
    // the semicolon and quote in the password must survive the round trip.
    const ZQConnParams pg = ZQConnParams::Parse(
        ZQCompanyConnectionString({"db.example:5433", "acme ", "Acme", "PostgreSQL"}, "clerk", "p;w\"d"));
    EXPECT_EQ(pg.provider, ZQProvider::PostgreSQL);
    EXPECT_EQ(pg.host, "db.example");
    EXPECT_EQ(pg.port, "5433");
    EXPECT_EQ(pg.database, "acme");
    EXPECT_EQ(pg.user, "clerk");
    EXPECT_EQ(pg.password, "p;w\"d");
    const ZQConnParams lite = ZQConnParams::Parse(ZQCompanyConnectionString({"/data/a;b.db", "", "A", "SQLite"}, "u", "x"));
    EXPECT_EQ(lite.provider, ZQProvider::SQLite);
    EXPECT_EQ(lite.file, "/data/a;b.db");
    ZQSetDataFolder(QString());
}

} // namespace
