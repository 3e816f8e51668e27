/*
 * Turns formula cells into result text. Recalculate lists each formula cell of the non-header rows
 * as Pending and walks the columns; compute evaluates a formula by putting numbers in place of its
 * ranges, references and ledger terms until a plain expression is left. SumColumnRange and
 * ResolveReference call ensure before they read another cell, so dependencies are computed first,
 * by recursion. The state and row tables hold entries only while Recalculate runs; outside it
 * ensure returns at once and the stored results are read as they are.
 */
#include "ZQSheetEngine.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQXHelpers.h"

namespace {
QString lf(double v) { return QString::asprintf("%lf", v); }
} // namespace

QString ZQSheetEngine::ErrorOf(const QString& text)
{
    using namespace ZQSheetErrors;
    // The mark may stand anywhere, because operand puts a fault into the expression unchanged:
    // "5+#COL ERR" gives "#COL ERR". Only the first "#" is looked at.
    const int at = int(text.indexOf(QLatin1Char('#')));
    if (at < 0)
        return {};
    // Longer marks first: "#ERR 2X" before "#ERR 2".
    for (const QString& mark : {kNoRow, kNoComma, kNoColumn, kNoColon, kNoR, kNoCell, kSyntax, kCycle})
        if (text.mid(at).startsWith(mark))
            return mark;
    // A "#" that begins no known mark is a fault too, so "12#4" counts as a syntax error.
    return kSyntax;
}

QString ZQSheetEngine::operand(const QString& value)
{
    if (!ErrorOf(value).isEmpty())
        return value;
    const double v = ZQSheetValue(value);
    // Without the parentheses "5-&C2R1&" with a value of -3 would put two minus signs side by
    // side; so it becomes "5-(-3.000000)".
    return v < 0 ? QStringLiteral("(%1)").arg(lf(v)) : lf(v);
}

QString ZQSheetEngine::EffectivePeriod(const QString& period) const
{
    if (period.isEmpty())
        return m_strDateRange;
    if (period == QLatin1String("BALANCEFIRST"))
        return QStringLiteral("PERIOD(NO,0)");
    // With a computed period of 5, SUMPREV covers 1:4 and BALABCEPREV below covers 0:4, so only
    // the second takes in the opening balance.
    if (period == QLatin1String("SUMPREV"))
        return QStringLiteral("PERIOD(NO,1:%1)").arg(m_nComputePeriod - 1);
    if (period == QLatin1String("BALABCEPREV"))
        return QStringLiteral("PERIOD(NO,0:%1)").arg(m_nComputePeriod - 1);
    return period;
}

// The formula is taken by value: CheckSumType may cut a marker out of it and each step below
// rewrites it, while the cell keeps its own text. Ranges go first, then references, then ledger
// terms, so a reference inside TRANS{...} reaches the ledger side as a number.
QString ZQSheetEngine::EvaluateFormula(QString f, const QString& period, int decimals)
{
    if (f.isEmpty())
        return {};
    const QString p = EffectivePeriod(period);
    int n = 0;
    const int kind = CheckSumType(f, &n);
    // Kind 2 takes the saved sum as the whole result; whatever else the formula holds is not
    // evaluated.
    if (kind == 2)
        return ReadSavedSum(n);
    // Without "=" the whole text is one ledger term. Its result goes back as the hook gave it,
    // neither rounded nor checked for a fault.
    if (!f.startsWith(QLatin1Char('='))) {
        const QString result = EvaluateLedgerTerm(f, p);
        if (kind == 1)
            WriteSavedSum(result, n);
        return result;
    }

    // The mark only decides how the result is shown: it is taken out wherever it stands and put at
    // the end again, with no division by 100.
    const bool percent = f.contains(QLatin1Char('%'));
    f.remove(QLatin1Char('%'));
    // Ranges: each "SUM(" up to the first ")" after it.
    for (;;) {
        const int at = int(f.indexOf(QLatin1String("SUM(")));
        const int close = at < 0 ? -1 : int(f.indexOf(QLatin1Char(')'), at));
        if (close < 0)
            break;
        const QString term = f.mid(at, close - at + 1);
        // Equal terms are replaced together. What goes in is a number or an error mark, never
        // another "SUM(", so the loop comes to an end.
        f.replace(term, operand(SumColumnRange(f.mid(at + 4, close - at - 4), decimals)));
    }
    // References: a name between two "&".
    for (;;) {
        const int a = int(f.indexOf(QLatin1Char('&')));
        const int b = a < 0 ? -1 : int(f.indexOf(QLatin1Char('&'), a + 1));
        if (b < 0)
            break;
        const QString name = f.mid(a + 1, b - a - 1);
        const QString value = ResolveReference(name);
        // An empty result counts as 0, since a blank operand would leave the expression
        // unreadable.
        f.replace(QLatin1Char('&') + name + QLatin1Char('&'), value.isEmpty() ? QStringLiteral("0") : operand(value));
    }
    // Ledger terms: TRANS{term}; nothing found counts 0.
    for (;;) {
        const int at = int(f.indexOf(QLatin1String("TRANS")));
        const int open = at < 0 ? -1 : int(f.indexOf(QLatin1Char('{'), at));
        const int close = open < 0 ? -1 : int(f.indexOf(QLatin1Char('}'), open));
        if (close < 0)
            break;
        const QString value = EvaluateLedgerTerm(f.mid(open + 1, close - open - 1), p);
        f.replace(f.mid(at, close - at + 1), value.isEmpty() ? QStringLiteral("0.0") : operand(value));
    }
    // Commas go so that "1,000+2" reads as 1000+2. An unpaired "&" left by the loop above is
    // dropped as well.
    for (QChar c : {QLatin1Char('&'), QLatin1Char('='), QLatin1Char(','), QLatin1Char('~')})
        f.remove(c);

    // A fault in any operand becomes the result of this formula, so it travels on to each cell
    // that refers to it.
    QString result = ErrorOf(f);
    if (result.isEmpty()) {
        bool ok = false;
        double x = XCalculate(f, &ok);
        if (!ok)
            return ZQSheetErrors::kSyntax;
        XRound(x, decimals);
        result = lf(x);
        // Stored before the percent mark is added, because WriteSavedSum would not read "12.5%" as
        // a number and would store null.
        if (kind == 1)
            WriteSavedSum(result, n);
    }
    if (percent && ErrorOf(result).isEmpty())
        result += QLatin1Char('%');
    return result;
}

// The part before the comma decides the form: a leading "R" means one row across columns
// ("R9,C2:C12"), anything else one column down the rows ("C3,R9:R20"). A column whose name starts
// with "R" can therefore not be summed down.
QString ZQSheetEngine::SumColumnRange(const QString& a, int decimals)
{
    using namespace ZQSheetErrors;
    const int comma = int(a.indexOf(QLatin1Char(',')));
    if (comma < 0)
        return kNoComma;
    const QString first = a.left(comma).trimmed();
    QString second = a.mid(comma + 1);
    second.remove(QLatin1Char(')'));
    second = second.trimmed();
    const int colon = int(second.indexOf(QLatin1Char(':')));
    const QString from = colon < 0 ? QString() : second.left(colon).trimmed();
    const QString to = colon < 0 ? QString() : second.mid(colon + 1).trimmed();

    if (first.startsWith(QLatin1Char('R'))) {
        // A row range: the row whose cell of the second column is named with
        // that column's name and the row name.
        const QString prefix = m_sheet.m_arColName.value(1);
        _ROW_OBJECT* found = nullptr;
        for (const auto& row : m_sheet.m_lstRows) {
            const _FS_CELL_OBJECT* c = row->GetCellAt(1);
            const _FS_FML_CELL_OBJECT* f = c ? c->AsFormula() : nullptr;
            // If the second column is named "C2", the argument "R9" finds the row whose cell there
            // is "C2R9". A row with a label cell in that column is never found.
            if (f && f->m_strName.startsWith(prefix) && f->m_strName.mid(prefix.size()) == first) {
                found = row.get();
                break;
            }
        }
        if (!found)
            return kNoRow;
        int start = 0, end = 0;
        for (int i = 0; i < m_sheet.ColumnCount(); ++i) {
            if (m_sheet.m_arColName[i] == from)
                start = i;
            if (m_sheet.m_arColName[i] == to) {
                end = i;
                break;
            }
        }
        // Each cell is computed before SumRange is called, and the first fault met becomes the
        // result of the whole range.
        for (int i = start; i <= end && i < found->CellCount(); ++i)
            if (const _FS_FML_CELL_OBJECT* f = found->GetCellAt(i) ? found->GetCellAt(i)->AsFormula() : nullptr) {
                ensure(f);
                if (const QString e = ErrorOf(f->m_strValue); !e.isEmpty())
                    return e;
            }
        return found->SumRange(start, end);
    }

    const int col = first.isEmpty() ? -1 : m_sheet.IndexOfColumn(first);
    if (col < 0)
        return kNoColumn;
    if (colon < 0)
        return kNoColon;
    // Cell names are column plus row name: "C3" with "R9:R20" runs from "C3R9" to "C3R20", both
    // included. The rows are taken in sheet order; when the first name is not met the sum is 0,
    // and when the last is not met it runs to the end of the sheet.
    const QString startName = first + from, endName = first + to;
    double sum = 0;
    bool started = false;
    for (const auto& row : m_sheet.m_lstRows) {
        const _FS_CELL_OBJECT* c = row->GetCellAt(col);
        const _FS_FML_CELL_OBJECT* f = c ? c->AsFormula() : nullptr;
        if (!f)
            continue;
        if (!started && f->m_strName == startName)
            started = true;
        if (!started)
            continue;
        ensure(f);
        if (const QString e = ErrorOf(f->m_strValue); !e.isEmpty())
            return e;
        sum += ZQSheetValue(f->m_strValue);
        if (f->m_strName == endName)
            break;
    }
    XRound(sum, decimals);
    return lf(sum);
}

QString ZQSheetEngine::ResolveReference(const QString& name)
{
    using namespace ZQSheetErrors;
    // The column is what stands before the first "R"; the cell is then looked up by its full name,
    // so "C2R2" is searched for in column "C2".
    const int r = int(name.indexOf(QLatin1Char('R')));
    if (r < 0)
        return kNoR;
    const int col = m_sheet.IndexOfColumn(name.left(r));
    if (col < 0)
        return kNoColumn;
    const _FS_FML_CELL_OBJECT* f = m_sheet.FindCell(name, col);
    if (!f)
        return kNoCell;
    ensure(f);
    return f->m_strValue;
}

// Rule 1 keeps a result from being negative, rule 2 from being positive, rule 3 turns its sign,
// rule 4 moves a negative one to the next cell. Faults are left as they are.
void ZQSheetEngine::ApplySignRule(_ROW_OBJECT* row, _FS_FML_CELL_OBJECT* cell)
{
    if (!cell || !ErrorOf(cell->m_strValue).isEmpty())
        return;
    const double v = ZQSheetValue(cell->m_strValue);
    switch (cell->m_nSignRule) {
    case 1:
        if (v < 0)
            cell->m_strValue = lf(-v);
        break;
    case 2:
        if (v > 0)
            cell->m_strValue = lf(-v);
        break;
    case 3:
        cell->m_strValue = lf(-v);
        break;
    case 4:
        if (_FS_CELL_OBJECT* next = row ? row->GetNextCell(cell) : nullptr)
            if (_FS_FML_CELL_OBJECT* nf = next->AsFormula(); nf && v < 0) {
                // With -250 the next cell gets the formula "=250.000000" and that value, and this
                // cell is emptied. The formula text is replaced too, so that computing the next
                // cell afterwards gives the same figure.
                nf->m_strText = QLatin1Char('=') + lf(-v);
                nf->m_strValue = lf(-v);
                cell->m_strValue.clear();
            }
        break;
    default:
        break;
    }
}

void ZQSheetEngine::compute(_ROW_OBJECT* row, _FS_FML_CELL_OBJECT* cell)
{
    if (m_computing) {
        // Marked before anything is evaluated; this is how ensure recognises a reference that
        // leads back here.
        m_state[cell] = Running;
        // A negative result of the cell before moves into this one: that cell goes first.
        for (int i = 1; i < row->CellCount(); ++i)
            if (row->GetCellAt(i) == cell)
                if (const _FS_FML_CELL_OBJECT* prev = row->GetCellAt(i - 1)->AsFormula(); prev && prev->m_nSignRule == 4)
                    ensure(prev);
    }
    cell->m_strValue = EvaluateFormula(cell->m_strText, cell->m_strPeriod, cell->m_nDecimals);
    // The sign rule runs before the cell is marked Done, so other cells read the final figure and
    // not the raw one.
    ApplySignRule(row, cell);
    if (m_computing)
        m_state[cell] = Done;
}

// The recursion step of a whole computation. If C2R1 refers to C2R2 and C2R2 back to C2R1, the
// second meets the first still Running, reads the cycle mark from it, and both end with that mark.
void ZQSheetEngine::ensure(const _FS_FML_CELL_OBJECT* cell)
{
    if (!m_computing)
        return;
    const auto it = m_state.constFind(cell);
    if (it == m_state.constEnd() || *it == Done)
        return; // a header row's cell, or computed already
    if (*it == Running) {
        // Every cell on the loop shows the fault.
        const_cast<_FS_FML_CELL_OBJECT*>(cell)->m_strValue = ZQSheetErrors::kCycle;
        return;
    }
    compute(m_rowOf.value(cell), const_cast<_FS_FML_CELL_OBJECT*>(cell));
}

void ZQSheetEngine::Recalculate(const std::function<void(int, int)>& progress)
{
    if (m_sheet.m_lstRows.empty())
        return;
    m_state.clear();
    m_rowOf.clear();
    int columns = 0;
    for (const auto& row : m_sheet.m_lstRows) {
        columns = std::max(columns, row->CellCount());
        if (row->m_bHeader)
            continue;
        for (const auto& c : row->m_lstCells)
            if (_FS_FML_CELL_OBJECT* f = c ? c->AsFormula() : nullptr) {
                // Raw pointers serve as keys, so rows and cells must not be added or removed until
                // the computation ends.
                m_state.insert(f, Pending);
                m_rowOf.insert(f, row.get());
            }
    }
    m_computing = true;
    const int rows = m_sheet.RowCount();
    int done = 0;
    for (int col = 1; col < columns; ++col)
        for (const auto& row : m_sheet.m_lstRows) {
            // Called before each position. The total counts column 0, which the loop skips: with
            // 20 rows and 4 columns the last call here is 59 of 80, and the closing call reports
            // 80 of 80.
            if (progress)
                progress(done, rows * columns);
            ++done;
            if (row->m_bHeader)
                continue;
            // A cell that an earlier one needed is already Done and is not computed again.
            if (_FS_CELL_OBJECT* c = row->GetCellAt(col))
                if (_FS_FML_CELL_OBJECT* f = c->AsFormula(); f && m_state.value(f) == Pending)
                    compute(row.get(), f);
        }
    m_computing = false;
    m_state.clear();
    m_rowOf.clear();
    if (progress)
        progress(rows * columns, rows * columns);
}

// Cells that refer to this one are not updated, though sign rule 4 may still write into the next
// cell.
void ZQSheetEngine::RecalculateCell(_ROW_OBJECT* row, _FS_FML_CELL_OBJECT* cell)
{
    if (row && cell && !row->m_bHeader)
        compute(row, cell);
}

// Gives an empty text when n is outside 1 to 4, without a data source, when the query fails or has
// no row, and when the sum is null.
QString ZQSheetEngine::ReadSavedSum(int n)
{
    if (n < 1 || n > 4 || !m_pDataSource)
        return {};
    CQRowset rs(m_pDataSource);
    if (!rs.Open(QStringLiteral("SELECT FSCurSum1, FSCurSum2, FSCurSum3, FSCurSum4 FROM ZQConfigurations")) || rs.IsEOF())
        return {};
    const QString column = QStringLiteral("FSCurSum%1").arg(n);
    if (rs.IsNull(column))
        return {};
    return MoneyType(rs.GetFieldValueDouble(column), m_nMoneyDecimals);
}

void ZQSheetEngine::WriteSavedSum(const QString& value, int n)
{
    if (n < 1 || n > 4 || !m_pDataSource)
        return;
    QString t = value;
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    // Nothing found stores no sum, so that a reader does not take an old one.
    TRACEERR_OFF;
    // The column name cannot be bound as a parameter, so n is put into the text and the range
    // check above limits it to the four columns. There is no condition: every row of the table is
    // updated.
    m_pDataSource->Execute(QStringLiteral("UPDATE ZQConfigurations SET FSCurSum%1 = ?").arg(n),
                           QVariantList{ok ? QVariant(v) : QVariant()});
    TRACEERR_ON;
}
