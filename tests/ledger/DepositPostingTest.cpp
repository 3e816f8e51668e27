// Customer deposits become their vouchers at once after the save, through the
// posting queue, and again when they change; the ledger stays sound after
// every step.

#include "CGLDepositPost.h"
#include "LedgerFixture.h"
#include "ZQPostQueue.h"

// Saves deposits into the tables, has them posted at once or queued, and compares the resulting
// vouchers, marks and queue rows. The saved deposit must be in the database before postSaved is
// called, because that call hands over only its keys and date and the amounts come from the
// tables. Queued rows are read with ZQReadPostQueue and worked off by ZQProcessPostQueue, which
// removes those it posts and reports the ones it keeps. A voucher can be written and still stay
// unconfirmed, so the tests check IsConfirm apart from the returned status. Each test ends with
// expectLedgerSound, some also between steps.
class DepositPostingTest : public LedgerFixture {
protected:
    // The posting a deposit form starts after its save's commit.
    ZQPostStatus postSaved(const QString& docNo, int createGLTrans, const QString& oldDocNo = QString(),
                           int group = 5, int source = 5)
    {
        // A new process object for each call, so no document number or error is left from the
        // posting before.
        CGLTLSProcess p(&db());
        p.m_DocNo = docNo;
        // Empty unless the document was renumbered; then it names the voucher that has to go.
        p.m_OldDocNo = oldDocNo;
        // The date is in screen form with the Buddhist year: 2569 less 543 is 2026, so this is
        // 2026/01/15.
        p.m_DocDate = QStringLiteral("15/01/2569");
        p.m_Source = source;
        p.m_GLGroup = group;
        // The middle argument decides the path: 1 posts at once, 0 puts the document in the queue.
        const ZQPostStatus s = p.PostDocument(0, createGLTrans, 0);
        // Copied out because the process object ends with this call, and the tests print the error
        // when a status is wrong.
        lastError = p.GetLastError();
        return s;
    }
    QString lastError;
};

// The same deposit goes through three postings, each of which must replace the voucher of the one
// before.
TEST_P(DepositPostingTest, PostedAtOnceThenEditedRenumberedAndPostedAgain)
{
    // The money received equals the deposit with its tax: 500 + 370 + 200 = 1070 = 1000 + 70, so
    // the voucher balances without a rounding line.
    DepositRow d{"DP001"};
    d.beforeTax = 1000;
    d.tax = 70;
    d.cash = 500;
    d.bank = 370;
    d.chq = 200;
    d.depart = "D1";
    saveDeposit(d);
    ASSERT_EQ(postSaved("DP001", 1), ZQPostStatus::Posted) << lastError.toStdString();
    // Each line reads account, debit/credit and then the department, if the line has one.
    EXPECT_EQ(voucherLines("DP001", 5),
              QStringList({"1110 500/0", "1120 370/0", "1140 200/0", "2150 0/1000 D1", "2160 0/70"}))
        << "the department only on the account that takes it";
    EXPECT_EQ(scalar("SELECT Amount FROM ZQTrans WHERE DocNo = 'DP001'").toDouble(), 1070);
    EXPECT_EQ(scalar("SELECT BookCode FROM ZQTrans WHERE DocNo = 'DP001'"), "RV");
    EXPECT_EQ(scalar("SELECT MyDescription FROM ZQTrans WHERE DocNo = 'DP001'"), "Deposit received C001 advance");
    EXPECT_EQ(scalar("SELECT IsPostGL FROM ZQARDeposit WHERE DocNo = 'DP001'"), "1");
    EXPECT_EQ(count("ZQGLChq", "DocNo = 'DP001' AND Chqno = 'CQ-77' AND Amount = 200"), 1);
    // Posting at once leaves no row waiting in the queue.
    EXPECT_EQ(count("ZQGLPostque"), 0);
    expectLedgerSound("posted at once");

    // Edited: less cash, and the voucher follows (one voucher, new amounts).
    d.beforeTax = 900;
    d.cash = 400;
    saveDeposit(d);
    ASSERT_EQ(postSaved("DP001", 1), ZQPostStatus::Posted) << lastError.toStdString();
    EXPECT_EQ(count("ZQTrans", "DocNo = 'DP001'"), 1);
    // value(3) is the fourth line; for a shorter list it gives an empty string, so the check fails
    // instead of stopping the program.
    EXPECT_EQ(voucherLines("DP001", 5).value(3), "2150 0/900 D1");
    EXPECT_EQ(count("ZQGLChq", "DocNo = 'DP001'"), 1);
    expectLedgerSound("posted again after the edit");

    // Renumbered: the voucher under the old number goes with it.
    exec("UPDATE ZQARDeposit SET DocNo = 'DP002' WHERE DocNo = 'DP001'");
    exec("UPDATE ZQRecMoney SET DocNo = 'DP002' WHERE DocNo = 'DP001'");
    // Without the old number the posting could not tell which voucher DP002 replaces, and DP001
    // would stay in the ledger.
    ASSERT_EQ(postSaved("DP002", 1, "DP001"), ZQPostStatus::Posted) << lastError.toStdString();
    EXPECT_EQ(count("ZQTrans", "DocNo = 'DP001'"), 0);
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'DP001'"), 0);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'DP002' AND IsConfirm = 1"), 1);
    expectLedgerSound("after renumbering");
}

// Each row is one deposit under its own number, posted at once. The rows differ in the gap between
// the two sides of the voucher and in the use of the currency rate.
TEST_P(DepositPostingTest, VoucherRulesByCase)
{
    struct Case {
        const char* name;
        double beforeTax, tax, cash, bank;
        int multiCurrency;
        double rate;
        QStringList lines;
        int confirmed;
    };
    // A gap of 0.5 is rounding: 1000.5 received against 935 + 65 credits 4900, and 1000 against
    // 935.5 + 65 debits 5900. Gaps of 1.5 and 5 get no such line and leave the voucher
    // unconfirmed. With foreign currency on, 100 at a rate of 35 becomes 3500.
    const Case cases[] = {
        {"debit above credit by a rounding difference: credit rounding line", 935, 65, 1000.5, 0, 0, 1,
         {"1110 1000.5/0", "2150 0/935", "2160 0/65", "4900 0/0.5"}, 1},
        {"credit above debit by a rounding difference: debit rounding line", 935.5, 65, 1000, 0, 0, 1,
         {"1110 1000/0", "2150 0/935.5", "2160 0/65", "5900 0.5/0"}, 1},
        {"a difference above one is no rounding: written unposted", 935, 65, 1001.5, 0, 0, 1,
         {"1110 1001.5/0", "2150 0/935", "2160 0/65"}, 0},
        {"a credit difference above one is no rounding either", 940, 65, 1000, 0, 0, 1,
         {"1110 1000/0", "2150 0/940", "2160 0/65"}, 0},
        {"foreign currency off: the document's rate is not used", 100, 0, 100, 0, 0, 35, {"1110 100/0", "2150 0/100"}, 1},
        {"foreign currency on: amounts at the rate", 100, 0, 100, 0, 1, 35, {"1110 3500/0", "2150 0/3500"}, 1},
        {"foreign currency on, a rate of nothing counts as one", 100, 0, 100, 0, 1, 0, {"1110 100/0", "2150 0/100"}, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each row, because the switch stays in the database from one row to the next.
        exec("UPDATE ZQConfigurations SET MultiCurrency = ?", {c.multiCurrency});
        DepositRow d{QStringLiteral("DR%1").arg(++n)};
        d.beforeTax = c.beforeTax;
        d.tax = c.tax;
        d.cash = c.cash;
        d.bank = c.bank;
        d.rate = c.rate;
        saveDeposit(d);
        // The unbalanced rows return Posted too: the status says that the voucher was written, not
        // that it was confirmed.
        ASSERT_EQ(postSaved(d.docNo, 1), ZQPostStatus::Posted) << lastError.toStdString();
        EXPECT_EQ(voucherLines(d.docNo, 5), c.lines);
        EXPECT_EQ(scalar("SELECT IsConfirm FROM ZQTrans WHERE DocNo = ?", {d.docNo}), QString::number(c.confirmed));
        // The deposit's own mark follows the voucher's confirmation, so it stays 0 for an
        // unbalanced one.
        EXPECT_EQ(scalar("SELECT IsPostGL FROM ZQARDeposit WHERE DocNo = ?", {d.docNo}), QString::number(c.confirmed));
        expectLedgerSound(c.name);
    }
}

// A customer who pays more than the deposit leaves the over-payment with the
// company: the format's excess line credits it, and the voucher balances.
TEST_P(DepositPostingTest, AnOverPaymentReceivedWithTheDepositIsCreditedByTheExcessLine)
{
    exec("INSERT INTO ZQChartOfAccount (Code, Name1, AccountGroup) VALUES ('2170', 'Customer over-payments', 2)");
    exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription) "
         "VALUES ('DEPX', 'Deposit with excess', 7, 'RV', 'Deposit received')");
    // Account, IsDebit and Condition. Going by the voucher expected below, IsDebit 0 gives a debit
    // line and 1 a credit line, the reverse of what the name suggests. The conditions pick the
    // amounts: 4 the cash, 1 the deposit before tax, 9 the excess.
    const char* lines[][3] = {{"1110", "0", "4"}, {"2150", "1", "1"}, {"2170", "1", "9"}};
    int n = 1;
    for (const auto& l : lines)
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('DEPX', ?, ?, ?, ?)",
             {n++, l[0], QString(l[1]).toInt(), QString(l[2]).toInt()});
    DepositRow d{"DP020"};
    d.beforeTax = 1000;
    d.cash = 1100;
    d.format = QStringLiteral("DEPX");
    saveDeposit(d);
    // Set in the table after the save and before the posting reads it. The 1100 in cash is then
    // covered by 1000 of deposit and 100 of excess.
    exec("UPDATE ZQARDeposit SET ExcessAmount1 = 100 WHERE DocNo = 'DP020'");
    ASSERT_EQ(postSaved("DP020", 1), ZQPostStatus::Posted) << lastError.toStdString();
    EXPECT_EQ(voucherLines("DP020", 5), QStringList({"1110 1100/0", "2150 0/1000", "2170 0/100"}));
    EXPECT_EQ(scalar("SELECT IsConfirm FROM ZQTrans WHERE DocNo = 'DP020'"), "1") << "balanced, so posted";
    expectLedgerSound("deposit with an over-payment");
}

TEST_P(DepositPostingTest, BankAmountWithoutABankBookWritesNoLine)
{
    DepositRow d{"DP010"};
    d.beforeTax = 300;
    d.bank = 300;
    saveDeposit(d);
    // Removes the payment rows, and with them the bank book that would give the bank line its
    // account. The 300 has no debit side then.
    exec("DELETE FROM ZQRecMoney");
    ASSERT_EQ(postSaved("DP010", 1), ZQPostStatus::Posted) << lastError.toStdString();
    EXPECT_EQ(voucherLines("DP010", 5), QStringList({"2150 0/300"}));
    EXPECT_EQ(scalar("SELECT IsConfirm FROM ZQTrans WHERE DocNo = 'DP010'"), "0") << "unbalanced, never posted";
    expectLedgerSound("unbalanced voucher");
}

TEST_P(DepositPostingTest, QueuedDepositsPostedInRunsAndOnlyPostedRowsLeaveTheQueue)
{
    // The deposits differ in one point each: a complete one, one without a format, one whose
    // format is incomplete, and a complete one from the special deposits' table.
    DepositRow good{"DQ001"};
    good.beforeTax = 100;
    good.cash = 100;
    saveDeposit(good);
    DepositRow noFormat{"DQ002"};
    noFormat.beforeTax = 50;
    noFormat.cash = 50;
    noFormat.format = "";
    saveDeposit(noFormat);
    DepositRow incomplete{"DQ003"};
    incomplete.beforeTax = 60;
    incomplete.cash = 60;
    incomplete.format = "NOBOOK";
    saveDeposit(incomplete);
    DepositRow special{"DS001"};
    special.beforeTax = 80;
    special.cash = 80;
    saveDeposit(special, "ZQARDepositSpecial");
    for (const char* no : {"DQ001", "DQ002", "DQ003"})
        ASSERT_EQ(postSaved(QString::fromLatin1(no), 0), ZQPostStatus::Queued);
    // Special deposits have a group and a source that differ, 40 and 38; the queue lists the
    // group, while the voucher is stored under the source.
    ASSERT_EQ(postSaved("DS001", 0, QString(), 40, 38), ZQPostStatus::Queued) << "special deposits queue like the others";
    // A row of a group that no routine posts, and one the dialog never lists.
    exec("INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup) VALUES ('BX1', 16, '2026/01/15', 16)");
    exec("INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup) VALUES ('OT1', 30, '2026/01/15', 30)");
    // Queueing alone writes no voucher.
    EXPECT_EQ(count("ZQTrans"), 0);

    std::vector<ZQQueueRow> rows;
    ASSERT_TRUE(ZQReadPostQueue(db(), rows));
    QStringList listed;
    for (const ZQQueueRow& r : rows)
        listed << QStringLiteral("%1:%2").arg(r.docNo).arg(r.glGroup);
    // Ordered by group before document number, so DS001 comes after BX1. OT1 is missing from the
    // list.
    EXPECT_EQ(listed, QStringList({"DQ001:5", "DQ002:5", "DQ003:5", "BX1:16", "DS001:40"}));
    // The count covers the whole table: the five listed rows and OT1.
    EXPECT_EQ(ZQCountPostQueue(db()), 6);

    std::vector<int> steps;
    // The rows are passed on as they were read, and all five are taken up: two posted and three
    // kept. The callback receives the number done so far, which has to reach the size of the list.
    const ZQQueueResult r = ZQProcessPostQueue(db(), rows, [&](int done, int) { steps.push_back(done); });
    EXPECT_EQ(r.posted, 2);
    EXPECT_EQ(r.kept, 3);
    EXPECT_EQ(steps.back(), int(rows.size()));
    // Each kept row has to be named in one problem, so that the user can find it.
    EXPECT_EQ(r.problems.filter("DQ002").size(), 1) << r.problems.join("; ").toStdString();
    EXPECT_EQ(r.problems.filter("DQ003").size(), 1);
    EXPECT_EQ(r.problems.filter("16").size(), 1);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'DQ001' AND Source = 5 AND IsConfirm = 1"), 1);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'DS001' AND Source = 38 AND IsConfirm = 1"), 1);
    EXPECT_EQ(scalar("SELECT IsPostGL FROM ZQARDepositSpecial WHERE DocNo = 'DS001'"), "1");
    QStringList waiting;
    CQRowset rs(&db());
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT DocNo FROM ZQGLPostque ORDER BY DocNo")));
    for (; !rs.IsEOF(); rs.FetchRow())
        waiting << rs.GetFieldValue(1);
    // The kept rows wait for another run, and OT1, which was not in the list, is not touched.
    EXPECT_EQ(waiting, QStringList({"BX1", "DQ002", "DQ003", "OT1"}));
    expectLedgerSound("after the queue");

    // Edited after it was posted, queued again and re-posted: one voucher, new amount.
    good.beforeTax = 120;
    good.cash = 120;
    saveDeposit(good);
    // The deposit carries its posted mark while it waits; the mark must not keep it from being
    // posted again.
    exec("UPDATE ZQARDeposit SET IsPostGL = 1 WHERE DocNo = 'DQ001'");
    ASSERT_EQ(postSaved("DQ001", 0), ZQPostStatus::Queued);
    ASSERT_TRUE(ZQReadPostQueue(db(), rows));
    // Only DQ001 is ticked, so the other waiting rows take no part in this run.
    for (ZQQueueRow& row : rows)
        row.checked = row.docNo == "DQ001";
    const ZQQueueResult again = ZQProcessPostQueue(db(), rows);
    EXPECT_EQ(again.posted, 1);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'DQ001'"), 1);
    EXPECT_EQ(scalar("SELECT Amount FROM ZQTrans WHERE DocNo = 'DQ001'").toDouble(), 120);
    expectLedgerSound("re-posted from the queue");
}

// Deposits posted from the queue sum into the period balances of their own
// lines' keys: a department of an account kept by department, none, another
// month; a voucher written unconfirmed sums into nothing; one posted again
// under another department leaves its old key.
TEST_P(DepositPostingTest, QueuedDepositsSumIntoTheBalancesOfTheirLinesKeys)
{
    struct Deposit {
        const char* no;
        const char* date;
        double amount;
        const char* depart;
    };
    // Saves and queues in one step; given a number used before, it saves that deposit again with
    // the new values. postSaved passes the same January date for all of them, so the February
    // balance below has to come from the deposit's own date.
    auto queue = [&](const Deposit& q) {
        DepositRow d{q.no};
        d.date = q.date;
        d.beforeTax = q.amount;
        d.cash = q.amount;
        d.depart = q.depart;
        saveDeposit(d);
        EXPECT_EQ(postSaved(d.docNo, 0), ZQPostStatus::Queued) << q.no;
    };
    // Returns nothing, as ASSERT_TRUE needs a void function; a failed read leaves only this
    // lambda, not the test.
    auto postQueue = [&](const char* step) {
        std::vector<ZQQueueRow> rows;
        ASSERT_TRUE(ZQReadPostQueue(db(), rows));
        const ZQQueueResult r = ZQProcessPostQueue(db(), rows);
        EXPECT_TRUE(r.problems.isEmpty()) << step << ": " << r.problems.join("; ").toStdString();
    };
    // The deposits account's balance rows as "month department credit; ...".
    auto balances = [&] {
        QStringList out;
        CQRowset rs(&db());
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT StartDate, COALESCE(DepartCode, '-') AS Depart, Credit FROM ZQPeriodBalance "
                                           "WHERE AccountCode = '2150' ORDER BY StartDate, Depart")));
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3")
                       .arg(rs.GetFieldValue("StartDate").trimmed().left(7), rs.GetFieldValue("Depart").trimmed())
                       .arg(rs.GetFieldValueDouble("Credit", 2));
        return out.join(QStringLiteral("; ")).toStdString();
    };

    // DQ101 and DQ104 share the key January and D1, and add up to 100 + 5 = 105. The other two
    // have a key each.
    const Deposit fresh[] = {{"DQ101", "2026/01/15", 100, "D1"},
                             {"DQ102", "2026/02/10", 40, "D1"},
                             {"DQ103", "2026/01/20", 70, ""},
                             {"DQ104", "2026/01/25", 5, "D1"}};
    for (const Deposit& d : fresh)
        queue(d);
    postQueue("new numbers");
    EXPECT_EQ(balances(), "2026/01 - 70; 2026/01 D1 105; 2026/02 D1 40");
    expectLedgerSound("new numbers posted from the queue");

    // With AutoPostGL off the voucher is written but not confirmed, so its 30 must not show in any
    // balance.
    exec("UPDATE ZQConfigurations SET AutoPostGL = 0");
    queue({"DQ105", "2026/01/25", 30, "D2"});
    postQueue("unconfirmed");
    EXPECT_EQ(count("ZQTrans", "DocNo = 'DQ105' AND IsConfirm = 0"), 1);
    exec("UPDATE ZQConfigurations SET AutoPostGL = 1");
    // DQ101 moves from D1 to D2: January D1 falls from 105 to 5 and D2 gets 100. D2 would read 130
    // if the unconfirmed DQ105 were counted.
    queue({"DQ101", "2026/01/15", 100, "D2"});
    postQueue("posted again");
    EXPECT_EQ(balances(), "2026/01 - 70; 2026/01 D1 5; 2026/01 D2 100; 2026/02 D1 40");
    expectLedgerSound("posted again under another department");
}

// One deposit of the run can be posted and the other cannot; the failure must undo its own voucher
// only.
TEST_P(DepositPostingTest, AFailingRunKeepsItsRowsAndLeavesNothingHalfWritten)
{
    DepositRow a{"DF001"};
    a.beforeTax = 100;
    a.cash = 100;
    saveDeposit(a);
    DepositRow b{"DF002"};
    b.beforeTax = 200;
    b.cash = 200;
    saveDeposit(b);
    for (const char* no : {"DF001", "DF002"})
        ASSERT_EQ(postSaved(QString::fromLatin1(no), 0), ZQPostStatus::Queued);
    // The second deposit's voucher cannot be written: its cheque line breaks a
    // rule of the database that nothing else breaks.
    exec("CREATE UNIQUE INDEX ZQTest_NoDF002 ON ZQGLChq (DocNo)");
    exec("INSERT INTO ZQGLChq (DocNo, BookCode, Source) VALUES ('DF002', 'XX', 99)");
    // The deposit itself gets no cheque total; the payment row added below is what makes the
    // posting write a cheque.
    exec("UPDATE ZQARDeposit SET SumChqAmount = 0 WHERE DocNo = 'DF002'");
    exec("INSERT INTO ZQRecMoney (DocNo, SaveFrom, LineNumber, PaymentType, RefNo, PayAmount) "
         "VALUES ('DF002', 0, 9, 2, 'CQ-1', 1)");
    std::vector<ZQQueueRow> rows;
    ASSERT_TRUE(ZQReadPostQueue(db(), rows));
    const ZQQueueResult r = ZQProcessPostQueue(db(), rows);
    EXPECT_EQ(r.posted, 1);
    EXPECT_EQ(r.kept, 1);
    EXPECT_EQ(r.problems.filter("DF002").size(), 1) << r.problems.join("; ").toStdString();
    // Neither header nor lines remain, although the failure comes from a third table, so the
    // document is written as a whole or not at all.
    EXPECT_EQ(count("ZQTrans", "DocNo = 'DF002'"), 0);
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'DF002'"), 0) << "no lines without their header";
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'DF002'"), 1);
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'DF001'"), 0);
    // Source 99 marks the row made up for this test; it belongs to no voucher, so it goes before
    // the ledger is checked.
    exec("DELETE FROM ZQGLChq WHERE Source = 99");
    expectLedgerSound("after the failed run");
}

TEST_P(DepositPostingTest, TheDaemonsPassPostsWhatWaitsAndKeepsTheRest)
{
    DepositRow good{"DW001"};
    good.beforeTax = 200;
    good.cash = 200;
    saveDeposit(good);
    DepositRow incomplete{"DW002"};
    incomplete.beforeTax = 50;
    incomplete.cash = 50;
    incomplete.format = "NOBOOK";
    saveDeposit(incomplete);
    // The rows are put into the queue directly, as the pass reads the table itself and is given no
    // list.
    for (const char* no : {"DW001", "DW002"})
        exec("INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup) VALUES (?, 5, '2026/01/15', 5)", {no});
    EXPECT_EQ(ZQProcessWaitingQueue(db()).posted, 1);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'DW001' AND Source = 5"), 1);
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'DW001'"), 0);
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'DW002'"), 1) << "a document that cannot be posted waits";
    // A second pass tries DW002 again and keeps it again; DW001 has left the queue and so is not
    // posted twice.
    const ZQQueueResult again = ZQProcessWaitingQueue(db());
    EXPECT_EQ(again.posted, 0);
    EXPECT_EQ(again.kept, 1);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'DW001'"), 1);
    expectLedgerSound("after the daemon's passes");
}

// Without this line the TEST_P bodies of this suite would not run.
ZQ_INSTANTIATE_DB_TEST(DepositPostingTest);
