// One supplier given to many items at once: the items chosen by ranges,
// listed ticked, some unticked, saved twice (rows made, then overwritten,
// never doubled), and the count told is what was written.

#include "CBMergeEdit.h"
#include "CICFrmAdjustSupplier.h"
#include "ItemDocsFixture.h"

#include <QTreeWidget>

namespace {

using A = CICFrmAdjustSupplier;

// Adds a third item and two item classes to the fixture's data, so that code and class ranges give
// different choices. The test fills the form's fields, lets OnProcess build the list, then saves
// through OnSaveAssignment and compares its return value with the rows in ZQItemSupplier.
class SupplierAssignmentTest : public ItemDocsFixture {
protected:
    void SetUp() override
    {
        ItemDocsFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // tested here before more rows are written.
        if (IsSkipped() || HasFatalFailure())
            return;
        item("FG3", "Lamp", 0, "PCS", 5);
        exec("UPDATE ZQItem SET MyClass = 'A' WHERE Code IN ('FG1', 'FG2')");
        exec("UPDATE ZQItem SET MyClass = 'B' WHERE Code = 'FG3'");
        exec("INSERT INTO ZQAP (Code, Name1) VALUES ('V1', 'Vendor')");
    }
    QStringList listed(A& f)
    {
        QStringList out;
        for (int i = 0; i < f.List()->topLevelItemCount(); ++i)
            out << f.List()->topLevelItem(i)->text(1);
        return out;
    }
};

TEST_P(SupplierAssignmentTest, RangesChooseTheItemsAndASecondSaveOverwrites)
{
    ZQScriptedUi ui;
    A f;
    f.InitialUpdate();
    struct Case {
        const char *codeFrom, *codeTo, *classFrom, *classTo;
        QStringList items;
    };
    // The third case also shows that a "from" alone matches just its own value: class A leaves out
    // FG3 of class B. In the fourth the code range admits all three items and the class range cuts
    // them to FG3, so both must hold.
    const Case cases[] = {
        {"FG1", "FG2", "", "", {"FG1", "FG2"}},
        {"FG2", "FG2", "", "", {"FG2"}},
        {"", "FG1", "A", "", {"FG1", "FG2"}}, // a "to" alone filters nothing
        {"FG1", "FG3", "B", "B", {"FG3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.codeFrom) + "-" + c.codeTo).toStdString());
        // All four fields are set in each round, blanks included, because the form is reused and
        // an old range would otherwise still filter.
        f.GetDlgItemT<CBMergeEdit>(A::IDC_ITEM_FROM)->SetData(c.codeFrom);
        f.GetDlgItemT<CBMergeEdit>(A::IDC_ITEM_TO)->SetData(c.codeTo);
        f.GetDlgItemT<CBMergeEdit>(1088)->SetData(c.classFrom);
        f.GetDlgItemT<CBMergeEdit>(1089)->SetData(c.classTo);
        f.OnProcess();
        EXPECT_EQ(listed(f), c.items);
    }
    for (int id : {int(A::IDC_ITEM_FROM), int(A::IDC_ITEM_TO), 1088, 1089})
        f.GetDlgItemT<CBMergeEdit>(id)->SetData(QString());
    f.OnProcess();
    EXPECT_EQ(ui.LastMessage(), ZQRes("PLEASE_CHECKDATA"));

    // FG1 to FG3, FG2 unticked; then all three with a new price.
    f.GetDlgItemT<CBMergeEdit>(A::IDC_ITEM_FROM)->SetData("FG1");
    f.GetDlgItemT<CBMergeEdit>(A::IDC_ITEM_TO)->SetData("FG3");
    f.OnProcess();
    ASSERT_EQ(f.List()->topLevelItemCount(), 3);
    // Row 1 is FG2, so the first save writes FG1 and FG3.
    f.List()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    ui.Answer(IDYES);
    EXPECT_EQ(f.OnSaveAssignment(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOTSPECSUPP"));
    f.GetDlgItemT<CBMergeEdit>(A::IDC_SUPPLIER)->SetData("V1");
    f.GetDlgItemT<CBMergeEdit>(A::IDC_PRICE)->SetData("12.5");
    ui.Answer(IDYES);
    EXPECT_EQ(f.OnSaveAssignment(), 2);
    EXPECT_EQ(ui.LastMessage(), ZQRes("TOTALSAVE") + " 2");
    EXPECT_EQ(count("ZQItemSupplier", "ApCode = 'V1' AND ItemCode IN ('FG1', 'FG3') AND BuyPrice = 12.5"), 2);
    // FG2 has no row yet, so this save adds one and overwrites two. Plain inserts would leave five
    // rows instead of three.
    f.SetAllTicks(true);
    f.GetDlgItemT<CBMergeEdit>(A::IDC_PRICE)->SetData("14");
    ui.Answer(IDYES);
    EXPECT_EQ(f.OnSaveAssignment(), 3);
    EXPECT_EQ(count("ZQItemSupplier", "ApCode = 'V1'"), 3) << "one row per supplier and item";
    EXPECT_EQ(count("ZQItemSupplier", "ApCode = 'V1' AND BuyPrice = 14"), 3);
    ui.Answer(IDNO);
    EXPECT_EQ(f.OnSaveAssignment(), 0);
}

ZQ_INSTANTIATE_DB_TEST(SupplierAssignmentTest);

} // namespace
