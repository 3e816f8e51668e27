// A hidden cost spread over the goods of two receipts as the clerk keys it:
// the bills' lines taken by number and by range, the amount spread by
// quantity and by line amount with the rounding left to the last row, the
// shares added to the purchase lines' SumOfExpCost and the items' average
// costs after the stock engine ran; edited and deleted, the purchase lines
// and the costs come back. The update of all bills needs its right.

#include "ApNotesFixture.h"
#include "CApFrmZQWeightCostView.h"
#include "CBComboPopup.h"
#include "PayablesAnswers.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"

#include <QDir>
#include <QPushButton>
#include "ZQDocumentRoad.h"
#include "ZQStockEngine.h"

#include <memory>

namespace {

using V = CApFrmZQWeightCostView;

struct LimitedRights : ZQRightsProvider {
    int HasRight(const QString&, unsigned command, const QString&) override { return command != V::kUpdateAllRight; }
};

class WeightCostTest : public ApNotesFixture {
protected:
    void SetUp() override
    {
        ApNotesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* item : {"IT1", "IT2"})
            put("ZQItem", {{"Code", item}, {"Name1", item}, {"DefStkUnitCode", "PC"}, {"StockType", 0}, {"StockProcess", 1},
                           {"CostType", 0}, {"StandardCost", 0}, {"AverageCost", 0}});
        put("ZQItem", {{"Code", "SV1"}, {"Name1", "Freight service"}, {"StockType", 1}, {"CostType", 0}});
        // RC-1: 10 of IT1 for 1,000 and 5 of IT2 for 500; RC-2: 10 of IT1 for 1,200 and a service line.
        receipt("RC-1", {{"IT1", 10, 1000}, {"IT2", 5, 500}});
        receipt("RC-2", {{"IT1", 10, 1200}, {"SV1", 0, 100}});
        ZQDocumentRoad::SetStockCosting([](CQDataSource& ds, const QStringList& items, const QString&) {
            ZQConsumeStockQueue(ds, items);
        });
        ASSERT_TRUE(ZQRecalcStockItem(db(), QStringLiteral("IT1")));
        ASSERT_TRUE(ZQRecalcStockItem(db(), QStringLiteral("IT2")));
        form = std::make_unique<V>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        form.reset();
        ZQDocumentRoad::SetStockCosting({});
        ApNotesFixture::TearDown();
    }
    struct Line {
        const char* item;
        double qty, amount;
    };
    void receipt(const char* no, std::initializer_list<Line> lines)
    {
        put("ZQAPInvoice", {{"DocNo", no}, {"DocDate", "2026/03/02"}, {"ApCode", "S1"}, {"BillType", 1}, {"GRIRBillStatus", 0},
                            {"IsCancel", 0}, {"IsCompleteSave", 1}});
        int n = 0;
        for (const Line& l : lines)
            put("ZQAPInvoiceSub", {{"DocNo", no}, {"DocDate", "2026/03/02"}, {"ItemCode", l.item}, {"WHCode", "W1"},
                                   {"ShelfCode", "S"}, {"UnitCode", "PC"}, {"PackingRate1", 1}, {"PackingRate2", 1},
                                   {"Qty", l.qty}, {"Amount", l.amount}, {"HomeAmount", l.amount}, {"LineNumber", n++},
                                   {"TransState", 0}, {"IsCancel", 0}});
    }
    void cell(int col, int row, const QString& text) { ZQFormDriver::TypeCell(form->Grid(), col, row, text); }
    void header(const char* no, int basis, const char* amount)
    {
        form->OnRecNew();
        form->SetDlgItemText(V::IDC_DOCNO, QString::fromLatin1(no));
        form->GetDlgItemT<CBMergeEdit>(V::IDC_DOCDATE)->SetData(QStringLiteral("05/03/2569"));
        form->GetDlgItemT<CBMergeEdit>(V::IDC_WEIGHTBY)->SetComboData(basis);
        form->SetDlgItemText(V::IDC_AMOUNT, QString::fromLatin1(amount));
    }
    QStringList shares() const
    {
        QStringList out;
        for (int r = 0; r < form->Grid()->GetRecordCount(); ++r)
            out << form->Grid()->GetData(V::ColBill, r) + QLatin1Char(' ') + form->Grid()->GetData(V::ColItem, r)
                    + QLatin1Char(' ') + form->Grid()->GetData(V::ColShare, r);
        return out;
    }
    // The purchase lines' hidden costs, equal to the allocation lines naming
    // them, and the items' average costs after the stock engine ran.
    void expectCosts(const char* when, const QStringList& expenses, double it1, double it2)
    {
        EXPECT_EQ(rows("SELECT DocNo, ItemCode, COALESCE(SumOfExpCost, 0) FROM ZQAPInvoiceSub ORDER BY DocNo, LineNumber"), expenses)
            << when;
        EXPECT_EQ(rows("SELECT s.DocNo FROM ZQAPInvoiceSub s WHERE ABS(COALESCE(s.SumOfExpCost, 0) - (SELECT COALESCE(SUM(w.Amount), 0)"
                       " FROM ZQWeightCostSub w WHERE w.BuyDocNo = s.DocNo AND w.BillLineNumber = s.LineNumber"
                       " AND w.ItemCode = s.ItemCode)) > 0.001"),
                  QStringList())
            << when;
        EXPECT_NEAR(number("SELECT AverageCost FROM ZQItem WHERE Code = 'IT1'"), it1, 1e-6) << when;
        EXPECT_NEAR(number("SELECT AverageCost FROM ZQItem WHERE Code = 'IT2'"), it2, 1e-6) << when;
        EXPECT_EQ(count("ProcessStock"), 0) << when << ": queued items left uncosted";
    }
    std::unique_ptr<V> form;
};

TEST_P(WeightCostTest, AHiddenCostSpreadOverTwoReceiptsEditedAndDeleted)
{
    ZQScriptedUi ui;
    expectCosts("before", {"RC-1|IT1|0", "RC-1|IT2|0", "RC-2|IT1|0", "RC-2|SV1|0"}, 110, 100);
    // By quantity: 270 over 10 + 5 + 10 + 0; the last row takes what rounding left.
    header("HC-1", V::ByQuantity, "271");
    cell(V::ColBill, 0, "RC-1");
    cell(V::ColBill, 2, "RC-2");
    ASSERT_EQ(form->Grid()->GetRecordCount(), 4) << messages(ui).toStdString();
    form->OnAllocate();
    EXPECT_EQ(shares(), QStringList({"RC-1 IT1 108.40", "RC-1 IT2 54.20", "RC-2 IT1 108.40", "RC-2 SV1 -"}));
    // The service line takes nothing; moved to the end, the remainder falls on the last goods row.
    form->Grid()->DeleteRow(3);
    form->OnAllocate();
    EXPECT_EQ(shares(), QStringList({"RC-1 IT1 108.40", "RC-1 IT2 54.20", "RC-2 IT1 108.40"}));
    EXPECT_TRUE(form->GetDlgItemText(V::IDC_STATUS).endsWith("271.00")) << form->GetDlgItemText(V::IDC_STATUS).toStdString();
    ASSERT_EQ(form->RecSave(), 1) << messages(ui).toStdString();
    EXPECT_EQ(count("ZQWeightCostSub", "ExpCostNo = 'HC-1'"), 3);
    expectCosts("allocated", {"RC-1|IT1|108.4", "RC-1|IT2|54.2", "RC-2|IT1|108.4", "RC-2|SV1|0"}, (2200 + 216.8) / 20, 554.2 / 5);

    // Edited by line amount: 300 over 1,000, 500 and 1,200.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("HC-1")), 1);
    EXPECT_EQ(shares(), QStringList({"RC-1 IT1 108.40", "RC-1 IT2 54.20", "RC-2 IT1 108.40"}));
    form->GetDlgItemT<CBMergeEdit>(V::IDC_WEIGHTBY)->SetComboData(V::ByAmount);
    form->SetDlgItemText(V::IDC_AMOUNT, QStringLiteral("270"));
    form->OnAllocate();
    EXPECT_EQ(shares(), QStringList({"RC-1 IT1 100.00", "RC-1 IT2 50.00", "RC-2 IT1 120.00"}));
    ASSERT_EQ(form->RecSave(), 1) << messages(ui).toStdString();
    expectCosts("edited", {"RC-1|IT1|100", "RC-1|IT2|50", "RC-2|IT1|120", "RC-2|SV1|0"}, 2420.0 / 20, 550.0 / 5);

    ASSERT_EQ(form->LoadRecord(QStringLiteral("HC-1")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << messages(ui).toStdString();
    EXPECT_EQ(count("ZQWeightCostSub"), 0);
    expectCosts("deleted", {"RC-1|IT1|0", "RC-1|IT2|0", "RC-2|IT1|0", "RC-2|SV1|0"}, 110, 100);
}

TEST_P(WeightCostTest, SharesThatDoNotAddUpToTheCostAreNotSaved)
{
    ZQScriptedUi ui;
    header("HC-3", V::ByAmount, "150");
    cell(V::ColBill, 0, "RC-1");
    form->OnAllocate();
    EXPECT_EQ(shares(), QStringList({"RC-1 IT1 100.00", "RC-1 IT2 50.00"}));
    // A share typed over by the clerk: 100 + 40 is not the 150 spread.
    cell(V::ColShare, 1, "40");
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("WEIGHTCOST_SHARES_UNEQUAL").arg("140.00", "150.00"));
    EXPECT_EQ(count("ZQWeightCostSub"), 0);
    expectCosts("refused", {"RC-1|IT1|0", "RC-1|IT2|0", "RC-2|IT1|0", "RC-2|SV1|0"}, 110, 100);
    // Spread again, the shares add up and the cost is saved.
    form->OnAllocate();
    ASSERT_EQ(form->RecSave(), 1) << messages(ui).toStdString();
    EXPECT_EQ(count("ZQWeightCostSub", "ExpCostNo = 'HC-3'"), 2);
}

TEST_P(WeightCostTest, BillsTakenOnceAndRowsBelowKept)
{
    ZQScriptedUi ui;
    header("HC-1", V::ByQuantity, "100");
    form->SetDlgItemText(V::IDC_FROMPO, QStringLiteral("RC-2"));
    EXPECT_EQ(form->OnShowItems(), 2);
    // A bill typed above them comes in above them, not over them.
    form->Grid()->InsertRow(0);
    cell(V::ColBill, 0, "RC-1");
    EXPECT_EQ(shares(), QStringList({"RC-1 IT1 ", "RC-1 IT2 ", "RC-2 IT1 ", "RC-2 SV1 "}));
    // Lines already in the grid are not taken again, by range or by number.
    form->SetDlgItemText(V::IDC_TOPO, QStringLiteral("RC-2"));
    form->SetDlgItemText(V::IDC_FROMPO, QStringLiteral("RC-1"));
    EXPECT_EQ(form->OnShowItems(), 0);
    ui.Answer(IDOK);
    cell(V::ColBill, 4, "RC-2");
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("WEIGHT_NO_LINES")));
    EXPECT_EQ(form->Grid()->GetData(V::ColBill, 4), "");
    // The cost spread over the lines, so that their shares add up to it.
    form->OnAllocate();
    ASSERT_EQ(form->RecSave(), 1) << messages(ui).toStdString();
    EXPECT_EQ(rows("SELECT LineNumber, BillLineNumber FROM ZQWeightCostSub ORDER BY LineNumber"),
              QStringList({"0|0", "1|1", "2|0", "3|1"}));
}

TEST_P(WeightCostTest, UpdateOfAllBillsNeedsItsRight)
{
    ZQScriptedUi ui;
    header("HC-1", V::ByQuantity, "250");
    cell(V::ColBill, 0, "RC-1");
    form->OnAllocate();
    ASSERT_EQ(form->RecSave(), 1) << messages(ui).toStdString();
    exec("UPDATE ZQAPInvoiceSub SET SumOfExpCost = 999 WHERE DocNo = 'RC-1'");
    LimitedRights limited;
    ZQApp().SetRightsProvider(&limited);
    EXPECT_EQ(form->OnUpdateAllBills(), 0);
    EXPECT_DOUBLE_EQ(number("SELECT SumOfExpCost FROM ZQAPInvoiceSub WHERE DocNo = 'RC-1' AND LineNumber = 0"), 999);
    ZQApp().SetRightsProvider(&rights);
    ui.Answer(IDYES);
    EXPECT_EQ(form->OnUpdateAllBills(), 1);
    EXPECT_EQ(rows("SELECT ItemCode, SumOfExpCost FROM ZQAPInvoiceSub WHERE DocNo = 'RC-1' ORDER BY LineNumber"),
              QStringList({"IT1|166.67", "IT2|83.33"}));
}

TEST_P(WeightCostTest, RangeChosenInTheBillsListAndWorkedFromTheButtonsAndTheMenu)
{
    ASSERT_TRUE(AddPickerSettings(db(), QStringLiteral("PurchaseConfig"), QStringLiteral("ZQAPInvoice"), {"DocNo", "DocDate"}));
    // An invoice received ahead of its goods is no bill to take costs.
    put("ZQAPInvoice", {{"DocNo", "IR-1"}, {"DocDate", "2026/03/02"}, {"ApCode", "S1"}, {"BillType", 1}, {"GRIRBillStatus", 2},
                        {"IsCancel", 0}, {"IsCompleteSave", 1}});
    ZQScriptedUi ui;
    header("HC-1", V::ByQuantity, "100");
    QStringList offered;
    AnswerListChoice(ui, QStringLiteral("RC-2"), &offered);
    form->GetDlgItemT<CBMergeEdit>(V::IDC_FROMPO)->PressButton();
    EXPECT_TRUE(ui.AllAnswersUsed());
    EXPECT_TRUE(offered.contains("RC-1") && offered.contains("RC-2")) << offered.join(' ').toStdString();
    EXPECT_FALSE(offered.contains("IR-1"));
    EXPECT_EQ(form->GetDlgItemText(V::IDC_FROMPO), "RC-2");
    // Settings of the list that name no table still list the invoices.
    exec("UPDATE ZQSysTRFormat SET MainTable = NULL, JoinTable = NULL, SortBy = NULL WHERE TransKey = 'PurchaseConfig'");
    exec("DELETE FROM ZQSysTRFind WHERE TransKey = 'PurchaseConfig'");
    offered.clear();
    AnswerListChoice(ui, QStringLiteral("RC-1"), &offered);
    form->GetDlgItemT<CBMergeEdit>(V::IDC_TOPO)->PressButton();
    EXPECT_TRUE(offered.contains("RC-1") && !offered.contains("IR-1")) << offered.join(' ').toStdString();
    EXPECT_EQ(form->GetDlgItemText(V::IDC_TOPO), "RC-1");
    form->SetDlgItemText(V::IDC_TOPO, QString());
    form->GetDlgItemT<QPushButton>(V::IDC_SHOWITEMS)->click();
    EXPECT_EQ(shares(), QStringList({"RC-2 IT1 ", "RC-2 SV1 "}));
    // The function menu: its four entries, the first allocates.
    QStringList menu;
    AnswerPopup(ui, 0, &menu);
    EXPECT_TRUE(form->OnCommand(V::CMD_FUNCTION_MENU));
    EXPECT_EQ(menu.size(), 4);
    EXPECT_EQ(shares(), QStringList({"RC-2 IT1 100.00", "RC-2 SV1 -"}));
    // Clearing keeps the range for the next document.
    AnswerPopup(ui, 1);
    EXPECT_TRUE(form->OnCommand(V::CMD_FUNCTION_MENU));
    EXPECT_EQ(form->Grid()->GetRecordCount(), 0);
    EXPECT_EQ(form->GetDlgItemText(V::IDC_FROMPO), "RC-2");
    form->GetDlgItemT<QPushButton>(V::IDC_SHOWITEMS)->click();
    EXPECT_EQ(form->Grid()->GetRecordCount(), 2);
    form->GetDlgItemT<QPushButton>(V::IDC_CLEAR)->click();
    EXPECT_EQ(form->Grid()->GetRecordCount(), 0);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_P(WeightCostTest, PrintedAllocationShowsTheLinesThatTookTheCost)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    header("HC-1", V::ByQuantity, "300");
    form->SetDlgItemText(V::IDC_REFNO, QStringLiteral("FREIGHT-7"));
    cell(V::ColBill, 0, "RC-1");
    form->OnAllocate();
    ASSERT_EQ(form->RecSave(), 1) << messages(ui).toStdString();
    ASSERT_EQ(form->LoadRecord(QStringLiteral("HC-1")), 1);
    const QString file = QDir(tempDir()).filePath(QStringLiteral("HC-1.pdf"));
    ZQAnswerPrintToPdfFile(ui, file);
    EXPECT_EQ(form->RecPrint(), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    // 300 over 15 pieces: 200 to the 10 of IT1, 100 to the 5 of IT2.
    ZQExpectPdfTexts(pages[0], {"HC-1", "FREIGHT-7", "RC-1", "IT1", "IT2", "200", "100", "HIDDEN COST ALLOCATION"}, {"RC-2"});
    EXPECT_EQ(number("SELECT PrintCount FROM ZQWeightCost WHERE DocNo = 'HC-1'"), 1.0);
    EXPECT_EQ(count("ZQUserLogBook", "DocNo = 'HC-1' AND ActionType = 4"), 1);
}

ZQ_INSTANTIATE_DB_TEST(WeightCostTest);

} // namespace
