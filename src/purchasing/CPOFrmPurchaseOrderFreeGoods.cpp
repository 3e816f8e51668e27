// Free goods a supplier gives with an ordered item during its promotion
// period. Each free item gets one line of its own, marked so that line entry
// leaves it alone; it carries no price or amount and adds nothing to the total.

#include "CBInputListWnd.h"
#include "CPOFrmPurchaseOrder.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

namespace {

const QString kFreeMark = QStringLiteral("999");

} // namespace

int CPOFrmPurchaseOrder::AddSupplierFreeGoods(const QString& item, const QString& date, const QString& supplier,
                                              double orderedQty)
{
    if (item.isEmpty() || supplier.isEmpty() || date.isEmpty() || !m_grid)
        return 0;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT p.ITEMPROMO AS ItemPromo, p.UnitCode, p.Qty, i.Name1, i.Name2, i.DefBuyWHCode, i.DefBuyShelf"
                                " FROM ZQSUPPLIERPROMO p LEFT JOIN ZQItem i ON i.Code = p.ITEMPROMO"
                                " WHERE p.ItemCode = ? AND p.ApCode = ? AND p.ProStartDate <= ? AND p.ProStopDate >= ?"
                                " ORDER BY p.LineNumber, p.RowOrder"),
                 {item, supplier, date, date})
        || rs.IsEOF())
        return 0;
    if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("SUPPLIER_FREE_GOODS")).arg(item), ZQUiCaption(),
                          MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return 0;
    const int qtyPoint = ZQApp().QtyPoint;
    const bool was = m_entering;
    m_entering = true;
    int lines = 0;
    for (; !rs.IsEOF(); rs.FetchRow(), ++lines) {
        const QString freeItem = rs.GetFieldValue("ItemPromo").trimmed();
        const double freeQty = ZQRound(rs.GetFieldValueDouble(QStringLiteral("Qty"), qtyPoint) * orderedQty, qtyPoint);
        const QString shown = MoneyType(freeQty, qtyPoint);
        // The free line of this item that belongs to the ordered item, when there is one already.
        int found = -1;
        for (int row = 0; row < m_grid->GetRecordCount() && found < 0; ++row)
            if (m_grid->GetShadowData(ShPromotionItem, row).trimmed() == kFreeMark
                && m_grid->GetData(ColItem, row).trimmed() == freeItem
                && m_grid->GetShadowData(ShItemCodePromo, row).trimmed() == item)
                found = row;
        if (found >= 0) {
            m_grid->SetData(shown, ColQty, found);
            continue;
        }
        const int row = m_grid->GetRecordCount();
        m_grid->SetData(freeItem, ColItem, row);
        m_grid->SetData(rs.GetFieldValue("Name1"), ColName, row);
        m_grid->SetData(rs.GetFieldValue("DefBuyWHCode"), ColWH, row);
        m_grid->SetData(rs.GetFieldValue("DefBuyShelf"), ColShelf, row);
        m_grid->SetData(rs.GetFieldValue("UnitCode"), ColUnit, row);
        m_grid->SetData(shown, ColQty, row);
        for (int c : {ColPrice, ColDiscount, ColAmount})
            m_grid->SetData(QString(), c, row);
        m_grid->SetShadowData(item, ShItemCodePromo, row);
        m_grid->SetShadowData(kFreeMark, ShPromotionItem, row);
        m_grid->SetShadowData(freeItem, ShOldItem, row);
        m_grid->AppendRow();
    }
    m_entering = was;
    m_grid->Redraw();
    SumLines();
    return lines;
}
