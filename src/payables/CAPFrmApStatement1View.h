#pragma once
// The billing note a supplier hands in: the supplier's open purchase
// invoices, brought-forward payables, purchase returns, debit notes and
// other payables it asks to be paid, each for the amount billed. It is the
// customer's billing note on the supplier's side: saving recounts what each
// document has left to bill (PayBillAmount, StatementState) from every note
// line, and no document is billed for more than it has left. A note that a
// payment or write-off took, or that is confirmed, is neither changed nor
// deleted.

#include "CARFrmZqpaybill1View.h"
#include "zq_payables_export.h"

class ZQ_PAYABLES_EXPORT CAPFrmApStatement1View : public CARFrmZqpaybill1View {
    Q_OBJECT
public:
    enum { IDD = 192, IDC_APCODE = IDC_ARCODE, IDC_APNAME = IDC_ARNAME };
    // The entries of the pop-up of kinds.
    enum { LoadInvoices, LoadBroughtForward, LoadReturns, LoadDebitNotes, LoadOtherPayables, LoadInvoicesIR };
    CAPFrmApStatement1View();

    // The payments that settled lines of the note (F12, command 33673, the route menu).
    void ShowDocMovement() override;

    // --- printing: the stored note (its tax share at the VAT rate) and its lines ---
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
};
