#pragma once
// The debit note from a supplier (its class name speaks of credit notes; it
// is the debit note): goods or a price added to purchases already invoiced,
// with what the company owes the supplier raised. Its header is ZQDebitNote2,
// its goods lines ZQDebitNoteSub2 and the invoices it raises ZQInvDebitNote2;
// it is built on the note form every note shares, on the supplier's side,
// with credit terms, detail dialogs and an invoice picker of its own.

#include "ZQNoteForm.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPOFrmInvCreditNote : public ZQNoteForm {
    Q_OBJECT
public:
    enum { IDD = 30858, IDC_NOTETYPE = 1030 };
    static constexpr int kCommand = 20199;
    static const ZQNoteKind& NoteKind();
    CPOFrmInvCreditNote();

    // F5: the header details dialog (30867); every goods line worked out again on OK.
    int EditOtherDetails() override;
    // The goods line's other details (548); the price cell is selected afterwards.
    void EditGoodsLineDetails(int row) override;
    // The invoice line's exchange rates: a purchase, or an invoice of goods received earlier.
    void EditInvoiceExchange(int row) override;
    // The lookup of the invoice cell: purchase invoices, or invoices raised for goods received earlier.
    int OnInvoiceLookup(const QPoint& at) override;
};
