// The stock issue as a storekeeper keys it: goods taken out of a warehouse
// with stock in it, the issue saved, edited, cancelled and deleted; after each
// step the lines, the cost the stock engine gave them, the warehouse balance,
// the voucher at that cost and the queues, with the ledger and stock
// invariants. An issue request issued in two parts keeps what is still open
// on each of its lines; the checks that refuse a save or a delete.

#include "StockDocsFixture.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CICFrmStkIssueRequst.h"
#include "CICFrmStockIssue.h"
#include "ZQFormDriver.h"

#include <functional>
#include <memory>

namespace {

using F = CICFrmStockIssue;

// Drives one issue form through typed grid cells and command calls, then checks the outcome by
// reading the tables back instead of trusting what the form shows. The figures start from the
// fixture's stock of 20 chairs (FG1) at 60 and 24 cups (FG2) at 10, so 4 chairs out leave "16
// 960". A document passes from key() to RecSave(), and is then reopened with LoadRecord() before
// it is edited, cancelled or deleted; fresh() stands between two new documents. Replies to
// questions are queued on the scripted UI before the call that asks them.
class StockIssueTest : public StockDocsFixture {
protected:
    void SetUp() override
    {
        StockDocsFixture::SetUp();
        // The base set-up may skip or fail, and its return does not stop this override. Without
        // the check the form would be built on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        form = std::make_unique<F>();
        form->InitialUpdate();
        form->CreateGLTransOption = 1; // the voucher is made at once after the save
    }
    void TearDown() override
    {
        // The form goes before the fixture is torn down; left to the member's destructor it would
        // outlive what the base releases. After a skipped set-up the pointer is null and reset()
        // does nothing.
        form.reset();
        StockDocsFixture::TearDown();
    }

    // An issue keyed on the form: number, date, and each line as typed.
    void key(const QString& no, const QStringList& items, const QStringList& qtys, const char* date = "10/03/2569")
    {
        // With empty lists only the header is filled, which is how the request tests prepare a
        // document before AppendRequestLines() brings the lines.
        form->SetDlgItemText(F::IDC_DOCNO, no);
        form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->SetData(QString::fromLatin1(date));
        form->SetDlgItemText(F::IDC_ISSUETYPE, "USE");
        CBInputListWnd* g = form->Grid();
        for (int i = 0; i < items.size(); ++i) {
            // The row is asked for again on each pass, so every item lands on the first free line,
            // after any lines already in the grid.
            const int row = g->GetRecordCount();
            typeCell(g, F::ColItem, row, items[i]);
            // A missing or empty quantity leaves what the item entry itself set: "3*B-BOX" already
            // gives 3 boxes.
            if (i < qtys.size() && !qtys[i].isEmpty())
                typeCell(g, F::ColQty, row, qtys[i]);
        }
    }
    // The issue's lines as "item wh/shelf unit qty cost", cost as the engine gave it.
    QStringList lines(const QString& no)
    {
        // RetQty is printed as "open", what the line may still have returned. " cancelled" and "
        // from request/line" appear only when they apply, so a plain line ends at its cost. Field
        // numbers start at 1 in the order of the SELECT, so a column added in the middle shifts
        // the ones after it.
        QStringList out;
        CQRowset rs(&db());
        rs.Open(QStringLiteral("SELECT ItemCode, WHCode, ShelfCode, UnitCode, Qty, RetQty, SumOfCost, IsCancel, RefNo,"
                               " RefLineNumber FROM ZQStkIssueSub WHERE DocNo = ? ORDER BY LineNumber"),
                {no});
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3 %4 %5 open %6 cost %7%8%9")
                       .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), rs.GetFieldValue(4))
                       .arg(rs.GetFieldValueDouble(5))
                       .arg(rs.GetFieldValueDouble(6))
                       .arg(rs.GetFieldValueDouble(7))
                       .arg(rs.GetFieldValueInt(8) ? QStringLiteral(" cancelled") : QString())
                       .arg(rs.GetFieldValue(9).isEmpty() ? QString()
                                                          : QStringLiteral(" from %1/%2").arg(rs.GetFieldValue(9), rs.GetFieldValue(10)));
        return out;
    }
    void fresh()
    {
        // Clearing comes first, then the form is marked as holding a new record, so that the next
        // save does not concern the document loaded or saved before.
        form->OnClearData();
        form->SetNewRecord(1);
    }

    std::unique_ptr<F> form;
};

// Follows one issue through save, edit and delete. The lower-case code and the
// quantity-and-barcode entry also check that typed input is resolved to item, unit and quantity.
TEST_P(StockIssueTest, IssueSavedEditedAndDeletedTakesStockAtTheEnginesCost)
{
    ZQScriptedUi ui;
    key("IS0001", {"fg1", "3*B-BOX"}, {"4", ""});
    CBInputListWnd* g = form->Grid();
    ASSERT_EQ(g->GetRecordCount(), 2);
    EXPECT_EQ(S(g->GetData(F::ColName, 0)), "Chair");
    EXPECT_EQ(S(g->GetData(F::ColCost, 0)), "60.00") << "the warehouse's average";
    EXPECT_EQ(S(g->GetData(F::ColAmount, 0)), "240.00");
    EXPECT_EQ(S(g->GetData(F::ColUnit, 1)), "BOX");
    EXPECT_EQ(S(g->GetData(F::ColCost, 1)), "120.00") << "a box of 12 pieces at 10";

    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(lines("IS0001")), "FG1 WH1/S1 PCS 4 open 4 cost 240 | FG2 WH1/S1 BOX 3 open 3 cost 360");
    EXPECT_EQ(S(stock("FG1")), "16 960");
    // 3 boxes of 12 are 36 pieces, so 24 - 36 = -12 at 10 each. The save goes through because the
    // stock check is not on here.
    EXPECT_EQ(S(stock("FG2")), "-12 -120") << "36 pieces went out of 24";
    EXPECT_EQ(scalar("SELECT IsCompleteSave FROM ZQStkIssue WHERE DocNo = 'IS0001'"), "1");
    EXPECT_EQ(scalar("SELECT GLFormat FROM ZQStkIssue WHERE DocNo = 'IS0001'"), "IS01");
    EXPECT_EQ(count("processdoc", "DocNo = 'IS0001' AND DocType = 8"), 1);
    EXPECT_EQ(count("doctrans", "DocNo = 'IS0001' AND doctype = 14 AND docmode = 1"), 1);
    // One voucher carries both lines: 4 x 60 = 240 for the chairs and 36 x 10 = 360 for the cups,
    // 600 on each side.
    EXPECT_EQ(S(voucherLines("IS0001", 21)), "1160 600/0 | 1150 0/600");
    expectStockSound("FG1", "saved");

    // Edited: the boxes' line removed, the chairs raised to 6.
    ASSERT_EQ(form->LoadRecord("IS0001"), 1);
    ASSERT_EQ(g->GetRecordCount(), 2);
    EXPECT_EQ(S(g->GetData(F::ColAmount, 0)), "240.00");
    // The second line is removed before the first is typed into; row 0 keeps its index either way.
    deleteLine(g, 1);
    typeCell(g, F::ColQty, 0, "6");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(lines("IS0001")), "FG1 WH1/S1 PCS 6 open 6 cost 360");
    // The edit replaces the old movement and does not add to it: 20 - 6 = 14 chairs, where adding
    // would have left 10.
    EXPECT_EQ(S(stock("FG1")), "14 840");
    EXPECT_EQ(S(stock("FG2")), "24 240") << "the removed line's goods are back";
    EXPECT_EQ(count("ZQTrans", "DocNo = 'IS0001'"), 1) << "one voucher, replaced";
    EXPECT_EQ(S(voucherLines("IS0001", 21)), "1160 360/0 | 1150 0/360");
    expectStockSound("FG1", "edited");
    expectStockSound("FG2", "edited");

    // Deleted after the question.
    ASSERT_EQ(form->LoadRecord("IS0001"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
    // These counts have no filter, so they hold only while this issue is the sole document in the
    // tables.
    EXPECT_EQ(count("ZQStkIssue"), 0);
    EXPECT_EQ(count("ZQStkIssueSub"), 0);
    EXPECT_EQ(count("ZQTrans"), 0);
    EXPECT_EQ(S(stock("FG1")), "20 1200");
    EXPECT_EQ(count("doctrans", "DocNo = 'IS0001' AND docmode = 3"), 1);
    expectStockSound("FG1", "deleted");
}

// Cancelling differs from deleting in that the issue and its line stay, flagged and with their
// cost of 300, while the stock and the voucher lines are undone.
TEST_P(StockIssueTest, CancelledIssueGivesItsStockBackAndIsNeitherSavedNorDeleted)
{
    ZQScriptedUi ui;
    key("IS0002", {"FG1"}, {"5"});
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(stock("FG1")), "15 900");
    ASSERT_EQ(form->LoadRecord("IS0002"), 1);
    // Cancelling is confirmed by a typed word, not by a button, hence AnswerText() where the
    // delete uses Answer().
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnCommand(F::CMD_CANCEL));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQStkIssue WHERE DocNo = 'IS0002'"), "1");
    EXPECT_EQ(S(lines("IS0002")), "FG1 WH1/S1 PCS 5 open 5 cost 300 cancelled");
    EXPECT_EQ(S(stock("FG1")), "20 1200");
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'IS0002'"), 0) << "a cancelled issue keeps no voucher lines";
    EXPECT_EQ(count("doctrans", "DocNo = 'IS0002' AND docmode = 3"), 1);
    expectStockSound("FG1", "cancelled");

    struct Case {
        const char* name;
        // Chooses the call under test: true runs RecSave(), false RecDelete().
        bool save;
        const char* key;
    };
    for (const Case c : {Case{"save", true, "NOT_SAVE_ISCANCEL"}, Case{"delete", false, "NOT_DELETE_ISCANCEL"}}) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, so the second refusal does not depend on what the first left
        // on the form.
        ASSERT_EQ(form->LoadRecord("IS0002"), 1);
        EXPECT_EQ(c.save ? form->RecSave() : form->RecDelete(), 0);
        EXPECT_EQ(S(ui.LastMessage()), S(ZQRes(QString::fromLatin1(c.key))));
    }
    // The refused delete must not have removed the line either.
    EXPECT_EQ(count("ZQStkIssueSub", "DocNo = 'IS0002'"), 1);
}

// Checks that a request's open quantity is the quantity asked for less what the issues in force
// take, through partial, full, changed, deleted and cancelled issues.
TEST_P(StockIssueTest, RequestIssuedInTwoPartsKeepsWhatIsStillOpen)
{
    ZQScriptedUi ui;
    request("RQ01", {{"FG1", 10}, {"FG2", 5}});
    // The first issue takes 4 chairs and all 5 cups of the request.
    key("IS0010", {}, {});
    ASSERT_TRUE(form->AppendRequestLines("RQ01"));
    CBInputListWnd* g = form->Grid();
    ASSERT_EQ(g->GetRecordCount(), 2);
    EXPECT_EQ(S(g->GetData(F::ColQty, 0)), "10.00") << "what the line has open";
    // An entry above the open quantity is answered with a message and brought down to the limit,
    // so 12 becomes 10 and the cell is not emptied.
    typeCell(g, F::ColQty, 0, "12");
    EXPECT_EQ(S(g->GetData(F::ColQty, 0)), "10.00") << "no more than the request has open";
    EXPECT_EQ(S(ui.LastMessage()), S(ZQRes("NO_EDIT_OVER")));
    typeCell(g, F::ColQty, 0, "4");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // The reference after "from" is the request's number and its line, counted from 0. The recount
    // relies on this link to find the issue lines that take from a request line.
    EXPECT_EQ(S(lines("IS0010")), "FG1 WH1/S1 PCS 4 open 4 cost 240 from RQ01/0 | FG2 WH1/S1 PCS 5 open 5 cost 50 from RQ01/1");
    // For a request, status 0 is untouched, 2 partly issued and 1 fully issued. An issue's
    // BillRetStatus runs the other way, with 1 for partly and 2 for fully returned.
    EXPECT_EQ(S(open("RQ01")), "6 0 status 2") << "partly issued";

    // The second issue takes the 6 chairs left; the cups' line is no longer offered.
    fresh();
    key("IS0011", {}, {});
    ASSERT_TRUE(form->AppendRequestLines("RQ01"));
    ASSERT_EQ(g->GetRecordCount(), 1);
    EXPECT_EQ(S(g->GetData(F::ColQty, 0)), "6.00");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(open("RQ01")), "0 0 status 1") << "fully issued";
    fresh();
    key("IS0012", {}, {});
    EXPECT_FALSE(form->AppendRequestLines("RQ01")) << "nothing open is offered";

    // Each change of an issue recounts the request from the issues that take it.
    struct Step {
        const char* name;
        // Returns void because the ASSERT macros need it. A fatal failure inside leaves only that
        // step; the loop's own checks still run.
        std::function<void()> run;
        const char* open;
    };
    // The steps build on each other and their order matters. They start with 4 chairs and 5 cups
    // on IS0010 and 6 chairs on IS0011; lowering the first to 3 leaves 10 - 3 - 6 = 1 chair open.
    const Step steps[] = {
        {"the first issue lowered to 3 chairs",
         [&] {
             ASSERT_EQ(form->LoadRecord("IS0010"), 1);
             typeCell(g, F::ColQty, 0, "3");
             ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
         },
         "1 0 status 2"},
        {"the first issue raised beyond what it may take",
         [&] {
             ASSERT_EQ(form->LoadRecord("IS0010"), 1);
             // The limit on a loaded line adds back its own stored quantity, 3 + 1 = 4. With the
             // open 1 alone, the line could not even keep its 3.
             EXPECT_EQ(S(g->GetShadowData(F::ShRefAmt, 0)), "4.00") << "its own 3 and the 1 left";
             typeCell(g, F::ColQty, 0, "5");
             EXPECT_EQ(S(g->GetData(F::ColQty, 0)), "4.00");
             ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
         },
         "0 0 status 1"},
        {"the second issue deleted",
         [&] {
             // Without the second issue's 6 chairs, only the first one's 4 count: 10 - 4 = 6 open.
             // The cups stay at 0, as IS0010 still holds all 5.
             ASSERT_EQ(form->LoadRecord("IS0011"), 1);
             ui.Answer(IDYES);
             ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
         },
         "6 0 status 2"},
        {"the first issue cancelled",
         [&] {
             ASSERT_EQ(form->LoadRecord("IS0010"), 1);
             ui.AnswerText(QStringLiteral("YES"));
             ASSERT_TRUE(form->OnCommand(F::CMD_CANCEL));
         },
         "10 5 status 0"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.run();
        EXPECT_EQ(S(open("RQ01")), s.open);
        expectStockSound("FG1", s.name);
    }
}

// Each case spoils one thing in an issue and expects a save result of 0, the matching message and
// no stored line; the last part checks the exact limit of the stock check.
TEST_P(StockIssueTest, SaveChecksRefuseWithTheirMessagesAndWriteNothing)
{
    ZQScriptedUi ui;
    struct Case {
        const char* name;
        std::function<void()> keyIt;
        // Null marks the stock shortage, whose message is checked by its parts: the item, the
        // total and the list text.
        const char* message; // a text key, or the start of the message
    };
    const Case cases[] = {
        {"no number", [&] { key("", {"FG1"}, {"1"}); }, "CANNOT_SAVE_NO_DOCNO"},
        {"a date in no open period", [&] { key("IS0020", {"FG1"}, {"1"}, "10/03/2643"); }, "DATE_CLOSE_PERIOD"},
        {"a line without a warehouse",
         [&] {
             key("IS0021", {"FG1"}, {"1"});
             // Set straight into the cell, not typed, so that the warehouse is blank when the save
             // looks at it.
             form->Grid()->SetData(QString(), F::ColWH, 0);
         },
         "CANNOT_SAVE_NEEDDETAIL"},
        {"more than the warehouse holds, with the stock check on",
         [&] {
             // Keyed before the check is turned on, so that only the save's check speaks.
             key("IS0022", {"FG1", "FG1"}, {"15", "6"});
             // The two lines ask for 15 + 6 = 21 of 20 chairs. Each alone would pass, so the
             // refusal shows that the save adds up lines of the same item.
             ZQApp().ItemWarehouseRestriction = 2;
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.keyIt();
        EXPECT_EQ(form->RecSave(), 0);
        if (c.message)
            EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes(QString::fromLatin1(c.message)))) << S(ui.LastMessage());
        else
            EXPECT_TRUE(ui.LastMessage().contains("FG1") && ui.LastMessage().contains("21.00")
                        && ui.LastMessage().contains(ZQRes("STOCK_NOT_ENOUGHLIST")))
                << "both lines of the item counted: " << ui.LastMessage().toStdString();
        EXPECT_EQ(count("ZQStkIssueSub"), 0);
        // The setting belongs to the application, not the form, so fresh() would not undo it and
        // it would reach the next case.
        ZQApp().ItemWarehouseRestriction = 0;
        fresh();
    }
    // With the stock check on, what the warehouse holds may all be issued.
    ZQApp().ItemWarehouseRestriction = 2;
    key("IS0023", {"FG1"}, {"20"});
    EXPECT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // The stored quantity counts as available when the issue is edited.
    ASSERT_EQ(form->LoadRecord("IS0023"), 1);
    // The first save left 0 chairs in stock. Typing 20 again passes only because the issue's own
    // 20 are added back before comparing.
    typeCell(form->Grid(), F::ColQty, 0, "20");
    EXPECT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(stock("FG1")), "0 0");
}

// Checks the request's own form: its return date while it is free, then the refusal to change it
// while an issue refers to it, and its release once that issue is deleted.
TEST_P(StockIssueTest, RequestKeyedOnItsFormStaysAsItIsOnceIssuesTakeFromIt)
{
    ZQScriptedUi ui;
    using R = CICFrmStkIssueRequst;
    auto request = std::make_unique<R>();
    request->InitialUpdate();
    // The document date is the base of the return date: 1 March plus 7 days gives 8 March.
    auto keyRequest = [&](const char* no) {
        request->SetDlgItemText(R::IDC_DOCNO, no);
        request->GetDlgItemT<CBMergeEdit>(R::IDC_DOCDATE)->SetData("01/03/2569");
        typeCell(request->Grid(), R::ColItem, 0, "FG1");
        typeCell(request->Grid(), R::ColQty, 0, "8");
    };
    keyRequest("RQ10");
    EXPECT_EQ(S(request->Grid()->GetData(R::ColAmount, 0)), "480.00") << "at the warehouse's average";
    // Lent for seven days: the return date follows the days of use; no days, no return date.
    ZQFormDriver::TypeField(request->GetDlgItemT<CBMergeEdit>(R::IDC_DAYOFUSE), "7");
    EXPECT_EQ(S(request->GetDlgItemText(R::IDC_RETURNDATE)), "08/03/2569");
    ZQFormDriver::TypeField(request->GetDlgItemT<CBMergeEdit>(R::IDC_DAYOFUSE), "0");
    EXPECT_EQ(S(request->GetDlgItemText(R::IDC_RETURNDATE)), "");
    // 300 days at most: a longer loan has no return date.
    ZQFormDriver::TypeField(request->GetDlgItemT<CBMergeEdit>(R::IDC_DAYOFUSE), "301");
    EXPECT_EQ(S(request->GetDlgItemText(R::IDC_RETURNDATE)), "");
    // The limit itself is accepted: 300 days from 1 March end on 26 December. It also shows that
    // the date comes back after a value that had emptied it.
    ZQFormDriver::TypeField(request->GetDlgItemT<CBMergeEdit>(R::IDC_DAYOFUSE), "300");
    EXPECT_EQ(S(request->GetDlgItemText(R::IDC_RETURNDATE)), "26/12/2569");
    ZQFormDriver::TypeField(request->GetDlgItemT<CBMergeEdit>(R::IDC_DAYOFUSE), "30");
    EXPECT_EQ(S(request->GetDlgItemText(R::IDC_RETURNDATE)), "31/03/2569");
    ASSERT_EQ(request->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(S(open("RQ10")), "8 status 0");
    EXPECT_EQ(count("ProcessStock"), 0) << "a request moves no stock";

    key("IS0030", {}, {});
    ASSERT_TRUE(form->AppendRequestLines("RQ10"));
    typeCell(form->Grid(), F::ColQty, 0, "3");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // 8 - 3 = 5 chairs stay open, and a partly issued request is already locked.
    EXPECT_EQ(S(open("RQ10")), "5 status 2");

    struct Case {
        const char* name;
        std::function<int()> run;
        const char* message;
    };
    const Case cases[] = {
        {"save", [&] { return request->RecSave(); }, "CANNOT_EDIT_USE"},
        {"delete", [&] { return request->RecDelete(); }, "CANNOT_DELETE_USE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(request->LoadRecord("RQ10"), 1);
        // A yes is ready in case a question comes, so that a result of 0 stands for the refusal
        // and not for a declined question.
        ui.Answer(IDYES);
        EXPECT_EQ(c.run(), 0);
        EXPECT_EQ(S(ui.LastMessage()), S(ZQRes(c.message)));
        EXPECT_EQ(S(open("RQ10")), "5 status 2");
    }
    // Once the issue is gone the request is free again.
    ASSERT_EQ(form->LoadRecord("IS0030"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
    ASSERT_EQ(request->LoadRecord("RQ10"), 1);
    ui.Answer(IDYES);
    EXPECT_EQ(request->RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQStkIssueSub2", "DocNo = 'RQ10'"), 0);
}

// TEST_P only registers the test bodies; they run once they are instantiated with parameters, so
// this line has to stay.
ZQ_INSTANTIATE_DB_TEST(StockIssueTest);

} // namespace
