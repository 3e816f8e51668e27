#include "CGLDlgPeriodBalance.h"

#include "CBInputListWnd.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QPushButton>

CGLDlgPeriodBalance::CGLDlgPeriodBalance(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowFlags(Qt::Widget);
    auto* lay = new QGridLayout(this);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 0, 0, 1, 3);
    auto* show = RegisterControlT(IDC_SHOW, new QPushButton(QStringLiteral("SHOW"), this));
    lay->addWidget(show, 1, 2);
    connect(show, &QPushButton::clicked, this, [this] { Show(); });
}

void CGLDlgPeriodBalance::Init(CQDataSource& ds)
{
    m_ds = &ds;
    SetDataSource(&ds);
    m_grid->SetDataSource(&ds);
    m_switches = ZQReadLedgerSwitches(ds);
    const auto& dims = ZQLedgerDimensions();
    int col = 0;
    m_grid->InsertColumn(col++, ZQRes(QStringLiteral("PERIOD")), 50, GRID_TEXT_LOCKED);
    m_dims = 0;
    for (int i : ZQLedgerPageDimensionOrder()) {
        if (m_switches.on[size_t(i)]) {
            m_grid->InsertColumn(col++, ZQRes(QString::fromLatin1(dims[size_t(i)].caption)), 40, GRID_TEXT_LOCKED);
            ++m_dims;
        }
    }
    m_grid->InsertColumn(col++, ZQRes(QStringLiteral("DEBIT")), 50, GRID_TEXT_LOCKED);
    m_grid->InsertColumn(col++, ZQRes(QStringLiteral("CREDIT")), 50, GRID_TEXT_LOCKED);
    m_grid->InsertColumn(col++, ZQRes(QStringLiteral("BECOMEPERIOD")), 60, GRID_TEXT_LOCKED);
    m_grid->ModifyStyle(0, GRID_NO_APPEND);
    m_grid->SetLineColor(15921894);
}

void CGLDlgPeriodBalance::Clear()
{
    m_account.clear();
    m_grid->DeleteContents();
}

int CGLDlgPeriodBalance::Show()
{
    m_grid->DeleteContents();
    if (m_account.isEmpty() || !m_ds)
        return 0;
    const auto& dims = ZQLedgerDimensions();
    QStringList columns;
    for (int i : ZQLedgerPageDimensionOrder())
        if (m_switches.on[size_t(i)])
            columns << QString::fromLatin1(dims[size_t(i)].column);
    const QString list = columns.isEmpty() ? QString() : QStringLiteral(", ") + columns.join(QStringLiteral(", "));
    // Rows without a code come first on both engines.
    QString order;
    for (const QString& c : columns)
        order += QStringLiteral(", COALESCE(%1, '')").arg(c);
    CQRowset rs(*m_ds);
    if (!rs.Open(QStringLiteral("SELECT SUM(Debit) AS SumDebit, SUM(Credit) AS SumCredit, PeriodNo, AccountCode%1 "
                                "FROM ZQPeriodBalance WHERE AccountCode = ? GROUP BY PeriodNo, AccountCode%1 ORDER BY PeriodNo%2")
                     .arg(list, order),
                 {m_account}))
        return 0;
    auto money = [](double v) { return v < 0 ? QStringLiteral("(%1)").arg(MoneyType(-v, 2)) : MoneyType(v, 2); };
    double running = 0;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int r = m_grid->GetRecordCount();
        const int period = rs.GetFieldValueInt(3);
        int col = 0;
        m_grid->SetData(period == 0 ? ZQRes(QStringLiteral("TRANSFER__BALANCE")) : QString::number(period), col++, r);
        for (int d = 0; d < m_dims; ++d)
            m_grid->SetData(rs.GetFieldValue(5 + d).trimmed(), col++, r);
        const double debit = rs.GetFieldValueDouble(1, 2), credit = rs.GetFieldValueDouble(2, 2);
        running = ZQRound(running + debit - credit, 2);
        m_grid->SetData(money(debit), col++, r);
        m_grid->SetData(money(credit), col++, r);
        m_grid->SetData(money(running), col++, r);
        m_grid->AppendRow();
    }
    return m_grid->GetRecordCount();
}
