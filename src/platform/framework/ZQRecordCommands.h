#pragma once
// The record commands of a window: new, save, delete, find, previous, next,
// print and close. The main window's record bar, its window-commands menu and
// the keys send them to the view of the active child window through this one
// interface; the form bases implement it once, so no form wires its own copy.
// A view tells when the state of its commands changed (a record loaded, a new
// one begun, a save, a first edit) and the bar follows.

#include <QtGlobal>
#include <functional>

#include "zq_framework_export.h"

enum class ZQRecCmd { New, Save, Delete, Find, Prev, Next, Print, Close };
inline constexpr int kZQRecCmdCount = 8;

// The command ids of the record commands, as the menu and the bar send them.
inline constexpr quint32 kZQCmdRecNew = 510, kZQCmdRecSave = 511, kZQCmdRecDelete = 512, kZQCmdRecFind = 513,
                         kZQCmdRecPrev = 514, kZQCmdRecNext = 515, kZQCmdRecPrint = 33481, kZQCmdRecClose = 33480;

// The record command of a command id; false when the id is no record command.
ZQ_FRAMEWORK_EXPORT bool ZQRecordCommandOf(quint32 id, ZQRecCmd& cmd);
ZQ_FRAMEWORK_EXPORT quint32 ZQRecordCommandId(ZQRecCmd cmd);

class ZQ_FRAMEWORK_EXPORT ZQRecordCommandTarget {
public:
    virtual ~ZQRecordCommandTarget();

    // True when the view has the command at all (the bar shows it live) and
    // it may run now: the user's right and the state of what is on screen.
    virtual bool IsRecordCommandEnabled(ZQRecCmd cmd) const = 0;
    // Runs the command as the user chose it; false when the view has no such command.
    virtual bool ExecuteRecordCommand(ZQRecCmd cmd) = 0;

    // Other commands of the menu that the active view answers before the
    // main window does (a command it answers goes no further).
    virtual bool HandlesViewCommand(quint32 id) const { return false; }
    virtual bool RunViewCommand(quint32 id) { return false; }

    // The main window listens here for changes of the commands' state.
    void SetRecordStateListener(std::function<void()> listener) { m_listener = std::move(listener); }

protected:
    void NotifyRecordState() const
    {
        if (m_listener)
            m_listener();
    }

private:
    std::function<void()> m_listener;
};
