// An exporter's December and January across the year end, every step
// through the main window on the sample company with several currencies on:
// lamps bought at home under the supplier's tax invoice and from a maker in
// Japan in yen; a buyer in America paying a deposit in dollars before its
// goods are shipped, invoiced zero-rated at another rate with the deposit
// used, received in part by transfer less the bank's charge, credited on the
// partly paid invoice; a buyer in Europe invoiced in euros; December posted
// and closed, the year ended into the new year's opening voucher with the
// foreign balances still open, and January's receipts and payment at new
// rates. After every step the books check finds the books agreeing with
// themselves, each buyer's balance in its own money and at its documents'
// rates in baht equals its open documents and the receivable account, the
// output-tax records hold the zero-rated sales at their values, and at each
// month's end the trial balance, the balance sheet and the income statement
// are the ledger's by hand.
//
// By hand (Y is last year, its December period 12; January is this year's).
// LAMP costs 300.00 a piece; exports are zero-rated (VAT 0 %, tax type 2).
//   1 Dec  bought from V0001 under its tax invoice: 100 at 300.00 = 30,000.00 + VAT 2,100.00
//          Dr 1150 30,000.00 + Dr 1160 2,100.00 = Cr 2110 32,100.00
//   2 Dec  bought from JP-SUP in yen at 0.20: 20 at 1,500 JPY = 30,000 JPY = 6,000.00
//          Dr 1150 6,000.00 = Cr 2110 6,000.00 (stock 120 at 300.00)
//   3 Dec  deposit from US-CUS before shipping: 1,000.00 USD at 35.50 in cash
//          Dr 1110 35,500.00 = Cr 2150 35,500.00
//   5 Dec  invoice to US-CUS at 36.00, zero-rated: 30 at 100.00 USD = 3,000.00 USD = 108,000.00,
//          the deposit used: owed 2,000.00 USD = 72,000.00
//          Dr 1130 72,000.00 + Dr 2150 35,500.00 + Dr 5480 500.00 = Cr 4100 108,000.00;
//          cost Dr 5100 9,000.00 = Cr 1150; the invoice's zero-rated amount its net 2,000.00 USD,
//          its tax record zero-rated 108,000.00 (the deposit had no tax invoice)
//  10 Dec  invoice to EU-BUY at 38.40, zero-rated: 20 at 90.00 EUR = 1,800.00 EUR = 69,120.00
//          Dr 1130 69,120.00 = Cr 4100; cost 6,000.00; tax record zero-rated 69,120.00
//  15 Dec  US-CUS pays 1,000.00 USD at 36.50: 990.00 by transfer into 101-1-11111-1
//          = 36,135.00 and the bank's charge 10.00 = 365.00; settles 36,000.00, gain 500.00
//          Dr 1120 36,135.00 + Dr 5900 365.00 = Cr 1130 36,000.00 + Cr 4400 500.00
//  20 Dec  dollar credit note on the partly paid invoice: 2 lamps back at 100.00 USD
//          = 200.00 USD at 36.00 = 7,200.00, their cost 600.00 back; its tax record gives
//          back 7,200.00 zero-rated; open: US-CUS owes 1,000.00 - 200.00 = 800.00 USD = 28,800.00
//   at 31 Dec: 1110 35,500.00, 1120 36,135.00, 1130 97,920.00 (US-CUS 28,800.00,
//     EU-BUY 69,120.00), 1150 21,600.00 (72 lamps), 1160 2,100.00 = 193,255.00 against
//     2110 38,100.00 (V0001 32,100.00, JP-SUP 6,000.00), 4100 169,920.00, 4400 500.00,
//     less 5100 14,400.00, 5480 500.00, 5900 365.00: the year's result 155,155.00 into 3300
//  10 Jan  EU-BUY pays its 1,800.00 EUR at 37.90: 1,785.00 by transfer = 67,651.50 and
//          a charge of 15.00 = 568.50; settles 69,120.00, loss 900.00
//          Dr 1120 67,651.50 + Dr 5480 900.00 + Dr 5900 568.50 = Cr 1130 69,120.00
//  15 Jan  US-CUS pays the rest, the invoice less the note: 800.00 USD at 35.80 in cash
//          = 28,640.00; settles 28,800.00, loss 160.00
//          Dr 1110 28,640.00 + Dr 5480 160.00 = Cr 1130 28,800.00
//  20 Jan  JP-SUP paid its 30,000 JPY at 0.21 by transfer = 6,300.00, loss 300.00
//          Dr 2110 6,000.00 + Dr 5480 300.00 = Cr 1120 6,300.00
//   at 31 Jan: 1110 64,140.00, 1120 97,486.50, 1130 0.00, 1150 21,600.00, 1160 2,100.00
//     = 185,326.50 against 2110 32,100.00, 3300 155,155.00, less January's loss
//     5480 1,360.00 + 5900 568.50 = 1,928.50

#include "YearEndWindows.h"

#include "CBILLFrmBilling.h"
#include "CLIBDlgReceiveCash.h"
#include "CLIBDlgSaveDeposit.h"
#include "CZQProcess.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>

namespace ZQExporterYearEnd {

const char kAmerica[] = "US-CUS";
const char kEurope[] = "EU-BUY";
const char kJapan[] = "JP-SUP";

class ExporterYearEndWindows : public ZQYearEndTest::YearEndTrial6Windows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        YearEndTrial6Windows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        // Other income and expense on the money dialog (the bank's charge), goods given back at their cost.
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET OtherIncome = 1, IsReturnType = 0"));
        for (const auto& [code, name, words, cents, rate] :
             {std::tuple{"EUR", "ยูโร", "Euros", "Cents", 38.0}, std::tuple{"JPY", "เยน", "Yen", "Sen", 0.2}})
            Run(db, QStringLiteral("INSERT INTO ZQCurrency (Code, Name, DispWording, dispwording2, fullstopword, ExchangeRate, ExchangeDate)"
                                   " VALUES (?, ?, ?, ?, 'Only', ?, '2024/01/02')"),
                {QString::fromLatin1(code), QString::fromUtf8(name), QString::fromLatin1(words), QString::fromLatin1(cents), rate}, 1);
        // The buyer in Europe has a Thai name for the clerks and its own for its papers.
        Run(db, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                               " EarnestAmount, DefaultTaxRate, TaxType, BillAddress) VALUES (?, 'บริษัท ลิคท์ ยุโรป', 'Licht Europa GmbH', 1,"
                               " 30, 0, 0, 0, 0, 0, 0, 'Hafenstrasse 8, Hamburg')"),
            {QString::fromLatin1(kEurope)}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, DefaultTaxRate, DebtAmount, EarnestAmount)"
                               " VALUES (?, 'Osaka Lighting K.K.', 'Osaka Lighting K.K.', 1, 30, 0, 0, 0)"),
            {QString::fromLatin1(kJapan)}, 1);
    }
    void SetUp() override
    {
        YearEndTrial6Windows::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        app().IsMultiCurrency = 1;
    }

    // A buyer's figures: its card in its own money, its open documents in
    // that money and at their rates in baht, its deposits left.
    struct Buyer {
        double own, home, deposit;
    };
    struct Figures {
        Buyer america, europe;
        double japan; // what JP-SUP is owed in yen
        double lamps;
        double book; // the savings book's movements
        double zeroRated; // the output-tax records' zero-rated values, notes given back
    };
    void expectFigures(const Figures& f, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        for (const auto& [code, b] : {std::pair{kAmerica, f.america}, std::pair{kEurope, f.europe}}) {
            SCOPED_TRACE(code);
            const QString c = QString::fromLatin1(code);
            EXPECT_EQ(owes(code), b.home) << "the card, in baht at its documents' rates";
            const auto [open, atRates] = openReceivables(c);
            EXPECT_EQ(open, b.own) << "its open documents in its own money";
            EXPECT_EQ(atRates, b.home) << "the same at their rates";
            EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(BillBalance), 0) FROM ZQARDeposit WHERE ArCode = ? AND IsCancel = 0"), {c}),
                      b.deposit)
                << "its deposits left";
        }
        EXPECT_EQ(ledger("1130"), ZQRound(f.america.home + f.europe.home, 2)) << "the receivable account against the buyers' documents";
        // The maker in Japan: its yen, all at 0.20, kept in baht on its card.
        EXPECT_EQ(owed(kJapan), ZQRound(f.japan * 0.2, 2)) << "the maker in Japan, its yen at 0.20";
        EXPECT_EQ(onHand(QString::fromLatin1(kLamp)), f.lamps);
        EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kLamp)), 2), ZQRound(f.lamps * 300, 2));
        EXPECT_EQ(ZQRound(bookBalance(QString::fromLatin1(kSavings)) - m_savings, 2), f.book) << "the bank book";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -ZeroTaxAmount ELSE ZeroTaxAmount END), 0)"
                                     " FROM ZQOutputTax WHERE COALESCE(IsCancel, 0) = 0")),
                  f.zeroRated)
            << "the zero-rated sales in the output-tax records";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE COALESCE(IsCancel, 0) = 0")), 0)
            << "no output VAT on exports";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE COALESCE(IsCancel, 0) = 0")), 0)
            << "the trial balance";
    }
    // A credit sale abroad dated as given, zero-rated, in the money at the
    // rate typed: lamps at the price typed. Left open; its number in no.
    CBILLFrmBilling* beginExport(const char* to, const QDate& date, const QString& money, const QString& rate, const char* qty,
                                 const char* price, QString& no)
    {
        using B = CBILLFrmBilling;
        auto* f = beginSale(1, to, 2, no);
        if (!f)
            return nullptr;
        typeDate(f, B::IDC_DOCDATE, date);
        chooseCode(f, B::IDC_CURRENCY, money);
        typeOver(f, B::IDC_EXCHANGE, rate);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kLamp));
        typeCell(grid(f), B::ColQty, 0, QString::fromLatin1(qty));
        typeCell(grid(f), B::ColPrice, 0, QString::fromLatin1(price));
        return f;
    }
    // A receipt from the buyer dated as given in its money at the rate, the
    // documents typed one a row; left open. Its number.
    QString beginReceipt(const char* buyer, const QDate& date, const QString& money, const QString& rate, const QStringList& docs)
    {
        QString no;
        return receiptInMoney(buyer, date, money, rate, docs, no) ? no : QString();
    }
    // A deposit received in cash from the buyer in America before its goods
    // are shipped, in dollars at the rate, without a tax invoice, of the tax
    // type given (2 zero-rated, as the export invoice that will use it).
    // Saved and closed; its number.
    QString dollarDepositBeforeShipping(const QDate& date, const char* rate, const char* dollars, int taxType = 2)
    {
        return depositBeforeShipping(kAmerica, date, QStringLiteral("USD"), QLatin1String(rate), QLatin1String(dollars), taxType);
    }
    // A zero-rated dollar invoice to the buyer in America of lamps at 100.00
    // USD at the rate, the dollars given of its deposit used (F8); its number.
    QString dollarExportUsing(const QDate& date, const char* rate, const char* lamps, const QString& deposit, double used)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginExport(kAmerica, date, QStringLiteral("USD"), QLatin1String(rate), lamps, "100", no);
        if (!f)
            return QString();
        answerDepositUse(deposit, false, used);
        grid(f)->Select(B::ColItem, 0);
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // A credit note giving lamps back from the buyer's invoice, dated (and
    // its tax record dated) as given; saved and closed. Its number.
    QString lampsBack(const char* buyer, const QDate& date, const QString& invoice, const char* qty, const char* price)
    {
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        if (!n)
            return QString();
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeDate(n, N::IDC_DOCDATE, date);
        typeDate(n, N::IDC_TAXDATE, date);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(buyer));
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kLamp));
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        typeCell(n->Grid(), N::ColQty, 0, QString::fromLatin1(qty));
        EXPECT_EQ(n->Grid()->GetData(N::ColPrice, 0).trimmed().toStdString(), price) << "the invoice's price in its money; " << told();
        save("ZQCreditNote", no);
        close();
        return no;
    }
    // The money of a receipt or payment on screen: by transfer into the
    // savings book less (plus) the bank's charge; saved and closed.
    void transferLessCharge(const char* table, const QString& no, const char* transfer, const char* charge)
    {
        answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")},
                        {CLIBDlgReceiveCash::IdTransfer, QLatin1String(transfer)},
                        {CLIBDlgReceiveCash::IdBookNo, QString::fromLatin1(kSavings)},
                        {CLIBDlgReceiveCash::IdOtherExpense, QLatin1String(charge)}});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save(table, no);
        close();
    }
    double m_savings = 0;
};

TEST_P(ExporterYearEndWindows, AnExportersDecemberYearEndAndJanuaryInDollarsEurosAndYenToTheSatang)
{
    m_savings = ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2);
    ASSERT_EQ(ledgerLines(), QStringList()) << "the sample company starts with no vouchers";

    // ================================ December ================================
    const QString homeBill = buy("V0001", dec(1), "100", "300");
    ASSERT_FALSE(homeBill.isEmpty());
    EXPECT_EQ(balancedVoucher(homeBill), (QStringList{"1150 30000.00", "1160 2100.00", "2110 -32100.00"})) << told();
    EXPECT_EQ(taxRecord("ZQInputTax", homeBill), std::make_pair(30000.0, 2100.0)) << "its input-tax record";
    expectFigures({{0, 0, 0}, {0, 0, 0}, 0, 100, 0, 0}, "bought at home");

    QString yenBill;
    {
        SCOPED_TRACE("bought in yen");
        using P = CPOFrmPurchase;
        auto* f = open<P>(P::kCommand);
        ASSERT_NE(f, nullptr);
        yenBill = drawNumber(f, P::IDC_DOCNO);
        typeDate(f, P::IDC_DOCDATE, dec(2));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kJapan));
        chooseCode(f, P::IDC_CURRENCY, QStringLiteral("JPY"));
        typeOver(f, P::IDC_EXCHANGE, QStringLiteral("0.20"));
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kLamp));
        typeCell(f->Grid(), P::ColQty, 0, QStringLiteral("20"));
        typeCell(f->Grid(), P::ColPrice, 0, QStringLiteral("1500"));
        save("ZQAPInvoice", yenBill);
        close();
        EXPECT_EQ(amount("ZQAPInvoice", "TotalAmount", yenBill), 30000) << told();
        EXPECT_EQ(amount("ZQAPInvoice", "HomeAmount", yenBill), 6000);
        EXPECT_EQ(balancedVoucher(yenBill), (QStringList{"1150 6000.00", "2110 -6000.00"})) << told();
        expectFigures({{0, 0, 0}, {0, 0, 0}, 30000, 120, 0, 0}, "bought in yen");
    }

    QString deposit;
    {
        SCOPED_TRACE("the deposit before shipping");
        deposit = dollarDepositBeforeShipping(dec(3), "35.50", "1000");
        ASSERT_FALSE(deposit.isEmpty());
        EXPECT_EQ(amount("ZQARDeposit", "BillBalance", deposit), 1000) << told();
        EXPECT_EQ(balancedVoucher(deposit), (QStringList{"1110 35500.00", "2150 -35500.00"})) << told();
        expectFigures({{0, 0, 1000}, {0, 0, 0}, 30000, 120, 0, 0}, "the deposit");
    }

    QString dollarInvoice;
    {
        SCOPED_TRACE("the dollar invoice");
        dollarInvoice = dollarExportUsing(dec(5), "36", "30", deposit, 1000);
        ASSERT_FALSE(dollarInvoice.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", dollarInvoice), 2000) << "what is left to pay; " << told();
        // Zero-rated: the invoice keeps the whole sale as its zero-rated
        // amount, 3,000.00 USD, and its tax record the same in baht, the
        // deposit having had no tax invoice; the deposit lowers only what is owed.
        EXPECT_EQ(amount("ZQArInvoice", "ZeroTaxAmount", dollarInvoice), 3000) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {dollarInvoice}), 108000);
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", dollarInvoice), 0);
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", dollarInvoice), 2000);
        EXPECT_EQ(balancedVoucher(dollarInvoice),
                  (QStringList{"1130 72000.00", "1150 -9000.00", "2150 35500.00", "4100 -108000.00", "5100 9000.00", "5480 500.00"}))
            << told();
        expectFigures({{2000, 72000, 0}, {0, 0, 0}, 30000, 90, 0, 108000}, "the dollar invoice");
    }

    QString euroInvoice;
    {
        SCOPED_TRACE("the euro invoice");
        auto* f = beginExport(kEurope, dec(10), QStringLiteral("EUR"), QStringLiteral("38.40"), "20", "90", euroInvoice);
        ASSERT_NE(f, nullptr);
        save("ZQArInvoice", euroInvoice);
        close();
        EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", euroInvoice), 1800) << told();
        EXPECT_EQ(amount("ZQArInvoice", "HomeAmount", euroInvoice), 69120);
        EXPECT_EQ(balancedVoucher(euroInvoice), (QStringList{"1130 69120.00", "1150 -6000.00", "4100 -69120.00", "5100 6000.00"})) << told();
        expectFigures({{2000, 72000, 0}, {1800, 69120, 0}, 30000, 70, 0, 177120}, "the euro invoice");
    }

    {
        SCOPED_TRACE("part of the dollars by transfer less the charge");
        using R = CARFrmZQReceipt1View;
        const QString no = beginReceipt(kAmerica, dec(15), QStringLiteral("USD"), QStringLiteral("36.50"), {dollarInvoice});
        ASSERT_FALSE(no.isEmpty());
        auto* f = qobject_cast<R*>(activeView());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetDlgItemText(R::IDC_RECEIPT).trimmed().toStdString(), "2,000.00") << "the invoice's dollars left after the deposit";
        typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, QStringLiteral("1000"));
        transferLessCharge("ZQReceipt1", no, "990.00", "10.00");
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), 500) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1120 36135.00", "1130 -36000.00", "4400 -500.00", "5900 365.00"})) << told();
        expectFigures({{1000, 36000, 0}, {1800, 69120, 0}, 30000, 70, 36135, 177120}, "part received");
    }

    QString note;
    {
        SCOPED_TRACE("the dollar credit note");
        note = lampsBack(kAmerica, dec(20), dollarInvoice, "2", "100.00"); // its tax record in December's return
        ASSERT_FALSE(note.isEmpty());
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", note), 200) << told();
        EXPECT_EQ(amount("ZQCreditNote", "ExchangeRate", note), 36);
        EXPECT_EQ(amount("ZQCreditNote", "TaxRate", note), 0) << "zero-rated as its invoice";
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxRate FROM ZQOutputTax WHERE DocNo = ?"), {note}), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT TaxDate FROM ZQOutputTax WHERE DocNo = ?"), {note}), stored(dec(20)));
        EXPECT_EQ(balancedVoucher(note), (QStringList{"1130 -7200.00", "1150 600.00", "4100 7200.00", "5100 -600.00"})) << told();
        expectFigures({{800, 28800, 0}, {1800, 69120, 0}, 30000, 72, 36135, 169920}, "the credit note");
    }

    // ======================= December posted and closed =======================
    const QStringList december{"1110 35500.00", "1120 36135.00", "1130 97920.00", "1150 21600.00", "1160 2100.00", "2110 -38100.00",
                               "4100 -169920.00", "4400 -500.00", "5100 14400.00", "5480 500.00", "5900 365.00"};
    EXPECT_EQ(ledgerLines(), december);
    postAll(QStringLiteral("B-DEC"));
    EXPECT_EQ(periodBalances(12), december) << "the trial balance at 31 December";
    closeMonth(12);
    const QStringList closed{"1110 35500.00", "1120 36135.00", "1130 97920.00", "1150 21600.00", "1160 2100.00", "2110 -38100.00",
                             "3300 -155155.00"};
    EXPECT_EQ(periodBalances(12), closed) << "the year's result in retained earnings";
    EXPECT_EQ(number(QStringLiteral("SELECT NetProfitLoss FROM ZQPeriod WHERE PeriodNo = 12")), 155155);
    expectFigures({{800, 28800, 0}, {1800, 69120, 0}, 30000, 72, 36135, 169920}, "December closed");

    // ================================ the year end ================================
    {
        SCOPED_TRACE("the year end");
        recalculateDebts(false);
        recalculateDebts(true);
        const QStringList shown = endTheYear();
        // Each partner's state as its card holds it, in baht at its documents' rates.
        EXPECT_EQ(m_arPane, (QStringList{"C0001 0.00", "C0002 0.00", "EU-BUY 69,120.00", "US-CUS 28,800.00"})) << "the year end's customers";
        EXPECT_EQ(m_apPane, (QStringList{"JP-SUP 6,000.00", "US-SUP 0.00", "V0001 32,100.00", "V0002 0.00"})) << "the year end's suppliers";
        EXPECT_EQ(shown, (QStringList{"1110 35,500.00/0.00", "1120 36,135.00/0.00", "1130 97,920.00/0.00", "1150 21,600.00/0.00",
                                      "1160 2,100.00/0.00", "2110 0.00/38,100.00", "3300 0.00/155,155.00"}))
            << "the opening balances at 31 December";
        EXPECT_EQ(voucher(QStringLiteral("OB-NEW")), closed);
        // The totals are the control accounts' balances: 1130 and 2110 above.
        EXPECT_EQ(m_arTotal, QStringLiteral("97,920.00")) << "the customers' total";
        EXPECT_EQ(m_apTotal, QStringLiteral("38,100.00")) << "the suppliers' total";
        // December's output-tax records stay for its return: the exports at their zero-rated values in baht.
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -ZeroTaxAmount ELSE ZeroTaxAmount END), 0)"
                                     " FROM ZQOutputTax WHERE COALESCE(IsCancel, 0) = 0 AND TaxDate BETWEEN ? AND ?"),
                      {stored(dec(1)), stored(dec(31))}),
                  169920)
            << "December's zero-rated sales less the note";
        EXPECT_EQ(trial(QStringLiteral("SELECT ArCode, EndAmount FROM ZQARPeriodState WHERE PeriodNo = 0 ORDER BY ArCode")),
                  (QStringList{"EU-BUY 69120.00", "US-CUS 28800.00"}))
            << "the customers' opening balances, as their cards";
        expectFigures({{800, 28800, 0}, {1800, 69120, 0}, 30000, 72, 36135, 169920}, "the year ended");
    }

    // ================================ January ================================
    {
        SCOPED_TRACE("the euros received by transfer less the charge");
        using R = CARFrmZQReceipt1View;
        const QString no = beginReceipt(kEurope, jan(10), QStringLiteral("EUR"), QStringLiteral("37.90"), {euroInvoice});
        ASSERT_FALSE(no.isEmpty());
        auto* f = qobject_cast<R*>(activeView());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetDlgItemText(R::IDC_RECEIPT).trimmed().toStdString(), "1,800.00") << "last year's euros still owed";
        transferLessCharge("ZQReceipt1", no, "1785.00", "15.00");
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), -900) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1120 67651.50", "1130 -69120.00", "5480 900.00", "5900 568.50"})) << told();
        expectFigures({{800, 28800, 0}, {0, 0, 0}, 30000, 72, 103786.50, 169920}, "the euros received");
    }
    {
        SCOPED_TRACE("the rest of the dollars");
        using R = CARFrmZQReceipt1View;
        const QString no = beginReceipt(kAmerica, jan(15), QStringLiteral("USD"), QStringLiteral("35.80"), {dollarInvoice, note});
        ASSERT_FALSE(no.isEmpty());
        auto* f = qobject_cast<R*>(activeView());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetDlgItemText(R::IDC_RECEIPT).trimmed().toStdString(), "800.00") << "the invoice less the note";
        answerCash(QStringLiteral("800"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), -160) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 28640.00", "1130 -28800.00", "5480 160.00"})) << told();
        expectFigures({{0, 0, 0}, {0, 0, 0}, 30000, 72, 103786.50, 169920}, "the dollars received");
    }
    {
        SCOPED_TRACE("the yen paid");
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeDate(f, P::IDC_DOCDATE, jan(20));
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kJapan));
        chooseCode(f, P::IDC_CURRENCY, QStringLiteral("JPY"));
        typeInto(f, P::IDC_EXCHANGERATE, QStringLiteral("0.21"));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, yenBill);
        EXPECT_EQ(f->GetDlgItemText(P::IDC_NETAMOUNT).trimmed().toStdString(), "30,000.00") << told();
        transferLessCharge("ZQPayment", no, "30000.00", "0");
        EXPECT_EQ(amount("ZQPayment", "ExchangeProfit", no), -300) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1120 -6300.00", "2110 6000.00", "5480 300.00"})) << told();
        expectFigures({{0, 0, 0}, {0, 0, 0}, 0, 72, 97486.50, 169920}, "the yen paid");
    }
    const QStringList january{"1110 64140.00", "1120 97486.50", "1150 21600.00", "1160 2100.00", "2110 -32100.00", "3300 -155155.00",
                              "5480 1360.00", "5900 568.50"};
    EXPECT_EQ(ledgerLines(), january) << "the ledger at 31 January";
    postAll(QStringLiteral("B-JAN"));

    // The balance sheet of the new year: cash as the ledger holds it, last
    // year's result retained, this year's January loss, the two sides equal.
    const auto bs = standardStatement(4, "exporter-bs", {"C2R3", "C2R11", "C2R21", "C2R23", "C2R24"});
    EXPECT_EQ(bs.value("C2R3"), 161626.50) << "cash and bank";
    EXPECT_EQ(bs.value("C2R21"), -1928.50) << "this year's result";
    EXPECT_EQ(bs.value("C2R11"), 185326.50) << "the assets";
    EXPECT_EQ(bs.value("C2R11"), bs.value("C2R23")) << "the sides";
    EXPECT_EQ(bs.value("C2R24"), 0);
}

// Last year's euro invoice still open in the new year, the year ended with
// "Is Clear old transaction": November's dollar sale received whole goes
// with its receipt, the euro invoice stays. In January it is credited at
// its own rate, received at January's, the receipt cancelled (the invoice
// and the note owing again, the account and the bank book as before it) and
// received again at another rate; the opening voucher stays as it was made.
//   12 Nov 5 lamps at 100.00 USD at 36.00 = 18,000.00, received 14 Nov at 36.50 = 18,250.00
//   20 lamps at 90.00 EUR at 38.40 = 1,800.00 EUR = 69,120.00 (10 Dec), the year ended
//   5 Jan  2 lamps back = 180.00 EUR at 38.40 = 6,912.00; owed 1,620.00 EUR = 62,208.00
//   10 Jan 1,620.00 EUR at 37.90 by transfer = 61,398.00, loss 810.00; then cancelled
//   12 Jan 1,620.00 EUR at 38.00 by transfer = 61,560.00, loss 648.00
TEST_P(ExporterYearEndWindows, LastYearsEuroInvoiceKeptByTheClearingIsCreditedReceivedCancelledAndReceivedAgainInJanuary)
{
    m_savings = ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2);
    ASSERT_FALSE(buy("V0001", dec(1), "100", "300").isEmpty());
    QString invoice, settled;
    ASSERT_NE(beginExport(kEurope, dec(10), QStringLiteral("EUR"), QStringLiteral("38.40"), "20", "90", invoice), nullptr);
    save("ZQArInvoice", invoice);
    close();
    ASSERT_NE(beginExport(kAmerica, nov(12), QStringLiteral("USD"), QStringLiteral("36"), "5", "100", settled), nullptr);
    save("ZQArInvoice", settled);
    close();
    const QString paid = beginReceipt(kAmerica, nov(14), QStringLiteral("USD"), QStringLiteral("36.50"), {settled});
    ASSERT_FALSE(paid.isEmpty());
    answerCash(QStringLiteral("500"));
    key(Qt::Key_F7);
    save("ZQReceipt1", paid);
    close();
    EXPECT_EQ(balancedVoucher(paid), (QStringList{"1110 18250.00", "1130 -18000.00", "4400 -250.00"})) << told();
    expectFigures({{0, 0, 0}, {1800, 69120, 0}, 0, 75, 0, 87120}, "November and December");
    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    endTheYear(true);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {settled}), 0) << "the settled dollar invoice cleared";
    EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {paid}), 0) << "and its receipt";
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {invoice}), 1) << "the open euro invoice kept";
    // November's tax records went with the year; December's stay for its return.
    const Figures yearEnded{{0, 0, 0}, {1800, 69120, 0}, 0, 75, 0, 69120};
    expectFigures(yearEnded, "the year ended");
    const QStringList opening = ledgerLines();

    const QString note = lampsBack(kEurope, jan(5), invoice, "2", "90.00");
    ASSERT_FALSE(note.isEmpty());
    EXPECT_EQ(amount("ZQCreditNote", "ExchangeRate", note), 38.4) << told();
    EXPECT_EQ(balancedVoucher(note), (QStringList{"1130 -6912.00", "1150 600.00", "4100 6912.00", "5100 -600.00"})) << told();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TaxDate FROM ZQOutputTax WHERE DocNo = ?"), {note}), stored(jan(5)));
    const Figures credited{{0, 0, 0}, {1620, 62208, 0}, 0, 77, 0, 62208};
    expectFigures(credited, "credited in January");

    const auto receive = [&](const QDate& date, const char* rate) {
        const QString no = beginReceipt(kEurope, date, QStringLiteral("EUR"), QLatin1String(rate), {invoice, note});
        if (no.isEmpty())
            return no;
        EXPECT_EQ(qobject_cast<CARFrmZQReceipt1View*>(activeView())->GetDlgItemText(CARFrmZQReceipt1View::IDC_RECEIPT).trimmed().toStdString(), "1,620.00")
            << "the invoice less the note";
        transferLessCharge("ZQReceipt1", no, "1620.00", "0");
        return no;
    };
    const QString first = receive(jan(10), "37.90");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(balancedVoucher(first), (QStringList{"1120 61398.00", "1130 -62208.00", "5480 810.00"})) << told();
    expectFigures({{0, 0, 0}, {0, 0, 0}, 0, 77, 61398, 62208}, "received");

    cancelFound(33148, first);
    EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {first}), 1) << told();
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 1800);
    EXPECT_EQ(amount("ZQCreditNote", "BillBalance", note), 180);
    expectFigures(credited, "the receipt cancelled");

    const QString again = receive(jan(12), "38");
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(balancedVoucher(again), (QStringList{"1120 61560.00", "1130 -62208.00", "5480 648.00"})) << told();
    expectFigures({{0, 0, 0}, {0, 0, 0}, 0, 77, 61560, 62208}, "received again");
    EXPECT_EQ(trial(QStringLiteral("SELECT AccountCode, SUM(Debit) - SUM(Credit) FROM ZQTransSub WHERE DocNo = 'OB-NEW'"
                                   " GROUP BY AccountCode ORDER BY AccountCode")),
              opening)
        << "the opening voucher as the year end made it";
}

// A dollar deposit partly used in December keeps the rest over the year
// end, on its account at its own rate, for January's invoice at another.
//   3 Dec  1,500.00 USD at 35.50 = 53,250.00 (Dr 1110 = Cr 2150)
//   5 Dec  30 lamps at 100.00 USD at 36.00 = 108,000.00, 1,000.00 USD of the deposit used:
//          owed 2,000.00 USD = 72,000.00; Dr 2150 35,500.00 + Dr 5480 500.00; left 500.00 USD = 17,750.00
//   the year ended: the opening voucher keeps 2150 -17,750.00
//   8 Jan  10 lamps at 100.00 USD at 36.20 = 36,200.00, the deposit's 500.00 USD used:
//          owed 500.00 USD = 18,100.00; Dr 1130 18,100.00 + Dr 2150 17,750.00 + Dr 5480 350.00 = Cr 4100 36,200.00
TEST_P(ExporterYearEndWindows, ADollarDepositPartlyUsedInDecemberKeepsItsRestOverTheYearEndForJanuarysInvoice)
{
    m_savings = ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2);
    ASSERT_FALSE(buy("V0001", dec(1), "100", "300").isEmpty());
    const QString deposit = dollarDepositBeforeShipping(dec(3), "35.50", "1500");
    ASSERT_FALSE(deposit.isEmpty());
    const QString first = dollarExportUsing(dec(5), "36", "30", deposit, 1000);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(balancedVoucher(first),
              (QStringList{"1130 72000.00", "1150 -9000.00", "2150 35500.00", "4100 -108000.00", "5100 9000.00", "5480 500.00"}))
        << told();
    const Figures december{{2000, 72000, 500}, {0, 0, 0}, 0, 70, 0, 108000};
    expectFigures(december, "December");
    EXPECT_EQ(ledger("2150"), -17750) << "the deposit's rest at its own rate";

    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    endTheYear();
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE DocNo = 'OB-NEW' AND AccountCode = '2150'")),
              -17750)
        << "carried on the opening voucher";
    expectFigures(december, "the year ended");

    const QString second = dollarExportUsing(jan(8), "36.20", "10", deposit, 500);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", second), 500) << told();
    EXPECT_EQ(balancedVoucher(second),
              (QStringList{"1130 18100.00", "1150 -3000.00", "2150 17750.00", "4100 -36200.00", "5100 3000.00", "5480 350.00"}))
        << told();
    EXPECT_EQ(amount("ZQARDeposit", "BillBalance", deposit), 0);
    EXPECT_EQ(ledger("2150"), 0) << "nothing left on the deposit account";
    expectFigures({{2500, 90100, 0}, {0, 0, 0}, 0, 60, 0, 144200}, "January's invoice");
}

// The maker in Japan paid in two parts across the year end: part of its
// yen in December by transfer with the bank's charge on top, the rest in
// January at another rate. The payable keeps the yen left at the bill's
// rate over the year end; the year end previewed before the clerk has
// recalculated the partners' balances says they are not the documents'.
//   2 Dec  20 lamps at 1,500 JPY at 0.20 = 30,000 JPY = 6,000.00
//  20 Dec  10,000 JPY at 0.22 by transfer = 2,200.00 and the bank's 500 JPY = 110.00 on top:
//          the part at the bill's rate 2,000.00, loss 200.00; owed 20,000 JPY = 4,000.00
//          Dr 2110 2,000.00 + Dr 5480 200.00 + Dr 5900 110.00 = Cr 1120 2,310.00
//  20 Jan  20,000 JPY at 0.19 by transfer = 3,800.00, gain 200.00
//          Dr 2110 4,000.00 = Cr 1120 3,800.00 + Cr 4400 200.00
TEST_P(ExporterYearEndWindows, TheYenBillPaidInTwoPartsAcrossTheYearEndLeavesNothingOnThePayable)
{
    m_savings = ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2);
    using P = CPOFrmPurchase;
    auto* p = open<P>(P::kCommand);
    ASSERT_NE(p, nullptr);
    const QString bill = drawNumber(p, P::IDC_DOCNO);
    typeDate(p, P::IDC_DOCDATE, dec(2));
    ZQFormDriver::Choose(p->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
    typeInto(p, P::IDC_SUPPLIER, QString::fromLatin1(kJapan));
    chooseCode(p, P::IDC_CURRENCY, QStringLiteral("JPY"));
    typeOver(p, P::IDC_EXCHANGE, QStringLiteral("0.20"));
    typeCell(p->Grid(), P::ColItem, 0, QString::fromLatin1(kLamp));
    typeCell(p->Grid(), P::ColQty, 0, QStringLiteral("20"));
    typeCell(p->Grid(), P::ColPrice, 0, QStringLiteral("1500"));
    save("ZQAPInvoice", bill);
    close();
    const auto pay = [&](const QDate& date, const char* rate, const char* part, const char* transfer, const char* charge) {
        using A = CAPFrmApPayment1View;
        auto* f = open<A>(33092);
        if (!f)
            return QString();
        const QString no = drawNumber(f, A::IDC_DOCNO);
        typeDate(f, A::IDC_DOCDATE, date);
        typeInto(f, A::IDC_APCODE, QString::fromLatin1(kJapan));
        chooseCode(f, A::IDC_CURRENCY, QStringLiteral("JPY"));
        typeInto(f, A::IDC_EXCHANGERATE, QLatin1String(rate));
        typeCell(grid(f, A::IDC_GRID), A::ColDocNo, 0, bill);
        if (part)
            typeCell(grid(f, A::IDC_GRID), A::ColPay, 0, QLatin1String(part));
        transferLessCharge("ZQPayment", no, transfer, charge);
        return no;
    };
    const QString first = pay(dec(20), "0.22", "10000", "10500", "500");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(balancedVoucher(first), (QStringList{"1120 -2310.00", "2110 2000.00", "5480 200.00", "5900 110.00"})) << told();
    EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 20000);
    EXPECT_EQ(-ledger("2110"), 4000) << "the yen left at the bill's rate";
    expectFigures({{0, 0, 0}, {0, 0, 0}, 20000, 20, -2310, 0}, "part paid");

    postAll(QStringLiteral("B-DEC"));
    closeMonth(12);
    // Previewed before the debt recalculation, which alone writes the
    // balances the year end carries: the status line says they are not the
    // documents' (before, the suppliers' pane was empty without a word).
    ASSERT_NE(previewYearEnd(QStringLiteral("OB-NEW"), false, QStringLiteral("early.db")), nullptr);
    EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("YEAREND_STATES_NOT_RECALCULATED")).arg(12).arg(QStringLiteral("JP-SUP")))
        << told();
    ui().Clear();
    ui().Answer(IDNO); // not run yet
    close();
    recalculateDebts(false);
    recalculateDebts(true);
    endTheYear();
    EXPECT_NE(frame()->StatusBarText(), ZQRes(QStringLiteral("YEAREND_STATES_NOT_RECALCULATED")).arg(12).arg(QStringLiteral("JP-SUP")));
    EXPECT_EQ(m_apPane, (QStringList{"JP-SUP 4,000.00", "US-SUP 0.00", "V0001 0.00", "V0002 0.00"})) << "the year end's suppliers";
    EXPECT_EQ(-ledger("2110"), 4000);
    expectFigures({{0, 0, 0}, {0, 0, 0}, 20000, 20, -2310, 0}, "the year ended");

    const QString rest = pay(jan(20), "0.19", nullptr, "20000", "0");
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_EQ(balancedVoucher(rest), (QStringList{"1120 -3800.00", "2110 4000.00", "4400 -200.00"})) << told();
    EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 0);
    EXPECT_EQ(ledger("2110"), 0) << "nothing left on the payable";
    expectFigures({{0, 0, 0}, {0, 0, 0}, 0, 20, -6110, 0}, "paid");
}

// The clerk who works in English (chosen in the window menu) prints the
// euro deposit, tax invoice, its receipt and the credit note for the buyer
// in Europe. The deposit receipt, whose buyer's name is the card's first
// (Thai) one, prints the second beside it and its title in English too:
// before, it was Thai alone. The others:
// each names the seller by its English name beside its Thai one, the buyer
// and the lamps by their English names (never their Thai ones), the money
// by its code and its English name from the currency card ("EUR Euros";
// before, "EUR ยูโร"), the amounts in English words in euros; the tax invoice
// shows the zero-rated sale's value on its own line. The zero-rated note
// holds no VAT rate: before, it kept the company's 7 % from the buyer's card,
// its tax record listed a zero-rated credit at 7 % and its paper printed the
// value as invoiced "less its VAT" (168.22 for 180.00).
//   20 lamps at 90.00 EUR at 38.40, zero-rated = 1,800.00 EUR (69,120.00)
//   received 1,000.00 EUR in cash; 2 lamps back = 180.00 EUR (6,912.00)
TEST_P(ExporterYearEndWindows, TheEnglishClerksEuroPapersNameEveryoneInEnglishAndTheZeroRatedValue)
{
    QAction* english = frame()->MenuAction(57921);
    ASSERT_NE(english, nullptr);
    english->trigger();
    settle();
    ASSERT_EQ(app().ResMode, 1) << "working in English";
    ASSERT_FALSE(buy("V0001", dec(1), "100", "300").isEmpty());
    // The document found again and printed once: the texts given are on its
    // paper, the Thai names of the buyer and the lamps are not.
    const auto expectPaper = [&](const QString& no, const QStringList& texts, bool englishNamesOnly = true) {
        find(no);
        const QString page = printedText(no);
        for (const QString& t : texts)
            EXPECT_TRUE(page.contains(ZQThaiComparable(t))) << no.toStdString() << " lacks " << t.toStdString() << "\n" << page.toStdString();
        for (const QString& t : {QStringLiteral("บริษัท ลิคท์ ยุโรป"), QStringLiteral("โคมไฟตั้งโต๊ะ")})
            EXPECT_FALSE(englishNamesOnly && page.contains(ZQThaiComparable(t))) << no.toStdString() << " prints " << t.toStdString();
    };
    {
        using D = ZQDepositForm;
        QString deposit;
        auto* d = beginDeposit(false, kEurope, deposit);
        ASSERT_NE(d, nullptr);
        chooseCode(d, D::IDC_CURRENCY, QStringLiteral("EUR"));
        typeOver(d, D::IDC_RATE, QStringLiteral("38.40"));
        typeInto(d, D::IDC_TAXNO, QString());
        ZQFormDriver::Choose(d->GetDlgItemT<CBMergeEdit>(D::IDC_TAXTYPE), 2);
        typeInto(d, D::IDC_BEFORETAX, QStringLiteral("100"));
        answerCash(QStringLiteral("100"));
        key(Qt::Key_F7);
        save("ZQARDeposit", deposit);
        // Its paper names the buyer as the card keeps both its names.
        expectPaper(deposit, {QStringLiteral("DEPOSIT RECEIPT"), QStringLiteral("Sample Trading Co., Ltd."), QStringLiteral("Licht Europa GmbH")},
                    false);
        close();
    }
    QString invoice;
    {
        SCOPED_TRACE("the tax invoice");
        ASSERT_NE(beginExport(kEurope, dec(10), QStringLiteral("EUR"), QStringLiteral("38.40"), "20", "90", invoice), nullptr);
        save("ZQArInvoice", invoice);
        expectPaper(invoice, {QStringLiteral("บริษัท ตัวอย่างการค้า จำกัด"), QStringLiteral("Sample Trading Co., Ltd."), QStringLiteral("Licht Europa GmbH"), QStringLiteral("Desk lamp"),
                                QStringLiteral("Zero-rated (0 %)1,800.00"), QStringLiteral("One Thousand Eight Hundred Euros Only")});
        close();
    }
    {
        SCOPED_TRACE("the receipt");
        using R = CARFrmZQReceipt1View;
        const QString no = beginReceipt(kEurope, dec(15), QStringLiteral("EUR"), QStringLiteral("38.40"), {invoice});
        ASSERT_FALSE(no.isEmpty());
        typeCell(grid(qobject_cast<R*>(activeView()), R::IDC_GRID), R::ColPay, 0, QStringLiteral("1000"));
        answerCash(QStringLiteral("1000"));
        key(Qt::Key_F7);
        save("ZQReceipt1", no);
        expectPaper(no, {QStringLiteral("บริษัท ตัวอย่างการค้า จำกัด"), QStringLiteral("Sample Trading Co., Ltd."), QStringLiteral("Licht Europa GmbH"), QStringLiteral("EUR Euros"),
                           QStringLiteral("One Thousand Euros Only")});
        close();
    }
    {
        SCOPED_TRACE("the credit note");
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(n, nullptr);
        const QString note = drawNumber(n, N::IDC_DOCNO);
        typeDate(n, N::IDC_DOCDATE, dec(20));
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kEurope));
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kLamp));
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("2"));
        save("ZQCreditNote", note);
        EXPECT_EQ(amount("ZQCreditNote", "TaxRate", note), 0) << "a zero-rated note charges no VAT";
        EXPECT_EQ(sum(QStringLiteral("SELECT TaxRate FROM ZQOutputTax WHERE DocNo = ?"), {note}), 0) << "nor does its tax record";
        EXPECT_EQ(sum(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {note}), 6912);
        expectPaper(note, {QStringLiteral("บริษัท ตัวอย่างการค้า จำกัด"), QStringLiteral("Sample Trading Co., Ltd."), QStringLiteral("Licht Europa GmbH"), QStringLiteral("Desk lamp"),
                             QStringLiteral("Original value180.00")});
        close();
    }
}

// The buyer's dollar deposit taken under the company's usual tax type (VAT
// added) and the goods then invoiced zero-rated: the deposit dialog (F8)
// offers only deposits of the bill's own tax type, money and tax-invoice
// choice, as it should; the clerk's pick list (F4) says why none is offered
// instead of opening empty, where before the clerk saw an empty list and,
// typing the amount on, "The amount applied is more than the balance".
// Taken zero-rated, as the trial above takes it, the deposit is offered.
TEST_P(ExporterYearEndWindows, ADepositOfAnotherTaxTypeThanTheBillIsNotOfferedAndTheClerkIsToldWhy)
{
    ASSERT_FALSE(buy("V0001", dec(1), "100", "300").isEmpty());
    for (const int depositTax : {0, 2}) {
        SCOPED_TRACE(depositTax == 0 ? "VAT added" : "zero-rated");
        const QString deposit = dollarDepositBeforeShipping(dec(3), "35.50", "100", depositTax);
        ASSERT_FALSE(deposit.isEmpty());

        using B = CBILLFrmBilling;
        QString invoice;
        auto* f = beginExport(kAmerica, dec(5), QStringLiteral("USD"), QStringLiteral("36"), "3", "100", invoice);
        ASSERT_NE(f, nullptr);
        QStringList offered;
        ui().AnswerModal([&offered](QDialog* dlg) {
            auto* t = qobject_cast<CLIBDlgSaveDeposit*>(dlg);
            if (!t)
                return int(IDCANCEL);
            t->show();
            settle();
            if (auto* onlyTaxed = t->GetDlgItemT<QCheckBox>(1006); onlyTaxed && onlyTaxed->isChecked())
                onlyTaxed->click();
            t->m_Grid->setFocus();
            t->m_Grid->Select(CLIBDlgSaveDeposit::ColDocNo, 0);
            settle();
            QTest::keyClick(t->m_Grid, Qt::Key_F4);
            settle();
            offered << t->m_Grid->GetData(CLIBDlgSaveDeposit::ColDocNo, 0).trimmed();
            t->hide();
            return int(IDCANCEL);
        });
        AnswerPicker(ui(), {deposit});
        grid(f)->Select(B::ColItem, 0);
        key(Qt::Key_F8);
        if (depositTax == 0) {
            EXPECT_TRUE(ui().Messages().contains(ZQRes("DEPOSITS_OF_OTHER_TERMS"))) << told();
            EXPECT_EQ(offered, QStringList{QString()}) << "nothing offered";
        } else {
            EXPECT_FALSE(ui().Messages().contains(ZQRes("DEPOSITS_OF_OTHER_TERMS"))) << told();
            EXPECT_EQ(offered, QStringList{deposit}) << told();
        }
        ui().Clear();
        ui().Answer(IDNO); // the invoice not kept
        bar(ZQRecCmd::Close);
        ui().Clear();
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice")), 0);
    }
}

ZQ_INSTANTIATE_DB_TEST(ExporterYearEndWindows);

} // namespace ZQExporterYearEnd
