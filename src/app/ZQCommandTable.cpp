/*
 * Reads five tab-separated files into lists and answers lookups over them for commands, templates,
 * menu nodes, start-page links and shortcuts. Load() clears the table, then runs one loader per
 * file; each goes through a TsvFile, which checks the file's shape and appends its complaints to
 * the table's shared error list. Loading goes on after an error, so one pass gathers the problems
 * of all the files. The hashes hold positions in the lists, not pointers, so they stay right while
 * the lists grow and when the table is copied. Lookups that answer pointers point into those
 * lists, so a new Load() on the same table invalidates them.
 */
#include "ZQCommandTable.h"

#include <QFile>

#include <algorithm>

namespace {

// A tab-separated file with one header line; fields are found by column name.
class TsvFile {
public:
    TsvFile(const QString& path, QStringList& errors) : m_path(path), m_errors(errors) {}

    // Must succeed before rows are read. False means the file is unreadable, has no header or
    // lacks a required column; a row with the wrong number of fields is only reported and left
    // out, and the rest of the file is kept.
    bool Open(const QStringList& required)
    {
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly)) {
            fail(0, QStringLiteral("cannot be read"));
            return false;
        }
        const QList<QByteArray> lines = f.readAll().split('\n');
        bool header = true;
        for (int n = 0; n < lines.size(); ++n) {
            QByteArray line = lines.at(n);
            if (line.endsWith('\r'))
                line.chop(1);
            // Skips blank lines, including the empty piece that split() leaves after a final
            // newline. n still counts them, so the line numbers in messages match the file.
            if (line.isEmpty())
                continue;
            // Empty fields are kept, so "a", two tabs and "b" give three fields; the count check
            // below relies on that.
            const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
            if (header) {
                m_columns = fields;
                header = false;
                continue;
            }
            if (fields.size() != m_columns.size()) {
                fail(n + 1, QStringLiteral("has %1 fields, the header %2").arg(fields.size()).arg(m_columns.size()));
                continue;
            }
            m_rows.append(fields);
            m_lines.append(n + 1);
        }
        if (header) {
            fail(0, QStringLiteral("has no header line"));
            return false;
        }
        // Goes through all required columns before giving up, so each missing one gets its own
        // message.
        bool ok = true;
        for (const QString& c : required)
            if (!m_columns.contains(c)) {
                fail(1, QStringLiteral("lacks the column \"%1\"").arg(c));
                ok = false;
            }
        return ok;
    }

    int Rows() const { return m_rows.size(); }
    int Line(int row) const { return m_lines.at(row); }

    // Answers the field untrimmed, and an empty string for a column the header lacks. The row must
    // be below Rows().
    QString Text(int row, const QString& column) const
    {
        const int c = m_columns.indexOf(column);
        return c < 0 ? QString() : m_rows.at(row).at(c);
    }

    // A whole number; empty gives `def`. A malformed value is reported.
    qint64 Number(int row, const QString& column, qint64 def = 0)
    {
        const QString t = Text(row, column).trimmed();
        if (t.isEmpty())
            return def;
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (!ok) {
            fail(Line(row), QStringLiteral("column \"%1\": \"%2\" is no number").arg(column, t));
            return def;
        }
        return v;
    }

    // Limits an id to 0 through 65535. Empty, malformed and out-of-range fields all give 0, which
    // callers read as "no command"; 70000, for example, is reported and becomes 0.
    quint32 CommandId(int row, const QString& column)
    {
        const qint64 v = Number(row, column, 0);
        if (v < 0 || v > 0xFFFF) {
            fail(Line(row), QStringLiteral("column \"%1\": command id %2 out of range").arg(column).arg(v));
            return 0;
        }
        return quint32(v);
    }

    void fail(int line, const QString& what)
    {
        const QString name = m_path.section(QLatin1Char('/'), -1);
        m_errors.append(line > 0 ? QStringLiteral("%1:%2: %3").arg(name).arg(line).arg(what)
                                 : QStringLiteral("%1: %2").arg(name, what));
    }

private:
    QString m_path;
    // Refers to the table's own error list, which must outlive this reader.
    QStringList& m_errors;
    QStringList m_columns;
    QList<QStringList> m_rows;
    // Runs parallel to m_rows: the file line each kept row came from, since skipped lines make the
    // two numberings differ.
    QList<int> m_lines;
};

QString path(const QString& dir, const char* name)
{
    return dir + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

// A missing argument reads as an empty string, which is no number, so it gives `def` just as
// malformed text does: "12" gives 12, "12x" gives `def`.
int ZQCommandInfo::IntArg(const QString& name, int def) const
{
    bool ok = false;
    const int v = args.value(name).toInt(&ok);
    return ok ? v : def;
}

// Built on the first call and const from then on, so pointers taken from it stay valid. The result
// of Load() is not passed on here; Errors() on the instance tells whether the tables were
// complete.
const ZQCommandTable& ZQCommandTable::Instance()
{
    static const ZQCommandTable table = [] {
        ZQCommandTable t;
        t.Load();
        return t;
    }();
    return table;
}

bool ZQCommandTable::Load(const QString& dir)
{
    *this = ZQCommandTable();
    // No loader reads what another one filled, so a file that fails leaves the others unaffected.
    // It also means that references across files, such as a command's member, are not checked
    // here; they show up as a null result at lookup.
    loadTemplates(dir);
    loadCommands(dir);
    loadMenu(dir);
    loadStartPage(dir);
    loadShortcuts(dir);
    return m_errors.isEmpty();
}

bool ZQCommandTable::loadTemplates(const QString& dir)
{
    TsvFile f(path(dir, "templates.tsv"), m_errors);
    if (!f.Open({"order", "member", "view_class", "library", "child_frame", "kind", "held"}))
        return false;
    for (int r = 0; r < f.Rows(); ++r) {
        ZQTemplateInfo t;
        t.order = int(f.Number(r, "order"));
        t.member = f.Text(r, "member");
        t.viewClass = f.Text(r, "view_class");
        t.library = f.Text(r, "library");
        t.childFrame = f.Text(r, "child_frame");
        t.kind = f.Text(r, "kind");
        // An empty field counts as held; only 0 marks a template its member no longer keeps.
        t.held = f.Number(r, "held", 1) != 0;
        if (t.member.isEmpty() || t.viewClass.isEmpty()) {
            f.fail(f.Line(r), QStringLiteral("a template needs a member and a view class"));
            continue;
        }
        // Only held rows compete for a member. A member with one row held 0 and one held 1 is
        // accepted: both rows are stored, and the map leads to the held one.
        if (t.held && m_heldByMember.contains(t.member)) {
            f.fail(f.Line(r), QStringLiteral("member %1 holds two templates").arg(t.member));
            continue;
        }
        // The size before the append is the index this template is about to get, so the insert has
        // to come first.
        if (t.held)
            m_heldByMember.insert(t.member, m_templates.size());
        m_templates.append(t);
    }
    return true;
}

// Most faults in a row are reported and the row is still kept, with the defaults of ZQCommandInfo
// for what could not be read; an unknown kind, for instance, stays View. Only a row without a
// usable id is dropped.
bool ZQCommandTable::loadCommands(const QString& dir)
{
    TsvFile f(path(dir, "commands.tsv"), m_errors);
    if (!f.Open({"command", "binding", "kind", "view_class", "member", "rights", "checks", "library", "drill_op",
                 "drill_down", "menu", "layouts", "handler", "args", "what", "note"}))
        return false;
    for (int r = 0; r < f.Rows(); ++r) {
        ZQCommandInfo c;
        const int line = f.Line(r);
        c.id = f.CommandId(r, "command");
        c.binding = int(f.Number(r, "binding", 1));
        const QString kind = f.Text(r, "kind");
        if (kind == QLatin1String("view"))
            c.kind = ZQCommandInfo::View;
        else if (kind == QLatin1String("report"))
            c.kind = ZQCommandInfo::Report;
        else if (kind == QLatin1String("special"))
            c.kind = ZQCommandInfo::Special;
        else
            f.fail(line, QStringLiteral("unknown kind \"%1\"").arg(kind));
        c.viewClass = f.Text(r, "view_class");
        c.member = f.Text(r, "member");
        c.rightsCommand = f.CommandId(r, "rights");
        // Checks in the order they are asked: C connection, R right.
        const QString checks = f.Text(r, "checks");
        // The letters give the order as well as the checks: "CR" and "RC" ask for the same two,
        // but "RC" also sets rightsFirst, which makes ZQRunCommand register the drill-downs before
        // it tests the connection. No checks at all must be written "-"; an empty field is
        // reported.
        if (checks == QLatin1String("CR")) {
            c.checkConnection = c.checkRight = true;
        } else if (checks == QLatin1String("RC")) {
            c.checkConnection = c.checkRight = c.rightsFirst = true;
        } else if (checks == QLatin1String("R")) {
            c.checkRight = true;
        } else if (checks == QLatin1String("C")) {
            c.checkConnection = true;
        } else if (checks != QLatin1String("-")) {
            f.fail(line, QStringLiteral("unknown checks \"%1\"").arg(checks));
        }
        if (c.checkRight && c.rightsCommand == 0)
            f.fail(line, QStringLiteral("a right is checked but no rights command is named"));
        c.library = f.Text(r, "library");
        const QString op = f.Text(r, "drill_op");
        if (op == QLatin1String("InsertRepColCommand"))
            c.drillOp = ZQCommandInfo::InsertRepColCommand;
        else if (op == QLatin1String("REPComm_InsertCommand"))
            c.drillOp = ZQCommandInfo::REPCommInsertCommand;
        else if (!op.isEmpty())
            f.fail(line, QStringLiteral("unknown drill-down operation \"%1\"").arg(op));
        const QString drill = f.Text(r, "drill_down");
        // "3:500,7:620" gives column 3 command 500 and column 7 command 620, in that order. A pair
        // without exactly one colon leaves both flags false and is reported like a malformed
        // number.
        for (const QString& pair : drill.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList p = pair.split(QLatin1Char(':'));
            bool ok1 = false, ok2 = false;
            ZQDrillDown d;
            if (p.size() == 2) {
                d.index = p.at(0).toInt(&ok1);
                d.command = p.at(1).toUInt(&ok2);
            }
            if (!ok1 || !ok2)
                f.fail(line, QStringLiteral("drill-down \"%1\" is not index:command").arg(pair));
            else
                c.drillDowns.append(d);
        }
        if (!c.drillDowns.isEmpty() && c.drillOp == ZQCommandInfo::NoDrillOp)
            f.fail(line, QStringLiteral("drill-downs without a registration operation"));
        c.menuPath = f.Text(r, "menu").split(QLatin1Char('>'), Qt::SkipEmptyParts);
        for (const QString& l : f.Text(r, "layouts").split(QLatin1Char(','), Qt::SkipEmptyParts))
            c.layouts.append(l.toInt());
        c.handler = f.Text(r, "handler");
        for (const QString& a : f.Text(r, "args").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Splits at the first "=", so a value may contain more of them: "a=x=y" stores "x=y"
            // under "a". Position 0 would mean an empty name and is refused, while "a=" is
            // accepted with an empty value. A repeated name keeps the last value.
            const int eq = a.indexOf(QLatin1Char('='));
            if (eq <= 0)
                f.fail(line, QStringLiteral("argument \"%1\" is not name=value").arg(a));
            else
                c.args.insert(a.left(eq), a.mid(eq + 1));
        }
        c.what = f.Text(r, "what");
        c.note = f.Text(r, "note");
        // Id 0 must not enter the table, because menu nodes use it to mark a popup and rights use
        // it for "none".
        if (c.id == 0) {
            f.fail(line, QStringLiteral("a command needs an id"));
            continue;
        }
        if (c.kind != ZQCommandInfo::Special && (c.viewClass.isEmpty() || c.member.isEmpty()))
            f.fail(line, QStringLiteral("a view command needs a view class and a template member"));
        if (c.kind == ZQCommandInfo::Special && c.handler.isEmpty())
            f.fail(line, QStringLiteral("a special command needs a handler"));
        // Creates the list on the id's first row. The index is taken before the row is appended,
        // as for the templates.
        QList<int>& bindings = m_byId[c.id];
        bindings.append(m_commands.size());
        m_commands.append(c);
    }
    // The binding numbered 1 receives the command; keep it first.
    for (auto it = m_byId.begin(); it != m_byId.end(); ++it) {
        // The lists hold row indexes in file order, so they can be sorted only once all rows are
        // in. If row 4 is binding 2 and row 9 is binding 1 of the same id, [4, 9] becomes [9, 4]
        // and Command() answers row 9.
        std::stable_sort(it->begin(), it->end(),
                         [this](int a, int b) { return m_commands.at(a).binding < m_commands.at(b).binding; });
        // first() is valid because a list is created only together with its first entry.
        if (m_commands.at(it->first()).binding != 1)
            m_errors.append(QStringLiteral("commands.tsv: command %1 has no first binding").arg(it.key()));
        // After the sort equal numbers stand side by side, so comparing neighbours finds every
        // duplicate.
        for (int k = 1; k < it->size(); ++k)
            if (m_commands.at(it->at(k)).binding == m_commands.at(it->at(k - 1)).binding)
                m_errors.append(QStringLiteral("commands.tsv: command %1 has two bindings numbered %2")
                                    .arg(it.key())
                                    .arg(m_commands.at(it->at(k)).binding));
    }
    return true;
}

bool ZQCommandTable::loadMenu(const QString& dir)
{
    TsvFile f(path(dir, "menu.tsv"), m_errors);
    if (!f.Open({"layout", "parent", "position", "key", "command"}))
        return false;
    for (int r = 0; r < f.Rows(); ++r) {
        ZQMenuNode n;
        n.layout = int(f.Number(r, "layout", 128));
        n.parent = f.Text(r, "parent");
        n.position = int(f.Number(r, "position"));
        n.key = f.Text(r, "key");
        // An empty command makes the node a popup, since IsPopup() tests for 0.
        n.command = f.CommandId(r, "command");
        if (n.key.isEmpty()) {
            f.fail(f.Line(r), QStringLiteral("a menu node needs a text key"));
            continue;
        }
        m_menu.append(n);
    }
    return true;
}

bool ZQCommandTable::loadStartPage(const QString& dir)
{
    TsvFile f(path(dir, "startpage.tsv"), m_errors);
    if (!f.Open({"page", "action", "target", "note"}))
        return false;
    bool haveFallback = false;
    for (int r = 0; r < f.Rows(); ++r) {
        ZQStartPageLink l;
        l.page = f.Text(r, "page");
        l.target = f.Text(r, "target");
        l.note = f.Text(r, "note");
        const QString action = f.Text(r, "action");
        if (action == QLatin1String("page")) {
            l.action = ZQStartPageLink::Page;
        } else if (action == QLatin1String("command")) {
            l.action = ZQStartPageLink::Command;
            // For this action the target column holds the command id instead of a page, so it is
            // read a second time as a number.
            l.command = f.CommandId(r, "target");
        } else if (action == QLatin1String("home")) {
            l.action = ZQStartPageLink::Home;
        } else if (action == QLatin1String("exit")) {
            l.action = ZQStartPageLink::Exit;
        } else {
            f.fail(f.Line(r), QStringLiteral("unknown action \"%1\"").arg(action));
            continue;
        }
        // "*" is the page shown for a name that matches nothing.
        if (l.page == QLatin1String("*")) {
            m_fallback = l;
            haveFallback = true;
            continue;
        }
        // The fallback row was taken out above, so "*" appears neither in the link list nor in the
        // name index.
        if (l.page.isEmpty() || m_linkByPage.contains(l.page)) {
            f.fail(f.Line(r), QStringLiteral("page name \"%1\" is empty or given twice").arg(l.page));
            continue;
        }
        m_linkByPage.insert(l.page, m_links.size());
        m_links.append(l);
    }
    if (!haveFallback)
        f.fail(0, QStringLiteral("names no page for unknown links (\"*\")"));
    return true;
}

bool ZQCommandTable::loadShortcuts(const QString& dir)
{
    TsvFile f(path(dir, "shortcuts.tsv"), m_errors);
    if (!f.Open({"folder", "position", "kind", "image", "command", "thai", "english"}))
        return false;
    for (int r = 0; r < f.Rows(); ++r) {
        ZQShortcutItem s;
        s.folder = int(f.Number(r, "folder"));
        s.isFolder = f.Text(r, "kind") == QLatin1String("folder");
        // Position 0 is a real place, so -1 stands for an empty field and lets the check below
        // tell the two apart.
        s.position = int(f.Number(r, "position", -1));
        s.image = int(f.Number(r, "image", -1));
        s.command = f.CommandId(r, "command");
        s.thai = f.Text(r, "thai");
        s.english = f.Text(r, "english");
        // Folders are exempt, as they need neither a position nor a command. An item that fails is
        // reported but still added.
        if (!s.isFolder && (s.position < 0 || s.command == 0))
            f.fail(f.Line(r), QStringLiteral("a shortcut item needs a position and a command"));
        m_shortcuts.append(s);
    }
    return true;
}

const ZQCommandInfo* ZQCommandTable::Command(quint32 id) const
{
    const auto it = m_byId.constFind(id);
    return it == m_byId.constEnd() ? nullptr : &m_commands.at(it->first());
}

// Ordered by binding number, the receiving one first; an unbound id gives an empty list.
QList<const ZQCommandInfo*> ZQCommandTable::Bindings(quint32 id) const
{
    QList<const ZQCommandInfo*> out;
    for (int i : m_byId.value(id))
        out.append(&m_commands.at(i));
    return out;
}

// The view and report commands whose field `field` equals `value`.
static QList<const ZQCommandInfo*> viewCommandsWhere(const QList<ZQCommandInfo>& commands,
                                                     QString ZQCommandInfo::*field, const QString& value)
{
    QList<const ZQCommandInfo*> out;
    // Special commands are passed over even when the value matches, because their view class names
    // a dialog. The list comes in by reference, as the pointers returned lead into it.
    for (const ZQCommandInfo& c : commands)
        if (c.IsOpenView() && c.*field == value)
            out.append(&c);
    return out;
}

QList<const ZQCommandInfo*> ZQCommandTable::MenuForms() const
{
    QList<const ZQCommandInfo*> out;
    for (const ZQCommandInfo& c : m_commands) {
        // Later bindings of an id are left out because they never receive the command.
        // MenuItemOf() walks the whole menu, so it is asked last, after the cheap tests.
        if (c.binding != 1 || c.kind != ZQCommandInfo::View || !MenuItemOf(c.id))
            continue;
        const ZQTemplateInfo* tpl = TemplateOf(c);
        if (tpl && tpl->kind == QLatin1String("form"))
            out << &c;
    }
    return out;
}

QList<const ZQCommandInfo*> ZQCommandTable::CommandsOfView(const QString& viewClass) const
{
    return viewCommandsWhere(m_commands, &ZQCommandInfo::viewClass, viewClass);
}

QList<const ZQCommandInfo*> ZQCommandTable::CommandsOfMember(const QString& member) const
{
    return viewCommandsWhere(m_commands, &ZQCommandInfo::member, member);
}

// Null for an unknown member and also for one whose rows are all marked as not held.
const ZQTemplateInfo* ZQCommandTable::Template(const QString& member) const
{
    const auto it = m_heldByMember.constFind(member);
    return it == m_heldByMember.constEnd() ? nullptr : &m_templates.at(*it);
}

QList<const ZQTemplateInfo*> ZQCommandTable::TemplatesOfView(const QString& viewClass) const
{
    QList<const ZQTemplateInfo*> out;
    for (const ZQTemplateInfo& t : m_templates)
        if (t.viewClass == viewClass)
            out.append(&t);
    return out;
}

QList<const ZQMenuNode*> ZQCommandTable::Children(int layout, const QString& parent) const
{
    QList<const ZQMenuNode*> out;
    for (const ZQMenuNode& n : m_menu)
        if (n.layout == layout && n.parent == parent)
            out.append(&n);
    // Nodes with the same position keep their order in the file.
    std::stable_sort(out.begin(), out.end(),
                     [](const ZQMenuNode* a, const ZQMenuNode* b) { return a->position < b->position; });
    return out;
}

// Answers the first match in file order. The test against 0 keeps a lookup of "no command" from
// finding a popup.
const ZQMenuNode* ZQCommandTable::MenuItemOf(quint32 command, int layout) const
{
    for (const ZQMenuNode& n : m_menu)
        if (n.layout == layout && n.command == command && command != 0)
            return &n;
    return nullptr;
}

QString ZQCommandTable::PageName(const QString& linkTarget)
{
    // The name after the last folder separator (either kind), at most 50 characters.
    const int cut = qMax(linkTarget.lastIndexOf(QLatin1Char('\\')), linkTarget.lastIndexOf(QLatin1Char('/')));
    // Without a separator both searches give -1, so the whole text is kept. In "a/b\c.htm" the
    // later separator is at 3 and the result is "c.htm". A target ending in a separator gives an
    // empty name, which is never indexed and so leads to the fallback.
    return linkTarget.mid(cut + 1).left(50);
}

const ZQStartPageLink* ZQCommandTable::FindStartPageLink(const QString& pageName) const
{
    const auto it = m_linkByPage.constFind(pageName);
    return it == m_linkByPage.constEnd() ? nullptr : &m_links.at(*it);
}

// Never fails: if the file named no fallback, the answer is a default link, a Page with an empty
// target.
const ZQStartPageLink& ZQCommandTable::StartPageLink(const QString& pageName) const
{
    const ZQStartPageLink* l = FindStartPageLink(pageName);
    return l ? *l : m_fallback;
}

QList<ZQShortcutItem> ZQCommandTable::ShortcutFolders() const
{
    QList<ZQShortcutItem> out;
    for (const ZQShortcutItem& s : m_shortcuts)
        if (s.isFolder)
            out.append(s);
    std::stable_sort(out.begin(), out.end(),
                     [](const ZQShortcutItem& a, const ZQShortcutItem& b) { return a.folder < b.folder; });
    return out;
}

// Answers copies, as ShortcutFolders() does, so the result does not depend on the table's
// lifetime. Items sharing a position stay in file order.
QList<ZQShortcutItem> ZQCommandTable::ShortcutItems(int folder) const
{
    QList<ZQShortcutItem> out;
    for (const ZQShortcutItem& s : m_shortcuts)
        if (!s.isFolder && s.folder == folder)
            out.append(s);
    std::stable_sort(out.begin(), out.end(),
                     [](const ZQShortcutItem& a, const ZQShortcutItem& b) { return a.position < b.position; });
    return out;
}
