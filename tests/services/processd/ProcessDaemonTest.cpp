// The processing daemon: its heartbeat, the stock-balance worker answering the
// forms' requests, the queues, and the program itself run once.

#include "../../forms/DocFunctionsFixture.h"
#include "ZQDocQueues.h"
#include "ZQProcessDaemon.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <optional>

namespace {

// A clock whose waits cost nothing: the worker answers on a chosen wait.
class WorkerClock : public ZQStockClock {
public:
    // `answerOnWait` is compared with a count that starts at 1, so 3 means the worker answers
    // during the third wait and 0 means it never answers. The clock keeps only a reference to
    // `worker`, so that connection must outlive it.
    WorkerClock(CQDataSource& worker, int answerOnWait) : m_worker(worker), m_answerOn(answerOnWait) {}
    // Fixed, so that the dates used in the tests keep their meaning: 30/11/2026 is past,
    // 15/12/2026 is today and 01/01/2027 is still to come.
    QDate Today() const override { return QDate(2026, 12, 15); }
    void Wait(int ms) override
    {
        // Counted before the comparison below. Because that comparison is an equality, the worker
        // runs at most once per clock, inside the requester's own call to `Wait` and on the same
        // thread, so no real second process or sleep is needed.
        ++waits;
        EXPECT_EQ(ms, 1000);
        if (waits == m_answerOn)
            answered += AnswerStockRequests(m_worker, options);
    }
    int waits = 0;
    int answered = 0;
    // Handed to the worker when it answers, so a test must set its hooks here before it makes the
    // request.
    ZQProcessOptions options;

private:
    CQDataSource& m_worker;
    int m_answerOn;
};

} // namespace

// Gives each test a small stock to work on and two connections to one database: `db()` plays the
// form and `worker` plays the daemon, so the two meet only through the tables.
class ProcessDaemonTest : public DocFunctionsTest {
protected:
    void SetUp() override
    {
        DocFunctionsTest::SetUp();
        // A fatal failure or a skip in the base `SetUp` returns from that function only. Without
        // this check the rows below would be written to a database that may not be there.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The tests type years such as 2026 and expect 30/11/2026 to reach the worker as
        // 2026/11/30.
        settings.christianYear = true;
        // The apostrophe in the code tests quoting wherever the item is named. `StockQty` starts
        // at 0 although the warehouses hold 7 + 3, so a later 10 can only come from a
        // recalculation.
        put("ZQItem", {{"Code", "ITEM'1"}, {"Name1", "Item"}, {"DefStkUnitCode", "PC"}, {"StockProcess", 1}, {"StockQty", 0}});
        put("ZQItem", {{"Code", "SVC"}, {"Name1", "Service"}, {"StockProcess", 1}, {"StockType", 1}});
        // The three figures differ so that each check mode gives its own result: 7 on hand, 7 - 2
        // = 5 and 7 - 2 - 3 = 2.
        put("ZQStkWarehouse", {{"ItemCode", "ITEM'1"}, {"WHCode", "W1"}, {"ShelfCode", "S1"}, {"UnitCode", "PC"}, {"Qty", 7},
                               {"RemainOutQty", 2}, {"ReserveQty", 3}});
        put("ZQStkWarehouse", {{"ItemCode", "ITEM'1"}, {"WHCode", "W2"}, {"ShelfCode", "S1"}, {"UnitCode", "PC"}, {"Qty", 3}});
        // The movements behind those balances: counted in before the dates asked for.
        put("ZQStkAdjust", {{"DocNo", "OPEN1"}, {"DocDate", "2025/12/01"}, {"IsCompleteSave", 1}});
        put("ZQStkAdjustSub", {{"DocNo", "OPEN1"}, {"DocDate", "2025/12/01"}, {"ItemCode", "ITEM'1"}, {"WHCode", "W1"},
                               {"ShelfCode", "S1"}, {"UnitCode", "PC"}, {"AdjMark", 0}, {"MyType", 10}, {"Qty", 7}});
        put("ZQStkAdjustSub", {{"DocNo", "OPEN1"}, {"DocDate", "2025/12/01"}, {"ItemCode", "ITEM'1"}, {"WHCode", "W2"},
                               {"ShelfCode", "S1"}, {"UnitCode", "PC"}, {"AdjMark", 0}, {"MyType", 10}, {"Qty", 3}});
        // Opened last, after the rows are in place. A fatal failure here keeps the test body from
        // running with a null `worker`.
        worker = openSecond();
        ASSERT_TRUE(worker);
    }
    std::unique_ptr<CQDataSource> worker;
};

TEST_P(ProcessDaemonTest, RequestIsAnsweredByTheWorkerWhileTheFormPolls)
{
    // Mixes lower case, a quote and the two LIKE wildcards. The row is stored under the upper-case
    // form, so a lookup has to fold case and still treat `%` and `_` as plain characters.
    const QString key = "30007inv'%_1"; // the form's key: menu text key and document number
    WorkerClock clock(*worker, 3);
    // Past movements: 2 pieces went out of W1 after the date asked for.
    clock.options.movementsAfter = [](CQDataSource&, const QString&, const QString& wh, const QString&, const QString&,
                                      const QString& date) {
        EXPECT_EQ(date, "2026/11/30");
        // The worker takes later movements off today's balance, so an issue counts back in: W1 had
        // 7 - (-2) = 9 on the date asked for, while W2 stays at 3.
        return wh == "W1" ? -2.0 : 0.0;
    };
    ZQScriptedUi ui;
    EXPECT_EQ(RequestStockBalanceCalc(db(), key, "30/11/2026", "ITEM'1", settings, clock), ZQStockRequestResult::Answered);
    EXPECT_EQ(clock.waits, 3);
    EXPECT_EQ(clock.answered, 1);
    EXPECT_TRUE(ui.Messages().isEmpty());
    EXPECT_EQ(scalar("SELECT ItemCode FROM FunctionStock"), "$ZQItem.Code!!!ITEM'1");
    EXPECT_EQ(scalar("SELECT SessionId FROM FunctionStock"), key.toUpper());

    // The readers find the answer with the key in any case; W1 held 9 at that date.
    EXPECT_DOUBLE_EQ(GetItemStockQty(db(), "ITEM'1", "W1", "S1", key, "30/11/2026", [&] {
                         // Works on a copy, so the location mode applies to this one call and
                         // `settings` stays as it was for the checks below.
                         ZQDocSettings s = settings;
                         s.stockLocationMode = 1;
                         return s;
                     }(), clock),
                     9);
    // `clock` is past its third wait and will not answer again, so these reads depend on the
    // result already stored. The 9 pieces of that date cover 9 but not 9.5, and the item code is
    // found in lower case too.
    EXPECT_TRUE(GetWarehouseStockQty(db(), "item'1", "W1", "S1", "PC", 9, false, 0, key, "30/11/2026", settings, clock));
    EXPECT_FALSE(GetWarehouseStockQty(db(), "item'1", "W1", "S1", "PC", 9.5, false, 0, key, "30/11/2026", settings, clock));
    // A second request of the same key updates its row and ends after one wait.
    WorkerClock again(*worker, 1);
    // `again` has its own options without the movements hook, so the hook's check for 2026/11/30
    // does not apply to this other date.
    EXPECT_EQ(RequestStockBalanceCalc(db(), key, "29/11/2026", "ITEM'1", settings, again), ZQStockRequestResult::Answered);
    EXPECT_EQ(again.waits, 1);
    EXPECT_EQ(count("FunctionStock"), 1);
}

TEST_P(ProcessDaemonTest, RequestsThatNeedNoWorkerAndOnesItNeverAnswers)
{
    WorkerClock none(*worker, 0);
    // Five reasons to ask nothing: the date is today, empty or in the future, the item is of stock
    // type 1, or the code belongs to no item. Each returns before the first wait and leaves no row
    // behind.
    EXPECT_EQ(RequestStockBalanceCalc(db(), "K", "15/12/2026", "ITEM'1", settings, none), ZQStockRequestResult::NotNeeded);
    EXPECT_EQ(RequestStockBalanceCalc(db(), "K", "", "ITEM'1", settings, none), ZQStockRequestResult::NotNeeded);
    EXPECT_EQ(RequestStockBalanceCalc(db(), "K", "01/01/2027", "ITEM'1", settings, none), ZQStockRequestResult::NotNeeded);
    EXPECT_EQ(RequestStockBalanceCalc(db(), "K", "01/01/2026", "SVC", settings, none), ZQStockRequestResult::NotNeeded);
    EXPECT_EQ(RequestStockBalanceCalc(db(), "K", "01/01/2026", kHostile, settings, none), ZQStockRequestResult::NotNeeded);
    EXPECT_EQ(none.waits, 0);
    EXPECT_EQ(count("FunctionStock"), 0);

    ZQScriptedUi ui;
    // The reply has to be lined up before the call, since giving up shows a message. The hostile
    // text is now the key, so it passes through the request's own statements.
    ui.Answer(IDOK);
    EXPECT_EQ(RequestStockBalanceCalc(db(), kHostile, "01/01/2026", "ITEM'1", settings, none), ZQStockRequestResult::TimedOut);
    EXPECT_EQ(none.waits, kStockRequestPolls);
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes("STOCK_NOTCOMPLETE")});
    // No answer: the readers see no stock at that date.
    EXPECT_FALSE(GetWarehouseStockQty(db(), "ITEM'1", "W1", "", "PC", 1, false, 0, kHostile, "01/01/2026", settings, none));

    // Today's stock less what is committed, by the check mode: 7 in W1, 2 to deliver, 3 reserved.
    struct Mode {
        int mode;
        double covered, notCovered;
    } modes[] = {{0, 7, 7.5}, {1, 5, 6}, {3, 2, 3}};
    for (const Mode& m : modes) {
        settings.stockCheckMode = m.mode;
        // `covered` is the exact limit of each mode, which shows that a quantity equal to what is
        // free still passes.
        EXPECT_TRUE(GetWarehouseStockQty(db(), "ITEM'1", "W1", "", "PC", m.covered, false, 0, "K", "15/12/2026", settings, none)) << m.mode;
        EXPECT_FALSE(GetWarehouseStockQty(db(), "ITEM'1", "W1", "", "PC", m.notCovered, false, 0, "K", "15/12/2026", settings, none)) << m.mode;
    }
    settings.stockCheckMode = 0;
    // Back in mode 0 there are 7 free pieces. 7.04 is short by 0.04, which is dropped, whereas the
    // 0.5 missing in the table above was not. In the next check the line's old 2 are added back: 7
    // + 2 = 9.
    EXPECT_TRUE(GetWarehouseStockQty(db(), "ITEM'1", "W1", "", "PC", 7.04, false, 0, "K", "15/12/2026", settings, none)); // shortfall rounds away
    EXPECT_TRUE(GetWarehouseStockQty(db(), "ITEM'1", "W1", "", "PC", 9, false, 2, "K", "15/12/2026", settings, none));   // the line's old quantity
}

TEST_P(ProcessDaemonTest, CycleStampsForwardAndConsumesTheQueues)
{
    // The stored stamp is five seconds ahead of the time passed in, so the new one is the stored
    // stamp plus one second. Once the time passed in is later than the stored stamp, it is taken
    // as it is.
    ASSERT_EQ(db().Execute("INSERT INTO ZQConfigurations (LastProcess) VALUES ('2026/12/15 10:00:05')"), 1);
    EXPECT_TRUE(StampLastProcess(db(), QDateTime(QDate(2026, 12, 15), QTime(10, 0, 0))));
    EXPECT_EQ(scalar("SELECT LastProcess FROM ZQConfigurations"), "2026/12/15 10:00:06"); // never backwards
    EXPECT_TRUE(StampLastProcess(db(), QDateTime(QDate(2026, 12, 15), QTime(10, 5, 0))));
    EXPECT_EQ(scalar("SELECT LastProcess FROM ZQConfigurations"), "2026/12/15 10:05:00");

    // A document of three lines, two of the same item, then its deletion.
    EXPECT_TRUE(QueueStockProcess(db(), "ITEM'1", "14/12/2026", kQueueSalesInvoice, kQueueNew, 0, true));
    // Repeats the row before it on purpose: the queue keeps both, giving three rows, while the
    // cycle counts distinct items and reports two.
    EXPECT_TRUE(QueueStockProcess(db(), "ITEM'1", "14/12/2026", kQueueSalesInvoice, kQueueNew, 0, true));
    EXPECT_TRUE(QueueStockProcess(db(), kHostile, "14/12/2026", kQueueSalesInvoice, kQueueDeleted, 0, true));
    EXPECT_TRUE(LogDocTrans(db(), kHostile, "14/12/2026", kQueueSalesInvoice, kQueueDeleted, "A-VERY-LONG-USER", true,
                            QDateTime(QDate(2026, 12, 14), QTime(9, 8, 7))));
    ASSERT_EQ(db().Execute("INSERT INTO processdoc (DocNo, DocType) VALUES ('CN1', 5)"), 1);
    EXPECT_EQ(count("ProcessStock"), 3);
    // The user name is cut to ten characters, the time stamp ends in an extra `:00`, and the typed
    // date is turned into year-first form.
    EXPECT_EQ(scalar("SELECT docuser || '|' || doctimestamp || '|' || docdate || '|' || docmode FROM doctrans"),
              "A-VERY-LON|2026/12/14 09:08:07:00|2026/12/14|3");
    {
        ZQScriptedUi ui;
        ui.Answer(IDOK);
        WarnStockProcessPending(db(), "ITEM'1");
        EXPECT_EQ(ui.Messages(), QStringList{ZQRes("PROCESS_ALRET")});
    }

    const ZQProcessCycle c = RunProcessCycle(*worker);
    EXPECT_TRUE(c.stamped);
    EXPECT_EQ(c.items, 2);
    // One is the `processdoc` row and the other the `doctrans` row. They end differently: the
    // first is deleted, the second stays and is marked as processed.
    EXPECT_EQ(c.documents, 2);
    EXPECT_EQ(count("ProcessStock"), 0);
    EXPECT_EQ(count("processdoc"), 0);
    EXPECT_EQ(scalar("SELECT isprocess FROM doctrans"), "1");
    EXPECT_DOUBLE_EQ(number("SELECT StockQty FROM ZQItem WHERE Code = 'ITEM''1'"), 10);
    {
        ZQScriptedUi ui;
        WarnStockProcessPending(db(), "ITEM'1");
        EXPECT_TRUE(ui.Messages().isEmpty());
    }
    EXPECT_FALSE(CountGLPostQueue(db()));
    ASSERT_EQ(db().Execute("INSERT INTO ZQGLPostque (DocNo) VALUES ('X')"), 1);
    EXPECT_TRUE(CountGLPostQueue(db()));
    // The hostile code went through the queue and the cycle as plain text: it neither added an
    // item nor removed one.
    EXPECT_EQ(count("ZQItem"), 2);
}

// The service's pass that recalculates item by item takes away exactly the
// queue rows it read under the item's lock, in the unit that recalculates it:
// a row another user committed meanwhile stays queued for the next cycle,
// even one numbered before the rows the pass read.
TEST_P(ProcessDaemonTest, AnItemRecalculatedByItselfKeepsTheRowsCommittedMeanwhile)
{
    if (!isPg())
        GTEST_SKIP() << "one writer at a time on the file: no row is committed while the pass writes";
    auto late = openSecond();
    ASSERT_TRUE(late);
    // Held in an optional outside the hook so that the unit stays open until the hook commits it.
    // Its row is inserted first but cannot be seen when the pass reads the queue.
    std::optional<CQUnitOfWork> lateSave(std::in_place, *late);
    // Queued before the other row, so it has the lower number. A pass that deleted everything up
    // to the highest number it had read would lose this request.
    ASSERT_TRUE(QueueStockProcess(*late, "ITEM'1", "15/12/2026", kQueueSalesInvoice, kQueueNew, 0, true));
    ASSERT_TRUE(QueueStockProcess(db(), "ITEM'1", "14/12/2026", kQueueSalesInvoice, kQueueNew, 0, true));
    ZQProcessOptions options;
    QStringList asked;
    // Stands in for the recalculation and runs after the pass has read its rows, which is the
    // moment when a late commit matters. Returning true reports the item as done.
    options.recalcItem = [&](CQDataSource&, const QString& item, const QString& from) {
        asked << item + QLatin1Char('|') + from;
        EXPECT_TRUE(lateSave->Commit()); // the other save commits while the item is being recalculated
        return true;
    };
    EXPECT_EQ(ConsumeStockQueue(*worker, options), 1);
    EXPECT_EQ(asked, QStringList{"ITEM'1|2026/12/14"});
    EXPECT_EQ(rows("SELECT ItemCode, DocDate FROM ProcessStock"), QStringList{"ITEM'1|2026/12/15"});
    // The late unit is already committed, so the second pass gets a hook that only records what it
    // was asked.
    options.recalcItem = [&](CQDataSource&, const QString& item, const QString& from) {
        asked << item + QLatin1Char('|') + from;
        return true;
    };
    EXPECT_EQ(ConsumeStockQueue(*worker, options), 1);
    EXPECT_EQ(asked.last(), "ITEM'1|2026/12/15");
    EXPECT_EQ(count("ProcessStock"), 0);
}

TEST_P(ProcessDaemonTest, ProgramRunOnceStampsTheCompany)
{
    ASSERT_EQ(db().Execute("INSERT INTO ZQConfigurations (LastProcess) VALUES ('2001/01/01 00:00:00')"), 1);
    // A request written by hand, as a form would leave it. Both opening movements are older than
    // its final date, so the answer should total 7 + 3 = 10.
    put("FunctionStock", {{"SessionId", "K1"}, {"FunctionId", 101}, {"ItemCode", "$ZQItem.Code!!!ITEM'1"}, {"IsFinish", 0},
                          {"FinalDate", "2026/01/01"}});
    const QString program = QCoreApplication::applicationDirPath() + "/../../../src/services/processd/zqprocessd";
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    QProcess p;
    p.start(program, {"--once", connectionString()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    // The streamed text is read only if the check fails, so on success the error output is still
    // there for the password check at the end.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QDateTime stamp = QDateTime::fromString(scalar("SELECT LastProcess FROM ZQConfigurations"), "yyyy/MM/dd HH:mm:ss");
    ASSERT_TRUE(stamp.isValid());
    EXPECT_GT(stamp, QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    EXPECT_EQ(scalar("SELECT IsFinish FROM FunctionStock"), "1");
    EXPECT_DOUBLE_EQ(number("SELECT SUM(StockQty) FROM FunctionStockResult WHERE SessionId = 'K1'"), 10);
    // The connection string, password included, is never printed.
    EXPECT_FALSE(QString::fromUtf8(p.readAllStandardError()).contains("zqtest-0"));
}

TEST_P(ProcessDaemonTest, ProgramStopsOnTerminate)
{
    ASSERT_EQ(db().Execute("INSERT INTO ZQConfigurations (LastProcess) VALUES ('2001/01/01 00:00:00')"), 1);
    const QString program = QCoreApplication::applicationDirPath() + "/../../../src/services/processd/zqprocessd";
    QProcess p;
    p.start(program, {"--interval", "1", connectionString()});
    ASSERT_TRUE(p.waitForStarted());
    // Wait until the first cycle has stamped, then ask it to stop.
    for (int i = 0; i < 600 && scalar("SELECT LastProcess FROM ZQConfigurations") == "2001/01/01 00:00:00"; ++i)
        p.waitForFinished(100);
    // `terminate` only asks the program to end. A normal exit with code 0 therefore shows that it
    // handled the request and left its loop by itself.
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_NE(scalar("SELECT LastProcess FROM ZQConfigurations"), "2001/01/01 00:00:00");
}

TEST_P(ProcessDaemonTest, ACycleAfterTheServerEndedItsSessionConnectsAgain)
{
    if (!isPg())
        GTEST_SKIP() << "a file database has no session to lose";
    ASSERT_EQ(db().Execute("INSERT INTO ZQConfigurations (LastProcess) VALUES ('2001/01/01 00:00:00')"), 1);
    ASSERT_TRUE(RunProcessCycle(*worker).stamped);
    // Read through `worker`, so it is the number of that very session. The next statement ends it
    // from `db()`, which stays connected.
    const QString pid = [&] { CQRowset rs(*worker); return rs.Open("SELECT pg_backend_pid()") ? rs.GetFieldValue(1) : QString(); }();
    ASSERT_EQ(scalar("SELECT pg_terminate_backend(?)", {pid.toLongLong()}), "1");
    // Puts the old stamp back, because the first cycle has already changed it. Only the cycle
    // after the cut can then account for a new value.
    ASSERT_EQ(db().Execute("UPDATE ZQConfigurations SET LastProcess = '2001/01/01 00:00:00'"), 1);
    ASSERT_EQ(db().Execute("INSERT INTO processdoc (DocNo, DocType) VALUES ('CN1', 5)"), 1);
    const ZQProcessCycle c = RunProcessCycle(*worker);
    EXPECT_TRUE(c.stamped);
    EXPECT_EQ(c.documents, 1);
    EXPECT_NE(scalar("SELECT LastProcess FROM ZQConfigurations"), "2001/01/01 00:00:00");
    EXPECT_EQ(count("processdoc"), 0);
}

ZQ_INSTANTIATE_DB_TEST(ProcessDaemonTest);

// Arguments it cannot use are refused with the reason, and nothing of a
// connection string is printed but that reason.
TEST(ProcessDaemonProgram, RefusesWhatItCannotUseAndSaysWhy)
{
    const QString program = QCoreApplication::applicationDirPath() + "/../../../src/services/processd/zqprocessd";
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    struct Case { QStringList args; const char* reason; };
    // Well formed but pointing to no real database: the interval cases must fail on the interval,
    // before the connection matters.
    const QString good = QStringLiteral("Provider=SQLite;Data Source=/nonexistent/none.db");
    const Case cases[] = {
        {{"--interval", "abc", good}, "--interval takes a whole number"},
        {{"--interval", "0", good}, "--interval takes a whole number"},
        {{"--interval", "2.5", good}, "--interval takes a whole number"},
        {{good, "--interval"}, "--interval takes a whole number"},
        {{"--once", "Provider=PostgreSQL;Host=h;Password=s3cret-pw;Database"}, "a part without '='"},
        {{"--once", "Provider=Oracle;Password=s3cret-pw"}, "is not known"},
        {{"--once", "Host=h;Password=s3cret-pw"}, "names no provider"},
    };
    for (const Case& c : cases) {
        QProcess p;
        p.start(program, c.args);
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // Code 2 is kept for arguments that are refused, apart from 0 for a normal end and 3 for a
        // company that already has a running service.
        EXPECT_EQ(p.exitCode(), 2) << c.args.join(' ').toStdString() << ": " << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String(c.reason))) << err.toStdString();
        EXPECT_FALSE(err.contains("s3cret-pw")) << err.toStdString();
    }
}
