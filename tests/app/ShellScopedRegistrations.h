#pragma once
// Guards for what the shell tests put into the process-wide registries (the
// view factory, the special commands): each puts back what was there before,
// so tests sharing one process, in any order, never see each other's stand-ins.

#include "CZQSMainFrame.h"
#include "ZQCommandDispatch.h"

#include <QString>

// Puts a stand-in under a view class name while the guard lives, then puts
// back what was registered before (the real view, or nothing).
class ScopedView {
public:
    ScopedView(const QString& name, ZQViewCreator creator) : m_name(name), m_old(ZQViewFactory::Creator(name))
    {
        ZQViewFactory::Register(name, std::move(creator));
    }
    ~ScopedView()
    {
        if (m_old)
            ZQViewFactory::Register(m_name, m_old);
        else
            ZQViewFactory::Unregister(m_name);
    }
    ScopedView(const ScopedView&) = delete;
    ScopedView& operator=(const ScopedView&) = delete;

private:
    QString m_name;
    ZQViewCreator m_old;
};

// The same for the action of a special command; an empty action removes it
// while the guard lives.
class ScopedSpecialCommand {
public:
    ScopedSpecialCommand(const QString& handler, ZQSpecialCommandFn fn)
        : m_handler(handler), m_old(ZQSpecialCommand(handler))
    {
        if (fn)
            ZQRegisterSpecialCommand(handler, std::move(fn));
        else
            ZQUnregisterSpecialCommand(handler);
    }
    ~ScopedSpecialCommand()
    {
        if (m_old)
            ZQRegisterSpecialCommand(m_handler, m_old);
        else
            ZQUnregisterSpecialCommand(m_handler);
    }
    ScopedSpecialCommand(const ScopedSpecialCommand&) = delete;
    ScopedSpecialCommand& operator=(const ScopedSpecialCommand&) = delete;

private:
    QString m_handler;
    ZQSpecialCommandFn m_old;
};
