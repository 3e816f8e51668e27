// The window menu as a clerk with several documents open uses it: after its
// own commands it lists the open windows, numbered, by the titles they show,
// the active one checked; choosing one brings it forward; the list follows
// windows opened, closed and retitled.

#include "CCASHFrmBankBookNew.h"
#include "CFAFrmAssetsMaster.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <algorithm>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

const quint32 kBankBook = 33275, kAssetsCard = 33402, kCloseAllWindows = 20011;
const quint32 kThai = 57920, kEnglish = 57921;

class WindowMenuWindows : public ZQWindowTest {
protected:
    // The entries after the menu's own commands, each as "text" or "text (checked)".
    QStringList listed()
    {
        QStringList out;
        QMenu* menu = frame()->WindowMenu();
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return out;
        bool own = true;
        for (QAction* a : menu->actions()) {
            if (own) {
                own = !a->isSeparator();
                continue;
            }
            out << a->text() + (a->isChecked() ? QStringLiteral(" (checked)") : QString());
        }
        return out;
    }
    // The entry of a window as the menu should read it: its number and its title.
    static QString entry(int n, QMdiSubWindow* w, bool active)
    {
        return QStringLiteral("&%1 %2").arg(n).arg(w->windowTitle()) + (active ? QStringLiteral(" (checked)") : QString());
    }
    QAction* listedAction(int n)
    {
        QList<QAction*> all = frame()->WindowMenu()->actions();
        const int sep = int(std::find_if(all.begin(), all.end(), [](QAction* a) { return a->isSeparator(); }) - all.begin());
        return sep + n < all.size() ? all.at(sep + n) : nullptr;
    }
    void choose(quint32 command)
    {
        QAction* a = frame()->MenuAction(command);
        ASSERT_NE(a, nullptr);
        a->trigger();
        settle();
    }
    static std::string s(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }
};

} // namespace

TEST_P(WindowMenuWindows, ListsTheOpenWindowsAndBringsTheChosenOneForward)
{
    QMenu* menu = frame()->WindowMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->actions().contains(frame()->MenuAction(kCloseAllWindows)));
    EXPECT_EQ(listed(), QStringList()) << "no window open, nothing listed";

    ASSERT_NE(open(kBankBook), nullptr);
    QMdiSubWindow* book = frame()->MdiArea()->currentSubWindow();
    ASSERT_NE(open(kAssetsCard), nullptr);
    QMdiSubWindow* card = frame()->MdiArea()->currentSubWindow();
    ASSERT_NE(book, card);
    ASSERT_FALSE(book->windowTitle().isEmpty());
    EXPECT_EQ(listed(), QStringList({entry(1, book, false), entry(2, card, true)})) << s(listed());
    // The menu's own commands come first, the list after them.
    EXPECT_EQ(menu->actions().first(), frame()->MenuAction(kCloseAllWindows));

    // The clerk picks the first window from the menu: it is the active one now.
    ASSERT_NE(listedAction(1), nullptr);
    listedAction(1)->trigger();
    settle();
    EXPECT_EQ(frame()->MdiArea()->currentSubWindow(), book);
    EXPECT_NE(qobject_cast<CCASHFrmBankBookNew*>(activeView()), nullptr);
    EXPECT_EQ(listed(), QStringList({entry(1, book, true), entry(2, card, false)})) << s(listed());
    // Chosen again while active, it stays the one checked.
    listedAction(1)->trigger();
    settle();
    EXPECT_EQ(listed(), QStringList({entry(1, book, true), entry(2, card, false)})) << s(listed());

    // Retitled in the other language, the entries read as the windows do.
    const QString was = book->windowTitle();
    choose(ZQTexts::Instance().ResMode() == 0 ? kEnglish : kThai);
    EXPECT_NE(book->windowTitle(), was) << "the window's title follows the language";
    EXPECT_EQ(listed(), QStringList({entry(1, book, true), entry(2, card, false)})) << s(listed());

    // The active window closed: the other is listed alone, active; the last closed, none.
    bar(ZQRecCmd::Close);
    settle();
    ASSERT_EQ(windowCount(), 1);
    EXPECT_EQ(listed(), QStringList({entry(1, card, true)})) << s(listed());
    bar(ZQRecCmd::Close);
    settle();
    ASSERT_EQ(windowCount(), 0);
    EXPECT_EQ(listed(), QStringList()) << s(listed());
    EXPECT_FALSE(menu->actions().last()->isSeparator()) << "no empty list left behind its commands";
}

TEST_P(WindowMenuWindows, AWindowClosedBehindTheActiveOneLeavesTheList)
{
    ASSERT_NE(open(kBankBook), nullptr);
    QMdiSubWindow* book = frame()->MdiArea()->currentSubWindow();
    ASSERT_NE(open(kAssetsCard), nullptr);
    QMdiSubWindow* card = frame()->MdiArea()->currentSubWindow();
    book->close();
    settle();
    ASSERT_EQ(windowCount(), 1);
    EXPECT_EQ(frame()->MdiArea()->currentSubWindow(), card);
    EXPECT_EQ(listed(), QStringList({entry(1, card, true)})) << s(listed());
}

ZQ_INSTANTIATE_DB_TEST(WindowMenuWindows);
