// Sale and buy price lookup: each source of a price in its order of precedence.

#include "DocFunctionsFixture.h"
#include "ZQPriceLookup.h"

// Looks up sale prices, buy prices, cost limits and component prices over one set of rows built so
// that each source gives a different amount. The amount that comes back therefore tells which
// source answered. For a sale the cases show the customer's or group's sheet first, then
// promotions, then the general list. Dates and quantity ranges steer a case past one source to the
// next, so changing a row here can move several expected prices.
class DocFunctionsPriceTest : public DocFunctionsTest {
protected:
    void SetUp() override
    {
        DocFunctionsTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The tests pass display dates such as 15/03/2026, whose year must be read as it stands
        // and not as a Buddhist year.
        settings.christianYear = true;
        put("ZQItem", {{"Code", "IT"}, {"Name1", "Item"}, {"DefStkUnitCode", "PC"}, {"UnitType", 0}});
        // PAR has no row in any price list, so its 33.5 can be reached just through the parallel
        // unit setting.
        put("ZQItem", {{"Code", "PAR"}, {"Name1", "Parallel"}, {"UnitType", 2}, {"Opposite1Price", 33.5}});
        put("ZQAR", {{"Code", "OWN"}, {"GroupCode", "A"}, {"PriceLevel", 2}});    // has its own sheet
        put("ZQAR", {{"Code", "GRP"}, {"GroupCode", "A"}, {"PriceLevel", 9}});    // level out of range
        put("ZQAR", {{"Code", "XGRP"}, {"GroupCode", "XA"}, {"PriceLevel", 1}});
        // Without a group this customer gets no group sheet and no promotion limited to groups,
        // which leaves the general list at level 3.
        put("ZQAR", {{"Code", "NOGRP"}, {"PriceLevel", 3}});
        put("ZQAR", {{"Code", kHostile}, {"GroupCode", kHostile}, {"PriceLevel", 1}});
        put("ZQAR", {{"Code", "ZERO"}, {"GroupCode", "Z"}, {"PriceLevel", 1}});
        // Sheets: the customer's own, one of group A (listed with another group), one of group XA.
        put("ZQArPriceList", {{"ItemCode", "IT"}, {"ArCode", "OWN"}, {"UnitCode", "PC"}, {"FromQty", 1}, {"ToQty", 10},
                              {"PriceAmount1", 90}, {"PriceAmount2", 91}, {"PriceAmount6", 95}});
        // The group column may hold several codes joined by commas. They must be compared whole: a
        // plain text search for A would also hit XA, and customer XGRP would risk getting 80
        // instead of 70.
        put("ZQArPriceList", {{"ItemCode", "IT"}, {"ArGroupCode", "B,A"}, {"UnitCode", "PC"}, {"FromQty", 1}, {"ToQty", 10},
                              {"PriceAmount1", 80}});
        put("ZQArPriceList", {{"ItemCode", "IT"}, {"ArGroupCode", "XA"}, {"UnitCode", "PC"}, {"FromQty", 1}, {"ToQty", 10},
                              {"PriceAmount1", 70}});
        put("ZQArPriceList", {{"ItemCode", "IT"}, {"ArGroupCode", kHostile}, {"UnitCode", "PC"}, {"FromQty", 1}, {"ToQty", 10},
                              {"PriceAmount1", 60}});
        // A sheet price of 0 counts as no price, so customer ZERO goes on to the list and pays
        // 100.
        put("ZQArPriceList", {{"ItemCode", "IT"}, {"ArCode", "ZERO"}, {"UnitCode", "PC"}, {"FromQty", 1}, {"ToQty", 10},
                              {"PriceAmount1", 0}});
        // General list: levels 1..3, valid through 2026.
        put("ZQPriceList", {{"ItemCode", "IT"}, {"UnitCode", "PC"}, {"FromQty", 1}, {"ToQty", 99999}, {"StartDate", "2026/01/01"},
                            {"StopDate", "2026/12/31"}, {"TaxType", 0}, {"SaleType", 0}, {"TransportType", 0},
                            {"SalePrice1", 100}, {"SalePrice2", 98}, {"SalePrice3", 97}});
        // The credit row differs from the cash row in SaleType and prices: at level 3 a credit
        // bill pays 103 where a cash bill pays 97.
        put("ZQPriceList", {{"ItemCode", "IT"}, {"UnitCode", "PC"}, {"FromQty", 1}, {"ToQty", 99999}, {"StartDate", "2026/01/01"},
                            {"StopDate", "2026/12/31"}, {"TaxType", 0}, {"SaleType", 1}, {"TransportType", 0},
                            {"SalePrice1", 105}, {"SalePrice3", 103}});
        // Promotion prices of June: for groups A..B at 75, and a discount-only row for everybody in July.
        put("ZQPromoPrice", {{"ItemCode", "IT"}, {"UnitCode", "PC"}, {"FromQty", 1}, {"ToQty", 100}, {"FromDate", "2026/06/01"},
                             {"ToDate", "2026/06/30"}, {"TaxType", 0}, {"FromARGroup", "A"}, {"ToARGroup", "B"},
                             {"SalePrice", 75}, {"DiscountWord", "2%"}});
        // No group range is given, so the row also reaches NOGRP, a customer without a group. Its
        // price of 0 leaves the list price of 97 standing and adds the 5% discount word.
        put("ZQPromoPrice", {{"ItemCode", "IT"}, {"UnitCode", "PC"}, {"FromQty", 1}, {"ToQty", 100}, {"FromDate", "2026/07/01"},
                             {"ToDate", "2026/07/31"}, {"TaxType", 0}, {"SalePrice", 0}, {"DiscountWord", "5%"}});
        // Engine promotions (type 2 special price in August, type 4 discount by group in September).
        put("ZQItem", {{"Code", "GIT"}, {"Name1", "Grouped"}, {"GroupCode", "G1"}, {"TypeCode", "T1"}});
        put("ZQPriceList", {{"ItemCode", "GIT"}, {"UnitCode", "PC"}, {"FromQty", 1}, {"ToQty", 99999}, {"StartDate", "2026/01/01"},
                            {"StopDate", "2026/12/31"}, {"TaxType", 0}, {"SaleType", 0}, {"TransportType", 0}, {"SalePrice1", 50}, {"SalePrice3", 50}});
        // Open to customer group A alone: in August GRP gets 66.6 with 1%, while NOGRP stays at
        // the list's 97 with no discount.
        put("ZQPromotionSub", {{"Code", "P2"}, {"promotiontype", 2}, {"StartDate", "2026/08/01"}, {"StopDate", "2026/08/31"},
                               {"ItemCode", "IT"}, {"UnitCode", "PC"}, {"FromQty", 1}, {"ToQty", 50}, {"Priceperunit", 66.6},
                               {"Discountword", "1%"}, {"iscancel", 0}, {"custgroup", "A"}});
        // Found by the item's group and type, not by its code. It brings a discount word but no
        // price, so GIT keeps its 50 from the list.
        put("ZQPromotionSub", {{"Code", "P4"}, {"promotiontype", 4}, {"StartDate", "2026/09/01"}, {"StopDate", "2026/09/30"},
                               {"itemgroup", "G1"}, {"itemtype", "T1"}, {"FromQty", 1}, {"ToQty", 50}, {"Pricelevel", 2},
                               {"Discountword", "3%"}, {"iscancel", 0}});
        // Cancelled, though it fits GIT in September at a price of 1. The engine case for that
        // month expects 50, which fails if iscancel is ignored.
        put("ZQPromotionSub", {{"Code", "P9"}, {"promotiontype", 2}, {"StartDate", "2026/09/01"}, {"StopDate", "2026/09/30"},
                               {"ItemCode", "GIT"}, {"UnitCode", "PC"}, {"FromQty", 1}, {"ToQty", 50}, {"Priceperunit", 1},
                               {"iscancel", 1}});
    }
};

TEST_P(DocFunctionsPriceTest, PriceSourcesInOrder)
{
    struct Case {
        const char* name;
        QString customer;
        const char* item;
        const char* date;
        // The sheets stop at 10, so a quantity of 20 skips them and tests what comes next. GRP at
        // 20 in June passes its sheet price of 80 and gets the promotion's 75; in March it ends at
        // the list's 100.
        double qty;
        int taxType, billType;
        int promotionMode, parallelUnit;
        double price;
        const char* discount; // expected discount word; "~" = left as it came ("keep")
    } cases[] = {
        {"own sheet, column 1", "OWN", "IT", "15/03/2026", 5, 0, 0, 0, 0, 90, "~"},
        {"own sheet, VAT in, credit sale", "OWN", "IT", "15/03/2026", 5, 1, 1, 0, 0, 95, "~"},
        {"own sheet out of its quantity range: level 2 of the list", "OWN", "IT", "15/03/2026", 20, 0, 0, 0, 0, 98, ""},
        {"group sheet by exact code in a list", "GRP", "IT", "15/03/2026", 5, 0, 0, 0, 0, 80, "~"},
        {"group XA does not take group A's sheet", "XGRP", "IT", "15/03/2026", 5, 0, 0, 0, 0, 70, "~"},
        {"hostile group code matches only itself", kHostile, "IT", "15/03/2026", 5, 0, 0, 0, 0, 60, "~"},
        {"zero on the sheet falls through to the list", "ZERO", "IT", "15/03/2026", 5, 0, 0, 0, 0, 100, ""},
        {"no group, level 3", "NOGRP", "IT", "15/03/2026", 5, 0, 0, 0, 0, 97, ""},
        {"level 9 prices as level 1", "GRP", "IT", "15/03/2026", 20, 0, 0, 0, 0, 100, ""},
        {"credit bill takes the credit row", "NOGRP", "IT", "15/03/2026", 5, 0, 1, 0, 0, 103, ""},
        {"promotion price of the group range", "GRP", "IT", "15/06/2026", 20, 0, 0, 0, 0, 75, "2%"},
        {"promotion row with price 0 keeps its discount", "NOGRP", "IT", "15/07/2026", 5, 0, 0, 0, 0, 97, "5%"},
        {"parallel unit price", "NOGRP", "PAR", "15/03/2026", 5, 0, 0, 0, 1, 33.5, "~"},
        {"parallel unit setting off", "NOGRP", "PAR", "15/03/2026", 5, 0, 0, 0, 0, 0, ""},
        {"engine: special price for group A", "GRP", "IT", "15/08/2026", 20, 0, 0, 1, 0, 66.6, "1%"},
        {"engine: promotion not for this group", "NOGRP", "IT", "15/08/2026", 5, 0, 0, 1, 0, 97, ""},
        {"engine: discount by item group keeps the list price", "NOGRP", "GIT", "15/09/2026", 5, 0, 0, 1, 0, 50, "3%"},
        {"outside the list's validity", "NOGRP", "IT", "15/03/2027", 5, 0, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // The settings object lives through the whole loop, so both switches are set for each case
        // and none carries over to the next.
        settings.promotionMode = c.promotionMode;
        settings.parallelUnit = c.parallelUnit;
        // A non-empty start tells a word left alone from one that was emptied. Prices from a sheet
        // or a parallel unit leave it as it came; once the lookup gets past them it is replaced,
        // by an empty text if no discount applies.
        QString word = QStringLiteral("keep");
        const double price = ResolveSalePrice(db(), QString::fromUtf8(c.item), "PC", QString::fromUtf8(c.date), c.qty,
                                              c.customer, word, c.taxType, c.billType, 0, settings);
        EXPECT_DOUBLE_EQ(price, c.price) << c.name;
        EXPECT_EQ(word, QString::fromUtf8(c.discount) == "~" ? QStringLiteral("keep") : QString::fromUtf8(c.discount)) << c.name;
    }
    // The three items of SetUp, IT, PAR and GIT, must remain after lookups with quotes and odd
    // codes in the customer.
    EXPECT_EQ(count("ZQItem"), 3);
}

TEST_P(DocFunctionsPriceTest, SheetColumnsAndDiscountWords)
{
    // The results fit 1, plus 1 for tax type 1, plus 2 when the third argument is 1, plus 4 for an
    // odd bill type. So (1, 3, 1) gives 1 + 1 + 2 + 4 = 8, and bill type 2 counts like 0 in (1, 2,
    // 0), which gives 2.
    EXPECT_EQ(ZQPriceSheetColumn(0, 0, 0), 1);
    EXPECT_EQ(ZQPriceSheetColumn(1, 2, 0), 2);
    EXPECT_EQ(ZQPriceSheetColumn(0, 0, 1), 3);
    EXPECT_EQ(ZQPriceSheetColumn(1, 3, 1), 8);
    EXPECT_EQ(ZQPriceSheetColumn(0, 1, 0), 5);
}

TEST_P(DocFunctionsPriceTest, BuyPriceCostAndComponentPrices)
{
    settings.christianYear = true;
    // Supplier S1 has a promotion in June and sells at 40 otherwise; S3 and S4
    // list a price without promotions, and S3 billed the item since; the
    // hostile code has no price of its own, so its latest invoice price counts.
    put("ZQItemSupplier", {{"ApCode", "S1"}, {"ItemCode", "IT"}, {"UnitCode", "PC"}, {"BuyPrice", 40}, {"ProBuyPrice", 35},
                           {"ProStartDate", "2026/06/01"}, {"ProStopDate", "2026/06/30"}});
    // A ProBuyPrice of 0 marks a supplier without promotions. For such a supplier the last invoice
    // price goes before BuyPrice, so S3 answers 15 and not 12.
    put("ZQItemSupplier", {{"ApCode", "S3"}, {"ItemCode", "IT"}, {"UnitCode", "PC"}, {"BuyPrice", 12}, {"ProBuyPrice", 0}});
    put("ZQItemSupplier", {{"ApCode", "S4"}, {"ItemCode", "IT"}, {"UnitCode", "PC"}, {"BuyPrice", 9}, {"ProBuyPrice", 0}});
    put("ZQAPInvoiceSub", {{"DocNo", "PI0"}, {"ApCode", "S3"}, {"ItemCode", "IT"}, {"UnitCode", "PC"}, {"Price", 15},
                           {"DocDate", "2026/01/05"}, {"TransState", 0}, {"IsCancel", 0}});
    put("ZQAPInvoiceSub", {{"DocNo", "PI1"}, {"ApCode", kHostile}, {"ItemCode", "IT"}, {"UnitCode", "PC"}, {"Price", 41},
                           {"DocDate", "2026/01/10"}, {"TransState", 0}, {"IsCancel", 0}});
    put("ZQAPInvoiceSub", {{"DocNo", "PI2"}, {"ApCode", kHostile}, {"ItemCode", "IT"}, {"UnitCode", "PC"}, {"Price", 43},
                           {"DocDate", "2026/02/10"}, {"TransState", 0}, {"IsCancel", 0}});
    // The newest invoice of this supplier, but cancelled, so the lookup must pass over its 49 and
    // take the 43 of February.
    put("ZQAPInvoiceSub", {{"DocNo", "PI3"}, {"ApCode", kHostile}, {"ItemCode", "IT"}, {"UnitCode", "PC"}, {"Price", 49},
                           {"DocDate", "2026/03/10"}, {"TransState", 0}, {"IsCancel", 1}});
    EXPECT_DOUBLE_EQ(GetSupplierBuyPrice(db(), "S1", "IT", "PC", "10/06/2026", settings), 35);
    // The promotion over: the standard price again, not nothing.
    EXPECT_DOUBLE_EQ(GetSupplierBuyPrice(db(), "S1", "IT", "PC", "10/07/2026", settings), 40);
    // Without promotions what the supplier last billed, else its listed price.
    EXPECT_DOUBLE_EQ(GetSupplierBuyPrice(db(), "S3", "IT", "PC", "10/07/2026", settings), 15);
    EXPECT_DOUBLE_EQ(GetSupplierBuyPrice(db(), "S4", "IT", "PC", "10/07/2026", settings), 9);
    // The listed price is for PC and is not converted, so a unit without a row of its own gives 0.
    EXPECT_DOUBLE_EQ(GetSupplierBuyPrice(db(), "S4", "IT", "BOX", "10/07/2026", settings), 0);
    // With an empty date the promotion price is returned, not the standard 40.
    EXPECT_DOUBLE_EQ(GetSupplierBuyPrice(db(), "S1", "IT", "PC", "", settings), 35);
    EXPECT_DOUBLE_EQ(GetSupplierBuyPrice(db(), kHostile, "IT", "PC", "10/06/2026", settings), 43);

    // Answers whether the given price holds up against the list, not what the list price is. The
    // limit is the cash row's first level, 100: 101 passes and 99 does not.
    EXPECT_TRUE(GetPriceListPrice(db(), "IT", "PC", 101, 0, "10/06/2026", settings));
    EXPECT_FALSE(GetPriceListPrice(db(), "IT", "PC", 99, 0, "10/06/2026", settings));
    // PAR has no list row, and the answer is false here as well.
    EXPECT_FALSE(GetPriceListPrice(db(), "PAR", "PC", 99, 0, "10/06/2026", settings));

    // The update must hit the item, or the cost checks below would run against a cost that was not
    // set.
    ASSERT_GE(db().Execute("UPDATE ZQItem SET AverageCost = 100 WHERE Code = 'IT'"), 1);
    put("ZQStkWarehouse", {{"ItemCode", "IT"}, {"WHCode", "W1"}, {"AverageCost", 80}});
    settings.costMargin = "10%";
    // The sense is the reverse of the list check: true means the price is no higher than the cost
    // less the margin. With cost 100 and 10% the limit is 90, so 90 gives true and 90.5 false.
    EXPECT_TRUE(GetItemUnitCost(db(), "IT", "PC", 90, "", settings));
    EXPECT_FALSE(GetItemUnitCost(db(), "IT", "PC", 90.5, "", settings));
    EXPECT_FALSE(GetItemUnitCost(db(), "IT", "PC", 90, "W1", settings)); // warehouse cost 80 less 10%
    // Naming a warehouse replaces the item's own cost with that warehouse's: 80 less 10% is 72,
    // which is why 90 passed the first check but not the one for W1.
    EXPECT_TRUE(GetItemUnitCost(db(), "IT", "PC", 72, "W1", settings));
    // The margin is a discount word like any other: pieces joined by commas,
    // each taken on the cost as it is.
    struct Margin {
        const char* word;
        double cost; // the lowest price that is not below cost
    } margins[] = {
        {"10%,10%", 80}, {"10%,5", 85}, {"5,", 95}, {"", 100}, {"  ", 100}, {"abc", 100}, {"12.5%", 87.5},
        {"10+5", 90},
    };
    // Trying the limit and one hundredth above it pins the value from both sides. 10%,10% takes 10
    // twice from 100 and gives 80, not 81; 10%,5 gives 85. Empty pieces, blanks and abc take
    // nothing off, and 10+5 counts as 10 because a plus sign does not join pieces.
    for (const Margin& m : margins) {
        settings.costMargin = QString::fromLatin1(m.word);
        EXPECT_TRUE(GetItemUnitCost(db(), "IT", "PC", m.cost, "", settings)) << m.word;
        EXPECT_FALSE(GetItemUnitCost(db(), "IT", "PC", m.cost + 0.01, "", settings)) << m.word;
    }

    // Just the first and the eighth price are filled, with different amounts, so a wrong column
    // shows at once.
    put("ZQITEMComponents", {{"ParentCode", "SET"}, {"ItemCode", kHostile}, {"Price1", 11}, {"Price8", 18}});
    // Level 0 reads Price1 and level 8 reads Price8. Level 9 gives 0 and does not fall back to the
    // first price, unlike a customer's price level of 9 in the sale lookup.
    EXPECT_DOUBLE_EQ(GetComponentPrice(db(), kHostile, "SET", 0), 11);
    EXPECT_DOUBLE_EQ(GetComponentPrice(db(), kHostile, "SET", 8), 18);
    EXPECT_DOUBLE_EQ(GetComponentPrice(db(), kHostile, "SET", 9), 0);
}

// Supplies the parameters for the three TEST_P bodies above; without an instantiation they would
// not run.
ZQ_INSTANTIATE_DB_TEST(DocFunctionsPriceTest);
