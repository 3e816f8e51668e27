// The bill recalculation dialog run as a user runs it: kind and side set by
// the command, Start pressed, then the balances and quantities left read back.

#include "CMyDlgBillProcessNew.h"
#include "SettingsToolFixture.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QPushButton>

// Seeds documents whose stored figures do not match their lines, lets the dialog recount them, and
// compares the tables with amounts worked out by hand. Start is pressed only inside run(), which
// picks the kind of document through two dialog properties and leaves the messages and the status
// line in members for the test to check. A test therefore inserts its rows first, calls run(), and
// then queries the database. SetUp adds the accounting period on top of what the base fixture
// prepares.
class RecalcBillProcessTest : public SettingsToolTest {
protected:
    void SetUp() override
    {
        SettingsToolTest::SetUp();
        // A skip or fatal failure raised in the base SetUp only leaves that function, so it has to
        // be tested again here; otherwise the insert would run on a fixture that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The period spans the whole of 2026, so the February to April dates of the documents
        // below fall inside it.
        exec("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (1, '2026/01/01', '2026/12/31', 1)");
    }
    // Opens the dialog as its command does and presses Start once.
    void run(int payables, int kind)
    {
        ZQScriptedUi ui;
        CMyDlgBillProcessNew dlg;
        // The two values together select what is recounted: 0 and 0 for sales invoices, 0 and 5
        // for deposits, 0 and 7 for sales orders, 1 and 6 for purchase orders. They must be set
        // before DoModal, because the handler presses Start as soon as the dialog is up.
        dlg.setProperty("payables", payables);
        dlg.setProperty("kind", kind);
        // Queued before DoModal, which runs it in place of a user. The number it returns is not
        // looked at; the tests judge a run by its messages, status line and tables.
        ui.AnswerModal([](QDialog* d) {
            auto* dlg = static_cast<CMyDlgBillProcessNew*>(d);
            dlg->GetDlgItemT<QPushButton>(CMyDlgBillProcessNew::IDC_START)->click();
            return 2;
        });
        dlg.DoModal();
        messages = ui.Messages();
        // The dialog object outlives its modal loop, so the status text can still be read here.
        status = dlg.GetDlgItemText(CMyDlgBillProcessNew::IDC_STATUS);
    }
    QStringList messages;
    QString status;
};

// The three expected amounts share one base, net debt less the credit note (1000 - 100 = 900), and
// each then takes off its own kind of line: receipts, billing lines or temporary receipts.
TEST_P(RecalcBillProcessTest, SalesInvoiceBalancesAreRecountedFromTheirSettlingLines)
{
    // 1,000 on credit: credit note 100, receipts of 300 and 200 in the two
    // receipt tables, billing lines of 400, temporary receipts of 50; an
    // earlier version of a receipt line and a cancelled line do not count.
    exec("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, BillType, NetDebtAmount, BillBalance, PayBillAmount, IsCancel, "
         "IsCompleteSave) VALUES ('IV1', '2026/03/01', 'C1', 1, 1000, 5, 5, 0, 1), "
         "('IV2', '2026/03/02', 'C1', 0, 700, 700, 700, 0, 1)");
    exec("INSERT INTO ZQInvCreditNote (CreditNoteNo, InvoiceNo, BillType, DiffAmount, ReturnStatus) VALUES ('CN1', 'IV1', 0, 100, 1)");
    const QString line = QStringLiteral("INSERT INTO %1 (DocNo, InvoiceNo, BillType, PayAmount, IsCancel, TransState) "
                                        "VALUES (?, 'IV1', 0, ?, ?, ?)");
    // The bound values are DocNo, PayAmount, IsCancel and TransState. Of the three rows for this
    // table only the first counts: the second has TransState 1, the third IsCancel 1.
    exec(line.arg("ZQReceiptSub1"), {"RE1", 300.0, 0, 0});
    exec(line.arg("ZQReceiptSub1"), {"RE1", 300.0, 0, 1});
    exec(line.arg("ZQReceiptSub1"), {"RE9", 999.0, 1, 0});
    exec(line.arg("ZQReceiptSub3"), {"RE2", 200.0, 0, 0});
    exec(line.arg("ZQPaybillSub"), {"BN1", 400.0, 0, 0});
    exec(line.arg("ZQReceiptSub2"), {"TR1", 50.0, 0, 0});

    run(0, 0);
    EXPECT_EQ(status, ZQRes("PROCESS_FINISH"));
    EXPECT_TRUE(messages.isEmpty());
    // 1000 - 100 - 300 - 200 = 400. With the superseded 300 counted as well it would be 100.
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = 'IV1'"), 400);
    EXPECT_DOUBLE_EQ(num("SELECT PayBillAmount FROM ZQArInvoice WHERE DocNo = 'IV1'"), 500);
    // 1000 - 100 - 50 = 850; the final receipts do not lower this figure.
    EXPECT_DOUBLE_EQ(num("SELECT BillTemporary FROM ZQArInvoice WHERE DocNo = 'IV1'"), 850);
    EXPECT_EQ(scalar("SELECT PayBillStatus FROM ZQArInvoice WHERE DocNo = 'IV1'"), "0");
    // A cash sale carries no balance.
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = 'IV2'"), 0);
}

TEST_P(RecalcBillProcessTest, DepositsCountOnlyCurrentLinesAndLeaveCancelledDepositsAlone)
{
    // DP2 is cancelled and must keep its balance of 300 and IsConfirm 0, even though a current
    // receipt line below takes the full 300 from it.
    exec("INSERT INTO ZQArDepositSpecial (DocNo, DocDate, ArCode, NetAmount, BillBalance, IsCancel, IsConfirm) VALUES "
         "('DP1', '2026/02/01', 'C1', 500, 0, 0, 0), ('DP2', '2026/02/02', 'C1', 300, 300, 1, 0)");
    // DP1 was used for 200, and that receipt was saved again: the old version
    // of its line (TransState 1) must not count a second time.
    const char* use = "INSERT INTO ZQReceiptSub1 (DocNo, InvoiceNo, BillType, PayAmount, IsCancel, TransState) VALUES (?, ?, 8, ?, 0, ?)";
    // A deposit is used through the same receipt table as an invoice: its number stands in
    // InvoiceNo, and BillType 8 instead of 0 tells the two apart.
    exec(use, {"RE1", "DP1", 200.0, 0});
    exec(use, {"RE1", "DP1", 200.0, 1});
    exec(use, {"RE2", "DP2", 300.0, 0});
    exec("INSERT INTO ZQReturnDepSpecial (DocNo, EarnestNO, NetAmount, IsCancel) VALUES ('RD1', 'DP1', 300, 0)");
    run(0, 5);
    // 500 - 200 used - 300 returned = 0, and a deposit with nothing left becomes IsConfirm 1.
    // Counting the old line version too would give -200.
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQArDepositSpecial WHERE DocNo = 'DP1'"), 0);
    EXPECT_EQ(scalar("SELECT IsConfirm FROM ZQArDepositSpecial WHERE DocNo = 'DP1'"), "1");
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQArDepositSpecial WHERE DocNo = 'DP2'"), 300);
    EXPECT_EQ(scalar("SELECT IsConfirm FROM ZQArDepositSpecial WHERE DocNo = 'DP2'"), "0");
}

TEST_P(RecalcBillProcessTest, OrderLinesCountEveryTakingLineAndTheCancelledRemainder)
{
    struct Case {
        const char* name;
        int payables, kind;
        const char* header;
        const char* lines;
    };
    // Both kinds of order follow one rule over separate tables, so the same figures serve twice
    // and the rows of the first pass do not disturb the second.
    const Case cases[] = {{"sales order", 0, 7, "ZQSaleOrder", "ZQSaleOrderSub"},
                          {"purchase order", 1, 6, "ZQPurchaseOrder", "ZQPurchaseOrderSub"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // OR1 starts open and has to be closed; OR2 starts closed with nothing remaining and has
        // to be reopened, so the status is checked in both directions.
        exec(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, IsCompleteSave, IsCancel, BillStatus, IsConfirm) "
                            "VALUES ('OR1', '2026/04/01', 1, 0, 0, 0), ('OR2', '2026/04/02', 1, 0, 1, 0)")
                 .arg(QLatin1String(c.header)));
        exec(QStringLiteral("INSERT INTO %1 (DocNo, ItemCode, LineNumber, Qty, RemainQty) VALUES "
                            "('OR1', 'A', 0, 10, 10), ('OR2', 'A', 0, 10, 0)")
                 .arg(QLatin1String(c.lines)));
        // OR1: one invoice took two equal lines of 4 (both count), the rest 2 was cancelled.
        // OR2: invoiced 4 only, so 6 are still open.
        const bool purchase = c.payables == 1;
        const QString inv = purchase ? QStringLiteral("INSERT INTO ZQAPInvoiceSub (DocNo, ItemCode, Qty, PORefNo, PORefLinenum) "
                                                      "VALUES ('IV1', 'A', 4, ?, 0)")
                                     : QStringLiteral("INSERT INTO ZQArInvoiceSub (DocNo, ItemCode, Qty, SORefNo, RefLineNumber, "
                                                      "RefType) VALUES ('IV1', 'A', 4, ?, 0, 1)");
        // The repeated insert is needed: a query that merged equal lines would take off 4 instead
        // of 8 and leave OR1 open.
        exec(inv, {"OR1"});
        exec(inv, {"OR1"});
        exec(inv, {"OR2"});
        // VoidQty is the part that counts: 10 - 4 - 4 - 2 = 0. Qty repeats the whole ordered 10,
        // and taking that instead would give -8.
        exec(QStringLiteral("INSERT INTO %1 (DocNo, ItemCode, Qty, VoidQty, %2, RefLineNumber) VALUES ('CC1', 'A', 10, 2, 'OR1', 0)")
                 .arg(purchase ? QStringLiteral("ZQPOVoidSub") : QStringLiteral("ZQSOVoidSub"),
                      purchase ? QStringLiteral("PONo") : QStringLiteral("SONo")));
        run(c.payables, c.kind);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT RemainQty FROM %1 WHERE DocNo = 'OR1'").arg(QLatin1String(c.lines))), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT BillStatus FROM %1 WHERE DocNo = 'OR1'").arg(QLatin1String(c.header))), "1");
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT RemainQty FROM %1 WHERE DocNo = 'OR2'").arg(QLatin1String(c.lines))), 6);
        EXPECT_EQ(scalar(QStringLiteral("SELECT BillStatus FROM %1 WHERE DocNo = 'OR2'").arg(QLatin1String(c.header))), "0");
        // A sales order with one invoice line against it is marked IsConfirm 1 even while 6 are
        // still open. The purchase pass does not check this flag.
        if (!purchase)
            EXPECT_EQ(scalar("SELECT IsConfirm FROM ZQSaleOrder WHERE DocNo = 'OR2'"), "1");
    }
}

TEST_P(RecalcBillProcessTest, AFailingRunLeavesEveryDocumentAsItWas)
{
    // The stored balances 5 and 6 are far from the 1000 and 800 a recount would give, so an update
    // that was kept despite the failure would show.
    exec("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, BillType, NetDebtAmount, BillBalance, IsCancel, IsCompleteSave) "
         "VALUES ('IV1', '2026/03/01', 'C1', 1, 1000, 5, 0, 1), ('IV2', '2026/03/02', 'C1', 1, 800, 6, 0, 1)");
    // The temporary receipts cannot be read: the run stops at the first invoice.
    exec("DROP TABLE ZQReceiptSub2");
    run(0, 0);
    EXPECT_EQ(messages, QStringList{ZQRes("RECALC_NOT_COMPLETE")});
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = 'IV1'"), 5);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQArInvoice WHERE DocNo = 'IV2'"), 6);
}

TEST_P(RecalcBillProcessTest, WithoutACompanyNothingOpens)
{
    // No answer is scripted, because DoModal has to give up before the dialog appears: it returns
    // the cancel code and the log stays empty.
    ZQApp().SetCompanyDataSource(nullptr);
    ZQScriptedUi ui;
    CMyDlgBillProcessNew dlg;
    EXPECT_EQ(dlg.DoModal(), CBaseDialog::IDCANCEL_CODE);
    EXPECT_TRUE(ui.Log().empty());
}

// TEST_P bodies run only for an instantiated suite, so this line is what puts the tests above into
// the run.
ZQ_INSTANTIATE_DB_TEST(RecalcBillProcessTest);
