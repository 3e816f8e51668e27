// A drinks distributor's month on the sample company, every step through the
// main window: water kept in bottles and sold by the bottle and by the pack of
// 12 at the price list's price of each unit, a delivery service sold and an
// advertising service bought, both with VAT; the customer pays in two parts,
// the first by a cheque that is deposited, cleared, returned by the bank and
// deposited again, the second less the 3% it withholds on the delivery; the
// invoice changed after the first part is refused; the advertising paid less
// 3% withheld by a post-dated company cheque, cleared on its date; the water's
// supplier paid in part out of petty cash; a delivery van bought on credit
// under its tax invoice and depreciated for the month; a payment cancelled and
// a sale deleted; the month's tax records against the ledger; the close.
// After every step each figure is the one worked out by hand below and the
// books check finds the books agreeing with themselves.
//
// By hand: WATER costs 6.00 a bottle (72.00 a pack of 12); the price list sells
// a bottle at 10.00 and a pack at 110.00 (100.00 from 50 packs); DELIV is a
// service at 500.00.
//   opening stock: 600 bottles at 6.00 = 3,600.00 (the ledger's opening voucher takes it)
//   purchase from V0001 with its tax invoice: 20 packs at 72.00 = 1,440.00 + VAT 100.80 = 1,540.80
//     Dr 1150 1,440.00 + Dr 1160 100.80 = Cr 2110 1,540.80; 840 bottles, 5,040.00
//   invoice to C0001: 10 packs at 110.00 = 1,100.00, 30 bottles at 10.00 = 300.00, the delivery
//     500.00 = 1,900.00 + VAT 133.00 = 2,033.00; cost 150 bottles = 900.00; 690 bottles, 4,140.00
//   receipt 1: 1,000.00 of it by cheque 8800001: the customer owes 1,033.00, 1,000.00 on hand in cheques
//   the invoice changed after it: refused, nothing moves
//   the cheque deposited, cleared (savings book +1,000.00: Dr 1120 = Cr 1140), returned
//     (-1,000.00: Dr 1130 = Cr 1120, the customer's returned cheques 1,000.00) and deposited
//     again (+1,000.00: Dr 1120 = Cr 1130, no cheque returned any more): the book holds 1,000.00
//   receipt 2: the rest, 1,033.00, less 3% of the delivery 500.00 = 15.00 withheld, 1,018.00 in cash
//   advertising bill from V0002 with its tax invoice: 2,000.00 + VAT 140.00 = 2,140.00
//   its payment: 3% of 2,000.00 = 60.00 withheld, company cheque 0000701 of 2,080.00 due in 10 days;
//     cleared on its date: the current-account book 2,080.00 down
//   petty cash: the fund PC1 filled from the cash by a journal, 2,000.00 (Dr 1111 = Cr 1110)
//   V0001 paid 1,000.00 of 1,540.80 out of petty cash: the fund keeps 1,000.00, V0001 is owed 540.80
//   a cash payment of 200.00 to V0001 cancelled: still owed 540.80
//   the van: other payable of V0002 under tax invoice VAN-TX-1: Dr 1210 12,000.00 + Dr 1160 840.00
//     = Cr 2110 12,840.00; its card from the 1st of the month over 5 years, salvage 1.00:
//     a month (12,000.00 - 1.00) / 60 = 199.98: Dr 5450 = Cr 1219
//   a sale of 2 packs to C0002 (220.00 + 15.40) deleted: nothing of it left
//   tax records: output 133.00 = 2160; input 100.80 + 140.00 + 840.00 = 1,080.80 = 1160;
//     withheld from us 15.00 (1180), by us 60.00 (2170)

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmSubmitPrice.h"
#include "CICFrmStockTransfer.h"
#include "CCASHFrmPettyCash.h"
#include "CGLFrmJournal.h"
#include "CPOFrmPurchase.h"
#include "ZQChequeStatus.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"
#include "ZQOtherDebtForm.h"
#include "ZQTexts.h"

#include <QDialog>

namespace {

const char kCustomer[] = "C0001";
const char kOther[] = "C0002";
const char kWaterSupplier[] = "V0001";
const char kAdsSupplier[] = "V0002";
const char kWater[] = "WATER";
const char kDelivery[] = "DELIV";
const char kAds[] = "ADS";
const char kSavings[] = "101-1-11111-1";
const char kCurrent[] = "102-3-22222-2";

class DistributorMonthTrial4Windows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        // Water kept by the bottle, bought and sold in packs of 12 too; each unit's price on the price list.
        Run(db, QStringLiteral("INSERT INTO ZQItemUnit (Code, Name) VALUES ('BTL', 'Bottle'), ('PACK', 'Pack of 12')"));
        Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                           " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, DefSaleWHCode, DefSaleShelf, DefBuyWHCode,"
                           " DefBuyShelf, SalePrice1, StandardCost, LastBuyPrice)"
                           " VALUES (?, 'น้ำดื่ม', 'Drinking water', 0, 1, 0, 0, 1, 0, 1, 'BTL', 'BTL', 'PACK', 'WH01', 'S01', 'WH01',"
                           " 'S01', 10, 6, 72)"),
            {kWater});
        Run(db, QStringLiteral("INSERT INTO ZQStkPacking (ItemCode, UnitCode, Rate1, Rate2, Rate) VALUES (?, 'BTL', 1, 1, 1), (?, 'PACK', 12, 1, 12)"),
            {kWater, kWater});
        Run(db, QStringLiteral("INSERT INTO ZQItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES (?, 'WH01', 'S01')"), {kWater});
        // Fifty packs or more go at 100.00 each.
        for (int saleType : {0, 1})
            for (const auto& [unit, from, to, price] : {std::tuple{"BTL", 0, 999999, 10.0}, std::tuple{"PACK", 0, 49, 110.0},
                                                        std::tuple{"PACK", 50, 999999, 100.0}})
                Run(db, QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType,"
                                   " TransportType, TaxType, SalePrice1) VALUES (?, ?, ?, ?, '2000/01/01', '2099/12/31', ?, 0, 0, ?)"),
                    {kWater, QString::fromLatin1(unit), from, to, saleType, price});
        // The delivery the distributor sells and the advertising it buys: services, kept in no stock.
        for (const auto& [code, name, price] : {std::tuple{kDelivery, "Delivery", 500.0}, std::tuple{kAds, "Advertising", 0.0}}) {
            Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                               " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, SalePrice1)"
                               " VALUES (?, ?, ?, 1, 1, 0, 0, 0, 0, 0, 'PCS', 'PCS', 'PCS', ?)"),
                {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(name), price});
            if (price > 0)
                for (int saleType : {0, 1})
                    Run(db, QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType,"
                                       " TransportType, TaxType, SalePrice1) VALUES (?, 'PCS', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, ?)"),
                        {QString::fromLatin1(code), saleType, price});
        }
        // The van's kind: depreciated to 5450 against 1219.
        Run(db, QStringLiteral("INSERT INTO ZQAssetsType (Code, Name, DrAccountCode, CrAccountCode) VALUES ('VH', 'Vehicles', '5450', '1219')"));
        // The payment prints its voucher, then its withholding-tax certificate.
        Run(db, QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = 0 WHERE TransKey = 'ApPaymentConfig'"));
    }

    double customer(const char* column, const char* code = kCustomer)
    {
        return sum(QStringLiteral("SELECT %1 FROM ZQAR WHERE Code = ?").arg(QLatin1String(column)), {QString::fromLatin1(code)});
    }
    double chequeStatusOf(const char* table, const QString& cheque)
    {
        return number(QStringLiteral("SELECT Status FROM %1 WHERE ChqNumber = ?").arg(QLatin1String(table)), {cheque});
    }
    // The figures of a step: the water on hand and its value, what the
    // customer owes and holds in cheques on hand and returned, what each
    // supplier is owed, the two bank books, the tax records of the month
    // (VAT out and in, withheld from us and by us), the petty-cash fund; and
    // the books check.
    struct Figures {
        double bottles, value;
        double owes, chequesOnHand, chequesReturned;
        double waterSupplier, adsSupplier;
        double savings, current;
        double outputVat, inputVat, withheldFromUs, withheldByUs;
        double petty;
    };
    void expectFigures(const Figures& w, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(onHand(QString::fromLatin1(kWater)), w.bottles);
        EXPECT_EQ(ZQRound(stockValue(QString::fromLatin1(kWater)), 2), w.value);
        EXPECT_EQ(customer("DebtAmount"), w.owes);
        EXPECT_EQ(customer("ChqOnHand"), w.chequesOnHand);
        EXPECT_EQ(customer("ChqReturn"), w.chequesReturned);
        EXPECT_EQ(supplier(kWaterSupplier), w.waterSupplier);
        EXPECT_EQ(supplier(kAdsSupplier), w.adsSupplier);
        EXPECT_EQ(ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2), w.savings);
        EXPECT_EQ(ZQRound(bookBalance(QString::fromLatin1(kCurrent)), 2), w.current);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE COALESCE(IsCancel, 0) = 0")), w.outputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE COALESCE(IsCancel, 0) = 0")), w.inputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(WTaxAmount), 0) FROM ZQARWTaxList")), w.withheldFromUs);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(WTaxAmount), 0) FROM ZQAPWTaxList")), w.withheldByUs);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Balance), 0) FROM ZQPettyCash WHERE Code = 'PC1'")), w.petty);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE IsCancel = 0")), 0)
            << "the trial balance";
    }
    // A receipt of the customer taking the invoice, the amount typed on its
    // line where given (else the whole balance proposed); the form is left open.
    CARFrmZQReceipt1View* receive(const QString& invoice, const QString& part, QString& no)
    {
        return receiveDocument(QString::fromLatin1(kCustomer), invoice, part, no);
    }
    // A payment of the supplier taking the bill, the amount typed where given.
    CAPFrmApPayment1View* pay(const char* to, const QString& bill, const QString& part, QString& no)
    {
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        if (!f)
            return nullptr;
        no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(to));
        typeCell(grid(f, P::IDC_GRID), P::ColDocNo, 0, bill);
        EXPECT_EQ(grid(f, P::IDC_GRID)->GetData(P::ColDocNo, 0).trimmed(), bill) << told();
        if (!part.isEmpty())
            typeCell(grid(f, P::IDC_GRID), P::ColPay, 0, part);
        return f;
    }
    // The advertising bought on credit from V0002 under its tax invoice, at
    // the price before VAT; the bill's number.
    QString buyAdvertising(const QString& taxNo, const QString& price)
    {
        using P = CPOFrmPurchase;
        auto* f = open<P>(P::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kAdsSupplier));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 3); // services on credit
        typeInto(f, P::IDC_TAXNO, taxNo);
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kAds));
        typeCell(f->Grid(), P::ColQty, 0, QStringLiteral("1"));
        typeCell(f->Grid(), P::ColPrice, 0, price);
        save("ZQAPInvoice", no);
        close();
        return no;
    }
    // The advertising bill paid whole less 3% of its price withheld, by a
    // company cheque of the current account due on the date; the form left open.
    void payAdsByCheque(const QString& bill, double price, const QString& cheque, const QDate& due, QString& no)
    {
        ASSERT_NE(pay(kAdsSupplier, bill, QString(), no), nullptr);
        answerWithholding(price, true, QStringLiteral("ค่าโฆษณา"));
        key(Qt::Key_F6);
        answerMoney({QString::fromLatin1(kCurrent), QString(), cheque, due, ZQRound(price * 1.04, 2), QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", no);
    }
    // A sale of the customer's: the lines (item, unit, quantity) at the price
    // list's prices, which the form is expected to propose; its number.
    struct Line {
        const char* item;
        const char* unit;
        const char* qty;
        const char* price; // expected as proposed
    };
    QString sell(const char* to, const QList<Line>& lines)
    {
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(to));
        int row = 0;
        for (const Line& l : lines) {
            typeCell(grid(f), B::ColItem, row, QString::fromLatin1(l.item));
            if (l.unit)
                typeCell(grid(f), B::ColUnit, row, QString::fromLatin1(l.unit));
            typeCell(grid(f), B::ColQty, row, QString::fromLatin1(l.qty));
            EXPECT_EQ(grid(f)->GetData(B::ColPrice, row).trimmed().toStdString(), l.price) << "line " << row + 1 << "; " << told();
            ++row;
        }
        save("ZQArInvoice", no);
        return no;
    }
};

} // namespace

TEST_P(DistributorMonthTrial4Windows, WaterAndServicesSoldAndBoughtWithVatAndWithholdingAChequeBouncedAVanDepreciatedToTheSatang)
{
    const QString water = QString::fromLatin1(kWater);
    // --- the opening stock ---
    openingStock(water, 600, 6);
    ASSERT_FALSE(HasFatalFailure());
    const double savings = ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2), current = ZQRound(bookBalance(QString::fromLatin1(kCurrent)), 2);
    expectFigures({600, 3600, 0, 0, 0, 0, 0, savings, current, 0, 0, 0, 0, 0}, "the opening stock");

    // --- the water bought in packs on credit, with the supplier's tax invoice ---
    QString bill;
    {
        SCOPED_TRACE("purchase");
        using P = CPOFrmPurchase;
        auto* f = open<P>(P::kCommand);
        ASSERT_NE(f, nullptr);
        bill = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kWaterSupplier));
        typeSupplierTaxInvoice(f);
        typeCell(f->Grid(), P::ColItem, 0, water);
        EXPECT_EQ(f->Grid()->GetData(P::ColUnit, 0).trimmed().toStdString(), "PACK") << told();
        typeCell(f->Grid(), P::ColQty, 0, QStringLiteral("20"));
        typeCell(f->Grid(), P::ColPrice, 0, QStringLiteral("72"));
        save("ZQAPInvoice", bill);
        EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", bill), 1540.8) << told();
        close();
        EXPECT_EQ(voucher(bill), (QStringList{"1150 1440.00", "1160 100.80", "2110 -1540.80"})) << told();
        expectFigures({840, 5040, 0, 0, 0, 1540.8, 0, savings, current, 0, 100.8, 0, 0, 0}, "the purchase");
    }

    // --- the invoice: packs and bottles at the price list's prices, the delivery ---
    QString invoice;
    {
        SCOPED_TRACE("invoice");
        invoice = sell(kCustomer, {{kWater, "PACK", "10", "110.00"}, {kWater, "BTL", "30", "10.00"}, {kDelivery, nullptr, "1", "500.00"}});
        ASSERT_FALSE(invoice.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", invoice), 1900) << told();
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", invoice), 133);
        EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", invoice), 2033);
        close();
        EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ? AND TaxAmount = 133"), {invoice}), 1) << "its tax record";
        expectFigures({690, 4140, 2033, 0, 0, 1540.8, 0, savings, current, 133, 100.8, 0, 0, 0}, "the invoice");
    }

    // --- the first part received by cheque ---
    const QString cheque = QStringLiteral("8800001");
    {
        SCOPED_TRACE("receipt 1");
        QString no;
        auto* f = receive(invoice, QStringLiteral("1000"), no);
        ASSERT_NE(f, nullptr);
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), 1000, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 1033) << told();
        EXPECT_EQ(voucher(no), (QStringList{"1130 -1000.00", "1140 1000.00"})) << told();
        EXPECT_EQ(chequeStatusOf("ZQChqIn", cheque), ZQChqIn::OnHand);
        expectFigures({690, 4140, 1033, 1000, 0, 1540.8, 0, savings, current, 133, 100.8, 0, 0, 0}, "the first receipt");
    }

    // --- the invoice changed after the receipt took part of it: refused ---
    {
        SCOPED_TRACE("the invoice changed");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(invoice);
        ASSERT_EQ(f->GetDlgItemText(B::IDC_DOCNO).trimmed(), invoice) << told();
        typeCell(grid(f), B::ColQty, 1, QStringLiteral("20"));
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('|')).contains(QStringLiteral("cannot be changed"))) << "the clerk is told why; " << told();
        EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", invoice), 2033) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 1033);
        ui().Answer(IDNO);
        close();
        expectFigures({690, 4140, 1033, 1000, 0, 1540.8, 0, savings, current, 133, 100.8, 0, 0, 0}, "the change refused");
    }

    // --- the cheque deposited, cleared, returned by the bank and deposited again ---
    {
        SCOPED_TRACE("the cheque's road");
        const QString book = QString::fromLatin1(kSavings);
        chequeStatus(33218, "ZQChqInDeposit", cheque, book);
        close();
        EXPECT_EQ(chequeStatusOf("ZQChqIn", cheque), ZQChqIn::Deposited) << told();
        expectFigures({690, 4140, 1033, 1000, 0, 1540.8, 0, savings, current, 133, 100.8, 0, 0, 0}, "the cheque deposited");
        const QString passed = chequeStatus(33219, "ZQChqInPass", cheque, book);
        close();
        EXPECT_EQ(chequeStatusOf("ZQChqIn", cheque), ZQChqIn::Cleared) << told();
        EXPECT_EQ(voucher(passed), (QStringList{"1120 1000.00", "1140 -1000.00"})) << told();
        expectFigures({690, 4140, 1033, 0, 0, 1540.8, 0, savings + 1000, current, 133, 100.8, 0, 0, 0}, "the cheque cleared");
        const QString returned = chequeStatus(33489, "ZQChqInReturn", cheque, book);
        close();
        EXPECT_EQ(chequeStatusOf("ZQChqIn", cheque), ZQChqIn::Returned) << told();
        EXPECT_EQ(voucher(returned), (QStringList{"1120 -1000.00", "1130 1000.00"})) << told();
        expectFigures({690, 4140, 1033, 0, 1000, 1540.8, 0, savings, current, 133, 100.8, 0, 0, 0}, "the cheque returned");
        const QString again = chequeStatus(33490, "ZQChqInDeposit2", cheque, book);
        close();
        EXPECT_EQ(chequeStatusOf("ZQChqIn", cheque), ZQChqIn::Redeposited) << told();
        EXPECT_EQ(voucher(again), (QStringList{"1120 1000.00", "1130 -1000.00"})) << told();
        expectFigures({690, 4140, 1033, 0, 0, 1540.8, 0, savings + 1000, current, 133, 100.8, 0, 0, 0}, "the cheque deposited again");
    }

    // --- the rest received in cash, less 3% withheld on the delivery ---
    {
        SCOPED_TRACE("receipt 2");
        QString no;
        auto* f = receive(invoice, QString(), no);
        ASSERT_NE(f, nullptr);
        answerWithholding(500, false, QStringLiteral("ค่าขนส่ง"));
        key(Qt::Key_F6);
        answerCash(QStringLiteral("1018"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        EXPECT_EQ(amount("ZQReceipt1", "SumOfWTax", no), 15) << told();
        close();
        EXPECT_EQ(voucher(no), (QStringList{"1110 1018.00", "1130 -1033.00", "1180 15.00"})) << told();
        expectFigures({690, 4140, 0, 0, 0, 1540.8, 0, savings + 1000, current, 133, 100.8, 15, 0, 0}, "the second receipt");
    }

    // --- the advertising bought on credit with its tax invoice ---
    QString adsBill;
    {
        SCOPED_TRACE("advertising bill");
        adsBill = buyAdvertising(QStringLiteral("ADS-TX-1"), QStringLiteral("2000"));
        ASSERT_FALSE(adsBill.isEmpty());
        EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", adsBill), 2140) << told();
        expectFigures({690, 4140, 0, 0, 0, 1540.8, 2140, savings + 1000, current, 133, 240.8, 15, 0, 0}, "the advertising bill");
    }

    // --- paid less 3% by a post-dated company cheque, cleared on its date ---
    const QString ourCheque = QStringLiteral("0000701");
    const QDate due = QDate::currentDate().addDays(10);
    {
        SCOPED_TRACE("advertising paid");
        QString no;
        payAdsByCheque(adsBill, 2000, ourCheque, due, no);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(amount("ZQPayment", "SumOfWTax", no), 60) << told();
        find(no);
        const QString certificate = printedText(no, true);
        for (const QString& text : {QStringLiteral("หนังสือรับรองการหักภาษี ณ ที่จ่าย"), QStringLiteral("2,000.00"), QStringLiteral("60.00")})
            EXPECT_TRUE(certificate.contains(ZQThaiComparable(text))) << text.toStdString() << " not in:\n" << certificate.toStdString();
        close();
        EXPECT_EQ(voucher(no), (QStringList{"2110 2140.00", "2120 -2080.00", "2170 -60.00"})) << told();
        EXPECT_EQ(chequeStatusOf("ZQChqOut", ourCheque), ZQChqOut::Issued);
        expectFigures({690, 4140, 0, 0, 0, 1540.8, 0, savings + 1000, current, 133, 240.8, 15, 60, 0}, "the advertising paid");

        const QString passed = chequeStatus(33222, "ZQChqOutPass", ourCheque, QString::fromLatin1(kCurrent), due);
        close();
        EXPECT_EQ(chequeStatusOf("ZQChqOut", ourCheque), ZQChqOut::Cleared) << told();
        EXPECT_EQ(voucher(passed), (QStringList{"1115 -2080.00", "2120 2080.00"})) << told();
        expectFigures({690, 4140, 0, 0, 0, 1540.8, 0, savings + 1000, current - 2080, 133, 240.8, 15, 60, 0}, "our cheque cleared");
    }

    // --- the petty-cash fund, filled from the cash ---
    {
        SCOPED_TRACE("petty cash");
        fillPettyCash();
        expectFigures({690, 4140, 0, 0, 0, 1540.8, 0, savings + 1000, current - 2080, 133, 240.8, 15, 60, 2000}, "the fund");
    }

    // --- the water's supplier paid in part out of petty cash ---
    {
        SCOPED_TRACE("part payment");
        QString no;
        auto* f = pay(kWaterSupplier, bill, QStringLiteral("1000"), no);
        ASSERT_NE(f, nullptr);
        answerCashPage({{CLIBDlgReceiveCash::IdCash, QStringLiteral("0")}, {CLIBDlgReceiveCash::IdPetty, QStringLiteral("1000.00")}, {CLIBDlgReceiveCash::IdPettyCode, QStringLiteral("PC1")}});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", no);
        close();
        EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 540.8) << told();
        EXPECT_EQ(voucher(no), (QStringList{"1111 -1000.00", "2110 1000.00"})) << told();
        expectFigures({690, 4140, 0, 0, 0, 540.8, 0, savings + 1000, current - 2080, 133, 240.8, 15, 60, 1000}, "the part payment");
    }

    // --- a cash payment of 200.00 made and cancelled ---
    {
        SCOPED_TRACE("payment cancelled");
        QString no;
        ASSERT_NE(pay(kWaterSupplier, bill, QStringLiteral("200"), no), nullptr);
        answerCash(QStringLiteral("200"));
        key(Qt::Key_F7);
        save("ZQPayment", no);
        close();
        expectFigures({690, 4140, 0, 0, 0, 340.8, 0, savings + 1000, current - 2080, 133, 240.8, 15, 60, 1000}, "the payment");
        cancelFound(33092, no, CAPFrmApPayment1View::IDC_REMARK);
        EXPECT_EQ(count(QStringLiteral("ZQPayment"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {no}), 1) << told();
        EXPECT_EQ(amount("ZQAPInvoice", "BillBalance", bill), 540.8) << told();
        expectFigures({690, 4140, 0, 0, 0, 540.8, 0, savings + 1000, current - 2080, 133, 240.8, 15, 60, 1000}, "the payment cancelled");
    }

    // --- the van bought on credit under its tax invoice ---
    {
        SCOPED_TRACE("the van bought");
        const QString no = equipmentOnCredit(kAdsSupplier, QStringLiteral("VAN-TX-1"), 12000);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(voucher(no), (QStringList{"1160 840.00", "1210 12000.00", "2110 -12840.00"})) << told();
        expectFigures({690, 4140, 0, 0, 0, 540.8, 12840, savings + 1000, current - 2080, 133, 1080.8, 15, 60, 1000}, "the van bought");
    }

    // --- the van's card and its first month's depreciation ---
    {
        SCOPED_TRACE("depreciation");
        const QString voucherNo = depreciateThisMonth(QStringLiteral("FA-VAN"), QStringLiteral("รถกระบะส่งน้ำ"), QStringLiteral("VH"),
                                                      QStringLiteral("12000"), QStringLiteral("5"));
        ASSERT_FALSE(voucherNo.isEmpty());
        EXPECT_EQ(voucher(voucherNo), (QStringList{"1219 -199.98", "5450 199.98"})) << told();
        expectFigures({690, 4140, 0, 0, 0, 540.8, 12840, savings + 1000, current - 2080, 133, 1080.8, 15, 60, 1000}, "the depreciation");
    }

    // --- a sale of two packs to another customer, deleted ---
    {
        SCOPED_TRACE("sale deleted");
        const QString sale = sell(kOther, {{kWater, "PACK", "2", "110.00"}});
        ASSERT_FALSE(sale.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", sale), 235.4) << told();
        close();
        expectFigures({666, 3996, 0, 0, 0, 540.8, 12840, savings + 1000, current - 2080, 148.4, 1080.8, 15, 60, 1000}, "the sale to delete");
        deleteFound(CBILLFrmBilling::kCommand, sale);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {sale}), 0) << told();
        EXPECT_EQ(voucher(sale), QStringList());
        EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ?"), {sale}), 0);
        expectFigures({690, 4140, 0, 0, 0, 540.8, 12840, savings + 1000, current - 2080, 133, 1080.8, 15, 60, 1000}, "the sale deleted");
    }

    // --- the month's tax records against the ledger; everything posted; the month closed ---
    {
        SCOPED_TRACE("posting and close");
        EXPECT_EQ(ledger("2160"), -133);
        EXPECT_EQ(ledger("1160"), 1080.8);
        EXPECT_EQ(ledger("1180"), 15);
        EXPECT_EQ(ledger("2170"), -60);
        postAll(QStringLiteral("B-MONTH"));
        for (const auto& [account, balance] :
             {std::pair{"1110", -982.0}, std::pair{"1111", 1000.0}, std::pair{"1115", -2080.0}, std::pair{"1120", 1000.0},
              std::pair{"1130", 0.0}, std::pair{"1140", 0.0}, std::pair{"1150", 540.0}, std::pair{"1160", 1080.8},
              std::pair{"1180", 15.0}, std::pair{"1210", 12000.0}, std::pair{"1219", -199.98}, std::pair{"2110", -13380.8},
              std::pair{"2120", 0.0}, std::pair{"2160", -133.0}, std::pair{"2170", -60.0}, std::pair{"5100", 900.0},
              std::pair{"5450", 199.98}})
            EXPECT_EQ(ledger(account), balance) << account;
        EXPECT_EQ(ZQRound(ledger("4100") + ledger("4250"), 2), -1900) << "the sales";
        closeThisMonth();
        expectFigures({690, 4140, 0, 0, 0, 540.8, 12840, savings + 1000, current - 2080, 133, 1080.8, 15, 60, 1000}, "the month closed");
    }
}

// The roads of the month taken back as a clerk mends a mistake, each step
// giving back exactly what it did: a unit changed after the quantity takes its
// own price from the list, a quantity changed its band's price; the returned
// cheque's receipt can be neither changed nor deleted; the return deleted
// gives the cheque back cleared, the re-deposit deleted gives it back
// returned; the company's cheque cleared keeps its payment from being
// cancelled until the clearing is deleted.
TEST_P(DistributorMonthTrial4Windows, EachStepTakenBackGivesBackWhatItDidAndWhatLaterStepsHoldIsRefused)
{
    const QString water = QString::fromLatin1(kWater), book = QString::fromLatin1(kSavings);
    openingStock(water, 600, 6);
    ASSERT_FALSE(HasFatalFailure());
    const double savings = ZQRound(bookBalance(book), 2), current = ZQRound(bookBalance(QString::fromLatin1(kCurrent)), 2);

    // --- the unit changed after the quantity: 2 bottles, then 2 packs, then bottles again ---
    QString invoice;
    {
        SCOPED_TRACE("units in any order");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        invoice = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f), B::ColItem, 0, water);
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("2"));
        EXPECT_EQ(grid(f)->GetData(B::ColPrice, 0).trimmed().toStdString(), "10.00");
        typeCell(grid(f), B::ColUnit, 0, QStringLiteral("PACK"));
        EXPECT_EQ(grid(f)->GetData(B::ColPrice, 0).trimmed().toStdString(), "110.00") << told();
        EXPECT_EQ(grid(f)->GetData(B::ColAmount, 0).trimmed().toStdString(), "220.00") << told();
        typeCell(grid(f), B::ColUnit, 0, QStringLiteral("BTL"));
        EXPECT_EQ(grid(f)->GetData(B::ColPrice, 0).trimmed().toStdString(), "10.00") << told();
        // The quantity alone changed: priced again by its band of the list.
        typeCell(grid(f), B::ColUnit, 0, QStringLiteral("PACK"));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("60"));
        EXPECT_EQ(grid(f)->GetData(B::ColPrice, 0).trimmed().toStdString(), "100.00") << told();
        EXPECT_EQ(grid(f)->GetData(B::ColAmount, 0).trimmed().toStdString(), "6,000.00") << told();
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("10"));
        EXPECT_EQ(grid(f)->GetData(B::ColPrice, 0).trimmed().toStdString(), "110.00") << told();
        save("ZQArInvoice", invoice);
        // 10 packs at 110.00 = 1,100.00 + VAT 77.00; cost 120 bottles = 720.00.
        EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", invoice), 1177) << told();
        close();
        expectFigures({480, 2880, 1177, 0, 0, 0, 0, savings, current, 77, 0, 0, 0, 0}, "the invoice");
    }

    // --- 1,000.00 of it by cheque; deposited, cleared and returned ---
    const QString cheque = QStringLiteral("8800002");
    QString receipt, returned;
    {
        SCOPED_TRACE("the cheque returned");
        auto* f = receive(invoice, QStringLiteral("1000"), receipt);
        ASSERT_NE(f, nullptr);
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), 1000, QString(), 0});
        key(Qt::Key_F7);
        save("ZQReceipt1", receipt);
        close();
        chequeStatus(33218, "ZQChqInDeposit", cheque, book);
        close();
        chequeStatus(33219, "ZQChqInPass", cheque, book);
        close();
        returned = chequeStatus(33489, "ZQChqInReturn", cheque, book);
        close();
        EXPECT_EQ(chequeStatusOf("ZQChqIn", cheque), ZQChqIn::Returned) << told();
        expectFigures({480, 2880, 177, 0, 1000, 0, 0, savings, current, 77, 0, 0, 0, 0}, "the cheque returned");
    }

    // --- the receipt of the returned cheque can be neither changed nor deleted ---
    {
        SCOPED_TRACE("the receipt held by its cheque");
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        find(receipt);
        ASSERT_EQ(f->GetDlgItemText(R::IDC_DOCNO).trimmed(), receipt) << told();
        typeInto(f, R::IDC_REMARK, QStringLiteral("เช็คคืน"));
        ui().Clear();
        bar(ZQRecCmd::Save);
        EXPECT_TRUE(ui().Messages().join(QLatin1Char('|')).contains(QStringLiteral("cannot be changed"))) << "the clerk is told why; " << told();
        EXPECT_EQ(amount("ZQReceipt1", "TotalAmount", receipt), 1000) << told();
        ui().Answer(IDNO);
        closeWindows();
        deleteFound(33148, receipt);
        EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {receipt}), 1) << told();
        expectFigures({480, 2880, 177, 0, 1000, 0, 0, savings, current, 77, 0, 0, 0, 0}, "the receipt kept");
    }

    // --- the return deleted: the cheque cleared again; returned once more, deposited again ---
    QString again;
    {
        SCOPED_TRACE("the return deleted");
        deleteFound(33489, returned);
        EXPECT_EQ(count(QStringLiteral("ZQChqInReturn"), QStringLiteral("DocNo = ?"), {returned}), 0) << told();
        EXPECT_EQ(chequeStatusOf("ZQChqIn", cheque), ZQChqIn::Cleared) << told();
        EXPECT_EQ(voucher(returned), QStringList());
        expectFigures({480, 2880, 177, 0, 0, 0, 0, savings + 1000, current, 77, 0, 0, 0, 0}, "the return deleted");

        returned = chequeStatus(33489, "ZQChqInReturn", cheque, book);
        close();
        again = chequeStatus(33490, "ZQChqInDeposit2", cheque, book);
        close();
        EXPECT_EQ(chequeStatusOf("ZQChqIn", cheque), ZQChqIn::Redeposited) << told();
        expectFigures({480, 2880, 177, 0, 0, 0, 0, savings + 1000, current, 77, 0, 0, 0, 0}, "deposited again");

        // The return, which the re-deposit took on from, is held.
        deleteFound(33489, returned);
        EXPECT_EQ(count(QStringLiteral("ZQChqInReturn"), QStringLiteral("DocNo = ?"), {returned}), 1) << told();
        expectFigures({480, 2880, 177, 0, 0, 0, 0, savings + 1000, current, 77, 0, 0, 0, 0}, "the return held");

        // The re-deposit deleted: the cheque returned again.
        deleteFound(33490, again);
        EXPECT_EQ(count(QStringLiteral("ZQChqInDeposit2"), QStringLiteral("DocNo = ?"), {again}), 0) << told();
        EXPECT_EQ(chequeStatusOf("ZQChqIn", cheque), ZQChqIn::Returned) << told();
        expectFigures({480, 2880, 177, 0, 1000, 0, 0, savings, current, 77, 0, 0, 0, 0}, "the re-deposit deleted");
    }

    // --- a bill paid by a post-dated company cheque; cleared, the payment is held ---
    {
        SCOPED_TRACE("the company's cheque");
        const QString bill = buyAdvertising(QStringLiteral("ADS-TX-2"), QStringLiteral("1000"));
        ASSERT_FALSE(bill.isEmpty());
        const QString ours = QStringLiteral("0000702");
        const QDate due = QDate::currentDate().addDays(5);
        QString no;
        auto* f = pay(kAdsSupplier, bill, QString(), no);
        ASSERT_NE(f, nullptr);
        answerMoney({QString::fromLatin1(kCurrent), QString(), ours, due, 1070, QString(), 0});
        key(Qt::Key_F7);
        save("ZQPayment", no);
        close();
        const QString passed = chequeStatus(33222, "ZQChqOutPass", ours, QString::fromLatin1(kCurrent), due);
        close();
        expectFigures({480, 2880, 177, 0, 1000, 0, 0, savings, current - 1070, 77, 70, 0, 0, 0}, "our cheque cleared");

        cancelFound(33092, no, CAPFrmApPayment1View::IDC_REMARK);
        EXPECT_EQ(count(QStringLiteral("ZQPayment"), QStringLiteral("DocNo = ? AND IsCancel = 0"), {no}), 1) << "held by its cheque; " << told();
        expectFigures({480, 2880, 177, 0, 1000, 0, 0, savings, current - 1070, 77, 70, 0, 0, 0}, "the payment held");

        // The clearing deleted, the payment cancelled: the bill owed again, the book whole.
        deleteFound(33222, passed);
        EXPECT_EQ(count(QStringLiteral("ZQChqOutPass"), QStringLiteral("DocNo = ?"), {passed}), 0) << told();
        EXPECT_EQ(chequeStatusOf("ZQChqOut", ours), ZQChqOut::Issued) << told();
        cancelFound(33092, no, CAPFrmApPayment1View::IDC_REMARK);
        EXPECT_EQ(count(QStringLiteral("ZQPayment"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {no}), 1) << told();
        expectFigures({480, 2880, 177, 0, 1000, 0, 1070, savings, current, 77, 70, 0, 0, 0}, "the payment cancelled");
    }
}

// Documents that others took are held, and those removed take their tax
// records with them: the invoice a receipt took part of can be neither
// cancelled nor deleted; the receipt that withheld tax, cancelled, leaves no
// withholding behind and the invoice owed again; the payment that withheld
// tax by company cheque, cancelled, leaves neither the withholding nor the
// cheque; the van's other payable deleted leaves no input VAT.
TEST_P(DistributorMonthTrial4Windows, RemovedDocumentsTakeTheirTaxRecordsWithThemAndTakenOnesAreHeld)
{
    const QString water = QString::fromLatin1(kWater);
    openingStock(water, 600, 6);
    ASSERT_FALSE(HasFatalFailure());
    const double savings = ZQRound(bookBalance(QString::fromLatin1(kSavings)), 2), current = ZQRound(bookBalance(QString::fromLatin1(kCurrent)), 2);
    const QString invoice = sell(kCustomer, {{kWater, "PACK", "10", "110.00"}, {kDelivery, nullptr, "1", "500.00"}});
    ASSERT_FALSE(invoice.isEmpty());
    close();
    // 1,100.00 + 500.00 = 1,600.00 + VAT 112.00 = 1,712.00; 120 bottles out.
    expectFigures({480, 2880, 1712, 0, 0, 0, 0, savings, current, 112, 0, 0, 0, 0}, "the invoice");

    // --- 1,000.00 of it received less 3% of the delivery, in cash ---
    QString receipt;
    {
        SCOPED_TRACE("part receipt with withholding");
        auto* f = receive(invoice, QStringLiteral("1000"), receipt);
        ASSERT_NE(f, nullptr);
        answerWithholding(500, false, QStringLiteral("ค่าขนส่ง"));
        key(Qt::Key_F6);
        answerCash(QStringLiteral("985"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", receipt);
        close();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 712) << told();
        EXPECT_EQ(voucher(receipt), (QStringList{"1110 985.00", "1130 -1000.00", "1180 15.00"})) << told();
        expectFigures({480, 2880, 712, 0, 0, 0, 0, savings, current, 112, 0, 15, 0, 0}, "the part receipt");
    }

    // --- the invoice taken in part: neither cancelled nor deleted ---
    {
        SCOPED_TRACE("the invoice held");
        cancelFound(CBILLFrmBilling::kCommand, invoice);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ? AND IsCancel = 0"), {invoice}), 1) << told();
        deleteFound(CBILLFrmBilling::kCommand, invoice);
        EXPECT_EQ(count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo = ?"), {invoice}), 1) << told();
        expectFigures({480, 2880, 712, 0, 0, 0, 0, savings, current, 112, 0, 15, 0, 0}, "the invoice held");
    }

    // --- the receipt cancelled: the invoice owed whole, nothing withheld ---
    {
        SCOPED_TRACE("receipt cancelled");
        cancelFound(33148, receipt, CARFrmZQReceipt1View::IDC_REMARK);
        EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {receipt}), 1) << told();
        EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 1712) << told();
        expectFigures({480, 2880, 1712, 0, 0, 0, 0, savings, current, 112, 0, 0, 0, 0}, "the receipt cancelled");
    }

    // --- the advertising paid less 3% by company cheque, the payment cancelled ---
    {
        SCOPED_TRACE("payment with withholding cancelled");
        const QString bill = buyAdvertising(QStringLiteral("ADS-TX-3"), QStringLiteral("2000"));
        ASSERT_FALSE(bill.isEmpty());
        QString no;
        payAdsByCheque(bill, 2000, QStringLiteral("0000703"), QDate::currentDate().addDays(10), no);
        ASSERT_FALSE(HasFatalFailure());
        close();
        expectFigures({480, 2880, 1712, 0, 0, 0, 0, savings, current, 112, 140, 0, 60, 0}, "the payment");
        EXPECT_EQ(count(QStringLiteral("ZQChqOut"), QStringLiteral("ChqNumber = '0000703' AND COALESCE(Status, 0) = 0")), 1);

        cancelFound(33092, no, CAPFrmApPayment1View::IDC_REMARK);
        EXPECT_EQ(count(QStringLiteral("ZQPayment"), QStringLiteral("DocNo = ? AND IsCancel = 1"), {no}), 1) << told();
        EXPECT_EQ(count(QStringLiteral("ZQChqOut"), QStringLiteral("ChqNumber = '0000703' AND COALESCE(Status, 0) = 0")), 0)
            << "the cheque no longer issued";
        expectFigures({480, 2880, 1712, 0, 0, 0, 2140, savings, current, 112, 140, 0, 0, 0}, "the payment cancelled");
    }

    // --- the van's other payable kept under its tax invoice, then deleted ---
    {
        SCOPED_TRACE("other payable deleted");
        const QString no = equipmentOnCredit(kAdsSupplier, QStringLiteral("VAN-TX-2"), 12000);
        ASSERT_FALSE(no.isEmpty());
        expectFigures({480, 2880, 1712, 0, 0, 0, 14980, savings, current, 112, 980, 0, 0, 0}, "the other payable");
        deleteFound(33089, no);
        EXPECT_EQ(count(QStringLiteral("ZQAPOtherDebt"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
        EXPECT_EQ(count(QStringLiteral("ZQInputTax"), QStringLiteral("DocNo = ?"), {no}), 0);
        expectFigures({480, 2880, 1712, 0, 0, 0, 2140, savings, current, 112, 140, 0, 0, 0}, "the other payable deleted");
    }
}

// A save refused for what one cell of a line holds puts the cursor on that
// cell, wherever the clerk pressed save from: the form's own checks (a line of
// no quantity on the sales invoice, the purchase, the quotation and the
// transfer) and the document road's (a warehouse deleted while the line
// named it), each on the second line.
TEST_P(DistributorMonthTrial4Windows, ASaveRefusedForALinesCellPutsTheCursorOnThatCell)
{
    openingStock(QString::fromLatin1(kWater), 600, 6);
    ASSERT_FALSE(HasFatalFailure());
    exec(QStringLiteral("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH09', 'Shed')"));
    exec(QStringLiteral("INSERT INTO ZQShelf (WHCode, Code, Name) VALUES ('WH09', 'S01', 'Shed shelf')"));
    using B = CBILLFrmBilling;
    using P = CPOFrmPurchase;
    using Q = CBILLFrmSubmitPrice;
    using T = CICFrmStockTransfer;
    const struct {
        const char* name;
        quint32 command;
        int partyId, gridId, noId, headerId;
        const char* party;
        const char* table;
        const char* group;
        int qtyCol, whCol, shelfCol, priceCol;
        bool placeGone; // the second line's warehouse deleted before the save; else its quantity 0
        int refusedCol;
    } cases[] = {
        {"sales invoice, no quantity", B::kCommand, B::IDC_ARCODE, B::IDC_GRID, B::IDC_DOCNO, B::IDC_CONTACT, kCustomer, "ZQArInvoice", "IV",
         B::ColQty, B::ColWH, B::ColShelf, B::ColPrice, false, B::ColQty},
        {"purchase, no quantity", P::kCommand, P::IDC_SUPPLIER, P::IDC_GRID, P::IDC_DOCNO, P::IDC_CONTACT, kWaterSupplier, "ZQAPInvoice", "",
         P::ColQty, P::ColWH, P::ColShelf, P::ColPrice, false, P::ColQty},
        {"sales invoice, warehouse gone", B::kCommand, B::IDC_ARCODE, B::IDC_GRID, B::IDC_DOCNO, B::IDC_CONTACT, kCustomer, "ZQArInvoice", "IV",
         B::ColQty, B::ColWH, B::ColShelf, B::ColPrice, true, B::ColWH},
        {"purchase, warehouse gone", P::kCommand, P::IDC_SUPPLIER, P::IDC_GRID, P::IDC_DOCNO, P::IDC_CONTACT, kWaterSupplier, "ZQAPInvoice", "",
         P::ColQty, P::ColWH, P::ColShelf, P::ColPrice, true, P::ColWH},
        {"quotation, no quantity", Q::kCommand, Q::IDC_ARCODE, Q::IDC_GRID, Q::IDC_DOCNO, Q::IDC_DOCDATE, kCustomer, "ZQQuotation", "",
         Q::ColQty, -1, -1, Q::ColPrice, false, Q::ColQty},
        {"transfer, no quantity", T::kCommand, 0, T::IDC_GRID, T::IDC_DOCNO, T::IDC_REMARK, "", "ZQStkTransfer", "", T::ColQty, -1, -1, -1,
         false, T::ColQty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM ZQWarehouse WHERE Code = 'WH09'"));
        exec(QStringLiteral("INSERT INTO ZQWarehouse (Code, Name) VALUES ('WH09', 'Shed')"));
        auto* f = qobject_cast<CBaseFormView*>(open(c.command));
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, c.noId, QString::fromLatin1(c.group));
        if (c.partyId != 0)
            typeInto(f, c.partyId, QString::fromLatin1(c.party));
        if (c.command == P::kCommand)
            typeSupplierTaxInvoice(f);
        if (c.command == T::kCommand) {
            typeInto(f, T::IDC_WH_OUT, QStringLiteral("WH01"));
            typeInto(f, T::IDC_SHELF_OUT, QStringLiteral("S01"));
            typeInto(f, T::IDC_WH_IN, QStringLiteral("WH02"));
            typeInto(f, T::IDC_SHELF_IN, QStringLiteral("S01"));
        }
        CBInputListWnd* g = grid(f, c.gridId);
        ASSERT_NE(g, nullptr);
        for (int row = 0; row < 2; ++row) {
            typeCell(g, 0, row, QString::fromLatin1(kWater));
            if (c.placeGone && row == 1) {
                typeCell(g, c.whCol, row, QStringLiteral("WH09"));
                typeCell(g, c.shelfCol, row, QStringLiteral("S01"));
            }
            typeCell(g, c.qtyCol, row, QLatin1String(!c.placeGone && row == 1 ? "0" : "1"));
            if (c.command == P::kCommand)
                typeCell(g, c.priceCol, row, QStringLiteral("72"));
        }
        if (c.placeGone)
            exec(QStringLiteral("DELETE FROM ZQWarehouse WHERE Code = 'WH09'"));
        // The clerk goes up to the header and saves from there.
        f->GotoDlgCtrl(c.headerId);
        settle();
        ASSERT_FALSE(g->isAncestorOf(QApplication::focusWidget())) << "the cursor left the lines";
        ui().Clear();
        for (int i = 0; i < 3; ++i)
            ui().Answer(IDYES);
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(ui().Messages().isEmpty()) << "the clerk is told why";
        EXPECT_EQ(count(QString::fromLatin1(c.table), QStringLiteral("DocNo = ?"), {no}), 0) << "nothing kept; " << told();
        QWidget* at = QApplication::focusWidget();
        EXPECT_TRUE(at == g || g->isAncestorOf(at)) << "the cursor is on " << (at ? at->metaObject()->className() : "nothing") << "; " << told();
        EXPECT_EQ(g->GetSelectRow(), 1) << "the second line";
        EXPECT_EQ(g->GetSelectCol(), c.refusedCol) << "the cell refused";
        ui().Clear();
        closeWindows();
    }
    expectSound("nothing kept");
}

// The money of a receipt typed before its withholding: the cash given for
// the whole invoice, then 3% of the delivery withheld. The save refuses the
// receipt that would take 15.00 more than the invoice owed, says why and asks
// the money again; saved then, it keeps the invoice's 1,712.00 exactly.
TEST_P(DistributorMonthTrial4Windows, AReceiptsMoneyTypedBeforeItsWithholdingIsAskedAgainAndNeverTakesMoreThanOwed)
{
    openingStock(QString::fromLatin1(kWater), 600, 6);
    ASSERT_FALSE(HasFatalFailure());
    const QString invoice = sell(kCustomer, {{kWater, "PACK", "10", "110.00"}, {kDelivery, nullptr, "1", "500.00"}});
    ASSERT_FALSE(invoice.isEmpty());
    close();
    QString no;
    ASSERT_NE(receive(invoice, QString(), no), nullptr);
    answerCash(QStringLiteral("1712"));
    key(Qt::Key_F7);
    answerWithholding(500, false, QStringLiteral("ค่าขนส่ง"));
    key(Qt::Key_F6);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    answerCash(QStringLiteral("1697"));
    bar(ZQRecCmd::Save);
    EXPECT_EQ(count(QStringLiteral("ZQReceipt1"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
    EXPECT_EQ(ui().Messages().value(0),
              ZQRes(QStringLiteral("AMOUNT_NOT_EQUAL_RECEIVE")) + QLatin1Char('\n') + ZQRes(QStringLiteral("MONEY_DIALOG_THEN_SAVE")))
        << told();
    EXPECT_TRUE(ui().AllAnswersUsed()) << "the money asked again; " << told();
    expectSound("the receipt refused");
    save("ZQReceipt1", no);
    close();
    EXPECT_EQ(amount("ZQReceipt1", "SumOfWTax", no), 15) << told();
    EXPECT_EQ(amount("ZQArInvoice", "BillBalance", invoice), 0) << told();
    EXPECT_EQ(voucher(no), (QStringList{"1110 1697.00", "1130 -1712.00", "1180 15.00"})) << told();
    expectSound("the receipt");
}

// The advertising bill of 2,000.00 + VAT 140.00 paid in two halves, each
// less 3% of its own part before VAT: the withholding dialog proposes the
// half's base, 1,000.00, so that the two certificates add up to the bill's
// 60.00 and the supplier is owed nothing after the second.
//   each half: 1,070.00 owed, 30.00 withheld, 1,040.00 in cash
TEST_P(DistributorMonthTrial4Windows, ABillPaidInPartsWithholdsOnEachPartsOwnBase)
{
    const QString bill = buyAdvertising(QStringLiteral("ADS-TX-4"), QStringLiteral("2000"));
    ASSERT_FALSE(bill.isEmpty());
    for (int half = 0; half < 2; ++half) {
        SCOPED_TRACE(half == 0 ? "the first half" : "the second half");
        QString no;
        ASSERT_NE(pay(kAdsSupplier, bill, QStringLiteral("1070"), no), nullptr);
        answerWithholding(1000, true, QStringLiteral("ค่าโฆษณา"));
        key(Qt::Key_F6);
        answerCash(QStringLiteral("1040"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", no);
        close();
        EXPECT_EQ(amount("ZQPayment", "SumOfWTax", no), 30) << told();
        EXPECT_EQ(voucher(no), (QStringList{"1110 -1040.00", "2110 1070.00", "2170 -30.00"})) << told();
        EXPECT_EQ(supplier(kAdsSupplier), half == 0 ? 1070 : 0);
        expectSound("paid");
    }
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(WTaxAmount), 0) FROM ZQAPWTaxList")), 60);
}

ZQ_INSTANTIATE_DB_TEST(DistributorMonthTrial4Windows);
