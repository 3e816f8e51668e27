#pragma once
// The world of the shell tools' tests: the application object on the test's
// company database (SQLite or PostgreSQL), a clerk whose rights the test
// sets, the scripted UI gateway and a registry file of the test's own.

#include "CMainApp.h"
#include "CMainFrame.h"
#include "ZQDataAccess.h"
#include "ZQRegistry.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDir>
#include <QSet>
#include <memory>

class ShellToolsRights : public ZQRightsProvider {
public:
    int HasRight(const QString&, unsigned commandId, const QString& right) override
    {
        return right == QLatin1String("IsMake") && allowed.contains(commandId) ? 1 : 0;
    }
    QSet<unsigned> allowed;
};

class ShellToolsDbTest : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        if (IsSkipped())
            return;
        ZQRegUseFile(QDir(tempDir()).filePath(QStringLiteral("registry.ini")));
        ZQTexts::Instance().SetResMode(1);
        ui = std::make_unique<ZQScriptedUi>();
        app = std::make_unique<CMainApp>();
        app->ResMode = 1;
        ZQTexts::Instance().SetResMode(1); // the application reads the user's language when made
        app->SetCompanyDataSource(&db());
        app->SetRightsProvider(&rights);
        app->UserCode = QStringLiteral("CLERK");
        app->UserName = QStringLiteral("Clerk One");
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE ToolItem (Code TEXT, Name TEXT, Qty INTEGER)")), 0);
        for (const auto& row : {QVariantList{QStringLiteral("a1"), QStringLiteral("Alpha"), 5},
                                QVariantList{QStringLiteral("b2"), QStringLiteral("Beta"), 7}})
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO ToolItem (Code, Name, Qty) VALUES (?, ?, ?)"), row), 1);
    }
    void TearDown() override
    {
        if (app)
            app->SetCompanyDataSource(nullptr);
        app.reset();
        ui.reset();
        ZQTexts::Instance().SetResMode(0);
        ZQDbTest::TearDown();
    }

    // Creates the main frame and the templates as the program's start does.
    void StartFrame()
    {
        ASSERT_TRUE(app->CreateMainFrame());
        app->InitDocTemplates();
    }

    QString nameOf(const QString& code) { return scalar(QStringLiteral("SELECT Name FROM ToolItem WHERE Code = ?"), {code}); }

    ShellToolsRights rights;
    std::unique_ptr<ZQScriptedUi> ui;
    std::unique_ptr<CMainApp> app;
};
