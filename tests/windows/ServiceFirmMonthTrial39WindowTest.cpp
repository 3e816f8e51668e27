// A service firm's month, every step through the main window, on the sample
// company's chart and books: one bank account (the current account
// 102-3-22222-2 on 1115), the petty-cash fund PC1, a company (C-CO) and a
// person (C-PER) as customers, a subcontractor (S-SVC, 3 % withheld on
// services) and a carrier (S-TRN, 1 % withheld on transport) as suppliers.
// After every step the figures are those worked out by hand below and the
// books check finds the books agreeing with themselves.
//
// By hand (VAT 7 %):
//   the fund PC1 set up with 2,000.00 from the cash: Dr 1111 = Cr 1110 2,000.00
//   IV1 to C-CO, a repair on credit (a service: its tax invoice when paid):
//     10,000.00 + VAT 700.00 = 10,700.00; Dr 1130 10,700.00 = Cr 4250 10,000.00 + Cr 2160 700.00
//   IV2 to C-PER, a repair paid in cash: 2,000.00 + VAT 140.00 = 2,140.00, its tax invoice now
//   the billing note of IV1: 10,700.00
//   the receipt of IV1: 3 % of 10,000.00 withheld = 300.00, a cheque of 10,400.00, the
//     tax invoice RC-3901 on 10,000.00 (VAT 700.00): Dr 1140 10,400.00 + Dr 1180 300.00 = Cr 1130
//   the cheque deposited into the bank and cleared: the book 10,400.00 up, 1140 0.00
//   S-SVC's bill of services on credit under its tax invoice: 5,000.00 + VAT 350.00 = 5,350.00
//   paid by the firm's cheque CQ-3901: 3 % of 5,000.00 = 150.00 withheld, the cheque 5,200.00;
//     its certificate printed (5,000.00, 150.00); the cheque cleared: the book 5,200.00 down
//   S-TRN's bill of transport on credit under its tax invoice: 1,000.00 + VAT 70.00 = 1,070.00
//   paid by the cheque CQ-3902 less 1 % = 10.00, 1,060.00, then cancelled: the bill owed
//     again, the cheque cancelled, nothing withheld, the voucher emptied
//   paid again from the fund: 1,060.00 out of PC1 (940.00 left), 10.00 withheld, its certificate
//   the fund made up again: 1,060.00 drawn from the bank into the cash and put in the fund
//   the month's electricity accrued by a journal: Dr 5400 = Cr 2180 1,800.00
// The trial balance then (debit less credit):
//   1110 140.00 (2,140.00 - 2,000.00 + 1,060.00 - 1,060.00), 1111 2,000.00,
//   1115 4,140.00 (10,400.00 - 5,200.00 - 1,060.00), 1160 420.00, 1180 300.00,
//   2160 -840.00, 2170 -160.00, 2180 -1,800.00, 4250 -12,000.00,
//   5250 6,000.00 (the services bought), 5400 1,800.00; 1130, 1140, 2110 and 2120 0.00
// The income statement: revenue 12,000.00, expenses 7,800.00, the month's profit 4,200.00;
// the balance sheet: cash and bank 6,280.00, assets 7,000.00 = liabilities 2,800.00 + the profit.
// The month closed: 4250, 5250 and 5400 carried to 3300 -4,200.00, the rest as before.

#include "CAPFrmApPayment1View.h"
#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmBilling.h"
#include "CCASHFrmPettyCash.h"
#include "CPOFrmPurchase.h"
#include "CTaxPrintView.h"
#include "ZQBankDayWindows.h"
#include "ZQChequeStatus.h"
#include "ZQMoney.h"
#include "ZQReportViews.h"
#include "ZQTexts.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char kCompany[] = "C-CO";
const char kPerson[] = "C-PER";
const char kSubcontractor[] = "S-SVC";
const char kCarrier[] = "S-TRN";
const char kRepair[] = "SVC-RP";    // sold
const char kSubcontract[] = "SVC-SUB"; // bought, 3 % withheld
const char kTransport[] = "SVC-TRN";   // bought, 1 % withheld
const char kBank[] = "102-3-22222-2";

class ServiceFirmMonthTrial39Windows : public ZQBankDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        // The services: kept in no stock; the repair priced before VAT.
        for (const auto& [code, name, price] : {std::tuple{kRepair, "งานซ่อมเครื่องจักร", 10000.0}, std::tuple{kSubcontract, "ค่าจ้างช่วง", 0.0},
                                                std::tuple{kTransport, "ค่าขนส่ง", 0.0}}) {
            Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                                   " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, SalePrice1)"
                                   " VALUES (?, ?, ?, 1, 1, 0, 0, 0, 0, 0, 'PCS', 'PCS', 'PCS', ?)"),
                {QString::fromLatin1(code), QString::fromUtf8(name), QString::fromLatin1(code), price}, 1);
            if (price > 0)
                for (int saleType : {0, 1, 2, 3})
                    Run(db, QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType,"
                                           " TransportType, TaxType, SalePrice1) VALUES (?, 'PCS', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, ?)"),
                        {QString::fromLatin1(code), saleType, price}, 1);
        }
        // A payment prints its voucher and then its withholding-tax certificate.
        Run(db, QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = 0 WHERE TransKey = 'ApPaymentConfig'"));
        // The customers: a registered company and a person without a tax id.
        Run(db, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount, BillAddress,"
                               " TaxNo, TaxType, DefaultTaxRate) VALUES (?, 'บริษัท สยามเครื่องกล จำกัด', 'Siam Machinery Co., Ltd.', 1, 30, 0,"
                               " 0, 0, '45 ถนนพระราม 2 กรุงเทพมหานคร 10150', '0105560000011', 0, 7)"),
            {kCompany}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount, BillAddress,"
                               " TaxNo, TaxType, DefaultTaxRate) VALUES (?, 'นายสมชาย ใจดี', 'Mr Somchai Jaidee', 1, 0, 0, 0, 0,"
                               " '7 ซอยลาดพร้าว 15 กรุงเทพมหานคร 10900', '', 0, 7)"),
            {kPerson}, 1);
        // The suppliers: two companies registered for VAT (their tax withheld goes on PND 53).
        Run(db, QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, PersonType, TaxNo, Address, DefaultTaxRate,"
                               " DebtAmount, EarnestAmount) VALUES (?, 'บริษัท ช่างดีเซอร์วิส จำกัด', 'Changdee Service Co., Ltd.', 1, 30, 1,"
                               " '0105561000022', '12 ถนนบางนา-ตราด กรุงเทพมหานคร 10260', 7, 0, 0)"),
            {kSubcontractor}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, PersonType, TaxNo, Address, DefaultTaxRate,"
                               " DebtAmount, EarnestAmount) VALUES (?, 'บริษัท ขนส่งไว จำกัด', 'Kon Song Wai Co., Ltd.', 1, 30, 1,"
                               " '0105562000033', '99 ถนนวิภาวดีรังสิต กรุงเทพมหานคร 10900', 7, 0, 0)"),
            {kCarrier}, 1);
        // What the month owes and has not been billed for yet.
        Run(db, QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, AccLevel, IsHeader, IsGLAccess, DepartSeparate)"
                               " VALUES ('2180', 'ค่าใช้จ่ายค้างจ่าย', 'Accrued expenses', 2, 2, 0, 1, 0)"),
            {}, 1);
    }

    void SetUp() override
    {
        ZQBankDayWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The firm's accountant types the rates withheld (3 and 1 %).
        letClerkTypeRatesWithheld();
    }

    double owes(const char* code) { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(code)}); }

    // The figures of a step, each against its ledger account where it has
    // one: what the company customer owes, what each supplier is owed, the
    // output and input VAT registers (and the output VAT that waits for the
    // repair's tax invoice), the tax withheld from us and by us, the
    // customers' cheques on hand, the firm's cheques not yet cleared, the
    // bank book's movements and the fund; the trial balance even.
    struct Figures {
        double company, subcontractor, carrier;
        double outputVat, undue, inputVat, withheldFromUs, withheldByUs;
        double chequesOnHand, chequesOut, bank, fund;
    };
    void expectFigures(const Figures& w, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(owes(kCompany), w.company);
        EXPECT_EQ(owes(kPerson), 0) << "the person pays in cash";
        EXPECT_EQ(ledger("1130"), w.company) << "the receivables account";
        EXPECT_EQ(supplier(kSubcontractor), w.subcontractor);
        EXPECT_EQ(supplier(kCarrier), w.carrier);
        EXPECT_EQ(ledger("2110"), -ZQRound(w.subcontractor + w.carrier, 2)) << "the payables account";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE COALESCE(IsCancel, 0) = 0")), w.outputVat)
            << "the output register";
        EXPECT_EQ(ledger("2160"), -ZQRound(w.outputVat + w.undue, 2)) << "output VAT in the ledger, with what the repair's tax invoice owes";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQInputTax WHERE COALESCE(IsCancel, 0) = 0")), w.inputVat)
            << "the input register";
        EXPECT_EQ(ledger("1160"), w.inputVat);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(WTaxAmount), 0) FROM ZQARWTaxList")), w.withheldFromUs);
        EXPECT_EQ(ledger("1180"), w.withheldFromUs);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(l.WTaxAmount), 0) FROM ZQAPWTaxList l JOIN ZQPayment p ON p.DocNo = l.DocNo"
                                     " WHERE p.IsCancel = 0")),
                  w.withheldByUs)
            << "the tax withheld by the live payments";
        EXPECT_EQ(ledger("2170"), -w.withheldByUs);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQChqIn WHERE Status IN (?, ?)"),
                      {int(ZQChqIn::OnHand), int(ZQChqIn::Deposited)}),
                  w.chequesOnHand);
        EXPECT_EQ(ledger("1140"), w.chequesOnHand);
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ZQChqOut WHERE Status = ?"), {int(ZQChqOut::Issued)}), w.chequesOut);
        EXPECT_EQ(ledger("2120"), -w.chequesOut);
        EXPECT_EQ(ZQRound(book(kBank) - m_bank0, 2), w.bank) << "the bank book";
        EXPECT_EQ(ZQRound(ledger("1115") - m_ledgerBank0, 2), w.bank) << "the bank account against its book";
        EXPECT_EQ(fund(), w.fund) << "the fund";
        EXPECT_EQ(ledger("1111"), w.fund) << "the fund in the ledger";
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM ZQTransSub WHERE COALESCE(IsCancel, 0) = 0")), 0)
            << "the trial balance";
    }
    double m_bank0 = 0, m_ledgerBank0 = 0;

    // A supplier's bill paid whole less the tax withheld at the rate on its
    // base, the money answered by money (F7); saved, left open. Its number.
    QString payBill(const char* to, const QString& bill, double base, double rate, const QString& what, const std::function<void()>& money)
    {
        QString no;
        auto* f = payDocument(QString::fromLatin1(to), bill, QString(), no);
        if (!f)
            return QString();
        double proposed = -1;
        answerWithholdingLines({{what, base, rate}}, &proposed);
        key(Qt::Key_F6);
        EXPECT_NEAR(proposed, base, 0.005) << "the base proposed: the bill before VAT";
        money();
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        ui().Clear();
        save("ZQPayment", no);
        return no;
    }

    // The certificate of the payment on screen printed: its title, the
    // supplier's tax id and its name (the one the company's setting shows),
    // the base and the tax withheld come back from the paper.
    void expectCertificate(const QString& no, const char* to, const QString& base, const QString& tax)
    {
        find(no);
        const QString paper = printedText(no, true);
        const QString code = QString::fromLatin1(to);
        for (const QString& text : {QStringLiteral("หนังสือรับรองการหักภาษี ณ ที่จ่าย"),
                                    scalar(QStringLiteral("SELECT TaxNo FROM ZQAP WHERE Code = ?"), {code}).trimmed(), base, tax})
            EXPECT_TRUE(paper.contains(ZQThaiComparable(text))) << text.toStdString() << " not on the certificate of " << no.toStdString()
                                                                << ":\n" << paper.toStdString();
        const QStringList names{scalar(QStringLiteral("SELECT Name1 FROM ZQAP WHERE Code = ?"), {code}),
                                scalar(QStringLiteral("SELECT Name2 FROM ZQAP WHERE Code = ?"), {code})};
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const QString& n) { return paper.contains(ZQThaiComparable(n.trimmed())); }))
            << "the certificate of " << no.toStdString() << " names not the supplier:\n" << paper.toStdString();
    }

    // The ledger's own trial balance of the period: each account's debit
    // less credit where it is not nil.
    QStringList trialBalance(int period)
    {
        QStringList out;
        CQRowset rs(db());
        if (!rs.Open(QStringLiteral("SELECT AccountCode, SUM(Debit) - SUM(Credit) FROM ZQPeriodBalance WHERE PeriodNo = %1"
                                    " GROUP BY AccountCode ORDER BY AccountCode")
                         .arg(period)))
            return {QStringLiteral("cannot read: ") + db().GetLastError()};
        for (; !rs.IsEOF(); rs.FetchRow())
            if (std::fabs(rs.GetFieldValueDouble(2)) >= 0.005)
                out << QStringLiteral("%1 %2").arg(rs.GetFieldValue(1).trimmed()).arg(rs.GetFieldValueDouble(2), 0, 'f', 2);
        return out;
    }
};

} // namespace

TEST_P(ServiceFirmMonthTrial39Windows, AServiceFirmsMonthFromTheInvoiceToTheCloseGivesTheHandFigures)
{
    m_bank0 = book(kBank);
    m_ledgerBank0 = ledger("1115");
    const QString bankNo = QString::fromLatin1(kBank);
    const int period = 12 + QDate::currentDate().month();

    fillPettyCash();
    expectFigures({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2000}, "the fund set up");

    // --- the sales ---
    QString invoice;
    {
        SCOPED_TRACE("the repair on credit");
        using B = CBILLFrmBilling;
        auto* f = beginSale(3, kCompany, 0, invoice);
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kRepair));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
        EXPECT_TRUE(f->GetDlgItemText(B::IDC_TAXNO).trimmed().isEmpty()) << "a service's tax invoice is issued when it is paid";
        paySaleSaveAndClose(f, false, 10700, invoice);
        EXPECT_EQ(amount("ZQArInvoice", "BeforeTaxAmount", invoice), 10000) << told();
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", invoice), 700);
        EXPECT_EQ(balancedVoucher(invoice), (QStringList{"1130 10700.00", "2160 -700.00", "4250 -10000.00"})) << told();
        expectFigures({10700, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 2000}, "the repair on credit");
    }
    {
        SCOPED_TRACE("the person's repair paid in cash");
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(2, kPerson, 0, no);
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(kRepair));
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("1"));
        typeCell(grid(f), B::ColPrice, 0, QStringLiteral("2000"));
        paySaleSaveAndClose(f, true, 2140, no);
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", no), 140) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(TaxAmount), 0) FROM ZQOutputTax WHERE DocNo = ?"), {no}), 140) << "its tax record";
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1110 2140.00", "2160 -140.00", "4250 -2000.00"})) << told();
        expectFigures({10700, 0, 0, 140, 700, 0, 0, 0, 0, 0, 0, 2000}, "the cash repair");
    }

    // --- billed, received by cheque less 3 %, the cheque deposited and cleared ---
    const QString cheque = QStringLiteral("CH-3901");
    {
        SCOPED_TRACE("the billing note and the receipt");
        const QString note = billingNoteOf(kCompany, QDate::currentDate(), {invoice});
        ASSERT_FALSE(note.isEmpty());
        EXPECT_EQ(amount("ZQPaybill", "SumOfInvoice", note), 10700) << told();
        expectFigures({10700, 0, 0, 140, 700, 0, 0, 0, 0, 0, 0, 2000}, "the billing note");

        using R = CARFrmZQReceipt1View;
        QString no;
        auto* r = receiveBillingNote(QString::fromLatin1(kCompany), note, no);
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(grid(r, R::IDC_GRID)->GetData(R::ColDocNo, 0).trimmed(), invoice) << told();
        answerWithholding(10000, true, QStringLiteral("ค่าบริการซ่อม"));
        key(Qt::Key_F6);
        answerTaxInvoice(QStringLiteral("RC-3901"), QStringLiteral("10000"));
        r->GotoDlgCtrl(R::IDC_REMARK);
        key(Qt::Key_F3);
        answerMoney({QStringLiteral("BBL"), QStringLiteral("0001"), cheque, QDate::currentDate(), 10400, QString(), 0});
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        EXPECT_EQ(amount("ZQReceipt1", "SumOfWTax", no), 300) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"1130 -10700.00", "1140 10400.00", "1180 300.00"})) << told();
        expectFigures({0, 0, 0, 840, 0, 0, 300, 0, 10400, 0, 0, 2000}, "the receipt");
    }
    {
        SCOPED_TRACE("the cheque deposited and cleared");
        chequeStatus(33218, "ZQChqInDeposit", cheque, bankNo);
        close();
        EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), ZQChqIn::Deposited) << told();
        EXPECT_EQ(inTransit(kBank), 10400) << "on its way to the bank";
        expectFigures({0, 0, 0, 840, 0, 0, 300, 0, 10400, 0, 0, 2000}, "the cheque deposited");
        chequeStatus(33219, "ZQChqInPass", cheque, bankNo);
        close();
        EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQChqIn WHERE ChqNumber = ?"), {cheque}), ZQChqIn::Cleared) << told();
        EXPECT_EQ(inTransit(kBank), 0);
        expectFigures({0, 0, 0, 840, 0, 0, 300, 0, 0, 0, 10400, 2000}, "the cheque cleared");
    }

    // --- the subcontractor billed, paid by cheque less 3 %, its certificate ---
    QString first;
    {
        SCOPED_TRACE("the subcontractor");
        const QString bill = purchaseLine(kSubcontractor, 0, kSubcontract, nullptr, "1", "5000", 3);
        ASSERT_FALSE(bill.isEmpty());
        EXPECT_EQ(amount("ZQAPInvoice", "NetDebtAmount", bill), 5350) << told();
        EXPECT_EQ(balancedVoucher(bill), (QStringList{"1160 350.00", "2110 -5350.00", "5250 5000.00"})) << told();
        expectFigures({0, 5350, 0, 840, 0, 350, 300, 0, 0, 0, 10400, 2000}, "the subcontractor's bill");

        const QString no = payBill(kSubcontractor, bill, 5000, 3, QStringLiteral("ค่าจ้างทำของ"), [&] {
            answerMoney({bankNo, QString(), QStringLiteral("CQ-3901"), QDate::currentDate(), 5200, QString(), 0});
        });
        ASSERT_FALSE(no.isEmpty());
        first = no;
        EXPECT_EQ(amount("ZQPayment", "SumOfWTax", no), 150) << told();
        EXPECT_EQ(balancedVoucher(no), (QStringList{"2110 5350.00", "2120 -5200.00", "2170 -150.00"})) << told();
        expectCertificate(no, kSubcontractor, QStringLiteral("5,000.00"), QStringLiteral("150.00"));
        close();
        expectFigures({0, 0, 0, 840, 0, 350, 300, 150, 0, 5200, 10400, 2000}, "the subcontractor paid");

        chequeStatus(33222, "ZQChqOutPass", QStringLiteral("CQ-3901"), bankNo);
        close();
        expectFigures({0, 0, 0, 840, 0, 350, 300, 150, 0, 0, 5200, 2000}, "the firm's cheque cleared");
    }

    // --- the carrier billed, paid by cheque and cancelled, paid from the fund ---
    QString bill, cancelled, paid;
    {
        SCOPED_TRACE("the carrier");
        bill = purchaseLine(kCarrier, 0, kTransport, nullptr, "1", "1000", 3);
        ASSERT_FALSE(bill.isEmpty());
        expectFigures({0, 0, 1070, 840, 0, 420, 300, 150, 0, 0, 5200, 2000}, "the carrier's bill");

        cancelled = payBill(kCarrier, bill, 1000, 1, QStringLiteral("ค่าขนส่ง"), [&] {
            answerMoney({bankNo, QString(), QStringLiteral("CQ-3902"), QDate::currentDate(), 1060, QString(), 0});
        });
        ASSERT_FALSE(cancelled.isEmpty());
        close();
        EXPECT_EQ(amount("ZQPayment", "SumOfWTax", cancelled), 10) << told();
        expectFigures({0, 0, 0, 840, 0, 420, 300, 160, 0, 1060, 5200, 2000}, "the carrier paid by cheque");

        cancelFound(33092, cancelled);
        EXPECT_EQ(amount("ZQPayment", "IsCancel", cancelled), 1) << told();
        EXPECT_EQ(sum(QStringLiteral("SELECT BillBalance FROM ZQAPInvoice WHERE DocNo = ?"), {bill}), 1070) << "the bill owed again";
        EXPECT_EQ(number(QStringLiteral("SELECT Status FROM ZQChqOut WHERE ChqNumber = 'CQ-3902'")), ZQChqOut::Cancelled) << told();
        EXPECT_EQ(voucher(cancelled), QStringList()) << "the cancelled payment's voucher holds nothing";
        expectFigures({0, 0, 1070, 840, 0, 420, 300, 150, 0, 0, 5200, 2000}, "the cheque payment cancelled");

        paid = payBill(kCarrier, bill, 1000, 1, QStringLiteral("ค่าขนส่ง"), fromFund("1060.00"));
        ASSERT_FALSE(paid.isEmpty());
        EXPECT_EQ(balancedVoucher(paid), (QStringList{"1111 -1060.00", "2110 1070.00", "2170 -10.00"})) << told();
        expectCertificate(paid, kCarrier, QStringLiteral("1,000.00"), QStringLiteral("10.00"));
        close();
        expectFigures({0, 0, 0, 840, 0, 420, 300, 160, 0, 0, 5200, 940}, "the carrier paid from the fund");
    }
    {
        SCOPED_TRACE("the certificates' list");
        // The print view lists what each live payment withheld, the cancelled one not.
        const QStringList list = withholdingList(true);
        EXPECT_EQ(list.size(), 2) << list.join('\n').toStdString();
        EXPECT_TRUE(list.filter(cancelled).isEmpty()) << list.join('\n').toStdString();
        EXPECT_EQ(list.filter(paid).size(), 1) << list.join('\n').toStdString();

        // The month's certificates printed in one run, from the first
        // payment to the last: the two live payments' certificates, the
        // cancelled one left out and named.
        auto* f = open<CAPFrmApPayment1View>(33092);
        ASSERT_NE(f, nullptr);
        find(paid);
        const QString pdf = QDir(tempDir()).filePath(QStringLiteral("month-wtax.pdf"));
        answerPrintToPdf(pdf, [&](CSelectBillFormDlg& d) {
            d.CheckDlgButton(CSelectBillFormDlg::IDC_DOCFORM, false);
            d.CheckDlgButton(CSelectBillFormDlg::IDC_GLSLIP, false);
            d.CheckDlgButton(CSelectBillFormDlg::IDC_WTAXFORM, true);
            d.SetDlgItemText(CSelectBillFormDlg::IDC_FROMNO, first);
            d.SetDlgItemText(CSelectBillFormDlg::IDC_TONO, paid);
            d.UpdateButtons();
        });
        bar(ZQRecCmd::Print);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("PRINT_WTAX_OF_CANCELLED")).arg(cancelled)) << told();
        ui().Clear();
        const QStringList pages = ZQPdfPages(pdf);
        ASSERT_EQ(pages.size(), 2) << pages.join(QStringLiteral("\n----\n")).toStdString();
        for (const auto& [page, no, base, tax] : {std::tuple{0, first, "5,000.00", "150.00"}, std::tuple{1, paid, "1,000.00", "10.00"}}) {
            const QString text = ZQThaiComparable(pages.at(page));
            for (const QString& want : {no, QString::fromLatin1(base), QString::fromLatin1(tax)})
                EXPECT_TRUE(text.contains(ZQThaiComparable(want))) << want.toStdString() << " not on page " << page << ":\n" << text.toStdString();
            EXPECT_FALSE(text.contains(cancelled)) << text.toStdString();
        }
        close();
    }

    // --- the fund made up again from the bank ---
    {
        SCOPED_TRACE("the fund made up");
        const QString drawn = movement(33286, "ZQCashBankOut", kBank, "1110", QStringLiteral("1060"));
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_EQ(voucher(drawn), (QStringList{"1110 1060.00", "1115 -1060.00"})) << told();
        // No customer pays it: the cash goes from the till into the fund.
        ASSERT_FALSE(otherIncome("", {{"1111", true, "1060"}, {"1110", false, "1060"}}, fromFund("1060.00")).isEmpty());
        expectFigures({0, 0, 0, 840, 0, 420, 300, 160, 0, 0, 4140, 2000}, "the fund made up");
    }

    // --- the month's electricity accrued ---
    {
        SCOPED_TRACE("the accrual");
        const QString no = journal(QStringLiteral("ค่าไฟฟ้าค้างจ่ายประจำเดือน"), {{"5400", "1800", nullptr}, {"2180", nullptr, "1800"}});
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(voucher(no), (QStringList{"2180 -1800.00", "5400 1800.00"})) << told();
        expectFigures({0, 0, 0, 840, 0, 420, 300, 160, 0, 0, 4140, 2000}, "the accrual");
    }

    // --- posted: the trial balance, the statements, the month closed ---
    const QStringList byHand{"1110 140.00",  "1111 2000.00",  "1115 4140.00",    "1160 420.00",  "1180 300.00", "2160 -840.00",
                             "2170 -160.00", "2180 -1800.00", "4250 -12000.00", "5250 6000.00", "5400 1800.00"};
    postAll(QStringLiteral("B-3901"));
    EXPECT_EQ(trialBalance(period), byHand) << "the trial balance against the hand count";
    {
        SCOPED_TRACE("the trial balance from the menu");
        // Its figures come from a report library this build does not carry:
        // the window names the report and says so, rather than showing an
        // empty page; the statements below give the ledger's figures.
        auto* report = open<CZQReportView>(33553);
        ASSERT_NE(report, nullptr) << told();
        EXPECT_FALSE(report->ReportTitle().isEmpty());
        EXPECT_TRUE(report->GetDlgItemText(CZQReportView::IDC_NOTE).contains(report->Library())) << told();
        close();
    }
    {
        SCOPED_TRACE("the statements");
        const auto pl = standardStatement(5, "trial39-pl", {"C2R5", "C2R10", "C2R11"});
        EXPECT_EQ(pl.value("C2R5"), 12000) << "the revenue";
        EXPECT_EQ(pl.value("C2R10"), 7800) << "the expenses";
        EXPECT_EQ(pl.value("C2R11"), 4200) << "the month's profit";
        const auto bs = standardStatement(4, "trial39-bs", {"C2R3", "C2R11", "C2R21", "C2R23", "C2R24"});
        EXPECT_EQ(bs.value("C2R3"), 6280) << "cash and bank";
        EXPECT_EQ(bs.value("C2R11"), 7000) << "the assets";
        EXPECT_EQ(bs.value("C2R21"), 4200) << "this year's result";
        EXPECT_EQ(bs.value("C2R23"), 7000) << "liabilities and equity";
        EXPECT_EQ(bs.value("C2R24"), 0) << "the two sides";
    }
    closeThisMonth();
    EXPECT_EQ(number(QStringLiteral("SELECT NetProfitLoss FROM ZQPeriod WHERE PeriodNo = ?"), {period}), 4200) << told();
    expectFigures({0, 0, 0, 840, 0, 420, 300, 160, 0, 0, 4140, 2000}, "the month closed");
    // The close carries the month's profit to the equity and leaves the
    // rest as it was; the statements still show the month and two equal sides.
    QStringList closed = byHand.mid(0, 8);
    closed << QStringLiteral("3300 -4200.00");
    EXPECT_EQ(trialBalance(period), closed) << "the trial balance of the closed month";
    const auto pl = standardStatement(5, "trial39-pl-closed", {"C2R11"});
    EXPECT_EQ(pl.value("C2R11"), 4200) << "the closed month's profit";
    const auto bs = standardStatement(4, "trial39-bs-closed", {"C2R11", "C2R23", "C2R24"});
    EXPECT_EQ(bs.value("C2R11"), 7000) << "the assets";
    EXPECT_EQ(bs.value("C2R23"), 7000) << "liabilities and equity";
    EXPECT_EQ(bs.value("C2R24"), 0) << "the two sides";
}

// The carrier's bill (1,000.00 + VAT 70.00) paid from the fund less 1 %
// withheld (1,060.00 out of PC1, 940.00 left), then cancelled: the fund has
// its 2,000.00 again, and so after its balance is processed again (F5); the
// bill is owed again and nothing is withheld. The cancelled payment's
// certificate asked for prints nothing, the window naming the payment: it
// would hand the carrier a paper of 10.00 withheld that the firm never kept
// back. The payment itself still prints.
TEST_P(ServiceFirmMonthTrial39Windows, ACancelledPaymentFromTheFundGivesTheFundBackAndPrintsNoCertificate)
{
    m_bank0 = book(kBank);
    m_ledgerBank0 = ledger("1115");
    fillPettyCash();
    const QString bill = purchaseLine(kCarrier, 0, kTransport, nullptr, "1", "1000", 3);
    ASSERT_FALSE(bill.isEmpty());
    const QString paid = payBill(kCarrier, bill, 1000, 1, QStringLiteral("ค่าขนส่ง"), fromFund("1060.00"));
    ASSERT_FALSE(paid.isEmpty());
    close();
    expectFigures({0, 0, 0, 0, 0, 70, 0, 10, 0, 0, 0, 940}, "paid from the fund");

    cancelFound(33092, paid);
    EXPECT_EQ(amount("ZQPayment", "IsCancel", paid), 1) << told();
    EXPECT_EQ(sum(QStringLiteral("SELECT BillBalance FROM ZQAPInvoice WHERE DocNo = ?"), {bill}), 1070) << "the bill owed again";
    expectFigures({0, 0, 1070, 0, 0, 70, 0, 0, 0, 0, 0, 2000}, "the payment cancelled");
    {
        auto* petty = open<CCASHFrmPettyCash>(33290);
        ASSERT_NE(petty, nullptr);
        ui().Answer(IDOK);
        key(Qt::Key_F5);
        close();
        expectFigures({0, 0, 1070, 0, 0, 70, 0, 0, 0, 0, 0, 2000}, "the fund processed again");
    }
    EXPECT_EQ(withholdingList(true), QStringList()) << "nothing withheld to list";

    auto* f = open<CAPFrmApPayment1View>(33092);
    ASSERT_NE(f, nullptr);
    find(paid);
    ASSERT_EQ(f->GetDlgItemText(CAPFrmApPayment1View::IDC_DOCNO).trimmed(), paid) << told();
    const QString certificate = QDir(tempDir()).filePath(QStringLiteral("cancelled-wtax.pdf"));
    answerPrintToPdf(certificate, [](CSelectBillFormDlg& d) {
        d.CheckDlgButton(CSelectBillFormDlg::IDC_DOCFORM, false);
        d.CheckDlgButton(CSelectBillFormDlg::IDC_GLSLIP, false);
        d.CheckDlgButton(CSelectBillFormDlg::IDC_WTAXFORM, true);
        d.UpdateButtons();
    });
    bar(ZQRecCmd::Print);
    EXPECT_FALSE(QFileInfo::exists(certificate)) << "a certificate of the cancelled payment was printed";
    EXPECT_EQ(ui().LastMessage(), ZQRes(QStringLiteral("PRINT_WTAX_OF_CANCELLED")).arg(paid)) << told();
    EXPECT_EQ(amount("ZQPayment", "PrintCount", paid), 0) << "nothing printed, nothing counted";
    ui().Clear();
    EXPECT_TRUE(printedText(paid).contains(paid)) << "the payment itself prints";
    close();
}

ZQ_INSTANTIATE_DB_TEST(ServiceFirmMonthTrial39Windows);
