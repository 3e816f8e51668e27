// An issue of 2 cartons of fish (12 pieces a carton) given back in pieces,
// on every road a return takes: saved, found and changed, deleted, and taken
// in two returns. What the issue line has left to return is counted in its
// own cartons after each, and the issue's window shows what came back of
// the line in cartons too. The books check after every step, on both engines.

#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "CPOFrmPurchase.h"
#include "ZQBuyingFormView.h"
#include "WholesalerTrial20Windows.h"

namespace ZQIssueReturnRoads {

using namespace ZQWholesalerMonthTrial20;

class IssueReturnRoadsWindows : public WholesalerMonthTrial20Windows {
protected:
    // 2 cartons of fish issued from WH01, dated days from today; its number.
    QString issueCartons(int days = 0)
    {
        using I = CICFrmStockIssue;
        auto* f = open<I>(I::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, I::IDC_DOCNO);
        if (days != 0)
            typeDate(f, I::IDC_DOCDATE, QDate::currentDate().addDays(days));
        typeCell(f->Grid(), I::ColItem, 0, QString::fromLatin1(kFish));
        typeCell(f->Grid(), I::ColWH, 0, QStringLiteral("WH01"));
        typeCell(f->Grid(), I::ColShelf, 0, QStringLiteral("S01"));
        typeCell(f->Grid(), I::ColUnit, 0, QStringLiteral("CTN"));
        typeCell(f->Grid(), I::ColQty, 0, QStringLiteral("2"));
        save("ZQStkIssue", no);
        close();
        return no;
    }
    // A return taking the issue with the form's button, its line put into
    // pieces and the pieces typed; saved and closed. Its number.
    QString returnPieces(const QString& issue, const char* pieces)
    {
        return returnOfIssue(issue, [&](CBInputListWnd* g) {
            using R = CICFrmStockIssueRet;
            EXPECT_EQ(g->GetRecordCount(), 1) << told();
            typeCell(g, R::ColUnit, 0, QStringLiteral("PCS"));
            typeCell(g, R::ColQty, 0, QString::fromLatin1(pieces));
        });
    }
    // What the issue's window shows as returned of its line; the window closed.
    QString shownReturned(const QString& issue)
    {
        using I = CICFrmStockIssue;
        auto* f = open<I>(I::kCommand);
        if (!f)
            return QString();
        find(issue);
        const QString shown = f->Grid()->GetData(I::ColReturned, 0).trimmed();
        close();
        return shown;
    }
    // The issue line's quantity left to return and the issue's return status, "1.50 1".
    QString issueLeft(const QString& issue)
    {
        return left("ZQStkIssueSub", issue, "RetQty").join(u',') + QLatin1Char(' ')
               + QString::number(number(QStringLiteral("SELECT BillRetStatus FROM ZQStkIssue WHERE DocNo = ?"), {issue}));
    }
};

// 6 pieces back leave 1.50 cartons to return and show 0.50 returned (before,
// the issue's window showed 6.00 returned of a 2-carton line); the return
// found and changed to 12 pieces leaves 1.00; a second return of the other
// 12 pieces closes the issue; deleted, it opens it again at 1.00; the first
// deleted too leaves the whole 2 cartons to return.
TEST_P(IssueReturnRoadsWindows, AnIssueOfCartonsGivenBackInPiecesCountsInCartonsOnEveryRoad)
{
    openingStock(QString::fromLatin1(kFish), 240, 80);
    ASSERT_FALSE(HasFatalFailure());
    const QString issue = issueCartons();
    ASSERT_FALSE(issue.isEmpty());
    EXPECT_EQ(issueLeft(issue), QStringLiteral("2.00 0")) << told();
    expectSound("2 cartons issued");

    const QString first = returnPieces(issue, "6");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(issueLeft(issue), QStringLiteral("1.50 1")) << told();
    EXPECT_EQ(shownReturned(issue), QStringLiteral("0.50")) << "what came back, in the line's cartons";
    expectSound("6 pieces back");
    for (const bool cancel : {true, false}) {
        // The issue the return names stays, each refusal in its own words
        // (a cancel was refused as a delete).
        SCOPED_TRACE(cancel ? "the issue cancelled" : "the issue deleted");
        ASSERT_NE(open<CICFrmStockIssue>(CICFrmStockIssue::kCommand), nullptr);
        find(issue);
        removeOnScreen(cancel);
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QLatin1String(cancel ? "ISSUE_RETURNED_NOT_CANCELLED" : "CANNOT_DELETE_USE"))))
            << ui().Messages().join(u'|').toStdString();
        ui().Clear();
        closeWindows();
        EXPECT_EQ(issueLeft(issue), QStringLiteral("1.50 1")) << told();
    }
    {
        SCOPED_TRACE("the return found and changed to 12 pieces");
        using R = CICFrmStockIssueRet;
        auto* f = open<R>(R::kCommand);
        ASSERT_NE(f, nullptr);
        find(first);
        CBInputListWnd* g = grid(f, R::IDC_GRID);
        ASSERT_EQ(g->GetRecordCount(), 1) << told();
        typeCell(g, R::ColQty, 0, QStringLiteral("12"));
        EXPECT_EQ(g->GetData(R::ColQty, 0).trimmed(), QStringLiteral("12.00")) << "the 6 it holds and the 1.5 cartons left; " << told();
        save("ZQStkIssueRet", first);
        close();
        EXPECT_EQ(issueLeft(issue), QStringLiteral("1.00 1")) << told();
        EXPECT_EQ(shownReturned(issue), QStringLiteral("1.00"));
        expectSound("changed to 12 pieces");
    }
    const QString second = returnPieces(issue, "12");
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(issueLeft(issue), QStringLiteral("0.00 2")) << told();
    EXPECT_EQ(shownReturned(issue), QStringLiteral("2.00"));
    expectSound("the other 12 pieces back");

    deleteFound(CICFrmStockIssueRet::kCommand, second);
    EXPECT_EQ(count(QStringLiteral("ZQStkIssueRet"), QStringLiteral("DocNo = ?"), {second}), 0) << told();
    EXPECT_EQ(issueLeft(issue), QStringLiteral("1.00 1")) << told();
    expectSound("the second return deleted");
    deleteFound(CICFrmStockIssueRet::kCommand, first);
    EXPECT_EQ(issueLeft(issue), QStringLiteral("2.00 0")) << told();
    EXPECT_EQ(shownReturned(issue), QStringLiteral("-")) << "nothing came back";
    expectSound("the first return deleted");
}

ZQ_INSTANTIATE_DB_TEST(IssueReturnRoadsWindows);

const char kLamp[] = "IRC-1";

class IssueCostWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareDayCompany(db, kLamp, "โคมไฟ", "Lamp", 200, 0); }
    QString issue(int days, const char* qty) { return issueGoods(days, kLamp, qty); }
};

// Lamps bought (10 at 100.00) and issued (5) on day -3, 2 of the issue given
// back on day -2 (at 200.00, what the issue took them at); then the bill is
// found to be of day -1 and its date mended. The issue now went out before
// any lamp came in: it waits for the goods that cover it, the bill's, and
// takes their cost, and so do the 2 given back meanwhile, the issue's own
// goods: the issue 500.00, the return 200.00 (their issue line's cost), the
// stock 7 at 700.00, each voucher its line's figure, whether the bill's save
// or the stock's recalculation from the menu costs them. Before, the 2 came back
// at nothing and covered 2 of the issue at nothing: the issue 300.00, the
// return 0.00.
TEST_P(IssueCostWindows, GoodsGivenBackOfAnIssueNotYetCostedTakeTheCostTheIssueTakesOnceCovered)
{
    const QString bought = purchaseLine("V0001", -3, kLamp, nullptr, "10", "100");
    ASSERT_FALSE(bought.isEmpty());
    const QString issued = issue(-3, "5");
    ASSERT_FALSE(issued.isEmpty());
    const QString back = returnOfIssue(issued, [this](CBInputListWnd* g) {
        typeCell(g, CICFrmStockIssueRet::ColQty, 0, QStringLiteral("2"));
        typeDate(qobject_cast<CBaseFormView*>(activeView()), CICFrmStockIssueRet::IDC_DOCDATE, QDate::currentDate().addDays(-2));
    });
    ASSERT_FALSE(back.isEmpty());
    const auto costs = [this, &issued, &back] {
        return QStringLiteral("%1 %2")
            .arg(number(QStringLiteral("SELECT SumOfCost FROM ZQStkIssueSub WHERE DocNo = ?"), {issued}), 0, 'f', 2)
            .arg(number(QStringLiteral("SELECT SumOfCost FROM ZQStkIssRetSub WHERE DocNo = ?"), {back}), 0, 'f', 2);
    };
    EXPECT_EQ(costs(), QStringLiteral("500.00 200.00")) << told();
    expectSound("bought, issued and 2 given back");
    {
        SCOPED_TRACE("the bill's date mended to day -1");
        auto* f = open<ZQBuyingFormView>(CPOFrmPurchase::kCommand);
        ASSERT_NE(f, nullptr);
        find(bought);
        typeDate(f, ZQBuyingFormView::IDC_DOCDATE, QDate::currentDate().addDays(-1));
        save("ZQAPInvoice", bought);
        close();
    }
    expectSound("the bill of day -1");
    EXPECT_EQ(costs(), QStringLiteral("500.00 200.00")) << "costed at the bill's save";
    recalculateStock();
    EXPECT_EQ(costs(), QStringLiteral("500.00 200.00")) << "the issue line's cost, the return's with it";
    EXPECT_NEAR(number(QStringLiteral("SELECT ReturnCost FROM ZQStkIssRetSub WHERE DocNo = ?"), {back}), 200, 0.005) << "as its window shows";
    EXPECT_NEAR(stockValue(QString::fromLatin1(kLamp)), 700, 0.005);
    EXPECT_EQ(voucherLines(issued, 21), (QStringList{"5350 500.00 0.00", "1150 0.00 500.00"}));
    EXPECT_EQ(voucherLines(back, 22), (QStringList{"1150 200.00 0.00", "5350 0.00 200.00"}));
    expectSound("the stock recalculated");
}

ZQ_INSTANTIATE_DB_TEST(IssueCostWindows);

} // namespace ZQIssueReturnRoads
