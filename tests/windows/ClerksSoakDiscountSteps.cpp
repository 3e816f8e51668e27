// Discounts on the lines and on the whole bill, on either side: the bill's
// figures follow from its words, and what comes back of such a bill later
// (a note, a return, a receipt or a payment of part of it) is drawn by the
// other roads from the same customers and suppliers.
#include "ClerksSoak.h"

namespace ZQClerksSoak {

namespace {

// A discount word as the forms read it: pieces between commas, each an
// amount or a percentage of the amount as it came ("5%,3%" is 8 % off),
// their sum taken off.
double afterWord(double amount, const QString& word)
{
    double off = 0;
    for (const QString& part : word.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        off += p.endsWith(QLatin1Char('%')) ? amount * p.chopped(1).toDouble() / 100.0 : p.toDouble();
    }
    return amount - ZQRound(off, 2);
}

const char* const kLineWords[] = {"", "5%", "10", "5%,3%"};
// The bill discount field takes an amount (a word of percentages goes through
// the discount button's dialog).
const char* const kBillWords[] = {"200", "50", "35.50"};
const char* const kDollarBillWords[] = {"5", "3.50", "10"};

} // namespace

// A credit sale (purchase) of a few of the day's goods with a discount on
// the line, or none, and one on the bill; one sale in three to the customer
// who pays in US dollars, priced in dollars at a rate of the day.
void ClerksSoakWindows::discounted(bool purchase)
{
    const bool dollars = !purchase && pick(0, 2) == 0;
    const int qty = pick(2, 6);
    // A purchase's lines take no word of their own: the supplier's next
    // purchases would take it with his last price, as the other roads' bills do not.
    const QString lineWord = purchase ? QString() : QString::fromLatin1(kLineWords[pick(0, 3)]);
    const QString billWord = dollars ? QString::fromLatin1(kDollarBillWords[pick(0, 2)]) : QString::fromLatin1(kBillWords[pick(0, 2)]);
    const QString rate = QString::number(35 + pick(0, 100) / 100.0, 'f', 2);
    steps << QStringLiteral("%1 of %2 less %3 on the line and %4 on the bill%5")
                 .arg(purchase ? "purchase" : dollars ? "dollar sale" : "invoice")
                 .arg(qty)
                 .arg(lineWord.isEmpty() ? QStringLiteral("nothing") : lineWord, billWord,
                      dollars ? QStringLiteral(" (USD at %1)").arg(rate) : QString());
    CBaseFormView* f = nullptr;
    QString no;
    CBInputListWnd* g = nullptr;
    int priceCol = 0, discountCol = 0;
    if (purchase) {
        no = typePurchase(f, QString::fromLatin1(kItem), QString::number(qty));
        ASSERT_NE(f, nullptr);
        g = grid(f, ZQBuyingFormView::IDC_GRID);
        priceCol = ZQBuyingFormView::ColPrice;
        discountCol = ZQBuyingFormView::ColDiscount;
        if (MoneyValue(g->GetData(priceCol, 0), 2) <= 0)
            typeCell(g, priceCol, 0, QStringLiteral("600"));
    } else if (dollars) {
        using B = CBILLFrmBilling;
        f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kDollarCustomer));
        chooseCode(f, B::IDC_CURRENCY, QStringLiteral("USD"));
        typeOver(f, B::IDC_EXCHANGE, rate);
        g = grid(f);
        typeCell(g, B::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(g, B::ColQty, 0, QString::number(qty));
        typeCell(g, B::ColPrice, 0, QString::number(pick(25, 32)));
        priceCol = B::ColPrice;
        discountCol = B::ColDiscount;
    } else {
        CBILLFrmBilling* s = nullptr;
        no = typeSale(s, QString::fromLatin1(kItem), QString::number(qty));
        ASSERT_NE(s, nullptr);
        f = s;
        g = grid(f);
        priceCol = CBILLFrmBilling::ColPrice;
        discountCol = CBILLFrmBilling::ColDiscount;
    }
    const double price = MoneyValue(g->GetData(priceCol, 0), 2);
    if (!lineWord.isEmpty())
        typeCell(g, discountCol, 0, lineWord);
    typeOver(f, purchase ? int(CPOFrmPurchase::IDC_DISCOUNT) : int(CBILLFrmBilling::IDC_DISCOUNT), billWord);
    const QString heldWord = g->GetData(discountCol, 0).trimmed();
    const char* table = purchase ? "ZQAPInvoice" : "ZQArInvoice";
    save(table, no);
    close();
    // The word the line holds: the one typed, or the supplier's own that his
    // last price brought (a purchase's line takes it where none is typed).
    const double line = ZQRound(afterWord(qty * price, heldWord), 2);
    const QString head = QStringLiteral("SELECT %2 FROM %1 WHERE DocNo = ?").arg(QLatin1String(table));
    EXPECT_NEAR(number(head.arg(QStringLiteral("SumOfItemAmount")), {no}), line, 0.005) << told();
    EXPECT_NEAR(number(head.arg(QStringLiteral("DiscountAmount")), {no}), ZQRound(line - afterWord(line, billWord), 2), 0.005) << told();
    EXPECT_NEAR(number(head.arg(QStringLiteral("AfterDiscount")), {no}), ZQRound(afterWord(line, billWord), 2), 0.005) << told();
    EXPECT_NEAR(number(head.arg(QStringLiteral("TaxAmount")), {no}),
                ZQRound(number(head.arg(QStringLiteral("BeforeTaxAmount * TaxRate / 100")), {no}), 2), 0.005)
        << told();
    if (dollars)
        EXPECT_NEAR(number(head.arg(QStringLiteral("HomeAmount")), {no}),
                    ZQRound(number(head.arg(QStringLiteral("NetDebtAmount")), {no}) * rate.toDouble(), 2), 0.005)
            << "the debt in baht at the bill's rate; " << told();
}

} // namespace ZQClerksSoak
