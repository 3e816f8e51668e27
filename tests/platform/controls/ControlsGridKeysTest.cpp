// Every key the grid and its cell editors know, and some they do not, sent to a
// grid in each state: with no editor open and with each kind of editor. A key
// nobody takes reaches the grid's owner once; a key the grid takes is taken
// once; no key is handed round between the grid and its editor.
#include "CBInputListWnd.h"
#include "ZQUi.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The window the grid sits in; keeps the key presses that reach it.
class Owner : public QWidget {
public:
    std::vector<int> keys;
    int presses(int key) const { return int(std::count(keys.begin(), keys.end(), key)); }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        keys.push_back(e->key());
        e->accept();
    }
};

// A key pressed and let go, as the window system delivers it to the widget
// that has the focus.
void click(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

enum class State { NoEditor, LineEdit, Choice, List, Number, Date };

const char* stateName(State s)
{
    switch (s) {
    case State::NoEditor: return "no editor";
    case State::LineEdit: return "line edit";
    case State::Choice: return "choice list";
    case State::List: return "code list";
    case State::Number: return "number";
    case State::Date: return "date";
    }
    return "?";
}

// Column of the cell edited in each state.
int stateColumn(State s)
{
    switch (s) {
    case State::NoEditor:
    case State::LineEdit: return 0;
    case State::Choice: return 1;
    case State::List: return 2;
    case State::Number: return 3;
    case State::Date: return 4;
    }
    return 0;
}

struct Grid {
    Owner owner;
    CBInputListWnd* grid = nullptr;

    explicit Grid(State state)
    {
        owner.resize(900, 300);
        grid = new CBInputListWnd(&owner);
        grid->resize(880, 280);
        grid->InsertColumn(0, QStringLiteral("Name"), 120, GRID_TEXT);
        grid->InsertColumn(1, QStringLiteral("Kind"), 100, GRID_CHOICE);
        grid->AddComboData(1, QStringLiteral("Kind,X,100"));
        grid->AddComboData(1, QStringLiteral("Goods"));
        grid->AddComboData(1, QStringLiteral("Service"));
        grid->InsertColumn(2, QStringLiteral("Code"), 100, GRID_LIST);
        grid->InsertColumn(3, QStringLiteral("Qty"), 80, GRID_NUMBER, QString(), 2);
        grid->InsertColumn(4, QStringLiteral("Date"), 100, GRID_DATE);
        grid->InsertColumn(5, QStringLiteral("Amount"), 90, GRID_AMOUNT_LOCKED, QString(), 2);
        for (int i = 0; i < 3; ++i) {
            const int r = grid->GetRecordCount();
            grid->SetData(QStringLiteral("line %1").arg(i), 0, r);
            grid->SetData(QStringLiteral("0"), 1, r);
            grid->SetData(QStringLiteral("5.00"), 3, r);
            grid->SetData(QStringLiteral("01/02/2024"), 4, r);
            grid->AppendRow();
        }
        owner.show();
        QApplication::setActiveWindow(&owner);
        grid->setFocus();
        grid->Select(stateColumn(state), 1);
        if (state != State::NoEditor)
            QTest::keyClick(grid, Qt::Key_F2);
    }
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* text = "";
};

const KeyCase kKeys[] = {
    {"Enter", Qt::Key_Return, Qt::NoModifier, "\r"},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t"},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, "\x1b"},
    {"Space", Qt::Key_Space, Qt::NoModifier, " "},
    {"Delete", Qt::Key_Delete, Qt::NoModifier},
    {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b"},
    {"Insert", Qt::Key_Insert, Qt::NoModifier},
    {"Up", Qt::Key_Up, Qt::NoModifier},
    {"Down", Qt::Key_Down, Qt::NoModifier},
    {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Right", Qt::Key_Right, Qt::NoModifier},
    {"Page Up", Qt::Key_PageUp, Qt::NoModifier},
    {"Page Down", Qt::Key_PageDown, Qt::NoModifier},
    {"Home", Qt::Key_Home, Qt::NoModifier},
    {"End", Qt::Key_End, Qt::NoModifier},
    {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier},
    {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
    {"F1", Qt::Key_F1, Qt::NoModifier},
    {"F2", Qt::Key_F2, Qt::NoModifier},
    {"F3", Qt::Key_F3, Qt::NoModifier},
    {"F4", Qt::Key_F4, Qt::NoModifier},
    {"F5", Qt::Key_F5, Qt::NoModifier},
    {"F6", Qt::Key_F6, Qt::NoModifier},
    {"F7", Qt::Key_F7, Qt::NoModifier},
    {"F8", Qt::Key_F8, Qt::NoModifier},
    {"F9", Qt::Key_F9, Qt::NoModifier},
    {"F10", Qt::Key_F10, Qt::NoModifier},
    {"F11", Qt::Key_F11, Qt::NoModifier},
    {"F12", Qt::Key_F12, Qt::NoModifier},
    {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier},
    {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, "\x13"},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01"},
    {"Alt+X", Qt::Key_X, Qt::AltModifier, "x"},
    {"letter", Qt::Key_A, Qt::NoModifier, "a"},
    {"digit", Qt::Key_5, Qt::NoModifier, "5"},
    {"slash", Qt::Key_Slash, Qt::NoModifier, "/"},
    {"Shift", Qt::Key_Shift, Qt::ShiftModifier},
    {"Ctrl", Qt::Key_Control, Qt::ControlModifier},
    {"Menu", Qt::Key_Menu, Qt::NoModifier},
    {"Print", Qt::Key_Print, Qt::NoModifier},
    {"launch key", Qt::Key_Launch0, Qt::NoModifier},
    {"unknown key", Qt::Key_unknown, Qt::NoModifier},
};

// Keys that neither the grid nor any editor takes: they belong to the form.
bool isOwnersKey(const KeyCase& k)
{
    switch (k.key) {
    case Qt::Key_F1:
    case Qt::Key_F3:
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F9:
    case Qt::Key_F10:
    case Qt::Key_F11:
    case Qt::Key_F12:
    case Qt::Key_Launch0:
    case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

const State kStates[] = {State::NoEditor, State::LineEdit, State::Choice, State::List, State::Number, State::Date};

TEST(ControlsGridKeys, EveryKeyInEveryStateIsDealtWithOnce)
{
    ZQScriptedUi ui; // letters typed into a number cell are told
    for (State state : kStates) {
        // Keys reach the open editor (where the user's keys go) or the grid
        // itself (where a form may send them).
        for (bool toEditor : {true, false}) {
            if (toEditor && state == State::NoEditor)
                continue;
            for (const KeyCase& k : kKeys) {
                Grid g(state);
                const std::string where = std::string(stateName(state)) + (toEditor ? ", to the editor" : ", to the grid") +
                                          ", " + k.name;
                if (state != State::NoEditor) {
                    ASSERT_TRUE(g.grid->IsEditing()) << where;
                }
                QWidget* target = toEditor ? g.grid->ActiveEditor() : static_cast<QWidget*>(g.grid);
                if (auto* box = qobject_cast<QComboBox*>(target); box && box->lineEdit())
                    target = box->lineEdit();
                click(target, k.key, k.mods, QString::fromLatin1(k.text));
                EXPECT_LE(g.owner.presses(k.key), 1) << where;
                if (isOwnersKey(k)) {
                    EXPECT_EQ(g.owner.presses(k.key), 1) << where;
                    // The form's key leaves an open edit alone.
                    EXPECT_EQ(g.grid->IsEditing(), state != State::NoEditor) << where;
                }
                if (k.key == Qt::Key_Escape && state != State::NoEditor) {
                    EXPECT_FALSE(g.grid->IsEditing()) << where;
                    EXPECT_EQ(g.owner.presses(k.key), 0) << where;
                }
                // The grid still answers afterwards.
                EXPECT_EQ(g.grid->GetRecordCount() >= 2, true) << where;
            }
        }
    }
}

// Keys the grid acts on move it one step, not two, whichever way they came.
TEST(ControlsGridKeys, KeysTheGridTakesActOnce)
{
    struct Case {
        const char* name;
        State state;
        bool toEditor;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int col, row; // where the cursor stands afterwards
        bool editing;
    };
    const Case cases[] = {
        {"Enter in a text edit", State::LineEdit, true, Qt::Key_Return, Qt::NoModifier, 1, 1, false},
        {"Enter sent to the grid", State::LineEdit, false, Qt::Key_Return, Qt::NoModifier, 1, 1, false},
        {"Tab in a number edit", State::Number, true, Qt::Key_Tab, Qt::NoModifier, 4, 1, false},
        {"Shift+Tab in a date edit", State::Date, false, Qt::Key_Backtab, Qt::ShiftModifier, 3, 1, false},
        {"Down in a text edit", State::LineEdit, true, Qt::Key_Down, Qt::NoModifier, 0, 2, false},
        {"Down sent to the grid", State::Number, false, Qt::Key_Down, Qt::NoModifier, 3, 2, false},
        {"Page Down in a text edit", State::LineEdit, true, Qt::Key_PageDown, Qt::NoModifier, 0, 3, false},
        {"Ctrl+Home in a date edit", State::Date, true, Qt::Key_Home, Qt::ControlModifier, 0, 0, false},
        {"Enter with no editor", State::NoEditor, false, Qt::Key_Return, Qt::NoModifier, 1, 1, false},
        {"Down with no editor", State::NoEditor, false, Qt::Key_Down, Qt::NoModifier, 0, 2, false},
        {"Tab with no editor", State::NoEditor, false, Qt::Key_Tab, Qt::NoModifier, 1, 1, false},
        {"Shift+Tab with no editor", State::NoEditor, false, Qt::Key_Backtab, Qt::ShiftModifier, 4, 0, false},
        {"F2 with no editor", State::NoEditor, false, Qt::Key_F2, Qt::NoModifier, 0, 1, true},
    };
    for (const Case& c : cases) {
        Grid g(c.state);
        QWidget* target = c.toEditor ? g.grid->ActiveEditor() : static_cast<QWidget*>(g.grid);
        ASSERT_NE(target, nullptr) << c.name;
        click(target, c.key, c.mods, QString());
        EXPECT_EQ(g.grid->GetSelectCol(), c.col) << c.name;
        EXPECT_EQ(g.grid->GetSelectRow(), c.row) << c.name;
        EXPECT_EQ(g.grid->IsEditing(), c.editing) << c.name;
        EXPECT_TRUE(g.owner.keys.empty()) << c.name;
    }
}

// A key the editor does not take ends up with the form, which may close the
// editor while handling it.
TEST(ControlsGridKeys, AFormKeyMayEndTheEdit)
{
    Grid g(State::LineEdit);
    QLineEdit* edit = qobject_cast<QLineEdit*>(g.grid->ActiveEditor());
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("typed"));
    struct Closer : QObject {
        CBInputListWnd* grid;
        explicit Closer(CBInputListWnd* g) : grid(g) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5)
                grid->Select(0, 0); // ends the edit as a save would
            return false;
        }
    } closer(g.grid);
    g.owner.installEventFilter(&closer);
    QTest::keyClick(edit, Qt::Key_F5);
    EXPECT_EQ(g.owner.presses(Qt::Key_F5), 1);
    EXPECT_FALSE(g.grid->IsEditing());
    EXPECT_EQ(g.grid->GetData(0, 1), QStringLiteral("typed"));
}

// Letters a form sends to the grid while its editor is open all reach the
// editor, however many; each press-and-release pair is built afresh, usually
// where the one before it stood.
TEST(ControlsGridKeys, EveryLetterSentToTheGridIsTyped)
{
    for (State state : {State::NoEditor, State::LineEdit, State::Number}) {
        Grid g(state);
        const QString typed = state == State::Number ? QStringLiteral("12345") : QStringLiteral("PENCIL");
        for (const QChar c : typed)
            click(g.grid, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
        click(g.grid, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        const int col = stateColumn(state);
        EXPECT_EQ(g.grid->GetData(col, 1), state == State::Number ? QStringLiteral("12,345.00") : typed) << stateName(state);
        EXPECT_TRUE(g.owner.keys.empty()) << stateName(state);
    }
}

} // namespace
