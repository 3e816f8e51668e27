#pragma once
// The return of a special advance: money a supplier gives back of an advance
// (ZQAPReturnDepSpecial). It names one advance, takes its amount off the
// advance's open balance and the supplier's total of advances, records the
// money received (SaveFrom 9) and becomes its voucher (source 43). A return
// may take no more than the advance has open; a cancelled advance takes none.
// The advance form of both sides (ZQAdvanceForm) does the work.

#include "ZQAdvanceForm.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPOFrmEarnestSpecailReturn : public ZQAdvanceForm {
    Q_OBJECT
public:
    enum {
        IDD = 20761,
        IDC_ADVANCE = 1289,
        IDC_APCODE = 1114,
        IDC_APNAME = 1137,
        IDC_DOCGROUP = 1111,
        IDC_DESCRIPTION = 1196,
        IDC_AMOUNT = 1139,
        IDC_ADVANCE_AMOUNT = 1292,
        IDC_ADVANCE_BALANCE = 1293,
        IDC_AP_BALANCE = 1310,
    };
    static constexpr int kCommand = 32954, kLogForm = 20761;

    CPOFrmEarnestSpecailReturn();
    ~CPOFrmEarnestSpecailReturn() override;
};
