// The main window's record bar sends its commands to the active window when
// that window answers them: the statement window's pages, save, print and
// close, greyed where the window cannot run them and all of them while no
// window answers. A command the active window does not answer goes on to the
// main window's binding, which checks the user's right.

#include "CFinanceDlgSheetDesign.h"
#include "CMyXpFinanceSheet.h"
#include "ShellFixtureTest.h"
#include "ShellScopedRegistrations.h"
#include "ZQCommandDispatch.h"
#include "ZQItemDialogHelpers.h"
#include "ZQSheetEdit.h"
#include "ZQTestSheet.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QKeyEvent>

namespace {

const quint32 kStatements = 33609, kJournal = 33447;
enum : quint32 { New = 510, Save = 511, Prev = 514, Next = 515, Print = 33481, Close = 33480 };

// The logged-on world with the statement window at hand.
struct StatementWorld : LoggedOn {
    using LoggedOn::LoggedOn;
    bool enabled(quint32 id) { return frame()->RecordAction(id) && frame()->RecordAction(id)->isEnabled(); }
    QList<quint32> enabledItems()
    {
        QList<quint32> out;
        for (quint32 id : {New, Save, Prev, Next, Print, Close})
            if (enabled(id))
                out << id;
        return out;
    }
    // The statement window opened on an empty sheet of six rows, one row a page.
    CMyXpFinanceSheet* openStatements()
    {
        ZQAnswerEmptySheet(*w.ui);
        EXPECT_EQ(ZQRunCommand(kStatements), ZQCommandResult::Opened);
        CZQSChildFrame* child = frame()->ActiveChildFrame();
        auto* view = child ? qobject_cast<CMyXpFinanceSheet*>(child->GetActiveView()) : nullptr;
        if (!view)
            return nullptr;
        ZQSheetEdit::InsertEmptyRows(view->Sheet(), nullptr, 6);
        view->Sheet().m_nRowHeight = 2000;
        view->Paginate();
        return view;
    }
};

} // namespace

TEST(ShellRecordBar, TheStatementWindowTakesThePageSavePrintAndCloseCommands)
{
    StatementWorld s(QStringLiteral("ADMIN"));
    EXPECT_TRUE(s.enabledItems().isEmpty()) << "no window answers the bar";
    CMyXpFinanceSheet* view = s.openStatements();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->PageCount(), 2);
    // On the first page there is no page back.
    EXPECT_EQ(s.enabledItems(), (QList<quint32>{New, Save, Next, Print, Close}));

    s.frame()->RecordAction(Next)->trigger();
    EXPECT_EQ(view->CurrentPage(), 2);
    EXPECT_TRUE(s.enabled(Prev));
    // A page key of the window itself keeps the bar in step.
    QKeyEvent f7(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
    QApplication::sendEvent(view, &f7);
    EXPECT_EQ(view->CurrentPage(), 1);
    EXPECT_FALSE(s.enabled(Prev));
    view->SetPage(view->PageCount());
    EXPECT_FALSE(s.enabled(Next));
    s.frame()->RecordAction(Prev)->trigger();
    EXPECT_EQ(view->CurrentPage(), view->PageCount() - 1);

    // Save asks for a file, the sheet has none yet.
    const QString file = QDir(s.w.path(QString())).filePath(QStringLiteral("bar.wfs"));
    s.w.ui->AnswerFile(file);
    s.frame()->RecordAction(Save)->trigger();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(view->FilePath(), file);

    // Print opens the print dialog; cancelled, nothing prints.
    bool asked = false;
    s.w.ui->AnswerModal([&asked](QDialog* d) {
        asked = qobject_cast<CFinanceDlgPrint*>(d) != nullptr;
        return int(IDCANCEL);
    });
    s.frame()->RecordAction(Print)->trigger();
    EXPECT_TRUE(asked);

    // Close shuts the window; the bar has nothing left to send to.
    s.frame()->RecordAction(Close)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(s.frame()->ChildFrames().isEmpty());
    EXPECT_TRUE(s.enabledItems().isEmpty());
    EXPECT_TRUE(s.w.ui->AllAnswersUsed());
}

TEST(ShellRecordBar, AJournalAskedForByTheStatementWindowNeedsTheUsersRight)
{
    ScopedView journal(QStringLiteral("CGLFrmJournal"), [] {
        auto* v = new QWidget;
        v->setObjectName(QStringLiteral("CGLFrmJournal"));
        return v;
    });
    StatementWorld s(QStringLiteral("CLERK"));
    s.w.SetRight(QStringLiteral("CLERK"), kStatements, 1);
    CMyXpFinanceSheet* view = s.openStatements();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsCommandEnabled(CMyXpFinanceSheet::ID_OPEN_JOURNAL));
    struct Case {
        const char* what;
        int isMake;
        int windows;
    };
    for (const Case& c : {Case{"without the right", 0, 1}, Case{"with the right", 1, 2}}) {
        SCOPED_TRACE(c.what);
        s.w.SetRight(QStringLiteral("CLERK"), kJournal, c.isMake);
        EXPECT_TRUE(view->OnViewCommand(CMyXpFinanceSheet::ID_OPEN_JOURNAL));
        EXPECT_EQ(s.frame()->ChildFrames().size(), c.windows);
    }
    // Back from the journal: the statement window's own command brings it forward.
    ZQSendMainCommand(kStatements);
    ASSERT_NE(s.frame()->ActiveChildFrame(), nullptr);
    EXPECT_EQ(s.frame()->ActiveChildFrame()->GetActiveView(), view);
    EXPECT_EQ(s.frame()->ChildFrames().size(), 2);
}
