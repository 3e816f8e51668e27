/*
 * Gives the text of sheet cells and writes whole sheets as XML or as a spreadsheet. Formula cells
 * are taken from their stored results and nothing is computed here, so a sheet has to be
 * recalculated beforehand to leave with current figures. Both exports take their texts from
 * ZQCellExportText; the spreadsheet sends plain figures as numbers instead, so that it can count
 * with them.
 */
#include "ZQSheetExport.h"

#include "CExportTools.h"
#include "ZQCp874.h"
#include "ZQSheetEngine.h"
#include "ZQXHelpers.h"

#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {
// Formats a stored result with the cell's decimals: -1234.5 with two decimals gives "(1,234.50)",
// or "(1234.50)" without separators. Empty results and error marks pass through trimmed.
QString amount(const _FS_FML_CELL_OBJECT& f, bool comma)
{
    if (f.m_strValue.trimmed().isEmpty() || !ZQSheetEngine::ErrorOf(f.m_strValue).isEmpty())
        return f.m_strValue.trimmed();
    QString t = XMoneyFormat(ZQSheetValue(f.m_strValue), QStringLiteral("("), QStringLiteral(")"), f.m_nDecimals);
    if (!comma)
        t.remove(QLatin1Char(','));
    // The formatted number has lost the percent mark of the stored result, so it is put back.
    if (f.m_strValue.endsWith(QLatin1Char('%')))
        t += QLatin1Char('%');
    return t;
}
} // namespace

QString ZQCellText(const _FS_CELL_OBJECT& cell, int displayMode)
{
    const _FS_FML_CELL_OBJECT* f = cell.AsFormula();
    if (!f)
        return cell.m_strText;
    switch (displayMode) {
    case 1:
        return f->m_strName;
    case 2:
        return amount(*f, f->m_bComma != 0);
    default:
        return f->m_strText;
    }
}

QString ZQCellExportText(const _FS_CELL_OBJECT& cell)
{
    if (const _FS_FML_CELL_OBJECT* f = cell.AsFormula())
        return amount(*f, true);
    // An indented label with no text still gives blanks, which the XML export writes as a cell
    // because the text is not empty.
    return QString(cell.m_nIndent, QLatin1Char(' ')) + cell.m_strText;
}

bool ZQExportSheetXml(const ZQSheetData& sheet, const QString& path)
{
    QString out = QStringLiteral("<?xml version=\"1.0\"  encoding=\"windows-874\"?>\r\n<ZQFinanceSheet>\r\n");
    int r = 0;
    for (const auto& row : sheet.m_lstRows) {
        // Rows count from 1 and an empty row is written too, so the id stays the row's position in
        // the sheet.
        out += QStringLiteral("<Row  id= \"Row%1\">\r\n").arg(++r);
        for (int c = 0; c < row->CellCount(); ++c) {
            const _FS_CELL_OBJECT* cell = row->GetCellAt(c);
            QString text = cell ? ZQCellExportText(*cell) : QString();
            // Empty cells get no element; the number in the element name tells which column a
            // value belongs to.
            if (text.isEmpty())
                continue;
            // The ampersand must be replaced first, or the one in "&lt;" would itself be escaped.
            text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
            text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
            // The text is filled in last, so a "%1" inside a label is not taken for a placeholder.
            out += QStringLiteral("<Col%1>%2</Col%1>\r\n").arg(c + 1).arg(text);
        }
        out += QStringLiteral("</Row>\r\n");
    }
    out += QStringLiteral("</ZQFinanceSheet>\r\n");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The encoding must match the one named in the XML heading. A failed write makes commit return
    // false, and a file already at the path then stays as it was.
    file.write(ZQToCp874(out));
    return file.commit();
}

namespace {
// A figure the spreadsheet can count with: a number of the cell's decimals,
// negative in parentheses as the sheet shows it; false for an empty cell, an
// error and a percentage, which go as the sheet's text.
bool exportNumber(const _FS_FML_CELL_OBJECT& f, double& value)
{
    const QString v = f.m_strValue.trimmed();
    if (v.isEmpty() || !ZQSheetEngine::ErrorOf(v).isEmpty() || v.endsWith(QLatin1Char('%')))
        return false;
    const double scale = std::pow(10.0, std::clamp(f.m_nDecimals, 0, 10));
    // With two decimals the scale is 100: -1234.567 becomes -123456.7, rounds to -123457 and gives
    // -1234.57.
    value = std::round(ZQSheetValue(v) * scale) / scale;
    return true;
}
} // namespace

bool ZQExportSheetXlsx(const ZQSheetData& sheet, const QString& path, const ZQTitleExpander& expandTitle, QString* error)
{
    CExportTools x;
    if (!x.CreateFileA(path)) {
        if (error)
            *error = x.LastError();
        return false;
    }
    // At least one column, so that titles have a place even in a sheet without columns.
    const int columns = std::max(1, sheet.ColumnCount());
    // Each column headed by the sheet's own heading and as wide as its texts.
    QList<int> widths(columns, 0);
    // Widths are measured in a pass of their own because the columns are declared before the table
    // is created and any row is written.
    for (const auto& row : sheet.m_lstRows)
        for (int c = 0; c < columns; ++c)
            if (const _FS_CELL_OBJECT* cell = row->GetCellAt(c))
                widths[c] = std::max(widths[c], int(ZQCellExportText(*cell).size()) + 2);
    for (int c = 0; c < columns; ++c) {
        const QString heading = sheet.m_arColCaption.value(c);
        x.InsertColumn(heading, CExportTools::Text, 2, std::max(widths[c], int(heading.size()) + 2));
    }
    if (!x.CreateTable(QStringLiteral("ZQFinanceSheet"))) {
        if (error)
            *error = x.LastError();
        return false;
    }
    // The title is a copy, so the expander changes the exported text and not the sheet.
    for (QString title : sheet.m_arTitle) {
        if (expandTitle)
            expandTitle(title);
        x.InsertData(title);
        // The other columns are filled with empty texts, so a title row has as many fields as a
        // data row.
        for (int c = 1; c < columns; ++c)
            x.InsertData(QString());
        x.UpdateData();
    }
    for (const auto& row : sheet.m_lstRows) {
        // Cells beyond the sheet's column count are not exported; a missing cell goes as an empty
        // text to keep the later ones in their columns.
        for (int c = 0; c < columns; ++c) {
            const _FS_CELL_OBJECT* cell = row->GetCellAt(c);
            const _FS_FML_CELL_OBJECT* f = cell ? cell->AsFormula() : nullptr;
            double value = 0;
            if (f && exportNumber(*f, value))
                x.InsertData(value, std::clamp(f->m_nDecimals, 0, 10), true);
            else
                x.InsertData(cell ? ZQCellExportText(*cell) : QString());
        }
        x.UpdateData();
    }
    const bool ok = x.CloseFile(1) != 0;
    if (!ok && error)
        *error = x.LastError();
    return ok;
}
