// The unit of a stored item changed and followed on its document lines: the
// stock unit of a single-unit item moved on every line when the clerk agrees,
// a packing unit still used refused, and the packing rates of the lines
// refreshed from the item's packing rows, only where such a row exists.

#include "ItemsFixture.h"

#include "ZQItemUnits.h"

namespace {
using C = CICPageItemClass;
using U = CICPageItemUnits;
} // namespace

// Changes the units of stored items through the item card and reads the document lines back. The
// tests share one course: type and save an item, put document lines straight into their tables,
// load the item again, change a unit and save. The scripted answers are queued before the save
// that asks for them, in the order of its questions. The form, the ui and the helpers come from
// ItemsTest; nothing is added here.
class ItemUnitChangeTest : public ItemsTest {};

// One item and three document lines go through the same change twice, and only the clerk's answer
// differs.
TEST_P(ItemUnitChangeTest, SingleUnitChangedMovesTheLinesOnlyWhenTheClerkAgrees)
{
    struct Case {
        // The answer to whether the documents' unit should move too, with the unit the lines of
        // U-1 must then carry.
        int answer;
        const char* invoiceUnit;
    } cases[] = {{IDYES, "KG"}, {IDNO, "PCS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == IDYES ? "yes" : "no");
        // Both rounds store the same code U-1, so the first round's rows go first. Deleting
        // nothing is fine; only a negative result stops the test.
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQItem")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQArInvoiceSub")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQStkAdjustSub")), 0);
        form->OnRecNew();
        typeSingleItem("U-1", "PCS");
        ASSERT_EQ(save(), 1) << messages().toStdString();
        put(QStringLiteral("ZQArInvoiceSub"), {{"DocNo", "IV1"}, {"ItemCode", "U-1"}, {"UnitCode", "PCS"}});
        put(QStringLiteral("ZQStkAdjustSub"), {{"DocNo", "AJ1"}, {"ItemCode", "U-1"}, {"UnitCode", "PCS"}});
        // Another item in the same unit: its line must stay PCS in both rounds, which shows that
        // the rewrite looks at the item and not at the unit alone.
        put(QStringLiteral("ZQArInvoiceSub"), {{"DocNo", "IV2"}, {"ItemCode", "OTHER"}, {"UnitCode", "PCS"}});
        // Loaded again so that the save changes a stored item; a new one would have no earlier
        // unit to compare with.
        ASSERT_EQ(form->LoadRecord(QStringLiteral("U-1")), 1);
        choose(*form->ClassPage(), C::IDC_STOCKUNIT, "KG");
        // Answers are used up in the order they are queued, so exchanging these two would refuse
        // the move in the "yes" round.
        ui->Answer(c.answer); // move the documents' unit?
        ui->Answer(IDNO);     // no stock recalculation
        ASSERT_EQ(save(), 1) << messages().toStdString();
        EXPECT_TRUE(ui->Messages().value(0).contains(ZQRes(QStringLiteral("CHANG_UNIT_DAILY"))));
        // The item itself changes in both rounds, and its sale unit follows the stock unit though
        // only the latter was chosen. The answer decides about the lines alone.
        EXPECT_EQ(rows(QStringLiteral("SELECT DefStkUnitCode, DefSaleUnitCode FROM ZQItem WHERE Code = 'U-1'")),
                  QStringList{"KG|KG"});
        EXPECT_EQ(rows(QStringLiteral("SELECT DocNo, UnitCode FROM ZQArInvoiceSub ORDER BY DocNo")),
                  (QStringList{QStringLiteral("IV1|%1").arg(QString::fromLatin1(c.invoiceUnit)), "IV2|PCS"}));
        EXPECT_EQ(rows(QStringLiteral("SELECT UnitCode FROM ZQStkAdjustSub")), QStringList{QString::fromLatin1(c.invoiceUnit)});
        // Without this, value(0) in the second round would still be the first round's question.
        ui->Clear();
    }
}

// Takes a packing unit off the card while one line in the named table still uses it; the save must
// be refused and the stored packing left whole.
TEST_P(ItemUnitChangeTest, PackingUnitStillUsedOnAnyLineCannotBeRemoved)
{
    // Quotations and stock requests count as much as invoices: a unit the
    // rewrite would follow is never left behind on a line.
    for (const char* table : {"ZQQuotationSub", "ZQArInvoiceSub"}) {
        SCOPED_TRACE(table);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQItem")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM ZQStkPacking")), 0);
        ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table))), 0);
        form->OnRecNew();
        typeSingleItem("M-1", "PCS");
        // Choice 1 lets the item have packing rows; 0 is the single unit.
        choose(*form->General(), CICPageItemGeneral::IDC_UNITTYPE, 1);
        choose(*form->ClassPage(), C::IDC_SALEUNIT, "PCS");
        choose(*form->ClassPage(), C::IDC_BUYUNIT, "PCS");
        gridRow(form->UnitsPage()->Grid(), {"PCS", "1", "1", "1", "1", "1", "TRUE", "TRUE"});
        // Becomes grid row 1, the one deleted below; the base unit PCS is row 0.
        gridRow(form->UnitsPage()->Grid(), {"BOX", "2", "12", "1", "12", "2", "TRUE", "TRUE"});
        ASSERT_EQ(save(), 1) << messages().toStdString();
        // Written after the save, so the unit comes into use while the item is already stored.
        put(QString::fromLatin1(table), {{"ItemCode", "M-1"}, {"UnitCode", "BOX"}});
        ASSERT_EQ(form->LoadRecord(QStringLiteral("M-1")), 1);
        form->UnitsPage()->Grid()->DeleteRow(1);
        // Drops the earlier messages, so the last one read belongs to the refused save.
        ui->Clear();
        EXPECT_EQ(save(), 0);
        EXPECT_TRUE(ui->LastMessage().contains(ZQRes(QStringLiteral("CANNOT_SAVE_BILLSTATUS_REF")))) << messages().toStdString();
        // The PCS and BOX rows are both still stored: the row taken out of the grid was not
        // deleted in the table.
        EXPECT_EQ(count(QStringLiteral("ZQStkPacking"), QStringLiteral("ItemCode = 'M-1'")), 2);
    }
}

// Tries two changes a stored multi-unit item must refuse, one after the other on the same card.
TEST_P(ItemUnitChangeTest, BaseUnitOfAStoredItemIsFrozen)
{
    typeSingleItem("B-1", "PCS");
    choose(*form->General(), CICPageItemGeneral::IDC_UNITTYPE, 1);
    choose(*form->ClassPage(), C::IDC_SALEUNIT, "PCS");
    choose(*form->ClassPage(), C::IDC_BUYUNIT, "PCS");
    gridRow(form->UnitsPage()->Grid(), {"PCS", "1", "1", "1", "1", "1", "TRUE", "TRUE"});
    ASSERT_EQ(save(), 1) << messages().toStdString();
    ASSERT_EQ(form->LoadRecord(QStringLiteral("B-1")), 1);
    // Row 0 is the base unit, here given a rate of 2 in place of 1.
    form->UnitsPage()->Grid()->SetData(QStringLiteral("2"), U::COL_RATE1, 0);
    ui->Clear();
    EXPECT_EQ(save(), 0);
    EXPECT_TRUE(ui->LastMessage().startsWith(ZQRes(QStringLiteral("FIXCOSTUNITCANTCHANGE")))) << messages().toStdString();
    // The refused rate is put back in the grid, so the next save is not stopped by it again.
    EXPECT_EQ(form->UnitsPage()->Grid()->GetData(U::COL_RATE1, 0), QStringLiteral("1.00"));
    // And a stored multi-unit item cannot go back to a single unit.
    choose(*form->General(), CICPageItemGeneral::IDC_UNITTYPE, 0);
    // The packing row is still in the grid, and a single unit cannot have one.
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(ui->LastMessage(), ZQRes(QStringLiteral("SINGLEUNITNOPACKING")));
}

// Changes the box from 12 to 24 pieces and checks three lines, of which only one is of this item
// and in a unit with a packing row.
TEST_P(ItemUnitChangeTest, PackingRatesOfTheLinesFollowOnlyUnitsThatHaveAPackingRow)
{
    typeSingleItem("R-1", "PCS");
    choose(*form->General(), CICPageItemGeneral::IDC_UNITTYPE, 1);
    choose(*form->ClassPage(), C::IDC_SALEUNIT, "BOX");
    choose(*form->ClassPage(), C::IDC_BUYUNIT, "PCS");
    gridRow(form->UnitsPage()->Grid(), {"PCS", "1", "1", "1", "1", "1", "TRUE", "TRUE"});
    gridRow(form->UnitsPage()->Grid(), {"BOX", "2", "12", "1", "12", "2", "TRUE", "TRUE"});
    ASSERT_EQ(save(), 1) << messages().toStdString();
    // Lines written meanwhile; then the box holds 24.
    put(QStringLiteral("ZQStkAdjustSub"), {{"DocNo", "A1"}, {"ItemCode", "R-1"}, {"UnitCode", "BOX"}, {"PackingRate1", 12}, {"PackingRate2", 1}});
    // No CTN row exists among the item's packing rows, so there is no rate to take and 48 must
    // stay.
    put(QStringLiteral("ZQStkAdjustSub"), {{"DocNo", "A2"}, {"ItemCode", "R-1"}, {"UnitCode", "CTN"}, {"PackingRate1", 48}, {"PackingRate2", 1}});
    // The same unit on another item: its 6 must not become 24.
    put(QStringLiteral("ZQStkAdjustSub"), {{"DocNo", "A3"}, {"ItemCode", "X-9"}, {"UnitCode", "BOX"}, {"PackingRate1", 6}, {"PackingRate2", 1}});
    ASSERT_EQ(form->LoadRecord(QStringLiteral("R-1")), 1);
    // Row 1 is BOX, the second row entered.
    form->UnitsPage()->Grid()->SetData(QStringLiteral("24"), U::COL_RATE1, 1);
    ui->Answer(IDYES); // recalculate the item
    ASSERT_EQ(save(), 1) << messages().toStdString();
    // A1 goes from 12 to 24; A2 and A3 keep their rates.
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo, PackingRate1, PackingRate2 FROM ZQStkAdjustSub ORDER BY DocNo")),
              (QStringList{"A1|24|1", "A2|48|1", "A3|6|1"}));
    // The item waits once for its recalculation, however often the card was saved.
    EXPECT_EQ(count(QStringLiteral("ProcessStock"), QStringLiteral("ItemCode = 'R-1'")), 1);
    // The stock unit is PCS at rate 1 to 1, so a base cost of 5 stays 5; taking the box's 24 would
    // give 120.
    EXPECT_DOUBLE_EQ(ConvertBaseCostToStockUnit(db(), QStringLiteral("R-1"), 5.0, 2), 5.0);
}

// Supplies the databases for the TEST_P bodies, which do not run without it.
ZQ_INSTANTIATE_DB_TEST(ItemUnitChangeTest);
