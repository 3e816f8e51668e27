/*
 * Describes the budget table to CGLDimensionTableView and adds no behaviour of its own. Each
 * column entry gives the database column, the caption key, the width, the kind of field and the
 * flags; the entry with null names marks the place of the dimension columns. All settings are
 * passed by position, so a value that is added or moved must follow the order the base class
 * expects. The flags decide which columns are required or belong to the key.
 */
#include "CGLFrmBudget.h"

#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CGLFrmBudget);

namespace {
using F = CGLDimensionTableView::FieldKind;
using V = CGLDimensionTableView;
} // namespace

// A line's key is its account, dimension codes and dates; its code is its own.
CGLFrmBudget::CGLFrmBudget()
    : CGLDimensionTableView({IDD,
                             COMMAND,
                             "100003",
                             "ZQGLBudget",
                             "GLBUDGET_HELP",
                             0xFFECEC,
                             IDC_GRID,
                             IDC_DETAIL,
                             {
                                 {"Code", "Code", 70, F::Text, V::Required | V::OwnCode},
                                 {"Name", "DESCRIPTIONNAME", 120, F::Text, 0},
                                 {"AccountCode", "ACCOUNTCODE", 100, F::Account, V::Required | V::InKey | V::KeyNeeds},
                                 {nullptr, nullptr, 70, F::Dimensions, V::InKey},
                                 {"StartDate", "PERIODSTARTDATE", 70, F::Date, V::InKey},
                                 {"StopDate", "PERIODSTOPDATE", 70, F::Date, V::InKey},
                                 {"Amount", "SUM", 70, F::Amount, 0},
                                 {"Status", "STATUS", 70, F::Status, 0},
                                 {"Remark", "REMARK", 70, F::Text, 0},
                             },
                             false,
                             true,
                             "MESS_WARN_BUDGET"})
{
}
