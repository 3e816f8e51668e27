// The save, delete, cancel and print drivers and the record navigation of the
// entry-form base, driven through a small form over a test table.

#include "FrameworkTestForm.h"

#include <algorithm>

#include "CSelectBillFormDlg.h"

#include "CZQSWinApp.h"
#include "ZQTestDb.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

namespace {

// Runs a FrameworkTestForm against db() as the company database. The form's calls list records the
// overrides the drivers reach, dbErrors collects what the error handler is told, and the rows are
// read straight from the tables.
class EntryFormDriverTest : public ZQDbTest {
protected:
    void SetUp() override
    {
        ZQDbTest::SetUp();
        // The base may have skipped or failed, and its return does not stop this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_GE(db().Execute(QString::fromLatin1(kTestDocDdl)), 0) << db().GetLastError().toStdString();
        ASSERT_GE(db().Execute(QString::fromLatin1(kTestDocSubDdl)), 0) << db().GetLastError().toStdString();
        // Set before the form is built, so the form finds the test database from its first step.
        ZQSetCompanyDataSource(&db());
        // The handler captures this fixture and is installed globally, so TearDown has to remove
        // it before the fixture is gone.
        ZQSetDbErrorHandler([this](const QString& m) { dbErrors << m; });
        form = std::make_unique<FrameworkTestForm>();
        form->InitialUpdate();
        // Drops what InitialUpdate recorded; the tests compare whole call lists and must see only
        // their own steps.
        form->calls.clear();
    }
    void TearDown() override
    {
        // The form goes first, while the data source and the error handler it may use are still
        // set.
        form.reset();
        ZQSetDbErrorHandler(nullptr);
        ZQSetCompanyDataSource(nullptr);
        // The find handler is static and the tests give it lambdas that refer to their local
        // variables; left in place, it would outlive them.
        CMyBaseDBFormView::SetFindListHandler(nullptr);
        ZQDbTest::TearDown();
    }
    void type(const QString& docNo, const QString& date, const QString& amount, const QString& remark = QString())
    {
        form->Set(IDC_DOCNO, docNo);
        form->Set(IDC_DOCDATE, date);
        form->Set(IDC_AMOUNT, amount);
        form->Set(IDC_REMARK, remark);
    }
    // Writes past the form: one document and one line with the same amount. The assertions only
    // leave this helper, so a failed insert does not stop the calling test.
    void insertDoc(const QString& docNo, double amount)
    {
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestDoc (DocNo, DocDate, Amount) VALUES (?, '2026/01/05', ?)"),
                               {docNo, amount}),
                  1);
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestDocSub (DocNo, LineNumber, Amount) VALUES (?, 0, ?)"),
                               {docNo, amount}),
                  1);
    }
    std::unique_ptr<FrameworkTestForm> form;
    QStringList dbErrors;
};

TEST_P(EntryFormDriverTest, SavedNewDocumentIsCommittedBeforePostingAndFormStartsANewOne)
{
    ZQScriptedUi ui;
    // Typed as a user would: the Buddhist year 2569 is 2569 - 543 = 2026, so the date is stored as
    // 2026/01/15, and the amount loses its thousands separator and becomes 1250.5.
    type(QStringLiteral("IV001"), QStringLiteral("15/01/2569"), QStringLiteral("1,250.50"));
    // A separate connection sees only committed rows, which makes it the witness that the save was
    // committed before Posting_GL ran.
    auto second = openSecond();
    // -1 would mean that posting never ran, as opposed to 0, posting that ran too early.
    long seenByOther = -1;
    form->onPosting = [&]() {
        CQRowset rs(second.get());
        rs.Open(QStringLiteral("SELECT COUNT(*) FROM TestDoc WHERE DocNo = 'IV001'"));
        seenByOther = rs.GetFieldValueInt(1);
    };
    EXPECT_EQ(form->RecSave(), 1);
    // Clearing and the new record come after posting, so the document is still on the form while
    // it is being posted.
    EXPECT_EQ(form->calls, (QStringList{"ConfirmSaveData", "OnSaveData", "Posting_GL", "OnClearData", "OnBeginNewRecord"}));
    EXPECT_EQ(seenByOther, 1) << "posting must run after the commit";
    EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM TestDoc WHERE DocNo = 'IV001'")), QStringLiteral("2026/01/15"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Amount FROM TestDoc")).toDouble(), 1250.5);
    EXPECT_EQ(count(QStringLiteral("TestDocSub")), 1);
    // The save writes its own log entry, with ActionType 0 for this new document.
    EXPECT_EQ(count(QStringLiteral("ZQUserLogBook"), QStringLiteral("DocNo = 'IV001' AND ActionType = 0")), 1);
    EXPECT_TRUE(form->IsNewRecord());
    EXPECT_TRUE(form->Get(IDC_DOCNO).isEmpty());
    EXPECT_TRUE(ui.Messages().isEmpty()) << ui.LastMessage().toStdString();
}

TEST_P(EntryFormDriverTest, FailedSaveLeavesNothingAndIsReported)
{
    struct Case {
        const char* name;
        FrameworkTestForm::End end;
        const char* message; // nullptr: the general text
        bool dbError;
    };
    const Case cases[] = {
        {"form reports false after writing", FrameworkTestForm::End::ReturnFalse, nullptr, false},
        {"a statement fails after the writes", FrameworkTestForm::End::FailedStatement, nullptr, true},
        {"form reports its own failure", FrameworkTestForm::End::FailSaveMessage, "The line total does not match", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        // The cases share one form and one error list, so both are emptied before each.
        dbErrors.clear();
        form->calls.clear();
        form->saveEnd = c.end;
        type(QStringLiteral("IV002"), QStringLiteral("2026/01/20"), QStringLiteral("99"));
        EXPECT_EQ(form->RecSave(), 0);
        EXPECT_EQ(count(QStringLiteral("TestDoc")), 0);
        EXPECT_EQ(count(QStringLiteral("TestDocSub")), 0);
        EXPECT_EQ(count(QStringLiteral("ZQUserLogBook")), 0) << "the log entry belongs to the failed unit";
        EXPECT_FALSE(form->calls.contains("Posting_GL"));
        // One message and no more: the form's own text takes the place of the general one instead
        // of being shown beside it.
        ASSERT_EQ(ui.Messages().size(), 1);
        const QString expected = c.message ? QString::fromUtf8(c.message) : ZQRes(QStringLiteral("SAVE_NOT_COMPLETE"));
        EXPECT_EQ(ui.LastMessage(), expected);
        // Only the failed statement reaches the error handler; a form that returns false or gives
        // its own reason is not a database error.
        EXPECT_EQ(!dbErrors.isEmpty(), c.dbError);
        // What the user typed stays on the form for another try.
        EXPECT_EQ(form->Get(IDC_DOCNO), QStringLiteral("IV002"));
        EXPECT_TRUE(form->IsNewRecord());
        // None of these failures is retryable, so the work is not run a second time.
        EXPECT_EQ(form->LastSaveAttempts(), 1);
    }
}

TEST_P(EntryFormDriverTest, RefusedConfirmationNeverReachesTheSave)
{
    ZQScriptedUi ui;
    // With the confirmation answering 0 the driver stops there, before OnSaveData and before
    // anything is written.
    form->confirmSave = 0;
    type(QStringLiteral("IV003"), QStringLiteral("2026/01/20"), QStringLiteral("5"));
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(form->calls, QStringList{"ConfirmSaveData"});
    EXPECT_EQ(count(QStringLiteral("TestDoc")), 0);
}

TEST_P(EntryFormDriverTest, RetryableFailureIsTriedAgainAndSavedOnce)
{
    ZQScriptedUi ui;
    std::unique_ptr<CQDataSource> other;
    // The two engines need different conflicts, but both must fail the first attempt in a way the
    // runner takes as worth repeating.
    if (isPg()) {
        // The first attempt meets a serialisation failure.
        form->beforeSave = [this](int attempt) {
            // 40001 is the SQLSTATE for a serialization failure. It is raised on attempt 1 only,
            // so attempt 2 can succeed.
            if (attempt == 1)
                db().Execute(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'conflict' USING ERRCODE = '40001'; END $$"));
        };
    } else {
        // Another connection holds the write lock when the first attempt begins.
        ASSERT_GE(db().Execute(QStringLiteral("PRAGMA busy_timeout = 0")), 0);
        // With the waiting time at 0 a held lock fails at once, so the first attempt ends without
        // a delay.
        other = openSecond();
        ASSERT_GE(other->Execute(QStringLiteral("PRAGMA busy_timeout = 0")), 0);
        // BEGIN IMMEDIATE takes SQLite's write lock straight away, without waiting for a first
        // write.
        ASSERT_GE(other->Execute(QStringLiteral("BEGIN IMMEDIATE")), 0) << other->GetLastError().toStdString();
        // Runs between the attempts and gives the lock free; otherwise the second attempt would
        // meet the same lock.
        form->onRetry = [&](int) { other->Execute(QStringLiteral("COMMIT")); };
    }
    type(QStringLiteral("IV004"), QStringLiteral("2026/02/01"), QStringLiteral("10"));
    EXPECT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(form->LastSaveAttempts(), 2);
    EXPECT_TRUE(form->calls.contains("OnSaveRetry(2)"));
    // Posting follows the successful attempt only, so two attempts still post once, and the rows
    // below are not doubled either.
    EXPECT_EQ(form->calls.count("Posting_GL"), 1);
    EXPECT_EQ(count(QStringLiteral("TestDoc")), 1);
    EXPECT_EQ(count(QStringLiteral("TestDocSub")), 1);
    EXPECT_TRUE(ui.Messages().isEmpty());
    // Gives db() a waiting time again after it was made to fail at once.
    if (!isPg())
        db().Execute(QStringLiteral("PRAGMA busy_timeout = 10000"));
}

TEST_P(EntryFormDriverTest, RetriesEndWithTheFailureMessage)
{
    if (!isPg())
        GTEST_SKIP() << "a lasting serialisation failure is made on the server only";
    ZQScriptedUi ui;
    dbErrors.clear();
    // Raises the conflict on every attempt, so only the runner's own limit can end the loop: it
    // gives up after the third.
    form->beforeSave = [this](int) {
        db().Execute(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'conflict' USING ERRCODE = '40001'; END $$"));
    };
    type(QStringLiteral("IV005"), QStringLiteral("2026/02/01"), QStringLiteral("10"));
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(form->LastSaveAttempts(), 3);
    EXPECT_EQ(count(QStringLiteral("TestDoc")), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")));
    EXPECT_FALSE(form->calls.contains("Posting_GL"));
}

TEST_P(EntryFormDriverTest, HostileTextIsStoredExactly)
{
    ZQScriptedUi ui;
    // Holds a quote that would end a literal, a whole statement, a comment mark, a question mark
    // like a placeholder, Thai letters, a backslash and the LIKE wildcards. It comes back
    // unchanged only if it travels as a value and never as SQL text.
    const QString hostile = QStringLiteral("O'Brien'); DROP TABLE TestDoc; -- \"?\" ใบกำกับ \\ %_");
    // The key has an apostrophe too, so finding the record by key is put to the same test as
    // storing the remark.
    type(QStringLiteral("X'1"), QStringLiteral("2026/03/01"), QStringLiteral("1"), hostile);
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Remark FROM TestDoc WHERE DocNo = ?"), {QStringLiteral("X'1")}), hostile);
    // Loaded again and saved as an edit, the text and the key still hold.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("X'1")), 1);
    EXPECT_EQ(form->Get(IDC_REMARK), hostile);
    // The record is now a stored one, so this save has to take the edit path: the counts stay at 1
    // and the amount becomes 2.
    form->Set(IDC_AMOUNT, QStringLiteral("2"));
    ASSERT_EQ(form->RecSave(), 1);
    EXPECT_EQ(count(QStringLiteral("TestDoc")), 1);
    EXPECT_EQ(count(QStringLiteral("TestDocSub")), 1) << "the earlier lines were taken back in the same unit";
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Amount FROM TestDoc")).toDouble(), 2.0);
}

TEST_P(EntryFormDriverTest, NavigationCallsClearThenLoadInKeyOrder)
{
    // Inserted out of order, so A, B, C can only come from sorting by key and not from the order
    // of the rows.
    insertDoc(QStringLiteral("B"), 2);
    insertDoc(QStringLiteral("A"), 1);
    insertDoc(QStringLiteral("C"), 3);
    form->OnRecNext(); // from a new record: the first
    form->OnRecNext();
    form->OnRecPrev();
    form->OnRecPrev();
    form->OnRecPrev(); // before the first: stays
    // Five moves give three loads: A, B, then A again. The two moves before the first record call
    // nothing, not even OnClearData, so the form keeps what it shows.
    EXPECT_EQ(form->calls, (QStringList{"OnClearData", "OnLoadData(A)", "OnClearData", "OnLoadData(B)", "OnClearData",
                                        "OnLoadData(A)"}));
    EXPECT_EQ(form->CurrentKey(), QStringLiteral("A"));
    EXPECT_FALSE(form->IsNewRecord());
    form->calls.clear();
    form->OnRecNew();
    // A new record clears the primary fields as well, which moving between records does not do.
    EXPECT_EQ(form->calls, (QStringList{"OnClearPrimary", "OnClearData", "OnBeginNewRecord"}));
    form->calls.clear();
    form->OnRecPrev(); // from a new record: the last
    EXPECT_EQ(form->calls, (QStringList{"OnClearData", "OnLoadData(C)"}));
}

// A table whose key field is only part of its key (a number kept once per
// book): next and previous walk every record once, a number's records in the
// order of the rest of the key, a NULL first on both engines, and go on
// across numbers; from a new record to the first or the last.
TEST_P(EntryFormDriverTest, NavigationWalksEveryRecordOfAKeyWiderThanTheKeyField)
{
    // The key is DocNo and Remark together. DocNo alone repeats, three times for A and twice for
    // C, so a move that compared only DocNo would skip records.
    ASSERT_GE(db().Execute(QStringLiteral("CREATE UNIQUE INDEX TestDoc_Key ON TestDoc (DocNo, Remark)")), 0);
    // The part before the slash is DocNo and the part after it Remark; nothing after the slash
    // stands for NULL.
    const QStringList order{"A/", "A/x", "A/y", "B/", "C/m", "C/n"};
    for (const char* row : {"C/n", "A/y", "B/", "A/", "C/m", "A/x"}) {
        const QStringList parts = QString::fromLatin1(row).split(u'/');
        // An empty part is bound as an invalid QVariant, which is stored as NULL and not as an
        // empty string.
        ASSERT_EQ(db().Execute(QStringLiteral("INSERT INTO TestDoc (DocNo, DocDate, Amount, Remark) VALUES (?, '2026/01/05', 1, ?)"),
                               {parts.at(0), parts.at(1).isEmpty() ? QVariant() : QVariant(parts.at(1))}),
                  1);
    }
    const auto shown = [this] { return form->Get(IDC_DOCNO) + u'/' + form->Get(IDC_REMARK); };
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "next" : "previous");
        // Each direction starts from a new record, so the first move has to land on the first or
        // the last record.
        form->OnRecNew();
        QStringList walked;
        // Seven moves over six records; the seventh must show the same record as the sixth.
        for (int i = 0; i <= order.size(); ++i) { // one more than there are: the end holds
            forward ? form->OnRecNext() : form->OnRecPrev();
            walked << shown();
        }
        QStringList expected = order;
        if (!forward)
            std::reverse(expected.begin(), expected.end());
        // Repeats the last entry for that extra move: C/n twice going forward, A/ twice going
        // back.
        expected << expected.constLast();
        EXPECT_EQ(walked, expected);
    }
    // A find list that hands back the number alone shows its first record; previous goes on from there.
    CMyBaseDBFormView::SetFindListHandler([](CBaseDBFormView&, CQRowset& rs, const QString&, const QString&) {
        // The list returns no Remark, so the form has to settle on one of the two C records
        // itself. It takes C/m, the first in key order, and the move back from there gives B/.
        return rs.Open(QStringLiteral("SELECT DocNo FROM TestDoc WHERE DocNo = 'C' LIMIT 1"));
    });
    form->OnRecFind();
    EXPECT_EQ(shown(), QStringLiteral("C/m"));
    form->OnRecPrev();
    EXPECT_EQ(shown(), QStringLiteral("B/"));
}

TEST_P(EntryFormDriverTest, FindLoadsTheChosenRowAndABaseFilterLimitsNavigation)
{
    insertDoc(QStringLiteral("A"), 1);
    insertDoc(QStringLiteral("B"), 2);
    QString filterSeen;
    // The handler stands in for the list dialog: the row on which it leaves rs is the chosen one,
    // and its result tells whether there was a choice.
    CMyBaseDBFormView::SetFindListHandler([&](CBaseDBFormView& f, CQRowset& rs, const QString&, const QString& filter) {
        filterSeen = filter;
        return rs.Open(QStringLiteral("SELECT DocNo FROM TestDoc WHERE DocNo = 'B'"));
    });
    // Amount > 1 keeps B with 2 and shuts out A with 1. The same condition is handed to the find
    // list and applied by the navigation.
    form->SetBaseFilter(QStringLiteral("Amount > 1"));
    form->OnRecFind();
    EXPECT_EQ(form->calls, (QStringList{"OnClearData", "OnLoadData(B)"}));
    EXPECT_EQ(form->Get(IDC_AMOUNT).toDouble(), 2.0);
    EXPECT_EQ(filterSeen, QStringLiteral("Amount > 1"));
    form->calls.clear();
    form->OnRecPrev(); // A is outside the filter
    EXPECT_TRUE(form->calls.isEmpty());
}

TEST_P(EntryFormDriverTest, DeleteRemovesAllOrNothing)
{
    insertDoc(QStringLiteral("A"), 1);
    insertDoc(QStringLiteral("B"), 2);
    {
        ZQScriptedUi ui;
        ASSERT_EQ(form->LoadRecord(QStringLiteral("A")), 1);
        form->calls.clear();
        // The delete reports false, so both the document and its line must still be there
        // afterwards.
        form->deleteEnd = FrameworkTestForm::End::ReturnFalse;
        EXPECT_EQ(form->RecDelete(), 0);
        EXPECT_EQ(count(QStringLiteral("TestDoc"), QStringLiteral("DocNo = 'A'")), 1);
        EXPECT_EQ(count(QStringLiteral("TestDocSub"), QStringLiteral("DocNo = 'A'")), 1);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("DELETE_NOT_COMPLETE")));
        // The stored document is shown again.
        EXPECT_EQ(form->calls.mid(0, 3), (QStringList{"ConfirmDeleteData", "OnDeleteData", "OnClearData"}));
        // After the failure the form reads A from the database again, so the screen agrees with
        // what is stored.
        EXPECT_EQ(form->calls.last(), QStringLiteral("OnLoadData(A)"));
        EXPECT_EQ(form->Get(IDC_DOCNO), QStringLiteral("A"));
    }
    {
        ZQScriptedUi ui;
        form->calls.clear();
        form->deleteEnd = FrameworkTestForm::End::Succeed;
        EXPECT_EQ(form->RecDelete(), 1);
        EXPECT_EQ(form->calls,
                  (QStringList{"ConfirmDeleteData", "OnDeleteData", "OnClearData", "OnClearData", "OnBeginNewRecord"}));
        EXPECT_EQ(count(QStringLiteral("TestDoc")), 1);
        EXPECT_EQ(count(QStringLiteral("TestDocSub"), QStringLiteral("DocNo = 'A'")), 0);
        // The deleted document is no longer on the form, so a later save cannot write it back as
        // an edit.
        EXPECT_TRUE(form->IsNewRecord());
        EXPECT_TRUE(ui.Messages().isEmpty());
    }
    {
        // Nothing loaded, or the form refuses: nothing is deleted.
        form->calls.clear();
        // The delete above left a new record, so there is nothing to delete and the user is not
        // even asked to confirm.
        EXPECT_EQ(form->RecDelete(), 0);
        EXPECT_TRUE(form->calls.isEmpty());
        ASSERT_EQ(form->LoadRecord(QStringLiteral("B")), 1);
        form->confirmDelete = 0;
        EXPECT_EQ(form->RecDelete(), 0);
        EXPECT_EQ(count(QStringLiteral("TestDoc"), QStringLiteral("DocNo = 'B'")), 1);
    }
}

TEST_P(EntryFormDriverTest, CancelStampsAndHandsOverInOneUnit)
{
    insertDoc(QStringLiteral("A"), 1);
    ASSERT_EQ(form->LoadRecord(QStringLiteral("A")), 1);
    // RecCancel gets this as a piece of work and runs it in the same unit as the form's
    // OnCancelDocument. It reports true only if a row was really stamped.
    auto stamp = [this]() {
        return db().Execute(QStringLiteral("UPDATE TestDoc SET IsCancel = 1 WHERE DocNo = ?"), {QStringLiteral("A")}) >= 1;
    };
    {
        ZQScriptedUi ui;
        form->calls.clear();
        form->cancelEnd = FrameworkTestForm::End::FailedStatement;
        EXPECT_EQ(form->RecCancel(QStringLiteral("A"), stamp), 0);
        // The failed statement in the form's part takes the stamp back with it: IsCancel is 0
        // again and the line is still there.
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsCancel FROM TestDoc")), QStringLiteral("0"));
        EXPECT_EQ(count(QStringLiteral("TestDocSub")), 1);
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("CANCEL_NOT_COMPLETE")));
        // The document stays loaded after a failure, so the cancel can be tried again.
        EXPECT_FALSE(form->IsNewRecord());
    }
    {
        ZQScriptedUi ui;
        form->calls.clear();
        form->cancelEnd = FrameworkTestForm::End::Succeed;
        EXPECT_EQ(form->RecCancel(QStringLiteral("A"), stamp), 1);
        EXPECT_EQ(form->calls, (QStringList{"OnCancelDocument(A)", "OnClearData"}));
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsCancel FROM TestDoc")), QStringLiteral("1"));
        EXPECT_EQ(count(QStringLiteral("TestDocSub")), 0);
        EXPECT_TRUE(form->IsNewRecord());
    }
}

TEST_P(EntryFormDriverTest, PrintAsksTheKeyThenThePrintDialogAndLogsNothingWhenCancelled)
{
    insertDoc(QStringLiteral("A"), 1);
    ZQScriptedUi ui;
    EXPECT_EQ(form->RecPrint(), 0) << "a new record prints nothing";
    // Nothing was asked at all: the missing document is noticed before any dialog opens.
    EXPECT_TRUE(ui.Log().empty());
    ASSERT_EQ(form->LoadRecord(QStringLiteral("A")), 1);
    form->calls.clear();
    QString from, to;
    // Notes the range the dialog was opened with and then cancels it. A dialog of another type is
    // cancelled too, and from and to then stay empty, which the checks below would show.
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CSelectBillFormDlg*>(d);
        if (!dlg)
            return int(IDCANCEL);
        from = dlg->GetDlgItemText(CSelectBillFormDlg::IDC_FROMNO);
        to = dlg->GetDlgItemText(CSelectBillFormDlg::IDC_TONO);
        dlg->OnCancel();
        return dlg->Result();
    });
    EXPECT_EQ(form->RecPrint(), 0);
    // Both ends of the range are filled with the loaded document's number, so by default only that
    // one is printed.
    EXPECT_EQ(from, QStringLiteral("A"));
    EXPECT_EQ(to, QStringLiteral("A"));
    EXPECT_EQ(form->calls, (QStringList{"GetPrepareFormData", "OnPrintForm"}));
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(EntryFormDriverTest, PostedDocumentIsReportedFromTheStoredRow)
{
    insertDoc(QStringLiteral("A"), 1);
    ZQScriptedUi ui;
    ASSERT_EQ(form->LoadRecord(QStringLiteral("A")), 1);
    // The argument decides only whether the user is told; the result is the same with 0 and 1.
    EXPECT_EQ(form->IsPostGL(1), 0);
    // Changed behind the form's back after loading, so the answer 1 can only come from reading the
    // row again.
    db().Execute(QStringLiteral("UPDATE TestDoc SET IsPostGL = 1"));
    EXPECT_EQ(form->IsPostGL(0), 1);
    EXPECT_TRUE(ui.Messages().isEmpty());
    EXPECT_EQ(form->IsPostGL(1), 1);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("DOC_POSTED_GL")));
}

TEST_P(EntryFormDriverTest, RecurringNameIsStoredAndRecalledAsANewDocument)
{
    insertDoc(QStringLiteral("A"), 7);
    ZQScriptedUi ui;
    ASSERT_EQ(form->LoadRecord(QStringLiteral("A")), 1);
    ui.AnswerText(QStringLiteral("Monthly rent"));
    // On a stored document BaseRecur asks for a name and saves it; further down, on a new record,
    // the same call offers the stored patterns to choose from.
    EXPECT_EQ(form->BaseRecur(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecurName FROM TestDoc")), QStringLiteral("Monthly rent"));
    form->OnRecNew();
    form->calls.clear();
    QString filterSeen;
    CMyBaseDBFormView::SetFindListHandler([&](CBaseDBFormView&, CQRowset& rs, const QString&, const QString& filter) {
        filterSeen = filter;
        // The form's filter is used as the whole WHERE condition, so it has to be valid SQL and
        // has to find document A through its stored name.
        return rs.Open(QStringLiteral("SELECT * FROM TestDoc WHERE ") + filter);
    });
    EXPECT_EQ(form->BaseRecur(), 1);
    EXPECT_EQ(form->calls, (QStringList{"OnClearData", "OnLoadData(A) recall"}));
    EXPECT_TRUE(form->IsNewRecord()) << "the pattern becomes a new document";
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(EntryFormDriverTest, MasterFormWorkIsOneUnitToo)
{
    // Master forms and dialogs run their saves through the same runner.
    struct Case {
        const char* name;
        bool failStatement, reportFalse, committed;
    };
    const Case cases[] = {
        {"succeeds", false, false, true},
        {"a statement fails", true, false, false},
        {"the work reports false", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The successful case leaves its row behind, so the table is emptied before each case.
        db().Execute(QStringLiteral("DELETE FROM TestDoc"));
        ZQScriptedUi ui;
        CMyBaseFormView master;
        const bool ok = ZQRunUnitOfWorkOrTell(&master, master.DataSource(), [&]() {
            // The fields added below collect on the form until InsertDB writes them; values left
            // from earlier work would go into the same row.
            master.ClearFieldDataTemp();
            master.AddFieldForSave(QStringLiteral("DocNo"), QStringLiteral("M1"));
            // The last argument is the number of decimals: 3.14159 is stored as 3.14.
            master.AddFieldForSave(QStringLiteral("Amount"), 3.14159, 2);
            const bool inserted = master.InsertDB(QStringLiteral("TestDoc")) == 1;
            // In this case the work still returns true, because inserted was set before the bad
            // statement. The unit must fail all the same, so the runner takes account of failed
            // statements and not only of the result.
            if (c.failStatement)
                master.DataSource().Execute(QStringLiteral("UPDATE NoSuchTable SET X = 1"));
            return inserted && !c.reportFalse;
        });
        EXPECT_EQ(ok, c.committed);
        EXPECT_EQ(count(QStringLiteral("TestDoc")), c.committed ? 1 : 0);
        // A failed unit shows one message, for either cause; a committed one shows none.
        EXPECT_EQ(ui.Messages().size(), c.committed ? 0 : 1);
        if (c.committed)
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Amount FROM TestDoc")).toDouble(), 3.14);
    }
}

ZQ_INSTANTIATE_DB_TEST(EntryFormDriverTest);

} // namespace
