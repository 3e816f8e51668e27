// Pictures of the log-on dialog and of the main window with its start page,
// in Thai and in English, saved beside the test program for a look by eye.

#include "ShellFixtureTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

TEST(ShellScreenshot, LogOnAndMainWindowInBothLanguages)
{
    const QString out = QCoreApplication::applicationDirPath();
    for (int mode : {0, 1}) {
        const QString lang = mode ? QStringLiteral("en") : QStringLiteral("th");
        ShellWorld w;
        w.AddSqliteCompany(QStringLiteral("Demo Company"));
        ZQRegSetValue(QStringLiteral("LOGIN_DEFAULT"), QStringLiteral("Demo Company^ADMIN"));
        ZQTexts::Instance().SetResMode(mode);
        w.app->ResMode = mode;
        w.Start();

        CDlgUserLogin dlg;
        QString shot;
        w.ui->AnswerModal([&](QDialog* d) {
            d->show();
            QApplication::processEvents();
            shot = out + QStringLiteral("/shell-logon-%1.png").arg(lang);
            EXPECT_TRUE(d->grab().save(shot));
            return int(IDCANCEL);
        });
        dlg.DoModal();
        EXPECT_EQ(dlg.GetDlgItemText(CDlgUserLogin::IDC_USER), QStringLiteral("ADMIN"));
        EXPECT_TRUE(QFileInfo(shot).size() > 1000);

        CMainFrame* f = w.app->Frame();
        f->setWindowState(Qt::WindowNoState);
        f->resize(1366, 768);
        f->show();
        f->ShowStartPage();
        QApplication::processEvents();
        EXPECT_TRUE(f->CurrentPage().contains(QStringLiteral("/") + lang + QStringLiteral("/")));
        const QString main = out + QStringLiteral("/shell-main-%1.png").arg(lang);
        EXPECT_TRUE(f->grab().save(main));
        EXPECT_TRUE(QFileInfo(main).size() > 1000);
        f->hide();
    }
}
