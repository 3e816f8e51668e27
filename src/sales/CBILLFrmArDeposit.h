#pragma once
// The debit note to a customer (its class name speaks of deposits; it is the
// debit note): goods or debt added to invoices already issued. Its header is
// ZQDebitNote1, its goods lines ZQDebitNoteSub1 and the invoices it adds to
// ZQInvDebitNote1; it is built on the note form both notes share, with credit
// terms of its own.

#include "ZQSalesNoteForm.h"
#include "zq_sales_export.h"

class ZQ_SALES_EXPORT CBILLFrmArDeposit : public ZQSalesNoteForm {
    Q_OBJECT
public:
    enum { IDD = 209, IDC_NOTETYPE = 1030 };
    static constexpr int kCommand = 20205;
    static const ZQSalesNoteKind& NoteKind();
    CBILLFrmArDeposit();
};
