// Period balances of customers and suppliers: rebuilt from the documents of
// each period, whatever the rows held before, and all or nothing.

#include "CZQProcess.h"
#include "PostingFixture.h"

class PartnerBalanceTest : public PostingFixture {
protected:
    double endAmount(const char* table, const char* codeColumn, const QString& code, int period)
    {
        return scalar(QStringLiteral("SELECT EndAmount FROM %1 WHERE %2 = ? AND PeriodNo = ?")
                          .arg(QLatin1String(table), QLatin1String(codeColumn)),
                      {code, period})
            .toDouble();
    }
};

TEST_P(PartnerBalanceTest, BalancesAreRecountedFromTheDocumentsOfEachPeriod)
{
    // Two customers; C1 buys on credit in January and February, pays in February,
    // gets a credit note; a cash sale and a cancelled invoice change nothing.
    exec("INSERT INTO ZQAR (Code) VALUES ('C1'), ('C2'), ('C9')");
    const char* invoice = "INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, BillType, NetDebtAmount, IsCancel, IsCompleteSave) "
                          "VALUES (?, ?, ?, ?, ?, ?, 1)";
    exec(invoice, {"IV1", "2026/01/10", "C1", 1, 1000.0, 0});
    exec(invoice, {"IV2", "2026/02/05", "C1", 3, 500.0, 0});
    exec(invoice, {"IV3", "2026/01/11", "C1", 0, 700.0, 0});
    exec(invoice, {"IV4", "2026/01/12", "C1", 1, 900.0, 1});
    exec(invoice, {"IV5", "2026/01/20", "C2", 1, 250.0, 0});
    exec("INSERT INTO ZQCreditNote (DocNo, DocDate, ArCode, NetDebtAmount, IsCancel, IsCompleteSave) "
         "VALUES ('CN1', '2026/02/07', 'C1', 100, 0, 1)");
    // The receipt pays 1000 of IV1 and uses up the credit note; a line of an
    // earlier version of the receipt does not count.
    const char* receipt = "INSERT INTO ZQReceiptSub1 (DocNo, DocDate, ArCode, InvoiceNo, BillType, PayAmount, IsCancel, TransState) "
                          "VALUES ('RE1', '2026/02/10', 'C1', ?, ?, ?, 0, ?)";
    exec(receipt, {"IV1", 0, 1000.0, 0});
    exec(receipt, {"CN1", 2, 100.0, 0});
    exec(receipt, {"IV1", 0, 1000.0, 1});
    // A stale balance row is replaced, a row of another period kept.
    exec("INSERT INTO ZQARPeriodState (PeriodNo, ArCode, EndAmount) VALUES (1, 'C1', 12345), (0, 'C1', 77)");

    CZQProcess process(&db());
    std::vector<int> steps;
    process.SetProgress([&](int done, int total) { steps.push_back(done * 100 / total); });
    ASSERT_EQ(process.arRecalculate("", "", 1, 1), kZQProcessOk) << process.GetLastError().toStdString();

    EXPECT_EQ(steps, (std::vector<int>{50, 100}));
    EXPECT_DOUBLE_EQ(endAmount("ZQARPeriodState", "ArCode", "C1", 1), 1000);
    // February: 1000 + 500 - 100 (credit note) - 1000 (paid) + 100 (credit note used) = 500.
    EXPECT_DOUBLE_EQ(endAmount("ZQARPeriodState", "ArCode", "C1", 2), 500);
    EXPECT_DOUBLE_EQ(endAmount("ZQARPeriodState", "ArCode", "C2", 2), 250);
    EXPECT_DOUBLE_EQ(endAmount("ZQARPeriodState", "ArCode", "C1", 0), 77);
    EXPECT_EQ(count("ZQARPeriodState", "PeriodNo = 2"), 3);

    // Running again changes nothing; a range touches only its codes.
    exec("UPDATE ZQARPeriodState SET EndAmount = 1 WHERE ArCode = 'C2'");
    ASSERT_EQ(process.arRecalculate("C1", "", 2, 0), kZQProcessOk);
    EXPECT_DOUBLE_EQ(endAmount("ZQARPeriodState", "ArCode", "C1", 2), 500);
    EXPECT_DOUBLE_EQ(endAmount("ZQARPeriodState", "ArCode", "C2", 2), 1);
}

TEST_P(PartnerBalanceTest, SupplierBalancesCountBillsLessPaymentsAndCredit)
{
    exec("INSERT INTO ZQAP (Code) VALUES ('S1')");
    exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, BillType, NetDebtAmount, IsCancel, IsCompleteSave) "
         "VALUES ('PI1', '2026/01/03', 'S1', 1, 800, 0, 1)");
    exec("INSERT INTO ZQAPOtherDebt (DocNo, DocDate, ApCode, NetDebtAmount, IsCancel) VALUES ('OD1', '2026/01/04', 'S1', 50, 0)");
    exec("INSERT INTO ZQStkRefund (DocNo, DocDate, ApCode, NetDebtAmount, IsCancel, IsCompleteSave, ReturnMoney) "
         "VALUES ('GR1', '2026/01/05', 'S1', 30, 0, 1, 0), ('GR2', '2026/01/05', 'S1', 99, 0, 1, 1)");
    exec("INSERT INTO ZQPaymentSub (DocNo, DocDate, ApCode, InvoiceNo, BillType, PayAmount, IsCancel, TransState) "
         "VALUES ('PM1', '2026/01/20', 'S1', 'PI1', 0, 300, 0, 0), ('PM2', '2026/01/21', 'S1', 'DP1', 8, 40, 0, 0)");
    CZQProcess process(&db());
    ASSERT_EQ(process.apRecalculate("", "", 0, 1), kZQProcessOk);
    // 800 + 50 - 30 - 300; a refund paid back in money and a deposit line move nothing.
    EXPECT_DOUBLE_EQ(endAmount("ZQAPPeriodState", "ApCode", "S1", 1), 520);
    EXPECT_DOUBLE_EQ(endAmount("ZQAPPeriodState", "ApCode", "S1", 0), 0);
}

// Where the company keeps foreign money a partner's state is its card's
// figure at the period's end, in baht: a dollar bill at its rate, a part paid
// at a new rate by its share of the bill at the bill's rate. Where it keeps
// none, the documents' amounts as they are.
TEST_P(PartnerBalanceTest, AForeignSuppliersStatesAreItsCardsBahtAtEachPeriodsEnd)
{
    exec("INSERT INTO ZQAP (Code) VALUES ('S1')");
    // 1,070.00 USD at 35.50 in January (37,985.00); 500.00 USD paid in February.
    exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, BillType, NetDebtAmount, CurrencyCode, ExchangeRate, IsCancel, IsCompleteSave) "
         "VALUES ('PI1', '2026/01/03', 'S1', 1, 1070, 'USD', 35.5, 0, 1)");
    exec("INSERT INTO ZQPaymentSub (DocNo, DocDate, ApCode, InvoiceNo, BillType, PayAmount, InvBalance, InvExchangeRate, IsCancel, "
         "TransState) VALUES ('PM1', '2026/02/20', 'S1', 'PI1', 0, 500, 1070, 35.5, 0, 0)");
    const struct {
        int multiCurrency;
        double january, february;
    } cases[] = {{1, 37985, 20235}, {0, 1070, 570}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiCurrency);
        exec("UPDATE ZQConfigurations SET MultiCurrency = ?", {c.multiCurrency});
        CZQProcess process(&db());
        ASSERT_EQ(process.apRecalculate("", "", 0, 1), kZQProcessOk) << process.GetLastError().toStdString();
        EXPECT_DOUBLE_EQ(endAmount("ZQAPPeriodState", "ApCode", "S1", 1), c.january);
        EXPECT_DOUBLE_EQ(endAmount("ZQAPPeriodState", "ApCode", "S1", 2), c.february);
        // One rule: the states at each end, and the card after the last document.
        QHash<QString, double> atJanuary, atFebruary, card;
        ASSERT_TRUE(CZQProcess::PartnerStatesAt(db(), true, QStringLiteral("2026/01/31"), atJanuary));
        ASSERT_TRUE(CZQProcess::PartnerStatesAt(db(), true, QStringLiteral("2026/02/28"), atFebruary));
        ASSERT_TRUE(CZQProcess::PartnerBalances(db(), true, card));
        EXPECT_DOUBLE_EQ(atJanuary.value(QStringLiteral("S1")), c.january);
        EXPECT_DOUBLE_EQ(atFebruary.value(QStringLiteral("S1")), c.february);
        EXPECT_DOUBLE_EQ(card.value(QStringLiteral("S1")), c.february);
    }
}

TEST_P(PartnerBalanceTest, AFailedRunLeavesEveryBalanceAsItWas)
{
    exec("INSERT INTO ZQAR (Code) VALUES ('C1'), ('C2')");
    // Period 1 is rewritten first; the balance table refuses any new value of
    // period 2, so the run fails half-way.
    exec("DROP TABLE ZQARPeriodState");
    exec("CREATE TABLE ZQARPeriodState (PeriodNo INTEGER NOT NULL, ArCode TEXT NOT NULL, EndAmount DOUBLE PRECISION, "
         "PRIMARY KEY (PeriodNo, ArCode), CHECK (PeriodNo < 2 OR EndAmount = 22))");
    exec("INSERT INTO ZQARPeriodState (PeriodNo, ArCode, EndAmount) VALUES (1, 'C1', 11), (2, 'C1', 22)");
    CZQProcess process(&db());
    EXPECT_EQ(process.arRecalculate("", "", 1, 1), kZQProcessFailed);
    EXPECT_FALSE(process.GetLastError().isEmpty());
    EXPECT_DOUBLE_EQ(endAmount("ZQARPeriodState", "ArCode", "C1", 1), 11);
    EXPECT_DOUBLE_EQ(endAmount("ZQARPeriodState", "ArCode", "C1", 2), 22);
    EXPECT_EQ(count("ZQARPeriodState"), 2);
}

ZQ_INSTANTIATE_DB_TEST(PartnerBalanceTest);
