/*
 * Computes the ledger terms of a statement sheet by turning them into SQL sums of debit minus
 * credit. EvaluateLedgerTerm strips the saved-sum marker and takes the budget or the account path,
 * and both end in RunSumQuery. Period operands are answered from ZQPeriodBalance, date operands
 * from the confirmed lines of ZQTransSub. Conditions travel as ZQSqlCond, a text with "?" marks
 * plus its values, and the two must grow in the same order. BuildDetailSelect uses the same
 * condition builders to list the lines behind a figure. Relative periods and empty operands depend
 * on m_nComputePeriod and m_strDateRange.
 */
#include "ZQLedgerSheetEngine.h"

#include "ZQDataAccess.h"
#include "ZQFinanceRecords.h"
#include "ZQXHelpers.h"

namespace {
// A credit balance comes out negative. RunSumQuery fetches the result by the alias SumAmount, and
// the text stops where the caller adds the table name.
const QString kSumSelect = QStringLiteral("SELECT (Sum(Debit) - Sum(Credit)) As SumAmount FROM ");

// The posting batches of the period closes: the close writes its own batch of
// two vouchers, with no tax or cheque, on the close's date and workstation.
const QString kCloseBatches = QStringLiteral(
    "SELECT p.BatchNo FROM ZQPostTrans p WHERE p.TransCount = 2 AND COALESCE(p.TaxCount, 0) = 0 AND "
    "COALESCE(p.ChqCount, 0) = 0 AND EXISTS (SELECT 1 FROM ZQClosePeriod c WHERE COALESCE(c.BatchDate, '') = "
    "COALESCE(p.BatchDate, '') AND COALESCE(c.WorkStation, '') = COALESCE(p.WorkStation, ''))");

// One qualifier of a ledger term: the word before its bracket and the column it limits in the
// summed tables.
struct CodeKeyword {
    const char* keyword;
    const char* column;
    const char* table; // master table that ranges inside a list are read from
};
// In the order their conditions are added to a sum.
constexpr CodeKeyword kCodeKeywords[] = {
    {"ACC", "AccountCode", "ZQChartOfAccount"}, {"DEP", "DepartCode", "ZQDepartment"},
    {"PROJ", "ProjectCode", "ZQProject"},       {"ALLOCATE", "AllocateCode", "ZQAllocate"},
    {"JOB", "JobCode", "ZQJob"},                {"PART", "PartCode", "ZQPart"},
    {"SIDE", "SideCode", "ZQSide"},             {"BRANCH", "BranchCode", "ZQBranch"},
};

// The dimensions of a budget row, in the order they are tested.
constexpr const char* kBudgetDimensions[] = {"AllocateCode", "BranchCode", "DepartCode", "JobCode",
                                            "PartCode",     "ProjectCode", "SideCode"};

// A date as the statements compare it (the stored form); no date matches nothing.
QVariant dateParam(const QString& text)
{
    const QString d = XDateLiteral(text.trimmed(), 0);
    return d.isEmpty() ? QVariant() : QVariant(d);
}

// An empty condition is dropped together with its joiner, so an absent qualifier leaves no
// dangling AND. Text and values are added in one step because the "?" marks take their values by
// position.
void append(ZQSqlCond& to, const QString& joiner, const ZQSqlCond& c)
{
    if (c.isEmpty())
        return;
    to.text += joiner + c.text;
    to.params += c.params;
}

QString marks(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}
} // namespace

ZQLedgerSheetEngine::ZQLedgerSheetEngine(ZQSheetData& sheet, CQDataSource* ds) : ZQSheetEngine(sheet)
{
    m_pDataSource = ds;
    // Has to follow the assignment above, as it reads m_pDataSource; with a null source it returns
    // without touching the switches.
    LoadSeparateSwitches();
}

void ZQLedgerSheetEngine::LoadSeparateSwitches()
{
    if (!m_pDataSource)
        return;
    CQRowset rs(m_pDataSource);
    TRACEERR_OFF;
    // The outcome is held in a variable so that TRACEERR_ON runs before the early return. If the
    // table cannot be read or is empty, the switches stay as they were.
    const bool ok = rs.Open(QStringLiteral("SELECT * FROM ZQConfigurations")) && !rs.IsEOF();
    TRACEERR_ON;
    if (!ok)
        return;
    // A column the table does not have counts as 0, that is, as not separate.
    auto flag = [&rs](const char* c) { return rs.FieldIndex(c) ? rs.GetFieldValue(c).toInt() : 0; };
    m_bDepartSeparate = flag("DepartSeparate");
    m_bProjectSeparate = flag("ProjectSeparate");
    m_bAllocateSeparate = flag("AllocateSeparate");
    m_bJobSeparate = flag("JobSeparate");
    m_bPartSeparate = flag("PartSeparate");
    m_bSideSeparate = flag("SideSeparate");
    m_bBranchSeparate = flag("BranchSeparate");
}

// Returns the text between "keyword(" and the next "~", with the brackets removed. For
// "ACC(1000:1999)~DEP(01)" and "ACC" the remainder becomes "1000:1999~DEP01" and is cut to
// "1000:1999". It is the "~", not the closing bracket, that ends an argument, so qualifiers must
// be separated by it.
QString ZQLedgerSheetEngine::ReadArgument(const QString& term, const QString& keyword, bool* found)
{
    const int at = int(term.indexOf(keyword + QLatin1Char('(')));
    // Lets a caller tell a qualifier with an empty argument from an absent one; the returned text
    // is empty for both.
    if (found)
        *found = at >= 0;
    if (at < 0)
        return {};
    QString arg = term.mid(at + keyword.size() + 1);
    arg.remove(QLatin1Char('('));
    arg.remove(QLatin1Char(')'));
    arg = arg.trimmed();
    const int tilde = int(arg.indexOf(QLatin1Char('~')));
    if (tilde >= 0)
        arg.truncate(tilde);
    return arg.trimmed();
}

// Turns one qualifier into a condition on column: "10" gives "= ?", "10:19" gives BETWEEN, and a
// text with a comma gives an IN list. A missing or empty argument gives an empty condition, which
// append skips, so it does not restrict the sum. Codes are bound as values; column and table
// become part of the statement text and must be real names.
ZQSqlCond ZQLedgerSheetEngine::BuildCodeCondition(const QString& term, const QString& keyword, const QString& column,
                                                   const QString& table)
{
    const QString arg = ReadArgument(term, keyword);
    if (arg.isEmpty())
        return {};
    if (!arg.contains(QLatin1Char(','))) {
        const int colon = int(arg.indexOf(QLatin1Char(':')));
        if (colon < 0)
            return {QStringLiteral(" %1 = ?").arg(column), {arg}};
        return {QStringLiteral(" %1 BETWEEN ? AND ?").arg(column), {arg.left(colon).trimmed(), arg.mid(colon + 1).trimmed()}};
    }
    // For "10,,20:29" the empty item is skipped, "10" is taken as it stands, and "20:29" is
    // replaced by the codes the master table holds in that range. If it holds 21 and 25, the
    // result is IN(?,?,?).
    QVariantList codes;
    for (const QString& raw : arg.split(QLatin1Char(','))) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        const int colon = int(item.indexOf(QLatin1Char(':')));
        if (colon < 0) {
            codes << item;
            continue;
        }
        // A range inside a list: the codes of the master table within it.
        CQRowset rs(m_pDataSource);
        if (rs.Open(QStringLiteral("SELECT Code FROM %1 WHERE Code BETWEEN ? AND ? ORDER BY Code").arg(table),
                    {item.left(colon).trimmed(), item.mid(colon + 1).trimmed()}))
            for (; !rs.IsEOF(); rs.FetchRow())
                codes << rs.GetFieldValue(1);
    }
    // A list that names nothing matches nothing.
    if (codes.isEmpty())
        return {QStringLiteral(" 1 = 0"), {}};
    return {QStringLiteral(" %1 IN(%2)").arg(column, marks(codes.size())), codes};
}

// Resolves a period as written in an operand. With a base of 5, "+2" gives 7 and "-1" gives 4,
// while an unsigned "3" is taken as period 3 itself. Text that is no number counts as 0, and the
// result is not limited to existing periods.
int ZQLedgerSheetEngine::periodNumber(const QString& text) const
{
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1Char('+')) && !t.startsWith(QLatin1Char('-')))
        return t.toInt();
    // "+n" and "-n" count from the computed period, or, when the sheet is
    // computed over dates of its own, from the period its last date lies in:
    // a balance "to the period's end" is then the one at that date's period.
    int base = m_nComputePeriod;
    if (const ZQPeriodOperand range = ReadPeriod(m_strDateRange); range.valid && range.isDate && m_pDataSource) {
        CQRowset rs(m_pDataSource);
        // The ordering makes the choice definite if periods overlap. When no period contains the
        // date, base stays at the computed period.
        if (rs.Open(QStringLiteral("SELECT PeriodNo FROM ZQPeriod WHERE ? BETWEEN StartDate AND StopDate ORDER BY StartDate, PeriodNo"),
                    {dateParam(range.to)})
            && !rs.IsEOF())
            base = rs.GetFieldValueInt(QStringLiteral("PeriodNo"));
    }
    return t.startsWith(QLatin1Char('+')) ? base + t.mid(1).toInt() : base - t.mid(1).toInt();
}

// Splits "PERIOD(NO,3:5)" or "PERIOD(DATE,from:to)" into its ends: after the brackets, the keyword
// and the comma are gone, "3:5" remains and the colon parts it. valid is set only when something
// remains, so callers must test it before using the ends. Signs are left in place for periodNumber
// to resolve.
ZQPeriodOperand ZQLedgerSheetEngine::ReadPeriod(const QString& operand) const
{
    ZQPeriodOperand p;
    const int at = int(operand.indexOf(QLatin1String("PERIOD")));
    if (at < 0)
        return p;
    QString t = operand.mid(at + 6);
    t.remove(QLatin1Char('('));
    t.remove(QLatin1Char(')'));
    t = t.trimmed();
    if (const int d = int(t.indexOf(QLatin1String("DATE"))); d >= 0) {
        p.isDate = true;
        t = t.mid(d + 4);
    } else if (const int n = int(t.indexOf(QLatin1String("NO"))); n >= 0) {
        t = t.mid(n + 2);
    }
    t.remove(QLatin1Char(','));
    if (const int tilde = int(t.indexOf(QLatin1Char('~'))); tilde >= 0)
        t.truncate(tilde);
    t = t.trimmed();
    if (t.isEmpty())
        return p;
    p.valid = true;
    const int colon = int(t.indexOf(QLatin1Char(':')));
    p.isRange = colon >= 0;
    // A single value fills both ends, so callers can use from and to without looking at isRange.
    p.from = colon < 0 ? t : t.left(colon).trimmed();
    p.to = colon < 0 ? t : t.mid(colon + 1).trimmed();
    return p;
}

// The operand decides the column: dates are tested on DocDate, numbers on PeriodNo. The caller has
// to choose a table that carries that column.
ZQSqlCond ZQLedgerSheetEngine::BuildPeriodCondition(const QString& operand) const
{
    const ZQPeriodOperand p = ReadPeriod(operand);
    if (!p.valid)
        return {};
    if (p.isDate)
        return p.isRange ? ZQSqlCond{QStringLiteral(" DocDate BETWEEN ? AND ?"), {dateParam(p.from), dateParam(p.to)}}
                         : ZQSqlCond{QStringLiteral(" DocDate = ?"), {dateParam(p.from)}};
    return p.isRange ? ZQSqlCond{QStringLiteral(" PeriodNo BETWEEN ? AND ?"), {periodNumber(p.from), periodNumber(p.to)}}
                     : ZQSqlCond{QStringLiteral(" PeriodNo = ?"), {periodNumber(p.from)}};
}

QString ZQLedgerSheetEngine::GetPeriodDateText(int period, bool start)
{
    CQRowset rs(m_pDataSource);
    // The null test stands before Open, so no query is tried without a source. An unknown period
    // gives an empty text.
    if (!m_pDataSource || !rs.Open(QStringLiteral("SELECT StartDate, StopDate FROM ZQPeriod WHERE PeriodNo = ?"), QVariantList{period})
        || rs.IsEOF())
        return {};
    return rs.GetFieldValue(start ? "StartDate" : "StopDate");
}

// Expresses either kind of operand on DocDate, for use with posting lines. "PERIOD(NO,3:5)" runs
// from the start date of period 3 to the stop date of period 5.
ZQSqlCond ZQLedgerSheetEngine::BuildDateCondition(const QString& operand)
{
    const ZQPeriodOperand p = ReadPeriod(operand);
    if (!p.valid)
        return {};
    if (p.isDate)
        return BuildPeriodCondition(operand);
    return {QStringLiteral(" DocDate BETWEEN ? AND ?"),
            {dateParam(GetPeriodDateText(periodNumber(p.from), true)), dateParam(GetPeriodDateText(periodNumber(p.to), false))}};
}

// Rewrites the first group qualifier of the term as an account qualifier and leaves the rest
// alone. If group A names "1000:1999" and B names "3000", "ACCGRP(A,B)~DEP(01)~" becomes
// "ACC(1000:1999,3000)~DEP(01)~". It must run before appendCodeConditions, which knows no ACCGRP.
// True means that a group was present, even when the term ends up empty.
bool ZQLedgerSheetEngine::ExpandAccountGroups(QString& term)
{
    const int at = int(term.indexOf(QLatin1String("ACCGRP")));
    if (at < 0)
        return false;
    const QString head = term.left(at);
    const int tilde = int(term.indexOf(QLatin1Char('~'), at));
    const QString qualifier = tilde < 0 ? term.mid(at) : term.mid(at, tilde - at);
    const QString tail = tilde < 0 ? QString() : term.mid(tilde);
    const ZQSqlCond cond = BuildCodeCondition(qualifier, QStringLiteral("ACCGRP"), QStringLiteral("Code"), QStringLiteral("ZQAccGroup"));
    QStringList accounts;
    CQRowset rs(m_pDataSource);
    if (!cond.isEmpty() && rs.Open(QStringLiteral("SELECT AccGroup FROM ZQAccGroup WHERE") + cond.text, cond.params))
        for (; !rs.IsEOF(); rs.FetchRow())
            if (const QString a = rs.GetFieldValue(1).trimmed(); !a.isEmpty())
                accounts << a;
    // A group that names no account leaves no term: its value is empty, not 0.
    term = accounts.isEmpty() ? QString() : head + QStringLiteral("ACC(") + accounts.join(QLatin1Char(',')) + QLatin1Char(')') + tail;
    return true;
}

// Looks up the budget rows that the given condition selects and builds a condition for ledger
// lines with the same accounts and dimensions. Each row is read as the account at index 0 followed
// by the kBudgetDimensions at 1 to 7, hence the r[d + 1] below.
ZQSqlCond ZQLedgerSheetEngine::BuildBudgetCondition(const ZQSqlCond& budget)
{
    if (budget.isEmpty())
        return {};
    QList<QStringList> rows;
    CQRowset rs(m_pDataSource);
    QString cols = QStringLiteral("AccountCode");
    for (const char* d : kBudgetDimensions)
        cols += QStringLiteral(", ") + QLatin1String(d);
    if (rs.Open(QStringLiteral("SELECT %1 FROM ZQGLBudget WHERE").arg(cols) + budget.text, budget.params))
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList r;
            for (int c = 1; c <= 8; ++c)
                r << rs.GetFieldValue(c).trimmed();
            rows << r;
        }
    // A budget code that no budget has matches nothing.
    if (rows.isEmpty())
        return {QStringLiteral(" 1 = 0"), {}};
    QStringList clauses;
    QVariantList params;
    // A single row is matched exactly: a dimension it leaves empty must be NULL in the ledger too,
    // while an empty account sets no limit. The separate switches play no part here.
    if (rows.size() == 1) {
        const QStringList& r = rows.front();
        if (!r[0].isEmpty()) {
            clauses << QStringLiteral("AccountCode = ?");
            params << r[0];
        }
        for (int d = 0; d < 7; ++d) {
            if (r[d + 1].isEmpty()) {
                clauses << QStringLiteral("%1 IS NULL").arg(QLatin1String(kBudgetDimensions[d]));
            } else {
                clauses << QStringLiteral("%1 = ?").arg(QLatin1String(kBudgetDimensions[d]));
                params << r[d + 1];
            }
        }
    } else {
        for (const QStringList& r : rows)
            params << r[0];
        clauses << QStringLiteral("AccountCode IN(%1)").arg(marks(rows.size()));
        // Must stay in the order of kBudgetDimensions, as one index serves both. With several
        // rows, a dimension is tested only if its switch is 1.
        const int switches[7] = {m_bAllocateSeparate, m_bBranchSeparate, m_bDepartSeparate, m_bJobSeparate,
                                 m_bPartSeparate,     m_bProjectSeparate, m_bSideSeparate};
        for (int d = 0; d < 7; ++d) {
            if (switches[d] != 1)
                continue;
            const QString col = QLatin1String(kBudgetDimensions[d]);
            QVariantList values;
            // IN does not match NULL, so rows without a value for this dimension need their own IS
            // NULL test.
            bool empties = false;
            for (const QStringList& r : rows) {
                if (r[d + 1].isEmpty())
                    empties = true;
                else
                    values << r[d + 1];
            }
            if (values.isEmpty())
                clauses << QStringLiteral("%1 IS NULL").arg(col);
            else if (empties)
                clauses << QStringLiteral("(%1 IN(%2) OR %1 IS NULL)").arg(col, marks(values.size()));
            else
                clauses << QStringLiteral("%1 IN(%2)").arg(col, marks(values.size()));
            params += values;
        }
    }
    // The outer brackets keep the clauses together when the condition is joined to others.
    return {QStringLiteral(" (") + clauses.join(QStringLiteral(" AND ")) + QLatin1Char(')'), params};
}

// Picks the period in order of precedence: the cell's operand, then the sheet's date range, then
// the computed period. byDate tells the caller which table fits the returned condition: ZQTransSub
// when true, ZQPeriodBalance when false.
ZQSqlCond ZQLedgerSheetEngine::sumPeriod(const QString& operand, bool* byDate)
{
    const QString op = operand.isEmpty() ? m_strDateRange : operand;
    *byDate = op.contains(QLatin1String("DATE"));
    if (op.isEmpty())
        return {QStringLiteral(" PeriodNo = ?"), {m_nComputePeriod}};
    if (*byDate)
        return BuildDateCondition(op);
    ZQSqlCond c = BuildPeriodCondition(op);
    // An operand that cannot be read as a period becomes period 0. An empty condition would leave
    // the caller's WHERE with nothing after it.
    return c.isEmpty() ? ZQSqlCond{QStringLiteral(" PeriodNo = ?"), {0}} : c;
}

// The conditions are joined with AND, so where must already contain one.
void ZQLedgerSheetEngine::appendCodeConditions(const QString& term, ZQSqlCond& where)
{
    for (const CodeKeyword& k : kCodeKeywords)
        append(where, QStringLiteral(" AND"),
               BuildCodeCondition(term, QLatin1String(k.keyword), QLatin1String(k.column), QLatin1String(k.table)));
}

// Sums the accounts and dimensions of a term. The result is empty, not "0", for an empty term, for
// a group that names no account and for a sum without matching lines.
QString ZQLedgerSheetEngine::GetAccountSum(const QString& term, const QString& operand)
{
    QString t = term.trimmed();
    if (t.isEmpty())
        return {};
    t += QLatin1Char('~');
    ExpandAccountGroups(t);
    if (t.isEmpty())
        return {};
    ZQSqlCond stmt;
    const QString year = ReadArgument(t, QStringLiteral("YEAR"));
    // A YEAR qualifier takes the place of the period: operand and sheet range are ignored, and so
    // is CLOSE further down.
    if (!year.isEmpty()) {
        stmt = {kSumSelect + QStringLiteral("ZQYearPeriodBal WHERE YearCode = ?"), {year}};
    } else {
        bool byDate = false;
        const ZQSqlCond period = sumPeriod(operand, &byDate);
        if (byDate) {
            stmt.text = kSumSelect + QStringLiteral("ZQTransSub WHERE IsConfirm = 1");
            append(stmt, QStringLiteral(" AND"), period);
        } else {
            stmt = {kSumSelect + QStringLiteral("ZQPeriodBalance WHERE") + period.text, period.params};
        }
    }
    appendCodeConditions(t, stmt);
    const QString sum = RunSumQuery(stmt);
    // "CLOSE(0)": the figures as they stood before the period closes, for an
    // income statement of a closed period, whose accounts the closing vouchers
    // have brought back to nothing.
    if (!year.isEmpty() || ReadArgument(t, QStringLiteral("CLOSE")) != QLatin1String("0"))
        return sum;
    // The closing vouchers are summed separately and taken off. If an account stood at -500 and
    // the close posted 500, sum is 0 and closed is 500, which gives -500 again.
    bool byDate = false;
    ZQSqlCond closing{kSumSelect + QStringLiteral("ZQTransSub WHERE IsConfirm = 1 AND BatchNo IN (") + kCloseBatches
                          + QLatin1Char(')'),
                      {}};
    const ZQSqlCond period = sumPeriod(operand, &byDate);
    if (byDate) {
        append(closing, QStringLiteral(" AND"), period);
    } else {
        const ZQPeriodOperand p = ReadPeriod(operand.isEmpty() ? m_strDateRange : operand);
        // Follows the fallbacks of sumPeriod: the computed period when neither operand nor range
        // is given, and 0 when the text is unreadable. Here the numbers are needed as dates,
        // because the closing lines come from ZQTransSub.
        const int from = p.valid ? periodNumber(p.from) : (operand.isEmpty() && m_strDateRange.isEmpty() ? m_nComputePeriod : 0);
        const int to = p.valid ? periodNumber(p.to) : from;
        append(closing, QStringLiteral(" AND"),
               ZQSqlCond{QStringLiteral(" DocDate BETWEEN ? AND ?"),
                         {dateParam(GetPeriodDateText(from, true)), dateParam(GetPeriodDateText(to, false))}});
    }
    // The same code conditions as for the first sum, so that only closing amounts of the selected
    // accounts are taken off.
    appendCodeConditions(t, closing);
    const QString closed = RunSumQuery(closing);
    // Without closing lines the first sum is returned unchanged, empty or not. Otherwise an empty
    // sum counts as 0 in the subtraction.
    if (closed.isEmpty())
        return sum;
    return QString::number(ZQSheetValue(sum) - ZQSheetValue(closed), 'f', 6);
}

// Sums what was posted on the accounts and dimensions of a budget, not the budget's own amounts.
// The period is chosen as in GetAccountSum.
QString ZQLedgerSheetEngine::GetBudgetSum(const QString& term, const QString& operand)
{
    const QString t = term.trimmed();
    if (t.isEmpty())
        return {};
    bool byDate = false;
    const ZQSqlCond period = sumPeriod(operand, &byDate);
    ZQSqlCond stmt;
    if (byDate) {
        stmt.text = kSumSelect + QStringLiteral("ZQTransSub WHERE IsConfirm = 1");
        append(stmt, QStringLiteral(" AND"), period);
    } else {
        stmt = {kSumSelect + QStringLiteral("ZQPeriodBalance WHERE") + period.text, period.params};
    }
    append(stmt, QStringLiteral(" AND"),
           BuildBudgetCondition(BuildCodeCondition(t + QLatin1Char('~'), QStringLiteral("BUDGET"), QStringLiteral("Code"),
                                                   QStringLiteral("ZQGLBudget"))));
    return RunSumQuery(stmt);
}

QString ZQLedgerSheetEngine::RunSumQuery(const ZQSqlCond& statement)
{
    if (!m_pDataSource)
        return {};
    CQRowset rs(m_pDataSource);
    TRACEERR_OFF;
    const bool ok = rs.Open(statement.text, statement.params) && !rs.IsEOF();
    TRACEERR_ON;
    // SQL gives NULL for a sum over no rows, so a figure without lines stays empty while one that
    // balances out is returned as zero.
    if (!ok || rs.IsNull("SumAmount"))
        return {};
    return rs.GetFieldValue("SumAmount");
}

// Cuts a saved-sum marker out of the formula and returns 1 for SETFS, 2 for GETFS and 0 for
// neither. "ACC(10)~SETFS(3)" returns 1, sets n to 3 and leaves "ACC(10)~"; the remaining "~" does
// no harm, as ReadArgument cuts there. n is not written when no marker is found, so callers preset
// it.
int ZQLedgerSheetEngine::CheckSumType(QString& formula, int* n)
{
    int kind = 1;
    for (const char* marker : {"SETFS(", "GETFS("}) {
        const int at = int(formula.indexOf(QLatin1String(marker)));
        if (at >= 0) {
            if (n)
                *n = formula.mid(at + 6, 1).toInt(); // one digit only
            const int close = int(formula.indexOf(QLatin1Char(')'), at));
            // With no closing bracket, everything from the marker on is dropped.
            formula = formula.left(at) + (close < 0 ? QString() : formula.mid(close + 1));
            return kind;
        }
        ++kind;
    }
    return 0;
}

QString ZQLedgerSheetEngine::EvaluateLedgerTerm(const QString& term, const QString& period)
{
    QString t = term;
    int n = 0;
    CheckSumType(t, &n);
    return t.contains(QLatin1String("BUDGET")) ? GetBudgetSum(t, period) : GetAccountSum(t, period);
}

// Fills the marks of a title line in place. For a range of periods, the start comes from its first
// period and the stop from its last; an unreadable range leaves both empty.
void ZQLedgerSheetEngine::ExpandTitleText(QString& title)
{
    if (!title.contains(QLatin1Char('&')))
        return;
    // Lets marks typed in lower case match. Other text in the title is raised as well, but the
    // values keep their case because they are put in afterwards.
    title = title.toUpper();
    QString start, stop;
    if (m_strDateRange.isEmpty()) {
        start = GetPeriodDateText(m_nComputePeriod, true);
        stop = GetPeriodDateText(m_nComputePeriod, false);
    } else if (const ZQPeriodOperand p = ReadPeriod(m_strDateRange); p.valid) {
        start = p.isDate ? p.from : GetPeriodDateText(periodNumber(p.from), true);
        stop = p.isDate ? p.to : GetPeriodDateText(periodNumber(p.to), false);
    }
    // The period's dates read as dates are shown ("As At 31/01/2567").
    const std::pair<const char*, QString> fills[] = {{"&COMPANYNAME&", m_strCompanyName},
                                                     {"&COMPANY_NAME&", m_strCompanyName},
                                                     {"&STARTPERIOD&", XStoredDateShown(start)},
                                                     {"&ENDPERIOD&", XStoredDateShown(stop)}};
    for (const auto& [mark, value] : fills) {
        const QString m = QLatin1String(mark);
        if (const int at = int(title.indexOf(m)); at >= 0)
            title.replace(at, m.size(), value);
    }
}

ZQSqlCond ZQLedgerSheetEngine::detailDates(const QString& period)
{
    // With neither an operand nor a sheet range there is nothing for BuildDateCondition to read,
    // so the computed period's dates are used directly.
    if (period.isEmpty() && m_strDateRange.isEmpty())
        return {QStringLiteral(" DocDate BETWEEN ? AND ?"),
                {dateParam(GetPeriodDateText(m_nComputePeriod, true)), dateParam(GetPeriodDateText(m_nComputePeriod, false))}};
    // The period keywords read as they do for the value, so that the lines add up to it.
    return BuildDateCondition(EffectivePeriod(period));
}

// Builds the query for the posting lines behind a cell's figure, or an empty condition when the
// cell has none to show. Lines are always picked by DocDate, even where the figure itself came
// from period balances, since those hold no single vouchers.
ZQSqlCond ZQLedgerSheetEngine::BuildDetailSelect(const _FS_FML_CELL_OBJECT& cell)
{
    QString t = cell.m_strText.trimmed();
    // A text with "=" is computed rather than read from the ledger, so there are no lines to list.
    if (t.isEmpty() || t.contains(QLatin1Char('=')))
        return {};
    int n = 0;
    CheckSumType(t, &n);
    t += QLatin1Char('~');
    ZQSqlCond stmt{QStringLiteral("SELECT * FROM ZQTransSub WHERE IsConfirm = 1"), {}};
    if (t.contains(QLatin1String("BUDGET"))) {
        append(stmt, QStringLiteral(" AND"), detailDates(cell.m_strPeriod));
        append(stmt, QStringLiteral(" AND"),
               BuildBudgetCondition(BuildCodeCondition(t, QStringLiteral("BUDGET"), QStringLiteral("Code"), QStringLiteral("ZQGLBudget"))));
    } else {
        ExpandAccountGroups(t);
        if (t.isEmpty())
            return {};
        append(stmt, QStringLiteral(" AND"), detailDates(cell.m_strPeriod));
        appendCodeConditions(t, stmt);
    }
    // The lines behind a figure that leaves the closes out leave them out too, so that they add up to it.
    if (ReadArgument(t, QStringLiteral("CLOSE")) == QLatin1String("0") && !t.contains(QLatin1String("BUDGET")))
        stmt.text += QStringLiteral(" AND COALESCE(BatchNo, '') NOT IN (") + kCloseBatches + QLatin1Char(')');
    // Has to come last, after the final AND. The COALESCE on BatchNo above matters because NULL
    // NOT IN (...) is not true in SQL, which would drop lines without a batch.
    stmt.text += QStringLiteral(" ORDER BY DocDate, DocNo, RowOrder");
    return stmt;
}
