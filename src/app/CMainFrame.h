#pragma once
// The main window: maximised, the main menu (layout 128 of the command table),
// the shortcut bar with its two folders, the HTML start page behind the child
// windows, the record bar, the heartbeat timer and the close that waits for
// running jobs. A command it receives goes first to the view of the active
// child window, when that view answers the command (ZQRecordCommandTarget),
// and otherwise through ZQRunCommand.

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>

#include "CZQSMainFrame.h"
#include "VxTool.h"
#include "zq_app_export.h"

class QMenu;
class ZQRecordCommandTarget;
class QTimer;
class QToolBar;
class QToolBox;
class QListWidget;
class QListWidgetItem;

class ZQ_APP_EXPORT CMainFrame : public CZQSMainFrame {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    bool OnCreate() override;

    // Runs a command id (menu, shortcut bar, record bar, start page or another window).
    void OnCommand(quint32 id);

    // --- record bar -------------------------------------------------------------------
    // The record commands of the active window: new, save, delete, find,
    // previous and next record (or page), print, close; also in the menu bar's
    // window-commands menu. An item is enabled while the active view has the
    // command and it can run there now; the view tells when that changes.
    QToolBar* RecordBar() const { return m_recordBar; }
    QMenu* RecordMenu() const { return m_recordMenu; }
    QAction* RecordAction(quint32 id) const { return m_recordActions.value(id); }
    // The view of the active child window as the record commands reach it; null when none.
    ZQRecordCommandTarget* ActiveRecordTarget() const;

public slots:
    void UpdateRecordBar();

public:
    // --- timers ---------------------------------------------------------------------
    void SetTimer(int id, int ms);
    void KillTimer(int id);
    bool IsTimerActive(int id) const;
    int TimerInterval(int id) const;
    // A timer tick: the heartbeat check for 1034 while a company is connected.
    void OnTimer(int id);

    // --- start page -------------------------------------------------------------------
    // The folder of the start pages in the user's language.
    QString PagesFolder() const;
    // Command 32956: the start page made the home page and shown.
    void ShowStartPage() override;
    // The window title names the company and the user of the current log-on.
    void SetLogonTitle(const QString& company, const QString& user);
    // A followed link of the start page, by its target text; returns 1.
    int OnStartPageLink(const QString& target);
    CZQHtmlCtrl* StartPageCtrl() const { return m_html; }
    QString CurrentPage() const;
    // The maker's web site; a page link "web:/path" opens a path on it.
    static QString WebSite();
    QString LastWebAddress() const { return m_lastWeb; }

    // --- shortcut bar ----------------------------------------------------------------
    QToolBox* ShortcutBox() const { return m_bar; }
    // The user's own shortcuts, reloaded from UserShortcut (command 102).
    void UpdateMyShortcut();
    QListWidget* ShortcutFolder(int folder) const;
    // Chooses the item of a folder at a position, as a click would.
    bool ChooseShortcut(int folder, int row);

    // The main menu as built (for tests: the action of a command id).
    QAction* MenuAction(quint32 id) const { return m_actions.value(id); }
    int MenuActionCount() const { return int(m_actions.size()); }
    // The window menu (the one holding Close All Windows): its own commands,
    // then one numbered entry per open child window, the active one checked.
    QMenu* WindowMenu() const { return m_windowMenu; }
    QList<QAction*> WindowListActions() const;
    void RetranslateMenu() override;
    // The menu, the record bar, the shortcut bar, the start page, the title and
    // the open windows in the language the user switched to.
    void OnLanguageChanged(int from, int to) override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildMenu();
    void addMenuNodes(QMenu* menu, const QString& parentKey);
    void buildShortcutBar();
    void scheduleWindowList();
    void refreshWindowList();
    void buildRecordBar();
    void putBarTexts();
    QWidget* activeView() const;
    void buildStartPage();
    void placeStartPage();
    void onShortcutItem(QListWidgetItem* item);
    QString pagePath(const QString& file) const;
    void openWeb(const QString& path);

    QHash<int, QTimer*> m_timers;
    QHash<quint32, QAction*> m_actions;
    QList<QPair<QPointer<QAction>, QString>> m_menuKeys;   // every menu entry with its text key
    QToolBox* m_bar = nullptr;
    QToolBar* m_recordBar = nullptr;
    QMenu* m_recordMenu = nullptr;
    QMenu* m_windowMenu = nullptr;      // owned by the menu bar
    QList<QPointer<QAction>> m_windowList;   // the separator and the open windows' entries
    bool m_windowListPending = false;
    QHash<quint32, QAction*> m_recordActions;
    QList<QPair<QPointer<QAction>, QString>> m_recordKeys;  // the record bar's items with their text keys
    QList<QListWidget*> m_folders;
    int m_myShortcutFixed = 0;
    QPointer<CZQHtmlCtrl> m_html;
    QString m_lastWeb;
    QString m_logonCompany, m_logonUser;
    bool m_commandsInstalled = false;
    bool m_destroying = false;
};
