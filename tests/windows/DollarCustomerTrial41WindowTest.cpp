// A pump exporter's customer in America buying in US dollars, zero-rated on
// its card, every step through the main window: a deposit in dollars before
// the goods are shipped (without a tax invoice, and under its own), an order,
// its invoice at another rate using part of the deposit, a second invoice,
// a billing note of both, a part received at one rate and the rest at
// another, a receipt by a dollar cheque deposited at the bank and cleared,
// a receipt cancelled and received again, and the rest of the deposit given
// back. After every step the books check finds the books agreeing with
// themselves, and the customer's card, its open documents in dollars and at
// their rates in baht, the receivable account 1130 and its deposits left
// agree with the hand figures; each voucher balances.
//
// By hand: a pump costs 1,000.00 (100 on hand at the start, 100,000.00 on no
// voucher) and sells at 450.00 USD, zero-rated (tax type 2, VAT 0 %).
// A deposit used on an invoice comes off the deposit account 2150 at the
// deposit's rate; the invoice's rate makes the sale worth more (or less) in
// baht than the deposit held: the difference is the deposit's exchange
// result, a loss on 5480 (a gain on 4400). A receipt settles each bill at
// the bill's own rate and takes the money at its own; the difference is its
// exchange gain (4400) or loss (5480).

#include "ImporterExporterTrial21Windows.h"

#include "CBILLFrmEarnestAdvance.h"
#include "CBILLFrmEarnestAdvanceReturn.h"
#include "CLIBDlgReceiveCash.h"
#include "ZQChequeStatus.h"
#include "ZQCompanyTest.h"
#include "ZQAdvanceForm.h"
#include "ZQDepositForm.h"

namespace ZQImporterExporterTrial21 {
namespace {

const char kDollarBankBook[] = "101-1-11111-1"; // the company's bank book

class DollarCustomerTrial41Windows : public ImporterExporterTrial21Windows {
protected:
    static QDate dec(int day) { return QDate(2026, 12, day); }

    void PrepareCompany(CQDataSource& db) override
    {
        ImporterExporterTrial21Windows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        // The customer abroad: its sales zero-rated.
        Run(db, QStringLiteral("UPDATE ZQAR SET TaxType = 2, DefaultTaxRate = 0 WHERE Code = ?"), {kBuyer}, 1);
    }
    void SetUp() override
    {
        ImporterExporterTrial21Windows::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        openingStock(QString::fromLatin1(kPump), 100, 1000, dec(1));
        opening = 100000;
    }

    // A shipped receipt format's lines for the money dialog's other income
    // (condition 14, a credit to 4200) and other expense (condition 15, a debit
    // to 5900), in a new company and in one of an earlier version that lacked
    // them, brought up by its migration at the log-on: keep runs in each.
    void withChargeLines(const char* format, int migration, const std::function<void()>& keep)
    {
        const QString lines = QStringLiteral("SELECT AccountCode, IsDebit, Condition FROM ZQGLFormatSub WHERE Code = ?"
                                             " AND Condition IN (14, 15) ORDER BY Condition");
        const QStringList charges{"4200|1|14", "5900|0|15"};
        const QVariantList code{QString::fromLatin1(format)};
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(earlier ? "a company of an earlier version, brought up" : "a new company");
            if (earlier) {
                exec(QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code = ? AND Condition IN (14, 15)"), code);
                exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'ledger_migrations' AND Number = ?"), {migration});
                ui().Clear();
                logOnAgain();
                ASSERT_FALSE(HasFatalFailure());
            }
            EXPECT_EQ(ZQQueryRows(db(), lines, code), charges);
            keep();
            if (HasFatalFailure())
                return;
        }
        ui().Clear();
        logOnAgain();
        EXPECT_EQ(ZQQueryRows(db(), lines, code), charges) << "brought up once";
    }

    // A new advance of the customer on 2 December, opened from the menu; its
    // number in no.
    CBaseFormView* beginAdvance(QString& no)
    {
        auto* f = qobject_cast<CBaseFormView*>(open(CBILLFrmEarnestSpecail::kCommand));
        if (!f)
            return nullptr;
        no = drawNumber(f, ZQAdvanceForm::IDC_DOCNO);
        typeInto(f, CBILLFrmEarnestSpecail::IDC_ARCODE, QString::fromLatin1(kBuyer));
        typeDate(f, ZQAdvanceForm::IDC_DOCDATE, dec(2));
        return f;
    }

    // The money dialog (F7) of 1,000.00 USD: 990.00 by transfer into the
    // dollar bank book, the bank's charge of 10.00 as other expense.
    void receiveByTransferLessTheCharge()
    {
        answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")},
                        {CLIBDlgReceiveCash::IdTransfer, QStringLiteral("990.00")},
                        {CLIBDlgReceiveCash::IdBookNo, QString::fromLatin1(kDollarBankBook)},
                        {CLIBDlgReceiveCash::IdOtherExpense, QStringLiteral("10.00")}});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    }

    // The figures of a step: the customer's (expectOwed) and the zero-rated
    // values of the output-tax records, every one without VAT (the notes'
    // given back). A deposit's record keeps its value before VAT where its
    // zero-rated value is not kept, so either counts.
    void expectFigures(const Owed& o, double zeroRated, const std::string& when, double chequesReturned = 0)
    {
        expectOwed(false, o, when, nullptr, chequesReturned);
        SCOPED_TRACE(when);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM((CASE WHEN SaveFrom = 5 THEN -1 ELSE 1 END) * (CASE WHEN COALESCE(ZeroTaxAmount, 0)"
                                     " <> 0 THEN ZeroTaxAmount ELSE COALESCE(BeforeTaxAmount, 0) END)), 0) FROM ZQOutputTax"
                                     " WHERE COALESCE(IsCancel, 0) = 0")),
                  zeroRated)
            << "the zero-rated sales in the output-tax records";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(ABS(TaxAmount)), 0) FROM ZQOutputTax")), 0) << "no VAT charged";
    }
    // The customer's order of pumps at 450.00 USD at 34.80, zero-rated; its number.
    QString dollarOrder(const QDate& date, const char* pumps)
    {
        return orderInMoney(kBuyer, kPump, "PCS", date, QStringLiteral("USD"), "34.80", pumps, "450");
    }
    // A credit invoice to the customer of pumps at 450.00 USD at the rate,
    // dated as given, that much of the deposit used where given; its number.
    QString dollarInvoice(const QDate& date, const char* rate, const char* pumps, const QString& deposit = QString(), double use = 0)
    {
        QString no;
        auto* f = typeBill(false, "USD", rate, pumps, "450", no, deposit, use);
        if (!f)
            return QString();
        typeDate(f, CBILLFrmBilling::IDC_DOCDATE, date);
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // A receipt from the customer in dollars at the rate, dated as given, the
    // documents typed one a row (the first in part where given); left open.
    CARFrmZQReceipt1View* dollarReceipt(const QDate& date, const char* rate, const QStringList& docs, const QString& part, QString& no)
    {
        return receiptOf(kBuyer, QStringLiteral("USD"), date, rate, docs, part, no);
    }
    // What the receipt on screen shows to receive and its exchange result.
    static QStringList shown(CARFrmZQReceipt1View* f)
    {
        using R = CARFrmZQReceipt1View;
        return {f->GetDlgItemText(R::IDC_RECEIPT).trimmed(), f->GetDlgItemText(R::IDC_PROFIT).trimmed()};
    }
    // The receipt's money taken (F7) as answered, saved and closed.
    void takeMoneyAndSave(const QString& no, const Money& m)
    {
        answerMoney(m);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
    }
    static Money cash(double dollars) { return {QString(), QString(), QString(), QDate(), 0, QString(), 0, dollars}; }
};

// The customer's road from its deposit to the rest given back.
//   2 Dec  deposit 1,000.00 USD at 34.80 in cash, no tax invoice = 34,800.00
//          Dr 1110 34,800.00 = Cr 2150 34,800.00
//   3 Dec  order: 10 pumps at 450.00 USD = 4,500.00 USD; nothing on the books
//   5 Dec  invoice of the order at 35.20: 4,500.00 USD = 158,400.00; 600.00 USD of the
//          deposit used: 20,880.00 at its 34.80, 21,120.00 at 35.20, loss 240.00;
//          owed 3,900.00 USD = 137,280.00; the deposit keeps 400.00 USD = 13,920.00
//          Dr 1130 137,280.00 + Dr 2150 20,880.00 + Dr 5480 240.00 = Cr 4100 158,400.00;
//          cost 10 pumps Dr 5100 10,000.00 = Cr 1150; its tax record zero-rated 158,400.00
//   6 Dec  second invoice: 2 pumps = 900.00 USD at 35.30 = 31,770.00
//          owed 4,800.00 USD = 169,050.00
//  10 Dec  billing note of both: 4,800.00 USD; nothing on the books
//  15 Dec  2,000.00 USD of the first received at 35.50 in cash = 71,000.00; settles
//          2,000.00 x 35.20 = 70,400.00, gain 600.00: Dr 1110 71,000.00 = Cr 1130 70,400.00
//          + Cr 4400 600.00; the first owes 1,900.00 USD = 66,880.00; owed 2,800.00 USD = 98,650.00
//  20 Dec  the rest from the billing note at 34.90 = 2,800.00 USD = 97,720.00; settles
//          66,880.00 + 31,770.00 = 98,650.00, loss 930.00:
//          Dr 1110 97,720.00 + Dr 5480 930.00 = Cr 1130 98,650.00
//   then   the deposit's 400.00 USD given back on a deposit credit note at 35.00 = 14,000.00:
//          Dr 2150 13,920.00 + Dr 5480 80.00 = Cr 1130 14,000.00; the note is the
//          customer's credit of 400.00 USD = 14,000.00; nothing is left on 2150
TEST_P(DollarCustomerTrial41Windows, TheDollarCustomersDepositOrderTwoInvoicesAndPartReceiptsAtFiveRatesToTheSatang)
{
    expectFigures({0, 0, 0}, 0, "the opening stock");
    const QString deposit = depositBeforeShipping(kBuyer, dec(2), QStringLiteral("USD"), QStringLiteral("34.80"), QStringLiteral("1000"));
    ASSERT_FALSE(deposit.isEmpty());
    EXPECT_EQ(amount("ZQARDeposit", "BillBalance", deposit), 1000) << told();
    EXPECT_EQ(balancedVoucher(deposit), (QStringList{"1110 34800.00", "2150 -34800.00"})) << told();
    EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ?"), {deposit}), 0) << "no tax invoice, no tax record";
    expectFigures({0, 0, 1000}, 0, "the deposit");

    const QString order = dollarOrder(dec(3), "10");
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(amount("ZQSaleOrder", "NetAmount", order), 4500) << told();
    expectFigures({0, 0, 1000}, 0, "the order");

    const QString first = invoiceOfOrderInMoney(kBuyer, dec(5), order, QStringLiteral("USD"), "35.20", deposit, 600, false, "PCS");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", first), 4500) << told();
    EXPECT_EQ(amount("ZQArInvoice", "SumOfDeposit1", first), 600);
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", first), 3900);
    EXPECT_EQ(amount("ZQArInvoice", "ExchangeProfit", first), -240) << "the deposit's loss, as its voucher";
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(ExchangeProfit), 0) FROM ZQARDepositUse WHERE DocNo = ?"), {first}), -240)
        << "its use's";
    EXPECT_EQ(sum(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {first}), 158400) << "its tax record";
    EXPECT_EQ(balancedVoucher(first),
              (QStringList{"1130 137280.00", "1150 -10000.00", "2150 20880.00", "4100 -158400.00", "5100 10000.00", "5480 240.00"}))
        << told();
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(RemainQty), 0) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}), 0)
        << "the order taken whole";
    EXPECT_EQ(ledger("2150"), -13920) << "the deposit's 400.00 USD left at its 34.80";
    expectFigures({3900, 137280, 400}, 158400, "the first invoice");

    const QString second = dollarInvoice(dec(6), "35.30", "2");
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", second), 0) << "zero-rated as the customer's card";
    EXPECT_EQ(balancedVoucher(second), (QStringList{"1130 31770.00", "1150 -2000.00", "4100 -31770.00", "5100 2000.00"})) << told();
    expectFigures({4800, 169050, 400}, 190170, "the second invoice");

    const QString note = billingNoteOf(kBuyer, dec(10), {first, second});
    ASSERT_FALSE(note.isEmpty());
    EXPECT_EQ(amount("ZQPaybill", "SumOfInvoice", note), 4800) << "in dollars; " << told();
    expectFigures({4800, 169050, 400}, 190170, "the billing note");

    {
        SCOPED_TRACE("a part of the first at 35.50");
        QString no;
        auto* f = dollarReceipt(dec(15), "35.50", {first}, QStringLiteral("2000"), no);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(shown(f), (QStringList{"2,000.00", "600.00"})) << told();
        takeMoneyAndSave(no, cash(2000));
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), 600) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 71000.00", "1130 -70400.00", "4400 -600.00"})) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", first), 1900);
        expectFigures({2800, 98650, 400}, 190170, "a part received");
    }
    {
        SCOPED_TRACE("the rest from the billing note at 34.90");
        using R = CARFrmZQReceipt1View;
        QString no;
        auto* f = dollarReceipt(dec(20), "34.90", {}, QString(), no);
        ASSERT_NE(f, nullptr);
        takeBillingNote(f, note);
        ASSERT_EQ(grid(f, R::IDC_GRID)->GetRecordCount(), 2) << told();
        EXPECT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColPay, 0).trimmed(), "1,900.00") << "what the first still owes; " << told();
        EXPECT_EQ(shown(f), (QStringList{"2,800.00", "-930.00"})) << told();
        takeMoneyAndSave(no, cash(2800));
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), -930) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 97720.00", "1130 -98650.00", "5480 930.00"})) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", first), 0);
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", second), 0);
        expectFigures({0, 0, 400}, 190170, "the rest received");
    }

    const QString back = dollarDepositNote(false, deposit, QStringLiteral("35"), "400.00");
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(amount("ZQARDeposit", "BillBalance", deposit), 0) << told();
    EXPECT_EQ(balancedVoucher(back), (QStringList{"1130 -14000.00", "2150 13920.00", "5480 80.00"})) << told();
    EXPECT_EQ(ledger("2150"), 0) << "nothing of the deposit on its account";
    expectFigures({-400, -14000, 0}, 190170, "the deposit's rest given back");
    EXPECT_EQ(ledger("4400"), -600);
    EXPECT_EQ(ledger("5480"), 1250) << "240.00 + 930.00 + 80.00";
}

// A deposit under its own tax invoice, zero-rated, used whole on an invoice
// at another rate, the rest received by a dollar cheque that is deposited at
// the bank and cleared.
//   2 Dec  deposit 500.00 USD at 34.80 in cash, tax invoice DT-4101: its record 17,400.00
//          Dr 1110 17,400.00 = Cr 2150 17,400.00
//   3 Dec  order: 3 pumps at 450.00 USD = 1,350.00 USD
//   5 Dec  invoice of the order at 35.20 = 47,520.00, the deposit used whole: 17,400.00
//          at its rate, 17,600.00 at 35.20, loss 200.00; owed 850.00 USD = 29,920.00,
//          its record the rest of the sale, 850.00 USD = 29,920.00 zero-rated
//          Dr 1130 29,920.00 + Dr 2150 17,400.00 + Dr 5480 200.00 = Cr 4100 47,520.00
//   8 Dec  850.00 USD received at 35.40 by the customer's cheque US-4101 = 30,090.00;
//          settles 29,920.00, gain 170.00: Dr 1140 30,090.00 = Cr 1130 29,920.00 + Cr 4400 170.00
//   9 Dec  the cheque deposited into 101-1-11111-1, 12 Dec cleared: 30,090.00 in the bank,
//          nothing on the cheques on hand
TEST_P(DollarCustomerTrial41Windows, ADepositWithItsOwnTaxInvoiceUsedWholeAndTheRestByADollarChequeClearedAtTheBank)
{
    const QString deposit = depositBeforeShipping(kBuyer, dec(2), QStringLiteral("USD"), QStringLiteral("34.80"), QStringLiteral("500"), 2,
                                                  QStringLiteral("DT-4101"));
    ASSERT_FALSE(deposit.isEmpty());
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(COALESCE(BeforeTaxAmount, 0) + COALESCE(ZeroTaxAmount, 0)), 0) FROM ZQOutputTax"
                                 " WHERE DocNo = ?"),
                  {deposit}),
              17400)
        << "the deposit's own record, in baht; " << told();
    EXPECT_EQ(balancedVoucher(deposit), (QStringList{"1110 17400.00", "2150 -17400.00"})) << told();
    expectFigures({0, 0, 500}, 17400, "the deposit");

    const QString order = dollarOrder(dec(3), "3");
    ASSERT_FALSE(order.isEmpty());
    const QString invoice = invoiceOfOrderInMoney(kBuyer, dec(5), order, QStringLiteral("USD"), "35.20", deposit, 500, true, "PCS");
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 850) << told();
    EXPECT_EQ(amount("ZQArInvoice", "ExchangeProfit", invoice), -200);
    EXPECT_EQ(amount("ZQArInvoice", "ZeroTaxAmount", invoice), 850) << "the rest of the sale";
    EXPECT_EQ(sum(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {invoice}), 29920) << "its tax record";
    EXPECT_EQ(balancedVoucher(invoice),
              (QStringList{"1130 29920.00", "1150 -3000.00", "2150 17400.00", "4100 -47520.00", "5100 3000.00", "5480 200.00"}))
        << told();
    EXPECT_EQ(ledger("2150"), 0) << "the deposit used whole";
    expectFigures({850, 29920, 0}, 47320, "the invoice");

    QString receipt;
    auto* f = dollarReceipt(dec(8), "35.40", {invoice}, QString(), receipt);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(shown(f), (QStringList{"850.00", "170.00"})) << told();
    takeMoneyAndSave(receipt, {QStringLiteral("BBL"), QStringLiteral("0001"), QStringLiteral("US-4101"), dec(8), -1, QString(), 0, 0});
    EXPECT_EQ(balancedVoucher(receipt), (QStringList{"1130 -29920.00", "1140 30090.00", "4400 -170.00"})) << told();
    EXPECT_EQ(number(QStringLiteral("SELECT Amount FROM ZQChqIn WHERE ChqNumber = 'US-4101'")), 850) << "the cheque's dollars";
    EXPECT_EQ(number(QStringLiteral("SELECT ExchangeRate FROM ZQChqIn WHERE ChqNumber = 'US-4101'")), 35.4) << "at the receipt's rate";
    EXPECT_EQ(ledger("1140"), 30090) << "on hand";
    expectFigures({0, 0, 0}, 47320, "received by the cheque");

    const double bank = bookBalance(QString::fromLatin1(kDollarBankBook));
    const QString deposited = chequeStatus(33218, "ZQChqInDeposit", QStringLiteral("US-4101"), QString::fromLatin1(kDollarBankBook), dec(9));
    close();
    ASSERT_FALSE(deposited.isEmpty()) << told();
    EXPECT_EQ(ledger("1140") + ledger("1120") - 30090, 0) << "deposited, the cheque's baht still the company's; " << told();
    expectFigures({0, 0, 0}, 47320, "the cheque deposited");

    const QString cleared = chequeStatus(33219, "ZQChqInPass", QStringLiteral("US-4101"), QString::fromLatin1(kDollarBankBook), dec(12));
    close();
    ASSERT_FALSE(cleared.isEmpty()) << told();
    EXPECT_EQ(ledger("1140"), 0) << "nothing on hand; " << s(voucher(deposited).join(u'|')) << " / " << s(voucher(cleared).join(u'|'));
    EXPECT_EQ(ledger("1120"), 30090) << "in the bank";
    EXPECT_NEAR(bookBalance(QString::fromLatin1(kDollarBankBook)) - bank, 30090, 0.005) << "the bank book";
    expectFigures({0, 0, 0}, 47320, "the cheque cleared");
}

// A receipt from the billing note cancelled, the bill owing its dollars
// again at its rate and the note asking them again, and received again from
// the note at another rate: the cancelled receipt leaves no gain.
//   5 Dec  2 pumps = 900.00 USD at 35.20 = 31,680.00; 10 Dec billed
//  15 Dec  received from the billing note at 35.50 in cash = 31,950.00, gain 270.00:
//          Dr 1110 31,950.00 = Cr 1130 31,680.00 + Cr 4400 270.00
//   then   the receipt cancelled: owed 900.00 USD = 31,680.00, nothing on 4400
//  20 Dec  received again from the billing note at 34.90 = 31,410.00, loss 270.00:
//          Dr 1110 31,410.00 + Dr 5480 270.00 = Cr 1130 31,680.00
TEST_P(DollarCustomerTrial41Windows, AReceiptCancelledLeavesTheBillOwingAtItsRateAndItIsReceivedAgainAtAnother)
{
    const QString invoice = dollarInvoice(dec(5), "35.20", "2");
    ASSERT_FALSE(invoice.isEmpty());
    const QString note = billingNoteOf(kBuyer, dec(10), {invoice});
    ASSERT_FALSE(note.isEmpty());
    expectFigures({900, 31680, 0}, 31680, "the invoice billed");

    using R = CARFrmZQReceipt1View;
    const auto fromTheNote = [&](const QDate& date, const char* rate, QString& no) {
        auto* f = dollarReceipt(date, rate, {}, QString(), no);
        if (!f)
            return f;
        takeBillingNote(f, note);
        EXPECT_EQ(grid(f, R::IDC_GRID)->GetRecordCount(), 1) << told();
        EXPECT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), invoice) << told();
        return f;
    };
    QString first;
    auto* f = fromTheNote(dec(15), "35.50", first);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(shown(f), (QStringList{"900.00", "270.00"})) << told();
    takeMoneyAndSave(first, cash(900));
    EXPECT_EQ(balancedVoucher(first), (QStringList{"1110 31950.00", "1130 -31680.00", "4400 -270.00"})) << told();
    expectFigures({0, 0, 0}, 31680, "received");

    const QStringList said = cancelFound(33148, first);
    EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {first}), 1)
        << s(said.join(QLatin1Char('\n')));
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 900) << "owed again";
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(PayBalance), 0) FROM ZQPaybillSub WHERE DocNo = ?"), {note}), 900)
        << "the billing note asks it again";
    EXPECT_EQ(ledger("4400"), 0) << "no gain left of it";
    EXPECT_EQ(ledger("1110"), 0);
    expectFigures({900, 31680, 0}, 31680, "the receipt cancelled");

    QString again;
    f = fromTheNote(dec(20), "34.90", again);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(shown(f), (QStringList{"900.00", "-270.00"})) << told();
    takeMoneyAndSave(again, cash(900));
    EXPECT_EQ(balancedVoucher(again), (QStringList{"1110 31410.00", "1130 -31680.00", "5480 270.00"})) << told();
    expectFigures({0, 0, 0}, 31680, "received again");
}

// A deposit received by transfer less the bank's charge, in dollars: the
// deposit holds the dollars the customer paid, the bank what came in, the
// charge its baht; the invoice uses it at its own rate. Before, the shipped
// deposit format had no line for the money dialog's other expense (nor its
// other income) and the save was refused ("the voucher does not balance
// (debit 34452.00, credit 34800.00) under posting format DEP01"); a company
// made by an earlier version takes the lines at the log-on that brings it up.
//   deposit 1,000.00 USD at 34.80: 990.00 by transfer into 101-1-11111-1 = 34,452.00,
//          the charge 10.00 = 348.00: Dr 1120 34,452.00 + Dr 5900 348.00 = Cr 2150 34,800.00
//   the invoice of 10 pumps at 35.20 using it whole: owed 3,500.00 USD = 123,200.00, loss 400.00
//          Dr 1130 123,200.00 + Dr 2150 34,800.00 + Dr 5480 400.00 = Cr 4100 158,400.00
TEST_P(DollarCustomerTrial41Windows, ADollarDepositByTransferLessTheBanksChargeIsUsedWholeAtItsRate)
{
    using D = ZQDepositForm;
    double owed = 0, home = 0, sales = 0;
    withChargeLines("DEP01", 286, [&] {
        QString deposit;
        auto* f = beginDeposit(false, kBuyer, deposit);
        ASSERT_NE(f, nullptr);
        typeDate(f, D::IDC_DOCDATE, dec(2));
        chooseCode(f, D::IDC_CURRENCY, QStringLiteral("USD"));
        typeOver(f, D::IDC_RATE, QStringLiteral("34.80"));
        typeInto(f, D::IDC_TAXNO, QString());
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(D::IDC_TAXTYPE), 2);
        typeInto(f, D::IDC_BEFORETAX, QStringLiteral("1000"));
        receiveByTransferLessTheCharge();
        save("ZQARDeposit", deposit);
        close();
        EXPECT_EQ(amount("ZQARDeposit", "BillBalance", deposit), 1000) << told();
        EXPECT_EQ(balancedVoucher(deposit), (QStringList{"1120 34452.00", "2150 -34800.00", "5900 348.00"})) << told();
        expectFigures({owed, home, 1000}, sales, "the deposit");

        const QString invoice = dollarInvoice(dec(5), "35.20", "10", deposit, 1000);
        ASSERT_FALSE(invoice.isEmpty());
        EXPECT_EQ(balancedVoucher(invoice),
                  (QStringList{"1130 123200.00", "1150 -10000.00", "2150 34800.00", "4100 -158400.00", "5100 10000.00", "5480 400.00"}))
            << told();
        EXPECT_EQ(ledger("2150"), 0);
        owed += 3500;
        home += 123200;
        sales += 158400;
        expectFigures({owed, home, 0}, sales, "used whole");
    });
}

// An advance received by transfer less the bank's charge, in dollars: the
// advance holds the dollars the customer paid, the bank what came in, the
// charge its baht. The shipped advance format, like the deposit's, had no line
// for the money dialog's other expense (nor its other income) and the save was
// refused ("debit 34452.00, credit 34800.00 under posting format ADV01"); a
// company made by an earlier version takes the lines at the log-on.
//   advance 1,000.00 USD at 34.80: 990.00 by transfer = 34,452.00, the charge
//          10.00 = 348.00: Dr 1120 34,452.00 + Dr 5900 348.00 = Cr 2150 34,800.00
TEST_P(DollarCustomerTrial41Windows, ADollarAdvanceByTransferLessTheBanksChargeIsKept)
{
    using A = CBILLFrmEarnestSpecail;
    withChargeLines("ADV01", 289, [&] {
        QString no;
        auto* f = beginAdvance(no);
        ASSERT_NE(f, nullptr);
        chooseCode(f, ZQAdvanceForm::IDC_CURRENCY, QStringLiteral("USD"));
        typeOver(f, ZQAdvanceForm::IDC_RATE, QStringLiteral("34.80"));
        typeInto(f, A::IDC_AMOUNT, QStringLiteral("1000"));
        receiveByTransferLessTheCharge();
        save("ZQARDepositSpecial", no);
        close();
        EXPECT_EQ(amount("ZQARDepositSpecial", "BillBalance", no), 1000) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1120 34452.00", "2150 -34800.00", "5900 348.00"})) << told();
    });
}

// A customer's advance in baht given back by transfer, the money dialog
// keeping the bank's charge as other expense or an amount the company keeps
// as other income. The shipped refund format had no line for either and the
// save was refused as unbalanced ("debit 500.00, credit 510.00 under posting
// format ADR01"); a company made by an earlier version takes the lines at
// the log-on.
//   advance 1,000.00 in cash; 500.00 given back twice:
//   510.00 by transfer, the charge 10.00: Dr 2150 500.00 + Dr 5900 10.00 = Cr 1120 510.00
//   490.00 by transfer, 10.00 kept:       Dr 2150 500.00 = Cr 1120 490.00 + Cr 4200 10.00
TEST_P(DollarCustomerTrial41Windows, AnAdvanceGivenBackByTransferKeepsTheBanksChargeAndTheOtherIncome)
{
    using A = CBILLFrmEarnestSpecail;
    using R = CBILLFrmEarnestSpecailReturn;
    using C = CLIBDlgReceiveCash;
    const struct {
        const char* what;
        const char* transfer;
        int otherId;
        QStringList voucher;
    } refunds[] = {
        {"the bank's charge as other expense", "510.00", C::IdOtherExpense, {"1120 -510.00", "2150 500.00", "5900 10.00"}},
        {"an amount kept as other income", "490.00", C::IdOtherIncome, {"1120 -490.00", "2150 500.00", "4200 -10.00"}},
    };
    withChargeLines("ADR01", 290, [&] {
        QString advance;
        auto* f = beginAdvance(advance);
        ASSERT_NE(f, nullptr);
        typeInto(f, A::IDC_AMOUNT, QStringLiteral("1000"));
        answerCashPage({{C::IdCash, QStringLiteral("1000.00")}});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQARDepositSpecial", advance);
        close();
        double left = 1000;
        for (const auto& r : refunds) {
            SCOPED_TRACE(r.what);
            auto* back = qobject_cast<CBaseFormView*>(open(R::kCommand));
            ASSERT_NE(back, nullptr);
            const QString no = drawNumber(back, ZQAdvanceForm::IDC_DOCNO);
            typeDate(back, ZQAdvanceForm::IDC_DOCDATE, dec(3));
            typeInto(back, R::IDC_ADVANCE, advance);
            typeInto(back, R::IDC_AMOUNT, QStringLiteral("500"));
            answerCashPage({{C::IdCash, QStringLiteral("0")},
                            {C::IdTransfer, QString::fromLatin1(r.transfer)},
                            {C::IdBookNo, QString::fromLatin1(kDollarBankBook)},
                            {r.otherId, QStringLiteral("10.00")}});
            key(Qt::Key_F7);
            EXPECT_TRUE(ui().AllAnswersUsed()) << told();
            save("ZQReturnDepSpecial", no);
            close();
            left -= 500;
            EXPECT_EQ(amount("ZQARDepositSpecial", "BillBalance", advance), left) << told();
            EXPECT_EQ(balancedVoucher(no), r.voucher) << told();
            expectSound(r.what);
        }
    });
}

// One deposit used by two invoices at two rates, each use its own exchange
// result; the deposit used up leaves nothing on its account.
//   deposit 1,000.00 USD at 34.80 = 34,800.00
//   first invoice of the order at 35.20, 600.00 USD used: 20,880.00 off 2150, loss 240.00
//   second invoice: 2 pumps = 900.00 USD at 35.30 = 31,770.00, the deposit's 400.00 USD
//          used: 13,920.00 at its rate, 14,120.00 at 35.30, loss 200.00; owed 500.00 USD
//          = 17,650.00: Dr 1130 17,650.00 + Dr 2150 13,920.00 + Dr 5480 200.00 = Cr 4100 31,770.00
//   owed 3,900.00 + 500.00 = 4,400.00 USD = 137,280.00 + 17,650.00 = 154,930.00
TEST_P(DollarCustomerTrial41Windows, OneDepositUsedByTwoInvoicesAtTwoRatesComesOffItsAccountAtItsOwn)
{
    const QString deposit = depositBeforeShipping(kBuyer, dec(2), QStringLiteral("USD"), QStringLiteral("34.80"), QStringLiteral("1000"));
    const QString order = dollarOrder(dec(3), "10");
    ASSERT_FALSE(deposit.isEmpty() || order.isEmpty());
    const QString first = invoiceOfOrderInMoney(kBuyer, dec(5), order, QStringLiteral("USD"), "35.20", deposit, 600, false, "PCS");
    ASSERT_FALSE(first.isEmpty());
    expectFigures({3900, 137280, 400}, 158400, "the first invoice");

    const QString second = dollarInvoice(dec(6), "35.30", "2", deposit, 400);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", second), 500) << told();
    EXPECT_EQ(amount("ZQArInvoice", "ExchangeProfit", second), -200);
    EXPECT_EQ(balancedVoucher(second),
              (QStringList{"1130 17650.00", "1150 -2000.00", "2150 13920.00", "4100 -31770.00", "5100 2000.00", "5480 200.00"}))
        << told();
    EXPECT_EQ(ledger("2150"), 0) << "the deposit used up";
    expectFigures({4400, 154930, 0}, 190170, "the second invoice");
}

// The invoice that used part of the deposit cancelled, or deleted: the
// deposit has its dollars back, its account its baht at its own rate, and
// nothing is left of the deposit's exchange loss or of the sale.
//   deposit 1,000.00 USD at 34.80; the invoice of 10 pumps at 35.20 using 600.00 USD (loss 240.00)
//   then   cancelled (deleted): the deposit 1,000.00 USD = 34,800.00 on 2150, nothing owed
TEST_P(DollarCustomerTrial41Windows, TheInvoiceThatUsedTheDepositCancelledOrDeletedGivesTheDepositItsDollarsBack)
{
    // The second case keeps the first's deposit beside its own.
    double kept = 0;
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "deleted");
        const QString deposit = depositBeforeShipping(kBuyer, dec(2), QStringLiteral("USD"), QStringLiteral("34.80"), QStringLiteral("1000"));
        ASSERT_FALSE(deposit.isEmpty());
        const QString invoice = dollarInvoice(dec(5), "35.20", "10", deposit, 600);
        ASSERT_FALSE(invoice.isEmpty());
        EXPECT_EQ(amount("ZQARDeposit", "BillBalance", deposit), 400) << told();
        expectFigures({3900, 137280, kept + 400}, 158400, "the invoice");
        if (cancel) {
            const QStringList said = cancelFound(CBILLFrmBilling::kCommand, invoice);
            EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {invoice}), 1)
                << s(said.join(QLatin1Char('\n')));
        } else {
            deleteFound(CBILLFrmBilling::kCommand, invoice);
            EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {invoice}), 0) << told();
        }
        EXPECT_EQ(amount("ZQARDeposit", "BillBalance", deposit), 1000) << "its dollars back";
        kept += 1000;
        EXPECT_EQ(ledger("2150"), -34.80 * kept) << "at its own rate";
        EXPECT_EQ(ledger("5480"), 0) << "no loss left of the use";
        expectFigures({0, 0, kept}, 0, "the invoice gone");
    }
}

// A receipt by a dollar cheque cancelled while the cheque is on hand: the
// cheque leaves the register and the cheques' account, the bill owes its
// dollars again; then received in cash at another rate.
//   2 pumps = 900.00 USD at 35.20 = 31,680.00
//   received by the cheque US-4102 at 35.50 = 31,950.00, gain 270.00 (Dr 1140)
//   then   cancelled: nothing on 1140 nor 4400, owed 900.00 USD = 31,680.00
//   received again at 35.00 in cash = 31,500.00, loss 180.00
TEST_P(DollarCustomerTrial41Windows, AReceiptByADollarChequeCancelledTakesTheChequeOffAndTheBillIsReceivedAgain)
{
    const QString invoice = dollarInvoice(dec(5), "35.20", "2");
    ASSERT_FALSE(invoice.isEmpty());
    QString first;
    ASSERT_NE(dollarReceipt(dec(15), "35.50", {invoice}, QString(), first), nullptr);
    takeMoneyAndSave(first, {QStringLiteral("BBL"), QStringLiteral("0001"), QStringLiteral("US-4102"), dec(15), -1, QString(), 0, 0});
    EXPECT_EQ(balancedVoucher(first), (QStringList{"1130 -31680.00", "1140 31950.00", "4400 -270.00"})) << told();
    expectFigures({0, 0, 0}, 31680, "received by the cheque");

    const QStringList said = cancelFound(33148, first);
    EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {first}), 1)
        << s(said.join(QLatin1Char('\n')));
    EXPECT_EQ(count(QStringLiteral("ZQChqIn"), QStringLiteral("ChqNumber = 'US-4102' AND Status = ?"), {ZQChqIn::OnHand}), 0)
        << "the cheque no longer on hand";
    EXPECT_EQ(ledger("1140"), 0);
    EXPECT_EQ(ledger("4400"), 0);
    expectFigures({900, 31680, 0}, 31680, "the receipt cancelled");

    QString again;
    ASSERT_NE(dollarReceipt(dec(20), "35", {invoice}, QString(), again), nullptr);
    takeMoneyAndSave(again, cash(900));
    EXPECT_EQ(balancedVoucher(again), (QStringList{"1110 31500.00", "1130 -31680.00", "5480 180.00"})) << told();
    expectFigures({0, 0, 0}, 31680, "received again");
}

// The deposit's rest given back on a note at 35.00 is the customer's credit;
// the next invoice's receipt takes it, each at its own rate.
//   deposit 400.00 USD at 34.80 = 13,920.00, given back at 35.00: the note 400.00 USD
//          = 14,000.00 (loss 80.00): the customer owed -14,000.00
//   invoice 2 pumps = 900.00 USD at 35.20 = 31,680.00; owed 500.00 USD = 17,680.00
//   receipt at 35.40 of the invoice less the note: 500.00 USD = 17,700.00; settles
//          31,680.00 - 14,000.00 = 17,680.00, gain 20.00 (+180.00 on the bill, -160.00 on the note)
//          Dr 1110 17,700.00 = Cr 1130 17,680.00 + Cr 4400 20.00
TEST_P(DollarCustomerTrial41Windows, TheDepositGivenBackAsACreditIsTakenOnTheNextInvoicesReceiptEachAtItsRate)
{
    const QString deposit = depositBeforeShipping(kBuyer, dec(2), QStringLiteral("USD"), QStringLiteral("34.80"), QStringLiteral("400"));
    ASSERT_FALSE(deposit.isEmpty());
    const QString back = dollarDepositNote(false, deposit, QStringLiteral("35"), "400.00");
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(balancedVoucher(back), (QStringList{"1130 -14000.00", "2150 13920.00", "5480 80.00"})) << told();
    expectFigures({-400, -14000, 0}, 0, "the deposit given back");

    const QString invoice = bill(false, "USD", "35.20", "2", "450");
    ASSERT_FALSE(invoice.isEmpty());
    expectFigures({500, 17680, 0}, 31680, "the invoice");

    QString no;
    auto* f = dollarReceipt(QDate::currentDate(), "35.40", {invoice, back}, QString(), no);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(shown(f), (QStringList{"500.00", "20.00"})) << told();
    takeMoneyAndSave(no, cash(500));
    EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 17700.00", "1130 -17680.00", "4400 -20.00"})) << told();
    EXPECT_EQ(amount("ZQCreditNote", "BillBalance", back), 0);
    expectFigures({0, 0, 0}, 31680, "received");
}

// The note giving back the deposit's rest taken alone on a receipt: the
// receipt would pay the 400.00 USD out, which no receipt does. It is refused
// at the save with why, before its voucher, and nothing of it is kept: the
// note stays the customer's credit of 400.00 USD = 14,000.00.
TEST_P(DollarCustomerTrial41Windows, TheDepositNoteAloneOnAReceiptIsRefusedWithWhyAndStaysTheCustomersCredit)
{
    const QString deposit = depositBeforeShipping(kBuyer, dec(2), QStringLiteral("USD"), QStringLiteral("34.80"), QStringLiteral("400"));
    ASSERT_FALSE(deposit.isEmpty());
    const QString back = dollarDepositNote(false, deposit, QStringLiteral("35"), "400.00");
    ASSERT_FALSE(back.isEmpty());

    QString no;
    auto* f = dollarReceipt(QDate::currentDate(), "35.40", {back}, QString(), no);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(shown(f), (QStringList{"-400.00", "-160.00"})) << told();
    ui().Clear();
    bar(ZQRecCmd::Save);
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("RECEIPT_PAYS_OUT_CREDITS"))
                                      .arg(QStringLiteral("-400.00"), QStringLiteral("400.00"), QStringLiteral("0.00"), QStringLiteral("0.00")))
        << told();
    EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
    EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
    EXPECT_EQ(amount("ZQCreditNote", "BillBalance", back), 400);
    ui().Answer(IDNO); // the receipt is not kept
    close();
    expectFigures({-400, -14000, 0}, 0, "the note alone refused");
}

// The clerk types the receipt's lines first and its rate after, then types
// the rate over again: the part, what it settles at the bill's rate and the
// exchange result follow the rate last typed.
//   2,000.00 USD of 4,500.00 USD at 35.20: at 35.00 a loss of 400.00, at 35.50 a gain of 600.00
//          Dr 1110 71,000.00 = Cr 1130 70,400.00 + Cr 4400 600.00
TEST_P(DollarCustomerTrial41Windows, TheRateTypedAfterTheReceiptsLinesAndTypedOverGivesTheExchangeResult)
{
    const QString invoice = dollarInvoice(dec(5), "35.20", "10");
    ASSERT_FALSE(invoice.isEmpty());
    using R = CARFrmZQReceipt1View;
    auto* f = open<R>(33148);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, R::IDC_DOCNO);
    typeDate(f, R::IDC_DOCDATE, dec(15));
    typeInto(f, R::IDC_ARCODE, QString::fromLatin1(kBuyer));
    chooseCode(f, R::IDC_CURRENCY, QStringLiteral("USD"));
    typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, invoice);
    typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, QStringLiteral("2000"));
    typeInto(f, R::IDC_EXCHANGERATE, QStringLiteral("35"));
    EXPECT_EQ(shown(f), (QStringList{"2,000.00", "-400.00"})) << told();
    typeInto(f, R::IDC_EXCHANGERATE, QStringLiteral("35.50"));
    EXPECT_EQ(shown(f), (QStringList{"2,000.00", "600.00"})) << told();
    takeMoneyAndSave(no, cash(2000));
    EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), 600) << told();
    EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 71000.00", "1130 -70400.00", "4400 -600.00"})) << told();
    expectFigures({2500, 88000, 0}, 158400, "a part received");
}

// A dollar cheque cleared and then returned by the bank: the customer owes
// the cheque's baht again on its returned cheques (the cheque's face at its
// rate, not its dollars), the receivable account holds it, and the cheque
// deposited again takes it off both.
//   2 pumps = 900.00 USD at 35.20 = 31,680.00
//  15 Dec  received by the cheque US-4103 at 35.50 = 31,950.00, gain 270.00
//  16 Dec  cleared: Dr 1120 31,950.00 = Cr 1140 31,950.00
//  18 Dec  returned by the bank: Dr 1130 31,950.00 = Cr 1120 31,950.00; returned cheques 31,950.00
//  20 Dec  deposited again: Dr 1120 31,950.00 = Cr 1130 31,950.00; nothing returned
TEST_P(DollarCustomerTrial41Windows, ADollarChequeReturnedByTheBankIsOwedAtItsRateUntilItIsDepositedAgain)
{
    const QString invoice = dollarInvoice(dec(5), "35.20", "2");
    ASSERT_FALSE(invoice.isEmpty());
    QString receipt;
    ASSERT_NE(dollarReceipt(dec(15), "35.50", {invoice}, QString(), receipt), nullptr);
    takeMoneyAndSave(receipt, {QStringLiteral("BBL"), QStringLiteral("0001"), QStringLiteral("US-4103"), dec(15), -1, QString(), 0, 0});
    EXPECT_EQ(balancedVoucher(receipt), (QStringList{"1130 -31680.00", "1140 31950.00", "4400 -270.00"})) << told();
    const auto returned = [this] { return sum(QStringLiteral("SELECT COALESCE(ChqReturn, 0) FROM ZQAR WHERE Code = ?"), {kBuyer}); };
    const QString book = QString::fromLatin1(kDollarBankBook);
    const struct {
        const char* name;
        quint32 command;
        const char* table;
        int day;
        QStringList voucher;
        double returned, bank; // the customer's returned cheques (on 1130 too), the bank account
    } steps[] = {
        {"cleared", 33219, "ZQChqInPass", 16, {"1120 31950.00", "1140 -31950.00"}, 0, 31950},
        {"returned by the bank", 33489, "ZQChqInReturn", 18, {"1120 -31950.00", "1130 31950.00"}, 31950, 0},
        {"deposited again", 33490, "ZQChqInDeposit2", 20, {"1120 31950.00", "1130 -31950.00"}, 0, 31950},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        const QString no = chequeStatus(st.command, st.table, QStringLiteral("US-4103"), book, dec(st.day));
        close();
        ASSERT_FALSE(no.isEmpty()) << told();
        EXPECT_EQ(balancedVoucher(no), st.voucher) << told();
        EXPECT_EQ(returned(), st.returned) << "the customer's returned cheques, in baht";
        EXPECT_EQ(ledger("1120"), st.bank);
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 0) << "the bill stays settled";
        expectFigures({0, 0, 0}, 31680, st.name, st.returned);
    }
}

// The invoice that used part of the deposit found again and its rate typed
// over before anything received it: the sale, what is owed and the deposit's
// exchange result follow the new rate; the deposit still comes off at its own.
//   the invoice of 10 pumps at 35.20, 600.00 USD of the deposit at 34.80 used
//   then   at 35.40: 4,500.00 USD = 159,300.00; the use 21,240.00 at 35.40, 20,880.00 off
//          2150, loss 360.00; owed 3,900.00 USD = 138,060.00
//          Dr 1130 138,060.00 + Dr 2150 20,880.00 + Dr 5480 360.00 = Cr 4100 159,300.00
TEST_P(DollarCustomerTrial41Windows, TheInvoiceUsingTheDepositEditedToAnotherRateMovesItsExchangeResult)
{
    const QString deposit = depositBeforeShipping(kBuyer, dec(2), QStringLiteral("USD"), QStringLiteral("34.80"), QStringLiteral("1000"));
    ASSERT_FALSE(deposit.isEmpty());
    const QString invoice = dollarInvoice(dec(5), "35.20", "10", deposit, 600);
    ASSERT_FALSE(invoice.isEmpty());
    expectFigures({3900, 137280, 400}, 158400, "the invoice");

    using B = CBILLFrmBilling;
    auto* f = findInvoice(invoice);
    ASSERT_NE(f, nullptr);
    typeOver(f, B::IDC_EXCHANGE, QStringLiteral("35.40"));
    save("ZQArInvoice", invoice);
    close();
    EXPECT_EQ(amount("ZQArInvoice", "ExchangeRate", invoice), 35.4) << told();
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 3900);
    EXPECT_EQ(amount("ZQArInvoice", "ExchangeProfit", invoice), -360) << "the deposit's loss at the new rate";
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(ExchangeProfit), 0) FROM ZQARDepositUse WHERE DocNo = ?"), {invoice}), -360);
    EXPECT_EQ(amount("ZQARDeposit", "BillBalance", deposit), 400) << "the deposit used as it was";
    EXPECT_EQ(sum(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {invoice}), 159300) << "its tax record";
    EXPECT_EQ(balancedVoucher(invoice),
              (QStringList{"1130 138060.00", "1150 -10000.00", "2150 20880.00", "4100 -159300.00", "5100 10000.00", "5480 360.00"}))
        << told();
    expectFigures({3900, 138060, 400}, 159300, "edited to 35.40");
}

// A stored receipt found again and its rate typed over: what it settles at
// the bill's rate stays, the money's baht and the exchange result follow.
//   2,000.00 USD of the invoice at 35.20 received at 35.50 (gain 600.00)
//   then   at 35.60: 71,200.00 received, settles 70,400.00, gain 800.00
//          Dr 1110 71,200.00 = Cr 1130 70,400.00 + Cr 4400 800.00
TEST_P(DollarCustomerTrial41Windows, AStoredReceiptsRateTypedOverMovesTheMoneysBahtAndItsGain)
{
    const QString invoice = dollarInvoice(dec(5), "35.20", "10");
    ASSERT_FALSE(invoice.isEmpty());
    QString no;
    ASSERT_NE(dollarReceipt(dec(15), "35.50", {invoice}, QStringLiteral("2000"), no), nullptr);
    takeMoneyAndSave(no, cash(2000));
    expectFigures({2500, 88000, 0}, 158400, "received at 35.50");

    using R = CARFrmZQReceipt1View;
    auto* f = open<R>(33148);
    ASSERT_NE(f, nullptr);
    find(no);
    ASSERT_EQ(f->GetDlgItemText(R::IDC_DOCNO).trimmed(), no) << told();
    typeInto(f, R::IDC_EXCHANGERATE, QStringLiteral("35.60"));
    EXPECT_EQ(shown(f), (QStringList{"2,000.00", "800.00"})) << told();
    save("ZQReceipt1", no);
    close();
    EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), 800) << told();
    EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 71200.00", "1130 -70400.00", "4400 -800.00"})) << told();
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 2500);
    expectFigures({2500, 88000, 0}, 158400, "its rate typed over");
}

// Both parts received from the billing note: the first takes a part of the
// first bill and the second whole, the next the first bill's rest, the note
// offering only what is still owed.
//   the first 4,500.00 USD at 35.20, the second 900.00 USD at 35.30, billed together
//  15 Dec  at 35.50: 2,000.00 of the first and the second's 900.00 = 2,900.00 USD
//          = 102,950.00; settles 70,400.00 + 31,770.00 = 102,170.00, gain 780.00
//  20 Dec  at 34.90: the first's 2,500.00 USD = 87,250.00; settles 88,000.00, loss 750.00
TEST_P(DollarCustomerTrial41Windows, BothPartsReceivedFromTheBillingNoteEachTakeWhatTheBillsStillOwe)
{
    const QString first = dollarInvoice(dec(5), "35.20", "10");
    const QString second = dollarInvoice(dec(6), "35.30", "2");
    ASSERT_FALSE(first.isEmpty() || second.isEmpty());
    const QString note = billingNoteOf(kBuyer, dec(10), {first, second});
    ASSERT_FALSE(note.isEmpty());
    expectFigures({5400, 190170, 0}, 190170, "billed");

    using R = CARFrmZQReceipt1View;
    {
        SCOPED_TRACE("a part at 35.50");
        QString no;
        auto* f = dollarReceipt(dec(15), "35.50", {}, QString(), no);
        ASSERT_NE(f, nullptr);
        takeBillingNote(f, note);
        ASSERT_EQ(grid(f, R::IDC_GRID)->GetRecordCount(), 2) << told();
        typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, QStringLiteral("2000"));
        EXPECT_EQ(shown(f), (QStringList{"2,900.00", "780.00"})) << told();
        takeMoneyAndSave(no, cash(2900));
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 102950.00", "1130 -102170.00", "4400 -780.00"})) << told();
        expectFigures({2500, 88000, 0}, 190170, "a part received");
    }
    {
        SCOPED_TRACE("the rest at 34.90");
        QString no;
        auto* f = dollarReceipt(dec(20), "34.90", {}, QString(), no);
        ASSERT_NE(f, nullptr);
        takeBillingNote(f, note);
        ASSERT_EQ(grid(f, R::IDC_GRID)->GetRecordCount(), 1) << "the second bill paid; " << told();
        EXPECT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), first) << told();
        EXPECT_EQ(shown(f), (QStringList{"2,500.00", "-750.00"})) << told();
        takeMoneyAndSave(no, cash(2500));
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 87250.00", "1130 -88000.00", "5480 750.00"})) << told();
        expectFigures({0, 0, 0}, 190170, "the rest received");
    }
}

// The note giving the deposit's rest back deleted: the deposit has its
// dollars back, its account its baht, and no loss is left of the note; given
// back again at a lower rate, the difference is a gain.
//   deposit 400.00 USD at 34.80 = 13,920.00
//   given back at 35.00 = 14,000.00, loss 80.00; the note deleted: 400.00 USD on the deposit
//   given back at 34.50 = 13,800.00: Dr 2150 13,920.00 = Cr 1130 13,800.00 + Cr 4400 120.00
TEST_P(DollarCustomerTrial41Windows, TheNoteGivingTheDepositBackDeletedAndGivenBackAgainAtAnotherRate)
{
    const QString deposit = depositBeforeShipping(kBuyer, dec(2), QStringLiteral("USD"), QStringLiteral("34.80"), QStringLiteral("400"));
    ASSERT_FALSE(deposit.isEmpty());
    const QString first = dollarDepositNote(false, deposit, QStringLiteral("35"), "400.00");
    ASSERT_FALSE(first.isEmpty());
    expectFigures({-400, -14000, 0}, 0, "given back at 35.00");

    deleteFound(CBILLFrmInvCreditNote::kCommand, first);
    EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {first}), 0) << told();
    EXPECT_EQ(amount("ZQARDeposit", "BillBalance", deposit), 400) << "its dollars back";
    EXPECT_EQ(ledger("2150"), -13920);
    EXPECT_EQ(ledger("5480"), 0) << "no loss left of the note";
    expectFigures({0, 0, 400}, 0, "the note deleted");

    const QString again = dollarDepositNote(false, deposit, QStringLiteral("34.50"), "400.00");
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(balancedVoucher(again), (QStringList{"1130 -13800.00", "2150 13920.00", "4400 -120.00"})) << told();
    EXPECT_EQ(ledger("2150"), 0);
    expectFigures({-400, -13800, 0}, 0, "given back again at 34.50");
}

ZQ_INSTANTIATE_DB_TEST(DollarCustomerTrial41Windows);

} // namespace
} // namespace ZQImporterExporterTrial21
