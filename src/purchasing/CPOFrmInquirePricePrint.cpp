// The printed price inquiry: one request document for each supplier asked,
// with that supplier's lines and its stored buying prices.

#include "CPOFrmInquirePrice.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQBuyingForm.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQMoney.h"
#include "ZQPrintItemColumns.h"
#include "ZQTexts.h"

namespace {

using ZQBuyingForm::FirstValue;
using ZQBuyingForm::MasterName;

// A supplier's default contact and that contact's name.
QString contactCode(CQDataSource& ds, const QString& supplier)
{
    return FirstValue(ds, QStringLiteral("SELECT DefContactCode FROM ZQAP WHERE Code = ?"), {supplier});
}
// The contact is matched by its code and its supplier, so an equal contact code under another
// supplier is not picked up.
QString contactName(CQDataSource& ds, const QString& supplier)
{
    return FirstValue(ds, QStringLiteral("SELECT Name FROM ZQContactList WHERE Code = ? AND ParentCode = ?"),
                      {contactCode(ds, supplier), supplier});
}

// What a supplier's printed values are, on the header and the lines alike; false for another name.
bool supplierText(CQDataSource& ds, const QString& v, const QString& supplier, QString& value)
{
    // Some values answer to two names. For an unknown name value is left as it was, and the false
    // lets the caller go on to its own names.
    if (v == QLatin1String("APCODE") || v == QLatin1String("SUPPLIERCODE"))
        value = supplier;
    else if (v == QLatin1String("APNAME"))
        value = GetApName(supplier);
    else if (v == QLatin1String("CONTACT_CODE") || v == QLatin1String("CONTACTCODE"))
        value = contactCode(ds, supplier);
    else if (v == QLatin1String("CONTACT_NAME") || v == QLatin1String("CONTACTNAME"))
        value = contactName(ds, supplier);
    else
        return false;
    return true;
}

} // namespace

// The print run starts from the one document on the form.
int CPOFrmInquirePrice::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQEnquirePrice.DocNo");
    keyValue = GetDlgItemText(IDC_DOCNO).trimmed();
    return 1;
}

// Turns the list of inquiries into a list of documents, one for each inquiry and supplier. Inquiry
// A asking S1 and S2 and inquiry B asking S1 give the keys A, A, B beside the suppliers S1, S2,
// S1; equal positions belong together. An inquiry with no supplier lines adds no document, and 0
// is returned when none is left.
int CPOFrmInquirePrice::OpenFormRowset(const QString& keyField, const QString& first, const QString& last)
{
    // Cleared before the base class opens its rows, so that a failed open leaves no supplier from
    // an earlier run.
    m_printSuppliers.clear();
    m_printSupplier.clear();
    if (CPOQuoteForm::OpenFormRowset(keyField, first, last) <= 0)
        return 0;
    // Each inquiry once for every supplier its lines ask.
    const QStringList inquiries = PrintKeys();
    QStringList keys;
    for (const QString& no : inquiries) {
        CQRowset rs(DataSource());
        if (!rs.Open(QStringLiteral("SELECT DISTINCT SupplierCode FROM ZQEnquirePriceSub WHERE DocNo = ? AND TransState = 0"
                                    " ORDER BY SupplierCode"),
                     {no}))
            continue;
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow()) {
            keys << no;
            m_printSuppliers << rs.GetFieldValue(1);
        }
    }
    // The key list now holds repeated numbers; ReOpenMainTable finds the supplier for each index.
    PrintKeys() = keys;
    return int(keys.size());
}

int CPOFrmInquirePrice::ReOpenMainTable(int index)
{
    // Set before the base class reopens the header, since the line count, the header values and
    // the lines all read it. An index outside the list gives an empty supplier.
    m_printSupplier = m_printSuppliers.value(index);
    return CPOQuoteForm::ReOpenMainTable(index);
}

long CPOFrmInquirePrice::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    // Lines are counted for table 0 alone, with the conditions TableData uses, so that the count
    // and the printed lines agree.
    if (table != 0 || rs.IsEOF())
        return 0;
    return FirstValue(DataSource(),
                      QStringLiteral("SELECT COUNT(ItemCode) FROM ZQEnquirePriceSub WHERE DocNo = ? AND SupplierCode = ?"
                                     " AND TransState = 0"),
                      {rs.GetFieldValue("DocNo"), m_printSupplier})
        .toLong();
}

// The argument carries the variable's name in and its value out; 1 means the name was known, 0
// that it is unchanged. The supplier's names are tried first, and a name not listed here may still
// be a column of the header.
int CPOFrmInquirePrice::GetFormData(QString& v, int)
{
    CQDataSource& ds = DataSource();
    CQRowset& rs = PrintRowset();
    const QString no = rs.GetFieldValue("DocNo");
    // The requisition of the approval the inquiry was made from, its first line.
    const QString request =
        FirstValue(ds, QStringLiteral("SELECT StkRequestNo FROM ZQReqConfirmSub WHERE DocNo = ? ORDER BY LineNumber"),
                   {rs.GetFieldValue("ReqConfirmNo")});
    // A column name cannot be a bound parameter, so it is put into the text; the calls below pass
    // fixed names.
    auto requestLine = [&](const char* column) {
        return FirstValue(ds, QStringLiteral("SELECT %1 FROM ZQStkRequestSub WHERE DocNo = ? ORDER BY LineNumber").arg(QLatin1String(column)),
                          {request});
    };
    const QString depart = FirstValue(ds, QStringLiteral("SELECT DepartCode FROM ZQStkRequest WHERE DocNo = ?"), {request});
    QString value;
    if (supplierText(ds, v, m_printSupplier, value))
        v = value;
    else if (v == QLatin1String("DOCNO"))
        v = no;
    else if (v == QLatin1String("DOCDATE"))
        v = rs.GetFieldValue("DocDate");
    else if (v == QLatin1String("APTEL") || v == QLatin1String("APFAX"))
        v = FirstValue(ds, QStringLiteral("SELECT %1 FROM ZQAP WHERE Code = ?").arg(v == QLatin1String("APTEL") ? "Telephone" : "Fax"),
                       {m_printSupplier});
    else if (v == QLatin1String("REQUESTNO"))
        v = request;
    else if (v == QLatin1String("MYDESC"))
        v = rs.GetFieldValue("MyDescription");
    else if (v == QLatin1String("DUEDATE"))
        v.clear();
    else if (v == QLatin1String("DEPARTCODE"))
        v = depart;
    else if (v == QLatin1String("DEPARTNAME"))
        v = MasterName("ZQDepartment", depart);
    else if (v == QLatin1String("PROJECTCODE"))
        v = requestLine("ProjectCode");
    else if (v == QLatin1String("PROJECTNAME"))
        v = MasterName("ZQProject", requestLine("ProjectCode"));
    else if (v == QLatin1String("ALLOCATE_CODE"))
        v = requestLine("AllocateCode");
    else if (v == QLatin1String("ALLOCATE_NAME"))
        v = MasterName("ZQAllocate", requestLine("AllocateCode"));
    else if (rs.FieldIndex(v) > 0)
        v = rs.GetFieldValue(v);
    else
        return 0;
    return 1;
}

// Returns 1 in every case, also when there is nothing to print.
int CPOFrmInquirePrice::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo");
    if (!item || no.isEmpty() || tableName != QLatin1String("MAIN_DETAIL"))
        return 1;
    CQDataSource& ds = DataSource();
    const QString supplier = m_printSupplier;
    // True means the rule has set value; false leaves the column to the shared printing. The price
    // is looked up among the supplier's stored prices while printing, because lineOf stores no
    // price with an inquiry line.
    const ZQBuyingForm::PrintColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset*, QString& value) {
        if (supplierText(ds, v, supplier, value))
            return true;
        if (v == QLatin1String("PRICE")) {
            value = ZQBuyingForm::StoredSupplierPrice(ds, supplier, line.GetFieldValue("ItemCode"), line.GetFieldValue("UnitCode"));
            return true;
        }
        return false;
    };
    const ZQBuyingForm::PrintLineRules rules = ZQBuyingForm::PrintLineRules::OfCompany(ds);
    CQRowset lines(ds);
    if (lines.Open(QStringLiteral("SELECT * FROM ZQEnquirePriceSub WHERE DocNo = ? AND SupplierCode = ? AND TransState = 0"
                                  " ORDER BY SupplierCode, ItemCode, UnitCode"),
                   {no, supplier}))
        ZQBuyingForm::FillPrintLines(*this, item, lines, own, rules);
    return 1;
}

void CPOFrmInquirePrice::UpdatePrintLog(const QString& from, const QString& to)
{
    // The counter is raised for the range of numbers; the log entry carries the first number with
    // the date and row count of the form.
    IncPrintCount(from, to, QStringLiteral("ZQEnquirePrice"));
    AddUserLogBook(ZQRes(QStringLiteral("PRINTFORM")), 0, LOGBOOK_PRINT, 532, storedDate(IDC_DOCDATE), from,
                   Grid()->GetRecordCount());
}
