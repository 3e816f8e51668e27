// The other income and other expenses vouchers as a cashier keys them: the
// ledger lines typed into the grid, the money received by transfer into a
// bank book or paid from a petty-cash fund, saved, edited, cancelled and
// deleted; the voucher of its source in the chosen journal book, the money
// lines, the books and funds moved by them as the recalculation counts, the
// advance request an expense settles, and what refuses a save.

#include "BankFixture.h"
#include "CCASHFrmOtherVouchers.h"
#include "CBRunningEdit.h"
#include "CCASHFrmIssueOtherExpense2.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <algorithm>
#include <functional>

#include <memory>

namespace {

using O = CCASHFrmOtherIncome;

// Money reaches the form in two ways here. receiveByTransfer goes through the dialog and serves
// the test whose saves must succeed; received writes the list and total directly and serves the
// refusal cases, where the amount may be wrong on purpose.
class OtherIncomeTest : public BankFixture {
protected:
    void SetUp() override
    {
        BankFixture::SetUp();
        // A skipped or failed base SetUp still returns here, and form then stays null.
        if (IsSkipped() || HasFatalFailure())
            return;
        form = std::make_unique<O>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        // Destroyed first, so the form never outlives what the base fixture set up.
        form.reset();
        BankFixture::TearDown();
    }
    // Lines typed as "account debit credit".
    void lines(const QStringList& typed)
    {
        CBInputListWnd* g = form->Grid();
        for (const QString& l : typed) {
            const QStringList p = l.split(QLatin1Char(' '));
            // The next free row, asked for again on each turn because the line typed before has
            // filled one.
            const int row = g->GetRecordCount();
            typeCell(g, ZQVoucherLineGrid::ColAccount, row, p[0]);
            // A side given as "0" is left untouched, so "4210 0 1000" types only the account and
            // the credit.
            if (p[1] != QLatin1String("0"))
                typeCell(g, ZQVoucherLineGrid::ColDebit, row, p[1]);
            if (p[2] != QLatin1String("0"))
                typeCell(g, ZQVoucherLineGrid::ColCredit, row, p[2]);
        }
    }
    // What the receive-money dialog leaves after a transfer into a book: the
    // transfer line it shows changed, or a new one.
    void received(const char* book, double amount)
    {
        _MONEYREC_LIST* line = nullptr;
        // Runs to the end without a break: if the list held two transfer lines, the later one
        // would be changed. The loop variable is a reference so that line points at the stored
        // entry.
        for (_MONEYREC_LIST& r : form->MoneyList)
            if (r.PaymentType == 3)
                line = &r;
        if (!line) {
            form->MoneyList.append(_MONEYREC_LIST());
            // The pointer is fetched after the append, since growing the list may move its
            // entries.
            line = &form->MoneyList.last();
            line->PaymentType = 3;
        }
        line->RefNo = QString::fromLatin1(book);
        line->PayAmount = amount;
        // The total is kept equal to the one transfer line by hand, because the dialog that would
        // do so is not opened.
        form->SumBankAmount = amount;
    }
    // The money typed into the receive-money dialog (F7): a transfer into a book.
    void receiveByTransfer(const char* book, const char* amount)
    {
        // The answers go by position, the amount second and the book third, and must be waiting
        // before F7 opens the dialog.
        answerMoney({QStringLiteral("0"), QString::fromLatin1(amount), QString::fromLatin1(book)});
        // A fatal assertion in a helper leaves only the helper; the test goes on, and its later
        // checks of save and balance would fail too.
        ASSERT_TRUE(form->OnKey(Qt::Key_F7, Qt::NoModifier));
    }
    // Fills the header alone; lines and money are given separately, so a test can make them
    // disagree.
    void key(const QString& no)
    {
        form->SetDlgItemText(O::IDC_DOCNO, no);
        // A Buddhist Era year: 2569 less 543 is 2026.
        form->GetDlgItemT<CBMergeEdit>(O::IDC_DOCDATE)->SetData(QStringLiteral("12/03/2569"));
        form->GetDlgItemT<CBMergeEdit>(O::IDC_GLBOOK)->SetComboData(QStringLiteral("CB"));
        form->SetDlgItemText(O::IDC_DESCRIPTION, QStringLiteral("interest"));
    }
    std::unique_ptr<O> form;
};

TEST_P(OtherIncomeTest, VoucherSavedEditedCancelledAndDeletedMovesTheBookByItsMoneyLines)
{
    ZQScriptedUi ui;
    key(QStringLiteral("OI-1"));
    lines({"1121 1000 0", "4210 0 1000"});
    // The total follows the typing, before anything is saved.
    EXPECT_EQ(form->GetDlgItemText(O::IDC_SUM_DEBIT), "1,000.00");
    EXPECT_EQ(form->Grid()->GetData(ZQVoucherLineGrid::ColName, 1), "Interest received");
    // Typed with a thousands separator, which must still be read as 1000.
    receiveByTransfer("A-100", "1,000");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(voucherLines(QStringLiteral("OI-1"), 19), QStringList({"CB 1121 1000/0", "CB 4210 0/1000"}));
    EXPECT_EQ(scalar("SELECT Amount FROM ZQTrans WHERE DocNo = 'OI-1' AND Source = 19").toDouble(), 1000.0);
    EXPECT_EQ(scalar("SELECT NetAmount FROM ZQOtherIncome WHERE DocNo = 'OI-1'").toDouble(), 1000.0);
    EXPECT_EQ(scalar("SELECT SumBankAmount FROM ZQOtherIncome WHERE DocNo = 'OI-1'").toDouble(), 1000.0);
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'OI-1' AND SaveFrom = 3 AND PaymentType = 3"), 1);
    EXPECT_EQ(balance("A-100"), 1000.0);
    expectBooksSound("saved");

    // Edited: 800 into the savings book, the lines changed to match.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("OI-1")), 1);
    // The next calls address rows 0 and 1 by number, so both lines must have come back from the
    // load.
    ASSERT_EQ(form->Grid()->GetRecordCount(), 2);
    CBInputListWnd* g = form->Grid();
    typeCell(g, ZQVoucherLineGrid::ColAccount, 0, "1122");
    typeCell(g, ZQVoucherLineGrid::ColDebit, 0, "800");
    typeCell(g, ZQVoucherLineGrid::ColCredit, 1, "800");
    // The transfer must be replaced, not joined by a second one: after the save A-100 is back at 0
    // and B-200 holds 800.
    receiveByTransfer("B-200", "800");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(voucherLines(QStringLiteral("OI-1"), 19), QStringList({"CB 1122 800/0", "CB 4210 0/800"}));
    EXPECT_EQ(balance("A-100"), 0.0);
    EXPECT_EQ(balance("B-200"), 800.0);
    expectBooksSound("edited");

    // Cancelled: the money goes back out of the book; header and voucher stay, marked.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("OI-1")), 1);
    // The cancel wants the word YES typed, while the delete further down takes a plain Yes button.
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQOtherIncome WHERE DocNo = 'OI-1'"), "1");
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQTrans WHERE DocNo = 'OI-1' AND Source = 19"), "1");
    // The cancelled voucher keeps its ZQTrans row but none of its ledger lines.
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'OI-1'"), 0);
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'OI-1'"), 0);
    EXPECT_EQ(balance("B-200"), 0.0);
    expectBooksSound("cancelled");

    // Another saved, then deleted: nothing of it remains.
    form->OnRecNew();
    key(QStringLiteral("OI-2"));
    lines({"1121 40 0", "4210 0 40"});
    receiveByTransfer("A-100", "40");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(balance("A-100"), 40.0);
    ASSERT_EQ(form->LoadRecord(QStringLiteral("OI-2")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQOtherIncome", "DocNo = 'OI-2'"), 0);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'OI-2'"), 0);
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'OI-2'"), 0);
    EXPECT_EQ(balance("A-100"), 0.0);
    expectBooksSound("deleted");
    // Asked once at the end, so anything unexpected that was noted at any step above fails the
    // test.
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
}

TEST_P(OtherIncomeTest, SaveRefusesUnbalancedLinesAndMoneyThatDoesNotMatch)
{
    struct Case {
        const char* name;
        QStringList typed;
        double money;
        const char* glBook;
        const char* message;
    };
    // One rule is broken in each case and the rest is kept valid, so the message shows which check
    // refused. In "money short" the lines balance at 10 while only 6 is received; in "nothing" 0
    // equals 0, and that is refused as well.
    const Case cases[] = {
        {"no journal book", {"1121 10 0", "4210 0 10"}, 10, "", "CANNOT_SAVE_NODEFAULT_BOOKDAILY"},
        {"sides differ", {"1121 10 0", "4210 0 9"}, 10, "CB", "CANNOT_SAVE_NORIGHT_DEBITCREDIT"},
        {"nothing", {}, 0, "CB", "CANNOT_SAVE_NORIGHT_DEBITCREDIT"},
        {"money short", {"1121 10 0", "4210 0 10"}, 6, "CB", "AMOUNT_NOT_EQUAL_RECEIVE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop so that each case starts with no messages and no answers left over.
        ZQScriptedUi ui;
        form->OnRecNew();
        key(QStringLiteral("OI-9"));
        // Overrides the book set by key(); the first case empties it.
        form->GetDlgItemT<CBMergeEdit>(O::IDC_GLBOOK)->SetComboData(QString::fromLatin1(c.glBook));
        lines(c.typed);
        // Set directly, so the only dialog left to answer is the one the save itself may open.
        received("A-100", c.money);
        ui.AnswerModal(IDCANCEL); // the receive-money dialog offered again
        EXPECT_EQ(form->RecSave(), 0);
        // The refusal may go on to say what to do next.
        const QString refusal = ZQRes(QString::fromLatin1(c.message));
        // Held in a variable so that begin() and end() below come from the same list.
        const QStringList told = ui.Messages();
        // Either the whole message is the refusal, or the refusal is followed by a line break. A
        // longer message that merely begins with the same words does not pass.
        EXPECT_TRUE(std::any_of(told.begin(), told.end(),
                                [&](const QString& m) { return m == refusal || m.startsWith(refusal + QLatin1Char('\n')); }))
            << told.join(" | ").toStdString();
        // Counts the whole table, so a row saved under any other number would be caught too.
        EXPECT_EQ(count("ZQOtherIncome"), 0);
    }
    EXPECT_EQ(count("ZQTransSub"), 0);
    EXPECT_EQ(balance("A-100"), 0.0);
}

TEST_P(OtherIncomeTest, HeaderOrUnknownAccountIsRefusedWhenItsCellIsLeft)
{
    ZQScriptedUi ui;
    // The other tests type 1121 and 1122 without trouble; 1120 is the one refused, and the check
    // comes on leaving the cell, not on saving.
    typeCell(form->Grid(), ZQVoucherLineGrid::ColAccount, 0, "1120");
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("MSG_ACCCODE_NOT_FOUND")));
    EXPECT_EQ(form->Grid()->GetData(ZQVoucherLineGrid::ColAccount, 0), "");
}

ZQ_INSTANTIATE_DB_TEST(OtherIncomeTest);

using E = CCASHFrmOtherExpense;

class OtherExpenseTest : public BankFixture {
protected:
    void SetUp() override
    {
        BankFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The balances expected below all start from the 500 in fund PC1. Both requests begin
        // open, with BillStatus 0, and belong to supplier S1.
        exec("INSERT INTO ZQAp (Code, Name1) VALUES ('S1', 'Office Supply Co')");
        exec("INSERT INTO ZQPettyCash (Code, Name, Amount, BeginAmount, Balance) VALUES ('PC1', 'Front desk', 2000, 500, 500)");
        exec("INSERT INTO ZQOtherExpense2 (DocNo, DocDate, ApCode, SumofAmount, BillStatus) VALUES "
             "('AR-1', '2026/03/01', 'S1', 300, 0), ('AR-2', '2026/03/02', 'S1', 300, 0)");
        // Built after the rows are in, so they are there when the form first loads.
        form = std::make_unique<E>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        // As with the income form, it must be gone before the base class tears down.
        form.reset();
        BankFixture::TearDown();
    }
    // The money paid typed into the pay-money dialog (F7): from the petty-cash fund.
    void paidFromFund(double amount)
    {
        // The fund's amount is the fourth answer and its code the fifth; the second and third stay
        // empty, so nothing is paid by them.
        answerMoney({QStringLiteral("0"), QString(), QString(), QString::number(amount), QStringLiteral("PC1")});
        ASSERT_TRUE(form->OnKey(Qt::Key_F7, Qt::NoModifier));
    }
    // Keys a whole document that can be saved: debit, credit and money all carry the same amount.
    // It writes rows 0 and 1 by number, so the grid must be empty, as on a new form or after
    // OnRecNew.
    void key(const QString& no, const char* request, double amount)
    {
        form->SetDlgItemText(E::IDC_DOCNO, no);
        form->GetDlgItemT<CBMergeEdit>(E::IDC_DOCDATE)->SetData(QStringLiteral("12/03/2569"));
        form->GetDlgItemT<CBMergeEdit>(E::IDC_GLBOOK)->SetComboData(QStringLiteral("CB"));
        form->SetDlgItemText(E::IDC_REFDOC, QString::fromLatin1(request));
        // Setting the text is not leaving the field, so the handler is called by hand; it brings
        // the supplier over from the request.
        form->OnRequestLeft();
        CBInputListWnd* g = form->Grid();
        const QString a = QString::number(amount);
        typeCell(g, ZQVoucherLineGrid::ColAccount, 0, "5210");
        typeCell(g, ZQVoucherLineGrid::ColDebit, 0, a);
        typeCell(g, ZQVoucherLineGrid::ColAccount, 1, "1110");
        typeCell(g, ZQVoucherLineGrid::ColCredit, 1, a);
        paidFromFund(amount);
    }
    // Reads the stored balance, so it shows what the save did and not what the form displays.
    double fund() { return scalar("SELECT Balance FROM ZQPettyCash WHERE Code = 'PC1'").toDouble(); }
    // The status comes back as text: "0" while the request is open, "1" once an expense has
    // settled it.
    QString request(const char* no)
    {
        return scalar("SELECT BillStatus FROM ZQOtherExpense2 WHERE DocNo = ?", {QString::fromLatin1(no)});
    }
    std::unique_ptr<E> form;
};

TEST_P(OtherExpenseTest, ExpensePaidFromPettyCashSettlesItsAdvanceRequestThroughItsLife)
{
    ZQScriptedUi ui;
    key(QStringLiteral("OE-1"), "AR-1", 300);
    EXPECT_EQ(form->GetDlgItemText(E::IDC_APCODE), "S1") << "taken from the request";
    // The name is not on the request; it is found in ZQAp through the code S1.
    EXPECT_EQ(form->GetDlgItemText(E::IDC_APNAME), "Office Supply Co");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // The expense voucher has source 20, where the income voucher has 19.
    EXPECT_EQ(voucherLines(QStringLiteral("OE-1"), 20), QStringList({"CB 5210 300/0", "CB 1110 0/300"}));
    EXPECT_EQ(count("ZQPayMoney", "DocNo = 'OE-1' AND SaveFrom = 3 AND PaymentType = 4"), 1);
    // 500 less 300.
    EXPECT_EQ(fund(), 200.0) << "spent from the fund";
    EXPECT_EQ(request("AR-1"), "1");
    expectBooksSound("saved");

    // Pointed at the other request, for 250: the first request opens again.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("OE-1")), 1);
    // The leave handler is not called this time, so the save alone must release AR-1 and settle
    // AR-2.
    form->SetDlgItemText(E::IDC_REFDOC, QStringLiteral("AR-2"));
    typeCell(form->Grid(), ZQVoucherLineGrid::ColDebit, 0, "250");
    typeCell(form->Grid(), ZQVoucherLineGrid::ColCredit, 1, "250");
    paidFromFund(250);
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(request("AR-1"), "0");
    EXPECT_EQ(request("AR-2"), "1");
    // The old 300 goes back before the new 250 counts: 500 - 250 = 250. Were it not returned, the
    // fund would stand at 200 - 250 = -50.
    EXPECT_EQ(fund(), 250.0);
    expectBooksSound("edited");

    // Cancelled: the fund gets its money back and the request is open again.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("OE-1")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQOtherExpense WHERE DocNo = 'OE-1'"), "1");
    // Back to the opening 500, as if nothing had been paid.
    EXPECT_EQ(fund(), 500.0);
    EXPECT_EQ(request("AR-2"), "0");
    EXPECT_EQ(count("ZQPayMoney", "DocNo = 'OE-1'"), 0);
    expectBooksSound("cancelled");

    // Another saved against the first request and deleted: the request opens again.
    form->OnRecNew();
    // AR-1 can be used again because the edit above opened it.
    key(QStringLiteral("OE-2"), "AR-1", 120);
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // 500 less 120; the cancelled expense no longer counts.
    EXPECT_EQ(fund(), 380.0);
    ASSERT_EQ(form->LoadRecord(QStringLiteral("OE-2")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(request("AR-1"), "0");
    EXPECT_EQ(fund(), 500.0);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'OE-2'"), 0);
    expectBooksSound("deleted");
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
}

TEST_P(OtherExpenseTest, UnknownRequestOrSupplierIsRefusedWhenItsFieldIsLeft)
{
    ZQScriptedUi ui;
    form->SetDlgItemText(E::IDC_REFDOC, QStringLiteral("AR-9"));
    // The handler returns false and empties the field, so the wrong number cannot be saved by
    // oversight.
    EXPECT_FALSE(form->OnRequestLeft());
    // The message is put together from two resource strings, the field's name and then the
    // complaint.
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("REF_DOCNO_55")) + ZQRes(QStringLiteral("INCORRECT")));
    EXPECT_EQ(form->GetDlgItemText(E::IDC_REFDOC), "");
    form->SetDlgItemText(E::IDC_APCODE, QStringLiteral("S9"));
    EXPECT_FALSE(form->OnPartyLeft());
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_APCODE")));
}

ZQ_INSTANTIATE_DB_TEST(OtherExpenseTest);

// A cheque the document brought in (or paid out) that another payment has
// since drawn on: the document may be neither deleted nor cancelled.
class ChequeDrawnOnTest : public BankFixture {};

// Two money rows carry the same number, bank and branch (Q-1, KB, SL), which makes them one
// cheque: D-1 holds it with PayChqState 0 and PAY-9 draws on it with 1. While PAY-9 is there D-1
// must stay; once that row is gone the same delete succeeds, which shows that the cheque alone was
// in the way.
TEST_P(ChequeDrawnOnTest, DeleteAndCancelAreRefused)
{
    struct Case {
        const char* name;
        // A function and not a ready form, because each form must be built after its own rows have
        // been inserted.
        std::function<CMyEspeciallyFormView*()> make;
        const char* table;
        const char* moneyTable;
        // Must be the value the form uses for its own money lines: the expense and the advance
        // request share ZQPayMoney and are told apart by 3 and 30.
        int saveFrom;
        bool cancels; // the cancel asks about the cheque too
    };
    const Case cases[] = {
        {"other expense", [] { return new CCASHFrmOtherExpense; }, "ZQOtherExpense", "ZQPayMoney", 3, true},
        {"advance request", [] { return new CCASHFrmIssueOtherExpense2; }, "ZQOtherExpense2", "ZQPayMoney", 30, true},
        {"other income", [] { return new CCASHFrmOtherIncome; }, "ZQOtherIncome", "ZQRecMoney", 3, false},
    };
    const QString refused = ZQRes(QStringLiteral("CHQNOT_EDIT_DELETE_CANCEL"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Table names cannot be bound as query values, so they are put into the SQL text with
        // arg(); saveFrom is bound.
        const QString table = QString::fromLatin1(c.table), money = QString::fromLatin1(c.moneyTable);
        exec(QStringLiteral("INSERT INTO %1 (DocNo, DocDate) VALUES ('D-1', '2026/03/12')").arg(table));
        exec(QStringLiteral("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, IsConfirm) VALUES ('D-1', 'CB', 99, '2026/03/12', 0)"));
        // The document's own cheque, and another payment that draws on it.
        exec(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, SaveFrom, PaymentType, PayChqState, RefNo, BankCode, BankBranchCode, "
                            "PayAmount) VALUES ('D-1', '2026/03/12', ?, 2, 0, 'Q-1', 'KB', 'SL', 100), "
                            "('PAY-9', '2026/03/13', 2, 2, 1, 'Q-1', 'KB', 'SL', 100)")
                 .arg(money),
             {c.saveFrom});
        // Declared before the form, so it is destroyed after it and is there for as long as the
        // form can ask anything.
        ZQScriptedUi ui;
        std::unique_ptr<CMyEspeciallyFormView> f(c.make());
        f->InitialUpdate();
        ASSERT_EQ(f->LoadRecord(QStringLiteral("D-1")), 1);
        // No answer is queued, since the refusal must come before the question whether to delete.
        EXPECT_EQ(f->RecDelete(), 0);
        EXPECT_EQ(ui.LastMessage(), refused);
        if (c.cancels) {
            // Both refusals have the same text. Without this, the message left by the delete would
            // pass for the cancel's.
            ui.Clear();
            // The key is sent to the form as an event. sendEvent delivers it before returning, so
            // an event on the stack is enough.
            QKeyEvent ctrlF5(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier);
            QApplication::sendEvent(f.get(), &ctrlF5);
            EXPECT_EQ(ui.LastMessage(), refused);
        }
        // The row was inserted without IsCancel, so a null must count as not cancelled. A result
        // of 1 proves both that the document is there and that it is unmarked.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = 'D-1' AND COALESCE(IsCancel, 0) = 0").arg(table)), "1");
        EXPECT_EQ(count(money, "DocNo = 'D-1'"), 1);
        // Once the other payment no longer draws on it, the delete goes on.
        exec(QStringLiteral("DELETE FROM %1 WHERE DocNo = 'PAY-9'").arg(money));
        // This time the delete gets as far as asking, so it needs its Yes.
        ui.Answer(IDYES);
        EXPECT_EQ(f->RecDelete(), 1) << ui.LastMessage().toStdString();
        EXPECT_EQ(count(table, "DocNo = 'D-1'"), 0);
        // The next case inserts D-1 into this table again, so it must start empty.
        exec("DELETE FROM ZQTrans");
    }
}

ZQ_INSTANTIATE_DB_TEST(ChequeDrawnOnTest);

// The keys that move from the header to the lines and back, on the three
// forms whose lines are keyed in a grid under the description.
class VoucherKeysTest : public BankFixture {};

// The same walk is made on all three forms: from the description into the lines, back at the
// description up to the amount, and from there down to the lines again.
TEST_P(VoucherKeysTest, CtrlEnterAndPageDownGoToTheFirstLinePageUpToTheAmount)
{
    struct Case {
        const char* name;
        std::function<CMyEspeciallyFormView*()> make;
        // The control ids are given per form because the amount box is IDC_TOTAL on two forms and
        // IDC_AMOUNT on the third.
        int description, amount, grid;
    };
    const Case cases[] = {
        {"other income", [] { return new CCASHFrmOtherIncome; }, O::IDC_DESCRIPTION, O::IDC_TOTAL, O::IDC_GRID},
        {"other expense", [] { return new CCASHFrmOtherExpense; }, E::IDC_DESCRIPTION, E::IDC_TOTAL, E::IDC_GRID},
        {"advance request", [] { return new CCASHFrmIssueOtherExpense2; }, CCASHFrmIssueOtherExpense2::IDC_DESCRIPTION,
         CCASHFrmIssueOtherExpense2::IDC_AMOUNT, CCASHFrmIssueOtherExpense2::IDC_GRID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        std::unique_ptr<CMyEspeciallyFormView> f(c.make());
        f->InitialUpdate();
        // Qt gives the keyboard focus only within a shown, active window; without these two calls
        // focusWidget() would not follow setFocus().
        f->show();
        QApplication::setActiveWindow(f.get());
        auto* memo = f->GetDlgItemT<QPlainTextEdit>(c.description);
        auto* grid = f->GetDlgItemT<CBInputListWnd>(c.grid);
        QWidget* amount = f->GetDlgItemT<QWidget>(c.amount);
        // Stops here if a control is missing or of another type, before any of the pointers is
        // used.
        ASSERT_TRUE(memo && grid && amount);
        // Events are processed after each key so that a focus change put off by the form has
        // happened before it is checked.
        const auto press = [](QWidget* w, int key, Qt::KeyboardModifiers m) {
            QKeyEvent e(QEvent::KeyPress, key, m);
            QApplication::sendEvent(w, &e);
            QApplication::processEvents();
        };
        // The focus may sit on an editor inside the control. isAncestorOf does not count the
        // widget itself, hence the second test.
        const auto focusIn = [](QWidget* w) { return w->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w; };
        memo->setFocus();
        memo->setPlainText(QStringLiteral("rent"));
        // Ctrl+Enter must be taken by the form; if the memo handled it, the text "rent" might gain
        // a line break.
        press(memo, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(memo->toPlainText(), "rent") << "no new line in the description";
        EXPECT_TRUE(focusIn(grid));
        // Row 0 and column 0: the cursor goes to the start of the first line, not merely into the
        // grid.
        EXPECT_EQ(grid->GetSelectRow(), 0);
        EXPECT_EQ(grid->GetSelectCol(), 0);
        // The last key left the focus in the grid, so it is put back before Page Up is tried.
        memo->setFocus();
        press(memo, Qt::Key_PageUp, Qt::NoModifier);
        EXPECT_TRUE(focusIn(amount));
        // Sent to whatever holds the focus, as a real key press would be; that may be a child of
        // the amount box.
        press(QApplication::focusWidget(), Qt::Key_PageDown, Qt::NoModifier);
        EXPECT_TRUE(focusIn(grid));
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
}

ZQ_INSTANTIATE_DB_TEST(VoucherKeysTest);

} // namespace
