#pragma once
// The balances of years: every row of ZQYearPeriodBal (year code, account,
// the switched-on dimensions, dates, debit and credit) in one grid, to be
// corrected, added to or thinned, saved as the table's new contents.

#include "CGLDimensionTableView.h"
#include "zq_ledger_export.h"

class ZQ_LEDGER_EXPORT CGLFrmPeriodOfYear : public CGLDimensionTableView {
    Q_OBJECT
public:
    enum { IDD = 32608, IDC_GRID = 2566, IDC_DETAIL = 2567, COMMAND = 20051 };
    CGLFrmPeriodOfYear();
};
