#pragma once
// The budgets: every budget line of the company in one grid (code,
// description, account, the switched-on dimensions, dates, amount, status,
// remark), saved as the new contents of ZQGLBudget.

#include "CGLDimensionTableView.h"
#include "zq_ledger_export.h"

class ZQ_LEDGER_EXPORT CGLFrmBudget : public CGLDimensionTableView {
    Q_OBJECT
public:
    enum { IDD = 30999, IDC_GRID = 2528, IDC_DETAIL = 2529, COMMAND = 33446 };
    CGLFrmBudget();
};
