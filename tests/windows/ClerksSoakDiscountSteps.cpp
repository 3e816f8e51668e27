// Discounts on the lines and on the whole bill, on either side: the bill's
// figures follow from its words, and what comes back of such a bill later
// (a note, a return, a receipt or a payment of part of it) is drawn by the
// other roads from the same customers and suppliers.
#include "ClerksSoak.h"

#include <QTest>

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

} // namespace

// A credit sale (purchase) of a few of the day's goods with a discount on
// the line, or none, and one on the bill.
void ClerksSoakWindows::discounted(bool purchase)
{
    const int qty = pick(2, 6);
    const QString lineWord = QString::fromLatin1(kLineWords[pick(0, 3)]);
    const QString billWord = QString::fromLatin1(kBillWords[pick(0, 2)]);
    steps << QStringLiteral("%1 of %2 less %3 on the line and %4 on the bill")
                 .arg(purchase ? "purchase" : "invoice")
                 .arg(qty)
                 .arg(lineWord.isEmpty() ? QStringLiteral("nothing") : lineWord, billWord);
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
    // The bill's discount field: the invoice form keeps Home for a command of
    // its own, so the clerk rubs out what the field shows before typing.
    const int discountField = purchase ? int(CPOFrmPurchase::IDC_DISCOUNT) : int(CBILLFrmBilling::IDC_DISCOUNT);
    f->GotoDlgCtrl(discountField);
    settle();
    if (QWidget* w = QApplication::focusWidget()) {
        QTest::keyClick(w, Qt::Key_End);
        for (qsizetype n = f->GetDlgItemText(discountField).size(); n > 0; --n)
            QTest::keyClick(w, Qt::Key_Backspace);
        QTest::keyClicks(w, billWord);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    settle();
    const char* table = purchase ? "ZQAPInvoice" : "ZQArInvoice";
    save(table, no);
    close();
    const double line = ZQRound(afterWord(qty * price, lineWord), 2);
    const QString head = QStringLiteral("SELECT %2 FROM %1 WHERE DocNo = ?").arg(QLatin1String(table));
    EXPECT_NEAR(number(head.arg(QStringLiteral("SumOfItemAmount")), {no}), line, 0.005) << told();
    EXPECT_NEAR(number(head.arg(QStringLiteral("DiscountAmount")), {no}), ZQRound(line - afterWord(line, billWord), 2), 0.005) << told();
    EXPECT_NEAR(number(head.arg(QStringLiteral("AfterDiscount")), {no}), ZQRound(afterWord(line, billWord), 2), 0.005) << told();
    EXPECT_NEAR(number(head.arg(QStringLiteral("TaxAmount")), {no}),
                ZQRound(number(head.arg(QStringLiteral("BeforeTaxAmount * TaxRate / 100")), {no}), 2), 0.005)
        << told();
}

} // namespace ZQClerksSoak
