/*
 * Sets up the brought-forward form for suppliers: SideData describes the tables, message keys and
 * follow-up documents, and ZQBroughtForwardForm does the work with them.
 */
#include "CAPFrmApInvBalanceView.h"

#include "CZQSMainFrame.h"
#include "ZQDebtEffects.h"

ZQ_REGISTER_VIEW(CAPFrmApInvBalanceView);

const ZQBroughtForwardSide& CAPFrmApInvBalanceView::SideData()
{
    // Built on the first call and kept until the program ends, so references to it stay valid. The
    // values go by position and must follow the order of the struct's members.
    static const ZQBroughtForwardSide side{
        {"ZQAPInvBalance", &ZQSupplierParty(), IDD, COMMAND, "40003", "ApInvBalanceConfig", "APINVBALANCE_HELP",
         "DELETE_APINVBALANCE", "APCODE", "ApTransConfig", "CreditDay", "APCODE_NOT_DEFAULT", "CANNOT_SAVE_NOTAPCODE", 1,
         "BRING_FORWORD_AP", false, kIds,
         {"ZQAPInvBalance", "StatementState", false, "ZQInvStkRefund", 1,
          {{"CANNOT_UPDATE_ISCONFIRM", "CANCEL_DELETE_CONFIRM", nullptr},
           {nullptr, nullptr, nullptr},
           {"CANNOT_UPDATE_STATEMENT", "CANNOT_DELETE_STATEMENT", nullptr},
           {"CANNOT_UPDATE_BILL", "CANNOT_UPDATE_BILL", nullptr},
           {"CANCEL_UPDATE_CREDIT", "CANNOT_DELETE_USE", nullptr},
           {nullptr, "CANNOT_DELETE_USE", nullptr}}},
         {{"ZQStatementSub", "DocNo", "PayAmount", 1, "STATEMENT"}, {"ZQPaymentSub", "DocNo", "PayAmount", 1, "DEBT_PAYMENT"}}},
        {"CP_DOCTYPE_2", "CP_DOCTYPE_4"}};
    return side;
}

CAPFrmApInvBalanceView::CAPFrmApInvBalanceView() : ZQBroughtForwardForm(SideData()) {}
