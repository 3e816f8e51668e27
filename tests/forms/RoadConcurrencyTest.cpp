// Several clerks at once on the document road: each on a connection and a
// thread of its own, all started together, in bounded loops. Whatever order
// the database lets them through in, no balance is overdrawn, no edit or
// cancel counts twice, no number is given twice, no cheque changes hands, and
// every balance ends equal to a rebuild from the stored rows.

#include "RoadTestDocument.h"
#include "ZQRemainQty.h"

#include <QMutex>
#include <atomic>
#include <thread>

namespace {

class RoadConcurrency : public RoadTestDb {
protected:
    void SetUp() override
    {
        RoadTestDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Failed statements of other threads are collected, never shown.
        ZQSetDbErrorHandler([this](const QString& m) {
            QMutexLocker lock(&m_mutex);
            dbErrors << m;
        });
        ZQApp().UserCode = QStringLiteral("CLERK");
    }
    void TearDown() override
    {
        ZQSetDbErrorHandler(nullptr);
        RoadTestDb::TearDown();
    }

    // Runs work(i, clerk) for n clerks at once; the outcomes each reported, by kind.
    struct Tally {
        int done = 0, refused = 0, stale = 0, cancelled = 0, duplicate = 0, failed = 0;
        QStringList messages;
    };
    Tally clerks(int n, const std::function<void(int, RoadTestWorker&, const std::function<void(const ZQRoadResult&)>&)>& work)
    {
        std::vector<std::unique_ptr<CQDataSource>> connections;
        std::vector<std::unique_ptr<RoadTestWorker>> workers;
        for (int i = 0; i < n; ++i) {
            connections.push_back(openSecond());
            EXPECT_TRUE(connections.back()->IsConnect());
            workers.push_back(std::make_unique<RoadTestWorker>(*connections.back()));
        }
        Tally tally;
        QMutex mutex;
        auto report = [&](const ZQRoadResult& r) {
            QMutexLocker lock(&mutex);
            switch (r.outcome) {
            case ZQRoadResult::Done: ++tally.done; break;
            case ZQRoadResult::Refused: ++tally.refused; break;
            case ZQRoadResult::Stale: ++tally.stale; break;
            case ZQRoadResult::Cancelled: ++tally.cancelled; break;
            case ZQRoadResult::Duplicate: ++tally.duplicate; break;
            case ZQRoadResult::Failed: ++tally.failed; break;
            }
            if (!r.message.isEmpty())
                tally.messages << r.message;
        };
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < n; ++i)
            threads.emplace_back([&, i] {
                ++ready;
                while (ready.load() < n)
                    std::this_thread::yield();
                work(i, *workers[i], report);
            });
        for (std::thread& t : threads)
            t.join();
        workers.clear();
        return tally;
    }

    // A document of one goods line and its money: a transfer into the bank book.
    static void document(RoadTestWorker& w, const QString& no, double amount, double transfer)
    {
        w.data = {no, QStringLiteral("2026/05/10"), QStringLiteral("C001"), QString::number(amount),
                  {{QStringLiteral("TV"), 1, amount}}, {}, QString()};
        w.money.MoneyList.clear();
        w.deposits.DepositList.clear();
        if (transfer > 0) {
            _MONEYREC_LIST t;
            t.PaymentType = 3;
            t.RefNo = QStringLiteral("BK1");
            t.PayAmount = transfer;
            w.money.MoneyList = {t};
        }
    }

    QStringList dbErrors;
    QMutex m_mutex;
};

TEST_P(RoadConcurrency, DepositUsedByFourClerksAtOnceIsNeverOverdrawn)
{
    const Tally t = clerks(4, [](int i, RoadTestWorker& w, const auto& report) {
        document(w, QStringLiteral("DEP-%1").arg(i), 300, 0);
        w.deposits.DepositList = {_DEPOSIT_LIST(QStringLiteral("DP1"), QStringLiteral("used"), 1000, 300, 0, 300, 1, 1, 0,
                                                0, 0, -1, QStringLiteral("R-1"))};
        report(w.Save());
    });
    EXPECT_EQ(t.done, 3);
    EXPECT_EQ(t.refused, 1);
    EXPECT_EQ(t.failed, 0) << dbErrors.join("\n").toStdString();
    ASSERT_EQ(t.messages.size(), 1);
    EXPECT_EQ(t.messages.first(), ZQRes("DEPOSIT_BALANCE_SHORT").arg("DP1", "100.00", "300.00"));
    EXPECT_DOUBLE_EQ(deposit(), 100.0);
    EXPECT_EQ(count("TestEntryDoc"), 3);
    expectRebuilt("after four clerks");
}

TEST_P(RoadConcurrency, CreditNoteTakenByFourClerksAtOnceIsNeverOverdrawn)
{
    // Twelve takes of 100 from a note of 1,000.
    const Tally t = clerks(4, [](int i, RoadTestWorker& w, const auto& report) {
        for (int k = 0; k < 3; ++k) {
            document(w, QStringLiteral("CN-%1-%2").arg(i).arg(k), 100, 0);
            w.data.noteNo = QStringLiteral("CN1");
            w.data.noteUsed = 100;
            report(w.Save());
        }
    });
    EXPECT_EQ(t.failed, 0) << dbErrors.join("\n").toStdString();
    EXPECT_EQ(t.done, 10);
    EXPECT_EQ(t.refused, 2);
    EXPECT_EQ(t.messages, QStringList(2, ZQRes("OPEN_AMOUNT_SHORT").arg("CN1", "0.00", "100.00")));
    EXPECT_DOUBLE_EQ(noteOpen(), 0.0);
    // Cancelled, a document gives its part back for the next one.
    RoadTestWorker w(db());
    ASSERT_TRUE(w.Cancel(scalar("SELECT MIN(DocNo) FROM TestEntryDoc")).ok());
    document(w, QStringLiteral("CN-9"), 100, 0);
    w.data.noteNo = QStringLiteral("CN1");
    w.data.noteUsed = 100;
    EXPECT_TRUE(w.Save().ok());
    expectRebuilt("after the notes");
}

TEST_P(RoadConcurrency, ChequeBalanceUsedByFourClerksAtOnceIsNeverOverdrawn)
{
    exec("INSERT INTO ZQChqIn (ChqNumber, BankCode, BankBranchCode, DocNo, SaveFrom, Amount, Balance, ChqUseStatus)"
         " VALUES ('CHQ-P', 'BBL', '', 'OLD', 2, 1000, 1000, 1)");
    const Tally t = clerks(4, [](int i, RoadTestWorker& w, const auto& report) {
        document(w, QStringLiteral("CU-%1").arg(i), 300, 0);
        w.money.MoneyList = {RoadTestCheque(QStringLiteral("CHQ-P"), 300, 1)};
        report(w.Save());
    });
    EXPECT_EQ(t.done, 3);
    EXPECT_EQ(t.refused, 1);
    EXPECT_EQ(t.failed, 0) << dbErrors.join("\n").toStdString();
    ASSERT_EQ(t.messages.size(), 1);
    EXPECT_EQ(t.messages.first(), ZQRes("CHEQUE_BALANCE_SHORT").arg("CHQ-P", "100.00", "300.00"));
    // The cheque's balance as a rebuild finds it: its amount less every use.
    EXPECT_DOUBLE_EQ(num("SELECT Balance FROM ZQChqIn WHERE ChqNumber = 'CHQ-P'"),
                     1000 - num("SELECT SUM(PayAmount) FROM ZQRecMoney WHERE RefNo = 'CHQ-P' AND PayChqState = 1"));
    EXPECT_DOUBLE_EQ(num("SELECT Balance FROM ZQChqIn WHERE ChqNumber = 'CHQ-P'"), 100.0);
    expectRebuilt("after the cheque uses");
}

TEST_P(RoadConcurrency, ClerksEditingOneDocumentEachSaveOnlyTheVersionTheyRead)
{
    {
        RoadTestWorker first(db());
        document(first, QStringLiteral("ED-1"), 100, 100);
        ASSERT_TRUE(first.Save().ok());
    }
    const int created = scalar("SELECT RowVersion FROM TestEntryDoc WHERE DocNo = 'ED-1'").toInt();
    std::atomic<int> saves{0};
    const Tally t = clerks(4, [&](int i, RoadTestWorker& w, const auto& report) {
        for (int round = 0; round < 5; ++round) {
            // What the clerk loaded: the version and the document as stored.
            int version = 0;
            {
                CQRowset rs(*w.ctx.ds);
                rs.Open(QStringLiteral("SELECT RowVersion FROM TestEntryDoc WHERE DocNo = 'ED-1'"));
                version = rs.IsEOF() ? 0 : rs.GetFieldValueInt(1);
            }
            const double amount = 100 + 10 * i + round;
            document(w, QStringLiteral("ED-1"), amount, 0);
            w.money.LoadRecMoneyList(kBFTaxKind, QStringLiteral("ED-1"));
            if (!w.money.MoneyList.isEmpty())
                w.money.MoneyList.first().PayAmount = amount;
            const ZQRoadResult r = w.Save(QStringLiteral("ED-1"), version);
            if (r.ok())
                ++saves;
            report(r);
        }
    });
    EXPECT_EQ(t.done + t.stale, 20);
    EXPECT_EQ(t.failed, 0) << dbErrors.join("\n").toStdString();
    EXPECT_GE(t.done, 5) << "each round lets one clerk through at least";
    EXPECT_EQ(scalar("SELECT RowVersion FROM TestEntryDoc WHERE DocNo = 'ED-1'").toInt(), created + saves.load());
    EXPECT_EQ(count("TestEntryDocSub", "DocNo = 'ED-1'"), 1) << "never two clerks' lines together";
    EXPECT_EQ(count("ZQRecMoney", "DocNo = 'ED-1'"), 1);
    expectRebuilt("after the edits");
}

TEST_P(RoadConcurrency, ClerksCancellingTheSameDocumentsCancelEachOnce)
{
    for (int d = 0; d < 20; ++d) {
        RoadTestWorker w(db());
        document(w, QStringLiteral("CC-%1").arg(d, 2, 10, QLatin1Char('0')), 100, 100);
        ASSERT_TRUE(w.Save().ok());
    }
    ASSERT_DOUBLE_EQ(bank(), 12000.0);
    const Tally t = clerks(4, [](int i, RoadTestWorker& w, const auto& report) {
        for (int k = 0; k < 20; ++k) {
            const int d = (k + 5 * i) % 20; // each clerk starts elsewhere
            report(w.Cancel(QStringLiteral("CC-%1").arg(d, 2, 10, QLatin1Char('0'))));
        }
    });
    EXPECT_EQ(t.done, 20);
    EXPECT_EQ(t.cancelled, 60);
    EXPECT_EQ(t.failed, 0) << dbErrors.join("\n").toStdString();
    EXPECT_EQ(count("TestEntryDoc", "IsCancel = 1"), 20);
    EXPECT_DOUBLE_EQ(bank(), 10000.0);
    EXPECT_DOUBLE_EQ(customerBalance(), 0.0);
    expectRebuilt("after the cancels");
}

TEST_P(RoadConcurrency, ClerksGivingTheSameNumbersStoreOneDocumentEach)
{
    const Tally t = clerks(4, [](int, RoadTestWorker& w, const auto& report) {
        for (int k = 1; k <= 10; ++k) {
            document(w, QStringLiteral("N%1").arg(k, 2, 10, QLatin1Char('0')), 50, 50);
            report(w.Save());
        }
    });
    EXPECT_EQ(t.done, 10);
    EXPECT_EQ(t.duplicate, 30);
    EXPECT_EQ(t.failed, 0) << dbErrors.join("\n").toStdString();
    EXPECT_EQ(count("TestEntryDoc"), 10);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT DocNo) FROM TestEntryDoc"), "10");
    EXPECT_EQ(count("ZQRecMoney"), 10) << "no money line of a refused document";
    EXPECT_DOUBLE_EQ(bank(), 10500.0);
    expectRebuilt("after the numbers");
}

TEST_P(RoadConcurrency, ChequeReceivedByFourClerksAtOnceStaysWithOne)
{
    const Tally t = clerks(4, [](int i, RoadTestWorker& w, const auto& report) {
        for (int k = 0; k < 3; ++k) {
            document(w, QStringLiteral("CQ-%1-%2").arg(i).arg(k), 500, 0);
            w.money.MoneyList = {RoadTestCheque(QStringLiteral("CHQ-%1").arg(k), 500)};
            report(w.Save());
        }
    });
    EXPECT_EQ(t.done, 3);
    EXPECT_EQ(t.refused, 9);
    EXPECT_EQ(t.failed, 0) << dbErrors.join("\n").toStdString();
    EXPECT_EQ(t.messages.count(QStringLiteral("Chq Duplicate")), 9);
    EXPECT_EQ(count("ZQChqIn"), 3);
    // Each cheque is held by the one document that stored it.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQChqIn c JOIN TestEntryDoc d ON d.DocNo = c.DocNo"), "3");
    EXPECT_EQ(count("ZQRecMoney"), 3);
    expectRebuilt("after the cheques");
}

TEST_P(RoadConcurrency, DocumentsTakingOneOrderLineNeverTakeMoreThanIsLeft)
{
    exec("INSERT INTO TestOrder (DocNo) VALUES ('SO1')");
    exec("INSERT INTO TestOrderSub (DocNo, LineNumber, ItemCode, Qty, RemainQty) VALUES ('SO1', 0, 'TV', 10, 10)");
    const Tally t = clerks(4, [](int i, RoadTestWorker& w, const auto& report) {
        document(w, QStringLiteral("TK-%1").arg(i), 400, 0);
        w.data.lines = {{QStringLiteral("TV"), 4, 400, QStringLiteral("SO1"), 0}};
        report(w.Save());
    });
    EXPECT_EQ(t.done, 2);
    EXPECT_EQ(t.refused, 2);
    EXPECT_EQ(t.failed, 0) << dbErrors.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(num("SELECT RemainQty FROM TestOrderSub WHERE DocNo = 'SO1'"), 2.0);
    // A recount from the taking lines finds the same.
    ASSERT_TRUE(ZQRecountRemain(db(), kTestOrderRule, {QStringLiteral("SO1")}));
    EXPECT_DOUBLE_EQ(num("SELECT RemainQty FROM TestOrderSub WHERE DocNo = 'SO1'"), 2.0);
    expectRebuilt("after the takes");
}

// The recount of a source's remainder on its own, as every taking form calls
// it: two units taking one dispatch-order line, the second counting while the
// first still holds its lines uncommitted, lose no take.
TEST_P(RoadConcurrency, RemainderRecountedUnderTheLinesLockLosesNoTake)
{
    exec("INSERT INTO ZQDeliveryOrder (DocNo) VALUES ('DO9')");
    exec("INSERT INTO ZQDeliveryOrderSub (DocNo, LineNumber, ItemCode, UnitCode, Qty, RemainQty)"
         " VALUES ('DO9', 0, 'TV', 'PC', 10, 10)");
    auto first = openSecond();
    auto second = openSecond();
    std::atomic<bool> firstCounted{false};
    auto take = [](CQDataSource& ds, const QString& inv, double qty) {
        const bool ok = ds.Execute(QStringLiteral("INSERT INTO ZQArInvoiceSub (DocNo, LineNumber, ItemCode, UnitCode, Qty,"
                                                  " DORefNo, DeliveryStatus, DOLineNumber) VALUES (?, 0, 'TV', 'PC', ?,"
                                                  " 'DO9', 1, 0)"),
                                   {inv, qty})
            == 1;
        UpdateRefDocRemainQty(ds, +1, kRemainDeliveryOrder, QStringLiteral("DO9"));
        return ok && !ds.UnitFailed();
    };
    bool ok1 = false, ok2 = false;
    std::thread t1([&] {
        CQUnitOfWork unit(*first);
        ok1 = take(*first, QStringLiteral("INV-A"), 6);
        firstCounted = true;
        // The second unit starts its count while this one is still open.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ok1 = unit.Commit() && ok1;
    });
    std::thread t2([&] {
        while (!firstCounted.load())
            std::this_thread::yield();
        CQUnitOfWork unit(*second);
        ok2 = take(*second, QStringLiteral("INV-B"), 3);
        ok2 = unit.Commit() && ok2;
    });
    t1.join();
    t2.join();
    EXPECT_TRUE(ok1 && ok2) << dbErrors.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(num("SELECT RemainQty FROM ZQDeliveryOrderSub WHERE DocNo = 'DO9'"), 1.0)
        << "both takes counted, neither lost";
    UpdateRefDocRemainQty(db(), +1, kRemainDeliveryOrder, QStringLiteral("DO9"));
    EXPECT_DOUBLE_EQ(num("SELECT RemainQty FROM ZQDeliveryOrderSub WHERE DocNo = 'DO9'"), 1.0);
}

TEST_P(RoadConcurrency, OneClerkCancellingTwiceTakesBackOnce)
{
    RoadTestWorker w(db());
    document(w, QStringLiteral("TW-1"), 300, 300);
    ASSERT_TRUE(w.Save().ok());
    EXPECT_EQ(w.Cancel(QStringLiteral("TW-1")).outcome, ZQRoadResult::Done);
    const ZQRoadResult again = w.Cancel(QStringLiteral("TW-1"));
    EXPECT_EQ(again.outcome, ZQRoadResult::Cancelled);
    EXPECT_EQ(again.message, ZQRes("MSG_CANNOT_CANCEL"));
    // Neither deleted nor edited once cancelled.
    EXPECT_EQ(w.Delete(QStringLiteral("TW-1")).outcome, ZQRoadResult::Cancelled);
    EXPECT_EQ(w.Save(QStringLiteral("TW-1")).outcome, ZQRoadResult::Cancelled);
    EXPECT_DOUBLE_EQ(bank(), 10000.0);
    EXPECT_DOUBLE_EQ(customerBalance(), 0.0);
    expectRebuilt("after the second cancel");
}

// Four clerks at once edit, cancel, delete and store again six documents that
// each take from one deposit, one order line and one credit note and move the
// bank book: whatever each was told, every balance ends equal to a rebuild.
TEST_P(RoadConcurrency, ClerksEditingCancellingAndDeletingTogetherLeaveEveryBalanceRebuilt)
{
    exec("INSERT INTO TestOrder (DocNo) VALUES ('SO1')");
    exec("INSERT INTO TestOrderSub (DocNo, LineNumber, ItemCode, Qty, RemainQty) VALUES ('SO1', 0, 'TV', 20, 20)");
    // The document as clerk i enters it: it takes 150 + 20i of the deposit, 2 + i%3 of
    // the order line and 120 + 20i of the note; 200 + i goes into the bank book.
    auto enter = [](RoadTestWorker& w, const QString& no, int i) {
        const double amount = 200 + i;
        document(w, no, amount, amount);
        w.data.lines = {{QStringLiteral("TV"), double(2 + i % 3), amount, QStringLiteral("SO1"), 0}};
        w.data.noteNo = QStringLiteral("CN1");
        w.data.noteUsed = 120 + 20 * i;
        const double used = 150 + 20 * i;
        w.deposits.DepositList = {_DEPOSIT_LIST(QStringLiteral("DP1"), QStringLiteral("used"), 1000, used, 0, used, 1, 1,
                                                0, 0, 0, -1, QStringLiteral("R-1"))};
    };
    // What a clerk loads: the version, and the stored rows its edit keeps.
    auto load = [](RoadTestWorker& w, const QString& no) {
        CQRowset rs(*w.ctx.ds);
        if (!rs.Open(QStringLiteral("SELECT RowVersion FROM TestEntryDoc WHERE DocNo = ?"), {no}) || rs.IsEOF())
            return -1;
        const int version = rs.GetFieldValueInt(1);
        rs.Close();
        // As a form clears itself before it shows a document.
        w.money.ClearMoneyLines();
        w.deposits.ClearDepositLines();
        w.money.LoadRecMoneyList(kBFTaxKind, no);
        w.deposits.LoadARDepositUse(no);
        return version;
    };
    {
        RoadTestWorker w(db());
        for (int d = 0; d < 4; ++d) {
            enter(w, QStringLiteral("MX-%1").arg(d), 0);
            ASSERT_TRUE(w.Save().ok());
        }
    }
    const Tally t = clerks(4, [&](int i, RoadTestWorker& w, const auto& report) {
        for (int k = 0; k < 8; ++k) {
            const QString no = QStringLiteral("MX-%1").arg((i + k) % 6);
            const int version = load(w, no);
            const int action = (i + 2 * k) % 4;
            if (version < 0 || action < 2) {
                // An edit of what the clerk loaded, or the number stored anew.
                const QList<_MONEYREC_LIST> money = w.money.MoneyList;
                const QList<_DEPOSIT_LIST> uses = w.deposits.DepositList;
                enter(w, no, i);
                if (version >= 0) {
                    if (!money.isEmpty()) {
                        w.money.MoneyList = money;
                        w.money.MoneyList.first().PayAmount = 200 + i;
                    }
                    if (!uses.isEmpty()) {
                        const double amount = w.deposits.DepositList.first().Amount;
                        w.deposits.DepositList = uses;
                        w.deposits.DepositList.first().Amount = w.deposits.DepositList.first().NetAmount = amount;
                    }
                }
                report(w.Save(version < 0 ? QString() : no, version));
            } else if (action == 2) {
                report(w.Cancel(no, version));
            } else {
                report(w.Delete(no, version));
            }
        }
    });
    EXPECT_EQ(t.failed, 0) << dbErrors.join("\n").toStdString();
    EXPECT_EQ(t.done + t.refused + t.stale + t.cancelled + t.duplicate, 32);
    EXPECT_GT(t.done, 0);
    // Each document stored once, with its own line, money and use at most.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TestEntryDocSub s LEFT JOIN TestEntryDoc d ON d.DocNo = s.DocNo"
                     " WHERE d.DocNo IS NULL"),
              "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT DocNo FROM TestEntryDocSub GROUP BY DocNo HAVING COUNT(*) > 1) x"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT DocNo FROM ZQARDepositUse GROUP BY DocNo HAVING COUNT(*) > 1) x"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT DocNo FROM ZQRecMoney GROUP BY DocNo HAVING COUNT(*) > 1) x"), "0");
    EXPECT_GE(deposit(), 0.0);
    EXPECT_GE(noteOpen(), 0.0);
    // The order line's remainder as a recount from the taking lines finds it.
    const double remain = num("SELECT RemainQty FROM TestOrderSub WHERE DocNo = 'SO1'");
    EXPECT_GE(remain, 0.0);
    ASSERT_TRUE(ZQRecountRemain(db(), kTestOrderRule, {QStringLiteral("SO1")}));
    EXPECT_DOUBLE_EQ(num("SELECT RemainQty FROM TestOrderSub WHERE DocNo = 'SO1'"), remain);
    expectRebuilt("after the mixed work");
}

// Sixteen clerks at once store and then change documents for two customers,
// each paying into two bank books, half of them naming the books the other way
// round, and each stamping its customer's row before the balances move (as a
// receipt stamps the date its customer last paid): a change moves the balance
// of the customer it had and of the one it has now. Every row a unit writes is
// taken in one order, so no two clerks ever wait for each other: the server
// finds no deadlock, and no clerk is told of a failure.
TEST_P(RoadConcurrency, SixteenClerksOnTwoBankBooksAndTwoCustomersNeverDeadlock)
{
    exec("INSERT INTO ZQBankBook (BookNo, Name, Balance) VALUES ('BK2', 'second', 10000)");
    ensure(QStringLiteral("ZQAR"), {"Code TEXT", "LastPayDate TEXT"});
    exec("INSERT INTO ZQAR (Code) VALUES ('C002')");
    exec("INSERT INTO TestEntryBalance (Code, Balance) VALUES ('C002', 0)");
    auto deadlocks = [this]() {
        if (!db().Dialect().IsPostgreSQL())
            return 0.0;
        exec("SELECT pg_stat_clear_snapshot()");
        return num("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()");
    };
    const double before = deadlocks();
    auto enter = [](RoadTestWorker& w, const QString& no, const QString& customer, int i, int k) {
        const double amount = 100 + i + k;
        document(w, no, amount, 0);
        w.data.customer = customer;
        _MONEYREC_LIST one, two;
        one.PaymentType = two.PaymentType = 3;
        one.RefNo = i % 2 ? QStringLiteral("BK2") : QStringLiteral("BK1");
        two.RefNo = i % 2 ? QStringLiteral("BK1") : QStringLiteral("BK2");
        one.PayAmount = 60;
        two.PayAmount = amount - 60;
        w.money.MoneyList = {one, two};
        // The customer's row is written early, and declared to the road.
        w.onWriteSide = [customer](ZQDocRoad& road) {
            return road.DataSource().Execute(QStringLiteral("UPDATE ZQAR SET LastPayDate = ? WHERE Code = ?"),
                                             {road.DocDate(), customer})
                >= 0;
        };
        w.declareWrites = [customer](ZQDocRoad&, QList<ZQRowLock>& rows) {
            rows.append({QStringLiteral("ZQAR"), QStringLiteral("Code"), customer});
            rows.append({QStringLiteral("TestEntryBalance"), QStringLiteral("Code"), customer});
            return true;
        };
    };
    const Tally t = clerks(16, [&](int i, RoadTestWorker& w, const auto& report) {
        for (int k = 0; k < 4; ++k) {
            const QString no = QStringLiteral("DL-%1-%2").arg(i).arg(k);
            const QString first = (i + k) % 2 ? QStringLiteral("C002") : QStringLiteral("C001");
            const QString then = (i + k) % 2 ? QStringLiteral("C001") : QStringLiteral("C002");
            enter(w, no, first, i, k);
            report(w.Save());
            // Loaded again and given to the other customer.
            w.money.ClearMoneyLines();
            w.money.LoadRecMoneyList(kBFTaxKind, no);
            const QList<_MONEYREC_LIST> stored = w.money.MoneyList;
            enter(w, no, then, i, k);
            w.money.MoneyList = stored;
            report(w.Save(no));
        }
    });
    EXPECT_EQ(t.failed, 0) << dbErrors.join("\n").toStdString();
    EXPECT_EQ(t.done, 16 * 4 * 2) << t.messages.join("\n").toStdString();
    EXPECT_EQ(deadlocks() - before, 0.0) << "deadlocks the server found";
    // Every balance as a rebuild from the stored documents finds it.
    for (const char* book : {"BK1", "BK2"})
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT Balance FROM ZQBankBook WHERE BookNo = '%1'").arg(book)),
                         ZQRound(10000 + num(QStringLiteral("SELECT COALESCE(SUM(PayAmount), 0) FROM ZQRecMoney"
                                                            " WHERE PaymentType = 3 AND RefNo = '%1'").arg(book)), 2))
            << book;
    for (const char* customer : {"C001", "C002"})
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT Balance FROM TestEntryBalance WHERE Code = '%1'").arg(customer)),
                         num(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM TestEntryDoc WHERE ArCode = '%1'").arg(customer)))
            << customer;
    EXPECT_DOUBLE_EQ(num("SELECT COALESCE(SUM(Amount), 0) FROM TestEntryDoc"), 6976.0) << "100 + i + k over every clerk i and document k";
}

ZQ_INSTANTIATE_DB_TEST(RoadConcurrency);

} // namespace
