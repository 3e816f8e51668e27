// A wholesaler of canned fish with three warehouses, its month through the
// main window: the fish is kept by the piece and bought and sold by the
// carton of 12 and the pack of 6 too, each unit at its own price. Orders are
// received, delivered and invoiced in parts, in other units and into other
// warehouses than they name; a receipt and a delivery are changed, cancelled
// and removed. After every step what each order line has left, the pieces the
// warehouses expect in and out, the stock and its value are the figures
// worked out by hand with each test, equal to a recount from the documents,
// and the books check finds the books agreeing with themselves.

#include "WholesalerTrial20Windows.h"

namespace ZQWholesalerMonthTrial20 {

// The purchase order of two lines, cartons and packs, received in two parts
// into two warehouses, the second receipt in pieces; the rest of the packs'
// line cancelled; the second receipt changed, a third received into the
// third warehouse and removed; the supplier's bill of the two receipts.
// By hand (80.00 a piece, 82.00 a piece in packs):
//   order to V0001: line 0 10 CTN at 960.00 = 9,600.00, line 1 10 PCK at 492.00 = 4,920.00; 180 pieces to come
//   receipt 1 into WH01: 4 CTN (48 pieces, 3,840.00), 4 PCK (24, 1,968.00): WH01 72, 5,808.00
//     left 6 CTN, 6 PCK; 108 pieces to come
//   receipt 2 into WH02: 36 PCS at 80.00 (3 CTN, 2,880.00), 2 PCK (12, 984.00): WH02 48, 3,864.00
//     left 3 CTN, 4 PCK; 60 pieces to come
//   the packs' rest (4) cancelled: left 3 CTN, 0 PCK; 36 pieces to come
//   receipt 2 changed to 24 PCS (1,920.00): WH02 36, 2,904.00; left 4 CTN; 48 to come
//   receipt 3 into WH03: 2 CTN (24, 1,920.00); left 2 CTN; 24 to come; removed: left 4 CTN, 48 to come
//   the supplier's bill of receipts 1 and 2: 8,712.00 + VAT 609.84 = 9,321.84 owed; stock unchanged
TEST_P(WholesalerMonthTrial20Windows, AnOrderReceivedInPartsInOtherUnitsAndWarehousesKeepsWhatEachLineHasLeft)
{
    const QString fish = QString::fromLatin1(kFish);
    QString order;
    {
        SCOPED_TRACE("purchase order");
        order = orderFromSupplier({{"CTN", "10", "960"}, {"PCK", "10", "492"}});
        ASSERT_FALSE(order.isEmpty()) << told();
        EXPECT_NEAR(amount("ZQPurchaseOrder", "SumOfItemAmount", order), 14520.00, 0.005) << told();
        EXPECT_EQ(left("ZQPurchaseOrderSub", order), (QStringList{"10.00", "10.00"})) << told();
        expectFigures({0, 0, 0, 0, 0, 180, 0}, "the purchase order");
    }
    QStringList receipts;
    {
        SCOPED_TRACE("receipt 1 into WH01");
        receipts << receive(order, {{"", "", "4", ""}, {"", "", "4", ""}});
        EXPECT_EQ(left("ZQPurchaseOrderSub", order), (QStringList{"6.00", "6.00"})) << told();
        expectFigures({72, 0, 0, 5808, 0, 108, 0}, "receipt 1");
    }
    {
        SCOPED_TRACE("receipt 2 into WH02 in pieces");
        receipts << receive(order, {{"WH02", "PCS", "36", "80"}, {"WH02", "", "2", ""}});
        EXPECT_EQ(number(QStringLiteral("SELECT Qty FROM ZQAPInvoiceSub WHERE DocNo = ? AND UnitCode = 'PCS'"), {receipts[1]}), 36) << told();
        EXPECT_EQ(left("ZQPurchaseOrderSub", order), (QStringList{"3.00", "4.00"})) << "36 pieces are 3 cartons; " << told();
        expectFigures({72, 48, 0, 9672, 0, 60, 0}, "receipt 2");
        EXPECT_NEAR(number(QStringLiteral("SELECT AverageCost FROM ZQItem WHERE Code = ?"), {fish}), 80.60, 0.00005)
            << "the cost of a piece, whatever unit came in";
    }
    {
        SCOPED_TRACE("the packs' rest cancelled");
        cancelOrderRest(CPOFrmCancelPoSoView::kPurchaseCommand, QStringLiteral("ZQPOVoid"), order, 1);
        EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(VoidQty), 0) FROM ZQPOVoidSub WHERE PONo = ?"), {order}), 4) << told();
        EXPECT_EQ(left("ZQPurchaseOrderSub", order), (QStringList{"3.00", "0.00"})) << told();
        expectFigures({72, 48, 0, 9672, 0, 36, 0}, "the packs' rest cancelled");
    }
    {
        SCOPED_TRACE("receipt 2 changed");
        using GR = CPOFrmGoodsReceive;
        auto* f = open<GR>(GR::kCommand);
        ASSERT_NE(f, nullptr);
        find(receipts[1]);
        typeCell(f->Grid(), GR::ColQty, 0, QStringLiteral("24"));
        save("ZQAPInvoice", receipts[1]);
        close();
        EXPECT_EQ(left("ZQPurchaseOrderSub", order), (QStringList{"4.00", "0.00"})) << told();
        expectFigures({72, 36, 0, 8712, 0, 48, 0}, "receipt 2 changed");
    }
    {
        SCOPED_TRACE("receipt 3 into WH03, then removed");
        const QString third = receive(order, {{"WH03", "", "2", ""}});
        EXPECT_EQ(left("ZQPurchaseOrderSub", order), (QStringList{"2.00", "0.00"})) << told();
        expectFigures({72, 36, 24, 10632, 0, 24, 0}, "receipt 3");
        deleteFound(CPOFrmGoodsReceive::kCommand, third);
        EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {third}), 0) << told();
        EXPECT_EQ(left("ZQPurchaseOrderSub", order), (QStringList{"4.00", "0.00"})) << told();
        expectFigures({72, 36, 0, 8712, 0, 48, 0}, "receipt 3 removed");
    }
    {
        SCOPED_TRACE("the supplier's bill");
        QString no;
        auto* f = billOfReceipts(kSupplier, receipts, no);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 4) << told();
        save("ZQAPInvoice", no);
        close();
        EXPECT_NEAR(amount("ZQAPInvoice", "NetDebtAmount", no), 9321.84, 0.005) << told();
        EXPECT_NEAR(supplier(kSupplier), 9321.84, 0.005) << told();
        EXPECT_EQ(left("ZQPurchaseOrderSub", order), (QStringList{"4.00", "0.00"})) << told();
        expectFigures({72, 36, 0, 8712, 0, 48, 0}, "the supplier's bill");
    }
}

// The customer's order of cartons from two warehouses delivered in part,
// one line in pieces; a second delivery changed and cancelled; the first
// delivery invoiced, a carton of it given back as pieces; a reservation in
// packs. A delivery's warehouse is its order line's (the cell is not
// typed); its unit and quantity are the clerk's.
// By hand (80.00 a piece):
//   opening stock 240 pieces in WH01 = 19,200.00; 5 CTN moved to WH02, 2 CTN to WH03: 156, 60, 24
//   sales order of C0001: line 0 4 CTN from WH01, line 1 2 CTN from WH02, at 1,200.00 = 7,200.00 + VAT 504.00;
//     72 pieces to go out
//   delivery 1: 2 CTN from WH01, 12 PCS from WH02 at 100.00 a piece; left to deliver 2 CTN, 1 CTN;
//     nothing moves in stock
//   delivery 2: 1 CTN, 6 PCS: left 1, 0.5; changed to 2 CTN: left 0, 0.5; cancelled: left 2, 1
//   invoice of delivery 1 (Shift+F6): 2,400.00 + 1,200.00 = 3,600.00 + 252.00 = 3,852.00; 36 pieces out at
//     80.00 = 2,880.00: WH01 132, WH02 48, 16,320.00; the order keeps 2 CTN and 1 CTN to invoice (36 pieces)
//   credit note: 12 PCS of the invoice back at 100.00 = 1,200.00 + 84.00; in at 80.00: WH01 144, 17,280.00;
//     C0001 owes 2,568.00; the order keeps what it kept
//   a reservation of 3 PCK for C0001 from WH03: 18 pieces reserved; its rest let go: nothing reserved
TEST_P(WholesalerMonthTrial20Windows, AnOrderDeliveredInPartsFromTwoWarehousesInCartonsAndPiecesKeepsWhatIsLeftToDeliver)
{
    const QString fish = QString::fromLatin1(kFish);
    openingStock(fish, 240, 80);
    ASSERT_FALSE(HasFatalFailure());
    expectFigures({240, 0, 0, 19200, 0, 0, 0}, "the opening stock");
    ASSERT_FALSE(moveCartons("WH02", "5").isEmpty()) << told();
    ASSERT_FALSE(moveCartons("WH03", "2").isEmpty()) << told();
    expectFigures({156, 60, 24, 19200, 0, 0, 0}, "cartons moved to WH02 and WH03");
    EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT WHCode, Amount FROM ZQStkWarehouse WHERE ItemCode = ? ORDER BY WHCode"), {fish}),
              (QStringList{"WH01|12480", "WH02|4800", "WH03|1920"}))
        << "each carton moved at twelve pieces' cost";

    QString order;
    {
        SCOPED_TRACE("sales order");
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        ASSERT_NE(f, nullptr);
        order = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeInto(f, O::IDC_ARCODE, QString::fromLatin1(kCustomer));
        for (const auto& [row, wh, cartons] : {std::tuple{0, "WH01", "4"}, std::tuple{1, "WH02", "2"}}) {
            typeCell(f->Grid(), O::ColItem, row, fish);
            typeCell(f->Grid(), O::ColWH, row, QString::fromLatin1(wh));
            typeCell(f->Grid(), O::ColUnit, row, QStringLiteral("CTN"));
            typeCell(f->Grid(), O::ColQty, row, QString::fromLatin1(cartons));
            EXPECT_EQ(f->Grid()->GetData(O::ColPrice, row).trimmed(), QStringLiteral("1,200.00")) << "a carton's price; " << told();
        }
        save("ZQSaleOrder", order);
        close();
        EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT WHCode FROM ZQSaleOrderSub WHERE DocNo = ? ORDER BY LineNumber"), {order}),
                  (QStringList{"WH01", "WH02"}))
            << told();
        EXPECT_NEAR(amount("ZQSaleOrder", "NetAmount", order), 7704.00, 0.005) << told();
        EXPECT_EQ(left("ZQSaleOrderSub", order), (QStringList{"4.00", "2.00"})) << told();
        EXPECT_EQ(left("ZQSaleOrderSub", order, "DeliveryQty"), (QStringList{"4.00", "2.00"})) << told();
        expectFigures({156, 60, 24, 19200, 0, 0, 72}, "the sales order");
    }
    QStringList deliveries;
    {
        SCOPED_TRACE("delivery 1, its second line in pieces");
        deliveries << deliver(order, {{"", "", "2", ""}, {"", "PCS", "12", ""}});
        EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT WHCode, UnitCode, Qty, Price, Amount FROM ZQDeliveryOrderSub WHERE DocNo = ?"
                                                   " ORDER BY LineNumber"),
                              {deliveries[0]}),
                  (QStringList{"WH01|CTN|2|1200|2400", "WH02|PCS|12|100|1200"}))
            << "a piece at a twelfth of the carton; " << told();
        EXPECT_EQ(left("ZQSaleOrderSub", order, "DeliveryQty"), (QStringList{"2.00", "1.00"})) << "12 pieces are a carton; " << told();
        EXPECT_EQ(left("ZQSaleOrderSub", order), (QStringList{"4.00", "2.00"})) << "a delivery invoices nothing; " << told();
        expectFigures({156, 60, 24, 19200, 0, 0, 72}, "delivery 1");
    }
    {
        SCOPED_TRACE("delivery 2, changed, then cancelled");
        deliveries << deliver(order, {{"", "", "1", ""}, {"", "PCS", "6", ""}});
        EXPECT_EQ(left("ZQSaleOrderSub", order, "DeliveryQty"), (QStringList{"1.00", "0.50"})) << told();
        expectFigures({156, 60, 24, 19200, 0, 0, 72}, "delivery 2");
        using D = CBILLFrmDeliveryOrder;
        auto* f = open<D>(D::kCommand);
        ASSERT_NE(f, nullptr);
        find(deliveries[1]);
        typeCell(f->Grid(), D::ColQty, 0, QStringLiteral("2"));
        save("ZQDeliveryOrder", deliveries[1]);
        close();
        EXPECT_EQ(left("ZQSaleOrderSub", order, "DeliveryQty"), (QStringList{"0.00", "0.50"})) << told();
        expectFigures({156, 60, 24, 19200, 0, 0, 72}, "delivery 2 changed");
        cancelFound(D::kCommand, deliveries[1]);
        EXPECT_EQ(number(QStringLiteral("SELECT IsCancel FROM ZQDeliveryOrder WHERE DocNo = ?"), {deliveries[1]}), 1) << told();
        EXPECT_EQ(left("ZQSaleOrderSub", order, "DeliveryQty"), (QStringList{"2.00", "1.00"})) << told();
        expectFigures({156, 60, 24, 19200, 0, 0, 72}, "delivery 2 cancelled");
    }
    QString invoice;
    {
        SCOPED_TRACE("invoice of delivery 1");
        auto* f = invoiceTaking(deliveries[0], Qt::Key_F6, Qt::ShiftModifier, invoice);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
        save("ZQArInvoice", invoice);
        close();
        EXPECT_NEAR(amount("ZQArInvoice", "NetDebtAmount", invoice), 3852.00, 0.005) << told();
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(SumOfCost) FROM ZQArInvoiceSub WHERE DocNo = ?"), {invoice}), 2880.00, 0.005) << told();
        EXPECT_EQ(left("ZQDeliveryOrderSub", deliveries[0]), (QStringList{"0.00", "0.00"})) << told();
        EXPECT_EQ(left("ZQSaleOrderSub", order), (QStringList{"2.00", "1.00"})) << told();
        expectFigures({132, 48, 24, 16320, 0, 0, 36}, "the invoice of delivery 1");
    }
    {
        SCOPED_TRACE("a carton given back as pieces");
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(n, nullptr);
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(n->Grid(), N::ColItem, 0, fish);
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("PCS"));
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("12"));
        EXPECT_EQ(n->Grid()->GetData(N::ColPrice, 0).trimmed(), QStringLiteral("100.00")) << "a carton's price in pieces; " << told();
        save("ZQCreditNote", no);
        close();
        EXPECT_NEAR(amount("ZQCreditNote", "NetDebtAmount", no), 1284.00, 0.005) << told();
        EXPECT_NEAR(number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)}), 2568.00, 0.005)
            << told();
        EXPECT_EQ(left("ZQSaleOrderSub", order), (QStringList{"2.00", "1.00"})) << told();
        expectFigures({144, 48, 24, 17280, 0, 0, 36}, "a carton given back");
    }
    {
        SCOPED_TRACE("a reservation in packs");
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(CBILLFrmSaleReserve::kMenuCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, O::IDC_DOCNO);
        typeInto(f, O::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(f->Grid(), O::ColItem, 0, fish);
        typeCell(f->Grid(), O::ColWH, 0, QStringLiteral("WH03"));
        typeCell(f->Grid(), O::ColUnit, 0, QStringLiteral("PCK"));
        typeCell(f->Grid(), O::ColQty, 0, QStringLiteral("3"));
        save("ZQSaleOrder", no);
        close();
        expectFigures({144, 48, 24, 17280, 18, 0, 36}, "the reservation");
        // Two of its packs invoiced as pieces: one pack stays booked.
        using B = CBILLFrmBilling;
        QString sale;
        auto* b = invoiceTaking(no, Qt::Key_F3, Qt::ControlModifier, sale);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->Grid()->GetRecordCount(), 1) << told();
        typeLines(b->Grid(), {{"", "PCS", "12", ""}}, B::ColWH, B::ColUnit, B::ColQty, B::ColPrice);
        save("ZQArInvoice", sale);
        close();
        EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT WHCode, UnitCode, Qty, Price, Amount, SumOfCost FROM ZQArInvoiceSub WHERE DocNo = ?"),
                              {sale}),
                  QStringList{"WH03|PCS|12|105|1260|960"})
            << "a piece at a sixth of the pack; " << told();
        EXPECT_NEAR(amount("ZQArInvoice", "NetDebtAmount", sale), 1348.20, 0.005) << told();
        EXPECT_EQ(left("ZQSaleOrderSub", no), QStringList{"1.00"}) << "12 pieces are 2 packs; " << told();
        expectFigures({144, 48, 12, 16320, 6, 0, 36}, "two packs of the reservation invoiced");
        cancelOrderRest(CPOFrmCancelPoSoView::kSalesCommand, QStringLiteral("ZQSOVoid"), no);
        EXPECT_EQ(left("ZQSaleOrderSub", no), QStringList{"0.00"}) << told();
        expectFigures({144, 48, 12, 16320, 0, 0, 36}, "the reservation's rest let go");
    }
}

// Goods received in pieces and billed by the supplier in cartons: the bill's
// line counts against the receipt's line in the receipt's unit, so that 2
// cartons bill the 24 pieces whole and the receipt is not left open to be
// billed again; 3 cartons are more than came: the save is refused with the
// reason, in pieces, and the bill saved once the clerk types 2.
//   receipt of 24 PCS at 80.00 = 1,920.00 into WH01; its bill 2 CTN at 960.00 = 1,920.00 + VAT 134.40
TEST_P(WholesalerMonthTrial20Windows, PiecesReceivedAndBilledInCartonsAreBilledWholeAndNoMore)
{
    const QString fish = QString::fromLatin1(kFish);
    double owed = 0;
    for (const char* typed : {"2", "3"}) {
        SCOPED_TRACE(typed);
        QString receipt;
        {
            using GR = CPOFrmGoodsReceive;
            auto* f = open<GR>(GR::kCommand);
            ASSERT_NE(f, nullptr);
            receipt = drawNumber(f, 1023);
            typeInto(f, GR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
            typeSupplierTaxInvoice(f);
            typeCell(f->Grid(), GR::ColItem, 0, fish);
            typeLines(f->Grid(), {{"", "PCS", "24", "80"}}, GR::ColWH, GR::ColUnit, GR::ColQty, GR::ColPrice);
            save("ZQAPInvoice", receipt);
            close();
        }
        using IR = CPOFrmInvoiceReceive;
        QString bill;
        auto* f = billOfReceipts(kSupplier, {receipt}, bill);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        typeLines(f->Grid(), {{"", "CTN", typed, "960"}}, IR::ColWH, IR::ColUnit, IR::ColQty, IR::ColPrice);
        if (QLatin1String(typed) == QLatin1String("3")) {
            bar(ZQRecCmd::Save);
            EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {bill}), 0) << "refused; " << told();
            EXPECT_TRUE(ui().Messages().contains(
                ZQRes(QStringLiteral("SOURCE_REMAIN_SHORT")).arg(receipt, QStringLiteral("1"), QStringLiteral("24.00"), QStringLiteral("36.00"))))
                << "told in the receipt's pieces; " << told();
            ui().Clear();
            typeCell(f->Grid(), IR::ColQty, 0, QStringLiteral("2"));
        }
        save("ZQAPInvoice", bill);
        close();
        owed += 2054.40;
        EXPECT_NEAR(amount("ZQAPInvoice", "NetDebtAmount", bill), 2054.40, 0.005) << told();
        EXPECT_NEAR(supplier(kSupplier), owed, 0.005) << told();
        EXPECT_EQ(ZQQueryRows(db(), QStringLiteral("SELECT GRRemainQty FROM ZQAPInvoiceSub WHERE DocNo = ?"), {receipt}), QStringList{"0"})
            << told();
        EXPECT_EQ(number(QStringLiteral("SELECT GRBillStatus FROM ZQAPInvoice WHERE DocNo = ?"), {receipt}), 1) << "billed whole; " << told();
        expectSound("the receipt billed in cartons");
    }
}

ZQ_INSTANTIATE_DB_TEST(WholesalerMonthTrial20Windows);

} // namespace ZQWholesalerMonthTrial20
