// The purchase order's function keys, its function-key and totals menus, and
// the dialogs and finders they open: other details of the order and of a
// line, the bill discount, the parallel unit, the default warehouse and
// shelf, the purchase history of an item, the item finders of the grid and
// the documents that took the order.

#include "CPOFrmPurchaseOrder.h"
#include "ZQBuyingForm.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CLIBDlgDiscount.h"
#include "CMyDlgDocMovement.h"
#include "CMyDlgFindGoods.h"
#include "CMyDlgFindGoods2.h"
#include "CMyMultiSelect.h"
#include "CPODlgHistoryPurchase.h"
#include "CPODlgOtherDetailPO.h"
#include "CPODlgOtherDetailPOLine.h"
#include "CZQSWinApp.h"
#include "ZQBillTax.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDocSettings.h"
#include "ZQFormFields.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQStockRequest.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using PurchaseOrderForm = CPOFrmPurchaseOrder;

// The function-key menu: text key and command, in the menu's order.
const std::vector<ZQBuyingForm::MenuEntry> kMenu = {
    {"F12_CHECK_DOCUMENT", PurchaseOrderForm::CMD_MOVEMENT},      {"PO_SHIFT_F3", PurchaseOrderForm::CMD_ALL_APPROVALS},
    {"F8_OPPOSITEUNIT", PurchaseOrderForm::CMD_PARALLEL_UNIT},     {"CTRL_F3_APPROVE", PurchaseOrderForm::CMD_SELECT_APPROVALS},
    {"CTRL_7", PurchaseOrderForm::CMD_DEFAULT_WH},                 {"CTRL_8", PurchaseOrderForm::CMD_ONE_WAREHOUSE},
    {"HISTORY_PURCHASE", PurchaseOrderForm::CMD_HISTORY},
};

} // namespace

// --- menus -----------------------------------------------------------------------------------------

QStringList CPOFrmPurchaseOrder::FunctionMenuTexts() { return ZQBuyingForm::MenuTexts(kMenu); }

int CPOFrmPurchaseOrder::ShowFunctionKeyMenu(const QPoint& at)
{
    return ZQBuyingForm::RunMenu(this, at, kMenu, [this](int command) { return OnCommand(command); });
}

QList<QPair<QString, QString>> CPOFrmPurchaseOrder::TotalsLines() const
{
    const int d = ZQApp().AmountPoint;
    auto line = [d](const char* key, double value) { return qMakePair(ZQRes(key), MoneyType(value, d)); };
    const double exempt = fieldNumber(IDC_EXEMPT), total = fieldNumber(IDC_TOTALTAX);
    return {line("SUMOF_ITMEAMOUNT", fieldNumber(IDC_SUMITEM)), line("DISCOUNTAMOUNT", fieldNumber(IDC_DISCOUNT)),
            line("SUM_COUNT_DOWN", AfterDiscount),              line("SUM_MONEY_TAX", BeforeTax),
            line("SUM_TAX", fieldNumber(IDC_TAXAMOUNT)),        line("TOTAL_SUMTAX", total),
            line("SUM_MONEY_EX_TAX", exempt),                   line("AMOUNT_VATZERO", ZeroTaxAmount),
            line("TOTALS", exempt + total),                     line("SUM_OF_WTAX", SumOfWTax),
            line("NET_AMOUNT", fieldNumber(IDC_NET))};
}

int CPOFrmPurchaseOrder::ShowTotalsMenu(const QPoint& at)
{
    const int chosen = ZQPopupChoice(this, at, {ZQRes("SHOW_ROUTE_DOC"), ZQRes("SHOW_TOP_NUMBER_OTHER")});
    if (chosen == 0)
        ShowPOMovement();
    else if (chosen == 1)
        ZQPopupTotals(this, at, TotalsLines());
    return chosen;
}

void CPOFrmPurchaseOrder::contextMenuEvent(QContextMenuEvent* e) { ShowFunctionKeyMenu(e->globalPos()); }

// --- commands --------------------------------------------------------------------------------------

bool CPOFrmPurchaseOrder::HandlesViewCommand(quint32 id) const
{
    return ZQBuyingForm::IsViewCommand({CMD_FUNCTION_MENU, CMD_TOTALS_MENU, CMD_RECUR, CMD_MOVEMENT}, id)
        || ZQBuyingFormView::HandlesViewCommand(id);
}

bool CPOFrmPurchaseOrder::RunViewCommand(quint32 id)
{
    if (ZQBuyingForm::IsViewCommand({CMD_FUNCTION_MENU, CMD_TOTALS_MENU, CMD_RECUR, CMD_MOVEMENT}, id))
        return OnCommand(int(id));
    return ZQBuyingFormView::RunViewCommand(id);
}

bool CPOFrmPurchaseOrder::OnCommand(int id)
{
    const bool numbered = !GetDlgItemText(IDC_DOCNO).trimmed().isEmpty();
    switch (id) {
    case CMD_FUNCTION_MENU: ShowFunctionKeyMenu(QCursor::pos()); return true;
    case CMD_TOTALS_MENU: ShowTotalsMenu(QCursor::pos()); return true;
    case CMD_RECUR: BaseRecur(CMD_RECUR); return true;
    case CMD_CANCEL:
        if (numbered && !IsNewRecord() && CanCancelPurchaseOrder())
            CancelDocument(QStringLiteral("ZQPurchaseOrder"), CurrentKey());
        return true;
    case CMD_SELECT_APPROVALS: ImportApprovedRequests(true); return true;
    case CMD_ALL_APPROVALS: ImportApprovedRequests(false); return true;
    case CMD_CONFIRM:
        if (!numbered)
            return true;
        if (ZQApp().ZQOption[8] != 1)
            refuseKey("NOT_CONFIRM_NO");
        else
            ConfirmDocument(QStringLiteral("ZQPurchaseOrder"), GetDlgItemText(IDC_DOCNO).trimmed(), QStringLiteral("DocNo"));
        return true;
    case CMD_OTHER_DETAIL:
        if (numbered)
            EditOtherDetails();
        return true;
    case CMD_LINE_DETAIL: {
        const int row = m_grid->GetSelectRow();
        if (row >= 0 && row < m_grid->GetRecordCount() && !m_grid->GetData(ColItem, row).trimmed().isEmpty())
            ShowLineOtherDetail(row);
        return true;
    }
    case CMD_ONE_WAREHOUSE:
        // Every line into the first line's warehouse.
        if (ZQUi().MessageBox(this, ZQRes("DEFAULT_WH"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES
            && m_grid->GetRecordCount() > 0 && !m_grid->GetData(ColItem, 0).trimmed().isEmpty())
            for (int row = 1; row < m_grid->GetRecordCount(); ++row)
                m_grid->SetData(lineCode(ColWH, 0), ColWH, row);
        return true;
    case CMD_DEFAULT_WH: AskAutoWHShelf(DefaultWH, DefaultShelf); return true;
    case CMD_PARALLEL_UNIT: AskLineParallelUnit(m_grid->GetSelectRow()); return true;
    case CMD_HISTORY: ShowPurchaseHistory(); return true;
    case CMD_ITEM_LIST: ShowOrderItemList(); return true;
    case CMD_DISCOUNT: OnBillDiscountButton(); return true;
    case CMD_MOVEMENT: ShowPOMovement(); return true;
    default: return false;
    }
}

void CPOFrmPurchaseOrder::keyPressEvent(QKeyEvent* e)
{
    if (HandleKey(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

bool CPOFrmPurchaseOrder::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier, ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Ctrl+Enter from the number field goes to the first cell.
        QWidget* focus = QApplication::focusWidget();
        QWidget* number = m_number ? m_number->Edit() : nullptr;
        if (!ctrl || !focus || !number || (focus != number && !number->isAncestorOf(focus)))
            return false;
        m_grid->setFocus();
        m_grid->Select(ColItem, 0);
        return true;
    }
    case Qt::Key_PageUp:
        if (ctrl)
            OnCommand(CMD_ITEM_LIST);
        else
            GotoDlgCtrl(IDC_CONTACT);
        return true;
    case Qt::Key_PageDown:
        m_grid->setFocus();
        m_grid->Select(ColItem, 0);
        return true;
    case Qt::Key_F2:
        if (shift)
            OnCommand(CMD_LINE_DETAIL);
        return true;
    case Qt::Key_F3:
        if (ctrl || shift)
            OnCommand(ctrl ? CMD_SELECT_APPROVALS : CMD_ALL_APPROVALS);
        return true;
    case Qt::Key_F5:
        OnCommand(ctrl ? CMD_CANCEL : shift ? CMD_CONFIRM : CMD_OTHER_DETAIL);
        return true;
    case Qt::Key_F7:
        if (ctrl)
            OnCommand(CMD_DEFAULT_WH);
        return true;
    case Qt::Key_F8:
        if (ctrl || shift)
            OnCommand(ctrl ? CMD_ONE_WAREHOUSE : CMD_PARALLEL_UNIT);
        return true;
    case Qt::Key_F12: OnCommand(ctrl ? CMD_HISTORY : CMD_MOVEMENT); return true;
    default: return false;
    }
}

// --- dialogs ---------------------------------------------------------------------------------------

int CPOFrmPurchaseOrder::EditOtherDetails()
{
    CPODlgOtherDetailPO dlg(this);
    dlg.m_Remark = Remark;
    dlg.m_BillGroup = BillGroup;
    dlg.m_OrderToCode = OrderToArCode;
    if (dlg.DoModal() != IDOK)
        return 0;
    Remark = dlg.m_Remark;
    BillGroup = dlg.m_BillGroup;
    OrderToArCode = dlg.m_OrderToCode;
    return 1;
}

int CPOFrmPurchaseOrder::ShowLineOtherDetail(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return 0;
    const CZQSWinApp& app = ZQApp();
    auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
    CPODlgOtherDetailPOLine dlg(this);
    detailsToDialog(dlg, row);
    dlg.m_HomeAmount = MoneyValue(sh(ShHomeAmount), 9);
    dlg.m_RefNo = sh(ShRefDocNo);
    if (dlg.DoModal() != IDOK)
        return 0;
    detailsFromDialog(dlg, row);
    const std::pair<int, QString> back[] = {{ShNetAmount, MoneyType(dlg.m_NetAmount, app.AmountPoint)},
                                            {ShHomeAmount, QString::number(dlg.m_HomeAmount, 'f', 9)},
                                            {ShRefDocNo, dlg.m_RefNo}};
    for (const auto& [shadow, value] : back)
        m_grid->SetShadowData(value, shadow, row);
    return 1;
}

// The row's command icon: its details, again while a stock line has no warehouse.
void CPOFrmPurchaseOrder::OnLineCommand(int row)
{
    lineDetailsUntilPlaced(row, [this](int r) { return ShowLineOtherDetail(r); });
}

void CPOFrmPurchaseOrder::AskLineParallelUnit(int row)
{
    m_entering = true;
    const bool changed = ZQBuyingForm::AskLineParallelUnit(*this, *m_grid, row, ColItem, ColUnit, ColQty, ShOppUnit, ShOppQty);
    m_entering = false;
    if (changed)
        RecalcLine(row, ColQty);
}

void CPOFrmPurchaseOrder::ShowPurchaseHistory()
{
    const int row = m_grid->GetSelectRow();
    const QString item = row >= 0 && row < m_grid->GetRecordCount() ? m_grid->GetData(ColItem, row).trimmed() : QString();
    if (item.isEmpty()) {
        refuseKey("SET_CURSER_ITEM");
        m_grid->Select(ColItem, 0);
        return;
    }
    CPODlgHistoryPurchase dlg(this);
    dlg.m_ApCode = GetDlgItemText(IDC_SUPPLIER).trimmed();
    dlg.m_ItemCode = item;
    dlg.DoModal();
}

void CPOFrmPurchaseOrder::ShowOrderItemList()
{
    showItemList([this](int r) { RecalcLine(r, ColItem); });
}

void CPOFrmPurchaseOrder::ShowPOMovement()
{
    const QString no = GetDlgItemText(IDC_DOCNO).trimmed();
    auto text = [](const char* key) { return ZQQuote(ZQRes(key)); };
    // Receipts and purchases that took the order (by their header's kind), then its voids.
    const QString lines = QStringLiteral(
        "SELECT s.RowOrder, s.DocDate, s.DocNo, %1 AS BillDesc, s.ItemCode, s.ItemName, u.Name AS UnitName, s.Qty"
        " FROM ZQApInvoiceSub s JOIN ZQApInvoice h ON h.DocNo = s.DocNo LEFT JOIN ZQItemUnit u ON u.Code = s.UnitCode"
        " WHERE s.PORefNo = %2 AND s.TransState = 0 AND s.IsCancel = 0 AND h.GRIRBillStatus = %3");
    const QString sql =
        lines.arg(text("NO_PURCHASE"), ZQQuote(no), QStringLiteral("0")) + QStringLiteral(" UNION ALL ")
        + lines.arg(text("PO_GOODS_RECEIVE"), ZQQuote(no), QStringLiteral("1"))
        + QStringLiteral(" UNION ALL SELECT v.RowOrder, v.DocDate, v.DocNo, %1 AS BillDesc, v.ItemCode, %3 AS ItemName,"
                         " u.Name AS UnitName, v.VoidQty AS Qty FROM zqpovoidsub v LEFT JOIN ZQItem i ON i.Code = v.ItemCode"
                         " LEFT JOIN ZQItemUnit u ON u.Code = v.UnitCode WHERE v.PONo = %2 AND v.TransState = 0"
                         " AND v.IsCancel = 0 ORDER BY 2, 3, 5")
              .arg(text("20025"), ZQQuote(no), ZQMasterNameColumn(ZQNameKind::Item, QStringLiteral("i")));
    CMyDlgDocMovement dlg(this);
    dlg.SetQuery(sql);
    dlg.SetCaptionSuffix(ZQRes("PURCHASE_ORDER") + QLatin1Char(' ') + no);
    dlg.SetHeaderText(ZQRes("DEILY_PURCHASE_REF") + QLatin1Char(' ') + no);
    const struct {
        const char* key;
        const char* field;
        int width, align;
    } columns[] = {{"DOCNO_DATE", "DocDate", 80, 0}, {"DOCNO", "DocNo", 90, 0},     {"ITEM_TYPE", "BillDesc", 120, 0},
                   {"ITEMCODE", "ItemCode", 90, 0},  {"ITEMNAME", "ItemName", 120, 0}, {"UNITCODE", "UnitName", 80, 0},
                   {"QUANTITY", "Qty", 80, 1}};
    for (const auto& c : columns)
        dlg.AddColumn(ZQRes(c.key), QString::fromLatin1(c.field), c.width, c.align);
    dlg.DoModal();
}

// --- totals typed by hand --------------------------------------------------------------------------

void CPOFrmPurchaseOrder::OnBillDiscountButton()
{
    // Locked by the company's switch or the buyer's rights: the key gives none either.
    if (QWidget* field = GetDlgItem(IDC_DISCOUNT); !field || !field->isEnabled())
        return;
    const double itemTotal = fieldNumber(IDC_SUMITEM);
    if (itemTotal > 0) {
        CLIBDlgDiscount dlg(this);
        dlg.m_Amount = itemTotal;
        dlg.m_DiscountWord = DiscountWord;
        dlg.m_DiscountAmount = fieldNumber(IDC_DISCOUNT);
        dlg.m_NetAmount = AfterDiscount;
        if (dlg.DoModal() == IDOK) {
            DiscountWord = dlg.m_DiscountWord;
            AfterDiscount = dlg.m_NetAmount;
            setNumber(IDC_DISCOUNT, dlg.m_DiscountAmount);
            RecalcBillTax();
        }
    }
    GotoDlgCtrl(IDC_DISCOUNT);
}

// A bill discount amount typed: the tax and totals from it; the word is kept
// unless the discount is none.
void CPOFrmPurchaseOrder::OnKillFocusBillDiscount()
{
    _BILLTAX_DATA b;
    b.Clear();
    b.CalcMode = BILLTAX_FROM_DISCOUNT;
    b.TaxType = taxType();
    b.ItemAmount = fieldNumber(IDC_SUMITEM);
    b.TaxRate = MoneyValue(GetDlgItemText(IDC_TAXRATE), ZQApp().QtyPoint);
    b.DiscountAmount = fieldNumber(IDC_DISCOUNT);
    if (b.DiscountAmount <= 0)
        DiscountWord.clear();
    BillTaxProcess(&b, ZQApp().AmountPoint);
    AfterDiscount = b.AfterDiscount;
    BeforeTax = b.BeforeTaxAmount;
    setNumber(IDC_TAXAMOUNT, b.TaxAmount);
    setNumber(IDC_TOTALTAX, b.TotalAmount);
    setNumber(IDC_NET, b.TotalAmount + ZeroTaxAmount + fieldNumber(IDC_EXEMPT));
}

// The VAT amount typed: the total follows it.
void CPOFrmPurchaseOrder::OnKillFocusTaxAmount()
{
    _BILLTAX_DATA b;
    b.Clear();
    b.CalcMode = BILLTAX_FROM_TAX;
    b.TaxType = taxType();
    b.BeforeTaxAmount = BeforeTax;
    b.TaxAmount = fieldNumber(IDC_TAXAMOUNT);
    b.TotalAmount = fieldNumber(IDC_TOTALTAX);
    BillTaxProcess(&b, ZQApp().AmountPoint);
    BeforeTax = b.BeforeTaxAmount;
    setNumber(IDC_TOTALTAX, b.TotalAmount);
    setNumber(IDC_NET, b.TotalAmount + ZeroTaxAmount + fieldNumber(IDC_EXEMPT));
}

// --- the grid's lists and finders ------------------------------------------------------------------

void CPOFrmPurchaseOrder::OnGridListOpening(int col, int row)
{
    const QString item = row < m_grid->GetRecordCount() ? m_grid->GetData(ColItem, row).trimmed() : QString();
    if (col == ColShelf && ZQApp().StockLocationMode != 0) {
        const QString wh = row < m_grid->GetRecordCount() ? lineCode(ColWH, row) : QString();
        if (!wh.isEmpty())
            m_grid->SetComboFilter(QStringLiteral("WHCode = %1").arg(ZQQuote(wh)));
    } else if (col == ColUnit && !item.isEmpty()) {
        m_grid->SetComboFilter(ItemUnitListFilter(DataSource(), item));
    }
}

// Puts the items chosen in a finder into the grid: the first into the row, the
// others on lines of their own; each is completed as line entry reaches it.
void CPOFrmPurchaseOrder::placeFoundItems(int row, const QList<ZQBuyingForm::FoundItem>& items, bool firstOnRow)
{
    const int qd = ZQApp().QtyPoint;
    bool first = firstOnRow;
    for (const ZQBuyingForm::FoundItem& it : items) {
        int r = first ? row : m_grid->GetRecordCount();
        first = false;
        const bool append = r >= m_grid->GetRecordCount();
        m_grid->SetData(it.code, ColItem, r);
        if (!it.name.isNull())
            m_grid->SetData(it.name, ColName, r);
        if (append)
            r = m_grid->AppendRow();
        if (FillLineFromItem(r) && it.hasQty) {
            m_grid->SetData(it.qty > 0 ? MoneyType(it.qty, qd) : QStringLiteral("0.0"), ColQty, r);
            RecalcLine(r, ColQty);
        }
    }
}

void CPOFrmPurchaseOrder::OnGridFindItem(int col, int row, Qt::KeyboardModifiers modifiers)
{
    CQDataSource& ds = DataSource();
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    if (ZQItemDocCompanyInt(ds, "BuyItemSupplier") == 1 && supplier.isEmpty()) {
        refuseKey("PLEASE_INSERT_AP");
        return;
    }
    if (col != ColItem) {
        m_grid->Select(col, row);
        return;
    }
    m_finding = true;
    bool firstOnRow = true;
    QString stockText;
    const QList<ZQBuyingForm::FoundItem> found =
        ZQBuyingForm::FindItems(this, ds, *m_grid, ColItem, row, supplier, modifiers, true, firstOnRow, &stockText);
    if (!stockText.isNull())
        SetDlgItemText(IDC_STOCKTEXT, stockText);
    placeFoundItems(row, found, firstOnRow);
    m_finding = false;
    m_grid->Redraw();
    m_grid->Select(col, row);
}
