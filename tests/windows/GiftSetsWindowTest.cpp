// A gift shop that sells sets of goods it keeps in stock, through the main
// window: a gift set (a set whose components are sold on the lines under
// it) of one mug and two packs of tea, sold, given back in part on a credit
// note, its quantity changed and its invoice cancelled. After every step the
// components' stock and cost, the set's own stock (none: it is no goods), the
// cost of sales and the stock account agree with the goods.
//
// By hand:
//   10 mugs bought at 60.00, 20 packs of tea at 30.00: stock 1,200.00
//   3 gift sets sold (150.00 a mug, 50.00 a pack of tea at level 1):
//     3 mugs and 6 packs out, cost of sales 3 x 60 + 6 x 30 = 360.00,
//     sales 3 x 250 = 750.00; the set item holds nothing
//   one set given back (1 mug, 2 packs at their cost): stock +120.00
//   the sale changed to 2 sets: 2 mugs, 4 packs, cost of sales 240.00
//   a boxed set (a set kept in stock, built of the same goods): 2 built,
//     2 mugs and 4 packs out (240.00), 2 boxes in at 120.00 each; one sold
//     at 300.00 costs 120.00, given back it comes in at 120.00

#include "CICFrmItemSetBuild.h"
#include "GiftSetsWindows.h"
#include "ZQSchema.h"

namespace {

using ZQLotsTest::Form;

class GiftSetsWindows : public ZQLotsTest::ZQWithGiftSets<ZQLotsTest::LotsWindows> {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        ZQWithGiftSets::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        const auto run = [&db](const QString& sql, const QVariantList& params = {}) {
            ASSERT_GE(db.Execute(sql, params), 0) << sql.toStdString() << ": " << db.GetLastError().toStdString();
        };
        // Stock kept perpetually at the moving average, no lots.
        run("UPDATE ZQConfigurations SET InventoryMethod = 1");
        // Goods used (a set built, or given to the shop's display) and sets made.
        run("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('5310', 'Variance', 1)");
        ZQAddPostingFormats(db, QStringLiteral("JV"), QStringLiteral("Sets"),
                            {{"IS24", 24, {{"5300", 0, 1}, {"1140", 1, 1}}},
                             {"FG26", 26, {{"1140", 0, 2}, {"5310", 0, 3}, {"5300", 1, 1}, {"5310", 1, 4}}}});
    }

    // What the sales lines of the invoices and notes cost, on the cost of sales account.
    double costOfSales() { return number(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE AccountCode = '5100'"
                                                        " AND COALESCE(IsCancel, 0) = 0")); }
    // The components' and the set's stock, "mugs|teas|sets", and the books.
    std::string stock() { return s(QStringLiteral("%1|%2|%3").arg(onHand(kMug)).arg(onHand(kTea)).arg(onHand(kGift))); }
    void expectShopSound(const std::string& when)
    {
        expectBooksSound(when);
        expectStockAccountHoldsTheStock(when, "1140");
        EXPECT_EQ(count(QStringLiteral("ZQStkWarehouse"), QStringLiteral("ItemCode = ? AND (Qty <> 0 OR Amount <> 0)"), {kGift}), 0)
            << "a gift set is no goods of its own, " << when;
    }
};

} // namespace

// Three gift sets sold take their mugs and tea out of stock at their cost;
// the set itself holds no stock. One set given back returns its mug and two
// packs at their cost; the sale changed to two sets puts a set's goods back;
// the cancelled sale puts all of them back, as does another sale removed.
TEST_P(GiftSetsWindows, GiftSetsSoldGivenBackChangedAndCancelledMoveTheirComponentsAtTheirCost)
{
    stockUp();
    ASSERT_FALSE(HasFatalFailure());
    expectShopSound("after the goods were bought");

    const QString sale = sellSets("3");
    ASSERT_FALSE(sale.isEmpty()) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQARInvoiceSub WHERE DocNo = ? AND ItemSetCode = 'GIFT'"
                                    " AND ItemCode = 'TEA'"),
                     {sale}),
              6);
    EXPECT_EQ(stock(), "7|14|0") << told();
    EXPECT_NEAR(stockValue(kMug) + stockValue(kTea), 1200 - 360, 0.005);
    EXPECT_NEAR(onAccount(sale, "5100"), 360, 0.005) << voucher(sale).join('\n').toStdString();
    EXPECT_NEAR(-onAccount(sale, "4100"), 750, 0.005) << voucher(sale).join('\n').toStdString();
    expectShopSound("after three sets were sold");

    // One set given back: its mug and its two packs of tea, at their cost.
    ZQNoteForm* n = nullptr;
    const QString credit = creditNote(sale, kMug, QStringLiteral("1"), &n);
    ASSERT_NE(n, nullptr);
    typeCell(n->Grid(), ZQNoteForm::ColItem, 1, kTea);
    typeCell(n->Grid(), ZQNoteForm::ColInvoice, 1, sale);
    typeCell(n->Grid(), ZQNoteForm::ColQty, 1, QStringLiteral("2"));
    saveAndClose(QStringLiteral("ZQCreditNote"), credit);
    EXPECT_EQ(stock(), "8|16|0") << told();
    EXPECT_NEAR(onAccount(credit, "1140"), 120, 0.005) << voucher(credit).join('\n').toStdString();
    EXPECT_NEAR(costOfSales(), 240, 0.005);
    expectShopSound("after one set was given back");
    removeThroughBar(CBILLFrmInvCreditNote::kCommand, QStringLiteral("ZQCreditNote"), credit);
    EXPECT_EQ(stock(), "7|14|0") << told();
    expectShopSound("after the credit note was removed");

    // The sale changed to two sets: the components follow the set's quantity.
    {
        using B = CBILLFrmBilling;
        auto* f = open<Form>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(sale);
        typeCell(grid(f, B::IDC_GRID), B::ColQty, 0, QStringLiteral("2"));
        saveAndClose(QStringLiteral("ZQArInvoice"), sale);
    }
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM ZQARInvoiceSub WHERE DocNo = ? AND ItemSetCode = 'GIFT'"
                                    " AND ItemCode = 'TEA' AND TransState = 0"),
                     {sale}),
              4);
    EXPECT_EQ(stock(), "8|16|0") << told();
    EXPECT_NEAR(onAccount(sale, "5100"), 240, 0.005) << voucher(sale).join('\n').toStdString();
    expectShopSound("after the sale was changed to two sets");

    // The sale cancelled: every mug and pack back.
    cancelThroughCommands(CBILLFrmBilling::kCommand, QStringLiteral("ZQArInvoice"), sale);
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(MAX(IsCancel), 0) FROM ZQArInvoice WHERE DocNo = ?"), {sale}), 1) << told();
    EXPECT_EQ(stock(), "10|20|0") << told();
    EXPECT_NEAR(stockValue(kMug) + stockValue(kTea), 1200, 0.005);
    expectShopSound("after the sale was cancelled");

    // Another sale of one set, removed: its goods back as well.
    const QString other = sellSets("1");
    ASSERT_FALSE(other.isEmpty()) << told();
    EXPECT_EQ(stock(), "9|18|0") << told();
    removeThroughBar(CBILLFrmBilling::kCommand, QStringLiteral("ZQArInvoice"), other);
    EXPECT_EQ(stock(), "10|20|0") << told();
    expectShopSound("after the other sale was removed");
}

// A gift set given to the shop's display on a stock issue takes its mug and
// tea at their cost, the set itself nothing; the issue removed puts them
// back. Boxed sets, kept in stock, are built of the same goods at their cost,
// sold and given back at that cost.
TEST_P(GiftSetsWindows, AGiftSetIssuedTakesItsComponentsAndABoxedSetIsBuiltSoldAndGivenBackAtItsCost)
{
    stockUp();
    ASSERT_FALSE(HasFatalFailure());
    const QString issue = issueNamingNoLot("1", {}, kGift);
    ASSERT_FALSE(issue.isEmpty()) << told();
    EXPECT_EQ(count(QStringLiteral("ZQStkIssueSub"), QStringLiteral("DocNo = ? AND ItemSetCode = 'GIFT'"), {issue}), 2);
    EXPECT_EQ(stock(), "9|18|0") << told();
    EXPECT_NEAR(onAccount(issue, "5300"), 120, 0.005) << voucher(issue).join('\n').toStdString();
    expectShopSound("after a gift set was issued");
    removeThroughBar(CICFrmStockIssue::kCommand, QStringLiteral("ZQStkIssue"), issue);
    EXPECT_EQ(stock(), "10|20|0") << told();
    expectShopSound("after the issue was removed");

    using S = CICFrmItemSetBuild;
    auto* f = open<S>(33656);
    ASSERT_NE(f, nullptr);
    typeInto(f, S::IDC_SETCODE, kBox);
    typeInto(f, S::IDC_WANTED, QStringLiteral("2"));
    for (int id : {S::IDC_ISSUE_WH, S::IDC_RECEIPT_WH})
        typeInto(f, id, QStringLiteral("WH1"));
    for (int id : {S::IDC_ISSUE_SHELF, S::IDC_RECEIPT_SHELF})
        typeInto(f, id, QStringLiteral("S1"));
    const QString receipt = f->GetDlgItemText(S::IDC_RECEIPTNO).trimmed();
    click(f, S::IDC_PROCESS);
    ASSERT_EQ(count(QStringLiteral("ZQFinishGoods"), QStringLiteral("DocNo = ?"), {receipt}), 1) << told();
    ui().Clear();
    bar(ZQRecCmd::Close);
    ui().Clear();
    EXPECT_EQ(stock(), "8|16|0") << told();
    EXPECT_EQ(onHand(kBox), 2);
    EXPECT_NEAR(stockValue(kBox), 240, 0.005);
    expectShopSound("after two boxed sets were built");

    const QString sale = sell("1", "300", QString(), kBox);
    ASSERT_FALSE(sale.isEmpty()) << told();
    EXPECT_EQ(onHand(kBox), 1);
    EXPECT_EQ(stock(), "8|16|0") << "the boxed set's goods are in the box";
    EXPECT_NEAR(onAccount(sale, "5100"), 120, 0.005) << voucher(sale).join('\n').toStdString();
    expectShopSound("after a boxed set was sold");

    const QString credit = creditNote(sale, kBox, QStringLiteral("1"));
    saveAndClose(QStringLiteral("ZQCreditNote"), credit);
    EXPECT_EQ(onHand(kBox), 2);
    EXPECT_NEAR(onAccount(credit, "1140"), 120, 0.005) << voucher(credit).join('\n').toStdString();
    expectShopSound("after the boxed set was given back");
}

// A gift set typed on a credit note would give nothing back (the set keeps
// no goods; its line on the invoice carries no price): the window says so
// as the set is typed, and the clerk gives back its mug and tea instead. A
// transfer or a purchase of a gift set says the same.
TEST_P(GiftSetsWindows, AGiftSetTypedOnANoteATransferOrAPurchaseIsToldItsLineMovesNoGoods)
{
    stockUp();
    ASSERT_FALSE(HasFatalFailure());
    const QString sale = sellSets("3");
    ASSERT_FALSE(sale.isEmpty()) << told();
    ZQNoteForm* n = nullptr;
    const QString credit = creditNote(sale, kGift, QStringLiteral("1"), &n);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("SET_LINE_MOVES_NO_GOODS")).arg(kGift))) << told();
    ui().Clear();
    typeCell(n->Grid(), ZQNoteForm::ColItem, 0, kMug);
    typeCell(n->Grid(), ZQNoteForm::ColInvoice, 0, sale);
    typeCell(n->Grid(), ZQNoteForm::ColQty, 0, QStringLiteral("1"));
    typeCell(n->Grid(), ZQNoteForm::ColItem, 1, kTea);
    typeCell(n->Grid(), ZQNoteForm::ColInvoice, 1, sale);
    typeCell(n->Grid(), ZQNoteForm::ColQty, 1, QStringLiteral("2"));
    saveAndClose(QStringLiteral("ZQCreditNote"), credit);
    EXPECT_EQ(stock(), "8|16|0") << told();
    EXPECT_EQ(count(QStringLiteral("ZQCreditNoteSub"), QStringLiteral("DocNo = ? AND ItemCode = ?"), {credit, kGift}), 0);
    expectShopSound("after the set's goods were given back");

    // A gift set typed on a transfer to the town: told the same as it is typed.
    using T = CICFrmStockTransfer;
    QString transfer;
    auto* t = transferToTown(transfer);
    ASSERT_NE(t, nullptr);
    ui().Clear();
    typeCell(grid(t, T::IDC_GRID), T::ColItem, 0, kGift);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("SET_LINE_MOVES_NO_GOODS")).arg(kGift))) << told();
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
    EXPECT_EQ(stock(), "8|16|0");

    // And on a purchase: the goods bought would be kept nowhere.
    auto* p = open<Form>(CPOFrmPurchase::kCommand);
    ASSERT_NE(p, nullptr);
    ui().Clear();
    typeCell(grid(p, ZQBuyingFormView::IDC_GRID), ZQBuyingFormView::ColItem, 0, kGift);
    EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("SET_LINE_MOVES_NO_GOODS")).arg(kGift))) << told();
    ui().Clear();
    ui().Answer(IDNO);
    bar(ZQRecCmd::Close);
    ui().Clear();
}

// A company whose gift sets were sold while the costing still moved the
// set's own lines (the set left at -3 by warehouse and on its card): its
// upgrade costs the set again, which takes that stock away.
TEST_P(GiftSetsWindows, ACompanysUpgradeTakesAwayTheStockItsGiftSetsWereLeftWith)
{
    stockUp();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(sellSets("3").isEmpty()) << told();
    ZQConsumeStockQueue(db());
    // As an earlier version left them.
    exec(QStringLiteral("DELETE FROM ZQStkWarehouse WHERE ItemCode = 'GIFT'"));
    exec(QStringLiteral("INSERT INTO ZQStkWarehouse (ItemCode, WHCode, ShelfCode, Qty, Amount) VALUES ('GIFT', 'WH1', 'S1', -3, 0)"));
    exec(QStringLiteral("UPDATE ZQItem SET StockQty = -3 WHERE Code = 'GIFT'"));
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Name = 'item-sets-keep-no-stock'"));
    QString error;
    ASSERT_TRUE(ZQApplyCompanySchema(db(), &error)) << s(error);
    ZQConsumeStockQueue(db());
    EXPECT_EQ(stock(), "7|14|0");
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(StockQty, 0) FROM ZQItem WHERE Code = 'GIFT'")), 0);
    expectShopSound("after the upgrade");
}

ZQ_INSTANTIATE_DB_TEST(GiftSetsWindows);
