#pragma once
// The report maker in design mode, on the company database.

#include "CZQMakeReportView.h"
#include "zq_reports_export.h"

class ZQ_REPORTS_EXPORT CZQCreateAutoReportView : public CZQMakeReportView {
    Q_OBJECT
public:
    explicit CZQCreateAutoReportView(QWidget* parent = nullptr);
};
