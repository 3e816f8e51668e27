// The printed purchase order: its header variables and its lines
// ("MAIN_DETAIL"), read from what is stored.

#include "CPOFrmPurchaseOrder.h"
#include "ZQDepositCommon.h"

#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "ZQBuyingForm.h"
#include "ZQItemDocLookups.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPrintItemColumns.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

namespace {

// The supplier's group of item bill descriptions.
int supplierDescGroup(CQDataSource& ds, const QString& supplier)
{
    // A supplier that is not found, or one with no group stored, gives 0, because toInt turns an
    // empty text into 0.
    return ZQFirstValue(ds, QStringLiteral("SELECT ItemDescGroup FROM ZQAP WHERE Code = ?"), {supplier}).toInt();
}

} // namespace

// The print run learns here which column and which value pick the order. The value is the number
// in the field, trimmed, so it is the order on screen that gets printed.
int CPOFrmPurchaseOrder::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQPurchaseOrder.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

// Only table 0, the line table, has rows to announce. The count comes from the free function
// below, which needs no form and can be called with just a data source and a header row.
long CPOFrmPurchaseOrder::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    return table == 0 ? ZQPurchaseOrderPrintRows(DataSource(), rs) : 0;
}

// Counts the rows the line table will need. Without bill descriptions that is one per current
// line. With them it is one per match of line and description: two lines whose item has three
// descriptions in the supplier's group count as 6, and an item without a description there counts
// as none.
long ZQPurchaseOrderPrintRows(CQDataSource& ds, const CQRowset& rs)
{
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return 0;
    // With bill descriptions, the description rows of the supplier's group.
    if (ZQItemDocCompanyInt(ds, "BillDetailDesc") == 1)
        return ZQFirstValue(ds,
                          QStringLiteral("SELECT COUNT(*) FROM ZQPurchaseOrderSub s JOIN ZQITEMBILLDESC d ON d.ItemCode = s.ItemCode"
                                         " WHERE s.DocNo = ? AND s.TransState = 0 AND d.DescGroup = ?"),
                          {no, supplierDescGroup(ds, rs.GetFieldValue("ApCode"))})
            .toLong();
    return ZQFirstValue(ds, QStringLiteral("SELECT COUNT(*) FROM ZQPurchaseOrderSub WHERE DocNo = ? AND TransState = 0"), {no})
        .toLong();
}

// The header function gets the first try, and a name it does not know goes on to the base class.
// It leaves the variable untouched when it answers false, so the base class still sees the name
// that was asked for.
int CPOFrmPurchaseOrder::GetFormData(QString& variable, int lastPage)
{
    return ZQPurchaseOrderHeaderText(DataSource(), PrintRowset(), variable) ? 1 : CMyEspeciallyFormView::GetFormData(variable, lastPage);
}

// The variable carries the name in and the printed text out. Each branch must therefore finish
// reading the name before it assigns the result, and a new name needs its own branch above the
// general column lookup.
bool ZQPurchaseOrderHeaderText(CQDataSource& ds, const CQRowset& rs, QString& variable)
{
    const CZQSWinApp& app = ZQApp();
    const QString no = rs.GetFieldValue("DocNo");
    // The tail shared by the sums and the place names below: the caller puts its own SELECT in
    // front. Cancelled lines and earlier copies stay out of both.
    const QString live = QStringLiteral(" FROM ZQPurchaseOrderSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0");
    static const char* const amounts[] = {"TAXRATE",     "SUMOFITEMAMOUNT", "AFTERDISCOUNT",   "BEFORETAXAMOUNT",
                                          "TAXAMOUNT",   "TOTALAMOUNT",     "NETAMOUNT",       "EXCEPTTAXAMOUNT",
                                          "ZEROTAXAMOUNT", "DISCOUNTAMOUNT"};
    for (const char* a : amounts)
        if (variable == QLatin1String(a)) {
            // The column is read by the very name in the variable, so these names must match
            // header columns. Returning here keeps the formatted amount from being taken for a
            // name by the chain below.
            variable = MoneyType(rs.GetFieldValueDouble(variable), app.AmountPoint);
            return true;
        }
    if (variable == QLatin1String("CONTACT_NAME") || variable == QLatin1String("CONTACTNAME")) {
        variable = ZQFirstValue(ds, QStringLiteral("SELECT Name FROM ZQContactList WHERE MyType = 1 AND ParentCode = ? AND Code = ?"),
                              {rs.GetFieldValue("ApCode"), rs.GetFieldValue("ContactCode")});
    } else if (variable == QLatin1String("SUMDISCOUNT") || variable == QLatin1String("SUMQTY")) {
        const bool qty = variable == QLatin1String("SUMQTY");
        // SUM over no rows is null in SQL, so COALESCE turns an order without live lines into a
        // plain 0. The column name comes from the two fixed words here, while the number is bound
        // as a parameter.
        const double sum = ZQFirstValue(ds, QStringLiteral("SELECT COALESCE(SUM(%1), 0)").arg(qty ? "Qty" : "DiscountAmount") + live, {no})
                               .toDouble();
        variable = XMoneyFormat(sum, QStringLiteral("-"), QString(), qty ? 0 : app.AmountPoint);
    } else if (variable == QLatin1String("WHNAME") || variable == QLatin1String("SHELFNAME")) {
        const bool wh = variable == QLatin1String("WHNAME");
        const QString code = ZQFirstValue(ds, QStringLiteral("SELECT %1").arg(wh ? "WHCode" : "ShelfCode") + live
                                                + QStringLiteral(" ORDER BY LineNumber"),
                                        {no});
        variable = code.isEmpty() ? QString() : OLEDBGetMasterName(wh ? QStringLiteral("ZQWarehouse") : QStringLiteral("ZQShelf"), code);
    } else if (variable == QLatin1String("CONFIRM_DATE")) {
        variable = ZQFirstValue(ds, QStringLiteral("SELECT c.DocDate FROM ZQReqConfirm c JOIN ZQPurchaseOrderSub s ON s.ConfirmNo = c.DocNo"
                                                 " WHERE s.DocNo = ?"),
                              {no});
    } else if (variable == QLatin1String("SENDCONDIT")) {
        // SENDCONDIT prints the condition as words, while ISCONDITIONSEND below gives the same
        // column as 1 or 0. Any stored value other than 1 counts as not sent.
        variable = ZQRes(rs.GetFieldValueInt(QStringLiteral("IsConditionSend")) == 1 ? "SEND_TO" : "OWN_RECEIVE");
    } else if (variable == QLatin1String("ISCONDITIONSEND")) {
        variable = rs.GetFieldValueInt(QStringLiteral("IsConditionSend")) == 1 ? QStringLiteral("1") : QStringLiteral("0");
    } else if (variable == QLatin1String("APNAME")) {
        variable = GetApName(rs.GetFieldValue("ApCode"));
    } else if (rs.FieldIndex(variable) > 0) {
        // Any other name: the header's column of that name, as stored.
        variable = rs.GetFieldValue(variable);
    } else {
        return false;
    }
    return true;
}

int CPOFrmPurchaseOrder::TableData(CZQTableItem* item, const QString& tableName)
{
    // The base class keeps every case this form cannot fill: no item, no order number in the print
    // rowset, or a table other than the line table.
    if (!item || PrintRowset().GetFieldValue("DocNo").isEmpty() || tableName != QLatin1String("MAIN_DETAIL"))
        return CMyEspeciallyFormView::TableData(item, tableName);
    ZQFillPurchaseOrderLines(*this, item, PrintRowset(), QStringLiteral("LineNumber"));
    return 1;
}

// Opens the lines, summed or one by one, and hands them to the shared filler together with a rule
// for the names peculiar to this order. The result is the filler's, or 0 when the query could not
// be opened.
int ZQFillPurchaseOrderLines(CMyBaseDBFormView& view, CZQTableItem* item, const CQRowset& header, const QString& order)
{
    CQDataSource& ds = view.DataSource();
    const QString no = header.GetFieldValue("DocNo");
    const QString supplier = header.GetFieldValue("ApCode");
    // True means the name is answered, even if the value is blank; false leaves it unanswered. The
    // rule holds references to locals of this function, so it must not be kept beyond this call.
    const ZQItemColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset* itemRow, QString& value) {
        const QString code = line.GetFieldValue("ItemCode");
        if (v == QLatin1String("ITEMCODE")) {
            // A code of "." marks a line without a real item, so the printed code is left blank.
            value = code == QLatin1String(".") ? QString() : code;
            return true;
        }
        // The two item names are kept away from LineText. They can still be answered by the second
        // unit or class rules below, and otherwise end in the final false.
        if (v != QLatin1String("ITEMNAME") && v != QLatin1String("ITEMNAME2")
            && ZQBuyingForm::LineText(ds, v, line, itemRow, supplier, value))
            return true;
        // There may be no item row, as the tests for null show, so the name falls back to blank
        // instead of being read from it.
        const QString name = itemRow ? ZQMasterName(ZQNameKind::Item, *itemRow) : QString();
        if (ZQBuyingForm::SecondUnitText(ds, v, line, name, supplier, header.GetFieldValue("DocDate"), value)
            || ZQBuyingForm::ClassName(v, line, itemRow, value))
            return true;
        if (v == QLatin1String("ITEMNAME_SUM")) {
            value = itemRow ? itemRow->GetFieldValue("Name1") : QString();
            return true;
        }
        if (v == QLatin1String("BARCODE") || v == QLatin1String("STKREQNO") || v == QLatin1String("CONFIRMNO")) {
            // The summed query selects neither StkReqNo nor ConfirmNo, so the column is tested
            // first and those two print blank on a summed order.
            value = line.FieldIndex(v) > 0 ? line.GetFieldValue(v) : QString();
            return true;
        }
        if (v == QLatin1String("CONFIRM_DATE")) {
            // A summed order has no ConfirmNo column, so the lookup then runs with an empty
            // number. The item code narrows the search to the date of this line's own
            // confirmation.
            value = ZQFirstValue(ds, QStringLiteral("SELECT DocDate FROM ZQReqConfirmSub WHERE DocNo = ? AND ItemCode = ?"),
                               {line.FieldIndex(QStringLiteral("ConfirmNo")) > 0 ? line.GetFieldValue("ConfirmNo") : QString(), code});
            return true;
        }
        if (v == QLatin1String("NAMEFORAP")) {
            value.clear();
            return true;
        }
        return false;
    };
    ZQBuyingForm::PrintLineRules rules = ZQBuyingForm::PrintLineRules::OfCompany(ds);
    rules.editItemName = ZQItemDocCompanyInt(ds, "IsEditItemName") == 1;
    rules.descGroup = supplierDescGroup(ds, supplier);
    CQRowset lines(ds);
    // With the lines summed by item, one printed row per item, price, unit and
    // warehouse: earlier copies of the lines stay out as they do unsummed.
    const bool summed = ZQItemDocCompanyInt(ds, "IsSumPo") == 1;
    // Two lines of one item at price 10 with quantities 3 and 4 become one row of 7, but a third
    // at price 12 stays apart. Description and date are not grouped, hence the MIN. Unsummed, any
    // order other than ItemCode falls back to LineNumber, so the caller's text never enters the
    // SQL.
    const bool open =
        summed ? lines.Open(QStringLiteral("SELECT ItemCode, ItemName, DiscountWord, Price, UnitCode, WHCode, ApCode, BarCode,"
                                           " MIN(MyDescription) AS MyDescription, MIN(DocDate) AS DocDate,"
                                           " SUM(DiscountAmount) AS DiscountAmount, SUM(Amount) AS Amount, SUM(Qty) AS Qty"
                                           " FROM ZQPurchaseOrderSub WHERE DocNo = ? AND TransState = 0"
                                           " GROUP BY ItemCode, ItemName, DiscountWord, Price, UnitCode, WHCode, ApCode, BarCode"
                                           " ORDER BY ItemCode, ItemName, BarCode"),
                            {no})
               : lines.Open(QStringLiteral("SELECT * FROM ZQPurchaseOrderSub WHERE DocNo = ? AND TransState = 0 ORDER BY %1")
                                .arg(order == QLatin1String("ItemCode") ? QStringLiteral("ItemCode, LineNumber") : QStringLiteral("LineNumber")),
                            {no});
    return open ? ZQBuyingForm::FillPrintLines(view, item, lines, own, rules) : 0;
}

void CPOFrmPurchaseOrder::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQPurchaseOrder"), QStringLiteral("DocNo"));
}
