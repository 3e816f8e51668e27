// The printed price table: what each supplier quoted and how much is bought
// from it, the lines not cancelled.

#include "CPOFrmPriceCondition.h"

#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQMoney.h"
#include "ZQPrintItemColumns.h"

namespace {

using ZQBuyingForm::FirstValue;
using ZQBuyingForm::MasterName;

// The project or allocation of a requisition's first line, or its name.
bool requestLineText(CQDataSource& ds, const QString& v, const QString& request, QString& value)
{
    // The prefix picks the column and master table, and the suffix NAME picks name or code:
    // PROJECTNAME gives the project's name, ALLOCATECODE the allocation code. Other variables
    // return false with value untouched, so callers can go on trying.
    const bool project = v.startsWith(QLatin1String("PROJECT")), allocate = v.startsWith(QLatin1String("ALLOCATE"));
    if (!project && !allocate)
        return false;
    // The column name put into the text is one of two fixed words; the requisition number is bound
    // as a parameter.
    const QString code = FirstValue(ds, QStringLiteral("SELECT %1 FROM ZQStkRequestSub WHERE DocNo = ? ORDER BY LineNumber")
                                            .arg(project ? QLatin1String("ProjectCode") : QLatin1String("AllocateCode")),
                                    {request});
    value = v.endsWith(QLatin1String("NAME")) ? MasterName(project ? "ZQProject" : "ZQAllocate", code) : code;
    return true;
}

} // namespace

// Names the stored header to print by its number, qualified with the table. Changes on screen that
// were not saved do not reach the print.
int CPOFrmPriceCondition::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQBuyPriceCondit.DocNo");
    keyValue = GetDlgItemText(IDC_DOCNO).trimmed();
    return 1;
}

long CPOFrmPriceCondition::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    if (table != 0 || rs.IsEOF())
        return 0;
    // The condition on number and IsCancel is the same as in TableData, so the count announced
    // agrees with the lines printed there. Change both together.
    return FirstValue(DataSource(), QStringLiteral("SELECT COUNT(*) FROM ZQByPriceCondSub WHERE DocNo = ? AND IsCancel = 0"),
                      {rs.GetFieldValue("DocNo")})
        .toLong();
}

// The argument carries the variable's name in and its value out. Names handled here are tried
// first, then a column of the header row with that name; 0 means that neither knew it, and the
// name is left as it came.
int CPOFrmPriceCondition::GetFormData(QString& v, int)
{
    CQDataSource& ds = DataSource();
    CQRowset& rs = PrintRowset();
    const QString no = rs.GetFieldValue("DocNo");
    // The first line's supplier, department and requisition.
    CQRowset first(ds);
    // A header has no supplier or department of its own to print, so the line with the lowest
    // RowOrder stands for the document. In a table that buys from two suppliers, the heading shows
    // the supplier of that line alone.
    const bool line = first.Open(QStringLiteral("SELECT ApCode, DepartCode, StkRequestNo FROM ZQByPriceCondSub WHERE DocNo = ?"
                                                " ORDER BY RowOrder"),
                                 {no})
                      && !first.IsEOF();
    // Without a line all three stay empty, and the lookups below run with empty codes.
    const QString supplier = line ? first.GetFieldValue(1) : QString(), depart = line ? first.GetFieldValue(2) : QString(),
                  request = line ? first.GetFieldValue(3) : QString();
    // Receives the project or allocation text. That lookup gets the name without underscores, so
    // PROJECT_NAME and PROJECTNAME print the same.
    QString value;
    if (v == QLatin1String("DOCNO"))
        v = no;
    else if (v == QLatin1String("ZQAPCODE") || v == QLatin1String("APCODE"))
        v = supplier;
    else if (v == QLatin1String("ZQAPNAME") || v == QLatin1String("APNAME"))
        v = GetApName(supplier);
    else if (v == QLatin1String("APTEL") || v == QLatin1String("APFAX"))
        v = FirstValue(ds, QStringLiteral("SELECT %1 FROM ZQAP WHERE Code = ?").arg(v == QLatin1String("APTEL") ? "Telephone" : "Fax"),
                       {supplier});
    else if (v == QLatin1String("DEPARTCODE"))
        v = depart;
    else if (v == QLatin1String("DEPARTNAME"))
        v = MasterName("ZQDepartment", depart);
    else if (v == QLatin1String("REFDOCNO"))
        v = request;
    else if (v == QLatin1String("REQUESTNO"))
        v = FirstValue(ds,
                       QStringLiteral("SELECT c.StkRequestNo FROM ZQReqConfirmSub c JOIN ZQEnquirePrice e ON e.ReqConfirmNo = c.DocNo"
                                      " WHERE e.DocNo = ? ORDER BY c.LineNumber"),
                       {rs.GetFieldValue("RefNo")});
    else if (requestLineText(ds, QString(v).remove(QLatin1Char('_')), request, value))
        v = value;
    else if (v == QLatin1String("DUEDATE"))
        v.clear();
    else if (v == QLatin1String("CONTACTNAME"))
        v = FirstValue(ds,
                       QStringLiteral("SELECT c.Name FROM ZQContactList c JOIN ZQAP a ON a.DefContactCode = c.Code AND c.ParentCode = a.Code"
                                      " WHERE a.Code = ?"),
                       {supplier});
    else if (rs.FieldIndex(v) > 0)
        v = rs.GetFieldValue(v);
    else
        return 0;
    return 1;
}

// Fills only the table MAIN_DETAIL. The result is 1 also when there is nothing to fill, so it does
// not tell whether lines were printed.
int CPOFrmPriceCondition::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty() || tableName != QLatin1String("MAIN_DETAIL"))
        return 1;
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    // Gives the columns special to this document and returns false for the names it does not know.
    // BUYPRICE is the price kept on the line, while PRICE is looked up now in the supplier's
    // stored prices, so the two can differ on a reprint. The rule refers to local variables and
    // must not be kept beyond this call.
    const ZQBuyingForm::PrintColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset*, QString& value) {
        // The supplier is read for each line, since one table can hold several.
        const QString supplier = line.GetFieldValue("ApCode");
        if (v == QLatin1String("APCODE"))
            value = supplier;
        else if (v == QLatin1String("APNAME"))
            value = GetApName(supplier);
        else if (v == QLatin1String("UNITCODE"))
            value = line.GetFieldValue("UnitCode");
        else if (v == QLatin1String("BUYQTY"))
            value = MoneyType(line.GetFieldValueDouble(QStringLiteral("BuyQty"), app.QtyPoint), app.QtyPoint);
        else if (v == QLatin1String("BUYPRICE"))
            value = MoneyType(line.GetFieldValueDouble(QStringLiteral("BuyPrice"), app.PricePoint), app.PricePoint);
        else if (v == QLatin1String("PRICE"))
            value = MoneyType(MoneyValue(ZQBuyingForm::StoredSupplierPrice(ds, supplier, line.GetFieldValue("ItemCode"),
                                                                            line.GetFieldValue("UnitCode")),
                                         app.PricePoint),
                              app.PricePoint); else if (v == QLatin1String("MYDESC"))
            value = line.GetFieldValue("MyDescription");
        else if (v == QLatin1String("DEPARTCODE"))
            value = line.GetFieldValue("DepartCode");
        else if (v == QLatin1String("DEPARTNAME"))
            value = MasterName("ZQDepartment", line.GetFieldValue("DepartCode"));
        else if (v == QLatin1String("REQUESTNO"))
            value = line.GetFieldValue("StkRequestNo");
        else
            return requestLineText(ds, v, line.GetFieldValue("StkRequestNo"), value);
        return true;
    };
    const ZQBuyingForm::PrintLineRules rules = ZQBuyingForm::PrintLineRules::OfCompany(ds);
    CQRowset lines(ds);
    // Lines print by item, unit and supplier, which puts the offers for an item side by side; the
    // form itself loads them by LineNumber.
    if (lines.Open(QStringLiteral("SELECT * FROM ZQByPriceCondSub WHERE DocNo = ? AND IsCancel = 0 ORDER BY ItemCode, UnitCode, ApCode"),
                   {no}))
        ZQBuyingForm::FillPrintLines(*this, item, lines, own, rules);
    return 1;
}

// Counts a print for the range of numbers from first to last, on the header table.
void CPOFrmPriceCondition::UpdatePrintLog(const QString& from, const QString& to)
{
    IncPrintCount(from, to, QStringLiteral("ZQBuyPriceCondit"));
}
