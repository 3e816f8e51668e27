// The clerks' soak (ClerksSoak.h): roads a company takes on an ordinary
// day that the other steps leave out: a bill of taxed goods and an exempt
// service, an invoice changed twice, a dollar bill paid by the company's
// cheque and the cheque cleared, a customer who buys in euros, a billing
// note of dollar bills received in dollars, goods received from the dollar
// supplier and billed at another rate, one invoice of two orders, an order
// delivered in part and the delivery invoiced.

#include "ClerksSoak.h"

#include "CARFrmZqpaybill1View.h"
#include "CBILLFrmDeliveryOrder.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "ZQNoteForm.h"

namespace ZQClerksSoak {

// The day's goods and the exempt training on one credit invoice: the VAT
// is on the goods' line only. By hand, q pieces at 1,000.00 and one
// training at 800.00: VAT 70.00 q, the taxed total 1,070.00 q, the exempt
// 800.00 beside it, the customer owing 1,070.00 q + 800.00.
void ClerksSoakWindows::vatAndExemptSale()
{
    using B = CBILLFrmBilling;
    const int qty = pick(1, 3);
    steps << QStringLiteral("sale of %1 pieces and a training").arg(qty);
    CBILLFrmBilling* f = nullptr;
    const QString no = typeSale(f, QString::fromLatin1(kItem), QString::number(qty));
    ASSERT_NE(f, nullptr);
    typeCell(grid(f), B::ColItem, 1, QString::fromLatin1(kExemptItem));
    typeCell(grid(f), B::ColQty, 1, QStringLiteral("1"));
    save("ZQArInvoice", no);
    close();
    const double total = amount("ZQArInvoice", "TotalAmount", no), tax = amount("ZQArInvoice", "TaxAmount", no);
    steps.last() += QStringLiteral(" on %1: %2 with VAT %3").arg(no).arg(total, 0, 'f', 2).arg(tax, 0, 'f', 2);
    EXPECT_NEAR(tax, 70.0 * qty, 0.005) << "VAT on the goods only; " << told();
    EXPECT_NEAR(total, 1070.0 * qty, 0.005) << "the taxed goods with their VAT; " << told();
    EXPECT_NEAR(amount("ZQArInvoice", "ExceptTaxAmount", no), 800, 0.005) << "the training kept apart, without VAT; " << told();
    for (const char* owed : {"NetDebtAmount", "BillBalance"})
        EXPECT_NEAR(amount("ZQArInvoice", owed, no), total + 800, 0.005) << "the customer owes both; " << owed << " " << told();
}

// An invoice nobody has touched found again and its quantity typed anew,
// saved, then found again and changed a second time: the bill and the
// stock follow the last quantity only. A line at the price list's price
// (1,000.00 a piece, 900.00 for ten or more) takes the list's price for the
// last quantity: 3 pieces are 3,000.00 on the line, whatever the first
// change made of it; the customer owes what the bill says.
void ClerksSoakWindows::invoiceChangedTwice()
{
    QString bill;
    if (!untouchedInvoice(bill, true))
        return;
    using B = CBILLFrmBilling;
    const QString line = QStringLiteral("SELECT %1 FROM ZQArInvoiceSub WHERE DocNo = ?");
    const double had = number(line.arg(QStringLiteral("SUM(Qty)")), {bill});
    const double price = number(line.arg(QStringLiteral("MAX(Price)")), {bill});
    const bool listed = (price == 1000 || price == 900)
                        && scalar(line.arg(QStringLiteral("MAX(COALESCE(DiscountWord, ''))")), {bill}).trimmed().isEmpty();
    const double stock = onHand(QString::fromLatin1(kItem));
    const int first = pick(1, 12), second = pick(1, 4);
    steps << QStringLiteral("invoice %1 of %2 changed to %3, then to %4").arg(bill).arg(had).arg(first).arg(second);
    for (const int qty : {first, second}) {
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(bill);
        ASSERT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), bill) << told();
        typeCell(grid(f), B::ColQty, 0, QString::number(qty));
        bar(ZQRecCmd::Save);
        ui().Clear();
        close();
        EXPECT_EQ(number(line.arg(QStringLiteral("SUM(Qty)")), {bill}), qty) << told();
    }
    ZQConsumeStockQueue(db());
    if (listed) {
        EXPECT_NEAR(number(line.arg(QStringLiteral("SUM(Price)")), {bill}), 1000, 0.005) << "the list's price for the last quantity; " << told();
        EXPECT_NEAR(number(line.arg(QStringLiteral("SUM(Amount)")), {bill}), 1000.0 * second, 0.005) << told();
    }
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", bill), amount("ZQArInvoice", "NetDebtAmount", bill), 0.005) << told();
    EXPECT_NEAR(onHand(QString::fromLatin1(kItem)), stock + had - second, 0.005)
        << "the stock (of whichever warehouse the line is) gives back what the bill had and takes the last quantity; " << told();
}

// A dollar bill paid whole in its dollars at a rate of the day by the
// company's cheque due today or some days back, and the cheque cleared:
// the bill owes nothing, the cheque is written for its dollars at the
// payment's rate, and their baht leave the book when it clears. By hand,
// 20.00 USD at 34.50 is a cheque of 690.00 baht.
void ClerksSoakWindows::dollarChequePayment()
{
    using P = CAPFrmApPayment1View;
    QString debt;
    double left = 0;
    if (!openDollarDebt(true, debt, left))
        return;
    const QString rate = QString::number(34 + pick(0, 300) / 100.0, 'f', 2);
    const QString cheque = QStringLiteral("8%1%2").arg(m_seed % 1000, 3, 10, QLatin1Char('0')).arg(++cheques, 4, 10, QLatin1Char('0'));
    const QDate due = QDate::currentDate().addDays(-pick(0, 5));
    steps << QStringLiteral("dollar payment of %1 (%2 USD) at %3 by the company's cheque %4 due %5")
                 .arg(debt)
                 .arg(left, 0, 'f', 2)
                 .arg(rate, cheque, due.toString(QStringLiteral("yyyy/MM/dd")));
    const double book = bookBalance(QString::fromLatin1(kChequeBook));
    QString no;
    CBaseFormView* f = newDollarSettlement(true, rate, no);
    ASSERT_NE(f, nullptr);
    typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, debt);
    ASSERT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), debt) << told();
    answerMoney({QString::fromLatin1(kChequeBook), QString(), cheque, due, left, QString(), 0});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQPayment", no);
    close();
    EXPECT_NEAR(amount("ZQAPInvoice", "BillBalance", debt), 0, 0.005) << "the bill is paid; " << told();
    ASSERT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqOut::Issued)) << told();
    const double baht = ZQRound(left * rate.toDouble(), 2);
    steps.last() += QStringLiteral(": the cheque %1").arg(rows(QStringLiteral("SELECT Amount, CurrencyCode, ExchangeRate FROM ZQChqOut"
                                                                              " WHERE ChqNumber = ?"),
                                                               {cheque})
                                                              .join(QLatin1Char(',')));
    // (the product unrounded: its half satang may round either way)
    EXPECT_NEAR(number(QStringLiteral("SELECT Amount * ExchangeRate FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}), baht, 0.0051)
        << "the cheque's dollars at the payment's rate; " << told();
    chequeStatus(33222, "ZQChqOutPass", cheque, QString::fromLatin1(kChequeBook));
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqOut::Cleared)) << told();
    EXPECT_NEAR(bookBalance(QString::fromLatin1(kChequeBook)), book - baht, 0.005) << "the cheque's baht leave the book; " << told();
}

// A credit sale to the customer in euros at a rate about 39, received in
// part at another rate, and a piece given back on a credit note typed with
// the bill's number. By hand, 3 pieces at 30.00 EUR are 96.30 EUR with VAT;
// 48.00 EUR received leaves 48.30 on the bill; a piece back is 32.10 EUR,
// a note of its own beside the bill, at the bill's rate: at 39.25 it takes
// 1,259.93 baht off the customer's debt, whatever rate the receipt was at.
void ClerksSoakWindows::euroCustomer()
{
    using B = CBILLFrmBilling;
    const QString rate = QString::number(38 + pick(0, 200) / 100.0, 'f', 2);
    const QString paidAt = QString::number(38 + pick(0, 200) / 100.0, 'f', 2);
    const int qty = pick(2, 4);
    const int price = pick(25, 32);
    steps << QStringLiteral("euro sale %1 of %2 at %3 EUR, rate %4").arg(qty).arg(kItem).arg(price).arg(rate);
    auto* f = open<B>(B::kCommand);
    ASSERT_NE(f, nullptr);
    const QString bill = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
    typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kEuroCustomer));
    chooseCode(f, B::IDC_CURRENCY, QStringLiteral("EUR"));
    typeOver(f, B::IDC_EXCHANGE, rate);
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(grid(f), B::ColQty, 0, QString::number(qty));
    typeCell(grid(f), B::ColPrice, 0, QString::number(price));
    save("ZQArInvoice", bill);
    close();
    const double total = ZQRound(qty * price * 1.07, 2);
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", bill), total, 0.005) << "the bill in euros with VAT; " << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CurrencyCode FROM ZQArInvoice WHERE DocNo = ?"), {bill}).trimmed(), QStringLiteral("EUR")) << told();

    // Half of it received, in euros at the day's rate.
    using P = CAPFrmApPayment1View;
    const double paid = double(qFloor(total / 2));
    steps.last() += QStringLiteral(" on %1 (%2 EUR), %3 EUR received at %4").arg(bill).arg(total, 0, 'f', 2).arg(paid).arg(paidAt);
    QString no;
    CBaseFormView* r = newSettlement(false, kEuroCustomer, QStringLiteral("EUR"), paidAt, no);
    ASSERT_NE(r, nullptr);
    typeCell(grid(r, P::IDC_GRID), P::ColDocNo, 0, bill);
    ASSERT_EQ(grid(r, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
    typeCell(grid(r, P::IDC_GRID), P::ColPay, 0, QString::number(paid, 'f', 2));
    answerCash(paid);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", no);
    close();
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", bill), total - paid, 0.005) << "the euros left; " << told();

    // One piece given back on a note typed with the bill's number: in the bill's euros at its rate.
    const double owed = number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kEuroCustomer)});
    using N = ZQNoteForm;
    auto* n = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
    ASSERT_NE(n, nullptr);
    const QString note = drawNumber(n, N::IDC_DOCNO);
    typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kEuroCustomer));
    typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(n->Grid(), N::ColInvoice, 0, bill);
    typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("1"));
    save("ZQCreditNote", note);
    close();
    const double back = ZQRound(price * 1.07, 2);
    steps.last() += QStringLiteral(", a piece back on %1").arg(note);
    EXPECT_EQ(rows(QStringLiteral("SELECT COALESCE(CurrencyCode, ''), ExchangeRate FROM ZQCreditNote WHERE DocNo = ?"), {note}),
              QStringList{QStringLiteral("EUR|%1").arg(rate.toDouble())})
        << "the note is in the bill's euros at its rate; " << told();
    EXPECT_NEAR(amount("ZQCreditNote", "NetDebtAmount", note), back, 0.005) << "a piece with its VAT; " << told();
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", bill), total - paid, 0.005) << "the note stands on its own beside the bill; " << told();
    const double owes = number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(kEuroCustomer)});
    EXPECT_NEAR(owes, owed - ZQRound(back * rate.toDouble(), 2), 0.005) << "the note's euros at the bill's rate off the debt; " << told();
    steps.last() += QStringLiteral(": %1 baht owed").arg(owes, 0, 'f', 2);
}

// The dollar customer's open bills that no billing note holds yet put on a
// billing note (one or two), and the note received whole in dollars at a
// rate of the day, its lines taken from the number cell's source menu. By
// hand, bills of 66.34 and 29.96 USD are a note of 96.30 USD; received at
// 35.10 they owe nothing and the note has nothing left to receive.
void ClerksSoakWindows::dollarBillingNoteReceived()
{
    const QStringList unbilled = rows(QStringLiteral("SELECT h.DocNo FROM ZQArInvoice h WHERE h.ArCode = 'US-CUS' AND h.IsCancel = 0"
                                                 " AND h.BillBalance > 0 AND h.BillType = 1 AND h.BillBalance = h.NetDebtAmount"
                                                 " AND NOT EXISTS (SELECT 1 FROM ZQPaybillSub l JOIN ZQPaybill p ON p.DocNo = l.DocNo"
                                                 " WHERE l.InvoiceNo = h.DocNo AND COALESCE(p.IsCancel, 0) = 0) ORDER BY h.DocNo"));
    if (unbilled.isEmpty())
        return dollarDebt(false);
    QStringList billed{unbilled.at(pick(0, int(unbilled.size()) - 1))};
    if (unbilled.size() > 1 && pick(0, 1) == 1 && !billed.contains(unbilled.first()))
        billed << unbilled.first();
    double dollars = 0;
    for (const QString& bill : billed)
        dollars += amount("ZQArInvoice", "BillBalance", bill);
    const QString rate = QString::number(34 + pick(0, 300) / 100.0, 'f', 2);
    steps << QStringLiteral("dollar billing note of %1 (%2 USD)").arg(billed.join(QStringLiteral(", "))).arg(dollars, 0, 'f', 2);
    using P = CARFrmZqpaybill1View;
    auto* f = open<P>(33144);
    ASSERT_NE(f, nullptr);
    const QString note = drawNumber(f, P::IDC_DOCNO);
    typeInto(f, P::IDC_ARCODE, QString::fromLatin1(kDollarCustomer));
    for (int row = 0; row < billed.size(); ++row)
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, row, billed[row]);
    save("ZQPaybill", note);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(PayBalance), 0) FROM ZQPaybillSub WHERE DocNo = ?"), {note}), dollars, 0.005)
        << "the note asks for the bills' dollars; " << told();

    using R = CARFrmZQReceipt1View;
    QString no;
    CBaseFormView* r = newSettlement(false, kDollarCustomer, QStringLiteral("USD"), rate, no);
    ASSERT_NE(r, nullptr);
    takeBillingNote(static_cast<CARFrmZQReceipt1View*>(r), note);
    steps.last() += QStringLiteral(" on %1, received at %2 on %3").arg(note, rate, no);
    ASSERT_EQ(grid(r, R::IDC_GRID)->GetRecordCount(), int(billed.size())) << "the note's bills; " << told();
    answerCash(dollars);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", no);
    close();
    EXPECT_EQ(rows(QStringLiteral("SELECT COALESCE(CurrencyCode, ''), ExchangeRate FROM ZQReceipt1 WHERE DocNo = ?"), {no}),
              QStringList{QStringLiteral("USD|%1").arg(rate.toDouble())})
        << "received in dollars at the day's rate; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(PayAmount) FROM ZQReceiptSub1 WHERE DocNo = ?"), {no}), dollars, 0.005) << told();
    for (const QString& bill : billed)
        EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", bill), 0, 0.005) << bill.toStdString() << " owes nothing; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(PayBalance), 0) FROM ZQPaybillSub WHERE DocNo = ?"), {note}), 0, 0.005)
        << "the billing note has nothing left to receive; " << told();
}

// Goods received from the dollar supplier in dollars at a rate, and the
// supplier's bill of them at another: the goods come into stock at the
// receipt's rate and stay there, the bill owes its dollars with VAT and the
// supplier is owed them at the bill's rate. By hand, 4 pieces at 17.00 USD
// received at 35.40 are 2,407.20 in stock (and on the goods received not
// billed); billed at 35.90 the supplier is owed 72.76 USD = 2,612.08.
void ClerksSoakWindows::dollarGoodsReceiptBilled()
{
    using GR = CPOFrmGoodsReceive;
    const int qty = pick(2, 5);
    const int price = pick(15, 20);
    const QString rate = QString::number(35 + pick(0, 100) / 100.0, 'f', 2);
    const QString billRate = QString::number(34 + pick(0, 300) / 100.0, 'f', 2);
    steps << QStringLiteral("dollar goods receipt of %1 at %2 USD, rate %3").arg(qty).arg(price).arg(rate);
    const ValueAndAccount before = valueAndAccount(QString::fromLatin1(kItem));
    auto* g = open<GR>(GR::kCommand);
    ASSERT_NE(g, nullptr);
    const QString receipt = drawNumber(g, GR::IDC_DOCNO);
    typeInto(g, GR::IDC_SUPPLIER, QString::fromLatin1(kDollarSupplier));
    chooseCode(g, GR::IDC_CURRENCY, QStringLiteral("USD"));
    typeOver(g, GR::IDC_EXCHANGE, rate);
    typeCell(g->Grid(), GR::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(g->Grid(), GR::ColQty, 0, QString::number(qty));
    typeCell(g->Grid(), GR::ColPrice, 0, QString::number(price));
    save("ZQAPInvoice", receipt);
    close();
    ZQConsumeStockQueue(db());
    const double baht = ZQRound(qty * price * rate.toDouble(), 2);
    EXPECT_NEAR(onAccount(receipt, "1150"), baht, 0.005) << "the goods in stock at the receipt's rate; "
                                                         << voucher(receipt).join(QStringLiteral(", ")).toStdString();
    // Others of the day may be costed again around it; the stock's value moves as the account does.
    EXPECT_NEAR(stockValue(QString::fromLatin1(kItem)) - before.value, stockAccount() - before.account, 0.005) << told();
    const ValueAndAccount received = valueAndAccount(QString::fromLatin1(kItem));

    const QString supplier = QString::fromLatin1(kDollarSupplier);
    const double owed = number(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {supplier});
    QString bill;
    using IR = CPOFrmInvoiceReceive;
    auto* f = billOfReceipts(kDollarSupplier, {receipt}, bill);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
    typeOver(f, IR::IDC_EXCHANGE, billRate);
    save("ZQAPInvoice", bill);
    close();
    ZQConsumeStockQueue(db());
    const double dollars = ZQRound(qty * price * 1.07, 2);
    steps.last() += QStringLiteral(" on %1, billed at %2 on %3").arg(receipt, billRate, bill);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(GRBillStatus, 0) FROM ZQAPInvoice WHERE DocNo = ?"), {receipt}).toInt(), 1)
        << "the receipt is billed; " << told();
    EXPECT_NEAR(amount("ZQAPInvoice", "BillBalance", bill), dollars, 0.005) << "the bill owes its dollars with VAT; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {supplier}), owed + ZQRound(dollars * billRate.toDouble(), 2),
                0.015)
        << "the supplier is owed them at the bill's rate; " << told();
    EXPECT_NEAR(onAccount(bill, "1150"), 0, 0.005) << "the goods stay at what they came in at; "
                                                   << voucher(bill).join(QStringLiteral(", ")).toStdString();
    EXPECT_NEAR(stockAccount(), received.account, 0.005) << told();
    EXPECT_NEAR(stockValue(QString::fromLatin1(kItem)), received.value, 0.005) << told();
}

// Two open orders of the customer with nothing off their bills taken whole
// by one invoice (Ctrl+F3, both picked): a line for each order's goods,
// nothing left open on either. By hand, orders of 3 and 5 pieces are an
// invoice of 8,000.00 and 560.00 VAT, 8,560.00 owed; with an order of 2
// packs of lamps at 90.00 in place of the 5 pieces, 3,180.00 and 222.60.
void ClerksSoakWindows::invoiceOfTwoOrders()
{
    const QStringList open = rows(QStringLiteral("SELECT s.DocNo, SUM(s.RemainQty) FROM ZQSaleOrderSub s JOIN ZQSaleOrder h ON h.DocNo = s.DocNo"
                                                 " WHERE COALESCE(h.IsCancel, 0) = 0 AND COALESCE(h.DiscountAmount, 0) = 0 AND %1"
                                                 " GROUP BY s.DocNo HAVING SUM(s.RemainQty) >= 1 AND SUM(s.RemainQty) = SUM(s.Qty)"
                                                 " AND COUNT(*) = 1 ORDER BY s.DocNo")
                                      .arg(notClosed(false) + QStringLiteral(" AND ") + notDelivered()));
    if (open.size() < 2)
        return salesOrder();
    const int first = pick(0, int(open.size()) - 2);
    const QString one = open.at(first).section(QLatin1Char('|'), 0, 0), two = open.at(first + 1).section(QLatin1Char('|'), 0, 0);
    const double qty = open.at(first).section(QLatin1Char('|'), 1).toDouble() + open.at(first + 1).section(QLatin1Char('|'), 1).toDouble();
    // What the orders' lines come to before VAT (the pieces at 1,000.00, a pack of lamps at 90.00).
    const double ordered = number(QStringLiteral("SELECT SUM(Amount) FROM ZQSaleOrderSub WHERE DocNo IN (?, ?)"), {one, two});
    steps << QStringLiteral("invoice of orders %1 and %2 (%3 on the lines, %4)").arg(one, two).arg(qty).arg(ordered, 0, 'f', 2);
    using B = CBILLFrmBilling;
    B* f = nullptr;
    const QString no = saleTaking(f, {one, two}, Qt::Key_F3, Qt::ControlModifier);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(grid(f)->GetRecordCount(), 2) << "a line for each order; " << told();
    ui().Clear();
    save("ZQArInvoice", no);
    close();
    steps.last() += QStringLiteral(" on %1").arg(no);
    for (const QString& order : {one, two})
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}), 0, 0.005)
            << order.toStdString() << " has nothing left open; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ?"), {no}), qty, 0.005) << told();
    EXPECT_NEAR(amount("ZQArInvoice", "TotalAmount", no), ZQRound(ordered * 1.07, 2), 0.005) << "both orders' goods with their VAT; " << told();
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", no), ZQRound(ordered * 1.07, 2), 0.005) << told();
}

// Part of an open sales order delivered; the delivery invoiced at once or
// left for a later step (deliveryBilled), while other steps may bill the
// order itself meanwhile. The delivery posts nothing: it lowers what the
// order has left to deliver and moves no goods. By hand, d of the order's q
// open to deliver: the order then has q - d to deliver, what it had to bill,
// the stock as it was.
void ClerksSoakWindows::deliveryInvoiced()
{
    QString order;
    double left = 0;
    if (!openDocument(QStringLiteral("SELECT s.DocNo, SUM(s.DeliveryQty) FROM ZQSaleOrderSub s JOIN ZQSaleOrder h ON h.DocNo = s.DocNo"
                                     " WHERE COALESCE(h.IsCancel, 0) = 0 AND %1 GROUP BY s.DocNo HAVING SUM(s.DeliveryQty) >= 1"
                                     " AND SUM(s.RemainQty) >= 1 AND COUNT(*) = 1 ORDER BY s.DocNo")
                          .arg(notClosed(false) + QStringLiteral(" AND ") + notInvoicedItself()),
                      order, left, [this] { salesOrder(); }))
        return;
    const int qty = pick(0, 1) == 1 ? int(left) : pick(1, int(left));
    steps << QStringLiteral("delivery of %1 of order %2 (%3 to deliver)").arg(qty).arg(order).arg(left);
    const QString item = scalar(QStringLiteral("SELECT ItemCode FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}).trimmed();
    const double onHandBefore = onHand(item);
    const double toBill = number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order});
    using D = CBILLFrmDeliveryOrder;
    auto* d = open<D>(D::kCommand);
    ASSERT_NE(d, nullptr);
    const QString delivery = drawNumber(d, D::IDC_DOCNO);
    typeInto(d, D::IDC_ARCODE, QString::fromLatin1(kCustomer));
    AnswerPicker(ui(), {order});
    key(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(grid(d)->GetRecordCount(), 1) << "the order's open line is taken; " << told();
    typeCell(grid(d), D::ColQty, 0, QString::number(qty));
    ui().Clear();
    save("ZQDeliveryOrder", delivery);
    close();
    steps.last() += QStringLiteral(" on %1").arg(delivery);
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(onHand(item), onHandBefore, 0.005) << "a delivery moves no goods; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(DeliveryQty) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}), left - qty, 0.005)
        << "the order keeps what is not delivered; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}), toBill, 0.005)
        << "a delivery bills nothing; " << told();
    if (pick(0, 1) == 1)
        deliveryBilled(delivery);
}

// An open delivery invoiced whole (Shift+F6): the invoice takes the goods out
// once, at the order's prices, and lowers what the delivery and its order
// have left to bill by the delivered d; the order's left to deliver stays.
// Where the order was billed meanwhile by an invoice of its own and has less
// than d left to bill, the save is refused and the status line says why.
void ClerksSoakWindows::deliveryBilled(QString delivery)
{
    if (delivery.isEmpty()) {
        const QStringList open = rows(QStringLiteral("SELECT h.DocNo FROM ZQDeliveryOrder h WHERE COALESCE(h.IsCancel, 0) = 0"
                                                     " AND COALESCE(h.BillStatus, 0) = 0 ORDER BY h.DocNo"));
        if (open.isEmpty())
            return deliveryInvoiced();
        delivery = open.at(pick(0, int(open.size()) - 1));
    }
    const double qty = number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQDeliveryOrderSub WHERE DocNo = ?"), {delivery});
    const QString order = scalar(QStringLiteral("SELECT SORefNo FROM ZQDeliveryOrderSub WHERE DocNo = ?"), {delivery}).trimmed();
    const QString item = scalar(QStringLiteral("SELECT ItemCode FROM ZQDeliveryOrderSub WHERE DocNo = ?"), {delivery}).trimmed();
    const auto orderLeft = [&](const char* column) {
        return number(QStringLiteral("SELECT SUM(%1) FROM ZQSaleOrderSub WHERE DocNo = ?").arg(QLatin1String(column)), {order});
    };
    const double toBill = orderLeft("RemainQty"), toDeliver = orderLeft("DeliveryQty"), onHandBefore = onHand(item);
    steps << QStringLiteral("invoice of delivery %1 (%2 of order %3, which has %4 to bill)").arg(delivery).arg(qty).arg(order).arg(toBill);
    CBILLFrmBilling* f = nullptr;
    const QString no = saleTaking(f, {delivery}, Qt::Key_F6, Qt::ShiftModifier);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(grid(f)->GetRecordCount(), 1) << "the delivery's line is taken; " << told();
    ui().Clear();
    save("ZQArInvoice", no);
    close();
    steps.last() += QStringLiteral(" on %1").arg(no);
    ZQConsumeStockQueue(db());
    // The goods go out in the stock unit: the line's quantity by its packing.
    const double pieces = number(QStringLiteral("SELECT SUM(Qty * COALESCE(NULLIF(PackingRate1, 0), 1) / COALESCE(NULLIF(PackingRate2, 0), 1))"
                                                " FROM ZQArInvoiceSub WHERE DocNo = ?"),
                                 {no});
    EXPECT_NEAR(onHand(item), onHandBefore - pieces, 0.005) << "the invoice takes the delivered goods out; " << told();
    EXPECT_NEAR(orderLeft("DeliveryQty"), toDeliver, 0.005) << "the invoice delivers nothing again; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQDeliveryOrderSub WHERE DocNo = ?"), {delivery}), 0, 0.005)
        << "the delivery is wholly billed; " << told();
    EXPECT_NEAR(orderLeft("RemainQty"), toBill - qty, 0.005) << "the order keeps what is not billed; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ?"), {no}), qty, 0.005) << told();
}

// Two open purchase orders of the supplier, neither received yet, taken whole
// by one goods receipt (Ctrl+F3, both picked): a line for each order's goods,
// nothing left open on either, the goods in stock, the receipt waiting for
// its bill. By hand, orders of 4 and 7 pieces come in as 11 pieces.
void ClerksSoakWindows::goodsReceiptOfTwoOrders()
{
    const QStringList open = rows(QStringLiteral("SELECT s.DocNo, SUM(s.RemainQty) FROM ZQPurchaseOrderSub s JOIN ZQPurchaseOrder h ON h.DocNo = s.DocNo"
                                                 " WHERE COALESCE(h.IsCancel, 0) = 0 AND COALESCE(h.DiscountAmount, 0) = 0 AND %1"
                                                 " GROUP BY s.DocNo HAVING SUM(s.RemainQty) >= 1 AND SUM(s.RemainQty) = SUM(s.Qty)"
                                                 " AND COUNT(*) = 1 ORDER BY s.DocNo")
                                      .arg(notClosed(true)));
    if (open.size() < 2)
        return purchaseOrder();
    const int first = pick(0, int(open.size()) - 2);
    const QString one = open.at(first).section(QLatin1Char('|'), 0, 0), two = open.at(first + 1).section(QLatin1Char('|'), 0, 0);
    const double qty = open.at(first).section(QLatin1Char('|'), 1).toDouble() + open.at(first + 1).section(QLatin1Char('|'), 1).toDouble();
    steps << QStringLiteral("goods receipt of purchase orders %1 and %2 (%3 pieces)").arg(one, two).arg(qty);
    ZQConsumeStockQueue(db());
    const double onHandBefore = onHand(QString::fromLatin1(kItem));
    using GR = CPOFrmGoodsReceive;
    auto* f = this->open<GR>(GR::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, 1023);
    typeInto(f, GR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
    typeSupplierTaxInvoice(f);
    AnswerPicker(ui(), {one, two});
    key(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << "a line for each order; " << told();
    ui().Clear();
    save("ZQAPInvoice", no);
    close();
    steps.last() += QStringLiteral(" on %1").arg(no);
    ZQConsumeStockQueue(db());
    for (const QString& order : {one, two})
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(RemainQty) FROM ZQPurchaseOrderSub WHERE DocNo = ?"), {order}), 0, 0.005)
            << order.toStdString() << " has nothing left to come; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Qty) FROM ZQAPInvoiceSub WHERE DocNo = ?"), {no}), qty, 0.005) << told();
    EXPECT_NEAR(onHand(QString::fromLatin1(kItem)), onHandBefore + qty, 0.005) << "both orders' goods are in; " << told();
}

} // namespace ZQClerksSoak
