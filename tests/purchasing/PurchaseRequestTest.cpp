// The purchase requisition as a department keys it, its approval, and the
// approved lines taken into purchase orders through the order's imports:
// the requests' and the approvals' remainders are recounted from the lines
// that take them, whatever is saved, edited, cancelled or deleted.

#include "CBComboPopup.h"
#include "CExQList.h"
#include "CLIBDlgCheckPrice.h"
#include "CMyDlgDocMovement.h"
#include "CMyDlgFindGoods2.h"
#include "CPODlgOtherDetailStkRequest.h"
#include "CPOFrmStkRequset.h"
#include "CSelectBillFormDlg.h"
#include "CZQTableItem.h"
#include "PurchaseFixture.h"
#include "ZQDocSettings.h"
#include "ZQLocalDb.h"
#include "ZQRemainQty.h"
#include "ZQApproveMail.h"
#include "ZQMasterFields.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"
#include "ZQTestSmtpServer.h"

#include <QAbstractButton>
#include <QTest>

#include <QDir>

#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// Drives the purchase requisition form through real saves and reads the results back from the
// database, from the grid, from a printed PDF and from a local test mail server. Two forms share
// one database: request, built here, writes the requisitions, and the base fixture's order form
// takes the approved lines. Between them stands approve(), which writes the approval rows with SQL
// and then has the requisition's remainders recounted. Dialogs open inside the call under test, so
// an answer has to be queued on ZQScriptedUi before the command, save, delete or key that raises
// them.
class PurchaseRequestTest : public PurchaseFixture {
protected:
    using PR = CPOFrmStkRequset;

    void SetUp() override
    {
        // A skip or a fatal failure in the base SetUp ends only that function, not this one. Hence
        // the test for both below: without it the deletes and the form would run on a fixture that
        // was never set up.
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Approvals are emptied here, before the form is built, so that counts and remainders
        // start from the rows a test writes itself.
        exec("DELETE FROM ZQReqConfirm");
        exec("DELETE FROM ZQReqConfirmSub");
        request = std::make_unique<PR>();
        request->InitialUpdate();
    }
    void TearDown() override
    {
        // The form goes before the base fixture takes down what it was built on. If SetUp returned
        // early the pointer is still null and the reset does nothing.
        request.reset();
        PurchaseFixture::TearDown();
    }
    // Takes the column before the row, as the grid's GetData and Select do.
    void typeRequestCell(int col, int row, const QString& text) { ZQFormDriver::TypeCell(request->Grid(), col, row, text); }

    // A requisition of 10 pens wanted in 10 days, a text line and 4 books.
    void keyRequest(const QString& no)
    {
        // Starts a blank record, so one test can key several requisitions in turn. Nothing is
        // stored until the caller runs RecSave.
        request->OnRecNew();
        request->SetDlgItemText(PR::IDC_DOCNO, no);
        // The year is Buddhist: 2569 less 543 is 2026, so the document is dated 1 March 2026. The
        // expected dates in the tests are counted from this day.
        request->GetDlgItemT<CBMergeEdit>(PR::IDC_DOCDATE)->SetData(QStringLiteral("01/03/2569"));
        typeRequestCell(PR::ColItem, 0, "PEN");
        typeRequestCell(PR::ColQty, 0, "10");
        typeRequestCell(PR::ColWantDay, 0, "10");
        // A single dot as the item code makes the row a text line. Its wording then goes straight
        // into the name column, and it carries no quantity.
        typeRequestCell(PR::ColItem, 1, ".");
        request->Grid()->SetData(QStringLiteral("blue ink only"), PR::ColName, 1);
        typeRequestCell(PR::ColItem, 2, "BOOK");
        typeRequestCell(PR::ColQty, 2, "4");
    }
    // The approval form's work: the request's lines approved as they are, and
    // the request recounted from its approvals.
    void approve(const QString& request, const QString& approval)
    {
        // The parameter request hides the fixture's form of the same name in here; it is the
        // requisition's number. The requisition must already be saved, since the approval lines
        // are copied from its stored rows.
        exec("INSERT INTO ZQReqConfirm (DocNo, DocDate, ConfirmName, BillStatus, IsCompleteSave) VALUES (?, '2026/03/02', 'BOSS', 0, 1)",
             {approval});
        exec("INSERT INTO ZQReqConfirmSub (DocNo, DocDate, LineNumber, StkRequestNo, RefLineNumber, ItemCode, UnitCode,"
             " ConfirmQty, RemainQty, Price, TransState)"
             " SELECT ?, '2026/03/02', LineNumber, DocNo, LineNumber, ItemCode, UnitCode, Qty, Qty, 0, 0"
             " FROM ZQStkRequestSub WHERE DocNo = ? AND ItemCode <> '.'",
             {approval, request});
        // Comes after the inserts because it counts from them. Approving 10 of 10 pens leaves the
        // requisition a remainder of 0 and, as the first test checks, marks it confirmed.
        UpdateRefDocRemainQty(db(), 1, kRemainStockRequest, request);
    }
    // Answers the import's picker: ticks the rows of the items named, tells what was offered.
    void pick(ZQScriptedUi& ui, QStringList* offered, const QStringList& tick)
    {
        // Only queues the answer; the lambda runs later, when the picker opens. The tick list is
        // copied into it, but offered is a bare pointer, so the caller's list must live until
        // then.
        ui.AnswerModal([offered, tick](QDialog* d) {
            auto* list = qobject_cast<CExQListDlg*>(d);
            EXPECT_NE(list, nullptr);
            if (!list)
                return int(IDCANCEL);
            QTableWidget* t = list->Table();
            // Cleared on each run, so a list reused for a second picker holds only that picker's
            // rows.
            offered->clear();
            for (int r = 0; r < t->rowCount(); ++r) {
                // The first column gives the item and the last one the quantity still to take,
                // which makes entries such as "PEN 10.00".
                const QString item = t->item(r, 0)->text();
                *offered << item + QLatin1Char(' ') + t->item(r, t->columnCount() - 1)->text().trimmed();
                if (tick.contains(item))
                    t->item(r, 0)->setCheckState(Qt::Checked);
            }
            list->OkButton()->click();
            return int(IDOK);
        });
    }
    // Tied to requisition PR0001, as approvalLeft below is to approval AP2. A test using either
    // must save under those numbers, with the item on one line only.
    double requestLeft(const char* item)
    {
        return num("SELECT RemainQty FROM ZQStkRequestSub WHERE DocNo = 'PR0001' AND ItemCode = ?", {item});
    }
    double approvalLeft(const char* item)
    {
        return num("SELECT RemainQty FROM ZQReqConfirmSub WHERE DocNo = 'AP2' AND ItemCode = ?", {item});
    }

    // The requisition form, made anew for each test. The order form called form in the tests
    // belongs to the base fixture.
    std::unique_ptr<PR> request;
};

// Follows 10 pens and 4 books through their whole life. PO0601 takes 6 pens, PO0602 the other 4
// and the books, and deleting PO0601 frees its 6 again. The remainder and BillStatus are checked
// after each step, because both must follow the order lines in either direction.
TEST_P(PurchaseRequestTest, RequestApprovedAndTakenIntoTwoOrders)
{
    ZQScriptedUi ui;
    keyRequest("PR0001");
    EXPECT_EQ(request->Grid()->GetData(PR::ColWantDate, 0), "11/03/2569") << "shown in the Buddhist year";
    ASSERT_EQ(request->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQStkRequest", "DocNo = 'PR0001' AND IsCompleteSave = 1 AND BillStatus = 0 AND IsConfirm = 0"), 1);
    // The three rows include the text line. A NULL never equals anything in SQL, so this also
    // shows that its quantity and remainder are stored as numbers.
    EXPECT_EQ(count("ZQStkRequestSub", "DocNo = 'PR0001' AND RemainQty = Qty"), 3);
    EXPECT_EQ(scalar("SELECT ItemName || '|' || MyDescription FROM ZQStkRequestSub WHERE DocNo = 'PR0001' AND ItemCode = '.'"),
              "blue ink only|blue ink only");
    EXPECT_EQ(scalar("SELECT WantDate FROM ZQStkRequestSub WHERE DocNo = 'PR0001' AND ItemCode = 'PEN'"), "2026/03/11");
    EXPECT_EQ(count("ZQStkRequestSub", "DocNo = 'PR0001' AND ItemCode = 'BOOK' AND LineNumber = 2"), 1);

    approve("PR0001", "AP2");
    EXPECT_EQ(count("ZQStkRequest", "DocNo = 'PR0001' AND IsConfirm = 1 AND BillStatus = 1"), 1);
    EXPECT_DOUBLE_EQ(requestLeft("PEN"), 0);

    // An approved request is no longer the department's to change.
    ASSERT_EQ(request->LoadRecord("PR0001"), 1);
    // Drops earlier messages, so the refusal read next can only come from this RecSave.
    ui.Clear();
    EXPECT_EQ(request->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_SAVE_ISCONFIRM"));
    EXPECT_EQ(request->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_DELETE_ISCONFIRM"));
    EXPECT_TRUE(request->OnCommand(PR::CMD_CANCEL));
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_CANCEL"));

    // The first order takes the supplier's pens, with the request's text line; 6 of the 10.
    QStringList offered;
    keyHeader("PO0601");
    pick(ui, &offered, {"PEN"});
    ASSERT_EQ(form->OnCommand(PO::CMD_SELECT_APPROVALS), true);
    // The text line is not among the offers, since approve() never copied it. The comparison minds
    // the order: the books come first although they were keyed last.
    EXPECT_EQ(offered, QStringList({"BOOK 4.00", "PEN 10.00"}));
    // One item was ticked but two rows arrive: the text line below the pens comes along from the
    // requisition itself.
    ASSERT_EQ(form->Grid()->GetRecordCount(), 2);
    EXPECT_EQ(form->Grid()->GetData(PO::ColItem, 1), ".");
    EXPECT_EQ(form->Grid()->GetData(PO::ColName, 1), "blue ink only");
    EXPECT_EQ(form->Grid()->GetData(PO::ColPrice, 0), "6.00") << "the supplier's price";
    // The supplier is locked once approved lines are in the order.
    EXPECT_FALSE(form->IsControlEnabled(PO::IDC_SUPPLIER));
    // More than the 10 approved is refused and the cell goes back to 10.00, so the 6 typed next
    // starts from a valid line.
    typeCell(PO::ColQty, 0, "12");
    EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes("REQUSET_MUCH_ORDER"))) << told(ui);
    EXPECT_EQ(form->Grid()->GetData(PO::ColQty, 0), "10.00");
    typeCell(PO::ColQty, 0, "6");
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    // 10 approved less 6 ordered leaves 4. With something still to take, the approval's BillStatus
    // stays 0.
    EXPECT_DOUBLE_EQ(approvalLeft("PEN"), 4);
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQReqConfirm WHERE DocNo = 'AP2'"), "0");
    EXPECT_EQ(scalar("SELECT StkReqNo FROM ZQPurchaseOrderSub WHERE DocNo = 'PO0601' AND ItemCode = 'PEN'"), "PR0001");

    // The second order takes what is left of everything.
    keyHeader("PO0602");
    pick(ui, &offered, {"PEN", "BOOK"});
    ASSERT_EQ(form->OnCommand(PO::CMD_ALL_APPROVALS), true);
    // The pens are now offered as 4.00, what PO0601 left, and not as the 10 approved.
    EXPECT_EQ(offered, QStringList({"BOOK 4.00", "PEN 4.00"}));
    // These two rows are the pens and the books; the text line that went into PO0601 is not
    // brought a second time.
    ASSERT_EQ(form->Grid()->GetRecordCount(), 2);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(approvalLeft("PEN"), 0);
    EXPECT_DOUBLE_EQ(approvalLeft("BOOK"), 0);
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQReqConfirm WHERE DocNo = 'AP2'"), "1");
    EXPECT_DOUBLE_EQ(onOrder("PEN"), 10);
    EXPECT_DOUBLE_EQ(onOrder("BOOK"), 4);

    // Deleting the first order gives its pens back to the approval.
    ASSERT_EQ(form->LoadRecord("PO0601"), 1);
    // The yes has to be waiting before RecDelete asks for it.
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << told(ui);
    // The remainder goes from 0 back to 6, the amount of the deleted order. That reopens the
    // approval, and the pens on order fall from 10 to the 4 of PO0602.
    EXPECT_DOUBLE_EQ(approvalLeft("PEN"), 6);
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQReqConfirm WHERE DocNo = 'AP2'"), "0");
    EXPECT_DOUBLE_EQ(onOrder("PEN"), 4);
    expectStockSound("an order of approved lines deleted");
}

// Covers a requisition nobody has approved, which can still be changed, cancelled or deleted.
// Cancelling keeps the rows and flags them, and a cancelled requisition can then not be deleted;
// deleting an open one removes header and lines.
TEST_P(PurchaseRequestTest, OpenRequestIsEditedCancelledOrDeleted)
{
    ZQScriptedUi ui;
    keyRequest("PR0002");
    typeRequestCell(PR::ColQty, 2, "0");
    ui.Clear();
    EXPECT_EQ(request->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("QTY_ZERO_LIST"));
    // The cursor is put on the faulty row. It is row 2, not row 1, so the text line's missing
    // quantity is no obstacle to saving.
    EXPECT_EQ(request->Grid()->GetSelectRow(), 2);
    typeRequestCell(PR::ColQty, 2, "5");
    ASSERT_EQ(request->RecSave(), 1) << told(ui);

    // Edited: one line less, the lines replaced.
    ASSERT_EQ(request->LoadRecord("PR0002"), 1);
    EXPECT_EQ(request->Grid()->GetData(PR::ColName, 1), "blue ink only");
    typeRequestCell(PR::ColQty, 0, "12");
    ASSERT_EQ(request->RecSave(), 1) << told(ui);
    // Still 3 rows and not 6: saving again replaces the stored lines. The pens' remainder follows
    // the new quantity, 12 instead of 10.
    EXPECT_EQ(count("ZQStkRequestSub", "DocNo = 'PR0002'"), 3);
    EXPECT_DOUBLE_EQ(num("SELECT RemainQty FROM ZQStkRequestSub WHERE DocNo = 'PR0002' AND ItemCode = 'PEN'"), 12);

    // Cancelled: the header and every line.
    ASSERT_EQ(request->LoadRecord("PR0002"), 1);
    // Cancelling is confirmed by typing the word, whereas deleting further down asks for a yes
    // button.
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(request->OnCommand(PR::CMD_CANCEL));
    EXPECT_EQ(count("ZQStkRequest", "DocNo = 'PR0002' AND IsCancel = 1"), 1) << told(ui);
    EXPECT_EQ(count("ZQStkRequestSub", "DocNo = 'PR0002' AND IsCancel = 1"), 3);
    ASSERT_EQ(request->LoadRecord("PR0002"), 1);
    ui.Clear();
    EXPECT_EQ(request->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_DELETE_ISCANCEL"));

    // Another one deleted.
    keyRequest("PR0003");
    ASSERT_EQ(request->RecSave(), 1) << told(ui);
    ASSERT_EQ(request->LoadRecord("PR0003"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(request->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQStkRequest", "DocNo = 'PR0003'"), 0);
    EXPECT_EQ(count("ZQStkRequestSub", "DocNo = 'PR0003'"), 0);
}

// Prints one requisition twice, first with item names and then with the items' bill descriptions,
// and compares both the PDF text and the rows handed to the report.
TEST_P(PurchaseRequestTest, PrintedRequestShowsItsRequesterAndLiveLines)
{
    ZQSetDataFolder(tempDir());
    exec("INSERT INTO ZQSale (Code, Name) VALUES ('E1', 'Somchai Buyer')");
    exec("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Stores Dept')");
    // Three descriptions in group 0 and one in group 1. The last is expected in neither printout,
    // so only group 0 may reach the paper.
    exec("INSERT INTO ZQITEMBILLDESC (ItemCode, DescGroup, BillDesc, LineNumber) VALUES"
         " ('BOOK', 0, 'hard cover', 0), ('BOOK', 0, 'ruled A4', 1), ('BOOK', 0, 'ninety-six pages', 2),"
         " ('BOOK', 1, 'other group', 0)");
    ZQScriptedUi ui;
    keyRequest("PR0901");
    ASSERT_EQ(request->RecSave(), 1) << told(ui);
    // keyRequest enters no requester or department, so the codes are set on the saved row; the
    // print must turn them into names.
    exec("UPDATE ZQStkRequest SET WorkMan = 'E1', DepartCode = 'D1' WHERE DocNo = 'PR0901'");
    // A cancelled line and an earlier copy of a line print nothing and count nothing.
    exec("INSERT INTO ZQStkRequestSub (DocNo, LineNumber, ItemCode, Qty, IsCancel, TransState) VALUES"
         " ('PR0901', 7, 'OLDPEN', 99, 1, 0), ('PR0901', 8, 'GONEPEN', 55, 0, 1)");

    struct Case {
        const char* name;
        // Written to the BillDetailDesc setting, and also used to name the PDF, so the two runs do
        // not share a file.
        int billDescriptions;
        QStringList present, absent;
        QStringList rows; // NO|ITEMCODE|ITEMNAME|QTY of the printed rows (a text line keeps its zero quantity)
    };
    // Texts expected in both runs. 14.00 is the total of 10 pens and 4 books; had the two extra
    // lines of 99 and 55 been counted, it would be 168.00.
    const QStringList always = {"PR0901", "Somchai Buyer", "Stores Dept", "E1", "Pen", "blue ink only", "10.00", "4.00", "14.00"};
    // The running number counts item lines only: pens 1, text line blank, books 2. With
    // descriptions on, the first one replaces the name "Book" and the other two follow as rows of
    // their own, without number, code or quantity.
    const Case cases[] = {
        {"item names", 0, always + QStringList{"Book"}, {"hard cover", "OLDPEN", "GONEPEN", "99.00", "other group"},
         {"1|PEN|Pen|10.00", "||blue ink only|0.00", "2|BOOK|Book|4.00"}},
        {"item bill descriptions", 1, always + QStringList{"hard cover", "ruled A4", "ninety-six pages"},
         {"Book", "OLDPEN", "GONEPEN", "other group"},
         {"1|PEN|Pen|10.00", "||blue ink only|0.00", "2|BOOK|hard cover|4.00", "||ruled A4|", "||ninety-six pages|"}},
    };
    int printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE ZQConfigurations SET BillDetailDesc = ?", {c.billDescriptions});
        ASSERT_EQ(request->LoadRecord("PR0901"), 1);
        const QString file = answerPrintToPdf(ui, QStringLiteral("request%1.pdf").arg(c.billDescriptions));
        EXPECT_EQ(request->RecPrint(), 1);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
        const QStringList pages = ZQPdfPages(file);
        // Fatal rather than a plain expectation, because the next line indexes the first page.
        ASSERT_EQ(pages.size(), 1);
        ZQExpectPdfTexts(pages[0], c.present, c.absent);
        // The stored count must be 1 after the first run and 2 after the second, so loading the
        // record again in between must not reset it.
        EXPECT_EQ(num("SELECT PrintCount FROM ZQStkRequest WHERE DocNo = 'PR0901'"), ++printed);

        // The same rows as the table shows them.
        ASSERT_GT(request->OpenFormRowset("DocNo", "PR0901", "PR0901"), 0);
        ASSERT_EQ(request->ReOpenMainTable(0), 1);
        CZQTableItem t("MAIN_DETAIL", {"NO", "ITEMCODE", "ITEMNAME", "QTY", "PRIORITY"});
        ASSERT_EQ(request->TableData(&t, "MAIN_DETAIL"), 1);
        QStringList rows;
        for (int r = 0; r < t.GetRowCount(); ++r)
            rows << QStringList{t.GetData(r, "NO"), t.GetData(r, "ITEMCODE"), t.GetData(r, "ITEMNAME"), t.GetData(r, "QTY")}.join('|');
        EXPECT_EQ(rows, c.rows);
        // The report gets the priority as wording, not as the 0 that a newly typed line holds in
        // the grid.
        EXPECT_EQ(t.GetData(0, "PRIORITY"), ZQRes("STATUS_REQUEST2"));
    }
}

// Exercises the form's keys on an approved requisition. A key with nothing to do still returns
// true from HandleKey, so the evidence is in the dialogs and in the log, not in the return value.
TEST_P(PurchaseRequestTest, KeysShowTheApprovalsAndCheckPrices)
{
    ZQScriptedUi ui;
    keyRequest("PR0001");
    ASSERT_EQ(request->RecSave(), 1) << told(ui);
    approve("PR0001", "AP2");
    ASSERT_EQ(request->LoadRecord("PR0001"), 1);

    // F12 and the function-key menu list the approvals of the requisition.
    QStringList approvals;
    // Queues one answer that reads the approvals' number and item from the list, so it must be
    // called again before each opening. If some other dialog appears, it is cancelled and
    // approvals stays as it was.
    auto readList = [&] {
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CMyDlgDocMovement*>(d);
            if (!dlg)
                return int(IDCANCEL);
            approvals.clear();
            for (int i = 0; i < dlg->List()->topLevelItemCount(); ++i)
                approvals << dlg->List()->topLevelItem(i)->text(1) + QLatin1Char(' ') + dlg->List()->topLevelItem(i)->text(2);
            return int(IDOK);
        });
    };
    readList();
    EXPECT_TRUE(request->HandleKey(Qt::Key_F12, Qt::NoModifier));
    EXPECT_EQ(approvals, QStringList({"AP2 BOOK", "AP2 PEN"}));
    // The menu takes two answers in this order: the popup, where the first entry is chosen, and
    // then the list that entry opens.
    ui.AnswerModal([](QDialog* d) {
        auto* popup = qobject_cast<CBComboPopup*>(d);
        if (!popup)
            return int(IDCANCEL);
        popup->Choose(0);
        return int(IDOK);
    });
    // Emptied so that the size of 2 checked below cannot be left over from F12.
    approvals.clear();
    readList();
    EXPECT_EQ(request->ShowFunctionKeyMenu(QPoint(200, 200)), 0);
    EXPECT_EQ(approvals.size(), 2);

    // F6 opens the price check of the selected line; F5 alone and F7 do nothing.
    request->Grid()->Select(PR::ColQty, 0);
    QString checked;
    // Notes which item and unit the price check was opened for, then cancels it, so the line is
    // left alone.
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = dynamic_cast<CLIBDlgCheckPrice*>(d);
        if (!dlg)
            return int(IDCANCEL);
        checked = dlg->m_ItemCode + QLatin1Char(' ') + dlg->m_UnitCode;
        return int(IDCANCEL);
    });
    EXPECT_TRUE(request->HandleKey(Qt::Key_F6, Qt::NoModifier));
    EXPECT_EQ(checked, request->Grid()->GetData(PR::ColItem, 0) + " PCS");
    // The log must be empty before F5 and F7, since an empty log afterwards is what shows they did
    // nothing.
    ui.Clear();
    EXPECT_TRUE(request->HandleKey(Qt::Key_F5, Qt::NoModifier));
    EXPECT_TRUE(request->HandleKey(Qt::Key_F7, Qt::NoModifier));
    EXPECT_TRUE(ui.Log().empty());
    // Ctrl+F5 on an approved requisition is refused.
    EXPECT_TRUE(request->HandleKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_CANCEL"));
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("; ").toStdString();
}

// Types codes into an empty first row and compares the whole completed line with the expected one,
// along with any message. The second half checks that days wanted and date wanted are worked out
// from each other.
TEST_P(PurchaseRequestTest, LinesAreCompletedAsTheirCodesAreTyped)
{
    // A barcode of boxes of pens, a cap sold in pairs, an item that may not be ordered.
    exec("INSERT INTO ZQItemUnit (Code, Name) VALUES ('BOX', 'Box'), ('PR', 'Pair')");
    exec("INSERT INTO ZQBarCodeMaster (ItemCode, BarCode, UnitCode, ActiveStatus) VALUES ('PEN', '885001', 'BOX', 1)");
    item("CAP", "Cap", 0);
    // With these settings the line must take PR as its unit, where the pens take PCS.
    exec("UPDATE ZQItem SET UnitType = 2, OppositeUnit = 'PR' WHERE Code = 'CAP'");
    item("OLD", "Old pen", 0);
    // The value 1 bars the item from being ordered, the reverse of what the column's name
    // suggests.
    exec("UPDATE ZQItem SET CanMakePO = 1 WHERE Code = 'OLD'");
    struct Case {
        const char* typed;
        const char* line;    // code|name|unit|quantity|priority|barcode, or empty: no line
        const char* refusal; // the message, or nullptr
    };
    // "3*885001" is quantity, star, barcode: 3 boxes of pens, with the barcode kept in the shadow
    // column. A plain code gives quantity 1.00 and is found in lower case too. An unknown barcode
    // after a star leaves no line and no message, while an unknown or barred item code is refused
    // with one.
    const Case cases[] = {
        {"3*885001", "PEN|Pen|BOX|3|0|885001", nullptr},
        {"pen", "PEN|Pen|PCS|1.00|0|", nullptr},
        {"cap", "CAP|Cap|PR|1.00|0|", nullptr},
        {".", ".|||||", nullptr},
        {"2*999999", "", nullptr},
        {"NOSUCH", "", "NOT_SEEITEMCODE"},
        {"OLD", "", "NOT_SEEITEMCODE"},
    };
    CBInputListWnd* g = request->Grid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new script for each case, so LastMessage is empty unless this very code raised a
        // message.
        ZQScriptedUi ui;
        request->OnRecNew();
        request->GetDlgItemT<CBMergeEdit>(PR::IDC_DOCDATE)->SetData(QStringLiteral("01/03/2569"));
        typeRequestCell(PR::ColItem, 0, QString::fromLatin1(c.typed));
        // No line can mean no record at all or a row without an item code; both become an empty
        // string.
        const QString line = g->GetRecordCount() == 0 || g->GetData(PR::ColItem, 0).isEmpty()
                                 ? QString()
                                 : QStringList({g->GetData(PR::ColItem, 0), g->GetData(PR::ColName, 0), g->GetData(PR::ColUnit, 0),
                                                g->GetData(PR::ColQty, 0), g->GetData(PR::ColPriority, 0),
                                                g->GetShadowData(PR::ShBarCode, 0)})
                                       .join(QLatin1Char('|'));
        EXPECT_EQ(line, QString::fromLatin1(c.line));
        EXPECT_EQ(ui.LastMessage(), c.refusal ? ZQRes(c.refusal) : QString());
    }
    // Days wanted and the date wanted follow each other on an item's line only.
    request->OnRecNew();
    request->GetDlgItemT<CBMergeEdit>(PR::IDC_DOCDATE)->SetData(QStringLiteral("01/03/2569"));
    typeRequestCell(PR::ColItem, 0, "PEN");
    typeRequestCell(PR::ColWantDay, 0, "10");
    // The grid shows the date in the year style of the settings, so it is turned into database
    // form before comparing. 1 March plus 10 days is 11 March.
    EXPECT_EQ(ZQDocDateToDb(g->GetData(PR::ColWantDate, 0), ZQAppDocSettings().christianYear), "2026/03/11");
    typeRequestCell(PR::ColWantDate, 0, "2026/03/21");
    // Worked the other way round: from 1 March to 21 March is 20 days.
    EXPECT_EQ(g->GetData(PR::ColWantDay, 0), "20");
    typeRequestCell(PR::ColItem, 1, ".");
    typeRequestCell(PR::ColWantDay, 1, "5");
    EXPECT_TRUE(g->GetData(PR::ColWantDate, 1).isEmpty());
}

// Fills a requisition from the item lookups and from the other-details dialog instead of by
// typing, then saves it and checks what reached the rows. The five lines are pens, books, cap,
// books again and a text line.
TEST_P(PurchaseRequestTest, LinesFoundByTheLookupsAndTheirOtherDetails)
{
    ASSERT_TRUE(AddPickerSettings(db(), "ItemTransConfig", "ZQItem", {"Code", "Name1"}, false));
    item("CAP", "Cap", 0);
    exec("INSERT INTO ZQProject (Code, Name) VALUES ('P1', 'Project one')");
    exec("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Stores')");
    ZQScriptedUi ui;
    request->OnRecNew();
    request->SetDlgItemText(PR::IDC_DOCNO, QStringLiteral("PR0005"));
    request->GetDlgItemT<CBMergeEdit>(PR::IDC_DOCDATE)->SetData(QStringLiteral("01/03/2569"));
    CBInputListWnd* g = request->Grid();
    // Selects the item cell first, as the lookup fills the row the cursor is on. The Shift release
    // is sent whatever the modifiers were, so that a held Shift does not carry over into the next
    // lookup.
    auto pickKey = [&](int row, Qt::KeyboardModifiers mods) {
        g->Select(PR::ColItem, row);
        QTest::keyClick(g, Qt::Key_F4, mods);
        QTest::keyRelease(g, Qt::Key_Shift);
    };
    auto lines = [&] {
        QStringList out;
        for (int r = 0; r < g->GetRecordCount(); ++r)
            out << QStringList{g->GetData(PR::ColItem, r), g->GetData(PR::ColName, r), g->GetData(PR::ColUnit, r),
                               g->GetData(PR::ColQty, r)}
                       .join(QLatin1Char('|'));
        return out;
    };

    // Shift: several items; the first completes its line, the others give their code and name.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgFindGoods2*>(d);
        if (!dlg)
            return int(IDCANCEL);
        // The list is filled before the loop, which needs rows to tick. A code is looked for in
        // every column, so the test does not depend on the dialog's column order.
        dlg->FillItemList();
        for (int r = 0; r < dlg->List()->topLevelItemCount(); ++r)
            for (int c = 0; c < dlg->List()->columnCount(); ++c)
                if (QStringList({"PEN", "BOOK", "CAP"}).contains(dlg->List()->topLevelItem(r)->text(c)))
                    dlg->List()->topLevelItem(r)->setCheckState(0, Qt::Checked);
        dlg->GetDlgItemT<QAbstractButton>(1878)->click();
        return dlg->Result();
    });
    pickKey(0, Qt::ShiftModifier);
    // The second and third lines have no unit or quantity yet; the quantities are typed further
    // down, before saving.
    EXPECT_EQ(lines(), QStringList({"PEN|Pen|PCS|1.00", "BOOK|Book||", "CAP|Cap||"})) << told(ui);

    // Without Shift: one of the items that may be ordered.
    exec("UPDATE ZQItem SET CanMakePO = 1 WHERE Code = 'CAP'");
    QStringList offered;
    AnswerListChoice(ui, QStringLiteral("BOOK"), &offered);
    pickKey(3, Qt::NoModifier);
    EXPECT_EQ(offered, QStringList({"BOOK", "PEN"})) << "a cap may not be ordered";
    ASSERT_EQ(g->GetRecordCount(), 4);
    // The books were already on row 1; choosing them again makes a separate line and does not add
    // to the first.
    EXPECT_EQ(lines().at(3), "BOOK|Book|PCS|1.00");
    EXPECT_FALSE(request->GetDlgItemText(PR::IDC_STOCKTEXT).isEmpty()) << "the item's stock is shown";

    // Shift+F2: the line's other details; the department proposed is the header's.
    request->GetDlgItemT<CBMergeEdit>(PR::IDC_DEPART)->ReloadList();
    request->GetDlgItemT<CBMergeEdit>(PR::IDC_DEPART)->SetComboData(QStringLiteral("D1"));
    QString proposed;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = dynamic_cast<CPODlgOtherDetailStkRequest*>(d);
        if (!dlg)
            return int(IDCANCEL);
        // Read before anything is changed in the dialog, so this is what the form itself proposed.
        // The department is then left as it is, and D1 is expected in the saved line.
        proposed = ZQField(*dlg, CPODlgOtherDetailStkRequest::IDC_DEPART)->GetComboData() + QLatin1Char(' ') + dlg->windowTitle();
        ZQField(*dlg, CPODlgOtherDetailStkRequest::IDC_PROJECT)->SetComboData(QStringLiteral("P1"));
        dlg->SetDlgItemText(CPODlgOtherDetailStkRequest::IDC_COMMENT, QStringLiteral("for the front desk"));
        dlg->OnOK();
        return dlg->Result();
    });
    g->Select(PR::ColQty, 3);
    EXPECT_TRUE(request->HandleKey(Qt::Key_F2, Qt::ShiftModifier));
    EXPECT_EQ(proposed, "D1 BOOK / Book");
    // F2 without Shift, or on a line without an item, opens nothing.
    ui.Clear();
    EXPECT_TRUE(request->HandleKey(Qt::Key_F2, Qt::NoModifier));
    EXPECT_TRUE(ui.Log().empty());

    // The text line's comment is its text.
    typeRequestCell(PR::ColItem, 4, ".");
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = dynamic_cast<CPODlgOtherDetailStkRequest*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->SetDlgItemText(CPODlgOtherDetailStkRequest::IDC_COMMENT, QStringLiteral("wrap as gifts"));
        dlg->OnOK();
        return dlg->Result();
    });
    // Calls the details dialog for row 4 directly, without a key. On a text line the comment
    // entered must replace the wording in the name column.
    EXPECT_EQ(request->EditLineDetails(4), 1);
    EXPECT_EQ(g->GetData(PR::ColName, 4), "wrap as gifts");

    // Rows 1 and 2 came from the multiple choice without a quantity, and an item line with none
    // would be refused by RecSave.
    for (int r = 1; r < 3; ++r)
        typeRequestCell(PR::ColQty, r, "2");
    ASSERT_EQ(request->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT ProjectCode || '/' || MyDescription || '/' || DepartCode FROM ZQStkRequestSub"
                     " WHERE DocNo = 'PR0005' AND LineNumber = 3"),
              "P1/for the front desk/D1");
    EXPECT_EQ(scalar("SELECT ItemName || '/' || MyDescription FROM ZQStkRequestSub WHERE DocNo = 'PR0005' AND LineNumber = 4"),
              "wrap as gifts/wrap as gifts");
    EXPECT_EQ(count("ZQStkRequestSub", "DocNo = 'PR0005'"), 5);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("; ").toStdString();
}

// Sends the approval notice to a mail server run by the test and checks who receives it and which
// requisitions it lists, first with none waiting and then with two of four.
TEST_P(PurchaseRequestTest, ApprovalNoticeMailsTheRequisitionsWaitingForApproval)
{
    ZQTestSmtpServer smtp;
    QString why;
    ASSERT_TRUE(smtp.Start({}, &why)) << why.toStdString();
    exec("UPDATE ZQConfigurations SET MailSMTP = '127.0.0.1', MailPOP3 = '127.0.0.1', MailFrom = 'buying@zq.test'");
    // Only users with POApprove set are to be written to, so boss gets the mail and clerk does
    // not.
    exec("INSERT INTO ZQMailConfig (UserName, EmailAddress, POApprove) VALUES ('boss', 'boss@zq.test', 1), ('clerk', 'clerk@zq.test', 0)");
    exec("INSERT INTO ZQSale (Code, Name) VALUES ('E1', 'Somchai')");
    exec("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Stores')");
    // The port is taken from the server once it has started and is handed to the form, so the mail
    // goes to the test and nowhere else.
    request->SmtpPort = smtp.Port();
    for (int id : {PR::IDC_DEPART, PR::IDC_REQUESTER})
        request->GetDlgItemT<CBMergeEdit>(id)->ReloadList();
    ZQScriptedUi ui;

    // None waiting: nothing is sent.
    EXPECT_TRUE(request->OnCommand(PR::CMD_APPROVAL_NOTICE));
    EXPECT_EQ(ui.LastMessage(), ZQRes("NO_DOCMENT_APPROVE"));
    EXPECT_TRUE(smtp.Received().isEmpty());

    // Waiting: PR0002 (1 March) and PR0001 (2 March); PR0003 is approved, PR0004 cancelled.
    const struct {
        const char* no;
        const char* date;
    } requests[] = {{"PR0001", "02/03/2569"}, {"PR0002", "01/03/2569"}, {"PR0003", "01/03/2569"}, {"PR0004", "01/03/2569"}};
    // keyRequest dates each requisition 1 March, and the date is then overwritten. PR0001 gets a
    // later day than PR0002, so that order by date and order by number differ.
    for (const auto& r : requests) {
        keyRequest(QString::fromLatin1(r.no));
        request->GetDlgItemT<CBMergeEdit>(PR::IDC_DOCDATE)->SetData(QString::fromLatin1(r.date));
        request->GetDlgItemT<CBMergeEdit>(PR::IDC_DEPART)->SetComboData(QStringLiteral("D1"));
        request->GetDlgItemT<CBMergeEdit>(PR::IDC_REQUESTER)->SetComboData(QStringLiteral("E1"));
        ASSERT_EQ(request->RecSave(), 1) << told(ui);
    }
    // Approved and cancelled only after saving, as approve() copies the stored lines.
    approve("PR0003", "AP3");
    exec("UPDATE ZQStkRequest SET IsCancel = 1 WHERE DocNo = 'PR0004'");
    // The form is put on a blank record first, so the notice has to find the waiting requisitions
    // in the database and not on the screen.
    request->OnRecNew();
    ui.Clear();
    EXPECT_TRUE(request->OnCommand(PR::CMD_APPROVAL_NOTICE));
    EXPECT_EQ(ui.LastMessage(), "Message Sent Successfully");
    const QList<QJsonObject> got = smtp.Received();
    // One mail covers both requisitions; they are not sent one by one.
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(ZQTestSmtpServer::Strings(got[0][QLatin1String("rcpt")]), QStringList{"boss@zq.test"});
    EXPECT_EQ(got[0][QLatin1String("subject")].toString(), ZQRes("LIST") + ZQRes("STKREQUESTNO"));
    const QString line = ZQRes("DOCNO") + " [%1] " + ZQRes("USER_REQUEST") + " [Somchai] " + ZQRes("DEPART") + " [Stores]";
    // PR0002 of 1 March stands before PR0001 of 2 March, so the list goes by date. One outer pair
    // of brackets encloses both lines, and trimming makes the line ends after the body irrelevant.
    EXPECT_EQ(got[0][QLatin1String("body")].toString().trimmed(),
              ZQRes("STKREQUESTNO") + " \n[" + line.arg("PR0002") + "\n" + line.arg("PR0001") + "]");
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("; ").toStdString();
}

// Tests written with TEST_P run only for the parameters of an instantiation; without this line the
// bodies above would compile but never run.
ZQ_INSTANTIATE_DB_TEST(PurchaseRequestTest);

} // namespace
