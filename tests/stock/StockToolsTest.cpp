// The stock tools driven as a user drives them: fields set, buttons pressed,
// questions answered, then the rows read back.

#include "StockFixture.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CICDlgBehindIndex.h"
#include "CICDlgLockCost.h"
#include "CICDlgRecalcItem.h"
#include "CICDlgRecalcQueue.h"
#include "CICDlgSerialProcess.h"
#include "CICDlgStandardCost.h"
#include "CZQSWinApp.h"
#include "ZQStockService.h"
#include "ZQTexts.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

// Adds to StockTest what the dialogs take from application-wide objects, the texts and the company
// connection, and a helper that drives the recalculation dialog from inside its modal run. The
// tests build documents through the base fixture, press the buttons, then read the tables back
// over the same database.
class StockToolsTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        // The base may skip the test or fail, and its return ends just the base part, so this
        // override has to look for itself. GoogleTest then runs no test body but still calls
        // TearDown.
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQTexts::Instance().LoadShipped();
        // The dialogs are constructed without a connection; they reach the test's tables through
        // this one.
        ZQApp().SetCompanyDataSource(&db());
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so that the application holds no pointer to the
        // connection of a finished test.
        ZQApp().SetCompanyDataSource(nullptr);
        StockTest::TearDown();
    }
    QString writeFile(const QString& name, const QString& text)
    {
        const QString path = tempDir() + QLatin1Char('/') + name;
        QFile f(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a string. The text is flushed when f is closed by its destructor,
        // before the caller goes on with the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write(text.toUtf8());
        return path;
    }
    // Runs the recalculation dialog: grid rows, then F5 with the answers given.
    QString runRecalcDialog(const QStringList& rows, const QList<int>& answers, const std::function<void(CICDlgRecalcItem&)>& more = {})
    {
        // The whole script is laid down before DoModal, since the questions come up while the
        // button's handler is still running. The answers have to stand in the order of the
        // questions.
        ZQScriptedUi ui;
        for (int a : answers)
            ui.Answer(a);
        CICDlgRecalcItem dlg;
        QString status;
        // Runs while the dialog is modal, in place of a user. The order matters: the rows, then
        // the caller's extra settings, then the button that works on both.
        ui.AnswerModal([&](QDialog*) {
            for (const QString& r : rows) {
                const int row = dlg.Grid()->AppendRow();
                // A row text is "from|to". "B1|B4" puts B1 in column 0 and B4 in column 1; "A1"
                // has no second part, so value(1) is empty and the row names one item. SetData
                // takes the text, then the column, then the row.
                const QStringList parts = r.split('|');
                dlg.Grid()->SetData(parts.value(0), 0, row);
                dlg.Grid()->SetData(parts.value(1), 1, row);
            }
            if (more)
                more(dlg);
            dlg.GetDlgItemT<QPushButton>(CICDlgRecalcItem::IDC_PROCESS)->click();
            // click() returns after the handler has run, so this is the status that processing
            // left behind.
            status = dlg.GetDlgItemText(CICDlgRecalcItem::IDC_STATUS);
            return 2;
        });
        dlg.DoModal();
        // ui ends with this method, so its messages are copied to the member, replacing those of
        // the run before. Of the checks below, one catches a question without an answer, the other
        // an answer that no question used.
        messages = ui.Messages();
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('|').toStdString();
        EXPECT_TRUE(ui.AllAnswersUsed());
        return status;
    }
    QStringList messages;
};

// Without a service the dialog costs every stock item itself; service and
// set items are left out.
TEST_P(StockToolsTest, RecalculationOfAllItemsCostsThemWhenNoServiceRuns)
{
    const QString a = newItem(0), b = newItem(0);
    // StockType 1 is the service item. It has no movements, and the check on ZQStkWarehouse below
    // shows that the run makes no stock row for it either.
    put("ZQItem", {{"Code", "SVC"}, {"Name1", "Service"}, {"StockType", 1}});
    apply(a, {StockStep::Op::Line, {kStkBuy, "B1", "2026/12/01", "W1", 10, 1000}});
    apply(a, {StockStep::Op::Line, {kStkSale, "S1", "2026/12/02", "W1", 4}});
    apply(b, {StockStep::Op::Line, {kStkAdjustIn, "A1", "2026/12/01", "W2", 5, 50}});
    // An empty grid means all items, which has to be confirmed first; IDYES does that and IDOK
    // takes the message after it. Both must be used up, or the helper fails the run.
    const QString status = runRecalcDialog({}, {IDYES, IDOK});
    EXPECT_EQ(messages.value(0), ZQRes("PROCESS_ALL_ITEM"));
    EXPECT_EQ(count("ProcessStock"), 0);
    EXPECT_TRUE(status.isEmpty() || status.contains(ZQRes("RECALC_DONE"))) << status.toStdString();
    // Ten bought for 1000 are 100 each, so the sale of 4 carries 400.
    EXPECT_NEAR(lineCost(a, "S1"), 400, 1e-9);
    EXPECT_NEAR(number("SELECT Qty FROM ZQStkWarehouse WHERE ItemCode = ?", {b}), 5, 1e-9);
    EXPECT_EQ(count("ZQStkWarehouse", "ItemCode = 'SVC'"), 0);
    // Answering No to all items queues nothing.
    runRecalcDialog({}, {IDNO});
    // A single message and a single answer: No ends the run at the first question.
    EXPECT_EQ(messages, QStringList{ZQRes("PROCESS_ALL_ITEM")});
}

// A company whose stock by location was never kept, or was changed by hand,
// gets it right from the recalculation of all items.
TEST_P(StockToolsTest, RecalculationOfAllItemsMendsStockByLocation)
{
    const QString a = newItem(0), b = newItem(0), c = newItem(0);
    apply(a, {StockStep::Op::Line, {kStkBuy, "B1", "2026/12/01", "W1", 10, 1000}});
    apply(a, {StockStep::Op::Line, {kStkSale, "S1", "2026/12/02", "W1", 4}});
    apply(b, {StockStep::Op::Line, {kStkAdjustIn, "A1", "2026/12/01", "W2", 5, 50}});
    runRecalcDialog({}, {IDYES, IDOK});
    // The first run gives the right rows to compare with later: 10 - 4 = 6 for a, and 5 for b. The
    // text reads warehouse, shelf, unit, quantity, date.
    ASSERT_EQ(located(a), QStringList{"W1|S|PC|6.000|2026/12/01"});
    ASSERT_EQ(located(b), QStringList{"W2|S|PC|5.000|2026/12/01"});
    // Three kinds of wrong data follow: the rows of a are gone, b has a wrong quantity and unit,
    // and c holds stock that no movement explains. The affected rows of a and b are asserted, so
    // the mend cannot pass on data that was still right.
    ASSERT_GE(db().Execute("DELETE FROM ZQSTKLocation WHERE ItemCode = ?", {a}), 1);
    ASSERT_EQ(db().Execute("UPDATE ZQSTKLocation SET Qty = 7, UnitCode = 'BOX' WHERE ItemCode = ?", {b}), 1);
    put("ZQSTKLocation", {{"ItemCode", c}, {"WHCode", "W1"}, {"ShelfCode", "S"}, {"UnitCode", "PC"}, {"Qty", 2}});
    runRecalcDialog({}, {IDYES, IDOK});
    EXPECT_EQ(count("ProcessStock"), 0);
    EXPECT_EQ(located(a), QStringList{"W1|S|PC|6.000|2026/12/01"});
    EXPECT_EQ(located(b), QStringList{"W2|S|PC|5.000|2026/12/01"});
    // No movement stands behind c, so its row has to disappear and not just drop to zero.
    EXPECT_EQ(located(c), QStringList());
}

// With a service running the rows are queued for it: one per item of the
// ranges, none for an item already waiting; the count of waiting items shows.
TEST_P(StockToolsTest, RecalculationQueuesTheRangesForTheService)
{
    for (const char* code : {"A1", "B1", "B2", "B3", "C,1"})
        put("ZQItem", {{"Code", code}, {"Name1", code}, {"StockType", 0}});
    put("ZQItem", {{"Code", "B4"}, {"Name1", "set"}, {"StockType", 7}});
    // B2 is waiting already, with a document date of its own. The range B1 to B4 covers it, and
    // the later check on DocDate shows that its row was neither doubled nor overwritten.
    ASSERT_TRUE(QueueStockProcess(db(), "B2", "2026/11/01", kQueueSalesInvoice, kQueueNew));
    auto service = openSecond();
    // The process lock, held over a second connection, is what makes the dialog take a service to
    // be running. lock is declared after service and so is destroyed first, while its connection
    // still exists.
    ZQProcessLock lock;
    ASSERT_TRUE(lock.Acquire(*service));
    const QString status = runRecalcDialog({"A1", "B1|B4", "C,1"}, {IDOK});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ProcessStock WHERE ProcessFlag = 1 AND ProcessType = 0 AND ProcessCase = 0 "
                     "AND FlowStatus = 0 AND DocDate IS NULL"),
              "3"); // A1, B1 and B3; B2 was waiting; B4 is a set; "C,1" looks for "C1"
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ProcessStock WHERE ItemCode IN ('A1', 'B1', 'B3')"), "3");
    EXPECT_EQ(scalar("SELECT DocDate FROM ProcessStock WHERE ItemCode = 'B2'"), "2026/11/01");
    EXPECT_EQ(count("ProcessStock", "ItemCode IN ('B4', 'C,1')"), 0);
    // Four are waiting: the three queued by this run and B2 from before.
    EXPECT_EQ(status, "    " + ZQRes("RECALC_WAITING").arg(4));
}

// Stop during the costing: the items costed keep their new figures, the
// others keep theirs and stay queued, and the next run costs them.
TEST_P(StockToolsTest, StoppingARecalculationKeepsWhatWasDoneAndLeavesTheRestQueued)
{
    QStringList items;
    for (int i = 0; i < 3; ++i) {
        items << newItem(0);
        apply(items.last(), {StockStep::Op::Line, {kStkBuy, "B1", "2026/12/01", "W1", 10, 1000}});
        // Plants a wrong balance, 3 for 7, in each item. The purchase alone gives 10, so a costed
        // item can be told from one that was left alone.
        put("ZQStkWarehouse", {{"ItemCode", items.last()}, {"WHCode", "W1"}, {"ShelfCode", "S"}, {"Qty", 3}, {"Amount", 7}});
    }
    const QString untouched = snapshot(items[2]);
    // The range from the first to the third code takes in the middle item as well, which relies on
    // newItem giving rising codes. The hook runs before the process button is clicked; a zero
    // timer cannot fire until events are next handled, so its Stop arrives during the costing and
    // not ahead of it.
    const QString status = runRecalcDialog({items[0] + "|" + items[2]}, {IDOK}, [](CICDlgRecalcItem& dlg) {
        dlg.GetDlgItemT<QCheckBox>(CICDlgRecalcItem::IDC_UPDATE_PACKING)->setChecked(true);
        // Stop is pressed while the first item is costed.
        QTimer::singleShot(0, &dlg, [&dlg] { dlg.GetDlgItemT<QPushButton>(CICDlgRecalcItem::IDC_STOP)->click(); });
    });
    EXPECT_EQ(status, ZQRes("RECALC_STOPPED").arg(2));
    EXPECT_NEAR(number("SELECT SUM(Qty) FROM ZQStkWarehouse WHERE ItemCode = ?", {items[0]}), 10, 1e-9);
    // The snapshot was taken with the planted balance in it, so equality means that not even this
    // was corrected.
    EXPECT_EQ(snapshot(items[2]), untouched);
    // The queue doubles as the list of what is still to do: the costed item has left it, and the
    // two that remain match the 2 in the status.
    EXPECT_EQ(rows("SELECT ItemCode FROM ProcessStock ORDER BY ItemCode"), (QStringList{items[1], items[2]}));
    // The next run takes the items left waiting.
    runRecalcDialog({items[1]}, {IDOK});
    // That run named just items[1], so an empty queue shows that items[2], left by the stopped
    // run, was costed too.
    EXPECT_EQ(count("ProcessStock"), 0);
    for (const QString& item : items)
        expectInvariants(item);
}

// With the packing box ticked, the lines take the rates that ZQStkPacking holds for their item and
// unit, or 1 and 1 where it has no row, and the tax rate of their document's header.
TEST_P(StockToolsTest, RepairGivesLinesTheRatesOfTheirUnitAndOneWhereNone)
{
    const QString a = newItem(0);
    put("ZQStkPacking", {{"ItemCode", a}, {"UnitCode", "BOX"}, {"Rate1", 12}, {"Rate2", 1}});
    apply(a, {StockStep::Op::Line, {kStkBuy, "B1", "2026/12/01", "W1", 1, 120, "", 5}}); // BOX, wrong rate 5
    apply(a, {StockStep::Op::Line, {kStkBuy, "B2", "2026/12/01", "W1", 1, 10}});         // PC, no packing row
    // Changes the two headers and not their lines, so a 7 found in the lines afterwards came from
    // the repair.
    ASSERT_EQ(db().Execute("UPDATE ZQAPInvoice SET TaxRate = 7"), 2);
    auto service = openSecond();
    ZQProcessLock lock;
    // With the lock held the item is queued and stays queued, yet the rates checked below have
    // changed: the repair is done by the dialog and does not wait for the service.
    ASSERT_TRUE(lock.Acquire(*service));
    const QString st = runRecalcDialog({a}, {IDOK}, [](CICDlgRecalcItem& dlg) {
        dlg.GetDlgItemT<QCheckBox>(CICDlgRecalcItem::IDC_UPDATE_PACKING)->setChecked(true);
        EXPECT_TRUE(dlg.GetDlgItemT<QCheckBox>(CICDlgRecalcItem::IDC_UPDATE_PACKING)->isChecked());
    });
    EXPECT_EQ(messages, QStringList{ZQRes("RECALC_SERVER_NOTICE")});
    EXPECT_EQ(count("ProcessStock"), 1) << st.toStdString();
    EXPECT_EQ(number("SELECT PackingRate1 FROM ZQAPInvoiceSub WHERE DocNo = ?", {docNo(a, "B1")}), 12);
    EXPECT_EQ(number("SELECT PackingRate1 FROM ZQAPInvoiceSub WHERE DocNo = ?", {docNo(a, "B2")}), 1);
    EXPECT_EQ(number("SELECT PackingRate2 FROM ZQAPInvoiceSub WHERE DocNo = ?", {docNo(a, "B2")}), 1);
    EXPECT_EQ(number("SELECT MIN(TaxRate) FROM ZQAPInvoiceSub"), 7);
}

// Cancelling empties ProcessStock after a confirmation but leaves FunctionStock alone, where
// another session has an unfinished request that names the same item.
TEST_P(StockToolsTest, CancellingWaitingItemsKeepsOtherUsersStockRequests)
{
    ASSERT_TRUE(QueueStockProcess(db(), "X", "2026/12/01", kQueueSalesInvoice, kQueueNew));
    put("FunctionStock", {{"SessionId", "OTHER"}, {"FunctionId", 101}, {"ItemCode", "$ZQItem.Code!!!X"}, {"IsFinish", 0}});
    // No has to come first, because Yes empties the queue: the one request must survive the first
    // pass to be there for the second.
    for (int answer : {IDNO, IDYES}) {
        ZQScriptedUi ui;
        ui.Answer(answer);
        CICDlgRecalcItem dlg;
        ui.AnswerModal([&](QDialog*) {
            dlg.GetDlgItemT<QPushButton>(CICDlgRecalcItem::IDC_CANCEL_WAITING)->click();
            return 2;
        });
        dlg.DoModal();
        EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("RECALC_CONFIRM_CANCEL"))});
        EXPECT_EQ(count("ProcessStock"), answer == IDYES ? 0 : 1);
    }
    EXPECT_EQ(count("FunctionStock"), 1);
}

// Two dialogs read the same text file: the recalculation grid through its import button, the queue
// list through m_Path. Both show 4 rows, whether or not the codes exist as items.
TEST_P(StockToolsTest, ItemListFilesFillTheGridAndTheQueueList)
{
    put("ZQItem", {{"Code", "A"}, {"Name1", "Apple"}});
    put("ZQItem", {{"Code", "B"}, {"Name1", "Banana"}});
    put("ZQItem", {{"Code", "C"}, {"Name1", "Cherry"}});
    // Spaces around a code are dropped, the empty line and the # line are passed over, and a tab
    // inside a line becomes a space. These six lines therefore give A, "B X", ZZ and C.
    const QString path = writeFile("items.txt", "  A  \n\n# comment\nB\tX\nZZ\nC\n");
    {
        ZQScriptedUi ui;
        CICDlgRecalcItem dlg;
        ui.AnswerFile(path);
        ui.AnswerModal([&](QDialog*) {
            dlg.GetDlgItemT<QPushButton>(CICDlgRecalcItem::IDC_IMPORT)->click();
            EXPECT_EQ(dlg.Grid()->GetRecordCount(), 4);
            EXPECT_EQ(dlg.Grid()->GetData(0, 1), "B X");
            EXPECT_EQ(dlg.GetDlgItemText(CICDlgRecalcItem::IDC_STATUS), ZQRes("TOTAL_PRODUCTS").arg(4));
            return 2;
        });
        dlg.DoModal();
    }
    {
        ZQScriptedUi ui;
        CICDlgRecalcQueue dlg;
        dlg.m_Path = path;
        ui.AnswerModal([&](QDialog*) {
            EXPECT_EQ(dlg.List()->topLevelItemCount(), 4);
            // Row 2 is ZZ. A code without an item stays in the list with this mark, but is left
            // out of the result, which joins the codes found with a plus sign.
            EXPECT_EQ(dlg.List()->topLevelItem(2)->text(1), "** Item not found **");
            EXPECT_EQ(dlg.GetDlgItemText(CICDlgRecalcQueue::IDC_COUNT), ZQRes("TOTAL_RECORDS").arg(4));
            dlg.GetDlgItemT<QPushButton>(CICDlgRecalcQueue::IDC_CLOSE)->click();
            return 2;
        });
        dlg.DoModal();
        EXPECT_EQ(dlg.m_Result, "A+C"); // "B X" is no item
        CICDlgRecalcQueue unreadable;
        // Nothing was written under this name, so the dialog reports a read error with the path,
        // which takes the IDOK, and its result stays empty.
        unreadable.m_Path = tempDir() + "/none.txt";
        ui.AnswerModal([&](QDialog*) { unreadable.OnCancel(); return 2; });
        ui.Answer(IDOK);
        unreadable.DoModal();
        EXPECT_EQ(unreadable.m_Result, "");
        EXPECT_TRUE(ui.Messages().contains(ZQRes(QStringLiteral("READ_FILE_ERROR")) + unreadable.m_Path));
    }
}

// The period lock: the lines of the period listed, the marks written per
// document, and a later costing keeps the locked cost.
TEST_P(StockToolsTest, PeriodLockMarksDocumentsAndTheirCostStays)
{
    ensure("ZQPeriod", "CREATE TABLE ZQPeriod (PeriodNo INTEGER, StartDate TEXT, StopDate TEXT, Status INTEGER)");
    // Both end days belong to the period: B1 falls on the first and S1 on the last, while S2, one
    // day later, is outside.
    put("ZQPeriod", {{"PeriodNo", 12}, {"StartDate", "2026/12/01"}, {"StopDate", "2026/12/31"}, {"Status", 1}});
    const QString a = newItem(0);
    apply(a, {StockStep::Op::Line, {kStkBuy, "B1", "2026/12/01", "W1", 10, 1000}});
    apply(a, {StockStep::Op::Line, {kStkSale, "S1", "2026/12/31", "W1", 5}});
    apply(a, {StockStep::Op::Line, {kStkSale, "S1", "2026/12/31", "W2", 1}});
    apply(a, {StockStep::Op::Line, {kStkSale, "S2", "2027/01/01", "W1", 1}});
    put("ZQPurchaseOrder", {{"DocNo", "PO1"}, {"DocDate", "2026/12/15"}, {"IsCompleteSave", 1}});
    put("ZQPurchaseOrderSub", {{"DocNo", "PO1"}, {"DocDate", "2026/12/15"}, {"ItemCode", a}, {"Qty", 2}, {"MyType", 2}});
    // A line whose item is just a dot is not listed; with it the grid would show 5 rows and not 4.
    put("ZQPurchaseOrderSub", {{"DocNo", "PO1"}, {"DocDate", "2026/12/15"}, {"ItemCode", "."}, {"Qty", 2}});
    // Costs the sales before they are locked: 10 for 1000 is 100 each, so the two lines of S1, 5
    // and 1, hold 600 together.
    recalc(a);
    ZQScriptedUi ui;
    ui.Answer(IDOK);
    CICDlgLockCost dlg;
    ui.AnswerModal([&](QDialog*) {
        dlg.GetDlgItemT<CBMergeEdit>(CICDlgLockCost::IDC_PERIOD)->SetData("12");
        dlg.OnPeriodChanged();
        dlg.GetDlgItemT<QPushButton>(CICDlgLockCost::IDC_SHOW)->click();
        CBInputListWnd* g = dlg.Grid();
        EXPECT_EQ(g->GetRecordCount(), 4); // B1, the PO line, both lines of S1
        EXPECT_EQ(g->GetData(3, 1), ZQRes("20203"));
        EXPECT_EQ(dlg.GetDlgItemText(CICDlgLockCost::IDC_COUNT), ZQRes("TOTAL_LIST_COUNT").arg(4));
        // The two rows of S1 get opposite marks, FALSE on the earlier and TRUE on the last row of
        // the grid. The mark is stored for the whole document, so finding both lines locked after
        // the save shows that the last row won. This relies on S1 standing at the end of the list.
        for (int r = 0; r < g->GetRecordCount(); ++r)
            if (g->GetData(1, r) == docNo(a, "S1"))
                g->SetData(r == g->GetRecordCount() - 1 ? "TRUE" : "FALSE", 0, r); // the later row decides
        dlg.GetDlgItemT<QPushButton>(CICDlgLockCost::IDC_SAVE)->click();
        return 2;
    });
    dlg.DoModal();
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("COMPLETE_BANG"))});
    EXPECT_EQ(count("ZQArInvoiceSub", QStringLiteral("DocNo = '%1' AND IsLockCost = 1").arg(docNo(a, "S1"))), 2);
    EXPECT_EQ(count("ZQAPInvoiceSub", "IsLockCost = 1"), 0);
    // A back-dated purchase would raise the average: the locked sale keeps 600.
    apply(a, {StockStep::Op::Line, {kStkBuy, "B0", "2026/11/30", "W1", 10, 3000}});
    // There are now 20 units for 4000. Unlocked, S1 would be costed at 200 each, 1200 for its 6;
    // locked, it takes out its old 600 and leaves 3400 for the other 14.
    recalc(a);
    EXPECT_NEAR(lineCost(a, "S1"), 600, 1e-9);
    EXPECT_NEAR(lineCost(a, "S2"), 242.86, 1e-9); // (4,000.00 - 600.00) / 14, to the satang
}

// The dialog numbers the lines of one day, lets the user change the numbers and saves them as
// behindindex, which settles the order of movements that share a date.
TEST_P(StockToolsTest, DefaultDayOrderIsWrittenAndQueuesTheItems)
{
    const QString a = newItem(0), b = newItem(0);
    // Entered against the expected listing, b before a and the sale before the purchase, so the
    // order in the grid cannot come from the order of entry. B2 is dated the next day and must not
    // be listed.
    apply(b, {StockStep::Op::Line, {kStkSale, "S1", "2026/12/05", "W1", 1}});
    apply(a, {StockStep::Op::Line, {kStkSale, "S1", "2026/12/05", "W1", 1}});
    apply(a, {StockStep::Op::Line, {kStkBuy, "B1", "2026/12/05", "W1", 1, 10}});
    apply(a, {StockStep::Op::Line, {kStkBuy, "B2", "2026/12/06", "W1", 1, 10}});
    auto service = openSecond();
    ZQProcessLock lock;
    // Held so that saving leaves the items in the queue; it is released further down, before the
    // queue is worked off.
    ASSERT_TRUE(lock.Acquire(*service));
    ZQScriptedUi ui;
    ui.Answer(IDYES);
    CICDlgBehindIndex dlg;
    ui.AnswerModal([&](QDialog*) {
        dlg.SetMode(1);
        dlg.GetDlgItemT<CBMergeEdit>(CICDlgBehindIndex::IDC_DAY)->SetData("2026/12/05");
        dlg.GetDlgItemT<QPushButton>(CICDlgBehindIndex::IDC_DEFAULT)->click();
        EXPECT_EQ(dlg.Grid()->GetRecordCount(), 3);
        EXPECT_EQ(dlg.Grid()->GetData(1, 0), a);
        EXPECT_EQ(dlg.Grid()->GetData(3, 0), docNo(a, "B1")); // purchases before sales
        // The numbers run through the whole day and do not start again with each item: a has 1 and
        // 2, b gets 3.
        EXPECT_EQ(dlg.Grid()->GetData(0, 2), "3");
        dlg.Grid()->SetData("x", 0, 1); // not a number: 0
        dlg.GetDlgItemT<QPushButton>(CICDlgBehindIndex::IDC_SAVE)->click();
        EXPECT_EQ(dlg.Grid()->GetRecordCount(), 0);
        return 2;
    });
    dlg.DoModal();
    EXPECT_EQ(ui.Messages().size(), 1);
    // Row 0 kept its 1, row 1 was overtyped with x and stored as 0, and row 2 kept its 3.
    EXPECT_EQ(scalar("SELECT behindindex FROM ZQAPInvoiceSub WHERE DocNo = ?", {docNo(a, "B1")}), "1");
    EXPECT_EQ(scalar("SELECT behindindex FROM ZQArInvoiceSub WHERE DocNo = ?", {docNo(a, "S1")}), "0");
    EXPECT_EQ(scalar("SELECT behindindex FROM ZQArInvoiceSub WHERE DocNo = ?", {docNo(b, "S1")}), "3");
    EXPECT_EQ(count("ProcessStock", "DocDate = '2026/12/05' AND ProcessFlag = 0"), 3);
    // The sale now comes first on that day, before the purchase: it goes out
    // of an empty stock, and the purchase that covers it gives its cost.
    lock.Release();
    // Three requests were queued, but they name two items, and the items are what is counted here.
    ASSERT_EQ(ZQConsumeStockQueue(db()), 2);
    std::vector<ZQStockMovement> moves;
    ASSERT_TRUE(ZQReadStockMovements(db(), a, moves));
    ZQSortStockMovements(moves);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front().docNo, docNo(a, "S1"));
    EXPECT_NEAR(lineCost(a, "S1"), 10, 1e-9);
}

TEST_P(StockToolsTest, StandardCostLinesGoInAndOut)
{
    // ok chooses the button: OK stores the lines, Cancel leaves the list as it was given. A line
    // is a date, a tab and a cost; "12.25" has no tab and is expected back as a cost without a
    // date.
    struct Case {
        QStringList in;
        bool ok;
        QStringList out;
    } cases[] = {
        {{"2026/01/01\t10.5", "12.25"}, true, {"01/01/2026\t10.50", "\t12.25"}},
        {{"2026/01/01\t10"}, false, {"2026/01/01\t10"}},
        {{}, true, {}},
    };
    for (const Case& c : cases) {
        ZQScriptedUi ui;
        CICDlgStandardCost dlg;
        dlg.m_ItemCode = "A";
        dlg.m_ItemName = "Apple";
        dlg.m_List = c.in;
        ui.AnswerModal([&](QDialog*) {
            EXPECT_EQ(dlg.GetDlgItemText(CICDlgStandardCost::IDC_ITEM), ZQRes("ITEMCODE") + " A [Apple]");
            dlg.GetDlgItemT<QPushButton>(c.ok ? CICDlgStandardCost::IDC_OK : CICDlgStandardCost::IDC_CANCEL)->click();
            return dlg.Result();
        });
        EXPECT_EQ(dlg.DoModal(), c.ok ? 1 : 2);
        EXPECT_EQ(dlg.m_List.size(), c.out.size());
        for (int i = 0; i < c.out.size() && i < dlg.m_List.size(); ++i)
            EXPECT_DOUBLE_EQ(dlg.m_List[i].section('\t', 1).remove(',').toDouble(), c.out[i].section('\t', 1).toDouble())
                << c.in.join('|').toStdString();
    }
}

// The run removes serial movements whose document line does not exist, gives the remaining ones
// the behindindex of their line, and fills in the place of a serial that has none.
TEST_P(StockToolsTest, SerialRebuildDropsOrphanMovementsAndPlacesSerials)
{
    const QString a = newItem(0);
    apply(a, {StockStep::Op::Line, {kStkBuy, "B1", "2026/12/01", "W1", 1, 10}});
    apply(a, {StockStep::Op::Line, {kStkSale, "S1", "2026/12/03", "W1", 1}});
    const QString b1 = docNo(a, "B1"), s1 = docNo(a, "S1");
    // A movement counts as an orphan when its line is missing, so the good ones need the line
    // number that was really stored.
    const int lineB = scalar("SELECT LineNumber FROM ZQAPInvoiceSub WHERE DocNo = ?", {b1}).toInt();
    ASSERT_EQ(db().Execute("UPDATE ZQAPInvoiceSub SET behindindex = 42 WHERE DocNo = ?", {b1}), 1);
    put("ZQSerialMaster", {{"CtrlNo", "SN1"}, {"ItemCode", a}, {"WHCode", ""}, {"ShelfCode", ""}});
    // SN2 already has a place, different from the W1 of its movement, and must keep it; SN1 above
    // has none and must get one.
    put("ZQSerialMaster", {{"CtrlNo", "SN2"}, {"ItemCode", a}, {"WHCode", "KEEP"}, {"ShelfCode", "K"}});
    // BehindIndex goes in as NULL, so a number found afterwards was set by the run. The ASSERT
    // leaves just the lambda; the test itself goes on.
    auto move = [&](const char* ctrl, int saveFrom, const QString& doc, int line, const char* date, const char* wh) {
        ASSERT_GE(db().Execute("INSERT INTO ZQSerialTrans (CtrlNo, ItemCode, SaveFrom, DocNo, ItemLineNumber, DocDate, WHCode, ShelfCode, "
                               "BehindIndex) VALUES (?, ?, ?, ?, ?, ?, ?, 'S', NULL)",
                               {ctrl, a, saveFrom, doc, line, date, wh}),
                  1);
    };
    move("SN1", 2, b1, lineB, "2026/12/01", "W1");
    move("SN1", 4, s1, 999, "2026/12/03", "W9"); // its line does not exist
    move("SN2", 2, b1, lineB, "2026/12/01", "W1");
    ZQScriptedUi ui;
    CICDlgSerialProcess dlg;
    ui.AnswerModal([&](QDialog*) {
        EXPECT_TRUE(dlg.OnProcess());
        return 2;
    });
    dlg.DoModal();
    EXPECT_EQ(count("ZQSerialTrans", "CtrlNo = 'SN1'"), 1);
    EXPECT_EQ(scalar("SELECT BehindIndex FROM ZQSerialTrans WHERE CtrlNo = 'SN1'"), "42");
    // W1 comes from the purchase. W9 stands in the orphan alone, so finding it here would mean
    // that the removed movement had still been used.
    EXPECT_EQ(scalar("SELECT WHCode FROM ZQSerialMaster WHERE CtrlNo = 'SN1'"), "W1");
    EXPECT_EQ(scalar("SELECT WHCode FROM ZQSerialMaster WHERE CtrlNo = 'SN2'"), "KEEP");
}

// TEST_P bodies are patterns; without this instantiation none of them would run.
ZQ_INSTANTIATE_DB_TEST(StockToolsTest);
