// The keys, menus and side dialogs of the receipt, the temporary receipt and
// the write-offs, and their header fields' events.

#include "CARFrmZQReceipt1View.h"

#include "CARDlgDebtDetails.h"
#include "CARDlgReceiptItems.h"
#include "CBComboPopup.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "ZQFormFields.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>

namespace {
int digits() { return ZQApp().AmountPoint; }
} // namespace

// --- header fields ---------------------------------------------------------------------------------

bool CARFrmZQReceipt1View::OnCustomerLeft() { return CheckCustomer(IDC_ARCODE, IDC_ARNAME, IDC_SALECODE); }

// The first matching branch wins: a rate or currency changed on leaving moves the bills, an
// unchanged one only recalculates the header. Picking a currency also updates just the header; the
// bills follow when the field is left.
void CARFrmZQReceipt1View::onField(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (id == IDC_ARCODE && ((code == FN_KILLFOCUS && field->IsChanged()) || code == FN_LINK_PICKED)) {
        OnCustomerLeft();
    } else if (id == IDC_DISCOUNT && code == FN_KILLFOCUS) {
        // Reading the amount and writing it back replaces the typed text with the amount as the
        // form reads it. This waits until the field is left; while the clerk types, the change
        // branch below only recalculates.
        setAmount(IDC_DISCOUNT, amount(IDC_DISCOUNT));
        RecalcReceiptAmounts();
    } else if ((id == IDC_EXCHANGERATE || id == IDC_CURRENCY) && code == FN_KILLFOCUS && field->IsChanged()) {
        // The bills in the receipt's currency are received at its rate (a
        // rate the clerk gave one bill in its exchange dialog stays until then).
        FollowSettlingRateAll(true);
        // The bills have changed, so the rows are summed again; RecalcTotals ends in
        // RecalcReceiptAmounts, which the other branches call by itself.
        RecalcTotals();
    } else if ((id == IDC_EXCHANGERATE && code == FN_KILLFOCUS)
               || (id == IDC_CURRENCY && (code == FN_SELCHANGE || code == FN_KILLFOCUS))) {
        RecalcReceiptAmounts();
    } else if (id == IDC_DISCOUNT && code == FN_CHANGE) {
        RecalcReceiptAmounts();
    } else if (id == IDC_RECEIPT && code == FN_KILLFOCUS) {
        GotoDlgCtrl(IDC_DOCNO);
    }
}

// --- side dialogs ----------------------------------------------------------------------------------

void CARFrmZQReceipt1View::EditReceiptWTax()
{
    // Lines taken from a side dialog are a change of the document too.
    if (EditWithholding(amount(IDC_TOTAL)))
        SetEdited(true);
    RecalcReceiptAmounts();
}

int CARFrmZQReceipt1View::EditMoneyReceived()
{
    const int ok = EditReceiveMoneyLines(amount(IDC_RECEIPT), 1, GetDlgItemText(IDC_REMARK), m_number->GetData().trimmed(), Code(IDC_ARCODE));
    // Confirming the dialog without altering a line does not mark the receipt as edited.
    if (ok && MoneyLines.LastEditChanged)
        SetEdited(true);
    return ok;
}

void CARFrmZQReceipt1View::ShowDebtDetails(int row)
{
    // The row comes unchecked from GetSelectRow, so its range is tested before any cell is read.
    // Only a line of kind 0 with a document number goes on.
    if (row < 0 || row >= m_grid->GetRecordCount() || m_grid->GetData(ColKind, row).trimmed() != QLatin1String("0")
        || m_grid->GetData(ColDocNo, row).trimmed().isEmpty())
        return;
    RecalcTotals();
    const int dg = digits();
    CARDlgDebtDetails dlg(this);
    dlg.m_CardTotal = MoneyType(SumCreditAmount, dg);
    dlg.m_DebtDecrease = MoneyType(m_data.sumOfCreditNote, dg);
    dlg.m_DebtIncrease = MoneyType(m_data.sumOfDebitNote, dg);
    dlg.m_InvoiceTotal = MoneyType(m_data.sumOfInvoice, dg);
    dlg.m_CashTotal = MoneyType(SumCashAmount, dg);
    dlg.m_ChequeTotal = MoneyType(SumChqAmount, dg);
    dlg.m_CustomerCode = Code(IDC_ARCODE);
    const QString limit = m_grid->GetShadowData(HidLimitReturn, row);
    // On a new receipt an empty limit proposes what the row pays, so a row paying 500.00 opens
    // with 500.00; on a stored one it stays empty.
    dlg.m_LimitReturn = limit.trimmed().isEmpty() && IsNewRecord() ? m_grid->GetData(ColPay, row) : limit;
    dlg.m_Comment = m_grid->GetShadowData(HidLimitDesc, row);
    if (dlg.DoModal() != 1)
        return;
    // The receipt's credit return follows from its lines (readScreen sums them).
    m_grid->SetShadowData(MoneyType(MoneyValue(dlg.m_LimitReturn, dg), dg), HidLimitReturn, row);
    m_grid->SetShadowData(dlg.m_Comment, HidLimitDesc, row);
}

void CARFrmZQReceipt1View::EditBillItems()
{
    CARDlgReceiptItems dlg(this);
    // The dialog gets pointers to the form's own grid and items, not copies; they stay valid
    // because the dialog ends with this method.
    dlg.m_ReceiptGrid = m_grid;
    dlg.m_Items = &m_data.items;
    dlg.DoModal();
}

// Finds the receipt lines that name this document in RefNo with RefType 1, the type
// fillFromTemporaryLine gives a row. Caption and number go in through one arg call, so a "%2"
// inside the caption would not be replaced.
void CARFrmZQReceipt1View::ShowDocMovement()
{
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty())
        return;
    // The receipts that took the temporary receipt over.
    ShowTakers(QStringLiteral("SELECT DocDate, DocNo, InvoiceNo, %1 AS BillDesc, PayAmount AS XAmount FROM ZQReceiptSub1"
                              " WHERE RefNo = %2 AND TransState = 0 AND RefType = 1 ORDER BY DocDate, DocNo, InvoiceNo")
                   .arg(ZQQuote(ZQRes("RECEIPT_PAYMENT")), ZQQuote(no)),
               "TEMPERARY_BILL", no);
}

// --- keys ------------------------------------------------------------------------------------------

bool CARFrmZQReceipt1View::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    // True means the key is used up, false lets keyPressEvent hand it to the base class. The Ctrl
    // and Shift combinations must stay ahead of the switch, which looks at the key alone.
    const QString no = m_number->GetData().trimmed();
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (ctrl && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // The focus may sit on an editor inside the remark control, so its children count too.
        // Elsewhere the false returned here keeps Ctrl+Enter from the general Ctrl rule below.
        if (QApplication::focusWidget() != GetDlgItem(IDC_REMARK) && !GetDlgItem(IDC_REMARK)->isAncestorOf(QApplication::focusWidget()))
            return false;
        GoToBills();
        return true;
    }
    if (key == Qt::Key_F5 && ctrl) {
        if (Has(kCancelKey) && !no.isEmpty() && CanCancelReceipt())
            CancelDocument(QLatin1String(Kind().header), no);
        // Only a form with the confirm key and no cancel key passes Ctrl+F5 on. With a cancel key
        // it is used up even if nothing was cancelled.
        return Has(kCancelKey) || !Has(kConfirmKey);
    }
    if (key == Qt::Key_F5 && shift) {
        if (Has(kConfirmKey))
            ConfirmByKey(no);
        return true;
    }
    if (key == Qt::Key_F6 && ctrl && Has(kMoneyKeys)) {
        ShowDebtDetails(m_grid->GetSelectRow());
        return true;
    }
    if (key == Qt::Key_F8 && ctrl && Has(kMoneyKeys)) {
        ReceiveGroupDocuments();
        return true;
    }
    // Every other Ctrl key is the receipt's own and does nothing; Ctrl+Delete
    // on a line takes no line off, so the status line says how to.
    if (ctrl && key == Qt::Key_Delete && Has(kMoneyKeys) && (QApplication::focusWidget() == m_grid || m_grid->isAncestorOf(QApplication::focusWidget())))
        SetStatusBarText(ZQRes("RECEIPT_LINE_OFF_BY_NUMBER"));
    // No Ctrl combination reaches the switch, so Ctrl+F2 does not open the GL entries. Ctrl itself
    // is passed on, as its press arrives as a key event of its own before the combination.
    if (ctrl)
        return Has(kMoneyKeys) && key != Qt::Key_Control;
    // F3, F5, F6 and F7 are used up even without the money keys, while F2, F8, F9 and F12 return
    // false where the form does not offer them.
    switch (key) {
    case Qt::Key_F2:
        if (Has(kGLKey) && EditGLEntries(0))
            SetEdited(true);
        return Has(kGLKey);
    case Qt::Key_F3:
        if (Has(kMoneyKeys) && EditOutputTaxLines(ConfigKey(), 1))
            SetEdited(true);
        return true;
    case Qt::Key_F5: return true; // confirming asks for Shift
    case Qt::Key_F6:
        if (Has(kMoneyKeys))
            EditReceiptWTax();
        return true;
    case Qt::Key_F7:
        if (Has(kMoneyKeys))
            EditMoneyReceived();
        return true;
    case Qt::Key_F8:
        if (!Has(kSelectKey))
            return false;
        ReceiveSelectedDocuments();
        return true;
    case Qt::Key_F9:
        // The invoice items, for a receipt that prints them.
        if (!Has(kMoneyKeys) || !GetDlgItemT<QCheckBox>(IDC_ONLYINVOICE)->isChecked()
            || !GetDlgItemT<QCheckBox>(IDC_PRINTINVOICE)->isChecked())
            return false;
        EditBillItems();
        return true;
    case Qt::Key_F12:
        if (!Has(kMovementKey))
            return false;
        ShowDocMovement();
        return true;
    case Qt::Key_PageUp: GotoDlgCtrl(Kind().customers() ? IDC_SALECODE : IDC_PROJECT); return true;
    case Qt::Key_PageDown: GoToBills(); return true;
    default: return false;
    }
}

void CARFrmZQReceipt1View::keyPressEvent(QKeyEvent* e)
{
    // The program's record keys (Ctrl+S save, Ctrl+F find, ...) stay the
    // program's; the form's table takes every other key with Ctrl.
    if ((e->modifiers() & Qt::ControlModifier) && RecordKey(e, false)) {
        e->accept();
        return;
    }
    // Qt delivers key events already accepted, so a key used by OnKey needs no further call and
    // stops here.
    if (!OnKey(e->key(), e->modifiers()))
        CMyEspeciallyFormView::keyPressEvent(e);
}

void CARFrmZQReceipt1View::showRouteMenu()
{
    // 34 is what the formula in OnCommand, 17 * (entries + 1), gives for one entry; 150 is the
    // width in the menu option.
    CBComboPopup popup(QCursor::pos() - QPoint(150, 34), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), {ZQRes("SHOW_ROUTE_DOC")});
    if (ZQUi().DoModal(&popup) == IDOK && popup.GetSelIndex() == 0)
        ShowDocMovement();
}

bool CARFrmZQReceipt1View::HasFormCommand(int id) const
{
    // These conditions mirror those in OnCommand; change both together, or a command would be
    // offered that OnCommand turns down.
    if (id == CMD_DOC_MOVEMENT || id == CMD_ROUTE_MENU)
        return Has(kMovementKey);
    return id == CMD_KEYS_MENU && (Has(kMoneyKeys) || Has(kSelectKey) || Has(kGLKey));
}

bool CARFrmZQReceipt1View::OnCommand(int id)
{
    if (id == CMD_DOC_MOVEMENT && Has(kMovementKey)) {
        ShowDocMovement();
        return true;
    }
    if (id == CMD_ROUTE_MENU && Has(kMovementKey)) {
        showRouteMenu();
        return true;
    }
    if (id != CMD_KEYS_MENU)
        return false;
    // The entries the form's keys have, each doing what its key does.
    struct Entry {
        const char* text;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    // The groups do not add up, the first that applies fills the list: seven entries with the
    // money keys, otherwise one for the select key or the GL key.
    std::vector<Entry> entries;
    if (Has(kMoneyKeys))
        entries = {{"F2GL", Qt::Key_F2, Qt::NoModifier},         {"F3BILLTAX", Qt::Key_F3, Qt::NoModifier},
                   {"F6_TAX", Qt::Key_F6, Qt::NoModifier},       {"F7_BL_RECEIVE", Qt::Key_F7, Qt::NoModifier},
                   {"F9_SERVECE", Qt::Key_F9, Qt::NoModifier},   {"CTRL_F6_SHOWDETAIL", Qt::Key_F6, Qt::ControlModifier},
                   {"F8_ALLRECEIVE", Qt::Key_F8, Qt::NoModifier}};
    else if (Has(kSelectKey))
        entries = {{"F8_ALLRECBILL", Qt::Key_F8, Qt::NoModifier}};
    else if (Has(kGLKey))
        entries = {{"F2GL", Qt::Key_F2, Qt::NoModifier}};
    if (entries.empty())
        return false;
    QStringList texts;
    for (const Entry& e : entries)
        texts << ZQRes(e.text);
    // The popup moves up with its length: seven entries give 17 * 8 = 136. Its texts follow the
    // order of entries, because the chosen index is used on entries below.
    CBComboPopup popup(QCursor::pos() - QPoint(150, 17 * (int(texts.size()) + 1)), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), texts);
    if (ZQUi().DoModal(&popup) != IDOK)
        return true;
    const int chosen = popup.GetSelIndex();
    // The choice goes through OnKey, so menu and key share the same checks, such as the two boxes
    // F9 needs ticked. The index is tested before the cast, since a negative one would become a
    // huge size_t.
    if (chosen >= 0 && chosen < int(entries.size()))
        OnKey(entries[size_t(chosen)].key, entries[size_t(chosen)].modifiers);
    return true;
}
