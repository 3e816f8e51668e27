#pragma once
// The report maker in run mode: the printed-by and company texts are those of
// the log-on at the time the view opens.

#include "CZQMakeReportView.h"

class CZQRunAutoReportView : public CZQMakeReportView {
    Q_OBJECT
public:
    explicit CZQRunAutoReportView(QWidget* parent = nullptr);
};
