#pragma once
// Other receivables: an amount a customer owes that no sales invoice made,
// entered as the lines of its own voucher (source 30) with its output tax;
// billed and received afterwards like a sales invoice (BillType 4).

#include "ZQOtherDebtForm.h"
#include "zq_payables_export.h"

class ZQ_PAYABLES_EXPORT CARFrmZQArOtherDebtView : public ZQOtherDebtForm {
    Q_OBJECT
public:
    enum { IDD = 316, COMMAND = 33143, SOURCE = 30 };
    CARFrmZQArOtherDebtView();
    static const ZQOtherDebtSide& SideData();
};
