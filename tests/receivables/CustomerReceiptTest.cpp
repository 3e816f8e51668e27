// The customer receipt as a cashier keys it: two invoices received in part
// by cash and a cheque less withholding tax, then the rest on an edit; the
// receipt cancelled and another deleted; every step's bill and customer
// balances checked against a recount; and two receipts saved at once for one
// invoice, of which only one settles it.

#include "CDlgMultiCurrency.h"
#include "CLIBDlgPayTax.h"
#include "ReceiptFixture.h"
#include "ZQMoney.h"

#include <atomic>
#include <thread>

namespace {

class CustomerReceiptTest : public ReceiptFixture {};

TEST_P(CustomerReceiptTest, InvoicesReceivedInPartEditedCancelledAndDeletedKeepTheirBalances)
{
    ZQScriptedUi ui;
    form->SetDlgItemText(F::IDC_DOCNO, QStringLiteral("RC-1"));
    form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->SetData(QStringLiteral("20/03/2569"));
    typeField(F::IDC_ARCODE, "C1");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_ARNAME), "Chai Trading");
    typeCell(F::ColDocNo, 0, "IV-1");
    typeCell(F::ColDocNo, 1, "IV-2");
    ASSERT_EQ(form->Grid()->GetRecordCount(), 2) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(form->Grid()->GetData(F::ColBalance, 1), "2,000.00");
    typeCell(F::ColPay, 1, "1500");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_BATHTOTAL), "2,500.00");
    // 3% withheld by the customer on what it pays.
    form->WTaxList = {_WTAX_LIST(QStringLiteral("Services"), 2500, 3, 75, QString(), -1, QStringLiteral("2026/03/20"), QString())};
    form->SumOfWTax = 75;
    form->RecalcReceiptAmounts();
    EXPECT_EQ(form->GetDlgItemText(F::IDC_RECEIPT), "2,425.00");
    takeMoney(1000, 1425);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(count("ZQReceiptSub1", "DocNo = 'RC-1'"), 2);
    EXPECT_EQ(scalar("SELECT Status FROM ZQChqIn WHERE ChqNumber = 'CQ-001'"), "0");
    EXPECT_EQ(voucherLines("RC-1"), QStringList({"1110 1000/0", "1140 1425/0", "1150 75/0", "1130 0/2500"}));
    expectBalancesSound("received in part", 0, 500);

    // The rest of IV-2 on the same receipt: the earlier settlement is taken back first, not counted twice.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-1")), 1);
    ASSERT_EQ(form->Grid()->GetRecordCount(), 2);
    EXPECT_EQ(form->Grid()->GetData(F::ColPay, 1), "1,500.00");
    form->Grid()->SetData(QStringLiteral("2,000.00"), F::ColPay, 1);
    form->CheckLineAmount(1);
    form->WTaxList.first().BaseOfTax = 3000;
    form->WTaxList.first().WTaxAmount = 90;
    form->SumOfWTax = 90;
    form->RecalcReceiptAmounts();
    EXPECT_EQ(form->GetDlgItemText(F::IDC_RECEIPT), "2,910.00");
    takeMoney(1485, 1425);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    expectBalancesSound("received in full", 0, 0);
    // The money lines are the edited ones, not added beside those stored.
    EXPECT_EQ(rows("SELECT PaymentType, PayAmount FROM ZQRecMoney WHERE DocNo = 'RC-1' AND SaveFrom = 2 ORDER BY PaymentType"),
              QStringList({"0|1485", "2|1425"}));
    EXPECT_EQ(count("ZQChqIn", "ChqNumber = 'CQ-001'"), 1);
    EXPECT_EQ(voucherLines("RC-1"), QStringList({"1110 1485/0", "1140 1425/0", "1150 90/0", "1130 0/3000"}));

    // Cancelled: exactly what it settled comes back; its lines are kept apart.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-1")), 1);
    ui.AnswerText(QStringLiteral("YES"));
    ASSERT_TRUE(form->OnKey(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQReceipt1 WHERE DocNo = 'RC-1'"), "1");
    EXPECT_EQ(count("ZQReceiptSub1", "DocNo = 'RC-1'"), 0);
    EXPECT_EQ(count("ZQRecSubTemp", "DocNo = 'RC-1'"), 2);
    expectBalancesSound("cancelled", 1000, 2000);
    // A cancelled receipt shows its lines again and is not saved once more.
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-1")), 1);
    EXPECT_EQ(form->Grid()->GetRecordCount(), 2);
    EXPECT_EQ(form->RecSave(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes(QStringLiteral("NOT_SAVE_ISCANCEL")));
    expectBalancesSound("cancelled, saved again", 1000, 2000);

    // Another receipt for IV-1 alone, deleted: the invoice is open again.
    form->OnRecNew();
    form->SetDlgItemText(F::IDC_DOCNO, QStringLiteral("RC-2"));
    form->GetDlgItemT<CBMergeEdit>(F::IDC_DOCDATE)->SetData(QStringLiteral("21/03/2569"));
    typeField(F::IDC_ARCODE, "C1");
    typeCell(F::ColDocNo, 0, "IV-1");
    takeMoney(1000, 0);
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    expectBalancesSound("second receipt", 0, 2000);
    ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-2")), 1);
    ui.Answer(IDYES);
    ASSERT_EQ(form->RecDelete(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(count("ZQReceipt1", "DocNo = 'RC-2'"), 0);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'RC-2'"), 0);
    expectBalancesSound("deleted", 1000, 2000);
}

TEST_P(CustomerReceiptTest, LinesTakeNoMoreThanIsLeftAndSavesThatDoNotAddUpAreRefused)
{
    struct Case {
        const char* name;
        const char* typedNo;
        const char* paid; // typed over the proposed amount; empty keeps it
        double cash;
        const char* message;   // what the cashier is told
        const char* shownPaid; // the amount the line keeps; empty: no line
        bool save;             // the cashier tries to save
    };
    const Case cases[] = {
        {"unknown document", "IV-9", "", 0, "NO_LIST", "", false},
        {"more than is left", "IV-1", "1200", 1000, "DATA_INCORRECT_INSERT_NEWPAY", "1,000.00", false},
        {"money short", "IV-1", "", 900, "AMOUNT_NOT_EQUAL_RECEIVE", "1,000.00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQScriptedUi ui;
        ui.Answer(IDOK);
        ui.AnswerModal(IDCANCEL); // the money dialog offered again
        form->OnRecNew();
        form->SetDlgItemText(F::IDC_DOCNO, QStringLiteral("RC-9"));
        typeField(F::IDC_ARCODE, "C1");
        typeCell(F::ColDocNo, 0, QString::fromLatin1(c.typedNo));
        if (*c.paid)
            typeCell(F::ColPay, 0, QString::fromLatin1(c.paid));
        if (*c.shownPaid) {
            ASSERT_GE(form->Grid()->GetRecordCount(), 1);
            EXPECT_EQ(form->Grid()->GetData(F::ColPay, 0), c.shownPaid);
        }
        takeMoney(c.cash, 0);
        if (c.save)
            EXPECT_EQ(form->RecSave(), 0);
        ASSERT_FALSE(ui.Messages().isEmpty());
        EXPECT_TRUE(ui.Messages().first().startsWith(ZQRes(QString::fromLatin1(c.message)))) << ui.Messages().join(" | ").toStdString();
    }
    EXPECT_EQ(count("ZQReceipt1"), 0);
    expectBalancesSound("nothing saved", 1000, 2000);
}

// Two cashiers on connections of their own save a receipt for all of IV-1 at
// the same moment: one settles it, the other is told that nothing is left.
TEST_P(CustomerReceiptTest, TwoReceiptsForOneInvoiceAtOnceSettleItOnce)
{
    if (!isPg())
        GTEST_SKIP() << "a server's concurrent units of work";
    ZQSetDbErrorHandler([](const QString&) {});
    auto first = openSecond();
    auto second = openSecond();
    ASSERT_TRUE(first->IsConnect() && second->IsConnect());
    ReceiptClerk a(*first), b(*second);
    ZQRoadResult ra, rb;
    std::atomic<int> ready{0};
    auto run = [&](ReceiptClerk& clerk, ZQRoadResult& out, const char* no) {
        ++ready;
        while (ready.load() < 2)
            std::this_thread::yield();
        out = clerk.SaveCash(QString::fromLatin1(no), QStringLiteral("IV-1"), 1000);
    };
    std::thread ta(run, std::ref(a), std::ref(ra), "RC-A");
    std::thread tb(run, std::ref(b), std::ref(rb), "RC-B");
    ta.join();
    tb.join();
    ZQSetDbErrorHandler(nullptr);
    EXPECT_EQ(int(ra.ok()) + int(rb.ok()), 1) << ra.message.toStdString() << " / " << rb.message.toStdString();
    const ZQRoadResult& refused = ra.ok() ? rb : ra;
    EXPECT_EQ(refused.outcome, ZQRoadResult::Refused);
    EXPECT_EQ(refused.message, ZQRes(QStringLiteral("OPEN_AMOUNT_SHORT")).arg("IV-1", "0.00", "1,000.00"));
    EXPECT_EQ(count("ZQReceipt1"), 1);
    expectBalancesSound("two at once", 0, 2000);
}

// A foreign-currency invoice received at a higher rate than it was billed
// at is a gain; a credit note given back so is a loss. The cashier enters
// the new rate in the row's exchange dialog.
TEST_P(CustomerReceiptTest, AForeignBillReceivedAtANewRateShowsItsExchangeResult)
{
    ZQApp().IsMultiCurrency = 1;
    form = std::make_unique<F>();
    form->InitialUpdate();
    exec("INSERT INTO ZQCurrency (Code, Name, ExchangeRate) VALUES ('USD', 'US dollar', 35.5)");
    exec("INSERT INTO ZQArInvoice (DocNo, DocDate, ArCode, BillType, PosStatus, NetDebtAmount, TotalAmount, BillBalance,"
         " PayBillAmount, BillTemporary, ExchangeRate, CurrencyCode, HomeAmount, IsCancel, IsCompleteSave)"
         " VALUES ('IV-USD', '2026/03/02', 'C1', 1, 0, 1000, 1000, 1000, 1000, 1000, 35.5, 'USD', 35500, 0, 1)");
    ZQScriptedUi ui;
    form->SetDlgItemText(F::IDC_DOCNO, QStringLiteral("RC-USD"));
    typeField(F::IDC_ARCODE, "C1");
    typeCell(F::ColDocNo, 0, "IV-USD");
    ASSERT_EQ(form->Grid()->GetRecordCount(), 1) << ui.Messages().join(" | ").toStdString();
    EXPECT_EQ(form->Grid()->GetShadowData(F::HidHome1, 0), "35,500.00");
    ui.AnswerModal([](QDialog* d) {
        auto* dlg = qobject_cast<CDlgMultiCurrency*>(d);
        if (!dlg)
            return int(IDCANCEL);
        ZQFormDriver::TypeField(dlg->GetDlgItemT<CBMergeEdit>(CDlgMultiCurrency::IDC_NEWRATE), QStringLiteral("36"));
        dlg->OnOK();
        return int(IDOK);
    });
    form->EditRowExchange(0); // the row's command icon
    EXPECT_TRUE(ui.Unexpected().isEmpty()) << ui.Unexpected().join(" | ").toStdString();
    EXPECT_EQ(form->Grid()->GetShadowData(F::HidHome2, 0), "36,000.00");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_PROFIT), "500.00");
    EXPECT_EQ(form->GetDlgItemText(F::IDC_BATHTOTAL), "36,000.00");
    ZQApp().IsMultiCurrency = 0;
}

// F6 opens the withholding tax on the total less the VAT inside it (no
// output-tax line names a base), and the amount to receive follows the tax withheld.
TEST_P(CustomerReceiptTest, WithholdingTaxOnTheTotalLessItsVat)
{
    ZQApp().TaxRate = 7;
    // The bill holds its VAT, kept in its tax record as its save keeps it.
    exec("UPDATE ZQArInvoice SET NetDebtAmount = 1070, TaxAmount = 70, BillBalance = 1070, PayBillAmount = 1070, BillTemporary = 1070"
         " WHERE DocNo = 'IV-1'");
    exec("INSERT INTO ZQOutputTax (DocNo, DocDate, SaveFrom, ArCode, TaxNo, TaxDate, BeforeTaxAmount, TaxAmount, TaxRate)"
         " VALUES ('IV-1', '2026/03/02', 1, 'C1', 'TX-IV-1', '2026/03/02', 1000, 70, 7)");
    ZQScriptedUi ui;
    header(*form, "RC-1");
    typeCell(F::ColDocNo, 0, "IV-1");
    ASSERT_EQ(form->GetDlgItemText(F::IDC_TOTAL), "1,070.00");
    double base = 0;
    ui.AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CLIBDlgPayTax*>(d);
        if (!dlg)
            return int(IDCANCEL);
        base = dlg->m_BaseAmount;
        return int(IDCANCEL);
    });
    ASSERT_TRUE(form->OnKey(Qt::Key_F6, Qt::NoModifier));
    EXPECT_DOUBLE_EQ(base, 1000);
    // 3% of the base withheld: 1,070 less 30 to receive.
    form->WTaxList = {_WTAX_LIST(QStringLiteral("Services"), 1000, 3, 30, QString(), -1, QStringLiteral("2026/03/20"), QString())};
    form->SumOfWTax = 30;
    form->RecalcReceiptAmounts();
    EXPECT_EQ(form->GetDlgItemText(F::IDC_RECEIPT), "1,040.00");
}

// A stored receipt taken in cash, two cheques and a transfer, opened again
// and one of its money lines changed, as the cashier edits one row of the
// money dialog (the paid amount of IV-2 following where the total changes):
// the receipt keeps one stored row for each of its lines, at the new amounts,
// and the cheques, the bank book and the bills agree with them after each edit.
TEST_P(CustomerReceiptTest, OneMoneyLineEditedLeavesTheReceiptsLinesOnceAndTheirEffectsRight)
{
    exec("INSERT INTO ZQChartOfAccount (Code, Name1, IsHeader) VALUES ('1120', 'Bank', 0)");
    exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES ('RC01', 5, '1120', 0, 5)");
    exec("INSERT INTO ZQBankBook (BookNo, Name, BankCode, BranchCode, AccountCode, Balance) VALUES ('B-1', 'Current', 'KB', 'SL',"
         " '1120', 0)");
    ZQScriptedUi ui;
    header(*form, "RC-7");
    typeCell(F::ColDocNo, 0, "IV-1");
    typeCell(F::ColDocNo, 1, "IV-2");
    ASSERT_EQ(form->Grid()->GetRecordCount(), 2) << ui.Messages().join(" | ").toStdString();
    form->MoneyList = {moneyLine(0, QString(), 500), moneyLine(2, QStringLiteral("CQ-001"), 1000),
                       moneyLine(2, QStringLiteral("CQ-002"), 700), moneyLine(3, QStringLiteral("B-1"), 800)};
    sumMoney();
    ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
    expectMoneySound("saved", "RC-7", {"0||500", "2|CQ-001|1000", "2|CQ-002|700", "3|B-1|800"});
    expectBalancesSound("saved", 0, 0);

    struct Case {
        const char* name;
        int type;
        const char* refNo;
        double amount;
        double iv2Paid;
        QStringList lines; // stored afterwards
        double iv2Left;
    };
    const Case cases[] = {
        {"a cheque's amount", 2, "CQ-002", 500, 1800, {"0||500", "2|CQ-001|1000", "2|CQ-002|500", "3|B-1|800"}, 200},
        {"the transfer's amount", 3, "B-1", 1000, 2000, {"0||500", "2|CQ-001|1000", "2|CQ-002|500", "3|B-1|1000"}, 0},
        {"the cash", 0, "", 300, 1800, {"0||300", "2|CQ-001|1000", "2|CQ-002|500", "3|B-1|1000"}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(form->LoadRecord(QStringLiteral("RC-7")), 1);
        ASSERT_EQ(form->MoneyList.size(), 4);
        ASSERT_EQ(form->Grid()->GetRecordCount(), 2);
        form->Grid()->SetData(MoneyType(c.iv2Paid, 2), F::ColPay, 1);
        form->CheckLineAmount(1);
        form->RecalcReceiptAmounts();
        editMoneyLine(c.type, QString::fromLatin1(c.refNo), c.amount);
        ASSERT_EQ(form->RecSave(), 1) << ui.Messages().join(" | ").toStdString();
        expectMoneySound(c.name, "RC-7", c.lines);
        expectBalancesSound(c.name, 0, c.iv2Left);
    }
}

ZQ_INSTANTIATE_DB_TEST(CustomerReceiptTest);

} // namespace
