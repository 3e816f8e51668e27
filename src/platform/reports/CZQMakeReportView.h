#pragma once
// The report maker: the view on which a user designs a report of their own
// over the company database (mode 0) or runs and prints a saved one (mode 1).
// The views of the program set its members in their constructors.

#include "CBaseFormView.h"
#include "zq_reports_export.h"

class QLabel;

class ZQ_REPORTS_EXPORT CZQMakeReportView : public CMyBaseFormView {
    Q_OBJECT
public:
    explicit CZQMakeReportView(QWidget* parent = nullptr);

    enum Mode { Design = 0, Run = 1 };
    int Mode() const { return m_nMode; }
    CQDataSource* ReportDataSource() const { return m_pDataSource; }
    QString PrintByText() const { return m_strPrintBy; }
    QString CompanyText() const { return m_strCompany; }

    enum { IDC_MODE = 1001, IDC_PRINTBY = 1002, IDC_COMPANY = 1003 };

protected:
    void OnInitialUpdate() override;

    int m_nMode = Design;
    CQDataSource* m_pDataSource = nullptr;
    QString m_strPrintBy;
    QString m_strCompany;
};
