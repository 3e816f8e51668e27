// The fixed numberings kept as data agree with what the posting engine does
// with them, and every format kind has its caption in both languages.

#include "CGLTLSProcess.h"
#include "ZQLedgerConstants.h"
#include "ZQTexts.h"
#include "ZQVoucherBuilder.h"

#include <gtest/gtest.h>

TEST(LedgerConstants, SourcesMarkTheTablesThePostingMarks)
{
    ASSERT_EQ(ZQLedgerSources().size(), 46u) << "sources -2 to 43";
    for (int source = -5; source <= 60; ++source) {
        const ZQLedgerSource* s = ZQFindLedgerSource(source);
        const ZQSourceMark m = ZQSourceMarkOf(source);
        EXPECT_EQ(s ? s->table : QString(), m.table) << source;
        EXPECT_EQ(s ? s->condition : QString(), m.condition) << source;
    }
    // The kinds without a document.
    for (int source : {-2, 0, 26, 40})
        EXPECT_TRUE(ZQFindLedgerSource(source)->table.isEmpty()) << source;
}

TEST(LedgerConstants, GLGroupsSelectTheRoutinesThePostingRuns)
{
    for (int group = -1; group <= 60; ++group) {
        int routine = -1;
        for (const ZQGLGroupRoutine& g : ZQGLGroupRoutines())
            if (g.glGroup == group)
                routine = g.routine;
        EXPECT_EQ(routine, CGLTLSProcess::RoutineOfGroup(group)) << "group " << group;
    }
}

TEST(LedgerConstants, FormatKindsAndRoutinesAreComplete)
{
    ZQTexts::Instance().LoadShipped();
    ASSERT_EQ(ZQFormatKinds().size(), 54u);
    for (int k = 0; k < 54; ++k) {
        const ZQFormatKind* kind = ZQFindFormatKind(k);
        ASSERT_NE(kind, nullptr) << k;
        EXPECT_FALSE(ZQTexts::Instance().Get(kind->captionKey).isEmpty()) << kind->captionKey.toStdString();
        EXPECT_TRUE(kind->conditionGroup >= 0 && kind->conditionGroup <= 25 && kind->conditionGroup != 20
                    && kind->conditionGroup != 21)
            << k;
    }
    EXPECT_EQ(ZQFindFormatKind(54), nullptr);
    // The group list: positions 0 to 30, each once, in order.
    const auto& routines = ZQPostingRoutines();
    ASSERT_EQ(routines.size(), 31u);
    for (size_t i = 0; i < routines.size(); ++i)
        EXPECT_EQ(routines[i].position, int(i));
    EXPECT_EQ(routines[17].routine, 12);
    EXPECT_EQ(routines[17].english, "Passed Credit Card");
}
