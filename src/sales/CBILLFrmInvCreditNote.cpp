/*
 * Describes the customer credit note to the note form that does the work, through one constant
 * record.
 */
#include "CBILLFrmInvCreditNote.h"

#include "CZQSMainFrame.h"
#include "ZQDocQueues.h"

ZQ_REGISTER_VIEW(CBILLFrmInvCreditNote);

const ZQSalesNoteKind& CBILLFrmInvCreditNote::NoteKind()
{
    // Built once, on the first call, and shared by all forms of this kind. The values are matched
    // by position, so they must follow the member order of ZQSalesNoteKind.
    static const ZQSalesNoteKind kind = [] {
        ZQSalesNoteKind k{
            true, IDD, kCommand, "30008$ใบรับคืนสินค้า/ลดหนี้", "InvCreditNoteConfig", "INVCREDITNOTE_HELP",
            "ZQCreditNote", "ZQCreditNoteSub", "ZQInvCreditNote", "CreditNoteNo", "ExChangeRate", "CREDITNOTE_NO", IDC_NOTETYPE,
            {QStringLiteral("DEBT_TYPE7"), QStringLiteral("DEBT_TYPE2"), QStringLiteral("DEBT_TYPE3")}, {12, 47, 48},
            5, 7, 5, kQueueSalesCreditNote, 5, 7, 2, "SAVE_ARCREDITNOTE", "SUBTRACT_ARCREDITNOTE", "CANCEL_ARCREDITNOTE",
            "RECEIPT_GOODS", &ZQCustomerNoteSide(), -1, "DOCNO_CREDITNOTE", "DAILY_REF_CREDITNOTE"};
        // A cash refund pays the customer back in money lines of their own kind.
        k.refundMoneyFrom = kRefundMoneyFrom;
        return k;
    }();
    return kind;
}

CBILLFrmInvCreditNote::CBILLFrmInvCreditNote() : ZQSalesNoteForm(NoteKind()) {}
