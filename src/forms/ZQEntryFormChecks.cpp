// The entry-form base's checks of a document's lines: the customer's credit,
// the stock, the quantities left on the orders and quotations the lines take
// from, and the places goods are kept.

#include "ZQEntryFormView.h"
#include "CBInputListWnd.h"
#include "CBaseDialog.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CGLAutoProcess.h"
#include "CLIBDlgSelectPrintSerial.h"
#include "CLIBDlgSelectWHShelf.h"
#include "CMyDlgUnitParallel.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQCreditCheck.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "ZQPostAtOnce.h"
#include "ZQPostingUtil.h"
#include "ZQSideReceiptItems.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <cmath>

namespace {

QString dashes(int n) { return QString(n, QLatin1Char('-')); }

} // namespace

// --- line checks -------------------------------------------------------------------------------------

double CMyEspeciallyFormView::readNumber(const QString& sql, const QVariantList& params, bool* found)
{
    // A failed query and an empty result are the same to the caller: found becomes false and the
    // answer is 0. Where 0 is also a possible stored value, pass found to tell the two apart, as
    // CheckStockLocation does.
    CQRowset rs(DataSource());
    const bool ok = rs.Open(sql, params) && !rs.IsEOF();
    if (found)
        *found = ok;
    // Columns are counted from 1, so the query has to select the number wanted as its first
    // column.
    return ok ? rs.GetFieldValueDouble(1) : 0.0;
}

// Returns 1 where the document may go on and 0 where it is stopped. approveFlag tells how it
// passed: 1 with the check switched off, -1 within the credit, otherwise what the approval dialog
// gave back.
int CMyEspeciallyFormView::CheckCreditLimit(const QString& customerCode, double amount, int& approveFlag,
                                            QString& approver)
{
    // Emptied before the tests, so a document that passes without an approval carries no approver
    // from an earlier call.
    approver.clear();
    CZQSWinApp& app = ZQApp();
    if (app.CreditCheckMode == 0) {
        approveFlag = 1;
        return 1;
    }
    if (ZQCheckCredit(DataSource(), customerCode, amount) == CREDIT_OK) {
        approveFlag = -1;
        return 1;
    }
    // Over the limit, the approval dialog opens for an administrator or a user with option 10 set
    // to 1. Others are told and refused at once.
    if (!app.IsAdministrator() && app.ZQOption[10] != 1) {
        ZQUi().MessageBox(this, ZQRes("CREDIT_ARCODE_OVER"), ZQUiCaption(), MB_OK);
        return 0;
    }
    // The dialog writes into flag and who, and the caller's arguments take them after OK alone; a
    // cancelled approval leaves approveFlag as it came in.
    int flag = approveFlag;
    QString who;
    const int r = OpenNamedDialog(
        QStringLiteral("CARDlgApproveOverCredit"),
        [&](QWidget& d) {
            d.setProperty("ApproveFlag", approveFlag);
            d.setProperty("CustomerCode", customerCode);
            d.setProperty("Amount", amount);
        },
        [&](QWidget& d) {
            flag = d.property("ApproveFlag").toInt();
            who = d.property("Approver").toString();
        });
    // OpenNamedDialog returns 0 when the dialog's class is not registered, so an approval that
    // cannot be asked for refuses the document as a cancelled one does.
    if (r != IDOK)
        return 0;
    approveFlag = flag;
    approver = who;
    return 1;
}

// Returns 1 when the quantity is more than the item has free and 0 otherwise. It reads the item's
// totals, not one warehouse's, and leaves qty unchanged: what to do with the line is the caller's
// decision.
int CMyEspeciallyFormView::CheckStockQty(const QString& itemCode, const QString&, double& qty)
{
    const int mode = ZQApp().StockCheckMode;
    if (mode == 0)
        return 0;
    // An item that is not found, or cannot be read, keeps these zeros; committed is then 0 and the
    // check passes.
    double stock = 0, reserve = 0, remainOut = 0;
    {
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT StockQty, ReserveQty, RemainOutQty FROM ZQItem WHERE Code = ?"), {itemCode})
            && !rs.IsEOF()) {
            stock = rs.GetFieldValueDouble(1);
            reserve = rs.GetFieldValueDouble(2);
            remainOut = rs.GetFieldValueDouble(3);
        }
    }
    // Modes 3 and 4 count the reserved quantity as promised too; the other modes count what is
    // still to be sent out. The text of the message follows the same choice.
    const bool withReserve = mode == 3 || mode == 4;
    const double committed = remainOut + (withReserve ? reserve : 0.0);
    // The check is about goods promised elsewhere: an item with nothing committed passes here
    // whatever its stock.
    if (!(committed > 0))
        return 0;
    // With 100 in stock, 30 still to go out and 20 reserved, mode 1 leaves 70 free and mode 3
    // leaves 50. A line of 60 passes in mode 1 and is told in mode 3.
    const double available = stock - committed;
    if (qty > 0 && qty > available) {
        // A mode outside 1 to 4 still returns 1 below, without a message.
        if (mode >= 1 && mode <= 4) {
            const int dec = ZQApp().QtyPoint;
            const QString text = QStringLiteral("%1 \n%2 %3 %4 = %5")
                                     .arg(ZQRes(withReserve ? "SALES_MORE_REMAIN" : "SALES_MORE_SENDREMAIN"),
                                          ZQRes("ITEM_STOCKQTY"), ZQRes("ITEMCODE"), itemCode,
                                          MoneyType(available, dec));
            ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK);
        }
        return 1;
    }
    return 0;
}

// isCustomer chooses the table the code is looked up in: not zero reads ZQAR, zero reads ZQAP. A
// code that is not found gives 0.
int CMyEspeciallyFormView::GetItemDescGroup(const QString& code, int isCustomer)
{
    return int(readNumber(QStringLiteral("SELECT ItemDescGroup FROM %1 WHERE Code = ?")
                              .arg(isCustomer ? QStringLiteral("ZQAR") : QStringLiteral("ZQAP")),
                          {code}));
}

// Tells the clerk that the item is already on open orders with this supplier. It returns 1 when
// the message was shown and 0 when there was nothing to tell, and changes no data.
int CMyEspeciallyFormView::WarnItemOnOrder(const QString& supplierCode, const QString& itemCode, const QString& unitCode)
{
    double ordered = 0, remaining = 0;
    QString lastNo, lastDate;
    {
        CQRowset rs(DataSource());
        if (!rs.Open(QStringLiteral("SELECT DocNo, DocDate, Qty, RemainQty FROM ZQPurchaseOrderSub WHERE TransState = 0"
                                    " AND IsCancel = 0 AND RemainQty > 0 AND ApCode = ? AND ItemCode = ? AND UnitCode = ?"
                                    " ORDER BY RowOrder, ApCode, ItemCode, UnitCode"),
                     {supplierCode, itemCode, unitCode}))
            return 0;
        // The quantities can be added as they stand because the query keeps to one unit. The
        // number and date are overwritten row by row, so those of the highest RowOrder remain.
        for (; !rs.IsEOF(); rs.FetchRow()) {
            ordered += rs.GetFieldValueDouble(QStringLiteral("Qty"));
            remaining += rs.GetFieldValueDouble(QStringLiteral("RemainQty"));
            lastNo = rs.GetFieldValue("DocNo");
            lastDate = rs.GetFieldValue("DocDate");
        }
    }
    if (!(remaining > 0))
        return 0;
    const int dec = ZQApp().QtyPoint;
    const QString headerDate = OLEDBGetTableData(QStringLiteral("ZQPurchaseOrder"), QStringLiteral("DocNo"),
                                                 QStringLiteral("DocDate"), lastNo);
    const QString unitName = OLEDBGetTableData(QStringLiteral("ZQItemUnit"), QStringLiteral("Code"),
                                               QStringLiteral("Name"), unitCode);
    auto line = [](const char* key, const QString& value) { return ZQRes(key) + QStringLiteral(" : ") + value; };
    const QStringList lines{QStringLiteral("[") + itemCode + QStringLiteral("] : ") + ZQRes("ITEM_PURCHASE_ORDER")
                                + QStringLiteral("\n") + dashes(63),
                            ZQRes("ORDER_FROM_AP") + QStringLiteral(" : [") + supplierCode + QStringLiteral("]")
                                + GetApName(supplierCode),
                            line("LAST_DOCNO", lastNo),
                            line("LAST_DOCDATE", lastDate),
                            line("LAST_DUEDATE", headerDate),
                            line("LAST_UNIT", unitName),
                            line("LAST_QTY_ORDER", MoneyType(ordered, dec)),
                            line("QTY_REMAIN", MoneyType(remaining, dec))};
    ZQUi().MessageBox(this, lines.join(QStringLiteral("\n")), ZQUiCaption(), MB_OK);
    return 1;
}

// The common end of the remaining-quantity checks. It returns 0 when qty fits; otherwise it tells
// the clerk, cuts qty to what remains and returns 1. A line of 12 against 5 left comes back as 5,
// and exactly 5 passes untouched.
int CMyEspeciallyFormView::remainMessage(const char* messageKey, const char* numberKey, const char* balanceKey,
                                         int n, const QString& itemCode, double& qty, const QString& docNo,
                                         double remain)
{
    if (!(qty > remain))
        return 0;
    const int dec = ZQApp().QtyPoint;
    QString text = ZQRes(messageKey) + QStringLiteral("\n") + dashes(n);
    text += QStringLiteral("\n") + ZQRes("ITEMCODE") + QStringLiteral(" : ") + itemCode;
    text += QStringLiteral("\n") + ZQRes("QTY_LIST") + QStringLiteral(" : ") + MoneyType(qty, dec);
    text += QStringLiteral("\n") + ZQRes(numberKey) + QStringLiteral(" : ") + docNo;
    text += QStringLiteral("\n") + ZQRes(balanceKey) + QStringLiteral(" : ") + MoneyType(remain, dec);
    text += QStringLiteral("\n") + dashes(n);
    ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK);
    // Cut after the text is built, since the message shows the quantity the clerk asked for.
    qty = remain;
    return 1;
}

namespace {
// What a source document has left of an item, whatever unit each of its lines
// keeps, in the unit of the line taking it (2 cartons left are 24 pieces).
double openInLineUnit(CQDataSource& ds, const QString& lines, const QString& docNo, const QString& itemCode, const QString& unitCode)
{
    const int dec = ZQApp().QtyPoint;
    double base = 0;
    {
        // The lines are read into a list and the rowset closed before the conversions, which work
        // on the same data source. A read that fails gives 0, as if nothing were left.
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT UnitCode, RemainQty FROM %1 WHERE DocNo = ? AND ItemCode = ? AND TransState = 0").arg(lines),
                     {docNo, itemCode}))
            return 0;
        QList<std::pair<QString, double>> open;
        for (; !rs.IsEOF(); rs.FetchRow())
            open.append({rs.GetFieldValue(1).trimmed(), rs.GetFieldValueDouble(2)});
        rs.Close();
        // Converted with 9 decimals, so the sum of several lines is rounded once, at the end, and
        // not line by line.
        for (auto& [unit, left] : open)
            base += ConvertToBaseUnitQty(ds, itemCode, unit, left, 9);
    }
    QString unit = unitCode;
    // The rate is how many base units one of the line's units holds. With 24 base units left and a
    // carton of 12 the answer is 2. A rate not above 0 cannot divide, so the base quantity is
    // returned as it is.
    const double rate = ConvertToBaseUnitQty(ds, itemCode, unit, 1.0, 9);
    return ZQRound(rate > 0 ? base / rate : base, dec);
}

// An item of StockType 1 is left out of the remaining-quantity checks below.
bool itemNotChecked(const QString& itemCode)
{
    return OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("StockType"), itemCode)
               .toInt()
        == 1;
}
} // namespace

// Checks against one line of the order, found by its number and item; where there is no such line
// the check passes. heldBase is added to what the order line has left and must be in the item's
// base unit.
int CMyEspeciallyFormView::CheckPORemainQty(const QString& orderNo, int lineNumber, const QString& itemCode,
                                            const QString& unitCode, double& qty, double heldBase)
{
    if (itemNotChecked(itemCode) || orderNo.isEmpty())
        return 0;
    CQDataSource& ds = DataSource();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT UnitCode, RemainQty FROM ZQPurchaseOrderSub WHERE DocNo = ? AND LineNumber = ?"
                                " AND ItemCode = ?"),
                 {orderNo, lineNumber, itemCode})
        || rs.IsEOF())
        return 0;
    // Compared in the item's base unit, told and cut in the line's.
    const int dec = ZQApp().QtyPoint;
    QString orderUnit = rs.GetFieldValue(1).trimmed(), lineUnit = unitCode;
    // Held at 0 or above, so an overdrawn order line cuts the quantity to nothing and not to a
    // negative figure.
    const double limitBase = qMax(0.0, ConvertToBaseUnitQty(ds, itemCode, orderUnit, rs.GetFieldValueDouble(2), dec) + heldBase);
    const double lineBase = ConvertToBaseUnitQty(ds, itemCode, lineUnit, qty, dec);
    // The first test also keeps the division below from a zero divisor. The difference is rounded
    // before it is compared, so a trace left by the unit conversion does not count as an excess.
    if (lineBase <= 0 || ZQRound(lineBase - limitBase, dec) <= 0)
        return 0;
    // The limit is brought back to the line's unit by proportion. With 2 cartons of 12 left and 3
    // asked, 3 * 24 / 36 gives 2 cartons. remainMessage compares again, so an excess that rounds
    // away in the line's unit is not told.
    return remainMessage("PURCHASE_MUCH_ORDER", "PURCHASE_DOCNO", "ORDER_QTY_BALANCE", 64, itemCode, qty, orderNo,
                         ZQRound(qty * limitBase / lineBase, dec));
}

int CMyEspeciallyFormView::CheckReqConfirmRemainQty(const QString& docNo, const QString& itemCode,
                                                    const QString& unitCode, double& qty)
{
    if (itemNotChecked(itemCode) || docNo.isEmpty())
        return 0;
    // No line number is given here, so what is left is the sum over the document's live lines of
    // the item, whatever their units.
    return remainMessage("REQUSET_MUCH_ORDER", "REQUSET_DOCNO", "REQUSET_QTY", 64, itemCode, qty, docNo,
                         openInLineUnit(DataSource(), QStringLiteral("ZQReqConfirmSub"), docNo, itemCode, unitCode));
}

int CMyEspeciallyFormView::CheckQuotationRemainQty(const QString& docNo, const QString& itemCode,
                                                   const QString& unitCode, double& qty)
{
    if (itemNotChecked(itemCode) || docNo.isEmpty())
        return 0;
    return remainMessage("SALEORDER_MUCH_QUOTATION", "BILL_QUOTATION_NO", "QUOTATION_BALANCE", 58, itemCode, qty, docNo,
                         openInLineUnit(DataSource(), QStringLiteral("ZQQuotationSub"), docNo, itemCode, unitCode));
}

// Checks against one line of the sale order. qty is compared as given, so it has to be in the unit
// that PackingRate1 over PackingRate2 leads to.
int CMyEspeciallyFormView::CheckSaleOrderRemainQty(const QString& docNo, const QString& itemCode, const QString&,
                                                   double& qty, int lineNumber)
{
    if (itemNotChecked(itemCode) || docNo.isEmpty())
        return 0;
    // any separates a sum of no rows from a real sum, so that the second query runs only where the
    // first one matched nothing.
    auto sum = [&](const char* qtyColumn, const char* cond, bool& any) {
        double total = 0;
        any = false;
        CQRowset rs(DataSource());
        if (!rs.Open(QStringLiteral("SELECT %1, PackingRate1, PackingRate2 FROM ZQSaleOrderSub WHERE DocNo = ?"
                                    " AND ItemCode = ? AND LineNumber = ? AND %2")
                         .arg(QLatin1String(qtyColumn), QLatin1String(cond)),
                     {docNo, itemCode, lineNumber}))
            return 0.0;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            any = true;
            // A rate that is missing or not above 0 counts as 1. With 5 left and the rates 12 and
            // 1 the row adds 60.
            double r1 = rs.GetFieldValueDouble(2), r2 = rs.GetFieldValueDouble(3);
            if (!(r1 > 0))
                r1 = 1;
            if (!(r2 > 0))
                r2 = 1;
            total += rs.GetFieldValueDouble(1) * r1 / r2;
        }
        return total;
    };
    bool any = false;
    double remain = sum("RemainQty", "RemainQty > 0", any);
    if (!any)
        remain = sum("Qty", "RemainQty <= 0", any);
    return remainMessage("SALE_MUCH_SALEORDER", "SALE_DOCNO", "SALEORDER_BALANCE", 58, itemCode, qty, docNo, remain);
}

// Returns 1 when the place on the line will do, 0 when the clerk cancels the dialog, and otherwise
// the dialog's own verdict on the place chosen.
int CMyEspeciallyFormView::CheckStockLocation(const QString& itemCode, QString& whCode, QString& shelfCode,
                                              const QString& unitCode, double& qty)
{
    const int mode = ZQApp().StockLocationMode;
    if (mode == 0)
        return 1;
    // Mode 1 asks that the item has a row at this place, mode 2 that the row also holds enough.
    // With 5 there and 8 on the line, mode 1 passes and mode 2 opens the dialog. Other modes but 0
    // go to the dialog at once.
    if (mode == 1 || mode == 2) {
        bool found = false;
        const double have = readNumber(QStringLiteral("SELECT Qty FROM ZQStkWarehouse WHERE ItemCode = ? AND WHCode = ?"
                                                      " AND ShelfCode = ? AND UnitCode = ?"),
                                       {itemCode, whCode, shelfCode, unitCode}, &found);
        if (found && (mode == 1 || have >= qty))
            return 1;
    }
    // The dialog is handed the line and gives back the place chosen.
    CLIBDlgSelectWHShelf dlg(this);
    dlg.m_ItemCode = itemCode;
    dlg.m_WHCode = whCode;
    dlg.m_ShelfCode = shelfCode;
    dlg.m_UnitCode = unitCode;
    dlg.m_Qty = qty;
    // A cancel leaves the line's warehouse and shelf as they were. After OK these two are taken
    // back, but not the unit or the quantity.
    if (dlg.DoModal() != IDOK)
        return 0;
    whCode = dlg.m_WHCode;
    shelfCode = dlg.m_ShelfCode;
    return dlg.m_IsValid;
}
