// Deposit, bank-book, petty-cash and lot balances: applied and taken back
// exactly, and applied once however often a caller repeats itself.

#include "CZQDumpProcJob.h"
#include "CZQProcess.h"
#include "PostingFixture.h"
#include "ZQHeldRows.h"
#include "ZQPostingUtil.h"
#include "ZQUnitLocks.h"

#include <algorithm>

#include <QThread>
#include <thread>

class BalanceProcessTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The deposit documents belong to later modules; their balance column is all we need.
        ensureTable("ZQARDeposit", "DocNo TEXT, ArCode TEXT, BillBalance DOUBLE PRECISION DEFAULT 0");
        ensureTable("ZQAPDeposit", "DocNo TEXT, ApCode TEXT, BillBalance DOUBLE PRECISION DEFAULT 0");
    }

    double num(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toDouble(); }
};

// Takes one use row through apply, repeat, give-back, edit and undo, first for customers and then
// for suppliers. The amounts already taken are remembered in ZQProcessEffect, which is what makes
// a repeated call harmless.
TEST_P(BalanceProcessTest, DepositUseLowersTheDepositWithMinusOneAndGivesBackWithPlusOne)
{
    // The pointer to member lets both sides run the very same steps; only the table names and the
    // method differ.
    struct Side {
        const char* name;
        const char* deposits;
        const char* uses;
        int (CZQProcess::*process)(CQRowset*, int);
    };
    const Side sides[] = {{"customer", "ZQARDeposit", "ZQARDepositUse", &CZQProcess::ProcessARDeposit},
                          {"supplier", "ZQAPDeposit", "ZQAPDepositUse", &CZQProcess::ProcessAPDeposit}};
    for (const Side& s : sides) {
        SCOPED_TRACE(s.name);
        const QString deposits = QString::fromLatin1(s.deposits), uses = QString::fromLatin1(s.uses);
        exec(QStringLiteral("INSERT INTO %1 (DocNo, BillBalance) VALUES ('DP1', 1000), ('DP2', 400)").arg(deposits));
        exec(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, DepositNo, Amount, LineNumber) "
                            "VALUES ('INV1', '2026/01/10', 'DP1', 300.10, 0)")
                 .arg(uses));
        CZQProcess process(&db());
        // The row is opened afresh on each call because the process works from the rowset it is
        // handed: an UPDATE between two runs is seen only by a new Open.
        auto run = [&](int sign) {
            CQRowset row(&db());
            ASSERT_TRUE(row.Open(QStringLiteral("SELECT * FROM %1 WHERE DocNo = 'INV1'").arg(uses)));
            ASSERT_EQ((process.*s.process)(&row, sign), kZQProcessOk) << process.GetLastError().toStdString();
        };
        auto bal = [&](const char* dp) {
            return num(QStringLiteral("SELECT BillBalance FROM %1 WHERE DocNo = ?").arg(deposits), {dp});
        };

        run(-1);
        EXPECT_DOUBLE_EQ(bal("DP1"), 699.90) << "applying the use lowers the deposit";
        run(-1);
        EXPECT_DOUBLE_EQ(bal("DP1"), 699.90) << "applying the same use twice counts once";
        // A kind and key stored twice would come out of the inner query as one row, so a count of
        // 0 means that the second apply left no duplicate effect.
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT COUNT(*) FROM (SELECT EffectKind, EffectKey FROM ZQProcessEffect"
                                            " GROUP BY EffectKind, EffectKey HAVING COUNT(*) > 1) d")),
                         0)
            << "the use's effect written again in place of the first";

        // The save gives the stored use back, changes the row, then applies it.
        run(+1);
        // 699.90 + 300.10 = 1000: the amount given back is the one that was taken.
        EXPECT_DOUBLE_EQ(bal("DP1"), 1000);
        exec(QStringLiteral("UPDATE %1 SET DepositNo = 'DP2', Amount = 150 WHERE DocNo = 'INV1'").arg(uses));
        run(-1);
        EXPECT_DOUBLE_EQ(bal("DP1"), 1000);
        // The use now points at DP2, so 400 - 150 = 250 and DP1 is not touched.
        EXPECT_DOUBLE_EQ(bal("DP2"), 250);

        // Edited again without the give-back: the earlier effect is replaced, not doubled.
        exec(QStringLiteral("UPDATE %1 SET DepositNo = 'DP1', Amount = 100 WHERE DocNo = 'INV1'").arg(uses));
        run(-1);
        // The replacement works on both deposits: DP2 gets its 150 back (250 + 150 = 400), and DP1
        // pays the new amount (1000 - 100 = 900).
        EXPECT_DOUBLE_EQ(bal("DP1"), 900);
        EXPECT_DOUBLE_EQ(bal("DP2"), 400);

        // Undo: given back once, however often it is called.
        run(+1);
        // The first give-back returned the 100 and removed the effect, so the second finds nothing
        // to return and DP1 stays at 1000.
        run(+1);
        EXPECT_DOUBLE_EQ(bal("DP1"), 1000);
        EXPECT_DOUBLE_EQ(bal("DP2"), 400);
    }
}

// A deposit the save's unit locked at its own level is neither locked nor
// read again by its use; one locked only inside a savepoint (whose rollback
// would give the lock back) is; nothing is held past the unit. On SQLite the
// unit holds the file's write lock: nothing is read twice.
TEST_P(BalanceProcessTest, ADepositTheUnitLockedIsUsedWithoutLockingOrReadingItAgain)
{
    // Row locks with FOR UPDATE are expected on PostgreSQL only, so the expected statement counts
    // below branch on this flag.
    const bool server = db().Dialect().IsPostgreSQL();
    exec("INSERT INTO ZQARDeposit (DocNo, BillBalance) VALUES ('DP1', 1000), ('DP2', 500)");
    exec("INSERT INTO ZQARDepositUse (DocNo, DepositNo, Amount, LineNumber) VALUES ('INV1', 'DP1', 100, 0),"
         " ('INV2', 'DP2', 50, 0)");
    CZQProcess process(&db());
    // Logging starts after the use row is opened, so that SELECT is not among the statements
    // returned. The list is copied before logging is switched off, and simplified() folds line
    // breaks and runs of spaces so that the searches below match however the SQL is laid out.
    auto use = [&](const char* doc) {
        CQRowset row(&db());
        EXPECT_TRUE(row.Open(QStringLiteral("SELECT * FROM ZQARDepositUse WHERE DocNo = ?"), {QString::fromLatin1(doc)}));
        ZQLogStatements(db(), true);
        EXPECT_EQ(process.ProcessARDeposit(&row, -1), kZQProcessOk) << doc;
        QStringList sent;
        for (const ZQLoggedStatement& s : ZQLoggedStatements(db()))
            sent << s.sql.simplified();
        ZQLogStatements(db(), false);
        return sent;
    };
    // Counts the statements that contain a piece of text. Inside this test it hides the fixture's
    // count(), which counts the rows of a table.
    auto count = [](const QStringList& sent, const char* what) {
        return int(std::count_if(sent.cbegin(), sent.cend(), [&](const QString& s) { return s.contains(QLatin1String(what)); }));
    };
    {
        CQUnitOfWork unit(db());
        ASSERT_TRUE(unit.IsOpen());
        ASSERT_TRUE(ZQLockRows(db(), QStringLiteral("ZQARDeposit"), QStringLiteral("DocNo"), {QStringLiteral("DP1")}));
        {
            // A transaction started inside an open unit is the savepoint case: DP2 is locked in
            // it, and although it commits, the unit must not count that lock as its own.
            CQTransaction inner(db());
            ASSERT_TRUE(inner.StartTransaction());
            ASSERT_TRUE(ZQLockRows(db(), QStringLiteral("ZQARDeposit"), QStringLiteral("DocNo"), {QStringLiteral("DP2")}));
            ASSERT_TRUE(inner.Commit());
        }
        // On SQLite the answer is false even for DP1, since no row lock was taken there.
        EXPECT_EQ(ZQUnitHoldsLocks(db(), QStringLiteral("ZQARDeposit"), QStringLiteral("DocNo"), {QStringLiteral("DP1")}), server);
        EXPECT_FALSE(ZQUnitHoldsLocks(db(), QStringLiteral("ZQARDeposit"), QStringLiteral("DocNo"), {QStringLiteral("DP2")}));
        const QStringList first = use("INV1");
        EXPECT_EQ(count(first, "FOR UPDATE"), 0) << first.join('\n').toStdString();
        // The deposit's balance read once, by the check that the use is
        // covered, in the same statement as the use's earlier effect.
        EXPECT_EQ(count(first, "SELECT TargetKey, Amount FROM ZQProcessEffect"), 0) << first.join('\n').toStdString();
        EXPECT_EQ(count(first, "LEFT JOIN ZQProcessEffect"), 1) << first.join('\n').toStdString();
        EXPECT_EQ(count(first, "FROM ZQARDeposit WHERE"), 1) << first.join('\n').toStdString();
        // No effect of the use was found under the lock: none is taken out before it is written.
        EXPECT_EQ(count(first, "DELETE FROM ZQProcessEffect"), 0) << first.join('\n').toStdString();
        // DP2 was locked only inside the inner transaction, so on PostgreSQL its use has to lock
        // it again with one FOR UPDATE.
        const QStringList second = use("INV2");
        EXPECT_EQ(count(second, "FOR UPDATE"), server ? 1 : 0) << second.join('\n').toStdString();
        // Not held on the server: its effect read before the lock and again under it.
        EXPECT_EQ(count(second, "SELECT TargetKey, Amount FROM ZQProcessEffect"), server ? 2 : 0);
        EXPECT_EQ(count(second, "LEFT JOIN ZQProcessEffect"), server ? 0 : 1);
        ASSERT_TRUE(unit.Commit());
    }
    // Asked once with no unit open and once in a fresh unit, because a list of locks left over
    // from the committed unit would let the next one skip a lock it needs.
    EXPECT_FALSE(ZQUnitHoldsLocks(db(), QStringLiteral("ZQARDeposit"), QStringLiteral("DocNo"), {QStringLiteral("DP1")}));
    {
        CQUnitOfWork next(db());
        EXPECT_FALSE(ZQUnitHoldsLocks(db(), QStringLiteral("ZQARDeposit"), QStringLiteral("DocNo"), {QStringLiteral("DP1")}))
            << "the locks of the unit before";
    }
    // 1000 - 100 = 900 and 500 - 50 = 450: leaving out locks and reads must not change the result.
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP1'"), 900);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQARDeposit WHERE DocNo = 'DP2'"), 450);
}

TEST_P(BalanceProcessTest, DepositUseOfAMissingDepositFailsAndChangesNothing)
{
    exec("INSERT INTO ZQARDeposit (DocNo, BillBalance) VALUES ('DP1', 1000)");
    exec("INSERT INTO ZQARDepositUse (DocNo, DepositNo, Amount) VALUES ('INV1', 'NOPE', 50)");
    CZQProcess process(&db());
    CQRowset row(&db());
    ASSERT_TRUE(row.Open(QStringLiteral("SELECT * FROM ZQARDepositUse")));
    TRACEERR_OFF;
    EXPECT_EQ(process.ProcessARDeposit(&row, -1), kZQProcessFailed);
    TRACEERR_ON;
    // An effect row left behind for the failed use would be given back later, although no deposit
    // was ever lowered.
    EXPECT_EQ(count("ZQProcessEffect"), 0);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQARDeposit"), 1000);
}

// A shortage has its own result, kZQProcessShort, apart from kZQProcessFailed, and the process
// then tells which deposit was short and what it still held.
TEST_P(BalanceProcessTest, DepositUseBeyondWhatIsLeftIsRefusedAndChangesNothing)
{
    exec("INSERT INTO ZQARDeposit (DocNo, BillBalance) VALUES ('DP1', 500)");
    exec("INSERT INTO ZQARDepositUse (DocNo, DepositNo, Amount, LineNumber) VALUES ('INV1', 'DP1', 300, 0),"
         " ('INV2', 'DP1', 300, 0)");
    CZQProcess process(&db());
    auto use = [&](const char* doc) {
        CQRowset row(&db());
        EXPECT_TRUE(row.Open(QStringLiteral("SELECT * FROM ZQARDepositUse WHERE DocNo = ?"), {QString::fromLatin1(doc)}));
        return process.ProcessARDeposit(&row, -1);
    };
    ASSERT_EQ(use("INV1"), kZQProcessOk);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQARDeposit"), 200);
    // INV1 left 500 - 300 = 200, which does not cover another 300.
    EXPECT_EQ(use("INV2"), kZQProcessShort);
    EXPECT_EQ(process.ShortKey(), "DP1");
    EXPECT_DOUBLE_EQ(process.ShortBalance(), 200);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQARDeposit"), 200) << "a refused use takes nothing";
    // The one effect is that of INV1; the refused INV2 must leave none.
    EXPECT_EQ(count("ZQProcessEffect"), 1);
    // A use applied again counts what it held itself as left: 200 + 300 may be used.
    exec("UPDATE ZQARDepositUse SET Amount = 500 WHERE DocNo = 'INV1'");
    EXPECT_EQ(use("INV1"), kZQProcessOk);
    EXPECT_DOUBLE_EQ(num("SELECT BillBalance FROM ZQARDeposit"), 0);
}

// Registers a document kind made up for this test and checks the three signs: +1 applies, -1 takes
// back, and -2 takes back and also runs clearResidual.
TEST_P(BalanceProcessTest, DocumentEffectOfAKindIsAppliedTakenBackAndCleared)
{
    ensureTable("TestBalDoc", "DocNo TEXT, Code TEXT, Amount DOUBLE PRECISION, Residual DOUBLE PRECISION DEFAULT 0");
    ensureTable("TestBal", "Code TEXT, Balance DOUBLE PRECISION DEFAULT 0");
    exec("INSERT INTO TestBal (Code, Balance) VALUES ('A', 0), ('B', 0)");
    exec("INSERT INTO TestBalDoc (DocNo, Code, Amount, Residual) VALUES ('D1', 'A', 100.25, 7)");
    ZQDocumentEffect effect;
    // Lists what the document moves when it is applied; taking back is left to the process, so no
    // sign is handled here. GetFieldValue counts columns from 1, so 1 is Code and 2 is Amount.
    // Returning false reports that the document could not be read.
    effect.moves = [](CQDataSource& ds, const QString& no, QList<ZQBalanceMove>& moves) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT Code, Amount FROM TestBalDoc WHERE DocNo = ?"), {no}))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            moves.append({"TestBal", "Code", "Balance", rs.GetFieldValue(1), rs.GetFieldValueDouble(2)});
            // A second move onto another row for every line shows that the moves of one document
            // stand or fall together.
            moves.append({"TestBal", "Code", "Balance", "B", -1});
        }
        return true;
    };
    // Must touch exactly one row: a document that is missing, or stored twice, counts as a
    // failure.
    effect.clearResidual = [](CQDataSource& ds, const QString& no) {
        return ds.Execute(QStringLiteral("UPDATE TestBalDoc SET Residual = 0 WHERE DocNo = ?"), {no}) == 1;
    };
    // Registered in lower case and called below as "TESTBAL" and "TestBal": the kind is matched
    // without regard to case.
    CZQProcess::RegisterDocumentEffect("testbal", effect);
    CZQProcess process(&db());
    auto bal = [&](const char* c) { return num("SELECT Balance FROM TestBal WHERE Code = ?", {QString::fromLatin1(c)}); };
    ASSERT_EQ(process.ProcessDocument("TESTBAL", "D1", +1), kZQProcessOk) << process.GetLastError().toStdString();
    EXPECT_DOUBLE_EQ(bal("A"), 100.25);
    EXPECT_DOUBLE_EQ(bal("B"), -1);
    ASSERT_EQ(process.ProcessDocument("TestBal", "D1", -1), kZQProcessOk);
    // 100.25 - 100.25 = 0, and B goes from -1 back to 0. The residual of 7 stays, as a plain
    // take-back does not clear it.
    EXPECT_DOUBLE_EQ(bal("A"), 0);
    EXPECT_DOUBLE_EQ(bal("B"), 0);
    EXPECT_EQ(scalar("SELECT Residual FROM TestBalDoc"), "7");
    ASSERT_EQ(process.ProcessDocument("TestBal", "D1", +1), kZQProcessOk);
    ASSERT_EQ(process.ProcessDocument("TestBal", "D1", -2), kZQProcessOk);
    EXPECT_DOUBLE_EQ(bal("A"), 0);
    EXPECT_EQ(scalar("SELECT Residual FROM TestBalDoc"), "0") << "a cancel clears what is left over";
    // A move onto a missing balance row fails and changes nothing.
    exec("UPDATE TestBalDoc SET Code = 'NOPE'");
    TRACEERR_OFF;
    // The first move names a row that does not exist, so the -1 for B from the same document must
    // not remain either.
    EXPECT_EQ(process.ProcessDocument("TestBal", "D1", +1), kZQProcessFailed);
    TRACEERR_ON;
    EXPECT_DOUBLE_EQ(bal("B"), 0);
    EXPECT_EQ(process.ProcessDocument("NoSuchKind", "D1", +1), kZQProcessNotAvailable);
    // Registering an empty effect takes the kind out again. The registration is static and would
    // otherwise outlive this test.
    CZQProcess::RegisterDocumentEffect("TestBal", {});
    EXPECT_FALSE(CZQProcess::HasDocumentEffect("TestBal"));
}

// A customer's debt and the credit it uses up are two columns of one row: the
// moves of one row that follow each other are read and written together (one
// read, one write), a row kept twice under its key
// moves both, a take between them is still checked alone; taken back, every
// column is where it was. What the work read or wrote of a row is not read
// again; on PostgreSQL the figures come with the rows' locking read.
TEST_P(BalanceProcessTest, DocumentMovesOfOneRowAreReadAndWrittenTogether)
{
    ensureTable("TestRowDoc", "DocNo TEXT, Line INTEGER, Code TEXT, Col TEXT, Amount DOUBLE PRECISION, Floored INTEGER");
    // Code has no unique constraint, which is what allows the key 'TWICE' to stand for two rows.
    ensureTable("TestRow", "Code TEXT, Debt DOUBLE PRECISION DEFAULT 0, CreditLeft DOUBLE PRECISION DEFAULT 0");
    exec("INSERT INTO TestRow (Code, Debt, CreditLeft) VALUES ('C1', 10, 1000), ('C2', 0, 50), ('TWICE', 1, 1), ('TWICE', 2, 2)");
    ZQDocumentEffect effect;
    effect.moves = [](CQDataSource& ds, const QString& no, QList<ZQBalanceMove>& moves) {
        CQRowset rs(ds);
        // The order by Line matters: only moves that follow each other in the list are joined, so
        // another order would change the counts of reads and writes. Floored becomes the last
        // member of the move and asks for the check that enough is left.
        if (!rs.Open(QStringLiteral("SELECT Code, Col, Amount, Floored FROM TestRowDoc WHERE DocNo = ? ORDER BY Line"), {no}))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            moves.append({"TestRow", "Code", rs.GetFieldValue(2), rs.GetFieldValue(1), rs.GetFieldValueDouble(3), rs.GetFieldValueInt(4) == 1});
        return true;
    };
    CZQProcess::RegisterDocumentEffect("TestRow", effect);
    struct Move {
        const char* code;
        const char* column;
        double amount;
        bool floor;
    };
    // Each case gives the moves in order, the state of all rows afterwards and the number of
    // statements allowed. With C2 between two moves of C1 nothing can be joined, which makes three
    // writes instead of one.
    struct Case {
        const char* name;
        QList<Move> moves;
        const char* after; // every row's Debt/CreditLeft once applied
        int reads, readsPg, writes; // of TestRow (reads beside the locking read, on SQLite and on PostgreSQL)
    } cases[] = {
        {"debt and credit of one customer", {{"C1", "Debt", 250.25, false}, {"C1", "CreditLeft", -250.25, false}},
         "C1 260.25/749.75 C2 0/50 TWICE 1/1 TWICE 2/2", 1, 0, 1},
        {"one column twice", {{"C1", "Debt", 1.5, false}, {"C1", "Debt", 1.5, false}, {"C1", "CreditLeft", -3, false}},
         "C1 13/997 C2 0/50 TWICE 1/1 TWICE 2/2", 1, 0, 1},
        // C1 written first is known when its credit moves.
        {"another customer between", {{"C1", "Debt", 5, false}, {"C2", "Debt", 5, false}, {"C1", "CreditLeft", -5, false}},
         "C1 15/995 C2 5/50 TWICE 1/1 TWICE 2/2", 3, 0, 3},
        // The take's check reads what it moves: the move reads it no more.
        {"a take checked alone", {{"C2", "Debt", 20, false}, {"C2", "CreditLeft", -20, true}, {"C2", "Debt", 1, false}},
         "C1 10/1000 C2 21/30 TWICE 1/1 TWICE 2/2", 3, 0, 3},
        {"a key of two rows", {{"TWICE", "Debt", 3, false}, {"TWICE", "CreditLeft", -1, false}},
         "C1 10/1000 C2 0/50 TWICE 4/0 TWICE 5/1", 1, 0, 1},
    };
    // Puts the whole table into one line of text, so that a row which should not have moved is
    // compared as well. Sorting by Debt after Code keeps the two TWICE rows in a fixed order.
    const auto rows = [&] {
        QStringList out;
        CQRowset rs(&db());
        if (!rs.Open(QStringLiteral("SELECT Code, Debt, CreditLeft FROM TestRow ORDER BY Code, Debt")))
            return QStringLiteral("cannot read");
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2/%3").arg(rs.GetFieldValue(1)).arg(rs.GetFieldValueDouble(2)).arg(rs.GetFieldValueDouble(3));
        return out.join(QLatin1Char(' '));
    };
    // Taken once before the loop: each case is taken back and compared with this text, so the next
    // one starts from the same figures.
    const QString before = rows();
    CZQProcess process(&db());
    int doc = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A number of its own for each case keeps its lines and effects apart from those of the
        // case before.
        const QString no = QStringLiteral("D%1").arg(++doc);
        int line = 0;
        for (const Move& m : c.moves)
            exec(QStringLiteral("INSERT INTO TestRowDoc (DocNo, Line, Code, Col, Amount, Floored) VALUES (?, ?, ?, ?, ?, ?)"),
                 {no, line++, QString::fromLatin1(m.code), QString::fromLatin1(m.column), m.amount, m.floor ? 1 : 0});
        ZQLogStatements(db(), true);
        ASSERT_EQ(process.ProcessDocument("TestRow", no, +1), kZQProcessOk) << process.GetLastError().toStdString();
        int reads = 0, writes = 0;
        for (const ZQLoggedStatement& s : ZQLoggedStatements(db())) {
            const QString sql = s.sql.simplified();
            // Adds 1 for each match. The word WHERE right after the table name keeps reads of
            // TestRowDoc out of the count, and locking reads are left out because the expected
            // figures do not include them.
            reads += sql.startsWith("SELECT") && sql.contains("FROM TestRow WHERE") && !sql.contains("FOR UPDATE");
            writes += sql.startsWith("UPDATE TestRow ");
        }
        ZQLogStatements(db(), false);
        // For the first case C1 goes from 10/1000 to 10 + 250.25 = 260.25 and 1000 - 250.25 =
        // 749.75. For the key of two rows both get +3 and -1: 1/1 becomes 4/0 and 2/2 becomes 5/1.
        EXPECT_EQ(rows(), QString::fromLatin1(c.after));
        EXPECT_EQ(reads, db().Dialect().IsPostgreSQL() ? c.readsPg : c.reads);
        EXPECT_EQ(writes, c.writes);
        ASSERT_EQ(process.ProcessDocument("TestRow", no, -1), kZQProcessOk);
        EXPECT_EQ(rows(), before) << "taken back";
    }
    CZQProcess::RegisterDocumentEffect("TestRow", {});
}

// Uses moves with a floor: each take is checked against what is left at that point, earlier takes
// of the same document included, and one refusal undoes the whole document.
TEST_P(BalanceProcessTest, DocumentTakingMoreThanIsLeftOpenIsRefusedAndChangesNothing)
{
    ensureTable("TestTakeDoc", "DocNo TEXT, NoteNo TEXT, Used DOUBLE PRECISION, Used2 DOUBLE PRECISION DEFAULT 0");
    ensureTable("TestTakeNote", "DocNo TEXT, OpenAmount DOUBLE PRECISION DEFAULT 0");
    exec("INSERT INTO TestTakeNote (DocNo, OpenAmount) VALUES ('N1', 500), ('N2', 50)");
    ZQDocumentEffect effect;
    // A document takes Used of its note and Used2 of the same note again, then 10 of N2.
    effect.moves = [](CQDataSource& ds, const QString& no, QList<ZQBalanceMove>& moves) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT NoteNo, Used, Used2 FROM TestTakeDoc WHERE DocNo = ?"), {no}))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            // The amounts are negated because a take lowers the note; the closing true turns on
            // the check against the open amount.
            moves.append({"TestTakeNote", "DocNo", "OpenAmount", rs.GetFieldValue(1), -rs.GetFieldValueDouble(2), true});
            moves.append({"TestTakeNote", "DocNo", "OpenAmount", rs.GetFieldValue(1), -rs.GetFieldValueDouble(3), true});
            moves.append({"TestTakeNote", "DocNo", "OpenAmount", "N2", -10, true});
        }
        return true;
    };
    CZQProcess::RegisterDocumentEffect("TestTake", effect);
    CZQProcess process(&db());
    auto open = [&](const char* n) {
        return num("SELECT OpenAmount FROM TestTakeNote WHERE DocNo = ?", {QString::fromLatin1(n)});
    };
    exec("INSERT INTO TestTakeDoc (DocNo, NoteNo, Used) VALUES ('D1', 'N1', 300)");
    ASSERT_EQ(process.ProcessDocument("TestTake", "D1", +1), kZQProcessOk) << process.GetLastError().toStdString();
    // 500 - 300 = 200 is left on N1, and N2 went from 50 to 40. The cases below start from these
    // two figures.
    ASSERT_DOUBLE_EQ(open("N1"), 200);

    struct Case {
        const char* name;
        double used, used2;
        int rc;
        const char* shortKey;
        double shortBalance, shortAmount;
        double n1, n2; // after
    };
    // In the second case the first take fits and would leave 200 - 150 = 50, so the second take of
    // 60 is refused with a short balance of 50, while the stored 200 stays. In the third, 150 + 50
    // uses up the 200 exactly and N2 drops to 40 - 10 = 30.
    const Case cases[] = {
        {"more than is left", 200.01, 0, kZQProcessShort, "N1", 200, 200.01, 200, 40},
        {"two takes of one note together more than is left", 150, 60, kZQProcessShort, "N1", 50, 60, 200, 40},
        {"exactly what is left", 150, 50, kZQProcessOk, "", 0, 0, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three cases share the number D2. That works because the first two are refused and
        // leave no effect, so the last one is applied as if for the first time.
        exec("DELETE FROM TestTakeDoc WHERE DocNo = 'D2'");
        exec("INSERT INTO TestTakeDoc (DocNo, NoteNo, Used, Used2) VALUES ('D2', 'N1', ?, ?)", {c.used, c.used2});
        TRACEERR_OFF;
        EXPECT_EQ(process.ProcessDocument("TestTake", "D2", +1), c.rc) << process.GetLastError().toStdString();
        TRACEERR_ON;
        if (c.rc == kZQProcessShort) {
            EXPECT_EQ(process.ShortKey(), QString::fromLatin1(c.shortKey));
            EXPECT_DOUBLE_EQ(process.ShortBalance(), c.shortBalance);
            EXPECT_DOUBLE_EQ(process.ShortAmount(), c.shortAmount);
        }
        EXPECT_DOUBLE_EQ(open("N1"), c.n1) << "a refused take changes nothing";
        EXPECT_DOUBLE_EQ(open("N2"), c.n2);
    }
    // Taking back is never refused, and what it gives back may be taken again.
    ASSERT_EQ(process.ProcessDocument("TestTake", "D1", -1), kZQProcessOk);
    // D2 has used N1 up, so the balance is just the 300 that D1 gives back; N2 rises from 30 to 40
    // with it.
    EXPECT_DOUBLE_EQ(open("N1"), 300);
    exec("UPDATE TestTakeDoc SET Used = 290 WHERE DocNo = 'D1'");
    ASSERT_EQ(process.ProcessDocument("TestTake", "D1", +1), kZQProcessOk);
    // 300 - 290 = 10, and N2 pays its 10 again: 40 - 10 = 30.
    EXPECT_DOUBLE_EQ(open("N1"), 10);
    EXPECT_DOUBLE_EQ(open("N2"), 30);
    CZQProcess::RegisterDocumentEffect("TestTake", {});
}

// Covers two ways to move a book: ProcessBankBook has no key and moves the balance at each call,
// while ApplyBankBook and TakeBackBankBook work under an effect key and count once.
TEST_P(BalanceProcessTest, BankBookMovesExactlyAndKeyedEffectsApplyOnce)
{
    exec("INSERT INTO ZQBankBook (BookNo, Name, Balance) VALUES ('B1', 'Current', 1000), ('B2', 'Savings', 0)");
    CZQProcess process(&db());
    auto bal = [&](const char* book) { return num("SELECT Balance FROM ZQBankBook WHERE BookNo = ?", {book}); };

    // A deposit document re-saved as the bank forms do: old amount out, new in.
    ASSERT_EQ(process.ProcessBankBook("B1", 0.1, 1.0, +1), kZQProcessOk);
    ASSERT_EQ(process.ProcessBankBook("B1", 0.2, 1.0, +1), kZQProcessOk);
    ASSERT_EQ(process.ProcessBankBook("B1", 0.3, 1.0, -1), kZQProcessOk);
    // In binary floating point 0.1 + 0.2 - 0.3 is not exactly 0, so the exact comparison, in place
    // of EXPECT_DOUBLE_EQ, would show a remainder left in the stored balance.
    EXPECT_EQ(scalar("SELECT Balance FROM ZQBankBook WHERE BookNo = 'B1'").toDouble(), 1000.0) << "to the satang";

    // The steps build on each other, so their order must be kept; b1 and b2 are the balances of
    // both books after the step.
    struct Step {
        const char* what;
        int kind; // 0 apply, 1 take back
        const char* book;
        double amount;
        int sign;
        double b1, b2;
    };
    // 1000 - 250.55 = 749.45, and the repeat changes nothing. Moving to B2 gives B1 its 250.55
    // back and takes it from B2, which may go below zero: 0 - 250.55 = -250.55.
    const Step steps[] = {
        {"withdrawal applied", 0, "B1", 250.55, -1, 749.45, 0},
        {"applied again", 0, "B1", 250.55, -1, 749.45, 0},
        {"moved to another book", 0, "B2", 250.55, -1, 1000, -250.55},
        {"taken back", 1, "", 0, 0, 1000, 0},
        {"taken back again", 1, "", 0, 0, 1000, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // All steps use one key, which is why a new book replaces the earlier move. Taking back
        // needs no book or amount, since both come from the stored effect.
        const int rc = s.kind == 0 ? process.ApplyBankBook("CashBankOut:CB01", s.book, s.amount, s.sign)
                                   : process.TakeBackBankBook("CashBankOut:CB01");
        ASSERT_EQ(rc, kZQProcessOk) << process.GetLastError().toStdString();
        EXPECT_DOUBLE_EQ(bal("B1"), s.b1);
        EXPECT_DOUBLE_EQ(bal("B2"), s.b2);
    }

    TRACEERR_OFF;
    EXPECT_EQ(process.ProcessBankBook("NOBOOK", 10, 1.0, +1), kZQProcessFailed) << "an unknown book is no success";
    // A sign of 2 is refused instead of being used as a factor; the balance checked below would
    // otherwise be off by 20.
    EXPECT_EQ(process.ProcessBankBook("B1", 10, 1.0, 2), kZQProcessFailed);
    TRACEERR_ON;
    EXPECT_DOUBLE_EQ(bal("B1"), 1000);
}

// The process does not commit on its own while the caller has a unit open: a balance with a key, a
// balance without one and the effect row all go when the unit is rolled back.
TEST_P(BalanceProcessTest, MovesBelongToTheCallersUnitOfWork)
{
    exec("INSERT INTO ZQBankBook (BookNo, Balance) VALUES ('B1', 100)");
    exec("INSERT INTO ZQPettyCash (Code, Balance) VALUES ('PC1', 50)");
    {
        CQUnitOfWork unit(db());
        CZQProcess process(&db());
        ASSERT_EQ(process.ApplyBankBook("Receipt:R1:0", "B1", 40, +1), kZQProcessOk);
        ASSERT_EQ(process.ProcessPettyCash("PC1", 20, -1), kZQProcessOk);
        // Read on the same connection before the rollback: 100 + 40 = 140 shows that the move had
        // really been written.
        EXPECT_DOUBLE_EQ(scalar("SELECT Balance FROM ZQBankBook").toDouble(), 140);
        unit.Rollback();
    }
    EXPECT_DOUBLE_EQ(scalar("SELECT Balance FROM ZQBankBook").toDouble(), 100);
    EXPECT_DOUBLE_EQ(scalar("SELECT Balance FROM ZQPettyCash").toDouble(), 50);
    // The effect must vanish together with the balance; if it stayed, a later apply under the same
    // key would be taken for a repeat and move nothing.
    EXPECT_EQ(count("ZQProcessEffect"), 0);
}

TEST_P(BalanceProcessTest, CustomerAndSupplierRecalculationSayTheyAreNotAvailableWithoutTheirTables)
{
    exec("DROP TABLE ZQARPeriodState");
    exec("DROP TABLE ZQAPPeriodState");
    CZQProcess process(&db());
    // Without the period tables the answer is kZQProcessNotAvailable, not a failure and not a
    // success, for empty codes as well as for a range.
    EXPECT_EQ(process.arRecalculate("", "", 1, 1), kZQProcessNotAvailable);
    EXPECT_EQ(process.apRecalculate("A", "Z", 0, 1), kZQProcessNotAvailable);
    EXPECT_FALSE(process.GetLastError().isEmpty());
}

TEST_P(BalanceProcessTest, LotOutTakesFromTheLotAndGivesBackExactly)
{
    // The inserts below leave RowOrder out, so the database has to hand it out; its ascending
    // order is the receipt order in which the lot is used up.
    ensureTable("ZQLotMaster",
                "RowOrder INTEGER PRIMARY KEY, ItemCode TEXT, LotNumber TEXT, Qty DOUBLE PRECISION, "
                "BalQty DOUBLE PRECISION, BalAmount DOUBLE PRECISION, BalQtyPeriod1 DOUBLE PRECISION, "
                "BalQtyPeriod2 DOUBLE PRECISION, BalQtyPeriod13 DOUBLE PRECISION");
    // One lot received by two document lines, 10 each at 10.00.
    for (int i = 0; i < 2; ++i)
        exec("INSERT INTO ZQLotMaster (ItemCode, LotNumber, Qty, BalQty, BalAmount, BalQtyPeriod1, BalQtyPeriod2, "
             "BalQtyPeriod13) VALUES ('IT1', 'L01', 10, 10, 100, 10, 10, 10)");
    // Has the same lot number under another item, so matching by LotNumber alone would show up as
    // a change here.
    exec("INSERT INTO ZQLotMaster (ItemCode, LotNumber, Qty, BalQty, BalAmount) VALUES ('IT2', 'L01', 5, 5, 50)");

    // Gives one part per receipt line, as quantity, amount and the periods 1/2/13, so that a
    // single comparison covers the balances and their spread over the periods.
    auto lot = [&]() {
        CQRowset rs(&db());
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT BalQty, BalAmount, BalQtyPeriod1, BalQtyPeriod2, BalQtyPeriod13 "
                                           "FROM ZQLotMaster WHERE ItemCode = 'IT1' ORDER BY RowOrder")));
        QStringList out;
        for (; !rs.IsEOF(); rs.FetchRow())
            out << QStringLiteral("%1 %2 %3/%4/%5")
                       .arg(rs.GetFieldValueDouble(QStringLiteral("BalQty"), 4))
                       .arg(rs.GetFieldValueDouble(QStringLiteral("BalAmount"), 2))
                       .arg(rs.GetFieldValueDouble(QStringLiteral("BalQtyPeriod1"), 4))
                       .arg(rs.GetFieldValueDouble(QStringLiteral("BalQtyPeriod2"), 4))
                       .arg(rs.GetFieldValueDouble(QStringLiteral("BalQtyPeriod13"), 4));
        return out.join(QStringLiteral(" | "));
    };
    const QString start = lot();

    CZQDumpProcJob job(&db());
    // Here +1 takes out of the lot and -1 gives back, the reverse of the deposit and petty-cash
    // calls.
    job.m_Sign = 1;
    job.m_DocDate = "2026/02/10"; // period 2
    job.m_LotQty = 15;
    job.m_CostOfLot = 150;
    job.m_ItemCode = "IT1";
    ASSERT_EQ(job.UpdateLotOut("L01"), 1) << job.GetLastError().toStdString();
    // The 15 use up the first line (10 pieces, 100) and take 5 pieces and 50 from the second.
    // Period 1 lies before the document and keeps 10, while periods 2 and 13 fall by 10 and by 5.
    EXPECT_EQ(lot(), "0 0 10/0/0 | 5 50 10/5/5") << "taken in receipt order, from the document's period on";
    EXPECT_EQ(scalar("SELECT BalQty FROM ZQLotMaster WHERE ItemCode = 'IT2'").toDouble(), 5) << "another item's lot";

    job.m_Sign = -1;
    ASSERT_EQ(job.UpdateLotOut("L01"), 1);
    // The same quantity and cost with the sign turned must restore both lines and all periods, not
    // just the total.
    EXPECT_EQ(lot(), start);

    TRACEERR_OFF;
    job.m_ItemCode = "NOITEM";
    // An item without such a lot gives 0, where the calls that worked gave 1.
    EXPECT_EQ(job.UpdateLotOut("L01"), 0);
    TRACEERR_ON;
}

// Two connections move one book at the same time. The second must wait for the first one's commit
// and then start from the new balance, otherwise one of the moves is overwritten.
TEST_P(BalanceProcessTest, ConcurrentMovesOfOneBookAreNotLost)
{
    if (!isPg())
        GTEST_SKIP() << "row locks are the server's; a SQLite writer holds the whole file";
    exec("INSERT INTO ZQBankBook (BookNo, Balance) VALUES ('B1', 100)");
    // Stays open on purpose until the other user has been seen waiting; its move below holds the
    // row.
    CQUnitOfWork first(db());
    CZQProcess mine(&db());
    ASSERT_EQ(mine.ProcessBankBook("B1", 10, 1.0, +1), kZQProcessOk);

    // Another user moves the same book while this unit still holds it.
    std::unique_ptr<CQDataSource> other = openSecond();
    ASSERT_TRUE(other->IsConnect());
    // Written by the thread and read only after join(), so it needs no lock of its own.
    int otherResult = -1;
    std::thread user([&] {
        // The other user's move has a unit on its own connection, since a row lock held by one
        // connection does not make that same connection wait.
        CQUnitOfWork second(*other);
        CZQProcess theirs(other.get());
        otherResult = theirs.ProcessBankBook("B1", 5, 1.0, +1);
        second.Commit();
    });
    // Wait until the other user is blocked on the row (it must read after this unit commits).
    auto probe = openSecond();
    bool waiting = false;
    // Looks up to 200 times with pauses of 20 ms, so about four seconds at the least before it
    // gives up. The result is checked only after the join, so the thread is finished even when no
    // waiting was seen.
    for (int i = 0; i < 200 && !waiting; ++i) {
        CQRowset rs(probe.get());
        waiting = rs.Open(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")) && rs.GetFieldValueInt(1) > 0;
        if (!waiting)
            QThread::msleep(20);
    }
    // Must come before join(): the thread waits for this row, so joining first would block both
    // for good.
    EXPECT_TRUE(first.Commit());
    user.join();
    EXPECT_TRUE(waiting) << "the second move did not wait for the row";
    EXPECT_EQ(otherResult, kZQProcessOk);
    // 100 + 10 + 5 = 115. Had the second move started from the old 100, the book would end at 105.
    EXPECT_DOUBLE_EQ(num("SELECT Balance FROM ZQBankBook WHERE BookNo = 'B1'"), 115);
}

ZQ_INSTANTIATE_DB_TEST(BalanceProcessTest);
