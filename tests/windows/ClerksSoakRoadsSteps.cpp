// The clerks' soak (ClerksSoak.h): roads a company takes on an ordinary
// day that the other steps leave out: a bill of taxed goods and an exempt
// service, an invoice changed twice, a dollar bill paid by the company's
// cheque and the cheque cleared.

#include "ClerksSoak.h"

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
    const double stock = onHand(QString::fromLatin1(kItem), QStringLiteral("WH01"));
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
    EXPECT_NEAR(onHand(QString::fromLatin1(kItem), QStringLiteral("WH01")), stock + had - second, 0.005)
        << "the stock gives back what the bill had and takes the last quantity; " << told();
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
    EXPECT_NEAR(number(QStringLiteral("SELECT Amount * ExchangeRate FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}), baht, 0.005)
        << "the cheque's dollars at the payment's rate; " << told();
    chequeStatus(33222, "ZQChqOutPass", cheque, QString::fromLatin1(kChequeBook));
    close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqOut WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqOut::Cleared)) << told();
    EXPECT_NEAR(bookBalance(QString::fromLatin1(kChequeBook)), book - baht, 0.005) << "the cheque's baht leave the book; " << told();
}

} // namespace ZQClerksSoak
