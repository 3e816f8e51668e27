#pragma once
// The program's own world for a test that starts it: the registry file, the
// data folder and the connection settings in the test's folder, English
// texts, the scripted UI gateway and the application object with its local
// database of companies and users. For the tests that link the program.

#include "CCreateDataSource.h"
#include "CDlgUserLogin.h"
#include "CMainApp.h"
#include "ZQDataAccess.h"
#include "ZQLocalDb.h"
#include "ZQRegistry.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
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

// Queues the new-company dialog's answer: the company's name and, where a
// database of the test server is given, a server company in it reached as
// pg's user, else a file company in the file given (the default file where
// none is); what is to be done while the dialog is open, first. Create is
// pressed; when that does not close the dialog, Cancel.
inline void ZQQueueNewCompany(ZQScriptedUi& ui, const QString& name, const ZQConnParams& pg, const QString& database,
                              const std::function<void()>& meanwhile = {}, const QString& file = {})
{
    ui.AnswerModal([name, pg, database, meanwhile, file](QDialog* d) {
        auto* dlg = qobject_cast<CCreateDataSource*>(d);
        if (!dlg)
            return int(IDCANCEL);
        if (meanwhile)
            meanwhile();
        dlg->SetDlgItemText(CCreateDataSource::IDC_NAME, name);
        if (!database.isEmpty()) {
            dlg->GetDlgItemT<QComboBox>(CCreateDataSource::IDC_KIND)->setCurrentIndex(1);
            dlg->SetDlgItemText(CCreateDataSource::IDC_LOCATION, pg.port.isEmpty() ? pg.host : pg.host + QLatin1Char(':') + pg.port);
            dlg->SetDlgItemText(CCreateDataSource::IDC_DATABASE, database);
            dlg->SetDlgItemText(CCreateDataSource::IDC_USER, pg.user);
            dlg->SetDlgItemText(CCreateDataSource::IDC_PASSWORD, pg.password);
        } else if (!file.isEmpty()) {
            dlg->SetDlgItemText(CCreateDataSource::IDC_LOCATION, file);
        }
        dlg->OnOK();
        if (dlg->Result() != IDOK)
            dlg->EndDialog(IDCANCEL);
        return dlg->Result();
    });
}
