#include "CPOFrmInquirePrice.h"
#include <QCursor>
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

ZQ_REGISTER_VIEW(CPOFrmInquirePrice);

namespace {

using I = CPOFrmInquirePrice;

const CPOQuoteForm::Setup kSetup{532, 33663, "20015$ใบขอราคา", "POFrmInquirePriceConfig", "POINQUIRE_PRICE_HELP",
                                 "ZQEnquirePrice", "ZQEnquirePriceSub", "ZQReqConfirm", "ReqConfirmNo", "ENQUIRE_NO",
                                 "STK_REQUEST_NO", "REQUEST_DATE", "SAVE_INQUIRE_PRICE", "DELETE_INQUIRE_PRICE",
                                 "CANCEL_INQUIRE_PRICE"};
const CPOQuoteForm::Column kColumns[] = {
    {"ITEMCODE", 80, GRID_TEXT_LOCKED}, {"ITEMNAME", 100, GRID_TEXT_LOCKED}, {"UINTCODE", 70, GRID_TEXT_LOCKED},
    {"DEPART", 70, GRID_TEXT_LOCKED},   {"ITEMQTY", 60, 0x10},                {"=S", 50, GRID_CHECK},
    {"APCODE", 80, GRID_TEXT_LOCKED},   {"APNAME", 110, GRID_TEXT_LOCKED},   {"LAST_BUY_DATE", 80, GRID_TEXT_LOCKED},
    {"LASTBUYPRICE", 80, GRID_TEXT_LOCKED}, {"LAST_BUY_UNIT", 80, GRID_TEXT_LOCKED},
};
const QStringList kShadows = {"RowOrder", "ItemType", "MyDescription", "OppositeUnit", "OppositeQty", "ExceptTax",
                              "BarCode",  "ItemCode", "UnitCode",      "Qty",          "DepartCode",  "StkRequestNo"};

} // namespace

CPOFrmInquirePrice::CPOFrmInquirePrice() : CPOQuoteForm(kSetup, kColumns, int(std::size(kColumns)), kShadows) {}

void CPOFrmInquirePrice::addRow(CQDataSource& ds, const QString& item, const QString& unit, const QString& depart, double qty,
                                const QString& supplier, bool ask, const QStringList& shadows)
{
    const CZQSWinApp& app = ZQApp();
    const int row = m_grid->GetRecordCount();
    if (showBlockHead(row, ShItemCode, ShDepart, item, unit, depart))
        m_grid->SetData(MoneyType(qty, app.QtyPoint), ColQty, row);
    m_grid->SetData(ask ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), ColAsk, row);
    m_grid->SetData(supplier, ColSupplier, row);
    m_grid->SetData(OLEDBGetTableData(QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("Name1"), supplier), ColSupplierName, row);
    CQRowset s(ds);
    if (s.Open(QStringLiteral("SELECT LastBuyDate, LastBuyUnitCode FROM ZQItemSupplier WHERE ApCode = ? AND ItemCode = ?"), {supplier, item})
        && !s.IsEOF()) {
        m_grid->SetData(s.GetFieldValue(1), ColLastDate, row);
        m_grid->SetData(s.GetFieldValue(2), ColLastUnit, row);
    }
    m_grid->SetData(MoneyType(ZQPurchaseLines::CurrentSupplierPrice(ds, supplier, item, unit, storedDate(IDC_DOCDATE), app.PricePoint),
                              app.PricePoint),
                    ColPrice, row);
    for (int i = 0; i < shadows.size(); ++i)
        m_grid->SetShadowData(shadows[i], i, row);
    m_grid->AppendRow();
}

bool CPOFrmInquirePrice::fillFromSource(CQDataSource& ds, const QString& sourceNo)
{
    const QString date = ZQOpenSourceDate(ds, QStringLiteral("ZQReqConfirm"), sourceNo);
    if (date.isEmpty())
        return false;
    setSourceDate(date);
    const int qtyPoint = ZQApp().QtyPoint;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT c.ItemCode, c.UnitCode, c.DepartCode, c.ConfirmQty, c.ItemType, c.MyDescription,"
                                " i.OppositeUnit, i.ExceptTax, c.StkRequestNo, s.ApCode FROM ZQReqConfirmSub c"
                                " JOIN ZQItem i ON i.Code = c.ItemCode JOIN ZQItemSupplier s ON s.ItemCode = c.ItemCode"
                                " WHERE c.DocNo = ? AND c.TransState = 0 ORDER BY c.ItemCode, c.DepartCode, s.ApCode"),
                 {sourceNo}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const double qty = rs.GetFieldValueDouble(4, qtyPoint);
        addRow(ds, rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3), qty, rs.GetFieldValue(10), false,
               {QString(), rs.GetFieldValue(5), rs.GetFieldValue(6), rs.GetFieldValue(7), QString(), rs.GetFieldValue(8), QString(),
                rs.GetFieldValue(1), rs.GetFieldValue(2), MoneyType(qty, qtyPoint), rs.GetFieldValue(3), rs.GetFieldValue(9)});
    }
    return m_grid->GetRecordCount() > 0;
}

void CPOFrmInquirePrice::fillFromLines(CQDataSource& ds, const QString& docNo)
{
    const int qtyPoint = ZQApp().QtyPoint;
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
        shadows[ShQty] = MoneyType(rs.GetFieldValueDouble(10, qtyPoint), qtyPoint);
        addRow(ds, rs.GetFieldValue(8), rs.GetFieldValue(9), rs.GetFieldValue(11), rs.GetFieldValueDouble(10, qtyPoint),
               rs.GetFieldValue(13), true, shadows);
    }
}

bool CPOFrmInquirePrice::lineOf(int row, ZQSideFields& l)
{
    if (m_grid->GetData(ColAsk, row) != QLatin1String("TRUE"))
        return false;
    auto sh = [&](int s) { return m_grid->GetShadowData(s, row); };
    l.Add(QStringLiteral("ItemCode"), sh(ShItemCode));
    l.Add(QStringLiteral("UnitCode"), sh(ShUnitCode));
    l.AddNumber(QStringLiteral("Qty"), MoneyValue(sh(ShQty), ZQApp().QtyPoint));
    l.Add(QStringLiteral("DepartCode"), sh(ShDepart));
    l.Add(QStringLiteral("StkRequestNo"), sh(ShStkRequestNo));
    l.Add(QStringLiteral("SupplierCode"), m_grid->GetData(ColSupplier, row));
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
    dlg.SetQuery(QStringLiteral("SELECT DocDate, DocNo, MyDescription FROM ZQBuyPriceCondit WHERE RefNo = %1 ORDER BY DocDate, DocNo")
                     .arg(ZQQuote(no)));
    dlg.SetCaptionSuffix(ZQRes(QStringLiteral("INQUIRED_NO")) + QLatin1Char(' ') + no);
    dlg.SetHeaderText(ZQRes(QStringLiteral("PRICE_REF_INQUIRED")) + QLatin1Char(' ') + no);
    dlg.AddColumn(ZQRes(QStringLiteral("DOCNO_DATE")), QStringLiteral("DocDate"), 100, 0);
    dlg.AddColumn(ZQRes(QStringLiteral("DOCNO")), QStringLiteral("DocNo"), 150, 0);
    dlg.AddColumn(ZQRes(QStringLiteral("COMMENT_DESC")), QStringLiteral("MyDescription"), 350, 0);
    dlg.DoModal();
}
