/*
 * Turns a saved document into its ledger voucher through a table of numbered routines that other
 * modules fill, or leaves it in the queue table ZQGLPostque. PostDocument decides whether to post
 * now, wait or queue; PostGLNow maps the GL group to a routine; ProcessConditionGroup runs that
 * routine in one transaction with the removal of the queue row and the refresh of the period
 * balances. When a single document's routine fails outside a caller's unit of work, its writes are
 * undone and the document is queued instead. OwnerProcessHeader and CancelVoucher work on a
 * voucher directly and bring its balances up to date in the same transaction.
 */
#include "CGLTLSProcess.h"

#include "CGLAutoProcess.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQTexts.h"
#include "ZQVoucherBuilder.h"

#include <QMutex>
#include <QSet>
#include <map>
#include <vector>

namespace {

// Routine numbers run from 0 to 44; RegisterRoutine ignores a number outside that range, so a
// routine numbered 45 needs this raised first.
constexpr int kRoutines = 45;

// The mutex guards the map: registration and lookup both hold it, so they may come from different
// threads.
struct Registry {
    QMutex mutex;
    std::map<int, CGLTLSProcess::Routine> routines;
};

Registry& registry()
{
    // Built on first use, so a routine registered by a static initialiser of another source file,
    // as the deposit routines are, finds it ready whatever the order of initialisation.
    static Registry r;
    return r;
}

// Returns a copy made under the lock, so the routine itself runs with the lock released and may
// look up or register others. An unknown number gives an empty function, which tests false.
CGLTLSProcess::Routine routineOf(int n)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = r.routines.find(n);
    return it == r.routines.end() ? CGLTLSProcess::Routine() : it->second;
}

} // namespace

void ResetGLHeader(_GLHEADER_DATA& header) { header = _GLHEADER_DATA(); }

// Joins the parts that have text with one space; simplified() trims each part and shrinks its
// inner runs of white space. For example "Deposit ", "" and "A  1" give "Deposit A 1", with no
// double space for the empty part.
QString GetGLDesc(const QString& glDescription, const QString& partnerCode, const QString& description)
{
    QStringList parts;
    for (const QString& p : {glDescription, partnerCode, description}) {
        const QString s = p.simplified();
        if (!s.isEmpty())
            parts << s;
    }
    return parts.join(QLatin1Char(' '));
}

// The switch has no default, so a compiler can warn when a new status lacks a key; until then such
// a status falls to the failure text.
const char* ZQPostStatusTextKey(ZQPostStatus status)
{
    switch (status) {
    case ZQPostStatus::Nothing: return "GLPOST_NOTHING";
    case ZQPostStatus::Posted: return "GLPOST_POSTED";
    case ZQPostStatus::Queued: return "GLPOST_QUEUED";
    case ZQPostStatus::NoTable: return "GLPOST_NOTABLE";
    case ZQPostStatus::Failed: break;
    }
    return "GLPOST_FAILED";
}

CGLTLSProcess::CGLTLSProcess(CQDataSource* ds) : m_ds(ds) {}

// Resolved at each call, not kept, when no data source was given. The result can be null, which
// the posting methods check before they use it.
CQDataSource* CGLTLSProcess::DataSource() const { return m_ds ? m_ds : ZQCompanyDataSource(); }

// Returns 0, the failure value of the int methods, so that they can write return Fail(...).
// Methods that return a ZQPostStatus call it for the message and return Failed themselves.
int CGLTLSProcess::Fail(const QString& message)
{
    m_error = message;
    return 0;
}

// A later registration replaces an earlier one of the same number, and an empty routine removes
// it. A caller that must not replace a routine asks HasRoutine first.
void CGLTLSProcess::RegisterRoutine(int n, Routine routine)
{
    if (n < 0 || n >= kRoutines)
        return;
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    if (routine)
        r.routines[n] = std::move(routine);
    else
        r.routines.erase(n);
}

bool CGLTLSProcess::HasRoutine(int n) { return bool(routineOf(n)); }

// Most groups have the routine of their own number. Groups 39, 40 and 41 share routines 1, 5 and 0
// with the groups of those numbers, so such a routine must look at m_GLGroup to tell them apart.
// -1 means no routine, and PostGLNow then queues the document.
int CGLTLSProcess::RoutineOfGroup(int g)
{
    if ((g >= 0 && g <= 15) || (g >= 17 && g <= 28) || g == 34)
        return g;
    switch (g) {
    case 39: return 1;
    case 40: return 5;
    case 41: return 0;
    case 42: return 38;
    case 43: return 39;
    case 45: return 42;
    case 46: return 43;
    default: return -1;
    }
}

// Gives a group for a queue row when none was set. Routine 38 gives group 42, which RoutineOfGroup
// turns back into 38. For a shared routine it can only give the plain group: routine 5 gives 5,
// never 40, so a caller that knows its group must set it.
int CGLTLSProcess::GroupOfRoutine(int n)
{
    if (RoutineOfGroup(n) == n)
        return n;
    switch (n) {
    case 38: return 42;
    case 39: return 43;
    case 42: return 45;
    case 43: return 46;
    default: return n;
    }
}

// An empty result means the source has no table, and PostDocument then returns NoTable. The name
// goes straight into SQL text, so entries must stay plain table names. Sources -1 and 6 share one
// table.
QString CGLTLSProcess::SourceTable(int source)
{
    static const std::map<int, const char*> tables = {
        {-1, "zqarinvoice"},   {1, "ZQAPDeposit"},     {2, "zqapinvoice"},     {3, "zqstkrefund"},     {4, "zqdebitnote2"},
        {5, "ZQARDeposit"},    {6, "zqarinvoice"},     {7, "zqcreditnote"},    {8, "zqdebitnote1"},
        {9, "ZQPayment"},      {10, "ZQReceipt1"},     {11, "ZQChqInPass"},    {12, "ZQChqOutPass"},
        {13, "ZQCreditPass"},  {14, "ZQCashBankIn"},   {15, "ZQCashBankOut"},  {16, "ZQBankExpense"},
        {17, "ZQBankIncome"},  {18, "ZQBankTransfer"}, {21, "ZQStkIssue"},     {22, "ZQStkIssueRet"},
        {23, "ZQFinishGoods"}, {24, "ZQChqInReturn"},  {25, "ZQChqInCancel"},  {27, "ZQChqOutCancel"},
        {28, "ZQCreditCancel"}, {29, "ZQChqInSale"},   {30, "ZQAROtherDebt"},  {31, "ZQApOtherDebt"},
        {32, "ZQChqInDeposit2"}, {34, "ZQStkAdjust"}, {38, "ZQARDepositSpecial"}, {39, "ZQReturnDepSpecial"}, {42, "ZQAPDepositSpecial"}, {43, "ZQAPReturnDepSpecial"},
    };
    const auto it = tables.find(source);
    return it == tables.end() ? QString() : QString::fromLatin1(it->second);
}

namespace {

// Brings the period balances of the document's vouchers (under its number and
// its earlier number, in every book) up to date after a routine wrote them.
// Numbers in `done` were brought up to date by the routine itself.
bool refreshBalances(CQDataSource& db, const QStringList& docNos, int source, const QStringList& done)
{
    CGLAutoProcess period(&db);
    QSet<QString> seen(done.cbegin(), done.cend());
    for (const QString& docNo : docNos) {
        if (docNo.isEmpty() || seen.contains(docNo))
            continue;
        // The present and the earlier number are often the same; each is summed once.
        seen.insert(docNo);
        CQRowset rs(&db);
        // The second half finds books whose lines have all left the voucher: they no longer show
        // in ZQTransSub, but their old balance keys must still be summed again. A null book counts
        // as the empty one, and UNION drops the repeats.
        if (!rs.Open(QStringLiteral("SELECT COALESCE(BookCode, '') AS b FROM ZQTransSub WHERE DocNo = ? AND Source = ? "
                                    "UNION SELECT COALESCE(BookCode, '') AS b FROM ZQPeriodBalanceDoc WHERE DocNo = ? "
                                    "AND Source = ?"),
                     {docNo, source, docNo, source}))
            return false;
        // The books are read to the end and the rowset closed before OnProcessPeriod runs its own
        // statements on the same data source.
        QStringList books;
        for (; !rs.IsEOF(); rs.FetchRow())
            books << rs.GetFieldValue("b");
        rs.Close();
        for (const QString& book : std::as_const(books))
            if (!period.OnProcessPeriod(docNo, QString(), book, source))
                return false;
    }
    return true;
}

} // namespace

ZQPostStatus CGLTLSProcess::ProcessConditionGroup(int n)
{
    // The results of the previous run are cleared, since one object can post many documents and
    // RoutineResult and the code below decide by these members.
    m_error.clear();
    m_PostedDocs.clear();
    m_Problems.clear();
    m_BalancedDocs.clear();
    m_Unbalanced.clear();
    m_NumberTaken.clear();
    m_LeftOut = m_DocGone = false;
    CQDataSource* db = DataSource();
    if (!db || !db->IsConnect()) {
        Fail(ZQRes(QStringLiteral("ENGINE_NO_DATABASE")));
        return ZQPostStatus::Failed;
    }
    const Routine routine = routineOf(n);
    if (!routine) {
        // Only a single document can wait in the queue. A range, or a call without a number, has
        // no row to write, so a missing routine is a failure there.
        if (m_RangeMode != 0 || m_DocNo.isEmpty()) {
            Fail(ZQRes(QStringLiteral("GLPOST_NO_ROUTINE")).arg(n));
            return ZQPostStatus::Failed;
        }
        if (m_GLGroup < 0)
            m_GLGroup = GroupOfRoutine(n);
        return QueueDocument();
    }

    // One transaction holds the voucher, the removal of the queue row and the balances, so that no
    // voucher is kept with balances that do not match it.
    CQTransaction tr(db);
    if (!tr.StartTransaction()) {
        Fail(db->GetLastError());
        return ZQPostStatus::Failed;
    }
    // A routine returns 0 for failure and for a single document that gave no voucher;
    // RoutineResult sets m_LeftOut to tell the second case from the first.
    bool ok = routine(*this) != 0;
    // Only valued (m_CheckOnly), the document keeps its queue row.
    if (ok && !m_CheckOnly && m_RangeMode == 0 && !m_DocNo.isEmpty()) {
        // Posted now: an earlier queue row of the document is done with
        // (taken out with the next statement).
        ok = db->ExecuteWithNext(QStringLiteral("DELETE FROM ZQGLPostque WHERE DocNo = ? AND Source = ?"), {m_DocNo, m_Source})
            && refreshBalances(*db, {m_DocNo, m_OldDocNo}, m_Source, m_BalancedDocs);
    }
    // If the commit itself fails, ok stays true, so the block for left-out documents is passed
    // over and the work is aborted below.
    if (ok && tr.Commit())
        return ZQPostStatus::Posted;
    const bool single = m_RangeMode == 0 && !m_DocNo.isEmpty();
    if (!ok && single && m_LeftOut && !db->UnitFailed()) {
        // Nothing was written. A document that is no more (deleted or
        // cancelled by another user since its save) is done with; any other
        // stays queued, as the unit it is posted in queued it.
        const bool done = !m_DocGone
            || db->Execute(QStringLiteral("DELETE FROM ZQGLPostque WHERE DocNo = ? AND Source = ?"), {m_DocNo, m_Source}) >= 0;
        // Inside a caller's unit only this level is closed, and the caller's work goes on. The
        // document is not queued here, because its row is expected to be in that unit already.
        if (done && db->InUnitOfWork() && tr.Commit())
            return m_DocGone ? ZQPostStatus::Nothing : ZQPostStatus::Queued;
        // Outside a caller's unit, a document that is gone only needs the removal of its queue row
        // committed. One that still exists goes on to the abort and is queued afresh.
        if (done && m_DocGone && tr.Commit())
            return ZQPostStatus::Nothing;
    }
    // Taken before Abort and QueueDocument, which work on the same data source and could replace
    // its last error.
    const QString why = m_error.isEmpty() ? db->GetLastError() : m_error;
    tr.Abort();
    // Inside a caller's unit the failure is reported and nothing is queued, so the caller can
    // decide about the whole unit.
    if (m_RangeMode != 0 || m_DocNo.isEmpty() || db->InUnitOfWork()) {
        Fail(why.isEmpty() ? ZQRes(QStringLiteral("GLPOST_ROUTINE_FAILED")).arg(n) : why);
        return ZQPostStatus::Failed;
    }
    // Nothing of the routine's work remains; the queue keeps the document.
    if (m_GLGroup < 0)
        m_GLGroup = GroupOfRoutine(n);
    const ZQPostStatus queued = QueueDocument();
    // The routine's reason is put back, so a Queued result can come with an error text that says
    // why the document was not posted. It also stands when the queueing fails.
    m_error = why;
    return queued;
}

// Turns the count of a voucher builder into a routine's result. Below 0 is a failure; an error
// text already set is kept, otherwise the data source's is taken. A count of 0 is a failure for a
// single document but success for a range, where it is normal that nothing was left to post.
int CGLTLSProcess::RoutineResult(int built)
{
    if (built < 0) {
        if (m_error.isEmpty())
            m_error = DataSource() ? DataSource()->GetLastError() : QString();
        return 0;
    }
    if (built == 0 && m_RangeMode == 0) {
        m_LeftOut = true;
        m_error = m_Problems.isEmpty() ? ZQRes(QStringLiteral("GLPOST_NO_VOUCHER")) : m_Problems.join(QLatin1Char('\n'));
        return 0;
    }
    return 1;
}

// Any value of isManualKey but 0 posts nothing, whereas PostDocument stops only at 1. A group
// without a routine is queued, not refused.
ZQPostStatus CGLTLSProcess::PostGLNow(int isManualKey)
{
    m_error.clear();
    if (isManualKey != 0)
        return ZQPostStatus::Nothing;
    m_ProcessMark = QStringLiteral("55");
    const int n = RoutineOfGroup(m_GLGroup);
    if (n < 0)
        return QueueDocument();
    return ProcessConditionGroup(n);
}

// Deletes before it inserts, in one transaction, so a document has one queue row per source
// however often it is queued, and the row carries the latest date and group.
ZQPostStatus CGLTLSProcess::QueueDocument()
{
    CQDataSource* db = DataSource();
    if (!db || !db->IsConnect()) {
        Fail(ZQRes(QStringLiteral("ENGINE_NO_DATABASE")));
        return ZQPostStatus::Failed;
    }
    if (m_DocNo.isEmpty()) {
        Fail(ZQRes(QStringLiteral("ENGINE_NO_DOCNO")));
        return ZQPostStatus::Failed;
    }
    // A date that ZQPostingDate cannot turn into its own form is stored as it was given, so the
    // document is still queued.
    QString date = ZQPostingDate(m_DocDate);
    if (date.isEmpty())
        date = m_DocDate;
    CQTransaction tr(db);
    // The chain stops at the first step that fails, and the insert must have written exactly one
    // row before the commit is tried.
    const bool ok = tr.StartTransaction()
        && db->ExecuteWithNext(QStringLiteral("DELETE FROM ZQGLPostque WHERE DocNo = ? AND Source = ?"), {m_DocNo, m_Source})
        && db->Execute(QStringLiteral("INSERT INTO ZQGLPostque (DocNo, Source, DocDate, CreateDateTime, GLGroup) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {m_DocNo, m_Source, date, ZQPostingStamp(), m_GLGroup})
            == 1
        && tr.Commit();
    if (!ok) {
        Fail(db->GetLastError());
        tr.Abort();
        return ZQPostStatus::Failed;
    }
    return ZQPostStatus::Queued;
}

// The checks go from cheap to slow: nothing to post, no table, posting switched off (queued), then
// the cost of stock issues, and last the wait for a document whose stock is still being processed.
// Only that last step can hold the caller, for at most wait.maxTries rounds.
ZQPostStatus CGLTLSProcess::PostDocument(int isManualKey, int isCreateGLTrans, int inventoryMethod,
                                         const ZQPostWait& wait)
{
    m_error.clear();
    if (m_DocNo.isEmpty() || isManualKey == 1)
        return ZQPostStatus::Nothing;
    const QString table = SourceTable(m_Source);
    if (table.isEmpty())
        return ZQPostStatus::NoTable;
    if (isCreateGLTrans != 1)
        return QueueDocument();

    CQDataSource* db = DataSource();
    if (!db || !db->IsConnect()) {
        Fail(ZQRes(QStringLiteral("ENGINE_NO_DATABASE")));
        return ZQPostStatus::Failed;
    }
    const QString waitText = ZQRes(QStringLiteral("GLPOST_RUNNING_WAIT"));
    // Both callbacks may be empty: without pause the tries follow each other at once, and without
    // statusText the wait is silent.
    auto pause = [&]() {
        if (wait.pause)
            wait.pause(500);
    };
    auto status = [&]() {
        if (wait.statusText)
            wait.statusText(waitText);
    };

    if (m_Source == 21 || m_Source == 22) {
        // Stock issues post at their lines' cost. The save costs them first when
        // nothing else does; lines still without a cost wait in the queue for the
        // processing that costs them, rather than holding the clerk's window.
        const QString lines = m_Source == 21 ? QStringLiteral("ZQStkIssueSub") : QStringLiteral("zqstkissretsub");
        if (db->Dialect().TableExists(*db, lines)) {
            CQRowset rs(db);
            // No line, a failed read or a cost of 0 all count as not costed, and the document is
            // queued. Where the lines table does not exist, the check is passed over and the
            // document is posted.
            const bool costed = rs.Open(QStringLiteral("SELECT SumOfCost FROM %1 WHERE DocNo = ?").arg(lines), {m_DocNo})
                && !rs.IsEOF() && rs.GetFieldValueDouble(QStringLiteral("SumOfCost")) > 0;
            if (!costed)
                return QueueDocument();
        }
        return PostGLNow(isManualKey);
    }

    // 1 stands for ready, so a document that is not waited for goes straight to posting, as does
    // one whose row was never read.
    int start = 1;
    // Only a document that keeps a posting start (one whose stock is costed
    // first) is waited for: for any other nothing would end the wait.
    if (inventoryMethod == 1 && db->Dialect().TableExists(*db, table)
        && db->Dialect().ColumnExists(*db, table, QStringLiteral("GLStartPosting"))) {
        // Each round pauses first and then reads the row afresh. A value above 0 ends the wait, 0
        // ends it after the status text is shown, and a negative value or a missing row goes on to
        // the next round. Values of -1, -1 and 1 take three pauses and two status texts, and then
        // the document is posted.
        for (int tries = 0; tries < wait.maxTries; ++tries) {
            pause();
            CQRowset rs(db);
            const bool found = rs.Open(QStringLiteral("SELECT GLStartPosting FROM %1 WHERE DocNo = ?").arg(table),
                                       {m_DocNo})
                && !rs.IsEOF();
            if (found) {
                start = rs.GetFieldValueInt(QStringLiteral("GLStartPosting"));
                if (start > 0)
                    break;
            }
            status();
            if (found && start == 0)
                break;
        }
    }
    if (start < 0 && inventoryMethod != 0) {
        // The document's processing has not finished: it must not be posted
        // now, and must not be lost either.
        return QueueDocument();
    }
    return PostGLNow(isManualKey);
}

// Writes the voucher's header from m_GLHeader. The lines must be stored before the call, because
// the posted state and the batch are read from them and the balances are summed from them. Returns
// 1, or 0 with everything undone.
int CGLTLSProcess::OwnerProcessHeader()
{
    m_error.clear();
    CQDataSource* db = DataSource();
    if (!db || !db->IsConnect())
        return Fail(ZQRes(QStringLiteral("ENGINE_NO_DATABASE")));
    const _GLHEADER_DATA& h = m_GLHeader;
    if (h.DocNo.isEmpty())
        return Fail(ZQRes(QStringLiteral("ENGINE_NO_DOCNO")));
    QString date = ZQPostingDate(h.DocDate);
    if (date.isEmpty())
        date = h.DocDate;

    const bool ok = ZQRunInTransaction(db, m_error, [&](CQDataSource&) {
        const QString where = QStringLiteral("DocNo = ? AND COALESCE(BookCode, '') = ? AND Source = ?");
        // A document that changed its number or book leaves a header under the old key, which goes
        // first. A null book matches the empty code.
        if (!h.OldDocNo.isEmpty()
            && db->Execute(QStringLiteral("DELETE FROM ZQTrans WHERE ") + where, {h.OldDocNo, h.OldBookCode, h.Source}) < 0)
            return false;
        // The present header is removed as well, so posting again replaces it and does not add a
        // second one.
        if (db->Execute(QStringLiteral("DELETE FROM ZQTrans WHERE ") + where, {h.DocNo, h.BookCode, h.Source}) < 0)
            return false;

        // The header agrees with its lines on the posted state and the batch.
        int confirm = 0;
        // Stands when the voucher has no line, or when the line read first has a blank batch
        // number.
        QString batch = QStringLiteral("GLNULL");
        {
            CQRowset rs(db);
            if (!rs.Open(QStringLiteral("SELECT IsConfirm, BatchNo FROM ZQTransSub WHERE ") + where
                             + QStringLiteral(" ORDER BY IsConfirm DESC"),
                         {h.DocNo, h.BookCode, h.Source}))
                return false;
            if (!rs.IsEOF()) {
                // The highest IsConfirm comes first, so one posted line is enough to mark the
                // header posted: lines with 0, 1 and 0 give 1. The batch is taken from that same
                // line.
                confirm = rs.GetFieldValueInt(QStringLiteral("IsConfirm")) == 1 ? 1 : 0;
                const QString b = rs.GetFieldValue("BatchNo").trimmed();
                if (!b.isEmpty())
                    batch = b;
            }
        }
        // A rate of 0 or less is stored as 1.
        const double rate = h.ExchangeRate > 0 ? h.ExchangeRate : 1.0;
        if (db->Execute(QStringLiteral("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate, MyDescription, FCurrency, "
                                       "Amount, FAmount, FExchangeRate, IsConfirm, IsCancel, BatchNo, IsManualKey) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0)"),
                        {h.DocNo, h.BookCode, h.Source, date, h.MyDescription, h.CurrencyCode, h.Amount, h.FAmount, rate,
                         confirm, batch})
            != 1)
            return false;

        CGLAutoProcess period(db);
        if (!period.OnProcessPeriod(h.DocNo, date, h.BookCode, h.Source))
            return false;
        // The old key needs its own update only when it differs from the new one; otherwise the
        // call above has already summed it.
        if (!h.OldDocNo.isEmpty() && (h.OldDocNo != h.DocNo || h.OldBookCode != h.BookCode)
            && !period.OnProcessPeriod(h.OldDocNo, QString(), h.OldBookCode, h.Source))
            return false;
        return true;
    });
    return ok ? 1 : 0;
}

// Cancels in one of two ways. With removeLines set, the lines are deleted and the header stays
// with zero amounts. With 0, the lines stay and each gets a mirror line on the cancel date with
// debit and credit exchanged, so the period of the original keeps its figures and the period of
// the cancel date takes the reversal.
int CGLTLSProcess::CancelVoucher(const QString& docNo, const QString& bookCode, int source, int removeLines,
                                 const QString& cancelDate)
{
    m_error.clear();
    CQDataSource* db = DataSource();
    if (!db || !db->IsConnect())
        return Fail(ZQRes(QStringLiteral("ENGINE_NO_DATABASE")));
    if (docNo.isEmpty())
        return Fail(ZQRes(QStringLiteral("ENGINE_NO_DOCNO")));
    // A document's voucher is found in whatever book it stands, a journal voucher in its own.
    const bool withoutBook = ZQSourceIsDocument(source);
    // ZQVoucherWhere fills this with the values for the condition's placeholders, in their order.
    // A statement that uses the condition twice must bind key + key.
    QVariantList key;
    const QString where = ZQVoucherWhere(docNo, source, bookCode, key);
    QString date = ZQPostingDate(cancelDate);
    // Only the mirror lines need a date; a cancel that deletes the lines goes on without one.
    if (date.isEmpty() && removeLines == 0)
        return Fail(ZQRes(QStringLiteral("ENGINE_NO_CANCEL_DATE")));

    const bool ok = ZQRunInTransaction(db, m_error, [&](CQDataSource&) {

        // The books the voucher's rows are in: their balances change.
        QStringList books;
        {
            // Read before any line is deleted. The second half adds books from which lines had
            // already left.
            CQRowset rs(db);
            if (!rs.Open(QStringLiteral("SELECT COALESCE(BookCode, '') AS b FROM ZQTransSub WHERE %1 UNION "
                                        "SELECT COALESCE(BookCode, '') AS b FROM ZQPeriodBalanceDoc WHERE %1")
                             .arg(where),
                         key + key))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow())
                books << rs.GetFieldValue("b");
        }

        if (removeLines != 0) {
            if (db->Execute(QStringLiteral("UPDATE ZQTrans SET MyDescription = ?, IsCancel = 1, Amount = 0, FAmount = 0 "
                                           "WHERE ")
                                + where,
                            QVariantList{QStringLiteral("ยกเลิก")} + key)
                    < 0
                || db->Execute(QStringLiteral("DELETE FROM ZQTransSub WHERE ") + where, key) < 0)
                return false;
        } else {
            CQRowset cancelled(db);
            if (!cancelled.Open(QStringLiteral("SELECT COUNT(*) AS n FROM ZQTrans WHERE IsCancel = 1 AND ") + where, key))
                return false;
            // An already cancelled voucher counts as success and is left alone; without this a
            // second call would mirror the mirror lines too.
            if (cancelled.GetFieldValueInt(QStringLiteral("n")) > 0)
                return true;
            cancelled.Close();

            // The account, the dimension codes and the book are copied so that a mirror line is
            // summed under the same keys as its original. IsConfirm is copied so that the mirror
            // of an unposted line stays out of the balances as well.
            static const char* copied[] = {"BatchNo",      "BookCode",   "DocNo",       "AccountCode", "ExtDescription",
                                           "DepartCode",   "ProjectCode", "AllocateCode", "PartCode",   "SideCode",
                                           "JobCode",      "BranchCode", "Source",      "IsManualKey", "IsConfirm"};
            QStringList cols;
            for (const char* c : copied)
                cols << QLatin1String(c);
            // Read them all first: the mirror lines go into the same table.
            std::vector<QVariantList> mirrors;
            {
                CQRowset rs(db);
                if (!rs.Open(QStringLiteral("SELECT * FROM ZQTransSub WHERE ") + where
                                 + QStringLiteral(" ORDER BY LineNumber, RowOrder"),
                             key))
                    return false;
                // Mirror lines are numbered 100, 101 and so on, which sorts them after original
                // lines numbered below 100.
                int line = 100;
                for (; !rs.IsEOF(); rs.FetchRow()) {
                    QVariantList v;
                    for (const QString& c : std::as_const(cols))
                        v << rs.GetFieldValueEx(c);
                    // The order must match the insert below: its Debit takes the old Credit and
                    // its Credit the old Debit, and likewise for the currency amounts. A line with
                    // debit 500 and credit 0 gives one with debit 0 and credit 500.
                    v << line++ << date << rs.GetFieldValueDouble(QStringLiteral("Credit"))
                      << rs.GetFieldValueDouble(QStringLiteral("Debit")) << rs.GetFieldValueDouble(QStringLiteral("FCredit"))
                      << rs.GetFieldValueDouble(QStringLiteral("FDebit"));
                    mirrors.push_back(v);
                }
            }
            // One placeholder for each copied column, then six for the line number, date and four
            // amounts: 15 + 6 = 21 values. A column added to the list above is counted in by
            // itself.
            const QString insert = QStringLiteral("INSERT INTO ZQTransSub (%1, LineNumber, DocDate, Debit, Credit, FDebit, "
                                                  "FCredit, IsCancel) VALUES (%2?, ?, ?, ?, ?, ?, 0)")
                                       .arg(cols.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(cols.size()));
            for (const QVariantList& v : mirrors)
                if (db->Execute(insert, v) != 1)
                    return false;
            // Summed after the mirror lines are in, so the header shows both halves: a voucher of
            // 500 debit and 500 credit ends with an amount of 1000.
            CQRowset sums(db);
            if (!sums.Open(QStringLiteral("SELECT SUM(Debit) AS d, SUM(FDebit) AS f FROM ZQTransSub WHERE ") + where, key))
                return false;
            const double debit = ZQRound(sums.GetFieldValueDouble(QStringLiteral("d")), 2);
            const double fdebit = ZQRound(sums.GetFieldValueDouble(QStringLiteral("f")), 2);
            sums.Close();
            // IsCancel is the mark the check above looks for; it commits together with the mirror
            // lines, so neither is kept without the other.
            if (db->Execute(QStringLiteral("UPDATE ZQTrans SET IsCancel = 1, Amount = ?, FAmount = ? WHERE ") + where,
                            QVariantList{debit, fdebit} + key)
                < 0)
                return false;
        }

        CGLAutoProcess period(db);
        // A journal voucher's own book is summed even when no row named it. For a document the
        // book argument plays no part, and the books found are the whole list.
        if (!withoutBook && !books.contains(bookCode))
            books << bookCode;
        for (const QString& book : std::as_const(books))
            if (!period.OnProcessPeriod(docNo, date, book, source))
                return false;
        return true;
    });
    return ok ? 1 : 0;
}
