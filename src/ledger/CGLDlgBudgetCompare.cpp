/*
 * Sets the budget lines of one account against what was booked in their date ranges. Init must
 * come first: it stores the data source and builds the columns whose numbers the other methods
 * use. LoadByAccount then keeps the account in m_account and fills a grid row per budget line.
 * Compare reads those rows back, turns their codes into a condition, gets the booked sum from
 * ActualAmount and writes it and the difference beside the budget; no table is written.
 */
#include "CGLDlgBudgetCompare.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QPushButton>

CGLDlgBudgetCompare::CGLDlgBudgetCompare(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    // As a plain widget the dialog sits inside its parent instead of opening a window of its own.
    setWindowFlags(Qt::Widget);
    // -1 marks a dimension without a column; LoadByAccount and Compare skip it by that.
    m_dimCol.fill(-1);
    auto* lay = new QGridLayout(this);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 0, 0, 1, 3);
    auto* compare = RegisterControlT(IDC_COMPARE, new QPushButton(QStringLiteral("COMPARE"), this));
    lay->addWidget(compare, 1, 2);
    connect(compare, &QPushButton::clicked, this, [this] { Compare(); });
}

void CGLDlgBudgetCompare::Init(CQDataSource& ds)
{
    m_ds = &ds;
    SetDataSource(&ds);
    m_grid->SetDataSource(&ds);
    m_switches = ZQReadLedgerSwitches(ds);
    const auto& dims = ZQLedgerDimensions();
    int col = 0;
    m_grid->InsertColumn(col++, ZQRes(QStringLiteral("Code")), 50, GRID_TEXT_LOCKED);
    // The columns stand in page order, but m_dimCol is indexed by the dimension's place in
    // ZQLedgerDimensions, so loops in either order find the right column.
    for (int i : ZQLedgerPageDimensionOrder())
        if (m_switches.on[size_t(i)])
            m_dimCol[size_t(i)] = m_grid->InsertColumn(col++, ZQRes(QString::fromLatin1(dims[size_t(i)].caption)), 40,
                                                       GRID_TEXT_LOCKED);
    m_colStart = m_grid->InsertColumn(col++, ZQRes(QStringLiteral("START_DATE")), 50, GRID_DATE_LOCKED);
    m_colStop = m_grid->InsertColumn(col++, ZQRes(QStringLiteral("STOP_DATE")), 50, GRID_DATE_LOCKED);
    m_colAmount = m_grid->InsertColumn(col++, ZQRes(QStringLiteral("SUM")), 70, GRID_TEXT_LOCKED);
    m_colActual = m_grid->InsertColumn(col++, ZQRes(QStringLiteral("TRUE_BUDGET")), 70, GRID_TEXT_LOCKED);
    m_colDiff = m_grid->InsertColumn(col++, ZQRes(QStringLiteral("EACH")), 60, GRID_TEXT_LOCKED);
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->SetLineColor(15921894);
}

void CGLDlgBudgetCompare::Clear()
{
    m_account.clear();
    m_grid->DeleteContents();
}

void CGLDlgBudgetCompare::LoadByAccount(const QString& code)
{
    Clear();
    if (code.trimmed().isEmpty() || !m_ds)
        return;
    m_account = code.trimmed();
    const auto& dims = ZQLedgerDimensions();
    const int dec = ZQApp().AmountPoint;
    CQRowset rs(*m_ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQGLBudget WHERE AccountCode = ? ORDER BY RowOrder"), {m_account}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = m_grid->GetRecordCount();
        m_grid->SetData(rs.GetFieldValue(QStringLiteral("Code")).trimmed(), 0, r);
        for (size_t i = 0; i < dims.size(); ++i)
            if (m_dimCol[i] >= 0)
                m_grid->SetData(rs.GetFieldValue(QString::fromLatin1(dims[i].column)).trimmed(), m_dimCol[i], r);
        // Dates and amounts are held in the grid as shown text; Compare turns them back with
        // XDateToStore and MoneyValue.
        m_grid->SetData(XDateToShow(rs.GetFieldValue(QStringLiteral("StartDate"))), m_colStart, r);
        m_grid->SetData(XDateToShow(rs.GetFieldValue(QStringLiteral("StopDate"))), m_colStop, r);
        m_grid->SetData(MoneyType(rs.GetFieldValueDouble(QStringLiteral("Amount"), dec), dec), m_colAmount, r);
        m_grid->AppendRow();
    }
}

// Finds the period that holds a date. 0 means an empty date or one in no period, and start and
// stop are then left as they were; if periods overlap, the lowest number is taken.
int CGLDlgBudgetCompare::periodOf(const QString& date, QString* start, QString* stop)
{
    if (date.isEmpty())
        return 0;
    CQRowset rs(*m_ds);
    if (!rs.Open(QStringLiteral("SELECT PeriodNo, StartDate, StopDate FROM ZQPeriod WHERE StartDate <= ? AND StopDate >= ? "
                                "ORDER BY PeriodNo LIMIT 1"),
                 {date, date})
        || rs.IsEOF())
        return 0;
    if (start)
        *start = rs.GetFieldValue(2);
    if (stop)
        *stop = rs.GetFieldValue(3);
    return rs.GetFieldValueInt(1);
}

double CGLDlgBudgetCompare::ActualAmount(const QString& start, const QString& stop, const QString& condition,
                                         const QVariantList& params)
{
    const int dec = ZQApp().AmountPoint;
    // The condition stands before the range in the statements, so its parameters are bound first.
    // A query that fails or returns no row adds 0.
    auto sum = [&](const QString& sql, const QVariantList& more) {
        CQRowset rs(*m_ds);
        if (!rs.Open(sql, params + more) || rs.IsEOF())
            return 0.0;
        return rs.GetFieldValueDouble(1, dec);
    };
    // The condition is used on ZQTransSub and ZQPeriodBalance alike, so a column named in it must
    // exist in both.
    const QString lines = QStringLiteral("SELECT SUM(Debit - Credit) FROM ZQTransSub WHERE %1 AND IsConfirm = 1 "
                                         "AND DocDate BETWEEN ? AND ?")
                              .arg(condition);
    QString pStop, qStart;
    const int p = periodOf(start, nullptr, &pStop);
    const int q = periodOf(stop, &qStart, nullptr);
    double actual = 0;
    // At least one whole period must lie between the ends. From period 2 to 5, the balances of 3
    // and 4 are added to the lines from start to the end of 2 and from the beginning of 5 to stop.
    // From 2 to 3, q - 1 is 2 and p + 1 is 3, so the lines alone are summed, as they are when
    // either date is in no period.
    if (p > 0 && q > 0 && q - 1 >= p + 1) {
        // Whole periods between the two from the balances; the parts at either end from the lines.
        actual = sum(QStringLiteral("SELECT SUM(Debit - Credit) FROM ZQPeriodBalance WHERE %1 AND PeriodNo BETWEEN ? AND ?")
                         .arg(condition),
                     {p + 1, q - 1})
            + sum(lines, {start, pStop}) + sum(lines, {qStart, stop});
    } else {
        actual = sum(lines, {start, stop});
    }
    return ZQRound(actual, dec);
}

bool CGLDlgBudgetCompare::Compare()
{
    if (m_account.isEmpty() || m_grid->GetRecordCount() == 0) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("GL_MSG_CMP")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const auto& dims = ZQLedgerDimensions();
    const int dec = ZQApp().AmountPoint;
    // The actual is debit less credit, so the actual of a liability, equity
    // or revenue account is negative: a budget of it typed as a positive
    // figure differs from it by both together. The status line says so.
    int group = 0;
    {
        CQRowset rs(*m_ds);
        if (rs.Open(QStringLiteral("SELECT AccountGroup FROM ZQChartOfAccount WHERE Code = ?"), {m_account}) && !rs.IsEOF())
            group = rs.GetFieldValueInt(1);
    }
    bool creditTypedPositive = false;
    // A line without a code of a dimension the account follows is compared
    // only with what carries none, not with the whole account: said too.
    const ZQAccountRules rules = ZQReadAccountRules(*m_ds, m_account);
    QStringList uncoded;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        // The condition starts anew for each row, and its text and parameters must grow in the
        // same order. With code 01 in one dimension and a blank in the next, it asks for the
        // account, then for 01, then for NULL or '' in the blank one, with only the account and 01
        // as parameters.
        QString condition = QStringLiteral("AccountCode = ?");
        QVariantList params{m_account};
        for (int i : ZQLedgerPageDimensionOrder()) {
            const int col = m_dimCol[size_t(i)];
            // A dimension that is switched off does not narrow the sum, unlike a shown column left
            // blank.
            if (col < 0)
                continue;
            const QString column = QString::fromLatin1(dims[size_t(i)].column);
            const QString code = m_grid->GetData(col, r).trimmed();
            // A line without a code compares with what carries none.
            if (code.isEmpty()) {
                condition += QStringLiteral(" AND (%1 IS NULL OR %1 = '')").arg(column);
                QString caption = ZQRes(QString::fromLatin1(dims[size_t(i)].caption)).trimmed();
                if (caption.endsWith(QLatin1Char(':')))
                    caption.chop(1);
                // A dimension is named once however many rows lack its code, and only if the
                // account's rules use it.
                if (rules.dims[size_t(i)].uses && !uncoded.contains(caption))
                    uncoded << caption;
            } else {
                condition += QStringLiteral(" AND %1 = ?").arg(column);
                params << code;
            }
        }
        const double budget = MoneyValue(m_grid->GetData(m_colAmount, r).trimmed(), dec);
        const double actual = ActualAmount(XDateToStore(m_grid->GetData(m_colStart, r)),
                                           XDateToStore(m_grid->GetData(m_colStop, r)), condition, params);
        const double diff = ZQRound(budget - actual, dec);
        // For these groups a budget of 1000 and an actual of -900 differ by 1900; one such row is
        // enough for the note.
        if (group >= 2 && group <= 4 && budget > 0)
            creditTypedPositive = true;
        m_grid->SetData(MoneyType(actual, dec), m_colActual, r);
        // An overrun is shown in brackets without its sign: budget 1000 less actual 1200 is -200,
        // shown as 200 in brackets.
        m_grid->SetData(diff < 0 ? QStringLiteral("(%1)").arg(MoneyType(-diff, dec)) : MoneyType(diff, dec), m_colDiff, r);
    }
    QStringList said;
    if (creditTypedPositive)
        said << ZQRes(QStringLiteral("BUDGET_CREDIT_ACTUAL_NEGATIVE")).arg(m_account);
    if (!uncoded.isEmpty())
        said << ZQRes(QStringLiteral("BUDGET_UNCODED_LINE")).arg(uncoded.join(QStringLiteral(", ")), m_account);
    // With nothing to say the text is empty, so the notes of an earlier comparison do not stay.
    SetStatusBarText(said.join(QLatin1Char(' ')));
    return true;
}
