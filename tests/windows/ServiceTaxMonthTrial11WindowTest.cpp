// A service firm's tax month on the sample company, every step through the
// main window: services sold on credit and in cash with VAT added and
// included, a zero-rated export service, an exempt service, a credit note
// that gives VAT back and an invoice cancelled; services bought with and
// without the supplier's tax invoice, paid less 1 %, 3 % and 5 % withheld,
// to companies (PND 53) and to a person (PND 3); then the registers against
// the ledger and the documents, the withholding lists against the payments,
// the month closed and the trial balance. After every step the books check
// finds the books agreeing with themselves.
//
// By hand, the sales (output VAT 7 %):
//   credit sale of services to C0001: repair 10,000.00 + VAT 700.00 = 10,700.00, its tax invoice
//     issued when paid (until then 2160 holds VAT the register does not)
//   cash sale of services, VAT included: a repair at 5,350.00 = 5,000.00 + VAT 350.00 and an
//     exempt course 3,000.00 (no VAT): 8,350.00
//   export service to C-EXP on credit, zero-rated: 2 repairs 20,000.00, VAT 0; with no VAT to wait
//     for its tax invoice is issued with it: its record keeps 20,000.00 zero-rated
//   credit note to C0001 on the first sale before it is paid: 1,000.00 off the repair + VAT 70.00
//     = 1,070.00; no tax invoice names the repair yet: the note keeps no tax record, and 630.00 waits
//   an invoice to C0002 of 2,000.00 + 140.00 under its tax invoice, cancelled: its record kept
//     with its number and nothing in it, nothing in 2160
//   C0001 pays 10,700.00 - 1,070.00 = 9,630.00 less 3 % withheld of the repair left,
//     9,000.00 x 3 % = 270.00: cash 9,360.00, under the repair's tax invoice RC-TX-1 (9,000.00, VAT 630.00)
//   the exporter pays 20,000.00, no tax invoice of its own
//   output register: 350.00 + 630.00 = 980.00 = 2160; values 5,000.00 + 9,000.00 = 14,000.00;
//     zero-rated 20,000.00; exempt 3,000.00; tax withheld from us 270.00 = 1180
// The purchases (input VAT 7 %):
//   V0001 (a company): transport 10,000.00 + VAT 700.00 under SV-TR-1
//   V0002 (a company): maintenance 20,000.00 + VAT 1,400.00 under SV-MT-1, and the office
//     rent 30,000.00 (exempt): 51,400.00
//   P-0001 (a person, no VAT): a design fee 5,000.00
//   cleaning paid in cash under the cleaner's tax invoice CL-1: 2,000.00 + VAT 140.00
//   payments: V0001 less 1 % of 10,000.00 = 100.00 (10,600.00); V0002 less 3 % of 20,000.00 = 600.00
//     and 5 % of 30,000.00 = 1,500.00 (49,300.00); P-0001 less 3 % of 5,000.00 = 150.00 (4,850.00)
//   input register: 700.00 + 1,400.00 + 140.00 = 2,240.00 = 1160
//   withheld by us: PND 53 100.00 + 600.00 + 1,500.00 = 2,200.00, PND 3 150.00; 2,350.00 = 2170

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CGLFrmPrintForm.h"
#include "CLIBDlgPayTax.h"
#include "CPOFrmPurchase.h"
#include "CTaxPrintView.h"
#include "ZQDayWindowTest.h"
#include "ZQMoney.h"
#include "ZQNoteForm.h"
#include "ZQTexts.h"

#include <QTreeWidget>

namespace {

const char kCustomer[] = "C0001";
const char kOther[] = "C0002";
const char kExporter[] = "C-EXP";
const char kCarrier[] = "V0001";
const char kLandlord[] = "V0002";
const char kDesigner[] = "P-0001";
const char kRepair[] = "SVC-RP";   // sold: a repair job, with VAT
const char kCourse[] = "SVC-CS";   // sold: a training course, exempt
const char kBought[] = "SVC-IN";   // bought: services with VAT
const char kRent[] = "SVC-RT";     // bought: rent of the office, exempt

class ServiceTaxMonthTrial11Windows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        // The firm sells and buys exempt services: their values are kept apart from VAT.
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET ExceptTax = 1"));
        // The services: kept in no stock, priced before VAT on the price list.
        for (const auto& [code, name, exempt, price] : {std::tuple{kRepair, "งานซ่อม", 0, 10000.0}, std::tuple{kCourse, "หลักสูตรอบรม", 1, 3000.0},
                                                       std::tuple{kBought, "ค่าบริการ", 0, 0.0}, std::tuple{kRent, "ค่าเช่าสำนักงาน", 1, 0.0}}) {
            Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                                   " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, SalePrice1)"
                                   " VALUES (?, ?, ?, 1, 1, 0, 0, 0, ?, 0, 'PCS', 'PCS', 'PCS', ?)"),
                {QString::fromLatin1(code), QString::fromUtf8(name), QString::fromLatin1(code), exempt, price}, 1);
            if (price > 0)
                for (int saleType : {0, 1, 2, 3})
                    Run(db, QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType,"
                                           " TransportType, TaxType, SalePrice1) VALUES (?, 'PCS', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, ?)"),
                        {QString::fromLatin1(code), saleType, price}, 1);
        }
        // A payment prints its voucher and then its withholding-tax certificate.
        Run(db, QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = 0 WHERE TransKey = 'ApPaymentConfig'"));
        // The customer abroad, and the designer: a person, not registered for VAT.
        Run(db, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                               " BillAddress, TaxNo) VALUES (?, 'Pacific Marine Pte. Ltd.', 'Pacific Marine Pte. Ltd.', 1, 30, 0, 0, 0,"
                               " '8 Harbour Road, Singapore', '')"),
            {kExporter}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, PersonType, IDCardNo, TaxNo, Address,"
                               " DefaultTaxRate, DebtAmount, EarnestAmount) VALUES (?, 'นายออกแบบ ดีเด่น', 'Mr Design', 1, 30, 0,"
                               " '3100600000019', '', '99 ถนนสุขุมวิท กรุงเทพมหานคร 10110', 0, 0, 0)"),
            {kDesigner}, 1);
    }

    void SetUp() override
    {
        ZQDayWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The firm's accountant types the rates withheld (1, 3 and 5 %).
        letClerkTypeRatesWithheld();
    }

    double owes(const char* code) { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(code)}); }

    // The registers at a step: output VAT (credit notes give it back), the
    // values it was charged on, zero-rated and exempt; input VAT; tax
    // withheld from us and by us; and each equal to its ledger account.
    struct Registers {
        double outputVat, undue, outputValue, zeroRated, exempt, inputVat, withheldFromUs, withheldByUs;
    };
    void expectRegisters(const Registers& w, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        const auto output = [this](const char* column) {
            return sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -%1 ELSE %1 END), 0) FROM ZQOutputTax"
                                      " WHERE COALESCE(IsCancel, 0) = 0")
                           .arg(QLatin1String(column)));
        };
        EXPECT_EQ(output("TaxAmount"), w.outputVat) << "the output register";
        EXPECT_EQ(output("BeforeTaxAmount"), w.outputValue);
        EXPECT_EQ(output("ZeroTaxAmount"), w.zeroRated);
        EXPECT_EQ(output("ExceptTaxAmount"), w.exempt);
        EXPECT_EQ(ledger("2160"), -ZQRound(w.outputVat + w.undue, 2)) << "output VAT in the ledger, with what credit sales of services owe once paid";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQInputTax"
                                     " WHERE COALESCE(IsCancel, 0) = 0")),
                  w.inputVat)
            << "the input register";
        EXPECT_EQ(ledger("1160"), w.inputVat) << "input VAT in the ledger";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(WTaxAmount), 0) FROM ZQARWTaxList")), w.withheldFromUs);
        EXPECT_EQ(ledger("1180"), w.withheldFromUs) << "tax withheld from us in the ledger";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(WTaxAmount), 0) FROM ZQAPWTaxList")), w.withheldByUs);
        EXPECT_EQ(ledger("2170"), -w.withheldByUs) << "tax withheld by us in the ledger";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE IsCancel = 0")), 0)
            << "the trial balance";
    }

    // A sale on the sales invoice: the sale type (1 credit sale, 2 and 3 cash
    // and credit sale of services), the tax type (0 VAT added, 1 included, 2
    // zero-rated), the lines (item, quantity, price where typed); paid in
    // cash where a cash sale. Its number.
    struct SaleLine {
        const char* item;
        const char* qty;
        const char* price = nullptr;
    };
    QString sell(int saleType, const char* to, int taxType, const QList<SaleLine>& lines, double net)
    {
        using B = CBILLFrmBilling;
        const bool cash = saleType == 0 || saleType == 2;
        QString no;
        auto* f = beginSale(saleType, to, taxType, no);
        if (!f)
            return QString();
        int row = 0;
        for (const SaleLine& l : lines) {
            typeCell(grid(f), B::ColItem, row, QString::fromLatin1(l.item));
            typeCell(grid(f), B::ColQty, row, QString::fromLatin1(l.qty));
            if (l.price)
                typeCell(grid(f), B::ColPrice, row, QString::fromLatin1(l.price));
            ++row;
        }
        // A credit sale of services issues its tax invoice when it is paid,
        // but one at zero rate has no VAT to wait for: it keeps its record now.
        EXPECT_EQ(f->GetDlgItemText(B::IDC_TAXNO).trimmed().isEmpty(), saleType == 3 && taxType != 2) << "the tax invoice's number";
        return paySaleSaveAndClose(f, cash, net, no);
    }

    // A bill of services from a supplier on credit, under the supplier's tax
    // invoice where it charges VAT. Its number.
    QString billOfServices(const char* from, const QString& taxNo, const QList<std::pair<const char*, const char*>>& lines)
    {
        using P = CPOFrmPurchase;
        auto* f = open<P>(P::kCommand);
        if (!f)
            return QString();
        const QString bill = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(from));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 3); // services on credit
        if (!taxNo.isEmpty())
            typeInto(f, P::IDC_TAXNO, taxNo);
        int row = 0;
        for (const auto& [item, price] : lines) {
            typeCell(f->Grid(), P::ColItem, row, QString::fromLatin1(item));
            typeCell(f->Grid(), P::ColQty, row, QStringLiteral("1"));
            typeCell(f->Grid(), P::ColPrice, row, QString::fromLatin1(price));
            ++row;
        }
        save("ZQAPInvoice", bill);
        close();
        return bill;
    }

    // A supplier's bills paid in cash less the tax withheld; the payment's number.
    QString pay(const char* to, const QStringList& bills, const QList<Withheld>& withheld, double cash)
    {
        using P = CAPFrmApPayment1View;
        auto* f = open<P>(33092);
        if (!f)
            return QString();
        const QString no = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_APCODE, QString::fromLatin1(to));
        for (int row = 0; row < bills.size(); ++row) {
            typeCell(grid(f, P::IDC_GRID), 0, row, bills[row]);
            EXPECT_EQ(grid(f, P::IDC_GRID)->GetData(0, row).trimmed(), bills[row]) << told();
        }
        double proposed = -1, base = 0;
        for (const Withheld& w : withheld)
            base += w.base;
        answerWithholdingLines(withheld, &proposed);
        key(Qt::Key_F6);
        EXPECT_NEAR(proposed, base, 0.005) << "the base proposed: what is paid before VAT";
        EXPECT_FALSE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes(QStringLiteral("VAT_BASE_MORE"))))
            << "the bases typed are what the bills hold before VAT; " << told();
        answerCash(QString::number(cash, 'f', 2));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQPayment", no);
        close();
        return no;
    }
};

} // namespace

// The sales side of the month: each sale, the note and the cancel keep their
// tax records, the register's VAT, values, zero-rated and exempt amounts
// equal the documents and the ledger's 2160 after every step; the customer's
// withholding equals 1180.
TEST_P(ServiceTaxMonthTrial11Windows, TheMonthsSalesKeepTheOutputRegisterWithTheLedgerAndTheDocuments)
{
    QString invoice, exported, note;
    {
        SCOPED_TRACE("credit sale of a repair");
        invoice = sell(3, kCustomer, 0, {{kRepair, "1"}}, 10700);
        ASSERT_FALSE(invoice.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", invoice), 10000) << told();
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", invoice), 700);
        EXPECT_EQ(owes(kCustomer), 10700);
        EXPECT_EQ(voucher(invoice), (QStringList{"1130 10700.00", "2160 -700.00", "4250 -10000.00"})) << told();
        expectRegisters({0, 700, 0, 0, 0, 0, 0, 0}, "the credit sale");
    }
    {
        SCOPED_TRACE("cash sale, VAT included, with an exempt course");
        const QString no = sell(2, kOther, 1, {{kRepair, "1", "5350"}, {kCourse, "1"}}, 8350);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", no), 5000) << told();
        EXPECT_EQ(amount("ZQArInvoice", "ExceptTaxAmount", no), 3000);
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", no), 350);
        expectRegisters({350, 700, 5000, 0, 3000, 0, 0, 0}, "the cash sale");
    }
    {
        SCOPED_TRACE("zero-rated export");
        exported = sell(3, kExporter, 2, {{kRepair, "2"}}, 20000);
        ASSERT_FALSE(exported.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", exported), 0) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {exported}), 20000) << "its tax record";
        EXPECT_EQ(owes(kExporter), 20000);
        expectRegisters({350, 700, 5000, 20000, 3000, 0, 0, 0}, "the export");
    }
    {
        SCOPED_TRACE("credit note");
        using N = ZQNoteForm;
        auto* f = open<N>(CBILLFrmInvCreditNote::kCommand);
        ASSERT_NE(f, nullptr);
        note = drawNumber(f, N::IDC_DOCNO);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(kCustomer));
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(kRepair));
        typeCell(f->Grid(), N::ColInvoice, 0, invoice);
        typeCell(f->Grid(), N::ColQty, 0, QStringLiteral("1"));
        typeCell(f->Grid(), N::ColPrice, 0, QStringLiteral("1000"));
        save("ZQCreditNote", note);
        close();
        EXPECT_EQ(amount("ZQCreditNote", "SumOfTaxAmount", note), 70) << told();
        EXPECT_EQ(owes(kCustomer), 9630);
        EXPECT_EQ(ledger("1130"), 9630 + 20000);
        // No tax invoice names the repair yet: the note's VAT comes off what waits for the receipt's.
        expectRegisters({350, 630, 5000, 20000, 3000, 0, 0, 0}, "the credit note");
    }
    {
        SCOPED_TRACE("an invoice cancelled");
        // A repair billed with its tax invoice at once, as a credit sale.
        const QString no = sell(1, kOther, 0, {{kRepair, "1", "2000"}}, 2140);
        ASSERT_FALSE(no.isEmpty());
        expectRegisters({490, 630, 7000, 20000, 3000, 0, 0, 0}, "the invoice to cancel");
        cancelFound(CBILLFrmBilling::kCommand, no);
        EXPECT_EQ(number(QStringLiteral("SELECT IsCancel FROM ZQArInvoice WHERE DocNo = ?"), {no}), 1) << told();
        EXPECT_EQ(owes(kOther), 0);
        // Its tax invoice keeps its number in the register, emptied.
        EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ? AND TaxAmount = 0 AND BeforeTaxAmount = 0"), {no}), 1);
        expectRegisters({350, 630, 5000, 20000, 3000, 0, 0, 0}, "the invoice cancelled");
    }
    {
        SCOPED_TRACE("receipt less 3 % withheld");
        using R = CARFrmZQReceipt1View;
        QString no;
        auto* r = receiveDocument(QString::fromLatin1(kCustomer), invoice, QString(), no);
        ASSERT_NE(r, nullptr);
        typeCell(grid(r, R::IDC_GRID), R::ColDocNo, 1, note);
        EXPECT_EQ(MoneyValue(grid(r, R::IDC_GRID)->GetData(R::ColPay, 1), 2), 1070) << "the note's line; " << told();
        // 3 % of the repair less its credit note: 9,000.00.
        answerWithholding(9000, true, QStringLiteral("ค่าซ่อม"));
        key(Qt::Key_F6);
        // The receipt issues the repair's tax invoice on what is paid after the note: its VAT, 630.00.
        answerTaxInvoice(QStringLiteral("RC-TX-1"), QStringLiteral("9000"));
        r->GotoDlgCtrl(R::IDC_ARCODE);
        key(Qt::Key_F3);
        answerCash(QStringLiteral("9360.00"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(amount("ZQReceipt1", "SumOfWTax", no), 270) << told();
        EXPECT_EQ(owes(kCustomer), 0);
        expectRegisters({980, 0, 14000, 20000, 3000, 0, 270, 0}, "the receipt");
    }
    {
        SCOPED_TRACE("the export paid");
        QString no;
        auto* r = receiveDocument(QString::fromLatin1(kExporter), exported, QString(), no);
        ASSERT_NE(r, nullptr);
        answerCash(QStringLiteral("20000.00"));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(owes(kExporter), 0);
        expectRegisters({980, 0, 14000, 20000, 3000, 0, 270, 0}, "the export paid");
    }
}

// The buying side of the month: bills with and without VAT, a cash expense
// under its tax invoice, three suppliers paid less 1, 3 and 5 % withheld; the
// input register equals 1160, the withholding lists of each return equal the
// payments and 2170, then the month is posted and closed in balance.
TEST_P(ServiceTaxMonthTrial11Windows, TheMonthsPurchasesAndWithholdingKeepTheRegistersAndListsWithTheLedger)
{
    QString transport, maintenance, design;
    {
        SCOPED_TRACE("bills");
        transport = billOfServices(kCarrier, QStringLiteral("SV-TR-1"), {{kBought, "10000"}});
        maintenance = billOfServices(kLandlord, QStringLiteral("SV-MT-1"), {{kBought, "20000"}, {kRent, "30000"}});
        design = billOfServices(kDesigner, QString(), {{kRent, "5000"}});
        ASSERT_FALSE(transport.isEmpty() || maintenance.isEmpty() || design.isEmpty());
        EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", transport), 10700) << told();
        EXPECT_EQ(amount("ZQAPInvoice", "TaxAmount", maintenance), 1400);
        EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", maintenance), 51400);
        EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", design), 5000);
        EXPECT_EQ(supplier(kLandlord), 51400);
        expectRegisters({0, 0, 0, 0, 0, 2100, 0, 0}, "the bills");
    }
    {
        SCOPED_TRACE("cleaning paid in cash");
        const QString no = otherExpense(kCarrier,
                                        {{QStringLiteral("5250"), QStringLiteral("2000"), QString()},
                                         {QStringLiteral("1160"), QStringLiteral("140"), QString()},
                                         {QStringLiteral("1110"), QString(), QStringLiteral("2140")}},
                                        [this] { answerCash(QStringLiteral("2140.00")); }, QStringLiteral("CL-1"), QStringLiteral("2000"));
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(voucher(no), (QStringList{"1110 -2140.00", "1160 140.00", "5250 2000.00"})) << told();
        expectRegisters({0, 0, 0, 0, 0, 2240, 0, 0}, "the cleaning");
    }
    QString toCarrier, toLandlord, toDesigner;
    {
        SCOPED_TRACE("payments less tax withheld");
        toCarrier = pay(kCarrier, {transport}, {{QStringLiteral("ค่าขนส่ง"), 10000, 1}}, 10600);
        EXPECT_EQ(amount("ZQPayment", "SumOfWTax", toCarrier), 100) << told();
        expectRegisters({0, 0, 0, 0, 0, 2240, 0, 100}, "the carrier paid");
        toLandlord = pay(kLandlord, {maintenance}, {{QStringLiteral("ค่าบริการ"), 20000, 3}, {QStringLiteral("ค่าเช่า"), 30000, 5}}, 49300);
        EXPECT_EQ(amount("ZQPayment", "SumOfWTax", toLandlord), 2100) << told();
        // Its certificate: the payer and the payee with their tax ids, the
        // PND 53 box, each income with its base and the tax, and their total.
        ASSERT_NE(open(33092), nullptr);
        find(toLandlord);
        const QString certificate = printedText(toLandlord, true);
        closeWindows();
        for (const QString& text :
             {QStringLiteral("หนังสือรับรองการหักภาษี ณ ที่จ่าย"), scalar(QStringLiteral("SELECT CompanyName FROM ZQConfigurations")),
              scalar(QStringLiteral("SELECT TaxNumber FROM ZQConfigurations")), QStringLiteral("Good Coffee Co., Ltd."),
              QStringLiteral("9 ถนนเพชรเกษม นครปฐม 73000"), QStringLiteral("0735566000044"), QStringLiteral("[X] (7) ภ.ง.ด.53"), QStringLiteral("20,000.00"), QStringLiteral("600.00"),
              QStringLiteral("30,000.00"), QStringLiteral("1,500.00"), QStringLiteral("2,100.00")})
            EXPECT_TRUE(certificate.contains(ZQThaiComparable(text))) << text.toStdString() << " not in:\n" << certificate.toStdString();
        expectRegisters({0, 0, 0, 0, 0, 2240, 0, 2200}, "the landlord paid");
        toDesigner = pay(kDesigner, {design}, {{QStringLiteral("ค่าออกแบบ"), 5000, 3}}, 4850);
        EXPECT_EQ(amount("ZQPayment", "SumOfWTax", toDesigner), 150) << told();
        for (const char* s : {kCarrier, kLandlord, kDesigner})
            EXPECT_EQ(supplier(s), 0) << s;
        expectRegisters({0, 0, 0, 0, 0, 2240, 0, 2350}, "the designer paid");
    }
    {
        SCOPED_TRACE("the withholding lists");
        EXPECT_EQ(withholdingList(true), (QStringList{"บริษัท น้ำดื่มไทย จำกัด|0115544000033|100.00|" + toCarrier,
                                                      "บริษัท กาแฟดี จำกัด|0735566000044|600.00|" + toLandlord,
                                                      "บริษัท กาแฟดี จำกัด|0735566000044|1,500.00|" + toLandlord}));
        EXPECT_EQ(withholdingList(false), (QStringList{"นายออกแบบ ดีเด่น|3100600000019|150.00|" + toDesigner}));
    }
    {
        SCOPED_TRACE("the month posted and closed");
        postAll(QStringLiteral("B-TAX"));
        closeThisMonth();
        expectRegisters({0, 0, 0, 0, 0, 2240, 0, 2350}, "the month closed");
        EXPECT_EQ(ledger("2110"), 0) << "every bill paid";
    }
}

// A subcontractor billing services on credit hands over its tax invoice when
// it is paid: the bill keeps no tax record and the VAT waits; the payment
// that takes no tax invoice for that VAT is refused with the reason and
// nothing of it is kept; with the subcontractor's tax invoice (F3) it is
// kept, and the input register then holds what 1160 holds.
TEST_P(ServiceTaxMonthTrial11Windows, ACreditPurchaseOfServicesClaimsItsVatWhenPaidUnderTheSuppliersTaxInvoice)
{
    const QString bill = billOfServices(kCarrier, QString(), {{kBought, "4000"}});
    ASSERT_FALSE(bill.isEmpty());
    EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", bill), 4280) << told();
    EXPECT_EQ(count(QStringLiteral("ZQInputTax"), QStringLiteral("DocNo = ?"), {bill}), 0) << "no tax invoice yet";
    const double waiting = ledger("1160");

    using P = CAPFrmApPayment1View;
    auto* f = open<P>(33092);
    ASSERT_NE(f, nullptr);
    const QString no = drawNumber(f, P::IDC_DOCNO);
    typeInto(f, P::IDC_APCODE, QString::fromLatin1(kCarrier));
    typeCell(grid(f, P::IDC_GRID), 0, 0, bill);
    answerCash(QStringLiteral("4280.00"));
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(ui().Messages().join(QLatin1Char('\n')).contains(ZQRes(QStringLiteral("SERVICE_INPUT_VAT_NEEDS_TAX_INVOICE")).arg(QStringLiteral("280.00"))))
        << told();
    EXPECT_EQ(count(QStringLiteral("ZQPayment"), QStringLiteral("DocNo = ?"), {no}), 0) << told();
    EXPECT_EQ(supplier(kCarrier), 4280);

    answerTaxInvoice(QStringLiteral("SUB-TX-9"), QStringLiteral("4000"));
    f->GotoDlgCtrl(P::IDC_APCODE);
    key(Qt::Key_F3);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQPayment", no);
    close();
    EXPECT_EQ(supplier(kCarrier), 0);
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE DocNo = ? AND TaxNo = 'SUB-TX-9'"), {no}), 280)
        << "the payment keeps the subcontractor's tax invoice";
    expectRegisters({0, 0, 0, 0, 0, ZQRound(waiting, 2), 0, 0}, "the subcontractor paid");
}

// An item kept exempt on its card still bears VAT where the company keeps
// no exempt values apart (its setting off, as in the sample): the sale
// charges it, as the setting says, and the status line tells the clerk why.
TEST_P(ServiceTaxMonthTrial11Windows, AnExemptCourseSoldWhileTheCompanyKeepsNoExemptValuesApartSaysWhyItBearsVat)
{
    exec(QStringLiteral("UPDATE ZQConfigurations SET ExceptTax = 0"));
    logOnAgain();
    using B = CBILLFrmBilling;
    QString no;
    auto* f = beginSale(2, kOther, 0, no);
    ASSERT_NE(f, nullptr);
    typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kCourse));
    EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("EXEMPT_ITEM_TAXED_BY_SETTING")).arg(QString::fromLatin1(kCourse)));
    typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
    answerCash(QStringLiteral("3210.00"));
    key(Qt::Key_F7);
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    save("ZQArInvoice", no);
    close();
    EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", no), 210) << told();
    EXPECT_EQ(amount("ZQArInvoice", "ExceptTaxAmount", no), 0);
    expectRegisters({210, 0, 3000, 0, 0, 0, 0, 0}, "the course sold with VAT");
}

ZQ_INSTANTIATE_DB_TEST(ServiceTaxMonthTrial11Windows);
