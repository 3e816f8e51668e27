/*
 * Builds the main window and routes its commands: the menu, record bar, shortcut bar and start
 * page all feed one command handler. That handler offers each command to the view of the active
 * child window first, then deals with a few ids itself and passes the rest to ZQRunCommand.
 * OnCreate sets everything up in a fixed order, since later steps add to the menu bar and use the
 * MDI area. Texts are stored by key next to their actions, so a language switch renames entries in
 * place instead of rebuilding them. Changes of the child windows come back as signals that refresh
 * the window list and the enabled state of the record commands. Once destruction begins, a flag
 * stops both refreshes.
 */
#include "CMainFrame.h"

#include "CMainApp.h"
#include "VxTool.h"
#include "ZQCommandDispatch.h"
#include "ZQCommandTable.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQItemDialogHelpers.h"
#include "ZQRecordCommands.h"
#include "ZQRegistry.h"
#include "ZQTexts.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QUrl>

namespace {

const int kMainMenu = 128;
const char kProductTitle[] = "ZQ5Account";
const quint32 kAbout = 57664, kExit = 57665, kAddShortcut = 1525, kMyShortcutEditor = 33484;
// The menu that holds Close All Windows is the window menu: the open windows follow its commands.
const quint32 kCloseAllWindows = 20011;
// The form just opened by a view shows the record the view handed on.
const quint32 kShowCurFilter = 1353;
// The user's language, chosen in the window menu: Thai or English.
const quint32 kLangThai = 57920, kLangEnglish = 57921;
// The item data role under which a shortcut row carries its command id; onShortcutItem reads the
// id back from it.
const int kCommandRole = Qt::UserRole + 1;

// The record bar and the window-commands menu: the record commands of the
// active window, as the window answers them.
// A command reads in the menu by its text key and on the bar by its bar key:
// the words a narrow button holds (the whole text is its tip).
struct RecordItem {
    ZQRecCmd command;
    const char* textKey;
    const char* barKey;
    QStyle::StandardPixmap icon;
    const char* keys; // the record key, as the menu shows it
};
// The order here is the order of the buttons on the bar and of the entries in the menu.
const RecordItem kRecordItems[] = {
    {ZQRecCmd::New, "RECBAR_NEW", "RECBAR_NEW", QStyle::SP_FileIcon, "Ctrl+N"},
    {ZQRecCmd::Save, "RECBAR_SAVE", "RECBAR_SAVE", QStyle::SP_DialogSaveButton, "Ctrl+S"},
    {ZQRecCmd::Delete, "RECBAR_DELETE", "RECBAR_DELETE", QStyle::SP_TrashIcon, "Ctrl+D"},
    {ZQRecCmd::Find, "RECBAR_FIND", "RECBAR_FIND", QStyle::SP_FileDialogContentsView, "Ctrl+F"},
    {ZQRecCmd::Prev, "RECBAR_PREV", "RECBAR_PREV", QStyle::SP_ArrowBack, "PgUp"},
    {ZQRecCmd::Next, "RECBAR_NEXT", "RECBAR_NEXT", QStyle::SP_ArrowForward, "PgDown"},
    {ZQRecCmd::Print, "RECBAR_PRINT", "RECBAR_PRINT", QStyle::SP_FileDialogDetailedView, "Ctrl+P"},
    {ZQRecCmd::Close, "RECBAR_CLOSE", "RECBAR_CLOSE_BAR", QStyle::SP_DialogCloseButton, "Ctrl+F4"},
};
// Commands an entry form may answer beyond the record commands: the list of
// its function keys as a popup, a stored document recalled as the pattern of
// a new one, its other-menu, the movement of the document, its confirm and
// its cancel. Each is live while the active form answers it.
struct ViewItem {
    quint32 command;
    const char* textKey;
    const char* barKey;
    QStyle::StandardPixmap icon;
};
const ViewItem kViewItems[] = {
    {519, "RECBAR_FUNCTIONS", "RECBAR_FUNCTIONS", QStyle::SP_FileDialogListView},
    {520, "RECBAR_RECUR", "RECBAR_RECUR", QStyle::SP_BrowserReload},
    {517, "RECBAR_OTHERMENU", "RECBAR_OTHERMENU", QStyle::SP_ArrowDown},
    {33673, "RECBAR_MOVEMENT", "RECBAR_MOVEMENT_BAR", QStyle::SP_FileDialogInfoView},
    {33571, "RECBAR_CONFIRM", "RECBAR_CONFIRM_BAR", QStyle::SP_DialogApplyButton},
    {33572, "RECBAR_CANCELDOC", "RECBAR_CANCELDOC_BAR", QStyle::SP_DialogCancelButton},
};

// Any nonzero mode counts as English. The checked language entry, the shortcut names and the pages
// folder all depend on this one test, so they agree with each other.
bool englishTexts() { return ZQTexts::Instance().ResMode() != 0; }

// Find, for example, reads as its translated text followed by "(Ctrl+F)". Both parts go in through
// one arg call, so a percent marker inside the translated text is not filled a second time.
QString recordTip(const RecordItem& r)
{
    return QStringLiteral("%1 (%2)").arg(ZQRes(QString::fromLatin1(r.textKey)), QString::fromLatin1(r.keys));
}

QString menuText(const QString& key)
{
    // An empty answer or the key itself counts as "no text found"; the text is then looked up
    // under the key with MENU_ in front.
    const QString t = ZQApp().GetMenuRes(key);
    return t.isEmpty() || t == key ? ZQRes(QStringLiteral("MENU_") + key) : t;
}

QIcon shortcutIcon(int image)
{
    static const QStyle::StandardPixmap icons[] = {
        QStyle::SP_ComputerIcon,     QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogListView,
        QStyle::SP_DriveHDIcon,      QStyle::SP_DirHomeIcon,            QStyle::SP_DirIcon,
        QStyle::SP_FileDialogInfoView, QStyle::SP_FileDialogNewFolder,
    };
    // The table holds eight icons, so images 0 to 7 are valid. Image 6 gives the info view icon,
    // while -1 or 8 falls back to the first one.
    const int n = int(sizeof(icons) / sizeof(icons[0]));
    return QApplication::style()->standardIcon(icons[image >= 0 && image < n ? image : 0]);
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : CZQSMainFrame(parent) {}

CMainFrame::~CMainFrame()
{
    // The child windows closing with the frame do not update a bar that goes.
    m_destroying = true;
    // Child widgets are deleted by the base destructors, after the members of this class are gone.
    // The activation lambdas read those members, so they are cut off here.
    if (MdiArea())
        disconnect(MdiArea(), nullptr, this, nullptr);
    // Dialogs' commands no longer have a window to go to.
    if (m_commandsInstalled)
        ZQSetMainCommandHandler({});
    for (QTimer* t : std::as_const(m_timers))
        t->stop();
}

// The builders use MdiArea() without a null check, so they run only after the base step has
// succeeded. buildMenu must come before buildRecordBar: it clears the menu bar, to which the
// record bar then adds its own menu.
bool CMainFrame::OnCreate()
{
    if (!CZQSMainFrame::OnCreate())
        return false;
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(QString::fromLatin1(kProductTitle));
    // Always maximised, whatever the base asked for.
    resize(1366, 768);
    // This assigns the whole window state, so a minimised or full-screen flag is dropped as well.
    setWindowState(Qt::WindowMaximized);
    buildMenu();
    buildRecordBar();
    buildShortcutBar();
    buildStartPage();
    // The window menu follows the windows opened, closed, activated and retitled.
    connect(MdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { scheduleWindowList(); });
    if (m_windowMenu)
        connect(m_windowMenu, &QMenu::aboutToShow, this, &CMainFrame::refreshWindowList);
    // Commands a dialog sends (a shortcut, a form to open) reach this window's handler.
    QPointer<CMainFrame> self(this);
    // The handler is stored outside the window, so it holds a guarded pointer and does nothing
    // once the frame is gone.
    ZQSetMainCommandHandler([self](quint32 id) {
        if (self)
            self->OnCommand(id);
    });
    // The destructor clears the global handler only when this is set, so a frame whose OnCreate
    // failed leaves the present handler alone.
    m_commandsInstalled = true;
    return true;
}

void CMainFrame::SetLogonTitle(const QString& company, const QString& user)
{
    // The names are kept so that OnLanguageChanged can build the title again in the other
    // language. An empty company gives the bare product title.
    m_logonCompany = company;
    m_logonUser = user;
    setWindowTitle(company.isEmpty() ? QString::fromLatin1(kProductTitle)
                                     : ZQRes(QStringLiteral("MAIN_TITLE_LOGGED_ON"))
                                           .arg(QString::fromLatin1(kProductTitle), company, user));
}

// --- menu ----------------------------------------------------------------------------

void CMainFrame::buildMenu()
{
    // The lookups are emptied along with the bar because they refer to its entries. m_windowMenu
    // must go back to null too, since addMenuNodes sets it only while it is null.
    menuBar()->clear();
    m_actions.clear();
    m_menuKeys.clear();
    m_windowMenu = nullptr;
    m_windowList.clear();
    const ZQCommandTable& table = ZQCommandTable::Instance();
    for (const ZQMenuNode* top : table.Children(kMainMenu)) {
        QMenu* m = menuBar()->addMenu(menuText(top->key));
        m_menuKeys.append({m->menuAction(), top->key});
        addMenuNodes(m, top->key);
    }
}

// Only the texts change here; the actions, their connections and their enabled state stay. Entries
// deleted in the meantime are null in the guarded pointers and are skipped.
void CMainFrame::RetranslateMenu()
{
    for (const auto& [action, key] : std::as_const(m_menuKeys))
        if (action)
            action->setText(menuText(key));
    for (const auto& [action, key] : std::as_const(m_recordKeys))
        if (action)
            action->setText(ZQRes(key));
    // The button words and tips were set explicitly, so they do not follow setText and have to be
    // put again.
    putBarTexts();
    if (m_recordBar)
        m_recordBar->setWindowTitle(ZQRes(QStringLiteral("RECBAR_TITLE")));
    // setChecked does not emit triggered, so marking the entry does not run the language command
    // again. In English, 57921 becomes checked and 57920 unchecked.
    for (const quint32 id : {kLangThai, kLangEnglish})
        if (QAction* a = m_actions.value(id))
            a->setChecked((id == kLangEnglish) == englishTexts());
    refreshWindowList();
}

// --- window list -----------------------------------------------------------------------

QList<QAction*> CMainFrame::WindowListActions() const
{
    // The separator at the head of the list is left out, so the result holds window entries only.
    QList<QAction*> list;
    for (const QPointer<QAction>& a : m_windowList)
        if (a && !a->isSeparator())
            list.append(a);
    return list;
}

// Several changes in a row (a window closing activates the next) make one refresh.
void CMainFrame::scheduleWindowList()
{
    if (m_windowListPending || m_destroying)
        return;
    m_windowListPending = true;
    // The zero delay runs the rebuild after the current events are handled, so a window just
    // reported as destroyed has left the MDI area by then.
    QTimer::singleShot(0, this, &CMainFrame::refreshWindowList);
}

void CMainFrame::refreshWindowList()
{
    // Cleared before the early return and on direct calls too, so a later change can always
    // schedule a new refresh.
    m_windowListPending = false;
    if (m_destroying || !m_windowMenu)
        return;
    // Deleting an action also takes it out of the menu. The menu's own commands are not in this
    // list and stay.
    for (const QPointer<QAction>& a : std::as_const(m_windowList))
        delete a.data();
    m_windowList.clear();
    QMdiSubWindow* active = MdiArea()->currentSubWindow();
    int n = 0;
    // Creation order keeps the numbers steady while the user moves between windows; an order by
    // activation would renumber them at each switch.
    for (QMdiSubWindow* sub : MdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        // A retitled window (a record loaded, the language switched) renames its entry.
        connect(sub, &QWidget::windowTitleChanged, this, &CMainFrame::scheduleWindowList, Qt::UniqueConnection);
        // Each refresh visits the same windows again, and the unique connection keeps one link per
        // window and signal. Qt can check this only for member functions, so a lambda would not do
        // here.
        connect(sub, &QObject::destroyed, this, &CMainFrame::scheduleWindowList, Qt::UniqueConnection);
        // A hidden window is connected but gets no entry and no number, so the numbering has no
        // gaps. The refresh on aboutToShow lists it once it is visible again.
        if (sub->isHidden())
            continue;
        // The separator comes with the first visible window, so the menu does not end in a bare
        // line when none is open.
        if (m_windowList.isEmpty())
            m_windowList.append(m_windowMenu->addSeparator());
        QString title = sub->windowTitle();
        // Qt's placeholder for the modified mark is resolved by hand, and each ampersand is
        // doubled so that the menu does not take it as a mnemonic. A modified "R&D[*]" becomes
        // "R&&D*" and shows as "R&D*".
        title.replace(QLatin1String("[*]"), sub->isWindowModified() ? QStringLiteral("*") : QString());
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The title goes in last, so a percent marker inside it is not replaced by the number.
        QAction* a = m_windowMenu->addAction(ZQRes(QStringLiteral("MENU_WINDOW_ITEM")).arg(++n).arg(title));
        a->setCheckable(true);
        a->setChecked(sub == active);
        // The entry can outlive its window until the next refresh, hence the guarded pointer.
        QPointer<QMdiSubWindow> target(sub);
        connect(a, &QAction::triggered, this, [this, target]() {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            MdiArea()->setActiveSubWindow(target);
            // Chosen again while already active: it stays checked.
            refreshWindowList();
        });
        m_windowList.append(a);
    }
}

void CMainFrame::OnLanguageChanged(int from, int to)
{
    CZQSMainFrame::OnLanguageChanged(from, to);
    // The shortcut bar's folders and fixed items; the user's own shortcuts keep their names.
    const ZQCommandTable& table = ZQCommandTable::Instance();
    const bool english = englishTexts();
    const QList<ZQShortcutItem> folders = table.ShortcutFolders();
    // Both the table and the built lists bound the loops, so a difference in length leaves the
    // surplus untouched.
    for (int f = 0; f < folders.size() && f < m_folders.size(); ++f) {
        m_bar->setItemText(f, folders.at(f).Text(english));
        const QList<ZQShortcutItem> items = table.ShortcutItems(folders.at(f).folder);
        // Fixed items fill the first rows and the user's own follow them. With 2 items in the
        // table and 5 rows in the list, only rows 0 and 1 are renamed.
        for (int i = 0; i < items.size() && i < m_folders.at(f)->count(); ++i)
            m_folders.at(f)->item(i)->setText(items.at(i).Text(english));
    }
    // The start page in the other language, at the page on show.
    if (m_html) {
        // Only the file name is kept, because the folder depends on the language: default.html
        // under "th" is opened again as default.html under "en".
        const QString shown = QFileInfo(m_html->CurrentPage()).fileName();
        SetHomePage(pagePath(QStringLiteral("default.html")));
        m_html->OpenPage(shown.isEmpty() ? HomePage() : pagePath(shown));
    }
    SetLogonTitle(m_logonCompany, m_logonUser);
}

// --- record bar ------------------------------------------------------------------------

void CMainFrame::buildRecordBar()
{
    m_recordBar = addToolBar(ZQRes(QStringLiteral("RECBAR_TITLE")));
    m_recordBar->setObjectName(QStringLiteral("RecordBar"));
    m_recordBar->setMovable(false);
    m_recordBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The same commands in the menu bar, with their keys.
    m_recordMenu = menuBar()->addMenu(ZQRes(QStringLiteral("RECBAR_TITLE")));
    m_recordMenu->setObjectName(QStringLiteral("RecordMenu"));
    m_recordKeys.append({m_recordMenu->menuAction(), QStringLiteral("RECBAR_TITLE")});
    for (const RecordItem& r : kRecordItems) {
        const QString key = QString::fromLatin1(r.textKey);
        // The id made here is turned back into the record command by ZQRecordCommandOf in
        // OnCommand, so the two mappings must match.
        const quint32 id = ZQRecordCommandId(r.command);
        QAction* a = m_recordBar->addAction(QApplication::style()->standardIcon(r.icon), ZQRes(key));
        a->setData(id);
        connect(a, &QAction::triggered, this, [this, id]() { OnCommand(id); });
        m_recordActions.insert(id, a);
        m_recordKeys.append({a, key});
        // The bar and the menu share one action object, so enabling or renaming it takes effect in
        // both.
        m_recordMenu->addAction(a);
    }
    m_recordBar->addSeparator();
    m_recordMenu->addSeparator();
    for (const ViewItem& v : kViewItems) {
        const QString key = QString::fromLatin1(v.textKey);
        const quint32 id = v.command;
        QAction* a = m_recordBar->addAction(QApplication::style()->standardIcon(v.icon), ZQRes(key));
        a->setData(id);
        connect(a, &QAction::triggered, this, [this, id]() { OnCommand(id); });
        m_recordActions.insert(id, a);
        m_recordKeys.append({a, key});
        m_recordMenu->addAction(a);
    }
    putBarTexts();
    connect(MdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { UpdateRecordBar(); });
    UpdateRecordBar();
}

// The bar's buttons hold their bar words; the tip reads the whole command (and its key).
void CMainFrame::putBarTexts()
{
    // The tool button shows the icon text, while the menu shows the action's text. Close therefore
    // reads RECBAR_CLOSE in the menu and RECBAR_CLOSE_BAR on the button.
    for (const RecordItem& r : kRecordItems)
        if (QAction* a = m_recordActions.value(ZQRecordCommandId(r.command))) {
            a->setIconText(ZQRes(QString::fromLatin1(r.barKey)));
            a->setToolTip(recordTip(r));
        }
    for (const ViewItem& v : kViewItems)
        if (QAction* a = m_recordActions.value(v.command)) {
            a->setIconText(ZQRes(QString::fromLatin1(v.barKey)));
            a->setToolTip(ZQRes(QString::fromLatin1(v.textKey)));
        }
}

QWidget* CMainFrame::activeView() const
{
    // currentSubWindow still names the child window while another top-level window, such as a
    // dialog, has the focus; activeSubWindow would give null then.
    QMdiSubWindow* sub = MdiArea() ? MdiArea()->currentSubWindow() : nullptr;
    auto* child = qobject_cast<CZQSChildFrame*>(sub);
    // A CZQSChildFrame names its own active view; any other sub-window stands for the widget it
    // holds. Without a sub-window the result is null.
    return child ? child->GetActiveView() : sub ? sub->widget() : nullptr;
}

// The cast gives null both when there is no view and when the view does not implement the record
// commands. Callers must test the result.
ZQRecordCommandTarget* CMainFrame::ActiveRecordTarget() const { return dynamic_cast<ZQRecordCommandTarget*>(activeView()); }

void CMainFrame::UpdateRecordBar()
{
    if (m_destroying)
        return;
    ZQRecordCommandTarget* target = ActiveRecordTarget();
    if (target) {
        // Every view tells its changes here; the bar reads the active one.
        QPointer<CMainFrame> self(this);
        // The view may keep this listener longer than the frame lives, so it holds a guarded
        // pointer and not a bare this.
        target->SetRecordStateListener([self] {
            if (self)
                self->UpdateRecordBar();
        });
    }
    // A record command is enabled when the target says it can run now. Without a target, every
    // entry is disabled.
    for (const RecordItem& r : kRecordItems)
        if (QAction* a = m_recordActions.value(ZQRecordCommandId(r.command)))
            a->setEnabled(target && target->IsRecordCommandEnabled(r.command));
    // For these commands it is enough that the view answers them at all.
    for (const ViewItem& v : kViewItems)
        if (QAction* a = m_recordActions.value(v.command))
            a->setEnabled(target && target->HandlesViewCommand(v.command));
}

// Calls itself for each popup, so menus may nest to any depth. Popups are recorded for translation
// only; they have no command and do not enter m_actions.
void CMainFrame::addMenuNodes(QMenu* menu, const QString& parentKey)
{
    for (const ZQMenuNode* n : ZQCommandTable::Instance().Children(kMainMenu, parentKey)) {
        if (n->IsPopup()) {
            QMenu* sub = menu->addMenu(menuText(n->key));
            m_menuKeys.append({sub->menuAction(), n->key});
            addMenuNodes(sub, n->key);
            continue;
        }
        QAction* a = menu->addAction(menuText(n->key));
        m_menuKeys.append({a, n->key});
        const quint32 id = n->command;
        if (id == kLangThai || id == kLangEnglish) {
            a->setCheckable(true);
            a->setChecked((id == kLangEnglish) == englishTexts());
        }
        a->setData(id);
        connect(a, &QAction::triggered, this, [this, id]() { OnCommand(id); });
        // If two entries carry the same id, the later one replaces the earlier in this lookup;
        // both are still translated through m_menuKeys.
        m_actions.insert(id, a);
        // The first menu found to hold the command directly becomes the window menu.
        if (id == kCloseAllWindows && !m_windowMenu)
            m_windowMenu = menu;
    }
}

void CMainFrame::OnCommand(quint32 id)
{
    // The active view first: a command it answers goes no further.
    ZQRecCmd record;
    // record has a meaning only when this is true, so every use of it is guarded by isRecord.
    const bool isRecord = ZQRecordCommandOf(id, record);
    if (ZQRecordCommandTarget* target = ActiveRecordTarget()) {
        // The command may close windows, this one included, so the frame is tested again before
        // its bar is updated.
        QPointer<CMainFrame> self(this);
        // A view command counts as done once the view says it handles it, whatever running it
        // returns. A record command counts as done only when ExecuteRecordCommand returns true. If
        // the view handles 33571, it runs there and the switch below is not reached.
        const bool done = target->HandlesViewCommand(id) ? (target->RunViewCommand(id), true)
                                                         : isRecord && target->ExecuteRecordCommand(record);
        if (done) {
            if (self)
                self->UpdateRecordBar();
            return;
        }
    }
    // A record command with no window to take it does nothing.
    if (isRecord)
        return;
    switch (id) {
    case kAbout:
        if (CMainApp* app = ZQMainApp())
            app->OnAppAbout();
        return;
    case kExit:
        // close goes through the normal close event, so closing can still be refused there.
        close();
        return;
    case kShowCurFilter:
        ShowCurFilterRecord();
        return;
    case kLangThai:
    case kLangEnglish:
        ZQApp().SetMenuMultiLanguage(id == kLangEnglish ? 1 : 0);
        return;
    case kAddShortcut:
        // The bar's "Add Shortcut" item opens the user's shortcut editor.
        ZQRunCommand(kMyShortcutEditor);
        return;
    default:
        ZQRunCommand(id);
    }
}

// --- timers --------------------------------------------------------------------------

void CMainFrame::SetTimer(int id, int ms)
{
    // The reference creates a null slot on first use, which is then filled with a timer owned by
    // the frame. Calling again restarts the same timer: an id set to 1000 and then to 3000 ticks
    // every 3000 ms only.
    QTimer*& t = m_timers[id];
    if (!t) {
        t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this, id]() { OnTimer(id); });
    }
    t->start(ms);
}

void CMainFrame::KillTimer(int id)
{
    // The timer is stopped but stays in the table, so TimerInterval still gives its last interval
    // and SetTimer can start it again.
    if (QTimer* t = m_timers.value(id))
        t->stop();
}

bool CMainFrame::IsTimerActive(int id) const
{
    QTimer* t = m_timers.value(id);
    return t && t->isActive();
}

int CMainFrame::TimerInterval(int id) const
{
    QTimer* t = m_timers.value(id);
    // 0 stands for an id that was never set.
    return t ? t->interval() : 0;
}

void CMainFrame::OnTimer(int id)
{
    // Ticks of other timers, and ticks while no company is connected, do nothing.
    if (id == CMainApp::kHeartbeatTimer && ZQApp().CompanyDataSource().IsConnect())
        if (CMainApp* app = ZQMainApp())
            app->CheckProcessServer(0);
}

// --- shortcut bar ----------------------------------------------------------------------

void CMainFrame::buildShortcutBar()
{
    auto* dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("ShortcutBar"));
    dock->setFeatures(QDockWidget::DockWidgetMovable);
    // An empty widget replaces the title bar, so the dock shows no caption.
    dock->setTitleBarWidget(new QWidget(dock));
    m_bar = new QToolBox(dock);
    m_bar->setMinimumWidth(150);
    dock->setWidget(m_bar);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    resizeDocks({dock}, {180}, Qt::Horizontal);
    SetShortcutBar(dock);

    const ZQCommandTable& table = ZQCommandTable::Instance();
    const bool english = englishTexts();
    for (const ZQShortcutItem& folder : table.ShortcutFolders()) {
        auto* list = new QListWidget(m_bar);
        list->setViewMode(QListView::ListMode);
        list->setIconSize(QSize(24, 24));
        list->setSpacing(3);
        list->setFrameShape(QFrame::NoFrame);
        for (const ZQShortcutItem& s : table.ShortcutItems(folder.folder)) {
            auto* item = new QListWidgetItem(shortcutIcon(s.image), s.Text(english), list);
            item->setData(kCommandRole, s.command);
        }
        connect(list, &QListWidget::itemClicked, this, &CMainFrame::onShortcutItem);
        connect(list, &QListWidget::itemActivated, this, &CMainFrame::onShortcutItem);
        m_bar->addItem(list, folder.Text(english));
        // The position in m_folders equals the page index in the tool box; OnLanguageChanged
        // relies on this to rename both with one index.
        m_folders.append(list);
    }
    // The number of built-in rows in the second folder, taken before any user shortcut is added.
    // UpdateMyShortcut removes every row from this index on.
    m_myShortcutFixed = m_folders.size() > 1 ? m_folders.at(1)->count() : 0;
    m_bar->setCurrentIndex(0);
}

// An index outside the list gives null, which the callers test for.
QListWidget* CMainFrame::ShortcutFolder(int folder) const { return m_folders.value(folder); }

void CMainFrame::onShortcutItem(QListWidgetItem* item)
{
    if (item)
        OnCommand(item->data(kCommandRole).toUInt());
}

// True means that the row exists and its command was sent, not that the command succeeded.
bool CMainFrame::ChooseShortcut(int folder, int row)
{
    QListWidget* list = ShortcutFolder(folder);
    if (!list || row < 0 || row >= list->count())
        return false;
    onShortcutItem(list->item(row));
    return true;
}

void CMainFrame::UpdateMyShortcut()
{
    QListWidget* list = ShortcutFolder(1);
    if (!list)
        return;
    // This runs before the connection and user checks, so the previous user's shortcuts disappear
    // even when none can be loaded. takeItem hands over ownership, so the row must be deleted
    // here.
    while (list->count() > m_myShortcutFixed)
        delete list->takeItem(list->count() - 1);
    CQDataSource& users = ZQApp().UsersDatabase();
    const QString user = ZQApp().UserCode;
    if (!users.IsConnect() || user.isEmpty())
        return;
    // The two macros stand as a pair around the query. Keep the block free of early returns, so
    // that the second is reached also when the table is absent or Open fails.
    TRACEERR_OFF;
    if (users.Dialect().TableExists(users, QStringLiteral("UserShortcut"))) {
        CQRowset rs(users);
        // The user code is bound to the placeholder, not joined into the text. After Open the
        // first row is already current, so the loop reads before it fetches.
        if (rs.Open(QStringLiteral("SELECT CommandID, Name FROM UserShortcut WHERE UserCode = ? ORDER BY ItemNo"), {user}))
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow() != 0) {
                // Giving the list as parent appends the row and makes the list its owner.
                auto* item = new QListWidgetItem(shortcutIcon(6), rs.GetFieldValue(QStringLiteral("Name")), list);
                item->setData(kCommandRole, quint32(rs.GetFieldValueInt(QStringLiteral("CommandID"))));
            }
    }
    TRACEERR_ON;
}

// --- start page -----------------------------------------------------------------------

void CMainFrame::buildStartPage()
{
    QWidget* viewport = MdiArea()->viewport();
    m_html = new CZQHtmlCtrl(viewport);
    m_html->setObjectName(QStringLiteral("StartPage"));
    m_html->setFrameShape(QFrame::NoFrame);
    // The page shares the viewport with the child windows and must lie beneath them.
    m_html->lower();
    // The viewport can change size while the frame does not, for instance when the dock is dragged
    // wider; the filter catches that.
    viewport->installEventFilter(this);
    connect(m_html, &CZQHtmlCtrl::linkClicked, this,
            [this](const QString& target, const QString&) { OnStartPageLink(target); });
    SetStartPage(m_html);
    placeStartPage();
    ShowStartPage();
}

void CMainFrame::placeStartPage()
{
    // Resize events can arrive before the page exists, since OnCreate resizes the window first.
    if (m_html)
        m_html->setGeometry(MdiArea()->viewport()->rect());
}

bool CMainFrame::eventFilter(QObject* o, QEvent* e)
{
    // The event is only observed; the base still decides whether it goes on.
    if (m_html && o == MdiArea()->viewport() && e->type() == QEvent::Resize)
        placeStartPage();
    return CZQSMainFrame::eventFilter(o, e);
}

void CMainFrame::resizeEvent(QResizeEvent* e)
{
    CZQSMainFrame::resizeEvent(e);
    placeStartPage();
}

QString CMainFrame::PagesFolder() const
{
    const QString lang = englishTexts() ? QStringLiteral("en") : QStringLiteral("th");
    // Pages installed beside the program replace the shipped ones.
    const QString installed = QDir(ZQApp().GetLuanchDirectory()).filePath(QStringLiteral("zqadvancemenu/") + lang);
    // The presence of default.html decides for the whole folder: without it the built-in pages are
    // used, even if other installed pages are there.
    if (QFileInfo::exists(installed + QStringLiteral("/default.html")))
        return installed;
    return QStringLiteral(":/pages/") + lang;
}

// The folder is worked out on each call, so the first page opened after a language switch already
// comes from the new folder.
QString CMainFrame::pagePath(const QString& file) const
{
    return PagesFolder() + QLatin1Char('/') + ZQLinkFileName(file);
}

void CMainFrame::ShowStartPage()
{
    const QString home = pagePath(QStringLiteral("default.html"));
    SetHomePage(home);
    if (m_html) {
        m_html->OpenPage(home);
        m_html->show();
        m_html->lower();
    }
}

QString CMainFrame::CurrentPage() const { return m_html ? m_html->CurrentPage() : QString(); }

QString CMainFrame::WebSite()
{
    // A value of blanks only counts as unset and gives the default site.
    const QString site = ZQRegGetValue(QStringLiteral("WEB_SITE")).toString().trimmed();
    return site.isEmpty() ? QStringLiteral("https://www.murevosoft.example") : site;
}

void CMainFrame::openWeb(const QString& path)
{
    // The path is appended as it stands, so its leading slash has to come from the link.
    const QUrl url(WebSite() + path);
    // Only web addresses leave the program, and only to the system's browser.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return;
    // The address is recorded even on the offscreen platform, where no browser is started.
    m_lastWeb = url.toString();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QDesktopServices::openUrl(url);
}

int CMainFrame::OnStartPageLink(const QString& target)
{
    const QString name = ZQCommandTable::PageName(target);
    const ZQStartPageLink& link = ZQCommandTable::Instance().StartPageLink(name);
    switch (link.action) {
    case ZQStartPageLink::Page:
        // Dropping the four characters of the prefix turns "web:/help" into "/help".
        if (link.target.startsWith(QLatin1String("web:")))
            openWeb(link.target.mid(4));
        else if (m_html)
            m_html->OpenPage(pagePath(link.target));
        break;
    case ZQStartPageLink::Command:
        // The page goes back home before the command runs, so it is not touched after a command
        // that may close the window.
        if (m_html)
            m_html->OpenPage(HomePage());
        OnCommand(link.command);
        break;
    case ZQStartPageLink::Home:
        if (m_html)
            m_html->OpenPage(HomePage());
        break;
    case ZQStartPageLink::Exit:
        // The close is queued because this runs inside the page's own click signal; the signal
        // returns before the window starts to close.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        break;
    }
    return 1;
}
