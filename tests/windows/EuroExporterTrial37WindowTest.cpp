// A dried-fruit exporter's December 2026, every step through the main
// window: dried mango kept in packs and sold in boxes of 12 packs too; a
// buyer in Germany ordering in euros, zero-rated (VAT 0 %), paying a
// deposit before the goods are shipped, invoiced from its order at another
// rate with part of the deposit used, received in part by transfer less
// the bank's charge, credited for goods back at yet another rate on the
// bill itself, and received in full at a last one; a second euro invoice
// received in part, the receipt deleted and the invoice cancelled. After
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

#include "CBILLFrmSaleOrder.h"
#include "CLIBDlgReceiveCash.h"
#include "ZQTestPicker.h"

namespace ZQImporterExporterTrial21 {
namespace {

const char kMango[] = "MANGO";
const char kFruit[] = "EU-FRUIT"; // the buyer in Germany, in euros, zero-rated
const char kSavings[] = "101-1-11111-1";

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
    };
    void expectFigures(const Figures& f, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        expectCustomerFigures(QString::fromLatin1(kFruit), f.own, f.home, f.deposit);
        EXPECT_EQ(ledger("1130"), f.home) << "the receivable account against the buyer's documents";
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
        using O = CBILLFrmSaleOrder;
        auto* f = open<O>(O::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, O::IDC_DOCNO);
        typeDate(f, O::IDC_DOCDATE, date);
        typeInto(f, O::IDC_ARCODE, QString::fromLatin1(kFruit));
        chooseCode(f, O::IDC_CURRENCY, QStringLiteral("EUR"));
        typeOver(f, O::IDC_EXCHANGE, QLatin1String(rate));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(O::IDC_TAXTYPE), 2);
        typeCell(f->Grid(), O::ColItem, 0, QString::fromLatin1(kMango));
        typeCell(f->Grid(), O::ColUnit, 0, QStringLiteral("BOX"));
        typeCell(f->Grid(), O::ColQty, 0, QLatin1String(boxes));
        typeCell(f->Grid(), O::ColPrice, 0, QStringLiteral("30"));
        save("ZQSaleOrder", no);
        close();
        return no;
    }
    // An invoice to the buyer taking its order (Ctrl+F3) at the rate typed,
    // the euros given of the deposit used (F8); its number.
    QString invoiceOfOrder(const QDate& date, const QString& order, const char* rate, const QString& deposit, double use)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(1, kFruit, 2, no);
        if (!f)
            return QString();
        typeDate(f, B::IDC_DOCDATE, date);
        AnswerPicker(ui(), {order});
        ui().AnswerModal([](QDialog*) { return int(IDCANCEL); }); // the output tax after the take, as proposed
        key(Qt::Key_F3, Qt::ControlModifier);
        ui().Clear();
        if (grid(f)->GetRecordCount() != 1) {
            ADD_FAILURE() << "the order's line is taken; " << told();
            return QString();
        }
        EXPECT_TRUE(f->GetDlgItemText(B::IDC_CURRENCY).startsWith(QLatin1String("EUR"))) << "the order's money; " << told();
        typeOver(f, B::IDC_EXCHANGE, QLatin1String(rate));
        EXPECT_EQ(s(grid(f)->GetData(B::ColUnit, 0).trimmed()), "BOX") << told();
        if (!deposit.isEmpty()) {
            answerDepositUse(deposit, false, use);
            grid(f)->Select(B::ColItem, 0);
            key(Qt::Key_F8);
            EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        }
        save("ZQArInvoice", no);
        close();
        return no;
    }
    // A credit note of boxes back from the buyer's invoice (named in its
    // invoice grid and on the goods line), in euros at the rate typed in its
    // other details (F5). Ticked to lower the bill at another rate than the
    // bill's, the save is refused with the reason (the receivable account
    // keeps the bill at its own rate) and nothing kept; the clerk unticks it
    // and saves, for the receipt to take the note. Its number.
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
        click(n, N::IDC_REDUCETAX);
        EXPECT_TRUE(n->GetDlgItemT<QCheckBox>(N::IDC_REDUCETAX)->isChecked()) << told();
        EXPECT_EQ(s(saveSays()), s(ZQRes("NOTE_REDUCES_AT_INVOICE_RATE").arg(invoice, QStringLiteral("38.40"))));
        EXPECT_EQ(count(QStringLiteral("ZQCreditNote"), QStringLiteral("DocNo = ?"), {no}), 0) << "nothing kept";
        click(n, N::IDC_REDUCETAX);
        save("ZQCreditNote", no);
        close();
        return no;
    }
    // A receipt from the buyer in euros at the rate of the documents typed
    // one a row (the first in part where given), dated as given; left open.
    CARFrmZQReceipt1View* beginReceipt(const QDate& date, const char* rate, const QStringList& docs, const QString& part, QString& no)
    {
        using R = CARFrmZQReceipt1View;
        auto* f = receiptInMoney(kFruit, date, QStringLiteral("EUR"), QLatin1String(rate), docs, no);
        if (f && !part.isEmpty())
            typeCell(grid(f, R::IDC_GRID), R::ColPay, 0, part);
        return f;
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
    EXPECT_EQ(balancedVoucher(invoice),
              (QStringList{"1130 92160.00", "1150 -72000.00", "2150 22800.00", "4100 -115200.00", "5100 72000.00", "5480 240.00"}))
        << told();
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(RemainQty), 0) FROM ZQSaleOrderSub WHERE DocNo = ?"), {order}), 0)
        << "the order taken whole";
    EXPECT_EQ(ledger("2150"), -15200) << "the deposit's 400.00 EUR left at its 38.00";
    expectFigures({2400, 92160, 400, 1200, 115200}, "the invoice");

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
}

ZQ_INSTANTIATE_DB_TEST(EuroExporterTrial37Windows);

} // namespace
} // namespace ZQImporterExporterTrial21
