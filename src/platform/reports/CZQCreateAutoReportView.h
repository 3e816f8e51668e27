#pragma once
// The report maker in design mode, on the company database.

#include "CZQMakeReportView.h"

class CZQCreateAutoReportView : public CZQMakeReportView {
    Q_OBJECT
public:
    explicit CZQCreateAutoReportView(QWidget* parent = nullptr);
};
