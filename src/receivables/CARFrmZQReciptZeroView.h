#pragma once
// The bad-debt write-off: a customer's receivables that will not be
// collected, cleared like a receipt without money, taken one by one, through
// a billing note or from a temporary receipt. Its lines lower what the
// written-off documents have left to receive and what the customer owes; it
// becomes its voucher (source 35) from the posting format of write-offs.

#include "CARFrmZQReceipt1View.h"
#include "zq_receivables_export.h"

class ZQ_RECEIVABLES_EXPORT CARFrmZQReciptZeroView : public CARFrmZQReceipt1View {
    Q_OBJECT
public:
    enum { IDD = 32137 };
    // The entries of the pop-up of kinds, in order.
    enum { LoadInvoices, LoadBroughtForward, LoadCreditNotes, LoadDebitNotes, LoadBillingNotes, LoadTempReceipts, LoadOtherDebts };
    CARFrmZQReciptZeroView();

private:
    static Setup writeOffSetup();
};
