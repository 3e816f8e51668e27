#pragma once
// The credit note to a customer: goods taken back (in part or in full), a
// price corrected, or damaged goods, against the customer's invoices. Its
// header is ZQCreditNote, its goods lines ZQCreditNoteSub and the invoices it
// lowers ZQInvCreditNote; it is built on the note form both notes share.

#include "ZQSalesNoteForm.h"
#include "zq_sales_export.h"

class ZQ_SALES_EXPORT CBILLFrmInvCreditNote : public ZQSalesNoteForm {
    Q_OBJECT
public:
    enum { IDD = 186, IDC_NOTETYPE = 1115 };
    static constexpr int kCommand = 20204;
    // The SaveFrom of the money paid back on a cash refund (ZQPayMoney).
    static constexpr int kRefundMoneyFrom = 10;
    static const ZQSalesNoteKind& NoteKind();
    CBILLFrmInvCreditNote();
};
