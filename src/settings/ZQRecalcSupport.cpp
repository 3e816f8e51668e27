/*
 * Finds the connected company database, reads its period table, and runs a recalculation as one
 * unit of work with a status-line bar. The dialog's bar is optional and is reset before the work
 * and again after it.
 */
#include "ZQRecalcSupport.h"

#include "CBStatusbarProgress.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQPeriodGuard.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QProgressBar>

CQDataSource* ZQRecalcDataSource()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    return ds.IsConnect() ? &ds : nullptr;
}

int GetLastPeriodNo(CQDataSource& ds)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT PeriodNo FROM ZQPeriod ORDER BY PeriodNo DESC LIMIT 1")) || rs.IsEOF())
        return 0;
    // Fields count from 1. A text of "1,024" loses its comma and gives 1024, where toInt on the
    // text as read would give 0.
    return rs.GetFieldValue(1).remove(QLatin1Char(',')).trimmed().toInt();
}

void ZQRecalcPeriodDates(CQDataSource& ds, int periodNo, QString& startDate, QString& stopDate)
{
    CQRowset rs(ds);
    if (!GetPeriodDates(rs, periodNo, startDate, stopDate)) {
        startDate.clear();
        stopDate.clear();
    }
}

bool ZQRunRecalc(QWidget* parent, CQDataSource& ds, QProgressBar* dialogBar,
                 const std::function<bool(CBStatusbarProgress&)>& work)
{
    CBStatusbarProgress bar(QStringLiteral("Process"), 40, 1, 0, 0);
    bar.SetText(QStringLiteral("%d%% Complete"));
    if (dialogBar) {
        dialogBar->setRange(0, 1);
        dialogBar->setValue(0);
    }
    const bool done = ZQRunUnitOfWork(ds, [&] {
        bar.SetPos(0);
        return work(bar);
    });
    if (dialogBar) {
        dialogBar->setRange(0, 100);
        dialogBar->setValue(done ? 100 : 0);
    }
    // Told only after the unit of work has returned, so the message box does not wait inside it.
    if (!done)
        ZQUi().MessageBox(parent, ZQRes(QStringLiteral("RECALC_NOT_COMPLETE")), QString(), MB_ICONSTOP);
    return done;
}
