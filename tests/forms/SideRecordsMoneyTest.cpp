// Money lines: the rows stored, and the registers they move (bank books,
// petty cash, received and paid cheques, card charges), on save and undo.

#include "SideRecordsTest.h"
#include "ZQSideDeposits.h"
#include "ZQSideMoneyLines.h"
#include "ZQTexts.h"

// Runs the money-line service against a real database and checks both the stored lines and the
// registers they move. A test fills MoneyList, saves it through saveReceipt or savePayment in one
// unit, then reads the tables, and often re-saves or undoes the document to see the balances
// return. A successful receipt save empties the list, so an edit has to load the stored lines
// before saving again, while the pay side keeps its list. Expected figures start from the balances
// set in SetUp: 10000 in BK1, 0 in BK2 and 500 in PC1.
class SideRecordsMoney : public SideRecordsDb {
protected:
    void SetUp() override
    {
        SideRecordsDb::SetUp();
        // The base may have skipped or failed, which does not stop this function by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQBankBook (BookNo, Name, Balance) VALUES ('BK1', 'main', 10000), ('BK2', 'second', 0)");
        exec("INSERT INTO ZQPettyCash (Code, Name, Balance) VALUES ('PC1', 'shop', 500)");
    }
    // The type decides what ref means: 0 is cash with no reference, 1 a card number, 2 a cheque
    // number, 3 a bank book and 4 a petty cash code. Other fields keep their defaults, and tests
    // set those they need.
    static _MONEYREC_LIST line(int type, const QString& ref, double amount)
    {
        _MONEYREC_LIST r;
        r.PaymentType = type;
        r.RefNo = ref;
        r.PayAmount = amount;
        return r;
    }
    // An empty key saves a new document; a filled one names the stored document that this save
    // replaces, which may carry the same number as no. The service is passed by reference because
    // the save changes its list.
    bool saveReceipt(ZQSideMoneyLines& m, const QString& key, const QString& no)
    {
        return inUnit([&] { return m.SaveRecMoneyList(2, key, no, "2026/05/01", "C001", "THB", 1, "D1", "S01", "P1"); });
    }
    bool savePayment(ZQSideMoneyLines& m, const QString& key, const QString& no)
    {
        return inUnit([&] { return m.SavePayMoneyList(2, key, no, "2026/05/01", "V001", "THB", 1, "D1", "P1"); });
    }
    double book(const char* no) { return num("SELECT Balance FROM ZQBankBook WHERE BookNo = ?", {QString::fromLatin1(no)}); }
};

TEST_P(SideRecordsMoney, ReceiptCashLessChangeTransferAndPettyCash)
{
    ZQSideMoneyLines m(ctx);
    // Cash of 1000 less 50 change is stored as 950, the transfer brings BK1 to 10500 and the petty
    // cash line brings PC1 to 550.
    m.MoneyList = {line(0, "", 1000), line(3, "BK1", 500), line(4, "PC1", 50), line(0, "", 0)};
    m.ChangeAmount = 50;
    ASSERT_TRUE(saveReceipt(m, "", "RE1"));
    EXPECT_TRUE(m.MoneyList.isEmpty());
    EXPECT_EQ(m.ChangeAmount, 0.0);
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'RE1'"), 3); // the line of 0 is not stored
    EXPECT_EQ(num("SELECT PayAmount FROM ZQRecMoney WHERE PaymentType = 0"), 950.0);
    EXPECT_EQ(num("SELECT ChangeAmount FROM ZQRecMoney WHERE PaymentType = 0"), 50.0);
    // The line was given no description, so the service fills one in from the text resources.
    EXPECT_EQ(scalar("SELECT MyDescription FROM ZQRecMoney WHERE PaymentType = 0"), ZQRes("RECEIPT_PAY"));
    EXPECT_EQ(scalar("SELECT SaleCode FROM ZQRecMoney WHERE PaymentType = 3"), "S01");
    EXPECT_EQ(book("BK1"), 10500.0);
    EXPECT_EQ(num("SELECT Balance FROM ZQPettyCash WHERE Code = 'PC1'"), 550.0);

    // Re-saving the loaded lines under a new number moves nothing twice.
    ASSERT_TRUE(m.LoadRecMoneyList(2, "RE1"));
    ASSERT_EQ(m.MoneyList.size(), 3);
    // With key RE1 the old 500 is taken out of BK1 and the new 500 put in, leaving 10500; adding
    // without taking back would give 11000.
    ASSERT_TRUE(saveReceipt(m, "RE1", "RE2"));
    EXPECT_EQ(book("BK1"), 10500.0);
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'RE1'"), 0);
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'RE2'"), 3);

    // Undo is given just the source and number. The save has emptied the list, so the amounts to
    // take back must come from the stored rows.
    ASSERT_TRUE(inUnit([&] { return m.UndoRecMoney(2, "RE2"); }));
    EXPECT_EQ(book("BK1"), 10000.0);
    EXPECT_EQ(num("SELECT Balance FROM ZQPettyCash WHERE Code = 'PC1'"), 500.0);
    EXPECT_EQ(count("ZQRecMoney"), 0);
}

TEST_P(SideRecordsMoney, ReceivedChequeUsedInPartAndInFull)
{
    ZQSideMoneyLines m(ctx);
    _MONEYREC_LIST part = line(2, "CHQ-1", 4000);
    // The cheque is worth more than this receipt uses: it is registered at 10000 with 10000 - 4000
    // = 6000 left, and its use status becomes 1.
    part.ChqTotalAmount = 10000;
    part.BankCode = "BBL";
    part.BankBranchCode = "SILOM";
    part.RefDate = "2026/06/30";
    // No total is set here, so the cheque is registered at the amount paid, 2500, and its use
    // status stays 0.
    _MONEYREC_LIST whole = line(2, "CHQ-2", 2500);
    whole.BankCode = "KBANK";
    m.MoneyList = {part, whole};
    ASSERT_TRUE(saveReceipt(m, "", "RE5"));
    EXPECT_EQ(num("SELECT Amount FROM ZQChqIn WHERE ChqNumber = 'CHQ-1'"), 10000.0);
    EXPECT_EQ(num("SELECT Balance FROM ZQChqIn WHERE ChqNumber = 'CHQ-1'"), 6000.0);
    EXPECT_EQ(scalar("SELECT ChqUseStatus FROM ZQChqIn WHERE ChqNumber = 'CHQ-1'"), "1");
    EXPECT_EQ(scalar("SELECT DueDate FROM ZQChqIn WHERE ChqNumber = 'CHQ-1'"), "2026/06/30");
    EXPECT_EQ(scalar("SELECT ArCode FROM ZQChqIn WHERE ChqNumber = 'CHQ-1'"), "C001");
    EXPECT_EQ(num("SELECT Amount FROM ZQChqIn WHERE ChqNumber = 'CHQ-2'"), 2500.0);
    EXPECT_EQ(scalar("SELECT ChqUseStatus FROM ZQChqIn WHERE ChqNumber = 'CHQ-2'"), "0");

    // A second receipt takes 3,000 of the registered cheque's balance.
    _MONEYREC_LIST use = line(2, "CHQ-1", 3000);
    // Marks the line as drawing on a cheque already in the register, so the save lowers its
    // balance from 6000 to 3000 instead of registering it anew.
    use.PayChqState = 1;
    use.BankCode = "BBL";
    use.BankBranchCode = "SILOM";
    m.MoneyList = {use};
    ASSERT_TRUE(saveReceipt(m, "", "RE6"));
    EXPECT_EQ(num("SELECT Balance FROM ZQChqIn WHERE ChqNumber = 'CHQ-1'"), 3000.0);
    ASSERT_TRUE(m.LoadRecMoneyList(2, "RE6"));
    // The stored 3000 is given back before it is taken again: 3000 + 3000 - 3000. Without the
    // give-back the balance would fall to 0.
    ASSERT_TRUE(saveReceipt(m, "RE6", "RE6")); // unchanged re-save
    EXPECT_EQ(num("SELECT Balance FROM ZQChqIn WHERE ChqNumber = 'CHQ-1'"), 3000.0);

    // Undo of the using receipt gives the 3,000 back; of the registering one removes the cheques.
    ASSERT_TRUE(inUnit([&] { return m.UndoRecMoney(2, "RE6"); }));
    EXPECT_EQ(num("SELECT Balance FROM ZQChqIn WHERE ChqNumber = 'CHQ-1'"), 6000.0);
    // The registering receipt is undone last, after the use by RE6 has been given back, and its
    // undo deletes both CHQ-1 and CHQ-2.
    ASSERT_TRUE(inUnit([&] { return m.UndoRecMoney(2, "RE5"); }));
    EXPECT_EQ(count("ZQChqIn"), 0);
}

TEST_P(SideRecordsMoney, CancelKeepsRegisteredChequeWithFullBalance)
{
    ZQSideMoneyLines m(ctx);
    _MONEYREC_LIST part = line(2, "CHQ-7", 4000);
    part.ChqTotalAmount = 10000;
    part.BankCode = "BBL";
    m.MoneyList = {part};
    ASSERT_TRUE(saveReceipt(m, "", "RE7"));
    // With this flag the undo keeps the register row and returns the used part, 6000 + 4000 =
    // 10000; with 0, as in the test above, the row is deleted.
    m.KeepChequesOnUndo = 1;
    ASSERT_TRUE(inUnit([&] { return m.UndoRecMoney(2, "RE7"); }));
    m.KeepChequesOnUndo = 0;
    EXPECT_EQ(count("ZQChqIn"), 1);
    EXPECT_EQ(num("SELECT Balance FROM ZQChqIn WHERE ChqNumber = 'CHQ-7'"), 10000.0);
}

TEST_P(SideRecordsMoney, RemovedAndZeroedLinesLeaveNoRows)
{
    ZQSideMoneyLines m(ctx);
    _MONEYREC_LIST chq = line(2, "CHQ-9", 700);
    chq.BankCode = "SCB";
    _MONEYREC_LIST card = line(1, "4111", 300);
    // The card register stores this total, the 300 paid plus the charge of 9, not the amount of
    // the line.
    card.ChqTotalAmount = 309;
    card.BankCode = "SCB";
    card.CreditType = "VISA";
    card.ChargeAmount = 9;
    m.MoneyList = {chq, card, line(3, "BK1", 200)};
    ASSERT_TRUE(saveReceipt(m, "", "RE8"));
    EXPECT_EQ(count("ZQCreditCard", "DocNo = 'RE8'"), 1);
    EXPECT_EQ(num("SELECT Amount FROM ZQCreditCard"), 309.0);
    EXPECT_EQ(scalar("SELECT CreditType FROM ZQCreditCard"), "VISA");
    EXPECT_EQ(book("BK1"), 10200.0);

    ASSERT_TRUE(m.LoadRecMoneyList(2, "RE8"));
    ASSERT_EQ(m.MoneyList.size(), 3);
    // The edits below go by index, so they depend on the lines loading in the order they were
    // saved: cheque, card, transfer.
    EXPECT_EQ(m.MoneyList[1].CreditType, "VISA");
    EXPECT_TRUE(m.MoneyList[0].CreditType.isEmpty());
    m.MoneyList[0].IsDeleted = 1;       // the cheque removed in the dialog
    m.MoneyList[1].RefNo = "4222";      // the card number corrected
    m.MoneyList[2].PayAmount = 0;       // the transfer zeroed
    // Three kinds of edit meet in one save. The deleted cheque leaves the register, the card row
    // is replaced under its new number, and the zeroed transfer takes its 200 back out of BK1, so
    // one money row remains.
    ASSERT_TRUE(saveReceipt(m, "RE8", "RE8"));
    EXPECT_EQ(count("ZQChqIn"), 0);
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'RE8'"), 1);
    EXPECT_EQ(count("ZQCreditCard"), 1); // the stale row of the old number is gone
    EXPECT_EQ(scalar("SELECT CreditCardNo FROM ZQCreditCard"), "4222");
    EXPECT_EQ(book("BK1"), 10000.0);
}

TEST_P(SideRecordsMoney, PaidChequesAreSavedAndUndoneByNumberAndBook)
{
    // Two paid cheques share a number and bank but are drawn on different books.
    ZQSideMoneyLines other(ctx);
    // Saved first, this cheque is the bystander: undoing PV1 must leave it alone although its
    // number and bank are the same.
    _MONEYREC_LIST c2 = line(2, "000123", 900);
    c2.BankCode = "BBL";
    c2.BookNo = "BK2";
    other.MoneyList = {c2};
    ASSERT_TRUE(savePayment(other, "", "PV2"));

    ZQSideMoneyLines m(ctx);
    _MONEYREC_LIST c1 = line(2, "000123", 1500);
    c1.BankCode = "BBL";
    c1.BookNo = "BK1";
    m.MoneyList = {c1, line(3, "BK1", 400)};
    ASSERT_TRUE(savePayment(m, "", "PV1"));
    EXPECT_EQ(m.MoneyList.size(), 2); // the pay side keeps its list
    EXPECT_EQ(count("ZQChqOut"), 2);
    EXPECT_EQ(scalar("SELECT ApCode FROM ZQChqOut WHERE BookNo = 'BK1'"), "V001");
    EXPECT_EQ(scalar("SELECT Status FROM ZQChqOut WHERE BookNo = 'BK1'"), "0");
    // The transfer alone moves the book, 10000 - 400. The cheque of 1500 goes into the register
    // with status 0 and does not lower the balance.
    EXPECT_EQ(book("BK1"), 9600.0);
    EXPECT_EQ(scalar("SELECT MyDescription FROM ZQPayMoney WHERE PaymentType = 3"), ZQRes("42006"));

    ASSERT_TRUE(inUnit([&] { return m.UndoPayMoney(2, "PV1"); }));
    EXPECT_EQ(count("ZQChqOut"), 1);
    EXPECT_EQ(scalar("SELECT BookNo FROM ZQChqOut"), "BK2");
    EXPECT_EQ(book("BK1"), 10000.0);
    EXPECT_EQ(count("ZQPayMoney", "DocNo = 'PV1'"), 0);
}

TEST_P(SideRecordsMoney, UndoDeletesNothingWhenABalanceCannotBeTakenBack)
{
    ZQSideMoneyLines m(ctx);
    m.MoneyList = {line(0, "", 100), line(3, "BK1", 500)};
    ASSERT_TRUE(saveReceipt(m, "", "RE9"));
    EXPECT_EQ(book("BK1"), 10500.0);
    // The bank book is gone meanwhile: its balance cannot be taken back.
    exec("DELETE FROM ZQBankBook WHERE BookNo = 'BK1'");
    TRACEERR_OFF;
    // The transfer's 500 has no book to come out of, so the undo returns false. Both rows must
    // survive, the cash line too, or the document would lose its record of money still counted.
    EXPECT_FALSE(inUnit([&] { return m.UndoRecMoney(2, "RE9"); }));
    TRACEERR_ON;
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'RE9'"), 2);
}

TEST_P(SideRecordsMoney, SaveFailingInItsLastEffectLeavesNothing)
{
    ZQSideMoneyLines m(ctx);
    _MONEYREC_LIST chq = line(2, "CHQ-X", 800);
    chq.BankCode = "BBL";
    // The valid cheque stands beside a transfer to an unknown book, so a save that was not undone
    // as a whole would leave a cheque row behind.
    m.MoneyList = {chq, line(3, "NO-SUCH-BOOK", 100)};
    TRACEERR_OFF;
    EXPECT_FALSE(saveReceipt(m, "", "RE10"));
    TRACEERR_ON;
    EXPECT_EQ(m.MoneyList.size(), 2); // kept for another try
    EXPECT_EQ(count("ZQRecMoney"), 0);
    EXPECT_EQ(count("ZQChqIn"), 0);
}

TEST_P(SideRecordsMoney, PaymentPreparationMovesNoBalance)
{
    ZQSideMoneyLines m(ctx);
    _MONEYREC_LIST chq = line(2, "P-77", 1200);
    chq.BankCode = "BBL";
    chq.BookNo = "BK1";
    // A typed text is not kept for this line; the check below expects the resource text in its
    // place.
    chq.MyDescription = "typed";
    m.MoneyList = {chq, line(3, "BK1", 300)};
    // A preparation writes to ZQPayMoney2 and registers its cheque with status 3. The transfer of
    // 300 is stored but BK1 stays at 10000, so the undo has no balance to return either.
    ASSERT_TRUE(inUnit([&] { return m.SavePayMoney2List(2, "", "PP1", "2026/05/02", "V001", "", 0, "", ""); }));
    EXPECT_EQ(book("BK1"), 10000.0);
    EXPECT_EQ(scalar("SELECT Status FROM ZQChqOut WHERE ChqNumber = 'P-77'"), "3");
    EXPECT_EQ(scalar("SELECT MyDescription FROM ZQPayMoney2 WHERE PaymentType = 2"), ZQRes("40010"));
    ZQSideMoneyLines l(ctx);
    ASSERT_TRUE(l.LoadPayMoney2List(2, "PP1"));
    ASSERT_EQ(l.MoneyList.size(), 2);
    EXPECT_EQ(l.MoneyList[0].BookNo, "BK1");
    ASSERT_TRUE(inUnit([&] { return l.UndoPayMoney2(2, "PP1"); }));
    EXPECT_EQ(count("ZQChqOut"), 0);
    EXPECT_EQ(count("ZQPayMoney2"), 0);
    EXPECT_EQ(book("BK1"), 10000.0);
}

TEST_P(SideRecordsMoney, BalanceCheckAndChequesOnHand)
{
    ZQSideMoneyLines m(ctx);
    m.SumCashAmount = 600;
    m.SumChqAmount = 400;
    m.ExcessAmount1 = 50; // over-payment setting off: not counted
    // The charge is left out of the sum as well: 600 + 400 matches 1000 with neither the 9 nor the
    // 50. The check also resets ExcessAmount1 to 0, so calling it changes the service.
    m.ChargeAmount = 9;
    EXPECT_EQ(m.IsPaymentBalanced(0, 1000.0), 1);
    EXPECT_EQ(m.ExcessAmount1, 0.0);
    ctx.IncomePayOther = true;
    // Other income counts on opposite sides by mode: in mode 0 the 1000 paid covers 900 + 100, in
    // mode 1 the 1000 + 100 covers 1100. A difference of 0.01 is already refused.
    m.OtherIncome = 100;
    EXPECT_EQ(m.IsPaymentBalanced(0, 900.0), 1);
    EXPECT_EQ(m.IsPaymentBalanced(1, 1100.0), 1);
    EXPECT_EQ(m.IsPaymentBalanced(1, 1100.01), 0);

    exec("INSERT INTO ZQAR (Code, ChqOnHand) VALUES ('C001', 100)");
    ASSERT_TRUE(inUnit([&] { return m.UpdateChqOnHand(0, "C001", 250, 1); }));
    // A negative amount is ignored rather than turned round by the -1, and so is 0; both calls
    // still succeed. The result is 100 + 250 = 350, where applying -40 times -1 would give 390.
    ASSERT_TRUE(inUnit([&] { return m.UpdateChqOnHand(0, "C001", -40, -1); }));
    ASSERT_TRUE(inUnit([&] { return m.UpdateChqOnHand(0, "C001", 0, 1); }));
    EXPECT_EQ(num("SELECT ChqOnHand FROM ZQAR WHERE Code = 'C001'"), 350.0);
}

// A TEST_P runs only through an instantiation of its suite. GoogleTest expands these when it
// registers the tests at start-up, so the tests defined below this line are covered too.
ZQ_INSTANTIATE_DB_TEST(SideRecordsMoney);

TEST_P(SideRecordsMoney, ChequeHeldByAnotherLiveDocumentIsRefusedAndOneFreedByACancelIsTaken)
{
    struct Case {
        const char* name;
        bool receive;
        int heldStatus; // the register row's Status under its document
        bool taken;
    };
    // The status of the existing row decides. Status 0 blocks the cheque in both registers, 4
    // frees a received one, and 2 or 3 frees a paid one.
    const Case cases[] = {
        {"received, held by a live receipt", true, 0, false},
        {"received, its receipt cancelled", true, 4, true},
        {"paid, held by a live payment", false, 0, false},
        {"paid, its payment cancelled", false, 2, true},
        {"paid, written by a payment preparation", false, 3, true},
    };
    QStringList refusals;
    // The service reports a refusal through this callback. The lambda holds refusals by reference,
    // so the list must outlive the saves, and it is cleared for each case.
    ctx.Refuse = [&](const QString& m) { refusals << m; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refusals.clear();
        const QString reg = c.receive ? QStringLiteral("ZQChqIn") : QStringLiteral("ZQChqOut");
        exec(QStringLiteral("DELETE FROM %1").arg(reg));
        // The row belongs to document OLD and agrees with the line below in number, bank and book,
        // so the new save meets it as the same cheque.
        exec(QStringLiteral("INSERT INTO %1 (ChqNumber, BankCode, BankBranchCode, BookNo, DocNo, SaveFrom, Amount, Status)"
                            " VALUES ('Q-1', 'BBL', '', 'BK1', 'OLD', 2, 700, ?)")
                 .arg(reg),
             {c.heldStatus});
        ZQSideMoneyLines m(ctx);
        _MONEYREC_LIST chq = line(2, "Q-1", 700);
        chq.BankCode = "BBL";
        chq.BookNo = "BK1";
        m.MoneyList = {chq};
        const bool saved = c.receive ? saveReceipt(m, "", "NEW") : savePayment(m, "", "NEW");
        EXPECT_EQ(saved, c.taken);
        EXPECT_EQ(refusals, c.taken ? QStringList() : QStringList{QStringLiteral("Chq Duplicate")});
        EXPECT_EQ(count(reg), 1) << "one row per cheque";
        // A freed cheque changes hands in its existing row: the count stays 1 and the document
        // becomes NEW. A refused one still belongs to OLD.
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocNo FROM %1").arg(reg)), c.taken ? "NEW" : "OLD");
        EXPECT_EQ(count(c.receive ? "ZQRecMoney" : "ZQPayMoney"), c.taken ? 1 : 0);
        // The list is empty just after a receipt that was taken; a payment keeps its line even
        // when saved.
        EXPECT_EQ(m.MoneyList.size(), c.taken && c.receive ? 0 : 1) << "a refused save keeps the lines";
        // The next case counts the whole money table, so rows of this one must go first.
        exec(c.receive ? "DELETE FROM ZQRecMoney" : "DELETE FROM ZQPayMoney");
    }
}

// The order of the invoice's edit: the stored money and deposit uses taken
// back and deleted first, then the loaded lists saved: every line is stored
// again, and every balance moves once.
TEST_P(SideRecordsMoney, LinesWhoseStoredRowsWereTakenBackFirstAreStoredAgain)
{
    exec("INSERT INTO ZQARDeposit (DocNo, BillBalance) VALUES ('DP1', 1000)");
    ZQSideMoneyLines m(ctx);
    ZQSideDeposits d(ctx);
    m.MoneyList = {line(0, "", 100), line(3, "BK1", 500)};
    d.DepositList = {_DEPOSIT_LIST("DP1", "used", 1000, 300, 0, 300, 1, 1, 0, 0, 0, -1, "R-1")};
    ASSERT_TRUE(inUnit([&] { return m.SaveRecMoneyList(2, "", "RE1", "2026/05/01", "C001", "THB", 1, "D1", "S01", "P1")
                                    && d.SaveARDepositUse("", "RE1", "2026/05/01"); }));
    ASSERT_EQ(book("BK1"), 10500.0);
    ASSERT_EQ(num("SELECT BillBalance FROM ZQARDeposit"), 700.0);
    ZQSideMoneyLines again(ctx);
    ZQSideDeposits uses(ctx);
    ASSERT_TRUE(again.LoadRecMoneyList(2, "RE1"));
    ASSERT_TRUE(uses.LoadARDepositUse("RE1"));
    // Changes one amount between load and save, so the final balance shows whether the old or the
    // new figure was used.
    again.MoneyList[1].PayAmount = 600;
    // The save still gets key RE1 although the undo has deleted its rows, so it must insert the
    // loaded lines and take nothing back itself. BK1 goes 10500 - 500 + 600 = 10600; a second
    // take-back would give 10100. The deposit goes 700 + 300 - 300 = 700.
    ASSERT_TRUE(inUnit([&] {
        return again.UndoRecMoney(2, "RE1") && uses.UndoARDepositUse("RE1")
               && again.SaveRecMoneyList(2, "RE1", "RE1", "2026/05/01", "C001", "THB", 1, "D1", "S01", "P1")
               && uses.SaveARDepositUse("RE1", "RE1", "2026/05/01");
    }));
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'RE1'"), 2);
    EXPECT_EQ(num("SELECT PayAmount FROM ZQRecMoney WHERE PaymentType = 3"), 600.0);
    EXPECT_EQ(book("BK1"), 10600.0);
    EXPECT_EQ(count("ZQARDepositUse", "DocNo = 'RE1'"), 1);
    EXPECT_EQ(num("SELECT BillBalance FROM ZQARDeposit"), 700.0);
}
