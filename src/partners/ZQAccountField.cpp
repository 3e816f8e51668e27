#include "ZQAccountField.h"

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QLineEdit>

bool ZQCheckAccountField(CBMergeEdit* field, QWidget* owner)
{
    const QString code = field->GetData().trimmed();
    if (code.isEmpty())
        return true;
    CQRowset rs(ZQApp().CompanyDataSource());
    if (rs.Open(QStringLiteral("SELECT Code FROM ZQChartOfAccount WHERE Code = ?"), {code}) && !rs.IsEOF())
        return true;
    ZQUi().MessageBox(owner, ZQRes(QStringLiteral("NO_DATA")), ZQUiCaption(), MB_OK | MB_ICONWARNING);
    field->ClearData();
    field->setFocus();
    return false;
}

void ZQSetupAccountField(CBMergeEdit* field, QWidget* owner)
{
    field->SetNotifyHandler([field, owner](CBMergeEdit*, int code) {
        if (code == FN_KILLFOCUS) {
            if (field->IsChanged())
                ZQCheckAccountField(field, owner);
            return false;
        }
        if (code != FN_LOOKUP)
            return false;
        const QString text = field->GetData().trimmed();
        CExQList list(owner);
        list.SetDataFolder(ZQApp().GetDataFolder());
        CQRowset rs(ZQApp().CompanyDataSource());
        const QString filter = text.isEmpty() ? QString()
                                              : QStringLiteral("Code LIKE %1%2").arg(ZQQuote(ZQLikeStartsWith(text)),
                                                                                     QLatin1String(kZQLikeEscape));
        if (list.Browse(rs, QStringLiteral("ZQChartOfAccount"), QString(), filter, QStringLiteral("Code")))
            field->SetData(rs.GetFieldValue(QStringLiteral("Code")).trimmed());
        field->setFocus();
        return true;
    });
}
