// Hold bills of the sales order: an unsaved order parked under a hold number
// (ZQRecurTemp, ZQRecurTempSub), recalled into the form later as a new order,
// and marked used when that order is saved.

#include "CBILLFrmSaleOrder.h"

#include "CBILLDlgHoldBillNo.h"
#include "CBILLDlgSelectHoldBill.h"
#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQSideCommon.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QSet>

namespace {

// The order's columns a hold bill keeps; a line's item kind is kept as StockType.
const QSet<QString>& holdHeaderColumns()
{
    // HoldBill keeps only the HeaderValues columns named here and silently drops the others. The
    // match is case sensitive, so a name must be spelled as HeaderValues gives it. MyType, DocNo,
    // DocDate and RecurName stay out because HoldBill adds them itself.
    static const QSet<QString> s = {
        "TaxType",         "SOStatus",     "ArCode",         "DepartCode",    "DueDate",       "CreditDay",
        "SaleCode",        "TaxRate",      "RefDocNo",       "ContactCode",   "DeliveryAddr",  "TimeTransport",
        "AllocateCode",    "ProjectCode",  "MyDescription",  "IsConditionSend", "OwnReceive",  "CarLicense",
        "BillType",        "BillGroup",    "CurrencyCode",   "ZeroTaxAmount", "CrAuthorizeMan", "TotalTransport",
        "ExChangeRate",    "SumOfItemAmount", "DiscountWord", "DiscountAmount", "BeforeTaxAmount", "AfterDiscount",
        "TaxAmount",       "TotalAmount",  "ExceptTaxAmount", "NetAmount"};
    return s;
}
const QSet<QString>& holdLineColumns()
{
    // ItemType is listed under its order name, because HoldBill renames it only after testing it
    // against this set.
    static const QSet<QString> s = {
        "TaxType",      "ArCode",        "ItemCode",      "ItemName",     "WHCode",       "ShelfCode",
        "UnitCode",     "Qty",           "Price",         "DiscountWord", "Amount",       "RemainQty",
        "IsConditionSend", "DiscountAmount", "ItemType",  "MyDescription", "ProjectCode", "AllocateCode",
        "OppositeQty",  "OppositeUnit",  "ExceptTax",     "BarCode",      "CategoryCode", "GroupCode",
        "BrandCode",    "TypeCode",      "FormatCode",    "NetAmount",    "HomeAmount",   "DepartCode",
        "CurrencyCode", "TransportAmount", "OppositePrice2", "ExChangeRate", "SaleCode",  "SOStatus",
        "LineNumber"};
    return s;
}

} // namespace

// MyType 1 takes the bill out of reach of RecallHoldBill, which reads only MyType 0. Two empty
// keys mean there is no hold bill, and that counts as success. So does an update that matches 0
// rows; only a negative result fails, and a failed header update leaves the lines untouched.
bool CBILLFrmSaleOrder::MarkHoldBillUsed(CQDataSource& ds, const QString& docNo, const QString& holdNo)
{
    if (docNo.isEmpty() && holdNo.isEmpty())
        return true;
    return ds.Execute(QStringLiteral("UPDATE ZQRecurTemp SET MyType = 1 WHERE DocNo = ? AND RecurName = ?"), {docNo, holdNo}) >= 0
           && ds.Execute(QStringLiteral("UPDATE ZQRecurTempSub SET MyType = 1 WHERE DocNo = ? AND RecurName = ?"), {docNo, holdNo})
                  >= 0;
}

// Parks the order under the form's number plus a hold number asked of the clerk. The checks that
// need no dialog come first, and a refusal leaves the order on the form.
void CBILLFrmSaleOrder::HoldBill()
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const QString no = m_number->GetData().trimmed();
    if (no.isEmpty()) {
        refuseKey("HOLD_DOCNO_EMPTY", IDC_DOCNO);
        return;
    }
    const QString customer = GetDlgItemText(IDC_ARCODE).trimmed();
    if (customer.isEmpty()) {
        refuseKey("HOLD_ARCODE_EMPTY", IDC_ARCODE);
        return;
    }
    // A saved order is not parked.
    if (OLEDBGetTableData(QStringLiteral("ZQSaleOrder"), QStringLiteral("DocNo"), QStringLiteral("DocNo"), no) == no) {
        refuseKey("CANNOT_HOLDBILL", IDC_DOCNO);
        return;
    }
    CBILLDlgHoldBillNo dlg(this);
    // A recalled bill proposes its own old pair, so it can be parked again under the same hold
    // number. Only the hold number is read back; the DocNo written is the form's current number.
    dlg.m_DocNo = RecalledHold == 1 ? RecalledDocNo : no;
    dlg.m_HoldBillNo = RecalledHold == 1 ? RecalledHoldNo : QString();
    if (dlg.DoModal() != IDOK)
        return;
    const QString holdNo = dlg.m_HoldBillNo.trimmed();
    if (holdNo.isEmpty()) {
        refuseKey("HOLD_NO_EMPTY");
        return;
    }
    const QString date = storedDate(IDC_DOCDATE);
    // The header and its lines are written together, or not at all.
    CQTransaction trans(ds);
    if (!trans.StartTransaction()) {
        refuseKey("GL_CANNOT_SAVE");
        return;
    }
    ZQSideFields h;
    h.Add(QStringLiteral("MyType"), 0);
    h.Add(QStringLiteral("DocNo"), no);
    h.AddDate(QStringLiteral("DocDate"), date);
    h.Add(QStringLiteral("RecurName"), holdNo);
    for (const auto& [column, value] : HeaderValues())
        if (holdHeaderColumns().contains(column))
            h.Add(column, value);
    bool ok = false;
    // A recalled bill has its row rewritten, found by the old pair but given the new one: recalled
    // as A1/H1 on a form now numbered A5, it becomes A5/H1. Exactly one row must change; if the
    // bill is gone the count is 0 and the hold is refused. The creator and creation time stay as
    // first written.
    if (RecalledHold == 1) {
        ok = h.Update(ds, QStringLiteral("ZQRecurTemp"), QStringLiteral("DocNo = ? AND RecurName = ?"),
                      {RecalledDocNo, RecalledHoldNo})
             == 1;
    } else {
        h.Add(QStringLiteral("CreatorCode"), app.UserCode.left(10));
        h.Add(QStringLiteral("CreateDateTime"), ZQPostingStamp());
        ok = h.Insert(ds, QStringLiteral("ZQRecurTemp"));
    }
    // A recalled bill's lines were stored under the old pair, so they are deleted by it, then
    // written again from the grid under the new one.
    ok = ok
         && ds.Execute(QStringLiteral("DELETE FROM ZQRecurTempSub WHERE DocNo = ? AND RecurName = ?"),
                       {RecalledDocNo, RecalledHoldNo})
                >= 0;
    for (int row = 0; ok && row < m_grid->GetRecordCount(); ++row) {
        if (m_grid->GetData(ColItem, row).trimmed().isEmpty())
            continue;
        ZQSideFields l;
        l.Add(QStringLiteral("MyType"), 0);
        l.Add(QStringLiteral("DocNo"), no);
        l.AddDate(QStringLiteral("DocDate"), date);
        l.Add(QStringLiteral("RecurName"), holdNo);
        l.Add(QStringLiteral("TransState"), 0);
        for (const auto& [column, value] : LineValues(row))
            if (holdLineColumns().contains(column))
                l.Add(column == QLatin1String("ItemType") ? QStringLiteral("StockType") : column, value);
        ok = l.Insert(ds, QStringLiteral("ZQRecurTempSub"));
    }
    // A failed commit ends like a failed write: everything is rolled back and the order stays on
    // the form, so the clerk can try again.
    if (!ok || !trans.Commit()) {
        trans.Abort();
        refuseKey("GL_CANNOT_SAVE");
        return;
    }
    // Parked: the form is free for the next order, with nothing left unsaved.
    OnClearData();
    BeginNewRecord();
}

void CBILLFrmSaleOrder::RecallHoldBill()
{
    CBILLDlgSelectHoldBill dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    const QString docNo = dlg.m_DocNo, holdNo = dlg.m_HoldBillNo;
    OnClearData();
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("SO_HOLD_DONE")).arg(docNo, holdNo), ZQUiCaption(),
                      MB_OK | MB_ICONINFORMATION);
    CQRowset rs(DataSource());
    // A bill already marked used gives no row here, and the recall ends before any of the Recalled
    // fields are set.
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQRecurTemp WHERE DocNo = ? AND RecurName = ? AND MyType = 0"), {docNo, holdNo})
        || rs.IsEOF())
        return;
    // A recalled order is a new order under the next number; what it brings
    // back is not saved as an order yet, so leaving it asks first.
    BeginNewRecord();
    // These three make a later HoldBill rewrite this bill instead of inserting another. They are
    // set after BeginNewRecord, so they stand whatever that call does to them.
    RecalledHold = 1;
    RecalledDocNo = docNo;
    RecalledHoldNo = holdNo;
    OnLoadData(rs);
    // Comes after the load, so that the recalled values count as unsaved.
    SetEdited(true);
    RecordStateChanged();
}
