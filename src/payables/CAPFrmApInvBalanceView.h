#pragma once
// Brought-forward payables: a supplier's bill from before the books were
// opened (ZQAPInvBalance), paid and billed afterwards like a purchase invoice
// (BillType 1 on the lines that take it).

#include "ZQBroughtForwardForm.h"
#include "zq_payables_export.h"

class ZQ_PAYABLES_EXPORT CAPFrmApInvBalanceView : public ZQBroughtForwardForm {
    Q_OBJECT
public:
    enum { IDD = 1207, COMMAND = 33088 };
    CAPFrmApInvBalanceView();
    static const ZQBroughtForwardSide& SideData();
};
