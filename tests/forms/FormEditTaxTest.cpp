// The entry form's editors of tax, withholding-tax and deposit lines, used as a
// clerk uses them: the form opens the dialog over its lists, the clerk types
// lines and presses OK (or Esc), the form keeps what was typed and its own save
// members write it; a document loaded again and edited again is updated in
// place, not stored twice.

#include "../dialogs/DialogsAFixture.h"

#include "CExQList.h"
#include "CLIBDlgPayTax.h"
#include "CLIBDlgSaveDeposit.h"
#include "CLIBDlgSetListTax.h"
#include "ZQEntryFormView.h"
#include "ZQMoney.h"
#include "ZQUi.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

// A document form of its own kind, as the sales and purchase forms derive theirs.
class TestEntryForm : public CMyEspeciallyFormView {
public:
    TestEntryForm() : CMyEspeciallyFormView(9103) {}
};

// The looping tests use one form for the customer and the supplier case alike. Each case therefore
// starts with OnClearData, so that lines and totals of the case before do not count in the next
// one.
class FormEditTax : public DialogsADb {
protected:
    void SetUp() override
    {
        // The base fixture may skip the test or fail in its own SetUp. That only leaves the base
        // member, so the state is asked afterwards; without the early return the statements below
        // would run without a usable database.
        DialogsADb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The saves stamp this code on the rows; the tests look for it in CreatorCode and
        // LastEditorCode.
        ZQApp().UserCode = QStringLiteral("CLERK");
        ensure("ZQAPDeposit", {"DocNo TEXT", "APCode TEXT", "TaxNo TEXT", "TaxType INTEGER DEFAULT 0",
                               "Taxrate DOUBLE PRECISION DEFAULT 0", "BillBalance DOUBLE PRECISION DEFAULT 0",
                               "ExchangeRate DOUBLE PRECISION DEFAULT 1", "CurrencyCode TEXT"});
        // The find lists of the deposits that F4 opens in the deposit dialog.
        for (const QString& side : {QStringLiteral("AR"), QStringLiteral("AP")}) {
            const QString key = side + "DepositConfig", table = "ZQ" + side + "Deposit";
            exec("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, SortBy, TransTitle) VALUES (?, ?, ?, ?, 'Deposits')",
                 {key, table, table, table + ".DocNo"});
            // DocNo is the sole column of the list. tickDeposit depends on that: it reads the
            // document number from column 0.
            exec("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, ColWidth, LineNumber) VALUES (?, ?, 'DocNo', 100, 0)",
                 {key, table + ".DocNo"});
        }
        form = std::make_unique<TestEntryForm>();
    }
    void TearDown() override
    {
        form.reset();
        DialogsADb::TearDown();
    }

    // The next dialog the form opens: the clerk works in it, then presses OK
    // (or Esc when cancel is set).
    template <class Dialog>
    void answer(ZQScriptedUi& ui, const std::function<void(Dialog*)>& work, bool cancel = false)
    {
        // The answer is only registered here and runs when the form opens its dialog, so it must
        // be given before the edit member is called. work is captured by value because the
        // std::function made from a test's lambda is gone by then. The lambda itself may refer to
        // the test's locals, as these still live while the dialog runs.
        ui.AnswerModal([work, cancel](QDialog* d) {
            auto* dlg = qobject_cast<Dialog*>(d);
            if (!dlg) {
                ADD_FAILURE() << "another dialog opened: " << d->metaObject()->className();
                return int(IDCANCEL);
            }
            ShowForTyping(dlg);
            work(dlg);
            // Button 1020 confirms and button 2 cancels. The word template is needed because the
            // type of dlg depends on the template parameter; without it the angle bracket would be
            // read as a comparison.
            dlg->template GetDlgItemT<QPushButton>(cancel ? 2 : 1020)->click();
            // This value does not decide the outcome: after a click on 1020 the tests expect the
            // edit member to return 1, although IDCANCEL is handed back here.
            return int(IDCANCEL);
        });
    }
    // The deposit list that F4 opens in the deposit dialog: the clerk ticks one deposit.
    void tickDeposit(ZQScriptedUi& ui, const QString& docNo, QStringList* offered = nullptr)
    {
        // Answers are registered in the order in which the dialogs open. This one comes after the
        // answer for the deposit dialog and runs while that one is still busy, inside its F4 key
        // press. offered is a plain pointer and has to outlive the edit call.
        ui.AnswerModal([docNo, offered](QDialog* d) {
            auto* list = qobject_cast<CExQListDlg*>(d);
            if (!list) {
                ADD_FAILURE() << "expected the deposit list, got " << d->metaObject()->className();
                return int(IDCANCEL);
            }
            // The loop goes on after the match, so that offered receives the whole list and a test
            // can see a deposit that does not belong there. If docNo is not listed, nothing is
            // ticked and OK is pressed all the same.
            for (int r = 0; r < list->Table()->rowCount(); ++r) {
                if (offered)
                    *offered << list->Table()->item(r, 0)->text();
                if (list->Table()->item(r, 0)->text() == docNo)
                    list->Table()->item(r, 0)->setCheckState(Qt::Checked);
            }
            list->OkButton()->click();
            return int(IDOK);
        });
    }
    double num(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toDouble(); }
    // Empties a grid cell as the user does: F2, Backspace over the selected text, Enter.
    static void clearCell(CBInputListWnd* g, int col, int row)
    {
        g->setFocus();
        g->Select(col, row);
        QTest::keyClick(g, Qt::Key_F2);
        // The editor is looked up after F2, the key that opens it. If the grid reports none, the
        // keys go to the grid itself.
        QWidget* editor = g->ActiveEditor() ? g->ActiveEditor() : static_cast<QWidget*>(g);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    static void pickDeposit(CBInputListWnd* g, int row)
    {
        g->setFocus();
        g->Select(CLIBDlgSaveDeposit::ColDocNo, row);
        // The list runs as a modal dialog inside this key press. keyClick comes back only after
        // the answer set by tickDeposit has dealt with it, so the next cell is typed into a line
        // that has its deposit.
        QTest::keyClick(g, Qt::Key_F4);
    }

    std::unique_ptr<TestEntryForm> form;
};

} // namespace

// Output and input tax typed into a new document, saved, loaded again, edited
// and saved again: the totals follow the lines, the second save replaces the
// document's rows with the editor's stamp instead of adding rows.
TEST_P(FormEditTax, TaxLinesTypedSavedAndEditedAgain)
{
    struct Case {
        int mode;
        const char* table;
        int saveFrom, source;
    };
    for (const Case& c : {Case{0, "ZQOutputTax", 1, 6}, Case{1, "ZQInputTax", 1, 2}}) {
        SCOPED_TRACE(c.table);
        const QString t = QString::fromLatin1(c.table);
        TestEntryForm& f = *form;
        f.OnClearData();
        f.TaxBookCode = QStringLiteral("GB");
        auto edit = [&] {
            return c.mode == 1 ? f.EditInputTaxLines(QStringLiteral("PurchaseConfig"), 1)
                               : f.EditOutputTaxLines(QStringLiteral("BillingTransConfig"), 1);
        };
        // An empty keyDocNo stands for a document not stored before. The second save passes D1,
        // the number its rows already have, and the row count must then stay at 2.
        auto save = [&](const QString& keyDocNo) {
            return inUnit([&] {
                return c.mode == 1 ? f.SaveInputTaxLines(c.saveFrom, keyDocNo, "D1", "2026/03/05", "P1", 1, c.source)
                                   : f.SaveOutputTaxLines(c.saveFrom, keyDocNo, "D1", "2026/03/05", "P1", 1, c.source);
            });
        };

        ZQScriptedUi ui;
        answer<CLIBDlgSetListTax>(ui, [&](CLIBDlgSetListTax* d) {
            CBInputListWnd* g = d->m_Grid;
            TypeCell(g, CLIBDlgSetListTax::ColTaxNo, 0, "T-1");
            // The clerk types day, month and Buddhist year; the form keeps year, month and day of
            // the common era. 2569 - 543 = 2026, so 05/03/2569 becomes 2026/03/05.
            TypeCell(g, CLIBDlgSetListTax::ColTaxDate, 0, "05/03/2569");
            TypeCell(g, CLIBDlgSetListTax::ColDesc, 0, "goods");
            TypeCell(g, CLIBDlgSetListTax::ColBase, 0, "1000");
            TypeCell(g, CLIBDlgSetListTax::ColTaxNo, 1, "T-2");
            TypeCell(g, CLIBDlgSetListTax::ColTaxDate, 1, "06/03/2569");
            TypeCell(g, CLIBDlgSetListTax::ColBase, 1, "500");
            TypeCell(g, CLIBDlgSetListTax::ColExcept, 1, "20");
            if (c.mode == 1)
                TypeCell(g, CLIBDlgSetListTax::ColTaxDate2, 1, "01/04/2569");
        });
        ASSERT_EQ(edit(), 1);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(", ").toStdString();
        ASSERT_EQ(f.TaxList.size(), 2);
        // The rate is not typed; the lines get 7 percent. 1000 gives 70 and 500 gives 35, together
        // 105, and the base is 1000 + 500 = 1500. The 20 typed as ExceptTaxAmount is in neither
        // total.
        EXPECT_DOUBLE_EQ(f.TaxAmount, 105.0);
        EXPECT_DOUBLE_EQ(f.BeforeTaxAmount, 1500.0);
        EXPECT_EQ(f.TaxLineCount, 2);
        // -1 marks a line that has no row in the table yet; a loaded line carries the row order it
        // was stored under.
        EXPECT_EQ(f.TaxList[0].RowOrder, -1);
        EXPECT_EQ(f.TaxList[1].RowOrder, -1);
        EXPECT_EQ(f.TaxList[0].TaxDate, "2026/03/05");
        EXPECT_DOUBLE_EQ(f.TaxList[0].TaxRate, 7.0);
        EXPECT_DOUBLE_EQ(f.TaxList[1].ExceptTaxAmount, 20.0);
        EXPECT_EQ(f.TaxList[1].TaxDate2, c.mode == 1 ? "2026/04/01" : "");

        ASSERT_TRUE(save(QString()));
        EXPECT_EQ(count(t, "DocNo = 'D1'"), 2);
        EXPECT_EQ(count(t, "DocNo = 'D1' AND TaxNo = 'T-1' AND ShortTaxDesc = 'goods' AND TaxAmount = 70 "
                           "AND TaxDate = '2026/03/05' AND CreatorCode = 'CLERK'"),
                  1);
        EXPECT_EQ(count(t, "DocNo = 'D1' AND TaxNo = 'T-2' AND ExceptTaxAmount = 20 AND TaxAmount = 35"), 1);
        if (c.mode == 1)
            EXPECT_EQ(scalar("SELECT TaxDate2 FROM ZQInputTax WHERE TaxNo = 'T-2'"), "2026/04/01");

        // Loaded again: the lines come back with their row orders and keep them
        // through the dialog; the second save replaces, it does not add.
        f.OnClearData();
        ASSERT_TRUE(c.mode == 1 ? f.LoadInputTaxLines(c.saveFrom, "D1", c.source)
                                : f.LoadOutputTaxLines(c.saveFrom, "D1", c.source));
        ASSERT_EQ(f.TaxList.size(), 2);
        const int stored0 = f.TaxList[0].RowOrder;
        ASSERT_NE(stored0, -1);
        answer<CLIBDlgSetListTax>(ui, [&](CLIBDlgSetListTax* d) {
            TypeCell(d->m_Grid, CLIBDlgSetListTax::ColBase, 0, "2000");
        });
        ASSERT_EQ(edit(), 1);
        ASSERT_EQ(f.TaxList.size(), 2);
        EXPECT_EQ(f.TaxList[0].RowOrder, stored0);
        EXPECT_NE(f.TaxList[1].RowOrder, -1);
        // Only the first base was changed: 2000 gives 140, and the 35 of the untouched line makes
        // 175. The base is 2000 + 500 = 2500.
        EXPECT_DOUBLE_EQ(f.TaxAmount, 175.0);
        EXPECT_DOUBLE_EQ(f.BeforeTaxAmount, 2500.0);
        ASSERT_TRUE(save(QStringLiteral("D1")));
        EXPECT_EQ(count(t, "DocNo = 'D1'"), 2);
        // T-2 was not touched in the dialog and takes the stamp as well.
        EXPECT_EQ(count(t, "DocNo = 'D1' AND LastEditorCode = 'CLERK'"), 2) << "stored lines take the editor stamp";
        EXPECT_EQ(count(t, "DocNo = 'D1' AND TaxNo = 'T-1' AND BeforeTaxAmount = 2000 AND TaxAmount = 140"), 1);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(", ").toStdString();
    }
}

// Withholding tax of a receipt (customer side) and of a payment (supplier side):
// the lines split the document amount; a loaded line edited again is updated
// under its row order, and a line whose income kind the clerk emptied is
// removed by the save.
TEST_P(FormEditTax, WithholdingTaxTypedSavedAndEditedAgain)
{
    struct Case {
        int mode;
        const char* table;
        const char* partyColumn;
    };
    for (const Case& c : {Case{0, "ZQARWTaxList", "ArCode"}, Case{1, "ZQAPWTaxList", "ApCode"}}) {
        SCOPED_TRACE(c.table);
        const QString t = QString::fromLatin1(c.table);
        TestEntryForm& f = *form;
        f.OnClearData();
        auto edit = [&](double amount) { return c.mode == 1 ? f.EditAPWTaxLines(amount) : f.EditARWTaxLines(amount); };
        auto save = [&](const QString& keyDocNo) {
            return inUnit([&] {
                return c.mode == 1 ? f.SaveAPWTaxList(2, keyDocNo, "PAY1", "2026/03/05", "P1")
                                   : f.SaveARWTaxList(2, keyDocNo, "PAY1", "2026/03/05", "P1");
            });
        };

        ZQScriptedUi ui;
        answer<CLIBDlgPayTax>(ui, [&](CLIBDlgPayTax* d) {
            CBInputListWnd* g = d->m_Grid;
            TypeCell(g, CLIBDlgPayTax::ColDesc, 0, "Services");
            TypeCell(g, CLIBDlgPayTax::ColBase, 0, "6000");
            TypeCell(g, CLIBDlgPayTax::ColGroup, 0, "G1");
            TypeCell(g, CLIBDlgPayTax::ColPayDate, 0, "10/03/2569");
            TypeCell(g, CLIBDlgPayTax::ColDesc, 1, "Rent");   // proposes the 4,000 left
            if (c.mode == 1)
                TypeCell(g, CLIBDlgPayTax::ColBookNo, 1, "B-7");
        });
        ASSERT_EQ(edit(10000.0), 1);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(", ").toStdString();
        // 6000 at 3 percent is 180 and the proposed 4000 gives 120, together 300. Neither the rate
        // nor the second base was typed.
        EXPECT_DOUBLE_EQ(f.SumOfWTax, 300.0);
        ASSERT_EQ(f.WTaxList.size(), 2);
        EXPECT_EQ(f.WTaxList[0].RowOrder, -1);
        EXPECT_EQ(f.WTaxList[0].Paydate, "2026/03/10");
        EXPECT_EQ(f.WTaxList[0].TaxGroup, "G1");
        EXPECT_DOUBLE_EQ(f.WTaxList[1].BaseOfTax, 4000.0);
        EXPECT_DOUBLE_EQ(f.WTaxList[1].WTaxRate, 3.0);

        ASSERT_TRUE(save(QString()));
        EXPECT_EQ(count(t, "DocNo = 'PAY1'"), 2);
        // The column name is put in by arg because an SQL parameter can stand for a value only,
        // not for a name. It comes from the case table above.
        EXPECT_EQ(count(t, QStringLiteral("DocNo = 'PAY1' AND ShortDesc = 'Services' AND BaseOfTax = 6000 AND "
                                          "WTaxAmount = 180 AND TaxGroup = 'G1' AND PayDate = '2026/03/10' AND %1 = 'P1'")
                               .arg(QString::fromLatin1(c.partyColumn))),
                  1);
        if (c.mode == 1)
            EXPECT_EQ(scalar("SELECT BookNo FROM ZQAPWTaxList WHERE ShortDesc = 'Rent'"), "B-7");

        f.OnClearData();
        ASSERT_TRUE(c.mode == 1 ? f.LoadAPWTaxList(2, "PAY1") : f.LoadARWTaxList(2, "PAY1"));
        // With the old total back in place, the check for 150 below also shows that the edit
        // replaces the total and does not add to it.
        f.SumOfWTax = 300.0; // the form keeps the total in its header
        ASSERT_EQ(f.WTaxList.size(), 2);
        const int rent = f.WTaxList[1].RowOrder;
        answer<CLIBDlgPayTax>(ui, [&](CLIBDlgPayTax* d) {
            TypeCell(d->m_Grid, CLIBDlgPayTax::ColBase, 1, "5000");   // 5,000 at 3 percent
            // Clearing the income kind does not take the line out of the list, so Rent stays at
            // index 1 and the save can still tell which row to remove.
            clearCell(d->m_Grid, CLIBDlgPayTax::ColDesc, 0);          // the clerk removes the first line
        });
        ASSERT_EQ(edit(10000.0), 1);
        // 5000 at 3 percent is 150; the 180 of the emptied line is no longer counted.
        EXPECT_DOUBLE_EQ(f.SumOfWTax, 150.0) << "a line without income kind counts for nothing";
        ASSERT_EQ(f.WTaxList.size(), 2) << "the emptied line stays, so that the save removes its row";
        EXPECT_EQ(f.WTaxList[1].RowOrder, rent);
        ASSERT_TRUE(save(QStringLiteral("PAY1")));
        EXPECT_EQ(count(t, "DocNo = 'PAY1'"), 1);
        // The count alone would not tell which of the two rows was removed; the row order does.
        EXPECT_EQ(scalar(QStringLiteral("SELECT RowOrder FROM %1 WHERE DocNo = 'PAY1'").arg(t)).toInt(), rent);
        EXPECT_EQ(num(QStringLiteral("SELECT WTaxAmount FROM %1 WHERE DocNo = 'PAY1'").arg(t)), 150.0);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(", ").toStdString();
    }
}

// Whatever the clerk typed, Esc leaves the form's lists and totals as they were.
TEST_P(FormEditTax, CancelLeavesListsAndTotalsAsTheyWere)
{
    TestEntryForm& f = *form;
    // The lists are filled directly and nothing is saved in this test. The lines have the
    // different row orders 41, 42 and 43, and each total fits its single line: 100 at 7 percent is
    // 7, 1000 at 3 percent is 30.
    f.TaxList = {_MULTITAX_LIST("T-9", "2026/03/01", "", "kept", 7.0, 100.0, 7.0, "", 0.0, 0.0, 41, 0)};
    f.TaxAmount = 7.0;
    f.BeforeTaxAmount = 100.0;
    f.TaxLineCount = 1;
    f.WTaxList = {_WTAX_LIST("Services", 1000.0, 3.0, 30.0, "G", 42, "2026/03/01", "")};
    f.SumOfWTax = 30.0;
    f.DepositList = {_DEPOSIT_LIST("DP9", "kept", 500.0, 200.0, 0, 200.0, 1.0, 1.0, 0.0, 0.0, 0.0, 43, "R")};
    f.SumOfDeposit1 = 200.0;
    f.SumOfDeposit2 = 200.0;
    f.ExchangeProfit = 0.0;
    f.DepositIncTax = 0;

    ZQScriptedUi ui;
    // The last argument makes answer click button 2. The typed 999 differs from the 100 set above,
    // so a dialog that wrote straight into the form's list would show in the checks below.
    answer<CLIBDlgSetListTax>(
        ui, [](CLIBDlgSetListTax* d) { TypeCell(d->m_Grid, CLIBDlgSetListTax::ColBase, 0, "999"); }, true);
    EXPECT_EQ(f.EditOutputTaxLines(QStringLiteral("BillingTransConfig"), 1), 0);
    answer<CLIBDlgPayTax>(ui, [](CLIBDlgPayTax* d) { TypeCell(d->m_Grid, CLIBDlgPayTax::ColBase, 0, "999"); }, true);
    EXPECT_EQ(f.EditAPWTaxLines(5000.0), 0);
    answer<CLIBDlgSaveDeposit>(
        ui, [](CLIBDlgSaveDeposit* d) { TypeCell(d->m_Grid, CLIBDlgSaveDeposit::ColAmount, 0, "100"); }, true);
    EXPECT_EQ(f.EditARDepositLines(QStringLiteral("C1"), 0, QString(), 1.0), 0);
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(", ").toStdString();

    // The checks come after all three dialogs, so they would also notice one editor disturbing the
    // list of another.
    ASSERT_EQ(f.TaxList.size(), 1);
    EXPECT_DOUBLE_EQ(f.TaxList[0].BeforeTaxAmount, 100.0);
    EXPECT_EQ(f.TaxList[0].RowOrder, 41);
    EXPECT_DOUBLE_EQ(f.TaxAmount, 7.0);
    EXPECT_DOUBLE_EQ(f.BeforeTaxAmount, 100.0);
    EXPECT_EQ(f.TaxLineCount, 1);
    ASSERT_EQ(f.WTaxList.size(), 1);
    EXPECT_DOUBLE_EQ(f.WTaxList[0].BaseOfTax, 1000.0);
    EXPECT_DOUBLE_EQ(f.SumOfWTax, 30.0);
    ASSERT_EQ(f.DepositList.size(), 1);
    EXPECT_DOUBLE_EQ(f.DepositList[0].Amount, 200.0);
    EXPECT_EQ(f.DepositList[0].RefNo, "R");
    EXPECT_DOUBLE_EQ(f.SumOfDeposit1, 200.0);
    EXPECT_EQ(f.DepositIncTax, 0);
}

// Deposits applied to a bill: the clerk picks the partner's deposit and applies
// part of it. The bill's rate is 1.0 in a one-currency company and whenever the
// form passes no usable rate; rates keep 8 decimals. The save takes the use
// from the deposit; the bill loaded and edited again keeps its use's row.
TEST_P(FormEditTax, DepositsAppliedSavedAndEditedAgain)
{
    // DP2 belongs to partner C2 and must not be offered to C1. DP1 has a rate with nine decimals,
    // so that the rounding to eight shows: 35.123456789 becomes 35.12345679.
    exec("INSERT INTO ZQARDeposit (DocNo, ARCode, refno, TaxNo, TaxType, Taxrate, BillBalance, ExchangeRate, CurrencyCode) "
         "VALUES ('DP1', 'C1', 'R-1', 'T-1', 1, 7, 1070, 35.123456789, 'USD'), "
         "('DP2', 'C2', 'R-2', 'T-2', 1, 7, 900, 35, 'USD')");
    exec("INSERT INTO ZQAPDeposit (DocNo, APCode, TaxNo, TaxType, Taxrate, BillBalance, ExchangeRate, CurrencyCode) "
         "VALUES ('SD1', 'S1', 'T-9', 1, 7, 1070, 35.123456789, 'USD')");
    struct Case {
        int mode;
        int multiCurrency;
        double rateGiven, rateUsed;
        const char* deposit;
    };
    const Case cases[] = {
        {0, 0, 36.0, 1.0, "DP1"},                   // one currency: the face value
        {0, 1, 0.0, 1.0, "DP1"},                    // no rate given
        {1, 1, -5.0, 1.0, "SD1"},                   // a negative rate
        {0, 1, 36.123456789, 36.12345679, "DP1"},   // a real rate, kept to 8 decimals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.deposit) + " multi " + std::to_string(c.multiCurrency) + " rate " +
                     std::to_string(c.rateGiven));
        ZQApp().IsMultiCurrency = c.multiCurrency;
        const bool supplier = c.mode == 1;
        const QString useTable = supplier ? QStringLiteral("ZQAPDepositUse") : QStringLiteral("ZQARDepositUse");
        const QString depTable = supplier ? QStringLiteral("ZQAPDeposit") : QStringLiteral("ZQARDeposit");
        const QString party = supplier ? QStringLiteral("S1") : QStringLiteral("C1");
        // DP1 serves three of the four cases, and the bill is IV1 in each. Without this reset a
        // later case would start from the balance of 428 that the one before left, with a use of
        // IV1 already stored.
        exec("DELETE FROM " + useTable);
        exec("UPDATE " + depTable + " SET BillBalance = 1070 WHERE DocNo = ?", {c.deposit});
        TestEntryForm& f = *form;
        f.OnClearData();
        auto edit = [&] {
            return supplier ? f.EditAPDepositLines(party, 1, QStringLiteral("USD"), c.rateGiven)
                            : f.EditARDepositLines(party, 1, QStringLiteral("USD"), c.rateGiven);
        };
        auto save = [&](const QString& keyDocNo) {
            return inUnit([&] {
                return supplier ? f.SaveAPDepositUse(keyDocNo, "IV1", "2026/03/05")
                                : f.SaveARDepositUse(keyDocNo, "IV1", "2026/03/05");
            });
        };

        ZQScriptedUi ui;
        QStringList offered;
        double rateInDialog = 0.0;
        answer<CLIBDlgSaveDeposit>(ui, [&](CLIBDlgSaveDeposit* d) {
            rateInDialog = d->m_ExchangeRate;
            EXPECT_EQ(d->m_PartnerCode, party);
            EXPECT_EQ(d->m_Mode, c.mode);
            // The pick comes before the amount, because the net amount needs the tax rate of the
            // deposit: 535 / 1.07 = 500.
            pickDeposit(d->m_Grid, 0);
            TypeCell(d->m_Grid, CLIBDlgSaveDeposit::ColAmount, 0, "535");   // net of 7% tax: 500
        });
        tickDeposit(ui, QString::fromLatin1(c.deposit), &offered);
        ASSERT_EQ(edit(), 1);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(", ").toStdString();
        EXPECT_EQ(offered, QStringList{QString::fromLatin1(c.deposit)}) << "only the partner's deposits";
        // The dialog receives a usable rate as given, with all nine decimals; the rounding to
        // eight is seen on the line, in NewExchangeRate. With one currency, or a rate of 0 or
        // below, it receives 1.0.
        EXPECT_DOUBLE_EQ(rateInDialog, c.rateGiven > 0 && c.multiCurrency ? c.rateGiven : 1.0);

        ASSERT_EQ(f.DepositList.size(), 1);
        // This refers into the form's list, so it must not be used after the OnClearData further
        // down.
        const _DEPOSIT_LIST& d = f.DepositList[0];
        EXPECT_EQ(d.DepositNo, QString::fromLatin1(c.deposit));
        EXPECT_EQ(d.RowOrder, -1);
        EXPECT_DOUBLE_EQ(d.Amount, 535.0);
        EXPECT_DOUBLE_EQ(d.NetAmount, 500.0);
        EXPECT_DOUBLE_EQ(d.Balance, 1070.0);
        EXPECT_EQ(d.DeposTaxType, 1);
        EXPECT_DOUBLE_EQ(f.SumOfDeposit1, 535.0);
        EXPECT_EQ(f.DepositIncTax, 1);
        if (c.multiCurrency) {
            EXPECT_DOUBLE_EQ(d.NewExchangeRate, c.rateUsed);
            EXPECT_DOUBLE_EQ(d.DPExchangeRate, 35.12345679);
            // In the last case 500 * 35.12345679 rounds to 17561.73 at the deposit's rate and 500
            // * 36.12345679 to 18061.73 at the bill's rate. For a customer the profit is the first
            // minus the second, -500.00. For a supplier the order turns: with a bill rate of 1.0
            // it is 500.00 - 17561.73 = -17061.73.
            const double home1 = ZQRound(500.0 * 35.12345679, 2), home2 = ZQRound(500.0 * c.rateUsed, 2);
            EXPECT_DOUBLE_EQ(d.HomeAmount1, home1);
            EXPECT_DOUBLE_EQ(d.HomeAmount2, home2);
            EXPECT_DOUBLE_EQ(f.SumOfDeposit2, home1);
            EXPECT_DOUBLE_EQ(f.ExchangeProfit, ZQRound(supplier ? home2 - home1 : home1 - home2, 2));
        } else {
            // Both rates are 1.0 here, although the form passed 36 and the deposit itself carries
            // 35.123456789.
            EXPECT_DOUBLE_EQ(d.NewExchangeRate, 1.0);
            EXPECT_DOUBLE_EQ(d.DPExchangeRate, 1.0);
            EXPECT_DOUBLE_EQ(d.HomeAmount1, 0.0);
            EXPECT_DOUBLE_EQ(d.ExchangeProfit, 0.0);
            EXPECT_DOUBLE_EQ(f.ExchangeProfit, 0.0);
        }

        ASSERT_TRUE(save(QString()));
        EXPECT_EQ(count(useTable, "DocNo = 'IV1'"), 1);
        EXPECT_EQ(num("SELECT NewExchangeRate FROM " + useTable + " WHERE DocNo = 'IV1'"),
                  c.multiCurrency ? c.rateUsed : 1.0);
        EXPECT_EQ(num("SELECT BillBalance FROM " + depTable + " WHERE DocNo = ?", {c.deposit}), 535.0);
        const int stored = scalar("SELECT RowOrder FROM " + useTable + " WHERE DocNo = 'IV1'").toInt();

        // The bill loaded again; the clerk applies a little more of the same deposit.
        f.OnClearData();
        ASSERT_TRUE(supplier ? f.LoadAPDepositUse("IV1") : f.LoadARDepositUse("IV1"));
        // No F4 this time: the loaded line already names its deposit, so one scripted answer is
        // enough.
        answer<CLIBDlgSaveDeposit>(ui, [&](CLIBDlgSaveDeposit* dlg) {
            TypeCell(dlg->m_Grid, CLIBDlgSaveDeposit::ColAmount, 0, "642");  // net 600
        });
        ASSERT_EQ(edit(), 1);
        ASSERT_EQ(f.DepositList.size(), 1);
        EXPECT_EQ(f.DepositList[0].RowOrder, stored);
        EXPECT_DOUBLE_EQ(f.SumOfDeposit1, 642.0);
        ASSERT_TRUE(save(QStringLiteral("IV1")));
        EXPECT_EQ(count(useTable, "DocNo = 'IV1'"), 1) << "updated in place, not stored twice";
        EXPECT_EQ(scalar("SELECT RowOrder FROM " + useTable + " WHERE DocNo = 'IV1'").toInt(), stored);
        EXPECT_EQ(num("SELECT Amount FROM " + useTable + " WHERE DocNo = 'IV1'"), 642.0);
        // The earlier use has to be given back before the new one is taken: 535 + 535 - 642 = 428.
        // Taking 642 off the stored 535 would give -107.
        EXPECT_EQ(num("SELECT BillBalance FROM " + depTable + " WHERE DocNo = ?", {c.deposit}), 428.0);
        EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(", ").toStdString();
    }
}

// Tests written with TEST_P run only when their suite is instantiated, which happens here.
ZQ_INSTANTIATE_DB_TEST(FormEditTax);
