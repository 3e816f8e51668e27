// The printed purchase requisition: its header variables and its lines
// ("MAIN_DETAIL"), read from what is stored. Cancelled and earlier copies of
// lines are not printed; a text line prints its text as the item's name.

#include "CPOFrmStkRequset.h"

#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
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

const QString kLiveLines = QStringLiteral(" FROM ZQStkRequestSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0");

} // namespace

int CPOFrmStkRequset::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQStkRequest.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

long CPOFrmStkRequset::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    const QString no = rs.GetFieldValue("DocNo");
    if (table != 0 || no.isEmpty())
        return 0;
    return firstValue(DataSource(), QStringLiteral("SELECT COUNT(*)") + kLiveLines, {no}).toLong();
}

int CPOFrmStkRequset::GetFormData(QString& variable, int)
{
    CQRowset& rs = PrintRowset();
    const CZQSWinApp& app = ZQApp();
    if (variable == QLatin1String("CONFIRM_CODE"))
        variable = rs.GetFieldValue("WorkMan");
    else if (variable == QLatin1String("CONFIRM_NAME"))
        variable = OLEDBGetTableData(QStringLiteral("ZQSale"), QStringLiteral("Code"), QStringLiteral("Name"), rs.GetFieldValue("WorkMan"));
    else if (variable == QLatin1String("DEPARTCODE"))
        variable = rs.GetFieldValue("DepartCode");
    else if (variable == QLatin1String("DEPARTNAME"))
        variable = OLEDBGetTableData(QStringLiteral("ZQDepartment"), QStringLiteral("Code"), QStringLiteral("Name"),
                                     rs.GetFieldValue("DepartCode"));
    else if (variable == QLatin1String("BILLGROUP"))
        variable = rs.GetFieldValue("BillGroup");
    else if (variable == QLatin1String("MYDESC"))
        variable = rs.GetFieldValue("MyDescription");
    else if (variable == QLatin1String("TAXRATE"))
        variable = MoneyType(rs.FieldIndex(variable) > 0 ? rs.GetFieldValueDouble(variable) : 0, app.AmountPoint);
    else if (variable == QLatin1String("SUMQTY")) {
        const double sum = firstValue(DataSource(), QStringLiteral("SELECT COALESCE(SUM(Qty), 0)") + kLiveLines,
                                      {rs.GetFieldValue("DocNo")})
                               .toDouble();
        variable = XMoneyFormat(sum, QStringLiteral("-"), QString(), app.AmountPoint);
    } else if (rs.FieldIndex(variable) > 0)
        variable = rs.GetFieldValue(variable);
    return 1;
}

int CPOFrmStkRequset::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty() || tableName != QLatin1String("MAIN_DETAIL"))
        return 1;
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const bool billDescriptions = ZQItemDocCompanyInt(ds, "BillDetailDesc") == 1 && !item->HasColumn(QStringLiteral("ITEMNAME2"));
    const ZQItemColumnContext ctx{app.QtyPoint, app.PricePoint, app.AmountPoint,
                                  [this](const QString& name) {
                                      QString value;
                                      GetOwnerVariableData(name, value);
                                      return value;
                                  }};
    const auto own = [&](const QString& v, const CQRowset& line, const CQRowset* itemRow, QString& value) {
        if (v == QLatin1String("ORDER")) {
            value.clear(); // set with the running number below
            return true;
        }
        if (v == QLatin1String("PRIORITY") || v == QLatin1String("STATUS")) {
            value = res(line.GetFieldValueInt(QStringLiteral("Priority")) != 0 ? "STATUS_REQUEST1" : "STATUS_REQUEST2");
            return true;
        }
        if (v == QLatin1String("ITEMMYCLASS") || v == QLatin1String("ITEMMYGRADE")) {
            value = itemRow ? itemRow->GetFieldValue(v == QLatin1String("ITEMMYCLASS") ? "MyClass" : "MyGrade") : QString();
            return true;
        }
        static const struct {
            const char* variable;
            const char* column;
            const char* table;
        } names[] = {{"ITEMGROUPNAME", "GroupCode", "ZQItemGroup"}, {"ITEMTYPENAME", "TypeCode", "ZQItemType"},
                     {"ITEMBRANDNAME", "BrandCode", "ZQItemBrand"}, {"ITEMFORMATNAME", "FormatCode", "ZQItemFormat"},
                     {"ITEMCOLORNAME", "ColorCode", "ZQItemColor"}, {"ITEMSIZENAME", "SizeCode", "ZQItemSize"},
                     {"ITEMSTYLENAME", "StyleCode", "ZQItemStyle"}, {"PROJECTNAME", "ProjectCode", "ZQProject"}};
        for (const auto& n : names)
            if (v == QLatin1String(n.variable)) {
                const QString code = line.GetFieldValue(n.column);
                value = code.isEmpty() ? QString() : OLEDBGetMasterName(QString::fromLatin1(n.table), code);
                return true;
            }
        if (v == QLatin1String("APCODE") || v == QLatin1String("SUPPLIERCODE") || v == QLatin1String("APNAME")
            || v == QLatin1String("SUPPLIERNAME")) {
            const QString ap = firstValue(ds, QStringLiteral("SELECT ApCode FROM ZQItemSupplier WHERE ItemCode = ? ORDER BY ApCode, PriorityIndex"),
                                          {line.GetFieldValue("ItemCode")});
            value = v.endsWith(QLatin1String("CODE")) ? ap : ap.isEmpty() ? QString() : GetApName(ap);
            return true;
        }
        return false;
    };
    CQRowset lines(ds);
    if (!lines.Open(QStringLiteral("SELECT *") + kLiveLines + QStringLiteral(" ORDER BY LineNumber"), {no}))
        return 1;
    int number = 0;
    for (bool more = !lines.IsEOF(); more; more = lines.FetchRow()) {
        const QString code = lines.GetFieldValue("ItemCode");
        const bool text = code.compare(QLatin1String("."), Qt::CaseInsensitive) == 0;
        CQRowset itemRow(ds);
        const bool haveItem = !text && itemRow.Open(QStringLiteral("SELECT * FROM ZQItem WHERE Code = ?"), {code}) && !itemRow.IsEOF();
        const CQRowset* itemPtr = haveItem ? &itemRow : nullptr;
        if (!text)
            ++number;
        for (int c = 0; c < item->GetColSize(); ++c) {
            const QString v = item->GetColVariable(c);
            QString value;
            if (!own(v, lines, itemPtr, value) && !ZQItemColumnValue(v, lines, itemPtr, ctx, value))
                value = lines.GetFieldValue(v);
            item->InsertData(v, value);
        }
        const QString desc = lines.GetFieldValue("MyDescription");
        if (text) {
            for (const char* v : {"ITEMCODE", "NO", "ORDER"})
                item->InsertData(QString::fromLatin1(v), QString());
            item->InsertData(QStringLiteral("ITEMNAME"), desc);
            item->InsertData(QStringLiteral("ITEMNAME2"), desc);
            item->AddNewRow();
            continue;
        }
        item->InsertData(QStringLiteral("NO"), QString::number(number));
        item->InsertData(QStringLiteral("ORDER"), QString::number(number));
        if (billDescriptions) {
            CQRowset d(ds);
            if (d.Open(QStringLiteral("SELECT BillDesc FROM ZQITEMBILLDESC WHERE ItemCode = ? AND DescGroup = 0 ORDER BY LineNumber"), {code})
                && !d.IsEOF()) {
                for (bool row = true; row; row = d.FetchRow()) {
                    item->InsertData(QStringLiteral("ITEMNAME"), d.GetFieldValue(1));
                    item->AddNewRow();
                }
                continue;
            }
        }
        const QString name = haveItem ? itemRow.GetFieldValue(app.NameSetting != 0 ? "Name2" : "Name1") : QString();
        item->InsertData(QStringLiteral("ITEMNAME"), name);
        item->InsertData(QStringLiteral("ITEMNAME2"), desc.isEmpty() ? name : desc);
        item->AddNewRow();
    }
    return 1;
}

void CPOFrmStkRequset::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQStkRequest"), QStringLiteral("DocNo"));
}
