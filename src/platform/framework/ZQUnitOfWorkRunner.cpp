#include "ZQUnitOfWorkRunner.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQUi.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <chrono>
#include <thread>

static int g_maxAttempts = 3;

int ZQUnitMaxAttempts() { return g_maxAttempts; }
void ZQSetUnitMaxAttempts(int n) { g_maxAttempts = n < 1 ? 1 : n; }

namespace {
// How many times a unit runs again on a new connection after its server was lost.
constexpr int kLostRuns = 2;

// Tells on the status line that the server is being reached again.
void reconnectNotice(int attempt, int of)
{
    ZQApp().SetStatusBarText(ZQApp().GetMyRes(QStringLiteral("DB_RECONNECTING")).arg(attempt).arg(of));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

bool ZQRunUnitOfWork(CQDataSource& ds, const std::function<bool()>& work, const std::function<void(int)>& beforeRetry,
                     int* attempts)
{
    if (attempts)
        *attempts = 0;
    if (!ds.IsConnect())
        return false;
    // Inside another unit a failure fails that unit: it is the outer runner's to try again.
    const bool outermost = !ds.InUnitOfWork();
    int retries = 0, lostRuns = 0;
    bool reconnected = false;
    for (int attempt = 1;; ++attempt) {
        if (attempts)
            *attempts = attempt;
        if (attempt > 1 && beforeRetry)
            beforeRetry(attempt);
        bool ok = false, dbFailed = false;
        // A failure that another try may outlive is told only when none follows.
        if (outermost)
            ds.HoldRetryableReports(true);
        {
            CQUnitOfWork uow(ds);
            if (!uow.IsOpen()) {
                dbFailed = true;
            } else {
                const bool workOk = work();
                dbFailed = uow.Failed();
                if (workOk && !dbFailed) {
                    ok = uow.Commit();
                    dbFailed = !ok;
                }
            }
        }
        bool again = false;
        if (!ok && dbFailed && ds.UnitRetryable()) {
            if (!outermost)
                again = attempt < g_maxAttempts;
            else if (ds.SessionLost())
                // The server was lost: connect again (a few tries over a few
                // seconds, told on the status line) and run the unit on the new session.
                again = lostRuns++ < kLostRuns && (reconnected = ds.ConnectAgain(reconnectNotice));
            else if ((again = ++retries < g_maxAttempts))
                // Another user's work got in the way (a deadlock, a conflict,
                // a busy file): a short pause of its own, longer with each
                // try, so that the units that met do not meet again at once.
                std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(5, 25) * retries));
        }
        if (ok || !again) {
            if (outermost) {
                if (!ok)
                    ds.ReportHeldFailure();
                ds.HoldRetryableReports(false);
            }
            if (reconnected || lostRuns > 0)
                ZQApp().SetStatusBarText(ZQApp().GetMyRes(ds.SessionLost() ? QStringLiteral("DB_SERVER_AWAY")
                                                                           : QStringLiteral("DB_RECONNECTED")));
            return ok;
        }
    }
}

bool ZQRunUnitOfWorkOrTell(QWidget* parent, CQDataSource& ds, const std::function<bool()>& work, const QString& failKey)
{
    if (!ds.IsConnect()) {
        ZQUi().MessageBox(parent, ZQApp().GetMyRes(QStringLiteral("DB_NOT_CONNECTED")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    if (ZQRunUnitOfWork(ds, work))
        return true;
    ZQUi().MessageBox(parent, ZQApp().GetMyRes(failKey), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return false;
}
