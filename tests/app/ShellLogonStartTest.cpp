// Starting work as a new user does: Enter logs on and confirms the work date,
// the demo's company and user are filled in, the main window names the company
// and the user, choosing another company can be cancelled, and a new company
// can be made from the log-on.

#include "CBMergeEdit.h"
#include "CCreateDataSource.h"
#include "CMyDlgSetWorkDate.h"
#include "ShellFixtureTest.h"
#include "ZQDemoCompany.h"
#include "ZQRegistry.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace {

void pressEnter(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    QWidget* target = w->focusProxy() ? w->focusProxy() : w;
    if (auto* inner = w->findChild<QLineEdit*>(); inner && !qobject_cast<QLineEdit*>(w))
        target = inner;
    target->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// The company Alpha and the user CLERK (password "pw-1"), the frame made.
void startWithAlpha(ShellWorld& w)
{
    w.AddSqliteCompany(QStringLiteral("Alpha"));
    w.AddUser(QStringLiteral("CLERK"), QStringLiteral("pw-1"));
    w.Start();
}

int countRows(CQDataSource& ds, const QString& sql)
{
    CQRowset rs(ds);
    return rs.Open(sql) ? rs.GetFieldValueInt(1) : -1;
}

} // namespace

TEST(ShellLogonStart, EnterInTheFields)
{
    struct Case {
        const char* name;
        int field;       // where Enter is pressed
        bool logsOn;     // the dialog closes with the company connected
        int focusAfter;  // the field holding the focus when it stays open
    };
    const Case cases[] = {
        {"in the password", CDlgUserLogin::IDC_PASSWORD, true, 0},
        {"in the user", CDlgUserLogin::IDC_USER, false, CDlgUserLogin::IDC_PASSWORD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld w;
        startWithAlpha(w);
        int focus = -1;
        w.ui->AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CDlgUserLogin*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->show();
            dlg->SetDlgItemText(CDlgUserLogin::IDC_COMPANY, QStringLiteral("Alpha"));
            dlg->SetDlgItemText(CDlgUserLogin::IDC_USER, QStringLiteral("CLERK"));
            dlg->SetDlgItemText(CDlgUserLogin::IDC_PASSWORD, QStringLiteral("pw-1"));
            pressEnter(dlg->GetDlgItem(c.field));
            for (int id : {CDlgUserLogin::IDC_COMPANY, CDlgUserLogin::IDC_USER, CDlgUserLogin::IDC_PASSWORD})
                if (QWidget* f = dlg->GetDlgItem(id); f && (f == dlg->focusWidget() || f->isAncestorOf(dlg->focusWidget())))
                    focus = id;
            if (dlg->Result() != IDOK)
                dlg->EndDialog(IDCANCEL);
            return dlg->Result();
        });
        EXPECT_EQ(w.app->IsConnect() == 1, c.logsOn);
        if (!c.logsOn)
            EXPECT_EQ(focus, c.focusAfter);
    }
}

// Keys typed as soon as the program starts reach the main window, shown
// first, until the log-on dialog has the keyboard: they are the log-on's,
// typed into its focus field in the order typed, some before the dialog
// shows and the rest at once after, and Enter among them logs on. The focus
// field is the password where the user is known, the user on a first start.
// (They were lost; the clerk's Enter then tried the log-on without them.)
TEST(ShellLogonStart, KeysTypedBeforeTheLogOnHasTheKeyboardAreTheLogOnsOwn)
{
    struct Case {
        const char* name;
        QString remembered; // LOGIN_DEFAULT before the start
        const char* before; // typed before the dialog shows
        const char* after;  // typed at once after it shows
        int field;          // the field that holds them, where the dialog stays
        QString held;
        bool logsOn;
    };
    const Case cases[] = {
        {"the user known", QStringLiteral("Alpha^CLERK"), "pw", "-1", CDlgUserLogin::IDC_PASSWORD, QStringLiteral("pw-1"), false},
        {"the user known, Enter typed", QStringLiteral("Alpha^CLERK"), "pw", "-1\r", 0, QString(), true},
        {"a first start", QString(), "CL", "ERK", CDlgUserLogin::IDC_USER, QStringLiteral("CLERK"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld w;
        w.AddSqliteCompany(QStringLiteral("Alpha"));
        w.AddUser(QStringLiteral("CLERK"), QStringLiteral("pw-1"));
        if (!c.remembered.isEmpty())
            ZQRegSetValue(QStringLiteral("LOGIN_DEFAULT"), c.remembered);
        QString held;
        w.ui->AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CDlgUserLogin*>(d);
            if (!dlg || !w.app->MainFrame())
                return int(IDCANCEL);
            // Where the window system sends the keys while the log-on has not the keyboard.
            QWindow* frame = w.app->MainFrame()->windowHandle();
            const auto type = [frame](const char* keys) {
                for (const char* k = keys; *k; ++k) {
                    if (*k == '\r')
                        QTest::keyClick(frame, Qt::Key_Return);
                    else
                        QTest::keyClick(frame, *k);
                }
            };
            type(c.before);
            dlg->show();
            type(c.after);
            for (int i = 0; i < 5 && dlg->isVisible(); ++i)
                QCoreApplication::processEvents();
            if (c.field != 0)
                held = dlg->GetDlgItemText(c.field);
            if (dlg->Result() != IDOK)
                dlg->EndDialog(IDCANCEL);
            return dlg->Result();
        });
        ASSERT_TRUE(w.app->InitInstance());
        EXPECT_TRUE(w.ui->AllAnswersUsed());
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(w.app->CompanyDataSource().IsConnect() == 1, c.logsOn);
    }
}

TEST(ShellLogonStart, EnterConfirmsTheWorkDate)
{
    ShellWorld w;
    CMyDlgSetWorkDate dlg;
    QString chosen;
    w.ui->AnswerModal([&](QDialog* d) {
        auto* wd = qobject_cast<CMyDlgSetWorkDate*>(d);
        if (!wd)
            return int(IDCANCEL);
        wd->show();
        wd->DateEdit()->SetDate(QDate(2026, 3, 9));
        pressEnter(wd->DateEdit());
        return wd->Result();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.WorkDate().isEmpty());
    EXPECT_EQ(XParseDate(dlg.WorkDate()), QDate(2026, 3, 9));
}

TEST(ShellLogonStart, DemoCompanyAndUserAreFilledInAtTheFirstLogOn)
{
    struct Case {
        const char* name;
        QString remembered; // LOGIN_DEFAULT before the start; empty for none
        QString company, user;
    };
    const Case cases[] = {
        {"first start", QString(), QStringLiteral("Demo Company"), QStringLiteral("ADMIN")},
        {"another log-on remembered", QStringLiteral("Alpha^CLERK"), QStringLiteral("Alpha"), QStringLiteral("CLERK")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld w;
        if (!c.remembered.isEmpty())
            ZQRegSetValue(QStringLiteral("LOGIN_DEFAULT"), c.remembered);
        // What the start with --demo has after making (or finding) the demo company.
        ZQDemoResult demo;
        demo.companyName = QStringLiteral("Demo Company");
        demo.userCode = QStringLiteral("ADMIN");
        ZQRememberDemoLogon(demo);
        w.Start();
        CDlgUserLogin dlg;
        w.ui->AnswerModal(IDCANCEL);
        dlg.DoModal();
        EXPECT_EQ(dlg.GetDlgItemText(CDlgUserLogin::IDC_COMPANY), c.company);
        EXPECT_EQ(dlg.GetDlgItemText(CDlgUserLogin::IDC_USER), c.user);
    }
}

TEST(ShellLogonStart, TitleNamesTheCompanyAndUserAndCancelledChoiceKeepsTheLogOn)
{
    ShellWorld w;
    w.AddSqliteCompany(QStringLiteral("Alpha"));
    w.AddSqliteCompany(QStringLiteral("Beta"));
    w.AddUser(QStringLiteral("CLERK"), QStringLiteral("pw-1"));
    w.Start();
    w.QueueLogon(QStringLiteral("Alpha"), QStringLiteral("CLERK"), QStringLiteral("pw-1"));
    ASSERT_EQ(w.app->IsConnect(), 1);
    EXPECT_TRUE(w.app->Frame()->windowTitle().contains(QStringLiteral("Alpha"))) << w.app->Frame()->windowTitle().toStdString();
    EXPECT_TRUE(w.app->Frame()->windowTitle().contains(QStringLiteral("CLERK")));

    // Choose Another Company, then Cancel: still in Alpha.
    w.ui->AnswerModal(IDCANCEL);
    w.app->Frame()->OnCommand(20050);
    EXPECT_TRUE(w.ui->AllAnswersUsed());
    EXPECT_TRUE(w.app->CompanyDataSource().IsConnect());
    EXPECT_EQ(w.app->CompanyName, QStringLiteral("Alpha"));
    EXPECT_TRUE(w.app->Frame()->windowTitle().contains(QStringLiteral("Alpha")));

    // Choose Another Company and log on to Beta: the hook runs for Beta.
    const int before = w.app->ConnectCount();
    w.QueueLogon(QStringLiteral("Beta"), QStringLiteral("CLERK"), QStringLiteral("pw-1"));
    w.app->Frame()->OnCommand(20050);
    EXPECT_TRUE(w.app->CompanyDataSource().IsConnect());
    EXPECT_EQ(w.app->CompanyName, QStringLiteral("Beta"));
    EXPECT_EQ(w.app->ConnectCount(), before + 1);
    EXPECT_TRUE(w.app->Frame()->windowTitle().contains(QStringLiteral("Beta")));
}

TEST(ShellLogonStart, NewCompanyFromTheLogOn)
{
    struct Case {
        const char* name;
        QString company; // typed in the new-company dialog
        bool preexistingFile;
        bool made;
        QString message; // the first message shown
    };
    const Case cases[] = {
        {"new name", QStringLiteral("Gamma Trading"), false, true,
         QStringLiteral("The company \"Gamma Trading\" was created. Log on with your user.\nIt has no chart of accounts and no journal books"
                        " yet, so no voucher can be saved: once logged on, import them from the sample with File > Import Sample Data,"
                        " or make your own.")},
        {"name already listed", QStringLiteral("alpha"), false, false, QStringLiteral("A company named \"alpha\" already exists.")},
        {"no name", QString(), false, false, QStringLiteral("Please enter the company name.")},
        {"file already there", QStringLiteral("Delta"), true, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld w;
        startWithAlpha(w);
        const QString file = CCreateDataSource::DefaultFile(c.company);
        if (c.preexistingFile) {
            QDir().mkpath(QFileInfo(file).absolutePath());
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("somebody's data");
        }
        QString companyField;
        w.ui->AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CDlgUserLogin*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->OnNewCompany();
            companyField = dlg->GetDlgItemText(CDlgUserLogin::IDC_COMPANY);
            if (c.made) {
                dlg->SetDlgItemText(CDlgUserLogin::IDC_USER, QStringLiteral("CLERK"));
                dlg->SetDlgItemText(CDlgUserLogin::IDC_PASSWORD, QStringLiteral("pw-1"));
                dlg->OnConnect();
            }
            if (dlg->Result() != IDOK)
                dlg->EndDialog(IDCANCEL);
            return dlg->Result();
        });
        w.ui->AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CCreateDataSource*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->SetDlgItemText(CCreateDataSource::IDC_NAME, c.company);
            dlg->OnOK();
            if (dlg->Result() != IDOK)
                dlg->EndDialog(IDCANCEL);
            return dlg->Result();
        });
        if (c.made)
            w.ui->AnswerModal(IDCANCEL); // the new company asks for the work date
        EXPECT_EQ(w.app->IsConnect() == 1, c.made);
        EXPECT_TRUE(w.ui->AllAnswersUsed());
        if (!c.message.isEmpty())
            EXPECT_EQ(w.ui->Messages().value(0), c.message);
        EXPECT_EQ(countRows(w.local(), QStringLiteral("SELECT COUNT(*) FROM DBCONNECTION")), c.made ? 2 : 1);
        if (c.preexistingFile) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("somebody's data")); // left as it was
        }
        if (!c.made)
            continue;
        EXPECT_EQ(companyField, c.company);
        EXPECT_EQ(w.app->CompanyName, c.company);
        CQDataSource& company = w.app->CompanyDataSource();
        CQRowset rs(company);
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT CompanyName FROM ZQConfigurations")));
        EXPECT_EQ(rs.GetFieldValue(1), c.company);
        EXPECT_EQ(countRows(company, QStringLiteral("SELECT COUNT(*) FROM ZQPeriod WHERE Status = 1")), 12);
    }
}

TEST(ShellLogonStart, NewDataLinkCommandOpensTheNewCompanyDialog)
{
    ShellWorld w;
    w.AddSqliteCompany(QStringLiteral("Alpha"));
    w.AddUser(QStringLiteral("ADMIN"), QStringLiteral("pw-1"), 1);
    w.Start();
    w.QueueLogon(QStringLiteral("Alpha"), QStringLiteral("ADMIN"), QStringLiteral("pw-1"));
    ASSERT_EQ(w.app->IsConnect(), 1);
    w.ui->Clear();
    QString opened;
    w.ui->AnswerModal([&](QDialog* d) {
        opened = d->metaObject()->className();
        return int(IDCANCEL);
    });
    w.app->Frame()->OnCommand(33545);
    EXPECT_EQ(opened, QStringLiteral("CCreateDataSource"));
    EXPECT_TRUE(w.ui->Messages().isEmpty()) << w.ui->Messages().join('|').toStdString();
}
