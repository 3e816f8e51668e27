#pragma once
// The return note to a supplier: goods sent back, or a price the supplier
// lowered, with what the company owes the supplier reduced. Its header is a
// ZQStkRefund row of BillType 0, its goods lines ZQStkRefundSub and the
// invoices it lowers ZQInvStkRefund; it is built on the note form every note
// shares, on the supplier's side.

#include "ZQNoteForm.h"

class CPOFrmStkRefund : public ZQNoteForm {
    Q_OBJECT
public:
    enum { IDD = 30888, IDC_NOTETYPE = 1115 };
    static constexpr int kCommand = 20083;
    static const ZQNoteKind& NoteKind();
    CPOFrmStkRefund();
};
