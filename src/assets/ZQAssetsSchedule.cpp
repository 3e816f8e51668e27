#include "ZQAssetsSchedule.h"
#include "ZQAssetsTransfer.h"
#include "ZQRegistry.h"

#include "CDepreciation.h"
#include "ZQDataAccess.h"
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
}

namespace {

struct Asset {
    ZQAssetInputs in;
    QString depart, type, locate;
};

// The departments the asset's periods were put to the ledger under, by year
// and period, where a live voucher carries them by department.
bool chargedDepartments(CQDataSource& db, const QString& code, std::map<std::pair<int, int>, QString>& out)
{
    out.clear();
    CQRowset rs(db);
    if (!rs.Open(QStringLiteral("SELECT t.FixedYear, t.PeriodNo, t.DepartCode FROM ZQAssetsTransferAsset t JOIN ZQTrans h ON "
                                "h.DocNo = t.DocNo AND h.BookCode = t.BookCode AND h.Source = ? WHERE COALESCE(h.IsCancel, 0) = 0 "
                                "AND t.AssetsCode = ? AND COALESCE(t.DepartCode, '') <> ''"),
                 {kAssetsVoucherSource, code}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        out[{rs.GetFieldValueInt(1), rs.GetFieldValueInt(2)}] = rs.GetFieldValue(3).trimmed();
    return true;
}

bool writeSchedule(CQDataSource& db, const Asset& a, const CDepreciation& c)
{
    const QString code = a.in.code;
    std::map<std::pair<int, int>, QString> charged;
    if (db.Execute(QStringLiteral("DELETE FROM ZQAssetsOfYear WHERE AssetsCode = ?"), {code}) < 0
        || db.Execute(QStringLiteral("DELETE FROM ZQAssetsOfPeriod WHERE AssetsCode = ?"), {code}) < 0
        || !chargedDepartments(db, code, charged))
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
    for (int y = 0; y < c.GetYearCount(); ++y) {
        const QString start = ZQAssetsDateText(c.GetYearStartDate(y)), stop = ZQAssetsDateText(c.GetYearStopDate(y));
        if (db.Execute(QStringLiteral("INSERT INTO ZQAssetsOfYear (AssetsCode, StartCalcDate, StopCalcDate, DayCalc, BeginBalance, "
                                      "AssetsAmount, AssetsAmass, EndBalance, DepartCode, AssetsType, LocateCode) VALUES (?, ?, ?, "
                                      "?, ?, ?, ?, ?, ?, ?, ?)"),
                       {code, start, stop, c.GetYearDays(y), c.GetYearBegin(y), c.GetYearAmount(y), c.GetYearAccumulate(y),
                        c.GetYearEnd(y), a.depart, a.type, a.locate})
            != 1)
            return false;
        // A period the ledger holds under another department than the
        // asset's of today (it moved since) keeps that department: it goes
        // on a row of its own, which carries only such periods and their sum
        // (the book values stay on the year's row); the year's row keeps the
        // rest, so every period is counted once, under the department it
        // was charged to.
        const int year = c.GetYearStartDate(y).year();
        std::map<QString, std::vector<int>> elsewhere; // department -> its periods
        for (int p = 0; p < periods; ++p)
            if (const auto it = charged.find({year, p + 1});
                it != charged.end() && it->second.compare(a.depart.trimmed(), Qt::CaseInsensitive) != 0)
                elsewhere[it->second].push_back(p);
        auto own = std::vector<double>(size_t(periods));
        for (int p = 0; p < periods; ++p)
            own[size_t(p)] = c.GetPeriodAmount(y, p);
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
        QVariantList params{code, start, stop, c.GetYearBegin(y), c.GetYearAmount(y) - moved, c.GetYearEnd(y), a.depart, a.type, a.locate};
        for (int p = 0; p < periods; ++p)
            params << own[size_t(p)];
        if (db.Execute(periodSql, params) != 1)
            return false;
    }
    if (a.in.saleDate.isValid() && c.GetYearCount() > 0
        && db.Execute(QStringLiteral("UPDATE ZQAssetsMaster SET SaleAssetsBal = ? WHERE Code = ?"),
                      {c.GetYearEnd(c.GetYearCount() - 1), code})
               < 0)
        return false;
    return true;
}

} // namespace

bool ZQRunDepreciation(CQDataSource& ds, const QString& from, const QString& to, int dailyBasis, int decimals,
                       ZQScheduleRun& result, const std::function<void(int done, int count)>& step)
{
    result = ZQScheduleRun();
    const QString f = from.trimmed(), t = to.trimmed();
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList params;
    ZQAddFromTo(where, params, QStringLiteral("Code"), f, t);
    std::vector<Asset> assets;
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT Code, SaleDate, AmountCalc, AssetsRate, AssetsAge, Remain, BuyDate, StartCalcDate, "
                                    "StopCalcDate, DepartCode, AssetsType, LocateCode, AssetsBalance, SumOfAssetsBal, "
                                    "FirstYearRate, CalcType, IsFirstScrap FROM ZQAssetsMaster%1 ORDER BY Code")
                         .arg(where),
                     params)) {
            result.error = ds.GetLastError();
            return false;
        }
        for (; !rs.IsEOF(); rs.FetchRow())
            assets.push_back({ZQAssetInputsOf(rs), rs.GetFieldValue("DepartCode"), rs.GetFieldValue("AssetsType"),
                              rs.GetFieldValue("LocateCode")});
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
            else if (!writeSchedule(db, a, calc))
                return false;
            if (step)
                step(++done, int(assets.size()));
        }
        return true;
    });
}
