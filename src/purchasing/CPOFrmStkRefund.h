#pragma once
// The return note to a supplier: goods sent back, or a price the supplier
// lowered, with what the company owes the supplier reduced. Its header is a
// ZQStkRefund row of BillType 0, its goods lines ZQStkRefundSub and the
// invoices it lowers ZQInvStkRefund; it is built on the note form every note
// shares, on the supplier's side, with the detail dialogs and the bill
// pickers of its own.

#include "ZQNoteForm.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPOFrmStkRefund : public ZQNoteForm {
    Q_OBJECT
public:
    enum { IDD = 30888, IDC_NOTETYPE = 1115 };
    static constexpr int kCommand = 20083;
    static const ZQNoteKind& NoteKind();
    CPOFrmStkRefund();

    // F5: the header details dialog (247) with its discount button; every goods line worked out again on OK.
    int EditOtherDetails() override;
    // The goods line's other details (547); a line of a price lowered moves no goods.
    void EditGoodsLineDetails(int row) override;
    // The invoice line's exchange rates, the kind of bill it names in the caption.
    void EditInvoiceExchange(int row) override;
    // The lookup of the invoice cell: the supplier's deposits of a deposit
    // note, else a choice of purchase invoices, invoices raised for goods
    // received earlier, balances brought forward and other debts.
    int OnInvoiceLookup(const QPoint& at) override;
};
