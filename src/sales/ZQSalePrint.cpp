#include "ZQSalePrint.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

namespace {

QString firstValue(CQDataSource& ds, const QString& sql, const QVariantList& params)
{
    CQRowset rs(ds);
    return rs.Open(sql, params) && !rs.IsEOF() ? rs.GetFieldValue(1) : QString();
}

} // namespace

bool ZQSaleHeaderVariable(CQDataSource& ds, const CQRowset& rs, const QString& lineTable, QString& variable)
{
    if (!ZQIsIdentifier(lineTable))
        return false;
    const CZQSWinApp& app = ZQApp();
    const QString no = rs.GetFieldValue("DocNo");
    const QString live = QStringLiteral(" FROM %1 WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0").arg(lineTable);
    static const char* const amounts[] = {"TAXRATE",   "AFTERDISCOUNT", "SUMOFITEMAMOUNT", "DISCOUNTAMOUNT", "BEFORETAXAMOUNT",
                                          "TAXAMOUNT", "TOTALAMOUNT",   "EXCEPTTAXAMOUNT", "ZEROTAXAMOUNT",  "NETAMOUNT"};
    for (const char* a : amounts)
        if (variable == QLatin1String(a)) {
            variable = MoneyType(rs.GetFieldValueDouble(variable), app.AmountPoint);
            return true;
        }
    if (variable == QLatin1String("_SALENAME")) {
        variable = OLEDBGetMasterName(QStringLiteral("ZQSale"), rs.GetFieldValue("SaleCode"));
    } else if (variable == QLatin1String("SUMDISCOUNT") || variable == QLatin1String("SUMQTY")) {
        const bool qty = variable == QLatin1String("SUMQTY");
        const double sum = firstValue(ds, QStringLiteral("SELECT COALESCE(SUM(%1), 0)").arg(qty ? "Qty" : "DiscountAmount") + live, {no})
                               .toDouble();
        variable = FormatMoneyText(sum, qty ? app.QtyPoint : app.AmountPoint);
    } else if (variable == QLatin1String("TOTALTRANSPORT")) {
        variable = FormatMoneyText(rs.GetFieldValueDouble(QStringLiteral("TotalTransport")), app.AmountPoint);
    } else if (variable == QLatin1String("WHNAME")) {
        const QString code = firstValue(ds, QStringLiteral("SELECT WHCode") + live + QStringLiteral(" ORDER BY LineNumber"), {no});
        variable = code.isEmpty() ? QString() : OLEDBGetMasterName(QStringLiteral("ZQWarehouse"), code);
    } else if (variable == QLatin1String("ARNAME")) {
        variable = OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QStringLiteral("Name1"), rs.GetFieldValue("ArCode"));
    } else if (rs.FieldIndex(variable) > 0) {
        variable = rs.GetFieldValue(variable);
    } else {
        return false;
    }
    return true;
}

ZQItemColumnRule ZQSaleLineColumns(CQDataSource& ds, double rate)
{
    return [&ds, rate](const QString& v, const CQRowset& line, const CQRowset* itemRow, QString& value) {
        const CZQSWinApp& app = ZQApp();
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
            value = ZQRes(line.GetFieldValueInt(QStringLiteral("IsConditionSend")) == 0 ? QStringLiteral("OWN_RECEIVE")
                                                                                       : QStringLiteral("SEND_TO"));
        } else if (v == QLatin1String("TRANSPORT")) {
            value = FormatMoneyText(line.GetFieldValueDouble(QStringLiteral("TransportAmount")), app.QtyPoint);
        } else {
            return false;
        }
        return true;
    };
}
