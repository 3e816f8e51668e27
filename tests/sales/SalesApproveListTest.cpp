// The approval lists of sales orders and quotations as a supervisor uses
// them: the ranges typed, the filter run, rows ticked, approved; the
// documents read back from the database.

#include "CBILLApproveList.h"
#include "SalesOrderDocsFixture.h"

#include <QTableWidget>

#include <QCheckBox>
#include <memory>

namespace {

using L = CBILLApproveList;

// Starts with documents on both sides of what the lists accept: orders SO1 and SO2 held and SO3
// not, quotations QT1 and QT2 open and QT3 cancelled. A test opens one of the two lists through
// their common base, sets the bounds, runs the filter, ticks rows and approves, then compares the
// rows, the last message and the tables.
class SalesApproveListTest : public SalesOrderDocsFixture {
protected:
    void SetUp() override
    {
        SalesOrderDocsFixture::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it is checked
        // here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        saleOrder("SO1", {{"PEN", 5, 10}}, 1);
        saleOrder("SO2", {{"BOOK", 2, 50}, {".", 0, 0}}, 1);
        saleOrder("SO3", {{"PEN", 1, 10}}, 0);
        // The two held orders get different customers, so that a customer bound can tell them
        // apart: C1 alone must leave only SO1.
        exec("UPDATE ZQSaleOrder SET ArCode = 'C2' WHERE DocNo = 'SO2'");
        exec("INSERT INTO ZQQuotation (DocNo, DocDate, ArCode, Subject, TaxAmount, TotalAmount, IsConfirm, IsCancel, IsCompleteSave)"
             " VALUES ('QT1', '2026/03/02', 'C1', 'Pens', 7, 107, 0, 0, 1), ('QT2', '2026/03/03', 'C2', 'Books', 14, 214, 0, 0, 1),"
             " ('QT3', '2026/03/04', 'C2', 'Old', 0, 0, 0, 1, 1)");
    }
    // The filter is not run here, so a test can set its bounds first.
    std::unique_ptr<L> open(bool orders)
    {
        std::unique_ptr<L> v = orders ? std::unique_ptr<L>(new CBILLFrmApproveSalesOrder) : std::unique_ptr<L>(new CBILLFrmApproveSubmit);
        v->InitialUpdate();
        return v;
    }
    // Document numbers come from column 1 in row order, so comparing the result also checks the
    // sorting.
    QStringList listed(L& v)
    {
        QStringList out;
        for (int r = 0; r < v.List()->rowCount(); ++r)
            out << v.List()->item(r, 1)->text();
        return out;
    }
    // The filter must have been run first; a number not in the list ticks nothing.
    void tick(L& v, const QString& no)
    {
        for (int r = 0; r < v.List()->rowCount(); ++r)
            if (v.List()->item(r, 1)->text() == no)
                v.List()->item(r, 0)->setCheckState(Qt::Checked);
    }
    ZQScriptedUi ui;
};

TEST_P(SalesApproveListTest, RangesListTheDocumentsWaiting)
{
    auto v = open(true);
    struct Case {
        const char* name;
        const char *fromNo, *toNo, *fromAr, *toAr;
        QStringList rows;
    } cases[] = {
        {"everything waiting", "", "", "", "", {"SO1", "SO2"}},
        {"an upper bound alone adds nothing", "", "SO1", "", "", {"SO1", "SO2"}},
        {"equal bounds match that one", "SO2", "SO2", "", "", {"SO2"}},
        {"a lower bound alone is that value", "", "", "C1", "", {"SO1"}},
        {"a customer range", "", "", "C1", "C2", {"SO1", "SO2"}},
        {"a quote in a bound is a literal", "SO1' OR '1'='1", "", "", "", {}},
    };
    // One list serves all the cases, so each case sets all four bounds, blank ones too; otherwise
    // a bound left from the case before would narrow the next.
    for (const Case& c : cases) {
        v->Field(L::IDC_FROM_DOCNO)->SetData(QString::fromUtf8(c.fromNo));
        v->Field(L::IDC_TO_DOCNO)->SetData(QString::fromUtf8(c.toNo));
        v->Field(L::IDC_FROM_AR)->SetData(QString::fromUtf8(c.fromAr));
        v->Field(L::IDC_TO_AR)->SetData(QString::fromUtf8(c.toAr));
        v->RunFilter();
        EXPECT_EQ(listed(*v), c.rows) << c.name;
    }
    // The last case matched no row, so two rows here show that its bound was really removed.
    v->ClearFilters();
    v->RunFilter();
    ASSERT_EQ(v->List()->rowCount(), 2);
    EXPECT_EQ(v->List()->item(1, 4)->text(), "Second") << "the customer's name";
}

TEST_P(SalesApproveListTest, ApprovedOrdersAreReleasedWithTheirLines)
{
    auto v = open(true);
    v->RunFilter();
    // Nothing ticked: told, nothing written.
    EXPECT_EQ(v->ApproveChecked(), 0);
    EXPECT_EQ(ui.LastMessage(), ZQRes("NOT_PARTICULAR"));

    // Without the right of the list nothing is approved.
    tick(*v, "SO2");
    // The tick on SO2 outlasts this refusal: the approval further down succeeds without ticking it
    // again.
    rights.granted = false;
    EXPECT_EQ(v->ApproveChecked(), 0);
    EXPECT_EQ(scalar("SELECT HoldingStatus FROM ZQSaleOrder WHERE DocNo = 'SO2'"), "1");
    rights.granted = true;

    // Approved by the supervisor: header and lines released, who and when kept.
    EXPECT_EQ(v->ApproveChecked(), 1);
    EXPECT_EQ(ui.LastMessage(), ZQRes("APPROVE_SALESORDER_OK"));
    EXPECT_EQ(scalar("SELECT HoldingStatus || '/' || IsConfirm || '/' || ApproveCode FROM ZQSaleOrder WHERE DocNo = 'SO2'"),
              "0/1/CLERK");
    EXPECT_FALSE(scalar("SELECT ApproveDateTime FROM ZQSaleOrder WHERE DocNo = 'SO2'").isEmpty());
    // SO2 has two lines, BOOK and the text line, and both must be released.
    EXPECT_EQ(count("ZQSaleOrderSub", "DocNo = 'SO2' AND HoldingStatus = 0"), 2);
    EXPECT_EQ(count("ZQSaleOrderSub", "DocNo = 'SO1' AND HoldingStatus = 1"), 1) << "the order not ticked stays held";
    EXPECT_EQ(v->List()->rowCount(), 0) << "the list is cleared after an approval";

    // An order another user approved (or cancelled) meanwhile is not counted.
    v->RunFilter();
    ASSERT_EQ(listed(*v), QStringList{"SO1"});
    // Cancelled directly in the database after the filter has read SO1, so the row is still on
    // screen and the approval has to notice the change itself.
    exec("UPDATE ZQSaleOrder SET IsCancel = 1 WHERE DocNo = 'SO1'");
    v->SelectAll(true);
    EXPECT_EQ(v->ApproveChecked(), 0);
    EXPECT_TRUE(ui.LastMessage().startsWith(ZQRes("APPROVE_NOT_DONE")));
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("SO1 : ") + ZQRes("APPROVE_DOC_CANCELLED"))) << ui.LastMessage().toStdString();
    EXPECT_EQ(scalar("SELECT IsConfirm FROM ZQSaleOrder WHERE DocNo = 'SO1'"), "0");
}

TEST_P(SalesApproveListTest, QuotationsAreConfirmedByTheirList)
{
    auto v = open(false);
    v->RunFilter();
    EXPECT_EQ(listed(*v), (QStringList{"QT1", "QT2"})) << "a cancelled quotation is not listed";
    EXPECT_EQ(v->List()->item(0, 4)->text(), "Pens");
    EXPECT_EQ(v->List()->item(1, 6)->text(), "214.00");
    v->SelectAll(true);
    EXPECT_EQ(v->ApproveChecked(), 2);
    EXPECT_EQ(ui.LastMessage(), ZQRes("APPROVE_QUOTATION_OK"));
    EXPECT_EQ(count("ZQQuotation", "IsConfirm = 1 AND ConfirmCode = 'CLERK'"), 2);
    // QT3 never reached the list, so ticking all rows must leave it unconfirmed.
    EXPECT_EQ(count("ZQQuotation", "DocNo = 'QT3' AND IsConfirm = 0"), 1);
}

} // namespace

// The bodies of TEST_P run only once their suite is instantiated.
ZQ_INSTANTIATE_DB_TEST(SalesApproveListTest);
