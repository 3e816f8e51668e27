#pragma once
// The one handler behind every command id: menu items, shortcut-bar items,
// start-page links and the commands other windows send to the main frame all
// come here. A command's row in the command table says what it checks (the
// connection, the user's "IsMake" right, in the row's order), which drill-down
// commands a report gets, and what it opens:
//   - view and report commands open their view class in a child window through
//     the template the application keeps for it. Report views are the generic
//     report view registered with the view factory under each report class
//     name; a class nobody registered yet is reported to the user as not
//     available in this version, and nothing opens.
//   - special commands run the action registered under the row's handler name.
//     The action runs only after the row's checks passed, so it need not
//     repeat them. The shell itself provides "StartPage", "ShortcutRefresh",
//     "CloseAllWindows" and "AskWorkDate"; a registration of the same name
//     replaces the shell's own.

#include <QString>
#include <functional>

#include "zq_app_export.h"

struct ZQCommandInfo;

// The action of a special command; true when it handled the command.
using ZQSpecialCommandFn = std::function<bool(const ZQCommandInfo& command)>;

// Registers the action of a handler name of the command table ("Dialog",
// "BillRecalc", "ChangePassword", "ChooseCompany", "Font", "Currencies",
// "ParamCommand", "ReprocessGL", "ToggleToolTips", ...). A later registration
// of a name replaces the earlier one. False for an empty name or action.
ZQ_APP_EXPORT bool ZQRegisterSpecialCommand(const QString& handler, ZQSpecialCommandFn fn);
ZQ_APP_EXPORT void ZQUnregisterSpecialCommand(const QString& handler);
ZQ_APP_EXPORT bool ZQHasSpecialCommand(const QString& handler);
// The action registered under a handler name; empty when none.
ZQ_APP_EXPORT ZQSpecialCommandFn ZQSpecialCommand(const QString& handler);

// In a .cpp of the module that provides the action:
//     ZQ_REGISTER_SPECIAL_COMMAND(BillRecalc, [](const ZQCommandInfo& c) { ...; return true; });
#define ZQ_REGISTER_SPECIAL_COMMAND(Handler, ...)                                                    \
    static const bool zq_special_registered_##Handler =                                              \
        ZQRegisterSpecialCommand(QStringLiteral(#Handler), __VA_ARGS__)

// What running a command came to.
enum class ZQCommandResult {
    Opened,        // a view was opened or brought forward, or a special action ran
    NoConnection,  // no company connected (the log-on was offered and cancelled)
    NoRight,       // the user lacks "IsMake" on the rights command
    NotBuilt,      // the view class or the special action is not in this build
    Failed,        // the template is missing or the view could not be created
    Unknown,       // no binding for this id
};

// Runs a command id as if it was chosen from the menu.
ZQ_APP_EXPORT ZQCommandResult ZQRunCommand(quint32 id);
