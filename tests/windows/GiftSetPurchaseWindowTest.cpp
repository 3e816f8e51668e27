// A gift set (an item set kept in no stock of its own) bought on a purchase
// beside goods, on the sample company's perpetual formats, through the main
// window on both engines. The window tells the clerk the set's line moves
// no goods; saved anyway, the set comes into no stock, so its voucher puts
// the set where the goods kept in no stock go and the goods alone on the
// stock account, which keeps holding the stock's value.
//
// By hand: 10 glasses at 100.00 (1,000.00) and 2 gift sets at 250.00 (500.00),
// VAT 7 % on 1,500.00 = 105.00, on credit 1,605.00:
//   Dr 1150 1,000.00, Dr 5250 500.00, Dr 1160 105.00, Cr 2110 1,605.00

#include "ZQDayWindowTest.h"

namespace {

const char kSupplier[] = "V0001";
const char kGlass[] = "GLS-1";
const char kGiftSet[] = "GSET-1";

class GiftSetPurchaseWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kGlass, "แก้วน้ำ", "Glass", 150, 0);
        if (HasFatalFailure())
            return;
        AddDayItem(db, kGiftSet, "ชุดของขวัญ", "Gift set", 400, 0);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQItem SET StockType = 7 WHERE Code = ?"), {QString::fromLatin1(kGiftSet)}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQITEMComponents (ParentCode, ItemCode, UnitCode, Qty, Price1, Amount1)"
                               " VALUES (?, ?, 'PCS', 2, 150, 300)"),
            {QString::fromLatin1(kGiftSet), QString::fromLatin1(kGlass)}, 1);
    }
};

} // namespace

TEST_P(GiftSetPurchaseWindows, AGiftSetBoughtBesideGoodsStaysOffTheStockAccount)
{
    using P = ZQBuyingFormView;
    auto* f = open<P>(CPOFrmPurchase::kCommand);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, P::IDC_DOCNO);
    typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
    typeSupplierTaxInvoice(f);
    ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), 1);
    typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kGlass));
    typeCell(f->Grid(), P::ColQty, 0, QStringLiteral("10"));
    typeCell(f->Grid(), P::ColPrice, 0, QStringLiteral("100"));
    ui().Clear();
    typeCell(f->Grid(), P::ColItem, 1, QString::fromLatin1(kGiftSet));
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("SET_LINE_MOVES_NO_GOODS")).arg(QString::fromLatin1(kGiftSet)))) << told();
    typeCell(f->Grid(), P::ColQty, 1, QStringLiteral("2"));
    typeCell(f->Grid(), P::ColPrice, 1, QStringLiteral("250"));
    save("ZQAPInvoice", no);
    close();
    ZQConsumeStockQueue(db());
    EXPECT_EQ(onHand(QString::fromLatin1(kGiftSet)), 0) << "the set keeps no stock";
    EXPECT_EQ(stockValue(QString::fromLatin1(kGlass)), 1000);
    // Before, the set went to the stock account with the goods: Dr 1150 1,500.00.
    EXPECT_EQ(voucherLines(no, 2), (QStringList{"1150 1000.00 0.00", "1160 105.00 0.00", "5250 500.00 0.00", "2110 0.00 1605.00"}))
        << told();
    expectSound("the gift sets bought beside the glasses");
}

ZQ_INSTANTIATE_DB_TEST(GiftSetPurchaseWindows);
