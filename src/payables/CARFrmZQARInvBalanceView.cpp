/*
 * Describes brought-forward receivables to the shared form as one block of data: the table, the
 * texts, the refusal messages and the line tables that take such a bill.
 */
#include "CARFrmZQARInvBalanceView.h"

#include "CZQSMainFrame.h"
#include "ZQDebtEffects.h"

ZQ_REGISTER_VIEW(CARFrmZQARInvBalanceView);

const ZQBroughtForwardSide& CARFrmZQARInvBalanceView::SideData()
{
    // Built at the first call and kept until the program ends, so a reference to it stays valid.
    // The method is static, as the constructor calls it before the base is built.
    static const ZQBroughtForwardSide side{
        {"ZQARInvBalance", &ZQCustomerParty(), IDD, COMMAND, "50003", "ArINVBalanceConfig", "ArInvBalance_HELP",
         "DELETE_ZQINVBALANCE", "ARCODE", "ArTransConfig", "BillCredit", "ARCODE_NOT_DEFAULT", "CANNOT_SAVE_NOTARCODE", 0,
         "52002", true, kIds,
         {"ZQARInvBalance", "PayBillStatus", true, "ZQInvCreditNote", 1,
          {{"CANNOT_UPDATE_ISCONFIRM", "CANCEL_DELETE_CONFIRM", nullptr},
           {nullptr, nullptr, nullptr},
           {"CANNOT_UPDATE_PAY", "CANNOT_DELETE_PAY", nullptr},
           {"CANNOT_UPDATE_BILL", "CANNOT_DELETE_BILL", nullptr},
           {"CANCEL_UPDATE_CREDIT", "CANNOT_DELETE_USE", nullptr},
           {nullptr, "CANNOT_DELETE_USE", nullptr}}},
         {{"ZQPaybillSub", "DocNo", "PayAmount", 1, "PAYBILL"},
          {"ZQReceiptSub1", "DocNo", "PayAmount", 1, "RECEIPT_PAYMENT"},
          {"ZQReceiptSub2", "DocNo", "PayAmount", 1, "TEMPERARY_BILL"}}},
        {"CB_DOCTYPE_2", "CB_DOCTYPE_4"}};
    return side;
}

CARFrmZQARInvBalanceView::CARFrmZQARInvBalanceView() : ZQBroughtForwardForm(SideData()) {}
