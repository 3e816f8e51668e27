// The supplier's free goods on a purchase order, as a buyer keys the order:
// the question at each quantity entry, one free line per free item that
// follows the ordered quantity, the periods and suppliers that do not apply,
// and the saved order where the free lines carry no price and add nothing.

#include "CExQList.h"
#include "PurchaseFixture.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

class PurchaseFreeGoodsTest : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        item("CAP", "Cap", 0);
        exec("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus) VALUES ('S2', 'Supplier Two', 'Supplier Two', 1)");
        exec("INSERT INTO ZQSUPPLIERPROMO (ItemCode, ApCode, ITEMPROMO, UnitCode, Qty, ProStartDate, ProStopDate, LineNumber)"
             " VALUES"
             // a cap for every ten pens, from the order's own date
             " ('PEN', 'S1', 'CAP', 'PCS', 0.1, '2026/03/01', '2026/03/31', 0),"
             // and a book for every two pens
             " ('PEN', 'S1', 'BOOK', 'PCS', 0.5, '2026/01/01', '2026/12/31', 1),"
             // a cap with every book
             " ('BOOK', 'S1', 'CAP', 'PCS', 1, '2026/01/01', '2026/12/31', 0),"
             // a pen with every book, ended the day before the order
             " ('BOOK', 'S1', 'PEN', 'PCS', 1, '2026/01/01', '2026/02/28', 1),"
             // another supplier's offer
             " ('PEN', 'S2', 'CAP', 'PCS', 5, '2026/01/01', '2026/12/31', 0)");
    }
    struct Shown {
        const char* item;
        const char* qty;
        const char* forItem; // the ordered item a free line belongs to, empty for an ordered line
    };
    void expectLines(const std::vector<Shown>& lines, const char* when)
    {
        SCOPED_TRACE(when);
        CBInputListWnd* g = form->Grid();
        ASSERT_EQ(g->GetRecordCount(), int(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i) {
            const int row = int(i);
            const bool free = *lines[i].forItem;
            EXPECT_EQ(g->GetData(PO::ColItem, row), lines[i].item) << "line " << row;
            EXPECT_EQ(g->GetData(PO::ColQty, row), lines[i].qty) << "line " << row;
            EXPECT_EQ(g->GetShadowData(PO::ShItemCodePromo, row), lines[i].forItem) << "line " << row;
            EXPECT_EQ(g->GetShadowData(PO::ShPromotionItem, row), free ? "999" : "") << "line " << row;
            if (free) {
                EXPECT_EQ(g->GetData(PO::ColPrice, row), "") << "line " << row;
                EXPECT_EQ(g->GetData(PO::ColAmount, row), "") << "line " << row;
                EXPECT_EQ(g->GetData(PO::ColWH, row), "WH1") << "line " << row;
            }
        }
    }
};

TEST_P(PurchaseFreeGoodsTest, FreeLinesFollowTheOrderedQuantityAndAddNothing)
{
    ZQScriptedUi ui;
    keyHeader("PO0301");
    typeCell(PO::ColItem, 0, "PEN");
    ui.Answer(IDYES);
    typeCell(PO::ColQty, 0, "25");
    ASSERT_EQ(ui.Messages().size(), 1) << told(ui);
    EXPECT_TRUE(ui.LastMessage().contains("[PEN]")) << told(ui);
    expectLines({{"PEN", "25.00", ""}, {"CAP", "2.50", "PEN"}, {"BOOK", "12.50", "PEN"}}, "two offers on the pens");

    // The book's ended offer is not made; its cap is a line of its own.
    ui.Answer(IDYES);
    typeCell(PO::ColItem, 3, "BOOK");
    typeCell(PO::ColQty, 3, "2");
    ASSERT_EQ(ui.Messages().size(), 2) << told(ui);
    expectLines({{"PEN", "25.00", ""}, {"CAP", "2.50", "PEN"}, {"BOOK", "12.50", "PEN"}, {"BOOK", "2.00", ""},
                 {"CAP", "2.00", "BOOK"}},
                "the book's cap");

    // More pens: the pens' free lines follow, the book's cap stays.
    ui.Answer(IDYES);
    typeCell(PO::ColQty, 0, "30");
    expectLines({{"PEN", "30.00", ""}, {"CAP", "3.00", "PEN"}, {"BOOK", "15.00", "PEN"}, {"BOOK", "2.00", ""},
                 {"CAP", "2.00", "BOOK"}},
                "more pens");

    // Declined: nothing changes, and the offer is made again next time.
    ui.Answer(IDNO);
    typeCell(PO::ColQty, 0, "40");
    ASSERT_EQ(ui.Messages().size(), 4) << told(ui);
    expectLines({{"PEN", "40.00", ""}, {"CAP", "3.00", "PEN"}, {"BOOK", "15.00", "PEN"}, {"BOOK", "2.00", ""},
                 {"CAP", "2.00", "BOOK"}},
                "declined");
    EXPECT_EQ(form->GetDlgItemText(PO::IDC_SUMITEM), MoneyType(240, 2)) << "free lines add nothing; the book is exempt";
    EXPECT_TRUE(ui.AllAnswersUsed());

    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(num("SELECT SumOfItemAmount FROM ZQPurchaseOrder WHERE DocNo = 'PO0301'"), 240);
    EXPECT_EQ(count("ZQPurchaseOrderSub", "DocNo = 'PO0301'"), 5);
    EXPECT_EQ(count("ZQPurchaseOrderSub", "DocNo = 'PO0301' AND ItemCode = 'CAP' AND Price = 0 AND Amount = 0"), 2);
    EXPECT_DOUBLE_EQ(num("SELECT SUM(Qty) FROM ZQPurchaseOrderSub WHERE DocNo = 'PO0301' AND ItemCode = 'CAP'"), 5);
    EXPECT_DOUBLE_EQ(onOrder("CAP"), 5) << "free goods are on order too";
    EXPECT_DOUBLE_EQ(onOrder("BOOK"), 17);
    expectStockSound("saved with free goods");
}

TEST_P(PurchaseFreeGoodsTest, NoOfferOutsideTheSuppliersPromotions)
{
    const struct {
        const char* name;
        const char* supplier;
        const char* item;
    } cases[] = {
        {"offers ended the day before or starting the day after", "S1", "CAP"},
        {"the item's offer is another supplier's", "S2", "BOOK"},
        {"no offer at all", "S2", "CAP"},
    };
    exec("INSERT INTO ZQSUPPLIERPROMO (ItemCode, ApCode, ITEMPROMO, UnitCode, Qty, ProStartDate, ProStopDate) VALUES"
         " ('CAP', 'S1', 'PEN', 'PCS', 1, '2026/01/01', '2026/02/28'),"
         " ('CAP', 'S1', 'BOOK', 'PCS', 1, '2026/03/02', '2026/12/31')");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        keyHeader(QStringLiteral("PO04%1").arg(++n, 2, 10, QLatin1Char('0')), c.supplier);
        typeCell(PO::ColItem, 0, c.item);
        typeCell(PO::ColQty, 0, "10");
        EXPECT_TRUE(ui.Messages().isEmpty()) << told(ui);
        EXPECT_EQ(form->Grid()->GetRecordCount(), 1);
    }
}

TEST_P(PurchaseFreeGoodsTest, ImportedRequestLinesBringTheirFreeGoods)
{
    ZQScriptedUi ui;
    keyHeader("PO0501");
    // The buyer ticks both approved lines (books come first); the books' offer is declined, the pens' taken.
    ui.AnswerModal([](QDialog* d) {
        auto* list = qobject_cast<CExQListDlg*>(d);
        if (!list)
            return int(IDCANCEL);
        for (int r = 0; r < list->Table()->rowCount(); ++r)
            list->Table()->item(r, 0)->setCheckState(Qt::Checked);
        list->OkButton()->click();
        return int(IDOK);
    });
    ui.Answer(IDNO);
    ui.Answer(IDYES);
    ASSERT_TRUE(form->OnCommand(PO::CMD_SELECT_APPROVALS));
    EXPECT_TRUE(ui.AllAnswersUsed()) << told(ui);
    ASSERT_EQ(ui.Messages().size(), 2) << told(ui);
    expectLines({{"BOOK", "4.00", ""}, {"PEN", "10.00", ""}, {"CAP", "1.00", "PEN"}, {"BOOK", "5.00", "PEN"}},
                "the pens' free goods follow the pens' line");
    EXPECT_EQ(form->Grid()->GetShadowData(PO::ShConfirmNo, 1), "AP1");
    EXPECT_EQ(form->Grid()->GetShadowData(PO::ShConfirmNo, 3), "") << "free goods take nothing from the approval";

    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(approvedLeft(0), 0);
    EXPECT_DOUBLE_EQ(approvedLeft(1), 0) << "the free books do not count against the approved books";
    EXPECT_EQ(count("ZQPurchaseOrderSub", "DocNo = 'PO0501' AND Price = 0 AND Amount = 0"), 2);
    EXPECT_DOUBLE_EQ(onOrder("BOOK"), 9);
    expectStockSound("imported with free goods");
}

ZQ_INSTANTIATE_DB_TEST(PurchaseFreeGoodsTest);

} // namespace
