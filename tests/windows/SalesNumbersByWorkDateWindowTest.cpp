// A new sale is numbered by the work date, through the main window on both
// engines, the books checked after each: the clerk who sets the work date to
// last month numbers that month's sales in it; a sale dated in another month
// than the work date keeps the work date's and is told so.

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

class SalesNumbersByWorkDateWindows : public ZQDayWindowTest {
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
    // A credit sale of one item to the customer at its price: the form still
    // open, its number in no.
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
    // The year and month a number of the format "@@YYMM-####" carries for a day.
    static QString monthOf(const QDate& day)
    {
        return QStringLiteral("%1%2").arg((day.year() + 543) % 100, 2, 10, QLatin1Char('0')).arg(day.month(), 2, 10, QLatin1Char('0'));
    }
};

// The clerk set the work date to the last day of last month to type that
// month's sales: the sale is numbered in that month. Back on today's work
// date, a sale dated last month keeps this month's number, and the status
// line says why and what numbers it in its own month.
TEST_P(SalesNumbersByWorkDateWindows, ANewSaleIsNumberedByTheWorkDateAndOneDatedInAnotherMonthIsToldSo)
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

ZQ_INSTANTIATE_DB_TEST(SalesNumbersByWorkDateWindows);

} // namespace
