// A VAT-registered trading company's first three months of VAT, every step
// through the main window, and the tax papers it prints read back from their
// PDFs: the tax invoices (VAT added, included, zero-rated, exempt, a cash
// sale's receipt and tax invoice), the credit notes for a price cut and for
// goods returned, a debit note; purchases under the suppliers' tax invoices,
// one of last month received late; each month's return of output less input
// VAT closed into the VAT accounts, the credit carried into the next month
// and used there, the VAT paid. After every step the books agree with
// themselves and each register with its account.
//
// By hand, month 1 (the month before last), VAT 7 %:
//   bought from V0001 under its tax invoice: 20 TVs at 6,000.00 = 120,000.00 + VAT 8,400.00
//   S1 on credit to C0001 (branch 00001), VAT added: 3 TVs at 10,000.00 = 30,000.00 + 2,100.00
//   S2 on credit to C0002, VAT included: 1 TV at 10,700.00 = 10,000.00 + 700.00
//   S3 on credit to C-EXP abroad, zero-rated: 3 TVs at 9,000.00 = 27,000.00, VAT 0
//   S4 on credit to C0002, exempt: a training course 3,000.00, no VAT
//   S5 in cash to C0002 under its receipt and tax invoice: 1 TV 10,000.00 + 700.00 = 10,700.00
//   CN1 on S1, a price cut of 500.00 on its 3 TVs: 1,500.00 + VAT 105.00 (30,000.00 becomes 28,500.00)
//   CN2 on S2, its TV returned: 10,700.00 with VAT = 10,000.00 + VAT 700.00
//   DN1 on S1, 1,000.00 more charged on one TV: + VAT 70.00 (30,000.00 becomes 31,000.00)
//   output VAT 2,100 + 700 + 700 - 105 - 700 + 70 = 2,765.00; input 8,400.00
//   the return: 2,765.00 - 8,400.00 = a credit of 5,635.00 carried forward (1165)
// Month 2 (last month):
//   bought from V0002 under its tax invoice dated in month 1, received now:
//     10 TVs at 6,000.00 = 60,000.00 + VAT 4,200.00, claimed in month 2
//   S6 on credit to C0001: 20 TVs = 200,000.00 + 14,000.00
//   S7 to C0002: 1 TV 10,000.00 + 700.00, printed, then cancelled: its record kept, emptied
//   S8 to C0001: 1 TV, then edited to 2 after its tax record was made: 20,000.00 + 1,400.00
//   CN3 on S1 of month 1: a price cut of 1,000.00 on 1 TV + VAT 70.00, in month 2's register
//   output 14,000 + 1,400 - 70 = 15,330.00; input 4,200.00; 11,130.00 less the
//   5,600.00 carried: 5,530.00 payable (2165)
// Month 3 (this month): the 5,530.00 paid from the savings book.

#include "CARFrmZQReceipt1View.h"
#include "CBILLFrmArDeposit.h"
#include "CBILLFrmBilling.h"
#include "CBILLFrmInvCreditNote.h"
#include "CBILLFrmReceiveEarnest.h"
#include "CGLFrmPrintForm.h"
#include "CPOFrmPurchase.h"
#include "ZQDayWindowTest.h"
#include "ZQNoteForm.h"

namespace {

const char kTv[] = "GD-TV";      // goods with VAT
const char kCourse[] = "SVC-CS"; // an exempt training course
const char kRepair[] = "SVC-RP"; // a repair service with VAT, its tax invoice issued when paid
const char kBuyer[] = "C0001";   // a company, VAT-registered, its branch 00001
const char kShop[] = "C0002";    // a shop, VAT-registered, head office
const char kAbroad[] = "C-EXP";  // a buyer abroad, no Thai tax id
const char kMaker[] = "V0001";
const char kOtherMaker[] = "V0002";
const char kDesigner[] = "P-0001"; // a person, no VAT

// The VAT accounts: input, output, the credit carried forward, the VAT payable.
const char kInput[] = "1160";
const char kOutput[] = "2160";
const char kCarried[] = "1165";
const char kPayable[] = "2165";

class TaxPapersTrial25Windows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        LoadSampleMasters(db, true);
        if (HasFatalFailure())
            return;
        AddDayItem(db, kTv, "โทรทัศน์ 43 นิ้ว", "43-inch TV", 10000, 6000);
        if (HasFatalFailure())
            return;
        // The company sells exempt services beside its goods.
        Run(db, QStringLiteral("UPDATE ZQConfigurations SET ExceptTax = 1"));
        for (const auto& [code, name, english, exempt, price] :
             {std::tuple{kCourse, "หลักสูตรอบรม", "Training course", 1, 3000}, std::tuple{kRepair, "งานซ่อม", "Repair", 0, 10000}}) {
            Run(db, QStringLiteral("INSERT INTO ZQItem (Code, Name1, Name2, StockType, ActiveStatus, CanMakePO, CostType, UnitType, ExceptTax,"
                                   " StockProcess, DefStkUnitCode, DefSaleUnitCode, DefBuyUnitCode, SalePrice1)"
                                   " VALUES (?, ?, ?, 1, 1, 0, 0, 0, ?, 0, 'PCS', 'PCS', 'PCS', ?)"),
                {QString::fromLatin1(code), QString::fromUtf8(name), QString::fromLatin1(english), exempt, price}, 1);
            for (int saleType : {0, 1, 2, 3})
                Run(db, QStringLiteral("INSERT INTO ZQPriceList (ItemCode, UnitCode, FromQty, ToQty, StartDate, StopDate, SaleType,"
                                       " TransportType, TaxType, SalePrice1) VALUES (?, 'PCS', 0, 999999, '2000/01/01', '2099/12/31', ?, 0, 0, ?)"),
                    {QString::fromLatin1(code), saleType, price}, 1);
        }
        // The buyer's invoices go to its branch 00001.
        Run(db, QStringLiteral("UPDATE ZQAR SET TaxBranchNo = '00001' WHERE Code = ?"), {QString::fromLatin1(kBuyer)}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQAR (Code, Name1, Name2, ActiveStatus, BillCredit, DebtLimit1, DebtLimitBal, DebtAmount,"
                               " BillAddress, TaxNo) VALUES (?, 'Pacific Marine Pte. Ltd.', 'Pacific Marine Pte. Ltd.', 1, 30, 0, 0, 0,"
                               " '8 Harbour Road, Singapore', '')"),
            {QString::fromLatin1(kAbroad)}, 1);
        Run(db, QStringLiteral("INSERT INTO ZQAP (Code, Name1, Name2, ActiveStatus, CreditDay, PersonType, IDCardNo, TaxNo, Address,"
                               " DefaultTaxRate, DebtAmount, EarnestAmount) VALUES (?, 'นายออกแบบ ดีเด่น', 'Mr Design', 1, 30, 0,"
                               " '3100600000019', '', '99 ถนนสุขุมวิท กรุงเทพมหานคร 10110', 0, 0, 0)"),
            {QString::fromLatin1(kDesigner)}, 1);
        // The accounts the VAT returns close into.
        Run(db, QStringLiteral("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, AccLevel, IsHeader, IsGLAccess, DepartSeparate)"
                               " VALUES (?, 'ภาษีซื้อยกไป', 'VAT credit carried forward', 1, 3, 0, 1, 0),"
                               " (?, 'ภาษีมูลค่าเพิ่มค้างจ่าย', 'VAT payable', 2, 3, 0, 1, 0)"),
            {QString::fromLatin1(kCarried), QString::fromLatin1(kPayable)}, 2);
        // Each paper prints as often as asked.
        Run(db, QStringLiteral("UPDATE ZQSysTRFormat SET PrintLimit = 0"));
    }

    // The first day of month 1, 2 or 3 (this month), plus days.
    static QDate inMonth(int month, int day)
    {
        const QDate today = QDate::currentDate();
        return QDate(today.year(), today.month(), 1).addMonths(month - 3).addDays(day - 1);
    }
    static int daysFromToday(const QDate& d) { return int(QDate::currentDate().daysTo(d)); }
    static QString shown(const QDate& d) { return typedDate(d); }
    static QString money(double v) { return MoneyType(v, 2); }

    double owes(const char* code) { return sum(QStringLiteral("SELECT DebtAmount FROM ZQAR WHERE Code = ?"), {QString::fromLatin1(code)}); }

    // The registers: output VAT (credit notes give it back) and input VAT,
    // over the tax records of the dates given by the column named.
    double outputRegister(const QString& where = QString(), const QVariantList& params = {})
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQOutputTax"
                                  " WHERE COALESCE(IsCancel, 0) = 0%1")
                       .arg(where.isEmpty() ? QString() : QStringLiteral(" AND ") + where),
                   params);
    }
    double inputRegister(const QString& where = QString(), const QVariantList& params = {})
    {
        return sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -TaxAmount ELSE TaxAmount END), 0) FROM ZQInputTax"
                                  " WHERE COALESCE(IsCancel, 0) = 0%1")
                       .arg(where.isEmpty() ? QString() : QStringLiteral(" AND ") + where),
                   params);
    }
    // What the VAT returns closed out of 1160 and 2160 so far.
    double closedInput = 0, closedOutput = 0;
    // The books after a step: sound; each register equal to its account with
    // what the returns closed out of it; the carried credit and the payable
    // as given.
    void expectVat(double output, double input, double carried, double payable, const std::string& when)
    {
        SCOPED_TRACE(when);
        expectSound(when);
        EXPECT_EQ(outputRegister(), output) << "the output register";
        EXPECT_EQ(ledger(kOutput), -ZQRound(output - closedOutput, 2)) << "output VAT in the ledger";
        EXPECT_EQ(inputRegister(), input) << "the input register";
        EXPECT_EQ(ledger(kInput), ZQRound(input - closedInput, 2)) << "input VAT in the ledger";
        EXPECT_EQ(ledger(kCarried), carried) << "the VAT credit carried forward";
        EXPECT_EQ(ledger(kPayable), -payable) << "the VAT payable";
    }

    // A sale on the sales invoice dated as given: the sale type (0 cash, 1
    // credit), the tax type (0 VAT added, 1 included, 2 zero-rated), one line
    // (item, quantity, price typed); paid in cash where a cash sale. Its number.
    QString sell(const QDate& date, int saleType, const char* to, int taxType, const char* item, const char* qty, const char* price, double net)
    {
        using B = CBILLFrmBilling;
        QString no;
        auto* f = beginSale(saleType, to, taxType, no);
        if (!f)
            return QString();
        typeDate(f, B::IDC_DOCDATE, date);
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(item));
        typeCell(grid(f), B::ColQty, 0, QString::fromLatin1(qty));
        typeCell(grid(f), B::ColPrice, 0, QString::fromLatin1(price));
        return paySaleSaveAndClose(f, saleType == 0, net, no);
    }

    // A bill of goods from a supplier on credit under its tax invoice of the
    // number and date given. Its number.
    QString buy(const QDate& date, const char* from, const QString& taxNo, const QDate& taxDate, const char* qty, const char* price)
    {
        using P = CPOFrmPurchase;
        auto* f = open<P>(P::kCommand);
        if (!f)
            return QString();
        const QString bill = drawNumber(f, P::IDC_DOCNO);
        typeInto(f, P::IDC_SUPPLIER, QString::fromLatin1(from));
        typeDate(f, P::IDC_DOCDATE, date);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(P::IDC_BILLTYPE), 1);
        typeInto(f, P::IDC_TAXNO, taxNo);
        typeDate(f, P::IDC_TAXDATE, taxDate);
        typeCell(f->Grid(), P::ColItem, 0, QString::fromLatin1(kTv));
        typeCell(f->Grid(), P::ColQty, 0, QString::fromLatin1(qty));
        typeCell(f->Grid(), P::ColPrice, 0, QString::fromLatin1(price));
        save("ZQAPInvoice", bill);
        close();
        return bill;
    }

    // A customer's note (credit or debit) dated as given, of the kind chosen,
    // on one invoice named in its invoices and on its line: item, quantity,
    // price. The note's date typed leaves its tax date (the work date) where
    // it was, and the window says so where they differ (and, in another
    // month, that the note's number runs by the work date's): the clerk types
    // the tax date too. Its number.
    QString note(bool debit, const QDate& date, int kind, const char* to, const QString& invoice, const char* item, const char* qty,
                 const char* price)
    {
        using N = ZQNoteForm;
        auto* f = qobject_cast<N*>(open(debit ? CBILLFrmArDeposit::kCommand : CBILLFrmInvCreditNote::kCommand));
        if (!f)
            return QString();
        const QString no = drawNumber(f, N::IDC_DOCNO);
        frame()->SetStatusBarText(QString());
        typeDate(f, N::IDC_DOCDATE, date);
        // Dated in another month, the note is told its number runs by the work date's.
        const QDate today = QDate::currentDate();
        QStringList said;
        if (date.year() != today.year() || date.month() != today.month())
            said << ZQRes(QStringLiteral("NUMBER_RUNS_BY_WORK_DATE")).arg(no, typedDate(today), typedDate(date));
        if (date != today)
            said << ZQRes(QStringLiteral("NOTE_TAXDATE_STAYS")).arg(typedDate(today));
        EXPECT_EQ(frame()->StatusBarText(), said.join(QStringLiteral("  |  "))) << "the tax date left behind is not told; " << told();
        typeDate(f, N::IDC_TAXDATE, date);
        typeInto(f, N::IDC_ARCODE, QString::fromLatin1(to));
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(debit ? int(CBILLFrmArDeposit::IDC_NOTETYPE) : int(CBILLFrmInvCreditNote::IDC_NOTETYPE)),
                             kind);
        typeCell(f->InvoiceGrid(), N::InvNo, 0, invoice);
        typeCell(f->Grid(), N::ColItem, 0, QString::fromLatin1(item));
        typeCell(f->Grid(), N::ColInvoice, 0, invoice);
        typeCell(f->Grid(), N::ColQty, 0, QString::fromLatin1(qty));
        typeCell(f->Grid(), N::ColPrice, 0, QString::fromLatin1(price));
        save(debit ? "ZQDebitNote1" : "ZQCreditNote", no);
        close();
        return no;
    }

    // A deposit of 5,000.00 + VAT 350.00 received from the customer in cash
    // under the tax number given. Its number.
    QString depositWithVat(const char* from, const QString& taxNo)
    {
        using D = ZQDepositForm;
        auto* f = open<D>(CBILLFrmReceiveEarnest::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, D::IDC_DOCNO);
        typeInto(f, CBILLFrmReceiveEarnest::IDC_ARCODE, QString::fromLatin1(from));
        typeInto(f, D::IDC_TAXNO, taxNo);
        ZQFormDriver::Choose(f->GetDlgItemT<CBMergeEdit>(D::IDC_TAXTYPE), 0);
        typeInto(f, D::IDC_BEFORETAX, QStringLiteral("5000"));
        answerCash(QStringLiteral("5350.00"));
        key(Qt::Key_F7);
        save("ZQARDeposit", no);
        close();
        return no;
    }
    // The customer's receipt of a sale of services, paid whole in cash under
    // the tax invoice (F3) of the value given. Its number.
    QString receiveUnderTaxInvoice(const char* from, const QString& sale, const QString& taxNo, double value)
    {
        using R = CARFrmZQReceipt1View;
        QString no;
        auto* r = receiveDocument(QString::fromLatin1(from), sale, QString(), no);
        if (!r)
            return QString();
        answerTaxInvoice(taxNo, QString::number(value, 'f', 2));
        r->GotoDlgCtrl(R::IDC_ARCODE);
        key(Qt::Key_F3);
        answerCash(QString::number(ZQRound(value * 1.07, 2), 'f', 2));
        key(Qt::Key_F7);
        EXPECT_TRUE(ui().AllAnswersUsed()) << told();
        save("ZQReceipt1", no);
        close();
        return no;
    }

    // The paper of a document printed from its form, each text asked for
    // found on it (and none of those it must not carry).
    void expectPaper(quint32 command, const QString& no, const QStringList& texts, const QStringList& absent = {})
    {
        SCOPED_TRACE(no.toStdString());
        const QString page = printedDocument(command, no, no);
        // "a|b": either way of writing it (a name in Thai or in English, as the clerk's language shows it).
        for (const QString& t : texts) {
            const QStringList ways = t.split(QLatin1Char('|'));
            EXPECT_TRUE(std::any_of(ways.begin(), ways.end(), [&](const QString& w) { return page.contains(ZQThaiComparable(w)); }))
                << no.toStdString() << " lacks \"" << t.toStdString() << "\":\n"
                << page.toStdString();
        }
        for (const QString& t : absent)
            EXPECT_FALSE(page.contains(ZQThaiComparable(t))) << no.toStdString() << " carries \"" << t.toStdString() << "\":\n"
                                                             << page.toStdString();
    }
    // What every tax invoice of the company says of its seller.
    static QStringList seller()
    {
        return {QStringLiteral("บริษัท ตัวอย่างการค้า จำกัด"), QStringLiteral("99 ถนนสุขุมวิท"), QStringLiteral("0105500000000"),
                QStringLiteral("สำนักงานใหญ่")};
    }
};

} // namespace

// Month 1's sales and purchases: each document keeps its tax record, the
// registers follow the ledger after every step, and every paper carries what
// a tax invoice, a credit note and a debit note must carry.
TEST_P(TaxPapersTrial25Windows, TheFirstMonthsTaxPapersCarryWhatTheyMustAndTheRegistersFollowTheLedger)
{
    const QDate m1 = inMonth(1, 1);
    QString s1, s2, s3, s4, s5;
    {
        SCOPED_TRACE("bought under the supplier's tax invoice");
        const QString bill = buy(m1.addDays(1), kMaker, QStringLiteral("TI-V1-001"), m1.addDays(1), "20", "6000");
        ASSERT_FALSE(bill.isEmpty());
        EXPECT_EQ(taxRecord("ZQInputTax", bill), std::make_pair(120000.0, 8400.0)) << told();
        expectVat(0, 8400, 0, 0, "the purchase");
    }
    {
        SCOPED_TRACE("the sales");
        s1 = sell(m1.addDays(3), 1, kBuyer, 0, kTv, "3", "10000", 32100);
        ASSERT_FALSE(s1.isEmpty());
        EXPECT_EQ(taxRecord("ZQOutputTax", s1), std::make_pair(30000.0, 2100.0)) << told();
        expectVat(2100, 8400, 0, 0, "VAT added");
        s2 = sell(m1.addDays(4), 1, kShop, 1, kTv, "1", "10700", 10700);
        ASSERT_FALSE(s2.isEmpty());
        EXPECT_EQ(taxRecord("ZQOutputTax", s2), std::make_pair(10000.0, 700.0)) << told();
        expectVat(2800, 8400, 0, 0, "VAT included");
        s3 = sell(m1.addDays(5), 1, kAbroad, 2, kTv, "3", "9000", 27000);
        ASSERT_FALSE(s3.isEmpty());
        EXPECT_EQ(sum(QStringLiteral("SELECT ZeroTaxAmount FROM ZQOutputTax WHERE DocNo = ?"), {s3}), 27000) << told();
        expectVat(2800, 8400, 0, 0, "zero-rated");
        s4 = sell(m1.addDays(6), 1, kShop, 0, kCourse, "1", "3000", 3000);
        ASSERT_FALSE(s4.isEmpty());
        EXPECT_EQ(amount("ZQArInvoice", "ExceptTaxAmount", s4), 3000) << told();
        expectVat(2800, 8400, 0, 0, "exempt");
        s5 = sell(m1.addDays(7), 0, kShop, 0, kTv, "1", "10000", 10700);
        ASSERT_FALSE(s5.isEmpty());
        EXPECT_EQ(taxRecord("ZQOutputTax", s5), std::make_pair(10000.0, 700.0)) << told();
        expectVat(3500, 8400, 0, 0, "the cash sale");
    }
    QString cn1, cn2, dn1;
    {
        SCOPED_TRACE("the notes");
        // A price lowered is lowered on the whole line sold: its 3 TVs.
        cn1 = note(false, m1.addDays(10), 1, kBuyer, s1, kTv, "3", "500");
        ASSERT_FALSE(cn1.isEmpty());
        EXPECT_EQ(taxRecord("ZQOutputTax", cn1), std::make_pair(1500.0, 105.0)) << told();
        expectVat(3395, 8400, 0, 0, "the price cut");
        cn2 = note(false, m1.addDays(11), 0, kShop, s2, kTv, "1", "10700");
        ASSERT_FALSE(cn2.isEmpty());
        EXPECT_EQ(taxRecord("ZQOutputTax", cn2), std::make_pair(10000.0, 700.0)) << told();
        expectVat(2695, 8400, 0, 0, "the goods returned");
        dn1 = note(true, m1.addDays(12), 0, kBuyer, s1, kTv, "1", "1000");
        ASSERT_FALSE(dn1.isEmpty());
        EXPECT_EQ(taxRecord("ZQOutputTax", dn1), std::make_pair(1000.0, 70.0)) << told();
        EXPECT_EQ(owes(kBuyer), 32100 - 1605 + 1070);
        EXPECT_EQ(owes(kShop), 3000);
        expectVat(2765, 8400, 0, 0, "the debit note");
    }
    {
        SCOPED_TRACE("the papers");
        const QStringList buyer{QStringLiteral("บริษัท สยามค้าส่ง จำกัด|Siam Wholesale Co., Ltd."), QStringLiteral("12 ถนนพระราม 4"),
                                QStringLiteral("0105533000011"), QStringLiteral("สาขาที่ 00001")};
        const QStringList shop{QStringLiteral("ร้านเจริญพาณิชย์|Charoen Panich Shop"), QStringLiteral("45 ถนนนิมมานเหมินท์"),
                               QStringLiteral("3500100000022")};
        const QString tv = QStringLiteral("โทรทัศน์ 43 นิ้ว|43-inch TV");
        expectPaper(CBILLFrmBilling::kCommand, s1,
                    seller() + buyer + QStringList{QStringLiteral("ใบกำกับภาษี"), s1, shown(m1.addDays(3)), tv, money(30000), money(2100), money(32100)});
        expectPaper(CBILLFrmBilling::kCommand, s2,
                    seller() + shop + QStringList{QStringLiteral("ใบกำกับภาษี"), s2, shown(m1.addDays(4)), tv, money(10000), money(700), money(10700)});
        expectPaper(CBILLFrmBilling::kCommand, s3,
                    seller() + QStringList{QStringLiteral("Pacific Marine Pte. Ltd."), QStringLiteral("8 Harbour Road"), s3, tv, money(27000)});
        // An exempt sale is no tax invoice: the paper does not call itself one.
        expectPaper(CBILLFrmBilling::kCommand, s4, seller() + shop + QStringList{QStringLiteral("ใบแจ้งหนี้"), s4, money(3000)},
                    {QStringLiteral("ใบกำกับภาษี"), scalar(QStringLiteral("SELECT TaxNo FROM ZQOutputTax WHERE DocNo = ?"), {s4})});
        expectPaper(CBILLFrmBilling::kCommand, s5,
                    seller() + shop + QStringList{QStringLiteral("ใบกำกับภาษี/ใบเสร็จรับเงิน"), s5, tv, money(10000), money(700), money(10700)});
        // A note names the tax invoice it corrects and its date, why, the
        // value that invoice gave, the value it should have given, the
        // difference and the VAT on it.
        expectPaper(CBILLFrmInvCreditNote::kCommand, cn1,
                    seller() + buyer
                        + QStringList{QStringLiteral("ใบลดหนี้"), cn1, shown(m1.addDays(10)), s1, shown(m1.addDays(3)), QStringLiteral("ราคาผิด|Wrong price"),
                                      money(30000), money(28500), money(1500), money(105), money(1605)});
        expectPaper(CBILLFrmInvCreditNote::kCommand, cn2,
                    seller() + shop
                        + QStringList{QStringLiteral("ใบลดหนี้"), cn2, s2, shown(m1.addDays(4)), QStringLiteral("รับคืนสินค้า|Goods returned"), tv,
                                      money(10000), money(0), money(700), money(10700)});
        expectPaper(CBILLFrmArDeposit::kCommand, dn1,
                    seller() + buyer
                        + QStringList{QStringLiteral("ใบเพิ่มหนี้"), dn1, shown(m1.addDays(12)), s1, shown(m1.addDays(3)), money(30000), money(31000),
                                      money(1000), money(70), money(1070)});
    }
    {
        SCOPED_TRACE("the month's return");
        const QString from = inMonth(1, 1).toString(QStringLiteral("yyyy/MM/dd")), to = inMonth(2, 0).toString(QStringLiteral("yyyy/MM/dd"));
        EXPECT_EQ(outputRegister(QStringLiteral("TaxDate BETWEEN ? AND ?"), {from, to}), 2765);
        // The return's sales: taxed 30,000 + 10,000 + 10,000 - 1,500 - 10,000 + 1,000; zero-rated; exempt.
        for (const auto& [column, value] : {std::pair{"BeforeTaxAmount", 39500.0}, std::pair{"ZeroTaxAmount", 27000.0}, std::pair{"ExceptTaxAmount", 3000.0}})
            EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN SaveFrom = 5 THEN -%1 ELSE %1 END), 0) FROM ZQOutputTax"
                                         " WHERE COALESCE(IsCancel, 0) = 0 AND TaxDate BETWEEN ? AND ?")
                              .arg(QLatin1String(column)),
                          {from, to}),
                      value)
                << column;
        EXPECT_EQ(inputRegister(QStringLiteral("COALESCE(TaxDate2, TaxDate) BETWEEN ? AND ?"), {from, to}), 8400);
        const QString closing = journal(QStringLiteral("ภาษีมูลค่าเพิ่มเดือนแรก"),
                                        {{kOutput, "2765", nullptr}, {kCarried, "5635", nullptr}, {kInput, nullptr, "8400"}}, inMonth(2, 0));
        ASSERT_FALSE(closing.isEmpty());
        closedOutput = 2765;
        closedInput = 8400;
        expectVat(2765, 8400, 5635, 0, "the first month closed");
    }
}

// Three months of returns: the input tax of a tax invoice of month 1
// received in month 2 is claimed in month 2; an invoice printed and then
// cancelled keeps its number in the register with nothing in it; an invoice
// and a note edited after their tax records were made move their records
// with them; a credit note on an invoice of month 1 goes into month 2's
// register; month 1's
// credit is used in month 2 and the rest paid in month 3. Each month's
// return, read from the registers, equals the ledger's VAT accounts.
//
// By hand: month 1: 20 TVs bought (input 8,400.00), S1 3 TVs to C0001
// (output 2,100.00): a credit of 6,300.00 carried. Month 2: 10 TVs under
// V0002's tax invoice of month 1 (input 4,200.00); S6 20 TVs (14,000.00);
// S7 1 TV printed and cancelled (0); S8 1 TV edited to 2 (1,400.00); CN3 a
// price cut of 200.00 on S1's 3 TVs (-42.00), mended to 300.00 (-63.00):
// output 15,337.00, input 4,200.00, 11,137.00 less 6,300.00 carried =
// 4,837.00 payable, paid in month 3.
TEST_P(TaxPapersTrial25Windows, EachMonthsReturnTakesItsOwnTaxRecordsAndTheCreditCarriedIsUsedThenPaid)
{
    const QDate m1 = inMonth(1, 1), m2 = inMonth(2, 1);
    const auto range = [](int month) {
        return QVariantList{inMonth(month, 1).toString(QStringLiteral("yyyy/MM/dd")),
                            inMonth(month + 1, 0).toString(QStringLiteral("yyyy/MM/dd"))};
    };
    QString s1;
    {
        SCOPED_TRACE("month 1");
        ASSERT_FALSE(buy(m1.addDays(1), kMaker, QStringLiteral("TI-V1-101"), m1.addDays(1), "20", "6000").isEmpty());
        s1 = sell(m1.addDays(3), 1, kBuyer, 0, kTv, "3", "10000", 32100);
        ASSERT_FALSE(s1.isEmpty());
        expectVat(2100, 8400, 0, 0, "month 1 kept");
        EXPECT_EQ(outputRegister(QStringLiteral("TaxDate BETWEEN ? AND ?"), range(1)), 2100);
        EXPECT_EQ(inputRegister(QStringLiteral("TaxDate2 BETWEEN ? AND ?"), range(1)), 8400);
        ASSERT_FALSE(journal(QStringLiteral("ภาษีมูลค่าเพิ่มเดือนที่ 1"), {{kOutput, "2100", nullptr}, {kCarried, "6300", nullptr}, {kInput, nullptr, "8400"}},
                             inMonth(2, 0))
                         .isEmpty());
        closedOutput = 2100;
        closedInput = 8400;
        expectVat(2100, 8400, 6300, 0, "month 1 closed");
    }
    {
        SCOPED_TRACE("month 2: a tax invoice of month 1 received late");
        const QString bill = buy(m2.addDays(2), kOtherMaker, QStringLiteral("TI-V2-077"), m1.addDays(27), "10", "6000");
        ASSERT_FALSE(bill.isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT TaxDate FROM ZQInputTax WHERE DocNo = ?"), {bill}).trimmed(),
                  m1.addDays(27).toString(QStringLiteral("yyyy/MM/dd")))
            << "the tax invoice's own date";
        expectVat(2100, 12600, 6300, 0, "the late tax invoice");
        // The accountant claims it in month 2's return on the input-tax adjustment.
        EXPECT_EQ(claimInputTax({{QStringLiteral("TI-V2-077"), m2.addDays(2)}}), (QStringList{"TI-V1-101|8,400.00", "TI-V2-077|4,200.00"}));
        EXPECT_EQ(inputRegister(QStringLiteral("TaxDate2 BETWEEN ? AND ?"), range(2)), 4200) << "claimed in month 2";
        EXPECT_EQ(inputRegister(QStringLiteral("TaxDate2 BETWEEN ? AND ?"), range(1)), 8400) << "month 1's return as it was filed";
    }
    QString s7, s8;
    {
        SCOPED_TRACE("month 2: sales, a cancel and an edit");
        ASSERT_FALSE(sell(m2.addDays(4), 1, kBuyer, 0, kTv, "20", "10000", 214000).isEmpty());
        s7 = sell(m2.addDays(5), 1, kShop, 0, kTv, "1", "10000", 10700);
        ASSERT_FALSE(s7.isEmpty());
        expectPaper(CBILLFrmBilling::kCommand, s7, seller() + QStringList{QStringLiteral("ใบกำกับภาษี"), s7, money(700)});
        expectVat(16800, 12600, 6300, 0, "the invoice to cancel, printed");
        cancelFound(CBILLFrmBilling::kCommand, s7);
        EXPECT_EQ(number(QStringLiteral("SELECT IsCancel FROM ZQArInvoice WHERE DocNo = ?"), {s7}), 1) << told();
        EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ?"), {s7}), 1) << "its number stays in the register";
        EXPECT_EQ(owes(kShop), 0);
        expectVat(16100, 12600, 6300, 0, "the printed invoice cancelled");

        s8 = sell(m2.addDays(6), 1, kBuyer, 0, kTv, "1", "10000", 10700);
        ASSERT_FALSE(s8.isEmpty());
        const QString taxNo = scalar(QStringLiteral("SELECT TaxNo FROM ZQOutputTax WHERE DocNo = ?"), {s8});
        expectVat(16800, 12600, 6300, 0, "the invoice to edit");
        using B = CBILLFrmBilling;
        auto* f = open<B>(B::kCommand);
        ASSERT_NE(f, nullptr);
        find(s8);
        ui().Clear();
        typeCell(grid(f), B::ColQty, 0, QStringLiteral("2"));
        ui().Answer(IDYES);
        bar(ZQRecCmd::Save);
        close();
        EXPECT_EQ(amount("ZQArInvoice", "TaxAmount", s8), 1400) << told();
        EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ?"), {s8}), 1);
        EXPECT_EQ(taxRecord("ZQOutputTax", s8), std::make_pair(20000.0, 1400.0)) << "its record follows it";
        EXPECT_EQ(scalar(QStringLiteral("SELECT TaxNo FROM ZQOutputTax WHERE DocNo = ?"), {s8}), taxNo) << "under its own number";
        expectVat(17500, 12600, 6300, 0, "the invoice edited");
    }
    {
        SCOPED_TRACE("month 2: a credit note on month 1's invoice");
        const QString cn3 = note(false, m2.addDays(8), 1, kBuyer, s1, kTv, "3", "200");
        ASSERT_FALSE(cn3.isEmpty());
        EXPECT_EQ(taxRecord("ZQOutputTax", cn3), std::make_pair(600.0, 42.0)) << told();
        expectVat(17458, 12600, 6300, 0, "the credit note");
        // The price cut was 300.00 a TV: the note found again and mended.
        using N = ZQNoteForm;
        auto* f = qobject_cast<N*>(open(CBILLFrmInvCreditNote::kCommand));
        ASSERT_NE(f, nullptr);
        find(cn3);
        ui().Clear();
        typeCell(f->Grid(), N::ColPrice, 0, QStringLiteral("300"));
        ui().Answer(IDYES);
        bar(ZQRecCmd::Save);
        close();
        EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ?"), {cn3}), 1);
        EXPECT_EQ(taxRecord("ZQOutputTax", cn3), std::make_pair(900.0, 63.0)) << "its record follows it; " << told();
        EXPECT_EQ(owes(kBuyer), 32100 + 214000 + 21400 - 963);
        expectVat(17437, 12600, 6300, 0, "the credit note mended");
        EXPECT_EQ(outputRegister(QStringLiteral("TaxDate BETWEEN ? AND ?"), range(1)), 2100) << "month 1's return as it was filed";
    }
    {
        SCOPED_TRACE("month 2's return and month 3's payment");
        EXPECT_EQ(outputRegister(QStringLiteral("TaxDate BETWEEN ? AND ?"), range(2)), 15337);
        EXPECT_EQ(inputRegister(QStringLiteral("TaxDate2 BETWEEN ? AND ?"), range(2)), 4200);
        ASSERT_FALSE(journal(QStringLiteral("ภาษีมูลค่าเพิ่มเดือนที่ 2"),
                             {{kOutput, "15337", nullptr}, {kInput, nullptr, "4200"}, {kCarried, nullptr, "6300"}, {kPayable, nullptr, "4837"}},
                             inMonth(3, 0))
                         .isEmpty());
        closedOutput += 15337;
        closedInput += 4200;
        expectVat(17437, 12600, 0, 4837, "month 2 closed, the credit used");
        ASSERT_FALSE(journal(QStringLiteral("ชำระภาษีมูลค่าเพิ่มเดือนที่ 2"), {{kPayable, "4837", nullptr}, {"1120", nullptr, "4837"}}, inMonth(3, 10))
                         .isEmpty());
        expectVat(17437, 12600, 0, 0, "the VAT paid");
    }
}

// Services sold on credit are declared when paid: the invoice is no tax
// invoice yet, and the receipt issues it; its paper is that tax invoice, with the seller, the
// buyer, the tax invoice's number, the value and the VAT apart.
// By hand: a repair to C0001 on credit, 10,000.00 + VAT 700.00, waiting in
// 2160; paid 10,700.00 in cash under the tax invoice RC-TX-1.
TEST_P(TaxPapersTrial25Windows, TheReceiptThatIssuesTheTaxInvoiceOfServicesPrintsItAsOne)
{
    const QString sale = sell(QDate::currentDate(), 3, kBuyer, 0, kRepair, "1", "10000", 10700);
    ASSERT_FALSE(sale.isEmpty());
    EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ?"), {sale}), 0) << "declared when paid";
    EXPECT_EQ(ledger(kOutput), -700);
    // Until paid it is no tax invoice, and its paper does not call itself one.
    expectPaper(CBILLFrmBilling::kCommand, sale, seller() + QStringList{QStringLiteral("ใบแจ้งหนี้"), sale, money(10000), money(700), money(10700)},
                {QStringLiteral("ใบกำกับภาษี")});
    const QString no = receiveUnderTaxInvoice(kBuyer, sale, QStringLiteral("RC-TX-1"), 10000);
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(taxRecord("ZQOutputTax", no), std::make_pair(10000.0, 700.0)) << told();
    expectVat(700, 0, 0, 0, "the services paid");
    expectPaper(33148, no,
                seller()
                    + QStringList{QStringLiteral("ใบกำกับภาษี"), QStringLiteral("ใบเสร็จรับเงิน"), no, QStringLiteral("RC-TX-1"),
                                  QStringLiteral("บริษัท สยามค้าส่ง จำกัด|Siam Wholesale Co., Ltd."), QStringLiteral("12 ถนนพระราม 4"),
                                  QStringLiteral("0105533000011"), QStringLiteral("สาขาที่ 00001"), money(10000), money(700), money(10700)});
}

// The month's tax withheld from what the company pays, each paid in cash as
// an other expense: the papers of the returns (the PND 53 and PND 3
// attachments) and the certificates name the payer and each payee by tax
// id, the income paid, the rate, the amount paid and the tax withheld, and
// their totals equal the ledger's 2170.
// By hand: services of V0001 10,000.00 + VAT 700.00 under OE-SV-1 less 3 %
// = 300.00; the office rent of V0002 20,000.00 less 5 % = 1,000.00 (PND 53:
// 30,000.00 paid, 1,300.00 withheld); a design fee to P-0001, a person,
// 5,000.00 less 3 % = 150.00 (PND 3); 2170 holds 1,450.00.
TEST_P(TaxPapersTrial25Windows, TheWithholdingPapersNameBothPartiesTheIncomeAndTheTaxAndAddUpToTheLedger)
{
    letClerkTypeRatesWithheld();
    const auto paidWithheld = [this](const char* to, const std::vector<std::tuple<QString, QString, QString>>& lines, const QString& income,
                                     double base, double rate, double cash, const QString& taxNo) {
        return otherExpense(to, lines,
                            [=] {
                                answerWithholdingLines({{income, base, rate}});
                                key(Qt::Key_F6);
                                answerCash(QString::number(cash, 'f', 2));
                            },
                            taxNo, taxNo.isEmpty() ? QString() : QString::number(base, 'f', 2));
    };
    const QString service = paidWithheld(kMaker,
                                         {{QStringLiteral("5250"), QStringLiteral("10000"), QString()},
                                          {QStringLiteral("1160"), QStringLiteral("700"), QString()},
                                          {QStringLiteral("2170"), QString(), QStringLiteral("300")},
                                          {QStringLiteral("1110"), QString(), QStringLiteral("10400")}},
                                         QStringLiteral("ค่าบริการ"), 10000, 3, 10400, QStringLiteral("OE-SV-1"));
    const QString rent = paidWithheld(kOtherMaker,
                                      {{QStringLiteral("5200"), QStringLiteral("20000"), QString()},
                                       {QStringLiteral("2170"), QString(), QStringLiteral("1000")},
                                       {QStringLiteral("1110"), QString(), QStringLiteral("19000")}},
                                      QStringLiteral("ค่าเช่า"), 20000, 5, 19000, QString());
    const QString design = paidWithheld(kDesigner,
                                        {{QStringLiteral("5250"), QStringLiteral("5000"), QString()},
                                         {QStringLiteral("2170"), QString(), QStringLiteral("150")},
                                         {QStringLiteral("1110"), QString(), QStringLiteral("4850")}},
                                        QStringLiteral("ค่าออกแบบ"), 5000, 3, 4850, QString());
    ASSERT_FALSE(service.isEmpty() || rent.isEmpty() || design.isEmpty());
    expectVat(0, 700, 0, 0, "the month's payments");
    EXPECT_EQ(sum(QStringLiteral("SELECT COALESCE(SUM(WTaxAmount), 0) FROM ZQAPWTaxList")), 1450) << "the tax withheld by us";
    EXPECT_EQ(ledger("2170"), -1450) << "and in the ledger";

    const QString paid = shown(QDate::currentDate());
    const QString company = scalar(QStringLiteral("SELECT TaxNumber FROM ZQConfigurations"));
    const QString pnd53 = printedFromWithholdingView(true, QStringLiteral("wtaxpnd53.wfm"), QStringLiteral("pnd53"));
    for (const QString& t : {QStringLiteral("ใบแนบ ภ.ง.ด.53"), company, QStringLiteral("0115544000033"), QStringLiteral("บริษัท น้ำดื่มไทย จำกัด"),
                             QStringLiteral("0735566000044"), QStringLiteral("บริษัท กาแฟดี จำกัด"), paid, QStringLiteral("ค่าบริการ"),
                             QStringLiteral("ค่าเช่า"), QStringLiteral("3.00"), QStringLiteral("5.00"), money(10000), money(300), money(20000),
                             money(1000), money(30000), money(1300)})
        EXPECT_TRUE(pnd53.contains(ZQThaiComparable(t))) << "PND 53 lacks " << t.toStdString() << ":\n" << pnd53.toStdString();
    const QString pnd3 = printedFromWithholdingView(false, QStringLiteral("wtaxpnd3.wfm"), QStringLiteral("pnd3"));
    for (const QString& t : {QStringLiteral("ภ.ง.ด.3"), company, QStringLiteral("3100600000019"), QStringLiteral("นายออกแบบ ดีเด่น"), paid,
                             QStringLiteral("ค่าออกแบบ"), money(5000), money(150)})
        EXPECT_TRUE(pnd3.contains(ZQThaiComparable(t))) << "PND 3 lacks " << t.toStdString() << ":\n" << pnd3.toStdString();
    EXPECT_FALSE(pnd3.contains(QStringLiteral("0735566000044"))) << "a company in the persons' return";
    // The certificates of the companies paid, one a payment.
    const QString certificates = printedFromWithholdingView(true, QStringLiteral("wtaxcert50.wfm"), QStringLiteral("cert"));
    for (const QString& t : {QStringLiteral("หนังสือรับรองการหักภาษี ณ ที่จ่าย"), QStringLiteral("บริษัท ตัวอย่างการค้า จำกัด"), company,
                             QStringLiteral("0115544000033"), QStringLiteral("88 ถนนบางนา-ตราด"), QStringLiteral("0735566000044"),
                             QStringLiteral("9 ถนนเพชรเกษม"), QStringLiteral("ค่าบริการ"), QStringLiteral("ค่าเช่า"), paid, money(10000), money(300),
                             money(20000), money(1000)})
        EXPECT_TRUE(certificates.contains(ZQThaiComparable(t))) << "the certificates lack " << t.toStdString() << ":\n"
                                                                 << certificates.toStdString();
    // The register of the tax withheld, each return's total and both together, as 2170 holds them.
    using G = CGLFrmPrintForm;
    auto* g = open<G>(32939);
    ASSERT_NE(g, nullptr);
    click(g, G::IDC_PROCESS);
    EXPECT_EQ(g->List()->topLevelItemCount(), 3) << told();
    g->GetDlgItemT<QComboBox>(G::IDC_FORM_FILE)->setEditText(QStringLiteral("wtaxregister.wfm"));
    const QString pdf = tempDir() + QStringLiteral("/register.pdf");
    ui().AnswerFile(pdf);
    EXPECT_GT(g->PrintRegister(int(ZQPrintTarget::Pdf)), 0) << told();
    ui().Clear();
    closeWindows();
    const QString pages = ZQPdfPages(pdf).join(QLatin1Char('\n'));
    for (const QString& t : {money(150), money(1300), money(1450)})
        EXPECT_TRUE(pages.contains(t)) << "the register lacks " << t.toStdString() << ":\n" << pages.toStdString();
}

// A deposit received with VAT is declared when received: its receipt is
// the tax invoice of the deposit, and its paper carries what one must.
// By hand: C0001 pays a deposit of 5,000.00 + VAT 350.00 = 5,350.00 in cash.
TEST_P(TaxPapersTrial25Windows, ADepositReceivedWithVatPrintsAsItsTaxInvoice)
{
    const QString no = depositWithVat(kBuyer, QStringLiteral("DT-1"));
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(taxRecord("ZQOutputTax", no), std::make_pair(5000.0, 350.0)) << told();
    expectVat(350, 0, 0, 0, "the deposit");
    expectPaper(CBILLFrmReceiveEarnest::kCommand, no,
                seller()
                    + QStringList{QStringLiteral("ใบกำกับภาษี"), no, QStringLiteral("DT-1"), QStringLiteral("บริษัท สยามค้าส่ง จำกัด|Siam Wholesale Co., Ltd."),
                                  QStringLiteral("12 ถนนพระราม 4"), QStringLiteral("0105533000011"), QStringLiteral("สาขาที่ 00001"), money(5000),
                                  money(350), money(5350)});
}

// The company's branch keeps its books as a company of its own, its office
// typed in the company settings: every paper it issues names it as
// "สาขาที่ 00001", never the head office, beside its tax id.
TEST_P(TaxPapersTrial25Windows, TheBranchsPapersNameItsOfficeBesideTheCompanysTaxId)
{
    typeCompanyBranch(QStringLiteral("1"));
    const QString sale = sell(QDate::currentDate(), 1, kShop, 0, kTv, "1", "10000", 10700);
    const QString services = sell(QDate::currentDate(), 3, kShop, 0, kRepair, "1", "10000", 10700);
    ASSERT_FALSE(sale.isEmpty() || services.isEmpty());
    const QString receipt = receiveUnderTaxInvoice(kShop, services, QStringLiteral("RC-BR-1"), 10000);
    const QString deposit = depositWithVat(kShop, QStringLiteral("DT-BR-1"));
    ASSERT_FALSE(receipt.isEmpty() || deposit.isEmpty());
    const QString note = this->note(false, QDate::currentDate(), 1, kShop, sale, kTv, "1", "1000");
    ASSERT_FALSE(note.isEmpty());
    expectVat(700 + 700 + 350 - 70, 0, 0, 0, "the branch's papers");
    const QStringList office{QStringLiteral("สาขาที่ 00001"), QStringLiteral("0105500000000")};
    const QStringList notHead{QStringLiteral("สำนักงานใหญ่")};
    for (const auto& [command, no] : {std::pair{quint32(CBILLFrmBilling::kCommand), sale}, std::pair{quint32(33148), receipt},
                                      std::pair{quint32(CBILLFrmReceiveEarnest::kCommand), deposit},
                                      std::pair{quint32(CBILLFrmInvCreditNote::kCommand), note}})
        expectPaper(command, no, office + QStringList{no}, notHead);
}

ZQ_INSTANTIATE_DB_TEST(TaxPapersTrial25Windows);

