// Two clerks at two machines save invoices for one customer and one item at
// the same time: each clerk is a process of its own with its own connection,
// keying invoices on its own form. Afterwards the customer's balance, the
// stock, the numbers and the books are those of the invoices saved one after
// the other.

#include "SalesFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

constexpr int kInvoicesPerClerk = 6;
// The parent hands its database to each child through the environment. The connection string is
// also the switch: without it the clerk test skips itself, as in an ordinary run of the suite.
const char* const kClerkDb = "ZQ_SALES_CLERK_DB";
const char* const kClerkName = "ZQ_SALES_CLERK";

class SalesInvoiceClerksTest : public SalesFixture {};

TEST_P(SalesInvoiceClerksTest, TwoClerksAtOnceGiveTheBalancesOfOneAfterTheOther)
{
    const double debtBefore = debt(), pensBefore = stock("PEN");
    QProcess clerks[2];
    const char* const names[] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kClerkDb), connectionString());
        env.insert(QString::fromLatin1(kClerkName), QString::fromLatin1(names[i]));
        // The child builds a real form, and the offscreen platform lets it do so without a
        // display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        clerks[i].setProcessEnvironment(env);
        clerks[i].setProcessChannelMode(QProcess::MergedChannels);
        // Each clerk is this same test program, filtered down to one test. start() does not wait,
        // so the second clerk is launched while the first may still be saving.
        clerks[i].start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=SalesClerk.KeysInvoicesOnTheSharedCompany")});
    }
    for (QProcess& p : clerks) {
        ASSERT_TRUE(p.waitForFinished(300000)) << "a clerk did not finish";
        const QString out = QString::fromLocal8Bit(p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
        // A skipped test also exits with 0, so the exit code alone would accept a clerk that never
        // saw its connection string. Only a test that really ran is counted in this line.
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
    }
    // Every invoice of both clerks is there once, with its own number and tax line.
    EXPECT_EQ(count("ZQArInvoice", "ArCode = 'C1' AND IsCompleteSave = 1"), 2 * kInvoicesPerClerk);
    EXPECT_EQ(count("ZQOutputTax", "SaveFrom = 1"), 2 * kInvoicesPerClerk);
    const double net = num("SELECT SUM(NetDebtAmount) FROM ZQArInvoice WHERE ArCode = 'C1'");
    // Two pens at 10 make 20, and 7% VAT brings each invoice to 21.40; twelve invoices give
    // 256.80.
    EXPECT_DOUBLE_EQ(net, 2 * kInvoicesPerClerk * 21.40);
    // If one clerk's save overwrote the other's addition to the balance, the debt would fall short
    // of the invoices' sum.
    EXPECT_DOUBLE_EQ(debt(), debtBefore + net);
    EXPECT_DOUBLE_EQ(stock("PEN"), pensBefore - 2 * 2 * kInvoicesPerClerk);
    // Twelve invoices of 2 pens take 24 pens, which at a cost of 6 each come to 144.
    EXPECT_DOUBLE_EQ(num("SELECT SUM(SumOfCost) FROM ZQArInvoiceSub WHERE ItemCode = 'PEN'"), 2 * 2 * kInvoicesPerClerk * 6);
    EXPECT_EQ(count("ZQTrans", "Source = 6"), 2 * kInvoicesPerClerk);
    expectBooksSound("after both clerks");
}

ZQ_INSTANTIATE_DB_TEST(SalesInvoiceClerksTest);

// One clerk of the test above, run in a process of its own; skipped otherwise.
TEST(SalesClerk, KeysInvoicesOnTheSharedCompany)
{
    const QString conn = qEnvironmentVariable(kClerkDb), name = qEnvironmentVariable(kClerkName);
    if (conn.isEmpty())
        GTEST_SKIP() << "a clerk of the two-clerks test";
    CQDataSource ds;
    ds.Connect(conn);
    ASSERT_TRUE(ds.IsConnect()) << ds.GetLastError().toStdString();
    ZQSetCompanyDataSource(&ds);
    ZQTexts::Instance().LoadShipped();
    ZQAllRights rights;
    CZQSWinApp& app = ZQApp();
    app.SetRightsProvider(&rights);
    app.UserCode = QStringLiteral("CLERK") + name;
    app.IsSerialMode = app.IsLotMode = app.IsMultiCurrency = 0;
    app.IsExceptTaxApart = 1;
    app.InventoryMethod = 0;
    app.TaxRate = 7;
    ZQDocumentRoad::SetStockCosting([](CQDataSource& d, const QStringList& items, const QString&) { ZQConsumeStockQueue(d, items); });
    CMyEspeciallyFormView::SetPostWaitPause([](int) {});
    {
        // The inner block destroys the form and the scripted answers before the rights provider
        // and data source are withdrawn below.
        ZQScriptedUi ui;
        CBILLFrmBilling form;
        form.InitialUpdate();
        form.CreateGLTransOption = 1;
        for (int i = 0; i < kInvoicesPerClerk; ++i) {
            // Clerk A keys A-0 to A-5 and clerk B keys B-0 to B-5, so the two never compete for a
            // number.
            const QString no = QStringLiteral("%1-%2").arg(name).arg(i);
            form.OnRecNew();
            form.SetDlgItemText(CBILLFrmBilling::IDC_DOCNO, no);
            form.SetDlgItemText(CBILLFrmBilling::IDC_TAXNO, no);
            // The year is of the Buddhist era: 2569 less 543 is 2026.
            form.GetDlgItemT<CBMergeEdit>(CBILLFrmBilling::IDC_DOCDATE)->SetData(QStringLiteral("16/03/2569"));
            form.GetDlgItemT<CBMergeEdit>(CBILLFrmBilling::IDC_TAXDATE)->SetData(QStringLiteral("16/03/2569"));
            form.SetDlgItemText(CBILLFrmBilling::IDC_ARCODE, QStringLiteral("C1"));
            // Setting the text moves no focus, so the customer's look-up is called directly.
            form.OnKillFocusCustomer();
            CBInputListWnd* g = form.Grid();
            g->AppendRow();
            g->SetData(QStringLiteral("PEN"), CBILLFrmBilling::ColItem, 0);
            ASSERT_EQ(form.SetItemLine(0), 1);
            g->SetData(QStringLiteral("2"), CBILLFrmBilling::ColQty, 0);
            // SetData only writes the cell; this call works out the amount from the new quantity.
            form.CalcLineAmount(0, CBILLFrmBilling::ColQty);
            ASSERT_EQ(form.RecSave(), 1) << no.toStdString() << ": " << ui.LastMessage().toStdString();
        }
    }
    ZQDocumentRoad::SetStockCosting({});
    // The application holds pointers to locals of this test, so they are cleared before those
    // objects go.
    app.SetRightsProvider(nullptr);
    ZQSetCompanyDataSource(nullptr);
}

} // namespace
