// The transfer of depreciation to the ledger driven as a user does: the
// selection typed, Process, Save, the questions answered; then the vouchers,
// the record of what was transferred and the ledger's rules checked.

#include "AssetsFixture.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CFADlgTransferGL.h"
#include "ZQAssetsSchedule.h"
#include "ZQAssetsTransfer.h"
#include "ZQLedgerBatch.h"
#include "ZQUi.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Drives the depreciation transfer dialog against a test database and compares the result with
// exact text. A Transfer holds one selection; the fixture types it in with fill, transfer presses
// Process and then Save and hands back the messages, and lines and vouchers read the ledger tables
// afterwards. The expected amounts rest on the register and the schedule run that SetUp puts in
// place, so a change there moves the figures below. Vouchers of the transfer are told from the
// journal's own by Source -2.
struct Transfer {
    QString docNo = QStringLiteral("DP-001");
    QDate date = QDate(2026, 3, 31);
    QString fromType = QStringLiteral("T1"), toType = QStringLiteral("T2");
    QString year = QStringLiteral("2569"); // Buddhist era: 2026
    QString first = QStringLiteral("1"), last = QStringLiteral("3");
    QString fromDepart, toDepart;
    bool separate = false;
};

// Calls of transfer within one test share the database, so a second call meets the vouchers and
// period records of the first. Some tests rely on that; the loops that need a clean start delete
// the rows themselves.
class DepreciationTransfer : public AssetsTest {
protected:
    void SetUp() override
    {
        AssetsTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves that function only, so it has to be
        // asked for here before the register is added.
        if (IsSkipped() || HasFatalFailure())
            return;
        addRegister();
        ZQScheduleRun run;
        // The transfer books what the schedule holds, so the depreciation must have been run
        // before a test opens the dialog.
        ASSERT_TRUE(ZQRunDepreciation(db(), QString(), QString(), 1, 2, run)) << run.error.toStdString();
    }

    void fill(CFADlgTransferGL& dlg, const Transfer& t)
    {
        // Comes before the fields are set, as the dialog is driven without being shown and
        // whatever it fills in on opening must not overwrite the selection.
        dlg.OnInitDialog();
        dlg.NumberField()->SetData(t.docNo);
        dlg.Field(CFADlgTransferGL::IDC_BOOK)->SetComboData(QStringLiteral("JV"));
        dlg.Field(CFADlgTransferGL::IDC_DATE)->SetDate(t.date);
        dlg.Field(CFADlgTransferGL::IDC_FROM_TYPE)->SetComboData(t.fromType);
        dlg.Field(CFADlgTransferGL::IDC_TO_TYPE)->SetComboData(t.toType);
        // An empty department leaves the field as the dialog opened it, while an empty type or
        // year is written through and so clears its field.
        if (!t.fromDepart.isEmpty())
            dlg.Field(CFADlgTransferGL::IDC_FROM_DEPART)->SetComboData(t.fromDepart);
        if (!t.toDepart.isEmpty())
            dlg.Field(CFADlgTransferGL::IDC_TO_DEPART)->SetComboData(t.toDepart);
        dlg.SetDlgItemText(CFADlgTransferGL::IDC_YEAR, t.year);
        dlg.SetDlgItemText(CFADlgTransferGL::IDC_FIRST_PERIOD, t.first);
        dlg.SetDlgItemText(CFADlgTransferGL::IDC_LAST_PERIOD, t.last);
        dlg.CheckDlgButton(CFADlgTransferGL::IDC_SEPARATE, t.separate);
    }
    // Fills the dialog, presses Process and Save; the messages shown.
    QStringList transfer(const Transfer& t, std::initializer_list<int> answers = {}, QStringList* grid = nullptr)
    {
        // Stands before the dialog so that it already receives the messages of opening, and, being
        // destroyed in reverse order, it outlives the dialog.
        ZQScriptedUi ui;
        CFADlgTransferGL dlg;
        fill(dlg, t); // opening tells of a closed work date; not the matter here
        ui.Clear();
        // Queued before Process, since a question may come up during either of the two steps.
        for (int a : answers)
            ui.Answer(a);
        // The result is not looked at and Save is pressed in any case, so the list returned holds
        // the messages of both steps. A test that expects a single refusal therefore also proves
        // that Save added nothing to it.
        dlg.OnProcess();
        // Read between the two steps: these are the lines offered to the clerk, before Save can
        // change the grid.
        if (grid) {
            CBInputListWnd* g = dlg.Grid();
            for (int r = 0; r < g->GetRecordCount(); ++r)
                *grid << QStringLiteral("%1 %2 %3/%4").arg(g->GetData(0, r), g->GetData(1, r), g->GetData(2, r), g->GetData(3, r));
        }
        dlg.OnSave();
        // An answer left over means that a question the test counted on was never asked.
        EXPECT_TRUE(ui.AllAnswersUsed());
        return ui.Messages();
    }
    QStringList lines(const QString& docNo)
    {
        // One text per line, as in "5300 893.84/0.00 - #0 c1": account, debit/credit, department
        // or a dash where it is null, line number and confirm flag. The fields are counted from 1.
        // A query that fails gives an empty list, which then differs from the lines expected.
        QStringList out;
        CQRowset rs(db());
        if (rs.Open(QStringLiteral("SELECT AccountCode, Debit, Credit, COALESCE(DepartCode, '-'), LineNumber, IsConfirm FROM "
                                   "ZQTransSub WHERE DocNo = ? AND Source = -2 ORDER BY LineNumber"),
                    {docNo}))
            for (; !rs.IsEOF(); rs.FetchRow())
                out << QStringLiteral("%1 %2/%3 %4 #%5 c%6")
                           .arg(rs.GetFieldValue(1))
                           .arg(rs.GetFieldValueDouble(2), 0, 'f', 2)
                           .arg(rs.GetFieldValueDouble(3), 0, 'f', 2)
                           .arg(rs.GetFieldValue(4), rs.GetFieldValue(5), rs.GetFieldValue(6));
        return out;
    }
    // A journal voucher with Source 0 is not counted, even when it bears the same number.
    double vouchers() { return number("SELECT COUNT(*) FROM ZQTrans WHERE Source = -2"); }
};

// DP-001 posted by the accountant in batch B-T, in a company that confirms
// nothing as it is written, and written again: with lines whose second pair
// no longer agrees (credit 800.00 against 893.84) the posted voucher stays as
// it is, in its batch, and the transfer stops naming the batch; with lines
// that balance it is written anew in the batch, confirmed, the period
// balances and the batch's header holding it.
TEST_P(DepreciationTransfer, AVoucherPostedInABatchIsWrittenAgainInItOnlyWhenItBalances)
{
    // Without automatic confirming, the c1 seen later can come only from the batch posting.
    exec("UPDATE ZQConfigurations SET AutoPostGL = 0");
    ASSERT_EQ(transfer({}), QStringList{"Process complete"});
    // The voucher is named to the batch by number, book and source together.
    const ZQLedgerResult batch = ZQPostBatch(db(), {"B-T", "", "2026/03/31", "U1", "PC", "", "", "Manager"}, {{"DP-001", "JV", -2}});
    ASSERT_TRUE(batch.ok()) << batch.textKey.toStdString() << " " << batch.detail.toStdString();
    // One row that gathers what must survive the second writing: confirm flag, batch, amount,
    // number of vouchers in the batch and the period balance of 5300. The inner join makes the row
    // vanish if the voucher leaves its batch or the batch loses its header.
    const QString state = "SELECT t.IsConfirm, t.BatchNo, t.Amount, b.TransCount, (SELECT COALESCE(SUM(p.Debit - p.Credit), 0) FROM "
                          "ZQPeriodBalance p WHERE p.AccountCode = '5300') FROM ZQTrans t JOIN ZQPostTrans b ON b.BatchNo = t.BatchNo "
                          "WHERE t.DocNo = 'DP-001'";
    const QStringList posted = rows(state);
    // Fatal, because the next check reads the first element.
    ASSERT_EQ(posted.size(), 1);
    ASSERT_TRUE(posted[0].startsWith(QLatin1String("1|B-T|"))) << posted[0].toStdString();
    const QStringList written = lines("DP-001");
    ASSERT_EQ(written, (QStringList{"5300 893.84/0.00 - #0 c1", "1590 0.00/893.84 - #1 c1", "5300 450.00/0.00 - #2 c1",
                                    "1591 0.00/450.00 - #3 c1"}));

    const ZQTransferVoucher v{QStringLiteral("DP-001"), QStringLiteral("2026/03/31"), QStringLiteral("JV"), QStringLiteral("Again")};
    // Account, department, debit, credit and line number. The pair 893.84 against 800 differs by
    // 93.84, while the pair of 450 agrees.
    std::vector<ZQTransferRow> again{{"5300", "", 893.84, 0, 0}, {"1590", "", 0, 800, 1}, {"5300", "", 450, 0, 2}, {"1591", "", 0, 450, 3}};
    const ZQTransferOutcome kept = ZQResaveTransfer(db(), v, again, false, 2);
    // The refusal has a status of its own and carries the batch number in detail.
    EXPECT_EQ(kept.status, ZQTransferStatus::BatchKept);
    EXPECT_EQ(kept.detail, QStringLiteral("B-T"));
    EXPECT_EQ(lines("DP-001"), written) << "the posted voucher as it was";
    EXPECT_EQ(rows(state), posted);

    // Now both pairs agree, so the same call goes through.
    again[1].credit = 893.84;
    const ZQTransferOutcome saved = ZQResaveTransfer(db(), v, again, false, 2);
    EXPECT_EQ(saved.status, ZQTransferStatus::Saved) << saved.detail.toStdString();
    EXPECT_TRUE(saved.confirmed) << "it stands confirmed in its batch";
    EXPECT_EQ(lines("DP-001"), written) << "written anew in its batch";
    // Amounts, lines and batch are the same as before, so the new description is the one sign that
    // the voucher was really written a second time.
    EXPECT_EQ(rows("SELECT MyDescription FROM ZQTrans WHERE DocNo = 'DP-001'"), QStringList{"Again"});
    // The old posting has to be taken back before the new one counts: added on top, 5300 would
    // stand at 2687.68 instead of 1343.84, and the batch would count the voucher twice.
    EXPECT_EQ(rows(state), posted);
    expectSoundLedger();
}

// January to March 2026: A1 455 (155 + 140 + 155 at 5.00 a day), A2 443.84
// (1,800 over 365 days, rounded on the accumulation), A3 450 until its sale.
TEST_P(DepreciationTransfer, BooksTheLinesShownOnceAndRefusesThePeriodsASecondTime)
{
    QStringList grid;
    const QStringList shown = transfer({}, {}, &grid);
    // The machines are 90 days at 5.00 = 450.00 plus 1,800 x 90 / 365 = 443.84, together 893.84.
    // The cars have a pair of their own because they credit another account. The side without an
    // amount is shown empty, not as 0.00.
    EXPECT_EQ(grid, (QStringList{"5300 Depreciation 893.84/", "1590 Accumulated depreciation, machines /893.84",
                                 "5300 Depreciation 450.00/", "1591 Accumulated depreciation, cars /450.00"}));
    EXPECT_EQ(shown, QStringList{"Process complete"});
    EXPECT_EQ(lines("DP-001"), (QStringList{"5300 893.84/0.00 - #0 c1", "1590 0.00/893.84 - #1 c1", "5300 450.00/0.00 - #2 c1",
                                            "1591 0.00/450.00 - #3 c1"}));
    // Here AutoPostGL is left alone, and the voucher stands confirmed as soon as it is saved.
    EXPECT_EQ(rows("SELECT BookCode, DocDate, IsConfirm FROM ZQTrans WHERE DocNo = 'DP-001' AND Source = -2"),
              QStringList{"JV|2026/03/31|1"});
    // 893.84 + 450.00: the header holds one side of the voucher, and the period balance must have
    // taken up the same sum.
    EXPECT_NEAR(number("SELECT Amount FROM ZQTrans WHERE DocNo = 'DP-001'"), 1343.84, 0.001);
    EXPECT_NEAR(number("SELECT SUM(Debit) FROM ZQPeriodBalance WHERE AccountCode = '5300'"), 1343.84, 0.001);
    expectSoundLedger();

    // Another voucher over periods that overlap: refused, nothing written.
    Transfer again;
    // Only period 3 is taken and 4 is still free, yet the whole range has to be refused rather
    // than cut down to the free part.
    again.docNo = QStringLiteral("DP-002");
    again.first = QStringLiteral("3");
    again.last = QStringLiteral("4");
    const QStringList refused = transfer(again);
    // Fatal, as the text of the first message is read next.
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].startsWith(QLatin1String("The depreciation of this period was transferred already"))) << refused[0].toStdString();
    // The message has to tell the clerk which voucher holds the period.
    EXPECT_TRUE(refused[0].contains(QLatin1String("DP-001"))) << refused[0].toStdString();
    EXPECT_EQ(vouchers(), 1);
    expectSoundLedger();

    // The next period alone goes on a voucher of its own.
    again.first = QStringLiteral("4");
    EXPECT_EQ(transfer(again), QStringList{"Process complete"});
    // A2 is the accumulation to the end of April less what was booked before: 1,800 x 120 / 365 =
    // 591.78, less 443.84, gives 147.94. With A1 at 150.00 that makes 297.94. No car has
    // depreciation left, so there is no pair for 1591.
    EXPECT_EQ(lines("DP-002"), (QStringList{"5300 297.94/0.00 - #0 c1", "1590 0.00/297.94 - #1 c1"}))
        << "April: A1 150.00 and A2 147.94; A3 was sold";
    EXPECT_EQ(vouchers(), 2);

    // The same voucher again replaces itself once the clerk agrees.
    EXPECT_EQ(transfer({}, {IDYES}), (QStringList{"This number is already used; replace that voucher?", "Process complete"}));
    // Still DP-001 and DP-002. The periods recorded for a voucher do not stand in the way of that
    // same voucher being written again.
    EXPECT_EQ(vouchers(), 2);
    EXPECT_EQ(lines("DP-001").size(), 4);
    expectSoundLedger();
}

TEST_P(DepreciationTransfer, RefusedTransfersWriteNothing)
{
    // One obstacle to a transfer and the resource key of the message that must answer it.
    struct Case {
        const char* what;
        const char* prepare; // a statement run first, or empty
        Transfer t;
        const char* message;
    };
    Transfer t;
    // Differs from the good selection in the year alone, so nothing else can be the reason for the
    // refusal.
    Transfer noYear = t;
    noYear.year.clear();
    const Case cases[] = {
        {"closed period", "UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo = 3", t, "DATE_CLOSE_PERIOD"},
        {"number of a journal voucher",
         "INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate) VALUES ('DP-001', 'JV', 0, '2026/03/01')", t,
         "ASSETS_NUMBER_OTHER_SOURCE"},
        {"type without a credit account", "UPDATE ZQAssetsType SET CrAccountCode = '' WHERE Code = 'T2'", t,
         "ASSETS_TYPE_NO_ACCOUNT"},
        {"no year", "", noYear, "ASSETS_NO_YEAR"},
    };
    // The cases share one database: each round first undoes what the earlier statements changed,
    // or a period closed by the first case would also refuse those after it.
    for (const Case& c : cases) {
        exec("DELETE FROM ZQTrans");
        exec("UPDATE ZQPeriod SET Status = 1");
        exec("UPDATE ZQAssetsType SET CrAccountCode = '1591' WHERE Code = 'T2'");
        if (*c.prepare)
            exec(QString::fromLatin1(c.prepare));
        const QStringList shown = transfer(c.t);
        QString expected = ZQRes(QString::fromLatin1(c.message));
        // The resource text may hold placeholders that the dialog fills in, so it is compared up
        // to the first percent sign; a text without one is compared whole.
        expected = expected.left(expected.indexOf(QLatin1Char('%')) < 0 ? expected.size() : expected.indexOf(QLatin1Char('%')));
        // The refusal must be the last message, which also shows that no later step reported
        // success.
        EXPECT_TRUE(!shown.isEmpty() && shown.last().startsWith(expected)) << c.what << ": " << shown.join('|').toStdString();
        // Holds in the case of the journal voucher too: DP-001 exists there, but with Source 0.
        EXPECT_EQ(vouchers(), 0) << c.what;
        // Had periods been recorded without a voucher, a later transfer of them could be refused
        // for nothing.
        EXPECT_EQ(number("SELECT COUNT(*) FROM ZQAssetsTransfer"), 0) << c.what;
        expectSoundLedger();
    }
}

TEST_P(DepreciationTransfer, PeriodsOfACancelledOrDeletedVoucherMayGoOnANewOne)
{
    // Two ways for a voucher to stop counting, each done by a plain statement on the header.
    struct Case {
        const char* what;
        const char* undo;
    };
    const Case cases[] = {
        {"cancelled", "UPDATE ZQTrans SET IsCancel = 1 WHERE DocNo = 'DP-001'"},
        {"deleted", "DELETE FROM ZQTrans WHERE DocNo = 'DP-001'"},
    };
    for (const Case& c : cases) {
        // The second round uses DP-001 and DP-002 again, so the vouchers, lines and period records
        // of the first must go.
        exec("DELETE FROM ZQTrans");
        exec("DELETE FROM ZQTransSub");
        exec("DELETE FROM ZQAssetsTransfer");
        ASSERT_EQ(transfer({}), QStringList{"Process complete"}) << c.what;
        // The rows in ZQAssetsTransfer stay behind on purpose: the dialog has to see for itself
        // that their voucher is cancelled or gone and let the periods go.
        exec(QString::fromLatin1(c.undo));
        exec("DELETE FROM ZQTransSub WHERE DocNo = 'DP-001'");
        Transfer again;
        again.docNo = QStringLiteral("DP-002");
        // The same three periods under a new number, with no question asked and no refusal.
        EXPECT_EQ(transfer(again), QStringList{"Process complete"}) << c.what;
        EXPECT_EQ(lines("DP-002").size(), 4) << c.what;
    }
}

TEST_P(DepreciationTransfer, ByDepartmentOneLinePairPerTypeAndDepartment)
{
    Transfer t;
    // The range ends at the type it starts with, so the cars stay out and 1591 does not appear.
    t.toType = QStringLiteral("T1");
    t.fromDepart = QStringLiteral("D1");
    t.toDepart = QStringLiteral("D2");
    t.separate = true;
    EXPECT_EQ(transfer(t), QStringList{"Process complete"});
    // The expense account takes the department; the accumulated depreciation does not.
    EXPECT_EQ(lines("DP-001"), (QStringList{"5300 450.00/0.00 D1 #0 c1", "1590 0.00/450.00 - #1 c1", "5300 443.84/0.00 D2 #2 c1",
                                            "1590 0.00/443.84 - #3 c1"}));
    expectSoundLedger();
}

// A transfer voucher not yet confirmed is picked from the journal's list: its
// lines are shown as stored and Save writes it again, with the new date and
// description, only after the clerk agrees and only while each debit row and
// the credit row after it agree. Its periods stay recorded with it.
TEST_P(DepreciationTransfer, APickedVoucherIsWrittenAgainOnlyWhileEachPairBalances)
{
    // Keeps DP-001 unconfirmed, which is what the list offers for picking.
    exec("UPDATE ZQConfigurations SET AutoPostGL = 0");
    ASSERT_EQ(transfer({}), QStringList{"Process complete"});
    ASSERT_EQ(lines("DP-001").size(), 4);
    // The list is described by rows in the database; those already there are replaced so that the
    // test knows its columns and its order.
    exec("DELETE FROM ZQSysTRFind WHERE TransKey = 'GLJournalConfig'");
    exec("DELETE FROM ZQSysTRFormat WHERE TransKey = 'GLJournalConfig'");
    exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy, TransTitle) VALUES ('GLJournalConfig', 'ZQTrans', "
         "'ZQTrans', 'ZQTrans.DocNo', 'GLJournalConfig')");
    int n = 0;
    for (const char* c : {"DocNo", "BookCode", "DocDate"})
        exec("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES ('GLJournalConfig', ?, ?, 100, ?)",
             {QStringLiteral("ZQTrans.%1").arg(QString::fromLatin1(c)), QString::fromLatin1(c), n++});
    // Unconfirmed and in the same book as DP-001, so it is its source that must keep it off the
    // list.
    exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, IsConfirm) VALUES ('JV-7', 'JV', 0, '2026/03/01', 0)");

    // A dialog with DP-001 picked from the list (a voucher of the journal's own is not offered).
    auto picked = [this](CFADlgTransferGL& dlg, ZQScriptedUi& ui, const Transfer& t) {
        fill(dlg, t);
        // The number typed by fill is wiped, so DP-001 can come back into the field only through
        // the pick.
        dlg.NumberField()->SetData(QString());
        ui.Clear();
        QStringList offered;
        // The choice is arranged beforehand because the list opens inside OnPickVoucher.
        pickFirstOfList(ui, offered);
        EXPECT_TRUE(dlg.OnPickVoucher());
        EXPECT_EQ(offered, QStringList{"DP-001"});
    };
    auto gridText = [](CFADlgTransferGL& dlg) {
        QStringList out;
        CBInputListWnd* g = dlg.Grid();
        for (int r = 0; r < g->GetRecordCount(); ++r)
            out << QStringLiteral("%1 %2/%3").arg(g->GetData(0, r), g->GetData(2, r), g->GetData(3, r));
        return out;
    };

    {
        ZQScriptedUi ui;
        CFADlgTransferGL dlg;
        Transfer t;
        // Type and year are left empty to show that a picked voucher needs no selection: its lines
        // come from the ledger and not from the schedule.
        t.fromType.clear();
        t.year.clear();
        picked(dlg, ui, t);
        EXPECT_EQ(gridText(dlg), (QStringList{"5300 893.84/", "1590 /893.84", "5300 450.00/", "1591 /450.00"}));
        EXPECT_EQ(dlg.NumberField()->GetData(), QStringLiteral("DP-001"));
        // Process would put newly worked out lines in place of the stored ones.
        EXPECT_FALSE(dlg.GetDlgItem(CFADlgTransferGL::IDC_PROCESS)->isEnabled());
        EXPECT_TRUE(dlg.GetDlgItem(CFADlgTransferGL::IDC_SAVE)->isEnabled());
        dlg.Field(CFADlgTransferGL::IDC_DATE)->SetDate(QDate(2026, 3, 30));
        dlg.SetDlgItemText(CFADlgTransferGL::IDC_DESCRIPTION, QStringLiteral("First quarter"));
        ui.Answer(IDYES);
        EXPECT_TRUE(dlg.OnSave());
        EXPECT_EQ(ui.Messages(), (QStringList{ZQRes(QStringLiteral("HAVE_DUPLICATE2")), "Process complete"}));
    }
    // The voucher was unconfirmed and stays so after it is written again.
    EXPECT_EQ(rows("SELECT DocDate, MyDescription, IsConfirm FROM ZQTrans WHERE DocNo = 'DP-001'"),
              QStringList{"2026/03/30|First quarter|0"});
    EXPECT_EQ(lines("DP-001"), (QStringList{"5300 893.84/0.00 - #0 c0", "1590 0.00/893.84 - #1 c0", "5300 450.00/0.00 - #2 c0",
                                            "1591 0.00/450.00 - #3 c0"}));
    EXPECT_EQ(number("SELECT COUNT(*) FROM ZQAssetsTransfer WHERE DocNo = 'DP-001'"), 6) << "two types, three periods";
    Transfer overlap;
    overlap.docNo = QStringLiteral("DP-002");
    overlap.first = overlap.last = QStringLiteral("2");
    // Period 2 lies within the recorded 1 to 3, so DP-001 still holds it after the second writing.
    // With value(0) an empty list gives an empty text and a failed check, not a read past the end.
    EXPECT_TRUE(transfer(overlap).value(0).startsWith(QLatin1String("The depreciation of this period was transferred already")));
    expectSoundLedger();

    // The lines changed in the journal: the totals agree, the first pair does not.
    exec("UPDATE ZQTransSub SET Credit = 800 WHERE DocNo = 'DP-001' AND LineNumber = 1");
    // Credits are now 800 + 450 + 93.84 = 1343.84, equal to the debits. A check of the totals
    // alone would let this through; only the comparison of 893.84 with the 800 after it finds the
    // difference.
    exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, LineNumber, IsConfirm) VALUES "
         "('DP-001', 'JV', -2, '2026/03/30', '1591', 0, 93.84, 4, 0)");
    const QStringList changed = lines("DP-001");
    struct Case {
        const char* what;
        int answer;
        QStringList messages;
    };
    // The question comes first in both cases: the pairs are looked at only after the clerk has
    // agreed.
    const Case cases[] = {
        {"pairs that do not balance", IDYES,
         {ZQRes(QStringLiteral("HAVE_DUPLICATE2")), ZQRes(QStringLiteral("CANNOT_SAVE_NORIGHT_DEBITCREDIT"))}},
        {"the clerk declines", IDNO, {ZQRes(QStringLiteral("HAVE_DUPLICATE2"))}},
    };
    for (const Case& c : cases) {
        ZQScriptedUi ui;
        CFADlgTransferGL dlg;
        picked(dlg, ui, {});
        // A date found nowhere in the database, so it would show up if anything of the refused
        // Save were written.
        dlg.Field(CFADlgTransferGL::IDC_DATE)->SetDate(QDate(2026, 3, 29));
        ui.Answer(c.answer);
        EXPECT_FALSE(dlg.OnSave()) << c.what;
        EXPECT_EQ(ui.Messages(), c.messages) << c.what;
        EXPECT_EQ(lines("DP-001"), changed) << c.what;
        EXPECT_EQ(rows("SELECT DocDate FROM ZQTrans WHERE DocNo = 'DP-001'"), QStringList{"2026/03/30"}) << c.what;
        // Declining lets go of the picked voucher: number and lines are emptied and Process is
        // open again for a fresh transfer.
        if (c.answer == IDNO) {
            EXPECT_FALSE(dlg.IsPicked());
            EXPECT_TRUE(dlg.NumberField()->GetData().isEmpty());
            EXPECT_EQ(dlg.Grid()->GetRecordCount(), 0);
            EXPECT_TRUE(dlg.GetDlgItem(CFADlgTransferGL::IDC_PROCESS)->isEnabled());
        }
    }

    // A pair changed in the journal that still balances: the lines no longer
    // hold the depreciation the voucher recorded for its assets, and written
    // again they would keep it apart from the register.
    {
        // The first pair is now 800 against 800 and balances, so the pair check passes, but the
        // voucher was recorded for 893.84.
        exec("UPDATE ZQTransSub SET Credit = 800 WHERE DocNo = 'DP-001' AND LineNumber = 1");
        exec("UPDATE ZQTransSub SET Debit = 800 WHERE DocNo = 'DP-001' AND LineNumber = 0");
        exec("DELETE FROM ZQTransSub WHERE DocNo = 'DP-001' AND LineNumber = 4");
        const QStringList edited = lines("DP-001");
        ZQScriptedUi ui;
        CFADlgTransferGL dlg;
        picked(dlg, ui, {});
        ui.Answer(IDYES);
        EXPECT_FALSE(dlg.OnSave());
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("ASSETS_PICKED_OUT_OF_STEP")).arg(QStringLiteral("DP-001 (JV)")));
        EXPECT_EQ(lines("DP-001"), edited);
        // Puts the debit back for the next block, which then restores the credit as well.
        exec("UPDATE ZQTransSub SET Debit = 893.84 WHERE DocNo = 'DP-001' AND LineNumber = 0");
    }

    // Cancelled in the journal since it was picked: nothing is written.
    {
        // With the lines as they were transferred, the cancelling is the one reason left for a
        // refusal.
        exec("UPDATE ZQTransSub SET Credit = 893.84 WHERE DocNo = 'DP-001' AND LineNumber = 1");
        exec("DELETE FROM ZQTransSub WHERE DocNo = 'DP-001' AND LineNumber = 4");
        ZQScriptedUi ui;
        CFADlgTransferGL dlg;
        picked(dlg, ui, {});
        // Must come after the pick: the dialog still holds the voucher as it was, and Save has to
        // look at the stored header again.
        exec("UPDATE ZQTrans SET IsCancel = 1 WHERE DocNo = 'DP-001'");
        ui.Answer(IDYES);
        EXPECT_FALSE(dlg.OnSave());
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("ASSETS_PICKED_GONE")));
        EXPECT_EQ(rows("SELECT DocDate FROM ZQTrans WHERE DocNo = 'DP-001'"), QStringList{"2026/03/30"});
    }
}

// Without an instantiation gtest would run none of the TEST_P cases above.
ZQ_INSTANTIATE_DB_TEST(DepreciationTransfer);

} // namespace
