#pragma once
// The depreciation calculator: one asset's schedule from its depreciation
// start to its stop (or sale) date, by depreciation year and, within each
// year, by accounting period. The caller sets the inputs, adds the accounting
// periods and calls Process; the rules are written beside the code.

#include <QDate>
#include <QString>
#include <vector>

#include "zq_assets_export.h"

// A depreciation year of a schedule: its days, its book values and the part
// of its depreciation in each accounting period (with the period's days and
// last day).
struct ZQ_ASSETS_EXPORT ZQAssetsYear {
    QDate start, stop;
    int days = 0;
    double begin = 0, amount = 0, accumulate = 0, end = 0;
    std::vector<double> periods;
    std::vector<int> periodDays;
    std::vector<QDate> periodStops;
};

class ZQ_ASSETS_EXPORT CDepreciation {
public:
    CDepreciation() = default;

    // --- inputs, set before Process
    QString m_AssetsCode;
    double m_AmountCalc = 0;     // depreciable amount (cost)
    double m_FirstYearRate = 0;  // initial charge, percent of the depreciable amount
    double m_AssetsRate = 0;     // annual rate, percent (declining charge)
    int m_AssetsAge = 0;         // life in whole years
    double m_Remain = 0;         // salvage value
    QDate m_BuyDate;             // purchase date (shown only)
    QDate m_StartCalcDate;       // first day of depreciation
    QDate m_StopCalcDate;        // last day of depreciation
    QDate m_SaleDate;            // invalid while the asset is held
    double m_AssetsBalance = 0;  // book value brought forward; 0 means the cost
    int m_Decimals = 2;
    int m_DailyBasis = 1;        // 1 by days, 0 by months
    int m_CalcType = 0;          // 0 straight line, 1 sum of the years' digits, 2 declining charge
    int m_SalvageFirst = 1;      // 1 the salvage value is deducted before the charge is computed
    // Where the asset's life began, when the schedule starts inside it (the
    // rest of a life after its terms changed): the method's years are the
    // life's own years from that day, and the start date cuts into one of
    // them. Invalid: the life begins on the start date.
    QDate m_LifeStartDate;

    // --- results of a successful Process
    double m_DeprecPerDay = 0;
    int m_LifeDays = 0;

    void DeletePeriod() { m_periods.clear(); }
    void AddPeriod(const QDate& start, const QDate& stop) { m_periods.push_back({start, stop}); }
    // 0 on success; non-zero when the inputs give no schedule.
    int Process();

    int GetYearCount() const { return int(m_years.size()); }
    QDate GetYearStartDate(int y) const { return year(y).start; }
    QDate GetYearStopDate(int y) const { return year(y).stop; }
    int GetYearDays(int y) const { return year(y).days; }
    double GetYearBegin(int y) const { return year(y).begin; }
    double GetYearAmount(int y) const { return year(y).amount; }
    double GetYearAccumulate(int y) const { return year(y).accumulate; }
    double GetYearEnd(int y) const { return year(y).end; }
    int GetPeriodCount() const { return int(m_periods.size()); }
    double GetPeriodAmount(int y, int p) const;
    int GetPeriodDays(int y, int p) const;
    // The last day of period p of year y's accounting year (whether or not
    // the year's depreciation reaches it).
    QDate GetPeriodStopDate(int y, int p) const;
    const std::vector<ZQAssetsYear>& Years() const { return m_years; }

private:
    struct Period {
        QDate start, stop;
    };
    using Year = ZQAssetsYear;
    const Year& year(int y) const;
    double position(const QDate& d) const;
    double accumulated(const QDate& lastDay) const;
    double rounded(const QDate& lastDay) const;
    QDate accountingYearStart(const QDate& d) const;
    QDate periodStart(const QDate& yearStart, int p) const;

    std::vector<Period> m_periods;
    std::vector<Year> m_years;
    // The curve of one run: depreciable total, initial charge and the charge
    // of each equal part of the life.
    double m_total = 0, m_initial = 0, m_lifeUnits = 0;
    double m_origin = 0, m_startUnits = 0; // where the life begins, and the start date within it
    std::vector<double> m_partCharge;
    QDate m_end;
};
