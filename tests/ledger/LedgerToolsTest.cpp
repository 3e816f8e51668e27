// The ledger tools driven as a clerk drives them: a posting batch undone from
// its dialog, and an account code changed everywhere it is stored; the
// vouchers, balances, documents and masters read back afterwards.

#include "CGLDlgBatchHeader.h"
#include "CGLDlgCancelPost.h"
#include "CGLDlgChangeAccountCode.h"
#include "LedgerFixture.h"
#include "ZQBooksCheck.h"
#include "ZQLedgerBatch.h"
#include "ZQTestPicker.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

// Undoes posted batches, damages and mends batch headers, and changes an account code, each time
// checking the tables behind the dialogs. The fixture writes unposted vouchers straight into the
// tables with voucher and then posts them with post, so balances, marks and history come from
// ZQPostBatch itself. Dialog messages are answered and recorded by a ZQScriptedUi. After the
// dialog steps that may change the ledger, expectLedgerSound checks that the books still agree.
class LedgerToolsTest : public LedgerFormFixture {
protected:
    // A two-line voucher: debit one account, credit another (with an optional department).
    void voucher(const QString& docNo, int source, const QString& date, const QString& debitAccount,
                 const QString& creditAccount, double amount, const QString& depart = QString())
    {
        // The debit line is number 0 and the credit line number 1. IsConfirm is 0 on both lines
        // and on the header, so the voucher counts as unposted until post takes it.
        exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm, LineNumber) "
             "VALUES (?, 'GL', ?, ?, ?, ?, 0, 0, 0)",
             {docNo, source, date, debitAccount, amount});
        // A voucher without a department stores null and not an empty text; the balance check
        // further down reads such a key as a dash.
        exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm, LineNumber, "
             "DepartCode) VALUES (?, 'GL', ?, ?, ?, 0, ?, 0, 1, ?)",
             {docNo, source, date, creditAccount, amount, depart.isEmpty() ? QVariant() : QVariant(depart)});
        exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsConfirm) VALUES (?, 'GL', ?, ?, ?, 0)",
             {docNo, source, date, amount});
    }
    // A failed ASSERT in here leaves only this helper, and the calling test runs on, so later
    // failures in the same test may follow from this one.
    void post(const QString& batch, const std::vector<ZQVoucherKey>& vouchers)
    {
        // The batch date is fixed at 2026/02/28, and the undo test expects to see that date in the
        // dialog.
        const ZQLedgerResult r = ZQPostBatch(db(), {batch, "", "2026/02/28", "U1", "PC", "", "", "Manager"}, vouchers);
        ASSERT_TRUE(r.ok()) << r.textKey.toStdString() << " " << r.detail.toStdString();
    }
};

TEST_P(LedgerToolsTest, BatchUndoneFromItsDialogKeepsTheOtherBatchsBalancesExact)
{
    // The deposit must be stored as a document of its own, because posting voucher DP1 with source
    // 5 sets IsPostGL on it and the undo has to clear that mark.
    DepositRow dep;
    dep.docNo = "DP1";
    dep.date = "2026/02/10";
    saveDeposit(dep);
    voucher("JV1", 0, "2026/02/05", "5100", "1110", 300);
    voucher("JV2", 0, "2026/02/06", "5100", "4100", 120, "D1");
    voucher("DP1", 5, "2026/02/10", "1110", "2150", 80);
    voucher("JV3", 0, "2026/02/07", "5100", "4100", 45, "D1"); // same balance keys, another batch
    // B7 takes three vouchers and B8 one. JV2 and JV3 share their accounts, department and month,
    // so undoing B7 must subtract from balances that B8 also uses.
    post("B7", {{"JV1", "GL", 0}, {"JV2", "GL", 0}, {"DP1", "GL", 5}});
    post("B8", {{"JV3", "GL", 0}});
    ASSERT_EQ(count("ZQARDeposit", "DocNo = 'DP1' AND IsPostGL = 1"), 1);
    // B0 has status 0, so it counts as undone and is not among the two open batches the cases
    // start with.
    exec("INSERT INTO ZQPostTrans (BatchNo, TransCount, BatchStatus) VALUES ('B0', 0, 0)");

    CGLDlgCancelPost dlg;
    auto* no = dlg.GetDlgItemT<QLineEdit>(CGLDlgCancelPost::IDC_BATCHNO);
    auto* list = dlg.GetDlgItemT<QTreeWidget>(CGLDlgCancelPost::IDC_LIST);
    // The last two cases type the same batch: answering No must leave it loaded and open, so that
    // Yes can then undo it. Only Yes lowers the number of open batches from 2 to 1.
    const struct {
        const char* typed;
        int answer;             // to the question, 0 when none is asked
        const char* shown;      // the text key of the message
        const char* field;      // the batch field afterwards
        int listed;             // vouchers listed after typing
        int open;               // batches still open afterwards
    } cases[] = {
        {"", 0, "MESS_CANCELPOST_UNDOCNO", "", 0, 2},
        {"B0", 0, "MESS_CELPOST_NOTVALID", "", 0, 2},     // already undone
        {"NOPE", 0, "MESS_CELPOST_NOTVALID", "", 0, 2},   // no such batch
        {"B7", IDNO, "MESS_CANCELPOST_CONFIRM", "B7", 3, 2},
        {"B7", IDYES, "MESS_CANCELPOST_CONFIRM", "", 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ZQScriptedUi ui;
        // Emptying the field and loading again clears the vouchers of the case before, otherwise
        // B7 would still be listed from its first try.
        no->clear();
        dlg.LoadBatch();
        // Each case brings exactly one message, either the question or a notice that takes an OK.
        if (c.answer)
            ui.Answer(c.answer);
        else
            ui.Answer(IDOK);
        no->setText(QString::fromLatin1(c.typed));
        // setText does not emit editingFinished, so the signal is sent by hand, as leaving the
        // field would do.
        emit no->editingFinished();
        EXPECT_EQ(list->topLevelItemCount(), c.listed);
        if (c.listed) {
            // The vouchers were posted as JV1, JV2, DP1, but the list shows DP1 first. Its row
            // number starts at 1, and column 6 holds the source, 5.
            EXPECT_EQ(list->topLevelItem(0)->text(0), "1");
            EXPECT_EQ(list->topLevelItem(0)->text(3), "DP1");
            // The dates as dates are shown.
            EXPECT_EQ(list->topLevelItem(0)->text(2), XDateToShow(QStringLiteral("2026/02/10")));
            EXPECT_EQ(dlg.GetDlgItemText(CGLDlgCancelPost::IDC_DATE), XDateToShow(QStringLiteral("2026/02/28")));
            EXPECT_EQ(list->topLevelItem(0)->text(6), "5");
            EXPECT_EQ(dlg.GetDlgItemText(CGLDlgCancelPost::IDC_COUNT), "3");
        }
        // Run is pressed when the typed number stayed in the field, or when none was typed. A
        // number that was refused and cleared while typing skips Run, which keeps its message the
        // only one.
        if (no->text() == QString::fromLatin1(c.typed) && !no->text().isEmpty())
            dlg.GetDlgItemT<QPushButton>(CGLDlgCancelPost::IDC_RUN)->click();
        else if (QString::fromLatin1(c.typed).isEmpty())
            dlg.GetDlgItemT<QPushButton>(CGLDlgCancelPost::IDC_RUN)->click();
        EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QString::fromLatin1(c.shown))});
        EXPECT_TRUE(ui.Unexpected().isEmpty());
        // The field is emptied after a refusal and after a completed undo; only the No answer
        // leaves B7 standing in it.
        EXPECT_EQ(no->text(), QString::fromLatin1(c.field));
        EXPECT_EQ(count("ZQPostTrans", "BatchStatus = 1"), c.open);
        // Checked after the refused cases too, since a refusal must leave the ledger as sound as
        // it was.
        expectLedgerSound(c.typed);
    }
    // The undone batch's vouchers keep their number, unposted; its document lost its mark.
    EXPECT_EQ(count("ZQTrans", "BatchNo = 'B7' AND IsConfirm = 0"), 3);
    EXPECT_EQ(count("ZQTransSub", "BatchNo = 'B7' AND IsConfirm = 1"), 0);
    EXPECT_EQ(count("ZQARDeposit", "DocNo = 'DP1' AND IsPostGL = 0"), 1);
    // One row, though B7 was run twice: the try answered No writes no history.
    EXPECT_EQ(count("ZQPostHistory", "BatchNo = 'B7' AND EventType = 2"), 1);
    // What is left in the balances is exactly the other batch.
    EXPECT_EQ(storedRows("SELECT AccountCode, COALESCE(DepartCode, '-'), Debit, Credit FROM ZQPeriodBalance WHERE "
                         "Debit <> 0 OR Credit <> 0 ORDER BY AccountCode"),
              (QStringList{"4100|D1|0|45", "5100|-|45|0"}));
}

TEST_P(LedgerToolsTest, AnOpenBatchIsPickedFromTheListAndItsUndoRecordsTheWorkstation)
{
    voucher("JV1", 0, "2026/02/05", "5100", "1110", 300);
    voucher("JV2", 0, "2026/02/06", "5100", "1110", 20);
    post("B7", {{"JV1", "GL", 0}});
    post("B8", {{"JV2", "GL", 0}});
    exec("INSERT INTO ZQPostTrans (BatchNo, TransCount, BatchStatus) VALUES ('B0', 0, 0)");
    CGLDlgCancelPost dlg;
    QStringList offered;
    {
        ZQScriptedUi ui;
        // Queues the choice of B8 and collects the codes the list offered, so both can be checked
        // after the call.
        AnswerListChoice(ui, QStringLiteral("B8"), &offered);
        EXPECT_TRUE(dlg.OnBrowseBatch());
        EXPECT_TRUE(ui.AllAnswersUsed());
    }
    EXPECT_EQ(offered, (QStringList{"B7", "B8"})) << "undone batches are not offered";
    // Picking fills the number field and loads the batch as typing it would; B8 holds one voucher.
    EXPECT_EQ(dlg.GetDlgItemText(CGLDlgCancelPost::IDC_BATCHNO), "B8");
    EXPECT_EQ(dlg.GetDlgItemT<QTreeWidget>(CGLDlgCancelPost::IDC_LIST)->topLevelItemCount(), 1);
    ZQScriptedUi ui;
    ui.Answer(IDYES);
    // Called directly and not through the Run button, so its return value can be checked as well.
    EXPECT_TRUE(dlg.CancelBatch()) << ui.LastMessage().toStdString();
    EXPECT_EQ(scalar("SELECT WorkStation FROM ZQPostHistory WHERE BatchNo = 'B8' AND EventType = 2"), CGLDlgBatchHeader::WorkStation());
    // B7 is the one batch still open, as B0 never was.
    EXPECT_EQ(count("ZQPostTrans", "BatchStatus = 1"), 1);
    expectLedgerSound("B8 undone");
}

// The books check holds each open batch's header to the posted vouchers
// that carry its number: a header that counts a voucher it no longer holds
// (as a voucher written again out of its batch left it), or tax or cheque
// lines its vouchers do not have, and a posted voucher whose batch was
// undone, are each named; the books put right again, nothing is.
TEST_P(LedgerToolsTest, TheBooksCheckHoldsEachOpenBatchToThePostedVouchersThatCarryItsNumber)
{
    voucher("JV1", 0, "2026/02/05", "5100", "1110", 300);
    voucher("JV2", 0, "2026/02/06", "5100", "1110", 20);
    post("B7", {{"JV1", "GL", 0}, {"JV2", "GL", 0}});
    // Keeps only the findings that mention a batch, so anything else the books check reports does
    // not disturb these cases.
    const auto batchLines = [this] {
        QStringList out;
        for (const QString& l : ZQCheckBooks(db()))
            if (l.contains(QLatin1String("batch")))
                out << l;
        return out;
    };
    // The cases compare whole lists, so the books must start without any batch finding.
    ASSERT_EQ(batchLines(), QStringList()) << "posted by the batch posting";
    // Each damage touches one side only, the header or a voucher, and its mend puts back the value
    // posting left. B7 holds two vouchers, so a TransCount of 3 is named against 2. Closing the
    // header names both vouchers, one line each.
    const struct {
        const char* what;
        const char* damage;
        const char* mend;
        QStringList named;
    } cases[] = {
        {"a voucher counted that the batch no longer holds", "UPDATE ZQPostTrans SET TransCount = 3 WHERE BatchNo = 'B7'",
         "UPDATE ZQPostTrans SET TransCount = 2 WHERE BatchNo = 'B7'", {"posting batch B7 counts 3 vouchers, 2 posted carry its number"}},
        {"a tax line counted of none", "UPDATE ZQPostTrans SET TaxCount = 1 WHERE BatchNo = 'B7'",
         "UPDATE ZQPostTrans SET TaxCount = 0 WHERE BatchNo = 'B7'", {"posting batch B7 counts 1 tax lines, its vouchers 0"}},
        {"a voucher's cheque line the header does not count", "UPDATE ZQTrans SET CheqCount = 2 WHERE DocNo = 'JV2'",
         "UPDATE ZQTrans SET CheqCount = 0 WHERE DocNo = 'JV2'", {"posting batch B7 counts 0 cheque lines, its vouchers 2"}},
        {"the batch undone, its vouchers still posted", "UPDATE ZQPostTrans SET BatchStatus = 0 WHERE BatchNo = 'B7'",
         "UPDATE ZQPostTrans SET BatchStatus = 1 WHERE BatchNo = 'B7'",
         {"posted voucher JV1 / GL / 0 carries batch B7, which is not an open posting batch",
          "posted voucher JV2 / GL / 0 carries batch B7, which is not an open posting batch"}},
    };
    for (const auto& c : cases) {
        exec(QString::fromLatin1(c.damage));
        EXPECT_EQ(batchLines(), c.named) << c.what;
        exec(QString::fromLatin1(c.mend));
        // A mend that did not take would otherwise show up as a false finding in the next case.
        EXPECT_EQ(batchLines(), QStringList()) << c.what << ", put right";
    }
}

TEST_P(LedgerToolsTest, AccountCodeChangedInEveryTableThatHoldsAccountsOrNowhere)
{
    // Posting one voucher gives account 5100 one line and one period balance row, which fits the
    // count of one that expectAt asks of every table.
    voucher("JV1", 0, "2026/02/05", "5100", "1110", 300);
    post("B1", {{"JV1", "GL", 0}});
    exec("INSERT INTO ZQYearPeriodBal (YearCode, AccountCode, Debit, Credit) VALUES ('Y25', '5100', 10, 0)");
    exec("INSERT INTO ZQGLBudget (Code, AccountCode, Amount) VALUES ('BG', '5100', 100)");
    exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode) VALUES ('DEP01', 9, '5100')");
    exec("INSERT INTO ZQAR (Code, Name1, AccountCode) VALUES ('C001', 'Customer', '5100')");
    exec("INSERT INTO ZQAP (Code, Name1, AccountCode) VALUES ('S001', 'Supplier', '5100')");
    // Only the cost account is 5100. The other two columns hold different accounts and are there
    // to be listed.
    exec("INSERT INTO ZQItemAccGroup (Code, Name, ItemAccount, CostAccount, RevenueAccount) "
         "VALUES ('G1', 'Goods', '1110', '5100', '4100')");
    exec("INSERT INTO ZQAssetsType (Code, Name, DrAccountCode, CrAccountCode) VALUES ('T1', 'Car', '5100', '1110')");
    // 5100 stands in the middle of a colon list, next to 51001, which begins with the same digits.
    // A plain text replacement would turn that into 51501.
    exec("INSERT INTO ZQAccGroup (Code, Name, AccGroup) VALUES ('AG', 'Costs', '1110:5100:51001')");
    // A table of some later module holding accounts is found without being named anywhere.
    exec("CREATE TABLE ZQLaterUse (Code TEXT, RefundAccount TEXT)");
    exec("INSERT INTO ZQLaterUse (Code, RefundAccount) VALUES ('X', '5100')");

    // Where the old code is afterwards, table by table.
    const QString uses[] = {
        "ZQChartOfAccount WHERE Code = '%1'",
        "ZQTransSub WHERE AccountCode = '%1'",
        "ZQPeriodBalance WHERE AccountCode = '%1'",
        "ZQYearPeriodBal WHERE AccountCode = '%1'",
        "ZQGLBudget WHERE AccountCode = '%1'",
        "ZQGLFormatSub WHERE AccountCode = '%1'",
        "ZQAR WHERE AccountCode = '%1'",
        "ZQAP WHERE AccountCode = '%1'",
        "ZQItemAccGroup WHERE CostAccount = '%1'",
        "ZQAssetsType WHERE DrAccountCode = '%1'",
        "ZQLaterUse WHERE RefundAccount = '%1'",
        "ZQAccGroup WHERE AccGroup = '1110:%1:51001'",
    };
    // Puts the code into each pattern and splits it at WHERE into the table and the condition that
    // count takes. For 5150 the last one asks ZQAccGroup for 1110:5150:51001. Exactly one row must
    // match in each of the twelve places.
    auto expectAt = [&](const char* code) {
        for (const QString& u : uses)
            EXPECT_EQ(count(u.arg(QLatin1String(code)).section(" WHERE ", 0, 0), u.arg(QLatin1String(code)).section(" WHERE ", 1)),
                      1)
                << u.arg(QLatin1String(code)).toStdString();
    };

    CGLDlgChangeAccountCode dlg;
    dlg.m_OldCode = "5100";
    dlg.OnInitDialog();
    QStringList listed;
    auto* list = dlg.GetDlgItemT<QTreeWidget>(CGLDlgChangeAccountCode::IDC_LIST);
    // Columns 0 and 1 give the table and the column. They are joined and lowered, so the check
    // does not depend on the letter case in which the database reports names.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        listed << (list->topLevelItem(i)->text(0) + "." + list->topLevelItem(i)->text(1)).toLower();
    // The revenue and credit account columns hold other accounts here, so the list shows the
    // columns that can hold an account and not just those where 5100 was found.
    for (const char* pair : {"zqchartofaccount.code", "zqitemaccgroup.revenueaccount", "zqassetstype.craccountcode",
                             "zqlateruse.refundaccount", "zqbankbook.accountcode", "zqaccgroup.accgroup"})
        EXPECT_TRUE(listed.contains(QLatin1String(pair))) << pair;
    EXPECT_FALSE(listed.contains("zqchartofaccount.name1"));

    // A statement that fails half-way (here a rule of the later table) leaves every table as it was.
    exec("CREATE TABLE ZQLaterRule (OtherAccountCode TEXT CHECK (OtherAccountCode <> '5150'))");
    // Without this row the update would touch nothing and the CHECK would never refuse 5150. The
    // table is made after OnInitDialog, so Process has to look for account columns again and not
    // rely on the list filled earlier.
    exec("INSERT INTO ZQLaterRule (OtherAccountCode) VALUES ('5100')");
    // The unchanged code is turned down without a message. 5150 is tried twice, first against the
    // rule and then without it, so the only difference between failure and success is the later
    // table.
    const struct {
        const char* typed;
        const char* shown; // text key, empty for none
        bool done;
        const char* at; // where the account is afterwards
    } cases[] = {
        {"", "MSG_INSERT_NEW_CODE", false, "5100"},
        {"5100", "", false, "5100"},
        {"4100", "MSG_DATA_REPEATED", false, "5100"}, // another account's code: no merge
        {"5150", "SAVE_NOT_COMPLETE", false, "5100"},
        {"5150", "CHANGE_COMPLETE", true, "5150"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Dropping the table takes the rule away. It also means Process must not try to update a
        // table that has gone since the last run.
        if (c.done)
            exec("DROP TABLE ZQLaterRule");
        ZQScriptedUi ui;
        // An empty key means that no message is expected, so no answer is queued either.
        if (*c.shown)
            ui.Answer(IDOK);
        dlg.SetDlgItemText(CGLDlgChangeAccountCode::IDC_NEW, QString::fromLatin1(c.typed));
        EXPECT_EQ(dlg.Process(), c.done);
        EXPECT_EQ(ui.Messages(), *c.shown ? QStringList{ZQRes(QString::fromLatin1(c.shown))} : QStringList{});
        // After the failed 5150 all twelve places must still hold 5100, including tables that were
        // updated before the refused statement.
        expectAt(c.at);
        expectLedgerSound(c.typed);
    }
    // The new code is left in the member, where the caller can read it once Process has succeeded.
    EXPECT_EQ(dlg.m_NewCode, "5150");
    // Counts cannot be negative, so a sum of zero shows that both tables are free of the old code.
    EXPECT_EQ(count("ZQTransSub", "AccountCode = '5100'") + count("ZQChartOfAccount", "Code = '5100'"), 0);
    EXPECT_EQ(count("ZQAccGroup", "AccGroup = '1110:5150:51001'"), 1) << "a code that only starts the same stays";
}

// The tests above are parameterised and run only through this instantiation, so the suite's name
// has to match the one used in TEST_P.
ZQ_INSTANTIATE_DB_TEST(LedgerToolsTest);
