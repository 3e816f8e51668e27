// A walk through every form and dialog the main menu opens, in Thai and in
// English, looking at what the user reads: no raw text key, no table or class
// name, no text of the other language. The messages shown on the way are
// looked at the same way.

#include "CZQSMainFrame.h"
#include "ShellFixtureTest.h"
#include "ZQCommandTable.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

namespace {

// Logs on once per language, runs the main menu's commands one after another and judges each text
// that the windows, dialogs and messages show. A TextJudge is made for the language of the pass,
// shownTexts and outsideControls collect from a window, and WalkUi stands in for the user so that
// no dialog or question blocks the walk. Findings are tagged with the menu path held in one shared
// variable, which therefore has to be set before a command runs. They are gathered and reported at
// the end of each pass, so one run lists them all.
const ZQCommandTable& T() { return ZQCommandTable::Instance(); }

// Commands that open nothing to look at, that end the log-on or the program,
// or that switch the language the walk judges the texts by.
const QSet<quint32> kNotWalked = {57665, 20050, 20011, 102, 33601, 33602, 33603, 33604, 33605, 33606, 57920, 57921};

class TextJudge {
public:
    explicit TextJudge(bool english) : m_english(english)
    {
        // An English text counts as English only if a Thai one exists and differs from it. A word
        // that is the same in both languages may therefore appear on Thai screens.
        for (auto it = ZQTexts::Instance().All().constBegin(); it != ZQTexts::Instance().All().constEnd(); ++it) {
            m_keys.insert(it.key());
            const QString thai = it.value().first.trimmed(), eng = it.value().second.trimmed();
            if (!thai.isEmpty() && !eng.isEmpty() && thai != eng)
                m_englishOnly.insert(eng);
        }
        // Class names come from two places, since a command can name a view class that is not
        // registered with the factory.
        for (const QString& n : ZQViewFactory::Names())
            m_classes.insert(n);
        for (const ZQCommandInfo& c : T().Commands())
            if (!c.viewClass.isEmpty())
                m_classes.insert(c.viewClass);
    }

    // Why a text shown to the user is wrong; empty when it is fine.
    QString Fault(const QString& raw) const
    {
        // The ampersand that marks a menu or button shortcut is taken out first, so "&Save" is
        // judged as "Save".
        QString text = raw;
        text.remove(QLatin1Char('&'));
        text = text.trimmed();
        if (text.isEmpty())
            return {};
        // Needs capitals and at least one underscore: NOT_CONNET is caught, a plain abbreviation
        // such as VAT is not.
        static const QRegularExpression keyLike(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"));
        // Matches a single word only: "ZQLotMaster" is caught, a sentence that merely begins with
        // ZQ is not.
        static const QRegularExpression tableLike(QStringLiteral("^(?i:zq)[A-Za-z]\\w*$"));
        static const QRegularExpression thai(QStringLiteral("[\\x{0E00}-\\x{0E7F}]"));
        // The second half finds keys the pattern misses, for instance those with small letters. It
        // spares a text that is also a proper English wording in the table.
        if (keyLike.match(text).hasMatch() || (m_keys.contains(text) && !m_englishOnly.contains(text)
                                                 && text.contains(QLatin1Char('_'))))
            return QStringLiteral("raw text key");
        if (tableLike.match(text).hasMatch())
            return QStringLiteral("table name");
        if (m_classes.contains(text))
            return QStringLiteral("class name");
        // The two languages are judged differently. One Thai letter anywhere is a fault in
        // English, but in Thai a text is a fault only if the whole of it is a known English
        // wording, so codes and names in Latin letters pass.
        if (m_english && thai.match(text).hasMatch())
            return QStringLiteral("Thai text in the English screens");
        // A one-letter mark (the "S" over a column of ticks) is no word of either language.
        if (!m_english && text.size() > 1 && m_englishOnly.contains(text))
            return QStringLiteral("English text in the Thai screens");
        return {};
    }

private:
    bool m_english;
    QSet<QString> m_keys, m_englishOnly, m_classes;
};

// Everything a window shows as text: its title, labels, buttons, group boxes,
// tabs and the headers of its lists.
QStringList shownTexts(QWidget* window)
{
    QStringList out = {window->windowTitle()};
    // isVisibleTo asks whether the label would show if the window did, which matters because
    // dialogs are looked at without ever being shown. Labels with markup are left out, since their
    // tags would defeat the comparison of whole texts.
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisibleTo(window) && l->textFormat() != Qt::RichText && !l->text().startsWith(QLatin1Char('<')))
            out << l->text();
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(window))
            out << b->text();
    for (QGroupBox* g : window->findChildren<QGroupBox*>())
        if (g->isVisibleTo(window))
            out << g->title();
    // Titles of all tabs are taken, also of those not in front. The controls on a page behind
    // count as hidden and are passed over by the other loops.
    for (QTabWidget* t : window->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            out << t->tabText(i);
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* m = v->model();
        if (!m || !v->isVisibleTo(window))
            continue;
        // The headers are read from the model, so a column hidden in the view is judged too.
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->headerData(c, Qt::Horizontal).toString();
    }
    return out;
}

// Answers every question No (or Cancel), closes every dialog after a look,
// and keeps what it saw.
class WalkUi : public ZQScriptedUi {
public:
    // Has to be set before the first command runs; without it dialogs are cancelled unseen.
    std::function<void(QWidget*)> look;
    QStringList messages;
    int MessageBox(QWidget*, const QString& text, const QString&, int type) override
    {
        messages << text;
        // The low four bits hold the set of buttons, the higher ones the icon and the default
        // button. A Yes/No question with a question mark is 0x24, which leaves 4, MB_YESNO.
        const int buttons = type & 0x0f;
        // Whatever the question, the answer is the one that declines, so the walk confirms
        // nothing. A box with only an OK button can get no other answer than IDOK.
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : buttons == MB_OK ? IDOK : IDCANCEL;
    }
    // False, like the empty paths below, stands for a user who cancelled, so no command goes on to
    // read or write a file.
    bool GetText(QWidget*, const QString&, const QString&, QString&, bool) override { return false; }
    QString GetOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString GetExistingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    int DoModal(QDialog* d) override
    {
        // The dialog is examined as it was built and is never run. The counter lets only the
        // outermost one be looked at, should a look itself open another. It is raised before look
        // is tested, so it stays balanced when none is set.
        if (++m_depth == 1 && look)
            look(d);
        --m_depth;
        return IDCANCEL;
    }

private:
    int m_depth = 0;
};

QString menuPathText(const ZQMenuNode* n)
{
    QStringList path;
    // Climbs from the item to the top by parent key, putting each text in front, so the result
    // reads from the top menu down. A parent that is not found in this layout ends the climb with
    // a shorter path.
    for (const ZQMenuNode* at = n; at;) {
        path.prepend(ZQRes(at->key));
        const ZQMenuNode* up = nullptr;
        for (const ZQMenuNode& m : T().MenuNodes())
            if (m.layout == 128 && m.key == at->parent)
                up = &m;
        at = at->parent.isEmpty() ? nullptr : up;
    }
    return path.join(QStringLiteral(" > "));
}

// The controls of a child window that lie outside the work area of the main
// window; a control inside a scrolling area counts only through that area.
QStringList outsideControls(QMdiSubWindow* child, QWidget* viewport)
{
    QStringList out;
    // Two pixels of tolerance on each side, so that a frame line just over the edge does not
    // count.
    const QRect area = viewport->rect().adjusted(-2, -2, 2, 2);
    auto outside = [&](QWidget* w) {
        const QRect r(w->mapTo(viewport, QPoint(0, 0)), w->size());
        return !area.contains(r);
    };
    if (outside(child))
        out << QStringLiteral("the window itself");
    for (QWidget* w : child->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(child) || w->size().isEmpty())
            continue;
        // Only what the user reads or works with is checked; plain containers may reach outside as
        // long as their contents do not.
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)
            && !qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QLabel*>(w))
            continue;
        bool scrolled = false;
        // Starts at the parent, so a table, itself a scrolling area, is still checked while the
        // parts inside it are not.
        for (QWidget* up = w->parentWidget(); up && up != child; up = up->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(up))
                scrolled = true;
        if (scrolled || !outside(w))
            continue;
        QString name = w->objectName();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            name += QLatin1Char(' ') + b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            name += QLatin1Char(' ') + l->text();
        out << QStringLiteral("%1 %2 at %3,%4").arg(QString::fromLatin1(w->metaObject()->className()), name)
                   .arg(w->mapTo(viewport, QPoint(0, 0)).x()).arg(w->mapTo(viewport, QPoint(0, 0)).y());
    }
    return out;
}

} // namespace

TEST(ShellScreens, EveryWindowOfTheMenuSpeaksTheUsersLanguage)
{
    for (int mode : {1, 0}) {
        const bool english = mode == 1;
        SCOPED_TRACE(english ? "English" : "Thai");
        ShellWorld w;
        w.AddSqliteCompany(QStringLiteral("Alpha"));
        w.AddUser(QStringLiteral("ADMIN"), QStringLiteral("pw-1"), 1);
        // The mode is held in two places, the texts and the application, and both must agree. It
        // is set on the texts again after the log-on, so that the walk runs in the judge's
        // language whatever start and log-on left behind.
        ZQTexts::Instance().SetResMode(mode);
        w.app->ResMode = mode;
        w.Start();
        w.QueueLogon(QStringLiteral("Alpha"), QStringLiteral("ADMIN"), QStringLiteral("pw-1"));
        ASSERT_EQ(w.app->IsConnect(), 1);
        ZQTexts::Instance().SetResMode(mode);
        CMainFrame* frame = w.app->Frame();
        // A maximized window would not take the size given next, and the position checks depend on
        // that size.
        frame->setWindowState(Qt::WindowNoState);
        frame->resize(1366, 768);
        frame->show();

        const TextJudge judge(english);
        QStringList faults;
        QString where;
        QStringList misplaced;
        auto inspect = [&](QWidget* window) {
            for (const QString& t : shownTexts(window))
                if (const QString f = judge.Fault(t); !f.isEmpty())
                    faults << QStringLiteral("%1: %2 \"%3\"").arg(where, f, t);
            // A dialog opens at its own size: it must fit the screen.
            if (qobject_cast<QDialog*>(window)) {
                // The larger of the two minimums is the least space the dialog can be squeezed
                // into. The height allowed is 768 - 40 = 728, so a dialog that needs 900x740 is
                // reported.
                const QSize need = window->minimumSizeHint().expandedTo(window->minimumSize());
                if (need.width() > 1366 || need.height() > 768 - 40)
                    misplaced << QStringLiteral("%1: dialog needs %2x%3").arg(where).arg(need.width()).arg(need.height());
            }
        };
        QMdiArea* mdi = frame->findChild<QMdiArea*>();
        ASSERT_NE(mdi, nullptr);
        // Made only after the log-on: it cancels every dialog, the log-on's included.
        WalkUi ui;
        ui.look = inspect;

        // The menu itself.
        where = QStringLiteral("menu");
        for (const ZQMenuNode& n : T().MenuNodes())
            if (n.layout == 128)
                if (const QString f = judge.Fault(ZQRes(n.key)); !f.isEmpty())
                    faults << QStringLiteral("menu %1: %2 \"%3\"").arg(n.key, f, ZQRes(n.key));

        // Begins empty in each language, so every report library is opened once in Thai and once
        // in English.
        QSet<QString> reportLibraries;
        for (const ZQMenuNode& n : T().MenuNodes()) {
            if (n.layout != 128 || n.IsPopup() || kNotWalked.contains(n.command))
                continue;
            const ZQCommandInfo* c = T().Command(n.command);
            // One report of each library stands for all: they share one view.
            if (c && c->kind == ZQCommandInfo::Report) {
                if (reportLibraries.contains(c->library))
                    continue;
                reportLibraries.insert(c->library);
            }
            where = QStringLiteral("%1 (%2)").arg(menuPathText(&n)).arg(n.command);
            // Cleared for each command, so a message is reported under the menu path that caused
            // it.
            ui.messages.clear();
            frame->OnCommand(n.command);
            // Lets pending layout and paint events run, so that sizes and positions are final
            // before they are measured.
            QApplication::processEvents();
            for (const QString& m : std::as_const(ui.messages))
                if (const QString f = judge.Fault(m); !f.isEmpty())
                    faults << QStringLiteral("%1: message: %2 \"%3\"").arg(where, f, m);
            // The list is a copy, so windows can be closed while it is gone through. A command may
            // have opened more than one.
            for (QMdiSubWindow* child : mdi->subWindowList()) {
                inspect(child);
                if (english)
                    for (const QString& m : outsideControls(child, mdi->viewport()))
                        misplaced << QStringLiteral("%1: %2").arg(where, m);
                child->close();
                child->deleteLater();
            }
            QApplication::processEvents();
        }
        frame->hide();
        // EXPECT and not ASSERT, so that misplaced controls do not hide the text faults and the
        // second language is still walked.
        EXPECT_TRUE(misplaced.isEmpty()) << misplaced.size() << " out of the 1366x768 window:\n"
                                         << misplaced.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
    }
}
