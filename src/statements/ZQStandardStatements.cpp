/*
 * Builds statement sheets from layout texts and puts missing files into a folder. Install reads
 * the layout from the resources; for a sheet file it has BuildSheet turn the text into a sheet and
 * saves that, while the script is copied byte for byte. BuildSheet reads line by line, and rows
 * take their periods from the column lines read so far, so a layout has to give its columns before
 * its rows.
 */
#include "ZQStandardStatements.h"

#include "ZQFinanceRecords.h"
#include "ZQSheetEdit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// "balance.wfs" is read from ":/data/statements/balance.txt"; only the base name counts.
QString layoutResource(const QString& name)
{
    return QStringLiteral(":/data/statements/") + QFileInfo(name).completeBaseName() + QStringLiteral(".txt");
}
} // namespace

const QStringList& ZQStandardStatements::Names()
{
    static const QStringList names{QStringLiteral("CashFlow.wfs"),      QStringLiteral("saleandmanage.wfs"),
                                   QStringLiteral("productcost.wfs"),   QStringLiteral("salecost.wfs"),
                                   QStringLiteral("balance.wfs"),       QStringLiteral("financecmp.wfs"),
                                   QStringLiteral("FinanceScript1.txt")};
    return names;
}

void ZQStandardStatements::BuildSheet(ZQSheetData& sheet, const QString& layout)
{
    sheet.ResetState();
    QStringList periods;
    for (const QString& raw : layout.split(QLatin1Char('\n'))) {
        QString line = raw;
        // Splitting at line feeds leaves the carriage return of a Windows line ending, which would
        // otherwise end up in the last field.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('#')))
            continue;
        // The heading lines name what they give before their first "$".
        const QString kind = line.section(QLatin1Char('$'), 0, 0);
        if (kind == QLatin1String("TITLE")) {
            // Everything after the first "$" belongs to the title, so it may contain that sign
            // itself.
            sheet.m_arTitle << line.section(QLatin1Char('$'), 1).trimmed();
            continue;
        }
        if (kind == QLatin1String("COLUMN")) {
            // Missing fields read as empty, and an empty alignment becomes 0.
            const QStringList f = line.section(QLatin1Char('$'), 1).split(QLatin1Char('$'));
            sheet.m_arColCaption << f.value(0).trimmed();
            sheet.m_arColWidth << f.value(1).trimmed();
            sheet.m_arColAlign << f.value(2).trimmed().toUInt();
            periods << f.value(3).trimmed();
            ZQSheetEdit::NameColumnsInOrder(sheet);
            continue;
        }
        const int before = sheet.RowCount();
        ZQSheetEdit::ParseScriptLine(sheet, line);
        // An unchanged row count is the sign that the line gave no row; otherwise the new row
        // stands at the old count.
        if (sheet.RowCount() == before)
            continue;
        _ROW_OBJECT* row = sheet.RowAt(before);
        for (int c = 1; c < row->CellCount(); ++c) {
            _FS_FML_CELL_OBJECT* f = row->GetCellAt(c)->AsFormula();
            if (!f)
                continue;
            QString period = periods.value(c);
            // "=&C2R1&@SUMPREV" leaves the formula "=&C2R1&" with the period "SUMPREV". The last
            // "@" divides, and one with nothing after it sets an empty period in place of the
            // column's.
            if (const int at = int(f->m_strText.lastIndexOf(QLatin1Char('@'))); at >= 0) {
                period = f->m_strText.mid(at + 1).trimmed();
                f->m_strText = f->m_strText.left(at).trimmed();
            }
            sheet.SetCellPeriod(row, c, period);
        }
    }
}

QString ZQStandardStatements::Install(const QString& folder, const QString& name)
{
    // The comparison is case-sensitive, so the name must be spelled as in Names.
    if (!Names().contains(name))
        return {};
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo::exists(path))
        return path;
    QFile shipped(layoutResource(name));
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = shipped.readAll();
    if (name.endsWith(QLatin1String(".wfs"), Qt::CaseInsensitive)) {
        ZQSheetData sheet;
        BuildSheet(sheet, QString::fromUtf8(text));
        return sheet.SaveSheet(path) ? path : QString();
    }
    QSaveFile out(path);
    // A short write counts as a failure; without commit no partial file appears at the path.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        return {};
    return path;
}
