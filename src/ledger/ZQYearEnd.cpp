/*
 * Closes a financial year: it works out the opening balances, checks the request, removes the old
 * year's confirmed history and renumbers the periods so that the closed year becomes period 0.
 * ZQLoadYearEndLines proposes the opening lines, and ZQCheckYearEnd tests the voucher handed in
 * without writing anything. ZQCloseYear repeats that check inside one unit of work and then
 * deletes, archives, writes the opening voucher, moves the partner states, renumbers the periods
 * and rebuilds the balances. The closing period number ties the steps together, so whatever looks
 * up a period by its old number must run before startNewYear. Beside these stand the partner state
 * comparison and a checked file backup.
 */
#include "ZQYearEnd.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "CGLAutoProcess.h"
#include "CZQProcess.h"
#include "ZQLedgerDimensions.h"
#include "ZQXHelpers.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QUuid>


// An empty text means that the period is missing, that it has no stop date or that the read
// failed; callers treat the three alike.
QString ZQPeriodStopDate(CQDataSource& db, int periodNo)
{
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT StopDate FROM ZQPeriod WHERE PeriodNo = ?"), QVariantList{periodNo}) || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1).trimmed();
}

// Sums the confirmed lines up to the closing date per account and switched-on dimension.
// Balance-sheet accounts give a line each, while income and expense accounts are gathered into one
// result. On a failed read the function returns false, and profitLeft, when given, stays 0.
bool ZQLoadYearEndLines(CQDataSource& db, const QString& closingDate, std::vector<ZQCloseLine>& lines,
                        const QString& retainedAccount, double* profitLeft)
{
    lines.clear();
    if (profitLeft)
        *profitLeft = 0;
    bool on[7];
    ZQReadCloseSwitches(db, on);
    // The same column list goes into SELECT, GROUP BY and ORDER BY, so a dimension that is
    // switched off is summed over instead of splitting an account.
    QString dims;
    for (int i = 0; i < 7; ++i)
        if (on[i])
            dims += QLatin1Char(',') + QLatin1String(ZQCloseDimensionColumn(i));
    // Income and expense accounts: what is left on them is the year's result.
    QSet<QString> profitAccounts;
    {
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT Code FROM ZQChartOfAccount WHERE AccountGroup > 3")))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            profitAccounts.insert(rs.GetFieldValue(1).trimmed());
    }
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) AS SumAmount, AccountCode%1 FROM ZQTransSub WHERE "
                                "IsConfirm = 1 AND DocDate <= ? GROUP BY AccountCode%1 ORDER BY AccountCode%1")
                     .arg(dims),
                 {ZQPostingDate(closingDate).isEmpty() ? closingDate : ZQPostingDate(closingDate)}))
        return false;
    double profit = 0;
    auto add = [&lines](ZQCloseLine l, double amount) {
        // A debit balance stays a debit; the sign of a credit one is its side.
        if (amount >= 0)
            l.debit = amount;
        else
            l.credit = -amount;
        lines.push_back(l);
    };
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // The balance as summed, only the noise of the sum taken off: 0.0001
        // makes a line, 0.00005 none.
        const double amount = ZQRound(rs.GetFieldValueDouble(1), 8);
        const QString account = rs.GetFieldValue(2).trimmed();
        // Amounts are debit minus credit, so a profit is negative: income of 1000 in credit and
        // expenses of 600 in debit give -1000 + 600 = -400, which becomes a credit of 400 on the
        // retained earnings line.
        if (profitAccounts.contains(account)) {
            profit += amount;
            continue;
        }
        if (ZQIsBelowLineAmount(amount))
            continue;
        ZQCloseLine l;
        l.account = account;
        // Columns 1 and 2 are the sum and the account. The dimensions follow in switch order
        // without gaps: with only dimensions 0 and 4 on, they are read from columns 3 and 4, and
        // the other codes stay empty.
        int col = 3;
        for (int i = 0; i < 7; ++i)
            if (on[i])
                l.codes[i] = rs.GetFieldValue(col++).trimmed();
        add(l, amount);
    }
    // Adding up many accounts brings back floating-point noise, so the total is rounded again. A
    // result below the line amount counts as none, and then no retained earnings account is
    // needed.
    profit = ZQRound(profit, 8);
    if (ZQIsBelowLineAmount(profit))
        profit = 0;
    if (profitLeft)
        *profitLeft = profit;
    // The income and expense of the year closed into retained earnings (a
    // loss is a debit there), the account as the clerk named it.
    if (profit != 0) {
        // This line carries no dimension codes. Its account is blank when the caller named none,
        // which ZQCheckYearEnd refuses as long as there is a result to close.
        ZQCloseLine l;
        l.account = retainedAccount.trimmed();
        add(l, profit);
    }
    return true;
}

// Lists the partners whose kept amount at the period's end differs from the recalculated one. A
// missing period gives an empty list and true; false is kept for a failed read.
bool ZQStalePartnerStates(CQDataSource& db, bool payables, int periodNo, QStringList& stale)
{
    stale.clear();
    const QString stop = ZQPeriodStopDate(db, periodNo);
    if (stop.isEmpty())
        return true;
    // By the rule the debt recalculation writes the states with: what the
    // partner's card would hold at the period's end.
    QHash<QString, double> owed;
    if (!CZQProcess::PartnerStatesAt(db, payables, stop, owed))
        return false;
    QMap<QString, double> kept;
    CQRowset rs(&db);
    if (!rs.Open(payables ? QStringLiteral("SELECT ApCode, EndAmount FROM ZQAPPeriodState WHERE PeriodNo = ?")
                          : QStringLiteral("SELECT ArCode, EndAmount FROM ZQARPeriodState WHERE PeriodNo = ?"),
                 QVariantList{periodNo}))
        return false;
    // Amounts are added up, so several rows whose codes are the same once trimmed are compared as
    // one total.
    for (; !rs.IsEOF(); rs.FetchRow())
        kept[rs.GetFieldValue(1).trimmed()] += rs.GetFieldValueDouble(2);
    // The union of both sides is walked, so a partner who owes but has no kept row is found as
    // well as one with a row who owes nothing. Only the keys of this map are used; an amount
    // absent on one side counts as 0.
    QMap<QString, double> all = kept;
    for (auto it = owed.cbegin(); it != owed.cend(); ++it)
        all.insert(it.key().trimmed(), 0);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (!ZQMoneyEqual(owed.value(it.key()), kept.value(it.key()), 2))
            stale << it.key();
    return true;
}

// The inner join leaves out states whose partner code is not in the master table, so the list can
// be shorter than the state table.
bool ZQLoadPartnerStates(CQDataSource& db, bool payables, int periodNo, std::vector<ZQPartnerState>& out)
{
    out.clear();
    const QString sql = payables
        ? QStringLiteral("SELECT a.ApCode, b.Name1, b.Name2, a.EndAmount FROM ZQAPPeriodState a JOIN ZQAP b ON "
                         "a.ApCode = b.Code WHERE a.PeriodNo = ? ORDER BY a.ApCode")
        : QStringLiteral("SELECT a.ArCode, b.Name1, b.Name2, a.EndAmount FROM ZQARPeriodState a JOIN ZQAR b ON "
                         "a.ArCode = b.Code WHERE a.PeriodNo = ? ORDER BY a.ArCode");
    CQRowset rs(&db);
    if (!rs.Open(sql, QVariantList{periodNo}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        out.push_back({rs.GetFieldValue(1).trimmed(), ZQMasterName(payables ? ZQNameKind::Supplier : ZQNameKind::Customer, rs, 2, 3),
                       rs.GetFieldValueDouble(4)});
    return true;
}

namespace {

// The constant false lets a check record its reason and leave in one return statement.
bool fail(ZQLedgerResult& r, const char* key, const QString& detail = QString())
{
    r.textKey = QString::fromLatin1(key);
    r.detail = detail;
    return false;
}

// Doubles the quotes for a name placed in the statement text: it's.db becomes 'it''s.db'.
QString quoted(const QString& s) { return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

// A copy is sound when the engine opens it and finds it whole, with the company's voucher lines.
bool copyIsSound(const QString& file, long expectedLines)
{
    CQDataSource copy;
    ZQConnParams p;
    p.provider = ZQProvider::SQLite;
    p.file = file;
    // Connect reports failure as 0 here, unlike Execute, where a negative number is the failure.
    if (copy.Connect(p) == 0)
        return false;
    CQRowset rs(&copy);
    // SQLite answers a single row "ok" for a sound file and otherwise rows describing the damage,
    // so the first row decides.
    if (!rs.Open(QStringLiteral("PRAGMA integrity_check")) || rs.IsEOF() || rs.GetFieldValue(1).trimmed() != QLatin1String("ok"))
        return false;
    rs.Close();
    // A structurally sound copy can still be of the wrong content; the line count ties it to the
    // company file.
    return rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQTransSub")) && !rs.IsEOF()
        && rs.GetFieldValueInt(1) == expectedLines;
}

} // namespace

// For an engine other than SQLite nothing is copied and the result comes back without a reason.
ZQLedgerResult ZQBackupCompanyFile(CQDataSource& db, const QString& target)
{
    ZQLedgerResult r;
    if (!db.Dialect().IsSQLite())
        return r;
    const QString live = QFileInfo(db.Params().file).absoluteFilePath();
    const QString to = QFileInfo(target.trimmed()).absoluteFilePath();
    if (target.trimmed().isEmpty()) {
        fail(r, "PLEASE_ENTER_BKNAME");
        return r;
    }
    // Canonical paths also catch the company file reached through a link. A target that does not
    // exist yet has an empty canonical path, so it does not match an existing company file.
    if (to == live || QFileInfo(to).canonicalFilePath() == QFileInfo(live).canonicalFilePath()) {
        fail(r, "MSG_BACKUP_IS_COMPANY_FILE", to);
        return r;
    }
    long lines = 0;
    {
        // The braces end this rowset before VACUUM runs, since an unfinished statement on the same
        // connection can make SQLite refuse it.
        CQRowset rs(&db);
        if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQTransSub")) && !rs.IsEOF())
            lines = rs.GetFieldValueInt(1);
    }
    // The engine writes a consistent copy (the write-ahead log included) to a
    // fresh file beside the target; only a copy that passed its check replaces it.
    const QString fresh = to + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp");
    // VACUUM INTO does not write over a file with content, so the random id in the name keeps
    // leftovers of an earlier run out of the way.
    if (db.Execute(QStringLiteral("VACUUM INTO ") + quoted(fresh)) < 0 || !copyIsSound(fresh, lines)) {
        QFile::remove(fresh);
        fail(r, "MSG_BACKUP_FAILED", db.GetLastError().isEmpty() ? to : db.GetLastError());
        return r;
    }
    // QFile::rename does not replace an existing file, so an older backup has to go first. That
    // happens only after the new copy has passed its check.
    if ((QFile::exists(to) && !QFile::remove(to)) || !QFile::rename(fresh, to)) {
        QFile::remove(fresh);
        fail(r, "MSG_BACKUP_FAILED", to);
    }
    return r;
}

// Makes the closing period's states the opening ones, period 0, and shifts later periods down by
// the same amount that startNewYear takes off ZQPeriod. Nothing is rolled back here on failure;
// the caller's unit has to do it.
bool ZQBringPartnerStatesForward(CQDataSource& db, bool payables, int periodNo)
{
    const QStringList tables = payables ? QStringList{QStringLiteral("ZQAPPeriodState"), QStringLiteral("ZQAPDebtTable")}
                                        : QStringList{QStringLiteral("ZQARPeriodState"), QStringLiteral("ZQARDebtTable")};
    // Closing period 12: rows below 12 are deleted, then 12 becomes -1 and 13 becomes -2, and the
    // second update turns these into 0 and 1. Deleting first matters, because a row for period 11
    // would come out as -1.
    for (const QString& t : tables) {
        // Renumbered through negative numbers, so that no row takes a number
        // another row still holds (the period and partner are a key).
        if (db.Execute(QStringLiteral("DELETE FROM %1 WHERE PeriodNo < ?").arg(t), QVariantList{periodNo}) < 0
            || db.Execute(QStringLiteral("UPDATE %1 SET PeriodNo = -1 - (PeriodNo - ?)").arg(t), QVariantList{periodNo}) < 0
            || db.Execute(QStringLiteral("UPDATE %1 SET PeriodNo = -1 - PeriodNo").arg(t)) < 0)
            return false;
    }
    return true;
}

namespace {

// Blank text is stored as NULL, other text trimmed.
QVariant textOrNull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

} // namespace

// Gives the date range that the opening voucher must fall into. False covers a missing closing
// period, a failed read and a closing date that is no valid yyyy/MM/dd date.
bool ZQNewYearFirstPeriod(CQDataSource& db, int periodNo, QString& start, QString& stop)
{
    start.clear();
    stop.clear();
    const QString closing = ZQPeriodStopDate(db, periodNo);
    if (closing.isEmpty())
        return false;
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT StartDate, StopDate FROM ZQPeriod WHERE PeriodNo > ? ORDER BY PeriodNo"),
                 QVariantList{periodNo}))
        return false;
    // An existing next period is taken with its own dates, whatever its length; the one with the
    // lowest number above the closing period counts.
    if (!rs.IsEOF()) {
        start = rs.GetFieldValue(1).trimmed();
        stop = rs.GetFieldValue(2).trimmed();
        return true;
    }
    // No period follows yet: the year end makes the month after the closing date.
    const QDate first = QDate::fromString(closing, QStringLiteral("yyyy/MM/dd")).addDays(1);
    if (!first.isValid())
        return false;
    // A closing date of 2024/12/31 gives 2025/01/01 to 2025/01/31. startNewYear computes its first
    // added period in the same way, so the voucher's date fits the period made later.
    start = first.toString(QStringLiteral("yyyy/MM/dd"));
    stop = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy/MM/dd"));
    return true;
}

namespace {

bool yearEndLine(CQDataSource& db, const ZQCloseLine& l, ZQLedgerResult& r)
{
    const QString account = l.account.trimmed();
    const ZQAccountRules a = ZQReadAccountRules(db, account);
    // An opening balance needs an existing account that is not a header.
    if (!a.found || a.isHeader == 1)
        return fail(r, "MSG_CLOSE_LINE_ACCOUNT", account);
    CQRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT AccountGroup FROM ZQChartOfAccount WHERE Code = ?"), {account}))
        return fail(r, "SAVE_NOT_COMPLETE", db.GetLastError());
    // Income and expense are not carried into the new year.
    if (!rs.IsEOF() && rs.GetFieldValueInt(1) > 3)
        return fail(r, "MSG_YEAREND_PROFIT_LINE", account);
    return true;
}

// The new year's periods: those up to the closing period become period 0, closed, which
// keeps the closing period's profit figures; the later ones are renumbered from 1; months
// are added after the last until the new year has as many periods as the old one had.
bool startNewYear(CQDataSource& db, int periodNo, const QString& closingDate)
{
    QString firstStart;
    double net = 0, summ = 0;
    int oldCount = 0;
    {
        // Period 0 of an earlier close takes part in the minimum, so the new period 0 reaches back
        // to the same start. Negative period numbers are left out.
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT MIN(StartDate), COUNT(*) FROM ZQPeriod WHERE PeriodNo <= ? AND PeriodNo >= 0"),
                     QVariantList{periodNo})
            || rs.IsEOF())
            return false;
        firstStart = rs.GetFieldValue(1).trimmed();
        rs.Close();
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQPeriod WHERE PeriodNo >= 1 AND PeriodNo <= ?"), QVariantList{periodNo})
            || rs.IsEOF())
            return false;
        // Period 0 is not counted as a period of the old year, and at least one period is always
        // made.
        oldCount = std::max(1, rs.GetFieldValueInt(1));
        rs.Close();
        // The profit figures are read now because the row holding them is deleted below.
        if (!rs.Open(QStringLiteral("SELECT NetProfitLoss, SummProfitLoss FROM ZQPeriod WHERE PeriodNo = ?"), QVariantList{periodNo}))
            return false;
        if (!rs.IsEOF()) {
            net = rs.GetFieldValueDouble(1);
            summ = rs.GetFieldValueDouble(2);
        }
    }
    // Deleting first frees the low numbers, so with 12 closed, 13 can become 1 and 14 become 2.
    // Period 0 is inserted last, after the shift, which would otherwise move it as well.
    if (db.Execute(QStringLiteral("DELETE FROM ZQPeriod WHERE PeriodNo <= ?"), QVariantList{periodNo}) < 0
        || db.Execute(QStringLiteral("UPDATE ZQPeriod SET PeriodNo = PeriodNo - ?"), QVariantList{periodNo}) < 0
        || db.Execute(QStringLiteral("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status, NetProfitLoss, "
                                     "SummProfitLoss) VALUES (0, ?, ?, 0, ?, ?)"),
                      {firstStart.isEmpty() ? closingDate : firstStart, closingDate, net, summ})
            != 1)
        return false;
    int last = 0, count = 0;
    QString lastStop = closingDate;
    {
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT PeriodNo, StopDate FROM ZQPeriod WHERE PeriodNo >= 1 ORDER BY PeriodNo")))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            ++count;
            last = rs.GetFieldValueInt(1);
            lastStop = rs.GetFieldValue(2).trimmed();
        }
    }
    // With 12 old periods and two already following, periods 3 to 12 are added here as open ones.
    // Each starts the day after the previous stop and lasts a month: 2025/02/01 runs to
    // 2025/02/28.
    for (; count < oldCount; ++count) {
        const QDate from = QDate::fromString(lastStop, QStringLiteral("yyyy/MM/dd")).addDays(1);
        if (!from.isValid())
            return false;
        const QDate to = from.addMonths(1).addDays(-1);
        lastStop = to.toString(QStringLiteral("yyyy/MM/dd"));
        if (db.Execute(QStringLiteral("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (?, ?, ?, 1)"),
                       {++last, from.toString(QStringLiteral("yyyy/MM/dd")), lastStop})
            != 1)
            return false;
    }
    return true;
}

} // namespace

// Runs the checks in order and reports the first that fails; it writes nothing, so it can be
// called before the close as well as inside it. The lambda only gives the checks a common exit:
// its return value is dropped because fail has already filled the result.
ZQLedgerResult ZQCheckYearEnd(CQDataSource& db, const ZQYearEndClose& c, int digits)
{
    ZQLedgerResult r;
    [&] {
        const ZQCloseVoucher& v = c.voucher;
        const QString stop = ZQPeriodStopDate(db, c.periodNo);
        if (stop.isEmpty())
            return fail(r, "MESS_PERIOD_PROCESS");
        const QString docNo = v.docNo.trimmed();
        if (docNo.isEmpty())
            return fail(r, "CANNOT_SAVE_NOTDOCNO");
        if (docNo.size() > 20)
            return fail(r, "MESS_ERROR_DOCNO_LENGTHOVER20", docNo);
        if (v.bookCode.trimmed().isEmpty())
            return fail(r, "CANNOT_SAVE_NOTACCOUNTCODE");
        {
            CQRowset rs(&db);
            if (!rs.Open(QStringLiteral("SELECT 1 FROM ZQGLBook WHERE Code = ?"), {v.bookCode.trimmed()}))
                return fail(r, "SAVE_NOT_COMPLETE", db.GetLastError());
            if (rs.IsEOF())
                return fail(r, "MSG_GLBOOK_NOT_FOUND", v.bookCode.trimmed());
        }
        const QString date = ZQPostingDate(v.docDate);
        if (date.isEmpty())
            return fail(r, "CANNOT_SAVE_NOTDOCDATE");
        // The year is closed month by month first: nothing may still be posted into it.
        {
            CQRowset rs(&db);
            // A period without a status counts as open. The lowest open number is the one
            // reported.
            if (!rs.Open(QStringLiteral("SELECT PeriodNo FROM ZQPeriod WHERE PeriodNo <= ? AND COALESCE(Status, 1) <> 0 "
                                        "ORDER BY PeriodNo"),
                         QVariantList{c.periodNo}))
                return fail(r, "SAVE_NOT_COMPLETE", db.GetLastError());
            if (!rs.IsEOF())
                return fail(r, "MSG_YEAREND_PERIOD_OPEN", rs.GetFieldValue(1).trimmed());
        }
        // The opening voucher opens the new year: it is dated in its first period.
        QString first, firstStop;
        if (!ZQNewYearFirstPeriod(db, c.periodNo, first, firstStop))
            return fail(r, "SAVE_NOT_COMPLETE", db.GetLastError());
        // The dates are compared as text, which orders correctly because they are written year
        // first with padded months and days.
        if (date < first || date > firstStop)
            return fail(r, "MSG_YEAREND_DATE_NEW_YEAR", XDateToShow(first) + QStringLiteral(" - ") + XDateToShow(firstStop));
        // The year's result needs an account to be closed into.
        std::vector<ZQCloseLine> built;
        double profit = 0;
        // Only the profit is used from this run; the lines checked further down are those of the
        // voucher handed in.
        if (!ZQLoadYearEndLines(db, stop, built, c.retainedAccount, &profit))
            return fail(r, "SAVE_NOT_COMPLETE", db.GetLastError());
        if (profit != 0 && c.retainedAccount.trimmed().isEmpty())
            return fail(r, "MSG_YEAREND_RETAINED_ACCOUNT");
        // A named account is checked even when there is no result to close into it.
        if (!c.retainedAccount.trimmed().isEmpty() && !ZQIsProfitAccount(db, c.retainedAccount))
            return fail(r, "NO_GL_CODE", c.retainedAccount.trimmed());
        double debits = 0, credits = 0;
        // Lines without an account are skipped here and in ZQCloseYear alike, so their amounts
        // enter neither the balance check nor the voucher's total.
        for (const ZQCloseLine& l : v.lines) {
            if (l.account.trimmed().isEmpty())
                continue;
            if (!yearEndLine(db, l, r))
                return false;
            debits += l.debit;
            credits += l.credit;
        }
        // The totals are rounded, not the single lines. A voucher without usable lines passes as 0
        // against 0, and ZQCloseYear then writes no voucher.
        if (!ZQMoneyEqual(ZQRound(debits, digits), ZQRound(credits, digits), digits))
            return fail(r, "MSG_CREDIT_NOTEQUAL_DEBIT");
        return true;
    }();
    return r;
}

namespace {
// Input tax is kept six periods, output tax one.
const struct {
    const char* table;
    // Counted back from the closing period, which is kept itself: closing 12, a keep of 6 deletes
    // up to the end of period 6 and leaves 7 to 12, while a keep of 1 deletes up to the end of
    // period 11. ZQYearEndWhatGoes tells the two taxes apart by the value 6, so a change here must
    // be made there too.
    int keep;
} kTaxesKept[] = {{"ZQInputTax", 6}, {"ZQOutputTax", 1}};

// A failed read counts as 0, so the figure suits a display and not a decision that needs
// certainty.
long countOf(CQDataSource& db, const QString& sql, const QVariantList& params)
{
    CQRowset rs(&db);
    return rs.Open(sql, params) && !rs.IsEOF() ? long(rs.GetFieldValueInt(1)) : 0;
}
} // namespace

// Counts beforehand what ZQCloseYear would remove; the conditions must stay the same as those of
// its DELETE statements. Without a stop date all counts keep their defaults.
ZQYearEndScope ZQYearEndWhatGoes(CQDataSource& db, int periodNo)
{
    ZQYearEndScope s;
    s.stopDate = ZQPeriodStopDate(db, periodNo);
    if (s.stopDate.isEmpty())
        return s;
    s.vouchers = countOf(db, QStringLiteral("SELECT COUNT(*) FROM ZQTrans WHERE IsConfirm = 1 AND DocDate <= ?"), {s.stopDate});
    s.balances = countOf(db, QStringLiteral("SELECT COUNT(*) FROM ZQPeriodBalance WHERE PeriodNo <= ?"), {periodNo});
    for (const auto& t : kTaxesKept) {
        // When no more periods have passed than are kept, nothing goes: closing period 6 leaves
        // the input tax whole.
        const QString upTo = periodNo - t.keep > 0 ? ZQPeriodStopDate(db, periodNo - t.keep) : QString();
        const long n = upTo.isEmpty() ? 0
                                      : countOf(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocDate <= ?").arg(QLatin1String(t.table)),
                                                {upTo});
        (t.keep == 6 ? s.inputTax : s.outputTax) = n;
    }
    return s;
}

// Counts vouchers that are neither confirmed nor cancelled up to the closing date. The close
// deletes confirmed ones only, so these stay in the books. A missing period or a failed read also
// gives 0.
long ZQUnpostedInYear(CQDataSource& db, int periodNo)
{
    const QString stop = ZQPeriodStopDate(db, periodNo);
    CQRowset rs(&db);
    if (stop.isEmpty()
        || !rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQTrans WHERE COALESCE(IsConfirm, 0) = 0 AND COALESCE(IsCancel, 0) = 0 "
                                   "AND DocDate <= ?"),
                    {stop})
        || rs.IsEOF())
        return 0;
    return rs.GetFieldValueInt(1);
}

// Each step returns false to give up the whole unit, because a partly closed year would leave
// periods, balances and vouchers under different numberings. Deletions come before the opening
// voucher is written, and the rebuild comes last, when vouchers and periods have their final
// state.
ZQLedgerResult ZQCloseYear(CQDataSource& db, const ZQYearEndClose& c, int digits)
{
    return ZQRunLedgerUnit(db, [&](ZQLedgerResult& r) {
        const ZQCloseVoucher& v = c.voucher;
        const QString docNo = v.docNo.trimmed();
        // The key is taken before the checks run again, so that what they find still holds while
        // the close writes.
        if (!ZQLockKeys(db, {QStringLiteral("ZQPeriod|close")}))
            return false;
        // Every check again, inside the unit.
        r = ZQCheckYearEnd(db, c, digits);
        if (!r.ok())
            return false;
        // The stop date is fetched once and kept, since startNewYear later deletes the period row
        // it comes from.
        const QString stop = ZQPeriodStopDate(db, c.periodNo);
        const QString date = ZQPostingDate(v.docDate);
        double debits = 0;
        for (const ZQCloseLine& l : v.lines)
            if (!l.account.trimmed().isEmpty())
                debits += l.debit;
        debits = ZQRound(debits, digits);
        // The batch number also names the archived balances, cut to its first ten characters, so
        // numbers alike in those ten share a year code.
        const QString code = c.batch.batchNo.trimmed();
        if (code.isEmpty() || c.batch.approver.trimmed().isEmpty())
            return fail(r, "CANNOT_PASS_PLEASESAVEDOCNO_AND_NAME");
        {
            CQRowset rs(&db);
            if (!rs.Open(QStringLiteral("SELECT 1 FROM ZQClosePeriod WHERE BatchNo = ?"), {code}))
                return false;
            if (!rs.IsEOF())
                return fail(r, "MSG_BATCHNO_USED", code);
            rs.Close();
            // This looks at the vouchers before the old ones are deleted, so a number used in the
            // closing year is refused too, even if its voucher would go below.
            if (!rs.Open(QStringLiteral("SELECT 1 FROM ZQTrans WHERE DocNo = ? AND BookCode = ? AND Source = 0"),
                         {docNo, v.bookCode.trimmed()}))
                return false;
            if (!rs.IsEOF())
                return fail(r, "MESS_NOTSAVE_CLOSEPERIOD", docNo);
        }
        // The confirmed history up to the closing date, and the cheque lines it
        // leaves without a voucher. The lines that go leave no record for the
        // period balances one by one: the balances are summed again whole below.
        if (db.Execute(QStringLiteral("DELETE FROM ZQTrans WHERE IsConfirm = 1 AND DocDate <= ?"), {stop}) < 0
            || !db.Dialect().HoldLeavingRows(db, true)
            || db.Execute(QStringLiteral("DELETE FROM ZQTransSub WHERE IsConfirm = 1 AND DocDate <= ?"), {stop}) < 0
            || !db.Dialect().HoldLeavingRows(db, false)
            || db.Execute(QStringLiteral("DELETE FROM ZQGLChq WHERE DocDate <= ? AND NOT EXISTS (SELECT 1 FROM ZQTrans t "
                                         "WHERE t.DocNo = ZQGLChq.DocNo AND t.BookCode = ZQGLChq.BookCode AND t.Source = "
                                         "ZQGLChq.Source)"),
                          {stop})
                < 0)
            return false;
        // The balances of the closed periods only, archived under the year code.
        if (db.Execute(QStringLiteral("INSERT INTO ZQYearPeriodBal (YearCode, BranchCode, AccountCode, DepartCode, "
                                      "ProjectCode, AllocateCode, PartCode, SideCode, JobCode, StartDate, StopDate, Debit, "
                                      "Credit) SELECT ?, BranchCode, AccountCode, DepartCode, ProjectCode, AllocateCode, "
                                      "PartCode, SideCode, JobCode, StartDate, StopDate, Debit, Credit FROM ZQPeriodBalance "
                                      "WHERE PeriodNo <= ?"),
                       {code.left(10), c.periodNo})
                < 0
            || db.Execute(QStringLiteral("DELETE FROM ZQPeriodBalance WHERE PeriodNo <= ?"), QVariantList{c.periodNo}) < 0)
            return false;
        // These lookups use the old period numbers and so must come before the periods are
        // renumbered.
        for (const auto& t : kTaxesKept) {
            if (c.periodNo - t.keep <= 0)
                continue;
            const QString upTo = ZQPeriodStopDate(db, c.periodNo - t.keep);
            if (!upTo.isEmpty()
                && db.Execute(QStringLiteral("DELETE FROM %1 WHERE DocDate <= ?").arg(QLatin1String(t.table)), {upTo}) < 0)
                return false;
        }
        // The opening voucher of the new year, unconfirmed, restating the balance-sheet balances.
        bool anyLine = false;
        for (const ZQCloseLine& l : v.lines)
            anyLine = anyLine || !l.account.trimmed().isEmpty();
        if (anyLine) {
            // The copy takes the trimmed number and book and the converted date, the same values
            // the checks above looked at.
            ZQCloseVoucher w = v;
            w.docNo = docNo;
            w.bookCode = v.bookCode.trimmed();
            w.docDate = date;
            if (!ZQWriteCloseVoucher(db, w, QString(), v.lines, debits, digits, 0))
                return false;
        }
        // The close, as a period close records it.
        const QVariant closeDate = textOrNull(ZQPostingDate(c.batch.batchDate));
        if (db.Execute(QStringLiteral("INSERT INTO ZQClosePeriod (BatchNo, WorkStation, MyDescription, BatchDate, BatchOwner, "
                                      "BatchCheck1, BatchCheck2, BatchApprove, BatchStatus, TransCount) VALUES (?, ?, ?, ?, "
                                      "?, ?, ?, ?, 1, 2)"),
                       {code, textOrNull(c.batch.workStation), textOrNull(c.batch.description), closeDate,
                        textOrNull(c.batch.owner), textOrNull(c.batch.check1), textOrNull(c.batch.check2),
                        textOrNull(c.batch.approver)})
                != 1
            || db.Execute(QStringLiteral("INSERT INTO ZQCLSPDHISTORY (BatchNo, WorkStation, EventDate, EventType) VALUES "
                                         "(?, ?, ?, 1)"),
                          {code, textOrNull(c.batch.workStation), closeDate})
                != 1)
            return false;
        // Customers and suppliers carried into the new year.
        if (!ZQBringPartnerStatesForward(db, false, c.periodNo) || !ZQBringPartnerStatesForward(db, true, c.periodNo)
            || (c.purgeReceivables && !ZQClearOldReceivables(db, c.periodNo)))
            return false;
        // The periods renumbered as the states were, and the balances summed
        // again under their new numbers.
        if (!startNewYear(db, c.periodNo, stop) || db.Execute(QStringLiteral("DELETE FROM ZQPeriodBalanceDoc")) < 0)
            return false;
        // The decimals are set before the rebuild that uses them. Any result other than 1 fails
        // the unit and with it the whole close.
        CGLAutoProcess balances(&db);
        balances.SetAmountDecimals(digits);
        return balances.RebuildAll() == 1;
    });
}
