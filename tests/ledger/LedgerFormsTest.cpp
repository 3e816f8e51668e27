// The posting view and the posting-queue dialog driven as a clerk drives
// them: ranges typed, search and tick-all pressed, the batch dialog answered,
// then the vouchers, the batch and the queue read back.

#include "CGLDepositPost.h"
#include "CGLDlgClosePeriodBatch.h"
#include "CGLDlgPostBatch.h"
#include "CGLDlgCancelPost.h"
#include "CGLDlgPostQueue.h"
#include "CGLDlgReprocess.h"
#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CGLDlgClosingVoucher.h"
#include "CGLDlgClosingVoucherEdit.h"
#include "CGLFrmClosePeriod.h"
#include "CGLFrmPostTrans.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "LedgerFixture.h"
#include "CLIBDlgAccount.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QComboBox>

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <memory>

// Runs the ledger's forms and dialogs against a seeded database, with a ZQScriptedUi standing in
// for the clerk's replies. A test writes vouchers or deposits by SQL, queues the replies, and then
// presses the button: the reply to a modal dialog is a function that fills in and clicks that
// dialog while the call that opened it is still waiting. Replies must therefore be queued before
// the action and in the order in which the prompts appear. Afterwards the stored rows, the
// messages and the list on the form are compared, and expectLedgerSound checks the ledger's rules
// at the main steps.
class LedgerFormsTest : public LedgerFormFixture {
protected:
    // Writes an unposted voucher of two lines, a debit on 1110 and a credit on 4100, with its
    // head. Debit, credit and head amount are separate so that a test can make them disagree: 100,
    // 90, 90 gives a voucher that is out by 10.
    void journal(const QString& docNo, const QString& date, double debit, double credit, double amount)
    {
        exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm, LineNumber) "
             "VALUES (?, 'GL', 0, ?, '1110', ?, 0, 0, 0), (?, 'GL', 0, ?, '4100', 0, ?, 0, 1)",
             {docNo, date, debit, docNo, date, credit});
        exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsConfirm) VALUES (?, 'GL', 0, ?, ?, 0)",
             {docNo, date, amount});
    }
    // The listed vouchers as "number:ticked" texts.
    static QString listed(CGLFrmPostTrans& f)
    {
        // The texts keep the order of the list, so a comparison checks the sorting as well as the
        // ticks.
        QStringList out;
        for (int i = 0; i < f.RowCount(); ++i)
            out << f.RowText(i, CGLFrmPostTrans::COL_DOCNO) + (f.IsRowChecked(i) ? ":x" : ":-");
        return out.join(QLatin1Char(' '));
    }
    static void answerBatch(ZQScriptedUi& ui, const QString& no, const QString& approver)
    {
        // The texts are captured by value: the function runs later, when the dialog opens, and by
        // then the temporary strings made for the call are gone.
        ui.AnswerModal([no, approver](QDialog* d) {
            auto* dlg = static_cast<CGLDlgPostBatch*>(d);
            dlg->GetDlgItemT<QLineEdit>(CGLDlgPostBatch::IDC_BATCHNO)->setText(no);
            dlg->GetDlgItemT<QLineEdit>(CGLDlgPostBatch::IDC_APPROVE)->setText(approver);
            dlg->GetDlgItemT<QPushButton>(CGLDlgPostBatch::IDC_OK)->click();
            // The dialog's own result is handed back, so a batch the dialog refuses is not
            // reported as accepted.
            return dlg->Result();
        });
    }
};

TEST_P(LedgerFormsTest, VouchersListedCheckedAndPostedAsOneBatch)
{
    journal("JV1", "2026/01/05", 100, 100, 100);
    journal("JV2", "2026/01/06", 100, 90, 90);   // does not balance
    journal("JV3", "2026/01/07", 50, 50, 0);     // amount never set: taken from the debits
    journal("JV4", "2026/03/07", 70, 70, 70);    // outside the dates typed
    std::unique_ptr<CGLFrmPostTrans> f(static_cast<CGLFrmPostTrans*>(ZQViewFactory::Create("CGLFrmPostTrans")));
    ASSERT_TRUE(f);
    f->InitialUpdate();
    // Buddhist years: the range is 1 to 31 January 2026, which leaves out JV4 of 7 March.
    f->GetDlgItemT<QLineEdit>(CGLFrmPostTrans::IDC_FROM_DATE)->setText("01/01/2569");
    f->GetDlgItemT<QLineEdit>(CGLFrmPostTrans::IDC_TO_DATE)->setText("31/01/2569");
    f->GetDlgItemT<QPushButton>(CGLFrmPostTrans::IDC_SEARCH)->click();
    EXPECT_EQ(listed(*f), "JV2:- JV1:x JV3:x") << "the voucher that cannot be posted first, unticked";
    EXPECT_EQ(f->RowText(0, CGLFrmPostTrans::COL_STATUS), ZQRes("FALSE_GL_CHECK") + " (1)");
    // Only ticked vouchers count: 100 of JV1 plus 50 of JV3, whose stored amount is 0. JV2 adds
    // nothing.
    EXPECT_EQ(f->GetDlgItemText(CGLFrmPostTrans::IDC_TOTAL), "150.00");

    // Tick-all ticks the rejected one too, and the post is then refused whole.
    f->GetDlgItemT<QPushButton>(CGLFrmPostTrans::IDC_CHECK_ALL)->click();
    EXPECT_EQ(listed(*f), "JV2:x JV1:x JV3:x");
    {
        // Each step has its own script in its own block, so the messages checked belong to that
        // step alone.
        ZQScriptedUi ui;
        ui.Answer(IDOK);
        EXPECT_FALSE(f->PostCheckedVouchers());
        EXPECT_EQ(ui.LastMessage(), ZQRes("GL_MSG_POST_ERROR"));
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
    // JV1 and JV3 could have been posted by themselves; that neither was shows that one bad
    // voucher holds back the whole selection.
    EXPECT_EQ(count("ZQTrans", "IsConfirm = 1"), 0);

    // The batch dialog refuses an empty approver, then posts.
    f->SetRowCheck(0, false);
    {
        ZQScriptedUi ui;
        ui.AnswerModal([](QDialog* d) {
            auto* dlg = static_cast<CGLDlgPostBatch*>(d);
            EXPECT_EQ(dlg->GetDlgItemText(CGLDlgPostBatch::IDC_BATCHNO), "0001") << "a number proposed";
            dlg->GetDlgItemT<QPushButton>(CGLDlgPostBatch::IDC_OK)->click();
            EXPECT_EQ(dlg->Result(), 0) << "no approver: the dialog stays";
            dlg->GetDlgItemT<QLineEdit>(CGLDlgPostBatch::IDC_APPROVE)->setText("Manager");
            dlg->GetDlgItemT<QPushButton>(CGLDlgPostBatch::IDC_OK)->click();
            return dlg->Result();
        });
        // Answers the message about the empty approver. It is raised while the dialog's function
        // is running, so its reply is queued after the one for the dialog.
        ui.Answer(IDOK);
        EXPECT_TRUE(f->PostCheckedVouchers());
        // Exactly one message, the refusal: the successful post itself says nothing.
        EXPECT_EQ(ui.Messages(), QStringList({ZQRes("CANNOT_PASS_PLEASESAVEDOCNO_AND_NAME")}));
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
    // The list is emptied as a whole, JV2 included, although that one is still unposted; the next
    // search brings it back.
    EXPECT_EQ(f->RowCount(), 0);
    EXPECT_EQ(count("ZQTrans", "IsConfirm = 1 AND BatchNo = '0001'"), 2);
    // One head for the batch, however many vouchers it holds.
    EXPECT_EQ(count("ZQPostTrans", "BatchNo = '0001' AND BatchApprove = 'Manager'"), 1);
    expectLedgerSound("after the batch");

    // A second batch under a number already used is refused.
    f->GetDlgItemT<QLineEdit>(CGLFrmPostTrans::IDC_TO_DATE)->setText("31/03/2569");
    f->GetDlgItemT<QPushButton>(CGLFrmPostTrans::IDC_SEARCH)->click();
    EXPECT_EQ(listed(*f), "JV2:- JV4:x");
    {
        ZQScriptedUi ui;
        answerBatch(ui, "0001", "Manager");
        ui.Answer(IDOK);
        EXPECT_FALSE(f->PostCheckedVouchers());
        // Only the beginning is compared, as the message may go on with details.
        EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes("MSG_BATCHNO_USED")));
    }
    EXPECT_EQ(count("ZQTrans", "DocNo = 'JV4' AND IsConfirm = 0"), 1);
}

// The books are chosen from their list, a number from the unposted vouchers;
// a voucher that cannot be posted is corrected in its lines from the list and
// then posted.
TEST_P(LedgerFormsTest, ARejectedVoucherIsCorrectedInItsLinesThenPosted)
{
    exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('GL', 'General journal'), ('PV', 'Payments')");
    ASSERT_TRUE(AddPickerSettings(db(), "GLJournalConfig", "ZQTrans", {"DocNo", "DocDate", "BookCode"}));
    journal("JV1", "2026/01/05", 100, 100, 100);
    journal("JV2", "2026/01/06", 100, 90, 90); // does not balance
    // journal() writes book GL, so JV1 is moved to PV afterwards, in the head and in the lines
    // alike, to keep the two in agreement.
    exec("UPDATE ZQTrans SET BookCode = 'PV' WHERE DocNo = 'JV1'");
    exec("UPDATE ZQTransSub SET BookCode = 'PV' WHERE DocNo = 'JV1'");
    std::unique_ptr<CGLFrmPostTrans> f(static_cast<CGLFrmPostTrans*>(ZQViewFactory::Create("CGLFrmPostTrans")));
    ASSERT_TRUE(f);
    f->InitialUpdate();
    auto* from = f->GetDlgItemT<QComboBox>(CGLFrmPostTrans::IDC_FROM_BOOK);
    ASSERT_EQ(from->count(), 3) << "no book, then the books";
    // Chosen by the code stored with the entry, so the test depends neither on the order of the
    // books nor on how they are captioned.
    from->setCurrentIndex(from->findData("GL"));
    {
        ZQScriptedUi ui;
        QStringList offered;
        AnswerListChoice(ui, "JV2", &offered);
        f->GetDlgItemT<QPushButton>(CGLFrmPostTrans::IDC_FROM_DOCNO_LOOKUP)->click();
        // JV1 is offered although it belongs to PV and GL is chosen: the picker goes by what is
        // unposted, not by the book on the form.
        EXPECT_EQ(offered, (QStringList{"JV1", "JV2"})) << "the unposted vouchers";
        EXPECT_TRUE(ui.AllAnswersUsed());
    }
    EXPECT_EQ(f->GetDlgItemText(CGLFrmPostTrans::IDC_FROM_DOCNO), "JV2");
    f->GetDlgItemT<QPushButton>(CGLFrmPostTrans::IDC_SEARCH)->click();
    ASSERT_EQ(listed(*f), "JV2:-") << "the book and the number chosen";
    EXPECT_EQ(f->RowText(0, CGLFrmPostTrans::COL_STATUS), ZQRes("FALSE_GL_CHECK") + " (1)");

    // A double click opens the lines: the sale was 100; the bank line is added.
    const auto editLines = [&](const std::function<void(CLIBDlgAccount*)>& edit) {
        ZQScriptedUi ui;
        ui.AnswerModal([&](QDialog* d) {
            auto* dlg = qobject_cast<CLIBDlgAccount*>(d);
            EXPECT_NE(dlg, nullptr);
            // EXPECT does not end the function, so a dialog of another class is cancelled here
            // before the null pointer is used.
            if (!dlg)
                return int(IDCANCEL);
            edit(dlg);
            dlg->OnOK();
            return dlg->Result();
        });
        QTreeWidget* list = f->GetDlgItemT<QTreeWidget>(CGLFrmPostTrans::IDC_LIST);
        // The signal is sent straight to the form, without a mouse. It always names the first row,
        // so the voucher to be edited has to stand at the top of the list.
        emit list->itemDoubleClicked(list->topLevelItem(0), CGLFrmPostTrans::COL_DOCNO);
        EXPECT_TRUE(ui.AllAnswersUsed());
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.LastMessage().toStdString();
    };
    editLines([](CLIBDlgAccount* dlg) {
        CBInputListWnd* g = dlg->m_Grid;
        // A failed ASSERT leaves only this edit function; editLines would still press OK
        // afterwards.
        ASSERT_EQ(g->GetRecordCount(), 2);
        EXPECT_EQ(g->GetData(CLIBDlgAccount::ColAccount, 1), "4100");
        // The cells take value, column, row, with rows counted from 0. Debit 60 here and 40 on the
        // added line meet the credit of 100.
        g->SetData("1110", CLIBDlgAccount::ColAccount, 0);
        g->SetData("60", CLIBDlgAccount::ColDebit, 0);
        g->SetData("100", CLIBDlgAccount::ColCredit, 1);
        dlg->AddLine(_ACCOUNT_LIST("1120", "", "", "", "", 40, 0, -1, ""));
        // The cells were set by code and not typed, so the totals are worked out explicitly before
        // OK is pressed.
        dlg->CalcTotals();
    });
    EXPECT_EQ(storedRows("SELECT AccountCode, Debit, Credit, LineNumber FROM ZQTransSub WHERE DocNo = 'JV2' ORDER BY LineNumber"),
              (QStringList{"1110|60|0|0", "4100|0|100|1", "1120|40|0|2"}))
        << "changed in place by their row, the added line written";
    // The head was written with 90; saving the lines brings its amount up to their total of 100.
    EXPECT_EQ(scalar("SELECT Amount FROM ZQTrans WHERE DocNo = 'JV2'"), "100");
    // No new search is pressed: the form checks the voucher again after the edit and ticks it now
    // that it balances.
    EXPECT_EQ(listed(*f), "JV2:x");
    EXPECT_EQ(f->RowText(0, CGLFrmPostTrans::COL_STATUS), ZQRes("TRUE"));

    // A line taken out in the editor leaves the voucher.
    editLines([](CLIBDlgAccount* dlg) {
        CBInputListWnd* g = dlg->m_Grid;
        // The first debit goes from 60 to 100 because row 2, removed next, takes its 40 with it;
        // the voucher stays balanced at 100.
        g->SetData("100", CLIBDlgAccount::ColDebit, 0);
        g->DeleteRow(2);
        dlg->CalcTotals();
    });
    EXPECT_EQ(storedRows("SELECT AccountCode, Debit, Credit FROM ZQTransSub WHERE DocNo = 'JV2' ORDER BY LineNumber"),
              (QStringList{"1110|100|0", "4100|0|100"}));
    {
        ZQScriptedUi ui;
        answerBatch(ui, "B1", "Manager");
        EXPECT_TRUE(f->PostCheckedVouchers()) << ui.LastMessage().toStdString();
    }
    EXPECT_EQ(count("ZQTrans", "DocNo = 'JV2' AND IsConfirm = 1"), 1);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'JV1' AND IsConfirm = 0"), 1) << "the other book was not listed";
    expectLedgerSound("corrected and posted");
}

TEST_P(LedgerFormsTest, QueueDialogPostsTheCheckedRowsAndTellsWhatStayed)
{
    // Three deposits for three outcomes: DQ1 can be posted, DQ2 could be but will be unticked, and
    // DQ3 names no format.
    DepositRow a{"DQ1"};
    a.beforeTax = a.cash = 100;
    saveDeposit(a);
    DepositRow b{"DQ2"};
    b.beforeTax = b.cash = 200;
    saveDeposit(b);
    DepositRow c{"DQ3"};
    c.beforeTax = c.cash = 300;
    c.format = "";
    saveDeposit(c);
    for (const char* no : {"DQ1", "DQ2", "DQ3"})
        exec("INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup) VALUES (?, 5, '2026/01/15', 5)", {no});
    // Declared outside the reply function, which uses it by reference, so that its result can
    // still be read once the dialog has ended.
    CGLDlgPostQueue dlg;
    ZQScriptedUi ui;
    ui.AnswerModal([&](QDialog*) {
        auto* list = dlg.GetDlgItemT<QTreeWidget>(CGLDlgPostQueue::IDC_LIST);
        EXPECT_EQ(list->topLevelItemCount(), 3);
        EXPECT_EQ(list->topLevelItem(0)->text(5), ZQRes("DEP_CONDIT"));
        // The first press clears every mark, the second sets them again.
        dlg.GetDlgItemT<QPushButton>(CGLDlgPostQueue::IDC_CHECK_ALL)->click();
        // The rows start out ticked, which is why the first press clears them.
        EXPECT_EQ(list->topLevelItem(2)->checkState(0), Qt::Unchecked);
        dlg.GetDlgItemT<QPushButton>(CGLDlgPostQueue::IDC_CHECK_ALL)->click();
        // Row 1 is DQ2. DQ1 and DQ3 stay ticked, so the run meets one success and one failure.
        list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        dlg.GetDlgItemT<QPushButton>(CGLDlgPostQueue::IDC_PROCESS)->click();
        return 2;
    });
    // For the report at the end of the run, which names the ticked document that could not be
    // posted.
    ui.Answer(IDOK);
    dlg.DoModal();
    // Three rows less the unticked DQ2 and the failing DQ3 leaves DQ1.
    EXPECT_EQ(dlg.LastResult().posted, 1);
    EXPECT_EQ(ui.Messages().size(), 1);
    EXPECT_TRUE(ui.LastMessage().contains("DQ3")) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.Unexpected().isEmpty());
    EXPECT_EQ(count("ZQGLPostque"), 2) << "the unchecked row and the one without a format stay";
    EXPECT_EQ(count("ZQTrans", "DocNo = 'DQ1' AND Source = 5"), 1);
    expectLedgerSound("after the queue dialog");
}

TEST_P(LedgerFormsTest, PeriodClosedFromTheFormThenBatchUndoneAndBalancesRebuilt)
{
    journal("JV1", "2026/01/05", 1000, 1000, 1000);
    // Marked as posted by SQL, without the posting code, so no period balances exist yet. The
    // rebuild below has to make them from the lines.
    exec("UPDATE ZQTransSub SET IsConfirm = 1, BatchNo = 'B0' WHERE DocNo = 'JV1'");
    exec("UPDATE ZQTrans SET IsConfirm = 1, BatchNo = 'B0' WHERE DocNo = 'JV1'");
    // The batch gets its head too, so that the undo at the end of the test finds it.
    exec("INSERT INTO ZQPostTrans (BatchNo, TransCount, BatchStatus) VALUES ('B0', 1, 1)");
    {
        CGLDlgReprocess dlg;
        ZQScriptedUi ui;
        ui.AnswerModal([&](QDialog*) {
            // The last period of the year is proposed, so OK without typing covers all twelve.
            EXPECT_EQ(dlg.GetDlgItemT<QSpinBox>(CGLDlgReprocess::IDC_TO)->value(), 12);
            dlg.GetDlgItemT<QPushButton>(CGLDlgReprocess::IDC_OK)->click();
            return 2;
        });
        ui.Answer(IDOK);
        dlg.DoModal();
        EXPECT_TRUE(dlg.LastRunDone());
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("COMPLETE_DOTS2")));
    }
    expectLedgerSound("balances rebuilt");

    // The voucher pages take their book from this table, so it must have a row before the form is
    // created.
    exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('GL', 'General journal')");
    std::unique_ptr<CGLFrmClosePeriod> f(static_cast<CGLFrmClosePeriod*>(ZQViewFactory::Create("CGLFrmClosePeriod")));
    ASSERT_TRUE(f);
    f->InitialUpdate();
    f->GetDlgItemT<QSpinBox>(CGLFrmClosePeriod::IDC_PERIOD)->setValue(1);
    {
        // Without the two profit accounts no vouchers are made up; the form says so and returns
        // false.
        ZQScriptedUi ui;
        ui.Answer(IDOK);
        EXPECT_FALSE(f->ProcessClosingVouchers()) << "no accounts typed";
        EXPECT_EQ(ui.LastMessage(), ZQRes("MESS_NOT_PROCESS"));
    }
    f->GetDlgItemT<QLineEdit>(CGLFrmClosePeriod::IDC_CURRENT_ACCOUNT)->setText("3200");
    f->GetDlgItemT<QLineEdit>(CGLFrmClosePeriod::IDC_ACCUMULATED_ACCOUNT)->setText("3300");
    ASSERT_TRUE(f->ProcessClosingVouchers());
    // January moved one result account, 4100, so the closing page has a single line.
    EXPECT_EQ(f->ClosingPage()->Grid()->GetRecordCount(), 1);
    EXPECT_EQ(f->TransferPage()->Grid()->GetRecordCount(), 2);
    // The pages take the first book and January's last day; the numbers are typed over.
    f->ClosingPage()->NumberField()->SetData("CL01");
    f->TransferPage()->NumberField()->SetData("TR01");
    {
        // The prompts come in this order: two questions, then the batch dialog. The replies are
        // queued to match; a prompt beyond them would show up in Unexpected.
        ZQScriptedUi ui;
        ui.Answer(IDYES); // vouchers not posted are left out
        ui.Answer(IDYES); // period 0 is still open
        ui.AnswerModal([](QDialog* d) {
            auto* dlg = static_cast<CGLDlgClosePeriodBatch*>(d);
            dlg->GetDlgItemT<QLineEdit>(CGLDlgClosePeriodBatch::IDC_CLOSECODE)->setText("CP01");
            dlg->GetDlgItemT<QLineEdit>(CGLDlgClosePeriodBatch::IDC_BATCHNO)->setText("PC01");
            dlg->GetDlgItemT<QLineEdit>(CGLDlgClosePeriodBatch::IDC_APPROVE)->setText("Manager");
            dlg->GetDlgItemT<QPushButton>(CGLDlgClosePeriodBatch::IDC_OK)->click();
            return dlg->Result();
        });
        EXPECT_TRUE(f->SaveClose()) << ui.LastMessage().toStdString();
        EXPECT_TRUE(ui.Unexpected().isEmpty());
    }
    // Periods 0 and 1: agreeing to the second question closes the earlier open period along with
    // January.
    EXPECT_EQ(count("ZQPeriod", "Status = 0"), 2);
    // Sales of 1000 on 4100 and nothing on the expense accounts leave a profit of 1000.
    EXPECT_DOUBLE_EQ(scalar("SELECT NetProfitLoss FROM ZQPeriod WHERE PeriodNo = 1").toDouble(), 1000);
    // Both vouchers are posted by the close itself, under the batch number typed in its dialog,
    // and need no posting run.
    EXPECT_EQ(count("ZQTrans", "DocNo IN ('CL01', 'TR01') AND BatchNo = 'PC01' AND IsConfirm = 1"), 2);
    EXPECT_EQ(f->ClosingPage()->Grid()->GetRecordCount(), 0) << "the pages are cleared after the save";
    expectLedgerSound("closed from the form");

    // The batch of January's voucher cannot be undone now that January is closed.
    CGLDlgCancelPost dlg;
    ZQScriptedUi ui;
    ui.AnswerModal([&](QDialog*) {
        dlg.GetDlgItemT<QLineEdit>(CGLDlgCancelPost::IDC_BATCHNO)->setText("B0");
        // Loaded explicitly so that the list can be checked before the run; the run button alone
        // would also do, as BatchUndoneFromItsDialog shows.
        EXPECT_TRUE(dlg.LoadBatch());
        EXPECT_EQ(dlg.GetDlgItemT<QTreeWidget>(CGLDlgCancelPost::IDC_LIST)->topLevelItemCount(), 1);
        dlg.GetDlgItemT<QPushButton>(CGLDlgCancelPost::IDC_RUN)->click();
        return 2;
    });
    // Yes to the question whether to undo, then OK to the refusal that follows it.
    ui.Answer(IDYES);
    ui.Answer(IDOK);
    dlg.DoModal();
    EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes("GL_MSG_POST_PREIOD_ERROR")));
    // The status is still 1, so the refused undo has left the batch standing.
    EXPECT_EQ(count("ZQPostTrans", "BatchNo = 'B0' AND BatchStatus = 1"), 1);
    expectLedgerSound("undo refused");
}

TEST_P(LedgerFormsTest, BatchUndoneFromItsDialog)
{
    journal("JV1", "2026/02/05", 300, 300, 300);
    // Posted by a direct call, as only the undo is tested here. A voucher is named by number, book
    // and source together.
    ASSERT_TRUE(ZQPostBatch(db(), {"B7", "", "2026/02/28", "U1", "PC", "", "", "Manager"}, {{"JV1", "GL", 0}}).ok());
    CGLDlgCancelPost dlg;
    ZQScriptedUi ui;
    ui.AnswerModal([&](QDialog*) {
        dlg.GetDlgItemT<QLineEdit>(CGLDlgCancelPost::IDC_BATCHNO)->setText("B7");
        dlg.GetDlgItemT<QPushButton>(CGLDlgCancelPost::IDC_RUN)->click();
        return 2;
    });
    ui.Answer(IDYES);
    dlg.DoModal();
    // The confirmation is the only message; an undo that succeeds adds none.
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes("MESS_CANCELPOST_CONFIRM")});
    // The batch head is kept with status 0 and not deleted, so its number stays on record.
    EXPECT_EQ(count("ZQPostTrans", "BatchNo = 'B7' AND BatchStatus = 0"), 1);
    // The voucher is unposted but keeps its batch number: a query for posted vouchers has to look
    // at IsConfirm, not at BatchNo alone.
    EXPECT_EQ(count("ZQTrans", "DocNo = 'JV1' AND IsConfirm = 0 AND BatchNo = 'B7'"), 1);
    // JV1 was the only posting, and undoing it leaves no balance rows at all, not rows of zero.
    EXPECT_EQ(count("ZQPeriodBalance"), 0);
    expectLedgerSound("undone from the dialog");
}

// TEST_P only describes the tests; GoogleTest runs them once the suite is instantiated with
// parameters.
ZQ_INSTANTIATE_DB_TEST(LedgerFormsTest);
