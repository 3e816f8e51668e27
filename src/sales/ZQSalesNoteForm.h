#pragma once
// The notes to a customer that correct sales already made: the credit note
// and the debit note, on the note form every note shares, with the
// customer's side of the books and the other header details dialog of the
// sales notes.

#include "ZQNoteForm.h"
#include "zq_sales_export.h"

using ZQSalesNoteKind = ZQNoteKind;

struct _NOTEOTHER_DATA;
class CBILLDlgLineOther;
class CBILLDlgNoteOther;

// What the notes' detail dialogs edit, shared by the customer's and the
// supplier's notes: the header details record, filled from the form and
// taken back into it (every goods line is worked out again for the rate and
// exchange rate it may have changed); a goods line's other details through a
// line dialog (1 on OK); an invoice line's exchange rates and home amounts
// through the exchange dialog, the line's kind of bill named by kindText.
ZQ_SALES_EXPORT void ZQNoteDetailsFromForm(const ZQNoteForm& form, _NOTEOTHER_DATA& d);
ZQ_SALES_EXPORT void ZQNoteDetailsIntoForm(ZQNoteForm& form, const _NOTEOTHER_DATA& d);
// Runs a note's other-details dialog over d (filled from the form) and, on OK, writes d back.
ZQ_SALES_EXPORT int ZQEditNoteDetails(ZQNoteForm& form, CBILLDlgNoteOther& dlg, const _NOTEOTHER_DATA& d);
ZQ_SALES_EXPORT int ZQEditNoteLineDetails(ZQNoteForm& form, CBILLDlgLineOther& dlg, int row);
ZQ_SALES_EXPORT void ZQEditNoteInvoiceExchange(ZQNoteForm& form, int row, const QString& kindText);

// The customer's side of a note: ZQAR, the sales invoices and the receivable bills.
ZQ_SALES_EXPORT const ZQNoteSide& ZQCustomerNoteSide();

class ZQ_SALES_EXPORT ZQSalesNoteForm : public ZQNoteForm {
    Q_OBJECT
public:
    enum { IDC_ENTRYADVICE = 1351 };
    // A credit note has the button that tells how to enter a note of no invoice.
    explicit ZQSalesNoteForm(const ZQNoteKind& kind);

    int EditOtherDetails() override;
    void ShowPriceInquiry() override;
    void EditGoodsLineDetails(int row) override;
    void EditInvoiceExchange(int row) override;
};
