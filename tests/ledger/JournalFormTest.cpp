// The journal voucher form driven as a clerk drives it: the book chosen, the
// number and date typed, lines typed into the grid, save, find, delete and
// cancel pressed, the form's questions answered; then the voucher's rows and
// the period balances read back.

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CBComboPopup.h"
#include "CGLDlgExtraDescription.h"
#include "CGLDlgVoucherPostInfo.h"
#include "CGLFrmJournal.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "LedgerFixture.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <tuple>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
// One voucher line as the clerk would type it. An empty field is not typed at all, and `depart`
// may be left out of the braces, which makes it an empty string.
struct Line {
    QString account, debit, credit, depart;
};
} // namespace

// Gives each test a new form over its own rows. The usual path is `newVoucher` to fill the screen,
// `save` to press the button and collect the messages, then `lines`, `value`, `amount` or `count`
// to read the database, so the checks rest on what was stored and not on what the form displays.
class JournalFormTest : public LedgerFormFixture {
protected:
    void SetUp() override
    {
        LedgerFormFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The amounts expected of the VAT split rest on this rate: 107.00 divides into 100.00 and
        // 7.00.
        ZQApp().TaxRate = 7.0;
        exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('GL', 'General journal'), ('PV', 'Payments')");
        // Two accounts a line may not use, each for its own reason: 1000 is a header and 1190 has
        // no GL access. `LineRulesWhileTyping` expects a different message for each.
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader) VALUES ('1000', 'Current assets', 1)");
        exec("INSERT INTO ZQChartOfAccount (Code, Name1, IsGLAccess) VALUES ('1190', 'Suspense', 0)");
        exec("INSERT INTO ZQDepartment (Code, Name) VALUES ('D1', 'Sales dept'), ('D2', 'Office')");
        // Rent (5100) may carry D1 only; Sales (4100) every department.
        exec("INSERT INTO ZQAccSeparate (SeparateType, AccountCode, SeparateCode) VALUES (0, '5100', 'D1'), (0, '4100', '_ALL')");
        // The other periods stay open here; tests that need more of them closed do so themselves,
        // after saving their vouchers.
        exec("UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo = 1");   // January is closed
        // The cast is unchecked, so the class name asked of the factory must match the type named
        // in it. The fixture owns the form from here on.
        form.reset(static_cast<CGLFrmJournal*>(ZQViewFactory::Create("CGLFrmJournal")));
        ASSERT_TRUE(form);
        // Saving leaves vouchers unposted unless a test sets this to 1. A posted voucher can be
        // changed or deleted only while it is 1.
        form->PostOnSave = 0;
        form->CancelRight = 1;
        form->InitialUpdate();
        showForm(form.get());
    }
    void TearDown() override
    {
        // The form goes before the base class takes down what it set up; left to the member's
        // destructor, it would outlive that. After a skipped SetUp the pointer is null and the
        // reset does nothing.
        form.reset();
        LedgerFormFixture::TearDown();
    }

    // Types a value into a grid cell and presses Enter.
    void type(int col, int row, const QString& text) { TypeIntoGrid(form->Grid(), col, row, text); }
    // The account must be typed first: a department entered on a line that has no account yet is
    // removed at once.
    void typeLine(int row, const Line& l)
    {
        type(0, row, l.account);
        if (!l.depart.isEmpty())
            type(form->DimensionCol(0), row, l.depart);
        if (!l.debit.isEmpty())
            type(form->DebitCol(), row, l.debit);
        if (!l.credit.isEmpty())
            type(form->CreditCol(), row, l.credit);
    }
    // Fills the three fields that identify a voucher. The date is given as the form shows it, day
    // first and in the Buddhist year: 10/02/2569 is stored as 2026/02/10, the year less 543.
    void header(const QString& book, const QString& no, const QString& shownDate)
    {
        auto* b = form->GetDlgItemT<QComboBox>(CGLFrmJournal::IDC_BOOK);
        // Books are found by the code held as item data, not by the text shown. A code not in the
        // list gives -1, which leaves no book selected.
        b->setCurrentIndex(b->findData(book));
        form->GetDlgItemT<CBRunningEdit>(CGLFrmJournal::IDC_DOCNO)->SetData(no);
        form->SetDlgItemText(CGLFrmJournal::IDC_DOCDATE, shownDate);
    }
    // Starts an empty voucher and types it in, without saving. Line i of the list goes to grid row
    // i.
    void newVoucher(const QString& book, const QString& no, const QString& shownDate, const std::vector<Line>& lines)
    {
        // The choice also governs the save that follows: `KeyedSavedChangedAndDeleted` finds the
        // accounts still in the grid after it.
        form->GetDlgItemT<QComboBox>(CGLFrmJournal::IDC_AFTERSAVE)->setCurrentIndex(1);
        {
            // A voucher left unsaved by a refusal is dropped when asked.
            ZQScriptedUi ui;
            // The answer simply stays unused when there is nothing to ask about. This script ends
            // with the braces, before any line is typed, so messages raised by the typing reach a
            // script set up by the caller, as `NegativeAmountsAreRefused` needs.
            ui.Answer(IDNO);
            form->OnRecNew();
        }
        header(book, no, shownDate);
        for (size_t i = 0; i < lines.size(); ++i)
            typeLine(int(i), lines[i]);
    }
    // Presses save and answers the questions; true when it saved.
    bool save(std::initializer_list<int> answers = {})
    {
        // Answers are given in the order listed. A question without an answer ends up in
        // `Unexpected` and fails the test, so a plain `save()` also states that nothing is asked.
        ZQScriptedUi ui;
        for (int a : answers)
            ui.Answer(a);
        const bool ok = form->RecSave() == 1;
        // Copied out because the script ends with this function; the tests compare `shown` or
        // print it when a save fails.
        shown = ui.Messages();
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(QLatin1Char('|')).toStdString();
        return ok;
    }
    // Reads a voucher's stored lines as short texts: account, debit/credit, then the department if
    // there is one and an x if the line is cancelled. A credit of 500 to 4100 for D1 reads "4100
    // 0/500 D1". Only lines of source 0 are read.
    QStringList lineList(const QString& no, const QString& book)
    {
        QStringList out;
        CQRowset rs(&db());
        // A failed query gives a text of its own, so it cannot pass for a voucher without lines.
        if (!rs.Open(QStringLiteral("SELECT AccountCode, Debit, Credit, DepartCode, IsCancel FROM ZQTransSub WHERE DocNo = ? "
                                    "AND BookCode = ? AND Source = 0 ORDER BY LineNumber, RowOrder"),
                     {no, book}))
            return {QStringLiteral("cannot read")};
        // Fields are numbered from 1 in the order of the SELECT: 1 is the account and 5 the cancel
        // flag.
        for (; !rs.IsEOF(); rs.FetchRow()) {
            // The numbers are formatted without trailing zeros, so 500.00 reads 500 and 499.99
            // stays as it is.
            QString s = QStringLiteral("%1 %2/%3").arg(rs.GetFieldValue(1).trimmed()).arg(rs.GetFieldValueDouble(2, 2)).arg(
                rs.GetFieldValueDouble(3, 2));
            if (!rs.GetFieldValue(4).trimmed().isEmpty())
                s += QStringLiteral(" ") + rs.GetFieldValue(4).trimmed();
            if (rs.GetFieldValueInt(5))
                s += QStringLiteral(" x");
            out << s;
        }
        return out;
    }
    // First field of the first row as trimmed text. No row and a failed query both give "none",
    // which keeps a missing row apart from an empty value.
    std::string value(const QString& sql, const QVariantList& params = {})
    {
        CQRowset rs(&db());
        if (!rs.Open(sql, params) || rs.IsEOF())
            return "none";
        return rs.GetFieldValue(1).trimmed().toStdString();
    }
    // Like `value`, for money at two decimals. The -1 for no row or a failed query differs from
    // the amounts the tests expect, none of which is negative. A SUM yields a row even when
    // nothing matches, so it does not end in -1 for that reason.
    double amount(const QString& sql)
    {
        CQRowset rs(&db());
        if (!rs.Open(sql) || rs.IsEOF())
            return -1;
        return rs.GetFieldValueDouble(1, 2);
    }
    std::string lines(const QString& no, const QString& book) { return lineList(no, book).join(QLatin1Char('|')).toStdString(); }

    std::unique_ptr<CGLFrmJournal> form;
    // Messages of the last `save()`, replaced by each call. Deleting and cancelling do not touch
    // it; tests read those messages from their own script.
    QStringList shown;
};

// Takes one voucher through its whole life: first save, reload and change, then delete refused and
// confirmed. Each stage works on what the one before it stored.
TEST_P(JournalFormTest, KeyedSavedChangedAndDeleted)
{
    newVoucher("GL", "JV-001", "10/02/2569", {{"1110", "500", ""}, {"4100", "", "500", "D1"}});
    EXPECT_EQ(form->GetDlgItemText(CGLFrmJournal::IDC_DEBIT_TOTAL), "500.00");
    EXPECT_EQ(form->GetDlgItemText(CGLFrmJournal::IDC_CREDIT_TOTAL), "500.00");
    ASSERT_TRUE(save()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines("JV-001", "GL"), "1110 500/0|4100 0/500 D1");
    // Date, tax side, posted flag and batch are joined into one text to be compared at once. The
    // posted flag is 0 because posting on saving is off.
    EXPECT_EQ(value("SELECT DocDate || ' ' || TransType || ' ' || IsConfirm || ' ' || BatchNo FROM ZQTrans "
                    "WHERE DocNo = 'JV-001' AND BookCode = 'GL' AND Source = 0"),
              "2026/02/10 3 0 GLNULL")
        << "no tax number: tax side 3";
    // The amount is the total of one side, 500, not debit and credit added together.
    EXPECT_EQ(amount("SELECT Amount FROM ZQTrans WHERE DocNo = 'JV-001'"), 500.0);
    EXPECT_EQ(count("ZQUserLogBook", "DocNo = 'JV-001'"), 1);
    // Kept on screen as the start of the next voucher: accounts stay, amounts and identities go.
    EXPECT_EQ(form->Grid()->GetRecordCount(), 2);
    // `GetData` takes the column first and the row second, so this is the account of the second
    // line.
    EXPECT_EQ(form->Grid()->GetData(0, 1), "4100");
    EXPECT_EQ(form->Grid()->GetData(form->DebitCol(), 0), "");
    // The hidden RowOrder ties a grid line to its stored row. It must be empty here, or the next
    // voucher's line would still point at the row of the one just saved.
    EXPECT_EQ(form->Grid()->GetShadowData(QStringLiteral("RowOrder"), 0), "");
    // The number may be cleared or moved on to another one; it only must not remain JV-001.
    EXPECT_TRUE(form->GetDlgItemT<CBRunningEdit>(CGLFrmJournal::IDC_DOCNO)->GetData().isEmpty()
                || form->GetDlgItemT<CBRunningEdit>(CGLFrmJournal::IDC_DOCNO)->GetData() != "JV-001");
    expectLedgerSound("saved");

    // Loaded again: the second line's account emptied, a new line typed, the first changed.
    ASSERT_TRUE(form->LoadVoucher("JV-001", "GL", 0));
    // Read before the save, since a save empties the identities held in the grid.
    const QString firstRow = form->Grid()->GetShadowData(QStringLiteral("RowOrder"), 0);
    ASSERT_FALSE(firstRow.isEmpty());
    type(form->DebitCol(), 0, "800");
    // Set directly, past the checks that typing runs. The row keeps its credit of 500, but without
    // an account it is neither counted nor stored: 800 balances 800, where counting it would make
    // 1,300 on the credit side.
    form->Grid()->SetData(QString(), 0, 1);
    typeLine(2, {"5100", "", "800", "D1"});
    ASSERT_TRUE(save()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines("JV-001", "GL"), "1110 800/0|5100 0/800 D1");
    EXPECT_EQ(value("SELECT RowOrder FROM ZQTransSub WHERE DocNo = 'JV-001' AND AccountCode = '1110'"), firstRow.toStdString())
        << "the stored line is updated in place";
    EXPECT_EQ(amount("SELECT Amount FROM ZQTrans WHERE DocNo = 'JV-001'"), 800.0);

    // Deleting asks first; No keeps it, Yes removes header and lines.
    ASSERT_TRUE(form->LoadVoucher("JV-001", "GL", 0));
    {
        ZQScriptedUi ui;
        ui.Answer(IDNO);
        // The return value tells the outcome: 0 when the voucher is kept, 1 when it is gone.
        EXPECT_EQ(form->DeleteVoucher(), 0);
        EXPECT_EQ(ui.Messages(), QStringList({ZQRes("DELETE_MSG")}));
    }
    EXPECT_EQ(count("ZQTrans", "DocNo = 'JV-001'"), 1);
    {
        ZQScriptedUi ui;
        ui.Answer(IDYES);
        EXPECT_EQ(form->DeleteVoucher(), 1);
    }
    EXPECT_EQ(count("ZQTrans", "DocNo = 'JV-001'"), 0);
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'JV-001'"), 0);
    EXPECT_EQ(form->Grid()->GetRecordCount(), 0) << "the screen is cleared after a delete";
    expectLedgerSound("deleted");
}

// Every case breaks one rule and is otherwise a good voucher, so the single message expected shows
// which check stopped the save. The voucher left over by a refusal is dropped by the next
// `newVoucher`.
TEST_P(JournalFormTest, SaveRefusedWithItsMessageAndNothingWritten)
{
    struct Case {
        const char* what;
        QString no, date;
        std::vector<Line> lines;
        QStringList messages;
    };
    // The unbalanced case is off by only 0.01. The closed date falls in January 2026, which SetUp
    // closed, while 2571 is the year 2028, for which there is no period. Account 1110 has no row
    // in ZQAccSeparate and so takes no department.
    const std::vector<Case> cases = {
        {"unbalanced", "JV-U", "10/02/2569", {{"1110", "500", ""}, {"4100", "", "499.99"}}, {ZQRes("MSG_CREDIT_NOTEQUAL_DEBIT")}},
        {"closed period", "JV-C", "10/01/2569", {{"1110", "500", ""}, {"4100", "", "500"}}, {ZQRes("DATE_CLOSE_PERIOD")}},
        {"no period", "JV-P", "10/02/2571", {{"1110", "500", ""}, {"4100", "", "500"}}, {ZQRes("NOT_PERIOD_DATE")}},
        {"no number", "", "10/02/2569", {{"1110", "500", ""}, {"4100", "", "500"}}, {ZQRes("CANNOT_SAVE_NOTDOCNO")}},
        {"account without the dimension",
         "JV-D",
         "10/02/2569",
         {{"1110", "500", "", "D1"}, {"4100", "", "500"}},
         {ZQRes("NOT_SEPARATE") + " " + ZQRes("Chart_Of_Account") + " 1110"}},
    };
    for (const Case& c : cases) {
        newVoucher("GL", c.no, c.date, c.lines);
        if (c.no.isEmpty())
            form->GetDlgItemT<CBRunningEdit>(CGLFrmJournal::IDC_DOCNO)->ClearData();
        if (std::string(c.what) == "account without the dimension") {
            // A code the account takes no part in stays in the cell until the save refuses it.
            EXPECT_EQ(form->Grid()->GetData(form->DimensionCol(0), 0), "D1") << c.what;
        }
        EXPECT_FALSE(save()) << c.what;
        EXPECT_EQ(shown, c.messages) << c.what;
    }
    // An empty condition counts the whole table, so these cover all the refused cases together.
    EXPECT_EQ(count("ZQTrans", ""), 0);
    EXPECT_EQ(count("ZQTransSub", ""), 0);

    // Amounts equal at the money decimals balance.
    newVoucher("GL", "JV-R", "10/02/2569", {{"1110", "100.004", ""}, {"4100", "", "100"}});
    // 100.004 and 100 are both 100.00 at two decimals, whereas the 0.01 of the unbalanced case
    // above is a real difference.
    EXPECT_TRUE(save()) << shown.join(QLatin1Char('|')).toStdString();
}

TEST_P(JournalFormTest, LineRulesWhileTyping)
{
    form->OnRecNew();
    // What is typed into a line and what the account, name and department cells must hold
    // afterwards. An empty `codeAfter` means the account was not accepted.
    struct Case {
        const char* what;
        QString account, depart;
        QString codeAfter, nameAfter, departAfter;
        QStringList messages;
    };
    const std::vector<Case> cases = {
        {"usable account", "1110", "", "1110", "Cash", "", {}},
        {"header account", "1000", "", "", "", "", {ZQRes("CANNOT_DO_TITLE_GL")}},
        {"no GL access", "1190", "", "", "", "", {ZQRes("CANNOT_DO_TITLEGL")}},
        {"unknown code", "9999", "", "", "", "", {}},
        {"listed department", "5100", "D1", "5100", "Rent", "D1", {}},
        {"department not listed", "5100", "D2", "5100", "Rent", "", {}},
        {"every department", "4100", "D2", "4100", "Sales", "D2", {}},
    };
    int row = 0;
    for (const Case& c : cases) {
        ZQScriptedUi ui;
        // Two answers are more than a case needs, as none expects more than one message; those
        // left over are not checked.
        ui.Answer(IDOK);
        ui.Answer(IDOK);
        type(0, row, c.account);
        if (!c.depart.isEmpty())
            type(form->DimensionCol(0), row, c.depart);
        EXPECT_EQ(form->Grid()->GetData(0, row), c.codeAfter) << c.what;
        EXPECT_EQ(form->Grid()->GetData(1, row), c.nameAfter) << c.what;
        EXPECT_EQ(form->Grid()->GetData(form->DimensionCol(0), row), c.departAfter) << c.what;
        EXPECT_EQ(ui.Messages(), c.messages) << c.what;
        // A rejected account leaves its row free for the next case. 1110 takes row 0, then 1000,
        // 1190 and 9999 are all tried on row 1 until 5100 stays there, and the last two cases fill
        // rows 2 and 3.
        if (!c.codeAfter.isEmpty())
            ++row;
    }
    // A department typed on a line without an account is removed at once; a
    // line without an account does not count in the totals.
    const int empty = form->Grid()->GetRecordCount();
    // The record count is also the index of the blank row after the last line, which is where a
    // clerk would start a new one.
    type(form->DimensionCol(0), empty, "D1");
    EXPECT_EQ(form->Grid()->GetData(form->DimensionCol(0), empty), "");
    type(form->DebitCol(), 0, "100");
    // Put in without typing, so the totals are then computed by an explicit call. Row 0 gives 100;
    // if the line without an account counted, the total would be 800.
    form->Grid()->SetData("700", form->DebitCol(), empty);
    form->ComputeTotals();
    EXPECT_EQ(form->DebitTotal(), 100.0);
}

// Follows the March balance of one account through save, change and delete, with posting on saving
// switched on, off and on again.
TEST_P(JournalFormTest, PostedOnSavingBalancesFollowEveryChange)
{
    form->PostOnSave = 1;
    newVoucher("GL", "JV-P1", "05/03/2569", {{"1110", "300", ""}, {"4100", "", "300", "D1"}});
    ASSERT_TRUE(save()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value("SELECT IsConfirm FROM ZQTrans WHERE DocNo = 'JV-P1'"), "1");
    // The posted flag has to be on the lines as well as on the header.
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'JV-P1' AND IsConfirm = 1"), 2);
    EXPECT_EQ(amount("SELECT SUM(Debit) FROM ZQPeriodBalance WHERE PeriodNo = 3 AND AccountCode = '1110'"), 300.0);
    expectLedgerSound("posted on saving");

    ASSERT_TRUE(form->LoadVoucher("JV-P1", "GL", 0));
    type(form->DebitCol(), 0, "450");
    type(form->CreditCol(), 1, "450");
    ASSERT_TRUE(save()) << shown.join(QLatin1Char('|')).toStdString();
    // 450 and not 750: the 300 posted before must be taken out when the changed voucher is posted
    // again.
    EXPECT_EQ(amount("SELECT SUM(Debit) FROM ZQPeriodBalance WHERE PeriodNo = 3 AND AccountCode = '1110'"), 450.0);
    expectLedgerSound("changed");

    // With posting on saving off, a posted voucher is neither changed nor deleted.
    form->PostOnSave = 0;
    ASSERT_TRUE(form->LoadVoucher("JV-P1", "GL", 0));
    EXPECT_FALSE(save());
    EXPECT_EQ(shown, QStringList({ZQRes("CANNOT_SAVE_POSTOK")}));
    {
        ZQScriptedUi ui;
        // No answer is queued: the refusal comes before the question whether to delete.
        EXPECT_EQ(form->DeleteVoucher(), 0);
        EXPECT_EQ(ui.Messages(), QStringList({ZQRes("CANNOT_DELETE_POSTOK")}));
    }
    form->PostOnSave = 1;
    ASSERT_TRUE(form->LoadVoucher("JV-P1", "GL", 0));
    {
        ZQScriptedUi ui;
        ui.Answer(IDYES);
        EXPECT_EQ(form->DeleteVoucher(), 1);
    }
    // Balance rows may remain after a delete as long as they are zero, so only rows with an amount
    // are counted.
    EXPECT_EQ(count("ZQPeriodBalance", "PeriodNo = 3 AND (Debit <> 0 OR Credit <> 0)"), 0);
    expectLedgerSound("deleted");
}

// Compares the books before and after each attempt on a posted voucher of a closed period, then
// shows that an unposted one is treated differently. Both vouchers must be saved while March is
// still open.
TEST_P(JournalFormTest, PostedVouchersOfAClosedPeriodStayAsTheyAre)
{
    form->PostOnSave = 1;
    newVoucher("GL", "JV-C", "05/03/2569", {{"1110", "300", ""}, {"4100", "", "300"}});
    ASSERT_TRUE(save()) << shown.join(QLatin1Char('|')).toStdString();
    form->PostOnSave = 0;
    newVoucher("GL", "JV-U", "06/03/2569", {{"1110", "20", ""}, {"4100", "", "20"}});
    ASSERT_TRUE(save()) << shown.join(QLatin1Char('|')).toStdString();
    // Posting is switched on again so that the refusals below come from the closed period; with it
    // off, a posted voucher would be refused for being posted.
    form->PostOnSave = 1;
    exec("UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo <= 3");
    // Joins the voucher's lines, date and cancel flag with all period balances into one text, so
    // that a change in any of them shows. It is called once before the attempts and once after
    // them.
    const auto books = [this] {
        return lines("JV-C", "GL") + " " + value("SELECT DocDate || ' ' || IsCancel FROM ZQTrans WHERE DocNo = 'JV-C'") + " "
            + storedRows("SELECT PeriodNo, AccountCode, Debit, Credit FROM ZQPeriodBalance ORDER BY PeriodNo, AccountCode")
                  .join(' ')
                  .toStdString();
    };
    const std::string before = books();

    // Moved into an open period, changed, deleted or cancelled: each refused.
    ASSERT_TRUE(form->LoadVoucher("JV-C", "GL", 0));
    // April is open, so the new date is acceptable in itself; what stops the save is the period
    // the voucher is stored in.
    form->SetDlgItemText(CGLFrmJournal::IDC_DOCDATE, "05/04/2569");
    EXPECT_FALSE(save());
    EXPECT_EQ(shown, QStringList({ZQRes("DOC_IN_CLOSED_PERIOD")}));
    // Loaded again to drop the date typed for the refused save.
    ASSERT_TRUE(form->LoadVoucher("JV-C", "GL", 0));
    {
        ZQScriptedUi ui;
        // Yes is ready, so a delete that got as far as asking would go through. The single message
        // expected shows that it never asks.
        ui.Answer(IDYES);
        EXPECT_EQ(form->DeleteVoucher(), 0);
        EXPECT_EQ(ui.Messages(), QStringList({ZQRes("DOC_IN_CLOSED_PERIOD")}));
    }
    ASSERT_TRUE(form->LoadVoucher("JV-C", "GL", 0));
    {
        ZQScriptedUi ui;
        // The confirmation is ready here too, so the refusal cannot be put down to a missing one.
        ui.AnswerText(QStringLiteral("yes"));
        EXPECT_EQ(form->CancelVoucher(), 0);
        EXPECT_EQ(ui.Messages(), QStringList({ZQRes("DOC_IN_CLOSED_PERIOD")}));
    }
    EXPECT_EQ(books(), before);
    expectLedgerSound("a closed period's voucher left alone");

    // A voucher never posted changes no books: it may still be moved out.
    ASSERT_TRUE(form->LoadVoucher("JV-U", "GL", 0));
    form->SetDlgItemText(CGLFrmJournal::IDC_DOCDATE, "06/04/2569");
    EXPECT_TRUE(save()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value("SELECT DocDate FROM ZQTrans WHERE DocNo = 'JV-U'"), "2026/04/06");
    expectLedgerSound("an unposted voucher moved");
}

TEST_P(JournalFormTest, NegativeAmountsAreRefused)
{
    {
        // Collects what typing the lines shows: `newVoucher` has ended its own script by then. One
        // message is expected for each of the two negative amounts.
        ZQScriptedUi ui;
        ui.Answer(IDOK);
        ui.Answer(IDOK);
        newVoucher("GL", "JV-N", "10/02/2569", {{"5100", "-250", ""}, {"1110", "", "-250"}});
        EXPECT_EQ(ui.Messages(), QStringList({ZQRes("MSG_AMOUNT_NEGATIVE"), ZQRes("MSG_AMOUNT_NEGATIVE")}));
    }
    EXPECT_EQ(form->Grid()->GetData(form->DebitCol(), 0), "") << "a negative amount typed is not taken";
    EXPECT_EQ(form->Grid()->GetData(form->CreditCol(), 1), "");
    // One that reached the grid another way is refused at the save.
    form->Grid()->SetData("-250.00", form->DebitCol(), 0);
    // The two sides are equal at -250.00, so the balance check has nothing to object to and only
    // the sign can stop the save.
    form->Grid()->SetData("-250.00", form->CreditCol(), 1);
    EXPECT_FALSE(save());
    EXPECT_EQ(shown, QStringList({ZQRes("MSG_AMOUNT_NEGATIVE")}));
    EXPECT_EQ(count("ZQTrans", "DocNo = 'JV-N'"), 0);
}

// Two vouchers share a number in different books, which shows that cancelling goes by number and
// book together. GL is cancelled and then tried again; PV must come through unchanged.
TEST_P(JournalFormTest, CancelledByMirrorLinesThenRefused)
{
    newVoucher("GL", "JV-X", "10/02/2569", {{"1110", "500", ""}, {"4100", "", "500"}});
    ASSERT_TRUE(save());
    newVoucher("PV", "JV-X", "11/02/2569", {{"5100", "70", ""}, {"1110", "", "70"}});
    ASSERT_TRUE(save()) << "the same number in another book is another voucher";

    ASSERT_TRUE(form->LoadVoucher("JV-X", "GL", 0));
    {
        ZQScriptedUi ui;
        // The cancel asks for a typed text rather than a button, and "no" leaves the voucher as it
        // was.
        ui.AnswerText(QStringLiteral("no"));
        EXPECT_EQ(form->CancelVoucher(), 0) << "not confirmed";
    }
    EXPECT_EQ(value("SELECT IsCancel FROM ZQTrans WHERE DocNo = 'JV-X' AND BookCode = 'GL'"), "0");
    ASSERT_TRUE(form->LoadVoucher("JV-X", "GL", 0));
    {
        ZQScriptedUi ui;
        ui.AnswerText(QStringLiteral("yes"));
        EXPECT_EQ(form->CancelVoucher(), 1);
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
    // The stored lines stay and each gets a copy with debit and credit exchanged: 500/0 on 1110 is
    // met by 0/500. Every account comes to zero, and all four lines carry the cancel mark.
    EXPECT_EQ(lines("JV-X", "GL"), "1110 500/0 x|4100 500/0 x|1110 0/500 x|4100 0/500 x");
    EXPECT_EQ(value("SELECT IsCancel FROM ZQTrans WHERE DocNo = 'JV-X' AND BookCode = 'GL'"), "1");
    EXPECT_EQ(lines("JV-X", "PV"), "5100 70/0|1110 0/70") << "the other book's voucher untouched";

    ASSERT_TRUE(form->LoadVoucher("JV-X", "GL", 0));
    EXPECT_FALSE(save());
    EXPECT_EQ(shown, QStringList({ZQRes("NOT_SAVE_ISCANCEL")}));
    {
        ZQScriptedUi ui;
        EXPECT_EQ(form->DeleteVoucher(), 0);
        EXPECT_EQ(ui.Messages(), QStringList({ZQRes("NOT_DELETE_ISCANCEL")}));
    }
    // Without the right nothing is cancelled.
    form->CancelRight = 0;
    // The PV voucher is used because it is not cancelled, so the missing right is the only thing
    // that can stop it.
    ASSERT_TRUE(form->LoadVoucher("JV-X", "PV", 0));
    {
        ZQScriptedUi ui;
        EXPECT_EQ(form->CancelVoucher(), 0);
        EXPECT_EQ(ui.Messages(), QStringList({ZQRes("GL_NO_CANCEL_RIGHT")}));
    }
    EXPECT_EQ(value("SELECT IsCancel FROM ZQTrans WHERE DocNo = 'JV-X' AND BookCode = 'PV'"), "0");
    expectLedgerSound("cancelled");
}

TEST_P(JournalFormTest, VouchersOfOtherSourcesShownButKept)
{
    // An `answer` of 0 means that no question is expected. Saving is refused for both sources,
    // while deleting depends on the source.
    struct Case {
        int source;
        QStringList deleteMessages;
        int answer;
        bool deleted;
    };
    const std::vector<Case> cases = {
        {5, {ZQRes("JONAL_MESS_NOT_DELETE")}, 0, false},
        {-2, {ZQRes("MSG_FROM_OTHER") + " (Fixed Assets)\n" + ZQRes("DELETE_MSG")}, IDYES, true},
    };
    // The deposit whose voucher source 5 is (a voucher never stands without its document).
    exec("INSERT INTO ZQARDeposit (DocNo, DocDate) VALUES ('DOC-1', '2026/02/03')");
    for (const Case& c : cases) {
        // Both cases use the same number and book and differ only in the source. The rows of
        // source 5 are still there when -2 is inserted, so the counts below must name the source.
        exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount) VALUES ('DOC-1', 'GL', ?, '2026/02/03', 90)",
             {c.source});
        exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, LineNumber) VALUES "
             "('DOC-1', 'GL', ?, '2026/02/03', '1110', 90, 0, 0), ('DOC-1', 'GL', ?, '2026/02/03', '4100', 0, 90, 1)",
             {c.source, c.source});
        ASSERT_TRUE(form->LoadVoucher("DOC-1", "GL", c.source));
        EXPECT_EQ(form->Grid()->GetRecordCount(), 2);
        EXPECT_FALSE(save());
        EXPECT_EQ(shown, QStringList({ZQRes("JONAL_MESS_NOT_SAVE")})) << c.source;
        ZQScriptedUi ui;
        if (c.answer)
            ui.Answer(c.answer);
        // Source 5 is refused outright. For -2 the question names where the voucher came from, and
        // Yes removes its header and lines.
        EXPECT_EQ(form->DeleteVoucher(), c.deleted ? 1 : 0) << c.source;
        EXPECT_EQ(ui.Messages(), c.deleteMessages) << c.source;
        EXPECT_EQ(count("ZQTrans", QStringLiteral("DocNo = 'DOC-1' AND Source = %1").arg(c.source)), c.deleted ? 0 : 1);
        EXPECT_EQ(count("ZQTransSub", QStringLiteral("DocNo = 'DOC-1' AND Source = %1").arg(c.source)), c.deleted ? 0 : 2);
    }
}

// The two buttons read the typed amount differently: as the total with tax in it, or as the base
// to which tax is added.
TEST_P(JournalFormTest, VatSplitWritesThreeLines)
{
    struct Case {
        int button, side;
        QString amount, tax;
        QStringList debits, credits;
    };
    // At 7 percent, 107.00 inclusive gives 100.00 and 7.00, and 100.00 exclusive gives 7.00 and
    // 107.00. With only the tax typed, the base is worked back as 7.00 / 0.07 = 100.00. Side 1
    // debits base and tax and credits the total; side 0 debits the total first and credits the
    // other two.
    const std::vector<Case> cases = {
        {CGLFrmJournal::IDC_VAT_INCLUSIVE, 1, "107.00", "", {"100.00", "7.00", ""}, {"", "", "107.00"}},
        {CGLFrmJournal::IDC_VAT_EXCLUSIVE, 1, "100.00", "", {"100.00", "7.00", ""}, {"", "", "107.00"}},
        {CGLFrmJournal::IDC_VAT_EXCLUSIVE, 1, "", "7.00", {"100.00", "7.00", ""}, {"", "", "107.00"}},
        {CGLFrmJournal::IDC_VAT_INCLUSIVE, 0, "107.00", "", {"107.00", "", ""}, {"", "100.00", "7.00"}},
    };
    for (const Case& c : cases) {
        form->GetDlgItemT<QComboBox>(CGLFrmJournal::IDC_AFTERSAVE)->setCurrentIndex(1);
        form->OnRecNew();
        auto* side = form->GetDlgItemT<QComboBox>(CGLFrmJournal::IDC_TAXTYPE);
        side->setCurrentIndex(side->findData(c.side));
        form->SetDlgItemText(CGLFrmJournal::IDC_BEFORETAX, c.amount);
        form->SetDlgItemText(CGLFrmJournal::IDC_TAX, c.tax);
        form->GetDlgItemT<QPushButton>(c.button)->click();
        QStringList debits, credits;
        for (int r = 0; r < 3; ++r) {
            debits << form->Grid()->GetData(form->DebitCol(), r);
            credits << form->Grid()->GetData(form->CreditCol(), r);
        }
        EXPECT_EQ(debits, c.debits) << c.amount.toStdString() << " " << c.tax.toStdString();
        EXPECT_EQ(credits, c.credits) << c.amount.toStdString() << " " << c.tax.toStdString();
        // The field ends up holding the base in every case, even where 107.00 was typed or it was
        // left empty.
        EXPECT_EQ(form->GetDlgItemText(CGLFrmJournal::IDC_BEFORETAX), "100.00");
    }
}

// Saves a voucher with a tax number and a cheque, then changes the side and removes the cheque.
// Side 0 keeps its tax rows in ZQOutputTax and side 1 in ZQInputTax, so the change must delete
// from one table and insert into the other.
TEST_P(JournalFormTest, TaxRowsFollowTheSideAndChequesAreWrittenAnew)
{
    newVoucher("GL", "JV-T", "10/02/2569", {{"1110", "107", ""}, {"4100", "", "100"}, {"2160", "", "7"}});
    form->GetDlgItemT<CBRunningEdit>(CGLFrmJournal::IDC_TAXNO)->SetData("TX-1");
    form->SetDlgItemText(CGLFrmJournal::IDC_TAXDATE, "10/02/2569");
    form->SetDlgItemText(CGLFrmJournal::IDC_BEFORETAX, "100");
    form->SetDlgItemText(CGLFrmJournal::IDC_TAX, "7");
    // Called once all four tax fields are filled, so that the save finds the header's tax line
    // complete.
    form->SyncHeaderTaxLine();
    form->Cheques().append(_GLCHQ_LIST("BBL", "CQ-1", 107.0, "2026/02/20", "first", "", -1));
    ASSERT_TRUE(save()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'JV-T' AND SaveFrom = -1 AND BookCode = 'GL' AND TaxNo = 'TX-1'"), 1);
    // Tax side 0 and one cheque. The side is stored as 0 here because there is a tax number;
    // without one the first test finds 3.
    EXPECT_EQ(value("SELECT TransType || ' ' || CheqCount FROM ZQTrans WHERE DocNo = 'JV-T'"), "0 1");
    EXPECT_EQ(count("ZQGLChq", "DocNo = 'JV-T' AND ChqType = 0 AND BankCode = 'BBL'"), 1);

    ASSERT_TRUE(form->LoadVoucher("JV-T", "GL", 0));
    EXPECT_EQ(form->GetDlgItemT<CBRunningEdit>(CGLFrmJournal::IDC_TAXNO)->GetData(), "TX-1");
    ASSERT_EQ(form->Cheques().size(), 1);
    auto* side = form->GetDlgItemT<QComboBox>(CGLFrmJournal::IDC_TAXTYPE);
    side->setCurrentIndex(side->findData(1));
    // The cheques stored follow this list: once it is emptied, the save removes the row and sets
    // the count to 0.
    form->Cheques().clear();
    ASSERT_TRUE(save()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count("ZQOutputTax", "DocNo = 'JV-T'"), 0) << "the old side's rows go";
    EXPECT_EQ(count("ZQInputTax", "DocNo = 'JV-T' AND SaveFrom = -1 AND TaxNo = 'TX-1'"), 1);
    EXPECT_EQ(count("ZQGLChq", "DocNo = 'JV-T'"), 0);
    EXPECT_EQ(value("SELECT TransType || ' ' || CheqCount FROM ZQTrans WHERE DocNo = 'JV-T'"), "1 0");
}

TEST_P(JournalFormTest, NewAsksAboutAVoucherTypedAndNotSaved)
{
    const struct {
        int answer;
        bool stays;       // the typed voucher is still on screen
        long vouchers;    // stored afterwards
    } cases[] = {{IDCANCEL, true, 0}, {IDNO, false, 0}, {IDYES, false, 1}};
    // Yes must come last, as it stores JV-ASK and the other two cases expect no such voucher. The
    // one that Cancel leaves on screen is dropped by the next `newVoucher`.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        newVoucher("GL", "JV-ASK", "10/02/2569", {{"1110", "50", ""}, {"4100", "", "50"}});
        // Created after the voucher is typed, so that it holds only what `OnRecNew` shows.
        ZQScriptedUi ui;
        ui.Answer(c.answer);
        form->OnRecNew();
        EXPECT_FALSE(ui.Messages().isEmpty()) << "the question";
        EXPECT_EQ(form->Grid()->GetRecordCount() > 0, c.stays);
        EXPECT_EQ(count("ZQTrans", "DocNo = 'JV-ASK'"), c.vouchers);
    }
    // A voucher just saved or just opened asks nothing.
    ASSERT_EQ(form->LoadVoucher("JV-ASK", "GL", 0), 1);
    ZQScriptedUi ui;
    form->OnRecNew();
    EXPECT_EQ(ui.Messages(), QStringList());
}

TEST_P(JournalFormTest, CurrencyDataTakenBackAndSaved)
{
    // The rate multiplies the voucher's amount: 1,000.00 x 0.03 = 30.00 in the foreign currency.
    exec("INSERT INTO ZQCurrency (Code, Name, ExchangeRate) VALUES ('USD', 'US dollar', 0.03)");
    newVoucher("GL", "JV-FX", "10/02/2569", {{"1110", "1000", ""}, {"4100", "", "1000"}});
    const struct {
        int entry; // context-menu entry, -1: key F5
    } ways[] = {{-1}, {2}};
    for (const auto& w : ways) {
        ZQScriptedUi ui;
        // Modal answers are used in the order queued. The menu opens first and then the dialog, so
        // the menu's choice has to be queued ahead of it; with F5 there is no menu.
        if (w.entry >= 0)
            ui.AnswerModal([&](QDialog* d) {
                static_cast<CBComboPopup*>(d)->Choose(w.entry);
                return IDOK;
            });
        ui.AnswerModal([](QDialog* d) {
            auto* dlg = static_cast<CGLDlgVoucherPostInfo*>(d);
            EXPECT_EQ(dlg->GetDlgItemText(CGLDlgVoucherPostInfo::IDC_AMOUNT), QStringLiteral("1,000.00"));
            // Choosing the currency takes its rate, and the foreign amount follows.
            auto* currency = dlg->GetDlgItemT<QComboBox>(CGLDlgVoucherPostInfo::IDC_CURRENCY);
            currency->setCurrentIndex(currency->findData(QStringLiteral("USD")));
            // Qt emits `activated` only when the user chooses an entry, not on `setCurrentIndex`,
            // so the signal is sent by hand.
            emit currency->activated(currency->currentIndex());
            EXPECT_EQ(dlg->GetDlgItemText(CGLDlgVoucherPostInfo::IDC_FAMOUNT), QStringLiteral("30.00"));
            dlg->OnOK();
            return IDOK;
        });
        if (w.entry >= 0) {
            EXPECT_EQ(form->ShowContextMenu(QPoint(400, 300)), w.entry);
        } else {
            QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
            // `sendEvent` returns only after the key has been handled, so the event can live on
            // the stack and the dialog is already closed at the next check.
            QApplication::sendEvent(form.get(), &f5);
        }
        // Shows that the dialogs did open; otherwise the checks inside the lambdas would be passed
        // over without a failure.
        EXPECT_TRUE(ui.AllAnswersUsed());
    }
    EXPECT_TRUE(save()) << shown.join(QLatin1Char('|')).toStdString();
    CQRowset rs(&db());
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT FCurrency, FExchangeRate, FAmount FROM ZQTrans WHERE DocNo = 'JV-FX'")));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue(1).trimmed(), QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(rs.GetFieldValueDouble(2, 9), 0.03);
    EXPECT_DOUBLE_EQ(rs.GetFieldValueDouble(3, 2), 30.0);
}

// Works on the dialog alone, without the journal form's voucher: first which batch data it shows,
// then how rate and foreign amount follow the currency chosen.
TEST_P(JournalFormTest, PostInfoShowsAnOpenBatchAndFollowsTheCurrencyChosen)
{
    exec("INSERT INTO ZQCurrency (Code, Name, ExchangeRate) VALUES ('USD', 'US dollar', 35.5)");
    exec("INSERT INTO ZQPostTrans (BatchNo, BatchDate, BatchStatus, TransCount, WorkStation, BatchOwner, BatchApprove, "
         "BatchCheck1, BatchCheck2, MyDescription) VALUES ('B-1', '2026/02/28', 1, 3, 'PC1/anna', 'ANNA', 'BOSS', 'C1', "
         "'C2', 'February'), ('B-0', '2026/01/31', 0, 2, 'PC1/anna', 'ANNA', 'BOSS', '', '', 'January')");
    using D = CGLDlgVoucherPostInfo;
    const struct {
        const char* name;
        const char* batch;
        int multiCurrency;
        QStringList shown; // batch number, date, count, workstation, owner, approver, checks, description
    } cases[] = {
        {"an open batch, one currency", "B-1", 0, {"B-1", "28/02/2569", "3", "PC1/anna", "ANNA", "BOSS", "C1", "C2", "February"}},
        {"a cancelled batch", "B-0", 1, {"", "", "", "", "", "", "", "", ""}},
        {"a voucher not stored", "", 1, {"", "", "", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting belongs to the application object, so it is made before the dialog is built
        // and put back at the end of the test.
        ZQApp().IsMultiCurrency = c.multiCurrency;
        D dlg;
        dlg.SetCurrencyData(QString(), 1, 100, 100);
        dlg.m_BatchNo = QString::fromLatin1(c.batch);
        dlg.OnInitDialog();
        // Hides the fixture's `shown`, which holds the messages of a save; here it is the text of
        // the batch fields, in the order of the table above.
        QStringList shown;
        for (int id : {D::IDC_BATCHNO, D::IDC_BATCH_DATE, D::IDC_BATCH_COUNT, D::IDC_BATCH_WORKSTATION, D::IDC_BATCH_OWNER,
                       D::IDC_BATCH_APPROVE, D::IDC_BATCH_CHECK1, D::IDC_BATCH_CHECK2, D::IDC_BATCH_DESCRIPTION})
            shown << dlg.GetDlgItemText(id);
        EXPECT_EQ(shown, c.shown);
        for (int id : {D::IDC_CURRENCY, D::IDC_RATE, D::IDC_CURRENCY_LABEL, D::IDC_RATE_LABEL})
            EXPECT_EQ(dlg.GetDlgItem(id)->isVisibleTo(&dlg), c.multiCurrency == 1) << id;
        EXPECT_FALSE(dlg.IsControlEnabled(D::IDC_AMOUNT));
    }
    // A currency of 35.5 on an amount of 100; a code without a currency row gives nothing.
    D dlg;
    // Relies on the multi-currency setting left at 1 by the last case of the loop.
    dlg.SetCurrencyData(QStringLiteral("EUR"), 40, 100, 4000);
    dlg.OnInitDialog();
    auto* currency = dlg.GetDlgItemT<QComboBox>(D::IDC_CURRENCY);
    // 100 x 35.5 = 3,550.00. EUR comes second, so the zeros also show that the rate of USD is not
    // left standing.
    for (const auto& [code, rate, foreign] : {std::tuple<const char*, const char*, const char*>{"USD", "35.500000000", "3,550.00"},
                                              {"EUR", "0.000000000", "0.00"}}) {
        currency->setCurrentIndex(currency->findData(QString::fromLatin1(code)));
        emit currency->activated(currency->currentIndex());
        EXPECT_EQ(dlg.GetDlgItemText(D::IDC_RATE), rate) << code;
        EXPECT_EQ(dlg.GetDlgItemText(D::IDC_FAMOUNT), foreign) << code;
    }
    ZQApp().IsMultiCurrency = 0;
}

TEST_P(JournalFormTest, ExtraDescriptionKeptByF11AndLeftByEsc)
{
    form->GetDlgItemT<QLineEdit>(CGLFrmJournal::IDC_DESCRIPTION)->setText("Rent");
    // Esc must come first: it leaves "Rent" in the field, which is the text the second case
    // expects to start from.
    const struct {
        const char* name;
        Qt::Key key;
        const char* after;
    } cases[] = {{"Esc leaves the field", Qt::Key_Escape, "Rent"}, {"F11 keeps the text", Qt::Key_F11, "Rent of January"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        ui.AnswerModal([&c](QDialog* d) {
            auto* dlg = static_cast<CGLDlgExtraDescription*>(d);
            auto* edit = dlg->GetDlgItemT<QPlainTextEdit>(CGLDlgExtraDescription::IDC_TEXT);
            EXPECT_EQ(edit->toPlainText(), "Rent");
            // The typed words have to follow the existing text, so the cursor is moved to its end.
            edit->moveCursor(QTextCursor::End);
            QTest::keyClicks(edit, " of January");
            QTest::keyClick(edit, c.key);
            // The key has already closed the dialog, so its own result is passed on rather than
            // one chosen by the test.
            return dlg->Result();
        });
        form->GetDlgItemT<QPushButton>(CGLFrmJournal::IDC_EXDESC)->click();
        EXPECT_TRUE(ui.AllAnswersUsed());
        EXPECT_EQ(form->GetDlgItemText(CGLFrmJournal::IDC_DESCRIPTION), c.after);
    }
}

// `TEST_P` bodies run only for the parameters that an instantiation supplies.
ZQ_INSTANTIATE_DB_TEST(JournalFormTest);
