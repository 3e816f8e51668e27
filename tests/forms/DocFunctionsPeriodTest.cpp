// The closed-period guard, posting-format lookups and item lookups.

#include <QTime>
#include "DocFunctionsFixture.h"
#include "ZQItemLookups.h"
#include "ZQPeriodGuard.h"
#include "ZQTexts.h"

// Runs the period guard, the posting-format lookups and the item lookups against a few rows with
// known answers. SetUp stores three periods: January with status 0, which counts as closed, and
// February and March with 1 and 2, which count as open. No row covers April, so a date there tests
// the missing period. The tests add their own formats, items and barcodes on top.
class DocFunctionsPeriodTest : public DocFunctionsTest {
protected:
    void SetUp() override
    {
        DocFunctionsTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        put("ZQPeriod", {{"PeriodNo", 1}, {"StartDate", "2026/01/01"}, {"StopDate", "2026/01/31"}, {"Status", 0}});
        put("ZQPeriod", {{"PeriodNo", 2}, {"StartDate", "2026/02/01"}, {"StopDate", "2026/02/28"}, {"Status", 1}});
        put("ZQPeriod", {{"PeriodNo", 3}, {"StartDate", "2026/03/01"}, {"StopDate", "2026/03/31"}, {"Status", 2}});
    }
};

TEST_P(DocFunctionsPeriodTest, RefusesClosedMissingAndUnreadableDatesOnly)
{
    struct Case {
        const char* date;
        // True means the date comes as day/month/year; false means the stored year/month/day form.
        bool display;
        // Tells how to read the year of a display date. False means Buddhist, 543 ahead:
        // 15/02/2569 is 15 February 2026, an open day.
        bool christian;
        bool closed;
    } cases[] = {
        {"2026/01/15", false, true, true},   // closed period
        {"2026/02/15", false, true, false},  // open
        {"2026/03/31", false, true, false},  // open with another non-zero status, last day
        {"2026/04/01", false, true, true},   // no period covers it
        {"15/02/2026", true, true, false},   // display date, Christian year
        {"15/02/2569", true, false, false},  // display date, Buddhist year
        {"15/01/2569", true, false, true},
        {"31/02/2026", true, true, true},    // no such day
        {"", true, true, true},
        {"2026/02/15' OR '1'='1", false, true, true},
    };
    for (const Case& c : cases) {
        // A new scripted UI for each case keeps the message of a refused date from being counted
        // against the next one.
        ZQScriptedUi ui;
        ui.Answer(IDOK);
        // The last date starts with an open day and goes on with a quote. It must be refused as
        // unreadable; cut at the quote it would pass as 15 February.
        EXPECT_EQ(IsPeriodClosed(db(), QString::fromUtf8(c.date), c.display, c.christian), c.closed) << c.date;
        if (c.closed) {
            EXPECT_EQ(ui.Messages(), QStringList{ZQRes("DATE_CLOSE_PERIOD")}) << c.date;
        } else {
            EXPECT_TRUE(ui.Messages().isEmpty()) << c.date;
        }
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
    // The guard just reads, so the three periods must still be there.
    EXPECT_EQ(count("ZQPeriod"), 3);
}

TEST_P(DocFunctionsPeriodTest, PeriodDatesAndPostingFormats)
{
    CQRowset rs(db());
    QString start, stop;
    ASSERT_TRUE(GetPeriodDates(rs, 2, start, stop));
    EXPECT_EQ(start, "2026/02/01");
    EXPECT_EQ(stop, "2026/02/28");
    // start and stop still hold February's dates from the call before, so this also shows that a
    // failed lookup empties its outputs.
    EXPECT_FALSE(GetPeriodDates(rs, 9, start, stop));
    EXPECT_TRUE(start.isEmpty() && stop.isEmpty());

    // The format marked default wins over a lower code of the same group.
    put("ZQGLFormat", {{"Code", "A01"}, {"GLBookCode", "JV"}, {"FormatGroup", 3}, {"IsDefault", 0}});
    put("ZQGLFormat", {{"Code", "B01"}, {"GLBookCode", "SV"}, {"FormatGroup", 3}, {"IsDefault", 1}});
    put("ZQGLFormat", {{"Code", "C01"}, {"GLBookCode", "PV"}, {"FormatGroup", 4}, {"IsDefault", 0}});
    // IsDefault is left out here. With no default in group 4 the lowest code wins, C00 before C01,
    // and the unset flag does not exclude the row.
    put("ZQGLFormat", {{"Code", "C00"}, {"GLBookCode", "PV"}, {"FormatGroup", 4}});
    put("ZQGLFormat", {{"Code", kHostile}, {"GLBookCode", "XX"}, {"FormatGroup", 5}, {"IsDefault", 0}});
    EXPECT_EQ(GetDefaultGLFormat(db(), 3), "B01");
    EXPECT_EQ(GetDefaultGLFormat(db(), 4), "C00");
    EXPECT_EQ(GetDefaultGLFormat(db(), 7), "");
    EXPECT_EQ(GetGLBookCode(db(), "B01"), "SV");
    EXPECT_EQ(GetGLBookCode(db(), kHostile), "XX");
    EXPECT_EQ(GetGLBookCode(db(), "B01' OR '1'='1"), "");
}

TEST_P(DocFunctionsPeriodTest, UnitsBarcodesAndConversions)
{
    put("ZQItem", {{"Code", "BOXED"}, {"Name1", "Boxed item"}, {"DefStkUnitCode", "PC"}, {"UnitType", 1}});
    put("ZQItem", {{"Code", "PLAIN"}, {"Name1", "Plain item"}, {"DefStkUnitCode", "KG"}, {"UnitType", 0}});
    put("ZQItem", {{"Code", kHostile}, {"Name1", "Hostile"}, {"DefStkUnitCode", "EA"}, {"UnitType", 0}});
    // BOXED has unit type 1 and takes its units from these packing rows; PLAIN has type 0 and
    // knows just its stock unit KG.
    put("ZQStkPacking", {{"ItemCode", "BOXED"}, {"UnitCode", "PC"}, {"Rate1", 1}, {"Rate2", 1}, {"UseFlag", 1}, {"UseForm", 1}});
    put("ZQStkPacking", {{"ItemCode", "BOXED"}, {"UnitCode", "BOX"}, {"Rate1", 12}, {"Rate2", 1}, {"UseFlag", 1}, {"UseForm", 1}});
    put("ZQItemUnit", {{"Code", "BOX"}, {"Name", "Box"}});
    put("ZQBarCodeMaster", {{"ItemCode", "BOXED"}, {"BarCode", "885001"}, {"UnitCode", "BOX"}, {"ActiveStatus", 0}});
    put("ZQArBarCodeMaster", {{"ArCode", "C1"}, {"Barcode", "990001"}, {"ActiveStatus", 0}});
    put("ZQArBarCodeMaster", {{"ArCode", "C2"}, {"Barcode", kHostile}, {"ActiveStatus", 1}});

    QString unit = "BOX";
    // The unit is passed in and out: 2 BOX at 12 PC each give 24, and unit comes back as PC, so it
    // must be set again before the next call.
    EXPECT_DOUBLE_EQ(ConvertToBaseUnitQty(db(), "BOXED", unit, 2, 2), 24.0);
    EXPECT_EQ(unit, "PC");
    unit = "KG";
    EXPECT_DOUBLE_EQ(ConvertToBaseUnitQty(db(), "PLAIN", unit, 1.23456, 2), 1.23456); // not rounded
    EXPECT_EQ(unit, "KG");
    EXPECT_EQ(GetBaseUnitCode(db(), "BOXED", "BOX"), "PC");

    EXPECT_TRUE(IsItemUnitValid(db(), "BOXED", "BOX"));
    EXPECT_FALSE(IsItemUnitValid(db(), "BOXED", "KG"));
    // Unit codes match without regard to case.
    EXPECT_TRUE(IsItemUnitValid(db(), "PLAIN", "kg"));
    EXPECT_TRUE(IsItemUnitValid(db(), kHostile, "EA"));
    // For an unknown item an empty unit is accepted, but a named one is refused.
    EXPECT_TRUE(IsItemUnitValid(db(), "NOSUCH", ""));
    EXPECT_FALSE(IsItemUnitValid(db(), "NOSUCH", "PC"));

    QString item, u, cust;
    EXPECT_TRUE(FindBarcodeItem(db(), "885001", item, u)); // found though inactive
    EXPECT_EQ(item, "BOXED");
    EXPECT_EQ(u, "BOX");
    // Unlike the item barcode above, a customer barcode with ActiveStatus 0 is not found; the one
    // with status 1 is.
    EXPECT_FALSE(FindBarcodeCustomer(db(), "990001", cust));
    EXPECT_TRUE(FindBarcodeCustomer(db(), kHostile, cust));
    EXPECT_EQ(cust, "C2");

    double qty = 24;
    QString text, other;
    // Rewrites qty in the other unit: 24 PC become 2 BOX. other receives the unit code, while the
    // text uses the unit's name from ZQItemUnit.
    FormatOtherUnitQty(db(), "BOXED", "PC", qty, text, other, settings);
    EXPECT_DOUBLE_EQ(qty, 2.0);
    EXPECT_EQ(other, "BOX");
    EXPECT_EQ(text, "Boxed item [2.00 Box]");

    EXPECT_EQ(GetTextBeforeSlash("AB/CD/E"), "AB");
    // Without a slash the result is empty, not the whole text.
    EXPECT_EQ(GetTextBeforeSlash("ABCD"), "");
    const int t = GetServerTime(db());
    // The time as hours, minutes and tens of seconds: 0 in the first ten
    // seconds of a day is the time, not a failure.
    if (t == 0)
        EXPECT_LT(QTime::currentTime().msecsSinceStartOfDay(), 11000);
    else
        EXPECT_GT(t, 0);
    // The last ten seconds of a day, from 23:59:50, give 23595, the highest possible value.
    EXPECT_LT(t, 23596);
}

ZQ_INSTANTIATE_DB_TEST(DocFunctionsPeriodTest);
