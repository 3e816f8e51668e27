/*
 * Posts vouchers in batches, takes such batches back, closes an accounting period and saves edited
 * voucher lines. ZQPostBatch, ZQUndoBatch, ZQSaveClose and ZQSaveVoucherLines run their work
 * inside ZQRunLedgerUnit, where a body that returns false abandons the whole unit. For a close,
 * ZQBuildClosingLines proposes lines and a signed difference, ZQBuildTransferLines turns that
 * difference into the second voucher, and ZQSaveClose repeats ZQCheckClose before it writes. The
 * difference is credits minus debits of the reversing lines, so a negative one is a profit. Posted
 * flags are changed before CGLAutoProcess is asked to process a voucher's balances.
 */
#include "ZQLedgerBatch.h"

#include "CGLAutoProcess.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQLedgerDimensions.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQVoucherBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// One index means the same dimension here, in kDimSwitches, in the on arrays and in
// ZQCloseLine::codes, and the line INSERT of ZQWriteCloseVoucher lists its columns in this order
// too. Reordering one of them alone would store codes under the wrong dimension.
const char* const kDimColumns[7] = {"AllocateCode", "BranchCode", "DepartCode", "JobCode",
                                    "PartCode",     "ProjectCode", "SideCode"};
const char* const kDimSwitches[7] = {"AllocateSeparate", "BranchSeparate", "DepartSeparate", "JobSeparate",
                                     "PartSeparate",     "ProjectSeparate", "SideSeparate"};

// voucherParams fills these three placeholders in the same order; a statement with further
// parameters must place them before or after the key as its SQL does.
QString voucherWhere() { return QStringLiteral("DocNo = ? AND BookCode = ? AND Source = ?"); }
QVariantList voucherParams(const ZQVoucherKey& k) { return {k.docNo, k.bookCode, k.source}; }
// Blank text becomes NULL, so an unused code or description written through here has one form in
// the tables and not two.
QVariant textOrNull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

// Closing lines keep the amounts they were built with, beyond the amount decimals.
constexpr int kLineDecimals = 6;

} // namespace

// Rounding to eight decimals removes the noise of a sum, and the 1e-9 slack keeps 0.0001 itself
// from slipping under the limit: 0.0001 gives false, 0.00005 gives true.
bool ZQIsBelowLineAmount(double balance) { return std::fabs(ZQRound(balance, 8)) < 0.0001 - 1e-9; }

// A body refuses by setting a key and returning false; false without a key stands for a database
// failure and gets the general message. The caller therefore finds a key in the result whenever
// ZQRunInTransaction reports failure.
ZQLedgerResult ZQRunLedgerUnit(CQDataSource& db, const std::function<bool(ZQLedgerResult&)>& body)
{
    ZQLedgerResult result;
    QString error;
    const bool ok = ZQRunInTransaction(&db, error, [&](CQDataSource&) {
        if (body(result))
            return true;
        if (result.textKey.isEmpty())
            result.textKey = QStringLiteral("SAVE_NOT_COMPLETE");
        return false;
    });
    // A body that succeeded left the key empty, so this is the transaction itself failing, for
    // example at commit. Without this case such a loss would reach the caller as a success.
    if (!ok && result.ok()) {
        result.textKey = QStringLiteral("SAVE_NOT_COMPLETE");
        result.detail = error;
    } else if (!ok && result.detail.isEmpty()) {
        // A detail given by the body, such as a voucher number, is kept; the database's text fills
        // in where there is none.
        result.detail = error;
    }
    return result;
}

namespace {

// Returns false so that a check can record its message and leave in one statement. An earlier key
// and detail are overwritten.
bool fail(ZQLedgerResult& r, const char* key, const QString& detail = QString())
{
    r.textKey = QString::fromLatin1(key);
    r.detail = detail;
    return false;
}

// The return value says whether the query ran, found whether it gave a row. Callers have to look
// at both, and found keeps its former value when the query fails.
bool exists(CQDataSource& db, const QString& sql, const QVariantList& params, bool& found)
{
    CQRowset rs(&db);
    if (!rs.Open(sql, params))
        return false;
    found = !rs.IsEOF();
    return true;
}

// Writes the batch with status 1 and its first history event, type 1; ZQUndoBatch later requires
// that status and adds an event of type 2. Both inserts must report one row. It runs inside the
// caller's unit, so a failed history insert takes the batch row back with it.
bool writeBatch(CQDataSource& db, const ZQBatchHeader& h, int transCount, int taxCount, int chqCount)
{
    const QVariant date = textOrNull(ZQPostingDate(h.batchDate));
    return db.Execute(QStringLiteral("INSERT INTO ZQPostTrans (BatchNo, WorkStation, MyDescription, BatchDate, TransCount, "
                                     "TaxCount, ChqCount, BatchOwner, BatchCheck1, BatchCheck2, BatchApprove, BatchStatus) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                      {h.batchNo.trimmed(), textOrNull(h.workStation), textOrNull(h.description), date, transCount,
                       taxCount, chqCount, textOrNull(h.owner), textOrNull(h.check1), textOrNull(h.check2),
                       textOrNull(h.approver)})
        == 1
        && db.Execute(QStringLiteral("INSERT INTO ZQPostHistory (BatchNo, WorkStation, EventDate, EventType) VALUES "
                                     "(?, ?, ?, 1)"),
                      {h.batchNo.trimmed(), textOrNull(h.workStation), date})
        == 1;
}

// The batch header's own rules, and the number free.
bool checkBatchHeader(CQDataSource& db, const ZQBatchHeader& h, ZQLedgerResult& r)
{
    const QString no = h.batchNo.trimmed();
    if (no.isEmpty())
        return fail(r, "MSG_INSERT_BATCHNO");
    if (no.size() > 20)
        return fail(r, "MSG_BATCHNO_TOO_LONG", no);
    if (h.approver.trimmed().isEmpty())
        return fail(r, "MSG_INSERT_APPROVE");
    // One batch number cannot be taken by two units at once.
    if (!ZQLockKeys(db, {QStringLiteral("ZQPostTrans|") + no}))
        return false;
    // The look-up has to follow the lock: a number found free before it could be taken by another
    // unit ahead of the insert.
    bool used = false;
    if (!exists(db, QStringLiteral("SELECT 1 FROM ZQPostTrans WHERE BatchNo = ?"), {no}, used))
        return false;
    if (used)
        return fail(r, "MSG_BATCHNO_USED", no);
    return true;
}

} // namespace

// Gives the lowest-numbered open period that contains the date, both end days included, or -1 when
// there is none, the date is blank or the read fails. Callers test for less than zero, so a period
// numbered 0 would still count as found.
int ZQOpenPeriodOf(CQDataSource& db, const QString& date)
{
    // A date that ZQPostingDate gives no result for is compared as it came, trimmed.
    const QString d = ZQPostingDate(date).isEmpty() ? date.trimmed() : ZQPostingDate(date);
    CQRowset rs(&db);
    if (d.isEmpty()
        || !rs.Open(QStringLiteral("SELECT PeriodNo FROM ZQPeriod WHERE ? >= StartDate AND ? <= StopDate AND Status = 1 "
                                   "ORDER BY PeriodNo"),
                    {d, d})
        || rs.IsEOF())
        return -1;
    return rs.GetFieldValueInt(1);
}

// Returns 0 when the voucher may be posted, 1 when it is missing, unreadable or unbalanced, 2 when
// the header amount differs from the credits, and 3 when no open period holds its date. The tests
// run in that order, so an unbalanced voucher in a closed period gives 1. Debits and credits of
// 100 under a header amount of 90 give 2.
int ZQCheckVoucherForPosting(CQDataSource& db, const ZQVoucherKey& key, int digits)
{
    CQRowset h(&db);
    if (!h.Open(QStringLiteral("SELECT Amount, DocDate FROM ZQTrans WHERE ") + voucherWhere(), voucherParams(key))
        || h.IsEOF())
        return 1;
    const double amount = ZQRound(h.GetFieldValueDouble(1), digits);
    const QString date = h.GetFieldValue(2);
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT SUM(Credit) - SUM(Debit) AS a, SUM(Credit) AS b FROM ZQTransSub WHERE ")
                     + voucherWhere(),
                 voucherParams(key)))
        return 1;
    // The sum is rounded to the amount decimals first, because lines can be stored with finer
    // amounts: at two digits a gap of 0.001 still counts as balanced.
    if (!ZQMoneyEqual(ZQRound(rs.GetFieldValueDouble(1), digits), 0))
        return 1;
    if (!ZQMoneyEqual(ZQRound(rs.GetFieldValueDouble(2), digits), amount))
        return 2;
    if (ZQOpenPeriodOf(db, date) < 0)
        return 3;
    return 0;
}

// Goes over the vouchers twice: the first pass locks, checks and counts, the second marks them and
// hands them to the balances. One bad voucher thus refuses the batch before its header is written,
// and the detail names that voucher. An empty list returns an untouched result and creates no
// batch.
ZQLedgerResult ZQPostBatch(CQDataSource& db, const ZQBatchHeader& header, const std::vector<ZQVoucherKey>& vouchers,
                           int digits)
{
    if (vouchers.empty())
        return {};
    return ZQRunLedgerUnit(db, [&](ZQLedgerResult& r) {
        if (!checkBatchHeader(db, header, r))
            return false;
        // Every voucher again, under the lock of its header, before anything is written.
        int taxCount = 0, chqCount = 0;
        for (const ZQVoucherKey& k : vouchers) {
            // On PostgreSQL the header row is locked before its flags are read, so another session
            // cannot confirm or cancel the voucher between this check and the update further down.
            if (db.Dialect().IsPostgreSQL()) {
                CQRowset lock(&db);
                if (!lock.Open(QStringLiteral("SELECT DocNo FROM ZQTrans WHERE ") + voucherWhere() + QStringLiteral(" FOR UPDATE"),
                               voucherParams(k)))
                    return false;
            }
            CQRowset rs(&db);
            if (!rs.Open(QStringLiteral("SELECT IsConfirm, IsCancel, TaxCount, CheqCount FROM ZQTrans WHERE ") + voucherWhere(),
                         voucherParams(k)))
                return false;
            // A voucher that has gone, is already posted or is cancelled stops the batch as a
            // whole. Skipping it would make the batch's voucher count wrong, since that is taken
            // from the size of the list.
            if (rs.IsEOF() || rs.GetFieldValueInt(1) == 1 || rs.GetFieldValueInt(2) == 1)
                return fail(r, "GL_MSG_POST_ERROR", k.docNo);
            taxCount += rs.GetFieldValueInt(3);
            chqCount += rs.GetFieldValueInt(4);
            const int reason = ZQCheckVoucherForPosting(db, k, digits);
            if (reason == 3)
                return fail(r, "GL_MSG_POST_PREIOD_ERROR", k.docNo);
            // The reason number goes into the detail: a voucher V12 whose header amount is wrong
            // is reported as V12 (2).
            if (reason != 0)
                return fail(r, "GL_MSG_POST_ERROR", QStringLiteral("%1 (%2)").arg(k.docNo).arg(reason));
        }
        if (!writeBatch(db, header, int(vouchers.size()), taxCount, chqCount))
            return false;
        // The vouchers are handed over one by one between BeginDeferred and FlushDeferred, and the
        // unit succeeds only if that final flush returns 1.
        CGLAutoProcess balances(&db);
        balances.SetAmountDecimals(digits);
        balances.BeginDeferred();
        const QString no = header.batchNo.trimmed();
        for (const ZQVoucherKey& k : vouchers) {
            const QVariantList p = QVariantList{no} + voucherParams(k);
            // The header update must hit exactly one row, while the line update merely must not
            // fail. Both flags are set before OnProcessPeriod is called for the voucher.
            if (db.Execute(QStringLiteral("UPDATE ZQTrans SET BatchNo = ?, IsConfirm = 1 WHERE ") + voucherWhere(), p) != 1
                || db.Execute(QStringLiteral("UPDATE ZQTransSub SET BatchNo = ?, IsConfirm = 1 WHERE ") + voucherWhere(), p) < 0
                || !ZQMarkSourcePosted(db, k.docNo, k.source, 1)
                || !balances.OnProcessPeriod(k.docNo, QString(), k.bookCode, k.source))
                return false;
        }
        return balances.FlushDeferred() == 1;
    });
}

// Takes a posted batch back: its vouchers lose their posted flag, their balances are processed
// again and the batch gets status 0. The vouchers keep the batch number. A batch written by
// ZQSaveClose is refused with the period message while no open period covers the dates of its
// vouchers.
ZQLedgerResult ZQUndoBatch(CQDataSource& db, const QString& batchNo, const QString& workStation,
                           const QString& eventDate, int digits, const std::function<void(int done, int total)>& progress)
{
    const QString no = batchNo.trimmed();
    return ZQRunLedgerUnit(db, [&](ZQLedgerResult& r) {
        if (db.Dialect().IsPostgreSQL()) {
            CQRowset lock(&db);
            if (!lock.Open(QStringLiteral("SELECT BatchNo FROM ZQPostTrans WHERE BatchNo = ? FOR UPDATE"), {no}))
                return false;
        }
        CQRowset b(&db);
        if (!b.Open(QStringLiteral("SELECT BatchStatus FROM ZQPostTrans WHERE BatchNo = ?"), {no}))
            return false;
        if (b.IsEOF())
            return fail(r, "MSG_BATCH_NOT_FOUND", no);
        // Status 1 is what writeBatch stores and 0 is what a finished undo leaves, so a second
        // undo of the same batch stops here.
        if (b.GetFieldValueInt(1) != 1)
            return fail(r, "MSG_BATCH_UNDONE", no);
        std::vector<ZQVoucherKey> vouchers;
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT DocNo, BookCode, Source, DocDate FROM ZQTrans WHERE BatchNo = ? AND IsConfirm = 1 "
                                    "ORDER BY BookCode, DocNo, Source"),
                     {no}))
            return false;
        // The list is complete before any flag changes, because the query selects on IsConfirm = 1
        // and the later loop clears that flag. A single voucher without an open period refuses the
        // entire undo.
        for (; !rs.IsEOF(); rs.FetchRow()) {
            if (ZQOpenPeriodOf(db, rs.GetFieldValue(4)) < 0)
                return fail(r, "GL_MSG_POST_PREIOD_ERROR", rs.GetFieldValue(1));
            vouchers.push_back({rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValueInt(3)});
        }
        // A year end replaces the posted vouchers of the year it closes by the
        // new year's opening voucher: a batch of that year has nothing left to
        // cancel, and marking it cancelled would undo nothing.
        if (vouchers.empty())
            return fail(r, "MSG_BATCH_YEAR_ENDED", no);
        CGLAutoProcess balances(&db);
        balances.SetAmountDecimals(digits);
        balances.BeginDeferred();
        // The keys of the batch's posted lines, which the balances were summed
        // into, recorded for the balances in one statement (as the database
        // records a posted line that leaves, its key once per voucher); the
        // lines taken off then leave no record of their own.
        if (db.Execute(QStringLiteral("INSERT INTO ZQPeriodBalanceDoc (DocNo, BookCode, Source, DocDate, AccountCode, AllocateCode, "
                                      "BranchCode, DepartCode, JobCode, PartCode, ProjectCode, SideCode) SELECT DISTINCT s.DocNo, "
                                      "s.BookCode, s.Source, s.DocDate, s.AccountCode, s.AllocateCode, s.BranchCode, s.DepartCode, "
                                      "s.JobCode, s.PartCode, s.ProjectCode, s.SideCode FROM ZQTrans t JOIN ZQTransSub s ON "
                                      "s.DocNo = t.DocNo AND s.BookCode = t.BookCode AND s.Source = t.Source WHERE t.BatchNo = ? "
                                      "AND t.IsConfirm = 1 AND s.IsConfirm = 1"),
                       {no})
                < 0
            || !db.Dialect().HoldLeavingRows(db, true))
            return false;
        int done = 0;
        for (const ZQVoucherKey& k : vouchers) {
            if (db.Execute(QStringLiteral("UPDATE ZQTrans SET IsConfirm = 0 WHERE ") + voucherWhere(), voucherParams(k)) != 1
                || db.Execute(QStringLiteral("UPDATE ZQTransSub SET IsConfirm = 0 WHERE ") + voucherWhere(), voucherParams(k)) < 0
                || !ZQMarkSourcePosted(db, k.docNo, k.source, 0)
                || !balances.OnProcessPeriod(k.docNo, QString(), k.bookCode, k.source))
                return false;
            // Called while the unit is still open: 5 of 5 does not yet mean that the undo is
            // stored.
            if (progress)
                progress(++done, int(vouchers.size()));
        }
        // The chain stops at the first failure. The hold on leaving rows is lifted before the
        // balances are flushed, and the batch gets status 0 only after the flush has succeeded.
        return db.Dialect().HoldLeavingRows(db, false) && balances.FlushDeferred() == 1
            && db.Execute(QStringLiteral("UPDATE ZQPostTrans SET BatchStatus = 0 WHERE BatchNo = ?"), {no}) == 1
            && db.Execute(QStringLiteral("INSERT INTO ZQPostHistory (BatchNo, WorkStation, EventDate, EventType) VALUES "
                                         "(?, ?, ?, 2)"),
                          {no, textOrNull(workStation), textOrNull(ZQPostingDate(eventDate))})
            == 1;
    });
}

// All switches start off, so an empty settings table, a failed read or a column the table lacks
// leaves the dimension out of the close.
void ZQReadCloseSwitches(CQDataSource& db, bool on[7])
{
    for (int i = 0; i < 7; ++i)
        on[i] = false;
    CQRowset rs(&db);
    if (rs.Open(QStringLiteral("SELECT * FROM ZQConfigurations LIMIT 1")) && !rs.IsEOF())
        for (int i = 0; i < 7; ++i)
            on[i] = rs.FieldIndex(QLatin1String(kDimSwitches[i])) > 0
                && rs.GetFieldValueInt(QLatin1String(kDimSwitches[i])) == 1;
}

// The index must lie between 0 and 6, in the order of kDimColumns.
const char* ZQCloseDimensionColumn(int i) { return kDimColumns[i]; }

// Builds the lines that bring the accounts above group 3 back to zero, one per account and
// combination of the dimensions in use, leaving out balances too small for a line. All periods up
// to periodNo count. Income of 500 on the credit side gives a debit line of 500, expense of 300
// gives a credit line of 300, and the difference is 300 - 500 = -200, a profit.
bool ZQBuildClosingLines(CQDataSource& db, int periodNo, std::vector<ZQCloseLine>& lines, double& difference, int digits)
{
    lines.clear();
    difference = 0;
    bool on[7] = {};
    ZQReadCloseSwitches(db, on);
    // The same list serves as selected columns, grouping and order, hence the repeated %1 below.
    // The result therefore has the account in column 1 and the dimensions in use after it.
    QStringList group{QStringLiteral("b.AccountCode")};
    for (int i = 0; i < 7; ++i)
        if (on[i])
            group << QStringLiteral("b.") + QLatin1String(kDimColumns[i]);
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT %1, SUM(b.Debit) - SUM(b.Credit) AS bal FROM ZQPeriodBalance b JOIN "
                                "ZQChartOfAccount a ON a.Code = b.AccountCode WHERE a.AccountGroup > 3 AND b.PeriodNo <= ? "
                                "GROUP BY %1 ORDER BY %1")
                     .arg(group.join(QStringLiteral(", "))),
                 QVariantList{periodNo}))
        return false;
    double debits = 0, credits = 0;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // The balance as summed (only the noise of the sum taken off): a balance
        // of 0.0001 is a line, one of 0.00005 is none.
        const double bal = ZQRound(rs.GetFieldValueDouble(QStringLiteral("bal"), 8), 8);
        if (ZQIsBelowLineAmount(bal))
            continue;
        ZQCloseLine l;
        l.account = rs.GetFieldValue(1);
        // col moves on only for a dimension that is on: with BranchCode and JobCode alone in use,
        // columns 2 and 3 go to codes 1 and 3.
        int col = 2;
        for (int i = 0; i < 7; ++i)
            if (on[i])
                l.codes[i] = rs.GetFieldValue(col++);
        if (bal < 0) {
            l.debit = -bal;
            debits += -bal;
        } else {
            l.credit = bal;
            credits += bal;
        }
        lines.push_back(l);
    }
    // Each side is rounded before the subtraction, as sumOf does for the voucher, so that this
    // proposal and the later check of the same lines reach the same figure.
    difference = ZQRound(ZQRound(credits, digits) - ZQRound(debits, digits), digits);
    return true;
}

// Returns two lines, the current account first. A difference of -200 debits the current account
// and credits the accumulated one with 200, +200 swaps the sides, and 0 gives two lines without an
// amount, which still match a closing voucher that balances by itself.
std::vector<ZQCloseLine> ZQBuildTransferLines(const QString& currentAccount, const QString& accumulatedAccount,
                                              double difference)
{
    // A profit (credit balance on the current account) is moved out by a debit.
    const double v = std::fabs(difference);
    ZQCloseLine a, b;
    a.account = currentAccount;
    b.account = accumulatedAccount;
    if (difference < 0) {
        a.debit = v;
        b.credit = v;
    } else {
        a.credit = v;
        b.debit = v;
    }
    return {a, b};
}

// Writes a header with source 0 and its lines, and lets the balances take them in when confirm is
// set. It opens no transaction and does not test whether the lines balance, so the caller has to
// see to both.
bool ZQWriteCloseVoucher(CQDataSource& db, const ZQCloseVoucher& v, const QString& batchNo,
                         const std::vector<ZQCloseLine>& lines, double amount, int digits, int confirm)
{
    const QString date = ZQPostingDate(v.docDate);
    if (db.Execute(QStringLiteral("INSERT INTO ZQTrans (DocNo, BatchNo, BookCode, Source, IsConfirm, TaxCount, CheqCount, "
                                  "DocDate, MyDescription, Amount) VALUES (?, ?, ?, 0, ?, 0, 0, ?, ?, ?)"),
                   {v.docNo.trimmed(), textOrNull(batchNo), v.bookCode, confirm, textOrNull(date), textOrNull(v.description),
                    ZQRound(amount, digits)})
        != 1)
        return false;
    int n = 0;
    for (const ZQCloseLine& l : lines) {
        // A line without an account is left out and keeps its place in the numbering.
        if (l.account.trimmed().isEmpty()) {
            // Of three lines with the second one blank, the stored line numbers are 0 and 2.
            ++n;
            continue;
        }
        QVariantList p{v.docNo.trimmed(), textOrNull(batchNo), v.bookCode, confirm, l.account.trimmed(), textOrNull(date)};
        for (const QString& c : l.codes)
            p << textOrNull(c);
        // Lines keep six decimals while the header amount is rounded to digits, so an amount of
        // 0.0001 is not lost. The codes appended just before have to stand in the column order of
        // the INSERT.
        p << ZQRound(l.debit, kLineDecimals) << ZQRound(l.credit, kLineDecimals) << n++;
        if (db.Execute(QStringLiteral("INSERT INTO ZQTransSub (DocNo, BatchNo, BookCode, Source, IsConfirm, AccountCode, "
                                      "DocDate, AllocateCode, BranchCode, DepartCode, JobCode, PartCode, ProjectCode, "
                                      "SideCode, Debit, Credit, LineNumber) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                      "?, ?, ?, ?)"),
                       p)
            != 1)
            return false;
    }
    // An unconfirmed voucher ends here, before the balances are touched.
    if (!confirm)
        return true;
    CGLAutoProcess balances(&db);
    balances.SetAmountDecimals(digits);
    return balances.OnProcessPeriod(v.docNo.trimmed(), date, v.bookCode, 0) == 1;
}

// True for an account of group 3 that is not a header, where a header flag of NULL counts as no
// header. A blank code or a failed read gives false.
bool ZQIsProfitAccount(CQDataSource& db, const QString& code)
{
    CQRowset rs(&db);
    return !code.trimmed().isEmpty()
        && rs.Open(QStringLiteral("SELECT Code FROM ZQChartOfAccount WHERE Code = ? AND COALESCE(IsHeader, 0) = 0 AND "
                                  "AccountGroup = 3"),
                   {code.trimmed()})
        && !rs.IsEOF();
}

namespace {

// Rounds the sum once and not line by line: two lines of 0.004 make 0.01 at two digits, where
// rounding each first would give 0. Lines without an account are skipped, just as they are when
// the voucher is written.
double sumOf(const std::vector<ZQCloseLine>& lines, bool credit, int digits)
{
    double sum = 0;
    for (const ZQCloseLine& l : lines)
        if (!l.account.trimmed().isEmpty())
            sum += credit ? l.credit : l.debit;
    return ZQRound(sum, digits);
}

// A voucher's header: number, book of ZQGLBook, a date in the period.
bool checkCloseHeader(CQDataSource& db, const ZQCloseVoucher& v, const QString& start, const QString& stop,
                      ZQLedgerResult& r)
{
    const QString no = v.docNo.trimmed();
    if (no.isEmpty())
        return fail(r, "CANNOT_SAVE_NOTDOCNO");
    if (no.size() > 20)
        return fail(r, "MESS_ERROR_DOCNO_LENGTHOVER20", no);
    if (v.bookCode.trimmed().isEmpty())
        return fail(r, "CANNOT_SAVE_NOTACCOUNTCODE");
    bool book = false;
    if (!exists(db, QStringLiteral("SELECT 1 FROM ZQGLBook WHERE Code = ?"), {v.bookCode.trimmed()}, book))
        return false;
    if (!book)
        return fail(r, "MSG_GLBOOK_NOT_FOUND", v.bookCode.trimmed());
    // The dates are compared as text, which relies on ZQPostingDate and the period table using one
    // form that sorts by date. Both end days of the period are accepted.
    const QString d = ZQPostingDate(v.docDate);
    if (d.isEmpty() || d < start || d > stop)
        return fail(r, "MSG_CLOSE_DATE_OUTSIDE", no);
    return true;
}

// A closing line's account takes lines, and each of its codes is one its
// balances up to the period carry (what the line reverses), or one the account
// admits and its dimension's table holds.
bool checkCloseLine(CQDataSource& db, int periodNo, const ZQCloseLine& l, const bool on[7], ZQLedgerResult& r)
{
    const QString account = l.account.trimmed();
    const ZQAccountRules a = ZQReadAccountRules(db, account);
    if (!a.found || a.isHeader == 1)
        return fail(r, "MSG_CLOSE_LINE_ACCOUNT", account);
    const auto& dims = ZQLedgerDimensions();
    for (int i = 0; i < 7; ++i) {
        const QString code = l.codes[i].trimmed();
        if (code.isEmpty())
            continue;
        // The dimension is looked up by column name, so the order of ZQLedgerDimensions need not
        // match kDimColumns; dim stays -1 when no entry fits.
        int dim = -1;
        for (size_t k = 0; k < dims.size(); ++k)
            if (QLatin1String(dims[k].column) == QLatin1String(kDimColumns[i]))
                dim = int(k);
        bool found = false;
        // The balances are asked first, so a line can reverse a code the account carries even if
        // its present rules would refuse it. Otherwise the rules and then the dimension's table
        // decide. A code in a dimension that is switched off gets through neither test and is
        // refused.
        if (on[i]
            && !exists(db, QStringLiteral("SELECT 1 FROM ZQPeriodBalance WHERE AccountCode = ? AND PeriodNo <= ? AND %1 = ?")
                               .arg(QLatin1String(kDimColumns[i])),
                       {account, periodNo, code}, found))
            return false;
        if (!found && on[i] && dim >= 0 && ZQDimensionCodeAllowed(db, a, dim, code, false)
            && !exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE UPPER(TRIM(Code)) = ?").arg(QLatin1String(dims[size_t(dim)].table)),
                       {code.toUpper()}, found))
            return false;
        if (!found)
            return fail(r, "NOT_SEPARATE", account + QLatin1Char(' ') + code);
    }
    return true;
}

} // namespace

// Reads without writing or locking, so it can also run ahead of the save. The checks go from the
// period and the current account over headers and totals down to single lines, and the first
// refusal ends them. The batch header and the close code are not part of it; ZQSaveClose checks
// those itself.
ZQLedgerResult ZQCheckClose(CQDataSource& db, int periodNo, const QString& currentAccount, const ZQCloseVoucher& closing,
                            const ZQCloseVoucher& transfer, int digits)
{
    ZQLedgerResult r;
    [&] {
        if (periodNo < 0)
            return fail(r, "PERIOD_NOTVALID");
        QString start, stop;
        {
            CQRowset rs(&db);
            if (!rs.Open(QStringLiteral("SELECT Status, StartDate, StopDate FROM ZQPeriod WHERE PeriodNo = ?"),
                         QVariantList{periodNo}))
                return fail(r, "SAVE_NOT_COMPLETE", db.GetLastError());
            if (rs.IsEOF())
                return fail(r, "PERIOD_NOTVALID");
            // Status 0 marks a closed period, so closing it again requires that it be reopened
            // first.
            if (rs.GetFieldValueInt(1) == 0)
                return fail(r, "PERIOD_NOTVALID_ISCLOSE");
            start = rs.GetFieldValue(2).trimmed();
            stop = rs.GetFieldValue(3).trimmed();
        }
        if (currentAccount.trimmed().isEmpty())
            return fail(r, "MESS_NOT_PROCESS");
        if (!ZQIsProfitAccount(db, currentAccount))
            return fail(r, "NO_GL_CODE", currentAccount.trimmed());
        if (!checkCloseHeader(db, closing, start, stop, r) || !checkCloseHeader(db, transfer, start, stop, r))
            return false;
        // The transfer has to balance in itself and carry the size of the closing difference.
        // Closing debits of 500 and credits of 300 give -200, so both sides of the transfer must
        // be 200. The absolute value is used because the transfer's totals are positive for a
        // profit and a loss alike.
        const double tDebit = sumOf(transfer.lines, false, digits), tCredit = sumOf(transfer.lines, true, digits);
        if (!ZQMoneyEqual(tDebit, tCredit, digits))
            return fail(r, "MSG_CREDIT_NOTEQUAL_DEBIT");
        const double difference =
            ZQRound(sumOf(closing.lines, true, digits) - sumOf(closing.lines, false, digits), digits);
        if (!ZQMoneyEqual(std::fabs(difference), tDebit, digits) || !ZQMoneyEqual(std::fabs(difference), tCredit, digits))
            return fail(r, "MESS_ERROR_PROFITANDLOSS_NOT_EQUAL");
        // The two vouchers need different numbers even when their books differ.
        if (closing.docNo.trimmed() == transfer.docNo.trimmed())
            return fail(r, "MESS_NOTSAVE_CLOSEPERIOD");
        bool on[7];
        ZQReadCloseSwitches(db, on);
        // checkCloseLine returns false without a key when a read fails; r.ok() tells that case
        // from a refusal and gives it the general message with the database's text.
        for (const ZQCloseLine& l : closing.lines)
            if (!l.account.trimmed().isEmpty() && !checkCloseLine(db, periodNo, l, on, r))
                return r.ok() ? fail(r, "SAVE_NOT_COMPLETE", db.GetLastError()) : false;
        // The transfer moves the profit between the profit accounts, without dimensions.
        for (const ZQCloseLine& l : transfer.lines)
            if (!l.account.trimmed().isEmpty() && !ZQIsProfitAccount(db, l.account))
                return fail(r, "NO_GL_CODE", l.account.trimmed());
        // Nothing of the close may land on an existing voucher.
        for (const ZQCloseVoucher* v : {&closing, &transfer}) {
            // Number, book and source 0 are the key ZQWriteCloseVoucher would store, so the same
            // number in another book does not count as used.
            bool used = false;
            if (!exists(db, QStringLiteral("SELECT 1 FROM ZQTrans WHERE DocNo = ? AND BookCode = ? AND Source = 0"),
                        {v->docNo.trimmed(), v->bookCode.trimmed()}, used))
                return fail(r, "SAVE_NOT_COMPLETE", db.GetLastError());
            if (used)
                return fail(r, "MESS_NOTSAVE_CLOSEPERIOD", v->docNo.trimmed());
        }
        return true;
    }();
    return r;
}

// Lists the voucher numbers in ZQGLPostque dated on or before the period's last day, those of
// earlier periods included. A number queued more than once appears once, and a period that does
// not exist gives an empty list through the join.
QStringList ZQQueuedForClose(CQDataSource& db, int periodNo)
{
    QStringList waiting;
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT DISTINCT q.DocNo FROM ZQGLPostque q JOIN ZQPeriod p ON p.PeriodNo = ?"
                                " WHERE q.DocDate <= p.StopDate ORDER BY q.DocNo"),
                 QVariantList{periodNo}))
        return waiting;
    for (; !rs.IsEOF(); rs.FetchRow())
        waiting << rs.GetFieldValue(1).trimmed();
    return waiting;
}

// Stores a close as two vouchers written as already posted, so they do not go through ZQPostBatch,
// and as two records: the close under closeCode and a posting batch of two vouchers. The closing
// voucher moves the result onto the current account, the transfer passes it on to the accumulated
// account, and the periods are closed last.
ZQLedgerResult ZQSaveClose(CQDataSource& db, int periodNo, const QString& currentAccount, const QString& closeCode,
                           const ZQBatchHeader& batch, const ZQCloseVoucher& closing, const ZQCloseVoucher& transfer,
                           int digits)
{
    return ZQRunLedgerUnit(db, [&](ZQLedgerResult& r) {
        // Closes share this one key, so two of them cannot run side by side, and the second one's
        // checks see what the first has stored.
        if (!ZQLockKeys(db, {QStringLiteral("ZQPeriod|close")}))
            return false;
        // Every check again, on what is stored now.
        r = ZQCheckClose(db, periodNo, currentAccount, closing, transfer, digits);
        if (!r.ok())
            return false;
        const QString code = closeCode.trimmed();
        if (code.isEmpty())
            return fail(r, "MSG_INSERT_BATCHNO");
        bool usedClose = false;
        if (!exists(db, QStringLiteral("SELECT 1 FROM ZQClosePeriod WHERE BatchNo = ?"), {code}, usedClose))
            return false;
        if (usedClose)
            return fail(r, "MSG_BATCHNO_USED", code);
        if (!checkBatchHeader(db, batch, r))
            return false;

        // The closing voucher's totals and its balancing line.
        const double debits = sumOf(closing.lines, false, digits), credits = sumOf(closing.lines, true, digits);
        const double difference = ZQRound(credits - debits, digits);
        std::vector<ZQCloseLine> closingLines = closing.lines;
        ZQCloseLine balancing;
        balancing.account = currentAccount.trimmed();
        // The balancing line fills the smaller side: debits of 500 and credits of 300 get a credit
        // of 200 on the current account. Both sides then stand at 500, the larger total, which is
        // passed below as the voucher's amount.
        if (difference < 0)
            balancing.credit = -difference;
        else
            balancing.debit = difference;
        bool anyLine = false;
        for (const ZQCloseLine& l : closing.lines)
            anyLine = anyLine || !l.account.trimmed().isEmpty();
        // A voucher without lines gets no balancing line either.
        if (anyLine)
            closingLines.push_back(balancing);
        const double tDebit = sumOf(transfer.lines, false, digits);

        // The writes.
        const QVariant date = textOrNull(ZQPostingDate(batch.batchDate));
        if (db.Execute(QStringLiteral("INSERT INTO ZQClosePeriod (BatchNo, WorkStation, MyDescription, BatchDate, BatchOwner, "
                                      "BatchCheck1, BatchCheck2, BatchApprove, BatchStatus, TransCount) VALUES (?, ?, ?, ?, "
                                      "?, ?, ?, ?, 1, 2)"),
                       {code, textOrNull(batch.workStation), textOrNull(batch.description), date, textOrNull(batch.owner),
                        textOrNull(batch.check1), textOrNull(batch.check2), textOrNull(batch.approver)})
                != 1
            || db.Execute(QStringLiteral("INSERT INTO ZQCLSPDHISTORY (BatchNo, WorkStation, EventDate, EventType) VALUES "
                                         "(?, ?, ?, 1)"),
                          {code, textOrNull(batch.workStation), date})
                != 1
            || !writeBatch(db, batch, 2, 0, 0))
            return false;
        const QString post = batch.batchNo.trimmed();
        // The checks compared the book codes trimmed, while ZQWriteCloseVoucher stores them as
        // given; trimming the copies makes the stored key the one that was checked.
        ZQCloseVoucher c = closing, t = transfer;
        c.bookCode = c.bookCode.trimmed();
        t.bookCode = t.bookCode.trimmed();
        if (!ZQWriteCloseVoucher(db, c, post, closingLines, std::max(debits, credits), digits, 1)
            || !ZQWriteCloseVoucher(db, t, post, transfer.lines, tDebit, digits, 1))
            return false;
        // A period closed before and reopened keeps what its earlier closes
        // moved: this close's voucher takes only what came since (the earlier
        // closing voucher stays in the balances), and the period's profit is
        // all of it.
        double earlier = 0;
        {
            CQRowset rs(&db);
            if (!rs.Open(QStringLiteral("SELECT COALESCE(NetProfitLoss, 0) FROM ZQPeriod WHERE PeriodNo = ?"), QVariantList{periodNo}))
                return false;
            earlier = rs.IsEOF() ? 0 : ZQRound(rs.GetFieldValueDouble(1), digits);
        }
        // A profit has a negative difference, so subtracting it adds the profit. A first close
        // with -200 gives 200; when the period is reopened and closed again with a further -50,
        // the result is 200 + 50 = 250.
        const double net = ZQRound(earlier - difference, digits);
        double accumulated = 0;
        if (transfer.lines.size() >= 2) {
            // The accumulated account: the transfer line that is not the current-period account.
            QString acc;
            for (const ZQCloseLine& l : transfer.lines)
                if (l.account.trimmed() != currentAccount.trimmed())
                    acc = l.account.trimmed();
            // Only lower-numbered periods are summed, so the transfer just written to this period
            // is not counted a second time. With 1000 from before and a net of 250 the period
            // stores 1250.
            CQRowset rs(&db);
            if (!rs.Open(QStringLiteral("SELECT SUM(Credit) - SUM(Debit) FROM ZQPeriodBalance WHERE AccountCode = ? AND "
                                        "PeriodNo < ?"),
                         {acc, periodNo}))
                return false;
            accumulated = rs.IsEOF() ? 0 : ZQRound(rs.GetFieldValueDouble(1), digits);
        }
        // Lower-numbered periods are closed along with this one, after which ZQOpenPeriodOf passes
        // them over. The two profit figures go to this period alone.
        return db.Execute(QStringLiteral("UPDATE ZQPeriod SET Status = 0 WHERE PeriodNo <= ?"), {periodNo}) >= 1
            && db.Execute(QStringLiteral("UPDATE ZQPeriod SET NetProfitLoss = ?, SummProfitLoss = ? WHERE PeriodNo = ?"),
                          {ZQRound(net, digits), ZQRound(net + accumulated, digits), periodNo})
            >= 1;
    });
}

// Makes the stored lines of an unposted voucher match the edited list: stored lines missing from
// it are deleted, those with a rowOrder of 0 or more are updated and the others inserted. The
// lines need not balance here; ZQCheckVoucherForPosting refuses an unbalanced voucher later. An
// empty list removes all lines and sets the amount to 0.
ZQLedgerResult ZQSaveVoucherLines(CQDataSource& db, const ZQVoucherKey& key, const std::vector<ZQEditedLine>& lines,
                                  int digits)
{
    return ZQRunLedgerUnit(db, [&](ZQLedgerResult& r) {
        const QVariantList k{key.docNo, key.bookCode, key.source};
        QString date;
        {
            CQRowset rs(&db);
            if (!rs.Open(QStringLiteral("SELECT COALESCE(IsConfirm, 0), COALESCE(IsCancel, 0), DocDate FROM ZQTrans WHERE "
                                        "DocNo = ? AND BookCode = ? AND Source = ?"),
                         k))
                return false;
            if (rs.IsEOF() || rs.GetFieldValueInt(2) == 1)
                return fail(r, "DOC_CHANGED_ELSEWHERE", key.docNo);
            // The lines of a posted voucher are already in the period balances, and nothing here
            // would process those again after a change.
            if (rs.GetFieldValueInt(1) == 1)
                return fail(r, "CANNOT_SAVE_POSTOK", key.docNo);
            date = rs.GetFieldValue(3).trimmed();
        }
        // The stored lines that stay; the others go.
        QStringList kept;
        // Row orders go into the SQL text and not into parameters, because their count varies;
        // they are formatted from numbers, so no quoting is needed.
        for (const ZQEditedLine& l : lines)
            if (l.rowOrder >= 0)
                kept << QString::number(l.rowOrder);
        QString gone = QStringLiteral("DELETE FROM ZQTransSub WHERE DocNo = ? AND BookCode = ? AND Source = ?");
        if (!kept.isEmpty())
            gone += QStringLiteral(" AND RowOrder NOT IN (%1)").arg(kept.join(QLatin1Char(',')));
        if (db.Execute(gone, k) < 0)
            return false;
        double credits = 0;
        int number = 0;
        for (const ZQEditedLine& l : lines) {
            // These values, then the key, then the row order or the date must follow the
            // placeholders of the two statements below. number counts from 0 in list order, so
            // saving also renumbers the lines.
            const QVariantList values{l.account.trimmed(), textOrNull(l.description), textOrNull(l.depart),
                                      textOrNull(l.project), textOrNull(l.allocate), textOrNull(l.job),
                                      ZQRound(l.debit, kLineDecimals), ZQRound(l.credit, kLineDecimals), number++};
            credits += l.credit;
            if (l.rowOrder >= 0) {
                // If no row matches, the line has gone from the voucher, and the whole save is
                // given up rather than half done. Columns not named here, such as BranchCode, keep
                // their stored values.
                if (db.Execute(QStringLiteral("UPDATE ZQTransSub SET AccountCode = ?, ExtDescription = ?, DepartCode = ?, "
                                              "ProjectCode = ?, AllocateCode = ?, JobCode = ?, Debit = ?, Credit = ?, "
                                              "LineNumber = ? WHERE DocNo = ? AND BookCode = ? AND Source = ? AND RowOrder = ?"),
                               values + k + QVariantList{l.rowOrder})
                    != 1)
                    return fail(r, "DOC_CHANGED_ELSEWHERE", key.docNo);
            } else if (db.Execute(QStringLiteral("INSERT INTO ZQTransSub (AccountCode, ExtDescription, DepartCode, ProjectCode, "
                                                 "AllocateCode, JobCode, Debit, Credit, LineNumber, DocNo, BookCode, Source, "
                                                 "DocDate, IsConfirm, IsManualKey) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                 "?, 0, 1)"),
                                  values + k + QVariantList{textOrNull(date)})
                       != 1) {
                return false;
            }
        }
        // The amount is the credit total, added unrounded and rounded once, because posting
        // compares the header with the rounded sum of the credits.
        return db.Execute(QStringLiteral("UPDATE ZQTrans SET Amount = ? WHERE DocNo = ? AND BookCode = ? AND Source = ?"),
                          QVariantList{ZQRound(credits, digits)} + k)
            == 1;
    });
}
