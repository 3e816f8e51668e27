// Building and breaking item sets as a clerk does it: the set typed, the
// number of sets, where goods leave and arrive, Process. Both documents are
// written in one unit of work (a failure leaves neither), the sets take the
// cost the stock engine gave the issue, and the vouchers wait until it has
// ("not costed yet"), then post; the checks refuse before anything is written.

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CICFrmItemSetBuild.h"
#include "CICFrmItemSetPart.h"
#include "ItemDocsFixture.h"
#include "ZQFormDriver.h"
#include "ZQDocumentRoad.h"
#include "ZQStockEngine.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <tuple>

namespace {

using B = CICItemSetFormBase;

// The stock engine costs the items a save queued, as right after its commit.
void costByTheEngine(CQDataSource& ds, const QStringList& items, const QString&) { ZQConsumeStockQueue(ds, items); }

// Drives the building and breaking forms over a small seeded stock and reads back the issue, the
// receipt, the queues and the vouchers they leave. SetUp gives two components and one set a known
// quantity and cost; open() makes a form, enter() fills it, CMD_PROCESS runs it, and rows() turns
// the written lines into text to compare. The costing hook and the stock location mode are state
// outside the fixture, so TearDown puts both back.
class ItemSetsTest : public ItemDocsFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the items, exec and db() used below rest on it.
        ItemDocsFixture::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be asked for here before more is written.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The pause callback returns at once, so a wait the form asks for adds no time to the run.
        CMyEspeciallyFormView::SetPostWaitPause([](int) {});
        item("C1", "Leg", 0, "PCS", 30);
        item("C2", "Top", 0, "PCS", 40);
        item("SET1", "Table", 0, "PCS", 100, 5);
        // These quantities bound what can be built: 10 legs at 2 a set allow 5 sets, 3 tops at 1 a
        // set allow 3.
        exec("UPDATE ZQItem SET StockQty = 10 WHERE Code = 'C1'");
        exec("UPDATE ZQItem SET StockQty = 3 WHERE Code = 'C2'");
        exec("UPDATE ZQItem SET StockQty = 5, DefSaleUnitCode = 'PCS' WHERE Code = 'SET1'");
        // The stock came in by an adjustment at those costs: 10 legs at 30, 3 tops at 40, 5 tables at 100.
        exec("INSERT INTO ZQStkAdjust (DocNo, DocDate, IsCompleteSave, IsCancel) VALUES ('OPEN', '2020/01/01', 1, 0)");
        int line = 0;
        // The third value is the amount of the whole line, not the cost of one piece: 10 x 30 =
        // 300, 3 x 40 = 120, 5 x 100 = 500.
        for (const auto& [code, qty, amount] : {std::tuple{"C1", 10, 300}, std::tuple{"C2", 3, 120}, std::tuple{"SET1", 5, 500}})
            exec("INSERT INTO ZQStkAdjustSub (DocNo, DocDate, ItemCode, WHCode, ShelfCode, UnitCode, Qty, Amount, AdjMark, MyType, "
                 "PackingRate1, PackingRate2, TransState, LineNumber) VALUES ('OPEN', '2020/01/01', ?, 'WH1', 'S1', 'PCS', ?, ?, "
                 "0, 10, 1, 1, 0, ?)",
                 {code, qty, amount, line++});
        // Queues the three items by hand, because the adjustment was inserted straight into its
        // tables and not saved through a form.
        exec("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, ProcessCase) "
             "SELECT Code, NULL, 1, 0, 0, 0 FROM ZQItem WHERE Code IN ('C1', 'C2', 'SET1')");
        // All three must be costed here. This also leaves ProcessStock empty, which the tests that
        // count its rows as 0 depend on.
        ASSERT_EQ(ZQConsumeStockQueue(db()), 3);
        // One set takes 2 legs and 1 top. The prices 35 and 45 differ from the stock costs 30 and
        // 40 on purpose: two sets come to 230 by these prices but to 200 by stock cost, so a
        // receipt of 200 can only have taken the cost.
        exec("INSERT INTO ZQITEMComponents (ParentCode, ItemCode, UnitCode, Qty, Price, Amount) VALUES "
             "('SET1', 'C1', 'PCS', 2, 35, 70), ('SET1', 'C2', 'PCS', 1, 45, 45)");
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) "
             "VALUES ('IS01', 'Issue', 24, 'JV', 'Goods issued', 1)");
        // Read the IsDebit values by the vouchers the tests expect: the line with 0 gives "1160
        // 200/0" and the line with 1 gives "1170 0/200".
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES "
             "('IS01', 1, '1160', 0, 1), ('IS01', 2, '1170', 1, 1)");
        // Installed once the opening stock is costed, so from here on a save has its items costed
        // at once unless a test takes the hook away.
        ZQDocumentRoad::SetStockCosting(costByTheEngine);
    }
    // Runs even when SetUp stopped early. The hook and the mode outlive the fixture object, so a
    // value left by one test would change the next one.
    void TearDown() override
    {
        ZQDocumentRoad::SetStockCosting({});
        ZQApp().StockLocationMode = 0;
        ItemDocsFixture::TearDown();
    }

    // Gives the caller a form that is ready for entries; the form goes when the returned pointer
    // does.
    template <class Form> std::unique_ptr<Form> open()
    {
        auto f = std::make_unique<Form>();
        f->InitialUpdate();
        // Set after InitialUpdate, so this value stands whatever that step put there.
        f->CreateGLTransOption = 1;
        return f;
    }
    // The clerk's entries: the set, the number, the documents and the places.
    void enter(B& f, const char* set, const char* number, const char* issueNo = "IS0001",
               const char* receiptNo = "FG0100", const char* shelf = "S1")
    {
        auto* code = f.GetDlgItemT<CBMergeEdit>(B::IDC_SETCODE);
        code->SetData(QString::fromLatin1(set));
        // SetData alone fills the field; this call stands for the clerk finishing the entry, after
        // which the grid must already show the set's components.
        f.EnterSetCode(QString::fromLatin1(set));
        f.GetDlgItemT<CBMergeEdit>(B::IDC_WANTED)->SetData(QString::fromLatin1(number));
        f.SetDlgItemText(B::IDC_ISSUENO, QString::fromLatin1(issueNo));
        f.SetDlgItemText(B::IDC_RECEIPTNO, QString::fromLatin1(receiptNo));
        f.GetDlgItemT<CBMergeEdit>(B::IDC_DATE)->SetData(QStringLiteral("10/03/2569"));
        // Goods leave from and arrive at the same warehouse, and below at the same shelf, so one
        // argument serves both documents. An empty shelf leaves both sides without one, which the
        // "no shelf" cases use.
        for (int id : {B::IDC_ISSUE_WH, B::IDC_RECEIPT_WH})
            f.GetDlgItemT<CBMergeEdit>(id)->SetComboData(QStringLiteral("WH1"));
        for (int id : {B::IDC_ISSUE_SHELF, B::IDC_RECEIPT_SHELF})
            f.GetDlgItemT<CBMergeEdit>(id)->SetComboData(QString::fromLatin1(shelf));
    }
    // Gives each line as "item warehouse/shelf quantity value type", the value being Amount for a
    // receipt and RetQty for an issue; "C1 WH1/S1 4 4 type 8" is an issue of 4 with RetQty 4.
    QStringList rows(const char* table, const QString& no, bool receipt)
    {
        QStringList out;
        CQRowset rs(&db());
        // The column and table names go into the text because names cannot be bound as parameters;
        // the document number is bound. Ordering by LineNumber lets callers compare whole lists.
        rs.Open(QStringLiteral("SELECT ItemCode, WHCode, ShelfCode, Qty, %1, MyType FROM %2 WHERE DocNo = ? ORDER BY LineNumber")
                    .arg(receipt ? "Amount" : "RetQty", table),
                {no});
        // GetFieldValue counts its columns from 1, so 1 is ItemCode and 6 is MyType.
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3 %4 %5 type %6")
                       .arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3))
                       .arg(rs.GetFieldValueDouble(4))
                       .arg(rs.GetFieldValueDouble(5))
                       .arg(rs.GetFieldValueInt(6));
        return out;
    }
};

// Follows two sets from the entries to the ledger with costing at once: 4 legs make 120 and 2 tops
// 80, so the receipt is worth 200, or 100 a set.
TEST_P(ItemSetsTest, SetsBuiltTakeTheIssuesCostAndBothVouchersPost)
{
    // Declared before the form, so it is there for every message and is destroyed after the form.
    ZQScriptedUi ui;
    auto f = open<CICFrmItemSetBuild>();
    enter(*f, "SET1", "2");
    // Fatal on a mismatch, since row 0 is read next.
    ASSERT_EQ(f->Grid()->GetRecordCount(), 2);
    EXPECT_EQ(f->GetDlgItemText(B::IDC_COMPUTED), "3.00") << "the fewest the components allow: 3 tops";
    // The column tells how many sets one component allows: 10 legs / 2 = 5. The computed field
    // above takes the smallest of these, 3 from the tops.
    EXPECT_EQ(f->Grid()->GetData(B::ColSets, 0), "5.00");
    // True says only that the command was handled; refused entries return it too, so the outcome
    // is read from the messages.
    ASSERT_TRUE(f->OnCommand(B::CMD_PROCESS));
    // Comparing the whole list also proves that no "not costed yet" message was shown.
    EXPECT_EQ(ui.Messages(), QStringList({ZQRes("MSG_PROCESSITEMSET_COMPLETE")}));
    EXPECT_EQ(rows("ZQStkIssueSub", "IS0001", false), QStringList({"C1 WH1/S1 4 4 type 8", "C2 WH1/S1 2 2 type 8"}));
    EXPECT_EQ(rows("ZQFinishGoodsSub", "FG0100", true), QStringList({"SET1 WH1/S1 2 200 type 1"}))
        << "4 legs at 30 and 2 tops at 40";
    EXPECT_EQ(scalar("SELECT Cost FROM ZQFinishGoodsSub WHERE DocNo = 'FG0100'").toDouble(), 100.0);
    EXPECT_EQ(scalar("SELECT SumOfAmount FROM ZQFinishGoods WHERE DocNo = 'FG0100'").toDouble(), 200.0);
    EXPECT_EQ(count("ZQStkIssue", "DocNo = 'IS0001' AND IsCompleteSave = 1 AND GLFormat = 'IS01'"), 1);
    EXPECT_EQ(count("ZQFinishGoods", "DocNo = 'FG0100' AND IsCompleteSave = 1 AND GLFormat = 'FG01'"), 1);
    // Receiving the set also records the place it arrived at, and just once.
    EXPECT_EQ(count("ZQItemWarehouse", "ItemCode = 'SET1' AND WHCode = 'WH1' AND ShelfCode = 'S1'"), 1);
    EXPECT_EQ(count("doctrans", "docno = 'IS0001' AND doctype = 14"), 1);
    EXPECT_EQ(count("doctrans", "docno = 'FG0100' AND doctype = 2"), 1);
    // Account 1160 takes 200 on one side here and 200 on the other in the receipt's voucher, so
    // the two documents cancel out on it.
    EXPECT_EQ(voucherLines("IS0001", 21), QStringList({"1160 200/0", "1170 0/200"}));
    EXPECT_EQ(voucherLines("FG0100", 23), QStringList({"1150 200/0", "1160 0/200"}));
    // With the cost known at once, neither voucher is left waiting in the queue.
    EXPECT_EQ(count("ZQGLPostque"), 0);
    expectLedgerSound("built");
    EXPECT_TRUE(f->PendingIssue().isEmpty());
}

// The same entries with the costing held back: the documents are saved at cost 0 with their
// vouchers waiting, then costed and posted in a second step.
TEST_P(ItemSetsTest, SetsBuiltBeforeTheIssueIsCostedWaitAndArePricedWhenItIs)
{
    ZQScriptedUi ui;
    // Must come before Process, or the save would cost its items at once and nothing would wait.
    ZQDocumentRoad::SetStockCosting({}); // a processing service costs the stock later
    auto f = open<CICFrmItemSetBuild>();
    enter(*f, "SET1", "2");
    ASSERT_TRUE(f->OnCommand(B::CMD_PROCESS));
    // The documents are complete although their cost is missing, so both messages are expected, in
    // this order.
    EXPECT_EQ(ui.Messages(), QStringList({ZQRes("MSG_PROCESSITEMSET_COMPLETE"), ZQRes("NOT_COSTED_YET")}));
    EXPECT_EQ(scalar("SELECT Cost FROM ZQFinishGoodsSub WHERE DocNo = 'FG0100'").toDouble(), 0.0)
        << "no cost is guessed";
    // Posting a voucher without its amount would put a wrong figure in the ledger, so no ledger
    // row may exist yet.
    EXPECT_EQ(count("ZQTrans"), 0);
    EXPECT_EQ(count("ZQGLPostque"), 2) << "both vouchers wait";
    // The form keeps the number of the issue it waits for; it is emptied once both vouchers have
    // posted.
    EXPECT_EQ(f->PendingIssue(), "IS0001");
    // Asked again before the service ran: still waiting.
    ASSERT_TRUE(f->OnCommand(B::CMD_POST_NOW));
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_COSTED_YET"));
    // The service costs the issue and with it the sets; then both vouchers post.
    ASSERT_GE(ZQConsumeStockQueue(db()), 3);
    ASSERT_TRUE(f->OnCommand(B::CMD_POST_NOW));
    // The stored receipt line itself has gone from 0 to 100, so the voucher and the document
    // agree.
    EXPECT_EQ(scalar("SELECT Cost FROM ZQFinishGoodsSub WHERE DocNo = 'FG0100'").toDouble(), 100.0);
    EXPECT_EQ(voucherLines("FG0100", 23), QStringList({"1150 200/0", "1160 0/200"}));
    EXPECT_EQ(voucherLines("IS0001", 21), QStringList({"1160 200/0", "1170 0/200"}));
    // Pricing the receipt must leave no item queued for costing again.
    EXPECT_EQ(count("ProcessStock"), 0);
    // 5 tables at 100 from the opening stock and 2 built at 100 make 700.
    EXPECT_EQ(scalar("SELECT Amount FROM ZQItem WHERE Code = 'SET1'").toDouble(), 700.0) << "the sets came in at their cost";
    expectLedgerSound("priced later");
    EXPECT_TRUE(f->PendingIssue().isEmpty());
}

// Runs each refusal on a fresh form and counts the tables after it, so a check that comes too late
// shows as a stray document.
TEST_P(ItemSetsTest, ChecksRefuseBeforeAnythingIsWritten)
{
    ZQScriptedUi ui;
    // Takes the number IS0009 for the duplicate case. It also makes 1, not 0, the count of issues
    // that means nothing was written.
    exec("INSERT INTO ZQStkIssue (DocNo, DocDate) VALUES ('IS0009', '2026/01/01')");
    struct Case {
        const char* name;
        // Chooses the form: true opens the building one, false the breaking one.
        bool building;
        const char* set;
        // Kept as text because it is typed into the field like the clerk's entry.
        const char* number;
        const char* issueNo;
        const char* shelf;
        int stockLocation;
        const char* message;
    };
    // The quantities sit just past the limits: 4 sets need 4 tops where 3 are in stock, although
    // the 8 legs are there, and 6 sets are to be broken where 5 are. The building limit is tried
    // with the location mode at 1, the breaking limit with it at 0.
    const Case cases[] = {
        {"no sets wanted", true, "SET1", "0", "IS0001", "S1", 0, "QTY_OVER_FOR_BUILD"},
        {"no set", true, "", "2", "IS0001", "S1", 0, "QTY_OVER_FOR_BUILD"},
        {"more than the stock allows, stock kept by location", true, "SET1", "4", "IS0001", "S1", 1, "QTY_OVER_FOR_BUILD"},
        {"no shelf", true, "SET1", "2", "IS0001", "", 0, "NOLOCATION_FOR_BUILD"},
        {"issue number taken", true, "SET1", "2", "IS0009", "S1", 0, "DOCNO_DUPLICATE"},
        {"breaking more sets than in stock", false, "SET1", "6", "IS0001", "S1", 0, "PLEASE_CHECKDATA"},
        {"breaking to no shelf", false, "SET1", "2", "IS0001", "", 0, "NOLOCATION_FOR_BUILD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned for every case and before the form opens, so the one case that uses 1 does not
        // carry over to those after it.
        ZQApp().StockLocationMode = c.stockLocation;
        std::unique_ptr<B> f;
        if (c.building)
            f = open<CICFrmItemSetBuild>();
        else
            f = open<CICFrmItemSetPart>();
        enter(*f, c.set, c.number, c.issueNo, "FG0100", c.shelf);
        ASSERT_TRUE(f->OnCommand(B::CMD_PROCESS));
        // The last message is compared because the scripted answers are shared by all cases and
        // earlier messages stay in the list.
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(c.message)));
        // Only the issue stored at the start of the test.
        EXPECT_EQ(count("ZQStkIssue"), 1);
        EXPECT_EQ(count("ZQFinishGoods"), 0);
        EXPECT_EQ(count("ProcessStock"), 0);
    }
}

// Makes the database refuse the receipt's lines, so whatever the same Process had already written
// must be taken back.
TEST_P(ItemSetsTest, AFailedReceiptLeavesNoIssueEither)
{
    ZQScriptedUi ui;
    if (isPg()) {
        // PostgreSQL wants the refusal in a function that the trigger calls, while the other
        // branch can hold it in the trigger body.
        exec("CREATE FUNCTION zq_test_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER zq_test_refuse BEFORE INSERT ON ZQFinishGoodsSub FOR EACH ROW EXECUTE FUNCTION zq_test_refuse()");
    } else {
        // ABORT undoes only the statement that failed and leaves the transaction open, so here the
        // empty tables depend on the form's own rollback.
        exec("CREATE TRIGGER zq_test_refuse BEFORE INSERT ON ZQFinishGoodsSub BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // Both rounds use the number IS0001 on one database. An issue left by the first would make the
    // second fail on a duplicate number instead of on the receipt.
    for (bool building : {true, false}) {
        SCOPED_TRACE(building ? "building" : "breaking");
        std::unique_ptr<B> f;
        if (building)
            f = open<CICFrmItemSetBuild>();
        else
            f = open<CICFrmItemSetPart>();
        enter(*f, "SET1", "2");
        ASSERT_TRUE(f->OnCommand(B::CMD_PROCESS));
        EXPECT_EQ(ui.LastMessage(), ZQRes("MSG_PROCESSITEMSET_FAIL"));
        EXPECT_FALSE(ui.Messages().contains(ZQRes("MSG_PROCESSITEMSET_COMPLETE")));
        // The receipt's line table is left out, as the trigger keeps it empty in any case.
        for (const char* t : {"ZQStkIssue", "ZQStkIssueSub", "ZQFinishGoods", "ProcessStock", "doctrans", "ZQGLPostque"})
            EXPECT_EQ(count(QString::fromLatin1(t)), 0) << t;
    }
}

// The way back: the set is issued and its components received, each at its stock cost and not at
// the price in the set's list.
TEST_P(ItemSetsTest, SetsBrokenGiveTheirComponentsBackAtTheirOwnCost)
{
    ZQScriptedUi ui;
    auto f = open<CICFrmItemSetPart>();
    enter(*f, "SET1", "1");
    EXPECT_EQ(f->GetDlgItemText(B::IDC_COMPUTED), "5.00") << "the sets in stock";
    ASSERT_TRUE(f->OnCommand(B::CMD_CALCULATE));
    // Here the column holds what comes back for the number typed: 1 set x 2 legs = 2.
    EXPECT_EQ(f->Grid()->GetData(B::ColSets, 0), "2.00");
    // The number changed after Calculate: Process takes the number as it stands.
    f->GetDlgItemT<CBMergeEdit>(B::IDC_WANTED)->SetData(QStringLiteral("2"));
    ASSERT_TRUE(f->OnCommand(B::CMD_PROCESS));
    EXPECT_EQ(ui.Messages(), QStringList({ZQRes("MSG_PROCESSITEMSET_COMPLETE")}));
    // The set leaves as a single line, and its RetQty is 0, unlike the component lines of a build.
    EXPECT_EQ(rows("ZQStkIssueSub", "IS0001", false), QStringList({"SET1 WH1/S1 2 0 type 8"}));
    // 4 legs x 30 = 120 and 2 tops x 40 = 80. The seeded costs make the parts of a table worth the
    // same 100 as the table, so the receipt's 200 equals the issue's.
    EXPECT_EQ(rows("ZQFinishGoodsSub", "FG0100", true), QStringList({"C1 WH1/S1 4 120 type 1", "C2 WH1/S1 2 80 type 1"}));
    EXPECT_EQ(scalar("SELECT SumOfAmount FROM ZQFinishGoods WHERE DocNo = 'FG0100'").toDouble(), 200.0);
    EXPECT_EQ(voucherLines("FG0100", 23), QStringList({"1150 200/0", "1160 0/200"}));
    EXPECT_EQ(voucherLines("IS0001", 21), QStringList({"1160 200/0", "1170 0/200"})) << "2 tables at 100";
    // One place for each component received.
    EXPECT_EQ(count("ZQItemWarehouse", "ItemCode IN ('C1', 'C2') AND WHCode = 'WH1' AND ShelfCode = 'S1'"), 2);
    EXPECT_EQ(count("ZQGLPostque"), 0);
    expectLedgerSound("broken");
}

// The set code field may be left empty, and two such forms open side by side
// hand the focus to each other without pulling it back.
TEST_P(ItemSetsTest, AnEmptySetCodeLetsTheFocusGo)
{
    ZQScriptedUi ui;
    // The forms are made with plain new; adding them to the layout makes this window their parent,
    // and it deletes them.
    QWidget window;
    auto* lay = new QHBoxLayout(&window);
    auto* build = new CICFrmItemSetBuild;
    lay->addWidget(build);
    window.show();
    // Qt reports a focus widget only inside the active window, so without this the focus checks
    // would find none.
    QApplication::setActiveWindow(&window);
    build->InitialUpdate();
    // The focus may rest on an editor inside the control and not on the control itself, so both
    // count; with no focus at all the answer is false.
    auto focusedIn = [](CBaseFormView* f, int id) {
        QWidget* w = QApplication::focusWidget();
        return w && (w == f->GetDlgItem(id) || f->GetDlgItem(id)->isAncestorOf(w));
    };
    // Fatal, because leaving the field proves nothing unless the focus was there first.
    ASSERT_TRUE(build->GotoDlgCtrl(B::IDC_SETCODE));
    build->GotoDlgCtrl(B::IDC_WANTED);
    EXPECT_TRUE(focusedIn(build, B::IDC_WANTED)) << "the clerk left the empty set code";

    // A second form opens while the first one's set code has the focus.
    build->GotoDlgCtrl(B::IDC_SETCODE);
    auto* part = new CICFrmItemSetPart;
    lay->addWidget(part);
    // Opening moves the focus out of the other form's empty set code, which must not claim it
    // back.
    part->InitialUpdate();
    EXPECT_TRUE(focusedIn(part, B::IDC_DATE)) << "a new record starts at its date";
    build->GotoDlgCtrl(B::IDC_SETCODE);
    EXPECT_TRUE(focusedIn(build, B::IDC_SETCODE));
    // A complaint about the empty code would have opened a message that no answer was scripted
    // for.
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// The set code's lookup lists the sets only; the set picked shows its components.
TEST_P(ItemSetsTest, SetCodeLookupListsTheSetsOnly)
{
    // Describes the item lookup the set code opens: its table and sort order here, its one column
    // in the next row.
    exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy) VALUES ('ItemTransConfig', 'ZQItem', 'ZQItem', 'ZQItem.Code')");
    exec("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES ('ItemTransConfig', 'ZQItem.Code', 'Code', 100, 0)");
    ZQScriptedUi ui;
    for (bool building : {true, false}) {
        SCOPED_TRACE(building);
        std::unique_ptr<B> f;
        if (building)
            f = open<CICFrmItemSetBuild>();
        else
            f = open<CICFrmItemSetPart>();
        QStringList offered;
        // Queued before the button is pressed, since the lookup is modal and the press returns
        // only once it is answered. The codes listed are copied out through offered.
        ui.AnswerModal([&offered](QDialog* d) { return ZQFormDriver::PickListRow(d, QString(), &offered); });
        f->GetDlgItemT<CBMergeEdit>(B::IDC_SETCODE)->PressButton();
        // C1 and C2 are items too but have no components of their own, so only SET1 may be listed.
        EXPECT_EQ(offered, QStringList{"SET1"});
        EXPECT_EQ(f->GetDlgItemT<CBMergeEdit>(B::IDC_SETCODE)->GetData(), QStringLiteral("SET1"));
        EXPECT_GT(f->Grid()->GetRecordCount(), 0) << "its components";
    }
}

// The TEST_P bodies above run only through this instantiation, which supplies the databases.
ZQ_INSTANTIATE_DB_TEST(ItemSetsTest);

} // namespace
