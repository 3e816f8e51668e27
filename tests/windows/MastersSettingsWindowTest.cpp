// The customer and supplier cards, their payment conditions and credit
// groups, the general masters and the company's settings as a clerk keeps
// them: each opened from the main menu, typed into with the keys, saved,
// found, changed and removed with the record bar and the keys, and closed
// with the question about what was typed; then the database is read.

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CMasterTableGridDlg.h"
#include "CMyDlgSysConfigOption.h"
#include "CMyDlgUserOption.h"
#include "CMyFrmBaseMaster.h"
#include "CMyFrmSaleMaster.h"
#include "CMyFrmSecurity.h"
#include "CMyFrmSysConfig.h"
#include "CMyFrmUpdatePrice.h"
#include "CMyFrmWarehouseMaster.h"
#include "CMyDlgSysConfigGeneral.h"
#include "CBMergeEdit.h"
#include "CMyZQ5FrmTransConfig.h"
#include "ZQFormDriver.h"
#include "ZQTexts.h"
#include "ZQWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <functional>

namespace {

// A master card on the framework's record navigation, and the least a clerk
// types to keep one.
struct Card {
    const char* what;
    quint32 command;
    int codeId;
    const char* table;
    const char* nameColumn;
    int nameId;
    // Further fields the card needs before it is kept (id, text).
    std::vector<std::pair<int, const char*>> needs;
    // The code stored before the clerk starts, and the codes the card proposes after it.
    const char* seed;
    const char* next1;
    const char* next2;
    // Questions the card asks before it removes a card (answered Yes).
    int deleteQuestions;
    // Page Up and Page Down move within the card (code field, first page)
    // rather than to the previous and next card.
    bool pageKeysInCard;
};

const Card kCards[] = {
    {"customer card", 33141, 1003, "ZQAR", "Name1", 1046, {{1050, "12 River Road"}}, "C-100", "C-101", "C-102", 1, true},
    {"supplier card", 3015, 1120, "ZQAP", "Name1", 1121, {}, "S-100", "S-101", "S-102", 1, true},
    {"payment conditions", 20135, 1003, "ZQConditPay", "Name", 1417, {}, "P-100", "P-101", "P-102", 0, false},
    {"credit groups", 20140, 1003, "ZQArCreditGroup", "Name", 1417, {}, "G-100", "G-101", "G-102", 0, false},
};

class MastersSettingsWindows : public ZQWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        const char* const rows[] = {
            "INSERT INTO ZQAR (Code, Name1, BillAddress, ActiveStatus) VALUES ('C-100', 'Seed', 'Old Road', 1)",
            "INSERT INTO ZQAP (Code, Name1, ActiveStatus) VALUES ('S-100', 'Seed', 1)",
            "INSERT INTO ZQConditPay (Code, Name) VALUES ('P-100', 'Seed')",
            "INSERT INTO ZQArCreditGroup (Code, Name) VALUES ('G-100', 'Seed')",
            "INSERT INTO ZQSale (Code, Name, UserID, ActiveStatus) VALUES ('E-100', 'Seed', 'U1', 1)",
            "INSERT INTO ZQWarehouse (Code, Name) VALUES ('W1', 'Main store')",
            "INSERT INTO ZQItemUnit (Code, Name) VALUES ('PC', 'Piece')",
            "INSERT INTO ZQItem (Code, Name1, ActiveStatus) VALUES ('IT-1', 'Widget', 1)",
            "INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType, TransportType, TaxType, "
            "SalePrice1, SalePrice2) VALUES ('IT-1', 'PC', 1, 99999, '2020/01/01', '2099/12/31', 0, 0, 0, 100, 90)",
        };
        for (const char* sql : rows)
            ASSERT_GE(db.Execute(QString::fromUtf8(sql)), 1) << sql << ": " << db.GetLastError().toStdString();
    }

    static std::string s(const QString& t) { return t.toStdString(); }
    QString stored(const Card& c, const QString& code)
    {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Code = ?").arg(QString::fromLatin1(c.nameColumn), QString::fromLatin1(c.table)),
                      {code});
    }
    QString shownCode(CBaseFormView* f, int id)
    {
        auto* code = f->GetDlgItemT<CBRunningEdit>(id);
        return code ? code->GetData().trimmed() : f->GetDlgItemText(id).trimmed();
    }
    void typeCard(CBaseFormView* f, const Card& c, const QString& name)
    {
        typeInto(f, c.nameId, name);
        for (const auto& [id, text] : c.needs)
            typeInto(f, id, QString::fromUtf8(text));
    }
    void find(const QString& code)
    {
        ui().AnswerModal([code](QDialog* d) { return ZQFormDriver::PickListRow(d, code); });
        key(Qt::Key_F, Qt::ControlModifier);
    }
    // Chooses an item of a drop-down list with the arrow keys, as the clerk does.
    void chooseWithKeys(CBaseFormView* f, int id, int index)
    {
        auto* list = f->GetDlgItemT<QComboBox>(id);
        ASSERT_NE(list, nullptr);
        for (int guard = 0; list->currentIndex() != index && guard < 100; ++guard) {
            f->GotoDlgCtrl(id);
            key(list->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(list->currentIndex(), index);
    }
};

} // namespace

TEST_P(MastersSettingsWindows, MasterCardsAreKeptFoundChangedAndRemovedThroughTheWindow)
{
    for (const Card& c : kCards) {
        SCOPED_TRACE(c.what);
        auto* f = open<CBaseFormView>(c.command);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "NSFPXC") << "a new card: nothing to delete or print";
        EXPECT_EQ(shownCode(f, c.codeId), c.next1) << "a new card proposes the code after the highest";
        if (c.pageKeysInCard) {
            f->GotoDlgCtrl(c.nameId);
            key(Qt::Key_PageUp);
            QWidget* code = f->GetDlgItem(c.codeId);
            EXPECT_TRUE(code == QApplication::focusWidget() || code->isAncestorOf(QApplication::focusWidget()))
                << "Page Up goes to the code";
        }

        // The proposed code kept, typed and saved through the bar.
        typeCard(f, c, QStringLiteral("First"));
        bar(ZQRecCmd::Save);
        EXPECT_EQ(stored(c, QString::fromLatin1(c.next1)), "First") << told();
        EXPECT_EQ(shownCode(f, c.codeId), c.next2) << "the next card starts from the next code";

        // And once through the key, with a code of the clerk's own.
        typeInto(f, c.codeId, QStringLiteral("Z-1"));
        typeCard(f, c, QStringLiteral("Second"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(stored(c, QStringLiteral("Z-1")), "Second") << told();

        // Found again through the find list; a stored card can be removed.
        find(QString::fromLatin1(c.next1));
        EXPECT_EQ(shownCode(f, c.codeId), c.next1) << told();
        EXPECT_EQ(barState(), "NSDFPXC");
        bar(ZQRecCmd::Prev);
        EXPECT_EQ(shownCode(f, c.codeId), c.seed);
        bar(ZQRecCmd::Next);
        EXPECT_EQ(shownCode(f, c.codeId), c.next1);
        if (!c.pageKeysInCard) {
            f->GotoDlgCtrl(c.nameId);
            key(Qt::Key_PageUp);
            EXPECT_EQ(shownCode(f, c.codeId), c.seed);
            key(Qt::Key_PageDown);
            EXPECT_EQ(shownCode(f, c.codeId), c.next1);
        }

        // Changed and closed: Yes keeps the change.
        typeInto(f, c.nameId, QStringLiteral("Changed"));
        ui().Answer(IDYES);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << told();
        EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("SAVE_CHANGES_QUESTION")));
        EXPECT_EQ(stored(c, QString::fromLatin1(c.next1)), "Changed") << told();

        // Changed again and closed: No drops it; Cancel keeps the window.
        f = open<CBaseFormView>(c.command);
        ASSERT_NE(f, nullptr);
        find(QString::fromLatin1(c.next1));
        typeInto(f, c.nameId, QStringLiteral("Dropped"));
        ui().Answer(IDCANCEL);
        key(Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(shownCode(f, c.codeId), c.next1) << "Cancel keeps the card on screen";
        ui().Answer(IDNO);
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_EQ(stored(c, QString::fromLatin1(c.next1)), "Changed");

        // Removed through the bar, after the card's own question.
        f = open<CBaseFormView>(c.command);
        find(QStringLiteral("Z-1"));
        for (int i = 0; i < c.deleteQuestions; ++i)
            ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_TRUE(ui().AllAnswersUsed());
        EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("Code = 'Z-1'")), 0) << told();
        EXPECT_EQ(barState(), "NSFPXC");
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0);
        ui().Clear();
    }
    expectBooksSound("after the master cards");
}

TEST_P(MastersSettingsWindows, TheBarOfTheMasterCardsFollowsTheClerksRights)
{
    for (const Card& c : kCards) {
        SCOPED_TRACE(c.what);
        // May look only.
        setRights(c.command, true, false, false, false);
        auto* f = open<CBaseFormView>(c.command);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(barState(), "FPXC");
        bar(ZQRecCmd::Next);
        EXPECT_EQ(shownCode(f, c.codeId), c.seed);
        EXPECT_EQ(barState(), "FPXC");
        typeInto(f, c.nameId, QStringLiteral("Not mine"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(stored(c, QString::fromLatin1(c.seed)), "Seed");
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << "nothing the clerk may save is asked about";

        // May change and remove, not add.
        setRights(c.command, true, false, true, true);
        f = open<CBaseFormView>(c.command);
        EXPECT_EQ(barState(), "FPXC");
        bar(ZQRecCmd::Next);
        EXPECT_EQ(barState(), "SDFPXC");
        bar(ZQRecCmd::Close);
    }
}

TEST_P(MastersSettingsWindows, GeneralCodesAreSavedFromTheBarAndF11)
{
    auto* f = open<CMyFrmBaseMaster>(CMyFrmBaseMaster::kCommand);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "C") << "no table chosen: nothing to save or print";
    // The title names the form until a table is chosen; the tables' English names are spelt right.
    EXPECT_EQ(f->windowTitle(), "ZQ Master");
    auto* tables = f->GetDlgItemT<QComboBox>(CMyFrmBaseMaster::IDC_TABLES);
    ASSERT_NE(tables, nullptr);
    QStringList names;
    for (int i = 0; i < tables->count(); ++i)
        names << tables->itemText(i);
    EXPECT_TRUE(names.contains(QStringLiteral("Allocate Master"))) << names.join('|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Company Branch Master"))) << names.join('|').toStdString();
    const int units = int(CMyFrmBaseMaster::Tables().indexOf(QStringLiteral("ZQItemUnit")));
    ASSERT_GE(units, 0);
    chooseWithKeys(f, CMyFrmBaseMaster::IDC_TABLES, units);
    EXPECT_EQ(f->CurrentTable(), "ZQItemUnit");
    EXPECT_EQ(barState(), "SRC");

    // A unit typed in the new-row line, saved through the bar.
    CBInputListWnd* g = f->Grid();
    const int row = g->GetRecordCount();
    typeCell(g, CMyFrmBaseMaster::COL_CODE, row, QStringLiteral("BOX"));
    typeCell(g, CMyFrmBaseMaster::COL_NAME, row, QStringLiteral("Box"));
    bar(ZQRecCmd::Save);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM ZQItemUnit WHERE Code = 'BOX'")), "Box") << told();
    EXPECT_EQ(ui().LastMessage(), "Complete");
    EXPECT_EQ(barState(), "C") << "a save leaves no table chosen";

    // Renamed and saved with F11.
    chooseWithKeys(f, CMyFrmBaseMaster::IDC_TABLES, units);
    int box = -1;
    for (int r = 0; r < g->GetRecordCount(); ++r)
        if (g->GetData(CMyFrmBaseMaster::COL_CODE, r).trimmed() == QLatin1String("BOX"))
            box = r;
    ASSERT_GE(box, 0);
    typeCell(g, CMyFrmBaseMaster::COL_NAME, box, QStringLiteral("Carton"));
    key(Qt::Key_F11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM ZQItemUnit WHERE Code = 'BOX'")), "Carton") << told();

    // A change left on screen is asked about on closing: Cancel stays, Yes saves.
    chooseWithKeys(f, CMyFrmBaseMaster::IDC_TABLES, units);
    const int more = g->GetRecordCount();
    typeCell(g, CMyFrmBaseMaster::COL_CODE, more, QStringLiteral("DOZ"));
    typeCell(g, CMyFrmBaseMaster::COL_NAME, more, QStringLiteral("Dozen"));
    ui().Answer(IDCANCEL);
    click(f, CMyFrmBaseMaster::IDC_CLOSE);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(ui().LastMessage(), "Save Changes to [ZQItemUnit]");
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM ZQItemUnit WHERE Code = 'DOZ'")), "Dozen");
}

TEST_P(MastersSettingsWindows, EmployeesAreAddedSavedAndRemovedThroughTheWindow)
{
    using F = CMyFrmSaleMaster;
    auto* f = open<F>(F::kCommand);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->CodeField()->GetData(), "E-101") << "the next code after the highest";
    EXPECT_EQ(barState(), "NSC");

    // Typed, put into the list with Insert, saved through the bar.
    typeInto(f, F::IDC_NAME, QStringLiteral("Anna"));
    typeInto(f, F::IDC_USERID, QStringLiteral("ANNA"));
    key(Qt::Key_Insert);
    ASSERT_EQ(f->List()->rowCount(), 2) << told();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(ui().LastMessage(), "Save Complete");
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM ZQSale WHERE Code = 'E-101'")), "Anna") << told();

    // New proposes the next code again; one more saved with F11.
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(f->CodeField()->GetData(), "E-102");
    typeInto(f, F::IDC_NAME, QStringLiteral("Ben"));
    typeInto(f, F::IDC_USERID, QStringLiteral("BEN"));
    click(f, F::IDC_ADD);
    key(Qt::Key_F11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM ZQSale WHERE Code = 'E-102'")), "Ben") << told();

    // A person picked from the list can be removed through the bar.
    int ben = -1;
    for (int r = 0; r < f->List()->rowCount(); ++r)
        if (f->Cell(r, F::COL_CODE) == QLatin1String("E-102"))
            ben = r;
    ASSERT_GE(ben, 0);
    QTest::mouseClick(f->List()->viewport(), Qt::LeftButton, {}, f->List()->visualItemRect(f->List()->item(ben, F::COL_CODE)).center());
    settle();
    EXPECT_EQ(f->ChosenRow(), ben);
    EXPECT_EQ(barState(), "NSDC");
    ui().Answer(IDYES);
    bar(ZQRecCmd::Delete);
    EXPECT_EQ(count(QStringLiteral("ZQSale"), QStringLiteral("Code = 'E-102'")), 0) << told();

    // Put into the list but not saved: New and closing ask; No drops, Yes saves.
    typeInto(f, F::IDC_NAME, QStringLiteral("Cleo"));
    typeInto(f, F::IDC_USERID, QStringLiteral("CLEO"));
    key(Qt::Key_Insert);
    ui().Answer(IDNO);
    bar(ZQRecCmd::New);
    EXPECT_EQ(count(QStringLiteral("ZQSale"), QStringLiteral("Name = 'Cleo'")), 0);
    EXPECT_EQ(f->List()->rowCount(), 2) << "No reloads the list as stored";
    typeInto(f, F::IDC_NAME, QStringLiteral("Dora"));
    typeInto(f, F::IDC_USERID, QStringLiteral("DORA"));
    key(Qt::Key_Insert);
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_EQ(count(QStringLiteral("ZQSale"), QStringLiteral("Name = 'Dora'")), 1) << told();

    // A clerk who may only look saves nothing.
    setRights(F::kCommand, true, false, false, false);
    open<F>(F::kCommand);
    EXPECT_EQ(barState(), "NC");
    bar(ZQRecCmd::Close);
}

// The employees' list marks its four mail columns and its status column with
// their letters in either language, never with a text that happens to share
// the letter's key.
TEST_P(MastersSettingsWindows, TheEmployeesMailAndStatusColumnsReadAsTheirLettersInEitherLanguage)
{
    using F = CMyFrmSaleMaster;
    for (const quint32 language : {57920u /* Thai */, 57921u /* English */}) {
        SCOPED_TRACE(language);
        QAction* a = frame()->MenuAction(language);
        ASSERT_NE(a, nullptr);
        a->trigger();
        settle();
        auto* f = open<F>(F::kCommand);
        ASSERT_NE(f, nullptr);
        QStringList marks;
        for (int c : {7, 8, 9, 10, 13})
            marks << f->List()->horizontalHeaderItem(c)->text();
        EXPECT_EQ(marks.join(QLatin1Char('|')), "P|Q|S|U|S");
        closeWindows();
    }
}

TEST_P(MastersSettingsWindows, ShelvesAreSavedWithTheBarAndF11)
{
    using F = CMyFrmWarehouseMaster;
    auto* f = open<F>(F::kCommand);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "SC");
    CBInputListWnd* g = f->Grid();
    typeCell(g, F::COL_CODE, 0, QStringLiteral("A1"));
    typeCell(g, F::COL_NAME, 0, QStringLiteral("Aisle one"));
    typeCell(g, F::COL_WH, 0, QStringLiteral("W1"));
    bar(ZQRecCmd::Save);
    EXPECT_EQ(ui().LastMessage(), "Save Data Complete !!!") << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT WHCode FROM ZQShelf WHERE Code = 'A1'")), "W1") << told();

    // F5 copies the warehouse of the row above; F11 saves.
    typeCell(g, F::COL_CODE, 1, QStringLiteral("A2"));
    typeCell(g, F::COL_NAME, 1, QStringLiteral("Aisle two"));
    g->setFocus();
    g->Select(F::COL_WH, 1);
    key(Qt::Key_F5);
    key(Qt::Key_F11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WHCode FROM ZQShelf WHERE Code = 'A2'")), "W1") << told();

    // A shelf typed and left: closing asks, and No drops it.
    typeCell(g, F::COL_CODE, 2, QStringLiteral("A3"));
    typeCell(g, F::COL_NAME, 2, QStringLiteral("Aisle three"));
    typeCell(g, F::COL_WH, 2, QStringLiteral("W1"));
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(count(QStringLiteral("ZQShelf")), 2);
}

TEST_P(MastersSettingsWindows, SalePricesAreUpdatedFromTheBar)
{
    using F = CMyFrmUpdatePrice;
    auto* f = open<F>(F::kCommand);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "C") << "nothing shown, nothing to update";
    click(f, F::IDC_SHOW);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
    EXPECT_EQ(barState(), "SC");
    // Page Down goes from the filters to the prices; F3 and F7 do nothing here.
    f->GotoDlgCtrl(F::IDC_FROM_ITEM);
    key(Qt::Key_PageDown);
    EXPECT_TRUE(f->Grid()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == f->Grid());
    key(Qt::Key_F3);
    key(Qt::Key_F7);
    EXPECT_EQ(windowCount(), 1);

    // Ten more on every level, written with Ctrl+S.
    typeInto(f, F::ValueId(1), QStringLiteral("10"));
    click(f, F::IDC_CALC);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ui().LastMessage(), "Update Price Complete !!!!! ") << told();
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SalePrice1 FROM ZQPriceList WHERE ItemCode = 'IT-1'")), 110.0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SalePrice2 FROM ZQPriceList WHERE ItemCode = 'IT-1'")), 90.0);
    EXPECT_EQ(barState(), "C");

    // Calculated and left: closing asks; Yes writes them.
    click(f, F::IDC_SHOW);
    click(f, F::IDC_CALC);
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SalePrice1 FROM ZQPriceList WHERE ItemCode = 'IT-1'")), 120.0);
}

TEST_P(MastersSettingsWindows, CompanySettingsAreSavedWithTheKeysAndAskedAboutOnClosing)
{
    using F = CMyFrmSysConfig;
    auto* f = open<F>(F::kCommand);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "SC");
    typeInto(f, F::IDC_MANAGER, QStringLiteral("Mr. Manager"));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ui().LastMessage(), "Complete") << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ManagerName FROM ZQConfigurations WHERE CompanyName = 'Alpha'")), "Mr. Manager");

    typeInto(f, F::IDC_MANAGER, QStringLiteral("Ms. Other"));
    ui().Answer(IDCANCEL);
    click(f, F::IDC_CLOSE);
    EXPECT_EQ(windowCount(), 1);
    ui().Answer(IDYES);
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ManagerName FROM ZQConfigurations WHERE CompanyName = 'Alpha'")), "Ms. Other");

    // Without the right to change the settings the bar and the keys save nothing.
    setRights(F::kCommand, true, true, false, false);
    f = open<F>(F::kCommand);
    EXPECT_EQ(barState(), "C");
    bar(ZQRecCmd::Close);
}

// Lots are tracked only once the company switches them on: the two switches
// are the option list's last rows, ticked with the space key and kept by the
// bar's save, and the program reads the lot switch again at once.
TEST_P(MastersSettingsWindows, LotTrackingIsSwitchedOnInTheOptionList)
{
    using F = CMyFrmSysConfig;
    ZQApp().IsLotMode = 0;
    auto* f = open<F>(F::kCommand);
    ASSERT_NE(f, nullptr);
    CMyDlgSysConfigOption* o = f->Options();
    auto* list = o->findChild<QTableWidget*>();
    ASSERT_NE(list, nullptr);
    for (const char* column : {"IsLotTracking", "IsLotNumberRequired"}) {
        const int row = o->RowOf(QString::fromLatin1(column));
        ASSERT_GE(row, 0) << column;
        EXPECT_EQ(row, list->rowCount() - (qstrcmp(column, "IsLotTracking") == 0 ? 2 : 1));
        EXPECT_FALSE(o->IsRowChecked(row));
        list->setFocus();
        list->setCurrentCell(row, 0);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_TRUE(o->IsRowChecked(row)) << column;
    }
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ui().LastMessage(), "Complete") << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsLotTracking FROM ZQConfigurations")), "1");
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsLotNumberRequired FROM ZQConfigurations")), "1");
    EXPECT_EQ(ZQApp().IsLotMode, 1);
    bar(ZQRecCmd::Close);
    ZQApp().IsLotMode = 0;
}

TEST_P(MastersSettingsWindows, TransactionSettingsAreSavedForTheKeyChosen)
{
    auto* f = open<CMyZQ5FrmTransConfig>(33469);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "C") << "no key chosen";
    QTableWidget* keys = f->List();
    int ar = -1;
    for (int r = 0; r < keys->rowCount(); ++r)
        if (keys->item(r, 1) && keys->item(r, 1)->text() == QLatin1String("ArTransConfig"))
            ar = r;
    ASSERT_GE(ar, 0);
    keys->scrollToItem(keys->item(ar, 0));
    QTest::mouseClick(keys->viewport(), Qt::LeftButton, {}, keys->visualItemRect(keys->item(ar, 0)).center());
    settle();
    EXPECT_EQ(f->CurrentKey(), "ArTransConfig");
    EXPECT_EQ(barState(), "SC");
    key(Qt::Key_F11);
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("TRCFG_SAVE_COMPLETE"))) << told();
    EXPECT_EQ(count(QStringLiteral("ZQSysTRFind"), QStringLiteral("TransKey = 'ArTransConfig'")), 3);
    ui().Clear();
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ui().Messages().size(), 1) << told();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0);
}

TEST_P(MastersSettingsWindows, RightsAreSavedForTheUserPicked)
{
    CQDataSource& users = app().UsersDatabase();
    ASSERT_EQ(users.Execute(QStringLiteral("UPDATE ZQUSER SET IsAdmin = 1 WHERE Code = ?"), {clerk()}), 1);
    ASSERT_EQ(users.Execute(QStringLiteral("INSERT INTO ZQUSER (Code, Name, UserNo) VALUES ('TELLER', 'Teller', 9)")), 1);
    auto* f = open<CMyFrmSecurity>(CMyFrmSecurity::kCommand);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(barState(), "C") << "no user picked";
    QTableWidget* list = f->Users();
    int teller = -1;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 0)->text() == QLatin1String("TELLER"))
            teller = r;
    ASSERT_GE(teller, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(teller, 0)).center());
    settle();
    EXPECT_EQ(f->SelectedUser(), "TELLER");
    EXPECT_EQ(barState(), "SC");

    // Every option, then the approval code the credit option needs, saved with Ctrl+S.
    CMyDlgUserOption* options = f->OptionPage();
    QTest::mouseClick(options->GetDlgItem(CMyDlgUserOption::IDC_ALL), Qt::LeftButton);
    settle();
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("PLEASE_SETCODE_DEBTLIMIT"))) << told();
    options->GotoDlgCtrl(CMyDlgUserOption::IDC_CODE);
    typeKeys(QStringLiteral("4711"));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ui().LastMessage(), "Complete") << told();
    CQRowset rs(users);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT ZQOption1 FROM ZQUSER WHERE Code = 'TELLER'")));
    EXPECT_EQ(rs.GetFieldValue(1).toInt(), 1);
    EXPECT_EQ(barState(), "C") << "a save forgets the user picked";

    // A change left unsaved is asked about on closing, in the form's own words.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(teller, 0)).center());
    settle();
    QTest::mouseClick(options->GetDlgItem(CMyDlgUserOption::IDC_NONE), Qt::LeftButton);
    settle();
    ui().Answer(IDNO);
    click(f, CMyFrmSecurity::IDC_CLOSE);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(ui().LastMessage(), "Do you to save any changed ?");
}

TEST_P(MastersSettingsWindows, CodeTableDialogsSaveWithTheirButtonAndF11AndCancelWithout)
{
    const struct {
        const char* what;
        quint32 command;
        const char* table;
    } dialogs[] = {
        {"credit-note reasons", 33643, "ZQCNMaster"},
        {"item account groups", 33644, "ZQItemAccGroup"},
        {"map pictures", 33488, "ZQMap"},
    };
    // The dialog as the clerk works it: a code and a name typed into the
    // grid's new-row line, then the key or button given.
    const auto typeRow = [this](const QString& code, const QString& name, std::function<void(QDialog*)> finish) {
        ui().AnswerModal([this, code, name, finish](QDialog* d) {
            auto* dlg = qobject_cast<CMasterTableGridDlg*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return IDCANCEL;
            dlg->show();
            settle();
            CBInputListWnd* g = dlg->Grid();
            const int row = g->GetRecordCount();
            typeCell(g, dlg->GridColumnOf(QStringLiteral("Code")), row, code);
            typeCell(g, dlg->GridColumnOf(QStringLiteral("Name")), row, name);
            finish(dlg);
            settle();
            return dlg->result() == QDialog::Accepted ? IDOK : IDCANCEL;
        });
    };
    for (const auto& c : dialogs) {
        SCOPED_TRACE(c.what);
        const QString table = QString::fromLatin1(c.table);
        QAction* menu = frame()->MenuAction(c.command);
        ASSERT_NE(menu, nullptr);

        typeRow(QStringLiteral("K1"), QStringLiteral("By button"), [](QDialog* d) {
            QTest::mouseClick(static_cast<CMasterTableGridDlg*>(d)->GetDlgItem(CMasterTableGridDlg::IDC_SAVE), Qt::LeftButton);
        });
        menu->trigger();
        settle();
        EXPECT_TRUE(ui().AllAnswersUsed());
        EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM %1 WHERE Code = 'K1'").arg(table)), "By button") << told();

        typeRow(QStringLiteral("K2"), QStringLiteral("By key"), [](QDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11); });
        menu->trigger();
        settle();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM %1 WHERE Code = 'K2'").arg(table)), "By key") << told();

        typeRow(QStringLiteral("K3"), QStringLiteral("Cancelled"), [](QDialog* d) {
            QTest::mouseClick(static_cast<CMasterTableGridDlg*>(d)->GetDlgItem(CMasterTableGridDlg::IDC_CANCEL), Qt::LeftButton);
        });
        menu->trigger();
        settle();
        EXPECT_EQ(count(table, QStringLiteral("Code = 'K3'")), 0);
        EXPECT_EQ(windowCount(), 0);
    }
}

TEST_P(MastersSettingsWindows, ACodeRowWithoutItsNameIsToldAndKeptOnScreen)
{
    // A warehouse typed with its code and no name: the save names the row and
    // keeps it (and the table chosen) for the clerk to mend; nothing is written.
    auto* f = open<CMyFrmBaseMaster>(CMyFrmBaseMaster::kCommand);
    ASSERT_NE(f, nullptr);
    const int houses = int(CMyFrmBaseMaster::Tables().indexOf(QStringLiteral("ZQWarehouse")));
    ASSERT_GE(houses, 0);
    chooseWithKeys(f, CMyFrmBaseMaster::IDC_TABLES, houses);
    CBInputListWnd* g = f->Grid();
    const int row = g->GetRecordCount();
    typeCell(g, CMyFrmBaseMaster::COL_CODE, row, QStringLiteral("W9"));
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("BASEMASTER_ROW_NO_NAME")).arg(row + 1)) << told();
    EXPECT_EQ(count(QStringLiteral("ZQWarehouse"), QStringLiteral("Code = 'W9'")), 0);
    EXPECT_EQ(f->CurrentTable(), "ZQWarehouse") << "the table is still chosen";
    ASSERT_GT(g->GetRecordCount(), row) << "the grid was cleared";
    EXPECT_EQ(g->GetData(CMyFrmBaseMaster::COL_CODE, row).trimmed(), "W9");
    EXPECT_EQ(g->GetSelectRow(), row) << "the cursor is on the row to mend";
    // Mended, it is kept.
    typeCell(g, CMyFrmBaseMaster::COL_NAME, row, QStringLiteral("Annex"));
    key(Qt::Key_F11);
    EXPECT_EQ(ui().LastMessage(), "Complete") << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM ZQWarehouse WHERE Code = 'W9'")), "Annex");
    // A name without its code, the same.
    chooseWithKeys(f, CMyFrmBaseMaster::IDC_TABLES, houses);
    const int next = g->GetRecordCount();
    typeCell(g, CMyFrmBaseMaster::COL_NAME, next, QStringLiteral("Loose"));
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("BASEMASTER_ROW_NO_CODE")).arg(next + 1)) << told();
    EXPECT_EQ(count(QStringLiteral("ZQWarehouse")), 2) << "W1 and W9";
    ASSERT_GT(g->GetRecordCount(), next);
    EXPECT_EQ(g->GetData(CMyFrmBaseMaster::COL_NAME, next), "Loose");
    typeCell(g, CMyFrmBaseMaster::COL_CODE, next, QStringLiteral("W8"));
    bar(ZQRecCmd::Save);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM ZQWarehouse WHERE Code = 'W8'")), "Loose") << told();
    bar(ZQRecCmd::Close);
    EXPECT_EQ(windowCount(), 0) << told();
}

TEST_P(MastersSettingsWindows, AWindowAsksAboutChangesOnlyWhileTheScreenIsNotWhatIsStored)
{
    // A card typed and saved (the form clears for the next): closing asks nothing.
    for (const Card& c : kCards) {
        SCOPED_TRACE(c.what);
        auto* f = open<CBaseFormView>(c.command);
        ASSERT_NE(f, nullptr);
        typeCard(f, c, QStringLiteral("Saved"));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(stored(c, QString::fromLatin1(c.next1)), "Saved") << told();
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << "still open after: " << told();
        EXPECT_TRUE(ui().Messages().isEmpty()) << "asked about a card just saved: " << told();
        closeWindows();
    }

    // Shelves saved: "Save Data Complete !!!", and closing asks nothing.
    {
        using F = CMyFrmWarehouseMaster;
        auto* f = open<F>(F::kCommand);
        ASSERT_NE(f, nullptr);
        CBInputListWnd* g = f->Grid();
        typeCell(g, F::COL_CODE, 0, QStringLiteral("B1"));
        typeCell(g, F::COL_NAME, 0, QStringLiteral("Bay one"));
        typeCell(g, F::COL_WH, 0, QStringLiteral("W1"));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(ui().LastMessage(), "Save Data Complete !!!") << told();
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << "still open after: " << told();
        EXPECT_TRUE(ui().Messages().isEmpty()) << "asked after the shelves were saved: " << told();
        closeWindows();
    }

    // The company settings typed over and typed back as they were: nothing to ask.
    {
        using F = CMyFrmSysConfig;
        auto* f = open<F>(F::kCommand);
        ASSERT_NE(f, nullptr);
        const QString manager = f->GetDlgItemText(F::IDC_MANAGER);
        typeInto(f, F::IDC_MANAGER, QStringLiteral("Someone else"));
        typeInto(f, F::IDC_MANAGER, manager);
        ui().Clear();
        bar(ZQRecCmd::Close);
        EXPECT_EQ(windowCount(), 0) << "still open after: " << told();
        EXPECT_TRUE(ui().Messages().isEmpty()) << "asked about settings as stored: " << told();
        closeWindows();
    }
}

TEST_P(MastersSettingsWindows, TheWheelChangesAListOnlyWhenItHasTheFocus)
{
    // The company settings page scrolled with the wheel over the tax type:
    // the tax type stays; given the focus, the wheel moves it.
    using F = CMyFrmSysConfig;
    auto* f = open<F>(F::kCommand);
    ASSERT_NE(f, nullptr);
    CBMergeEdit* tax = f->General()->Field(1050);
    ASSERT_NE(tax, nullptr);
    QComboBox* list = tax->comboBox();
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(0);
    const auto wheel = [list](int steps) {
        const QPointF at(list->width() / 2.0, list->height() / 2.0);
        QWheelEvent e(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &e);
        settle();
    };
    f->GotoDlgCtrl(F::IDC_MANAGER);
    settle();
    ASSERT_FALSE(list->hasFocus());
    wheel(1);
    EXPECT_EQ(list->currentIndex(), 0) << "the wheel changed the tax type under the pointer";
    EXPECT_FALSE(list->hasFocus()) << "the wheel took the focus";
    list->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(list->hasFocus());
    wheel(1);
    EXPECT_EQ(list->currentIndex(), 1) << "a list with the focus takes the wheel";
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
}

ZQ_INSTANTIATE_DB_TEST(MastersSettingsWindows);
