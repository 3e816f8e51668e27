// The posting queue's pass takes out of the queue only the rows it posted.
// A deposit waits in the queue; while the pass (on a connection of its own,
// as the processing service runs it) has written its voucher and before it
// takes the row out, the clerk saves the deposit again with a new amount,
// which queues it again. The pass leaves that save's row: the next pass
// posts the voucher of the amount the deposit now holds.

#include "CGLDepositPost.h"
#include "LedgerFixture.h"
#include "ZQPostQueue.h"

#include <QScopeGuard>

class PostQueueKeepsEveryRowTest : public LedgerFixture {
protected:
    // The deposit saved as its form saves it, then queued for its voucher
    // as a save of a company that posts from the queue queues it.
    void saveQueued(const DepositRow& d)
    {
        saveDeposit(d);
        CGLTLSProcess p(&db());
        p.m_DocNo = d.docNo;
        p.m_DocDate = QStringLiteral("15/01/2569");
        p.m_Source = 5;
        p.m_GLGroup = 5;
        ASSERT_EQ(p.PostDocument(0, 0, 0), ZQPostStatus::Queued) << p.GetLastError().toStdString();
    }
    double voucherAmount(const QString& no)
    {
        return scalar(QStringLiteral("SELECT Amount FROM ZQTrans WHERE DocNo = ? AND Source = 5"), {no}).toDouble();
    }
};

TEST_P(PostQueueKeepsEveryRowTest, ASaveBetweenThePassPostingAndItsDeleteKeepsItsRowAndItsVoucherFollows)
{
    CGLDepositPost::RegisterRoutines();
    DepositRow d{"DK001"};
    d.beforeTax = 100;
    d.cash = 100;
    saveQueued(d);
    DepositRow other{"DK002"};
    other.beforeTax = 40;
    other.cash = 40;
    saveQueued(other);
    ASSERT_FALSE(HasFatalFailure());
    std::unique_ptr<CQDataSource> service = openSecond();
    ASSERT_TRUE(service && service->IsConnect());

    int saves = 0;
    ZQOnQueueRunPosted([&] {
        if (saves++ > 0)
            return;
        d.beforeTax = 120;
        d.cash = 120;
        saveQueued(d);
    });
    const auto noHook = qScopeGuard([] { ZQOnQueueRunPosted({}); });
    const ZQQueueResult first = ZQProcessWaitingQueue(*service);
    ASSERT_EQ(saves, 1) << "the clerk saved between the posting and the delete";
    EXPECT_EQ(first.posted, 2) << first.problems.join("; ").toStdString();
    EXPECT_EQ(voucherAmount("DK001"), 100) << "posted as it stood when the pass read it";
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'DK001' AND Source = 5"), 1) << "the later save's row stays queued";
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'DK002'"), 0) << "a row the pass posted goes";

    ZQOnQueueRunPosted({});
    const ZQQueueResult second = ZQProcessWaitingQueue(*service);
    EXPECT_EQ(second.posted, 1) << second.problems.join("; ").toStdString();
    EXPECT_EQ(count("ZQGLPostque"), 0);
    // The books check of the vouchers against their documents: each
    // deposit's voucher holds what the deposit stores.
    for (const char* no : {"DK001", "DK002"}) {
        SCOPED_TRACE(no);
        EXPECT_EQ(count("ZQTrans", QStringLiteral("DocNo = '%1'").arg(QLatin1String(no))), 1);
        EXPECT_EQ(voucherAmount(QString::fromLatin1(no)),
                  scalar(QStringLiteral("SELECT BeforeTaxAmount + TaxAmount FROM ZQARDeposit WHERE DocNo = ?"),
                         {QString::fromLatin1(no)})
                      .toDouble());
    }
    EXPECT_EQ(voucherLines("DK001", 5).value(0).toStdString(), "1110 120/0");
    expectLedgerSound("after the second pass");
}

ZQ_INSTANTIATE_DB_TEST(PostQueueKeepsEveryRowTest);
