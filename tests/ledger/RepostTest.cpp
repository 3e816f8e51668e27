// Re-posting driven from its dialog: groups ticked, a number range typed,
// the forced default format answered; the vouchers, the documents' formats
// and the kept results read back.

#include "CGLDepositPost.h"
#include "CGLDlgReprocessJournal.h"
#include "LedgerFixture.h"
#include "ZQLedgerBatch.h"
#include "ZQUi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

class RepostTest : public LedgerFormFixture {
protected:
    void SetUp() override
    {
        LedgerFormFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CGLDepositPost::RegisterRoutines();
        const struct {
            const char* no;
            double cash, bank;
            const char* depart;
        } deposits[] = {{"DP1", 500, 0, "D1"}, {"DP2", 300, 200, ""}, {"DP3", 80, 0, ""}, {"DP9", 40, 0, ""}};
        for (const auto& d : deposits) {
            DepositRow r{d.no};
            r.beforeTax = d.cash + d.bank;
            r.cash = d.cash;
            r.bank = d.bank;
            r.depart = d.depart;
            saveDeposit(r);
        }
        // The first posting, as the documents' own saves made it.
        for (const char* no : {"DP1", "DP2", "DP3", "DP9"}) {
            CGLTLSProcess p(&db());
            p.m_DocNo = no;
            p.m_Source = 5;
            p.m_GLGroup = 5;
            ASSERT_EQ(p.PostDocument(0, 1, 0), ZQPostStatus::Posted) << p.GetLastError().toStdString();
        }
        firstPosting = vouchers();
        dlg.OnInitDialog();
    }
    QStringList vouchers()
    {
        return storedRows("SELECT t.DocNo, t.BookCode, t.Amount, t.IsConfirm, s.AccountCode, COALESCE(s.DepartCode, '-'), "
                          "s.Debit, s.Credit FROM ZQTrans t JOIN ZQTransSub s ON s.DocNo = t.DocNo AND s.BookCode = "
                          "t.BookCode AND s.Source = t.Source ORDER BY t.DocNo, s.LineNumber");
    }
    void tick(std::initializer_list<int> rows)
    {
        QTreeWidget* g = dlg.Groups();
        for (int i = 0; i < g->topLevelItemCount(); ++i)
            g->topLevelItem(i)->setCheckState(
                0, std::find(rows.begin(), rows.end(), g->topLevelItem(i)->data(0, Qt::UserRole).toInt()) != rows.end()
                       ? Qt::Checked
                       : Qt::Unchecked);
    }
    QStringList results() const
    {
        QStringList out;
        for (const ZQRepostResult& r : dlg.LastResults())
            out << QStringLiteral("%1:%2:%3").arg(r.row).arg(r.docNo).arg(r.posted ? "posted" : "not posted");
        return out;
    }

    CGLDlgReprocessJournal dlg;
    QStringList firstPosting;
};

TEST_P(RepostTest, RangeRepostedGivesTheVouchersOfTheFirstPostingOneDocumentAtATime)
{
    EXPECT_EQ(dlg.Groups()->topLevelItemCount(), 39);
    EXPECT_EQ(dlg.Groups()->topLevelItem(5)->text(1), "รับเงินมัดจำ");
    // The first press clears every group, the second ticks them all again.
    dlg.GetDlgItemT<QPushButton>(CGLDlgReprocessJournal::IDC_CHECK_ALL)->click();
    {
        ZQScriptedUi ui;
        EXPECT_FALSE(dlg.Process()) << "nothing ticked";
        EXPECT_TRUE(ui.Messages().isEmpty());
    }
    dlg.GetDlgItemT<QPushButton>(CGLDlgReprocessJournal::IDC_CHECK_ALL)->click();
    EXPECT_EQ(dlg.Groups()->topLevelItem(38)->checkState(0), Qt::Checked);

    // The vouchers drift: one loses its lines, one its amounts; a third document loses its format.
    exec("DELETE FROM ZQTransSub WHERE DocNo = 'DP1'");
    exec("UPDATE ZQTransSub SET Debit = Debit * 2 WHERE DocNo = 'DP2' AND Debit > 0");
    exec("UPDATE ZQARDeposit SET GLFormat = 'NOBOOK' WHERE DocNo = 'DP3'");
    exec("UPDATE ZQTrans SET IsConfirm = 0 WHERE DocNo = 'DP1'");
    exec("UPDATE ZQTransSub SET IsConfirm = 0 WHERE DocNo IN ('DP1', 'DP2')");
    exec("UPDATE ZQTrans SET IsConfirm = 0 WHERE DocNo = 'DP2'");

    tick({5});
    dlg.GetDlgItemT<QLineEdit>(CGLDlgReprocessJournal::IDC_FROM_DOC)->setText("DP1");
    dlg.GetDlgItemT<QLineEdit>(CGLDlgReprocessJournal::IDC_TO_DOC)->setText("DP3");
    {
        ZQScriptedUi ui;
        ui.Answer(IDOK);
        ASSERT_TRUE(dlg.Process());
        EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes("MSG_PROCESS_NEWACC_COMPLETE")));
        EXPECT_TRUE(ui.LastMessage().contains(ZQRes("MSG_REPOST_SOME_NOT_DONE").arg(1))) << ui.LastMessage().toStdString();
    }
    EXPECT_EQ(results(), (QStringList{"5:DP1:posted", "5:DP2:posted", "5:DP3:not posted"}));
    EXPECT_EQ(dlg.GetDlgItemT<QTreeWidget>(CGLDlgReprocessJournal::IDC_RESULTS)->topLevelItemCount(), 3);
    QStringList now = vouchers(), expected;
    for (const QString& v : firstPosting)
        if (!v.startsWith("DP3"))
            expected << v;
    now.erase(std::remove_if(now.begin(), now.end(), [](const QString& v) { return v.startsWith("DP3"); }), now.end());
    EXPECT_EQ(now, expected) << "the same vouchers as the first posting; the document out of range untouched";
    EXPECT_EQ(count("ZQGLRepostLog", "RowNo = 5 AND Posted = 1"), 2);
    EXPECT_EQ(count("ZQGLRepostLog", "DocNo = 'DP3' AND Posted = 0 AND Detail <> ''"), 1);
    expectLedgerSound("re-posted");

    // Forced default format: declined changes nothing; accepted mends the third document too.
    dlg.GetDlgItemT<QCheckBox>(CGLDlgReprocessJournal::IDC_FORCE_FORMAT)->setChecked(true);
    const QStringList before = vouchers();
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        ZQScriptedUi ui;
        ui.Answer(answer);
        if (answer == IDYES)
            ui.Answer(IDOK);
        EXPECT_EQ(dlg.Process(), answer == IDYES);
        EXPECT_EQ(ui.Messages().first(), ZQRes("MSG_PROCESS_NEWACC_WARING"));
        if (answer == IDNO) {
            EXPECT_EQ(vouchers(), before);
            EXPECT_EQ(scalar("SELECT GLFormat FROM ZQARDeposit WHERE DocNo = 'DP3'"), "NOBOOK");
        }
    }
    EXPECT_EQ(results(), (QStringList{"5:DP1:posted", "5:DP2:posted", "5:DP3:posted"}));
    EXPECT_EQ(scalar("SELECT GLFormat FROM ZQARDeposit WHERE DocNo = 'DP3'"), "DEP01");
    EXPECT_EQ(vouchers(), firstPosting);
    expectLedgerSound("re-posted with the default format");
}

TEST_P(RepostTest, GroupsWithoutTheirDocumentsOrRoutineAreReportedAndTheOthersStillPost)
{
    // A group whose documents this company does not keep (cheques sold), one whose
    // routine may be missing (special supplier returns), and the deposits, in one run.
    if (db().Dialect().TableExists(db(), "ZQChqInSale"))
        exec("DROP TABLE ZQChqInSale");
    tick({5, 19, 38});
    ZQScriptedUi ui;
    ui.Answer(IDOK);
    ASSERT_TRUE(dlg.Process());
    QStringList got = results();
    EXPECT_TRUE(got.contains("5:DP9:posted"));
    EXPECT_TRUE(got.contains("19::not posted"));
    EXPECT_EQ(vouchers(), firstPosting);
    expectLedgerSound("groups reported");
}

// A deposit received by cheque in a company that confirms nothing as it is
// written, its voucher posted by the accountant in a batch, as an earlier
// version wrote it: without its cheque line, the batch counting none.
// Re-posted, the voucher is written anew in its batch, confirmed, header and
// lines, its cheque line with it; the deposit stays posted and the batch's
// header counts the cheque as it counts its voucher.
TEST_P(RepostTest, ADepositPostedInABatchIsWrittenAgainInItAndItsHeaderCountsItsCheque)
{
    exec("UPDATE ZQConfigurations SET AutoPostGL = 0");
    DepositRow d{"DPC"};
    d.beforeTax = 250;
    d.chq = 250;
    saveDeposit(d);
    CGLTLSProcess p(&db());
    p.m_DocNo = "DPC";
    p.m_Source = 5;
    p.m_GLGroup = 5;
    ASSERT_EQ(p.PostDocument(0, 1, 0), ZQPostStatus::Posted) << p.GetLastError().toStdString();
    const ZQLedgerResult batch = ZQPostBatch(db(), {"B-C", "", "2026/02/28", "U1", "PC", "", "", "Manager"}, {{"DPC", "RV", 5}});
    ASSERT_TRUE(batch.ok()) << batch.textKey.toStdString() << " " << batch.detail.toStdString();
    const QString state = "SELECT t.IsConfirm, t.BatchNo, t.CheqCount, (SELECT COUNT(*) FROM ZQTransSub s WHERE s.DocNo = t.DocNo AND "
                          "s.Source = 5 AND s.IsConfirm = 1 AND s.BatchNo = 'B-C'), (SELECT COUNT(*) FROM ZQGLChq c WHERE c.DocNo = "
                          "t.DocNo), (SELECT IsPostGL FROM ZQARDeposit WHERE DocNo = 'DPC'), b.TransCount, b.ChqCount FROM ZQTrans t "
                          "JOIN ZQPostTrans b ON b.BatchNo = t.BatchNo WHERE t.DocNo = 'DPC'";
    ASSERT_EQ(storedRows(state), QStringList{"1|B-C|1|2|1|1|1|1"}) << "posted in the batch with its cheque";
    exec("DELETE FROM ZQGLChq WHERE DocNo = 'DPC'");
    exec("UPDATE ZQTrans SET CheqCount = 0 WHERE DocNo = 'DPC'");
    exec("UPDATE ZQPostTrans SET ChqCount = 0 WHERE BatchNo = 'B-C'");

    tick({5});
    dlg.GetDlgItemT<QLineEdit>(CGLDlgReprocessJournal::IDC_FROM_DOC)->setText("DPC");
    dlg.GetDlgItemT<QLineEdit>(CGLDlgReprocessJournal::IDC_TO_DOC)->setText("DPC");
    ZQScriptedUi ui;
    ui.Answer(IDOK);
    ASSERT_TRUE(dlg.Process());
    EXPECT_EQ(results(), QStringList{"5:DPC:posted"});
    EXPECT_EQ(storedRows(state), QStringList{"1|B-C|1|2|1|1|1|1"}) << "written anew in the batch, which counts its cheque";
    EXPECT_EQ(voucherLines("DPC", 5), (QStringList{"1140 250/0", "2150 0/250"}));
    expectLedgerSound("re-posted in its batch");
}

ZQ_INSTANTIATE_DB_TEST(RepostTest);
