#pragma once
// The customer card's delivery route: up to ten route codes in route order.
// A route may appear once: a repeated route is emptied ("REPEATDEFINE").

#include "ZQMasterPage.h"
#include "zq_partners_export.h"

class ZQ_PARTNERS_EXPORT CARPageMasterRoute : public CZQMasterPage {
    Q_OBJECT
public:
    enum { IDD = 161 };
    static const int kRouteIds[10];
    explicit CARPageMasterRoute(QWidget* parent = nullptr);
    // The check run when a route field is left; false when a repeat was emptied.
    bool CheckRoutes();
};
