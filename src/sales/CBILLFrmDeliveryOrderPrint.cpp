// The printed dispatch order: its header variables and its lines
// ("MAIN_DETAIL"), read from what is stored.

#include "CBILLFrmDeliveryOrder.h"

#include "CBRunningEdit.h"
#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPrintItemColumns.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

namespace {

QString res(const char* key) { return ZQRes(QString::fromLatin1(key)); }

QString firstValue(CQDataSource& ds, const QString& sql, const QVariantList& params)
{
    CQRowset rs(ds);
    return rs.Open(sql, params) && !rs.IsEOF() ? rs.GetFieldValue(1) : QString();
}

const QString kLiveLines = QStringLiteral(" FROM ZQDeliveryOrderSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0");

} // namespace

int CBILLFrmDeliveryOrder::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQDeliveryOrder.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

long CBILLFrmDeliveryOrder::GetMaxDataFromMainTable(int, CQRowset& rs)
{
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return 0;
    return firstValue(DataSource(), QStringLiteral("SELECT COUNT(*) FROM ZQDeliveryOrderSub WHERE DocNo = ? AND TransState = 0"), {no})
        .toLong();
}

int CBILLFrmDeliveryOrder::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const QString no = rs.GetFieldValue("DocNo");
    static const char* const amounts[] = {"TAXRATE",   "AFTERDISCOUNT", "SUMOFITEMAMOUNT", "DISCOUNTAMOUNT", "BEFORETAXAMOUNT",
                                          "TAXAMOUNT", "TOTALAMOUNT",   "EXCEPTTAXAMOUNT", "ZEROTAXAMOUNT",  "NETAMOUNT"};
    for (const char* a : amounts)
        if (variable == QLatin1String(a)) {
            variable = MoneyType(rs.GetFieldValueDouble(variable), app.AmountPoint);
            return 1;
        }
    if (variable == QLatin1String("_SALENAME")) {
        variable = OLEDBGetMasterName(QStringLiteral("ZQSale"), rs.GetFieldValue("SaleCode"));
    } else if (variable == QLatin1String("SUMDISCOUNT") || variable == QLatin1String("SUMQTY")) {
        const bool qty = variable == QLatin1String("SUMQTY");
        const double sum = firstValue(ds, QStringLiteral("SELECT COALESCE(SUM(%1), 0)").arg(qty ? "Qty" : "DiscountAmount") + kLiveLines, {no})
                               .toDouble();
        variable = FormatMoneyText(sum, qty ? app.QtyPoint : app.AmountPoint);
    } else if (variable == QLatin1String("TOTALTRANSPORT")) {
        variable = FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("TotalTransport")), app.AmountPoint);
    } else if (variable == QLatin1String("WHNAME")) {
        const QString code = firstValue(ds, QStringLiteral("SELECT WHCode") + kLiveLines + QStringLiteral(" ORDER BY LineNumber"), {no});
        variable = code.isEmpty() ? QString() : OLEDBGetMasterName(QStringLiteral("ZQWarehouse"), code);
    } else if (variable == QLatin1String("ARNAME")) {
        variable = OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("Name1"), rs.GetFieldValue("ArCode"));
    } else if (rs.FieldIndex(variable) > 0) {
        variable = rs.GetFieldValue(variable);
    } else {
        return CMyEspeciallyFormView::GetFormData(variable, lastPage);
    }
    return 1;
}

int CBILLFrmDeliveryOrder::TableData(CZQTableItem* item, const QString& tableName)
{
    CQRowset& header = PrintRowset();
    const QString no = header.GetFieldValue("DocNo");
    if (!item || no.isEmpty() || tableName != QLatin1String("MAIN_DETAIL"))
        return CMyEspeciallyFormView::TableData(item, tableName);
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const double rate = header.GetFieldValue("TaxRate").isEmpty() ? app.TaxRate : header.GetFieldValueDouble(QStringLiteral("TaxRate"));
    const ZQItemColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset* itemRow, QString& value) {
        const bool text = line.GetFieldValue("ItemCode") == QLatin1String(".");
        const double price = line.GetFieldValueDouble(QStringLiteral("Price"));
        const int lineTax = line.GetFieldValueInt(QStringLiteral("TaxType"));
        if (v == QLatin1String("ITEMNAME") || v == QLatin1String("ITEMNAME2")) {
            const QString remark = line.GetFieldValue("MyDescription");
            QString name = line.GetFieldValue("ItemName");
            if (name.isEmpty() && itemRow)
                name = itemRow->GetFieldValue(app.NameSetting != 0 ? "Name2" : "Name1");
            value = text ? remark : v == QLatin1String("ITEMNAME") ? name : (remark.isEmpty() ? name : remark);
            return true;
        }
        if (v == QLatin1String("ITEMCODE")) {
            value = text ? QString() : line.GetFieldValue("ItemCode");
            return true;
        }
        if (text && v != QLatin1String("NO"))
            return value.clear(), true;
        if (v == QLatin1String("AMOUNT2")) {
            value = FormatMoneyText(line.GetFieldValueDouble(QStringLiteral("Qty")) * price, app.PricePoint);
        } else if (v == QLatin1String("NETPRICE")) {
            double p = price;
            if (ZQItemDocCompanyInt(ds, "DISCOUNTMETHOD") == 1) {
                double d = 0;
                XDiscount(p, d, line.GetFieldValue("DiscountWord"));
            }
            value = FormatMoneyText(p, app.PricePoint);
        } else if (v == QLatin1String("PRICENOVAT")) {
            value = FormatMoneyText(lineTax == 0 ? price : price * 100.0 / (100.0 + rate), app.PricePoint);
        } else if (v == QLatin1String("PRICEINVAT")) {
            value = FormatMoneyText(lineTax == 1 ? price : price * (100.0 + rate) * 0.01, app.PricePoint);
        } else if (v == QLatin1String("TRANSPORTTYPE")) {
            value = res(line.GetFieldValueInt(QStringLiteral("IsConditionSend")) == 0 ? "OWN_RECEIVE" : "SEND_TO");
        } else if (v == QLatin1String("TRANSPORT")) {
            value = FormatMoneyText(line.GetFieldValueDouble(QStringLiteral("TransportAmount")), app.QtyPoint);
        } else {
            return false;
        }
        return true;
    };
    CQRowset lines(ds);
    if (lines.Open(QStringLiteral("SELECT * FROM ZQDeliveryOrderSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {no}))
        ZQFillItemLineTable(item, lines, {app.QtyPoint, app.PricePoint, app.AmountPoint, {}}, own);
    return 1;
}

void CBILLFrmDeliveryOrder::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQDeliveryOrder"), QStringLiteral("DocNo"));
    AddUserLogBook(res("PRINTFORM"), 0, LOGBOOK_PRINT, IDD, storedDate(IDC_DOCDATE), from, m_grid->GetRecordCount());
}
