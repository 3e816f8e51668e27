// The side pages of the item card: suppliers and their promotions, items sold
// together and not, substitutes, erected prices, billing descriptions with the
// codes for sale, the standard-cost history and the priorities of the stock
// places, each saved, reopened equal and saved again without drifting.

#include "ItemsFixture.h"

#include "CExQList.h"
#include "CICDlgBalanceByWarehouse.h"
#include "ZQFormDriver.h"
#include "ZQXHelpers.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

// Each test seeds rows with put, fills or loads the item card, saves it and compares the tables as
// text rows joined by "|". Answers to questions and dialogs are queued on ui before the step that
// raises them. Where a reopened card is saved, an IDNO is queued first; the first save of a newly
// typed item needs none.
class ItemPagesTest : public ItemsTest {
protected:
    // Puts at least one row in each side grid that the first test checks. The empty cells are
    // columns left untyped, such as the name beside a code. Changing a value here means changing
    // the expected rows of that test.
    void typeSides()
    {
        CICFrmItemMaster& f = *form;
        // The cells go by column position: 2 is the buy price, 6 the priority, 7 and 8 the
        // promotion's first and last day, and 9 the promotion price.
        gridRow(f.SupplierPricePage()->Grid(), {"V1", "7", "12.50", "PCS", "cash", "net 30", "1", "01/01/2026", "31/01/2026",
                                                 "11", "V1-A", "Water at V1"});
        gridRow(f.SupplierItemsPage()->Grid(), {"V1", "", "GIFT", "", "PCS", "2", "01/01/2026", "31/01/2026"});
        gridRow(f.MatchPage()->Grid(), {"CUP", "", "PCS", "3"});
        // This grid has no quantity column, so its line is stored with quantity 0.
        gridRow(f.NotMatchPage()->Grid(), {"SALT", "", "KG"});
        gridRow(f.SubstitutePage()->Grid(), {"W-200", "", "PCS", "same size"});
        gridRow(f.PriceErectPage()->Grid(), {"BOX", "120", "list price"});
        gridRow(f.BillDescPage()->Grid(), {"0", "น้ำดื่ม 600 มล."});
        gridRow(f.BillDescPage()->Grid(), {"1", "Keep cool"});
        // The codes for sale have a grid of their own inside the billing description page and are
        // stored in a separate table.
        gridRow(f.BillDescPage()->CodesForSale()->Grid(), {"W6", "PCS", "W1", "S1"});
    }
    QStringList table(const char* sql) { return rows(QString::fromLatin1(sql)); }
};

TEST_P(ItemPagesTest, EverySidePageIsSavedReopenedEqualAndSavedAgainWithoutDrifting)
{
    // The balance page shows stock that already exists, so the place is seeded before the item is
    // typed. Its priority starts at 0 so that the later change to 2 can be seen.
    put(QStringLiteral("ZQSTKLocation"), {{"ItemCode", "P-1"}, {"WHCode", "W1"}, {"ShelfCode", "S1"}, {"UnitCode", "PCS"}, {"Qty", 40}});
    put(QStringLiteral("ZQStkWarehouse"),
        {{"ItemCode", "P-1"}, {"WHCode", "W1"}, {"ShelfCode", "S1"}, {"UnitCode", "PCS"}, {"Qty", 40}, {"ItemPriority", 0}});
    typeSingleItem("P-1");
    // With cost type 2 the standard cost typed next goes both to the item and to the history in
    // ZQItemStandardCost.
    choose(*form->General(), CICPageItemGeneral::IDC_COSTTYPE, 2);
    type(*form->General(), CICPageItemGeneral::IDC_STDCOST, QStringLiteral("8.25"));
    choose(*form->ReturnPage(), CICPageItemReturn::IDC_RETSTATUS, 2);
    type(*form->ReturnPage(), CICPageItemReturn::IDC_SHORTNAME, QStringLiteral("WTR"));
    form->ReturnPage()->CheckDlgButton(CICPageItemReturn::IDC_CASHCARD, true);
    typeSides();
    ASSERT_EQ(save(), 1) << messages().toStdString();

    // Each query is paired by position with an entry of expected, so the two lists must keep the
    // same order. Queries that return several rows carry an ORDER BY, since the rows are compared
    // in sequence.
    const char* const checks[] = {
        "SELECT ApCode, TransportTime, BuyPrice, UnitCode, PriorityIndex, ProStartDate, ProBuyPrice, ItemCodeSupplier FROM "
        "ZQItemSupplier WHERE ItemCode = 'P-1'",
        "SELECT ApCode, ITEMPROMO, UnitCode, Qty, ProStopDate, LineNumber FROM ZQSUPPLIERPROMO WHERE ItemCode = 'P-1'",
        "SELECT MatchCode, UnitCode, Qty, MatchStatus FROM ZQItemMatch WHERE MasterCode = 'P-1' ORDER BY MatchStatus",
        "SELECT SUBSTITUTECode, UnitCode, MyDescription FROM ZQITEMSUBSTITUTE WHERE ItemCode = 'P-1'",
        "SELECT UnitCode, PriceErect, MyDescription FROM ZQPriceErect WHERE ItemCode = 'P-1'",
        "SELECT DescGroup, BillDesc, LineNumber FROM ZQITEMBILLDESC WHERE ItemCode = 'P-1' ORDER BY LineNumber",
        "SELECT MyDesc, unitcode, whcode, shelfcode FROM ZQItemCodeForSale WHERE ItemCode = 'P-1'",
        "SELECT StandardCost FROM ZQItemStandardCost WHERE ItemCode = 'P-1'",
        "SELECT ReturnStatus, ShortName, DiscCashCard, StandardCost FROM ZQItem WHERE Code = 'P-1'",
    };
    // Values appear as stored, not as typed: 12.50 reads back as 12.5 and 31/01/2026 as
    // 2026/01/31. Line numbers count from 0. The last column of the ZQItemMatch rows is 0 for
    // items sold together and 1 for those not sold together.
    QStringList expected[] = {
        {"V1|7|12.5|PCS|1|2026/01/01|11|V1-A"},
        {"V1|GIFT|PCS|2|2026/01/31|0"},
        {"CUP|PCS|3|0", "SALT|KG|0|1"},
        {"W-200|PCS|same size"},
        {"BOX|120|list price"},
        {"0|น้ำดื่ม 600 มล.|0", "1|Keep cool|1"},
        {"W6|PCS|W1|S1"},
        {"8.25"},
        {"2|WTR|1|8.25"},
    };
    for (size_t i = 0; i < std::size(checks); ++i)
        EXPECT_EQ(table(checks[i]), expected[i]) << checks[i];

    // Reopened: the grids hold the rows, the stock place its priority.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("P-1")), 1);
    EXPECT_EQ(gridRows(form->MatchPage()->Grid(), 3), QStringList{"CUP||PCS"});
    EXPECT_EQ(gridRows(form->NotMatchPage()->Grid(), 3), QStringList{"SALT||KG"});
    EXPECT_EQ(gridRows(form->BillDescPage()->CodesForSale()->Grid(), 1), QStringList{"W6"});
    // One cost typed once makes one history entry. The repeated queries below also show that
    // saving the same cost again adds no second one.
    EXPECT_EQ(form->StandardCosts().size(), 1);
    EXPECT_EQ(gridRows(form->BalancePage()->Grid(), 4), QStringList{"W1/Store W1|S1/Shelf S1|PCS/PCS unit|40.00"});

    // The clerk sets the priority of the place; the supplier's last purchase
    // (kept by the purchase documents) stays as it was.
    ASSERT_GE(db().Execute(QStringLiteral("UPDATE ZQItemSupplier SET LastBuyPrice = 12.3456")), 0);
    form->BalancePage()->Grid()->SetData(QStringLiteral("2"), CICPageItemBalance::COL_PRIORITY, 0);
    ui->Answer(IDNO);
    ASSERT_EQ(save(), 1) << messages().toStdString();
    // Group 0 of a stored item is its name as the card shows it.
    expected[5] = QStringList{QStringLiteral("0|สินค้า P-1|0"), QStringLiteral("1|Keep cool|1")};
    // The same queries run again after the second save: lines doubled, lost or renumbered by
    // reopening and saving would show here.
    for (size_t i = 0; i < std::size(checks); ++i)
        EXPECT_EQ(table(checks[i]), expected[i]) << "again: " << checks[i];
    // The priority reaches the stock row while its quantity of 40 stays as it was.
    EXPECT_EQ(table("SELECT Qty, ItemPriority FROM ZQStkWarehouse WHERE ItemCode = 'P-1'"), QStringList{"40|2"});
    EXPECT_EQ(table("SELECT LastBuyPrice FROM ZQItemSupplier"), QStringList{"12.3456"});
}

TEST_P(ItemPagesTest, CodesForSaleAreKeptWithoutDescriptionsAndRowsRemovedFromAGridGo)
{
    typeSingleItem("P-2");
    // No billing description is typed for this item, so the code for sale must be stored without
    // depending on one.
    gridRow(form->BillDescPage()->CodesForSale()->Grid(), {"Q1", "PCS", "W1", "S1"});
    gridRow(form->MatchPage()->Grid(), {"CUP", "", "PCS", "1"});
    gridRow(form->MatchPage()->Grid(), {"LID", "", "PCS", "1"});
    gridRow(form->NotMatchPage()->Grid(), {"SALT", "", "KG"});
    ASSERT_EQ(save(), 1) << messages().toStdString();
    EXPECT_EQ(count(QStringLiteral("ZQItemCodeForSale"), QStringLiteral("ItemCode = 'P-2'")), 1);
    ASSERT_EQ(form->LoadRecord(QStringLiteral("P-2")), 1);
    // Row 0 is CUP, the first line typed. Both grids are stored in ZQItemMatch and told apart only
    // by MatchStatus, so a delete that ignored the status would take SALT as well.
    form->MatchPage()->Grid()->DeleteRow(0);
    ui->Answer(IDNO);
    ASSERT_EQ(save(), 1) << messages().toStdString();
    // Removing a line sold together leaves the line not sold together alone.
    EXPECT_EQ(table("SELECT MatchCode, MatchStatus FROM ZQItemMatch ORDER BY MatchStatus"), (QStringList{"LID|0", "SALT|1"}));
}

TEST_P(ItemPagesTest, ReceivePlacesKeepTheGridOrder)
{
    put(QStringLiteral("ZQRECEIVEMASTER"), {{"Code", "RP1"}, {"Name", "Dock 1"}});
    put(QStringLiteral("ZQRECEIVEMASTER"), {{"Code", "RP2"}, {"Name", "Dock 2"}});
    typeSingleItem("P-3");
    // The cells are the code, the priority and the warehouse flag. Priority and line number are
    // separate columns: RP1 has priority 1 but line number 0.
    gridRow(form->ReceivePointPage()->Grid(), {"RP1", "1", "1"});
    gridRow(form->ReceivePointPage()->Grid(), {"RP2", "2", "0"});
    gridRow(form->ShelfByUnitPage()->Grid(), {"W1", "S1", "1", "PCS", "10", "50"});
    // The row ends after the unit; the minimum and maximum left out are stored as 0.
    gridRow(form->ShelfByUnitPage()->Grid(), {"W2", "", "2", "BOX"});
    ASSERT_EQ(save(), 1) << messages().toStdString();
    EXPECT_EQ(table("SELECT Code, Priority, IsWarehouse, LineNumber FROM ZQRECPOINT WHERE ProductCode = 'P-3' ORDER BY LineNumber"),
              (QStringList{"RP1|1|1|0", "RP2|2|0|1"}));
    EXPECT_EQ(table("SELECT WHCode, ShelfCode, UnitCode, MinAmount, MaxAmount FROM ZQRECPRODUCT ORDER BY LineNumber"),
              (QStringList{"W1|S1|PCS|10|50", "W2||BOX|0|0"}));
    // The first receive point moved below the second: the next load shows the new order.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("P-3")), 1);
    CBInputListWnd* g = form->ReceivePointPage()->Grid();
    // The cells and the shadow data are copied before the delete, because afterwards row 0 is RP2.
    // Retyping puts RP1 in row 1, and only then can its shadow data be set there.
    const QStringList first{g->GetData(0, 0), g->GetData(1, 0), g->GetData(2, 0)};
    const QString firstRow = g->GetShadowData(0, 0);
    g->DeleteRow(0);
    gridRow(g, first);
    g->SetShadowData(firstRow, 0, 1);
    ui->Answer(IDNO);
    ASSERT_EQ(save(), 1) << messages().toStdString();
    ASSERT_EQ(form->LoadRecord(QStringLiteral("P-3")), 1);
    // The priorities moved with their rows, so RP2 with priority 2 now stands before RP1 with
    // priority 1. The load therefore follows the order of the grid and not the priority.
    EXPECT_EQ(gridRows(form->ReceivePointPage()->Grid(), 1), (QStringList{"RP2", "RP1"}));
    // Moving a line must neither leave its old row behind nor add a third.
    EXPECT_EQ(count(QStringLiteral("ZQRECPOINT")), 2);
}

// The tests further down run as well: GoogleTest joins TEST_P definitions with their instantiation
// when it registers the tests at start-up, whatever their order in the file.
ZQ_INSTANTIATE_DB_TEST(ItemPagesTest);

// The pages that name other items and suppliers: a code typed or picked
// brings its name (the sale unit and one of it where sold together), an item
// code that is no item is refused and its cells emptied, and a reopened item
// shows the names again.
TEST_P(ItemPagesTest, LinkedItemsAndSuppliersAreNamedAndUnknownItemsRefused)
{
    using namespace ZQFormDriver;
    // ResMode belongs to the application and outlives the card, so the value found here is put
    // back at the end of the test.
    const int resMode = ZQApp().ResMode;
    ZQApp().ResMode = 0; // names in the first language
    // The sale unit BOX differs from the PCS used elsewhere, so a BOX in a grid shows that the
    // unit came from this item.
    put(QStringLiteral("ZQItem"), {{"Code", "CUP"}, {"Name1", "Cup"}, {"Name2", "Cup (en)"}, {"DefSaleUnitCode", "BOX"}});
    put(QStringLiteral("ZQAP"), {{"Code", "V1"}, {"Name1", "Vendor one"}});
    // The lists opened with F4 are described by these two tables: one row names the table and its
    // sort order, the other the column to show. Items and suppliers each need their own key.
    for (const auto& [key, table] : {std::pair{"ItemTransConfig", "ZQItem"}, std::pair{"ApTransConfig", "ZQAP"}}) {
        put(QStringLiteral("ZQSysTRFormat"), {{"TransKey", key}, {"MainTable", table}, {"JoinTable", table},
                                              {"SortBy", QStringLiteral("%1.Code").arg(QString::fromLatin1(table))}});
        put(QStringLiteral("ZQSysTRFind"), {{"TransKey", key}, {"FieldName", QStringLiteral("%1.Code").arg(QString::fromLatin1(table))},
                                            {"ColText", "Code"}, {"ColWidth", 100}, {"LineNumber", 0}});
    }
    typeSingleItem("P-4");
    CBInputListWnd* match = form->MatchPage()->Grid();
    TypeCell(match, 0, 0, QStringLiteral("CUP"));
    EXPECT_EQ(gridRows(match, 4), QStringList{"CUP|Cup|BOX|1.00"});
    // A quantity is set before the unknown code is typed, to show how far the refusal reaches:
    // code, name and unit are emptied and the 5 stays.
    match->SetData(QStringLiteral("5"), 3, 1);
    TypeCell(match, 0, 1, QStringLiteral("NOPE"));
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("NOT_SEEITEMCODE")));
    EXPECT_EQ(QStringList({match->GetData(0, 1), match->GetData(1, 1), match->GetData(2, 1), match->GetData(3, 1)}).join('|'),
              QStringLiteral("|||5")) << "the quantity is left";

    CBInputListWnd* notMatch = form->NotMatchPage()->Grid();
    TypeCell(notMatch, 0, 0, QStringLiteral("CUP"));
    EXPECT_EQ(gridRows(notMatch, 3), QStringList{"CUP|Cup|BOX"});

    // A substitute typed by hand is not looked up; one picked brings its name only.
    CBInputListWnd* subst = form->SubstitutePage()->Grid();
    // Typing leaves the name empty even though CUP exists, unlike in the two grids above.
    TypeCell(subst, 0, 0, QStringLiteral("CUP"));
    EXPECT_EQ(gridRows(subst, 3), QStringList{"CUP||"});
    subst->setFocus();
    subst->Select(0, 1);
    // The choice is queued before F4 is sent, because the key opens the list and the answer is
    // taken while it is open.
    answerFindList(QStringLiteral("CUP"));
    Send(subst, Qt::Key_F4, QString());
    // The typed line is row 0 and the picked one row 1. value(1) gives an empty text if that row
    // is missing, so the comparison fails without stopping the test.
    EXPECT_EQ(gridRows(subst, 3).value(1), QStringLiteral("CUP|Cup|"));

    CBInputListWnd* promo = form->SupplierItemsPage()->Grid();
    TypeCell(promo, 0, 0, QStringLiteral("V1"));
    TypeCell(promo, 2, 0, QStringLiteral("CUP"));
    TypeCell(promo, 0, 1, QStringLiteral("NOBODY"));
    // The match grid has already raised this same message. Without clearing, the check below would
    // pass even if this grid said nothing.
    ui->Clear();
    TypeCell(promo, 2, 1, QStringLiteral("NOPE"));
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("NOT_SEEITEMCODE")));
    EXPECT_EQ(gridRows(promo, 4), (QStringList{"V1|Vendor one|CUP|Cup", "NOBODY|||"})) << "an unknown supplier is kept";

    CBInputListWnd* suppliers = form->SupplierPricePage()->Grid();
    suppliers->setFocus();
    suppliers->Select(0, 0);
    answerFindList(QStringLiteral("V1"));
    Send(suppliers, Qt::Key_F4, QString());
    EXPECT_EQ(suppliers->GetData(0, 0), QStringLiteral("V1"));
    // The supplier's name is shown in a field of the page and not in a column of the grid.
    EXPECT_EQ(form->SupplierPricePage()->GetDlgItemText(1001), QStringLiteral("Vendor one"));

    ASSERT_EQ(save(), 1) << messages().toStdString();
    ASSERT_EQ(form->LoadRecord(QStringLiteral("P-4")), 1);
    // The second line, which had a quantity but no code, was not stored.
    EXPECT_EQ(gridRows(form->MatchPage()->Grid(), 2), QStringList{"CUP|Cup"});
    // Both substitutes now show the name, the typed one too, since loading looks names up for each
    // stored code.
    EXPECT_EQ(gridRows(form->SubstitutePage()->Grid(), 2), (QStringList{"CUP|Cup", "CUP|Cup"}));
    EXPECT_EQ(gridRows(form->SupplierItemsPage()->Grid(), 4), (QStringList{"V1|Vendor one|CUP|Cup", "NOBODY|||"}));
    ZQApp().ResMode = resMode;
}

// Buy prices the clerk may not see are neither shown nor changed by a save.
TEST_P(ItemPagesTest, HiddenBuyPricesAreWrittenBackAsStored)
{
    put(QStringLiteral("ZQItem"), {{"Code", "P-5"}, {"Name1", "Five"}, {"DefStkUnitCode", "PCS"}, {"DefSaleWHCode", "W1"},
                                   {"DefSaleShelf", "S1"}});
    put(QStringLiteral("ZQItemWarehouse"), {{"ItemCode", "P-5"}, {"WHCode", "W1"}, {"ShelfCode", "S1"}});
    put(QStringLiteral("ZQItemSupplier"), {{"ItemCode", "P-5"}, {"ApCode", "V1"}, {"BuyPrice", 12.5}, {"ProBuyPrice", 11.25},
                                           {"UnitCode", "PCS"}});
    // The options are set before a new card is made, so they hold from its construction on.
    ZQItemOptions::Get().costFigures = false;
    ZQItemOptions::Get().priceList = false;
    form = std::make_unique<CICFrmItemMaster>();
    form->InitialUpdate();
    ASSERT_EQ(form->LoadRecord(QStringLiteral("P-5")), 1);
    CBInputListWnd* g = form->SupplierPricePage()->Grid();
    EXPECT_EQ(g->GetData(2, 0), QString());
    EXPECT_EQ(g->GetData(9, 0), QString());
    // Another cell of the same row is changed, so the row has to be written while its price cells
    // are empty. Writing the grid as shown would replace 12.5 and 11.25.
    g->SetData(QStringLiteral("9"), 6, 0);
    ui->Answer(IDNO);
    ASSERT_EQ(save(), 1) << messages().toStdString();
    EXPECT_EQ(table("SELECT BuyPrice, ProBuyPrice, PriorityIndex FROM ZQItemSupplier"), QStringList{"12.5|11.25|9"});
}

// Colours, user and customer groups, styles and sizes are picked from their
// tables, several at once, and the vendor from the suppliers.
TEST_P(ItemPagesTest, CodesOfTheFieldPagesArePickedFromTheirTables)
{
    using C = CICPageItemClass;
    using S = CICPageItemStatus;
    for (const char* c : {"RED", "BLUE"})
        put(QStringLiteral("ZQItemColor"), {{"Code", c}, {"Name", QStringLiteral("colour %1").arg(QString::fromLatin1(c))}});
    for (const char* g : {"U1", "U2"})
        put(QStringLiteral("ZQUserGroup"), {{"Code", g}, {"Name", "users"}});
    put(QStringLiteral("ZQARGroup"), {{"Code", "G1"}, {"Name", "retail"}});
    put(QStringLiteral("ZQItemSize"), {{"Code", "XL"}, {"Name", "extra large"}});
    put(QStringLiteral("ZQItemstyle"), {{"Code", "ST1"}, {"Name", "plain"}});
    put(QStringLiteral("ZQAP"), {{"Code", "V1"}, {"Name1", "Vendor one"}});
    // The vendor is chosen from a find list, which needs its description in these two tables.
    put(QStringLiteral("ZQSysTRFormat"), {{"TransKey", "ApTransConfig"}, {"MainTable", "ZQAP"}, {"JoinTable", "ZQAP"},
                                          {"SortBy", "ZQAP.Code"}});
    put(QStringLiteral("ZQSysTRFind"), {{"TransKey", "ApTransConfig"}, {"FieldName", "ZQAP.Code"}, {"ColText", "Code"},
                                        {"ColWidth", 100}, {"LineNumber", 0}});
    // Ticks the rows of the next multiple choice whose code is given.
    auto tick = [this](QStringList codes) {
        // The codes are captured by value, because the handler runs later, when the dialog opens,
        // and the parameter is gone by then.
        ui->AnswerModal([codes](QDialog* d) { return ZQFormDriver::TickListRows(d, codes); });
    };
    typeSingleItem("P-6");
    // Several picks are joined by commas into one column: RED and BLUE become "RED,BLUE". The
    // field shows the same text that the save stores, so one value serves both checks.
    const struct {
        ZQControlHost* page;
        int id;
        QStringList picked;
        const char* column;
        const char* stored;
    } cases[] = {
        {form->ClassPage(), C::IDC_COLOR, {"RED", "BLUE"}, "ColorCode", "RED,BLUE"},
        {form->StatusPage(), S::IDC_USERGROUP, {"U1", "U2"}, "UserGroup", "U1,U2"},
        {form->StatusPage(), S::IDC_CUSTGROUP, {"G1"}, "CustGroup", "G1"},
        {form->StatusPage(), S::IDC_SIZE, {"XL"}, "MySize", "XL"},
        {form->StatusPage(), S::IDC_CLASS, {"ST1"}, "MyClass", "ST1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // The ticks are queued first, since pressing the button opens the dialog that uses them.
        tick(c.picked);
        ZQField(*c.page, c.id)->PressButton();
        EXPECT_EQ(ZQField(*c.page, c.id)->GetData(), QString::fromLatin1(c.stored));
    }
    // The vendor is a single choice from the find list, so it is kept out of the table of multiple
    // choices.
    answerFindList(QStringLiteral("V1"));
    ZQField(*form->StatusPage(), S::IDC_VENDER)->PressButton();
    ASSERT_EQ(save(), 1) << messages().toStdString();
    for (const auto& c : cases)
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM ZQItem WHERE Code = 'P-6'").arg(QString::fromLatin1(c.column))),
                  QString::fromLatin1(c.stored));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VenderCode FROM ZQItem WHERE Code = 'P-6'")), QStringLiteral("V1"));
}

// The lots of an item with their unit cost; an age typed shows the expiry.
TEST_P(ItemPagesTest, LotsShowTheirCostAndAnAgeGivesTheExpiry)
{
    using L = CICPageItemLot;
    put(QStringLiteral("ZQItem"), {{"Code", "P-7"}, {"Name1", "Seven"}, {"DefStkUnitCode", "PCS"}});
    // L2 is inserted before L1, so finding L1 in row 0 shows that the page sorts by lot and does
    // not follow the order of insertion.
    put(QStringLiteral("ZQLotMaster"), {{"ItemCode", "P-7"}, {"LotNumber", "L2"}, {"WHCode", "W1"}, {"ShelfCode", "S1"},
                                        {"ProduceDate", "2026/01/01"}, {"BalQty", 4}, {"BalAmount", 10}});
    put(QStringLiteral("ZQLotMaster"), {{"ItemCode", "P-7"}, {"LotNumber", "L1"}, {"BalQty", 0}, {"BalAmount", 0}});
    ASSERT_EQ(form->LoadRecord(QStringLiteral("P-7")), 1);
    CBInputListWnd* g = form->LotPage()->Grid();
    ASSERT_EQ(g->GetRecordCount(), 2);
    EXPECT_EQ(g->GetData(L::COL_LOT, 0), QStringLiteral("L1")) << "in lot order";
    // The unit cost is the balance amount divided by the balance quantity: 10 / 4 = 2.50. A lot
    // with no quantity left shows 0.00 instead of dividing by zero.
    EXPECT_EQ(QStringList({g->GetData(L::COL_WH, 1), g->GetData(L::COL_SHELF, 1), g->GetData(L::COL_COST, 1),
                           g->GetData(L::COL_COST, 0)}),
              (QStringList{"W1/Store W1", "S1/Shelf S1", "2.50", "0.00"}));
    // The expiry is the production date plus the age in days: 1 January 2026 plus 30 gives 31
    // January.
    ZQFormDriver::TypeCell(g, L::COL_AGE, 1, QStringLiteral("30"));
    EXPECT_EQ(g->GetData(L::COL_EXPIRE, 1), XDateShow(QDate(2026, 1, 31)));
    ZQFormDriver::TypeCell(g, L::COL_AGE, 0, QStringLiteral("30"));
    EXPECT_EQ(g->GetData(L::COL_EXPIRE, 0), QString()) << "no production date";

    // The clerk who may not see costs sees neither cost nor value.
    ZQItemOptions::Get().costFigures = false;
    ASSERT_EQ(form->LoadRecord(QStringLiteral("P-7")), 1);
    // Row 1 is L2, whose cost and amount are not zero. Joining the two cells checks in one step
    // that both are empty.
    EXPECT_EQ(g->GetData(L::COL_COST, 1) + g->GetData(L::COL_BALAMOUNT, 1), QString());
}

// The first billing description is the item's name in group 0; without any,
// the name is written as the one line; a group is a number.
TEST_P(ItemPagesTest, BillingDescriptionsStartWithTheItemsName)
{
    typeSingleItem("P-8");
    ASSERT_EQ(save(), 1) << messages().toStdString();
    EXPECT_EQ(table("SELECT DescGroup, BillDesc, LineNumber FROM ZQITEMBILLDESC WHERE ItemCode = 'P-8'"),
              QStringList{"0|สินค้า P-8|0"});
    ASSERT_EQ(form->LoadRecord(QStringLiteral("P-8")), 1);
    CBInputListWnd* g = form->BillDescPage()->Grid();
    // Row 0 holds the name line written by the first save, so the new line is typed in row 1. A
    // group that is not a plain number is refused and the cell is emptied.
    ZQFormDriver::TypeCell(g, 0, 1, QStringLiteral("2x"));
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("PLEASE_INSERT_DIGI")));
    EXPECT_EQ(g->GetData(0, 1), QString());
    ZQFormDriver::TypeCell(g, 0, 1, QStringLiteral("2"));
    g->SetData(QStringLiteral("Keep dry"), 1, 1);
    // The description was set directly in the cell, so the row is appended only if the grid does
    // not count it yet.
    if (g->GetRecordCount() < 2)
        g->AppendRow();
    // Only the name on the general page is changed, not the billing line. The line of group 0 must
    // still follow it when the card is saved.
    type(*form->General(), CICPageItemGeneral::IDC_NAME1, QStringLiteral("Renamed"));
    ui->Answer(IDNO);
    ASSERT_EQ(save(), 1) << messages().toStdString();
    EXPECT_EQ(table("SELECT DescGroup, BillDesc, LineNumber FROM ZQITEMBILLDESC WHERE ItemCode = 'P-8' ORDER BY LineNumber"),
              (QStringList{"0|Renamed|0", "2|Keep dry|1"}));
}

// The stock of the item by warehouse, in its stock unit when it keeps several.
TEST_P(ItemPagesTest, StockByWarehouseIsShownInTheStockUnit)
{
    put(QStringLiteral("ZQItem"), {{"Code", "P-9"}, {"Name1", "Nine"}, {"UnitType", 1}, {"DefStkUnitCode", "BOX"}});
    // One BOX is 12 PCS, and the stock below is kept in PCS: 24 becomes 2.00 boxes and 6 becomes
    // 0.50.
    put(QStringLiteral("ZQStkPacking"), {{"ItemCode", "P-9"}, {"UnitCode", "BOX"}, {"Rate1", 12}, {"Rate2", 1}});
    put(QStringLiteral("ZQStkPacking"), {{"ItemCode", "P-9"}, {"UnitCode", "PCS"}, {"Rate1", 1}, {"Rate2", 1}});
    put(QStringLiteral("ZQStkWarehouse"), {{"ItemCode", "P-9"}, {"WHCode", "W1"}, {"UnitCode", "PCS"}, {"Qty", 24},
                                           {"DocDate", "2026/02/01"}});
    put(QStringLiteral("ZQStkWarehouse"), {{"ItemCode", "P-9"}, {"WHCode", "W2"}, {"UnitCode", "PCS"}, {"Qty", 6}});
    // P-10 sets no UnitType and has no packing rows; its 24 pieces are shown unchanged.
    put(QStringLiteral("ZQItem"), {{"Code", "P-10"}, {"Name1", "Ten"}, {"DefStkUnitCode", "PCS"}});
    put(QStringLiteral("ZQStkWarehouse"), {{"ItemCode", "P-10"}, {"WHCode", "W1"}, {"UnitCode", "PCS"}, {"Qty", 24}});
    const struct {
        const char* item;
        QStringList shown;
    } cases[] = {
        {"P-9", {"W1/Store W1|BOX/BOX unit|2.00|2026/02/01", "W2/Store W2|BOX/BOX unit|0.50|"}},
        {"P-10", {"W1/Store W1|PCS/PCS unit|24.00|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_EQ(form->LoadRecord(QString::fromLatin1(c.item)), 1);
        QStringList shown;
        // The handler fills shown by reference, which is sound because it runs inside click()
        // below, while the variable still exists. If the dialog never opened, shown would stay
        // empty and the comparison would fail.
        ui->AnswerModal([&shown](QDialog* d) {
            auto* dlg = qobject_cast<CICDlgBalanceByWarehouse*>(d);
            // An ASSERT cannot stand here, since it returns without a value and this handler must
            // return an int. The null check after it does the guarding.
            EXPECT_NE(dlg, nullptr);
            if (dlg)
                shown = gridRows(dlg->Grid(), 4);
            return int(IDCANCEL);
        });
        form->BalancePage()->GetDlgItemT<QPushButton>(CICPageItemBalance::IDC_BYWAREHOUSE)->click();
        EXPECT_EQ(shown, c.shown);
    }
}

// The shelf list of a warehouse line offers the shelves of that warehouse.
TEST_P(ItemPagesTest, ShelvesOfAWarehouseLineAreThoseOfItsWarehouse)
{
    put(QStringLiteral("ZQShelf"), {{"Code", "A1"}, {"Name", "aisle 1"}, {"WHCode", "W1"}});
    put(QStringLiteral("ZQShelf"), {{"Code", "B1"}, {"Name", "bay 1"}, {"WHCode", "W2"}});
    CBInputListWnd* g = form->WarehousePage()->Grid();
    gridRow(g, {"W1", ""});
    gridRow(g, {"", ""});
    // Row 0 names W1 and is offered only A1. Row 1 has no warehouse, so the list is not narrowed
    // and shows the shelves of both warehouses along with S1 and S2.
    const struct {
        int row;
        QStringList offered;
    } cases[] = {{0, {"A1"}}, {1, {"S1", "S2", "A1", "B1"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        g->setFocus();
        g->Select(CICPageItemWarehouse::COL_SHELF, c.row);
        ZQFormDriver::Send(g, Qt::Key_F4, QString());
        // F4 opens the list as the cell's editor, so the combo box exists only from here until
        // Escape.
        auto* box = qobject_cast<QComboBox*>(g->ActiveEditor());
        ASSERT_NE(box, nullptr);
        QStringList offered;
        for (int i = 0; i < box->count(); ++i)
            if (!box->itemData(i).toString().isEmpty())
                offered << box->itemData(i).toString();
        EXPECT_EQ(offered, c.offered);
        // Escape closes the editor without choosing, so the next case starts from a closed cell.
        ZQFormDriver::Send(box, Qt::Key_Escape, QString());
    }
}
