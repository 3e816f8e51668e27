/*
 * Carries one log-on from the credentials dialog to a ready main window, then watches the
 * processing service while the company is open. Two tables pair database columns with option
 * members, and the load methods fill the options from them. OnConnectComplete reads those options
 * while it settles the salesperson, work date, reminders, service check and upgrade queue, so they
 * have to be loaded before it runs. Dialogs of other modules are made by class name, and one that
 * cannot be made is passed over. The service check keeps its state in LastProcessSeen and
 * ProcessServerAlive, and the queue settlement relies on the latter.
 */
#include "CMainApp.h"

#include "CAboutDlg.h"
#include "CBaseDialog.h"
#include "CDlgUserLogin.h"
#include "CMainFrame.h"
#include "ZQCommandTable.h"
#include "ZQControlHost.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQLocalDb.h"
#include "ZQTexts.h"
#include "ZQStockService.h"
#include "ZQUi.h"
#include "ZQUpgradeQueue.h"
#include "ZQXHelpers.h"

#if __has_include("ZQPeriodGuard.h")
#include "ZQPeriodGuard.h"
// Set only where the header is found, so a build without it also leaves out the period check in
// OnConnectComplete.
#define ZQ_HAVE_PERIOD_GUARD 1
#endif

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

// Set by the constructor and cleared by the destructor; not an owner. With two objects alive, the
// one made later is the one returned.
CMainApp* g_mainApp = nullptr;

// Pairs a column name with a pointer to the member it fills, so one loop loads them all and a new
// option needs only a new row in the table.
struct OptionColumn {
    const char* column;
    int ZQSystemOption::*member;
};

// Every option but IsProcessStockNow, which is no column.
const OptionColumn kSystemColumns[] = {
    {"IsBoxDuplicate", &ZQSystemOption::IsBoxDuplicate},
    {"DayCallCust", &ZQSystemOption::DayCallCust},
    {"IsJob", &ZQSystemOption::IsJob},
    {"IsEditItemName", &ZQSystemOption::IsEditItemName},
    {"IsSetWorkDate", &ZQSystemOption::IsSetWorkDate},
    {"IsItemRemainQty", &ZQSystemOption::IsItemRemainQty},
    {"IsShowSetDetail", &ZQSystemOption::IsShowSetDetail},
    {"IsShowSetPrice", &ZQSystemOption::IsShowSetPrice},
    {"BuyPriceWarning", &ZQSystemOption::BuyPriceWarning},
    {"SalePriceLevel", &ZQSystemOption::SalePriceLevel},
    {"IsNoStockReword", &ZQSystemOption::IsNoStockReword},
    {"IsCreateGLTrans", &ZQSystemOption::IsCreateGLTrans},
    {"IsGetLastDiscount", &ZQSystemOption::IsGetLastDiscount},
    {"IsDepositCash", &ZQSystemOption::IsDepositCash},
    {"IsWarnDeposit", &ZQSystemOption::IsWarnDeposit},
    {"IsLotDuplicate", &ZQSystemOption::IsLotDuplicate},
    {"IsBehindIndex", &ZQSystemOption::IsBehindIndex},
    {"IsSumPo", &ZQSystemOption::IsSumPo},
    {"CostType", &ZQSystemOption::CostType},
    {"IsChkSOQtyWH", &ZQSystemOption::IsChkSOQtyWH},
    {"IsSmallChange", &ZQSystemOption::IsSmallChange},
    {"SOItemSetDetail", &ZQSystemOption::SOItemSetDetail},
    {"SRItemSetDetail", &ZQSystemOption::SRItemSetDetail},
    {"TRReqItemSetDetail", &ZQSystemOption::TRReqItemSetDetail},
    {"TRItemSetDetail", &ZQSystemOption::TRItemSetDetail},
    {"IsShowPriceStkTR", &ZQSystemOption::IsShowPriceStkTR},
    {"BillItemSetDetail", &ZQSystemOption::BillItemSetDetail},
    {"IsShowPricePR", &ZQSystemOption::IsShowPricePR},
    {"SelectPrintSerial", &ZQSystemOption::SelectPrintSerial},
};

// A type of its own because a pointer to member is bound to its class: a ZQUserOption member
// cannot stand in an OptionColumn.
struct UserColumn {
    const char* column;
    int ZQUserOption::*member;
};

// Columns are read by name, so the order here is free. IsAdmin is left out because LoadUserOption
// first tests whether the column exists.
const UserColumn kUserColumns[] = {
    {"ChqInRemind", &ZQUserOption::ChqInRemind},     {"ChqOutRemind", &ZQUserOption::ChqOutRemind},
    {"ARBillRemind", &ZQUserOption::ARBillRemind},   {"APBillRemind", &ZQUserOption::APBillRemind},
    {"UseRobotSale", &ZQUserOption::UseRobotSale},   {"EditRobotSale", &ZQUserOption::EditRobotSale},
    {"IsReceiveCash", &ZQUserOption::IsReceiveCash}, {"IsBillCash", &ZQUserOption::IsBillCash},
    {"IsBillCredit", &ZQUserOption::IsBillCredit},   {"IsUserEditTax", &ZQUserOption::IsUserEditTax},
};

// A dialog another module registered with the view factory, or nullptr.
std::unique_ptr<CBaseDialog> makeDialog(const QString& className)
{
    QWidget* w = ZQViewFactory::Create(className);
    if (!w)
        return nullptr;
    // A widget of the right class passes to the caller's unique_ptr; one of another class is still
    // owned here and has to be deleted below.
    if (auto* d = qobject_cast<CBaseDialog*>(w))
        return std::unique_ptr<CBaseDialog>(d);
    delete w;
    return nullptr;
}

// Tries the formats from the most to the least detailed. Each must fit the whole text: "2024/03/05
// 14:30" fails the first two and is taken by the third, while a date alone gives midnight. Text
// that fits none of them, ISO included, yields an invalid QDateTime, which CheckProcessServer
// reports as an unknown state.
QDateTime parseStamp(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"yyyy/MM/dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy/MM/dd HH:mm", "yyyy/MM/dd"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return QDateTime::fromString(t, Qt::ISODate);
}

} // namespace

CMainApp* ZQMainApp() { return g_mainApp; }

CMainApp::CMainApp()
{
    AppTitle = QStringLiteral("ZQS Application");
    AppKey = QStringLiteral("ZQ5ACC");
    RegistrySubKey = QStringLiteral("ZQ5App");
    UsersDbFile = QStringLiteral("zqdata.db");
    TextsDbFile = QStringLiteral("ZQResData.db");
    ZQSetUiCaption(QStringLiteral("ZQ5Account"));
    // The framework read the text mode (USER_RES_MODE) already.
    LastProcessSeen = QDateTime();
    // Starts as running, because CheckProcessServer asks its question only on the change from
    // running to silent.
    ProcessServerAlive = 1;
    IsCheckService = 1;
    g_mainApp = this;
}

CMainApp::~CMainApp()
{
    // The frame is detached before it is deleted, so code that runs during its destruction does
    // not reach a half-destroyed window through MainFrame().
    if (CZQSMainFrame* f = MainFrame()) {
        SetMainFrame(nullptr);
        delete f;
    }
    // m_local is a member and dies after this body, so the pointer OpenLocalDatabase handed out is
    // withdrawn first.
    SetUsersDatabase(nullptr);
    if (g_mainApp == this)
        g_mainApp = nullptr;
}

bool CMainApp::OpenLocalDatabase(const QString& path, QString* error)
{
    // An open connection is closed before the new path is tried. If the new open fails, the method
    // returns before SetUsersDatabase and the earlier connection stays closed.
    if (m_local.IsConnect())
        m_local.Disconnect();
    if (!ZQOpenLocalDb(m_local, error, path))
        return false;
    SetUsersDatabase(&m_local);
    return true;
}

// Gives nullptr both when there is no main frame and when it is of another class, which is why
// callers test the result.
CMainFrame* CMainApp::Frame() const { return qobject_cast<CMainFrame*>(MainFrame()); }

int CMainApp::ExitInstance()
{
    if (CMainFrame* f = Frame())
        f->KillTimer(kHeartbeatTimer);
    return CZQEasyDevApp::ExitInstance();
}

// --- options ----------------------------------------------------------------------------

void CMainApp::LoadSystemOption(CQRowset& rs)
{
    // Starting from a fresh struct keeps one company's options from leaking into the next. The
    // three values of 1 count only when there is no row: with a row the loop overwrites them, so a
    // stored IsJob of 0 ends as 0.
    SystemOption = ZQSystemOption();
    SystemOption.IsJob = 1;
    SystemOption.IsCreateGLTrans = 1;
    SystemOption.IsGetLastDiscount = 1;
    const bool row = rs.IsOpen() && !rs.IsEOF();
    if (row) {
        for (const OptionColumn& c : kSystemColumns)
            SystemOption.*c.member = rs.GetFieldValueInt(QLatin1String(c.column));
        IsCustGroup = rs.GetFieldValueInt(QStringLiteral("IsCustGroup"));
        Promotionmode = rs.GetFieldValueInt(QStringLiteral("Promotionmode"));
    }
    // Columns a company database may lack count as 0.
    const auto intColumn = [&](const char* column) {
        const QString c = QLatin1String(column);
        return row && rs.FieldIndex(c) > 0 ? rs.GetFieldValueInt(c) : 0;
    };
    // Only the exact value 1 switches these on; a stored 2 counts as off.
    IsMoneyOver = intColumn("ExcessStatus") == 1 ? 1 : 0;
    IsIncomePayOther = intColumn("OtherIncome") == 1 ? 1 : 0;
    IsLotNumberRequired = intColumn("IsLotNumberRequired") == 1 ? 1 : 0;
    // A negative quantity is raised to zero: -3 becomes 0, while 2.5 is kept.
    DefaultLineQty = row && rs.FieldIndex(QStringLiteral("BeginQty")) > 0
                         ? qMax(0.0, rs.GetFieldValueDouble(QStringLiteral("BeginQty")))
                         : 0.0;
    // Has no column to load from, and the reset above cleared it, so it is set again on each load
    // before the stock code is told.
    SystemOption.IsProcessStockNow = 1;
    ZQSetStockInProcess(SystemOption.IsProcessStockNow == 1);
    IsCheckService = row && rs.GetFieldValueInt(QStringLiteral("IsCheckService")) != 0 ? 1 : 0;
    // Once switched on, DTS stays on for the run.
    const QString dts = CQConnectionConfig::GetValue(QStringLiteral("enableDTS")).trimmed();
    if (dts.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 || dts == QLatin1String("1"))
        EnableDTS = 1;
}

void CMainApp::LoadUserOption(CQRowset& rs)
{
    // Both the flags and the administrator mark are cleared before the row is tested, so a user
    // without a row never inherits the rights of the one before.
    UserOption = ZQUserOption();
    IsAdminUser = 0;
    if (!rs.IsOpen() || rs.IsEOF())
        return;
    for (const UserColumn& c : kUserColumns)
        UserOption.*c.member = rs.GetFieldValueInt(QLatin1String(c.column));
    if (rs.FieldIndex(QStringLiteral("IsAdmin")) > 0)
        IsAdminUser = rs.GetFieldValueInt(QStringLiteral("IsAdmin")) != 0 ? 1 : 0;
}

// --- main frame and templates -------------------------------------------------------------

bool CMainApp::CreateMainFrame()
{
    // The frame belongs to this method until SetMainFrame takes it, so a failed OnCreate must
    // delete it here.
    auto* frame = new CMainFrame;
    if (!frame->OnCreate()) {
        delete frame;
        return false;
    }
    SetMainFrame(frame);
    return true;
}

void CMainApp::InitDocTemplates()
{
    // In registration order: a member given two templates keeps the later one.
    for (const ZQTemplateInfo& t : ZQCommandTable::Instance().Templates())
        m_templateMembers.insert(t.member, AddDocTemplate(t.viewClass, 130));
}

// --- log-on and connection hook -------------------------------------------------------------

bool CMainApp::UserLogon()
{
    CDlgUserLogin dlg;
    // OK alone is not enough: the log-on counts only when the company data source is connected as
    // well.
    return dlg.DoModal() == IDOK && CompanyDataSource().IsConnect();
}

// Waits in a local event loop, so the window goes on painting and timers go on firing while keys
// and mouse clicks are held back. A delay of zero or less returns at once.
void CMainApp::waitMs(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The order of the steps matters. The work date is settled before FillDialogOptions copies it and
// before the reminders receive it, and the service check comes before settleUpgradeQueue, which
// decides by ProcessServerAlive.
void CMainApp::OnConnectComplete()
{
    CZQEasyDevApp::OnConnectComplete();
    UserID = UserCode;
    CQDataSource& company = CompanyDataSource();

    // The user's salesperson row; kept from the last log-on when there is none.
    QString saleGroup;
    bool haveSale = false;
    TRACEERR_OFF;
    if (company.IsConnect() && company.Dialect().TableExists(company, QStringLiteral("ZQSale"))) {
        CQRowset rs(company);
        if (rs.Open(QStringLiteral("SELECT * FROM ZQSale WHERE UserID = ?"), {UserID}) && !rs.IsEOF()) {
            SaleCode = rs.GetFieldValue(QStringLiteral("Code")).trimmed();
            SaleDepartCode = rs.GetFieldValue(QStringLiteral("DepartCode")).trimmed();
            SaleUserGroup = rs.GetFieldValue(QStringLiteral("UserGroup")).trimmed();
            saleGroup = SaleUserGroup;
            haveSale = true;
        }
    }
    TRACEERR_ON;

    XSetDisplayToolsTip(ShowToolTips ? 1 : 0);
    XSetExternstrMasterNotFound(GetMyRes(QStringLiteral("NO_DATA")));
    XSetExternstrMasterEmpty(GetMyRes(QStringLiteral("NOT_DATA")));
    XSetDocRunningMessage(GetMyRes(QStringLiteral("INSERT_FIRST_DATA")), GetMyRes(QStringLiteral("LIST_LAST_NOT_RUNNING")),
                          GetMyRes(QStringLiteral("GROUP_NOT_RUNNING")), GetMyRes(QStringLiteral("GROUP_SET_COMPLEAT")));

    if (CMainFrame* f = Frame()) {
        f->SetLogonTitle(CompanyName, UserCode);
        f->OnCommand(102);
    }

    // With groups on but no salesperson row, UserGroup is left as it was; with groups off it is
    // emptied.
    if (IsUserGroup) {
        if (haveSale)
            UserGroup = saleGroup;
    } else {
        UserGroup.clear();
    }

    if (IsOrderPointRemind && company.IsConnect()) {
        int count = 0;
        TRACEERR_OFF;
        CQRowset rs(company);
        // Counts active items whose stock plus incoming quantity does not exceed the order point
        // plus outgoing and reserved quantities. With stock 8, incoming 5, order point 10,
        // outgoing 2 and reserved 1, both sides are 13 and the item counts; with stock 9 it does
        // not. A failed query leaves the count at 0 and no dialog opens.
        if (rs.Open(QStringLiteral("SELECT Count(Code) AS Count_Code FROM ZQItem WHERE OrderPoint > 0.0 AND "
                                   "(StockQty+RemainInQty) <= (OrderPoint+RemainOutQty+ReserveQty) AND "
                                   "StockType <> 1 AND ActiveStatus = 1 "))
            && !rs.IsEOF())
            count = rs.GetFieldValueInt(QStringLiteral("Count_Code"));
        TRACEERR_ON;
        if (count > 0)
            if (auto dlg = makeDialog(QStringLiteral("CLIBDlgOrderPointRemind")))
                dlg->DoModal();
    }

    // False also comes back when the date simply follows the clock, so the option is tested next
    // to tell that case from a cancelled dialog.
    const bool workDateConfirmed = AskWorkDate();
    if (!workDateConfirmed && SystemOption.IsSetWorkDate != 1) {
        // The dialog was cancelled. A work date held from another company's
        // log-on is that company's day, not this one's: this company starts
        // on the clock's date. The status line says which date documents take.
        if (!m_workDateCompany.isEmpty() && m_workDateCompany != CompanyName)
            WorkDate = clockWorkDate();
        SetProgramStatusText(GetMyRes(QStringLiteral("WORKDATE_NOT_CONFIRMED"))
                                 .arg(WorkDate.isEmpty() ? clockWorkDate() : WorkDate));
    }
    // Must come after the comparison above; set earlier, the two names would always match and
    // another company's date would be kept.
    m_workDateCompany = CompanyName;
    FillDialogOptions();
    if (workDateConfirmed) {
        // Paid cheques, received cheques, payables, receivables.
        const std::pair<int, int> reminders[] = {{UserOption.ChqOutRemind, 1},
                                                 {UserOption.ChqInRemind, 0},
                                                 {UserOption.APBillRemind, 3},
                                                 {UserOption.ARBillRemind, 2}};
        for (const auto& [flag, kind] : reminders) {
            if (flag != 1)
                continue;
            if (auto dlg = makeDialog(QStringLiteral("CLIBDlgDocRemind"))) {
                // The dialog is known here only as a CBaseDialog, so its inputs go in as named
                // properties, and they must be set before DoModal runs it.
                dlg->setProperty("Kind", kind);
                // Due on the work date just confirmed, which need not be today.
                dlg->setProperty("WorkDate", WorkDate);
                dlg->DoModal();
            }
        }
    }

#ifdef ZQ_HAVE_PERIOD_GUARD
    if (company.IsConnect() && company.Dialect().TableExists(company, QStringLiteral("ZQPeriod")))
        IsPeriodClosed(company, QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")), false,
                       IsChristianYear != 0);
#endif

    if (company.IsConnect() && IsCheckService == 1) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // This check notes the current stamp, and the one after the wait looks for a newer stamp.
        // The service therefore has to write its stamp within ServiceCheckDelayMs, or the second
        // check asks the user about it.
        CheckProcessServer(0);
        SetProgramStatusText(GetMyRes(QStringLiteral("SERVICE_CHECK_WAIT")));
        waitMs(ServiceCheckDelayMs);
        // Restored before the second check, since that one may open a question.
        QApplication::restoreOverrideCursor();
        if (CheckProcessServer(0))
            if (CMainFrame* f = Frame())
                f->SetTimer(kHeartbeatTimer, kHeartbeatMs);
    }
    settleUpgradeQueue();
}

// The vouchers the upgrade of this log-on sent to the posting queue are
// written as the company's saves write theirs: at once where its saves post
// at once (IsCreateGLTrans 1) and no processing service takes the queue, so
// that its trial balance is right from the first window opened; otherwise
// they wait for the queue's processing, and the clerk is told which wait.
void CMainApp::settleUpgradeQueue()
{
    // Takes the rows out of the member at once, so no later log-on settles them again, even when
    // this one returns early.
    const std::vector<ZQQueueRow> rows = std::exchange(UpgradeQueued, {});
    CQDataSource& company = CompanyDataSource();
    if (rows.empty() || !company.IsConnect())
        return;
    const bool serviceTakesQueue = IsCheckService == 1 && ProcessServerAlive == 1;
    // With IsCreateGLTrans at 1, a company that has IsCheckService at 0 posts now; one with
    // IsCheckService and ProcessServerAlive both at 1 leaves the rows to the service; and if that
    // service is silent, posting happens now after all.
    const bool postNow = ZQCompanySetting(company, QStringLiteral("IsCreateGLTrans"), 1) == 1 && !serviceTakesQueue;
    if (postNow)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // The callback shows each progress text and lets the window repaint. User input is excluded so
    // that the clerk cannot start a command in the middle of the posting.
    const QString told = ZQSettleUpgradeQueue(company, rows, postNow, [this](const QString& text) {
        SetProgramStatusText(text);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (postNow) {
        QApplication::restoreOverrideCursor();
        SetProgramStatusText(QString());
    }
    if (!told.isEmpty())
        AfxMessageBox(told, MB_OK | MB_ICONINFORMATION);
}

void CMainApp::FillDialogOptions()
{
    // The dialogs get a copy that replaces the old options as a whole. A later change to a member
    // here, such as WorkDate, reaches them only when this method runs again, and a field not set
    // below falls back to its default.
    ZQDialogOptions o;
    o.IsSmallChange = SystemOption.IsSmallChange;
    o.IsMoneyOver = IsMoneyOver;
    o.IsIncomePayOther = IsIncomePayOther;
    o.IsUserEditTax = UserOption.IsUserEditTax;
    o.IsLotDuplicate = SystemOption.IsLotDuplicate;
    o.IsLotTracking = IsLotMode != 0 ? 1 : 0;
    o.IsLotNumberRequired = IsLotNumberRequired;
    o.SelectPrintSerial = SystemOption.SelectPrintSerial;
    o.DefaultLineQty = DefaultLineQty;
    o.WorkDate = WorkDate;
    o.IsReceiveCash = UserOption.IsReceiveCash;
    o.IsBillCash = UserOption.IsBillCash;
    o.IsBillCredit = UserOption.IsBillCredit;
    ZQDlgOptions() = o;
}

QString CMainApp::clockWorkDate() const
{
    const QDate d = QDate::currentDate();
    // Day and month are padded to two digits, and the Buddhist year is the Christian year plus
    // 543: 5 March 2024 becomes "05/03/2567", or "05/03/2024" when IsChristianYear is set.
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year() + (IsChristianYear ? 0 : 543));
}

bool CMainApp::AskWorkDate()
{
    // The date is settled but nobody confirmed it, so the answer is false and the document
    // reminders stay closed.
    if (SystemOption.IsSetWorkDate == 1) {
        WorkDate = clockWorkDate();
        return false;
    }
    auto dlg = makeDialog(QStringLiteral("CMyDlgSetWorkDate"));
    if (!dlg) {
        // Without the work-date dialog in this build the date follows the clock.
        if (WorkDate.isEmpty())
            WorkDate = clockWorkDate();
        return false;
    }
    // Cancelling leaves WorkDate untouched; the caller decides whether the old date still fits the
    // company.
    if (dlg->DoModal() != IDOK)
        return false;
    const QString date = dlg->property("WorkDate").toString();
    // An empty date from the dialog keeps the earlier one, yet OK still counts as confirmed.
    if (!date.isEmpty())
        WorkDate = date;
    return true;
}

// --- processing-service heartbeat ---------------------------------------------------------------

bool CMainApp::CheckProcessServer(int quiet)
{
    // Judges the service by whether its stamp in the database has moved since the last check. The
    // stamp is never compared with this machine's clock, so differing clocks do no harm.
    CQDataSource& ds = CompanyDataSource();
    if (!ds.IsConnect())
        return false;
    // With checking switched off, the service is taken as running and no state is changed.
    if (IsCheckService == 0)
        return true;
    QDateTime stamp;
    {
        TRACEERR_OFF;
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT LastProcess FROM ZQConfigurations WHERE LastProcess IS NOT NULL"))
            && !rs.IsEOF())
            stamp = parseStamp(rs.GetFieldValue(QStringLiteral("LastProcess")));
        TRACEERR_ON;
    }
    // No readable stamp means the state is unknown: it is marked as not alive without asking the
    // user.
    if (!stamp.isValid()) {
        SetProgramStatusText(GetMyRes(QStringLiteral("SERVICE_STATUS_UNKNOWN")));
        ProcessServerAlive = 0;
        return false;
    }
    // The first stamp has nothing to be compared with, so it becomes the baseline and the service
    // gets the benefit of the doubt.
    if (!LastProcessSeen.isValid()) {
        LastProcessSeen = stamp;
        ProcessServerAlive = 1;
        return true;
    }
    // With 10:00:00 seen last, a stamp of 10:04:30 shows progress and becomes the new baseline;
    // 10:00:00 again counts as silence.
    if (stamp > LastProcessSeen) {
        LastProcessSeen = stamp;
        SetProgramStatusText(GetMyRes(QStringLiteral("SERVICE_RUNNING")));
        ProcessServerAlive = 1;
        return true;
    }
    // Asked once per silence: ProcessServerAlive drops to 0 afterwards, and only a newer stamp
    // raises it and allows the question again.
    if (quiet == 0 && ProcessServerAlive == 1) {
        CMainFrame* f = Frame();
        // The timer is stopped while the question is open, because a modal box goes on handling
        // timer events and a tick could start another check.
        if (f)
            f->KillTimer(kHeartbeatTimer);
        const int answer = AfxMessageBox(GetMyRes(QStringLiteral("PROCESSSERVER_ISNOT_RESPOND"), 1),
                                         MB_YESNO | MB_ICONQUESTION);
        // A window kept open with its unsaved changes keeps the log-on: ended
        // under it, the window's save would write into whatever company the
        // next log-on opens. The status line says why the log-on stays.
        if (answer == IDNO && f && !f->CloseAllWindows()) {
            f->SetTimer(kHeartbeatTimer, kHeartbeatMs);
            ProcessServerAlive = 0;
            SetProgramStatusText(GetMyRes(QStringLiteral("SERVICE_LOGOFF_WINDOW_KEPT")));
            return false;
        }
        if (answer == IDNO) {
            OnDisconect();
            IsConnect();
        } else if (f) {
            // On Yes the log-on stays and the watch resumes, with the next tick after 300000 ms,
            // or five minutes.
            f->SetTimer(kHeartbeatTimer, kHeartbeatMs);
        }
    }
    SetProgramStatusText(GetMyRes(QStringLiteral("SERVICE_NOT_RESPOND")));
    ProcessServerAlive = 0;
    return false;
}

// --- services ----------------------------------------------------------------------------------

int CMainApp::IsCommandEnable(unsigned commandId, const QString& right)
{
    // The administrator mark counts only together with a logged-on user code; otherwise the
    // ordinary right decides.
    if (IsAdminUser && !UserCode.isEmpty())
        return 1;
    return IsMenuEnable(commandId, right);
}

void CMainApp::DisableTaxEdit(ZQControlHost* form, int controlId)
{
    // Only ever disables: a control the form itself has disabled is not switched on for a user who
    // may edit tax.
    if (form && UserOption.IsUserEditTax == 0)
        form->EnableControl(controlId, false);
}

void CMainApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}

double CalcDiscountWord(double& amount, double& discount, const QString& word)
{
    // The decimals come from the running application's AmountPoint. An amount of 200 with "10%,5"
    // gives a discount of 20 + 5 = 25 and leaves 175 in amount.
    return XDiscount(amount, discount, word, ZQApp().AmountPoint);
}
