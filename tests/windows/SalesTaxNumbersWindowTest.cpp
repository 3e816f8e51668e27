// The numbers a sale takes, through the main window on both engines, the
// books checked after each: a sale of exempt goods only is no tax invoice and
// leaves the tax invoices' run to the next sale that is; a new document is
// numbered by the work date, and one dated in another month is told so.
//
// By hand (the shop's prices include VAT 7 %; eggs are exempt):
//   10 eggs at 50.00 = 500.00, no VAT, no tax record; cost 10 x 40.00
//   2 noodles at 107.00 = 214.00 = 200.00 + VAT 14.00, on the tax number the eggs did not take

#include "ZQDayWindowTest.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include "CBILLFrmBilling.h"
#include "ZQDialogOptions.h"

namespace {

const char kTaxed[] = "NOODLE";
const char kExempt[] = "EGG";
const char kCustomer[] = "C0001";

class SalesTaxNumbersWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override
    {
        PrepareGroceryCompany(db, kTaxed, kExempt);
    }
    void SetUp() override
    {
        ZQDayWindowTest::SetUp();
        m_workDate = ZQDlgOptions().WorkDate;
    }
    void TearDown() override
    {
        ZQDlgOptions().WorkDate = m_workDate;
        ZQDayWindowTest::TearDown();
    }
    QString m_workDate;
    static std::string s(const QString& t) { return t.toStdString(); }
    // A credit sale of one item to the customer at its price, its tax number as proposed:
    // the form still open, its number in no.
    CBILLFrmBilling* saleOf(const char* item, const char* qty, const char* price, QString& no)
    {
        using B = CBILLFrmBilling;
        auto* f = beginSale(1, kCustomer, 1, no);
        if (!f)
            return nullptr;
        typeCell(grid(f), B::ColItem, 0, QString::fromLatin1(item));
        typeCell(grid(f), B::ColQty, 0, QString::fromLatin1(qty));
        typeCell(grid(f), B::ColPrice, 0, QString::fromLatin1(price));
        return f;
    }
    QString taxNoOf(const QString& no) { return scalar(QStringLiteral("SELECT COALESCE(TaxNo, '') FROM ZQArInvoice WHERE DocNo = ?"), {no}).trimmed(); }
    // The year and month a number of the format "@@YYMM-####" carries for a day.
    static QString monthOf(const QDate& day)
    {
        return QStringLiteral("%1%2").arg((day.year() + 543) % 100, 2, 10, QLatin1Char('0')).arg(day.month(), 2, 10, QLatin1Char('0'));
    }
};

TEST_P(SalesTaxNumbersWindows, ASaleOfExemptGoodsOnlyIsNoTaxInvoiceAndLeavesItsTaxNumberToTheNextSale)
{
    using B = CBILLFrmBilling;
    openingStock(QString::fromLatin1(kExempt), 100, 40);
    ASSERT_FALSE(HasFatalFailure());
    openingStock(QString::fromLatin1(kTaxed), 100, 80);
    ASSERT_FALSE(HasFatalFailure());
    QString eggs, noodles;
    QString proposed;
    {
        SCOPED_TRACE("the eggs");
        auto* f = saleOf(kExempt, "10", "50", eggs);
        ASSERT_NE(f, nullptr);
        proposed = f->GetDlgItemText(B::IDC_TAXNO).trimmed();
        ASSERT_FALSE(proposed.isEmpty()) << "a sale proposes its tax number; " << told();
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_NET).trimmed()), "500.00") << told();
        EXPECT_EQ(f->GetDlgItemText(B::IDC_TAXAMOUNT).remove(QLatin1Char(',')).toDouble(), 0) << "no VAT; " << told();
        save("ZQArInvoice", eggs);
        EXPECT_TRUE(frame()->StatusBarText().contains(ZQRes("SALE_EXEMPT_NO_TAX_INVOICE").arg(proposed)))
            << s(frame()->StatusBarText());
        close();
        EXPECT_EQ(s(taxNoOf(eggs)), "") << "no tax invoice";
        EXPECT_EQ(count(QStringLiteral("ZQOutputTax"), QStringLiteral("DocNo = ?"), {eggs}), 0) << "no tax record; " << told();
        expectSound("the eggs");
    }
    {
        SCOPED_TRACE("the noodles");
        auto* f = saleOf(kTaxed, "2", "107", noodles);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_TAXNO).trimmed()), s(proposed)) << "the tax number the eggs did not take; " << told();
        EXPECT_EQ(s(f->GetDlgItemText(B::IDC_NET).trimmed()), "214.00") << told();
        save("ZQArInvoice", noodles);
        close();
        EXPECT_EQ(s(taxNoOf(noodles)), s(proposed));
        EXPECT_EQ(taxRecord("ZQOutputTax", noodles), (std::pair<double, double>{200, 14})) << told();
        EXPECT_EQ(-ledger("2160"), 14) << "the VAT register against its account";
        expectSound("the noodles");
    }
}

// The clerk set the work date to the last day of last month to type that
// month's sales: the sale is numbered in that month. Back on today's work
// date, a sale dated last month keeps this month's number, and the status
// line says why and what numbers it in its own month.
TEST_P(SalesTaxNumbersWindows, ANewSaleIsNumberedByTheWorkDateAndOneDatedInAnotherMonthIsToldSo)
{
    using B = CBILLFrmBilling;
    openingStock(QString::fromLatin1(kTaxed), 100, 80);
    ASSERT_FALSE(HasFatalFailure());
    const QDate today = QDate::currentDate(), lastMonth = QDate(today.year(), today.month(), 1).addDays(-1);
    {
        SCOPED_TRACE("work date last month");
        ZQDlgOptions().WorkDate = XDateShow(lastMonth);
        QString no;
        auto* f = saleOf(kTaxed, "1", "107", no);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(no.startsWith(QStringLiteral("IV") + monthOf(lastMonth))) << s(no) << "; " << told();
        typeDate(f, B::IDC_DOCDATE, lastMonth);
        EXPECT_FALSE(frame()->StatusBarText().contains(no)) << "nothing to tell; " << s(frame()->StatusBarText());
        save("ZQArInvoice", no);
        close();
        expectSound("the sale of last month");
    }
    {
        SCOPED_TRACE("work date today, the sale dated last month");
        ZQDlgOptions().WorkDate = XDateShow(today);
        QString no;
        auto* f = saleOf(kTaxed, "1", "107", no);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(no.startsWith(QStringLiteral("IV") + monthOf(today))) << s(no) << "; " << told();
        typeDate(f, B::IDC_DOCDATE, lastMonth);
        EXPECT_EQ(s(frame()->StatusBarText()), s(ZQRes("NUMBER_RUNS_BY_WORK_DATE").arg(no, XDateShow(today), XDateShow(lastMonth))));
        save("ZQArInvoice", no);
        close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT DocDate FROM ZQArInvoice WHERE DocNo = ?"), {no}).trimmed(),
                  lastMonth.toString(QStringLiteral("yyyy/MM/dd")));
        expectSound("the sale dated last month");
    }
}

ZQ_INSTANTIATE_DB_TEST(SalesTaxNumbersWindows);

} // namespace
