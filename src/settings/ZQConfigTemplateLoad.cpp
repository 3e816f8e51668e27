/*
 * Runs the template load from start to end: permission, password, choice, opening the source,
 * copying, message. Each step returns false when it is refused or fails, so the company database
 * is not handed to the loader before all of them have passed.
 */
#include "ZQConfigTemplateLoad.h"

#include "CMyDlgSelectTemplate.h"
#include "CMyDlgTemplatePassword.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemLookups.h"
#include "ZQSampleData.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QTableWidget>

bool ZQLoadTemplatesFromView(QWidget* parent, QTableWidget* keyList, CQDataSource& company)
{
    CZQSWinApp& app = ZQApp();
    if (!app.IsAdministrator()) {
        AfxMessageBox(ZQRes(QStringLiteral("TPL_NO_PERMISSION")), MB_ICONSTOP);
        return false;
    }
    if (company.IsJetProvider() >= 3) {
        CMyDlgTemplatePassword pw(parent);
        if (pw.DoModal() != IDOK || !pw.IsAccepted())
            return false;
    }
    CMyDlgSelectTemplate select(parent);
    // Without a list the dialog gets no entries. Rows with an empty key are left out; the others
    // are passed as caption, tab, key.
    for (int r = 0; keyList && r < keyList->rowCount(); ++r) {
        const QString key = keyList->item(r, 1) ? keyList->item(r, 1)->text() : QString();
        if (!key.isEmpty())
            select.m_Entries << (keyList->item(r, 0) ? keyList->item(r, 0)->text() : QString()) + QLatin1Char('\t') + key;
    }
    if (select.DoModal() != IDOK)
        return false;
    const QString folder = app.GetDataFolder();
    // Only the example database is created on demand, and this must come before it is opened
    // below.
    if (select.m_Path == ZQExampleDataPath(folder)) {
        QString error;
        if (ZQEnsureExampleData(folder, &error).isEmpty()) {
            AfxMessageBox(ZQRes(QStringLiteral("SAMPLE_FAILED")).arg(error), MB_ICONSTOP);
            return false;
        }
    }
    std::unique_ptr<CQDataSource> templates = OpenSampleDataSource(select.m_Path, folder);
    if (!templates)
        return false;
    const int kinds = (select.m_Find ? ZQTPL_FIND : 0) | (select.m_Form ? ZQTPL_FORM : 0) | (select.m_Doc ? ZQTPL_DOC : 0);
    const ZQTemplateLoadResult r = ZQLoadConfigTemplates(*templates, company, select.m_Keys, kinds);
    templates->Disconnect();
    if (!r.ok) {
        AfxMessageBox(ZQRes(QStringLiteral("SAMPLE_FAILED")).arg(r.error), MB_ICONSTOP);
        return false;
    }
    AfxMessageBox(r.keysLoaded > 0 ? ZQRes("TEMPLATE_LOAD_DONE")
                                   : ZQRes("TEMPLATE_LOAD_NOT_FOUND"));
    // A load that ran without error but found none of the chosen keys also returns false.
    return r.keysLoaded > 0;
}
