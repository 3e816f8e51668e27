// The accounting-period view driven as a clerk drives it: the first start
// date typed, the wizard asked for the periods, a status changed, OK pressed;
// then the periods and the cost locks of the stock lines read back.

#include "CBInputListWnd.h"
#include "CGLAutoProcess.h"
#include "CGLFrmPeriod.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "LedgerFixture.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QLineEdit>
#include <QPushButton>
#include <memory>

// Each test writes into the form's grid, saves through save() and compares what the database then
// holds, read by periods() for the period rows and by lock() for the stock lines. Grid row 0 is
// the balance brought forward and rows 1 to 12 are the months, so with the loaded periods a row
// index equals its PeriodNo. Status 0 means closed and 1 open. Rows prepared in SetUp must be
// stored before the form is made, because its grid is already filled when a test starts.
class PeriodFormTest : public LedgerFormFixture {
protected:
    void SetUp() override
    {
        LedgerFormFixture::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The loss is stored with a minus sign on purpose: the first test sees it shown as
        // 4,200.00 and then checks that -4200 is still stored.
        exec("UPDATE ZQPeriod SET NetProfitLoss = 1500, SummProfitLoss = -4200 WHERE PeriodNo = 2");
        // TransState is given to ZQStkIssueSub alone. The lock test relies on that difference
        // between the two tables.
        for (const char* t : {"ZQStkIssueSub", "ZQStkTransfSub3"}) {
            const QString table = QString::fromLatin1(t);
            if (!db().Dialect().TableExists(db(), table))
                exec(QStringLiteral("CREATE TABLE %1 (DocNo TEXT, DocDate TEXT, IsLockCost INTEGER, IsCancel INTEGER DEFAULT 0%2)")
                         .arg(table, table == QLatin1String("ZQStkIssueSub") ? QStringLiteral(", TransState INTEGER DEFAULT 0")
                                                                             : QString()));
        }
        form = std::make_unique<CGLFrmPeriod>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        // The member would otherwise be destroyed after the base TearDown, when the fixture
        // beneath the form is already taken down.
        form.reset();
        LedgerFormFixture::TearDown();
    }
    // The periods as "no start stop status" texts.
    QStringList periods()
    {
        // Ordered by RowOrder, so an index into the list is a grid row. A failed query gives the
        // single text "cannot read", which matches no expected row.
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT PeriodNo, StartDate, StopDate, Status FROM ZQPeriod ORDER BY RowOrder")))
            return {QStringLiteral("cannot read")};
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3 %4").arg(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3),
                                                     rs.GetFieldValue(4));
        return out;
    }
    bool save()
    {
        // Both answers are queued before the call, one for the lock question and one for the
        // completion message. The helper therefore suits only saves expected to run to the end; a
        // refused save fails the message check here.
        ZQScriptedUi ui;
        ui.Answer(IDOK);
        ui.Answer(IDOK);
        const bool ok = form->SavePeriods();
        EXPECT_EQ(ui.Messages(), QStringList({ZQRes("MSG_GLCLOSEPERIOD_LOCKTR"), ZQRes("MSG_SAVE_COMPLETE")}));
        return ok;
    }
    QString lock(const char* table, const char* docNo)
    {
        // A missing row, a NULL flag and a stored 0 give three different texts, so a test
        // expecting "0" cannot pass on a line that was not found.
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT IsLockCost FROM %1 WHERE DocNo = ?").arg(QString::fromLatin1(table)), {docNo})
            || rs.IsEOF())
            return QStringLiteral("none");
        return rs.IsNull(QStringLiteral("IsLockCost")) ? QStringLiteral("null") : rs.GetFieldValue(1);
    }
    std::unique_ptr<CGLFrmPeriod> form;
};

TEST_P(PeriodFormTest, LoadedShownAndSavedBackKeepingTheClosesFigures)
{
    CBInputListWnd* g = form->Grid();
    // One balance row and twelve months make 13.
    ASSERT_EQ(g->GetRecordCount(), 13);
    EXPECT_EQ(g->GetData(CGLFrmPeriod::COL_NO, 0), ZQRes("TRANSFER__BALANCE"));
    EXPECT_EQ(g->GetData(CGLFrmPeriod::COL_NET, 2), "1,500.00");
    EXPECT_EQ(g->GetData(CGLFrmPeriod::COL_SUM, 2), "4,200.00") << "shown without its sign";
    // Periods 1 to 3 closed by the clerk, an incomplete row typed below.
    for (int r = 1; r <= 3; ++r)
        g->SetData("0", CGLFrmPeriod::COL_STATUS, r);
    // The index equals the record count, 13, which is the entry row below the last record;
    // AppendRow then turns it into a record. It has a number but no dates.
    g->SetData("99", CGLFrmPeriod::COL_NO, g->GetRecordCount());
    g->AppendRow();
    ASSERT_TRUE(save());
    const QStringList p = periods();
    ASSERT_EQ(p.size(), 13) << "the row without dates is not stored";
    EXPECT_EQ(p[0], "0 2025/01/01 2025/12/31 1");
    EXPECT_EQ(p[3], "3 2026/03/01 2026/03/31 0");
    EXPECT_EQ(p[4], "4 2026/04/01 2026/04/30 1");
    // Had the save written back the figure as the grid shows it, SummProfitLoss would be 4200 and
    // this count 0.
    EXPECT_EQ(count("ZQPeriod", "PeriodNo = 2 AND NetProfitLoss = 1500 AND SummProfitLoss = -4200"), 1);
}

TEST_P(PeriodFormTest, WizardMakesTheYearFromTheFirstStartDate)
{
    struct Case {
        QString start, count;
        int rows;
        QStringList expect; // rows checked: 0, 1, the February row, the last
    };
    // Years are typed in the Buddhist era: 2570 - 543 = 2027. Twelve periods from April 2027 reach
    // March 2028, so February is number 11 and has 29 days. Row 0 covers the calendar year before
    // the start year, here 2026, not the twelve months before April. In the second case the 15th
    // is dropped and period 1 starts on the 1st. A count of 0 leaves row 0 alone.
    const std::vector<Case> cases = {
        {"01/04/2570", "12", 13,
         {"0 2026/01/01 2026/12/31 1", "1 2027/04/01 2027/04/30 1", "11 2028/02/01 2028/02/29 1", "12 2028/03/01 2028/03/31 1"}},
        {"15/01/2569", "12", 13,
         {"0 2025/01/01 2025/12/31 1", "1 2026/01/01 2026/01/31 1", "2 2026/02/01 2026/02/28 1", "12 2026/12/01 2026/12/31 1"}},
        {"01/01/2569", "0", 1, {"0 2025/01/01 2025/12/31 1"}},
    };
    for (const Case& c : cases) {
        form->CleanData();
        form->Grid()->SetData(c.start, CGLFrmPeriod::COL_START, 0);
        form->Grid()->AppendRow();
        {
            // The inner block ends this script before save() sets up its own.
            ZQScriptedUi ui;
            // The handler plays the clerk inside the modal dialog. The cast relies on the wizard
            // being the dialog that RunPeriodWizard opens.
            ui.AnswerModal([&c](QDialog* d) {
                auto* dlg = static_cast<CGLDlgPeriodWizard*>(d);
                dlg->GetDlgItemT<QLineEdit>(CGLDlgPeriodWizard::IDC_COUNT)->setText(c.count);
                dlg->GetDlgItemT<QPushButton>(CGLDlgPeriodWizard::IDC_OK)->click();
                return dlg->Result();
            });
            form->RunPeriodWizard();
        }
        ASSERT_EQ(form->Grid()->GetRecordCount(), c.rows) << c.start.toStdString();
        ASSERT_TRUE(save());
        const QStringList p = periods();
        // Fatal, because p.first() and p[1] below need the rows to be there.
        ASSERT_EQ(p.size(), c.rows);
        // With one row, first and last are the same, so the rest is added only for longer lists.
        // The search for "/02/01 " finds February by its start date; no period here stops on that
        // day.
        QStringList seen{p.first()};
        if (c.rows > 1) {
            seen << p[1];
            for (const QString& row : p)
                if (row.contains(QStringLiteral("/02/01 ")))
                    seen << row;
            seen << p.last();
        }
        EXPECT_EQ(seen, c.expect) << c.start.toStdString();
    }
    // A start date that is no date changes nothing.
    form->CleanData();
    // The start column stays empty, so the twelve periods asked for have no date to count from.
    form->Grid()->SetData("x", CGLFrmPeriod::COL_NO, 0);
    form->Grid()->AppendRow();
    ZQScriptedUi ui;
    ui.AnswerModal([](QDialog* d) {
        static_cast<CGLDlgPeriodWizard*>(d)->GetDlgItemT<QLineEdit>(CGLDlgPeriodWizard::IDC_COUNT)->setText("12");
        static_cast<CGLDlgPeriodWizard*>(d)->GetDlgItemT<QPushButton>(CGLDlgPeriodWizard::IDC_OK)->click();
        return static_cast<CGLDlgPeriodWizard*>(d)->Result();
    });
    form->RunPeriodWizard();
    EXPECT_EQ(form->Grid()->GetRecordCount(), 1);
    // A count of 1 would also fit a wizard that had replaced the row; the "x" shows that it is
    // still the typed one.
    EXPECT_EQ(form->Grid()->GetData(CGLFrmPeriod::COL_NO, 0), "x");
}

TEST_P(PeriodFormTest, CostsLockedUpToTheLastClosedRowInGridOrder)
{
    struct Line {
        const char* table;
        const char* no;
        const char* date;
        int lock, cancel, state;
    };
    // The flags start opposite to the expected result where a change is due: I-MAR goes from 0 to
    // 1, I-APR from 1 to 0. I-CANCEL and I-STATE are dated early enough to be locked by date
    // alone, so their 0 shows the other conditions at work.
    const Line lines[] = {
        {"ZQStkIssueSub", "I-MAR", "2026/03/31", 0, 0, 0},   {"ZQStkIssueSub", "I-APR", "2026/04/01", 1, 0, 0},
        {"ZQStkIssueSub", "I-CANCEL", "2026/02/01", 0, 1, 0}, {"ZQStkIssueSub", "I-STATE", "2026/02/01", 0, 0, 1},
        {"ZQStkTransfSub3", "T-FEB", "2026/02/10", 0, 0, 1},  {"ZQStkIssueSub", "I-JAN1", "2026/01/01", 0, 0, 0},
    };
    for (const Line& l : lines) {
        const QString table = QString::fromLatin1(l.table);
        // Column, placeholder and bound value must come and go together: five of each with
        // TransState, four without. T-FEB's state of 1 is therefore not stored.
        const bool state = table == QLatin1String("ZQStkIssueSub");
        exec(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, IsLockCost, IsCancel%2) VALUES (?, ?, ?, ?%3)")
                 .arg(table, state ? QStringLiteral(", TransState") : QString(), state ? QStringLiteral(", ?") : QString()),
             state ? QVariantList{l.no, l.date, l.lock, l.cancel, l.state} : QVariantList{l.no, l.date, l.lock, l.cancel});
    }
    // Period 3 closed; period 1 closed too but above it in the grid: March's end is the lock date.
    form->Grid()->SetData("0", CGLFrmPeriod::COL_STATUS, 1);
    form->Grid()->SetData("0", CGLFrmPeriod::COL_STATUS, 3);
    ASSERT_TRUE(save());
    // Dated on the lock date itself, 2026/03/31, so the limit is inclusive; the 1 April line just
    // past it is unlocked.
    EXPECT_EQ(lock("ZQStkIssueSub", "I-MAR"), "1");
    EXPECT_EQ(lock("ZQStkIssueSub", "I-APR"), "0");
    EXPECT_EQ(lock("ZQStkIssueSub", "I-CANCEL"), "0") << "cancelled lines keep their flag";
    EXPECT_EQ(lock("ZQStkIssueSub", "I-STATE"), "0") << "lines of another state keep theirs";
    EXPECT_EQ(lock("ZQStkTransfSub3", "T-FEB"), "1") << "transfer lines have no state to meet";

    // Reopened: no closed row, so the lock date is the first period's start.
    form->LoadPeriods();
    form->Grid()->SetData("1", CGLFrmPeriod::COL_STATUS, 1);
    form->Grid()->SetData("1", CGLFrmPeriod::COL_STATUS, 3);
    ASSERT_TRUE(save());
    // The line is dated on the new lock date, 2026/01/01, and stays locked. Row 0's start,
    // 2025/01/01, would have unlocked it.
    EXPECT_EQ(lock("ZQStkIssueSub", "I-JAN1"), "1");
    EXPECT_EQ(lock("ZQStkIssueSub", "I-MAR"), "0");
}

TEST_P(PeriodFormTest, BalancesFollowThePeriodsWhenTheirDatesChange)
{
    // Posted vouchers on the last day of January and in December, in one batch.
    exec("INSERT INTO ZQPostTrans (BatchNo, BatchDate, TransCount, BatchApprove, BatchStatus) VALUES ('B1', '2026/12/31', 2, 'BOSS', 1)");
    for (const auto& [no, date] : {std::pair{"JV1", "2026/01/31"}, std::pair{"JV2", "2026/12/15"}}) {
        exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, Amount, IsConfirm, BatchNo) VALUES (?, 'GL', 0, ?, 500, 1, 'B1')",
             {no, date});
        exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm, BatchNo, LineNumber) "
             "VALUES (?, 'GL', 0, ?, '1110', 500, 0, 1, 'B1', 0), (?, 'GL', 0, ?, '4100', 0, 500, 1, 'B1', 1)",
             {no, date, no, date});
        CGLAutoProcess balances(&db());
        // Run after the header and both lines are in, since it works on the voucher as stored.
        ASSERT_EQ(balances.OnProcessPeriod(no, QString(), "GL", 0), 1);
    }
    // Checked before the dates move, so that a later failure points to the change of periods.
    expectLedgerSound("posted");
    CBInputListWnd* g = form->Grid();
    // January ends a day earlier, February starts on the 31st: JV1 now lies in period 2.
    g->SetData("30/01/2569", CGLFrmPeriod::COL_STOP, 1);
    // Both edits are needed before saving: with the first alone, 31 January would lie in no
    // period.
    g->SetData("31/01/2569", CGLFrmPeriod::COL_START, 2);
    ASSERT_TRUE(save());
    // JV1 was the sole voucher of January, so no balance row of period 1 may remain.
    EXPECT_EQ(count("ZQPeriodBalance", "PeriodNo = 1"), 0);
    EXPECT_EQ(count("ZQPeriodBalance", "PeriodNo = 2 AND AccountCode = '1110' AND Debit = 500"), 1);
    expectLedgerSound("period dates changed");

    // December removed: its balances go with it.
    ASSERT_TRUE(g->DeleteRow(12));
    ASSERT_TRUE(save());
    EXPECT_EQ(count("ZQPeriodBalance", "PeriodNo = 12"), 0);
    expectLedgerSound("a period removed");
}

// TEST_P bodies run only when their suite is instantiated.
ZQ_INSTANTIATE_DB_TEST(PeriodFormTest);
