#pragma once
// The application bases: CZQSWinApp holds the connection, the log-on, the rights
// lookup, the texts, the company settings and the document templates; CZQEasyDevApp
// is the base the program's application class derives from. ZQApp() is the running
// application (a default one when the program or a test has made none).

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "zq_framework_export.h"

class CZQSMainFrame;
class CZQDocTemplate;
class CZQEasyDevApp;
class CZQSWinApp;

// What a user may do on a menu command. The users-and-rights module installs one
// over its own tables; without it the application reads the local users database.
class ZQ_FRAMEWORK_EXPORT ZQRightsProvider {
public:
    virtual ~ZQRightsProvider() = default;
    // Non-zero when the user holds the right ("IsMake", "IsEdit", "IsInsert", "IsDelete").
    virtual int HasRight(const QString& userCode, unsigned commandId, const QString& right) = 0;
};

// A running job holds a token; the application counts the tokens alive. Only the
// job that took a token gives it back, so closing a form never ends another's job.
class ZQ_FRAMEWORK_EXPORT ZQJobToken {
public:
    ZQJobToken() = default;
    ~ZQJobToken() { Release(); }
    ZQJobToken(ZQJobToken&& o) noexcept : m_app(o.m_app) { o.m_app = nullptr; }
    ZQJobToken& operator=(ZQJobToken&& o) noexcept;
    ZQJobToken(const ZQJobToken&) = delete;
    ZQJobToken& operator=(const ZQJobToken&) = delete;
    bool IsHeld() const { return m_app != nullptr; }
    void Release();

private:
    friend class CZQSWinApp;
    CZQSWinApp* m_app = nullptr;
};

class ZQ_FRAMEWORK_EXPORT CZQSWinApp {
public:
    CZQSWinApp();
    virtual ~CZQSWinApp();
    CZQSWinApp(const CZQSWinApp&) = delete;
    CZQSWinApp& operator=(const CZQSWinApp&) = delete;

    // --- start-up ---------------------------------------------------------------
    // Creates the main frame and the templates, then asks for the first log-on.
    // False when the main frame could not be created.
    virtual bool InitInstance();
    virtual int ExitInstance();

    // Overrides of the program, in the order the start-up calls them:
    // CreateMainFrame, InitDocTemplates, then for every log-on UserLogon and, after
    // a successful one, LoadSystemOption, LoadUserOption and OnConnectComplete.
    virtual bool CreateMainFrame();
    virtual void InitDocTemplates() {}
    virtual bool UserLogon() { return false; }
    // The company's ZQConfigurations row (the rowset may be on no row).
    virtual void LoadSystemOption(CQRowset& rs) {}
    // The user's ZQUSER row of the local users database (may be on no row).
    virtual void LoadUserOption(CQRowset& rs) {}
    // The connection hook; the program's override calls this first.
    virtual void OnConnectComplete();

    // Non-zero while a company is connected; otherwise offers the log-on and, after
    // a successful one, runs the connection steps above.
    int IsConnect();
    // Runs the connection steps after a log-on that connected the company
    // (IsConnect calls it; the log-on dialog need not).
    void OnConnectDBComplete();
    virtual void OnDisconect();

    // The main menu in the current language (SetMenuText), and a switch of the
    // language of texts and menus: 0 Thai, 1 English, kept for the next start
    // (SetMenuMultiLanguage). Called after the log-on and when the user switches.
    virtual void SetMenuText();
    virtual void SetMenuMultiLanguage(int resMode);

    // --- rights -------------------------------------------------------------------
    int IsMenuEnable(unsigned commandId, const QString& right);
    void SetRightsProvider(ZQRightsProvider* provider) { m_rights = provider; } // not owned
    ZQRightsProvider* RightsProvider() const { return m_rights; }
    // A user marked as administrator in the users database (ZQUSER.IsAdmin = 1)
    // holds every right; a plug-in provider, when set, decides alone.
    bool IsAdministrator() const;

    // --- texts --------------------------------------------------------------------
    QString GetMyRes(const QString& key, int flag = 0) const;
    QString GetMenuRes(const QString& key) const;
    // English amount words completed with the currency's wording (home currency when empty).
    QString GetEngWord_Currency(const QString& words, const QString& currencyCode) const;

    // --- report drill-down commands -------------------------------------------------
    void InsertRepColCommand(int index, unsigned commandId);
    unsigned GetRepColCommand(int index) const;

    // --- data sources ----------------------------------------------------------------
    // The company database; the application's own connection unless another was set.
    CQDataSource& CompanyDataSource() { return *m_company; }
    void SetCompanyDataSource(CQDataSource* ds); // nullptr: the own connection
    // The local companies-and-users database ("zqdata.db" in the data folder).
    CQDataSource& UsersDatabase() { return *m_users; }
    void SetUsersDatabase(CQDataSource* ds);     // nullptr: the own connection
    bool OpenUsersDatabase(const QString& file = QString());

    // --- jobs -----------------------------------------------------------------------
    ZQJobToken BeginJob();
    int JobRunning() const { return m_jobs; }
    // Called when the last job ends (the main frame finishes a waiting close).
    void SetJobsFinishedHandler(std::function<void()> f) { m_jobsFinished = std::move(f); }

    // --- folders --------------------------------------------------------------------
    virtual QString GetDataFolder() const;
    virtual QString GetPictureFolder() const;
    virtual QString GetFomFolder() const;
    virtual QString GetReportFolder() const;
    virtual QString GetConfigFolder() const;
    virtual QString GetTempFolder() const;
    virtual QString GetUDFFormFolder() const;
    virtual QString GetLuanchDirectory() const;
    QString GetExeFolder() const;

    // --- templates and main frame ---------------------------------------------------------
    // Registers a template (owned by the application) and returns it.
    // The child-frame class is the template's frame (the framework's own when empty).
    CZQDocTemplate* AddDocTemplate(const QString& viewClass, int resourceId = 130,
                                   const QString& frameClass = QStringLiteral("CZQSChildFrame"));
    // The last template registered for a view class, or nullptr.
    CZQDocTemplate* FindDocTemplate(const QString& viewClass) const;
    int DocTemplateCount() const { return int(m_templates.size()); }
    CZQSMainFrame* MainFrame() const { return m_mainFrame; }
    void SetMainFrame(CZQSMainFrame* frame) { m_mainFrame = frame; }

    // --- status bar -------------------------------------------------------------------
    // A text put up while a window is active is that window's: it goes when
    // the window closes, and the program's own text (the last one put up
    // while no window was active, or by SetProgramStatusText) shows again.
    void SetStatusBarText(const QString& text);
    // A text of the program itself (the processing service's state), whatever
    // window is active: it stays until another replaces it.
    void SetProgramStatusText(const QString& text);
    // The active window's text taken off the status line.
    void ForgetWindowStatusText();
    // What the status line shows.
    QString StatusBarText() const;

    // Reads the company's decimals and the settings of ZQConfigurations.
    void ReadCompanySettings();
    // Reads the user's ZQUSER row (name, group, ZQOption1..16).
    void ReadUserSettings();

    // --- members the forms read ----------------------------------------------------------
    QString UserCode, UserName, UserGroup;
    QString ServerDSN, DatabaseName;
    int ResMode = 0;
    QString ParamString;      // handed by a view to the form it opens next
    int CurrentCommandId = 0; // the menu command being run; a form opened by it may read it when built
    int QtyPoint = 2, PricePoint = 2, CostPoint = 2, AmountPoint = 2;
    int ZQOption[17] = {};    // ZQOption1..16 at 1..16
    int InventoryMethod = 0;  // 0 periodic, 1 perpetual
    // StockCheckMode is the reservation setting (ZQConfigurations.StockRemain):
    // 0 none; 1 and 2 weigh a quantity against the stock less what is still to
    // be delivered, 3 and 4 also less what is reserved; 2 and 4 refuse, 1 and 3
    // warn. ItemWarehouseRestriction is the stock check of goods lines (StockStatus):
    // 0 none, 1 the item must be held in the line's warehouse, 2 the warehouse
    // must hold the quantity.
    int StockCheckMode = 0, ItemWarehouseRestriction = 0, StockLocationMode = 0, CreditCheckMode = 0, ParallelUnitMode = 0;
    // Which name each kind of master shows (DefaultAccName, DefaultApName,
    // DefaultArName, DefaultItemName of ZQConfigurations): 0 Name1, 1 Name2.
    // ZQMasterName chooses by them and the clerk's language.
    int NameSettings[4] = {};
    int& NameSetting(ZQNameKind kind) { return NameSettings[static_cast<int>(kind)]; }
    int NameSetting(ZQNameKind kind) const { return NameSettings[static_cast<int>(kind)]; }
    int PricePrintMode = 0;   // 2: printed goods lines leave their unit price empty
    int ExtendedCheck = 0;    // 1: a purchase order line's amount must agree with its quantity, price and discount
    int IsChristianYear = 0;  // 0 shows Buddhist-era years
    int IsSerialMode = 0, IsLotMode = 0, IsMultiCurrency = 0;
    int IsCustGroup = 0, IsUserGroup = 0, IsOrderPointRemind = 0;
    int IsExceptTaxApart = 0, IsZeroTaxApart = 0;
    // Goods receipts and their purchase invoices are documents apart
    // (IsReceiptInvoice): the supplier's notes then name the receipts' debts,
    // draw no tax number and keep their goods lines to what their kind of note
    // changes; IsReceiptLineUnlock keeps the quantity of goods, or the price of
    // a price changed, open to the clerk there.
    int IsReceiptInvoice = 0, IsReceiptLineUnlock = 0;
    double TaxRate = 7.0;
    int DefaultTaxType = 0;   // the tax type a new partner starts with (0 excluded, 1 included, 2 zero rate)
    QString HomeCurrency;

    // Settings the program's constructor hands the framework.
    QString AppTitle = QStringLiteral("ZQS Application"), AppKey = QStringLiteral("ZQ5ACC"),
            RegistrySubKey = QStringLiteral("ZQ5App");
    QString UsersDbFile = QStringLiteral("zqdata.db"), TextsDbFile = QStringLiteral("ZQResData.db");

    // A log-on of the test or the program was completed by the connection steps.
    int ConnectCount() const { return m_connectCount; }

private:
    friend class ZQJobToken;
    void endJob();
    CQDataSource m_ownCompany;
    CQDataSource m_ownUsers;
    CQDataSource* m_company = &m_ownCompany;
    CQDataSource* m_users = &m_ownUsers;
    ZQRightsProvider* m_rights = nullptr;
    std::vector<std::unique_ptr<CZQDocTemplate>> m_templates;
    CZQSMainFrame* m_mainFrame = nullptr;
    std::function<void()> m_jobsFinished;
    QHash<int, unsigned> m_repCommands;
    QString m_statusText;
    int m_jobs = 0;
    int m_connectCount = 0;
    bool m_inLogon = false;
};

class ZQ_FRAMEWORK_EXPORT CZQEasyDevApp : public CZQSWinApp {
public:
    CZQEasyDevApp() = default;
};

// The running application: the latest one constructed, or a default one.
ZQ_FRAMEWORK_EXPORT CZQEasyDevApp& ZQApp();

// The status line of the main frame (kept by the application when there is none).
ZQ_FRAMEWORK_EXPORT void SetStatusBarText(const QString& text);

// What the report views read with.
ZQ_FRAMEWORK_EXPORT void REPComm_SetDataSource(CQDataSource* ds);
ZQ_FRAMEWORK_EXPORT void REPComm_SetResMode(int mode);
ZQ_FRAMEWORK_EXPORT CQDataSource* REPComm_DataSource(int which = 1); // 0 the users database, 1 the company
ZQ_FRAMEWORK_EXPORT int REPComm_ResMode();
ZQ_FRAMEWORK_EXPORT void REPComm_InsertCommand(int index, unsigned commandId);
// The condition a view hands on with the document it opens ("DOCNO='..'"):
// the next command 1353 makes the active form show the record it names.
ZQ_FRAMEWORK_EXPORT void REPComm_SetCurFilter(const QString& filter);
ZQ_FRAMEWORK_EXPORT QString REPComm_CurFilter();
