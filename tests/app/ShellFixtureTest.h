#pragma once
// A small world for the shell tests: a data folder and registry file of the
// test's own, the local companies-and-users database, SQLite companies with
// the whole schema, the application object and the scripted UI gateway.

#include "CDlgUserLogin.h"
#include "CMainApp.h"
#include "CMainFrame.h"
#include "ShellScopedRegistrations.h"
#include "ZQDataAccess.h"
#include "ZQLocalDb.h"
#include "ZQPassword.h"
#include "ZQRegistry.h"
#include "ZQSchema.h"
#include "ZQTestDb.h"
#include "ZQTestProgram.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class ShellWorld {
public:
    ShellWorld() { ZQStartTestProgram(m_dir, ui, app); }
    ~ShellWorld()
    {
        app.reset();
        ui.reset();
        ZQSetDataFolder(QString());
        ZQTexts::Instance().SetResMode(0);
    }

    CQDataSource& local() { return app->UsersDatabase(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A SQLite company with the whole schema and its configuration row. The work
    // date follows the clock unless configSets says otherwise.
    QString AddSqliteCompany(const QString& name, const QString& configSets = QString())
    {
        const QString file = m_dir.filePath(name + QStringLiteral(".db"));
        QString err;
        EXPECT_TRUE(ZQTestMakeSqliteCompany(file, &err)) << err.toStdString();
        CQDataSource ds;
        ZQConnParams p;
        p.provider = ZQProvider::SQLite;
        p.file = file;
        EXPECT_TRUE(ds.Connect(p));
        EXPECT_EQ(ds.Execute(QStringLiteral("INSERT INTO ZQConfigurations (CompanyName, IsSetWorkDate) VALUES (?, 1)"), {name}), 1);
        // An open accounting period around today, so the log-on has nothing to warn about.
        const QDate today = QDate::currentDate();
        EXPECT_EQ(ds.Execute(QStringLiteral("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (1, ?, ?, 1)"),
                             {today.addYears(-1).toString(QStringLiteral("yyyy/MM/dd")),
                              today.addYears(1).toString(QStringLiteral("yyyy/MM/dd"))}),
                  1);
        if (!configSets.isEmpty())
            EXPECT_GE(ds.Execute(QStringLiteral("UPDATE ZQConfigurations SET ") + configSets), 1);
        ds.Disconnect();
        EXPECT_TRUE(ZQAddCompany(local(), {file, QString(), name, QStringLiteral("SQLite")}));
        return file;
    }

    void AddUser(const QString& code, const QString& password, int isAdmin = 0, const QString& extraSets = QString())
    {
        EXPECT_EQ(local().Execute(QStringLiteral("INSERT INTO ZQUSER (Code, Name, PasswordHash, IsAdmin) VALUES (?, ?, ?, ?)"),
                                  {code, QStringLiteral("User ") + code, ZQPasswordHash(password), isAdmin}),
                  1);
        if (!extraSets.isEmpty())
            EXPECT_EQ(local().Execute(QStringLiteral("UPDATE ZQUSER SET ") + extraSets + QStringLiteral(" WHERE Code = ?"),
                                      {code}),
                      1);
    }

    void SetRight(const QString& user, unsigned command, int isMake)
    {
        local().Execute(QStringLiteral("DELETE FROM UserAuthorization WHERE CODE = ? AND MenuID = ?"), {user, qint64(command)});
        EXPECT_EQ(local().Execute(QStringLiteral("INSERT INTO UserAuthorization (CODE, MenuID, IsMake) VALUES (?, ?, ?)"),
                                  {user, qint64(command), isMake}),
                  1);
    }

    // Queues the log-on dialog's answer: types the three fields and presses
    // Connect; when that does not close the dialog, presses Cancel.
    void QueueLogon(const QString& company, const QString& user, const QString& password)
    {
        ZQQueueTestLogon(*ui, company, user, password);
    }

    // Creates the frame and the templates as the program's start does.
    void Start()
    {
        ASSERT_TRUE(app->CreateMainFrame());
        app->InitDocTemplates();
    }

    std::unique_ptr<ZQScriptedUi> ui;
    std::unique_ptr<CMainApp> app;

private:
    QTemporaryDir m_dir;
};

// A logged-on world: the company Alpha, an administrator and a clerk.
struct LoggedOn {
    ShellWorld w;
    explicit LoggedOn(const QString& user = QStringLiteral("CLERK"))
    {
        w.AddSqliteCompany(QStringLiteral("Alpha"), QStringLiteral("IsSetWorkDate = 1"));
        w.AddUser(QStringLiteral("ADMIN"), QStringLiteral("admin-pw"), 1);
        w.AddUser(QStringLiteral("CLERK"), QStringLiteral("clerk-pw"));
        w.Start();
        w.QueueLogon(QStringLiteral("Alpha"), user, user == QLatin1String("ADMIN") ? QStringLiteral("admin-pw")
                                                                                   : QStringLiteral("clerk-pw"));
        EXPECT_EQ(w.app->IsConnect(), 1);
        w.ui->Clear();
    }
    CMainFrame* frame() { return w.app->Frame(); }
    int windows() { return int(frame()->ChildFrames().size()); }
};
