#pragma once
// The notes to a customer that correct sales already made: the credit note
// and the debit note, on the note form every note shares, with the
// customer's side of the books and the other header details dialog of the
// sales notes.

#include "ZQNoteForm.h"

using ZQSalesNoteKind = ZQNoteKind;

// The customer's side of a note: ZQAR, the sales invoices and the receivable bills.
const ZQNoteSide& ZQCustomerNoteSide();

class ZQSalesNoteForm : public ZQNoteForm {
    Q_OBJECT
public:
    explicit ZQSalesNoteForm(const ZQNoteKind& kind) : ZQNoteForm(kind) {}

    int EditOtherDetails() override;
    void ShowPriceInquiry() override;
    void EditGoodsLineDetails(int row) override;
    void EditInvoiceExchange(int row) override;
};
