// The automatic purchase orders as a buyer runs them: an approval of requests
// and a price table of two suppliers each become one order per supplier,
// with the source marked in the same unit of work; a second run finds
// nothing left and writes nothing.

#include "CBComboPopup.h"
#include "CMyDlgDocMovement.h"
#include "CPODlgOtherDetailPOProcess.h"
#include "CPODlgOtherDetailPriceCond.h"
#include "CPODlgSetDetailDocument.h"
#include "CBRunningEdit.h"
#include "ZQLocalDb.h"
#include "ZQMasterFields.h"
#include "ZQTestPdf.h"
#include "ZQTestPicker.h"
#include "CPOFrmInquirePrice.h"
#include "CPOFrmPOProcess.h"
#include "CPOFrmPriceCondition.h"
#include "PurchaseFixture.h"

#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Drives the automatic order form from source to stored purchase orders and checks the tables on
// both sides of each save. A source, either an approval for one supplier or a price table naming
// its own suppliers, fills a grid in which a supplier row is followed by its item rows; order
// details are then given per supplier row, and RecSave writes the orders. Later tests put an
// inquiry and a price table in front of that run, and open the pickers, dialogs and printing
// through scripted answers. Those answers must be queued before the action that opens the dialog.
class PurchaseAutoOrderTest : public PurchaseFixture {
protected:
    using A = CPOFrmPOProcess;

    void SetUp() override
    {
        // The base opens the database, sets the company up and installs the rights and options
        // that the form runs under, so it goes first.
        PurchaseFixture::SetUp();
        // A skip or fatal failure in the base only returns from the base, so it is tested again
        // here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The second supplier gives no credit and has no lead time, and has no item prices here; a
        // test that needs its prices inserts them itself.
        exec("INSERT INTO ZQAP (Code, Name1, ActiveStatus, CreditDay, LeadTime, DefaultTaxRate, Discount, DetailDiscount)"
             " VALUES ('S2', 'Supplier Two', 1, 0, '0', 7, '', '')");
        auto_ = std::make_unique<A>();
        auto_->InitialUpdate();
    }
    void TearDown() override
    {
        // The form goes before the base clears the company data source and rights. After an early
        // return from SetUp the pointer is still null, and reset accepts that.
        auto_.reset();
        PurchaseFixture::TearDown();
    }
    // Flattens the grid to one string per row so that a test can compare order, grouping and
    // amounts at once. A filled supplier cell marks a supplier row, shown by its text alone; an
    // empty one marks an item row, shown indented, as in "  PEN 10.00 60.00".
    QStringList rows() const
    {
        QStringList out;
        CBInputListWnd* g = auto_->Grid();
        for (int r = 0; r < g->GetRecordCount(); ++r)
            out << (g->GetData(A::ColSupplier, r).isEmpty()
                        ? QStringLiteral("  %1 %2 %3").arg(g->GetData(A::ColItem, r), g->GetData(A::ColQty, r), g->GetData(A::ColAmount, r))
                        : g->GetData(A::ColSupplier, r));
        return out;
    }

    std::unique_ptr<A> auto_;
};

// Orders AP1 in two parts, 8 pens and 4 books and then the last 2 pens, and follows the approval's
// remaining quantities and status through both runs and a deletion.
TEST_P(PurchaseAutoOrderTest, ApprovalBecomesOneOrderAndIsNotOrderedTwice)
{
    ZQScriptedUi ui;
    // The approval's rows hold no supplier, so the one typed here decides whose order and prices
    // the lines get.
    ZQFormDriver::TypeField(auto_->GetDlgItemT<CBMergeEdit>(A::IDC_SUPPLIER), "S1");
    ASSERT_TRUE(auto_->LoadApproval("AP1")) << told(ui);
    EXPECT_EQ(rows(), QStringList({"S1 - Supplier One", "  BOOK 4.00 80.00", "  PEN 10.00 60.00"}));
    // Totals are kept as shadow data on the supplier row: 80.00 + 60.00 = 140.00, and 7 percent
    // VAT makes 149.80.
    EXPECT_EQ(auto_->Grid()->GetShadowData(A::ShNetAmount, 0), "149.80");
    // No more than the approval has left.
    ZQFormDriver::TypeCell(auto_->Grid(), A::ColQty, 2, "12");
    // 12 is more than the 10 approved, so the edit is refused with a message and the cell goes
    // back to 10.00.
    EXPECT_EQ(ui.LastMessage(), ZQRes("QTYOVER_SUPPLIER"));
    EXPECT_EQ(auto_->Grid()->GetData(A::ColQty, 2), "10.00");
    ZQFormDriver::TypeCell(auto_->Grid(), A::ColQty, 2, "8");
    // An accepted quantity is totalled again at once: 4 books at 20 plus 8 pens at 6 is 80 + 48 =
    // 128.00.
    EXPECT_EQ(auto_->Grid()->GetShadowData(A::ShSumOfItem, 0), "128.00");

    ui.Clear();
    // RecSave returns 0 when it writes nothing and 1 when the run is stored.
    EXPECT_EQ(auto_->RecSave(), 0) << "no number and date given yet";
    EXPECT_EQ(count("ZQPurchaseOrder"), 0);
    // The first argument is the grid row of the supplier, not a count of suppliers.
    auto_->SetOrderDetails(0, "APO-01", "2026/03/05");
    ASSERT_EQ(auto_->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQPurchaseOrder", "DocNo = 'APO-01' AND ApCode = 'S1' AND IsCompleteSave = 1"), 1);
    // 128.00 plus 7 percent is 136.96, so the stored order follows the reduced quantity.
    EXPECT_DOUBLE_EQ(num("SELECT NetAmount FROM ZQPurchaseOrder WHERE DocNo = 'APO-01'"), 136.96);
    // The supplier's 5 days of lead time take 5 March to 10 March, and its 30 days of credit are
    // counted from there: 10 March plus 30 days is 9 April.
    EXPECT_EQ(scalar("SELECT DueDate || ' ' || LeadDate FROM ZQPurchaseOrder WHERE DocNo = 'APO-01'"), "2026/04/09 2026/03/10");
    // Both lines name the approval they came from, and their whole quantity is still open because
    // nothing has been received.
    EXPECT_EQ(count("ZQPurchaseOrderSub", "DocNo = 'APO-01' AND ConfirmNo = 'AP1' AND RemainQty = Qty"), 2);
    EXPECT_DOUBLE_EQ(approvedLeft(0), 2) << "the pens not ordered stay on the approval";
    EXPECT_DOUBLE_EQ(approvedLeft(1), 0);
    // The status stays 0 while a line has a quantity left, here 10 - 8 = 2 pens; it becomes 1 when
    // the second run takes them.
    EXPECT_EQ(approvalStatus(), 0);
    EXPECT_DOUBLE_EQ(onOrder("PEN"), 8);
    EXPECT_DOUBLE_EQ(onOrder("BOOK"), 4);
    EXPECT_EQ(count("doctrans", "docno = 'APO-01' AND doctype = 3"), 1);

    // The second run offers only the two pens left; after them, nothing.
    ZQFormDriver::TypeField(auto_->GetDlgItemT<CBMergeEdit>(A::IDC_SUPPLIER), "S1");
    ASSERT_TRUE(auto_->LoadApproval("AP1"));
    EXPECT_EQ(rows(), QStringList({"S1 - Supplier One", "  PEN 2.00 12.00"}));
    auto_->SetOrderDetails(0, "APO-02", "2026/03/06");
    ASSERT_EQ(auto_->RecSave(), 1) << told(ui);
    EXPECT_EQ(approvalStatus(), 1);
    ZQFormDriver::TypeField(auto_->GetDlgItemT<CBMergeEdit>(A::IDC_SUPPLIER), "S1");
    // A fully ordered approval makes the load return false and leaves the grid empty, so the save
    // after it has nothing to write.
    EXPECT_FALSE(auto_->LoadApproval("AP1"));
    EXPECT_EQ(auto_->Grid()->GetRecordCount(), 0);
    ui.Clear();
    EXPECT_EQ(auto_->RecSave(), 0);
    EXPECT_EQ(count("ZQPurchaseOrder"), 2);
    EXPECT_DOUBLE_EQ(onOrder("PEN"), 10);
    // Recalculates both items from the order lines and compares the result with the on-order
    // quantity kept during the saves.
    expectStockSound("approval ordered");

    // The orders are ordinary orders: deleting one gives its lines back to the approval.
    ASSERT_EQ(form->LoadRecord("APO-02"), 1);
    // The deletion asks for confirmation, so the answer has to be waiting before RecDelete is
    // called.
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << told(ui);
    // The deleted order held the last 2 pens. They return to the approval line, and with a
    // quantity left the approval is open again.
    EXPECT_DOUBLE_EQ(approvedLeft(0), 2);
    EXPECT_EQ(approvalStatus(), 0);
}

// The price table names a supplier on each line, so one run has to split it into several orders,
// and either all of them or none are written.
TEST_P(PurchaseAutoOrderTest, PriceTableBecomesOneOrderPerSupplier)
{
    exec("INSERT INTO ZQBuyPriceCondit (DocNo, DocDate, BillStatus, IsCompleteSave) VALUES ('PT1', '2026/03/02', 0, 1)");
    // The run orders BuyQty, not Qty. The lines cover a plain price, a 5 percent discount, a price
    // of 0 that falls back to the supplier's 20, and a BuyQty of 0 that must not be ordered.
    exec("INSERT INTO ZQByPriceCondSub (DocNo, DocDate, LineNumber, ItemCode, UnitCode, Qty, ApCode, BuyQty, BuyPrice,"
         " DiscountWord, StkRequestNo) VALUES"
         " ('PT1', '2026/03/02', 0, 'PEN', 'PCS', 5, 'S1', 5, 6, '', 'PR1'),"
         " ('PT1', '2026/03/02', 1, 'BOOK', 'PCS', 5, 'S2', 3, 18, '5%', 'PR1'),"
         " ('PT1', '2026/03/02', 2, 'BOOK', 'PCS', 5, 'S1', 2, 0, '', 'PR1'),"
         " ('PT1', '2026/03/02', 3, 'PEN', 'PCS', 5, 'S2', 0, 7, '', 'PR1')");
    // The number the second order is given is taken already.
    exec("INSERT INTO ZQPurchaseOrder (DocNo, DocDate, ApCode, IsCompleteSave) VALUES ('PTO-2', '2026/03/01', 'S2', 1)");
    ZQScriptedUi ui;
    auto_->GetDlgItemT<QRadioButton>(A::IDC_FROM_PRICETABLE)->click();
    // The suppliers come from the table's lines, so choosing this source locks the supplier field.
    EXPECT_FALSE(auto_->IsControlEnabled(A::IDC_SUPPLIER));
    ZQFormDriver::TypeField(auto_->GetDlgItemT<CBMergeEdit>(A::IDC_PRICETABLE), "PT1");
    // The discounted books come to 3 x 18 = 54.00 less 5 percent, which is 51.30; the books
    // without a price come to 2 x 20 = 40.00.
    EXPECT_EQ(rows(), QStringList({"S1 - Supplier One", "  BOOK 2.00 40.00", "  PEN 5.00 30.00", "S2 - Supplier Two",
                                   "  BOOK 3.00 51.30"}))
        << "a line with no price takes the supplier's; one with nothing to buy is left out";

    auto_->SetOrderDetails(0, "PTO-1", "2026/03/05");
    ui.Clear();
    // One supplier row without details stops the whole run: the first order is not written either,
    // although its own details are complete.
    EXPECT_EQ(auto_->RecSave(), 0) << "the second supplier has no order details";
    EXPECT_EQ(count("ZQPurchaseOrder", "DocNo = 'PTO-1'"), 0);
    // Row 3 is the second supplier row, after the first supplier at row 0 and its two items.
    auto_->SetOrderDetails(3, "PTO-2", "2026/03/05");
    ASSERT_EQ(auto_->RecSave(), 1) << told(ui);
    // The taken number does not stop the save; the order gets another number and the user is told.
    // The text is sought among all messages, so its position does not matter.
    EXPECT_TRUE(ui.Messages().join(" ").contains(ZQRes("PURCHASE_NO_NEW")));
    const QStringList written = auto_->WrittenOrders();
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[0], "PTO-1");
    // Only the change of number is checked. The queries below use the number reported by
    // WrittenOrders.
    EXPECT_NE(written[1], "PTO-2");
    // The pens give 30.00 x 1.07 = 32.10 and the exempt books add 40.00 untaxed, together 72.10.
    EXPECT_DOUBLE_EQ(num("SELECT NetAmount FROM ZQPurchaseOrder WHERE DocNo = ?", {written[0]}), 72.10) << "pens taxed, the exempt books apart";
    EXPECT_DOUBLE_EQ(num("SELECT NetAmount FROM ZQPurchaseOrder WHERE DocNo = ?", {written[1]}), 51.30);
    EXPECT_EQ(count("ZQPurchaseOrderSub", QStringLiteral("DocNo = '%1' AND ApCode = 'S2'").arg(written[1])), 1);
    // The line with nothing to buy keeps its flag unset, yet the table is closed: three marked
    // lines out of four are enough.
    EXPECT_EQ(count("ZQByPriceCondSub", "DocNo = 'PT1' AND CreatePoFlag = 1"), 3);
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQBuyPriceCondit WHERE DocNo = 'PT1'"), "1");
    // The books on order are counted over both suppliers, 2 + 3.
    EXPECT_DOUBLE_EQ(onOrder("BOOK"), 5);

    // A second run finds the price table closed.
    auto_->GetDlgItemT<QRadioButton>(A::IDC_FROM_PRICETABLE)->click();
    EXPECT_FALSE(auto_->LoadPriceTable("PT1"));
    EXPECT_EQ(auto_->Grid()->GetRecordCount(), 0);
    EXPECT_EQ(auto_->RecSave(), 0);
    // The three are the two orders written above and the one inserted beforehand to occupy PTO-2.
    EXPECT_EQ(count("ZQPurchaseOrder"), 3);
    expectStockSound("price table ordered");
}

// Follows one approval through the whole chain, inquiry, price table and orders, and checks that a
// price typed on the table reaches the order and that used documents can no longer be deleted.
TEST_P(PurchaseAutoOrderTest, InquiryAndPriceTableFeedTheOrdersPrices)
{
    // With prices for both items the second supplier is asked too, which makes two items times two
    // suppliers, four inquiry rows.
    exec("INSERT INTO ZQItemSupplier (ItemCode, ApCode, UnitCode, BuyPrice, ProBuyPrice, ProStartDate, ProStopDate) VALUES"
         " ('PEN', 'S2', 'PCS', 5.5, 0, '2026/01/01', '2026/12/31'), ('BOOK', 'S2', 'PCS', 21, 0, '2026/01/01', '2026/12/31')");
    ZQScriptedUi ui;
    // The inquiry asks both suppliers of each approved item.
    CPOFrmInquirePrice inquiry;
    inquiry.InitialUpdate();
    inquiry.OnRecNew();
    inquiry.SetDlgItemText(CPOFrmInquirePrice::IDC_DOCNO, "EQ1");
    // The year is typed in the Buddhist era: 2569 is 2026 + 543.
    inquiry.GetDlgItemT<CBMergeEdit>(CPOFrmInquirePrice::IDC_DOCDATE)->SetData(QStringLiteral("03/03/2569"));
    ZQFormDriver::TypeField(inquiry.GetDlgItemT<CBMergeEdit>(CPOFrmInquirePrice::IDC_SOURCE), "AP1");
    CBInputListWnd* q = inquiry.Grid();
    // This must stop the test on failure, because the loop below reads four rows by index.
    ASSERT_EQ(q->GetRecordCount(), 4);
    QStringList asked;
    for (int r = 0; r < 4; ++r) {
        // The price is expected to be empty, which is why the strings compared below end in a
        // space.
        asked << q->GetShadowData(CPOFrmInquirePrice::ShItemCode, r) + " " + q->GetData(CPOFrmInquirePrice::ColSupplier, r) + " "
                     + q->GetData(CPOFrmInquirePrice::ColPrice, r);
        ZQFormDriver::Tick(q, CPOFrmInquirePrice::ColAsk, r);
    }
    // Each approved line's suppliers in turn; nothing was bought from them yet.
    EXPECT_EQ(asked, QStringList({"PEN S1 ", "PEN S2 ", "BOOK S1 ", "BOOK S2 "}));
    ASSERT_EQ(inquiry.RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQEnquirePriceSub", "DocNo = 'EQ1'"), 4);
    // Saving the inquiry sets the same status value as ordering everything does, although no order
    // exists yet.
    EXPECT_EQ(approvalStatus(), 1) << "the approval is being inquired";

    // The price table: the books from the first supplier at the price it quoted, the pens from the second.
    CPOFrmPriceCondition table;
    table.InitialUpdate();
    table.OnRecNew();
    table.SetDlgItemText(CPOFrmPriceCondition::IDC_DOCNO, "PT9");
    table.GetDlgItemT<CBMergeEdit>(CPOFrmPriceCondition::IDC_DOCDATE)->SetData(QStringLiteral("04/03/2569"));
    ZQFormDriver::TypeField(table.GetDlgItemT<CBMergeEdit>(CPOFrmPriceCondition::IDC_SOURCE), "EQ1");
    CBInputListWnd* t = table.Grid();
    // The rows are grouped by item with the books first, unlike the inquiry: rows 0 and 1 are the
    // books and rows 2 and 3 the pens, each from S1 and then S2.
    ASSERT_EQ(t->GetRecordCount(), 4);
    ZQFormDriver::TypeCell(t, CPOFrmPriceCondition::ColBuyQty, 0, "4");
    // The typed 19.5 differs from the supplier's usual 20, so the order line can show later which
    // of the two was used.
    ZQFormDriver::TypeCell(t, CPOFrmPriceCondition::ColPrice, 0, "19.5");
    ZQFormDriver::TypeCell(t, CPOFrmPriceCondition::ColBuyQty, 2, "6");
    ui.Clear();
    ZQFormDriver::TypeCell(t, CPOFrmPriceCondition::ColBuyQty, 3, "5");
    // The limit applies to an item over all its suppliers: 6 from the first plus 5 from the second
    // is more than 10, so the second entry is refused and its cell stays empty.
    EXPECT_TRUE(ui.LastMessage().contains(ZQRes("SUM_ITEMQTY_MUCH"))) << "11 pens bought of the 10 asked";
    EXPECT_EQ(t->GetData(CPOFrmPriceCondition::ColBuyQty, 3), "");
    // The first supplier's 6 pens must be cleared before the second can take all 10, otherwise the
    // sum would be 16 and be refused again.
    ZQFormDriver::TypeCell(t, CPOFrmPriceCondition::ColBuyQty, 2, "0");
    ZQFormDriver::TypeCell(t, CPOFrmPriceCondition::ColBuyQty, 3, "10");
    ASSERT_EQ(table.RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQByPriceCondSub", "DocNo = 'PT9'"), 2) << "only what is bought is stored";
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQEnquirePrice WHERE DocNo = 'EQ1'"), "1");

    // The automatic run orders at the table's prices, one order per supplier.
    auto_->GetDlgItemT<QRadioButton>(A::IDC_FROM_PRICETABLE)->click();
    ZQFormDriver::TypeField(auto_->GetDlgItemT<CBMergeEdit>(A::IDC_PRICETABLE), "PT9");
    // 4 x 19.5 = 78.00 and 10 x 5.5 = 55.00. The pens' price was never typed; it is the second
    // supplier's own.
    EXPECT_EQ(rows(), QStringList({"S1 - Supplier One", "  BOOK 4.00 78.00", "S2 - Supplier Two", "  PEN 10.00 55.00"}));
    auto_->SetOrderDetails(0, "PTO-11", "2026/03/05");
    auto_->SetOrderDetails(2, "PTO-12", "2026/03/05");
    ASSERT_EQ(auto_->RecSave(), 1) << told(ui);
    // The query names no line because each of these orders has just one.
    EXPECT_DOUBLE_EQ(num("SELECT Price FROM ZQPurchaseOrderSub WHERE DocNo = 'PTO-11'"), 19.5);
    EXPECT_DOUBLE_EQ(num("SELECT Price FROM ZQPurchaseOrderSub WHERE DocNo = 'PTO-12'"), 5.5);

    // An ordered price table, and the inquiry it was made from, are not changed any more.
    ASSERT_EQ(table.LoadRecord("PT9"), 1);
    ui.Clear();
    EXPECT_EQ(table.RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_DELETE"));
    ASSERT_EQ(inquiry.LoadRecord("EQ1"), 1);
    ui.Clear();
    EXPECT_EQ(inquiry.RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_ENQNO"));
}

// An inquiry holds its approval from saving until deletion, whether or not it has lines; both
// cases are run on the same form.
TEST_P(PurchaseAutoOrderTest, DeletedInquiryGivesItsApprovalBack)
{
    ZQScriptedUi ui;
    CPOFrmInquirePrice inquiry;
    inquiry.InitialUpdate();
    inquiry.OnRecNew();
    inquiry.SetDlgItemText(CPOFrmInquirePrice::IDC_DOCNO, "EQ2");
    inquiry.GetDlgItemT<CBMergeEdit>(CPOFrmInquirePrice::IDC_DOCDATE)->SetData(QStringLiteral("03/03/2569"));
    ZQFormDriver::TypeField(inquiry.GetDlgItemT<CBMergeEdit>(CPOFrmInquirePrice::IDC_SOURCE), "AP1");
    // Only S1 has prices here, so each of the two approved items gives one row.
    ASSERT_EQ(inquiry.Grid()->GetRecordCount(), 2);
    // With no supplier ticked the inquiry is kept without lines, and still takes the approval.
    ASSERT_EQ(inquiry.RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQEnquirePriceSub", "DocNo = 'EQ2'"), 0);
    EXPECT_EQ(approvalStatus(), 1);
    // RecDelete works on the record loaded in the form, so the saved inquiry is read back first.
    ASSERT_EQ(inquiry.LoadRecord("EQ2"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(inquiry.RecDelete(), 1) << told(ui);
    EXPECT_EQ(approvalStatus(), 0);

    // One supplier asked: its line is kept, and deleting the inquiry gives the approval back.
    inquiry.OnRecNew();
    inquiry.SetDlgItemText(CPOFrmInquirePrice::IDC_DOCNO, "EQ4");
    inquiry.GetDlgItemT<CBMergeEdit>(CPOFrmInquirePrice::IDC_DOCDATE)->SetData(QStringLiteral("03/03/2569"));
    ZQFormDriver::TypeField(inquiry.GetDlgItemT<CBMergeEdit>(CPOFrmInquirePrice::IDC_SOURCE), "AP1");
    // Only the second row is ticked, so one line is stored from the two offered.
    ZQFormDriver::Tick(inquiry.Grid(), CPOFrmInquirePrice::ColAsk, 1);
    ASSERT_EQ(inquiry.RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQEnquirePriceSub", "DocNo = 'EQ4'"), 1);
    EXPECT_EQ(approvalStatus(), 1);
    ASSERT_EQ(inquiry.LoadRecord("EQ4"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(inquiry.RecDelete(), 1) << told(ui);
    EXPECT_EQ(approvalStatus(), 0);
    // The inquiry's lines are deleted with it, not left behind without a header.
    EXPECT_EQ(count("ZQEnquirePriceSub", "DocNo = 'EQ4'"), 0);
}

// Checks the supplier terms kept on a price table line, through saving, loading and a cancelled
// edit, then the confirm key and the inquiry's list of the tables made from it.
TEST_P(PurchaseAutoOrderTest, PriceTableKeepsEachSuppliersTermsAndTheInquiryListsItsTables)
{
    ZQScriptedUi ui;
    CPOFrmInquirePrice inquiry;
    inquiry.InitialUpdate();
    inquiry.OnRecNew();
    inquiry.SetDlgItemText(CPOFrmInquirePrice::IDC_DOCNO, "EQ3");
    inquiry.GetDlgItemT<CBMergeEdit>(CPOFrmInquirePrice::IDC_DOCDATE)->SetData(QStringLiteral("03/03/2569"));
    ZQFormDriver::TypeField(inquiry.GetDlgItemT<CBMergeEdit>(CPOFrmInquirePrice::IDC_SOURCE), "AP1");
    for (int r = 0; r < inquiry.Grid()->GetRecordCount(); ++r)
        ZQFormDriver::Tick(inquiry.Grid(), CPOFrmInquirePrice::ColAsk, r);
    ASSERT_EQ(inquiry.RecSave(), 1) << told(ui);

    CPOFrmPriceCondition table;
    table.InitialUpdate();
    table.OnRecNew();
    table.SetDlgItemText(CPOFrmPriceCondition::IDC_DOCNO, "PT8");
    table.GetDlgItemT<CBMergeEdit>(CPOFrmPriceCondition::IDC_DOCDATE)->SetData(QStringLiteral("04/03/2569"));
    ZQFormDriver::TypeField(table.GetDlgItemT<CBMergeEdit>(CPOFrmPriceCondition::IDC_SOURCE), "EQ3");
    CBInputListWnd* t = table.Grid();
    ASSERT_EQ(t->GetRecordCount(), 2);
    ZQFormDriver::TypeCell(t, CPOFrmPriceCondition::ColBuyQty, 0, "4");
    ZQFormDriver::TypeCell(t, CPOFrmPriceCondition::ColBuyQty, 1, "10");
    // The first book row's icon: the supplier's terms.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = dynamic_cast<CPODlgOtherDetailPriceCond*>(d);
        EXPECT_NE(dlg, nullptr);
        // An unexpected dialog is cancelled, so the test reports a failure instead of using a null
        // pointer.
        if (!dlg)
            return int(IDCANCEL);
        dlg->SetDlgItemText(CPODlgOtherDetailPriceCond::IDC_DISCOUNTCOND, QStringLiteral("2% within 7 days"));
        dlg->SetDlgItemText(CPODlgOtherDetailPriceCond::IDC_TRANSPORTCOND, QStringLiteral("by truck"));
        // The credit days are typed with a thousands separator and must be stored as the number
        // 1030.
        dlg->SetDlgItemText(CPODlgOtherDetailPriceCond::IDC_CREDITDAY, QStringLiteral("1,030"));
        dlg->SetDlgItemText(CPODlgOtherDetailPriceCond::IDC_TRANSPORTDAY, QStringLiteral("3"));
        dlg->OnOK();
        return dlg->Result();
    });
    table.OnRowCommand(0);
    // Without this check the test could pass the row command even if no dialog had opened.
    EXPECT_TRUE(ui.AllAnswersUsed());
    ASSERT_EQ(table.RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQByPriceCondSub", "DocNo = 'PT8' AND ItemCode = 'BOOK' AND DiscountCondit = '2% within 7 days'"
                                        " AND TransportCondit = 'by truck' AND CreditDay = 1030 AND TrasportDay = 3"),
              1);

    // Loaded again, the terms are offered as stored; a cancelled dialog changes nothing.
    ASSERT_EQ(table.LoadRecord("PT8"), 1);
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = dynamic_cast<CPODlgOtherDetailPriceCond*>(d);
        if (!dlg)
            return int(IDCANCEL);
        EXPECT_EQ(dlg->GetDlgItemText(CPODlgOtherDetailPriceCond::IDC_TRANSPORTCOND), "by truck");
        EXPECT_EQ(dlg->m_CreditDay, 1030);
        dlg->SetDlgItemText(CPODlgOtherDetailPriceCond::IDC_TRANSPORTCOND, QStringLiteral("by boat"));
        dlg->OnCancel();
        return dlg->Result();
    });
    // A cancelled edit returns 0, and the grid must still hold "by truck" although the dialog's
    // field was changed to "by boat".
    EXPECT_EQ(table.EditLineDetails(0), 0);
    EXPECT_EQ(table.Grid()->GetShadowData(CPOFrmPriceCondition::ShTransportCondit, 0), "by truck");
    EXPECT_TRUE(table.HandleKey(Qt::Key_F7, Qt::NoModifier)) << "F7 does nothing";

    // Shift+F5 confirms the table after the user's YES.
    ZQApp().ZQOption[8] = 1;
    // The confirmation wants the word typed in, so a text answer is queued instead of a button.
    ui.AnswerText(QStringLiteral("YES"));
    EXPECT_TRUE(table.HandleKey(Qt::Key_F5, Qt::ShiftModifier));
    ZQApp().ZQOption[8] = 0;
    EXPECT_EQ(count("ZQBuyPriceCondit", "DocNo = 'PT8' AND IsConfirm = 1"), 1);

    // The inquiry's movement list (F12, or the function-key menu) names the table made from it.
    ASSERT_EQ(inquiry.LoadRecord("EQ3"), 1);
    QStringList tables;
    // Queues one reading of the movement list. One queued answer serves one dialog, so it is
    // called again before each opening.
    auto readList = [&] {
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CMyDlgDocMovement*>(d);
            if (!dlg)
                return int(IDCANCEL);
            tables.clear();
            for (int i = 0; i < dlg->List()->topLevelItemCount(); ++i)
                tables << dlg->List()->topLevelItem(i)->text(1);
            return int(IDOK);
        });
    };
    readList();
    EXPECT_TRUE(inquiry.HandleKey(Qt::Key_F12, Qt::NoModifier));
    EXPECT_EQ(tables, QStringList{"PT8"});
    // The menu opens first and the list after it, so the answers are queued in that order.
    ui.AnswerModal([](QDialog* d) {
        auto* popup = qobject_cast<CBComboPopup*>(d);
        if (!popup)
            return int(IDCANCEL);
        EXPECT_EQ(popup->GetCount(), 1);
        popup->Choose(0);
        return int(IDOK);
    });
    // Cleared so that the second comparison cannot pass on what the first reading left behind.
    tables.clear();
    readList();
    EXPECT_EQ(inquiry.ShowFunctionKeyMenu(QPoint(300, 300)), 0);
    EXPECT_EQ(tables, QStringList{"PT8"});
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("; ").toStdString();
}

// Runs both sources by their buttons and dialogs instead of direct calls, and checks the proposed
// numbers up to the printed pages.
TEST_P(PurchaseAutoOrderTest, SourcesFromTheListsOrderDetailsByDialogAndTheOrdersPrinted)
{
    ZQSetDataFolder(tempDir());
    ASSERT_TRUE(AddPickerSettings(db(), "ApTransConfig", "ZQAP", {"Code", "Name1"}));
    ASSERT_TRUE(AddPickerSettings(db(), "ApprovePurchaseConfig", "ZQReqConfirm", {"DocNo", "ConfirmName"}));
    ASSERT_TRUE(AddPickerSettings(db(), "POBuyPriceConditionConfig", "ZQBuyPriceCondit", {"DocNo", "DocDate"}));
    // The format gives the numbers proposed below: the prefix AO and four digits, starting at
    // AO0001.
    exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, DocFormat) VALUES ('POConfig', 'ZQPurchaseOrder', 'AO####')");
    // This approval has status 1 already and is there to prove that the list leaves it out.
    exec("INSERT INTO ZQReqConfirm (DocNo, DocDate, ConfirmName, BillStatus, IsCompleteSave) VALUES ('AP9', '2026/03/01', 'BOSS', 1, 1)");
    exec("INSERT INTO ZQProject (Code, Name) VALUES ('P1', 'Project one')");
    ZQScriptedUi ui;
    // The button opens its list modally and returns only after it closes, so the choice is queued
    // before each press.
    auto press = [&](int id) { auto_->GetDlgItemT<CBMergeEdit>(id)->PressButton(); };

    // No approval is listed before the supplier is known.
    press(A::IDC_APPROVAL);
    EXPECT_EQ(ui.LastMessage(), ZQRes("PURCHORDER_APCODE"));
    AnswerListChoice(ui, QStringLiteral("S1"));
    press(A::IDC_SUPPLIER);
    EXPECT_EQ(auto_->GetDlgItemText(A::IDC_SUPPLIERNAME), "Supplier One");
    QStringList offered;
    AnswerListChoice(ui, QStringLiteral("AP1"), &offered);
    press(A::IDC_APPROVAL);
    EXPECT_EQ(offered, QStringList{"AP1"}) << "an approval ordered already is not offered";
    EXPECT_EQ(auto_->GetDlgItemText(A::IDC_APPROVAL), "AP1");
    // Once an approval is loaded the supplier is locked, since the lines in the grid were priced
    // for it.
    EXPECT_FALSE(auto_->IsControlEnabled(A::IDC_SUPPLIER));
    EXPECT_EQ(rows(), QStringList({"S1 - Supplier One", "  BOOK 4.00 80.00", "  PEN 10.00 60.00"}));
    EXPECT_EQ(auto_->Grid()->GetShadowData(A::ShNetAmount, 0), "149.80");

    // The order details of the supplier row: a new number proposed; no VAT on this order.
    QString proposed;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = dynamic_cast<CPODlgSetDetailDocument*>(d);
        if (!dlg)
            return int(IDCANCEL);
        // The proposal is read before any field is changed, together with the supplier the dialog
        // was opened for.
        proposed = dlg->NumberField()->GetData() + QLatin1Char(' ') + dlg->GetDlgItemText(CPODlgSetDetailDocument::IDC_SUPPLIER);
        ZQField(*dlg, CPODlgSetDetailDocument::IDC_TAXRATE)->SetData(0.0);
        dlg->GetDlgItemT<CBMergeEdit>(CPODlgSetDetailDocument::IDC_DOCDATE)->SetData(QStringLiteral("2026/03/05"));
        dlg->SetDlgItemText(CPODlgSetDetailDocument::IDC_REMARK, QStringLiteral("rush"));
        dlg->OnOK();
        return dlg->Result();
    });
    // The same row command serves both kinds of row: on a supplier row it opens the order details,
    // on an item row such as row 2 the line details.
    auto_->OnGridRowCommand(0);
    EXPECT_EQ(proposed, "AO0001 S1");
    // Without VAT the net amount falls from 149.80 to the plain sum of the lines, 80.00 + 60.00.
    EXPECT_EQ(auto_->Grid()->GetShadowData(A::ShNetAmount, 0), "140.00") << "the lines and the totals without VAT";
    EXPECT_EQ(auto_->Grid()->GetShadowData(A::ShTaxRate, 2), "0.00") << "the lines take the order's rate";

    // The line details of the pens.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = dynamic_cast<CPODlgOtherDetailPOProcess*>(d);
        if (!dlg)
            return int(IDCANCEL);
        ZQField(*dlg, CPODlgOtherDetailPOProcess::IDC_PROJECT)->SetComboData(QStringLiteral("P1"));
        dlg->SetDlgItemText(CPODlgOtherDetailPOProcess::IDC_COMMENT, QStringLiteral("blue only"));
        dlg->OnOK();
        return dlg->Result();
    });
    auto_->OnGridRowCommand(2);
    // A cancelled dialog changes nothing.
    ui.AnswerModal(IDCANCEL);
    EXPECT_EQ(auto_->EditLineDetails(1), 0);
    ASSERT_EQ(auto_->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT MyDescription || '/' || DocDate FROM ZQPurchaseOrder WHERE DocNo = 'AO0001'"), "rush/2026/03/05");
    EXPECT_DOUBLE_EQ(num("SELECT TaxRate FROM ZQPurchaseOrder WHERE DocNo = 'AO0001'"), 0);
    EXPECT_DOUBLE_EQ(num("SELECT NetAmount FROM ZQPurchaseOrder WHERE DocNo = 'AO0001'"), 140);
    EXPECT_EQ(scalar("SELECT ProjectCode || '/' || MyDescription FROM ZQPurchaseOrderSub WHERE DocNo = 'AO0001' AND ItemCode = 'PEN'"),
              "P1/blue only");
    // The project was given to the pens alone; the cancelled dialog on the book row left that line
    // without one.
    EXPECT_EQ(scalar("SELECT ProjectCode FROM ZQPurchaseOrderSub WHERE DocNo = 'AO0001' AND ItemCode = 'BOOK'"), "");

    // A price table of two suppliers from its list: the second order's number follows the first's.
    exec("INSERT INTO ZQBuyPriceCondit (DocNo, DocDate, BillStatus, IsCompleteSave) VALUES ('PT1', '2026/03/02', 0, 1),"
         " ('PT0', '2026/03/01', 1, 1)");
    exec("INSERT INTO ZQByPriceCondSub (DocNo, DocDate, LineNumber, ItemCode, UnitCode, Qty, ApCode, BuyQty, BuyPrice,"
         " DiscountWord, StkRequestNo) VALUES ('PT1', '2026/03/02', 0, 'PEN', 'PCS', 5, 'S1', 5, 6, '', 'PR1'),"
         " ('PT1', '2026/03/02', 1, 'BOOK', 'PCS', 5, 'S2', 3, 18, '', 'PR1')");
    auto_->GetDlgItemT<QRadioButton>(A::IDC_FROM_PRICETABLE)->click();
    offered.clear();
    AnswerListChoice(ui, QStringLiteral("PT1"), &offered);
    press(A::IDC_PRICETABLE);
    // PT0 is not offered because its status is 1.
    EXPECT_EQ(offered, QStringList{"PT1"});
    EXPECT_EQ(rows(), QStringList({"S1 - Supplier One", "  PEN 5.00 30.00", "S2 - Supplier Two", "  BOOK 3.00 54.00"}));
    QStringList numbers;
    // One answer per supplier row, used in the order in which the rows are opened below.
    for (int i = 0; i < 2; ++i)
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CPODlgSetDetailDocument*>(d);
            if (!dlg)
                return int(IDCANCEL);
            numbers << dlg->NumberField()->GetData();
            dlg->OnOK();
            return dlg->Result();
        });
    auto_->OnGridRowCommand(0);
    auto_->OnGridRowCommand(2);
    // AO0001 is stored, so the first proposal is AO0002. The second is AO0003 although AO0002 is
    // not saved yet, so numbers already given in the grid are counted too.
    EXPECT_EQ(numbers, QStringList({"AO0002", "AO0003"}));
    ASSERT_EQ(auto_->RecSave(), 1) << told(ui);
    EXPECT_EQ(auto_->WrittenOrders(), QStringList({"AO0002", "AO0003"}));

    // The orders just written are printed, the first to the last.
    QString range;
    const QString file = QDir(tempDir()).filePath(QStringLiteral("orders.pdf"));
    // The callback notes the range the print dialog was opened with, which should be the first and
    // last order of this run and not AO0001.
    ZQAnswerPrintToPdfFile(ui, file, [&range](CSelectBillFormDlg& dlg) { range = dlg.m_FromNo + QLatin1Char('-') + dlg.m_ToNo; });
    EXPECT_EQ(auto_->PrintOrders(), 1) << told(ui);
    EXPECT_EQ(range, "AO0002-AO0003");
    const QStringList pages = ZQPdfPages(file);
    // Each order starts its own page, and the count must hold before the pages are read by index.
    ASSERT_EQ(pages.size(), 2);
    // The first list must be on the page and the second must not, which shows that the two orders
    // do not mix.
    ZQExpectPdfTexts(pages[0], {"AO0002", "Supplier One", "Pen", "5.00", "30.00"}, {"AO0003", "Book"});
    ZQExpectPdfTexts(pages[1], {"AO0003", "Supplier Two", "Book", "3.00", "54.00"}, {"AO0002", "Pen"});
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join("; ").toStdString();
}

// Tests written with TEST_P run only once the suite is instantiated with its parameters.
ZQ_INSTANTIATE_DB_TEST(PurchaseAutoOrderTest);

} // namespace
