#include "ZQTextSwitch.h"

#include "CBInputListWnd.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVariant>

#include <algorithm>

namespace {
// What a widget showed in each of its text places before the switches: the
// text it was given, the language of that text and what the last switch
// left there.
const char kTextMemo[] = "zqTextsBeforeSwitch";
} // namespace

ZQTextSwitch::ZQTextSwitch(ZQTexts::Language from, ZQTexts::Language to)
    : m_from(from), m_to(to)
{
    if (from == to)
        return;
    const auto& all = ZQTexts::Instance().All();
    // Keys in order, so that a text several keys share maps the same way every time.
    QStringList keys = all.keys();
    std::sort(keys.begin(), keys.end());
    for (const QString& key : std::as_const(keys)) {
        const auto& texts = all.value(key);
        const QString& was = from == ZQTexts::English ? texts.second : texts.first;
        const QString& now = to == ZQTexts::English ? texts.second : texts.first;
        if (was.trimmed().isEmpty() || now.trimmed().isEmpty())
            continue;
        // A key that reads the same in both keeps its own string as it is,
        // where another key of the same words would change it.
        m_own.insert(was.constData(), {was.size(), now});
        if (was != now && !m_map.contains(was))
            m_map.insert(was, now);
    }
}

QString ZQTextSwitch::Map(const QString& text) const
{
    if (text.isEmpty())
        return text;
    // The key's own string: its own text, whichever other key reads the same.
    const auto own = m_own.constFind(text.constData());
    if (own != m_own.constEnd() && own->size == text.size())
        return own->now;
    // A letter alone that is no key's own string is a mark (the tick column
    // of a list reads "S" in either language), not a key's words.
    if (text.trimmed().size() <= 1)
        return text;
    const auto it = m_map.constFind(text);
    if (it != m_map.constEnd())
        return *it;
    // A caption shown with a colon after the key's text, or with blanks around it.
    const QString core = text.trimmed();
    for (const QString& tail : {QStringLiteral(" :"), QStringLiteral(":")}) {
        if (!core.endsWith(tail))
            continue;
        const auto c = m_map.constFind(core.left(core.size() - tail.size()));
        if (c != m_map.constEnd())
            return *c + tail;
    }
    if (core != text) {
        const auto c = m_map.constFind(core);
        if (c != m_map.constEnd())
            return *c;
    }
    return text;
}

// A text that reads the same in two keys' texts of one language may read
// differently in the other, so a switch there and back would not always give
// back what was shown. Each place keeps the text it was given and its
// language: a switch into that language gives that text back, a switch away
// maps it. A text the program changed since the last switch is taken afresh.
QString ZQTextSwitch::Next(QObject* holder, const QString& place, const QString& shown) const
{
    QVariantMap memo = holder->property(kTextMemo).toMap();
    const QStringList kept = memo.value(place).toStringList();
    QString given = shown;
    int language = m_from;
    if (kept.size() == 3 && kept.at(2) == shown) {
        given = kept.at(0);
        language = kept.at(1).toInt();
    }
    const QString now = language == m_to ? given : Map(given);
    memo.insert(place, QStringList{given, QString::number(language), now});
    holder->setProperty(kTextMemo, memo);
    return now;
}

void ZQTextSwitch::Apply(QWidget* root) const
{
    if (!root || m_map.isEmpty())
        return;
    applyOne(root);
    for (QWidget* w : root->findChildren<QWidget*>())
        applyOne(w);
}

void ZQTextSwitch::applyOne(QWidget* w) const
{
    // Each text place of the widget by a name of its own (an action keeps its own).
    auto put = [this](QObject* holder, const QString& place, const QString& text, const auto& set) {
        const QString now = Next(holder, place, text);
        if (now != text)
            set(now);
    };
    const auto at = [](const char* place, int i) { return QStringLiteral("%1 %2").arg(QLatin1String(place)).arg(i); };
    if (!w->windowTitle().isEmpty())
        put(w, QStringLiteral("title"), w->windowTitle(), [w](const QString& t) { w->setWindowTitle(t); });
    if (!w->toolTip().isEmpty())
        put(w, QStringLiteral("tip"), w->toolTip(), [w](const QString& t) { w->setToolTip(t); });
    for (QAction* a : w->actions())
        put(a, QStringLiteral("text"), a->text(), [a](const QString& t) { a->setText(t); });

    if (auto* label = qobject_cast<QLabel*>(w)) {
        put(w, QStringLiteral("text"), label->text(), [label](const QString& t) { label->setText(t); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        put(w, QStringLiteral("text"), button->text(), [button](const QString& t) { button->setText(t); });
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        put(w, QStringLiteral("text"), group->title(), [group](const QString& t) { group->setTitle(t); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        put(w, QStringLiteral("text"), edit->placeholderText(), [edit](const QString& t) { edit->setPlaceholderText(t); });
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            put(w, at("tab", i), tabs->tabText(i), [tabs, i](const QString& t) { tabs->setTabText(i, t); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Only lists of fixed entries: a list the user types into holds data.
        if (!combo->isEditable())
            for (int i = 0; i < combo->count(); ++i)
                put(w, at("entry", i), combo->itemText(i), [combo, i](const QString& t) { combo->setItemText(i, t); });
    } else if (auto* grid = qobject_cast<CBInputListWnd*>(w)) {
        for (int c = 0; c < grid->GetColumnCount(); ++c)
            put(w, at("column", c), grid->GetColumnCaption(c), [grid, c](const QString& t) { grid->SetColumnCaption(c, t); });
    } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
        for (int c = 0; c < table->columnCount(); ++c)
            if (QTableWidgetItem* h = table->horizontalHeaderItem(c))
                put(w, at("column", c), h->text(), [h](const QString& t) { h->setText(t); });
    } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
        if (QTreeWidgetItem* h = tree->headerItem())
            for (int c = 0; c < h->columnCount(); ++c)
                put(w, at("column", c), h->text(c), [h, c](const QString& t) { h->setText(c, t); });
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        for (int i = 0; i < list->count(); ++i)
            if (QListWidgetItem* item = list->item(i))
                put(w, at("entry", i), item->text(), [item](const QString& t) { item->setText(t); });
    }
}
