// The application bases: start-up order, connection and log-on, rights, job
// tokens, settings; the main frame: view factory, activate-or-create, the close
// that waits for running jobs.

#include "CMyBaseDBFormView.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQTestDb.h"
#include "ZQUi.h"

#include <QApplication>
#include <QLabel>
#include <QCloseEvent>
#include <QMdiArea>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>

namespace {

class ProbeView : public QLabel {
public:
    // Counts constructions, so a test can tell a view built anew from one that was only brought to
    // the front.
    ProbeView() { setText(QStringLiteral("probe")); ++created; }
    static int created;
};
int ProbeView::created = 0;
} // namespace
ZQ_REGISTER_VIEW(ProbeView);

namespace {

// An application that records its overrides and logs on to a given database.
class RecordingApp : public CZQEasyDevApp {
public:
    // Each override appends its own name, so the list shows both which overrides the base called
    // and in what order.
    QStringList calls;
    QString connectTo;       // empty: the log-on is cancelled
    // Stays -1 when LoadSystemOption never ran or got a rowset that is not open, which keeps both
    // apart from 0, an open rowset without rows.
    int systemOptionRows = -1;
    bool CreateMainFrame() override
    {
        calls << QStringLiteral("CreateMainFrame");
        // The base still does the work; the start-up test later needs MainFrame() to be non-null.
        return CZQEasyDevApp::CreateMainFrame();
    }
    void InitDocTemplates() override
    {
        calls << QStringLiteral("InitDocTemplates");
        AddDocTemplate(QStringLiteral("ProbeView"));
    }
    bool UserLogon() override
    {
        calls << QStringLiteral("UserLogon");
        // A cancel leaves at once, before UserCode or the data source is touched.
        if (connectTo.isEmpty())
            return false;
        UserCode = QStringLiteral("clerk");
        return CompanyDataSource().Connect(connectTo) != 0;
    }
    void LoadSystemOption(CQRowset& rs) override
    {
        calls << QStringLiteral("LoadSystemOption");
        systemOptionRows = rs.IsOpen() ? int(rs.GetRecordCount()) : -1;
    }
    void LoadUserOption(CQRowset&) override { calls << QStringLiteral("LoadUserOption"); }
    void OnConnectComplete() override
    {
        // The base goes first, so the entry shows AmountPoint as it stands when the connection is
        // complete.
        CZQEasyDevApp::OnConnectComplete();
        calls << QStringLiteral("OnConnectComplete(AmountPoint=%1)").arg(AmountPoint);
    }
};

// The start-up test uses this string twice on one path: first to create and fill the file, then to
// let the application open it.
QString sqliteConn(const QString& file) { return QStringLiteral("Provider=SQLite;Data Source=%1;Mode=Create").arg(file); }

TEST(AppStartupTest, StartUpRunsTheOverridesInOrderAndConnectsOnce)
{
    QTemporaryDir dir;
    {
        // The inner block ends the life of this connection before the application opens the same
        // file.
        CQDataSource prep;
        ASSERT_TRUE(prep.Connect(sqliteConn(dir.filePath("c.db"))));
        prep.Execute(QStringLiteral("CREATE TABLE ZQConfigurations (QtyPoint INTEGER, AmountPoint INTEGER, CostPoint INTEGER)"));
        // The first two values are usable and the third is out of range: QtyPoint becomes 3 and
        // AmountPoint 4, while CostPoint refuses 99 and stays at 2.
        prep.Execute(QStringLiteral("INSERT INTO ZQConfigurations VALUES (3, 4, 99)"));
    }
    // Declared after dir and so destroyed before it: the application is gone by the time the
    // temporary folder is removed.
    RecordingApp app;
    app.connectTo = sqliteConn(dir.filePath("c.db"));
    ASSERT_TRUE(app.InitInstance());
    // The order is the contract. The frame and the templates exist before the log-on, the options
    // are read only once there is a connection, and OnConnectComplete closes the sequence with the
    // configured decimals already in place.
    EXPECT_EQ(app.calls, (QStringList{"CreateMainFrame", "InitDocTemplates", "UserLogon", "LoadSystemOption",
                                      "LoadUserOption", "OnConnectComplete(AmountPoint=4)"}));
    EXPECT_EQ(&ZQApp(), &app);
    EXPECT_EQ(app.systemOptionRows, 1);
    EXPECT_EQ(app.QtyPoint, 3);
    EXPECT_EQ(app.CostPoint, 2) << "decimals out of range keep the default";
    EXPECT_EQ(ZQCompanyDataSource(), &app.CompanyDataSource());
    ASSERT_NE(app.MainFrame(), nullptr);

    // Connected: no further log-on.
    app.calls.clear();
    // IsConnect does more than report: without a connection it runs the log-on itself. The empty
    // call list therefore matters as much as the returned 1.
    EXPECT_EQ(app.IsConnect(), 1);
    EXPECT_TRUE(app.calls.isEmpty());

    // Disconnected: the next command offers the log-on again; a cancel leaves it off.
    app.OnDisconect();
    // An empty connectTo makes the next UserLogon return false, as a user's cancel would.
    app.connectTo.clear();
    EXPECT_EQ(app.IsConnect(), 0);
    EXPECT_EQ(app.calls, QStringList{"UserLogon"});
    // Still 1 from InitInstance: the cancelled log-on is not counted as a connection.
    EXPECT_EQ(app.ConnectCount(), 1);
    // The test deletes the frame itself, while app is still alive and before ExitInstance runs.
    delete app.MainFrame();
    app.ExitInstance();
}

TEST(AppStartupTest, TheRunningApplicationIsTheLatestAlive)
{
    CZQEasyDevApp outer;
    outer.AmountPoint = 3;
    EXPECT_EQ(&ZQApp(), &outer);
    {
        CZQEasyDevApp inner;
        // Construction alone makes an application the current one. When inner ends with its block,
        // outer must come back with its own settings, here AmountPoint 3.
        EXPECT_EQ(&ZQApp(), &inner);
    }
    EXPECT_EQ(&ZQApp(), &outer);
    EXPECT_EQ(ZQApp().AmountPoint, 3);
}

TEST(AppStartupTest, ATemplateRegisteredTwiceGivesTheSecond)
{
    CZQEasyDevApp app;
    CZQDocTemplate* first = app.AddDocTemplate(QStringLiteral("ProbeView"));
    CZQDocTemplate* second = app.AddDocTemplate(QStringLiteral("ProbeView"));
    // The second registration wins the lookup by name but does not replace the first object: both
    // templates are kept, hence the count of 2.
    EXPECT_EQ(app.FindDocTemplate(QStringLiteral("ProbeView")), second);
    EXPECT_NE(first, second);
    EXPECT_EQ(app.DocTemplateCount(), 2);
    // The resource number and the two class names are what a template gets when AddDocTemplate is
    // given the view name alone.
    EXPECT_EQ(second->ResourceId(), 130);
    EXPECT_EQ(second->DocClass(), QStringLiteral("CZQSDoc"));
    EXPECT_EQ(second->FrameClass(), QStringLiteral("CZQSChildFrame"));
    // An unknown name gives null, so callers have to test the result before they use it.
    EXPECT_EQ(app.FindDocTemplate(QStringLiteral("Nothing")), nullptr);
}

TEST(MainFrameTest, SecondOpenActivatesTheSameChildAndEachTemplateHasItsOwn)
{
    CZQEasyDevApp app;
    CZQSMainFrame frame;
    ASSERT_TRUE(frame.OnCreate());
    CZQDocTemplate* t1 = app.AddDocTemplate(QStringLiteral("ProbeView"));
    CZQDocTemplate* t2 = app.AddDocTemplate(QStringLiteral("ProbeView"));
    // The counter is static and keeps its value between tests, so only the difference from this
    // point means anything.
    const int before = ProbeView::created;
    CZQSChildFrame* a = frame.CreateOrActivateFrame(t1, QStringLiteral("ProbeView"));
    ASSERT_NE(a, nullptr);
    CZQSChildFrame* again = frame.CreateOrActivateFrame(t1, QStringLiteral("ProbeView"));
    EXPECT_EQ(again, a);
    // Two requests for t1 built one view: the second call found the open child and constructed
    // nothing.
    EXPECT_EQ(ProbeView::created, before + 1);
    EXPECT_EQ(frame.ChildFrames().size(), 1);
    EXPECT_EQ(a->GetDocument()->GetDocTemplate(), t1);
    EXPECT_NE(dynamic_cast<ProbeView*>(a->GetActiveView()), nullptr);

    // Children are told apart by template and not by view name alone: t1 and t2 both name
    // ProbeView, yet t2 gets a window of its own.
    CZQSChildFrame* b = frame.CreateOrActivateFrame(t2, QStringLiteral("ProbeView"));
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(frame.ChildFrames().size(), 2);
    // The child of t2 was opened last, so asking for t1 again has to bring the earlier window back
    // to the front, not just return its pointer.
    EXPECT_EQ(frame.CreateOrActivateFrame(t1, QStringLiteral("ProbeView")), a);
    EXPECT_EQ(frame.ActiveChildFrame(), a);

    // The view name counts as well: t1 already has an open child, but a name the factory does not
    // know gives null instead of that child.
    EXPECT_EQ(frame.CreateOrActivateFrame(t1, QStringLiteral("NoSuchView")), nullptr);
    EXPECT_TRUE(ZQViewFactory::Has(QStringLiteral("ProbeView")));
    EXPECT_TRUE(ZQViewFactory::Names().contains(QStringLiteral("ProbeView")));

    frame.CloseAllWindows();
    // Lets closing work that is still queued run before the list of children is read.
    QApplication::processEvents();
    EXPECT_TRUE(frame.ChildFrames().isEmpty());
}

// A view that needs more room than a small screen gives, and that may keep
// its window open (as a form with unsaved changes does when told so).
class TallView : public QWidget {
public:
    // Far larger than the 1366 by 768 frame used below, so the view cannot fit without scrolling.
    TallView() { setMinimumSize(3000, 2000); }
    // Static because the view is built from its name by the factory; the test steers and reads it
    // without holding the object. The values outlive a test, so they are set afresh before use.
    static int asked;
    static bool keepOpen;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Counted before the decision, so a refused close is counted too. A close event arrives
        // accepted, and without ignore() the window would go.
        ++asked;
        if (keepOpen)
            e->ignore();
    }
};
int TallView::asked = 0;
bool TallView::keepOpen = false;
ZQ_REGISTER_VIEW(TallView);

TEST(MainFrameTest, AViewLargerThanTheWorkAreaScrollsAndIsAskedBeforeItsWindowCloses)
{
    CZQEasyDevApp app;
    CZQSMainFrame frame;
    ASSERT_TRUE(frame.OnCreate());
    frame.resize(1366, 768);
    frame.show();
    CZQDocTemplate* t = app.AddDocTemplate(QStringLiteral("TallView"));
    // A QPointer turns null when the child is destroyed, so the checks after close() never follow
    // a dangling pointer.
    QPointer<CZQSChildFrame> child = frame.CreateOrActivateFrame(t, QStringLiteral("TallView"));
    ASSERT_NE(child, nullptr);
    EXPECT_NE(dynamic_cast<TallView*>(child->GetActiveView()), nullptr);
    // The child holds a scroll area around the view, yet GetActiveView above still has to hand out
    // the view itself and not its wrapper.
    EXPECT_NE(qobject_cast<QScrollArea*>(child->widget()), nullptr);
    QMdiArea* mdi = frame.findChild<QMdiArea*>();
    ASSERT_NE(mdi, nullptr);
    // The window stays inside the visible area although its view asks for 3000 by 2000; the scroll
    // area takes up the difference.
    EXPECT_TRUE(mdi->viewport()->rect().contains(child->geometry()));

    TallView::asked = 0;
    TallView::keepOpen = true;
    child->close();
    QApplication::processEvents();
    EXPECT_EQ(TallView::asked, 1);
    ASSERT_FALSE(child.isNull()) << "the view kept its window";
    EXPECT_EQ(frame.ChildFrames().size(), 1);

    TallView::keepOpen = false;
    child->close();
    // Deferred deletions are sent explicitly, because processEvents() does not deliver them when
    // no event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One question for the refused close and one for this one; a close that asked the view twice
    // would give a higher number.
    EXPECT_EQ(TallView::asked, 2);
    EXPECT_TRUE(frame.ChildFrames().isEmpty());
    frame.hide();
}

TEST(JobRunningTest, OnlyTheJobEndsItsMarkAndTheCloseWaitsForTheLast)
{
    CZQEasyDevApp app;
    EXPECT_EQ(app.JobRunning(), 0);
    ZQJobToken a = app.BeginJob();
    {
        ZQJobToken b = app.BeginJob();
        EXPECT_EQ(app.JobRunning(), 2);
        // Moving hands the mark over without adding one, so the count stays at 2. At the end of
        // the block b and moved are both destroyed, but only moved gives a mark back: 2 becomes 1,
        // not 0.
        ZQJobToken moved = std::move(b);
        EXPECT_FALSE(b.IsHeld());
        EXPECT_EQ(app.JobRunning(), 2);
    }
    EXPECT_EQ(app.JobRunning(), 1);
    {
        // A form that closes while a job runs leaves the job's mark alone.
        auto form = std::make_unique<CMyBaseDBFormView>();
        form.reset();
    }
    EXPECT_EQ(app.JobRunning(), 1);

    auto* frame = new CZQSMainFrame;
    // The frame must outlive its close, since its state is read afterwards; with the attribute
    // off, the test deletes it at the end.
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(frame->OnCreate());
    app.SetMainFrame(frame);
    frame->show();
    EXPECT_FALSE(frame->close()) << "a running job keeps the window";
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->IsClosePending());
    EXPECT_EQ(frame->StatusBarText(), app.GetMyRes(QStringLiteral("JOB_RUNNING_WAIT")));
    // The release brings the count from 1 to 0, and that alone finishes the pending close: nothing
    // calls close() again before the checks below.
    a.Release();
    a.Release(); // a second release changes nothing
    EXPECT_EQ(app.JobRunning(), 0);
    EXPECT_FALSE(frame->isVisible()) << "the end of the last job finishes the close";
    EXPECT_FALSE(frame->IsClosePending());

    // With no job running the close happens at once.
    frame->show();
    EXPECT_TRUE(frame->close());
    delete frame;
}

// --- rights over the local users database -------------------------------------------------

class RightsTest : public ZQDbTest {
protected:
    // Each test creates the tables it needs, which lets the first one ask for a right while
    // UserAuthorization does not exist yet.
    bool WithCompanySchema() const override { return false; }
};

TEST_P(RightsTest, RightsComeFromTheUsersRowsAndAdministratorsHoldAll)
{
    CZQEasyDevApp app;
    app.SetUsersDatabase(&db());
    app.UserCode = QStringLiteral("clerk");
    // Without the rights table only administrators hold rights.
    EXPECT_EQ(app.IsMenuEnable(20203, QStringLiteral("IsMake")), 0);
    // Execute gives a negative number on failure, while a statement that affects no rows may give
    // 0, so the check is for 0 or more.
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE UserAuthorization (CODE TEXT, MenuID INTEGER, IsMake INTEGER,"
                                          " IsEdit INTEGER, IsInsert INTEGER, IsDelete INTEGER)")),
              0);
    db().Execute(QStringLiteral("INSERT INTO UserAuthorization VALUES ('clerk', 20203, 1, 1, 0, 0)"));
    db().Execute(QStringLiteral("INSERT INTO UserAuthorization VALUES ('other', 20204, 1, 1, 1, 1)"));
    // Administrators are marked in the users' rows; a user's code grants nothing by itself.
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE ZQUSER (Code TEXT, IsAdmin INTEGER)")), 0);
    db().Execute(QStringLiteral("INSERT INTO ZQUSER VALUES ('boss', 1)"));
    // A name that sounds like an administrator, with IsAdmin 0: it must get no more than any other
    // user.
    db().Execute(QStringLiteral("INSERT INTO ZQUSER VALUES ('admin', 0)"));
    struct Case {
        const char* user;
        unsigned command;
        const char* right;
        int expected;
    };
    // The clerk's row allows IsMake and IsEdit for 20203 only; 20204 belongs to another user. A
    // right that is no column name gives 0, and boss gets IsDelete for command 1 without any row
    // for it.
    const Case cases[] = {
        {"clerk", 20203, "IsMake", 1},  {"clerk", 20203, "IsEdit", 1},   {"clerk", 20203, "IsInsert", 0},
        {"clerk", 20203, "IsDelete", 0}, {"clerk", 20204, "IsMake", 0},  {"clerk", 20203, "IsMake; DROP", 0},
        {"boss", 1, "IsDelete", 1},      {"admin", 1, "IsDelete", 0},    {"Sa", 20204, "IsInsert", 0},
        {"", 20203, "IsMake", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.right);
        app.UserCode = QString::fromLatin1(c.user);
        // Only UserCode changes between the cases, without a new log-on, so the answer has to
        // follow the present user.
        EXPECT_EQ(app.IsMenuEnable(c.command, QString::fromLatin1(c.right)), c.expected);
    }
    EXPECT_EQ(count(QStringLiteral("UserAuthorization")), 2);
}

TEST_P(RightsTest, FormRefusesWhatTheUserMayNotDo)
{
    CZQEasyDevApp app;
    app.SetUsersDatabase(&db());
    app.UserCode = QStringLiteral("clerk");
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE UserAuthorization (CODE TEXT, MenuID INTEGER, IsMake INTEGER,"
                                          " IsEdit INTEGER, IsInsert INTEGER, IsDelete INTEGER)")),
              0);
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestDoc (DocNo TEXT, Amount DOUBLE PRECISION)")), 0);
    db().Execute(QStringLiteral("INSERT INTO TestDoc VALUES ('A', 1)"));
    db().Execute(QStringLiteral("INSERT INTO UserAuthorization VALUES ('clerk', 777, 1, 0, 0, 0)"));

    struct CountingForm : CMyBaseDBFormView {
        // The overrides agree to everything and only count. A count of zero therefore shows that
        // the base stopped before reaching them.
        int saves = 0, deletes = 0, confirms = 0;
        int ConfirmSaveData() override { ++confirms; return 1; }
        bool OnSaveData() override { ++saves; return true; }
        bool OnDeleteData() override { ++deletes; return true; }
    } form;
    form.SetDataSource(&db());
    form.SetMainTable(QStringLiteral("TestDoc"));
    // Ties the form to the rows with MenuID 777, where the clerk starts with IsMake alone.
    form.SetUserAuthorization(777);
    const QString refusal = app.GetMyRes(QStringLiteral("NOT_HAVE_RIGHT"));
    EXPECT_EQ(refusal, QStringLiteral("you not have a right\n Please Check your authority"));

    ZQScriptedUi ui;
    EXPECT_EQ(form.RecSave(), 0); // a new document needs IsInsert
    // Starting a new document is refused as well, so this call accounts for the second of the four
    // messages expected below.
    form.OnRecNew();
    ASSERT_EQ(form.LoadRecord(QStringLiteral("A")), 1);
    EXPECT_EQ(form.RecSave(), 0); // a stored one needs IsEdit
    EXPECT_EQ(form.RecDelete(), 0);
    EXPECT_EQ(ui.Messages(), (QStringList{refusal, refusal, refusal, refusal}));
    // Even confirms is zero: the right is checked before the user is asked to confirm anything.
    EXPECT_EQ(form.saves + form.deletes + form.confirms, 0);

    // The form is not rebuilt afterwards, so rights are looked up again for each action and a
    // change takes effect at once.
    db().Execute(QStringLiteral("UPDATE UserAuthorization SET IsEdit = 1, IsDelete = 1"));
    ui.Clear();
    EXPECT_EQ(form.RecSave(), 1);
    // Loaded again after the save, so that the delete has a stored record to work on.
    ASSERT_EQ(form.LoadRecord(QStringLiteral("A")), 1);
    EXPECT_EQ(form.RecDelete(), 1);
    EXPECT_EQ(form.saves, 1);
    EXPECT_EQ(form.deletes, 1);
    EXPECT_TRUE(ui.Messages().isEmpty());
}

TEST_P(RightsTest, AFormWithoutACommandHoldsNoRightEvenForAnAdministrator)
{
    CZQEasyDevApp app;
    app.SetUsersDatabase(&db());
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE ZQUSER (Code TEXT, IsAdmin INTEGER)")), 0);
    db().Execute(QStringLiteral("INSERT INTO ZQUSER VALUES ('boss', 1)"));
    app.UserCode = QStringLiteral("boss");
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TestDoc (DocNo TEXT, Amount DOUBLE PRECISION)")), 0);
    struct SavingForm : CMyBaseDBFormView {
        int saves = 0;
        int ConfirmSaveData() override { return 1; }
        bool OnSaveData() override { ++saves; return true; }
    };
    // 0 means that no command was set. No UserAuthorization table is created here, so what 777
    // allows comes from boss's IsAdmin mark alone.
    for (unsigned command : {0u, 777u}) {
        SCOPED_TRACE(command);
        SavingForm form;
        form.SetDataSource(&db());
        form.SetMainTable(QStringLiteral("TestDoc"));
        form.SetUserAuthorization(command);
        CMyBaseFormView tool;
        tool.SetUserAuthorization(command);
        for (const char* right : {"IsMake", "IsEdit", "IsInsert", "IsDelete"}) {
            EXPECT_EQ(form.HasRight(QString::fromLatin1(right)), command != 0) << right;
            // The plain form base has to answer like the database form, so both are asked with the
            // same command.
            EXPECT_EQ(tool.HasRight(QString::fromLatin1(right)), command != 0) << right;
        }
        ZQScriptedUi ui;
        // The document is new, so the save needs IsInsert: with command 0 it ends in one message
        // and no save, with 777 in one save and no message.
        EXPECT_EQ(form.RecSave(), command != 0 ? 1 : 0);
        EXPECT_EQ(form.saves, command != 0 ? 1 : 0);
        EXPECT_EQ(ui.Messages().size(), command != 0 ? 0 : 1);
    }
}

// TEST_P bodies run only for a suite that is instantiated with its parameters.
ZQ_INSTANTIATE_DB_TEST(RightsTest);

} // namespace
