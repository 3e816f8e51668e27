// The goods receipt's lines taken from the supplier's open purchase orders:
// whole orders chosen in a multi-row picker. Each taken line names its order
// line, which the save recounts.

#include "CPOFrmGoodsReceive.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CUDFMultiSelect.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQXHelpers.h"

namespace {

QString marks(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

} // namespace

void CPOFrmGoodsReceive::appendOrderLine(CQRowset& rs)
{
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString item = rs.GetFieldValue("ItemCode"), word = rs.GetFieldValue("DiscountWord");
    QString unit = rs.GetFieldValue("UnitCode");
    const double qty = rs.GetFieldValueDouble(QStringLiteral("RemainQty"), app.QtyPoint);
    const double price = rs.GetFieldValueDouble(QStringLiteral("Price"), app.PricePoint);
    // What is left of a partly received line is priced again; an untouched line keeps its amount.
    double amount = rs.GetFieldValueDouble(QStringLiteral("Amount"), digits);
    if (ZQRound(qty - rs.GetFieldValueDouble(QStringLiteral("Qty"), app.QtyPoint), app.QtyPoint) != 0.0) {
        double d = 0;
        amount = ZQRound(qty * price, digits);
        XDiscount(amount, d, word);
        amount = ZQRound(amount, digits);
    }
    double net = amount;
    const double rate = taxRate();
    if (taxType() == 1 && rs.GetFieldValueInt(QStringLiteral("ExceptTax")) == 0 && rate > 0 && rate != 1)
        net = ZQRound(amount - rate * amount / (rate + 100), digits);
    const double home = ZQRound(net * exchangeRate(), digits);
    const QString order = rs.GetFieldValue("DocNo");
    QString name = rs.GetFieldValue("ItemName");
    if (item == QLatin1String(".") && !rs.GetFieldValue("MyDescription").isEmpty())
        name = rs.GetFieldValue("MyDescription");
    else if (name.isEmpty())
        name = GetItemName(item);
    const int row = m_grid->GetRecordCount();
    const QString cells[] = {item, name, rs.GetFieldValue("WHCode"), rs.GetFieldValue("ShelfCode"), unit,
                             MoneyType(qty, app.QtyPoint), MoneyType(price, app.PricePoint), word,
                             MoneyType(amount, digits), order};
    for (int c = 0; c < int(std::size(cells)); ++c)
        m_grid->SetData(cells[c], c, row);
    const struct {
        int shadow;
        const char* column;
    } copied[] = {{ShItemType, "ItemType"},   {ShDesc, "MyDescription"},     {ShProject, "ProjectCode"},
                  {ShAllocate, "AllocateCode"}, {ShOppQty, "OppositeQty"},   {ShOppUnit, "OppositeUnit"},
                  {ShExceptTax, "ExceptTax"}, {ShBarCode, "BarCode"},        {ShCategory, "CategoryCode"},
                  {ShGroup, "GroupCode"},     {ShBrand, "BrandCode"},        {ShTypeCode, "TypeCode"},
                  {ShFormat, "FormatCode"},   {ShDepart, "DepartCode"},      {ShCurrency, "CurrencyCode"},
                  {ShExchange, "ExChangeRate"}, {ShSourceLine, "LineNumber"}, {ShColor, "ColorCode"},
                  {ShSize, "SizeCode"},       {ShStyle, "StyleCode"}};
    for (const auto& c : copied)
        m_grid->SetShadowData(rs.GetFieldValue(c.column), c.shadow, row);
    const struct {
        int shadow;
        QString value;
    } worked[] = {{ShPORefNo, order},
                  {ShOldQty, MoneyType(ConvertToBaseUnitQty(DataSource(), item, unit, qty, app.QtyPoint), app.QtyPoint)},
                  {ShDiscountWord, word},
                  {ShAmount, MoneyType(amount, digits)},
                  {ShNetAmount, MoneyType(net, digits)},
                  {ShHomeAmount, MoneyType(home, digits)},
                  {ShDiscountAmount, MoneyType(rs.GetFieldValueDouble(QStringLiteral("DiscountAmount")), digits)},
                  {ShMyPrice, MoneyType(price, app.PricePoint)},
                  {ShMyDiscount, word},
                  {ShMyNetAmount, MoneyType(net, digits)},
                  {ShMyHomeAmount, MoneyType(home, digits)},
                  {ShOldItem, item},
                  {ShOldUnit, unit}};
    for (const auto& w : worked)
        m_grid->SetShadowData(w.value, w.shadow, row);
    m_grid->AppendRow();
}

int CPOFrmGoodsReceive::TakePurchaseOrders()
{
    CQDataSource& ds = DataSource();
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    if (supplier.isEmpty())
        return refuseKey("PLEASEINSERTDATAINAPCODE", IDC_SUPPLIER), 0;
    // The supplier's open orders not yet on the receipt, not expired at its date.
    const QStringList taken = orderNumbers();
    QVariantList params{supplier, storedDate(IDC_DOCDATE)};
    for (const QString& o : taken)
        params << o;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DocNo, DocDate, NetAmount FROM ZQPurchaseOrder WHERE ApCode = ? AND COALESCE(IsCancel, 0) = 0"
                                " AND COALESCE(BillStatus, 0) = 0 AND IsCompleteSave = 1"
                                " AND (ExpireDate >= ? OR ExpireDate IS NULL OR ExpireDate = '')%1 ORDER BY DocNo")
                     .arg(taken.isEmpty() ? QString() : QStringLiteral(" AND DocNo NOT IN (%1)").arg(marks(taken.size()))),
                 params))
        return 0;
    if (rs.IsEOF())
        return 0; // nothing open to take
    CUDFMultiSelect picker(this);
    picker.SetTitle(QStringLiteral("PO_POTRANS"));
    picker.AddColumn(QStringLiteral("DocNo"), QStringLiteral("DOCNO_PO"), 110);
    picker.AddColumn(QStringLiteral("DocDate"), QStringLiteral("DOCNO_DATE"), 90);
    picker.AddColumn(QStringLiteral("NetAmount"), QStringLiteral("AMOUNT"), 100, 2);
    if (!picker.Browse(rs))
        return 0;
    QStringList chosen;
    for (bool more = rs.GetRecordCount() > 0; more; more = rs.FetchRow() != 0)
        chosen << rs.GetFieldValue(1);
    rs.Close();
    if (chosen.isEmpty())
        return 0;
    EnableControl(IDC_SUPPLIER, false);
    // The header from the first order chosen.
    CQRowset h(ds);
    if (h.Open(QStringLiteral("SELECT * FROM ZQPurchaseOrder WHERE DocNo = ?"), {chosen.first()}) && !h.IsEOF()) {
        GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->SetComboData(h.GetFieldValueInt(QStringLiteral("TaxType")));
        ZQFormFields::SetNumber(*this, IDC_TAXRATE, h.GetFieldValueDouble(QStringLiteral("TaxRate")));
        SetDlgItemText(IDC_CREDITDAY, QString::number(h.GetFieldValueInt(QStringLiteral("CreditDay"))));
        setDueDate();
        for (const auto& [id, column] : {std::pair{int(IDC_CONTACT), "ContactCode"}, std::pair{int(IDC_CURRENCY), "CurrencyCode"},
                                         std::pair{int(IDC_DEPART), "DepartCode"}, std::pair{int(IDC_PROJECT), "ProjectCode"},
                                         std::pair{int(IDC_ALLOCATE), "AllocateCode"}})
            GetDlgItemT<CBMergeEdit>(id)->SetComboData(h.GetFieldValue(column));
        ZQFormFields::SetNumber(*this, IDC_EXCHANGE, h.GetFieldValueDouble(QStringLiteral("ExChangeRate"), 9), 9);
        SetDlgItemText(IDC_DOCGROUP, h.GetFieldValue("BillGroup"));
        DiscountWord = h.GetFieldValue("DiscountWord");
    }
    h.Close();
    m_entering = true;
    int added = 0;
    for (const QString& order : std::as_const(chosen)) {
        CQRowset l(ds);
        if (!l.Open(QStringLiteral("SELECT * FROM ZQPurchaseOrderSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0"
                                   " AND (RemainQty > 0 OR ItemCode = '.') ORDER BY LineNumber, ItemCode, UnitCode"),
                    {order}))
            continue;
        for (; !l.IsEOF(); l.FetchRow(), ++added)
            appendOrderLine(l);
    }
    m_entering = false;
    m_grid->Redraw();
    SumLines();
    return added;
}
