// The entry-form base on its own: the document-status label, what clearing a
// document resets and keeps, and that closing a form leaves others' jobs alone.

#include "CZQSWinApp.h"
#include "ZQEntryFormView.h"

#include <gtest/gtest.h>

#include <QColor>

namespace {

// Checks the state an entry form keeps in memory: its status label, the fields that clearing
// resets, and the application's job count around its lifetime. The label rules are tried in the
// order cancelled, settled balance, confirmed, then plain N. The tests share nothing but the
// application object, and each builds its own form.
TEST(BaseFormStatus, LabelTextAndColoursByTheFirstRuleThatApplies)
{
    struct Case {
        int confirmed, cancelled;
        double balance;
        const char* text;
        QColor fg, bg;
    };
    const QColor white(255, 255, 255), black(0, 0, 0);
    const Case cases[] = {
        {0, 1, 0.0, "CC", white, QColor(255, 0, 0)},       // cancelled wins over a settled balance
        {1, 1, 50.0, "CC", white, QColor(255, 0, 0)},
        {1, 0, 0.004, "0.00", white, QColor(128, 64, 0)},  // settled at two decimals, even when confirmed
        {0, 0, -0.004, "0.00", white, QColor(128, 64, 0)},
        {1, 0, 0.01, "CF", white, QColor(0, 128, 128)},
        {0, 0, 12.5, "N", black, white},
        {2, 0, 12.5, "N", black, white},                   // only 1 counts as confirmed
    };
    // One form serves the whole table, so each call must set the text and both colours afresh or
    // the previous row's colours would show.
    CMyEspeciallyFormView form;
    for (const Case& c : cases) {
        // Several rows share a text such as CC, so the trace narrows a failure to a group of rows,
        // not to one.
        SCOPED_TRACE(c.text);
        // At two decimals 0.004 and -0.004 both show as 0.00, without a minus sign, while 0.01 is
        // already an open balance and lets the confirmed rule decide.
        form.ShowDocStatus(c.confirmed, c.cancelled, c.balance);
        CZQStatusLabel* l = form.DocStatusLabel();
        EXPECT_EQ(l->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(l->TextColor(), c.fg);
        EXPECT_EQ(l->BkColor(), c.bg);
    }
    form.OnBeginNewRecord();
    EXPECT_EQ(form.DocStatusLabel()->text(), QStringLiteral("N"));
    EXPECT_EQ(form.DocStatusLabel()->TextColor(), black);
    EXPECT_EQ(form.DocStatusLabel()->BkColor(), white);
}

TEST(BaseFormStatus, ClearingEmptiesListsAndTotalsButKeepsTheFormsOwnFlags)
{
    CMyEspeciallyFormView f;
    f.TaxList.append(_MULTITAX_LIST());
    f.WTaxList.append(_WTAX_LIST());
    f.MoneyList.append(_MONEYREC_LIST());
    f.DepositList.append(_DEPOSIT_LIST());
    f.SerialList.append(_SERIAL_NUMBER_LIST());
    f.SerialList2.append(_SERIAL_NUMBER_LIST());
    f.LotList.append(_LOTITEM_LIST());
    f.AddGLLine("1100", "", "", "", "", 1, 0, -1, "");
    // Pointers let one list serve both to fill the totals and to check them. A new total that
    // clearing must reset belongs here; the starting 5 makes a missed reset visible.
    double* totals[] = {&f.PettyCashAmount, &f.SumCashAmount, &f.SumChqAmount, &f.SumCreditAmount, &f.ChargeAmount,
                        &f.SumBankAmount, &f.ExcessAmount1, &f.ExcessAmount2, &f.OtherIncome, &f.OtherExpense,
                        &f.ExchangeProfit, &f.TaxAmount, &f.BeforeTaxAmount, &f.SumOfWTax, &f.SumOfDeposit1,
                        &f.SumOfDeposit2};
    for (double* t : totals)
        *t = 5;
    // Both flags start opposite to their reset values: clearing puts DepositIncTax back to 1, not
    // 0, and KeepChequesOnUndo back to 0.
    f.DepositIncTax = 0;
    f.KeepChequesOnUndo = 1;
    f.GLFormat = "SI";
    f.IsManualKey = 1;
    f.HoldingStatus = 2;
    // GLAmount1 is an amount too, yet it outlives the clearing and so stays out of the totals
    // array.
    f.GLAmount1 = 9;
    f.OnClearData();
    EXPECT_TRUE(f.TaxList.isEmpty() && f.WTaxList.isEmpty() && f.MoneyList.isEmpty() && f.DepositList.isEmpty());
    EXPECT_TRUE(f.SerialList.isEmpty() && f.SerialList2.isEmpty() && f.LotList.isEmpty() && f.GLList.isEmpty());
    for (double* t : totals)
        EXPECT_EQ(*t, 0.0);
    EXPECT_EQ(f.DepositIncTax, 1);
    EXPECT_EQ(f.KeepChequesOnUndo, 0);
    EXPECT_EQ(f.GLFormat, "SI");
    EXPECT_EQ(f.IsManualKey, 1);
    EXPECT_EQ(f.HoldingStatus, 2);
    EXPECT_EQ(f.GLAmount1, 9.0);

    // The money clearer also resets the change and the withholding-tax and deposit totals.
    f.ChangeAmount = f.SumOfWTax = f.SumOfDeposit1 = f.TaxAmount = 3;
    f.ClearMoneyLines();
    EXPECT_EQ(f.ChangeAmount, 0.0);
    EXPECT_EQ(f.SumOfWTax, 0.0);
    EXPECT_EQ(f.SumOfDeposit1, 0.0);
    EXPECT_EQ(f.TaxAmount, 3.0) << "the tax totals are not money totals";
}

TEST(BaseFormStatus, ClosingAFormLeavesAnotherJobRunning)
{
    ZQJobToken job = ZQApp().BeginJob();
    // The count is compared with this reading, not with a fixed 1, because other jobs may be
    // running already.
    const int running = ZQApp().JobRunning();
    ASSERT_GE(running, 1);
    { CMyEspeciallyFormView f; }
    EXPECT_EQ(ZQApp().JobRunning(), running);
    // The count drops by exactly one here, so the form's closing did not use up this token's job
    // earlier.
    job.Release();
    EXPECT_EQ(ZQApp().JobRunning(), running - 1);
}

} // namespace
