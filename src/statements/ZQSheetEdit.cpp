/*
 * Changes a statement sheet in place: adds, removes and renames rows and columns, rewrites cell
 * formulas and loads rows from a text script. A column lives in five parallel lists of the sheet
 * and as a cell in the rows, so column edits change both at the same index. Formula cells carry
 * names such as C3R7. New rows number theirs from the sheet's running m_nNextRow, while column
 * edits and renaming count rows from the top; RenumberCells brings names and positions together
 * again.
 */
#include "ZQSheetEdit.h"

#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQTexts.h"

#include <QFile>

namespace {
std::unique_ptr<_FS_FML_CELL_OBJECT> formulaCell(const QString& name, int align)
{
    auto f = std::make_unique<_FS_FML_CELL_OBJECT>();
    f->m_strName = name;
    f->m_nAlign = align;
    return f;
}

// Puts the row in front of the given one; a null or unlisted row means the end of the sheet.
void insertRow(ZQSheetData& sheet, _ROW_OBJECT* before, std::unique_ptr<_ROW_OBJECT> row)
{
    const int at = ZQSheetEdit::RowIndex(sheet, before);
    if (at < 0)
        sheet.m_lstRows.push_back(std::move(row));
    else
        sheet.m_lstRows.insert(sheet.m_lstRows.begin() + at, std::move(row));
}

// A new row of the sheet's columns: the label cell given, formula cells after it.
std::unique_ptr<_ROW_OBJECT> newRow(ZQSheetData& sheet, std::unique_ptr<_FS_CELL_OBJECT> label)
{
    // The row's cells share m_nNextRow, which moves on once per row: with 3 columns and 12 as the
    // next number they are C2R12 and C3R12, wherever the row is put.
    auto row = std::make_unique<_ROW_OBJECT>();
    label->m_nAlign = int(sheet.m_arColAlign.value(0));
    row->m_lstCells.push_back(std::move(label));
    for (int k = 1; k < sheet.ColumnCount(); ++k)
        row->m_lstCells.push_back(formulaCell(QStringLiteral("C%1R%2").arg(k + 1).arg(sheet.m_nNextRow), int(sheet.m_arColAlign.value(k))));
    ++sheet.m_nNextRow;
    return row;
}

double widthNumber(QString t)
{
    t.remove(QLatin1Char(','));
    t.remove(QLatin1Char('%'));
    return t.trimmed().toDouble();
}

bool insertColumnEntries(ZQSheetData& sheet, int& position, const QString& width, const QString& caption, const QString& name,
                         uint32_t align, uint8_t printed)
{
    const int n = sheet.ColumnCount();
    if (position < 0)
        position = n;
    if (position > n)
        return false;
    sheet.m_arColWidth.insert(position, width);
    sheet.m_arColCaption.insert(position, caption);
    sheet.m_arColName.insert(position, name);
    sheet.m_arColAlign.insert(position, align);
    sheet.m_arColPrint.insert(position, printed);
    return true;
}
} // namespace

int ZQSheetEdit::RowIndex(const ZQSheetData& sheet, const _ROW_OBJECT* row)
{
    for (int i = 0; row && i < sheet.RowCount(); ++i)
        if (sheet.m_lstRows[size_t(i)].get() == row)
            return i;
    return -1;
}

void ZQSheetEdit::InsertEmptyRows(ZQSheetData& sheet, _ROW_OBJECT* before, int count)
{
    for (int i = 0; i < count; ++i) {
        auto label = std::make_unique<_FS_CELL_OBJECT>();
        label->m_strText = QStringLiteral("*** NEW ROW ***");
        label->m_nIndent = uint8_t(before ? before->GetIndentAt(0) : 0);
        insertRow(sheet, before, newRow(sheet, std::move(label)));
    }
}

// Adds one row per account from the first code to the last, both included, and returns how many; 0
// also stands for a failed query.
int ZQSheetEdit::InsertChartRows(ZQSheetData& sheet, CQDataSource& ds, _ROW_OBJECT* before, const QString& from,
                                 const QString& to, bool withFormula, bool withCode)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT Code, Name1, Name2, IsHeader, AccLevel FROM ZQChartOfAccount WHERE Code BETWEEN ? AND ? ORDER BY Code"),
                 {from, to}))
        return 0;
    int added = 0;
    for (; !rs.IsEOF(); rs.FetchRow(), ++added) {
        const QString code = rs.GetFieldValue("Code");
        QString name = ZQMasterName(ZQNameKind::Account, rs);
        if (withCode)
            name = QLatin1Char('(') + code + QLatin1Char(')') + name;
        const bool header = rs.GetFieldValueInt("IsHeader") == 1;
        auto label = std::make_unique<_FS_CELL_OBJECT>();
        label->m_strText = name;
        // Without a row to line up with, the account level sets the indent: level 2 gives 6.
        label->m_nIndent = uint8_t(before ? before->GetIndentAt(0) : rs.GetFieldValueInt("AccLevel") * 3);
        auto row = newRow(sheet, std::move(label));
        row->m_bHeader = header ? 1 : 0;
        // Only the last column gets the formula, and header accounts get none; a lone label cell
        // is not overwritten.
        if (withFormula && !header && row->CellCount() > 1)
            row->GetCellAt(row->CellCount() - 1)->m_strText = QStringLiteral("ACC(%1)").arg(code);
        // Going in front of the same row each time keeps the accounts in code order.
        insertRow(sheet, before, std::move(row));
    }
    return added;
}

bool ZQSheetEdit::InsertEmptyColumn(ZQSheetData& sheet, int position, const QString& width, const QString& caption,
                                    const QString& name)
{
    if (!insertColumnEntries(sheet, position, width, caption, name, 2, 1))
        return false;
    int n = 1;
    // A negative position has become a real index by now: insertColumnEntries writes it back
    // through its reference.
    for (const auto& row : sheet.m_lstRows)
        row->InsertCellAt(position, formulaCell(QStringLiteral("%1R%2").arg(name).arg(n++), 0));
    return true;
}

bool ZQSheetEdit::InsertCopiedColumn(ZQSheetData& sheet, int position, int source, const QString& width, int periodShift,
                                     const QString& caption, const QString& name)
{
    if (source < 0 || source >= sheet.ColumnCount() || position >= sheet.ColumnCount())
        return false;
    const uint32_t align = sheet.m_arColAlign.value(source);
    const uint8_t printed = sheet.m_arColPrint.value(source, 1);
    if (!insertColumnEntries(sheet, position, width, caption, name, align, printed))
        return false;
    if (source >= position)
        ++source; // the source moved right of the new column
    int n = 1;
    for (const auto& row : sheet.m_lstRows) {
        auto copy = std::make_unique<_FS_FML_CELL_OBJECT>();
        if (const _FS_CELL_OBJECT* src = row->GetCellAt(source)) {
            if (const _FS_FML_CELL_OBJECT* f = src->AsFormula())
                copy->CopyFrom(*f);
            else
                copy->_FS_CELL_OBJECT::CopyFrom(*src);
        }
        copy->m_bFormula = 1;
        // Takes the digits after the first comma: PERIOD(NO,5) becomes PERIOD(NO,6) with shift 1
        // and PERIOD(NO,4) with shift 2. Other shifts, and periods without a comma, keep the text.
        const int comma = int(copy->m_strPeriod.indexOf(QLatin1Char(',')));
        if ((periodShift == 1 || periodShift == 2) && comma >= 0) {
            const QString rest = copy->m_strPeriod.mid(comma + 1);
            int len = 0;
            while (len < rest.size() && rest.at(len).isDigit())
                ++len;
            const int p = rest.left(len).toInt() + (periodShift == 1 ? 1 : -1);
            copy->m_strPeriod = QStringLiteral("PERIOD(NO,%1)").arg(p);
        }
        copy->m_strName = QStringLiteral("%1R%2").arg(name).arg(n++);
        row->InsertCellAt(position, std::move(copy));
    }
    return true;
}

// Adds (sign +1) or takes off (-1) a width. The unit follows the width given, not the column's old
// text, and fractions are cut: 30% plus 12.5% gives 42%.
void ZQSheetEdit::AdjustColumnWidth(ZQSheetData& sheet, int column, const QString& width, int sign)
{
    if (column < 0 || column >= sheet.ColumnCount())
        return;
    const int w = int(widthNumber(sheet.m_arColWidth[column]) + sign * widthNumber(width));
    sheet.m_arColWidth[column] = width.contains(QLatin1Char('%')) ? QStringLiteral("%1%").arg(w) : QString::number(w);
}

bool ZQSheetEdit::DeleteColumn(ZQSheetData& sheet, int column)
{
    if (column < 0 || column >= sheet.ColumnCount())
        return false;
    // The first column takes over the freed width: 40% and a deleted 15% give 55%. This must come
    // before the removal, which drops that width.
    AdjustColumnWidth(sheet, 0, sheet.m_arColWidth[column], +1);
    sheet.m_arColWidth.removeAt(column);
    sheet.m_arColCaption.removeAt(column);
    sheet.m_arColName.removeAt(column);
    if (column < sheet.m_arColAlign.size())
        sheet.m_arColAlign.removeAt(column);
    if (column < sheet.m_arColPrint.size())
        sheet.m_arColPrint.removeAt(column);
    for (const auto& row : sheet.m_lstRows)
        row->RemoveCellAt(column);
    return true;
}

int ZQSheetEdit::DeleteRows(ZQSheetData& sheet, _ROW_OBJECT* first, int count)
{
    const int at = RowIndex(sheet, first);
    if (at < 0 || count <= 0)
        return 0;
    // Cut to the rows that exist: from index 3 of 5, a count of 10 removes 2. Pointers to removed
    // rows must not be used afterwards.
    const int n = std::min(count, sheet.RowCount() - at);
    sheet.m_lstRows.erase(sheet.m_lstRows.begin() + at, sheet.m_lstRows.begin() + at + n);
    return n;
}

// Row numbers are positions from 1 and also count rows whose cell is skipped, so column C3 has
// C3R7 in the seventh row. Formula texts are left alone.
void ZQSheetEdit::RenameColumnCells(ZQSheetData& sheet, int column)
{
    const QString name = sheet.m_arColName.value(column);
    int n = 0;
    for (const auto& row : sheet.m_lstRows) {
        ++n;
        if (_FS_FML_CELL_OBJECT* f = row->GetCellAt(column) ? row->GetCellAt(column)->AsFormula() : nullptr)
            f->m_strName = QStringLiteral("%1R%2").arg(name).arg(n);
    }
}

// Gives one name per caption and sets all columns to print. Cells keep their old names until
// RenumberCells runs.
void ZQSheetEdit::NameColumnsInOrder(ZQSheetData& sheet)
{
    sheet.m_arColName.clear();
    sheet.m_arColPrint.clear();
    for (int k = 1; k <= sheet.m_arColCaption.size(); ++k) {
        sheet.m_arColName << QStringLiteral("C%1").arg(k);
        sheet.m_arColPrint << 1;
    }
}

void ZQSheetEdit::RenumberCells(ZQSheetData& sheet)
{
    for (int c = 1; c < sheet.ColumnCount(); ++c)
        RenameColumnCells(sheet, c);
}

// Kinds must match: two formula cells or two plain ones. A formula target keeps its own name,
// which tells its place in the sheet; a mixed pair changes nothing and returns false.
bool ZQSheetEdit::PasteCell(_FS_CELL_OBJECT& target, const _FS_CELL_OBJECT& source)
{
    _FS_FML_CELL_OBJECT* tf = target.AsFormula();
    const _FS_FML_CELL_OBJECT* sf = source.AsFormula();
    if (tf && sf) {
        const QString name = tf->m_strName;
        tf->CopyFrom(*sf);
        tf->m_strName = name;
        return true;
    }
    if (!tf && !sf) {
        target.CopyFrom(source);
        return true;
    }
    return false;
}

void ZQSheetEdit::ClearCell(_FS_CELL_OBJECT& cell)
{
    cell.m_strText.clear();
    if (_FS_FML_CELL_OBJECT* f = cell.AsFormula()) {
        f->m_strPeriod.clear();
        f->m_strValue.clear();
    }
}

// Appends one row of three cells. "3$Cash$ACC(1100)$" gives the label Cash at indent 3, ACC(1100)
// in the second cell and an empty third. With fewer than three "$" the last piece lands in the
// third cell. An empty line adds no row and uses no number.
void ZQSheetEdit::ParseScriptLine(ZQSheetData& sheet, const QString& line)
{
    if (line.isEmpty())
        return;
    // Fields 1 to 3 each end at a "$"; what is left is the last formula.
    QString rest = line;
    QString fields[3];
    for (QString& f : fields) {
        const int at = int(rest.indexOf(QLatin1Char('$')));
        if (at < 0)
            break;
        f = rest.left(at);
        rest = rest.mid(at + 1);
    }
    const QString label = fields[1].trimmed(), f2 = fields[2].trimmed(), f3 = rest.trimmed();
    auto row = std::make_unique<_ROW_OBJECT>();
    auto cell = std::make_unique<_FS_CELL_OBJECT>();
    // A label that names a text key reads in the clerk's language.
    cell->m_strText = ZQTexts::Instance().Has(label) ? ZQRes(label) : label;
    cell->m_nIndent = uint8_t(fields[0].toInt());
    if (fields[0].toUpper() == QLatin1String("CENTER")) {
        cell->m_nIndent = 0;
        cell->m_nAlign = 3;
        cell->m_nWeight = 700;
        row->m_bHeader = 1;
    } else if (f2.isEmpty() && f3.isEmpty()) {
        // A line without formulas is a heading; the header mark keeps SetMissingPeriods and the
        // column fillers off the row.
        cell->m_nWeight = 700;
        row->m_bHeader = 1;
    }
    row->m_lstCells.push_back(std::move(cell));
    const QString formulas[2] = {f2, f3};
    for (int k = 0; k < 2; ++k) {
        auto f = formulaCell(QStringLiteral("C%1R%2").arg(k + 2).arg(sheet.m_nNextRow), int(sheet.m_arColAlign.value(k + 1)));
        f->m_strText = formulas[k];
        row->m_lstCells.push_back(std::move(f));
    }
    sheet.m_lstRows.push_back(std::move(row));
    ++sheet.m_nNextRow;
}

bool ZQSheetEdit::LoadScript(ZQSheetData& sheet, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        ParseScriptLine(sheet, line);
    }
    return true;
}

void ZQSheetEdit::SetMissingPeriods(ZQSheetData& sheet, const QString& period)
{
    // Only formulas without a period are filled, so periods set earlier stay.
    for (const auto& row : sheet.m_lstRows)
        for (int c = 1; !row->m_bHeader && c < row->CellCount(); ++c)
            if (_FS_FML_CELL_OBJECT* f = row->GetCellAt(c)->AsFormula(); f && !f->m_strText.isEmpty() && f->m_strPeriod.isEmpty())
                f->m_strPeriod = period;
}

// Replaces, adds or, with an empty qualifier, removes one condition in the column's formulas. For
// DEP and DEP(5), ACC(1)~DEP(2)~JOB(3) becomes ACC(1)~DEP(5)~JOB(3); with an empty qualifier it
// becomes ACC(1)~JOB(3). A formula without the keyword gets the qualifier at its end; an empty one
// stays empty.
void ZQSheetEdit::ReplaceColumnCondition(ZQSheetData& sheet, int column, const QString& keyword, const QString& qualifier)
{
    for (const auto& row : sheet.m_lstRows) {
        _FS_FML_CELL_OBJECT* f = row->m_bHeader || !row->GetCellAt(column) ? nullptr : row->GetCellAt(column)->AsFormula();
        if (!f)
            continue;
        QString t = f->m_strText;
        const int at = int(t.indexOf(keyword + QLatin1Char('(')));
        if (at < 0) {
            if (!qualifier.isEmpty() && !t.isEmpty())
                t += QLatin1Char('~') + qualifier;
        } else {
            // The added "~" gives the search below something to find when the condition stands
            // last; it is cut off again afterwards.
            t += QLatin1Char('~');
            const QString head = t.left(at);
            QString tail = t.mid(t.indexOf(QLatin1Char('~'), at)); // begins with "~"
            if (qualifier.isEmpty())
                tail.remove(0, 1);
            t = head + qualifier + tail;
        }
        while (t.endsWith(QLatin1Char('~')))
            t.chop(1);
        if (t.startsWith(QLatin1Char('~')))
            t.remove(0, 1);
        f->m_strText = t;
    }
}

void ZQSheetEdit::FillColumnFromTemplate(ZQSheetData& sheet, int column, const QString& formulaTemplate)
{
    for (const auto& row : sheet.m_lstRows) {
        _FS_FML_CELL_OBJECT* f = row->m_bHeader || !row->GetCellAt(column) ? nullptr : row->GetCellAt(column)->AsFormula();
        if (!f)
            continue;
        const int r = int(f->m_strName.indexOf(QLatin1Char('R')));
        QString t = formulaTemplate;
        // Each "#" becomes the row number in the cell's name: C2R#-C3R# in cell C4R7 gives
        // C2R7-C3R7. If the name has no "R", the "#" is dropped.
        f->m_strText = t.replace(QLatin1Char('#'), r < 0 ? QString() : f->m_strName.mid(r + 1));
    }
}
