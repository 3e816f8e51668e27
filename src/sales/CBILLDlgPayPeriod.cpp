/*
 * Splits a document's amount into monthly instalments, or shows the schedule already stored for
 * it, and hands the result to the caller as a list. OnInitDialog sets up the fields and the grid
 * and loads the stored rows, OnGenerate replaces them with new ones, and OnOK turns the grid's
 * rows into records. The schedule is read from the database but not written to it here. New dates
 * are built as DD/MM/YYYY text, with the year 543 higher unless the Christian year is set, and the
 * date helpers cut out day, month and year by position.
 */
#include "CBILLDlgPayPeriod.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>


namespace {

using PayPeriodDlg = CBILLDlgPayPeriod;

// The header fields as data: id, label key, row, column of the label.
struct FieldDef {
    int id;
    const char* label;
    int row, col;
};
const FieldDef kPayPeriodFields[] = {
    {PayPeriodDlg::IDC_COUNT, "PERIODCOUNT", 0, 0},
    {PayPeriodDlg::IDC_TOTAL, "TOTAL_VALUE", 0, 2},
    {PayPeriodDlg::IDC_FIRSTDATE, "PAY_PERIOD_DATE", 1, 0},
};

// A date as the grid shows it, "DD/MM/YYYY" in the year the user sees, from a stored date.
QString shownDate(const QString& stored)
{
    // 2024/01/31 becomes 31/01/2024, or 31/01/2567 in the Buddhist year. Text that is not a date
    // in this form, an empty one included, is returned as it came.
    const QDate d = QDate::fromString(stored, QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid())
        return stored;
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year() + (ZQApp().IsChristianYear ? 0 : 543));
}

void tell(QWidget* parent, const char* key)
{
    ZQUi().MessageBox(parent, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
}

} // namespace

CBILLDlgPayPeriod::CBILLDlgPayPeriod(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes("SET_PAY_PERIOD"));
    resize(640, 420);
    auto* lay = new QGridLayout(this);
    // A label is registered under its field's id plus 20000, to keep the two controls apart.
    for (const FieldDef& f : kPayPeriodFields) {
        lay->addWidget(RegisterControlT(f.id + 20000, new QLabel(ZQRes(f.label), this)), f.row, f.col);
        lay->addWidget(RegisterControlT(f.id, new CBMergeEdit(this, f.id)), f.row, f.col + 1);
    }
    auto* generate = RegisterControlT(IDC_GENERATE, new QPushButton(ZQRes("PERIOD_AUTO_F9"), this));
    lay->addWidget(generate, 1, 3);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 2, 0, 1, 4);
    lay->setRowStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(ZQRes("F11_OK"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes("ESC_CANCEL"), this));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons, 3, 0, 1, 4);
    connect(generate, &QPushButton::clicked, this, [this] { OnGenerate(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CBILLDlgPayPeriod::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    CZQSWinApp& app = ZQApp();
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_FIRSTDATE))
        e->InitialDate(0, 8);
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_TOTAL)) {
        e->InitialNumber(0, app.AmountPoint);
        e->SetData(MoneyType(MoneyValue(m_NetAmount, app.AmountPoint), app.AmountPoint));
    }
    // Twelve is only a first proposal; loadSchedule replaces it with the number of stored rows if
    // there are any.
    if (auto* e = GetDlgItemT<CBMergeEdit>(IDC_COUNT)) {
        e->InitialNumber(0, 0);
        e->SetData(QStringLiteral("12"));
    }
    const int dateKind = app.IsChristianYear ? GRID_DATE_CHRISTIAN : GRID_DATE;
    const struct {
        const char* key;
        int width, kind, decimals;
    } cols[] = {{"LIMIT_DATE", 100, dateKind, 999},
                {"AMOUNT", 200, GRID_NUMBER, app.AmountPoint},
                {"PAYDATE", 100, dateKind, 999},
                {"PAY_SUM", 200, GRID_NUMBER, app.AmountPoint}};
    m_grid->SetDataSource(&DataSource());
    // The position in cols becomes the column number, so the order of that table must agree with
    // the COL_ constants.
    int c = 0;
    for (const auto& col : cols)
        m_grid->InsertColumn(c++, ZQRes(col.key), col.width, col.kind, QString(), col.decimals);
    m_grid->SetDeleteSelectRow(0);
    m_grid->SetLineColor(0xE8F3FF);
    // Comes last, since it needs the columns in place and may overwrite the proposed count.
    loadSchedule();
    return true;
}

void CBILLDlgPayPeriod::loadSchedule()
{
    m_grid->DeleteContents();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQArInstalment WHERE DocNo = ? ORDER BY InstalmentNo"), {m_DocNo.trimmed()}))
        return;
    // The count is raised to at least 1, so that an empty schedule does not give the progress bar
    // a range of zero.
    CBStatusbarProgress progress(QStringLiteral("Load Res"), 40, qMax(1, rs.GetRecordCount()));
    progress.SetText(QStringLiteral("%d%% Complete"));
    bool inUse = false;
    int rows = 0;
    for (; !rs.IsEOF(); rs.FetchRow(), ++rows) {
        const int row = m_grid->GetRecordCount();
        m_grid->SetData(shownDate(rs.GetFieldValue("DueDate")), COL_DUEDATE, row);
        m_grid->SetData(rs.GetFieldValue("Amount"), COL_AMOUNT, row);
        m_grid->SetData(shownDate(rs.GetFieldValue("ReceiptDate")), COL_PAYDATE, row);
        m_grid->SetData(rs.GetFieldValue("BalanceAmount"), COL_BALANCE, row);
        m_grid->AppendRow();
        // One row that is billed, or has nothing left to pay, marks the whole schedule as in use.
        // scheduleInUse applies the same test, so the two must change together.
        if (rs.GetFieldValueInt("PayBillStatus") > 0 || ZQMoneyEqual(rs.GetFieldValueDouble("BalanceAmount"), 0))
            inUse = true;
        progress.StepIt();
    }
    // A schedule partly billed or settled is not proposed afresh.
    if (inUse)
        EnableControl(IDC_GENERATE, false);
    if (rows > 0)
        SetDlgItemText(IDC_COUNT, QString::number(rows));
    m_grid->Redraw();
}

// Clears the grid before it checks the first date, so a missing or invalid date leaves no rows and
// OnOK then answers NOT_DATA.
void CBILLDlgPayPeriod::OnGenerate()
{
    const int ad = ZQApp().AmountPoint;
    m_grid->DeleteContents();
    const double total = MoneyValue(GetDlgItemText(IDC_TOTAL), ad);
    const int n = int(MoneyValue(GetDlgItemText(IDC_COUNT), 0));
    // With a count of 0 or less the division is skipped and the loop below adds no rows.
    double each = n > 0 ? total / n : 0;
    XRound(each, 2);
    auto* first = GetDlgItemT<CBMergeEdit>(IDC_FIRSTDATE);
    const QDate d0 = first ? first->GetDate() : QDate();
    if (!d0.isValid()) {
        tell(this, "SET_DATE_AGAIN");
        GotoDlgCtrl(IDC_FIRSTDATE);
        m_grid->Redraw();
        return;
    }
    QString date = QStringLiteral("%1/%2/%3")
                       .arg(d0.day(), 2, 10, QLatin1Char('0'))
                       .arg(d0.month(), 2, 10, QLatin1Char('0'))
                       .arg(d0.year() + (ZQApp().IsChristianYear ? 0 : 543));
    const int day0 = date.left(2).toInt();
    // day0 and monthEnd are taken from the first date and stay fixed through the loop. The
    // previous date alone would not do, because a 31st that became 28 in February could not find
    // its way back to 31.
    const bool monthEnd = day0 == DaysOfMonth(date, false).toInt();
    double given = 0;
    for (int i = 1; i <= n; ++i) {
        // The last instalment takes what the rounding of the others left.
        const double amount = i == n ? ZQRound(total - given, ad) : each;
        given += amount;
        const int row = m_grid->GetRecordCount();
        m_grid->SetData(date, COL_DUEDATE, row);
        m_grid->SetData(MoneyType(amount, ad), COL_AMOUNT, row);
        // A new instalment starts with its due date as the pay date and its full amount as the
        // balance.
        m_grid->SetData(date, COL_PAYDATE, row);
        m_grid->SetData(MoneyType(amount, ad), COL_BALANCE, row);
        m_grid->AppendRow();
        date = NextDueDate(date, day0, monthEnd);
    }
    m_grid->Redraw();
}

QString CBILLDlgPayPeriod::DaysOfMonth(const QString& date, bool next)
{
    if (date.isEmpty())
        return QString();
    int year = date.right(4).toInt();
    // A year above 2480 is taken as Buddhist, so 2567 becomes 2024 and the leap year rule works on
    // the Christian year.
    if (year > 2480)
        year -= 543;
    int month = date.mid(3, 2).toInt() + (next ? 1 : 0);
    // The year need not move on here, since January has 31 days in every year.
    if (month == 13)
        month = 1;
    if (month == 2)
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? QStringLiteral("29") : QStringLiteral("28");
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return QStringLiteral("30");
    return QStringLiteral("31");
}

// Moves a date on by one month while keeping to the day first chosen. From 31/01/2024, with day0
// 31 and monthEnd true, it gives 29/02/2024, then 31/03/2024, then 30/04/2024. The year may be
// Christian or Buddhist and comes back in the same form.
QString CBILLDlgPayPeriod::NextDueDate(const QString& date, int day0, bool monthEnd)
{
    const int d = date.left(2).toInt();
    int m = date.mid(3, 2).toInt() + 1;
    int y = date.right(4).toInt();
    int day = monthEnd ? DaysOfMonth(date, true).toInt() : (d != day0 ? day0 : d);
    // Keeps a first date at the end of a short month from growing: 30/04 is followed by 30/05, not
    // 31/05.
    if (day > day0)
        day = day0;
    // Only February can still be too short at this point. A first date of 30/01/2025 gives
    // 28/02/2025, and the next call goes back to day0 for 30/03/2025.
    if (m == 2 && day > 28)
        day = DaysOfMonth(QStringLiteral("01/02/%1").arg(y, 4, 10, QLatin1Char('0')), false).toInt();
    else if (m > 12)
        m = 1;
    // m is 1 only after December, so 31/12/2024 leads to 31/01/2025.
    if (m == 1)
        ++y;
    return QStringLiteral("%1/%2/%3").arg(day, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(y);
}

bool CBILLDlgPayPeriod::scheduleInUse() const
{
    CQRowset rs(const_cast<CBILLDlgPayPeriod*>(this)->DataSource());
    if (!rs.Open(QStringLiteral("SELECT PayBillStatus, BalanceAmount FROM ZQArInstalment WHERE DocNo = ? ORDER BY InstalmentNo"),
                 {m_DocNo.trimmed()}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        if (rs.GetFieldValueInt(1) > 0 || ZQMoneyEqual(rs.GetFieldValueDouble(2), 0))
            return true;
    return false;
}

void CBILLDlgPayPeriod::OnOK()
{
    const int ad = ZQApp().AmountPoint;
    if (m_grid->GetRecordCount() == 0) {
        tell(this, "NOT_DATA");
        return;
    }
    m_PeriodCount = GetDlgItemText(IDC_COUNT).trimmed();
    m_FirstDate = GetDlgItemText(IDC_FIRSTDATE).trimmed();
    // Asks the database again, as an instalment may have been billed or paid since the dialog was
    // opened. The dialog then stays open and the caller's list is not touched.
    if (scheduleInUse()) {
        tell(this, "NOT_EDIT_BILLBALANCE");
        return;
    }
    // Without a list the dialog still ends with IDOK, and the caller gets only the count and the
    // first date.
    if (m_pList) {
        m_pList->clear();
        for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
            _ZQARINSTALMENT_LIST r;
            // The count and first date are the same in each record, while the instalment number
            // follows the order of the grid, from 1.
            r.PeriodCount = int(MoneyValue(m_PeriodCount, 0));
            r.FirstDueDate = m_FirstDate;
            r.InstalmentNo = row + 1;
            r.DueDate = m_grid->GetData(COL_DUEDATE, row).trimmed();
            r.PayDate = m_grid->GetData(COL_PAYDATE, row).trimmed();
            r.Amount = MoneyValue(m_grid->GetData(COL_AMOUNT, row), ad);
            r.Balance = MoneyValue(m_grid->GetData(COL_BALANCE, row), ad);
            m_pList->append(r);
        }
    }
    EndDialog(IDOK_CODE);
}

void CBILLDlgPayPeriod::keyPressEvent(QKeyEvent* e)
{
    // With Ctrl held, F9 and F11 go to the base class like the other keys.
    if (!(e->modifiers() & Qt::ControlModifier)) {
        if (e->key() == Qt::Key_F9) {
            OnGenerate();
            return;
        }
        if (e->key() == Qt::Key_F11) {
            OnOK();
            return;
        }
    }
    CMyBaseDialog::keyPressEvent(e);
}
