// A dried-fruit exporter's December 2026, every step through the main
// window: dried mango kept in packs and sold in boxes of 12 packs too; a
// buyer in Germany ordering in euros, zero-rated (VAT 0 %), paying a
// deposit before the goods are shipped, invoiced from its order at another
// rate with part of the deposit used (its paper says so), received in part
// by transfer less the bank's charge, credited for goods back at yet
// another rate (a note lowers its bill at once only at the bill's rate: the
// save says so, and the receipt takes the note) and received in full at a
// last one. The tests below: a second euro invoice edited from boxes to
// packs, received in part, the receipt deleted and the invoice cancelled; a
// local customer's invoice with VAT 7 % edited, billed with another and
// received; two euro invoices received from one billing note; the order's
// invoice edited to fewer boxes; a note at the bill's rate lowering it. After
// every step the books check finds the books agreeing with themselves, and
// the buyer's balance in euros and at its documents' rates in baht equals
// its open documents, the receivable account 1130, its deposits and the
// zero-rated values of the output-tax records.
//
// By hand: MANGO costs 60.00 a pack (720.00 a box of 12); 2,400 packs on
// hand at the start (144,000.00, on no voucher). EU-FRUIT buys at 30.00 EUR
// a box, zero-rated (tax type 2).
//   1 Dec  order: 100 boxes at 30.00 EUR = 3,000.00 EUR at 38.00; nothing on the books
//   2 Dec  deposit 1,000.00 EUR at 38.00 in cash, no tax invoice = 38,000.00
//          Dr 1110 38,000.00 = Cr 2150 38,000.00
//   5 Dec  invoice of the order at 38.40: 3,000.00 EUR = 115,200.00, 600.00 EUR of the
//          deposit used (22,800.00 at its 38.00; 23,040.00 at 38.40, 240.00 on 5480);
//          owed 2,400.00 EUR = 92,160.00; deposit left 400.00 EUR = 15,200.00
//          Dr 1130 92,160.00 + Dr 2150 22,800.00 + Dr 5480 240.00 = Cr 4100 115,200.00;
//          cost 1,200 packs = Dr 5100 72,000.00 = Cr 1150; its tax record zero-rated 115,200.00
//  10 Dec  1,000.00 EUR received at 38.90: 990.00 by transfer into 101-1-11111-1
//          = 38,511.00, the bank's charge 10.00 = 389.00; settles 1,000 x 38.40 = 38,400.00,
//          gain 500.00: Dr 1120 38,511.00 + Dr 5900 389.00 = Cr 1130 38,400.00 + Cr 4400 500.00;
//          owed 1,400.00 EUR = 53,760.00
//  15 Dec  credit note at 39.10: 10 boxes back = 300.00 EUR = 11,730.00 at its rate,
//          their cost 120 packs = 7,200.00 back; ticked to lower the bill at once it is
//          refused (a bill is lowered only at its own 38.40), so it waits for the receipt:
//          Dr 4100 11,730.00 = Cr 1130 11,730.00; Dr 1150 7,200.00 = Cr 5100 7,200.00;
//          its tax record gives back 11,730.00 zero-rated; owed 1,100.00 EUR = 42,030.00
//  20 Dec  the rest, the bill less the note, 1,100.00 EUR at 38.20 in cash = 42,020.00:
//          the bill's 1,400.00 EUR at 38.40 = 53,760.00 less the note's 300.00 at 39.10
//          = 11,730.00 settle 42,030.00; loss 10.00 (-280.00 on the bill, +270.00 on the note)
//          Dr 1110 42,020.00 + Dr 5480 10.00 = Cr 1130 42,030.00
//   the buyer owes nothing; its deposit keeps 400.00 EUR (15,200.00 on 2150)

#include "ImporterExporterTrial21Windows.h"

#include "CLIBDlgReceiveCash.h"

namespace ZQImporterExporterTrial21 {
namespace {

const char kMango[] = "MANGO";
const char kFruit[] = "EU-FRUIT"; // the buyer in Germany, in euros, zero-rated
const char kSavings[] = "101-1-11111-1";
const char kLocal[] = "C0001"; // a Thai wholesaler, VAT 7 % added

class EuroExporterTrial37Windows : public ImporterExporterTrial21Windows {
protected:
    static QDate dec(int day) { return QDate(2026, 12, day); }

    void PrepareCompany(CQDataSource& db) override
    {
        ImporterExporterTrial21Windows::PrepareCompany(db);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('PACK', 'Pack'), ('BOX', 'Box of 12 packs')"));
        AddDayItem(db, kMango, "มะม่วงอบแห้ง", "Dried mango", 120, 60);
        if (HasFatalFailure())
            return;
        Run(db, QStringLiteral("UPDATE ZQItem SET UnitType = 1, DefStkUnitCode = 'PACK', DefSaleUnitCode = 'BOX', DefBuyUnitCode = 'BOX'"
                               " WHERE Code = ?"),
            {kMango}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'PACK', 1, 1, 1),"
                               " (?, 'BOX', 12, 1, 12)"),
            {kMango, kMango});
        Run(db, QStringLiteral("UPDATE ZQPriceList SET UnitCode = 'PACK' WHERE ItemCode = ?"), {kMango});
        for (int saleType : {0, 1})
            Run(db, QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType,"
                                   " TransportType, TaxType, SalePrice1) VALUES (?, 'BOX', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, 1440)"),
                {kMango, saleType});
        Run(db, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                               " EarnestAmount, DefaultTaxRate, TaxType, BillAddress) VALUES (?, 'ฟรุคท์เฮาส์ ฮัมบวร์ก', 'Fruchthaus Hamburg GmbH',"
                               " 1, 30, 0, 0, 0, 0, 0, 0, 'Grosse Elbstrasse 12, Hamburg')"),
            {kFruit}, 1);
    }
    void SetUp() override
    {
        ImporterExporterTrial21Windows::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        openingStock(QString::fromLatin1(kMango), 2400, 60, dec(1));
    }

    // The figures of a step: the buyer in euros and at its documents' rates
    // in baht, its deposits' euros left; the mango packs on hand; the
    // zero-rated values of the output-tax records (notes given back); and
    // the books check.
    struct Figures {
        double own, home, deposit;
        double packs;
        double zeroRated;
        double local = 0; // what the local customer owes, on the same account
    };
    void expectFigures(const Figures& f, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        expectCustomerFigures(QString::fromLatin1(kFruit), f.own, f.home, f.deposit);
        EXPECT_EQ(ledger("1130"), ZQRound(f.home + f.local, 2)) << "the receivable account against the customers' documents";
        EXPECT_EQ(onHand(QString::fromLatin1(kMango)), f.packs);
        EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kMango)), 2), ZQRound(f.packs * 60, 2));
        EXPECT_EQ(ZQRound(ledger("1150") + 144000, 2), ZQRound(f.packs * 60, 2)) << "the stock account and the opening stock";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -ZeroTaxAmount ELSE ZeroTaxAmount END), 0)"
                                     " FROM ZQOutputTax WHERE COALESCE(IsCancel, 0) = 0")),
                  f.zeroRated)
            << "the zero-rated sales in the output-tax records";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE COALESCE(IsCancel, 0) = 0")), 0)
            << "the trial balance";
    }

    // The buyer's order of boxes at 30.00 EUR at the rate, zero-rated; its number.
    QString euroOrder(const QDate& date, const char* rate, const char* boxes)
    {
        return orderInMoney(kFruit, kMango, "BOX", date, QStringLiteral("EUR"), rate, boxes, "30");
    }
    // An invoice to the buyer taking its order (Ctrl+F3) at the rate typed,
    // the euros given of the deposit used (F8), one with a tax invoice where
    // taxed; its number.
    QString invoiceOfOrder(const QDate& date, const QString& order, const char* rate, const QString& deposit, double use,
                           bool taxed = false)
    {
        return invoiceOfOrderInMoney(kFruit, date, order, QStringLiteral("EUR"), rate, deposit, use, taxed, "BOX");
    }
    // The buyer's order of 100 boxes at 38.00 (its number into order), its
    // deposit of 1,000.00 EUR at 38.00 and the order's invoice at 38.40 with
    // 600.00 EUR of the deposit used; the invoice's number.
    QString orderInvoicedWithDeposit(QString& order)
    {
        order = euroOrder(dec(1), "38", "100");
        const QString deposit = depositBeforeShipping(kFruit, dec(2), QStringLiteral("EUR"), QStringLiteral("38"), QStringLiteral("1000"));
        return order.isEmpty() || deposit.isEmpty() ? QString() : invoiceOfOrder(dec(5), order, "38.40", deposit, 600);
    }
    // A zero-rated invoice to the buyer of boxes at 30.00 EUR at the rate, dated as given; its number.
    QString euroInvoice(const QDate& date, const char* rate, const char* boxes)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = creditSaleOn(kFruit, 2, date, no);
        if (!f)
            return QString();
        chooseCode(f, B::IDC_CURRENCY, QStringLiteral("EUR"));
        typeOver(f, B::IDC_EXCHANGE, QLatin1String(rate));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kMango));
        typeCell(grid(f), B::ColUnit, 0, QStringLiteral("BOX"));
        typeCell(grid(f), B::ColQty, 0, QLatin1String(boxes));
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("30"));
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // A credit invoice to the local customer C0001 with VAT 7 % added, of
    // mango in the unit typed at the price list's price shown; its number.
    QString localInvoice(const QDate& date, const char* unit, const char* qty, const char* price)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = creditSaleOn(kLocal, 0, date, no);
        if (!f)
            return QString();
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kMango));
        typeCell(grid(f), B::ColUnit, 0, QLatin1String(unit));
        typeCell(grid(f), B::ColQty, 0, QLatin1String(qty));
        EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), price) << "the price list's price of the unit; " << told();
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // The local customer's figures: what it owes on its card and its open
    // documents (in baht), the output VAT of the records against 2160.
    void expectLocal(double owes, double vat, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectCustomerFigures(QString::fromLatin1(kLocal), owes, owes, 0);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQOutputTax"
                                     " WHERE COALESCE(IsCancel, 0) = 0")),
                  vat)
            << "the output VAT of the records";
        EXPECT_EQ(-ledger("2160"), vat) << "against its account";
    }
    // A credit note of boxes back from the buyer's invoice (named in its
    // invoice grid and on the goods line), in euros at the rate typed in its
    // other details (F5). At the bill's 38.40 it is ticked to lower the bill;
    // at another rate the clerk leaves it open, for the receipt to take the
    // note. Its number.
    QString boxesBack(const QDate& date, const QString& invoice, const char* boxes, const char* rate)
    {
        using N = ZQNoteForm;
        auto* n = open<N>(CBILLFrmInvCreditNote::kCommand);
        if (!n)
            return QString();
        const QString no = drawNumber(n, N::IDC_DOCNO);
        typeDate(n, N::IDC_DOCDATE, date);
        typeDate(n, N::IDC_TAXDATE, date);
        typeInto(n, N::IDC_ARCODE, QString::fromLatin1(kFruit));
        typeCell(n->InvoiceGrid(), N::InvNo, 0, invoice);
        typeCell(n->Grid(), N::ColItem, 0, QString::fromLatin1(kMango));
        typeCell(n->Grid(), N::ColInvoice, 0, invoice);
        typeCell(n->Grid(), N::ColUnit, 0, QStringLiteral("BOX"));
        typeCell(n->Grid(), N::ColQty, 0, QLatin1String(boxes));
        EXPECT_EQ(s(n->Grid()->GetData(N::ColPrice, 0).trimmed()), "30.00") << "the invoice's price in euros; " << told();
        typeOtherMoney<CBILLDlgNoteOther>(n, QStringLiteral("EUR"), QLatin1String(rate));
        if (QLatin1String(rate) == QLatin1String("38.40")) {
            click(n, N::IDC_REDUCETAX);
            EXPECT_TRUE(n->GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->isChecked()) << told();
        }
        save("ZQCreditNote", no);
        close();
        return no;
    }
    // A receipt from the buyer in euros at the rate of the documents typed
    // one a row (the first in part where given), dated as given; left open.
    CARFrmZQReceipt1View* beginReceipt(const QDate& date, const char* rate, const QStringList& docs, const QString& part, QString& no)
    {
        return receiptOf(kFruit, QStringLiteral("EUR"), date, rate, docs, part, no);
    }
    // The receipt's money (F7) as given, saved and closed.
    void takeMoneyAndSave(const QString& no, const std::vector<std::pair<int, QString>>& cashPage)
    {
        answerCashPage(cashPage);
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
    }
};

// The buyer's road from its order to the last euro, as worked out above.
TEST_P(EuroExporterTrial37Windows, TheEuroBuyersOrderDepositInvoiceReceiptsAndCreditNoteAtFiveRatesToTheSatang)
{
    expectFigures({0, 0, 0, 2400, 0}, "the opening stock");
    const QString order = euroOrder(dec(1), "38", "100");
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(amount("ZQSaleOrder", "NetAmount", order), 3000) << told();
    expectFigures({0, 0, 0, 2400, 0}, "the order");

    const QString deposit = depositBeforeShipping(kFruit, dec(2), QStringLiteral("EUR"), QStringLiteral("38"), QStringLiteral("1000"));
    ASSERT_FALSE(deposit.isEmpty());
    EXPECT_EQ(amount("ZQARDeposit", "BillBalance", deposit), 1000) << told();
    EXPECT_EQ(balancedVoucher(deposit), (QStringList{"1110 38000.00", "2150 -38000.00"})) << told();
    expectFigures({0, 0, 1000, 2400, 0}, "the deposit");

    const QString invoice = invoiceOfOrder(dec(5), order, "38.40", deposit, 600);
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", invoice), 3000) << told();
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 2400);
    EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", invoice), 0);
    EXPECT_EQ(sum(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {invoice}), 115200) << "its tax record";
    // The deposit had no tax invoice: the invoice's sale is the whole
    // 3,000.00 EUR, on its record, in its ZeroTaxAmount and on its paper;
    // the deposit comes off only what is owed.
    EXPECT_EQ(amount("ZQArInvoice", "ZeroTaxAmount", invoice), 3000) << "115,200.00 at 38.40, as its tax record";
    EXPECT_EQ(balancedVoucher(invoice),
              (QStringList{"1130 92160.00", "1150 -72000.00", "2150 22800.00", "4100 -115200.00", "5100 72000.00", "5480 240.00"}))
        << told();
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(RemainQty), 0) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}), 0)
        << "the order taken whole";
    EXPECT_EQ(ledger("2150"), -15200) << "the deposit's 400.00 EUR left at its 38.00";
    expectFigures({2400, 92160, 400, 1200, 115200}, "the invoice");
    {
        // Its paper says what came off the goods' 3,000.00 EUR for the net
        // 2,400.00: the deposit used and its number (before, nothing did).
        SCOPED_TRACE("the tax invoice's paper");
        ASSERT_NE(open(CBILLFrmBilling::kCommand), nullptr);
        expectPrinted(invoice, {QStringLiteral("3,000.00"), QStringLiteral("หักเงินมัดจำ / Less deposit600.00"), deposit,
                                QStringLiteral("Zero-rated (0 %)3,000.00"), QStringLiteral("Net amount2,400.00")});
        close();
    }

    {
        SCOPED_TRACE("part received by transfer less the charge");
        using R = CARFrmZQReceipt1View;
        QString no;
        auto* f = beginReceipt(dec(10), "38.90", {invoice}, QStringLiteral("1000"), no);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_RECEIPT).trimmed()), "1,000.00") << told();
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_PROFIT).trimmed()), "500.00") << told();
        takeMoneyAndSave(no, {{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")},
                              {CLIBDlgReceiveCash::IdTransfer, QStringLiteral("990.00")},
                              {CLIBDlgReceiveCash::IdBookNo, QString::fromLatin1(kSavings)},
                              {CLIBDlgReceiveCash::IdOtherExpense, QStringLiteral("10.00")}});
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), 500) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1120 38511.00", "1130 -38400.00", "4400 -500.00", "5900 389.00"})) << told();
        expectFigures({1400, 53760, 400, 1200, 115200}, "part received");
    }

    const QString note = boxesBack(dec(15), invoice, "10", "39.10");
    ASSERT_FALSE(note.isEmpty());
    EXPECT_EQ(amount("ZQCreditNote", "NetDebtAmount", note), 300) << told();
    EXPECT_EQ(amount("ZQCreditNote", "ExchangeRate", note), 39.1);
    EXPECT_EQ(amount("ZQCreditNote", "TaxRate", note), 0) << "zero-rated as its invoice";
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 1400) << "the bill not lowered: the receipt takes the note";
    EXPECT_EQ(sum(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {note}), 11730) << "at the note's rate";
    EXPECT_EQ(balancedVoucher(note), (QStringList{"1130 -11730.00", "1150 7200.00", "4100 11730.00", "5100 -7200.00"})) << told();
    expectFigures({1100, 42030, 400, 1320, 103470}, "the credit note");

    {
        SCOPED_TRACE("the rest in cash");
        using R = CARFrmZQReceipt1View;
        QString no;
        auto* f = beginReceipt(dec(20), "38.20", {invoice, note}, QString(), no);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_RECEIPT).trimmed()), "1,100.00") << "the bill less the note; " << told();
        EXPECT_EQ(s(f->GetDlgItemText(R::IDC_PROFIT).trimmed()), "-10.00") << told();
        takeMoneyAndSave(no, {{CLIBDlgReceiveCash::IdCash, QStringLiteral("1100.00")}});
        EXPECT_EQ(amount("ZQReceipt1", "ExchangeProfit", no), -10) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 42020.00", "1130 -42030.00", "5480 10.00"})) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 0);
        EXPECT_EQ(amount("ZQCreditNote", "BillBalance", note), 0);
        expectFigures({0, 0, 400, 1320, 103470}, "the rest received");
    }
    EXPECT_EQ(ledger("2150"), -15200) << "the deposit's rest";

    // The buyer's history of December: nothing open; its movement in euros,
    // brought forward, the invoice 2,400.00, the part 1,000.00, the note
    // 300.00, the rest's two lines (the bill's 1,400.00 and the note used),
    // ending at nothing owed.
    const QString december = scalar(QStringLiteral("SELECT PeriodNo FROM ZQPeriod WHERE StartDate <= '2026/12/01' AND StopDate >= '2026/12/01'")).trimmed();
    const ArHistory h = customerHistory(QString::fromLatin1(kFruit), december);
    EXPECT_EQ(h.open, QStringList{}) << told();
    EXPECT_EQ(h.movementRows, 6) << told();
    EXPECT_EQ(s(h.movementLeft), "0.00") << told();
    EXPECT_TRUE(h.summary.contains(QStringLiteral("Debt 0.00"))) << s(h.summary.join(QLatin1Char('|')));
}

// A second euro invoice, its line edited from boxes to packs, received in
// part: it cannot be cancelled while the receipt takes from it (the clerk
// is told why and nothing moves); the receipt deleted, the invoice owes its
// whole again, and cancelled it leaves nothing: its goods back on the
// shelf, its tax record cancelled.
//   8 Dec  20 boxes at 30.00 EUR at 38.50 = 600.00 EUR = 23,100.00, zero-rated;
//          cost 240 packs = 14,400.00
//   then   edited to 230 packs at 2.50 EUR = 575.00 EUR = 22,137.50; cost 13,800.00
//          (the pack's price typed over the price list's 120.00, which is in baht)
//  12 Dec  200.00 EUR received at 38.60 in cash = 7,720.00; settles 7,700.00, gain 20.00
//          Dr 1110 7,720.00 = Cr 1130 7,700.00 + Cr 4400 20.00; owed 375.00 EUR = 14,437.50
//   then   the receipt deleted: owed 575.00 EUR = 22,137.50; the invoice cancelled: nothing
TEST_P(EuroExporterTrial37Windows, ASecondEuroInvoiceEditedToPacksIsCancelledOnlyOnceItsPartReceiptIsDeleted)
{
    const QString invoice = euroInvoice(dec(8), "38.50", "20");
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_EQ(balancedVoucher(invoice), (QStringList{"1130 23100.00", "1150 -14400.00", "4100 -23100.00", "5100 14400.00"})) << told();
    expectFigures({600, 23100, 0, 2160, 23100}, "the invoice");
    {
        SCOPED_TRACE("edited to packs");
        using B = CBILLFrmBilling;
        auto* f = findInvoice(invoice);
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColUnit, 0, QStringLiteral("PACK"));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("230"));
        EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), "120.00") << "the price list's, in baht";
        EXPECT_TRUE(frame()->StatusBarText().contains(QLatin1String("120.00")) && frame()->StatusBarText().contains(QLatin1String("EUR")))
            << "the clerk is told the price is the tables' figure as it stands; " << told();
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("2.50"));
        EXPECT_EQ(s(grid(f)->GetData(B::ColAmount, 0).trimmed()), "575.00") << told();
        save("ZQArInvoice", invoice);
        close();
        EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", invoice), 575) << told();
        EXPECT_EQ(balancedVoucher(invoice), (QStringList{"1130 22137.50", "1150 -13800.00", "4100 -22137.50", "5100 13800.00"})) << told();
        expectFigures({575, 22137.50, 0, 2170, 22137.50}, "edited");
    }

    using R = CARFrmZQReceipt1View;
    QString receipt;
    auto* f = beginReceipt(dec(12), "38.60", {invoice}, QStringLiteral("200"), receipt);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(s(f->GetDlgItemText(R::IDC_PROFIT).trimmed()), "20.00") << told();
    takeMoneyAndSave(receipt, {{CLIBDlgReceiveCash::IdCash, QStringLiteral("200.00")}});
    EXPECT_EQ(balancedVoucher(receipt), (QStringList{"1110 7720.00", "1130 -7700.00", "4400 -20.00"})) << told();
    const Figures partReceived{375, 14437.50, 0, 2170, 22137.50};
    expectFigures(partReceived, "part received");

    const QStringList said = cancelFound(CBILLFrmBilling::kCommand, invoice);
    EXPECT_FALSE(said.isEmpty()) << "the clerk is told why";
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {invoice}), 0)
        << "a receipt takes from it; " << s(said.join(QLatin1Char('\n')));
    expectFigures(partReceived, "the cancel refused");

    deleteFound(33148, receipt);
    EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {receipt}), 0) << told();
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 575);
    EXPECT_EQ(ledger("4400"), 0) << "no gain left of it";
    expectFigures({575, 22137.50, 0, 2170, 22137.50}, "the receipt deleted");

    cancelFound(CBILLFrmBilling::kCommand, invoice);
    EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {invoice}), 1) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(ABS(Debit - Credit)), 0) FROM ZQTransSub WHERE COALESCE(IsCancel, 0) = 0")), 0)
        << "nothing on the books";
    expectFigures({0, 0, 0, 2400, 0}, "the invoice cancelled");
}

// The local customer's invoice of boxes edited to packs (its line's unit and
// quantity), a second invoice, a billing note over the two and its receipt;
// the buyer abroad's history. VAT 7 % added; a pack at 120.00, a box at 1,440.00.
//   3 Dec  5 boxes = 7,200.00 + 504.00 = 7,704.00; cost 60 packs = 3,600.00
//   then   edited to 54 packs = 6,480.00 + 453.60 = 6,933.60; cost 3,240.00 (6 packs back)
//   6 Dec  2 boxes = 2,880.00 + 201.60 = 3,081.60; cost 1,440.00
//  10 Dec  a billing note of both: 10,015.20; the receipt of the note in cash: nothing owed
//   the month's output tax: 453.60 + 201.60 = 655.20 on 9,360.00
TEST_P(EuroExporterTrial37Windows, ALocalInvoiceEditedFromBoxesToPacksIsBilledWithAnotherAndReceived)
{
    const QString first = localInvoice(dec(3), "BOX", "5", "1,440.00");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(balancedVoucher(first), (QStringList{"1130 7704.00", "1150 -3600.00", "2160 -504.00", "4100 -7200.00", "5100 3600.00"}))
        << told();
    expectLocal(7704, 504, "the first invoice");
    expectFigures({0, 0, 0, 2340, 0, 7704}, "the first invoice");

    {
        SCOPED_TRACE("edited to packs");
        using B = CBILLFrmBilling;
        auto* f = findInvoice(first);
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColUnit, 0, QStringLiteral("PACK"));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("54"));
        EXPECT_EQ(s(grid(f)->GetData(B::ColPrice, 0).trimmed()), "120.00") << "a pack's price; " << told();
        EXPECT_EQ(s(grid(f)->GetData(B::ColAmount, 0).trimmed()), "6,480.00") << told();
        save("ZQArInvoice", first);
        close();
        EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", first), 6933.60) << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT UnitCode FROM ZQArInvoiceSub WHERE DocNo = ?"), {first}).trimmed(), QStringLiteral("PACK"));
        EXPECT_EQ(taxRecord("ZQOutputTax", first), std::make_pair(6480.0, 453.60)) << "its tax record follows";
        EXPECT_EQ(balancedVoucher(first),
                  (QStringList{"1130 6933.60", "1150 -3240.00", "2160 -453.60", "4100 -6480.00", "5100 3240.00"}))
            << told();
        expectLocal(6933.60, 453.60, "edited");
        expectFigures({0, 0, 0, 2346, 0, 6933.60}, "edited");
    }

    const QString second = localInvoice(dec(6), "BOX", "2", "1,440.00");
    ASSERT_FALSE(second.isEmpty());
    expectLocal(10015.20, 655.20, "the second invoice");

    const QString note = billingNoteOf(kLocal, dec(10), {first, second});
    ASSERT_FALSE(note.isEmpty());
    EXPECT_EQ(amount("ZQPaybill", "SumOfInvoice", note), 10015.20) << told();
    expectLocal(10015.20, 655.20, "the billing note");
    expectFigures({0, 0, 0, 2322, 0, 10015.20}, "the billing note");

    QString receipt;
    ASSERT_NE(receiveBillingNote(QString::fromLatin1(kLocal), note, receipt), nullptr);
    EXPECT_EQ(grid(qobject_cast<CBaseFormView*>(activeView()), CARFrmZQReceipt1View::IDC_GRID)->GetRecordCount(), 2) << told();
    takeMoneyAndSave(receipt, {{CLIBDlgReceiveCash::IdCash, QStringLiteral("10015.20")}});
    EXPECT_EQ(balancedVoucher(receipt), (QStringList{"1110 10015.20", "1130 -10015.20"})) << told();
    expectLocal(0, 655.20, "received");
    expectFigures({0, 0, 0, 2322, 0}, "received");

    // December's output-tax register: the two sales at their values and VAT.
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(BeforeTaxAmount), 0) FROM ZQOutputTax WHERE COALESCE(IsCancel, 0) = 0"
                                 " AND TaxDate BETWEEN '2026/12/01' AND '2026/12/31'")),
              9360)
        << "the month's taxed sales";
    EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("COALESCE(IsCancel, 0) = 0 AND TaxDate BETWEEN '2026/12/01' AND '2026/12/31'")),
              2);
}

// Two euro invoices at their own rates billed together on one billing note
// and received from it at a new rate, by transfer less the bank's charge:
// the receipt takes each invoice at its rate, the difference is the gain.
//   8 Dec  20 boxes at 30.00 EUR at 38.40 = 600.00 EUR = 23,040.00; cost 14,400.00
//   9 Dec  10 boxes at 30.00 EUR at 38.50 = 300.00 EUR = 11,550.00; cost 7,200.00
//  10 Dec  the billing note of both: 900.00 EUR
//  18 Dec  900.00 EUR received from the note at 38.90: 880.00 by transfer = 34,232.00 and
//          the charge 20.00 = 778.00; settles 23,040.00 + 11,550.00 = 34,590.00, gain 420.00
//          Dr 1120 34,232.00 + Dr 5900 778.00 = Cr 1130 34,590.00 + Cr 4400 420.00
TEST_P(EuroExporterTrial37Windows, TwoEuroInvoicesBilledTogetherAreReceivedFromTheBillingNoteAtANewRate)
{
    const QString first = euroInvoice(dec(8), "38.40", "20");
    const QString second = euroInvoice(dec(9), "38.50", "10");
    ASSERT_FALSE(first.isEmpty() || second.isEmpty());
    expectFigures({900, 34590, 0, 2040, 34590}, "the two invoices");

    const QString note = billingNoteOf(kFruit, dec(10), {first, second});
    ASSERT_FALSE(note.isEmpty());
    EXPECT_EQ(amount("ZQPaybill", "SumOfInvoice", note), 900) << "in euros; " << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(PayAmount), 0) FROM ZQPaybillSub WHERE DocNo = ?"), {note}), 900);
    expectFigures({900, 34590, 0, 2040, 34590}, "the billing note");

    using R = CARFrmZQReceipt1View;
    QString receipt;
    auto* f = beginReceipt(dec(18), "38.90", {}, QString(), receipt);
    ASSERT_NE(f, nullptr);
    takeBillingNote(f, note);
    ASSERT_EQ(grid(f, R::IDC_GRID)->GetRecordCount(), 2) << told();
    EXPECT_EQ(s(f->GetDlgItemText(R::IDC_RECEIPT).trimmed()), "900.00") << told();
    EXPECT_EQ(s(f->GetDlgItemText(R::IDC_PROFIT).trimmed()), "420.00") << told();
    takeMoneyAndSave(receipt, {{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")},
                               {CLIBDlgReceiveCash::IdTransfer, QStringLiteral("880.00")},
                               {CLIBDlgReceiveCash::IdBookNo, QString::fromLatin1(kSavings)},
                               {CLIBDlgReceiveCash::IdOtherExpense, QStringLiteral("20.00")}});
    EXPECT_EQ(balancedVoucher(receipt), (QStringList{"1120 34232.00", "1130 -34590.00", "4400 -420.00", "5900 778.00"})) << told();
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", first), 0);
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", second), 0);
    expectFigures({0, 0, 0, 2040, 34590}, "received from the note");
}

// The invoice of the order, part of the deposit used on it, edited before
// any receipt to fewer boxes: the deposit stays used as it was, the order
// keeps the boxes not invoiced, the tax record and the voucher follow.
//   the order 100 boxes, the deposit 1,000.00 EUR at 38.00, the invoice at 38.40 with 600.00 EUR used
//   edited to 90 boxes = 2,700.00 EUR = 103,680.00; owed 2,100.00 EUR = 80,640.00
//          Dr 1130 80,640.00 + Dr 2150 22,800.00 + Dr 5480 240.00 = Cr 4100 103,680.00;
//          cost 1,080 packs = 64,800.00; the order keeps 10 boxes
TEST_P(EuroExporterTrial37Windows, TheOrdersInvoiceEditedToFewerBoxesKeepsItsDepositAndGivesTheOrderItsRest)
{
    QString order;
    const QString invoice = orderInvoicedWithDeposit(order);
    ASSERT_FALSE(invoice.isEmpty());
    expectFigures({2400, 92160, 400, 1200, 115200}, "the invoice");

    using B = CBILLFrmBilling;
    auto* f = findInvoice(invoice);
    ASSERT_NE(f, nullptr);
    typeCell(grid(f), B::ColQty, 0, QStringLiteral("90"));
    save("ZQArInvoice", invoice);
    close();
    EXPECT_EQ(amount("ZQArInvoice", "TotalAmount", invoice), 2700) << told();
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 2100) << "the deposit still used";
    EXPECT_EQ(amount("ZQArInvoice", "SumOfDeposit1", invoice), 600);
    EXPECT_EQ(sum(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {invoice}), 103680) << "its tax record";
    EXPECT_EQ(amount("ZQArInvoice", "ZeroTaxAmount", invoice), 2700) << "the 90 boxes' 2,700.00 EUR, as its tax record";
    EXPECT_EQ(balancedVoucher(invoice),
              (QStringList{"1130 80640.00", "1150 -64800.00", "2150 22800.00", "4100 -103680.00", "5100 64800.00", "5480 240.00"}))
        << told();
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(RemainQty), 0) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}), 10)
        << "the boxes not invoiced";
    expectFigures({2100, 80640, 400, 1320, 103680}, "edited");
}

// The credit note typed at the invoice's own rate lowers the bill at once,
// the bill that used part of the deposit: what the bill still owes, its
// tax record and the receivable account follow, and the rest is received.
//   the invoice of the order at 38.40, 600.00 EUR of the deposit used: owed 2,400.00 EUR = 92,160.00
//  15 Dec  10 boxes back at 38.40 = 300.00 EUR = 11,520.00, lowering the bill: owed 2,100.00 EUR
//          = 80,640.00; Dr 4100 11,520.00 = Cr 1130 11,520.00; cost 7,200.00 back;
//          its tax record gives back 11,520.00 zero-rated
//  20 Dec  the rest 2,100.00 EUR at 38.20 in cash = 80,220.00; loss 420.00
TEST_P(EuroExporterTrial37Windows, ACreditNoteAtTheInvoicesRateLowersTheBillThatUsedTheDeposit)
{
    QString order;
    const QString invoice = orderInvoicedWithDeposit(order);
    ASSERT_FALSE(invoice.isEmpty());

    const QString note = boxesBack(dec(15), invoice, "10", "38.40");
    ASSERT_FALSE(note.isEmpty());
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 2100) << "the bill lowered; " << told();
    EXPECT_EQ(amount("ZQCreditNote", "BillBalance", note), 0) << "nothing of the note left open";
    EXPECT_EQ(sum(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {note}), 11520);
    EXPECT_EQ(balancedVoucher(note), (QStringList{"1130 -11520.00", "1150 7200.00", "4100 11520.00", "5100 -7200.00"})) << told();
    expectFigures({2100, 80640, 400, 1320, 103680}, "the note lowering the bill");

    using R = CARFrmZQReceipt1View;
    QString receipt;
    auto* f = beginReceipt(dec(20), "38.20", {invoice}, QString(), receipt);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(s(f->GetDlgItemText(R::IDC_RECEIPT).trimmed()), "2,100.00") << told();
    EXPECT_EQ(s(f->GetDlgItemText(R::IDC_PROFIT).trimmed()), "-420.00") << told();
    takeMoneyAndSave(receipt, {{CLIBDlgReceiveCash::IdCash, QStringLiteral("2100.00")}});
    EXPECT_EQ(balancedVoucher(receipt), (QStringList{"1110 80220.00", "1130 -80640.00", "5480 420.00"})) << told();
    expectFigures({0, 0, 400, 1320, 103680}, "the rest received");
}

// A deposit taken under its own tax invoice, zero-rated, reported its value
// then: the invoice that uses it reports the rest of its sale, as a bill with
// VAT charges VAT only on what is left after such a deposit; the two records
// together are the sale, each at its own rate.
//   2 Dec  deposit 600.00 EUR at 38.00, tax invoice DT-0001: its record 22,800.00
//   5 Dec  the order's invoice at 38.40, the deposit used whole: 3,000.00 EUR less
//          600.00 = 2,400.00 EUR zero-rated = 92,160.00 on its record; owed 2,400.00 EUR
//          Dr 1130 92,160.00 + Dr 2150 22,800.00 + Dr 5480 240.00 = Cr 4100 115,200.00
//          the zero-rated values of the records: 22,800.00 + 92,160.00 = 114,960.00
TEST_P(EuroExporterTrial37Windows, ADepositWithItsOwnTaxInvoiceLeavesTheZeroRatedInvoiceTheRestOfItsSale)
{
    const QString order = euroOrder(dec(1), "38", "100");
    ASSERT_FALSE(order.isEmpty());
    const QString deposit = depositBeforeShipping(kFruit, dec(2), QStringLiteral("EUR"), QStringLiteral("38"), QStringLiteral("600"), 2,
                                                  QStringLiteral("DT-0001"));
    ASSERT_FALSE(deposit.isEmpty());
    // Its record reports the 600.00 EUR as a zero-rated supply, where the
    // VAT return totals them, nothing before tax.
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(ZeroTaxAmount), 0) FROM ZQOutputTax WHERE DocNo = ?"), {deposit}), 22800)
        << "the deposit's own record; " << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(BeforeTaxAmount), 0) FROM ZQOutputTax WHERE DocNo = ?"), {deposit}), 0);
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE DocNo = ?"), {deposit}), 0);
    expectFigures({0, 0, 600, 2400, 22800}, "the deposit");

    const QString invoice = invoiceOfOrder(dec(5), order, "38.40", deposit, 600, true);
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 2400) << told();
    EXPECT_EQ(amount("ZQArInvoice", "ZeroTaxAmount", invoice), 2400) << "the rest of the sale";
    EXPECT_EQ(sum(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {invoice}), 92160) << "its tax record";
    EXPECT_EQ(balancedVoucher(invoice),
              (QStringList{"1130 92160.00", "1150 -72000.00", "2150 22800.00", "4100 -115200.00", "5100 72000.00", "5480 240.00"}))
        << told();
    // The two records together are the sale: 22,800.00 + 92,160.00.
    expectFigures({2400, 92160, 0, 1200, 114960}, "the invoice");
}

// A receipt in euros names its money where a clerk reads the figures: the
// picker of the buyer's bills (F4 on the number, the invoices) shows each
// bill's currency beside its balance, and the money dialog (F7) its caption
// and the amount due with the document's currency, so that 2,400.00 is
// read as euros, not baht.
TEST_P(EuroExporterTrial37Windows, AReceiptInEurosNamesItsMoneyInThePickerOfBillsAndTheMoneyDialog)
{
    QString order;
    const QString invoice = orderInvoicedWithDeposit(order);
    ASSERT_FALSE(invoice.isEmpty());

    using R = CARFrmZQReceipt1View;
    QString no;
    auto* f = receiptInMoney(kFruit, dec(10), QStringLiteral("EUR"), QStringLiteral("38.90"), {}, no);
    ASSERT_NE(f, nullptr);
    grid(f, R::IDC_GRID)->setFocus();
    grid(f, R::IDC_GRID)->Select(R::ColDocNo, 0);
    settle();
    answerPopup(0);
    QStringList headers;
    QList<QStringList> offered;
    ui().AnswerModal([&](QDialog* d) {
        auto* dlg = qobject_cast<CExQListDlg*>(d);
        if (!dlg)
            return int(IDCANCEL);
        QTableWidget* t = dlg->Table();
        for (int c = 0; c < t->columnCount(); ++c)
            headers << (t->horizontalHeaderItem(c) ? t->horizontalHeaderItem(c)->text() : QString());
        offered = ZQShownRows(t);
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 0) && t->item(r, 0)->text() == invoice)
                t->item(r, 0)->setCheckState(Qt::Checked);
        dlg->OkButton()->click();
        return int(IDOK);
    });
    key(Qt::Key_F4);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    EXPECT_TRUE(headers.contains(ZQRes("CURRENCY"))) << s(headers.join(QLatin1Char('|')));
    ASSERT_EQ(offered.size(), 1) << told();
    EXPECT_TRUE(offered[0].contains(QStringLiteral("EUR"))) << s(offered[0].join(QLatin1Char('|')));
    EXPECT_TRUE(offered[0].contains(QStringLiteral("2,400.00"))) << s(offered[0].join(QLatin1Char('|')));
    EXPECT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), invoice) << told();

    QString caption;
    QStringList summary;
    readMoneyDialog(caption, summary);
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    EXPECT_EQ(s(caption), s(QStringLiteral("%1 (EUR)").arg(ZQRes("RECEIVE_MONEY"))));
    EXPECT_EQ(s(summary.value(0)), s(QStringLiteral("%1 : 2,400.00 EUR").arg(ZQRes("RECEIVE_AMOUNT_MONEY"))));
}

ZQ_INSTANTIATE_DB_TEST(EuroExporterTrial37Windows);

} // namespace
} // namespace ZQImporterExporterTrial21
