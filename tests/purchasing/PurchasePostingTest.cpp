// The balances a purchase and a debt set-up move, applied, taken back and
// cancelled: the supplier's payable, the bill's balance, the receipts a debt
// set-up takes, the purchase's stock queue; never counted twice, and nothing
// of a failed unit of work left.

#include "CZQProcess.h"
#include "ZQDataAccess.h"
#include "ZQPurchaseInvoicePosting.h"
#include "ZQTestDb.h"

// The documents are written straight into the tables and posted through run, so no form takes
// part. The short readers below fetch one balance each for the comparisons.
class PurchasePostingTest : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQAP (Code, DebtAmount) VALUES ('S1', 0), ('S2', 0)");
        // The rebuild writes its result by period, so a period covering the March documents has to
        // exist.
        exec("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (1, '2026/03/01', '2026/03/31', 1)");
        // A goods receipt of 10 pens, never a bill itself.
        header("GR1", 1, 1, "S1", 53.5);
        // All 10 pens are still free. Debt set-ups draw on this line through its document number
        // and line number 0.
        exec("INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, ApCode, LineNumber, ItemCode, Qty, CNQty, GRRemainQty, TransState,"
             " IsCancel) VALUES ('GR1', '2026/03/02', 'S1', 0, 'PEN', 10, 10, 10, 0, 0)");
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        // A failed ASSERT leaves only this helper; the test is marked as failed but goes on with
        // its next statement.
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
    }
    // Text that is not a number, an empty one too, reads as 0.
    double num(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toDouble(); }
    void header(const char* no, int kind, int billType, const char* supplier, double net)
    {
        // kind goes into GRIRBillStatus: 0 for a purchase, 1 for a receipt, 2 for a debt set-up.
        // Both bill balances start at 0, so whatever they show later was put there by the posting.
        exec("INSERT INTO ZQAPInvoice (DocNo, DocDate, ApCode, GRIRBillStatus, BillType, NetDebtAmount, BillBalance,"
             " PayBillAmount, IsCancel, IsCompleteSave) VALUES (?, '2026/03/05', ?, ?, ?, ?, 0, 0, 0, 1)",
             {no, supplier, kind, billType, net});
    }
    // A purchase of two lines: 5 pens and 2 books.
    void purchase(const char* no, int billType, double net)
    {
        // The debt comes from this net and not from the lines, whose home amounts add up to 70.
        header(no, 0, billType, "S1", net);
        exec("INSERT INTO ZQAPInvoiceSub (DocNo, DocDate, ApCode, LineNumber, ItemCode, Qty, CNQty, HomeAmount, TransState,"
             " IsCancel) VALUES (?, '2026/03/05', 'S1', 0, 'PEN', 5, 5, 30, 0, 0), (?, '2026/03/05', 'S1', 1, 'BOOK', 2, 2, 40, 0, 0)",
             {no, no});
    }
    int run(const char* no, int mode)
    {
        QString error;
        const int rc = BuyAPProcess(db(), QString::fromLatin1(no), mode, &error);
        // A failure has to explain itself: a result other than kZQProcessOk with an empty error
        // text fails the test as well.
        EXPECT_TRUE(rc == kZQProcessOk || !error.isEmpty());
        return rc;
    }
    double debt(const char* supplier = "S1") { return num("SELECT DebtAmount FROM ZQAP WHERE Code = ?", {supplier}); }
    double bill(const char* no) { return num("SELECT BillBalance FROM ZQAPInvoice WHERE DocNo = ?", {no}); }
    double payable(const char* no) { return num("SELECT PayBillAmount FROM ZQAPInvoice WHERE DocNo = ?", {no}); }
    double receiptLeft() { return num("SELECT GRRemainQty FROM ZQAPInvoiceSub WHERE DocNo = 'GR1' AND LineNumber = 0"); }
    // What the supplier rebuild makes of the same documents.
    double rebuilt()
    {
        CZQProcess p(&db());
        EXPECT_EQ(p.apRecalculate("S1", "", 1, 0), kZQProcessOk) << p.GetLastError().toStdString();
        return num("SELECT EndAmount FROM ZQAPPeriodState WHERE ApCode = 'S1' AND PeriodNo = 1");
    }
};

TEST_P(PurchasePostingTest, ApplyTakeBackAndCancelLeaveTheBalancesExact)
{
    // debt and bill are the totals after the step and not changes, so a step that is run twice
    // shows the same numbers twice.
    struct Step {
        int mode;
        double debt, bill;
    };
    // Bill types 1 and 3 are on credit and move the debt; 0 and 2 are cash and move nothing. A
    // take-back clears the debt but leaves the bill's balance at 107, while a cancel sets both to
    // 0.
    const struct {
        const char* what;
        int billType;
        std::vector<Step> steps;
    } cases[] = {
        {"credit goods: applied twice counts once, taken back twice once",
         1,
         {{kBuyApply, 107, 107}, {kBuyApply, 107, 107}, {kBuyTakeBack, 0, 107}, {kBuyTakeBack, 0, 107}, {kBuyApply, 107, 107}}},
        {"credit services: a cancel takes it back and clears the bill",
         3,
         {{kBuyApply, 107, 107}, {kBuyCancel, 0, 0}, {kBuyCancel, 0, 0}}},
        {"cash goods: no debt, no balance", 0, {{kBuyApply, 0, 0}, {kBuyTakeBack, 0, 0}}},
        {"cash services", 2, {{kBuyApply, 0, 0}, {kBuyCancel, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the document is removed between cases. The supplier's debt is not reset, so each
        // case must bring it back to 0 itself.
        exec("DELETE FROM ZQAPInvoice WHERE DocNo = 'PI1'");
        exec("DELETE FROM ZQAPInvoiceSub WHERE DocNo = 'PI1'");
        purchase("PI1", c.billType, 107);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.mode);
            ASSERT_EQ(run("PI1", s.mode), kZQProcessOk);
            EXPECT_DOUBLE_EQ(debt(), s.debt);
            EXPECT_DOUBLE_EQ(bill("PI1"), s.bill);
            // The amount open for payment moves together with the bill's balance.
            EXPECT_DOUBLE_EQ(payable("PI1"), s.bill);
        }
        if (c.steps.back().mode == kBuyCancel) {
            // The form stamps the cancel after the take-back; applying the cancelled bill moves nothing.
            exec("UPDATE ZQAPInvoice SET IsCancel = 1 WHERE DocNo = 'PI1'");
            ASSERT_EQ(run("PI1", kBuyApply), kZQProcessOk);
            EXPECT_DOUBLE_EQ(debt(), 0);
        }
        // The closing take-back runs in every case: it clears the 107 that the first one still has
        // applied, and must do nothing in the others, which have nothing left to take back.
        ASSERT_EQ(run("PI1", kBuyTakeBack), kZQProcessOk);
        EXPECT_DOUBLE_EQ(debt(), 0);
    }
}

TEST_P(PurchasePostingTest, ThePayableEqualsTheSupplierRebuild)
{
    purchase("PI1", 1, 107);
    purchase("PI2", 0, 50);
    // A debt set-up is a debt like a credit purchase: 107 + 21.40 = 128.40 for S1, with the cash
    // purchase PI2 adding nothing.
    header("IR1", 2, 3, "S1", 21.4);
    header("PI3", 0, 1, "S2", 10);
    for (const char* no : {"PI1", "PI2", "IR1", "PI3"})
        ASSERT_EQ(run(no, kBuyApply), kZQProcessOk);
    // Credit purchase and debt set-up; the receipt and the cash purchase are no debt.
    EXPECT_DOUBLE_EQ(debt(), 128.4);
    EXPECT_DOUBLE_EQ(debt("S2"), 10);
    EXPECT_DOUBLE_EQ(rebuilt(), debt());

    // An edit that changes the supplier and the amount moves the debt with it.
    ASSERT_EQ(run("PI1", kBuyTakeBack), kZQProcessOk);
    // Supplier and amount change while nothing is applied. The 107 has left S1, and 90 then goes
    // to S2: 10 + 90 = 100.
    exec("UPDATE ZQAPInvoice SET ApCode = 'S2', NetDebtAmount = 90 WHERE DocNo = 'PI1'");
    ASSERT_EQ(run("PI1", kBuyApply), kZQProcessOk);
    EXPECT_DOUBLE_EQ(debt(), 21.4);
    EXPECT_DOUBLE_EQ(debt("S2"), 100);
    EXPECT_DOUBLE_EQ(bill("PI1"), 90);
    // Applied again without a take-back, the move is replaced, not added.
    exec("UPDATE ZQAPInvoice SET ApCode = 'S1' WHERE DocNo = 'PI1'");
    // The posting has to know whom it charged last, as the bill now names S1 only: S2 falls from
    // 100 to 10 and S1 rises from 21.40 to 111.40.
    ASSERT_EQ(run("PI1", kBuyApply), kZQProcessOk);
    EXPECT_DOUBLE_EQ(debt(), 111.4);
    EXPECT_DOUBLE_EQ(debt("S2"), 10);
    EXPECT_DOUBLE_EQ(rebuilt(), debt());
}

TEST_P(PurchasePostingTest, APaidBillKeepsWhatWasSettledWhenAppliedAgain)
{
    purchase("PI1", 1, 107);
    ASSERT_EQ(run("PI1", kBuyApply), kZQProcessOk);
    // Stands for a payment of 100 on the bill of 107. Applying again must not set the open 7 back
    // to the full net, and the supplier's debt stays at the 107 this bill moved.
    exec("UPDATE ZQAPInvoice SET BillBalance = 7, PayBillAmount = 7 WHERE DocNo = 'PI1'");
    ASSERT_EQ(run("PI1", kBuyApply), kZQProcessOk);
    EXPECT_DOUBLE_EQ(bill("PI1"), 7);
    EXPECT_DOUBLE_EQ(debt(), 107);
}

TEST_P(PurchasePostingTest, ADebtSetUpTakesFromTheReceiptWhileApplied)
{
    header("IR1", 2, 1, "S1", 21.4);
    exec("INSERT INTO ZQIRSub (DocNo, DocDate, ApCode, LineNumber, ItemCode, Qty, GRRefNo, GRRefLinenum, TransState, IsCancel)"
         " VALUES ('IR1', '2026/03/05', 'S1', 0, 'PEN', 4, 'GR1', 0, 0, 0)");
    ASSERT_EQ(run("IR1", kBuyApply), kZQProcessOk);
    EXPECT_DOUBLE_EQ(receiptLeft(), 6);
    // The receipt counts as billed, status 1, only when nothing of it remains.
    EXPECT_EQ(scalar("SELECT GRBillStatus FROM ZQAPInvoice WHERE DocNo = 'GR1'").toInt(), 0);
    EXPECT_DOUBLE_EQ(debt(), 21.4);
    // Taken back before its lines are written again: the receipt has all again.
    ASSERT_EQ(run("IR1", kBuyTakeBack), kZQProcessOk);
    EXPECT_DOUBLE_EQ(receiptLeft(), 10);
    // The quantity is changed only after the old 4 were given back. The apply then takes 10 from a
    // full receipt and leaves 0.
    exec("UPDATE ZQIRSub SET Qty = 10 WHERE DocNo = 'IR1'");
    ASSERT_EQ(run("IR1", kBuyApply), kZQProcessOk);
    EXPECT_DOUBLE_EQ(receiptLeft(), 0);
    EXPECT_EQ(scalar("SELECT GRBillStatus FROM ZQAPInvoice WHERE DocNo = 'GR1'").toInt(), 1);
    ASSERT_EQ(run("IR1", kBuyCancel), kZQProcessOk);
    EXPECT_DOUBLE_EQ(receiptLeft(), 10);
    EXPECT_DOUBLE_EQ(debt(), 0);
    EXPECT_EQ(count("ProcessStock"), 0) << "a debt set-up moves no stock";
}

TEST_P(PurchasePostingTest, APurchaseQueuesItsItemsFromItsDate)
{
    purchase("PI1", 1, 107);
    ASSERT_EQ(run("PI1", kBuyApply), kZQProcessOk);
    EXPECT_EQ(count("ProcessStock", "ItemCode IN ('PEN', 'BOOK') AND ProcessType = 5"), 2);
    // Only the first ten characters are compared, so a time after the date does not matter.
    EXPECT_EQ(scalar("SELECT MIN(DocDate) FROM ProcessStock").left(10), QStringLiteral("2026/03/05"));
    // Emptied so that the next count sees only what the take-back queues.
    exec("DELETE FROM ProcessStock");
    // With false as the last argument the process leaves the stock queue alone; the error text is
    // optional and may be null.
    ASSERT_EQ(BuyAPProcess(db(), "PI1", kBuyTakeBack, nullptr, false), kZQProcessOk);
    EXPECT_EQ(count("ProcessStock"), 0) << "the caller queues them itself";
}

TEST_P(PurchasePostingTest, NothingOfAFailedUnitOfWorkRemains)
{
    purchase("PI1", 1, 107);
    {
        // The block ends the life of the transaction object before the balances are read again.
        // Inside it the debt is already 107, so the later 0 is the work of the abort.
        CQTransaction unit(&db());
        ASSERT_TRUE(unit.StartTransaction());
        ASSERT_EQ(run("PI1", kBuyApply), kZQProcessOk);
        EXPECT_DOUBLE_EQ(debt(), 107);
        unit.Abort();
    }
    EXPECT_DOUBLE_EQ(debt(), 0);
    EXPECT_DOUBLE_EQ(bill("PI1"), 0);
    // The record of what was applied has to go back together with the balances; a leftover entry
    // would claim a move that no longer exists.
    EXPECT_EQ(count("ZQProcessEffect"), 0);
    // Applied after the failed unit, it counts once.
    ASSERT_EQ(run("PI1", kBuyApply), kZQProcessOk);
    EXPECT_DOUBLE_EQ(debt(), 107);

    // Unknown suppliers, documents, kinds and modes fail and change nothing.
    exec("UPDATE ZQAPInvoice SET ApCode = 'NOBODY' WHERE DocNo = 'PI1'");
    // The bill names an unknown supplier now. The failed apply must also leave the earlier 107
    // with S1 and not take it back halfway.
    EXPECT_EQ(run("PI1", kBuyApply), kZQProcessFailed);
    EXPECT_DOUBLE_EQ(debt(), 107);
    // A document that does not exist, a receipt, which is no bill, and a mode that is not one of
    // the known ones.
    for (const auto& [no, mode] : {std::pair{"PI9", kBuyApply}, std::pair{"GR1", kBuyApply}, std::pair{"PI1", 2}})
        EXPECT_EQ(run(no, mode), kZQProcessFailed) << no << " " << mode;
    EXPECT_DOUBLE_EQ(debt(), 107);
    EXPECT_DOUBLE_EQ(receiptLeft(), 10);
}

ZQ_INSTANTIATE_DB_TEST(PurchasePostingTest);
