#pragma once
// The windows a walk through the main menu opens: every form the menu opens,
// and one report of each report library (they share one view); and the
// dialogs the busiest forms open from their function list and keys.

#include "CBComboPopup.h"
#include "CBaseFormView.h"
#include "CZQSMainFrame.h"
#include "ZQCommandTable.h"
#include "ZQUi.h"

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QTreeWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

inline QList<quint32> ZQMenuWindowCommands()
{
    const ZQCommandTable& table = ZQCommandTable::Instance();
    QList<quint32> out;
    QSet<QString> libraries;
    for (const ZQMenuNode& n : table.MenuNodes()) {
        if (n.layout != 128 || n.IsPopup())
            continue;
        const ZQCommandInfo* c = table.Command(n.command);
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

// Opens each window of the walk through its menu item, declining whatever it
// asks on opening, hands each window that opened to look (the child frame
// with its command and view) and closes it again without questions.
template <class Frame, class Ui, class Settle, class Look>
void ZQWalkMenuWindows(Frame* frame, Ui& ui, Settle settle, Look look)
{
    for (quint32 command : ZQMenuWindowCommands()) {
        QAction* a = frame->MenuAction(command);
        if (!a)
            continue;
        ui.AnswerModal(IDCANCEL);
        ui.Answer(IDCANCEL);
        a->trigger();
        settle();
        ui.Clear();
        for (QMdiSubWindow* child : frame->MdiArea()->subWindowList()) {
            auto* f = qobject_cast<CZQSChildFrame*>(child);
            QWidget* view = f ? f->GetActiveView() : nullptr;
            if (!view)
                continue;
            look(child, f, command, view);
            if (auto* form = qobject_cast<CBaseFormView*>(view))
                form->SetEdited(false);
            child->close();
            settle();
            ui.Clear();
        }
    }
}

// The dialogs of the busiest forms: the form by its menu command, and the key
// (a Qt key with its modifiers) that opens a dialog there, or 0 for each entry
// of the form's function list (command 519; its entries do what the keys do).
struct ZQFormDialogWay {
    quint32 form;
    int key;
};
inline const QList<ZQFormDialogWay>& ZQFormDialogWays()
{
    static const QList<ZQFormDialogWay> ways = {
        {20203, 0},        // sales invoice
        {20076, 0},        // purchase invoice
        {33148, 0},        // customer receipt
        {33092, 0},        // supplier payment
        {33447, 0},        // journal voucher
        {33447, Qt::Key_F9}, // journal voucher: its cheques
        {20207, 0},        // item card
    };
    return ways;
}

// The command that shows a form's function list.
constexpr quint32 kZQFunctionListCommand = 519;

// Opens each form of ZQFormDialogWays through its menu item and, in it, each
// dialog its way opens: the key pressed (press(key)) or each function-list
// entry chosen in turn. Each dialog that opens, and one it opens in turn, is
// handed to look (the form's command, the way, the dialog) and cancelled; a
// question is declined, a window opened beside the form is closed, and the
// form is opened again when an entry closed it.
template <class Frame, class Ui, class Settle, class Press, class Look>
void ZQWalkFormDialogs(Frame* frame, Ui& ui, Settle settle, Press press, Look look)
{
    const auto closeAll = [&] {
        for (QMdiSubWindow* child : frame->MdiArea()->subWindowList()) {
            auto* f = qobject_cast<CZQSChildFrame*>(child);
            if (auto* form = qobject_cast<CBaseFormView*>(f ? f->GetActiveView() : nullptr))
                form->SetEdited(false);
            child->close();
            settle();
        }
        ui.Clear();
    };
    const auto openForm = [&](quint32 command) -> QWidget* {
        closeAll();
        QAction* a = frame->MenuAction(command);
        if (!a)
            return nullptr;
        ui.AnswerModal(IDCANCEL);
        ui.Answer(IDCANCEL);
        a->trigger();
        settle();
        ui.Clear();
        const QList<QMdiSubWindow*> open = frame->MdiArea()->subWindowList();
        auto* f = open.isEmpty() ? nullptr : qobject_cast<CZQSChildFrame*>(open.last());
        return f ? f->GetActiveView() : nullptr;
    };
    // Whatever a way opened: the dialog looked at and cancelled, and one it
    // opens in turn; the questions it asks are declined.
    const auto answer = [&ui, &look](quint32 form, const QString& way) {
        for (int i = 0; i < 3; ++i)
            ui.Answer(IDNO);
        for (int i = 0; i < 2; ++i)
            ui.AnswerModal([&look, form, way](QDialog* d) {
                look(form, way, d);
                return int(IDCANCEL);
            });
    };
    const auto afterWay = [&](quint32 form, QPointer<QWidget>& view) {
        settle();
        for (QMdiSubWindow* child : frame->MdiArea()->subWindowList()) {
            auto* f = qobject_cast<CZQSChildFrame*>(child);
            if (view && f && f->GetActiveView() == view.data())
                continue;
            if (auto* other = qobject_cast<CBaseFormView*>(f ? f->GetActiveView() : nullptr))
                other->SetEdited(false);
            child->close();
            settle();
        }
        ui.Clear();
        if (!view)
            view = openForm(form);
    };
    for (const ZQFormDialogWay& w : ZQFormDialogWays()) {
        QPointer<QWidget> view = openForm(w.form);
        if (!view)
            continue;
        if (w.key) {
            view->setFocus();
            answer(w.form, QKeySequence(w.key).toString());
            press(w.key);
            afterWay(w.form, view);
            continue;
        }
        int entries = 0;
        ui.AnswerModal([&entries](QDialog* d) {
            if (auto* popup = qobject_cast<CBComboPopup*>(d))
                entries = popup->list()->topLevelItemCount();
            return int(IDCANCEL);
        });
        frame->OnCommand(kZQFunctionListCommand);
        afterWay(w.form, view);
        for (int e = 0; e < entries && view; ++e) {
            ui.AnswerModal([&, e](QDialog* d) {
                auto* popup = qobject_cast<CBComboPopup*>(d);
                if (!popup || e >= popup->list()->topLevelItemCount())
                    return int(IDCANCEL);
                answer(w.form, popup->list()->topLevelItem(e)->text(0));
                popup->Choose(e);
                return int(IDOK);
            });
            frame->OnCommand(kZQFunctionListCommand);
            afterWay(w.form, view);
        }
    }
    closeAll();
}
