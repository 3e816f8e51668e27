// Posting a saved document: at once through the routine of its GL group, or
// into the posting queue; never dropped, never reported posted when it was not.

#include "CGLTLSProcess.h"
#include "PostingFixture.h"
#include "ZQLedgerCheck.h"
#include "ZQTexts.h"
#include "ZQVoucherBuilder.h"

#include <QDeadlineTimer>
#include <atomic>
#include <thread>

namespace {

// Installs a posting routine for the length of a test.
class RoutineGuard {
public:
    // Registration is static, so the routine is visible to each CGLTLSProcess made while the guard
    // lives, not to one object. Declare the counter a routine writes to before its guard: locals
    // die in reverse order, so the routine is gone before the counter is.
    RoutineGuard(int n, CGLTLSProcess::Routine r) : m_n(n) { CGLTLSProcess::RegisterRoutine(n, std::move(r)); }
    // An empty routine clears the slot; whatever was registered under the number earlier is not
    // put back, so two guards for one number must not overlap. Tests that expect a group without a
    // routine rely on this clearing.
    ~RoutineGuard() { CGLTLSProcess::RegisterRoutine(m_n, {}); }

private:
    int m_n;
};

} // namespace

class GLPostingTest : public PostingFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because ensureTable needs its database. A skip or fatal
        // failure in there returns from the base function alone, so it has to be asked for here
        // before going on.
        PostingFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ensureTable("zqarinvoice", "DocNo TEXT, GLStartPosting INTEGER DEFAULT 0");
    }

    // Sets the four fields that the tests here vary. The default date is already in the database's
    // form; tests of date conversion pass their own text.
    void header(CGLTLSProcess& gl, const QString& docNo, int source, int group, const QString& date = "2026/01/15")
    {
        gl.m_DocNo = docNo;
        gl.m_DocDate = date;
        gl.m_Source = source;
        gl.m_GLGroup = group;
    }

    // A routine that writes a two-line confirmed voucher for the header's document.
    CGLTLSProcess::Routine voucherRoutine(int* calls, int result = 1)
    {
        // The result is handed back after both lines are written, so a result of 0 stands for a
        // routine that fails with its work half done, not one that never began. The counter is
        // held by pointer and must outlive the routine.
        return [this, calls, result](CGLTLSProcess& gl) {
            ++*calls;
            CQDataSource& ds = *gl.DataSource();
            // Fixed rather than taken from the header, so the lines fall in January 2026 even when
            // a test gives the header a Buddhist-era date.
            const QString date = "2026/01/15";
            // Makes the routine repeatable: posting the same number and source again replaces the
            // two lines instead of doubling the amounts.
            ds.Execute("DELETE FROM ZQTransSub WHERE DocNo = ? AND Source = ?", {gl.m_DocNo, gl.m_Source});
            // 107 on the debit side of 1130, matched by 107 on the credit side of 4100 below, so
            // each call leaves a balanced voucher.
            ds.Execute("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm) "
                       "VALUES (?, 'SB', ?, ?, '1130', 107, 0, 1)",
                       {gl.m_DocNo, gl.m_Source, date});
            ds.Execute("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm) "
                       "VALUES (?, 'SB', ?, ?, '4100', 0, 107, 1)",
                       {gl.m_DocNo, gl.m_Source, date});
            return result;
        };
    }
};

TEST_P(GLPostingTest, GroupWithoutRoutineIsQueuedOnceNeverDropped)
{
    struct Case {
        const char* name;
        int source, group;
    };
    // No guard is set up in this test, so none of the groups has a routine to run, whether it is
    // normally mapped to one or not.
    const Case cases[] = {{"invoice, routine not installed", 6, 6},
                          {"group mapped to no routine", 18, 16},
                          {"group 44", 34, 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saving twice, with a new object each time, shows that the second save finds the queue
        // row of the first through the database and not through anything kept in memory.
        for (int save = 0; save < 2; ++save) {
            CGLTLSProcess gl(&db());
            header(gl, "DOC1", c.source, c.group);
            EXPECT_EQ(gl.PostGLNow(), ZQPostStatus::Queued) << gl.GetLastError().toStdString();
        }
        // The three cases share the number DOC1, so the source has to be part of the queue's key:
        // one row for each source after six saves.
        EXPECT_EQ(count("ZQGLPostque", QStringLiteral("DocNo = 'DOC1' AND Source = %1").arg(c.source)), 1);
        // The row keeps the group of the document itself, so that whoever works the queue later
        // can still choose the routine by it.
        EXPECT_EQ(scalar("SELECT GLGroup FROM ZQGLPostque WHERE DocNo = 'DOC1' AND Source = ?", {c.source}).toInt(),
                  c.group);
        EXPECT_EQ(scalar("SELECT DocDate FROM ZQGLPostque WHERE DocNo = 'DOC1' AND Source = ?", {c.source}),
                  "2026/01/15");
    }
}

TEST_P(GLPostingTest, GroupDispatchRunsTheMappedRoutineAndKeepsBalances)
{
    int calls0 = 0, calls38 = 0;
    RoutineGuard r0(0, voucherRoutine(&calls0));
    RoutineGuard r38(38, voucherRoutine(&calls38));
    struct Case {
        int group, routine;
        int* calls;
    };
    // Groups 41 and 0 both lead to routine 0, and 42 leads to routine 38; the group number is
    // therefore not always the routine number.
    const Case cases[] = {{41, 0, &calls0}, {0, 0, &calls0}, {42, 38, &calls38}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // Two cases share calls0, so the check is on the increase and not on the total.
        const int before = *c.calls;
        CGLTLSProcess gl(&db());
        // A number of its own for each case (G41, G0, G42). With one shared number the routine
        // would replace its earlier lines and the sum below would stay at 107.
        header(gl, QStringLiteral("G%1").arg(c.group), 1, c.group);
        // An earlier queue row of the document is done with once it is posted.
        gl.QueueDocument();
        EXPECT_EQ(gl.PostGLNow(), ZQPostStatus::Posted);
        EXPECT_EQ(*c.calls, before + 1);
        EXPECT_EQ(gl.m_ProcessMark, "55");
        EXPECT_EQ(count("ZQGLPostque", QStringLiteral("DocNo = 'G%1'").arg(c.group)), 0);
    }
    EXPECT_EQ(balance(1, "1130"), "321/0");
    expectBalancesEqualRebuild("after posting");

    CGLTLSProcess manual(&db());
    // Group 0 has a routine installed at this point, so the result below comes from the argument 1
    // and not from a missing routine. calls0 stays at 2, from groups 41 and 0.
    header(manual, "M1", 1, 0);
    EXPECT_EQ(manual.PostGLNow(1), ZQPostStatus::Nothing) << "hand-keyed lines are not posted";
    EXPECT_EQ(calls0, 2);
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'M1'"), 0);
}

TEST_P(GLPostingTest, FailingRoutineLeavesNothingAndQueuesTheDocument)
{
    int calls = 0;
    // Result 0 comes after the lines have been inserted, which gives the posting something to
    // undo.
    RoutineGuard r6(6, voucherRoutine(&calls, 0));
    CGLTLSProcess gl(&db());
    header(gl, "INV7", 6, 6);
    EXPECT_EQ(gl.PostGLNow(), ZQPostStatus::Queued);
    // Proves that the routine did run; without this, the empty ZQTransSub below could simply mean
    // that nothing was ever written.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'INV7'"), 0);
    // The queue row has to survive the undoing of the routine's lines, or the document would be
    // lost to both roads.
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'INV7' AND Source = 6"), 1);
}

TEST_P(GLPostingTest, PostingOptionDecidesBetweenAtOnceAndTheQueue)
{
    int calls = 0;
    RoutineGuard r6(6, voucherRoutine(&calls));
    struct Case {
        const char* name;
        int isCreateGLTrans;
        ZQPostStatus expected;
        int calls;
    };
    // The option is the second argument of PostDocument. Only 1 posts among the values tried; 2 is
    // treated like 0, so an unexpected setting delays a voucher but does not lose it.
    const Case cases[] = {{"1 posts at once", 1, ZQPostStatus::Posted, 1},
                          {"0 queues", 0, ZQPostStatus::Queued, 0},
                          {"any other value queues", 2, ZQPostStatus::Queued, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        // The count below covers the whole table, so a row left by the case before would spoil it.
        exec("DELETE FROM ZQGLPostque");
        CGLTLSProcess gl(&db());
        header(gl, "INV1", 6, 6, "15/01/2569"); // the form's date text, Buddhist year
        EXPECT_EQ(gl.PostDocument(0, c.isCreateGLTrans, 0), c.expected);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(count("ZQGLPostque"), c.expected == ZQPostStatus::Queued ? 1 : 0);
        if (c.expected == ZQPostStatus::Queued) {
            // 2569 less 543 is 2026, and day/month/year is turned round: 15/01/2569 is stored as
            // 2026/01/15, the form in which dates compare correctly as text.
            EXPECT_EQ(scalar("SELECT DocDate FROM ZQGLPostque"), "2026/01/15") << "never a Buddhist year in the database";
            // The time of queueing is kept to the minute, with the seconds written as 00.
            EXPECT_TRUE(scalar("SELECT CreateDateTime FROM ZQGLPostque").endsWith(":00"));
        }
    }

    // Nothing to post, and sources without a document table.
    CGLTLSProcess none(&db());
    header(none, "", 6, 6);
    // An empty number gives Nothing even though the option says post at once and routine 6 is
    // installed.
    EXPECT_EQ(none.PostDocument(0, 1, 0), ZQPostStatus::Nothing);
    header(none, "INV1", 6, 6);
    EXPECT_EQ(none.PostDocument(1, 1, 0), ZQPostStatus::Nothing) << "hand-keyed lines";
    // The option is 0 here, which queued an invoice above. These sources must answer NoTable and
    // leave no row, and the queue is cleared for each so that one source cannot hide another's
    // row.
    for (int source : {19, 26, 0, 35}) {
        exec("DELETE FROM ZQGLPostque");
        header(none, "X1", source, 6);
        EXPECT_EQ(none.PostDocument(0, 0, 0), ZQPostStatus::NoTable) << source;
        EXPECT_EQ(count("ZQGLPostque"), 0) << source;
    }
}

TEST_P(GLPostingTest, ProcessingStampDecidesWhenToPostAndANegativeOneIsQueued)
{
    int calls = 0;
    RoutineGuard r6(6, voucherRoutine(&calls));
    struct Case {
        const char* name;
        int inventoryMethod;
        const char* stamp; // null: no document row
        ZQPostStatus expected;
        int pauses;
    };
    // The inventory method is the third argument of PostDocument; 1 makes it look at the stamp. A
    // pause comes before the first look too, so a stamp of 0 or 1 costs one pause, while a missing
    // row or -1 uses up all five tries. They then part: the missing row posts, the negative stamp
    // queues.
    const Case cases[] = {
        {"stamped: posts at the first try", 1, "1", ZQPostStatus::Posted, 1},
        {"zero: posts after one try", 1, "0", ZQPostStatus::Posted, 1},
        {"no row: waits every try, then posts", 1, nullptr, ZQPostStatus::Posted, 5},
        {"negative: waits every try, then queues", 1, "-1", ZQPostStatus::Queued, 5},
        {"periodic method: no wait", 0, "-1", ZQPostStatus::Posted, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        exec("DELETE FROM zqarinvoice");
        exec("DELETE FROM ZQGLPostque");
        // With no stamp the table stays empty, which is a different case from a row whose stamp is
        // 0.
        if (c.stamp)
            exec("INSERT INTO zqarinvoice (DocNo, GLStartPosting) VALUES ('INV1', ?)", {QString::fromLatin1(c.stamp).toInt()});
        int pauses = 0;
        QStringList shown;
        ZQPostWait wait;
        // Bounds the wait, and is the 5 expected in the pauses column.
        wait.maxTries = 5;
        // Takes the place of the real pause: it counts and returns at once, so five tries of 500
        // ms do not add 2.5 seconds to the test.
        wait.pause = [&](int ms) {
            EXPECT_EQ(ms, 500);
            ++pauses;
        };
        wait.statusText = [&](const QString& t) { shown << t; };
        CGLTLSProcess gl(&db());
        header(gl, "INV1", 6, 6);
        EXPECT_EQ(gl.PostDocument(0, 1, c.inventoryMethod, wait), c.expected);
        EXPECT_EQ(pauses, c.pauses);
        // A queued document must not have reached the routine at all; being queued after a failed
        // run would show a call here.
        EXPECT_EQ(calls, c.expected == ZQPostStatus::Posted ? 1 : 0);
        EXPECT_EQ(count("ZQGLPostque"), c.expected == ZQPostStatus::Queued ? 1 : 0);
        // Status text is not demanded, since a case without a wait may show none; where there is
        // some, the first must be the translated text.
        if (!shown.isEmpty())
            EXPECT_EQ(shown.first(), ZQRes(QStringLiteral("GLPOST_RUNNING_WAIT"))) << "in the clerk's language";
    }

    // A document that keeps no processing stamp (a receipt: no stock to
    // cost) posts at once under the perpetual method: nothing would end a wait.
    RoutineGuard r10(10, voucherRoutine(&calls));
    // The table has no GLStartPosting column, so a posting that tried to read the stamp here would
    // have nothing to read.
    ensureTable("ZQReceipt1", "DocNo TEXT");
    exec("INSERT INTO ZQReceipt1 (DocNo) VALUES ('RE1')");
    calls = 0;
    int pauses = 0;
    ZQPostWait wait;
    wait.maxTries = 5;
    wait.pause = [&](int) { ++pauses; };
    CGLTLSProcess gl(&db());
    header(gl, "RE1", 10, 10);
    EXPECT_EQ(gl.PostDocument(0, 1, 1, wait), ZQPostStatus::Posted);
    // Five tries were allowed and the method is 1, as in the waiting cases above, so zero pauses
    // comes from the kind of document alone.
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(calls, 1);
}

TEST_P(GLPostingTest, StockIssueWithoutItsCostIsQueuedAtOnceInsteadOfWaiting)
{
    ensureTable("ZQStkIssueSub", "DocNo TEXT, SumOfCost DOUBLE PRECISION DEFAULT 0");
    ensureTable("zqstkissretsub", "DocNo TEXT, SumOfCost DOUBLE PRECISION DEFAULT 0");
    int calls = 0;
    RoutineGuard r21(21, voucherRoutine(&calls));
    RoutineGuard r22(22, voucherRoutine(&calls));
    struct Case {
        const char* name;
        int source;
        const char* lines;
        double cost; // < 0: no line
        ZQPostStatus expected;
    };
    // Source 21 reads its cost from ZQStkIssueSub and 22 from zqstkissretsub. Cost 0 means a line
    // that is not costed yet; -1 means no line is written, and that has to count as not costed
    // too.
    const Case cases[] = {
        {"issue not costed yet", 21, "ZQStkIssueSub", 0, ZQPostStatus::Queued},
        {"issue costed", 21, "ZQStkIssueSub", 150, ZQPostStatus::Posted},
        {"issue return not costed yet", 22, "zqstkissretsub", 0, ZQPostStatus::Queued},
        {"issue return without lines", 22, "zqstkissretsub", -1, ZQPostStatus::Queued},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        // IS1 is used in each case, so both line tables are emptied: a cost of 150 left over from
        // the second case must not reach the others.
        exec("DELETE FROM ZQStkIssueSub");
        exec("DELETE FROM zqstkissretsub");
        exec("DELETE FROM ZQGLPostque");
        if (c.cost >= 0)
            exec(QStringLiteral("INSERT INTO %1 (DocNo, SumOfCost) VALUES ('IS1', ?)").arg(QLatin1String(c.lines)), {c.cost});
        int pauses = 0;
        ZQPostWait wait;
        // maxTries keeps its default, as the number of tries does not matter: a single pause
        // already fails the case.
        wait.pause = [&](int) { ++pauses; };
        CGLTLSProcess gl(&db());
        header(gl, "IS1", c.source, c.source);
        EXPECT_EQ(gl.PostDocument(0, 1, 1, wait), c.expected);
        EXPECT_EQ(pauses, 0) << "no wait for a cost nobody is writing";
        EXPECT_EQ(calls, c.expected == ZQPostStatus::Posted ? 1 : 0);
        EXPECT_EQ(count("ZQGLPostque", "DocNo = 'IS1'"), c.expected == ZQPostStatus::Queued ? 1 : 0);
    }
}

TEST_P(GLPostingTest, OwnerHeaderReplacesTheEarlierHeaderAndAgreesWithItsLines)
{
    // Stored under OD1 in book GL; re-saved as OD2 in book AP with its lines written by the form.
    writeVoucher("OD1", "GL", 31, "2026/01/05", {{"5100", "", 80, 0}, {"2100", "", 0, 80}});
    CGLAutoProcess period(&db());
    // Brings the 80 of OD1 into the January balances, so that there is something for the new
    // header to take back out.
    ASSERT_EQ(period.OnProcessPeriod("OD1", QString(), "GL", 31), 1);
    // Only the lines go, as when the form rewrites them; the header of OD1 and its January
    // balances still stand until OwnerProcessHeader runs.
    exec("DELETE FROM ZQTransSub WHERE DocNo = 'OD1'");
    exec("INSERT INTO ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode, Debit, Credit, IsConfirm) VALUES "
         "('OD2', 'AP', 31, '2026/02/05', '5100', 90, 0, 1), ('OD2', 'AP', 31, '2026/02/05', '2100', 0, 90, 1)");

    CGLTLSProcess gl(&db());
    // Puts the header back to its starting values, checked below: Source -100, which is replaced
    // by 31 before use, and an exchange rate of 1, which leaves amounts unchanged.
    ResetGLHeader(gl.m_GLHeader);
    EXPECT_EQ(gl.m_GLHeader.Source, -100);
    EXPECT_DOUBLE_EQ(gl.m_GLHeader.ExchangeRate, 1.0);
    // The Old fields name the voucher to be replaced, GL/OD1; the plain fields name the one taking
    // its place, AP/OD2. Both keys are needed because number and book change in the same save.
    gl.m_GLHeader.OldBookCode = "GL";
    gl.m_GLHeader.OldDocNo = "OD1";
    gl.m_GLHeader.BookCode = "AP";
    gl.m_GLHeader.DocDate = "05/02/2569";
    gl.m_GLHeader.DocNo = "OD2";
    gl.m_GLHeader.MyDescription = "Rent";
    gl.m_GLHeader.Amount = 90;
    gl.m_GLHeader.FAmount = 90;
    gl.m_GLHeader.Source = 31;
    gl.m_GLHeader.HeaderFlag = 1;
    ASSERT_EQ(gl.OwnerProcessHeader(), 1) << gl.GetLastError().toStdString();

    EXPECT_EQ(count("ZQTrans", "DocNo = 'OD1'"), 0);
    // IsConfirm is 1 although nothing above sets it on the header: both lines of OD2 carry 1, and
    // the header has to agree with them.
    EXPECT_EQ(count("ZQTrans", "DocNo = 'OD2' AND BookCode = 'AP' AND Source = 31 AND IsConfirm = 1"), 1);
    EXPECT_EQ(scalar("SELECT DocDate FROM ZQTrans WHERE DocNo = 'OD2'"), "2026/02/05");
    EXPECT_EQ(balance(1, "5100"), "");
    // The voucher moved from January to February and from 80 to 90, so two periods change: the 80
    // leaves period 1 and the 90 arrives in period 2.
    EXPECT_EQ(balance(2, "5100"), "90/0");
    expectBalancesEqualRebuild("after the header");
}

TEST_P(GLPostingTest, CancelWithMirrorLinesDatesThemAsTheDatabaseDoesAndKeepsBalances)
{
    writeVoucher("INV5", "SB", 6, "2026/01/05", {{"1130", "", 535, 0}, {"4100", "", 0, 535}});
    CGLAutoProcess period(&db());
    // The balances must hold the voucher before the cancel, or the 535/535 further down could not
    // show that both sides were summed.
    ASSERT_EQ(period.OnProcessPeriod("INV5", QString(), "SB", 6), 1);

    CGLTLSProcess gl(&db());
    // The form's date text in the Buddhist era: the database gets the Christian year.
    ASSERT_EQ(gl.CancelVoucher("INV5", "SB", 6, 0, "20/01/2569"), 1) << gl.GetLastError().toStdString();
    // The mirror lines take numbers from 100 on, clear of the voucher's own, and are not marked
    // cancelled themselves: they count in the balances, which is how they offset the originals.
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'INV5' AND LineNumber IN (100, 101) AND DocDate = '2026/01/20' "
                                  "AND IsCancel = 0"),
              2);
    EXPECT_EQ(count("ZQTransSub", "DocDate LIKE '25%'"), 0);
    EXPECT_EQ(scalar("SELECT Debit FROM ZQTransSub WHERE DocNo = 'INV5' AND LineNumber = 101").toDouble(), 535);
    // The amount is the sum of the debit column over the four lines: 535 of the original plus 535
    // of the mirror, 1070.
    EXPECT_EQ(scalar("SELECT Amount FROM ZQTrans WHERE DocNo = 'INV5'").toDouble(), 1070) << "all four debits";
    EXPECT_EQ(scalar("SELECT IsCancel FROM ZQTrans WHERE DocNo = 'INV5'"), "1");
    // Original and mirror both fall in January, so 1130 shows 535 on each side; the movement is
    // kept, not wiped out.
    EXPECT_EQ(balance(1, "1130"), "535/535");
    expectBalancesEqualRebuild("after the cancel");

    // Cancelling again adds no second set of mirror lines.
    ASSERT_EQ(gl.CancelVoucher("INV5", "SB", 6, 0, "2026/01/21"), 1);
    // Two lines of the voucher and two mirrors. The second call still returns 1, so cancelling a
    // cancelled voucher counts as success.
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'INV5'"), 4);

    // Source 15 keys the voucher without its book; removing the lines clears its balances.
    writeVoucher("CB1", "B1", 15, "2026/02/02", {{"1110", "", 0, 300}, {"1120", "", 300, 0}});
    ASSERT_EQ(period.OnProcessPeriod("CB1", QString(), "B1", 15), 1);
    // The fourth argument chooses the way to cancel: 0 adds mirror lines, 1 takes the lines away.
    // Nothing new is dated in the second way, so the date may be left out.
    ASSERT_EQ(gl.CancelVoucher("CB1", "OTHER", 15, 1, QString()), 1);
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'CB1'"), 0);
    // The header stays behind, marked cancelled and with amount 0, so the number still shows in
    // the ledger although its lines are gone.
    EXPECT_EQ(count("ZQTrans", "DocNo = 'CB1' AND IsCancel = 1 AND Amount = 0"), 1);
    EXPECT_EQ(balance(2, "1120"), "");
    expectBalancesEqualRebuild("after removing the lines");
}

// A voucher typed in the ledger, depreciation put to the ledger and the two
// sources that name no document are found by number, book and source: one
// number may stand in two books and each is replaced, cancelled and removed
// alone. A document's voucher (6 and -1 the two kinds of ZQArInvoice) is found
// by number and source in whatever book an earlier format wrote it, so that a
// book named now reaches it; a voucher of the same number under another source
// is never touched.
TEST_P(GLPostingTest, AVoucherIsFoundByItsWholeKeyOrByItsDocumentAsItsSourceSays)
{
    struct Case {
        int source;
        bool document;
        int other; // another source holding the same number in book A
    };
    // The first four sources are found by number, book and source; the last four by number and
    // source. Pairing 6 with -1, both ways round, checks that the two kinds of invoice do not take
    // each other's voucher.
    const Case cases[] = {{0, false, 6}, {-2, false, 0}, {26, false, 0}, {40, false, 0},
                          {6, true, -1}, {-1, true, 6},  {15, true, 0},  {41, true, 0}};
    CGLAutoProcess period(&db());
    // Counts the headers of one number and source in both books as a short text: "1A 0B" is one
    // voucher in book A and none in B.
    const auto books = [&](const QString& no, int source) {
        return scalar("SELECT COUNT(*) FROM ZQTrans WHERE DocNo = ? AND Source = ? AND BookCode = 'A'", {no, source}) + "A "
            + scalar("SELECT COUNT(*) FROM ZQTrans WHERE DocNo = ? AND Source = ? AND BookCode = 'B'", {no, source}) + "B";
    };
    // Brings the balances of the named books up to date. A book holding no such voucher must give
    // 1 as well, since a document is stored in A alone and yet summed for both. A failed ASSERT
    // leaves this lambda, not the test.
    const auto summed = [&](const QString& no, int source, const QStringList& in) {
        for (const QString& b : in)
            ASSERT_EQ(period.OnProcessPeriod(no, QString(), b, source), 1);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(ZQSourceIsDocument(c.source), c.document);
        const QString no = QStringLiteral("K%1").arg(c.source);
        // Stored in book A (a document under its earlier format); a ledger
        // voucher of the same number in book B too.
        const auto store = [&]() {
            writeVoucher(no, "A", c.source, "2026/01/05", {{"1130", "", 50, 0}, {"4100", "", 0, 50}});
            if (!c.document)
                writeVoucher(no, "B", c.source, "2026/01/06", {{"1130", "", 20, 0}, {"4100", "", 0, 20}});
            summed(no, c.source, {"A", "B"});
        };
        // The bystander: same number, same book A, another source. It uses account 1140 and an
        // amount of 9, so any mix-up with the voucher under test would show.
        writeVoucher(no, "A", c.other, "2026/01/07", {{"1140", "", 9, 0}, {"4100", "", 0, 9}});
        summed(no, c.other, {"A"});
        store();

        // Removed by the key of book B.
        QStringList removed;
        {
            // The removal is committed before its books are summed. ZQRemoveVoucher reports the
            // books it touched in removed, and the caller has to pass them on to the period
            // processing.
            CQUnitOfWork unit(db());
            ASSERT_TRUE(ZQRemoveVoucher(db(), no, c.source, "B", removed)) << db().GetLastError().toStdString();
            ASSERT_TRUE(unit.Commit());
        }
        summed(no, c.source, removed);
        // For a document, naming book B still reaches the voucher in A. For a ledger source only B
        // goes, and A keeps its voucher.
        EXPECT_EQ(books(no, c.source), c.document ? "0A 0B" : "1A 0B");
        EXPECT_EQ(removed.contains("A"), c.document);
        expectBalancesEqualRebuild("removed");

        // Cancelled by the key of book B, its lines taken away.
        store();
        CGLTLSProcess gl(&db());
        ASSERT_EQ(gl.CancelVoucher(no, "B", c.source, 1, QString()), 1) << gl.GetLastError().toStdString();
        // One cancelled header in either case: the document's in A, or the ledger voucher in B.
        // Had the ledger cancel reached A as well, this would be 2.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZQTrans WHERE DocNo = ? AND Source = ? AND IsCancel = 1", {no, c.source}), "1");
        EXPECT_EQ(count("ZQTransSub", QStringLiteral("DocNo = '%1' AND Source = %2 AND BookCode = 'A'").arg(no).arg(c.source)),
                  c.document ? 0 : 2);
        expectBalancesEqualRebuild("cancelled");

        // Written again in book B: a document's voucher leaves book A.
        exec("DELETE FROM ZQTrans WHERE DocNo = ? AND Source = ?", {no, c.source});
        store();
        ZQVoucherData v;
        v.docNo = no;
        v.docDate = "2026/02/03";
        v.bookCode = "B";
        v.source = c.source;
        // 70 differs from the stored 50 and 20, and February from January, so neither an old
        // amount nor an old date can pass for the new voucher.
        v.lines = {{"1130", "", 70, 0, 0}, {"4100", "", 0, 70, 1}};
        {
            CQUnitOfWork unit(db());
            ASSERT_EQ(ZQWriteVoucher(db(), v, true, 2), 1) << db().GetLastError().toStdString();
            ASSERT_TRUE(unit.Commit());
        }
        EXPECT_EQ(books(no, c.source), c.document ? "0A 1B" : "1A 1B");
        // Read from book B alone: for a ledger source the 70 replaces the 20 there, for a document
        // it replaces the 50 that stood in book A.
        EXPECT_EQ(scalar("SELECT Amount FROM ZQTrans WHERE DocNo = ? AND Source = ? AND BookCode = 'B'", {no, c.source}).toDouble(),
                  70);
        // Nothing is summed by hand after ZQWriteVoucher, so the write itself must correct the
        // balances, including those of book A when a document's voucher leaves it.
        expectBalancesEqualRebuild("written again");

        EXPECT_EQ(books(no, c.other), "1A 0B") << "the same number under another source stays";
        exec("DELETE FROM ZQTrans WHERE DocNo = ?", {no});
        exec("DELETE FROM ZQTransSub WHERE DocNo = ?", {no});
        // Deleting rows directly does not touch the balances, so both sources are summed again in
        // both books; otherwise the next case would start with amounts no voucher backs.
        for (int s : {c.source, c.other})
            summed(no, s, {"A", "B"});
    }
    expectBalancesEqualRebuild("at the end");
}

TEST(GLDescription, JoinsTheNonEmptyPartsOnOneLine)
{
    struct Case {
        const char* format;
        const char* partner;
        const char* remark;
        const char* expected;
    };
    // A line break inside a part becomes a space and a trailing space is dropped; an empty part
    // adds no separator, so "C001" alone comes out without a blank before it.
    const Case cases[] = {{"Sales", "C001", "Shop order", "Sales C001 Shop order"},
                          {"Sales\nof goods ", "", "", "Sales of goods"},
                          {"", "C001", "", "C001"},
                          {"", "", "", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(GetGLDesc(QString::fromUtf8(c.format), c.partner, c.remark), c.expected)
            << c.format;
}


// A document another clerk deletes while its voucher is being built keeps no
// voucher: the posting takes the document for its unit, so the delete waits
// for the voucher and then takes it along; a document already gone when its
// posting comes gets none and leaves the queue.
TEST_P(GLPostingTest, NoVoucherOutlivesADocumentDeletedWhileItIsPosted)
{
    ensureTable("ZQPayment", "DocNo TEXT, DocDate TEXT, GLFormat TEXT, ApCode TEXT, MyDescription TEXT, NetAmount DOUBLE PRECISION,"
                             " IsCancel INTEGER DEFAULT 0, IsPostGL INTEGER DEFAULT 0, GLTransData TEXT");
    ensureTable("ZQGLFormat", "Code TEXT, GLBookCode TEXT, GLDescription TEXT");
    ensureTable("ZQGLFormatSub", "Code TEXT, LineNumber INTEGER, AccountCode TEXT, IsDebit INTEGER, Condition INTEGER");
    ensureTable("ZQChartOfAccount", "Code TEXT, DepartSeparate INTEGER, ProjectSeparate INTEGER, AllocateSeparate INTEGER");
    exec("INSERT INTO ZQGLFormat (Code, GLBookCode, GLDescription) VALUES ('PV', 'PV', 'Payment')");
    exec("INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) VALUES"
         " ('PV', 1, '2100', 0, 1), ('PV', 2, '1110', 1, 1)");
    exec("INSERT INTO ZQPayment (DocNo, DocDate, GLFormat, ApCode, NetAmount) VALUES"
         " ('PV1', '2026/01/15', 'PV', 'S1', 500), ('PV2', '2026/01/15', 'PV', 'S1', 300)");

    // The other clerk's delete, as the document road runs it: the document
    // first, then its voucher, in one unit of its own.
    std::unique_ptr<CQDataSource> other = openSecond();
    ASSERT_TRUE(other && other->IsConnect());
    // SQLite reports a locked database at once unless told to wait. Ten seconds lets the clerk's
    // delete sit out the posting, which itself holds on for up to 1.5 seconds below.
    if (!isPg())
        other->Execute(QStringLiteral("PRAGMA busy_timeout = 10000"));
    // Written by the clerk's thread and read by the test's thread while both run, hence atomic.
    std::atomic<bool> deleted{false};
    std::thread clerk;
    auto deleteOnTheSide = [&](const QString& no) {
        // The number is copied because the thread outlives this call; the rest is taken by
        // reference from the test's locals, which stay alive past the join.
        clerk = std::thread([&, no] {
            CQUnitOfWork unit(*other);
            other->Execute(QStringLiteral("DELETE FROM ZQPayment WHERE DocNo = ?"), {no});
            other->Execute(QStringLiteral("DELETE FROM ZQTransSub WHERE DocNo = ? AND Source = 9"), {no});
            other->Execute(QStringLiteral("DELETE FROM ZQTrans WHERE DocNo = ? AND Source = 9"), {no});
            other->Execute(QStringLiteral("DELETE FROM ZQGLPostque WHERE DocNo = ? AND Source = 9"), {no});
            deleted = unit.Commit();
        });
        // It gets through at once unless the posting holds the document.
        QDeadlineTimer wait(1500);
        while (!deleted && !wait.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    ZQVoucherAdapter a;
    a.table = QStringLiteral("ZQPayment");
    a.source = 9;
    a.partnerColumn = QStringLiteral("ApCode");
    bool once = false;
    // Called while the voucher is being built, with the document's row already read. That makes it
    // the moment at which an unprotected document could vanish between reading and writing.
    a.amount = [&](CQDataSource&, CQRowset& doc, int, QString&) {
        // Read for its voucher: now the other clerk deletes it.
        if (!once) {
            // Set before the thread starts, so a second call for an amount cannot start another
            // clerk; assigning over a std::thread that is still joinable ends the program.
            once = true;
            deleteOnTheSide(doc.GetFieldValue("DocNo"));
        }
        return doc.GetFieldValueDouble(QStringLiteral("NetAmount"));
    };
    RoutineGuard r9(9, [&](CGLTLSProcess& p) { return p.RoutineResult(ZQBuildVouchers(p, a)); });

    CGLTLSProcess gl(&db());
    header(gl, "PV1", 9, 9);
    gl.QueueDocument();
    // The document existed when its posting began, so Posted is the right answer even though a
    // delete is already waiting for it.
    EXPECT_EQ(gl.PostGLNow(), ZQPostStatus::Posted) << gl.GetLastError().toStdString();
    // Shows that the amount was asked for and the clerk started; otherwise the checks below would
    // prove nothing about the race.
    ASSERT_TRUE(clerk.joinable());
    // The tables may be counted only after the delete has finished, so the join has to come before
    // the checks.
    clerk.join();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(count("ZQPayment", "DocNo = 'PV1'"), 0);
    EXPECT_EQ(count("ZQTrans", "DocNo = 'PV1'"), 0) << "no voucher outlives its document";
    EXPECT_EQ(count("ZQTransSub", "DocNo = 'PV1'"), 0);

    // Deleted before its posting came: no voucher, nothing left queued.
    CGLTLSProcess late(&db());
    header(late, "PV2", 9, 9);
    late.QueueDocument();
    // Keeps the clerk out of the second half, where the document is deleted on this connection
    // before the posting begins.
    once = true;
    exec("DELETE FROM ZQPayment WHERE DocNo = 'PV2'");
    // Nothing, not Queued: a queue row for a document that no longer exists could never be worked
    // off, so the row made above has to go as well.
    EXPECT_EQ(late.PostGLNow(), ZQPostStatus::Nothing) << late.GetLastError().toStdString();
    EXPECT_EQ(count("ZQTrans", "DocNo = 'PV2'"), 0);
    EXPECT_EQ(count("ZQGLPostque", "DocNo = 'PV2'"), 0);
    // An empty list means that the ledger check has nothing to report after both halves.
    EXPECT_EQ(ZQCheckLedger(db()), QStringList());
}

// TEST_P only defines the test bodies; they run once instantiated here with the database
// parameter. GLDescription needs no database and is a plain TEST outside this.
ZQ_INSTANTIATE_DB_TEST(GLPostingTest);
