/*
 * Loads item code lists for the stock tools and keeps their dialogs closed while there is no data
 * source.
 */
#include "ZQStockTools.h"

#include "ZQRecalcSupport.h"

#include <QFile>
#include <QTextStream>

bool ZQReadItemListFile(const QString& path, QStringList& lines)
{
    // Cleared before the open, so a failed read leaves an empty list, not the caller's old codes.
    lines.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&f);
    while (!in.atEnd()) {
        // Lines are read up to 255 characters.
        const QString line = in.readLine().left(255).trimmed().replace(QLatin1Char('\t'), QLatin1Char(' '));
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines << line;
    }
    return true;
}

int CICStockToolDialog::DoModal()
{
    if (!ZQRecalcDataSource())
        return IDCANCEL_CODE;
    return CMyBaseDialog::DoModal();
}
