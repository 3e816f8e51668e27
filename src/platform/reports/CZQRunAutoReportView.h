#pragma once
// The report maker in run mode: the printed-by and company texts are those of
// the log-on at the time the view opens.

#include "CZQMakeReportView.h"
#include "zq_reports_export.h"

class ZQ_REPORTS_EXPORT CZQRunAutoReportView : public CZQMakeReportView {
    Q_OBJECT
public:
    explicit CZQRunAutoReportView(QWidget* parent = nullptr);
};
