// A trading company's order roads on the sample company, every step through
// the main window, the stock account on: a purchase order received in two
// parts, the supplier's bill of both receipts, the order's rest cancelled, the
// freight of both receipts spread over their goods' cost; a
// quotation taken into a sales order, the order delivered in two parts, each
// delivery invoiced, the order's rest cancelled. After every step each quantity
// left on the documents and held apart in the warehouse, the stock on hand and
// its value are the figures worked out by hand below, and the books check
// finds the books agreeing with themselves.
//
// By hand: TRD costs 60.00 a piece, is averaged and sells at 100.00.
//   opening stock: 20 at 60.00 = 1,200.00
//   purchase order to V0001: 10 at 50.00 (RemainInQty 10)
//   receipt 1 of 4: 24 on hand, 1,400.00; 6 to come
//   receipt 2 of 3: 27 on hand, 1,550.00 (57.4074 each); 3 to come
//   the supplier's bill of both receipts: 350.00 + VAT 24.50 = 374.50 owed; stock unchanged
//   the order's rest (3) cancelled: nothing to come
//   the carrier V0002 bills freight 70.00 + VAT 4.90 (Dr 5250, 1160 = Cr 2110 74.90); spread over both
//     receipts by quantity: 40.00 and 30.00; 27 on hand, 1,620.00 (60.00 each); the spreading makes no
//     voucher, so a journal takes the 70.00 from 5250 to the stock account 1150
//   quotation to C0001: 10 at 100.00; taken whole by the sales order: nothing left on it
//   sales order: 1,000.00 + VAT 70.00; 10 to go out (RemainOutQty 10, nothing reserved)
//   delivery 1 of 4, delivery 2 of 3: nothing moves in stock; 3 left to deliver
//   an invoice taking the order is offered its 10 and told that DO 1 holds 4.00 and DO 2 3.00 of them
//   invoice of delivery 1: 4 at 60.00 = 240.00 out: 23 on hand, 1,380.00; the order keeps 6 to invoice
//   invoice of delivery 2: 3 = 180.00 out: 20 on hand, 1,200.00; the order keeps 3
//   the order's rest (3) cancelled: nothing left on it, nothing to go out
//   a reservation of 5 for C0001: 5 reserved; its rest cancelled: nothing reserved

#include "CApFrmZQWeightCostView.h"
#include "CBILLFrmBilling.h"
#include "CCASHFrmBankDocs.h"
#include "CBILLFrmDeliveryOrder.h"
#include "CBILLFrmSaleOrder.h"
#include "CBILLFrmSaleReserve.h"
#include "CBILLFrmSubmitPrice.h"
#include "CGLFrmJournal.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmPurchaseOrder.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"
#include "ZQStockEngine.h"
#include "ZQCompanyTest.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"

#include <QDialog>

namespace ZQOrderRoadsTrial7 {

const char kItem[] = "TRD";
const char kCustomer[] = "C0001";
const char kSupplier[] = "V0001";
const char kSavings[] = "101-1-11111-1"; // on 1120
const char kCurrent[] = "102-3-22222-2"; // on 1115

class OrderRoadsTrial7Windows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kItem, "สินค้าซื้อมาขายไป", "Traded goods", 100, 60);
        if (HasFatalFailure())
            return;
        // The carrier's freight: a service, kept in no stock.
        Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                           " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode)"
                           " VALUES ('FRT', 'ค่าขนส่ง', 'Freight', 1, 1, 0, 0, 0, 0, 0, 'PCS', 'PCS', 'PCS')"));
    }

    // What is left on a document's lines.
    double left(const char* lines, const QString& no)
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(RemainQty), 0) FROM %1 WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0")
                       .arg(QLatin1String(lines)),
                   {no});
    }
    // The item's figures: on hand, its value, reserved, to come in, to go out.
    struct Figures {
        double qty, value, reserved, toCome, toGo;
        bool operator==(const Figures&) const = default;
    };
    Figures figures()
    {
        ZQConsumeStockQueue(db());
        const QString item = QString::fromLatin1(kItem);
        auto whSum = [&](const char* col) {
            return sum(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM ZQStkWarehouse WHERE ItemCode = ?").arg(QLatin1String(col)), {item});
        };
        return {onHand(item), stockValue(item), whSum("ReserveQty"), whSum("RemainInQty"), whSum("RemainOutQty")};
    }
    void expectFigures(const Figures& want, const std::string& when)
    {
        const Figures got = figures();
        EXPECT_EQ(got.qty, want.qty) << when;
        EXPECT_NEAR(got.value, want.value, 0.005) << when;
        EXPECT_EQ(got.reserved, want.reserved) << when << ": reserved";
        EXPECT_EQ(got.toCome, want.toCome) << when << ": to come in";
        EXPECT_EQ(got.toGo, want.toGo) << when << ": to go out";
        // What the warehouse holds apart is what a replay of the open documents gives.
        const QStringList kept = heldApart();
        ZQRecalcStockItem(db(), QString::fromLatin1(kItem));
        EXPECT_EQ(heldApart(), kept) << when << ": kept against a replay";
        expectSound(when);
    }
    QStringList heldApart()
    {
        return ZQQueryRows(db(), QStringLiteral("SELECT WHCode, ShelfCode, Qty, Amount, ReserveQty, RemainInQty, RemainOutQty FROM ZQStkWarehouse"
                                   " WHERE ItemCode = ? ORDER BY WHCode, ShelfCode"),
                    {QString::fromLatin1(kItem)});
    }
};

TEST_P(OrderRoadsTrial7Windows, OrdersDeliveredReceivedAndBilledInPartsAndTheirRestCancelledLeaveNothingOpen)
{
    const QString item = QString::fromLatin1(kItem);
    openingStock(item, 20, 60);
    ASSERT_FALSE(HasFatalFailure());
    expectFigures({20, 1200, 0, 0, 0}, "the opening stock");

    // --- a purchase order received in two parts and billed ---
    QString po;
    {
        SCOPED_TRACE("purchase order");
        using PO = CPOFrmPurchaseOrder;
        auto* f = open<PO>(PO::kCommand);
        ASSERT_NE(f, nullptr);
        po = drawNumber(f, PO::IDC_DOCNO);
        typeInto(f, PO::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeCell(f->Grid(), PO::ColItem, 0, item);
        typeCell(f->Grid(), PO::ColQty, 0, QStringLiteral("10"));
        typeCell(f->Grid(), PO::ColPrice, 0, QStringLiteral("50"));
        save("ZQPurchaseOrder", po);
        close();
        EXPECT_EQ(left("ZQPurchaseOrderSub", po), 10) << told();
        expectFigures({20, 1200, 0, 10, 0}, "the purchase order");
    }
    QStringList receipts;
    const double receivedQty[] = {4, 3}, inStock[] = {24, 27}, valued[] = {1400, 1550}, toCome[] = {6, 3};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        using GR = CPOFrmGoodsReceive;
        auto* f = open<GR>(GR::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, 1023);
        typeInto(f, GR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeSupplierTaxInvoice(f);
        AnswerPicker(ui(), {po});
        key(Qt::Key_F3, Qt::ControlModifier);
        ui().Clear();
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        typeCell(f->Grid(), GR::ColQty, 0, QString::number(receivedQty[i]));
        save("ZQAPInvoice", no);
        close();
        receipts << no;
        EXPECT_EQ(left("ZQPurchaseOrderSub", po), toCome[i]) << told();
        expectFigures({inStock[i], valued[i], 0, toCome[i], 0}, "a receipt");
    }
    {
        SCOPED_TRACE("the supplier's bill");
        QString no;
        auto* f = billOfReceipts(kSupplier, receipts, no);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
        save("ZQAPInvoice", no);
        close();
        EXPECT_EQ(sum(QStringLiteral("SELECT NetDebtAmount FROM ZQAPInvoice WHERE DocNo = ?"), {no}), 374.5) << told();
        for (const QString& r : receipts)
            EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(GRBillStatus, 0) FROM ZQAPInvoice WHERE DocNo = ?"), {r}).toInt(), 1)
                << r.toStdString() << " billed; " << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {QString::fromLatin1(kSupplier)}), 374.5) << told();
        expectFigures({27, 1550, 0, 3, 0}, "the supplier's bill");
    }
    {
        SCOPED_TRACE("purchase order's rest");
        cancelOrderRest(33669, QStringLiteral("ZQPOVoid"), po);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(VoidQty), 0) FROM ZQPOVoidSub WHERE PONo = ?"), {po}), 3) << told();
        EXPECT_EQ(left("ZQPurchaseOrderSub", po), 0) << told();
        expectFigures({27, 1550, 0, 0, 0}, "the purchase order's rest cancelled");
    }
    // --- the freight of both receipts spread over their goods by quantity ---
    {
        SCOPED_TRACE("freight");
        // The carrier's bill: the freight bought as a service with VAT.
        {
            using P = CPOFrmPurchase;
            auto* b = open<P>(P::kCommand);
            ASSERT_NE(b, nullptr);
            const QString bill = drawNumber(b, P::IDC_DOCNO);
            typeInto(b, P::IDC_SUPPLIER, QStringLiteral("V0002"));
            typeSupplierTaxInvoice(b);
            typeCell(b->Grid(), P::ColItem, 0, QStringLiteral("FRT"));
            typeCell(b->Grid(), P::ColQty, 0, QStringLiteral("1"));
            typeCell(b->Grid(), P::ColPrice, 0, QStringLiteral("70"));
            save("ZQAPInvoice", bill);
            close();
            EXPECT_EQ(voucher(bill), (QStringList{"1160 4.90", "2110 -74.90", "5250 70.00"})) << told();
        }
        using W = CApFrmZQWeightCostView;
        auto* f = open<W>(33632);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, W::IDC_DOCNO);
        typeInto(f, W::IDC_AMOUNT, QStringLiteral("70"));
        typeInto(f, W::IDC_FROMPO, receipts[0]);
        typeInto(f, W::IDC_TOPO, receipts[1]);
        key(Qt::Key_F9);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
        key(Qt::Key_F5);
        EXPECT_EQ(f->Grid()->GetData(W::ColShare, 0).trimmed(), QStringLiteral("40.00")) << told();
        EXPECT_EQ(f->Grid()->GetData(W::ColShare, 1).trimmed(), QStringLiteral("30.00")) << told();
        EXPECT_TRUE(f->GetDlgItemText(W::IDC_STATUS).contains(ZQRes("WEIGHT_NO_VOUCHER")))
            << "the clerk is told that the spreading makes no voucher: " << f->GetDlgItemText(W::IDC_STATUS).toStdString();
        save("ZQWeightCost", no);
        close();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(SumOfExpCost), 0) FROM ZQAPInvoiceSub WHERE DocNo IN (?, ?)"), {receipts[0], receipts[1]}), 70)
            << told();
        EXPECT_EQ(voucher(no), QStringList()) << "the spreading itself makes no voucher";
        // The spreading moves no account: the freight goes from the expense to the stock account by a journal.
        using J = CGLFrmJournal;
        auto* j = open<J>(33447);
        ASSERT_NE(j, nullptr);
        const QString journal = drawNumber(j, J::IDC_DOCNO);
        typeInto(j, J::IDC_DESCRIPTION, QStringLiteral("ค่าขนส่งเข้าต้นทุนสินค้า"));
        typeCell(j->Grid(), 0, 0, QStringLiteral("1150"));
        typeCell(j->Grid(), j->DebitCol(), 0, QStringLiteral("70"));
        typeCell(j->Grid(), 0, 1, QStringLiteral("5250"));
        typeCell(j->Grid(), j->CreditCol(), 1, QStringLiteral("70"));
        save("ZQTrans", journal);
        close();
        expectFigures({27, 1620, 0, 0, 0}, "the freight spread");
    }

    // --- the quotation, taken whole into a sales order ---
    QString quotation, order;
    {
        SCOPED_TRACE("quotation");
        using Q = CBILLFrmSubmitPrice;
        auto* f = open<Q>(Q::kCommand);
        ASSERT_NE(f, nullptr);
        quotation = drawNumber(f, Q::IDC_DOCNO);
        typeInto(f, Q::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(f->Grid(), Q::ColItem, 0, item);
        typeCell(f->Grid(), Q::ColQty, 0, QStringLiteral("10"));
        save("ZQQuotation", quotation);
        // Not confirmed yet, it is not for an order to take: the order says so.
        {
            using O = CBILLFrmSaleOrder;
            auto* o = open<O>(O::kCommand);
            ASSERT_NE(o, nullptr);
            typeInto(o, O::IDC_ARCODE, QString::fromLatin1(kCustomer));
            ui().Answer(IDOK);
            key(Qt::Key_F3, Qt::ControlModifier);
            EXPECT_EQ(ui().LastMessage(), ZQRes("QUOTATION_NOT_CONFIRMED")) << told();
            EXPECT_EQ(o->Grid()->GetRecordCount(), 0) << told();
            ui().Clear();
            closeWindows();
        }
        // The customer took it: confirmed for an order to take it.
        confirmQuotation(quotation);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(left("ZQQuotationSub", quotation), 10) << told();
        expectFigures({27, 1620, 0, 0, 0}, "the quotation");
    }
    {
        SCOPED_TRACE("sales order");
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        ASSERT_NE(f, nullptr);
        order = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeInto(f, O::IDC_ARCODE, QString::fromLatin1(kCustomer));
        takeWithKey({quotation}, Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        save("ZQSaleOrder", order);
        close();
        EXPECT_EQ(left("ZQSaleOrderSub", order), 10) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT NetAmount FROM ZQSaleOrder WHERE DocNo = ?"), {order}), 1070) << told();
        EXPECT_EQ(left("ZQQuotationSub", quotation), 0) << "the quotation is taken whole; " << told();
        expectFigures({27, 1620, 0, 0, 10}, "the sales order");
    }

    // --- two deliveries of the order, each invoiced ---
    QStringList deliveries;
    for (const int qty : {4, 3}) {
        SCOPED_TRACE(qty);
        using D = CBILLFrmDeliveryOrder;
        auto* f = open<D>(D::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, D::IDC_DOCNO);
        typeInto(f, D::IDC_ARCODE, QString::fromLatin1(kCustomer));
        AnswerPicker(ui(), {order});
        // Ctrl+F3 opens the output tax lines after the take: left as proposed.
        ui().AnswerModal([](QDialog*) { return int(IDCANCEL); });
        key(Qt::Key_F3, Qt::ControlModifier);
        ui().Clear();
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        typeCell(f->Grid(), D::ColQty, 0, QString::number(qty));
        save("ZQDeliveryOrder", no);
        close();
        deliveries << no;
        EXPECT_EQ(left("ZQDeliveryOrderSub", no), qty) << told();
        EXPECT_EQ(left("ZQSaleOrderSub", order), 10) << "a delivery invoices nothing; " << told();
        expectFigures({27, 1620, 0, 0, 10}, "a delivery");
    }
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(DeliveryQty), 0) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}), 3)
        << "3 left to deliver; " << told();
    // The invoice taking the order (Ctrl+F3) is offered its remainder, 10, as
    // it stands: 7 of them are on the two deliveries. The clerk is told which
    // deliveries hold what before an invoice of all 10 leaves them open.
    {
        SCOPED_TRACE("the order taken while its deliveries are open");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        ui().Clear();
        AnswerPicker(ui(), {order});
        // Ctrl+F3 shows the output tax after the take: left as proposed.
        ui().AnswerModal([](QDialog*) { return int(IDCANCEL); });
        key(Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        EXPECT_EQ(f->Grid()->GetData(B::ColQty, 0).remove(QLatin1Char(',')).toDouble(), 10) << told();
        const QString told7 = ZQRes(QStringLiteral("SALEORDER_OPEN_DELIVERY"))
                                  .arg(order, QStringLiteral("%1 4.00, %2 3.00").arg(deliveries[0], deliveries[1]));
        EXPECT_TRUE(ui().Messages().contains(told7)) << told();
        closeWindows();
        EXPECT_EQ(left("ZQSaleOrderSub", order), 10) << "nothing saved; " << told();
    }
    const double onHandAfter[] = {23, 20}, valueAfter[] = {1380, 1200}, orderLeft[] = {6, 3};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        takeWithKey({deliveries[i]}, Qt::Key_F6, Qt::ShiftModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        save("ZQArInvoice", no);
        close();
        EXPECT_EQ(left("ZQDeliveryOrderSub", deliveries[i]), 0) << told();
        EXPECT_EQ(left("ZQSaleOrderSub", order), orderLeft[i]) << "the order keeps what is not invoiced; " << told();
        expectFigures({onHandAfter[i], valueAfter[i], 0, 0, orderLeft[i]}, "an invoice of a delivery");
    }

    // --- the order's rest cancelled ---
    {
        SCOPED_TRACE("sales order's rest");
        cancelOrderRest(20206, QStringLiteral("ZQSOVoid"), order);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(VoidQty), 0) FROM ZQSOVoidSub WHERE SONo = ?"), {order}), 3) << told();
        EXPECT_EQ(left("ZQSaleOrderSub", order), 0) << told();
        expectFigures({20, 1200, 0, 0, 0}, "the sales order's rest cancelled");
    }
    // --- goods reserved for the customer, the reservation's rest let go on the same form ---
    {
        SCOPED_TRACE("reservation");
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(CBILLFrmSaleReserve::kMenuCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, O::IDC_DOCNO);
        typeInto(f, O::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(f->Grid(), O::ColItem, 0, item);
        typeCell(f->Grid(), O::ColQty, 0, QStringLiteral("5"));
        save("ZQSaleOrder", no);
        close();
        expectFigures({20, 1200, 5, 0, 0}, "the reservation");
        cancelOrderRest(20206, QStringLiteral("ZQSOVoid"), no);
        EXPECT_EQ(left("ZQSaleOrderSub", no), 0) << told();
        expectFigures({20, 1200, 0, 0, 0}, "the reservation's rest cancelled");
    }
    // The stock account moved as the warehouse's worth did: 350.00 and the freight's 70.00 in,
    // 240.00 and 180.00 out (the opening stock is carried by the ledger's opening balances).
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE AccountCode = '1150' AND IsCancel = 0")),
              0);
    EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = 'V0002'")), 74.9) << "the carrier's bill";
    EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kCustomer)}), 749) << "7 at 107.00";

}

// A sales order of 10 invoiced whole while its delivery order of 4 is open
// (the clerk passed over the notice the take gave him): the delivery's goods
// are invoiced on the order, which has nothing left. Taken into an invoice
// (Shift+F6), the delivery tells the clerk that its order has 0.00 left for
// its 4.00, that the goods are invoiced already and that it is to be
// cancelled; its invoice is refused at the save, nothing kept. Cancelled on
// its own window (Ctrl+F5), nothing is open: 20 on hand less the 10 sold,
// nothing to go out.
TEST_P(OrderRoadsTrial7Windows, ADeliveryWhoseOrderWasInvoicedWholeSaysItIsToBeCancelledAndIsRefusedAnInvoice)
{
    const QString item = QString::fromLatin1(kItem), customer = QString::fromLatin1(kCustomer);
    openingStock(item, 20, 60);
    ASSERT_FALSE(HasFatalFailure());
    QString order, delivery;
    {
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        ASSERT_NE(f, nullptr);
        order = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeInto(f, O::IDC_ARCODE, customer);
        typeCell(f->Grid(), O::ColItem, 0, item);
        typeCell(f->Grid(), O::ColQty, 0, QStringLiteral("10"));
        save("ZQSaleOrder", order);
        close();
    }
    {
        using D = CBILLFrmDeliveryOrder;
        auto* f = open<D>(D::kCommand);
        ASSERT_NE(f, nullptr);
        delivery = drawNumber(f, D::IDC_DOCNO);
        typeInto(f, D::IDC_ARCODE, customer);
        takeWithKey({order}, Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        typeCell(f->Grid(), D::ColQty, 0, QStringLiteral("4"));
        save("ZQDeliveryOrder", delivery);
        close();
    }
    using B = CBILLFrmBilling;
    {
        SCOPED_TRACE("the order invoiced whole");
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, customer);
        ui().Answer(IDOK);
        takeWithKey({order}, Qt::Key_F3, Qt::ControlModifier);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        save("ZQArInvoice", no);
        close();
        EXPECT_EQ(left("ZQSaleOrderSub", order), 0) << told();
        EXPECT_EQ(left("ZQDeliveryOrderSub", delivery), 4) << "the delivery stays open";
    }
    {
        SCOPED_TRACE("the delivery's invoice");
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, customer);
        AnswerPicker(ui(), {delivery});
        ui().Answer(IDOK);
        key(Qt::Key_F6, Qt::ShiftModifier);
        const QString notice = ZQRes(QStringLiteral("DELIVERY_ORDER_INVOICED_ON_ORDER"))
                                   .arg(delivery, ZQRes(QStringLiteral("DELIVERY_ORDER_LINE_LEFT")).arg(order).arg(0).arg(QStringLiteral("0.00"),
                                                                                                                      QStringLiteral("4.00")));
        EXPECT_TRUE(ui().Messages().contains(notice)) << told();
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {no}), 0) << "refused; " << told();
        EXPECT_FALSE(ui().Messages().isEmpty()) << "the refusal says why";
        ui().Clear();
        closeWindows();
    }
    {
        SCOPED_TRACE("the delivery cancelled");
        using D = CBILLFrmDeliveryOrder;
        auto* f = open<D>(D::kCommand);
        ASSERT_NE(f, nullptr);
        find(delivery);
        ui().AnswerText(QStringLiteral("YES"));
        key(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsCancel FROM ZQDeliveryOrder WHERE DocNo = ?"), {delivery}).toInt(), 1) << told();
        ui().Clear();
        close();
    }
    EXPECT_EQ(left("ZQSaleOrderSub", order), 0);
    expectFigures({10, 600, 0, 0, 0}, "the delivery cancelled");
}

// Money between the company's two bank books, as the bank's statement shows
// it: 10,000.00 of cash paid into savings, 4,000.00 sent on to the current
// account, the bank's fee of 25.00 and interest of 12.34 on savings.
//   cash in:   Dr 1120 10,000.00 = Cr 1110;   savings 10,000.00
//   transfer:  Dr 1115  4,000.00 = Cr 1120;   savings  6,000.00, current 4,000.00
//   fee:       Dr 5500     25.00 = Cr 1120;   savings  5,975.00
//   interest:  Dr 1120     12.34 = Cr 4200;   savings  5,987.34
TEST_P(OrderRoadsTrial7Windows, MoneySentBetweenTwoBankBooksWithTheBanksFeeAndInterestKeepsEachBookWithItsAccount)
{
    const QString savings = QString::fromLatin1(kSavings), current = QString::fromLatin1(kCurrent);
    const double savings0 = ZQRound(bookBalance(savings), 2), current0 = ZQRound(bookBalance(current), 2);
    const double ledger1120 = ledger("1120");
    const double ledger1115 = ledger("1115");
    struct Step {
        const char* name;
        quint32 command;
        const char* account; // the other side of the book
        const char* amount;
        QStringList voucher;
        double savings, current;
    };
    const Step steps[] = {
        {"cash paid in", CCASHFrmCashDeposit::Kind().command, "1110", "10000", {"1110 -10000.00", "1120 10000.00"}, 10000, 0},
        {"transfer", CCASHFrmBankTransfer::Kind().command, nullptr, "4000", {"1115 4000.00", "1120 -4000.00"}, 6000, 4000},
        {"bank's fee", CCASHFrmBankExpense::Kind().command, "5500", "25", {"1120 -25.00", "5500 25.00"}, 5975, 4000},
        {"interest", CCASHFrmBankIncome::Kind().command, "4200", "12.34", {"1120 12.34", "4200 -12.34"}, 5987.34, 4000},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        using M = CCASHFrmBankMovement;
        auto* f = open<M>(s.command);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, f->NumberId());
        if (f->Kind().transfer) {
            typeInto(f, M::IDC_FROM_BOOK, savings);
            typeInto(f, M::IDC_TO_BOOK, current);
        } else {
            typeInto(f, M::IDC_BOOK, savings);
            typeInto(f, M::IDC_ACCOUNT, QString::fromLatin1(s.account));
        }
        typeInto(f, f->AmountId(), QString::fromLatin1(s.amount));
        typeInto(f, f->DescriptionId(), QString::fromUtf8(s.name));
        chooseCode(f, f->GLBookId(), QStringLiteral("GL"));
        save(f->Kind().table, no);
        close();
        EXPECT_EQ(voucher(no), s.voucher) << told();
        EXPECT_EQ(ZQRound(bookBalance(savings), 2), savings0 + s.savings) << told();
        EXPECT_EQ(ZQRound(bookBalance(current), 2), current0 + s.current) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE AccountCode = '1120' AND IsCancel = 0")),
                  ZQRound(ledger1120 + s.savings, 2))
            << "the savings book's account moves with it";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE AccountCode = '1115' AND IsCancel = 0")),
                  ZQRound(ledger1115 + s.current, 2))
            << "the current account's book moves with it";
        expectSound(s.name);
    }
}

ZQ_INSTANTIATE_DB_TEST(OrderRoadsTrial7Windows);

} // namespace ZQOrderRoadsTrial7
