// Changing a sheet's shape: rows and columns made, copied and deleted, cells
// pasted and renamed, widths handed between columns, script lines read, and
// column-wide formula changes.

#include "StatementsFixture.h"
#include "ZQSheetEdit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The formula cell names of one column, from top to bottom. A missing cell or one without a
// formula part gives "-", so the list always has one entry per row and gaps stay visible.
QStringList names(const ZQSheetData& s, int column)
{
    QStringList out;
    for (const auto& r : s.m_lstRows)
        out << (r->GetCellAt(column) && r->GetCellAt(column)->AsFormula() ? r->GetCellAt(column)->AsFormula()->m_strName
                                                                          : QStringLiteral("-"));
    return out;
}

TEST(StatementSheetEdit, RowsInsertedTakeTheNextRowNumbers)
{
    ZQSheetData s;
    ZQBuildSheet(s, 3, 7);
    // Set well above the seven existing rows to prove that new names come from this counter and
    // not from the row's position. Three rows take 20 to 22 and leave it at 23.
    s.m_nNextRow = 20;
    s.m_lstRows[6]->GetCellAt(0)->m_nIndent = 2;
    // The new rows go in above the given row, which keeps its name C2R7 and moves down. Their
    // indent of 2 is taken from it.
    ZQSheetEdit::InsertEmptyRows(s, s.RowAt(6), 3);
    EXPECT_EQ(names(s, 1).mid(6), (QStringList{"C2R20", "C2R21", "C2R22", "C2R7"}));
    EXPECT_EQ(s.m_nNextRow, 23);
    EXPECT_EQ(s.RowAt(6)->GetTextAt(0), QStringLiteral("*** NEW ROW ***"));
    EXPECT_EQ(s.RowAt(6)->GetIndentAt(0), 2);
    EXPECT_EQ(s.RowAt(6)->GetCellAt(2)->m_nAlign, 2); // the column's alignment
}

TEST(StatementSheetEdit, ColumnsAreInsertedCopiedRenamedAndDeleted)
{
    ZQSheetData s;
    ZQBuildSheet(s, 3, 3);
    s.m_arColWidth = QStringList{"60%", "20%", "20%"};
    // A copied column moves on by one period: 3 becomes 4. In 1:3 the 1 becomes 2 and the end of
    // the range is dropped.
    ZQCell(s, "C3R1")->m_strPeriod = QStringLiteral("PERIOD(NO,3)");
    ZQCell(s, "C3R2")->m_strPeriod = QStringLiteral("PERIOD(NO,1:3)");
    ZQCell(s, "C3R3")->m_strText = QStringLiteral("ACC(1101)");

    // Takes 10% from the first column, 60% to 50%, to make room for the copy added next; the total
    // stays 100%.
    ZQSheetEdit::AdjustColumnWidth(s, 0, QStringLiteral("10%"), -1);
    // Position -1 adds the column at the end. The source is column index 2, whose cells are copied
    // under names built from C4.
    ASSERT_TRUE(ZQSheetEdit::InsertCopiedColumn(s, -1, 2, QStringLiteral("10%"), 1, QStringLiteral("Next"), QStringLiteral("C4")));
    EXPECT_EQ(s.m_arColWidth, (QStringList{"50%", "20%", "20%", "10%"}));
    EXPECT_EQ(names(s, 3), (QStringList{"C4R1", "C4R2", "C4R3"}));
    EXPECT_EQ(ZQCell(s, "C4R1")->m_strPeriod, QStringLiteral("PERIOD(NO,4)"));
    EXPECT_EQ(ZQCell(s, "C4R2")->m_strPeriod, QStringLiteral("PERIOD(NO,2)")); // the number after "," only
    EXPECT_EQ(ZQCell(s, "C4R3")->m_strText, QStringLiteral("ACC(1101)"));

    ASSERT_TRUE(ZQSheetEdit::InsertEmptyColumn(s, 1, QStringLiteral("300"), QStringLiteral("New"), QStringLiteral("C9")));
    EXPECT_EQ(s.m_arColName, (QStringList{"C1", "C9", "C2", "C3", "C4"}));
    EXPECT_EQ(s.RowAt(0)->CellCount(), 5);
    // Position 9 lies outside the five columns, so the insertion is refused.
    EXPECT_FALSE(ZQSheetEdit::InsertEmptyColumn(s, 9, QStringLiteral("1"), QString(), QStringLiteral("CX")));

    // The column gets its new name first; the call below then rebuilds the cell names from it and
    // keeps their row part.
    s.m_arColName[3] = QStringLiteral("C7");
    ZQSheetEdit::RenameColumnCells(s, 3);
    EXPECT_EQ(names(s, 3), (QStringList{"C7R1", "C7R2", "C7R3"}));

    // Removes C4 with its 10%, so the first column goes from 50% back to 60%.
    ASSERT_TRUE(ZQSheetEdit::DeleteColumn(s, 4));
    EXPECT_EQ(s.m_arColWidth.value(0), QStringLiteral("60%")); // the width goes back to the first column
    EXPECT_EQ(s.ColumnCount(), 4);
    // Cells are found by column position, so each row has to lose its cell together with the
    // column.
    for (const auto& r : s.m_lstRows)
        EXPECT_EQ(r->CellCount(), 4);
}

TEST(StatementSheetEdit, RowsDeletedStopAtTheEnd)
{
    ZQSheetData s;
    ZQBuildSheet(s, 2, 8);
    EXPECT_EQ(ZQSheetEdit::DeleteRows(s, s.RowAt(4), 3), 3);
    // The remaining rows keep their names and are not renumbered, so references to C2R8 still find
    // the same cell.
    EXPECT_EQ(names(s, 1), (QStringList{"C2R1", "C2R2", "C2R3", "C2R4", "C2R8"}));
    // Only two rows are left from index 3 on. The result is the number really deleted, not the
    // number asked for.
    EXPECT_EQ(ZQSheetEdit::DeleteRows(s, s.RowAt(3), 10), 2);
    EXPECT_EQ(ZQSheetEdit::DeleteRows(s, s.RowAt(0), 0), 0);
    EXPECT_EQ(s.RowCount(), 3);
}

TEST(StatementSheetEdit, CellsPasteOnlyOntoTheirOwnKind)
{
    ZQSheetData s;
    ZQBuildSheet(s, 3, 2);
    _FS_FML_CELL_OBJECT* from = ZQCell(s, "C2R1");
    from->m_strText = QStringLiteral("ACC(1101)");
    from->m_strPeriod = QStringLiteral("PERIOD(NO,2)");
    from->m_nSignRule = 3;
    _FS_FML_CELL_OBJECT* to = ZQCell(s, "C3R2");
    // The content and sign rule are taken over, but the target keeps its own name, since
    // references find a cell by it.
    EXPECT_TRUE(ZQSheetEdit::PasteCell(*to, *from));
    EXPECT_EQ(to->m_strName, QStringLiteral("C3R2"));
    EXPECT_EQ(to->m_strText, QStringLiteral("ACC(1101)"));
    EXPECT_EQ(to->m_nSignRule, 3);
    _FS_CELL_OBJECT* label = s.RowAt(0)->GetCellAt(0);
    label->m_strText = QStringLiteral("Cash");
    // Label and formula cells do not mix in either direction, and a refused paste leaves the
    // target unchanged.
    EXPECT_FALSE(ZQSheetEdit::PasteCell(*to, *label));
    EXPECT_FALSE(ZQSheetEdit::PasteCell(*label, *from));
    EXPECT_EQ(label->m_strText, QStringLiteral("Cash"));
    EXPECT_TRUE(ZQSheetEdit::PasteCell(*s.RowAt(1)->GetCellAt(0), *label));
    EXPECT_EQ(s.RowAt(1)->GetTextAt(0), QStringLiteral("Cash"));

    // A copied row brings its cells' names along: a reference finds the upper one.
    s.RowAt(1)->CopyFrom(*s.RowAt(0));
    EXPECT_EQ(names(s, 1), (QStringList{"C2R1", "C2R1"}));
    // Two cells are now called C2R1; the search runs from the top and returns the first.
    EXPECT_EQ(s.FindCell(QStringLiteral("C2R1"), 1), s.RowAt(0)->GetCellAt(1));
}

TEST(StatementSheetEdit, ScriptLinesBecomeRows)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("FinanceScript1.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // In the second line "3" is the indent, "Cash" the label, and the two parts after it are the
    // formulas for C2 and C3.
    f.write("CENTER$ASSETS$$\n"
            "3$Cash$ACC(1101)$=SUM(C2,R2:R3)\n"
            "\n"
            "only$ACC(9)\n"
            "0$Bank$ACC(1102)$BALABCEPREV"); // no line break at the end: still a row
    // Closing writes out what is still buffered; LoadScript opens the file again by its path.
    f.close();
    ZQSheetData s;
    // Three columns must exist beforehand, as the script supplies only the rows.
    ZQBuildSheet(s, 3, 0);
    ASSERT_TRUE(ZQSheetEdit::LoadScript(s, path));
    ASSERT_EQ(s.RowCount(), 4);
    const _ROW_OBJECT& head = *s.RowAt(0);
    EXPECT_EQ(head.m_bHeader, 1);
    EXPECT_EQ(head.GetCellAt(0)->m_nAlign, 3);
    EXPECT_EQ(head.GetCellAt(0)->m_nWeight, 700);
    EXPECT_EQ(head.GetTextAt(0), QStringLiteral("ASSETS"));
    EXPECT_EQ(s.RowAt(1)->GetIndentAt(0), 3);
    EXPECT_EQ(s.RowAt(1)->GetTextAt(1), QStringLiteral("ACC(1101)"));
    EXPECT_EQ(s.RowAt(1)->GetTextAt(2), QStringLiteral("=SUM(C2,R2:R3)"));
    // One "$": the rest is the last formula, and the row is no header.
    EXPECT_EQ(s.RowAt(2)->GetTextAt(0), QString());
    // The text before a single "$" is not kept: "only" appears neither as a label nor in the
    // second column.
    EXPECT_EQ(s.RowAt(2)->GetTextAt(2), QStringLiteral("ACC(9)"));
    EXPECT_EQ(s.RowAt(3)->GetTextAt(0), QStringLiteral("Bank"));
    // Numbers are given per row made, so the blank line leaves no gap.
    EXPECT_EQ(names(s, 2), (QStringList{"C3R1", "C3R2", "C3R3", "C3R4"}));
    ZQSheetData none;
    EXPECT_FALSE(ZQSheetEdit::LoadScript(none, QDir(dir.path()).filePath(QStringLiteral("missing.txt"))));
}

TEST(StatementSheetEdit, ColumnConditionsAndTemplates)
{
    // A qualifier replaces the one with the same keyword in its place, or goes to the end if there
    // is none. An empty qualifier removes it together with its "~". An empty formula stays empty,
    // so no cell gets a condition without an account.
    struct Case {
        const char* before;
        const char* keyword;
        const char* qualifier;
        const char* after;
    } cases[] = {
        {"ACC(1101)", "DEP", "DEP(D1)", "ACC(1101)~DEP(D1)"},
        {"ACC(1101)~DEP(D1)~PROJ(P)", "DEP", "DEP(D2:D3)", "ACC(1101)~DEP(D2:D3)~PROJ(P)"},
        {"ACC(1101)~DEP(D1)~PROJ(P)", "DEP", "", "ACC(1101)~PROJ(P)"},
        {"ACC(1101)~DEP(D1)", "DEP", "", "ACC(1101)"},
        {"", "DEP", "DEP(D1)", ""},
    };
    ZQSheetData s;
    ZQBuildSheet(s, 2, 1);
    for (const Case& c : cases) {
        ZQCell(s, "C2R1")->m_strText = QString::fromLatin1(c.before);
        ZQSheetEdit::ReplaceColumnCondition(s, 1, QString::fromLatin1(c.keyword), QString::fromLatin1(c.qualifier));
        EXPECT_EQ(ZQCell(s, "C2R1")->m_strText.toStdString(), c.after) << c.before;
    }
    ZQSheetData t;
    ZQBuildSheet(t, 3, 3);
    // The middle row is a header, which the template must skip without giving its number to the
    // next row.
    t.m_lstRows[1]->m_bHeader = 1;
    ZQSheetEdit::FillColumnFromTemplate(t, 2, QStringLiteral("=&C2R#&*2"));
    EXPECT_EQ(ZQCell(t, "C3R1")->m_strText, QStringLiteral("=&C2R1&*2"));
    EXPECT_EQ(ZQCell(t, "C3R2")->m_strText, QString());
    // "#" becomes the row's number with header rows counted, so the third row refers to C2R3.
    EXPECT_EQ(ZQCell(t, "C3R3")->m_strText, QStringLiteral("=&C2R3&*2"));
}

} // namespace
