#pragma once
// A form's own buttons and keys that stand for its record commands: a button
// captioned "Save (F11)" saves as the record bar does, with the same rights,
// the same state and the same question about unsaved changes.

#include "CBaseFormView.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <initializer_list>
#include <utility>

inline void ZQBindRecordButtons(CBaseFormView* form, std::initializer_list<std::pair<int, ZQRecCmd>> buttons)
{
    for (const auto& [id, cmd] : buttons)
        if (auto* b = qobject_cast<QAbstractButton*>(form->GetDlgItem(id)))
            QObject::connect(b, &QAbstractButton::clicked, form, [form, c = cmd] { form->ExecuteRecordCommand(c); });
}

// F11 saves and F2 finds, as the captions of those buttons name them; true
// when the key was one of the two (for the form's key table).
inline bool ZQSaveFindKeys(CBaseFormView* form, QKeyEvent* e)
{
    if (e->modifiers() != Qt::NoModifier)
        return false;
    if (e->key() == Qt::Key_F11)
        form->ExecuteRecordCommand(ZQRecCmd::Save);
    else if (e->key() == Qt::Key_F2)
        form->ExecuteRecordCommand(ZQRecCmd::Find);
    else
        return false;
    return true;
}
