#pragma once
// The users of the settings tests, in the test's database (ZQUsersTest), so
// that their statements run on both engines; BOSS, an administrator, logged on.

#include "ZQCompanyTest.h"

class SettingsBTest : public ZQUsersTest {
protected:
    void SetUp() override
    {
        ZQUsersTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser("BOSS", 1, 0);
        addUser("CLERK", 0, 1);
        addUser("SA", 0, 2);
        addUser("ADMIN", 0, 3);
        addUser("CASHIER", 0, 4);
        logon("BOSS");
    }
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
