/*
 * Offers ten route fields and keeps a route from being chosen twice. Leaving any of them runs
 * CheckRoutes over all ten.
 */
#include "CARPageMasterRoute.h"

#include "CBMergeEdit.h"
#include "ZQTexts.h"
#include "ZQUi.h"

// The ids are not consecutive, so the order of this array defines the steps: index 2, id 1074, is
// step 3. It must agree with the field table below.
const int CARPageMasterRoute::kRouteIds[10] = {1651, 1652, 1074, 1076, 1077, 1079, 1080, 1155, 1082, 1083};

namespace {
const ZQCtlDef kMasterRouteFields[] = {
    {1651, CTL_TABLE, "ROUTE1", 0, 0, 1, "RouteStep1", VAL_CODE, "ZQROUTE"},
    {1652, CTL_TABLE, "ROUTE2", 1, 0, 1, "RouteStep2", VAL_CODE, "ZQROUTE"},
    {1074, CTL_TABLE, "ROUTE3", 2, 0, 1, "RouteStep3", VAL_CODE, "ZQROUTE"},
    {1076, CTL_TABLE, "ROUTE4", 3, 0, 1, "RouteStep4", VAL_CODE, "ZQROUTE"},
    {1077, CTL_TABLE, "ROUTE5", 4, 0, 1, "RouteStep5", VAL_CODE, "ZQROUTE"},
    {1079, CTL_TABLE, "ROUTE6", 0, 2, 1, "RouteStep6", VAL_CODE, "ZQROUTE"},
    {1080, CTL_TABLE, "ROUTE7", 1, 2, 1, "RouteStep7", VAL_CODE, "ZQROUTE"},
    {1155, CTL_TABLE, "ROUTE8", 2, 2, 1, "RouteStep8", VAL_CODE, "ZQROUTE"},
    {1082, CTL_TABLE, "ROUTE9", 3, 2, 1, "RouteStep9", VAL_CODE, "ZQROUTE"},
    {1083, CTL_TABLE, "ROUTE10", 4, 2, 1, "RouteStep10", VAL_CODE, "ZQROUTE"},
};
} // namespace

CARPageMasterRoute::CARPageMasterRoute(QWidget* parent) : CZQMasterPage(IDD, kMasterRouteFields, parent)
{
    SetPageKeys(5, 0, kRouteIds[9], kRouteIds[0]);
    for (int id : kRouteIds)
        ZQField(*this, id)->SetNotifyHandler([this](CBMergeEdit*, int code) {
            if (code == FN_KILLFOCUS)
                CheckRoutes();
            return false;
        });
}

bool CARPageMasterRoute::CheckRoutes()
{
    QStringList routes;
    for (int id : kRouteIds)
        routes << ZQField(*this, id)->GetComboData().trimmed();
    if (routes[0].isEmpty())
        return true;
    // The outer loop ends at the first empty step, but the inner one looks at all ten. With A, B,
    // empty, A, step 1 matches step 4 and step 4 is emptied. Since i rises from 0, the later of
    // two equal steps is the one cleared, one per call.
    for (int i = 0; i < 10 && !routes[i].isEmpty(); ++i)
        for (int j = 0; j < 10; ++j) {
            if (j == i || routes[j].isEmpty() || routes[j] != routes[i])
                continue;
            CBMergeEdit* f = ZQField(*this, kRouteIds[j]);
            // Clearing comes first because moving the focus or showing the message can raise
            // FN_KILLFOCUS and run this check again.
            f->ClearData();
            f->setFocus();
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("REPEATDEFINE")), ZQUiCaption(), MB_OK | MB_ICONWARNING);
            return false;
        }
    return true;
}
