#include "ZQSalePrint.h"
#include "CZQTableItem.h"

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

namespace {

bool usesBillDescriptions(CQDataSource& ds)
{
    return ZQItemDocCompanyInt(ds, "BillDetailDesc") == 1 && ZQItemDocCompanyInt(ds, "IsEditItemName") != 1;
}

QStringList billDescriptions(CQDataSource& ds, const QString& item, int group)
{
    QStringList out;
    CQRowset d(ds);
    if (d.Open(QStringLiteral("SELECT BillDesc FROM ZQITEMBILLDESC WHERE ItemCode = ? AND DescGroup = ? ORDER BY LineNumber, RowOrder"),
               {item, group}))
        for (; !d.IsEOF(); d.FetchRow())
            out << d.GetFieldValue(1);
    return out;
}

} // namespace

ZQSaleBillDescriptions ZQSaleBillDescriptionsFor(CQDataSource& ds, CZQTableItem* table, int descGroup)
{
    ZQSaleBillDescriptions d;
    d.group = descGroup;
    d.on = table && usesBillDescriptions(ds);
    for (int c = 0; d.on && c < table->GetColSize(); ++c)
        if (table->GetColVariable(c) == QLatin1String("ITEMNAME2"))
            d.on = false;
    return d;
}

ZQItemColumnRule ZQSaleBillDescriptions::Rule(CQDataSource& ds, const ZQItemColumnRule& own) const
{
    const bool used = on;
    const int g = group;
    return [&ds, own, used, g](const QString& v, const CQRowset& line, const CQRowset* item, QString& value) {
        const QString code = line.GetFieldValue("ItemCode").trimmed();
        if (used && v == QLatin1String("ITEMNAME") && code != QLatin1String(".")) {
            const QStringList descriptions = billDescriptions(ds, code, g);
            if (!descriptions.isEmpty()) {
                value = descriptions.first();
                return true;
            }
        }
        return own && own(v, line, item, value);
    };
}

ZQItemRowDone ZQSaleBillDescriptions::AfterRow(CQDataSource& ds) const
{
    if (!on)
        return {};
    const int g = group;
    return [&ds, g](CZQTableItem* table, const CQRowset& line, const CQRowset*) {
        const QString code = line.GetFieldValue("ItemCode").trimmed();
        if (code == QLatin1String("."))
            return 0;
        const QStringList descriptions = billDescriptions(ds, code, g);
        for (int i = 1; i < descriptions.size(); ++i) {
            table->InsertData(QStringLiteral("ITEMNAME"), descriptions.at(i));
            table->AddNewRow();
        }
        return int(qMax<qsizetype>(0, descriptions.size() - 1));
    };
}

long ZQSaleBillDescriptionRows(CQDataSource& ds, const QString& lineTable, const QString& docNo, int descGroup)
{
    if (!usesBillDescriptions(ds))
        return -1;
    CQRowset n(ds);
    if (!n.Open(QStringLiteral("SELECT COUNT(*) FROM %1 s LEFT JOIN ZQITEMBILLDESC d ON d.ItemCode = s.ItemCode AND d.DescGroup = ?"
                               " WHERE s.DocNo = ? AND s.TransState = 0")
                    .arg(lineTable),
                {descGroup, docNo})
        || n.IsEOF())
        return -1;
    return n.GetFieldValueInt(1);
}
