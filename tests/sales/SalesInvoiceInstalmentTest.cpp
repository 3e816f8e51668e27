// The instalment schedule of a credit invoice as a clerk sets it: the
// schedule command, a count and a first due date, F9 for the proposal, F11;
// the schedule saved with the invoice, shown again when the invoice is
// reopened, refused once an instalment stands on a billing note, and removed
// with the invoice.

#include "SalesFixture.h"

namespace {

class SalesInvoiceInstalmentTest : public SalesFixture {
protected:
    using P = CBILLDlgPayPeriod;

    // Dates shown in the Buddhist year, as the company's option has them.
    void SetUp() override
    {
        m_christian = ZQApp().IsChristianYear;
        ZQApp().IsChristianYear = 0;
        SalesFixture::SetUp();
    }
    void TearDown() override
    {
        SalesFixture::TearDown();
        ZQApp().IsChristianYear = m_christian;
    }
    int m_christian = 0;

    static void key(QWidget* w, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    static QStringList rows(const P* dlg)
    {
        QStringList out;
        for (int r = 0; r < dlg->Grid()->GetRecordCount(); ++r)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(dlg->Grid()->GetData(P::COL_DUEDATE, r), dlg->Grid()->GetData(P::COL_AMOUNT, r),
                            dlg->Grid()->GetData(P::COL_PAYDATE, r), dlg->Grid()->GetData(P::COL_BALANCE, r));
        return out;
    }
    // The next schedule dialog: count and first date typed (when given), F9,
    // the grid kept, then F11 or Esc.
    void answer(ZQScriptedUi& ui, const QString& total, const QString& count, const QString& first, bool ok,
                QStringList* shown, bool* generateEnabled = nullptr, bool pressF9 = true)
    {
        ui.AnswerModal([=](QDialog* d) {
            auto* dlg = qobject_cast<P*>(d);
            if (!dlg)
                return int(IDCANCEL);
            if (!total.isEmpty())
                dlg->GetDlgItemT<CBMergeEdit>(P::IDC_TOTAL)->SetData(total);
            if (!count.isEmpty())
                dlg->GetDlgItemT<CBMergeEdit>(P::IDC_COUNT)->SetData(count);
            if (!first.isNull())
                dlg->GetDlgItemT<CBMergeEdit>(P::IDC_FIRSTDATE)->SetData(first);
            if (generateEnabled)
                *generateEnabled = dlg->IsControlEnabled(P::IDC_GENERATE);
            if (pressF9)
                key(dlg, Qt::Key_F9);
            if (shown)
                *shown = rows(dlg);
            if (!ok) {
                dlg->OnCancel();
                return int(IDCANCEL);
            }
            // F11 ends the dialog with OK when it takes the schedule; a
            // dialog left open is then closed by the clerk.
            key(dlg, Qt::Key_F11);
            return int(IDCANCEL);
        });
    }
};

TEST_P(SalesInvoiceInstalmentTest, ProposalSpreadsTheTotalOverMonthsKeepingTheDayOrTheMonthEnd)
{
    struct Case {
        const char* name;
        const char* total;
        const char* count;
        const char* first;
        QStringList expected;
    };
    const Case cases[] = {
        {"month ends, a leap February", "100.00", "3", "31/01/2567",
         {"31/01/2567 33.33 31/01/2567 33.33", "29/02/2567 33.33 29/02/2567 33.33", "31/03/2567 33.34 31/03/2567 33.34"}},
        {"the 30th, February shorter", "90.00", "3", "30/01/2566",
         {"30/01/2566 30.00 30/01/2566 30.00", "28/02/2566 30.00 28/02/2566 30.00", "30/03/2566 30.00 30/03/2566 30.00"}},
        {"over the year end", "10.00", "2", "15/12/2566",
         {"15/12/2566 5.00 15/12/2566 5.00", "15/01/2567 5.00 15/01/2567 5.00"}},
        {"no count", "10.00", "0", "15/12/2566", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        QStringList shown;
        answer(ui, c.total, c.count, c.first, false, &shown);
        ASSERT_TRUE(form->OnCommand(F::CMD_INSTALMENT));
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(form->InstalmentSet, 0) << "closed without OK";
    }
    // Without a first due date the clerk is told.
    ZQScriptedUi ui;
    QStringList shown;
    answer(ui, "10.00", "2", QString(""), false, &shown);
    ASSERT_TRUE(form->OnCommand(F::CMD_INSTALMENT));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes("SET_DATE_AGAIN")});
}

TEST_P(SalesInvoiceInstalmentTest, ScheduleIsSavedShownAgainGuardedAndRemovedWithTheInvoice)
{
    ZQScriptedUi ui;
    keyHeader("IV0001");
    typeCell(F::ColItem, 0, "PEN");
    typeCell(F::ColQty, 0, "10");
    ASSERT_EQ(form->GetDlgItemText(F::IDC_NET), "107.00");
    // The dialog proposes over the invoice's net amount.
    QStringList shown;
    answer(ui, QString(), "3", "31/01/2569", true, &shown);
    ASSERT_TRUE(form->OnCommand(F::CMD_INSTALMENT));
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[2], "31/03/2569 35.66 31/03/2569 35.66");
    EXPECT_EQ(form->InstalmentSet, 1);
    EXPECT_EQ(form->InstalmentCount, 3);
    ASSERT_EQ(form->InstalmentList.size(), 3);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQArInstalment", "DocNo = 'IV0001'"), 3);
    EXPECT_EQ(scalar("SELECT DueDate FROM ZQArInstalment WHERE DocNo = 'IV0001' AND InstalmentNo = 2"), "2026/02/28");
    EXPECT_DOUBLE_EQ(num("SELECT SUM(Amount) FROM ZQArInstalment WHERE DocNo = 'IV0001'"), 107);
    EXPECT_DOUBLE_EQ(num("SELECT SUM(BalanceAmount) FROM ZQArInstalment WHERE DocNo = 'IV0001'"), 107);

    // Reopened, the dialog shows the recorded schedule; closed without OK, it stays.
    ASSERT_EQ(form->LoadRecord("IV0001"), 1);
    EXPECT_EQ(form->InstalmentSet, 0);
    answer(ui, QString(), QString(), QString(), false, &shown, nullptr, false);
    ASSERT_TRUE(form->OnCommand(F::CMD_INSTALMENT));
    EXPECT_EQ(shown, (QStringList{"31/01/2569 35.67 31/01/2569 35.67", "28/02/2569 35.67 28/02/2569 35.67",
                                  "31/03/2569 35.66 31/03/2569 35.66"}));
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQArInstalment", "DocNo = 'IV0001'"), 3) << "a save without a new schedule keeps the recorded one";

    // An instalment on a billing note: no proposal, no change.
    exec("UPDATE ZQArInstalment SET PayBillStatus = 1 WHERE DocNo = 'IV0001' AND InstalmentNo = 1");
    ASSERT_EQ(form->LoadRecord("IV0001"), 1);
    ui.Clear();
    bool generate = true;
    answer(ui, QString(), "2", "31/01/2569", true, &shown, &generate);
    ASSERT_TRUE(form->OnCommand(F::CMD_INSTALMENT));
    EXPECT_FALSE(generate);
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes("NOT_EDIT_BILLBALANCE")});
    EXPECT_EQ(form->InstalmentSet, 0);
    ASSERT_EQ(form->RecSave(), 1) << told(ui);
    EXPECT_EQ(count("ZQArInstalment", "DocNo = 'IV0001'"), 3);

    // Deleted with the invoice.
    exec("UPDATE ZQArInstalment SET PayBillStatus = 0 WHERE DocNo = 'IV0001'");
    ASSERT_EQ(form->LoadRecord("IV0001"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQArInstalment", "DocNo = 'IV0001'"), 0);
}

ZQ_INSTANTIATE_DB_TEST(SalesInvoiceInstalmentTest);

} // namespace
