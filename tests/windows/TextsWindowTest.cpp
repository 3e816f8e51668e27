// The texts a clerk reads, in the language chosen in the main window's
// language menu: after English is chosen, the windows the menu opens and the
// dialogs the busiest forms open show no Thai text; after Thai is chosen, they
// show no English: none of the English texts the text tables translate, and
// no English word.

#include "ZQMenuWindows.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>

namespace {

const quint32 kThai = 57920, kEnglish = 57921;

// Each caption, title, tab, column header and choice a window shows, with where it stands.
struct Shown {
    QString where;
    QString text;
};
QList<Shown> shownTexts(QWidget* child, QWidget* view)
{
    QList<Shown> out;
    auto add = [&out](QWidget* w, const QString& what, const QString& text) {
        if (!text.trimmed().isEmpty())
            out.append({QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), what), text});
    };
    add(child, QStringLiteral("title"), child->windowTitle());
    for (QWidget* w : view->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(view))
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            add(w, QStringLiteral("label"), l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(w, QStringLiteral("button"), b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(w, QStringLiteral("group"), g->title());
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(w, QStringLiteral("tab"), t->tabText(i));
        else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable())
            for (int i = 0; i < c->count(); ++i)
                add(w, QStringLiteral("choice"), c->itemText(i));
        QHeaderView* h = nullptr;
        if (auto* tv = qobject_cast<QTableView*>(w))
            h = tv->horizontalHeader();
        else if (auto* trv = qobject_cast<QTreeView*>(w))
            h = trv->header();
        if (h && !h->isHidden() && h->model())
            for (int s = 0; s < h->count(); ++s)
                if (!h->isSectionHidden(s) && h->sectionSize(s) > 0)
                    add(w, QStringLiteral("column"), h->model()->headerData(s, Qt::Horizontal).toString());
    }
    return out;
}

bool hasThai(const QString& t)
{
    static const QRegularExpression thai(QStringLiteral("[\\x{0E00}-\\x{0E7F}]"));
    return t.contains(thai);
}

// The English texts of the tables that read differently in Thai.
QSet<QString> englishOnlyTexts()
{
    QSet<QString> out;
    const ZQTexts& t = ZQTexts::Instance();
    for (auto it = t.All().constBegin(); it != t.All().constEnd(); ++it) {
        const QString en = t.Get(it.key(), ZQTexts::English), th = t.Get(it.key(), ZQTexts::Thai);
        if (en != th && !hasThai(en))
            out.insert(en);
    }
    return out;
}

class TextsWindows : public ZQWindowTest {
protected:
    // Chooses the language in the main window's language menu.
    bool choose(quint32 language)
    {
        QAction* chosen = frame()->MenuAction(language);
        if (!chosen) {
            ADD_FAILURE() << "no menu item " << language;
            return false;
        }
        chosen->trigger();
        settle();
        return true;
    }

    // Chooses the language in the main window's language menu, opens each
    // window of the menu and tells each text it shows that the check refuses.
    QStringList walk(quint32 language, const std::function<bool(const QString&)>& wrong)
    {
        QStringList found;
        if (!choose(language))
            return found;
        ZQWalkMenuWindows(frame(), ui(), settle, [&](QMdiSubWindow* child, CZQSChildFrame* f, quint32 command, QWidget* view) {
            for (const Shown& s : shownTexts(child, view))
                if (wrong(s.text))
                    found << QStringLiteral("%1 (%2) %3: \"%4\"").arg(f->ViewClass()).arg(command).arg(s.where, s.text);
        });
        found.removeDuplicates();
        return found;
    }

    // The same for the dialogs of the busiest forms (ZQFormDialogWays), each
    // opened by its key or function-list entry; at least minimum of them open.
    QStringList walkDialogs(quint32 language, const std::function<bool(const QString&)>& wrong, int minimum)
    {
        QStringList found;
        if (!choose(language))
            return found;
        QSet<QString> opened;
        const auto press = [this](int k) {
            key(k & ~int(Qt::KeyboardModifierMask), Qt::KeyboardModifiers(k & int(Qt::KeyboardModifierMask)));
        };
        ZQWalkFormDialogs(frame(), ui(), settle, press, [&](quint32 form, const QString& way, QDialog* d) {
            const QString name = QString::fromLatin1(d->metaObject()->className());
            opened << name;
            for (const Shown& s : shownTexts(d, d))
                if (wrong(s.text))
                    found << QStringLiteral("%1 (%2, \"%3\") %4: \"%5\"").arg(name).arg(form).arg(way, s.where, s.text);
        });
        EXPECT_GE(opened.size(), minimum) << "dialogs opened: " << QStringList(opened.values()).join(QLatin1Char(' ')).toStdString();
        found.removeDuplicates();
        return found;
    }
};

// An English word: four letters or more, not all capitals (those are codes).
bool hasEnglishWord(const QString& t)
{
    static const QRegularExpression word(QStringLiteral("\\b(?=[A-Za-z]*[a-z])[A-Za-z]{4,}\\b"));
    return t.contains(word);
}

// In Thai: a text the tables translate shown in English, or an English word
// outside a Thai text (the clerk's user code is the clerk's, not a text).
std::function<bool(const QString&)> englishInThai(const QString& clerkCode)
{
    return [english = englishOnlyTexts(), clerkCode](const QString& t) {
        const QString s = t.trimmed();
        if (s.compare(clerkCode, Qt::CaseInsensitive) == 0)
            return false;
        return (s.size() > 2 && english.contains(s)) || (!hasThai(s) && hasEnglishWord(s));
    };
}

} // namespace

TEST_P(TextsWindows, InEnglishNoWindowShowsThai)
{
    const QStringList found = walk(kEnglish, hasThai);
    EXPECT_TRUE(found.isEmpty()) << found.size() << " Thai texts:\n" << found.join(QLatin1Char('\n')).toStdString();
}

TEST_P(TextsWindows, InThaiNoWindowShowsEnglish)
{
    const QStringList found = walk(kThai, englishInThai(clerk()));
    EXPECT_TRUE(found.isEmpty()) << found.size() << " English texts:\n" << found.join(QLatin1Char('\n')).toStdString();
}

TEST_P(TextsWindows, FormDialogsInEitherLanguageShowNoTextOfTheOther)
{
    const struct {
        quint32 language;
        std::function<bool(const QString&)> wrong;
        const char* what;
    } languages[] = {
        {kEnglish, hasThai, "Thai"},
        {kThai, englishInThai(clerk()), "English"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.what);
        const QStringList found = walkDialogs(l.language, l.wrong, 10);
        EXPECT_TRUE(found.isEmpty()) << found.size() << " " << l.what << " texts:\n"
                                     << found.join(QLatin1Char('\n')).toStdString();
    }
}

ZQ_INSTANTIATE_DB_TEST(TextsWindows);
