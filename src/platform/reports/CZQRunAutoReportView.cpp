/*
 * Copies the user and database names into the inherited members at construction, so later changes
 * to the application object do not alter them.
 */
#include "CZQRunAutoReportView.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQTexts.h"

CZQRunAutoReportView::CZQRunAutoReportView(QWidget* parent) : CZQMakeReportView(parent)
{
    CZQSWinApp& app = ZQApp();
    m_nMode = Run;
    m_pDataSource = &app.CompanyDataSource();
    m_strPrintBy = ZQRes("PRINT_BY") + app.UserName;
    m_strCompany = app.DatabaseName;
    setWindowTitle(ZQRes(QStringLiteral("REPORT_MAKER_RUN")));
}

ZQ_REGISTER_VIEW(CZQRunAutoReportView);
