/*
 * Adapts the shared note form to one kind of supplier note: NoteKind gives its tables, texts and
 * codes, and the overrides supply its dialogs and invoice sources. The methods for details and
 * exchange rates hand the work to shared helpers, and those for a grid line then select a cell of
 * that line again.
 */
#include "CPOFrmInvCreditNote.h"

#include "CBILLDlgNoteOther.h"
#include "CBInputListWnd.h"
#include "CPODlgDetailOtherCN.h"
#include "CPODlgOtherDetailStkReturn.h"
#include "CZQSMainFrame.h"
#include "ZQDepositCommon.h"
#include "ZQDocQueues.h"
#include "ZQFormFields.h"
#include "ZQSalesNoteForm.h"
#include "ZQSupplierNotePosting.h"
#include "ZQTexts.h"
#include "ZQUi.h"

ZQ_REGISTER_VIEW(CPOFrmInvCreditNote);

const ZQNoteKind& CPOFrmInvCreditNote::NoteKind()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    static const ZQNoteKind kind{
        false, IDD, kCommand, "20009$บันทึกเพิ่มหนี้เจ้าหนี้", "InvDebitNote2Config", "PURCHASE_HELP",
        "ZQDebitNote2", "ZQDebitNoteSub2", "ZQInvDebitNote2", "DebitNoteNo", "ExchangeRate", "CREDITNOTE_DOCNO", IDC_NOTETYPE,
        {QStringLiteral("DEBT_TYPE6"), QStringLiteral("DEBT_TYPE10")}, {6, 51},
        4, 4, 3, kQueueSupplierDebitNote, 3, 4, 3, "SAVE_APINCREASED", "DELETE_APINCREASED", "CANCEL_APINCREASED", "DB2_QTY",
        &ZQSupplierNoteSide(), -1, "DEBITNOTE2_NO", "DAILY_REF_DEBITNOTE2"};
    return kind;
}

CPOFrmInvCreditNote::CPOFrmInvCreditNote() : ZQNoteForm(NoteKind()) {}

int CPOFrmInvCreditNote::EditOtherDetails()
{
    _NOTEOTHER_DATA d;
    ZQNoteDetailsFromForm(*this, d);
    CPODlgDetailOtherCN dlg(&d, this);
    return ZQEditNoteDetails(*this, dlg, d);
}

void CPOFrmInvCreditNote::EditGoodsLineDetails(int row)
{
    CPODlgOtherDetailCN dlg(this);
    ZQEditNoteLineDetails(*this, dlg, row);
    Grid()->Select(ColPrice, row);
}

void CPOFrmInvCreditNote::EditInvoiceExchange(int row)
{
    // Bill type 3 is titled as an invoice for received goods, any other as a purchase.
    const bool receipt = InvoiceGrid()->GetShadowData(IvBillType, row).toInt() == 3;
    ZQEditNoteInvoiceExchange(*this, row, ZQRes(receipt ? QStringLiteral("INVOICE_IR") : QStringLiteral("PURCHASE_GOODS")));
    InvoiceGrid()->Select(InvDiff, row);
}

int CPOFrmInvCreditNote::OnInvoiceLookup(const QPoint& at)
{
    // An empty supplier is refused before the menu opens.
    if (GetDlgItemText(IDC_ARCODE).trimmed().isEmpty()) {
        ZQFormFields::Refuse(this, *this, ZQRes(QStringLiteral("PleaseInsertDataInApCode")), IDC_ARCODE);
        return 0;
    }
    const int chosen = ZQPopupChoice(this, at, {ZQRes(QStringLiteral("PURCHASE_GOODS")), ZQRes(QStringLiteral("INVOICE_IR"))});
    switch (chosen) {
    // The menu index is not the argument: the second entry passes 2.
    case 0: return PickInvoices(0, QStringLiteral("PurchaseConfig"));
    case 1: return PickInvoices(2, QStringLiteral("InvoiceReceiveConfig"));
    default: return 0;
    }
}
