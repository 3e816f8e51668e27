// Quick entry of item lines: barcodes confirmed with Enter add or merge lines
// of the form's grid, priced for the merged quantity; unknown codes are
// refused; a code left without Enter adds nothing.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CMyDlgItemList.h"
#include "CZQSWinApp.h"
#include "PickersFixture.h"
#include "ZQTexts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

// Drives the quick-entry dialog against a real grid and a seeded database, then reads the grid
// back as text. SetUp stores items, barcodes and prices and builds the columns; setContext ties a
// dialog to that grid by column index. Each test registers a modal handler, which runs inside
// DoModal and feeds codes through scan, and checks lines, messages and status text afterwards.
// Column order, setContext's indexes and the expected string lists must change together.
class PickersItemListTest : public PickersTest {
protected:
    void SetUp() override
    {
        PickersTest::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so it has to
        // be checked here before the database is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        put("ZQItem", {{"Code", "I1"}, {"Name1", "Pen"}, {"StockType", 0}, {"DefSaleWHCode", "W1"}, {"DefSaleShelf", "S1"},
                       {"DefStkUnitCode", "PCS"}});
        put("ZQItem", {{"Code", "SV"}, {"Name1", "Service"}, {"StockType", 1}});
        // The apostrophe would end an SQL string literal, so finding this item also shows that the
        // scanned code is handled as plain data.
        put("ZQBarCodeMaster", {{"BarCode", "885'1"}, {"ItemCode", "I1"}, {"UnitCode", "PCS"}});
        put("ZQBarCodeMaster", {{"BarCode", "885-BOX"}, {"ItemCode", "I1"}, {"UnitCode", "BOX"}});
        put("ZQBarCodeMaster", {{"BarCode", "885-SV"}, {"ItemCode", "SV"}, {"UnitCode", "PCS"}});
        // The customer's price falls from four pieces on.
        put("ZQArPriceList", {{"ItemCode", "I1"}, {"ArCode", "C1"}, {"UnitCode", "PCS"}, {"FromQty", 0.0}, {"ToQty", 3.0},
                              {"PriceAmount1", 10.0}, {"PriceAmount2", 9.0}});
        // Two pieces cost 10.00 each, but two scans of 2 make 4 and reach this row: 4 x 8.00 =
        // 32.00.
        put("ZQArPriceList", {{"ItemCode", "I1"}, {"ArCode", "C1"}, {"UnitCode", "PCS"}, {"FromQty", 4.0}, {"ToQty", 100.0},
                              {"PriceAmount1", 8.0}, {"PriceAmount2", 7.0}});
        // The document date 2026/02/15 lies between ProStartDate and ProStopDate, yet 6.50 is
        // expected: a ProBuyPrice of 0 does not replace BuyPrice.
        put("ZQItemSupplier", {{"ItemCode", "I1"}, {"ApCode", "V1"}, {"UnitCode", "PCS"}, {"BuyPrice", 6.5},
                               {"ProBuyPrice", 0.0}, {"ProStartDate", "2026/01/01"}, {"ProStopDate", "2026/12/31"}});

        grid = std::make_unique<CBInputListWnd>();
        const std::pair<const char*, int> cols[] = {{"code", GRID_TEXT}, {"name", GRID_TEXT}, {"wh", GRID_TEXT},
                                                    {"shelf", GRID_TEXT}, {"unit", GRID_TEXT}, {"qty", GRID_NUMBER},
                                                    {"price", GRID_NUMBER}, {"disc", GRID_TEXT}, {"amount", GRID_NUMBER},
                                                    {"mark", GRID_TEXT}};
        for (int i = 0; i < int(std::size(cols)); ++i)
            grid->InsertColumn(i, QString::fromLatin1(cols[i].first), 80, cols[i].second, QString(), 2);
        // Shadow columns are numbered separately from visible ones, so BarcodeCol 0 and
        // ItemCodeCol 0 do not clash.
        grid->InsertShadowColumn(0, QStringLiteral("barcode"));
    }

    void setContext(CMyDlgItemList& dlg, const QString& partner, int buySide)
    {
        dlg.SetDataSource(&db());
        // The fixture keeps ownership; the dialog gets a plain pointer, and the grid outlives it.
        dlg.LineGrid = grid.get();
        dlg.ItemCodeCol = 0;
        dlg.ItemNameCol = 1;
        dlg.WarehouseCol = 2;
        dlg.ShelfCol = 3;
        dlg.UnitCol = 4;
        dlg.QtyCol = 5;
        dlg.PriceCol = 6;
        dlg.DiscountCol = 7;
        dlg.AmountCol = 8;
        dlg.MarkCol = 9;
        dlg.BarcodeCol = 0;
        dlg.PartnerCode = partner;
        dlg.DocumentDate = QStringLiteral("2026/02/15");
        dlg.IsBuySide = buySide;
        dlg.DiscountMethod = 0;
        dlg.DefaultLineQty = 0.0;
    }
    // Types a quantity and a code and confirms it with Enter.
    static void scan(CMyDlgItemList& d, const QString& qty, const QString& code)
    {
        // The quantity goes in first because Enter acts on what both fields hold at that moment.
        // sendEvent delivers synchronously, so the outcome can be checked as soon as scan returns.
        d.QtyField->SetData(qty);
        d.CodeField->SetData(code);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(d.CodeField->lineEdit(), &enter);
    }
    QStringList line(int row) const
    {
        QStringList out;
        for (int c = 0; c < grid->GetColumnCount(); ++c)
            out << grid->GetData(c, row);
        return out;
    }

    std::unique_ptr<CBInputListWnd> grid;
    ZQScriptedUi ui;
};

TEST_P(PickersItemListTest, ScannedCodesAddOrMergeLinesPricedForTheMergedQuantity)
{
    CMyDlgItemList dlg;
    setContext(dlg, QStringLiteral("C1"), 0);
    // The handler must be registered before DoModal, which does not return until the dialog has
    // been answered.
    ui.AnswerModal([&](QDialog*) {
        EXPECT_DOUBLE_EQ(dlg.QtyField->GetDouble(), 0.0) << "starts with the default line quantity";
        scan(dlg, "2", "885'1");
        EXPECT_DOUBLE_EQ(dlg.QtyField->GetDouble(), 1.0) << "a default of 0 gives 1 for the next line";
        EXPECT_TRUE(dlg.CodeField->GetData().isEmpty());
        scan(dlg, "2", "885'1");   // the same item and unit: one line of 4 at the price for 4
        scan(dlg, "1", "885-BOX"); // another unit: a line of its own
        scan(dlg, "1", "885-SV");  // a service is not entered here
        scan(dlg, "1", "NOPE");
        EXPECT_TRUE(dlg.CodeField->GetData().isEmpty());
        // Left without Enter: looked up, not added.
        dlg.CodeField->SetData(QStringLiteral("885'1"));
        dlg.OnCodeKillFocus(false);
        return 2;
    });
    dlg.DoModal();

    ASSERT_EQ(grid->GetRecordCount(), 2);
    EXPECT_EQ(line(0), (QStringList{"I1", "Pen", "W1", "S1", "PCS", "4.00", "8.00", "", "32.00", "."}));
    EXPECT_EQ(grid->GetShadowData(0, 0), QStringLiteral("885'1"));
    // Price and amount are left out because the seeded price rows cover PCS only, not BOX.
    EXPECT_EQ(line(1).mid(0, 6), (QStringList{"I1", "Pen", "W1", "S1", "BOX", "1.00"}));
    EXPECT_EQ(grid->GetShadowData(0, 1), QStringLiteral("885-BOX"));
    // One message each for the service and the unknown code; the code left without Enter adds
    // none.
    EXPECT_EQ(ui.Messages(), (QStringList{ZQRes("MSG_GOODS_NOT_FOUND"), ZQRes("MSG_GOODS_NOT_FOUND")}));
    // Four pieces plus one box: quantities are summed across units.
    EXPECT_EQ(ZQApp().StatusBarText(), ZQRes("ITEMLIST_TOTAL_QTY").arg(QStringLiteral("5.00")));
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(PickersItemListTest, PriceSourcesAndColumnsTheFormDoesNotHave)
{
    struct Case {
        QString partner;
        int buySide, priceOption;
        QString price, amount;
    };
    const Case cases[] = {
        {"C1", 0, 0, "10.00", "30.00"}, // the customer's price list, first price
        {"C1", 0, 1, "9.00", "27.00"},  // the second price
        {"V1", 1, 0, "6.50", "19.50"},  // the supplier's buy price
    };
    for (const Case& c : cases) {
        // The grid is shared by all cases. A leftover line of 3 would merge with the next scan
        // into 6 and be priced from the second range.
        grid->DeleteContents();
        CMyDlgItemList dlg;
        setContext(dlg, c.partner, c.buySide);
        dlg.PriceOption = c.priceOption;
        // -1 marks a column the form lacks. It is set after setContext, which would otherwise
        // overwrite it.
        dlg.MarkCol = -1;
        dlg.BarcodeCol = -1;
        ui.AnswerModal([&](QDialog*) {
            // Three is the top of the first price range, so the amounts are 3 x 10.00, 3 x 9.00
            // and 3 x 6.50.
            scan(dlg, "3", "885'1");
            return 2;
        });
        dlg.DoModal();
        ASSERT_EQ(grid->GetRecordCount(), 1) << c.partner.toStdString();
        EXPECT_EQ(grid->GetData(6, 0), c.price) << c.partner.toStdString() << c.priceOption;
        EXPECT_EQ(grid->GetData(8, 0), c.amount);
        EXPECT_EQ(grid->GetData(9, 0), QString()) << "no mark column";
        EXPECT_EQ(grid->GetShadowData(0, 0), QString()) << "no barcode column";
    }
}

ZQ_INSTANTIATE_DB_TEST(PickersItemListTest);
