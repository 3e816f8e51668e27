// The printed purchase order's line table by the company's print settings:
// lines summed by item, items printed by their bill descriptions of the
// supplier's group, item names as typed, and the quantity and price in the
// item's second unit. Then the supplier chosen from its lookup list, and the
// list closed without a choice.

#include "CZQTableItem.h"
#include "PurchaseFixture.h"
#include "ZQTestPicker.h"

namespace {

// Each test keys an order through the form, saves and loads it, and then compares what would be
// printed, or what the supplier list fills in, with literal rows. The print tests depend on an
// order of calls: the saved order is loaded, its form rowset opened and its main table reopened
// before MAIN_DETAIL is read. Company settings, item names and bill descriptions are changed
// directly in the database, while the form stays open on the same order. Dialog answers are queued
// in a ZQScriptedUi before the action that opens the dialog.
class PurchaseOrderPrintTest : public PurchaseFixture {
protected:
    // PO0901: 3 and 4 pens at 6, a text line, 2 books at 20; reopened for printing.
    void keyAndPrintOrder()
    {
        ZQScriptedUi ui;
        keyHeader("PO0901");
        typeCell(PO::ColItem, 0, "PEN");
        typeCell(PO::ColQty, 0, "3");
        typeCell(PO::ColItem, 1, "PEN");
        typeCell(PO::ColQty, 1, "4");
        typeCell(PO::ColItem, 2, ".");
        // No quantity or price is given to this row, so it prints zeros and takes no line number.
        form->Grid()->SetData(QStringLiteral("deliver before noon"), PO::ColName, 2);
        form->Grid()->SetShadowData(QStringLiteral("deliver before noon"), PO::ShDesc, 2);
        typeCell(PO::ColItem, 3, "BOOK");
        typeCell(PO::ColQty, 3, "2");
        // An ASSERT that fails here ends only this helper, not the test that called it.
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
        ASSERT_EQ(form->LoadRecord("PO0901"), 1);
        ASSERT_GT(form->OpenFormRowset("DocNo", "PO0901", "PO0901"), 0);
        ASSERT_EQ(form->ReOpenMainTable(0), 1);
    }
    // The printed rows, "NO|ITEMNAME|QTY|AMOUNT" each.
    QStringList printed() { return printedRows(*form, QStringLiteral("MAIN_DETAIL"), {"NO", "ITEMNAME", "QTY", "AMOUNT"}); }
};

TEST_P(PurchaseOrderPrintTest, LinesPrintByTheCompanysPrintSettings)
{
    // Pens have two descriptions in the supplier's group 2 and one in group 0.
    exec("UPDATE ZQAP SET ItemDescGroup = 2 WHERE Code = 'S1'");
    // The group 0 text is a decoy: the supplier is in group 2, so "Pen, any" must appear in none
    // of the expected rows.
    exec("INSERT INTO ZQITEMBILLDESC (ItemCode, DescGroup, BillDesc, LineNumber) VALUES"
         " ('PEN', 2, 'Blue ink', 0), ('PEN', 2, 'Fine tip', 1), ('PEN', 0, 'Pen, any', 0)");
    keyAndPrintOrder();
    // The text row has an empty number but zero amounts, unlike the extra description rows below,
    // whose quantity and amount are empty.
    const QString text = QStringLiteral("|deliver before noon|0.00|0.00");
    struct Case {
        const char* name;
        int sum, descriptions, editName;
        const char* typedName; // the first line's name as stored
        QStringList rows;
    };
    // Summing joins the pens into 3 + 4 = 7 and 18 + 24 = 42, and the expected rows then run by
    // item code: ".", BOOK, PEN. In the fourth case the stored name "Blue pen" splits the pens
    // again, although both rows still print "Pen" because editName is 0. In the last case editName
    // wins over the bill descriptions.
    const Case cases[] = {
        {"as ordered", 0, 0, 0, "Pen", {"1|Pen|3.00|18.00", "2|Pen|4.00|24.00", text, "3|Book|2.00|40.00"}},
        {"summed by item, price, unit and warehouse", 1, 0, 0, "Pen", {text, "1|Book|2.00|40.00", "2|Pen|7.00|42.00"}},
        {"bill descriptions of the supplier's group",
         0,
         1,
         0,
         "Pen",
         {"1|Blue ink|3.00|18.00", "|Fine tip||", "2|Blue ink|4.00|24.00", "|Fine tip||", text, "3|Book|2.00|40.00"}},
        {"a typed name keeps its line apart", 1, 0, 0, "Blue pen",
         {text, "1|Book|2.00|40.00", "2|Pen|3.00|18.00", "3|Pen|4.00|24.00"}},
        {"names as typed, no descriptions", 0, 1, 1, "Blue pen",
         {"1|Blue pen|3.00|18.00", "2|Pen|4.00|24.00", text, "3|Book|2.00|40.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes all three settings and the stored name, so no case inherits a value
        // from the one before.
        exec("UPDATE ZQConfigurations SET IsSumPo = ?, BillDetailDesc = ?, IsEditItemName = ?", {c.sum, c.descriptions, c.editName});
        exec("UPDATE ZQPurchaseOrderSub SET ItemName = ? WHERE DocNo = 'PO0901' AND LineNumber = 0", {c.typedName});
        EXPECT_EQ(printed(), c.rows);
    }
    // The page count of bill descriptions counts the description rows of the supplier's group.
    EXPECT_EQ(form->GetMaxDataFromMainTable(0, form->PrintRowset()), 4);
    // The count is 4 because each of the two pen lines has two descriptions in group 2. It must
    // stay 4 with the setting off, so it does not depend on BillDetailDesc.
    exec("UPDATE ZQConfigurations SET BillDetailDesc = 0");
    EXPECT_EQ(form->GetMaxDataFromMainTable(0, form->PrintRowset()), 4);
    // With group 2 gone the count is 0 even with the setting on: the remaining group 0 row is no
    // fallback.
    exec("DELETE FROM ZQITEMBILLDESC WHERE DescGroup = 2");
    exec("UPDATE ZQConfigurations SET BillDetailDesc = 1");
    EXPECT_EQ(form->GetMaxDataFromMainTable(0, form->PrintRowset()), 0);
}

TEST_P(PurchaseOrderPrintTest, SecondUnitPrintsTheQuantityAndTheSuppliersPriceInIt)
{
    // A box holds 12 pens; the supplier sells boxes at 65.
    exec("INSERT INTO ZQItemUnit (Code, Name) VALUES ('BOX', 'Box')");
    // 24 pens at 12 to the box give the expected 2.00 boxes.
    exec("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, UseFlag, UseForm) VALUES"
         " ('PEN', 'PCS', 1, 1, 1, 1), ('PEN', 'BOX', 12, 1, 1, 1)");
    // The 65 is deliberately not 12 times the pen price of 6, which would be 72, so the check
    // tells the supplier's own box price from a converted one.
    exec("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice, ProStartDate, ProStopDate) VALUES"
         " ('PEN', 'S1', 'BOX', 65, 0, '2026/01/01', '2026/12/31')");
    ZQScriptedUi ui;
    keyHeader("PO0902");
    typeCell(PO::ColItem, 0, "PEN");
    typeCell(PO::ColQty, 0, "24");
    typeCell(PO::ColItem, 1, "BOOK");
    typeCell(PO::ColQty, 1, "1");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    ASSERT_EQ(form->LoadRecord("PO0902"), 1);
    ASSERT_GT(form->OpenFormRowset("DocNo", "PO0902", "PO0902"), 0);
    ASSERT_EQ(form->ReOpenMainTable(0), 1);
    const QStringList vars = {"ITEMNAMEUNIT2", "UNITNAME2", "QTYUNIT2", "PRICEUNIT2"};
    CZQTableItem t("MAIN_DETAIL", vars);
    ASSERT_EQ(form->TableData(&t, "MAIN_DETAIL"), 1);
    // The loop below reads exactly two rows, so a different count has to stop the test here.
    ASSERT_EQ(t.GetRowCount(), 2);
    QStringList rows;
    for (int r = 0; r < 2; ++r) {
        QStringList cells;
        for (const QString& v : vars)
            cells << t.GetData(r, v);
        rows << cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(rows, QStringList({"Pen [2.00 Box]|Box|2.00|65.00", "Book|||"})) << "a book has no second unit";
}

// The line is keyed before the supplier is chosen, so the test also shows that the choice reaches
// lines already in the grid.
TEST_P(PurchaseOrderPrintTest, SupplierChosenFromItsListBringsItsTerms)
{
    // T1 is there to be left out of the list, since its code does not begin with "S".
    exec("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, LeadTime, DefaultTaxRate, DetailDiscount) VALUES"
         " ('S2', 'Second', 'Second', 1, 10, '2', 0, '5%'), ('T1', 'Other', 'Other', 1, 0, '0', 7, '')");
    ASSERT_TRUE(AddPickerSettings(db(), "ApTransConfig", "ZQAP", {"Code", "Name1"}));
    ZQScriptedUi ui;
    keyHeader("PO0903", QString());
    typeCell(PO::ColItem, 0, "PEN");
    typeCell(PO::ColQty, 0, "10");
    typeCell(PO::ColPrice, 0, "6");
    // The list offers the codes that begin with what the field holds.
    form->SetDlgItemText(PO::IDC_SUPPLIER, QStringLiteral("S"));
    QStringList offered;
    // The answer must be queued before the button is pressed; offered is filled while the list is
    // open.
    AnswerListChoice(ui, QStringLiteral("S2"), &offered);
    form->GetDlgItemT<CBMergeEdit>(PO::IDC_SUPPLIER)->PressButton();
    EXPECT_EQ(offered, QStringList({"S1", "S2"}));
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_SUPPLIER), "S2");
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_SUPPLIERNAME), "Second");
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_TAXRATE), "0.00");
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_CREDITDAY), "10");
    // 13 March is S2's 10 credit days after the lead date of 3 March checked next.
    EXPECT_EQ(form->GetDlgItemT<CBMergeEdit>(PO::IDC_DUEDATE)->GetDate(), QDate(2026, 3, 13));
    EXPECT_EQ(form->GetDlgItemT<CBMergeEdit>(PO::IDC_LEADDATE)->GetDate(), QDate(2026, 3, 3));
    EXPECT_EQ(form->Grid()->GetData(PO::ColDiscount, 0), "5%");
    // 10 pens at 6 make 60, less 5% is 57.
    EXPECT_EQ(form->Grid()->GetData(PO::ColAmount, 0), "57.00");

    // Closed without a choice: nothing changes.
    ui.AnswerModal(IDCANCEL);
    form->GetDlgItemT<CBMergeEdit>(PO::IDC_SUPPLIER)->PressButton();
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_SUPPLIER), "S2");
    EXPECT_EQ(form->Grid()->GetData(PO::ColDiscount, 0), "5%");
    EXPECT_EQ(form->Grid()->GetData(PO::ColAmount, 0), "57.00");
    // A code typed with a wildcard is matched as it stands.
    offered.clear();
    // In an SQL LIKE pattern "_" stands for any one character, so "_2" would find S2; taken
    // literally it finds nothing. The list is cleared first because it still holds the codes of
    // the first choice.
    AnswerListChoice(ui, QString(), &offered);
    form->SetDlgItemText(PO::IDC_SUPPLIER, QStringLiteral("_2"));
    form->GetDlgItemT<CBMergeEdit>(PO::IDC_SUPPLIER)->PressButton();
    EXPECT_TRUE(offered.isEmpty()) << offered.join(' ').toStdString();
    // The field still holds "_2", so a real supplier code is put back before the order is saved.
    form->SetDlgItemText(PO::IDC_SUPPLIER, QStringLiteral("S2"));

    // The header's lists store their codes.
    exec("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Stores')");
    exec("INSERT INTO ZQProject (Code, Name) VALUES ('P1', 'Project one')");
    for (const auto& [id, code] : {std::pair{int(PO::IDC_DEPART), "D1"}, std::pair{int(PO::IDC_PROJECT), "P1"}}) {
        // The department and project were inserted while the form was already open, so each list
        // is reloaded before its code is selected.
        form->GetDlgItemT<CBMergeEdit>(id)->ReloadList();
        form->GetDlgItemT<CBMergeEdit>(id)->SetComboData(QString::fromLatin1(code));
    }
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT DepartCode || '/' || ProjectCode FROM ZQPurchaseOrder WHERE DocNo = 'PO0903'"), "D1/P1");
    // Nothing here sets these codes on the line itself, so it must take them from the header.
    EXPECT_EQ(scalar("SELECT DepartCode || '/' || ProjectCode FROM ZQPurchaseOrderSub WHERE DocNo = 'PO0903'"), "D1/P1");
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("; ").toStdString();
}

// A TEST_P body runs only for the parameters an instantiation supplies, so the suite needs this
// line.
ZQ_INSTANTIATE_DB_TEST(PurchaseOrderPrintTest);

} // namespace
