// The item look-ups the stock forms share, over a multi-unit item with
// default warehouses and a barcode, and a single-unit item.

#include "CICDlgImportItemFile.h"
#include "CICItemHelper.h"
#include "ItemsFixture.h"

#include <QRadioButton>

// Two contrasting items feed the tests: H-1 has two packings, an average cost and a purchase unit
// with no packing, while H-2 has one unit and a standard cost. The expected values are worked out
// from these rows, so a change to a seeded rate, cost or unit changes them too.
class ItemHelperTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // CostType 0 makes the look-ups use AverageCost 2.5 and leave StandardCost 9 aside. H-2
        // below has CostType 2 and gets its StandardCost 7.
        put(QStringLiteral("ZQItem"), {{"Code", "H-1"}, {"Name1", "ชา"}, {"Name2", ""}, {"UnitType", 1}, {"CostType", 0},
                                       {"AverageCost", 2.5}, {"StandardCost", 9}, {"DefStkUnitCode", "PCS"},
                                       {"DefSaleUnitCode", "BOX"}, {"DefBuyUnitCode", "PACK"}, {"DefSaleWHCode", "W1"},
                                       {"DefSaleShelf", "S9"}, {"DefFGWHCode", "W2"}, {"DefFGShelf", "S2"}});
        put(QStringLiteral("ZQItem"), {{"Code", "H-2"}, {"Name1", "กาแฟ"}, {"Name2", "Coffee"}, {"UnitType", 0}, {"CostType", 2},
                                       {"AverageCost", 1}, {"StandardCost", 7}, {"DefStkUnitCode", "KG"}, {"DefSaleUnitCode", "KG"}});
        // PACK, the purchase unit of H-1, gets no row here on purpose: the purchase cases depend
        // on that gap.
        for (auto [unit, rate] : {std::pair{"PCS", 1.0}, {"BOX", 12.0}})
            put(QStringLiteral("ZQStkPacking"), {{"ItemCode", "H-1"}, {"UnitCode", unit}, {"Rate", rate}});
        put(QStringLiteral("ZQBarCodeMaster"), {{"ItemCode", "H-1"}, {"BarCode", "8850"}, {"UnitCode", "BOX"}, {"ActiveStatus", 0}});
    }
    CICItemHelper h;
};

TEST_P(ItemHelperTest, DefaultsOfEachUse)
{
    // Costs are per unit of the use: selling H-1 by the BOX gives 2.5 * 12 = 30, while finished
    // goods stay in PCS at 2.5. USE_STOCK returns no unit texts for H-2 but still gives its cost.
    struct Case {
        const char* item;
        int use;
        const char* wh, * shelf, * unitText, * useUnit;
        double cost;
    } cases[] = {
        {"H-1", CICItemHelper::USE_SALE, "W1/Store W1", "S9", "BOX/BOX unit", "BOX", 30.0},
        {"H-1", CICItemHelper::USE_FG, "W2/Store W2", "S2/Shelf S2", "PCS/PCS unit", "PCS", 2.5},
        // A purchase unit without a packing row gives no cost.
        {"H-1", CICItemHelper::USE_BUY, "", "", "PACK/PACK unit", "PACK", 0.0},
        {"H-2", CICItemHelper::USE_SALE, "", "", "KG/KG unit", "KG", 7.0},
        {"H-2", CICItemHelper::USE_STOCK, "", "", "", "", 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 use %2").arg(QString::fromLatin1(c.item)).arg(c.use).toStdString());
        _ITEM_DEFAULTS d;
        d.Clear();
        // The struct carries both the question and the answer: the item code goes in after Clear,
        // and the look-up fills the other fields.
        d.ItemCodeIn = QString::fromLatin1(c.item);
        h.GetItemDefaults(d, c.use);
        EXPECT_EQ(d.WarehouseText, QString::fromLatin1(c.wh));
        EXPECT_EQ(d.ShelfText, QString::fromLatin1(c.shelf));
        EXPECT_EQ(d.UnitText, QString::fromUtf8(c.unitText));
        EXPECT_EQ(d.UseUnitCode, QString::fromLatin1(c.useUnit));
        EXPECT_DOUBLE_EQ(d.UnitCost, c.cost);
    }
    // An unknown item raises nothing; the caller can tell it by the stock unit staying empty.
    _ITEM_DEFAULTS none;
    none.Clear();
    none.ItemCodeIn = QStringLiteral("NOPE");
    h.GetItemDefaults(none, CICItemHelper::USE_SALE);
    EXPECT_TRUE(none.StkUnitCode.isEmpty());
}

TEST_P(ItemHelperTest, NamesCodesUnitsAndQuantityTimesBarcode)
{
    EXPECT_EQ(h.GetItemName(QStringLiteral("H-2")), QStringLiteral("กาแฟ"));
    // ResMode is application-wide and selects the name column, so it is set back to 0 before the
    // other checks.
    ZQApp().ResMode = 1;
    EXPECT_EQ(h.GetItemName(QStringLiteral("H-2")), QStringLiteral("Coffee"));
    EXPECT_EQ(h.GetItemName(QStringLiteral("H-1")), QStringLiteral("ชา")); // no English name: the Thai one
    ZQApp().ResMode = 0;
    EXPECT_TRUE(h.IsItemCodeExist(QStringLiteral("H-1")));
    EXPECT_FALSE(h.IsItemCodeExist(QString()));
    EXPECT_EQ(h.GetItemDefaultUnits(QStringLiteral("H-1"), CICItemHelper::USE_SALE), QStringLiteral("BOX"));
    EXPECT_EQ(h.GetItemDefaultUnits(QStringLiteral("H-1"), CICItemHelper::USE_STOCK), QStringLiteral("PCS"));
    // This look-up gives an empty unit for purchases, although GetItemDefaults reports PACK for
    // the same item and use.
    EXPECT_EQ(h.GetItemDefaultUnits(QStringLiteral("H-1"), CICItemHelper::USE_BUY), QString());
    // A value per BOX becomes a value per PCS by dividing by the packing: 60 / 12 = 5. A unit
    // without a packing row gives 0, not the value unchanged.
    EXPECT_DOUBLE_EQ(ConvertPerUnitValue(QStringLiteral("H-1"), QStringLiteral("BOX"), QStringLiteral("PCS"), 60), 5.0);
    EXPECT_DOUBLE_EQ(ConvertPerUnitValue(QStringLiteral("H-1"), QStringLiteral("KG"), QStringLiteral("PCS"), 60), 0.0);

    // The result tells whether the entry had the quantity*code form, not whether the code was
    // found: 2*9999 returns true with item and unit empty and quantity 0.
    struct Case {
        const char* entry;
        bool parsed;
        const char* item, * unit;
        double qty;
    } cases[] = {
        {"3*8850", true, "H-1", "BOX", 3}, // an inactive barcode is found too
        {"2*9999", true, "", "", 0},
        {"H-1", false, "H-1", "", 0},
        {"  ", false, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The entry is both input and output: the barcode typed is replaced by its item code. The
        // quantity starts at -1 so that an expected 0 proves the call wrote it.
        QString entry = QString::fromLatin1(c.entry), unit;
        double qty = -1;
        EXPECT_EQ(h.ParseQtyTimesCode(entry, qty, unit), c.parsed);
        EXPECT_EQ(entry, QString::fromLatin1(c.item));
        EXPECT_EQ(unit, QString::fromLatin1(c.unit));
        EXPECT_DOUBLE_EQ(qty, c.qty);
    }
}

TEST_P(ItemHelperTest, ImportFileDialogGivesTheKindOfCodeAndThePathChosen)
{
    struct Case {
        const char* chosen; // the file chooser's answer, nullptr cancels it
        bool barcodes;
        int kind;
        const char* path;
    } cases[] = {{"/data/count.txt", true, 1, "/data/count.txt"}, {nullptr, false, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CICDlgImportItemFile dlg;
        // Both answers are queued before DoModal, because the dialog is driven from inside that
        // call. An empty file name stands for a cancelled chooser.
        ui->AnswerFile(c.chosen ? QString::fromLatin1(c.chosen) : QString());
        ui->AnswerModal([&c](QDialog* d) {
            auto* dlg = static_cast<CICDlgImportItemFile*>(d);
            // Item codes are the preselected kind, which the dialog reports as 0; barcodes are 1.
            EXPECT_TRUE(dlg->GetDlgItemT<QRadioButton>(CICDlgImportItemFile::IDC_ITEMCODES)->isChecked());
            dlg->OnBrowse();
            dlg->GetDlgItemT<QRadioButton>(c.barcodes ? CICDlgImportItemFile::IDC_BARCODES : CICDlgImportItemFile::IDC_ITEMCODES)
                ->setChecked(true);
            dlg->OnOK();
            return int(IDOK);
        });
        // Cancelling the chooser does not cancel the dialog: it still closes with IDOK, and the
        // caller gets an empty path.
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_CodeKind, c.kind);
        EXPECT_EQ(dlg.m_FilePath, QString::fromLatin1(c.path));
    }
}

ZQ_INSTANTIATE_DB_TEST(ItemHelperTest);
