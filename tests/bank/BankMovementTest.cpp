// The bank and cash movements as a cashier keys them: a cash deposit, a cash
// withdrawal, bank charges, bank income and a transfer between two books, each
// saved, edited (another book, another amount), cancelled and deleted; the
// book balances each step leaves, equal to the recalculation, the voucher of
// each, and the ledger's invariants. Then what refuses a save, and the
// brought-forward balance that moves a book without a voucher.

#include "BankFixture.h"
#include "CCASHFrmBankDocs.h"
#include "CBRunningEdit.h"
#include "CLIBDlgAccount.h"

#include <QCheckBox>

#include <functional>
#include <memory>

namespace {

using M = CCASHFrmBankMovement;

// One row describes one kind of document. The tests take the table, the source and the expected
// results from it, so the same steps run for a deposit as for a transfer.
struct DocCase {
    const char* name;
    // Makes a new form on the heap at each call. open() puts it straight into a unique_ptr, so a
    // factory must not hand back a shared or local object.
    std::function<M*()> make;
    const char* table;
    int source;
    const char* account;   // the document's own account (none for a transfer)
    // Gives the sign of the expected balance as well: a withdrawal of 1,250.50 leaves A-100 at -1
    // * 1250.50 = -1250.5. For a transfer it covers the paying book alone; the receiving book is
    // checked apart.
    int sign;              // +1 money into the first book, -1 out of it
    // Each string reads journal book, account, debit/credit. Whole lists are compared, so the
    // debit line has to stand first.
    QStringList voucher;   // after the first save of 1,250.50 on A-100 (a transfer: A-100 to B-200)
};

class BankMovementTest : public BankFixture {
protected:
    void SetUp() override
    {
        BankFixture::SetUp();
        // A return from the base SetUp() does not end this one, so a skipped or failed setup has
        // to be caught here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The setter is called on the class and not on a form, so it is done once here, before a
        // test opens its form.
        CMyEspeciallyFormView::SetPostWaitPause([](int) {});
    }

    // Makes the form of the case and hands its ownership to the caller. InitialUpdate() comes
    // before a field is touched, and a test that makes its form without open() has to keep that
    // order.
    std::unique_ptr<M> open(const DocCase& c)
    {
        std::unique_ptr<M> f(c.make());
        f->InitialUpdate();
        f->CreateGLTransOption = 1; // the voucher is made at once after the save
        return f;
    }
    // Chooses the entry by its code. An empty code is passed on as it is, which the case without a
    // journal book relies on.
    static void combo(M& f, int id, const QString& code) { f.GetDlgItemT<CBMergeEdit>(id)->SetComboData(code); }

    // The document keyed on the form: number, date, book(s), amount as typed, account, journal book.
    void key(M& f, const QString& no, const char* book, const char* toBook, const char* amount, const char* account,
             const char* glBook = "CB")
    {
        // Number, date, amount, journal book and description are reached through the form's own id
        // methods, so these lines key each kind. Only the book and account fields need the branch
        // below.
        f.SetDlgItemText(f.NumberId(), no);
        // The year is of the Buddhist Era: 2569 - 543 = 2026.
        f.GetDlgItemT<CBMergeEdit>(f.DateId())->SetData(QStringLiteral("10/03/2569"));
        // toBook is read in this branch only and account in the other only, so a caller may pass
        // an empty string or nullptr for the one its kind does not use.
        if (f.Kind().transfer) {
            f.SetDlgItemText(M::IDC_FROM_BOOK, QString::fromLatin1(book));
            // Text set from code brings no change of focus, so the leave handler is called by
            // hand. Its result is not checked, because the cases with an empty or repeated book
            // must still reach RecSave() and be refused there.
            f.OnBookLeft(M::IDC_FROM_BOOK);
            f.SetDlgItemText(M::IDC_TO_BOOK, QString::fromLatin1(toBook));
            f.OnBookLeft(M::IDC_TO_BOOK);
        } else {
            f.SetDlgItemText(M::IDC_BOOK, QString::fromLatin1(book));
            f.OnBookLeft(M::IDC_BOOK);
            // OnAccountLeft() is not called, so a missing account is left for RecSave() to find.
            f.SetDlgItemText(M::IDC_ACCOUNT, QString::fromLatin1(account));
            combo(f, M::IDC_DEPART, QStringLiteral("D1"));
        }
        // The amount goes in as typed text, thousands comma and minus sign included, so reading it
        // is tested together with the save.
        f.SetDlgItemText(f.AmountId(), QString::fromLatin1(amount));
        combo(f, f.GLBookId(), QString::fromLatin1(glBook));
        f.SetDlgItemText(f.DescriptionId(), QStringLiteral("counter"));
    }
};

// The order counts: other tests take rows by index, from 0 for the deposit to 4 for the transfer.
// Account 1121 belongs to A-100 and is debited where the sign is +1, credited where it is -1. The
// transfer debits 1122, the account of B-200.
const DocCase kCases[] = {
    {"deposit", [] { return new CCASHFrmCashDeposit; }, "ZQCashBankIn", 14, "1110", +1,
     {"CB 1121 1250.5/0", "CB 1110 0/1250.5"}},
    {"withdrawal", [] { return new CCASHFrmCashWithdrawal; }, "ZQCashBankOut", 15, "1110", -1,
     {"CB 1110 1250.5/0", "CB 1121 0/1250.5"}},
    {"charges", [] { return new CCASHFrmBankExpense; }, "ZQBankExpense", 16, "5210", -1,
     {"CB 5210 1250.5/0", "CB 1121 0/1250.5"}},
    {"income", [] { return new CCASHFrmBankIncome; }, "ZQBankIncome", 17, "4210", +1,
     {"CB 1121 1250.5/0", "CB 4210 0/1250.5"}},
    {"transfer", [] { return new CCASHFrmBankTransfer; }, "ZQBankTransfer", 18, nullptr, -1,
     {"CB 1122 1250.5/0", "CB 1121 0/1250.5"}},
};

// Takes each kind through one life. For the deposit A-100 stands at 1250.5, then at 0 with B-200
// at 1000 after the edit, then both at 0 after the cancel; the second document brings A-100 to 40,
// and its deletion back to 0.
TEST_P(BankMovementTest, EachDocumentSavedEditedCancelledAndDeletedMovesItsBooksAsTheRecalculationCounts)
{
    for (const DocCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each kind starts from zero, so the expected balances are plain signed amounts. The
        // cancelled documents of the kinds before stay in their tables and must add nothing.
        exec("UPDATE ZQBankBook SET Balance = 0");
        // Declared before the form, so it is destroyed after it. A new one in each round keeps the
        // answers of one kind from serving the next.
        ZQScriptedUi ui;
        auto f = open(c);
        const bool transfer = f->Kind().transfer;
        // The name makes the number unique across the kinds, as in deposit-1. That matters because
        // rows of ZQTrans are counted below by DocNo alone.
        const QString no = QStringLiteral("%1-1").arg(QLatin1String(c.name));

        key(*f, no, "A-100", "B-200", "1,250.50", c.account);
        ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
        EXPECT_EQ(balance("A-100"), c.sign * 1250.50);
        // A kind with one book must leave B-200 alone, although key() was given it as toBook.
        EXPECT_EQ(balance("B-200"), transfer ? 1250.50 : 0.0);
        EXPECT_EQ(voucherLines(no, c.source), c.voucher);
        EXPECT_EQ(scalar(QStringLiteral("SELECT CreatorCode FROM %1 WHERE DocNo = ?").arg(c.table), {no}), "CASHIER");
        expectBooksSound("saved");

        // Edited: the other book (a transfer: the books swapped) and 1,000.
        ASSERT_EQ(f->LoadRecord(no), 1);
        EXPECT_EQ(f->GetDlgItemText(transfer ? M::IDC_FROM_NAME : M::IDC_BOOK_NAME), "Current");
        if (transfer) {
            // OnBookLeft() is not called after this change, so RecSave() has to take the new codes
            // from the fields by itself.
            f->SetDlgItemText(M::IDC_FROM_BOOK, QStringLiteral("B-200"));
            f->SetDlgItemText(M::IDC_TO_BOOK, QStringLiteral("A-100"));
        } else {
            f->SetDlgItemText(M::IDC_BOOK, QStringLiteral("B-200"));
        }
        f->SetDlgItemText(f->AmountId(), QStringLiteral("1,000"));
        ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
        // The first movement must be taken back before the new one counts. A-100 goes from -1250.5
        // through 0 to 1000, and B-200 from 1250.5 through 0 to -1000. Without the taking back
        // they would show -250.5 and 250.5.
        if (transfer) {
            EXPECT_EQ(balance("A-100"), 1000.0);
            EXPECT_EQ(balance("B-200"), -1000.0);
        } else {
            EXPECT_EQ(balance("A-100"), 0.0) << "the first book given back";
            EXPECT_EQ(balance("B-200"), c.sign * 1000.0);
        }
        EXPECT_EQ(count("ZQTrans", QStringLiteral("DocNo = '%1'").arg(no)), 1) << "one voucher, replaced";
        // Lines left over from the first voucher would raise this sum to 1250.5 + 1000 = 2250.5.
        EXPECT_EQ(scalar("SELECT SUM(Debit) FROM ZQTransSub WHERE DocNo = ?", {no}).toDouble(), 1000.0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT LastEditorCode FROM %1 WHERE DocNo = ?").arg(c.table), {no}), "CASHIER");
        expectBooksSound("edited");

        // Cancelled: the books lose the movement, the voucher stays zeroed and marked.
        ASSERT_EQ(f->LoadRecord(no), 1);
        // The question comes up inside OnKey(), so its answer has to be queued before the key is
        // sent.
        ui.AnswerText(QStringLiteral("YES"));
        ASSERT_TRUE(f->OnKey(Qt::Key_F5, Qt::ControlModifier));
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsCancel FROM %1 WHERE DocNo = ?").arg(c.table), {no}), "1");
        EXPECT_EQ(balance("A-100"), 0.0);
        EXPECT_EQ(balance("B-200"), 0.0);
        // A cancel keeps the voucher's header and drops its lines; a delete, further down, removes
        // the header too.
        EXPECT_EQ(scalar("SELECT IsCancel FROM ZQTrans WHERE DocNo = ?", {no}), "1");
        EXPECT_EQ(count("ZQTransSub", QStringLiteral("DocNo = '%1'").arg(no)), 0);
        expectBooksSound("cancelled");
        // Loaded again, the cancelled document refuses both a save and a delete, each with 0 and a
        // message of its own.
        ASSERT_EQ(f->LoadRecord(no), 1);
        EXPECT_EQ(f->RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_SAVE_ISCANCEL")));
        EXPECT_EQ(f->RecDelete(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_DELETE_ISCANCEL")));

        // Another one saved, then deleted: nothing of it remains.
        const QString two = QStringLiteral("%1-2").arg(QLatin1String(c.name));
        // The form still holds the cancelled document at this point, so it is cleared before
        // another one is keyed.
        f->OnRecNew();
        key(*f, two, "A-100", "B-200", "40", c.account);
        ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
        EXPECT_EQ(balance("A-100"), c.sign * 40.0);
        ASSERT_EQ(f->LoadRecord(two), 1);
        // A delete asks a yes or no question, where the cancel wanted the word YES typed.
        ui.Answer(IDYES);
        ASSERT_EQ(f->RecDelete(), 1) << ui.LastMessage().toStdString();
        EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = '%1'").arg(two)), 0);
        EXPECT_EQ(count("ZQTrans", QStringLiteral("DocNo = '%1'").arg(two)), 0);
        EXPECT_EQ(balance("A-100"), 0.0);
        EXPECT_EQ(balance("B-200"), 0.0);
        expectBooksSound("deleted");
    }
}

// Each case spoils one field and keeps the others good, so the message can only come from that
// field.
TEST_P(BankMovementTest, SaveRefusesWhatIsMissingAndWritesNothing)
{
    struct Case {
        const char* name;
        int kind; // index of kCases
        const char* book;
        const char* toBook;
        const char* amount;
        const char* account;
        const char* glBook;
        const char* message;
    };
    // A transfer from A-100 to A-100 gets the message of a missing receiving book: the paying side
    // is accepted and the second book is refused.
    const Case cases[] = {
        {"no account", 0, "A-100", "", "10", "", "CB", "CANNOT_SAVE_NOFORMATGL"},
        {"no journal book", 1, "A-100", "", "10", "1110", "", "CANNOT_SAVE_NODEFAULT_BOOKDAILY"},
        {"no book", 2, "", "", "10", "5210", "CB", "CANNOT_SAVE_NOBOOKBANK"},
        {"no amount", 1, "A-100", "", "0", "1110", "CB", "CANNOT_SAVE_AMOUNTERROR"},
        {"negative amount", 3, "A-100", "", "-5", "4210", "CB", "CANNOT_SAVE_AMOUNTERROR"},
        {"no paying book", 4, "", "B-200", "10", nullptr, "CB", "CANNOT_SAVE_NOBOOKBANK_TRANSFER"},
        {"no receiving book", 4, "A-100", "", "10", nullptr, "CB", "CANNOT_SAVE_NOBOOKBANK_TRANSFER_IN"},
        {"one book both sides", 4, "A-100", "A-100", "10", nullptr, "CB", "CANNOT_SAVE_NOBOOKBANK_TRANSFER_IN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        auto f = open(kCases[c.kind]);
        // The number R1 can be used again in each case because a refused save leaves no row
        // behind.
        key(*f, QStringLiteral("R1"), c.book, c.toBook, c.amount, c.account, c.glBook);
        EXPECT_EQ(f->RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QString::fromLatin1(c.message)));
        // The whole table is counted and not just R1, so this needs a test that starts with the
        // table empty.
        EXPECT_EQ(count(QString::fromLatin1(kCases[c.kind].table)), 0);
    }
    EXPECT_EQ(balance("A-100"), 0.0);
    EXPECT_EQ(count("ZQTrans"), 0);
}

// Calls the leave handlers directly. A known code returns true and fills the names beside it; an
// unknown one returns false, gives a message and clears the fields.
TEST_P(BankMovementTest, UnknownBookOrHeaderAccountIsRefusedWhenTheFieldIsLeft)
{
    ZQScriptedUi ui;
    auto f = open(kCases[0]);
    // A good book comes first so that the fields hold something. On an untouched form the checks
    // for empty fields below would prove nothing.
    f->SetDlgItemText(M::IDC_BOOK, QStringLiteral("A-100"));
    EXPECT_TRUE(f->OnBookLeft(M::IDC_BOOK));
    EXPECT_EQ(f->GetDlgItemText(M::IDC_BANK), "KB  /  Krung Bank");
    EXPECT_EQ(f->GetDlgItemText(M::IDC_BRANCH), "SL  /  Silom");
    f->SetDlgItemText(M::IDC_BOOK, QStringLiteral("Z-999"));
    EXPECT_FALSE(f->OnBookLeft(M::IDC_BOOK));
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NO_BOOKBANK_DEFAULT")));
    // The typed code is cleared along with the names, so a refused book cannot stay in the field.
    for (int id : {M::IDC_BOOK, M::IDC_BOOK_NAME, M::IDC_BANK, M::IDC_BRANCH})
        EXPECT_EQ(f->GetDlgItemText(id), "") << id;
    f->SetDlgItemText(M::IDC_ACCOUNT, QStringLiteral("1120"));
    EXPECT_FALSE(f->OnAccountLeft()) << "a header account";
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NO_GLFORMAT_DEFAULT")));
    EXPECT_EQ(f->GetDlgItemText(M::IDC_ACCOUNT), "");
    f->SetDlgItemText(M::IDC_ACCOUNT, QStringLiteral("1110"));
    EXPECT_TRUE(f->OnAccountLeft());
}

// One deposit passes through three saves: a balance of -300 without a voucher, a plain deposit of
// 300 with one, and a balance of 300 without one again.
TEST_P(BankMovementTest, BroughtForwardBalanceMovesTheBookWithoutAVoucher)
{
    ZQScriptedUi ui;
    auto f = open(kCases[0]);
    // A negative amount and an empty journal book would each refuse a plain movement. They pass
    // here because the balance mark is set before the save.
    key(*f, QStringLiteral("BF-1"), "A-100", "", "-300", "1110", "");
    f->SetBankBalance(true);
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(balance("A-100"), -300.0) << "an overdrawn book brought forward";
    EXPECT_EQ(count("ZQTrans"), 0);
    EXPECT_EQ(count("ZQGLPostque"), 0);
    expectBooksSound("brought forward");

    // Made a plain deposit, it gets its voucher; a balance again, it loses it.
    ASSERT_EQ(f->LoadRecord(QStringLiteral("BF-1")), 1);
    EXPECT_TRUE(f->IsBankBalance());
    EXPECT_EQ(f->DocStatusLabel()->text(), "0.00");
    f->SetBankBalance(false);
    // The book moves by 600 in this edit: -300 is taken back and 300 put on, which leaves the 300
    // checked at the end.
    f->SetDlgItemText(M::IDC_AMOUNT, QStringLiteral("300"));
    // The journal book was left empty before, and a plain deposit is not saved without one.
    combo(*f, M::IDC_GLBOOK, QStringLiteral("CB"));
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(voucherLines(QStringLiteral("BF-1"), 14), QStringList({"CB 1121 300/0", "CB 1110 0/300"}));
    ASSERT_EQ(f->LoadRecord(QStringLiteral("BF-1")), 1);
    f->SetBankBalance(true);
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    // The header has to go together with the lines, where a cancel would have kept it.
    EXPECT_EQ(count("ZQTrans"), 0);
    EXPECT_EQ(count("ZQTransSub"), 0);
    EXPECT_EQ(balance("A-100"), 300.0);
    expectBooksSound("a balance again");
}

// The mark is written straight into the table after a normal save, and the document is then loaded
// again for the form to read it. The three refusals must leave the balance at -25.
TEST_P(BankMovementTest, ConfirmedDocumentIsNeitherSavedDeletedNorCancelled)
{
    ZQScriptedUi ui;
    auto f = open(kCases[2]);
    key(*f, QStringLiteral("BE-1"), "A-100", "", "25", "5210");
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    exec("UPDATE ZQBankExpense SET IsConfirm = 1 WHERE DocNo = 'BE-1'");
    ASSERT_EQ(f->LoadRecord(QStringLiteral("BE-1")), 1);
    EXPECT_EQ(f->DocStatusLabel()->text(), "CF");
    EXPECT_EQ(f->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_SAVE_ISCONFIRM")));
    EXPECT_EQ(f->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_DELETE_ISCONFIRM")));
    // OnKey() returns true even though the cancel is refused, so the message and IsCancel have to
    // tell the outcome.
    EXPECT_TRUE(f->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANNOT_CANCEL")));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQBankExpense WHERE DocNo = 'BE-1'"), "0");
    EXPECT_EQ(balance("A-100"), -25.0);
}

// The keyed lines carry no journal book of their own. The voucher takes JV from the document at
// the first save and CB at the second, with the lines unchanged.
TEST_P(BankMovementTest, VoucherKeyedByHandGoesToTheDocumentsJournalBook)
{
    ZQScriptedUi ui;
    auto f = open(kCases[1]);
    key(*f, QStringLiteral("CW-1"), "A-100", "", "500", "1110", "JV");
    // F2: the cashier ticks hand keying in the GL-lines dialog and keys the lines.
    ui.AnswerModal([](QDialog* d) {
        // This runs inside OnKey() while the dialog is open, and it is handed a plain QDialog. A
        // dialog of another class is cancelled, and the check of IsManualKey then fails.
        auto* dlg = qobject_cast<CLIBDlgAccount*>(d);
        if (!dlg)
            return int(IDCANCEL);
        // Shown, with its events processed, before the box is ticked and the cells are typed into.
        dlg->show();
        QApplication::processEvents();
        dlg->GetDlgItemT<QCheckBox>(CLIBDlgAccount::IdManualKey)->setChecked(true);
        CBInputListWnd* g = dlg->m_Grid;
        typeCell(g, CLIBDlgAccount::ColAccount, 0, "1110");
        typeCell(g, CLIBDlgAccount::ColDebit, 0, "500");
        typeCell(g, CLIBDlgAccount::ColAccount, 1, "1121");
        typeCell(g, CLIBDlgAccount::ColCredit, 1, "500");
        dlg->GetDlgItemT<QPushButton>(IDOK)->click();
        // A result of 0 after the click is handed back as a cancel, so it cannot pass for an
        // accepted dialog.
        return dlg->Result() != 0 ? dlg->Result() : int(IDCANCEL);
    });
    ASSERT_TRUE(f->OnKey(Qt::Key_F2, Qt::NoModifier));
    EXPECT_EQ(f->IsManualKey, 1);
    ASSERT_EQ(f->GLList.size(), 2);
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(voucherLines(QStringLiteral("CW-1"), 15), QStringList({"JV 1110 500/0", "JV 1121 0/500"}));
    EXPECT_EQ(scalar("SELECT GLTransData FROM ZQCashBankOut WHERE DocNo = 'CW-1'"), "1");
    // Moved to the cash book, the hand-keyed voucher follows it.
    ASSERT_EQ(f->LoadRecord(QStringLiteral("CW-1")), 1);
    // Nothing sets the mark again after the load; it has to come back with the document.
    EXPECT_EQ(f->IsManualKey, 1);
    combo(*f, M::IDC_GLBOOK, QStringLiteral("CB"));
    ASSERT_EQ(f->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(voucherLines(QStringLiteral("CW-1"), 15), QStringList({"CB 1110 500/0", "CB 1121 0/500"}));
    // Counts the whole table: the voucher under JV must be replaced, not joined by a second one
    // under CB.
    EXPECT_EQ(count("ZQTrans"), 1);
    EXPECT_EQ(balance("A-100"), -500.0);
    expectBooksSound("keyed by hand");
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
}

// Tests written with TEST_P run only once their suite is instantiated, so the class needs this
// line.
ZQ_INSTANTIATE_DB_TEST(BankMovementTest);

} // namespace
