// The component list of a set and the production formula as a clerk keys
// them: components typed (a code, a quantity times a barcode), saved and
// saved again, the set's total written as its sale price; a formula saved,
// its code changed (its lines follow), a line emptied (it goes), deleted.

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CICFrmFormula.h"
#include "CICFrmItemSet.h"
#include "ItemDocsFixture.h"
#include "ZQFormDriver.h"
#include "ZQMoney.h"

#include <QPushButton>
#include <QTableWidget>
#include <memory>

namespace {

// Types component and formula lines into the forms' grids and compares what the tables hold after
// each save, reload and delete. SetUp adds the set SET1 and prices for two components, FG1 by the
// piece and FG2 by the box, and the expected amounts are worked out from these. The forms keep
// their grid through a reload, so a test takes the grid pointer once and goes on using it. A
// reload before each change makes the next save work on the stored record.
class SetListAndFormulaTest : public ItemDocsFixture {
protected:
    void SetUp() override
    {
        ItemDocsFixture::SetUp();
        // A skip or fatal failure in the base set-up leaves only that function, so it is checked
        // here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        item("SET1", "Table", 0, "PCS", 0, 5);
        // The order matters: every item gets PCS first and FG2 is then set to BOX. The other way
        // round the box would be overwritten.
        exec("UPDATE ZQItem SET DefSaleUnitCode = 'PCS'");
        exec("UPDATE ZQItem SET DefSaleUnitCode = 'BOX' WHERE Code = 'FG2'");
        // FG1's price has three decimals and is taken into a component line as 10.01; FG2 is
        // priced by the box.
        exec("INSERT INTO ZQPriceList (ItemCode, UnitCode, SalePrice1) VALUES ('FG1', 'PCS', 10.005), ('FG2', 'BOX', 120)");
    }
    // Gives SET1's stored lines in row order, one text each, such as "FG2 BOX 3x120=360". The
    // numbers are printed from doubles, so 25.00 reads as 25.
    QStringList components()
    {
        QStringList out;
        CQRowset rs(&db());
        rs.Open(QStringLiteral("SELECT ItemCode, UnitCode, Qty, Price, Amount FROM ZQITEMComponents WHERE ParentCode = 'SET1'"
                               " ORDER BY RowOrder"));
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3x%4=%5")
                       .arg(rs.GetFieldValue(1), rs.GetFieldValue(2))
                       .arg(rs.GetFieldValueDouble(3))
                       .arg(rs.GetFieldValueDouble(4))
                       .arg(rs.GetFieldValueDouble(5));
        return out;
    }
};

TEST_P(SetListAndFormulaTest, SetComponentsAreSavedWithTheTotalAsTheSetsSalePrice)
{
    ZQScriptedUi ui;
    CICFrmItemSet f;
    f.InitialUpdate();
    f.GetDlgItemT<CBMergeEdit>(CICFrmItemSet::IDC_SETCODE)->SetData("SET1");
    f.EnterSetCode("SET1");
    EXPECT_EQ(f.GetDlgItemText(CICFrmItemSet::IDC_SETNAME), "Table");
    CBInputListWnd* g = f.Grid();
    // Typed in small letters, yet stored as FG1 further down.
    typeCell(g, CICFrmItemSet::ColItem, 0, "fg1");
    typeCell(g, CICFrmItemSet::ColQty, 0, "2");
    // The part before the star is the quantity and the rest a barcode, which leads to FG2 by the
    // box: 3 x 120 = 360.00.
    typeCell(g, CICFrmItemSet::ColItem, 1, "3*B-BOX");
    EXPECT_EQ(g->GetData(CICFrmItemSet::ColUnit, 1), "BOX") << "the barcode's unit and its price";
    EXPECT_EQ(g->GetData(CICFrmItemSet::ColAmount, 1), "360.00");
    // A line amount typed stays, and the total follows it.
    typeCell(g, CICFrmItemSet::ColAmount, 0, "25");
    EXPECT_EQ(f.GetDlgItemText(CICFrmItemSet::IDC_TOTAL), "385.00");
    ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(components(), QStringList({"FG1 PCS 2x10.01=25", "FG2 BOX 3x120=360"}));
    EXPECT_EQ(scalar("SELECT SalePrice1 FROM ZQPriceList WHERE ItemCode = 'SET1' AND UnitCode = 'PCS'").toDouble(), 385.0);

    // Saved again with the chairs' line changed: the rows are rewritten, the price row updated, not doubled.
    ASSERT_EQ(f.LoadRecord("SET1"), 1);
    ASSERT_EQ(g->GetRecordCount(), 2);
    // A new quantity works the amount out afresh and drops the typed 25: 4 x 10.01 = 40.04, and
    // with 360 the total is 400.04. The unrounded price of 10.005 would have given 40.02.
    typeCell(g, CICFrmItemSet::ColQty, 0, "4");
    ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(components(), QStringList({"FG1 PCS 4x10.01=40.04", "FG2 BOX 3x120=360"}));
    EXPECT_EQ(count("ZQPriceList", "ItemCode = 'SET1'"), 1);
    EXPECT_EQ(scalar("SELECT SalePrice1 FROM ZQPriceList WHERE ItemCode = 'SET1'").toDouble(), 400.04)
        << "the total of the lines as saved";

    // A line without a price is refused; an unknown code empties its line.
    ASSERT_EQ(f.LoadRecord("SET1"), 1);
    typeCell(g, CICFrmItemSet::ColPrice, 1, "0");
    EXPECT_EQ(f.RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_NEEDDETAIL") + "\n" + ZQRes("LIST_AT") + " 2: "
                                    + g->GetColumnCaption(CICFrmItemSet::ColPrice))
        << "the line and the column are named";
    typeCell(g, CICFrmItemSet::ColItem, 1, "NOSUCH");
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_SEEITEMCODE"));
    EXPECT_TRUE(g->GetData(CICFrmItemSet::ColItem, 1).isEmpty());

    // Loading again drops the zero price and the emptied line, neither of which was saved.
    ASSERT_EQ(f.LoadRecord("SET1"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(f.RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQITEMComponents"), 0);
    EXPECT_EQ(count("ZQItem", "Code = 'SET1'"), 1) << "the set item stays";
}

// A component's price typed at or below its cost is warned of when the
// company asks for it; a quantity without a price always is. The line stays.
TEST_P(SetListAndFormulaTest, ATypedComponentPriceAtOrBelowCostIsWarnedOf)
{
    exec("UPDATE ZQItem SET AverageCost = 12 WHERE Code = 'FG1'");
    // The cost is 12, so 11 lies below it, 12 just on it and 12.5 above; equal to the cost still
    // warns. A price of 0 is below the cost too, but gives only the message about the missing
    // price.
    struct Case {
        int warn;
        const char* price;
        QStringList messages;
    } cases[] = {
        {1, "11", {ZQRes("SALE_LOW_COST")}},
        {1, "12", {ZQRes("SALE_LOW_COST")}},
        {1, "12.5", {}},
        {0, "11", {}},
        {1, "0", {ZQRes("PRICE_MORE_ZERE")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price) + (c.warn ? " warned" : " not warned"));
        // Set before the form is made, so the form finds this case's setting whenever it reads it.
        exec("UPDATE ZQConfigurations SET PriceWarning = ?", {c.warn});
        ZQScriptedUi ui;
        CICFrmItemSet f;
        f.InitialUpdate();
        f.EnterSetCode("SET1");
        CBInputListWnd* g = f.Grid();
        typeCell(g, CICFrmItemSet::ColItem, 0, "FG1");
        typeCell(g, CICFrmItemSet::ColQty, 0, "2");
        // Drops whatever the item and quantity entries reported, so that only the messages of the
        // typed price are compared.
        ui.Clear();
        typeCell(g, CICFrmItemSet::ColPrice, 0, c.price);
        EXPECT_EQ(ui.Messages(), c.messages);
        // Compared as numbers, because the cell may show decimals that the typed text does not
        // have.
        EXPECT_EQ(MoneyValue(g->GetData(CICFrmItemSet::ColPrice, 0), 2), QString(c.price).toDouble()) << "the price stays";
    }
}

TEST_P(SetListAndFormulaTest, FormulaLinesFollowItsCodeAndAnEmptiedLineGoes)
{
    ZQScriptedUi ui;
    CICFrmFormula f;
    f.InitialUpdate();
    f.SetDlgItemText(CICFrmFormula::IDC_CODE, "F1");
    f.SetDlgItemText(CICFrmFormula::IDC_NAME, "Chair formula");
    CBInputListWnd* g = f.Grid();
    typeCell(g, CICFrmFormula::ColItem, 0, "FG1");
    // Choosing the material fills in its unit and a quantity of one; the clerk typed neither.
    EXPECT_EQ(g->GetData(CICFrmFormula::ColUnit, 0), "PCS");
    EXPECT_EQ(g->GetData(CICFrmFormula::ColQty, 0), "1.00");
    typeCell(g, CICFrmFormula::ColItem, 1, "FG2");
    typeCell(g, CICFrmFormula::ColQty, 1, "3");
    ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQFormulaSub", "Code = 'F1'"), 2);

    // The form has to hold the stored F1 for the new code to count as a renaming. One save then
    // does two things: the lines move to F2 and the emptied one is left out.
    ASSERT_EQ(f.LoadRecord("F1"), 1);
    f.SetDlgItemText(CICFrmFormula::IDC_CODE, "F2");
    typeCell(g, CICFrmFormula::ColItem, 0, " "); // the material's code rubbed out
    ASSERT_EQ(f.RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQFormula", "Code = 'F1'"), 0);
    EXPECT_EQ(count("ZQFormulaSub", "Code = 'F1'"), 0);
    // Reads a single value, FG2, as the FG1 line was the one emptied.
    EXPECT_EQ(scalar("SELECT ItemCode FROM ZQFormulaSub WHERE Code = 'F2'"), "FG2");
    EXPECT_EQ(scalar("SELECT Qty FROM ZQFormulaSub WHERE Code = 'F2'").toDouble(), 3.0);
    EXPECT_EQ(count("ProcessStock"), 0) << "a formula moves no stock";

    ASSERT_EQ(f.LoadRecord("F2"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(f.RecDelete(), 1);
    EXPECT_EQ(count("ZQFormula"), 0);
    EXPECT_EQ(count("ZQFormulaSub"), 0);

    // With the code cleared there is nothing to file the formula under, so the save is refused.
    f.OnClearData();
    f.SetNewRecord(1);
    EXPECT_EQ(f.RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_FORMULA"));
}

// Components are picked from the items that are no sets; the set code's
// lookup lists the sets only.
TEST_P(SetListAndFormulaTest, ComponentsArePickedFromItemsAndTheSetFromTheSets)
{
    exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy) VALUES ('ItemTransConfig', 'ZQItem', 'ZQItem', 'ZQItem.Code')");
    exec("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES ('ItemTransConfig', 'ZQItem.Code', 'Code', 100, 0)");
    ZQScriptedUi ui;
    CICFrmItemSet f;
    f.InitialUpdate();
    QStringList offered;
    // Queues the choice for the next list only, and empties offered first so that the codes of an
    // earlier list cannot pass for those of this one.
    auto pick = [&ui, &offered](const char* code) {
        offered.clear();
        ui.AnswerModal([&offered, code](QDialog* d) { return ZQFormDriver::PickListRow(d, QString::fromLatin1(code), &offered); });
    };
    pick("SET1");
    f.GetDlgItemT<CBMergeEdit>(CICFrmItemSet::IDC_SETCODE)->PressButton();
    EXPECT_EQ(offered, QStringList{"SET1"});
    EXPECT_EQ(f.GetDlgItemText(CICFrmItemSet::IDC_SETCODE), QStringLiteral("SET1"));
    pick("FG2");
    f.PickComponent(0);
    // Only the absence of the set is checked, since the list may hold other items than FG2.
    EXPECT_FALSE(offered.contains(QStringLiteral("SET1")));
    CBInputListWnd* g = f.Grid();
    ASSERT_EQ(g->GetRecordCount(), 1);
    // The unit and price come with the item: FG2's sale unit is BOX, and its price for that unit
    // is 120.
    EXPECT_EQ(g->GetData(CICFrmItemSet::ColUnit, 0), QStringLiteral("BOX"));
    EXPECT_EQ(g->GetData(CICFrmItemSet::ColPrice, 0), QStringLiteral("120.00"));
}

// Without this line the TEST_P bodies of the suite would not run.
ZQ_INSTANTIATE_DB_TEST(SetListAndFormulaTest);

} // namespace
