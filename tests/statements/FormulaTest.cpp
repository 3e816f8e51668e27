// Formulas against the small ledger of StatementsFixture: ledger terms of
// every keyword and period form, expressions over the sheet's cells, saved
// sums, sign rules, and the faults a formula can hold.

#include "StatementsFixture.h"
#include "ZQLedgerSheetEngine.h"

namespace {

// Adds nothing to the fixture. It gives these tests a suite name of their own, which the
// instantiation at the end of the file refers to.
class StatementFormulaTest : public StatementsFixture {};

// One formula with the engine settings it runs under. An expected text with a decimal point is
// compared as text, one without as a number.
struct LedgerCase {
    const char* formula;
    const char* period;
    // Counts where the period operand is empty, signed, or one of the keywords. With 3, SUMPREV
    // adds periods 1 and 2 (1000 + 500 = 1500); with 1 there is no earlier period and the result
    // is empty.
    int computePeriod;
    // Takes the place of the computed period when the operand is empty: period 2 alone gives 500
    // for account 1101, the range January to March gives 1500.
    const char* dateRange;
    const char* expected; // "" for an empty result
};

TEST_P(StatementFormulaTest, LedgerTermsReadTheBalances)
{
    // The amounts can be checked against each other. Account 1101 has 1000 in period 1 and 500 in
    // period 2, 1102 has 250 and 1103 has 70, so 1101 to 1103 over three periods give 1820.
    // BALABCEPREV for period 3 is the opening 300 plus 1500. Dates as shown count years 543 ahead,
    // so 01/02/2567 is 1 February 2024. A third of -1250 is rounded to -416.67 and written with
    // six decimals.
    const LedgerCase cases[] = {
        {"ACC(1101)", "PERIOD(NO,1)", 0, "", "1000"},
        {"ACC(1101)", "PERIOD(NO,1:2)", 0, "", "1500"},
        {"ACC(1101:1102)", "PERIOD(NO,1)", 0, "", "1250"},
        {"ACC(1101,1103)", "PERIOD(NO,1:3)", 0, "", "1570"},
        {"ACC(1101:1102,1103)", "PERIOD(NO,1:3)", 0, "", "1820"},       // a range inside a list, from the chart
        {"ACC(1104:1109,1199:1199)", "PERIOD(NO,1:3)", 0, "", ""},      // a list that names no account
        {"ACC(4101)~DEP(D1)", "PERIOD(NO,1)", 0, "", "-1000"},
        {"DEP(D2)", "PERIOD(NO,1)", 0, "", "0"},                        // every account of a department
        {"ACC(1101)~DEP(D1:D2)", "PERIOD(NO,1:2)", 0, "", "1500"},
        {"ACCGRP(CASH)", "PERIOD(NO,1)", 0, "", "1250"},
        {"ACCGRP(EMPTY)", "PERIOD(NO,1)", 0, "", ""},                   // a group without accounts: no value
        {"ACCGRP(NONE)", "PERIOD(NO,1)", 0, "", ""},
        {"YEAR(2023)~ACC(1101)", "PERIOD(NO,1)", 0, "", "700"},         // the period plays no part
        {"YEAR(2023)", "", 0, "", "-200"},
        {"BUDGET(B1)", "PERIOD(NO,1:2)", 0, "", "1500"},                // one row: every dimension tested
        {"BUDGET(B2)", "PERIOD(NO,1)", 0, "", "1250"},                  // rows of 1101/D1 and 1102/D2
        {"BUDGET(NOPE)", "PERIOD(NO,1)", 0, "", ""},
        {"ACC(1101)", "PERIOD(DATE,2024/01/01:2024/01/31)", 0, "", "1000"}, // confirmed lines only
        {"ACC(1101)", "PERIOD(DATE,01/02/2567:29/02/2567)", 0, "", "500"},  // dates as shown
        {"ACC(1101)", "PERIOD(DATE,2024/01/15)", 0, "", "1000"},
        {"ACC(1101)", "BALANCEFIRST", 3, "", "300"},
        {"ACC(1101)", "BALABCEPREV", 3, "", "1800"},
        {"ACC(1101)", "SUMPREV", 3, "", "1500"},
        {"ACC(1101)", "SUMPREV", 1, "", ""},                            // periods 1 to 0
        {"ACC(1101)", "PERIOD(NO,2:1)", 0, "", ""},
        {"ACC(1101)", "", 2, "", "500"},                                // the computed period
        {"ACC(1101)", "", 2, "PERIOD(DATE,2024/01/01:2024/03/31)", "1500"}, // the sheet's date range
        {"ACC(1101)", "PERIOD(NO,-1)", 3, "", "500"},                   // counted from the computed period
        {"ACC(1101)", "PERIOD(NO,+1)", 1, "", "500"},
        {"ACC(9999)", "PERIOD(NO,1)", 0, "", ""},
        {"ACC('1101' OR 1=1)", "PERIOD(NO,1)", 0, "", ""},              // a code is a value, never SQL
        {"=TRANS{ACC(1101)}*2", "PERIOD(NO,1)", 0, "", "2000.000000"},
        {"=TRANS{ACC(9999)}+1", "PERIOD(NO,1)", 0, "", "1.000000"},     // nothing found counts 0
        {"=TRANS{ACC(1101)}-TRANS{ACC(1102)}", "PERIOD(NO,1)", 0, "", "750.000000"},
        {"=TRANS{ACC(4101)}/3", "PERIOD(NO,1)", 0, "", "-416.670000"},  // rounded to the decimals
    };
    ZQSheetData sheet;
    // One engine serves all cases, so a case that left something behind in it would show up in a
    // later one.
    ZQLedgerSheetEngine engine(sheet, &db());
    for (const LedgerCase& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " " + c.period);
        // Both settings are assigned on every pass, even when 0 or empty, or the values of the
        // previous case would still apply.
        engine.m_nComputePeriod = c.computePeriod;
        engine.m_strDateRange = QString::fromLatin1(c.dateRange);
        const QString got = engine.EvaluateFormula(QString::fromLatin1(c.formula), QString::fromLatin1(c.period), 2);
        const QString want = QString::fromLatin1(c.expected);
        // Expressions have a fixed form with six decimals, so their text must match. For a plain
        // ledger term only the amount counts, whatever its formatting.
        if (want.isEmpty() || want.contains(QLatin1Char('.'))) {
            EXPECT_EQ(got.toStdString(), want.toStdString());
        } else {
            // An empty string converts to 0, so without this check the DEP(D2) case, which expects
            // 0, would pass with no result at all.
            EXPECT_FALSE(got.isEmpty());
            EXPECT_DOUBLE_EQ(got.toDouble(), want.toDouble()) << got.toStdString();
        }
    }
}

struct CellCase {
    const char* name;
    const char* formula;
    // Rule 1 turns -5 into 5; rules 2 and 3 both turn 5 into -5. Rule 4 touches a second cell and
    // has its own test below.
    int signRule;
    const char* expected;
};

// Columns C1 (labels), C2, C3 and C4; rows 1 to 8.
TEST_P(StatementFormulaTest, ExpressionsOverTheSheet)
{
    // Some results rest on others: C2R4 adds 1000 + 250 + 1250 = 2500, C2R5 is 250 / 1000 as a
    // percentage, and C2R6 is 3 + 1250. In C2R7 the range starts at row 8, which is also the last
    // row, so it holds only the 3 of C2R8. C3R4 and C3R5 refer to each other, and both show the
    // cycle.
    const CellCase cases[] = {
        {"C2R1", "=1,000.00", 0, "1000.000000"},
        {"C2R2", "=250", 0, "250.000000"},
        {"C2R3", "=&C2R1&+&C2R2&", 0, "1250.000000"},
        {"C2R4", "=SUM(C2,R1:R3)", 0, "2500.000000"},
        {"C2R5", "=&C2R2&/&C2R1&*100%", 0, "25.000000%"},
        {"C2R6", "=(1+2)+SUM(C2,R1:R2)", 0, "1253.000000"},
        {"C2R7", "=SUM(C2,R8:R1)", 0, "3.000000"},           // the end lies above the start: to the last row
        {"C2R8", "=3", 0, "3.000000"},
        {"C3R1", "=SUM(R1,C2:C2)", 0, "1000.000000"},         // a row range
        {"C3R2", "=&C3R3&+1", 0, "6.000000"},                 // a lower row is computed first
        {"C3R3", "=5", 0, "5.000000"},
        {"C3R4", "=&C3R5&", 0, "#ERR CYCLE"},
        {"C3R5", "=&C3R4&+1", 0, "#ERR CYCLE"},
        {"C3R6", "=1+*2", 0, "#ERR SYNTAX"},
        {"C3R7", "=SUM(C2R1)", 0, "#ERR 2"},
        {"C3R8", "=SUM(C2,R1)", 0, "#ERR R 1"},
        {"C4R1", "=&X1&", 0, "#ERR FR"},
        {"C4R2", "=&C9R1&", 0, "#COL ERR"},
        {"C4R3", "=&C2R99&", 0, "#ERR REF"},
        {"C4R4", "=SUM(R99,C2:C3)", 0, "#ERR 2X"},
        {"C4R5", "=&C3R6&*2", 0, "#ERR SYNTAX"},               // a fault carries to the cells using it
        {"C4R6", "=-5", 1, "5.000000"},
        {"C4R7", "=5", 2, "-5.000000"},
        {"C4R8", "=5", 3, "-5.000000"},
    };
    ZQSheetData sheet;
    // Four columns and eight rows, so C9 and R99 in the cases name a column and a row that do not
    // exist.
    ZQBuildSheet(sheet, 4, 8);
    // All formulas are in place before the first calculation, because some cells use others that
    // come later in the table, such as C3R2 with C3R3.
    for (const CellCase& c : cases) {
        _FS_FML_CELL_OBJECT* cell = ZQCell(sheet, QString::fromLatin1(c.name));
        ASSERT_NE(cell, nullptr) << c.name;
        cell->m_strText = QString::fromLatin1(c.formula);
        cell->m_nSignRule = c.signRule;
    }
    ZQSheetEngine engine(sheet);
    engine.Recalculate();
    for (const CellCase& c : cases)
        EXPECT_EQ(ZQCell(sheet, QString::fromLatin1(c.name))->m_strValue.toStdString(), c.expected) << c.name << " " << c.formula;

    // The same results a second time: nothing depends on what was computed before.
    engine.Recalculate();
    // This cell depends on a lower row (5 + 1), so it would show a wrong order of calculation or a
    // value added twice.
    EXPECT_EQ(ZQCell(sheet, QStringLiteral("C3R2"))->m_strValue, QStringLiteral("6.000000"));
}

// Rule 4 moves a negative result one column to the right without its sign and leaves the source
// value empty. The target's own formula is overwritten, not added to: "=1" becomes "=40.000000".
TEST_P(StatementFormulaTest, ANegativeValueMovesToTheNextColumn)
{
    ZQSheetData sheet;
    ZQBuildSheet(sheet, 3, 2);
    ZQCell(sheet, QStringLiteral("C2R1"))->m_strText = QStringLiteral("=-40");
    ZQCell(sheet, QStringLiteral("C2R1"))->m_nSignRule = 4;
    ZQCell(sheet, QStringLiteral("C3R1"))->m_strText = QStringLiteral("=1");
    ZQCell(sheet, QStringLiteral("C3R2"))->m_strText = QStringLiteral("=-7"); // last column: stays
    ZQCell(sheet, QStringLiteral("C3R2"))->m_nSignRule = 4;
    ZQSheetEngine engine(sheet);
    engine.Recalculate();
    EXPECT_EQ(ZQCell(sheet, QStringLiteral("C2R1"))->m_strValue, QString());
    EXPECT_EQ(ZQCell(sheet, QStringLiteral("C3R1"))->m_strValue, QStringLiteral("40.000000"));
    EXPECT_EQ(ZQCell(sheet, QStringLiteral("C3R1"))->m_strText, QStringLiteral("=40.000000"));
    EXPECT_EQ(ZQCell(sheet, QStringLiteral("C3R2"))->m_strValue, QStringLiteral("-7.000000"));
}

TEST_P(StatementFormulaTest, HeaderRowsKeepTheirResults)
{
    ZQSheetData sheet;
    ZQBuildSheet(sheet, 2, 2);
    sheet.m_lstRows[0]->m_bHeader = 1;
    // If the header row were calculated, "old" would turn into 9.000000.
    ZQCell(sheet, QStringLiteral("C2R1"))->m_strText = QStringLiteral("=9");
    ZQCell(sheet, QStringLiteral("C2R1"))->m_strValue = QStringLiteral("old");
    ZQCell(sheet, QStringLiteral("C2R2"))->m_strText = QStringLiteral("=2");
    int steps = 0, total = 0;
    ZQSheetEngine engine(sheet);
    // The callback gets the cells done and the total. Only a lower bound is set on the number of
    // calls, so how often progress is reported stays open.
    engine.Recalculate([&](int done, int all) { ++steps, total = all; });
    EXPECT_EQ(ZQCell(sheet, QStringLiteral("C2R1"))->m_strValue, QStringLiteral("old"));
    EXPECT_EQ(ZQCell(sheet, QStringLiteral("C2R2"))->m_strValue, QStringLiteral("2.000000"));
    EXPECT_EQ(total, 4); // rows x columns, header rows counted
    EXPECT_GE(steps, 2);
}

TEST_P(StatementFormulaTest, SavedSumsPassFromOneSheetToAnother)
{
    ZQSheetData first, second;
    // Writer and reader work on different sheets, so a sum the reader gets cannot come from its
    // own cells.
    ZQLedgerSheetEngine writer(first, &db()), reader(second, &db());
    // The calls below pass no period, so this setting decides that account 1101 gives 1000 and
    // account 1102 gives 250.
    writer.m_nComputePeriod = reader.m_nComputePeriod = 1;
    EXPECT_DOUBLE_EQ(writer.EvaluateFormula(QStringLiteral("ACC(1101)SETFS(1)"), QString(), 2).toDouble(), 1000);
    // The marker comes off before the expression is calculated: 250 * 2 = 500. The sum written
    // with SETFS(27) is read below under slot 2, and slot 7 stays empty.
    EXPECT_EQ(writer.EvaluateFormula(QStringLiteral("=TRANS{ACC(1102)}*2SETFS(27)"), QString(), 2), QStringLiteral("500.000000"));
    // A saved sum comes back formatted, with a thousands separator and two decimals, not in the
    // six decimals of an expression.
    EXPECT_EQ(reader.EvaluateFormula(QStringLiteral("GETFS(1)"), QString(), 2), QStringLiteral("1,000.00"));
    EXPECT_EQ(reader.EvaluateFormula(QStringLiteral("GETFS(2)"), QString(), 2), QStringLiteral("500.00"));
    // Nothing found leaves no old sum behind.
    writer.EvaluateFormula(QStringLiteral("ACC(9999)SETFS(1)"), QString(), 2);
    EXPECT_EQ(reader.EvaluateFormula(QStringLiteral("GETFS(1)"), QString(), 2), QString());
    EXPECT_EQ(reader.EvaluateFormula(QStringLiteral("GETFS(7)"), QString(), 2), QString());
}

TEST_P(StatementFormulaTest, TitlesTakeTheCompanyAndThePeriod)
{
    ZQSheetData sheet;
    ZQLedgerSheetEngine engine(sheet, &db());
    engine.m_strCompanyName = QStringLiteral("Acme Trading");
    engine.m_nComputePeriod = 2;
    // A title without "&" is left as it is. With one, the text around the placeholders turns to
    // upper case even when nothing is replaced, as in "PROFIT & LOSS", but the inserted company
    // name keeps its own case.
    const std::pair<const char*, const char*> cases[] = {
        {"&COMPANYNAME&", "Acme Trading"},
        {"Balance sheet &STARTPERIOD& - &ENDPERIOD&", "BALANCE SHEET 01/02/2567 - 29/02/2567"},
        {"Profit & loss", "PROFIT & LOSS"},
        {"Plain title", "Plain title"},
    };
    for (const auto& [in, out] : cases) {
        QString t = QString::fromLatin1(in);
        engine.ExpandTitleText(t);
        EXPECT_EQ(t.toStdString(), out);
    }
    // The date range goes before computed period 2: periods 1 to 3 run from the first day of
    // January to the last day of March.
    engine.m_strDateRange = QStringLiteral("PERIOD(NO,1:3)");
    QString t = QStringLiteral("&STARTPERIOD&..&ENDPERIOD&");
    engine.ExpandTitleText(t);
    EXPECT_EQ(t, QStringLiteral("01/01/2567..31/03/2567"));
}

// TEST_P only defines the tests; they need an instantiation that supplies the parameters before
// they can run.
ZQ_INSTANTIATE_DB_TEST(StatementFormulaTest);

} // namespace
