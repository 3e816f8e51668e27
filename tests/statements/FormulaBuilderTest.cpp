// The texts the formula dialogs build: ledger terms from their fields,
// period operands from the period choices and back, saved-sum markers.

#include "ZQFormulaBuilder.h"

#include <gtest/gtest.h>

namespace {
using namespace ZQFormulaBuilder;

// Every expectation on f builds on the fields set before it, so the assignments cannot be
// reordered: byGroup first drops the ACC part, groups then supplies ACCGRP in its place.
TEST(StatementFormulaBuilder, TermsAreBuiltFromTheFieldsAndReadBack)
{
    ZQAccountTermFields f;
    f.accounts = QStringLiteral("11101");
    f.departments = QStringLiteral("AC001:CT001");
    f.projects = QStringLiteral("002");
    f.year = QStringLiteral("2023");
    EXPECT_EQ(BuildAccountTerm(f), QStringLiteral("ACC(11101)~DEP(AC001:CT001)~PROJ(002)~YEAR(2023)"));
    f.byGroup = true; // by group without groups: no account part
    EXPECT_EQ(BuildAccountTerm(f), QStringLiteral("DEP(AC001:CT001)~PROJ(002)~YEAR(2023)"));
    f.groups = QStringLiteral("CASH");
    EXPECT_EQ(BuildAccountTerm(f), QStringLiteral("ACCGRP(CASH)~DEP(AC001:CT001)~PROJ(002)~YEAR(2023)"));
    // The budget flag wins over all fields filled so far. The parentheses stay empty because no
    // budget code was set.
    f.budget = true;
    EXPECT_EQ(BuildAccountTerm(f), QStringLiteral("BUDGET()"));

    // The read-back is partial: accounts and sides are filled, while the YEAR part of the term
    // leaves year empty.
    const ZQAccountTermFields back = ReadAccountTerm(QStringLiteral("ACC(1101,1103)~SIDE(S1)~YEAR(2023)"));
    EXPECT_EQ(back.accounts, QStringLiteral("1101,1103"));
    EXPECT_EQ(back.sides, QStringLiteral("S1"));
    EXPECT_TRUE(back.year.isEmpty());
    EXPECT_FALSE(back.byGroup);
    EXPECT_TRUE(ReadAccountTerm(QStringLiteral("ACCGRP(CASH)")).byGroup);

    // Picks pair up into ranges. 1101 stands alone, 1199 closes it to 1101:1199, and 2101 starts a
    // new entry after a comma.
    QString picks;
    for (const char* code : {"1101", "1199", "2101"})
        picks = AddPickedAccount(picks, QString::fromLatin1(code));
    EXPECT_EQ(picks, QStringLiteral("1101:1199,2101"));
}

TEST(StatementFormulaBuilder, PeriodOperandsGoBothWays)
{
    struct Case {
        ZQPeriodFields fields;
        // Equal bounds collapse to one number: 3 and 3 give PERIOD(NO,3), while 1 and 3 give
        // PERIOD(NO,1:3).
        const char* operand;
    } cases[] = {
        {{ZQPeriodByNumber, 3, 3, {}, {}, {}}, "PERIOD(NO,3)"},
        {{ZQPeriodByNumber, 1, 3, {}, {}, {}}, "PERIOD(NO,1:3)"},
        {{ZQPeriodByDates, 0, 0, "01/01/2567", "31/01/2567", {}}, "PERIOD(DATE,01/01/2567:31/01/2567)"},
        {{ZQPeriodPlusMinus, 0, 0, {}, {}, "-1"}, "PERIOD(NO,-1)"},
        {{ZQPeriodOfSheet, 0, 0, {}, {}, {}}, ""},
        {{ZQPeriodBalanceFirst, 0, 0, {}, {}, {}}, "BALANCEFIRST"},
        {{ZQPeriodSumPrevious, 0, 0, {}, {}, {}}, "SUMPREV"},
        {{ZQPeriodBalancePrevious, 0, 0, {}, {}, {}}, "BALABCEPREV"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PeriodOperand(c.fields).toStdString(), c.operand);
        // Only the choice is compared directly. Rebuilding the operand from what was read then
        // shows whether a number, date or offset got lost on the way.
        const ZQPeriodFields back = ReadPeriodOperand(QString::fromLatin1(c.operand));
        EXPECT_EQ(back.choice, c.fields.choice) << c.operand;
        EXPECT_EQ(PeriodOperand(back).toStdString(), c.operand);
    }
}

TEST(StatementFormulaBuilder, SavedSumMarkers)
{
    // Slot 0 takes a marker out. Any other slot drops an existing marker and puts the new one at
    // the end. With reading set, the whole formula gives way to =GETFS(slot).
    struct Case {
        const char* formula;
        int slot;
        bool reading;
        const char* after;
    } cases[] = {
        {"ACC(1101)", 2, false, "ACC(1101)~SETFS(2)"},
        {"ACC(1101)~SETFS(1)", 3, false, "ACC(1101)~SETFS(3)"},
        {"ACC(1101)~SETFS(1)~DEP(D1)", 0, false, "ACC(1101)~DEP(D1)"},
        {"ACC(1101)", 0, false, "ACC(1101)"},
        {"", 1, false, "~SETFS(1)"},
        {"ACC(1101)~SETFS(1)", 4, true, "=GETFS(4)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplySavedSum(QString::fromLatin1(c.formula), c.slot, c.reading).toStdString(), c.after) << c.formula;
}

} // namespace
