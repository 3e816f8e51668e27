// An importer-exporter's month in euros and dollars, every step through the
// main window on the sample company with several currencies on: pumps bought
// from a maker in Europe in euros, its price notes at the rates of their own
// days and the bill paid in two parts at two more; pumps sold to a buyer in
// America in dollars, a credit note at its own rate, three receipts at three
// rates the last of which takes the whole balance, a deposit used on a second
// invoice at another rate; the month closed, a document of it refused,
// reopened, a document changed there and closed again. The rates carry four
// decimals, so that parts of a bill at its rate round apart from the whole:
// after every step each voucher balances, each partner's balance in its own
// money and at its documents' rates in baht equals its open documents and
// the control account (to the satang), every VAT record is in baht at its
// document's rate, and the books check finds the books agreeing with
// themselves.

#include "ImporterExporterTrial21Windows.h"

namespace ZQImporterExporterTrial21 {

// The maker's bill in euros at 40.1234, a debit note of a price raised at
// 41.25 and a return note of a price lowered at 39.60, both left open, the
// bill paid in part at 40.75 and the rest with both notes at 39.90. Each
// part of the bill takes off the payable what its euros leave at the bill's
// rate, so that the account always equals the euros left at it and nothing
// is left once the maker is owed nothing.
//   bill: 10 pumps at 100.00 EUR = 1,000.00 + 70.00 VAT = 1,070.00 EUR at 40.1234
//     Dr 1150 40,123.40 + Dr 1160 2,808.64 = Cr 2110 42,932.04; tax record 40,123.40 + 2,808.64
//   debit note: 100.00 + 7.00 VAT = 107.00 EUR at 41.25
//     Dr 5360 4,125.00 + Dr 1160 288.75 = Cr 2110 4,413.75; tax record 4,125.00 + 288.75
//   return note: 50.00 + 3.50 VAT = 53.50 EUR at 39.60
//     Dr 2110 2,118.60 = Cr 5360 1,980.00 + Cr 1160 138.60; tax record 1,980.00 + 138.60 given back
//   owed 1,123.50 EUR = 42,932.04 + 4,413.75 - 2,118.60 = 45,227.19
//   payment at 40.75: 234.56 EUR of the bill = 9,558.32 in cash; the bill's
//     835.44 EUR left are 33,520.69 at its rate, so the part takes
//     42,932.04 - 33,520.69 = 9,411.35 (234.56 at the rate alone is 9,411.34);
//     loss 146.97: Dr 2110 9,411.35 + Dr 5480 146.97 = Cr 1110 9,558.32
//     owed 888.94 EUR = 33,520.69 + 4,413.75 - 2,118.60 = 35,815.84
//   payment at 39.90 of the rest: 835.44 + 107.00 - 53.50 = 888.94 EUR = 35,468.71;
//     settles 35,815.84, gain 347.13: Dr 2110 35,815.84 = Cr 1110 35,468.71 + Cr 4400 347.13
TEST_P(ImporterExporterTrial21Windows, AEuroBillItsPriceNotesAtTheirOwnRatesAndTwoPartPaymentsLeaveNothingOnThePayable)
{
    const QString maker = QString::fromLatin1(kMaker);
    const QString purchase = bill(true, "EUR", "40.1234", "10", "100");
    ASSERT_FALSE(purchase.isEmpty());
    EXPECT_EQ(balancedVoucher(purchase), (QStringList{"1150 40123.40", "1160 2808.64", "2110 -42932.04"})) << told();
    EXPECT_EQ(taxRecord("ZQInputTax", purchase), (std::pair<double, double>{40123.40, 2808.64})) << "in baht at the bill's rate";
    expectOwed(true, {1070, 42932.04, 0}, "the euro bill");

    const QString debit = priceNote(CPOFrmInvCreditNote::kCommand, "ZQDebitNote2", maker, purchase, "EUR", "41.25", "107.00");
    ASSERT_FALSE(debit.isEmpty());
    EXPECT_EQ(balancedVoucher(debit), (QStringList{"1160 288.75", "2110 -4413.75", "5360 4125.00"})) << told();
    EXPECT_EQ(taxRecord("ZQInputTax", debit), (std::pair<double, double>{4125, 288.75})) << "in baht at the note's rate";
    expectOwed(true, {1177, 47345.79, 0}, "the debit note");

    const QString refund = priceNote(CPOFrmStkRefund::kCommand, "ZQStkRefund", maker, purchase, "EUR", "39.60", "53.50");
    ASSERT_FALSE(refund.isEmpty());
    EXPECT_EQ(balancedVoucher(refund), (QStringList{"1160 -138.60", "2110 2118.60", "5360 -1980.00"})) << told();
    EXPECT_EQ(taxRecord("ZQInputTax", refund), (std::pair<double, double>{1980, 138.60})) << "in baht at the note's rate, given back";
    expectOwed(true, {1123.5, 45227.19, 0}, "the return note");

    const QString first = settleBills(true, "EUR", "40.75", {{purchase, QStringLiteral("234.56")}}, "234.56", "-146.97");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(balancedVoucher(first), (QStringList{"1110 -9558.32", "2110 9411.35", "5480 146.97"})) << told();
    EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", purchase), 835.44);
    expectOwed(true, {888.94, 35815.84, 0}, "the first part paid");

    const QString rest = settleBills(true, "EUR", "39.90", {{purchase, QString()}, {debit, QString()}, {refund, QString()}}, "888.94", "347.13");
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_EQ(balancedVoucher(rest), (QStringList{"1110 -35468.71", "2110 35815.84", "4400 -347.13"})) << told();
    for (const auto& [table, no] : {std::pair{"ZQAPInvoice", purchase}, std::pair{"ZQDebitNote2", debit}, std::pair{"ZQStkRefund", refund}})
        EXPECT_EQ(amount(table, "BillBalance", no), 0) << table;
    expectOwed(true, {0, 0, 0}, "the rest paid");
    EXPECT_EQ(ledger("1160"), 2958.79) << "the input tax of the three documents at their rates";
}

// The buyer's dollar invoice at 35.1234, a credit note of a pump back at its
// own 35.30 left open, 123.45 USD received at 36.00 (a gain), 321.11 USD at
// 34.40 (a loss), and the whole balance with the note at 35.75; a deposit of
// 200.00 USD at 34.80 used on a second invoice at 35.60, received at 35.90.
//   invoice: 10 at 100.00 USD + 7 % = 1,070.00 USD at 35.1234 = 37,582.04
//     (35,123.40 + 2,458.64); cost 10,000.00
//   credit note: 1 back at 100.00 + 7.00 = 107.00 USD at 35.30 = 3,777.10 (3,530.00 + 247.10)
//   at 36.00: 123.45 USD = 4,444.20; the invoice's 946.55 USD left are
//     33,246.05, so the part takes 4,335.99 (123.45 alone 4,335.98); gain 108.21
//   at 34.40: 321.11 USD = 11,046.18; 625.44 USD left = 21,967.58, the part
//     33,246.05 - 21,967.58 = 11,278.47; loss 232.29
//   at 35.75: 625.44 - 107.00 = 518.44 USD = 18,534.23; settles 21,967.58 -
//     3,777.10 = 18,190.48, gain 343.75; the receivable account 0.00
//   deposit 200.00 USD at 34.80 = 6,960.00; invoice 5 at 100.00 + 7 % =
//     535.00 USD at 35.60, the deposit used: 335.00 USD = 11,926.00
//     Dr 1130 11,926.00 + Dr 2150 6,960.00 + Dr 5480 160.00 = Cr 4100 17,800.00 + Cr 2160 1,246.00
//   at 35.90: 335.00 USD = 12,026.50, gain 100.50
TEST_P(ImporterExporterTrial21Windows, ADollarInvoiceCreditedAndReceivedInPartsAtNewRatesLeavesNoSatangOnTheReceivable)
{
    openingStock(QString::fromLatin1(kPump), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    opening = 100000;
    const QString buyer = QString::fromLatin1(kBuyer);
    const QString invoice = bill(false, "USD", "35.1234", "10", "100");
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_EQ(balancedVoucher(invoice), (QStringList{"1130 37582.04", "1150 -10000.00", "2160 -2458.64", "4100 -35123.40", "5100 10000.00"}))
        << told();
    EXPECT_EQ(taxRecord("ZQOutputTax", invoice), (std::pair<double, double>{35123.40, 2458.64})) << "in baht at the invoice's rate";
    expectOwed(false, {1070, 37582.04, 0}, "the dollar invoice");

    const QString credit = priceNote(CBILLFrmInvCreditNote::kCommand, "ZQCreditNote", buyer, invoice, "USD", "35.30", "107.00", "1");
    ASSERT_FALSE(credit.isEmpty());
    EXPECT_EQ(taxRecord("ZQOutputTax", credit), (std::pair<double, double>{3530, 247.10})) << "in baht at the note's rate";
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = '1130'"), {credit}),
              -3777.10)
        << s(balancedVoucher(credit).join(QLatin1Char(',')));
    expectOwed(false, {963, 33804.94, 0}, "the credit note");

    const struct {
        const char *rate, *part, *shown, *profit;
        QStringList voucher;
        Owed left;
    } parts[] = {
        {"36.00", "123.45", "123.45", "108.21", {"1110 4444.20", "1130 -4335.99", "4400 -108.21"}, {839.55, 29468.95, 0}},
        {"34.40", "321.11", "321.11", "-232.29", {"1110 11046.18", "1130 -11278.47", "5480 232.29"}, {518.44, 18190.48, 0}},
    };
    for (const auto& p : parts) {
        const QString no = settleBills(false, "USD", p.rate, {{invoice, QLatin1String(p.part)}}, p.shown, p.profit);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(balancedVoucher(no), p.voucher) << told();
        expectOwed(false, p.left, std::string("received at ") + p.rate);
    }
    const QString whole = settleBills(false, "USD", "35.75", {{invoice, QString()}, {credit, QString()}}, "518.44", "343.75");
    ASSERT_FALSE(whole.isEmpty());
    EXPECT_EQ(balancedVoucher(whole), (QStringList{"1110 18534.23", "1130 -18190.48", "4400 -343.75"})) << told();
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 0);
    EXPECT_EQ(amount("ZQCreditNote", "BillBalance", credit), 0);
    expectOwed(false, {0, 0, 0}, "the whole balance received");

    // The deposit, used on the second invoice at its rate.
    const QString deposit = dollarDeposit(false, QStringLiteral("34.80"), QStringLiteral("200"));
    ASSERT_FALSE(deposit.isEmpty());
    EXPECT_EQ(balancedVoucher(deposit), (QStringList{"1110 6960.00", "2150 -6960.00"})) << told();
    expectOwed(false, {0, 0, 200}, "the deposit");

    const QString second = bill(false, "USD", "35.60", "5", "100", deposit, 200);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", second), 335) << told();
    EXPECT_EQ(balancedVoucher(second), (QStringList{"1130 11926.00", "1150 -5000.00", "2150 6960.00", "2160 -1246.00", "4100 -17800.00",
                                                    "5100 5000.00", "5480 160.00"}))
        << told();
    EXPECT_EQ(taxRecord("ZQOutputTax", second), (std::pair<double, double>{17800, 1246})) << "in baht at the invoice's rate";
    expectOwed(false, {335, 11926, 0}, "the deposit used");

    const QString last = settleBills(false, "USD", "35.90", {{second, QString()}}, "335.00", "100.50");
    ASSERT_FALSE(last.isEmpty());
    EXPECT_EQ(balancedVoucher(last), (QStringList{"1110 12026.50", "1130 -11926.00", "4400 -100.50"})) << told();
    expectOwed(false, {0, 0, 0}, "the second invoice received");
    EXPECT_EQ(ledger("2150"), 0) << "the deposit off its account at its own rate";
}

// The month's vouchers posted and the month closed: a receipt dated in it is
// refused with the reason and stores nothing, and so is a change to its
// unposted dollar invoice. The month reopened on the periods' window, the
// invoice takes a new rate and the receipt is saved; posted again, the
// month closes again and leaves nothing on the income accounts.
//   invoice 1: 1 pump at 100.00 USD + 7 % = 107.00 USD at 35.00 = 3,745.00 (3,500.00 + 245.00), posted
//   invoice 2: 2 pumps = 214.00 USD at 35.40 = 7,575.60, unposted at the close;
//     reopened and changed to 35.45: 7,586.30 (7,090.00 + 496.30)
//   received at 35.50: 214.00 USD = 7,597.00, gain 10.70
//   the month's profit: 3,500.00 + 7,090.00 + 10.70 - 3,000.00 cost = 7,600.70
TEST_P(ImporterExporterTrial21Windows, AClosedMonthRefusesItsDocumentsWithTheReasonAndReopenedTakesAChangeAndClosesAgain)
{
    openingStock(QString::fromLatin1(kPump), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    opening = 100000;
    const QString posted = bill(false, "USD", "35.00", "1", "100");
    ASSERT_FALSE(posted.isEmpty());
    postAll(QStringLiteral("B1-T21"));
    const QString unposted = bill(false, "USD", "35.40", "2", "100");
    ASSERT_FALSE(unposted.isEmpty());
    expectOwed(false, {321, 11320.60, 0}, "two dollar invoices");
    closeThisMonth();
    const int period = 12 + QDate::currentDate().month();
    EXPECT_EQ(sum(QStringLiteral("SELECT NetProfitLoss FROM ZQPeriod WHERE PeriodNo = ?"), {period}), 2500) << "the posted invoice's profit";
    expectOwed(false, {321, 11320.60, 0}, "the month closed");

    // A receipt dated in the closed month: refused, the reason given, nothing kept.
    {
        SCOPED_TRACE("a receipt in the closed month");
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        ui().Clear();
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(kBuyer));
        chooseCode(f, R::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, R::IDC_EXCHANGERATE, QStringLiteral("35.50"));
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, unposted);
        answerCash(QStringLiteral("214.00"));
        key(Qt::Key_F7);
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        const QString said = ui().Messages().join(QLatin1Char('\n')) + QLatin1Char('\n') + frame()->StatusBarText();
        EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("DATE_CLOSE_PERIOD")))) << "the clerk is told why: " << s(said);
        EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {no}), 0) << "nothing stored";
        ui().Clear();
        ui().Answer(IDNO); // not kept
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    // The unposted invoice given a new rate: refused, the reason given.
    const auto newRate = [&](const char* rate) {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        EXPECT_NE(f, nullptr);
        if (!f)
            return QString();
        find(unposted);
        EXPECT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), unposted) << told();
        typeOver(f, B::IDC_EXCHANGE, QLatin1String(rate));
        ui().Clear();
        key(Qt::Key_S, Qt::ControlModifier);
        return ui().Messages().join(QLatin1Char('\n')) + QLatin1Char('\n') + frame()->StatusBarText();
    };
    {
        SCOPED_TRACE("the invoice of the closed month changed");
        const QString said = newRate("35.45");
        EXPECT_TRUE(said.contains(ZQRes(QStringLiteral("DOC_IN_CLOSED_PERIOD"))) || said.contains(ZQRes(QStringLiteral("DATE_CLOSE_PERIOD"))))
            << "the clerk is told why: " << s(said);
        ui().Clear();
        ui().Answer(IDNO); // the change dropped
        bar(ZQRecCmd::Close);
        ui().Clear();
        EXPECT_EQ(amount("ZQArInvoice", "ExchangeRate", unposted), 35.4);
        expectOwed(false, {321, 11320.60, 0}, "the change refused");
    }

    // The month reopened on the periods' window: its status set to open, saved.
    {
        SCOPED_TRACE("reopened");
        using W = CGLFrmPeriod;
        auto* w = open<W>(33444);
        ASSERT_NE(w, nullptr);
        int row = -1;
        for (int r = 0; r < w->Grid()->GetRecordCount(); ++r)
            if (w->Grid()->GetData(W::COL_NO, r).trimmed() == QString::number(period))
                row = r;
        ASSERT_GE(row, 0) << "the month is listed";
        const auto periods = [this] {
            QStringList rows;
            CQRowset rs(&db());
            EXPECT_TRUE(rs.Open(QStringLiteral("SELECT PeriodNo, StartDate, StopDate FROM ZQPeriod ORDER BY StartDate")));
            for (; !rs.IsEOF(); rs.FetchRow())
                rows << rs.GetFieldValue(1).trimmed() + QLatin1Char(' ') + rs.GetFieldValue(2).trimmed();
            return rows;
        };
        const QStringList before = periods();
        // The status chosen as the clerk does: F4 on its cell, the arrow down to "OPEN", Enter.
        w->Grid()->setFocus();
        w->Grid()->Select(W::COL_STATUS, row);
        settle();
        key(Qt::Key_F4);
        auto* box = qobject_cast<QComboBox*>(w->Grid()->ActiveEditor());
        ASSERT_NE(box, nullptr) << told();
        box->hidePopup();
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        ASSERT_EQ(w->Grid()->GetData(W::COL_STATUS, row), "1") << told();
        ui().Clear();
        click(w, W::IDC_OK);
        // The company's periods start at 1 (it keeps no brought-forward period):
        // the save keeps each number, the first too.
        EXPECT_EQ(periods(), before) << "each period keeps its number";
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = ?"), {period}), "1") << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = ?"), {period - 1}), "0") << "the month before stays closed";
        ui().Clear();
        bar(ZQRecCmd::Close);
        ui().Clear();
    }
    {
        SCOPED_TRACE("the invoice of the reopened month changed");
        newRate("35.45");
        EXPECT_EQ(windowCount(), 1) << told();
        close();
        EXPECT_EQ(amount("ZQArInvoice", "ExchangeRate", unposted), 35.45) << told();
        EXPECT_EQ(balancedVoucher(unposted), (QStringList{"1130 7586.30", "1150 -2000.00", "2160 -496.30", "4100 -7090.00", "5100 2000.00"}))
            << told();
        EXPECT_EQ(taxRecord("ZQOutputTax", unposted), (std::pair<double, double>{7090, 496.30})) << "in baht at the new rate";
        expectOwed(false, {321, 11331.30, 0}, "the new rate");
    }
    const QString receipt = settleBills(false, "USD", "35.50", {{unposted, QString()}}, "214.00", "10.70");
    ASSERT_FALSE(receipt.isEmpty());
    EXPECT_EQ(balancedVoucher(receipt), (QStringList{"1110 7597.00", "1130 -7586.30", "4400 -10.70"})) << told();
    expectOwed(false, {107, 3745, 0}, "received in the reopened month");

    postAll(QStringLiteral("B2-T21"));
    closeMonth(period, QString::number(period) + QStringLiteral("-2")); // a close of its own
    expectOwed(false, {107, 3745, 0}, "closed again");
    for (const char* account : {"4100", "4400", "5100"})
        EXPECT_EQ(ledger(account), 0) << account << " closed to the profit account";
    EXPECT_EQ(sum(QStringLiteral("SELECT NetProfitLoss FROM ZQPeriod WHERE PeriodNo = ?"), {period}), 7600.70)
        << "the month's profit, both closes together";
    EXPECT_EQ(sum(QStringLiteral("SELECT SummProfitLoss FROM ZQPeriod WHERE PeriodNo = ?"), {period}), 7600.70)
        << "and the year's so far (nothing carried to 3300 before the month)";
}

// Notes in foreign money whose lines, each its amount at the note's rate
// rounded, come apart from the whole by a satang: 333.33 + 23.33 VAT =
// 356.66 at 35.50 is 11,833.22 + 828.22 = 12,661.44 against 12,661.43 on
// the partner's account. Each note was refused as unbalanced and could not be
// saved at all; the satang is the format's rounding, paid (5900) or received
// (4900), as on the bills.
TEST_P(ImporterExporterTrial21Windows, ForeignNotesWhoseLinesRoundApartAtTheRateBookTheSatangAsRounding)
{
    openingStock(QString::fromLatin1(kPump), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    opening = 100000;
    const QString buyer = QString::fromLatin1(kBuyer), maker = QString::fromLatin1(kMaker);
    const QString sale = bill(false, "USD", "35.50", "2", "333.33");
    ASSERT_FALSE(sale.isEmpty());
    const QString purchase = bill(true, "EUR", "35.50", "2", "333.33");
    ASSERT_FALSE(purchase.isEmpty());
    const struct {
        const char* name;
        quint32 command;
        const char* header;
        const char* partner; // the partner's account and its side of the note
        double onPartner;
        const char* rounding;
        const char* qty; // goods back, or a price where none
    } cases[] = {
        {"a credit note of goods back", CBILLFrmInvCreditNote::kCommand, "ZQCreditNote", "1130", -12661.43, "4900 -0.01", "1"},
        {"a debit note of a price", CBILLFrmArDeposit::kCommand, "ZQDebitNote1", "1130", 12661.43, "5900 0.01", nullptr},
        {"the maker's debit note of a price", CPOFrmInvCreditNote::kCommand, "ZQDebitNote2", "2110", -12661.43, "4900 -0.01", nullptr},
        {"the maker's return note of a price", CPOFrmStkRefund::kCommand, "ZQStkRefund", "2110", 12661.43, "5900 0.01", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool supplier = QLatin1String(c.partner) == QLatin1String("2110");
        const QString note = priceNote(c.command, c.header, supplier ? maker : buyer, supplier ? purchase : sale, supplier ? "EUR" : "USD",
                                       "35.50", "356.66", c.qty);
        ASSERT_FALSE(note.isEmpty());
        const QStringList lines = balancedVoucher(note);
        EXPECT_TRUE(lines.contains(QLatin1String(c.rounding))) << s(lines.join(QLatin1Char(',')));
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = ?"),
                      {note, QLatin1String(c.partner)}),
                  c.onPartner)
            << "the note at its rate on the partner's account";
        EXPECT_EQ(taxRecord(supplier ? "ZQInputTax" : "ZQOutputTax", note), (std::pair<double, double>{11833.22, 828.22}))
            << "in baht at the note's rate";
        expectSound(c.name);
    }
}

// A note of a price ticked to lower its foreign bill takes off the partner's
// account what the bill's balance leaves at its rate, as a part received or
// paid does, not its own amount at the rate alone: once the rest is settled
// the account keeps nothing. The note's lines at the rate round a satang
// apart from that, which is the format's rounding.
//   bill: 1,070.00 at 35.1234 = 37,582.04 (35,123.40 + 2,458.64)
//   note: 107.00 (100.00 + 7.00 VAT) at 35.1234: 3,512.34 + 245.86 = 3,758.20 at
//     the rate alone; the bill's 963.00 left are 33,823.83 at it, so the note
//     takes 37,582.04 - 33,823.83 = 3,758.21 off the account, rounding 0.01
//   the rest at 35.50: 963.00 = 34,186.50; settles 33,823.83, the difference 362.67
TEST_P(ImporterExporterTrial21Windows, ANoteLoweringItsForeignBillTakesWhatTheBalanceLeavesAtTheRate)
{
    openingStock(QString::fromLatin1(kPump), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    opening = 100000;
    const struct {
        const char* name;
        bool supplier;
        quint32 command;
        const char* header;
        const char *currency, *partnerLine, *rounding, *profit;
    } cases[] = {
        {"the buyer's credit note", false, CBILLFrmInvCreditNote::kCommand, "ZQCreditNote", "USD", "1130 -3758.21", "5900 0.01", "362.67"},
        {"the maker's return note", true, CPOFrmStkRefund::kCommand, "ZQStkRefund", "EUR", "2110 3758.21", "4900 -0.01", "-362.67"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString partner = QString::fromLatin1(c.supplier ? kMaker : kBuyer);
        const QString billNo = bill(c.supplier, c.currency, "35.1234", "10", "100");
        ASSERT_FALSE(billNo.isEmpty());
        expectOwed(c.supplier, {1070, 37582.04, 0}, "the bill");
        const QString note = priceNote(c.command, c.header, partner, billNo, c.currency, "35.1234", "107.00", nullptr, true);
        ASSERT_FALSE(note.isEmpty());
        const QStringList lines = balancedVoucher(note);
        EXPECT_TRUE(lines.contains(QLatin1String(c.partnerLine))) << s(lines.join(QLatin1Char(',')));
        EXPECT_TRUE(lines.contains(QLatin1String(c.rounding))) << s(lines.join(QLatin1Char(',')));
        EXPECT_EQ(amount(c.supplier ? "ZQAPInvoice" : "ZQArInvoice", "BillBalance", billNo), 963) << "the bill lowered";
        expectOwed(c.supplier, {963, 33823.83, 0}, "the note");
        const QString rest = settleBills(c.supplier, c.currency, "35.50", {{billNo, QString()}}, "963.00", c.profit);
        ASSERT_FALSE(rest.isEmpty());
        expectOwed(c.supplier, {0, 0, 0}, "the rest settled");
    }
}

ZQ_INSTANTIATE_DB_TEST(ImporterExporterTrial21Windows);

} // namespace ZQImporterExporterTrial21
