// The line grid driven as a user drives it: keys, clicks, and what the owner
// is told.
#include "CBInputListWnd.h"
#include "ZQUi.h"

#include "ZQTestDb.h"
#include "ZQGridFit.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Note = std::tuple<int, int, int>; // code, column, row

// Holds one grid in a plain window and keeps a log of what the grid reports. The log is the main
// evidence in these tests: they compare it whole, so a test clears it before the step it wants to
// look at.
class GridFixture {
public:
    GridFixture()
    {
        window.resize(800, 400);
        grid = new CBInputListWnd(&window);
        grid->resize(780, 380);
        // The note is stored before the hook runs. A hook that calls back into the grid therefore
        // finds its own note already logged, and anything it sets off is logged after it.
        grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
            notes.emplace_back(code, col, row);
            if (onNotify)
                onNotify(code, col, row);
        });
    }
    // Members die in reverse order, so notes and onNotify are gone before window deletes its child
    // grid. Without this reset, a notification sent during that teardown would reach destroyed
    // members through the captured this.
    ~GridFixture() { grid->SetNotifyHandler(nullptr); }
    void show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        grid->setFocus();
    }
    // Keys go where the user's keys would go: the open editor, else the grid.
    QWidget* target() const { return grid->ActiveEditor() ? grid->ActiveEditor() : static_cast<QWidget*>(grid); }
    // The target is looked up again for each character. The first key goes to the grid and may
    // open an editor; the rest must then go to that editor, not to the grid.
    void type(const QString& text)
    {
        for (const QChar& c : text)
            QTest::keyClicks(target(), QString(c));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(target(), k, m); }
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // grid itself. Note the order: this helper takes column then row, while the model index takes
    // row then column.
    void clickCell(int col, int row)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
    // Drops column and row, for tests where the order of the codes is the point.
    std::vector<int> codes() const
    {
        std::vector<int> out;
        for (const Note& n : notes)
            out.push_back(std::get<0>(n));
        return out;
    }

    QWidget window;
    CBInputListWnd* grid = nullptr;
    std::vector<Note> notes;
    // Empty unless a test plays the owner. It runs inside the grid's own call, so what it sets is
    // in place when the grid carries on.
    std::function<void(int, int, int)> onNotify;
};

// An item line grid: code with a pick button, name, quantity, amount.
void itemColumns(CBInputListWnd* g)
{
    g->InsertColumn(0, QStringLiteral("Code"), 90, GRID_PICK, QString(), 999, 1);
    g->InsertColumn(1, QStringLiteral("Name"), 150, GRID_TEXT, QString(), 999, 1);
    g->InsertColumn(2, QStringLiteral("Qty"), 70, GRID_NUMBER, QString(), 2, 1);
    g->InsertColumn(3, QStringLiteral("Amount"), 80, GRID_AMOUNT_LOCKED, QString(), 2, 1);
    // Shadow columns are numbered from 0 on their own, beside the visible ones: shadow 0 is
    // RowOrder while visible 0 is Code. They can be addressed by number or by name.
    g->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    g->InsertShadowColumn(1, QStringLiteral("ItemType"));
}

TEST(ControlsGrid, CellsOutsideTheGridReadEmptyAndRefuseWrites)
{
    GridFixture f;
    itemColumns(f.grid);
    // Two lines built as the forms build them.
    for (int i = 0; i < 2; ++i) {
        // The record count is also the index of the row not yet appended. Data is written there
        // first, and AppendRow then turns it into a line and returns its index: 0 on the first
        // pass, 1 on the second.
        const int r = f.grid->GetRecordCount();
        EXPECT_TRUE(f.grid->SetData(QStringLiteral("IT%1").arg(i), 0, r));
        EXPECT_TRUE(f.grid->SetShadowData(QString::number(10 + i), QStringLiteral("RowOrder"), r));
        EXPECT_EQ(f.grid->AppendRow(), i);
    }
    ASSERT_EQ(f.grid->GetRecordCount(), 2);
    EXPECT_EQ(f.grid->GetData(0, 1), QStringLiteral("IT1"));
    EXPECT_EQ(f.grid->GetShadowData(0, 1), QStringLiteral("11"));
    // With four columns, 4 is the first column outside. With two lines, row 2 is still the input
    // row and takes writes, so row 3 is the first one outside.
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {99, 99}, {-5, -5}};
    for (auto [col, row] : outside) {
        EXPECT_EQ(f.grid->GetData(col, row), QString()) << col << "," << row;
        EXPECT_EQ(f.grid->GetShadowData(col, row), QString()) << col << "," << row;
        EXPECT_EQ(f.grid->GetComboData(col, row), QString()) << col << "," << row;
        EXPECT_FALSE(f.grid->SetData(QStringLiteral("x"), col, row)) << col << "," << row;
        EXPECT_FALSE(f.grid->SetShadowData(QStringLiteral("x"), col, row)) << col << "," << row;
    }
    EXPECT_EQ(f.grid->GetShadowData(QStringLiteral("NoSuchColumn"), 0), QString());
    f.grid->Select(9, 9); // out of range: ignored
    f.grid->Select(1, 1);
    EXPECT_EQ(f.grid->GetSelectCol(), 1);
    EXPECT_EQ(f.grid->GetSelectRow(), 1);
    EXPECT_FALSE(f.grid->DeleteRow(7));
    EXPECT_EQ(f.grid->GetRecordCount(), 2);
    // Code never notifies the owner.
    f.grid->DeleteContents(1);
    EXPECT_EQ(f.grid->GetRecordCount(), 0);
    EXPECT_EQ(f.grid->GetData(0, 0), QString());
    // Covers the whole test: writing, appending, selecting and emptying from code have left no
    // note.
    EXPECT_TRUE(f.notes.empty());
}

TEST(ControlsGrid, TypingInTheInputRowAddsALineAndNotifiesInOrder)
{
    GridFixture f;
    itemColumns(f.grid);
    f.show();
    f.grid->Select(0, 0);
    f.type(QStringLiteral("A1"));
    // Return commits the open editor and moves on to the next cell that can be edited, which is
    // why the test types the name next without selecting a cell.
    f.key(Qt::Key_Return);
    ASSERT_EQ(f.grid->GetRecordCount(), 1) << "a committed value in the input row makes a line";
    f.type(QStringLiteral("Pencil"));
    f.key(Qt::Key_Return);
    f.type(QStringLiteral("1234.5"));
    f.key(Qt::Key_Return); // the amount is locked: on to the next row
    EXPECT_EQ(f.grid->GetData(0, 0), QStringLiteral("A1"));
    EXPECT_EQ(f.grid->GetData(1, 0), QStringLiteral("Pencil"));
    EXPECT_EQ(f.grid->GetData(2, 0), QStringLiteral("1,234.50"));
    EXPECT_EQ(f.grid->GetSelectRow(), 1);
    EXPECT_EQ(f.grid->GetSelectCol(), 0);
    // A changed cell gives 1, then 4, then 2. The 1 belongs to the commit and not to the first
    // keystroke: in the pick test below, text is typed before F4 and the pick is still the first
    // note. Code 3 follows when the row is left as well; its column is the one left, and its row
    // is 0 + 1 = 1.
    const std::vector<Note> want = {
        {1, 0, 0}, {4, 0, 0}, {2, 0, 0}, // code
        {1, 1, 0}, {4, 1, 0}, {2, 1, 0}, // name
        {1, 2, 0}, {4, 2, 0}, {2, 2, 0}, // quantity
        {3, 2, 1},                       // row 0 left: reported as row 1
    };
    EXPECT_EQ(f.notes, want);
    // Enter on an unchanged cell moves on without a change notification.
    f.notes.clear();
    // The cursor was at column 0 of row 1. Moving it from code adds no note, so the log below
    // holds nothing but the effect of Return.
    f.grid->Select(1, 0);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.notes, (std::vector<Note>{{2, 1, 0}}));
}

TEST(ControlsGrid, RefusedAndUnreadableValuesKeepTheCursor)
{
    GridFixture f;
    itemColumns(f.grid);
    // Row 0 is filled before AppendRow makes it a line, so the cell holds 5.00 as a known value to
    // fall back to.
    f.grid->SetData(QStringLiteral("A1"), 0, 0);
    f.grid->SetData(QStringLiteral("5.00"), 2, 0);
    f.grid->AppendRow();
    f.show();
    // A quantity that is no number is refused, the column named; the cell keeps its value.
    ZQScriptedUi ui;
    f.grid->Select(2, 0);
    f.type(QStringLiteral("abc"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid->GetData(2, 0), QStringLiteral("5.00"));
    EXPECT_EQ(f.grid->GetSelectCol(), 2);
    // One message per refusal: the user is told once, and the scripted ui collects the text for
    // the checks here.
    ASSERT_EQ(ui.Messages().size(), 1);
    EXPECT_TRUE(ui.Messages().first().contains(f.grid->GetColumnCaption(2)));
    // A column that takes nothing below zero refuses a negative one the same way.
    f.grid->SetColumnNoNegative(2);
    ui.Clear();
    f.grid->Select(2, 0);
    f.type(QStringLiteral("-3"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid->GetData(2, 0), QStringLiteral("5.00"));
    EXPECT_EQ(ui.Messages().size(), 1);
    f.grid->SetColumnNoNegative(2, false);
    // Looks back over both refusals. Code 4 goes out only for a value the column could take, so an
    // owner handling it need not expect "abc" here, nor -3 while negatives are barred.
    EXPECT_TRUE(std::none_of(f.notes.begin(), f.notes.end(), [](const Note& n) { return std::get<0>(n) == 4; }));
    // The owner refuses a code: it empties the cell and the cursor stays.
    f.notes.clear();
    // The answer has to be given during the notification, because the grid decides whether to move
    // on once the handler returns. Emptying the cell and refusing the edit are two separate calls:
    // the second is what holds the cursor.
    f.onNotify = [&](int code, int col, int row) {
        if (code == GN_CELL_COMMITTED && col == 0) {
            f.grid->SetData(QString(), col, row);
            f.grid->SetEditAccepted(false);
        }
    };
    f.grid->Select(0, 0);
    f.type(QStringLiteral("BAD"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid->GetData(0, 0), QString());
    EXPECT_EQ(f.grid->GetSelectCol(), 0);
    EXPECT_EQ(f.grid->GetSelectRow(), 0);
    // No 2 follows the 4, since the cell was not left.
    EXPECT_EQ(f.codes(), (std::vector<int>{1, 4}));
}

TEST(ControlsGrid, DeleteKeysFollowTheDeletionMode)
{
    // In mode 1 Delete removes the line with or without Ctrl. In mode 0 it takes Ctrl. In mode 2
    // neither removes it. With row deletion not allowed, mode 1 removes nothing either.
    struct Case {
        int mode;
        bool allowed;
        Qt::KeyboardModifiers mods;
        int linesLeft;
    } cases[] = {
        {1, true, Qt::NoModifier, 2},   {1, true, Qt::ControlModifier, 2}, {0, true, Qt::NoModifier, 3},
        {0, true, Qt::ControlModifier, 2}, {2, true, Qt::NoModifier, 3},   {2, true, Qt::ControlModifier, 3},
        {1, false, Qt::NoModifier, 3},
    };
    for (const Case& c : cases) {
        GridFixture f;
        itemColumns(f.grid);
        for (int i = 0; i < 3; ++i) {
            f.grid->SetData(QStringLiteral("IT%1").arg(i), 0, i);
            // The shadow value is the line's original row number, so after row 1 is removed a 2
            // read there proves that the shadow moved up with its line.
            f.grid->SetShadowData(QString::number(i), 0, i);
            f.grid->AppendRow();
        }
        f.grid->SetDeleteSelectRow(c.mode);
        f.grid->SetAllowRowDelete(c.allowed);
        f.show();
        // The middle line is chosen so that there is a line below it to move up.
        f.grid->Select(1, 1);
        f.key(Qt::Key_Delete, c.mods);
        EXPECT_EQ(f.grid->GetRecordCount(), c.linesLeft) << "mode " << c.mode << " mods " << int(c.mods);
        if (c.linesLeft == 2) {
            EXPECT_EQ(f.grid->GetData(0, 1), QStringLiteral("IT2")) << "the line below moves up";
            EXPECT_EQ(f.grid->GetShadowData(0, 1), QStringLiteral("2")) << "shadows move with their line";
            // Three notes for one removal, in this order, all carrying the row the line had, even
            // though row 1 holds the next line by the end.
            EXPECT_EQ(f.notes, (std::vector<Note>{{9, 1, 1}, {11, 1, 1}, {15, 1, 1}}));
        } else if (c.mode == 2 && c.mods == Qt::ControlModifier) {
            // Nothing removed: the owner is asked, to remove it or say why.
            EXPECT_EQ(f.notes, (std::vector<Note>{{17, 1, 1}}));
        } else {
            EXPECT_TRUE(f.notes.empty());
        }
    }
}

TEST(ControlsGrid, CheckChoiceAndDateCells)
{
    ZQScriptedUi ui; // a date that does not exist is told
    // The era setting lives outside the grid and would carry over into later tests, so the old
    // value is kept and put back at the end. With 0, GRID_DATE shows Buddhist years, which are 543
    // ahead.
    const int oldYear = XIsChristianYear();
    XSetChristianYear(0);
    GridFixture f;
    // The fifth argument is the value of a cell nobody has filled: column 0 is never written
    // below, yet reads FALSE once the line is appended.
    f.grid->InsertColumn(0, QStringLiteral("T"), 30, GRID_CHECK, QStringLiteral("FALSE"), 5, 1);
    f.grid->InsertColumn(1, QStringLiteral("Return"), 90, GRID_CHOICE, QString(), 15, 1);
    f.grid->InsertColumn(2, QStringLiteral("Date"), 90, GRID_DATE, QString(), 999, 1);
    f.grid->InsertColumn(3, QStringLiteral("Date CE"), 90, GRID_DATE_CHRISTIAN, QString(), 999, 1);
    // The first string describes the list and is not an entry. Numbering starts after it: Returned
    // is 0 and Not returned is 1, so the box later counts two entries.
    f.grid->AddComboData(1, QStringLiteral("Description,X,100"));
    f.grid->AddComboData(1, QStringLiteral("Returned"));
    f.grid->AddComboData(1, QStringLiteral("Not returned"));
    f.grid->SetData(QStringLiteral("1"), 1, 0);
    // 2024 + 543 gives 2567 in this column. The next line goes the other way: 2567 typed into the
    // Christian-era column reads back as 2024.
    f.grid->SetData(QStringLiteral("2024/01/15"), 2, 0); // stored form in, shown form out
    f.grid->SetData(QStringLiteral("15/01/2567"), 3, 0);
    f.grid->AppendRow();
    EXPECT_EQ(f.grid->GetData(1, 0), QStringLiteral("1"));
    EXPECT_EQ(f.grid->model()->data(f.grid->model()->index(0, 1)).toString(), QStringLiteral("Not returned"));
    EXPECT_EQ(f.grid->GetData(2, 0), QStringLiteral("15/01/2567"));
    EXPECT_EQ(f.grid->GetData(3, 0), QStringLiteral("15/01/2024"));
    EXPECT_EQ(f.grid->GetData(0, 0), QStringLiteral("FALSE"));
    f.show();

    f.grid->Select(0, 0);
    f.key(Qt::Key_Space);
    EXPECT_EQ(f.grid->GetData(0, 0), QStringLiteral("TRUE"));
    f.clickCell(0, 0);
    EXPECT_EQ(f.grid->GetData(0, 0), QStringLiteral("FALSE"));
    // Space and a click each flip the box at once and report it like a typed change. There is no
    // 2, because the click landed on the cell that was already current.
    EXPECT_EQ(f.codes(), (std::vector<int>{1, 4, 1, 4}));

    // The choice cell reads back as the entry's number.
    f.grid->Select(1, 0);
    f.key(Qt::Key_F4);
    auto* box = qobject_cast<QComboBox*>(f.grid->ActiveEditor());
    ASSERT_NE(box, nullptr);
    // Closing the popup leaves the box as the active editor, so the Return below goes to it and
    // commits the choice.
    box->hidePopup();
    EXPECT_EQ(box->count(), 2);
    box->setCurrentIndex(0);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid->GetData(1, 0), QStringLiteral("0"));
    EXPECT_EQ(f.grid->GetComboData(1, 0), QStringLiteral("0"));

    // Dates are typed in any usual form and shown in the era of the setting.
    f.grid->Select(2, 0);
    // Day comes first, and the short year 67 is read as 2567: 1 February 2024. The literal made
    // from the shown text turns it back into the stored form.
    f.type(QStringLiteral("1/2/67"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid->GetData(2, 0), QStringLiteral("01/02/2567"));
    EXPECT_EQ(XDateLiteral(f.grid->GetData(2, 0)), QStringLiteral("'2024/02/01'"));
    f.grid->Select(2, 0);
    f.type(QStringLiteral("31/02/2567"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid->GetData(2, 0), QStringLiteral("01/02/2567")) << "no such day: the cell keeps its date";
    XSetChristianYear(oldYear);
}

TEST(ControlsGrid, PickButtonAndRowCommands)
{
    GridFixture f;
    itemColumns(f.grid);
    f.grid->SetOtherCommandIcon(196);
    f.grid->SetData(QStringLiteral("A1"), 0, 0);
    f.grid->AppendRow();
    f.show();
    // F4 while typing asks the owner, whose pick goes into the open editor.
    f.onNotify = [&](int code, int, int) {
        // The typed text is not in the cell yet, so the owner reads and replaces it through the
        // editor with GetControlData and SetControlData. The cell takes PEN-01 only at the Return
        // that follows, which also makes the second line.
        if (code == GN_PICK) {
            EXPECT_EQ(f.grid->GetControlData(), QStringLiteral("PE"));
            f.grid->SetControlData(QStringLiteral("PEN-01"));
        }
    };
    f.grid->Select(0, 1);
    f.type(QStringLiteral("PE"));
    f.key(Qt::Key_F4);
    ASSERT_TRUE(f.grid->IsEditing()) << "the editor stays open after the pick";
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid->GetData(0, 1), QStringLiteral("PEN-01"));
    EXPECT_EQ(f.grid->GetRecordCount(), 2);
    EXPECT_EQ(f.codes().front(), GN_PICK);

    // The pick button of the current cell.
    f.notes.clear();
    f.onNotify = nullptr;
    f.grid->Select(0, 0);
    QToolButton* pick = nullptr;
    // The search also finds hidden buttons, so those are passed over and the visible one, at the
    // current cell, is taken.
    for (QToolButton* b : f.grid->viewport()->findChildren<QToolButton*>())
        if (b->isVisible())
            pick = b;
    ASSERT_NE(pick, nullptr);
    QTest::mouseClick(pick, Qt::LeftButton);
    EXPECT_EQ(f.notes, (std::vector<Note>{{7, 0, 0}}));
    // No pick on a column without a button.
    f.notes.clear();
    f.grid->Select(1, 0);
    f.key(Qt::Key_F4);
    EXPECT_TRUE(f.notes.empty());

    // The row's command icon in the row header, and a double click on a locked cell.
    const int y = f.grid->verticalHeader()->sectionViewportPosition(0) + 3;
    QTest::mouseClick(f.grid->verticalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, y));
    ASSERT_FALSE(f.notes.empty());
    // The header has no column of its own, so the note carries the current one, 1 from the Select
    // above. The double click below reports the column it hit, 3.
    EXPECT_EQ(f.notes.back(), (Note{14, 1, 0}));
    f.notes.clear();
    const QRect amount = f.grid->visualRect(f.grid->model()->index(0, 3));
    QTest::mouseDClick(f.grid->viewport(), Qt::LeftButton, Qt::NoModifier, amount.center());
    ASSERT_FALSE(f.notes.empty());
    EXPECT_EQ(f.notes.back(), (Note{14, 3, 0}));
}

TEST(ControlsGrid, MovingBetweenRowsReportsTheRowAfterTheOneLeft)
{
    GridFixture f;
    itemColumns(f.grid);
    for (int i = 0; i < 3; ++i) {
        f.grid->SetData(QStringLiteral("IT%1").arg(i), 0, i);
        f.grid->AppendRow();
    }
    f.show();
    f.grid->Select(1, 2);
    f.key(Qt::Key_Up);
    f.key(Qt::Key_Up);
    // Leaving row 2 upwards reports 3 and leaving row 1 reports 2: the number is the row left plus
    // one, whichever way the cursor goes. An owner gets the row left by subtracting one, not the
    // row being entered.
    EXPECT_EQ(f.notes, (std::vector<Note>{{2, 1, 2}, {3, 1, 3}, {2, 1, 1}, {3, 1, 2}}));
    f.notes.clear();
    f.clickCell(2, 2);
    EXPECT_EQ(f.notes, (std::vector<Note>{{2, 1, 0}, {3, 1, 1}}));
    EXPECT_EQ(f.grid->GetSelectRow(), 2);
}

TEST(ControlsGrid, StylesLockAppendingAndColumns)
{
    GridFixture f;
    itemColumns(f.grid);
    f.show();
    EXPECT_EQ(f.grid->model()->rowCount(), 1) << "the input row";
    // The first argument takes styles away and the second adds them; the call further down swaps
    // the two to lift the lock. The model's row count includes the input row, the record count
    // does not, so here it drops from 1 to 0.
    f.grid->ModifyStyle(0, GRID_NO_APPEND, 1);
    EXPECT_EQ(f.grid->model()->rowCount(), 0);
    f.grid->setFocus();
    f.type(QStringLiteral("X"));
    EXPECT_EQ(f.grid->GetRecordCount(), 0);
    // Code still builds lines on a locked grid.
    f.grid->SetData(QStringLiteral("A1"), 0, 0);
    f.grid->AppendRow();
    EXPECT_EQ(f.grid->model()->rowCount(), 1);
    f.grid->SetColStyle(0, GRID_TEXT_LOCKED);
    f.grid->Select(0, 0);
    f.type(QStringLiteral("Z"));
    EXPECT_EQ(f.grid->GetData(0, 0), QStringLiteral("A1")) << "a locked column takes no typing";
    EXPECT_FALSE(f.grid->IsEditing());
    f.grid->ModifyStyle(GRID_NO_APPEND, 0, 1);
    // One line plus the input row, which is back.
    EXPECT_EQ(f.grid->model()->rowCount(), 2);
    EXPECT_TRUE(f.notes.empty());
}

// A code list over a statement, narrowed by its owner just before it opens.
class ControlsGridDb : public ZQDbTest {
protected:
    // The test makes its own small table, so it does not need the company tables.
    bool WithCompanySchema() const override { return false; }
};

TEST_P(ControlsGridDb, CodeListIsNarrowedWhenItOpens)
{
    ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TWH (Code TEXT, Name TEXT)")), 0);
    for (const char* c : {"W1", "W2", "W3"})
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TWH (Code, Name) VALUES (?, ?)"),
                               {QString::fromLatin1(c), QStringLiteral("Store %1").arg(QString::fromLatin1(c))}),
                  1);
    GridFixture f;
    f.grid->SetDataSource(&db());
    f.grid->InsertColumn(0, QStringLiteral("WH"), 90, GRID_LIST, QString(), 999, 1);
    // The order of these three strings matters: first the list columns as caption, field and
    // width, parted by ^, then the statement, then the field that supplies the cell's value.
    f.grid->AddComboData(0, QStringLiteral("WH Code,Code,70^WH Name,Name,150"));
    // The filter set below begins with AND, so the statement needs a WHERE for it to continue,
    // even one that excludes nothing here.
    f.grid->AddComboData(0, QStringLiteral("SELECT Code, Name FROM TWH WHERE Code IS NOT NULL ORDER BY Code"));
    f.grid->AddComboData(0, QStringLiteral("TWH.Code"));
    f.onNotify = [&](int code, int, int) {
        // This is the moment to narrow the list: the filter set here already applies to the rows
        // of the opening being reported, leaving W1 and W3.
        if (code == GN_LIST_OPENING)
            f.grid->SetComboFilter(QStringLiteral(" AND Code <> 'W2'"));
    };
    f.show();
    f.grid->Select(0, 0);
    f.key(Qt::Key_F4);
    auto* box = qobject_cast<QComboBox*>(f.grid->ActiveEditor());
    ASSERT_NE(box, nullptr);
    box->hidePopup();
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemData(0).toString(), QStringLiteral("W1"));
    EXPECT_EQ(box->itemData(1).toString(), QStringLiteral("W3"));
    // The entry shows code and name, while its data holds the code alone. The code is what the
    // cell gets, as the checks after Return show.
    EXPECT_EQ(box->itemText(1), QStringLiteral("W3  Store W3"));
    box->setCurrentIndex(1);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.grid->GetData(0, 0), QStringLiteral("W3"));
    EXPECT_EQ(f.grid->GetComboData(0, 0), QStringLiteral("W3"));
    EXPECT_EQ(f.codes().front(), GN_LIST_OPENING);
    // The filter served one opening only.
    EXPECT_EQ(f.grid->GetComboFilter(), QString());
}

ZQ_INSTANTIATE_DB_TEST(ControlsGridDb);

} // namespace

// A list narrower than its columns: each column gives up a share of what it
// has beyond its caption, so that the list does not scroll sideways while
// the captions fit; given the room again, the columns take back their
// widths; narrower than the captions, it scrolls and no caption is cut.
TEST(ControlsGrid, AListsColumnsShareAWidthTooSmallForThemAll)
{
    QWidget window;
    auto* list = new QTableWidget(3, 3, &window);
    list->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Name of the customer"), QStringLiteral("Amount")});
    // A stretched last column would take up the spare room, and the widths at 900 could not equal
    // the given ones.
    list->horizontalHeader()->setStretchLastSection(false);
    // They add up to 600, which fits into 900 but not into 400.
    const QList<int> given{150, 300, 150};
    for (int c = 0; c < 3; ++c)
        list->setColumnWidth(c, given[c]);
    // The least width a column may shrink to, measured for the header so that the test does not
    // depend on a font.
    const auto caption = [list](int c) {
        return ZQHeaderTextWidth(list->horizontalHeader(), c, list->horizontalHeaderItem(c)->text());
    };
    const auto widths = [list] {
        QList<int> w;
        for (int c = 0; c < 3; ++c)
            w << list->columnWidth(c);
        return w;
    };
    // Two rounds of events, so that work posted by the resize, and work posted by that work, is
    // done before widths are read.
    const auto at = [&](int width) {
        list->setGeometry(0, 0, width, 200);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    window.resize(1000, 300);
    at(900);
    ZQShareListWidths(&window);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(widths(), given) << "room for all: the widths as given";

    at(400);
    const QList<int> shared = widths();
    // Measured against the viewport, which is narrower than the list by the row header and the
    // frame.
    EXPECT_LE(shared[0] + shared[1] + shared[2], list->viewport()->width());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    for (int c = 0; c < 3; ++c) {
        EXPECT_LT(shared[c], given[c]) << c;
        EXPECT_GE(shared[c], caption(c)) << c;
    }
    // Compares what is left beyond the captions: column 1, given 300, still has more to spare than
    // column 0, given 150.
    EXPECT_GT(shared[1] - caption(1), shared[0] - caption(0)) << "the wider column gives up more";

    at(60);
    for (int c = 0; c < 3; ++c)
        EXPECT_GE(list->columnWidth(c), caption(c)) << "a caption is never cut";

    at(900);
    // Coming from the narrowest size, this shows that the given widths are remembered and not
    // worked out from the squeezed ones.
    EXPECT_EQ(widths(), given) << "the room back, the widths back";
}
