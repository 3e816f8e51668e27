// Remaining quantities of source documents after the documents that take them
// are saved, saved again and deleted.

#include "DocFunctionsFixture.h"
#include "ZQRemainQty.h"

// Checks that UpdateRefDocRemainQty keeps source documents in step with the documents that take
// from them. A test writes rows, calls the recount with a sign, a kind, the source number and
// sometimes the taking document, then reads quantities and status flags back. A -1 call naming a
// document gives back what it took while its rows are still in the table; where a document is
// saved again, the tests make that call before deleting its rows. A +1 call counts from the rows
// present at that moment. SetUp seeds one item in two units, on which the box and piece sums
// depend.
class DocFunctionsRemainTest : public DocFunctionsTest {
protected:
    void SetUp() override
    {
        DocFunctionsTest::SetUp();
        // A return or skip inside the base SetUp ends only that function, so the state is asked
        // for here before rows are written.
        if (HasFatalFailure() || IsSkipped())
            return;
        put("ZQItem", {{"Code", "BOXED"}, {"DefStkUnitCode", "PC"}, {"UnitType", 1}});
        put("ZQStkPacking", {{"ItemCode", "BOXED"}, {"UnitCode", "PC"}, {"Rate1", 1}, {"Rate2", 1}});
        // One BOX is 12 PC, so 10 boxes ordered are used up by 120 pieces invoiced.
        put("ZQStkPacking", {{"ItemCode", "BOXED"}, {"UnitCode", "BOX"}, {"Rate1", 12}, {"Rate2", 1}});
    }
    // An invoice line taking from a source document; the save writes its lines again.
    // A line of a dispatch order names the dispatch line (DOLineNumber) and
    // the order line (RefLineNumber) apart; here both are the one given.
    void invoiceLine(const QString& inv, int line, const QString& ref, int refType, int refLine, double qty,
                     const QString& unit = "PC", const QString& doRef = QString())
    {
        // Without a dispatch order DOLineNumber gets an empty QVariant, not 0, because 0 is the
        // number of a document's first line here.
        put("ZQArInvoiceSub", {{"DocNo", inv}, {"LineNumber", line}, {"ItemCode", "BOXED"}, {"UnitCode", unit}, {"Qty", qty},
                               {"SORefNo", ref}, {"RefType", refType}, {"RefLineNumber", refLine}, {"DORefNo", doRef},
                               {"DOLineNumber", doRef.isEmpty() ? QVariant() : QVariant(refLine)},
                               {"DeliveryStatus", doRef.isEmpty() ? 0 : 1}});
    }
    // Deleting no rows passes too: the first step of the sale order test has no invoice yet.
    void deleteInvoice(const QString& inv) { ASSERT_GE(db().Execute("DELETE FROM ZQArInvoiceSub WHERE DocNo = ?", {inv}), 0); }
    // A column name cannot be bound as a parameter, so it goes into the SQL text and must be a
    // literal of the test; the document number is bound.
    QString so(const QString& col, const QString& doc) { return scalar(QStringLiteral("SELECT %1 FROM ZQSaleOrder WHERE DocNo = ?").arg(col), {doc}); }
};

TEST_P(DocFunctionsRemainTest, SaleOrderClosesWhenInvoicedReachesOrdered)
{
    const QString order = kHostile;
    put("ZQSaleOrder", {{"DocNo", order}});
    put("ZQSaleOrderSub", {{"DocNo", order}, {"LineNumber", 0}, {"ItemCode", "BOXED"}, {"UnitCode", "BOX"}, {"Qty", 10}});
    // The steps run in this order on one order of 10 BOX, which is 120 pieces: 60 leaves it open,
    // 120 and 130 close it, 12 opens it again, and the delete clears IsConfirm as well.
    struct Step {
        const char* what;
        double qty; // pieces invoiced on INV1, < 0: delete it
        int bill, confirm;
    } steps[] = {
        {"part invoiced", 60, 0, 1},
        {"saved again with all of it, counted in pieces", 120, 1, 1},
        {"saved again with more than ordered", 130, 1, 1},
        {"saved again with less", 12, 0, 1},
        {"deleted", -1, 0, 0},
    };
    for (const Step& s : steps) {
        // The form takes back what the old version took, rewrites its lines, then counts again.
        UpdateRefDocRemainQty(db(), -1, kRemainSaleOrder, order, 2, "INV1");
        deleteInvoice("INV1");
        // A negative quantity writes no line, so the +1 call below has to reach the open state
        // with nothing left to count.
        if (s.qty >= 0)
            invoiceLine("INV1", 0, order, 1, 0, s.qty);
        UpdateRefDocRemainQty(db(), +1, kRemainSaleOrder, order, 2, "INV1");
        EXPECT_EQ(so("BillStatus", order), QString::number(s.bill)) << s.what;
        EXPECT_EQ(so("IsConfirm", order), QString::number(s.confirm)) << s.what;
    }
    // The order number from kHostile has passed through the recounts by now; the item row from
    // SetUp must still be there, alone.
    EXPECT_EQ(count("ZQItem"), 1);
}

TEST_P(DocFunctionsRemainTest, QuotationLinesCountTheirOwnReferences)
{
    put("ZQQuotation", {{"DocNo", "Q1"}});
    // The same item twice on the quotation.
    put("ZQQuotationSub", {{"DocNo", "Q1"}, {"LineNumber", 0}, {"ItemCode", "BOXED"}, {"UnitCode", "PC"}, {"Qty", 10}});
    put("ZQQuotationSub", {{"DocNo", "Q1"}, {"LineNumber", 1}, {"ItemCode", "BOXED"}, {"UnitCode", "PC"}, {"Qty", 5}});
    put("ZQSaleOrderSub", {{"DocNo", "SO1"}, {"LineNumber", 0}, {"ItemCode", "BOXED"}, {"UnitCode", "PC"}, {"Qty", 4},
                           {"StkReserveNo", "Q1"}, {"RefType", 1}, {"RefLineNumber", 1}});
    invoiceLine("INV1", 0, "Q1", 2, 0, 3);
    UpdateRefDocRemainQty(db(), +1, kRemainQuotation, "Q1", 2);
    auto remain = [&](int line) {
        return number("SELECT RemainQty FROM ZQQuotationSub WHERE DocNo = 'Q1' AND LineNumber = ?", {line});
    };
    EXPECT_DOUBLE_EQ(remain(0), 7);
    EXPECT_DOUBLE_EQ(remain(1), 1);
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQQuotation WHERE DocNo = 'Q1'"), "0");
    // Recounting again changes nothing.
    UpdateRefDocRemainQty(db(), +1, kRemainQuotation, "Q1", 2);
    EXPECT_DOUBLE_EQ(remain(0), 7);
    // The order gives back its line while being deleted.
    UpdateRefDocRemainQty(db(), -1, kRemainQuotation, "Q1", 2, "SO1");
    // The row of SO1 is still stored, yet its 4 pieces count as given back: 1 + 4 = 5.
    EXPECT_DOUBLE_EQ(remain(1), 5);

    // Invoiced directly: over-invoicing leaves 0, never less; fully used closes it.
    invoiceLine("INV2", 0, "Q1", 2, 0, 20);
    invoiceLine("INV2", 1, "Q1", 2, 1, 5);
    UpdateRefDocRemainQty(db(), +1, kRemainQuotationDirect, "Q1", 2);
    EXPECT_DOUBLE_EQ(remain(0), 0);
    EXPECT_DOUBLE_EQ(remain(1), 0);
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQQuotation WHERE DocNo = 'Q1'"), "1");
    deleteInvoice("INV2");
    UpdateRefDocRemainQty(db(), +1, kRemainQuotationDirect, "Q1", 2);
    // With INV2 gone, the 3 pieces of INV1 count again: 10 - 3 = 7, and the quotation reopens.
    EXPECT_DOUBLE_EQ(remain(0), 7);
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQQuotation WHERE DocNo = 'Q1'"), "0");
}

TEST_P(DocFunctionsRemainTest, DeliveriesAndPurchaseOrdersRecountWithoutDrift)
{
    put("ZQSaleOrder", {{"DocNo", "SO9"}});
    // DeliveryQty is what is still to be delivered, so it starts equal to Qty and falls as
    // dispatch orders take from it.
    put("ZQSaleOrderSub", {{"DocNo", "SO9"}, {"LineNumber", 0}, {"ItemCode", "BOXED"}, {"UnitCode", "PC"}, {"Qty", 10}, {"DeliveryQty", 10}});
    put("ZQDeliveryOrder", {{"DocNo", "DO1"}});
    // Plays one save of DO1: give back, delete the lines, write them again, count. A quantity of 0
    // writes no line and so plays the delete.
    auto deliver = [&](double qty) {
        UpdateRefDocRemainQty(db(), -1, kRemainSaleOrderDelivery, "SO9", 2, "DO1");
        ASSERT_GE(db().Execute("DELETE FROM ZQDeliveryOrderSub WHERE DocNo = 'DO1'"), 0);
        if (qty > 0)
            put("ZQDeliveryOrderSub", {{"DocNo", "DO1"}, {"LineNumber", 0}, {"ItemCode", "BOXED"}, {"UnitCode", "PC"}, {"Qty", qty},
                                       {"SORefNo", "SO9"}, {"RefLineNumber", 0}});
        UpdateRefDocRemainQty(db(), +1, kRemainSaleOrderDelivery, "SO9", 2, "DO1");
    };
    // Saving the same dispatch order three times must not take three times.
    for (int i = 0; i < 3; ++i)
        deliver(4);
    // 10 - 4 = 6 after three saves; taking 4 at every save would have given -2.
    EXPECT_DOUBLE_EQ(number("SELECT DeliveryQty FROM ZQSaleOrderSub WHERE DocNo = 'SO9'"), 6);
    EXPECT_EQ(so("DeliveryStatus", "SO9"), "0");
    deliver(10);
    EXPECT_EQ(so("DeliveryStatus", "SO9"), "1");
    deliver(0);
    EXPECT_DOUBLE_EQ(number("SELECT DeliveryQty FROM ZQSaleOrderSub WHERE DocNo = 'SO9'"), 10);

    // The dispatch order itself, taken by invoices.
    ASSERT_EQ(db().Execute("INSERT INTO ZQDeliveryOrderSub (DocNo, LineNumber, ItemCode, UnitCode, Qty) VALUES ('DO2', 0, 'BOXED', 'PC', 8)"), 1);
    put("ZQDeliveryOrder", {{"DocNo", "DO2"}});
    invoiceLine("INV5", 0, "", 0, 0, 8, "PC", "DO2");
    // Called twice on purpose: the first call brings 8 - 8 = 0, and the second must not take the 8
    // again.
    UpdateRefDocRemainQty(db(), +1, kRemainDeliveryOrder, "DO2", 2);
    UpdateRefDocRemainQty(db(), +1, kRemainDeliveryOrder, "DO2", 2);
    EXPECT_DOUBLE_EQ(number("SELECT RemainQty FROM ZQDeliveryOrderSub WHERE DocNo = 'DO2'"), 0);
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQDeliveryOrder WHERE DocNo = 'DO2'"), "1");
    UpdateRefDocRemainQty(db(), -1, kRemainDeliveryOrder, "DO2", 2, "INV5");
    EXPECT_DOUBLE_EQ(number("SELECT RemainQty FROM ZQDeliveryOrderSub WHERE DocNo = 'DO2'"), 8);

    // A purchase order of 10 boxes invoiced as 120 pieces is fully invoiced.
    put("ZQPurchaseOrder", {{"DocNo", "PO1"}});
    put("ZQPurchaseOrderSub", {{"DocNo", "PO1"}, {"LineNumber", 0}, {"ItemCode", "BOXED"}, {"UnitCode", "BOX"}, {"Qty", 10}});
    put("ZQAPInvoiceSub", {{"DocNo", "PI1"}, {"LineNumber", 0}, {"ItemCode", "BOXED"}, {"UnitCode", "PC"}, {"Qty", 120}, {"PORefNo", "PO1"}});
    // The list is split at the comma; the space and the number without a document must not keep
    // PO1 from being counted.
    UpdateRefDocRemainQty(db(), +1, kRemainPurchaseOrder, "PO1, NOSUCH", 2);
    EXPECT_EQ(scalar("SELECT BillStatus || '/' || PoStatus FROM ZQPurchaseOrder WHERE DocNo = 'PO1'"), "1/2");
    UpdateRefDocRemainQty(db(), -1, kRemainPurchaseOrder, "PO1", 2, "PI1");
    EXPECT_EQ(scalar("SELECT BillStatus || '/' || PoStatus FROM ZQPurchaseOrder WHERE DocNo = 'PO1'"), "0/0");
    // Nothing for an empty list or an unknown kind.
    UpdateRefDocRemainQty(db(), +1, 99, "PO1", 2);
    UpdateRefDocRemainQty(db(), +1, kRemainPurchaseOrder, "", 2);
    // The row of PI1 is still stored, so a real recount of PO1 would bring back 1/2. Staying at
    // 0/0 shows that both calls did nothing.
    EXPECT_EQ(scalar("SELECT BillStatus || '/' || PoStatus FROM ZQPurchaseOrder WHERE DocNo = 'PO1'"), "0/0");
}

// TEST_P only registers the test bodies; they run once the suite is instantiated.
ZQ_INSTANTIATE_DB_TEST(DocFunctionsRemainTest);
