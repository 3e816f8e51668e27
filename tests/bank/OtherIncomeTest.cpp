// The other income voucher as a cashier keys it: the ledger lines typed into
// the grid, the money received by transfer into a bank book, saved, edited,
// cancelled and deleted; the voucher of source 19 in the chosen journal book,
// the money lines, the bank book moved by them as the recalculation counts,
// and what refuses a save.

#include "BankFixture.h"
#include "CCASHFrmOtherIncome.h"
#include "CBRunningEdit.h"

#include <memory>

namespace {

using O = CCASHFrmOtherIncome;

// The helpers only fill the form in memory; each test then saves, loads, cancels or deletes
// through the form and reads the tables back with the fixture's queries. The form is built anew
// for every test, so no test sees lines or money left by another.
class OtherIncomeTest : public BankFixture {
protected:
    void SetUp() override
    {
        BankFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it must be
        // asked for here; otherwise the form would be built on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        form = std::make_unique<O>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        // The form goes before the base class tears down, while all that the base SetUp prepared
        // is still there.
        form.reset();
        BankFixture::TearDown();
    }
    // Lines typed as "account debit credit".
    void lines(const QStringList& typed)
    {
        CBInputListWnd* g = form->Grid();
        for (const QString& l : typed) {
            const QStringList p = l.split(QLatin1Char(' '));
            // The count is read afresh for every line, so each is appended after the last filled
            // row: on an empty grid "1121 1000 0" goes to row 0 and "4210 0 1000" to row 1. Each
            // string must hold three parts.
            const int row = g->GetRecordCount();
            typeCell(g, ZQVoucherLineGrid::ColAccount, row, p[0]);
            // A zero side is not typed at all, as a cashier would leave it.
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
        // The reference matters: line must point into the form's own list, or the change would be
        // made to a copy. With several transfer lines the last one is taken.
        for (_MONEYREC_LIST& r : form->MoneyList)
            if (r.PaymentType == 3)
                line = &r;
        if (!line) {
            form->MoneyList.append(_MONEYREC_LIST());
            // Taken after the append, which may move the list's storage.
            line = &form->MoneyList.last();
            line->PaymentType = 3;
        }
        line->RefNo = QString::fromLatin1(book);
        line->PayAmount = amount;
        // The total is set, not added to, so it agrees with the list only while this is its one
        // transfer line.
        form->SumBankAmount = amount;
    }
    void key(const QString& no)
    {
        form->SetDlgItemText(O::IDC_DOCNO, no);
        // The year is typed in the Buddhist Era, 543 ahead: 2569 is 2026.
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
    EXPECT_EQ(form->GetDlgItemText(O::IDC_SUM_DEBIT), "1,000.00");
    // The name was never typed; the grid fills it from account 4210.
    EXPECT_EQ(form->Grid()->GetData(ZQVoucherLineGrid::ColName, 1), "Interest received");
    received("A-100", 1000);
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // Each string reads "book account debit/credit"; 19 is the source of this document's voucher.
    EXPECT_EQ(voucherLines(QStringLiteral("OI-1"), 19), QStringList({"CB 1121 1000/0", "CB 4210 0/1000"}));
    EXPECT_EQ(scalar("SELECT Amount FROM ZQTrans WHERE DocNo = 'OI-1' AND Source = 19").toDouble(), 1000.0);
    EXPECT_EQ(scalar("SELECT NetAmount FROM ZQOtherIncome WHERE DocNo = 'OI-1'").toDouble(), 1000.0);
    EXPECT_EQ(scalar("SELECT SumBankAmount FROM ZQOtherIncome WHERE DocNo = 'OI-1'").toDouble(), 1000.0);
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'OI-1' AND SaveFrom = 3 AND PaymentType = 3"), 1);
    EXPECT_EQ(balance("A-100"), 1000.0);
    expectBooksSound("saved");

    // Edited: 800 into the savings book, the lines changed to match.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("OI-1")), 1);
    ASSERT_EQ(form->Grid()->GetRecordCount(), 2);
    CBInputListWnd* g = form->Grid();
    typeCell(g, ZQVoucherLineGrid::ColAccount, 0, "1122");
    typeCell(g, ZQVoucherLineGrid::ColDebit, 0, "800");
    typeCell(g, ZQVoucherLineGrid::ColCredit, 1, "800");
    // The transfer now names another book, so the save must take the 1,000 out of A-100 as well as
    // put 800 into B-200.
    received("B-200", 800);
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(voucherLines(QStringLiteral("OI-1"), 19), QStringList({"CB 1122 800/0", "CB 4210 0/800"}));
    EXPECT_EQ(balance("A-100"), 0.0);
    EXPECT_EQ(balance("B-200"), 800.0);
    expectBooksSound("edited");

    // Cancelled: the money goes back out of the book; header and voucher stay, marked.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("OI-1")), 1);
    // Queued before the key, because the question is asked while OnKey runs.
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQOtherIncome WHERE DocNo = 'OI-1'"), "1");
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQTrans WHERE DocNo = 'OI-1' AND Source = 19"), "1");
    // Unlike the header and voucher, the ledger lines and money lines are removed by the cancel.
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'OI-1'"), 0);
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'OI-1'"), 0);
    EXPECT_EQ(balance("B-200"), 0.0);
    expectBooksSound("cancelled");

    // Another saved, then deleted: nothing of it remains.
    form->OnRecNew();
    key(QStringLiteral("OI-2"));
    lines({"1121 40 0", "4210 0 40"});
    received("A-100", 40);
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
    // Each case breaks one rule. In "sides differ" the money equals the debit of 10 and only the
    // credit of 9 is wrong; in "nothing" both sides are 0 and so equal, yet the save is still
    // refused.
    const Case cases[] = {
        {"no journal book", {"1121 10 0", "4210 0 10"}, 10, "", "CANNOT_SAVE_NODEFAULT_BOOKDAILY"},
        {"sides differ", {"1121 10 0", "4210 0 9"}, 10, "CB", "CANNOT_SAVE_NORIGHT_DEBITCREDIT"},
        {"nothing", {}, 0, "CB", "CANNOT_SAVE_NORIGHT_DEBITCREDIT"},
        {"money short", {"1121 10 0", "4210 0 10"}, 6, "CB", "AMOUNT_NOT_EQUAL_RECEIVE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new one for each case, so a message from the case before cannot satisfy this one.
        ZQScriptedUi ui;
        form->OnRecNew();
        key(QStringLiteral("OI-9"));
        // Replaces the "CB" that key() has just chosen.
        form->GetDlgItemT<CBMergeEdit>(O::IDC_GLBOOK)->SetComboData(QString::fromLatin1(c.glBook));
        lines(c.typed);
        received("A-100", c.money);
        // Cancel leaves the money as it was, so a short amount stays short and the save ends in
        // refusal.
        ui.AnswerModal(IDCANCEL); // the receive-money dialog offered again
        EXPECT_EQ(form->RecSave(), 0);
        EXPECT_TRUE(ui.Messages().contains(ZQRes(QString::fromLatin1(c.message)))) << ui.Messages().join(" | ").toStdString();
        EXPECT_EQ(count("ZQOtherIncome"), 0);
    }
    EXPECT_EQ(count("ZQTransSub"), 0);
    EXPECT_EQ(balance("A-100"), 0.0);
}

TEST_P(OtherIncomeTest, HeaderOrUnknownAccountIsRefusedWhenItsCellIsLeft)
{
    ZQScriptedUi ui;
    // No save is involved: typing into the cell and leaving it is enough to bring the message and
    // empty the cell.
    typeCell(form->Grid(), ZQVoucherLineGrid::ColAccount, 0, "1120");
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("MSG_ACCCODE_NOT_FOUND")));
    EXPECT_EQ(form->Grid()->GetData(ZQVoucherLineGrid::ColAccount, 0), "");
}

// TEST_P only defines the tests; without this line none of them would be given a parameter and
// run.
ZQ_INSTANTIATE_DB_TEST(OtherIncomeTest);

} // namespace
