// The main menu as the user meets it: every command the frame binds is an item
// of the loaded menu, except the few that live only on the shortcut bar, the
// start page or the other menu layouts; and the shortcut editor offers the
// same commands, report commands included.

#include "CLIBDlgMyShortcut.h"
#include "CXpListBox.h"
#include "ShellFixtureTest.h"
#include "ZQCommandTable.h"

#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

const ZQCommandTable& T() { return ZQCommandTable::Instance(); }

// Bound commands that no item of the loaded menu carries: reached from the
// shortcut bar, the start page, the user's shortcuts or other windows.
// (The payment preparation, 33037, is an item of the payables menu beside
// the payment that takes it over.)
const QSet<quint32> kNoMenu = {102,   20007, 20029, 20036, 20078, 20080, 20107, 20117, 20118,
                               20119, 20123, 20151, 32499, 32956, 32983, 32991, 33038,
                               33381, 33389, 33390, 33391, 33501, 33502, 33615};
// Bound commands carried only by the further layouts of the main menu.
const QSet<quint32> kOtherLayoutsOnly = {20003, 20030, 20043, 20128, 32958, 32959, 33103, 33104, 33492};
// Items of the loaded menu that the application itself handles (About, Exit,
// the two languages).
const QSet<quint32> kApplicationItems = {57664, 57665, 57920, 57921};

void collect(QMenu* menu, QSet<quint32>& ids, QList<quint32>& order, int depth)
{
    for (QAction* a : menu->actions()) {
        if (QMenu* sub = a->menu()) {
            collect(sub, ids, order, depth + 1);
            continue;
        }
        const quint32 id = a->data().toUInt();
        if (id) {
            ids.insert(id);
            order.append(id);
        }
    }
}

QSet<quint32> expectedMenuCommands()
{
    QSet<quint32> out = kApplicationItems;
    for (const ZQCommandInfo& c : T().Commands())
        if (!kNoMenu.contains(c.id) && !kOtherLayoutsOnly.contains(c.id))
            out.insert(c.id);
    return out;
}

QString describe(const QSet<quint32>& ids)
{
    QList<quint32> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList s;
    for (quint32 id : sorted) {
        const ZQCommandInfo* c = T().Command(id);
        s.append(QStringLiteral("%1 %2").arg(id).arg(c ? c->viewClass + c->handler : QString()));
    }
    return s.join(QStringLiteral(", "));
}

} // namespace

TEST(ShellMenu, EveryBoundCommandIsAnItemOfTheMainMenuOnce)
{
    ShellWorld w;
    w.Start();
    QSet<quint32> ids;
    QList<quint32> order;
    // The window-commands menu holds the record bar's commands, no command of the table.
    for (QAction* top : w.app->Frame()->menuBar()->actions())
        if (top->menu() && top->menu() != w.app->Frame()->RecordMenu())
            collect(top->menu(), ids, order, 1);

    const QSet<quint32> expected = expectedMenuCommands();
    EXPECT_EQ(QSet<quint32>(expected).subtract(ids), QSet<quint32>()) << "missing: " << describe(QSet<quint32>(expected).subtract(ids)).toStdString();
    EXPECT_EQ(QSet<quint32>(ids).subtract(expected), QSet<quint32>()) << "unexpected: " << describe(QSet<quint32>(ids).subtract(expected)).toStdString();
    // One item per command: the same id twice would be two items for one window.
    EXPECT_EQ(order.size(), ids.size());

    // Every report of the report libraries that is in the menu at all is in it.
    int reports = 0;
    for (const ZQCommandInfo& c : T().Commands())
        if (c.kind == ZQCommandInfo::Report && c.binding == 1 && ids.contains(c.id))
            ++reports;
    EXPECT_GE(reports, 530);
    EXPECT_GE(order.size(), 680);
}

TEST(ShellMenu, ReportItemsSitInTheirModulesReportMenus)
{
    struct Case {
        quint32 command;
        QStringList path;
    };
    // A sample of each module's daily and analysis report menus.
    const Case cases[] = {
        {33081, {"20000", "20400"}},  // purchase invoices by document number
        {33076, {"30000", "35000"}},  // gross profit by date
        {33125, {"40000", "45000", "45105"}},  // outstanding payables by supplier
        {33177, {"50000", "54000"}},  // receipts
        {33188, {"50000", "55000"}},  // outstanding receivables by customer
        {33253, {"60000", "64000"}},  // received cheques by due date
        {33311, {"70000", "75000"}},  // bank statement
        {33365, {"80000", "84000"}},  // stock issues by date
        {33357, {"80000", "86000"}},  // stock balance
        {33420, {"90000", "94000"}},  // fixed assets by item
        {33553, {"100000", "107000"}},  // trial balance
    };
    for (const Case& k : cases) {
        const ZQMenuNode* n = T().MenuItemOf(k.command, 128);
        ASSERT_NE(n, nullptr) << k.command;
        QStringList path;
        for (QString p = n->parent; !p.isEmpty();) {
            path.prepend(p);
            const ZQMenuNode* up = nullptr;
            for (const ZQMenuNode& m : T().MenuNodes())
                if (m.layout == 128 && m.key == p)
                    up = &m;
            ASSERT_NE(up, nullptr) << p.toStdString();
            p = up->parent;
        }
        ASSERT_GE(path.size(), k.path.size()) << k.command;
        EXPECT_EQ(path.mid(0, k.path.size()), k.path) << k.command;
    }
}

TEST(ShellMenu, ShortcutEditorOffersEveryMenuCommand)
{
    ShellWorld w;
    w.Start();
    CLIBDlgMyShortcut dlg;
    dlg.LoadMenuCommands(w.app->Frame()->menuBar());
    QSet<quint32> offered;
    for (int i = 0; i < dlg.m_AllList->GetCount(); ++i)
        if (const quint32 id = dlg.m_AllList->GetItemData(i))
            offered.insert(id);
    const QSet<quint32> expected = expectedMenuCommands();
    EXPECT_EQ(QSet<quint32>(expected).subtract(offered), QSet<quint32>())
        << "not offered: " << describe(QSet<quint32>(expected).subtract(offered)).toStdString();
}
