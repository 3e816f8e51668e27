#pragma once
// The users database and the logged-on user for the settings tests. The users
// tables are made in the test's database, so their statements run on both engines.

#include "CZQSWinApp.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"

class SettingsBTest : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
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
        addUser("BOSS", 1, 0);
        addUser("CLERK", 0, 1);
        addUser("SA", 0, 2);
        addUser("ADMIN", 0, 3);
        addUser("CASHIER", 0, 4);
        ZQApp().SetUsersDatabase(&db());
        ZQApp().SetCompanyDataSource(&db());
        ZQApp().SetRightsProvider(nullptr);
        logon("BOSS");
    }
    void TearDown() override
    {
        ZQApp().SetUsersDatabase(nullptr);
        ZQApp().SetCompanyDataSource(nullptr);
        ZQApp().UserCode.clear();
        ZQDbTest::TearDown();
    }
    void addUser(const char* code, int admin, int no)
    {
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQUSER (Code, Name, UserNo, IsAdmin) VALUES (?, ?, ?, ?)"),
                               {QString::fromLatin1(code), QStringLiteral("Name of %1").arg(QString::fromLatin1(code)), no, admin}),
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
    // The rights rows of a user as "menu:MEID" texts, in menu order.
    QStringList rights(const char* code)
    {
        QStringList out;
        CQRowset rs(db());
        if (rs.Open(QStringLiteral("SELECT MenuID, IsMake, IsEdit, IsInsert, IsDelete FROM UserAuthorization WHERE CODE = ? "
                                   "ORDER BY MenuID"),
                    {QString::fromLatin1(code)}))
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
                out << QStringLiteral("%1:%2%3%4%5")
                           .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValue(4),
                                rs.GetFieldValue(5));
        return out;
    }
};
