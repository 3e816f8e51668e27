/*
 * Sets up the shared lines view for one master table and its line table. The constant tables say
 * which field belongs to which control or grid column, and the constructor then inserts the
 * matching columns. Loading and saving are left to the base class.
 */
#include "CARFrmPayCondition.h"

#include "CBInputListWnd.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"

ZQ_REGISTER_VIEW(CARFrmPayCondition);

namespace {
using F = CARFrmPayCondition;
const ZQCtlDef kHeader[] = {
    {F::IDC_NAME, CTL_TEXT, "GROUP_NAME", 1, 0, 2, "Name", VAL_TEXT},
};
// The COL_ positions here must match the columns inserted in the constructor, where the GV_WHOLE
// fields are number columns with 0 decimals.
const ZQGridColumn kLines[] = {
    {"Remark", F::COL_REMARK, false},
    {"StartDay", F::COL_FROM, false, GV_WHOLE},
    {"StopDay", F::COL_TO, false, GV_WHOLE},
    {"Condition", F::COL_CONDITION, false},
    {"Priority", F::COL_PRIORITY, false, GV_WHOLE},
};
const ZQLinesMaster kMaster{"ZQConditPay", "ZQConditPaySub", F::IDC_CODE, 1414, F::IDC_GRID, "GROUPCODE", F::COL_REMARK, true};
} // namespace

CARFrmPayCondition::CARFrmPayCondition() : CZQLinesMasterView(IDD, kMaster, kHeader, kLines)
{
    setWindowTitle(ZQApp().GetMenuRes(QStringLiteral("110031")));
    SetConfigKey(QStringLiteral("ArPayConditionConfig"));
    SetHelpKey(QStringLiteral("ARPayConditon_HELP"));
    SetUserAuthorization(kCommand);
    CBInputListWnd* g = Grid();
    g->InsertColumn(COL_REMARK, ZQRes(QStringLiteral("CREDIT_DAY")), 180, GRID_TEXT);
    g->InsertColumn(COL_FROM, ZQRes(QStringLiteral("FROM_DAY")), 90, GRID_NUMBER, QString(), 0);
    g->InsertColumn(COL_TO, ZQRes(QStringLiteral("TO")), 90, GRID_NUMBER, QString(), 0);
    g->InsertColumn(COL_CONDITION, ZQRes(QStringLiteral("CONDITION")), 180, GRID_TEXT);
    g->InsertColumn(COL_PRIORITY, ZQRes(QStringLiteral("PRIORITY")), 90, GRID_NUMBER, QString(), 0);
    g->InsertShadowColumn(0, QStringLiteral("RowOrder"));
}

// The update runs ahead of the base class's own start, so lines read from then on have their range
// in StartDay and StopDay. It can run at each opening: a line with either of the two filled is not
// touched again.
void CARFrmPayCondition::OnInitialUpdate()
{
    // Lines kept only in the older day columns take their range into the current ones.
    DataSource().Execute(QStringLiteral("UPDATE ZQConditPaySub SET StartDay = Start, StopDay = Stop "
                                        "WHERE StartDay IS NULL AND StopDay IS NULL"));
    CZQLinesMasterView::OnInitialUpdate();
}
