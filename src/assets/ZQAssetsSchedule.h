#pragma once
// The depreciation schedules of the register's assets: the calculator set up
// from an asset's row, and the run that replaces the stored schedules of a
// range of assets (ZQAssetsOfYear, ZQAssetsOfPeriod) in one unit of work.

#include "CDepreciation.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "zq_assets_export.h"

class CQDataSource;
class CQRowset;

// A stored date ("YYYY/MM/DD", or a date field's text) as a date; invalid when none.
ZQ_ASSETS_EXPORT QDate ZQAssetsDate(const QString& text);
ZQ_ASSETS_EXPORT QString ZQAssetsDateText(const QDate& date);

// The accounting periods 1 to 12 of ZQPeriod, in order, handed to the
// calculator (its earlier periods removed). False when they cannot be read.
ZQ_ASSETS_EXPORT bool ZQAddAccountingPeriods(CQDataSource& ds, CDepreciation& calc);

// What the calculator is given for one asset; the register's form and the run
// give the same values, so the schedule shown is the schedule stored.
struct ZQ_ASSETS_EXPORT ZQAssetInputs {
    QString code;
    double amountCalc = 0, firstYearRate = 0, assetsRate = 0, remain = 0, assetsBalance = 0;
    int assetsAge = 0, calcType = 0, isFirstScrap = 1;
    QDate buyDate, startCalcDate, stopCalcDate, saleDate;
    QDate lifeStartDate; // where the life began, when the schedule is the rest of it
};
// The inputs of the register row the rowset stands on.
ZQ_ASSETS_EXPORT ZQAssetInputs ZQAssetInputsOf(CQRowset& rs);
ZQ_ASSETS_EXPORT void ZQSetCalculatorInputs(CDepreciation& calc, const ZQAssetInputs& in, int decimals, int dailyBasis);

// The basis of the last depreciation run made on this workstation: 1 by days
// (until a run says otherwise), 0 by months. The register's schedule preview
// and sale balance follow it, so that they show what the run stores.
ZQ_ASSETS_EXPORT int ZQDepreciationBasis();
ZQ_ASSETS_EXPORT void ZQSetDepreciationBasis(int dailyBasis);

// One asset's schedule as the run would store it now: the calculator's
// (set up with the accounting periods and the inputs), with the periods the
// ledger holds kept as they were charged and the rest of the life spread
// from the day after. The register's preview shows it. False when the
// calculator gives no schedule or the ledger could not be read.
ZQ_ASSETS_EXPORT bool ZQAssetSchedule(CQDataSource& ds, const ZQAssetInputs& in, CDepreciation& calc, int decimals, int dailyBasis,
                                      std::vector<ZQAssetsYear>& years);

struct ZQ_ASSETS_EXPORT ZQScheduleRun {
    int assets = 0;        // assets of the range
    QStringList failed;    // codes whose schedule could not be computed (their old rows are kept)
    QStringList transferAgain; // transfer vouchers not posted yet whose periods the run changed ("number (book)")
    QString error;         // why the run failed as a whole
};
// Computes and stores the schedules of the assets whose code lies in the range
// (from empty: all; to empty: from alone), and the book value at the sale date
// of those sold. Schedules of assets no longer registered are removed. One unit
// of work: a failed statement leaves everything as it was. step, when given, is
// called after each asset.
ZQ_ASSETS_EXPORT bool ZQRunDepreciation(CQDataSource& ds, const QString& from, const QString& to, int dailyBasis, int decimals,
                       ZQScheduleRun& result, const std::function<void(int done, int count)>& step = {});

