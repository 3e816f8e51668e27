/*
 * Handlers in the anonymous namespace carry out special commands of the command table, and the
 * macros near the middle register them with the dispatch. Most build a dialog by class name
 * through the view factory, set properties from the row and show it modally; the rest act on the
 * log-on, the company connection or the application's parameter text. A handler returns false only
 * when its dialog could not be made, so a refusal or a cancelled dialog still counts as handled.
 * The exported functions do the shared work, and the user fonts live in one file-wide array that
 * is filled with defaults before its first use.
 */
#include "ZQToolCommands.h"

#include "CBHtmlView.h"
#include "CBaseDialog.h"
#include "CMainApp.h"
#include "CZQExFontDialog.h"
#include "CZQSMainFrame.h"
#include "CMyDlgUserPassword.h"
#include "ZQCommandDispatch.h"
#include "ZQCommandTable.h"
#include "ZQDocQueues.h"
#include "ZQRegistry.h"
#include "ZQReportViews.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QVariantMap>
#include <memory>

namespace {

constexpr unsigned kParamCommand = 33615;

// A row argument as the dialog gets it: a number when it reads as one.
QVariant argValue(const QString& text)
{
    // "1" arrives as the int 1, while "ZQCNMaster" fails the conversion and stays text.
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? QVariant(n) : QVariant(text);
}

QVariantMap rowProperties(const ZQCommandInfo& c)
{
    QVariantMap m;
    for (auto it = c.args.constBegin(); it != c.args.constEnd(); ++it)
        m.insert(it.key(), argValue(it.value()));
    return m;
}

// Null for an empty or unregistered class name, or when the class made is no QDialog; that widget
// is deleted here because nobody else owns it. Otherwise the caller owns the dialog.
std::unique_ptr<QDialog> makeDialog(const QString& dialogClass)
{
    if (dialogClass.isEmpty() || !ZQViewFactory::Has(dialogClass))
        return nullptr;
    QWidget* w = ZQViewFactory::Create(dialogClass);
    auto* d = qobject_cast<QDialog*>(w);
    if (!d) {
        delete w;
        return nullptr;
    }
    return std::unique_ptr<QDialog>(d);
}

int showDialog(QDialog* d)
{
    // A CBaseDialog is run by its own DoModal; a plain QDialog goes through the UI gateway.
    if (auto* base = qobject_cast<CBaseDialog*>(d))
        return base->DoModal();
    return ZQUi().DoModal(d);
}

void openBrowser()
{
    CZQSMainFrame* frame = ZQApp().MainFrame();
    if (!frame)
        return;
    const QString cls = QStringLiteral("CBHtmlView");
    CMainApp* app = ZQMainApp();
    // The main application's own template for the class comes first; the general lookup is used
    // only when there is none.
    CZQDocTemplate* t = app && app->Template(cls) ? app->Template(cls) : ZQApp().FindDocTemplate(cls);
    CZQSChildFrame* child = frame->CreateOrActivateFrame(t, cls);
    if (auto* view = child ? qobject_cast<CBHtmlView*>(child->GetActiveView()) : nullptr)
        view->OnCommand(CBHtmlView::ID_NAVIGATE);
}

// --- fonts ---------------------------------------------------------------------------

ZQLogFont g_fonts[kZQUserFontCount];
// The fonts are filled on first use and not at start-up, because defaultFonts asks QApplication
// for its font and static initialisation runs before that object exists.
bool g_fontsSet = false;

void defaultFonts()
{
    const QString face = QApplication::font().family();
    for (int i = 0; i < kZQUserFontCount; ++i) {
        g_fonts[i] = ZQLogFont();
        g_fonts[i].face = face;
        // Font 0 is kept at its real height, the others at twice theirs: -26 halved by ToFont
        // gives 13 pixels, the same size as font 0.
        g_fonts[i].height = i == 0 ? -13 : -26;
    }
    g_fontsSet = true;
}

// The user code is part of the name, trimmed and in capitals, so " sa" and "SA" share one set of
// fonts: font 2 is kept under USER_FONT_SA_2.
QString fontValueName(int which)
{
    return QStringLiteral("USER_FONT_%1_%2").arg(ZQApp().UserCode.trimmed().toUpper()).arg(which);
}

// --- the handlers --------------------------------------------------------------------

bool dialogCommand(const ZQCommandInfo& c) { return ZQRunToolDialog(c.viewClass, rowProperties(c)); }

// The dialog class is fixed here and both properties are set on each call, whereas dialogCommand
// takes the class and just the arguments present from the row.
bool billRecalcCommand(const ZQCommandInfo& c)
{
    QVariantMap p;
    p.insert(QStringLiteral("payables"), c.IntArg(QStringLiteral("payables")));
    p.insert(QStringLiteral("kind"), c.IntArg(QStringLiteral("kind")));
    return ZQRunToolDialog(QStringLiteral("CMyDlgBillProcessNew"), p);
}

bool changePasswordCommand(const ZQCommandInfo&)
{
    CZQSWinApp& app = ZQApp();
    if (app.UserCode.trimmed().toUpper() == QLatin1String("SA")) {
        AfxMessageBox(app.GetMyRes(QStringLiteral("CANNOT_CHANGPASSWORD")));
        return true;
    }
    if (!app.CompanyDataSource().IsConnect())
        return true;
    // Every user changes his own log-on password, typing the old one first: the
    // database server login's on a server company, the users database's otherwise.
    ZQChangeOwnPassword(app.MainFrame());
    return true;
}

// The order matters: windows are closed first, and one that stays open ends the command before any
// log-on is tried. OnConnectDBComplete runs only after a log-on that succeeded and left the
// company connected.
bool chooseCompanyCommand(const ZQCommandInfo&)
{
    CZQSWinApp& app = ZQApp();
    // A window kept open with its unsaved changes keeps the company: logged
    // on to another, its save would write into that company's books.
    if (app.MainFrame() && !app.MainFrame()->CloseAllWindows()) {
        app.SetStatusBarText(app.GetMyRes(QStringLiteral("COMPANY_CHOICE_WINDOW_KEPT")));
        return true;
    }
    if (!app.CompanyDataSource().IsConnect()) {
        app.IsConnect();
        return true;
    }
    // The current log-on stays until another one connects: cancelling the
    // log-on dialog keeps working in the company the user was in.
    if (app.UserLogon() && app.CompanyDataSource().IsConnect())
        app.OnConnectDBComplete();
    return true;
}

bool fontCommand(const ZQCommandInfo& c)
{
    ZQChooseUserFont(c.IntArg(QStringLiteral("font")), c.IntArg(QStringLiteral("halve")) != 0);
    return true;
}

// The grid dialog is known only by class name, so its methods are called by name at run time.
// Renaming one of them, or changing its argument types, is not caught by the compiler and must be
// matched here. The table, title and columns are all set before the dialog is shown.
bool currenciesCommand(const ZQCommandInfo& c)
{
    std::unique_ptr<QDialog> d = makeDialog(QStringLiteral("CMasterTableGridDlg"));
    if (!d)
        return false;
    CZQSWinApp& app = ZQApp();
    const QString table = c.Arg(QStringLiteral("table")).isEmpty() ? QStringLiteral("ZQCurrency")
                                                                    : c.Arg(QStringLiteral("table"));
    d->setProperty("table", table);
    QMetaObject::invokeMethod(d.get(), "SetTitle", Q_ARG(QString, app.GetMyRes(QStringLiteral("SET_ID_MONEY"), 1)));
    struct Column {
        const char* key;
        const char* field;
        int width, kind, extra;
    };
    // A null key means the caption has no text resource and is the literal "Symbol".
    static const Column columns[] = {
        {"ID", "Code", 100, 0, 2},
        {"NAME_LIST", "Name", 200, 0, 2},
        {"DISPLAY_WORDING", "DispWording", 80, 0, 2},
        {"DISPLAY_WORDING2", "dispwording2", 80, 0, 2},
        {"CURRENCY_FULLSTOPWORD", "fullstopword", 80, 0, 2},
        {"EXCHANGE_RATE", "ExchangeRate", 80, 4, 7},
        {"AT_DAY", "ExchangeDate", 100, 2, 2},
        {nullptr, "Symbol", 100, 0, 2},
    };
    for (const Column& col : columns) {
        const QString caption = col.key ? app.GetMyRes(QString::fromLatin1(col.key), 1) : QStringLiteral("Symbol");
        QMetaObject::invokeMethod(d.get(), "AddColumn", Q_ARG(QString, caption),
                                  Q_ARG(QString, QString::fromLatin1(col.field)), Q_ARG(int, col.width),
                                  Q_ARG(int, col.kind), Q_ARG(int, col.extra));
    }
    // A rate of 0 would turn every amount of the currency into nothing.
    QMetaObject::invokeMethod(d.get(), "SetAboveZero", Q_ARG(QString, QStringLiteral("ExchangeRate")));
    showDialog(d.get());
    return true;
}

bool paramCommand(const ZQCommandInfo&)
{
    ZQParamCommand();
    return true;
}

// With entries in the post queue the user is asked first: Yes opens the queue instead of the
// reprocessing, No goes on to the reprocessing. An empty queue asks nothing.
bool reprocessGLCommand(const ZQCommandInfo&)
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (CountGLPostQueue(ds)
        && AfxMessageBox(ZQApp().GetMyRes(QStringLiteral("MESS_LIST")), MB_ICONQUESTION | MB_YESNO) == IDYES)
        return ZQRunToolDialog(QStringLiteral("CGLDlgPostQueue"));
    return ZQRunToolDialog(QStringLiteral("CGLDlgReprocessJournal"));
}

bool toggleToolTipsCommand(const ZQCommandInfo&)
{
    CMainApp* app = ZQMainApp();
    if (!app)
        return true;
    app->ShowToolTips = app->ShowToolTips == 0 ? 1 : 0;
    XSetDisplayToolsTip(app->ShowToolTips);
    return true;
}

bool checkCompanyFileCommand(const ZQCommandInfo&)
{
    ZQCheckCompanyFile();
    return true;
}

} // namespace

// query_only belongs to the SQLite connection and not to the file, so it lasts only as long as
// this connection; RefuseWrites adds the data layer's own refusal, with a message that names the
// file.
void ZQKeepDamagedFileReadOnly(CQDataSource& ds, const QString& file)
{
    TRACEERR_OFF;
    ds.Execute(QStringLiteral("PRAGMA query_only = ON"));
    TRACEERR_ON;
    ds.RefuseWrites(ZQApp().GetMyRes(QStringLiteral("COMPANY_FILE_READ_ONLY")).arg(file));
}

// False also when no company is connected. A company on a server has no file to check, so the user
// is told so and the result is true.
bool ZQCheckCompanyFile()
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = app.CompanyDataSource();
    if (!ds.IsConnect())
        return false;
    if (ds.Provider() != ZQProvider::SQLite) {
        AfxMessageBox(app.GetMyRes(QStringLiteral("COMPANY_FILE_CHECK_SERVER")), MB_OK | MB_ICONINFORMATION);
        return true;
    }
    const QString file = ds.Params().file;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList found = ZQCheckDatabaseFile(ds, true);
    // The wait cursor is taken off before any message box, which would otherwise show under it.
    QApplication::restoreOverrideCursor();
    if (found.isEmpty()) {
        AfxMessageBox(app.GetMyRes(QStringLiteral("COMPANY_FILE_SOUND")).arg(file), MB_OK | MB_ICONINFORMATION);
        return true;
    }
    // Writes are stopped before the message is shown, so nothing can be saved to the file while
    // the box is open.
    ZQKeepDamagedFileReadOnly(ds, file);
    // The first findings say enough; the check may list a hundred.
    AfxMessageBox(app.GetMyRes(QStringLiteral("COMPANY_FILE_CHECK_FOUND")).arg(file, found.mid(0, 10).join(QLatin1Char('\n'))),
                  MB_OK | MB_ICONSTOP);
    return false;
}

// The report commands open the generic report view of each report class.
static const bool zq_report_views_registered = (ZQRegisterReportViews(), true);

ZQ_REGISTER_SPECIAL_COMMAND(Dialog, dialogCommand);
ZQ_REGISTER_SPECIAL_COMMAND(BillRecalc, billRecalcCommand);
ZQ_REGISTER_SPECIAL_COMMAND(ChangePassword, changePasswordCommand);
ZQ_REGISTER_SPECIAL_COMMAND(ChooseCompany, chooseCompanyCommand);
ZQ_REGISTER_SPECIAL_COMMAND(CheckCompanyFile, checkCompanyFileCommand);
ZQ_REGISTER_SPECIAL_COMMAND(Font, fontCommand);
ZQ_REGISTER_SPECIAL_COMMAND(Currencies, currenciesCommand);
ZQ_REGISTER_SPECIAL_COMMAND(ParamCommand, paramCommand);
ZQ_REGISTER_SPECIAL_COMMAND(ReprocessGL, reprocessGLCommand);
ZQ_REGISTER_SPECIAL_COMMAND(ToggleToolTips, toggleToolTipsCommand);

bool ZQRunConfirmedStatement(CQDataSource& ds, const QString& statement, const std::function<QString(long)>& question)
{
    CQTransaction trans(ds);
    TRACEERR_OFF;
    // Starting at -1 lets a transaction that could not start take the same path as a statement
    // that failed. A count of 0 is no failure: the question is still asked.
    long affected = -1;
    if (trans.StartTransaction(256))
        affected = trans.Execute(statement);
    TRACEERR_ON;
    if (affected < 0) {
        // The error text is read before Abort, since the rollback is a database call too and could
        // replace it.
        const QString error = ds.GetLastError();
        trans.Abort();
        AfxMessageBox(ZQRes(QStringLiteral("SQL_FAILED")).arg(statement, error), MB_ICONSTOP);
        return false;
    }
    // The transaction stays open while the question waits for its answer; anything but Yes rolls
    // it back.
    if (AfxMessageBox(question(affected), MB_ICONQUESTION | MB_YESNO) != IDYES) {
        trans.Abort();
        return false;
    }
    TRACEERR_OFF;
    const int committed = trans.Commit();
    TRACEERR_ON;
    if (!committed)
        AfxMessageBox(ZQRes(QStringLiteral("SQL_COMMIT_FAILED")).arg(ds.GetLastError()), MB_ICONSTOP);
    return committed != 0;
}

// The main application's rights check is used when there is one, the base application's otherwise.
bool ZQUserMayRun(unsigned commandId)
{
    const QString right = QStringLiteral("IsMake");
    if (CMainApp* app = ZQMainApp())
        return app->IsCommandEnable(commandId, right) != 0;
    return ZQApp().IsMenuEnable(commandId, right) != 0;
}

bool ZQRunToolDialog(const QString& dialogClass, const QVariantMap& properties)
{
    std::unique_ptr<QDialog> d = makeDialog(dialogClass);
    if (!d)
        return false;
    // Properties are set before the dialog is shown, because it may read them in OnInitDialog. The
    // dialog is destroyed on return.
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it)
        d->setProperty(it.key().toUtf8().constData(), it.value());
    showDialog(d.get());
    return true;
}

void ZQParamCommand()
{
    CZQSWinApp& app = ZQApp();
    const QString param = app.ParamString;
    if (param.isEmpty())
        return;
    if (param.left(7).compare(QLatin1String("!UPDATE"), Qt::CaseInsensitive) == 0) {
        if (!ZQUserMayRun(kParamCommand)) {
            AfxMessageBox(ZQRes(QStringLiteral("SQL_NO_RIGHT")), MB_ICONSTOP);
            return;
        }
        CQDataSource& ds = app.CompanyDataSource();
        if (!ds.IsConnect())
            return;
        ZQRunConfirmedStatement(ds, param.mid(1), [](long rows) {
            return ZQRes(QStringLiteral("PARAM_UPDATE_CONFIRM")).arg(rows);
        });
        return;
    }
    if (param.contains(QLatin1String("WWW."), Qt::CaseInsensitive))
        openBrowser();
}

// --- fonts -------------------------------------------------------------------------------

QFont ZQLogFont::ToFont(bool halve) const
{
    QFont f(face);
    const int h = halve ? height / 2 : height;
    // setPixelSize needs a value above zero, and halving can reach 0: a height of -1 becomes 0 and
    // is raised to 1.
    f.setPixelSize(qMax(1, qAbs(h)));
    f.setWeight(QFont::Weight(qBound(100, weight, 900)));
    f.setItalic(italic);
    return f;
}

ZQLogFont ZQLogFont::FromFont(const QFont& f, bool doubled)
{
    ZQLogFont lf;
    lf.face = f.family();
    // pixelSize is -1 for a font set in points, which is then converted at 96 dots per inch: 10
    // points give 13 pixels, kept as -13, or as -26 when doubled.
    const int px = f.pixelSize() > 0 ? f.pixelSize() : qRound(f.pointSizeF() * 96.0 / 72.0);
    lf.height = -(doubled ? 2 * px : px);
    lf.weight = int(f.weight());
    lf.italic = f.italic();
    return lf;
}

// An index out of range gives a default ZQLogFont, with an empty face and height -13.
ZQLogFont ZQUserFont(int which)
{
    if (!g_fontsSet)
        defaultFonts();
    return which >= 0 && which < kZQUserFontCount ? g_fonts[which] : ZQLogFont();
}

void ZQSetUserFont(int which, const ZQLogFont& font)
{
    // Without this, the first ZQUserFont call would fill in the defaults over the font just set.
    if (!g_fontsSet)
        defaultFonts();
    if (which >= 0 && which < kZQUserFontCount)
        g_fonts[which] = font;
}

void ZQWriteUserFont()
{
    for (int i = 0; i < kZQUserFontCount; ++i) {
        const ZQLogFont f = ZQUserFont(i);
        // Four texts in the order face, height, weight, italic, such as "Arial", "-26", "700",
        // "0"; ZQReadUserFont reads them by position, so both must change together.
        ZQRegSetValue(fontValueName(i), QStringList{f.face, QString::number(f.height), QString::number(f.weight),
                                                    QString::number(f.italic ? 1 : 0)});
    }
}

void ZQReadUserFont()
{
    // Starting from the defaults keeps the fonts of a user logged on earlier from showing through
    // where this user has none saved.
    defaultFonts();
    for (int i = 0; i < kZQUserFontCount; ++i) {
        const QStringList v = ZQRegGetValue(fontValueName(i)).toStringList();
        if (v.size() < 4)
            continue;
        bool ok = false;
        const int height = v.at(1).toInt(&ok);
        // An entry that is too short, or whose height is 0 or no number, is skipped whole, so the
        // font keeps its default and is never half replaced.
        if (!ok || height == 0)
            continue;
        g_fonts[i].face = v.at(0);
        g_fonts[i].height = height;
        g_fonts[i].weight = v.at(2).toInt();
        g_fonts[i].italic = v.at(3).toInt() != 0;
    }
}

// The same halve flag is used both ways: a stored -26 is shown as 13, and 16 chosen there is
// stored as -32. Cancel changes nothing; OK saves the whole set of fonts.
void ZQChooseUserFont(int which, bool halve)
{
    if (which < 0 || which >= kZQUserFontCount)
        return;
    const ZQLogFont copy = ZQUserFont(which);
    CZQExFontDialog dlg(copy.ToFont(halve), 1, nullptr);
    if (ZQUi().DoModal(&dlg) != IDOK)
        return;
    ZQLogFont chosen = ZQLogFont::FromFont(dlg.GetFont(), halve);
    if (chosen.face.isEmpty())
        chosen.face = copy.face;
    ZQSetUserFont(which, chosen);
    ZQWriteUserFont();
}
