#include "ZQCommandDispatch.h"

#include "CBaseFormView.h"
#include "CMainApp.h"
#include "CMainFrame.h"
#include "CZQSMainFrame.h"
#include "ZQCommandTable.h"
#include "ZQReportViews.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QHash>
#include <QMdiSubWindow>

namespace {

QHash<QString, ZQSpecialCommandFn>& specialActions()
{
    static QHash<QString, ZQSpecialCommandFn> actions;
    return actions;
}

// The shell's own actions; a registered action of the same name wins.
bool builtinSpecial(const ZQCommandInfo& c)
{
    CMainApp* app = ZQMainApp();
    CMainFrame* frame = app ? app->Frame() : nullptr;
    if (c.handler == QLatin1String("StartPage")) {
        if (frame)
            frame->ShowStartPage();
        return true;
    }
    if (c.handler == QLatin1String("ShortcutRefresh")) {
        if (frame)
            frame->UpdateMyShortcut();
        return true;
    }
    if (c.handler == QLatin1String("CloseAllWindows")) {
        if (frame)
            frame->CloseAllWindows();
        return true;
    }
    if (c.handler == QLatin1String("AskWorkDate")) {
        if (app)
            app->AskWorkDate();
        return true;
    }
    return false;
}

// What the user reads about a command: its menu text, else its description.
QString commandTitle(const ZQCommandInfo& c)
{
    const QString key = c.MenuKey();
    if (!key.isEmpty() && ZQTexts::Instance().Has(key))
        return ZQRes(key);
    if (!c.what.isEmpty())
        return c.what;
    return c.viewClass.isEmpty() ? QString::number(c.id) : c.viewClass;
}

ZQCommandResult notBuilt(const ZQCommandInfo& c)
{
    AfxMessageBox(ZQRes(QStringLiteral("COMMAND_NOT_BUILT")).arg(commandTitle(c)), MB_ICONINFORMATION);
    return ZQCommandResult::NotBuilt;
}

bool hasRight(CMainApp* app, const ZQCommandInfo& c)
{
    const int allowed = app ? app->IsCommandEnable(c.rightsCommand, QStringLiteral("IsMake"))
                            : ZQApp().IsMenuEnable(c.rightsCommand, QStringLiteral("IsMake"));
    if (!allowed)
        ZQApp().SetStatusBarText(ZQRes(QStringLiteral("COMMAND_NO_RIGHT")));
    return allowed != 0;
}

void registerDrillDowns(const ZQCommandInfo& c)
{
    for (const ZQDrillDown& d : c.drillDowns) {
        if (c.drillOp == ZQCommandInfo::REPCommInsertCommand)
            REPComm_InsertCommand(d.index, d.command);
        else
            ZQApp().InsertRepColCommand(d.index, d.command);
    }
}

ZQCommandResult openView(CMainApp* app, const ZQCommandInfo& c)
{
    CZQSMainFrame* frame = ZQApp().MainFrame();
    CZQDocTemplate* t = app ? app->Template(c.member) : ZQApp().FindDocTemplate(c.viewClass);
    if (!ZQViewFactory::Has(c.viewClass))
        return notBuilt(c);
    if (!frame || !t)
        return ZQCommandResult::Failed;
    // One view class can serve several commands; the view reads which one when it is built.
    ZQApp().CurrentCommandId = c.id;
    CZQSChildFrame* child = frame->CreateOrActivateFrame(t, c.viewClass);
    if (!child)
        return ZQCommandResult::Failed;
    // A form that names no command of its own takes the user's rights on the
    // command that opened it.
    if (auto* form = qobject_cast<CBaseFormView*>(child->GetActiveView()); form && form->AuthorizationCommand() == 0) {
        form->SetUserAuthorization(c.rightsCommand != 0 ? c.rightsCommand : c.id);
        form->RecordStateChanged();
    }
    // A report without a text of its own is named by the menu item that opened it,
    // not by its class.
    if (auto* report = qobject_cast<CZQReportView*>(child->GetActiveView());
        report && !ZQTexts::Instance().Has(report->ReportClass())) {
        report->SetReportTitle(commandTitle(c));
        child->setWindowTitle(commandTitle(c));
    }
    // A view that names no title of its own is titled by the menu item that opened it.
    const QString title = child->windowTitle();
    if (title.isEmpty() || title == c.viewClass)
        child->setWindowTitle(commandTitle(c));
    return ZQCommandResult::Opened;
}

ZQCommandResult runSpecial(const ZQCommandInfo& c)
{
    const auto it = specialActions().constFind(c.handler);
    if (it != specialActions().constEnd() && (*it)(c))
        return ZQCommandResult::Opened;
    if (builtinSpecial(c))
        return ZQCommandResult::Opened;
    return notBuilt(c);
}

} // namespace

bool ZQRegisterSpecialCommand(const QString& handler, ZQSpecialCommandFn fn)
{
    if (handler.isEmpty() || !fn)
        return false;
    specialActions().insert(handler, std::move(fn));
    return true;
}

void ZQUnregisterSpecialCommand(const QString& handler) { specialActions().remove(handler); }

bool ZQHasSpecialCommand(const QString& handler) { return specialActions().contains(handler); }

ZQSpecialCommandFn ZQSpecialCommand(const QString& handler) { return specialActions().value(handler); }

ZQCommandResult ZQRunCommand(quint32 id)
{
    const ZQCommandInfo* c = ZQCommandTable::Instance().Command(id);
    if (!c)
        return ZQCommandResult::Unknown;
    CMainApp* app = ZQMainApp();
    const auto connected = [] { return ZQApp().IsConnect() != 0; };

    if (c->rightsFirst) {
        if (c->checkRight && !hasRight(app, *c))
            return ZQCommandResult::NoRight;
        registerDrillDowns(*c);
        if (c->checkConnection && !connected())
            return ZQCommandResult::NoConnection;
    } else {
        if (c->checkConnection && !connected())
            return ZQCommandResult::NoConnection;
        if (c->checkRight && !hasRight(app, *c))
            return ZQCommandResult::NoRight;
        registerDrillDowns(*c);
    }
    return c->IsOpenView() ? openView(app, *c) : runSpecial(*c);
}
