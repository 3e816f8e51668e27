// The grid dialogs of a document's side records driven as a user drives them:
// cells typed, OK pressed, then the records handed back and stored.
#include "DialogsAFixture.h"

#include "CLIBDlgGLDetailOtherDebt.h"
#include "CLIBDlgPayTax.h"
#include "CLIBDlgSaveDeposit.h"
#include "CLIBDlgSetListTax.h"
#include "CExQList.h"
#include "ZQSideDeposits.h"
#include "ZQSideTaxLines.h"
#include "ZQSideWTaxLines.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QPushButton>
#include <QTableWidget>

// Adds nothing to the base; it gives these tests a suite name of their own.
class DialogsAGrid : public DialogsADb {};

TEST_P(DialogsAGrid, TaxLinesRefuseOtherDocumentsNumbersButNotTheirOwn)
{
    exec("INSERT INTO ZQOutputTax (DocNo, SaveFrom, TaxNo, TaxDate) VALUES ('INV0', 1, 'TX-OTHER', '2026/03/01')");
    exec("INSERT INTO ZQOutputTax (DocNo, SaveFrom, Source, TaxNo, TaxDate) VALUES ('INV1', 1, 6, 'TX-OWN', '2026/03/01')");
    // The stored row's key goes into the dialog's line, which ties the number TX-OWN to this
    // document and not to another one.
    const int own = scalar("SELECT RowOrder FROM ZQOutputTax WHERE TaxNo = 'TX-OWN'").toInt();
    const ZQTaxList list{_MULTITAX_LIST("TX-OWN", "2026/03/01", "", "own", 7.0, 100.0, 7.0, "", 0.0, 0.0, own, 0)};
    ZQScriptedUi ui;
    CLIBDlgSetListTax dlg;
    dlg.m_Mode = 0;
    // The dialog gets a pointer, so the list is declared before it and outlives it.
    dlg.m_pTaxList = &list;
    ui.AnswerModal([&](QDialog* d) {
        auto* t = static_cast<CLIBDlgSetListTax*>(d);
        ShowForTyping(t);
        CBInputListWnd* g = t->m_Grid;
        // Dates are typed day first with the Buddhist year: 02/03/2569 is 2 March 2026, as 2569 -
        // 543 = 2026, and comes back as 2026/03/02.
        TypeCell(g, CLIBDlgSetListTax::ColTaxDate, 0, "02/03/2569");       // own stored number: kept
        // A refused number leaves the cell empty, so the next try starts from a blank line.
        TypeCell(g, CLIBDlgSetListTax::ColTaxNo, 1, "TX-OTHER");           // another document's: refused
        EXPECT_EQ(g->GetData(CLIBDlgSetListTax::ColTaxNo, 1), QString());
        TypeCell(g, CLIBDlgSetListTax::ColTaxNo, 1, "TX-OWN");             // already on this document's line
        EXPECT_EQ(g->GetData(CLIBDlgSetListTax::ColTaxNo, 1), QString());
        TypeCell(g, CLIBDlgSetListTax::ColTaxNo, 1, "TX-NEW");
        EXPECT_EQ(g->GetData(CLIBDlgSetListTax::ColRate, 1), "7.00") << "a new line takes the company rate";
        // 1000 at the 7.00 taken over from the company gives a tax of 70.00.
        TypeCell(g, CLIBDlgSetListTax::ColBase, 1, "1000");
        EXPECT_EQ(g->GetData(CLIBDlgSetListTax::ColTax, 1), "70.00");
        // OK is refused and the dialog stays open, which is why the date can still be typed below.
        t->GetDlgItemT<QPushButton>(1020)->click();                         // no date on line 1
        EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("SETTAX_ENTER_DATE")));
        TypeCell(g, CLIBDlgSetListTax::ColTaxDate, 1, "05/03/2569");
        t->GetDlgItemT<QPushButton>(1020)->click();
        return IDCANCEL;
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // One message for the other document's number and one for the repeat. Retyping the date on the
    // line with its own stored number gave none.
    EXPECT_EQ(ui.Messages().count(ZQRes("DUPLICATE_TAXNO")), 2);
    EXPECT_EQ(dlg.m_TaxLineCount, 2);
    // The line handed in and the new one together: 7 + 70 = 77 of tax on 100 + 1000 = 1100.
    EXPECT_DOUBLE_EQ(dlg.m_TaxAmount, 77.0);
    EXPECT_DOUBLE_EQ(dlg.m_BeforeTaxAmount, 1100.0);
    const ZQTaxList lines = dlg.TaxLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].RowOrder, own);
    EXPECT_EQ(lines[0].TaxDate, "2026/03/02");
    // -1 marks a line with no stored row yet, while the line handed in keeps its RowOrder.
    EXPECT_EQ(lines[1].RowOrder, -1);
    EXPECT_EQ(lines[1].TaxDate, "2026/03/05");

    // Round trip: stored by the tax service and loaded back as the same lines.
    ZQSideTaxLines tax(ctx);
    tax.TaxList = lines;
    ASSERT_TRUE(inUnit([&] { return tax.SaveOutputTaxLines(1, "INV1", "INV1", "2026/03/05", "C1", 1, 6, "", 0); }));
    // A second object, so the values checked come from the database and not from the list just
    // saved.
    ZQSideTaxLines loaded(ctx);
    ASSERT_TRUE(loaded.LoadOutputTaxLines(1, "INV1", 6));
    // Looked up by number because the order of the loaded lines is not taken for granted. The
    // assertion that follows guards the dereferences after it.
    const auto found = std::find_if(loaded.TaxList.begin(), loaded.TaxList.end(),
                                    [](const _MULTITAX_LIST& r) { return r.TaxNo == "TX-NEW"; });
    ASSERT_NE(found, loaded.TaxList.end());
    EXPECT_EQ(found->TaxDate, "2026/03/05");
    EXPECT_DOUBLE_EQ(found->TaxAmount, 70.0);
    EXPECT_DOUBLE_EQ(found->BeforeTaxAmount, 1000.0);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(DialogsAGrid, WithholdingTaxProposesTheBaseLeftAtThreePercent)
{
    ZQScriptedUi ui;
    CLIBDlgPayTax dlg;
    dlg.m_Mode = 1;
    dlg.m_BaseAmount = 10000.0;
    const ZQWTaxList none;
    dlg.m_pWTaxList = &none;
    ui.AnswerModal([&](QDialog* d) {
        auto* t = static_cast<CLIBDlgPayTax*>(d);
        ShowForTyping(t);
        CBInputListWnd* g = t->m_Grid;
        // Typing a description on an empty line fills in the rest: the whole 10,000 as base, 3
        // percent, 300 of tax.
        TypeCell(g, CLIBDlgPayTax::ColDesc, 0, "Services");
        EXPECT_EQ(g->GetData(CLIBDlgPayTax::ColBase, 0), "10,000.00");
        EXPECT_EQ(g->GetData(CLIBDlgPayTax::ColRate, 0), "3.00");
        EXPECT_EQ(g->GetData(CLIBDlgPayTax::ColTax, 0), "300.00");
        // Lowering the base recalculates the tax to 180 and leaves 10,000 - 6,000 = 4,000, which
        // the next line proposes with a tax of 120.
        TypeCell(g, CLIBDlgPayTax::ColBase, 0, "6000");
        EXPECT_EQ(g->GetData(CLIBDlgPayTax::ColTax, 0), "180.00");
        TypeCell(g, CLIBDlgPayTax::ColDesc, 1, "Rent");
        EXPECT_EQ(g->GetData(CLIBDlgPayTax::ColBase, 1), "4,000.00");
        EXPECT_EQ(g->GetData(CLIBDlgPayTax::ColTax, 1), "120.00");
        EXPECT_TRUE(ui.Messages().isEmpty()) << "bases equal to the amount give no warning";
        // Going over the amount warns but doesn't refuse: the 5,000 is kept, and OK still closes
        // the dialog with it.
        TypeCell(g, CLIBDlgPayTax::ColBase, 1, "5000");                     // 11,000 in all
        EXPECT_EQ(ui.Messages().size(), 1);
        TypeCell(g, CLIBDlgPayTax::ColBookNo, 1, "B-7");
        t->GetDlgItemT<QPushButton>(1020)->click();
        return IDCANCEL;
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes("VAT_BASE_MORE")));
    // 180 on the base of 6,000 plus 150 on the 5,000 kept in spite of the warning.
    EXPECT_DOUBLE_EQ(dlg.m_WTaxAmount, 330.0);
    const ZQWTaxList lines = dlg.WTaxLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_DOUBLE_EQ(lines[1].WTaxAmount, 150.0);
    EXPECT_EQ(lines[1].BookNo, "B-7");

    ZQSideWTaxLines w(ctx);
    w.WTaxList = lines;
    // The save runs in a unit of work that is committed only when it reports success, so the load
    // below reads committed lines.
    ASSERT_TRUE(inUnit([&] { return w.SaveAPWTaxList(2, "", "PAY1", "2026/03/05", "V1"); }));
    ZQSideWTaxLines loaded(ctx);
    ASSERT_TRUE(loaded.LoadAPWTaxList(2, "PAY1"));
    ASSERT_EQ(loaded.WTaxList.size(), 2);
    EXPECT_EQ(loaded.WTaxList[0].ShortDesc, "Services");
    EXPECT_DOUBLE_EQ(loaded.WTaxList[0].BaseOfTax, 6000.0);
    EXPECT_DOUBLE_EQ(loaded.WTaxList[1].WTaxRate, 3.0);
    EXPECT_EQ(loaded.WTaxList[1].BookNo, "B-7");
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(DialogsAGrid, DepositsNetOfTheirOwnTaxAndRatesKeptWhole)
{
    // Tells the two rates apart: 1,070 net of 7 percent is 1,000.00, but net of 10 percent it
    // would be 972.73. TearDown puts the rate and the currency setting back.
    ZQApp().TaxRate = 10.0; // the company rate differs from the deposit's
    ZQApp().IsMultiCurrency = 1;
    // Only DP1 may be offered to C1: DP2 has no tax number and DP3 belongs to C2.
    exec("INSERT INTO ZQARDeposit (DocNo, ARCode, refno, TaxNo, TaxType, Taxrate, BillBalance, ExchangeRate, CurrencyCode) "
         "VALUES ('DP1', 'C1', 'R-1', 'T-1', 1, 7, 1070, 35.12345678, 'USD'), "
         "('DP2', 'C1', 'R-2', NULL, 1, 7, 500, 35, 'USD'), ('DP3', 'C2', 'R-3', 'T-3', 1, 7, 900, 35, 'USD')");
    // The list that F4 opens is described by these rows. Its single column, DocNo, is column 0,
    // which the second script reads.
    exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy, TransTitle) "
         "VALUES ('ARDepositConfig', 'ZQARDeposit', 'ZQARDeposit', 'ZQARDeposit.DocNo', 'Deposits')");
    exec("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) "
         "VALUES ('ARDepositConfig', 'ZQARDeposit.DocNo', 'DocNo', 100, 0)");
    ZQScriptedUi ui;
    QStringList offered;
    CLIBDlgSaveDeposit dlg;
    dlg.m_Mode = 0;
    dlg.m_PartnerCode = "C1";
    dlg.m_TaxType = 1;
    dlg.m_CurrencyCode = "USD";
    dlg.m_ExchangeRate = 36.0;
    dlg.m_OnlyTaxDeposits = 1;
    const ZQDepositList none;
    dlg.m_pDepositList = &none;
    ui.AnswerModal([&](QDialog* d) {
        auto* t = static_cast<CLIBDlgSaveDeposit*>(d);
        ShowForTyping(t);
        CBInputListWnd* g = t->m_Grid;
        g->setFocus();
        g->Select(CLIBDlgSaveDeposit::ColDocNo, 0);
        // Opens the deposit list on top of this dialog. The second script answers it before the
        // key press returns, so the net amount can be checked straight after.
        QTest::keyClick(g, Qt::Key_F4);
        EXPECT_EQ(g->GetData(CLIBDlgSaveDeposit::ColNet, 0), "1,000.00");
        // 535 / 1.07 = 500.
        TypeCell(g, CLIBDlgSaveDeposit::ColAmount, 0, "535");
        EXPECT_EQ(g->GetData(CLIBDlgSaveDeposit::ColNet, 0), "500.00") << "the deposit's own rate of 7";
        // More than the deposit's balance of 1,070: the amount is cut to the balance, with the one
        // message checked below.
        TypeCell(g, CLIBDlgSaveDeposit::ColAmount, 0, "2000");
        EXPECT_EQ(g->GetData(CLIBDlgSaveDeposit::ColAmount, 0), "1,070.00");
        t->GetDlgItemT<QPushButton>(1020)->click();
        return IDCANCEL;
    });
    // Answers are taken in the order the dialogs open: the deposit dialog first,
    // then the deposit list that F4 opens inside it.
    ui.AnswerModal([&](QDialog* d) { // the deposit list
        // A checked cast, because a different dialog opening here should fail the test with its
        // class name and not be used as a list.
        auto* list = qobject_cast<CExQListDlg*>(d);
        if (!list) {
            ADD_FAILURE() << "expected the deposit list, got " << d->metaObject()->className();
            return int(IDCANCEL);
        }
        // Everything offered is noted before a row is ticked, so the test can also see deposits
        // that should have been left out.
        for (int r = 0; r < list->Table()->rowCount(); ++r)
            offered << list->Table()->item(r, 0)->text();
        list->Table()->item(0, 0)->setCheckState(Qt::Checked);
        list->OkButton()->click();
        return int(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(offered, QStringList{"DP1"}) << "only the partner's taxed deposits";
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes("PAYMANT_MORE_BALANCE")});
    const ZQDepositList lines = dlg.DepositLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_DOUBLE_EQ(lines[0].Amount, 1070.0);
    EXPECT_DOUBLE_EQ(lines[0].NetAmount, 1000.0);
    // The rate must keep its eight decimals; rounding it to fewer would break this tolerance.
    EXPECT_NEAR(lines[0].DPExchangeRate, 35.12345678, 1e-9);
    EXPECT_DOUBLE_EQ(lines[0].NewExchangeRate, 36.0);
    // 1,000 x 35.12345678 = 35,123.45678, rounded to 35,123.46. The same 1,000 at the document's
    // rate of 36 is 36,000, and the first less the second is the -876.54 of m_ExchangeProfit.
    EXPECT_DOUBLE_EQ(lines[0].HomeAmount1, 35123.46);
    EXPECT_DOUBLE_EQ(lines[0].HomeAmount2, 36000.0);
    EXPECT_DOUBLE_EQ(dlg.m_ExchangeProfit, -876.54);

    ctx.MultiCurrency = true;
    // Stands in for the posting and reports success, so the test covers just the saving and
    // loading of the deposit lines.
    ctx.Posting.ProcessARDeposit = [](CQDataSource&, CQRowset&, int) { return true; };
    ZQSideDeposits dep(ctx);
    dep.DepositList = lines;
    ASSERT_TRUE(inUnit([&] { return dep.SaveARDepositUse("", "INV1", "2026/03/05"); }));
    ZQSideDeposits loaded(ctx);
    ASSERT_TRUE(loaded.LoadARDepositUse("INV1"));
    ASSERT_EQ(loaded.DepositList.size(), 1);
    EXPECT_EQ(loaded.DepositList[0].DepositNo, "DP1");
    EXPECT_DOUBLE_EQ(loaded.DepositList[0].NetAmount, 1000.0);
    // Read back from the database, the rate still has its eight decimals.
    EXPECT_NEAR(loaded.DepositList[0].DPExchangeRate, 35.12345678, 1e-8);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

TEST_P(DialogsAGrid, OtherDebtGLLinesKeepTypedAmountsAndTheirLines)
{
    ZQScriptedUi ui;
    CLIBDlgGLDetailOtherDebt dlg;
    // The four lists run in parallel: index 0 is Cash in each of them and index 1 is Payables, and
    // they come back in the same order.
    dlg.m_AccountCodes = {"1100", "2100"};
    dlg.m_AccountNames = {"Cash", "Payables"};
    dlg.m_DebitTexts = {"0.00", "0.00"};
    dlg.m_CreditTexts = {"0.00", "0.00"};
    ui.AnswerModal([&](QDialog* d) {
        auto* t = static_cast<CLIBDlgGLDetailOtherDebt*>(d);
        ShowForTyping(t);
        CBInputListWnd* g = t->m_Grid;
        TypeCell(g, CLIBDlgGLDetailOtherDebt::ColDebit, 0, "500");
        TypeCell(g, CLIBDlgGLDetailOtherDebt::ColCredit, 1, "400");
        // The typing must have no effect; the account codes checked after the dialog are still
        // 1100 and 2100.
        TypeCell(g, CLIBDlgGLDetailOtherDebt::ColAccount, 0, "9999"); // locked
        // Both delete keys are tried on a filled line, since the lines handed in must be the ones
        // handed back.
        g->Select(CLIBDlgGLDetailOtherDebt::ColDebit, 1);
        QTest::keyClick(g, Qt::Key_Delete);
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(g->GetRecordCount(), 2) << "lines are neither added nor removed";
        // Debit and credit differ by 100, so OK gives one message and leaves the dialog open;
        // raising the credit to 500 lets the second OK through.
        t->GetDlgItemT<QPushButton>(1020)->click(); // 500 against 400: stays
        EXPECT_EQ(ui.Messages().size(), 1);
        TypeCell(g, CLIBDlgGLDetailOtherDebt::ColCredit, 1, "500");
        t->GetDlgItemT<QPushButton>(1020)->click();
        return IDCANCEL;
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(dlg.m_AccountCodes, (QStringList{"1100", "2100"}));
    EXPECT_EQ(dlg.m_DebitTexts, (QStringList{"500.00", "0.00"}));
    EXPECT_EQ(dlg.m_CreditTexts, (QStringList{"0.00", "500.00"}));
    EXPECT_DOUBLE_EQ(dlg.m_DebitTotal, 500.0);
    EXPECT_DOUBLE_EQ(dlg.m_CreditTotal, 500.0);
    EXPECT_TRUE(ui.Unexpected().isEmpty());
}

// Supplies the parameters the TEST_P bodies of this suite run with.
ZQ_INSTANTIATE_DB_TEST(DialogsAGrid);
