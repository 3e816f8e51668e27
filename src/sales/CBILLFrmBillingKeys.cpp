// The sales invoice's function keys, its function popup and the functions
// they run: side-record editors, dialogs, line tools and stock checks.

#include "CBILLFrmBilling.h"
#include "ZQFormFields.h"

#include "CBComboPopup.h"
#include "CBILLDlgExDescription.h"
#include "CBILLDlgLineOther.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CLIBDlgLotOut.h"
#include "CMyDlgDocMovement.h"
#include "CMyDlgShowBalance.h"
#include "ZQFrameworkHelpers.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQDocSettings.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSaleDialogs.h"
#include "ZQSaleLines.h"
#include "ZQSql.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QSet>

namespace {

// The popup's entries: text key and function, in the popup's order.
struct MenuEntry {
    const char* key;
    // The number that RunFunction switches on. It is not the entry's index: entry 0 carries
    // function 1.
    int function;
};
// Order matters twice: the popup shows the entries in this order, and RunFunctionMenuEntry uses
// the popup's selection as an index into this table. An entry added in the middle therefore needs
// no renumbering, as long as its function number has a case in RunFunction. Function 25 has no
// entry here and is reached through Ctrl+PageUp.
const MenuEntry kMenu[] = {
    {"F2GL", 1},           {"F3BILLTAX", 2},       {"F5_EDESCRIPTION", 3},   {"F6_TAX", 4},
    {"F7_BL_RECEIVE", 5},  {"F8EARNEST_RECEIVE", 6}, {"F12_CHECK_DOCUMENT", 7}, {"SHIFT_F2_ITEM", 8},
    {"SHIFT_F3_ITEM", 9},  {"SHIFT_F5", 10},       {"SHIFT_F6", 11},         {"SHIFT_F7_WTAX", 12},
    {"F8_OPPOSITEUNIT", 13}, {"SHIFT_F9", 14},     {"BILL_SHIFT_F12", 15},   {"CTRL_F2_GETSTOCK", 16},
    {"CTRL_F3_SALEORDER", 17}, {"CTRL_F5", 18},    {"CTRL_F6_ITEM", 19},     {"CTRL_7", 20},
    {"CTRL_8", 21},        {"CTRL_F9", 22},        {"CTRL_F12", 23},         {"HOME_CHECKSTOCK", 24},
};

} // namespace

// The texts come out in table order, one per entry with none skipped, so a position in this list
// is also a valid index for RunFunctionMenuEntry.
QStringList CBILLFrmBilling::FunctionMenuTexts()
{
    QStringList out;
    for (const MenuEntry& e : kMenu)
        out << ZQRes(e.key);
    return out;
}

// Takes a position in kMenu, not a function number. Index 9, for instance, is SHIFT_F5 and runs
// function 10. An index outside the table is ignored, so a popup that reports no selection does no
// harm.
void CBILLFrmBilling::RunFunctionMenuEntry(int index)
{
    if (index < 0 || index >= int(std::size(kMenu)))
        return;
    const int function = kMenu[index].function;
    // Confirm and cancel need a number.
    if ((function == 10 || function == 18) && m_number->GetData().trimmed().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes("CANNOT_SAVE_NODOCNO"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    RunFunction(function);
}

// Returns the chosen index after its function has run, or -1 when the popup was closed without
// IDOK. The caller thus gets control back only once the function and its dialogs are finished.
int CBILLFrmBilling::OnFunctionMenu(const QPoint& at)
{
    const QStringList entries = FunctionMenuTexts();
    // The popup is placed up and to the left of the click, and rises with the number of entries:
    // 24 entries give 17 * 25 = 425, so a click at (500, 600) opens it at (300, 175).
    CBComboPopup popup(at - QPoint(200, 17 * (int(entries.size()) + 1)), this);
    popup.SetOption(QStringLiteral("Menu,X,250"), entries);
    if (ZQUi().DoModal(&popup) != IDOK)
        return -1;
    const int chosen = popup.GetSelIndex();
    RunFunctionMenuEntry(chosen);
    return chosen;
}

void CBILLFrmBilling::contextMenuEvent(QContextMenuEvent* e) { OnFunctionMenu(e->globalPos()); }

// HandleKey gets the key first; the base form sees only what it declines. A key that HandleKey
// consumes without doing anything, such as F5 with no document number, therefore does not reach
// the base class either.
void CBILLFrmBilling::keyPressEvent(QKeyEvent* e)
{
    if (HandleKey(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

// Returns true when the key is consumed, which is not the same as a function having run. Function
// keys are translated to the numbers RunFunction knows; where Ctrl and Shift are both held, the
// order of the tests in each case decides which one wins (Shift for F2, Ctrl for F6).
bool CBILLFrmBilling::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    QWidget* focus = QApplication::focusWidget();
    const QWidget* customer = GetDlgItem(IDC_ARCODE);
    // Compares the name on the form with the one kept in HeaderOther. It is a lambda so that it is
    // evaluated at the moment of the call: F3 asks before its editor opens, F5 after its dialog
    // has closed.
    auto nameChanged = [&] { return GetDlgItemText(IDC_ARNAME) != HeaderOther.ArName; };
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter jumps to the lines only from the customer field. The focus may sit on a child
        // widget inside that field, so its descendants count too; anywhere else the key is left to
        // the base class.
        if (!focus || !customer || (focus != customer && !customer->isAncestorOf(focus)))
            return false;
        m_grid->setFocus();
        m_grid->Select(ColItem, 0);
        return true;
    case Qt::Key_PageUp:
        if (ctrl)
            RunFunction(25);
        else
            GotoDlgCtrl(IDC_SENDCOND);
        return true;
    case Qt::Key_PageDown:
        m_grid->setFocus();
        m_grid->Select(ColItem, 0);
        return true;
    case Qt::Key_Home:
        // The stock check needs both the company option at 0 and a warehouse restriction in force.
        // Otherwise a plain Home shows a notice and Home with a modifier is swallowed silently.
        if (companyOption("IsNoStockReword") == 0 && ZQApp().ItemWarehouseRestriction != 0)
            RunFunction(24);
        else if (modifiers == Qt::NoModifier)
            ZQFormFields::TellHomeKeyChecksNoStock();
        return true;
    case Qt::Key_A:
        if (!ctrl)
            return false;
        // The over-credit warning is not shown again for this invoice.
        OverCreditWarning = 0;
        return true;
    case Qt::Key_F2: RunFunction(shift ? 8 : ctrl ? 16 : 1); return true;
    case Qt::Key_F3:
        if (ctrl)
            RunFunction(17);
        if (shift) {
            RunFunction(9);
        } else {
            // The tax line is refreshed before function 2 opens its editor, so that the editor
            // starts from the current customer name.
            if (nameChanged())
                RefreshOutputTaxLine();
            RunFunction(2);
        }
        return true;
    case Qt::Key_F5:
        // Confirm, cancel and the header details all need a document number. Without one the key
        // is consumed with no message, unlike the popup, which tells the user.
        if (m_number->GetData().trimmed().isEmpty())
            return true;
        if (ctrl) {
            RunFunction(18);
        } else if (shift) {
            RunFunction(10);
        } else {
            // The dialog of function 3 works on HeaderOther, so the name can only be compared once
            // it has closed.
            RunFunction(3);
            if (nameChanged())
                RefreshOutputTaxLine();
        }
        return true;
    case Qt::Key_F6: RunFunction(ctrl ? 19 : shift ? 11 : 4); return true;
    case Qt::Key_F7:
        if (ctrl)
            RunFunction(20);
        else if (shift) {
            if (saleType() == 0 || saleType() == 2)
                RunFunction(12);
        } else
            RunFunction(5);
        return true;
    case Qt::Key_F8:
        if (shift)
            RunFunction(13);
        else if (ctrl)
            RunFunction(21);
        else {
            // Set before function 6 opens the deposit lines: 1 when the invoice carries a tax
            // number, 0 when that field is blank.
            DepositIncTax = GetDlgItemText(IDC_TAXNO).trimmed().isEmpty() ? 0 : 1;
            RunFunction(6);
        }
        return true;
    case Qt::Key_F9:
        if (ctrl)
            RunFunction(22);
        else if (shift)
            RunFunction(14);
        return true;
    case Qt::Key_F12: RunFunction(ctrl ? 23 : shift ? 15 : 7); return true;
    default: return false;
    }
}

// Common end point of the keys and the popup. Row, customer and line item are read once on entry,
// before any dialog opens; a case that needs values changed by its dialog must read them again. An
// unknown number does nothing.
void CBILLFrmBilling::RunFunction(int function)
{
    CQDataSource& ds = DataSource();
    const int row = m_grid->GetSelectRow();
    // The selected row may lie outside the recorded lines, for example in an empty grid. lineItem
    // then stays empty, and the cases that read it must cope with that.
    const bool onLine = row >= 0 && row < m_grid->GetRecordCount();
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    const QString lineItem = onLine ? m_grid->GetData(ColItem, row).trimmed() : QString();
    switch (function) {
    case 1: EditGLEntries(0); break;
    case 2: {
        EditOutputTaxLines(ConfigKey(), taxType());
        double before = 0, tax = 0;
        QString taxNo, taxDate;
        // The header shows one tax number and date although the editor handles several lines, so
        // the first line's values are copied back after editing.
        GetFirstTaxLine(before, tax, taxNo, taxDate);
        SetDlgItemText(IDC_TAXNO, taxNo);
        if (auto* d = GetDlgItemT<CBMergeEdit>(IDC_TAXDATE))
            d->SetDate(taxDate);
        break;
    }
    case 3:
        // The dialog gets HeaderOther, not the form's fields, so the customer code typed on the
        // form has to be carried over first.
        HeaderOther.ArCode = customer;
        EditOtherHeaderDetails();
        break;
    case 4:
        EditARWTaxLines(BillBeforeTax);
        // The withholding lines just edited enter into the net, so it is worked out again as soon
        // as the editor closes.
        setNumber(IDC_NET, NetAmountOfTotals());
        break;
    case 5:
        if (takesMoneyHere())
            ReceiveCashSaleMoney();
        break;
    case 6:
        // With the option IsDepositCash at 1, sale types 1 and 3 may not use deposits: the user is
        // told and the editor stays closed.
        if (companyOption("IsDepositCash") == 1 && (saleType() == 1 || saleType() == 3)) {
            ZQUi().MessageBox(this, ZQRes("EARNEST_CASH"), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
            break;
        }
        EditARDepositLines(customer, taxType(), listCode(IDC_CURRENCY), exchangeRate());
        CalcBillTax();
        break;
    case 7: ShowDocumentRoute(); break;
    case 8:
        if (!lineItem.isEmpty())
            EditLineOtherDetails(row);
        break;
    case 9: ZQShowSaleHistory(this, customer, lineItem, GetDlgItemText(IDC_DOCDATE)); break;
    case 10:
        if (companyOption("BillConfirm") == 0)
            ZQUi().MessageBox(this, ZQRes("NOT_CONFIRM_NO"), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        else
            ConfirmDocument(QStringLiteral("ZQArInvoice"), m_number->GetData().trimmed(), QStringLiteral("DocNo"));
        break;
    case 11: ImportDeliveryOrders(); break;
    case 12:
        EditWTaxCashLines(BaseWTax);
        setNumber(IDC_NET, NetAmountOfTotals());
        break;
    case 17: OnCommand(CMD_SALEORDER); break;
    case 13: {
        // m_entering is held while the helper works on the cells and dropped before
        // CalcLineAmount, which then runs as for an ordinary entry. The column passed on tells it
        // which value leads: the amount if the user answered by amount, otherwise the quantity.
        m_entering = true;
        const ZQParallelAnswer answer = ZQAskSaleParallelUnit(
            *this, *m_grid, row, {ColItem, ColUnit, ColQty, ColPrice, ColAmount, ShOppUnit, ShOppQty, ShOppPrice2});
        m_entering = false;
        if (answer != ZQParallelAnswer::None)
            CalcLineAmount(row, answer == ZQParallelAnswer::ByAmount ? int(ColAmount) : int(ColQty));
        break;
    }
    case 14: EditLineLots(); break;
    case 15: ZQShowPriceInquiry(this); break;
    case 16:
        if (onLine)
            ShowLineStockBalance(row);
        break;
    case 18:
        // A confirmed invoice is refused with a message. A new record is passed over silently, and
        // CanCancel is asked only for an invoice that is already stored.
        if (LoadedConfirm == 1)
            ZQUi().MessageBox(this, ZQRes("CANNOT_CANCEL"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        else if (!IsNewRecord() && CanCancel())
            CancelDocument(QStringLiteral("ZQArInvoice"), CurrentKey());
        break;
    case 19: {
        m_entering = true;
        const bool priced = ZQCheckSaleLinePrice(this, *m_grid, row, {ColItem, ColUnit, ColQty, ColPrice},
                                                 GetDlgItemText(IDC_DOCDATE), GetDlgItemText(IDC_ARCODE).trimmed(), taxType());
        m_entering = false;
        if (priced)
            CalcLineAmount(row, ColPrice);
        break;
    }
    case 20: AskAutoWHShelf(DefaultWH, DefaultShelf); break;
    case 21: {
        if (ZQUi().MessageBox(this, ZQRes("DEFAULT_WH"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES
            || m_grid->GetRecordCount() == 0 || m_grid->GetData(ColItem, 0).trimmed().isEmpty())
            break;
        // The first line's warehouse is the pattern for the whole invoice, while each line goes
        // into the check with its own shelf, unit and quantity. A line that fails the check keeps
        // its warehouse and shelf, and the loop carries on with the next one.
        QString wh = lineCode(ColWH, 0);
        for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
            QString shelf = lineCode(ColShelf, r);
            double qty = cell(ColQty, r);
            if (!CheckStockLocation(m_grid->GetData(ColItem, r).trimmed(), wh, shelf, lineCode(ColUnit, r), qty))
                continue;
            m_grid->SetData(wh, ColWH, r);
            m_grid->SetData(shelf, ColShelf, r);
        }
        break;
    }
    case 22: EditLineSerials(); break;
    case 23: ZQShowItemReceipts(this, lineItem, GetDlgItemText(IDC_DOCDATE)); break;
    case 24: CheckStockAtDocDate(); break;
    case 25:
        ShowItemList(m_grid, ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount, 8, customer,
                     GetDlgItemText(IDC_DOCDATE), taxType(), -1, false);
        // The list may have touched more than the selected line, so the amounts of the whole grid
        // are worked out again.
        for (int r = 0; r < m_grid->GetRecordCount(); ++r)
            CalcLineAmount(r, ColItem);
        break;
    default: break;
    }
    (void)ds;
}

// --- the functions ---------------------------------------------------------------------------------------

bool CBILLFrmBilling::takesMoneyHere() const
{
    // Either setting is enough: the company option at 0, or the dialog option IsReceiveCash at 1.
    // Money is refused only when the company option is non-zero and IsReceiveCash is not 1.
    return companyOption("IsReceiveMoney") == 0 || ZQDlgOptions().IsReceiveCash == 1;
}

// Returns 0 without opening anything when the number is blank or the sale type is neither 0 nor 2;
// otherwise the result is that of the money editor.
int CBILLFrmBilling::ReceiveCashSaleMoney()
{
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty() || (saleType() != 0 && saleType() != 2))
        return 0;
    // The net is what is left to pay once the deposits used are taken off.
    return EditReceiveMoneyLines(fieldNumber(IDC_NET), 1, HeaderOther.MyDescription, no,
                                 GetDlgItemText(IDC_ARCODE).trimmed());
}

void CBILLFrmBilling::EditOtherHeaderDetails()
{
    // The dialog receives a pointer to HeaderOther itself, so its edits land there directly and
    // the result of DoModal is not needed.
    CBILLDlgExDescription dlg(&HeaderOther, this);
    dlg.DoModal();
}

// Gathers the documents that refer to this invoice: credit notes, debit notes, bill collections
// and two kinds of receipt. Each SELECT yields the same four columns, and the AddColumn calls
// below find them by the names DocDate, DocNo, BillDesc and XAmount, so an alias and its column
// must change together.
void CBILLFrmBilling::ShowDocumentRoute()
{
    const QString no = ZQQuote(m_number->GetData().trimmed());
    auto text = [](const char* key) { return ZQQuote(ZQRes(key)); };
    // The six values go in through a single arg call, which replaces the markers in one pass; a
    // percent sign inside a document number or a text is thus not taken for another marker. Texts
    // and number are already quoted by ZQQuote. The closing ORDER BY applies to the whole union:
    // by date, then by number.
    const QString sql =
        QStringLiteral("SELECT DocDate, CreditNoteNo AS DocNo, %1 AS BillDesc, (ZeroTaxAmount + ExceptTaxAmount + DiffAmount) AS XAmount"
                       " FROM ZQInvCreditNote WHERE InvoiceNo = %6 AND BillType = 0"
                       " UNION SELECT DocDate, DebitNoteNo AS DocNo, %2 AS BillDesc, (ZeroTaxAmount + ExceptTaxAmount + DiffAmount)"
                       " AS XAmount FROM ZQInvDebitNote1 WHERE InvoiceNo = %6"
                       " UNION SELECT DocDate, DocNo, %3 AS BillDesc, PayAmount AS XAmount FROM ZQPaybillSub WHERE InvoiceNo = %6"
                       " AND TransState = 0 AND BillType = 0"
                       " UNION SELECT DocDate, DocNo, %4 AS BillDesc, PayAmount AS XAmount FROM ZQReceiptSub1 WHERE InvoiceNo = %6"
                       " AND TransState = 0 AND BillType = 0"
                       " UNION SELECT DocDate, DocNo, %5 AS BillDesc, PayAmount AS XAmount FROM ZQReceiptSub2 WHERE InvoiceNo = %6"
                       " AND TransState = 0 AND BillType = 0 ORDER BY 1, 2")
            .arg(text("BILL_RETURNED"), text("DEBITNOTE1_ARCODE"), text("PAYBILL"), text("RECEIPT_PAYMENT"),
                 text("TEMPERARY_BILL"), no);
    CMyDlgDocMovement dlg(this);
    dlg.SetQuery(sql);
    dlg.SetCaptionSuffix(ZQRes("GOODS_SALES") + QLatin1Char(' ') + m_number->GetData().trimmed());
    dlg.SetHeaderText(ZQRes("DAILY_REF_SALES") + QLatin1Char(' ') + m_number->GetData().trimmed());
    dlg.AddColumn(ZQRes("DOCNO_DATE"), QStringLiteral("DocDate"), 100, 0);
    dlg.AddColumn(ZQRes("DOCNO"), QStringLiteral("DocNo"), 200, 0);
    dlg.AddColumn(ZQRes("ITEM_TYPE"), QStringLiteral("BillDesc"), 200, 0);
    dlg.AddColumn(ZQRes("AMOUNT"), QStringLiteral("XAmount"), 200, 1);
    dlg.DoModal();
}

// Opens the lot choice only in lot mode, on a recorded line whose item has CostType 1. In the
// other cases it returns without a message.
void CBILLFrmBilling::EditLineLots()
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const int row = m_grid->GetSelectRow();
    if (!app.IsLotMode || row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item.isEmpty() || ZQItemDocInt(ds, item, "CostType") != 1)
        return;
    ChooseLineLotsOut(m_grid, row, ShLotScript, ShOldWH, ShOldShelf, item, lineCode(ColWH, row), lineCode(ColShelf, row),
                      lineCode(ColUnit, row), cell(ColQty, row), m_number->GetData().trimmed(), GetDlgItemText(IDC_DOCDATE));
}

void CBILLFrmBilling::EditLineSerials()
{
    CZQSWinApp& app = ZQApp();
    const int row = m_grid->GetSelectRow();
    if (!app.IsSerialMode || row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    const QString line = m_grid->GetShadowData(ShLineNumber, row).trimmed();
    // The serials hang on the line's stored number, or on the row index while the line has none: a
    // blank number on row 2 gives key 2, a stored 15 gives key 15 wherever the line stands.
    const int key = line.isEmpty() ? row : line.toInt();
    if (ZQItemDocInt(DataSource(), item, "StockType") != 2) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("ITEM_NO_SERIAL")), ZQUiCaption(), MB_OK);
        return;
    }
    // The place is passed as item, shelf, warehouse, in that order. The quantity is cut to a whole
    // number, so 2.9 asks for 2 serials.
    EditSerialNumbers(kSideKind, int(cell(ColQty, row)),
                      QStringLiteral("%1,%2,%3").arg(item, lineCode(ColShelf, row), lineCode(ColWH, row)), key,
                      m_number->GetData().trimmed());
}

void CBILLFrmBilling::forgetStockRequests()
{
    // The document's requests, those of its items too; a number's own wildcards are taken literally.
    ZQForgetStockRequests(DataSource(), StockRequestKey());
}

// An invoice without lines never counts as back-dated, since there is no stock to check.
bool CBILLFrmBilling::isBackDated() const
{
    return m_grid->GetRecordCount() > 0
           && ZQIsPastDisplayDate(GetDlgItemText(IDC_DOCDATE), QDate::currentDate(), ZQApp().IsChristianYear != 0);
}

// Checks a back-dated invoice afresh each time, whereas OnKillFocusDocDate reuses answers already
// kept for the date. The old requests must go before the check, because CheckStockAtDocDate files
// its new ones under the same key.
void CBILLFrmBilling::CheckStockBackDate()
{
    if (companyOption("IsNoStockReword") == 1 || !isBackDated())
        return;
    forgetStockRequests();
    ZQUi().MessageBox(this, ZQRes("CHECKSTOCK_TURNBACK"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    CheckStockAtDocDate();
}

void CBILLFrmBilling::OnKillFocusDocDate()
{
    if (companyOption("IsNoStockReword") == 1 || !isBackDated())
        return;
    // Asked once per date: answers of this date already kept serve.
    CQRowset rs(DataSource());
    // The count covers requests whose session starts with this document's key and whose date is
    // the invoice's. The arg call adds only the escape clause; key and date are bound as values.
    // If the query fails, the check simply runs again.
    if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM FunctionStock WHERE SessionId LIKE ?%1 AND FinalDate = ?")
                    .arg(QLatin1String(kZQLikeEscape)),
                {ZQLikeStartsWith(StockRequestKey().toUpper()), storedDate(IDC_DOCDATE)})
        && rs.GetFieldValueInt(1) > 0)
        return;
    rs.Close();
    forgetStockRequests();
    ZQUi().MessageBox(this, ZQRes("CHECKSTOCK_BACKDATE"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    CheckStockAtDocDate();
}

// Works in two passes: the first requests a balance once per distinct item, the second compares
// those balances with what the lines need at each place. Shortages are collected into one message;
// nothing on the invoice is changed or blocked here.
void CBILLFrmBilling::CheckStockAtDocDate()
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const ZQDocSettings settings = lineSettings();
    const bool byShelf = companyOption("IsItemRemainQty") == 1;
    // One request for the items of every line, at the document date.
    QSet<QString> asked;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString item = m_grid->GetData(ColItem, r).trimmed();
        // Blank lines and the item "." are passed over. Without a warehouse restriction, only
        // lines marked 1 in ShStockProcess lead to a request.
        if (item.isEmpty() || item == QLatin1String(".")
            || (app.ItemWarehouseRestriction == 0 && m_grid->GetShadowData(ShStockProcess, r).toInt() != 1))
            continue;
        const int type = ZQItemDocInt(ds, item, "StockType");
        if (type == 1 || type == 7 || asked.contains(item))
            continue;
        asked.insert(item);
        // A timeout ends the whole check without a message, since a comparison with an unfinished
        // balance would mislead.
        if (RequestStockBalanceCalc(ds, StockRequestKey(), GetDlgItemText(IDC_DOCDATE), item, settings)
            == ZQStockRequestResult::TimedOut)
            return;
    }
    if (asked.isEmpty())
        return;
    // Each item is compared per warehouse (and shelf): every place its lines take from.
    QStringList lines;
    QSet<QString> compared;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString item = m_grid->GetData(ColItem, r).trimmed();
        if (!asked.contains(item))
            continue;
        const QString wh = lineCode(ColWH, r), shelf = lineCode(ColShelf, r);
        // Tabs keep the parts of the key apart, so that item "A1" in "2" differs from item "A" in
        // "12". The shelf belongs to the key only when stock is compared by shelf.
        const QString place = item + QLatin1Char('\t') + wh + (byShelf ? QLatin1Char('\t') + shelf : QString());
        if (compared.contains(place))
            continue;
        compared.insert(place);
        double needed = 0;
        QString unit;
        // Starting at r is enough: an earlier line of the same place would have put it into
        // compared already. With 3 and 4 of an item in one warehouse and 5 in another, all in the
        // base unit, the sums are 7 and 5, each compared once.
        for (int k = r; k < m_grid->GetRecordCount(); ++k) {
            if (m_grid->GetData(ColItem, k).trimmed() != item || lineCode(ColWH, k) != wh || (byShelf && lineCode(ColShelf, k) != shelf))
                continue;
            // Lines with an open order add nothing to the need.
            if (hasOpenOrder(k))
                continue;
            unit = lineCode(ColUnit, k);
            needed += ConvertToBaseUnitQty(ds, item, unit, cell(ColQty, k), app.QtyPoint);
        }
        const double stock = GetItemStockQty(ds, item, wh, byShelf ? shelf : QString(), StockRequestKey(),
                                             GetDlgItemText(IDC_DOCDATE), settings);
        // Stock equal to the need is enough; only less is reported.
        if (stock < needed) {
            const QString unitName = GetUnitName(ds, unit);
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                         .arg(ZQRes("ITEMCODE"), item, ZQRes("STOCK_NOT_ENOUGHLIST"), ZQRes("OPENED_ITEM"),
                              QString::number(needed, 'f', 2), unitName, ZQRes("BALANCE"), QString::number(stock, 'f', 2), unitName);
        }
    }
    if (!lines.isEmpty())
        ZQUi().MessageBox(this, lines.join(QLatin1Char('\n')), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
}

void CBILLFrmBilling::EditLineOtherDetails(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    // A line without a department of its own offers the header's; a remark may give the quantity.
    CBILLDlgLineOther dlg(this);
    dlg.m_OldQty = cell(ColQty, row);
    // The flag is saved and put back rather than cleared, so a caller that had already raised it
    // finds it unchanged. It is restored before the remark's formula and the totals are worked
    // out.
    const bool was = m_entering;
    m_entering = true;
    ZQEditLineOther(dlg, *m_grid, row, ColItem, ColName,
                    {ShDesc, ShProject, ShAllocate, ShSORefNo, ShDepart, ShColor, ShSize, ShStyle, ShTypeCode, ShFormat, ShCategory,
                     ShGroup, ShBrand, ShPORefNo, ShNetAmount, ShHomeAmount, ShTransport},
                    ZQApp().AmountPoint, listCode(IDC_DEPART));
    m_entering = was;
    ApplyQuantityFormula(m_grid->GetShadowData(ShDesc, row), row);
    RecalcBillTotals();
}

// Returns 1 only when the dialog reports through IsSplitDone that the split is already done, in
// which case the grid is left alone. A bad row, a blank item, a cancelled dialog and applied picks
// all return 0.
int CBILLFrmBilling::ShowLineStockBalance(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return 0;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item.isEmpty())
        return 0;
    CMyDlgShowBalance dlg(this);
    dlg.WHCode = lineCode(ColWH, row);
    dlg.ShelfCode = lineCode(ColShelf, row);
    dlg.UnitCode = lineCode(ColUnit, row);
    dlg.NeedQty = m_grid->GetData(ColQty, row);
    dlg.ItemCode = item;
    dlg.DisplayDate = GetDlgItemText(IDC_DOCDATE);
    dlg.RequestKey = StockRequestKey();
    if (ZQUi().DoModal(&dlg) != IDOK)
        return 0;
    if (dlg.IsSplitDone != 0)
        return 1;
    // The rows ticked: the first takes this line, each further one a new line.
    bool first = true;
    m_entering = true;
    for (const _SELSTOCK_ITEM& pick : std::as_const(dlg.PickList)) {
        const int at = first ? row : m_grid->GetRecordCount();
        // The first pick takes over the selected line, and its old quantity is cleared because it
        // was entered for the former place.
        if (first)
            m_grid->SetData(QString(), ColQty, at);
        m_grid->SetData(pick.ItemCode, ColItem, at);
        m_grid->SetData(GetItemName(pick.ItemCode), ColName, at);
        m_grid->SetData(pick.WHCode, ColWH, at);
        // A balance kept by warehouse names no shelf: the line keeps its own.
        if (!pick.ShelfCode.isEmpty() || !first)
            m_grid->SetData(pick.ShelfCode, ColShelf, at);
        m_grid->SetData(pick.UnitCode, ColUnit, at);
        if (!first)
            m_grid->AppendRow();
        first = false;
    }
    m_entering = false;
    m_grid->Redraw();
    return 0;
}
