// A furniture exporter's month on the sample company, every step through the
// main window: a buyer in Europe quoted, ordered and invoiced in euros, paid
// in two parts at two new rates with a credit note between, the second part
// by bank transfer less the bank's charge; a buyer in America paying a
// deposit in dollars before its invoice, the deposit used on the invoice at
// the invoice's rate, a part received at another, a dollar credit note on the
// partly paid invoice and the rest by transfer less a charge. After every
// step each voucher balances, each buyer's balance in its own money and in
// baht equals its open documents, the bank book equals its rows, output tax
// equals its records, and the books check finds the books agreeing with
// themselves.
//
// By hand: teak chairs (CHAIR) cost 1,000.00 each; 100 on hand (100,000.00).
// Exports carry no VAT (the buyers' rate is 0). The euro at 38.00 on the
// currency card; the company takes other income and expense on its money.
//   quotation to EU-BUY in euros at 38.00: 10 at 100.00 EUR = 1,000.00 EUR (38,000.00)
//   sales order from the quotation: the same, in euros at 38.00
//   invoice from the order, the day's rate 38.40 typed: 1,000.00 EUR = 38,400.00
//     Dr 1130 38,400.00 = Cr 4100 38,400.00; cost Dr 5100 10,000.00 = Cr 1150
//   receipt 1 at 39.00: 400.00 EUR in cash = 15,600.00; settles 400 x 38.40 = 15,360.00
//     Dr 1110 15,600.00 = Cr 1130 15,360.00 + Cr 4400 240.00; left 600.00 EUR = 23,040.00
//   euro credit note on the partly paid invoice: 1 chair back at 100.00 EUR
//     = 100.00 EUR at 38.40 = 3,840.00, cost 1,000.00 back
//     Dr 4100 3,840.00 = Cr 1130 3,840.00; Dr 1150 1,000.00 = Cr 5100 1,000.00
//     open until a receipt takes it: owed 500.00 EUR = 19,200.00
//   receipt 2 at 37.50, the invoice less the note = 500.00 EUR: 490.00 EUR by
//     transfer into 101-1-11111-1 and the bank's charge of 10.00 EUR
//     (other expense; 5900 in the shipped format): 18,375.00 + 375.00;
//     loss 19,200.00 - 18,750.00 = 450.00
//     Dr 1120 18,375.00 + Dr 5480 450.00 + Dr 5900 375.00 = Cr 1130 19,200.00; EU-BUY owes nothing
//   deposit from US-BUY: 1,000.00 USD at 35.50 in cash, Dr 1110 35,500.00 = Cr 2150 35,500.00
//   invoice to US-BUY at 36.00: 20 at 100.00 USD = 2,000.00 USD, the deposit used (F8):
//     owed 1,000.00 USD = 36,000.00
//     Dr 1130 36,000.00 + Dr 2150 35,500.00 + Dr 5480 500.00 = Cr 4100 72,000.00; cost 20,000.00
//   receipt at 36.20: 600.00 USD in cash = 21,720.00; settles 21,600.00, gain 120.00;
//     left 400.00 USD = 14,400.00
//   dollar credit note on the partly paid invoice: 2 chairs = 200.00 USD at 36.00 = 7,200.00
//   the rest at 35.80, 400.00 - 200.00 = 200.00 USD: 195.00 USD by transfer and a
//     charge of 5.00 USD: 6,981.00 + 179.00; loss 7,200.00 - 7,160.00 = 40.00
//     Dr 1120 6,981.00 + Dr 5480 40.00 + Dr 5900 179.00 = Cr 1130 7,200.00
// At the end: 73 chairs (73,000.00); the bank book 25,356.00; 1110 72,820.00,
// 1130 0.00, 2150 0.00, 4100 -99,360.00, 4400 -360.00, 5480 990.00, 5900 554.00.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLDlgNoteOther.h"
#include "CBILLDlgQuotationOther.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CBILLFrmSaleOrder.h"
#include "CBILLFrmSubmitPrice.h"
#include "CPOFrmPurchase.h"
#include "CZQProcess.h"
#include "ZQBroughtForwardForm.h"
#include "ZQDayWindowTest.h"
#include "ZQDepositForm.h"
#include "ZQFormDriver.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQTestPicker.h"
#include "ZQTexts.h"

#include <map>

namespace ZQExporterMonthTrial10 {

const char kChair[] = "CHAIR";
const char kEurope[] = "EU-BUY";
const char kAmerica[] = "US-BUY";
const char kTimber[] = "EU-SUP"; // the timber merchant in Europe, paid in euros
const char kBook[] = "101-1-11111-1"; // the sample's savings book, on 1120

class ExporterMonthTrial10Windows : public ZQForeignMoneyDayTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kChair, "เก้าอี้ไม้สัก", "Teak chair", 3500, 1000);
        if (HasFatalFailure())
            return;
        // Several currencies, other income and expense on the money dialog,
        // goods given back at their cost.
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET MultiCurrency = 1, OtherIncome = 1, IsReturnType = 0"));
        Run(db, QStringLiteral("INSERT INTO ZQCurrency (Code, Name, DispWording, dispwording2, fullstopword, ExchangeRate, ExchangeDate,"
                               " Symbol) VALUES ('EUR', 'ยูโร', 'Euros', 'Cents', 'Only', 38, '2024/01/02', 'E')"),
            {}, 1);
        for (const auto& [code, name] : {std::pair{kEurope, "Holz Moebel GmbH"}, std::pair{kAmerica, "Oak Street Furniture Inc."}})
            Run(db, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                                   " EarnestAmount, DefaultTaxRate, TaxType) VALUES (?, ?, ?, 1, 30, 0, 0, 0, 0, 0, 0)"),
                {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(name)}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, DebtAmount, EarnestAmount)"
                               " VALUES (?, 'Nordic Timber AB', 'Nordic Timber AB', 1, 30, 0, 0, 0)"),
            {kTimber}, 1);
    }

    // A buyer's figures: what it owes in its own money (its card), the same
    // at its documents' rates in baht, and its deposits' money left (a
    // deposit keeps its open amount on itself, not on the card).
    struct Buyer {
        double own, home, deposit;
    };
    struct Figures {
        Buyer europe, america;
        double chairs, book;
    };
    // Every figure of a step against its hand figure and against the rows
    // it is built from.
    void expectFigures(const Figures& f, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        for (const auto& [code, b] : {std::pair{kEurope, f.europe}, std::pair{kAmerica, f.america}})
            expectCustomerFigures(QString::fromLatin1(code), b.own, b.home, b.deposit);
        EXPECT_EQ(ledger("1130"), ZQRound(f.europe.home + f.america.home, 2)) << "the receivable account against the buyers' documents";
        EXPECT_EQ(onHand(QString::fromLatin1(kChair)), f.chairs);
        EXPECT_NEAR(stockValue(QString::fromLatin1(kChair)), f.chairs * 1000, 0.005);
        // The book against its movements is the books check's; here against the hand figure and its account.
        EXPECT_EQ(bookBalance(QString::fromLatin1(kBook)), f.book) << "the bank book";
        EXPECT_EQ(ledger("1120"), f.book) << "its account";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE COALESCE(IsCancel, 0) = 0")), -ledger("2160"))
            << "output tax against its records";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE IsCancel = 0")), 0) << "the trial balance";
    }
    // A source document taken into the open form with Ctrl+F3; any question
    // after (the output tax) left as proposed.
    void take(const QString& source)
    {
        AnswerPicker(ui(), {source});
        ui().AnswerModal([](QDialog*) { return int(IDCANCEL); });
        key(Qt::Key_F3, Qt::ControlModifier);
        ui().Clear();
    }
    // A receipt from the buyer in its money at the rate, the bills typed
    // into its rows; the form is left open. Its number.
    QString beginReceipt(const char* buyer, const QString& currency, const QString& rate, const QStringList& bills)
    {
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        if (!f)
            return QString();
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(buyer));
        chooseCode(f, R::IDC_CURRENCY, currency);
        typeInto(f, R::IDC_EXCHANGERATE, rate);
        for (int row = 0; row < bills.size(); ++row) {
            typeCell(grid(f, R::IDC_GRID), R::ColDocNo, row, bills[row]);
            EXPECT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, row).trimmed(), bills[row]) << told();
        }
        return no;
    }
    // A credit sale to the European buyer of chairs at 100.00 EUR at the rate; its number.
    QString euroSale(const char* chairs, const char* rate)
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), 1);
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kEurope));
        chooseCode(f, B::IDC_CURRENCY, QStringLiteral("EUR"));
        typeOver(f, B::IDC_EXCHANGE, QLatin1String(rate));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kChair));
        typeCell(grid(f), B::ColQty, 0, QLatin1String(chairs));
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("100"));
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // A payment to the timber merchant in euros at the rate, the bill typed
    // into its first row; the form is left open. Its number.
    QString beginEuroPayment(const QString& rate, const QString& bill)
    {
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kTimber));
        chooseCode(f, P::IDC_CURRENCY, QStringLiteral("EUR"));
        typeInto(f, P::IDC_EXCHANGERATE, rate);
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, bill);
        EXPECT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
        return no;
    }
    // A note on screen ticked to take itself off its bill, its euro rate typed
    // in its other details (F5). The note is left on screen.
    void takeOffAtRate(ZQNoteForm* n, const QString& rate)
    {
        click(n, ZQNoteForm::IDC_REDUCETAX);
        ASSERT_TRUE(n->GetDlgItemT<QCheckBox>(ZQNoteForm::IDC_REDUCETAX)->isChecked()) << told();
        typeOtherMoney<CBILLDlgNoteOther>(n, QStringLiteral("EUR"), rate);
    }
    // A credit note in the invoice's money giving chairs back from it; its number.
    QString creditNote(const char* buyer, const QString& invoice, const char* chairs, const char* price)
    {
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        if (!n)
            return QString();
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(buyer));
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kChair));
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        typeCell(n->Grid(), N::ColQty, 0, QLatin1String(chairs));
        EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), price) << "the invoice's price in its money; " << told();
        save("ZQCreditNote", no);
        close();
        return no;
    }
};

TEST_P(ExporterMonthTrial10Windows, ChairsSoldInEurosAndDollarsAreReceivedInPartsAtNewRatesCreditedAndPaidByTransferLessTheBanksCharge)
{
    openingStock(QString::fromLatin1(kChair), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    expectFigures({{0, 0, 0}, {0, 0, 0}, 100, 0}, "the opening stock");

    // --- the quotation in euros, confirmed ---
    QString quotation;
    {
        SCOPED_TRACE("quotation");
        using Q = CBILLFrmSubmitPrice;
        auto* f = open<Q>(Q::kCommand);
        ASSERT_NE(f, nullptr);
        quotation = drawNumber(f, Q::IDC_DOCNO);
        typeInto(f, Q::IDC_ARCODE, QString::fromLatin1(kEurope));
        typeOtherMoney<CBILLDlgQuotationOther>(f, QStringLiteral("EUR"), QStringLiteral("38"));
        typeCell(f->Grid(), Q::ColItem, 0, QString::fromLatin1(kChair));
        typeCell(f->Grid(), Q::ColQty, 0, QStringLiteral("10"));
        typeCell(f->Grid(), Q::ColPrice, 0, QStringLiteral("100"));
        EXPECT_EQ(s(f->GetDlgItemText(Q::IDC_NET).trimmed()), "1,000.00") << "in euros; " << told();
        save("ZQQuotation", quotation);
        // The buyer took it: confirmed (Shift+F5) for an order to take it.
        app().ZQOption[8] = 1;
        find(quotation);
        ui().AnswerText(QStringLiteral("YES"));
        ui().Answer(IDOK);
        key(Qt::Key_F5, Qt::ShiftModifier);
        ui().Clear();
        close();
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT CurrencyCode FROM ZQQuotation WHERE DocNo = ?"), {quotation}).trimmed()), "EUR");
        EXPECT_EQ(amount("ZQQuotation", "ExchangeRate", quotation), 38);
        EXPECT_EQ(amount("ZQQuotation", "NetAmount", quotation), 1000);
        EXPECT_EQ(scalar(QStringLiteral("SELECT IsConfirm FROM ZQQuotation WHERE DocNo = ?"), {quotation}).toInt(), 1) << told();
    }

    // --- the sales order from the quotation: euros at its rate ---
    QString order;
    {
        SCOPED_TRACE("sales order");
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        ASSERT_NE(f, nullptr);
        order = drawNumber(f, O::IDC_DOCNO, QStringLiteral("SO"));
        typeInto(f, O::IDC_ARCODE, QString::fromLatin1(kEurope));
        take(quotation);
        ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
        EXPECT_EQ(s(f->Grid()->GetData(O::ColPrice, 0).trimmed()), "100.00") << "the quotation's price in euros";
        save("ZQSaleOrder", order);
        close();
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT CurrencyCode FROM ZQSaleOrder WHERE DocNo = ?"), {order}).trimmed()), "EUR");
        EXPECT_EQ(amount("ZQSaleOrder", "ExchangeRate", order), 38);
        EXPECT_EQ(amount("ZQSaleOrder", "NetAmount", order), 1000) << told();
        expectFigures({{0, 0, 0}, {0, 0, 0}, 100, 0}, "the sales order");
    }

    // --- the invoice from the order at the day's rate ---
    QString euroInvoice;
    {
        SCOPED_TRACE("euro invoice");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        euroInvoice = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kEurope));
        ui().Answer(IDOK);
        take(order);
        ASSERT_EQ(grid(f)->GetRecordCount(), 1) << told();
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_CURRENCY).trimmed()).substr(0, 3), "EUR") << "the order's money";
        typeOver(f, B::IDC_EXCHANGE, QStringLiteral("38.40"));
        save("ZQArInvoice", euroInvoice);
        close();
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT CurrencyCode FROM ZQArInvoice WHERE DocNo = ?"), {euroInvoice}).trimmed()), "EUR");
        EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", euroInvoice), 1000) << told();
        EXPECT_EQ(amount("ZQArInvoice", "ExchangeRate", euroInvoice), 38.4);
        EXPECT_EQ(amount("ZQArInvoice", "HomeAmount", euroInvoice), 38400);
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", euroInvoice), 1000);
        EXPECT_EQ(balancedVoucher(euroInvoice), (QStringList{"1130 38400.00", "1150 -10000.00", "4100 -38400.00", "5100 10000.00"})) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(RemainQty), 0) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}), 0)
            << "the order is invoiced whole";
        expectFigures({{1000, 38400, 0}, {0, 0, 0}, 90, 0}, "the euro invoice");
    }

    // --- receipt 1: 400.00 EUR at 39.00 in cash ---
    {
        SCOPED_TRACE("first euro receipt");
        using R = CARFrmZQReceipt1View;
        const QString no = beginReceipt(kEurope, QStringLiteral("EUR"), QStringLiteral("39"), {euroInvoice});
        ASSERT_FALSE(no.isEmpty());
        auto* f = qobject_cast<R*>(activeView());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_RECEIPT).trimmed()), "1,000.00") << "the invoice's own euros";
        typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, QStringLiteral("400"));
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_PROFIT).trimmed()), "240.00");
        answerCash(QStringLiteral("400"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), 240) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 15600.00", "1130 -15360.00", "4400 -240.00"})) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", euroInvoice), 600);
        expectFigures({{600, 23040, 0}, {0, 0, 0}, 90, 0}, "the first euro receipt");
    }

    // --- the euro credit note on the partly paid invoice ---
    QString euroNote;
    {
        SCOPED_TRACE("euro credit note");
        euroNote = creditNote(kEurope, euroInvoice, "1", "100.00");
        ASSERT_FALSE(euroNote.isEmpty());
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT CurrencyCode FROM ZQCreditNote WHERE DocNo = ?"), {euroNote}).trimmed()), "EUR");
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", euroNote), 100) << told();
        EXPECT_EQ(amount("ZQCreditNote", "ExchangeRate", euroNote), 38.4);
        EXPECT_EQ(balancedVoucher(euroNote), (QStringList{"1130 -3840.00", "1150 1000.00", "4100 3840.00", "5100 -1000.00"})) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", euroInvoice), 600) << "the note is open until a receipt takes it";
        EXPECT_EQ(amount("ZQCreditNote", "BillBalance", euroNote), 100);
        expectFigures({{500, 19200, 0}, {0, 0, 0}, 91, 0}, "the euro credit note");
    }

    // --- receipt 2: the rest at 37.50 by transfer less the bank's charge ---
    {
        SCOPED_TRACE("second euro receipt");
        using R = CARFrmZQReceipt1View;
        const QString no = beginReceipt(kEurope, QStringLiteral("EUR"), QStringLiteral("37.50"), {euroInvoice, euroNote});
        ASSERT_FALSE(no.isEmpty());
        auto* f = qobject_cast<R*>(activeView());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_RECEIPT).trimmed()), "500.00") << "the invoice less the note";
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_PROFIT).trimmed()), "-450.00");
        answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")},
                        {CLIBDlgReceiveCash::IdTransfer, QStringLiteral("490.00")},
                        {CLIBDlgReceiveCash::IdBookNo, QString::fromLatin1(kBook)},
                        {CLIBDlgReceiveCash::IdOtherExpense, QStringLiteral("10.00")}});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(amount("ZQReceipt1", "TotalAmount", no), 500) << told();
        EXPECT_EQ(amount("ZQReceipt1", "SumBankAmount", no), 490);
        EXPECT_EQ(amount("ZQReceipt1", "OtherExpense", no), 10);
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), -450);
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1120 18375.00", "1130 -19200.00", "5480 450.00", "5900 375.00"})) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", euroInvoice), 0);
        EXPECT_EQ(amount("ZQCreditNote", "BillBalance", euroNote), 0);
        expectFigures({{0, 0, 0}, {0, 0, 0}, 91, 18375}, "the second euro receipt");
    }

    // --- the dollar deposit ---
    QString deposit;
    {
        SCOPED_TRACE("dollar deposit");
        using D = ZQDepositForm;
        auto* f = open<D>(CBILLFrmReceiveEarnest::kCommand);
        ASSERT_NE(f, nullptr);
        deposit = drawNumber(f, D::IDC_DOCNO);
        typeInto(f, CBILLFrmReceiveEarnest::IDC_ARCODE, QString::fromLatin1(kAmerica));
        chooseCode(f, D::IDC_CURRENCY, QStringLiteral("USD"));
        typeOver(f, D::IDC_RATE, QStringLiteral("35.50"));
        typeInto(f, D::IDC_TAXNO, QString());
        typeInto(f, D::IDC_BEFORETAX, QStringLiteral("1000"));
        EXPECT_EQ(s(f->GetDlgItemText(D::IDC_NET).trimmed()), "1,000.00") << told();
        answerCash(QStringLiteral("1000"));
        key(Qt::Key_F7);
        save("ZQARDeposit", deposit);
        close();
        EXPECT_EQ(balancedVoucher(deposit), (QStringList{"1110 35500.00", "2150 -35500.00"})) << told();
        expectFigures({{0, 0, 0}, {0, 0, 1000}, 91, 18375}, "the dollar deposit");
    }

    // --- the dollar invoice at 36.00 using the deposit ---
    QString dollarInvoice;
    {
        SCOPED_TRACE("dollar invoice");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), 1);
        dollarInvoice = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kAmerica));
        chooseCode(f, B::IDC_CURRENCY, QStringLiteral("USD"));
        typeOver(f, B::IDC_EXCHANGE, QStringLiteral("36"));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kChair));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("20"));
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("100"));
        answerDepositUse(deposit, false, 1000);
        grid(f)->Select(B::ColItem, 0);
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_NET).trimmed()), "1,000.00") << "what is left to pay; " << told();
        save("ZQArInvoice", dollarInvoice);
        close();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", dollarInvoice), 1000) << told();
        EXPECT_EQ(amount("ZQArInvoice", "ExchangeProfit", dollarInvoice), -500);
        EXPECT_EQ(balancedVoucher(dollarInvoice),
                  (QStringList{"1130 36000.00", "1150 -20000.00", "2150 35500.00", "4100 -72000.00", "5100 20000.00", "5480 500.00"}))
            << told();
        expectFigures({{0, 0, 0}, {1000, 36000, 0}, 71, 18375}, "the dollar invoice");
    }

    // --- 600.00 USD received at 36.20 in cash ---
    {
        SCOPED_TRACE("first dollar receipt");
        using R = CARFrmZQReceipt1View;
        const QString no = beginReceipt(kAmerica, QStringLiteral("USD"), QStringLiteral("36.20"), {dollarInvoice});
        ASSERT_FALSE(no.isEmpty());
        auto* f = qobject_cast<R*>(activeView());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_RECEIPT).trimmed()), "1,000.00") << "the invoice's dollars left after the deposit";
        typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, QStringLiteral("600"));
        answerCash(QStringLiteral("600"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), 120) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 21720.00", "1130 -21600.00", "4400 -120.00"})) << told();
        expectFigures({{0, 0, 0}, {400, 14400, 0}, 71, 18375}, "the first dollar receipt");
    }

    // --- the dollar credit note on the partly paid invoice ---
    QString dollarNote;
    {
        SCOPED_TRACE("dollar credit note");
        dollarNote = creditNote(kAmerica, dollarInvoice, "2", "100.00");
        ASSERT_FALSE(dollarNote.isEmpty());
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", dollarNote), 200) << told();
        EXPECT_EQ(amount("ZQCreditNote", "ExchangeRate", dollarNote), 36);
        EXPECT_EQ(balancedVoucher(dollarNote), (QStringList{"1130 -7200.00", "1150 2000.00", "4100 7200.00", "5100 -2000.00"})) << told();
        expectFigures({{0, 0, 0}, {200, 7200, 0}, 73, 18375}, "the dollar credit note");
    }

    // --- the rest at 35.80 by transfer less the bank's charge ---
    {
        SCOPED_TRACE("second dollar receipt");
        using R = CARFrmZQReceipt1View;
        const QString no = beginReceipt(kAmerica, QStringLiteral("USD"), QStringLiteral("35.80"), {dollarInvoice, dollarNote});
        ASSERT_FALSE(no.isEmpty());
        auto* f = qobject_cast<R*>(activeView());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_RECEIPT).trimmed()), "200.00") << "the invoice less the note";
        answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")},
                        {CLIBDlgReceiveCash::IdTransfer, QStringLiteral("195.00")},
                        {CLIBDlgReceiveCash::IdBookNo, QString::fromLatin1(kBook)},
                        {CLIBDlgReceiveCash::IdOtherExpense, QStringLiteral("5.00")}});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), -40) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1120 6981.00", "1130 -7200.00", "5480 40.00", "5900 179.00"})) << told();
        expectFigures({{0, 0, 0}, {0, 0, 0}, 73, 25356}, "the second dollar receipt");
    }

    // The month's ledger.
    const std::map<const char*, double> want = {{"1110", 72820}, {"1130", 0},    {"2150", 0},   {"4100", -99360},
                                                {"4400", -360},  {"5480", 990}, {"5900", 554}, {"1120", 25356}};
    for (const auto& [account, balance] : want)
        EXPECT_EQ(ledger(account), balance) << account;
}

// A euro invoice received whole by transfer less the bank's charge at a
// rate of four decimals, where each part of the money at the rate rounds
// apart from the whole: the parts are what the bank book and the charge
// take, and the voucher's exchange result is the invoice at its rate less
// them, so that it balances to the satang (the receipt keeps its rows'
// result, the whole at the rate less the invoice). Before, the receipt could
// not be saved: "the voucher does not balance (debit 19000.01, credit 19000.00)".
//   5 chairs at 100.00 EUR = 500.00 EUR at 38.00 = 19,000.00
//   received at 37.4575: 498.00 EUR by transfer = 18,653.84 (18,653.835), the
//     charge 2.00 EUR = 74.92 (74.915); together 18,728.76 where 500.00 EUR
//     at the rate is 18,728.75 (the rows' loss 271.25); loss 19,000.00 - 18,728.76 = 271.24
//     Dr 1120 18,653.84 + Dr 5480 271.24 + Dr 5900 74.92 = Cr 1130 19,000.00
//   at 36.0050: 499.00 EUR = 17,966.50 (17,966.495), 1.00 EUR = 36.01 (36.005);
//     together 18,002.51 where the whole is 18,002.50 (997.50); loss 997.49
TEST_P(ExporterMonthTrial10Windows, ATransferLessTheChargeWhosePartsRoundApartAtTheRateBalancesItsVoucherToTheSatang)
{
    openingStock(QString::fromLatin1(kChair), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char *rate, *transfer, *charge;
        double bank, fee, rowsLoss, loss;
    } cases[] = {{"37.4575", "498.00", "2.00", 18653.84, 74.92, 271.25, 271.24},
                 {"36.0050", "499.00", "1.00", 17966.50, 36.01, 997.50, 997.49}};
    double book = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        const QString invoice = euroSale("5", "38");
        ASSERT_FALSE(invoice.isEmpty());
        using R = CARFrmZQReceipt1View;
        const QString no = beginReceipt(kEurope, QStringLiteral("EUR"), QLatin1String(c.rate), {invoice});
        ASSERT_FALSE(no.isEmpty());
        answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")},
                        {CLIBDlgReceiveCash::IdTransfer, QLatin1String(c.transfer)},
                        {CLIBDlgReceiveCash::IdBookNo, QString::fromLatin1(kBook)},
                        {CLIBDlgReceiveCash::IdOtherExpense, QLatin1String(c.charge)}});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), -c.rowsLoss) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{QStringLiteral("1120 %1").arg(c.bank, 0, 'f', 2), QStringLiteral("1130 -19000.00"),
                                                   QStringLiteral("5480 %1").arg(c.loss, 0, 'f', 2),
                                                   QStringLiteral("5900 %1").arg(c.fee, 0, 'f', 2)}))
            << told();
        book = ZQRound(book + c.bank, 2);
        expectFigures({{0, 0, 0}, {0, 0, 0}, onHand(QString::fromLatin1(kChair)), book}, "received");
    }
}

// The receipt by transfer less the bank's charge (its parts rounding apart
// at the rate) found and saved again as it stands, then cancelled, and a
// second one deleted: the saved-again receipt keeps its voucher, the bank
// book and the invoice; each one taken back leaves the invoice owing its
// euros again and the bank book where it was.
//   500.00 EUR at 38.00; received at 37.4575: 498.00 EUR by transfer (18,653.84) + 2.00 EUR charge
TEST_P(ExporterMonthTrial10Windows, AReceiptByTransferLessTheChargeSavedAgainCancelledOrDeletedTakesBackWhatItDid)
{
    openingStock(QString::fromLatin1(kChair), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    using R = CARFrmZQReceipt1View;
    const QStringList voucher = {"1120 18653.84", "1130 -19000.00", "5480 271.24", "5900 74.92"};
    double owed = 0; // what the invoices of the earlier rounds leave owing, in euros
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "deleted");
        const QString invoice = euroSale("5", "38");
        ASSERT_FALSE(invoice.isEmpty());
        ASSERT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 500) << told();
        const QString no = beginReceipt(kEurope, QStringLiteral("EUR"), QStringLiteral("37.4575"), {invoice});
        ASSERT_FALSE(no.isEmpty());
        answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")},
                        {CLIBDlgReceiveCash::IdTransfer, QStringLiteral("498.00")},
                        {CLIBDlgReceiveCash::IdBookNo, QString::fromLatin1(kBook)},
                        {CLIBDlgReceiveCash::IdOtherExpense, QStringLiteral("2.00")}});
        key(Qt::Key_F7);
        save("ZQReceipt1", no);
        close();
        ASSERT_EQ(balancedVoucher(no), voucher) << told();
        const double chairs = onHand(QString::fromLatin1(kChair));
        const Figures received{{owed, owed * 38, 0}, {0, 0, 0}, chairs, 18653.84};
        expectFigures(received, "received");

        // Found and saved again as it stands.
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        find(no);
        ASSERT_EQ(f->GetDlgItemText(R::IDC_DOCNO).trimmed(), no) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(balancedVoucher(no), voucher) << told();
        expectFigures(received, "saved again");

        // Taken back.
        if (cancel) {
            cancelFound(33148, no);
            EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {no}), 1) << told();
        } else {
            deleteFound(33148, no);
            EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        }
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 500);
        owed += 500;
        expectFigures({{owed, owed * 38, 0}, {0, 0, 0}, chairs, 0}, "taken back");
    }
}

// A euro credit note that lowers its partly paid invoice at once (ticked
// to take itself off the invoice): the invoice keeps what is left in euros
// and the receivable account what the open documents leave at their rates.
// At the day's rate typed in its other details (F5) the note takes the
// invoice's share at the invoice's rate off the account and books the
// difference from its own rate as an exchange gain or loss: before, it was
// refused (and before that saved at 39.00 taking 3,900.00 off the account
// for 3,840.00 of the invoice, the account keeping -60.00 once the rest was
// received while the buyer owed nothing). (A note left open keeps its own
// rate: the receipt that takes it takes it at that rate.)
//   1,000.00 EUR at 38.40 = 38,400.00; 400.00 EUR received at 39.00 (gain 240.00)
//   the note: 1 chair = 100.00 EUR at 38.40 = 3,840.00; the invoice keeps 500.00 EUR = 19,200.00
//   the note at 39.00: the chair back 100.00 EUR x 39.00 = 3,900.00 (Dr 4100);
//     off the account the invoice's 600.00 - 500.00 EUR at 38.40 = 3,840.00
//     (Cr 1130); the gain 60.00 (Cr 4400)
//   the rest at 37.50: 18,750.00, loss 450.00
TEST_P(ExporterMonthTrial10Windows, AEuroCreditNoteTakenOffItsPartlyPaidInvoiceLeavesTheReceivableAtTheInvoicesRate)
{
    openingStock(QString::fromLatin1(kChair), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    double chairs = 100;
    for (const char* rate : {"38.40", "39.00"}) {
        SCOPED_TRACE(rate);
        const QString invoice = euroSale("10", "38.40");
        ASSERT_FALSE(invoice.isEmpty());
        chairs -= 10;
        using R = CARFrmZQReceipt1View;
        const QString no = beginReceipt(kEurope, QStringLiteral("EUR"), QStringLiteral("39"), {invoice});
        ASSERT_FALSE(no.isEmpty());
        typeCell(grid(qobject_cast<R*>(activeView()), R::IDC_GRID), R::ColPay, 0, QStringLiteral("400"));
        answerCash(QStringLiteral("400"));
        key(Qt::Key_F7);
        save("ZQReceipt1", no);
        close();
        expectFigures({{600, 23040, 0}, {0, 0, 0}, chairs, 0}, "the part received");

        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(n, nullptr);
        const QString note = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kEurope));
        typeCell(n->InvoiceGrid(), N::InvNo, 0, invoice);
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kChair));
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("1"));
        takeOffAtRate(n, QLatin1String(rate));
        save("ZQCreditNote", note);
        close();
        chairs += 1;
        const bool atItsRate = QLatin1String(rate) == QLatin1String("38.40");
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", note), 100) << told();
        EXPECT_EQ(amount("ZQCreditNote", "BillBalance", note), 0) << "taken off the invoice";
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 500);
        EXPECT_EQ(amount("ZQCreditNote", "ExchangeRate", note), atItsRate ? 38.4 : 39.0);
        EXPECT_EQ(balancedVoucher(note), atItsRate ? (QStringList{"1130 -3840.00", "1150 1000.00", "4100 3840.00", "5100 -1000.00"})
                                                   : (QStringList{"1130 -3840.00", "1150 1000.00", "4100 3900.00", "4400 -60.00", "5100 -1000.00"}))
            << told();
        expectFigures({{500, 19200, 0}, {0, 0, 0}, chairs, 0}, "the note");

        // The rest received at 37.50 in cash: nothing owed, nothing left on the account.
        const QString rest = beginReceipt(kEurope, QStringLiteral("EUR"), QStringLiteral("37.50"), {invoice});
        ASSERT_FALSE(rest.isEmpty());
        answerCash(QStringLiteral("500"));
        key(Qt::Key_F7);
        save("ZQReceipt1", rest);
        close();
        EXPECT_EQ(balancedVoucher(rest), (QStringList{"1110 18750.00", "1130 -19200.00", "5480 450.00"})) << told();
        expectFigures({{0, 0, 0}, {0, 0, 0}, chairs, 0}, "the rest received");
    }
}

// The supplier's side of the same: chairs bought from the timber merchant
// in euros and partly paid, one given back on a return note ticked to take
// itself off the purchase, at the day's rate: the payable account loses the
// purchase's share at its rate and keeps what the open purchase leaves at
// it; the note's rate makes an exchange loss beside (before, it was refused).
//   10 chairs at 25.00 EUR at 40.00 = 250.00 EUR = 10,000.00 (1,000.00 a chair)
//   100.00 EUR paid at 41.00 in cash = 4,100.00, loss 100.00; owed 150.00 EUR = 6,000.00
//   the note at 41.00: 1 chair = 25.00 EUR; off the payable 150.00 - 125.00
//     EUR at 40.00 = 1,000.00 (Dr 2110); the chair leaves the stock at its
//     cost 1,000.00 (Cr 1150) and is sent back at 25.00 x 41.00 = 1,025.00,
//     25.00 beyond its cost (Cr 5360); the loss 25.00 (Dr 5480); owed
//     125.00 EUR = 5,000.00
TEST_P(ExporterMonthTrial10Windows, AEuroReturnNoteTakenOffItsPartlyPaidPurchaseLeavesThePayableAtThePurchasesRate)
{
    using P = CPOFrmPurchase;
    auto* p = open<P>(P::kCommand);
    ASSERT_NE(p, nullptr);
    const QString bill = drawNumber(p, P::IDC_DOCNO);
    ZQFormDriver::Choose(p->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
    typeInto(p, P::IDC_SUPPLIER, QString::fromLatin1(kTimber));
    typeSupplierTaxInvoice(p);
    chooseCode(p, P::IDC_CURRENCY, QStringLiteral("EUR"));
    typeOver(p, P::IDC_EXCHANGE, QStringLiteral("40"));
    typeCell(p->Grid(), P::ColItem, 0, QString::fromLatin1(kChair));
    typeCell(p->Grid(), P::ColQty, 0, QStringLiteral("10"));
    typeCell(p->Grid(), P::ColPrice, 0, QStringLiteral("25"));
    save("ZQAPInvoice", bill);
    close();
    ASSERT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 250) << told();
    const auto owes = [this](double own, double home, const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(supplier(kTimber), home) << "its card, in baht at the bill's rate";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(BillBalance), 0) FROM ZQAPInvoice WHERE ApCode = ? AND IsCancel = 0"), {kTimber}),
                  own);
        EXPECT_EQ(-ledger("2110"), home) << "the payable account against the purchase at its rate";
        expectFigures({{0, 0, 0}, {0, 0, 0}, onHand(QString::fromLatin1(kChair)), 0}, when);
    };
    owes(250, 10000, "the purchase");

    using A = CAPFrmApPayment1View;
    const QString paid = beginEuroPayment(QStringLiteral("41"), bill);
    ASSERT_FALSE(paid.isEmpty());
    typeCell(grid(qobject_cast<A*>(activeView()), A::IDC_GRID), A::ColPay, 0, QStringLiteral("100"));
    answerCash(QStringLiteral("100"));
    key(Qt::Key_F7);
    save("ZQPayment", paid);
    close();
    owes(150, 6000, "the part paid");

    using N = ZQNoteForm;
    QString note;
    auto* n = beginSupplierNote(false, QString::fromLatin1(kTimber), note, bill);
    ASSERT_NE(n, nullptr);
    typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kChair));
    typeCell(n->Grid(), N::ColInvoice, 0, bill);
    typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("1"));
    takeOffAtRate(n, QStringLiteral("41"));
    save("ZQStkRefund", note);
    close();
    EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 125) << told();
    EXPECT_EQ(balancedVoucher(note), (QStringList{"1150 -1000.00", "2110 1000.00", "5360 -25.00", "5480 25.00"})) << told();
    owes(125, 5000, "the return note");
}

// The timber merchant's debt brought forward in euros, paid by transfer
// with the bank's charge on top: the transfer and the charge at the rate
// round apart from the debt paid at it, and the voucher's exchange result
// takes the satang (the payment keeps its rows' result). Before, the payment
// could not be saved: its voucher was a satang out.
//   333.33 EUR at 38.00 = 12,666.54
//   paid at 37.4575: 335.33 EUR by transfer = 12,560.62 (12,560.623), of which
//     the bank's charge 2.00 EUR = 74.92 (74.915); the debt at the rate
//     12,485.71 (12,485.708; the rows' gain 180.83); the gain
//     12,666.54 + 74.92 - 12,560.62 = 180.84
//     Dr 2110 12,666.54 + Dr 5900 74.92 = Cr 1120 12,560.62 + Cr 4400 180.84
TEST_P(ExporterMonthTrial10Windows, AEuroPaymentByTransferWithTheBanksChargeWhosePartsRoundApartBalancesItsVoucher)
{
    using F = ZQBroughtForwardForm;
    auto* b = dynamic_cast<F*>(open(33088));
    ASSERT_NE(b, nullptr);
    const QString debt = QStringLiteral("APBF-EU-1");
    typeInto(b, F::IDC_DOCNO, debt);
    typeInto(b, F::IDC_PARTY, QString::fromLatin1(kTimber));
    chooseCode(b, F::IDC_CURRENCY, QStringLiteral("EUR"));
    typeInto(b, F::IDC_RATE, QStringLiteral("38"));
    typeInto(b, F::IDC_AMOUNT, QStringLiteral("333.33"));
    save("ZQAPInvBalance", debt);
    close();
    ASSERT_EQ(amount("ZQAPInvBalance", "BillBalance", debt), 333.33) << told();

    using P = CAPFrmApPayment1View;
    const QString no = beginEuroPayment(QStringLiteral("37.4575"), debt);
    ASSERT_FALSE(no.isEmpty());
    auto* f = qobject_cast<P*>(activeView());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(s(f->GetDlgItemText(P::IDC_NETAMOUNT).trimmed()), "333.33");
    answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")},
                    {CLIBDlgReceiveCash::IdTransfer, QStringLiteral("335.33")},
                    {CLIBDlgReceiveCash::IdBookNo, QString::fromLatin1(kBook)},
                    {CLIBDlgReceiveCash::IdOtherExpense, QStringLiteral("2.00")}});
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQPayment", no);
    close();
    EXPECT_EQ(amount("ZQPayment", "ExchangeProfit", no), 180.83) << told();
    EXPECT_EQ(balancedVoucher(no), (QStringList{"1120 -12560.62", "2110 12666.54", "4400 -180.84", "5900 74.92"})) << told();
    EXPECT_EQ(amount("ZQAPInvBalance", "BillBalance", debt), 0);
    EXPECT_EQ(supplier(kTimber), 0);
    expectFigures({{0, 0, 0}, {0, 0, 0}, 0, -12560.62}, "the euro payment");
}

ZQ_INSTANTIATE_DB_TEST(ExporterMonthTrial10Windows);

} // namespace ZQExporterMonthTrial10
