// The extended item card driven as a clerk drives it: an item typed on the
// compact card, saved, reopened equal and saved again unchanged; the checks
// that refuse a save; keep-screen and copy; the field checks and keys; the
// find by barcode and by condition; delete, and the fill of the bill descriptions.

#include "ItemsFixture.h"

#include "CICDlgAdjustSalePrice.h"
#include "CICDlgBarcode.h"
#include "CICFrmItemMasterEx.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace {
using F = CICFrmItemMasterEx;
using CD = CICDlgItemClassDefault;
using WD = CICDlgItemWarehouseDefault;
} // namespace

// Adds an extended card, `ex`, to the common item fixture, with helpers that fill it in, save it
// and read its rows back as text. The tests use this card and not the one the other item tests
// call `form`.
class ItemCardExTest : public ItemsTest {
protected:
    // The base goes first, as the card needs the database it prepares. If the base skipped or
    // failed, no card is built; googletest then leaves out the test body but still calls TearDown.
    void SetUp() override
    {
        ItemsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ex = std::make_unique<CICFrmItemMasterEx>();
        ex->InitialUpdate();
    }
    // The card goes before the base takes down what the card works on. After an early return from
    // SetUp the pointer is empty, and reset does nothing.
    void TearDown() override
    {
        ex.reset();
        ItemsTest::TearDown();
    }

    // An item of pieces, boxes of 12 and packs of 2.5 pieces, sold by the box
    // and bought by the pack, with a price, two barcodes and a warehouse.
    void typeItem(const char* code = "X-100", const char* name = "น้ำส้ม")
    {
        CICFrmItemMasterEx& f = *ex;
        // The code is plain Latin text, while the name holds Thai letters and must be read as
        // UTF-8.
        f.SetCode(QString::fromLatin1(code));
        type(*f.Head(), F::IDC_NAME1, QString::fromUtf8(name));
        type(*f.Head(), F::IDC_NAME2, QStringLiteral("Orange juice"));
        // Unit type 1 means several units, so the packing rows below belong to this choice.
        choose(*f.Head(), F::IDC_UNITTYPE, 1);
        choose(*f.Head(), F::IDC_COSTTYPE, 2);
        type(*f.Head(), F::IDC_STDCOST, QStringLiteral("7.25"));
        type(*f.Head(), F::IDC_STOCKMIN, QStringLiteral("10"));
        type(*f.Head(), F::IDC_STOCKMAX, QStringLiteral("100"));
        choose(*f.ClassPage(), CD::IDC_STOCKUNIT, "PCS");
        choose(*f.ClassPage(), CD::IDC_SALEUNIT, "BOX");
        choose(*f.ClassPage(), CD::IDC_BUYUNIT, "PACK");
        type(*f.ClassPage(), CD::IDC_SHORTNAME, QStringLiteral("OJ"));
        type(*f.ClassPage(), CD::IDC_GRADE, QStringLiteral("B"));
        choose(*f.DefaultWHPage(), WD::IDC_SALEWH, "W1");
        choose(*f.DefaultWHPage(), WD::IDC_SALESHELF, "S1");
        choose(*f.DefaultWHPage(), WD::IDC_RAWWH, "W2");
        CBInputListWnd* units = f.UnitsPage()->Grid();
        // A row begins with the unit, its running number, two rates and their quotient, and ends
        // with the two use flags. For PACK that is 5 / 2 = 2.5 pieces, for BOX 12 / 1 = 12.
        // Keeping the pair as well as the quotient lets the card show the rates just as they were
        // typed.
        gridRow(units, {"PCS", "1", "1", "1", "1", "1", "TRUE", "FALSE"});
        gridRow(units, {"BOX", "2", "12", "1", "12", "2", "FALSE", "TRUE"});
        gridRow(units, {"PACK", "3", "5", "2", "2.5", "3", "TRUE", "TRUE"});
        // The last cell, 120, is the price that the save also copies to the item as SalePrice1.
        gridRow(f.PricePage()->Grid(), {"BOX", "1", "99999", "01/01/2026", "31/12/2026", "0", "0", "120"});
        gridRow(f.BarcodePage()->Grid(), {"885100", "piece", "PCS", "1", ""});
        gridRow(f.BarcodePage()->Grid(), {"885112", "box", "BOX", "1", ""});
        // The same warehouse and shelf as the default place for sales. Goods without a row here
        // are refused on saving.
        gridRow(f.WarehousePage()->Grid(), {"W1", "S1"});
    }
    // Gives 1 when the item was stored and 0 when the save was refused or failed.
    int saveEx() { return ex->RecSave(); }
    // Column names cannot be bound as parameters, so they are put into the SQL text, while the
    // code is bound. A missing item gives an empty string, which differs from any row expected
    // here.
    QString itemRow(const char* columns, const char* code = "X-100")
    {
        return rows(QStringLiteral("SELECT %1 FROM ZQItem WHERE Code = ?").arg(QString::fromLatin1(columns)),
                    {QString::fromLatin1(code)})
            .value(0);
    }
    // Sorted by the running number, so the rows come back in the order in which typeItem put them
    // in the grid.
    QStringList packing(const char* code = "X-100")
    {
        return rows(QStringLiteral("SELECT UnitCode, Rate1, Rate2, Rate, UseFlag, UseForm FROM ZQStkPacking WHERE ItemCode = ? "
                                   "ORDER BY Running"),
                    {QString::fromLatin1(code)});
    }
    // Here the default is the key alone, so a Ctrl key must be asked for.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(ex.get(), &e);
    }
    int tab() const { return ex->Tabs()->currentIndex(); }

    std::unique_ptr<CICFrmItemMasterEx> ex;
};

// One item goes through three saves: as new, unchanged, and with one unit less. Rates and child
// rows are compared after each.
TEST_P(ItemCardExTest, ItemIsSavedReopenedEqualAndSavedAgainUnchanged)
{
    typeItem();
    ASSERT_EQ(saveEx(), 1) << messages().toStdString();
    EXPECT_EQ(itemRow("Name1, Name2, UnitType, ActiveStatus, CostType, StandardCost, StockMin, StockMax"),
              QStringLiteral("น้ำส้ม|Orange juice|1|1|2|7.25|10|100"));
    // DefFixUnitCode was not typed; it takes the stock unit, PCS.
    EXPECT_EQ(itemRow("DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefFixUnitCode, ShortName, MyGrade"),
              QStringLiteral("PCS|BOX|PACK|PCS|OJ|B"));
    EXPECT_EQ(itemRow("DefSaleWHCode, DefSaleShelf, DefRawWHCode, SalePrice1, CreatorCode"),
              QStringLiteral("W1|S1|W2|120|CLERK_OF_S"));
    // The flags TRUE and FALSE are stored as 1 and 0, and the running number is left out because
    // it serves just for the order.
    const QStringList units{"PCS|1|1|1|1|0", "BOX|12|1|12|0|1", "PACK|5|2|2.5|1|1"};
    EXPECT_EQ(packing(), units);
    EXPECT_EQ(rows(QStringLiteral("SELECT BarCode, UnitCode FROM ZQBarCodeMaster ORDER BY BarCode")),
              (QStringList{"885100|PCS", "885112|BOX"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT WHCode, ShelfCode FROM ZQItemWarehouse WHERE ItemCode = 'X-100'")),
              QStringList{"W1|S1"});
    EXPECT_EQ(count(QStringLiteral("ProcessStock"), QStringLiteral("ItemCode = 'X-100'")), 1);

    // Reopened, the card shows every column of its units, the rates as stored.
    ex->SaveChoice()->SetComboData(1);
    ASSERT_EQ(ex->LoadRecord(QStringLiteral("X-100")), 1);
    EXPECT_EQ(ex->Code(), QStringLiteral("X-100"));
    // The code of a stored item is locked; changing it would turn the next save into that of
    // another item.
    EXPECT_FALSE(ex->CodeField()->isEnabled());
    EXPECT_EQ(ZQField(*ex->ClassPage(), CD::IDC_BUYUNIT)->GetComboData(), QStringLiteral("PACK"));
    EXPECT_EQ(ZQField(*ex->DefaultWHPage(), WD::IDC_RAWWH)->GetComboData(), QStringLiteral("W2"));
    // The first four columns are unit, running number and the two rates. PACK comes back as 5 and
    // 2 and not as 2.5 and 1.
    EXPECT_EQ(gridRows(ex->UnitsPage()->Grid(), 4), (QStringList{"PCS|1|1|1", "BOX|2|12|1", "PACK|3|5|2"}));
    EXPECT_EQ(ex->UnitsPage()->Grid()->GetData(CICPageItemUnits::COL_USEFORM, 1), QStringLiteral("TRUE"));
    EXPECT_EQ(gridRows(ex->WarehousePage()->Grid(), 2), QStringList{"W1|S1"});

    // Saved again unchanged: the same rows, nothing lost, doubled or rounded.
    ui->Clear();
    ASSERT_EQ(saveEx(), 1) << messages().toStdString();
    // Saving again must replace the packing, barcode, price and warehouse rows. Rows added a
    // second time would show up in these counts.
    EXPECT_EQ(packing(), units);
    EXPECT_EQ(count(QStringLiteral("ZQBarCodeMaster")), 2);
    EXPECT_EQ(count(QStringLiteral("ZQPriceList")), 1);
    EXPECT_EQ(count(QStringLiteral("ZQItemWarehouse")), 1);
    EXPECT_EQ(count(QStringLiteral("ZQItem")), 1);
    EXPECT_EQ(itemRow("LastEditorCode"), QStringLiteral("CLERK_OF_S"));

    // A unit taken off the grid leaves the table.
    ASSERT_EQ(ex->LoadRecord(QStringLiteral("X-100")), 1);
    // Row 2 is PACK, after PCS and BOX. It was the unit for buying, so that choice moves to BOX,
    // which still has a packing row.
    ex->UnitsPage()->Grid()->DeleteRow(2);
    choose(*ex->ClassPage(), CD::IDC_BUYUNIT, "BOX");
    ASSERT_EQ(saveEx(), 1) << messages().toStdString();
    EXPECT_EQ(packing(), (QStringList{"PCS|1|1|1|1|0", "BOX|12|1|12|0|1"}));
}

// A refused save says why and writes nothing.
struct ExRefusal {
    const char* name;
    // Spoils one thing on a completely typed card, so the refusal can have no other cause.
    std::function<void(ItemCardExTest&, CICFrmItemMasterEx&)> change;
    // Key of the text that has to appear within the last message.
    const char* messageKey;
    int tab; // the tab shown afterwards, -1 any
};

TEST_P(ItemCardExTest, RefusedSavesSayWhyAndWriteNothing)
{
    // The one item in the table during the refusals; its code and its barcode serve for the cases
    // that collide with another item.
    put(QStringLiteral("ZQItem"), {{"Code", "TAKEN"}, {"Name1", "another"}});
    put(QStringLiteral("ZQBarCodeMaster"), {{"ItemCode", "TAKEN"}, {"BarCode", "885999"}});
    // The last two cases replace the second barcode, row 1: once with one held by TAKEN, once with
    // the first barcode of the card itself. Both give the same message. Where a tab is named, the
    // card also turns to the page with the wrong entry.
    const ExRefusal cases[] = {
        {"no code", [](ItemCardExTest&, F& f) { f.SetCode(QString()); }, "CANNOT_SAVE_ITEM", -1},
        {"no name", [](ItemCardExTest&, F& f) { type(*f.Head(), F::IDC_NAME1, QString()); }, "CANNOT_SAVE_NEEDDETAIL", -1},
        {"no buy unit", [](ItemCardExTest&, F& f) { ZQField(*f.ClassPage(), CD::IDC_BUYUNIT)->ClearData(); },
         "CANNOT_SAVE_NEEDDETAIL", F::TAB_CLASS},
        {"no default shelf", [](ItemCardExTest&, F& f) { ZQField(*f.DefaultWHPage(), WD::IDC_SALESHELF)->ClearData(); },
         "CANNOT_SAVE_NEEDDETAIL", -1},
        {"goods without warehouses", [](ItemCardExTest&, F& f) { f.WarehousePage()->Grid()->DeleteContents(); },
         "NOT_SET_WHCODE_SHELF", -1},
        {"warehouse row without shelf",
         [](ItemCardExTest&, F& f) { f.WarehousePage()->Grid()->SetData(QString(), CICPageItemWarehouse::COL_SHELF, 0); },
         "NOT_SET_SHELFCODE", -1},
        {"packing row without running number",
         [](ItemCardExTest&, F& f) { f.UnitsPage()->Grid()->SetData(QString(), CICPageItemUnits::COL_RUNNING, 1); },
         "CANNOT_SAVE_MULTIUNIT", F::TAB_UNITS},
        {"sale unit not packed", [](ItemCardExTest&, F& f) { choose(*f.ClassPage(), CD::IDC_SALEUNIT, "KG"); },
         "CANNOT_SAVE_FINDNOT_MULTIUNIT", F::TAB_CLASS},
        {"barcode of another item",
         [](ItemCardExTest&, F& f) { f.BarcodePage()->Grid()->SetData(QStringLiteral("885999"), 0, 1); }, "BARCODE_REPEAT",
         F::TAB_BARCODES},
        {"barcode twice", [](ItemCardExTest&, F& f) { f.BarcodePage()->Grid()->SetData(QStringLiteral("885100"), 0, 1); },
         "BARCODE_REPEAT", F::TAB_BARCODES},
    };
    for (const ExRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty card, since typeItem adds grid rows and would otherwise
        // pile them on those of the refused item before.
        ex->OnRecNew();
        typeItem();
        c.change(*this, *ex);
        ui->Clear();
        EXPECT_EQ(saveEx(), 0);
        // Looks for the text within the message, because the card may add to it what exactly is
        // missing.
        EXPECT_TRUE(ui->LastMessage().contains(ZQRes(QString::fromLatin1(c.messageKey)))) << messages().toStdString();
        if (c.tab >= 0)
            EXPECT_EQ(tab(), c.tab);
        // The one item is TAKEN, so nothing of the refused card was stored.
        EXPECT_EQ(count(QStringLiteral("ZQItem")), 1);
        EXPECT_EQ(count(QStringLiteral("ZQStkPacking")), 0);
    }
    // A code another item holds is refused before anything is written.
    ex->OnRecNew();
    typeItem("TAKEN");
    // Answers the question that a code already in use brings up; No ends the save and leaves the
    // stored item as the one row with that code.
    ui->Answer(IDNO);
    EXPECT_EQ(saveEx(), 0);
    EXPECT_EQ(count(QStringLiteral("ZQItem"), QStringLiteral("Code = 'TAKEN'")), 1);
}

// A service needs neither warehouse rows nor default places, which the refusals above demand of
// goods.
TEST_P(ItemCardExTest, ServiceSavesWithoutWarehousesAndThePriceQuestionDecides)
{
    CICFrmItemMasterEx& f = *ex;
    f.SetCode(QStringLiteral("SV-9"));
    type(*f.Head(), F::IDC_NAME1, QStringLiteral("Delivery"));
    // Kind 1 is a service and is stored as StockType 1.
    choose(*f.Head(), F::IDC_KIND, 1);
    choose(*f.ClassPage(), CD::IDC_STOCKUNIT, "PCS");
    // Yes: the clerk goes to set a price; nothing is saved.
    ui->Answer(IDYES);
    EXPECT_EQ(saveEx(), 0);
    EXPECT_EQ(tab(), F::TAB_PRICES);
    EXPECT_EQ(count(QStringLiteral("ZQItem")), 0);
    // No: saved without prices, default warehouses or places.
    ui->Answer(IDNO);
    ASSERT_EQ(saveEx(), 1) << messages().toStdString();
    // Just the stock unit was chosen; the units for selling and buying take it over. The empty
    // standard cost is stored as 0.
    EXPECT_EQ(itemRow("StockType, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, StandardCost", "SV-9"),
              QStringLiteral("1|PCS|PCS|PCS|0"));
    EXPECT_EQ(count(QStringLiteral("ZQItemWarehouse")), 0);
}

// Three ways to go on after a save: keep the screen, clear it, or copy a stored item. They differ
// in what the next item takes over.
TEST_P(ItemCardExTest, KeepScreenAndCopyStartTheNextItemFromThisOne)
{
    typeItem();
    ASSERT_EQ(saveEx(), 1) << messages().toStdString();
    // Kept on screen: names, units, places stay; code, prices, barcodes and figures go.
    EXPECT_TRUE(ex->KeepScreen());
    // The kept screen counts as a new item, so the next save adds a row instead of changing X-100.
    EXPECT_TRUE(ex->IsNewRecord());
    EXPECT_EQ(ex->Code(), QString());
    EXPECT_EQ(ex->Head()->GetDlgItemText(F::IDC_NAME1), QStringLiteral("น้ำส้ม"));
    EXPECT_EQ(ex->UnitsPage()->Grid()->GetRecordCount(), 3);
    EXPECT_EQ(ex->WarehousePage()->Grid()->GetRecordCount(), 1);
    EXPECT_EQ(ex->PricePage()->Grid()->GetRecordCount(), 0);
    EXPECT_EQ(ex->BarcodePage()->Grid()->GetRecordCount(), 0);
    EXPECT_EQ(ex->Head()->GetDlgItemText(F::IDC_STDCOST), QString());

    // The same name again is asked about; No keeps it unsaved.
    ex->SetCode(QStringLiteral("X-101"));
    // Price lines are not kept, so one is typed again. Without it the save would ask about the
    // missing price, and the No queued below would answer that question instead of the one about
    // the name.
    gridRow(ex->PricePage()->Grid(), {"BOX", "1", "99999", "01/01/2026", "31/12/2026", "0", "0", "130"});
    ui->Clear();
    ui->Answer(IDNO);
    EXPECT_EQ(saveEx(), 0);
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("SAVE_NAME1RE")));
    // Another name, so this time the save is not stopped by the question.
    type(*ex->Head(), F::IDC_NAME1, QStringLiteral("น้ำส้ม 1 ลิตร"));
    ex->SaveChoice()->SetComboData(1);
    // With save choice 1 the card is emptied after the save, as the checks on code and units below
    // show.
    ASSERT_EQ(saveEx(), 1) << messages().toStdString();
    EXPECT_FALSE(ex->KeepScreen());
    // The packing rows were not typed again; they came from the kept screen and were stored under
    // the new code.
    EXPECT_EQ(packing("X-101").size(), 3);
    EXPECT_EQ(count(QStringLiteral("ZQBarCodeMaster"), QStringLiteral("ItemCode = 'X-101'")), 0);
    EXPECT_EQ(ex->Code(), QString());
    EXPECT_EQ(ex->UnitsPage()->Grid()->GetRecordCount(), 0);

    // A copy keeps the prices unless the clerk drops them, never the barcodes.
    ASSERT_EQ(ex->LoadRecord(QStringLiteral("X-100")), 1);
    // The question is whether to drop the prices, so No keeps them.
    ui->Answer(IDNO);
    // Ctrl+G turns the loaded item into a new one that still needs its own code and name.
    press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(ex->IsNewRecord());
    EXPECT_EQ(ex->PricePage()->Grid()->GetRecordCount(), 1);
    EXPECT_EQ(ex->BarcodePage()->Grid()->GetRecordCount(), 0);
    ex->SetCode(QStringLiteral("X-102"));
    type(*ex->Head(), F::IDC_NAME1, QStringLiteral("น้ำส้ม 2 ลิตร"));
    ASSERT_EQ(saveEx(), 1) << messages().toStdString();
    // One price row for each item: the copy stored its price under its own code and took nothing
    // from X-100.
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemCode, COUNT(*) FROM ZQPriceList GROUP BY ItemCode ORDER BY ItemCode")),
              (QStringList{"X-100|1", "X-101|1", "X-102|1"}));
}

// The same rules as on the other card, but the card reads the three fields of its head by itself.
TEST_P(ItemCardExTest, StockPointsAreCheckedWhenLeavingTheirFields)
{
    struct Case {
        // With the range 10 to 100, a point of 5 is too low and is set to 0, while a point of 150
        // sets the maximum to 0 and keeps the point. A minimum of 120 over a maximum of 100 also
        // resets the maximum. A maximum of 0 sets no limit, so a point of 500 passes, and empty
        // fields pass too.
        const char *min, *max, *point;
        int reset; // the field set to 0, or 0 when none
    } cases[] = {
        {"10", "100", "5", F::IDC_ORDERPOINT}, {"10", "100", "0", 0}, {"10", "0", "500", 0},
        {"10", "100", "150", F::IDC_STOCKMAX}, {"120", "100", "0", F::IDC_STOCKMAX}, {"", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.min, c.max, c.point).toStdString());
        type(*ex->Head(), F::IDC_STOCKMIN, QString::fromLatin1(c.min));
        type(*ex->Head(), F::IDC_STOCKMAX, QString::fromLatin1(c.max));
        type(*ex->Head(), F::IDC_ORDERPOINT, QString::fromLatin1(c.point));
        // Without this a message of the case before could pass for one of this case.
        ui->Clear();
        ex->CheckStockPoints();
        if (c.reset) {
            EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("PLEASE_CHECKDATA")));
            EXPECT_EQ(ZQFieldNumber(*ex->Head(), c.reset), 0.0);
        } else {
            EXPECT_TRUE(ui->Messages().isEmpty()) << messages().toStdString();
        }
    }
}

// Covers what the unit type does to the pages and the ways of moving between the tabs, which
// differ at the ends.
TEST_P(ItemCardExTest, UnitTypeTabsAndKeys)
{
    // Several units open the units tab; one unit copies the stock unit.
    choose(*ex->ClassPage(), CD::IDC_STOCKUNIT, "PCS");
    choose(*ex->Head(), F::IDC_UNITTYPE, 1);
    ex->OnUnitTypeChanged();
    EXPECT_EQ(tab(), F::TAB_UNITS);
    // With several units the unit for selling may differ from the stock unit, so it can be chosen.
    // With one unit both others copy the stock unit and are locked, as checked below for buying.
    EXPECT_TRUE(ex->ClassPage()->GetDlgItem(CD::IDC_SALEUNIT)->isEnabled());
    choose(*ex->Head(), F::IDC_UNITTYPE, 0);
    ex->OnUnitTypeChanged();
    EXPECT_EQ(ZQField(*ex->ClassPage(), CD::IDC_SALEUNIT)->GetComboData(), QStringLiteral("PCS"));
    EXPECT_EQ(ZQField(*ex->ClassPage(), CD::IDC_BUYUNIT)->GetComboData(), QStringLiteral("PCS"));
    EXPECT_FALSE(ex->ClassPage()->GetDlgItem(CD::IDC_BUYUNIT)->isEnabled());

    // F5 goes one tab back and F6 one forward, and both stop at the ends: F6 on tab 5 stays on 5.
    // Ctrl with a digit goes to the tab one below that digit, so Ctrl+6 gives 5. Ctrl+8 has no tab
    // and changes nothing, and neither does Ctrl+PageDown.
    struct Key {
        int from, key;
        Qt::KeyboardModifiers mods;
        int to;
    } keys[] = {
        {0, Qt::Key_F5, Qt::NoModifier, 0},           {0, Qt::Key_F6, Qt::NoModifier, 1},
        {5, Qt::Key_F6, Qt::NoModifier, 5},           {5, Qt::Key_F5, Qt::NoModifier, 4},
        {0, Qt::Key_3, Qt::ControlModifier, 2},       {2, Qt::Key_6, Qt::ControlModifier, 5},
        {4, Qt::Key_8, Qt::ControlModifier, 4},       {3, Qt::Key_PageDown, Qt::ControlModifier, 3},
    };
    for (const Key& k : keys) {
        // Each row sets its own starting tab, so the rows do not depend on each other.
        ex->ShowTab(k.from);
        press(k.key, k.mods);
        EXPECT_EQ(tab(), k.to) << "from " << k.from << " key " << k.key;
    }
    // A page asking for the next tab from the last one gets the first.
    ex->ShowTab(F::TAB_BARCODES);
    // Here 10 asks for the next tab and 11 for the one before. Unlike F5 and F6 these go round:
    // forward from the last tab to the first, and back again.
    ex->StepTab(10);
    EXPECT_EQ(tab(), F::TAB_CLASS);
    ex->StepTab(11);
    EXPECT_EQ(tab(), F::TAB_BARCODES);
    // Reserved keys: always F5, F6, F11, F12; with Ctrl the card's letters and digits.
    EXPECT_TRUE(CICCodeNameRecord::IsReservedCtrlKey(Qt::Key_F12, Qt::NoModifier));
    // F12 is reserved with and without Ctrl, Q just together with it. F3 is not reserved even with
    // Ctrl, and F9 alone is not either.
    EXPECT_TRUE(CICCodeNameRecord::IsReservedCtrlKey(Qt::Key_F12, Qt::ControlModifier));
    EXPECT_TRUE(CICCodeNameRecord::IsReservedCtrlKey(Qt::Key_Q, Qt::ControlModifier));
    EXPECT_FALSE(CICCodeNameRecord::IsReservedCtrlKey(Qt::Key_Q, Qt::NoModifier));
    EXPECT_FALSE(CICCodeNameRecord::IsReservedCtrlKey(Qt::Key_F3, Qt::ControlModifier));
    EXPECT_FALSE(CICCodeNameRecord::IsReservedCtrlKey(Qt::Key_F9, Qt::NoModifier));
}

// The card has four places here, each with a warehouse and a shelf, and a fill stays within the
// kind it started from.
TEST_P(ItemCardExTest, F9CopiesTheFocusedWarehouseOrShelfIntoTheOtherThree)
{
    CICDlgItemWarehouseDefault& p = *ex->DefaultWHPage();
    // Joins the chosen values in the order of the ids, so the position in the text tells which
    // field holds what.
    auto all = [&](std::initializer_list<int> ids) {
        QStringList out;
        for (int id : ids)
            out << ZQField(p, id)->GetComboData();
        return out.join(QLatin1Char(','));
    };
    // The casts make these lists of int. Without them auto would deduce a list of the enumeration,
    // which does not convert to the list of int that `all` takes.
    const auto whs = {int(WD::IDC_BUYWH), int(WD::IDC_SALEWH), int(WD::IDC_FGWH), int(WD::IDC_RAWWH)};
    const auto shelves = {int(WD::IDC_BUYSHELF), int(WD::IDC_SALESHELF), int(WD::IDC_FGSHELF), int(WD::IDC_RAWSHELF)};
    choose(p, WD::IDC_FGWH, "W2");
    choose(p, WD::IDC_RAWSHELF, "S1");
    p.Fill(WD::IDC_FGWH);
    EXPECT_EQ(all(whs), QStringLiteral("W2,W2,W2,W2"));
    // The fill started from a warehouse, so the one shelf chosen, the last of the four, stays the
    // only one.
    EXPECT_EQ(all(shelves), QStringLiteral(",,,S1"));
    p.Fill(WD::IDC_RAWSHELF);
    EXPECT_EQ(all(shelves), QStringLiteral("S1,S1,S1,S1"));
    // An empty field is copied too: the fill clears the four warehouses, and the shelves keep S1.
    ZQField(p, WD::IDC_SALEWH)->ClearData();
    p.Fill(WD::IDC_SALEWH);
    EXPECT_EQ(all(whs), QStringLiteral(",,,"));
    EXPECT_EQ(all(shelves), QStringLiteral("S1,S1,S1,S1"));
}

TEST_P(ItemCardExTest, FindByBarcodeAndByCondition)
{
    // Stored out of code order, so that the order seen when moving comes from the card.
    for (const char* code : {"B-2", "B-1", "C-1"}) {
        put(QStringLiteral("ZQItem"), {{"Code", code}, {"Name1", QStringLiteral("item %1").arg(QString::fromLatin1(code))},
                                       {"GroupCode", QString::fromLatin1(code).left(1)}, {"DefStkUnitCode", "PCS"}});
    }
    put(QStringLiteral("ZQBarCodeMaster"), {{"ItemCode", "C-1"}, {"BarCode", "8850001"}});
    for (const char* group : {"B", "C"})
        put(QStringLiteral("ZQItemGroup"), {{"Code", group}, {"Name", QStringLiteral("group %1").arg(QString::fromLatin1(group))}});
    // Queues the answer and then presses Ctrl+B, which opens the dialog and runs the queued
    // handler before press returns.
    auto scan = [&](const char* barcode) {
        ui->AnswerModal([barcode](QDialog* d) {
            auto* dlg = static_cast<CICDlgBarcode*>(d);
            dlg->BarcodeEdit()->setText(QString::fromLatin1(barcode));
            dlg->OnOK();
            return int(IDOK);
        });
        press(Qt::Key_B, Qt::ControlModifier);
    };
    scan("8850001");
    EXPECT_EQ(ex->Code(), QStringLiteral("C-1"));
    EXPECT_FALSE(ex->IsNewRecord());
    // C-1 is still on the card from the first scan. An unknown barcode takes it off and leaves a
    // new, empty card.
    scan("0000");
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("NOT_BARCODE")));
    EXPECT_TRUE(ex->IsNewRecord());
    EXPECT_EQ(ex->Code(), QString());

    // Group B: the first in code order, and moving stays among them.
    auto condition = [&](int field, const char* from, const char* to) {
        // Copies the field number and both texts into the handler. The two id arrays run in
        // parallel, so one index names both ends of a range: 0 is the code, 1 the group.
        ui->AnswerModal([=](QDialog* d) {
            auto* dlg = static_cast<CICDlgAdjustSalePrice*>(d);
            dlg->SetFieldValue(CICDlgAdjustSalePrice::kFromIds[field], QString::fromUtf8(from));
            dlg->SetFieldValue(CICDlgAdjustSalePrice::kToIds[field], QString::fromUtf8(to));
            dlg->OnOK();
            return int(IDOK);
        });
        press(Qt::Key_Q, Qt::ControlModifier);
    };
    // An empty upper end means "equal to B". This card goes to the first match at once, B-1.
    condition(1, "B", "");
    EXPECT_EQ(ex->Code(), QStringLiteral("B-1"));
    ex->OnRecNext();
    EXPECT_EQ(ex->Code(), QStringLiteral("B-2"));
    ex->OnRecNext();
    EXPECT_EQ(ex->Code(), QStringLiteral("B-2"));
    // A typed quote is a value, not SQL: nothing matches.
    condition(0, "B-1' OR 'x'='x", "");
    // With no match the card is emptied, although B-2 was showing before the condition was set.
    EXPECT_TRUE(ex->IsNewRecord());
    EXPECT_EQ(ex->Code(), QString());
    // Both ends count: B-2 and C-1 lie in the range and B-1 lies before it, so the first match is
    // B-2.
    condition(0, "B-2", "C-1");
    EXPECT_EQ(ex->Code(), QStringLiteral("B-2"));
    // Finding changes no data; the three items are still there.
    EXPECT_EQ(count(QStringLiteral("ZQItem")), 3);
}

// Goes through the three outcomes in turn: refused because the item is in use, declined by the
// clerk, and carried out.
TEST_P(ItemCardExTest, DeleteRefusedForAnItemInUseElseRemovesItsRows)
{
    typeItem();
    ASSERT_EQ(saveEx(), 1) << messages().toStdString();
    // These two rows act differently. The issue line blocks the deletion, while the customer price
    // line does not and is removed together with the item.
    put(QStringLiteral("ZQArPriceList"), {{"ItemCode", "X-100"}, {"UnitCode", "BOX"}});
    put(QStringLiteral("ZQStkIssueSub"), {{"DocNo", "IS-1"}, {"ItemCode", "X-100"}});
    ex->SaveChoice()->SetComboData(1);
    ASSERT_EQ(ex->LoadRecord(QStringLiteral("X-100")), 1);
    ui->Clear();
    EXPECT_EQ(ex->RecDelete(), 0);
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("CANNOT_DELETE_USE")));
    // With the issue line gone, the next attempt gets as far as the question, and No leaves the
    // item stored.
    ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQStkIssueSub")), 0);
    ui->Answer(IDNO);
    EXPECT_EQ(ex->RecDelete(), 0);
    EXPECT_EQ(count(QStringLiteral("ZQItem")), 1);
    ui->Answer(IDYES);
    ASSERT_EQ(ex->RecDelete(), 1) << messages().toStdString();
    // X-100 was the one item stored, so each table named here has to be completely empty.
    for (const char* t : {"ZQItem", "ZQStkPacking", "ZQPriceList", "ZQBarCodeMaster", "ZQItemWarehouse", "ZQArPriceList"})
        EXPECT_EQ(count(QString::fromLatin1(t)), 0) << t;
}

// A save writes to several tables and must take effect as a whole or not at all.
TEST_P(ItemCardExTest, AFailedWriteLeavesNothingAndKeepsTheCard)
{
    typeItem();
    // The typed item has a warehouse row, so the save is bound to fail when it comes to this
    // table.
    ASSERT_GE(db().Execute(QStringLiteral("DROP TABLE ZQItemWarehouse")), 0);
    EXPECT_EQ(saveEx(), 0);
    // Nothing may remain of what the save wrote before it failed, neither the item and its packing
    // nor the stock row.
    EXPECT_EQ(count(QStringLiteral("ZQItem")), 0);
    EXPECT_EQ(count(QStringLiteral("ZQStkPacking")), 0);
    EXPECT_EQ(count(QStringLiteral("ProcessStock")), 0);
    // The screen is kept for the next item just after a successful save. Here the code and both
    // barcodes stay as typed, so the clerk can try again without typing the item anew.
    EXPECT_FALSE(ex->KeepScreen());
    EXPECT_EQ(ex->Code(), QStringLiteral("X-100"));
    EXPECT_EQ(ex->BarcodePage()->Grid()->GetRecordCount(), 2);
}

// The key leads to the same fill as on the other card: the question is asked first, and Yes stores
// the item's name as its description.
TEST_P(ItemCardExTest, CtrlF8FillsTheBillDescriptions)
{
    put(QStringLiteral("ZQItem"), {{"Code", "D-1"}, {"Name1", "first"}});
    ui->Answer(IDYES);
    press(Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemCode, BillDesc FROM ZQITEMBILLDESC")), QStringList{"D-1|first"});
}

// Supplies the parameters for the tests above, which would not run without it.
ZQ_INSTANTIATE_DB_TEST(ItemCardExTest);
