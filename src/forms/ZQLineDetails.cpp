/*
 * Finds the empty cell or header field that holds up a save, moves the cursor there and builds the
 * refusal naming it; ZQMissingFields keeps the first miss between Miss and Message.
 */
#include "ZQLineDetails.h"

#include "CBInputListWnd.h"
#include "CBaseFormView.h"
#include "ZQControlHost.h"
#include "ZQFormFields.h"
#include "ZQTexts.h"
#include "ZQTypedNumber.h"

int ZQFirstEmptyCell(const CBInputListWnd& grid, int row, std::initializer_list<int> cols)
{
    for (int c : cols)
        if (ZQFormFields::LineCode(grid, c, row).trimmed().isEmpty())
            return c;
    return -1;
}

QString ZQMissingDetail(CBInputListWnd& grid, int row, int col)
{
    // The refusal that tells it leaves the cursor on the cell.
    CBaseFormView::PutCursorOnCell(grid, col, row);
    return QStringLiteral("%1\n%2 %3: %4")
        .arg(ZQRes(QStringLiteral("CANNOT_SAVE_NEEDDETAIL")), ZQRes(QStringLiteral("LIST_AT")))
        .arg(row + 1)
        .arg(grid.GetColumnCaption(col));
}

void ZQMissingFields::Miss(ZQControlHost& page, int id, const std::function<void()>& showPage)
{
    // Later misses change nothing, so the cursor stays on the field that Message names.
    if (m_any)
        return;
    m_any = true;
    if (showPage)
        showPage();
    page.GotoDlgCtrl(id);
    m_field = ZQFieldName(page.GetDlgItem(id));
}

QString ZQMissingFields::Message() const
{
    const QString refusal = ZQRes(QStringLiteral("CANNOT_SAVE_NEEDDETAIL"));
    return m_field.isEmpty() ? refusal : QStringLiteral("%1\n%2").arg(refusal, m_field);
}
