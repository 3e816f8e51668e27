#include "ZQAssetsSchedule.h"
#include "ZQAssetsTransfer.h"
#include "ZQRegistry.h"

#include "CDepreciation.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQSql.h"

#include <algorithm>
#include <map>
#include <vector>

QDate ZQAssetsDate(const QString& text)
{
    const QString day = ZQPostingDate(text.trimmed());
    return day.isEmpty() ? QDate() : QDate::fromString(day, QStringLiteral("yyyy/MM/dd"));
}

QString ZQAssetsDateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

bool ZQAddAccountingPeriods(CQDataSource& ds, CDepreciation& calc)
{
    calc.DeletePeriod();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT StartDate, StopDate, PeriodNo FROM ZQPeriod WHERE PeriodNo > 0 AND PeriodNo < 13 "
                                "ORDER BY PeriodNo")))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        calc.AddPeriod(ZQAssetsDate(rs.GetFieldValue(1)), ZQAssetsDate(rs.GetFieldValue(2)));
    return true;
}

ZQAssetInputs ZQAssetInputsOf(CQRowset& rs)
{
    ZQAssetInputs in;
    in.code = rs.GetFieldValue("Code");
    in.amountCalc = rs.GetFieldValueDouble("AmountCalc");
    in.firstYearRate = rs.GetFieldValueDouble("FirstYearRate");
    in.assetsRate = rs.GetFieldValueDouble("AssetsRate");
    in.remain = rs.GetFieldValueDouble("Remain");
    in.assetsBalance = rs.GetFieldValueDouble("AssetsBalance");
    in.assetsAge = int(rs.GetFieldValueDouble("AssetsAge"));
    in.calcType = rs.GetFieldValueInt("CalcType");
    in.isFirstScrap = rs.GetFieldValueInt("IsFirstScrap");
    in.buyDate = ZQAssetsDate(rs.GetFieldValue("BuyDate"));
    in.startCalcDate = ZQAssetsDate(rs.GetFieldValue("StartCalcDate"));
    in.stopCalcDate = ZQAssetsDate(rs.GetFieldValue("StopCalcDate"));
    in.saleDate = ZQAssetsDate(rs.GetFieldValue("SaleDate"));
    return in;
}

int ZQDepreciationBasis()
{
    return ZQRegGetValue(QStringLiteral("AssetsDailyBasis"), 1).toInt() == 0 ? 0 : 1;
}

void ZQSetDepreciationBasis(int dailyBasis)
{
    ZQRegSetValue(QStringLiteral("AssetsDailyBasis"), dailyBasis == 0 ? 0 : 1);
}

void ZQSetCalculatorInputs(CDepreciation& calc, const ZQAssetInputs& in, int decimals, int dailyBasis)
{
    calc.m_AssetsCode = in.code;
    calc.m_AmountCalc = in.amountCalc;
    calc.m_FirstYearRate = in.firstYearRate;
    calc.m_AssetsRate = in.assetsRate;
    calc.m_AssetsAge = in.assetsAge;
    calc.m_Remain = in.remain;
    calc.m_BuyDate = in.buyDate;
    calc.m_StartCalcDate = in.startCalcDate;
    calc.m_StopCalcDate = in.stopCalcDate;
    calc.m_SaleDate = in.saleDate;
    calc.m_AssetsBalance = in.assetsBalance;
    calc.m_Decimals = decimals;
    calc.m_DailyBasis = dailyBasis;
    calc.m_CalcType = in.calcType;
    calc.m_SalvageFirst = in.isFirstScrap != 0 ? 1 : 0;
    calc.m_LifeStartDate = in.lifeStartDate;
}

namespace {

struct Asset {
    ZQAssetInputs in;
    QString depart, type, locate;
};

// What the ledger holds of the asset's periods, by year and period, where
// vouchers in the ledger carry them: the department each was charged under
// (where a voucher went by department), and the amount where a posted
// voucher (or a year end) fixed it and the voucher recorded it (a voucher
// not posted yet is the clerk's to replace: the run may still change it).
bool chargedPeriods(CQDataSource& db, const QString& code, std::map<std::pair<int, int>, QString>& departs,
                    std::map<std::pair<int, int>, double>& amounts)
{
    departs.clear();
    amounts.clear();
    QString inLedger, posted;
    QVariantList params, postedParams;
    if (!ZQTransfersInLedger(db, inLedger, params) || !ZQTransfersInLedger(db, posted, postedParams, true))
        return false;
    CQRowset rs(db);
    if (!rs.Open(QStringLiteral("SELECT t.FixedYear, t.PeriodNo, t.DepartCode, t.Amount, CASE WHEN %1 THEN 1 ELSE 0 END FROM "
                                "ZQAssetsTransferAsset t WHERE %2 AND t.AssetsCode = ?")
                     .arg(posted, inLedger),
                 postedParams + params + QVariantList{code}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const std::pair<int, int> key{rs.GetFieldValueInt(1), rs.GetFieldValueInt(2)};
        if (const QString depart = rs.GetFieldValue(3).trimmed(); !depart.isEmpty())
            departs[key] = depart;
        if (!rs.GetFieldValueEx(4).isNull() && rs.GetFieldValueInt(5) == 1)
            amounts[key] += rs.GetFieldValueDouble(4);
    }
    return true;
}

// The calculator's years with the first periods only (the accounting periods the tables have columns for).
std::vector<ZQAssetsYear> storedYears(const CDepreciation& c, int periods)
{
    std::vector<ZQAssetsYear> years = c.Years();
    for (ZQAssetsYear& y : years) {
        y.periods.resize(size_t(periods));
        y.periodDays.resize(size_t(periods));
        y.periodStops.resize(size_t(periods));
    }
    return years;
}

// The schedule kept to what the ledger holds. Where a period put to the
// ledger was charged otherwise than the schedule now says (the asset's life,
// cost or salvage changed since), every period up to the last one charged
// keeps what the ledger holds (one never charged, what the schedule says),
// and what is left of the depreciable total is spread over the rest of the
// life from the day after, as a book value brought forward is; so the change
// acts from then on and the ledger's periods stay as they were charged.
void keepCharged(const ZQAssetInputs& asset, const CDepreciation& c, const std::map<std::pair<int, int>, double>& charged, int decimals,
                 int dailyBasis, std::vector<ZQAssetsYear>& years)
{
    if (charged.empty() || years.empty())
        return;
    bool differs = false;
    QDate last;
    for (const ZQAssetsYear& y : years)
        for (size_t p = 0; p < y.periods.size(); ++p)
            if (const auto it = charged.find({y.start.year(), int(p) + 1}); it != charged.end()) {
                differs = differs || !ZQMoneyEqual(it->second, y.periods[p], decimals);
                last = std::max(last, y.periodStops[p]);
            }
    if (!differs || !last.isValid())
        return;
    const double value = years.front().begin;
    double kept = 0;
    for (ZQAssetsYear& y : years)
        for (size_t p = 0; p < y.periods.size(); ++p)
            if (y.periodStops[p] <= last) {
                if (const auto it = charged.find({y.start.year(), int(p) + 1}); it != charged.end())
                    y.periods[p] = ZQRound(it->second, decimals);
                kept += y.periods[p];
            }
    // The rest, by the last day of each period it falls in.
    std::map<QDate, double> rest;
    ZQAssetInputs in = asset;
    in.lifeStartDate = asset.startCalcDate;
    in.startCalcDate = last.addDays(1);
    in.stopCalcDate = c.m_StopCalcDate;
    in.assetsBalance = ZQRound(value - kept, decimals);
    in.firstYearRate = 0;
    const QDate end = in.saleDate.isValid() ? std::min(in.saleDate, in.stopCalcDate) : in.stopCalcDate;
    if (in.assetsBalance > 0 && in.startCalcDate <= end) {
        CDepreciation r = c;
        ZQSetCalculatorInputs(r, in, decimals, dailyBasis);
        if (r.Process() == 0)
            for (int y = 0; y < r.GetYearCount(); ++y)
                for (int p = 0; p < r.GetPeriodCount(); ++p)
                    rest[r.GetPeriodStopDate(y, p)] += r.GetPeriodAmount(y, p);
    }
    double begin = value, accumulate = 0;
    for (ZQAssetsYear& y : years) {
        double amount = 0;
        for (size_t p = 0; p < y.periods.size(); ++p) {
            if (y.periodStops[p] > last) {
                const auto it = rest.find(y.periodStops[p]);
                y.periods[p] = it == rest.end() ? 0.0 : ZQRound(it->second, decimals);
            }
            amount += y.periods[p];
        }
        y.begin = ZQRound(begin, decimals);
        y.amount = ZQRound(amount, decimals);
        accumulate = ZQRound(accumulate + y.amount, decimals);
        y.accumulate = accumulate;
        y.end = ZQRound(y.begin - y.amount, decimals);
        begin = y.end;
    }
}

// The asset's schedule kept to the ledger, and the departments its charged periods went under.
bool keptSchedule(CQDataSource& db, const ZQAssetInputs& in, const CDepreciation& c, int decimals, int dailyBasis,
                  std::vector<ZQAssetsYear>& years, std::map<std::pair<int, int>, QString>& departs)
{
    std::map<std::pair<int, int>, double> amounts;
    if (!chargedPeriods(db, in.code, departs, amounts))
        return false;
    years = storedYears(c, std::min(12, c.GetPeriodCount()));
    keepCharged(in, c, amounts, decimals, dailyBasis, years);
    return true;
}

bool writeSchedule(CQDataSource& db, const Asset& a, const CDepreciation& c, int decimals, int dailyBasis)
{
    const QString code = a.in.code;
    std::map<std::pair<int, int>, QString> departs;
    std::vector<ZQAssetsYear> years;
    if (db.Execute(QStringLiteral("DELETE FROM ZQAssetsOfYear WHERE AssetsCode = ?"), {code}) < 0
        || db.Execute(QStringLiteral("DELETE FROM ZQAssetsOfPeriod WHERE AssetsCode = ?"), {code}) < 0
        || !keptSchedule(db, a.in, c, decimals, dailyBasis, years, departs))
        return false;
    const int periods = std::min(12, c.GetPeriodCount());
    QStringList cols, marks;
    for (int p = 1; p <= periods; ++p) {
        cols << QStringLiteral("AssetsPeriod%1").arg(p);
        marks << QStringLiteral("?");
    }
    const QString periodSql = QStringLiteral("INSERT INTO ZQAssetsOfPeriod (AssetsCode, StartCalcDate, StopCalcDate, BeginBalance, "
                                             "AssetsAmount, EndBalance, DepartCode, AssetsType, LocateCode%1) VALUES (?, ?, ?, ?, "
                                             "?, ?, ?, ?, ?%2)")
                                  .arg(periods ? QStringLiteral(", ") + cols.join(QStringLiteral(", ")) : QString(),
                                       periods ? QStringLiteral(", ") + marks.join(QStringLiteral(", ")) : QString());
    for (const ZQAssetsYear& y : years) {
        const QString start = ZQAssetsDateText(y.start), stop = ZQAssetsDateText(y.stop);
        if (db.Execute(QStringLiteral("INSERT INTO ZQAssetsOfYear (AssetsCode, StartCalcDate, StopCalcDate, DayCalc, BeginBalance, "
                                      "AssetsAmount, AssetsAmass, EndBalance, DepartCode, AssetsType, LocateCode) VALUES (?, ?, ?, "
                                      "?, ?, ?, ?, ?, ?, ?, ?)"),
                       {code, start, stop, y.days, y.begin, y.amount, y.accumulate, y.end, a.depart, a.type, a.locate})
            != 1)
            return false;
        // A period the ledger holds under another department than the
        // asset's of today (it moved since) keeps that department: it goes
        // on a row of its own, which carries only such periods and their sum
        // (the book values stay on the year's row); the year's row keeps the
        // rest, so every period is counted once, under the department it
        // was charged to.
        const int year = y.start.year();
        std::map<QString, std::vector<int>> elsewhere; // department -> its periods
        for (int p = 0; p < periods; ++p)
            if (const auto it = departs.find({year, p + 1});
                it != departs.end() && it->second.compare(a.depart.trimmed(), Qt::CaseInsensitive) != 0)
                elsewhere[it->second].push_back(p);
        std::vector<double> own = y.periods;
        double moved = 0;
        for (const auto& [depart, list] : elsewhere) {
            QVariantList share{code, start, stop, 0.0, 0.0, 0.0, depart, a.type, a.locate};
            double sum = 0;
            for (int p = 0; p < periods; ++p) {
                const bool here = std::find(list.cbegin(), list.cend(), p) != list.cend();
                share << (here ? own[size_t(p)] : 0.0);
                sum += here ? own[size_t(p)] : 0.0;
            }
            share[4] = sum;
            if (db.Execute(periodSql, share) != 1)
                return false;
            for (int p : list)
                own[size_t(p)] = 0;
            moved += sum;
        }
        QVariantList params{code, start, stop, y.begin, y.amount - moved, y.end, a.depart, a.type, a.locate};
        for (int p = 0; p < periods; ++p)
            params << own[size_t(p)];
        if (db.Execute(periodSql, params) != 1)
            return false;
    }
    if (a.in.saleDate.isValid() && !years.empty()
        && db.Execute(QStringLiteral("UPDATE ZQAssetsMaster SET SaleAssetsBal = ? WHERE Code = ?"), {years.back().end, code}) < 0)
        return false;
    return true;
}

// The register's assets of the condition, as the run reads them.
bool loadAssets(CQDataSource& ds, const QString& where, const QVariantList& params, std::vector<Asset>& assets)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT Code, SaleDate, AmountCalc, AssetsRate, AssetsAge, Remain, BuyDate, StartCalcDate, "
                                "StopCalcDate, DepartCode, AssetsType, LocateCode, AssetsBalance, SumOfAssetsBal, "
                                "FirstYearRate, CalcType, IsFirstScrap FROM ZQAssetsMaster%1 ORDER BY Code")
                     .arg(where),
                 params))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        assets.push_back({ZQAssetInputsOf(rs), rs.GetFieldValue("DepartCode"), rs.GetFieldValue("AssetsType"),
                          rs.GetFieldValue("LocateCode")});
    return true;
}

} // namespace

bool ZQAssetSchedule(CQDataSource& ds, const ZQAssetInputs& in, CDepreciation& calc, int decimals, int dailyBasis,
                     std::vector<ZQAssetsYear>& years)
{
    years.clear();
    if (!ZQAddAccountingPeriods(ds, calc))
        return false;
    ZQSetCalculatorInputs(calc, in, decimals, dailyBasis);
    if (calc.Process() != 0)
        return false;
    std::map<std::pair<int, int>, QString> departs;
    return keptSchedule(ds, in, calc, decimals, dailyBasis, years, departs);
}

bool ZQRunDepreciation(CQDataSource& ds, const QString& from, const QString& to, int dailyBasis, int decimals,
                       ZQScheduleRun& result, const std::function<void(int done, int count)>& step)
{
    result = ZQScheduleRun();
    const QString f = from.trimmed(), t = to.trimmed();
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList params;
    ZQAddFromTo(where, params, QStringLiteral("Code"), f, t);
    std::vector<Asset> assets;
    if (!loadAssets(ds, where, params, assets)) {
        result.error = ds.GetLastError();
        return false;
    }
    result.assets = int(assets.size());
    CDepreciation calc;
    if (!ZQAddAccountingPeriods(ds, calc)) {
        result.error = ds.GetLastError();
        return false;
    }
    return ZQRunInTransaction(&ds, result.error, [&](CQDataSource& db) {
        if (db.Execute(QStringLiteral("DELETE FROM ZQAssetsOfYear WHERE AssetsCode NOT IN (SELECT Code FROM ZQAssetsMaster)")) < 0
            || db.Execute(QStringLiteral("DELETE FROM ZQAssetsOfPeriod WHERE AssetsCode NOT IN (SELECT Code FROM ZQAssetsMaster)"))
                   < 0)
            return false;
        int done = 0;
        for (const Asset& a : assets) {
            ZQSetCalculatorInputs(calc, a.in, decimals, dailyBasis);
            // An asset whose schedule cannot be computed keeps the rows it had.
            if (calc.Process() != 0)
                result.failed << a.in.code;
            else if (!writeSchedule(db, a, calc, decimals, dailyBasis))
                return false;
            if (step)
                step(++done, int(assets.size()));
        }
        return ZQTransfersOutOfStep(db, result.transferAgain);
    });
}
