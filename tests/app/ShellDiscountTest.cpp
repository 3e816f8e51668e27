// Discount words: pieces added without compounding, percentages of the amount
// as it was given, rounded to the amount decimals.

#include "CMainApp.h"

#include <gtest/gtest.h>

TEST(ShellDiscount, CalcDiscountWord)
{
    struct Case {
        double amount;
        const char* word;
        double discount, left;
    };
    const Case cases[] = {
        {200, "10%,5", 25, 175},
        {100, "10%,10%", 20, 80},   // percentages do not compound
        {100, "5,", 5, 95},         // an empty last piece counts as 0
        {100, "%10", 0, 100},       // a piece starting with '%' reads as 0
        {100, "", 0, 100},
        {100, "   ", 0, 100},
        {100, "10 ", 10, 90},       // trailing blanks are cut
        {100, "12.5%", 12.5, 87.5},
        {100, "7abc", 7, 93},       // reading stops where the number ends
        {33.33, "33.333%", 11.11, 22.22}, // rounded to the amount decimals
        {100, "x,5%", 5, 95},
    };
    ZQApp().AmountPoint = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        double amount = c.amount, discount = -1;
        const double r = CalcDiscountWord(amount, discount, QString::fromLatin1(c.word));
        EXPECT_DOUBLE_EQ(discount, c.discount);
        EXPECT_DOUBLE_EQ(r, c.discount);
        EXPECT_NEAR(amount, c.left, 1e-9);
    }
}
