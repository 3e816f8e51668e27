#pragma once
// The program's own world for a test that starts it: the registry file, the
// data folder and the connection settings in the test's folder, English
// texts, the scripted UI gateway and the application object with its local
// database of companies and users. For the tests that link the program.

#include "CDlgUserLogin.h"
#include "CMainApp.h"
#include "ZQDataAccess.h"
#include "ZQLocalDb.h"
#include "ZQRegistry.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline void ZQStartTestProgram(const QTemporaryDir& dir, std::unique_ptr<ZQScriptedUi>& ui, std::unique_ptr<CMainApp>& app)
{
    ZQRegUseFile(dir.filePath(QStringLiteral("registry.ini")));
    ZQRegRemoveValue(QStringLiteral("LOGIN_DEFAULT"));
    ZQSetDataFolder(dir.path());
    CQConnectionConfig::SetFile(dir.filePath(QStringLiteral("connection.cfg")));
    ZQTexts::Instance().SetResMode(1);
    ui = std::make_unique<ZQScriptedUi>();
    app = std::make_unique<CMainApp>();
    app->ServiceCheckDelayMs = 0;
    app->ResMode = 1;
    ZQTexts::Instance().SetResMode(1);
    QString err;
    EXPECT_TRUE(app->OpenLocalDatabase(dir.filePath(QStringLiteral("zqdata.db")), &err)) << err.toStdString();
}

// Queues the log-on dialog's answer: types the company, the user and the
// password and presses Connect; when that does not close the dialog, Cancel.
inline void ZQQueueTestLogon(ZQScriptedUi& ui, const QString& company, const QString& user, const QString& password)
{
    ui.AnswerModal([company, user, password](QDialog* d) {
        auto* dlg = qobject_cast<CDlgUserLogin*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->SetDlgItemText(CDlgUserLogin::IDC_COMPANY, company);
        dlg->SetDlgItemText(CDlgUserLogin::IDC_USER, user);
        dlg->SetDlgItemText(CDlgUserLogin::IDC_PASSWORD, password);
        dlg->OnConnect();
        if (dlg->Result() != IDOK)
            dlg->EndDialog(IDCANCEL);
        return dlg->Result();
    });
}
