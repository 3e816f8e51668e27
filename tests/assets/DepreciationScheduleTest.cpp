// Schedules of the depreciation calculator against figures worked out by
// hand, to the satang: each method with and without salvage, a start in the
// middle of a year, a sale, an initial charge, a value brought forward, the
// monthly basis and an accounting year that begins in April.

#include "CDepreciation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

// Twelve monthly periods of the accounting year that begins on the first day
// of the given month of 2026.
void monthlyPeriods(CDepreciation& c, int firstMonth = 1)
{
    c.DeletePeriod();
    QDate s(2026, firstMonth, 1);
    for (int p = 0; p < 12; ++p) {
        const QDate n = s.addMonths(1);
        c.AddPeriod(s, n.addDays(-1));
        s = n;
    }
}

struct Case {
    const char* what;
    int method;
    double cost, salvage;
    QDate start, stop, sale;
    int life = 0;
    double rate = 0;
    int salvageFirst = 1;
    double firstYear = 0;
    double broughtForward = 0;
    int daily = 1;
    int firstMonth = 1;
    std::vector<double> years;  // depreciation of each year, in order
    std::vector<std::pair<int, double>> periodsOfFirstYear = {}; // (period index, amount)
    double endBalance = -1;     // book value at the end, when it differs from the salvage
};

class DepreciationScheduleTest : public ::testing::TestWithParam<Case> {};

TEST_P(DepreciationScheduleTest, YearsAndPeriodsMatchTheHandFigures)
{
    const Case& k = GetParam();
    CDepreciation c;
    monthlyPeriods(c, k.firstMonth);
    c.m_AssetsCode = QStringLiteral("A1");
    c.m_AmountCalc = k.cost;
    c.m_FirstYearRate = k.firstYear;
    c.m_AssetsRate = k.rate;
    c.m_AssetsAge = k.life;
    c.m_Remain = k.salvage;
    c.m_BuyDate = k.start;
    c.m_StartCalcDate = k.start;
    c.m_StopCalcDate = k.stop;
    c.m_SaleDate = k.sale;
    c.m_AssetsBalance = k.broughtForward;
    c.m_Decimals = 2;
    c.m_DailyBasis = k.daily;
    c.m_CalcType = k.method;
    c.m_SalvageFirst = k.salvageFirst;
    ASSERT_EQ(c.Process(), 0) << k.what;
    ASSERT_EQ(c.GetYearCount(), int(k.years.size())) << k.what;
    ASSERT_EQ(c.GetPeriodCount(), 12);

    const double value = k.broughtForward > 0 ? k.broughtForward : k.cost;
    double sum = 0;
    for (int y = 0; y < c.GetYearCount(); ++y) {
        EXPECT_NEAR(c.GetYearAmount(y), k.years[y], 0.001) << k.what << " year " << y;
        EXPECT_NEAR(c.GetYearBegin(y), value - sum, 0.001) << k.what << " year " << y;
        sum += c.GetYearAmount(y);
        EXPECT_NEAR(c.GetYearAccumulate(y), sum, 0.001) << k.what << " year " << y;
        EXPECT_NEAR(c.GetYearEnd(y), value - sum, 0.001) << k.what << " year " << y;
        // The periods share out the year exactly, day for day.
        double periods = 0;
        int days = 0;
        for (int p = 0; p < 12; ++p) {
            periods += c.GetPeriodAmount(y, p);
            days += c.GetPeriodDays(y, p);
        }
        EXPECT_NEAR(periods, c.GetYearAmount(y), 0.001) << k.what << " year " << y;
        EXPECT_EQ(days, c.GetYearDays(y)) << k.what << " year " << y;
        EXPECT_EQ(c.GetYearDays(y), c.GetYearStartDate(y).daysTo(c.GetYearStopDate(y)) + 1) << k.what;
        if (y > 0) {
            EXPECT_EQ(c.GetYearStartDate(y), c.GetYearStopDate(y - 1).addDays(1)) << k.what;
        }
    }
    EXPECT_EQ(c.GetYearStartDate(0), k.start) << k.what;
    for (const auto& [p, amount] : k.periodsOfFirstYear)
        EXPECT_NEAR(c.GetPeriodAmount(0, p), amount, 0.001) << k.what << " period " << p + 1;
    const double end = k.endBalance >= 0 ? k.endBalance : k.salvage;
    EXPECT_NEAR(c.GetYearEnd(c.GetYearCount() - 1), end, 0.001) << k.what;
    if (!k.sale.isValid()) {
        EXPECT_NEAR(sum, value - k.salvage, 0.001) << k.what << ": the schedule sums to the value less the salvage";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, DepreciationScheduleTest,
    ::testing::Values(
        // 3,650 over 730 days: 5.00 a day.
        Case{"straight line", 0, 3650, 0, d(2025, 1, 1), d(2026, 12, 31), {}, 2, 0, 1, 0, 0, 1, 1,
             {1825, 1825}, {{0, 155}, {1, 140}, {11, 155}}},
        // 9,000 over 730 days; 184 days of 2025 give 2,268.49, 549 days 6,768.49.
        Case{"straight line, salvage, mid-year start", 0, 10000, 1000, d(2025, 7, 1), d(2027, 6, 30), {}, 2, 0, 1, 0, 0, 1,
             1, {2268.49, 4500.00, 2231.51}, {{5, 0}, {6, 382.19}, {7, 382.19}}},
        // The charge is worked on the whole 10,000 (5,000 in 365 days) and
        // stops at the salvage.
        Case{"straight line, salvage not first", 0, 10000, 1000, d(2025, 1, 1), d(2026, 12, 31), {}, 2, 0, 0, 0, 0, 1, 1,
             {5000, 4000}},
        Case{"sum of the years' digits", 1, 6000, 0, d(2025, 1, 1), d(2027, 12, 31), {}, 3, 0, 1, 0, 0, 1, 1,
             {3000, 2000, 1000}},
        Case{"sum of the years' digits, salvage", 1, 6000, 600, d(2025, 1, 1), d(2027, 12, 31), {}, 3, 0, 1, 0, 0, 1, 1,
             {2700, 1800, 900}},
        // 1,096 days in three parts of 365.33; the first part charges 3,000.
        Case{"sum of the years' digits, mid-year start", 1, 6000, 0, d(2025, 7, 1), d(2028, 6, 30), {}, 3, 0, 1, 0, 0, 1,
             1, {1510.95, 2494.52, 1496.35, 498.18}},
        // Half of the book value each year; the last year takes what is left
        // above the salvage.
        Case{"declining charge", 2, 10000, 1000, d(2025, 1, 1), d(2027, 12, 31), {}, 3, 50, 0, 0, 0, 1, 1,
             {5000, 2500, 1500}},
        Case{"declining charge, salvage first", 2, 10000, 1000, d(2025, 1, 1), d(2027, 12, 31), {}, 3, 50, 1, 0, 0, 1, 1,
             {4500, 2250, 2250}},
        Case{"declining charge, no salvage", 2, 8000, 0, d(2025, 1, 1), d(2027, 12, 31), {}, 3, 50, 1, 0, 0, 1, 1,
             {4000, 2000, 2000}},
        // Sold on 31 March 2026: 90 days of 2026 at 5.00, nothing after.
        Case{"straight line, sold", 0, 3650, 0, d(2025, 1, 1), d(2026, 12, 31), d(2026, 3, 31), 2, 0, 1, 0, 0, 1, 1,
             {1825, 450}, {}, 1375},
        // 1,000 on the start date, then 9,000 over 730 days.
        Case{"straight line, initial charge", 0, 10000, 0, d(2025, 1, 1), d(2026, 12, 31), {}, 2, 0, 1, 10, 0, 1, 1,
             {5500, 4500}, {{0, 1382.19}}},
        // The book value brought forward is what is depreciated.
        Case{"value brought forward", 0, 10000, 0, d(2025, 1, 1), d(2025, 12, 31), {}, 1, 0, 1, 0, 6000, 1, 1, {6000},
             {{1, 460.27}}},
        // A renovation of 365.00 taken into the book value of 1,825.00 at the
        // start of the last year: 2,190.00 over 365 days, 6.00 a day.
        Case{"renovation added to the book value", 0, 3650, 0, d(2026, 1, 1), d(2026, 12, 31), {}, 1, 0, 1, 0, 2190, 1, 1,
             {2190}, {{0, 186}, {1, 168}}},
        // By months: 100.00 a month, February as much as January.
        Case{"straight line by months", 0, 2400, 0, d(2025, 1, 1), d(2026, 12, 31), {}, 2, 0, 1, 0, 0, 0, 1,
             {1200, 1200}, {{0, 100}, {1, 100}}},
        // Accounting year from April: 90, 365 and 275 days at 5.00.
        Case{"accounting year from April", 0, 3650, 0, d(2025, 1, 1), d(2026, 12, 31), {}, 2, 0, 1, 0, 0, 1, 4,
             {450, 1825, 1375}, {{0, 0}, {9, 155}, {11, 155}}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string n;
        for (const char* p = info.param.what; *p; ++p)
            n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

TEST(DepreciationInputs, ScheduleIsRefusedWhenTheDatesGiveNone)
{
    struct Bad {
        const char* what;
        QDate start, stop, sale;
        int life;
    };
    const Bad cases[] = {
        {"no start date", {}, d(2026, 12, 31), {}, 2},
        {"no stop date and no life", d(2025, 1, 1), {}, {}, 0},
        {"stop before start", d(2025, 1, 1), d(2024, 12, 31), {}, 2},
        {"sold before the start", d(2025, 1, 1), d(2026, 12, 31), d(2024, 6, 1), 2},
    };
    for (const Bad& b : cases) {
        CDepreciation c;
        monthlyPeriods(c);
        c.m_AmountCalc = 1000;
        c.m_StartCalcDate = b.start;
        c.m_StopCalcDate = b.stop;
        c.m_SaleDate = b.sale;
        c.m_AssetsAge = b.life;
        EXPECT_NE(c.Process(), 0) << b.what;
        EXPECT_EQ(c.GetYearCount(), 0) << b.what;
    }
}

TEST(DepreciationInputs, StopDateFollowsFromTheLifeAndResultsDescribeIt)
{
    CDepreciation c;
    monthlyPeriods(c);
    c.m_AmountCalc = 3650;
    c.m_AssetsAge = 2;
    c.m_StartCalcDate = d(2025, 1, 1);
    ASSERT_EQ(c.Process(), 0);
    EXPECT_EQ(c.GetYearCount(), 2);
    EXPECT_EQ(c.GetYearStopDate(1), d(2026, 12, 31));
    EXPECT_EQ(c.m_LifeDays, 730);
    EXPECT_DOUBLE_EQ(c.m_DeprecPerDay, 5.0);
    // A second run on the same object starts afresh.
    ASSERT_EQ(c.Process(), 0);
    EXPECT_EQ(c.GetYearCount(), 2);
}

} // namespace
