// The opening stock balance as a storekeeper keys it: lines typed into the
// grid, saved, edited, cancelled and deleted; after each step the lines, the
// warehouse balance and its cost, the placements and the document log, with
// the stock invariant (the balance is a replay of the movements). Then the
// hand-held count file: read whole or not at all, and the counts listed
// against the book quantities.

#include "StockDocsFixture.h"

#include "CBMergeEdit.h"
#include "CICFrmStockBalance.h"
#include "CICFrmStockHandHeld.h"
#include "CZQTableItem.h"
#include "ZQCountFile.h"
#include "ZQItemDialogHelpers.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace {

using B = CICFrmStockBalance;
using H = CICFrmStockHandHeld;

// Drives one opening-balance form the way a storekeeper would and checks what reaches the
// database. key() types a document into the grid, lines() reads the saved rows back as text, and
// expectReplayed() rebuilds an item's warehouse balance and compares it with what the saves left.
// The form is made anew for each test and goes before the fixture beneath it is torn down. The
// count file's parser is tested apart from the fixture, on plain text, while the hand-held view
// runs on the same fixture but makes its own window.
class StockBalanceTest : public StockDocsFixture {
protected:
    void SetUp() override
    {
        StockDocsFixture::SetUp();
        // A skip or fatal failure in the base set-up does not leave this function by itself, so it
        // is checked here before a form is built. The form then stays null, which TearDown can
        // reset without harm.
        if (IsSkipped() || HasFatalFailure())
            return;
        form = std::make_unique<B>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        // The form goes first, while what the base fixture set up still stands.
        form.reset();
        StockDocsFixture::TearDown();
    }

    // An opening balance keyed on the form: each line an item, a quantity and a unit cost.
    struct Line {
        const char* item;
        const char* qty;
        const char* cost;
    };
    // Adds lines below those already in the grid and does not clear it, so a test that keys a
    // second document has to empty the form first. The item is typed before the quantity and the
    // cost because the form fills other cells of the row, such as the warehouse, from it.
    void key(const char* no, const std::vector<Line>& lines)
    {
        form->SetDlgItemText(B::IDC_DOCNO, no);
        // The year is of the Buddhist era, 543 ahead: 2569 is 2026.
        form->GetDlgItemT<CBMergeEdit>(B::IDC_DOCDATE)->SetData("01/01/2569");
        CBInputListWnd* g = form->Grid();
        for (const Line& l : lines) {
            // A last row without an item is the blank entry row and is used up; otherwise the line
            // goes one past the end. An empty grid gives row 0 because the count is tested before
            // the last row is read, and a grid with one filled row gives row 1.
            const int row = g->GetRecordCount() > 0 && g->GetData(B::ColItem, g->GetRecordCount() - 1).isEmpty()
                ? g->GetRecordCount() - 1
                : g->GetRecordCount();
            typeCell(g, B::ColItem, row, l.item);
            typeCell(g, B::ColQty, row, l.qty);
            // An empty cost is not typed at all, so the cell keeps the cost the form proposed for
            // the item.
            if (*l.cost)
                typeCell(g, B::ColCost, row, l.cost);
        }
    }
    // The stored lines with TransState 0, in line order, as text that one comparison can check.
    // Field numbers start at 1 and follow the column list of the SELECT, so the two must change
    // together.
    QStringList lines(const char* no)
    {
        QStringList out;
        CQRowset rs(&db());
        rs.Open(QStringLiteral("SELECT ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount, MyType, LineNumber"
                               " FROM ZQStkBalanceSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"),
                {no});
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3 %4 %5x%6=%7 type %8 line %9")
                       .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValue(4))
                       .arg(rs.GetFieldValueDouble(5))
                       .arg(rs.GetFieldValueDouble(6))
                       .arg(rs.GetFieldValueDouble(7))
                       .arg(rs.GetFieldValueInt(8))
                       .arg(rs.GetFieldValueInt(9));
        return out;
    }
    // The balance of every warehouse and shelf of an item is a replay of its movements.
    void expectReplayed(const char* item, const char* when)
    {
        SCOPED_TRACE(when);
        // Places where both quantity and amount are zero are left out, so a zero row and no row at
        // all compare equal. Two decimals keep rounding noise in the sums from counting as a
        // difference.
        auto all = [&] {
            QStringList out;
            CQRowset rs(&db());
            rs.Open(QStringLiteral("SELECT WHCode, ShelfCode, Qty, Amount FROM ZQStkWarehouse WHERE ItemCode = ?"
                                   " AND (Qty <> 0 OR Amount <> 0) ORDER BY WHCode, ShelfCode"),
                    {QString::fromLatin1(item)});
            for (; !rs.IsEOF(); rs.FetchRow())
                out << QStringLiteral("%1/%2 %3 %4").arg(rs.GetFieldValue(1), rs.GetFieldValue(2)).arg(rs.GetFieldValueDouble(3, 2)).arg(
                    rs.GetFieldValueDouble(4, 2));
            return out;
        };
        // Taken before the delete, as the rebuild overwrites the only copy of the balance being
        // tested.
        const QStringList before = all();
        // A negative result means the statement failed; zero rows is accepted. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        ASSERT_GE(db().Execute("DELETE FROM ZQStkWarehouse WHERE ItemCode = ?", {item}), 0);
        ASSERT_TRUE(ZQRecalcStockItem(db(), QString::fromLatin1(item)));
        EXPECT_EQ(all(), before);
    }

    std::unique_ptr<B> form;
};

TEST_P(StockBalanceTest, OpeningBalanceSavedEditedCancelledAndDeletedMovesStockAtItsCost)
{
    ZQScriptedUi ui;
    // 5 chairs at 40 brought in before the receipts of 10 at 50 and 10 at 70.
    key("OB0001", {{"FG1", "5", "40"}, {"FG2", "6", ""}});
    // The steps below capture this pointer and use the same grid through every load and save.
    CBInputListWnd* g = form->Grid();
    EXPECT_EQ(S(g->GetData(B::ColWH, 0)), "WH1") << "the item's buying warehouse";
    EXPECT_EQ(S(g->GetData(B::ColAmount, 0)), "200.00");
    EXPECT_EQ(S(g->GetData(B::ColCost, 1)), "10.00") << "the cup's average cost";
    EXPECT_EQ(S(g->GetData(B::ColAmount, 1)), "60.00");
    EXPECT_EQ(S(form->GetDlgItemText(B::IDC_TOTAL)), "260.00");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // Stored line numbers start at 0.
    EXPECT_EQ(S(lines("OB0001")), "FG1 WH1/S1 PCS 5x40=200 type 0 line 0 | FG2 WH1/S1 PCS 6x10=60 type 0 line 1");
    EXPECT_EQ(scalar("SELECT SumOfAmount FROM ZQStkBalance WHERE DocNo = 'OB0001'"), "260");
    EXPECT_EQ(scalar("SELECT IsCompleteSave FROM ZQStkBalance WHERE DocNo = 'OB0001'"), "1");
    EXPECT_EQ(S(stock("FG1")), "25 1400") << "200 + 500 + 700";
    // 24 cups at 10 were there, worth 240; 6 more at 10 make 30 worth 300.
    EXPECT_EQ(S(stock("FG2")), "30 300");
    EXPECT_EQ(count("doctrans", "DocNo = 'OB0001' AND doctype = 1 AND docmode = 1"), 1);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'OB0001'"), 0) << "an opening balance makes no voucher";
    expectReplayed("FG1", "saved");

    // One action on the documents, with the stock of FG1 and FG2 expected after it as "quantity
    // value".
    struct Step {
        const char* name;
        std::function<void()> run;
        const char* chairs;
        const char* cups;
    };
    // The steps build on each other and must run in this order: the cancel takes out the 10 chairs
    // the edit put in, and the last step starts from the stock the cancel left. An ASSERT inside a
    // step ends only that step, so the loop still checks the stock afterwards.
    const Step steps[] = {
        {"edited: 10 chairs, the cups moved to the second warehouse",
         [&] {
             ASSERT_EQ(form->LoadRecord("OB0001"), 1);
             EXPECT_EQ(S(g->GetData(B::ColQty, 0)), "5.00");
             // The edit replaces the 5 chairs and does not add to them: 20 worth 1200 plus 10 at
             // 40 gives 30 worth 1600.
             typeCell(g, B::ColQty, 0, "10");
             // Warehouse and shelf change together, since a placement is looked up by both. The 6
             // cups then drop out of the figure stock() gives for FG2, which falls from 30 to 24.
             g->SetData("WH2", B::ColWH, 1);
             g->SetData("S2", B::ColShelf, 1);
             ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
             EXPECT_EQ(S(lines("OB0001")), "FG1 WH1/S1 PCS 10x40=400 type 0 line 0 | FG2 WH2/S2 PCS 6x10=60 type 0 line 1");
             EXPECT_EQ(count("ZQItemWarehouse", "ItemCode = 'FG2' AND WHCode = 'WH2' AND ShelfCode = 'S2'"), 1)
                 << "the new place becomes a placement of the item";
             // The log tells the actions apart by docmode: 1 after the first save, 2 after this
             // edit and 3 after the deletion below.
             EXPECT_EQ(count("doctrans", "DocNo = 'OB0001' AND doctype = 1 AND docmode = 2"), 1);
         },
         "30 1600", "24 240"},
        {"cancelled: the goods leave the stock, the lines stay",
         [&] {
             ASSERT_EQ(form->LoadRecord("OB0001"), 1);
             // The cancel asks for a typed word and then a yes or no, so both answers must be
             // waiting before the command runs.
             ui.AnswerText(QStringLiteral("YES"));
             ui.Answer(IDYES);
             ASSERT_TRUE(form->OnCommand(B::CMD_CANCEL));
             EXPECT_EQ(scalar("SELECT IsCancel FROM ZQStkBalance WHERE DocNo = 'OB0001'"), "1");
             EXPECT_EQ(lines("OB0001").size(), 2);
             // A cancelled document can still be opened, but saving it returns 0 with a message.
             // This keeps its goods from coming back into stock through an edit.
             ASSERT_EQ(form->LoadRecord("OB0001"), 1);
             EXPECT_EQ(form->RecSave(), 0);
             EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("CANNOT_SAVE_DOCCANCEL")));
         },
         "20 1200", "24 240"},
        {"a second balance deleted",
         [&] {
             // OB0001 is still on the form from the step before. Without the clear and the
             // new-record mark its lines would stay in the grid and key() would add below them.
             form->OnClearData();
             form->SetNewRecord(1);
             key("OB0002", {{"FG1", "2", "45"}});
             ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
             // 20 worth 1200 plus 2 at 45 is 22 worth 1290; the deletion must bring back exactly
             // 20 worth 1200.
             EXPECT_EQ(S(stock("FG1")), "22 1290");
             ASSERT_EQ(form->LoadRecord("OB0002"), 1);
             ui.Answer(IDYES);
             ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
             EXPECT_EQ(count("ZQStkBalanceSub", "DocNo = 'OB0002'"), 0);
             EXPECT_EQ(count("ZQStkBalance", "DocNo = 'OB0002'"), 0);
             // The log row outlives the document it speaks of.
             EXPECT_EQ(count("doctrans", "DocNo = 'OB0002' AND doctype = 1 AND docmode = 3"), 1);
         },
         "20 1200", "24 240"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.run();
        EXPECT_EQ(S(stock("FG1")), s.chairs);
        EXPECT_EQ(S(stock("FG2")), s.cups);
        // Both items are replayed after each step, even where only the chairs moved, so a step
        // that upsets the other item shows up at once.
        expectReplayed("FG1", s.name);
        expectReplayed("FG2", s.name);
    }
}

TEST_P(StockBalanceTest, SaveRefusesAnIncompleteDocumentAndWritesNothing)
{
    ZQScriptedUi ui;
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString message;
    };
    // Each case spoils one thing in a document that is otherwise filled in, so the message can be
    // tied to that one fault.
    const Case cases[] = {
        {"no number", [&] { key("", {{"FG1", "1", "40"}}); form->SetDlgItemText(B::IDC_DOCNO, ""); },
         ZQRes("CANNOT_SAVE_NO_DOCNO")},
        {"a line without a warehouse",
         [&] {
             key("OB0009", {{"FG1", "1", "40"}, {"FG2", "1", ""}});
             form->Grid()->SetData("", B::ColWH, 1);
         },
         ZQRes("LIST_AT") + " 2 : " + ZQRes("CANNOT_SAVE_NEEDDETAIL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused save leaves its lines on the form, so each case begins with an empty new
        // document.
        form->OnClearData();
        form->SetNewRecord(1);
        c.prepare();
        EXPECT_EQ(form->RecSave(), 0);
        EXPECT_EQ(S(ui.LastMessage()), S(c.message));
        // Both tables are counted whole. In the second case the first line is good, and neither it
        // nor the header may be stored.
        EXPECT_EQ(count("ZQStkBalance", "1 = 1"), 0);
        EXPECT_EQ(count("ZQStkBalanceSub", "1 = 1"), 0);
    }
}

TEST_P(StockBalanceTest, AmountTypedWithoutACostGivesTheCost)
{
    ZQScriptedUi ui;
    form->SetDlgItemText(B::IDC_DOCNO, "OB0003");
    CBInputListWnd* g = form->Grid();
    typeCell(g, B::ColItem, 0, "FG1");
    typeCell(g, B::ColQty, 0, "4");
    // Typing the item already proposed a cost, and an amount works back to a cost only when that
    // cell is empty. With it cleared, 250 / 4 gives 62.50.
    g->SetData("", B::ColCost, 0);
    typeCell(g, B::ColAmount, 0, "250");
    EXPECT_EQ(S(g->GetData(B::ColCost, 0)), "62.50");
    typeCell(g, B::ColAmount, 0, "300");
    EXPECT_EQ(S(g->GetData(B::ColCost, 0)), "62.50") << "a cost given stays";
    // The total follows the amount typed, 300, and not 4 x 62.50 = 250.
    EXPECT_EQ(S(form->GetDlgItemText(B::IDC_TOTAL)), "300.00");
}

TEST_P(StockBalanceTest, PrintedBalanceListsItsLinesAndCountsThePrint)
{
    ZQScriptedUi ui;
    key("OB0004", {{"FG1", "3", "40"}, {"FG2", "2", ""}});
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // The lot is written straight to the stored line after the save, so the form has to read it
    // from the database when it prints.
    exec("UPDATE ZQStkBalanceSub SET LotNumber = 'L7/2026' WHERE DocNo = 'OB0004' AND ItemCode = 'FG1'");
    // Lot mode belongs to the whole application and not to this form, so it is on only while the
    // detail table is filled and is set back below.
    ZQApp().IsLotMode = 1;
    ASSERT_GT(form->OpenFormRowset("DocNo", "OB0004", "OB0004"), 0);
    ASSERT_EQ(form->ReOpenMainTable(0), 1);
    // The string is both input and output: it goes in as the field name and comes back as the
    // value, here 3 x 40 + 2 x 10 = 140.
    QString sum = QStringLiteral("SUMOFAMOUNT");
    EXPECT_EQ(form->GetFormData(sum, 1), 1);
    EXPECT_EQ(sum, "140.00");
    CZQTableItem t("MAIN_DETAIL", {"NO", "LINENUMBER", "ITEMCODE", "ITEMNAME", "QTY", "AMOUNT", "LOTNUMBER2", "WHNAME"});
    ASSERT_EQ(form->TableData(&t, "MAIN_DETAIL"), 1);
    ZQApp().IsLotMode = 0;
    ASSERT_EQ(t.GetRowCount(), 2);
    EXPECT_EQ(t.GetData(0, "NO"), "1");
    EXPECT_EQ(t.GetData(0, "ITEMNAME"), "Chair");
    EXPECT_EQ(t.GetData(0, "QTY"), "3.00");
    EXPECT_EQ(t.GetData(0, "AMOUNT"), "120.00");
    // Only the part of the lot before the slash is printed in this column.
    EXPECT_EQ(t.GetData(0, "LOTNUMBER2"), "L7");
    EXPECT_EQ(t.GetData(0, "WHNAME"), "Main");
    // The line stored as number 1 prints as 2.
    EXPECT_EQ(t.GetData(1, "LINENUMBER"), "2");
    form->UpdatePrintLog("OB0004", "OB0004");
    EXPECT_EQ(scalar("SELECT PrintCount FROM ZQStkBalance WHERE DocNo = 'OB0004'"), "1");
}

// --- the count text file -------------------------------------------------------------------------

TEST(CountFileTest, FileIsReadWholeOrNotAtAll)
{
    struct Case {
        const char* name;
        const char* text;
        ZQCountFile::Outcome outcome;
        const char* records; // "code qty warehouse line" each, or the bad lines
    };
    const Case cases[] = {
        {"the usual file", "Code\tQty\tWarehouse\nB1\t3\tWH1\n# a note\n\nB2\t1,200.5\tWH2\n", ZQCountFile::Read,
         "B1 3 WH1 2 | B2 1200.5 WH2 5"},
        {"quantity named first", "# counted on Monday\nqty\tCODE\n4\tB1\tWH1\n", ZQCountFile::Read, "B1 4 WH1 3"},
        {"a code alone counts nothing and has no warehouse", "Code\nB1\nB2\t2\n", ZQCountFile::Read, "B1 0  2 | B2 2  3"},
        {"only comments and empty lines", "# nothing\n\n   \n", ZQCountFile::Read, ""},
        {"a data line first is no header", "B1\t3\tWH1\nB2\t1\tWH1\n", ZQCountFile::BadHeader, ""},
        {"an unknown name", "Code\tQty\tShelf\n", ZQCountFile::BadHeader, ""},
        {"a name twice", "Code\tCode\n", ZQCountFile::BadHeader, ""},
        {"four names", "Code\tQty\tWarehouse\tQty\n", ZQCountFile::BadHeader, ""},
        {"a bad quantity and an empty code", "Code\tQty\tWarehouse\nB1\t3\tWH1\nB2\tthree\tWH1\n\t4\tWH1\nB4\t1\tWH1\n", ZQCountFile::BadLines, "3 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZQCountFile f = ZQParseCountText(QString::fromUtf8(c.text), 2);
        EXPECT_EQ(f.outcome, c.outcome);
        QStringList got;
        // The expected text holds line numbers for this outcome and records for the others. A bad
        // header expects an empty text, so it must yield no records either.
        if (c.outcome == ZQCountFile::BadLines) {
            for (int n : f.badLines)
                got << QString::number(n);
            EXPECT_TRUE(f.records.isEmpty()) << "nothing of a file with a bad line is taken";
            EXPECT_EQ(got.join(' ').toStdString(), c.records);
        } else {
            for (const ZQCountRecord& r : f.records)
                got << QStringLiteral("%1 %2 %3 %4").arg(r.code).arg(r.qty).arg(r.warehouse).arg(r.line);
            EXPECT_EQ(got.join(" | ").toStdString(), c.records);
        }
    }
}

TEST_P(StockBalanceTest, HandHeldViewListsCountsAgainstTheBookQuantity)
{
    ZQScriptedUi ui;
    exec("INSERT INTO ZQBarCodeMaster (ItemCode, BarCode, UnitCode, ActiveStatus) VALUES ('FG1', 'B-CHAIR', 'PCS', 1)");
    const QString path = QDir(tempDir()).filePath("count.txt");
    // Truncating lets the second file replace the first, and the local QFile closes on return, so
    // the text is on disk before the view reads it.
    auto write = [&](const char* text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    CICFrmStockHandHeld view;
    view.InitialUpdate();
    QTreeWidget* list = view.List();
    // Texts are joined by one space, so an empty cell shows as two spaces in a row, as after
    // NOSUCH, which has no item.
    auto rows = [&] {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = list->topLevelItem(i);
            out << QStringList{it->text(H::ColBarcode), it->text(H::ColItem), it->text(H::ColWH), it->text(H::ColShelf),
                               it->text(H::ColCounted), it->text(H::ColBook), it->text(H::ColDiff)}
                       .join(' ');
        }
        return out;
    };
    // A file with a malformed line is refused whole, naming the line.
    write("Code\tQty\tWarehouse\nB-CHAIR\t18\tWH1\nB-BOX\tx\tWH1\n");
    view.SetDlgItemText(CICFrmStockHandHeld::IDC_FILE, path);
    EXPECT_FALSE(view.LoadCountFile());
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("COUNTFILE_BADLINES").arg("3")));
    EXPECT_EQ(list->topLevelItemCount(), 0);

    // 20 chairs and 2 boxes of 12 cups are in the books of WH1/S1.
    write("Code\tQty\tWarehouse\nB-CHAIR\t18\tWH1\nB-BOX\t1\tWH1\nB-CHAIR\t1\tWH1\nB-CHAIR\t2\tWH2\nNOSUCH\t5\tWH1\nb-box\t1\tWH1\n");
    ASSERT_TRUE(view.LoadCountFile()) << ui.LastMessage().toStdString();
    // Counts are summed before they are compared: chairs in WH1 are 18 + 1 = 19 against 20, and
    // B-BOX and b-box make 2 boxes against 24 / 12 = 2. A zero shows as "-", and a barcode without
    // an item keeps its row.
    EXPECT_EQ(S(rows()), "B-CHAIR FG1 WH1 S1 19.00 20.00 -1.00 | B-BOX FG2 WH1 S1 2.00 2.00 -"
                         " | B-CHAIR FG1 WH2 S1 2.00 - 2.00 | NOSUCH  WH1  5.00 - 5.00")
        << "one row per barcode (in any case) and warehouse, the cups in boxes";
    view.CheckAdjust();
    EXPECT_TRUE(ui.Messages().isEmpty() || S(ui.LastMessage()) != S(ZQRes("NO_ITEMS_TO_ADJUST")));
    // A double-click on a row opens the card of its item; a barcode that
    // names no item opens nothing.
    QList<quint32> sent;
    // The handler writes to a local list by reference, so it is taken out again before the test
    // ends.
    ZQSetMainCommandHandler([&](quint32 id) { sent << id; });
    view.OpenRow(3);
    EXPECT_TRUE(sent.isEmpty());
    view.OpenRow(0);
    ZQSetMainCommandHandler({});
    EXPECT_EQ(sent, (QList<quint32>{20207, 1353}));
    EXPECT_EQ(S(ZQApp().ParamString), "CODE='FG1'");
    view.ClearView();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    // An empty list gives a different message from a list that has rows but no differences.
    view.CheckAdjust();
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("NO_ITEMS_TO_SAVE")));
}

// The TEST_P bodies run only through this line; the plain TEST of the count file does not depend
// on it.
ZQ_INSTANTIATE_DB_TEST(StockBalanceTest);

} // namespace
