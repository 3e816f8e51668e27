// Start-up of the application object: the frame and templates before the
// log-on, the options read at each connection, the reminders and the work
// date of the connection hook, and the small services forms call.

#include "CBaseDialog.h"
#include "CZQSMainFrame.h"
#include "ShellFixtureTest.h"
#include "CLIBDlgDocRemind.h"
#include "CMyDlgSetWorkDate.h"
#include "ZQCommandTable.h"
#include "CBMergeEdit.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTreeWidget>

namespace {

// Stand-ins for the reminder and work-date dialogs of other modules; they
// exist only while a test switches them on.
bool g_fakeDialogs = false;
QStringList g_shown;

class FakeDialog : public CMyBaseDialog {
public:
    explicit FakeDialog(const QString& name) { setObjectName(name); }
};

// Puts the stand-ins in place for one test; the real dialogs come back after it.
std::vector<std::unique_ptr<ScopedView>> registerFakes()
{
    std::vector<std::unique_ptr<ScopedView>> fakes;
    for (const char* name : {"CMyDlgSetWorkDate", "CLIBDlgDocRemind", "CLIBDlgOrderPointRemind"}) {
        const QString n = QString::fromLatin1(name);
        fakes.push_back(std::make_unique<ScopedView>(
            n, [n]() -> QWidget* { return g_fakeDialogs ? new FakeDialog(n) : nullptr; }));
    }
    return fakes;
}

// Answers a fake dialog: records it (with the reminder kind) and closes it.
void answerFake(ZQScriptedUi& ui, int code, const QString& workDate = QString())
{
    ui.AnswerModal([code, workDate](QDialog* d) {
        QString entry = d->objectName();
        if (d->property("Kind").isValid())
            entry += QLatin1Char(':') + QString::number(d->property("Kind").toInt());
        g_shown << entry;
        if (!workDate.isEmpty())
            d->setProperty("WorkDate", workDate);
        static_cast<CBaseDialog*>(d)->EndDialog(code);
        return code;
    });
}

QString todayText(int yearOffset)
{
    const QDate d = QDate::currentDate();
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year() + yearOffset);
}

class ShellStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fakes = registerFakes();
        g_fakeDialogs = false;
        g_shown.clear();
    }
    void TearDown() override
    {
        g_fakeDialogs = false;
        m_fakes.clear();
    }
    std::vector<std::unique_ptr<ScopedView>> m_fakes;
};

} // namespace

TEST_F(ShellStartup, FrameAndTemplatesComeBeforeTheLogOnThenOptionsAreRead)
{
    ShellWorld w;
    w.AddSqliteCompany(QStringLiteral("Alpha"),
                       QStringLiteral("IsBoxDuplicate = 1, SalePriceLevel = 3, IsJob = 0, IsCreateGLTrans = 0, "
                                      "IsSetWorkDate = 1, IsCustGroup = 1, Promotionmode = 2, IsCheckService = 0, "
                                      "SelectPrintSerial = 1"));
    w.AddUser(QStringLiteral("CLERK"), QStringLiteral("s3cret-pw"), 0,
              QStringLiteral("ChqInRemind = 1, IsUserEditTax = 1, IsBillCredit = 1"));

    // Nothing is read before the first connection.
    EXPECT_EQ(w.app->SystemOption.IsJob, 0);
    EXPECT_EQ(w.app->ProcessServerAlive, 1);
    EXPECT_EQ(w.app->IsCheckService, 1);
    EXPECT_FALSE(w.app->LastProcessSeen.isValid());

    w.Start();
    ASSERT_NE(w.app->Frame(), nullptr);
    EXPECT_GT(w.app->Frame()->MenuActionCount(), 150);
    EXPECT_EQ(w.app->DocTemplateCount(), 703);
    EXPECT_EQ(w.app->TemplateMemberCount(), 700);
    EXPECT_TRUE(w.app->Frame()->windowState() & Qt::WindowMaximized);

    w.QueueLogon(QStringLiteral("alpha"), QStringLiteral("CLERK"), QStringLiteral("s3cret-pw"));
    ASSERT_EQ(w.app->IsConnect(), 1) << w.ui->Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w.ui->Unexpected().isEmpty()) << w.ui->Unexpected().join(QLatin1Char('|')).toStdString();

    const ZQSystemOption& o = w.app->SystemOption;
    EXPECT_EQ(o.IsBoxDuplicate, 1);
    EXPECT_EQ(o.SalePriceLevel, 3);
    EXPECT_EQ(o.IsJob, 0);
    EXPECT_EQ(o.IsCreateGLTrans, 0);
    EXPECT_EQ(o.IsGetLastDiscount, 1);  // the column's default
    EXPECT_EQ(o.SelectPrintSerial, 1);
    EXPECT_EQ(o.IsProcessStockNow, 1);  // no column: always 1 after the read
    EXPECT_EQ(w.app->IsCustGroup, 1);
    EXPECT_EQ(w.app->Promotionmode, 2);
    EXPECT_EQ(w.app->IsCheckService, 0);

    const ZQUserOption& u = w.app->UserOption;
    EXPECT_EQ(u.ChqInRemind, 1);
    EXPECT_EQ(u.IsUserEditTax, 1);
    EXPECT_EQ(u.IsBillCredit, 1);
    EXPECT_EQ(u.ChqOutRemind, 0);
    EXPECT_EQ(w.app->IsAdminUser, 0);

    EXPECT_EQ(w.app->UserID, QStringLiteral("CLERK"));
    EXPECT_EQ(w.app->UserName, QStringLiteral("User CLERK"));
    // IsSetWorkDate: the clock's date in the Buddhist era, no dialog, no reminder.
    EXPECT_EQ(w.app->WorkDate, todayText(543));
    // With IsCheckService 0 the heartbeat stays off and says nothing.
    EXPECT_FALSE(w.app->Frame()->IsTimerActive(CMainApp::kHeartbeatTimer));
    EXPECT_FALSE(w.app->StatusBarText().contains(QStringLiteral("ZQSWinservice")));
}

TEST_F(ShellStartup, ReconnectingReadsTheOtherCompanyAndKeepsDts)
{
    ShellWorld w;
    w.AddSqliteCompany(QStringLiteral("Alpha"), QStringLiteral("SalePriceLevel = 4, IsSetWorkDate = 1"));
    w.AddSqliteCompany(QStringLiteral("Beta"), QStringLiteral("SalePriceLevel = 2, IsSetWorkDate = 1"));
    w.AddUser(QStringLiteral("ADMIN"), QStringLiteral("admin-pw"), 1);
    w.Start();
    ASSERT_TRUE(CQConnectionConfig::SetValue(QStringLiteral("enableDTS"), QStringLiteral("yes")));
    w.QueueLogon(QStringLiteral("Alpha"), QStringLiteral("ADMIN"), QStringLiteral("admin-pw"));
    ASSERT_EQ(w.app->IsConnect(), 1);
    EXPECT_EQ(w.app->SystemOption.SalePriceLevel, 4);
    EXPECT_EQ(w.app->EnableDTS, 1);

    ASSERT_TRUE(CQConnectionConfig::SetValue(QStringLiteral("enableDTS"), QStringLiteral("No")));
    w.app->OnDisconect();
    w.QueueLogon(QStringLiteral("Beta"), QStringLiteral("ADMIN"), QStringLiteral("admin-pw"));
    ASSERT_EQ(w.app->IsConnect(), 1);
    EXPECT_EQ(w.app->SystemOption.SalePriceLevel, 2);
    EXPECT_EQ(w.app->EnableDTS, 1);
    EXPECT_EQ(w.app->ConnectCount(), 2);
}

TEST_F(ShellStartup, ConfirmedWorkDateShowsTheUsersRemindersInOrder)
{
    struct Case {
        const char* name;
        int confirm;          // the work-date dialog's answer
        QStringList expected; // dialogs shown after the work date
        QString workDate;
    };
    const QList<Case> cases = {
        {"confirmed", IDOK,
         {QStringLiteral("CLIBDlgDocRemind:1"), QStringLiteral("CLIBDlgDocRemind:0"), QStringLiteral("CLIBDlgDocRemind:3"),
          QStringLiteral("CLIBDlgDocRemind:2")},
         QStringLiteral("01/02/2568")},
        {"cancelled", IDCANCEL, {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_shown.clear();
        ShellWorld w;
        w.AddSqliteCompany(QStringLiteral("Alpha"), QStringLiteral("IsSetWorkDate = 0"));
        w.AddUser(QStringLiteral("CLERK"), QStringLiteral("pw-1234"), 0,
                  QStringLiteral("ChqInRemind = 1, ChqOutRemind = 1, ARBillRemind = 1, APBillRemind = 1"));
        w.Start();
        g_fakeDialogs = true;
        w.QueueLogon(QStringLiteral("Alpha"), QStringLiteral("CLERK"), QStringLiteral("pw-1234"));
        answerFake(*w.ui, c.confirm, QStringLiteral("01/02/2568"));
        for (int i = 0; i < c.expected.size(); ++i)
            answerFake(*w.ui, IDOK);
        ASSERT_EQ(w.app->IsConnect(), 1);
        g_fakeDialogs = false;
        EXPECT_TRUE(w.ui->Unexpected().isEmpty()) << w.ui->Unexpected().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(w.ui->AllAnswersUsed());
        ASSERT_FALSE(g_shown.isEmpty());
        EXPECT_EQ(g_shown.first(), QStringLiteral("CMyDlgSetWorkDate"));
        EXPECT_EQ(g_shown.mid(1), c.expected);
        EXPECT_EQ(w.app->WorkDate, c.workDate);
    }
}

TEST_F(ShellStartup, TaxFieldsAreDisabledOnlyForUsersWhoMayNotEditThem)
{
    struct Host : public QWidget, public ZQControlHost {
        Host() { RegisterControl(1040, new QLineEdit(this)); }
        QWidget* HostWidget() override { return this; }
    };
    ShellWorld w;
    for (int mayEdit : {0, 1}) {
        Host form;
        w.app->UserOption.IsUserEditTax = mayEdit;
        w.app->DisableTaxEdit(&form, 1040);
        EXPECT_EQ(form.IsControlEnabled(1040), mayEdit == 1) << mayEdit;
        w.app->DisableTaxEdit(nullptr, 1040); // no form: nothing happens
    }
}

TEST_F(ShellStartup, AboutBoxGoesThroughTheGateway)
{
    ShellWorld w;
    w.Start();
    QString caption;
    QString text;
    w.ui->AnswerModal([&](QDialog* d) {
        caption = d->windowTitle();
        for (QLabel* l : d->findChildren<QLabel*>())
            text += l->text();
        return int(IDOK);
    });
    w.app->Frame()->OnCommand(57664);
    EXPECT_EQ(caption, QStringLiteral("About ZQ5Account"));
    EXPECT_TRUE(text.contains(QStringLiteral("ZQ5Account Version 5.5")));
    EXPECT_TRUE(w.ui->AllAnswersUsed());
}

TEST_F(ShellStartup, SwitchingTheLanguageRetitlesTheMenuAndIsKept)
{
    ShellWorld w;
    w.Start();
    ASSERT_NE(w.app->Frame(), nullptr);
    w.app->SetMenuMultiLanguage(0);
    QAction* about = w.app->Frame()->MenuAction(57664);
    ASSERT_NE(about, nullptr);
    QMenu* topMenu = w.app->Frame()->menuBar()->actions().value(0) ? w.app->Frame()->menuBar()->actions()[0]->menu()
                                                                     : nullptr;
    ASSERT_NE(topMenu, nullptr);
    const QString thaiItem = about->text(), thaiTop = topMenu->title();

    w.app->SetMenuMultiLanguage(1);
    EXPECT_EQ(ZQTexts::Instance().ResMode(), 1);
    EXPECT_EQ(ZQRegGetValue(QStringLiteral("USER_RES_MODE")).toInt(), 1);
    EXPECT_NE(about->text(), thaiItem);
    EXPECT_NE(topMenu->title(), thaiTop);
    // The same entries, not a rebuilt menu: the command still runs from the same action.
    EXPECT_EQ(w.app->Frame()->MenuAction(57664), about);

    w.app->SetMenuMultiLanguage(0);
    EXPECT_EQ(about->text(), thaiItem);
    EXPECT_EQ(topMenu->title(), thaiTop);
    EXPECT_EQ(ZQRegGetValue(QStringLiteral("USER_RES_MODE")).toInt(), 0);
}

// The due-document reminders list what falls due on the work date the user
// confirmed, not on the day the program runs.
TEST(ShellStartupReminders, DueDocumentsAreThoseOfTheConfirmedWorkDate)
{
    const QDate workDay = QDate::currentDate().addDays(12);
    const QString stored = workDay.toString(QStringLiteral("yyyy/MM/dd"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    ShellWorld w;
    const QString file = w.AddSqliteCompany(QStringLiteral("Alpha"), QStringLiteral("IsSetWorkDate = 0"));
    {
        CQDataSource ds;
        ZQConnParams p;
        p.provider = ZQProvider::SQLite;
        p.file = file;
        ASSERT_TRUE(ds.Connect(p));
        for (const auto& [chq, due] : {std::pair{QStringLiteral("CHQ-WORKDAY"), stored}, {QStringLiteral("CHQ-TODAY"), today}})
            ASSERT_EQ(ds.Execute(QStringLiteral("INSERT INTO ZQChqIn (ChqNumber, ArCode, ReceiveDate, DueDate, Amount, Status) "
                                                "VALUES (?, 'C1', ?, ?, 500, 0)"),
                                 {chq, today, due}),
                      1);
    }
    w.AddUser(QStringLiteral("CLERK"), QStringLiteral("pw-1234"), 0, QStringLiteral("ChqInRemind = 1"));
    w.Start();
    w.QueueLogon(QStringLiteral("Alpha"), QStringLiteral("CLERK"), QStringLiteral("pw-1234"));
    // The user types the work date and confirms it.
    w.ui->AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgSetWorkDate*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->DateEdit()->SetDate(workDay);
        dlg->OnOK();
        return int(IDOK);
    });
    QStringList listed;
    w.ui->AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgDocRemind*>(d);
        if (!dlg)
            return int(IDCANCEL);
        for (int i = 0; i < dlg->m_List->topLevelItemCount(); ++i)
            listed << dlg->m_List->topLevelItem(i)->text(0);
        return int(IDOK);
    });
    ASSERT_EQ(w.app->IsConnect(), 1);
    EXPECT_TRUE(w.ui->AllAnswersUsed()) << "the reminder was not shown";
    EXPECT_EQ(listed, QStringList{QStringLiteral("CHQ-WORKDAY")});
}
