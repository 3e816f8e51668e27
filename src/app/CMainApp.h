#pragma once
// The application object: the company options and the user's flags, the
// logged-on user and salesperson, the work date, the processing-service
// heartbeat and the document templates. ZQMainApp() is the running one.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>

#include "CZQSWinApp.h"
#include "ZQPostQueue.h"
#include "zq_app_export.h"

class CMainFrame;
class ZQControlHost;

// Company options: integer columns of the company's ZQConfigurations row.
struct ZQ_APP_EXPORT ZQSystemOption {
    int IsBoxDuplicate = 0, DayCallCust = 0, IsJob = 0, IsEditItemName = 0, IsProcessStockNow = 0,
        IsSetWorkDate = 0, IsItemRemainQty = 0, IsShowSetDetail = 0, IsShowSetPrice = 0, BuyPriceWarning = 0,
        SalePriceLevel = 0, IsNoStockReword = 0, IsCreateGLTrans = 0, IsGetLastDiscount = 0, IsDepositCash = 0,
        IsWarnDeposit = 0, IsLotDuplicate = 0, IsBehindIndex = 0, IsSumPo = 0, CostType = 0, IsChkSOQtyWH = 0,
        IsSmallChange = 0, SOItemSetDetail = 0, SRItemSetDetail = 0, TRReqItemSetDetail = 0, TRItemSetDetail = 0,
        IsShowPriceStkTR = 0, BillItemSetDetail = 0, IsShowPricePR = 0, SelectPrintSerial = 0;
};

// The logged-on user's flags: 0/1 columns of the user's ZQUSER row.
struct ZQ_APP_EXPORT ZQUserOption {
    int ChqInRemind = 0, ChqOutRemind = 0, ARBillRemind = 0, APBillRemind = 0, UseRobotSale = 0,
        EditRobotSale = 0, IsReceiveCash = 0, IsBillCash = 0, IsBillCredit = 0, IsUserEditTax = 0;
};

class ZQ_APP_EXPORT CMainApp : public CZQEasyDevApp {
public:
    CMainApp();
    ~CMainApp() override;

    // --- overrides of the framework ---------------------------------------------
    int ExitInstance() override;
    void LoadSystemOption(CQRowset& rs) override;
    void LoadUserOption(CQRowset& rs) override;
    bool CreateMainFrame() override;
    void InitDocTemplates() override;
    bool UserLogon() override;
    void OnConnectComplete() override;

    // --- services ---------------------------------------------------------------
    // Non-zero when the user holds the right on the command (the administrator
    // holds every right).
    int IsCommandEnable(unsigned commandId, const QString& right);
    // Disables the control on the form unless the user may edit tax fields.
    void DisableTaxEdit(ZQControlHost* form, int controlId);
    void OnAppAbout();
    // Settles the work date; true only when the user confirmed it in its dialog.
    bool AskWorkDate();
    // The processing-service check; true when the service is taken as running.
    bool CheckProcessServer(int quiet = 0);

    // --- templates ----------------------------------------------------------------
    // The template a member holds (a member that received two keeps the later).
    CZQDocTemplate* Template(const QString& member) const { return m_templateMembers.value(member); }
    int TemplateMemberCount() const { return int(m_templateMembers.size()); }

    CMainFrame* Frame() const;

    // The local companies-and-users database, opened before the first log-on.
    bool OpenLocalDatabase(const QString& path = QString(), QString* error = nullptr);

    // --- members the forms read ----------------------------------------------------
    ZQSystemOption SystemOption;
    ZQUserOption UserOption;
    int ShowToolTips = 0;
    int EnableDTS = 0;
    int ProcessServerAlive = 1;
    int IsCheckService = 1;
    QDateTime LastProcessSeen;   // invalid until the first stamp was read
    int Promotionmode = 0;
    QString WorkDate;            // "DD/MM/YYYY" in the era the screen shows
    QString UserID;
    QString CompanyName; // the company of the current log-on, as the companies list names it
    QString SaleCode, SaleDepartCode, SaleUserGroup;
    int IsAdminUser = 0;         // ZQUSER.IsAdmin of the logged-on user
    // Company switches the shared dialogs read (ZQConfigurations ExcessStatus,
    // OtherIncome, IsLotNumberRequired and BeginQty, the quantity of a new line).
    int IsMoneyOver = 0, IsIncomePayOther = 0, IsLotNumberRequired = 0;
    double DefaultLineQty = 0.0;

    // Hands the options of this log-on to the shared dialogs (ZQDlgOptions()).
    void FillDialogOptions();

    // What the upgrade of the company at this log-on sent to the posting
    // queue: posted, or told of, at the end of the log-on.
    std::vector<ZQQueueRow> UpgradeQueued;

    // The wait between the two service checks of a log-on, in milliseconds.
    int ServiceCheckDelayMs = 5000;
    static constexpr int kHeartbeatTimer = 1034;
    static constexpr int kHeartbeatMs = 300000;

private:
    void waitMs(int ms);
    void settleUpgradeQueue();
    // Today as a work date: "DD/MM/YYYY" in the era the screen shows.
    QString clockWorkDate() const;
    // The company whose log-on settled WorkDate (empty before the first).
    QString m_workDateCompany;
    QHash<QString, CZQDocTemplate*> m_templateMembers;
    CQDataSource m_local;
};

// The running application object (nullptr when the program made none).
ZQ_APP_EXPORT CMainApp* ZQMainApp();

// Applies a discount word ("10%,5": pieces joined by commas, each an amount or,
// with a '%', a percentage of the amount as given) to the amount: the pieces are
// added without compounding, the sum is rounded to the amount decimals, handed
// back in discount and taken off the amount. Returns the discount.
ZQ_APP_EXPORT double CalcDiscountWord(double& amount, double& discount, const QString& word);
