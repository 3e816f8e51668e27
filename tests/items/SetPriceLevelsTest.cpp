// A set with price levels as a clerk keeps it: a level chosen, a component's
// quantity changed and its price picked from the price list in the price
// dialog, saved; the components keep the other levels as they were, and the
// set's total at the level becomes that sale price of the set. Lines of sets
// with levels, unknown codes and refusals of the dialog.

#include "CBMergeEdit.h"
#include "CICDlgSelectSetPrice.h"
#include "CICFrmItemSetType2.h"
#include "ItemDocsFixture.h"

#include <QRadioButton>

namespace {

using T = CICFrmItemSetType2;
using D = CICDlgSelectSetPrice;

// Works on sets whose components store a price and an amount for each of eight levels beside one
// shared quantity. SetUp stores the set SET7 with known figures and opens the form that the tests
// share through a member. A changed quantity opens the price dialog, so a test queues an answer
// from pick() before it types one. Two levels must be kept apart: the one marked in the dialog
// says which price of the component's list is taken, and the one chosen in the form says which
// price of the set is written.
class SetPriceLevelsTest : public ItemDocsFixture {
protected:
    void SetUp() override
    {
        ItemDocsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        item("C1", "Leg", 0, "PCS", 30);
        item("C2", "Top", 0, "PCS", 40);
        // The last number tells the sets apart: SET5 can be a component of another set, while SETX
        // and SET7 are the kind with levels that this form keeps.
        item("SET5", "Chair set", 0, "PCS", 0, 5);
        item("SET7", "Table set", 0, "PCS", 0, 7);
        item("SETX", "Other levelled set", 0, "PCS", 0, 7);
        exec("UPDATE ZQItem SET DefSaleUnitCode = 'PCS'");
        // Leg's price list: levels 1..8 at 11..18, for tax 0, cash sale, collected.
        exec("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, TaxType, SaleType,"
             " TransportType, SalePrice1, SalePrice2, SalePrice3, SalePrice4, SalePrice5, SalePrice6, SalePrice7,"
             " SalePrice8) VALUES ('C1', 'PCS', 0, 999, '2000/01/01 00:00:00:00', '2103/01/01 00:00:00:00', 0, 0, 0,"
             " 11, 12, 13, 14, 15, 16, 17, 18)");
        // The set as stored: 2 legs and 1 top, each level's price and amount.
        exec("INSERT INTO ZQITEMComponents (ParentCode, ItemCode, UnitCode, Qty, Price1, Amount1, Price2, Amount2,"
             " Price3, Amount3, Price4, Amount4, Price5, Amount5, Price6, Amount6, Price7, Amount7, Price8, Amount8)"
             " VALUES ('SET7', 'C1', 'PCS', 2, 10, 20, 20, 40, 30, 60, 40, 80, 50, 100, 60, 120, 70, 140, 80, 160),"
             " ('SET7', 'C2', 'PCS', 1, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12)");
        // The prices match the stored lines: 20 + 5 = 25 at level 1 and 60 + 7 = 67 at level 3.
        exec("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SalePrice1, SalePrice3)"
             " VALUES ('SET7', 'PCS', 1, 99, '2026/01/01 00:00:00:00', '2103/01/01 00:00:00:00', 25, 67)");
        // Made last, when the items, prices and components are already in the database.
        form = std::make_unique<T>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        // The form goes before the base fixture is taken down, the reverse of the order in which
        // they were set up.
        form.reset();
        ItemDocsFixture::TearDown();
    }

    // The stored components as "item qty p1/a1 p3/a3 p8/a8".
    QStringList components(const char* set = "SET7")
    {
        // Sorted by item code, so C1 comes before C2 whatever order the rows were written in.
        QStringList out;
        CQRowset rs(&db());
        rs.Open(QStringLiteral("SELECT ItemCode, Qty, Price1, Amount1, Price3, Amount3, Price8, Amount8 FROM ZQITEMComponents"
                               " WHERE ParentCode = ? ORDER BY ItemCode"),
                {set});
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3/%4 %5/%6 %7/%8")
                       .arg(rs.GetFieldValue(1))
                       .arg(rs.GetFieldValueDouble(2))
                       .arg(rs.GetFieldValueDouble(3))
                       .arg(rs.GetFieldValueDouble(4))
                       .arg(rs.GetFieldValueDouble(5))
                       .arg(rs.GetFieldValueDouble(6))
                       .arg(rs.GetFieldValueDouble(7))
                       .arg(rs.GetFieldValueDouble(8));
        return out;
    }
    // The price dialog as the clerk answers it: the prices shown for the lists
    // chosen, then a level marked (1..8, 0 none) and OK; the messages it gave.
    static ZQScriptedUi::ModalHandler pick(int level, int taxType = 0, QStringList* messages = nullptr,
                                           ZQScriptedUi* ui = nullptr)
    {
        // Everything is captured by value because the handler runs after pick() has returned. The
        // messages and ui pointers are copied only as pointers, so what they point to must live
        // until the dialog is answered.
        return [=](QDialog* d) {
            auto* dlg = qobject_cast<D*>(d);
            if (!dlg)
                return IDCANCEL;
            // The tax type must be set before the prices are shown, as it decides which row of the
            // price list they come from.
            dlg->GetDlgItemT<CBMergeEdit>(D::IDC_TAXTYPE)->SetComboData(taxType);
            dlg->OnShowPrices();
            // Tests count levels from 1 and SetLevel from 0, so level 3 becomes 2. With 0 no level
            // is marked.
            if (level > 0)
                dlg->SetLevel(level - 1);
            dlg->OnChoosePrice();
            // Read while the dialog is still open, right after the choice, to catch the reason for
            // a refusal.
            if (messages && ui)
                *messages = ui->Messages();
            // After a refusal the dialog has no OK result and would wait for another choice, so
            // the handler ends it with a cancel.
            return dlg->Result() == IDOK ? IDOK : IDCANCEL;
        };
    }

    std::unique_ptr<T> form;
};

TEST_P(SetPriceLevelsTest, SetSavedAtALevelKeepsTheOtherLevelsAndPricesTheSet)
{
    ZQScriptedUi ui;
    ASSERT_EQ(form->LoadRecord("SET7"), 1);
    CBInputListWnd* g = form->Grid();
    ASSERT_EQ(g->GetRecordCount(), 2);
    EXPECT_EQ(form->GetDlgItemText(T::IDC_SETNAME), "Table set");
    // A loaded set starts at level 1: 2 legs at 10 make 20, and with the top at 5 the total is 25.
    EXPECT_EQ(form->Level(), 1);
    EXPECT_EQ(g->GetData(T::ColAmount, 0), "20.00");
    EXPECT_EQ(form->GetDlgItemText(T::IDC_TOTAL), "25.00");

    // Changing the level switches price, amount and total to that level's figures: 2 x 30 + 7 =
    // 67.
    form->ChooseLevel(3);
    EXPECT_EQ(g->GetData(T::ColPrice, 0), "30.00");
    EXPECT_EQ(form->GetDlgItemText(T::IDC_TOTAL), "67.00");
    // Four legs at the list's level-3 price of 13.
    ui.AnswerModal(pick(3));
    // Typing the quantity opens the dialog answered above. Level 3 of the leg's list is 13, so 4 x
    // 13 = 52, and with the top at 7 the total is 59.
    typeCell(g, T::ColQty, 0, "4");
    EXPECT_EQ(g->GetData(T::ColPrice, 0), "13.00");
    EXPECT_EQ(g->GetData(T::ColAmount, 0), "52.00");
    EXPECT_EQ(form->GetDlgItemText(T::IDC_TOTAL), "59.00");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // The quantity is shared by the levels and becomes 4 for the whole line, but the level 1
    // amount stays 20 and the level 8 amount 160, as stored for two legs.
    EXPECT_EQ(components(), QStringList({"C1 4 10/20 13/52 80/160", "C2 1 5/5 7/7 12/12"}));
    EXPECT_EQ(count("ZQPriceList", "ItemCode = 'SET7'"), 1);
    EXPECT_EQ(count("ZQPriceList", "ItemCode = 'SET7' AND SalePrice3 = 59 AND SalePrice1 = 25"
                                   " AND StartDate = '2026/01/01 00:00:00:00'"),
              1)
        << "level 3 priced, the other prices and the dates kept";

    // Reloaded after working on level 3: level 1 shown, and the list says so.
    form->ChooseLevel(3);
    ASSERT_EQ(form->LoadRecord("SET7"), 1);
    EXPECT_EQ(form->Level(), 1);
    EXPECT_EQ(g->GetData(T::ColPrice, 0), "10.00");
    // An edit undone by choosing another level: the set comes again from the database.
    ui.AnswerModal(IDCANCEL);
    // The cancelled dialog leaves the top's level 1 price of 5, so the amount becomes 9 x 5 = 45.
    typeCell(g, T::ColQty, 1, "9");
    EXPECT_EQ(g->GetData(T::ColAmount, 1), "45.00") << "the dialog cancelled: the old price, a new amount";
    form->ChooseLevel(2);
    // The quantity is 1 again and the amount is the stored 6 of level 2; the unsaved 9 is gone.
    EXPECT_EQ(g->GetData(T::ColQty, 1), "1.00");
    EXPECT_EQ(g->GetData(T::ColAmount, 1), "6.00");
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("; ").toStdString();
}

TEST_P(SetPriceLevelsTest, ComponentsAreItemsButNoSetWithLevelsAndANewSetGetsItsPriceRow)
{
    ZQScriptedUi ui;
    auto* code = form->GetDlgItemT<CBMergeEdit>(T::IDC_SETCODE);
    code->SetData("SETX");
    form->EnterSetCode("SETX");
    CBInputListWnd* g = form->Grid();
    struct Case {
        const char* entry;
        bool taken;
    };
    // SETX is refused as a line because it is itself a set with levels, NOSUCH because there is no
    // such item. The codes are typed in small letters, and set5 and c1 are still found.
    for (const Case c : {Case{"setx", false}, Case{"NOSUCH", false}, Case{"set5", true}, Case{"c1", true}}) {
        SCOPED_TRACE(c.entry);
        ui.Clear();
        // The count is taken anew each time, so an entry goes to the row after the last one,
        // whatever a refused line left behind.
        const int row = g->GetRecordCount();
        typeCell(g, T::ColItem, row, c.entry);
        EXPECT_EQ(!g->GetData(T::ColName, row).isEmpty(), c.taken);
        EXPECT_EQ(ui.Messages().contains(ZQRes("NOT_SEEITEMCODE")), !c.taken);
        if (c.taken)
            EXPECT_EQ(g->GetData(T::ColUnit, row), "PCS") << "the item's sale unit";
        else
            EXPECT_TRUE(g->GetData(T::ColItem, row).isEmpty()) << "the line emptied";
    }
    // The row of the legs is searched for rather than assumed, since the refused entries may have
    // shifted it.
    int legs = -1;
    for (int row = 0; row < g->GetRecordCount(); ++row)
        if (g->GetData(T::ColItem, row) == "C1")
            legs = row;
    ASSERT_GE(legs, 0);
    // The dialog's level 2 takes 12 from the leg's list, but the form stands at level 1. The price
    // is therefore stored as Price1, with 3 x 12 = 36 as Amount1.
    ui.AnswerModal(pick(2));
    typeCell(g, T::ColQty, legs, "3");
    EXPECT_EQ(g->GetData(T::ColAmount, legs), "36.00");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQITEMComponents", "ParentCode = 'SETX' AND ItemCode = 'C1' AND Qty = 3 AND Price1 = 12"
                                        " AND Amount1 = 36"),
              1);
    EXPECT_EQ(count("ZQITEMComponents", "ParentCode = 'SETX' AND ItemCode = 'SET5'"), 1);
    // SETX had no price row, so the save makes one with a quantity range and a stop date of its
    // own. SET5 has no price list, so its line adds nothing to the 36.
    EXPECT_EQ(count("ZQPriceList", "ItemCode = 'SETX' AND UnitCode = 'PCS' AND SalePrice1 = 36 AND FromQty = 1"
                                   " AND ToQty = 99 AND StopDate = '2103/01/01 00:00:00:00'"),
              1);

    // Only a stored set with levels takes components; deleting one removes them.
    for (const char* notSet : {"", "SET5"}) {
        code->SetData(QString::fromLatin1(notSet));
        form->SetNewRecord(1);
        EXPECT_EQ(form->RecSave(), 0) << notSet;
        EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_ITEM"));
    }
    // The refusal must come before anything is written, so no component may be stored under either
    // code.
    EXPECT_EQ(count("ZQITEMComponents", "ParentCode IN ('', 'SET5')"), 0);
    ASSERT_EQ(form->LoadRecord("SETX"), 1);
    ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQITEMComponents", "ParentCode = 'SETX'"), 0);
    // The delete goes by the parent code and leaves the two lines of SET7 alone.
    EXPECT_EQ(count("ZQITEMComponents", "ParentCode = 'SET7'"), 2);
}

TEST_P(SetPriceLevelsTest, PriceDialogKeepsOpenUntilALevelWithAPriceIsChosen)
{
    struct Case {
        const char* name;
        int level, taxType;
        const char* message; // empty: the price is taken
        const char* price;
    };
    // The leg's list has a row for tax type 0 only, so tax type 2 finds no price at level 4. After
    // a refusal the line keeps its stored level 3 price of 30.00; level 5 of the list puts 15.00
    // in its place.
    const Case cases[] = {
        {"no level marked", 0, 0, "SET_PRICE_NO_LEVEL", "30.00"},
        {"no price-list row for the tax type", 4, 2, "SET_PRICE_LEVEL_EMPTY", "30.00"},
        {"level 5 of the list", 5, 0, "", "15.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        // Each case starts from the stored set, so a price taken in one case does not reach the
        // next.
        ASSERT_EQ(form->LoadRecord("SET7"), 1);
        form->ChooseLevel(3);
        QStringList messages;
        ui.AnswerModal(pick(c.level, c.taxType, &messages, &ui));
        // True only when a price was taken, which here means the cases that expect no message.
        EXPECT_EQ(form->OpenPriceDialog(0), QString::fromLatin1(c.message).isEmpty());
        EXPECT_EQ(messages.isEmpty() ? QString() : messages.last(),
                  QString::fromLatin1(c.message).isEmpty() ? QString() : ZQRes(QString::fromLatin1(c.message)));
        EXPECT_EQ(form->Grid()->GetData(T::ColPrice, 0), QString::fromLatin1(c.price));
    }
}

// Makes the three TEST_P bodies above run; a new one in this suite needs no further entry.
ZQ_INSTANTIATE_DB_TEST(SetPriceLevelsTest);

} // namespace
