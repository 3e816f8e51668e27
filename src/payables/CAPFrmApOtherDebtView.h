#pragma once
// Other payables: a supplier's debt for a service, a fee or an expense,
// entered as the lines of its own voucher (source 31) with its input tax;
// paid and billed afterwards like a purchase invoice (BillType 4).

#include "ZQOtherDebtForm.h"
#include "zq_payables_export.h"

class ZQ_PAYABLES_EXPORT CAPFrmApOtherDebtView : public ZQOtherDebtForm {
    Q_OBJECT
public:
    enum { IDD = 30955, COMMAND = 33089, SOURCE = 31 };
    CAPFrmApOtherDebtView();
    static const ZQOtherDebtSide& SideData();

protected:
    // An other payable takes no deposit: where the supplier has deposits or
    // advances not used yet (an asset bought with a deposit paid before),
    // the status line names them and says where each is cleared.
    void OnPartyChosen() override;
};
