// The transfer request as a department keys it: goods asked to move from one
// warehouse and shelf to another, saved, reopened, edited and deleted, refused
// once a transfer has taken from it; its line costs at the item card's cost;
// and both request forms printed, with their counts raised.

#include "StockDocsFixture.h"

#include "CBMergeEdit.h"
#include "CICFrmStkIssueRequst.h"
#include "CICFrmStkTransferRequest.h"
#include "ZQLocalDb.h"
#include "ZQRemainQty.h"
#include "ZQStockDocs.h"
#include "ZQTestPdf.h"

#include <QDir>
#include <memory>

namespace {

using F = CICFrmStkTransferRequest;

// Holds one open transfer request form for every test and the steps they share. A test keys lines
// with key(), fills their places with toSecondStore(), saves through the form, then reads the rows
// back with lines(), so what it checks is what reached the tables and not only what the screen
// shows.
class StockRequestsTest : public StockDocsFixture {
protected:
    void SetUp() override
    {
        StockDocsFixture::SetUp();
        // A skip or a fatal failure in the fixture's SetUp returns only from that function, so it
        // has to be asked about here. Leaving early keeps form null, which the reset in TearDown
        // accepts.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Kitchen')");
        // A sale price of 99 stays apart from the average cost of 60, so a line costed at its
        // price would show up in the expected sums.
        exec("UPDATE ZQItem SET SalePrice1 = 99 WHERE Code = 'FG1'");
        open();
    }
    void TearDown() override
    {
        // The form goes first, while what the fixture set up for it is still there.
        form.reset();
        StockDocsFixture::TearDown();
    }
    // Replaces any form already open with a fresh one. Tests call it again after changing a
    // company setting, or to start a case without the lines of the one before.
    void open()
    {
        form = std::make_unique<F>();
        form->InitialUpdate();
    }
    // A request keyed as a clerk does: number, date, department, items with quantities.
    void key(const QString& no, const QStringList& items, const QStringList& qtys)
    {
        form->SetDlgItemText(F::IDC_DOCNO, no);
        form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->SetData("01/03/2569");
        form->SetDlgItemText(F::IDC_DEPART, "D1");
        CBInputListWnd* g = form->Grid();
        for (int i = 0; i < items.size(); ++i) {
            // The record count is the index of the first free row, so lines are appended. It is
            // read anew for each item because typing the item adds a record.
            const int row = g->GetRecordCount();
            typeCell(g, F::ColItem, row, items[i]);
            // A missing or empty quantity types an empty text, which leaves the quantity the item
            // entry brought: "4*B-BOX" with "" stays at 4.
            typeCell(g, F::ColQty, row, qtys.value(i));
        }
    }
    // The PROCESS button with the header's places: from WH1/S1 to WH2/S2.
    void toSecondStore()
    {
        form->SetDlgItemText(F::IDC_WH_OUT, "WH1");
        form->SetDlgItemText(F::IDC_SHELF_OUT, "S1");
        form->SetDlgItemText(F::IDC_WH_IN, "WH2");
        form->SetDlgItemText(F::IDC_SHELF_IN, "S2");
        // The command copies the header's places into the lines already in the grid, so key the
        // lines first. It overwrites places a line already has.
        form->OnCommand(F::IDC_PROCESS);
    }
    // The stored lines: "item from/shelf>to/shelf unit qty remain cost".
    QString lines(const char* no)
    {
        // Only lines with TransState 0 are listed, in line order and joined by " | ". Whole
        // numbers print without decimals, so 180.0 reads "180". If the query cannot be opened the
        // result is an empty string.
        QStringList out;
        CQRowset rs(&db());
        if (rs.Open(QStringLiteral("SELECT ItemCode, FromWH, FromShelf, ToWH, ToShelf, UnitCode, Qty, RemainQty, SumOfCost"
                                   " FROM ZQStkTransfSub2 WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"),
                    {QString::fromLatin1(no)}))
            for (; !rs.IsEOF(); rs.FetchRow())
                out << QStringLiteral("%1 %2/%3>%4/%5 %6 %7 %8 %9")
                           .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValue(4),
                                rs.GetFieldValue(5), rs.GetFieldValue(6))
                           .arg(rs.GetFieldValueDouble(7))
                           .arg(rs.GetFieldValueDouble(8))
                           .arg(rs.GetFieldValueDouble(9));
        return out.join(QStringLiteral(" | "));
    }
    // Prints the document on screen into a PDF file through the print dialog; its pages.
    QStringList printPdf(CMyEspeciallyFormView& view, const QString& name)
    {
        ZQScriptedUi ui;
        const QString file = QDir(tempDir()).filePath(name);
        // The answers must be in place before RecPrint, which raises the print dialog during the
        // call.
        ZQAnswerPrintToPdfFile(ui, file);
        // EXPECT and not ASSERT: a fatal assertion cannot be used in a function that returns a
        // value. Callers therefore assert the number of pages before they index the list.
        EXPECT_EQ(view.RecPrint(), 1);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
        return ZQPdfPages(file);
    }

    std::unique_ptr<F> form;
};

TEST_P(StockRequestsTest, RequestKeyedSavedReopenedEditedAndDeleted)
{
    ZQScriptedUi ui;
    key("TQ0001", {"FG1", "4*B-BOX"}, {"3", ""});
    CBInputListWnd* g = form->Grid();
    // The second line moves from where the first does; the header's places fill every line.
    g->SetData("WH2", F::ColOutWH, 0);
    g->SetData("S2", F::ColOutShelf, 0);
    typeCell(g, F::ColItem, 2, "FG2");
    typeCell(g, F::ColQty, 2, "5");
    EXPECT_EQ(S(g->GetData(F::ColOutWH, 2)), "WH2");
    EXPECT_EQ(S(g->GetData(F::ColUnit, 1)), "BOX");
    // 3 chairs, 4 boxes and 5 cups: the total adds the quantities as keyed, without turning boxes
    // into cups.
    EXPECT_EQ(S(form->GetDlgItemText(F::IDC_TOTALQTY)), "12.00");
    form->SetDlgItemText(F::IDC_WH_OUT, "WH1");
    form->SetDlgItemText(F::IDC_SHELF_OUT, "S1");
    toSecondStore();
    EXPECT_EQ(form->ShowsPrices(), false);
    EXPECT_EQ(g->GetColumnCount(), 8) << "no price column unless the company shows prices on transfers";
    // Read just before the save, to be compared with the balance just after it.
    const QString before = stock("FG1");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // Chairs at the item card's average 60; four boxes of twelve cups at 10 a cup.
    EXPECT_EQ(S(lines("TQ0001")), "FG1 WH1/S1>WH2/S2 PCS 3 3 180 | FG2 WH1/S1>WH2/S2 BOX 4 4 480 | FG2 WH1/S1>WH2/S2 PCS 5 5 50");
    EXPECT_EQ(num("SELECT SumOfQty FROM ZQStkTransfer2 WHERE DocNo = 'TQ0001'"), 12);
    EXPECT_EQ(num("SELECT IsCompleteSave FROM ZQStkTransfer2 WHERE DocNo = 'TQ0001'"), 1);
    EXPECT_EQ(S(stock("FG1")), S(before)) << "a request moves no stock";
    EXPECT_EQ(count("ZQTrans", "DocNo = 'TQ0001'"), 0);

    // A cleared form keeps the header's places for the next request.
    form->OnClearData();
    EXPECT_EQ(S(form->GetDlgItemText(F::IDC_WH_IN)), "WH2");
    ASSERT_EQ(form->LoadRecord("TQ0001"), 1);
    EXPECT_EQ(S(g->GetData(F::ColItem, 1)), "FG2");
    EXPECT_EQ(S(g->GetData(F::ColQty, 1)), "4.00");
    EXPECT_EQ(S(g->GetData(F::ColInShelf, 2)), "S2");
    EXPECT_EQ(S(form->GetDlgItemText(F::IDC_DEPART)), "D1");
    typeCell(g, F::ColQty, 0, "7");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // Only the chair line changes: 7 at 60 is 420. The remaining quantity follows the new
    // quantity, since nothing has been taken from the request yet.
    EXPECT_EQ(S(lines("TQ0001")), "FG1 WH1/S1>WH2/S2 PCS 7 7 420 | FG2 WH1/S1>WH2/S2 BOX 4 4 480 | FG2 WH1/S1>WH2/S2 PCS 5 5 50");
    // Counted without the TransState filter that lines() has, so replaced rows kept under another
    // state would be found here.
    EXPECT_EQ(count("ZQStkTransfSub2", "DocNo = 'TQ0001'"), 3) << "no earlier version is left";

    ASSERT_EQ(form->LoadRecord("TQ0001"), 1);
    // The answer is queued before the call because RecDelete asks its question while it runs. It
    // returns 0 when refused and 1 when the document is gone.
    ui.Answer(IDNO);
    EXPECT_EQ(form->RecDelete(), 0);
    EXPECT_EQ(count("ZQStkTransfer2", "DocNo = 'TQ0001'"), 1) << "No keeps it";
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQStkTransfer2", "DocNo = 'TQ0001'"), 0);
    EXPECT_EQ(count("ZQStkTransfSub2", "DocNo = 'TQ0001'"), 0);
}

TEST_P(StockRequestsTest, IncompleteLinesAreRefused)
{
    struct Case {
        const char* name;
        const char* column; // the line cell emptied, or the quantity set to 0
        const char* message;
    };
    const Case cases[] = {
        {"no destination shelf", "InShelf", "CANNOT_SAVE_NEEDDETAIL"},
        {"no unit", "Unit", "CANNOT_SAVE_NEEDDETAIL"},
        {"quantity 0", "Qty", "PLEASE_CHECKDATA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        ZQScriptedUi ui;
        // The first line stays complete and only the second is spoiled, so the check has to go
        // past row 0 to find it.
        key("TQ0002", {"FG1", "FG2"}, {"1", "2"});
        toSecondStore();
        CBInputListWnd* g = form->Grid();
        const QString col = QString::fromLatin1(c.column);
        if (col == "Qty")
            g->SetData("0", F::ColQty, 1);
        else
            g->SetData(QString(), col == "Unit" ? F::ColUnit : F::ColInShelf, 1);
        ui.Answer(IDOK);
        EXPECT_EQ(form->RecSave(), 0);
        // Only the start is compared, as the message for a missing detail goes on to name the
        // column and the line.
        EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes(QString::fromLatin1(c.message)))) << ui.LastMessage().toStdString();
        EXPECT_EQ(count("ZQStkTransfer2", "DocNo = 'TQ0002'"), 0);
        EXPECT_EQ(g->GetSelectRow(), 1) << "the cell of the line is selected";
        if (col != "Qty") {
            // The missing detail is named with its line, and the cursor stands on it.
            const int missing = col == "Unit" ? F::ColUnit : F::ColInShelf;
            EXPECT_TRUE(ui.LastMessage().contains(g->GetColumnCaption(missing))) << ui.LastMessage().toStdString();
            EXPECT_EQ(g->GetSelectCol(), missing);
        }
    }
}

TEST_P(StockRequestsTest, RequestATransferTookFromStaysAsItIs)
{
    ZQScriptedUi ui;
    key("TQ0003", {"FG1"}, {"4"});
    toSecondStore();
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // Loaded before the transfer exists, so the form holds the request as still open. That is what
    // makes the save below depend on the stored state.
    ASSERT_EQ(form->LoadRecord("TQ0003"), 1);
    // Meanwhile a transfer takes one chair from it.
    exec("INSERT INTO ZQStkTransfSub (DocNo, ItemCode, Qty, RefNo, RefLineNumber, TransState, LineNumber)"
         " VALUES ('TR9', 'FG1', 1, 'TQ0003', 0, 0, 0)");
    exec("INSERT INTO ZQStkTransfer (DocNo, DocDate, IsCompleteSave) VALUES ('TR9', '2026/03/02', 1)");
    // The transfer was written straight to the tables, so the recount is called by hand. It lowers
    // the remaining quantity from 4 to 3 and marks the request confirmed.
    ASSERT_TRUE(ZQRecountRemain(db(), ZQTransferRequestRule(), {"TQ0003"}, 2));
    ASSERT_EQ(num("SELECT IsConfirm FROM ZQStkTransfer2 WHERE DocNo = 'TQ0003'"), 1);
    typeCell(form->Grid(), F::ColQty, 0, "9");
    ui.Answer(IDOK);
    EXPECT_EQ(form->RecSave(), 0) << "the form loaded it open, the stored request is taken";
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_DOCUMENTCONFIRM"));
    // The typed 9 was not stored: quantity 4, remaining 3, and the cost still that of all four
    // chairs, 4 x 60 = 240.
    EXPECT_EQ(S(lines("TQ0003")), "FG1 WH1/S1>WH2/S2 PCS 4 3 240");
    // Loaded again it is confirmed: neither saved nor deleted.
    ASSERT_EQ(form->LoadRecord("TQ0003"), 1);
    EXPECT_EQ(form->DocState(), 1);
    ui.Answer(IDOK);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_DOCUMENTCONFIRM"));
    ui.Answer(IDOK);
    EXPECT_EQ(form->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_DELETE_DOCCONFIRM"));
    EXPECT_EQ(count("ZQStkTransfSub2", "DocNo = 'TQ0003'"), 1);
}

TEST_P(StockRequestsTest, PricesShownOnTransfersAddThePriceColumnAndTheAmount)
{
    exec("UPDATE ZQConfigurations SET IsShowPriceStkTR = 1");
    // The form from SetUp was opened with the setting off, so a new one is needed to get the price
    // column.
    open();
    ZQScriptedUi ui;
    key("TQ0004", {"FG1"}, {"2"});
    CBInputListWnd* g = form->Grid();
    EXPECT_EQ(g->GetColumnCount(), 9);
    EXPECT_EQ(S(g->GetData(F::ColPrice, 0)), "99.00") << "the item's first sale price";
    typeCell(g, F::ColPrice, 0, "100");
    // 2 x 100, from the price typed over the card's 99.
    EXPECT_EQ(S(form->GetDlgItemText(F::IDC_TOTALAMOUNT)), "200.00");
    toSecondStore();
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(num("SELECT SumOfAmount FROM ZQStkTransfer2 WHERE DocNo = 'TQ0004'"), 200);
    EXPECT_EQ(num("SELECT Price FROM ZQStkTransfSub2 WHERE DocNo = 'TQ0004'"), 100);
}

TEST_P(StockRequestsTest, LineCostIsTheItemCardCostPerUnitOfTheLine)
{
    // The form is already open when the cards change, so LineCost has to give the cost as the card
    // stands at the call.
    exec("UPDATE ZQItem SET AverageCost = 2.5 WHERE Code = 'FG2'");
    item("SV1", "Service", 0, "PCS", 80, 1);
    item("SC1", "Standard", 0, "PCS", 80);
    exec("UPDATE ZQItem SET CostType = 2, StandardCost = 75 WHERE Code = 'SC1'");
    struct Case {
        const char* item;
        double qty;
        const char* unit;
        // Expected cost is the quantity in the item's base unit times the card's cost: 4 BOX is 48
        // cups, 48 x 2.5 = 120, while 4 PCS is 4 x 2.5 = 10. SC1 takes its standard cost, 2 x 75 =
        // 150. NONE, for which no card is made here, costs 0.
        double cost;
    } cases[] = {
        {"FG2", 4, "BOX", 120}, // 4 boxes of 12 cups at 2.50
        {"FG2", 4, "PCS", 10},
        {"SC1", 2, "PCS", 150}, // standard-costed
        {"SV1", 3, "PCS", 0},   // keeps no stock
        {"NONE", 3, "PCS", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_DOUBLE_EQ(form->LineCost(c.item, c.qty, c.unit), c.cost);
    }
}

TEST_P(StockRequestsTest, PrintedRequestsShowTheirLinesAndCountEachPrint)
{
    ZQSetDataFolder(tempDir());
    // A set of two parts prints its parts under it when the company prints set details.
    item("SET1", "Dining set", 0, "PCS", 0, 5);
    exec("UPDATE ZQItem SET DefSaleUnitCode = 'PCS', DefSaleWHCode = 'WH1', DefSaleShelf = 'S1' WHERE Code = 'SET1'");
    exec("INSERT INTO ZQITEMComponents (ParentCode, ItemCode, UnitCode, Qty) VALUES ('SET1', 'FG1', 'PCS', 4), ('SET1', 'FG2', 'PCS', 6)");
    exec("UPDATE ZQConfigurations SET SOItemSetDetail = 1");
    ZQScriptedUi ui;
    key("TQ0005", {"FG1", "SET1"}, {"3", "2"});
    toSecondStore();
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    ASSERT_EQ(form->LoadRecord("TQ0005"), 1);
    QStringList pages = printPdf(*form, "transfer-request.pdf");
    ASSERT_EQ(pages.size(), 1);
    // "Cup" can only come from the set's parts, as no line was keyed for it. Two sets need 2 x 4 =
    // 8 chairs and 2 x 6 = 12 cups, hence 8.00 and 12.00.
    ZQExpectPdfTexts(pages[0], {"TQ0005", "D1", "Chair", "Dining set", "Main", "Second", "Cup", "8.00", "12.00"}, {});
    EXPECT_EQ(num("SELECT PrintCount FROM ZQStkTransfer2 WHERE DocNo = 'TQ0005'"), 1);

    // The issue request prints at cost, with the total of its live lines.
    exec("INSERT INTO ZQStkIssue2 (DocNo, DocDate, DepartCode, IsCompleteSave) VALUES ('RQ0001', '2026/03/01', 'D1', 1)");
    // The second line has TransState 1, so it is not live and must stay off the paper.
    exec("INSERT INTO ZQStkIssueSub2 (DocNo, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Price, Amount, LineNumber, TransState)"
         " VALUES ('RQ0001', 'FG1', 'WH1', 'S1', 'PCS', 2, 60.125, 120.25, 0, 0), ('RQ0001', 'FG2', 'WH1', 'S1', 'PCS', 9, 1, 9, 1, 1)");
    auto request = std::make_unique<CICFrmStkIssueRequst>();
    request->InitialUpdate();
    ASSERT_EQ(request->LoadRecord("RQ0001"), 1);
    pages = printPdf(*request, "issue-request.pdf");
    ASSERT_EQ(pages.size(), 1);
    // The live line gives 2 x 60.125 = 120.25. 129.25 would be the total with the other line's 9
    // added, so it must be absent, as must "Cup".
    ZQExpectPdfTexts(pages[0], {"RQ0001", "Chair", "Main", "2.00", "120.25"}, {"Cup", "129.25"});
    EXPECT_EQ(num("SELECT PrintCount FROM ZQStkIssue2 WHERE DocNo = 'RQ0001'"), 1);
}

// TEST_P bodies are only patterns; they run once the suite is instantiated with its parameters.
ZQ_INSTANTIATE_DB_TEST(StockRequestsTest);

} // namespace
