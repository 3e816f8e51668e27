/*
 * Configures the shared note form as the customer's debit note by handing it one constant
 * description; the class adds no behaviour of its own.
 */
#include "CBILLFrmArDeposit.h"

#include "CZQSMainFrame.h"
#include "ZQDocQueues.h"

ZQ_REGISTER_VIEW(CBILLFrmArDeposit);

const ZQSalesNoteKind& CBILLFrmArDeposit::NoteKind()
{
    // Built at the first call and kept until the program ends, so the reference handed to the base
    // constructor stays valid.
    static const ZQSalesNoteKind kind{
        false, IDD, kCommand, "30009$ใบเพิ่มหนี้", "InvDebitNote1Config", "InvDebitNote1_HELP",
        "ZQDebitNote1", "ZQDebitNoteSub1", "ZQInvDebitNote1", "DebitNoteNo", "ExchangeRate", "CREDITNOTE_DOCNO", IDC_NOTETYPE,
        {QStringLiteral("DEBT_TYPE8"), QStringLiteral("DEBT_TYPE2")}, {13, 49},
        4, 8, 6, kQueueArDebitNote, 6, 8, 3, "SAVE_DEBITNOTE", "SUBTRACT_DEBITNOTE", "CANCEL_DEBITNOTE", "DEBT_TYPE8",
        &ZQCustomerNoteSide(), -1, "DOCNO_DEBITNOTE1", "DAILY_REF_DEBITNOTE1"};
    return kind;
}

CBILLFrmArDeposit::CBILLFrmArDeposit() : ZQSalesNoteForm(NoteKind()) {}
