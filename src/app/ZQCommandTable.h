#pragma once
// The main frame's command table and the tables around it: document
// templates, the menu tree, the start-page links and the shortcut bar.
// All of them are fixed data files embedded under ":/commands/" and read
// once; the frame, the start page and the view factory look things up here.

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "zq_app_export.h"

// One document template. Each is kept in an application member named after
// its view class; a member that received two templates keeps the later one
// (`held`), the earlier stays registered but no command reaches it.
struct ZQ_APP_EXPORT ZQTemplateInfo {
    int order = 0;          // registration order, from 1
    QString member;         // the application member that keeps it
    QString viewClass;      // the view it creates
    QString library;        // "own" or the report library exporting the view
    QString childFrame;     // CZQSChildFrame, or CBMRChildFrame for the report designer
    QString kind;           // "form", "report" or "other"
    bool held = true;       // the member still holds this template
};

struct ZQ_APP_EXPORT ZQDrillDown {
    int index = 0;          // report column index
    quint32 command = 0;    // command that column leads to
    bool operator==(const ZQDrillDown& o) const { return index == o.index && command == o.command; }
};

// One binding of the frame's message map.
struct ZQ_APP_EXPORT ZQCommandInfo {
    enum Kind { View, Report, Special };
    enum DrillOp { NoDrillOp, InsertRepColCommand, REPCommInsertCommand };

    quint32 id = 0;
    int binding = 1;             // 1 receives the command; 2 is a later binding of the same id
    Kind kind = View;
    QString viewClass;           // view to open, or the dialog class of a special command
    QString member;              // template member (view and report commands)
    quint32 rightsCommand = 0;   // command whose "IsMake" right is checked; 0 = none
    bool checkConnection = false;
    bool checkRight = false;
    bool rightsFirst = false;    // right (and drill-down registrations) before the connection check
    QString library;             // "own", a report library, or empty for special commands
    DrillOp drillOp = NoDrillOp;
    QList<ZQDrillDown> drillDowns;  // registered in this order before the view opens
    QStringList menuPath;        // text keys from the top menu down to the item
    QList<int> layouts;          // menu resources that carry the item (128 is the loaded one)
    QString handler;             // special commands: what the frame does
    QMap<QString, QString> args; // special commands: handler arguments
    QString what;                // a short description
    QString note;

    bool IsOpenView() const { return kind != Special; }
    QString MenuKey() const { return menuPath.isEmpty() ? QString() : menuPath.last(); }
    QString Arg(const QString& name) const { return args.value(name); }
    int IntArg(const QString& name, int def = 0) const;
};

// A node of a menu layout: a popup (command 0) or an item.
struct ZQ_APP_EXPORT ZQMenuNode {
    int layout = 128;
    QString parent;         // text key of the parent popup; empty for a top-level menu
    int position = 0;       // order under the parent
    QString key;            // text key of the node
    quint32 command = 0;
    bool IsPopup() const { return command == 0; }
};

struct ZQ_APP_EXPORT ZQStartPageLink {
    enum Action { Page, Command, Home, Exit };
    QString page;           // page name compared with the link (letter case counts)
    Action action = Page;
    QString target;         // Page: the page file, or "web:" plus a path on the maker's site
    quint32 command = 0;    // Command: the command sent to the frame
    QString note;
};

struct ZQ_APP_EXPORT ZQShortcutItem {
    int folder = 0;
    int position = -1;      // -1 for the folder itself
    bool isFolder = false;
    int image = -1;
    quint32 command = 0;
    QString thai, english;
    QString Text(bool englishText) const { return englishText ? english : thai; }
};

class ZQ_APP_EXPORT ZQCommandTable {
public:
    // The shipped tables from ":/commands"; loaded at first use.
    static const ZQCommandTable& Instance();

    ZQCommandTable() = default;
    // Reads templates.tsv, commands.tsv, menu.tsv, startpage.tsv and shortcuts.tsv
    // from a folder. False when a file is missing or a row is malformed; Errors() says where.
    bool Load(const QString& dir = QStringLiteral(":/commands"));
    const QStringList& Errors() const { return m_errors; }

    // Commands. Command() answers the binding that receives the id (the first).
    const QList<ZQCommandInfo>& Commands() const { return m_commands; }
    const ZQCommandInfo* Command(quint32 id) const;
    QList<const ZQCommandInfo*> Bindings(quint32 id) const;
    QList<const ZQCommandInfo*> CommandsOfView(const QString& viewClass) const;
    QList<const ZQCommandInfo*> CommandsOfMember(const QString& member) const;
    bool IsBound(quint32 id) const { return m_byId.contains(id); }

    // Templates. Template() is the one a member holds; TemplatesOfView() every
    // registration of a view class, in registration order.
    const QList<ZQTemplateInfo>& Templates() const { return m_templates; }
    const ZQTemplateInfo* Template(const QString& member) const;
    const ZQTemplateInfo* TemplateOf(const ZQCommandInfo& command) const { return Template(command.member); }
    QList<const ZQTemplateInfo*> TemplatesOfView(const QString& viewClass) const;

    // Menus. Children() of an empty parent are the top-level menus of the layout.
    const QList<ZQMenuNode>& MenuNodes() const { return m_menu; }
    QList<const ZQMenuNode*> Children(int layout, const QString& parent = QString()) const;
    const ZQMenuNode* MenuItemOf(quint32 command, int layout = 128) const;
    // The commands of the main menu that open an entry, master or register
    // form (a view bound first to its command, of a form template), in table order.
    QList<const ZQCommandInfo*> MenuForms() const;

    // Start page. PageName() turns a link target into the name compared;
    // StartPageLink() answers the fallback link for a name that matches nothing.
    static QString PageName(const QString& linkTarget);
    const QList<ZQStartPageLink>& StartPageLinks() const { return m_links; }
    const ZQStartPageLink* FindStartPageLink(const QString& pageName) const;
    const ZQStartPageLink& StartPageLink(const QString& pageName) const;

    // Shortcut bar.
    QList<ZQShortcutItem> ShortcutFolders() const;
    QList<ZQShortcutItem> ShortcutItems(int folder) const;
    const QList<ZQShortcutItem>& Shortcuts() const { return m_shortcuts; }

private:
    bool loadTemplates(const QString& dir);
    bool loadCommands(const QString& dir);
    bool loadMenu(const QString& dir);
    bool loadStartPage(const QString& dir);
    bool loadShortcuts(const QString& dir);

    QList<ZQTemplateInfo> m_templates;
    QHash<QString, int> m_heldByMember;
    QList<ZQCommandInfo> m_commands;
    QHash<quint32, QList<int>> m_byId;
    QList<ZQMenuNode> m_menu;
    QList<ZQStartPageLink> m_links;
    QHash<QString, int> m_linkByPage;
    ZQStartPageLink m_fallback;
    QList<ZQShortcutItem> m_shortcuts;
    QStringList m_errors;
};
