// The supplier payment as a clerk keys it: two purchase invoices paid in part
// by a cheque and a transfer, then the rest on an edit; the payment cancelled
// and another deleted; every step's bill and supplier balances checked
// against a recount; a bill paid meanwhile by another payment is not paid
// twice; a foreign-currency invoice paid at a new rate with its exchange loss.

#include "CAPFrmApPaymentZeroView.h"
#include "PayablesAnswers.h"
#include "CBComboPopup.h"
#include "CDlgMultiCurrency.h"
#include "PaymentFixture.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

class PaymentTest : public PaymentFixture {};

TEST_P(PaymentTest, InvoicesPaidInPartEditedCancelledAndDeletedKeepTheirBalances)
{
    ZQScriptedUi ui;
    newPayment("PM-1");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_APNAME), "Siam Supply");
    typeCell(F::ColDocNo, 0, "PI-1");
    typeCell(F::ColDocNo, 1, "PI-2");
    ASSERT_EQ(form->Grid()->GetRecordCount(), 2) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(form->Grid()->GetData(F::ColBalance, 1), "2,000.00");
    typeCell(F::ColPay, 1, "1500");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_BATHTOTAL), "2,500.00");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_NETAMOUNT), "2,500.00");
    payMoney(1000, 1500);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(count("ZQPaymentSub", "DocNo = 'PM-1'"), 2);
    EXPECT_EQ(rows("SELECT Status, Amount FROM ZQChqOut WHERE ChqNumber = 'CQ-101'"), QStringList({"0|1000"}));
    EXPECT_DOUBLE_EQ(number("SELECT Balance FROM ZQBankBook WHERE BookNo = 'B-01'"), 98500);
    EXPECT_EQ(voucherLines("PM-1"), QStringList({"2110 2500/0", "2120 0/1000", "1120 0/1500"}));
    EXPECT_EQ(scalar("SELECT LastPayDate FROM ZQAP WHERE Code = 'S1'"), "2026/03/20");
    expectBalancesSound("paid in part", {{"PI-1", 0}, {"PI-2", 500}});

    // The rest of PI-2 on the same payment: what it paid before is given back first, not counted twice.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("PM-1")), 1);
    ASSERT_EQ(form->Grid()->GetRecordCount(), 2);
    EXPECT_EQ(form->Grid()->GetData(F::ColPay, 1), "1,500.00");
    typeCell(F::ColPay, 1, "2000");
    payMoney(1000, 2000);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(number("SELECT Balance FROM ZQBankBook WHERE BookNo = 'B-01'"), 98000);
    EXPECT_EQ(voucherLines("PM-1"), QStringList({"2110 3000/0", "2120 0/1000", "1120 0/2000"}));
    expectBalancesSound("paid in full", {{"PI-1", 0}, {"PI-2", 0}});

    // A bill paid in full is offered no more.
    newPayment("PM-2");
    ui.Answer(IDOK);
    typeCell(F::ColDocNo, 0, "PI-1");
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NO_LIST")));
    EXPECT_TRUE(form->Grid()->GetData(F::ColDocNo, 0).isEmpty());

    // Cancelled: exactly what it paid comes back; its lines are kept apart, its cheque stays registered.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("PM-1")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQPayment WHERE DocNo = 'PM-1'"), "1");
    EXPECT_EQ(count("ZQPaymentSub", "DocNo = 'PM-1'"), 0);
    EXPECT_EQ(count("ZQPaySubTemp", "DocNo = 'PM-1'"), 2);
    EXPECT_EQ(rows("SELECT Balance, Amount FROM ZQChqOut WHERE ChqNumber = 'CQ-101'"), QStringList({"1000|1000"}));
    EXPECT_DOUBLE_EQ(number("SELECT Balance FROM ZQBankBook WHERE BookNo = 'B-01'"), 100000);
    expectBalancesSound("cancelled", {{"PI-1", 1000}, {"PI-2", 2000}});
    // A cancelled payment shows its lines again and is not saved once more.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("PM-1")), 1);
    EXPECT_EQ(form->Grid()->GetRecordCount(), 2);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_SAVE_ISCANCEL")));

    // Another payment of PI-1 alone, deleted: the invoice is open again and its cheque gone.
    newPayment("PM-3", "21/03/2569");
    typeCell(F::ColDocNo, 0, "PI-1");
    payMoney(0, 1000);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    expectBalancesSound("second payment", {{"PI-1", 0}, {"PI-2", 2000}});
    ASSERT_EQ(form->LoadRecord(QStringLiteral("PM-3")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(count("ZQPayment", "DocNo = 'PM-3'"), 0);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'PM-3'"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT Balance FROM ZQBankBook WHERE BookNo = 'B-01'"), 100000);
    expectBalancesSound("deleted", {{"PI-1", 1000}, {"PI-2", 2000}});
}

TEST_P(PaymentTest, DepositLinesReadBackAreSavedAgainAndSummedAsTheDeposits)
{
    ZQScriptedUi ui;
    newPayment("PM-5");
    typeCell(F::ColDocNo, 0, "PI-1");
    payMoney(0, 1000);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    // Two deposit lines, as an earlier payment left them: they settle no document.
    for (const auto& [line, amount] : {std::pair{1, 300.0}, std::pair{2, 200.0}})
        exec(QStringLiteral("INSERT INTO ZQPaymentSub (DocNo, DocDate, ApCode, InvoiceNo, InvoiceDate, InvBalance, PayAmount, BillType,"
                            " LineNumber, TransState, IsCancel, InvExchangeRate, NewExchangeRate, HomeAmount1, HomeAmount2)"
                            " VALUES ('PM-5', '2026/03/20', 'S1', 'DP-%1', '2026/03/01', ?, ?, 5, ?, 0, 0, 1, 1, ?, ?)")
                 .arg(line),
             {amount, amount, line, amount, amount});
    ASSERT_EQ(form->LoadRecord(QStringLiteral("PM-5")), 1);
    ASSERT_EQ(form->Grid()->GetRecordCount(), 3);
    EXPECT_EQ(form->GetDlgItemText(F::IDC_NETAMOUNT), "500.00") << "the deposits lower what is paid";
    payMoney(0, 500);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT SumOfDeposit1, SumOfDeposit2 FROM ZQPayment WHERE DocNo = 'PM-5'"), QStringList({"500|500"}));
    EXPECT_EQ(count("ZQPaymentSub", "DocNo = 'PM-5' AND BillType = 5 AND TransState = 0"), 2);
    // PI-1 is paid by the money and the deposits together; the deposits settle no bill of their own.
    EXPECT_DOUBLE_EQ(left("PI-1"), 0);
    ASSERT_TRUE(CMyDlgBillProcessNew::RecountPayable(db(), 0, QStringLiteral("PI-1"), 2));
    EXPECT_DOUBLE_EQ(left("PI-1"), 0) << "a recount changed PI-1";
    EXPECT_DOUBLE_EQ(owed(), 2000) << "PI-2 is still owed";
    EXPECT_DOUBLE_EQ(number("SELECT Balance FROM ZQBankBook WHERE BookNo = 'B-01'"), 99500);
}

TEST_P(PaymentTest, ABillIsNeverPaidMoreThanIsLeft)
{
    struct Case {
        const char* name;
        const char* paid;    // typed over the proposed amount
        const char* message; // what the clerk is told
        const char* kept;    // the amount the line keeps
    };
    const Case cases[] = {
        {"more than the balance", "1200", "DATA_INCORRECT_PLEASE_NEWPAY", "1,000.00"},
        {"the balance itself", "1000", nullptr, "1,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        ui.Answer(IDOK);
        newPayment("PM-9");
        typeCell(F::ColDocNo, 0, "PI-1");
        typeCell(F::ColPay, 0, QString::fromLatin1(c.paid));
        EXPECT_EQ(form->Grid()->GetData(F::ColPay, 0), c.kept);
        EXPECT_EQ(form->GetDlgItemText(F::IDC_BATHTOTAL), "1,000.00");
        if (c.message)
            EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes(QString::fromLatin1(c.message)))) << ui.LastMessage().toStdString();
        else
            EXPECT_TRUE(ui.Messages().isEmpty()) << ui.Messages().join(" | ").toStdString();
    }

    // Two clerks take the open 1,000.00 of PI-1 on payments of their own; the
    // one who saves second is told that nothing is left, and nothing of it stays.
    ZQScriptedUi ui;
    auto second = std::make_unique<F>();
    second->InitialUpdate();
    second->CreateGLTransOption = 1;
    newPayment("PM-A");
    typeCell(F::ColDocNo, 0, "PI-1");
    payMoney(0, 1000);
    std::swap(form, second);
    newPayment("PM-B");
    typeCell(F::ColDocNo, 0, "PI-1");
    payMoney(0, 1000);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    std::swap(form, second);
    ui.Answer(IDOK);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("OPEN_AMOUNT_SHORT")).arg("PI-1", "0.00", "1,000.00"));
    EXPECT_EQ(count("ZQPayment", "DocNo = 'PM-A'"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT Balance FROM ZQBankBook WHERE BookNo = 'B-01'"), 99000);
    expectBalancesSound("one of two saved", {{"PI-1", 0}, {"PI-2", 2000}});
}

TEST_P(PaymentTest, AForeignInvoicePaidAtANewRateBooksTheExchangeLoss)
{
    ZQApp().IsMultiCurrency = 1;
    form = std::make_unique<F>();
    form->InitialUpdate();
    form->CreateGLTransOption = 1;
    invoice("PI-USD", 1000, "USD", 35.5);
    ZQScriptedUi ui;
    newPayment("PM-USD");
    typeCell(F::ColDocNo, 0, "PI-USD");
    ASSERT_EQ(form->Grid()->GetRecordCount(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(form->Grid()->GetShadowData(F::HidHome1, 0), "35,500.00");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_BATHTOTAL), "35,500.00");
    // The clerk opens the row's exchange dialog and pays it at 36.
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CDlgMultiCurrency*>(d);
        if (!dlg)
            return int(IDCANCEL);
        EXPECT_EQ(dlg->GetDlgItemT<CBMergeEdit>(CDlgMultiCurrency::IDC_CURRENCY)->GetData(), "US dollar");
        ZQFormDriver::TypeField(dlg->GetDlgItemT<CBMergeEdit>(CDlgMultiCurrency::IDC_NEWRATE), QStringLiteral("36"));
        EXPECT_EQ(dlg->GetDlgItemT<CBMergeEdit>(CDlgMultiCurrency::IDC_NEWAMOUNT)->GetData(), "36,000.00");
        EXPECT_EQ(dlg->GetDlgItemT<CBMergeEdit>(CDlgMultiCurrency::IDC_PROFIT)->GetData(), "-500.00");
        dlg->OnOK();
        return int(IDOK);
    });
    form->EditRowExchange(0); // the row's command icon
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(" | ").toStdString();
    EXPECT_EQ(form->Grid()->GetShadowData(F::HidHome2, 0), "36,000.00");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_BATHTOTAL), "36,000.00");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_PROFIT), "-500.00");
    payMoney(0, 36000);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT HomeAmount1, HomeAmount2, ExchangeProfit, NewExchangeRate FROM ZQPaymentSub WHERE DocNo = 'PM-USD'"),
              QStringList({"35500|36000|-500|36"}));
    // The creditors go down by what the bill was booked at; the loss makes up the rest paid.
    EXPECT_EQ(voucherLines("PM-USD"), QStringList({"2110 35500/0", "5910 500/0", "1120 0/36000"}));
    expectBalancesSound("paid at a new rate", {{"PI-1", 1000}, {"PI-2", 2000}, {"PI-USD", 0}});
}

TEST_P(PaymentTest, AForeignInvoicePaidInPartAtAGainAndTheRestWrittenOff)
{
    ZQApp().IsMultiCurrency = 1;
    form = std::make_unique<F>();
    form->InitialUpdate();
    form->CreateGLTransOption = 1;
    exec("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader) VALUES ('4900', 'Debts written off', 0)");
    exec("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault) "
         "VALUES ('WP01', 'Payable write-off', 37, 'PV', 'Written off', 1)");
    exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES "
         "('WP01', 1, '2110', 0, 1), ('WP01', 2, '4900', 1, 2)");
    invoice("PI-USD", 1000, "USD", 35.5);
    const auto expectSound = [this](const char* when, double open, double writtenOff) {
        EXPECT_DOUBLE_EQ(left("PI-USD"), open) << when;
        ASSERT_TRUE(CMyDlgBillProcessNew::RecountPayable(db(), 0, QStringLiteral("PI-USD"), 2)) << when;
        EXPECT_DOUBLE_EQ(left("PI-USD"), open) << when << ": a recount changed it";
        // The supplier is owed PI-1, PI-2 and what is open of PI-USD.
        EXPECT_DOUBLE_EQ(owed(), 3000 + open) << when;
        EXPECT_DOUBLE_EQ(number("SELECT COALESCE(SUM(PayAmount), 0) FROM ZQPaymentSub2 WHERE TransState = 0"), writtenOff) << when;
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.join("; ").toStdString();
    };
    ZQScriptedUi ui;
    // 600.00 of it paid at 35 instead of 35.5, by a cheque and a transfer: a gain of 300.00.
    newPayment("PM-USD");
    typeCell(F::ColDocNo, 0, "PI-USD");
    typeCell(F::ColPay, 0, "600");
    EXPECT_EQ(form->Grid()->GetShadowData(F::HidHome1, 0), "21,300.00");
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CDlgMultiCurrency*>(d);
        if (!dlg)
            return int(IDCANCEL);
        ZQFormDriver::TypeField(dlg->GetDlgItemT<CBMergeEdit>(CDlgMultiCurrency::IDC_NEWRATE), QStringLiteral("35"));
        dlg->OnOK();
        return int(IDOK);
    });
    form->EditRowExchange(0);
    EXPECT_EQ(form->GetDlgItemText(F::IDC_PROFIT), "300.00");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_NETAMOUNT), "21,000.00");
    payMoney(10000, 11000);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(voucherLines("PM-USD"), QStringList({"2110 21300/0", "2120 0/10000", "1120 0/11000", "4910 0/300"}));
    expectSound("paid in part", 400, 0);

    // The rest written off, at the rate it was booked at; no more than the payment left.
    auto writeOff = std::make_unique<CAPFrmApPaymentZeroView>();
    writeOff->InitialUpdate();
    writeOff->CreateGLTransOption = 1;
    writeOff->SetDlgItemText(CAPFrmApPaymentZeroView::IDC_DOCNO, QStringLiteral("WP-USD"));
    writeOff->GetDlgItemT<CBMergeEdit>(CAPFrmApPaymentZeroView::IDC_DOCDATE)->SetData(QStringLiteral("31/03/2569"));
    ZQFormDriver::TypeField(writeOff->GetDlgItemT<CBMergeEdit>(CAPFrmApPaymentZeroView::IDC_APCODE), "S1");
    ZQFormDriver::TypeCell(writeOff->Grid(), CAPFrmApPaymentZeroView::ColDocNo, 0, "PI-USD");
    EXPECT_EQ(writeOff->Grid()->GetData(CAPFrmApPaymentZeroView::ColPay, 0), "400.00");
    EXPECT_EQ(writeOff->GetDlgItemText(CAPFrmApPaymentZeroView::IDC_PAYAMOUNT), "14,200.00");
    ASSERT_EQ(writeOff->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(voucherLines("WP-USD", 36), QStringList({"2110 14200/0", "4900 0/14200"}));
    expectSound("the rest written off", 0, 400);

    // The payment cancelled: what it paid is open again, the write-off stays.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("PM-USD")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnKey(Qt::Key_F5, Qt::ControlModifier));
    expectSound("payment cancelled", 600, 400);
    // The write-off deleted: all of it is open.
    ASSERT_EQ(writeOff->LoadRecord(QStringLiteral("WP-USD")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(writeOff->RecDelete(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_TRUE(voucherLines("WP-USD", 36).isEmpty());
    expectSound("write-off deleted", 1000, 0);
}

TEST_P(PaymentTest, TheClerkPicksAmongTheSuppliersOpenDocumentsOfAKind)
{
    ZQScriptedUi ui;
    newPayment("PM-P");
    QStringList offered;
    AnswerPicker(ui, {"PI-2"}, &offered);
    EXPECT_EQ(form->LoadOpenDocuments(0), 1);
    EXPECT_EQ(offered, QStringList({"PI-1", "PI-2"}));
    EXPECT_EQ(form->Grid()->GetData(F::ColDocNo, 0), "PI-2");
    EXPECT_EQ(form->Grid()->GetData(F::ColPay, 0), "2,000.00");
    // What is on the payment is offered no more; a closed list adds nothing.
    offered.clear();
    AnswerPicker(ui, {}, &offered);
    EXPECT_EQ(form->LoadOpenDocuments(0), 0);
    EXPECT_EQ(offered, QStringList({"PI-1"}));
    EXPECT_EQ(form->Grid()->GetRecordCount(), 1);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_P(PaymentTest, AnUnknownSupplierIsChosenFromTheList)
{
    ZQScriptedUi ui;
    form->OnRecNew();
    ui.Answer(IDOK);
    AnswerPopup(ui, 0);
    typeField(F::IDC_APCODE, "NOPE");
    EXPECT_EQ(ui.Messages(), QStringList({ZQRes(QStringLiteral("INSERT_APCODE_BEFORE_DETAIL"))}));
    EXPECT_TRUE(ui.AllAnswersUsed());
    EXPECT_EQ(form->GetDlgItemText(F::IDC_APCODE), "S1");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_APNAME), "Siam Supply");
}

TEST_P(PaymentTest, KeysGoOnToTheBills)
{
    ZQScriptedUi ui;
    newPayment("PM-K");
    form->show();
    QApplication::setActiveWindow(form.get());
    const struct {
        const char* what;
        int from, key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Ctrl+Enter in the remark", F::IDC_REMARK, Qt::Key_Return, Qt::ControlModifier},
        {"Page Down in the remark", F::IDC_REMARK, Qt::Key_PageDown, Qt::NoModifier},
        {"Page Down in the supplier", F::IDC_APCODE, Qt::Key_PageDown, Qt::NoModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* start = form->GetDlgItem(c.from);
        start->setFocus();
        QApplication::processEvents();
        QKeyEvent e(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : start, &e);
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == form->Grid() || form->Grid()->isAncestorOf(focus)) << (focus ? focus->metaObject()->className() : "none");
        EXPECT_EQ(form->Grid()->GetSelectRow(), 0);
    }
}

TEST_P(PaymentTest, FunctionMenuRunsWhatItsKeysDo)
{
    // Each entry of the menu (command 519, also the right click) opens the dialog of its key.
    const char* const dialogs[] = {"CLIBDlgAccount", "CLIBDlgSetListTax", "CLIBDlgPayTax", "CLIBDlgReceiveMoney",
                                   "CMyDlgSelectDocument"};
    for (int entry = 0; entry < int(std::size(dialogs)); ++entry) {
        SCOPED_TRACE(dialogs[entry]);
        ZQScriptedUi ui;
        newPayment("PM-M");
        QStringList menu;
        AnswerPopup(ui, entry, &menu);
        ui.AnswerModal(IDCANCEL);
        EXPECT_TRUE(form->OnCommand(F::CMD_KEYS_MENU));
        EXPECT_EQ(menu.size(), 5);
        EXPECT_TRUE(ui.AllAnswersUsed());
        ASSERT_EQ(ui.Log().size(), 2u);
        EXPECT_EQ(ui.Log().back().text, dialogs[entry]);
    }
}

ZQ_INSTANTIATE_DB_TEST(PaymentTest);

} // namespace
