// The sales order's keys and function-key menu, the other-sums popup, the
// item finders of the grid, the line details and other details dialogs, and
// the small handlers of the bill discount, tax amount and transport charge.

#include "CBILLFrmSaleOrder.h"
#include "ZQFormFields.h"

#include "CBComboPopup.h"
#include "CBILLDlgCancelHoldBill.h"
#include "CBILLDlgLineOther.h"
#include "CBILLDlgSaleOrderOther.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CZQSWinApp.h"
#include "ZQBillTax.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPriceLookup.h"
#include "ZQStockRequest.h"
#include "ZQSaleDialogs.h"
#include "ZQSaleLines.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>

namespace {

// The function-key menu: text key and function, in the menu's order.
struct MenuEntry {
    // Text key handed to ZQRes each time the menu is built, so the table itself holds no shown
    // text.
    const char* key;
    CBILLFrmSaleOrder::Function function;
};
using Fn = CBILLFrmSaleOrder::Function;
// Each function stands here once. FunctionMenuTexts searches the whole table for each function it
// is given, so a second row for the same function would add surplus texts and shift the later ones
// away from their functions. CancelByKey and ItemList are reached by keys alone and have no row
// here.
const MenuEntry kMenu[] = {
    {"F5_EDESCRIPTION", Fn::OtherDetails},   {"F8_HOLDBILL", Fn::Hold},          {"F9_SELECTHOLDBILL", Fn::Recall},
    {"F12_CHECK_DOCUMENT", Fn::Route},       {"SHIFT_F2_ITEM", Fn::LineDetails}, {"SHIFT_F3_ITEM", Fn::SaleHistory},
    {"SHIFT_F5", Fn::Confirm},               {"SHIFT_F7_DEPOSIT", Fn::Deposit},  {"F8_OPPOSITEUNIT", Fn::ParallelUnit},
    {"BILL_SHIFT_F12", Fn::PriceList},       {"CTRL_F2_GETSTOCK", Fn::StockBalance}, {"CTRL_F3_QUOTATION", Fn::Quotations},
    {"CTRL_F5", Fn::CancelByMenu},           {"CTRL_F6_ITEM", Fn::PriceCheck},   {"CTRL_7", Fn::GroupPlace},
    {"CTRL_8", Fn::OneWarehouse},            {"CTRL_F9_CANCELHOLD", Fn::CancelHolds}, {"CTRL_F12", Fn::ItemReceipts},
    {"CTRLA_CANCELCREDIT", Fn::NoCreditWarning}, {"HOME_CHECKSTOCK", Fn::StockBack},
};

} // namespace

// --- the function-key menu -------------------------------------------------------------------------------

QList<CBILLFrmSaleOrder::Function> CBILLFrmSaleOrder::FunctionMenu() const
{
    // The deposit entry is offered only where deposits are taken: with
    // reservations, while the company takes deposits with them. A sale takes
    // none, so its menu does not offer what would do nothing.
    const bool deposits = m_kind.status == 1 && companyOption("IsDepositCheck") == 1;
    // The order of this list is what a chosen menu index is later translated with, so entries may
    // be left out here but must not be sorted differently from their texts.
    QList<Function> out;
    for (const MenuEntry& e : kMenu)
        if (e.function != Fn::Deposit || deposits)
            out << e.function;
    return out;
}

QStringList CBILLFrmSaleOrder::FunctionMenuTexts() const
{
    // The texts follow FunctionMenu's list, not the table directly, so text n and function n
    // belong together even when the deposit entry is left out.
    QStringList out;
    for (Function f : FunctionMenu())
        for (const MenuEntry& e : kMenu)
            if (e.function == f)
                out << ZQRes(e.key);
    return out;
}

// Returns the index chosen, or -1 when the popup is closed without OK. The function has already
// run by the time the index is returned.
int CBILLFrmSaleOrder::ShowFunctionKeyMenu(const QPoint& at)
{
    const QList<Function> entries = FunctionMenu();
    // The popup is moved left by 200 and up by 17 for each entry plus one more, so its height
    // follows the number of entries. Without the deposit there are 19 entries, which gives 17 * 20
    // = 340 up.
    CBComboPopup popup(at - QPoint(200, 17 * (int(entries.size()) + 1)), this);
    popup.SetOption(QStringLiteral("Menu,X,250"), FunctionMenuTexts());
    if (ZQUi().DoModal(&popup) != IDOK)
        return -1;
    // The index counts within the menu as shown, so it is looked up in entries and not in kMenu.
    // Without the deposit, index 7 is ParallelUnit, while row 7 of the table is Deposit. The range
    // test also covers a popup closed with nothing selected.
    const int chosen = popup.GetSelIndex();
    if (chosen >= 0 && chosen < entries.size())
        RunFunction(entries.at(chosen));
    return chosen;
}

int CBILLFrmSaleOrder::ShowOtherMenu(const QPoint& at)
{
    CBComboPopup popup(at - QPoint(150, 17 * 2), this);
    // The tests on the chosen index below depend on the order of these two texts: 0 is the
    // document route, 1 the other sums.
    popup.SetOption(QStringLiteral("Menu,X,150"), {ZQRes("SHOW_ROUTE_DOC"), ZQRes("SHOW_TOP_NUMBER_OTHER")});
    if (ZQUi().DoModal(&popup) != IDOK)
        return -1;
    const int chosen = popup.GetSelIndex();
    if (chosen == 0) {
        ShowDocMovement();
    } else if (chosen == 1) {
        // The sums are fetched when the entry is chosen, so the list shows the bill as it stands
        // at that moment. In each row the caret parts the name from the amount, matching the two
        // columns declared in the list's option string.
        const QList<QPair<QString, double>> sums = OtherSums();
        QStringList rows;
        for (const auto& [key, value] : sums)
            rows << QStringLiteral("%1 ^%2").arg(ZQRes(key), MoneyType(value, ZQApp().AmountPoint));
        CBComboPopup list(at - QPoint(300, 17 * int(sums.size())), this);
        list.SetOption(QStringLiteral("%1,X,150^%2,X,100").arg(ZQRes("LIST"), ZQRes("OTHER_SUM")), rows);
        // The second popup is for reading: its answer is not looked at, and the method still
        // returns 1 however the list is closed.
        ZQUi().DoModal(&list);
    }
    return chosen;
}

// --- keys ------------------------------------------------------------------------------------------------

void CBILLFrmSaleOrder::keyPressEvent(QKeyEvent* e)
{
    // HandleKey's answer decides who owns the key. True accepts the event and ends it here, false
    // passes it to the base form, even if HandleKey has already done some work for it.
    if (HandleKey(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

void CBILLFrmSaleOrder::contextMenuEvent(QContextMenuEvent* e) { ShowFunctionKeyMenu(e->globalPos()); }

// True means the key is used up, which includes combinations that do nothing, such as F2 without a
// modifier. False leaves the key to the base form. Where a case tests Shift before Ctrl, as for F2
// and F8, holding both gives the Shift function.
bool CBILLFrmSaleOrder::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Ctrl+Enter leaves the contact field for the first grid line. The focus may sit on a
        // child widget inside the contact control, so its descendants count as well. Anywhere else
        // Enter goes on to the base form.
        QWidget* focus = QApplication::focusWidget();
        const QWidget* contact = GetDlgItem(IDC_CONTACT);
        if (!ctrl || !focus || !contact || (focus != contact && !contact->isAncestorOf(focus)))
            return false;
        m_grid->setFocus();
        m_grid->Select(ColItem, 0);
        return true;
    }
    case Qt::Key_PageDown:
        m_grid->setFocus();
        m_grid->Select(ColItem, 0);
        return true;
    case Qt::Key_PageUp:
        if (ctrl)
            RunFunction(Fn::ItemList);
        else
            GotoDlgCtrl(IDC_CONTACT);
        return true;
    case Qt::Key_Home:
        // The stock check needs both settings: IsNoStockReword at 0 and an item and warehouse
        // restriction in force. Otherwise a plain Home tells the user that the key checks nothing,
        // while Home with a modifier stays silent. The key is used up in each of these cases.
        if (companyOption("IsNoStockReword") == 0 && ZQApp().ItemWarehouseRestriction != 0)
            OnCheckStockBack();
        else if (modifiers == Qt::NoModifier)
            ZQFormFields::TellHomeKeyChecksNoStock();
        return true;
    case Qt::Key_P:
    case Qt::Key_F1:
        if (!ctrl)
            return false;
        RunFunction(Fn::PriceCheck);
        return true;
    case Qt::Key_A:
    case Qt::Key_1:
        // Ctrl+A and Ctrl with the 1 of the numeric keypad both silence the credit warning. The 1
        // of the main key row lacks KeypadModifier and is passed on.
        if (!ctrl || (key == Qt::Key_1 && !(modifiers & Qt::KeypadModifier)))
            return false;
        RunFunction(Fn::NoCreditWarning);
        return true;
    case Qt::Key_F2:
        if (shift)
            RunFunction(Fn::LineDetails);
        else if (ctrl)
            RunFunction(Fn::StockBalance);
        return true;
    case Qt::Key_F3:
        if (ctrl)
            RunFunction(Fn::Quotations);
        if (shift)
            RunFunction(Fn::SaleHistory);
        return true;
    case Qt::Key_F5:
        // Without a document number F5 does nothing in any combination, yet the key is still used
        // up.
        if (m_number->GetData().trimmed().isEmpty())
            return true;
        if (ctrl && !IsNewRecord())
            RunFunction(Fn::CancelByKey);
        else if (shift)
            RunFunction(Fn::Confirm);
        else
            RunFunction(Fn::OtherDetails);
        return true;
    case Qt::Key_F6:
        // The price check, then the base form's own handling of the key.
        RunFunction(Fn::PriceCheck);
        return false;
    case Qt::Key_F7:
        // Shift+F7 asks a reservation's deposit; a sale takes none.
        if (ctrl)
            RunFunction(Fn::GroupPlace);
        return true;
    case Qt::Key_F8:
        // Shift is tested first, then Ctrl, and the plain key holds the bill.
        RunFunction(shift ? Fn::ParallelUnit : ctrl ? Fn::OneWarehouse : Fn::Hold);
        return true;
    case Qt::Key_F9:
        RunFunction(ctrl ? Fn::CancelHolds : Fn::Recall);
        return true;
    case Qt::Key_F12:
        if (ctrl)
            RunFunction(Fn::ItemReceipts);
        RunFunction(shift ? Fn::PriceList : Fn::Route);
        return true;
    default: return false;
    }
}

// Runs a function for both the menu and the keys, so each case checks for itself what it needs of
// the selected line. The grid may have no selected row: lineItem is then empty, and the cases that
// edit a line must test it, test onLine or rely on a callee that checks the row.
void CBILLFrmSaleOrder::RunFunction(Function function)
{
    const int row = m_grid->GetSelectRow();
    const bool onLine = row >= 0 && row < m_grid->GetRecordCount();
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    const QString lineItem = onLine ? m_grid->GetData(ColItem, row).trimmed() : QString();
    switch (function) {
    case Fn::OtherDetails: EditOtherDetails(); break;
    case Fn::Hold: HoldBill(); break;
    case Fn::Recall: RecallHoldBill(); break;
    case Fn::Route: ShowDocMovement(); break;
    case Fn::LineDetails:
        if (!lineItem.isEmpty())
            EditLineOtherDetails(row);
        break;
    case Fn::SaleHistory: ZQShowSaleHistory(this, customer, lineItem, GetDlgItemText(IDC_DOCDATE)); break;
    case Fn::Confirm:
        // Confirming is a company option. With BillConfirm at 0 the user is told so and the
        // document is left alone.
        if (companyOption("BillConfirm") == 0)
            ZQUi().MessageBox(this, ZQRes("NOT_CONFIRM_NO"), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        else
            ConfirmDocument(QStringLiteral("ZQSaleOrder"), m_number->GetData().trimmed(), QStringLiteral("DocNo"));
        break;
    case Fn::Deposit: {
        // The deposit is the reservation's (a sale takes none): its form answers the key.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F7, Qt::ShiftModifier);
        keyPressEvent(&key);
        break;
    }
    case Fn::ParallelUnit: {
        // The flag keeps onGridNotify from treating the cells filled by the dialog as typed input.
        // It is set back to false outright and not to a former value, so this case must not run
        // while another method is holding the flag.
        m_entering = true;
        const ZQParallelAnswer answer = ZQAskSaleParallelUnit(
            *this, *m_grid, row, {ColItem, ColUnit, ColQty, ColPrice, ColAmount, ShOppUnit, ShOppQty, ShOppPrice2});
        m_entering = false;
        // RecomputeLine takes the column that changed. A line answered by amount is worked out
        // from ColAmount, any other answer from ColUnit. None leaves the line as it was.
        if (answer != ZQParallelAnswer::None)
            RecomputeLine(row, answer == ZQParallelAnswer::ByAmount ? int(ColAmount) : int(ColUnit));
        break;
    }
    case Fn::PriceList: ZQShowPriceInquiry(this); break;
    case Fn::StockBalance:
        if (onLine)
            ShowStockBalance(m_grid->GetSelectCol(), row);
        break;
    case Fn::Quotations: ImportQuotations(); break;
    case Fn::CancelByKey:
    case Fn::CancelByMenu: cancelOrder(function == Fn::CancelByKey); break;
    case Fn::PriceCheck: {
        m_entering = true;
        const bool priced = ZQCheckSaleLinePrice(this, *m_grid, row, {ColItem, ColUnit, ColQty, ColPrice},
                                                 GetDlgItemText(IDC_DOCDATE), GetDlgItemText(IDC_ARCODE).trimmed(), taxType());
        m_entering = false;
        // The new price was written with the grid's events ignored, so the amounts and totals that
        // hang on it are brought up to date here.
        if (priced)
            RecomputeLine(row, ColPrice);
        break;
    }
    case Fn::GroupPlace: AskAutoWHShelf(DefaultWH, DefaultShelf); break;
    case Fn::OneWarehouse: {
        // Nothing is changed unless the user agrees and the first line holds an item, since that
        // line's warehouse is the one given to the others.
        if (ZQUi().MessageBox(this, ZQRes("DEFAULT_WH"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES
            || m_grid->GetRecordCount() == 0 || m_grid->GetData(ColItem, 0).trimmed().isEmpty())
            break;
        const QString first = lineCode(ColWH, 0);
        for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
            // The values are set up anew for each line, so what the check does with them for one
            // line cannot reach the next. The warehouse starts from the first line's, the shelf
            // from the line's own.
            QString wh = first, shelf = lineCode(ColShelf, r);
            double qty = cell(ColQty, r);
            if (!CheckStockLocation(m_grid->GetData(ColItem, r).trimmed(), wh, shelf, lineCode(ColUnit, r), qty))
                continue;
            // A line refused by the check is skipped and keeps its place. For the others warehouse
            // and shelf are written together under the flag, so the new warehouse is not judged
            // with the old shelf by onCellCommitted.
            m_entering = true;
            m_grid->SetData(wh, ColWH, r);
            m_grid->SetData(shelf, ColShelf, r);
            m_entering = false;
        }
        m_grid->Redraw();
        break;
    }
    case Fn::CancelHolds: {
        CBILLDlgCancelHoldBill dlg(this);
        dlg.DoModal();
        break;
    }
    case Fn::ItemReceipts: ZQShowItemReceipts(this, lineItem, GetDlgItemText(IDC_DOCDATE)); break;
    case Fn::NoCreditWarning: CreditWarning = 0; break;
    case Fn::StockBack: OnCheckStockBack(); break;
    case Fn::ItemList:
        ShowItemList(m_grid, ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount, 8, customer,
                     GetDlgItemText(IDC_DOCDATE), taxType(), -1, false);
        // The item list may have filled several lines, so each one is worked out again and not
        // just the selected one. RecomputeLine ends in RecomputeTotals, so the totals are right
        // after the last line.
        for (int r = 0; r < m_grid->GetRecordCount(); ++r)
            RecomputeLine(r, ColItem);
        break;
    }
}

// Both ways of cancelling end at the last test, which lets through an order with LoadedConfirm 0
// that CanCancelOrder accepts. An order never saved, or one with LoadedBillStatus 1, is turned
// away at the start.
void CBILLFrmSaleOrder::cancelOrder(bool byKey)
{
    if (IsNewRecord() || LoadedBillStatus == 1) {
        ZQUi().MessageBox(this, ZQRes("CANNOT_CANCEL"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    if (LoadedConfirm == 1) {
        // Looks for invoice lines that refer to this order and are not cancelled. The count only
        // decides whether the message appears: if the query fails, no message is shown, and the
        // confirmed order still stays as it is.
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQArInvoiceSub WHERE SORefNo = ? AND TransState = 0 AND IsCancel = 0"),
                    {CurrentKey()})
            && !rs.IsEOF() && rs.GetFieldValueInt(1) > 0)
            ZQUi().MessageBox(this, ZQRes("CANNOT_CANCEL"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        // A confirmed order is not cancelled here.
        if (!byKey)
            return;
    }
    if (byKey && IsPeriodClosed(DataSource(), storedDate(IDC_DOCDATE), false)) {
        GotoDlgCtrl(IDC_DOCDATE);
        return;
    }
    if (LoadedConfirm == 0 && CanCancelOrder())
        CancelDocument(QStringLiteral("ZQSaleOrder"), CurrentKey());
}

// --- dialogs ---------------------------------------------------------------------------------------------

void CBILLFrmSaleOrder::EditOtherDetails()
{
    // The dialog works on copies. The fields go in before DoModal and come back after OK, so
    // closing it any other way leaves the order untouched. A field added to the dialog needs a
    // line in both lists.
    CBILLDlgSaleOrderOther dlg(this);
    dlg.m_Remark = MyDescription;
    dlg.m_OwnReceive = OwnReceive;
    dlg.m_CarLicense = CarLicense;
    dlg.m_BillGroup = BillGroup;
    dlg.m_DeliveryAddr = DeliveryAddr;
    dlg.m_TimeTransport = TimeTransport;
    // The customer goes in for the dialog's use and is not copied back, so the header stays the
    // one place where it is changed.
    dlg.m_ArCode = GetDlgItemText(IDC_ARCODE).trimmed();
    dlg.m_RefDocNo = PORefNo;
    dlg.m_ProjectCode = ProjectCode;
    dlg.m_AllocateCode = AllocateCode;
    if (dlg.DoModal() != IDOK)
        return;
    MyDescription = dlg.m_Remark;
    OwnReceive = dlg.m_OwnReceive;
    CarLicense = dlg.m_CarLicense;
    BillGroup = dlg.m_BillGroup;
    DeliveryAddr = dlg.m_DeliveryAddr;
    TimeTransport = dlg.m_TimeTransport;
    PORefNo = dlg.m_RefDocNo;
    ProjectCode = dlg.m_ProjectCode;
    AllocateCode = dlg.m_AllocateCode;
}

void CBILLFrmSaleOrder::EditLineOtherDetails(int row)
{
    // A line without a department of its own offers the header's; the totals follow either way.
    CBILLDlgSaleOrderLineOther dlg(this);
    // The former value is kept because the caller may already hold the flag; setting it to false
    // here would let events through in the middle of the caller's work.
    const bool was = m_entering;
    m_entering = true;
    ZQEditLineOther(dlg, *m_grid, row, ColItem, ColName,
                    {ShDesc, ShProject, ShAllocate, ShRefDocNo, ShDepart, ShColor, ShSize, ShStyle, ShTypeCode, ShFormat, ShCategory,
                     ShGroup, ShBrand, ShPORefDocNo, ShNetAmount, ShHomeAmount, ShTransport},
                    ZQApp().AmountPoint, listCode(IDC_DEPART));
    m_entering = was;
    // The line's transport charge is among the columns handed to the dialog, and RecomputeTotals
    // multiplies it by the quantity. The grid's events were ignored meanwhile, so the sums must be
    // asked for here.
    RecomputeTotals();
}

void CBILLFrmSaleOrder::OnLineCommand(int row)
{
    CZQSWinApp& app = ZQApp();
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item.isEmpty())
        return;
    EditLineOtherDetails(row);
    // A missing warehouse is accepted for a remark line ("."), for item type 1 and where
    // StockLocationMode is 1. Other lines bring the message, and the dialog opens again.
    if (lineCode(ColWH, row).isEmpty() && item != QLatin1String(".") && m_grid->GetShadowData(ShItemType, row).toInt() != 1
        && app.StockLocationMode != 1) {
        ZQUi().MessageBox(this, QStringLiteral("%1  %2  %3").arg(ZQRes("ITEMCODE"), item, ZQRes("NOT_SET_WHCODE")), ZQUiCaption(),
                          MB_OK | MB_ICONEXCLAMATION);
        EditLineOtherDetails(row);
        return;
    }
    MarkerStockCheck(row);
}

void CBILLFrmSaleOrder::OnGridLookup(int col, int row, Qt::KeyboardModifiers mods)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    // Only the item column has a finder here. In another column the cell is just selected.
    if (col != ColItem) {
        m_grid->Select(col, row);
        return;
    }
    // The items chosen in a finder: the first takes the line, each further one a new line.
    QStringList codes;
    const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
    // Shift alone opens the finder that can return several items. The other combinations browse a
    // list that yields one code at most, Ctrl+Shift with a different list configuration. If
    // nothing is chosen, codes stays empty and the grid is not changed.
    if (shift && !ctrl) {
        for (const auto& item : ZQFindGoodsItems(this, ds))
            codes << item.first;
    } else {
        CQRowset rs(ds);
        CExQList list(this);
        list.SetDataFolder(app.GetDataFolder());
        if (list.Browse2(rs, ctrl && shift ? QStringLiteral("ItemTransConfig2") : QStringLiteral("ItemTransConfig"),
                         m_grid->GetControlData())
            && !rs.IsEOF())
            codes << rs.GetFieldValue("Code").trimmed();
    }
    int at = row;
    for (const QString& code : std::as_const(codes)) {
        const bool was = m_entering;
        m_entering = true;
        if (at >= m_grid->GetRecordCount())
            m_grid->AppendRow();
        // The cell being edited has its own text, so the first code is put into the open editor as
        // well as the grid. Without that the editor would still hold what was typed before.
        if (at == row && m_grid->ActiveEditor())
            m_grid->SetControlData(code);
        m_grid->SetData(code, ColItem, at);
        m_grid->SetData(QString::number(comboIndex(IDC_SENDCOND)), ColSend, at);
        m_entering = was;
        // A code that SetItem refuses does not move the position on, so the next code chosen is
        // written over it on the same line.
        if (!SetItem(at))
            continue;
        double price = cell(ColPrice, at);
        // The cost check is made on the price in home currency: with a rate of 35, a price of
        // 10.00 is compared as 350.00. Without a currency or a rate the price is taken as it is.
        if (!listCode(IDC_CURRENCY).isEmpty() && exchangeRate() > 0)
            price = ZQRound(price * exchangeRate(), app.PricePoint);
        if (companyOption("PriceWarning") == 1 && price != 0
            && GetItemUnitCost(ds, code, lineCode(ColUnit, at), price, lineCode(ColWH, at), ZQAppDocSettings()))
            ZQUi().MessageBox(this, ZQRes("SET_SALE_LOW_COST"), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        if (m_grid->GetShadowData(ShItemType, at).toInt() == 7)
            ExplodeItemSet(at);
        RequestStockBalanceCalc(ds, StockSession(), GetDlgItemText(IDC_DOCDATE), code, ZQAppDocSettings());
        // Later codes go after the last line, counted only now because exploding a set can add
        // lines. With five lines and the finder opened on row 2, the first code takes row 2 and
        // the second row 5, which is appended on the next pass.
        at = m_grid->GetRecordCount();
    }
    m_grid->Redraw();
    if (row < m_grid->GetRecordCount())
        m_grid->Select(ColItem, row);
}

// --- header handlers -------------------------------------------------------------------------------------

void CBILLFrmSaleOrder::OnDocNoChange()
{
    const QString no = GetDlgItemText(IDC_DOCNO);
    // A number over 20 characters is refused with a message and cut: of 23 characters typed, the
    // first 20 stay.
    if (no.size() > 20) {
        refuseKey("DOCNO_MORE_LENG");
        SetDlgItemText(IDC_DOCNO, no.left(20));
    }
    QString wh, shelf;
    GetDocGroupLocation(m_number->GetDocGroup(), ConfigKey(), wh, shelf);
    // The group's place is taken as a pair. If either the warehouse or the shelf is missing, the
    // former defaults stay, so a warehouse is not combined with the shelf of another group.
    if (!wh.isEmpty() && !shelf.isEmpty()) {
        DefaultWH = wh;
        DefaultShelf = shelf;
    }
}

// Works from the amount typed, where ComputeBillTax works from the word. IDC_DISCOUNT is read and
// not written, so the user's own text stays in the field while the tax, the total and the net are
// renewed.
void CBILLFrmSaleOrder::OnBillDiscountChange()
{
    const int digits = ZQApp().AmountPoint;
    _BILLTAX_DATA d;
    d.Clear();
    d.CalcMode = BILLTAX_FROM_DISCOUNT;
    d.TaxType = taxType();
    d.ItemAmount = fieldNumber(IDC_SUMITEM);
    d.TaxRate = fieldNumber(IDC_TAXRATE);
    d.DiscountAmount = fieldNumber(IDC_DISCOUNT);
    // A typed amount becomes the bill's word, as on the quotation and the
    // invoice: the totals are made again from the word at every line change
    // and at the save, which would otherwise drop the discount typed.
    DiscountWord = d.DiscountAmount <= 0 ? QString() : MoneyType(d.DiscountAmount, digits).remove(QLatin1Char(','));
    BillTaxProcess(&d, digits);
    AfterDiscount = d.AfterDiscount;
    BillBeforeTax = d.BeforeTaxAmount;
    setNumber(IDC_TAXAMOUNT, d.TaxAmount);
    setNumber(IDC_TOTALTAX, d.TotalAmount);
    // Zero-rated and exempt goods stand outside the tax sum and are added at the end: a total of
    // 107.00 with 50.00 zero-rated and 20.00 exempt gives a net of 177.00.
    setNumber(IDC_NET, ZQRound(d.TotalAmount + ZeroTaxAmount + fieldNumber(IDC_EXEMPT), digits));
}

void CBILLFrmSaleOrder::OnTaxAmountChange()
{
    const int digits = ZQApp().AmountPoint;
    // The typed tax is kept as it is; the amount before tax and the total are fitted to it. This
    // lasts until the next ComputeBillTax, which writes the tax field from the rate again.
    const ZQSaleTypedTax t = ZQSaleTaxTyped(taxType(), BillBeforeTax, fieldNumber(IDC_TAXAMOUNT), fieldNumber(IDC_TOTALTAX), digits);
    BillBeforeTax = t.beforeTax;
    setNumber(IDC_TOTALTAX, t.total);
    setNumber(IDC_NET, ZQRound(t.total + ZeroTaxAmount + fieldNumber(IDC_EXEMPT), digits));
}

void CBILLFrmSaleOrder::OnBillDiscountButton()
{
    const double goods = fieldNumber(IDC_SUMITEM);
    // With no taxable goods there is nothing to discount, so the question is not asked. The answer
    // arrives in DiscountWord, which ComputeBillTax then reads; the discount field gets the focus
    // back either way.
    if (goods > 0 && ZQAskBillDiscount(*this, goods, IDC_DISCOUNT, DiscountWord, AfterDiscount))
        ComputeBillTax();
    GotoDlgCtrl(IDC_DISCOUNT);
}

// Takes the transport charge from the header field. RecomputeTotals instead adds it up from the
// lines and writes that field, so a charge typed here holds until the lines are next counted.
void CBILLFrmSaleOrder::OnTransportChange()
{
    const int digits = ZQApp().AmountPoint;
    ZeroTaxAmount = 0;
    const double transport = fieldNumber(IDC_TRANSPORT);
    double taxable = 0, exempt = 0, zero = 0;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        // amountClass must answer 0, 1 or 2, as it indexes this array directly: taxable, exempt
        // and zero-rated, in that order.
        double* sums[] = {&taxable, &exempt, &zero};
        *sums[amountClass(row)] += cell(ColAmount, row);
    }
    ZeroTaxAmount = ZQRound(zero, digits);
    // Transport is taxed with the goods: 1,000.00 of taxable lines and 50.00 of transport make
    // 1,050.00. ComputeBillTax reads this field, so it must be written before the call below,
    // which also replaces the net with one that includes discount and tax.
    setNumber(IDC_SUMITEM, ZQRound(taxable + transport, digits));
    setNumber(IDC_EXEMPT, exempt);
    setNumber(IDC_NET, ZQRound(taxable + transport + exempt + ZeroTaxAmount, digits));
    ComputeBillTax();
}
