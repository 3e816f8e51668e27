// A bill discount on the roads a buying company takes beside the plain
// credit purchase: the supplier's bill set up over goods received earlier,
// the goods received against a bill set up before they came, a stored bill
// changed, and a bill whose exempt goods are totalled apart. After every
// step the books agree with their rebuild, the stock account (1150) holds
// the stock's value and the account of goods received not yet billed (2115)
// holds only what is received and not billed.
//
// By hand (VAT 7 % on top):
//   received: 6 desks at 600.00 less 10 (3,590.00), 7 chairs at 33.33
//     (233.31): stock and 2115 3,823.31; billed with 50.00 off the bill:
//     goods 3,773.31, VAT 264.13, owed 4,037.44; the goods stay in stock at
//     what they came in at, so 2115 is cleared by 3,823.31 and the 50.00 the
//     supplier took off is a purchase price variance (5360)
//   billed first: 6 desks at 600.00 less 10, 50.00 off the bill: 3,540.00;
//     the bill raised to 10 desks: 5,990.00 - 50.00 = 5,940.00; the four
//     desks still to come come in at 5,940.00 - 3,540.00 = 2,400.00
//   3 desks at 100.00 and 8 chairs at 33.33 (266.64), 10.00 off the bill:
//     the shares are 10.00 x 300.00 / 566.64 = 5.29 and 4.71, nets 294.71
//     and 261.93, goods 556.64, VAT 38.96
//   3 desks at 100.00 and 10 trays of eggs (exempt, apart) at 50.00, 10.00
//     off the bill: the discount is the taxed goods' (290.00, VAT 20.30);
//     the eggs keep 500.00

#include "PurchaseBillDiscountWindows.h"

#include <vector>

namespace {

class BuyingBillDiscountRoadsWindows : public PurchaseBillDiscountWindows {
protected:
    static constexpr const char* kEggs = "EGGS-D";

    void PrepareCompany(CQDataSource& db) override
    {
        PurchaseBillDiscountWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        AddDayItem(db, kEggs, "ไข่ไก่", "Fresh eggs", 60, 40, {QStringLiteral("WH01")}, true);
        if (HasFatalFailure())
            return;
        // Exempt goods are totalled apart from the taxed.
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET ExceptTax = 1"), {}, 1);
    }

    double stock() { return stockValue(QString::fromLatin1(kDesk)) + stockValue(QString::fromLatin1(kChair)); }
    double irLines(const char* column, const QString& no)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM ZQIRSub WHERE DocNo = ?").arg(QLatin1String(column)), {no});
    }
    // The books sound, the stock account holding the stock and 2115 what is
    // received and not billed.
    void expectBooks(const std::string& when, double notBilled)
    {
        expectSound(when);
        expectStockAccountHoldsTheStock(when);
        EXPECT_NEAR(ledger("2115"), -notBilled, 0.005) << when << ": goods received not billed; " << told();
    }
    void typeLine(ZQBuyingFormView* f, int row, const char* item, const char* qty, const char* price)
    {
        typeCell(f->Grid(), ZQBuyingFormView::ColItem, row, QString::fromLatin1(item));
        typeCell(f->Grid(), ZQBuyingFormView::ColQty, row, QString::fromLatin1(qty));
        typeCell(f->Grid(), ZQBuyingFormView::ColPrice, row, QString::fromLatin1(price));
    }
    // A goods receipt of the supplier typed from the menu, its lines (item,
    // quantity, price, line discount) given; saved and closed. Its number.
    struct ReceiptLine {
        const char *item, *qty, *price, *discount;
    };
    QString typedReceipt(const std::vector<ReceiptLine>& lines)
    {
        using G = CPOFrmGoodsReceive;
        QString no;
        auto* g = newReceipt(no);
        if (!g)
            return QString();
        for (int row = 0; row < int(lines.size()); ++row) {
            const ReceiptLine& l = lines[size_t(row)];
            typeCell(g->Grid(), G::ColItem, row, QString::fromLatin1(l.item));
            typeCell(g->Grid(), G::ColQty, row, QString::fromLatin1(l.qty));
            typeCell(g->Grid(), G::ColPrice, row, QString::fromLatin1(l.price));
            if (*l.discount)
                typeCell(g->Grid(), G::ColDiscount, row, QString::fromLatin1(l.discount));
        }
        save("ZQAPInvoice", no);
        close();
        return no;
    }
};

// The supplier's bill of goods received earlier takes 50.00 off: the goods
// stay in stock at what they came in at, the bill clears the goods-received
// account of all it received, and what the supplier took off is the
// purchase price variance.
TEST_P(BuyingBillDiscountRoadsWindows, ABillOfGoodsReceivedEarlierClearsTheReceivedAccountAndBooksItsDiscountAsAVariance)
{
    const QString receipt = typedReceipt({{kDesk, "6", "600", "10"}, {kChair, "7", "33.33", ""}});
    ASSERT_FALSE(receipt.isEmpty());
    expectBooks("the receipt", 3823.31);
    EXPECT_NEAR(stock(), 3823.31, 0.005) << told();

    using IR = CPOFrmInvoiceReceive;
    QString bill;
    auto* f = billOfReceipts(kSupplier, {receipt}, bill);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 2) << told();
    typeOver(f, IR::IDC_DISCOUNT, QStringLiteral("50"));
    save("ZQAPInvoice", bill);
    close();
    expectBooks("the bill of the receipt", 0);
    EXPECT_NEAR(amount("ZQAPInvoice", "BeforeTaxAmount", bill), 3773.31, 0.005) << told();
    EXPECT_NEAR(stock(), 3823.31, 0.005) << "the goods stay at what they came in at";
    EXPECT_EQ(voucher(bill), (QStringList{"1160 264.13", "2110 -4037.44", "2115 3823.31", "5360 -50.00"})) << told();
    EXPECT_NEAR(supplier(kSupplier), 4037.44, 0.005);

    // Found again and saved as it is: the same.
    billSavedAgain(bill, kDesk);
    if (HasFatalFailure())
        return;
    expectBooks("the bill saved again", 0);
    EXPECT_EQ(voucher(bill), (QStringList{"1160 264.13", "2110 -4037.44", "2115 3823.31", "5360 -50.00"})) << told();
}

// Three chairs received at 40.00 less 10 (110.00), billed one by one: each
// bill clears its third of what the receipt put on 2115, the last what the
// two before left of it, so that the received account ends at nothing
// rather than a satang over (3 x 36.67 = 110.01).
TEST_P(BuyingBillDiscountRoadsWindows, BillsOfAReceiptLineInPartsClearItToTheSatang)
{
    const QString receipt = typedReceipt({{kChair, "3", "40", "10"}});
    ASSERT_FALSE(receipt.isEmpty());
    expectBooks("the receipt", 110);

    using IR = CPOFrmInvoiceReceive;
    const double left[] = {73.33, 36.67, 0};
    for (double l : left) {
        SCOPED_TRACE(l);
        QString bill;
        auto* f = billOfReceipts(kSupplier, {receipt}, bill);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        typeCell(f->Grid(), IR::ColQty, 0, QStringLiteral("1"));
        save("ZQAPInvoice", bill);
        close();
        expectBooks("a chair billed", l);
    }
}

// A bill set up before its goods came, after the first six desks were
// received raised to ten: the four still to come are received at what the
// bill's line is left with after its share of the discount, so that the
// line's goods come into stock at what the bill booked, to the satang.
TEST_P(BuyingBillDiscountRoadsWindows, TheRestOfADiscountedBillsLineComesInAtWhatTheLineIsLeftWith)
{
    const QString setup = typedDebtSetup("6", "50");
    ASSERT_FALSE(setup.isEmpty());
    expectBooks("the bill", -3540);
    const QString first = receiptOfSetup(setup);
    ASSERT_FALSE(first.isEmpty());
    expectBooks("the first six desks", 0);
    EXPECT_NEAR(stock(), 3540, 0.005) << told();

    using IR = CPOFrmInvoiceReceive;
    auto* f = open<IR>(IR::kCommand);
    ASSERT_NE(f, nullptr);
    find(setup);
    ASSERT_EQ(f->Grid()->GetData(IR::ColItem, 0).trimmed(), QString::fromLatin1(kDesk)) << told();
    typeCell(f->Grid(), IR::ColQty, 0, QStringLiteral("10"));
    save("ZQAPInvoice", setup);
    close();
    expectBooks("the bill raised to ten desks", -2400);
    EXPECT_NEAR(irLines("NetAmount", setup), 5940, 0.005) << told();
    EXPECT_NEAR(irLines("CNQty", setup), 4, 0.005) << "four still to come";

    const QString rest = receiptOfSetup(setup);
    ASSERT_FALSE(rest.isEmpty());
    expectBooks("the four desks still to come", 0);
    EXPECT_NEAR(stock(), 5940, 0.005) << told();
    EXPECT_NEAR(lines("HomeAmount", rest), 2400, 0.005) << told();
    EXPECT_EQ(voucher(rest), (QStringList{"1150 2400.00", "2115 -2400.00"})) << told();
}

// A stored bill found again and changed: each line's share is worked out
// from the lines' own amounts, as on a bill typed so at once, whatever the
// lines were left with at the last save; a discount taken away gives the
// lines their whole amounts back.
TEST_P(BuyingBillDiscountRoadsWindows, AStoredBillChangedSharesItsDiscountAsABillTypedSoAtOnce)
{
    using P = ZQBuyingFormView;
    const struct {
        const char* name;
        const char* chairs;
        const char* billWord;
        double desks, chairsNet; // the lines' nets after their shares
        QStringList voucher;
    } cases[] = {
        {"one more chair", "8", "10", 294.71, 261.93, {"1150 556.64", "1160 38.96", "2110 -595.60"}},
        {"the bill discount taken away", "7", "0", 300, 233.31, {"1150 533.31", "1160 37.33", "2110 -570.64"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double before = stock();
        QString no;
        auto* f = newCreditPurchase(kSupplier, no);
        ASSERT_NE(f, nullptr);
        typeLine(f, 0, kDesk, "3", "100");
        typeLine(f, 1, kChair, "7", "33.33");
        typeOver(f, CPOFrmPurchase::IDC_DISCOUNT, QStringLiteral("10"));
        save("ZQAPInvoice", no);
        close();
        expectBooks(std::string(c.name) + ": the bill", 0);

        auto* again = open<P>(CPOFrmPurchase::kCommand);
        ASSERT_NE(again, nullptr);
        find(no);
        ASSERT_EQ(again->Grid()->GetData(P::ColItem, 1).trimmed(), QString::fromLatin1(kChair)) << told();
        typeCell(again->Grid(), P::ColQty, 1, QString::fromLatin1(c.chairs));
        typeOver(again, CPOFrmPurchase::IDC_DISCOUNT, QString::fromLatin1(c.billWord));
        save("ZQAPInvoice", no);
        close();
        expectBooks(std::string(c.name) + ": changed", 0);
        const double nets[] = {c.desks, c.chairsNet};
        for (int row = 0; row < 2; ++row)
            EXPECT_NEAR(number(QStringLiteral("SELECT NetAmount FROM ZQAPInvoiceSub WHERE DocNo = ? AND LineNumber = ?"), {no, row}),
                        nets[row], 0.005)
                << "line " << row;
        EXPECT_NEAR(stock() - before, c.desks + c.chairsNet, 0.005) << told();
        EXPECT_EQ(voucher(no), c.voucher) << told();
    }
}

// Exempt goods totalled apart take no part of the bill discount, which the
// bill takes off its taxed goods before their VAT: the exempt line keeps its
// net, the taxed line takes the whole discount, and the stock and the
// voucher agree.
TEST_P(BuyingBillDiscountRoadsWindows, ExemptGoodsTotalledApartKeepTheirNetsAndTheTaxedGoodsTakeTheDiscount)
{
    QString no;
    auto* f = newCreditPurchase(kSupplier, no);
    ASSERT_NE(f, nullptr);
    typeLine(f, 0, kDesk, "3", "100");
    typeLine(f, 1, kEggs, "10", "50");
    typeOver(f, CPOFrmPurchase::IDC_DISCOUNT, QStringLiteral("10"));
    save("ZQAPInvoice", no);
    close();
    expectBooks("the bill", 0);
    EXPECT_NEAR(amount("ZQAPInvoice", "ExceptTaxAmount", no), 500, 0.005) << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT NetAmount FROM ZQAPInvoiceSub WHERE DocNo = ? AND LineNumber = 0"), {no}), 290, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT NetAmount FROM ZQAPInvoiceSub WHERE DocNo = ? AND LineNumber = 1"), {no}), 500, 0.005);
    EXPECT_NEAR(stockValue(QString::fromLatin1(kDesk)) + stockValue(QString::fromLatin1(kEggs)), 790, 0.005) << told();
    EXPECT_EQ(voucher(no), (QStringList{"1150 790.00", "1160 20.30", "2110 -810.30"})) << told();
}

// A company made by an earlier version: its shipped formats of the bill of
// goods received clear 2115 by the goods as billed (condition 1), with no
// variance lines. The log-on that upgrades it brings them up as a company
// made now has them, and leaves a format the company changed as it is.
TEST_P(BuyingBillDiscountRoadsWindows, TheLogOnOfAnEarlierCompanyBringsUpTheBillsOfGoodsReceivedToClearTheReceivedAccount)
{
    const std::string shipped = formatRows("IRV01"), withoutVat = formatRows("IRN01");
    EXPECT_EQ(shipped, "1 2115 0 14, 2 1160 0 2, 3 2110 1 3, 4 1170 1 8, 5 4400 1 12, 6 5480 0 13, 7 5900 0 90, 8 4900 1 91,"
                       " 9 5360 0 15, 10 5360 1 16");
    const auto asBefore = [this] {
        exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code IN ('IRV01', 'IRN01') AND LineNumber IN (9, 10)"));
        exec(QStringLiteral("UPDATE ZQGLFormatSub SET Condition = 1 WHERE Code IN ('IRV01', 'IRN01') AND LineNumber = 1"));
        exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'ledger_migrations' AND Number = 256"));
    };
    asBefore();
    ui().Clear();
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(formatRows("IRV01"), shipped);
    EXPECT_EQ(formatRows("IRN01"), withoutVat);

    // A format the company changed (its 2115 line on another condition) stays as it is.
    asBefore();
    exec(QStringLiteral("UPDATE ZQGLFormatSub SET Condition = 3 WHERE Code = 'IRV01' AND LineNumber = 1"));
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(formatRows("IRV01"), "1 2115 0 3, 2 1160 0 2, 3 2110 1 3, 4 1170 1 8, 5 4400 1 12, 6 5480 0 13, 7 5900 0 90, 8 4900 1 91");
    EXPECT_EQ(formatRows("IRN01"), withoutVat);
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(BuyingBillDiscountRoadsWindows);
