#pragma once
// A test form that is not under test for its rights holds every right on its own
// command while one of these lives. Nested grants share one lookup; the lookup in
// force before comes back when the last grant ends.

#include "CZQSWinApp.h"

#include <QList>

// A clerk who holds every right on every form.
struct ZQAllRights : ZQRightsProvider {
    int HasRight(const QString&, unsigned, const QString&) override { return 1; }
};

class ZQTestFormRights {
public:
    explicit ZQTestFormRights(unsigned command) : m_command(command)
    {
        State& s = state();
        if (s.commands.isEmpty()) {
            s.previous = ZQApp().RightsProvider();
            ZQApp().SetRightsProvider(&s);
        }
        s.commands.append(command);
    }
    ~ZQTestFormRights()
    {
        State& s = state();
        s.commands.removeOne(m_command);
        if (s.commands.isEmpty())
            ZQApp().SetRightsProvider(s.previous);
    }
    ZQTestFormRights(const ZQTestFormRights&) = delete;
    ZQTestFormRights& operator=(const ZQTestFormRights&) = delete;

private:
    struct State : ZQRightsProvider {
        QList<unsigned> commands;
        ZQRightsProvider* previous = nullptr;
        int HasRight(const QString&, unsigned commandId, const QString&) override { return commands.contains(commandId) ? 1 : 0; }
    };
    static State& state()
    {
        static State s;
        return s;
    }
    unsigned m_command;
};
