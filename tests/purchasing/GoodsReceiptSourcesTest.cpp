// Goods received from the other documents of a supplier, as a storekeeper
// takes them: a debt set-up entered before its goods came (received whole,
// then in part by two receipts, more than is left refused), single order
// lines picked item by item, and order lines divided over two warehouses.
// After each save what the sources still wait for and the stock.

#include "CBComboPopup.h"
#include "CBMergeEdit.h"
#include "CPODlgGRByWarehouse.h"
#include "CPODlgHistoryPurchase.h"
#include "CPOFrmAdjGRStatus.h"
#include "CPODlgOtherDetailReceive.h"
#include "CPODlgSelectPOItem.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "PurchaseFixture.h"
#include "ZQLedgerCheck.h"
#include "ZQTestPicker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

using GR = CPOFrmGoodsReceive;
using IR = CPOFrmInvoiceReceive;

// Fixture for the receipts side of purchasing: it adds one open goods receipt form to the base
// fixture, whose purchase order form, database and UI helpers the tests also use. The helpers key
// the source documents and read back, as short strings or numbers, what those documents still wait
// for, so a test can compare a whole state in one line.
class GoodsReceiptSourcesTest : public PurchaseFixture {
protected:
    void SetUp() override
    {
        // The base comes first, since the inserts below need the database it sets up.
        PurchaseFixture::SetUp();
        // A skip or a fatal failure inside the base SetUp ends only that function. Without this
        // check the inserts and the form would still be run. gr then stays null, which the reset
        // in TearDown accepts.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A second warehouse with its own shelf, for dividing an order line. Both rows are stored
        // before the form is made, so whatever the form reads in InitialUpdate already finds them.
        exec("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH2', 'Second')");
        exec("INSERT INTO ZQShelf (Code, Name, WHCode) VALUES ('S2', 'Shelf 2', 'WH2')");
        gr = std::make_unique<GR>();
        gr->InitialUpdate();
    }
    void TearDown() override
    {
        // The form is destroyed before the base fixture is torn down, the reverse of SetUp. Left
        // to the member's destructor, it would outlive that teardown.
        gr.reset();
        PurchaseFixture::TearDown();
    }

    void grHeader(const QString& no)
    {
        // Starting a new record empties the form, lines included, so it has to come before the
        // fields are filled.
        gr->OnRecNew();
        gr->SetDlgItemText(GR::IDC_DOCNO, no);
        // The year is keyed in the Buddhist era: 2569 less 543 is 2026, so this is 12 March 2026.
        // Order expiry dates in the tests are measured against this day.
        gr->GetDlgItemT<CBMergeEdit>(GR::IDC_DOCDATE)->SetData(QStringLiteral("12/03/2569"));
        ZQFormDriver::TypeField(gr->GetDlgItemT<CBMergeEdit>(GR::IDC_SUPPLIER), QStringLiteral("S1"));
    }
    // IR1: the supplier's bill for 10 pens and 4 books whose goods have not come.
    void debtSetupBeforeGoods()
    {
        ZQScriptedUi ui;
        // A form of its own that lives just for this helper, so the receipt open in gr is not
        // touched.
        IR ir;
        ir.InitialUpdate();
        ir.OnRecNew();
        ir.SetDlgItemText(IR::IDC_DOCNO, QStringLiteral("IR1"));
        ir.GetDlgItemT<CBMergeEdit>(IR::IDC_DOCDATE)->SetData(QStringLiteral("10/03/2569"));
        ZQFormDriver::TypeField(ir.GetDlgItemT<CBMergeEdit>(IR::IDC_SUPPLIER), QStringLiteral("S1"));
        ZQFormDriver::TypeField(ir.GetDlgItemT<CBMergeEdit>(IR::IDC_TAXNO), QStringLiteral("TI-IR1"));
        const char* const lines[][2] = {{"PEN", "10"}, {"BOOK", "4"}};
        for (int row = 0; row < 2; ++row) {
            // The lines are typed and name no receipt, so the set-up starts out waiting for its
            // full quantities, 10 and 4. The item goes in before its quantity.
            ZQFormDriver::TypeCell(ir.Grid(), IR::ColItem, row, lines[row][0]);
            ZQFormDriver::TypeCell(ir.Grid(), IR::ColQty, row, lines[row][1]);
        }
        // A fatal assertion needs a void function and ends this helper alone, not the test that
        // called it.
        ASSERT_EQ(ir.RecSave(), 1) << told(ui);
    }
    // What each line of IR1 still waits for, and its GRBillStatus.
    QString setupLeft()
    {
        // Builds one string from the lines in their order and the header's status: "10 4 / 0" is
        // 10 pens and 4 books still to come with the set-up open, "0 0 / 1" is everything
        // received.
        QStringList out;
        CQRowset rs(&db());
        // A query that fails gives a text no expected value equals, so the comparison fails and
        // shows the reason.
        if (!rs.Open(QStringLiteral("SELECT CNQty FROM ZQIRSub WHERE DocNo = 'IR1' ORDER BY LineNumber")))
            return QStringLiteral("cannot read");
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QString::number(rs.GetFieldValueDouble(1));
        return out.join(' ') + " / " + scalar("SELECT GRBillStatus FROM ZQAPInvoice WHERE DocNo = 'IR1'");
    }
    double stock(const char* item, const char* wh)
    {
        // A sum over no rows is NULL; COALESCE turns it into 0, so an item that has no stock row
        // in the warehouse reads as zero. Several rows of one warehouse are added together.
        return num("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?", {item, wh});
    }
    // Returns the cell's text, not a number, so "4" and "4.00" differ in a comparison.
    QString grCell(int col, int row) const { return gr->Grid()->GetData(col, row); }
    void expectSound(const std::string& when)
    {
        // The ledger check returns a list of what does not agree; an empty list is the good
        // result. The step's name in the message tells which save broke it.
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
    }
    // PO1: 10 pens and 4 books of supplier S1.
    void orderPO1()
    {
        ZQScriptedUi ui;
        keyHeader("PO1");
        typeCell(PO::ColItem, 0, "PEN");
        typeCell(PO::ColQty, 0, "10");
        typeCell(PO::ColItem, 1, "BOOK");
        typeCell(PO::ColQty, 1, "4");
        ASSERT_EQ(form->RecSave(), 1) << told(ui);
    }
    double orderLeft(int line)
    {
        return num("SELECT RemainQty FROM ZQPurchaseOrderSub WHERE DocNo = 'PO1' AND LineNumber = ?", {line});
    }

    std::unique_ptr<GR> gr;
};

// One running story in which each step starts from what the last one left. IR1 goes from 10 and 4
// to nothing (GR1), back to 10 and 4 (GR1 deleted), to 4 and 0 (GR3), to nothing (GR4), and back
// to 4 and 0 (GR4 cancelled). Moving a step changes the numbers expected after it.
TEST_P(GoodsReceiptSourcesTest, DebtSetupReceivedWholeThenInPartsAndNeverTwice)
{
    debtSetupBeforeGoods();
    EXPECT_EQ(setupLeft(), "10 4 / 0");
    ZQScriptedUi ui;

    // Taken whole: its lines replace the typed one, and keep what the set-up bills.
    grHeader("GR1");
    // This typed line is there to be replaced: were it kept, the grid would hold three records
    // below instead of two.
    ZQFormDriver::TypeCell(gr->Grid(), GR::ColItem, 0, "PEN");
    QStringList offered;
    // The answer is queued before the call, because TakeDebtSetup opens the picker and returns
    // after it has closed.
    AnswerPicker(ui, {"IR1"}, &offered);
    EXPECT_EQ(gr->TakeDebtSetup(), 2) << told(ui);
    EXPECT_EQ(offered, QStringList{"IR1"});
    ASSERT_EQ(gr->Grid()->GetRecordCount(), 2);
    EXPECT_EQ(QStringList({grCell(GR::ColItem, 0), grCell(GR::ColQty, 0), grCell(GR::ColRef, 0)}).join('|'), "PEN|10.00|IR1");
    // 4 books at 20.
    EXPECT_EQ(grCell(GR::ColAmount, 1), "80.00");
    // The lowest bit of the column style is set while the column is free and clear while it is
    // held. The same bit is read again after the load and after the delete.
    EXPECT_EQ(gr->Grid()->GetColStyle(GR::ColQty) & 1, 0) << "the quantity is the set-up's";
    EXPECT_FALSE(gr->GetDlgItem(GR::IDC_SUPPLIER)->isEnabled());
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    EXPECT_EQ(setupLeft(), "0 0 / 1");
    // A third status beside 0 (open) and 1 (billed in full), kept for receipts whose bill was
    // there first.
    EXPECT_EQ(scalar("SELECT GRBillStatus FROM ZQAPInvoice WHERE DocNo = 'GR1'"), "2") << "invoiced before it came";
    EXPECT_DOUBLE_EQ(stock("PEN", "WH1"), 10);
    expectSound("taken whole");

    // Nothing is left to offer.
    grHeader("GR2");
    offered.clear();
    // IR1 has nothing left on either line, so no line comes in.
    EXPECT_EQ(gr->TakeDebtSetup(), 0);
    EXPECT_TRUE(offered.isEmpty());

    // GR1 deleted: the set-up waits for all of it again; the columns are free again.
    ASSERT_EQ(gr->LoadRecord("GR1"), 1);
    // The lock has to follow from the stored document, since GR2's header was opened in between.
    EXPECT_EQ(gr->Grid()->GetColStyle(GR::ColQty) & 1, 0) << "a loaded receipt of a set-up keeps its quantities";
    // Answers the question RecDelete asks before it removes the receipt.
    ui.Answer(IDYES);
    ASSERT_EQ(gr->RecDelete(), 1) << told(ui);
    EXPECT_EQ(setupLeft(), "10 4 / 0");
    EXPECT_NE(gr->Grid()->GetColStyle(GR::ColQty) & 1, 0);
    EXPECT_DOUBLE_EQ(stock("PEN", "WH1"), 0);

    // Six pens now, the rest later.
    grHeader("GR3");
    AnswerPicker(ui, {"IR1"});
    ASSERT_EQ(gr->TakeDebtSetup(), 2);
    // SetData writes the cell directly although the column is held, and RecalcLine is then called
    // by hand so that the line's amount follows the new quantity.
    gr->Grid()->SetData(QStringLiteral("6"), GR::ColQty, 0);
    gr->RecalcLine(0, GR::ColQty);
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    // 10 less 6 leaves 4 pens, and the 4 books came in full. One open line is enough to keep the
    // status at 0.
    EXPECT_EQ(setupLeft(), "4 0 / 0");
    grHeader("GR4");
    AnswerPicker(ui, {"IR1"});
    ASSERT_EQ(gr->TakeDebtSetup(), 1) << "only the pens are still to come";
    EXPECT_EQ(grCell(GR::ColQty, 0), "4.00");
    // 4 pens at 6, not the 60.00 of the billed line.
    EXPECT_EQ(grCell(GR::ColAmount, 0), "24.00") << "what is left, priced again";

    // One more than is left is refused, and nothing of it stays.
    gr->Grid()->SetData(QStringLiteral("5"), GR::ColQty, 0);
    gr->RecalcLine(0, GR::ColQty);
    // Drops the earlier messages, so the one looked for below must come from this save.
    ui.Clear();
    EXPECT_EQ(gr->RecSave(), 0);
    EXPECT_TRUE(ui.Messages().contains(ZQRes("RECEIVE_MORE_THAN_IR"))) << told(ui);
    // The refused save leaves neither a header nor a changed source: it is undone as a whole.
    EXPECT_EQ(count("ZQAPInvoice", "DocNo = 'GR4'"), 0);
    EXPECT_EQ(setupLeft(), "4 0 / 0");
    // The form still holds the refused receipt, so correcting the quantity is enough to save it
    // under the same number.
    gr->Grid()->SetData(QStringLiteral("4"), GR::ColQty, 0);
    gr->RecalcLine(0, GR::ColQty);
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    EXPECT_EQ(setupLeft(), "0 0 / 1");
    // 6 from GR3 and 4 from GR4.
    EXPECT_DOUBLE_EQ(stock("PEN", "WH1"), 10);

    // A cancel gives back what the receipt received.
    ASSERT_EQ(gr->LoadRecord("GR4"), 1);
    // A cancel wants the word YES typed, where the delete above was answered with a button.
    ui.AnswerText(QStringLiteral("YES"));
    gr->OnCommand(GR::CMD_CANCEL);
    // The 4 pens of GR4 return; the 6 pens and 4 books of GR3 stay received.
    EXPECT_EQ(setupLeft(), "4 0 / 0") << told(ui);
    expectSound("in parts");
}

// Picks single lines of an order through the item dialog and checks two things apart: which lines
// the dialog offers, and what reaches the receipt and the order afterwards.
TEST_P(GoodsReceiptSourcesTest, OrderLinesPickedItemByItem)
{
    orderPO1();
    ZQScriptedUi ui;
    grHeader("GR1");
    ZQFormDriver::TypeCell(gr->Grid(), GR::ColItem, 0, "PEN");
    ZQFormDriver::TypeCell(gr->Grid(), GR::ColQty, 0, "1");
    QStringList listed;
    // Queues the answer for the next item dialog. The handler runs later, inside PickOrderLines,
    // when pick has already returned; it therefore copies item and tick and refers to listed,
    // which belongs to the test.
    auto pick = [&](const char* item, bool tick) {
        ui.AnswerModal([&listed, item, tick](QDialog* d) {
            auto* dlg = dynamic_cast<CPODlgSelectPOItem*>(d);
            // Another kind of window is cancelled, which shows up as a wrong count in the checks
            // that follow.
            if (!dlg)
                return int(IDCANCEL);
            dlg->ChooseItem(QString::fromLatin1(item));
            // Emptied just before reading, so listed holds the lines of the latest dialog, written
            // as order/line/quantity left, for example "PO1/1/4.00".
            listed.clear();
            for (int r = 0; r < dlg->List()->GetRecordCount(); ++r)
                listed << dlg->List()->GetData(CPODlgSelectPOItem::ColOrder, r) + "/"
                              + dlg->List()->GetData(CPODlgSelectPOItem::ColLine, r) + "/"
                              + dlg->List()->GetData(CPODlgSelectPOItem::ColRemain, r);
            if (tick)
                dlg->SelectAll(true);
            // OK is pressed even with nothing ticked, so that case tests an empty choice and not a
            // cancel.
            dlg->OnOK();
            return dlg->Result();
        });
    };
    // The pens are on the receipt already: none offered, until the dialog's list is cleared.
    pick("PEN", true);
    EXPECT_EQ(gr->PickOrderLines(), 0);
    EXPECT_TRUE(listed.isEmpty());
    // Stays -1 if the dialog does not open, which tells that apart from an empty list.
    int afterClear = -1;
    ui.AnswerModal([&afterClear](QDialog* d) {
        auto* dlg = dynamic_cast<CPODlgSelectPOItem*>(d);
        if (!dlg)
            return int(IDCANCEL);
        // After the clear the dialog no longer leaves out the items already on the receipt, and
        // the pens' order line appears.
        dlg->ClearData();
        dlg->ChooseItem(QStringLiteral("PEN"));
        afterClear = dlg->List()->GetRecordCount();
        dlg->OnCancel();
        return dlg->Result();
    });
    EXPECT_EQ(gr->PickOrderLines(), 0) << "Cancel takes nothing";
    EXPECT_EQ(afterClear, 1);
    // The books' line of PO1, taken as the order has it.
    pick("BOOK", true);
    EXPECT_EQ(gr->PickOrderLines(), 1) << told(ui);
    EXPECT_EQ(listed, QStringList{"PO1/1/4.00"});
    ASSERT_EQ(gr->Grid()->GetRecordCount(), 2);
    // The picked line is added behind the typed pens, unlike a debt set-up, which replaces the
    // lines.
    EXPECT_EQ(QStringList({grCell(GR::ColItem, 1), grCell(GR::ColQty, 1), grCell(GR::ColRef, 1)}).join('|'), "BOOK|4.00|PO1");
    EXPECT_TRUE(gr->GetDlgItem(GR::IDC_SUPPLIER)->isEnabled()) << "picking leaves the header alone";
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    // The books' 4 are received in full: 4 less 4.
    EXPECT_DOUBLE_EQ(orderLeft(1), 0);
    EXPECT_DOUBLE_EQ(orderLeft(0), 10) << "the typed pens took nothing of the order";

    // Nothing ticked, and no supplier: nothing added.
    grHeader("GR2");
    pick("PEN", false);
    EXPECT_EQ(gr->PickOrderLines(), 0);
    // GR2 has no pens of its own yet, so their order line is offered with its full 10.
    EXPECT_EQ(listed, QStringList{"PO1/0/10.00"});
    EXPECT_EQ(gr->Grid()->GetRecordCount(), 0);
    // A new record without grHeader has no supplier; the pick is then refused with a message and
    // no dialog answer is needed.
    gr->OnRecNew();
    ui.Clear();
    EXPECT_EQ(gr->PickOrderLines(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("BEFORE_ARCODE_PO"));
}

// Divides the 10 pens of PO1 into 6 for WH1 and 4 for WH2 and follows both rows through the
// receipt to the order and the stock.
TEST_P(GoodsReceiptSourcesTest, OrderLineDividedOverTwoWarehouses)
{
    orderPO1();
    ZQScriptedUi ui;
    grHeader("GR1");
    using W = CPODlgGRByWarehouse;
    // PO2 expired before the receipt, PO3 cancelled: only PO1 is offered.
    exec("INSERT INTO ZQPurchaseOrder (DocNo, DocDate, ApCode, BillStatus, IsCancel, ExpireDate, IsCompleteSave) VALUES"
         " ('PO2', '2026/03/01', 'S1', 0, 0, '2026/03/05', 1), ('PO3', '2026/03/01', 'S1', 0, 1, NULL, 1)");
    // Stores the settings of the order picker, its table and two columns, before the dialog's
    // order lookup is used.
    ASSERT_TRUE(AddPickerSettings(db(), QStringLiteral("POConfig"), QStringLiteral("ZQPurchaseOrder"), {"DocNo", "DocDate"}));
    QStringList firstRows, offered;
    ui.AnswerModal([&firstRows, &ui, &offered](QDialog* d) {
        // The order list opens from within this dialog, during OnOrderNoLookup, so its answer is
        // queued here, ahead of that call.
        AnswerListChoice(ui, QStringLiteral("PO1"), &offered);
        auto* dlg = dynamic_cast<W*>(d);
        if (!dlg)
            return int(IDCANCEL);
        dlg->OnOrderNoLookup();
        EXPECT_EQ(dlg->m_OrderNo, "PO1");
        CBInputListWnd* o = dlg->OrderLines();
        // Choosing the order number also brings in its lines, pens at row 0 and books at row 1.
        EXPECT_EQ(o->GetRecordCount(), 2);
        // The pens into two rows, F5 pressed.
        o->SetData(QStringLiteral("TRUE"), W::OTick, 0);
        // The count says over how many warehouse rows the ticked line is spread.
        o->SetData(QStringLiteral("2"), W::OCount, 0);
        dlg->InsertWarehouseRows();
        CBInputListWnd* r = dlg->Receipt();
        // Notes the rows as InsertWarehouseRows made them, before anything is typed: warehouse,
        // quantity and the hidden net amount.
        for (int i = 0; i < r->GetRecordCount(); ++i)
            firstRows << r->GetComboData(W::RWH, i) + "|" + r->GetData(W::RQty, i) + "|" + r->GetShadowData(W::HNetAmount, i);
        // The storekeeper completes both rows: 6 into the main warehouse, 4 into the second.
        r->SetData(QStringLiteral("6"), W::RQty, 0);
        dlg->RecalcReceiptRow(0);
        // The second row comes without a place, so both warehouse and shelf are given; they are
        // the ones SetUp stored.
        r->SetData(QStringLiteral("WH2"), W::RWH, 1);
        r->SetData(QStringLiteral("S2"), W::RShelf, 1);
        r->SetData(QStringLiteral("4"), W::RQty, 1);
        dlg->RecalcReceiptRow(1);
        // 4 pens at 6; the price came along from the order line.
        EXPECT_EQ(r->GetData(W::RAmount, 1), "24.00");
        dlg->OnOK();
        return dlg->Result();
    });
    EXPECT_EQ(gr->ReceiveByWarehouse(), 2) << told(ui);
    EXPECT_EQ(offered, QStringList{"PO1"});
    EXPECT_EQ(firstRows, QStringList({"WH1||0.0", "||0.0"})) << "the first row at the order's place, quantities to type";
    ASSERT_EQ(gr->Grid()->GetRecordCount(), 2);
    // The quantity reads "4" and not "4.00": it arrives as it was written in the dialog.
    EXPECT_EQ(QStringList({grCell(GR::ColWH, 1), grCell(GR::ColQty, 1), grCell(GR::ColAmount, 1), grCell(GR::ColRef, 1)}).join('|'),
              "WH2|4|24.00|PO1");
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    // Both receipt rows count against the same order line: 10 less 6 less 4.
    EXPECT_DOUBLE_EQ(orderLeft(0), 0) << "both rows received the pens' line";
    // The books were not ticked, so their line still waits for all 4.
    EXPECT_DOUBLE_EQ(orderLeft(1), 4);
    EXPECT_DOUBLE_EQ(stock("PEN", "WH1"), 6);
    EXPECT_DOUBLE_EQ(stock("PEN", "WH2"), 4);
    expectSound("by warehouse");

    // Cancelled dialog: nothing added.
    grHeader("GR2");
    ui.AnswerModal(IDCANCEL);
    EXPECT_EQ(gr->ReceiveByWarehouse(), 0);
    EXPECT_EQ(gr->Grid()->GetRecordCount(), 0);
}

// Amounts that include VAT lose it only under the supplier's tax invoice: at
// 7% a row of 107 is 100 net with a tax invoice number, and stays 107 without
// one (a goods receipt has none), as the purchase's own lines do.
TEST_P(GoodsReceiptSourcesTest, ByWarehouseTheVatLeavesTheNetOnlyUnderATaxInvoice)
{
    orderPO1();
    ASSERT_TRUE(AddPickerSettings(db(), QStringLiteral("POConfig"), QStringLiteral("ZQPurchaseOrder"), {"DocNo", "DocDate"}));
    grHeader("GR1");
    using W = CPODlgGRByWarehouse;
    // The same row is worked out twice, with the tax invoice number as the one difference.
    for (const auto& [taxNo, net] : {std::pair{"", 107.0}, std::pair{"TX-1", 100.0}}) {
        SCOPED_TRACE(taxNo);
        ZQScriptedUi ui;
        // A value no net amount here can have, so a dialog that did not run fails the comparison.
        double seen = -1;
        ui.AnswerModal([&ui, &seen](QDialog* d) {
            AnswerListChoice(ui, QStringLiteral("PO1"));
            auto* dlg = dynamic_cast<W*>(d);
            if (!dlg)
                return int(IDCANCEL);
            dlg->OnOrderNoLookup();
            dlg->OrderLines()->SetData(QStringLiteral("TRUE"), W::OTick, 0);
            dlg->OrderLines()->SetData(QStringLiteral("1"), W::OCount, 0);
            dlg->InsertWarehouseRows();
            CBInputListWnd* r = dlg->Receipt();
            // Takes the place of the order's price of 6: 10 at 10.70 make 107.00, and 107 x 100 /
            // 107 is 100 without the 7% VAT.
            r->SetData(QStringLiteral("10.70"), W::RPrice, 0);
            r->SetData(QStringLiteral("10"), W::RQty, 0);
            dlg->RecalcReceiptRow(0);
            // The amount shown keeps its VAT in both rounds; what differs is the hidden net amount
            // read next.
            EXPECT_EQ(r->GetData(W::RAmount, 0), "107.00");
            seen = MoneyValue(r->GetShadowData(W::HNetAmount, 0), 2);
            // Cancelled, so the round adds nothing to the receipt or the order and the second
            // starts from the same order line.
            return int(IDCANCEL);
        });
        // The dialog is opened directly, not through ReceiveByWarehouse, so that the tax type,
        // rate and invoice number can be set by the test.
        W dlg(gr.get());
        dlg.m_ApCode = QStringLiteral("S1");
        // The same day as in grHeader, written as the database has it: year first, in the common
        // era.
        dlg.m_DocDate = QStringLiteral("2026/03/12");
        dlg.m_TaxType = 1;
        dlg.m_TaxRate = 7;
        dlg.m_TaxNo = QString::fromLatin1(taxNo);
        dlg.DoModal();
        EXPECT_DOUBLE_EQ(seen, net);
    }
}

TEST_P(GoodsReceiptSourcesTest, KeysOpenTheSourcesAndTheLinesDialogs)
{
    ZQScriptedUi ui;
    // Sends one key to the form and returns what the user was told. The messages are cleared
    // first, so a key that says nothing cannot pass on the words of the one before; sendEvent
    // returns once the key has been handled.
    auto press = [&](int key, Qt::KeyboardModifiers mods) {
        ui.Clear();
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(gr.get(), &e);
        return ui.LastMessage();
    };
    // Without a supplier each source is refused with its own words.
    gr->OnRecNew();
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        const char* told;
    } sources[] = {{Qt::Key_F3, Qt::ShiftModifier, "PLEASEINSERTDATAINAPCODE"},
                   {Qt::Key_F3, Qt::ControlModifier, "PLEASEINSERTDATAINAPCODE"},
                   {Qt::Key_F6, Qt::ShiftModifier, "PLEASEINSERTDATAINAPCODE"},
                   {Qt::Key_F7, Qt::ShiftModifier, "BEFORE_ARCODE_PO"},
                   {Qt::Key_F12, Qt::ControlModifier, "SET_CURSER_ITEM"}};
    for (const auto& k : sources)
        EXPECT_EQ(press(k.key, k.mods), ZQRes(QString::fromLatin1(k.told))) << k.told;
    // On a line: Shift+F2 its details, Ctrl+F12 its history.
    grHeader("GR1");
    ZQFormDriver::TypeCell(gr->Grid(), GR::ColItem, 0, "PEN");
    // Both keys work on the selected line, so the line with the pens is selected first.
    gr->Grid()->Select(GR::ColItem, 0);
    QStringList opened;
    // One answer for each of the two dialogs. Each notes its class name, so the list also shows
    // the order in which they opened.
    for (int i = 0; i < 2; ++i)
        ui.AnswerModal([&opened](QDialog* d) {
            opened << QString::fromLatin1(d->metaObject()->className());
            return int(IDCANCEL);
        });
    QKeyEvent details(QEvent::KeyPress, Qt::Key_F2, Qt::ShiftModifier);
    QApplication::sendEvent(gr.get(), &details);
    QKeyEvent history(QEvent::KeyPress, Qt::Key_F12, Qt::ControlModifier);
    QApplication::sendEvent(gr.get(), &history);
    EXPECT_EQ(opened, QStringList({"CPODlgOtherDetailReceive", "CPODlgHistoryPurchase"}));
}

TEST_P(GoodsReceiptSourcesTest, ActionMenuAndLineDetails)
{
    ZQScriptedUi ui;
    grHeader("GR1");
    ZQFormDriver::TypeCell(gr->Grid(), GR::ColItem, 0, "PEN");
    ZQFormDriver::TypeCell(gr->Grid(), GR::ColQty, 0, "2");
    // A fixed number of entries, because Choose below picks by position: a new entry in the menu
    // can move the history away from 9.
    EXPECT_EQ(GR::ActionMenuTexts().size(), 12);
    // The menu's history entry opens the item's purchase history.
    ui.AnswerModal([](QDialog* d) {
        auto* popup = qobject_cast<CBComboPopup*>(d);
        if (!popup)
            return int(IDCANCEL);
        popup->Choose(9);
        return int(IDOK);
    });
    bool history = false;
    ui.AnswerModal([&history](QDialog* d) {
        // className returns a plain C string; comparing it with a QByteArray compares the text,
        // not the addresses.
        history = d->metaObject()->className() == QByteArray("CPODlgHistoryPurchase");
        return int(IDCANCEL);
    });
    gr->Grid()->Select(GR::ColItem, 0);
    // Returns the chosen entry. The popup takes the first queued answer and the history dialog,
    // opened before this call returns, the second.
    EXPECT_EQ(gr->ShowActionMenu(QPoint(300, 300)), 9);
    EXPECT_TRUE(history);

    // The line's details: its receive status and department saved with the line.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = dynamic_cast<CPODlgOtherDetailReceive*>(d);
        if (!dlg)
            return int(IDCANCEL);
        ZQFormDriver::Choose(dlg->GetDlgItemT<CBMergeEdit>(CPODlgOtherDetailReceive::IDC_STATUS_RECEIVE), 2);
        dlg->SetDlgItemText(CBILLDlgLineOther::IDC_COMMENT, QStringLiteral("two extra"));
        // OnOK accepts what was entered in the dialog; returning the result without it would skip
        // that step.
        dlg->OnOK();
        return dlg->Result();
    });
    EXPECT_EQ(gr->EditLineDetails(0), 1);
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    // The details go into the database with the line when the receipt is saved: entry 2 of the
    // status list and the comment.
    EXPECT_EQ(scalar("SELECT StatusReceive || '/' || MyDescription FROM ZQAPInvoiceSub WHERE DocNo = 'GR1'"), "2/two extra");
    // An answer left over would mean that an expected window did not open.
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_P(GoodsReceiptSourcesTest, SuppliersItemsFoundSeveralAtOnce)
{
    ZQScriptedUi ui;
    // Switches the line's item search to the supplier's own items, which is why it asks for a
    // supplier first.
    exec("UPDATE ZQConfigurations SET BuyItemSupplier = 1");
    gr->OnRecNew();
    gr->FindLineItems(GR::ColItem, 0, Qt::NoModifier);
    EXPECT_EQ(ui.LastMessage(), ZQRes("PLEASE_INSERT_AP"));
    grHeader("GR1");
    QStringList offered;
    AnswerPicker(ui, {"BOOK", "PEN"}, &offered);
    gr->Grid()->Select(GR::ColItem, 0);
    // One search started on row 0 fills as many rows as items were ticked.
    gr->FindLineItems(GR::ColItem, 0, Qt::NoModifier);
    EXPECT_EQ(offered, QStringList({"BOOK", "PEN"}));
    ASSERT_EQ(gr->Grid()->GetRecordCount(), 2) << told(ui);
    // The items bring their prices, 20 for a book and 6 for a pen.
    EXPECT_EQ(QStringList({grCell(GR::ColItem, 0), grCell(GR::ColPrice, 0), grCell(GR::ColItem, 1), grCell(GR::ColPrice, 1)}).join('|'),
              "BOOK|20.00|PEN|6.00");
    // No quantity was typed; the lines are saved as the search left them.
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPInvoiceSub", "DocNo = 'GR1'"), 2);
}

TEST_P(GoodsReceiptSourcesTest, PurchaseHistoryShowsTheNineLatestReceiptsAndWhatIsStillToCome)
{
    orderPO1();
    // Ten receipts of pens on ten days, and a debt set-up dated after them all.
    for (int day = 1; day <= 10; ++day) {
        // Padded to two digits, GR01 to GR10, and the dates likewise, so that sorting them as text
        // gives the order of the days.
        const QString no = QStringLiteral("GR%1").arg(day, 2, 10, QLatin1Char('0'));
        const QString date = QStringLiteral("2026/03/%1").arg(day, 2, 10, QLatin1Char('0'));
        exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, GRIRBillStatus, IsCompleteSave) VALUES (?, ?, 'S1', 1, 1)", {no, date});
        exec("INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, ApCode, ItemCode, UnitCode, Qty, Price, LineNumber, TransState, IsCancel)"
             " VALUES (?, ?, 'S1', 'PEN', 'PCS', ?, 6, 0, 0, 0)",
             {no, date, day});
    }
    // Dated 20 March, later than every receipt: if debt set-ups were counted, it would stand first
    // in the list.
    exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, GRIRBillStatus, IsCompleteSave) VALUES ('IR9', '2026/03/20', 'S1', 2, 1)");
    exec("INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, ApCode, ItemCode, UnitCode, Qty, Price, LineNumber, TransState, IsCancel)"
         " VALUES ('IR9', '2026/03/20', 'S1', 'PEN', 'PCS', 1, 6, 0, 0, 0)");
    exec("UPDATE ZQItem SET StockQtyWord = 12 WHERE Code = 'PEN'");
    ZQScriptedUi ui;
    grHeader("GR99");
    // No item on the line: the storekeeper is told.
    gr->ShowPurchaseHistory(0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("SET_CURSER_ITEM"));
    ZQFormDriver::TypeCell(gr->Grid(), GR::ColItem, 0, "PEN");
    QStringList received, ordered;
    QString info;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = dynamic_cast<CPODlgHistoryPurchase*>(d);
        if (!dlg)
            return int(IDCANCEL);
        // The lists are read while the dialog is open, since it may be gone once
        // ShowPurchaseHistory returns.
        for (int r = 0; r < dlg->Received()->GetRecordCount(); ++r)
            received << dlg->Received()->GetData(1, r);
        for (int r = 0; r < dlg->Ordered()->GetRecordCount(); ++r)
            ordered << dlg->Ordered()->GetData(0, r) + "|" + dlg->Ordered()->GetData(1, r);
        info = dlg->GetDlgItemText(CPODlgHistoryPurchase::IDC_INFO);
        return int(IDOK);
    });
    gr->ShowPurchaseHistory(0);
    // Newest first. Of the ten receipts the oldest, GR01, falls off the end.
    EXPECT_EQ(received, QStringList({"GR10", "GR09", "GR08", "GR07", "GR06", "GR05", "GR04", "GR03", "GR02"}))
        << "the nine latest, no debt set-up";
    EXPECT_EQ(ordered, QStringList{"S1 / Supplier One|PO1"});
    EXPECT_EQ(info, ZQRes("SHORTNAME") + " : Pen/" + ZQRes("QTY") + " : 12");
}

// Builds three receipts with a known billing state, spoils the stored figures, and lets the view
// work them out again. The later part narrows the view's list and refuses its question.
TEST_P(GoodsReceiptSourcesTest, BillingStatusCountedAgainFromTheDebtSetUps)
{
    ZQScriptedUi ui;
    // GR1: 10 pens, billed in full by IR2; GR2: 3 pens, not billed; GR3: the goods of IR1.
    grHeader("GR1");
    ZQFormDriver::TypeCell(gr->Grid(), GR::ColItem, 0, "PEN");
    ZQFormDriver::TypeCell(gr->Grid(), GR::ColQty, 0, "10");
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    grHeader("GR2");
    ZQFormDriver::TypeCell(gr->Grid(), GR::ColItem, 0, "PEN");
    ZQFormDriver::TypeCell(gr->Grid(), GR::ColQty, 0, "3");
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    debtSetupBeforeGoods();
    grHeader("GR3");
    // GR3 receives both lines of IR1, so its own lines add up to 10 + 4 = 14.
    AnswerPicker(ui, {"IR1"});
    ASSERT_EQ(gr->TakeDebtSetup(), 2);
    ASSERT_EQ(gr->RecSave(), 1) << told(ui);
    {
        IR ir;
        ir.InitialUpdate();
        ir.OnRecNew();
        ir.SetDlgItemText(IR::IDC_DOCNO, QStringLiteral("IR2"));
        ir.GetDlgItemT<CBMergeEdit>(IR::IDC_DOCDATE)->SetData(QStringLiteral("14/03/2569"));
        ZQFormDriver::TypeField(ir.GetDlgItemT<CBMergeEdit>(IR::IDC_SUPPLIER), QStringLiteral("S1"));
        ZQFormDriver::TypeField(ir.GetDlgItemT<CBMergeEdit>(IR::IDC_TAXNO), QStringLiteral("TI-IR2"));
        // IR2 bills GR1's whole line, which is what the recount must find again.
        AnswerPicker(ui, {"GR1"});
        ASSERT_EQ(ir.TakeGoodsReceipts(), 1);
        ASSERT_EQ(ir.RecSave(), 1) << told(ui);
    }
    // Header status and the sum the lines have left to bill: "1/0" is billed in full, "0/3" is
    // open with 3 left.
    auto status = [&](const char* no) {
        return scalar("SELECT GRBillStatus FROM ZQAPInvoice WHERE DocNo = ?", {no}) + "/"
            + QString::number(num("SELECT SUM(GRRemainQty) FROM ZQAPInvoiceSub WHERE DocNo = ?", {no}));
    };
    EXPECT_EQ(status("GR1"), "1/0");
    // Statuses gone wrong: the view lists the receipts and counts them again.
    exec("UPDATE ZQAPInvoice SET GRBillStatus = 0 WHERE DocNo = 'GR1'");
    // Wrong in the other direction: GR2 is marked as billed though no debt set-up names it.
    exec("UPDATE ZQAPInvoice SET GRBillStatus = 1 WHERE DocNo = 'GR2'");
    // The quantity left is spoiled as well, so a recount that trusted it would leave GR1 open; the
    // right answer has to come from IR2.
    exec("UPDATE ZQAPInvoiceSub SET GRRemainQty = 10 WHERE DocNo = 'GR1'");
    CPOFrmAdjGRStatus view;
    view.InitialUpdate();
    // Only an upper bound typed: ignored, every receipt listed.
    view.Field(CPOFrmAdjGRStatus::IDC_TO_DOCNO)->SetData(QStringLiteral("GR1"));
    view.FillReceiptList();
    QStringList rows;
    for (int r = 0; r < view.List()->rowCount(); ++r)
        rows << view.List()->item(r, CPOFrmAdjGRStatus::ColDocNo)->text() + "|"
                    + view.List()->item(r, CPOFrmAdjGRStatus::ColRefNo)->text();
    // Had the upper bound counted, GR1 would stand alone. The second column names the debt set-up
    // a receipt was taken from, and the debt set-ups themselves are not listed.
    EXPECT_EQ(rows, QStringList({"GR1|", "GR2|", "GR3|IR1"}));
    // Nothing ticked.
    ui.Answer(IDYES);
    // -1 says that nothing was adjusted, here for want of a ticked row and further down because
    // the question is refused.
    EXPECT_EQ(view.AdjustBillStatus(), -1);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_ADJUST"));
    view.CheckAll(true);
    ui.Clear();
    ui.Answer(IDYES);
    EXPECT_EQ(view.AdjustBillStatus(), 1) << told(ui);
    // 10 received less 10 billed by IR2 leaves 0, hence status 1.
    EXPECT_EQ(status("GR1"), "1/0");
    // Nothing billed of the 3, so the status goes back to 0.
    EXPECT_EQ(status("GR2"), "0/3");
    EXPECT_EQ(status("GR3"), "2/14") << "goods invoiced before they came stay so";
    // A finished count empties the list, so it must be filled again before the next one.
    EXPECT_EQ(view.List()->rowCount(), 0);
    // The conditions together narrow the list: receipts from GR2 on, of supplier S1.
    view.Field(CPOFrmAdjGRStatus::IDC_FROM_DOCNO)->SetData(QStringLiteral("GR2"));
    view.Field(CPOFrmAdjGRStatus::IDC_TO_DOCNO)->SetData(QStringLiteral("GR9"));
    view.Field(CPOFrmAdjGRStatus::IDC_FROM_SUPPLIER)->SetData(QStringLiteral("S1"));
    view.FillReceiptList();
    rows.clear();
    for (int r = 0; r < view.List()->rowCount(); ++r)
        rows << view.List()->item(r, CPOFrmAdjGRStatus::ColDocNo)->text();
    EXPECT_EQ(rows, QStringList({"GR2", "GR3"}));
    // The number range still fits GR2 and GR3; the supplier alone now shuts them out, which shows
    // that the conditions are joined with AND.
    view.Field(CPOFrmAdjGRStatus::IDC_FROM_SUPPLIER)->SetData(QStringLiteral("S9"));
    view.FillReceiptList();
    EXPECT_EQ(view.List()->rowCount(), 0);
    // Clears the conditions, or the list filled next would stay empty for supplier S9.
    for (int id : {CPOFrmAdjGRStatus::IDC_FROM_DOCNO, CPOFrmAdjGRStatus::IDC_TO_DOCNO, CPOFrmAdjGRStatus::IDC_FROM_SUPPLIER})
        view.Field(id)->SetData(QString());
    // Refused the question: nothing counted.
    exec("UPDATE ZQAPInvoice SET GRBillStatus = 1 WHERE DocNo = 'GR2'");
    view.FillReceiptList();
    view.CheckAll(true);
    // The row is ticked this time, so the refusal is the sole reason nothing is counted.
    ui.Answer(IDNO);
    EXPECT_EQ(view.AdjustBillStatus(), -1);
    // The wrong status 1 is still there beside the 3 left to bill.
    EXPECT_EQ(status("GR2"), "1/3");
}

// Tests written with TEST_P get their parameters here; without an instantiation none of this suite
// would run.
ZQ_INSTANTIATE_DB_TEST(GoodsReceiptSourcesTest);

} // namespace
