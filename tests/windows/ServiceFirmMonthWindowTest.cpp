// A service firm's month on the sample company, every step through the main
// window: a repair job and a spare part sold on credit with VAT, billed,
// received less the 3% the customer withholds on the service, by a cheque
// that is deposited and cleared; a subcontractor's bill with its tax invoice,
// paid by company cheque less 3% withheld and its certificate printed. After
// each step every figure is the one worked out by hand below and the books
// agree with each other (the books check).
//
// By hand: the customer C-SVC, keyed on the customer card; the service SVC-1 at 10,000.00; the spare part
// PART-1 sold at 500.00, of which 10 came in at 300.00; the supplier V0001.
//   invoice: service 10,000.00 + 2 parts 1,000.00 = 11,000.00 + VAT 770.00 = 11,770.00; cost 600.00
//   receipt: withheld 3% of the service 10,000.00 = 300.00; cheque 11,470.00
//   the cheque deposited and cleared: the bank book 11,470.00 up
//   subcontractor's bill (credit services, tax invoice SUB-001): 5,000.00 + VAT 350.00 = 5,350.00
//   payment: withheld 3% of 5,000.00 = 150.00; company cheque 5,200.00
//   output VAT 770.00, input VAT 350.00; withheld from us 300.00, by us 150.00
//   petty cash spent on fuel, kept by a journal: 5200 500.00 / 1110 500.00
//   every voucher posted, the month closed; the ledger then: receivables 1130 and
//   payables 2110 0.00, output VAT 2160 770.00 Cr, input VAT 1160 350.00 Dr, tax
//   withheld from us 1180 300.00 Dr and by us 2170 150.00 Cr, cheques on hand 1140
//   0.00, bank 1120 11,470.00 Dr, company cheques 2120 5,200.00 Cr, cash 1110 500.00
//   Cr, fuel 5200 500.00 Dr, sales 4100 11,000.00 Cr, cost of sales 5100 600.00 Dr
//   customer and supplier owe and are owed nothing at the end.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CARFrmZqpaybill1View.h"
#include "CBILLFrmBilling.h"
#include "CGLFrmJournal.h"
#include "CPOFrmPurchase.h"
#include "ZQChequeStatus.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"

namespace {

const char kCustomer[] = "C-SVC"; // keyed on the customer card first
const char kSupplier[] = "V0001";
const char kService[] = "SVC-1";
const char kPart[] = "PART-1";
const char kBought[] = "SVC-2";
const char kBook[] = "101-1-11111-1";
const char kChequeBook[] = "102-3-22222-2";

class ServiceFirmMonthWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareDayCompany(db, kPart, "อะไหล่ปั๊มน้ำ", "Pump part", 500, 300);
        if (HasFatalFailure())
            return;
        // The payment is printed twice: its voucher, then its withholding-tax certificate.
        ASSERT_GE(db.Execute(QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = 0 WHERE TransKey = 'ApPaymentConfig'")), 0);
        // The repair job the firm sells and the subcontract it buys: services, kept in no stock.
        for (const auto& [code, name, price] : {std::tuple{kService, "Pump repair", 10000.0}, std::tuple{kBought, "Subcontract", 0.0}}) {
            ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType,"
                                                " UnitType, ExceptTax, StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode,"
                                                " SalePrice1) VALUES (?, ?, ?, 1, 1, 0, 0, 0, 0, 0, 'PCS', 'PCS', 'PCS', ?)"),
                                 {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(name), price}),
                      1)
                << db.GetLastError().toStdString();
            for (int saleType : {0, 1})
                if (price > 0)
                    ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate,"
                                                        " SaleType, TransportType, TaxType, SalePrice1) VALUES (?, 'PCS', 0, 999999,"
                                                        " '2000/01/01', '2099/12/31', ?, 0, 0, ?)"),
                                         {QString::fromLatin1(code), saleType, price}),
                              1)
                        << db.GetLastError().toStdString();
        }
    }

    double owedBy() { return number(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {kCustomer}); }
    double owedTo() { return number(QStringLiteral("SELECT DebtAmount FROM ZQAP WHERE Code = ?"), {kSupplier}); }
    // Every figure of the books at a step: each partner's balance, the VAT
    // registers, the tax withheld each way, the two bank books, and the
    // ledger's trial balance in balance.
    struct Figures {
        double customer, supplier, outputVat, inputVat, withheldFromUs, withheldByUs, depositBook;
    };
    void expectFigures(const Figures& want, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(owedBy(), want.customer);
        EXPECT_EQ(owedTo(), want.supplier);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE COALESCE(IsCancel, 0) = 0")), want.outputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax")), want.inputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(WTaxAmount), 0) FROM ZQARWTaxList")), want.withheldFromUs);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(WTaxAmount), 0) FROM ZQAPWTaxList")), want.withheldByUs);
        EXPECT_EQ(bookBalance(QString::fromLatin1(kBook)), want.depositBook);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM ZQTransSub")), 0)
            << "the trial balance";
    }
};

} // namespace

TEST_P(ServiceFirmMonthWindows, RepairsSoldBilledReceivedLessWithholdingASubcontractorPaidAndEveryFigureByHand)
{
    // --- the firm's new customer, keyed on the customer card ---
    {
        SCOPED_TRACE("customer card");
        auto* f = open<CBaseFormView>(33141);
        ASSERT_NE(f, nullptr);
        typeInto(f, 1003, QString::fromLatin1(kCustomer));
        typeInto(f, 1046, QStringLiteral("Bangna Pumps Co., Ltd."));
        typeInto(f, 1050, QStringLiteral("12 Bangna-Trad Road"));
        bar(ZQRecCmd::Save);
        ASSERT_EQ(count(QStringLiteral("ZQAR"), QStringLiteral("Code = ?"), {kCustomer}), 1) << told();
        close();
    }
    ZQDayWindowTest::openingStock(QString::fromLatin1(kPart), 10, 300);
    ASSERT_FALSE(HasFatalFailure());
    const double book = bookBalance(QString::fromLatin1(kBook));

    // --- the credit invoice: the repair and two parts, VAT added ---
    QString invoice;
    {
        SCOPED_TRACE("invoice");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        invoice = drawNumber(f, B::IDC_DOCNO, QStringLiteral("IV"));
        typeInto(f, B::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kService));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
        typeCell(grid(f), B::ColItem, 1, QString::fromLatin1(kPart));
        typeCell(grid(f), B::ColQty, 1, QStringLiteral("2"));
        save("ZQArInvoice", invoice);
        EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", invoice), 11000) << told();
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", invoice), 770);
        EXPECT_EQ(amount("ZQArInvoice", "NetDebtAmount", invoice), 11770);
        close();
        EXPECT_EQ(onHand(QString::fromLatin1(kPart)), 8);
        expectFigures({11770, 0, 770, 0, 0, 0, book}, "the invoice");
    }

    // --- the billing note ---
    {
        SCOPED_TRACE("billing note");
        using P = CARFrmZqpaybill1View;
        auto* f = open<P>(33144);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f, P::IDC_GRID), 0, 0, invoice);
        save("ZQPaybill", no);
        EXPECT_EQ(amount("ZQPaybill", "SumOfInvoice", no), 11770) << told();
        close();
        expectFigures({11770, 0, 770, 0, 0, 0, book}, "the billing note");
    }

    // --- the receipt: 3% of the service withheld, the rest by cheque ---
    const QString cheque = QStringLiteral("7700001");
    {
        SCOPED_TRACE("receipt");
        using R = CARFrmZQReceipt1View;
        auto* f = open<R>(33148);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, R::IDC_DOCNO);
        typeInto(f, R::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(grid(f, R::IDC_GRID), R::ColDocNo, 0, invoice);
        ASSERT_EQ(grid(f, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), invoice) << told();
        answerWithholding(10000, false, QStringLiteral("ค่าบริการ")); // the service only, not the parts
        key(Qt::Key_F6);
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), 11470, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        EXPECT_EQ(amount("ZQReceipt1", "SumOfWTax", no), 300) << told();
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqIn::OnHand));
        expectFigures({0, 0, 770, 0, 300, 0, book}, "the receipt");
    }

    // --- the cheque deposited and cleared ---
    {
        SCOPED_TRACE("deposit and clearing");
        chequeStatus(33218, "ZQChqInDeposit", cheque, QString::fromLatin1(kBook));
        close();
        chequeStatus(33219, "ZQChqInPass", cheque, QString::fromLatin1(kBook));
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}).toInt(), int(ZQChqIn::Cleared))
            << told();
        expectFigures({0, 0, 770, 0, 300, 0, book + 11470}, "the cheque cleared");
    }

    // --- the subcontractor's bill, on credit, under its tax invoice ---
    QString bill;
    {
        SCOPED_TRACE("subcontractor's bill");
        using P = CPOFrmPurchase;
        auto* f = open<P>(P::kCommand);
        ASSERT_NE(f, nullptr);
        bill = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(kSupplier));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 3); // services on credit
        typeInto(f, P::IDC_TAXNO, QStringLiteral("SUB-001"));
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kBought));
        typeCell(f->Grid(), P::ColQty, 0, QStringLiteral("1"));
        typeCell(f->Grid(), P::ColPrice, 0, QStringLiteral("5000"));
        save("ZQAPInvoice", bill);
        EXPECT_EQ(amount("ZQAPInvoice", "TaxAmount", bill), 350) << told();
        EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", bill), 5350);
        close();
        expectFigures({0, 5350, 770, 350, 300, 0, book + 11470}, "the subcontractor's bill");
    }

    // --- its payment by company cheque, 3% withheld, the certificate printed ---
    {
        SCOPED_TRACE("payment");
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        ASSERT_NE(f, nullptr);
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(kSupplier));
        typeCell(grid(f, P::IDC_GRID), 0, 0, bill);
        ASSERT_EQ(grid(f, P::IDC_GRID)->GetData(0, 0).trimmed(), bill) << told();
        answerWithholding(5000, true, QStringLiteral("ค่าบริการ"));
        key(Qt::Key_F6);
        answerMoney({QString::fromLatin1(kChequeBook), QString(), QStringLiteral("0000301"), QDate::currentDate(), 5200, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", no);
        EXPECT_EQ(amount("ZQPayment", "SumOfWTax", no), 150) << told();
        find(no);
        const QString certificate = printedText(no, true);
        for (const QString& text : {QStringLiteral("หนังสือรับรองการหักภาษี ณ ที่จ่าย"), QStringLiteral("5,000.00"), QStringLiteral("150.00")})
            EXPECT_TRUE(certificate.contains(ZQThaiComparable(text))) << text.toStdString() << " not in:\n" << certificate.toStdString();
        close();
        expectFigures({0, 0, 770, 350, 300, 150, book + 11470}, "the payment");
    }

    // --- petty cash spent, kept by a journal voucher ---
    QString journal;
    {
        SCOPED_TRACE("journal");
        using J = CGLFrmJournal;
        auto* f = open<J>(33447);
        ASSERT_NE(f, nullptr);
        journal = drawNumber(f, J::IDC_DOCNO);
        typeInto(f, J::IDC_DESCRIPTION, QStringLiteral("ค่าน้ำมันรถจ่ายจากเงินสดย่อย"));
        typeCell(f->Grid(), 0, 0, QStringLiteral("5200"));
        typeCell(f->Grid(), f->DebitCol(), 0, QStringLiteral("500"));
        typeCell(f->Grid(), 0, 1, QStringLiteral("1110"));
        typeCell(f->Grid(), f->CreditCol(), 1, QStringLiteral("500"));
        save("ZQTrans", journal);
        close();
        expectFigures({0, 0, 770, 350, 300, 150, book + 11470}, "the journal");
        EXPECT_EQ(voucher(journal), (QStringList{"1110 -500.00", "5200 500.00"}));
    }

    // --- the month's vouchers posted, the month closed ---
    {
        SCOPED_TRACE("posting and close");
        postAll(QStringLiteral("B-MONTH"));
        expectFigures({0, 0, 770, 350, 300, 150, book + 11470}, "the posting");
        // The ledger's control accounts by hand: nothing owed either way, the
        // VAT and the tax withheld as the registers hold them.
        // The bank has the cheque cleared, the company's cheque is still to be
        // presented, the fuel came out of the cash.
        for (const auto& [account, balance] :
             {std::pair{"1130", 0.0}, std::pair{"2160", -770.0}, std::pair{"1180", 300.0}, std::pair{"2110", 0.0},
              std::pair{"2170", -150.0}, std::pair{"1140", 0.0}, std::pair{"1160", 350.0}, std::pair{"1120", 11470.0},
              std::pair{"2120", -5200.0}, std::pair{"1110", -500.0}, std::pair{"5200", 500.0}, std::pair{"4100", -11000.0},
              std::pair{"5100", 600.0}})
            EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM ZQPeriodBalance WHERE AccountCode = '%1'")
                              .arg(QLatin1String(account))),
                      balance)
                << account;
        closeThisMonth();
        expectFigures({0, 0, 770, 350, 300, 150, book + 11470}, "the month closed");
    }
}

ZQ_INSTANTIATE_DB_TEST(ServiceFirmMonthWindows);
