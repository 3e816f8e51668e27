// The bank book master as a cashier keeps it: a new book, an edit while
// documents move its balance, the delete refused while the book holds money
// or is named by documents, the contacts of its branch, and the change of its
// number everywhere it is held.

#include "BankFixture.h"
#include "CBInputListWnd.h"
#include "CCASHDlgChangeBookNo.h"
#include "CCASHFrmBankBookNew.h"
#include "CZQProcess.h"

#include <memory>

namespace {

using B = CCASHFrmBankBookNew;

// Owns one book form per test, built once the company is seeded and released before the company is
// taken down. Tests reach the stored data through the fixture's SQL helpers and the cashier's side
// through the form.
class BankBookTest : public BankFixture {
protected:
    void SetUp() override
    {
        BankFixture::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here; otherwise the form would be built without a usable company database.
        if (IsSkipped() || HasFatalFailure())
            return;
        form = std::make_unique<B>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        // The form goes first because the base TearDown takes away the data source and the rights
        // provider, and the form's destructor should still find both.
        form.reset();
        BankFixture::TearDown();
    }
    // Changes the loaded book's number through the dialog, answering as the cashier.
    int change(ZQScriptedUi& ui, const QString& newNo, int confirm = IDYES)
    {
        // The handler runs later, inside ChangeBookNo, so it keeps its own copy of the number. The
        // cast is unchecked: the next modal dialog opened must be the change-number dialog.
        ui.AnswerModal([newNo](QDialog* d) {
            auto* dlg = static_cast<CCASHDlgChangeBookNo*>(d);
            dlg->SetDlgItemText(CCASHDlgChangeBookNo::IDC_NEW, newNo);
            dlg->OnOK();
            return dlg->Result();
        });
        // Both replies are queued before the call because ChangeBookNo runs the dialog and the
        // question to their end before it returns.
        ui.Answer(confirm);
        return form->ChangeBookNo();
    }
    std::unique_ptr<B> form;
};

TEST_P(BankBookTest, NewBookStartsAtWhatIsRecordedAndAnEditKeepsTheMovedBalance)
{
    ZQScriptedUi ui;
    // The money line names C-300 before the book exists. It is a transfer of 80, so the new book
    // has to open at 80 and not at zero.
    exec("INSERT INTO ZQRecMoney (DocNo, DocDate, SaveFrom, PayAmount, PaymentType, RefNo) VALUES "
         "('RC1', '2026/03/01', 1, 80, 3, 'C-300')");
    form->SetDlgItemText(B::IDC_BOOKNO, QStringLiteral("C-300"));
    form->SetDlgItemText(B::IDC_NAME, QStringLiteral("Payroll"));
    form->GetDlgItemT<CBMergeEdit>(B::IDC_BANK)->SetComboData(QStringLiteral("KB"));
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(balance("C-300"), 80.0);
    EXPECT_EQ(scalar("SELECT BankCode FROM ZQBankBook WHERE BookNo = 'C-300'"), "KB");

    // Loaded, then moved by a document on another screen, then saved.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("C-300")), 1);
    // The number is locked on load because the money line RC1 already refers to it.
    EXPECT_FALSE(form->GetDlgItem(B::IDC_BOOKNO)->isEnabled()) << "named by a transfer money line";
    // Moves the stored balance behind the form's back: 80 + 20 * 1.0 * -1 = 60. The form was
    // loaded at 80, so a save that wrote its own balance back would undo this.
    CZQProcess(&db()).ProcessBankBook(QStringLiteral("C-300"), 20, 1.0, -1);
    form->SetDlgItemText(B::IDC_NAME, QStringLiteral("Payroll account"));
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(scalar("SELECT Name FROM ZQBankBook WHERE BookNo = 'C-300'"), "Payroll account");
    EXPECT_EQ(balance("C-300"), 60.0) << "the balance moved meanwhile is kept";

    struct Case {
        const char* no;
        const char* name;
        const char* message;
    };
    // Each case breaks one rule: no number, no name, and a number the fixture has already given to
    // a book. The save returns 0 and the message tells which rule stopped it.
    for (const Case& c : {Case{"", "Empty", "MSG_888"}, Case{"D-400", "", "MSG_889"}, Case{"A-100", "Again", "NEW_BOOK_NO_DUPLICATE"}}) {
        SCOPED_TRACE(c.message);
        form->OnRecNew();
        form->SetDlgItemText(B::IDC_BOOKNO, QString::fromLatin1(c.no));
        form->SetDlgItemText(B::IDC_NAME, QString::fromLatin1(c.name));
        EXPECT_EQ(form->RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(c.message)));
    }
    // The fixture's A-100 and B-200 plus C-300; none of the three refused saves left a row.
    EXPECT_EQ(count("ZQBankBook"), 3);
}

TEST_P(BankBookTest, DeleteIsRefusedWhileTheBookHoldsMoneyOrIsNamedByDocuments)
{
    ZQScriptedUi ui;
    // Both new books have a zero balance, so only the document inserted below can stand in the way
    // of deleting C-300.
    exec("INSERT INTO ZQBankBook (BookNo, Name, Balance) VALUES ('C-300', 'Payroll', 0), ('D-400', 'Spare', 0)");
    exec("UPDATE ZQBankBook SET Balance = 0.004 WHERE BookNo = 'B-200'");
    exec("UPDATE ZQBankBook SET Balance = 15 WHERE BookNo = 'A-100'");
    // The deposit is cancelled (IsCancel = 1) and moves no money, yet it still names the book,
    // which is enough to refuse the delete.
    exec("INSERT INTO ZQCashBankIn (DocNo, DocDate, BookNo, Amount, IsCancel) VALUES ('CD1', '2026/03/05', 'C-300', 200, 1)");
    struct Case {
        const char* book;
        int answers; // 1 when the question is asked
        const char* message;
        int deleted;
    };
    // A-100 is stopped by its balance of 15 and C-300, at zero, by its document. B-200 passes both
    // checks and gets as far as the question.
    const Case cases[] = {
        {"A-100", 0, "MSG_891", 0},
        {"C-300", 0, "BANKBOOK_IN_USE", 0},
        {"B-200", 1, "DELETE_MSG", 1}, // 0.004 is nothing at two decimals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book);
        ASSERT_EQ(form->LoadRecord(QString::fromLatin1(c.book)), 1);
        // Refused books are turned down before the question, so an answer is queued only for the
        // case that reaches it.
        if (c.answers)
            ui.Answer(IDYES);
        EXPECT_EQ(form->RecDelete(), c.deleted);
        // For B-200 the last message is the question itself, which shows that a successful delete
        // says nothing further.
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(c.message)));
        // Rows left for the book: 1 - 0 = 1 after a refusal, 1 - 1 = 0 after a delete.
        EXPECT_EQ(count("ZQBankBook", QStringLiteral("BookNo = '%1'").arg(QLatin1String(c.book))), 1 - c.deleted);
    }
    // The book loaded goes, not the number typed over it.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("D-400")), 1);
    // A-100 is a real book still holding 15. If the delete read the field, it would be refused or
    // would hit the wrong row; it has to use the number remembered from the load.
    form->SetDlgItemText(B::IDC_BOOKNO, QStringLiteral("A-100"));
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(count("ZQBankBook", "BookNo = 'D-400'"), 0);
    EXPECT_EQ(count("ZQBankBook", "BookNo = 'A-100'"), 1);
}

TEST_P(BankBookTest, ContactsOfTheBooksBranchAreListed)
{
    // Both contacts belong to bank KB and differ in branch, so a filter on the bank alone would
    // list two. A-100 is kept at branch SL.
    exec("INSERT INTO ZQBANKCONTACT (BankCode, BranchCode, CODE, NAME, PERSONPOSITION, ADDRESS, TELEPHONE) VALUES "
         "('KB', 'SL', 'P1', 'Somchai', 'Manager', 'Silom Rd', '02-111'), ('KB', 'XX', 'P2', 'Other', '', '', '')");
    ASSERT_EQ(form->LoadRecord(QStringLiteral("A-100")), 1);
    CBInputListWnd* g = form->Contacts();
    ASSERT_EQ(g->GetRecordCount(), 1);
    // GetData takes the column first, then the row.
    EXPECT_EQ(g->GetData(0, 0), "P1");
    EXPECT_EQ(g->GetData(1, 0), "Somchai");
    EXPECT_EQ(g->GetData(4, 0), "02-111");
}

// Seeds one row for each way a table can hold the number, renumbers A-100 to A-101, then reads
// every row back. Rows that hold the same text with another meaning must stay as they were.
TEST_P(BankBookTest, ChangedNumberReachesEveryTableHoldingTheBookAndNothingElse)
{
    ZQScriptedUi ui;
    exec("INSERT INTO ZQCashBankIn (DocNo, DocDate, BookNo, Amount) VALUES ('CD1', '2026/03/05', 'A-100', 200)");
    exec("INSERT INTO ZQBankTransfer (DocNo, DocDate, FromBook, ToBook, Amount) VALUES "
         "('TR1', '2026/03/06', 'A-100', 'B-200', 50), ('TR2', '2026/03/06', 'B-200', 'A-100', 20)");
    // The two lines share a RefNo and differ in PaymentType: for type 3 it is a bank book, for
    // type 2 a cheque number. The renumbering has to look at the type as well as the text.
    exec("INSERT INTO ZQRecMoney (DocNo, DocDate, SaveFrom, PayAmount, PaymentType, RefNo) VALUES "
         "('RC1', '2026/03/01', 1, 80, 3, 'A-100'), ('RC2', '2026/03/01', 1, 9, 2, 'A-100')");
    exec("INSERT INTO ZQChqInPassSub (DocNo, DocDate, ChqNumber, BookNo, ChqAmount, OrgBookNo) VALUES "
         "('CP1', '2026/03/07', 'Q1', 'A-100', 5, 'A-100')");
    // A prepared payment's transfer and cheque, a voucher's cheque line, and a
    // withholding-tax book that only shares the number.
    exec("INSERT INTO ZQPayMoney2 (DocNo, DocDate, SaveFrom, PayAmount, PaymentType, RefNo, BookNo) VALUES "
         "('PP1', '2026/03/08', 2, 30, 3, 'A-100', ''), ('PP2', '2026/03/08', 2, 40, 2, 'Q-7', 'A-100')");
    exec("INSERT INTO ZQGLChq (DocNo, BookCode, Source, Chqno, Amount, BookNo) VALUES ('JV1', 'JV', 0, 'Q-8', 10, 'A-100')");
    exec("INSERT INTO ZQAPWTaxList (DocNo, SaveFrom, BookNo, WTaxAmount) VALUES ('PY1', 2, 'A-100', 3)");
    // The documents were inserted by plain SQL and moved no balance. Recalculating both books
    // brings the stored balances in line with them, so the balance noted next is one the final
    // check can reproduce.
    ASSERT_EQ(ZQRecalcBankBooks(db(), QString(), QString(), 2), 2);
    const double before = balance("A-100");
    ASSERT_EQ(form->LoadRecord(QStringLiteral("A-100")), 1);

    // Refused: nothing changes.
    for (const char* no : {"", "B-200"}) {
        SCOPED_TRACE(no);
        // The dialog's own OK reports the bad number; returning IDCANCEL then closes it as a
        // cashier who gives up would, so ChangeBookNo returns 0.
        ui.AnswerModal([no](QDialog* d) {
            auto* dlg = static_cast<CCASHDlgChangeBookNo*>(d);
            dlg->SetDlgItemText(CCASHDlgChangeBookNo::IDC_NEW, QString::fromLatin1(no));
            dlg->OnOK();
            return IDCANCEL;
        });
        EXPECT_EQ(form->ChangeBookNo(), 0);
        // An empty text gives the "empty" message; B-200, which is another book, gives the
        // duplicate one.
        EXPECT_EQ(ui.LastMessage(), ZQRes(*no ? QStringLiteral("NEW_BOOK_NO_DUPLICATE") : QStringLiteral("NEW_BOOK_NO_EMPTY")));
    }
    // A-101 is a valid number, so this attempt gets past the dialog and is stopped by the answer
    // to the question alone.
    EXPECT_EQ(change(ui, QStringLiteral("A-101"), IDNO), 0) << "not confirmed";
    EXPECT_EQ(count("ZQBankBook", "BookNo = 'A-100'"), 1);

    ASSERT_EQ(change(ui, QStringLiteral("A-101")), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CHANGE_BOOK_NO_DONE")));
    // The form follows the book to its new number without being loaded again.
    EXPECT_EQ(form->GetDlgItemText(B::IDC_BOOKNO), "A-101");
    EXPECT_EQ(count("ZQBankBook", "BookNo = 'A-100'"), 0);
    EXPECT_EQ(scalar("SELECT BookNo FROM ZQCashBankIn WHERE DocNo = 'CD1'"), "A-101");
    EXPECT_EQ(scalar("SELECT FromBook FROM ZQBankTransfer WHERE DocNo = 'TR1'"), "A-101");
    EXPECT_EQ(scalar("SELECT ToBook FROM ZQBankTransfer WHERE DocNo = 'TR2'"), "A-101");
    EXPECT_EQ(scalar("SELECT RefNo FROM ZQRecMoney WHERE DocNo = 'RC1'"), "A-101");
    EXPECT_EQ(scalar("SELECT RefNo FROM ZQRecMoney WHERE DocNo = 'RC2'"), "A-100") << "a cheque number, not a book";
    EXPECT_EQ(scalar("SELECT BookNo FROM ZQChqInPassSub WHERE DocNo = 'CP1'"), "A-101") << "status lines too";
    EXPECT_EQ(scalar("SELECT OrgBookNo FROM ZQChqInPassSub WHERE DocNo = 'CP1'"), "A-101") << "and the book they restore";
    EXPECT_EQ(scalar("SELECT RefNo FROM ZQPayMoney2 WHERE DocNo = 'PP1'"), "A-101");
    EXPECT_EQ(scalar("SELECT BookNo FROM ZQPayMoney2 WHERE DocNo = 'PP2'"), "A-101");
    // In a prepared cheque line the book is in BookNo and RefNo is the cheque's number, the
    // reverse of the transfer line PP1.
    EXPECT_EQ(scalar("SELECT RefNo FROM ZQPayMoney2 WHERE DocNo = 'PP2'"), "Q-7");
    EXPECT_EQ(scalar("SELECT BookNo FROM ZQGLChq WHERE DocNo = 'JV1'"), "A-101");
    EXPECT_EQ(scalar("SELECT BookNo FROM ZQAPWTaxList WHERE DocNo = 'PY1'"), "A-100") << "a withholding-tax book, not a bank book";
    EXPECT_EQ(balance("A-101"), before);
    // Recounts the balances from the documents under the new number. A money line left at A-100
    // would drop out of the recount and show up as a changed balance.
    expectBooksSound("renumbered");
}

// Tests written with TEST_P run only once their suite is instantiated with parameters.
ZQ_INSTANTIATE_DB_TEST(BankBookTest);

} // namespace
