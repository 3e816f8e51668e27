// The language switched at a click: the clerk chooses English or Thai in the
// window menu, and the menus, the record bar, the shortcut bar, the start
// page, the title and the windows already open follow at once; the choice is
// kept for the next start, and a window opened afterwards opens in it.

#include "CARFrmZqArView.h"
#include "CARPageMasterBilling.h"
#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBStatusbarProgress.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "ZQCommandTable.h"
#include "ZQMasterFields.h"
#include "ZQRegistry.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <functional>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QThread>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTranslator>

namespace {

const quint32 kThai = 57920, kEnglish = 57921;
// The sales invoice: labels, buttons and the grid of its lines.
const quint32 kInvoice = 20203;

QString text(const QString& key, ZQTexts::Language lang) { return ZQTexts::Instance().Get(key, lang); }

// The captions of a window that read as a key's text in one language where
// that key's text in the other language differs: each widget with what it showed.
struct Caption {
    QPointer<QWidget> widget;
    QString was;
};
QString shown(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    return QString();
}
ZQTexts::Language otherThan(ZQTexts::Language lang) { return lang == ZQTexts::Thai ? ZQTexts::English : ZQTexts::Thai; }
// The texts in the other language of the keys whose text in lang is t.
QStringList translations(const QString& t, ZQTexts::Language lang)
{
    QStringList out;
    const auto& all = ZQTexts::Instance().All();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
        if (text(it.key(), lang) == t && text(it.key(), otherThan(lang)) != t)
            out << text(it.key(), otherThan(lang));
    return out;
}
QList<Caption> captionsIn(QWidget* root, ZQTexts::Language lang)
{
    QSet<QString> texts;
    const auto& all = ZQTexts::Instance().All();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
        if (text(it.key(), lang) != text(it.key(), otherThan(lang)))
            texts.insert(text(it.key(), lang));
    QList<Caption> out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        const QString t = shown(w);
        if (!t.isEmpty() && texts.contains(t))
            out.append({w, t});
    }
    return out;
}
// Each caption now reads in the other language.
void expectTranslated(const QList<Caption>& captions, ZQTexts::Language was)
{
    for (const Caption& c : captions) {
        ASSERT_TRUE(c.widget);
        EXPECT_TRUE(translations(c.was, was).contains(shown(c.widget)))
            << c.was.toStdString() << " now reads " << shown(c.widget).toStdString();
    }
}

class LanguageWindows : public ZQWindowTest {
protected:
    void choose(quint32 command)
    {
        QAction* a = frame()->MenuAction(command);
        ASSERT_NE(a, nullptr) << "no menu item " << command;
        a->trigger();
        settle();
    }
    // Everything the main window shows in the language given.
    void expectFrameIn(ZQTexts::Language lang, const char* when)
    {
        SCOPED_TRACE(when);
        const QList<QAction*> tops = frame()->menuBar()->actions();
        const QList<const ZQMenuNode*> menus = ZQCommandTable::Instance().Children(128);
        ASSERT_GE(tops.size(), menus.size());
        for (int i = 0; i < menus.size(); ++i)
            EXPECT_EQ(tops.at(i)->text(), text(menus.at(i)->key, lang)) << menus.at(i)->key.toStdString();
        EXPECT_EQ(frame()->RecordAction(kZQCmdRecSave)->text(), text(QStringLiteral("RECBAR_SAVE"), lang));
        EXPECT_EQ(frame()->MenuAction(kThai)->isChecked(), lang == ZQTexts::Thai);
        EXPECT_EQ(frame()->MenuAction(kEnglish)->isChecked(), lang == ZQTexts::English);
        const bool english = lang == ZQTexts::English;
        const QList<ZQShortcutItem> folders = ZQCommandTable::Instance().ShortcutFolders();
        ASSERT_FALSE(folders.isEmpty());
        EXPECT_EQ(frame()->ShortcutBox()->itemText(0), folders.first().Text(english));
        const QList<ZQShortcutItem> items = ZQCommandTable::Instance().ShortcutItems(folders.first().folder);
        ASSERT_FALSE(items.isEmpty());
        EXPECT_EQ(frame()->ShortcutFolder(0)->item(0)->text(), items.first().Text(english));
        EXPECT_TRUE(frame()->CurrentPage().contains(english ? QStringLiteral("/en/") : QStringLiteral("/th/")))
            << frame()->CurrentPage().toStdString();
        EXPECT_TRUE(frame()->windowTitle().contains(QStringLiteral("Alpha"))) << frame()->windowTitle().toStdString();
        EXPECT_EQ(ZQTexts::Instance().ResMode(), english ? 1 : 0);
        EXPECT_EQ(app().ResMode, english ? 1 : 0);
        EXPECT_EQ(ZQRegGetValue(QStringLiteral("USER_RES_MODE")).toInt(), english ? 1 : 0);
    }
};

TEST_P(LanguageWindows, SwitchedAtAClickInTheMenusTheBarsThePageAndTheOpenWindows)
{
    choose(kThai);
    expectFrameIn(ZQTexts::Thai, "Thai chosen");
    QWidget* form = open(kInvoice);
    ASSERT_NE(form, nullptr);
    const QList<Caption> thai = captionsIn(form, ZQTexts::Thai);
    QStringList all;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (!shown(w).isEmpty())
            all << shown(w);
    ASSERT_GE(thai.size(), 10) << "the form shows few captions of the texts: " << form->metaObject()->className() << " "
                               << all.join(QLatin1Char('|')).toStdString();
    auto* lines = form->findChild<CBInputListWnd*>();
    ASSERT_NE(lines, nullptr);
    const QString thaiItem = lines->GetColumnCaption(0);

    // English: the window open stays open and reads in English.
    choose(kEnglish);
    expectFrameIn(ZQTexts::English, "English chosen");
    ASSERT_EQ(activeView(), form) << "the open window stays";
    expectTranslated(thai, ZQTexts::Thai);
    EXPECT_TRUE(translations(thaiItem, ZQTexts::Thai).contains(lines->GetColumnCaption(0)))
        << "the lines' first column reads " << lines->GetColumnCaption(0).toStdString();
    // A window opened now opens in English.
    frame()->CloseAllWindows();
    settle();
    QWidget* again = open(kInvoice);
    ASSERT_NE(again, nullptr);
    const QList<Caption> english = captionsIn(again, ZQTexts::English);
    EXPECT_GE(english.size(), thai.size());
    EXPECT_TRUE(captionsIn(again, ZQTexts::Thai).isEmpty());

    // And back to Thai, the open window with it.
    choose(kThai);
    expectFrameIn(ZQTexts::Thai, "Thai again");
    expectTranslated(english, ZQTexts::English);
}

// Every text a window shows in its captions, its lines' column headers, tabs
// and lists of fixed entries, in order.
QStringList captionsOf(QWidget* root)
{
    QStringList out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!shown(w).isEmpty())
            out << shown(w);
        if (auto* g = qobject_cast<CBInputListWnd*>(w))
            for (int c = 0; c < g->GetColumnCount(); ++c)
                out << g->GetColumnCaption(c);
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                out << t->tabText(i);
        if (auto* b = qobject_cast<QComboBox*>(w); b && !b->isEditable())
            for (int i = 0; i < b->count(); ++i)
                out << b->itemText(i);
    }
    return out;
}

// Switched to the other language and back, a window open all along reads as
// it did: a text two keys share in one language (the invoice's "Amount" and
// a credit limit's) goes back to its own words, not to the other key's.
TEST_P(LanguageWindows, SwitchedThereAndBackAnOpenWindowReadsAsItDid)
{
    for (const auto& [first, second] : {std::pair{kThai, kEnglish}, std::pair{kEnglish, kThai}}) {
        SCOPED_TRACE(first == kThai ? "opened in Thai" : "opened in English");
        choose(first);
        QWidget* form = open(kInvoice);
        ASSERT_NE(form, nullptr);
        const QStringList before = captionsOf(form);
        choose(second);
        EXPECT_NE(captionsOf(form), before) << "the window did not follow the switch";
        choose(first);
        const QStringList after = captionsOf(form);
        ASSERT_EQ(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i)
            EXPECT_EQ(after.at(i), before.at(i)) << "text " << i;
        // Twice over, the same.
        choose(second);
        choose(first);
        EXPECT_EQ(captionsOf(form), before);
        closeWindows();
    }
}

// A window opened in one language and switched to the other reads as the
// same window opened in the other: each caption takes its own key's words,
// also where two keys read the same in the language it was opened in (the
// lines' "Amount" and a credit limit's, one English text of two Thai ones).
TEST_P(LanguageWindows, AWindowSwitchedReadsAsTheSameWindowOpenedInTheOtherLanguage)
{
    // The sales invoice, the receipt, a bank deposit and the journal.
    for (const quint32 command : {kInvoice, quint32(33148), quint32(33285), quint32(33447)}) {
        for (const auto& [first, second] : {std::pair{kEnglish, kThai}, std::pair{kThai, kEnglish}}) {
            SCOPED_TRACE(std::to_string(command) + (first == kThai ? " opened in Thai" : " opened in English"));
            choose(second);
            QWidget* form = open(command);
            ASSERT_NE(form, nullptr);
            const QStringList native = captionsOf(form);
            closeWindows();
            choose(first);
            form = open(command);
            ASSERT_NE(form, nullptr);
            choose(second);
            const QStringList switched = captionsOf(form);
            ASSERT_EQ(switched.size(), native.size());
            for (int i = 0; i < native.size(); ++i)
                EXPECT_EQ(switched.at(i), native.at(i)) << "text " << i;
            closeWindows();
        }
    }
}

// A window switched to the other language takes the widths of its new
// captions: the company settings opened in Thai and switched to English show
// every caption and every value whole, as they do when opened in English.
TEST_P(LanguageWindows, AWindowSwitchedKeepsItsCaptionsAndValuesWhole)
{
    const quint32 kCompanySettings = 33462;
    frame()->resize(1366, 768);
    for (const auto& [first, second] : {std::pair{kThai, kEnglish}, std::pair{kEnglish, kThai}}) {
        SCOPED_TRACE(first == kThai ? "opened in Thai" : "opened in English");
        choose(first);
        QWidget* form = open(kCompanySettings);
        ASSERT_NE(form, nullptr);
        choose(second);
        settle();
        QStringList cut;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(form))
                continue;
            if (auto* l = qobject_cast<QLabel*>(w)) {
                if (!l->wordWrap() && !l->text().trimmed().isEmpty() && l->sizeHint().width() > l->width() + 1)
                    cut << QStringLiteral("label \"%1\" (%2 of %3)").arg(l->text()).arg(l->width()).arg(l->sizeHint().width());
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                if (!b->text().trimmed().isEmpty() && b->sizeHint().width() > b->width() + 1)
                    cut << QStringLiteral("button \"%1\" (%2 of %3)").arg(b->text()).arg(b->width()).arg(b->sizeHint().width());
            } else if (auto* f = qobject_cast<CBMergeEdit*>(w)) {
                // A value reads whole in its field as it did when the window opened.
                QLineEdit* e = f->lineEdit();
                const int room = e->contentsRect().marginsRemoved(e->textMargins()).width() - 4;
                if (!e->text().isEmpty() && e->fontMetrics().horizontalAdvance(e->text()) > room)
                    cut << QStringLiteral("field \"%1\" (%2 of %3)").arg(e->text()).arg(room).arg(e->fontMetrics().horizontalAdvance(e->text()));
            }
        }
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        EXPECT_GE(form->width(), form->sizeHint().width()) << "the window keeps the widths of the language left";
        closeWindows();
    }
}

// A window left open after the switch goes quiet: once it has taken the room
// its new captions ask for, nothing lays it out again and again (the program
// went on using a processor whole while the clerk did nothing), and its title
// bar names it in either language.
TEST_P(LanguageWindows, AWindowSwitchedGoesQuietAndKeepsItsTitle)
{
    struct Layouts : QObject {
        int requests = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            requests += e->type() == QEvent::LayoutRequest;
            return false;
        }
    };
    frame()->resize(1366, 768);
    for (const quint32 language : {kEnglish, kThai, kEnglish}) {
        SCOPED_TRACE(language == kThai ? "switched to Thai" : "switched to English");
        QWidget* form = open(kInvoice);
        ASSERT_NE(form, nullptr);
        choose(language);
        for (int i = 0; i < 5; ++i)
            settle();
        Layouts seen;
        form->installEventFilter(&seen);
        // A late fill (a list read after the window opened, a timer of the
        // status line) may lay it out again a few times, more or fewer as the
        // machine is busy; laid out without end it was two requests a round
        // and never went quiet. Quiet is twenty rounds in a row with none.
        int quiet = 0;
        for (int round = 0; round < 400 && quiet < 20; ++round) {
            const int before = seen.requests;
            QThread::msleep(2);
            settle();
            quiet = seen.requests == before ? quiet + 1 : 0;
        }
        form->removeEventFilter(&seen);
        EXPECT_GE(quiet, 20) << "the window is laid out again without end (" << seen.requests << " requests)";
        auto* child = frame()->ActiveChildFrame();
        ASSERT_NE(child, nullptr);
        EXPECT_FALSE(child->windowTitle().trimmed().isEmpty());
        EXPECT_EQ(child->windowTitle(), form->windowTitle().isEmpty() ? child->windowTitle() : form->windowTitle());
        closeWindows();
    }
}

// The buttons of a dialog of the program's own read in the language chosen,
// as a message box's do, whatever words the desktop gives Qt's standard
// buttons: the invoice number's group picker and the customer's billing-day
// picker, each opened with its button.
// A desktop whose theme words Qt's standard buttons its own way (as GNOME's
// "&OK" and "&Cancel"): the words of Qt's theme, in the desktop's wording.
class DesktopButtonWords : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return qstrcmp(context, "QPlatformTheme") == 0 ? QStringLiteral("&") + QLatin1String(source) : QString();
    }
    bool isEmpty() const override { return false; }
};

TEST_P(LanguageWindows, TheButtonsOfItsOwnDialogsSpeakTheLanguageChosen)
{
    DesktopButtonWords desktop;
    QCoreApplication::installTranslator(&desktop);
    exec(QStringLiteral("DELETE FROM ZQSysTRDocG WHERE TransKey = 'BillingTransConfig'"));
    for (int i = 0; i < 2; ++i)
        exec(QStringLiteral("INSERT INTO ZQSysTRDocG (TransKey, GoupCode, GoupDesc, LineNumber) VALUES ('BillingTransConfig', ?, 'Group', ?)"),
             {i ? QStringLiteral("BB") : QStringLiteral("AA"), i});
    // Each dialog's button, in the form its command opens.
    const struct {
        const char* name;
        quint32 command;
        std::function<QToolButton*(QWidget*)> button;
    } dialogs[] = {
        {"the number's groups", kInvoice,
         [](QWidget* form) -> QToolButton* {
             for (CBRunningEdit* e : form->findChildren<CBRunningEdit*>())
                 if (!e->DocGroups().isEmpty())
                     return e->Button();
             return nullptr;
         }},
        {"the billing days", 33141,
         [](QWidget* form) -> QToolButton* {
             auto* f = qobject_cast<CARFrmZqArView*>(form);
             CBMergeEdit* days = f ? ZQField(*f->BillingPage(), CARPageMasterBilling::IDC_BILL_DAY) : nullptr;
             return days ? days->button() : nullptr;
         }},
    };
    for (const auto& [command, lang] : {std::pair{kThai, ZQTexts::Thai}, std::pair{kEnglish, ZQTexts::English}}) {
        choose(command);
        QStringList expected{text(QStringLiteral("MSGBOX_OK"), lang), text(QStringLiteral("MSGBOX_CANCEL"), lang)};
        expected.sort();
        for (const auto& d : dialogs) {
            SCOPED_TRACE(std::string(d.name) + (lang == ZQTexts::Thai ? " in Thai" : " in English"));
            QWidget* form = open(d.command);
            ASSERT_NE(form, nullptr);
            QToolButton* button = d.button(form);
            ASSERT_NE(button, nullptr);
            QStringList buttons;
            ui().Clear();
            ui().AnswerModal([&buttons](QDialog* dlg) {
                if (auto* box = dlg->findChild<QDialogButtonBox*>())
                    for (QAbstractButton* b : box->buttons())
                        buttons << b->text();
                return int(IDCANCEL);
            });
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
            ASSERT_EQ(modalsShown(), QStringList{QStringLiteral("QDialog")}) << told();
            buttons.sort();
            EXPECT_EQ(buttons, expected);
            closeWindows();
        }
    }
}

// Every picker a document form opens from a field's button heads its columns
// in the clerk's language: in Thai, no heading reads as the name of a column
// of the table picked from (the customer's "Name1"). The sales and purchase
// invoices, orders and quotation.
TEST_P(LanguageWindows, PickersOfTheDocumentFormsHeadTheirColumnsInTheClerksLanguage)
{
    importSample(db());
    choose(kThai);
    const QRegularExpression columnName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const quint32 command : {kInvoice, quint32(20076), quint32(20197), quint32(20195)}) {
        SCOPED_TRACE(std::to_string(command));
        QWidget* form = open(command);
        ASSERT_NE(form, nullptr);
        int pickers = 0;
        for (CBMergeEdit* field : form->findChildren<CBMergeEdit*>()) {
            if (field->FieldKind() != CBMergeEdit::Link || !field->button() || !field->isVisibleTo(form) || !field->isEnabled())
                continue;
            QStringList headings;
            QString shownClass;
            ui().Clear();
            ui().AnswerModal([&](QDialog* d) {
                shownClass = QString::fromLatin1(d->metaObject()->className());
                if (auto* tree = d->findChild<QTreeWidget*>())
                    for (int c = 0; c < tree->columnCount(); ++c)
                        headings << tree->headerItem()->text(c);
                if (auto* table = d->findChild<QTableWidget*>())
                    for (int c = 0; c < table->columnCount(); ++c)
                        headings << (table->horizontalHeaderItem(c) ? table->horizontalHeaderItem(c)->text() : QString());
                return int(IDCANCEL);
            });
            QTest::mouseClick(field->button(), Qt::LeftButton);
            settle();
            if (shownClass.isEmpty())
                continue;
            ++pickers;
            EXPECT_FALSE(headings.isEmpty()) << "field " << field->GetDlgCtrlID() << ": " << shownClass.toStdString();
            for (const QString& h : headings)
                EXPECT_FALSE(h.isEmpty() || columnName.match(h).hasMatch())
                    << "field " << field->GetDlgCtrlID() << " heads a column \"" << h.toStdString() << "\"";
        }
        EXPECT_GT(pickers, 0);
        closeWindows();
    }
}

// In English, the find lists of the sample company (their titles and headings
// are its settings, kept in Thai) read in English; what the status line last
// said, and the progress of long work, follow the language chosen.
TEST_P(LanguageWindows, FindListsTheStatusLineAndProgressSpeakTheLanguageChosen)
{
    importSample(db());
    const QRegularExpression thaiLetters(QStringLiteral("[\\x{0E00}-\\x{0E7F}]"));
    choose(kEnglish);
    for (const quint32 command : {quint32(33141), quint32(20207), quint32(20201)}) {
        SCOPED_TRACE(std::to_string(command));
        ASSERT_NE(open(command), nullptr);
        QStringList shownTexts;
        ui().Clear();
        ui().AnswerModal([&](QDialog* d) {
            shownTexts << d->windowTitle();
            if (auto* table = d->findChild<QTableWidget*>())
                for (int c = 0; c < table->columnCount(); ++c)
                    shownTexts << (table->horizontalHeaderItem(c) ? table->horizontalHeaderItem(c)->text() : QString());
            return int(IDCANCEL);
        });
        bar(ZQRecCmd::Find);
        ASSERT_GE(shownTexts.size(), 2) << told();
        for (const QString& t : shownTexts)
            EXPECT_FALSE(t.isEmpty() || thaiLetters.match(t).hasMatch()) << "the find list shows \"" << t.toStdString() << "\"";
        closeWindows();
    }
    app().SetStatusBarText(ZQRes(QStringLiteral("SAVE_COMPLETE")));
    choose(kThai);
    EXPECT_EQ(frame()->StatusBarText(), text(QStringLiteral("SAVE_COMPLETE"), ZQTexts::Thai));
    CBStatusbarProgress progress(QStringLiteral("Check "), 40, 4);
    progress.SetText(QStringLiteral("%d%% Complete"));
    progress.SetPos(2);
    EXPECT_TRUE(thaiLetters.match(progress.CurrentText()).hasMatch()) << progress.CurrentText().toStdString();
    EXPECT_TRUE(progress.CurrentText().contains(QStringLiteral("50%"))) << progress.CurrentText().toStdString();
}

// The choice is the user's for the next start: the program starts in it.
TEST_P(LanguageWindows, TheChoiceIsKeptForTheNextStart)
{
    choose(kEnglish);
    CZQEasyDevApp next;
    EXPECT_EQ(next.ResMode, 1);
    choose(kThai);
    CZQEasyDevApp after;
    EXPECT_EQ(after.ResMode, 0);
}

ZQ_INSTANTIATE_DB_TEST(LanguageWindows);

} // namespace
