/*
 * Offers a range of periods taken from ZQPeriod and, on OK, rebuilds the balances of each period
 * found in that range in a single transaction. OnInitDialog gives both spin boxes their limits.
 * OnOK reads the boxes, collects the period numbers first and then passes the work to
 * ZQRunInTransaction, whose outcome stays in m_done for the caller and picks the closing message.
 */
#include "CGLDlgReprocess.h"

#include "CGLAutoProcess.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQPostingUtil.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <vector>

ZQ_REGISTER_VIEW(CGLDlgReprocess);

CGLDlgReprocess::CGLDlgReprocess(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("100014$คำนวณยอดคงเหลือตามงวดใหม่"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(RegisterControlT(2554, new QLabel(QStringLiteral("FROM_PERIOD$จากงวด"), this)), 0, 0);
    m_from = RegisterControlT(IDC_FROM, new QSpinBox(this));
    lay->addWidget(m_from, 0, 1);
    lay->addWidget(RegisterControlT(2081, new QLabel(QStringLiteral("TO$ถึง"), this)), 0, 2);
    m_to = RegisterControlT(IDC_TO, new QSpinBox(this));
    lay->addWidget(m_to, 0, 3);
    m_progress = RegisterControlT(IDC_PROGRESS, new QProgressBar(this));
    lay->addWidget(m_progress, 1, 0, 1, 4);
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(QStringLiteral("OK$ตกลง"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("CANCEL$ยกเลิก"), this));
    lay->addWidget(ok, 2, 2);
    lay->addWidget(cancel, 2, 3);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CGLDlgReprocess::OnInitDialog()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    // Both limits stay 0 when there is no connection or the query cannot be opened, so the boxes
    // then accept nothing but 0.
    int low = 0, high = 0;
    if (ds.IsConnect()) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT MIN(PeriodNo) AS MinPeriodNo, MAX(PeriodNo) AS MaxPeriodNo FROM ZQPeriod"))
            && !rs.IsEOF()) {
            low = rs.GetFieldValueInt(1);
            high = rs.GetFieldValueInt(2);
        }
    }
    // The range has to be set before the values: a spin box starts with the range 0 to 99 and
    // clamps what it is given, so period 150 would become 99.
    for (QSpinBox* s : {m_from, m_to})
        s->setRange(low, high);
    m_from->setValue(low);
    m_to->setValue(high);
    return true;
}

// Does not call the base OnOK, so another range can be run after the message.
void CGLDlgReprocess::OnOK()
{
    // Cleared first, so that the early return below does not leave the outcome of a previous run
    // standing.
    m_done = false;
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return;
    // The numbers are copied into a list and the rowset goes out of scope before the transaction
    // begins; the list also gives the progress bar its length.
    std::vector<int> periods;
    {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT PeriodNo FROM ZQPeriod WHERE PeriodNo BETWEEN ? AND ? ORDER BY PeriodNo"),
                    {m_from->value(), m_to->value()}))
            for (; !rs.IsEOF(); rs.FetchRow())
                periods.push_back(rs.GetFieldValueInt(1));
    }
    m_progress->setRange(0, int(periods.size()));
    m_progress->setValue(0);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    // Returning false from the block at any point makes the whole run count as not done, also when
    // earlier periods were rebuilt.
    m_done = ZQRunInTransaction(&ds, error, [&](CQDataSource& db) {
        CGLAutoProcess balances(&db);
        balances.SetAmountDecimals(ZQApp().AmountPoint);
        for (int p : periods) {
            if (!balances.RebuildPeriod(p))
                return false;
            m_progress->setValue(m_progress->value() + 1);
        }
        // Tax lines of vouchers typed in the ledger carry the journal's mark.
        for (const char* table : {"ZQOutputTax", "ZQInputTax"})
            if (db.Dialect().TableExists(db, QLatin1String(table))
                && db.Execute(QStringLiteral("UPDATE %1 SET SaveFrom = -1 WHERE Source = 0 AND SaveFrom = 0")
                                  .arg(QLatin1String(table)))
                    < 0)
                return false;
        // A tax table that does not exist is skipped. Changing no rows is a success too: a second
        // run finds no line left with SaveFrom = 0.
        return true;
    });
    // Qt stacks override cursors, so each set needs exactly one restore; a return placed between
    // the two would leave the wait cursor on.
    QGuiApplication::restoreOverrideCursor();
    ZQUi().MessageBox(this, m_done ? ZQRes(QStringLiteral("COMPLETE_DOTS2")) : ZQRes(QStringLiteral("RECALC_NOT_COMPLETE")),
                      ZQUiCaption(), m_done ? MB_OK : MB_OK | MB_ICONSTOP);
}
