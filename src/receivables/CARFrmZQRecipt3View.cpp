/*
 * Describes the temporary receipt to the shared receipt form: temporarySetup fills a Setup with
 * its kind, pop-up entries, keys and rules, and the constructor hands it to CARFrmZQReceipt1View,
 * whose code runs the form.
 */
#include "CARFrmZQRecipt3View.h"

#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CARFrmZQRecipt3View);

CARFrmZQReceipt1View::Setup CARFrmZQRecipt3View::temporarySetup()
{
    Setup s{&kZQTempReceipt, IDD, "50007$บันทึกใบรับชั่วคราว", "ArReceipt2Config", "ArReceipt2_HELP", "PAY_DAY", "RECEIPTAMOUNT"};
    // The order has to agree with LoadInvoices to LoadOtherDebts in the header, since an entry is
    // chosen by its index: billing notes are entry 4, before the other receivables.
    s.loaders = {{"INVOICE", kArInvoice, nullptr, "BillingTransConfig"},
                 {"INVOICE_YEAR", kArBroughtForward, nullptr, "ArINVBalanceConfig"},
                 {"CREDITNOTE", kArCreditNote, nullptr, "InvCreditNoteConfig"},
                 {"DEBITNOTE", kArDebitNote, nullptr, "InvDebitNote1Config"},
                 {"PAYBILL", kBillingNoteLines, nullptr, "ArPayBillConfig"},
                 {"OTHER_AR", kArOtherDebt, nullptr, "ArOtherDebtConfig"}};
    // Only an invoice is typed in; the other kinds come through the pop-up.
    s.typedKinds = {kArInvoice};
    s.notFoundKey = "NOT_DATA_INVOICE";
    s.features = kConfirmKey | kSelectKey | kMovementKey;
    s.openRule = OpenRule::Temporary;
    s.limitRule = LimitRule::Reserved;
    s.hiddenIds = {IDC_CURRENCY, IDC_EXCHANGERATE};
    s.linesOfBills = true;
    s.selectMode = 5;
    return s;
}

CARFrmZQRecipt3View::CARFrmZQRecipt3View() : CARFrmZQReceipt1View(temporarySetup()) {}
