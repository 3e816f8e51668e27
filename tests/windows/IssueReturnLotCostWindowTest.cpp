// Goods issued to production and partly given back, then the purchase they
// came from mended: the issue takes its goods at the mended cost, and the
// goods given back follow the cost the issue took them at, for rice kept by
// lot as for beans kept at their average. The return's line, the lots it
// went back into, the stock and the voucher keep one figure, and the books
// check after every step.
//
// By hand (rice): LOT-A 625 kg at 42.60 (26,625.00), LOT-B 175 kg at 43.20
//   (7,560.00); an issue of 200 kg naming no lot takes LOT-B 175 and LOT-A 25
//   (8,625.00); 50 kg back go into LOT-A 25 (1,065.00) and LOT-B 25
//   (1,080.00): 2,145.00; LOT-B's purchase mended to 44.00 (7,700.00): the
//   issue 8,765.00, the 50 kg back 1,065.00 + 1,100.00 = 2,165.00; the stock
//   LOT-A 625 kg (26,625.00) and LOT-B 25 kg (1,100.00), 27,725.00.
// By hand (beans): 100 kg at 10.00; 40 issued (400.00), 10 back (100.00);
//   the purchase mended to 12.00: the issue 480.00, the 10 back 120.00, the
//   stock 70 kg at 12.00, 840.00.

#include "LotsWindows.h"

using ZQLotsTest::Form;
using ZQLotsTest::LotsWindows;

namespace {

class IssueReturnLotCostWindows : public LotsWindows {
protected:
    // Stock kept perpetually, so that the stock account (1140) follows the
    // goods: the issue puts them on production (5300), as their return takes
    // them off it.
    void PrepareCompany(CQDataSource& db) override
    {
        LotsWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        ZQAddPostingFormats(db, QStringLiteral("JV"), QStringLiteral("Lots"), {{"IS24", 24, {{"5300", 0, 1}, {"1140", 1, 1}}}});
        ASSERT_EQ(db.Execute(QStringLiteral("UPDATE ZQConfigurations SET InventoryMethod = 1")), 1);
    }
    // A stored purchase found, its first line's price typed over, saved and closed.
    void mendPrice(const QString& purchase, const char* price)
    {
        using B = ZQBuyingFormView;
        auto* f = open<Form>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        find(purchase);
        ASSERT_EQ(grid(f, B::IDC_GRID)->GetData(B::ColItem, 0).trimmed().isEmpty(), false) << told();
        typeCell(grid(f, B::IDC_GRID), B::ColPrice, 0, QString::fromLatin1(price));
        saveAndClose(QStringLiteral("ZQAPInvoice"), purchase);
    }
    double lineOf(const char* table, const char* column, const QString& no)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE DocNo = ?").arg(QLatin1String(column), QLatin1String(table)),
                      {no});
    }
    // The return's line (its cost, its amount and what the stock took), its
    // lots and its voucher's stock line: one figure.
    void expectReturnedAt(const QString& back, double value, const std::string& when)
    {
        SCOPED_TRACE(when);
        EXPECT_NEAR(lineOf("ZQStkIssRetSub", "ReturnCost", back), value, 0.005) << told();
        EXPECT_NEAR(lineOf("ZQStkIssRetSub", "Amount", back), value, 0.005);
        EXPECT_NEAR(lineOf("ZQStkIssRetSub", "SumOfCost", back), value, 0.005) << "what the stock took it at";
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQLotMaster WHERE DocNo = ? AND TransType = 9"), {back}),
                    value, 0.005)
            << "the lots it went back into";
        EXPECT_NEAR(onAccount(back, "1140"), value, 0.005) << voucher(back).join('\n').toStdString();
    }
    void expectBooks(const std::string& when, const QString& item, double stock)
    {
        expectSound(when);
        expectStockAccountHoldsTheStock(when, "1140");
        EXPECT_NEAR(stockValue(item), stock, 0.005) << when;
    }
};

// Rice by lot: the goods back into LOT-A and LOT-B follow what the issue
// took each lot at once LOT-B's purchase is mended (they kept 1,080.00 for
// LOT-B's 25 kg, the value written at their save, while the issue took it at
// 1,100.00).
TEST_P(IssueReturnLotCostWindows, RiceGivenBackIntoItsLotsFollowsTheIssuesCostWhenThePurchaseIsMended)
{
    const QString rice = QStringLiteral("RICE");
    ASSERT_FALSE(buy("625", "42.60", QStringLiteral("LOT-A"), QStringLiteral("29/12/2570")).isEmpty()) << told();
    const QString lotB = buy("175", "43.20", QStringLiteral("LOT-B"), QStringLiteral("29/06/2570"));
    ASSERT_FALSE(lotB.isEmpty()) << told();
    const QString issued = issueNamingNoLot("200");
    ASSERT_FALSE(issued.isEmpty()) << told();
    ASSERT_EQ(lotsTaken(issued), "LOT-B:175 LOT-A:25") << told();
    QString back;
    ASSERT_NE(issueReturnFrom(issued, QStringLiteral("50"), back), nullptr) << told();
    saveAndClose(QStringLiteral("ZQStkIssueRet"), back);
    EXPECT_EQ(lotsTaken(back, true), "LOT-A:25 LOT-B:25") << told();
    expectReturnedAt(back, 2145, "50 kg back");
    expectBooks("50 kg back", rice, 34185 - 8625 + 2145);

    mendPrice(lotB, "44");
    EXPECT_NEAR(lineOf("ZQStkIssueSub", "SumOfCost", issued), 8765, 0.005) << "the issue at LOT-B's mended cost";
    expectReturnedAt(back, 2165, "LOT-B's purchase mended");
    EXPECT_NEAR(number(QStringLiteral("SELECT Amount FROM ZQLotMaster WHERE DocNo = ? AND TransType = 9 AND LotNumber = 'LOT-B'"), {back}),
                1100, 0.005);
    expectBooks("LOT-B's purchase mended", rice, 27725);
}

// Beans at their average: the 10 kg back follow the issue's cost when the
// purchase is mended.
TEST_P(IssueReturnLotCostWindows, BeansGivenBackFollowTheIssuesCostWhenThePurchaseIsMended)
{
    const QString beans = QStringLiteral("BEAN");
    const QString bought = buy("100", "10", QString(), QString(), CPOFrmPurchase::kCommand, beans);
    ASSERT_FALSE(bought.isEmpty()) << told();
    const QString issued = issueNamingNoLot("40", {}, beans);
    ASSERT_FALSE(issued.isEmpty()) << told();
    QString back;
    ASSERT_NE(issueReturnFrom(issued, QStringLiteral("10"), back), nullptr) << told();
    saveAndClose(QStringLiteral("ZQStkIssueRet"), back);
    {
        SCOPED_TRACE("10 kg back");
        EXPECT_NEAR(lineOf("ZQStkIssRetSub", "SumOfCost", back), 100, 0.005);
        EXPECT_NEAR(lineOf("ZQStkIssRetSub", "ReturnCost", back), 100, 0.005);
        EXPECT_NEAR(onAccount(back, "1140"), 100, 0.005) << voucher(back).join('\n').toStdString();
    }
    expectBooks("10 kg back", beans, 700);

    mendPrice(bought, "12");
    EXPECT_NEAR(lineOf("ZQStkIssueSub", "SumOfCost", issued), 480, 0.005) << "the issue at the mended cost";
    {
        SCOPED_TRACE("the purchase mended");
        EXPECT_NEAR(lineOf("ZQStkIssRetSub", "SumOfCost", back), 120, 0.005);
        EXPECT_NEAR(lineOf("ZQStkIssRetSub", "ReturnCost", back), 120, 0.005);
        EXPECT_NEAR(onAccount(back, "1140"), 120, 0.005) << voucher(back).join('\n').toStdString();
    }
    expectBooks("the purchase mended", beans, 840);
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(IssueReturnLotCostWindows);
