// The pick lists of the bank and cash forms as a cashier opens them: the book
// list of a movement's book field with its four columns, the accounts whose
// code begins with what was typed (a movement's account field and a voucher's
// line), the open advance requests an expense may settle, the supplier and
// customer lists, and the find list of a document, whose amounts show at the
// company's amount decimals.

#include "BankFixture.h"
#include "CBRunningEdit.h"
#include "CCASHFrmBankDocs.h"
#include "CCASHFrmIssueOtherExpense2.h"
#include "CCASHFrmOtherVouchers.h"
#include "CExQList.h"
#include "ZQFormDriver.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <memory>

namespace {

using M = CCASHFrmBankMovement;

// What a pick list showed: its captions and the rows, each as its cells joined by "|".
struct Shown {
    // Both lists are appended to, so each opened list needs a fresh Shown.
    QStringList captions, rows;
};

// Answers the next pick list: keeps what it shows, then chooses the row whose
// first cell is `pick` and presses OK (no such row: the list is closed).
void answerList(ZQScriptedUi& ui, Shown& shown, const QString& pick)
{
    // Only queues the reply; the body runs when the list opens. `shown` is held by reference and
    // must outlive that moment, while `pick` is copied.
    ui.AnswerModal([&shown, pick](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        // If some other dialog opens, it is cancelled and `shown` stays empty, so the caller's
        // checks on captions or rows fail.
        if (!dlg)
            return int(IDCANCEL);
        QTableWidget* t = dlg->Table();
        for (int c = 0; c < t->columnCount(); ++c)
            shown.captions << t->horizontalHeaderItem(c)->text();
        int chosen = -1;
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList cells;
            // A cell without an item counts as empty text, which keeps the later cells in their
            // columns.
            for (int c = 0; c < t->columnCount(); ++c)
                cells << (t->item(r, c) ? t->item(r, c)->text().trimmed() : QString());
            shown.rows << cells.join(QLatin1Char('|'));
            // Compares the trimmed first cell. Should two rows carry the same code, the later one
            // is chosen.
            if (cells.value(0) == pick)
                chosen = r;
        }
        if (chosen < 0)
            return int(IDCANCEL);
        t->setCurrentCell(chosen, 0);
        dlg->OkButton()->click();
        // Qt's Accepted is turned into the IDOK the caller of a modal dialog expects; a list that
        // did not accept the OK click counts as cancelled.
        return d->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
    });
}

// The code column of each row: "B-200|Savings|KB|1,250.50" gives "B-200".
QStringList firstCells(const Shown& s)
{
    QStringList out;
    for (const QString& r : s.rows)
        out << r.section(QLatin1Char('|'), 0, 0);
    return out;
}

// Adds to the fixture's company a book with money in it and partners with two names each, so that
// amount format and name choice can be seen in the lists.
class BankLookupsTest : public BankFixture {
protected:
    void SetUp() override
    {
        BankFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Half a unit and a thousand: at two decimals it must show as 1,250.50, which tests both
        // the padding and the separator.
        exec("UPDATE ZQBankBook SET Balance = 1250.5 WHERE BookNo = 'B-200'");
        // Name1 and Name2 differ on purpose, so a test can tell which of the two a form has shown.
        exec("INSERT INTO ZQAp (Code, Name1, Name2) VALUES ('S1', 'Office Supply Co', 'Office Supply (EN)'), "
             "('S2', 'Taxi Co', 'Taxi (EN)')");
        exec("INSERT INTO ZQAr (Code, Name1, Name2) VALUES ('C1', 'Landlord', 'Landlord (EN)')");
    }
    // The cast is unchecked, so pass only forms derived from CMyEspeciallyFormView.
    static CBMergeEdit* field(QWidget& f, int id) { return static_cast<CMyEspeciallyFormView&>(f).GetDlgItemT<CBMergeEdit>(id); }
};

TEST_P(BankLookupsTest, BookListShowsNumberNameBankAndBalanceAndFillsTheBook)
{
    struct Case {
        const char* name;
        // A factory, not a form, so each form is created inside its own round of the loop and
        // destroyed at the end of it.
        std::function<M*()> make;
        int bookId, nameId;
        const char* nameCaption;
    };
    // The three forms share one list but not all its details: the charges form heads the name
    // column differently, and the transfer fills its receiving book instead of the first one.
    const Case cases[] = {
        {"deposit", [] { return new CCASHFrmCashDeposit; }, M::IDC_BOOK, M::IDC_BOOK_NAME, "BANK_BOOK_NAME"},
        {"charges", [] { return new CCASHFrmBankExpense; }, M::IDC_BOOK, M::IDC_BOOK_NAME, "ACCOUNTNAME"},
        {"transfer, receiving book", [] { return new CCASHFrmBankTransfer; }, M::IDC_TO_BOOK, M::IDC_TO_NAME,
         "BANK_BOOK_NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        std::unique_ptr<M> f(c.make());
        f->InitialUpdate();
        Shown shown;
        // Queued before the button is pressed, because the press opens the list and returns only
        // after it is closed.
        answerList(ui, shown, QStringLiteral("B-200"));
        field(*f, c.bookId)->PressButton();
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
        EXPECT_EQ(shown.captions, (QStringList{ZQRes(QStringLiteral("BANK_BOOK_CODE")), ZQRes(QString::fromLatin1(c.nameCaption)),
                                               ZQRes(QStringLiteral("BANK_CODE")), ZQRes(QStringLiteral("BALANCE"))}));
        ASSERT_EQ(shown.rows.size(), 2);
        // Rows come in book number order, so B-200 is the second. Only the start of the row is
        // compared.
        EXPECT_TRUE(shown.rows[1].startsWith(QStringLiteral("B-200|Savings|KB|1,250.50"))) << shown.rows[1].toStdString();
        EXPECT_EQ(f->GetDlgItemText(c.bookId), "B-200");
        EXPECT_EQ(f->GetDlgItemText(c.nameId), "Savings") << "the picked book's name shown";
    }
}

TEST_P(BankLookupsTest, AccountListsOfferThePostingAccountsBeginningWithWhatWasTyped)
{
    ZQScriptedUi ui;
    // A movement's account field.
    CCASHFrmCashWithdrawal w;
    w.InitialUpdate();
    // "112" is the beginning of 1120, 1121 and 1122. The first is a header account and cannot be
    // posted to, which leaves two rows.
    w.SetDlgItemText(M::IDC_ACCOUNT, QStringLiteral("112"));
    Shown shown;
    answerList(ui, shown, QStringLiteral("1122"));
    field(w, M::IDC_ACCOUNT)->PressButton();
    EXPECT_EQ(firstCells(shown), (QStringList{"1121", "1122"})) << "the header 1120 and other codes are not offered";
    EXPECT_EQ(w.GetDlgItemText(M::IDC_ACCOUNT), "1122");

    // A voucher's line: the account cell typed, then its pick key.
    CCASHFrmOtherIncome income;
    income.InitialUpdate();
    CBInputListWnd* g = income.Grid();
    g->setFocus();
    g->Select(ZQVoucherLineGrid::ColAccount, 0);
    // Looked up again for every key: typing may open a cell editor, and from then on the keys
    // belong to the editor and not to the grid.
    const auto target = [g] { return g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g); };
    for (const QChar c : QStringLiteral("42"))
        ZQFormDriver::Send(target(), ZQFormDriver::KeyOf(c), QString(c));
    Shown lines;
    answerList(ui, lines, QStringLiteral("4210"));
    // F4 opens the list from within the cell. "42" is the beginning of 4210 alone, so one row is
    // expected.
    ZQFormDriver::Send(target(), Qt::Key_F4, QString());
    EXPECT_EQ(firstCells(lines), QStringList{"4210"});
    // The pick may leave the cell in editing. Enter then commits it, so that the grid data read
    // below holds the chosen account.
    if (g->IsEditing())
        ZQFormDriver::Send(target(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(g->GetData(ZQVoucherLineGrid::ColAccount, 0), "4210");
    EXPECT_EQ(g->GetData(ZQVoucherLineGrid::ColName, 0), "Interest received");
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
}

TEST_P(BankLookupsTest, ExpenseOffersOnlyOpenRequestsAndTakesTheSupplierOfThePickedOne)
{
    // AR-2 has BillStatus 1 and counts as settled; the two others are open. AR-3 is of supplier
    // S2, so the supplier checks below cannot pass with the first row's S1.
    exec("INSERT INTO ZQOtherExpense2 (DocNo, DocDate, ApCode, AllocateCode, SumofAmount, BillStatus) VALUES "
         "('AR-1', '2026/03/01', 'S1', '', 300, 0), ('AR-2', '2026/03/02', 'S2', '', 200, 1), "
         "('AR-3', '2026/03/03', 'S2', '', 150, 0)");
    ZQScriptedUi ui;
    CCASHFrmOtherExpense f;
    f.InitialUpdate();
    Shown shown;
    answerList(ui, shown, QStringLiteral("AR-3"));
    field(f, CCASHFrmOtherExpense::IDC_REFDOC)->PressButton();
    EXPECT_EQ(firstCells(shown), (QStringList{"AR-1", "AR-3"})) << "a settled request is not offered";
    EXPECT_EQ(f.GetDlgItemText(CCASHFrmOtherExpense::IDC_REFDOC), "AR-3");
    EXPECT_EQ(f.GetDlgItemText(CCASHFrmOtherExpense::IDC_APCODE), "S2");
    EXPECT_EQ(f.GetDlgItemText(CCASHFrmOtherExpense::IDC_APNAME), "Taxi Co");
    // A settled one typed by hand is still taken.
    f.SetDlgItemText(CCASHFrmOtherExpense::IDC_REFDOC, QStringLiteral("AR-2"));
    // The status filter belongs to the list alone: leaving the field with AR-2 in it is accepted.
    EXPECT_TRUE(f.OnRequestLeft());
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
}

TEST_P(BankLookupsTest, PartnerListsFillCodeAndNameInTheNameSetting)
{
    struct Case {
        const char* name;
        std::function<CMyEspeciallyFormView*()> make;
        int codeId, nameId;
        const char* pick;
        // Chooses the name column: false expects Name1, true expects Name2, as in C1 giving
        // "Landlord (EN)".
        bool english;
        const char* shownName;
    };
    const Case cases[] = {
        {"expense supplier", [] { return new CCASHFrmOtherExpense; }, CCASHFrmOtherExpense::IDC_APCODE,
         CCASHFrmOtherExpense::IDC_APNAME, "S2", false, "Taxi Co"},
        {"income customer, English names", [] { return new CCASHFrmOtherIncome; }, CCASHFrmOtherIncome::IDC_ARCODE,
         CCASHFrmOtherIncome::IDC_ARNAME, "C1", true, "Landlord (EN)"},
        {"request supplier", [] { return new CCASHFrmIssueOtherExpense2; }, CCASHFrmIssueOtherExpense2::IDC_APCODE,
         CCASHFrmIssueOtherExpense2::IDC_APNAME, "S1", false, "Office Supply Co"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings belong to the application and not to the form, so every round sets both
        // kinds before its form is created and inherits nothing from the round before.
        for (ZQNameKind k : {ZQNameKind::Customer, ZQNameKind::Supplier})
            ZQApp().NameSetting(k) = c.english ? 1 : 0;
        ZQScriptedUi ui;
        std::unique_ptr<CMyEspeciallyFormView> f(c.make());
        f->InitialUpdate();
        Shown shown;
        answerList(ui, shown, QString::fromLatin1(c.pick));
        field(*f, c.codeId)->PressButton();
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join('\n').toStdString();
        // The test inserts no list configuration, so the rows must come from a default the forms
        // bring themselves.
        EXPECT_FALSE(shown.rows.isEmpty()) << "a company without list settings still gets its list";
        EXPECT_EQ(f->GetDlgItemText(c.codeId), c.pick);
        EXPECT_EQ(f->GetDlgItemText(c.nameId), c.shownName);
    }
    // The fixture's TearDown does not touch these settings, so they are put back here for later
    // tests. The loop uses EXPECT only, so a failed check still reaches this line.
    for (int& n : ZQApp().NameSettings)
        n = 0;
}

TEST_P(BankLookupsTest, FindListShowsAmountsAtTheAmountDecimals)
{
    exec("INSERT INTO ZQCashBankIn (DocNo, DocDate, BookNo, Amount, AccountCode, GLBookCode) VALUES "
         "('CD-1', '2026/03/10', 'A-100', 1250.5, '1110', 'CB')");
    // The find list is described by data: this row names the table and order, and the ZQSysTRFind
    // rows below give its columns, number first and amount second.
    exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy, TransTitle) VALUES "
         "('CashDepositConfig', 'ZQCashBankIn', 'ZQCashBankIn', 'ZQCashBankIn.DocNo', 'Deposits')");
    exec("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES "
         "('CashDepositConfig', 'ZQCashBankIn.DocNo', 'No', 100, 0), ('CashDepositConfig', 'ZQCashBankIn.Amount', 'Amount', 100, 1)");
    ZQScriptedUi ui;
    CCASHFrmCashDeposit f;
    f.InitialUpdate();
    // The decimal setting lives outside the form. The list may change it while it is open, so the
    // value is noted here and compared afterwards.
    const int before = VxOleDb_GetDecimal();
    Shown shown;
    answerList(ui, shown, QStringLiteral("CD-1"));
    f.OnRecFind();
    // Two configured columns give two cells, with 1250.5 shown at the company's two decimals.
    EXPECT_EQ(shown.rows, QStringList{"CD-1|1,250.50"});
    EXPECT_EQ(VxOleDb_GetDecimal(), before) << "the decimals are set back after the list";
    EXPECT_EQ(f.GetDlgItemText(f.NumberId()), "CD-1") << "the chosen document is loaded";
    EXPECT_EQ(f.GetDlgItemText(f.AmountId()), "1,250.50");
}

ZQ_INSTANTIATE_DB_TEST(BankLookupsTest);

} // namespace
