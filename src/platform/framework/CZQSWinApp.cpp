/*
 * Runs the application's life: it makes the main window, logs a user on, loads settings into
 * members and answers questions about rights, texts, folders and view templates. InitInstance
 * builds the frame and the templates before IsConnect asks for a log-on; a successful log-on goes
 * through OnConnectDBComplete, which reads the company's settings, then the user's, then informs
 * the report functions and the menu. Most of it works on two data sources, company and users, each
 * either the application's own or one lent by a caller. Free functions reach this state through
 * ZQApp(), the application constructed last among those alive.
 */
#include "CZQSWinApp.h"
#include "ZQDbFaultText.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "ZQDialect.h"
#include "ZQElidedTips.h"
#include "ZQListStyle.h"
#include "ZQLocalDb.h"
#include "ZQTypeAhead.h"
#include "ZQQtTexts.h"
#include "ZQRegistry.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <memory>

namespace {
// The applications alive, the running one last.
std::vector<CZQSWinApp*>& liveApps()
{
    // Built on first use, so an application constructed during another file's static
    // initialisation still finds a ready vector.
    static std::vector<CZQSWinApp*> apps;
    return apps;
}
// Borrowed pointers, null until REPComm_SetDataSource fills them; nothing here deletes them.
CQDataSource* g_repUsers = nullptr;
CQDataSource* g_repCompany = nullptr;
int g_repResMode = 0;
QString g_repCurFilter;

// Rights a rights row holds, by the column that stores them.
bool isRightName(const QString& right)
{
    // IsMenuEnable puts the name into its SQL as a column, which a ? parameter cannot stand for,
    // so this list limits what reaches the statement. Case is ignored: "isedit" passes, "IsPrint"
    // does not.
    static const QStringList names = {QStringLiteral("IsMake"), QStringLiteral("IsEdit"),
                                      QStringLiteral("IsInsert"), QStringLiteral("IsDelete")};
    for (const QString& n : names)
        if (n.compare(right, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString ensureFolder(const QString& path)
{
    // mkpath also makes missing parents and leaves an existing folder alone, so the folder getters
    // can call this each time.
    QDir().mkpath(path);
    return QDir::cleanPath(path);
}
} // namespace

// --- job tokens ----------------------------------------------------------------------

ZQJobToken& ZQJobToken::operator=(ZQJobToken&& o) noexcept
{
    // Without this test, assigning a token to itself would release its own job while the work
    // still runs.
    if (this != &o) {
        Release();
        // The job changes hands without touching the count; the emptied source has nothing left to
        // release.
        m_app = o.m_app;
        o.m_app = nullptr;
    }
    return *this;
}

void ZQJobToken::Release()
{
    if (!m_app)
        return;
    CZQSWinApp* app = m_app;
    // Cleared before endJob, because the callback run there may release this token again; the
    // second call then finds null and returns.
    m_app = nullptr;
    app->endJob();
}

ZQJobToken CZQSWinApp::BeginJob()
{
    ZQJobToken t;
    t.m_app = this;
    ++m_jobs;
    return t;
}

void CZQSWinApp::endJob()
{
    // The count is tested before it is lowered, so it cannot fall below zero. With two jobs
    // running, the first end takes it from 2 to 1 and calls nothing; the second takes it to 0 and
    // runs the callback, if one is set.
    if (m_jobs > 0 && --m_jobs == 0 && m_jobsFinished)
        m_jobsFinished();
}

// --- life ------------------------------------------------------------------------------

CZQSWinApp::CZQSWinApp()
{
    bool ok = false;
    // A stored value that does not convert to a number leaves ok false and gives mode 0.
    const int mode = ZQRegGetValue(QStringLiteral("USER_RES_MODE")).toInt(&ok);
    ResMode = ok ? mode : 0;
    ZQTexts::Instance().SetResMode(ResMode);
    // Qt's own dialogs and buttons speak the user's language too.
    ZQInstallQtTexts();
    // Drop-down lists open below their fields, on every window.
    ZQInstallListStyle();
    // A cell's value cut short shows whole in its tip.
    ZQInstallElidedTips();
    // From here on ZQApp() returns this application, as it takes the last entry.
    liveApps().push_back(this);
    // The lists, grids and the paper show numbers at the decimals of the
    // application of the moment.
    XSetDecimalsSource([] {
        // Looked up at each call instead of capturing this, so the source follows the current
        // application and does not hold on to one that is gone.
        const CZQSWinApp& app = ZQApp();
        return XDecimals{app.QtyPoint, app.PricePoint, app.CostPoint, app.AmountPoint};
    });
    // A link field names a customer, supplier, item or account as every form does.
    ZQSetLinkNameRule([](const QString& table, const QString& name1, const QString& name2) {
        return ZQMasterName(ZQNameKindOf(table), name1, name2);
    });
}

CZQSWinApp::~CZQSWinApp()
{
    // Cleared only when it is still this application's source; another application may have
    // published its own since.
    if (ZQCompanyDataSource() == m_company)
        ZQSetCompanyDataSource(nullptr);
    auto& apps = liveApps();
    // Removes this object wherever it stands in the list. If it was last, the application before
    // it becomes the current one again.
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
}

CZQEasyDevApp& ZQApp()
{
    if (!liveApps().empty())
        return *static_cast<CZQEasyDevApp*>(liveApps().back());
    // No application made yet (a tool or a test): a default one, made once.
    static CZQEasyDevApp* fallback = new CZQEasyDevApp;
    // Constructing the fallback has already put it in liveApps(), so later calls return at the
    // first test above.
    return liveApps().empty() ? *fallback : *static_cast<CZQEasyDevApp*>(liveApps().back());
}

bool CZQSWinApp::InitInstance()
{
    // A failed statement is told to the user through the UI gateway, in the
    // user's words.
    ZQInstallDbErrorReport();
    if (!CreateMainFrame())
        return false;
    InitDocTemplates();
    // The window shows behind the first log-on; what the clerk types before
    // the log-on has the keyboard reaches the window and is the log-on's.
    std::unique_ptr<ZQTypeAhead> typedAhead;
    if (m_mainFrame) {
        // Made before show() and processEvents(), so keys arriving with the first events are
        // caught. It lives until this function returns, which covers the log-on below.
        typedAhead = std::make_unique<ZQTypeAhead>(m_mainFrame);
        m_mainFrame->show();
        QCoreApplication::processEvents();
    }
    // The result does not decide the start: after a cancelled log-on the window stays,
    // unconnected, and IsConnect can be called again.
    IsConnect();
    return true;
}

int CZQSWinApp::ExitInstance()
{
    ZQSetDbErrorHandler(nullptr);
    if (m_company->IsConnect())
        m_company->Disconnect();
    // A users source lent through SetUsersDatabase is left open for its owner; only the
    // application's own is closed here.
    if (m_users == &m_ownUsers && m_ownUsers.IsConnect())
        m_ownUsers.Disconnect();
    return 0;
}

bool CZQSWinApp::CreateMainFrame()
{
    auto* frame = new CZQSMainFrame;
    if (!frame->OnCreate()) {
        delete frame;
        return false;
    }
    // Stored only after OnCreate succeeds, so a null m_mainFrame tells the other methods that
    // there is no finished window.
    m_mainFrame = frame;
    return true;
}

// --- connection ------------------------------------------------------------------------

int CZQSWinApp::IsConnect()
{
    // Both a question and an action: an open company answers 1 at once, a closed one starts the
    // log-on.
    if (m_company->IsConnect())
        return 1;
    // A call that arrives while UserLogon is still running gets 0 instead of a second log-on.
    if (m_inLogon)
        return 0;
    m_inLogon = true;
    const bool logged = UserLogon();
    m_inLogon = false;
    if (!logged || !m_company->IsConnect())
        return 0;
    OnConnectDBComplete();
    return 1;
}

void CZQSWinApp::OnConnectDBComplete()
{
    ZQSetCompanyDataSource(m_company);
    ReadCompanySettings();
    {
        CQRowset rs(m_company);
        TRACEERR_OFF;
        if (m_company->Dialect().TableExists(*m_company, QStringLiteral("ZQConfigurations")))
            rs.Open(QStringLiteral("SELECT * FROM ZQConfigurations"));
        TRACEERR_ON;
        // Called whether or not the table was found, so LoadSystemOption must cope with a rowset
        // that was never opened. LoadUserOption below is called the same way.
        LoadSystemOption(rs);
    }
    ReadUserSettings();
    {
        CQRowset rs(m_users);
        if (m_users->IsConnect()) {
            TRACEERR_OFF;
            if (m_users->Dialect().TableExists(*m_users, QStringLiteral("ZQUSER")))
                rs.Open(QStringLiteral("SELECT * FROM ZQUSER WHERE Code = ?"), {UserCode});
            TRACEERR_ON;
        }
        LoadUserOption(rs);
    }
    // Raised before OnConnectComplete, so code run from there sees the new number.
    ++m_connectCount;
    OnConnectComplete();
    SetMenuText();
}

void CZQSWinApp::OnConnectComplete()
{
    ZQSetCompanyDataSource(m_company);
    VxOleDb_SetDecimal(-1);
    REPComm_SetDataSource(m_users);
    // The company goes second because REPComm_SetDataSource puts anything but the current
    // application's users source in the company slot, and the last such call wins.
    REPComm_SetDataSource(m_company);
    REPComm_SetResMode(ResMode);
    ZQTexts::Instance().SetResMode(ResMode);
}

void CZQSWinApp::SetMenuText()
{
    if (m_mainFrame)
        m_mainFrame->RetranslateMenu();
}

void CZQSWinApp::SetMenuMultiLanguage(int resMode)
{
    // Read before SetResMode overwrites it; the frame needs both the old and the new language.
    const int from = ZQTexts::Instance().ResMode();
    // Any value but 0 becomes 1, so 2 is stored as 1. The constructor reads the stored value at
    // the next start.
    ResMode = resMode != 0 ? 1 : 0;
    ZQRegSetValue(QStringLiteral("USER_RES_MODE"), ResMode);
    ZQTexts::Instance().SetResMode(ResMode);
    REPComm_SetResMode(ResMode);
    if (m_mainFrame)
        m_mainFrame->OnLanguageChanged(from, ResMode);
}

void CZQSWinApp::OnDisconect()
{
    // Closing a window can ask about unsaved changes, so it happens while the company is still
    // connected.
    if (m_mainFrame)
        m_mainFrame->CloseAllWindows();
    if (m_company->IsConnect())
        m_company->Disconnect();
}

void CZQSWinApp::SetCompanyDataSource(CQDataSource* ds)
{
    // Null returns to the application's own source. Settings are not reread here;
    // OnConnectDBComplete does that.
    m_company = ds ? ds : &m_ownCompany;
    ZQSetCompanyDataSource(m_company);
}

void CZQSWinApp::SetUsersDatabase(CQDataSource* ds) { m_users = ds ? ds : &m_ownUsers; }

bool CZQSWinApp::OpenUsersDatabase(const QString& file)
{
    const QString path = file.isEmpty() ? QDir(GetDataFolder()).filePath(UsersDbFile) : file;
    // Drops a lent source in favour of the application's own, and this stays so even when the
    // connection below fails.
    m_users = &m_ownUsers;
    if (m_ownUsers.IsConnect())
        m_ownUsers.Disconnect();
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = path;
    p.create = true;
    return m_ownUsers.Connect(p) != 0;
}

// --- settings --------------------------------------------------------------------------

void CZQSWinApp::ReadCompanySettings()
{
    CQDataSource& ds = *m_company;
    if (!ds.IsConnect())
        return;
    TRACEERR_OFF;
    CQRowset rs(ds);
    const bool ok = ds.Dialect().TableExists(ds, QStringLiteral("ZQConfigurations"))
                    && rs.Open(QStringLiteral("SELECT * FROM ZQConfigurations")) && !rs.IsEOF();
    // The outcome is kept in ok so that this line runs on every path; a return between the pair
    // would leave tracing off.
    TRACEERR_ON;
    if (!ok)
        return;
    // A setting is read from the first of its columns that the table has.
    auto readInt = [&rs](int& member, std::initializer_list<const char*> columns) {
        // The first column present decides, even when it is null: with StockCheckMode null and
        // StockRemain 1, the member keeps its value and StockRemain is not read.
        for (const char* c : columns) {
            const QString name = QString::fromLatin1(c);
            if (rs.FieldIndex(name) > 0) {
                if (!rs.IsNull(name))
                    member = rs.GetFieldValueInt(name);
                return;
            }
        }
    };
    readInt(QtyPoint, {"QtyPoint"});
    readInt(PricePoint, {"PricePoint"});
    readInt(CostPoint, {"CostPoint"});
    readInt(AmountPoint, {"AmountPoint"});
    readInt(InventoryMethod, {"InventoryMethod"});
    readInt(StockCheckMode, {"StockCheckMode", "StockRemain"});
    readInt(ItemWarehouseRestriction, {"StockStatus"});
    // StockStatus serves twice: in a table without StockLocationMode, a StockStatus of 1 sets both
    // this member and ItemWarehouseRestriction to 1.
    readInt(StockLocationMode, {"StockLocationMode", "StockStatus"});
    readInt(CreditCheckMode, {"CreditCheckMode", "DebtOverWarning"});
    readInt(ParallelUnitMode, {"ParallelUnitMode", "OppositeUnit"});
    // Zeroed first because readInt leaves a member alone when its column is absent or null, and
    // the previous company's choice would remain.
    for (int& n : NameSettings)
        n = 0;
    readInt(NameSetting(ZQNameKind::Account), {"DefaultAccName"});
    readInt(NameSetting(ZQNameKind::Supplier), {"DefaultApName"});
    readInt(NameSetting(ZQNameKind::Customer), {"DefaultArName"});
    readInt(NameSetting(ZQNameKind::Item), {"DefaultItemName"});
    readInt(PricePrintMode, {"PricePrintMode"});
    readInt(ExtendedCheck, {"ExtendedCheck"});
    readInt(IsChristianYear, {"IsChristianYear", "YearType"});
    readInt(IsSerialMode, {"IsSerialMode", "SerialItem"});
    readInt(IsLotMode, {"IsLotTracking", "IsLotMode", "LotItem"});
    readInt(IsMultiCurrency, {"IsMultiCurrency", "MultiCurrency"});
    readInt(IsCustGroup, {"IsCustGroup"});
    readInt(IsUserGroup, {"IsUserGroup"});
    readInt(IsOrderPointRemind, {"IsOrderPointRemind", "ZQOption12"});
    readInt(IsExceptTaxApart, {"ExceptTax"});
    readInt(IsZeroTaxApart, {"ZeroTaxRate"});
    IsReceiptInvoice = IsReceiptLineUnlock = 0;
    readInt(IsReceiptInvoice, {"IsReceiptInvoice"});
    readInt(IsReceiptLineUnlock, {"IsReceiptLineUnlock"});
    readInt(DefaultTaxType, {"DefaultTaxType"});
    if (rs.FieldIndex(QStringLiteral("DefaultTaxRate")) > 0 && !rs.IsNull(QStringLiteral("DefaultTaxRate")))
        TaxRate = rs.GetFieldValueDouble(QStringLiteral("DefaultTaxRate"));
    // Trimmed because GetEngWord_Currency looks this code up in ZQCurrency by equality.
    if (rs.FieldIndex(QStringLiteral("HCurrencyCode")) > 0)
        HomeCurrency = rs.GetFieldValue(QStringLiteral("HCurrencyCode")).trimmed();
    // Decimals outside 0..9 would make every amount unreadable: keep the default.
    for (int* d : {&QtyPoint, &PricePoint, &CostPoint, &AmountPoint})
        if (*d < 0 || *d > 9)
            *d = 2;
    // The era the fields, grids, lists and the paper show years in.
    XSetChristianYear(IsChristianYear);
}

void CZQSWinApp::ReadUserSettings()
{
    // Cleared before any early return, so one user's options never pass to the next.
    for (int& o : ZQOption)
        o = 0;
    CQDataSource& ds = *m_users;
    if (!ds.IsConnect() || UserCode.isEmpty())
        return;
    TRACEERR_OFF;
    CQRowset rs(ds);
    const bool ok = ds.Dialect().TableExists(ds, QStringLiteral("ZQUSER"))
                    && rs.Open(QStringLiteral("SELECT * FROM ZQUSER WHERE Code = ?"), {UserCode}) && !rs.IsEOF();
    TRACEERR_ON;
    if (!ok)
        return;
    if (rs.FieldIndex(QStringLiteral("Name")) > 0)
        UserName = rs.GetFieldValue(QStringLiteral("Name")).trimmed();
    if (rs.FieldIndex(QStringLiteral("UserGroup")) > 0)
        UserGroup = rs.GetFieldValue(QStringLiteral("UserGroup")).trimmed();
    // ZQOption1 to ZQOption16 fill the elements of the same number, so the array needs at least 17
    // elements, and element 0 keeps its zero.
    for (int i = 1; i <= 16; ++i) {
        const QString c = QStringLiteral("ZQOption%1").arg(i);
        if (rs.FieldIndex(c) > 0)
            ZQOption[i] = rs.GetFieldValueInt(c);
    }
}

// --- rights ----------------------------------------------------------------------------

bool CZQSWinApp::IsAdministrator() const
{
    // An administrator is marked in the users database (ZQUSER.IsAdmin = 1); the
    // user's code itself grants nothing.
    const QString u = UserCode.trimmed();
    // Asked of the database at each call and not cached, so a changed mark counts from the next
    // call.
    CQDataSource& ds = *m_users;
    if (u.isEmpty() || !ds.IsConnect())
        return false;
    TRACEERR_OFF;
    bool admin = false;
    if (ds.Dialect().TableExists(ds, QStringLiteral("ZQUSER"))
        && ds.Dialect().ColumnExists(ds, QStringLiteral("ZQUSER"), QStringLiteral("IsAdmin"))) {
        CQRowset rs(ds);
        // Only the exact value 1 grants; no row, a failed query or another number leaves admin
        // false.
        admin = rs.Open(QStringLiteral("SELECT IsAdmin FROM ZQUSER WHERE Code = ?"), {u}) && !rs.IsEOF()
                && rs.GetFieldValueInt(1) == 1;
    }
    TRACEERR_ON;
    return admin;
}

int CZQSWinApp::IsMenuEnable(unsigned commandId, const QString& right)
{
    // Comes before everything else, so an unknown right gives 0 even to an administrator.
    if (!isRightName(right))
        return 0;
    // Once a rights object is set it alone decides; neither the administrator mark nor the table
    // is consulted.
    if (m_rights)
        return m_rights->HasRight(UserCode, commandId, right) ? 1 : 0;
    if (IsAdministrator())
        return 1;
    CQDataSource& ds = *m_users;
    if (!ds.IsConnect() || UserCode.isEmpty())
        return 0;
    TRACEERR_OFF;
    // Refusal is the starting point: a missing table, a failed query or no row for this user and
    // command leaves 0.
    int result = 0;
    if (ds.Dialect().TableExists(ds, QStringLiteral("UserAuthorization"))) {
        CQRowset rs(ds);
        // The right name was checked against the four rights columns above.
        if (rs.Open(QStringLiteral("SELECT %1 FROM UserAuthorization WHERE CODE = ? AND MenuID = ?").arg(right),
                    {UserCode, qint64(commandId)})
            && !rs.IsEOF())
            result = rs.GetFieldValueInt(1) != 0 ? 1 : 0;
    }
    TRACEERR_ON;
    return result;
}

// --- texts -----------------------------------------------------------------------------

QString CZQSWinApp::GetMyRes(const QString& key, int flag) const { return ZQTexts::Instance().Get(key, flag); }

QString CZQSWinApp::GetMenuRes(const QString& key) const { return ZQTexts::Instance().Get(key); }

QString CZQSWinApp::GetEngWord_Currency(const QString& words, const QString& currencyCode) const
{
    QString wording, fullStop;
    // A blank code means the home currency.
    const QString code = currencyCode.trimmed().isEmpty() ? HomeCurrency : currencyCode.trimmed();
    if (!code.isEmpty() && m_company->IsConnect()) {
        TRACEERR_OFF;
        CQRowset rs(m_company);
        if (m_company->Dialect().TableExists(*m_company, QStringLiteral("ZQCurrency"))
            && rs.Open(QStringLiteral("SELECT * FROM ZQCurrency WHERE Code = ?"), {code}) && !rs.IsEOF()) {
            wording = rs.GetFieldValue(QStringLiteral("DispWording")).trimmed();
            if (rs.FieldIndex(QStringLiteral("fullstopword")) > 0)
                fullStop = rs.GetFieldValue(QStringLiteral("fullstopword")).trimmed();
        }
        TRACEERR_ON;
    }
    // The built-in words stand in for the home currency only. A currency asked for by code but not
    // found adds nothing, so the amount does not get the wrong currency's name.
    if (wording.isEmpty() && currencyCode.trimmed().isEmpty()) {
        wording = ZQTexts::Instance().Get(QStringLiteral("HOME_CURRENCY_WORD"), ZQTexts::English);
        fullStop = ZQTexts::Instance().Get(QStringLiteral("CURRENCY_FULLSTOP_WORD"), ZQTexts::English);
    }
    // The parts are joined by single spaces and empty ones skipped: "ONE HUNDRED " with wording
    // "BAHT" and full stop "ONLY" gives "ONE HUNDRED BAHT ONLY".
    QString out = words.trimmed();
    if (!wording.isEmpty())
        out += QLatin1Char(' ') + wording;
    if (!fullStop.isEmpty())
        out += QLatin1Char(' ') + fullStop;
    return out;
}

void CZQSWinApp::InsertRepColCommand(int index, unsigned commandId) { m_repCommands.insert(index, commandId); }

// Gives 0 for an index that has no command.
unsigned CZQSWinApp::GetRepColCommand(int index) const { return m_repCommands.value(index, 0); }

// --- folders ---------------------------------------------------------------------------

QString CZQSWinApp::GetDataFolder() const
{
    // Read at each call, so a changed setting moves the data folder and the subfolders below it
    // from the next call on.
    const QString set = ZQRegGetValue(QStringLiteral("DataFolder")).toString();
    if (!set.isEmpty())
        return ensureFolder(set);
    // The folder of the local companies and users database, so that the sample
    // database, find lists and option files sit beside it (and follow --data).
    return ensureFolder(ZQDataFolder());
}

QString CZQSWinApp::GetPictureFolder() const { return ensureFolder(GetDataFolder() + QStringLiteral("/Pictures")); }
QString CZQSWinApp::GetFomFolder() const { return ensureFolder(GetDataFolder() + QStringLiteral("/Forms")); }
QString CZQSWinApp::GetReportFolder() const { return ensureFolder(GetDataFolder() + QStringLiteral("/Reports")); }
QString CZQSWinApp::GetConfigFolder() const { return ensureFolder(GetDataFolder() + QStringLiteral("/Config")); }
QString CZQSWinApp::GetUDFFormFolder() const { return ensureFolder(GetDataFolder() + QStringLiteral("/UDF")); }

QString CZQSWinApp::GetTempFolder() const
{
    // The user's name in the path keeps users of one machine apart; "user" serves when USER is not
    // set.
    return ensureFolder(QDir::tempPath() + QStringLiteral("/ZQ5Acc-") + qEnvironmentVariable("USER", QStringLiteral("user")));
}

QString CZQSWinApp::GetExeFolder() const
{
    const QString d = QCoreApplication::applicationDirPath();
    // Qt returns an empty path while no QCoreApplication exists; the current directory is used
    // then.
    return d.isEmpty() ? QDir::currentPath() : d;
}

QString CZQSWinApp::GetLuanchDirectory() const { return GetExeFolder(); }

// --- templates -------------------------------------------------------------------------

CZQDocTemplate* CZQSWinApp::AddDocTemplate(const QString& viewClass, int resourceId, const QString& frameClass)
{
    // Held by unique_ptr so that the pointer handed out stays valid when the vector grows;
    // documents keep it as their template.
    m_templates.push_back(std::make_unique<CZQDocTemplate>(
        resourceId, viewClass, frameClass.isEmpty() ? QStringLiteral("CZQSChildFrame") : frameClass));
    return m_templates.back().get();
}

CZQDocTemplate* CZQSWinApp::FindDocTemplate(const QString& viewClass) const
{
    // Searched from the newest, so a later template for the same view class hides an earlier one,
    // which stays alive for documents already using it.
    for (auto it = m_templates.rbegin(); it != m_templates.rend(); ++it)
        if ((*it)->ViewClass() == viewClass)
            return it->get();
    return nullptr;
}

// --- status bar ------------------------------------------------------------------------

void CZQSWinApp::SetStatusBarText(const QString& text)
{
    // Kept here too, so StatusBarText() has an answer before a frame exists.
    m_statusText = text;
    if (m_mainFrame)
        m_mainFrame->SetStatusBarText(text);
}

void CZQSWinApp::SetProgramStatusText(const QString& text)
{
    m_statusText = text;
    if (m_mainFrame)
        m_mainFrame->SetProgramStatusText(text);
}

void CZQSWinApp::ForgetWindowStatusText()
{
    if (m_mainFrame)
        m_mainFrame->ForgetWindowStatusText();
}

// The frame is asked first because it can return to the program's text by itself, for instance
// when a window closes, and m_statusText does not follow that.
QString CZQSWinApp::StatusBarText() const { return m_mainFrame ? m_mainFrame->StatusBarText() : m_statusText; }

void SetStatusBarText(const QString& text) { ZQApp().SetStatusBarText(text); }

// --- report views ----------------------------------------------------------------------

void REPComm_SetDataSource(CQDataSource* ds)
{
    // Sorted by address, not by a flag. Null goes to the else branch, so it clears the company
    // slot and leaves the users slot as it was.
    if (ds && ds == &ZQApp().UsersDatabase())
        g_repUsers = ds;
    else
        g_repCompany = ds;
}

void REPComm_SetResMode(int mode) { g_repResMode = mode; }
// 0 asks for the users source; any other number gives the company's.
CQDataSource* REPComm_DataSource(int which) { return which == 0 ? g_repUsers : g_repCompany; }
int REPComm_ResMode() { return g_repResMode; }
void REPComm_SetCurFilter(const QString& filter) { g_repCurFilter = filter; }
QString REPComm_CurFilter() { return g_repCurFilter; }
// Goes to the current application's own table, unlike the filter and the mode above, which are
// shared by the whole process.
void REPComm_InsertCommand(int index, unsigned commandId) { ZQApp().InsertRepColCommand(index, commandId); }
