/*
 * Checks a ledger-account code against the chart when the field is left, and offers the chart's
 * pick list on lookup. Both run from one notify handler that ZQSetupAccountField puts on the
 * field.
 */
#include "ZQAccountField.h"

#include "CBMergeEdit.h"
#include "CQAccountList.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QLineEdit>

// An empty field passes, since the account may be left out. A query that fails to open is treated
// like an unknown code: message, cleared field, focus back.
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
    // The handler keeps both pointers as they are, so owner has to live as long as the field can
    // notify.
    field->SetNotifyHandler([field, owner](CBMergeEdit*, int code) {
        if (code == FN_KILLFOCUS) {
            // An untouched code is not looked up again, so a stored account that has left the
            // chart raises no message when the user just passes through.
            if (field->IsChanged())
                ZQCheckAccountField(field, owner);
            return false;
        }
        if (code != FN_LOOKUP)
            return false;
        // The chart's pick list, starting with the accounts whose code begins
        // with what the field holds (taken as text: % and _ match themselves).
        CQAccountList list(owner);
        list.SetDataFolder(ZQApp().GetDataFolder());
        list.SetCodePrefix(field->GetData().trimmed());
        CQRowset rs(ZQApp().CompanyDataSource());
        if (list.Browse(rs, QStringLiteral("GLChartOfAccountConfig")))
            field->SetData(list.PickedCode());
        field->setFocus();
        return true;
    });
}
