// The finished-goods receipt as a clerk keys it: lines typed into the grid
// (an item code, a quantity times a barcode), saved, edited with a line
// removed, cancelled and deleted; the lines, the stock queue, the processing
// and document logs, the placements and the voucher each step leaves; the
// checks that refuse a save or a delete; and the printed document.

#include "CBComboPopup.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CGLTLSProcess.h"
#include "CICFrmFinishGood.h"
#include "CZQTableItem.h"
#include "ItemDocsFixture.h"

#include "CICDlgLineDetail.h"

#include <memory>

namespace {

using F = CICFrmFinishGood;

// Drives the finished-goods form through its own entry points and then reads the tables to see
// what each step left. Every test gets a new form on the fixture's database; key() types a receipt
// into it and lines() reads the stored lines back as short strings. Answers to questions and
// dialogs are queued on a ZQScriptedUi before the call that raises them, because the dialog opens
// inside that call. Tests that check one step's stock queue empty ProcessStock first, so the rows
// found belong to that step.
class FinishGoodsTest : public ItemDocsFixture {
protected:
    void SetUp() override
    {
        ItemDocsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A pause that does nothing replaces the view's own, so no test waits in real time. It is
        // set on the class, before the form is made.
        CMyEspeciallyFormView::SetPostWaitPause([](int) {});
        form = std::make_unique<F>();
        form->InitialUpdate();
        form->CreateGLTransOption = 1; // the voucher is made at once after the save
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down, while the database it works on is
        // still there.
        form.reset();
        ItemDocsFixture::TearDown();
    }

    // A receipt keyed on the form: number, date, and each line as typed.
    void key(const QString& no, const QStringList& itemEntries, const QStringList& qtys, const char* date = "10/03/2569")
    {
        // Header first, then lines. Nothing is cleared here: rows are added after those already in
        // the grid, so a caller that reuses the form has to empty it first.
        form->SetDlgItemText(F::IDC_DOCNO, no);
        form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->SetData(QString::fromLatin1(date));
        CBInputListWnd* g = form->Grid();
        for (int i = 0; i < itemEntries.size(); ++i) {
            // The row is read before typing, because entering the item makes the row count as a
            // record; the quantity must then go to the same row and not to the next one.
            const int row = g->GetRecordCount();
            typeCell(g, F::ColItem, row, itemEntries[i]);
            // An empty or missing quantity leaves the cell as the item entry set it. That is how
            // 3*B-BOX keeps its 3, and how a line without a quantity is made on purpose.
            if (i < qtys.size() && !qtys[i].isEmpty())
                typeCell(g, F::ColQty, row, qtys[i]);
        }
    }
    QStringList lines(const QString& no)
    {
        // One string for each stored line, in line order, so a single comparison covers the
        // fields, the number of lines and their order. A receipt with no lines gives an empty
        // list.
        QStringList out;
        CQRowset rs(&db());
        rs.Open(QStringLiteral("SELECT ItemCode, WHCode, ShelfCode, UnitCode, Qty, Cost, Amount, PackingRate1, MyType,"
                               " LineNumber FROM ZQFinishGoodsSub WHERE DocNo = ? ORDER BY LineNumber"),
                {no});
        // The four codes are filled in by one arg call, and each later call fills the lowest
        // marker still left, so the calls must keep the order of the markers. Doubles use the
        // default format, which writes 50.0 as 50 but turns to an exponent beyond six digits; keep
        // test amounts small.
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3 %4 %5x%6=%7 rate %8 type %9 line %10")
                       .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValue(4))
                       .arg(rs.GetFieldValueDouble(5))
                       .arg(rs.GetFieldValueDouble(6))
                       .arg(rs.GetFieldValueDouble(7))
                       .arg(rs.GetFieldValueDouble(8))
                       .arg(rs.GetFieldValueInt(9))
                       .arg(rs.GetFieldValueInt(10));
        return out;
    }

    std::unique_ptr<F> form;
};

TEST_P(FinishGoodsTest, ReceiptSavedEditedAndDeletedLeavesItsLinesQueuesAndVoucher)
{
    ZQScriptedUi ui;
    // The code is typed in small letters and must be stored as FG1. The second entry is a quantity
    // times a barcode, so it carries both the 3 and the unit, and its own quantity is left empty.
    key("FG0001", {"fg1", "3*B-BOX"}, {"4", ""});
    CBInputListWnd* g = form->Grid();
    ASSERT_EQ(g->GetRecordCount(), 2);
    EXPECT_EQ(g->GetData(F::ColName, 0), "Chair");
    EXPECT_EQ(g->GetData(F::ColAmount, 0), "200.00") << "4 at the average cost of 50";
    EXPECT_EQ(g->GetData(F::ColUnit, 1), "BOX") << "the barcode's unit";
    EXPECT_EQ(g->GetData(F::ColAmount, 1), "360.00") << "3 boxes of 12 at 10 a piece";
    // 200 for the chairs and 360 for the boxes.
    EXPECT_EQ(form->GetDlgItemText(F::IDC_TOTAL), "560.00");

    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // The stored cost is for the line's unit: a box of 12 at 10 a piece costs 120, and 3 x 120 =
    // 360. The packing rate is stored beside it.
    EXPECT_EQ(lines("FG0001"), QStringList({"FG1 WH1/S1 PCS 4x50=200 rate 1 type 1 line 0",
                                            "FG2 WH1/S1 BOX 3x120=360 rate 12 type 1 line 1"}));
    EXPECT_EQ(scalar("SELECT SumOfAmount FROM ZQFinishGoods WHERE DocNo = 'FG0001'").toDouble(), 560.0);
    EXPECT_EQ(scalar("SELECT IsCompleteSave FROM ZQFinishGoods WHERE DocNo = 'FG0001'"), "1");
    EXPECT_EQ(scalar("SELECT GLFormat FROM ZQFinishGoods WHERE DocNo = 'FG0001'"), "FG01");
    // The number after the item tells which step queued it: 1 for a new receipt, 2 for an edit, 3
    // for a delete or a cancel. The docmode values in doctrans follow the same 1, 2, 3 for save,
    // edit and delete.
    EXPECT_EQ(queued(2), QStringList({"FG1 1", "FG2 1"}));
    EXPECT_EQ(count("processdoc", "DocNo = 'FG0001' AND DocType = 1"), 1);
    EXPECT_EQ(count("doctrans", "DocNo = 'FG0001' AND doctype = 2 AND docmode = 1"), 1);
    EXPECT_EQ(count("ZQItemWarehouse", "WHCode = 'WH1' AND ShelfCode = 'S1'"), 2) << "a placement for each item";
    // The two voucher lines carry the receipt's total of 560 on opposite sides.
    EXPECT_EQ(voucherLines("FG0001", 23), QStringList({"1150 560/0", "1160 0/560"}));
    // With the voucher made at the save, nothing may be left waiting for posting.
    EXPECT_EQ(count("ZQGLPostque"), 0);
    expectLedgerSound("saved");

    // Edited: the boxes' line removed, the chairs raised to 6. The removed
    // item is queued again, so that its stock is recounted without the line.
    exec("DELETE FROM ProcessStock");
    // The receipt is loaded again so that the next save is an edit of a stored record. The grid
    // pointer taken earlier stays in use across loads.
    ASSERT_EQ(form->LoadRecord("FG0001"), 1);
    ASSERT_EQ(g->GetRecordCount(), 2);
    // The last row is removed, so the chairs stay at row 0 for the quantity typed next.
    deleteLine(g, 1);
    ASSERT_EQ(g->GetRecordCount(), 1);
    typeCell(g, F::ColQty, 0, "6");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(lines("FG0001"), QStringList({"FG1 WH1/S1 PCS 6x50=300 rate 1 type 1 line 0"}));
    EXPECT_EQ(queued(2), QStringList({"FG1 2", "FG2 2"}));
    EXPECT_EQ(count("doctrans", "DocNo = 'FG0001' AND docmode = 2"), 1);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'FG0001'"), 1) << "one voucher, replaced";
    // The voucher follows the edited total, 6 x 50 = 300, with nothing left over from the 560.
    EXPECT_EQ(voucherLines("FG0001", 23), QStringList({"1150 300/0", "1160 0/300"}));
    expectLedgerSound("edited");

    // Deleted after the question.
    exec("DELETE FROM ProcessStock");
    ASSERT_EQ(form->LoadRecord("FG0001"), 1);
    // The answer is queued ahead, as RecDelete asks its question before it returns.
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQFinishGoods"), 0);
    EXPECT_EQ(count("ZQFinishGoodsSub"), 0);
    EXPECT_EQ(count("ZQTrans"), 0);
    EXPECT_EQ(count("ZQTransSub"), 0);
    // Only the chairs are queued: the boxes' line had already left the receipt at the edit, which
    // queued that item itself.
    EXPECT_EQ(queued(2), QStringList({"FG1 3"}));
    EXPECT_EQ(count("doctrans", "DocNo = 'FG0001' AND docmode = 3"), 1);
    expectLedgerSound("deleted");
}

// Cancelling keeps the receipt and its line in the tables, marks the header and takes the document
// out of the posting queue. Save and delete are then tried in turn on the cancelled record.
TEST_P(FinishGoodsTest, CancelledReceiptLeavesTheQueueAndCanBeNeitherSavedNorDeleted)
{
    ZQScriptedUi ui;
    form->CreateGLTransOption = 0; // the voucher waits in the posting queue
    key("FG0002", {"FG1"}, {"2"});
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // Checked before the cancel, so that the zero found afterwards proves a removal and not a row
    // that was never written. Source 23 is the same number the voucher checks pass.
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'FG0002' AND Source = 23"), 1);
    exec("DELETE FROM ProcessStock");
    ASSERT_EQ(form->LoadRecord("FG0002"), 1);
    // The cancel wants the word YES typed in, unlike the delete, which takes a button.
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnCommand(F::CMD_CANCEL));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQFinishGoods WHERE DocNo = 'FG0002'"), "1");
    // To the stock queue a cancel counts as a removal, with the same 3 a delete leaves.
    EXPECT_EQ(queued(2), QStringList({"FG1 3"}));
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'FG0002'"), 0) << "a cancelled receipt is not posted";
    expectLedgerSound("cancelled");

    struct Case {
        const char* name;
        bool save;
        const char* key;
    };
    for (const Case c : {Case{"save", true, "CANNOT_SAVE_DOCCANCEL"}, Case{"delete", false, "CANNOT_DELETE_DOCCANCEL"}}) {
        SCOPED_TRACE(c.name);
        // Each attempt starts from a fresh load, so the second does not depend on what the first
        // refusal left on the form.
        ASSERT_EQ(form->LoadRecord("FG0002"), 1);
        EXPECT_EQ(c.save ? form->RecSave() : form->RecDelete(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(c.key)));
    }
    // The refused delete must leave the line where it was.
    EXPECT_EQ(count("ZQFinishGoodsSub", "DocNo = 'FG0002'"), 1);
}

// Each case keys a receipt with one thing wrong, and the save must return 0, give its message and
// leave the number of stored lines unchanged.
TEST_P(FinishGoodsTest, SaveChecksRefuseWithTheirMessagesAndWriteNothing)
{
    ZQScriptedUi ui;
    // This receipt is stored first so that its number is taken when the last case tries to use it.
    key("FG0009", {"FG1"}, {"1"});
    ASSERT_EQ(form->RecSave(), 1);
    // Puts the form back to an empty new record; otherwise the next key() would add its lines
    // below those of the saved receipt.
    form->OnClearData();
    form->SetNewRecord(1);
    // The fault is keyed by a function, since one case needs a save and a load before it is wrong.
    // The line counts from 1 as in the message; 0 means the message stands alone.
    struct Case {
        const char* name;
        std::function<void()> keyIt;
        const char* message; // a text key
        int line = 0;        // the line the message names with its empty cell (from 1), none 0
    };
    // The year 2643 is 2100 in the common era, which lies in no period the fixture opened.
    const Case cases[] = {
        {"no number", [&] { key("", {"FG1"}, {"1"}); }, "CANNOT_SAVE_NO_DOCNO"},
        {"a line without a quantity", [&] { key("FG0010", {"FG1"}, {""}); }, "CANNOT_SAVE_NEEDDETAIL", 1},
        {"a date in no open period", [&] { key("FG0011", {"FG1"}, {"1"}, "10/03/2643"); }, "DATE_CLOSE_PERIOD"},
        {"an edited receipt renumbered to another's number",
         [&] {
             // Saved and loaded under its own number first, so that the later save is an edit with
             // a changed number and not a new receipt.
             key("FG0012", {"FG1"}, {"1"});
             ASSERT_EQ(form->RecSave(), 1);
             ASSERT_EQ(form->LoadRecord("FG0012"), 1);
             form->SetDlgItemText(F::IDC_DOCNO, "FG0009");
         },
         "DOCNO_DUPLICATE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.keyIt();
        // Counted after keying, because the last case stores a line of its own: one line is there
        // before the first three refusals, two before the last.
        const long before = count("ZQFinishGoodsSub");
        EXPECT_EQ(form->RecSave(), 0);
        if (c.line == 0)
            EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(c.message)));
        else // the refusal names the line and the cell left empty
            EXPECT_EQ(ui.LastMessage(), QStringLiteral("%1\n%2 %3: %4")
                                            .arg(ZQRes(QString::fromLatin1(c.message)), ZQRes(QStringLiteral("LIST_AT")))
                                            .arg(c.line)
                                            .arg(form->Grid()->GetColumnCaption(F::ColQty)));
        EXPECT_EQ(count("ZQFinishGoodsSub"), before);
        form->OnClearData();
        form->SetNewRecord(1);
    }
    // A number that differs only in case from its own loaded number is no clash.
    ASSERT_EQ(form->LoadRecord("FG0012"), 1);
    // The database holds FG0012, so the duplicate check must leave out the loaded record even when
    // the letters differ in case.
    form->SetDlgItemText(F::IDC_DOCNO, "fg0012");
    EXPECT_EQ(form->ConfirmSaveData(), 1) << ui.LastMessage().toStdString();

    // An unknown item code is refused at entry and its row emptied.
    form->OnClearData();
    form->SetNewRecord(1);
    // The refusal comes while typing, without a save, and the emptied cell keeps the unknown code
    // from reaching one.
    typeCell(form->Grid(), F::ColItem, 0, "NOSUCH");
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_SEEITEMCODE"));
    EXPECT_TRUE(form->Grid()->GetData(F::ColItem, 0).isEmpty());
}

// The cost is worked out backwards from the amount: 100 / 4 = 25.00. Without a quantity there is
// nothing to divide by, and the cost cell has to show a dash.
TEST_P(FinishGoodsTest, AmountTypedWithoutACostGivesTheCost)
{
    ZQScriptedUi ui;
    struct Case {
        const char* qty;
        const char* amount;
        const char* cost;
    };
    for (const Case c : {Case{"4", "100", "25.00"}, Case{"", "100", "-"}}) {
        SCOPED_TRACE(c.qty);
        form->OnClearData();
        CBInputListWnd* g = form->Grid();
        typeCell(g, F::ColItem, 0, "FG1");
        if (*c.qty)
            typeCell(g, F::ColQty, 0, c.qty);
        // Entering the item fills in its average cost of 50. The zero clears that, since the case
        // is about an amount typed where no cost stands.
        typeCell(g, F::ColCost, 0, "0");
        typeCell(g, F::ColAmount, 0, c.amount);
        EXPECT_EQ(g->GetData(F::ColCost, 0), c.cost);
    }
}

// The receipt is saved through the form, then changed directly in the tables to give it a
// cancelled line and a lot number, and opened for printing. Header variables, the line table and
// the voucher table are read as a print layout would ask for them.
TEST_P(FinishGoodsTest, PrintedReceiptFillsItsHeaderVariablesAndLines)
{
    ZQScriptedUi ui;
    exec("INSERT INTO ZQSale (Code, Name, Address) VALUES ('P1', 'Somchai', 'Bangkok')");
    // 2 chairs at 50 and 5 pieces at 10 come to 100 + 50 = 150.
    key("FG0020", {"FG1", "FG2"}, {"2", "5"});
    form->SetDlgItemText(F::IDC_PERSON, "P1");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    exec("UPDATE ZQFinishGoodsSub SET IsCancel = 1 WHERE DocNo = 'FG0020' AND ItemCode = 'FG2'");
    exec("UPDATE ZQFinishGoodsSub SET LotNumber = 'L7/2026' WHERE DocNo = 'FG0020' AND ItemCode = 'FG1'");
    // Lot mode is a setting of the whole application, not of the form. It is on while the rows are
    // opened and read, and put back to 0 below so that later tests do not start with it.
    ZQApp().IsLotMode = 1;
    // The range starts and ends at the same number, so one receipt is opened; the main table is
    // then opened before any variable is asked for.
    ASSERT_GT(form->OpenFormRowset("DocNo", "FG0020", "FG0020"), 0);
    ASSERT_EQ(form->ReOpenMainTable(0), 1);
    struct Var {
        const char* name;
        const char* value;
    };
    // SUMQTY is 2 and not 7, as the cancelled line's 5 is left out. SUMOFAMOUNT is still 150, the
    // total the receipt was saved with.
    for (const Var v : {Var{"PERSONNAME", "Somchai"}, Var{"PERSONADDRESS", "Bangkok"}, Var{"SUMQTY", "2.00"},
                        Var{"SUMOFAMOUNT", "150.00"}}) {
        // The same string carries the variable's name in and its value out, so a new one is needed
        // for each variable.
        QString s = QString::fromLatin1(v.name);
        EXPECT_EQ(form->GetFormData(s, 1), 1);
        EXPECT_EQ(s, v.value) << v.name << " (the cancelled line is not counted)";
    }
    // The table names the columns it wants and the form fills those.
    CZQTableItem t("MAIN_DETAIL", {"NO", "ITEMCODE", "ITEMNAME", "QTY", "LOTNUMBER", "LOTNUMBER2", "WHNAME"});
    ASSERT_EQ(form->TableData(&t, "MAIN_DETAIL"), 1);
    ZQApp().IsLotMode = 0;
    ASSERT_EQ(t.GetRowCount(), 2) << "cancelled lines print, they only do not count";
    EXPECT_EQ(t.GetData(0, "NO"), "1");
    EXPECT_EQ(t.GetData(0, "ITEMNAME"), "Chair");
    EXPECT_EQ(t.GetData(0, "QTY"), "2.00");
    EXPECT_EQ(t.GetData(0, "LOTNUMBER"), "L7/2026");
    // LOTNUMBER2 is the part of the lot number before the slash: L7/2026 gives L7.
    EXPECT_EQ(t.GetData(0, "LOTNUMBER2"), "L7");
    EXPECT_EQ(t.GetData(0, "WHNAME"), "Main");
    EXPECT_EQ(t.GetData(1, "NO"), "2");
    CZQTableItem slip("SLIP_TABLE", {"ACCOUNTCODE"});
    ASSERT_EQ(form->TableData(&slip, "SLIP_TABLE"), 1);
    // Two rows, one for each line of the voucher made at the save.
    EXPECT_EQ(slip.GetRowCount(), 2);
    form->UpdatePrintLog("FG0020", "FG0020");
    EXPECT_EQ(scalar("SELECT PrintCount FROM ZQFinishGoods WHERE DocNo = 'FG0020'"), "1");
}

// One command does two jobs, depending on the form's state. On a loaded receipt it asks for a name
// and stores it as a pattern; on a new record it lists the named patterns and copies the chosen
// one in.
TEST_P(FinishGoodsTest, RecurringReceiptIsNamedThenRecalledAsANewOpenReceipt)
{
    ZQScriptedUi ui;
    key("FG0001", {"fg1"}, {"4"});
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    ASSERT_EQ(form->LoadRecord("FG0001"), 1);
    ui.AnswerText(QStringLiteral("Monthly"));
    EXPECT_TRUE(form->OnCommand(F::CMD_RECUR));
    EXPECT_EQ(scalar("SELECT RecurName FROM ZQFinishGoods WHERE DocNo = 'FG0001'"), "Monthly");

    // The pattern was confirmed since; the new receipt made from it is not.
    exec("UPDATE ZQFinishGoods SET IsConfirm = 1 WHERE DocNo = 'FG0001'");
    form->OnRecNew();
    QString filterSeen;
    // Takes the place of the list a clerk would choose from: it keeps the filter for the check
    // below and opens the rows that match it, here the one named receipt.
    CMyBaseDBFormView::SetFindListHandler([&](CBaseDBFormView&, CQRowset& rs, const QString&, const QString& filter) {
        filterSeen = filter;
        return rs.Open(QStringLiteral("SELECT * FROM ZQFinishGoods WHERE ") + filter);
    });
    EXPECT_TRUE(form->OnCommand(F::CMD_RECUR));
    // The handler is held by the class and refers to a local variable of this test, so it has to
    // be removed before the test ends.
    CMyBaseDBFormView::SetFindListHandler({});
    EXPECT_TRUE(filterSeen.contains("RecurName"));
    EXPECT_TRUE(form->IsNewRecord());
    EXPECT_EQ(form->DocState(), 0) << "the pattern's confirmation is not copied";
    EXPECT_EQ(form->GetDlgItemText(F::IDC_DOCNO), "") << "the pattern's number is not taken";
    ASSERT_EQ(form->Grid()->GetRecordCount(), 1);
    // The recalled receipt comes without a number, and a save without one is refused, so a new one
    // is typed.
    form->SetDlgItemText(F::IDC_DOCNO, "FG0002");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(lines("FG0002"), QStringList({"FG1 WH1/S1 PCS 4x50=200 rate 1 type 1 line 0"}));
    EXPECT_EQ(lines("FG0001"), QStringList({"FG1 WH1/S1 PCS 4x50=200 rate 1 type 1 line 0"})) << "the pattern stays";
    // A confirmation that was never set may be stored as null, so null and 0 are both taken as
    // open.
    EXPECT_EQ(count("ZQFinishGoods", "DocNo = 'FG0002' AND COALESCE(IsConfirm, 0) = 0"), 1);
    EXPECT_EQ(voucherLines("FG0002", 23), QStringList({"1150 200/0", "1160 0/200"}));
    expectLedgerSound("recalled and saved");
    // No question or message may have come up that the test had not prepared for.
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("; ").toStdString();
}

// For each menu entry, the menu is opened on the selected line, the entry is chosen, and the class
// name of the dialog that follows is compared. Two modal windows are expected in each round: the
// menu and then the tool.
TEST_P(FinishGoodsTest, KeysMenuRunsTheToolOfEachFunctionKeyOnTheSelectedLine)
{
    {
        // The scripted answers for keying live in their own block, so they are gone before the
        // loop sets up one for each round with an empty log.
        ZQScriptedUi keying;
        key("FG0001", {"fg1"}, {"4"});
    }
    // The chair in two units and lot-costed, so that each tool has work to do.
    exec("UPDATE ZQItem SET UnitType = 2, OppositeUnit = 'BOX', CostType = 1 WHERE Code = 'FG1'");
    ZQApp().ParallelUnitMode = 1;
    ZQApp().IsLotMode = 1;
    struct Case {
        int entry;
        const char* dialog;
    };
    for (const Case c : {Case{0, "CLIBDlgAccount"}, Case{1, "CMyDlgUnitParallel"}, Case{2, "CLIBDlgLotDescription"}}) {
        SCOPED_TRACE(c.entry);
        ZQScriptedUi ui;
        form->Grid()->Select(F::ColItem, 0);
        // Answers are used in the order they are queued. The first checks that the window is the
        // menu with its four entries and picks one; anything else is cancelled, and the check on
        // the log then fails.
        ui.AnswerModal([&](QDialog* d) {
            auto* popup = qobject_cast<CBComboPopup*>(d);
            if (!popup || popup->GetCount() != 4)
                return IDCANCEL;
            popup->Choose(c.entry);
            return IDOK;
        });
        // The tool itself is cancelled, so that the line is unchanged for the next round.
        ui.AnswerModal(IDCANCEL);
        form->KeysMenu(QPoint(400, 300));
        ASSERT_EQ(ui.Log().size(), 2u) << ui.LastMessage().toStdString();
        EXPECT_EQ(ui.Log()[1].kind, "modal");
        EXPECT_EQ(ui.Log()[1].text, QString::fromLatin1(c.dialog));
    }
    ZQApp().ParallelUnitMode = 0;
}

// The line's further details are edited in their dialog: the values it came
// with are shown, a cancel keeps them, OK hands back every value and the
// receipt's line stores them.
TEST_P(FinishGoodsTest, LineDetailsAreEditedInTheirDialogAndStored)
{
    // The codes chosen in the dialog further down need rows of their own to be picked from.
    exec("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Workshop')");
    exec("INSERT INTO ZQItemGroup (Code, Name) VALUES ('G1', 'Chairs')");
    exec("INSERT INTO ZQItemColor (Code, Name) VALUES ('RED', 'Red')");
    ZQScriptedUi ui;
    key("FG0002", {"fg1"}, {"4"});
    CBInputListWnd* g = form->Grid();
    // The remark has no cell in the grid; it is kept as shadow data of the row, which the dialog
    // reads from and writes back to.
    g->SetShadowData(QStringLiteral("first remark"), F::ShDesc, 0);
    // Row 1 lies below the one line keyed, so it has no item.
    form->EditLineDetail(1);
    EXPECT_TRUE(ui.Log().empty()) << "a line without an item opens nothing";
    QString shownRemark;
    ui.AnswerModal([&shownRemark](QDialog* d) {
        auto* dlg = qobject_cast<CICDlgLineDetail*>(d);
        EXPECT_NE(dlg, nullptr);
        // EXPECT_NE reports a wrong dialog but goes on, so the pointer is tested again before it
        // is used.
        if (dlg)
            shownRemark = dlg->FieldOf(CICDlgLineDetailBase::REMARK)->GetData();
        return int(IDCANCEL);
    });
    form->EditLineDetail(0);
    EXPECT_EQ(shownRemark, QStringLiteral("first remark"));
    EXPECT_EQ(g->GetShadowData(F::ShDesc, 0), QStringLiteral("first remark")) << "a cancel changes nothing";
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CICDlgLineDetail*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(IDCANCEL);
        dlg->FieldOf(CICDlgLineDetailBase::DEPART)->SetComboData(QStringLiteral("D1"));
        dlg->FieldOf(CICDlgLineDetailBase::GROUP)->SetComboData(QStringLiteral("G1"));
        dlg->FieldOf(CICDlgLineDetailBase::COLOR)->SetComboData(QStringLiteral("RED"));
        dlg->FieldOf(CICDlgLineDetailBase::REMARK)->SetData(QStringLiteral("kept dry"));
        // OnOK is run on the dialog itself before IDOK is returned, so the dialog gets to take
        // over the values set in its fields.
        dlg->OnOK();
        return int(IDOK);
    });
    form->EditLineDetail(0);
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // The four values are joined into one string. In standard SQL a null in any of them makes the
    // whole result null, so one missing value fails the comparison.
    EXPECT_EQ(scalar("SELECT DepartCode || '|' || GroupCode || '|' || Colorcode || '|' || MyDescription FROM ZQFinishGoodsSub "
                     "WHERE DocNo = 'FG0002'"),
              QStringLiteral("D1|G1|RED|kept dry"));
}

ZQ_INSTANTIATE_DB_TEST(FinishGoodsTest);

} // namespace
