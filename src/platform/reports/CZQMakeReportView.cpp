/*
 * Creates three empty labels in the constructor and fills them from the protected members in
 * OnInitialUpdate.
 */
#include "CZQMakeReportView.h"

#include "ZQTexts.h"

#include <QLabel>
#include <QVBoxLayout>

CZQMakeReportView::CZQMakeReportView(QWidget* parent) : CMyBaseFormView(0, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RegisterControlT(IDC_MODE, new QLabel(this)));
    layout->addWidget(RegisterControlT(IDC_PRINTBY, new QLabel(this)));
    layout->addWidget(RegisterControlT(IDC_COMPANY, new QLabel(this)));
    layout->addStretch(1);
}

void CZQMakeReportView::OnInitialUpdate()
{
    // The texts can't be set in the constructor: a derived class assigns these members in its own,
    // which runs after this one.
    SetDlgItemText(IDC_MODE, ZQRes(m_nMode == Design ? QStringLiteral("REPORT_MAKER_DESIGN")
                                                     : QStringLiteral("REPORT_MAKER_RUN")));
    SetDlgItemText(IDC_PRINTBY, m_strPrintBy);
    SetDlgItemText(IDC_COMPANY, m_strCompany);
}
