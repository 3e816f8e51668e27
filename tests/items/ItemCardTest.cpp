// The item card driven as a clerk drives it: an item made with several
// units, prices, barcodes and default warehouses, saved, reopened equal,
// changed and deleted; the checks that refuse a save; the unit of a stored
// item changed and followed on its document lines.

#include "ItemsFixture.h"

#include "ZQItemUnits.h"

namespace {
using G = CICPageItemGeneral;
using C = CICPageItemClass;
using W = CICPageItemDefaultWH;
using U = CICPageItemUnits;
} // namespace

// Tests that type an item into the card's pages, save it through the form and compare the stored
// rows as text, with columns joined by |. The form, the scripted answers in ui and the database
// come from the fixture, so a test gives its answer before the call that asks the question.
// typeMultiItem only fills the card; the test itself saves, and item() then reads the stored row
// back. Several tests first save A-100 and load it again, because changing, deleting and copying
// start from a stored item.
class ItemCardTest : public ItemsTest {
protected:
    // A multi-unit item: pieces as the base unit, boxes of 12 and packs of
    // 2.5 pieces, with prices in two units, two barcodes and two warehouses.
    void typeMultiItem()
    {
        CICFrmItemMaster& f = *form;
        f.SetCode(QStringLiteral("A-100"));
        type(*f.General(), G::IDC_NAME1, QStringLiteral("น้ำดื่ม"));
        type(*f.General(), G::IDC_NAME2, QStringLiteral("Drinking water"));
        choose(*f.General(), G::IDC_UNITTYPE, 1);
        // Index 2 of the status list is stored as two flags, ActiveStatus 1 and CanMakePO 1, and
        // the reopened card must turn them back into index 2.
        choose(*f.General(), G::IDC_STATUS, 2);
        choose(*f.General(), G::IDC_COSTTYPE, 2);
        type(*f.General(), G::IDC_STDCOST, QStringLiteral("4.50"));
        choose(*f.ClassPage(), C::IDC_STOCKUNIT, "PCS");
        choose(*f.ClassPage(), C::IDC_SALEUNIT, "BOX");
        choose(*f.ClassPage(), C::IDC_BUYUNIT, "PACK");
        type(*f.ClassPage(), C::IDC_GRADE, QStringLiteral("A"));
        choose(*f.DefaultWHPage(), W::IDC_SALEWH, "W1");
        choose(*f.DefaultWHPage(), W::IDC_SALESHELF, "S1");
        choose(*f.DefaultWHPage(), W::IDC_BUYWH, "W2");
        choose(*f.DefaultWHPage(), W::IDC_BUYSHELF, "S2");
        type(*f.OtherPage(), CICPageItemOther::IDC_STOCKMIN, QStringLiteral("5"));
        CBInputListWnd* units = f.UnitsPage()->Grid();
        // The third and fourth cells are the two parts of the ratio: 12 and 1 make a box 12
        // pieces, 5 and 2 make a pack 2.5. The row with ratio 1 is the base unit. The last two
        // cells are stored as UseFlag and UseForm, so BOX becomes 1 and 0, PACK 0 and 1.
        gridRow(units, {"PCS", "1", "1", "1", "", "1", "TRUE", "TRUE"});
        gridRow(units, {"BOX", "2", "12", "1", "", "2", "TRUE", "FALSE"});
        gridRow(units, {"PACK", "3", "5", "2", "", "3", "FALSE", "TRUE"});
        // The end of editing is signalled by hand for each row, and only once both parts of its
        // ratio are in place.
        for (int r = 0; r < 3; ++r)
            f.UnitsPage()->OnGridEndEdit(U::COL_RATE2, r);
        // Dates are typed day first and stored year first, so 01/01/2026 is read back as
        // 2026/01/01. The last two cells are the first and second sale price; the piece row below
        // gives only the first.
        gridRow(f.PricePage()->Grid(), {"BOX", "1", "10", "01/01/2026", "31/12/2026", "1", "0", "100", "95"});
        gridRow(f.PricePage()->Grid(), {"PCS", "1", "99999", "01/01/2026", "31/12/2026", "0", "1", "9.5"});
        gridRow(f.BarcodePage()->Grid(), {"885001", "piece", "PCS", "1", ""});
        gridRow(f.BarcodePage()->Grid(), {"885012", "box", "BOX", "1", "carton"});
        gridRow(f.WarehousePage()->Grid(), {"W1", "S1"});
        gridRow(f.WarehousePage()->Grid(), {"W2", "S2"});
    }
    // The column list is pasted into the SQL text, so pass only literals; the code is bound as a
    // parameter. value(0) gives an empty string when no row matches, so an empty result alone does
    // not prove that the item exists.
    QString item(const char* columns, const char* code = "A-100")
    {
        return rows(QStringLiteral("SELECT %1 FROM ZQItem WHERE Code = ?").arg(QString::fromLatin1(columns)),
                    {QString::fromLatin1(code)})
            .value(0);
    }
};

TEST_P(ItemCardTest, MultiUnitItemIsSavedReopenedEqualAndSavedAgainUnchanged)
{
    typeMultiItem();
    ASSERT_EQ(save(), 1) << messages().toStdString();
    // The trailing | is the empty OppositeUnit. DefFixUnitCode was not chosen on the card, yet it
    // must come out as PCS, the unit with ratio 1.
    EXPECT_EQ(item("Name1, Name2, UnitType, DefStkUnitCode, DefFixUnitCode, DefSaleUnitCode, DefBuyUnitCode, OppositeUnit"),
              QStringLiteral("น้ำดื่ม|Drinking water|1|PCS|PCS|BOX|PACK|"));
    EXPECT_EQ(item("ActiveStatus, CanMakePO, CostType, StandardCost, StockMin, MyGrade, DefSaleWHCode, DefBuyShelf"),
              QStringLiteral("1|1|2|4.5|5|A|W1|S2"));
    // The item row carries copies from the side grids: the prices of the box row and the barcodes
    // joined by a comma in grid order.
    EXPECT_EQ(item("SalePrice1, SalePrice2, ItemBarCode, CreatorCode"), QStringLiteral("100|95|885001,885012|CLERK_OF_S"));
    // Rate is the first part divided by the second: 12 / 1 = 12 for BOX and 5 / 2 = 2.5 for PACK.
    EXPECT_EQ(rows(QStringLiteral("SELECT UnitCode, Rate1, Rate2, Rate, UseFlag, UseForm FROM ZQStkPacking WHERE ItemCode = "
                                  "'A-100' ORDER BY Running")),
              (QStringList{"PCS|1|1|1|1|1", "BOX|12|1|12|1|0", "PACK|5|2|2.5|0|1"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT UnitCode, FromQty, ToQty, StartDate, SaleType, TransportType, SalePrice1 FROM "
                                  "ZQPriceList WHERE ItemCode = 'A-100' ORDER BY RowOrder")),
              (QStringList{"BOX|1|10|2026/01/01|1|0|100", "PCS|1|99999|2026/01/01|0|1|9.5"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT BarCode, UnitCode, ActiveStatus, Remark FROM ZQBarCodeMaster WHERE ItemCode = "
                                  "'A-100' ORDER BY RowOrder")),
              (QStringList{"885001|PCS|1|", "885012|BOX|1|carton"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT WHCode, ShelfCode FROM ZQItemWarehouse WHERE ItemCode = 'A-100' ORDER BY RowOrder")),
              (QStringList{"W1|S1", "W2|S2"}));
    EXPECT_EQ(count(QStringLiteral("ProcessStock"), QStringLiteral("ItemCode = 'A-100'")), 1);

    // Reopened, the card shows what was typed.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("A-100")), 1);
    CICFrmItemMaster& f = *form;
    EXPECT_EQ(f.Code(), QStringLiteral("A-100"));
    EXPECT_EQ(f.UnitType(), 1);
    EXPECT_EQ(ZQField(*f.General(), G::IDC_STATUS)->GetComboIndex(), 2);
    EXPECT_EQ(ZQField(*f.ClassPage(), C::IDC_SALEUNIT)->GetComboData(), QStringLiteral("BOX"));
    EXPECT_EQ(gridRows(f.UnitsPage()->Grid(), 4), (QStringList{"PCS|1|1|1", "BOX|2|12|1", "PACK|3|5|2"}));
    EXPECT_EQ(gridRows(f.BarcodePage()->Grid(), 3), (QStringList{"885001|piece|PCS", "885012|box|BOX"}));
    EXPECT_EQ(gridRows(f.WarehousePage()->Grid(), 2), (QStringList{"W1|S1", "W2|S2"}));
    EXPECT_EQ(f.PricePage()->Grid()->GetRecordCount(), 2);

    // Saved again unchanged: the same rows, nothing doubled.
    const QStringList before = rows(QStringLiteral("SELECT RowOrder, UnitCode, Rate1, Rate2 FROM ZQStkPacking ORDER BY RowOrder"));
    ui->Answer(IDNO); // no stock recalculation
    ASSERT_EQ(save(), 1) << messages().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT RowOrder, UnitCode, Rate1, Rate2 FROM ZQStkPacking ORDER BY RowOrder")), before);
    EXPECT_EQ(count(QStringLiteral("ZQPriceList")), 2);
    EXPECT_EQ(count(QStringLiteral("ZQBarCodeMaster")), 2);
    // The row made by the first save is still the only one after the answer No.
    EXPECT_EQ(count(QStringLiteral("ProcessStock")), 1);
    EXPECT_EQ(item("LastEditorCode"), QStringLiteral("CLERK_OF_S"));
}

TEST_P(ItemCardTest, LinesEmptiedOrRemovedFromTheGridsLeaveTheTables)
{
    typeMultiItem();
    ASSERT_EQ(save(), 1) << messages().toStdString();
    ASSERT_EQ(form->LoadRecord(QStringLiteral("A-100")), 1);
    CICFrmItemMaster& f = *form;
    // The pack unit emptied, a barcode removed, the piece price emptied, a new barcode.
    f.UnitsPage()->Grid()->SetData(QString(), U::COL_UNIT, 2);
    // The buying unit was PACK, whose packing row is about to go, so it moves to a unit that stays
    // packed.
    choose(*f.ClassPage(), C::IDC_BUYUNIT, "BOX");
    // Deleting row 0 moves 885012 up to the first place, which is why it comes before the new
    // 885099 in the rows read back.
    f.BarcodePage()->Grid()->DeleteRow(0);
    gridRow(f.BarcodePage()->Grid(), {"885099", "pack", "BOX", "0"});
    // Row 1 is the piece price. Emptying the unit cell is enough to drop the line on save, without
    // deleting it from the grid.
    f.PricePage()->Grid()->SetData(QString(), CICPageItemSalePrice::COL_UNIT, 1);
    f.WarehousePage()->Grid()->DeleteRow(1);
    ui->Answer(IDYES);
    ASSERT_EQ(save(), 1) << messages().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT UnitCode FROM ZQStkPacking WHERE ItemCode = 'A-100' ORDER BY Running")),
              (QStringList{"PCS", "BOX"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT BarCode, ActiveStatus FROM ZQBarCodeMaster WHERE ItemCode = 'A-100' ORDER BY RowOrder")),
              (QStringList{"885012|1", "885099|0"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT UnitCode FROM ZQPriceList WHERE ItemCode = 'A-100'")), QStringList{"BOX"});
    EXPECT_EQ(rows(QStringLiteral("SELECT WHCode FROM ZQItemWarehouse WHERE ItemCode = 'A-100'")), QStringList{"W1"});
    // 885099 is stored with ActiveStatus 0 but is still listed in ItemBarCode; the list does not
    // leave out inactive barcodes.
    EXPECT_EQ(item("ItemBarCode, DefBuyUnitCode"), QStringLiteral("885012,885099|BOX"));
}

// A refused save says why and writes nothing.
struct RefusedCase {
    const char* name;
    // Runs on a card already filled by typeMultiItem, so it makes only the one change that should
    // cause the refusal.
    std::function<void(ItemCardTest&, CICFrmItemMaster&)> change;
    // Resource key of the expected message; the text is looked up through ZQRes when compared.
    const char* messageKey;
};

TEST_P(ItemCardTest, RefusedSavesSayWhyAndWriteNothing)
{
    // This row clashes with the box barcode that typeMultiItem enters, so the case "barcode of
    // another item" needs no change of its own. The clash is there in the other cases too, and
    // those placed before it must still end with their own message.
    put(QStringLiteral("ZQBarCodeMaster"), {{"ItemCode", "OTHER"}, {"BarCode", "885012"}});
    // The base unit cases work on the ratios. Setting BOX from 12 to 1 gives it ratio 1 / 1 beside
    // PCS, so there are two base units. Setting PCS from 1 to 2 leaves the ratios 2, 12 and 2.5,
    // so there is none. KG fails as a sale unit because only PCS, BOX and PACK have packing rows.
    const RefusedCase cases[] = {
        {"no code", [](ItemCardTest&, CICFrmItemMaster& f) { f.SetCode(QString()); }, "CANNOT_SAVE_ITEM"},
        {"two base units",
         [](ItemCardTest&, CICFrmItemMaster& f) { f.UnitsPage()->Grid()->SetData(QStringLiteral("1"), U::COL_RATE1, 1); },
         "FIXUNITOVER"},
        {"no base unit",
         [](ItemCardTest&, CICFrmItemMaster& f) { f.UnitsPage()->Grid()->SetData(QStringLiteral("2"), U::COL_RATE1, 0); },
         "SET_RATIO_ITEM"},
        {"no name", [](ItemCardTest&, CICFrmItemMaster& f) { type(*f.General(), G::IDC_NAME1, QString()); },
         "CANNOT_SAVE_NEEDDETAIL"},
        {"no default warehouse",
         [](ItemCardTest&, CICFrmItemMaster& f) {
             // Both the sale and the buying warehouse are cleared, while their shelves stay filled
             // in.
             ZQField(*f.DefaultWHPage(), W::IDC_SALEWH)->ClearData();
             ZQField(*f.DefaultWHPage(), W::IDC_BUYWH)->ClearData();
         },
         "CANNOT_SAVE_NEEDDETAIL"},
        {"sale unit not packed",
         [](ItemCardTest&, CICFrmItemMaster& f) { choose(*f.ClassPage(), C::IDC_SALEUNIT, "KG"); },
         "CANNOT_SAVE_FINDNOT_MULTIUNIT"},
        {"no packing rows", [](ItemCardTest&, CICFrmItemMaster& f) { f.UnitsPage()->Grid()->DeleteContents(); },
         "SET_RATIO_ITEM"},
        {"barcode of another item", [](ItemCardTest&, CICFrmItemMaster&) {}, "BARCODE_REPEAT"},
        {"warehouse row without shelf",
         [](ItemCardTest&, CICFrmItemMaster& f) {
             // Row 1 is 885012, the barcode that clashes with the other item. It has to go first,
             // or the save would be refused for the barcode and not for the shelf.
             f.BarcodePage()->Grid()->DeleteRow(1);
             f.WarehousePage()->Grid()->SetData(QString(), 1, 1);
         },
         "NOT_SET_SHELFCODE"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused save keeps what was typed, so each case starts from a new card; otherwise grid
        // rows would pile up from case to case.
        form->OnRecNew();
        typeMultiItem();
        c.change(*this, *form);
        // Cleared after the change, so that the message checked below can only come from the save.
        ui->Clear();
        EXPECT_EQ(save(), 0);
        EXPECT_TRUE(ui->LastMessage().contains(ZQRes(QString::fromLatin1(c.messageKey)))) << messages().toStdString();
        // The whole table is counted, without a condition: no case may store an item, under
        // whatever code.
        EXPECT_EQ(count(QStringLiteral("ZQItem")), 0);
        EXPECT_EQ(count(QStringLiteral("ZQStkPacking")), 0);
    }
}

TEST_P(ItemCardTest, ServiceItemNeedsAUnitButNoWarehouse)
{
    form->SetCode(QStringLiteral("SV-1"));
    type(*form->General(), G::IDC_NAME1, QStringLiteral("Repair work"));
    choose(*form->General(), G::IDC_KIND, 1);
    // No price rows are typed in this test, so the price list option is turned off before the
    // first save.
    ZQItemOptions::Get().priceList = false;
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("NOT_SET_UNITCODE")));
    // Only the stock unit is chosen; the save must fill the sale and buying units with the same
    // PCS.
    choose(*form->ClassPage(), C::IDC_STOCKUNIT, "PCS");
    ASSERT_EQ(save(), 1) << messages().toStdString();
    EXPECT_EQ(item("StockType, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, StandardCost", "SV-1"),
              QStringLiteral("1|PCS|PCS|PCS|0"));
}

TEST_P(ItemCardTest, AFailedWriteLeavesNothingAndKeepsTheCard)
{
    typeMultiItem();
    // The warehouse rows cannot be written: the whole save goes.
    ASSERT_GE(db().Execute(QStringLiteral("DROP TABLE ZQItemWarehouse")), 0);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")));
    // The log book is in the list as well, so a failed save may not leave a log entry behind
    // either.
    for (const char* t : {"ZQItem", "ZQStkPacking", "ZQPriceList", "ZQBarCodeMaster", "ProcessStock", "ZQUserLogBook"})
        EXPECT_EQ(count(QString::fromLatin1(t)), 0) << t;
    // The code and the three packing rows are still on the card, so the clerk can save again
    // without retyping.
    EXPECT_EQ(form->Code(), QStringLiteral("A-100"));
    EXPECT_EQ(form->UnitsPage()->Grid()->GetRecordCount(), 3);
}

TEST_P(ItemCardTest, KeepScreenMakesTheNextItemFromTheLastAndAsksAboutTheSameName)
{
    typeSingleItem("K-1");
    gridRow(form->BarcodePage()->Grid(), {"990001", "", "PCS", "1"});
    ASSERT_EQ(save(), 1) << messages().toStdString();
    // After the save the code and the barcodes are emptied, while the name stays for the next
    // item. Barcodes cannot be carried over, since one that belongs to another item refuses the
    // save.
    EXPECT_TRUE(form->Code().isEmpty());
    EXPECT_EQ(form->General()->GetDlgItemText(G::IDC_NAME1), QStringLiteral("สินค้า K-1"));
    EXPECT_EQ(form->BarcodePage()->Grid()->GetRecordCount(), 0);
    form->SetCode(QStringLiteral("K-2"));
    // K-2 still has the name of K-1, so the save asks first. No refuses it; Yes, given below, lets
    // the second item be stored with the same name.
    ui->Answer(IDNO);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("SAVE_NAME1RE")));
    ui->Answer(IDYES);
    // With choice 1 the card is emptied after the save, which the empty name at the end of the
    // test shows.
    choose(*form, CICFrmItemMaster::IDC_SAVECHOICE, 1);
    ASSERT_EQ(save(), 1) << messages().toStdString();
    // COUNT(p.RowOrder) skips the nulls of the left join, so an item without prices would show 0;
    // COUNT(*) would show 1. K-2 must have a price row of its own, although none was typed for it.
    EXPECT_EQ(rows(QStringLiteral("SELECT i.Code, COUNT(p.RowOrder) FROM ZQItem i LEFT JOIN ZQPriceList p ON p.ItemCode = i.Code "
                                  "GROUP BY i.Code ORDER BY i.Code")),
              (QStringList{"K-1|1", "K-2|1"}));
    EXPECT_EQ(count(QStringLiteral("ZQItemWarehouse"), QStringLiteral("ItemCode = 'K-2'")), 1);
    EXPECT_TRUE(form->General()->GetDlgItemText(G::IDC_NAME1).isEmpty());
}

TEST_P(ItemCardTest, DeleteRemovesTheSideRowsUnlessDocumentsUseTheItem)
{
    typeMultiItem();
    ASSERT_EQ(save(), 1) << messages().toStdString();
    // One quotation line that uses the item is enough to refuse the delete; it is removed again
    // before the second try.
    put(QStringLiteral("ZQQuotationSub"), {{"ItemCode", "A-100"}, {"UnitCode", "BOX"}});
    ASSERT_EQ(form->LoadRecord(QStringLiteral("A-100")), 1);
    EXPECT_EQ(form->RecDelete(), 0);
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("CANNOT_DELETE_USE")));
    ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQQuotationSub")), 0);
    // Rows that name the item from another item's side, and its receive
    // places and codes for sale; beside each, a row of another item that stays.
    const struct {
        const char* table;
        const char* owner;
        const char* other;
        bool itemOwns; // the item's own row, or another item's row naming it
    } links[] = {{"ZQItemMatch", "MasterCode", "MatchCode", false},
                 {"ZQITEMSUBSTITUTE", "ItemCode", "SUBSTITUTECode", false},
                 {"ZQRECPOINT", "ProductCode", "Code", true},
                 {"ZQRECPRODUCT", "ProductCode", "WHCode", true},
                 {"ZQItemCodeForSale", "ItemCode", "MyDesc", true}};
    for (const auto& l : links) {
        // For ZQItemMatch this stores B-1|A-100, where the deleted item stands only in the second
        // column, so a delete by owner alone would miss it. For ZQRECPOINT it stores A-100|W1,
        // found by the owner column.
        put(QString::fromLatin1(l.table), {{l.owner, l.itemOwns ? "A-100" : "B-1"}, {l.other, l.itemOwns ? "W1" : "A-100"}});
        put(QString::fromLatin1(l.table), {{l.owner, "B-1"}, {l.other, "C-1"}});
    }
    ui->Answer(IDYES);
    EXPECT_EQ(form->RecDelete(), 1) << messages().toStdString();
    for (const char* t : {"ZQItem", "ZQStkPacking", "ZQPriceList", "ZQBarCodeMaster", "ZQItemWarehouse"})
        EXPECT_EQ(count(QString::fromLatin1(t)), 0) << t;
    // Exactly one row must be left in each table. A second row means that a link to A-100
    // survived; no row means that the delete also took the other item's link.
    for (const auto& l : links)
        EXPECT_EQ(rows(QStringLiteral("SELECT %1, %2 FROM %3").arg(QString::fromLatin1(l.owner), QString::fromLatin1(l.other),
                                                                 QString::fromLatin1(l.table))),
                  QStringList{"B-1|C-1"})
            << l.table;
}

TEST_P(ItemCardTest, CopyMakesANewItemWithoutTheBarcodesAndQuickFindLoadsIt)
{
    typeMultiItem();
    ASSERT_EQ(save(), 1) << messages().toStdString();
    ASSERT_EQ(form->LoadRecord(QStringLiteral("A-100")), 1);
    ui->Answer(IDNO); // keep the prices
    form->CopyDetail();
    EXPECT_TRUE(form->IsNewRecord());
    EXPECT_TRUE(form->Code().isEmpty());
    EXPECT_EQ(form->BarcodePage()->Grid()->GetRecordCount(), 0);
    form->SetCode(QStringLiteral("A-101"));
    // A name of its own keeps the save from asking about a repeated name, and gives the search
    // below a word that only the copy has.
    type(*form->General(), G::IDC_NAME1, QStringLiteral("น้ำดื่ม ขวดใหญ่"));
    ASSERT_EQ(save(), 1) << messages().toStdString();
    // The copy has its own rows; the original keeps its own.
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemCode, COUNT(*) FROM ZQStkPacking GROUP BY ItemCode ORDER BY ItemCode")),
              (QStringList{"A-100|3", "A-101|3"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemCode, COUNT(*) FROM ZQPriceList GROUP BY ItemCode ORDER BY ItemCode")),
              (QStringList{"A-100|2", "A-101|2"}));
    EXPECT_EQ(count(QStringLiteral("ZQBarCodeMaster"), QStringLiteral("ItemCode = 'A-101'")), 0);
    EXPECT_EQ(item("ItemBarCode", "A-101"), QString());

    // One question mark is tried with a code, two with a part of the name. The last entry holds a
    // single quote, which must end in the not found message and not in broken SQL. An empty loaded
    // value means that nothing should be found.
    struct Find {
        const char* typed;
        const char* loaded;
    } finds[] = {{"?A-101", "A-101"}, {"??ขวดใหญ่", "A-101"}, {"?Z'", ""}};
    for (const Find& f : finds) {
        SCOPED_TRACE(f.typed);
        // The card is emptied before each search, so a code found on it afterwards comes from this
        // search and not from the one before.
        form->OnRecNew();
        form->SetCode(QString::fromUtf8(f.typed));
        ui->Clear();
        form->OnRecFind();
        if (*f.loaded) {
            EXPECT_EQ(form->Code(), QString::fromLatin1(f.loaded));
            EXPECT_FALSE(form->IsNewRecord());
        } else {
            EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("SEARCH_NOT_FOUND")));
        }
    }
}

// Tests written with TEST_P do not run until the suite is instantiated with its parameters.
ZQ_INSTANTIATE_DB_TEST(ItemCardTest);
