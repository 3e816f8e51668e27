// The purchase order's import of approved purchase requests: the approval
// lines still open for ordering, chosen in a multi-row picker, replace the
// order's lines; each line keeps its approval and request, and the approved
// quantity and unit it may not go beyond.

#include "CPOFrmPurchaseOrder.h"

#include "CBInputListWnd.h"
#include "CUDFMultiSelect.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

void CPOFrmPurchaseOrder::appendApprovedLine(CQRowset& rs, double supplierPrice, bool supplierImport)
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString item = rs.GetFieldValue("ItemCode"), unit = rs.GetFieldValue("UnitCode");
    const QString request = rs.GetFieldValue("StkRequestNo");
    const double qty = rs.GetFieldValueDouble(QStringLiteral("RemainQty"), app.QtyPoint);
    const double requestPrice = rs.GetFieldValueDouble(QStringLiteral("Price"), app.PricePoint);
    const QString word = ZQSupplierTerms::Read(ds, GetDlgItemText(IDC_SUPPLIER)).lineDiscount;
    // The request's price wins where the company shows prices on requests and it has one.
    const bool byRequest = ZQItemDocCompanyInt(ds, "IsShowPricePR") == 1 && requestPrice > 0;
    const double price = byRequest ? requestPrice : supplierPrice;
    double amount = ZQRound(price * qty, digits), discount = 0;
    XDiscount(amount, discount, word);
    amount = ZQRound(amount, digits);
    const int row = m_grid->GetRecordCount();
    m_grid->SetData(item, ColItem, row);
    m_grid->SetData(GetItemName(item), ColName, row);
    m_grid->SetData(OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("DefBuyWHCode"), item),
                    ColWH, row);
    m_grid->SetData(OLEDBGetTableData(QStringLiteral("ZQItem"), QStringLiteral("Code"), QStringLiteral("DefBuyShelf"), item),
                    ColShelf, row);
    m_grid->SetData(unit, ColUnit, row);
    m_grid->SetData(MoneyType(qty, app.QtyPoint), ColQty, row);
    m_grid->SetData(MoneyType(price, app.PricePoint), ColPrice, row);
    m_grid->SetData(word, ColDiscount, row);
    m_grid->SetData(MoneyType(amount, digits), ColAmount, row);
    m_grid->SetShadowData(MoneyType(discount, digits), ShDiscountAmount, row);
    m_grid->SetShadowData(rs.GetFieldValue("MyDescription"), ShDesc, row);
    m_grid->SetShadowData(request, ShRefDocNo, row);
    m_grid->SetShadowData(rs.GetFieldValue("DocNo"), ShConfirmNo, row);
    m_grid->SetShadowData(MoneyType(qty, app.QtyPoint), ShConfirmQty, row);
    m_grid->SetShadowData(unit, ShConfirmUnit, row);
    m_grid->SetShadowData(item, ShOldItem, row);
    m_grid->SetShadowData(rs.GetFieldValue("LineNumber"), ShRefLineNumber, row);
    if (!supplierImport) {
        m_grid->SetShadowData(rs.GetFieldValue("OppositeQty"), ShOppQty, row);
        m_grid->SetShadowData(rs.GetFieldValue("OppositeUnit"), ShOppUnit, row);
        m_grid->SetShadowData(rs.GetFieldValue("ExceptTax"), ShExceptTax, row);
    }
    // The attributes of the request line the approval came from.
    CQRowset r(ds);
    if (r.Open(QStringLiteral("SELECT * FROM ZQStkRequestSub WHERE DocNo = ? AND IsCancel = 0 AND ItemCode = ? ORDER BY RowOrder"),
               {request, item})
        && !r.IsEOF()) {
        const struct {
            int shadow;
            const char* column;
            bool both; // the general import takes it too
        } attrs[] = {{ShItemType, "ItemType", true},       {ShProject, "ProjectCode", true},   {ShAllocate, "AllocateCode", true},
                     {ShOppQty, "OppositeQty", false},     {ShOppUnit, "OppositeUnit", false}, {ShExceptTax, "ExceptTax", false},
                     {ShBarCode, "BarCode", true},         {ShCategory, "CategoryCode", true}, {ShGroup, "GroupCode", true},
                     {ShBrand, "BrandCode", true},         {ShTypeCode, "TypeCode", true},     {ShFormat, "FormatCode", true},
                     {ShDepart, "DepartCode", true},       {ShColor, "ColorCode", false},      {ShSize, "SizeCode", false},
                     {ShStyle, "StyleCode", false}};
        for (const auto& a : attrs)
            if (a.both || supplierImport)
                m_grid->SetShadowData(r.GetFieldValue(a.column), a.shadow, row);
    }
    m_grid->AppendRow();
    // Net and home amount by the order's tax type; an exempt line carries no VAT.
    ZQPurchaseDocState doc = DocState();
    double net = amount;
    if (doc.taxType == 1 && m_grid->GetShadowData(ShExceptTax, row).toInt() != 1) {
        if (doc.taxRate > 1)
            net -= net * doc.taxRate / (doc.taxRate + 100);
        net = ZQRound(net, digits);
    }
    m_grid->SetShadowData(MoneyType(net, digits), ShNetAmount, row);
    m_grid->SetShadowData(MoneyType(doc.exchangeRate > 0 ? net * doc.exchangeRate : net, digits), ShHomeAmount, row);
}

int CPOFrmPurchaseOrder::ImportApprovedRequests(bool supplierOnly)
{
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    if (supplierOnly && supplier.isEmpty()) {
        refuseKey("PLEASE_INSERT_AP");
        return 0;
    }
    CQRowset rs(ds);
    const QString sql = (supplierOnly
        ? QStringLiteral("SELECT c.*, %1 AS ItemName FROM ZQReqConfirmSub c JOIN ZQItem i ON i.Code = c.ItemCode"
                         " WHERE c.TransState = 0 AND c.RemainQty > 0 AND EXISTS (SELECT 1 FROM ZQItemSupplier s WHERE s.ItemCode = c.ItemCode"
                         " AND s.ApCode = ?) ORDER BY c.StkRequestNo, c.DocDate, c.ItemCode, c.UnitCode")
        : QStringLiteral("SELECT c.*, %1 AS ItemName FROM ZQReqConfirmSub c JOIN ZQItem i ON i.Code = c.ItemCode"
                         " WHERE c.TransState = 0 AND c.RemainQty > 0 ORDER BY c.StkRequestNo, c.DocDate, c.ItemCode, c.UnitCode"))
        .arg(ZQMasterNameColumn(ZQNameKind::Item, QStringLiteral("i")));
    if (!(supplierOnly ? rs.Open(sql, {supplier}) : rs.Open(sql))) {
        if (supplierOnly)
            refuseKey("NOT_DATA");
        return 0;
    }
    CUDFMultiSelect picker(this);
    picker.SetTitle(QStringLiteral("LIST_ITEM_APPROVE"));
    picker.AddColumn(QStringLiteral("ItemCode"), QStringLiteral("ITEMCODE"), 90);
    picker.AddColumn(QStringLiteral("ItemName"), QStringLiteral("ITEMNAME"), 150);
    picker.AddColumn(QStringLiteral("UnitCode"), QStringLiteral("UINTCODE"), 70);
    picker.AddColumn(QStringLiteral("StkRequestNo"), QStringLiteral("DOCNO_APPROVE"), 90);
    if (!supplierOnly)
        picker.AddColumn(QStringLiteral("DocDate"), QStringLiteral("REQUEST_DATE"), 80);
    picker.AddColumn(QStringLiteral("ConfirmQty"), QStringLiteral("QTY_REQUEST"), 90, 2);
    picker.AddColumn(QStringLiteral("RemainQty"), QStringLiteral("QTY_BALANCE"), 90, 2);
    if (!picker.Browse(rs))
        return 0;
    if (supplierOnly)
        EnableControl(IDC_SUPPLIER, false);
    m_entering = true;
    m_grid->DeleteContents();
    int added = 0;
    const QString date = storedDate(IDC_DOCDATE);
    for (bool more = rs.GetRecordCount() > 0; more; more = rs.FetchRow() != 0) {
        const QString item = rs.GetFieldValue("ItemCode"), unit = rs.GetFieldValue("UnitCode");
        const double price = supplierOnly ? ZQPurchaseLines::SupplierItemPrice(ds, supplier, item, unit, app.PricePoint)
                                          : GetSupplierBuyPrice(ds, supplier, item, unit, date, ZQAppDocSettings());
        appendApprovedLine(rs, price, supplierOnly);
        ++added;
        AddSupplierFreeGoods(item, date, supplier, rs.GetFieldValueDouble(QStringLiteral("RemainQty"), app.QtyPoint));
        if (supplierOnly)
            appendRequestTextLines(rs.GetFieldValue("StkRequestNo"), item);
    }
    m_entering = false;
    m_grid->Redraw();
    SumLines();
    // The lines taken in replace what was typed: the clerk's work, not yet kept.
    SetEdited(true);
    return added;
}

// The text lines of the request that follow the item's line, up to the next item.
void CPOFrmPurchaseOrder::appendRequestTextLines(const QString& request, const QString& item)
{
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT ItemCode, MyDescription FROM ZQStkRequestSub WHERE DocNo = ? ORDER BY RowOrder"), {request}))
        return;
    bool inRun = false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString code = rs.GetFieldValue(1);
        if (code == item)
            inRun = true;
        else if (code != QLatin1String("."))
            inRun = false;
        else if (inRun) {
            const int row = m_grid->GetRecordCount();
            m_grid->SetData(QStringLiteral("."), ColItem, row);
            m_grid->SetData(rs.GetFieldValue(2), ColName, row);
            m_grid->SetShadowData(rs.GetFieldValue(2), ShDesc, row);
            m_grid->AppendRow();
        }
    }
}
