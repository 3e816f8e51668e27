// Other payables and receivables as a clerk keys them: the voucher lines
// typed into the grid, saved with the document in one unit of work (lines
// numbered, the voucher header over them, the partner's balance), edited with
// a change of book (the old lines go), deleted and cancelled; the checks of a
// save; home amounts of a foreign debt corrected in the GL-detail window; a
// debt that a payment used is left alone. The ledger invariants hold after
// every step.

#include "CAPFrmApOtherDebtView.h"
#include "PayablesAnswers.h"
#include "CARFrmZQArOtherDebtView.h"
#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CLIBDlgGLDetailOtherDebt.h"
#include "CMyDlgDocMovement.h"
#include "DebtsFixture.h"
#include "ZQTestPdf.h"
#include "ZQHeldRows.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace {

using F = ZQOtherDebtForm;

// Drives a form through its common base F, so payable and receivable tests share the same steps:
// open() builds a view, key() fills the header, line() types into the grid, and the two voucher
// readers fetch what the save wrote. Vouchers are told apart by Source as well as by number: the
// payable tests read 31, the receivable ones 30.
class OtherDebtTest : public DebtsFixture {
protected:
    template <class View>
    std::unique_ptr<F> open()
    {
        std::unique_ptr<F> f(new View);
        f->InitialUpdate();
        return f;
    }
    void key(F& f, const QString& no, const QString& party, const QString& book = QStringLiteral("JV"))
    {
        // OnRecNew comes first, so what follows goes into a new record. The date is in the
        // Buddhist era: 01/03/2569 is 1 March 2026 (2569 - 543), held in the tables as 2026/03/01.
        // The party is typed because the form reacts to it, filling the name and, for a customer,
        // the salesman.
        f.OnRecNew();
        f.SetDlgItemText(F::IDC_DOCNO, no);
        f.Field(F::IDC_DOCDATE)->SetData(QStringLiteral("01/03/2569"));
        type(f.Field(F::IDC_PARTY), party);
        f.Field(F::IDC_BOOK)->SetComboData(book);
        f.SetDlgItemText(F::IDC_REMARK, QStringLiteral("Audit fee"));
    }
    // One line: account, debit, credit (an empty amount is not typed).
    void line(F& f, int row, const QString& account, const QString& debit, const QString& credit)
    {
        ZQFormDriver::TypeCell(f.Grid(), 0, row, account);
        if (!debit.isEmpty())
            ZQFormDriver::TypeCell(f.Grid(), f.DebitCol(), row, debit);
        if (!credit.isEmpty())
            ZQFormDriver::TypeCell(f.Grid(), f.CreditCol(), row, credit);
    }
    // Fee 1,000 and its input tax 70 against the debt of 1,070.
    void feeLines(F& f, const char* fee = "1000", const char* total = "1070")
    {
        line(f, 0, "5100", fee, "");
        line(f, 1, "1190", "70", "");
        line(f, 2, "2100", "", total);
    }
    QStringList voucherLines(const char* no, int source)
    {
        // BookCode leads both the columns and the order: lines left behind in an old book would
        // come out as extra rows and fail the comparison, while LineNumber shows the numbering
        // from 0.
        return rows("SELECT BookCode, LineNumber, AccountCode, Debit, Credit, FDebit, FCredit FROM ZQTransSub"
                    " WHERE DocNo = ? AND Source = ? ORDER BY BookCode, LineNumber",
                    {no, source});
    }
    QStringList voucherHeaders(const char* no, int source)
    {
        return rows("SELECT BookCode, Amount, FAmount, MyDescription, IsCancel FROM ZQTrans WHERE DocNo = ? AND Source = ?",
                    {no, source});
    }
};

// One debt goes through its whole life on the same form: saved, loaded, changed, loaded, deleted.
// The supplier's balance is checked after each write, because an edit has to replace the old
// amount and a delete has to take it back.
TEST_P(OtherDebtTest, OtherPayableWithItsOwnLinesEditedMovedToAnotherBookAndDeleted)
{
    ZQScriptedUi ui;
    auto f = open<CAPFrmApOtherDebtView>();
    key(*f, "OD001", "S1");
    EXPECT_EQ(f->GetDlgItemText(F::IDC_PARTYNAME), "Supplier One");
    feeLines(*f);
    EXPECT_EQ(f->Grid()->GetData(1, 0), "Fees");
    EXPECT_DOUBLE_EQ(f->Field(F::IDC_NET)->GetDouble(), 1070);
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    EXPECT_EQ(rows("SELECT NetDebtAmount, BillBalance, PayBillAmount, SumOfDebit, SumOfCredit, GLBookCode, ApCode FROM ZQAPOtherDebt"),
              QStringList({"1070|1070|1070|1070|1070|JV|S1"}));
    EXPECT_EQ(voucherLines("OD001", 31), QStringList({"JV|0|5100|1000|0|1000|0", "JV|1|1190|70|0|70|0", "JV|2|2100|0|1070|0|1070"}));
    EXPECT_EQ(voucherHeaders("OD001", 31), QStringList({"JV|1070|1070|Audit fee|0"}));
    EXPECT_DOUBLE_EQ(debtOf(true, "S1"), 1070);
    expectLedgerSound("saved");

    // Loaded again: the lines in their order; then raised and moved to the purchases book.
    ASSERT_EQ(f->LoadRecord("OD001"), 1);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 3);
    EXPECT_EQ(f->Grid()->GetData(0, 2), "2100");
    f->Field(F::IDC_BOOK)->SetComboData("PV");
    // Both sides go up by 100, so the voucher still balances: 1100 + 70 = 1170.
    ZQFormDriver::TypeCell(f->Grid(), f->DebitCol(), 0, "1100");
    ZQFormDriver::TypeCell(f->Grid(), f->CreditCol(), 2, "1170");
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    EXPECT_EQ(voucherLines("OD001", 31), QStringList({"PV|0|5100|1100|0|1100|0", "PV|1|1190|70|0|70|0", "PV|2|2100|0|1170|0|1170"}))
        << "the lines of the old book are gone";
    EXPECT_EQ(voucherHeaders("OD001", 31), QStringList({"PV|1170|1170|Audit fee|0"}));
    // 1170, not 2240: the new amount replaces the first 1070 instead of being added to it.
    EXPECT_DOUBLE_EQ(debtOf(true, "S1"), 1170);
    expectLedgerSound("moved to another book");

    ASSERT_EQ(f->LoadRecord("OD001"), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(f->RecDelete(), 1) << told(ui);
    EXPECT_EQ(count("ZQAPOtherDebt"), 0);
    EXPECT_TRUE(voucherLines("OD001", 31).isEmpty());
    EXPECT_TRUE(voucherHeaders("OD001", 31).isEmpty());
    EXPECT_DOUBLE_EQ(debtOf(true, "S1"), 0);
    // One log row per write, in order: 0 for the first save, 1 for the change, 3 for the delete.
    EXPECT_EQ(rows("SELECT ActionType FROM ZQUserLogBook WHERE DocNo = 'OD001' ORDER BY RowOrder"), QStringList({"0", "1", "3"}));
    expectLedgerSound("deleted");
}

// A document form other than the sales invoice, keyed as a clerk does: the
// number the field drew and the date found in an open period as the clerk
// left it are not read again by the form's checks, only inside the save
// under its locks; taken or closed meanwhile they are refused all the same,
// with the same words, the cursor in the number or date field, nothing kept.
TEST_P(OtherDebtTest, ADrawnNumberAndATypedDateAreCheckedOnceAtTheSaveAndStillRefusedWhenTakenOrClosedMeanwhile)
{
    ZQScriptedUi ui;
    auto f = open<CAPFrmApOtherDebtView>();
    // Qt reports a focus widget only within the active window, so the form is shown and activated
    // before focusedOn can tell anything.
    f->show();
    QApplication::setActiveWindow(f.get());
    auto reads = [&](const char* what) {
        int n = 0;
        for (const ZQLoggedStatement& s : ZQLoggedStatements(db()))
            n += s.sql.contains(QLatin1String(what), Qt::CaseInsensitive) ? 1 : 0;
        return n;
    };
    // A field may be made of nested widgets, so the focus counts as being on it when either one
    // contains the other.
    auto focusedOn = [&](int id) {
        QWidget* field = f->GetDlgItem(id);
        QWidget* focus = QApplication::focusWidget();
        return field && focus && (focus == field || field->isAncestorOf(focus) || focus->isAncestorOf(field));
    };
    // The number as drawn, the date typed and left, the lines.
    auto keyed = [&]() {
        f->OnRecNew();
        // The number field's button draws the next number.
        QWidget* field = f->GetDlgItem(F::IDC_DOCNO);
        // GetDlgItem may hand back a widget inside the running-number control instead of the
        // control itself, so the parent is tried when the cast fails.
        auto* number = qobject_cast<CBRunningEdit*>(field);
        if (!number && field)
            number = qobject_cast<CBRunningEdit*>(field->parentWidget());
        if (number)
            number->RunningAgain();
        // Typed, not set with SetData as in key(): the date has to pass the field's own check
        // while the period is still open, since the test is about the save not repeating that
        // check.
        type(f->Field(F::IDC_DOCDATE), QStringLiteral("01032569"));
        type(f->Field(F::IDC_PARTY), QStringLiteral("S1"));
        f->Field(F::IDC_BOOK)->SetComboData(QStringLiteral("JV"));
        feeLines(*f);
        return f->GetDlgItemText(F::IDC_DOCNO).trimmed();
    };
    // The first typed: the ones after it drawn from it.
    key(*f, "OD001", "S1");
    feeLines(*f);
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    const QString first = keyed();
    ASSERT_EQ(first, "OD002") << "the number drawn";
    // Logging starts after the form is keyed, so a period read made while the date was typed is
    // left out and the counts belong to RecSave.
    ZQLogStatements(db(), true);
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    EXPECT_EQ(reads("FROM ZQPeriod WHERE ? BETWEEN"), 1) << "the period read once, inside";
    EXPECT_EQ(reads("FROM ZQAPOtherDebt WHERE DocNo = ? LIMIT 1"), 0) << "the number read inside alone";
    ZQLogStatements(db(), false);
    EXPECT_EQ(count("ZQAPOtherDebt"), 2);

    // Another clerk stores a debt under the number drawn next: the same question, at the number.
    const QString next = keyed();
    ASSERT_NE(next, first);
    exec(QStringLiteral("INSERT INTO ZQAPOtherDebt (DocNo, DocDate, ApCode, IsCompleteSave) VALUES ('%1', '2026/03/01', 'S9', 1)")
             .arg(next));
    ui.Clear();
    // The duplicate message is a question; No leaves the save refused, and the exact match of
    // Messages() shows that nothing else was said.
    ui.Answer(IDNO);
    EXPECT_EQ(f->RecSave(), 0);
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes("DOCNO_DUPLICATED_TRY")}) << told(ui);
    EXPECT_TRUE(focusedOn(F::IDC_DOCNO));
    EXPECT_EQ(count("ZQAPOtherDebt", "ApCode = 'S1'"), 2);

    // The period of the date closed after it was typed: refused in so many words, at the date.
    keyed();
    // Closed after keyed(), because a period closed earlier would already be met when the date is
    // typed. Status 0 is the closed state.
    exec("UPDATE ZQPeriod SET Status = 0 WHERE '2026/03/01' BETWEEN StartDate AND StopDate");
    ui.Clear();
    EXPECT_EQ(f->RecSave(), 0);
    EXPECT_TRUE(ui.Messages().contains(ZQRes("DATE_CLOSE_PERIOD"))) << told(ui);
    EXPECT_TRUE(focusedOn(F::IDC_DOCDATE));
    EXPECT_EQ(count("ZQAPOtherDebt", "ApCode = 'S1'"), 2);
    EXPECT_DOUBLE_EQ(debtOf(true, "S1"), 2140);
    // The row stored by hand has no voucher and no supplier behind it, so it goes before the
    // ledger is checked.
    exec("DELETE FROM ZQAPOtherDebt WHERE ApCode = 'S9'");
    expectLedgerSound("refused saves");
}

TEST_P(OtherDebtTest, SaveRefusesWhatWouldMakeAWrongVoucher)
{
    struct Case {
        const char* name;
        const char* book;
        std::vector<std::array<const char*, 3>> lines;
        const char* refusal;
    };
    // The last two cases meet the same refusal from two sides: 100 against 90 does not balance,
    // while 0 against 0 balances but carries no amount.
    const Case cases[] = {
        {"no book", "", {{"5100", "100", ""}, {"2100", "", "100"}}, "CANNOT_SAVE_NO_BOOLGL"},
        {"no lines", "JV", {}, "CANNOT_SAVE_NO_DETAIL"},
        {"debit and credit differ", "JV", {{"5100", "100", ""}, {"2100", "", "90"}}, "CANNOT_SAVE_NORIGHT_DEBITCREDIT"},
        {"both zero", "JV", {{"5100", "0", ""}, {"2100", "", "0"}}, "CANNOT_SAVE_NORIGHT_DEBITCREDIT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        auto f = open<CAPFrmApOtherDebtView>();
        key(*f, "OD002", "S1", QLatin1String(c.book));
        int row = 0;
        for (const auto& l : c.lines)
            line(*f, row++, QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]));
        EXPECT_EQ(f->RecSave(), 0);
        EXPECT_EQ(ui.LastMessage(), ZQRes(c.refusal));
        EXPECT_EQ(count("ZQAPOtherDebt"), 0);
        EXPECT_EQ(count("ZQTransSub"), 0);
    }
    // Heading accounts and unknown codes do not stay on a line.
    ZQScriptedUi ui;
    auto f = open<CAPFrmApOtherDebtView>();
    key(*f, "OD003", "S1");
    // 5000 is in the chart as a heading and 9999 is not there; both leave the cell empty, but the
    // message tells the clerk which it was.
    for (const char* account : {"5000", "9999"}) {
        ZQFormDriver::TypeCell(f->Grid(), 0, 0, account);
        EXPECT_EQ(f->Grid()->GetData(0, 0), "") << account;
        EXPECT_EQ(ui.LastMessage(), ZQRes(QLatin1String(account) == "5000" ? "CANNOT_DO_TITLE_GL" : "NO_GL_CODE"));
    }
}

// Rounding line by line to two decimals can upset a voucher that balances in the document's
// currency. The save refuses it until the home amounts agree, and the detail window is where the
// clerk puts them right without touching the foreign ones.
TEST_P(OtherDebtTest, ForeignDebtBalancedAtHomeInTheDetailWindow)
{
    ZQApp().IsMultiCurrency = 1;
    ZQScriptedUi ui;
    auto f = open<CAPFrmApOtherDebtView>();
    key(*f, "OD004", "S1");
    f->Field(F::IDC_RATE)->SetData(QStringLiteral("33.333333333"));
    // 10.01 + 10.01 = 20.02 in the document's money; at home 333.67 + 333.67 against 667.33.
    line(*f, 0, "5100", "10.01", "");
    line(*f, 1, "1190", "10.01", "");
    line(*f, 2, "2100", "", "20.02");
    // A rate cut to 33.33 would give 10.01 x 33.33 = 333.63 here.
    EXPECT_EQ(f->Grid()->GetShadowData(F::ShDebit, 0), "333.67") << "the rate keeps its nine decimals";
    EXPECT_EQ(f->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("DEBITANDCREDITNOTBALANCE"));

    // F5: the home credit corrected to 667.34.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgGLDetailOtherDebt*>(d);
        if (!dlg)
            return int(IDCANCEL);
        // The window shows the home amounts handed in, and their totals.
        EXPECT_EQ(dlg->m_AccountCodes, QStringList({"5100", "1190", "2100"}));
        EXPECT_EQ(dlg->m_DebitTotalEdit->GetData(), "667.34");
        EXPECT_EQ(dlg->m_CreditTotalEdit->GetData(), "667.33");
        dlg->m_Grid->SetData("667.34", CLIBDlgGLDetailOtherDebt::ColCredit, 2);
        dlg->CalcDebitCredit();
        dlg->GetDlgItemT<QPushButton>(1020)->click();
        return dlg->Result();
    });
    EXPECT_TRUE(f->OnKey(Qt::Key_F5, Qt::NoModifier));
    EXPECT_EQ(f->Grid()->GetShadowData(F::ShCredit, 2), "667.34");
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    // The correction reaches the home columns alone: the credit line is 667.34 at home and still
    // 20.02 in the document's money.
    EXPECT_EQ(voucherLines("OD004", 31), QStringList({"JV|0|5100|333.67|0|10.01|0", "JV|1|1190|333.67|0|10.01|0",
                                                      "JV|2|2100|0|667.34|0|20.02"}));
    EXPECT_EQ(voucherHeaders("OD004", 31), QStringList({"JV|667.34|20.02|Audit fee|0"}));
    expectLedgerSound("foreign debt");
    ZQApp().IsMultiCurrency = 0;
}

TEST_P(OtherDebtTest, OtherReceivableSavedAndCancelled)
{
    ZQScriptedUi ui;
    auto f = open<CARFrmZQArOtherDebtView>();
    key(*f, "OR001", "C1");
    EXPECT_EQ(f->Field(F::IDC_SALE)->GetComboData(), "SM1");
    // Without lines it has no net amount yet.
    EXPECT_EQ(f->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_SAVE_NET_INCORRECT"));
    line(*f, 0, "2100", "500", "");
    line(*f, 1, "5100", "", "500");
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    EXPECT_EQ(rows("SELECT NetDebtAmount, BillBalance, PayBillAmount, BillTemporary, SaleCode FROM ZQAROtherDebt"),
              QStringList({"500|500|500|500|SM1"}));
    EXPECT_EQ(voucherLines("OR001", 30), QStringList({"JV|0|2100|500|0|500|0", "JV|1|5100|0|500|0|500"}));
    EXPECT_DOUBLE_EQ(debtOf(false, "C1"), 500);
    // The debt uses up part of the customer's limit: 5000 - 500 = 4500.
    EXPECT_DOUBLE_EQ(number("SELECT DebtLimitBal FROM ZQAR WHERE Code = 'C1'"), 4500);
    expectLedgerSound("saved");

    ASSERT_EQ(f->LoadRecord("OR001"), 1);
    // Cancelling is confirmed by typing a word, not by a button; Ctrl+F5 starts it, while plain F5
    // is the key of the detail window.
    ui.AnswerText(QStringLiteral("YES"));
    EXPECT_TRUE(f->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQAROtherDebt WHERE DocNo = 'OR001'"), "1") << told(ui);
    EXPECT_TRUE(voucherLines("OR001", 30).isEmpty());
    // Unlike a delete, a cancel keeps the header under its number with its amount brought to 0,
    // while the lines go.
    EXPECT_EQ(rows("SELECT IsCancel, Amount FROM ZQTrans WHERE DocNo = 'OR001' AND Source = 30"), QStringList({"1|0"}))
        << "the voucher stays, cancelled";
    EXPECT_DOUBLE_EQ(debtOf(false, "C1"), 0);
    expectLedgerSound("cancelled");
}

// Saving a change, deleting and cancelling are tried in turn, and each is refused with its own
// message; the voucher and the supplier's balance must stay as first saved.
TEST_P(OtherDebtTest, DebtAPaymentUsedIsLeftAlone)
{
    ZQScriptedUi ui;
    auto f = open<CAPFrmApOtherDebtView>();
    key(*f, "OD005", "S1");
    feeLines(*f);
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    // A payment of 300 took part of it.
    exec("INSERT INTO ZQPaymentSub (DocNo, DocDate, InvoiceNo, BillType, PayAmount) VALUES ('PY1', '2026/03/05', 'OD005', 4, 300)");
    // 1070 - 300 = 770, the open balance such a payment would leave. The supplier's DebtAmount is
    // not lowered by hand, which is why it is still 1070 at the end.
    exec("UPDATE ZQAPOtherDebt SET BillBalance = 770");
    ASSERT_EQ(f->LoadRecord("OD005"), 1);
    // The new amounts balance (1100 + 70 = 1170), so the refusal cannot come from the debit and
    // credit check.
    ZQFormDriver::TypeCell(f->Grid(), f->DebitCol(), 0, "1100");
    ZQFormDriver::TypeCell(f->Grid(), f->CreditCol(), 2, "1170");
    ui.Clear();
    EXPECT_EQ(f->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_UPDATE_STATEMENT"));
    ASSERT_EQ(f->LoadRecord("OD005"), 1);
    EXPECT_EQ(f->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_DELETE_STATEMENT"));
    // OnKey is true for a refused cancel too, so its result does not tell whether the debt was
    // cancelled; the message and the stored IsCancel do.
    EXPECT_TRUE(f->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_CANCEL_USE"));
    EXPECT_EQ(scalar("SELECT COALESCE(IsCancel, 0) FROM ZQAPOtherDebt WHERE DocNo = 'OD005'"), "0");
    EXPECT_EQ(voucherHeaders("OD005", 31), QStringList({"JV|1070|1070|Audit fee|0"}));
    EXPECT_DOUBLE_EQ(debtOf(true, "S1"), 1070);
    expectLedgerSound("refused");
}

TEST_P(OtherDebtTest, PrintedWithItsLinesAndWithholdingTax)
{
    ZQScriptedUi ui;
    auto f = open<CAPFrmApOtherDebtView>();
    key(*f, "OD006", "S1");
    feeLines(*f);
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    // Withholding tax of 3 percent on the fee: 1000 x 3 / 100 = 30, printed as 30.00. The row is
    // added behind the form's back, hence the load that follows.
    exec("INSERT INTO ZQAPWTaxList (DocNo, DocDate, SaveFrom, ApCode, BaseOfTax, WTaxRate, WTaxAmount, ShortDesc, LineNumber)"
         " VALUES ('OD006', '2026/03/01', 6, 'S1', 1000, 3, 30, 'Fee', 0)");
    ASSERT_EQ(f->LoadRecord("OD006"), 1);
    const QString file = QDir(tempDir()).filePath(QStringLiteral("otherdebt.pdf"));
    ZQAnswerPrintToPdfFile(ui, file);
    EXPECT_EQ(f->RecPrint(), 1) << told(ui);
    const QStringList pages = ZQPdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    ZQExpectPdfTexts(pages[0], {"OD006", "S1", "5100", "Fees", "1,000.00", "1,070.00", "70.00", "30.00"}, {});
    EXPECT_EQ(number("SELECT PrintCount FROM ZQAPOtherDebt WHERE DocNo = 'OD006'"), 1);
}

TEST_P(OtherDebtTest, MovementListsPaymentsAndReturns)
{
    ZQScriptedUi ui;
    auto f = open<CAPFrmApOtherDebtView>();
    key(*f, "OD007", "S1");
    feeLines(*f);
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    // PY9 names the same InvoiceNo but with BillType 1, not 4 as PY1 has, so it must stay out of
    // this debt's list.
    exec("INSERT INTO ZQPaymentSub (DocNo, DocDate, InvoiceNo, BillType, PayAmount) VALUES ('PY1', '2026/03/10', 'OD007', 4, 500),"
         " ('PY9', '2026/03/11', 'OD007', 1, 1)");
    exec("INSERT INTO ZQInvStkRefund (CreditNoteNo, DocDate, InvoiceNo, BillType, DiffAmount) VALUES ('RT1', '2026/03/05', 'OD007', 2, 70)");
    ASSERT_EQ(f->LoadRecord("OD007"), 1);
    QStringList listed;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgDocMovement*>(d);
        if (!dlg)
            return int(IDCANCEL);
        for (int i = 0; i < dlg->List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = dlg->List()->topLevelItem(i);
            listed << QStringLiteral("%1 %2 %3 %4").arg(it->text(0), it->text(1), it->text(2), it->text(3));
        }
        return int(IDOK);
    });
    EXPECT_TRUE(f->OnKey(Qt::Key_F12, Qt::NoModifier));
    // Dates and amounts as they read everywhere on screen.
    const QStringList expected = {"05/03/2569 RT1 " + ZQRes("CREDITNOTE") + " 70.00", "10/03/2569 PY1 " + ZQRes("DEBT_PAYMENT") + " 500.00"};
    EXPECT_EQ(listed, expected);

    // The same list from the movement command and from the route menu (517);
    // the function menu (519) holds the tax lines.
    const auto readList = [&](QDialog* d) {
        auto* dlg = qobject_cast<CMyDlgDocMovement*>(d);
        if (!dlg)
            return int(IDCANCEL);
        listed.clear();
        for (int i = 0; i < dlg->List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = dlg->List()->topLevelItem(i);
            listed << QStringLiteral("%1 %2 %3 %4").arg(it->text(0), it->text(1), it->text(2), it->text(3));
        }
        return int(IDOK);
    };
    QStringList menu;
    // Emptied before the next run, so a window that never opens shows as an empty list and not as
    // the last run's rows.
    listed.clear();
    ui.AnswerModal(readList);
    EXPECT_TRUE(f->OnCommand(F::CMD_DOC_MOVEMENT));
    EXPECT_EQ(listed, expected);
    listed.clear();
    AnswerPopup(ui, 0, &menu);
    ui.AnswerModal(readList);
    EXPECT_TRUE(f->OnCommand(F::CMD_ROUTE_MENU));
    EXPECT_EQ(menu, QStringList({ZQRes("SHOW_ROUTE_DOC")}));
    EXPECT_EQ(listed, expected);
    AnswerPopup(ui, 0, &menu);
    ui.AnswerModal(IDCANCEL); // the tax lines, left as they are
    EXPECT_TRUE(f->OnCommand(F::CMD_FUNCTION_MENU));
    EXPECT_EQ(menu, QStringList({ZQRes("F3_SAVEVAT")}));
    // No answer left over means the expected windows did open; nothing unexpected means no other
    // one did.
    EXPECT_TRUE(ui.AllAnswersUsed());
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(" | ").toStdString();
}

TEST_P(OtherDebtTest, RemovedLineLeavesTheTotals)
{
    ZQScriptedUi ui;
    auto f = open<CAPFrmApOtherDebtView>();
    key(*f, "OD008", "S1");
    feeLines(*f);
    // Debits come to 1000 + 70 + 50 = 1120 against a credit of 1070, so the voucher would be
    // refused as it stands; taking the line out restores both the totals and the balance.
    line(*f, 3, "5100", "50", "");
    EXPECT_DOUBLE_EQ(f->Field(F::IDC_SUMDEBIT)->GetDouble(), 1120);
    f->Grid()->setFocus();
    // Column 0, row 3 is the added line; Ctrl+Delete acts on the selected row, so focus and
    // selection come first.
    f->Grid()->Select(0, 3);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::sendEvent(f->Grid(), &del);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 3);
    EXPECT_DOUBLE_EQ(f->Field(F::IDC_SUMDEBIT)->GetDouble(), 1070);
    EXPECT_DOUBLE_EQ(f->Field(F::IDC_NET)->GetDouble(), 1070);
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    EXPECT_EQ(rows("SELECT NetDebtAmount, SumOfDebit FROM ZQAPOtherDebt"), QStringList({"1070|1070"}));
}

// BaseRecur works two ways: on a loaded record it asks for a name and marks that record as a
// template, and on a new one it picks a template and copies it in.
TEST_P(OtherDebtTest, RecurringDebtMadeAgainFromItsTemplate)
{
    ZQScriptedUi ui;
    auto f = open<CARFrmZQArOtherDebtView>();
    key(*f, "OR010", "C1");
    line(*f, 0, "2100", "500", "");
    line(*f, 1, "5100", "", "500");
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    exec("INSERT INTO ZQARWTaxList (DocNo, DocDate, SaveFrom, ArCode, BaseOfTax, WTaxRate, WTaxAmount, ShortDesc, LineNumber)"
         " VALUES ('OR010', '2026/03/01', 6, 'C1', 500, 3, 15, 'Service', 0)");
    ASSERT_EQ(f->LoadRecord("OR010"), 1);
    ui.AnswerText(QStringLiteral("Monthly service"));
    ASSERT_EQ(f->BaseRecur(), 1);
    EXPECT_EQ(scalar("SELECT RecurName FROM ZQAROtherDebt WHERE DocNo = 'OR010'"), "Monthly service");

    // Made again: the template's lines come with their home amounts, not with none.
    f->OnRecNew();
    // Stands in for the list the clerk would pick from: the rowset is opened with the filter the
    // form passes, so a template which that filter leaves out would not be found.
    CMyBaseDBFormView::SetFindListHandler([](CBaseDBFormView&, CQRowset& rs, const QString&, const QString& filter) {
        return rs.Open(QStringLiteral("SELECT * FROM ZQAROtherDebt WHERE ") + filter);
    });
    ASSERT_EQ(f->BaseRecur(), 1);
    // The handler is static, not tied to this form, so it is removed as soon as it has served.
    CMyBaseDBFormView::SetFindListHandler({});
    EXPECT_TRUE(f->IsNewRecord());
    ASSERT_EQ(f->Grid()->GetRecordCount(), 2);
    f->SetDlgItemText(F::IDC_DOCNO, "OR011");
    f->Field(F::IDC_DOCDATE)->SetData(QStringLiteral("01/04/2569"));
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    EXPECT_EQ(voucherLines("OR011", 30), QStringList({"JV|0|2100|500|0|500|0", "JV|1|5100|0|500|0|500"}));
    // 500 x 3 / 100 = 15 in both rows: the tax line is copied, not moved.
    EXPECT_EQ(rows("SELECT DocNo, WTaxAmount FROM ZQARWTaxList ORDER BY DocNo"), QStringList({"OR010|15", "OR011|15"}))
        << "the template keeps its own withholding tax";
    EXPECT_EQ(scalar("SELECT COALESCE(RecurName, '') FROM ZQAROtherDebt WHERE DocNo = 'OR011'"), "");
    expectLedgerSound("made from the template");
}

TEST_P(OtherDebtTest, VoucherPostedAsWrittenMarksTheDebtPosted)
{
    ZQScriptedUi ui;
    auto f = open<CAPFrmApOtherDebtView>();
    // Set before the save, which is when the voucher is written and, with this option, confirmed
    // and posted at once.
    f->GLConfirmOption = 1;
    key(*f, "OD009", "S1");
    feeLines(*f);
    ASSERT_EQ(f->RecSave(), 1) << told(ui);
    EXPECT_EQ(rows("SELECT IsConfirm FROM ZQTrans WHERE DocNo = 'OD009'"), QStringList({"1"}));
    EXPECT_EQ(scalar("SELECT IsPostGL FROM ZQAPOtherDebt WHERE DocNo = 'OD009'"), "1");
    EXPECT_DOUBLE_EQ(number("SELECT COALESCE(SUM(Debit), 0) FROM ZQPeriodBalance WHERE AccountCode = '5100'"), 1000);
    expectLedgerSound("posted as written");
    // A posted debt is no longer changed, deleted or cancelled through its form.
    ASSERT_EQ(f->LoadRecord("OD009"), 1);
    ui.Clear();
    // Nothing was changed since the load, and the save is refused all the same: being posted is
    // enough.
    EXPECT_EQ(f->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_DELETE_POSGL"));
    EXPECT_EQ(f->RecDelete(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_DELETE_POSGL"));
    EXPECT_TRUE(f->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(ui.LastMessage(), ZQRes("CANNOT_CANCEL"));
    EXPECT_EQ(count("ZQAPOtherDebt", "COALESCE(IsCancel, 0) = 0"), 1);
}

// TEST_P bodies are patterns: without an instantiation gtest would have no parameters to run them
// with.
ZQ_INSTANTIATE_DB_TEST(OtherDebtTest);

} // namespace
