#include "ZQUnitOfWorkRunner.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQUi.h"

#include <QRandomGenerator>
#include <chrono>
#include <thread>

static int g_maxAttempts = 3;

int ZQUnitMaxAttempts() { return g_maxAttempts; }
void ZQSetUnitMaxAttempts(int n) { g_maxAttempts = n < 1 ? 1 : n; }

bool ZQRunUnitOfWork(CQDataSource& ds, const std::function<bool()>& work, const std::function<void(int)>& beforeRetry,
                     int* attempts)
{
    if (attempts)
        *attempts = 0;
    if (!ds.IsConnect())
        return false;
    for (int attempt = 1;; ++attempt) {
        if (attempts)
            *attempts = attempt;
        if (attempt > 1 && beforeRetry)
            beforeRetry(attempt);
        bool ok = false, dbFailed = false;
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
        if (ok)
            return true;
        if (!(dbFailed && ds.UnitRetryable() && attempt < g_maxAttempts))
            return false;
        // Another user's work got in the way (a deadlock, a conflict, a busy
        // file): a short pause of its own, longer with each try, so that the
        // units that met do not meet again at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(5, 25) * attempt));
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
