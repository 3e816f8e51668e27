// The depreciation run driven as a user does: the range typed into the
// dialog, OK pressed, then the stored schedules read back, on both engines.

#include "AssetsFixture.h"
#include "CBMergeEdit.h"
#include "CFADlgProcessAssets.h"
#include "ZQUi.h"

#include <gtest/gtest.h>

namespace {

// Runs the depreciation dialog against the fixture's register and compares the stored year and
// period rows with figures worked out by hand. run() fills in the range, presses OK and hands back
// the messages; years() and periods() then read one asset's rows through table(), which turns each
// into a single string. The tests call addRegister() before a run, since SetUp creates no assets.
// The expected amounts therefore depend on the costs and dates set in the fixture.
class DepreciationRun : public AssetsTest {
protected:
    // Runs the dialog over the range; the messages it showed.
    QStringList run(const QString& from = QString(), const QString& to = QString(), bool byDay = true)
    {
        ZQScriptedUi ui;
        CFADlgProcessAssets dlg;
        dlg.OnInitDialog();
        // The box is only ever cleared here; a run by day relies on the dialog opening with it
        // ticked.
        if (!byDay)
            dlg.CheckDlgButton(CFADlgProcessAssets::IDC_DAILY, false);
        dlg.GetDlgItemT<CBMergeEdit>(CFADlgProcessAssets::IDC_FROM)->SetData(from);
        dlg.GetDlgItemT<CBMergeEdit>(CFADlgProcessAssets::IDC_TO)->SetData(to);
        dlg.OnOK();
        return ui.Messages();
    }
    // Rows as "a|b|..." with amounts at two decimals.
    QStringList table(const QString& sql, const QString& code, int texts)
    {
        QStringList out;
        CQRowset rs(db());
        if (!rs.Open(sql, {code})) {
            ADD_FAILURE() << sql.toStdString();
            return out;
        }
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList cells;
            // Columns are read from 1, and the count runs one past the last: years() selects nine
            // and gets nine cells. Columns up to the number in texts are taken as they are, the
            // rest as numbers, so 365 days becomes 365.00.
            for (int c = 1; c < rs.GetColumnCount(); ++c)
                cells << (c <= texts ? rs.GetFieldValue(c) : QString::number(rs.GetFieldValueDouble(c), 'f', 2));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList years(const QString& code)
    {
        return table(QStringLiteral("SELECT StartCalcDate, StopCalcDate, AssetsType, DepartCode, DayCalc, BeginBalance, "
                                    "AssetsAmount, AssetsAmass, EndBalance FROM ZQAssetsOfYear WHERE AssetsCode = ? ORDER BY "
                                    "StartCalcDate"),
                     code, 4);
    }
    QStringList periods(const QString& code)
    {
        QStringList cols;
        for (int p = 1; p <= 12; ++p)
            cols << QStringLiteral("AssetsPeriod%1").arg(p);
        return table(QStringLiteral("SELECT StartCalcDate, AssetsAmount, %1 FROM ZQAssetsOfPeriod WHERE AssetsCode = ? ORDER BY "
                                    "StartCalcDate")
                         .arg(cols.join(QStringLiteral(", "))),
                     code, 1);
    }
};

TEST_P(DepreciationRun, StoresEveryYearAndPeriodAndReplacesThemOnTheNextRun)
{
    addRegister();
    addAsset({"A9", "T1", "D1", 0, 1000, 0, "", "2026/12/31"}); // no start date: no schedule
    // A9 and GONE both start with old rows: A9 is in the register but cannot be scheduled, GONE is
    // not in the register at all. The run must treat them differently.
    exec("INSERT INTO ZQAssetsOfYear (AssetsCode, AssetsAmount) VALUES ('A9', 77)");
    exec("INSERT INTO ZQAssetsOfYear (AssetsCode, AssetsAmount) VALUES ('GONE', 5)");
    exec("INSERT INTO ZQAssetsOfPeriod (AssetsCode, AssetsAmount) VALUES ('GONE', 5)");

    const QStringList shown = run();
    ASSERT_EQ(shown.size(), 2) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].contains(QLatin1String("A9"))) << shown[0].toStdString();
    EXPECT_EQ(shown[1], QStringLiteral("Process complete"));

    EXPECT_EQ(years("A1"), (QStringList{"2025/01/01|2025/12/31|T1|D1|365.00|3650.00|1825.00|1825.00|1825.00",
                                        "2026/01/01|2026/12/31|T1|D1|365.00|1825.00|1825.00|3650.00|0.00"}));
    // The depreciable 5,400 is shared 3:2:1 over the three years: 5,400 x 3/6 = 2,700, then 1,800
    // and 900, which ends at the salvage of 600.
    EXPECT_EQ(years("A2"), (QStringList{"2025/01/01|2025/12/31|T1|D2|365.00|6000.00|2700.00|2700.00|3300.00",
                                        "2026/01/01|2026/12/31|T1|D2|365.00|3300.00|1800.00|4500.00|1500.00",
                                        "2027/01/01|2027/12/31|T1|D2|365.00|1500.00|900.00|5400.00|600.00"}));
    // Sold on 31 March: nothing after it, and the register keeps the book value then.
    EXPECT_EQ(years("A3"), (QStringList{"2025/01/01|2025/12/31|T2|D1|365.00|3650.00|1825.00|1825.00|1825.00",
                                        "2026/01/01|2026/03/31|T2|D1|90.00|1825.00|450.00|2275.00|1375.00"}));
    EXPECT_DOUBLE_EQ(number("SELECT SaleAssetsBal FROM ZQAssetsMaster WHERE Code = 'A3'"), 1375);
    // value(1) is the row of 2026, as rows come in date order. January is 31 x 5.00 = 155 and
    // February 28 x 5.00 = 140; the months after the sale stay at zero, and 155 + 140 + 155 gives
    // the 450 of the year.
    EXPECT_EQ(periods("A3").value(1), QStringLiteral("2026/01/01|450.00|155.00|140.00|155.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"));
    EXPECT_EQ(periods("A1").value(1), QStringLiteral("2026/01/01|1825.00|155.00|140.00|155.00|150.00|155.00|150.00|155.00|155.00|150.00|155.00|150.00|155.00"));
    // The asset without a schedule keeps what it had; rows of removed assets go.
    EXPECT_DOUBLE_EQ(number("SELECT AssetsAmount FROM ZQAssetsOfYear WHERE AssetsCode = 'A9'"), 77);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ZQAssetsOfYear WHERE AssetsCode = 'GONE'"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ZQAssetsOfPeriod WHERE AssetsCode = 'GONE'"), 0);

    // Each period row's columns add up to its year, and the years to the cost
    // less the salvage.
    for (const char* code : {"A1", "A2"}) {
        EXPECT_NEAR(number("SELECT SUM(AssetsPeriod1 + AssetsPeriod2 + AssetsPeriod3 + AssetsPeriod4 + AssetsPeriod5 + "
                           "AssetsPeriod6 + AssetsPeriod7 + AssetsPeriod8 + AssetsPeriod9 + AssetsPeriod10 + AssetsPeriod11 + "
                           "AssetsPeriod12) - SUM(AssetsAmount) FROM ZQAssetsOfPeriod WHERE AssetsCode = ?",
                           {QString::fromLatin1(code)}),
                    0, 0.001)
            << code;
    }
    EXPECT_NEAR(number("SELECT SUM(AssetsAmount) FROM ZQAssetsOfYear WHERE AssetsCode = 'A2'"), 5400, 0.001);

    // Three year rows and three period rows; rows added rather than replaced would make the second
    // list longer.
    const QStringList before = years("A2") + periods("A2");
    run();
    EXPECT_EQ(years("A2") + periods("A2"), before) << "a second run replaces the rows, never adds to them";
}

TEST_P(DepreciationRun, RangeOfCodesChoosesTheAssets)
{
    struct Case {
        const char* from;
        const char* to;
        QStringList covered;
    };
    const Case cases[] = {
        {"A2", "", {"A2"}},
        {"", "A2", {"A1", "A2", "A3"}}, // a to-code alone covers every asset
        {"A1", "A2", {"A1", "A2"}},
        {"Z", "", {}},
    };
    addRegister();
    for (const Case& c : cases) {
        // What is found afterwards can then come from this case's run alone; the second case
        // covers three assets and the third expects two.
        exec("DELETE FROM ZQAssetsOfYear");
        exec("DELETE FROM ZQAssetsOfPeriod");
        const QStringList shown = run(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(rows("SELECT DISTINCT AssetsCode FROM ZQAssetsOfPeriod ORDER BY AssetsCode"), c.covered) << c.from << "-" << c.to;
        // All three assets in the register have a start date, so no message about a skipped one
        // comes first.
        EXPECT_EQ(shown.value(0), c.covered.isEmpty() ? QStringLiteral("No data found") : QStringLiteral("Process complete"));
    }
}

TEST_P(DepreciationRun, ByMonthsWhenComputeByDayIsCleared)
{
    addRegister();
    run(QStringLiteral("A1"), QString(), false);
    // 3,650 over 24 months: 152.08 a month, rounded on the accumulation.
    const QStringList p = periods("A1");
    ASSERT_EQ(p.size(), 2);
    // 3,650 / 24 = 152.0833. Accumulated and rounded this is 152.08, 304.17 and 456.25, so the
    // second month takes 304.17 - 152.08 = 152.09. By day the same months would be 155, 140 and
    // 155.
    EXPECT_TRUE(p[0].startsWith(QLatin1String("2025/01/01|1825.00|152.08|152.09|152.08|"))) << p[0].toStdString();
}

ZQ_INSTANTIATE_DB_TEST(DepreciationRun);

} // namespace
