#include "CPOFrmStkRefund.h"

#include "CZQSMainFrame.h"
#include "ZQDocQueues.h"
#include "ZQSupplierNotePosting.h"

ZQ_REGISTER_VIEW(CPOFrmStkRefund);

const ZQNoteKind& CPOFrmStkRefund::NoteKind()
{
    static const ZQNoteKind kind{
        true, IDD, kCommand, "20008$ใบส่งคืนสินค้า/ลดหนี้", "POCreditNoteConfig", "PURCHASE_HELP",
        "ZQStkRefund", "ZQStkRefundSub", "ZQInvStkRefund", "StkRefundNo", "ExchangeRate", "PORETURN_NO", IDC_NOTETYPE,
        {QStringLiteral("DEBT_TYPE5"), QStringLiteral("DEBT_TYPE2")}, {5, 50},
        5, 3, 7, kQueueStkRefund, 7, 3, 2, "SAVE_RETURN_CREDIT", "DELETE_RETURN_CREDIT", "CANCEL_RETURN_CREDIT", "DEBT_TYPE5",
        &ZQSupplierNoteSide(), 0, "PORETURN_NO", "DAILY_REF_PORETURN_NO", 52};
    return kind;
}

CPOFrmStkRefund::CPOFrmStkRefund() : ZQNoteForm(NoteKind()) {}
