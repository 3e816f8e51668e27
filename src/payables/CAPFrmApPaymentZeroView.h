#pragma once
// The bad-debt write-off of payables: a supplier's bills that will not be
// paid, cleared like a payment without money. It is the customer's
// write-off on the supplier's side: its lines lower what the written-off
// bills have left to pay and what the supplier is owed (ZQAP.DebtAmount),
// never more than a bill has left, and no bill twice; it becomes its
// voucher (source 36) from the posting format of payable write-offs.

#include "CARFrmZQReceipt1View.h"
#include "zq_payables_export.h"

class ZQ_PAYABLES_EXPORT CAPFrmApPaymentZeroView : public CARFrmZQReceipt1View {
    Q_OBJECT
public:
    enum { IDD = 32142, IDC_APCODE = IDC_ARCODE, IDC_APNAME = IDC_ARNAME, IDC_PAYAMOUNT = IDC_RECEIPT };
    // The entries of the pop-up of kinds.
    enum { LoadInvoices, LoadBroughtForward, LoadReturns, LoadDebitNotes, LoadBillingNotes, LoadOtherPayables, LoadInvoicesIR };
    CAPFrmApPaymentZeroView();

    // --- printing: the stored write-off's columns, its lines as stored and its voucher ---
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;

private:
    static Setup writeOffSetup();
};
