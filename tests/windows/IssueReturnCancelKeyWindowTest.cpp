// An issue return cancelled as a clerk cancels other documents, with
// Ctrl+F5, does what the record bar's cancel does: two like returns of one
// issue, one cancelled each way, through the main window on both engines.
// The issue they name is refused its own cancel in a cancel's words.
//
// By hand: 10 lamps on hand at 100.00, 4 issued, 1 back on each of two
// returns; each cancel marks its return cancelled and changes the issue's
// quantity left to return and the stock on hand alike.

#include "ZQDayWindowTest.h"

namespace {

const char kLamp[] = "IRK-1";

class IssueReturnCancelKeyWindows : public ZQDayWindowTest {
protected:
    void PrepareCompany(CQDataSource& db) override { PrepareDayCompany(db, kLamp, "โคมไฟ", "Lamp", 200, 0); }

    // "quantity left to return of the issue|lamps on hand".
    QString state(const QString& issue)
    {
        ZQConsumeStockQueue(db());
        return QStringLiteral("%1|%2")
            .arg(number(QStringLiteral("SELECT RetQty FROM ZQStkIssueSub WHERE DocNo = ?"), {issue}))
            .arg(onHand(QString::fromLatin1(kLamp)));
    }
};

} // namespace

TEST_P(IssueReturnCancelKeyWindows, CtrlF5OnAnIssueReturnCancelsItAsTheRecordBarsCancelDoes)
{
    openingStock(QString::fromLatin1(kLamp), 10, 100);
    ASSERT_FALSE(HasFatalFailure());
    const QString issue = issueGoods(0, kLamp, "4");
    ASSERT_FALSE(issue.isEmpty());
    using R = CICFrmStockIssueRet;
    const auto giveBackOne = [&] {
        return returnOfIssue(issue, [this](CBInputListWnd* g) { typeCell(g, R::ColQty, 0, QStringLiteral("1")); });
    };
    const QString byBar = giveBackOne(), byKey = giveBackOne();
    ASSERT_FALSE(byBar.isEmpty() || byKey.isEmpty()) << told();
    const QString before = state(issue);
    EXPECT_EQ(before, QStringLiteral("2|8")) << told();
    expectSound("two returns of one lamp");

    // The issue the returns name is refused its cancel on the record bar in
    // a cancel's words, not a delete's.
    {
        using I = CICFrmStockIssue;
        ASSERT_NE(open<I>(I::kCommand), nullptr);
        find(issue);
        QAction* cancelIssue = frame()->RecordAction(33572);
        ASSERT_NE(cancelIssue, nullptr);
        ASSERT_TRUE(cancelIssue->isEnabled());
        ui().Clear();
        cancelIssue->trigger();
        settle();
        EXPECT_TRUE(ui().Messages().contains(ZQRes(QStringLiteral("ISSUE_RETURNED_NOT_CANCELLED")))) << told();
        EXPECT_FALSE(ui().Messages().contains(ZQRes(QStringLiteral("CANNOT_DELETE_USE")))) << told();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(IsCancel, 0) FROM ZQStkIssue WHERE DocNo = ?"), {issue}), "0");
        ui().Clear();
        closeWindows();
    }

    // The record bar's cancel.
    ASSERT_NE(open<R>(R::kCommand), nullptr);
    find(byBar);
    QAction* cancelDocument = frame()->RecordAction(33572);
    ASSERT_NE(cancelDocument, nullptr);
    ASSERT_TRUE(cancelDocument->isEnabled());
    ui().AnswerText(QStringLiteral("YES"));
    ui().Answer(IDOK);
    cancelDocument->trigger();
    settle();
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsCancel FROM ZQStkIssueRet WHERE DocNo = ?"), {byBar}), "1") << told();
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    closeWindows();
    const QString afterBar = state(issue);
    expectSound("a return cancelled on the record bar");

    // Ctrl+F5 on the other: the same (before, the key did nothing).
    ASSERT_NE(open<R>(R::kCommand), nullptr);
    find(byKey);
    removeOnScreen(true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsCancel FROM ZQStkIssueRet WHERE DocNo = ?"), {byKey}), "1") << told();
    EXPECT_TRUE(ui().AllAnswersUsed()) << told();
    ui().Clear();
    closeWindows();
    const auto part = [](const QString& s, int i) { return s.section(QLatin1Char('|'), i, i).toDouble(); };
    const QString afterKey = state(issue);
    for (int i : {0, 1})
        EXPECT_DOUBLE_EQ(part(afterKey, i) - part(afterBar, i), part(afterBar, i) - part(before, i))
            << "each cancel changes the issue and the stock alike: " << before.toStdString() << " " << afterBar.toStdString() << " " << afterKey.toStdString();
    expectSound("a return cancelled with Ctrl+F5");
}

ZQ_INSTANTIATE_DB_TEST(IssueReturnCancelKeyWindows);
