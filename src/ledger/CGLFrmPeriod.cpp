/*
 * Edits the accounting periods in a grid and stores them in ZQPeriod as one set. Loading, typing
 * and the wizard only fill the grid; SavePeriods is what writes to the database. It reads the
 * stored rows first, deletes them, inserts the grid rows again, rebuilds the balances of periods
 * whose dates differ, and last sets the cost locks of the stock lines by the closed periods. These
 * steps run in one unit of work and depend on that order, since the old profit figures and dates
 * can no longer be read once the rows are deleted.
 */
#include "CGLFrmPeriod.h"

#include "CGLAutoProcess.h"

#include "CBInputListWnd.h"
#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQStockEngine.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QHash>
#include <QMap>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

ZQ_REGISTER_VIEW(CGLFrmPeriod);

namespace {
// The stock line tables whose costs the periods lock, with what else a line must meet.
struct LockTable {
    const char* table;
    // Asks for the TransState = 0 condition. The column is still looked up in the database, so
    // true on a table without it simply adds no condition.
    bool transState;
};
constexpr LockTable kLockTables[] = {
    {"ZQStkBalanceSub", true},  {"ZQFinishGoodsSub", true}, {"ZQPurchaseOrderSub", true}, {"ZQPOVoidSub", true},
    {"ZQApInvoiceSub", true},   {"ZQStkTransfSub3", false}, {"ZQDebitNoteSub2", true},    {"ZQSaleOrderSub", true},
    {"ZQSOVoidSub", true},      {"ZQArInvoiceSub", true},   {"ZQCreditNoteSub", true},    {"ZQDebitNoteSub1", true},
    {"ZQStkRefundSub", true},   {"ZQStkIssueSub", true},    {"ZQStkIssRetSub", true},     {"ZQStkAdjustSub", true},
};

struct GridColumn {
    const char* caption;
    int width, kind;
};
// The place in this array becomes the column index in the grid, so the order has to agree with the
// COL_ constants used for reading and writing cells.
constexpr GridColumn kColumns[] = {
    {"PERIODNO", 90, GRID_TEXT},       {"PERIODSTARTDATE", 120, GRID_DATE}, {"PERIODSTOPDATE", 120, GRID_DATE},
    {"STATUS", 70, GRID_CHOICE},       {"NET_PROFITANDLOSS", 100, GRID_TEXT_LOCKED},
    {"SUM_PROFITANDLOSS", 100, GRID_TEXT_LOCKED},
};
} // namespace

// --- the wizard's count -----------------------------------------------------------------------

CGLDlgPeriodWizard::CGLDlgPeriodWizard(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("PERIOD_WIZARD"));
    auto* lay = new QGridLayout(this);
    auto* text = RegisterControlT(2710, new QLabel(QStringLiteral("PERIOD_DIALOG_MESSAGE"), this));
    text->setWordWrap(true);
    lay->addWidget(text, 0, 0, 1, 2);
    lay->addWidget(RegisterControlT(2075, new QLabel(QStringLiteral("PERIODCOUNT"), this)), 1, 0);
    lay->addWidget(RegisterControlT(IDC_COUNT, new QLineEdit(this)), 1, 1);
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(QStringLiteral("IDOK"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("IDCANCEL"), this));
    lay->addWidget(ok, 2, 0);
    lay->addWidget(cancel, 2, 1);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CGLDlgPeriodWizard::OnOK()
{
    // Empty or non-numeric text gives 0, and the dialog still closes with OK; RunPeriodWizard then
    // writes the brought-forward row and no numbered periods.
    m_Count = GetDlgItemText(IDC_COUNT).trimmed().toInt();
    CMyBaseDialog::OnOK();
}

// --- the view --------------------------------------------------------------------------------

CGLFrmPeriod::CGLFrmPeriod() : CMyBaseFormView(IDD)
{
    SetFormTitle(QStringLiteral("100001"));
    SetUserAuthorization(COMMAND);
    auto* lay = new QGridLayout(this);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 0, 0, 1, 5);
    const struct {
        int id;
        const char* caption;
    } buttons[] = {{IDC_OK, "IDOK"}, {IDC_CANCEL, "IDCANCEL"}, {IDC_REFRESH, "REFRESH"}, {IDC_CLEAN, "CLEAN_DATA"},
                   {IDC_WIZARD, "PERIOD_WIZARD"}};
    int col = 0;
    for (const auto& b : buttons)
        lay->addWidget(RegisterControlT(b.id, new QPushButton(QString::fromLatin1(b.caption), this)), 1, col++);
    int c = 0;
    for (const GridColumn& g : kColumns)
        m_grid->InsertColumn(c++, ZQRes(QString::fromLatin1(g.caption)), g.width, g.kind);
    // The choices are added closed first, open second, in step with the stored numbers:
    // SavePeriods takes 0 for closed, and the wizard gives its rows 1.
    m_grid->AddComboData(COL_STATUS, QStringLiteral("Description,X,70"));
    m_grid->AddComboData(COL_STATUS, ZQRes(QStringLiteral("CLOSE")));
    m_grid->AddComboData(COL_STATUS, ZQRes(QStringLiteral("OPEN")));
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { onGrid(code, col, row); });
    connect(GetDlgItemT<QPushButton>(IDC_OK), &QPushButton::clicked, this, [this] { SavePeriods(); });
    connect(GetDlgItemT<QPushButton>(IDC_CANCEL), &QPushButton::clicked, this, [this] { CloseForm(); });
    connect(GetDlgItemT<QPushButton>(IDC_REFRESH), &QPushButton::clicked, this, [this] { LoadPeriods(); });
    connect(GetDlgItemT<QPushButton>(IDC_CLEAN), &QPushButton::clicked, this, [this] { CleanData(); });
    connect(GetDlgItemT<QPushButton>(IDC_WIZARD), &QPushButton::clicked, this, [this] { RunPeriodWizard(); });
    // The record bar's save and the save key store the grid, as the OK button does.
    BindRecordCommand(ZQRecCmd::Save, [this] { SavePeriods(); }, [this] { return HasRight(QStringLiteral("IsEdit")); });
}

void CGLFrmPeriod::OnInitialUpdate()
{
    // The grid gets its data source before the first load fills it.
    m_grid->SetDataSource(&DataSource());
    LoadPeriods();
}

void CGLFrmPeriod::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        LoadPeriods();
        return;
    }
    if (e->key() == Qt::Key_F9) {
        RunPeriodWizard();
        return;
    }
    CMyBaseFormView::keyPressEvent(e);
}

void CGLFrmPeriod::CleanData()
{
    m_grid->DeleteContents();
    // Emptied on screen only: the stored periods stay until a save.
    SetEdited(true);
}

// Replaces whatever the grid holds with the stored periods, including changes not yet saved, and
// asks nothing first. F5, the refresh button and the opening of the form all come here.
void CGLFrmPeriod::LoadPeriods()
{
    m_grid->DeleteContents();
    const int dec = ZQApp().AmountPoint;
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT PeriodNo, StartDate, StopDate, Status, NetProfitLoss, SummProfitLoss FROM ZQPeriod "
                               "ORDER BY RowOrder"))) {
        CBStatusbarProgress bar(QStringLiteral("Load Res"));
        for (; !rs.IsEOF(); rs.FetchRow()) {
            // The count before AppendRow is the index of the row being filled; AppendRow then
            // moves the count on for the next record.
            const int r = m_grid->GetRecordCount();
            const QString no = rs.GetFieldValue(1).trimmed();
            // Period 0 is shown by its caption instead of its number. SavePeriods turns a
            // non-numeric text in the first row back into 0, so the two must stay in step.
            m_grid->SetData(no == QLatin1String("0") ? ZQRes(QStringLiteral("TRANSFER__BALANCE")) : no, COL_NO, r);
            m_grid->SetData(rs.GetFieldValue(2), COL_START, r);
            m_grid->SetData(rs.GetFieldValue(3), COL_STOP, r);
            // A NULL status leaves the cell empty, and an empty cell is saved as NULL again;
            // writing 0 here would turn such a period into a closed one.
            if (!rs.IsNull(QStringLiteral("Status")))
                m_grid->SetData(QString::number(rs.GetFieldValueInt(4)), COL_STATUS, r);
            m_grid->SetData(MoneyType(rs.GetFieldValueDouble(5, dec), dec), COL_NET, r);
            // The sign is dropped for display only. SavePeriods takes both profit figures from the
            // stored rows, not from these cells, so a stored -500 shows as 500 and stays -500.
            m_grid->SetData(MoneyType(std::fabs(rs.GetFieldValueDouble(6, dec)), dec), COL_SUM, r);
            m_grid->AppendRow();
            bar.StepIt();
        }
    }
    m_grid->Select(0, 0);
    SetEdited(false);
}

void CGLFrmPeriod::onGrid(int code, int, int row)
{
    // Acts only when a cell is left and the row has no number yet, so a number that was typed or
    // loaded is kept.
    if (code != GN_CELL_LEFT || row < 0 || !m_grid->GetData(COL_NO, row).trimmed().isEmpty())
        return;
    // The blank row below the last record gets no number until it has a start date; otherwise
    // merely passing through it would number it.
    if (row >= m_grid->GetRecordCount() && m_grid->GetData(COL_START, row).isEmpty())
        return;
    m_grid->SetData(row == 0 ? ZQRes(QStringLiteral("TRANSFER__BALANCE")) : QString::number(row), COL_NO, row);
}

void CGLFrmPeriod::RunPeriodWizard()
{
    // Read before the grid is emptied, because the whole run starts from the month of the first
    // row's start date. Without a valid date there the wizard leaves the grid as it was, even
    // after OK.
    const QDate first = XParseDate(m_grid->GetData(COL_START, 0));
    CGLDlgPeriodWizard dlg(this);
    if (dlg.DoModal() != CBaseDialog::IDOK_CODE)
        return;
    if (!first.isValid())
        return;
    // Only the month and year count, not the day: a start of 2024/11/15 with a count of 3 gives
    // 2024/11/01 to 11/30, 2024/12/01 to 12/31 and 2025/01/01 to 01/31.
    int month = first.month(), year = first.year();
    const int n = dlg.m_Count;
    m_grid->DeleteContents();
    auto row = [this](const QString& no, const QDate& start, const QDate& stop) {
        const int r = m_grid->GetRecordCount();
        m_grid->SetData(no, COL_NO, r);
        m_grid->SetData(start.toString(QStringLiteral("yyyy/MM/dd")), COL_START, r);
        m_grid->SetData(stop.toString(QStringLiteral("yyyy/MM/dd")), COL_STOP, r);
        m_grid->SetData(QStringLiteral("1"), COL_STATUS, r);
        m_grid->AppendRow();
    };
    row(ZQRes(QStringLiteral("TRANSFER__BALANCE")), QDate(year - 1, 1, 1), QDate(year - 1, 12, 31));
    for (int i = 1; i <= n; ++i) {
        const QDate start(year, month, 1);
        // The stop is the last day of the month: for February 2024, 29 days, 28 are added to the
        // 1st, which gives the 29th.
        row(QString::number(i), start, start.addDays(start.daysInMonth() - 1));
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    SetEdited(true);
}

// Makes the lock marks match one date, in two passes over the tables: lines up to and including
// the date are locked, later ones unlocked. With 2024/03/31 a line of that day is locked and one
// of 2024/04/01 is not. An earlier date than last time therefore releases lines again. A failure
// returns at once with some tables already updated, so the caller has to run it inside a unit of
// work, as SavePeriods does.
bool CGLFrmPeriod::LockStockCostToDate(CQDataSource& ds, const QString& date)
{
    const ZQDialect& d = ds.Dialect();
    for (bool lock : {true, false})
        for (const LockTable& t : kLockTables) {
            const QString table = QString::fromLatin1(t.table);
            // A database without the table or without the lock column is no error; the table is
            // passed over.
            if (!d.TableExists(ds, table) || !d.ColumnExists(ds, table, QStringLiteral("IsLockCost")))
                continue;
            // Lines already marked as wanted are not touched, while a NULL mark matches in both
            // passes and so ends as a definite 0 or 1.
            QString sql = lock ? QStringLiteral("UPDATE %1 SET IsLockCost = 1 WHERE (IsLockCost = 0 OR IsLockCost IS NULL) "
                                                "AND DocDate <= ?")
                               : QStringLiteral("UPDATE %1 SET IsLockCost = 0 WHERE (IsLockCost = 1 OR IsLockCost IS NULL) "
                                                "AND DocDate > ?");
            // A line table without a cancel mark or a state has no lines to leave out by them.
            if (d.ColumnExists(ds, table, QStringLiteral("IsCancel")))
                sql += QStringLiteral(" AND IsCancel = 0");
            if (t.transState && d.ColumnExists(ds, table, QStringLiteral("TransState")))
                sql += QStringLiteral(" AND TransState = 0");
            // Only a negative result is a failure; a table with no matching lines is fine.
            if (ds.Execute(sql.arg(table), {date}) < 0)
                return false;
        }
    // The lock changes which stored costs the stock engine keeps; no item is
    // costed on from a state reached under the old lock.
    return ZQForgetStockRunningStates(ds);
}

bool CGLFrmPeriod::SavePeriods()
{
    // The save rewrites every period: it needs the right to change them.
    if (!RequireRights(false, true, false))
        return false;
    CQDataSource& ds = DataSource();
    QString firstStart, lastClosedStop;
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        // Both strings live outside the body, so they are emptied at its start and a repeated run
        // carries nothing over from an earlier one.
        firstStart.clear();
        lastClosedStop.clear();
        // What the closes wrote, kept for the same period numbers, and the
        // dates each number had, to know whose balances must be summed again.
        QHash<QString, QPair<double, double>> kept;
        QMap<int, QPair<QString, QString>> before, after;
        {
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT PeriodNo, NetProfitLoss, SummProfitLoss, StartDate, StopDate FROM ZQPeriod")))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow()) {
                kept.insert(rs.GetFieldValue(1).trimmed(), {rs.GetFieldValueDouble(2, 6), rs.GetFieldValueDouble(3, 6)});
                before.insert(rs.GetFieldValueInt(1), {rs.GetFieldValue(4).trimmed(), rs.GetFieldValue(5).trimmed()});
            }
        }
        if (ds.Execute(QStringLiteral("DELETE FROM ZQPeriod")) < 0)
            return false;
        for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
            const QString noText = m_grid->GetData(COL_NO, r).trimmed();
            const QString start = XDateToStore(m_grid->GetData(COL_START, r));
            const QString stop = XDateToStore(m_grid->GetData(COL_STOP, r));
            // A row without a number or either date is not stored. If its number was stored before
            // and no other row carries it, the period counts as removed further down.
            if (noText.isEmpty() || start.isEmpty() || stop.isEmpty())
                continue;
            // The first row is the brought-forward period as the wizard and a
            // new row number it; a company whose periods start at 1 (none
            // brought forward) shows its first period there, which keeps its
            // number: stored as 0 it would take the month's balances for the
            // brought-forward ones and lose its own period.
            bool numbered = false;
            noText.toInt(&numbered);
            // In the first row the caption becomes 0, while a typed 1 stays 1. In later rows a
            // text that is no number is left as it is and the row is skipped below.
            const QString no = r == 0 && !numbered ? QStringLiteral("0") : noText;
            bool numeric = false;
            const int number = no.toInt(&numeric);
            if (!numeric)
                continue;
            const QString status = m_grid->GetData(COL_STATUS, r).trimmed();
            // Looked up by the number written out afresh, so a typed 01 still finds the figures
            // kept under 1. A number that is new starts with 0 for both.
            const auto old = kept.value(QString::number(number), {0.0, 0.0});
            QVariant statusValue = status.isEmpty() ? QVariant() : QVariant(status.toInt());
            if (ds.Execute(QStringLiteral("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status, NetProfitLoss, "
                                          "SummProfitLoss) VALUES (?, ?, ?, ?, ?, ?)"),
                           {number, start, stop, statusValue, old.first, old.second})
                != 1)
                return false;
            // The first period: grid row 1, or row 0 where it is period 1.
            if (number == 1 || (r == 1 && firstStart.isEmpty()))
                firstStart = start;
            // An empty status does not count as closed. Later closed rows overwrite earlier ones,
            // so the last closed row in grid order gives the date.
            if (!status.isEmpty() && status.toInt() == 0)
                lastClosedStop = stop;
            after.insert(number, {start, stop});
        }
        // The balances are keyed by period: a period whose dates changed, or
        // that came or went, is summed again from the posted lines now.
        if (before != after) {
            // Runs after the inserts, within the same unit of work, so the table already holds the
            // new dates and a failed rebuild fails the whole save.
            CGLAutoProcess balances(&ds);
            balances.SetAmountDecimals(ZQApp().AmountPoint);
            bool removed = false;
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                removed = removed || !after.contains(it.key());
            // RebuildPeriod is called below only for numbers that still exist, so a number that
            // has gone calls for the full rebuild instead.
            if (removed) {
                if (balances.RebuildAll() != 1)
                    return false;
            } else {
                // A new number has no entry in the old map and compares as a pair of empty dates,
                // so it differs and is rebuilt like a period whose dates moved. A change of status
                // alone rebuilds nothing.
                for (auto it = after.cbegin(); it != after.cend(); ++it)
                    if (before.value(it.key()) != it.value() && balances.RebuildPeriod(it.key()) != 1)
                        return false;
            }
        }
        // With periods closed up to 2024/03/31 that date is the limit; with none closed it falls
        // back to the start of the first period, which unlocks the lines dated after it.
        const QString lockDate = lastClosedStop.isEmpty() ? firstStart : lastClosedStop;
        // Without a closed period and a first period there is nothing to lock by.
        return lockDate.isEmpty() || LockStockCostToDate(ds, lockDate);
    });
    // After a failure the edited mark is left alone and the typed rows stay in the grid for
    // another try.
    if (!ok)
        return false;
    SetEdited(false);
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_GLCLOSEPERIOD_LOCKTR")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_SAVE_COMPLETE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    return true;
}
