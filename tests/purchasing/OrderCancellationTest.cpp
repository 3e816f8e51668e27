// Order cancellation documents as a clerk keys them, on purchase orders and on
// sales orders: the open lines listed, a quantity cancelled, edited and
// deleted, and after each the orders' quantities left recounted from the
// invoices and cancellations; a second clerk cancelling what the first just
// took is refused; and the printed document with its lines.

#include "CPOFrmCancelPoSoView.h"
#include "CSelectBillFormDlg.h"
#include "PurchaseFixture.h"
#include "ZQLocalDb.h"
#include "ZQTestPdf.h"

#include <QDir>

namespace {

// Cancels open order lines through the cancellation form and then checks the stored tables, not
// just the screen. SetUp seeds one purchase order and two sales orders; a test opens the form for
// one command, keyDocument lists the open lines, cancelQty or OnSelectAll ticks them, and RecSave
// writes the document. The rows helper reads the grid while left reads RemainQty from the order's
// own line, so a test can tell what the form proposes from what the database holds. The steps
// inside a test build on one another and depend on their order.
class OrderCancellationTest : public PurchaseFixture {
protected:
    using CV = CPOFrmCancelPoSoView;

    void SetUp() override
    {
        PurchaseFixture::SetUp();
        // A skip or a failed ASSERT in the base SetUp returns only from that function, so it has
        // to be checked here before any rows are inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQCancelReason (Code, Name) VALUES ('LATE', 'Supplier too late')");
        // PO1: 10 pens at 6 (3 of them invoiced) and 4 books at 20; SO1: 8 pens at 9, sold by E1.
        exec("INSERT INTO ZQPurchaseOrder (DocNo, DocDate, ApCode, DueDate, TaxRate, BillStatus, IsConfirm, IsCancel)"
             " VALUES ('PO1', '2026/03/01', 'S1', '2026/03/20', 7, 0, 0, 0)");
        exec("INSERT INTO ZQPurchaseOrderSub (DocNo, DocDate, ApCode, ItemCode, UnitCode, Qty, RemainQty, Price, Amount,"
             " LineNumber, WHCode, ShelfCode, IsCancel, TransState) VALUES"
             " ('PO1', '2026/03/01', 'S1', 'PEN', 'PCS', 10, 7, 6, 60, 0, 'WH1', 'S1', 0, 0),"
             " ('PO1', '2026/03/01', 'S1', 'BOOK', 'PCS', 4, 4, 20, 80, 1, 'WH1', 'S1', 0, 0)");
        exec("INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, ItemCode, UnitCode, Qty, PORefNo, PORefLinenum, LineNumber,"
             " IsCancel, TransState) VALUES ('PI1', '2026/03/02', 'PEN', 'PCS', 3, 'PO1', 0, 0, 0, 0)");
        exec("INSERT INTO ZQSale (Code, Name) VALUES ('E1', 'Seller'), ('E2', 'Other seller')");
        // Same customer but different salespersons, so a customer criterion finds both orders and
        // a salesperson criterion only one.
        exec("INSERT INTO ZQSaleOrder (DocNo, DocDate, ArCode, SaleCode, DueDate, TaxRate, BillStatus, IsConfirm, IsCancel)"
             " VALUES ('SO1', '2026/03/01', 'C1', 'E1', '2026/03/15', 7, 0, 0, 0),"
             " ('SO2', '2026/03/01', 'C1', 'E2', '2026/03/15', 7, 0, 0, 0)");
        exec("INSERT INTO ZQSaleOrderSub (DocNo, DocDate, ArCode, ItemCode, UnitCode, Qty, RemainQty, Price, Amount,"
             " LineNumber, IsCancel, TransState) VALUES"
             " ('SO1', '2026/03/01', 'C1', 'PEN', 'PCS', 8, 8, 9, 72, 0, 0, 0),"
             " ('SO2', '2026/03/01', 'C1', 'PEN', 'PCS', 2, 2, 9, 18, 0, 0, 0)");
    }

    std::unique_ptr<CV> open(int command)
    {
        auto f = std::make_unique<CV>(command);
        f->InitialUpdate();
        return f;
    }
    // A new document of the lines listed for the criteria, the rows named ticked.
    void keyDocument(CV& f, const QString& no, std::initializer_list<std::pair<int, const char*>> criteria)
    {
        // Starting a new record comes first because it clears the criteria of the previous
        // listing.
        f.OnRecNew();
        f.SetDlgItemText(CV::IDC_DOCNO, no);
        // Day, month and Buddhist-era year: 2569 - 543 = 2026, the year of the seeded orders.
        f.Field(CV::IDC_DOCDATE)->SetData(QStringLiteral("05/03/2569"));
        f.Field(CV::IDC_REASON)->SetComboData(QStringLiteral("LATE"));
        for (const auto& [id, text] : criteria)
            f.Field(id)->SetData(QString::fromUtf8(text));
        // Lists the lines for the criteria set above. Ticking is left to the caller.
        f.OnProcessCondition();
    }
    // Gives each grid row as order:item:quantity to cancel, in grid order, for example
    // PO1:PEN:7.00.
    QStringList rows(CV& f) const
    {
        QStringList out;
        for (int r = 0; r < f.Grid()->GetRecordCount(); ++r)
            out << f.Grid()->GetData(CV::ColOrder, r) + ':' + f.Grid()->GetData(CV::ColItem, r) + ':'
                       + f.Grid()->GetData(CV::ColVoidQty, r);
        return out;
    }
    void cancelQty(CV& f, int row, const char* qty)
    {
        ZQFormDriver::Tick(f.Grid(), CV::ColTick, row);
        ZQFormDriver::TypeCell(f.Grid(), CV::ColVoidQty, row, qty);
    }
    double left(const char* table, const char* order, int line)
    {
        // A table name cannot be a bound parameter, so it is put into the text, while the order
        // and line number are bound.
        return num(QStringLiteral("SELECT RemainQty FROM %1 WHERE DocNo = ? AND LineNumber = ?").arg(table), {order, line});
    }
};

TEST_P(OrderCancellationTest, PurchaseOrderRemainderCancelledEditedAndDeleted)
{
    ZQScriptedUi ui;
    auto f = open(CV::kPurchaseCommand);
    ASSERT_TRUE(f->IsPurchase());
    EXPECT_FALSE(f->IsControlEnabled(CV::IDC_FROM_SALE)) << "no salesperson on purchase orders";
    keyDocument(*f, "CC0001", {{CV::IDC_FROM_DOCNO, "PO1"}});
    EXPECT_EQ(rows(*f), QStringList({"PO1:BOOK:4.00", "PO1:PEN:7.00"})) << "what is left, proposed in full";

    // One pen more than is open is put back to what is open.
    ui.Clear();
    cancelQty(*f, 1, "8");
    EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes("QTY_CANCEL_NOT_OVER"))) << told(ui);
    EXPECT_EQ(f->Grid()->GetData(CV::ColVoidQty, 1), "7.00");
    // The row is still ticked from cancelQty, so only the quantity is typed again.
    ZQFormDriver::TypeCell(f->Grid(), CV::ColVoidQty, 1, "5");
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    // 5 pens at 6 make 30; the 7 percent tax rate is kept on the line but not added to the amount.
    EXPECT_EQ(count("ZQPOVoid", "DocNo = 'CC0001' AND TotalAmount = 30 AND VoidReasonCode = 'LATE' AND IsCompleteSave = 1"), 1);
    EXPECT_EQ(count("ZQPOVoidSub", "DocNo = 'CC0001' AND PONo = 'PO1' AND RefLineNumber = 0 AND ItemCode = 'PEN' AND VoidQty = 5"
                                   " AND VoidAmount = 30 AND TaxRate = 7 AND LineNumber = 1"),
              1);
    // Only the ticked pens are stored; the listed but unticked books leave no line.
    EXPECT_EQ(count("ZQPOVoidSub"), 1);
    EXPECT_DOUBLE_EQ(left("ZQPurchaseOrderSub", "PO1", 0), 2) << "10 ordered, 3 invoiced, 5 cancelled";
    EXPECT_EQ(count("doctrans", "DocNo = 'CC0001' AND DocType = 4 AND DocMode = 1"), 1);

    // A second clerk lists PO1 while the first takes the rest of the pens.
    auto other = open(CV::kPurchaseCommand);
    // Listed before the first clerk's edit, so this form goes on showing 2 open pens after they
    // are gone.
    keyDocument(*other, "CC0002", {{CV::IDC_FROM_DOCNO, "PO1"}});
    EXPECT_EQ(rows(*other), QStringList({"PO1:BOOK:4.00", "PO1:PEN:2.00"}));

    ASSERT_EQ(f->LoadRecord("CC0001"), 1);
    EXPECT_EQ(rows(*f), QStringList({"PO1:PEN:5.00"}));
    // The limit for an edit is the document's own quantity plus what is still open, 5 + 2 = 7.
    // Checked against the open 2 alone, the 7 typed next would be turned down.
    EXPECT_EQ(f->Grid()->GetShadowData(CV::ShBalance, 0), "7.00") << "its own 5 and the 2 still open";
    ZQFormDriver::TypeCell(f->Grid(), CV::ColVoidQty, 0, "7");
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    EXPECT_DOUBLE_EQ(left("ZQPurchaseOrderSub", "PO1", 0), 0);
    EXPECT_EQ(scalar("SELECT TotalAmount FROM ZQPOVoid WHERE DocNo = 'CC0001'").toDouble(), 42.0) << "the total follows the edit";
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQPurchaseOrder WHERE DocNo = 'PO1'").toInt(), 0) << "the books are still open";

    // The stale grid still allows 2, so the refusal has to come from the save, which must look at
    // the order as it is now.
    cancelQty(*other, 1, "2");
    ui.Clear();
    EXPECT_EQ(other->RecSave(), 0);
    EXPECT_TRUE(ui.LastMessage().contains("PO1")) << told(ui);
    EXPECT_EQ(count("ZQPOVoid", "DocNo = 'CC0002'"), 0);
    // Still 0: a refused save must not push the remainder down to -2.
    EXPECT_DOUBLE_EQ(left("ZQPurchaseOrderSub", "PO1", 0), 0);

    // The books too: nothing is left on the order.
    keyDocument(*other, "CC0002", {{CV::IDC_FROM_DOCNO, "PO1"}});
    // The pens have nothing left and are no longer offered. CC0002 can be keyed again because the
    // refused save stored nothing under it.
    EXPECT_EQ(rows(*other), QStringList({"PO1:BOOK:4.00"}));
    other->OnSelectAll(true);
    ASSERT_EQ(other->RecSave(), 1) << told(ui);
    EXPECT_EQ(scalar("SELECT CancelAll FROM ZQPOVoidSub WHERE DocNo = 'CC0002'").toInt(), 1);
    // Both lines now have a remainder of 0, which closes the order; with only the pens used up it
    // stayed 0.
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQPurchaseOrder WHERE DocNo = 'PO1'").toInt(), 1);

    // Deleted: the pens are open again and the order's lines go back to the processing service.
    exec("UPDATE ZQPurchaseOrderSub SET IsProcess = 1");
    ASSERT_EQ(f->LoadRecord("CC0001"), 1);
    // The answer is queued before RecDelete, which asks for confirmation while it runs.
    ui.Answer(IDYES);
    ASSERT_EQ(f->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQPOVoidSub", "DocNo = 'CC0001'"), 0);
    // Recounted as 10 - 3 invoiced = 7. The books stay cancelled by CC0002, but one open line is
    // enough to reopen the order.
    EXPECT_DOUBLE_EQ(left("ZQPurchaseOrderSub", "PO1", 0), 7);
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQPurchaseOrder WHERE DocNo = 'PO1'").toInt(), 0);
    // Both lines were set to 1 before, so the book line is reset as well although CC0001 never
    // cancelled it.
    EXPECT_EQ(count("ZQPurchaseOrderSub", "DocNo = 'PO1' AND IsProcess = 0"), 2);
    EXPECT_EQ(count("doctrans", "DocNo = 'CC0001' AND DocType = 4 AND DocMode = 3"), 1);
}

TEST_P(OrderCancellationTest, SalesOrdersAreCancelledByTheirSalesperson)
{
    ZQScriptedUi ui;
    auto f = open(CV::kSalesCommand);
    ASSERT_FALSE(f->IsPurchase());
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> criteria;
        QStringList rows;
    };
    // The last case shows that an upper bound without a lower one does not narrow the list: SO2
    // lies beyond SO1 and is still listed.
    const Case cases[] = {
        {"every open line", {}, {"SO1:PEN:8.00", "SO2:PEN:2.00"}},
        {"a salesperson", {{CV::IDC_FROM_SALE, "E2"}}, {"SO2:PEN:2.00"}},
        {"a customer", {{CV::IDC_FROM_CODE, "C1"}}, {"SO1:PEN:8.00", "SO2:PEN:2.00"}},
        {"an upper bound alone", {{CV::IDC_TO_DOCNO, "SO1"}}, {"SO1:PEN:8.00", "SO2:PEN:2.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->OnRecNew();
        for (const auto& [id, text] : c.criteria) {
            // The salesperson is a combo box chosen by code; the other criteria take plain text.
            if (id == CV::IDC_FROM_SALE)
                f->Field(id)->SetComboData(QString::fromUtf8(text));
            else
                f->Field(id)->SetData(QString::fromUtf8(text));
        }
        f->OnProcessCondition();
        EXPECT_EQ(rows(*f), c.rows);
    }
    keyDocument(*f, "CS0001", {{CV::IDC_FROM_DOCNO, "SO1"}});
    cancelQty(*f, 0, "3");
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQSOVoidSub", "DocNo = 'CS0001' AND SONo = 'SO1' AND VoidQty = 3"), 1);
    // Nothing is invoiced on SO1, so 8 - 3 = 5.
    EXPECT_DOUBLE_EQ(left("ZQSaleOrderSub", "SO1", 0), 5);
    EXPECT_EQ(count("doctrans", "DocNo = 'CS0001' AND DocType = 10 AND DocMode = 1"), 1);
    EXPECT_EQ(count("ZQPOVoid"), 0);
}

TEST_P(OrderCancellationTest, PrintedCancellationListsItsLines)
{
    ZQSetDataFolder(tempDir());
    ZQScriptedUi ui;
    auto f = open(CV::kPurchaseCommand);
    keyDocument(*f, "CC0101", {{CV::IDC_FROM_DOCNO, "PO1"}});
    // Takes both lines in full: 7 pens at 6 are 42 and 4 books at 20 are 80, together the 122.00
    // looked for in the print.
    f->OnSelectAll(true);
    f->SetDlgItemText(CV::IDC_REMARK, QStringLiteral("order no longer needed"));
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    ASSERT_EQ(f->LoadRecord("CC0101"), 1);
    // Queues the answers to the print dialogs, so it has to come before RecPrint.
    const QString file = answerPrintToPdf(ui, QStringLiteral("cancel.pdf"));
    EXPECT_EQ(f->RecPrint(), 1);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('\n')).toStdString();
    const QStringList pages = ZQPdfPages(file);
    // Fatal on purpose, since pages[0] is read next.
    ASSERT_EQ(pages.size(), 1);
    // Both lines with what they cancel, the reason's name and the total.
    ZQExpectPdfTexts(pages[0], {"CC0101", "Supplier too late", "order no longer needed", "PO1", "PEN", "BOOK", "7.00", "42.00",
                                "80.00", "122.00"},
                     {"PI1"});
    EXPECT_EQ(num("SELECT PrintCount FROM ZQPOVoid WHERE DocNo = 'CC0101'"), 1);
}

// TEST_P bodies run only once their suite is instantiated; without this line the tests above would
// not run.
ZQ_INSTANTIATE_DB_TEST(OrderCancellationTest);

} // namespace
