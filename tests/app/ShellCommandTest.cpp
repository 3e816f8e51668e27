// The one command handler: rights and connection checks in each row's order,
// every binding reaching the template of its view, the shared template
// members, special actions, and the shortcut bar and start-page links going
// through the same checks as the menu.

#include "CMyBaseDBFormView.h"
#include "CMyFrmCancelPoSo.h"
#include "CZQSMainFrame.h"
#include "ShellFixtureTest.h"
#include "ZQCommandDispatch.h"
#include "ZQCommandTable.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <map>
#include <memory>

namespace {

const ZQCommandTable& T() { return ZQCommandTable::Instance(); }

// A view that stands in for a form or report of another module.
class StandInView : public QWidget {
public:
    explicit StandInView(const QString& name) { setObjectName(name); }
};

// The stand-ins of the running test; the fixture puts the real views back.
std::map<QString, std::unique_ptr<ScopedView>> g_standIns;

void standIn(const QString& viewClass)
{
    if (g_standIns.count(viewClass))
        return;
    g_standIns.emplace(viewClass, std::make_unique<ScopedView>(viewClass, [viewClass]() -> QWidget* {
                           return new StandInView(viewClass);
                       }));
}

class ShellCommand : public ::testing::Test {
protected:
    void TearDown() override { g_standIns.clear(); }
};


} // namespace

TEST_F(ShellCommand, UserWithoutTheRightOpensNothing)
{
    standIn(QStringLiteral("CMyFrmSysConfig"));
    standIn(QStringLiteral("CBILL2RepProfitBasicView"));
    LoggedOn s;
    struct Case {
        const char* name;
        quint32 command;
        quint32 rightOf; // the command whose right is set
        int isMake;
        ZQCommandResult result;
    };
    const QList<Case> cases = {
        {"no rights row", 33462, 0, 0, ZQCommandResult::NoRight},
        {"IsMake 0", 33462, 33462, 0, ZQCommandResult::NoRight},
        {"IsMake 1", 33462, 33462, 1, ZQCommandResult::Opened},
        // 20151 is allowed by the right of 33076 only.
        {"20151 with its own right only", 20151, 20151, 1, ZQCommandResult::NoRight},
        {"20151 with the right of 33076", 20151, 33076, 1, ZQCommandResult::Opened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.frame()->CloseAllWindows();
        QApplication::processEvents();
        s.w.local().Execute(QStringLiteral("DELETE FROM UserAuthorization"));
        if (c.rightOf)
            s.w.SetRight(QStringLiteral("CLERK"), c.rightOf, c.isMake);
        EXPECT_EQ(ZQRunCommand(c.command), c.result);
        EXPECT_EQ(s.windows(), c.result == ZQCommandResult::Opened ? 1 : 0);
        EXPECT_TRUE(s.w.ui->Messages().isEmpty());
    }
}

TEST_F(ShellCommand, AdministratorHoldsEveryRight)
{
    standIn(QStringLiteral("CMyFrmSysConfig"));
    LoggedOn s(QStringLiteral("ADMIN"));
    EXPECT_EQ(s.w.app->IsCommandEnable(33462, QStringLiteral("IsMake")), 1);
    EXPECT_EQ(s.w.app->IsCommandEnable(20077, QStringLiteral("IsMake")), 1);
    EXPECT_EQ(ZQRunCommand(33462), ZQCommandResult::Opened);
}

TEST_F(ShellCommand, ConnectionAndRightAreAskedInTheRowsOrder)
{
    // 56 asks the right (and registers its drill-downs) before the connection;
    // 33462 asks the connection first.
    const ZQCommandInfo* rightsFirst = T().Command(56);
    ASSERT_NE(rightsFirst, nullptr);
    ASSERT_TRUE(rightsFirst->rightsFirst);
    standIn(rightsFirst->viewClass);
    LoggedOn s;
    s.w.SetRight(QStringLiteral("CLERK"), 56, 1);
    s.w.SetRight(QStringLiteral("CLERK"), 33462, 0);
    s.w.app->OnDisconect();
    ASSERT_FALSE(s.w.app->CompanyDataSource().IsConnect());

    // Connection first: the log-on is offered (cancelled here), the right is not reached.
    s.w.ui->AnswerModal(IDCANCEL);
    EXPECT_EQ(ZQRunCommand(33462), ZQCommandResult::NoConnection);
    EXPECT_TRUE(s.w.ui->AllAnswersUsed());

    // Right first: a refused right ends it before any log-on is offered.
    s.w.SetRight(QStringLiteral("CLERK"), 56, 0);
    EXPECT_EQ(ZQRunCommand(56), ZQCommandResult::NoRight);
    EXPECT_TRUE(s.w.ui->Unexpected().isEmpty());

    // Allowed: drill-downs registered, then the log-on offered.
    s.w.SetRight(QStringLiteral("CLERK"), 56, 1);
    for (const ZQDrillDown& d : rightsFirst->drillDowns)
        s.w.app->InsertRepColCommand(d.index, 0);
    s.w.ui->AnswerModal(IDCANCEL);
    EXPECT_EQ(ZQRunCommand(56), ZQCommandResult::NoConnection);
    for (const ZQDrillDown& d : rightsFirst->drillDowns)
        EXPECT_EQ(s.w.app->GetRepColCommand(d.index), d.command);
    EXPECT_EQ(s.windows(), 0);

    // Logging on from the offered dialog runs the command.
    s.w.QueueLogon(QStringLiteral("Alpha"), QStringLiteral("CLERK"), QStringLiteral("clerk-pw"));
    EXPECT_EQ(ZQRunCommand(56), ZQCommandResult::Opened);
    EXPECT_EQ(s.windows(), 1);
}

TEST_F(ShellCommand, EveryBindingReachesTheTemplateOfItsView)
{
    LoggedOn s(QStringLiteral("ADMIN"));
    // A class nobody built yet: the user is told, nothing opens.
    for (const ZQCommandInfo& c : T().Commands()) {
        if (!c.IsOpenView() || c.binding != 1 || ZQViewFactory::Has(c.viewClass))
            continue;
        EXPECT_EQ(ZQRunCommand(c.id), ZQCommandResult::NotBuilt) << c.id;
        EXPECT_EQ(s.windows(), 0);
        ASSERT_EQ(s.w.ui->Messages().size(), 1);
        EXPECT_TRUE(s.w.ui->LastMessage().contains(QStringLiteral("not available"))) << c.id;
        s.w.ui->Clear();
        break;
    }

    int opened = 0;
    for (const ZQCommandInfo& c : T().Commands()) {
        if (!c.IsOpenView() || c.binding != 1)
            continue;
        SCOPED_TRACE(c.id);
        standIn(c.viewClass);
        ASSERT_EQ(ZQRunCommand(c.id), ZQCommandResult::Opened);
        CZQSChildFrame* f = s.frame()->ActiveChildFrame();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->ViewClass(), c.viewClass);
        const ZQTemplateInfo* held = T().Template(c.member);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(f->GetDocument()->GetDocTemplate(), s.w.app->Template(c.member));
        EXPECT_EQ(f->GetDocument()->GetDocTemplate()->ViewClass(), held->viewClass);
        // Registered in list order: where an index comes twice the later one stands.
        QMap<int, quint32> expected;
        for (const ZQDrillDown& d : c.drillDowns)
            expected.insert(d.index, d.command);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(s.w.app->GetRepColCommand(it.key()), it.value()) << "index " << it.key();
        ++opened;
        s.frame()->CloseAllWindows();
        QApplication::processEvents();
    }
    EXPECT_EQ(opened, 685); // the second bindings of 32962, 33081 and 33126 are never reached
    EXPECT_TRUE(s.w.ui->Messages().isEmpty());
}

TEST_F(ShellCommand, SharedTemplateMembers)
{
    LoggedOn s(QStringLiteral("ADMIN"));
    for (const char* v : {"CPOFrmCancelPoSoView", "CIC2RepItemMasterView", "CPORepGoodRecieveByItemGroupSumView",
                          "CPORepPurchaseOrderSubDepartmentView", "CRepSaleItemHistoryView"})
        standIn(QString::fromLatin1(v));

    // Purchase and sales order cancellation: one view class, two templates, two windows.
    ASSERT_EQ(ZQRunCommand(33669), ZQCommandResult::Opened);
    CZQDocTemplate* po = s.frame()->ActiveChildFrame()->GetDocument()->GetDocTemplate();
    ASSERT_EQ(ZQRunCommand(20206), ZQCommandResult::Opened);
    CZQDocTemplate* so = s.frame()->ActiveChildFrame()->GetDocument()->GetDocTemplate();
    EXPECT_NE(po, so);
    EXPECT_EQ(s.windows(), 2);
    // Choosing one again brings its window forward.
    ASSERT_EQ(ZQRunCommand(33669), ZQCommandResult::Opened);
    EXPECT_EQ(s.windows(), 2);
    EXPECT_EQ(s.frame()->ActiveChildFrame()->GetDocument()->GetDocTemplate(), po);

    // The member first given the CICRepItemMasterView template holds CIC2RepItemMasterView's;
    // the earlier template stays registered though no command reaches it.
    CZQDocTemplate* itemMaster = s.w.app->Template(QStringLiteral("CICRepItemMasterView"));
    ASSERT_NE(itemMaster, nullptr);
    EXPECT_EQ(itemMaster->ViewClass(), QStringLiteral("CIC2RepItemMasterView"));
    EXPECT_NE(s.w.app->FindDocTemplate(QStringLiteral("CICRepItemMasterView")), nullptr);
    for (const ZQCommandInfo* c : T().CommandsOfMember(QStringLiteral("CICRepItemMasterView"))) {
        ASSERT_EQ(ZQRunCommand(c->id), ZQCommandResult::Opened);
        EXPECT_EQ(s.frame()->ActiveChildFrame()->GetDocument()->GetDocTemplate(), itemMaster);
    }

    // Registered twice into one member: the second registration is the one used.
    for (const quint32 id : {33688u, 20173u}) {
        const ZQCommandInfo* c = T().Command(id);
        ASSERT_EQ(ZQRunCommand(id), ZQCommandResult::Opened);
        CZQDocTemplate* used = s.frame()->ActiveChildFrame()->GetDocument()->GetDocTemplate();
        EXPECT_EQ(used, s.w.app->Template(c->member));
        EXPECT_EQ(used, s.w.app->FindDocTemplate(c->viewClass)); // the later of the two
    }

    // 32962 is bound twice and opens its report once.
    s.frame()->CloseAllWindows();
    QApplication::processEvents();
    ASSERT_EQ(ZQRunCommand(32962), ZQCommandResult::Opened);
    EXPECT_EQ(s.windows(), 1);
}

TEST_F(ShellCommand, SpecialCommandsRunTheirRegisteredActionAfterTheChecks)
{
    LoggedOn s;
    QList<QMap<QString, QString>> calls;
    auto billRecalc = std::make_unique<ScopedSpecialCommand>(QStringLiteral("BillRecalc"),
                                                             [&](const ZQCommandInfo& c) {
                                                                 calls.append(c.args);
                                                                 return true;
                                                             });
    ScopedSpecialCommand noPassword(QStringLiteral("ChangePassword"), {});

    // 20017 checks the right only.
    EXPECT_EQ(ZQRunCommand(20017), ZQCommandResult::NoRight);
    EXPECT_TRUE(calls.isEmpty());
    s.w.SetRight(QStringLiteral("CLERK"), 20017, 1);
    EXPECT_EQ(ZQRunCommand(20017), ZQCommandResult::Opened);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().value(QStringLiteral("payables")), QStringLiteral("1"));
    EXPECT_EQ(calls.first().value(QStringLiteral("kind")), QStringLiteral("1"));
    billRecalc.reset();

    // An action nobody provides yet is reported, not silently dropped.
    EXPECT_EQ(ZQRunCommand(20033), ZQCommandResult::NotBuilt);
    EXPECT_EQ(s.w.ui->Messages().size(), 1);

    // The shell's own: the start page and the work date.
    s.frame()->StartPageCtrl()->clear();
    EXPECT_EQ(ZQRunCommand(32956), ZQCommandResult::Opened);
    EXPECT_TRUE(s.frame()->CurrentPage().endsWith(QStringLiteral("/default.html")));
}

TEST_F(ShellCommand, ShortcutBarAndStartPageLinksPassTheSameChecks)
{
    standIn(QStringLiteral("CMyFrmSysConfig"));
    LoggedOn s;
    CMainFrame* f = s.frame();
    const QString home = f->HomePage();
    ASSERT_TRUE(home.endsWith(QStringLiteral("default.html")));

    // Shortcut bar: the first item of the first folder is company settings (33462).
    ASSERT_EQ(f->ShortcutFolder(0)->count(), 7);
    EXPECT_EQ(f->ShortcutFolder(0)->item(0)->text(), QStringLiteral("Configuration"));
    f->ChooseShortcut(0, 0);
    EXPECT_EQ(s.windows(), 0);
    s.w.SetRight(QStringLiteral("CLERK"), 33462, 1);
    f->ChooseShortcut(0, 0);
    EXPECT_EQ(s.windows(), 1);
    f->CloseAllWindows();
    QApplication::processEvents();

    const quint32 customers = T().FindStartPageLink(QStringLiteral("customer.html"))->command;
    const QString customerView = T().Command(customers)->viewClass;
    standIn(customerView);
    struct Case {
        const char* name;
        QString target;
        int right;           // the clerk's IsMake on the customer master
        int windows;         // child windows afterwards
        QString pageEndsWith;
    };
    const QList<Case> cases = {
        {"command link, no right", "C:\\ZQS\\zqadvancemenu\\customer.html", 0, 0, "/default.html"},
        {"command link with right", "C:\\ZQS\\zqadvancemenu\\customer.html", 1, 1, "/default.html"},
        {"no folder in the link", "customer.html", 1, 1, "/default.html"},
        {"other letter case matches nothing", "C:\\ZQS\\zqadvancemenu\\Customer.html", 1, 0, "/default.html"},
        {"page link", "C:\\ZQS\\zqadvancemenu\\zqgl.html", 1, 0, "/zqgl.html"},
        {"page link by another name", "zq_master.html", 1, 0, "/zqmaster.html"},
        {"home link", "authorization.html", 1, 0, "/default.html"},
        {"the home link listed first decides", "account_receive_group.html", 1, 0, "/default.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->CloseAllWindows();
        QApplication::processEvents();
        f->OnStartPageLink(QStringLiteral("C:\\ZQS\\zqadvancemenu\\zqsale.html"));
        s.w.SetRight(QStringLiteral("CLERK"), customers, c.right);
        EXPECT_EQ(f->OnStartPageLink(c.target), 1);
        EXPECT_EQ(s.windows(), c.windows);
        if (c.windows)
            EXPECT_EQ(f->ActiveChildFrame()->ViewClass(), customerView);
        EXPECT_TRUE(f->CurrentPage().endsWith(c.pageEndsWith)) << f->CurrentPage().toStdString();
    }

    // Web links go to the maker's site, nowhere else.
    f->OnStartPageLink(QStringLiteral("howto_web.html"));
    EXPECT_EQ(f->LastWebAddress(), CMainFrame::WebSite() + QStringLiteral("/howto"));

    // exit.html closes the window through its normal close.
    f->show();
    f->OnStartPageLink(QStringLiteral("exit.html"));
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(ShellCommand, ShippedPagesLinkOnlyToNamesTheLinkTableKnows)
{
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        QDir dir(QStringLiteral(":/pages/") + lang);
        const QStringList pages = dir.entryList({QStringLiteral("*.html")});
        ASSERT_GE(pages.size(), 8) << lang.toStdString();
        // Every page a page link opens is shipped.
        for (const ZQStartPageLink& l : T().StartPageLinks())
            if (l.action == ZQStartPageLink::Page && !l.target.startsWith(QLatin1String("web:")))
                EXPECT_TRUE(pages.contains(l.target)) << lang.toStdString() << " " << l.target.toStdString();
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
        for (const QString& p : pages) {
            QFile f(dir.filePath(p));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            for (auto it = href.globalMatch(html); it.hasNext();) {
                const QString name = it.next().captured(1);
                EXPECT_TRUE(name == QLatin1String("default.html") || T().FindStartPageLink(name))
                    << p.toStdString() << " links " << name.toStdString();
            }
        }
    }
}

TEST_F(ShellCommand, OrderLineCancellationOpensOneWindowPerSide)
{
    // One form and one template serve the purchase (33104) and the sales (33103)
    // command; each command reaches the window of its own side.
    // The test program does not link every form whole: register the real one here.
    ScopedView form(QStringLiteral("CMyFrmCancelPoSo"), []() -> QWidget* { return new CMyFrmCancelPoSo; });
    LoggedOn s(QStringLiteral("ADMIN"));
    auto sideOf = [&]() {
        QWidget* v = s.frame()->ActiveChildFrame() ? s.frame()->ActiveChildFrame()->GetActiveView() : nullptr;
        return v ? v->property("OpenedByCommand").toInt() : 0;
    };
    ASSERT_EQ(ZQRunCommand(33103), ZQCommandResult::Opened);
    EXPECT_EQ(s.frame()->ActiveChildFrame()->ViewClass(), QStringLiteral("CMyFrmCancelPoSo"));
    EXPECT_EQ(sideOf(), 33103);
    ASSERT_EQ(ZQRunCommand(33104), ZQCommandResult::Opened);
    EXPECT_EQ(sideOf(), 33104);
    EXPECT_EQ(s.windows(), 2);
    ASSERT_EQ(ZQRunCommand(33103), ZQCommandResult::Opened);
    EXPECT_EQ(sideOf(), 33103);
    EXPECT_EQ(s.windows(), 2);
}

// A view that opens a document hands its key on; command 1353 then makes the
// form just opened show that record, and a condition that is not the key's
// equality shows nothing.
TEST_F(ShellCommand, FormOpenedByAViewShowsTheRecordHandedOn)
{
    LoggedOn s(QStringLiteral("ADMIN"));
    CQDataSource& ds = s.w.app->CompanyDataSource();
    for (const char* code : {"IT-1", "IT'2"})
        ASSERT_EQ(ds.Execute(QStringLiteral("INSERT INTO ZQItem (Code, Name1) VALUES (?, ?)"),
                             {QString::fromLatin1(code), QStringLiteral("item")}),
                  1);
    const QString filter = QStringLiteral("CODE='IT''2'");
    ZQApp().ParamString = filter;
    s.frame()->OnCommand(20207);
    REPComm_SetCurFilter(filter);
    s.frame()->OnCommand(1353);
    CZQSChildFrame* child = s.frame()->ActiveChildFrame();
    ASSERT_NE(child, nullptr);
    auto* form = qobject_cast<CMyBaseDBFormView*>(child->GetActiveView());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->CurrentKey(), QStringLiteral("IT'2"));
    for (const char* other : {"Name1='item'", "CODE='IT-1' OR 1=1", "CODE='NONE'"}) {
        REPComm_SetCurFilter(QString::fromLatin1(other));
        s.frame()->OnCommand(1353);
        EXPECT_EQ(form->CurrentKey(), QStringLiteral("IT'2")) << other;
    }
    REPComm_SetCurFilter(QString());
    ZQApp().ParamString.clear();
}
