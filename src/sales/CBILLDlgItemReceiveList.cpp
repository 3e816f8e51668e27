/*
 * Projects the stock of one item through its open purchase and sales documents. The constructor
 * sets up the grid columns; OnInitDialog, which needs m_ItemCode and m_DocDate set beforehand,
 * builds the title and calls Fill. Fill starts from the present stock and carries a running
 * balance from row to row, so its result depends on the order of the query.
 */
#include "CBILLDlgItemReceiveList.h"

#include "CBILLDlgCommon.h"
#include "CBILLDlgInquiryGrid.h"
#include "CBInputListWnd.h"
#include "CBStatusbarProgress.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

CBILLDlgItemReceiveList::CBILLDlgItemReceiveList(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    // The cells added in Fill must keep this column order.
    m_grid = ZQSalesInquiryGrid(this, {{"EFFECTIVE DATE", 100, GRID_TEXT_LOCKED},
                                       {"TYPE", 120, GRID_TEXT_LOCKED},
                                       {"DOC NUMBER", 120, GRID_TEXT_LOCKED},
                                       {"DOCDATE", 100, GRID_DATE_LOCKED},
                                       {"QTY", 100, GRID_TEXT_LOCKED},
                                       {"BALANCE", 100, GRID_TEXT_LOCKED}});
}

bool CBILLDlgItemReceiveList::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(QStringLiteral("%1 %2 %3").arg(ZQRes(QStringLiteral("ITEM_DETAIL_RECEIVE")), ZQRes(QStringLiteral("ITEMCODE")),
                                                  m_ItemCode));
    Fill();
    return true;
}

// Can be called again, as it empties the grid first. If the main query fails, it returns with no
// rows.
void CBILLDlgItemReceiveList::Fill()
{
    m_grid->DeleteContents();
    CQDataSource& ds = DataSource();
    const QString date = ZQSalesStoredDate(m_DocDate);
    const int qd = ZQDlgQtyDecimals();
    double balance = 0;
    {
        CQRowset rs(ds);
        // Adds up the item's stock over all its warehouse rows, with no date condition, so the
        // balance starts from current stock and not from stock at the document date.
        if (rs.Open(QStringLiteral("SELECT SUM(Qty) AS Sum_Qty FROM ZQStkWarehouse WHERE ItemCode = ?"), {m_ItemCode}) && !rs.IsEOF())
            balance = rs.GetFieldValueDouble("Sum_Qty");
    }
    // Purchase orders not expired by the document date and due from it on,
    // then sales orders and reservations due from it on, by due date (goods
    // coming in first on the same day). A date that is no date matches nothing.
    const QVariant on = date.isEmpty() ? QVariant() : QVariant(date);
    // The five values follow the markers in order: expiry date, item and lead date for purchases,
    // then item and due date for sales. An empty date is bound as NULL, and since no comparison
    // with NULL is true, both halves return nothing. In the sort, type 3 descending puts purchases
    // ahead of types 1 and 0 on the same day.
    CQRowset rs(ds);
    const QString sql = QStringLiteral(
        "SELECT ZQPurchaseOrder.LeadDate AS DueDate, 3 AS MyType, ZQPurchaseOrderSub.DocNo, ZQPurchaseOrderSub.DocDate, "
        "ZQPurchaseOrderSub.RemainQty FROM ZQPurchaseOrderSub, ZQPurchaseOrder "
        "WHERE ZQPurchaseOrderSub.DocNo = ZQPurchaseOrder.DocNo AND ZQPurchaseOrderSub.TransState = 0 "
        "AND (ZQPurchaseOrder.ExpireDate > ? OR ZQPurchaseOrder.ExpireDate IS NULL) AND ZQPurchaseOrderSub.IsCancel = 0 "
        "AND ZQPurchaseOrderSub.ItemCode = ? AND ZQPurchaseOrderSub.RemainQty > 0 AND ZQPurchaseOrder.LeadDate >= ? "
        "UNION SELECT ZQSaleOrder.DueDate, ZQSaleOrderSub.SOStatus AS MyType, ZQSaleOrderSub.DocNo, ZQSaleOrderSub.DocDate, "
        "ZQSaleOrderSub.RemainQty FROM ZQSaleOrderSub, ZQSaleOrder WHERE ZQSaleOrderSub.TransState = 0 "
        "AND ZQSaleOrderSub.IsCancel = 0 AND ZQSaleOrderSub.DocNo = ZQSaleOrder.DocNo AND ZQSaleOrderSub.ItemCode = ? "
        "AND ZQSaleOrderSub.RemainQty > 0 AND ZQSaleOrder.DueDate >= ? ORDER BY 1, 2 DESC, 3");
    if (!rs.Open(sql, {on, m_ItemCode, on, m_ItemCode, on}))
        return;
    // The progress range is the record count, matched by one step per row in the loop.
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, int(rs.GetRecordCount()));
    bar.SetText(QStringLiteral("%d%% Complete"));
    for (; !rs.IsEOF(); rs.FetchRow()) {
        bar.StepIt();
        const double qty = rs.GetFieldValueDouble("RemainQty");
        QString type, sign;
        // With a stock of 10, a PO of 5 raises the balance to 15 and a later SO of 8 lowers it to
        // 7. Each type must set its sign and change the balance alike, as the sign is only text
        // for the grid.
        switch (rs.GetFieldValueInt("MyType")) {
        case 3:
            type = QStringLiteral("PO");
            sign = QStringLiteral("+");
            balance += qty;
            break;
        case 1:
            type = QStringLiteral("SR");
            sign = QStringLiteral("-");
            balance -= qty;
            break;
        case 0:
            type = QStringLiteral("SO");
            sign = QStringLiteral("-");
            balance -= qty;
            break;
        // Another status still gets its row, but without type or sign, and leaves the balance as
        // it was.
        default: break;
        }
        // The balance is formatted after the change above, so each row shows the stock expected
        // once that document is fulfilled.
        ZQSalesGridRow(m_grid, {rs.GetFieldValue("DueDate"), type, rs.GetFieldValue("DocNo"), rs.GetFieldValue("DocDate"),
                                sign + XMoneyFormat(qty, QStringLiteral("-"), QString(), qd),
                                XMoneyFormat(balance, QStringLiteral("-"), QString(), qd)});
    }
    m_grid->Redraw();
}
