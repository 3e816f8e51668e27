#pragma once
// The windows a walk through the main menu opens: every form the menu opens,
// and one report of each report library (they share one view).

#include "CBaseFormView.h"
#include "CZQSMainFrame.h"
#include "ZQCommandTable.h"
#include "ZQUi.h"

#include <QAction>
#include <QList>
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
