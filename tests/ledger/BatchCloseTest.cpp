// Posting batches, their undo, and period closes one after the other, with
// their refusals: each is done whole or not at all, and the ledger stays
// sound after every step.

#include "LedgerFixture.h"
#include "ZQLedgerBatch.h"

#include <cmath>
#include <functional>

// One line of a test voucher. The amounts default to zero and the department comes last, so a line
// such as {"1110", 0, 300} can leave it out; an empty department is stored as NULL.
struct JLine {
    QString account;
    double debit = 0, credit = 0;
    QString depart;
};

// Gives the tests three steps that build on each other: journal writes unposted vouchers straight
// into the tables, post sends them by document number through ZQPostBatch, and close builds the
// two closing vouchers from the posted balances and hands them to ZQSaveClose. A voucher must be
// posted before a close can see it, since the closing lines come from the balances. The results
// are read back from the tables.
class BatchCloseTest : public LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The vouchers and closes below use this book, and a close whose book is not in the table
        // is refused with MSG_GLBOOK_NOT_FOUND.
        exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('GL', 'General journal')");
    }
    // A voucher keyed in the journal, not yet posted.
    void journal(const QString& docNo, const QString& date, const std::vector<JLine>& lines, double amount = -1,
                 const QString& book = QStringLiteral("GL"))
    {
        // Summed over the lines to serve as the voucher's Amount, which posting compares with the
        // credit total.
        double credit = 0;
        int n = 0;
        for (const JLine& l : lines) {
            // Rows are written directly, not through the program's own entry code, so a test can
            // key a voucher that does not balance. IsConfirm 0 marks the line as unposted.
            exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, DepartCode, Debit, Credit, "
                 "IsConfirm, LineNumber, IsManualKey) VALUES (?, ?, 0, ?, ?, ?, ?, ?, 0, ?, 1)",
                 {docNo, book, date, l.account, l.depart.isEmpty() ? QVariant() : QVariant(l.depart), l.debit, l.credit,
                  n++});
            credit += l.credit;
        }
        // A negative amount, the default, means "use the credit total". A test that wants a
        // mismatch passes its own figure, as AMT does with 120 against credits of 100.
        exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsConfirm, IsManualKey) "
             "VALUES (?, ?, 0, ?, ?, 0, 1)",
             {docNo, book, date, amount < 0 ? credit : amount});
    }
    static ZQBatchHeader header(const QString& no)
    {
        ZQBatchHeader h;
        h.batchNo = no;
        h.description = "month end";
        // Day first and in the Buddhist era: 2569 less 543 is 2026, so the history row is expected
        // to hold 2026/01/31.
        h.batchDate = "31/01/2569";
        h.owner = "U1";
        h.workStation = "PC1/clerk";
        h.approver = "Manager";
        return h;
    }
    ZQLedgerResult post(const QString& batchNo, const std::vector<QString>& docs, int digits = 2)
    {
        std::vector<ZQVoucherKey> keys;
        // Book GL and source 0 complete the key and must match what journal writes by default. A
        // document that was never keyed is passed on all the same, which the refusal tests use.
        for (const QString& d : docs)
            keys.push_back({d, "GL", 0});
        return ZQPostBatch(db(), header(batchNo), keys, digits);
    }
    // Sum of debit - credit of an account's balance rows up to a period.
    double balanceTo(const QString& account, int period)
    {
        // Balance rows hold each period's movement, so the balance is the sum of all periods up to
        // the one given, period 0 included. Credit balances come out negative, and COALESCE turns
        // the NULL of an account without rows into 0.
        return scalar("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQPeriodBalance WHERE AccountCode = ? AND "
                      "PeriodNo <= ?",
                      {account, period})
            .toDouble();
    }
    // What a clerk may have typed over on the pages before the save.
    using Edit = std::function<void(ZQCloseVoucher& closing, ZQCloseVoucher& transfer, QString& current)>;
    // Follows the order of the pages: closing lines first, then the transfer from the difference
    // they give, then the clerk's edits, then the save. An edit therefore changes finished
    // vouchers, and nothing is rebuilt after it.
    ZQLedgerResult close(int period, const QString& code, const QString& post, const QString& closingNo,
                         const QString& transferNo, double transferChange = 0, const Edit& edit = {})
    {
        const QString date = scalar("SELECT StopDate FROM ZQPeriod WHERE PeriodNo = ?", {period});
        ZQCloseVoucher closing{closingNo, "GL", date, "closing"};
        double difference = 0;
        EXPECT_TRUE(ZQBuildClosingLines(db(), period, closing.lines, difference));
        ZQCloseVoucher transfer{transferNo, "GL", date, "transfer"};
        transfer.lines = ZQBuildTransferLines("3200", "3300", difference);
        // The same sum goes on a debit and on a credit, so the transfer still balances in itself.
        // What the save has to notice is that it no longer equals the profit or loss.
        transfer.lines[0].debit += transferChange;
        transfer.lines[1].credit += transferChange;
        ZQBatchHeader h = header(post);
        QString current = "3200";
        // Calling an empty std::function throws, and most closes pass no edit.
        if (edit)
            edit(closing, transfer, current);
        return ZQSaveClose(db(), period, current, code, h, closing, transfer);
    }
};

// Follows one batch number through posting, a refused second use, an undo, a refused second undo,
// and a new posting of the same vouchers under another number.
TEST_P(BatchCloseTest, BatchPostedUndoneAndItsNumberNotTakenTwice)
{
    journal("JV1", "2026/01/10", {{"5100", 300, 0, "D1"}, {"1110", 0, 300}});
    journal("JV2", "2026/01/20", {{"1110", 1000, 0}, {"4100", 0, 1000}});
    expectLedgerSound("keyed");
    ASSERT_TRUE(post("B001", {"JV1", "JV2"}).ok());
    EXPECT_EQ(count("ZQTrans", "BatchNo = 'B001' AND IsConfirm = 1"), 2);
    EXPECT_EQ(count("ZQTransSub", "BatchNo = 'B001' AND IsConfirm = 1"), 4);
    EXPECT_EQ(count("ZQPostTrans", "BatchNo = 'B001' AND TransCount = 2 AND BatchStatus = 1 AND BatchApprove = 'Manager'"), 1);
    EXPECT_EQ(count("ZQPostHistory", "BatchNo = 'B001' AND EventType = 1 AND EventDate = '2026/01/31'"), 1);
    // 1,000 received in JV2 less 300 paid in JV1.
    EXPECT_DOUBLE_EQ(balanceTo("1110", 1), 700);
    EXPECT_EQ(count("ZQPeriodBalance", "AccountCode = '5100' AND DepartCode = 'D1'"), 1);
    expectLedgerSound("posted");

    // Another batch under the same number is refused and changes nothing.
    journal("JV3", "2026/01/25", {{"1110", 50, 0}, {"4100", 0, 50}});
    const ZQLedgerResult again = post("B001", {"JV3"});
    EXPECT_EQ(again.textKey, "MSG_BATCHNO_USED");
    // The journal insert names no BatchNo, so GLNULL is what the database itself fills in. Finding
    // it still there shows that the refused batch did not stamp the voucher.
    EXPECT_EQ(count("ZQTrans", "DocNo = 'JV3' AND IsConfirm = 0 AND BatchNo = 'GLNULL'"), 1);
    EXPECT_EQ(count("ZQPostTrans"), 1);

    ASSERT_TRUE(ZQUndoBatch(db(), "B001", "PC1/clerk", "2026/02/01").ok());
    EXPECT_EQ(count("ZQTrans", "BatchNo = 'B001' AND IsConfirm = 0"), 2) << "the vouchers keep their batch number";
    EXPECT_EQ(count("ZQTransSub", "IsConfirm = 1"), 0);
    EXPECT_EQ(count("ZQPostTrans", "BatchNo = 'B001' AND BatchStatus = 0"), 1);
    EXPECT_EQ(count("ZQPostHistory", "BatchNo = 'B001' AND EventType = 2"), 1);
    // The balance rows are gone after the undo, not left behind with zero amounts.
    EXPECT_EQ(count("ZQPeriodBalance"), 0);
    // The undo recorded its lines itself; the database records lines that leave again after it.
    if (!isPg())
        EXPECT_EQ(count("ZQLeavingHeld"), 0);
    expectLedgerSound("undone");
    // The batch row stays with status 0, which is how a second undo can be told from the first and
    // refused.
    EXPECT_EQ(ZQUndoBatch(db(), "B001", "PC1/clerk", "2026/02/01").textKey, "MSG_BATCH_UNDONE");

    // Posted again in a new batch.
    ASSERT_TRUE(post("B002", {"JV1", "JV2", "JV3"}).ok());
    // The earlier 700 plus 50 from JV3. JV1 and JV2 still carried B001 when they were posted
    // again, so an old batch number does not hold back an unposted voucher.
    EXPECT_DOUBLE_EQ(balanceTo("1110", 1), 750);
    expectLedgerSound("posted again");
}

TEST_P(BatchCloseTest, RefusedBatchesWriteNothing)
{
    journal("OK1", "2026/01/10", {{"1110", 100, 0}, {"4100", 0, 100}});
    journal("UNB", "2026/01/10", {{"1110", 100, 0}, {"4100", 0, 90}});
    journal("AMT", "2026/01/10", {{"1110", 100, 0}, {"4100", 0, 100}}, 120);
    journal("OLD", "2024/06/10", {{"1110", 100, 0}, {"4100", 0, 100}});
    journal("CLS", "2025/03/01", {{"1110", 100, 0}, {"4100", 0, 100}});
    // Period 0 takes in the date of CLS, so that voucher now falls in a closed period, while OLD
    // falls in no period at all.
    exec("UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo = 0");
    struct Case {
        const char* name;
        QString batchNo, approver;
        std::vector<QString> docs;
        const char* key;
    };
    // OK1 is a good voucher and comes first in each batch. If posting stopped at the bad voucher
    // without rolling back, OK1's lines would be left confirmed and the counts below would show
    // it. The single space stands for a number that is blank but not empty.
    const Case cases[] = {
        {"a voucher that does not balance", "B1", "M", {"OK1", "UNB"}, "GL_MSG_POST_ERROR"},
        {"an amount that is not the credit total", "B1", "M", {"OK1", "AMT"}, "GL_MSG_POST_ERROR"},
        {"a date in no period", "B1", "M", {"OK1", "OLD"}, "GL_MSG_POST_PREIOD_ERROR"},
        {"a date in a closed period", "B1", "M", {"OK1", "CLS"}, "GL_MSG_POST_PREIOD_ERROR"},
        {"no batch number", " ", "M", {"OK1"}, "MSG_INSERT_BATCHNO"},
        {"a batch number over 20 characters", "B123456789012345678901", "M", {"OK1"}, "MSG_BATCHNO_TOO_LONG"},
        {"no approver", "B1", "", {"OK1"}, "MSG_INSERT_APPROVE"},
        {"a voucher that is not there", "B1", "M", {"OK1", "NONE"}, "GL_MSG_POST_ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQBatchHeader h = header(c.batchNo);
        h.approver = c.approver;
        std::vector<ZQVoucherKey> keys;
        for (const QString& d : c.docs)
            keys.push_back({d, "GL", 0});
        EXPECT_EQ(ZQPostBatch(db(), h, keys).textKey, c.key);
        EXPECT_EQ(count("ZQPostTrans"), 0);
        EXPECT_EQ(count("ZQTransSub", "IsConfirm = 1"), 0);
        EXPECT_EQ(count("ZQPeriodBalance"), 0);
    }
    // The codes separate what the batch result joins: 1 for debits unlike credits and 2 for a
    // wrong amount both end as GL_MSG_POST_ERROR. 3 is a date that cannot be posted to, 0 a
    // voucher that can.
    EXPECT_EQ(ZQCheckVoucherForPosting(db(), {"UNB", "GL", 0}), 1);
    EXPECT_EQ(ZQCheckVoucherForPosting(db(), {"AMT", "GL", 0}), 2);
    EXPECT_EQ(ZQCheckVoucherForPosting(db(), {"CLS", "GL", 0}), 3);
    EXPECT_EQ(ZQCheckVoucherForPosting(db(), {"OK1", "GL", 0}), 0);
    expectLedgerSound("after the refusals");
}

// Closes periods 1 to 3 in turn on one ledger, so each step depends on the balances and
// accumulated profit left by the one before. The figures cover a profit, a second profit and a
// loss.
TEST_P(BatchCloseTest, PeriodsClosedOneAfterTheOtherWithBothClosingVouchers)
{
    // Retained earnings brought forward: a credit of 1,000.
    journal("OB1", "2025/12/31", {{"1110", 1000, 0}, {"3300", 0, 1000}});
    // January: revenue 1,000 and expense 600; February: revenue 500.
    journal("JA1", "2026/01/10", {{"1110", 1000, 0}, {"4100", 0, 1000, "D1"}});
    journal("JA2", "2026/01/20", {{"5100", 600, 0}, {"1110", 0, 600}});
    journal("FE1", "2026/02/10", {{"1110", 500, 0}, {"4100", 0, 500}});
    ASSERT_TRUE(post("B1", {"OB1", "JA1", "JA2", "FE1"}).ok());

    std::vector<ZQCloseLine> lines;
    double difference = 0;
    ASSERT_TRUE(ZQBuildClosingLines(db(), 1, lines, difference));
    // One line for revenue and one for expense. The cash account 1110 and the equity account 3300
    // also have balances but are not closed.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].account, "4100");
    EXPECT_EQ(lines[0].codes[2], "D1") << "split by the department switched on";
    EXPECT_DOUBLE_EQ(lines[0].debit, 1000);
    EXPECT_DOUBLE_EQ(lines[1].credit, 600);
    // Debits less credits of the closed accounts: 600 of expense less 1,000 of revenue. A negative
    // difference is thus a profit, stored in NetProfitLoss with the sign turned.
    EXPECT_DOUBLE_EQ(difference, -400);

    // Closing period 1 while period 0 is open closes both.
    ASSERT_TRUE(close(1, "C1", "P1", "CL1", "TR1").ok());
    EXPECT_EQ(count("ZQPeriod", "Status = 0"), 2);
    EXPECT_EQ(scalar("SELECT Status FROM ZQPeriod WHERE PeriodNo = 2"), "1");
    EXPECT_DOUBLE_EQ(scalar("SELECT NetProfitLoss FROM ZQPeriod WHERE PeriodNo = 1").toDouble(), 400);
    // 400 earned in January plus the 1,000 brought forward in period 0.
    EXPECT_DOUBLE_EQ(scalar("SELECT SummProfitLoss FROM ZQPeriod WHERE PeriodNo = 1").toDouble(), 1400)
        << "profit of the period plus the profit accumulated before it";
    // Both vouchers are posted by the close itself, as a batch under the post number P1. The close
    // code C1 is a separate number, kept in ZQClosePeriod and its history.
    EXPECT_EQ(count("ZQTrans", "DocNo IN ('CL1', 'TR1') AND BatchNo = 'P1' AND IsConfirm = 1"), 2);
    EXPECT_EQ(count("ZQClosePeriod", "BatchNo = 'C1' AND TransCount = 2"), 1);
    EXPECT_EQ(count("ZQCLSPDHISTORY", "BatchNo = 'C1' AND EventType = 1"), 1);
    EXPECT_EQ(count("ZQPostTrans", "BatchNo = 'P1' AND TransCount = 2"), 1);
    EXPECT_DOUBLE_EQ(balanceTo("4100", 1), 0);
    EXPECT_DOUBLE_EQ(balanceTo("5100", 1), 0);
    // The closing voucher credits 3200 with the 400 of profit and the transfer debits it again, so
    // the account ends empty. The 400 lands in 3300 on top of the 1,000 already there.
    EXPECT_DOUBLE_EQ(balanceTo("3200", 1), 0);
    EXPECT_DOUBLE_EQ(balanceTo("3300", 1), -1400);
    expectLedgerSound("period 1 closed");

    // Period 2 reads the balances up to it: only February's revenue is left.
    ASSERT_TRUE(ZQBuildClosingLines(db(), 2, lines, difference));
    // January's revenue and expense were brought to zero by CL1, and zero balances make no line.
    // Without that voucher January would be closed a second time here.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].debit, 500);
    ASSERT_TRUE(close(2, "C2", "P2", "CL2", "TR2").ok());
    EXPECT_DOUBLE_EQ(scalar("SELECT NetProfitLoss FROM ZQPeriod WHERE PeriodNo = 2").toDouble(), 500);
    // The 1,400 accumulated up to period 1 plus February's 500.
    EXPECT_DOUBLE_EQ(scalar("SELECT SummProfitLoss FROM ZQPeriod WHERE PeriodNo = 2").toDouble(), 1900);
    expectLedgerSound("period 2 closed");

    // A loss: the signs turn.
    journal("MA1", "2026/03/05", {{"5100", 250, 0}, {"1110", 0, 250}});
    ASSERT_TRUE(post("B2", {"MA1"}).ok());
    ASSERT_TRUE(close(3, "C3", "P3", "CL3", "TR3").ok());
    EXPECT_DOUBLE_EQ(scalar("SELECT NetProfitLoss FROM ZQPeriod WHERE PeriodNo = 3").toDouble(), -250);
    // A profit debits 3200 and credits 3300; for a loss the two sides change places and the amount
    // stays positive.
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'TR3' AND AccountCode = '3200' AND Credit = 250"), 1);
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'TR3' AND AccountCode = '3300' AND Debit = 250"), 1);
    expectLedgerSound("a loss closed");

    // Nothing more is posted into a closed period.
    journal("LATE", "2026/01/31", {{"1110", 5, 0}, {"4100", 0, 5}});
    EXPECT_EQ(post("B3", {"LATE"}).textKey, "GL_MSG_POST_PREIOD_ERROR");
}

// Tries closes that must be refused, first with edited vouchers, then with a wrong date, then with
// bad numbers and periods. The same codes are used again and again, so anything left by one
// refusal would disturb the next.
TEST_P(BatchCloseTest, RefusedClosesWriteNothing)
{
    journal("JA1", "2026/01/10", {{"1110", 1000, 0}, {"4100", 0, 1000}});
    ASSERT_TRUE(post("B1", {"JA1"}).ok());
    // Never posted, yet its number counts as taken.
    journal("TAKEN", "2026/01/31", {{"1110", 1, 0}, {"4100", 0, 1}});
    // This row and batch B1 are the one row each that the counts of ZQClosePeriod and ZQPostTrans
    // expect after a refusal.
    exec("INSERT INTO ZQClosePeriod (BatchNo) VALUES ('USED')");
    exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup, IsHeader) VALUES ('4000', 'Revenue', 4, 1)");
    // The department has to exist, so that putting it on a line is refused because the revenue was
    // posted without one and not because the code is unknown.
    exec("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Shop')");
    struct Case {
        const char* name;
        int period;
        QString code, post, closingNo, transferNo;
        double change;
        const char* key;
    };
    // With a change of 10 the transfer moves 1,010 while the period's profit is 1,000.
    const Case cases[] = {
        {"no such period", 40, "C1", "P1", "CL1", "TR1", 0, "PERIOD_NOTVALID"},
        {"a negative period", -1, "C1", "P1", "CL1", "TR1", 0, "PERIOD_NOTVALID"},
        {"a transfer that moves another amount", 1, "C1", "P1", "CL1", "TR1", 10, "MESS_ERROR_PROFITANDLOSS_NOT_EQUAL"},
        {"both vouchers under one number", 1, "C1", "P1", "CL1", "CL1", 0, "MESS_NOTSAVE_CLOSEPERIOD"},
        {"a number an existing voucher has", 1, "C1", "P1", "TAKEN", "TR1", 0, "MESS_NOTSAVE_CLOSEPERIOD"},
        {"a post number used by a batch", 1, "C1", "B1", "CL1", "TR1", 0, "MSG_BATCHNO_USED"},
        {"a close code used before", 1, "USED", "P1", "CL1", "TR1", 0, "MSG_BATCHNO_USED"},
        {"no voucher number", 1, "C1", "P1", "", "TR1", 0, "CANNOT_SAVE_NOTDOCNO"},
    };
    // What a clerk typed over on the pages: the close checks it all at the save.
    const struct {
        const char* name;
        Edit edit;
        const char* key;
    } edited[] = {
        {"a closing line's account unknown", [](ZQCloseVoucher& c, ZQCloseVoucher&, QString&) { c.lines[0].account = "XX-NOT-AN-ACCOUNT"; },
         "MSG_CLOSE_LINE_ACCOUNT"},
        {"a closing line on a header account", [](ZQCloseVoucher& c, ZQCloseVoucher&, QString&) { c.lines[0].account = "4000"; },
         "MSG_CLOSE_LINE_ACCOUNT"},
        {"a department the line's balances do not carry", [](ZQCloseVoucher& c, ZQCloseVoucher&, QString&) { c.lines[0].codes[2] = "D1"; },
         "NOT_SEPARATE"},
        {"a book that does not exist", [](ZQCloseVoucher& c, ZQCloseVoucher&, QString&) { c.bookCode = "ZZ"; },
         "MSG_GLBOOK_NOT_FOUND"},
        {"the transfer's book unknown", [](ZQCloseVoucher&, ZQCloseVoucher& t, QString&) { t.bookCode = "ZZ"; },
         "MSG_GLBOOK_NOT_FOUND"},
        {"a balancing account typed after the build", [](ZQCloseVoucher&, ZQCloseVoucher&, QString& a) { a = "NOPE99"; },
         "NO_GL_CODE"},
        {"a balancing account outside group 3", [](ZQCloseVoucher&, ZQCloseVoucher&, QString& a) { a = "1110"; }, "NO_GL_CODE"},
        {"a transfer into an account outside group 3",
         [](ZQCloseVoucher&, ZQCloseVoucher& t, QString&) { t.lines[1].account = "1110"; }, "NO_GL_CODE"},
        {"a voucher number of 21 characters",
         [](ZQCloseVoucher& c, ZQCloseVoucher&, QString&) { c.docNo = "CL3456789012345678901"; }, "MESS_ERROR_DOCNO_LENGTHOVER20"},
    };
    for (const auto& e : edited) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(close(1, "C1", "P1", "CL1", "TR1", 0, e.edit).textKey, e.key);
        EXPECT_EQ(count("ZQPeriod", "Status = 0"), 0);
        EXPECT_EQ(count("ZQTrans", "DocNo IN ('CL1', 'TR1')"), 0);
        EXPECT_EQ(count("ZQClosePeriod"), 1);
    }
    // A closing voucher dated outside its period would move another period's balances.
    {
        // One day past the end of period 1, while the transfer keeps a date inside it, so the
        // closing voucher's date is the sole reason to refuse.
        ZQCloseVoucher closing{"CL1", "GL", "2026/02/01", "closing"};
        double difference = 0;
        ASSERT_TRUE(ZQBuildClosingLines(db(), 1, closing.lines, difference));
        ZQCloseVoucher transfer{"TR1", "GL", "2026/01/31", "transfer"};
        transfer.lines = ZQBuildTransferLines("3200", "3300", difference);
        EXPECT_EQ(ZQSaveClose(db(), 1, "3200", "C1", header("P1"), closing, transfer).textKey, "MSG_CLOSE_DATE_OUTSIDE");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(close(c.period, c.code, c.post, c.closingNo, c.transferNo, c.change).textKey, c.key);
        EXPECT_EQ(count("ZQPeriod", "Status = 0"), 0);
        EXPECT_EQ(count("ZQTrans", "DocNo IN ('CL1', 'TR1')"), 0);
        EXPECT_EQ(count("ZQPostTrans"), 1);
        EXPECT_EQ(count("ZQClosePeriod"), 1);
    }
    // The very numbers refused above are now accepted, which shows that no refusal had used them
    // up.
    ASSERT_TRUE(close(1, "C1", "P1", "CL1", "TR1").ok());
    // Fresh codes and voucher numbers leave the closed period as the reason for the refusal.
    EXPECT_EQ(close(1, "C9", "P9", "CL9", "TR9").textKey, "PERIOD_NOTVALID_ISCLOSE");
    expectLedgerSound("after the refusals");
}

TEST_P(BatchCloseTest, TinyBalancesAreClosedWithTheirSignAndTheTiniestLeftOut)
{
    // Kept at six decimals, 0.0001 of revenue makes a line; 0.00005 of expense does not.
    journal("TINY", "2026/01/10", {{"1110", 0.0001, 0}, {"4100", 0, 0.0001}, {"5100", 0.00005, 0}, {"1110", 0, 0.00005}});
    // Posting takes the decimals as an argument; at the default of two, 0.0001 would round to
    // nothing and there would be no tiny balance to close.
    ASSERT_TRUE(post("B1", {"TINY"}, 6).ok());
    std::vector<ZQCloseLine> lines;
    double difference = 0;
    ASSERT_TRUE(ZQBuildClosingLines(db(), 1, lines, difference));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].account, "4100");
    // The tolerance is far below the amount itself, so a value rounded to zero would fail.
    EXPECT_NEAR(lines[0].debit, 0.0001, 1e-9);
    // 0.0001 rounds to 0.00 at two decimals, so the close that follows has a line to write but no
    // profit to transfer, and must still succeed.
    EXPECT_DOUBLE_EQ(difference, 0) << "the totals are taken at the amount decimals";
    ASSERT_TRUE(close(1, "C1", "P1", "CL1", "TR1").ok());
    EXPECT_NEAR(scalar("SELECT Debit FROM ZQTransSub WHERE DocNo = 'CL1' AND AccountCode = '4100'").toDouble(), 0.0001, 1e-9)
        << "written as it was built, not at the amount decimals";
    expectLedgerSound("closed");
}

ZQ_INSTANTIATE_DB_TEST(BatchCloseTest);
