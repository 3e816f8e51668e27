// A stock count as a storekeeper runs it: the count document filled from the
// stock (today's balances, or the balances at a past count date), narrowed by
// ranges or a count file, saved, edited and printed as the count sheet; then
// the counted quantities recorded for the stock adjustment to take.

#include "StockDocsFixture.h"

#include "CBMergeEdit.h"
#include "CICFrmStockCount.h"
#include "CICFrmStockCountResult.h"
#include "CZQTableItem.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

namespace {

using C = CICFrmStockInspect;
using R = CICFrmStockInspectResult;

// Fills a count document from the stock, saves it and follows its lines until a stock adjustment
// has taken them. grid() shows what the form holds and stored() what the database holds, so a test
// can tell a filled line from a saved one. The form C makes and saves the document; the view R
// then loads it by its number, so a test has to save before it opens the results. The form is made
// for each test and released before the base fixture is torn down.
class StockCountTest : public StockDocsFixture {
protected:
    void SetUp() override
    {
        StockDocsFixture::SetUp();
        // Return before building the form when the base set-up was skipped or failed; TearDown
        // accepts a form that was never made.
        if (IsSkipped() || HasFatalFailure())
            return;
        correctionFormat();
        form = std::make_unique<C>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        form.reset();
        StockDocsFixture::TearDown();
    }

    // The grid as "item wh/shelf unit qty" per line.
    QStringList grid()
    {
        QStringList out;
        CBInputListWnd* g = form->Grid();
        // Rows without an item are passed over, so the blank entry row does not appear in the
        // text.
        for (int r = 0; r < g->GetRecordCount(); ++r)
            if (!g->GetData(C::ColItem, r).isEmpty())
                out << QStringLiteral("%1 %2/%3 %4 %5")
                           .arg(g->GetData(C::ColItem, r), g->GetData(C::ColWH, r), g->GetData(C::ColShelf, r),
                                g->GetData(C::ColUnit, r), g->GetData(C::ColQty, r));
        return out;
    }
    // Each line reads as item, unit, then book/counted/difference, then "s" and the adjustment
    // status. "FG1 PCS 20/18/-2 s0" is 20 in the books, 18 found, 2 short and not yet adjusted.
    QStringList stored(const char* no)
    {
        QStringList out;
        CQRowset rs(&db());
        rs.Open(QStringLiteral("SELECT ItemCode, UnitCode, StkQty, InspectQty, DiffQty, AdjustStatus FROM ZQStkInspectSub"
                               " WHERE DocNo = ? ORDER BY LineNumber"),
                {no});
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3/%4/%5 s%6")
                       .arg(rs.GetFieldValue(1), rs.GetFieldValue(2))
                       .arg(rs.GetFieldValueDouble(3))
                       .arg(rs.GetFieldValueDouble(4))
                       .arg(rs.GetFieldValueDouble(5))
                       .arg(rs.GetFieldValueInt(6));
        return out;
    }
    // The date is day first with a Buddhist-era year, as the form takes it.
    void header(const char* no, const char* date)
    {
        form->SetDlgItemText(C::IDC_DOCNO, no);
        form->GetDlgItemT<CBMergeEdit>(C::IDC_DOCDATE)->SetData(QString::fromLatin1(date));
    }

    std::unique_ptr<C> form;
};

TEST_P(StockCountTest, CountLinesFilledFromStockByRangeDateAndPacking)
{
    ZQScriptedUi ui;
    // Stock: 20 chairs and 24 cups (2 boxes of 12) in WH1/S1 today; on 2026/01/05 only the first 10 chairs.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* lines;
    };
    // 543 years are added before formatting, so a day in 2026 is typed with the year 2569.
    const QString today = QDate::currentDate().addYears(543).toString(QStringLiteral("dd/MM/yyyy"));
    // Quantities come from the books at the count date. 24 cups are 24.00 by piece and 24 / 12 =
    // 2.00 by box, and 05/01/2569 is 5 January 2026, when only the first 10 chairs had come in.
    const Case cases[] = {
        {"nothing chosen", [] {}, ""},
        {"one item today", [&] { form->SetDlgItemText(C::IDC_FROM_ITEM, "FG1"); }, "FG1 WH1/S1 PCS 20.00"},
        {"a warehouse today",
         [&] { form->SetDlgItemText(C::IDC_FROM_WH, "WH1"); }, "FG1 WH1/S1 PCS 20.00 | FG2 WH1/S1 PCS 24.00"},
        {"the cups by packing",
         [&] {
             form->SetDlgItemText(C::IDC_FROM_ITEM, "FG2");
             form->GetDlgItemT<QCheckBox>(C::IDC_BY_UNIT)->setChecked(true);
         },
         "FG2 WH1/S1 BOX 2.00"},
        {"a past count date: the stock at its end",
         [&] {
             form->GetDlgItemT<CBMergeEdit>(C::IDC_DOCDATE)->SetData("05/01/2569");
             form->SetDlgItemText(C::IDC_FROM_ITEM, "FG1");
         },
         "FG1 WH1/S1 PCS 10.00"},
        {"a warehouse without the goods", [&] { form->SetDlgItemText(C::IDC_FROM_WH, "WH2"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ranges from the case before would narrow this one as well. The date and the packing box
        // are then set outright, so each case starts from today and from pieces.
        form->OnClearData();
        form->GetDlgItemT<CBMergeEdit>(C::IDC_DOCDATE)->SetData(today);
        form->GetDlgItemT<QCheckBox>(C::IDC_BY_UNIT)->setChecked(false);
        c.prepare();
        const bool filled = form->FillFromStock();
        // Only a fill with nothing chosen is refused. A range that matches no stock, like WH2,
        // still succeeds and leaves an empty grid.
        EXPECT_EQ(filled, std::string(c.name) != "nothing chosen");
        if (!filled)
            EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("PLEASE_CHECKDATA")));
        EXPECT_EQ(S(grid()), c.lines);
    }
}

TEST_P(StockCountTest, CountFileNarrowsTheFillAndASavedCountKeepsItsLines)
{
    ZQScriptedUi ui;
    const QString path = QDir(tempDir()).filePath("count.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# shelf 1\nCode\tQty\tWarehouse\nB-BOX\t2\tWH1\n");
    }
    header("CT0001", QDate::currentDate().addYears(543).toString(QStringLiteral("dd/MM/yyyy")).toLatin1().constData());
    // The import asks a question, so the answer is queued before the call.
    ui.Answer(IDYES);
    ASSERT_TRUE(form->ImportCountFile(path));
    // The file names a barcode, B-BOX, and the selection holds the item it stands for. The 2
    // counted in the file does not reach the lines: the fill takes 24 pieces from the stock.
    EXPECT_EQ(S(form->FileSelection().items), "FG2");
    ASSERT_TRUE(form->FillFromStock());
    EXPECT_EQ(S(grid()), "FG2 WH1/S1 PCS 24.00") << "only what the file counted";
    // A line can also be added by hand after a fill. It is stored with a book quantity of 0,
    // although 20 chairs are in stock.
    typeCell(form->Grid(), C::ColItem, 1, "FG1");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(stored("CT0001")), "FG2 PCS 24/0/0 s0 | FG1 PCS 0/0/0 s0");
    EXPECT_TRUE(form->GetDlgItemText(C::IDC_CONDITION).isEmpty()) << "a save ends the file's selection";
    // Kept so that the later save can be shown to update the cups' row in place, not delete and
    // insert it under a new key.
    const QString firstRow = scalar("SELECT RowOrder FROM ZQStkInspectSub WHERE DocNo = 'CT0001' AND ItemCode = 'FG2'");

    // Edited: the chairs' line removed, the cups' line keeps its key.
    ASSERT_EQ(form->LoadRecord("CT0001"), 1);
    deleteLine(form->Grid(), 1);
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(stored("CT0001")), "FG2 PCS 24/0/0 s0") << "a line no longer shown is removed";
    EXPECT_EQ(scalar("SELECT RowOrder FROM ZQStkInspectSub WHERE DocNo = 'CT0001'"), firstRow);

    // The count sheet.
    ASSERT_GT(form->OpenFormRowset("DocNo", "CT0001", "CT0001"), 0);
    ASSERT_EQ(form->ReOpenMainTable(0), 1);
    CZQTableItem t("MAIN_DETAIL", {"NO", "ITEMCODE", "ITEMNAME", "STKQTY", "WHNAME", "UNITNAME"});
    ASSERT_EQ(form->TableData(&t, "MAIN_DETAIL"), 1);
    ASSERT_EQ(t.GetRowCount(), 1);
    EXPECT_EQ(t.GetData(0, "NO"), "1");
    EXPECT_EQ(t.GetData(0, "ITEMNAME"), "Cup");
    EXPECT_EQ(t.GetData(0, "STKQTY"), "24.00");
    EXPECT_EQ(t.GetData(0, "WHNAME"), "Main");
    EXPECT_EQ(t.GetData(0, "UNITNAME"), "Piece");
    // Printed on the shipped line-printer sheet into a PDF, its print counted.
    ZQSetDataFolder(tempDir());
    // Any settings row already there is removed first, so the form finds just this one, with text
    // printing on.
    exec("DELETE FROM ZQSysTRFormat WHERE TransKey = 'ICStkInspectConfig'");
    exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, PrintFrmInText, PrintLimit) VALUES ('ICStkInspectConfig', 'ZQStkInspect', 1, 0)");
    // The form was built before the row was written, so the settings have to be loaded again.
    form->LoadTransactionConfig(QStringLiteral("ICStkInspectConfig"));
    ASSERT_EQ(form->LoadRecord("CT0001"), 1);
    const QString sheet = QDir(tempDir()).filePath(QStringLiteral("count-sheet.pdf"));
    // Printing stops for a dialog, so its answer must be prepared before RecPrint runs.
    ZQAnswerPrintToPdfFile(ui, sheet);
    EXPECT_EQ(form->RecPrint(), 1);
    const QStringList pages = ZQPdfPages(sheet);
    ASSERT_EQ(pages.size(), 1);
    // The chairs' line was removed by the edit and must not appear on the sheet.
    ZQExpectPdfTexts(pages[0], {"CT0001", "FG2", "Cup", "24.00"}, {"FG1"});
    // Filling the table for the sheet above did not count as a print; only RecPrint did.
    EXPECT_EQ(num("SELECT PrintCount FROM ZQStkInspect WHERE DocNo = 'CT0001'"), 1);

    // Deleted.
    ASSERT_EQ(form->LoadRecord("CT0001"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQStkInspectSub", "DocNo = 'CT0001'"), 0);
}

TEST_P(StockCountTest, CountResultsAreRecordedForTheAdjustment)
{
    ZQScriptedUi ui;
    header("CT0002", QDate::currentDate().addYears(543).toString(QStringLiteral("dd/MM/yyyy")).toLatin1().constData());
    form->SetDlgItemText(C::IDC_FROM_WH, "WH1");
    ASSERT_TRUE(form->FillFromStock());
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();

    R view;
    view.InitialUpdate();
    ASSERT_TRUE(view.LoadCount("CT0002"));
    CBInputListWnd* g = view.Grid();
    ASSERT_EQ(g->GetRecordCount(), 2);
    EXPECT_EQ(S(g->GetData(R::ColWH, 0)), "WH1/Main");
    // 18 chairs and 26 cups found.
    typeCell(g, R::ColCounted, 0, "18");
    // The difference is counted less book, 18 - 20 = -2, so a shortage is negative. It is worked
    // out on typing, before anything is saved.
    EXPECT_EQ(S(g->GetData(R::ColDiff, 0)), "-2.00");
    typeCell(g, R::ColCounted, 1, "26");
    EXPECT_EQ(S(g->GetData(R::ColDiff, 1)), "2.00");
    ASSERT_TRUE(view.SaveResults());
    EXPECT_EQ(S(stored("CT0002")), "FG1 PCS 20/18/-2 s0 | FG2 PCS 24/26/2 s0") << "counted lines wait for the adjustment";

    // A line a stock adjustment took keeps the result it was taken with.
    exec("UPDATE ZQStkInspectSub SET AdjustStatus = 1 WHERE DocNo = 'CT0002' AND ItemCode = 'FG1'");
    // Loaded again so that the view sees the new status of the line.
    ASSERT_TRUE(view.LoadCount("CT0002"));
    typeCell(g, R::ColCounted, 0, "5");
    typeCell(g, R::ColCounted, 1, "25");
    ASSERT_TRUE(view.SaveResults());
    // The 5 typed on the adjusted line is dropped without making the save fail, while the open
    // line in the same save takes 25 and a difference of 1.
    EXPECT_EQ(S(stored("CT0002")), "FG1 PCS 20/18/-2 s1 | FG2 PCS 24/25/1 s0");
}

TEST_P(StockCountTest, CountResultsAdjustTheStockOnce)
{
    ZQScriptedUi ui;
    header("CT0003", QDate::currentDate().addYears(543).toString(QStringLiteral("dd/MM/yyyy")).toLatin1().constData());
    form->SetDlgItemText(C::IDC_FROM_WH, "WH1");
    ASSERT_TRUE(form->FillFromStock());
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    R view;
    view.InitialUpdate();
    ASSERT_TRUE(view.LoadCount("CT0003"));
    // 18 chairs and 26 cups found.
    typeCell(view.Grid(), R::ColCounted, 0, "18");
    typeCell(view.Grid(), R::ColCounted, 1, "26");
    ASSERT_TRUE(view.SaveResults());

    // Gives the number of the adjustment it made, or an empty text when no line was waiting.
    const QString adjustment = view.ApplyResults("CT0003");
    ASSERT_FALSE(adjustment.isEmpty()) << S(ui.Messages()) << S(ui.Unexpected());
    // The chairs stood at 20 worth 1200, so 2 leave at 60 each: 1200 - 120 = 1080.
    EXPECT_EQ(S(stock("FG1")), "18 1080") << "2 chairs out at the average of 60";
    EXPECT_EQ(S(stock("FG2")), "26 260") << "2 cups in at their cost of 10";
    EXPECT_EQ(S(stored("CT0003")), "FG1 PCS 20/18/-2 s1 | FG2 PCS 24/26/2 s1");
    EXPECT_EQ(scalar("SELECT IsConfirm FROM ZQStkInspect WHERE DocNo = 'CT0003'"), "1") << "no line of the count waits";
    // Each pair is debit/credit. The 2 cups found put 20 into stock account 1150 against 4900, and
    // the 2 missing chairs take 120 out of it against 5900.
    EXPECT_EQ(S(voucherLines(adjustment, 34)), "1150 20/0 | 4900 0/20 | 5900 120/0 | 1150 0/120");

    // Applied again: nothing waits, nothing changes.
    EXPECT_TRUE(view.ApplyResults("CT0003").isEmpty());
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("NO_ITEMS_TO_ADJUST")));
    EXPECT_EQ(count("ZQStkAdjust", "1 = 1"), 1);
    EXPECT_EQ(S(stock("FG1")), "18 1080");
    // The balance is wiped and rebuilt from the movements alone, so the adjustment must have left
    // a movement behind and not only a changed balance.
    ASSERT_GE(db().Execute("DELETE FROM ZQStkWarehouse WHERE ItemCode = 'FG2'"), 0);
    ASSERT_TRUE(ZQRecalcStockItem(db(), QStringLiteral("FG2")));
    EXPECT_EQ(S(stock("FG2")), "26 260") << "the balance is a replay of the movements";
    expectLedgerSound("applied");
}

ZQ_INSTANTIATE_DB_TEST(StockCountTest);

} // namespace
