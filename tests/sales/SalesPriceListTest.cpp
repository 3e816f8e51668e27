// The item price list as a clerk keeps it: opened from the item card, rows of
// quantity prices, promotion prices and the price structure keyed, saved; the
// three tables and the item card read back.

#include "CBILLFrmPriceList.h"
#include "SalesOrderDocsFixture.h"

#include <memory>

namespace {

using P = CBILLFrmPriceList;
using namespace ZQFormDriver;

class SalesPriceListTest : public SalesOrderDocsFixture {
protected:
    void SetUp() override
    {
        SalesOrderDocsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQItemUnit (Code, Name) VALUES ('BOX', 'Box')");
        exec("UPDATE ZQItem SET SalePrice2 = NULL, PriceVatOut3 = NULL, UserGroup = 'UG', CustGroup = 'CG'");
        exec("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, SalePrice1, TaxType) VALUES ('BOOK', 'PCS', 1, 9, 45, 1)");
        ZQApp().ParamString = QStringLiteral("PEN");
        view = std::make_unique<P>();
        view->InitialUpdate();
    }
    void TearDown() override
    {
        view.reset();
        SalesOrderDocsFixture::TearDown();
    }
    // One row keyed into a grid: list, choice and date cells take their code, the rest are typed.
    void key(P::Grid g, const QMap<int, QString>& cells)
    {
        CBInputListWnd* grid = view->GridOf(g);
        const int row = grid->GetRecordCount();
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            const int kind = grid->GetColStyle(it.key());
            if (kind == GRID_LIST || kind == GRID_CHOICE || kind == GRID_DATE || it.value().isEmpty())
                grid->SetData(it.value(), it.key(), row);
            else
                TypeCell(grid, it.key(), row, it.value());
        }
        if (grid->GetRecordCount() == row)
            grid->AppendRow();
    }
    QString card(const char* item)
    {
        QStringList out;
        for (const char* c : {"SalePrice1", "SalePrice2", "PriceVatOut1"})
            out << QString::number(num(QStringLiteral("SELECT %1 FROM ZQItem WHERE Code = ?").arg(c), {item}));
        return out.join('/');
    }
    ZQScriptedUi ui;
    std::unique_ptr<P> view;
};

TEST_P(SalesPriceListTest, SavedPricesReplaceTheItemsRowsAndItsCard)
{
    EXPECT_EQ(view->LoadedItem(), "PEN") << "opened from the item card";
    EXPECT_EQ(view->GetDlgItemText(P::IDC_NAME), "Pen");
    EXPECT_EQ(view->GetDlgItemText(P::IDC_CUSTGROUP), "CG");
    EXPECT_EQ(count("ZQItem", "SalePrice2 IS NULL OR PriceVatOut3 IS NULL"), 0) << "empty card prices become 0";

    // Two ranges of the stock unit with VAT included, one without VAT, one of another unit,
    // one without its "to" quantity (not a price).
    key(P::QtyPrices, {{0, "PCS"}, {1, "1"}, {2, "10"}, {7, "12"}, {8, "11"}, {15, "1"}});
    key(P::QtyPrices, {{0, "PCS"}, {1, "11"}, {2, "99999"}, {7, "10"}, {8, "9.5"}, {15, "1"}});
    key(P::QtyPrices, {{0, "PCS"}, {1, "1"}, {2, "99999"}, {7, "9.35"}, {15, "0"}});
    key(P::QtyPrices, {{0, "BOX"}, {1, "1"}, {2, "99999"}, {7, "110"}, {15, "1"}});
    key(P::QtyPrices, {{0, "PCS"}, {1, "5"}, {2, ""}, {7, "1"}, {15, "1"}});
    key(P::PromoPrices, {{0, "PCS"}, {1, "1"}, {2, "50"}, {3, "2026/03/01"}, {4, "2026/03/31"}, {5, "G1"}, {6, "G2"}, {7, "8"}, {9, "1"}});
    key(P::PromoPrices, {{0, "PCS"}, {1, "1"}, {2, "50"}, {7, "7"}}); // no dates: not a promotion price
    key(P::Structure, {{0, "PCS"}, {7, "cost+20%"}, {8, "cost+15%"}});
    ASSERT_TRUE(view->OnCommand(P::CMD_SAVE));
    EXPECT_TRUE(view->LoadedItem().isEmpty()) << "cleared after the save";

    EXPECT_EQ(count("ZQPriceList", "ItemCode = 'PEN'"), 4);
    EXPECT_EQ(scalar("SELECT StartDate || '-' || StopDate FROM ZQPriceList WHERE ItemCode = 'PEN' AND FromQty = 11"),
              "2003/01/01-3000/12/31") << "the open dates of a new row";
    EXPECT_EQ(card("PEN"), "10/9.5/9.35") << "the last range of the stock unit per tax type";
    EXPECT_EQ(count("ZQPromoPrice", "ItemCode = 'PEN' AND FromDate = '2026/03/01' AND FromARGroup = 'G1' AND SalePrice = 8"), 1);
    EXPECT_EQ(count("ZQPromoPrice"), 1);
    EXPECT_EQ(scalar("SELECT SalePrice1 || ' ' || SalePrice2 FROM ZQPriceList2 WHERE ItemCode = 'PEN'"), "cost+20% cost+15%");
    EXPECT_EQ(count("ZQPriceList", "ItemCode = 'BOOK'"), 1) << "another item's rows are untouched";

    // Loaded again, everything shows; saved with an empty quantity grid, its rows go.
    view->LoadItem("PEN");
    ASSERT_EQ(view->GridOf(P::QtyPrices)->GetRecordCount(), 4);
    EXPECT_EQ(view->GridOf(P::QtyPrices)->GetData(7, 0), "12.00");
    view->GridOf(P::QtyPrices)->DeleteContents();
    ASSERT_TRUE(view->Save());
    EXPECT_EQ(count("ZQPriceList", "ItemCode = 'PEN'"), 0);
    EXPECT_EQ(count("ZQPriceList2", "ItemCode = 'PEN'"), 1);
}

TEST_P(SalesPriceListTest, ATypedCodeIsLoadedBeforeAnythingIsSavedUnderIt)
{
    key(P::QtyPrices, {{0, "PCS"}, {1, "1"}, {2, "99999"}, {7, "99"}, {15, "1"}});
    // The clerk types another item's code over the loaded one and saves.
    view->SetDlgItemText(P::IDC_ITEM, "book");
    EXPECT_FALSE(view->Save());
    EXPECT_EQ(view->LoadedItem(), "BOOK") << "the typed item is shown";
    EXPECT_EQ(num("SELECT SalePrice1 FROM ZQPriceList WHERE ItemCode = 'BOOK'"), 45.0) << "its prices not overwritten";
    EXPECT_EQ(view->GridOf(P::QtyPrices)->GetRecordCount(), 1);

    // Without the edit right of the price list, nothing is written.
    rights.granted = false;
    view->GridOf(P::QtyPrices)->DeleteContents();
    EXPECT_FALSE(view->Save());
    EXPECT_EQ(count("ZQPriceList", "ItemCode = 'BOOK'"), 1);
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(SalesPriceListTest);
