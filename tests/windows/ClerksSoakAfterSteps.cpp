// The clerks' soak (ClerksSoak.h): a document and what comes to it after:
// dollar bills received and paid together at a rate of the day, one in part;
// a cash sale that used some of a deposit found again and changed; a receipt
// paid by card whose slip is cashed later; lot goods in pieces sold by the box
// and a box given back into its lot; a cheque the bank returns.

#include "ClerksSoak.h"

#include "CBILLFrmBilling.h"

namespace ZQClerksSoak {

// Two open dollar bills of the partner received (paid) on one document at a
// rate of the day, the first whole and the second in part: each bill keeps
// what is left of it in dollars, the control account takes the home amount
// of what was paid at each bill's own rate, the cash goes out (in) at the
// day's rate and the difference is the document's exchange gain or loss.
void ClerksSoakWindows::dollarsOfTwoBills(bool supplier)
{
    using P = CAPFrmApPayment1View;
    const QString bills = supplier ? QStringLiteral("ZQAPInvoice") : QStringLiteral("ZQArInvoice");
    const QStringList open = rows(QStringLiteral("SELECT DocNo, BillBalance, ExchangeRate FROM %1 WHERE %2 = ? AND IsCancel = 0"
                                                 " AND BillBalance > 1%3 ORDER BY DocNo")
                                      .arg(bills, supplier ? QStringLiteral("ApCode") : QStringLiteral("ArCode"),
                                           // a bill, not a goods receipt waiting for its bill
                                           supplier ? QStringLiteral(" AND COALESCE(GRIRBillStatus, 0) <> 1") : QString()),
                                  {QString::fromLatin1(supplier ? kDollarSupplier : kDollarCustomer)});
    if (open.size() < 2) {
        dollarDebt(supplier);
        return;
    }
    const int first = pick(0, int(open.size()) - 2);
    struct Bill {
        QString no;
        double left, rate, paid;
    };
    Bill b[2];
    for (int i = 0; i < 2; ++i) {
        const QStringList cells = open.at(first + i).split(QLatin1Char('|'));
        b[i] = {cells.at(0), cells.at(1).toDouble(), cells.at(2).toDouble(), 0};
    }
    b[0].paid = b[0].left;
    b[1].paid = double(qFloor(b[1].left / 2));
    const double rate = 34 + pick(0, 300) / 100.0;
    const double dollars = ZQRound(b[0].paid + b[1].paid, 2);
    steps << QStringLiteral("%1 of %2 (%3 at %4) whole and %5 of %6 (%7 at %8) at %9")
                 .arg(supplier ? "dollar payment" : "dollar receipt", b[0].no)
                 .arg(b[0].left, 0, 'f', 2)
                 .arg(b[0].rate)
                 .arg(b[1].paid, 0, 'f', 2)
                 .arg(b[1].no)
                 .arg(b[1].left, 0, 'f', 2)
                 .arg(b[1].rate)
                 .arg(rate, 0, 'f', 2);
    QString no;
    CBaseFormView* f = newDollarSettlement(supplier, QString::number(rate, 'f', 2), no);
    ASSERT_NE(f, nullptr);
    CBInputListWnd* g = grid(f, P::IDC_GRID);
    for (int i = 0; i < 2; ++i) {
        typeCell(g, P::ColDocNo, i, b[i].no);
        ASSERT_EQ(g->GetData(P::ColDocNo, i).trimmed(), b[i].no) << told();
        EXPECT_NEAR(g->GetData(P::ColPay, i).remove(QLatin1Char(',')).toDouble(), b[i].left, 0.005)
            << "a bill is proposed at what it owes in its own money; " << told();
    }
    typeCell(g, P::ColPay, 1, QString::number(b[1].paid, 'f', 2));
    answerCash(dollars);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save(supplier ? "ZQPayment" : "ZQReceipt1", no);
    close();
    double atBills = 0;
    for (const Bill& x : b) {
        EXPECT_NEAR(number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(bills), {x.no}), x.left - x.paid, 0.005)
            << x.no.toStdString() << " keeps the dollars left; " << told();
        atBills += ZQRound(x.paid * x.rate, 2);
    }
    const double atDay = ZQRound(dollars * rate, 2);
    // What the money was worth more (less) than the bills it settled: a gain
    // on a receipt, a loss on a payment.
    const double gain = supplier ? atBills - atDay : atDay - atBills;
    EXPECT_NEAR(amount(supplier ? "ZQPayment" : "ZQReceipt1", "ExchangeProfit", no), gain, 0.015) << told();
    EXPECT_NEAR(onAccount(no, supplier ? "2110" : "1130"), supplier ? atBills : -atBills, 0.015)
        << "the control account at the bills' rates; " << voucher(no).join(QStringLiteral(", ")).toStdString();
    EXPECT_NEAR(onAccount(no, "1110"), supplier ? -atDay : atDay, 0.005)
        << "the cash at the day's rate; " << voucher(no).join(QStringLiteral(", ")).toStdString();
}

// A cash sale that took some of a deposit found again and its quantity
// changed, the rest paid again in cash: the sale keeps what it took of the
// deposit, the deposit what it had left.
void ClerksSoakWindows::depositSaleChanged()
{
    QString sale;
    double use = 0;
    if (!openDocument(QStringLiteral("SELECT u.DocNo, SUM(u.Amount) FROM ZQARDepositUse u JOIN ZQArInvoice h ON h.DocNo = u.DocNo"
                                     " JOIN ZQARDeposit d ON d.DocNo = u.DepositNo WHERE h.IsCancel = 0 AND h.ArCode = 'C0001'"
                                     " AND COALESCE(d.IsCancel, 0) = 0 GROUP BY u.DocNo HAVING COUNT(*) = 1 ORDER BY u.DocNo"),
                      sale, use, [this] { invoiceUsingDeposit(); }))
        return;
    const QString deposit = scalar(QStringLiteral("SELECT DepositNo FROM ZQARDepositUse WHERE DocNo = ?"), {sale}).trimmed();
    const bool taxed = !scalar(QStringLiteral("SELECT COALESCE(TaxNo, '') FROM ZQARDeposit WHERE DocNo = ?"), {deposit}).trimmed().isEmpty();
    const double depositLeft = amount("ZQARDeposit", "BillBalance", deposit);
    const double had = number(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ?"), {sale});
    // More goods, or fewer while what is left still bears the deposit taken
    // and no less than came back of it on credit notes (a line sells no less
    // than came back of it: that save is refused).
    const double back = number(QStringLiteral("SELECT COALESCE(SUM(Qty - COALESCE(CNQty, Qty)), 0) FROM ZQArInvoiceSub WHERE DocNo = ?"), {sale});
    const int qty = pick(0, 2) > 0 || had < 2 || had - 1 < back - 0.005 ? int(had) + pick(1, 2) : int(had) - 1;
    steps << QStringLiteral("cash sale %1 using %2 of deposit %3 changed from %4 to %5")
                 .arg(sale)
                 .arg(use, 0, 'f', 2)
                 .arg(deposit)
                 .arg(had)
                 .arg(qty);
    const QStringList before = standing("ZQArInvoice", sale);
    using B = CBILLFrmBilling;
    auto* f = foundToChange(B::kCommand, sale, "ZQArInvoice", before);
    if (!f)
        return;
    typeCell(grid(f), B::ColQty, 0, QString::number(qty));
    // A sale found again shows its net less the deposit it took: what is
    // left to pay in cash.
    const double rest = f->GetDlgItemText(B::IDC_NET).remove(QLatin1Char(',')).toDouble();
    steps.last() += QStringLiteral(" (%1 in cash)").arg(rest, 0, 'f', 2);
    // The deposit taken no more than the changed bill bears: one kept with
    // its tax invoice comes off the goods before VAT, one without it off
    // the goods with their VAT. Beyond that the save says so and keeps
    // nothing of the change.
    const double goods = grid(f)->GetData(B::ColAmount, 0).remove(QLatin1Char(',')).toDouble();
    if (use > (taxed ? goods : ZQRound(goods * 1.07, 2)) + 0.005) {
        steps.last() += QStringLiteral(": the deposit taken is more than the bill");
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("DEPOSIT_MORE_THAN_BILL")))) << told();
        ui().Clear();
        closeWindows();
        EXPECT_EQ(standing("ZQArInvoice", sale), before) << told();
        return;
    }
    // The money taken again: what is left in cash, nothing where the deposit
    // now pays it all (the sale's earlier cash taken off).
    answerCash(rest);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    const std::string said = savedAndClosed();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(Qty) FROM ZQArInvoiceSub WHERE DocNo = ?"), {sale}), qty, 0.005) << said;
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQARDepositUse WHERE DocNo = ? AND DepositNo = ?"), {sale, deposit}),
                use, 0.005)
        << "the sale keeps what it took of the deposit; " << said;
    EXPECT_NEAR(amount("ZQARDeposit", "BillBalance", deposit), depositLeft, 0.005) << "the deposit keeps what it had left; " << said;
    EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", sale), 0, 0.005) << "the sale is paid; " << said;
}

// An open bill of the customer received whole by one card slip; the slip
// is on the customer's slips on hand until cashed.
void ClerksSoakWindows::cardReceipt()
{
    QString bill;
    double left = 0;
    if (!openReceivable(bill, left))
        return;
    const QString slip = QStringLiteral("CS%1-%2").arg(m_seed).arg(++cheques);
    steps << QStringLiteral("receipt of %1 (%2) by card slip %3").arg(bill).arg(left, 0, 'f', 2).arg(slip);
    using R = CARFrmZQReceipt1View;
    QString no;
    auto* f = newReceipt(QString::fromLatin1(kCustomer), no);
    ASSERT_NE(f, nullptr);
    typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, bill);
    ASSERT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), bill) << told();
    double paid = 0;
    answerCardSlip(slip, paid);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQReceipt1", no);
    close();
    EXPECT_NEAR(paid, left, 0.005) << "the slip pays what the bill owes; " << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQCreditCard WHERE CreditCardNo = ? AND COALESCE(Status, 0) = 0"),
                       {slip}),
                left, 0.005)
        << "the register holds the slip; " << told();
}

// A sale paid on the spot by one card slip: the slip is on the customer's
// slips on hand until cashed.
void ClerksSoakWindows::cashSaleByCard()
{
    const int qty = pick(1, 3);
    const QString slip = QStringLiteral("CS%1-%2").arg(m_seed).arg(++cheques);
    steps << QStringLiteral("cash sale of %1 paid by card slip %2").arg(qty).arg(slip);
    QString no;
    ASSERT_NE(typeCashSale(kCustomer, kItem, QString::number(qty), no, QStringLiteral("IV")), nullptr);
    double paid = 0;
    answerCardSlip(slip, paid);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQArInvoice", no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQCreditCard WHERE CreditCardNo = ?"), {slip}),
                amount("ZQArInvoice", "TotalAmount", no), 0.005)
        << "the slip pays the sale; " << told();
}

// A card slip not yet cashed cashed into the bank: off the slips on hand, its
// money in the book.
void ClerksSoakWindows::cardSlipCashed()
{
    QString slip;
    double slipAmount = 0;
    if (!openDocument(QStringLiteral("SELECT CreditCardNo, Amount FROM ZQCreditCard WHERE COALESCE(Status, 0) = 0 ORDER BY CreditCardNo"), slip,
                      slipAmount, [this] { cardReceipt(); }))
        return;
    steps << QStringLiteral("card slip %1 of %2 cashed").arg(slip).arg(slipAmount, 0, 'f', 2);
    cashSlip(slip, slipAmount);
}
void ClerksSoakWindows::cashSlip(const QString& slip, double slipAmount)
{
    const double book = bookBalance(QString::fromLatin1(kBook));
    chequeStatus(33224, "ZQCreditPass", slip, QString::fromLatin1(kBook));
    close();
    EXPECT_NE(scalar(QStringLiteral("SELECT COALESCE(Status, 0) FROM ZQCreditCard WHERE CreditCardNo = ?"), {slip}).toInt(), 0)
        << "the slip is cashed; " << told();
    // The card company keeps its charge: the book gains the slip less it.
    const double gained = bookBalance(QString::fromLatin1(kBook)) - book;
    EXPECT_GT(gained, 0) << told();
    EXPECT_LE(gained, slipAmount + 0.005) << told();
}

// --- lot goods in pieces sold by the box ---
// A purchase of boxes of the lot-kept pieces into a new lot.
void ClerksSoakWindows::lotBoxPurchase()
{
    using P = ZQBuyingFormView;
    const int boxes = pick(1, 4);
    const QString lot = QStringLiteral("B%1-%2").arg(m_seed).arg(++made);
    const QString expiry = typedDate(QDate::currentDate().addDays(pick(60, 700)));
    steps << QStringLiteral("purchase of %1 boxes of %2 into lot %3").arg(boxes).arg(kLotBoxItem, lot);
    CBaseFormView* f = nullptr;
    const QString no = typePurchase(f, QString::fromLatin1(kLotBoxItem), QString::number(boxes), QStringLiteral("BOX"));
    ASSERT_NE(f, nullptr);
    CBInputListWnd* g = grid(f, P::IDC_GRID);
    typeCell(g, P::ColPrice, 0, QString::number(pick(280, 320)));
    ZQAnswerLotIn(ui(), lot, expiry);
    lotOfLine(f, g);
    save("ZQAPInvoice", no);
    close();
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ?"),
                       {QString::fromLatin1(kLotBoxItem), lot}),
                12 * boxes, 0.005)
        << "the lot holds the boxes' pieces; " << told();
}

// A box of the pieces sold from a lot holding one.
void ClerksSoakWindows::lotBoxSale()
{
    QString lot;
    double left = 0;
    if (!openDocument(QStringLiteral("SELECT LotNumber, SUM(BalQty) FROM ZQLotMaster WHERE ItemCode = '%1' AND WHCode = 'WH01'"
                                     " GROUP BY LotNumber HAVING SUM(BalQty) >= 12 ORDER BY LotNumber")
                          .arg(QLatin1String(kLotBoxItem)),
                      lot, left, [this] { lotBoxPurchase(); }))
        return;
    const int boxes = std::min(pick(1, 2), int(left / 12));
    steps << QStringLiteral("sale of %1 boxes of lot %2 (%3 pieces)").arg(boxes).arg(lot).arg(left);
    const QString no = saleFromLot(kLotBoxItem, QString::number(boxes), QStringLiteral("BOX"), lot);
    ASSERT_FALSE(no.isEmpty()) << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(LotQty), 0) FROM ZQLotOut WHERE DocNo = ? AND LotNumber = ?"), {no, lot}), 12 * boxes,
                0.005)
        << "the lot gives the boxes' pieces; " << told();
}

// One box of a box sale given back into the lot it left, as the credit
// note's lot dialog offers it: the lot has the box's pieces back.
void ClerksSoakWindows::lotBoxReturn()
{
    QString bill;
    double returnable = 0;
    if (!returnableBill(false, QStringLiteral("h.BillBalance > 0 AND s.ItemCode = '%1' AND s.UnitCode = 'BOX'").arg(QLatin1String(kLotBoxItem)),
                        bill, returnable, [this] { lotBoxSale(); }))
        return;
    const QString sold = scalar(QStringLiteral("SELECT MIN(LotNumber) FROM ZQLotOut WHERE DocNo = ?"), {bill}).trimmed();
    const auto inLot = [this, &sold] {
        return number(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM ZQLotMaster WHERE ItemCode = ? AND LotNumber = ? AND WHCode = 'WH01'"),
                      {QString::fromLatin1(kLotBoxItem), sold});
    };
    const double before = inLot();
    steps << QStringLiteral("a box of %1 given back into lot %2").arg(bill, sold);
    if (backIntoItsLot(kLotBoxItem, bill, sold, "BOX").isEmpty())
        return;
    EXPECT_NEAR(inLot(), before + 12, 0.005) << "the box's pieces are back in the lot; " << told();
}

// A customer's cheque the bank cleared (or took again) returned unpaid: its
// receipt cannot be cancelled while the cheque is back with the company,
// the window says why, and nothing changes.
void ClerksSoakWindows::chequeReturned()
{
    QString cheque;
    double chequeAmount = 0;
    if (!openDocument(QStringLiteral("SELECT c.ChqNumber, c.Amount FROM ZQChqIn c JOIN ZQReceipt1 r ON r.DocNo = c.DocNo"
                                     " WHERE c.Status IN (%1, %2) AND r.IsCancel = 0 ORDER BY c.ChqNumber")
                          .arg(int(ZQChqIn::Cleared))
                          .arg(int(ZQChqIn::Redeposited)),
                      cheque, chequeAmount, [this] { depositCheque(); }))
        return;
    const int was = scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt();
    steps << QStringLiteral("cheque %1 of %2 returned%3").arg(cheque).arg(chequeAmount, 0, 'f', 2).arg(was == ZQChqIn::Redeposited ? " again" : "");
    const double book = bookBalance(QString::fromLatin1(kBook));
    chequeStatus(33489, "ZQChqInReturn", cheque, QString::fromLatin1(kBook));
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqIn::Returned)) << told();
    EXPECT_NEAR(bookBalance(QString::fromLatin1(kBook)), book - chequeAmount, 0.005) << "its money leaves the book; " << told();
    const QString receipt = scalar(QStringLiteral("SELECT DocNo FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).trimmed();
    const QStringList standingBefore = standing("ZQReceipt1", receipt);
    steps.last() += QStringLiteral(", its receipt %1 not cancelled").arg(receipt);
    EXPECT_TRUE(cancelFound(33148, receipt, CARFrmZQReceipt1View::IDC_REMARK).join(QLatin1Char('\n'))
                    .contains(ZQRes(QStringLiteral("NOT_CANCEL_CHQRETURN"))))
        << "the window says why; " << told();
    EXPECT_EQ(amount("ZQReceipt1", "IsCancel", receipt), 0) << told();
    EXPECT_EQ(standing("ZQReceipt1", receipt), standingBefore) << told();
}

} // namespace ZQClerksSoak
