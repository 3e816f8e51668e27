// Promotions as the clerk defines them on the promotion form, then asked of
// the promotion engine as the sales documents ask it: a table of definitions
// of every type, with date bounds and customer conditions, against the free
// goods, prices and discounts they give.

#include "CBillFrmPromotion.h"
#include "SalesOrderDocsFixture.h"
#include "ZQPromotion.h"

#include <QCheckBox>
#include <QToolButton>
#include <memory>

namespace {

using F = CBillFrmPromotion;
using namespace ZQFormDriver;

class SalesPromotionTest : public SalesOrderDocsFixture {
protected:
    void SetUp() override
    {
        SalesOrderDocsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        form = std::make_unique<F>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        form.reset();
        SalesOrderDocsFixture::TearDown();
    }

    // One promotion keyed on the form: the header, then one grid row per
    // entry of cells (column -> text; list and choice cells take their code).
    struct Definition {
        const char* code;
        int type;
        const char* from; // dates as the clerk keys them, Buddhist year; empty: none
        const char* to;
        const char* groups;
        QList<QMap<int, QString>> rows;
        bool inactive = false;
    };
    void define(const Definition& d)
    {
        form->OnRecNew();
        form->SetDlgItemText(F::IDC_CODE, d.code);
        Choose(form->GetDlgItemT<CBMergeEdit>(F::IDC_TYPE), d.type);
        form->GetDlgItemT<CBMergeEdit>(F::IDC_STARTDATE)->SetData(QString::fromLatin1(d.from));
        form->GetDlgItemT<CBMergeEdit>(F::IDC_STOPDATE)->SetData(QString::fromLatin1(d.to));
        form->SetDlgItemText(F::IDC_CUSTGROUP, QString::fromLatin1(d.groups));
        form->GetDlgItemT<QCheckBox>(F::IDC_INACTIVE)->setChecked(d.inactive);
        CBInputListWnd* g = form->Grid(d.type);
        for (const auto& cells : d.rows) {
            const int row = g->GetRecordCount();
            for (auto it = cells.begin(); it != cells.end(); ++it) {
                const int kind = g->GetColStyle(it.key());
                if (kind == GRID_LIST || kind == GRID_CHOICE || it.value().isEmpty())
                    g->SetData(it.value(), it.key(), row);
                else
                    TypeCell(g, it.key(), row, it.value());
            }
            if (g->GetRecordCount() == row)
                g->AppendRow();
        }
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
    }

    ZQScriptedUi ui;
    std::unique_ptr<F> form;
};

TEST_P(SalesPromotionTest, DefinitionsKeyedOnTheFormGiveTheirPromotions)
{
    const Definition defs[] = {
        // 10 to 19 pens: one book free; the unit comes from the item.
        {"P0", 0, "01/01/2569", "31/12/2569", "", {{{0, "pen"}, {3, "10"}, {4, "19"}, {5, "BOOK"}, {7, "1"}}}},
        // Every 5 books sold: 2 pens free.
        {"P1", 1, "01/01/2569", "31/12/2569", "", {{{0, "BOOK"}, {3, "5"}, {4, "PEN"}, {6, "2"}}}},
        // 1 to 9 pens at 8.50 for the customers of group G1 (as the multi-select writes the list).
        {"P2", 2, "01/03/2569", "31/03/2569", "'G1','G3'", {{{0, "PEN"}, {3, "1"}, {4, "9"}, {5, "8.5"}, {6, "5%"}}}},
        // Credit bills (the second sale type) from 1,000 to 4,999: 2%; a row without a word is no line.
        {"B1", 3, "", "", "", {{{0, "2"}, {1, "1000"}, {2, "4999"}, {3, "2%"}}, {{0, "0"}, {1, "5000"}, {2, "9000"}, {3, ""}}}},
        // Group GR2 items of type TY1, 1 to 99: price level 3.
        {"G4", 4, "", "", "", {{{0, "GR2"}, {1, "TY1"}, {2, "1"}, {3, "99"}, {4, "3"}, {5, "4%"}}}},
        // Marked inactive: gives nothing.
        {"PX", 2, "01/01/2569", "31/12/2569", "", {{{0, "PEN"}, {3, "50"}, {4, "99"}, {5, "1"}}}, true},
    };
    for (const Definition& d : defs) {
        SCOPED_TRACE(d.code);
        define(d);
    }
    EXPECT_EQ(scalar("SELECT UnitCode FROM zqpromotionSub WHERE Code = 'P0'"), "PCS") << "the item's stock unit";
    EXPECT_EQ(scalar("SELECT ItemCode FROM zqpromotionSub WHERE Code = 'P0'"), "PEN") << "codes are kept upper-cased";
    EXPECT_EQ(scalar("SELECT custgroup FROM zqpromotion WHERE Code = 'P2'"), "G1,G3") << "stored without quotes";
    EXPECT_EQ(num("SELECT ToQty FROM zqpromotionSub WHERE Code = 'P1'"), 0.0);
    EXPECT_EQ(count("zqpromotionSub", "Code = 'B1'"), 1);
    EXPECT_EQ(scalar("SELECT StartDate FROM zqpromotionSub WHERE Code = 'P2'"), "2026/03/01") << "the header repeated";

    struct Ask {
        const char* what;
        const char* customer;
        const char* item;
        double qty;
        const char* date;
        int type; // -1: no promotion
        const char* attribute;
        const char* value;
    } asks[] = {
        {"free book for 12 pens", "C2", "PEN", 12, "2026/05/01", 0, "focitemcode", "BOOK"},
        {"20 pens are past the range", "C2", "PEN", 20, "2026/05/01", -1, "", ""},
        {"two free pens per 5 books, 11 sold", "C1", "BOOK", 11, "2026/05/01", 1, "MultiFocQty", "4.000000"},
        {"special price for group G1 in March", "C1", "PEN", 3, "2026/03/15", 2, "priceperunit", "8.500000"},
        {"not for group G2", "C2", "PEN", 3, "2026/03/15", -1, "", ""},
        {"the March price ends with March", "C1", "PEN", 3, "2026/04/01", -1, "", ""},
        {"price level by item group, undated", "C1", "BOOK", 3, "2030/01/01", 4, "pricelevel", "3"},
        {"the inactive promotion gives nothing", "C1", "PEN", 60, "2026/05/01", -1, "", ""},
    };
    CZQPromotionList engine(db());
    for (const Ask& a : asks) {
        const auto p = engine.getProductPromotion(a.customer, a.item, QStringLiteral("###PCS"), a.qty, a.date);
        if (a.type < 0) {
            EXPECT_EQ(p, nullptr) << a.what;
            continue;
        }
        ASSERT_NE(p, nullptr) << a.what;
        EXPECT_EQ(p->promotionType(), a.type) << a.what;
        EXPECT_EQ(p->getAttribute(a.attribute), QString::fromLatin1(a.value)) << a.what;
    }
    const auto bill = engine.getBillPromotion("C2", 1, 1500, "2026/05/01");
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->getAttribute("DiscountWord"), "2%");
    EXPECT_EQ(engine.getBillPromotion("C2", 0, 1500, "2026/05/01"), nullptr) << "a cash bill";
    EXPECT_EQ(engine.getBillPromotion("C2", 1, 6000, "2026/05/01"), nullptr) << "the row without a discount word";
}

TEST_P(SalesPromotionTest, ChangedAndDeletedPromotionsStopGivingTheirOldValues)
{
    define({"P2", 2, "01/01/2569", "31/12/2569", "", {{{0, "PEN"}, {3, "1"}, {4, "9"}, {5, "8.5"}}}});
    CZQPromotionList engine(db());
    ASSERT_NE(engine.getProductPromotion("C1", "PEN", "PCS", 2, "2026/05/01"), nullptr);

    // Loaded, made inactive and saved: its lines follow the header.
    ASSERT_EQ(form->LoadRecord("P2"), 1);
    EXPECT_EQ(form->PromotionType(), 2);
    ASSERT_EQ(form->Grid(2)->GetRecordCount(), 1);
    EXPECT_EQ(form->Grid(2)->GetData(5, 0), "8.50");
    form->GetDlgItemT<QCheckBox>(F::IDC_INACTIVE)->setChecked(true);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("zqpromotionSub", "Code = 'P2'"), 1) << "saved again, not added";
    EXPECT_EQ(engine.getProductPromotion("C1", "PEN", "PCS", 2, "2026/05/01"), nullptr);

    // An unknown or inactive item is refused where it is typed.
    form->OnRecNew();
    Choose(form->GetDlgItemT<CBMergeEdit>(F::IDC_TYPE), 0);
    TypeCell(form->Grid(0), 0, 0, "OLD");
    EXPECT_EQ(form->Grid(0)->GetData(0, 0), "");
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_SEEITEMCODE"));

    // Deleted: header and lines go.
    ASSERT_EQ(form->LoadRecord("P2"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("zqpromotion"), 0);
    EXPECT_EQ(count("zqpromotionSub"), 0);
}

TEST_P(SalesPromotionTest, DefiningPromotionsNeedsTheRightsOfTheForm)
{
    rights.granted = false;
    form->OnRecNew();
    form->SetDlgItemText(F::IDC_CODE, "P9");
    TypeCell(form->Grid(0), 0, 0, "PEN");
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(count("zqpromotion"), 0);
    rights.granted = true;
    // Nothing to save without a line of the chosen type.
    Choose(form->GetDlgItemT<CBMergeEdit>(F::IDC_TYPE), 3);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_NOTPROMOTIONITEM"));
}

// The customer groups and types of a promotion are ticked in their lists;
// the field keeps the codes chosen, and the promotion reaches those customers only.
TEST_P(SalesPromotionTest, CustomerGroupsAndTypesAreTickedInTheirLists)
{
    exec("INSERT INTO ZQARGroup (Code, Name) VALUES ('G1', 'Retail'), ('G2', 'Wholesale'), ('G3', 'Export')");
    exec("INSERT INTO ZQCustType (Code, Name) VALUES ('RET', 'Shop'), ('WHO', 'Trader')");
    form->OnRecNew();
    for (const auto& [id, codes] : {std::pair{int(F::IDC_CUSTGROUP), QStringList{"G1", "G3"}}, std::pair{int(F::IDC_CUSTTYPE), QStringList{"RET"}}}) {
        ui.AnswerModal([codes](QDialog* d) { return TickListRows(d, codes); });
        auto* button = form->GetDlgItemT<CBMergeEdit>(id)->findChild<QToolButton*>();
        ASSERT_TRUE(button);
        button->click();
    }
    EXPECT_EQ(form->GetDlgItemText(F::IDC_CUSTGROUP), "G1,G3");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_CUSTTYPE), "RET");
    form->SetDlgItemText(F::IDC_CODE, QStringLiteral("PG"));
    Choose(form->GetDlgItemT<CBMergeEdit>(F::IDC_TYPE), 2);
    CBInputListWnd* g = form->Grid(2);
    TypeCell(g, 0, 0, "PEN");
    TypeCell(g, 3, 0, "1");
    TypeCell(g, 4, 0, "9");
    TypeCell(g, 5, 0, "7");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    CZQPromotionList engine(db());
    EXPECT_TRUE(engine.getProductPromotion("C1", "PEN", "PCS", 2, "2026/03/10")) << "C1 is of group G1 and type RET";
    EXPECT_FALSE(engine.getProductPromotion("C2", "PEN", "PCS", 2, "2026/03/10")) << "C2 is of group G2";
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(SalesPromotionTest);
