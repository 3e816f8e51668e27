#include "CARFrmZQReciptZeroView.h"

#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CARFrmZQReciptZeroView);

CARFrmZQReciptZeroView::CARFrmZQReciptZeroView()
    : CARFrmZQReceipt1View(Setup{&kZQWriteOff, IDD, "50008$บันทึกตัดหนี้สูญ", "ArReceiptZeroConfig", "ArReceiptZero_HELP",
                                 "LOST_DATE_DEBT", "SUM_LOSS"})
{
}
