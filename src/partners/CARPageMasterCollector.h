#pragma once
// The customer card's collectors page: three credit staff, three collectors
// and three pressing staff, each a salesperson code.

#include "ZQMasterPage.h"
#include "zq_partners_export.h"

class ZQ_PARTNERS_EXPORT CARPageMasterCollector : public CZQMasterPage {
    Q_OBJECT
public:
    enum { IDD = 148, IDC_CREDIT1 = 1177, IDC_PRESS3 = 1186 };
    explicit CARPageMasterCollector(QWidget* parent = nullptr);
};
