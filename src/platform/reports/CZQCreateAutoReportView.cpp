/*
 * Sets the inherited mode and data source during construction, so that they are in place when
 * OnInitialUpdate fills the labels.
 */
#include "CZQCreateAutoReportView.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQTexts.h"

CZQCreateAutoReportView::CZQCreateAutoReportView(QWidget* parent) : CZQMakeReportView(parent)
{
    m_nMode = Design;
    m_pDataSource = &ZQApp().CompanyDataSource();
    setWindowTitle(ZQRes(QStringLiteral("REPORT_MAKER_DESIGN")));
}

ZQ_REGISTER_VIEW(CZQCreateAutoReportView);
