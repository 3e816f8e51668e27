// The petty-cash funds as a cashier keeps them: the list shows each fund's
// balance recounted from its money lines, an opening amount changed moves the
// balance by the difference, a save keeps what documents moved meanwhile, a
// fund taken out of the grid is deleted, and F5 recounts one fund.

#include "BankFixture.h"
#include "CCASHFrmPettyCash.h"
#include "CZQProcess.h"

#include <QStyle>

#include <memory>

namespace {

using P = CCASHFrmPettyCash;

class PettyCashTest : public BankFixture {
protected:
    void SetUp() override
    {
        BankFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO ZQPettyCash (Code, Name, Amount, BeginAmount, Balance) VALUES "
             "('PC1', 'Front desk', 2000, 500, 0), ('PC2', 'Workshop', 1000, 0, 0)");
        // Spent from the fund and refilled, by other documents.
        exec("INSERT INTO ZQRecMoney (DocNo, DocDate, SaveFrom, PayAmount, PaymentType, RefNo) VALUES "
             "('RF1', '2026/03/01', 1, 1000, 4, 'PC1'), ('RF2', '2026/03/02', 1, 55, 3, 'PC1')");
        exec("INSERT INTO ZQPayMoney (DocNo, DocDate, SaveFrom, PayAmount, PaymentType, RefNo) VALUES "
             "('SP1', '2026/03/03', 1, 300, 4, 'PC1')");
        form = std::make_unique<P>();
        form->InitialUpdate();
    }
    void TearDown() override
    {
        form.reset();
        BankFixture::TearDown();
    }
    double fund(const char* code) { return scalar("SELECT Balance FROM ZQPettyCash WHERE Code = ?", {QString::fromLatin1(code)}).toDouble(); }
    std::unique_ptr<P> form;
};

TEST_P(PettyCashTest, ListRecountsBalancesAndASaveKeepsWhatDocumentsMovedMeanwhile)
{
    ZQScriptedUi ui;
    CBInputListWnd* g = form->Grid();
    ASSERT_EQ(g->GetRecordCount(), 2);
    EXPECT_EQ(g->GetData(P::ColBalance, 0), "1,200.00") << "500 + 1,000 received - 300 paid, whatever is stored";
    EXPECT_EQ(g->GetData(P::ColBalance, 1), "-") << "no money lines, no opening amount";

    // The stored balance as the money lines left it, then the opening amount raised by 200.
    exec("UPDATE ZQPettyCash SET Balance = 1200 WHERE Code = 'PC1'");
    form->LoadList();
    typeCell(g, P::ColBegin, 0, "700");
    EXPECT_EQ(g->GetData(P::ColBalance, 0), "1,400.00");
    // Meanwhile another document pays 100 from the fund.
    exec("INSERT INTO ZQPayMoney (DocNo, DocDate, SaveFrom, PayAmount, PaymentType, RefNo) VALUES "
         "('SP2', '2026/03/04', 1, 100, 4, 'PC1')");
    CZQProcess(&db()).ProcessPettyCash(QStringLiteral("PC1"), 100, -1);
    // The workshop fund is taken out of the grid.
    g->SetData(QString(), P::ColCode, 1);
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    // The opening amount changed: the clerk is told it makes no ledger entry.
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("PAYAMOUNT_SAVE_COMPLETE")) + QLatin1Char('\n')
                                    + ZQRes(QStringLiteral("PETTY_OPENING_NOT_POSTED")));
    EXPECT_EQ(fund("PC1"), 1300.0) << "700 + 1,000 - 300 - 100";
    EXPECT_EQ(scalar("SELECT BeginAmount FROM ZQPettyCash WHERE Code = 'PC1'").toDouble(), 700.0);
    EXPECT_EQ(count("ZQPettyCash"), 1);
    ASSERT_EQ(g->GetRecordCount(), 1) << "the list loaded again";
    EXPECT_EQ(g->GetData(P::ColBalance, 0), "1,300.00");

    // A new fund keyed into the grid starts at its opening amount.
    typeCell(g, P::ColCode, 1, "PC3");
    typeCell(g, P::ColName, 1, "Van");
    typeCell(g, P::ColBegin, 1, "250");
    ASSERT_EQ(form->RecSave(), 1) << ui.LastMessage().toStdString();
    EXPECT_EQ(fund("PC3"), 250.0);
}

TEST_P(PettyCashTest, AFundMoneyLinesNameStaysAndACodeIsGivenOnce)
{
    ZQScriptedUi ui;
    CBInputListWnd* g = form->Grid();
    struct Case {
        const char* what;
        int row;
        const char* code; // typed over the row's code
        QString message;
    } cases[] = {
        {"the front desk's fund, paid from, taken out", 0, "", ZQRes("PETTYCASH_IN_USE").arg("PC1")},
        {"the front desk's fund, paid from, given another code", 0, "PC9", ZQRes("PETTYCASH_IN_USE").arg("PC1")},
        {"the workshop's fund given the front desk's code", 1, "PC1", ZQRes("PETTYCASH_CODE_TWICE").arg("PC1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->LoadList();
        g->SetData(QString::fromLatin1(c.code), P::ColCode, c.row);
        EXPECT_EQ(form->RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), c.message);
        EXPECT_EQ(count("ZQPettyCash", "Code IN ('PC1', 'PC2')"), 2);
        EXPECT_EQ(count("ZQPettyCash"), 2);
    }
}

TEST_P(PettyCashTest, ProcessRecountsOneFundAndLeavesItsAmounts)
{
    ZQScriptedUi ui;
    exec("UPDATE ZQPettyCash SET Balance = 9999");
    form->Grid()->Select(P::ColCode, 0);
    EXPECT_TRUE(form->OnKey(Qt::Key_F5));
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("PETTYCASH_PROCESSED")).arg("PC1"));
    EXPECT_EQ(fund("PC1"), 1200.0);
    EXPECT_EQ(fund("PC2"), 9999.0);
    EXPECT_EQ(scalar("SELECT Amount FROM ZQPettyCash WHERE Code = 'PC1'").toDouble(), 2000.0);
    exec("DELETE FROM ZQPettyCash WHERE Code = 'PC1'");
    EXPECT_FALSE(form->ProcessBalance()) << "a fund gone since the list was loaded";
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("PETTYCASH_NOT_FOUND")).arg("PC1"));
}

// A fund is kept in home money: a line of a document in dollars counts by
// its amount at the document's rate, in the list and in the recount.
TEST_P(PettyCashTest, ALineInForeignMoneyCountsByItsHomeAmount)
{
    ZQScriptedUi ui;
    exec("INSERT INTO ZQPayMoney (DocNo, DocDate, SaveFrom, PayAmount, PaymentType, RefNo, CurrencyCode, ExchangeRate) VALUES "
         "('SP9', '2026/03/05', 2, 10, 4, 'PC2', 'USD', 36.125)");
    form->LoadList();
    EXPECT_EQ(form->Grid()->GetData(P::ColBalance, 1), "-361.25") << "10.00 USD at 36.125";
    form->Grid()->Select(P::ColCode, 1);
    EXPECT_TRUE(form->OnKey(Qt::Key_F5));
    EXPECT_EQ(fund("PC2"), -361.25);
}

TEST_P(PettyCashTest, ColumnsShareTheGridsWidthAsTheFormIsSized)
{
    CBInputListWnd* g = form->Grid();
    const int thumb = g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    int lastName = 0;
    for (int width : {900, 1400}) {
        SCOPED_TRACE(width);
        form->resize(width, 500);
        form->show();
        QApplication::processEvents();
        int sum = 0;
        for (int c = P::ColCode; c <= P::ColBalance; ++c)
            sum += g->columnWidth(c);
        EXPECT_NEAR(sum, g->width() - thumb - 52, 5) << "the columns fill the grid";
        EXPECT_GT(g->columnWidth(P::ColName), g->columnWidth(P::ColCode));
        EXPECT_GE(g->columnWidth(P::ColAmount), g->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999.99")))
            << "an amount of nine digits reads whole";
        EXPECT_EQ(g->columnWidth(P::ColAmount), g->columnWidth(P::ColBegin));
        EXPECT_EQ(g->columnWidth(P::ColBegin), g->columnWidth(P::ColBalance));
        EXPECT_GT(g->columnWidth(P::ColName), lastName) << "a wider form widens the columns";
        lastName = g->columnWidth(P::ColName);
    }
}

ZQ_INSTANTIATE_DB_TEST(PettyCashTest);

} // namespace
