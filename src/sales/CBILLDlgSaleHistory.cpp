/*
 * Shows the latest invoice lines of one customer, for one item or for all, in a read-only grid.
 * The caller sets the customer, date and optional item before the dialog opens; OnInitDialog puts
 * the customer in the title and calls Fill, which runs the query and writes the rows.
 */
#include "CBILLDlgSaleHistory.h"

#include "CBILLDlgInquiryGrid.h"
#include "CBInputListWnd.h"
#include "CBStatusbarProgress.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQFrameworkHelpers.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

CBILLDlgSaleHistory::CBILLDlgSaleHistory(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    // The order of these seven columns is the order in which Fill passes its cells.
    m_grid = ZQSalesInquiryGrid(this, {{"FA_SALEDATE", 80, GRID_DATE_LOCKED},
                                       {"ITEMCODE", 90, GRID_TEXT_LOCKED},
                                       {"ITEMNAME1", 150, GRID_TEXT_LOCKED},
                                       {"UNITCODE", 70, GRID_TEXT_LOCKED},
                                       {"ITEMQTY", 70, GRID_TEXT_LOCKED},
                                       {"PERPRICE", 80, GRID_TEXT_LOCKED},
                                       {"DISCOUNT", 80, GRID_TEXT_LOCKED}});
}

bool CBILLDlgSaleHistory::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    // Set here and not in the constructor, where m_ArCode has not yet been given by the caller.
    setWindowTitle(QStringLiteral("%1 %2 %3").arg(ZQRes(QStringLiteral("HISTORY_SALE")), ZQRes(QStringLiteral("ARCODE")), m_ArCode));
    Fill();
    return true;
}

void CBILLDlgSaleHistory::Fill()
{
    m_grid->DeleteContents();
    // The grid is already cleared at this point, so a blank customer or date shows an empty grid,
    // not old rows.
    if (m_ArCode.trimmed().isEmpty() || m_DocDate.trimmed().isEmpty())
        return;
    QString sql = QStringLiteral("SELECT ItemCode,UnitCode,DocDate,DiscountWord,Qty,Price FROM ZQARINVOICESUB "
                                 "WHERE TransState = 0 AND IsCancel = 0 AND ArCode = ?");
    QVariantList params{m_ArCode};
    if (m_ItemCode.trimmed().isEmpty()) {
        // Without an item all items are listed except lines with the code "."; with one, only its
        // own lines, its code bound after the customer's.
        sql += QStringLiteral(" AND ItemCode <> '.'");
    } else {
        sql += QStringLiteral(" AND ItemCode = ?");
        params << m_ItemCode;
    }
    // Newest documents come first, so the limit cuts off the oldest lines; within a document the
    // lines keep their order.
    sql += QStringLiteral(" ORDER BY DocDate DESC, DocNo DESC, LineNumber LIMIT %1").arg(kMaxLines);
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (!rs.Open(sql, params))
        return;
    const int qd = ZQDlgQtyDecimals(), pd = ZQDlgPriceDecimals();
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, int(rs.GetRecordCount()));
    bar.SetText(QStringLiteral("%d%% Complete"));
    for (; !rs.IsEOF(); rs.FetchRow()) {
        bar.StepIt();
        const QString item = rs.GetFieldValue("ItemCode"), unit = rs.GetFieldValue("UnitCode");
        QString unitText;
        if (!unit.trimmed().isEmpty()) {
            // A second rowset, as rs is still being stepped through. A unit without a master row
            // shows as its code and a slash, a blank unit as an empty cell.
            CQRowset u(ds);
            u.Open(QStringLiteral("SELECT Name FROM ZQItemUnit WHERE Code = ?"), {unit});
            unitText = unit + QLatin1Char('/') + (u.IsEOF() ? QString() : u.GetFieldValue("Name"));
        }
        ZQSalesGridRow(m_grid, {rs.GetFieldValue("DocDate"), item, GetItemName(item), unitText,
                                XMoneyFormat(rs.GetFieldValueDouble("Qty"), QStringLiteral("-"), QString(), qd),
                                XMoneyFormat(rs.GetFieldValueDouble("Price"), QStringLiteral("-"), QString(), pd),
                                rs.GetFieldValue("DiscountWord")});
    }
    m_grid->Redraw();
}
