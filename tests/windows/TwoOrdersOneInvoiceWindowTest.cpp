// One document taking the goods of two sales orders, and a clerk invoicing
// part of an order that another clerk changes meanwhile. The wholesaler's canned fish sold by
// the carton (1,200.00 before VAT, cost 12 x 80.00 = 960.00), VAT 7 % on the
// goods after the bill discount. Each order's goods bear that order's bill
// discount, whichever document takes them with which others: a percentage
// off them, an amount by their share; the document's discount is the sum.
// An invoice's save counts what the order still has to bill under the
// order's lock, so that goods another clerk closed or billed meanwhile are
// never billed. The books are checked after every step, on both engines.

#include "OrderBillDiscountRoadWindows.h"

#include "CPOFrmPurchase.h"

namespace ZQWholesalerMonthTrial20 {

class TwoOrdersOneInvoiceWindows : public OrderBillDiscountRoadWindows {
protected:
    void SetUp() override
    {
        OrderBillDiscountRoadWindows::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        openingStock(QString::fromLatin1(kFish), 600, 80, dec(1));
    }
    // The grid's row of the goods taken from the order given.
    static int rowOf(CBILLFrmBilling* f, const QString& order)
    {
        for (int row = 0; row < f->Grid()->GetRecordCount(); ++row)
            if (f->Grid()->GetShadowData(CBILLFrmBilling::ShSORefNo, row).trimmed() == order)
                return row;
        return -1;
    }
    // Two orders of the customer without a discount (5 and 3 CTN, 2
    // December), delivered together (3 December) and the delivery invoiced
    // (4 December): 9,600.00, VAT 672.00, 10,272.00. The invoice's number;
    // the orders' and the delivery's in a, b and delivery.
    QString invoicedDeliveryOfTwoOrders(QString& a, QString& b, QString& delivery)
    {
        a = orderCartons("5", QString(), dec(2));
        b = orderCartons("3", QString(), dec(2));
        EXPECT_FALSE(a.isEmpty() || b.isEmpty());
        delivery = deliver(QStringList{a, b}, {{"", "", "", ""}, {"", "", "", ""}}, dec(3));
        EXPECT_FALSE(delivery.isEmpty());
        QString no;
        auto* f = invoiceTaking(delivery, Qt::Key_F6, Qt::ShiftModifier, no, dec(4));
        EXPECT_NE(f, nullptr);
        if (!f)
            return QString();
        finishInvoice(f, no, {"0.00", "672.00", 10272, 9600, 7680, 10272});
        return no;
    }
    // The invoice's lines as the earlier version kept them (the delivery's
    // line number alone), the upgrades given not yet run.
    void asTheEarlierVersionKeptIt(const QString& invoice, const QString& upgrades)
    {
        exec(QStringLiteral("UPDATE ZQArInvoiceSub SET RefLineNumber = DOLineNumber WHERE DocNo = ?"), {invoice});
        exec(QStringLiteral("ALTER TABLE ZQArInvoiceSub DROP COLUMN DOLineNumber"));
        exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'sales_migrations' AND Number IN (%1)").arg(upgrades));
    }
    // The status line names each order, its word and the part its goods bear.
    void expectPartsTold(const std::vector<std::pair<QString, const char*>>& parts, const char* total)
    {
        const QString said = frame()->StatusBarText();
        EXPECT_TRUE(said.contains(QLatin1String(total))) << "said: " << s(said);
        for (const auto& [order, part] : parts)
            EXPECT_TRUE(said.contains(order) && said.contains(QLatin1String(part))) << order.toStdString() << " " << part << "; said: " << s(said);
    }
};

// Two orders of the customer invoiced on one invoice, the second in two parts:
//   order A (2 December): 5 CTN = 6,000.00 less "5%" = 300.00; 5,700.00, VAT 399.00, 6,099.00
//   order B (2 December): 3 CTN = 3,600.00 less "100" = 100.00; 3,500.00, VAT 245.00, 3,745.00
//   invoice 1 (3 December) takes both, B lowered to 1 CTN: A's 6,000.00 bear 300.00, B's 1,200.00
//     bear 100 x 1,200 / 3,600 = 33.33; 7,200.00 - 333.33 = 6,866.67, VAT 480.67, 7,347.34;
//     cost 72 x 80.00 = 5,760.00 (the first order's "5%" alone took 360.00 off)
//   invoice 2 (4 December) takes B's 2 CTN left: 100 - 33.33 = 66.67; 2,333.33, VAT 163.33,
//     2,496.66; cost 1,920.00
//   the customer owes 9,844.00, the two orders' totals; 333.33 + 66.67 = their 400.00 off
TEST_P(TwoOrdersOneInvoiceWindows, AnInvoiceOfTwoOrdersTakesEachOrdersDiscountOnItsGoods)
{
    using B = CBILLFrmBilling;
    const QString a = orderCartons("5", QStringLiteral("5%"), dec(2));
    const QString b = orderCartons("3", QStringLiteral("100"), dec(2));
    ASSERT_FALSE(a.isEmpty() || b.isEmpty());
    EXPECT_EQ(discountOf("ZQSaleOrder", a), "5% 300.00") << told();
    EXPECT_EQ(discountOf("ZQSaleOrder", b), "100.00 100.00") << told();
    expectFigures({600, 0, 0, 48000, 0, 0, 96}, "the orders");

    QString first;
    auto* f = invoiceTaking(QStringList{a, b}, Qt::Key_F3, Qt::ControlModifier, first, dec(3));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
    EXPECT_EQ(s(f->GetDlgItemText(B::IDC_DISCOUNT).trimmed()), "400.00") << "each order's discount on its goods; " << told();
    const int rowB = rowOf(f, b);
    ASSERT_GE(rowB, 0) << told();
    typeCell(f->Grid(), B::ColQty, rowB, QStringLiteral("1"));
    expectPartsTold({{a, "300.00"}, {b, "33.33"}}, "333.33");
    finishInvoice(f, first, {"333.33", "480.67", 7347.34, 6866.67, 5760, 7347.34});
    EXPECT_EQ(discountOf("ZQARInvoice", first), "333.33 333.33") << told();
    EXPECT_EQ(left("ZQSaleOrderSub", a), (QStringList{"0.00"})) << told();
    EXPECT_EQ(left("ZQSaleOrderSub", b), (QStringList{"2.00"})) << told();
    expectFigures({528, 0, 0, 42240, 0, 0, 24}, "the invoice of both orders");

    invoiceWhole(b, false, 4, {"66.67", "163.33", 2496.66, 2333.33, 1920, 9844});
    expectFigures({504, 0, 0, 40320, 0, 0, 0}, "the second order's rest invoiced");
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(DiscountAmount) FROM ZQARInvoice")), 400) << "the invoices add up to the orders' discounts";
}

// A delivery of two orders carries the sum of each order's discount on its
// goods, and its invoice takes it:
//   orders A (5 CTN less "5%") and B (3 CTN less "100") as above, delivered whole (3 December):
//     300.00 + 100.00 = 400.00 (the first order's "5%" alone took 300.00 off its own goods only)
//   the delivery's invoice (4 December): 9,600.00 - 400.00 = 9,200.00, VAT 644.00, 9,844.00;
//     cost 96 x 80.00 = 7,680.00
// Two orders that give the same percentage keep it as the word:
//   orders C and D (5 and 3 CTN, each less "5%"), invoiced together: 9,600.00 less "5%" = 480.00;
//     9,120.00, VAT 638.40, 9,758.40
TEST_P(TwoOrdersOneInvoiceWindows, ADeliveryOfTwoOrdersCarriesEachOrdersDiscountToItsInvoice)
{
    const QString a = orderCartons("5", QStringLiteral("5%"), dec(2));
    const QString b = orderCartons("3", QStringLiteral("100"), dec(2));
    ASSERT_FALSE(a.isEmpty() || b.isEmpty());
    const QString delivery = deliver(QStringList{a, b}, {{"", "", "", ""}, {"", "", "", ""}}, dec(3), [&] {
        expectPartsTold({{a, "300.00"}, {b, "100.00"}}, "400.00");
    });
    ASSERT_FALSE(delivery.isEmpty());
    EXPECT_EQ(discountOf("ZQDeliveryOrder", delivery), "400.00 400.00") << "each order's discount on its goods; " << told();
    expectFigures({600, 0, 0, 48000, 0, 0, 96}, "the delivery");
    QString no;
    auto* f = invoiceTaking(delivery, Qt::Key_F6, Qt::ShiftModifier, no, dec(4));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
    finishInvoice(f, no, {"400.00", "644.00", 9844, 9200, 7680, 9844});
    EXPECT_EQ(left("ZQSaleOrderSub", a), (QStringList{"0.00"})) << told();
    EXPECT_EQ(left("ZQSaleOrderSub", b), (QStringList{"0.00"})) << told();
    EXPECT_EQ(left("ZQDeliveryOrderSub", delivery), (QStringList{"0.00", "0.00"})) << told();
    expectFigures({504, 0, 0, 40320, 0, 0, 0}, "the delivery's invoice");

    const QString c = orderCartons("5", QStringLiteral("5%"), dec(5));
    const QString d = orderCartons("3", QStringLiteral("5%"), dec(5));
    ASSERT_FALSE(c.isEmpty() || d.isEmpty());
    QString both;
    f = invoiceTaking(QStringList{c, d}, Qt::Key_F3, Qt::ControlModifier, both, dec(6));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
    finishInvoice(f, both, {"480.00", "638.40", 9758.40, 9120, 7680, 19602.40});
    EXPECT_EQ(discountOf("ZQARInvoice", both), "5% 480.00") << told();
    expectFigures({408, 0, 0, 32640, 0, 0, 0}, "the invoice of the two orders at 5 %");
}

// An invoice of a delivery of two orders kept as the earlier version kept it
// (the delivery's line numbers alone, 0 and 1, read as the orders' lines):
// the log-on that brings the company up to this version names each line's
// order line (0 of each order) and keeps the delivery's line beside it.
TEST_P(TwoOrdersOneInvoiceWindows, AnOldCompanysInvoiceOfADeliveryNamesItsOrderLinesAfterTheLogOnThatUpgrades)
{
    QString a, b, delivery;
    const QString no = invoicedDeliveryOfTwoOrders(a, b, delivery);
    ASSERT_FALSE(no.isEmpty() || HasFatalFailure());
    const QString lines = QStringLiteral("SELECT SORefNo || ' ' || RefLineNumber || ' ' || COALESCE(DOLineNumber, -1) FROM ZQArInvoiceSub"
                                         " WHERE DocNo = ? ORDER BY LineNumber");
    const QStringList named{a + " 0 0", b + " 0 1"};
    EXPECT_EQ(ZQQueryRows(db(), lines, {no}), named);
    asTheEarlierVersionKeptIt(no, QStringLiteral("264"));
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ZQQueryRows(db(), lines, {no}), named);
    EXPECT_EQ(left("ZQSaleOrderSub", a), (QStringList{"0.00"})) << told();
    EXPECT_EQ(left("ZQSaleOrderSub", b), (QStringList{"0.00"})) << told();
    expectFigures({504, 0, 0, 40320, 0, 0, 0}, "the log-on that upgrades");
}

// An earlier version's remainders of the orders of that delivery: the
// invoice's line of the second order read as that order's line 1, so that
// its one line (0) stayed open to bill all its 3 CTN and the stock counted
// its 36 pieces to go out. The log-on that upgrades counts every order the
// invoices and deliveries took from by the rules their saves count with:
// nothing is left on either order, nothing to go out, at once (not only
// after a later save of each order).
TEST_P(TwoOrdersOneInvoiceWindows, AnOldCompanysOrderRemaindersAreRightFromTheLogOnThatUpgrades)
{
    QString a, b, delivery;
    const QString no = invoicedDeliveryOfTwoOrders(a, b, delivery);
    ASSERT_FALSE(no.isEmpty() || HasFatalFailure());
    expectFigures({504, 0, 0, 40320, 0, 0, 0}, "the delivery's invoice");
    // As the earlier version left it: the delivery's line number alone, the
    // second order's line open to bill, its pieces to go out.
    asTheEarlierVersionKeptIt(no, QStringLiteral("264, 271"));
    exec(QStringLiteral("UPDATE ZQSaleOrderSub SET RemainQty = Qty WHERE DocNo = ?"), {b});
    exec(QStringLiteral("UPDATE ZQSaleOrder SET BillStatus = 0 WHERE DocNo = ?"), {b});
    exec(QStringLiteral("UPDATE ZQStkWarehouse SET RemainOutQty = 36 WHERE ItemCode = ? AND WHCode = 'WH01'"), {QString::fromLatin1(kFish)});
    EXPECT_EQ(left("ZQSaleOrderSub", b), (QStringList{"3.00"})) << told();
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(left("ZQSaleOrderSub", a), (QStringList{"0.00"})) << told();
    EXPECT_EQ(left("ZQSaleOrderSub", b), (QStringList{"0.00"})) << "the second order billed whole; " << told();
    EXPECT_EQ(left("ZQSaleOrderSub", b, "DeliveryQty"), (QStringList{"0.00"})) << told();
    EXPECT_EQ(left("ZQDeliveryOrderSub", delivery), (QStringList{"0.00", "0.00"})) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BillStatus FROM ZQSaleOrder WHERE DocNo = ?"), {b}).toInt(), 1) << told();
    expectFigures({504, 0, 0, 40320, 0, 0, 0}, "the log-on that upgrades");
}

// A sales order of two quotations of the customer takes each quotation's
// bill discount on the goods taken from it:
//   quotation A (2 December): 5 CTN = 6,000.00 less "5%" = 300.00
//   quotation B (2 December): 3 CTN = 3,600.00 less "100"
//   order 1 (3 December) takes both: 300.00 + 100.00 = 400.00 (the first quotation's "5%" alone took
//     480.00 off both, and B's 100 was lost); B lowered to 1 CTN: 300.00 + 100 x 1,200 / 3,600 = 33.33,
//     333.33 off 7,200.00: 6,866.67, VAT 480.67, 7,347.34; the status line names each quotation's part
//   order 2 (3 December) takes B's 2 CTN left: 100 - 33.33 = 66.67; 2,333.33, VAT 163.33, 2,496.66
//   the orders' discounts add up to the quotations' 400.00
TEST_P(TwoOrdersOneInvoiceWindows, ASalesOrderOfTwoQuotationsTakesEachQuotationsDiscountOnItsGoods)
{
    using O = CBILLFrmSaleOrder;
    const QString a = quotationCartons("5", QStringLiteral("5%"), dec(2));
    const QString b = quotationCartons("3", QStringLiteral("100"), dec(2));
    ASSERT_FALSE(a.isEmpty() || b.isEmpty());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(discountOf("ZQQuotation", a), "5% 300.00") << told();
    EXPECT_EQ(discountOf("ZQQuotation", b), "100.00 100.00") << told();
    expectFigures({600, 0, 0, 48000, 0, 0, 0}, "the quotations");

    struct Taken {
        QStringList quotations;
        int rows;
        const char* whole;  // the discount of all the quotations have left, as taken
        const char* bLeft;  // typed over what B has left (empty: all of it)
        const char *discount, *net;
        double toGo;
    };
    QStringList orders;
    for (const Taken& t : {Taken{{a, b}, 2, "400.00", "1", "333.33", "7,347.34", 72}, Taken{{b}, 1, "66.67", "", "66.67", "2,496.66", 96}}) {
        SCOPED_TRACE("order " + std::to_string(orders.size() + 1));
        QString order;
        auto* f = orderTaking(t.quotations, order, dec(3));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Grid()->GetRecordCount(), t.rows) << told();
        EXPECT_EQ(s(f->GetDlgItemText(O::IDC_DISCOUNT).trimmed()), t.whole) << "each quotation's discount on its goods; " << told();
        if (*t.bLeft) {
            int rowB = -1;
            for (int row = 0; row < f->Grid()->GetRecordCount(); ++row)
                if (f->Grid()->GetShadowData(O::ShRefDocNo, row).trimmed() == b)
                    rowB = row;
            ASSERT_GE(rowB, 0) << told();
            typeCell(f->Grid(), O::ColQty, rowB, QLatin1String(t.bLeft));
            expectPartsTold({{a, "300.00"}, {b, "33.33"}}, t.discount);
        }
        finishOrder(f, order, t.discount, t.net, t.toGo);
        orders << order;
    }
    EXPECT_EQ(left("ZQQuotationSub", a), (QStringList{"0.00"})) << told();
    EXPECT_EQ(left("ZQQuotationSub", b), (QStringList{"0.00"})) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(DiscountAmount) FROM ZQSaleOrder")), 400) << "the orders add up to the quotations' discounts";
}

// A goods receipt of two purchase orders of the supplier (the fish at 960.00
// the carton, 80.00 a piece) carries each order's bill discount on its goods
// to the supplier's bill of the receipt:
//   order A: 5 CTN = 4,800.00 less "5%" = 240.00; order B: 3 CTN = 2,880.00 less "100"
//   the receipt (3 December) takes both: its word is 240.00 + 100.00 = 340.00 (the first order's
//     "5%" alone, which its bill took as 384.00 off, and B's 100 lost); the 96 pieces come into
//     stock at 7,680.00, Dr 1150 / Cr 2115
//   the bill of the receipt (4 December): 7,680.00 - 340.00 = 7,340.00, VAT 513.80, owed 7,853.80;
//     it clears 2115 of the 7,680.00 received, the 340.00 off on the price variance (5360)
// Receipts of parts of an order whose discount is an amount bear their shares of it:
//   order C: 10 CTN = 9,600.00 less "200"; a receipt of 4 CTN: 200 x 3,840 / 9,600 = 80.00; a receipt
//     of the 6 CTN left: 200 - 80 = 120.00 (each kept no word before, the order's 200 typed as an amount)
//   one bill of both receipts: 80.00 + 120.00 = 200.00 off 9,600.00: 9,400.00, VAT 658.00, owed
//     10,058.00 (17,911.80 in all); 2115 cleared of 9,600.00, 200.00 on 5360
TEST_P(TwoOrdersOneInvoiceWindows, AGoodsReceiptOfTwoPurchaseOrdersCarriesEachOrdersDiscountToItsBill)
{
    using IR = CPOFrmInvoiceReceive;
    const QString a = orderFromSupplier({{"CTN", "5", "960"}}, QStringLiteral("5%"));
    const QString b = orderFromSupplier({{"CTN", "3", "960"}}, QStringLiteral("100"));
    ASSERT_FALSE(a.isEmpty() || b.isEmpty());
    EXPECT_EQ(discountOf("ZQPurchaseOrder", a), "5% 240.00") << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT DiscountAmount FROM ZQPurchaseOrder WHERE DocNo = ?"), {b}), 100, 0.005) << told();
    expectFigures({600, 0, 0, 48000, 0, 96, 0}, "the orders");

    const QString receipt = receive(QStringList{a, b}, {{"", "", "", ""}, {"", "", "", ""}});
    ASSERT_FALSE(receipt.isEmpty());
    EXPECT_EQ(s(scalar(QStringLiteral("SELECT DiscountWord FROM ZQAPInvoice WHERE DocNo = ?"), {receipt})), "340.00")
        << "each order's discount on its goods; " << told();
    EXPECT_EQ(balancedVoucher(receipt), (QStringList{"1150 7680.00", "2115 -7680.00"})) << told();
    expectFigures({696, 0, 0, 55680, 0, 0, 0}, "the receipt of both orders");

    QString bill;
    auto* f = billOfReceipts(kSupplier, {receipt}, bill);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
    EXPECT_EQ(s(f->GetDlgItemText(IR::IDC_DISCOUNT).trimmed()), "340.00") << told();
    save("ZQAPInvoice", bill);
    close();
    EXPECT_EQ(balancedVoucher(bill), (QStringList{"1160 513.80", "2110 -7853.80", "2115 7680.00", "5360 -340.00"})) << told();
    EXPECT_NEAR(supplier(kSupplier), 7853.80, 0.005);
    expectFigures({696, 0, 0, 55680, 0, 0, 0}, "the bill of the receipt");

    const QString c = orderFromSupplier({{"CTN", "10", "960"}}, QStringLiteral("200"));
    ASSERT_FALSE(c.isEmpty());
    const QString part = receive(c, {{"", "", "4", ""}});
    const QString rest = receive(c, {{"", "", "", ""}});
    ASSERT_FALSE(part.isEmpty() || rest.isEmpty());
    for (const auto& [no, word] : {std::pair{part, "80.00"}, std::pair{rest, "120.00"}})
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT DiscountWord FROM ZQAPInvoice WHERE DocNo = ?"), {no})), word)
            << "the receipt's share of the order's 200; " << told();
    expectFigures({816, 0, 0, 65280, 0, 0, 0}, "the receipts of the third order");

    f = billOfReceipts(kSupplier, {part, rest}, bill);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
    EXPECT_EQ(s(f->GetDlgItemText(IR::IDC_DISCOUNT).trimmed()), "200.00") << "each receipt's share on its goods; " << told();
    save("ZQAPInvoice", bill);
    close();
    EXPECT_EQ(balancedVoucher(bill), (QStringList{"1160 658.00", "2110 -10058.00", "2115 9600.00", "5360 -200.00"})) << told();
    EXPECT_NEAR(supplier(kSupplier), 17911.80, 0.005);
    expectFigures({816, 0, 0, 65280, 0, 0, 0}, "the bill of the two receipts");
}

// A credit purchase taking the same two orders (Ctrl+F3) takes their
// discounts alike, and its goods come into stock after them:
//   orders A (5 CTN less "5%") and B (3 CTN less "100") as above: 240.00 + 100.00 = 340.00 off
//     7,680.00 (the first order's "5%" alone was 384.00); 7,340.00, VAT 513.80, owed 7,853.80;
//     the 96 pieces in at 7,340.00 (48,000.00 + 7,340.00 = 55,340.00); the status line names each part
TEST_P(TwoOrdersOneInvoiceWindows, ACreditPurchaseOfTwoPurchaseOrdersTakesEachOrdersDiscountOnItsGoods)
{
    using P = CPOFrmPurchase;
    const QString a = orderFromSupplier({{"CTN", "5", "960"}}, QStringLiteral("5%"));
    const QString b = orderFromSupplier({{"CTN", "3", "960"}}, QStringLiteral("100"));
    ASSERT_FALSE(a.isEmpty() || b.isEmpty());
    QString no;
    auto* f = newCreditPurchase(kSupplier, no);
    ASSERT_NE(f, nullptr);
    takeWithKey({a, b}, Qt::Key_F3, Qt::ControlModifier, false);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
    EXPECT_EQ(s(f->GetDlgItemText(P::IDC_DISCOUNT).trimmed()), "340.00") << "each order's discount on its goods; " << told();
    expectPartsTold({{a, "240.00"}, {b, "100.00"}}, "340.00");
    save("ZQAPInvoice", no);
    close();
    EXPECT_EQ(balancedVoucher(no), (QStringList{"1150 7340.00", "1160 513.80", "2110 -7853.80"})) << told();
    EXPECT_NEAR(supplier(kSupplier), 7853.80, 0.005);
    expectFigures({696, 0, 0, 55340, 0, 0, 0}, "the purchase of both orders");
}

// One clerk bills part of an order while another closes what the order has
// left to bill (the program keeps one window of a form, so the other clerk's
// taking is the order cancellation's):
//   order (2 December): 10 CTN, no discount
//   clerk A's invoice takes it (10 left) and keeps 6, not saved yet
//   clerk B closes the order's rest on the order cancellation window: the 10 not billed
//   A's save counts again under the order's lock: nothing is left, less than the 6 it takes, so it
//     is refused with the reason and nothing of it kept; the customer owes nothing, no fish went out
TEST_P(TwoOrdersOneInvoiceWindows, AnInvoiceOfGoodsAnotherClerkClosedMeanwhileIsRefusedAtItsSave)
{
    using B = CBILLFrmBilling;
    const QString order = orderCartons("10", QString(), dec(2));
    ASSERT_FALSE(order.isEmpty());
    expectFigures({600, 0, 0, 48000, 0, 0, 120}, "the order");

    QString no;
    auto* clerkA = invoiceTaking(order, Qt::Key_F3, Qt::ControlModifier, no, dec(3));
    ASSERT_NE(clerkA, nullptr);
    ASSERT_EQ(clerkA->Grid()->GetRecordCount(), 1) << told();
    typeCell(clerkA->Grid(), B::ColQty, 0, QStringLiteral("6"));
    ui().Clear();

    cancelOrderRest(20206, QStringLiteral("ZQSOVoid"), order, -1, dec(1));
    EXPECT_EQ(left("ZQSaleOrderSub", order), (QStringList{"0.00"})) << told();
    expectFigures({600, 0, 0, 48000, 0, 0, 0}, "B closed the order's rest");

    activate(clerkA);
    ASSERT_FALSE(HasFatalFailure());
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(
        ZQRes(QStringLiteral("SOURCE_REMAIN_SHORT")).arg(order, QStringLiteral("1"), QStringLiteral("0.00"), QStringLiteral("6.00"))))
        << told();
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 0) << "billed what was closed";
    EXPECT_EQ(left("ZQSaleOrderSub", order), (QStringList{"0.00"})) << told();
    EXPECT_EQ(owes(), 0);
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    expectFigures({600, 0, 0, 48000, 0, 0, 0}, "A's invoice refused");
}

ZQ_INSTANTIATE_DB_TEST(TwoOrdersOneInvoiceWindows);

} // namespace ZQWholesalerMonthTrial20
