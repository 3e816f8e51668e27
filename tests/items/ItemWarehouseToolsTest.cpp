// Giving many items one warehouse set-up at once: the lines of the two tools
// name a place, their items are chosen by criteria or as a list, and a save
// writes the place of every item of every line.

#include "ItemsFixture.h"

#include "CICDlgSelectItem.h"
#include "CICFrmItemWarehouse.h"
#include "ZQFormDriver.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

// Fills the lines of the two warehouse tools, has each line's items chosen through scripted
// dialogs, saves, and reads the item and place tables back. SetUp lays down shelves and items
// whose groups and old values make each outcome tell. answerSelection() must be called before
// SelectRowItems(), because that call opens the modal dialogs the answers are for. places() gives
// the stored places as sorted text, so a missing or doubled place shows at once.
class ItemWarehouseToolsTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        // The base may have skipped or failed; its return does not end this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        // All three shelves belong to W1. W2 gets none here, so a line for W2 writes a place
        // without a shelf.
        for (const char* s : {"T1", "T2", "T3"})
            put(QStringLiteral("ZQShelf"), {{"Code", s}, {"Name", QStringLiteral("shelf %1").arg(QString::fromLatin1(s))},
                                            {"WHCode", "W1"}});
        // A001 to A003 fall in group G1; A004, A005 and B001 in G2. Every item starts with the
        // buying warehouse OLD, so a save that touches it by mistake can be seen.
        for (const char* code : {"A001", "A002", "A003", "A004", "A005", "B001"})
            put(QStringLiteral("ZQItem"), {{"Code", code}, {"Name1", QStringLiteral("item %1").arg(QString::fromLatin1(code))},
                                           {"GroupCode", code[0] == 'A' && code[3] <= '3' ? "G1" : "G2"},
                                           {"DefBuyWHCode", "OLD"}});
    }
    // The next selection of items: the ranges of criterion row as From/To
    // pairs, and the items to take out of its list (an explicit list then).
    void answerSelection(int criterion, const QList<QPair<QString, QString>>& ranges, const QStringList& takeOut = {})
    {
        // Captured by value, because the answer runs when the dialog opens, after this function
        // has returned and its arguments are gone.
        ui->AnswerModal([this, criterion, ranges, takeOut](QDialog* d) {
            auto* dlg = qobject_cast<CICDlgSelectItem*>(d);
            // EXPECT with a return of its own: the ASSERT macros return nothing and cannot be used
            // in a lambda that gives an int.
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(IDCANCEL);
            // Queued from inside the first answer, just before EditRanges opens the inner dialog
            // that uses it.
            ui->AnswerModal([ranges](QDialog* d2) {
                auto* from = qobject_cast<CICDlgSelectItemFrom*>(d2);
                EXPECT_NE(from, nullptr);
                if (!from)
                    return int(IDCANCEL);
                for (const auto& [a, b] : ranges)
                    gridRow(from->Grid(), {a, b});
                from->OnOK();
                return int(IDOK);
            });
            dlg->EditRanges(criterion);
            // The list is opened only when items are to be taken out, so without them the
            // selection stays a condition.
            if (!takeOut.isEmpty()) {
                ui->AnswerModal([takeOut](QDialog* d3) {
                    auto* list = qobject_cast<CICDlgItemList*>(d3);
                    EXPECT_NE(list, nullptr);
                    if (!list)
                        return int(IDCANCEL);
                    // Column 1 holds the item code; column 0 is the running number.
                    for (int i = 0; i < list->List()->topLevelItemCount(); ++i)
                        list->List()->topLevelItem(i)->setSelected(takeOut.contains(list->List()->topLevelItem(i)->text(1)));
                    list->RemoveSelected();
                    list->OnOK();
                    return int(IDOK);
                });
                dlg->ViewItemList();
            }
            dlg->OnOK();
            return int(IDOK);
        });
    }
    // A place without a shelf reads as an empty last part, as in "A001|W2|".
    QStringList places(const char* where = "1 = 1")
    {
        return rows(QStringLiteral("SELECT ItemCode, WHCode, COALESCE(ShelfCode, '') FROM ZQItemWarehouse WHERE %1 "
                                   "ORDER BY ItemCode, WHCode, ShelfCode")
                        .arg(QString::fromLatin1(where)));
    }
};

// One line is chosen by condition and one by explicit list, and the whole is run twice to show
// that a second save adds nothing.
TEST_P(ItemWarehouseToolsTest, ItemsOfEachLineAreGivenItsWarehouseAndShelves)
{
    using V = CICFrmItemWarehouse;
    // A place the W1 line will write again, so even the first run could double it.
    put(QStringLiteral("ZQItemWarehouse"), {{"ItemCode", "A001"}, {"WHCode", "W1"}, {"ShelfCode", "T1"}});
    // A place at W2 on a shelf no line names; giving A001 the shelfless W2 must not remove it.
    put(QStringLiteral("ZQItemWarehouse"), {{"ItemCode", "A001"}, {"WHCode", "W2"}, {"ShelfCode", "S9"}});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ui->Clear();
        V view;
        view.InitialUpdate();
        CBInputListWnd* g = view.Grid();
        // A line without a warehouse gets no items.
        gridRow(g, {"", "T1"});
        view.SelectRowItems(0);
        // No answer is queued for this call, and the empty log shows that no dialog was opened.
        EXPECT_TRUE(ui->Log().empty());
        g->DeleteContents();
        gridRow(g, {"W1", ""});
        gridRow(g, {"W2", ""});
        // Criterion 0 is the item code, as the condition shown below confirms; 1 is the group.
        answerSelection(0, {{"A001", "A003"}});
        view.SelectRowItems(0);
        EXPECT_EQ(g->GetData(V::COL_ITEMS, 0), QStringLiteral("A001,A002,A003"));
        // 0 while the items still follow from the criteria, 1 once the clerk has changed the list
        // by hand, as on the next line.
        EXPECT_EQ(g->GetShadowData(V::SH_CHANGED, 0), QStringLiteral("0"));
        // G1 holds A001 to A003; taking out A002 leaves two, now as a list.
        answerSelection(1, {{"G1", ""}}, {"A002"});
        view.SelectRowItems(1);
        EXPECT_EQ(g->GetData(V::COL_ITEMS, 1), QStringLiteral("A001,A003")) << "an explicit list";
        EXPECT_EQ(g->GetShadowData(V::SH_CHANGED, 1), QStringLiteral("1"));
        ui->Clear();
        g->Select(0, 0);
        view.ShowSelectedRowCondition();
        EXPECT_EQ(ui->LastMessage(), QStringLiteral("(Code BETWEEN 'A001' AND 'A003')"));
        // Twelve places must result: 3 items x 3 shelves of W1, the shelfless W2 for the 2 listed
        // items, and the S9 that A001 had.
        ASSERT_TRUE(view.Save()) << messages().toStdString();
        EXPECT_EQ(g->GetRecordCount(), 0) << "the grid is emptied";
        // Every shelf of W1 for the three items, the shelfless W2 for the list;
        // the place A001 had in W2 stays, and no place is there twice.
        EXPECT_EQ(places(), (QStringList{"A001|W1|T1", "A001|W1|T2", "A001|W1|T3", "A001|W2|", "A001|W2|S9",
                                         "A002|W1|T1", "A002|W1|T2", "A002|W1|T3", "A003|W1|T1", "A003|W1|T2",
                                         "A003|W1|T3", "A003|W2|"}));
    }
}

// Fills just one pair of default places and checks that the blank ones leave the items' own values
// alone.
TEST_P(ItemWarehouseToolsTest, DefaultPlacesOfEachUseAreWrittenOnlyWhereGiven)
{
    using V = CICFrmItemWHTransDefault;
    V view;
    view.InitialUpdate();
    CBInputListWnd* g = view.Grid();
    gridRow(g, {});
    view.SelectRowItems(0);
    EXPECT_TRUE(ui->Log().empty()) << "a line naming no place gets no items";
    g->DeleteContents();
    // The third and fourth cells end up in DefSaleWHCode and DefSaleShelf; the first two stay
    // blank.
    gridRow(g, {"", "", "W1", "T2"});
    answerSelection(0, {{"A004", "A005"}});
    view.SelectRowItems(0);
    EXPECT_EQ(view.RowItems(0), (QStringList{"A004", "A005"}));
    ASSERT_TRUE(view.Save()) << messages().toStdString();
    // A003 lies outside the range and must be unchanged. The buying warehouse stays OLD for all
    // three, as a blank cell does not clear a stored default.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code, COALESCE(DefSaleWHCode, ''), COALESCE(DefSaleShelf, ''), DefBuyWHCode FROM ZQItem "
                                  "WHERE Code IN ('A003', 'A004', 'A005') ORDER BY Code")),
              (QStringList{"A003|||OLD", "A004|W1|T2|OLD", "A005|W1|T2|OLD"}));
}

// Follows the criteria into the condition text, that text into the item list, and last the lookup
// that helps to fill a range.
TEST_P(ItemWarehouseToolsTest, CriteriaMakeTheirConditionAndTheListShowsItsItems)
{
    // Two code ranges and a group: three conditions; a value typed with a comma loses it.
    CICDlgSelectItem dlg;
    // The three inner answers are queued here in the order of the criteria, as the loop over
    // EditRanges uses one on each turn.
    ui->AnswerModal([this](QDialog* d) {
        auto* dlg = qobject_cast<CICDlgSelectItem*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(IDCANCEL);
        ui->AnswerModal([](QDialog* d2) {
            auto* from = static_cast<CICDlgSelectItemFrom*>(d2);
            gridRow(from->Grid(), {"A001", "A002"});
            // The comma separates the ranges in the conditions column, so one inside a value would
            // make it read as two.
            gridRow(from->Grid(), {"A,004", ""});
            from->OnOK();
            return int(IDOK);
        });
        ui->AnswerModal([](QDialog* d2) {
            auto* from = static_cast<CICDlgSelectItemFrom*>(d2);
            EXPECT_FALSE(from->OnlyNotDefined()->isVisibleTo(from)) << "only the item code offers it";
            gridRow(from->Grid(), {"G2", ""});
            from->OnOK();
            return int(IDOK);
        });
        ui->AnswerModal(IDCANCEL); // the brand's ranges, cancelled
        for (int r = 0; r < 3; ++r)
            dlg->EditRanges(r);
        EXPECT_EQ(dlg->Grid()->GetData(CICDlgSelectItem::COL_CONDITIONS, 0), QStringLiteral("{A001}to{A002},{A004}"));
        // Cancelling the dialog leaves the criterion without a condition.
        EXPECT_EQ(dlg->Grid()->GetData(CICDlgSelectItem::COL_CONDITIONS, 2), QString());
        dlg->OnOK();
        return int(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Everything is joined by OR, so an item needs to meet just one part: A001 by its code, B001
    // by its group.
    EXPECT_EQ(dlg.m_Condition,
              QStringLiteral("(Code BETWEEN 'A001' AND 'A002') OR (Code = 'A004') OR (GroupCode = 'G2')"));

    // The list of that condition, with an item taken out.
    CICDlgItemList list;
    list.m_Condition = dlg.m_Condition;
    ui->AnswerModal([](QDialog* d) {
        auto* l = static_cast<CICDlgItemList*>(d);
        QStringList shown;
        for (int i = 0; i < l->List()->topLevelItemCount(); ++i)
            shown << l->List()->topLevelItem(i)->text(0) + QLatin1Char(' ') + l->List()->topLevelItem(i)->text(1);
        // A004 meets both the code and the group condition but is listed once.
        EXPECT_EQ(shown, (QStringList{"1 A001", "2 A002", "3 A004", "4 A005", "5 B001"}));
        // Row 1 is A002.
        l->List()->topLevelItem(1)->setSelected(true);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        // The key goes to the dialog itself, so its own handling of Delete is tested and not
        // RemoveSelected directly. sendEvent returns after delivery, so the event may live on the
        // stack.
        QApplication::sendEvent(l, &del);
        l->OnOK();
        return int(IDOK);
    });
    ASSERT_EQ(list.DoModal(), IDOK);
    EXPECT_EQ(list.m_List, (QStringList{"A001", "A004", "A005", "B001"}));

    // The item lookup of the code ranges leaves out what the warehouse holds.
    put(QStringLiteral("ZQItemWarehouse"), {{"ItemCode", "A001"}, {"WHCode", "W1"}, {"ShelfCode", "T1"}});
    // Opened by itself, so the fields below are set by hand in place of the selection dialog.
    CICDlgSelectItemFrom from;
    from.m_Description = ZQRes(QStringLiteral("ITEMCODE"));
    from.m_FieldType = QStringLiteral("VARCHAR");
    from.m_Column = QStringLiteral("Code");
    from.m_Table = QStringLiteral("ZQItem");
    // A001 has just been given a place in W1, so it is the item the lookup must leave out.
    from.m_WHCode = QStringLiteral("W1");
    QStringList offered;
    ui->AnswerModal([&from, &offered, this](QDialog* d) {
        EXPECT_TRUE(from.OnlyNotDefined()->isVisibleTo(&from));
        // Queued before PickItem, which opens the lookup; the codes it lists go into offered.
        answerFindList(QStringLiteral("A002"), &offered);
        from.PickItem(0, 0);
        from.OnOK();
        return int(IDOK);
    });
    ASSERT_EQ(from.DoModal(), IDOK);
    EXPECT_FALSE(offered.contains(QStringLiteral("A001")));
    EXPECT_TRUE(offered.contains(QStringLiteral("A002")));
    // Fatal on a mismatch, because the next line reads the first record.
    ASSERT_EQ(from.m_Records.size(), 1u);
    EXPECT_EQ(from.m_Records[0].from, QStringLiteral("A002"));
}

// Supplies the databases; without it none of the tests above would run.
ZQ_INSTANTIATE_DB_TEST(ItemWarehouseToolsTest);

} // namespace
