// The debtor and creditor balance tool run as a user runs it.

#include "CMyDlgRecalcDebtBalance.h"
#include "SettingsToolFixture.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QLineEdit>
#include <QPushButton>

// Rebuilds the period balances of debtors from their invoices and removes balance rows whose code
// no longer has a master record. SetUp opens one period, January 2026, and the test places its
// invoice inside it, types that period into the dialog and presses Start from the modal handler.
class RecalcDebtBalanceTest : public SettingsToolTest {
protected:
    void SetUp() override
    {
        SettingsToolTest::SetUp();
        // Leaving the base SetUp early does not stop this one, so the insert has to be guarded
        // here.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (1, '2026/01/01', '2026/01/31', 1)");
    }
};

TEST_P(RecalcDebtBalanceTest, StartRebuildsTheBalancesAndDropsThoseOfUnknownCodes)
{
    exec("INSERT INTO ZQAR (Code) VALUES ('C1')");
    exec("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, BillType, NetDebtAmount, IsCancel, IsCompleteSave) "
         "VALUES ('IV1', '2026/01/05', 'C1', 1, 750, 0, 1)");
    // Two stale rows: C1 exists but holds 1 instead of 750, and GONE has no row in ZQAR.
    exec("INSERT INTO ZQARPeriodState (PeriodNo, ArCode, EndAmount) VALUES (1, 'C1', 1), (1, 'GONE', 9)");
    ZQScriptedUi ui;
    CMyDlgRecalcDebtBalance dlg;
    // Mode 0 works on the debtor side, the ZQAR tables read back below; it is set before the
    // dialog opens.
    dlg.setProperty("mode", 0);
    QString status;
    ui.AnswerModal([&](QDialog*) {
        // The period number must be in the field before the click, as Start is pressed only once.
        dlg.GetDlgItemT<QLineEdit>(CMyDlgRecalcDebtBalance::IDC_PERIOD)->setText("1");
        dlg.GetDlgItemT<QPushButton>(CMyDlgRecalcDebtBalance::IDC_START)->click();
        status = dlg.GetDlgItemText(CMyDlgRecalcDebtBalance::IDC_STATUS);
        return 2;
    });
    dlg.DoModal();
    EXPECT_EQ(status, ZQRes("PROCESS_FINISH"));
    EXPECT_TRUE(ui.Messages().isEmpty());
    // The single invoice of 750 is the whole balance, and it replaces the stored 1 instead of
    // being added to it, which would give 751.
    EXPECT_DOUBLE_EQ(scalar("SELECT EndAmount FROM ZQARPeriodState WHERE ArCode = 'C1' AND PeriodNo = 1").toDouble(), 750);
    EXPECT_EQ(count("ZQARPeriodState", "ArCode = 'GONE'"), 0);
}

ZQ_INSTANTIATE_DB_TEST(RecalcDebtBalanceTest);
