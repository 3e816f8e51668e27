#include "CAPFrmApOtherDebtView.h"

#include "CZQSMainFrame.h"
#include "ZQDebtEffects.h"

ZQ_REGISTER_VIEW(CAPFrmApOtherDebtView);

const ZQOtherDebtSide& CAPFrmApOtherDebtView::SideData()
{
    static const ZQOtherDebtSide side{
        {"ZQAPOtherDebt", &ZQSupplierParty(), IDD, COMMAND, "40004", "ApOtherDebtConfig", "APPayment_HELP",
         "DELETE_APOTHERDEBT", "APCODE", "ApTransConfig", "CreditDay", "APCODE_NOT_DEFAULT", "CANNOT_SAVE_NO_ARCODE", 1,
         "DOCNO_AP", false, kIds,
        {"ZQAPOtherDebt", "StatementState", false, "ZQInvStkRefund", 2,
         {{"CANNOT_UPDATE_CONFIRM", "CANCEL_DELETE_CONFIRM", "CANNOT_CANCEL"},
          {"NOT_DELETE_ISCANCEL", "NOT_DELETE_ISCANCEL", "MSG_CANNOT_CANCEL"},
          {"CANNOT_UPDATE_STATEMENT", "CANNOT_DELETE_STATEMENT", nullptr},
          {"CANNOT_UPDATE_BILL", "CANNOT_DELETE_BILL", nullptr},
          {"CANCEL_UPDATE_CREDIT", "CANNOT_DELETE_USE", "CANNOT_CANCEL_USE"},
          {nullptr, "CANNOT_DELETE_USE", "CANNOT_CANCEL_USE"}}},
        {{"ZQStatementSub", "DocNo", "PayAmount", 4, "STATEMENT"},
         {"ZQPaymentSub", "DocNo", "PayAmount", 4, "DEBT_PAYMENT"},
         {"ZQInvStkRefund", "CreditNoteNo", "DiffAmount", 2, "CREDITNOTE"}}},
        SOURCE, "INSERT_APCODE_BEFORE_DETAIL", 0xF2F2C8u /* red 200, green 242, blue 242 */};
    return side;
}

CAPFrmApOtherDebtView::CAPFrmApOtherDebtView() : ZQOtherDebtForm(SideData()) {}
