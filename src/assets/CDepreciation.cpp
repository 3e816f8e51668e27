#include "CDepreciation.h"

#include "ZQMoney.h"

#include <algorithm>
#include <cmath>

// How the schedule is computed.
//
// Time. Depreciation runs from the start date to the stop date, both days
// included; a sale date before the stop date ends it on the sale date, and
// nothing is charged after it. With the daily basis every day weighs the
// same; without it every month weighs the same (a day weighs 1 / the days of
// its month). The life in days is counted from start to stop whatever the basis.
//
// Amounts. The value to depreciate is the book value brought forward when it
// is above 0, else the depreciable amount; the depreciable total is that value
// less the salvage value (never below 0). An initial charge of the first-year
// rate (percent of the total when the salvage is deducted first, else of the
// value) is taken on the start date. The rest follows the method over the life
// from start to stop, which is cut into as many equal parts as the asset has
// years of life (one part for the straight line):
//   - straight line: the part's charge is the rest (salvage first) or the value
//     less the initial charge, spread evenly over the life;
//   - sum of the years' digits: part k of L charges base x (L - k) / (L (L + 1) / 2),
//     base as for the straight line;
//   - declining charge: part k charges the annual rate (200 / L percent when
//     no rate is given) of the book value at its start, of the book value less
//     the salvage when the salvage is deducted first; never more than what lies
//     above the salvage, and the last part takes all that remains above it.
// Within a part the charge is spread evenly over its weight. A schedule that
// starts inside the life (the life start date before the start date: the rest
// of a life whose terms changed, its book value brought forward) keeps the
// life's own parts, counted from the life's first day: the part the start
// date cuts into weighs only its rest, the parts before it nothing. So the
// sum of the years' digits gives the rest of the current year its digits
// times the share left, and the later years their digits; the declining
// charge takes the rate of the book value for the share left of the current
// year, then year by year. The charges stop
// where the salvage value is reached, and by the stop date the whole total is
// charged, so the book value ends at the salvage value.
//
// Rounding. The accumulated charge at the end of any day is rounded to the
// decimals; the charge of a stretch of days is the rounded accumulation at its
// end less that at the day before it. So periods add up to their year and the
// years to the total, to the last satang.
//
// Years and periods. The first depreciation year runs from the start date to
// the end of the accounting year that holds it; the others are whole
// accounting years; the last ends on the stop or sale date. The accounting
// year begins on the first period's start date (1 January without periods);
// period p of any year begins on period p's start date moved into that year and
// ends the day before the next period begins, the last the day before the
// next year begins.

double CDepreciation::position(const QDate& d) const
{
    if (m_DailyBasis)
        return double(d.toJulianDay());
    return double(d.year()) * 12.0 + double(d.month() - 1) + double(d.day() - 1) / double(d.daysInMonth());
}

double CDepreciation::accumulated(const QDate& lastDay) const
{
    if (!lastDay.isValid() || lastDay < m_StartCalcDate)
        return 0.0;
    if (lastDay >= m_StopCalcDate)
        return m_total;
    const double rest = m_total - m_initial;
    const double u = position(lastDay.addDays(1)) - m_origin;
    const int parts = int(m_partCharge.size());
    const double partUnits = m_lifeUnits / parts;
    double sum = 0;
    for (int k = 0; k < parts && sum < rest; ++k) {
        // The part's weight from the start date on, and how much of it lies before u.
        const double from = std::max(partUnits * k, m_startUnits), to = partUnits * (k + 1);
        if (to <= from)
            continue;
        if (u <= from)
            break;
        sum += m_partCharge[k] * std::min(1.0, (u - from) / (to - from));
    }
    return m_initial + std::min(sum, rest);
}

double CDepreciation::rounded(const QDate& lastDay) const
{
    return ZQRound(accumulated(lastDay), m_Decimals);
}

QDate CDepreciation::accountingYearStart(const QDate& d) const
{
    if (m_periods.empty())
        return QDate(d.year(), 1, 1);
    const QDate base = m_periods.front().start;
    int k = d.year() - base.year();
    if (base.addYears(k) > d)
        --k;
    else if (base.addYears(k + 1) <= d)
        ++k;
    return base.addYears(k);
}

QDate CDepreciation::periodStart(const QDate& yearStart, int p) const
{
    return m_periods[p].start.addYears(yearStart.year() - m_periods.front().start.year());
}

const CDepreciation::Year& CDepreciation::year(int y) const
{
    static const Year none;
    return y >= 0 && y < int(m_years.size()) ? m_years[y] : none;
}

double CDepreciation::GetPeriodAmount(int y, int p) const
{
    const Year& r = year(y);
    return p >= 0 && p < int(r.periods.size()) ? r.periods[p] : 0.0;
}

int CDepreciation::GetPeriodDays(int y, int p) const
{
    const Year& r = year(y);
    return p >= 0 && p < int(r.periodDays.size()) ? r.periodDays[p] : 0;
}

QDate CDepreciation::GetPeriodStopDate(int y, int p) const
{
    const Year& r = year(y);
    return p >= 0 && p < int(r.periodStops.size()) ? r.periodStops[p] : QDate();
}

int CDepreciation::Process()
{
    m_years.clear();
    m_partCharge.clear();
    m_DeprecPerDay = 0;
    m_LifeDays = 0;
    for (const Period& p : m_periods)
        if (!p.start.isValid())
            return 1;
    if (!m_StartCalcDate.isValid() || m_AmountCalc < 0 || m_Decimals < 0)
        return 1;
    if (!m_StopCalcDate.isValid()) {
        if (m_AssetsAge <= 0)
            return 1;
        m_StopCalcDate = m_StartCalcDate.addYears(m_AssetsAge).addDays(-1);
    }
    if (m_StopCalcDate < m_StartCalcDate)
        return 1;
    if (m_SaleDate.isValid() && m_SaleDate < m_StartCalcDate)
        return 1;
    m_end = m_SaleDate.isValid() ? std::min(m_SaleDate, m_StopCalcDate) : m_StopCalcDate;

    const double value = ZQRound(m_AssetsBalance > 0 ? m_AssetsBalance : m_AmountCalc, m_Decimals);
    const double salvage = std::max(0.0, m_Remain);
    m_total = std::max(0.0, value - salvage);
    m_initial = std::clamp(m_FirstYearRate / 100.0 * (m_SalvageFirst ? m_total : value), 0.0, m_total);
    const double rest = m_total - m_initial;
    const QDate lifeStart = m_LifeStartDate.isValid() && m_LifeStartDate < m_StartCalcDate ? m_LifeStartDate : m_StartCalcDate;
    m_origin = position(lifeStart);
    m_startUnits = position(m_StartCalcDate) - m_origin;
    m_lifeUnits = position(m_StopCalcDate.addDays(1)) - m_origin;
    m_LifeDays = int(m_StartCalcDate.daysTo(m_StopCalcDate)) + 1;
    m_DeprecPerDay = m_total / m_LifeDays;

    const int lifeDays = int(lifeStart.daysTo(m_StopCalcDate)) + 1;
    int life = m_AssetsAge > 0 ? m_AssetsAge : std::max(1, int(std::lround(lifeDays / 365.25)));
    // The share of each part of the life that lies from the start date on.
    std::vector<double> left;
    for (int k = 0; k < life; ++k) {
        const double partUnits = m_lifeUnits / life;
        left.push_back(std::clamp((partUnits * (k + 1) - std::max(partUnits * k, m_startUnits)) / partUnits, 0.0, 1.0));
    }
    const double base = m_SalvageFirst ? rest : value - m_initial;
    switch (m_CalcType) {
    case 1: {
        double digits = 0;
        for (int k = 0; k < life; ++k)
            digits += (life - k) * left[size_t(k)];
        for (int k = 0; k < life; ++k)
            m_partCharge.push_back(digits > 0 ? base * (life - k) * left[size_t(k)] / digits : 0.0);
        break;
    }
    case 2: {
        const double rate = m_AssetsRate > 0 ? m_AssetsRate / 100.0 : 2.0 / life;
        double book = value - m_initial;
        for (int k = 0; k < life; ++k) {
            const double above = std::max(0.0, book - salvage);
            double charge = k == life - 1 ? above : (m_SalvageFirst ? above : book) * rate * left[size_t(k)];
            charge = std::min(charge, above);
            m_partCharge.push_back(charge);
            book -= charge;
        }
        break;
    }
    default:
        m_partCharge.push_back(base);
        break;
    }

    for (QDate ys = accountingYearStart(m_StartCalcDate); ys <= m_end;) {
        const QDate next = m_periods.empty() ? ys.addYears(1) : m_periods.front().start.addYears(ys.year() + 1 - m_periods.front().start.year());
        Year r;
        r.start = std::max(ys, m_StartCalcDate);
        r.stop = std::min(next.addDays(-1), m_end);
        r.days = int(r.start.daysTo(r.stop)) + 1;
        const double before = rounded(r.start.addDays(-1));
        r.accumulate = rounded(r.stop);
        r.begin = ZQRound(value - before, m_Decimals);
        r.amount = ZQRound(r.accumulate - before, m_Decimals);
        r.end = ZQRound(r.begin - r.amount, m_Decimals);
        for (int p = 0; p < int(m_periods.size()); ++p) {
            const QDate last = p + 1 < int(m_periods.size()) ? periodStart(ys, p + 1).addDays(-1) : next.addDays(-1);
            r.periodStops.push_back(last);
            const QDate ps = std::max(periodStart(ys, p), r.start);
            const QDate pe = std::min(last, r.stop);
            if (ps > pe) {
                r.periods.push_back(0.0);
                r.periodDays.push_back(0);
                continue;
            }
            r.periodDays.push_back(int(ps.daysTo(pe)) + 1);
            r.periods.push_back(ZQRound(rounded(pe) - rounded(ps.addDays(-1)), m_Decimals));
        }
        m_years.push_back(std::move(r));
        ys = next;
    }
    return 0;
}
