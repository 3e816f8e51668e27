/*
 * Opens the supplier-side dialogs and bill pickers that the shared note form calls through its
 * virtual methods. NoteKind hands the base class one table of settings. The detail methods build a
 * supplier dialog and leave running it and writing the answers back to a shared helper. The
 * invoice lookup depends on the note's state: without a supplier it refuses, a deposit note picks
 * deposits, and otherwise the chosen kind of bill decides the picker.
 */
#include "CPOFrmStkRefund.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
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
#include "CBILLDlgNoteOther.h"

ZQ_REGISTER_VIEW(CPOFrmStkRefund);

const ZQNoteKind& CPOFrmStkRefund::NoteKind()
{
    // Filled by position, so a value added or moved shifts the meaning of those after it. As a
    // function's static it is built on first use, and one object serves every form of this class.
    static const ZQNoteKind kind{
        true, IDD, kCommand, "20008$ใบส่งคืนสินค้า/ลดหนี้", "POCreditNoteConfig", "PURCHASE_HELP",
        "ZQStkRefund", "ZQStkRefundSub", "ZQInvStkRefund", "StkRefundNo", "ExchangeRate", "PORETURN_NO", IDC_NOTETYPE,
        {QStringLiteral("DEBT_TYPE5"), QStringLiteral("DEBT_TYPE2")}, {5, 50},
        5, 3, 7, kQueueStkRefund, 7, 3, 2, "SAVE_RETURN_CREDIT", "DELETE_RETURN_CREDIT", "CANCEL_RETURN_CREDIT", "DEBT_TYPE5",
        &ZQSupplierNoteSide(), 0, "PORETURN_NO", "DAILY_REF_PORETURN_NO", 52};
    return kind;
}

CPOFrmStkRefund::CPOFrmStkRefund() : ZQNoteForm(NoteKind()) {}

int CPOFrmStkRefund::EditOtherDetails()
{
    _NOTEOTHER_DATA d;
    ZQNoteDetailsFromForm(*this, d);
    CPODlgDetailOtherStkRefund dlg(&d, this);
    return ZQEditNoteDetails(*this, dlg, d);
}

void CPOFrmStkRefund::EditGoodsLineDetails(int row)
{
    CPODlgOtherDetailStkRefund dlg(this);
    // A price lowered leaves the goods where they are: the line can only carry its cost.
    dlg.CostOnly = NoteType() == 1;
    ZQEditNoteLineDetails(*this, dlg, row);
}

void CPOFrmStkRefund::EditInvoiceExchange(int row)
{
    // The kind of bill: a purchase, a balance brought forward, another debt, an invoice of goods received earlier.
    static const char* const kinds[] = {"PURCHASE_GOODS", "BRING_FORWORD_AP", "DOCNO_AP", "INVOICE_IR"};
    // An empty cell reads as type 0, a purchase. A type outside 0 to 3, say 4, gets an empty
    // caption instead of an index past the array.
    const int type = InvoiceGrid()->GetShadowData(IvBillType, row).toInt();
    ZQEditNoteInvoiceExchange(*this, row, type >= 0 && type <= 3 ? ZQRes(QString::fromLatin1(kinds[type])) : QString());
    InvoiceGrid()->Select(InvDiff, row);
}

int CPOFrmStkRefund::OnInvoiceLookup(const QPoint& at)
{
    if (GetDlgItemText(IDC_ARCODE).trimmed().isEmpty()) {
        ZQFormFields::Refuse(this, *this, ZQRes(QStringLiteral("PleaseInsertDataInApCode")), IDC_ARCODE);
        return 0;
    }
    if (CreditsDeposits())
        return PickDeposits();
    const int chosen = ZQPopupChoice(this, at, {ZQRes(QStringLiteral("PURCHASE_GOODS")), ZQRes(QStringLiteral("INVOICE_IR")),
                                                ZQRes(QStringLiteral("INVOICE_YEAR")), ZQRes(QStringLiteral("OTHER_AP"))});
    // Any answer but 0 to 3 picks nothing and returns 0.
    switch (chosen) {
    case 0: return PickInvoices(0, QStringLiteral("PurchaseConfig"));
    case 1: return PickInvoices(2, QStringLiteral("InvoiceReceiveConfig"));
    case 2: return PickOpenDebts(1);
    case 3: return PickOpenDebts(2);
    default: return 0;
    }
}
