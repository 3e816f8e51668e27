// The special commands and the report commands, run as the menu runs them:
// the parameter command's update and browser, a report opening the generic
// report view, the tool dialogs, the display fonts and the tool tips.

#include "CBHtmlView.h"
#include "CBaseDialog.h"
#include "CZQExFontDialog.h"
#include "CZQSMainFrame.h"
#include "ShellScopedRegistrations.h"
#include "ShellToolsTestWorld.h"
#include "ZQCommandDispatch.h"
#include "ZQCommandTable.h"
#include "ZQReportViews.h"
#include "ZQTexts.h"
#include "ZQToolCommands.h"
#include "ZQXHelpers.h"

#include <QMdiArea>

namespace {

const ZQCommandTable& T() { return ZQCommandTable::Instance(); }

class ShellToolsCommands : public ShellToolsDbTest {};

TEST_P(ShellToolsCommands, ParamUpdateRunsAsTypedAfterTheQuestion)
{
    rights.allowed.insert(33615);
    struct Case {
        const char* param;
        int answer;
        const char* nameAfter;
    };
    const Case cases[] = {
        {"!update ToolItem set Name = 'lower ''quoted'' Text' where Code = 'a1'", IDYES, "lower 'quoted' Text"},
        {"!UPDATE ToolItem set Name = 'Kept?' where Code = 'a1'", IDNO, "lower 'quoted' Text"},
        {"!UpDaTe ToolItem set Name = 'Mixed' where Code = 'a1'", IDYES, "Mixed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        ui->Clear();
        app->ParamString = QString::fromUtf8(c.param);
        ui->Answer(c.answer);
        EXPECT_EQ(ZQRunCommand(33615), ZQCommandResult::Opened);
        ASSERT_EQ(ui->Messages().size(), 1);
        EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("PARAM_UPDATE_CONFIRM")).arg(1));
        EXPECT_EQ(nameOf(QStringLiteral("a1")), QString::fromUtf8(c.nameAfter));
        // The parameter text stays as it was.
        EXPECT_EQ(app->ParamString, QString::fromUtf8(c.param));
        EXPECT_TRUE(ui->Unexpected().isEmpty());
    }
    EXPECT_FALSE(db().InUnitOfWork());
}

TEST_P(ShellToolsCommands, ParamUpdateFailureIsReportedAndRefusedWithoutTheRight)
{
    // A failed statement: reported, no question.
    rights.allowed.insert(33615);
    app->ParamString = QStringLiteral("!update NoSuchTable set Name = 'x'");
    ZQRunCommand(33615);
    ASSERT_EQ(ui->Messages().size(), 1);
    EXPECT_TRUE(ui->LastMessage().contains(QStringLiteral("failed")));
    EXPECT_EQ(ui->Log().back().type & MB_YESNO, 0);

    // Without the right of 33615: refused before anything runs.
    rights.allowed.clear();
    ui->Clear();
    app->ParamString = QStringLiteral("!update ToolItem set Name = 'x'");
    ZQRunCommand(33615);
    ASSERT_EQ(ui->Messages().size(), 1);
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("SQL_NO_RIGHT")));
    EXPECT_EQ(nameOf(QStringLiteral("a1")), QStringLiteral("Alpha"));

    // The reminder's document-number condition and an empty text do nothing.
    for (const QString& p : {QStringLiteral("@DocNo='IV0001'"), QString()}) {
        ui->Clear();
        app->ParamString = p;
        EXPECT_EQ(ZQRunCommand(33615), ZQCommandResult::Opened);
        EXPECT_TRUE(ui->Log().empty());
    }
    EXPECT_TRUE(ui->Unexpected().isEmpty());
}

TEST_P(ShellToolsCommands, ParamWebAddressOpensTheBrowserOnTheTextAsGiven)
{
    StartFrame();
    CZQSMainFrame* frame = app->MainFrame();
    app->ParamString = QStringLiteral("www.Example.com/Path");
    EXPECT_EQ(ZQRunCommand(33615), ZQCommandResult::Opened);
    ASSERT_EQ(frame->ChildFrames().size(), 1);
    auto* view = qobject_cast<CBHtmlView*>(frame->ActiveChildFrame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->LocationURL(), QStringLiteral("http://www.example.com/Path"));

    // Open already: activated, and it navigates to the new text.
    app->ParamString = QStringLiteral("https://www.example.org/");
    ZQRunCommand(33615);
    EXPECT_EQ(frame->ChildFrames().size(), 1);
    EXPECT_EQ(view->LocationURL(), QStringLiteral("https://www.example.org/"));
    view->OnCommand(CBHtmlView::ID_GOBACK);
    EXPECT_EQ(view->LocationURL(), QStringLiteral("http://www.example.com/Path"));
    view->OnCommand(CBHtmlView::ID_GOFORWARD);
    EXPECT_EQ(view->LocationURL(), QStringLiteral("https://www.example.org/"));
    EXPECT_TRUE(ui->Unexpected().isEmpty());
}

TEST_P(ShellToolsCommands, ReportCommandOpensTheReportViewWithItsTitleAndFilter)
{
    StartFrame();
    CZQSMainFrame* frame = app->MainFrame();
    const ZQCommandInfo* c = T().Command(230);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->kind, ZQCommandInfo::Report);

    // Without the right nothing opens.
    EXPECT_EQ(ZQRunCommand(230), ZQCommandResult::NoRight);
    EXPECT_TRUE(frame->ChildFrames().isEmpty());

    rights.allowed.insert(230);
    app->ParamString = QStringLiteral("DocDate >= '2024/01/01'");
    EXPECT_EQ(ZQRunCommand(230), ZQCommandResult::Opened);
    ASSERT_EQ(frame->ChildFrames().size(), 1);
    auto* view = qobject_cast<CZQReportView*>(frame->ActiveChildFrame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ReportClass(), QStringLiteral("CArRepReceiptDailyView"));
    EXPECT_EQ(view->Library(), QStringLiteral("ZQRepAR"));
    // Named by the menu item that opened it, not by its class.
    ASSERT_FALSE(c->MenuKey().isEmpty());
    EXPECT_EQ(view->ReportTitle(), ZQRes(c->MenuKey()));
    EXPECT_EQ(view->GetDlgItemText(CZQReportView::IDC_TITLE), ZQRes(c->MenuKey()));
    EXPECT_EQ(frame->ActiveChildFrame()->windowTitle(), ZQRes(c->MenuKey()));
    EXPECT_EQ(view->Filter(), QStringLiteral("DocDate >= '2024/01/01'"));
    EXPECT_TRUE(view->GetDlgItemText(CZQReportView::IDC_FILTER).contains(view->Filter()));
    EXPECT_EQ(app->GetRepColCommand(0), 33148u);

    // Every report row of the command table reaches a view.
    for (const ZQCommandInfo& r : T().Commands()) {
        if (r.kind == ZQCommandInfo::Report) {
            EXPECT_TRUE(ZQViewFactory::Has(r.viewClass)) << r.viewClass.toStdString();
        }
    }
    EXPECT_TRUE(ui->Unexpected().isEmpty());
}

ZQ_INSTANTIATE_DB_TEST(ShellToolsCommands);

// --- commands without a database -----------------------------------------------------------

class ShellToolsNoDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZQRegUseFile(m_dir.filePath(QStringLiteral("registry.ini")));
        ZQTexts::Instance().SetResMode(1);
        ui = std::make_unique<ZQScriptedUi>();
        app = std::make_unique<CMainApp>();
        app->ResMode = 1;
        ZQTexts::Instance().SetResMode(1); // the application reads the user's language when made
        app->SetRightsProvider(&rights);
        app->UserCode = QStringLiteral("CLERK");
        // Switches the commands change for the whole process.
        m_toolTips = XIsDisplayToolsTip();
        for (int i = 0; i < kZQUserFontCount; ++i)
            m_fonts[i] = ZQUserFont(i);
    }
    void TearDown() override
    {
        XSetDisplayToolsTip(m_toolTips);
        for (int i = 0; i < kZQUserFontCount; ++i)
            ZQSetUserFont(i, m_fonts[i]);
        app.reset();
        ui.reset();
        ZQTexts::Instance().SetResMode(0);
    }
    QTemporaryDir m_dir;
    int m_toolTips = 0;
    ZQLogFont m_fonts[kZQUserFontCount];
    ShellToolsRights rights;
    std::unique_ptr<ZQScriptedUi> ui;
    std::unique_ptr<CMainApp> app;
};

TEST_F(ShellToolsNoDb, EverySpecialCommandHasItsAction)
{
    const QSet<QString> shellOwn = {QStringLiteral("StartPage"), QStringLiteral("ShortcutRefresh"),
                                    QStringLiteral("CloseAllWindows"), QStringLiteral("AskWorkDate")};
    int n = 0;
    for (const ZQCommandInfo& c : T().Commands()) {
        if (c.kind != ZQCommandInfo::Special)
            continue;
        ++n;
        EXPECT_TRUE(shellOwn.contains(c.handler) || ZQHasSpecialCommand(c.handler)) << c.id;
    }
    EXPECT_EQ(n, 66);
}

// A tool dialog of another module, as the view factory makes it.
class FakeToolDialog : public CMyBaseDialog {
    Q_OBJECT
    Q_PROPERTY(int mode MEMBER mode)
public:
    int mode = -1;
};

TEST_F(ShellToolsNoDb, ToolDialogIsMadeByClassNameWithTheRowArguments)
{
    // Not built: the user is told, and nothing runs.
    rights.allowed = {20008, 20017};
    {
        auto absent = std::make_unique<ScopedView>(QStringLiteral("CMyDlgRecalcDebtBalance"), ZQViewCreator());
        ZQViewFactory::Unregister(QStringLiteral("CMyDlgRecalcDebtBalance"));
        EXPECT_EQ(ZQRunCommand(20008), ZQCommandResult::NotBuilt);
        ASSERT_EQ(ui->Messages().size(), 1);
        ui->Clear();
    }

    ScopedView debt(QStringLiteral("CMyDlgRecalcDebtBalance"), []() -> QWidget* { return new FakeToolDialog; });
    ScopedView bills(QStringLiteral("CMyDlgBillProcessNew"), []() -> QWidget* { return new FakeToolDialog; });
    QList<QVariantMap> seen;
    const auto record = [&seen](QDialog* d) {
        QVariantMap m;
        m.insert(QStringLiteral("mode"), d->property("mode"));
        m.insert(QStringLiteral("payables"), d->property("payables"));
        m.insert(QStringLiteral("kind"), d->property("kind"));
        m.insert(QStringLiteral("init"), static_cast<CBaseDialog*>(d)->IsInitialized());
        seen.append(m);
        return int(IDOK);
    };
    ui->AnswerModal(record);
    EXPECT_EQ(ZQRunCommand(20008), ZQCommandResult::Opened);
    ui->AnswerModal(record);
    EXPECT_EQ(ZQRunCommand(20017), ZQCommandResult::Opened);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.at(0).value(QStringLiteral("mode")).toInt(), 0);
    EXPECT_TRUE(seen.at(0).value(QStringLiteral("init")).toBool());
    EXPECT_EQ(seen.at(1).value(QStringLiteral("payables")).toInt(), 1);
    EXPECT_EQ(seen.at(1).value(QStringLiteral("kind")).toInt(), 1);
}

TEST_F(ShellToolsNoDb, ReportFontIsShownAtHalfAndKeptAtTwiceItsHeight)
{
    ZQLogFont stored = ZQUserFont(1);
    stored.height = -27;
    ZQSetUserFont(1, stored);

    // Cancelled: nothing changes.
    int shownPx = 0;
    ui->AnswerModal([&shownPx](QDialog* d) {
        shownPx = -ZQLogFont::FromFont(static_cast<CZQExFontDialog*>(d)->GetFont(), false).height;
        return int(IDCANCEL);
    });
    EXPECT_EQ(ZQRunCommand(33602), ZQCommandResult::Opened);
    EXPECT_EQ(shownPx, 13);
    EXPECT_EQ(ZQUserFont(1).height, -27);

    // Accepted as shown: stored at twice the shown height, and saved for the user.
    ui->AnswerModal(IDOK);
    EXPECT_EQ(ZQRunCommand(33602), ZQCommandResult::Opened);
    EXPECT_EQ(ZQUserFont(1).height, -26);
    ZQSetUserFont(1, stored);
    ZQReadUserFont();
    EXPECT_EQ(ZQUserFont(1).height, -26);

    // The screen font is not halved.
    ZQLogFont screen = ZQUserFont(0);
    screen.height = -15;
    ZQSetUserFont(0, screen);
    ui->AnswerModal([&shownPx](QDialog* d) {
        shownPx = -ZQLogFont::FromFont(static_cast<CZQExFontDialog*>(d)->GetFont(), false).height;
        return int(IDOK);
    });
    ZQRunCommand(33601);
    EXPECT_EQ(shownPx, 15);
    EXPECT_EQ(ZQUserFont(0).height, -15);
    EXPECT_TRUE(ui->Unexpected().isEmpty());
}

TEST_F(ShellToolsNoDb, ToolTipsToggleAndPasswordOfSaIsRefused)
{
    app->ShowToolTips = 0;
    ZQRunCommand(33662);
    EXPECT_EQ(app->ShowToolTips, 1);
    EXPECT_EQ(XIsDisplayToolsTip(), 1);
    ZQRunCommand(33662);
    EXPECT_EQ(app->ShowToolTips, 0);
    EXPECT_EQ(XIsDisplayToolsTip(), 0);

    for (const char* user : {"sa", "SA", " Sa"}) {
        ui->Clear();
        app->UserCode = QString::fromUtf8(user);
        EXPECT_EQ(ZQRunCommand(20033), ZQCommandResult::Opened);
        ASSERT_EQ(ui->Messages().size(), 1);
        EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("CANNOT_CHANGPASSWORD")));
    }
    // Another user with no company connected: nothing happens.
    ui->Clear();
    app->UserCode = QStringLiteral("CLERK");
    ZQRunCommand(20029);
    EXPECT_TRUE(ui->Log().empty());
}

} // namespace

#include "ShellToolsCommandsTest.moc"
