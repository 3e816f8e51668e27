#pragma once
// What the module tests share on a fresh company database (ZQDbTest): rows
// put in by column name, rows read back as text, tables of modules not linked
// into the test made when missing, and, in ZQUsersTest, the users and rights
// tables in the company database itself, so that rights and approvals run on
// both engines, with texts in English and a user logged on.
//
//   class MyTest : public ZQUsersTest { ... addUser("BOSS", 1); logon("BOSS"); };

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQPassword.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"

#include <QStringList>
#include <QVariantMap>

// Text that breaks statements built by pasting: quotes, a statement end, a
// comment and LIKE wildcards.
inline const QString kHostile = QStringLiteral("O'Bri\"en'; DROP TABLE ZQItem; --%_");

// The rows of a query, each as its columns joined by "|".
inline QStringList ZQQueryRows(CQDataSource& db, const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    CQRowset rs(db);
    if (!rs.Open(sql, params)) {
        ADD_FAILURE() << sql.toStdString() << " " << db.GetLastError().toStdString();
        return out;
    }
    for (; !rs.IsEOF(); rs.FetchRow()) {
        QStringList cells;
        for (int c = 1; c < rs.GetColumnCount(); ++c)
            cells << rs.GetFieldValue(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

class ZQCompanyTest : public ZQDbTest {
protected:
    // Inserts one row; the columns are the map's keys.
    void put(const QString& table, const QVariantMap& values)
    {
        QStringList cols, marks;
        QVariantList params;
        for (auto it = values.begin(); it != values.end(); ++it) {
            cols << it.key();
            marks << QStringLiteral("?");
            params << it.value();
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(','));
        ASSERT_EQ(db().Execute(sql, params), 1) << sql.toStdString() << " " << db().GetLastError().toStdString();
    }

    QStringList rows(const QString& sql, const QVariantList& params = {}) { return ZQQueryRows(db(), sql, params); }

    double number(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toDouble(); }

    // Makes a table of a module the test does not link, when it is missing.
    void ensure(const QString& table, const QString& ddl)
    {
        if (!db().Dialect().TableExists(db(), table)) {
            ASSERT_GE(db().Execute(ddl), 0) << ddl.toStdString();
        }
    }
};

class ZQUsersTest : public ZQCompanyTest {
protected:
    void SetUp() override
    {
        ZQCompanyTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().LoadShipped();
        ZQTexts::Instance().SetResMode(1);
        db().Execute(QStringLiteral("DROP TABLE IF EXISTS UserAuthorization"));
        db().Execute(QStringLiteral("DROP TABLE IF EXISTS ZQUSER"));
        QStringList opts;
        for (int i = 1; i <= 21; ++i)
            opts << QStringLiteral("ZQOption%1 INTEGER DEFAULT 0").arg(i);
        for (const char* c : {"ChqInRemind", "ChqOutRemind", "ARBillRemind", "APBillRemind", "UseRobotSale", "EditRobotSale",
                              "IsReceiveCash", "IsBillCash", "IsBillCredit", "IsUserEditTax"})
            opts << QString::fromLatin1(c) + QStringLiteral(" INTEGER DEFAULT 0");
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE ZQUSER (Code TEXT PRIMARY KEY, Name TEXT, Comment TEXT, PicFileName TEXT, "
                                              "UserNo INTEGER DEFAULT 0, DEBTPASSWORD TEXT, UserGroup TEXT, PasswordHash TEXT, "
                                              "IsAdmin INTEGER DEFAULT 0, %1)")
                                   .arg(opts.join(QStringLiteral(", ")))),
                  0);
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE UserAuthorization (CODE TEXT, MenuID INTEGER, IsMake INTEGER DEFAULT 1, "
                                              "IsEdit INTEGER DEFAULT 0, IsInsert INTEGER DEFAULT 0, IsDelete INTEGER DEFAULT 0, "
                                              "PRIMARY KEY (CODE, MenuID))")),
                  0);
        ZQApp().SetUsersDatabase(&db());
        ZQApp().SetCompanyDataSource(&db());
        ZQApp().SetRightsProvider(nullptr);
        // The program object, made on first use above, set the texts to the
        // user's language from the settings; the tests read them in English
        // (the program's own language switch stays as the settings give it).
        ZQTexts::Instance().SetResMode(1);
    }
    void TearDown() override
    {
        ZQApp().SetUsersDatabase(nullptr);
        ZQApp().SetCompanyDataSource(nullptr);
        ZQApp().UserCode.clear();
        ZQCompanyTest::TearDown();
    }

    // A user named "Name of <code>"; a non-empty debt password is stored as its salted hash.
    void addUser(const char* code, int admin, int no = 0, const QString& debtPassword = QString())
    {
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQUSER (Code, Name, UserNo, IsAdmin, DEBTPASSWORD) VALUES (?, ?, ?, ?, ?)"),
                               {QString::fromLatin1(code), QStringLiteral("Name of %1").arg(QString::fromLatin1(code)), no, admin,
                                debtPassword.isEmpty() ? QVariant() : QVariant(ZQPasswordHash(debtPassword))}),
                  1);
    }
    void grant(const char* code, int menu, int make = 1, int edit = 0, int insert = 0, int del = 0)
    {
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO UserAuthorization (CODE, MenuID, IsMake, IsEdit, IsInsert, IsDelete) "
                                              "VALUES (?, ?, ?, ?, ?, ?)"),
                               {QString::fromLatin1(code), menu, make, edit, insert, del}),
                  1);
    }
    void logon(const char* code) { ZQApp().UserCode = QString::fromLatin1(code); }
};
