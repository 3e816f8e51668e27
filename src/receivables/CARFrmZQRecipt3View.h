#pragma once
// The temporary receipt: money a customer hands over before the receipt is
// made, against its open invoices, brought-forward invoices, credit notes,
// debit notes and other receivables, taken one by one or through a billing
// note. Saving reserves what each line names of its document (the document's
// BillTemporary, on the document road: ZQReceiptWork with the temporary
// receipt's kind), so that the receipt takes the document through the
// temporary receipt. It keeps no money and moves no balance; it can be
// confirmed, never cancelled; once a receipt or write-off took it over it is
// neither changed nor deleted.

#include "CARFrmZQReceipt1View.h"
#include "zq_receivables_export.h"

class ZQ_RECEIVABLES_EXPORT CARFrmZQRecipt3View : public CARFrmZQReceipt1View {
    Q_OBJECT
public:
    enum { IDD = 204 };
    // The entries of the pop-up of kinds, in order.
    enum { LoadInvoices, LoadBroughtForward, LoadCreditNotes, LoadDebitNotes, LoadBillingNotes, LoadOtherDebts };
    CARFrmZQRecipt3View();

private:
    static Setup temporarySetup();
};
