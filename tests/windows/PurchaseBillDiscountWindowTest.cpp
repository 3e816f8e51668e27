// A credit purchase with a discount on the bill (field 1031) as well as on
// its lines: the goods come into stock at what the voucher puts on the stock
// account, after the bill discount, each line's share of it kept with the
// line (NetAmount, HomeAmount) so that the lines add up to the voucher's
// goods to the satang. Saved again unchanged, the document keeps its figures:
// the share is not taken twice.
//
// By hand (VAT 7 %):
//   3 at 100.00 and 7 at 33.33 (233.31), 10.00 off the bill, VAT on top:
//     goods 523.31, the lines' shares 5.63 and 4.37
//   6 at 600.00 less 10 on the line, 50.00 off the bill, VAT on top:
//     goods 3,590.00 - 50.00 = 3,540.00, VAT 247.80, owed 3,787.80
//   6 at 600.00 less 5%,3%, 35.50 off the bill, VAT in the prices:
//     goods 3,312.00 - 35.50 = 3,276.50, before VAT 3,062.15, VAT 214.35

#include "PurchaseBillDiscountWindows.h"

#include <vector>

namespace {

struct Line {
    const char* item;
    const char* qty;
    const char* price;
    const char* discount;
};

// Each purchase typed from the menu, saved, then found again and saved
// unchanged: the stock holds the goods after the bill discount, the lines
// add up to them, the voucher balances with the same on the stock account
// and the books agree with their rebuild after every step.
TEST_P(PurchaseBillDiscountWindows, TheGoodsComeIntoStockAfterTheBillDiscountAsTheVoucherBooksThem)
{
    using P = ZQBuyingFormView;
    const struct {
        const char* name;
        int taxType; // 0 VAT on top, 1 VAT in the prices
        std::vector<Line> lines;
        const char* billWord;
        double goods;         // the goods before VAT, after the bill discount
        QStringList voucher;
        std::vector<double> nets; // each line's net after its share
    } cases[] = {
        {"two lines and 10.00 on the bill (the first purchases: no discount of the supplier's history)", 0, {{kDesk, "3", "100", ""}, {kChair, "7", "33.33", ""}}, "10", 523.31,
         {"1150 523.31", "1160 36.63", "2110 -559.94"}, {294.37, 228.94}},
        {"less 10 on the line and 50.00 on the bill", 0, {{kDesk, "6", "600", "10"}}, "50", 3540,
         {"1150 3540.00", "1160 247.80", "2110 -3787.80"}, {3540}},
        {"less 5%,3% on the line and 35.50 on the bill, VAT in the prices", 1, {{kDesk, "6", "600", "5%,3%"}}, "35.50", 3062.15,
         {"1150 3062.15", "1160 214.35", "2110 -3276.50"}, {3062.15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double before = stockValue(QString::fromLatin1(kDesk)) + stockValue(QString::fromLatin1(kChair));
        auto* f = open<P>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeSupplierTaxInvoice(f);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), 1);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_TAXTYPE), c.taxType);
        for (int row = 0; row < int(c.lines.size()); ++row) {
            const Line& l = c.lines[size_t(row)];
            typeCell(f->Grid(), P::ColItem, row, QString::fromLatin1(l.item));
            typeCell(f->Grid(), P::ColQty, row, QString::fromLatin1(l.qty));
            typeCell(f->Grid(), P::ColPrice, row, QString::fromLatin1(l.price));
            if (*l.discount)
                typeCell(f->Grid(), P::ColDiscount, row, QString::fromLatin1(l.discount));
        }
        // typeOver rubs the field out with End and Backspace: the form keeps Home for a command.
        typeOver(f, CPOFrmPurchase::IDC_DISCOUNT, QString::fromLatin1(c.billWord));
        save("ZQAPInvoice", no);
        close();
        expectSound(c.name);
        expectStockAccountHoldsTheStock(c.name);
        EXPECT_NEAR(stockValue(QString::fromLatin1(kDesk)) + stockValue(QString::fromLatin1(kChair)) - before, c.goods, 0.005) << told();
        EXPECT_EQ(voucher(no), c.voucher) << told();
        EXPECT_NEAR(lines("NetAmount", no), c.goods, 0.005) << "the lines add up to the voucher's goods";
        EXPECT_NEAR(lines("HomeAmount", no), c.goods, 0.005) << "in baht as well";
        for (int row = 0; row < int(c.nets.size()); ++row)
            EXPECT_NEAR(number(QStringLiteral("SELECT NetAmount FROM ZQAPInvoiceSub WHERE DocNo = ? AND LineNumber = ?"), {no, row}),
                        c.nets[size_t(row)], 0.005)
                << "line " << row;

        // Found again and saved as it is: nothing changes.
        auto* again = open<P>(CPOFrmPurchase::kCommand);
        ASSERT_NE(again, nullptr);
        find(no);
        ASSERT_EQ(again->Grid()->GetData(P::ColItem, 0).trimmed(), QString::fromLatin1(c.lines[0].item)) << told();
        save("ZQAPInvoice", no);
        close();
        expectSound(std::string(c.name) + ", saved again");
        EXPECT_NEAR(stockValue(QString::fromLatin1(kDesk)) + stockValue(QString::fromLatin1(kChair)) - before, c.goods, 0.005)
            << "the share is not taken twice; " << told();
        EXPECT_EQ(voucher(no), c.voucher) << told();
        EXPECT_NEAR(lines("NetAmount", no), c.goods, 0.005) << "saved again";
    }
}


// A debt set-up of goods not yet received, with a discount on its bill: its
// lines keep their share of it, and the goods receipt that takes them (Shift+F3)
// brings the goods into stock at what the set-up's voucher booked.
TEST_P(PurchaseBillDiscountWindows, AReceiptTakingADebtSetUpWithABillDiscountBringsTheGoodsInAfterIt)
{
    const QString setup = typedDebtSetup("6", "50");
    ASSERT_FALSE(setup.isEmpty()) << told();
    expectSound("the debt set-up");
    EXPECT_NEAR(amount("ZQAPInvoice", "BeforeTaxAmount", setup), 3540, 0.005) << told();
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(NetAmount) FROM ZQIRSub WHERE DocNo = ?"), {setup}), 3540, 0.005)
        << "the set-up's lines after the bill discount";
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(HomeAmount) FROM ZQIRSub WHERE DocNo = ?"), {setup}), 3540, 0.005);

    ASSERT_FALSE(receiptOfSetup(setup).isEmpty()) << told();
    expectSound("the receipt of the set-up's goods");
    expectStockAccountHoldsTheStock("the receipt of the set-up's goods");
    EXPECT_NEAR(stockValue(QString::fromLatin1(kDesk)), 3540, 0.005) << "in at the goods after the bill discount; " << told();
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(PurchaseBillDiscountWindows);
