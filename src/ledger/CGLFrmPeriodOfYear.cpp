/*
 * Sets up the grid of year balances as data: the constructor passes CGLDimensionTableView the ids,
 * the table name and the column list, and nothing is overridden here, so loading, checking and
 * saving follow the base class. In the list, a null first entry marks a column without a table
 * column named here: the account name, and the dimensions, which still belong to the key. Year and
 * account are marked required, the dimensions are not.
 */
#include "CGLFrmPeriodOfYear.h"

#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CGLFrmPeriodOfYear);

namespace {
using F = CGLDimensionTableView::FieldKind;
using V = CGLDimensionTableView;
} // namespace

// A row's key is its year, account and dimension codes, not its dates.
CGLFrmPeriodOfYear::CGLFrmPeriodOfYear()
    : CGLDimensionTableView({IDD,
                             COMMAND,
                             "100021",
                             "ZQYearPeriodBal",
                             "GLPERIODOFYEAR_HELP",
                             16772332,
                             IDC_GRID,
                             IDC_DETAIL,
                             {
                                 {"YearCode", "YEAR", 70, F::Text, V::Required | V::InKey | V::KeyNeeds},
                                 {"AccountCode", "ACCOUNTCODE", 100, F::Account, V::Required | V::InKey | V::KeyNeeds},
                                 {nullptr, "CHART_OF_ACCOUNTNAME", 120, F::AccountName, 0},
                                 {nullptr, nullptr, 70, F::Dimensions, V::InKey},
                                 {"StartDate", "START_DATE", 70, F::Date, 0},
                                 {"StopDate", "DATESTOP", 70, F::Date, 0},
                                 {"Debit", "DEBIT", 70, F::Amount, 0},
                                 {"Credit", "CREDIT", 70, F::Amount, 0},
                             },
                             true,
                             false,
                             nullptr})
{
}
