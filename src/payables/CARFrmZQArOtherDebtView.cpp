/*
 * Describes other receivables to the shared other-debt form as one block of data: texts, refusal
 * messages, posting source and the tables that take such a debt. The constructor just passes that
 * block on.
 */
#include "CARFrmZQArOtherDebtView.h"

#include "CZQSMainFrame.h"
#include "ZQDebtEffects.h"

ZQ_REGISTER_VIEW(CARFrmZQArOtherDebtView);

const ZQOtherDebtSide& CARFrmZQArOtherDebtView::SideData()
{
    // A single copy lives from the first call to the end of the program, so a reference to it
    // stays valid. Billing and receipt lines mark this kind with 4 but credit notes with 2, so
    // each taking table states its own number.
    static const ZQOtherDebtSide side{
        {"ZQAROtherDebt", &ZQCustomerParty(), IDD, COMMAND, "50004", "ArOtherDebtConfig", "AROtherDebt_HELP",
         "DELETE_OTHERDEBT", "ARCODE", "ArTransConfig", "BillCredit", "ARCODE_NOT_DEFAULT", "CANNOT_SAVE_NOTARCODE", 0,
         "DOCNO_AR", true, kIds,
        {"ZQAROtherDebt", "PayBillStatus", true, "ZQInvCreditNote", 2,
         {{"CANNOT_UPDATE_CONFIRM", "CANCEL_DELETE_CONFIRM", "CANNOT_CANCEL"},
          {"NOT_DELETE_ISCANCEL", "NOT_DELETE_ISCANCEL", "MSG_CANNOT_CANCEL"},
          {"CANNOT_UPDATE_PAY", "CANNOT_DELETE_PAY", nullptr},
          {"CANNOT_UPDATE_BILL", "CANNOT_DELETE_BILL", nullptr},
          {"CANCEL_UPDATE_CREDIT", "CANNOT_DELETE_USE", "CANNOT_CANCEL_USE"},
          {nullptr, "CANNOT_DELETE_USE", "CANNOT_CANCEL_USE"}}},
        {{"ZQPaybillSub", "DocNo", "PayAmount", 4, "PAYBILL"},
         {"ZQReceiptSub1", "DocNo", "PayAmount", 4, "RECEIPT_PAYMENT"},
         {"ZQReceiptSub2", "DocNo", "PayAmount", 4, "TEMPERARY_BILL"},
         {"ZQInvCreditNote", "CreditNoteNo", "DiffAmount", 2, "CREDITNOTE"}}},
        SOURCE, "INSERT_ARCODE_BEFORE_DETAIL", 0xEDFAEDu /* red 237, green 250, blue 237 */};
    return side;
}

CARFrmZQArOtherDebtView::CARFrmZQArOtherDebtView() : ZQOtherDebtForm(SideData()) {}
