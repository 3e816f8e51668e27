// The clerks' soak (ClerksSoak.h): the warehouse's steps: counts and their
// adjustments, goods moved to the other warehouse and sold from there,
// purchase orders received, goods reserved for a customer and let go.

#include "ClerksSoak.h"

#include "CBILLFrmSaleReserve.h"
#include "CICFrmFinishGood.h"
#include "CICFrmStockBalance.h"
#include "CICFrmStockCount.h"
#include "CICFrmStockCountResult.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmPurchaseOrder.h"
#include "ZQTestPicker.h"

namespace ZQClerksSoak {

// One of the day's items in the first warehouse counted: the count lists
// what the books hold, the clerk types what he found (a piece or two more or
// fewer, never below none) and applies the result. The adjustment the count
// writes brings the books to what was found, its value is what the stock's
// value and the stock account of its voucher move by; a lot-kept item's
// shortage leaves by lot, its surplus goes into a lot of the place.
void ClerksSoakWindows::stockCount()
{
    static const char* const items[] = {kItem, kLotItem, kKgItem};
    const QString item = QString::fromLatin1(items[pick(0, 2)]);
    const double book = onHand(item, QStringLiteral("WH01"));
    int change = pick(1, 2) * (pick(0, 1) == 1 ? 1 : -1);
    if (book + change < 0)
        change = -change;
    const double found = book + change;
    steps << QStringLiteral("count of %1 in WH01: %2 found where the books say %3").arg(item).arg(found).arg(book);
    const double valueBefore = stockValue(item);
    const auto lotsHeld = [this] {
        return number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = 'SOAK-LOT' AND WHCode = 'WH01'"));
    };
    const double lotsBefore = lotsHeld();
    using C = CICFrmStockInspect;
    auto* f = open<C>(C::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, C::IDC_DOCNO);
    typeInto(f, C::IDC_FROM_WH, QStringLiteral("WH01"));
    typeInto(f, C::IDC_TO_WH, QStringLiteral("WH01"));
    typeInto(f, C::IDC_FROM_ITEM, item);
    typeInto(f, C::IDC_TO_ITEM, item);
    click(f, C::IDC_PROCESS);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
    EXPECT_NEAR(f->Grid()->GetData(C::ColQty, 0).trimmed().remove(QLatin1Char(',')).toDouble(), book, 0.005) << "the book quantity; "
                                                                                                              << told();
    save("ZQStkInspect", no);
    close();

    using R = CICFrmStockInspectResult;
    auto* r = open<R>(33535);
    ASSERT_NE(r, nullptr);
    const auto callUp = [&] {
        typeInto(r, R::IDC_DOCNO, no, false);
        QTest::keyClick(r->GetDlgItem(R::IDC_DOCNO), Qt::Key_Return);
        settle();
    };
    callUp();
    ASSERT_EQ(r->Grid()->GetRecordCount(), 1) << told();
    typeCell(r->Grid(), R::ColCounted, 0, QString::number(found));
    EXPECT_NEAR(r->Grid()->GetData(R::ColDiff, 0).trimmed().remove(QLatin1Char(',')).toDouble(), change, 0.005) << told();
    bar(ZQRecCmd::Save);
    callUp();
    ui().Answer(IDOK);
    click(r, R::IDC_APPLY);
    const QString adjustment = scalar(QStringLiteral("SELECT MAX(DocNo) FROM ZQStkAdjust WHERE InspectNo = ?"), {no}).trimmed();
    ASSERT_FALSE(adjustment.isEmpty()) << told();
    steps.last() += QStringLiteral(", adjusted on %1").arg(adjustment);
    close();
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(onHand(item, QStringLiteral("WH01")), found, 0.005) << "the books hold what was found; " << told();
    // The adjustment keeps the cost of what it adds and of what it takes away
    // apart, and the stock moves by what it says: counts saved within one
    // stamp run in the order they were saved, so a surplus found later costs
    // no shortage adjusted before it again.
    const double value = number(QStringLiteral("SELECT SumAmount2 - SumAmount FROM ZQStkAdjust WHERE DocNo = ?"), {adjustment});
    EXPECT_NEAR(stockValue(item) - valueBefore, value, 0.005) << "the adjustment says what it moved; " << told();
    EXPECT_NEAR(onAccount(adjustment, "1150"), value, 0.005)
        << "its voucher moves the stock account by as much; " << voucher(adjustment).join(QStringLiteral(", ")).toStdString();
    if (item == QLatin1String(kLotItem)) {
        // What was found short leaves by lot; what was found over goes into a lot of the place.
        if (change < 0)
            EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(LotQty), 0) FROM ZQLotOut WHERE DocNo = ?"), {adjustment}), -change, 0.005)
                << "the shortage leaves by lot; " << told();
        EXPECT_NEAR(lotsHeld(), lotsBefore + change, 0.005) << "the lots hold what was found; " << told();
        const QStringList lots = rows(QStringLiteral("SELECT COALESCE(LotNumber, ''), Qty FROM ZQLotMaster WHERE DocNo = ? ORDER BY RowOrder"),
                                      {adjustment});
        steps.last() += QStringLiteral(" (lots %1)").arg(lots.join(QStringLiteral(", ")));
        if (change > 0)
            EXPECT_FALSE(lots.isEmpty() || lots.first().startsWith(QLatin1Char('|'))) << "what was found over goes into a named lot; " << told();
    }
}

// A few of the day's goods moved to the second warehouse and sold from
// there: the transfer moves them at their cost, the sale takes them out of
// the second warehouse at the cost they came in with.
void ClerksSoakWindows::transferAndSale()
{
    const double there = onHand(QString::fromLatin1(kItem), QStringLiteral("WH01"));
    if (there < 1) {
        purchase();
        return;
    }
    const int qty = std::min(pick(1, 3), int(there));
    const int sold = pick(1, qty);
    steps << QStringLiteral("%1 of %2 moved to WH02, %3 sold from there").arg(qty).arg(kItem).arg(sold);
    const double value = stockValue(QString::fromLatin1(kItem));
    const QString moved = moveGoods(0, QString::fromLatin1(kItem), QString::number(qty));
    ASSERT_FALSE(moved.isEmpty());
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(stockValue(QString::fromLatin1(kItem)), value, 0.005) << "a transfer keeps the stock's value; " << told();
    const double inSecond = onHand(QString::fromLatin1(kItem), QStringLiteral("WH02"));

    using B = CBILLFrmBilling;
    const ValueAndAccount before = valueAndAccount(QString::fromLatin1(kItem));
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(grid(f), B::ColWH, 0, QStringLiteral("WH02"));
    typeCell(grid(f), B::ColShelf, 0, QStringLiteral("S01"));
    typeCell(grid(f), B::ColQty, 0, QString::number(sold));
    save("ZQArInvoice", no);
    steps.last() += QStringLiteral(" on %1").arg(no);
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT WHCode FROM ZQArInvoiceSub WHERE DocNo = ?"), {no}).trimmed(), QStringLiteral("WH02")) << told();
    expectValuedAlike(no, "ZQArInvoiceSub", QString::fromLatin1(kItem), before);
    EXPECT_NEAR(onHand(QString::fromLatin1(kItem), QStringLiteral("WH02")), inSecond - sold, 0.005) << "sold from WH02; " << told();
}

// --- purchase orders ---
// The supplier is ordered some of the day's goods.
void ClerksSoakWindows::purchaseOrder()
{
    using PO = CPOFrmPurchaseOrder;
    const int qty = pick(3, 9);
    steps << QStringLiteral("purchase order of %1").arg(qty);
    auto* f = open<PO>(PO::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, PO::IDC_DOCNO);
    typeInto(f, PO::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
    typeCell(f->Grid(), PO::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(f->Grid(), PO::ColQty, 0, QString::number(qty));
    save("ZQPurchaseOrder", no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {no}), qty, 0.005) << told();
}
// An open purchase order received on a goods receipt (Ctrl+F3), in part or
// whole; what is left stays open for a later receipt, and the receipt waits
// for the supplier's bill (goodsReceiptBilled).
bool ClerksSoakWindows::openPurchaseOrder(QString& order, double& left, int atLeast)
{
    return openDocument(QStringLiteral("SELECT s.DocNo, SUM(s.RemainQty) FROM ZQPurchaseOrderSub s JOIN ZQPurchaseOrder h ON h.DocNo = s.DocNo"
                                       " WHERE COALESCE(h.IsCancel, 0) = 0 AND %1 GROUP BY s.DocNo HAVING SUM(s.RemainQty) >= %2 ORDER BY s.DocNo")
                            .arg(notClosed(true))
                            .arg(atLeast),
                        order, left, [this] { purchaseOrder(); });
}
void ClerksSoakWindows::orderReceived()
{
    QString order;
    double left = 0;
    if (!openPurchaseOrder(order, left, 1))
        return;
    const int qty = pick(0, 1) == 1 ? int(left) : pick(1, int(left));
    steps << QStringLiteral("goods receipt of %1 of purchase order %2 (%3 open)").arg(qty).arg(order).arg(left);
    using GR = CPOFrmGoodsReceive;
    auto* f = open<GR>(GR::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, 1023);
    typeInto(f, GR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
    typeSupplierTaxInvoice(f);
    AnswerPicker(ui(), {order});
    key(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
    ui().Clear();
    EXPECT_NEAR(f->Grid()->GetData(GR::ColQty, 0).trimmed().remove(QLatin1Char(',')).toDouble(), left, 0.005)
        << "the order's open quantity is proposed; " << told();
    typeCell(f->Grid(), GR::ColQty, 0, QString::number(qty));
    save("ZQAPInvoice", no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {order}), left - qty, 0.005)
        << "the order keeps what is still to come; " << told();
}

// --- goods reserved for a customer ---
// Reserved and open, each quantity the books hold apart for customers (on
// order from suppliers, ordered by customers) is what a replay of the open
// orders gives.
QStringList ClerksSoakWindows::heldApart()
{
    return rows(QStringLiteral("SELECT ItemCode, WHCode, ShelfCode, ReserveQty, RemainInQty, RemainOutQty FROM ZQStkWarehouse"
                               " WHERE ItemCode = ? ORDER BY WHCode, ShelfCode"),
                {QString::fromLatin1(kItem)});
}
// Some of the day's goods reserved for the customer, and now and then the
// reservation let go (cancelled): what the books hold apart comes back.
void ClerksSoakWindows::reservation()
{
    using O = CBILLFrmSaleOrder;
    const int qty = pick(1, 5);
    const bool cancel = pick(0, 1) == 1;
    steps << QStringLiteral("reservation of %1%2").arg(qty).arg(cancel ? ", then cancelled" : "");
    ZQConsumeStockQueue(db());
    const double held = number(QStringLiteral("SELECT COALESCE(SUM(ReserveQty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?"),
                               {QString::fromLatin1(kItem)});
    auto* f = open<O>(CBILLFrmSaleReserve::kMenuCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, O::IDC_DOCNO);
    typeInto(f, O::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeCell(grid(f), O::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(grid(f), O::ColQty, 0, QString::number(qty));
    if (!orderSaved(no, qty))
        return;
    close();
    steps.last() += QStringLiteral(" (%1)").arg(no);
    const auto reserved = [this] {
        ZQConsumeStockQueue(db());
        return number(QStringLiteral("SELECT COALESCE(SUM(ReserveQty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?"), {QString::fromLatin1(kItem)});
    };
    EXPECT_NEAR(reserved(), held + qty, 0.005) << "the goods are held for the customer; " << told();
    const QStringList kept = heldApart();
    ZQRecalcStockItem(db(), QString::fromLatin1(kItem));
    EXPECT_EQ(heldApart(), kept) << "what is held apart is what the open orders give; " << told();
    if (!cancel)
        return;
    auto* again = open<O>(CBILLFrmSaleReserve::kMenuCommand);
    ASSERT_NE(again, nullptr);
    find(no);
    ASSERT_EQ(again->GetDlgItemText(O::IDC_DOCNO).trimmed(), no) << told();
    ui().AnswerText(QStringLiteral("YES"));
    ui().Answer(IDOK);
    key(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("ZQSaleOrder"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {no}), 1) << told();
    ui().Clear();
    closeWindows();
    EXPECT_NEAR(reserved(), held, 0.005) << "the cancelled reservation holds nothing back; " << told();
}

// Goods on hand before the company kept its books here: an opening stock
// document dated some days back brings them into a lot of their own, with its
// expiry, at their cost (their value comes onto the ledger with the opening
// trial balance, not by a voucher of the document). The lot holds what came
// in, so the goods can leave by it.
void ClerksSoakWindows::openingStockInLot()
{
    using S = CICFrmStockBalance;
    const int qty = pick(5, 20), cost = pick(100, 140);
    const QString lot = QStringLiteral("L%1-%2").arg(m_seed).arg(++made);
    const QDate date = QDate::currentDate().addDays(-pick(0, 20));
    steps << QStringLiteral("opening stock of %1 at %2 into lot %3 dated %4").arg(qty).arg(cost).arg(lot, date.toString(Qt::ISODate));
    auto* f = open<CBaseFormView>(33318);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, S::IDC_DOCNO);
    typeDate(f, S::IDC_DOCDATE, date);
    CBInputListWnd* g = f->findChild<CBInputListWnd*>();
    ASSERT_NE(g, nullptr);
    typeCell(g, S::ColItem, 0, QString::fromLatin1(kLotItem));
    typeCell(g, S::ColQty, 0, QString::number(qty));
    typeCell(g, S::ColCost, 0, QString::number(cost));
    ZQAnswerLotIn(ui(), lot, typedDate(QDate::currentDate().addDays(pick(60, 700))));
    lotOfLine(f, g);
    save("ZQStkBalance", no);
    close();
    steps.last() += QStringLiteral(" on %1").arg(no);
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ?"),
                       {QString::fromLatin1(kLotItem), lot}),
                qty, 0.005)
        << "the lot holds the opening goods; " << told();
}

// Goods made in the works received on a finished-goods receipt, at the cost
// the clerk types, dated today or a few days back: the average-cost item into
// the first warehouse, the lot-kept one into a lot of its own with its
// expiry. The line keeps what was typed, the place holds the goods, a lot
// what came into it, and the receipt's voucher (where its format gives one)
// moves the stock account by the line's value.
void ClerksSoakWindows::goodsMade()
{
    using F = CICFrmFinishGood;
    const bool inLot = pick(0, 1) == 1;
    const QString item = QString::fromLatin1(inLot ? kLotItem : kItem);
    const int qty = pick(2, 12), cost = pick(80, 130);
    const QDate date = QDate::currentDate().addDays(-pick(0, 5));
    const QString lot = inLot ? QStringLiteral("M%1-%2").arg(m_seed).arg(++made) : QString();
    steps << QStringLiteral("%1 of %2 made at %3 dated %4%5")
                 .arg(qty)
                 .arg(item)
                 .arg(cost)
                 .arg(date.toString(Qt::ISODate), inLot ? QStringLiteral(" into lot ") + lot : QString());
    ZQConsumeStockQueue(db());
    const double held = number(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?"), {item});
    auto* f = open<F>(33321);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, F::IDC_DOCNO);
    typeDate(f, F::IDC_DOCDATE, date);
    typeCell(f->Grid(), F::ColItem, 0, item);
    typeCell(f->Grid(), F::ColWH, 0, QStringLiteral("WH01"));
    typeCell(f->Grid(), F::ColShelf, 0, QStringLiteral("S01"));
    typeCell(f->Grid(), F::ColQty, 0, QString::number(qty));
    typeCell(f->Grid(), F::ColCost, 0, QString::number(cost));
    if (inLot) {
        ZQAnswerLotIn(ui(), lot, typedDate(QDate::currentDate().addDays(pick(60, 700))));
        lotOfLine(f, f->Grid());
    }
    save("ZQFinishGoods", no);
    close();
    steps.last() += QStringLiteral(" on %1").arg(no);
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQStkWarehouse WHERE ItemCode = ?"), {item}), held + qty, 0.005)
        << "the places hold the goods made; " << told();
    const double value = number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQFinishGoodsSub WHERE DocNo = ?"), {no});
    EXPECT_NEAR(value, qty * cost, 0.005) << "the line keeps the cost typed; " << told();
    const double onStock = onAccount(no, "1150");
    if (!voucher(no).isEmpty()) {
        EXPECT_NEAR(onStock, value, 0.005) << "the voucher brings the goods onto the stock account at their value; "
                                           << voucher(no).join(QStringLiteral(", ")).toStdString();
    }
    if (inLot) {
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ?"), {item, lot}),
                    qty, 0.005)
            << "the lot holds what was made; " << told();
    }
}

} // namespace ZQClerksSoak
