// A trading firm's month in US dollars beyond the plain receipt and
// payment, every step through the main window on the sample company with
// several currencies on: a dollar customer pays a deposit, is invoiced with
// VAT at another rate and the deposit used, is credited for goods back and
// debited for a price raised, both notes in its dollars, and pays in two
// parts at two more rates; a dollar supplier is paid an advance at one rate,
// bills at another with the advance used and is paid the rest at a third.
// After every step each voucher balances, each partner's balance in dollars
// and at its documents' rates in baht equals its open documents and the
// control account, every VAT record is in baht at its document's rate, and
// the books check finds the books agreeing with themselves.
//
// By hand: scales (SCALE) cost 1,000.00 each; 100 on hand (100,000.00).
// VAT 7 % on top for both partners.
//   deposit from US-CUS: 500.00 USD at 35.00 in cash, no tax invoice
//     Dr 1110 17,500.00 = Cr 2150 17,500.00
//   credit invoice at 36.00: 10 at 100.00 USD = 1,000.00 + 70.00 VAT = 1,070.00 USD,
//     the deposit used: owed 570.00 USD = 20,520.00
//     Dr 1130 20,520.00 + Dr 2150 17,500.00 + Dr 5480 500.00 = Cr 4100 36,000.00 + Cr 2160 2,520.00
//     tax record 36,000.00 + 2,520.00
//   credit note, 1 scale back at 100.00 USD + 7.00 VAT = 107.00 USD at the invoice's 36.00 = 3,852.00
//     Dr 4100 3,600.00 + Dr 2160 252.00 = Cr 1130 3,852.00 (and its cost back); tax record -3,600.00 - 252.00
//   debit note, the price raised by 50.00 USD + 3.50 VAT = 53.50 USD at 36.00 = 1,926.00
//     Dr 1130 1,926.00 = Cr 4100 1,800.00 + Cr 2160 126.00; tax record 1,800.00 + 126.00
//   owed 570.00 - 107.00 + 53.50 = 516.50 USD = 18,594.00
//   receipt at 36.50 of 300.00 USD of the invoice in cash: 10,950.00, settles 10,800.00, gain 150.00
//     Dr 1110 10,950.00 = Cr 1130 10,800.00 + Cr 4400 150.00; owed 216.50 USD = 7,794.00
//   the rest at 35.50: 270.00 + 53.50 - 107.00 = 216.50 USD = 7,685.75 in cash, loss 108.25
//     Dr 1110 7,685.75 + Dr 5480 108.25 = Cr 1130 7,794.00
//   advance to US-SUP: 1,000.00 USD at 35.50 in cash: Dr 1170 35,500.00 = Cr 1110 35,500.00
//   purchase at 36.00: 20 at 80.00 USD = 1,600.00 + 112.00 VAT = 1,712.00 USD, the advance
//     used: owed 712.00 USD = 25,632.00
//     Dr 1150 57,600.00 + Dr 1160 4,032.00 = Cr 2110 25,632.00 + Cr 1170 35,500.00 + Cr 4400 500.00
//   payment of the rest at 36.40: 712.00 USD = 25,916.80 in cash, loss 284.80
//     Dr 2110 25,632.00 + Dr 5480 284.80 = Cr 1110 25,916.80
// Output tax 2,394.00 = 2160; input tax 4,032.00 = 1160.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmArDeposit.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CBillFrmPromotion.h"
#include "CPOFrmInvCreditNote.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmReceiveEarnest.h"
#include "CPOFrmStkRefund.h"
#include "CZQProcess.h"
#include "ZQDayWindowTest.h"
#include "ZQDepositForm.h"
#include "ZQFormDriver.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"

#include <map>

namespace ZQTradingMonthTrial16 {

const char kScale[] = "SCALE";
const char kCustomer[] = "US-CUS";
const char kSupplier[] = "US-SUP";

class TradingMonthTrial16Windows : public ZQForeignMoneyDayTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kScale, "เครื่องชั่ง", "Scale", 3500, 1000);
        if (HasFatalFailure())
            return;
        AddDollarPartners(db);
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET OtherIncome = 1, IsReturnType = 0"));
    }

    // A partner's figures: what it owes (or is owed) in dollars, the same at
    // its documents' rates in baht (what its card keeps), and its deposits'
    // dollars left.
    struct Partner {
        double own, home, deposit;
    };
    // Every figure of a step against its hand figure and against the rows
    // it is built from.
    void expectFigures(const Partner& customer, const Partner& supplier, double scales, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        expectCustomerFigures(QString::fromLatin1(kCustomer), customer.own, customer.home, customer.deposit);
        EXPECT_EQ(ledger("1130"), customer.home) << "the receivable account";
        const QString p = QString::fromLatin1(kSupplier);
        EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {p}), supplier.home)
            << "the supplier's card, in baht at its bills' rates";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(BillBalance), 0) FROM ZQAPInvoice WHERE ApCode = ? AND IsCancel = 0"), {p}),
                  supplier.own)
            << "its bills left in dollars";
        {
            double home = 0;
            CQRowset rs(&db());
            EXPECT_TRUE(rs.Open(QStringLiteral("SELECT BillBalance, ExchangeRate FROM ZQAPInvoice WHERE ApCode = ? AND IsCancel = 0"), {p}));
            for (; !rs.IsEOF(); rs.FetchRow())
                home += ZQRound(rs.GetFieldValueDouble(1) * rs.GetFieldValueDouble(2), 2);
            EXPECT_EQ(ZQRound(home, 2), supplier.home) << "the same at their rates";
        }
        EXPECT_EQ(-ledger("2110"), supplier.home) << "the payable account";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(BillBalance), 0) FROM ZQAPDeposit WHERE ApCode = ? AND IsCancel = 0"), {p}),
                  supplier.deposit)
            << "its advances left";
        EXPECT_EQ(rebuiltByMoney(true, p), supplier.own) << "the supplier rebuilt";
        EXPECT_EQ(onHand(QString::fromLatin1(kScale)), scales);
        // Bought at 2,880.00 a scale: the day's documents are costed in
        // the day's order; the stock account follows (the opening stock
        // of 100,000.00 is on no voucher).
        if (scales <= 100)
            EXPECT_NEAR(stockValue(QString::fromLatin1(kScale)), scales * 1000, 0.005);
        EXPECT_NEAR(stockValue(QString::fromLatin1(kScale)), ledger("1150") + 100000, 0.005) << "the stock account";
        // The registers keep a credit note's (a return's) VAT as a figure of its own, given back.
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQOutputTax"
                                     " WHERE COALESCE(IsCancel, 0) = 0")),
                  -ledger("2160"))
            << "output tax against its records";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQInputTax"
                                     " WHERE COALESCE(IsCancel, 0) = 0")),
                  ledger("1160"))
            << "input tax against its records";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE IsCancel = 0")), 0) << "the trial balance";
    }
    // A credit bill in dollars at 36.00 of scales at the price, to the
    // customer (a sale) or from the supplier (a purchase under its tax
    // invoice), a deposit used on it (F8) where given; saved and closed.
    // Its number; what was left to pay on screen into net where asked.
    QString dollarBill(bool supplier, const char* qty, const char* price, const QString& deposit = QString(), double use = 0,
                       QString* net = nullptr, bool taxedDeposit = false)
    {
        using B = CBILLFrmBilling;
        using P = CPOFrmPurchase;
        CBaseFormView* f = nullptr;
        CBInputListWnd* g = nullptr;
        QString no;
        if (supplier) {
            auto* p = open<P>(P::kCommand);
            if (!p)
                return QString();
            f = p;
            g = p->Grid();
            no = drawNumber(p, P::IDC_DOCNO);
            ZQFormDriver::Choose(p->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
            typeInto(p, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
            typeSupplierTaxInvoice(p);
            chooseCode(p, P::IDC_CURRENCY, QStringLiteral("USD"));
            typeOver(p, P::IDC_EXCHANGE, QStringLiteral("36"));
        } else {
            auto* b = beginDollarSale(1, "36", no);
            if (!b)
                return QString();
            f = b;
            g = grid(b);
        }
        // Both forms' lines start item, name, warehouse, shelf, unit, quantity, price.
        static_assert(int(B::ColItem) == int(P::ColItem) && int(B::ColQty) == int(P::ColQty) && int(B::ColPrice) == int(P::ColPrice));
        static_assert(int(B::ColItem) == 0 && int(B::ColQty) == 5 && int(B::ColPrice) == 6);
        typeBillLine(g, QString::fromLatin1(kScale), QLatin1String(qty), QLatin1String(price), deposit, use, taxedDeposit);
        if (net)
            *net = f->GetDlgItemText(1412).trimmed();
        save(supplier ? "ZQAPInvoice" : "ZQArInvoice", no);
        close();
        return no;
    }
    // The promotion engine prices the lines; the scales are item group G1
    // and cost 3,300.00 at the price list's second level.
    void pricedByTheEngine()
    {
        CQDataSource& d = db();
        Run(d, QStringLiteral("UPDATE ZQConfigurations SET Promotionmode = 1"));
        Run(d, QStringLiteral("INSERT INTO ZQItemGroup (Code, Name) VALUES ('G1', 'Scales')"), {}, 1);
        Run(d, QStringLiteral("UPDATE ZQItem SET GroupCode = 'G1' WHERE Code = ?"), {QString::fromLatin1(kScale)}, 1);
        Run(d, QStringLiteral("UPDATE ZQPriceList SET SalePrice2 = 3300 WHERE ItemCode = ?"), {QString::fromLatin1(kScale)}, 2);
    }
    // A special price of the scales from a quantity on (a promotion of
    // type 2), defined on the promotion window, saved and closed.
    void specialPrice(const char* code, const char* description, const char* from, const char* price)
    {
        auto* f = beginPromotion(code, description, 2);
        ASSERT_NE(f, nullptr);
        typeCell(f->Grid(2), 0, 0, QString::fromLatin1(kScale));
        typeCell(f->Grid(2), 3, 0, QLatin1String(from));
        typeCell(f->Grid(2), 4, 0, QStringLiteral("999"));
        typeCell(f->Grid(2), 5, 0, QLatin1String(price));
        bar(ZQRecCmd::Save);
        close();
    }
    // A new sale to the dollar customer (0 in cash, 1 on credit) in dollars
    // at the rate, its number drawn in group IV into no; the form.
    CBILLFrmBilling* beginDollarSale(int saleType, const char* rate, QString& no)
    {
        using B = CBILLFrmBilling;
        auto* b = open<B>(B::kCommand);
        if (!b)
            return nullptr;
        ZQFormDriver::Choose(b->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), saleType);
        no = drawNumber(b, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(b, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        chooseCode(b, B::IDC_CURRENCY, QStringLiteral("USD"));
        typeOver(b, B::IDC_EXCHANGE, QLatin1String(rate));
        return b;
    }
    // A receipt from the customer in dollars at the rate, the documents
    // typed into its rows, each taken whole unless a part is given for the
    // first; what the form shows to receive, the exchange result, and the
    // money in cash. Its number.
    QString dollarReceipt(const QString& rate, const QStringList& docs, const QString& part, const char* shown, const char* profit)
    {
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        if (!f)
            return QString();
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(kCustomer));
        chooseCode(f, R::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, R::IDC_EXCHANGERATE, rate);
        for (int row = 0; row < docs.size(); ++row) {
            typeCell(grid(f, R::IDC_GRID), R::ColDocNo, row, docs[row]);
            EXPECT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, row).trimmed(), docs[row]) << told();
        }
        if (!part.isEmpty())
            typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, part);
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_RECEIPT).trimmed()), shown) << told();
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_PROFIT).trimmed()), profit) << told();
        answerCash(QString::fromLatin1(shown).remove(QLatin1Char(',')));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        return no;
    }
};

TEST_P(TradingMonthTrial16Windows, ADollarCustomersDepositInvoiceNotesAndPartReceiptsAtNewRatesKeepTheirVatInBahtAtEachDocumentsRate)
{
    openingStock(QString::fromLatin1(kScale), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    expectFigures({0, 0, 0}, {0, 0, 0}, 100, "the opening stock");

    // --- the customer's deposit ---
    const QString deposit = dollarDeposit(false, QStringLiteral("35"), QStringLiteral("500"));
    ASSERT_FALSE(deposit.isEmpty());
    EXPECT_EQ(balancedVoucher(deposit), (QStringList{"1110 17500.00", "2150 -17500.00"})) << told();
    expectFigures({0, 0, 500}, {0, 0, 0}, 100, "the customer's deposit");

    // --- the credit invoice at 36.00 using the deposit ---
    QString invoice;
    {
        SCOPED_TRACE("dollar invoice");
        QString net;
        invoice = dollarBill(false, "10", "100", deposit, 500, &net);
        ASSERT_FALSE(invoice.isEmpty());
        EXPECT_EQ(s(net), "570.00") << "what is left to pay";
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 570) << told();
        EXPECT_EQ(amount("ZQArInvoice", "ExchangeProfit", invoice), -500);
        EXPECT_EQ(balancedVoucher(invoice), (QStringList{"1130 20520.00", "1150 -10000.00", "2150 17500.00", "2160 -2520.00",
                                                         "4100 -36000.00", "5100 10000.00", "5480 500.00"}))
            << told();
        EXPECT_EQ(taxRecord("ZQOutputTax", invoice), (std::pair<double, double>{36000, 2520})) << "in baht at the invoice's rate";
        expectFigures({570, 20520, 0}, {0, 0, 0}, 90, "the dollar invoice");
    }

    // --- the credit note: a scale back ---
    QString credit;
    {
        SCOPED_TRACE("dollar credit note");
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(n, nullptr);
        credit = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kScale));
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("1"));
        EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "100.00") << "the invoice's price in dollars; " << told();
        save("ZQCreditNote", credit);
        close();
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT CurrencyCode FROM ZQCreditNote WHERE DocNo = ?"), {credit}).trimmed()), "USD");
        EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", credit), 107) << told();
        EXPECT_EQ(amount("ZQCreditNote", "ExchangeRate", credit), 36);
        EXPECT_EQ(balancedVoucher(credit), (QStringList{"1130 -3852.00", "1150 1000.00", "2160 252.00", "4100 3600.00", "5100 -1000.00"}))
            << told();
        EXPECT_EQ(taxRecord("ZQOutputTax", credit), (std::pair<double, double>{3600, 252})) << "in baht at the note's rate, given back";
        expectFigures({463, 16668, 0}, {0, 0, 0}, 91, "the dollar credit note");
    }

    // --- the debit note: the price raised by 50.00 USD ---
    QString debit;
    {
        SCOPED_TRACE("dollar debit note");
        using N = ZQNoteForm;
        auto* n = qobject_cast<N*>(open(CBILLFrmArDeposit::kCommand));
        ASSERT_NE(n, nullptr);
        debit = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        ZQFormDriver::Choose(n->GetDlgItemT<CBMergeEdit>(n->Kind().noteTypeId), 1); // the price was wrong
        settle();
        typeCell(n->InvoiceGrid(), N::InvNo, 0, invoice);
        typeCell(n->InvoiceGrid(), N::InvDiff, 0, QStringLiteral("53.50"));
        EXPECT_EQ(s(n->GetDlgItemText(N::IDC_NET).trimmed()), "53.50") << told();
        save("ZQDebitNote1", debit);
        close();
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT CurrencyCode FROM ZQDebitNote1 WHERE DocNo = ?"), {debit}).trimmed()), "USD")
            << "the invoice's money";
        EXPECT_EQ(amount("ZQDebitNote1", "NetDebtAmount", debit), 53.5) << told();
        EXPECT_EQ(amount("ZQDebitNote1", "ExchangeRate", debit), 36);
        EXPECT_EQ(balancedVoucher(debit), (QStringList{"1130 1926.00", "2160 -126.00", "4100 -1800.00"})) << told();
        EXPECT_EQ(taxRecord("ZQOutputTax", debit), (std::pair<double, double>{1800, 126})) << "in baht at the note's rate";
        expectFigures({516.5, 18594, 0}, {0, 0, 0}, 91, "the dollar debit note");
    }

    // --- 300.00 USD of the invoice received at 36.50 ---
    {
        SCOPED_TRACE("first receipt");
        const QString no = dollarReceipt(QStringLiteral("36.50"), {invoice}, QStringLiteral("300"), "300.00", "150.00");
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), 150) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 10950.00", "1130 -10800.00", "4400 -150.00"})) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 270);
        expectFigures({216.5, 7794, 0}, {0, 0, 0}, 91, "the first receipt");
    }

    // --- the rest at 35.50: the invoice and both notes ---
    {
        SCOPED_TRACE("second receipt");
        const QString no = dollarReceipt(QStringLiteral("35.50"), {invoice, debit, credit}, QString(), "216.50", "-108.25");
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), -108.25) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 7685.75", "1130 -7794.00", "5480 108.25"})) << told();
        for (const auto& [table, doc] : {std::pair{"ZQArInvoice", invoice}, std::pair{"ZQDebitNote1", debit}, std::pair{"ZQCreditNote", credit}})
            EXPECT_EQ(amount(table, "BillBalance", doc), 0) << table;
        expectFigures({0, 0, 0}, {0, 0, 0}, 91, "the second receipt");
    }

    // --- the supplier's advance, its bill at another rate, the rest at a third ---
    const QString advance = dollarDeposit(true, QStringLiteral("35.50"), QStringLiteral("1000"));
    ASSERT_FALSE(advance.isEmpty());
    EXPECT_EQ(balancedVoucher(advance), (QStringList{"1110 -35500.00", "1170 35500.00"})) << told();
    expectFigures({0, 0, 0}, {0, 0, 1000}, 91, "the advance");
    QString purchase;
    {
        SCOPED_TRACE("dollar purchase");
        purchase = dollarBill(true, "20", "80", advance, 1000);
        ASSERT_FALSE(purchase.isEmpty());
        EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", purchase), 712) << told();
        EXPECT_EQ(balancedVoucher(purchase),
                  (QStringList{"1150 57600.00", "1160 4032.00", "1170 -35500.00", "2110 -25632.00", "4400 -500.00"}))
            << told();
        EXPECT_EQ(taxRecord("ZQInputTax", purchase), (std::pair<double, double>{57600, 4032})) << "in baht at the bill's rate";
        expectFigures({0, 0, 0}, {712, 25632, 0}, 111, "the dollar purchase");
    }
    {
        SCOPED_TRACE("payment of the rest");
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kSupplier));
        chooseCode(f, P::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, P::IDC_EXCHANGERATE, QStringLiteral("36.40"));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, purchase);
        EXPECT_EQ(s(f->GetDlgItemText(P::IDC_NETAMOUNT).trimmed()), "712.00") << "the bill's dollars left; " << told();
        answerCash(QStringLiteral("712"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", no);
        close();
        EXPECT_EQ(amount("ZQPayment", "ExchangeProfit", no), -284.8) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 -25916.80", "2110 25632.00", "5480 284.80"})) << told();
        expectFigures({0, 0, 0}, {0, 0, 0}, 111, "the payment");
    }

    // The month's ledger.
    const std::map<const char*, double> want = {{"1110", -25281.05}, {"1130", 0},      {"2150", 0},   {"1170", 0},
                                                {"2110", 0},         {"2160", -2394}, {"1160", 4032}, {"4400", -650},
                                                {"5480", 893.05},    {"4100", -34200}};
    for (const auto& [account, balance] : want)
        EXPECT_EQ(ledger(account), balance) << account;
}

// A note typed on its invoice rows alone, against a dollar bill at 36.00,
// on each of the four note forms: the first invoice gives the note of no
// money yet its dollars and rate, so the 10.70 USD typed (10.00 + 0.70
// VAT) is booked as 385.20 (360.00 + 25.20), not as 10.70 baht, and the
// partner's debt in dollars moves by 10.70.
TEST_P(TradingMonthTrial16Windows, ANoteTypedOnItsInvoiceRowsIsInTheInvoicesForeignMoneyAtItsRate)
{
    struct Case {
        const char* name;
        bool supplier, debit;
        quint32 command;
        const char* header;
        const char* taxTable;
    };
    const Case cases[] = {
        {"customer debit note", false, true, CBILLFrmArDeposit::kCommand, "ZQDebitNote1", "ZQOutputTax"},
        {"customer credit note of a price", false, false, CBILLFrmInvCreditNote::kCommand, "ZQCreditNote", "ZQOutputTax"},
        {"supplier debit note", true, true, CPOFrmInvCreditNote::kCommand, "ZQDebitNote2", "ZQInputTax"},
        {"supplier return note of a price", true, false, CPOFrmStkRefund::kCommand, "ZQStkRefund", "ZQInputTax"},
    };
    openingStock(QString::fromLatin1(kScale), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dollar bill: one scale at 100.00 USD (bought at 80.00) + VAT, at 36.00.
        const QString bill = dollarBill(c.supplier, "1", c.supplier ? "80" : "100");
        ASSERT_FALSE(bill.isEmpty());
        const char* debts = c.supplier ? "ZQAP" : "ZQAR";
        const QString partner = QString::fromLatin1(c.supplier ? kSupplier : kCustomer);
        const double owed = sum(QStringLiteral("SELECT DebtAmount FROM %1 WHERE Code = ?").arg(QLatin1String(debts)), {partner});

        using N = ZQNoteForm;
        auto* n = qobject_cast<N*>(open(c.command));
        ASSERT_NE(n, nullptr);
        const QString note = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, partner);
        if (c.supplier)
            typeInto(n, N::IDC_TAXNO, QLatin1String(c.debit ? "SD-" : "SR-") + note.right(4));
        ZQFormDriver::Choose(n->GetDlgItemT<CBMergeEdit>(n->Kind().noteTypeId), 1); // the price was wrong
        settle();
        typeCell(n->InvoiceGrid(), N::InvNo, 0, bill);
        typeCell(n->InvoiceGrid(), N::InvDiff, 0, QStringLiteral("10.70"));
        EXPECT_EQ(s(n->GetDlgItemText(N::IDC_NET).trimmed()), "10.70") << told();
        save(c.header, note);
        close();
        EXPECT_EQ(s(scalar(QStringLiteral("SELECT CurrencyCode FROM %1 WHERE DocNo = ?").arg(QLatin1String(c.header)), {note}).trimmed()),
                  "USD")
            << "the invoice's money";
        EXPECT_EQ(amount(c.header, "ExchangeRate", note), 36) << told();
        EXPECT_EQ(amount(c.header, "NetDebtAmount", note), 10.7);
        EXPECT_EQ(taxRecord(c.taxTable, note), (std::pair<double, double>{360, 25.2})) << "in baht at the invoice's rate";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) FROM ZQTransSub WHERE DocNo = ?"), {note}), 385.2)
            << "its voucher in baht; " << s(voucher(note).join(QLatin1String(" | ")));
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit - Credit), 0) FROM ZQTransSub WHERE DocNo = ?"), {note}), 0);
        EXPECT_EQ(sum(QStringLiteral("SELECT DebtAmount FROM %1 WHERE Code = ?").arg(QLatin1String(debts)), {partner}),
                  ZQRound(owed + (c.debit ? 385.2 : -385.2), 2))
            << "the debt, in baht, moves by the note's dollars at its rate";
        expectSound(std::string(c.name));
    }
}

// A deposit (an advance) in dollars under its own tax invoice, 100.00 USD +
// 7.00 VAT taken at 35.00, used on a dollar bill at 36.00: the deposit comes
// off before the bill's VAT and leaves its account at its own rate, its VAT
// stays in the register at 35.00 and the bill's VAT on the rest at 36.00; the
// rest settled at 36.50.
//   customer: deposit Dr 1110 3,745.00 = Cr 2150 3,500.00 + Cr 2160 245.00
//     sale 10 at 100.00 USD less 100.00 = 900.00 + 63.00 VAT = 963.00 USD
//     Dr 1130 34,668.00 + Dr 2150 3,500.00 + Dr 5480 100.00 = Cr 4100 36,000.00 + Cr 2160 2,268.00
//     received at 36.50: 35,149.50, gain 481.50
//   supplier: advance Dr 1170 3,500.00 + Dr 1160 245.00 = Cr 1110 3,745.00
//     purchase 10 at 80.00 USD less 100.00 = 700.00 + 49.00 VAT = 749.00 USD
//     Dr 1150 28,800.00 + Dr 1160 1,764.00 = Cr 2110 26,964.00 + Cr 1170 3,500.00 + Cr 4400 100.00
//     paid at 36.50: 27,338.50, loss 374.50
TEST_P(TradingMonthTrial16Windows, ATaxedDollarDepositUsedAtAnotherRateKeepsItsVatAtItsOwnRateAndTheBillsVatAtTheBills)
{
    struct Case {
        const char* name;
        bool supplier;
        const char* price;
        QStringList depositLines, billLines, settleLines;
        double net, billBase, billVat;
        const char* settled;
        double profit;
    };
    const Case cases[] = {
        {"customer", false, "100", {"1110 3745.00", "2150 -3500.00", "2160 -245.00"},
         {"1130 34668.00", "1150 -10000.00", "2150 3500.00", "2160 -2268.00", "4100 -36000.00", "5100 10000.00", "5480 100.00"},
         {"1110 35149.50", "1130 -34668.00", "4400 -481.50"}, 963, 32400, 2268, "963.00", 481.5},
        {"supplier", true, "80", {"1110 -3745.00", "1160 245.00", "1170 3500.00"},
         {"1150 28800.00", "1160 1764.00", "1170 -3500.00", "2110 -26964.00", "4400 -100.00"},
         {"1110 -27338.50", "2110 26964.00", "5480 374.50"}, 749, 25200, 1764, "749.00", -374.5},
    };
    openingStock(QString::fromLatin1(kScale), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* taxTable = c.supplier ? "ZQInputTax" : "ZQOutputTax";
        const QString deposit = dollarDeposit(c.supplier, QStringLiteral("35"), QStringLiteral("100"), true);
        ASSERT_FALSE(deposit.isEmpty());
        EXPECT_EQ(balancedVoucher(deposit), c.depositLines) << told();
        EXPECT_EQ(taxRecord(taxTable, deposit), (std::pair<double, double>{3500, 245})) << "the deposit's VAT at its rate";
        expectSound("the taxed deposit");

        QString net;
        const QString bill = dollarBill(c.supplier, "10", c.price, deposit, 100, &net, true);
        ASSERT_FALSE(bill.isEmpty());
        EXPECT_EQ(MoneyValue(net, 2), c.net) << "what is left to pay";
        const char* header = c.supplier ? "ZQAPInvoice" : "ZQArInvoice";
        EXPECT_EQ(amount(header, "BillBalance", bill), c.net) << told();
        EXPECT_EQ(balancedVoucher(bill), c.billLines) << told();
        EXPECT_EQ(taxRecord(taxTable, bill), (std::pair<double, double>{c.billBase, c.billVat})) << "the rest's VAT at the bill's rate";
        EXPECT_EQ(amount(c.supplier ? "ZQAPDeposit" : "ZQARDeposit", "BillBalance", deposit), 0);
        expectSound("the bill using the taxed deposit");

        QString no;
        if (c.supplier) {
            using P = CAPFrmApPayment1View;
            auto* f = open<P>(33092);
            ASSERT_NE(f, nullptr);
            no = drawNumber(f, P::IDC_DOCNO);
            typeInto(f, P::IDC_APCODE, QString::fromLatin1(kSupplier));
            chooseCode(f, P::IDC_CURRENCY, QStringLiteral("USD"));
            typeInto(f, P::IDC_EXCHANGERATE, QStringLiteral("36.50"));
            typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, bill);
            EXPECT_EQ(s(f->GetDlgItemText(P::IDC_NETAMOUNT).trimmed()), c.settled) << told();
            answerCash(QLatin1String(c.settled));
            key(Qt::Key_F7);
            EXPECT_TRUE(ui().AllAnswersUsed()) << told();
            save("ZQPayment", no);
            close();
        } else {
            no = dollarReceipt(QStringLiteral("36.50"), {bill}, QString(), c.settled, c.profit > 0 ? "481.50" : "-374.50");
            ASSERT_FALSE(no.isEmpty());
        }
        EXPECT_EQ(amount(c.supplier ? "ZQPayment" : "ZQReceipt1", "ExchangeProfit", no), c.profit) << told();
        EXPECT_EQ(balancedVoucher(no), c.settleLines) << told();
        EXPECT_EQ(amount(header, "BillBalance", bill), 0);
        expectSound("the rest settled");
    }
    // Each VAT at the rate of the document that holds it: 245.00 + 2,268.00 out, 245.00 + 1,764.00 in.
    EXPECT_EQ(ledger("2160"), -2513);
    EXPECT_EQ(ledger("1160"), 2009);
    for (const char* account : {"1130", "2110", "2150", "1170"})
        EXPECT_EQ(ledger(account), 0) << account;
}

// Prices as the clerk types a line: the customer's price level on the
// price list, the wholesale group's own sheet, and the promotions the
// promotion window defines (a special price from ten pieces, five percent
// off the item group), on a credit invoice, a cash sale and a dollar invoice.
// Where the window keeps what the clerk may not expect (a discount the new
// price does not give, a baht table's figure on a dollar bill) its status
// line says so.
//   price list: SCALE 3,500.00 at level 1, 3,300.00 at level 2
//   TH-L2 (level 2), 2 scales on credit: 3,300.00 less the group's 5 % = 6,270.00 + 438.90 VAT
//     the quantity changed to 12: the special price 3,000.00; the 5 % kept, named and cleared:
//     36,000.00 + 2,520.00 VAT
//   TH-WS (group WS, its sheet 3,200.00 in cash; the sheet ends the lookup), 4 scales in cash:
//     12,800.00 + 896.00 VAT
//   US-CUS at 35.00: 3,500.00 proposed as dollars and named; 100.00 USD typed less 5 %
//     = 95.00 + 6.65 VAT = 101.65 USD = 3,557.75; tax record 3,325.00 + 232.75
TEST_P(TradingMonthTrial16Windows, PriceLevelsGroupSheetsAndPromotionsPriceTheLinesOfInvoicesAndCashSales)
{
    CQDataSource& d = db();
    pricedByTheEngine();
    // The clerk may change a line's discount.
    Run(d, QStringLiteral("UPDATE ZQConfigurations SET DetailDiscount = 1"));
    Run(d, QStringLiteral("INSERT INTO ZQARGroup (Code, Name) VALUES ('WS', 'Wholesale')"), {}, 1);
    Run(d, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                          " EarnestAmount, PriceLevel, GroupCode) VALUES ('TH-L2', 'Level Two Co.', 'Level Two Co.', 1, 30, 0, 0, 0, 0, 2, ''),"
                          " ('TH-WS', 'Wholesale Mart', 'Wholesale Mart', 1, 30, 0, 0, 0, 0, 1, 'WS')"),
        {}, 2);
    Run(d, QStringLiteral("INSERT INTO ZQArPriceList (ArGroupCode, ItemCode, UnitCode, FromQty, ToQty, PriceAmount1, PriceAmount5, LineNumber)"
                          " VALUES ('WS', ?, 'PCS', 0, 999999, 3200, 3250, 1)"),
        {QString::fromLatin1(kScale)}, 1);
    openingStock(QString::fromLatin1(kScale), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());

    // --- the promotions, defined on their window ---
    {
        SCOPED_TRACE("promotions");
        specialPrice("PM-TEN", "Ten scales or more", "10", "3000");
        auto* f = beginPromotion("PM-GRP", "Scales five percent off", 4);
        ASSERT_NE(f, nullptr);
        typeCell(f->Grid(4), 0, 0, QStringLiteral("G1"));
        typeCell(f->Grid(4), 2, 0, QStringLiteral("1"));
        typeCell(f->Grid(4), 3, 0, QStringLiteral("999"));
        typeCell(f->Grid(4), 5, 0, QStringLiteral("5%"));
        bar(ZQRecCmd::Save);
        close();
        EXPECT_EQ(count(QStringLiteral("zqpromotionSub"), QStringLiteral("Code = 'PM-TEN' AND ItemCode = ? AND promotiontype = 2"),
                        {QString::fromLatin1(kScale)}),
                  1)
            << told();
        EXPECT_EQ(count(QStringLiteral("zqpromotionSub"), QStringLiteral("Code = 'PM-GRP' AND itemgroup = 'G1' AND promotiontype = 4")), 1)
            << told();
    }

    using B = CBILLFrmBilling;
    // --- a credit invoice to the level-two customer ---
    {
        SCOPED_TRACE("level two on credit");
        QString no;
        auto* f = beginSale(1, "TH-L2", 0, no);
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kScale));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("2"));
        EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), "3,300.00") << "the customer's level; " << told();
        EXPECT_EQ(s(grid(f)->GetData(B::ColDiscount, 0).trimmed()), "5%") << "the group's promotion";
        EXPECT_EQ(s(grid(f)->GetData(B::ColAmount, 0).trimmed()), "6,270.00");
        // From ten the special price: it gives no discount, and the line
        // keeps the one it had, which the status line names for the clerk
        // to clear.
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("12"));
        EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), "3,000.00") << "the special price from ten; " << told();
        EXPECT_EQ(s(grid(f)->GetData(B::ColDiscount, 0).trimmed()), "5%");
        EXPECT_EQ(frame()->StatusBarText(),
                  ZQRes("PRICE_KEEPS_LINE_DISCOUNT").arg(1).arg(QString::fromLatin1(kScale), QStringLiteral("3,000.00"), QStringLiteral("5%")))
            << s(frame()->StatusBarText());
        typeCell(grid(f), B::ColDiscount, 0, QStringLiteral(" "));
        EXPECT_EQ(s(grid(f)->GetData(B::ColDiscount, 0).trimmed()), "") << told();
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_NET).trimmed()), "38,520.00") << told();
        save("ZQArInvoice", no);
        close();
        EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", no), 36000) << told();
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", no), 2520);
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{36000, 2520}));
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1130 38520.00", "1150 -12000.00", "2160 -2520.00", "4100 -36000.00", "5100 12000.00"}))
            << told();
        expectSound("level two on credit");
    }
    // --- a cash sale to the wholesale group ---
    {
        SCOPED_TRACE("wholesale in cash");
        QString no;
        auto* f = typeCashSale("TH-WS", kScale, QStringLiteral("4"), no, QStringLiteral("IV"));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), "3,200.00") << "the group's sheet in cash; " << told();
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_NET).trimmed()), "13,696.00") << told();
        answerCash(QStringLiteral("13696"));
        key(Qt::Key_F7);
        save("ZQArInvoice", no);
        close();
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{12800, 896})) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 13696.00", "1150 -4000.00", "2160 -896.00", "4100 -12800.00", "5100 4000.00"}))
            << told();
        expectSound("wholesale in cash");
    }
    // --- a dollar invoice: the list's baht price ---
    {
        SCOPED_TRACE("dollar invoice priced");
        QString no;
        auto* f = beginDollarSale(1, "35", no);
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kScale));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
        // The price tables keep no money: their 3,500.00 is proposed as it
        // stands, and the status line says so for the clerk to type the
        // dollar price.
        EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), "3,500.00") << told();
        EXPECT_EQ(frame()->StatusBarText(),
                  ZQRes("PRICE_TABLES_IN_BILL_MONEY").arg(1).arg(QStringLiteral("3,500.00"), QStringLiteral("USD"), QStringLiteral("35.0000")))
            << s(frame()->StatusBarText());
        // The item group's five percent holds for any customer.
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("100"));
        EXPECT_EQ(s(grid(f)->GetData(B::ColDiscount, 0).trimmed()), "5%");
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_NET).trimmed()), "101.65") << told();
        save("ZQArInvoice", no);
        close();
        EXPECT_EQ(amount("ZQArInvoice", "HomeAmount", no), 3557.75) << told();
        EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{3325, 232.75})) << "in baht at the invoice's rate";
        expectSound("the dollar invoice");
    }
}

// A promotion of an item group that names a price level (level 2 for the
// scales, no discount): the sales documents take only such a promotion's
// discount, so the line stays at the customer's own level; the promotion
// window says so when it saves, naming the group.
TEST_P(TradingMonthTrial16Windows, AnItemGroupsPromotionOfAPriceLevelIsToldAtItsSaveThatItPricesNoLine)
{
    CQDataSource& d = db();
    pricedByTheEngine();
    Run(d, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                          " EarnestAmount, PriceLevel) VALUES ('TH-L1', 'Level One Co.', 'Level One Co.', 1, 30, 0, 0, 0, 0, 1)"),
        {}, 1);
    openingStock(QString::fromLatin1(kScale), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    {
        SCOPED_TRACE("the promotion of a level");
        auto* f = beginPromotion("PM-LVL", "Scales at the second level", 4);
        ASSERT_NE(f, nullptr);
        CBInputListWnd* g = f->Grid(4);
        typeCell(g, 0, 0, QStringLiteral("G1"));
        typeCell(g, 2, 0, QStringLiteral("1"));
        typeCell(g, 3, 0, QStringLiteral("999"));
        // The level chosen in its list: the second price, two entries below "all prices".
        g->setFocus();
        g->Select(4, 0);
        settle();
        QTest::keyClick(g, Qt::Key_F2);
        settle();
        ASSERT_NE(g->ActiveEditor(), nullptr) << told();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(g->ActiveEditor(), Qt::Key_Down);
        QTest::keyClick(g->ActiveEditor(), Qt::Key_Return);
        settle();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(frame()->StatusBarText(),
                  ZQRes("SAVE_COMPLETE") + QStringLiteral("  ") + ZQRes("PROMOTION_LEVEL_NOT_PRICED").arg(QStringLiteral("G1")))
            << s(frame()->StatusBarText());
        close();
        EXPECT_EQ(sum(QStringLiteral("SELECT Pricelevel FROM zqpromotionSub WHERE Code = 'PM-LVL' AND itemgroup = 'G1'")), 2) << told();
    }
    {
        SCOPED_TRACE("a sale of the group");
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(1, "TH-L1", 0, no);
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kScale));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("2"));
        EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), "3,500.00") << "the customer's own level; " << told();
        EXPECT_EQ(s(grid(f)->GetData(B::ColDiscount, 0).trimmed()), "");
        save("ZQArInvoice", no);
        close();
        EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", no), 7000) << told();
        expectSound("a sale of the group");
    }
}

// A cash sale in dollars priced by a promotion's special price: the
// promotion's figure is proposed as dollars as it stands, and the status
// line says so; the money taken in dollars, the VAT kept in baht at the
// sale's rate.
//   PM-TWO: from 2 scales at 95.00; 2 scales at 35.00: 190.00 + 13.30 VAT = 203.30 USD
//     Dr 1110 7,115.50 = Cr 4100 6,650.00 + Cr 2160 465.50; tax record 6,650.00 + 465.50
TEST_P(TradingMonthTrial16Windows, ADollarCashSaleAtAPromotionsPriceTakesItsMoneyInDollarsAndItsVatInBaht)
{
    pricedByTheEngine();
    openingStock(QString::fromLatin1(kScale), 100, 1000);
    ASSERT_FALSE(HasFatalFailure());
    specialPrice("PM-TWO", "Two scales or more", "2", "95");
    ASSERT_FALSE(HasFatalFailure());
    using B = CBILLFrmBilling;
    QString no;
    auto* f = beginDollarSale(0, "35", no);
    ASSERT_NE(f, nullptr);
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kScale));
    typeCell(grid(f), B::ColQty, 0, QStringLiteral("2"));
    EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), "95.00") << "the promotion's price; " << told();
    EXPECT_EQ(frame()->StatusBarText(),
              ZQRes("PRICE_TABLES_IN_BILL_MONEY").arg(1).arg(QStringLiteral("95.00"), QStringLiteral("USD"), QStringLiteral("35.0000")))
        << s(frame()->StatusBarText());
    EXPECT_EQ(s(f->GetDlgItemText(B::IDC_NET).trimmed()), "203.30") << told();
    answerCash(QStringLiteral("203.30"));
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQArInvoice", no);
    close();
    EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", no), 203.3) << told();
    EXPECT_EQ(amount("ZQArInvoice", "HomeAmount", no), 7115.5);
    EXPECT_EQ(taxRecord("ZQOutputTax", no), (std::pair<double, double>{6650, 465.5})) << "in baht at the sale's rate";
    EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 7115.50", "1150 -2000.00", "2160 -465.50", "4100 -6650.00", "5100 2000.00"}))
        << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(PayAmount), 0) FROM ZQRecMoney WHERE DocNo = ?"), {no}), 203.3)
        << "the money taken, in dollars";
    expectSound("the dollar cash sale");
}

ZQ_INSTANTIATE_DB_TEST(TradingMonthTrial16Windows);

} // namespace ZQTradingMonthTrial16
