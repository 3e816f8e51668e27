#include "CARFrmZQReciptZeroView.h"

#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CARFrmZQReciptZeroView);

CARFrmZQReceipt1View::Setup CARFrmZQReciptZeroView::writeOffSetup()
{
    Setup s{&kZQWriteOff, IDD, "50008$บันทึกตัดหนี้สูญ", "ArReceiptZeroConfig", "ArReceiptZero_HELP", "LOST_DATE_DEBT", "SUM_LOSS"};
    // The receipt's kinds but the special deposits.
    s.loaders = ReceiptSetup().loaders;
    s.loaders.pop_back();
    // Only an invoice is typed in; the other kinds come through the pop-up.
    s.typedKinds = {kArInvoice};
    s.notFoundKey = "NOT_DATA_INVOICE";
    s.features = kGLKey;
    s.openRule = OpenRule::WriteOff;
    s.limitRule = LimitRule::Balance;
    s.rowsKeepBillRate = true;
    return s;
}

CARFrmZQReciptZeroView::CARFrmZQReciptZeroView() : CARFrmZQReceipt1View(writeOffSetup()) {}
