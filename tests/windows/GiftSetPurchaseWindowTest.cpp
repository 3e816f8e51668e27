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
// A delivery service (kept in no stock either) bought beside the glasses at
// 200.00: VAT 84.00 on 1,200.00, 1,284.00 on credit:
//   Dr 1150 1,000.00, Dr 5250 200.00, Dr 1160 84.00, Cr 2110 1,284.00
// A service sent back or credited on a note beside the goods: the stock
// account moves by the goods alone and the service goes where its format
// puts services. 10 glasses at 100.00 and two deliveries at 200.00 bought on
// credit, VAT 7 % on 1,400.00 = 98.00. One glass and a delivery sent back:
// 300.00 + VAT 21.00 = 321.00:
//   Dr 2110 321.00, Cr 1150 100.00, Cr 5250 200.00, Cr 1160 21.00
// Sold to a customer: 5 glasses at 150.00 and two deliveries at 200.00, VAT
// on 1,150.00 = 80.50. One glass and a delivery credited: 350.00 + VAT 24.50:
//   Dr 4100 350.00, Dr 2160 24.50, Cr 1130 374.50, Dr 1150 100.00 (the glass's cost), Cr 5100 100.00

#include "GiftSetPurchaseWindows.h"

namespace ZQGiftSetTest {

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
    expectSaveRefused("ZQAPInvoice", no,
                      ZQRes(QStringLiteral("SET_ON_STOCK_LINE_OF_FORMAT")).arg(format, QStringLiteral("1150"), QString::fromLatin1(kGiftSet)).arg(2).arg(1).arg(14));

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

// A delivery service bought beside the glasses on a credit purchase of
// goods under the company's own format that puts all that is bought on the
// stock account by condition 1: the service comes into no stock, so the save
// is refused with the reason, as a gift set's is, and nothing is kept. On the
// format with its stock line by 14 and services by 17 the same purchase goes
// through with the service off the stock account; a purchase of services
// under its own format is not held to the goods' stock line.
TEST_P(GiftSetPurchaseWindows, AServiceBoughtBesideGoodsUnderAFormatThatPutsAllOnTheStockAccountIsRefusedWithTheReason)
{
    using P = ZQBuyingFormView;
    const QString format = ownFormatOfAllGoods(2, 1, 14);
    ASSERT_FALSE(format.isEmpty());
    QString no;
    auto* f = beginGlassesPurchase(no);
    ASSERT_NE(f, nullptr);
    typeCell(f->Grid(), P::ColItem, 1, QString::fromLatin1(kDelivery));
    typeCell(f->Grid(), P::ColQty, 1, QStringLiteral("1"));
    typeCell(f->Grid(), P::ColPrice, 1, QStringLiteral("200"));
    expectSaveRefused("ZQAPInvoice", no,
                      ZQRes(QStringLiteral("SERVICE_ON_STOCK_LINE_OF_FORMAT")).arg(format, QStringLiteral("1150"), QString::fromLatin1(kDelivery)).arg(2).arg(1).arg(14));

    exec(QStringLiteral("UPDATE ZQGLFormatSub SET Condition = 14 WHERE Code = ? AND AccountCode = '1150' AND Condition = 1"), {format});
    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES (?, 99, '5250', 0, 17)"), {format});
    ui().Clear();
    save("ZQAPInvoice", no);
    close();
    EXPECT_EQ(voucherLines(no, 2), (QStringList{"1150 1000.00 0.00", "1160 84.00 0.00", "5250 200.00 0.00", "2110 0.00 1284.00"})) << told();
    expectSound("saved under the format mended");

    // A credit purchase of services: its format puts the service on 5250 by condition 1.
    auto* s = open<P>(CPOFrmPurchase::kCommand);
    ASSERT_NE(s, nullptr);
    const QString services = drawNumber(s, P::IDC_DOCNO);
    typeInto(s, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
    typeSupplierTaxInvoice(s);
    ZQFormDriver::Choose(s->GetDlgItemT<CBMergeEdit>(CPOFrmPurchase::IDC_BILLTYPE), 3);
    typeCell(s->Grid(), P::ColItem, 0, QString::fromLatin1(kDelivery));
    typeCell(s->Grid(), P::ColQty, 0, QStringLiteral("1"));
    typeCell(s->Grid(), P::ColPrice, 0, QStringLiteral("200"));
    save("ZQAPInvoice", services);
    close();
    const auto onAccount = [&](const char* account) {
        return sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = ?"),
                   {services, QString::fromLatin1(account)});
    };
    EXPECT_EQ(count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo = ?"), {services}), 1) << told();
    EXPECT_EQ(onAccount("1150"), 0);
    EXPECT_EQ(onAccount("5250"), 200);
    expectSound("a purchase of services");
}

// A gift set bought on the sample formats and sent back on a return note
// under the company's own return format, which takes all the goods off the
// stock account by condition 2 (its stock line by 8 moved there, no line of
// 17): the set moves no stock, so the note is refused with the reason, as the
// purchase is, and nothing is kept; with the stock line and the services line
// back the same note is saved, the set off the stock account.
// By hand: 1 set back at 250.00 + VAT 17.50 = 267.50:
//   Dr 2110 267.50, Cr 1160 17.50, Cr 5250 250.00
TEST_P(GiftSetPurchaseWindows, AGiftSetSentBackUnderAReturnFormatThatTakesAllOffTheStockAccountIsRefusedWithTheReason)
{
    using P = ZQBuyingFormView;
    QString bill;
    auto* f = beginGlassesPurchase(bill);
    ASSERT_NE(f, nullptr);
    typeCell(f->Grid(), P::ColItem, 1, QString::fromLatin1(kGiftSet));
    typeCell(f->Grid(), P::ColQty, 1, QStringLiteral("2"));
    typeCell(f->Grid(), P::ColPrice, 1, QStringLiteral("250"));
    save("ZQAPInvoice", bill);
    close();
    ZQConsumeStockQueue(db());
    expectSound("bought");

    const QString format = ownFormatOfAllGoods(5, 2, 8);
    ASSERT_FALSE(format.isEmpty());
    QString no;
    ZQNoteForm* n = beginSupplierNote(false, QString::fromLatin1(kSupplier), no, bill);
    ASSERT_NE(n, nullptr);
    typeCell(n->Grid(), ZQNoteForm::ColItem, 0, QString::fromLatin1(kGiftSet));
    typeCell(n->Grid(), ZQNoteForm::ColInvoice, 0, bill);
    typeCell(n->Grid(), ZQNoteForm::ColQty, 0, QStringLiteral("1"));
    expectSaveRefused("ZQStkRefund", no,
                      ZQRes(QStringLiteral("SET_ON_STOCK_LINE_OF_FORMAT")).arg(format, QStringLiteral("1150"), QString::fromLatin1(kGiftSet)).arg(1).arg(2).arg(8));

    exec(QStringLiteral("UPDATE ZQGLFormatSub SET Condition = 8 WHERE Code = ? AND AccountCode = '1150' AND Condition = 2"), {format});
    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES (?, 99, '5250', 1, 17)"), {format});
    ui().Clear();
    save("ZQStkRefund", no);
    close();
    EXPECT_EQ(voucherLines(no, 3), (QStringList{"2110 267.50 0.00", "1160 0.00 17.50", "5250 0.00 250.00"})) << told();
    expectSound("sent back under the format mended");
}

// The same gift sets received on a goods receipt (the sample's receipt
// format keeps them off the stock account) and sent back on a goods return
// under the company's own format, which takes all the goods off the stock
// account by condition 2: refused with the reason, nothing kept; with the
// stock line back on 8 and a line of 17 the return is saved, the glasses'
// 1,000.00 alone off the stock account. The same for two deliveries received
// beside the glasses (before, the return of the deliveries was saved with
// 1,400.00 off 1150).
TEST_P(GiftSetPurchaseWindows, AGiftSetOfAGoodsReceiptSentBackUnderAFormatThatTakesAllOffTheStockAccountIsRefusedWithTheReason)
{
    const struct {
        const char* item;
        const char* price;
        const char* refusal;
        double besideGoods;
    } cases[] = {{kGiftSet, "250", "SET_ON_STOCK_LINE_OF_FORMAT", 500}, {kDelivery, "200", "SERVICE_ON_STOCK_LINE_OF_NOTE_FORMAT", 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        using P = ZQBuyingFormView;
        auto* f = open<P>(CPOFrmGoodsReceive::kCommand);
        ASSERT_NE(f, nullptr);
        const QString receipt = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        for (const auto& [row, item, qty, price] : {std::tuple{0, kGlass, "10", "100"}, std::tuple{1, c.item, "2", c.price}}) {
            typeCell(f->Grid(), P::ColItem, row, QString::fromLatin1(item));
            typeCell(f->Grid(), P::ColQty, row, QString::fromLatin1(qty));
            typeCell(f->Grid(), P::ColPrice, row, QString::fromLatin1(price));
        }
        save("ZQAPInvoice", receipt);
        close();
        expectSound("received");

        const QString format = ownFormatOfAllGoods(CPOFrmStkReturn::kFormatGroup, 2, 8);
        ASSERT_FALSE(format.isEmpty());
        using G = CPOFrmStkReturn;
        auto* g = open<G>(G::kCommand);
        ASSERT_NE(g, nullptr);
        const QString no = drawNumber(g, ZQStkRefundForm::IDC_DOCNO);
        typeInto(g, ZQStkRefundForm::IDC_APCODE, QString::fromLatin1(kSupplier));
        typeInto(g, G::IDC_RECEIPT, receipt);
        ASSERT_EQ(g->Grid()->GetData(G::ColItem, 1).trimmed(), c.item) << "the receipt's lines taken; " << told();
        expectSaveRefused("ZQStkRefund", no,
                          ZQRes(QLatin1String(c.refusal)).arg(format, QStringLiteral("1150"), QString::fromLatin1(c.item)).arg(2).arg(2).arg(8));

        exec(QStringLiteral("UPDATE ZQGLFormatSub SET Condition = 8 WHERE Code = ? AND AccountCode = '1150' AND Condition = 2"), {format});
        exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES (?, 99, '5250', 1, 17)"), {format});
        ui().Clear();
        save("ZQStkRefund", no);
        close();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = '1150'"), {no}),
                  -1000)
            << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = '5250'"), {no}),
                  -c.besideGoods);
        expectSound("sent back under the format mended");
    }
}

// The return note on the sample format takes the glass off the stock
// account at what the stock lost and the delivery off the services
// purchased; under the company's own return format, which takes all the
// goods off the stock account by condition 2 (no stock line by 8, no line of
// 17), the delivery would come off 1150 that it never entered (before, Cr 1150
// 300.00 while the stock lost 100.00): the save is refused with the reason
// and nothing is kept; with the format mended the same note is saved.
TEST_P(GiftSetPurchaseWindows, AServiceSentBackOnASupplierNoteStaysOffTheStockAccountOrIsRefusedWithTheReason)
{
    const QString bill = buyGlassesAndDelivery();
    ASSERT_FALSE(bill.isEmpty());
    expectSound("bought");
    QString no;
    ZQNoteForm* n = beginSupplierNote(false, QString::fromLatin1(kSupplier), no, bill);
    ASSERT_NE(n, nullptr);
    typeGlassAndDelivery(n, bill);
    save("ZQStkRefund", no);
    close();
    EXPECT_EQ(voucherLines(no, 3), (QStringList{"2110 321.00 0.00", "1160 0.00 21.00", "1150 0.00 100.00", "5250 0.00 200.00"})) << told();
    expectSound("sent back on the sample format");

    const QString format = ownFormatOfAllGoods(5, 2, 8);
    ASSERT_FALSE(format.isEmpty());
    QString second;
    n = beginSupplierNote(false, QString::fromLatin1(kSupplier), second, bill);
    ASSERT_NE(n, nullptr);
    typeGlassAndDelivery(n, bill);
    expectDeliveryRefused(n, "ZQStkRefund", second, "SERVICE_ON_STOCK_LINE_OF_NOTE_FORMAT", format, 8);

    exec(QStringLiteral("UPDATE ZQGLFormatSub SET Condition = 8 WHERE Code = ? AND AccountCode = '1150' AND Condition = 2"), {format});
    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES (?, 99, '5250', 1, 17)"), {format});
    ui().Clear();
    save("ZQStkRefund", second);
    close();
    EXPECT_EQ(voucherLines(second, 3), (QStringList{"2110 321.00 0.00", "1160 0.00 21.00", "1150 0.00 100.00", "5250 0.00 200.00"}))
        << told();
    expectSound("sent back under the format mended");
}

// A customer's credit note taking back a glass and a delivery sold beside
// it: the glass comes back onto the stock account at its cost, the delivery
// (kept in no stock) not at all, and the sale's income is taken back. Under
// the company's own format that takes all the goods back onto the stock
// account by condition 2 (no line of their cost by 9), the delivery would
// go onto 1150 that it never leaves (before, saved so, without a word): the
// save is refused with the reason, the cursor on its line, and nothing is
// kept; with the format mended the same note is saved as the first.
TEST_P(GiftSetPurchaseWindows, AServiceCreditedOnACustomerNoteStaysOffTheStockAccount)
{
    const QString bill = buyGlassesAndDelivery();
    ASSERT_FALSE(bill.isEmpty());
    const QString sale = sellGlassesAndDelivery();
    ASSERT_FALSE(sale.isEmpty());
    expectSound("sold");

    using N = ZQNoteForm;
    auto* n = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
    ASSERT_NE(n, nullptr);
    const QString no = drawNumber(n, N::IDC_DOCNO);
    typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeGlassAndDelivery(n, sale);
    save("ZQCreditNote", no);
    close();
    ZQConsumeStockQueue(db());
    EXPECT_EQ(voucher(no), (QStringList{"1130 -374.50", "1150 100.00", "2160 24.50", "4100 350.00", "5100 -100.00"})) << told();
    expectSound("credited on the sample format");

    // The company's own credit-note format takes all the goods back onto the
    // stock account at their price (condition 2), with no line of their
    // cost (9) nor of the sales they lower: the delivery would go onto 1150.
    const QString format = scalar(QStringLiteral("SELECT Code FROM ZQGLFormat WHERE FormatGroup = 12 AND IsDefault = 1")).trimmed();
    ASSERT_FALSE(format.isEmpty());
    const QString kept = voucher(no).join(QLatin1Char(';'));
    exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = ? AND Condition IN (9, 12, 13)"), {format});
    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES (?, 97, '1150', 0, 2)"), {format});
    n = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
    ASSERT_NE(n, nullptr);
    const QString second = drawNumber(n, N::IDC_DOCNO);
    typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
    typeGlassAndDelivery(n, sale);
    expectDeliveryRefused(n, "ZQCreditNote", second, "SERVICE_ON_STOCK_LINE_OF_CUSTOMER_NOTE_FORMAT", format, 9);

    // The format given its cost and sales lines back: the same note is saved.
    exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = ? AND LineNumber = 97"), {format});
    exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES (?, 97, '1150', 0, 9),"
                        " (?, 98, '5100', 1, 9), (?, 99, '4100', 0, 13), (?, 100, '4250', 0, 12)"),
         {format, format, format, format});
    ui().Clear();
    save("ZQCreditNote", second);
    close();
    ZQConsumeStockQueue(db());
    EXPECT_EQ(voucher(second).join(QLatin1Char(';')), kept) << told();
    expectSound("credited under the format mended");
}

// Debit notes charging more for a glass and a delivery, each side under the
// company's own debit-note format that puts all the goods on the stock
// account by condition 2 (the supplier's in, no stock line by 8; the
// customer's out, no cost line by 5 nor lines of the sales it adds to): the
// delivery moves no stock, so each save is refused with the reason, the
// cursor on its line, and nothing is kept (before, the customer's was saved
// with the delivery's price taken off 1150).
TEST_P(GiftSetPurchaseWindows, AServiceChargedOnADebitNoteUnderAFormatThatPutsAllOnTheStockAccountIsRefusedWithTheReason)
{
    QString bill, sale;
    buyAndSellGlassesAndDelivery(bill, sale);
    ASSERT_FALSE(HasFatalFailure());

    const struct {
        const char* what;
        int kind;
        const char* stockLines;
        int stock;
        bool goodsDebit;
        const char* table;
        const char* refusal;
    } cases[] = {{"the supplier's", 6, "8, 17", 8, true, "ZQDebitNote2", "SERVICE_ON_STOCK_LINE_OF_NOTE_FORMAT"},
                 {"the customer's", 13, "5, 6, 7", 5, false, "ZQDebitNote1", "SERVICE_ON_STOCK_LINE_OF_CUSTOMER_NOTE_FORMAT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool supplier = c.kind == 6;
        const QString format =
            scalar(QStringLiteral("SELECT Code FROM ZQGLFormat WHERE FormatGroup = ? AND IsDefault = 1"), {c.kind}).trimmed();
        ASSERT_FALSE(format.isEmpty());
        exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = ? AND Condition IN (%1)").arg(QLatin1String(c.stockLines)), {format});
        exec(QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES (?, 97, '1150', ?, 2)"),
             {format, c.goodsDebit ? 0 : 1});
        QString no;
        ZQNoteForm* n = nullptr;
        if (supplier) {
            n = beginSupplierNote(true, QString::fromLatin1(kSupplier), no, bill);
        } else {
            n = qobject_cast<ZQNoteForm*>(open(CBILLFrmArDeposit::kCommand));
            if (n) {
                no = drawNumber(n, ZQNoteForm::IDC_DOCNO);
                typeInto(n, ZQNoteForm::IDC_ARCODE, QString::fromLatin1(kCustomer));
            }
        }
        ASSERT_NE(n, nullptr);
        for (const auto& [row, item] : {std::pair{0, kGlass}, std::pair{1, kDelivery}}) {
            typeCell(n->Grid(), ZQNoteForm::ColItem, row, QString::fromLatin1(item));
            typeCell(n->Grid(), ZQNoteForm::ColInvoice, row, supplier ? bill : sale);
            typeCell(n->Grid(), ZQNoteForm::ColQty, row, QStringLiteral("1"));
            typeCell(n->Grid(), ZQNoteForm::ColPrice, row, QStringLiteral("10"));
        }
        expectDeliveryRefused(n, c.table, no, c.refusal, format, c.stock);
        ui().Clear();
        ui().Answer(IDNO); // the note not kept
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
}

ZQ_INSTANTIATE_DB_TEST(GiftSetPurchaseWindows);

} // namespace ZQGiftSetTest
