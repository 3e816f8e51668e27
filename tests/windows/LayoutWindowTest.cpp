// Every window and dialog the main menu opens, as a clerk first sees it on a
// screen of 1366x768 (windows also of 1600x1000), in English and in Thai: the
// window lies inside the work area, nothing in a window or dialog is cut off,
// no control covers another, every code, document-number, date and amount
// field and every list is wide enough for the longest value it takes, and
// every column header reads whole.

#include "CBComboPopup.h"
#include "CBILLFrmBilling.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "ZQCommandTable.h"
#include "ZQGridFit.h"
#include "ZQMenuWindows.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDate>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QTextEdit>
#include <algorithm>

namespace {

const ZQCommandTable& T() { return ZQCommandTable::Instance(); }

// What the clerk reads and works with, each taken as one piece: a field edit
// with its button and name, a list with its headers, a button, a label.
bool isControl(QWidget* w)
{
    return qobject_cast<CBMergeEdit*>(w) || qobject_cast<CBRunningEdit*>(w) || qobject_cast<QAbstractButton*>(w)
        || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
        || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
        || qobject_cast<QLabel*>(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QProgressBar*>(w);
}

// A label that shows nothing covers nothing.
bool showsSomething(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        return !l->text().trimmed().isEmpty() || !l->pixmap().isNull();
    return true;
}

QString describe(QWidget* w)
{
    int id = 0;
    for (QWidget* up = w->parentWidget(); up && !id; up = up->parentWidget())
        if (auto* host = dynamic_cast<ZQControlHost*>(up))
            id = host->GetDlgCtrlID(w);
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        name += QStringLiteral(" \"%1\"").arg(b->text());
    else if (auto* l = qobject_cast<QLabel*>(w))
        name += QStringLiteral(" \"%1\"").arg(l->text().left(40));
    if (id)
        name += QStringLiteral(" #%1").arg(id);
    else if (!w->objectName().isEmpty())
        name += QStringLiteral(" (%1)").arg(w->objectName());
    return name;
}

struct Piece {
    QWidget* widget;
    QRect rect;      // in the view's coordinates
    QRect shown;     // what of it the parents leave in view
    bool scrolled;   // inside a scrolling area of the form
};

// The controls of a view with the part of each that can be seen; a control's
// inside (the line edit of a field edit) is not taken apart.
void collect(QWidget* view, QWidget* at, QRect clip, bool scrolled, QList<Piece>& out)
{
    for (QObject* o : at->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisibleTo(view) || w->size().isEmpty())
            continue;
        const QRect r(w->mapTo(view, QPoint(0, 0)), w->size());
        if (isControl(w)) {
            if (showsSomething(w))
                out.push_back({w, r, r.intersected(clip), scrolled});
            continue;
        }
        // A scrolling area of the form: its inside is reached by scrolling.
        const bool scrolls = qobject_cast<QAbstractScrollArea*>(w) != nullptr;
        collect(view, w, clip.intersected(r), scrolled || scrolls, out);
    }
}

// The room a line edit gives its text.
int textRoom(QLineEdit* e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    return r.width() - 4; // the line edit's own margin on both sides
}

// The widest text of a pattern: each '9' the font's widest digit.
int widest(const QFontMetrics& fm, const QString& pattern)
{
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, fm.horizontalAdvance(QLatin1Char(c)));
    int w = 0;
    for (const QChar c : pattern)
        w += c == u'9' ? digit : fm.horizontalAdvance(c);
    return w;
}

// The width at which a button shows its text whole: what it asks for, but
// for a push button no more than its text, icon, margins and frame (the
// style's least width of a push button is no room its text needs: "..."
// reads whole in a narrow one).
int buttonTextWidth(QAbstractButton* b)
{
    const int asked = b->sizeHint().width();
    auto* push = qobject_cast<QPushButton*>(b);
    if (!push)
        return asked;
    QStyleOptionButton opt;
    opt.initFrom(push);
    const QStyle* st = push->style();
    QString text = push->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    const int bare = push->fontMetrics().horizontalAdvance(text) + (push->icon().isNull() ? 0 : push->iconSize().width() + 4)
                     + 2 * st->pixelMetric(QStyle::PM_ButtonMargin, &opt, push)
                     + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, push);
    return std::min(asked, bare);
}

// What an icon-only button lacks: an icon (or an arrow) to show, a tip that
// names what it does, in the language of the screen.
QStringList iconButtonFaults(QAbstractButton* b)
{
    QStringList out;
    const auto* tool = qobject_cast<QToolButton*>(b);
    const bool check = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
    if (check)
        return out; // a tick box beside its label names nothing itself
    if (b->icon().isNull() && !(tool && tool->arrowType() != Qt::NoArrow))
        out << QStringLiteral("shows neither words nor an icon");
    const QString tip = b->toolTip().trimmed();
    static const QRegularExpression thai(QStringLiteral("[\\x{0E00}-\\x{0E7F}]"));
    if (tip.isEmpty())
        out << QStringLiteral("has no tip saying what it does");
    else if (thai.match(tip).hasMatch() != (ZQTexts::Instance().ResMode() == 0))
        out << QStringLiteral("tips \"%1\" in the other language").arg(tip);
    return out;
}

class LayoutWindows : public ZQWindowTest {
protected:
    // The longest document number the company's number formats make.
    QString longestNumber()
    {
        QString longest;
        CQRowset rs(db());
        const QDate today = QDate::currentDate();
        if (rs.Open(QStringLiteral("SELECT DocFormat FROM ZQSysTRFormat")))
            for (; !rs.IsEOF(); rs.FetchRow()) {
                const ZQRunningPattern p = ZQExpandRunningFormat(rs.GetFieldValue(1).trimmed(), today, QString(8, u'W'));
                const QString n = p.prefix + QString(p.digits, u'9') + p.suffix;
                if (n.size() > longest.size())
                    longest = n;
            }
        return longest;
    }

    // What is wrong with one window as it opened.
    QStringList faults(QMdiSubWindow* child, QWidget* view)
    {
        QStringList out;
        QMdiArea* mdi = frame()->MdiArea();
        if (!mdi->viewport()->rect().contains(child->geometry()))
            out << QStringLiteral("the window runs out of the work area (%1,%2 %3x%4 in %5x%6)")
                       .arg(child->x()).arg(child->y()).arg(child->width()).arg(child->height())
                       .arg(mdi->viewport()->width()).arg(mdi->viewport()->height());
        // The view scrolls inside its window when the window cannot hold it.
        return out + controlFaults(view, qobject_cast<QScrollArea*>(child->widget()) != nullptr);
    }

    // What is wrong with a dialog as it opened: it lies, frame and all,
    // inside the screen's work area, and its controls are whole.
    QStringList dialogFaults(QDialog* dlg)
    {
        QStringList out;
        const QRect area = dlg->screen()->availableGeometry();
        const QRect r = dlg->frameGeometry();
        if (!area.contains(r))
            out << QStringLiteral("the dialog runs out of the screen (%1,%2 %3x%4 on %5x%6)")
                       .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(area.width()).arg(area.height());
        return out + controlFaults(dlg, false);
    }

    // The controls of a view or dialog: none cut off or covering another,
    // every field wide enough for what it shows and the longest value of its
    // kind, every column header whole.
    QStringList controlFaults(QWidget* view, bool viewScrolls)
    {
        QStringList out;
        QList<Piece> pieces;
        collect(view, view, view->rect(), viewScrolls, pieces);
        for (const Piece& p : pieces)
            if (!p.scrolled && p.shown != p.rect)
                out << QStringLiteral("%1 is cut off (%2x%3 of %4x%5 in view)")
                           .arg(describe(p.widget)).arg(p.shown.width()).arg(p.shown.height())
                           .arg(p.rect.width()).arg(p.rect.height());
        for (int i = 0; i < pieces.size(); ++i)
            for (int j = i + 1; j < pieces.size(); ++j) {
                const QRect common = pieces[i].rect.intersected(pieces[j].rect);
                if (common.width() > 2 && common.height() > 2)
                    out << QStringLiteral("%1 and %2 cover each other").arg(describe(pieces[i].widget), describe(pieces[j].widget));
            }

        // Fields: what they hold, and the longest value of their kind.
        for (const Piece& p : pieces) {
            QWidget* w = p.widget;
            QLineEdit* edit = nullptr;
            QString longest;
            if (auto* f = qobject_cast<CBMergeEdit*>(w)) {
                edit = f->lineEdit();
                if (f->FieldKind() == CBMergeEdit::Date)
                    longest = QStringLiteral("99/99/9999");
                else if (f->FieldKind() == CBMergeEdit::Link)
                    longest = QStringLiteral("9999999999");
                else if (f->FieldKind() == CBMergeEdit::Number && !f->lineEdit()->isReadOnly())
                    longest = f->LongestNumber();
            } else if (auto* r = qobject_cast<CBRunningEdit*>(w)) {
                edit = r->findChild<QLineEdit*>();
                longest = m_longestNumber;
            } else {
                edit = qobject_cast<QLineEdit*>(w);
            }
            if (!edit || !edit->isVisibleTo(view))
                continue;
            const int room = textRoom(edit);
            const QFontMetrics fm = edit->fontMetrics();
            if (!edit->text().isEmpty() && edit->echoMode() == QLineEdit::Normal && fm.horizontalAdvance(edit->text()) > room)
                out << QStringLiteral("%1 shows \"%2\" cut (%3 of %4 pixels)")
                           .arg(describe(w), edit->text()).arg(room).arg(fm.horizontalAdvance(edit->text()));
            else if (!longest.isEmpty() && widest(fm, longest) > room)
                out << QStringLiteral("%1 has no room for \"%2\" (%3 of %4 pixels)")
                           .arg(describe(w), longest).arg(room).arg(widest(fm, longest));
        }

        // A label's text reads whole, and so does each line of a plain list.
        for (const Piece& p : pieces) {
            if (auto* l = qobject_cast<QLabel*>(p.widget)) {
                if (!l->wordWrap() && l->pixmap().isNull() && !l->text().trimmed().isEmpty()
                    && l->sizeHint().width() > l->width() + 1)
                    out << QStringLiteral("%1 is cut (%2 of %3 pixels)")
                               .arg(describe(l)).arg(l->width()).arg(l->sizeHint().width());
            } else if (auto* b = qobject_cast<QAbstractButton*>(p.widget)) {
                // A button's text (a key's name and what it does) reads whole.
                const int need = buttonTextWidth(b);
                if (!b->text().trimmed().isEmpty() && need > b->width() + 1)
                    out << QStringLiteral("%1 is cut (%2 of %3 pixels)").arg(describe(b)).arg(b->width()).arg(need);
                // A button of no words shows what it is and says what it
                // does, when pointed at, in the clerk's language.
                if (b->text().trimmed().isEmpty())
                    for (const QString& fault : iconButtonFaults(b))
                        out << QStringLiteral("%1 %2").arg(describe(b), fault);
            } else if (auto* list = qobject_cast<QListWidget*>(p.widget)) {
                for (int i = 0; i < list->count(); ++i) {
                    const QString text = list->item(i)->text();
                    int need = 0;
                    for (const QString& line : text.split(QLatin1Char('\n')))
                        need = std::max(need, list->fontMetrics().horizontalAdvance(line));
                    // (Not cut where the list scrolls sideways to it.)
                    const QScrollBar* across = list->horizontalScrollBar();
                    const int reach = list->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : across->maximum();
                    if (need > list->viewport()->width() + reach) {
                        out << QStringLiteral("%1 shows \"%2\" cut (%3 of %4 pixels)")
                                   .arg(describe(list), text.trimmed()).arg(list->viewport()->width()).arg(need);
                        break;
                    }
                }
            }
        }

        // A list's entries read whole, the longest as well as the chosen one.
        for (const Piece& p : pieces) {
            auto* combo = qobject_cast<QComboBox*>(p.widget);
            if (!combo)
                continue;
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            opt.editable = combo->isEditable();
            opt.frame = combo->hasFrame();
            const QFontMetrics fm = combo->fontMetrics();
            for (int i = 0; i < combo->count(); ++i) {
                const QString text = combo->itemText(i);
                const QSize need = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &opt,
                                                                    QSize(fm.horizontalAdvance(text), fm.height()), combo);
                if (need.width() > combo->width() + 2) {
                    out << QStringLiteral("%1 shows \"%2\" cut (%3 of %4 pixels)")
                               .arg(describe(combo), text).arg(combo->width()).arg(need.width());
                    break;
                }
            }
        }

        // Column headers read whole.
        for (const Piece& p : pieces) {
            auto* v = qobject_cast<QAbstractItemView*>(p.widget);
            QHeaderView* h = nullptr;
            if (auto* tv = qobject_cast<QTableView*>(v))
                h = tv->horizontalHeader();
            else if (auto* trv = qobject_cast<QTreeView*>(v))
                h = trv->header();
            if (!h || h->isHidden() || !h->model())
                continue;
            for (int s = 0; s < h->count(); ++s) {
                if (h->isSectionHidden(s) || h->sectionSize(s) == 0)
                    continue;
                const QString text = h->model()->headerData(s, Qt::Horizontal).toString();
                if (text.trimmed().isEmpty())
                    continue;
                QStyleOptionHeader opt;
                opt.initFrom(h);
                opt.text = text;
                opt.section = s;
                // A list that selects whole rows draws every caption in bold
                // while a row is chosen, where its header marks the selection.
                if (h->highlightSections() && v->selectionBehavior() == QAbstractItemView::SelectRows) {
                    QFont bold = h->font();
                    bold.setBold(true);
                    opt.fontMetrics = QFontMetrics(bold);
                }
                const QSize need = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h);
                if (need.width() > h->sectionSize(s) + 2)
                    out << QStringLiteral("%1: header \"%2\" cut (%3 of %4 pixels)")
                               .arg(describe(v), text).arg(h->sectionSize(s)).arg(need.width());
            }
            // Nor does a list scroll sideways while its captions (and a line
            // grid's dates) would fit.
            const int over = v->horizontalScrollBar()->maximum();
            if (over > 0 && v->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
                int captions = 0;
                QStringList widths;
                const auto* grid = qobject_cast<const CBInputListWnd*>(v);
                for (int s = 0; s < h->count(); ++s)
                    if (!h->isSectionHidden(s) && h->sectionSize(s) > 0) {
                        captions += std::max({h->minimumSectionSize(),
                                              ZQHeaderTextWidth(h, s, h->model()->headerData(s, Qt::Horizontal).toString()),
                                              grid ? grid->WholeWidth(s) : 0});
                        widths << QString::number(h->sectionSize(s));
                    }
                if (captions <= v->viewport()->width())
                    out << QStringLiteral("%1 scrolls sideways by %2 pixels though its captions take %3 of %4 (columns %5%6)")
                               .arg(describe(v)).arg(over).arg(captions).arg(v->viewport()->width())
                               .arg(widths.join(QLatin1Char('+')), v->verticalScrollBar()->isVisible() ? QStringLiteral(", scroll bar") : QString());
            }
        }
        return out;
    }

    void walkMenu(int mode, QSize screen, const QList<quint32>& commands,
                  const std::function<void(quint32 command, QAction* action)>& visit);
    void walk(int mode, QSize screen);
    void walkDialogs(int mode, QSize screen);
    void walkFormDialogs(int mode, QSize screen);
    // Shows a dialog as the clerk meets it, puts down what is wrong with it
    // under where (how it was reached) and cancels it.
    int look(QDialog* d, const QString& where, QStringList& found, QSet<QString>& walked)
    {
        d->show();
        settle();
        const QString name = QString::fromLatin1(d->metaObject()->className());
        walked.insert(name);
        for (const QString& fault : dialogFaults(d))
            found << QStringLiteral("%1 (%2): %3").arg(name, where, fault);
        d->hide();
        return IDCANCEL;
    }
    // Dialogs are placed on the platform's screen: it must be the walk's.
    void onTheWalksScreen(QSize screen)
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), screen)
            << "the window tests run on a screen of the clerk's size: ZQ_TEST_SCREEN=1366x768 (ctest sets it)";
    }
    // Whatever else comes up while a dialog is reached is declined.
    void declineWhatComes(int times)
    {
        for (int i = 0; i < times; ++i) {
            ui().Answer(IDCANCEL);
            ui().AnswerText(QString());
            ui().AnswerFile(QString());
        }
    }

    QString m_longestNumber;
};

// The forms the menu opens, and one report of each report library (they share one view).
QList<quint32> walkedCommands()
{
    QList<quint32> out;
    QSet<QString> libraries;
    for (const ZQMenuNode& n : T().MenuNodes()) {
        if (n.layout != 128 || n.IsPopup())
            continue;
        const ZQCommandInfo* c = T().Command(n.command);
        if (!c || !c->IsOpenView())
            continue;
        if (c->kind == ZQCommandInfo::Report) {
            if (libraries.contains(c->library))
                continue;
            libraries.insert(c->library);
        }
        if (!out.contains(n.command))
            out << n.command;
    }
    return out;
}

// The dialogs the menu opens (special commands that name a dialog class).
QList<quint32> walkedDialogs()
{
    QList<quint32> out;
    for (const ZQMenuNode& n : T().MenuNodes()) {
        if (n.layout != 128 || n.IsPopup())
            continue;
        const ZQCommandInfo* c = T().Command(n.command);
        if (c && !c->IsOpenView() && !c->viewClass.isEmpty() && !out.contains(n.command))
            out << n.command;
    }
    return out;
}

// The busiest forms, whose function lists open dialogs of their own, and how
// the clerk opens each list: the main window's command (its record bar's
// functions, 519) or, where the form takes no such command, a right click.
enum class FunctionList { Command, RightClick };
struct FormWithDialogs {
    quint32 form;
    FunctionList via;
};
const FormWithDialogs kFormsWithDialogs[] = {
    {20203, FunctionList::Command},    // sales invoice
    {20076, FunctionList::Command},    // purchase invoice
    {33148, FunctionList::Command},    // receipt
    {33092, FunctionList::Command},    // payment
    {33447, FunctionList::RightClick}, // journal voucher
    {20207, FunctionList::RightClick}, // item card
};

} // namespace

// Chooses each command of the list from the menu in one language on one
// screen; visit answers what it opens and puts down what is wrong.
void LayoutWindows::walkMenu(int mode, QSize screen, const QList<quint32>& commands,
                             const std::function<void(quint32 command, QAction* action)>& visit)
{
    m_longestNumber = longestNumber();
    ASSERT_FALSE(m_longestNumber.isEmpty());
    ZQTexts::Instance().SetResMode(mode);
    app().ResMode = mode;
    frame()->resize(screen);
    settle();
    for (quint32 command : commands)
        if (QAction* a = frame()->MenuAction(command))
            visit(command, a);
    ZQTexts::Instance().SetResMode(1);
    app().ResMode = 1;
}

// Opens every dialog of the menu, and a dialog it opens in turn, and tells
// what is wrong with each.
void LayoutWindows::walkDialogs(int mode, QSize screen)
{
    QStringList found;
    QSet<QString> walked;
    ASSERT_NO_FATAL_FAILURE(onTheWalksScreen(screen));
    walkMenu(mode, screen, walkedDialogs(), [&](quint32 command, QAction* a) {
        for (int i = 0; i < 3; ++i) {
            ui().AnswerModal([&, command](QDialog* d) { return look(d, QString::number(command), found, walked); });
            ui().Answer(IDCANCEL);
        }
        a->trigger();
        settle();
        ui().Clear();
        closeWindows();
    });
    EXPECT_GE(walked.size(), 25) << "dialogs opened: " << QStringList(walked.values()).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(found.isEmpty()) << found.size() << " faults:\n" << found.join(QLatin1Char('\n')).toStdString();
}

// Opens each form of the table through the menu, chooses each entry of its
// function list in turn and tells what is wrong with each dialog an entry opens.
void LayoutWindows::walkFormDialogs(int mode, QSize screen)
{
    ASSERT_NO_FATAL_FAILURE(onTheWalksScreen(screen));
    QStringList found;
    QSet<QString> walked;
    QList<quint32> forms;
    for (const FormWithDialogs& f : kFormsWithDialogs)
        forms << f.form;
    walkMenu(mode, screen, forms, [&](quint32 command, QAction* a) {
        FunctionList via = FunctionList::Command;
        for (const FormWithDialogs& f : kFormsWithDialogs)
            if (f.form == command)
                via = f.via;
        ui().AnswerModal(IDCANCEL);
        ui().Answer(IDCANCEL);
        a->trigger();
        settle();
        ui().Clear();
        QMdiSubWindow* child = frame()->MdiArea()->currentSubWindow();
        QWidget* view = activeView();
        if (!child || !view) {
            found << QStringLiteral("%1: the form did not open").arg(command);
            return;
        }
        const auto openList = [&] {
            frame()->MdiArea()->setActiveSubWindow(child);
            settle();
            if (via == FunctionList::Command)
                frame()->OnCommand(519);
            else
                rightClick(view);
            settle();
        };
        QStringList entries;
        ui().AnswerModal([&entries](QDialog* d) {
            if (auto* p = qobject_cast<CBComboPopup*>(d))
                for (int i = 0; i < p->GetCount(); ++i)
                    entries << p->list()->topLevelItem(i)->text(0);
            return int(IDCANCEL);
        });
        openList();
        ui().Clear();
        if (entries.isEmpty())
            found << QStringLiteral("%1: no function list").arg(command);
        for (int i = 0; i < entries.size(); ++i) {
            const QString where = QStringLiteral("%1, \"%2\"").arg(command).arg(entries.at(i));
            ui().AnswerModal([i](QDialog* d) {
                auto* p = qobject_cast<CBComboPopup*>(d);
                if (!p)
                    return int(IDCANCEL);
                p->Choose(i);
                return int(IDOK);
            });
            for (int k = 0; k < 3; ++k)
                ui().AnswerModal([&, where](QDialog* d) { return look(d, where, found, walked); });
            declineWhatComes(3);
            openList();
            ui().Clear();
            // An entry that opened a window of its own: it goes again.
            closeWindows(child);
        }
        // And the form's find list (Ctrl+F).
        frame()->MdiArea()->setActiveSubWindow(child);
        settle();
        ui().AnswerModal([&, command](QDialog* d) { return look(d, QStringLiteral("%1, the find list").arg(command), found, walked); });
        declineWhatComes(2);
        key(Qt::Key_F, Qt::ControlModifier);
        ui().Clear();
        closeWindows();
    });
    EXPECT_GE(walked.size(), 8) << "dialogs opened: " << QStringList(walked.values()).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(found.isEmpty()) << found.size() << " faults:\n" << found.join(QLatin1Char('\n')).toStdString();
}

// Opens every window of the walk and tells what is wrong with each.
void LayoutWindows::walk(int mode, QSize screen)
{
    QStringList found;
    int walked = 0;
    walkMenu(mode, screen, walkedCommands(), [&](quint32 command, QAction* a) {
        // Whatever a window asks on opening is declined.
        ui().AnswerModal(IDCANCEL);
        ui().Answer(IDCANCEL);
        a->trigger();
        settle();
        ui().Clear();
        for (QMdiSubWindow* child : frame()->MdiArea()->subWindowList()) {
            auto* f = qobject_cast<CZQSChildFrame*>(child);
            QWidget* view = f ? f->GetActiveView() : nullptr;
            if (!view)
                continue;
            ++walked;
            for (const QString& fault : faults(child, view))
                found << QStringLiteral("%1 (%2): %3").arg(f->ViewClass()).arg(command).arg(fault);
            if (auto* form = qobject_cast<CBaseFormView*>(view))
                form->SetEdited(false);
            child->close();
            settle();
            ui().Clear();
        }
    });
    EXPECT_GE(walked, 120) << "windows opened";
    EXPECT_TRUE(found.isEmpty()) << found.size() << " faults:\n" << found.join(QLatin1Char('\n')).toStdString();
}

// A customer's or supplier's name typed in by its code reads once on the
// documents that show it in a field of their own: not again, cut, beside the
// code.
TEST_P(LayoutWindows, ACodesNameReadsOnceOnTheDocumentsThatShowItInAFieldOfTheirOwn)
{
    importSample(db());
    frame()->resize(1366, 768);
    const struct {
        quint32 command;
        const char* code;
    } kForms[] = {{20203, "C0001"}, {20201, "C0001"}, {20197, "C0001"}, {33148, "C0001"}, {33144, "C0001"}, {33092, "V0001"}};
    for (const auto& f : kForms) {
        SCOPED_TRACE(std::to_string(f.command));
        QWidget* form = open(f.command);
        ASSERT_NE(form, nullptr);
        CBMergeEdit* code = nullptr;
        for (CBMergeEdit* e : form->findChildren<CBMergeEdit*>())
            if (e->FieldKind() == CBMergeEdit::Link && e->isVisibleTo(form) && e->isEnabled()
                && e->findChild<QLabel*>())
                if (!code || e->y() < code->y() || (e->y() == code->y() && e->x() < code->x()))
                    code = e;
        ASSERT_NE(code, nullptr) << "no code field with its name";
        typeInto(dynamic_cast<ZQControlHost*>(form), code->GetDlgCtrlID(), QString::fromLatin1(f.code));
        settle();
        const QString name = code->GetLinkName();
        ASSERT_FALSE(name.isEmpty()) << told();
        int shown = 0;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(form))
                continue;
            const auto* l = qobject_cast<QLabel*>(w);
            const auto* e = qobject_cast<QLineEdit*>(w);
            if ((l && l->text() == name) || (e && e->text() == name))
                ++shown;
        }
        EXPECT_EQ(shown, 1) << name.toStdString() << " reads " << shown << " times";
        if (auto* b = qobject_cast<CBaseFormView*>(form))
            b->SetEdited(false);
        closeWindows();
    }
}

// A line's figures read whole in its grid however large they grow: a sale of
// 12,000 at 1,234.50 is 14,814,000.00, which the amount column cut to
// "14,814,000...." at 1366x768; its column widens and the others give up the room.
TEST_P(LayoutWindows, ALinesLargeFiguresReadWholeInTheGrid)
{
    using B = CBILLFrmBilling;
    importSample(db());
    frame()->resize(1366, 768);
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "in Thai" : "in English");
        ZQTexts::Instance().SetResMode(mode);
        app().ResMode = mode;
        auto* f = qobject_cast<CBaseFormView*>(open(B::kCommand));
        ASSERT_NE(f, nullptr);
        auto* grid = f->findChild<CBInputListWnd*>();
        ASSERT_NE(grid, nullptr);
        typeInto(f, B::IDC_ARCODE, QStringLiteral("C0001"));
        typeCell(grid, B::ColItem, 0, QStringLiteral("A-0001"));
        typeCell(grid, B::ColQty, 0, QStringLiteral("12000"));
        typeCell(grid, B::ColPrice, 0, QStringLiteral("1234.50"));
        typeCell(grid, B::ColItem, 1, QStringLiteral("A-0002"));
        typeCell(grid, B::ColQty, 1, QStringLiteral("3"));
        settle();
        ASSERT_EQ(grid->GetData(B::ColAmount, 0), QStringLiteral("14,814,000.00")) << told();
        // The text of a cell is laid out at its exact width inside the
        // style's margins, and elided where it is wider by a fraction: the
        // window as it opened, and narrowed as the clerk may (the columns
        // share what is left, a figure's column keeping its figure's room).
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        const QFontMetricsF fm(grid->font());
        QMdiSubWindow* child = frame()->MdiArea()->currentSubWindow();
        ASSERT_NE(child, nullptr);
        const int opened = child->width();
        for (const int narrower : {0, 40, 80}) {
            child->resize(opened - narrower, child->height());
            settle();
            for (int row = 0; row < grid->GetRecordCount(); ++row)
                for (int col : {int(B::ColQty), int(B::ColPrice), int(B::ColAmount)}) {
                    const QString text = grid->GetData(col, row);
                    EXPECT_LE(fm.horizontalAdvance(text), grid->columnWidth(col) - margins)
                        << "window " << narrower << " pixels narrower, line " << row + 1 << ", "
                        << grid->GetColumnCaption(col).toStdString() << ": \"" << text.toStdString() << "\" in "
                        << grid->columnWidth(col) << " pixels";
                }
            // And the grid does not scroll sideways for it.
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "window " << narrower << " pixels narrower";
        }
        f->SetEdited(false);
        closeWindows();
    }
    ZQTexts::Instance().SetResMode(1);
    app().ResMode = 1;
}

// Tab takes the clerk through a document's header as it reads, row by row
// and left to right, and then into its lines: the sales invoice, order and
// quotation went from the header's last field down to the remark and the
// totals under the lines (four or five stops) and only then back up into
// them; the journal voucher went from the tax line's description to the
// list beside the button "VAT on amount", then back to the button; the
// supplier payment and the customer receipt went from the last field above
// their bills to the remark under them, and the purchase order went
// through its totals under the lines before them.
TEST_P(LayoutWindows, TabGoesThroughTheHeaderAsItReadsAndThenIntoTheLines)
{
    frame()->resize(1366, 768);
    for (const quint32 command : {20203u, 20201u, 20197u, 33447u, 33092u, 33148u, 20195u}) {
        SCOPED_TRACE(std::to_string(command));
        QWidget* form = open(command);
        ASSERT_NE(form, nullptr);
        auto* grid = form->findChild<CBInputListWnd*>();
        ASSERT_NE(grid, nullptr);
        const int gridTop = grid->mapTo(form, QPoint(0, 0)).y();
        QStringList below, back;
        int stops = 0;
        QPoint last(-1, -1);
        QString lastName;
        for (QWidget* w = QApplication::focusWidget(); w && w != grid && !grid->isAncestorOf(w) && stops < 60;
             w = QApplication::focusWidget(), ++stops) {
            const QPoint at = w->mapTo(form, QPoint(0, 0));
            if (at.y() > gridTop)
                below << describe(w);
            // (The controls of one row stand a few pixels apart in height.)
            if (at.y() < last.y() - 5 || (std::abs(at.y() - last.y()) <= 5 && at.x() < last.x()))
                back << QStringLiteral("%1 at %2,%3 after %4 at %5,%6")
                            .arg(describe(w)).arg(at.x()).arg(at.y()).arg(lastName).arg(last.x()).arg(last.y());
            last = at;
            lastName = describe(w);
            key(Qt::Key_Tab);
        }
        EXPECT_LT(stops, 60) << "Tab never reached the lines";
        EXPECT_TRUE(below.isEmpty()) << "before the lines, under them: " << below.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(back.isEmpty()) << "back against the reading: " << back.join(QStringLiteral("; ")).toStdString();
        if (auto* b = qobject_cast<CBaseFormView*>(form))
            b->SetEdited(false);
        closeWindows();
    }
}

TEST_P(LayoutWindows, InEnglishOnASmallScreen) { walk(1, QSize(1366, 768)); }
TEST_P(LayoutWindows, InEnglishOnALargeScreen) { walk(1, QSize(1600, 1000)); }
TEST_P(LayoutWindows, InThaiOnASmallScreen) { walk(0, QSize(1366, 768)); }
TEST_P(LayoutWindows, InThaiOnALargeScreen) { walk(0, QSize(1600, 1000)); }
TEST_P(LayoutWindows, DialogsInEnglishOnASmallScreen) { walkDialogs(1, QSize(1366, 768)); }
TEST_P(LayoutWindows, DialogsInThaiOnASmallScreen) { walkDialogs(0, QSize(1366, 768)); }
TEST_P(LayoutWindows, FormDialogsInEnglishOnASmallScreen) { walkFormDialogs(1, QSize(1366, 768)); }
TEST_P(LayoutWindows, FormDialogsInThaiOnASmallScreen) { walkFormDialogs(0, QSize(1366, 768)); }

ZQ_INSTANTIATE_DB_TEST(LayoutWindows);
