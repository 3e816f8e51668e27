// A sales order's bill discount on the roads the goods take to the invoice:
// delivered in parts and each delivery invoiced, invoiced in parts straight
// from the order, and the order made from a quotation. The wholesaler's
// canned fish sold by the carton (1,200.00 before VAT, cost 12 x 80.00 =
// 960.00), VAT 7 % charged on the goods after the bill discount. A
// percentage comes off every part as it came off the order; an amount came
// off the order's goods once, and each part bears its share of it by goods,
// the last what rounding left, so that the parts add up to the order's.
// The books are checked after every step, on both engines.

#include "OrderBillDiscountRoadWindows.h"

#include "CBILLFrmSubmitPrice.h"

namespace ZQWholesalerMonthTrial20 {

// An amount off an order delivered in two parts, each delivery invoiced:
//   opening stock 600 pieces at 80.00 = 48,000.00 (1 December)
//   order (2 December): 10 CTN x 1,200.00 = 12,000.00 less "200" = 11,800.00, VAT 826.00, 12,626.00
//   delivery 1 (3 December): 4 CTN = 4,800.00 bears 200 x 4,800 / 12,000 = 80.00
//   its invoice (4 December): 4,800.00 - 80.00 = 4,720.00, VAT 330.40, 5,050.40; cost 48 x 80 = 3,840.00
//   delivery 2 (5 December): the 6 CTN left = 7,200.00 bears 200 - 80.00 = 120.00
//   its invoice (6 December): 7,200.00 - 120.00 = 7,080.00, VAT 495.60, 7,575.60; cost 72 x 80 = 5,760.00
//   the customer owes 5,050.40 + 7,575.60 = 12,626.00, the order's total; 80 + 120 = its 200 off
TEST_P(OrderBillDiscountRoadWindows, AnAmountOffAnOrderIsSharedByItsDeliveriesAndTheirInvoices)
{
    const QString fish = QString::fromLatin1(kFish);
    openingStock(fish, 600, 80, dec(1));
    ASSERT_FALSE(HasFatalFailure());
    const QString order = orderCartons("10", QStringLiteral("200"), dec(2));
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(discountOf("ZQSaleOrder", order), "200.00 200.00") << told();
    EXPECT_EQ(amount("ZQSaleOrder", "TaxAmount", order), 826);
    expectFigures({600, 0, 0, 48000, 0, 0, 120}, "the order");

    const QString delivery1 = deliver(order, {{"", "", "4", ""}}, dec(3), [&] { expectShareTold(QStringLiteral("200.00"), order, "80.00", "200.00"); });
    ASSERT_FALSE(delivery1.isEmpty());
    EXPECT_EQ(discountOf("ZQDeliveryOrder", delivery1), "80.00 80.00") << "the delivery's share of the order's 200; " << told();
    expectFigures({600, 0, 0, 48000, 0, 0, 120}, "the first delivery");
    const QString invoice1 = invoiceWhole(delivery1, true, 4, {"80.00", "330.40", 5050.40, 4720, 3840, 5050.40});
    EXPECT_EQ(discountOf("ZQARInvoice", invoice1), "80.00 80.00") << told();
    expectFigures({552, 0, 0, 44160, 0, 0, 72}, "the first invoice");
    const QString delivery2 = deliver(order, {{"", "", "", ""}}, dec(5));
    ASSERT_FALSE(delivery2.isEmpty());
    EXPECT_EQ(discountOf("ZQDeliveryOrder", delivery2), "120.00 120.00") << "what the order's 200 has left; " << told();
    expectFigures({552, 0, 0, 44160, 0, 0, 72}, "the second delivery");
    invoiceWhole(delivery2, true, 6, {"120.00", "495.60", 7575.60, 7080, 5760, 12626});
    expectFigures({480, 0, 0, 38400, 0, 0, 0}, "the second invoice");
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(DiscountAmount) FROM ZQARInvoice")), 200) << "the parts add up to the order's discount";
}

// An amount off an order invoiced in three parts straight from the order
// (Ctrl+F3, the quantity lowered), the shares rounded so that they add up:
//   order (2 December): 3 CTN = 3,600.00 less "100" = 3,500.00; an invoice taking what it has
//     left proposes that part's share: 100.00 of the 3 CTN, 66.67 of the 2 left, 33.33 of the last
//   invoice 1 (3 December), 1 CTN: 100 x 1,200 / 3,600 = 33.33; 1,166.67, VAT 81.67, 1,248.34
//   invoice 2 (4 December), 1 CTN: 100 x 2,400 / 3,600 = 66.67, less 33.33 = 33.34; 1,166.66, VAT 81.67, 1,248.33
//   invoice 3 (5 December), the last CTN: 100 - 66.67 = 33.33; 1,166.67, VAT 81.67, 1,248.34
//   33.33 + 33.34 + 33.33 = 100.00; the customer owes 3,745.01 (VAT rounded on each invoice)
// each invoice's cost 12 x 80.00 = 960.00.
TEST_P(OrderBillDiscountRoadWindows, AnAmountOffAnOrderInvoicedInPartsAddsUpToTheOrdersDiscount)
{
    openingStock(QString::fromLatin1(kFish), 600, 80, dec(1));
    ASSERT_FALSE(HasFatalFailure());
    const QString order = orderCartons("3", QStringLiteral("100"), dec(2));
    ASSERT_FALSE(order.isEmpty());
    expectFigures({600, 0, 0, 48000, 0, 0, 36}, "the order");
    invoiceInParts(order, false, QStringLiteral("100.00"),
                   {{3, "100.00", "1", "33.33", "81.67", 1248.34, 1166.67, 960, 1248.34, 588, 24},
                    {4, "66.67", "1", "33.34", "81.67", 1248.33, 1166.66, 960, 2496.67, 576, 12},
                    {5, "33.33", "", "33.33", "81.67", 1248.34, 1166.67, 960, 3745.01, 564, 0}});
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(DiscountAmount) FROM ZQARInvoice")), 100) << "the parts add up to the order's discount";
}

// A delivery of the whole order carries its whole discount, and invoices
// taking parts of the delivery share it as invoices of the order would:
//   order (2 December): 10 CTN = 12,000.00 less "200"; delivered whole (3 December): 200.00
//   invoice 1 (4 December), 4 CTN of the delivery: 4,800.00 bears 200 x 4,800 / 12,000 = 80.00;
//     4,720.00, VAT 330.40, 5,050.40; cost 48 x 80.00 = 3,840.00
//   invoice 2 (5 December), the 6 CTN left: 120.00; 7,080.00, VAT 495.60, 7,575.60; cost 5,760.00
TEST_P(OrderBillDiscountRoadWindows, ADeliveryInvoicedInPartsSharesTheDiscountItCarries)
{
    openingStock(QString::fromLatin1(kFish), 600, 80, dec(1));
    ASSERT_FALSE(HasFatalFailure());
    const QString order = orderCartons("10", QStringLiteral("200"), dec(2));
    ASSERT_FALSE(order.isEmpty());
    const QString delivery = deliver(order, {{"", "", "", ""}}, dec(3));
    ASSERT_FALSE(delivery.isEmpty());
    EXPECT_EQ(discountOf("ZQDeliveryOrder", delivery), "200.00 200.00") << told();
    expectFigures({600, 0, 0, 48000, 0, 0, 120}, "the delivery");
    invoiceInParts(delivery, true, QStringLiteral("200.00"),
                   {{4, "200.00", "4", "80.00", "330.40", 5050.40, 4720, 3840, 5050.40, 552, 72},
                    {5, "120.00", "", "120.00", "495.60", 7575.60, 7080, 5760, 12626, 480, 0}});
    EXPECT_EQ(left("ZQDeliveryOrderSub", delivery), (QStringList{"0.00"})) << told();
}

// An invoice taking the order whole while a delivery of part of it is still
// open (the clerk is told which delivery holds what, as the order's roads
// test shows): the invoice charges
// every carton, so it takes the order's whole discount; the goods the open
// delivery holds are not counted twice:
//   order (2 December): 10 CTN = 12,000.00 less "200"; delivery (3 December) of 4 CTN, 80.00, left open
//   invoice of the order (4 December): 12,000.00 - 200.00 = 11,800.00, VAT 826.00, 12,626.00;
//     cost 120 x 80.00 = 9,600.00
TEST_P(OrderBillDiscountRoadWindows, AnInvoiceTakingAnOrderWholeBesideAnOpenDeliveryTakesItsWholeDiscount)
{
    openingStock(QString::fromLatin1(kFish), 600, 80, dec(1));
    ASSERT_FALSE(HasFatalFailure());
    const QString order = orderCartons("10", QStringLiteral("200"), dec(2));
    ASSERT_FALSE(order.isEmpty());
    const QString delivery = deliver(order, {{"", "", "4", ""}}, dec(3));
    ASSERT_FALSE(delivery.isEmpty());
    EXPECT_EQ(discountOf("ZQDeliveryOrder", delivery), "80.00 80.00") << told();
    invoiceWhole(order, false, 4, {"200.00", "826.00", 12626, 11800, 9600, 12626});
    expectFigures({480, 0, 0, 38400, 0, 0, 0}, "the invoice");
}

// A percentage off an order goes with the goods as they are: a delivery of
// part of it carries the percentage and what it takes off, its invoice the
// same, and the rest invoiced straight from the order too:
//   order (2 December): 10 CTN = 12,000.00 less "5%" = 600.00; 11,400.00, VAT 798.00, 12,198.00
//   delivery (3 December): 4 CTN = 4,800.00 less 5 % = 240.00
//   its invoice (4 December): 4,560.00, VAT 319.20, 4,879.20; cost 3,840.00
//   the order's 6 CTN left invoiced (5 December): 7,200.00 less 360.00 = 6,840.00, VAT 478.80, 7,318.80; cost 5,760.00
//   the customer owes 12,198.00, the order's total
TEST_P(OrderBillDiscountRoadWindows, APercentOffAnOrderGoesWithItsDeliveryAndEveryInvoice)
{
    openingStock(QString::fromLatin1(kFish), 600, 80, dec(1));
    ASSERT_FALSE(HasFatalFailure());
    const QString order = orderCartons("10", QStringLiteral("5%"), dec(2));
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(discountOf("ZQSaleOrder", order), "5% 600.00") << told();
    expectFigures({600, 0, 0, 48000, 0, 0, 120}, "the order");
    const QString delivery = deliver(order, {{"", "", "4", ""}}, dec(3));
    ASSERT_FALSE(delivery.isEmpty());
    EXPECT_EQ(discountOf("ZQDeliveryOrder", delivery), "5% 240.00") << told();
    expectFigures({600, 0, 0, 48000, 0, 0, 120}, "the delivery");
    const QString invoice = invoiceWhole(delivery, true, 4, {"240.00", "319.20", 4879.20, 4560, 3840, 4879.20});
    EXPECT_EQ(discountOf("ZQARInvoice", invoice), "5% 240.00") << told();
    expectFigures({552, 0, 0, 44160, 0, 0, 72}, "the delivery's invoice");
    EXPECT_EQ(left("ZQSaleOrderSub", order), (QStringList{"6.00"})) << told();
    invoiceWhole(order, false, 5, {"360.00", "478.80", 7318.80, 6840, 5760, 12198});
    expectFigures({480, 0, 0, 38400, 0, 0, 0}, "the order's rest invoiced");
}

// A quotation's bill discount comes into the orders made from it, shared by
// the goods each takes, and from an order into its invoice:
//   quotation (2 December): 10 CTN = 12,000.00 less "200"; confirmed
//   order 1 (3 December) takes it, 4 CTN kept: 4,800.00 bears 200 x 4,800 / 12,000 = 80.00;
//     4,720.00, VAT 330.40, 5,050.40
//   order 2 (3 December) takes the 6 CTN left: 7,200.00 bears 200 - 80.00 = 120.00;
//     7,080.00, VAT 495.60, 7,575.60
//   invoice of order 1 (4 December): the order's 80.00 whole; 5,050.40, cost 48 x 80.00 = 3,840.00
TEST_P(OrderBillDiscountRoadWindows, AQuotationsDiscountIsSharedByItsOrdersAndComesToTheInvoice)
{
    using O = CBILLFrmSaleOrder;
    const QString fish = QString::fromLatin1(kFish);
    openingStock(fish, 600, 80, dec(1));
    ASSERT_FALSE(HasFatalFailure());
    QString quotation;
    {
        SCOPED_TRACE("quotation");
        quotation = quotationCartons("10", QStringLiteral("200"), dec(2), "12,626.00");
        ASSERT_FALSE(quotation.isEmpty());
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(discountOf("ZQQuotation", quotation), "200.00 200.00") << told();
        expectSound("the quotation");
    }
    struct Taken {
        const char* cartons; // typed over what the quotation has left (empty: all of it)
        const char *discount, *net;
        double toGo;
    };
    QStringList orders;
    for (const Taken& t : {Taken{"4", "80.00", "5,050.40", 48}, Taken{"", "120.00", "7,575.60", 120}}) {
        SCOPED_TRACE(std::string("order of ") + (*t.cartons ? t.cartons : "the rest"));
        QString order;
        auto* f = orderTaking({quotation}, order, dec(3));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        if (*t.cartons) {
            typeCell(f->Grid(), O::ColQty, 0, QLatin1String(t.cartons));
            expectShareTold(QStringLiteral("200.00"), quotation, t.discount, "200.00");
        }
        finishOrder(f, order, t.discount, t.net, t.toGo);
        orders << order;
    }
    EXPECT_EQ(sum(QStringLiteral("SELECT SUM(DiscountAmount) FROM ZQSaleOrder")), 200) << "the orders add up to the quotation's discount";
    invoiceWhole(orders.value(0), false, 4, {"80.00", "330.40", 5050.40, 4720, 3840, 5050.40});
    expectFigures({552, 0, 0, 44160, 0, 0, 72}, "the invoice");
}

ZQ_INSTANTIATE_DB_TEST(OrderBillDiscountRoadWindows);

} // namespace ZQWholesalerMonthTrial20
