/*
 * Joins an entry form's fields to the records stored beside its document (taxes, money, deposits,
 * serials, lots, GL lines) and to the document road that saves, deletes and cancels it. The side
 * lists share one context, m_side, which is refreshed from the application's settings before they
 * read or write. For a declared document, runRoad gathers the form's values, runs the road and has
 * tellRoadResult explain an outcome that is not Done; an undeclared one goes to the base class. A
 * save then settles the voucher's state, through Posting_GL where it must be built again. The
 * print methods fill table items from the same side lists, and the line counts have to agree with
 * what they fill.
 */
#include "ZQEntryFormView.h"

#include "CBInputListWnd.h"
#include "CBaseDialog.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CGLAutoProcess.h"
#include "CLIBDlgSelectPrintSerial.h"
#include "CLIBDlgSelectWHShelf.h"
#include "CMakeSQLScript.h"
#include "CMyDlgUnitParallel.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQCreditCheck.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPostAtOnce.h"
#include "ZQPostingUtil.h"
#include "ZQSideReceiptItems.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>

#include <cmath>

ZQ_REGISTER_VIEW(CMyEspeciallyFormView);

namespace {

// One pause function serves all the forms. It is made at first use and handed out by reference, so
// that SetPostWaitPause can put another in its place.
std::function<void(int)>& postWaitPause()
{
    static std::function<void(int)> pause = [](int ms) {
        // Keeps the window painting while the processing service works.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            // All kinds of events are handled here, the user's clicks and keys included, so other
            // commands can start during the wait. The 50 ms limit lets the loop look at the clock
            // again, and the short sleep keeps it from running the processor flat out.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(10);
        }
    };
    return pause;
}

} // namespace

// The side lists are built on m_side before its values are set, and the body then sets them.
// GLLines is also given GLFormat of TaxLines, so TaxLines has to be declared before it: members
// are built in the order of their declaration.
CMyEspeciallyFormView::CMyEspeciallyFormView(int templateId, QWidget* parent)
    : CMyBaseDBFormView(templateId, parent), TaxLines(m_side), WTaxLines(m_side), MoneyLines(m_side),
      Deposits(m_side), Serials(m_side), Lots(m_side), GLLines(m_side, TaxLines.GLFormat)
{
    RefreshSideContext();
}

// The lists own their records; the application's job mark belongs to the job
// that took it and is never touched here.
CMyEspeciallyFormView::~CMyEspeciallyFormView() = default;

// Changes the pause for every form, not this one alone. Posting_GL takes its copy when it starts,
// so a wait already under way keeps the pause it began with.
void CMyEspeciallyFormView::SetPostWaitPause(std::function<void(int)> pause) { postWaitPause() = std::move(pause); }

// Brings m_side up to the present data source, user and settings. It runs before the side services
// and not once per form, because these can change while the form is open.
ZQSideContext& CMyEspeciallyFormView::RefreshSideContext()
{
    CZQSWinApp& app = ZQApp();
    CQDataSource* ds = &DataSource();
    m_side.ds = ds;
    m_side.AmountDecimals = app.AmountPoint;
    m_side.PriceDecimals = app.PricePoint;
    m_side.QtyDecimals = app.QtyPoint;
    m_side.CostDecimals = app.CostPoint;
    m_side.MultiCurrency = app.IsMultiCurrency != 0;
    m_side.SerialOption = app.IsSerialMode != 0;
    m_side.LotOption = app.IsLotMode != 0;
    m_side.MoneyOver = ZQDlgOptions().IsMoneyOver != 0;
    m_side.IncomePayOther = ZQDlgOptions().IsIncomePayOther != 0;
    m_side.UserID = app.UserCode;
    // The logged-on user's salesperson code (ZQSale by UserID), read once per user and database.
    if (m_saleCodeUser != app.UserCode || m_saleCodeDs != ds) {
        // The user and data source are noted before the look-up, so a user without a code, or a
        // read that failed, is not looked up again at each refresh. Emptying the code keeps the
        // former user's from staying on.
        m_saleCodeUser = app.UserCode;
        m_saleCodeDs = ds;
        m_saleCode.clear();
        // TRACEERR_OFF and TRACEERR_ON have to stay paired around this look-up, so no return may
        // be put between them.
        TRACEERR_OFF;
        // A database without the ZQSale table leaves the salesperson code empty.
        if (ds->IsConnect() && ds->Dialect().TableExists(*ds, QStringLiteral("ZQSale"))) {
            CQRowset rs(ds);
            if (rs.Open(QStringLiteral("SELECT Code FROM ZQSale WHERE UserID = ? ORDER BY Code"), {app.UserCode})
                && !rs.IsEOF())
                m_saleCode = rs.GetFieldValue(1).trimmed();
        }
        TRACEERR_ON;
    }
    m_side.SaleCode = m_saleCode;
    // Set anew at each refresh, because it holds the data source it was made with. Every call
    // opens a rowset of its own.
    m_side.GetPeriod = [ds](const QString& date) {
        CQRowset rs(ds);
        return GetPeriod(rs, date);
    };
    // Filled only where it is still empty, so a function a form has put there itself outlives the
    // refreshes.
    if (!m_side.GetStkPackingRate)
        m_side.GetStkPackingRate = [](const QString& item, const QString& unit) { return GetStkPackingRate(item, unit); };
    // Also set once, yet it follows a change of data source, since it reads m_side.ds when it is
    // called.
    if (!m_side.GetGLBookCode)
        m_side.GetGLBookCode = [this](const QString& fmt) { return GetGLBookCode(*m_side.ds, fmt); };
    // While the document road runs, a side record's refusal is the road's
    // (it set its own teller): a form refreshing its context then keeps it.
    if (!IsRunning())
        m_side.Refuse = [this](const QString& message) { FailSave(message); };
    return m_side;
}

// The side services that answer yes or no go through here, so none of them works on an old
// context. The call runs before this returns, which is why the lambdas may capture their arguments
// by reference.
bool CMyEspeciallyFormView::sideCall(const std::function<bool()>& call)
{
    RefreshSideContext();
    return call();
}

int CMyEspeciallyFormView::CreateGLTrans()
{
    // The form's own option wins when it is 0 or more. A negative one means not set, and the
    // company's configuration decides, with 1 where it says nothing.
    return CreateGLTransOption >= 0 ? CreateGLTransOption : ZQSide::ConfigOption(DataSource(), "IsCreateGLTrans", 1);
}

int CMyEspeciallyFormView::GLConfirm()
{
    RefreshSideContext();
    return GLLines.GLConfirm();
}

// --- new record, clearing, status -------------------------------------------------------------

void CMyEspeciallyFormView::OnBeginNewRecord() { ShowDocStatus(0, 0, 1.0); }

void CMyEspeciallyFormView::ProposeGroupNumber()
{
    // A stored document keeps its number.
    if (!IsNewRecord())
        return;
    // Only an empty DocNo field that numbers by group is filled, with the next number of its
    // default group; a number already in the field is not replaced.
    for (CBRunningEdit* number : findChildren<CBRunningEdit*>())
        if (number->KeyColumn().compare(QLatin1String("DocNo"), Qt::CaseInsensitive) == 0 && number->NumbersByGroup()
            && number->GetData().isEmpty())
            number->RunningAgain(number->DefaultGroup());
}

QString CMyEspeciallyFormView::KeptLineReason() const { return ZQRes(QStringLiteral("SERIAL_LINE_KEPT")); }

void CMyEspeciallyFormView::OnControlsReady()
{
    ProposeGroupNumber();
    // A date no open period covers is refused where it is typed, as the save
    // refuses it (IsPeriodClosed tells the clerk); the dates that follow the
    // document date are left as they were.
    auto* date = m_document.dateControl ? GetDlgItemT<CBMergeEdit>(m_document.dateControl) : nullptr;
    if (!date)
        return;
    // Answering false refuses the date. An empty or unreadable date is let through, because there
    // is no day to look up a period for.
    date->SetLeaveCheck([this](CBMergeEdit* field) {
        const QDate day = field->GetDate();
        if (!day.isValid())
            return true;
        // OnSaveChecks writes the day in this same form to compare it with m_openDay, so the two
        // formats must stay alike.
        const QString stored = day.toString(QStringLiteral("yyyy/MM/dd"));
        const bool open = !IsPeriodClosed(DataSource(), stored, false);
        // Remembered for the save's own checks of this document.
        m_openDay = open ? stored : QString();
        if (open)
            tellNumberDate(day);
        return open;
    });
}

// The control declared for the number may be the running-number field itself or the plain edit
// inside it, so the parent is tried as well. The result is null where the form has neither.
CBRunningEdit* CMyEspeciallyFormView::numberEdit() const
{
    QWidget* field = m_document.numberControl ? GetDlgItem(m_document.numberControl) : nullptr;
    auto* running = qobject_cast<CBRunningEdit*>(field);
    if (!running && field)
        running = qobject_cast<CBRunningEdit*>(field->parentWidget());
    return running;
}

void CMyEspeciallyFormView::tellNumberDate(const QDate& day)
{
    // A new document's number runs by the work date, whose year and month a
    // number format may carry: dated in another month, the document keeps the
    // work date's in its number. The clerk is told why, and what numbers it
    // in its own month.
    CBRunningEdit* running = IsNewRecord() ? numberEdit() : nullptr;
    // Without a format or a number there is nothing to compare.
    if (!running || running->Format().isEmpty() || running->GetData().trimmed().isEmpty())
        return;
    const QDate runs = running->RunningDate();
    // The same format is written out for both days and the fixed parts around the running figure
    // are compared. With the year and month in the format, a work date of 31 January and a
    // document of 2 February differ and are told; a format with no date in it gives the same parts
    // and nothing is said.
    const ZQRunningPattern byWork = ZQExpandRunningFormat(running->Format(), runs, running->GetDocGroup()),
                           byDate = ZQExpandRunningFormat(running->Format(), day, running->GetDocGroup());
    if (byWork.prefix == byDate.prefix && byWork.suffix == byDate.suffix)
        return;
    SetStatusBarText(ZQRes(QStringLiteral("NUMBER_RUNS_BY_WORK_DATE")).arg(running->GetData().trimmed(), XDateShow(runs), XDateShow(day)));
}

// Called with true before a save and with false after it. The road checks hold the address of a
// member of this form, so the closing call has to come while the form still lives.
void CMyEspeciallyFormView::OnSaveChecks(bool begin)
{
    // Takes away this form's checks and no others: those another form has set stay in place.
    if (ZQRoadChecks() == &m_roadChecks)
        ZQSetRoadChecks(nullptr);
    if (!begin || !m_document.IsDeclared())
        return;
    // The road checks the document's date and number again inside the save:
    // the form's checks need not read them before it.
    m_roadChecks = ZQRoadChecksInside{};
    m_roadChecks.form = this;
    if (auto* date = m_document.dateControl ? GetDlgItemT<CBMergeEdit>(m_document.dateControl) : nullptr) {
        // The day is passed on as open only if the field still holds the one its leave check found
        // open. A date that was set some other way does not match, and openDay stays empty.
        const QDate day = date->GetDate();
        if (day.isValid() && day.toString(QStringLiteral("yyyy/MM/dd")) == m_openDay)
            m_roadChecks.openDay = m_openDay;
    }
    // Only a number the road looks for where the field does: in the header
    // table by its number alone (one numbered within a book is read as ever).
    CBRunningEdit* running = numberEdit();
    if (running && m_document.bookColumn.isEmpty() && m_document.sourceColumn.isEmpty()
        && running->Table().compare(m_document.header, Qt::CaseInsensitive) == 0
        && running->KeyColumn().compare(m_document.number, Qt::CaseInsensitive) == 0) {
        m_roadChecks.number = running;
        // The number counts as drawn only while it is still the one the field proposed; a number
        // typed over it is passed on without that mark.
        if (!running->NextDrawn().isEmpty() && running->GetData() == running->NextDrawn())
            m_roadChecks.drawnNumber = running->NextDrawn();
    }
    ZQSetRoadChecks(&m_roadChecks);
}

bool CMyEspeciallyFormView::LoadedInClosedPeriod(CQRowset& row)
{
    // Fields are counted from 1, so an index of 0 or less means that the row has no DocDate. Such
    // a row, like an undeclared document, is not held to be in a closed period.
    if (!m_document.IsDeclared() || row.FieldIndex(QStringLiteral("DocDate")) <= 0)
        return false;
    return ZQIsInClosedPeriod(DataSource(), ZQNormalizeDate(row.GetFieldValue(QStringLiteral("DocDate"))));
}

void CMyEspeciallyFormView::OnClearData()
{
    // The day found open belongs to the document being cleared; kept, it could stand for the next
    // document's date without a look.
    m_openDay.clear();
    KeepChequesOnUndo = 0;
    ClearLotLines();
    ClearSerialLines();
    ClearTaxLines();
    ClearWTaxLines();
    ClearMoneyLines();
    ClearDepositLines();
    ClearGLLines();
    // ClearMoneyLines has zeroed some of these already. ExchangeProfit, TaxAmount and
    // BeforeTaxAmount are reset only here, while ChangeAmount is reset only there.
    PettyCashAmount = SumCashAmount = SumChqAmount = SumCreditAmount = ChargeAmount = SumBankAmount = 0.0;
    ExcessAmount1 = ExcessAmount2 = OtherIncome = OtherExpense = ExchangeProfit = 0.0;
    TaxAmount = BeforeTaxAmount = SumOfWTax = SumOfDeposit1 = SumOfDeposit2 = 0.0;
    // The starting value is 1, not 0 as for the amounts.
    DepositIncTax = 1;
}

void CMyEspeciallyFormView::ClearTaxLines() { TaxList.clear(); }
void CMyEspeciallyFormView::ClearWTaxLines() { WTaxList.clear(); }
void CMyEspeciallyFormView::ClearDepositLines() { DepositList.clear(); }
void CMyEspeciallyFormView::ClearGLLines() { GLList.clear(); }
void CMyEspeciallyFormView::ClearLotLines() { LotList.clear(); }

// The serials are kept in two lists, which have to be emptied together.
void CMyEspeciallyFormView::ClearSerialLines()
{
    SerialList.clear();
    SerialList2.clear();
}

// Zeroes the sums of deposits and of SumOfWTax along with the money, though their lists stay as
// they are. A caller that clears the money lines alone has to work those sums out again.
void CMyEspeciallyFormView::ClearMoneyLines()
{
    PettyCashAmount = SumCashAmount = SumChqAmount = SumCreditAmount = ChargeAmount = SumBankAmount = 0.0;
    ExcessAmount1 = ExcessAmount2 = OtherIncome = OtherExpense = 0.0;
    SumOfWTax = SumOfDeposit1 = SumOfDeposit2 = ChangeAmount = 0.0;
    MoneyList.clear();
}

void CMyEspeciallyFormView::ShowDocStatus(int confirmed, int cancelled, double balance)
{
    const QColor white(255, 255, 255);
    // The first case that fits wins: cancelled, then settled, then confirmed, then new. A
    // cancelled document with nothing left to pay shows CC. A new record passes a balance of 1.0
    // so that it shows N and not 0.00. The tips below test in the same order and must be changed
    // together with this.
    if (cancelled == 1)
        SetDocStatus(QStringLiteral("CC"), white, QColor(255, 0, 0));
    else if (IsDoubleEqual(balance, 0.0, 2))
        SetDocStatus(QStringLiteral("0.00"), white, QColor(128, 64, 0));
    else if (confirmed == 1)
        SetDocStatus(QStringLiteral("CF"), white, QColor(0, 128, 128));
    else
        SetDocStatus(QStringLiteral("N"), QColor(0, 0, 0), white);
    // The mark is a code; pointed at, it says what it means.
    const char* tip = cancelled == 1                          ? "DOC_STATUS_CANCELLED_TIP"
                      : IsDoubleEqual(balance, 0.0, 2)        ? "DOC_STATUS_SETTLED_TIP"
                      : confirmed == 1                        ? "DOC_STATUS_CONFIRMED_TIP"
                                                              : "DOC_STATUS_NEW_TIP";
    DocStatusLabel()->setToolTip(ZQRes(QString::fromLatin1(tip)));
}

// --- side-record services -------------------------------------------------------------------------

bool CMyEspeciallyFormView::LoadOutputTaxLines(int saveFrom, const QString& docNo, int source)
{
    // The pattern of the services that follow: the side list does the work on its own records, and
    // the form adds a fresh context and returns its answer unchanged.
    return sideCall([&] { return TaxLines.LoadOutputTaxLines(saveFrom, docNo, source); });
}
bool CMyEspeciallyFormView::LoadInputTaxLines(int saveFrom, const QString& docNo, int source)
{
    return sideCall([&] { return TaxLines.LoadInputTaxLines(saveFrom, docNo, source); });
}
bool CMyEspeciallyFormView::SaveOutputTaxLines(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                               const QString& docDate, const QString& partyCode, int process,
                                               int source, const QString& defaultTaxGroup)
{
    return sideCall([&] {
        // The application's multi-currency setting is added here, while WriteTaxLines leaves that
        // choice to its caller.
        return TaxLines.SaveOutputTaxLines(saveFrom, keyDocNo, docNo, docDate, partyCode, process, source,
                                           defaultTaxGroup, ZQApp().IsMultiCurrency);
    });
}
bool CMyEspeciallyFormView::SaveInputTaxLines(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                              const QString& docDate, const QString& partyCode, int process,
                                              int source, const QString& defaultTaxGroup)
{
    return sideCall([&] {
        return TaxLines.SaveInputTaxLines(saveFrom, keyDocNo, docNo, docDate, partyCode, process, source,
                                          defaultTaxGroup, ZQApp().IsMultiCurrency);
    });
}
bool CMyEspeciallyFormView::CancelOutputTax(int saveFrom, const QString& docNo, int source)
{
    return sideCall([&] { return TaxLines.CancelOutputTax(saveFrom, docNo, source); });
}
bool CMyEspeciallyFormView::CancelInputTax(int saveFrom, const QString& docNo, int source)
{
    return sideCall([&] { return TaxLines.CancelInputTax(saveFrom, docNo, source); });
}
bool CMyEspeciallyFormView::DeleteOutputTax(int saveFrom, const QString& docNo, int source)
{
    return sideCall([&] { return TaxLines.DeleteOutputTax(saveFrom, docNo, source); });
}
bool CMyEspeciallyFormView::DeleteInputTax(int saveFrom, const QString& docNo, int source)
{
    return sideCall([&] { return TaxLines.DeleteInputTax(saveFrom, docNo, source); });
}

bool CMyEspeciallyFormView::LoadARWTaxList(int saveFrom, const QString& docNo)
{
    return sideCall([&] { return WTaxLines.LoadARWTaxList(saveFrom, docNo); });
}
bool CMyEspeciallyFormView::LoadAPWTaxList(int saveFrom, const QString& docNo)
{
    return sideCall([&] { return WTaxLines.LoadAPWTaxList(saveFrom, docNo); });
}
bool CMyEspeciallyFormView::SaveARWTaxList(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                           const QString& docDate, const QString& partyCode)
{
    return sideCall([&] { return WTaxLines.SaveARWTaxList(saveFrom, keyDocNo, docNo, docDate, partyCode); });
}
bool CMyEspeciallyFormView::SaveAPWTaxList(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                           const QString& docDate, const QString& partyCode)
{
    return sideCall([&] { return WTaxLines.SaveAPWTaxList(saveFrom, keyDocNo, docNo, docDate, partyCode); });
}
bool CMyEspeciallyFormView::DeleteARWTaxList(int saveFrom, const QString& docNo)
{
    return sideCall([&] { return WTaxLines.DeleteARWTaxList(saveFrom, docNo); });
}
bool CMyEspeciallyFormView::DeleteAPWTaxList(int saveFrom, const QString& docNo)
{
    return sideCall([&] { return WTaxLines.DeleteAPWTaxList(saveFrom, docNo); });
}

bool CMyEspeciallyFormView::LoadARDepositUse(const QString& docNo)
{
    return sideCall([&] { return Deposits.LoadARDepositUse(docNo); });
}
bool CMyEspeciallyFormView::LoadAPDepositUse(const QString& docNo)
{
    return sideCall([&] { return Deposits.LoadAPDepositUse(docNo); });
}
bool CMyEspeciallyFormView::SaveARDepositUse(const QString& keyDocNo, const QString& docNo, const QString& docDate)
{
    return sideCall([&] { return Deposits.SaveARDepositUse(keyDocNo, docNo, docDate); });
}
bool CMyEspeciallyFormView::SaveAPDepositUse(const QString& keyDocNo, const QString& docNo, const QString& docDate)
{
    return sideCall([&] { return Deposits.SaveAPDepositUse(keyDocNo, docNo, docDate); });
}
bool CMyEspeciallyFormView::UndoARDepositUse(const QString& docNo)
{
    return sideCall([&] { return Deposits.UndoARDepositUse(docNo); });
}
bool CMyEspeciallyFormView::UndoAPDepositUse(const QString& docNo)
{
    return sideCall([&] { return Deposits.UndoAPDepositUse(docNo); });
}

bool CMyEspeciallyFormView::LoadRecMoneyList(int saveFrom, const QString& docNo)
{
    return sideCall([&] { return MoneyLines.LoadRecMoneyList(saveFrom, docNo); });
}
bool CMyEspeciallyFormView::LoadPayMoneyList(int saveFrom, const QString& docNo)
{
    return sideCall([&] { return MoneyLines.LoadPayMoneyList(saveFrom, docNo); });
}
bool CMyEspeciallyFormView::SaveRecMoneyList(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                             const QString& docDate, const QString& customerCode,
                                             const QString& currencyCode, double exchangeRate,
                                             const QString& departCode, const QString& saleCode,
                                             const QString& projectCode)
{
    return sideCall([&] {
        return MoneyLines.SaveRecMoneyList(saveFrom, keyDocNo, docNo, docDate, customerCode, currencyCode,
                                           exchangeRate, departCode, saleCode, projectCode);
    });
}
bool CMyEspeciallyFormView::SavePayMoneyList(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                             const QString& docDate, const QString& supplierCode,
                                             const QString& currencyCode, double exchangeRate,
                                             const QString& departCode, const QString& projectCode)
{
    return sideCall([&] {
        return MoneyLines.SavePayMoneyList(saveFrom, keyDocNo, docNo, docDate, supplierCode, currencyCode,
                                           exchangeRate, departCode, projectCode);
    });
}
bool CMyEspeciallyFormView::UndoRecMoney(int saveFrom, const QString& docNo)
{
    return sideCall([&] { return MoneyLines.UndoRecMoney(saveFrom, docNo); });
}
bool CMyEspeciallyFormView::UndoPayMoney(int saveFrom, const QString& docNo)
{
    return sideCall([&] { return MoneyLines.UndoPayMoney(saveFrom, docNo); });
}

bool CMyEspeciallyFormView::LoadSerialTrans(int kind, const QString& docNo)
{
    return sideCall([&] { return Serials.LoadSerialTrans(kind, docNo); });
}
bool CMyEspeciallyFormView::SaveSerialStatus(int kind, const QString& oldDocNo, const QString& docNo,
                                             const QString& docDate, const QString& supplierCode,
                                             const QStringList* lineLocations)
{
    return sideCall([&] { return Serials.SaveSerialStatus(kind, oldDocNo, docNo, docDate, supplierCode, lineLocations); });
}
bool CMyEspeciallyFormView::UndoSerialTrans(int kind, const QString& docNo)
{
    return sideCall([&] { return Serials.UndoSerialTrans(kind, docNo); });
}
bool CMyEspeciallyFormView::LoadLotLines(int kind, const QString& docNo)
{
    return sideCall([&] { return Lots.LoadLotLines(kind, docNo); });
}
bool CMyEspeciallyFormView::SaveLotLines(int kind, const QString& oldDocNo, const QString& docNo, const QString& docDate)
{
    return sideCall([&] { return Lots.SaveLotLines(kind, oldDocNo, docNo, docDate); });
}
bool CMyEspeciallyFormView::UndoLotLines(int kind, const QString& docNo)
{
    return sideCall([&] { return Lots.UndoLotLines(kind, docNo); });
}

// --- GL lines -------------------------------------------------------------------------------------

bool CMyEspeciallyFormView::LoadGLTrans(const QString& docNo, int source)
{
    return sideCall([&] { return GLLines.LoadGLTrans(docNo, source); });
}

void CMyEspeciallyFormView::AddGLLine(const QString& account, const QString& extDescription, const QString& depart,
                                      const QString& project, const QString& allocate, double debit, double credit,
                                      int rowOrder, const QString& job)
{
    // Adds to the list in memory only; SaveGLTrans is the call for storing the voucher's lines.
    GLList.append(_ACCOUNT_LIST(account, extDescription, depart, project, allocate, debit, credit, rowOrder, job));
}

int CMyEspeciallyFormView::EditGLEntries(int mode)
{
    // The GL-lines dialog shows GLList; on OK the list is rebuilt from its lines.
    return OpenNamedDialog(
        QStringLiteral("CLIBDlgAccount"),
        [&](QWidget& d) {
            d.setProperty("ManualKey", IsManualKey != 0 ? 1 : 0);
            d.setProperty("GLFormat", GLFormat);
            d.setProperty("GLAmount1", GLAmount1);
            d.setProperty("GLAmount2", GLAmount2);
            d.setProperty("Mode", mode);
            // The dialog gets the address of the form's own list, not a copy. This holds because
            // the dialog is modal and the list outlives it.
            d.setProperty("GLList", QVariant::fromValue(quintptr(&GLList)));
        },
        [&](QWidget& d) {
            GLAmount1 = d.property("GLAmount1").toDouble();
            GLAmount2 = d.property("GLAmount2").toDouble();
            IsManualKey = d.property("ManualKey").toInt() != 0 ? 1 : 0;
            GLFormat = d.property("GLFormat").toString();
            // Taken into a list of its own before GLList is emptied, so clearing the one cannot
            // touch the lines about to be added. After a cancel this step does not run and the
            // form's entries stay as they were.
            const auto lines = d.property("GLLines").value<QList<_ACCOUNT_LIST>>();
            GLList.clear();
            for (const _ACCOUNT_LIST& a : lines)
                AddGLLine(a.AccountCode, a.ExtDescription, a.DepartCode, a.ProjectCode, a.AllocateCode, a.Debit,
                          a.Credit, a.RowOrder, a.JobCode);
        });
}

bool CMyEspeciallyFormView::SaveGLTrans(const QString& oldDocNo, const QString& docNo, const QString& docDate,
                                        int source, const QString& partnerCode, const QString& description)
{
    return sideCall([&] { return GLLines.SaveGLTrans(oldDocNo, docNo, docDate, source, partnerCode, description); });
}

bool CMyEspeciallyFormView::DeleteGLTrans(const QString& docNo, int source)
{
    return sideCall([&] { return GLLines.DeleteGLTrans(docNo, source); });
}

bool CMyEspeciallyFormView::CancelGLTrans(const QString& docNo, int source, int removeLines)
{
    // The date handed over is today's by this computer's clock, not the document's.
    return sideCall([&] {
        return GLLines.CancelGLTrans(docNo, source, removeLines,
                                     QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    });
}

ZQPostStatus CMyEspeciallyFormView::PostGLNow()
{
    // Posts without the tests, the wait cursor and the failure message of Posting_GL; the caller
    // learns the result from the returned status.
    m_postStatus = GLProcess.PostGLNow(IsManualKey);
    tellUnbalanced();
    return m_postStatus;
}

void CMyEspeciallyFormView::tellUnbalanced()
{
    // Built after the document's own save (its items costed by the processing
    // service, or posted on the clerk's command), a voucher that does not
    // balance is kept unconfirmed; the clerk is told why, to mend the format
    // and post it again.
    if (!GLProcess.m_Unbalanced.isEmpty())
        ZQTellVoucherLeftOut(this, GLProcess.m_Problems);
}

int CMyEspeciallyFormView::Posting_GL()
{
    // Reset first, so that a return before the posting does not leave the status of the document
    // before.
    m_postStatus = ZQPostStatus::Nothing;
    // With no document to post, or a voucher keyed by hand, there is nothing to build, and that
    // counts as success.
    if (GLProcess.m_DocNo.isEmpty() || IsManualKey == 1)
        return 1;
    // A source with no table to read the document from cannot be posted. The status says so, and
    // no message is shown here.
    if (CGLTLSProcess::SourceTable(GLProcess.m_Source).isEmpty()) {
        m_postStatus = ZQPostStatus::NoTable;
        return 0;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Carries what the posting needs from the window while it waits: how to pause, and where to
    // show its progress.
    ZQPostWait wait;
    wait.pause = postWaitPause();
    wait.statusText = [](const QString& text) { SetStatusBarText(text); };
    m_postStatus = GLProcess.PostDocument(IsManualKey, CreateGLTrans(), ZQApp().InventoryMethod, wait);
    // Override cursors are stacked, so each one set needs one restore. It is done before the
    // message, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (m_postStatus == ZQPostStatus::Failed) {
        // The document itself is saved; its voucher is not, and the user must know.
        ZQUi().MessageBox(this, ZQRes("POST_GL_NOT_COMPLETE"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    tellUnbalanced();
    return 1;
}

// --- the document road -------------------------------------------------------------------------

void CMyEspeciallyFormView::DocumentValues(ZQDocValues& values)
{
    // A control id of 0 means that the form declares no number field, and docNo then stays as it
    // came.
    if (m_document.numberControl != 0)
        values.docNo = GetDlgItemText(m_document.numberControl).trimmed();
}

ZQDocumentSides CMyEspeciallyFormView::DocumentSides()
{
    RefreshSideContext();
    // These are pointers to the form's own members, so the result may be used only while the form
    // lives.
    ZQDocumentSides sides{&m_side, &TaxLines, &WTaxLines, &MoneyLines, &Deposits, &Serials, &Lots, &GLLines, &GLProcess};
    // A document that declares no GL group makes no voucher, whatever the form's option or the
    // company's setting says.
    sides.createGLTrans = m_document.glGroup >= 0 ? CreateGLTrans() : 0;
    return sides;
}

// Turns an outcome other than Done into what the clerk sees: a message, the cursor on the place to
// mend, or the document shown again as stored. It runs no work a second time; after a new number
// the clerk has to save again.
void CMyEspeciallyFormView::tellRoadResult(ZQRoadWork work, const QString& storedNo)
{
    // Indexed by the value of ZQRoadWork, so the texts must stand in the order of its values, and
    // a new kind of work needs one in its place.
    static const char* const failKeys[] = {"SAVE_NOT_COMPLETE", "DELETE_NOT_COMPLETE", "CANCEL_NOT_COMPLETE"};
    switch (m_roadResult.outcome) {
    case ZQRoadResult::Done:
        return;
    case ZQRoadResult::Duplicate: {
        // The number is another document's: the next one, or none, as the user says.
        const int answer = ZQUi().MessageBox(this, ZQRes(QStringLiteral("DOCNO_DUPLICATED_TRY")),
                                             ZQUiCaption(), MB_YESNO | MB_ICONQUESTION);
        const int id = m_document.numberControl;
        if (id == 0)
            return;
        // The number field, or the edit inside it that the form registered.
        QWidget* field = GetDlgItem(id);
        auto* running = qobject_cast<CBRunningEdit*>(field);
        if (!running && field)
            running = qobject_cast<CBRunningEdit*>(field->parentWidget());
        // Yes draws the next number of the same group, where the field runs its own numbers. No
        // empties the field, by ClearData for a running field and as plain text for another.
        if (answer == IDYES) {
            if (running)
                running->RunningAgain(running->GetDocGroup());
        } else if (running) {
            running->ClearData();
        } else {
            SetDlgItemText(id, QString());
        }
        GotoDlgCtrl(id);
        return;
    }
    case ZQRoadResult::Stale:
    case ZQRoadResult::Cancelled:
        ZQUi().MessageBox(this, m_roadResult.message, ZQUiCaption(), MB_OK | MB_ICONSTOP);
        // Shown again as it is stored now (or gone).
        if (!storedNo.isEmpty() && !LoadRecord(storedNo)) {
            // The document can no longer be loaded, so the form is emptied and a new record begun;
            // its fields would otherwise show something that is not stored.
            OnClearData();
            BeginNewRecord();
        }
        return;
    case ZQRoadResult::Refused:
        // A refusal may come without words; the cursor is still moved to the field or line it
        // names.
        if (!m_roadResult.message.isEmpty())
            ZQUi().MessageBox(this, m_roadResult.message, ZQUiCaption(), MB_OK | MB_ICONSTOP);
        if (m_roadResult.field != 0)
            GotoDlgCtrl(m_roadResult.field);
        // A line of 0 or more points at a row of the goods grid, and a negative one at none. The
        // grid is not looked for in that case.
        if (CBInputListWnd* grid = m_roadResult.line >= 0 ? RefusedLinesGrid() : nullptr) {
            // The form translates the stored line and column to its grid, and a row outside the
            // grid is ignored. Without a column of its own, the refusal leaves the cursor in the
            // column now selected, or in the first.
            const int row = RefusedLineRow(m_roadResult.line), col = RefusedLineColumn(m_roadResult.lineColumn);
            if (row >= 0 && row < grid->GetRecordCount())
                PutCursorOnCell(*grid, col >= 0 ? col : std::max(0, grid->GetSelectCol()), row);
        }
        break;
    case ZQRoadResult::Failed:
        ZQUi().MessageBox(this, ZQRes(failKeys[int(work)]), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        break;
    }
    // A delete or cancel that did not happen shows the document as stored.
    if (work != ZQRoadWork::Save && !storedNo.isEmpty())
        LoadRecord(storedNo);
}

// Takes the first grid found among the form's children, which suits a form with a single grid of
// lines.
CBInputListWnd* CMyEspeciallyFormView::RefusedLinesGrid() { return findChild<CBInputListWnd*>(); }

int CMyEspeciallyFormView::GoodsLineColumn(const QString& lineColumn, const GoodsLineCols& cols)
{
    // Two names can lead to one grid column: WHCode and FromWH both give the warehouse column.
    // Letter case does not matter, and a name not listed gives -1, which tellRoadResult reads as
    // no column.
    const struct {
        const char* column;
        int col;
    } known[] = {{"ItemCode", cols.item}, {"WHCode", cols.wh},     {"FromWH", cols.wh},     {"ShelfCode", cols.shelf},
                 {"FromShelf", cols.shelf}, {"UnitCode", cols.unit}, {"Qty", cols.qty}};
    for (const auto& k : known)
        if (lineColumn.compare(QLatin1String(k.column), Qt::CaseInsensitive) == 0)
            return k.col;
    return -1;
}

// The one way from the form's commands to the document road. version belongs to the document as it
// was loaded, -1 where it is not on screen, and afterStamp is used by a cancel alone.
ZQRoadResult::Outcome CMyEspeciallyFormView::runRoad(ZQRoadWork work, const QString& docNo, int version,
                                                     const std::function<bool(CQDataSource&)>& afterStamp)
{
    m_roadResult = ZQRoadResult();
    // Events handled during the work can bring a second command here; no second road is started
    // for it.
    if (IsRunning())
        return m_roadResult.outcome;
    if (!DataSource().IsConnect()) {
        ZQUi().MessageBox(this, ZQRes("DB_NOT_CONNECTED"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return m_roadResult.outcome;
    }
    ZQDocValues values;
    DocumentValues(values);
    // A tax number the form gave in DocumentValues goes first; the declared control is read only
    // where that is empty.
    if (values.taxNo.isEmpty() && m_document.taxNumberControl != 0)
        values.taxNo = GetDlgItemText(m_document.taxNumberControl).trimmed();
    ZQDocumentRoad road(m_document, DocumentSides(), *this);
    // Must come after DocumentSides and before the work. While the form counts as running, a
    // refresh of the side context leaves the refusal handler alone, and the road's own stays in
    // force.
    SetRunning(true);
    switch (work) {
    case ZQRoadWork::Save: m_roadResult = road.Save(docNo, version, values); break;
    case ZQRoadWork::Delete: m_roadResult = road.Delete(docNo, version, values); break;
    case ZQRoadWork::Cancel: m_roadResult = road.Cancel(docNo, version, values, afterStamp); break;
    }
    // Ended before the result is told, because tellRoadResult may load the document again and
    // opens message boxes, which is no longer part of the road's work.
    SetRunning(false);
    SetLastSaveAttempts(m_roadResult.attempts);
    if (!m_roadResult.ok())
        tellRoadResult(work, docNo);
    return m_roadResult.outcome;
}

int CMyEspeciallyFormView::SaveDocument()
{
    if (!m_document.IsDeclared())
        return CMyBaseDBFormView::SaveDocument();
    // A new record passes an empty key, since it has no stored version; a loaded one passes the
    // key it was stored under, which may differ from the number now in the field.
    if (runRoad(ZQRoadWork::Save, IsNewRecord() ? QString() : CurrentKey(), LoadedVersion()) != ZQRoadResult::Done)
        return 0;
    // The queue row was written with the document; posting at once wrote the
    // voucher with it too, or does now, after its items' costing, for a
    // voucher that reads their costs.
    m_postStatus = ZQPostStatus::Nothing;
    if (!m_roadResult.voucherLeftOut.isEmpty())
        ZQTellVoucherLeftOut(this, m_roadResult.voucherLeftOut);
    tellRecostedLeftWaiting();
    // A document without a GL group keeps the status Nothing, and so does one with GL lines keyed
    // by hand.
    if (m_document.glGroup >= 0 && !(m_document.glLines && IsManualKey == 1)) {
        // Building again goes before the posted mark: a voucher written with the document and due
        // to be rebuilt takes its status from Posting_GL. If that posting fails the save still
        // returns 1, because the document itself is stored.
        if (m_roadResult.postAgain)
            Posting_GL();
        else if (m_roadResult.posted)
            m_postStatus = ZQPostStatus::Posted;
        else
            m_postStatus = ZQPostStatus::Queued;
    }
    // The lists as stored now, for a form that keeps its document on screen.
    if (!ClearAfterSave())
        LoadRecord(m_roadResult.docNo);
    return 1;
}

QString CMyEspeciallyFormView::SavedStatusText() const
{
    QStringList said{CMyBaseDBFormView::SavedStatusText()};
    // The notices follow the usual text in this order, stock before petty cash, and an empty one
    // leaves no gap.
    for (const QString& notice : {m_roadResult.stockNotice, m_roadResult.pettyCashNotice})
        if (!notice.isEmpty())
            said << notice;
    return said.join(QStringLiteral("  "));
}

int CMyEspeciallyFormView::DeleteDocument()
{
    if (!m_document.IsDeclared())
        return CMyBaseDBFormView::DeleteDocument();
    if (runRoad(ZQRoadWork::Delete, CurrentKey(), LoadedVersion()) != ZQRoadResult::Done)
        return 0;
    // The delete is kept; a warehouse it left below nothing is named.
    if (!m_roadResult.stockNotice.isEmpty())
        SetStatusBarText(m_roadResult.stockNotice);
    tellRecostedLeftWaiting();
    return 1;
}

// The documents of closed periods whose costs the work's costing changed:
// their vouchers wait in the posting queue until their period is opened
// again, which the clerk learns now rather than from the queue some day.
void CMyEspeciallyFormView::tellRecostedLeftWaiting()
{
    if (m_roadResult.recostedLeftWaiting.isEmpty())
        return;
    ZQUi().MessageBox(this, ZQWithProblemLines(ZQRes(QStringLiteral("RECOSTED_LEFT_WAITING")), m_roadResult.recostedLeftWaiting),
                      ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
}

// --- cancel, confirm, print count ---------------------------------------------------------------

int CMyEspeciallyFormView::CancelDocument(const QString& tableName, const QString& docNo)
{
    // Stops without a message of this method's own when IsPostGL(1) answers yes.
    if (IsPostGL(1))
        return 0;
    CZQSWinApp& app = ZQApp();
    if (!app.IsAdministrator() && app.ZQOption[14] != 1) {
        ShowNoRight();
        return 0;
    }
    CQDataSource& ds = DataSource();
    // A table name cannot be bound as a parameter and is put into the SQL text, so nothing but a
    // plain identifier is let through.
    if (!ZQIsIdentifier(tableName))
        return 0;
    if (readNumber(QStringLiteral("SELECT IsCancel FROM %1 WHERE DocNo = ?").arg(tableName), {docNo}) == 1) {
        ZQUi().MessageBox(this, ZQRes("MSG_CANNOT_CANCEL"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    QString answer;
    // The clerk has to type the word YES. Letter case and blanks around it do not matter, and any
    // other answer leaves the document as it is.
    if (!ZQUi().GetText(this, ZQRes("CANCEL_DOC_CAPTION"), ZQRes("CANCEL_DOC_ASK").arg(docNo), answer)
        || answer.trimmed().compare(QStringLiteral("YES"), Qt::CaseInsensitive) != 0)
        return 0;
    const QString table = tableName.toUpper();
    // The receipt's and the payment's cheques take the cancelled state with the document.
    auto chequeStatus = [table, docNo](CQDataSource& d) {
        // The updates fail on a negative result only: a document without cheques changes 0 rows
        // and is still cancelled.
        if (table == QLatin1String("ZQRECEIPT1"))
            return d.Execute(QStringLiteral("UPDATE ZQChqIn SET Status = 4 WHERE DocNo = ?"), {docNo}) >= 0;
        if (table == QLatin1String("ZQPAYMENT"))
            return d.Execute(QStringLiteral("UPDATE ZQChqOut SET Status = 2 WHERE DocNo = ?"), {docNo}) >= 0;
        return true;
    };
    // The form's own declared document is cancelled by the road, which also takes care of its side
    // records. Any other table goes through RecCancel with the stamp below.
    if (m_document.IsDeclared() && tableName.compare(m_document.header, Qt::CaseInsensitive) == 0) {
        // The loaded version belongs to the document on screen. For another number, or on a new
        // record, there is none to compare and -1 is passed.
        const bool loaded = docNo == CurrentKey() && !IsNewRecord();
        if (runRoad(ZQRoadWork::Cancel, docNo, loaded ? LoadedVersion() : -1, chequeStatus) != ZQRoadResult::Done)
            return 0;
        tellRecostedLeftWaiting();
        OnClearData();
        SetNewRecord(1);
        BeginNewRecord();
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("COMPLETE_DONE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    auto stamp = [&]() {
        ZQSideFields f;
        // A table without the CancelCode column is marked with IsCancel alone.
        const bool stamps = ds.Dialect().ColumnExists(ds, tableName, QStringLiteral("CancelCode"));
        if (stamps) {
            f.Add(QStringLiteral("CancelCode"), app.UserCode);
            f.Add(QStringLiteral("CancelDateTime"), ZQPostingStamp());
        }
        f.Add(QStringLiteral("IsCancel"), 1);
        // Stamped only while it is live: a second cancel of the same document changes nothing.
        if (f.Update(ds, tableName, QStringLiteral("DocNo = ? AND COALESCE(IsCancel, 0) = 0"), {docNo}) != 1)
            return false;
        // Part of the same step as the stamp, so a failure with the cheques makes the whole step
        // answer false.
        return chequeStatus(ds);
    };
    if (!RecCancel(docNo, stamp))
        return 0;
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("COMPLETE_DONE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    OnBeginNewRecord();
    ProposeGroupNumber();
    return 1;
}

int CMyEspeciallyFormView::ConfirmDocument(const QString& tableName, const QString& docNo, const QString& keyField)
{
    CZQSWinApp& app = ZQApp();
    if (!app.IsAdministrator() && app.ZQOption[8] != 1) {
        ShowNoRight();
        return 0;
    }
    // An empty key field means DocNo.
    const QString key = keyField.isEmpty() ? QStringLiteral("DocNo") : keyField;
    if (!ZQIsIdentifier(tableName) || !ZQIsIdentifier(key))
        return 0;
    if (readNumber(QStringLiteral("SELECT IsConfirm FROM %1 WHERE %2 = ?").arg(tableName, key), {docNo}) == 1) {
        ZQUi().MessageBox(this, ZQRes("MSG_CANNOT_CONFIRM"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    QString answer;
    if (!ZQUi().GetText(this, ZQRes("CONFIRM_DOC_CAPTION"), ZQRes("CONFIRM_DOC_ASK").arg(docNo), answer)
        || answer.trimmed().compare(QStringLiteral("YES"), Qt::CaseInsensitive) != 0)
        return 0;
    CQDataSource& ds = DataSource();
    // Who confirmed, when, and the mark itself are written in one update within a unit of work, so
    // a document is not left confirmed without its stamp where the table has the columns.
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        ZQSideFields f;
        if (ds.Dialect().ColumnExists(ds, tableName, QStringLiteral("ConfirmCode"))) {
            f.Add(QStringLiteral("ConfirmCode"), app.UserCode);
            f.Add(QStringLiteral("ConfirmDateTime"), ZQPostingStamp());
        }
        f.Add(QStringLiteral("IsConfirm"), 1);
        // No row with this key makes the unit fail, and the clerk is told. Unlike the cancel, more
        // than one row under the key is accepted.
        return f.Update(ds, tableName, key + QStringLiteral(" = ?"), {docNo}) >= 1;
    });
    if (!ok)
        return 0;
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("COMPLETE_DONE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    // A new record begins as after a cancel: the record commands follow it.
    OnClearData();
    // Set before BeginNewRecord, as in CancelDocument, so the form no longer counts the confirmed
    // document as the one loaded.
    SetNewRecord(1);
    BeginNewRecord();
    return 1;
}

bool CMyEspeciallyFormView::IncPrintCount(const QString& fromNo, const QString& toNo, const QString& tableName,
                                          const QString& keyField, const QPair<QString, QVariant>& also)
{
    const QString key = keyField.isEmpty() ? QStringLiteral("DocNo") : keyField;
    // These names become part of the SQL text. also may have an empty name, which means there is
    // no further condition.
    if (!ZQIsIdentifier(tableName) || !ZQIsIdentifier(key) || (!also.first.isEmpty() && !ZQIsIdentifier(also.first)))
        return false;
    CQDataSource& ds = DataSource();
    // A count that is still null reads as 0, so the first print makes it 1.
    const QString set = QStringLiteral("UPDATE %1 SET PrintCount = COALESCE(PrintCount, 0) + 1 WHERE ").arg(tableName);
    const QString and_ = also.first.isEmpty() ? QString() : QStringLiteral(" AND %1 = ?").arg(also.first);
    // The values are added after the document numbers, in the order of the question marks in the
    // statement.
    const QVariantList more = also.first.isEmpty() ? QVariantList() : QVariantList{also.second};
    auto run = [&]() {
        if (fromNo == toNo)
            return ds.Execute(set + key + QStringLiteral(" = ?") + and_, QVariantList{fromNo} + more) >= 0;
        // Both ends of the range are counted. A range that matches no row is not a failure.
        return ds.Execute(set + key + QStringLiteral(" BETWEEN ? AND ?") + and_, QVariantList{fromNo, toNo} + more) >= 0;
    };
    // Inside a unit of work already open the count belongs to it and is kept or undone with it;
    // otherwise it gets one of its own.
    return ds.InUnitOfWork() ? run() : ZQRunUnitOfWork(ds, run);
}

// --- dialogs of other modules ---------------------------------------------------------------------

int CMyEspeciallyFormView::OpenNamedDialog(const QString& className, const std::function<void(QWidget&)>& setup,
                                           const std::function<void(QWidget&)>& takeBack)
{
    // The dialog is made by its class name, so this form needs nothing of the module that holds
    // it. A name that is not registered gives no widget.
    QWidget* w = ZQViewFactory::Has(className) ? ZQViewFactory::Create(className) : nullptr;
    auto* dlg = qobject_cast<CBaseDialog*>(w);
    if (!dlg) {
        // A widget of another kind was made for this call and has no other owner here, so it is
        // deleted; for a null pointer this does nothing.
        delete w;
        ZQUi().MessageBox(this, ZQRes("DIALOG_NOT_BUILT").arg(className), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // Keeps the dialog alive until takeBack has read its properties, and deletes it on every way
    // out.
    std::unique_ptr<CBaseDialog> owner(dlg);
    if (setup)
        setup(*dlg);
    const int r = dlg->DoModal();
    // setup has run before the dialog opened; takeBack runs after OK only, so a cancel carries
    // nothing back to the form.
    if (r == IDOK && takeBack)
        takeBack(*dlg);
    return r;
}

// --- further side-record services -------------------------------------------------------------------

namespace {
// Puts printed rows into a table item, one table row each.
void fillTable(CZQTableItem* item, const ZQPrintRows& rows)
{
    if (!item)
        return;
    // The cells of a row go in first and AddNewRow closes it, so a row without any cells still
    // takes a row of the table.
    for (const ZQPrintRow& row : rows) {
        for (const auto& [variable, text] : row)
            item->InsertData(variable, text);
        item->AddNewRow();
    }
}

QStringList tableVariables(const CZQTableItem* item)
{
    // The names come in the order of the layout's columns and tell the side list which values to
    // give. A null item gives no names, and fillTable ignores it too, so the print methods need no
    // test of their own.
    QStringList out;
    if (item)
        for (int i = 0; i < item->GetColSize(); ++i)
            out << item->GetColVariable(i);
    return out;
}
} // namespace

bool CMyEspeciallyFormView::LoadTaxLines(const QString& table, int saveFrom, const QString& docNo, int source)
{
    return sideCall([&] { return TaxLines.LoadTaxLines(table, saveFrom, docNo, source); });
}
bool CMyEspeciallyFormView::WriteTaxLines(int isInput, int saveFrom, const QString& keyDocNo, const QString& docNo,
                                          const QString& docDate, const QString& partyCode, int process, int source,
                                          const QString& defaultTaxGroup, int isMultiCurrency)
{
    return sideCall([&] {
        return TaxLines.WriteTaxLines(isInput, saveFrom, keyDocNo, docNo, docDate, partyCode, process, source,
                                      defaultTaxGroup, isMultiCurrency);
    });
}
bool CMyEspeciallyFormView::LoadVoucherOutputTaxLines(const QString& bookCode, const QString& docNo, int source)
{
    return sideCall([&] { return TaxLines.LoadVoucherOutputTaxLines(bookCode, docNo, source); });
}
bool CMyEspeciallyFormView::LoadVoucherInputTaxLines(const QString& bookCode, const QString& docNo, int source)
{
    return sideCall([&] { return TaxLines.LoadVoucherInputTaxLines(bookCode, docNo, source); });
}
bool CMyEspeciallyFormView::SaveVoucherOutputTaxLines(const QString& keyDocNo, const QString& docNo,
                                                      const QString& taxSource, const QString& bookCode,
                                                      const QString& docDate, const QString& partyCode, int process)
{
    return sideCall([&] {
        return TaxLines.SaveVoucherOutputTaxLines(keyDocNo, docNo, taxSource, bookCode, docDate, partyCode, process);
    });
}
bool CMyEspeciallyFormView::SaveVoucherInputTaxLines(const QString& keyDocNo, const QString& docNo,
                                                     const QString& taxSource, const QString& bookCode,
                                                     const QString& docDate, const QString& partyCode, int process)
{
    return sideCall([&] {
        return TaxLines.SaveVoucherInputTaxLines(keyDocNo, docNo, taxSource, bookCode, docDate, partyCode, process);
    });
}
bool CMyEspeciallyFormView::DeleteTempOutputTax(const QString& bookCode, const QString& docNo)
{
    return sideCall([&] { return TaxLines.DeleteTempOutputTax(bookCode, docNo); });
}
bool CMyEspeciallyFormView::DeleteTempInputTax(const QString& bookCode, const QString& docNo)
{
    return sideCall([&] { return TaxLines.DeleteTempInputTax(bookCode, docNo); });
}
void CMyEspeciallyFormView::SetSingleTaxLine(const QString& taxNo, const QString& taxDate, double taxRate,
                                             double beforeTaxAmount, double exceptTaxAmount, double taxAmount,
                                             const QString& shortTaxDesc, const QString& taxGroup, double zeroTaxAmount)
{
    // Passed on without a refresh of the context, as are the two readers of the first line below.
    TaxLines.SetSingleTaxLine(taxNo, taxDate, taxRate, beforeTaxAmount, exceptTaxAmount, taxAmount, shortTaxDesc,
                              taxGroup, zeroTaxAmount);
}
void CMyEspeciallyFormView::GetFirstTaxLine(double& beforeTaxAmount, double& taxAmount, QString& taxNo,
                                            QString& taxDate) const
{
    TaxLines.GetFirstTaxLine(beforeTaxAmount, taxAmount, taxNo, taxDate);
}
int CMyEspeciallyFormView::GetFirstTaxLineRecord(_MULTITAX_LIST& out) const { return TaxLines.GetFirstTaxLineRecord(out); }
ZQTaxList CMyEspeciallyFormView::DetachTaxLines() { return TaxLines.DetachTaxLines(); }

void CMyEspeciallyFormView::FillPrintOutputTaxLines(CZQTableItem* item, int saveFrom, const QString& docNo)
{
    // Refreshed by hand, since the answer is a set of rows and not the yes or no that sideCall
    // returns.
    RefreshSideContext();
    fillTable(item, TaxLines.FillPrintOutputTaxLines(tableVariables(item), saveFrom, docNo));
}
void CMyEspeciallyFormView::FillPrintInputTaxLines(CZQTableItem* item, int saveFrom, const QString& docNo)
{
    RefreshSideContext();
    fillTable(item, TaxLines.FillPrintInputTaxLines(tableVariables(item), saveFrom, docNo));
}
void CMyEspeciallyFormView::FillPrintTaxLines(CZQTableItem* item, const QString& table, int kind, const QString& docNo)
{
    RefreshSideContext();
    fillTable(item, TaxLines.FillPrintTaxLines(tableVariables(item), table, kind, docNo));
}

void CMyEspeciallyFormView::AppendCurrencySymbol(QString& amountText)
{
    // Where a condition here or below is not met the amount keeps its plain text: an empty amount,
    // a company without several currencies, no current record, or a table without CurrencyCode.
    if (amountText.isEmpty() || ZQApp().IsMultiCurrency != 1)
        return;
    const QString table = MainTable();
    const QString key = KeyField().isEmpty() ? QStringLiteral("DocNo") : KeyField();
    CQDataSource& ds = DataSource();
    if (!ZQIsIdentifier(table) || !ZQIsIdentifier(key) || CurrentKey().isEmpty()
        || !ds.Dialect().ColumnExists(ds, table, QStringLiteral("CurrencyCode")))
        return;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT CurrencyCode FROM %1 WHERE %2 = ?").arg(table, key), {CurrentKey()})
        || rs.IsEOF())
        return;
    // The currency is read from the stored row, not from the form's fields, so a change not yet
    // saved does not show.
    const QString currency = rs.GetFieldValue(1);
    if (!currency.isEmpty())
        amountText += GetCurrencySumbol(currency);
}

bool CMyEspeciallyFormView::LoadWTaxList(const QString& table, int saveFrom, const QString& docNo)
{
    return sideCall([&] { return WTaxLines.LoadWTaxList(table, saveFrom, docNo); });
}
bool CMyEspeciallyFormView::SaveWTaxList(int isPayable, int saveFrom, const QString& keyDocNo, const QString& docNo,
                                         const QString& docDate, const QString& partyCode)
{
    return sideCall([&] { return WTaxLines.SaveWTaxList(isPayable, saveFrom, keyDocNo, docNo, docDate, partyCode); });
}
int CMyEspeciallyFormView::CountARWTaxLines(int saveFrom, const QString& docNo)
{
    RefreshSideContext();
    return WTaxLines.CountARWTaxLines(saveFrom, docNo);
}
int CMyEspeciallyFormView::CountAPWTaxLines(int saveFrom, const QString& docNo)
{
    RefreshSideContext();
    return WTaxLines.CountAPWTaxLines(saveFrom, docNo);
}
int CMyEspeciallyFormView::CountWTaxLines(const QString& table, int saveFrom, const QString& docNo)
{
    RefreshSideContext();
    return WTaxLines.CountWTaxLines(table, saveFrom, docNo);
}
void CMyEspeciallyFormView::FillPrintARWTaxLines(CZQTableItem* item, int saveFrom, const QString& docNo)
{
    RefreshSideContext();
    fillTable(item, WTaxLines.FillPrintARWTaxLines(tableVariables(item), saveFrom, docNo));
}
void CMyEspeciallyFormView::FillPrintAPWTaxLines(CZQTableItem* item, int saveFrom, const QString& docNo)
{
    RefreshSideContext();
    fillTable(item, WTaxLines.FillPrintAPWTaxLines(tableVariables(item), saveFrom, docNo));
}
void CMyEspeciallyFormView::FillPrintBillItemLines(CZQTableItem* item, int recType, const QString& docNo)
{
    RefreshSideContext();
    // Made for this call only, unlike the side lists, which are members of the form.
    const ZQSideReceiptItems items(m_side);
    fillTable(item, items.FillPrintBillItemLines(tableVariables(item), recType, docNo, [this](const QString& name) {
        // Names the receipt lines do not know themselves are asked of the form, which gives its
        // answer through the second argument. An unanswered name stays an empty text.
        QString value;
        GetOwnerVariableData(name, value);
        return value;
    }));
}
void CMyEspeciallyFormView::FillPrintWTaxLines(CZQTableItem* item, const QString& table, int kind,
                                               const QString& docNo)
{
    RefreshSideContext();
    fillTable(item, WTaxLines.FillPrintWTaxLines(tableVariables(item), table, kind, docNo));
}

bool CMyEspeciallyFormView::LoadDepositUse(const QString& table, const QString& docNo)
{
    return sideCall([&] { return Deposits.LoadDepositUse(table, docNo); });
}
bool CMyEspeciallyFormView::SaveDepositUse(int isSupplier, const QString& keyDocNo, const QString& docNo,
                                           const QString& docDate)
{
    return sideCall([&] { return Deposits.SaveDepositUse(isSupplier, keyDocNo, docNo, docDate); });
}

bool CMyEspeciallyFormView::LoadMoneyList(const QString& table, int saveFrom, const QString& docNo)
{
    return sideCall([&] { return MoneyLines.LoadMoneyList(table, saveFrom, docNo); });
}
bool CMyEspeciallyFormView::SaveMoneyLines(int mode, int saveFrom, const QString& keyDocNo, const QString& docNo,
                                           const QString& docDate, const QString& partyCode,
                                           const QString& currencyCode, double exchangeRate,
                                           const QString& departCode, const QString& saleCode,
                                           const QString& projectCode)
{
    return sideCall([&] {
        return MoneyLines.SaveMoneyLines(mode, saveFrom, keyDocNo, docNo, docDate, partyCode, currencyCode,
                                         exchangeRate, departCode, saleCode, projectCode);
    });
}
int CMyEspeciallyFormView::IsPaymentBalanced(int mode, double netAmount)
{
    RefreshSideContext();
    return MoneyLines.IsPaymentBalanced(mode, netAmount);
}
bool CMyEspeciallyFormView::LoadPayMoney2List(int saveFrom, const QString& docNo)
{
    return sideCall([&] { return MoneyLines.LoadPayMoney2List(saveFrom, docNo); });
}
bool CMyEspeciallyFormView::SavePayMoney2List(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                              const QString& docDate, const QString& supplierCode,
                                              const QString& currencyCode, double exchangeRate,
                                              const QString& departCode, const QString& projectCode)
{
    return sideCall([&] {
        return MoneyLines.SavePayMoney2List(saveFrom, keyDocNo, docNo, docDate, supplierCode, currencyCode,
                                            exchangeRate, departCode, projectCode);
    });
}
bool CMyEspeciallyFormView::UndoPayMoney2(int saveFrom, const QString& docNo)
{
    return sideCall([&] { return MoneyLines.UndoPayMoney2(saveFrom, docNo); });
}
bool CMyEspeciallyFormView::UpdateChqOnHand(int isSupplier, const QString& code, double amount, int sign)
{
    return sideCall([&] { return MoneyLines.UpdateChqOnHand(isSupplier, code, amount, sign); });
}

// --- printed GL lines ---------------------------------------------------------------------------------

void CMyEspeciallyFormView::FillPrintGLLines(CZQTableItem* item, const QString& docNo, const QString&, int source)
{
    if (!item)
        return;
    CQRowset rs(DataSource());
    // GetMaxDataFromMainTable counts the slip's rows by the same two conditions, so a change to
    // one query has to be made in the other.
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQTransSub WHERE DocNo = ? AND Source = ? ORDER BY LineNumber"),
                 {docNo, source}))
        return;
    const int dec = ZQApp().AmountPoint;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        for (int i = 0; i < item->GetColSize(); ++i) {
            const QString variable = item->GetColVariable(i);
            // Every column is first read under its own name. The amounts are then put into the
            // company's decimals, and the name columns are replaced by a look-up from the code
            // stored in the row.
            QString value = rs.GetFieldValue(variable);
            // Commas are taken out before the text is read as a number: 1,234.5 is read as 1234.5
            // and then rounded to the amount decimals.
            if (variable == QLatin1String("DEBIT") || variable == QLatin1String("CREDIT"))
                value = MoneyType(MoneyValue(value.remove(QLatin1Char(',')), dec), dec);
            else if (variable == QLatin1String("DEPART_NAME"))
                value = OLEDBGetMasterName(QStringLiteral("ZQDepartment"), rs.GetFieldValue("DepartCode"));
            else if (variable == QLatin1String("PROJECT_NAME"))
                value = OLEDBGetMasterName(QStringLiteral("ZQProject"), rs.GetFieldValue("ProjectCode"));
            else if (variable == QLatin1String("ALLOCATE_NAME"))
                value = OLEDBGetMasterName(QStringLiteral("ZQAllocate"), rs.GetFieldValue("AllocateCode"));
            item->InsertData(variable, value);
        }
        // Given for each row, whether or not the layout has a column of this name.
        item->InsertData(QStringLiteral("ACCOUNTNAME"), GetAccountName(rs.GetFieldValue("AccountCode")));
        item->AddNewRow();
    }
}

// --- printing of a declared document -----------------------------------------------------------

void CMyEspeciallyFormView::FillPrintChequeLines(CZQTableItem* item, bool paid, int saveFrom, const QString& docNo)
{
    CQRowset rs(DataSource());
    // PaymentType 2 picks the cheques out of the document's money lines. paid chooses the table:
    // money given out, or money taken in.
    if (!item || !rs.Open(QStringLiteral("SELECT * FROM %1 WHERE PaymentType = 2 AND SaveFrom = ? AND DocNo = ? ORDER BY LineNumber")
                              .arg(paid ? QStringLiteral("ZQPayMoney") : QStringLiteral("ZQRecMoney")),
                          {saveFrom, docNo}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        for (int i = 0; i < item->GetColSize(); ++i) {
            const QString v = item->GetColVariable(i);
            // Fields are counted from 1, so this passes over layout variables that are not fields
            // of the table. Those for the cheques are given by name below.
            if (rs.FieldIndex(v) > 0)
                item->InsertData(v, rs.GetFieldValue(v));
        }
        const QString bank = rs.GetFieldValue("BankCode").trimmed(), branch = rs.GetFieldValue("BankBranchCode").trimmed();
        // The layout's names differ from the stored ones: RefNo holds the cheque's number and
        // RefDate its due date, while CHQ_DATE is the date of the line.
        item->InsertData(QStringLiteral("CHQ_NO"), rs.GetFieldValue("RefNo"));
        item->InsertData(QStringLiteral("CHQ_DATE"), rs.GetFieldValue("DocDate"));
        item->InsertData(QStringLiteral("CHQDUE_DATE"), rs.GetFieldValue("RefDate"));
        item->InsertData(QStringLiteral("BANK_CODE"), bank);
        item->InsertData(QStringLiteral("CHQ_BANK"), OLEDBGetMasterName(QStringLiteral("ZQBank"), bank));
        item->InsertData(QStringLiteral("BANK_BANKBRANCHCODE"), branch);
        item->InsertData(QStringLiteral("CHQ_BANKBRANCH"), OLEDBGetMasterName(QStringLiteral("ZQBankBranch"), branch));
        item->InsertData(QStringLiteral("CHQ_AMOUNT"), MoneyType(rs.GetFieldValueDouble(QStringLiteral("PayAmount")), ZQApp().AmountPoint));
        item->AddNewRow();
    }
}

int CMyEspeciallyFormView::TableData(CZQTableItem* item, const QString& tableName)
{
    const ZQDocumentDecl& d = m_document;
    // The number comes from the row being printed, not from the form's field, which may show
    // another document.
    const QString docNo = PrintRowset().GetFieldValue(d.number.isEmpty() ? KeyField() : d.number);
    if (!item || !d.IsDeclared() || docNo.isEmpty())
        return 0;
    // A table is filled only if the document declares that side, where a negative number means it
    // has none. An unknown name, or a side not declared, returns 0.
    if (tableName == QLatin1String("SLIP_TABLE") && d.glGroup >= 0) {
        FillPrintGLLines(item, docNo, QString(), d.glSource);
        return 1;
    }
    if (tableName == QLatin1String("SERIAL_TABLE") && d.serialKind >= 0) {
        FillPrintSerialLines(item, d.serialKind, docNo, QString(), -1, SerialPrintSelection);
        return 1;
    }
    // The cheques of the money the document paid or took.
    if (tableName == QLatin1String("CHQ_TABLE") && (d.payMoneyFrom >= 0 || d.recMoneyFrom >= 0)) {
        // A document that declares both money paid and money taken prints the cheques it paid.
        FillPrintChequeLines(item, d.payMoneyFrom >= 0, d.payMoneyFrom >= 0 ? d.payMoneyFrom : d.recMoneyFrom, docNo);
        return 1;
    }
    if (tableName == QLatin1String("WTAX_TABLE") && (d.arWTaxFrom >= 0 || d.apWTaxFrom >= 0)) {
        if (d.arWTaxFrom >= 0)
            FillPrintARWTaxLines(item, d.arWTaxFrom, docNo);
        else
            FillPrintAPWTaxLines(item, d.apWTaxFrom, docNo);
        return 1;
    }
    return 0;
}

void CMyEspeciallyFormView::OnPrintForm()
{
    QString keyField, docNo;
    // The clerk is asked before the base class prints, because both the count of serial rows and
    // the rows themselves depend on the selection made here.
    if (ZQDlgOptions().SelectPrintSerial == 1 && m_document.IsDeclared() && m_document.serialKind >= 0
        && GetPrepareFormData(keyField, docNo))
        for (const QString& lines : m_document.lines)
            if (CLIBDlgSelectPrintSerial::CountSerialLines(DataSource(), lines, docNo) > 0) {
                // The selection made last is handed in again. The first table of lines with
                // serials is the one asked about, so there is one question for a print.
                SerialPrintSelection =
                    CLIBDlgSelectPrintSerial::AskForDocument(DataSource(), lines, docNo, SerialPrintSelection, this);
                break;
            }
    CMyBaseDBFormView::OnPrintForm();
}

// Tells the print how many rows to expect. Each case has to count what the matching fill method
// gives, or rows would be missing or left blank.
long CMyEspeciallyFormView::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    const ZQDocumentDecl& d = m_document;
    const QString docNo = rs.GetFieldValue(d.number.isEmpty() ? KeyField() : d.number);
    if (!d.IsDeclared() || docNo.isEmpty())
        return CMyBaseDBFormView::GetMaxDataFromMainTable(table, rs);
    switch (ZQPrintKind(table)) {
    case ZQPrintKind::Slip: {
        if (d.glGroup < 0)
            return 0;
        // A count that cannot be read gives 0 rows.
        CQRowset n(DataSource());
        return n.Open(QStringLiteral("SELECT COUNT(*) FROM ZQTransSub WHERE DocNo = ? AND Source = ?"), {docNo, d.glSource})
                       && !n.IsEOF()
                   ? n.GetFieldValueInt(1)
                   : 0;
    }
    case ZQPrintKind::Serial:
        return d.serialKind >= 0 ? CountSerialPrintLines(d.serialKind, docNo, SerialPrintSelection) : 0;
    case ZQPrintKind::WTax:
        // The order of the two tests is that of TableData, so a document that declares both sides
        // counts the one it prints.
        return d.arWTaxFrom >= 0   ? CountARWTaxLines(d.arWTaxFrom, docNo)
               : d.apWTaxFrom >= 0 ? CountAPWTaxLines(d.apWTaxFrom, docNo)
                                   : 0;
    case ZQPrintKind::Document:
        break;
    }
    long lines = 0;
    if (m_printByWarehouse) {
        // The lines of the warehouse printing, as OpenPrintLines gives them.
        CQRowset l(DataSource());
        // Counted by walking the rows, so that the number comes from the very query the print
        // uses.
        if (OpenPrintLines(l, docNo))
            for (; !l.IsEOF(); l.FetchRow())
                ++lines;
    } else {
        lines = CMyBaseDBFormView::GetMaxDataFromMainTable(table, rs);
    }
    // Serials printed among the lines take rows of their own: 5 lines with 8 serial rows make 13.
    if (IsPrintSerial() && d.serialKind >= 0)
        lines += CountSerialPrintLines(d.serialKind, docNo, SerialPrintSelection);
    return lines;
}

// --- parallel unit ------------------------------------------------------------------------------------

int CMyEspeciallyFormView::AskParallelUnit(const QString& itemCode, QString& unit1, QString& unit2, double& qty1,
                                           double& qty2, double& price2, int showPrice)
{
    const QString unitType =
        OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("UnitType"), itemCode);
    // Only an item of UnitType 2 has a parallel unit. For others the arguments are left untouched.
    if (unitType.toInt() != 2)
        return 0;
    // price2 is not cleared with the rest, so a caller that gets 0 should not take it as a price
    // given here.
    auto clear = [&] {
        unit1.clear();
        unit2.clear();
        qty1 = qty2 = 0.0;
    };
    // With the mode off the pair is emptied, so that no units from before stay on the line.
    if (ZQApp().ParallelUnitMode == 0) {
        clear();
        return 0;
    }
    CMyDlgUnitParallel dlg(this);
    dlg.ShowPrice = showPrice;
    dlg.Unit1 = unit1;
    dlg.Unit2 = unit2;
    dlg.Qty1 = qty1;
    dlg.Qty2 = qty2;
    dlg.Price2 = price2;
    dlg.ItemCode = itemCode;
    // A cancel gives up the pair and does not keep the former one; 1 is returned after OK alone.
    if (dlg.DoModal() != IDOK) {
        clear();
        return 0;
    }
    unit1 = dlg.Unit1;
    unit2 = dlg.Unit2;
    qty1 = dlg.Qty1;
    qty2 = dlg.Qty2;
    price2 = dlg.Price2;
    return 1;
}

void CMyEspeciallyFormView::TakeCardTaxType(int fieldId, int type, const QString& customer)
{
    auto* field = GetDlgItemT<CBMergeEdit>(fieldId);
    if (!field)
        return;
    // Read before the field is set, since afterwards it would show the new type.
    const int shown = field->GetComboIndex();
    field->SetComboData(type);
    static const char* const kTaxTypeTexts[] = {"CB_TAXTYPE_1", "CB_TAXTYPE_2", "TAX_ZERO"};
    // Told only when the type really changes. Both numbers serve as an index to the three texts,
    // so each must lie from 0 to 2. From 0 to 2, the message names the customer, then TAX_ZERO as
    // the new type and CB_TAXTYPE_1 as the old.
    if (shown != type && shown >= 0 && shown <= 2 && type >= 0 && type <= 2)
        SetStatusBarText(ZQRes(QStringLiteral("TAX_TYPE_OF_CUSTOMER"))
                             .arg(customer, ZQRes(kTaxTypeTexts[type]), ZQRes(kTaxTypeTexts[shown])));
}

void CMyEspeciallyFormView::SetLineStatusText(int row, const QString& text)
{
    // The text and its row are kept so that LineMended can later take away this message and no
    // other.
    m_lineStatusText = text;
    m_lineStatusRow = row;
    SetStatusBarText(text);
}

void CMyEspeciallyFormView::LineMended(int row)
{
    // Mending another row leaves the message standing, as its own row is still at fault.
    if (row != m_lineStatusRow || m_lineStatusText.isEmpty())
        return;
    // Cleared only while the bar still shows this text, alone or among others; a message that has
    // replaced it is left for the clerk to read.
    if (ZQApp().StatusBarText().contains(m_lineStatusText))
        SetStatusBarText(QString());
    // Forgotten in both cases, so a second call for the same row does nothing.
    m_lineStatusText.clear();
    m_lineStatusRow = -1;
}
