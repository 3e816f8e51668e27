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
    // A credit purchase from the supplier under its tax invoice opened from
    // the menu, its number drawn into no, its first line 10 glasses at 100.00.
    ZQBuyingFormView* beginGlassesPurchase(QString& no)
    {
        using P = ZQBuyingFormView;
        auto* f = open<P>(CPOFrmPurchase::kCommand);
        if (!f)
            return nullptr;
        no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        typeSupplierTaxInvoice(f);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), 1);
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kGlass));
        typeCell(f->Grid(), P::ColQty, 0, QStringLiteral("10"));
        typeCell(f->Grid(), P::ColPrice, 0, QStringLiteral("100"));
        return f;
    }
};

} // namespace

TEST_P(GiftSetPurchaseWindows, AGiftSetBoughtBesideGoodsStaysOffTheStockAccount)
{
    using P = ZQBuyingFormView;
    QString no;
    auto* f = beginGlassesPurchase(no);
    ASSERT_NE(f, nullptr);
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

// The company's own format of credit purchases puts all that is bought on
// the stock account by condition 1 (no stock line by condition 14, no line
// for what comes into no stock): bought on it, the set would go on the stock
// account that its goods never entered. The save is refused with the reason,
// naming the format, the account and the set's line, and nothing is kept;
// with the format's stock line on condition 14 and a line of condition 17 the
// same purchase, still on screen, is saved with the set off the stock account.
TEST_P(GiftSetPurchaseWindows, AGiftSetBoughtUnderAFormatThatPutsAllOnTheStockAccountIsRefusedWithTheReason)
{
    const QString format = scalar(QStringLiteral("SELECT s.Code FROM ZQGLFormatSub s JOIN ZQGLFormat f ON f.Code = s.Code"
                                                 " WHERE f.FormatGroup = 2 AND s.AccountCode = '1150' AND s.Condition = 14"))
                               .trimmed();
    ASSERT_FALSE(format.isEmpty());
    const QString line17 = scalar(QStringLiteral("SELECT LineNumber FROM ZQGLFormatSub WHERE Code = ? AND Condition = 17"), {format});
    ASSERT_FALSE(line17.isEmpty());
    exec(QStringLiteral("UPDATE ZQGLFormatSub SET Condition = 1 WHERE Code = ? AND Condition = 14"), {format});
    exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = ? AND Condition = 17"), {format});

    using P = ZQBuyingFormView;
    QString no;
    auto* f = beginGlassesPurchase(no);
    ASSERT_NE(f, nullptr);
    typeCell(f->Grid(), P::ColItem, 1, QString::fromLatin1(kGiftSet));
    typeCell(f->Grid(), P::ColQty, 1, QStringLiteral("2"));
    typeCell(f->Grid(), P::ColPrice, 1, QStringLiteral("250"));
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_TRUE(ui().Messages().contains(
        ZQRes(QStringLiteral("SET_ON_STOCK_LINE_OF_FORMAT")).arg(format, QStringLiteral("1150"), QString::fromLatin1(kGiftSet)).arg(2)))
        << told();
    EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {no}), 0) << "nothing of it is kept";
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 0);
    expectSound("refused");

    exec(QStringLiteral("UPDATE ZQGLFormatSub SET Condition = 14 WHERE Code = ? AND AccountCode = '1150' AND Condition = 1"), {format});
    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES (?, ?, '5250', 0, 17)"),
         {format, line17.toInt()});
    ui().Clear();
    save("ZQAPInvoice", no);
    close();
    EXPECT_EQ(voucherLines(no, 2), (QStringList{"1150 1000.00 0.00", "1160 105.00 0.00", "5250 500.00 0.00", "2110 0.00 1605.00"}))
        << told();
    expectSound("saved under the format mended");
}

ZQ_INSTANTIATE_DB_TEST(GiftSetPurchaseWindows);
