#include "CPOFrmInvCreditNote.h"

#include "CZQSMainFrame.h"
#include "ZQDocQueues.h"
#include "ZQSupplierNotePosting.h"

ZQ_REGISTER_VIEW(CPOFrmInvCreditNote);

const ZQNoteKind& CPOFrmInvCreditNote::NoteKind()
{
    static const ZQNoteKind kind{
        false, IDD, kCommand, "20009$บันทึกเพิ่มหนี้เจ้าหนี้", "InvDebitNote2Config", "PURCHASE_HELP",
        "ZQDebitNote2", "ZQDebitNoteSub2", "ZQInvDebitNote2", "DebitNoteNo", "ExchangeRate", "CREDITNOTE_DOCNO", IDC_NOTETYPE,
        {QStringLiteral("DEBT_TYPE6"), QStringLiteral("DEBT_TYPE10")}, {6, 51},
        4, 4, 3, kQueueSupplierDebitNote, 3, 4, 3, "SAVE_APINCREASED", "DELETE_APINCREASED", "CANCEL_APINCREASED", "DEBT_TYPE6",
        &ZQSupplierNoteSide(), -1, "DEBITNOTE2_NO", "DAILY_REF_DEBITNOTE2"};
    return kind;
}

CPOFrmInvCreditNote::CPOFrmInvCreditNote() : ZQNoteForm(NoteKind()) {}
