#include "ZQLineDetails.h"

#include "CBInputListWnd.h"
#include "ZQFormFields.h"
#include "ZQTexts.h"

int ZQFirstEmptyCell(const CBInputListWnd& grid, int row, std::initializer_list<int> cols)
{
    for (int c : cols)
        if (ZQFormFields::LineCode(grid, c, row).trimmed().isEmpty())
            return c;
    return -1;
}

QString ZQMissingDetail(CBInputListWnd& grid, int row, int col)
{
    grid.Select(col, row);
    return QStringLiteral("%1\n%2 %3: %4")
        .arg(ZQRes(QStringLiteral("CANNOT_SAVE_NEEDDETAIL")), ZQRes(QStringLiteral("LIST_AT")))
        .arg(row + 1)
        .arg(grid.GetColumnCaption(col));
}
