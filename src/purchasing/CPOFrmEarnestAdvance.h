#pragma once
// The special advance: money paid to a supplier ahead of any purchase, without
// tax lines (ZQAPDepositSpecial). What it paid stays open on the advance
// (BillBalance) and on the supplier's total of advances until the supplier
// gives it back (CPOFrmEarnestSpecailReturn) or a payment uses it. The money
// goes out through the payment lines (SaveFrom 8) and the advance becomes its
// voucher (source 42) from its posting format, or from lines keyed by hand.
// The advance form of both sides (ZQAdvanceForm) does the work.

#include "ZQAdvanceForm.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPOFrmEarnestSpecail : public ZQAdvanceForm {
    Q_OBJECT
public:
    enum {
        IDD = 20760,
        IDC_APCODE = 1114,
        IDC_APNAME = 1137,
        IDC_DOCGROUP = 1224,
        IDC_AMOUNT = 1033,
        IDC_BALANCE = 1275,
    };
    static constexpr int kCommand = 32953, kLogForm = 30853;

    CPOFrmEarnestSpecail();
    ~CPOFrmEarnestSpecail() override;
};
