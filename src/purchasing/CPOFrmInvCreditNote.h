#pragma once
// The debit note from a supplier (its class name speaks of credit notes; it
// is the debit note): goods or a price added to purchases already invoiced,
// with what the company owes the supplier raised. Its header is ZQDebitNote2,
// its goods lines ZQDebitNoteSub2 and the invoices it raises ZQInvDebitNote2;
// it is built on the note form every note shares, on the supplier's side,
// with credit terms of its own.

#include "ZQNoteForm.h"

class CPOFrmInvCreditNote : public ZQNoteForm {
    Q_OBJECT
public:
    enum { IDD = 30858, IDC_NOTETYPE = 1030 };
    static constexpr int kCommand = 20199;
    static const ZQNoteKind& NoteKind();
    CPOFrmInvCreditNote();
};
