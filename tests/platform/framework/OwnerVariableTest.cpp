// The printed-form variables that begin with "#": the view answers them from
// the company, the logged-on user and the loaded record.
#include "CMyBaseDBFormView.h"
#include "CZQSWinApp.h"
#include "ZQTestDb.h"

namespace {

class OwnerVariable : public ZQDbTest {};

TEST_P(OwnerVariable, HashVariablesComeFromTheViewsOwnValues)
{
    // Clearing first leaves one row to take the company name from; an empty table deletes 0 rows,
    // which is why 0 passes.
    ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQConfigurations")), 0);
    ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ZQConfigurations (CompanyName) VALUES (?)"),
                           {QStringLiteral("O'Neil Trading")}),
              1);
    CZQEasyDevApp& app = ZQApp();
    app.SetCompanyDataSource(&db());
    // The application object outlives this test, so its user is kept here and put back at the end.
    const QString oldCode = app.UserCode, oldName = app.UserName;
    app.UserCode = QStringLiteral("CLERK");
    app.UserName = QStringLiteral("Clerk One");

    CMyBaseDBFormView view;
    struct Case {
        const char* name;
        int known;
        QString value;
    };
    // A known name may have no value: "#DOCNO" gives 1 with empty text while no record is loaded.
    // Case does not matter.
    const QList<Case> cases = {
        {"#COMPANYNAME", 1, QStringLiteral("O'Neil Trading")},
        {"#companyname", 1, QStringLiteral("O'Neil Trading")},
        {"#USERCODE", 1, QStringLiteral("CLERK")},
        {"#USERNAME", 1, QStringLiteral("Clerk One")},
        {"#DOCNO", 1, QString()},
        {"#NOSUCH", 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value that is already filled shows that even an unknown name empties it.
        QString value = QStringLiteral("stale");
        EXPECT_EQ(view.GetOwnerVariableData(QString::fromLatin1(c.name), value), c.known);
        EXPECT_EQ(value, c.value);
    }
    QString today;
    ASSERT_EQ(view.GetOwnerVariableData(QStringLiteral("#TODAY"), today), 1);
    // Ten characters with two slashes fit a date such as 2026/01/10 without tying the test to a
    // day.
    EXPECT_EQ(today.size(), 10);
    EXPECT_EQ(today.count(QLatin1Char('/')), 2);

    app.UserCode = oldCode;
    app.UserName = oldName;
    app.SetCompanyDataSource(nullptr);
}

ZQ_INSTANTIATE_DB_TEST(OwnerVariable);

} // namespace
