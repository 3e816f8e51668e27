#include "ZQFormFields.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQControlHost.h"
#include "ZQMoney.h"
#include "ZQUi.h"

namespace ZQFormFields {

QString StoredDate(const ZQControlHost& host, int id)
{
    auto* d = host.GetDlgItemT<CBMergeEdit>(id);
    const QDate date = d ? d->GetDate() : QDate();
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

double Number(const ZQControlHost& host, int id, int decimals)
{
    return MoneyValue(host.GetDlgItemText(id), decimals < 0 ? ZQApp().AmountPoint : decimals);
}

void SetNumber(ZQControlHost& host, int id, double value, int decimals)
{
    host.SetDlgItemText(id, MoneyType(value, decimals < 0 ? ZQApp().AmountPoint : decimals));
}

QString LineCode(const CBInputListWnd& grid, int col, int row)
{
    const QString code = grid.GetComboData(col, row).trimmed();
    if (!code.isEmpty())
        return code;
    // A cell shown as "code/name" (a partly received order's places) gives its code.
    const QString text = grid.GetData(col, row);
    const int slash = text.indexOf(QLatin1Char('/'));
    return (slash < 0 ? text : text.left(slash)).trimmed();
}

bool Refuse(QWidget* parent, ZQControlHost& host, const QString& text, int focusId)
{
    ZQUi().MessageBox(parent, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
    if (focusId)
        host.GotoDlgCtrl(focusId);
    return false;
}

} // namespace ZQFormFields
