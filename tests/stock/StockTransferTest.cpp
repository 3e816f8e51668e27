// The stock transfer as a storekeeper keys it: a lot item moved from one
// warehouse and shelf to another, saved, edited, cancelled and deleted; after
// each step the two movements of each line, the balances at both ends at the
// cost that left, the lots out and in, the queues, and the stock invariants.
// A transfer request moved in two parts keeps what is still to move; the
// barcode label file of the moved goods.

#include "StockDocsFixture.h"

#include "CBMergeEdit.h"
#include "CICFrmStockTransfer.h"
#include "ZQStockLabels.h"
#include "ZQTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

using F = CICFrmStockTransfer;

// Starts each test with one lot item in two lots at WH1/S1, 20 pieces worth 700, and an
// initialised transfer form. The helpers key a transfer and turn the stored rows into short texts,
// so that one comparison covers a whole state.
class StockTransferTest : public StockDocsFixture {
protected:
    void SetUp() override
    {
        StockDocsFixture::SetUp();
        // Leaves form null when the base skipped or failed; TearDown still runs, and resetting a
        // null pointer does nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The flag sits on the application object and outlasts the test, which is why TearDown
        // sets it back to 0.
        ZQApp().IsLotMode = 1;
        // A lot item: lot A came in at 30, lot B at 40.
        item("LT1", "Paint", 0, "PCS", 35);
        // The default sale place is what the form later offers as the source of each line.
        exec("UPDATE ZQItem SET CostType = 1, DefSaleWHCode = 'WH1', DefSaleShelf = 'S1' WHERE Code = 'LT1'");
        // Each lot needs a header, a line and a lot row that agree on document, quantity and cost.
        // Ten at 30 and ten at 40 make 300 + 400 = 700.
        for (const auto& [no, lot, cost] : {std::tuple{"RL1", "A", 30.0}, std::tuple{"RL2", "B", 40.0}}) {
            exec("INSERT INTO ZQFinishGoods (DocNo, DocDate, IsCompleteSave, SumOfAmount) VALUES (?, '2026/01/05', 1, ?)",
                 {no, 10 * cost});
            exec("INSERT INTO ZQFinishGoodsSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount,"
                 " LineNumber, TransState, PackingRate1, PackingRate2, MyType, LotNumber)"
                 " VALUES (?, '2026/01/05', 'LT1', 'WH1', 'S1', 'PCS', 10, ?, ?, 0, 0, 1, 1, 1, ?)",
                 {no, cost, 10 * cost, lot});
            exec("INSERT INTO ZQLotMaster (ItemCode, LotNumber, WHCode, ShelfCode, TransType, DocNo, DocDate, Qty, Cost, Amount,"
                 " BalQty, BalAmount) VALUES ('LT1', ?, 'WH1', 'S1', 1, ?, '2026/01/05', 10, ?, ?, 10, ?)",
                 {lot, no, cost, 10 * cost, 10 * cost});
        }
        // Builds the balances from the rows just inserted, before the form exists to read them.
        ASSERT_TRUE(ZQRecalcStockItem(db(), "LT1"));
        form = std::make_unique<F>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the form goes while the base fixture is still in place.
        form.reset();
        ZQApp().IsLotMode = 0;
        StockDocsFixture::TearDown();
    }

    // A transfer keyed on the form: to WH2/S2 from where the items are sold from.
    void key(const QString& no, const QStringList& items, const QStringList& qtys)
    {
        form->SetDlgItemText(F::IDC_DOCNO, no);
        // The year is typed in the Buddhist era: 2569 - 543 = 2026.
        form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->SetData("15/03/2569");
        // The destination is set in the header before any line is keyed, because a line takes it
        // over when its item is entered.
        form->SetDlgItemText(F::IDC_WH_IN, "WH2");
        form->SetDlgItemText(F::IDC_SHELF_IN, "S2");
        CBInputListWnd* g = form->Grid();
        for (int i = 0; i < items.size(); ++i) {
            // The record count is the index of the first free row, so lines are added below those
            // already there.
            const int row = g->GetRecordCount();
            typeCell(g, F::ColItem, row, items[i]);
            typeCell(g, F::ColQty, row, qtys.value(i));
        }
    }
    // The lot taken out of the source and brought into the destination, as the lot dialog leaves them.
    void lots(int row, const char* lot, double qty, double unitCost)
    {
        // The lots are kept as tab-separated text in hidden cells of the row. Lot A, 4 pieces at
        // 30 in row 0 gives A, 4, 30, 0 for the way out; the way in has the lot, a date, a remark
        // and the row.
        CBInputListWnd* g = form->Grid();
        g->SetShadowData(QStringLiteral("%1\t%2\t%3\t%4").arg(QLatin1String(lot)).arg(qty).arg(unitCost).arg(row), F::ShLotOut, row);
        g->SetShadowData(QStringLiteral("%1\t2027/01/31\tmoved\t%2").arg(QLatin1String(lot)).arg(row), F::ShLotIn, row);
        // Notes the place the lots were taken from, copied from the row itself, so this must be
        // called after key() has filled in the source.
        g->SetShadowData(g->GetData(F::ColOutWH, row), F::ShLotWH, row);
        g->SetShadowData(g->GetData(F::ColOutShelf, row), F::ShLotShelf, row);
    }
    // The movements of a transfer: "type place from other qty lot cost".
    QString moves(const char* no)
    {
        QStringList out;
        CQRowset rs(&db());
        // Sorted by line and then MyType, so that type 12 comes before 13 and the expected text is
        // stable. The fields are numbered from 1 in the order of the SELECT.
        rs.Open(QStringLiteral("SELECT MyType, WHCode, ShelfCode, FromWHCode, FromShelfCode, Qty, LotNumber, SumOfCost"
                               " FROM ZQStkTransfSub3 WHERE DocNo = ? ORDER BY LineNumber, MyType"),
                {QString::fromLatin1(no)});
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3 from %4/%5 %6 %7 cost %8")
                       .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValue(4), rs.GetFieldValue(5))
                       .arg(rs.GetFieldValueDouble(6))
                       .arg(rs.GetFieldValue(7))
                       .arg(rs.GetFieldValueDouble(8));
        return out.join(QStringLiteral(" | "));
    }
    // What an item holds at a place: "qty amount", "none" when nothing.
    QString at(const char* item, const char* wh, const char* shelf)
    {
        CQRowset rs(&db());
        // "none" means that there is no row, or that the query failed. A place that was emptied
        // again keeps its row and reads "0 0", as the cancelled transfer shows.
        if (!rs.Open(QStringLiteral("SELECT Qty, Amount FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ? AND ShelfCode = ?"),
                     {QString::fromLatin1(item), QString::fromLatin1(wh), QString::fromLatin1(shelf)})
            || rs.IsEOF())
            return QStringLiteral("none");
        return QStringLiteral("%1 %2").arg(rs.GetFieldValueDouble(1, 2)).arg(rs.GetFieldValueDouble(2, 2));
    }
    // The transfer's lots: "kind lot qty" of the lots out, then of the lots in with their place.
    QString lotRows(const char* no)
    {
        QStringList out;
        CQRowset rs(&db());
        rs.Open(QStringLiteral("SELECT LotNumber, LotQty FROM ZQLotOut WHERE DocNo = ? AND TransType = 10"), {QString::fromLatin1(no)});
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("out %1 %2").arg(rs.GetFieldValue(1)).arg(rs.GetFieldValueDouble(2));
        // The rowset is closed before it is opened again for the second table.
        rs.Close();
        rs.Open(QStringLiteral("SELECT LotNumber, Qty, WHCode, ShelfCode FROM ZQLotMaster WHERE DocNo = ? AND TransType = 10"),
                {QString::fromLatin1(no)});
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("in %1 %2 at %3/%4").arg(rs.GetFieldValue(1)).arg(rs.GetFieldValueDouble(2)).arg(rs.GetFieldValue(3),
                                                                                                                 rs.GetFieldValue(4));
        return out.join(QStringLiteral(" | "));
    }

    std::unique_ptr<F> form;
};

TEST_P(StockTransferTest, LotItemMovedBetweenWarehousesAtTheCostThatLeft)
{
    ZQScriptedUi ui;
    // The code is typed in small letters on purpose of the check: the rows are looked up below as
    // LT1.
    key("TR0001", {"lt1"}, {"4"});
    CBInputListWnd* g = form->Grid();
    ASSERT_EQ(g->GetRecordCount(), 1);
    EXPECT_EQ(S(g->GetData(F::ColOutWH, 0) + "/" + g->GetData(F::ColOutShelf, 0)), "WH1/S1") << "from where it is sold";
    EXPECT_EQ(S(g->GetData(F::ColInWH, 0) + "/" + g->GetData(F::ColInShelf, 0)), "WH2/S2") << "to the header's place";
    lots(0, "A", 4, 30);
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // One line makes two movements, 12 at the destination and 13 at the source, each naming the
    // other place. Both carry the cost of the lot, 4 x 30 = 120, and not an average of the two
    // lots.
    EXPECT_EQ(S(moves("TR0001")), "12 WH2/S2 from WH1/S1 4 A cost 120 | 13 WH1/S1 from WH2/S2 4 A cost 120");
    // 20 - 4 = 16 pieces and 700 - 120 = 580.
    EXPECT_EQ(S(at("LT1", "WH1", "S1")), "16 580");
    EXPECT_EQ(S(at("LT1", "WH2", "S2")), "4 120") << "in at the cost that left";
    EXPECT_EQ(S(lotRows("TR0001")), "out A 4 | in A 4 at WH2/S2");
    EXPECT_EQ(count("doctrans", "DocNo = 'TR0001' AND doctype = 17 AND docmode = 1"), 1);
    EXPECT_EQ(count("ZQItemWarehouse", "ItemCode = 'LT1' AND WHCode = 'WH2' AND ShelfCode = 'S2'"), 1) << "placed at the destination";
    expectStockSound("LT1", "saved");

    // run carries out one step on the same document, and the four texts are the state expected
    // after it. The steps build on each other, so their order cannot be changed.
    struct Step {
        const char* name;
        std::function<void()> run;
        const char* moves, *source, *destination, *lots;
    };
    const Step steps[] = {
        {"edited: 6 of lot B instead",
         [&] {
             ASSERT_EQ(form->LoadRecord("TR0001"), 1);
             // The lots come back into the hidden cells on loading, so an edit starts from lot A
             // and has to replace it.
             EXPECT_EQ(S(g->GetShadowData(F::ShLotOutNumber, 0)), "A");
             typeCell(g, F::ColQty, 0, "6");
             lots(0, "B", 6, 40);
             // The old movement is taken back before the new one counts: 700 - 6 x 40 = 460 for 14
             // pieces, with nothing left of the 4 from lot A.
             ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
         },
         "12 WH2/S2 from WH1/S1 6 B cost 240 | 13 WH1/S1 from WH2/S2 6 B cost 240", "14 460", "6 240", "out B 6 | in B 6 at WH2/S2"},
        {"cancelled",
         [&] {
             ASSERT_EQ(form->LoadRecord("TR0001"), 1);
             ui.AnswerText(QStringLiteral("YES"));
             ASSERT_TRUE(form->OnCommand(F::CMD_CANCEL));
             // Cancelling keeps the document and its movement rows but takes their effect away:
             // the source is back at 20 for 700 and the lot rows are gone.
             EXPECT_EQ(scalar("SELECT IsCancel FROM ZQStkTransfer WHERE DocNo = 'TR0001'"), "1");
         },
         "12 WH2/S2 from WH1/S1 6 B cost 240 | 13 WH1/S1 from WH2/S2 6 B cost 240", "20 700", "0 0", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // An ASSERT inside a step leaves just its lambda, so the comparisons below still run and
        // SCOPED_TRACE names the step.
        s.run();
        EXPECT_EQ(S(moves("TR0001")), s.moves);
        EXPECT_EQ(S(at("LT1", "WH1", "S1")), s.source);
        EXPECT_EQ(S(at("LT1", "WH2", "S2")), s.destination);
        EXPECT_EQ(S(lotRows("TR0001")), s.lots);
        expectStockSound("LT1", s.name);
    }
    ASSERT_EQ(form->LoadRecord("TR0001"), 1);
    EXPECT_EQ(form->RecSave(), 0) << "a cancelled transfer is not saved again";
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("NOT_SAVE_ISCANCEL")));

    // A second transfer, deleted: nothing of it is left.
    form->OnClearData();
    // After clearing, the form is told that the next save is a new record and not a change to
    // TR0001.
    form->SetNewRecord(1);
    key("TR0002", {"LT1"}, {"3"});
    lots(0, "A", 3, 30);
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // 3 x 30 = 90; the cancelled transfer adds nothing.
    EXPECT_EQ(S(at("LT1", "WH2", "S2")), "3 90");
    ASSERT_EQ(form->LoadRecord("TR0002"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
    // Unlike cancelling, deleting removes the lines and the movements; what remains is a doctrans
    // row with docmode 3.
    EXPECT_EQ(count("ZQStkTransfSub", "DocNo = 'TR0002'"), 0);
    EXPECT_EQ(count("ZQStkTransfSub3", "DocNo = 'TR0002'"), 0);
    EXPECT_EQ(S(lotRows("TR0002")), "");
    EXPECT_EQ(S(at("LT1", "WH1", "S1")), "20 700");
    EXPECT_EQ(count("doctrans", "DocNo = 'TR0002' AND docmode = 3"), 1);
    expectStockSound("LT1", "deleted");
}

TEST_P(StockTransferTest, RequestMovedInTwoPartsKeepsWhatIsStillToMove)
{
    ZQScriptedUi ui;
    exec("INSERT INTO ZQStkTransfer2 (DocNo, DocDate, DepartCode, IsCompleteSave) VALUES ('TQ01', '2026/03/01', 'D1', 1)");
    exec("INSERT INTO ZQStkTransfSub2 (DocNo, DocDate, ItemCode, FromWH, FromShelf, ToWH, ToShelf, UnitCode, Qty, RemainQty,"
         " LineNumber, TransState) VALUES ('TQ01', '2026/03/01', 'FG1', 'WH1', 'S1', 'WH2', 'S2', 'PCS', 10, 10, 0, 0)");
    // Reads "remaining status BillStatus/IsConfirm" in one text, with the decimals cut off at the
    // point.
    auto left = [&] {
        return S(scalar("SELECT RemainQty FROM ZQStkTransfSub2 WHERE DocNo = 'TQ01'").section('.', 0, 0) + " status "
                 + scalar("SELECT BillStatus || '/' || IsConfirm FROM ZQStkTransfer2 WHERE DocNo = 'TQ01'"));
    };
    // Empty lists key the header alone; the lines come from the request.
    key("TR0010", {}, {});
    ASSERT_TRUE(form->AppendRequestLines("TQ01"));
    CBInputListWnd* g = form->Grid();
    EXPECT_EQ(left(), "10 status 0/0") << "pulling a request changes nothing stored";
    // More than the request has left is not accepted: 11 is brought back to 10.
    typeCell(g, F::ColQty, 0, "11");
    EXPECT_EQ(S(g->GetData(F::ColQty, 0)), "10.00");
    typeCell(g, F::ColQty, 0, "4");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(left(), "6 status 1/1") << "partly moved";
    // 240 for 4 pieces is 60 each, the cost at which FG1 left WH1.
    EXPECT_EQ(S(at("FG1", "WH2", "S2")), "4 240");
    form->OnClearData();
    form->SetNewRecord(1);
    key("TR0011", {}, {});
    // No quantity is typed this time: the line comes in with the 6 that are left, and saving it
    // closes the request.
    ASSERT_TRUE(form->AppendRequestLines("TQ01"));
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(left(), "0 status 2/1") << "all moved";
    ASSERT_EQ(form->LoadRecord("TR0010"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
    // Just the 4 of TR0010 come back; the 6 moved by TR0011 stay moved, so the status drops from 2
    // to 1 and not to 0.
    EXPECT_EQ(left(), "4 status 1/1") << "the deleted transfer's 4 are to move again";
    expectStockSound("FG1", "deleted");
}

TEST_P(StockTransferTest, LabelFileHoldsTheHeaderOnceAndOneRecordPerMarkedLine)
{
    ZQScriptedUi ui;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Opened without the Text flag, so the bytes are written as given, including the mixed line
    // ends of the two templates.
    auto write = [&](const char* name, const QByteArray& text) {
        QFile f(QDir(dir.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("ZQTALN_R.txt", "N\r\nQ400\n");
    // Each !s! is a place to be filled. There are eight lines here, and the last must not show up
    // in the label file.
    write("ZQTALN_S.txt", "B!s!\nT!s!\nU!s!\nA!s!\nL!s!\nP!s!\nR!s!\nX!s!\n");
    exec("UPDATE ZQBarCodeMaster SET BarCodeName = ? WHERE BarCode = 'B-BOX'", {QString::fromUtf8("น้ำ")});
    // "1*B-BOX" is a quantity and a barcode; the barcode decides the unit, which is checked as BOX
    // before anything is printed.
    key("TR0020", {"1*B-BOX", "FG1"}, {"1", "1"});
    CBInputListWnd* g = form->Grid();
    ASSERT_EQ(S(g->GetData(F::ColUnit, 0)), "BOX");
    g->SetData("4", F::ColLabels, 0);
    // The second line has no mark and must leave no record, so the count returned is 1.
    g->SetData("TRUE", F::ColLabel, 0);
    ASSERT_EQ(form->WriteBarcodeLabels(dir.path()), 1) << "only the marked line";
    QFile out(QDir(dir.path()).filePath("ZQTALN_RR.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // 4 labels make 2 rows of three; the tone mark before sara am stands on
    // the top layer; the record takes the template's first seven lines only.
    EXPECT_EQ(out.readAll().toHex(' ').toStdString(),
              QByteArray("N\r\nQ400\r\nBB-BOX\r\nT\xE9 \r\nU  \r\nA\xB9\xD3\r\nL  \r\nPS2\r\nR2\r\n").toHex(' ').toStdString());

    // top, upper and base are the three layers printed over one another. In the first case three
    // characters share one column, so each layer is one byte; "AB" needs two columns, so its empty
    // layers are two spaces.
    struct Case {
        const char* name;
        const char* text;
        const char* top;
        const char* upper;
        const char* base;
    };
    const Case cases[] = {
        {"a vowel above and a tone mark over it", "ที่", "\xE8", "\xD5", "\xB7"},
        {"plain letters", "AB", "  ", "  ", "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZQLabelLayers l = ZQThaiLabelLayers(QString::fromUtf8(c.text));
        EXPECT_EQ(l.base.toHex(' ').toStdString(), QByteArray(c.base).toHex(' ').toStdString());
        EXPECT_EQ(l.upper.toHex(' ').toStdString(), QByteArray(c.upper).toHex(' ').toStdString());
        EXPECT_EQ(l.top.toHex(' ').toStdString(), QByteArray(c.top).toHex(' ').toStdString());
    }
    // A missing template is said and writes nothing.
    QFile::remove(QDir(dir.path()).filePath("ZQTALN_S.txt"));
    // -1 sets the failure apart from the count of lines that a successful call returns.
    EXPECT_EQ(form->WriteBarcodeLabels(dir.path()), -1);
    EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes("READ_SCRIPT_FILE_ERROR").trimmed())) << ui.LastMessage().toStdString();
}

// Creates the runnable tests from the TEST_P bodies above, for the parameters the macro supplies.
ZQ_INSTANTIATE_DB_TEST(StockTransferTest);

} // namespace
