/*
 * Fills the grid of a price inquiry and turns its ticked rows back into lines to store. Rows come
 * by two paths, fillFromSource from a confirmed approval and fillFromLines from a stored inquiry,
 * and both end in addRow, so cells and hidden values have one layout. rowRefusal and lineOf read
 * that layout back: codes and quantity come from the hidden values, because the visible cells hold
 * display text, while the tick and the supplier come from their cells. The movement key, menu
 * entry and view command meet in ShowDocMovement; keys and commands not handled here go to
 * CPOQuoteForm.
 */
#include "CPOFrmInquirePrice.h"
#include <QContextMenuEvent>
#include <QCursor>
#include "ZQBuyingForm.h"
#include "ZQTexts.h"
#include "ZQSql.h"
#include "ZQDepositCommon.h"
#include "CMyDlgDocMovement.h"

#include "CBInputListWnd.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQPurchaseLines.h"
#include "ZQSideCommon.h"
#include "ZQFrameworkHelpers.h"
#include "ZQXHelpers.h"

ZQ_REGISTER_VIEW(CPOFrmInquirePrice);

namespace {

using I = CPOFrmInquirePrice;

// The values are matched to the fields of Setup by position. The 532 is written again as a literal
// in UpdatePrintLog, so the two must change together.
const CPOQuoteForm::Setup kSetup{532, 33663, "20015$ใบขอราคา", "POFrmInquirePriceConfig", "POINQUIRE_PRICE_HELP",
                                 "ZQEnquirePrice", "ZQEnquirePriceSub", "ZQReqConfirm", "ReqConfirmNo", "ENQUIRE_NO",
                                 "STK_REQUEST_NO", "REQUEST_DATE", "SAVE_INQUIRED", "CANCEL_INQUIRED",
                                 "CANCEL_INQUIRE_PRICE", "ApprovePurchaseConfig", "ConfirmName", "APPROVE",
                                 "CANNOT_DELETE_DOCNO", "CANNOT_ENQNO", false};
// The order is that of the Col enum, whose values index these columns: the tick column is the
// sixth entry and ColAsk is 5. A column inserted here but not in the enum would shift the reads
// and writes after it.
const CPOQuoteForm::Column kInquirePriceColumns[] = {
    {"ITEMCODE", 80, GRID_TEXT_LOCKED}, {"ITEMNAME", 100, GRID_TEXT_LOCKED}, {"UINTCODE", 70, GRID_TEXT_LOCKED},
    {"DEPART", 70, GRID_TEXT_LOCKED},   {"ITEMQTY", 60, 0x10},                {"=S", 50, GRID_CHECK},
    {"APCODE", 80, GRID_TEXT_LOCKED},   {"APNAME", 110, GRID_TEXT_LOCKED},   {"LAST_BUY_DATE", 80, GRID_DATE_LOCKED},
    {"LASTBUYPRICE", 80, GRID_TEXT_LOCKED}, {"LAST_BUY_UNIT", 80, GRID_TEXT_LOCKED},
};
// The order is that of the Shadow enum, and fillFromLines selects its first twelve fields in the
// same order.
const QStringList kInquirePriceShadows = {"RowOrder", "ItemType", "MyDescription", "OppositeUnit", "OppositeQty", "ExceptTax",
                              "BarCode",  "ItemCode", "UnitCode",      "Qty",          "DepartCode",  "StkRequestNo"};

} // namespace

CPOFrmInquirePrice::CPOFrmInquirePrice() : CPOQuoteForm(kSetup, kInquirePriceColumns, int(std::size(kInquirePriceColumns)), kInquirePriceShadows) {}

// Writes one row for one item and one supplier. The answer of showBlockHead decides whether the
// quantity is shown on this row; the hidden values are written on each row, so lineOf can make a
// line from any of them.
void CPOFrmInquirePrice::addRow(CQDataSource& ds, const QString& item, const QString& unit, const QString& depart, double qty,
                                const QString& supplier, bool ask, const LastBuy& last, const QStringList& shadows)
{
    const CZQSWinApp& app = ZQApp();
    const int row = m_grid->GetRecordCount();
    // An item no supplier sells is a row of its own, its codes bare.
    if (supplier.isEmpty() ? showBlockHead(row, -1, -1, item, unit, depart, false) : showBlockHead(row, ShItemCode, ShDepart, item, unit, depart))
        m_grid->SetData(XMoneyFormat(qty, QStringLiteral("-"), QString(), app.QtyPoint), ColQty, row);
    // The tick is kept as text, and rowRefusal and lineOf compare it with exactly TRUE.
    m_grid->SetData(ask ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), ColAsk, row);
    m_grid->SetData(supplier, ColSupplier, row);
    m_grid->SetData(supplier.isEmpty() ? QString() : GetApName(supplier), ColSupplierName, row);
    m_grid->SetData(last.date, ColLastDate, row);
    m_grid->SetData(last.price, ColPrice, row);
    m_grid->SetData(codeAndName("ZQItemUnit", last.unit), ColLastUnit, row);
    for (int i = 0; i < shadows.size(); ++i)
        m_grid->SetShadowData(shadows[i], i, row);
    m_grid->AppendRow();
}

// False stands for no rows: the approval gave no date, its lines could not be read, or the grid
// ended up empty.
bool CPOFrmInquirePrice::fillFromSource(CQDataSource& ds, const QString& sourceNo)
{
    const QString date = ZQOpenSourceDate(ds, QStringLiteral("ZQReqConfirm"), sourceNo);
    if (date.isEmpty())
        return false;
    setSourceDate(date);
    const int qtyPoint = ZQApp().QtyPoint;
    CQRowset rs(ds);
    // The left join keeps lines whose code is not in ZQItem; their opposite unit and tax exemption
    // come back empty.
    if (!rs.Open(QStringLiteral("SELECT c.ItemCode, c.UnitCode, c.DepartCode, c.ConfirmQty, c.ItemType, c.MyDescription,"
                                " i.OppositeUnit, i.ExceptTax, c.StkRequestNo FROM ZQReqConfirmSub c"
                                " LEFT JOIN ZQItem i ON i.Code = c.ItemCode WHERE c.DocNo = ? AND c.TransState = 0 ORDER BY c.LineNumber"),
                 {sourceNo}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString item = rs.GetFieldValue(1), unit = rs.GetFieldValue(2), depart = rs.GetFieldValue(3);
        const double qty = rs.GetFieldValueDouble(4, qtyPoint);
        // The places follow the Shadow enum. Row order, opposite quantity and bar code are not
        // read from the approval and stay empty.
        const QStringList shadows = {QString(), rs.GetFieldValue(5), rs.GetFieldValue(6), rs.GetFieldValue(7), QString(),
                                     rs.GetFieldValue(8), QString(), item, unit, MoneyType(qty, qtyPoint), depart, rs.GetFieldValue(9)};
        // Every supplier of the item, with what was last bought from it.
        CQRowset s(ds);
        // One entry per supplier even where the item has several rows for it: rows A, A, B give
        // two suppliers and so two grid rows.
        QStringList suppliers;
        if (s.Open(QStringLiteral("SELECT ApCode FROM ZQItemSupplier WHERE ItemCode = ? ORDER BY ApCode, PriorityIndex"), {item}))
            for (bool more = !s.IsEOF(); more; more = s.FetchRow())
                if (!suppliers.contains(s.GetFieldValue(1)))
                    suppliers << s.GetFieldValue(1);
        if (suppliers.isEmpty())
            addRow(ds, item, unit, depart, qty, QString(), false, {}, shadows);
        for (const QString& supplier : suppliers) {
            // Declared inside the loop so that a supplier with no invoice gets empty cells, not
            // the previous supplier's purchase.
            LastBuy last;
            CQRowset p(ds);
            // The newest date comes first and, within a date, the highest line number. The query
            // gives date, unit, price while LastBuy holds date, price, unit, so fields 2 and 3
            // change places below.
            if (p.Open(QStringLiteral("SELECT DocDate, UnitCode, Price FROM ZQAPInvoiceSub WHERE ApCode = ? AND ItemCode = ?"
                                      " AND TransState = 0 AND IsCancel = 0 ORDER BY DocDate DESC, LineNumber DESC LIMIT 1"),
                       {supplier, item})
                && !p.IsEOF())
                last = {p.GetFieldValue(1), p.GetFieldValue(3), p.GetFieldValue(2)};
            addRow(ds, item, unit, depart, qty, supplier, false, last, shadows);
        }
    }
    return m_grid->GetRecordCount() > 0;
}

// Rebuilds the grid of a stored inquiry. Its rows come back ticked, since lineOf makes lines of
// ticked rows with a supplier only. The price lookup uses the document date on the form, so that
// field must be filled before this runs.
void CPOFrmInquirePrice::fillFromLines(CQDataSource& ds, const QString& docNo)
{
    const CZQSWinApp& app = ZQApp();
    const QString date = storedDate(IDC_DOCDATE);
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT RowOrder, ItemType, MyDescription, OppositeUnit, OppositeQty, ExceptTax, BarCode, ItemCode,"
                                " UnitCode, Qty, DepartCode, StkRequestNo, SupplierCode FROM ZQEnquirePriceSub"
                                " WHERE DocNo = ? AND TransState = 0 ORDER BY ItemCode, UnitCode, SupplierCode"),
                 {docNo}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        QStringList shadows;
        for (int i = 1; i <= 12; ++i)
            shadows << rs.GetFieldValue(i);
        const double qty = rs.GetFieldValueDouble(10, app.QtyPoint);
        // The stored number is rewritten in the form fillFromSource uses, which lineOf parses with
        // MoneyValue.
        shadows[ShQty] = MoneyType(qty, app.QtyPoint);
        const QString item = rs.GetFieldValue(8), unit = rs.GetFieldValue(9), supplier = rs.GetFieldValue(13);
        // What the supplier's card keeps of the last purchase in the line's unit, the price of the inquiry's date first.
        LastBuy last;
        CQRowset s(ds);
        if (s.Open(QStringLiteral("SELECT BuyPrice, LastBuyDate, LastBuyPrice, LastBuyUnitCode FROM ZQItemSupplier"
                                  " WHERE ApCode = ? AND ItemCode = ? AND LastBuyUnitCode = ?"),
                   {supplier, item, unit})
            && !s.IsEOF()) {
            // Three prices are tried in turn: the current one when above 0, then LastBuyPrice if
            // it is not blank, then BuyPrice. With no current price, a blank LastBuyPrice and a
            // BuyPrice of 95, the cell shows 95.
            const double current = GetSupplierBuyPrice(ds, supplier, item, unit, date, ZQAppDocSettings());
            last.date = s.GetFieldValue(2);
            last.unit = s.GetFieldValue(4);
            last.price = current > 0 ? MoneyType(current, app.PricePoint)
                                     : !s.GetFieldValue(3).trimmed().isEmpty() ? s.GetFieldValue(3) : s.GetFieldValue(1);
        }
        addRow(ds, item, unit, rs.GetFieldValue(11), qty, supplier, true, last, shadows);
    }
}

// An empty text lets the row pass. A ticked row without a supplier is refused here, while lineOf
// would just leave it out.
QString CPOFrmInquirePrice::rowRefusal(int row)
{
    return m_grid->GetData(ColAsk, row) == QLatin1String("TRUE") && m_grid->GetData(ColSupplier, row).trimmed().isEmpty()
               ? ZQRes(QStringLiteral("SELECT_AP_BYITEM"))
               : QString();
}

bool CPOFrmInquirePrice::lineOf(int row, ZQSideFields& l)
{
    if (m_grid->GetData(ColAsk, row) != QLatin1String("TRUE") || m_grid->GetData(ColSupplier, row).trimmed().isEmpty())
        return false;
    auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
    l.Add(QStringLiteral("ItemCode"), sh(ShItemCode));
    l.Add(QStringLiteral("UnitCode"), sh(ShUnitCode));
    l.AddNumber(QStringLiteral("Qty"), MoneyValue(sh(ShQty), ZQApp().QtyPoint));
    l.Add(QStringLiteral("DepartCode"), sh(ShDepart));
    l.Add(QStringLiteral("StkRequestNo"), sh(ShStkRequestNo));
    l.Add(QStringLiteral("SupplierCode"), m_grid->GetData(ColSupplier, row));
    // An empty hidden value becomes 0 here and for ExceptTax.
    l.Add(QStringLiteral("ItemType"), sh(ShItemType).toInt());
    l.Add(QStringLiteral("MyDescription"), sh(ShDesc));
    l.Add(QStringLiteral("OppositeUnit"), sh(ShOppUnit));
    l.AddNumber(QStringLiteral("OppositeQty"), 0);
    l.Add(QStringLiteral("ExceptTax"), sh(ShExceptTax).toInt());
    l.Add(QStringLiteral("BarCode"), QString());
    return true;
}

bool CPOFrmInquirePrice::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_PageUp: GotoDlgCtrl(IDC_REMARK); return true;
    case Qt::Key_F12: ShowDocMovement(); return true;
    default: return CPOQuoteForm::HandleKey(key, modifiers);
    }
}

bool CPOFrmInquirePrice::OnCommand(int id)
{
    switch (id) {
    case CMD_FUNCTION_MENU: ShowFunctionKeyMenu(QCursor::pos()); return true;
    case CMD_MOVEMENT: ShowDocMovement(); return true;
    default: return CPOQuoteForm::OnCommand(id);
    }
}

// The ids listed here and in RunViewCommand must agree: one claimed here but not run there would
// go to the base class.
bool CPOFrmInquirePrice::HandlesViewCommand(quint32 id) const
{
    return ZQBuyingForm::IsViewCommand({CMD_FUNCTION_MENU, CMD_MOVEMENT}, id) || CPOQuoteForm::HandlesViewCommand(id);
}

bool CPOFrmInquirePrice::RunViewCommand(quint32 id)
{
    if (ZQBuyingForm::IsViewCommand({CMD_FUNCTION_MENU, CMD_MOVEMENT}, id))
        return OnCommand(int(id));
    return CPOQuoteForm::RunViewCommand(id);
}

void CPOFrmInquirePrice::contextMenuEvent(QContextMenuEvent* e) { ShowFunctionKeyMenu(e->globalPos()); }

int CPOFrmInquirePrice::ShowFunctionKeyMenu(const QPoint& at)
{
    const int chosen = ZQPopupChoice(this, at, {ZQRes(QStringLiteral("F12_CHECK_DOCUMENT"))});
    if (chosen == 0)
        ShowDocMovement();
    return chosen;
}

void CPOFrmInquirePrice::ShowDocMovement()
{
    const QString no = GetDlgItemText(IDC_DOCNO).trimmed();
    CMyDlgDocMovement dlg(this);
    // The number is quoted into the text because SetQuery gets a finished statement. The second
    // argument of each AddColumn below names a column of this statement.
    dlg.SetQuery(QStringLiteral("SELECT DocDate, DocNo, MyDescription FROM ZQBuyPriceCondit WHERE RefNo = %1 ORDER BY DocDate, DocNo")
                     .arg(ZQQuote(no)));
    dlg.SetCaptionSuffix(ZQRes(QStringLiteral("INQUIRED_NO")) + QLatin1Char(' ') + no);
    dlg.SetHeaderText(ZQRes(QStringLiteral("PRICE_REF_INQUIRED")) + QLatin1Char(' ') + no);
    dlg.AddColumn(ZQRes(QStringLiteral("DOCNO_DATE")), QStringLiteral("DocDate"), 100, 0);
    dlg.AddColumn(ZQRes(QStringLiteral("DOCNO")), QStringLiteral("DocNo"), 150, 0);
    dlg.AddColumn(ZQRes(QStringLiteral("COMMENT_DESC")), QStringLiteral("MyDescription"), 350, 0);
    dlg.DoModal();
}
