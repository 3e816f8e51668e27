#pragma once
// The refund of an advance receipt: money given back to the customer of an
// advance received (ZQReturnDepSpecial). It names one advance receipt, whose
// customer, codes and currency it takes, and lowers that advance's open
// balance and the customer's total of advances by its amount; it may give back
// no more than is open, and nothing of a cancelled advance. The money goes out
// in the paid-money lines (SaveFrom 9); its voucher (source 39) comes from the
// posting format of group 41. A refund is taken back by deleting it. The
// advance form of both sides (ZQAdvanceForm) does the work.

#include "ZQAdvanceForm.h"
#include "zq_sales_export.h"

class ZQ_SALES_EXPORT CBILLFrmEarnestSpecailReturn : public ZQAdvanceForm {
    Q_OBJECT
public:
    enum {
        IDD = 20762,
        IDC_ARCODE = 1027,
        IDC_ARNAME = 1028,
        IDC_DOCGROUP = 1111,
        IDC_AMOUNT = 1139,
        IDC_ADVANCE = 1289,
        IDC_ADVANCE_AMOUNT = 1292,
        IDC_ADVANCE_BALANCE = 1293,
        IDC_AR_BALANCE = 1294,
    };
    static constexpr int kCommand = 32955, kLogForm = 30853, kSource = 39, kGLGroup = 41;

    CBILLFrmEarnestSpecailReturn();
    ~CBILLFrmEarnestSpecailReturn() override;
};
