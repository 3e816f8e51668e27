#include "ZQKeptPlans.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"

bool ZQKeepPlansInUnit(CQDataSource& ds)
{
    if (!ds.InUnitOfWork() || !ds.Dialect().IsPostgreSQL())
        return true;
    // Unit numbers are never used twice, on any connection: the unit that
    // asked last on this thread.
    thread_local quint64 kept = 0;
    if (kept == ds.UnitNumber())
        return true;
    if (!ds.ExecuteWithNext(
            QStringLiteral("SELECT set_config('plan_cache_mode', 'force_generic_plan', true), set_config('jit', 'off', true)")))
        return false;
    kept = ds.UnitNumber();
    return true;
}
