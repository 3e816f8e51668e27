// The side pages of the item card: suppliers and their promotions, items sold
// together and not, substitutes, erected prices, billing descriptions with the
// codes for sale, the standard-cost history and the priorities of the stock
// places, each saved, reopened equal and saved again without drifting.

#include "ItemsFixture.h"

class ItemPagesTest : public ItemsTest {
protected:
    void typeSides()
    {
        CICFrmItemMaster& f = *form;
        gridRow(f.SupplierPricePage()->Grid(), {"V1", "7", "12.50", "PCS", "cash", "net 30", "1", "01/01/2026", "31/01/2026",
                                                 "11", "V1-A", "Water at V1"});
        gridRow(f.SupplierItemsPage()->Grid(), {"V1", "GIFT", "PCS", "2", "01/01/2026", "31/01/2026"});
        gridRow(f.MatchPage()->Grid(), {"CUP", "PCS", "3"});
        gridRow(f.NotMatchPage()->Grid(), {"SALT", "KG"});
        gridRow(f.SubstitutePage()->Grid(), {"W-200", "PCS", "same size"});
        gridRow(f.PriceErectPage()->Grid(), {"BOX", "120", "list price"});
        gridRow(f.BillDescPage()->Grid(), {"0", "น้ำดื่ม 600 มล."});
        gridRow(f.BillDescPage()->Grid(), {"1", "Keep cool"});
        gridRow(f.BillDescPage()->CodesForSale()->Grid(), {"W6", "PCS", "W1", "S1"});
    }
    QStringList table(const char* sql) { return rows(QString::fromLatin1(sql)); }
};

TEST_P(ItemPagesTest, EverySidePageIsSavedReopenedEqualAndSavedAgainWithoutDrifting)
{
    put(QStringLiteral("ZQSTKLocation"), {{"ItemCode", "P-1"}, {"WHCode", "W1"}, {"ShelfCode", "S1"}, {"UnitCode", "PCS"}, {"Qty", 40}});
    put(QStringLiteral("ZQStkWarehouse"),
        {{"ItemCode", "P-1"}, {"WHCode", "W1"}, {"ShelfCode", "S1"}, {"UnitCode", "PCS"}, {"Qty", 40}, {"ItemPriority", 0}});
    typeSingleItem("P-1");
    choose(*form->General(), CICPageItemGeneral::IDC_COSTTYPE, 2);
    type(*form->General(), CICPageItemGeneral::IDC_STDCOST, QStringLiteral("8.25"));
    choose(*form->ReturnPage(), CICPageItemReturn::IDC_RETSTATUS, 2);
    type(*form->ReturnPage(), CICPageItemReturn::IDC_SHORTNAME, QStringLiteral("WTR"));
    form->ReturnPage()->CheckDlgButton(CICPageItemReturn::IDC_CASHCARD, true);
    typeSides();
    ASSERT_EQ(save(), 1) << messages().toStdString();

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
    const QStringList expected[] = {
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
    EXPECT_EQ(gridRows(form->MatchPage()->Grid(), 2), QStringList{"CUP|PCS"});
    EXPECT_EQ(gridRows(form->NotMatchPage()->Grid(), 2), QStringList{"SALT|KG"});
    EXPECT_EQ(gridRows(form->BillDescPage()->CodesForSale()->Grid(), 1), QStringList{"W6"});
    EXPECT_EQ(form->StandardCosts().size(), 1);
    EXPECT_EQ(gridRows(form->BalancePage()->Grid(), 4), QStringList{"W1/Store W1|S1/Shelf S1|PCS/PCS unit|40.00"});

    // The clerk sets the priority of the place; the supplier's last purchase
    // (kept by the purchase documents) stays as it was.
    ASSERT_GE(db().Execute(QStringLiteral("UPDATE ZQItemSupplier SET LastBuyPrice = 12.3456")), 0);
    form->BalancePage()->Grid()->SetData(QStringLiteral("2"), CICPageItemBalance::COL_PRIORITY, 0);
    ui->Answer(IDNO);
    ASSERT_EQ(save(), 1) << messages().toStdString();
    for (size_t i = 0; i < std::size(checks); ++i)
        EXPECT_EQ(table(checks[i]), expected[i]) << "again: " << checks[i];
    EXPECT_EQ(table("SELECT Qty, ItemPriority FROM ZQStkWarehouse WHERE ItemCode = 'P-1'"), QStringList{"40|2"});
    EXPECT_EQ(table("SELECT LastBuyPrice FROM ZQItemSupplier"), QStringList{"12.3456"});
}

TEST_P(ItemPagesTest, CodesForSaleAreKeptWithoutDescriptionsAndRowsRemovedFromAGridGo)
{
    typeSingleItem("P-2");
    gridRow(form->BillDescPage()->CodesForSale()->Grid(), {"Q1", "PCS", "W1", "S1"});
    gridRow(form->MatchPage()->Grid(), {"CUP", "PCS", "1"});
    gridRow(form->MatchPage()->Grid(), {"LID", "PCS", "1"});
    gridRow(form->NotMatchPage()->Grid(), {"SALT", "KG"});
    ASSERT_EQ(save(), 1) << messages().toStdString();
    EXPECT_EQ(count(QStringLiteral("ZQItemCodeForSale"), QStringLiteral("ItemCode = 'P-2'")), 1);
    ASSERT_EQ(form->LoadRecord(QStringLiteral("P-2")), 1);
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
    gridRow(form->ReceivePointPage()->Grid(), {"RP1", "1", "1"});
    gridRow(form->ReceivePointPage()->Grid(), {"RP2", "2", "0"});
    gridRow(form->ShelfByUnitPage()->Grid(), {"W1", "S1", "1", "PCS", "10", "50"});
    gridRow(form->ShelfByUnitPage()->Grid(), {"W2", "", "2", "BOX"});
    ASSERT_EQ(save(), 1) << messages().toStdString();
    EXPECT_EQ(table("SELECT Code, Priority, IsWarehouse, LineNumber FROM ZQRECPOINT WHERE ProductCode = 'P-3' ORDER BY LineNumber"),
              (QStringList{"RP1|1|1|0", "RP2|2|0|1"}));
    EXPECT_EQ(table("SELECT WHCode, ShelfCode, UnitCode, MinAmount, MaxAmount FROM ZQRECPRODUCT ORDER BY LineNumber"),
              (QStringList{"W1|S1|PCS|10|50", "W2||BOX|0|0"}));
    // The first receive point moved below the second: the next load shows the new order.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("P-3")), 1);
    CBInputListWnd* g = form->ReceivePointPage()->Grid();
    const QStringList first{g->GetData(0, 0), g->GetData(1, 0), g->GetData(2, 0)};
    const QString firstRow = g->GetShadowData(0, 0);
    g->DeleteRow(0);
    gridRow(g, first);
    g->SetShadowData(firstRow, 0, 1);
    ui->Answer(IDNO);
    ASSERT_EQ(save(), 1) << messages().toStdString();
    ASSERT_EQ(form->LoadRecord(QStringLiteral("P-3")), 1);
    EXPECT_EQ(gridRows(form->ReceivePointPage()->Grid(), 1), (QStringList{"RP2", "RP1"}));
    EXPECT_EQ(count(QStringLiteral("ZQRECPOINT")), 2);
}

ZQ_INSTANTIATE_DB_TEST(ItemPagesTest);
