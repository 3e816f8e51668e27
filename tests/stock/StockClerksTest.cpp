// Eight clerks, each a process of its own with its own connection, sell and
// buy the same few items on one company at once, twelve lines a document,
// each clerk costing its saves itself right after the commit as the program
// does without a service; two of them also run the service's pass over the
// whole queue (one the engine's, one item by item), and one queues every item
// of the company now and then and costs them all, as the recalculation tool
// does (the company has a hundred and fifty items more, so that such a
// recalculation takes several units of work). A reader watches all the
// while: at every moment it can see, each item that nothing is queued for
// keeps the stock, value and average, the balance of each warehouse and the
// cost of each line that a replay of its movements gives. One clerk is killed
// (kill -9) half-way. Afterwards, and once the next costing has taken what the
// killed clerk left queued, every item equals its replay and every document
// the surviving clerks saved is there.
//
// ZQ_STOCK_SOAK_SECONDS=N makes it a soak of N seconds, without a cap on the
// number of documents.

#include "ZQCompanyTest.h"
#include "ZQStockEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <cmath>

namespace {

constexpr int kClerks = 8, kItems = 6, kLines = 12;

QString itemCode(int i) { return QStringLiteral("SK%1").arg(i, 2, 10, QLatin1Char('0')); }

class StockClerksTest : public ZQCompanyTest {
protected:
    QString clerkProgram() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/zq_stock_clerk"); }

    // In one snapshot of the company: every item that nothing is queued for
    // (every item with all) against a replay of its movements. The
    // differences found, as text; checked counts the items compared.
    static QStringList drift(CQDataSource& ds, bool all, int* checked = nullptr)
    {
        QStringList out;
        if (checked)
            *checked = 0;
        CQUnitOfWork unit(ds, false);
        if (!unit.IsOpen())
            return {QStringLiteral("no read: ") + ds.GetLastError()};
        // One view of the database for every statement of the reading.
        if (ds.Provider() == ZQProvider::PostgreSQL && ds.Execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY")) < 0)
            return {QStringLiteral("no snapshot: ") + ds.GetLastError()};
        QSet<QString> queued;
        {
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT DISTINCT ItemCode FROM ProcessStock"), QVariantList{}))
                return {QStringLiteral("queue: ") + ds.GetLastError()};
            for (; !rs.IsEOF(); rs.FetchRow())
                queued.insert(rs.GetFieldValue(1));
        }
        for (int i = 1; i <= kItems; ++i) {
            const QString item = itemCode(i);
            if (!all && queued.contains(item))
                continue;
            out += ZQStockDifferencesFromReplay(ds, item);
            if (checked)
                ++*checked;
        }
        unit.Rollback();
        return out;
    }

    long documentsOf(int clerk)
    {
        return count(QStringLiteral("ZQArInvoice"), QStringLiteral("DocNo LIKE 'S%1-%'").arg(clerk))
            + count(QStringLiteral("ZQAPInvoice"), QStringLiteral("DocNo LIKE 'B%1-%'").arg(clerk));
    }
};

TEST_P(StockClerksTest, EightClerksOnSharedItemsKeepEveryItemEqualToItsReplay)
{
    // The items, with opening stock bought at the start of November.
    put(QStringLiteral("ZQAPInvoice"), {{"DocNo", "OPEN"}, {"DocDate", "2026/11/01"}, {"IsCompleteSave", 1}, {"IsCancel", 0}});
    for (int i = 1; i <= kItems; ++i) {
        const QString item = itemCode(i);
        put(QStringLiteral("ZQItem"), {{"Code", item}, {"Name1", item}, {"DefStkUnitCode", "PC"}, {"StockType", 0}, {"CostType", 0},
                                       {"StandardCost", 0}, {"AverageCost", 0}});
        put(QStringLiteral("ZQAPInvoiceSub"), {{"DocNo", "OPEN"}, {"DocDate", "2026/11/01"}, {"ItemCode", item}, {"WHCode", "W1"},
                                               {"ShelfCode", "S"}, {"UnitCode", "PC"}, {"Qty", 100}, {"HomeAmount", 10000 + i},
                                               {"PackingRate1", 1}, {"PackingRate2", 1}, {"TransState", 0}, {"MyType", 2}});
        put(QStringLiteral("ProcessStock"), {{"ItemCode", item}, {"DocDate", "2026/11/01"}, {"ProcessFlag", 0}, {"FlowStatus", 1},
                                             {"ProcessType", 5}, {"ProcessCase", 1}});
    }
    for (int i = 1; i <= 150; ++i)
        put(QStringLiteral("ZQItem"), {{"Code", QStringLiteral("SB%1").arg(i, 3, 10, QLatin1Char('0'))}, {"Name1", "Other"},
                                       {"DefStkUnitCode", "PC"}, {"StockType", 0}, {"CostType", 0}});
    ASSERT_EQ(ZQConsumeStockQueue(db()), kItems);
    ASSERT_EQ(drift(db(), true), QStringList());

    const int soak = qEnvironmentVariableIntValue("ZQ_STOCK_SOAK_SECONDS");
    const int runMs = soak > 0 ? soak * 1000 : 4000;
    const int maxDocs = soak > 0 ? 100000 : 24;
    QProcess clerks[kClerks];
    for (int c = 0; c < kClerks; ++c) {
        QStringList args{connectionString(), QString::number(c), QString::number(kItems), QString::number(kLines),
                         QString::number(maxDocs), QString::number(runMs), QString::number(1000 * (isPg() ? 2 : 1) + c)};
        if (c == 5)
            args << QStringLiteral("recalc");
        if (c == 6)
            args << QStringLiteral("service");
        if (c == 7)
            args << QStringLiteral("service-items");
        clerks[c].setProcessChannelMode(QProcess::MergedChannels);
        clerks[c].start(clerkProgram(), args);
        ASSERT_TRUE(clerks[c].waitForStarted(30000)) << clerkProgram().toStdString();
    }

    // The reader, while the clerks work; the first clerk is killed once it
    // has saved a third of its documents (or a third of the time has gone).
    auto reader = openSecond();
    ASSERT_TRUE(reader && reader->IsConnect());
    QElapsedTimer clock;
    clock.start();
    int moments = 0, compared = 0;
    QStringList found;
    bool killed = false;
    auto running = [&] {
        int n = 0;
        for (QProcess& p : clerks)
            n += p.state() != QProcess::NotRunning ? 1 : 0;
        return n;
    };
    while (running() > 0 && clock.elapsed() < runMs + 120000) {
        if (!killed && (documentsOf(0) >= maxDocs / 3 || clock.elapsed() > runMs / 3)) {
            ASSERT_EQ(clerks[0].state(), QProcess::Running) << "the first clerk ended before it could be killed";
            clerks[0].kill();
            killed = true;
        }
        int checked = 0;
        const QStringList d = drift(*reader, false, &checked);
        ++moments;
        compared += checked;
        if (!d.isEmpty() && found.size() < 10)
            found << QStringLiteral("moment %1 at %2 ms: ").arg(moments).arg(clock.elapsed()) + d.mid(0, 6).join(QStringLiteral("; "));
        for (QProcess& p : clerks)
            p.waitForFinished(0); // the clerks' ends noticed
    }
    for (QProcess& p : clerks)
        ASSERT_TRUE(p.state() == QProcess::NotRunning || p.waitForFinished(60000)) << "a clerk did not finish";
    ASSERT_TRUE(killed);
    RecordProperty("moments", moments);
    RecordProperty("items_compared", compared);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(compared, 0) << "the reader never saw an item without queued work";

    // Every document a surviving clerk saved is there.
    long documents = 0;
    for (int c = 1; c < kClerks; ++c) {
        const QString out = QString::fromLocal8Bit(clerks[c].readAll());
        EXPECT_EQ(clerks[c].exitStatus(), QProcess::NormalExit) << c;
        EXPECT_EQ(clerks[c].exitCode(), 0) << out.toStdString();
        const QStringList words = out.trimmed().split(QLatin1Char('\n')).last().split(QLatin1Char(' '));
        ASSERT_EQ(words.size(), 4) << out.toStdString();
        EXPECT_EQ(documentsOf(c), words[1].toLong()) << "clerk " << c;
        documents += documentsOf(c);
    }
    EXPECT_GT(documents, 0);

    // Afterwards, before anyone costs again, the same; then the next costing
    // takes what the killed clerk left queued, and every item equals its replay.
    EXPECT_EQ(drift(db(), false), QStringList());
    ASSERT_GE(ZQConsumeStockQueue(db()), 0);
    EXPECT_EQ(count(QStringLiteral("ProcessStock")), 0);
    EXPECT_EQ(drift(db(), true), QStringList());
}

ZQ_INSTANTIATE_DB_TEST(StockClerksTest);

} // namespace
