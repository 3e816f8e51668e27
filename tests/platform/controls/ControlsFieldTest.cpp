// The field edit and the pick lists, driven by keys and focus as a user does.
#include "CBComboPopup.h"
#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "ZQElidedTips.h"
#include "CColourPicker.h"
#include "CXpListBox.h"

#include "ZQFindListTitle.h"
#include "ZQSql.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QTableWidget>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with the field under test and a second field to move the focus to.
class FieldFixture {
public:
    // Wires the owner side: each notification is logged in codes together with what IsChanged()
    // says at that very moment, so a test can tell the flag as the owner sees it from the flag
    // later on. The handler returns true, meaning the owner took the call, only for FN_LOOKUP
    // while takeLookup is set.
    FieldFixture()
    {
        auto* lay = new QVBoxLayout(&window);
        field = new CBMergeEdit(&window, 1027);
        other = new QLineEdit(&window);
        lay->addWidget(field);
        lay->addWidget(other);
        field->SetNotifyHandler([this](CBMergeEdit*, int code) {
            codes.push_back(code);
            changedAt.push_back(field->IsChanged());
            return takeLookup && code == FN_LOOKUP;
        });
    }
    // window is declared first and so destroyed last, deleting the field after codes and changedAt
    // are gone. Dropping the handler here keeps a late notification from writing into them.
    ~FieldFixture() { field->SetNotifyHandler(nullptr); }
    void show()
    {
        window.show();
        // Qt hands out focus events only inside the active window; without this, setFocus() in the
        // tests would not make the field see itself entered and left.
        QApplication::setActiveWindow(&window);
    }
    // The user enters the field, types, and leaves it.
    void typeAndLeave(const QString& text, bool clear = true)
    {
        // Drives one whole visit to the field. Pass clear as false to type into the text already
        // there.
        field->setFocus();
        QWidget* edit = field->lineEdit();
        if (clear)
            edit->setProperty("text", QString());
        QTest::keyClicks(edit, text);
        // Moving the focus is what ends the entry: the field checks and formats its text and sends
        // FN_KILLFOCUS.
        other->setFocus();
    }
    QWidget window;
    CBMergeEdit* field = nullptr;
    QLineEdit* other = nullptr;
    std::vector<int> codes;
    std::vector<bool> changedAt;
    bool takeLookup = false;
};

TEST(ControlsField, NumberFieldFormatsAndTellsTheOwner)
{
    FieldFixture f;
    // The 2 goes with the two decimals expected below: 1234.5 is shown as 1,234.50.
    f.field->InitialNumber(0, 2, 1);
    f.show();
    f.typeAndLeave(QStringLiteral("1234.5"));
    EXPECT_EQ(f.field->GetData(), QStringLiteral("1,234.50"));
    EXPECT_DOUBLE_EQ(f.field->GetDouble(), 1234.5);
    ASSERT_FALSE(f.codes.empty());
    EXPECT_EQ(f.codes.back(), FN_KILLFOCUS);
    EXPECT_TRUE(f.changedAt.back()) << "the owner sees the field as edited when it is left";
    // One FN_CHANGE for each of the six characters of "1234.5"; the rewrite to "1,234.50" on
    // leaving must not add another.
    EXPECT_EQ(std::count(f.codes.begin(), f.codes.end(), int(FN_CHANGE)), 6);
    // Entering and leaving without typing: not changed.
    f.codes.clear();
    // Both logs are emptied together, so that back() below can only speak of the second visit.
    f.changedAt.clear();
    f.field->setFocus();
    f.other->setFocus();
    EXPECT_EQ(f.codes, (std::vector<int>{FN_KILLFOCUS}));
    EXPECT_FALSE(f.changedAt.back());
    // A text that is no number gives way to the last good value, and the clerk is told what was refused.
    {
        // A scripted UI of its own starts with no messages, so the count below belongs to this
        // refusal.
        ZQScriptedUi ui;
        f.typeAndLeave(QStringLiteral("12x"));
        EXPECT_EQ(f.field->GetData(), QStringLiteral("1,234.50"));
        ASSERT_EQ(ui.Messages().size(), 1);
        EXPECT_TRUE(ui.Messages().first().contains(QStringLiteral("\"12x\"")));
        // Too large to be kept to the satang, or infinite: refused the same way.
        for (const QString& typed : {QStringLiteral("1e20"), QStringLiteral("inf")}) {
            // Messages pile up across the loop; clearing them makes the count of one hold for each
            // value.
            ui.Clear();
            f.typeAndLeave(typed);
            EXPECT_EQ(f.field->GetData(), QStringLiteral("1,234.50")) << typed.toStdString();
            EXPECT_EQ(ui.Messages().size(), 1) << typed.toStdString();
        }
    }
    // Code sets values without telling the owner.
    f.codes.clear();
    // The double nearest to 7.005 lies slightly below it, so rounding its exact binary value would
    // give -7.00. The field has to round the decimal half away from zero, to -7.01.
    f.field->SetData(-7.005, 1);
    EXPECT_EQ(f.field->GetData(), QStringLiteral("-7.01"));
    f.field->SetData(QStringLiteral("2500"), 1);
    EXPECT_EQ(f.field->GetData(), QStringLiteral("2,500.00"));
    // A cleared number field is blank, not "0.00", yet it still reads as 0.0.
    f.field->ClearData();
    EXPECT_EQ(f.field->GetData(), QString());
    EXPECT_DOUBLE_EQ(f.field->GetDouble(), 0.0);
    EXPECT_TRUE(f.codes.empty());
}

TEST(ControlsField, DateFieldShowsTheEraAndMovesByDays)
{
    // The era is a setting shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const int oldYear = XIsChristianYear();
    XSetChristianYear(0);
    FieldFixture f;
    f.field->InitialDate(0, 8);
    EXPECT_EQ(f.field->GetData(), XTodayShown()) << "mode 8 starts on today";
    f.field->SetData(QStringLiteral("2024/01/15"));
    // With the era setting at 0 the year is shown in the Buddhist era, 543 ahead: 2024 becomes
    // 2567. GetDate() still gives the Gregorian date.
    EXPECT_EQ(f.field->GetData(), QStringLiteral("15/01/2567"));
    EXPECT_EQ(f.field->GetDate(), QDate(2024, 1, 15));
    // The second argument is a number of days to add: 15 January plus 30 days is 14 February.
    f.field->SetDate(f.field->GetDate(), 30, 1);
    EXPECT_EQ(f.field->GetData(), QStringLiteral("14/02/2567"));
    f.show();
    // A two-digit year is taken in the era shown: 67 becomes 2567, and day and month are padded to
    // two digits.
    f.typeAndLeave(QStringLiteral("1/3/67"));
    EXPECT_EQ(f.field->GetData(), QStringLiteral("01/03/2567"));
    {
        ZQScriptedUi ui;
        f.typeAndLeave(QStringLiteral("30/02/2567"));
        EXPECT_EQ(f.field->GetData(), QStringLiteral("01/03/2567")) << "no such day: the last good date stays";
        ASSERT_EQ(ui.Messages().size(), 1) << "and the clerk is told";
        EXPECT_TRUE(ui.Messages().first().contains(QStringLiteral("30/02/2567")));
    }
    // Clearing a field in this mode brings back today's date, unlike the number field, which goes
    // blank.
    f.field->ClearData();
    EXPECT_EQ(f.field->GetData(), XTodayShown());
    XSetChristianYear(1);
    // The same stored text is set again after the switch, and now its year is shown unchanged as
    // 2024.
    f.field->SetData(QStringLiteral("2024/01/15"));
    EXPECT_EQ(f.field->GetData(), QStringLiteral("15/01/2024"));
    XSetChristianYear(oldYear);
}

// Gives the link and list tests one small table on each database they run against. The tests count
// on its three rows, two under P1 and one under P2.
class ControlsFieldDb : public ZQDbTest {
protected:
    bool WithCompanySchema() const override { return false; }
    void SetUp() override
    {
        ZQDbTest::SetUp();
        // A skip in the base SetUp() only returns from that function, so this one must stop by
        // itself before it uses the database.
        if (IsSkipped())
            return;
        ASSERT_GE(db().Execute(QStringLiteral("CREATE TABLE TAR (Code TEXT, Name1 TEXT, ParentCode TEXT)")), 0);
        // The apostrophe in the second name is deliberate: it has to come through storing and
        // reading unchanged.
        const char* rows[][3] = {{"C001", "Alpha Co", "P1"}, {"C002", "Beta O'Neil", "P1"}, {"C003", "Gamma", "P2"}};
        for (auto& r : rows)
            ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TAR (Code, Name1, ParentCode) VALUES (?, ?, ?)"),
                                   {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2])}),
                      1);
    }
};

TEST_P(ControlsFieldDb, LinkFieldShowsTheNameAndChecksTheCode)
{
    ZQScriptedUi ui;
    FieldFixture f;
    f.field->InitialLink(0, &db(), QStringLiteral("TAR"), QStringLiteral("Code"), QStringLiteral("Name1"));
    // InitialLink() says where the name comes from; the table and column given here are what a
    // typed code is checked against.
    f.field->SetLinkCheck(QStringLiteral("TAR"), QStringLiteral("Code"));
    f.show();
    f.typeAndLeave(QStringLiteral("C002"));
    EXPECT_EQ(f.field->GetLinkName(), QStringLiteral("Beta O'Neil"));
    EXPECT_TRUE(ui.Messages().isEmpty());
    // A code not in the table is reported, and its name is empty.
    ui.Answer(IDOK);
    // The quotes belong to the code and must be compared as plain text. Read as part of the
    // condition, they would match every row and some name would show.
    f.typeAndLeave(QStringLiteral("X' OR '1'='1"));
    EXPECT_EQ(f.field->GetLinkName(), QString());
    EXPECT_EQ(ui.LastMessage(), XGetExternstrMasterNotFound());
    EXPECT_EQ(f.codes.back(), FN_KILLFOCUS);

    // The button asks the owner first; an owner that takes it gets no list.
    f.codes.clear();
    f.takeLookup = true;
    f.field->PressButton();
    // The press stops at the owner's answer: no list is opened, so FN_LINK_PICKED does not follow.
    EXPECT_EQ(f.codes, (std::vector<int>{FN_LOOKUP}));
    // Nobody takes it: the field's own list over the table.
    f.codes.clear();
    f.takeLookup = false;
    ui.AnswerModal([](QDialog* d) {
        auto* list = qobject_cast<CBComboPopup*>(d);
        EXPECT_NE(list, nullptr);
        if (!list)
            return int(IDCANCEL);
        EXPECT_EQ(list->GetCount(), 3);
        // Positions count from 0, so this picks the third row, C003.
        list->Choose(2);
        return int(IDOK);
    });
    f.field->PressButton();
    EXPECT_EQ(f.field->GetData(), QStringLiteral("C003"));
    EXPECT_EQ(f.field->GetLinkName(), QStringLiteral("Gamma"));
    // The owner is asked first, even when it declines, and hears of the pick afterwards. The pick
    // sends no FN_CHANGE.
    EXPECT_EQ(f.codes, (std::vector<int>{FN_LOOKUP, FN_LINK_PICKED}));
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(ControlsFieldDb, LinkFieldRefusesNamesThatAreNotPlain)
{
    FieldFixture f;
    // A table name that is not a plain name must not reach the database: the link name stays empty
    // although C001 exists, and the table keeps its three rows.
    f.field->InitialLink(0, &db(), QStringLiteral("TAR; DROP TABLE TAR"), QStringLiteral("Code"),
                         QStringLiteral("Name1"));
    f.field->SetData(QStringLiteral("C001"));
    EXPECT_EQ(f.field->GetLinkName(), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAR")), QStringLiteral("3"));
}

TEST_P(ControlsFieldDb, ListOverAStatementWithFilterAndChoice)
{
    FieldFixture f;
    // The second text describes the columns, parted by ^, each as caption, field and width:
    // "Name,Name1,150" shows the field Name1 under the caption Name.
    f.field->InitialComboTable(0, &db(), QStringLiteral("SELECT Code, Name1 FROM TAR ORDER BY Code"),
                               QStringLiteral("Code,Code,60^Name,Name1,150"));
    EXPECT_EQ(f.field->GetComboCount(), 3);
    EXPECT_EQ(f.field->GetComboData(), QString()) << "nothing chosen at the start";
    // Codes are matched without regard to case, and the choice then reads back as the table spells
    // it.
    f.field->SetComboData(QStringLiteral("c002"));
    EXPECT_EQ(f.field->GetComboData(), QStringLiteral("C002"));
    // Without an argument GetComboData() gives the first column, the code; 1 asks for the second.
    // GetData() joins the two with two spaces.
    EXPECT_EQ(f.field->GetComboData(1), QStringLiteral("Beta O'Neil"));
    EXPECT_EQ(f.field->GetData(), QStringLiteral("C002  Beta O'Neil"));
    // The owner narrows the list when it is about to open.
    bool filtered = false;
    // This replaces the fixture's handler, so changedAt is no longer filled and takeLookup has no
    // effect in this test.
    f.field->SetNotifyHandler([&](CBMergeEdit* fld, int code) {
        f.codes.push_back(code);
        // FN_DROPDOWN can come again with a later opening; the flag lets the filter be set just
        // once.
        if (code == FN_DROPDOWN && !filtered) {
            filtered = true;
            // The filter is a bare condition without WHERE, and the field must fit it into a
            // statement that already ends in ORDER BY. ParentCode need not be among the columns
            // shown. P1 leaves C001 and C002.
            fld->SetComboFilter(QStringLiteral(" ParentCode = %1").arg(ZQQuote(QStringLiteral("P1"))));
        }
        return false;
    });
    f.show();
    f.field->comboBox()->showPopup();
    f.field->comboBox()->hidePopup();
    EXPECT_EQ(f.codes.front(), FN_DROPDOWN);
    EXPECT_EQ(f.field->GetComboCount(), 2);
    EXPECT_EQ(f.field->GetComboData(), QStringLiteral("C002")) << "the choice stays when still listed";
    // The user moves to the next entry with the keyboard.
    f.codes.clear();
    f.field->comboBox()->setFocus();
    // Up from C002 lands on C001. A move by the user sends FN_SELCHANGE once and marks the field
    // as changed.
    QTest::keyClick(f.field->comboBox(), Qt::Key_Up);
    EXPECT_EQ(f.field->GetComboData(), QStringLiteral("C001"));
    EXPECT_EQ(f.codes, (std::vector<int>{FN_SELCHANGE}));
    EXPECT_TRUE(f.field->IsChanged());
    f.field->ClearData();
    EXPECT_EQ(f.field->GetComboData(), QString());
    // A list over a statement clears to no choice at all, index -1, the state it started in.
    EXPECT_EQ(f.field->GetComboIndex(), -1);
}

ZQ_INSTANTIATE_DB_TEST(ControlsFieldDb);

TEST(ControlsField, FixedListCodesArePositions)
{
    FieldFixture f;
    // The entries carry no codes of their own, so each one's position, counted from 0 and given as
    // text, serves as its code.
    f.field->InitialCombo(0, {QStringLiteral("Cash"), QStringLiteral("Credit"), QStringLiteral("Cheque")},
                          QStringLiteral("Description,X,150"), 0);
    EXPECT_EQ(f.field->GetComboData(), QStringLiteral("0")) << "the first entry at the start";
    f.field->SetComboData(2);
    EXPECT_EQ(f.field->GetComboData(), QStringLiteral("2"));
    EXPECT_EQ(f.field->GetData(), QStringLiteral("Cheque"));
    f.field->SetComboData(QStringLiteral("1"));
    EXPECT_EQ(f.field->GetData(), QStringLiteral("Credit"));
    // Text that is not a position is looked up among the entries themselves, without regard to
    // case.
    f.field->SetComboData(QStringLiteral("cash"));
    EXPECT_EQ(f.field->GetComboData(), QStringLiteral("0"));
    // There is no tenth entry: the old choice is dropped rather than kept.
    f.field->SetComboData(9);
    EXPECT_EQ(f.field->GetComboData(), QString());
    // Clearing goes back to the first entry here, where the list over a statement goes back to
    // none.
    f.field->ClearData();
    EXPECT_EQ(f.field->GetComboData(), QStringLiteral("0"));
}

// A pick list's column captions and a find list's title read in the user's
// language where the text tables have them, and stand as given otherwise.
TEST(ControlsField, PickListCaptionsAndFindListTitlesFollowTheLanguage)
{
    // The language mode belongs to the one shared text object, so it is read first and restored
    // after the loop.
    ZQTexts& t = ZQTexts::Instance();
    const int mode = t.ResMode();
    struct Case {
        int mode;
        const char* spec;
        QStringList captions;
        const char* title;
        QString shownTitle;
    };
    // Mode 0 reads Thai and mode 1 English. An empty title gets the general one, a caption with no
    // translation stands as it is, and a text made of a key, a $ and Thai words shows the key's
    // English in mode 1.
    const Case cases[] = {
        {0, "Menu,X,150", {QStringLiteral("เมนู")}, "", QStringLiteral("ค้นหา")},
        {1, "Menu,X,150", {QStringLiteral("Menu")}, "", QStringLiteral("Find")},
        {0, "Code / Name,X,200^Unknown caption,X,80", {QStringLiteral("รหัส / ชื่อ"), QStringLiteral("Unknown caption")},
         "รายชื่อลูกค้า", QStringLiteral("รายชื่อลูกค้า")},
        {1, "FIND_LIST_TITLE$ค้นหา,X,100", {QStringLiteral("Find")}, "FIND_LIST_TITLE$ค้นหา", QStringLiteral("Find")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spec) + " mode " + std::to_string(c.mode));
        t.SetResMode(c.mode);
        // The list is built afresh after the mode is set, so that its captions are looked up in
        // that language.
        CBComboPopup list(10, 10);
        list.SetOption(QString::fromUtf8(c.spec), {QStringLiteral("one")});
        QStringList shown;
        for (int i = 0; i < list.list()->columnCount(); ++i)
            shown << list.list()->headerItem()->text(i);
        EXPECT_EQ(shown, c.captions);
        EXPECT_EQ(ZQFindListTitle(QString::fromUtf8(c.title)), c.shownTitle);
    }
    t.SetResMode(mode);
}

TEST(ControlsField, PickListsChooseByKeyOrNotAtAll)
{
    {
        CBComboPopup list(10, 10);
        list.SetOption(QStringLiteral("Code / Name,X,200"), {QStringLiteral("U1 / Ann"), QStringLiteral("U2 / Bob")});
        ZQScriptedUi ui;
        ui.AnswerModal([](QDialog* d) {
            auto* l = static_cast<CBComboPopup*>(d);
            QTest::keyClick(l->list(), Qt::Key_Down);
            QTest::keyClick(l->list(), Qt::Key_Return);
            // The dialog's own result is passed on, so the test fails unless Return really
            // accepted the list.
            return d->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
        });
        EXPECT_EQ(ZQUi().DoModal(&list), IDOK);
        // One Down ends on index 1, so the list opens with its first row current.
        EXPECT_EQ(list.GetSelIndex(), 1);
        EXPECT_EQ(list.GetSelText(), QStringLiteral("U2 / Bob"));
    }
    {
        CBMasterSel sel;
        // A tab splits an entry; GetSelText() gives only what stands before it, so "NAME1\ty"
        // reads as NAME1.
        sel.SetOption(QStringLiteral("FileName,FileName,200"), {QStringLiteral("CODE\tx"), QStringLiteral("NAME1\ty")});
        ZQScriptedUi ui;
        ui.AnswerModal(IDCANCEL);
        EXPECT_EQ(ZQUi().DoModal(&sel), IDCANCEL);
        EXPECT_EQ(sel.GetSelIndex(), -1);
        EXPECT_EQ(sel.GetSelText(), QString());
        sel.Choose(1);
        EXPECT_EQ(sel.GetSelText(), QStringLiteral("NAME1"));
        sel.Choose(7); // no such entry: nothing changes
        EXPECT_EQ(sel.GetSelIndex(), 1);
    }
}

// A value cut short in its cell shows whole in the cell's tip; one that reads
// whole needs none.
TEST(ControlsField, ACellCutShortShowsWholeInItsTip)
{
    ZQInstallElidedTips();
    QTableWidget t(1, 2);
    t.setItem(0, 0, new QTableWidgetItem(QStringLiteral("24,720,000.00")));
    t.setItem(0, 1, new QTableWidgetItem(QStringLiteral("7")));
    // 30 pixels are too few for the amount in column 0, while 60 are ample for the single digit in
    // column 1.
    t.setColumnWidth(0, 30);
    t.setColumnWidth(1, 60);
    t.show();
    // Sends the tip request a resting mouse would cause. It goes to the viewport, which is where
    // an item view receives it, with the point in viewport coordinates for finding the cell and in
    // screen coordinates for placing the tip.
    auto tipAt = [&t](int col) {
        const QPoint at = t.visualRect(t.model()->index(0, col)).center();
        QHelpEvent e(QEvent::ToolTip, at, t.viewport()->mapToGlobal(at));
        QApplication::sendEvent(t.viewport(), &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    // The order matters: Qt hides a tip only after a short delay, so asking the cut cell first
    // could leave its tip still visible here.
    EXPECT_EQ(tipAt(1), QString()); // no tip shown yet: one that reads whole shows none
    EXPECT_EQ(tipAt(0), QStringLiteral("24,720,000.00"));
    // Tips are shared by the whole application; this one should not linger into the next test.
    QToolTip::hideText();
}

TEST(ControlsField, StatusProgressShowsPercentInTheMainWindow)
{
    // The work's English words, in the clerk's language.
    const int mode = ZQTexts::Instance().ResMode();
    ZQTexts::Instance().SetResMode(0);
    {
        CBStatusbarProgress thai(QStringLiteral("Load Res"), 40, 4, 0, 0);
        // The text is a printf format: %d takes the percentage and %% prints one percent sign. One
        // step of a range of 4 gives 25.
        thai.SetText(QStringLiteral("%d%% Complete"));
        thai.StepIt();
        EXPECT_EQ(thai.CurrentText(), QStringLiteral("เสร็จแล้ว 25%"));
    }
    ZQTexts::Instance().SetResMode(1);
    // Puts the language back from a destructor, because the ASSERT_TRUE further down can leave the
    // test early.
    struct Restore {
        int mode;
        ~Restore() { ZQTexts::Instance().SetResMode(mode); }
    } restore{mode};
    {
        CBStatusbarProgress bare(QStringLiteral("Load Res"), 40, 4, 0, 0);
        bare.SetText(QStringLiteral("%d%% Complete"));
        bare.StepIt();
        EXPECT_EQ(bare.CurrentText(), QStringLiteral("25% Complete"));
    }
    QMainWindow main;
    main.show();
    // The bar is handed no window, so the main window is shown and made active before the bar is
    // built.
    QApplication::setActiveWindow(&main);
    {
        // The range is 3 and five steps follow: the percentage has to stop at 100 instead of
        // running on to 166.
        CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, 3, 0, 0);
        bar.SetText(QStringLiteral("%d%% Complete"));
        ASSERT_TRUE(bar.IsShown());
        EXPECT_EQ(main.statusBar()->findChildren<QLabel*>().size() >= 1, true);
        for (int i = 0; i < 5; ++i)
            bar.StepIt(); // more steps than the range stop at 100%
        EXPECT_EQ(bar.Percent(), 100);
        EXPECT_EQ(bar.CurrentText(), QStringLiteral("100% Complete"));
    }
    // Looked for after the bar's scope has ended. Hiding the label would not be enough, as
    // findChildren() also returns hidden widgets.
    bool left = true;
    for (QWidget* w : main.statusBar()->findChildren<QWidget*>())
        if (qobject_cast<QLabel*>(w) && static_cast<QLabel*>(w)->text() == QStringLiteral("Load Res"))
            left = false;
    EXPECT_TRUE(left) << "the bar leaves the status line when done";

    CXpListBox box;
    box.AddItem(QStringLiteral("Sales"), 0, 0xC4D7FF, true);
    box.AddItem(QStringLiteral("Invoice"), 33001, 0xF2F7FF, false);
    EXPECT_EQ(box.GetCount(), 2);
    EXPECT_TRUE(box.IsHeading(0));
    EXPECT_EQ(box.GetItemData(1), 33001u);
    // An index past the end is answered with 0, and with an empty text below, so callers need not
    // check the range first.
    EXPECT_EQ(box.GetItemData(5), 0u);
    EXPECT_EQ(box.GetText(5), QString());
}

TEST(ControlsField, ColourPickerKeepsWindowsColourValues)
{
    CColourPicker pick;
    pick.SetColour(0xE6E6FF);
    // Windows keeps a colour as 0x00BBGGRR, with red in the lowest byte: 0xE6E6FF is red FF, green
    // E6 and blue E6.
    EXPECT_EQ(XColorFromRef(pick.GetColour()), QColor(0xFF, 0xE6, 0xE6));
    ZQScriptedUi ui;
    ui.AnswerModal([](QDialog* d) {
        static_cast<QColorDialog*>(d)->setCurrentColor(QColor(10, 20, 30));
        return int(IDOK);
    });
    // Both answers are queued beforehand and used in order: the first ChooseColour() is accepted,
    // the second cancelled.
    ui.AnswerModal(IDCANCEL);
    EXPECT_TRUE(pick.ChooseColour());
    // Red 10, green 20 and blue 30 pack into 0x1E140A, red lowest again.
    EXPECT_EQ(pick.GetColour(), 10u | (20u << 8) | (30u << 16));
    EXPECT_FALSE(pick.ChooseColour()) << "cancelled: the colour stays";
    EXPECT_EQ(pick.GetColour(), 10u | (20u << 8) | (30u << 16));
}

} // namespace
