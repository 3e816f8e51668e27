// The advance payment request as a cashier keys it: its lines, the person and
// supplier, the money paid from a petty-cash fund, its voucher from the
// posting format of advance requests; settled by an other expenses voucher it
// can be neither saved, deleted nor cancelled; open again, it is cancelled and
// the fund gets its money back.

#include "BankFixture.h"
#include "CCASHFrmIssueOtherExpense2.h"
#include "CCASHFrmOtherVouchers.h"

#include <memory>

namespace {

using R = CCASHFrmIssueOtherExpense2;
using E = CCASHFrmOtherExpense;

// Drives the advance request form through its own entry points (fields, grid cells, keys, save and
// delete) and checks the effect in the tables. SetUp writes the accounts, the people, a petty-cash
// fund and the posting format, and then opens the form that the tests share as a member. Money
// usually enters through answers prepared for the pay-money dialog; paidFromFund puts it straight
// into the form where the dialog is not the matter. After each change the fund or bank book, the
// voucher and the request must agree, so the amounts are followed from one step to the next.
class AdvanceRequestTest : public BankFixture {
protected:
    void SetUp() override
    {
        BankFixture::SetUp();
        // The base SetUp may have skipped or failed, and its return does not end this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQChartOfAccount (Code, Name1) VALUES ('1130', 'Advances')");
        exec("INSERT INTO ZQAp (Code, Name1) VALUES ('S1', 'Office Supply Co')");
        exec("INSERT INTO ZQSale (Code, Name) VALUES ('E1', 'Somsak')");
        // The balance of 500 is the starting point for the checks of the fund: 200 while 300 is
        // paid out, 500 when it is back.
        exec("INSERT INTO ZQPettyCash (Code, Name, Amount, BeginAmount, Balance) VALUES ('PC1', 'Front desk', 2000, 500, 500)");
        // The tests never type a format; being the default of its group, AD01 has to be found by
        // the form itself.
        exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) "
             "VALUES ('AD01', 'Advance', 38, 'CB', 'Advance paid', 1)");
        // A line with IsDebit 0 comes out on the side before the slash, one with 1 on the side
        // after it: 1130 300/0 and 1110 0/300. Condition decides which amount a line takes, here
        // that of the fund for 5.
        exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES "
             "('AD01', 1, '1130', 0, 1), ('AD01', 2, '1110', 1, 5)");
        // Replaces the wait around posting with one that returns at once. The setting belongs to
        // the class and not to one form, so it is made before the form exists.
        CMyEspeciallyFormView::SetPostWaitPause([](int) {});
        // Opened after the data is in place, so whatever the form reads on opening is already
        // there.
        form = std::make_unique<R>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        // gtest calls TearDown before the members are destroyed, so without this the form would
        // outlive the teardown of the fixture. After an early return from SetUp the pointer is
        // empty and reset does nothing.
        form.reset();
        BankFixture::TearDown();
    }
    // The money line and PettyCashAmount have to carry the same amount, as they do when the dialog
    // fills them.
    void paidFromFund(CMyEspeciallyFormView& f, double amount)
    {
        f.MoneyList.append(_MONEYREC_LIST());
        f.MoneyList.last().PaymentType = 4;
        f.MoneyList.last().RefNo = QStringLiteral("PC1");
        f.MoneyList.last().PayAmount = amount;
        f.PettyCashAmount = amount;
    }
    // Read from the database, so it shows what was saved and not what the form holds.
    double fund() { return scalar("SELECT Balance FROM ZQPettyCash WHERE Code = 'PC1'").toDouble(); }
    std::unique_ptr<R> form;
};

TEST_P(AdvanceRequestTest, RequestPaidSettledThenCancelledKeepsTheFundAndItsVoucher)
{
    ZQScriptedUi ui;
    form->SetDlgItemText(R::IDC_DOCNO, QStringLiteral("AR-1"));
    form->GetDlgItemT<CBMergeEdit>(R::IDC_DOCDATE)->SetData(QStringLiteral("05/03/2569"));
    form->GetDlgItemT<CBMergeEdit>(R::IDC_PERSON)->SetComboData(QStringLiteral("E1"));
    form->SetDlgItemText(R::IDC_APCODE, QStringLiteral("S1"));
    // Setting the text does not move the focus, so the step that follows leaving the field is
    // called by hand.
    EXPECT_TRUE(form->OnSupplierLeft());
    typeCell(form->Grid(), R::ColComment, 0, "Taxi");
    typeCell(form->Grid(), R::ColAmount, 0, "100");
    typeCell(form->Grid(), R::ColComment, 1, "Stamps");
    typeCell(form->Grid(), R::ColAmount, 1, "200");
    // 100 + 200, added up by the form as the cells are typed.
    EXPECT_EQ(form->GetDlgItemText(R::IDC_AMOUNT), "300.00");
    // Paid from the fund, as typed into the pay-money dialog (F7).
    answerMoney({QStringLiteral("0"), QString(), QString(), QStringLiteral("300"), QStringLiteral("PC1")});
    ASSERT_TRUE(form->OnKey(Qt::Key_F7, Qt::NoModifier));
    EXPECT_DOUBLE_EQ(form->PettyCashAmount, 300.0);
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQOtherExpSub2", "DocNo = 'AR-1'"), 2);
    // 0 stands for an open request; it turns to 1 when a voucher settles it, and the refusals
    // below hang on that.
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQOtherExpense2 WHERE DocNo = 'AR-1'"), "0");
    EXPECT_EQ(scalar("SELECT GLFormat FROM ZQOtherExpense2 WHERE DocNo = 'AR-1'"), "AD01");
    EXPECT_EQ(voucherLines(QStringLiteral("AR-1"), 37), QStringList({"CB 1130 300/0", "CB 1110 0/300"}));
    // 500 less the 300 paid out.
    EXPECT_EQ(fund(), 200.0);
    expectBooksSound("requested");

    // Settled by an other expenses voucher: the request is no longer changed.
    {
        auto e = std::make_unique<E>();
        e->InitialUpdate();
        e->SetDlgItemText(E::IDC_DOCNO, QStringLiteral("OE-1"));
        e->GetDlgItemT<CBMergeEdit>(E::IDC_DOCDATE)->SetData(QStringLiteral("12/03/2569"));
        e->GetDlgItemT<CBMergeEdit>(E::IDC_GLBOOK)->SetComboData(QStringLiteral("CB"));
        e->SetDlgItemText(E::IDC_REFDOC, QStringLiteral("AR-1"));
        // Called by hand for the same reason as with the supplier: this is where the form takes up
        // the request just named.
        e->OnRequestLeft();
        // The expense is debited and 1130 credited with 300, which clears the advance that the
        // request had put there.
        typeCell(e->Grid(), ZQVoucherLineGrid::ColAccount, 0, "5210");
        typeCell(e->Grid(), ZQVoucherLineGrid::ColDebit, 0, "300");
        typeCell(e->Grid(), ZQVoucherLineGrid::ColAccount, 1, "1130");
        typeCell(e->Grid(), ZQVoucherLineGrid::ColCredit, 1, "300");
        // Queued before saving, since the question comes up inside RecSave.
        ui.Answer(IDNO); // no money of its own: the advance paid it
        ASSERT_EQ(e->RecSave(), 1) << ui.LastMessage().toStdString();
    }
    EXPECT_EQ(scalar("SELECT BillStatus FROM ZQOtherExpense2 WHERE DocNo = 'AR-1'"), "1");
    // Read again because the form still holds the request as it was before it was settled.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("AR-1")), 1);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_SAVE_BILLSTATUS_REF")));
    EXPECT_EQ(form->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_DELETE_BILLSTATUS_REF")));
    // The key counts as handled even when the cancelling is refused, so the message and the stored
    // flag are what prove the outcome.
    EXPECT_TRUE(form->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_CANCEL_BILLSTATUS_REF")));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQOtherExpense2 WHERE DocNo = 'AR-1'"), "0");

    // The voucher deleted, the request is open again and can be cancelled: the fund is whole.
    {
        auto e = std::make_unique<E>();
        e->InitialUpdate();
        ASSERT_EQ(e->LoadRecord(QStringLiteral("OE-1")), 1);
        ui.Answer(IDYES);
        ASSERT_EQ(e->RecDelete(), 1) << ui.LastMessage().toStdString();
    }
    // Loaded afresh so that the form sees the request open again after the delete.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("AR-1")), 1);
    // Cancelling asks for a typed word, not for a button.
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQOtherExpense2 WHERE DocNo = 'AR-1'"), "1");
    // 200 + 300. The request and its voucher remain as rows marked cancelled, unlike after a
    // delete.
    EXPECT_EQ(fund(), 500.0);
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQTrans WHERE DocNo = 'AR-1' AND Source = 37"), "1");
    expectBooksSound("cancelled");
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
}

TEST_P(AdvanceRequestTest, RequestPaidByTransferEditedAndDeletedMovesTheBookAndReplacesItsVoucher)
{
    ZQScriptedUi ui;
    // Adds the line for money paid by transfer. The form is already open, so the format lines have
    // to be read at a later point than its opening.
    exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('AD01', 3, '1121', 1, 4)");
    form->SetDlgItemText(R::IDC_DOCNO, QStringLiteral("AR-5"));
    form->GetDlgItemT<CBMergeEdit>(R::IDC_DOCDATE)->SetData(QStringLiteral("06/03/2569"));
    form->GetDlgItemT<CBMergeEdit>(R::IDC_PERSON)->SetComboData(QStringLiteral("E1"));
    form->SetDlgItemText(R::IDC_APCODE, QStringLiteral("S1"));
    EXPECT_TRUE(form->OnSupplierLeft());
    typeCell(form->Grid(), R::ColComment, 0, "Fuel");
    typeCell(form->Grid(), R::ColAmount, 0, "300");
    // Paid by transfer out of the current account, as typed into the pay-money dialog.
    answerMoney({QStringLiteral("0"), QStringLiteral("300"), QStringLiteral("A-100")});
    ASSERT_TRUE(form->OnKey(Qt::Key_F7, Qt::NoModifier));
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(balance("A-100"), -300.0);
    // There is no line for 1110: nothing was paid from the fund, and a format line without an
    // amount is left out.
    EXPECT_EQ(voucherLines(QStringLiteral("AR-5"), 37), QStringList({"CB 1130 300/0", "CB 1121 0/300"}));
    expectBooksSound("requested");

    // Edited down to 250: the book and the voucher follow.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("AR-5")), 1);
    typeCell(form->Grid(), R::ColAmount, 0, "250");
    EXPECT_EQ(form->GetDlgItemText(R::IDC_AMOUNT), "250.00");
    // The payment is typed again, since lines of 250 against a payment of 300 would no longer
    // agree.
    answerMoney({QStringLiteral("0"), QStringLiteral("250"), QStringLiteral("A-100")});
    ASSERT_TRUE(form->OnKey(Qt::Key_F7, Qt::NoModifier));
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // The first payment is taken back before the new one is booked: -300 + 300 - 250. Without that
    // step the book would stand at -550.
    EXPECT_EQ(balance("A-100"), -250.0);
    // One row each here and below: an edit replaces the money, the line and the voucher and does
    // not add to them.
    EXPECT_EQ(count("ZQPayMoney", "DocNo = 'AR-5' AND SaveFrom = 30"), 1);
    EXPECT_EQ(count("ZQOtherExpSub2", "DocNo = 'AR-5'"), 1);
    EXPECT_EQ(voucherLines(QStringLiteral("AR-5"), 37), QStringList({"CB 1130 250/0", "CB 1121 0/250"}));
    EXPECT_EQ(count("ZQTrans", "DocNo = 'AR-5'"), 1);
    expectBooksSound("edited");

    // Deleted: nothing of it remains and the book has its money back.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("AR-5")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
    // The voucher and its lines have to go along with the request, or the ledger would keep an
    // entry without a document.
    for (const char* table : {"ZQOtherExpense2", "ZQOtherExpSub2", "ZQPayMoney", "ZQTrans", "ZQTransSub"})
        EXPECT_EQ(count(QString::fromLatin1(table), "DocNo = 'AR-5'"), 0) << table;
    EXPECT_EQ(balance("A-100"), 0.0);
    expectBooksSound("deleted");
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
}

TEST_P(AdvanceRequestTest, SaveRefusesARequestWithoutPersonOrWithLinesThatDoNotMakeTheAmount)
{
    struct Case {
        const char* name;
        const char* person;
        const char* typed; // the second line's amount
        double paid;
        const char* message;
    };
    // The lines make 100 + 200 = 300 in both cases. The first pays the full 300 and lacks only the
    // person; the second has the person and is 50 short.
    const Case cases[] = {
        {"no person", "", "200", 300, "SET_SALECODE"},
        {"money short", "E1", "200", 250, "AMOUNT_NOT_EQUAL_PAYMENT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        // The form is shared by the cases, so it is emptied before the next one is typed.
        form->OnRecNew();
        form->SetDlgItemText(R::IDC_DOCNO, QStringLiteral("AR-9"));
        form->GetDlgItemT<CBMergeEdit>(R::IDC_PERSON)->SetComboData(QString::fromLatin1(c.person));
        form->SetDlgItemText(R::IDC_APCODE, QStringLiteral("S1"));
        typeCell(form->Grid(), R::ColComment, 0, "Taxi");
        typeCell(form->Grid(), R::ColAmount, 0, "100");
        typeCell(form->Grid(), R::ColAmount, 1, QString::fromLatin1(c.typed));
        paidFromFund(*form, c.paid);
        // Cancelled, so that the save ends there instead of going on with a corrected payment.
        ui.AnswerModal(IDCANCEL); // the pay-money dialog offered again
        EXPECT_EQ(form->RecSave(), 0);
        // Looked for among all the messages, as the refusal need not be the only one.
        EXPECT_TRUE(ui.Messages().contains(ZQRes(QString::fromLatin1(c.message)))) << ui.Messages().join(" | ").toStdString();
    }
    EXPECT_EQ(count("ZQOtherExpense2"), 0);
    // The payment was set in the form alone; a refused save must not carry it to the fund.
    EXPECT_EQ(fund(), 500.0);
}

ZQ_INSTANTIATE_DB_TEST(AdvanceRequestTest);

} // namespace
