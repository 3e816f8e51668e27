#pragma once
// Brought-forward receivables: a customer's bill from before the books were
// opened (ZQARInvBalance), billed and received afterwards like a sales
// invoice (BillType 1 on the lines that take it).

#include "ZQBroughtForwardForm.h"
#include "zq_payables_export.h"

class ZQ_PAYABLES_EXPORT CARFrmZQARInvBalanceView : public ZQBroughtForwardForm {
    Q_OBJECT
public:
    enum { IDD = 30854, COMMAND = 33142 };
    CARFrmZQARInvBalanceView();
    static const ZQBroughtForwardSide& SideData();
};
