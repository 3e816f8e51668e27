// Documents of a closed month found again: nothing of them may change any
// more, so from the moment each is shown the record bar greys Save and
// Delete, and the clerk who asks for either by its key is told why on the
// status line. A posted stock issue (whose department and remark stay
// editable after its posting while its month is open), a posted sale and a
// sale never posted; each typed over, then closed without a question and
// stored as it was, the books sound. The same issue in an open month keeps
// Save for its fields that stay editable.

#include "CBILLFrmBilling.h"
#include "CICFrmStockIssue.h"
#include "ZQCompanyTest.h"
#include "ZQDayWindowTest.h"
#include "ZQTexts.h"

namespace {

const char kPen[] = "PEN";
const char kCustomer[] = "C0001";

class ClosedMonthDocumentsWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareDayCompany(db, kPen, "ปากกา", "Pen", 180, 100); }

    // The document as stored: its header and its lines, a row each.
    QStringList stored(const char* header, const char* lines, const QString& no)
    {
        return ZQQueryRows(db(), QStringLiteral("SELECT * FROM %1 WHERE DocNo = ?").arg(QLatin1String(header)), {no})
            + ZQQueryRows(db(), QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? ORDER BY LineNumber").arg(QLatin1String(lines)), {no});
    }
};

TEST_P(ClosedMonthDocumentsWindows, ADocumentOfAClosedMonthShowsSaveAndDeleteGreyedAndSaysWhy)
{
    const QDate today = QDate::currentDate();
    const int lastMonth = -today.day(); // the last day of last month
    const QDate day = today.addDays(lastMonth);
    openingStock(QString::fromLatin1(kPen), 100, 100, day);
    ASSERT_FALSE(HasFatalFailure());
    const QString issued = issueGoods(lastMonth, kPen, "5");
    const QString posted = creditSale(kCustomer, lastMonth, kPen, "10");
    ASSERT_FALSE(issued.isEmpty() || posted.isEmpty()) << told();
    postAll(QStringLiteral("M-1"));
    const QString unposted = creditSale(kCustomer, lastMonth, kPen, "3");
    ASSERT_FALSE(unposted.isEmpty()) << told();

    // In its open month the posted issue keeps Save for its editable fields.
    {
        using I = CICFrmStockIssue;
        ASSERT_NE(open<I>(I::kCommand), nullptr);
        find(issued);
        EXPECT_TRUE(enabled(ZQRecCmd::Save)) << barState();
        EXPECT_FALSE(enabled(ZQRecCmd::Delete)) << barState();
        close();
    }
    closeMonth(day.month() + (day.year() < today.year() ? 0 : 12));
    expectSound("last month closed");

    const auto typeIssue = [this] {
        auto* f = qobject_cast<CICFrmStockIssue*>(activeView());
        ASSERT_NE(f, nullptr);
        typeCell(f->Grid(), CICFrmStockIssue::ColQty, 0, QStringLiteral("7"));
    };
    const auto typeSale = [this] {
        auto* f = qobject_cast<CBILLFrmBilling*>(activeView());
        ASSERT_NE(f, nullptr);
        typeCell(grid(f), CBILLFrmBilling::ColQty, 0, QStringLiteral("8"));
    };
    const struct {
        const char* name;
        quint32 command;
        QString no;
        const char *header, *lines;
        std::function<void()> typeOver;
        const char* deleteSays; // the reason the bar gives for Delete
    } cases[] = {
        {"a posted issue", CICFrmStockIssue::kCommand, issued, "ZQStkIssue", "ZQStkIssueSub", typeIssue, "NOT_DELETE_POSTGL"},
        {"a posted sale", CBILLFrmBilling::kCommand, posted, "ZQArInvoice", "ZQArInvoiceSub", typeSale, "NOT_DELETE_POSTGL"},
        {"a sale never posted", CBILLFrmBilling::kCommand, unposted, "ZQArInvoice", "ZQArInvoiceSub", typeSale,
         "DOC_IN_CLOSED_PERIOD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = stored(c.header, c.lines, c.no);
        ASSERT_FALSE(before.isEmpty());
        ASSERT_NE(open(c.command), nullptr);
        find(c.no);
        ui().Clear();
        EXPECT_FALSE(enabled(ZQRecCmd::Save)) << barState();
        EXPECT_FALSE(enabled(ZQRecCmd::Delete)) << barState();
        EXPECT_TRUE(enabled(ZQRecCmd::Print)) << barState();
        c.typeOver();
        EXPECT_FALSE(enabled(ZQRecCmd::Save)) << "typed over: " << barState();
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(frame()->StatusBarText(), ZQRes(QStringLiteral("DOC_IN_CLOSED_PERIOD"))) << told();
        key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(frame()->StatusBarText(), ZQRes(QString::fromLatin1(c.deleteSays))) << told();
        EXPECT_TRUE(ui().Messages().isEmpty()) << told();
        bar(ZQRecCmd::Close); // nothing could be saved: no question
        EXPECT_EQ(windowCount(), 0) << told();
        EXPECT_TRUE(ui().Messages().isEmpty()) << told();
        EXPECT_EQ(stored(c.header, c.lines, c.no), before) << "stored as it was";
        expectSound(c.name);
    }
}

} // namespace

ZQ_INSTANTIATE_DB_TEST(ClosedMonthDocumentsWindows);
