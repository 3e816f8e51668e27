// The printed purchase requisition: its header variables and its lines
// ("MAIN_DETAIL"), read from what is stored. Cancelled and earlier copies of
// lines are not printed; a text line prints its text as the item's name.

#include "CPOFrmStkRequset.h"
#include "ZQDepositCommon.h"

#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPrintItemColumns.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

namespace {

// Shared tail of the count, the quantity sum and the line query below, so all three work on the
// same set of lines. It starts with a space because callers append it directly to their SELECT
// part, and its single placeholder takes the document number.
const QString kLiveLines = QStringLiteral(" FROM ZQStkRequestSub WHERE DocNo = ? AND TransState = 0 AND IsCancel = 0");

} // namespace

int CPOFrmStkRequset::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQStkRequest.DocNo");
    keyValue = m_number->GetData().trimmed();
    return 1;
}

// Only table 0 has lines to count. The number comes from the rowset being printed, and a rowset
// without one gives 0 without a query.
long CPOFrmStkRequset::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    const QString no = rs.GetFieldValue("DocNo");
    if (table != 0 || no.isEmpty())
        return 0;
    return ZQFirstValue(DataSource(), QStringLiteral("SELECT COUNT(*)") + kLiveLines, {no}).toLong();
}

// The parameter carries the variable's name in and its value out, so each branch must read the
// name before it assigns. A name that matches no branch and no field of the rowset is left as it
// came, and the result is 1 all the same.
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
        // COALESCE turns the null that SUM gives for a document without live lines into 0.
        // Quantities are added as they stand, whatever unit each line uses.
        const double sum = ZQFirstValue(DataSource(), QStringLiteral("SELECT COALESCE(SUM(Qty), 0)") + kLiveLines,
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
    // Answers the variables particular to this form: true means the value has been filled in,
    // false that the name is not one of its own. The order counts, since the class and grade names
    // are emptied only after ZQBuyingForm::ClassName has declined them.
    const auto own = [&](const QString& v, const CQRowset& line, const CQRowset* itemRow, QString& value) {
        if (v == QLatin1String("PRIORITY") || v == QLatin1String("STATUS")) {
            // Both names print the same text, chosen by the line's Priority: 1 gives
            // STATUS_REQUEST1, 0 gives STATUS_REQUEST2.
            value = ZQRes(line.GetFieldValueInt(QStringLiteral("Priority")) != 0 ? "STATUS_REQUEST1" : "STATUS_REQUEST2");
            return true;
        }
        if (ZQBuyingForm::ClassName(v, line, itemRow, value))
            return true;
        if (v == QLatin1String("ITEMMYCLASS") || v == QLatin1String("ITEMMYGRADE")) {
            value.clear(); // a text line has no item
            return true;
        }
        if (v == QLatin1String("PROJECTNAME")) {
            value = ZQBuyingForm::MasterName("ZQProject", line.GetFieldValue("ProjectCode"));
            return true;
        }
        if (v == QLatin1String("APCODE") || v == QLatin1String("SUPPLIERCODE") || v == QLatin1String("APNAME")
            || v == QLatin1String("SUPPLIERNAME")) {
            const QString ap = ZQFirstValue(ds, QStringLiteral("SELECT ApCode FROM ZQItemSupplier WHERE ItemCode = ? ORDER BY ApCode, PriorityIndex"),
                                          {line.GetFieldValue("ItemCode")});
            // The ending of the name separates the two code variables from the two name variables.
            // An item without a supplier prints empty in both cases, and no name is looked up for
            // it.
            value = v.endsWith(QLatin1String("CODE")) ? ap : ap.isEmpty() ? QString() : GetApName(ap);
            return true;
        }
        return false;
    };
    const ZQBuyingForm::PrintLineRules rules = ZQBuyingForm::PrintLineRules::OfCompany(ds);
    CQRowset lines(ds);
    // A query that cannot be opened leaves the table without lines, yet the method still returns
    // 1, as it does for other table names.
    if (lines.Open(QStringLiteral("SELECT *") + kLiveLines + QStringLiteral(" ORDER BY LineNumber"), {no}))
        ZQBuyingForm::FillPrintLines(*this, item, lines, own, rules);
    return 1;
}

void CPOFrmStkRequset::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQStkRequest"), QStringLiteral("DocNo"));
}
