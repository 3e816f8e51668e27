// An averaged item taken below nothing keeps its last average; the last of
// its stock takes what value is left. Documents of one day saved within the
// same stamp run in the order of their kinds, not of their saves: a sale
// saved after an issue of that stamp is placed before it. Whatever order the
// saves came in, what they store is what a costing from the first movement
// stores, and the stock account holds what the stock is worth.

#include "LotsWindows.h"
#include "ZQItemLookups.h"

#include <QThread>

using ZQLotsTest::LotsWindows;

namespace {

class AverageBelowNothingWindows : public LotsWindows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LotsWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        // Oats, at the moving average.
        AddStoredItem(db, QStringLiteral("OAT"), QStringLiteral("Oats"), QStringLiteral("Oats"), 0, 0, QStringLiteral("KG"),
                      QStringLiteral("KG"), 20, {{QStringLiteral("KG"), 1}});
        // Stock kept perpetually: a voucher follows its document's costs.
        ASSERT_EQ(db.Execute("UPDATE ZQConfigurations SET InventoryMethod = 1"), 1);
    }
    // The stamp the documents of this moment are saved under, as the forms
    // take it from the server's time (ten seconds a stamp).
    int stampNow() { return ZQServerTimeOf(scalar(QStringLiteral("SELECT %1").arg(db().Dialect().NowText()))); }
    // Waits for a new stamp to begin, so that the few saves after it share one.
    void startOfAStamp()
    {
        const int now = stampNow();
        while (stampNow() == now)
            QThread::msleep(50);
    }
    // What the costings stored: the balances, the item's totals, each line's cost.
    QStringList stored()
    {
        QStringList out;
        for (const char* sql : {"SELECT ItemCode || '|' || WHCode || '|' || ShelfCode, Qty, Amount FROM ZQStkWarehouse WHERE ItemCode = 'OAT'"
                                " ORDER BY WHCode, ShelfCode",
                                "SELECT Code, StockQty, Amount FROM ZQItem WHERE Code = 'OAT'",
                                "SELECT DocNo, Qty, SumOfCost FROM ZQArInvoiceSub WHERE ItemCode = 'OAT' ORDER BY DocNo",
                                "SELECT DocNo, Qty, SumOfCost FROM ZQStkIssueSub WHERE ItemCode = 'OAT' ORDER BY DocNo"}) {
            CQRowset rs(&db());
            EXPECT_TRUE(rs.Open(QLatin1String(sql))) << sql << ": " << db().GetLastError().toStdString();
            for (; !rs.IsEOF(); rs.FetchRow())
                out << QStringLiteral("%1 %2 %3").arg(rs.GetFieldValue(1), QString::number(rs.GetFieldValueDouble(2), 'f', 4),
                                                      QString::number(rs.GetFieldValueDouble(3), 'f', 2));
        }
        return out;
    }
};

} // namespace

// Oats bought at 10.00 and 10.01 (an average of 10.005 a kilogram); one
// sold (10.01, 10.00 left); within one stamp the last kilogram issued
// (taking the 10.00 left) and then two sold, taking the oats below nothing.
// The sale is placed before the issue: it takes the average (20.01) and the
// issue, the stock then below nothing, the average again (10.01): the stock
// of -2 kg stands at -20.02, as a costing from the first movement finds it,
// and so does the stock account.
TEST_P(AverageBelowNothingWindows, ASaleSavedAfterAnIssueOfItsStampTakesTheStockBelowNothingAsARebuildDoes)
{
    ASSERT_FALSE(buy("1", "10.00", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("OAT")).isEmpty()) << told();
    ASSERT_FALSE(buy("1", "10.01", QString(), QString(), CPOFrmPurchase::kCommand, QStringLiteral("OAT")).isEmpty()) << told();
    ASSERT_FALSE(sell("1", "20.00", QString(), QStringLiteral("OAT")).isEmpty()) << told();
    expectSound("one of two sold");
    // Saves take well under ten seconds; a stamp begun just before them
    // holds both.
    startOfAStamp();
    const int stamp = stampNow();
    const QString issue = issueNamingNoLot("1", {}, QStringLiteral("OAT"));
    ASSERT_FALSE(issue.isEmpty()) << told();
    const QString sale = sell("2", "20.00", QString(), QStringLiteral("OAT"));
    ASSERT_FALSE(sale.isEmpty()) << told();
    ASSERT_EQ(stampNow(), stamp) << "the issue and the sale were not saved within one stamp";
    ZQConsumeStockQueue(db());
    EXPECT_NEAR(stockValue(QStringLiteral("OAT")), -20.02, 0.001);
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQArInvoiceSub WHERE DocNo = ?"), {sale}), 20.01, 0.001);
    EXPECT_NEAR(number(QStringLiteral("SELECT SumOfCost FROM ZQStkIssueSub WHERE DocNo = ?"), {issue}), 10.01, 0.001);
    expectSound("two sold after the last one issued");
    const QStringList saved = stored();
    ASSERT_TRUE(ZQRecalcStockItem(db(), QStringLiteral("OAT"))) << db().GetLastError().toStdString();
    EXPECT_EQ(saved, stored()) << "what the saves stored against a costing from the first movement";
}

ZQ_INSTANTIATE_DB_TEST(AverageBelowNothingWindows);
