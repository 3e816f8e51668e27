// Deposits in US dollars used (F8) on dollar bills at another rate than they
// were taken at, every step through the main window on the sample company
// with several currencies on, both sides: a deposit is cleared off its account
// at what its own voucher put there, at its own rate, and what the bill's rate
// makes of it beside that is exchange gain or loss, on the accounts the
// receipts and payments book theirs (4400 gain, 5480 loss). After every step
// the voucher balances and the books agree.
//
// By hand: 2 of the day's item at 1,000.00 USD (sold) or 800.00 USD (bought),
// VAT 7 % added; a deposit of 1,000.00 USD without a tax invoice.
//   sale at 36.00, deposit at 35.50: 2,000 + VAT 140 = 2,140 - 1,000 = 1,140 USD
//     Dr 1130 41,040.00 + Dr 2150 35,500.00 + Dr 5480 500.00
//       = Cr 4100 72,000.00 + Cr 2160 5,040.00
//   sale at 35.50, deposit at 36.00 (cash): 1,140 USD = 40,470.00 in cash
//     Dr 1110 40,470.00 + Dr 2150 36,000.00 = Cr 4100 71,000.00 + Cr 2160 4,970.00 + Cr 4400 500.00
//   purchase at 36.00, deposit at 35.50: 1,600 + VAT 112 = 1,712 - 1,000 = 712 USD
//     Dr 1150 57,600.00 + Dr 1160 4,032.00
//       = Cr 2110 25,632.00 + Cr 1170 35,500.00 + Cr 4400 500.00
//   purchase at 35.50, deposit at 36.00: Dr 1150 56,800.00 + Dr 1160 3,976.00 + Dr 5480 500.00
//       = Cr 2110 25,276.00 + Cr 1170 36,000.00

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CARFrmZqpaybill1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CPOFrmGoodsReceive.h"
#include "CPOFrmInvoiceReceive.h"
#include "CPOFrmPurchase.h"
#include "CPOFrmReceiveEarnest.h"
#include "CPOFrmStkRefund.h"
#include "ZQDayWindowTest.h"
#include "ZQDepositForm.h"
#include "ZQFormDriver.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQSchema.h"

#include <QRegularExpression>
#include <type_traits>

namespace {

const char kCustomer[] = "US-CUS";
const char kSupplier[] = "US-SUP";
const char kItem[] = "DAY-4";

// A deposit of 1,000.00 USD at one rate used whole on a bill at another.
struct DollarDepositCase {
    const char* name;
    bool supplier, credit;
    const char *depositRate, *billRate;
    double net, profit; // left to pay in dollars; the exchange result in baht (above 0 a gain)
    QStringList lines;  // the voucher on the accounts a bill with a deposit moves
};

class ForeignDepositWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kItem, "เครื่องชั่งดิจิทัล", "Digital scale", 1000, 600);
        if (HasFatalFailure())
            return;
        AddDollarPartners(db);
    }

    // A deposit of 1,000.00 USD at the rate, without a tax invoice, received
    // from the dollar customer (paid to the dollar supplier) in cash; or,
    // taxed, of 333.34 USD before VAT under its own tax invoice with VAT 7 %
    // on top (356.67 USD); its number.
    using ZQDayWindowTest::dollarDeposit;
    QString dollarDeposit(bool supplier, const QString& rate, bool taxed = false)
    {
        return dollarDeposit(supplier, rate, QLatin1String(taxed ? "333.34" : "1000"), taxed);
    }
    // A bill of 2 of the day's item in US dollars at the rate, credit or cash,
    // typed to use the whole deposit (F8), not saved; the form, its number in no.
    CBaseFormView* typeDollarBill(bool supplier, bool credit, const QString& rate, const QString& deposit, QString& no)
    {
        CBaseFormView* f = nullptr;
        if (supplier) {
            using P = CPOFrmPurchase;
            auto* p = open<P>(P::kCommand);
            if (!p)
                return nullptr;
            f = p;
            no = drawNumber(p, P::IDC_DOCNO);
            ZQFormDriver::Choose(p->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), credit ? 1 : 0);
            typeInto(p, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
            typeSupplierTaxInvoice(p);
            chooseCode(p, P::IDC_CURRENCY, QStringLiteral("USD"));
            typeOver(p, P::IDC_EXCHANGE, rate);
            typeCell(p->Grid(), P::ColItem, 0, QString::fromLatin1(kItem));
            typeCell(p->Grid(), P::ColQty, 0, QStringLiteral("2"));
            typeCell(p->Grid(), P::ColPrice, 0, QStringLiteral("800"));
            answerDepositUse(deposit, false, 1000);
            p->Grid()->Select(P::ColItem, 0);
        } else {
            using B = CBILLFrmBilling;
            auto* b = open<B>(B::kCommand);
            if (!b)
                return nullptr;
            f = b;
            ZQFormDriver::Choose(b->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), credit ? 1 : 0);
            no = drawNumber(b, B::IDC_DOCNO, QStringLiteral("IV"));
            typeInto(b, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
            chooseCode(b, B::IDC_CURRENCY, QStringLiteral("USD"));
            typeOver(b, B::IDC_EXCHANGE, rate);
            typeCell(grid(b), B::ColItem, 0, QString::fromLatin1(kItem));
            typeCell(grid(b), B::ColQty, 0, QStringLiteral("2"));
            typeCell(grid(b), B::ColPrice, 0, QStringLiteral("1000"));
            answerDepositUse(deposit, false, 1000);
            grid(b)->Select(B::ColItem, 0);
        }
        key(Qt::Key_F8);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        return f;
    }
    // The same bill saved (its cash, when cash, paid in full); its number.
    // The net left to pay shows on screen.
    QString dollarBill(bool supplier, bool credit, const QString& rate, const QString& deposit, double net)
    {
        QString no;
        CBaseFormView* f = typeDollarBill(supplier, credit, rate, deposit, no);
        if (!f)
            return QString();
        EXPECT_EQ(f->GetDlgItemText(1412).trimmed(), MoneyType(net, 2)) << "what is left to pay, on screen; " << told();
        ui().Clear();
        if (!credit) {
            answerCash(QString::number(net, 'f', 2));
            key(Qt::Key_F7);
        }
        save(supplier ? "ZQAPInvoice" : "ZQArInvoice", no);
        return no;
    }

    // The voucher's lines on the accounts a bill with a deposit moves (the
    // goods' cost left out).
    QStringList billLines(const QString& no)
    {
        QStringList lines;
        for (const QString& l : voucher(no))
            for (const char* account : {"1110 ", "1130 ", "1150 ", "1160 ", "1170 ", "2110 ", "2150 ", "2160 ", "4100 ", "4400 ", "5480 "})
                if (l.startsWith(QLatin1String(account)) && !(l.startsWith(QLatin1String("1150 ")) && l.contains(QLatin1Char('-'))))
                    lines << l;
        return lines;
    }
    double depositLeft(bool supplier, const QString& deposit)
    {
        return number(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(supplier ? "ZQAPDeposit" : "ZQARDeposit"), {deposit});
    }
    // What the documents leave on the deposit account (received from
    // customers, 2150; paid to suppliers, 1170): debits less credits.
    double onDepositAccount(bool supplier, const QStringList& docs)
    {
        QVariantList params{QLatin1String(supplier ? "1170" : "2150")};
        for (const QString& d : docs)
            params << d;
        return number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM ZQTransSub"
                                     " WHERE AccountCode = ? AND DocNo IN (%1)")
                          .arg(QStringList(docs.size(), QStringLiteral("?")).join(QLatin1String(", "))),
                      params);
    }
    void expectBalanced(const QString& no)
    {
        const double debit = number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) FROM ZQTransSub WHERE DocNo = ?"), {no});
        const double credit = number(QStringLiteral("SELECT COALESCE(SUM(Credit), 0) FROM ZQTransSub WHERE DocNo = ?"), {no});
        EXPECT_GT(debit, 0) << no.toStdString() << " has no voucher; " << told();
        EXPECT_NEAR(debit, credit, 0.005) << no.toStdString() << "'s voucher is out of balance";
    }
    // A credit sale to the dollar customer (a credit purchase from the dollar
    // supplier, under its tax invoice) of the day's item in US dollars at the
    // rate, saved; its number.
    QString creditDollarBill(bool supplier, const char* qty, const char* price, const char* rate)
    {
        QString no;
        if (supplier) {
            using P = CPOFrmPurchase;
            auto* p = open<P>(P::kCommand);
            if (!p)
                return QString();
            no = drawNumber(p, P::IDC_DOCNO);
            ZQFormDriver::Choose(p->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
            typeInto(p, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
            typeSupplierTaxInvoice(p);
            chooseCode(p, P::IDC_CURRENCY, QStringLiteral("USD"));
            typeOver(p, P::IDC_EXCHANGE, QLatin1String(rate));
            typeCell(p->Grid(), P::ColItem, 0, QString::fromLatin1(kItem));
            typeCell(p->Grid(), P::ColQty, 0, QLatin1String(qty));
            typeCell(p->Grid(), P::ColPrice, 0, QLatin1String(price));
        } else {
            using B = CBILLFrmBilling;
            auto* b = open<B>(B::kCommand);
            if (!b)
                return QString();
            ZQFormDriver::Choose(b->GetDlgItemT<CBMergeEdit>(B::IDC_SALETYPE), 1);
            no = drawNumber(b, B::IDC_DOCNO, QStringLiteral("IV"));
            typeInto(b, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
            chooseCode(b, B::IDC_CURRENCY, QStringLiteral("USD"));
            typeOver(b, B::IDC_EXCHANGE, QLatin1String(rate));
            typeCell(grid(b), B::ColItem, 0, QString::fromLatin1(kItem));
            typeCell(grid(b), B::ColQty, 0, QLatin1String(qty));
            typeCell(grid(b), B::ColPrice, 0, QLatin1String(price));
        }
        save(supplier ? "ZQAPInvoice" : "ZQArInvoice", no);
        close();
        return no;
    }
    // A dollar credit invoice of 2 at 250.00 USD + VAT 7 % = 535.00 USD at
    // 36.00, and a credit note taking 1 back, 267.50 USD, open (no receipt
    // took it yet); their numbers.
    void dollarInvoiceWithOpenNote(QString& invoice, QString& note)
    {
        openingStock();
        ASSERT_FALSE(HasFatalFailure());
        invoice = creditDollarBill(false, "2", "250", "36");
        ASSERT_NEAR(amount("ZQArInvoice", "BillBalance", invoice), 535, 0.005) << told();

        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(n, nullptr);
        note = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("1"));
        save("ZQCreditNote", note);
        close();
        ASSERT_NEAR(amount("ZQCreditNote", "BillBalance", note), 267.5, 0.005) << told();
        EXPECT_NEAR(amount("ZQArInvoice", "BillBalance", invoice), 535, 0.005) << "the note is open until a receipt takes it";
        expectSound("the dollar credit note");
    }
    // A receipt (a payment) in dollars at 36.00 of a bill with its open
    // note: the bill typed proposes its whole balance (whole) and the status
    // line names the note, what it takes off and how to take it; the note
    // typed on the next row, the total is what is owed (left), the line is
    // cleared, and the money is taken in cash; after the save neither is
    // owed. Where through is given, the bill is taken through that billing note.
    template <class F>
    void settleWithOpenNote(const QString& bill, const QString& note, const char* whole, const char* left, const QString& through = {})
    {
        constexpr bool supplier = std::is_same_v<F, CAPFrmApPayment1View>;
        auto* f = open<F>(supplier ? 33092 : 33148);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, F::IDC_DOCNO);
        int partner = 0, total = 0;
        if constexpr (supplier) {
            partner = F::IDC_APCODE;
            total = F::IDC_NETAMOUNT;
        } else {
            partner = F::IDC_ARCODE;
            total = F::IDC_RECEIPT;
        }
        typeInto(f, partner, QString::fromLatin1(supplier ? kSupplier : kCustomer));
        chooseCode(f, F::IDC_CURRENCY, QStringLiteral("USD"));
        typeInto(f, F::IDC_EXCHANGERATE, QStringLiteral("36"));
        CBInputListWnd* g = grid(f, F::IDC_GRID);
        typeCell(g, F::ColDocNo, 0, bill);
        ASSERT_EQ(g->GetData(F::ColDocNo, 0).trimmed(), bill) << told();
        if (!through.isEmpty())
            EXPECT_EQ(g->GetShadowData(1, 0).trimmed(), through) << "taken through the billing note";
        EXPECT_EQ(f->GetDlgItemText(total).trimmed(), QLatin1String(whole)) << "the bill's whole balance";
        const QString open = MoneyType(amount(supplier ? "ZQStkRefund" : "ZQCreditNote", "BillBalance", note), 2);
        EXPECT_EQ(frame()->StatusBarText(),
                  ZQRes(QLatin1String(supplier ? "PAYMENT_BILL_OPEN_RETURNNOTE" : "RECEIPT_INVOICE_OPEN_CREDITNOTE")).arg(bill, note, open))
            << frame()->StatusBarText().toStdString();
        typeCell(g, F::ColDocNo, 1, note);
        ASSERT_EQ(g->GetData(F::ColDocNo, 1).trimmed(), note) << told();
        EXPECT_EQ(f->GetDlgItemText(total).trimmed(), QLatin1String(left)) << "the bill less the note";
        EXPECT_TRUE(frame()->StatusBarText().isEmpty()) << frame()->StatusBarText().toStdString();
        answerCash(QString::fromLatin1(left).remove(QLatin1Char(',')));
        key(Qt::Key_F7);
        save(supplier ? "ZQPayment" : "ZQReceipt1", no);
        close();
        EXPECT_NEAR(amount(supplier ? "ZQAPInvoice" : "ZQArInvoice", "BillBalance", bill), 0, 0.005) << told();
        EXPECT_NEAR(amount(supplier ? "ZQStkRefund" : "ZQCreditNote", "BillBalance", note), 0, 0.005);
        expectSound(supplier ? "the payment with the note" : "the receipt with the note");
    }
    // The stock the sales take from, as the year began.
    void openingStock() { ZQDayWindowTest::openingStock(QString::fromLatin1(kItem), 20, 600); }

    // The deposit taken, used whole on the bill, and the bill deleted again.
    void useWhole(const DollarDepositCase& c)
    {
        SCOPED_TRACE(c.name);
        const QString deposit = dollarDeposit(c.supplier, QLatin1String(c.depositRate));
        ASSERT_FALSE(deposit.isEmpty());
        ASSERT_NEAR(depositLeft(c.supplier, deposit), 1000, 0.005) << told();
        const QString bill = dollarBill(c.supplier, c.credit, QLatin1String(c.billRate), deposit, c.net);
        ASSERT_FALSE(bill.isEmpty());
        close();
        const char* header = c.supplier ? "ZQAPInvoice" : "ZQArInvoice";
        const QString uses = QLatin1String(c.supplier ? "ZQAPDepositUse" : "ZQARDepositUse");
        EXPECT_NEAR(amount(header, "NetDebtAmount", bill), c.net, 0.005) << told();
        EXPECT_NEAR(amount(header, "ExchangeProfit", bill), c.profit, 0.005) << "the bill keeps the deposit's exchange result";
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(HomeAmount1) FROM %1 WHERE DocNo = ?").arg(uses), {bill}),
                    1000 * QString::fromLatin1(c.depositRate).toDouble(), 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(HomeAmount2) FROM %1 WHERE DocNo = ?").arg(uses), {bill}),
                    1000 * QString::fromLatin1(c.billRate).toDouble(), 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT SUM(ExchangeProfit) FROM %1 WHERE DocNo = ?").arg(uses), {bill}), c.profit, 0.005);
        EXPECT_NEAR(depositLeft(c.supplier, deposit), 0, 0.005);
        EXPECT_NEAR(onDepositAccount(c.supplier, {deposit, bill}), 0, 0.005)
            << "the deposit account keeps nothing of the deposit used";
        EXPECT_EQ(billLines(bill), c.lines) << told();
        expectBalanced(bill);
        expectSound("the dollar deposit used");

        // Found and saved again as it is, the bill keeps its deposit: what is
        // left to pay on screen, its net, its voucher.
        if (c.supplier)
            open<CPOFrmPurchase>(CPOFrmPurchase::kCommand);
        else
            open<CBILLFrmBilling>(CBILLFrmBilling::kCommand);
        find(bill);
        EXPECT_EQ(qobject_cast<CBaseFormView*>(activeView())->GetDlgItemText(1412).trimmed(), MoneyType(c.net, 2)) << told();
        save(header, bill);
        close();
        EXPECT_NEAR(amount(header, "NetDebtAmount", bill), c.net, 0.005) << told();
        EXPECT_NEAR(amount(header, "SumOfDeposit1", bill), 1000, 0.005);
        EXPECT_NEAR(amount(header, "ExchangeProfit", bill), c.profit, 0.005);
        EXPECT_NEAR(depositLeft(c.supplier, deposit), 0, 0.005);
        EXPECT_EQ(billLines(bill), c.lines) << told();
        expectBalanced(bill);
        expectSound("the bill with the dollar deposit saved again");

        // Deleted, the bill gives the deposit back whole.
        if (c.supplier)
            open<CPOFrmPurchase>(CPOFrmPurchase::kCommand);
        else
            open<CBILLFrmBilling>(CBILLFrmBilling::kCommand);
        find(bill);
        for (int i = 0; i < 3; ++i)
            ui().Answer(IDYES);
        bar(ZQRecCmd::Delete);
        EXPECT_EQ(count(QLatin1String(header), QStringLiteral("DocNo = ?"), {bill}), 0) << told();
        ui().Clear();
        close();
        EXPECT_NEAR(depositLeft(c.supplier, deposit), 1000, 0.005) << told();
        EXPECT_EQ(count(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ?"), {bill}), 0);
        expectSound("the bill deleted");
    }
};

const DollarDepositCase kCases[] = {
    {"credit sale at 36.00, deposit at 35.50", false, true, "35.50", "36", 1140, -500,
     {"1130 41040.00", "2150 35500.00", "2160 -5040.00", "4100 -72000.00", "5480 500.00"}},
    {"cash sale at 35.50, deposit at 36.00", false, false, "36", "35.50", 1140, 500,
     {"1110 40470.00", "2150 36000.00", "2160 -4970.00", "4100 -71000.00", "4400 -500.00"}},
    {"credit purchase at 36.00, deposit at 35.50", true, true, "35.50", "36", 712, 500,
     {"1150 57600.00", "1160 4032.00", "1170 -35500.00", "2110 -25632.00", "4400 -500.00"}},
    {"credit purchase at 35.50, deposit at 36.00", true, true, "36", "35.50", 712, -500,
     {"1150 56800.00", "1160 3976.00", "1170 -36000.00", "2110 -25276.00", "5480 500.00"}},
};

// The debt of dollar goods received at 36.00 set up on its own document,
// using a dollar deposit paid at 35.50: the goods received leave their account
// at the receipt's rate, the deposit its own at its rate, and the difference
// is the exchange gain.
//   Dr 2115 57,600.00 + Dr 1160 4,032.00 = Cr 2110 25,632.00 + Cr 1170 35,500.00 + Cr 4400 500.00
TEST_P(ForeignDepositWindows, ADollarDepositUsedOnTheDebtOfDollarGoodsReceivedBooksTheGain)
{
    const QString deposit = dollarDeposit(true, QStringLiteral("35.50"));
    ASSERT_FALSE(deposit.isEmpty());
    using GR = CPOFrmGoodsReceive;
    auto* r = open<GR>(GR::kCommand);
    ASSERT_NE(r, nullptr);
    const QString receipt = drawNumber(r, 1023);
    typeInto(r, GR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
    typeSupplierTaxInvoice(r);
    chooseCode(r, GR::IDC_CURRENCY, QStringLiteral("USD"));
    typeOver(r, GR::IDC_EXCHANGE, QStringLiteral("36"));
    typeCell(r->Grid(), GR::ColItem, 0, QString::fromLatin1(kItem));
    typeCell(r->Grid(), GR::ColQty, 0, QStringLiteral("2"));
    typeCell(r->Grid(), GR::ColPrice, 0, QStringLiteral("800"));
    save("ZQAPInvoice", receipt);
    close();
    expectSound("the dollar goods received");

    using IR = CPOFrmInvoiceReceive;
    auto* f = open<IR>(IR::kCommand);
    ASSERT_NE(f, nullptr);
    const QString bill = drawNumber(f, 1023);
    typeInto(f, IR::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
    typeSupplierTaxInvoice(f);
    AnswerPicker(ui(), {receipt});
    key(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(f->Grid()->GetRecordCount(), 1) << told();
    EXPECT_NEAR(MoneyValue(f->GetDlgItemText(IR::IDC_EXCHANGE), 9), 36, 0.000001) << "the receipt's rate";
    answerDepositUse(deposit, false, 1000);
    f->Grid()->Select(IR::ColItem, 0);
    key(Qt::Key_F8);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    EXPECT_EQ(f->GetDlgItemText(IR::IDC_NET).trimmed(), "712.00") << told();
    ui().Clear();
    save("ZQAPInvoice", bill);
    close();
    EXPECT_NEAR(amount("ZQAPInvoice", "ExchangeProfit", bill), 500, 0.005) << told();
    QStringList lines;
    for (const QString& l : voucher(bill))
        for (const char* account : {"1160 ", "1170 ", "2110 ", "2115 ", "4400 ", "5480 "})
            if (l.startsWith(QLatin1String(account)))
                lines << l;
    EXPECT_EQ(lines, (QStringList{"1160 4032.00", "1170 -35500.00", "2110 -25632.00", "2115 57600.00", "4400 -500.00"})) << told();
    expectBalanced(bill);
    EXPECT_NEAR(depositLeft(true, deposit), 0, 0.005);
    expectSound("the debt set up with the dollar deposit");

    // Found and saved again as it is, it keeps its deposit.
    f = open<IR>(IR::kCommand);
    ASSERT_NE(f, nullptr);
    find(bill);
    EXPECT_EQ(f->GetDlgItemText(IR::IDC_NET).trimmed(), "712.00") << told();
    save("ZQAPInvoice", bill);
    close();
    EXPECT_NEAR(amount("ZQAPInvoice", "NetDebtAmount", bill), 712, 0.005) << told();
    EXPECT_NEAR(amount("ZQAPInvoice", "ExchangeProfit", bill), 500, 0.005);
    EXPECT_NEAR(depositLeft(true, deposit), 0, 0.005);
    EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(Credit), 0) FROM ZQTransSub WHERE DocNo = ? AND AccountCode = '1170'"), {bill}),
                35500, 0.005)
        << told();
    expectBalanced(bill);
    expectSound("the debt set up with the dollar deposit saved again");
}

// The bill's rate typed again after the deposit was chosen (F8) at the rate
// it had then: the deposit's use is the bill's at the rate it is saved at,
// as the voucher takes it. A deposit at 36.00 on a purchase first at 35.50,
// then at 36.00, has no exchange result left, and the purchase keeps none.
TEST_P(ForeignDepositWindows, ABillsRateTypedAgainAfterItsDepositValuesTheDepositAtTheRateSaved)
{
    for (const bool supplier : {true, false}) {
        SCOPED_TRACE(supplier ? "purchase" : "sale");
        if (!supplier) {
            openingStock();
            ASSERT_FALSE(HasFatalFailure());
        }
        const QString deposit = dollarDeposit(supplier, QStringLiteral("36"));
        ASSERT_FALSE(deposit.isEmpty());
        QString bill;
        CBaseFormView* f = typeDollarBill(supplier, true, QStringLiteral("35.50"), deposit, bill);
        ASSERT_NE(f, nullptr);
        typeOver(f, 1171, QStringLiteral("36"));
        ui().Clear();
        save(supplier ? "ZQAPInvoice" : "ZQArInvoice", bill);
        close();
        const char* header = supplier ? "ZQAPInvoice" : "ZQArInvoice";
        const QString uses = QLatin1String(supplier ? "ZQAPDepositUse" : "ZQARDepositUse");
        EXPECT_NEAR(amount(header, "ExchangeRate", bill), 36, 0.000001) << told();
        EXPECT_NEAR(amount(header, "ExchangeProfit", bill), 0, 0.005) << "no exchange result is left at the bill's rate";
        EXPECT_NEAR(number(QStringLiteral("SELECT NewExchangeRate FROM %1 WHERE DocNo = ?").arg(uses), {bill}), 36, 0.000001);
        EXPECT_NEAR(number(QStringLiteral("SELECT HomeAmount2 FROM %1 WHERE DocNo = ?").arg(uses), {bill}), 36000, 0.005);
        EXPECT_NEAR(number(QStringLiteral("SELECT ExchangeProfit FROM %1 WHERE DocNo = ?").arg(uses), {bill}), 0, 0.005);
        const QStringList lines = billLines(bill);
        EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^(4400|5480) "))).isEmpty()) << lines.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(lines.contains(supplier ? QStringLiteral("1170 -36000.00") : QStringLiteral("2150 36000.00")))
            << lines.join(QLatin1Char(',')).toStdString();
        expectBalanced(bill);
        expectSound("the bill at the rate typed again");
    }
}

// A company made by an earlier version: its shipped credit formats take no
// deposit off its account (no line of condition 8), the bill formats book no
// exchange result of the deposits (no lines of conditions 18, 19, 12, 13),
// and the conditions' names lack the new ones; beside them a format of the
// company's own for credit sales, with no deposit line either. The log-on
// brings the company up to this version's schema, and with it the shipped
// formats, where the chart holds their accounts; the company's own format
// stays as it is.
class OldCompanyDepositWindows : public ForeignDepositWindows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        ForeignDepositWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code IN ('SLR01', 'SSR01', 'PUR01', 'PSR01', 'IRV01', 'IRN01')"
                           " AND Condition = 8"));
        Run(db, QStringLiteral("DELETE FROM ZQGLFormatSub WHERE (Code IN ('SLC01', 'SLR01', 'SSC01', 'SSR01', 'POS01') AND Condition IN (18, 19))"
                           " OR (Code IN ('PUC01', 'PUR01', 'PSC01', 'PSR01', 'IRV01', 'IRN01') AND Condition IN (12, 13))"));
        Run(db, QStringLiteral("DELETE FROM ZQGLCondition WHERE (FormatGroup IN (6, 14) AND (Name LIKE '18 =%' OR Name LIKE '19 =%'))"
                           " OR (FormatGroup IN (1, 2) AND (Name LIKE '12 =%' OR Name LIKE '13 =%'))"));
        // The bill formats without their rounding lines, nor the conditions' names.
        Run(db, QStringLiteral("DELETE FROM ZQGLFormatSub WHERE Code <> 'DEP01' AND Condition IN (90, 91)"));
        Run(db, QStringLiteral("DELETE FROM ZQGLCondition WHERE FormatGroup IN (1, 2, 6, 14) AND (Name LIKE '90 =%' OR Name LIKE '91 =%')"));
        // The company's own credit-sale format, not the default yet.
        Run(db, QStringLiteral("INSERT INTO ZQGLFormat (Code, Name, FormatGroup, GLBookCode, GLDescription, IsDefault)"
                           " SELECT 'OWN01', 'Own credit sales', FormatGroup, GLBookCode, GLDescription, 0 FROM ZQGLFormat WHERE Code = 'SLR01'"));
        Run(db, QStringLiteral("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)"
                           " SELECT 'OWN01', LineNumber, AccountCode, IsDebit, Condition FROM ZQGLFormatSub WHERE Code = 'SLR01'"));
        // The deposit notes' formats without their exchange lines, nor the conditions' names.
        Run(db, QStringLiteral("DELETE FROM ZQGLFormatSub WHERE (Code = 'SCE01' AND Condition IN (10, 11)) OR (Code = 'PRD01' AND Condition IN (6, 7))"));
        Run(db, QStringLiteral("DELETE FROM ZQGLCondition WHERE (FormatGroup = 7 AND (Name LIKE '10 =%' OR Name LIKE '11 =%'))"
                           " OR (FormatGroup = 3 AND (Name LIKE '6 =%' OR Name LIKE '7 =%'))"));
        // The upgrades of the formats not run yet.
        Run(db, QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module = 'ledger_migrations' AND Number IN (94, 102, 103)"));
    }
};

} // namespace

// A dollar deposit used whole on a dollar bill at another rate: the deposit
// account is cleared at the deposit's own baht, the difference is the
// exchange gain or loss, the voucher balances, and the deposit account holds
// nothing of the deposit once it is used.
TEST_P(ForeignDepositWindows, ADollarDepositUsedOnADollarBillAtAnotherRateLeavesItsAccountAtItsOwnRate)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& c : kCases)
        useWhole(c);
}

// The company made before: after the log-on its shipped credit formats take
// the deposits used off their accounts and book their exchange result, and a
// dollar deposit is used on a dollar credit sale and purchase as in a company
// made now; the company's own format is left alone, and a credit sale under it
// that uses a deposit is refused saying why, nothing of it kept.
TEST_P(OldCompanyDepositWindows, TheShippedCreditFormatsTakeTheDepositLineAtTheLogOnAndTheCompanysOwnAreLeftAlone)
{
    EXPECT_EQ(formatLines("SLR01"), (QStringList{"1130 Dr 1", "4100 Cr 2", "4100 Cr 9", "2160 Cr 3", "5100 Dr 11", "1150 Cr 11",
                                                 "2150 Dr 8", "4400 Cr 18", "5480 Dr 19", "5900 Dr 90", "4900 Cr 91"}));
    // Under the perpetual method the goods come onto the stock account at what
    // the stock engine gave them (14), a standard-cost item's variance beside
    // (15, 16), and a service bought with them on the services purchased (17).
    EXPECT_EQ(formatLines("PUR01"), (QStringList{"1150 Dr 14", "1160 Dr 2", "2110 Cr 3", "5360 Dr 15", "5360 Cr 16", "5250 Dr 17",
                                                 "1170 Cr 8", "4400 Cr 12", "5480 Dr 13", "5900 Dr 90", "4900 Cr 91"}));
    // The bills' formats and the supplier deposit's take the rounding of
    // their lines in home money, the company's own do not.
    for (const char* code : {"DPA01", "PUC01", "PSC01", "PSR01", "IRV01", "IRN01", "SLC01", "SSC01", "SSR01", "POS01"})
        EXPECT_EQ(formatLines(code).filter(QRegularExpression(QStringLiteral(" (90|91)$"))), (QStringList{"5900 Dr 90", "4900 Cr 91"})) << code;
    EXPECT_EQ(formatLines("OWN01").filter(QRegularExpression(QStringLiteral(" (90|91)$"))), QStringList()) << "the company's own";
    for (int group : {1, 2, 6, 14})
        EXPECT_EQ(count(QStringLiteral("ZQGLCondition"), QStringLiteral("FormatGroup = ? AND Name LIKE ?"),
                        {group, QStringLiteral("%ส่วนต่างปัดเศษ%")}),
                  2)
            << group;
    for (const char* code : {"SSR01", "IRV01", "IRN01", "PSR01"}) {
        const QStringList lines = formatLines(code);
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral(" 8$"))).size(), 1) << code;
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral(" (12|13|18|19)$"))).size(), 2) << code;
    }
    // The cash formats had their deposit line: they gain the exchange lines only.
    EXPECT_EQ(formatLines("SLC01").filter(QRegularExpression(QStringLiteral(" (8|18|19)$"))),
              (QStringList{"2150 Dr 8", "4400 Cr 18", "5480 Dr 19"}));
    EXPECT_EQ(formatLines("OWN01").filter(QRegularExpression(QStringLiteral(" (8|18|19)$"))), QStringList()) << "the company's own";
    for (int group : {1, 2, 6, 14})
        EXPECT_EQ(count(QStringLiteral("ZQGLCondition"), QStringLiteral("FormatGroup = ? AND Name LIKE ?"),
                        {group, QStringLiteral("%ของเงินมัดจำที่ใช้")}),
                  2)
            << group;

    // The notes giving deposits back gain their exchange lines, after their own.
    EXPECT_EQ(formatLines("SCE01"), (QStringList{"2150 Dr 2", "2150 Dr 8", "2160 Dr 3", "1130 Cr 1", "4400 Cr 10", "5480 Dr 11"}));
    EXPECT_EQ(formatLines("PRD01"), (QStringList{"2110 Dr 1", "1170 Cr 2", "1160 Cr 3", "1170 Cr 4", "4400 Cr 6", "5480 Dr 7"}));
    for (int group : {3, 7})
        EXPECT_EQ(count(QStringLiteral("ZQGLCondition"), QStringLiteral("FormatGroup = ? AND Name LIKE ?"),
                        {group, QStringLiteral("%ของเงินมัดจำที่คืน")}),
                  2)
            << group;

    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    useWhole(kCases[0]);
    useWhole(kCases[2]);
    for (const bool supplier : {false, true}) {
        SCOPED_TRACE(supplier ? "the deposit return note" : "the deposit credit note");
        const QString deposit = dollarDeposit(supplier, QStringLiteral("35.50"));
        const QString note = dollarDepositNote(supplier, deposit, QStringLiteral("36"));
        ASSERT_FALSE(note.isEmpty());
        const QStringList lines = supplier ? QStringList{"1170 -35500.00", "2110 36000.00", "4400 -500.00"}
                                           : QStringList{"1130 -36000.00", "2150 35500.00", "5480 500.00"};
        EXPECT_EQ(voucher(note), lines) << told();
        expectSound("the dollar deposit given back");
    }

    // Under the company's own format the deposit has nowhere to go.
    exec(QStringLiteral("UPDATE ZQGLFormat SET IsDefault = CASE WHEN Code = 'OWN01' THEN 1 ELSE 0 END WHERE FormatGroup = 9"));
    const QString deposit = dollarDeposit(false, QStringLiteral("36"));
    ASSERT_FALSE(deposit.isEmpty());
    QString bill;
    CBaseFormView* b = typeDollarBill(false, true, QStringLiteral("36"), deposit, bill);
    ASSERT_NE(b, nullptr);
    expectVoucherRefused("ZQArInvoice", bill);
    // The reason names the format and the deposits it has no line for.
    const QString shown = ui().Messages().join(QLatin1Char('|'));
    EXPECT_TRUE(shown.contains(QStringLiteral("OWN01")) && shown.contains(QStringLiteral("condition 8 (36000.00)"))) << shown.toStdString();
    EXPECT_NEAR(depositLeft(false, deposit), 1000, 0.005) << told();
    ui().Clear();
    b->SetEdited(false);
    close();
}

// A dollar deposit of 1,000.00 USD given back whole on a note in dollars at
// another rate than its own: the note takes the deposit off its account at
// what the deposit's voucher put there, the partner's account moves at the
// note's rate, and the difference is the exchange gain or loss.
//   customer, deposit 35.50, note 36.00: Dr 2150 35,500.00 + Dr 5480 500.00 = Cr 1130 36,000.00
//   customer, deposit 36.00, note 35.50: Dr 2150 36,000.00 = Cr 1130 35,500.00 + Cr 4400 500.00
//   supplier, deposit 35.50, note 36.00: Dr 2110 36,000.00 = Cr 1170 35,500.00 + Cr 4400 500.00
//   supplier, deposit 36.00, note 35.50: Dr 2110 35,500.00 + Dr 5480 500.00 = Cr 1170 36,000.00
TEST_P(ForeignDepositWindows, ADollarDepositGivenBackOnANoteAtAnotherRateLeavesItsAccountAtItsOwnRate)
{
    struct Case {
        const char* name;
        bool supplier;
        const char *depositRate, *noteRate;
        QStringList lines;
    };
    const Case cases[] = {
        {"deposit credit note at 36.00, deposit at 35.50", false, "35.50", "36", {"1130 -36000.00", "2150 35500.00", "5480 500.00"}},
        {"deposit credit note at 35.50, deposit at 36.00", false, "36", "35.50", {"1130 -35500.00", "2150 36000.00", "4400 -500.00"}},
        {"deposit return note at 36.00, deposit at 35.50", true, "35.50", "36", {"1170 -35500.00", "2110 36000.00", "4400 -500.00"}},
        {"deposit return note at 35.50, deposit at 36.00", true, "36", "35.50", {"1170 -36000.00", "2110 35500.00", "5480 500.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString deposit = dollarDeposit(c.supplier, QLatin1String(c.depositRate));
        ASSERT_FALSE(deposit.isEmpty());
        expectSound("the dollar deposit");
        const QString note = dollarDepositNote(c.supplier, deposit, QLatin1String(c.noteRate));
        ASSERT_FALSE(note.isEmpty());
        const char* header = c.supplier ? "ZQStkRefund" : "ZQCreditNote";
        EXPECT_NEAR(amount(header, "ExchangeRate", note), QString::fromLatin1(c.noteRate).toDouble(), 0.000001) << told();
        EXPECT_NEAR(depositLeft(c.supplier, deposit), 0, 0.005) << told();
        EXPECT_EQ(voucher(note), c.lines) << told();
        expectBalanced(note);
        EXPECT_NEAR(onDepositAccount(c.supplier, {deposit, note}), 0, 0.005)
            << "the deposit account keeps nothing of the deposit given back";
        expectSound("the dollar deposit given back");
    }
}

// A dollar credit note on a dollar invoice stays open until a receipt takes
// it: the invoice typed on a receipt proposes its whole balance, 535.00 USD,
// while the customer owes 267.50 less. The status line says so, naming the
// note and how to take it; the note typed on a row of its own, the receipt
// takes what is owed and the line is cleared.
//   invoice: 2 at 250.00 USD + VAT 7 % = 535.00 USD; note: 1 back = 267.50 USD
TEST_P(ForeignDepositWindows, AReceiptOfAnInvoiceWithAnOpenCreditNoteSaysHowToTakeTheNote)
{
    QString invoice, note;
    dollarInvoiceWithOpenNote(invoice, note);
    ASSERT_FALSE(HasFatalFailure());

    settleWithOpenNote<CARFrmZQReceipt1View>(invoice, note, "535.00", "267.50");
}

// The same open credit note when the invoice is received through the billing
// note that bills both (the note billed beside the invoice, 535.00 USD and
// -267.50 USD): the invoice typed on the receipt is taken through the billing
// note's line, proposes its whole 535.00 USD, and the status line names the
// note as for an invoice on no billing note; the note typed, the receipt takes
// 267.50. The supplier's side the same: a dollar credit purchase of
// 1,712.00 USD with a return note of 856.00 USD open, not taken off the bill;
// the bill typed on a payment proposes 1,712.00 and the status line names the
// return note and how to take it; the note typed on a row of its own, the
// payment pays 856.00.
TEST_P(ForeignDepositWindows, ABillWithAnOpenNoteSaysHowToTakeTheNoteThroughABillingNoteAndOnThePayment)
{
    {
        SCOPED_TRACE("the customer's invoice and its note on a billing note");
        QString invoice, note;
        dollarInvoiceWithOpenNote(invoice, note);
        ASSERT_FALSE(HasFatalFailure());
        using P = CARFrmZqpaybill1View;
        auto* p = open<P>(33144);
        ASSERT_NE(p, nullptr);
        const QString billing = drawNumber(p, P::IDC_DOCNO);
        typeInto(p, P::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(p, P::IDC_GRID), P::ColDocNo, 0, invoice);
        typeCell(grid(p, P::IDC_GRID), P::ColDocNo, 1, note);
        save("ZQPaybill", billing);
        close();
        ASSERT_EQ(count(QStringLiteral("ZQPaybillSub"), QStringLiteral("DocNo = ?"), {billing}), 2) << told();
        expectSound("the invoice and its note billed");

        settleWithOpenNote<CARFrmZQReceipt1View>(invoice, note, "535.00", "267.50", billing);
        EXPECT_NEAR(number(QStringLiteral("SELECT COALESCE(SUM(PayBalance), 0) FROM ZQPaybillSub WHERE DocNo = ?"), {billing}), 0, 0.005);
        expectSound("the billing note received with the note");
    }
    {
        SCOPED_TRACE("the supplier's bill with an open return note");
        const QString bill = creditDollarBill(true, "2", "800", "36");
        ASSERT_NEAR(amount("ZQAPInvoice", "BillBalance", bill), 1712, 0.005) << told();

        using N = ZQNoteForm;
        auto* n = qobject_cast<N*>(open(CPOFrmStkRefund::kCommand));
        ASSERT_NE(n, nullptr);
        const QString back = drawNumber(n, N::IDC_DOCNO);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kSupplier));
        typeInto(n, N::IDC_TAXNO, QStringLiteral("CN-") + back);
        typeCell(n->InvoiceGrid(), N::InvNo, 0, bill);
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kItem));
        typeCell(n->Grid(), N::ColInvoice, 0, bill);
        typeCell(n->Grid(), N::ColQty, 0, QStringLiteral("1"));
        save("ZQStkRefund", back);
        close();
        ASSERT_NEAR(amount("ZQStkRefund", "BillBalance", back), 856, 0.005) << told();
        EXPECT_NEAR(amount("ZQAPInvoice", "BillBalance", bill), 1712, 0.005) << "the return note is open until a payment takes it";
        expectSound("the dollar return note");

        settleWithOpenNote<CAPFrmApPayment1View>(bill, back, "1,712.00", "856.00");
    }
}

// A sale of the point of sale that used a dollar deposit taken at another
// rate: the point of sale leaves the sale in the invoices' table (marked as
// its own, under its own posting format) for the posting queue, and its
// voucher (source -1) clears the deposit at its own rate, as an invoice's
// does, the difference booked as exchange gain or loss.
//   sale at 36.00, deposit at 35.50: 2,000 + VAT 140 = 2,140 - 1,000 = 1,140 USD in cash
//     Dr 1110 41,040.00 + Dr 2150 35,500.00 + Dr 5480 500.00 = Cr 4100 72,000.00 + Cr 2160 5,040.00
//   sale at 35.50, deposit at 36.00:
//     Dr 1110 40,470.00 + Dr 2150 36,000.00 = Cr 4100 71,000.00 + Cr 2160 4,970.00 + Cr 4400 500.00
TEST_P(ForeignDepositWindows, APointOfSaleSaleUsingADollarDepositAtAnotherRateLeavesItsAccountAtItsOwnRate)
{
    struct Case {
        const char *depositRate, *saleRate;
        double profit;
        QStringList lines;
    };
    const Case cases[] = {
        {"35.50", "36", -500, {"1110 41040.00", "2150 35500.00", "2160 -5040.00", "4100 -72000.00", "5480 500.00"}},
        {"36", "35.50", 500, {"1110 40470.00", "2150 36000.00", "2160 -4970.00", "4100 -71000.00", "4400 -500.00"}},
    };
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saleRate);
        const QString deposit = dollarDeposit(false, QLatin1String(c.depositRate));
        ASSERT_FALSE(deposit.isEmpty());
        // Where the point of sale leaves its sales: in the posting queue.
        exec(QStringLiteral("UPDATE ZQConfigurations SET IsCreateGLTrans = 0"));
        const QString sale = dollarBill(false, false, QLatin1String(c.saleRate), deposit, 1140);
        ASSERT_FALSE(sale.isEmpty());
        close();
        ASSERT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {sale}), 1) << told();
        ASSERT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ?"), {sale}), 0);
        exec(QStringLiteral("UPDATE ZQArInvoice SET PosStatus = 1, GLFormat = 'POS01' WHERE DocNo = '%1'").arg(sale));
        exec(QStringLiteral("UPDATE ZQGLPostque SET Source = -1 WHERE DocNo = '%1'").arg(sale));
        exec(QStringLiteral("UPDATE ZQConfigurations SET IsCreateGLTrans = 1"));
        postQueue();
        EXPECT_EQ(count(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ? AND Source = -1"), {sale}), 1) << told();
        EXPECT_NEAR(amount("ZQArInvoice", "ExchangeProfit", sale), c.profit, 0.005) << told();
        EXPECT_EQ(billLines(sale), c.lines) << told();
        expectBalanced(sale);
        EXPECT_NEAR(onDepositAccount(false, {deposit, sale}), 0, 0.005)
            << "the deposit account keeps nothing of the deposit used";
        EXPECT_NEAR(depositLeft(false, deposit), 0, 0.005);
        expectSound("the point of sale's sale with the dollar deposit");
    }
}

// A bill stored by an earlier version whose rate was typed again after its
// dollar deposit was chosen: its use kept the rate of the moment (the
// deposit's own) and no exchange result, nor did the bill. The voucher is
// built from the uses' amounts and the rates, so the bill posted again from
// the queue books the exchange result all the same and balances; the upgrade
// values the use again at the bill's rate and gives the bill its result; and
// the bill saved again does the same.
//   sale at 36.00, deposit at 35.50: uses 35,500.00 / 36,000.00, result -500.00
//   purchase at 36.00, deposit at 35.50: uses 35,500.00 / 36,000.00, result 500.00
TEST_P(ForeignDepositWindows, ABillStoredWithItsDepositAtAStaleRateIsValuedAtItsOwnByThePostingTheUpgradeAndASave)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    for (const DollarDepositCase* c : {&kCases[0], &kCases[2]}) {
        SCOPED_TRACE(c->name);
        const QString deposit = dollarDeposit(c->supplier, QLatin1String(c->depositRate));
        ASSERT_FALSE(deposit.isEmpty());
        const QString bill = dollarBill(c->supplier, c->credit, QLatin1String(c->billRate), deposit, c->net);
        ASSERT_FALSE(bill.isEmpty());
        close();
        const QString header = QLatin1String(c->supplier ? "ZQAPInvoice" : "ZQArInvoice");
        const QString uses = QLatin1String(c->supplier ? "ZQAPDepositUse" : "ZQARDepositUse");
        const double billRate = QString::fromLatin1(c->billRate).toDouble();
        // As the earlier version stored it.
        const auto storedBefore = [&] {
            exec(QStringLiteral("UPDATE %1 SET NewExchangeRate = DPExchangeRate, HomeAmount2 = HomeAmount1, ExchangeProfit = 0 WHERE DocNo = '%2'")
                     .arg(uses, bill));
            exec(QStringLiteral("UPDATE %1 SET ExchangeProfit = 0 WHERE DocNo = '%2'").arg(header, bill));
        };
        const auto expectValued = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_NEAR(amount(c->supplier ? "ZQAPInvoice" : "ZQArInvoice", "ExchangeProfit", bill), c->profit, 0.005) << told();
            EXPECT_NEAR(number(QStringLiteral("SELECT SUM(NewExchangeRate) FROM %1 WHERE DocNo = ?").arg(uses), {bill}), billRate, 0.000001);
            EXPECT_NEAR(number(QStringLiteral("SELECT SUM(HomeAmount2) FROM %1 WHERE DocNo = ?").arg(uses), {bill}), 1000 * billRate, 0.005);
            EXPECT_NEAR(number(QStringLiteral("SELECT SUM(ExchangeProfit) FROM %1 WHERE DocNo = ?").arg(uses), {bill}), c->profit, 0.005);
            EXPECT_EQ(billLines(bill), c->lines) << told();
            expectBalanced(bill);
            expectSound(when);
        };

        storedBefore();
        ASSERT_NEAR(amount(c->supplier ? "ZQAPInvoice" : "ZQArInvoice", "ExchangeProfit", bill), 0, 0.005);
        // Posted again from the queue: the voucher is the uses' at the rates.
        exec(QStringLiteral("INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup) SELECT DocNo, %2, DocDate, %3 FROM %1 WHERE DocNo = '%4'")
                 .arg(header)
                 .arg(c->supplier ? 2 : 6)
                 .arg(c->supplier ? 1 : 6)
                 .arg(bill));
        postQueue();
        EXPECT_EQ(billLines(bill), c->lines) << told();
        expectBalanced(bill);
        // The upgrade at the log-on.
        exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module IN ('sales_migrations', 'purchasing_migrations') AND Number = 103"));
        QString error;
        ASSERT_TRUE(ZQApplyCompanySchema(db(), &error)) << error.toStdString();
        expectValued("after the upgrade");

        storedBefore();
        if (c->supplier)
            open<CPOFrmPurchase>(CPOFrmPurchase::kCommand);
        else
            open<CBILLFrmBilling>(CBILLFrmBilling::kCommand);
        find(bill);
        save(c->supplier ? "ZQAPInvoice" : "ZQArInvoice", bill);
        close();
        expectValued("saved again");
    }
}

// Two dollar deposits under their own tax invoices, 333.34 USD + VAT 23.33 at
// 35.50 and at 36.00, given back whole on one note with a tax number at
// 36.00: the note works out its VAT on its whole amount (713.34 USD), so its
// amount before VAT is not the uses' 666.68 USD to the cent. The deposit
// account is cleared of each deposit at its own rate all the same
// (11,833.57 + 12,000.24 = 23,833.81), not at the two deposits' average
// rate; what the note's rate and its rounding make of it beside that is the
// exchange result, and the voucher balances.
TEST_P(ForeignDepositWindows, TwoDollarDepositsAtTwoRatesGivenBackOnANoteWithItsOwnVatLeaveEachAtItsOwnRate)
{
    for (const bool supplier : {false, true}) {
        SCOPED_TRACE(supplier ? "a return note to the supplier" : "a credit note to the customer");
        const QString first = dollarDeposit(supplier, QStringLiteral("35.50"), true);
        const QString second = dollarDeposit(supplier, QStringLiteral("36"), true);
        ASSERT_FALSE(first.isEmpty() || second.isEmpty());
        expectSound("the two dollar deposits");
        using N = ZQNoteForm;
        auto* f = qobject_cast<N*>(open(supplier ? CPOFrmStkRefund::kCommand : CBILLFrmInvCreditNote::kCommand));
        ASSERT_NE(f, nullptr);
        const QString note = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(supplier ? kSupplier : kCustomer));
        typeInto(f, N::IDC_TAXNO, QStringLiteral("CN-") + note);
        click(f, N::IDC_DEPOSITNOTE);
        ASSERT_TRUE(f->CreditsDeposits());
        typeCell(f->InvoiceGrid(), N::InvNo, 0, first);
        typeCell(f->InvoiceGrid(), N::InvNo, 1, second);
        EXPECT_EQ(f->InvoiceGrid()->GetData(N::InvDiff, 1).trimmed(), "356.67") << told();
        typeNoteDollarRate(f, QStringLiteral("36"));
        save(supplier ? "ZQStkRefund" : "ZQCreditNote", note);
        close();
        const char* header = supplier ? "ZQStkRefund" : "ZQCreditNote";
        EXPECT_NEAR(amount(header, "NetDebtAmount", note), 713.34, 0.005) << told();
        EXPECT_NEAR(depositLeft(supplier, first), 0, 0.005);
        EXPECT_NEAR(depositLeft(supplier, second), 0, 0.005);
        EXPECT_NEAR(onDepositAccount(supplier, {note}), supplier ? -23833.81 : 23833.81, 0.005)
            << "each deposit off its account at its own rate; " << voucher(note).join(QLatin1Char(',')).toStdString();
        EXPECT_NEAR(onDepositAccount(supplier, {first, second, note}), 0, 0.005)
            << "the deposit account keeps nothing of the deposits given back";
        expectBalanced(note);
        expectSound("the two dollar deposits given back");
    }
}

// A dollar bill whose lines, each its amount at the bill's rate rounded to the
// satang, come apart by one: 1 at 333.33 USD + VAT 23.33 = 356.66 USD at
// 35.50 is 11,833.22 + 828.22 = 12,661.44 against 12,661.43 owed. The bill
// was refused as unbalanced and could not be saved at all; the satang is the
// format's rounding, paid (5900) or received (4900), as on a customer's
// deposit. The same for a supplier's deposit of 333.33 USD + VAT at 35.50.
TEST_P(ForeignDepositWindows, ADollarBillWhoseLinesRoundApartBooksTheSatangAsRounding)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    {
        const QString invoice = creditDollarBill(false, "1", "333.33", "35.50");
        ASSERT_FALSE(invoice.isEmpty());
        EXPECT_EQ(billLines(invoice), (QStringList{"1130 12661.43", "2160 -828.22", "4100 -11833.22"})) << told();
        EXPECT_TRUE(voucher(invoice).contains(QStringLiteral("5900 0.01"))) << voucher(invoice).join(QLatin1Char(',')).toStdString();
        expectBalanced(invoice);
        expectSound("the dollar sale");
    }
    {
        const QString bill = creditDollarBill(true, "1", "333.33", "35.50");
        ASSERT_FALSE(bill.isEmpty());
        EXPECT_EQ(billLines(bill), (QStringList{"1150 11833.22", "1160 828.22", "2110 -12661.43"})) << told();
        EXPECT_TRUE(voucher(bill).contains(QStringLiteral("4900 -0.01"))) << voucher(bill).join(QLatin1Char(',')).toStdString();
        expectBalanced(bill);
        expectSound("the dollar purchase");
    }
    {
        using D = ZQDepositForm;
        auto* f = open<D>(CPOFrmReceiveEarnest::kCommand);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, D::IDC_DOCNO);
        typeInto(f, CPOFrmReceiveEarnest::IDC_APCODE, QString::fromLatin1(kSupplier));
        chooseCode(f, D::IDC_CURRENCY, QStringLiteral("USD"));
        typeOver(f, D::IDC_RATE, QStringLiteral("35.50"));
        typeInto(f, D::IDC_TAXNO, QStringLiteral("DT-") + no);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(D::IDC_TAXTYPE), 0);
        typeInto(f, D::IDC_BEFORETAX, QStringLiteral("333.33"));
        ASSERT_EQ(f->GetDlgItemText(D::IDC_NET).trimmed(), "356.66") << told();
        answerCash(QStringLiteral("356.66"));
        key(Qt::Key_F7);
        save("ZQAPDeposit", no);
        close();
        EXPECT_TRUE(voucher(no).contains(QStringLiteral("4900 -0.01"))) << voucher(no).join(QLatin1Char(',')).toStdString();
        expectBalanced(no);
        expectSound("the supplier's dollar deposit");
    }
}


namespace {

const char kExempt[] = "DAY-EGG";

// The sample company with several currencies on, as above, keeping exempt
// goods apart from the taxed, and an item free of VAT.
class ForeignDepositExemptWindows : public ForeignDepositWindows {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        ForeignDepositWindows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        ASSERT_GE(db.Execute(QStringLiteral("UPDATE ZQConfigurations SET ExceptTax = 1")), 1);
        AddDayItem(db, kExempt, "ไข่ไก่", "Fresh eggs", 400, 300, {QStringLiteral("WH01")}, true);
    }
};

} // namespace

// A note giving a deposit back gives back the deposit, and nothing beside it:
// goods typed on it (an item free of VAT, 1 at 400.00 USD, typed after the
// deposit or before it) are no deposit and the deposit formats have no
// account for goods. They took the deposit line to nothing and went on the
// deposit account through the note's exempt condition (Dr 2150 14,400.00,
// the 1,000.00 USD deposit left open), or were stored on a note of 0.00.
// The deposit line keeps what is given back, the save is refused saying why
// and keeps nothing, and without the goods the deposit leaves its account at
// its own rate: 1,000.00 USD at 35.50 given back at 36.00.
TEST_P(ForeignDepositExemptWindows, GoodsOnANoteGivingADepositBackAreRefusedAndTheDepositLeavesItsAccountWhole)
{
    openingStock();
    ZQDayWindowTest::openingStock(QString::fromLatin1(kExempt), 5, 300);
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* name;
        bool supplier, goodsFirst;
        QStringList lines;
    };
    const Case cases[] = {
        {"deposit credit note, goods after the deposit", false, false, {"1130 -36000.00", "2150 35500.00", "5480 500.00"}},
        {"deposit credit note, goods before the deposit", false, true, {"1130 -36000.00", "2150 35500.00", "5480 500.00"}},
        {"deposit return note, goods after the deposit", true, false, {"1170 -35500.00", "2110 36000.00", "4400 -500.00"}},
        {"deposit return note, goods before the deposit", true, true, {"1170 -35500.00", "2110 36000.00", "4400 -500.00"}},
    };
    using N = ZQNoteForm;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString deposit = dollarDeposit(c.supplier, QStringLiteral("35.50"));
        ASSERT_FALSE(deposit.isEmpty());
        expectSound("the dollar deposit");
        auto* f = qobject_cast<N*>(open(c.supplier ? CPOFrmStkRefund::kCommand : CBILLFrmInvCreditNote::kCommand));
        ASSERT_NE(f, nullptr);
        const QString note = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(c.supplier ? kSupplier : kCustomer));
        typeInto(f, N::IDC_TAXNO, QString());
        click(f, N::IDC_DEPOSITNOTE);
        ASSERT_TRUE(f->CreditsDeposits());
        const auto goods = [&] {
            typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kExempt));
            typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
            typeCell(f->Grid(), N::ColPrice, 0, QStringLiteral("400"));
        };
        if (c.goodsFirst)
            goods();
        typeCell(f->InvoiceGrid(), N::InvNo, 0, deposit);
        if (!c.goodsFirst)
            goods();
        ASSERT_EQ(f->Grid()->GetData(N::ColItem, 0).trimmed(), kExempt) << told();
        EXPECT_EQ(f->InvoiceGrid()->GetData(N::InvNo, 0).trimmed(), deposit) << "the deposit is the note's only line; " << told();
        EXPECT_EQ(f->InvoiceGrid()->GetData(N::InvDiff, 0).trimmed(), "1,000.00") << "the deposit line keeps what is given back";
        typeNoteDollarRate(f, QStringLiteral("36"));
        const char* header = c.supplier ? "ZQStkRefund" : "ZQCreditNote";
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_EQ(count(QLatin1String(header), QStringLiteral("DocNo = ?"), {note}), 0) << told();
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("NOTE_DEPOSIT_NO_GOODS")))) << told();
        EXPECT_NEAR(depositLeft(c.supplier, deposit), 1000, 0.005);
        expectSound("the note with goods refused");

        // The goods line taken off, the note gives the deposit back.
        f->Grid()->setFocus();
        f->Grid()->Select(N::ColItem, 0);
        settle();
        QTest::keyClick(f->Grid(), Qt::Key_Delete, Qt::ControlModifier);
        settle();
        EXPECT_TRUE(f->Grid()->GetData(N::ColItem, 0).trimmed().isEmpty()) << told();
        ui().Clear();
        save(header, note);
        close();
        EXPECT_NEAR(amount(header, "NetDebtAmount", note), 1000, 0.005) << told();
        EXPECT_NEAR(amount(header, "SumOfExceptTax", note), 0, 0.005);
        EXPECT_NEAR(depositLeft(c.supplier, deposit), 0, 0.005);
        EXPECT_EQ(voucher(note), c.lines) << told();
        expectBalanced(note);
        EXPECT_NEAR(onDepositAccount(c.supplier, {deposit, note}), 0, 0.005)
            << "the deposit account keeps nothing of the deposit given back";
        expectSound("the dollar deposit given back");
    }
}

// A note giving a deposit back (1,000.00 USD at 35.50, given back at 36.00)
// that an earlier version saved with a goods line beside the deposit (the
// eggs free of VAT, 1 at 400.00 USD). Such a note is not saved again as it
// stands: opened, the status line says so and what the clerk may do with
// it; saved, it is refused saying the same, the cursor on the goods line,
// nothing changed. Cancelled (Ctrl+F5) or deleted through the record bar,
// its voucher goes and the deposit is open again, the books sound.
TEST_P(ForeignDepositExemptWindows, ANoteGivingADepositBackSavedBeforeWithGoodsSaysSoAndCanBeCancelledOrDeleted)
{
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* name;
        bool supplier, cancel;
    } cases[] = {
        {"deposit credit note, deleted", false, false},
        {"deposit credit note, cancelled", false, true},
        {"deposit return note, deleted", true, false},
        {"deposit return note, cancelled", true, true},
    };
    using N = ZQNoteForm;
    const QString told = ZQRes(QStringLiteral("NOTE_DEPOSIT_GOODS_SAVED"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString deposit = dollarDeposit(c.supplier, QStringLiteral("35.50"));
        ASSERT_FALSE(deposit.isEmpty());
        const QString note = dollarDepositNote(c.supplier, deposit, QStringLiteral("36"));
        ASSERT_FALSE(note.isEmpty());
        ASSERT_NEAR(depositLeft(c.supplier, deposit), 0, 0.005) << this->told();
        const char* header = c.supplier ? "ZQStkRefund" : "ZQCreditNote";
        // The goods line the earlier version kept beside the deposit.
        exec(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, ItemCode, ItemName, InvoiceNo, WHCode, ShelfCode, UnitCode, DiscQty, Price,"
                            " Amount, NetAmount, HomeAmount, ExceptTax, PackingRate1, PackingRate2, IsCancel, TransState, LineNumber)"
                            " SELECT n.DocNo, n.DocDate, i.Code, i.Name1, '.', i.DefSaleWHCode, i.DefSaleShelf, i.DefStkUnitCode, 1, 400,"
                            " 400, 400, 14400, 1, 1, 1, 0, 0, 0 FROM %2 n, ZQItem i WHERE n.DocNo = ? AND i.Code = ?")
                 .arg(QLatin1String(c.supplier ? "ZQStkRefundSub" : "ZQCreditNoteSub"), QLatin1String(header)),
             {note, QString::fromLatin1(kExempt)});
        const QStringList voucherBefore = voucher(note);
        ASSERT_FALSE(voucherBefore.isEmpty());

        auto* f = qobject_cast<N*>(open(c.supplier ? CPOFrmStkRefund::kCommand : CBILLFrmInvCreditNote::kCommand));
        ASSERT_NE(f, nullptr);
        find(note);
        ASSERT_EQ(f->Grid()->GetData(N::ColItem, 0).trimmed(), kExempt) << this->told();
        EXPECT_EQ(frame()->StatusBarText(), told) << "said as it opens";
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().contains(told)) << this->told();
        EXPECT_EQ(f->Grid()->GetSelectRow(), 0) << "the cursor on the goods line";
        EXPECT_EQ(voucher(note), voucherBefore) << "nothing changed";
        EXPECT_NEAR(depositLeft(c.supplier, deposit), 0, 0.005);
        ui().Clear();
        if (c.cancel) {
            ui().AnswerText(QStringLiteral("YES"));
            key(Qt::Key_F5, Qt::ControlModifier);
            EXPECT_EQ(amount(header, "IsCancel", note), 1) << this->told();
        } else {
            ui().Answer(IDYES);
            bar(ZQRecCmd::Delete);
            EXPECT_EQ(count(QLatin1String(header), QStringLiteral("DocNo = ?"), {note}), 0) << this->told();
        }
        ui().Clear();
        close();
        EXPECT_NEAR(depositLeft(c.supplier, deposit), 1000, 0.005) << "the deposit is open again";
        EXPECT_NEAR(onDepositAccount(c.supplier, {note}), 0, 0.005) << "the note's voucher is gone";
        expectSound(c.name);
    }
}

namespace {

// Every row of every table of the company but the record of the upgrades
// run, each table's rows in order: what an upgrade that changes nothing leaves.
QStringList everyRow(CQDataSource& db)
{
    QStringList tables, rows;
    {
        CQRowset rs(&db);
        EXPECT_TRUE(rs.Open(db.Dialect().IsPostgreSQL()
                                ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()"
                                                 " AND table_type = 'BASE TABLE'")
                                : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")))
            << db.GetLastError().toStdString();
        for (; !rs.IsEOF(); rs.FetchRow())
            tables << rs.GetFieldValue(1).trimmed();
    }
    tables.sort(Qt::CaseInsensitive);
    for (const QString& t : std::as_const(tables)) {
        if (t.compare(QLatin1String("ZQSchemaMigration"), Qt::CaseInsensitive) == 0)
            continue;
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT * FROM %1").arg(t))) {
            ADD_FAILURE() << t.toStdString() << ": " << db.GetLastError().toStdString();
            continue;
        }
        QStringList of;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList values;
            for (int c = 1; c < rs.GetColumnCount(); ++c)
                values << rs.GetFieldValue(c);
            of << t + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
        of.sort();
        rows << of;
    }
    return rows;
}

} // namespace

// Bills posted by the earlier version: a dollar deposit taken at 35.50 used
// on a dollar bill at 36.00, its voucher (written and posted, so that the bill
// cannot be saved again) clearing the deposit at the bill's rate and booking
// no exchange result, and its uses in their old form.
//   sale:     Dr 2150 36,000.00 for 35,500.00 + Dr 5480 500.00
//   purchase: Cr 1170 36,000.00 for 35,500.00 + Cr 4400 500.00
// The upgrade sends each to the posting queue, which writes its voucher at the
// deposit's own rate; in a closed period, or under a format of no deposit
// line, they stay as they are. A company with
// no such bill (a deposit used at its own rate, a bill posted right) is left
// as it was to the byte.
TEST_P(ForeignDepositWindows, BillsPostedWithTheirDepositAtTheBillsRateArePostedAgainAtItsOwnByTheUpgradeOutsideAClosedPeriod)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET AutoPostGL = 1"));
    openingStock();
    ASSERT_FALSE(HasFatalFailure());
    // The upgrades of the bills' figures (103) and of their vouchers (111) run again.
    const auto upgrade = [this](const char* when, const char* numbers = "103, 111") {
        SCOPED_TRACE(when);
        exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module IN ('sales_migrations', 'purchasing_migrations') AND Number IN (%1)")
                 .arg(QLatin1String(numbers)));
        QString error;
        ASSERT_TRUE(ZQApplyCompanySchema(db(), &error)) << error.toStdString();
    };
    {
        SCOPED_TRACE("a company with no such bill");
        const QString same = dollarDeposit(false, QStringLiteral("36"));
        ASSERT_FALSE(dollarBill(false, true, QStringLiteral("36"), same, 1140).isEmpty());
        close();
        const QString other = dollarDeposit(true, QStringLiteral("35.50"));
        ASSERT_FALSE(dollarBill(true, true, QStringLiteral("36"), other, 712).isEmpty());
        close();
        expectSound("bills posted at their deposits' own rates");
        const QStringList before = everyRow(db());
        upgrade("the upgrade");
        EXPECT_EQ(everyRow(db()), before) << "nothing is changed";
    }
    struct Stale {
        const DollarDepositCase* c;
        QString bill;
    };
    std::vector<Stale> stale;
    for (const DollarDepositCase* c : {&kCases[0], &kCases[2]}) {
        SCOPED_TRACE(c->name);
        const QString deposit = dollarDeposit(c->supplier, QLatin1String(c->depositRate));
        const QString bill = dollarBill(c->supplier, c->credit, QLatin1String(c->billRate), deposit, c->net);
        ASSERT_FALSE(bill.isEmpty());
        close();
        ASSERT_EQ(billLines(bill), c->lines) << told();
        EXPECT_EQ(amount(c->supplier ? "ZQAPInvoice" : "ZQArInvoice", "IsPostGL", bill), 1) << "the voucher is posted";
        stale.push_back({c, bill});
    }
    // Once the goods bought have costed the sale again.
    expectSound("the bills posted at the deposits' own rates");
    // As the earlier version wrote them.
    const auto asTheEarlierVersionWroteIt = [this](const Stale& s) {
        const DollarDepositCase* c = s.c;
        const QString& bill = s.bill;
        const QString header = QLatin1String(c->supplier ? "ZQAPInvoice" : "ZQArInvoice");
        const QString account = QLatin1String(c->supplier ? "1170" : "2150"), result = QLatin1String(c->supplier ? "4400" : "5480");
        exec(QStringLiteral("UPDATE %1 SET NewExchangeRate = DPExchangeRate, HomeAmount2 = HomeAmount1, ExchangeProfit = 0 WHERE DocNo = '%2'")
                 .arg(QLatin1String(c->supplier ? "ZQAPDepositUse" : "ZQARDepositUse"), bill));
        exec(QStringLiteral("UPDATE %1 SET ExchangeProfit = 0 WHERE DocNo = '%2'").arg(header, bill));
        exec(QStringLiteral("UPDATE ZQTransSub SET %1 = %1 + 500 WHERE DocNo = '%2' AND AccountCode = '%3'")
                 .arg(QLatin1String(c->supplier ? "Credit" : "Debit"), bill, account));
        exec(QStringLiteral("DELETE FROM ZQTransSub WHERE DocNo = '%1' AND AccountCode = '%2'").arg(bill, result));
    };
    for (const Stale& s : stale) {
        const DollarDepositCase* c = s.c;
        const QString& bill = s.bill;
        SCOPED_TRACE(c->name);
        asTheEarlierVersionWroteIt(s);
        expectBalanced(bill);
        ASSERT_NE(billLines(bill), c->lines);
        // The clerk cannot mend it: a posted bill is not saved again.
        if (c->supplier)
            open<CPOFrmPurchase>(CPOFrmPurchase::kCommand);
        else
            open<CBILLFrmBilling>(CBILLFrmBilling::kCommand);
        find(bill);
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QLatin1String(c->supplier ? "CANNOT_SAVE_POSTGL" : "DOC_POSTED_GL")))) << told();
        ui().Clear();
        close();
        EXPECT_NE(billLines(bill), c->lines) << "the refused save wrote nothing";
    }
    const QString day = scalar(QStringLiteral("SELECT DocDate FROM ZQArInvoice WHERE DocNo = ?"), {stale.front().bill});
    const QString period = QStringLiteral("? BETWEEN StartDate AND StopDate");
    {
        SCOPED_TRACE("the bills' period closed");
        ASSERT_GE(number(QStringLiteral("SELECT COUNT(*) FROM ZQPeriod WHERE ") + period, {day}), 1);
        exec(QStringLiteral("UPDATE ZQPeriod SET Status = 0 WHERE ") + period, {day});
        const QStringList before = everyRow(db());
        upgrade("the upgrade", "111");
        EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("1 = 1")), 0) << "nothing is posted into a closed period";
        EXPECT_EQ(everyRow(db()), before) << "nothing is changed";
        exec(QStringLiteral("UPDATE ZQPeriod SET Status = 1 WHERE ") + period, {day});
    }
    {
        SCOPED_TRACE("the bills' formats with no deposit line (the company's own)");
        const QString formats = QStringLiteral("Code IN (SELECT GLFormat FROM ZQArInvoice UNION SELECT GLFormat FROM ZQAPInvoice)");
        exec(QStringLiteral("UPDATE ZQGLFormatSub SET Condition = 99 WHERE Condition = 8 AND ") + formats);
        const QStringList before = everyRow(db());
        upgrade("the upgrade", "111");
        EXPECT_EQ(everyRow(db()), before) << "nothing is changed";
        exec(QStringLiteral("UPDATE ZQGLFormatSub SET Condition = 8 WHERE Condition = 99 AND ") + formats);
    }
    upgrade("the upgrade, the period open");
    for (const Stale& s : stale)
        EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("DocNo = ?"), {s.bill}), 1) << s.c->name;
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque"), QStringLiteral("1 = 1")), 2) << "the bills posted right stay as they are";
    postQueue();
    for (const Stale& s : stale) {
        SCOPED_TRACE(s.c->name);
        EXPECT_EQ(billLines(s.bill), s.c->lines) << told();
        EXPECT_NEAR(amount(s.c->supplier ? "ZQAPInvoice" : "ZQArInvoice", "ExchangeProfit", s.bill), s.c->profit, 0.005);
        expectBalanced(s.bill);
    }
    expectSound("the bills posted again");
    const QStringList after = everyRow(db());
    upgrade("the upgrade once more");
    EXPECT_EQ(everyRow(db()), after) << "posted right, the bills are left alone";

    // Met at the log-on that brings the company up, the bills of a company
    // that posts each save at once are written anew there and then, as its
    // saves are, and the clerk is told which.
    SCOPED_TRACE("the upgrade at the log-on");
    for (const Stale& s : stale)
        asTheEarlierVersionWroteIt(s);
    exec(QStringLiteral("DELETE FROM ZQSchemaMigration WHERE Module IN ('sales_migrations', 'purchasing_migrations') AND Number IN (103, 111)"));
    ui().Clear();
    ui().Answer(IDOK);
    logOnAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(count(QStringLiteral("ZQGLPostque")), 0) << told();
    for (const Stale& s : stale) {
        SCOPED_TRACE(s.c->name);
        EXPECT_EQ(billLines(s.bill), s.c->lines) << told();
        expectBalanced(s.bill);
    }
    const QString said = ui().LastMessage();
    EXPECT_TRUE(said.startsWith(ZQRes(QStringLiteral("UPGRADE_QUEUE_POSTED")).arg(2).section(QLatin1Char(':'), 0, 0))) << told();
    for (const Stale& s : stale)
        EXPECT_TRUE(said.contains(s.bill)) << s.bill.toStdString() << ": " << told();
    expectSound("the bills written anew at the log-on");
}

ZQ_INSTANTIATE_DB_TEST(ForeignDepositWindows);
ZQ_INSTANTIATE_DB_TEST(OldCompanyDepositWindows);
ZQ_INSTANTIATE_DB_TEST(ForeignDepositExemptWindows);
