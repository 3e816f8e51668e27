// An issue of 2 cartons of fish (12 pieces a carton) given back in pieces,
// on every road a return takes: saved, found and changed, deleted, and taken
// in two returns. What the issue line has left to return is counted in its
// own cartons after each, and the issue's window shows what came back of
// the line in cartons too. The books check after every step, on both engines.

#include "CICFrmStockIssue.h"
#include "CICFrmStockIssueRet.h"
#include "WholesalerTrial20Windows.h"

namespace ZQIssueReturnRoads {

using namespace ZQWholesalerMonthTrial20;

class IssueReturnRoadsWindows : public WholesalerMonthTrial20Windows {
protected:
    // 2 cartons of fish issued from WH01; its number.
    QString issueCartons()
    {
        using I = CICFrmStockIssue;
        auto* f = open<I>(I::kCommand);
        if (!f)
            return QString();
        const QString no = drawNumber(f, I::IDC_DOCNO);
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

} // namespace ZQIssueReturnRoads
