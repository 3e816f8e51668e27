// Printing of the sales invoice: the variables and the tables its form files
// ask for. Both read the stored invoice on which the print driver stands (the
// print rowset's header row and its lines), never the controls on screen, and
// change nothing.

#include "CBILLFrmBilling.h"

#include "CBInputListWnd.h"
#include "CBStatusbarProgress.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDocSettings.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPaymentTypes.h"
#include "ZQPrintItemColumns.h"
#include "ZQPrintVariables.h"
#include "ZQPriceLookup.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

namespace {

// The first column of the first row of a statement; empty when there is none.
QString firstValue(CQDataSource& ds, const QString& sql, const QVariantList& params)
{
    // Error tracing is switched off for the query and back on before the return. The result goes
    // through one local variable so that there is a single way out between the two macros; an
    // early return added here would leave tracing off.
    TRACEERR_OFF;
    CQRowset rs(ds);
    // A statement that fails to open and one that finds no row both end as an empty text, so a
    // caller cannot tell the two apart. The open is tested first, and the row is read only when
    // there is one. Result columns count from 1.
    const QString v = rs.Open(sql, params) && !rs.IsEOF() ? rs.GetFieldValue(1) : QString();
    TRACEERR_ON;
    return v;
}

// The numeric twin of firstValue: a failed statement or a missing row gives 0. The digits are
// handed to the rowset's reader, so the caller chooses amount or quantity precision here and gets
// the number ready for formatting.
double firstNumber(CQDataSource& ds, const QString& sql, const QVariantList& params, int digits)
{
    TRACEERR_OFF;
    CQRowset rs(ds);
    const double v = rs.Open(sql, params) && !rs.IsEOF() ? rs.GetFieldValueDouble(1, digits) : 0.0;
    TRACEERR_ON;
    return v;
}

// The header columns printed as amounts, with their words when the second is set.
struct AmountVar {
    // The base name of the form variable. It is compared whole, so a short name cannot catch a
    // longer one that begins the same way.
    const char* name;
    const char* column;
    // When set, the name also answers with _WORD_TH or _WORD_EN added, for instance
    // TOTALAMOUNT_WORD_EN. When not set, such a name is not matched here and goes on to the
    // fallback at the end of GetFormData.
    bool words;
};
// The underscore matters: AFTERDISCOUNT reads the column AfterDiscount, while AFTER_DISCOUNT reads
// BeforeTaxAmount, the same column as BEFORETAXAMOUNT. Adding a plain header amount to a form
// takes one row here and no new branch in GetFormData.
const AmountVar kAmounts[] = {
    {"SUMOFITEMAMOUNT", "SumOfItemAmount", true}, {"DISCOUNTAMOUNT", "DiscountAmount", true},
    {"AFTERDISCOUNT", "AfterDiscount", true},     {"AFTER_DISCOUNT", "BeforeTaxAmount", false},
    {"BEFORETAXAMOUNT", "BeforeTaxAmount", true}, {"TAXAMOUNT", "TaxAmount", true},
    {"TOTALAMOUNT", "TotalAmount", true},         {"ZEROTAXAMOUNT", "ZeroTaxAmount", true},
    {"EXCEPTTAXAMOUNT", "ExceptTaxAmount", true}, {"SUMCASHAMOUNT", "SumCashAmount", false},
    {"SUMCHQAMOUNT", "SumChqAmount", false},      {"SUMCREDITAMOUNT", "SumCreditAmount", false},
    {"SUMBANKAMOUNT", "SumBankAmount", false},    {"SUMOFDEPOSIT1", "SumOfDeposit1", false},
    {"SUMOFDEPOSIT2", "SumOfDeposit2", false},    {"SUMOFWTAX", "SumOfWTax", false},
    {"NETDEBTAMOUNT", "NetDebtAmount", true},    {"HOMEAMOUNT", "HomeAmount", false},
    {"OTHERINCOME", "OtherIncome", false},        {"OTHEREXPENSE", "OtherExpense", false},
    {"EXCESSAMOUNT1", "ExcessAmount1", false},    {"EXCESSAMOUNT2", "ExcessAmount2", false},
    {"BILLBALANCE", "BillBalance", false},        {"EXCHANGEPROFIT", "ExchangeProfit", false},
    {"PAYBILLAMOUNT", "PayBillAmount", false},
};

// Names of codes of the line in their code tables.
struct MasterVar {
    const char* name;
    // The column is read from the invoice line, not from the item's own record, so the name
    // printed follows the code stored with the line.
    const char* column;
    const char* table;
};
// fillPrintLines looks through this list after its own special names and before the general item
// columns, so a name entered here takes precedence over ZQItemColumnValue and over a line column
// of the same name.
const MasterVar kLineMasters[] = {
    {"ITEMGROUPNAME", "GroupCode", "ZQItemGroup"},  {"ITEMTYPENAME", "TypeCode", "ZQItemType"},
    {"ITEMBRANDNAME", "BrandCode", "ZQItemBrand"},  {"ITEMFORMATNAME", "FormatCode", "ZQItemFormat"},
    {"ITEMCOLORNAME", "Colorcode", "zqitemcolor"},  {"ITEMSIZENAME", "SizeCode", "zqitemsize"},
    {"ITEMSTYLENAME", "StyleCode", "zqitemstyle"},
};

// The number the invoice is a tax invoice under: its tax number, as the
// output tax keeps it; none where it issues no tax invoice (services on
// credit, whose tax invoice comes with their receipt) or sells exempt goods
// and services alone, which the Revenue Code forbids calling a tax invoice.
QString taxInvoiceNo(CQDataSource& ds, CQRowset& h, int digits)
{
    // All three amounts are rounded first, so a residue such as 0.001 at two digits counts as
    // zero. With 0 before tax, 0 tax and 500 exempt the invoice is exempt only; with 100 before
    // tax beside the 500 it is mixed and keeps its number. An invoice with all three at zero is
    // not exempt only and goes on to the number lookup.
    const bool exemptOnly = ZQRound(h.GetFieldValueDouble("BeforeTaxAmount"), digits) == 0 && ZQRound(h.GetFieldValueDouble("TaxAmount"), digits) == 0
                            && ZQRound(h.GetFieldValueDouble("ExceptTaxAmount"), digits) != 0;
    if (exemptOnly)
        return QString();
    // The header's own number wins, and the output tax table is asked only when that is empty.
    // Both are trimmed, so a number of blanks counts as none. BILLTITLE depends on this: an empty
    // result is what turns a tax invoice title into a plain one.
    const QString no = h.GetFieldValue("TaxNo").trimmed();
    return !no.isEmpty() ? no : firstValue(ds, QStringLiteral("SELECT TaxNo FROM ZQOutputTax WHERE DocNo = ?"), {h.GetFieldValue("DocNo")}).trimmed();
}

} // namespace

// --- variables ------------------------------------------------------------------------------------------

int CBILLFrmBilling::GetFormData(QString& variable, int lastPage)
{
    // A reference to the rowset the print driver moves, so everything below belongs to the invoice
    // it stands on at this call. With no row there is nothing to read, and the question goes to
    // the base class untouched.
    CQRowset& h = PrintRowset();
    if (h.IsEOF())
        return CMyEspeciallyFormView::GetFormData(variable, lastPage);
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const int ad = app.AmountPoint, qd = app.QtyPoint;
    // The name is copied because the same parameter carries the answer back. The branches compare
    // the copy, and the parameter keeps the name until the end, where the base class may still
    // need it.
    const QString name = variable;
    const QString docNo = h.GetFieldValue("DocNo");
    // The customer who is billed, which can differ from the ArCode of the header. The _AR_ names
    // that need the customer record go by this code, while the contact and _DELIVERYADDRNAME go by
    // ArCode.
    const QString billTo = h.GetFieldValue("PassBillTo");
    auto col = [&](const char* c) { return h.GetFieldValue(c); };
    auto money = [&](double v, int d) { return XMoneyFormat(v, QStringLiteral("-"), QString(), d); };
    // Reads one column of the billed customer's record. Without a bill-to code the lookup is not
    // made and the variable prints empty.
    auto arColumn = [&](const char* c) {
        return billTo.isEmpty() ? QString() : OLEDBGetTableData(QStringLiteral("ZQAR"), QStringLiteral("Code"), QString::fromLatin1(c), billTo);
    };
    // The current lines, cancelled ones left out unless asked.
    auto lineSum = [&](const char* expr, bool withCancelled, int d) {
        // The column expression is pasted into the statement, so it must be a fixed text from this
        // code; the document number is bound as a parameter. The second placeholder stands
        // directly behind the 0, which is why the added condition begins with a blank.
        return firstNumber(ds,
                           QStringLiteral("SELECT SUM(%1) FROM ZQArInvoiceSub WHERE DocNo = ? AND TransState = 0%2")
                               .arg(QString::fromLatin1(expr), withCancelled ? QString() : QStringLiteral(" AND IsCancel = 0")),
                           {docNo}, d);
    };
    // The result is gathered here and handed over in one place at the end. A branch that leaves it
    // empty prints an empty text.
    QString v;
    // Stays true through the whole chain below, and the closing else alone clears it. A matched
    // name is therefore final even when its value is empty: it is not looked up again among the
    // amounts or the header columns. A new variable belongs before that closing else.
    bool known = true;

    // Codes, names and addresses.
    if (name == QLatin1String("DIFF_AMOUNT"))
        v = GetPriceListDiffAmount(docNo, col("ArCode"), col("DocDate"));
    else if (name == QLatin1String("TRANSPORTCODE"))
        v = col("TransportCode");
    else if (name == QLatin1String("TRANSPORTNAME"))
        v = OLEDBGetMasterName(QStringLiteral("ZQTransport"), col("TransportCode"));
    else if (name == QLatin1String("SALEAREACODE"))
        v = col("SaleAreaCode");
    else if (name == QLatin1String("BILLGROUP"))
        v = col("BillGroup");
    else if (name == QLatin1String("SALEAREANAME"))
        v = OLEDBGetMasterName(QStringLiteral("ZQSaleArea"), col("SaleAreaCode"));
    else if (name == QLatin1String("BILLTYPE")) {
        const int t = h.GetFieldValueInt("BillType");
        // Tells a stored type 0 from a column with nothing in it. Without this test an empty type
        // could print as the first document type.
        const bool typed = h.GetFieldValueEx(QStringLiteral("BillType")).isValid() && !col("BillType").isEmpty();
        // Stored types 0 to 3 take the texts CB_DOCTYPE_1 to CB_DOCTYPE_4, hence the added 1: type
        // 2 reads CB_DOCTYPE_3. Outside that range the variable is empty and no resource is asked
        // for.
        v = typed && t >= 0 && t <= 3 ? ZQRes(QStringLiteral("CB_DOCTYPE_%1").arg(t + 1)) : QString();
    } else if (name == QLatin1String("BILLTITLE") || name == QLatin1String("BILLTITLE_EN")) {
        // A cash sale is paid on the spot: its tax invoice is the receipt too.
        // An invoice that is no tax invoice is titled an invoice or a receipt only.
        const int t = h.GetFieldValueInt("BillType");
        // Types 0 and 2 are the cash sales. Together with the tax invoice number this picks one of
        // four titles: type 0 with a number gives the tax invoice and receipt title, type 0
        // without one the receipt, type 1 with a number the tax invoice, and type 1 without one
        // the plain invoice.
        const bool cash = t == 0 || t == 2;
        const QString key = taxInvoiceNo(ds, h, ad).isEmpty() ? (cash ? QStringLiteral("PRINT_TITLE_RECEIPT") : QStringLiteral("PRINT_TITLE_INVOICE"))
                            : cash                             ? QStringLiteral("PRINT_TITLE_TAX_RECEIPT")
                                                               : QStringLiteral("PRINT_TITLE_TAX_INVOICE");
        // One title key serves both variables, and the ending of the name alone chooses the
        // language. Thai and English forms of one invoice therefore cannot disagree on the kind of
        // document.
        v = ZQTexts::Instance().Get(key, name.endsWith(QLatin1String("_EN")) ? ZQTexts::English : ZQTexts::Thai);
    } else if (name == QLatin1String("TAXINVOICENO")) {
        // Uses the same function as the title, so a form that prints both shows a number exactly
        // when the title calls the paper a tax invoice.
        v = taxInvoiceNo(ds, h, ad);
    } else if (name == QLatin1String("TAXDATE"))
        v = firstValue(ds, QStringLiteral("SELECT TaxDate FROM ZQOutputTax WHERE DocNo = ?"), {docNo});
    else if (name == QLatin1String("RECEIVETYPE"))
        v = GetReceiveTypeText(docNo);
    else if (name == QLatin1String("_SOREFNO") || name == QLatin1String("SOREFNO"))
        v = firstValue(ds, QStringLiteral("SELECT SORefNo FROM ZQArInvoiceSub WHERE DocNo = ? AND TransState = 0"), {docNo});
    else if (name == QLatin1String("_DELIVERYADDRNAME"))
        // The address of that code among the invoice's customer's addresses,
        // not another customer's address that carries the same code.
        v = firstValue(ds, QStringLiteral("SELECT Address FROM ZQDeliveryAddr WHERE ArCode = ? AND Code = ?"),
                       {col("ArCode"), col("DeliveryAddr")});
    else if (name == QLatin1String("WHNAME"))
        v = OLEDBGetMasterName(QStringLiteral("ZQWarehouse"),
                               firstValue(ds,
                                          QStringLiteral("SELECT WHCode FROM ZQArInvoiceSub WHERE DocNo = ? AND TransState = 0"
                                                         " AND IsCancel = 0 ORDER BY LineNumber"),
                                          {docNo}));
    else if (name == QLatin1String("CONTACT_NAME"))
        v = firstValue(ds, QStringLiteral("SELECT Name FROM ZQContactList WHERE ParentCode = ? AND Code = ? AND MyType = 0"),
                       {col("ArCode"), col("ContactCode")});
    else if (name == QLatin1String("TAXARNAME") || name == QLatin1String("_AR_NAME_1") || name == QLatin1String("_AR_NAME")
             || name == QLatin1String("AR_NAME_1"))
        v = col("ArName");
    else if (name == QLatin1String("TAXADDRESS") || name == QLatin1String("_AR_ADDRESS")
             || name == QLatin1String("_AR_BILL_ADDRESS") || name == QLatin1String("AR_ADDRESS"))
        v = col("ArAddress");
    else if (name == QLatin1String("_AR_CODE"))
        v = billTo;
    else if (name == QLatin1String("_AR_NAME_2"))
        v = arColumn("Name2");
    else if (name == QLatin1String("_AR_WORK_ADDRESS") || name == QLatin1String("AR_WORK_ADDRESS"))
        v = arColumn("WorkAddress");
    else if (name == QLatin1String("_AR_TEL") || name == QLatin1String("AR_TEL"))
        v = arColumn("Telephone");
    else if (name == QLatin1String("_AR_FAX") || name == QLatin1String("AR_FAX"))
        v = arColumn("Fax");
    else if (name == QLatin1String("_AR_DELIVERY_ADDRESS") || name == QLatin1String("_AR_DELIVERY_TEL"))
        v = firstValue(ds,
                       QStringLiteral("SELECT %1 FROM ZQDeliveryAddr WHERE ArCode = ? AND Code = ?")
                           .arg(name == QLatin1String("_AR_DELIVERY_TEL") ? QStringLiteral("Telephone") : QStringLiteral("Address")),
                       {billTo, col("DeliveryAddr")});
    // Sums over the lines.
    else if (name == QLatin1String("SUMDISCOUNT"))
        v = money(lineSum("DiscountAmount", false, ad), ad);
    else if (name == QLatin1String("TOTALDISCOUNT"))
        v = money(ZQRound(lineSum("DiscountAmount", false, ad) + h.GetFieldValueDouble("DiscountAmount", ad), ad), ad);
    else if (name == QLatin1String("SUMOFDEPOSIT"))
        v = money(h.GetFieldValueDouble("SumOfDeposit1", ad), ad);
    else if (name == QLatin1String("DEPOSITNO")) {
        // Empty deposit numbers are passed over, so the joined text has no doubled commas. The
        // numbers are joined by a comma without a blank, as in D1,D2, and an invoice that uses no
        // deposit prints empty.
        QStringList nos;
        TRACEERR_OFF;
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT DepositNo FROM ZQARDepositUse WHERE DocNo = ?"), {docNo}))
            for (; !rs.IsEOF(); rs.FetchRow())
                if (!rs.GetFieldValue(1).isEmpty())
                    nos << rs.GetFieldValue(1);
        TRACEERR_ON;
        v = nos.join(QLatin1Char(','));
    } else if (name == QLatin1String("SUMQTY"))
        v = money(lineSum("Qty", false, qd), qd);
    else if (name == QLatin1String("SUMOPPOSITEQTY"))
        v = money(lineSum("OppositeQty", false, qd), qd);
    else if (name == QLatin1String("SUMOPPOSITETOTAL")) {
        // The products are added unrounded and the sum is rounded once. Two lines of 0.126 give
        // 0.252 and print 0.25 at two digits, where rounding each line first would give 0.26.
        // Lines whose opposite quantity is zero or negative add nothing.
        double sum = 0;
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT OppositeQty, OppositePrice2 FROM ZQArInvoiceSub WHERE DocNo = ? AND TransState = 0"
                                   " AND IsCancel = 0"),
                    {docNo}))
            for (; !rs.IsEOF(); rs.FetchRow())
                if (rs.GetFieldValueDouble(1, qd) > 0)
                    sum += rs.GetFieldValueDouble(1, qd) * rs.GetFieldValueDouble(2, app.PricePoint);
        v = money(ZQRound(sum, ad), ad);
    } else if (name == QLatin1String("SUMWEIGHT")) {
        // The weight is not stored with the line; it is worked out for each one by GetLineWeight
        // from the item's weight and the unit sold. A line whose unit cannot be converted adds 0
        // and does not stop the sum.
        double sum = 0;
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT ItemCode, UnitCode, Qty FROM ZQArInvoiceSub WHERE DocNo = ? AND TransState = 0"),
                    {docNo}))
            for (; !rs.IsEOF(); rs.FetchRow())
                sum += GetLineWeight(rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValueDouble(3, qd));
        v = money(ZQRound(sum, ad), ad);
    } else if (name == QLatin1String("TOTALTRANSPORT"))
        v = money(h.GetFieldValueDouble("TotalTransport", ad), ad);
    // Header amounts as money texts.
    else if (name == QLatin1String("CREDITBASEAMOUNT") || name == QLatin1String("GRANDTOTAL")
             || name == QLatin1String("COUPONGAMOUNT") || name == QLatin1String("CHANGEAMOUNT")
             || name == QLatin1String("SUMMARKVALUE1") || name == QLatin1String("SUMMARKVALUE2"))
        v = MoneyType(h.GetFieldValueDouble(name, ad), ad);
    else if (name == QLatin1String("RECEIPTAMOUNT"))
        v = MoneyType(h.GetFieldValueDouble("SumCashAmount", ad) + h.GetFieldValueDouble("SumChqAmount", ad)
                          + h.GetFieldValueDouble("SumCreditAmount", ad) + h.GetFieldValueDouble("SumBankAmount", ad)
                          + h.GetFieldValueDouble("ChangeAmount", ad),
                      ad);
    else if (name == QLatin1String("CASHRECEIPT"))
        v = MoneyType(h.GetFieldValueDouble("SumCashAmount", ad) + h.GetFieldValueDouble("ChangeAmount", ad), ad);
    // The delivery date in words and the withholding tax of a cash sale.
    else if (name == QLatin1String("DELIVERYDATE_ENG")) {
        // Three outcomes: an empty date prints empty, a text that cannot be split into a date
        // prints as stored, and a readable date is written in words.
        const QString stored = col("DeliveryDate");
        int y = 0, m = 0, d = 0;
        if (stored.isEmpty())
            v.clear();
        else if (!XSeparateDate(stored, y, m, d))
            v = stored;
        else {
            // A stored date is Christian; a date written in the Buddhist year is turned back first.
            if (y > 2400)
                y -= 543;
            // The year is Christian by now whichever way it was stored: 2567 lies above 2400 and
            // becomes 2024, while 2024 passes unchanged.
            v = XGetDateWord(y, m, d, 0);
        }
    } else if (name == QLatin1String("SUMBASEOFTAX") || name == QLatin1String("SUMWTAXCASH")
               || name == QLatin1String("WTAXRATECASH") || name == QLatin1String("WTAXCASH_AMOUNT_WORD")) {
        // SUMWTAXCASH and its word form share the last expression, so the figure and the words
        // come from the same sum. The rate is not summed: it is taken from the first row found,
        // which suits an invoice whose rows carry one rate.
        const QString expr = name == QLatin1String("SUMBASEOFTAX") ? QStringLiteral("SUM(BaseOfTax)")
                             : name == QLatin1String("WTAXRATECASH") ? QStringLiteral("WTaxRate")
                                                                      : QStringLiteral("SUM(WTaxAmount)");
        const double n = firstNumber(ds, QStringLiteral("SELECT %1 FROM ZQARWTaxCashList WHERE DocNo = ? AND SaveFrom = 1").arg(expr),
                                     {docNo}, ad);
        v = name == QLatin1String("WTAXCASH_AMOUNT_WORD") ? XMoneyWord(n, 1) : money(n, ad);
    } else
        known = false;

    // Header amounts and their words.
    if (!known)
        for (const AmountVar& a : kAmounts) {
            // For TOTALAMOUNT the first test matches and the stored amount is formatted. For
            // TOTALAMOUNT_WORD_TH the second one does, because the row allows words, and the
            // number is written out in Thai. Rows without words fail the second test and the
            // search goes on.
            const QString base = QString::fromLatin1(a.name);
            if (name == base) {
                v = h.GetFieldValueDoubleSTR(a.column, ad);
                known = true;
            } else if (a.words && (name == base + QLatin1String("_WORD_TH") || name == base + QLatin1String("_WORD_EN"))) {
                // Read as a number with the amount digits, the same precision the figure is
                // printed with, so words and figure agree to the last digit.
                const double n = h.GetFieldValueDouble(a.column, ad);
                // In the invoice's currency, in both languages.
                v = name.endsWith(QLatin1String("_TH")) ? ZQThaiMoneyWord(n, col("CurrencyCode"))
                                                        : ZQEnglishMoneyWord(n, col("CurrencyCode"));
                known = true;
            }
            if (known)
                break;
        }
    // The base class comes before the header columns. When it knows the name it has already put
    // its answer into the parameter, so the method leaves at once; going on would overwrite that
    // answer with the empty local text.
    if (!known) {
        // The printing-by-warehouse names, else the header column of that name.
        if (CMyEspeciallyFormView::GetFormData(variable, lastPage))
            return 1;
        // The last resort lets a form use a header column simply by its name. A name that is no
        // column prints empty and is still reported as answered, so the name itself does not
        // appear on the paper.
        v = h.FieldIndex(name) > 0 ? h.GetFieldValue(name) : QString();
    }
    variable = v;
    return 1;
}

// Builds one text for the RECEIVETYPE variable, with a line for each payment: the payment text,
// three blanks, then the amount as stored, without money formatting. Every line ends with a line
// break, the last one too, and an invoice without payments gives an empty text.
QString CBILLFrmBilling::GetReceiveTypeText(const QString& docNo)
{
    CQDataSource& ds = DataSource();
    QString out;
    TRACEERR_OFF;
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT * FROM ZQRecMoney WHERE DocNo = ? AND SaveFrom = 1"), {docNo}))
        for (; !rs.IsEOF(); rs.FetchRow())
            out += ZQPaymentTypeText(ds, rs.GetFieldValueInt("PaymentType"), rs.GetFieldValue("ConfirmNo"),
                                     rs.GetFieldValue("MyDescription"))
                   + QStringLiteral("   ") + rs.GetFieldValue("PayAmount") + QLatin1Char('\n');
    TRACEERR_ON;
    return out;
}

// The item's weight is kept for one stock unit. A line sold in another unit is converted through
// its packing rates: at 0.5 per piece, a box with rates 12 to 1 weighs 0.5 * 12 / 1 = 6, and two
// boxes weigh 12. An unknown item weighs 0.
double CBILLFrmBilling::GetLineWeight(const QString& itemCode, const QString& unitCode, double qty)
{
    CQDataSource& ds = DataSource();
    const int ad = ZQApp().AmountPoint;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DefStkUnitCode, Weight FROM ZQItem WHERE Code = ?"), {itemCode}) || rs.IsEOF())
        return 0;
    double weight = rs.GetFieldValueDouble(2, ad);
    // Unit codes are compared without regard to case, so PCS and pcs are one unit and need no
    // packing row.
    if (rs.GetFieldValue(1).compare(unitCode, Qt::CaseInsensitive) != 0) {
        CQRowset p(ds);
        TRACEERR_OFF;
        // Only a packing row in use counts, and its second rate must be clearly above or below
        // zero because it is the divisor. Without such a row the weight becomes 0: using the stock
        // unit's weight for a different unit would print a wrong figure.
        if (p.Open(QStringLiteral("SELECT Rate1, Rate2 FROM ZQStkPacking WHERE ItemCode = ? AND UseFlag = 1 AND UnitCode = ?"),
                   {itemCode, unitCode})
            && !p.IsEOF() && qAbs(p.GetFieldValueDouble(2)) > 0.0001)
            weight = weight * p.GetFieldValueDouble(1) / p.GetFieldValueDouble(2);
        else
            weight = 0;
        // Reached from both outcomes of the packing query, so tracing is on again whichever way
        // the weight was found.
        TRACEERR_ON;
    }
    return ZQRound(weight * qty, ad);
}

// --- tables ---------------------------------------------------------------------------------------------

QStringList CBILLFrmBilling::ItemBillDescriptions(CQDataSource& ds, const QString& item, int descGroup)
{
    // The order by line and row keeps a long description in the sequence it was entered. Empty
    // texts stay in the list and print as empty rows. A failed query gives an empty list, which
    // fillPrintLines takes as an item without descriptions and prints under its name.
    QStringList out;
    CQRowset d(ds);
    if (d.Open(QStringLiteral("SELECT BillDesc FROM ZQITEMBILLDESC WHERE ItemCode = ? AND DescGroup = ? ORDER BY LineNumber, RowOrder"),
               {item, descGroup}))
        for (; !d.IsEOF(); d.FetchRow())
            out << d.GetFieldValue(1);
    return out;
}

// Tells the print driver how many rows the main table needs. The base class count is used unless
// the company prints bill descriptions; it is also used when item names are edited on the invoice,
// since fillPrintLines then writes the line's own name and no description rows.
long CBILLFrmBilling::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    CQDataSource& ds = DataSource();
    const QString docNo = rs.GetFieldValue("DocNo");
    // Printed with bill descriptions, an item line takes a row per
    // description, a line without any still its own row.
    if (table != 0 || docNo.isEmpty() || ZQItemDocCompanyInt(ds, "BillDetailDesc") != 1
        || ZQItemDocCompanyInt(ds, "IsEditItemName") == 1)
        return CMyEspeciallyFormView::GetMaxDataFromMainTable(table, rs);
    long rows = 0;
    CQRowset n(ds);
    // The group is tested in the join and not in the WHERE part, because there it would drop the
    // lines that have no description. Three lines with 3, 0 and 1 descriptions count 3 + 1 + 1 = 5
    // rows.
    if (n.Open(QStringLiteral("SELECT COUNT(*) FROM ZQArInvoiceSub s LEFT JOIN ZQITEMBILLDESC d"
                              " ON d.ItemCode = s.ItemCode AND d.DescGroup = ? WHERE s.DocNo = ? AND s.TransState = 0"),
               {GetItemDescGroup(rs.GetFieldValue("ArCode"), 1), docNo})
        && !n.IsEOF())
        rows = n.GetFieldValueInt(1);
    // The same two conditions under which fillPrintLines adds serial number rows. Change them in
    // both places together, or the count and the rows printed drift apart.
    if (ZQApp().IsSerialMode == 1 && IsPrintSerial())
        rows += CountSerialPrintLines(kSideKind, docNo, SerialPrintSelection);
    return rows;
}

// Hands the table a form asks for to the routine that fills it. The result is 1 in every case: a
// missing table, a rowset without a row and an unknown table name simply leave the table as it is.
int CBILLFrmBilling::TableData(CZQTableItem* item, const QString& tableName)
{
    CQRowset& h = PrintRowset();
    if (!item || h.IsEOF())
        return 1;
    const QString docNo = h.GetFieldValue("DocNo");
    // Both names print the same lines. The _HOME ending asks for amounts in the home currency,
    // which fillPrintLines takes from HomeAmount or works out with the line's exchange rate.
    if (tableName == QLatin1String("MAIN_DETAIL") || tableName == QLatin1String("MAIN_DETAIL_HOME"))
        fillPrintLines(item, docNo, tableName.endsWith(QLatin1String("_HOME")));
    else if (tableName == QLatin1String("CHQ_TABLE"))
        fillPrintCheques(item, docNo);
    else if (tableName == QLatin1String("WTAXCASH_TABLE"))
        FillPrintWTaxLines(item, QStringLiteral("ZQARWTaxCashList"), 1, docNo);
    else if (tableName == QLatin1String("SERIAL_TABLE")) {
        // Here the serial numbers form a table of their own, so no item code is given and -1
        // stands in the place of the line number. The main table calls the same routine with the
        // code and number of one line.
        if (ZQApp().IsSerialMode)
            FillPrintSerialLines(item, kSideKind, docNo, QString(), -1, SerialPrintSelection);
    } else if (tableName == QLatin1String("WTAX_TABLE"))
        FillPrintARWTaxLines(item, kSaveFrom, docNo);
    else if (tableName == QLatin1String("SLIP_TABLE"))
        FillPrintGLLines(item, docNo, h.GetFieldValue("GLFormat"), kSource);
    else if (tableName == QLatin1String("PACKINGLIST_TABLE"))
        FillPackingListTable(item, docNo);
    return 1;
}

void CBILLFrmBilling::FillPackingListTable(CZQTableItem* item, const QString& docNo)
{
    const int qd = ZQApp().QtyPoint;
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQPackingList WHERE DocNo = ? ORDER BY RowOrder"), {docNo}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // The item number is read and printed as a number with two fixed digits, unlike the
        // quantities and weights below, which follow the quantity digits of the program settings.
        item->InsertData(QStringLiteral("ITEM"), MoneyType(rs.GetFieldValueDouble(QStringLiteral("Item"), 2), 2));
        item->InsertData(QStringLiteral("DESCRIPTIONS"), rs.GetFieldValue("Descriptions"));
        // The form variable is the column name in capitals, so NetWeight fills NETWEIGHT. A
        // further numeric column needs only its name in this list, as long as the form uses the
        // capital spelling.
        for (const char* c : {"Quantity", "NetWeight", "GrossWeight"})
            item->InsertData(QString::fromLatin1(c).toUpper(), MoneyType(rs.GetFieldValueDouble(QLatin1String(c), qd), qd));
        // Closes the row just filled. The values above must be inserted first, since they belong
        // to the row that is open at that moment.
        item->AddNewRow();
    }
}

// The difference between the two sale prices for one unit, taken from the price list step that
// holds the quantity. With 100 and 90 the result is 10; it is negative when the second price is
// higher, and 0 when no step fits. The caller multiplies by the quantity.
double GetPriceListDifference(CQDataSource& ds, const QString& item, const QString& unit, const QString&, double qty,
                              QString& text, int& flag, int pricePoint)
{
    text.clear();
    flag = 0;
    CQRowset rs(ds);
    // Both ends of a step belong to it: a quantity of 10 fits a step from 1 to 10. Where steps
    // overlap, the row the database returns first decides, as the statement sets no order.
    if (!rs.Open(QStringLiteral("SELECT SalePrice1, SalePrice2 FROM ZQPriceList WHERE ItemCode = ? AND UnitCode = ?"
                                " AND ? >= FromQty AND ? <= ToQty"),
                 {item, unit, qty, qty})
        || rs.IsEOF())
        return 0;
    return rs.GetFieldValueDouble(1, pricePoint) - rs.GetFieldValueDouble(2, pricePoint);
}

QString CBILLFrmBilling::GetPriceListDiffAmount(const QString& docNo, const QString&, const QString& docDate)
{
    const CZQSWinApp& app = ZQApp();
    CQDataSource& ds = DataSource();
    // The current lines only: an earlier version of the lines counts no more.
    CQRowset rs(ds);
    // Line differences are added unrounded, and the amount digits are applied once by the final
    // formatting. Five units at a difference of 10 add 50; a line without a price list step adds
    // 0.
    double sum = 0;
    if (rs.Open(QStringLiteral("SELECT ItemCode, UnitCode, Qty FROM ZQArInvoiceSub WHERE DocNo = ? AND TransState = 0"
                               " AND IsCancel = 0 ORDER BY LineNumber"),
                {docNo}))
        for (; !rs.IsEOF(); rs.FetchRow()) {
            // The line's quantity does two jobs: it selects the price list step and then
            // multiplies the unit difference. Both use the same rounded value.
            const double qty = rs.GetFieldValueDouble(3, app.QtyPoint);
            QString text;
            int flag = 0;
            sum += qty * GetPriceListDifference(ds, rs.GetFieldValue(1), rs.GetFieldValue(2), docDate, qty, text, flag,
                                                app.PricePoint);
        }
    return MoneyType(sum, app.AmountPoint);
}

// Prints the payments of type 2 in their line order, a row for each. The cheque number is the
// payment's RefNo, the cheque date its DocDate and the due date its RefDate; the amount goes out
// as stored. An invoice without such payments leaves the table empty.
void CBILLFrmBilling::fillPrintCheques(CZQTableItem* item, const QString& docNo)
{
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQRecMoney WHERE PaymentType = 2 AND SaveFrom = 1 AND DocNo = ? ORDER BY LineNumber"),
                 {docNo}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        item->InsertData(QStringLiteral("CHQ_NO"), rs.GetFieldValue("RefNo"));
        item->InsertData(QStringLiteral("CHQ_DATE"), rs.GetFieldValue("DocDate"));
        item->InsertData(QStringLiteral("CHQDUE_DATE"), rs.GetFieldValue("RefDate"));
        item->InsertData(QStringLiteral("BANK_CODE"), rs.GetFieldValue("BankCode"));
        item->InsertData(QStringLiteral("CHQ_BANK"), OLEDBGetMasterName(QStringLiteral("ZQBank"), rs.GetFieldValue("BankCode")));
        item->InsertData(QStringLiteral("BANK_BANKBRANCHCODE"), rs.GetFieldValue("BankBranchCode"));
        item->InsertData(QStringLiteral("CHQ_BANKBRANCH"),
                         OLEDBGetMasterName(QStringLiteral("ZQBankBranch"), rs.GetFieldValue("BankBranchCode")));
        item->InsertData(QStringLiteral("CHQ_AMOUNT"), rs.GetFieldValue("PayAmount"));
        item->AddNewRow();
    }
}

// Each line passes through the same steps: its item is read, every column of the form gets a
// value, the number and name columns are then overwritten by the kind of line, and the row is
// closed. Serial numbers and component parts follow as rows of their own. The column pass must
// come before the overwriting, or it would undo it.
void CBILLFrmBilling::fillPrintLines(CZQTableItem* item, const QString& docNo, bool home)
{
    CQDataSource& ds = DataSource();
    CZQSWinApp& app = ZQApp();
    const int qd = app.QtyPoint, pd = app.PricePoint, ad = app.AmountPoint;
    // With several currencies in use, an @ in a form's column name asks for the currency symbol
    // behind the amount. Otherwise the mark has no special meaning and the name is taken as it
    // stands.
    const bool multi = app.IsMultiCurrency == 1;
    const int showSetPrice = ZQItemDocCompanyInt(ds, "IsShowSetPrice");
    const int showSetDetail = ZQItemDocCompanyInt(ds, "IsShowSetDetail");
    const int editItemName = ZQItemDocCompanyInt(ds, "IsEditItemName");
    const int setDetail = ZQItemDocCompanyInt(ds, "BillItemSetDetail");
    const bool perUnitDiscount = ZQItemDocCompanyInt(ds, "DISCOUNTMETHOD") == 1;
    const int billType = PrintRowset().GetFieldValueInt("BillType");
    const QString customer = PrintRowset().GetFieldValue("ArCode");
    const QString docDate = PrintRowset().GetFieldValue("DocDate");
    const QString sendCondition = PrintRowset().GetFieldValue("IsConditionSend");

    CQRowset lines(ds);
    if (!lines.Open(QStringLiteral("SELECT * FROM ZQArInvoiceSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {docNo})
        || lines.IsEOF())
        return;
    // The number of steps for the progress bar. It includes set components that are not printed,
    // which is why the loop below also steps the bar for a line it passes over.
    int total = 0;
    {
        CQRowset n(ds);
        if (n.Open(QStringLiteral("SELECT COUNT(*) FROM ZQArInvoiceSub WHERE DocNo = ? AND TransState = 0"), {docNo}) && !n.IsEOF())
            total = n.GetFieldValueInt(1);
    }
    // Items print their bill descriptions of the customer's group, one row
    // each, unless the form has a column for a second name.
    bool secondName = false;
    // The form's columns are searched before any line is printed, because the answer holds for the
    // whole table. The currency mark is removed first, so @ITEMNAME2 counts as the second name
    // too.
    for (int c = 0; c < item->GetColSize(); ++c) {
        QString var = item->GetColVariable(c);
        if (multi)
            var.remove(QLatin1Char('@'));
        secondName = secondName || var == QLatin1String("ITEMNAME2");
    }
    const bool billDescriptions = !secondName && ZQItemDocCompanyInt(ds, "BillDetailDesc") == 1;
    const int descGroup = billDescriptions ? GetItemDescGroup(customer, 1) : 0;
    // The bar gets at least one step, so it is not set up with an empty range when the count could
    // not be read.
    CBStatusbarProgress progress(QStringLiteral("Load Res"), 40, qMax(1, total));
    // Gives the shared item column routine the three precisions and a way back to this form, so
    // that a column can also ask for a variable the form itself knows.
    ZQItemColumnContext ctx{qd, pd, ad, [this](const QString& n) {
                                QString value;
                                GetOwnerVariableData(n, value);
                                return value;
                            }};
    int counter = 0;
    for (; !lines.IsEOF(); lines.FetchRow()) {
        progress.SetText(QStringLiteral("%d%% Complete"));
        const QString code = lines.GetFieldValue("ItemCode");
        const QString setCode = lines.GetFieldValue("ItemSetCode");
        CQRowset itemRow(ds);
        // The code of a single dot marks a text line that has no item, so the item table is not
        // asked for it. The tests run from left to right, and the row is looked at only after a
        // successful open. Everything below must check hasItem before it reads itemRow.
        const bool hasItem = code != QLatin1String(".")
                             && itemRow.Open(QStringLiteral("SELECT * FROM ZQItem WHERE Code = ?"), {code}) && !itemRow.IsEOF();
        const int stockType = hasItem ? itemRow.GetFieldValueInt("StockType") : 0;
        // A set's components print nothing while the set's price alone shows.
        if (showSetPrice == 0 && !setCode.isEmpty()) {
            // The bar moves on even though nothing is printed; otherwise it would stop short of
            // its end on invoices with sets.
            progress.StepIt();
            continue;
        }
        const double qty = lines.GetFieldValueDouble("Qty", qd);
        const double amount = lines.GetFieldValueDouble("Amount", ad);
        const double rate = lines.GetFieldValueDouble("TaxRate", ad);
        // Read with nine digits because it is a factor and not an amount: cutting it to the amount
        // digits would shift every converted price.
        const double exchange = lines.GetFieldValueDouble("ExchangeRate", 9);
        const int lineTaxType = lines.GetFieldValueInt("TaxType");
        const bool exceptTax = lines.GetFieldValueInt("ExceptTax") == 1;
        // Tax is shown for a line that carries a tax number, and for bill type 3 even without one.
        // lineTax and BEFOREVAT both rest on this flag, so the tax and the amount before tax stay
        // in step.
        const bool taxNumbered = !lines.GetFieldValue("TaxNo").isEmpty() || billType == 3;
        // The set rule: components empty, the set's own line the set's sum, else the line's value.
        auto setRule = [&](double setSum, const QString& own, bool& blank) {
            // Tells the caller that the text was emptied by the set rule, so that no currency
            // symbol is put into the cell. The set's sum is an argument and is therefore worked
            // out by the caller before this code runs, for ordinary lines as well.
            blank = false;
            if (showSetDetail == 1 && !setCode.isEmpty()) {
                blank = true;
                return QString();
            }
            // Stock type 7 is the set's own line. It prints the sum of its components when their
            // values are blanked or when they are not printed at all; if the components show their
            // own values, the set's line keeps the value stored with it.
            if (stockType == 7 && (showSetDetail == 1 || showSetPrice == 0))
                return FormatMoneyText(setSum, pd);
            return own;
        };
        auto lineTax = [&]() {
            // An exempt line, a line without tax number and a rate of zero have no tax. Type 0
            // adds tax to the amount: 1000 at 7 gives 70. Type 1 has it inside: 1070 * 7 / 107
            // gives 70 as well. Other types give 0.
            if (exceptTax || !taxNumbered || rate <= 0)
                return 0.0;
            if (lineTaxType == 0)
                return ZQRound(amount * rate * 0.01, ad);
            if (lineTaxType == 1)
                return ZQRound(amount * rate / (rate + 100), ad);
            return 0.0;
        };
        auto withVat = [&]() {
            // Type 1 amounts already contain their tax, so 1070 stays 1070, while a type 0 amount
            // of 1000 at 7 becomes 1070. The tax is rounded before it is added, so the total
            // equals the sum of the two printed figures.
            double v = amount;
            if (lineTaxType == 0 && !lines.GetFieldValue("TaxNo").isEmpty() && rate > 0)
                v += ZQRound(amount * rate * 0.01, ad);
            return XMoneyFormat(v, QString(), QString(), ad);
        };
        // Gives the text of one column for the current line. Names are tested from top to bottom
        // and the first match ends the search, so a special name must stand above the general
        // lookups at the end. The symbol flag tells the column loop whether a currency symbol may
        // follow.
        auto value = [&](const QString& var, bool& symbol) -> QString {
            symbol = false;
            QString v;
            // Names with this prefix read the item's record, so they need one. On a line without
            // an item they fall through the tests below and normally end at the line column
            // lookup, which gives an empty text for an unknown name.
            if (var.startsWith(QLatin1String("ZQITEM.")) && hasItem) {
                ZQItemColumnValue(var, lines, &itemRow, ctx, v);
                return v;
            }
            if (var == QLatin1String("LOTNUMBER") || var == QLatin1String("LOTNUMBER2")) {
                // The lot stored with the line comes first, and the lookup by document, item and
                // line number is made only when it is empty. LOTNUMBER2 keeps the part before the
                // first slash: A12/0630 prints A12, and a lot without a slash prints whole.
                v = lines.GetFieldValue("LotNumber");
                if (v.isEmpty())
                    v = GetLineLotNumber(docNo, code, lines.GetFieldValueInt("LineNumber"), kSideKind);
                return var == QLatin1String("LOTNUMBER2") ? v.section(QLatin1Char('/'), 0, 0) : v;
            }
            if (var == QLatin1String("ITEM_NAME_DESC"))
                return lines.GetFieldValue("ItemNameDesc");
            if (var == QLatin1String("ITEM_WEIGHT") || var == QLatin1String("ITEMWEIGHT"))
                return hasItem ? itemRow.GetFieldValue("Weight") : QString();
            if (var == QLatin1String("POREFNO"))
                return lines.GetFieldValue("PORefNo");
            bool blank = false;
            if (var == QLatin1String("DISCOUNTAMOUNT")) {
                if (home) {
                    const double d = lines.GetFieldValueDouble("DiscountAmount", pd);
                    // A discount of 10 at a rate of 35.5 prints 355. A rate of zero or less counts
                    // as not given and leaves the value as it is, since multiplying would wipe it
                    // out. The symbol flag stays false, so a home amount does not get a currency
                    // symbol.
                    return FormatMoneyText(exchange > 0 ? d * exchange : d, ad);
                }
                v = setRule(GetItemSetDiscountSum(ds, docNo, code, 0), lines.GetFieldValueDoubleSTR("DiscountAmount", ad), blank);
                // A component blanked by the set rule gets no symbol; it would otherwise print
                // alone in an empty cell.
                symbol = !blank;
                return v;
            }
            if (var == QLatin1String("DISCOUNTWORD"))
                return showSetDetail == 1 && !setCode.isEmpty() ? QString() : lines.GetFieldValue("DiscountWord");
            if (var == QLatin1String("AMOUNT2")) {
                symbol = true;
                // The value of the line before discount: 3 at 100 prints 300 even when the stored
                // amount is lower. It keeps the price digits, while AMOUNT takes the stored figure
                // with the amount digits.
                return FormatMoneyText(qty * lines.GetFieldValueDouble("Price", pd), pd);
            }
            if (var == QLatin1String("AMOUNT")) {
                symbol = true;
                if (home)
                    return lines.GetFieldValueDoubleSTR("HomeAmount", ad);
                return setRule(GetItemSetLineSum(ds, docNo, code, 0, 1), lines.GetFieldValueDoubleSTR("Amount", ad), blank);
            }
            if (var == QLatin1String("NETPRICE")) {
                symbol = true;
                // Where discounts are given on the whole line, the unit price is not reduced by
                // them and prints as stored. Only the discount per unit has a net unit price.
                if (!perUnitDiscount)
                    return lines.GetFieldValueDoubleSTR("Price", pd);
                // The unit price less the line's discount word, as the line was priced.
                double price = lines.GetFieldValueDouble("Price", pd), off = 0;
                // The price goes in as the full unit price and is read back reduced, so it must be
                // a copy of the line's value and be printed after this call.
                XDiscount(price, off, lines.GetFieldValue("DiscountWord"), pd);
                return XMoneyFormat(price, QString(), QString(), pd);
            }
            if (var == QLatin1String("PRICE")) {
                if (home) {
                    const double p = lines.GetFieldValueDouble("Price", pd);
                    return FormatMoneyText(exchange > 0 ? p * exchange : p, pd);
                }
                v = setRule(GetItemSetLineSum(ds, docNo, code, 0, 0), lines.GetFieldValueDoubleSTR("Price", pd), blank);
                symbol = !blank;
                return v;
            }
            if (var == QLatin1String("VATITEM") || var == QLatin1String("TAXAMOUNT")) {
                symbol = true;
                return XMoneyFormat(lineTax(), QString(), QString(), ad);
            }
            if (var == QLatin1String("AMOUNTVAT")) {
                symbol = true;
                return withVat();
            }
            if (var == QLatin1String("AMOUNTITEMVAT")) {
                symbol = true;
                return exceptTax ? XMoneyFormat(amount, QString(), QString(), ad) : withVat();
            }
            if (var == QLatin1String("AMOUNT_EXCEPTTAX")) {
                // The symbol follows the text: a taxed line leaves this column empty and so gets
                // none.
                symbol = exceptTax;
                return exceptTax ? XMoneyFormat(amount, QString(), QString(), ad) : QString();
            }
            if (var == QLatin1String("BEFOREVAT")) {
                symbol = true;
                double b = amount;
                // Only a type 1 amount has tax to take out: 1070 at 7 prints 1000. A type 0 amount
                // is already before tax, and an exempt line or one that shows no tax keeps its
                // full amount.
                if (!exceptTax && lineTaxType == 1 && taxNumbered && rate > 0)
                    b -= ZQRound(amount * rate / (rate + 100), ad);
                return XMoneyFormat(b, QString(), QString(), ad);
            }
            if (var == QLatin1String("OPPOSITEQTY"))
                return lines.GetFieldValueDoubleSTR("OppositeQty", qd);
            if (var == QLatin1String("BARCODE"))
                return lines.GetFieldValue("BarCode");
            if (var == QLatin1String("BARCODE_NAME") || var == QLatin1String("BARCODENAME"))
                return OLEDBGetTableData(QStringLiteral("ZQBarCodeMaster"), QStringLiteral("Barcode"),
                                         QStringLiteral("BarcodeName"), lines.GetFieldValue("BarCode"));
            if (var == QLatin1String("CURRENCYCODE"))
                return lines.GetFieldValue("CurrencyCode");
            if (var == QLatin1String("EXCHANGERATE"))
                return lines.GetFieldValueDoubleSTR("ExchangeRate", qd);
            if (var == QLatin1String("OPPOSITEPRICE2")) {
                const double p = lines.GetFieldValueDouble("OppositePrice2", pd);
                if (home)
                    return FormatMoneyText(exchange > 0 ? p * exchange : p, pd);
                symbol = true;
                return lines.GetFieldValueDoubleSTR("OppositePrice2", pd);
            }
            if (var == QLatin1String("OPPOSITEAMOUNT")) {
                const double oq = lines.GetFieldValueDouble("OppositeQty", qd);
                double a = 0;
                const double op = lines.GetFieldValueDouble("OppositePrice2", pd);
                const double discount = lines.GetFieldValueDouble("DiscountAmount", pd);
                // The company's discount method decides the order. With a price of 100, a discount
                // of 5 and a quantity of 3, a discount per unit gives (100 - 5) * 3 = 285, and a
                // discount on the line gives 100 * 3 - 5 = 295. A quantity of zero or less leaves
                // 0.
                if (oq > 0)
                    a = perUnitDiscount ? ZQRound(ZQRound(op - discount, pd) * oq, ad) : ZQRound(op * oq - discount, ad);
                return FormatMoneyText(a, ad);
            }
            if (var == QLatin1String("PRICE_EXCLUDEVAT")) {
                const double p = lines.GetFieldValueDouble("Price", pd);
                // Type 0 prices do not contain tax and print unchanged. Otherwise the tax is
                // divided out: 107 at 7 is 107 / 1.07 = 100. A rate of 0 divides by 1, so the
                // price stays as it is.
                return MoneyType(lineTaxType == 0 ? p : p / ((rate + 100) * 0.01), pd);
            }
            if (var == QLatin1String("QTY"))
                return lines.GetFieldValueDoubleSTR("Qty", qd);
            if (var == QLatin1String("TRANSPORTTYPE"))
                return ZQRes(lines.GetFieldValueInt("IsConditionSend") == 0 ? "OWN_RECEIVE" : "SEND_TO");
            if (var == QLatin1String("ITEMNAMEUNIT2") || var == QLatin1String("UNITNAME2") || var == QLatin1String("QTYUNIT2")
                || var == QLatin1String("PRICEUNIT2")) {
                // A working copy. FormatOtherUnitQty gets the quantity, the name and an empty unit
                // code and the columns below read them back, while the line's own quantity stays
                // as it was for the columns still to come.
                double other = qty;
                QString text = lines.GetFieldValue("ItemName"), otherUnit;
                FormatOtherUnitQty(ds, code, lines.GetFieldValue("UnitCode"), other, text, otherUnit, ZQAppDocSettings());
                if (var == QLatin1String("ITEMNAMEUNIT2"))
                    return text;
                if (var == QLatin1String("UNITNAME2"))
                    return OLEDBGetMasterName(QStringLiteral("ZQItemUnit"), otherUnit);
                if (var == QLatin1String("QTYUNIT2"))
                    return MoneyType(other, qd);
                QString word = lines.GetFieldValue("DiscountWord");
                // This price is looked up anew for the other unit and its quantity, with the
                // invoice's customer, date and type; it is not the stored price converted. An
                // empty send condition in the header counts as 0.
                return MoneyType(ResolveSalePrice(ds, code, otherUnit, docDate, other, customer, word, lineTaxType, billType,
                                                  sendCondition.toInt(), ZQAppDocSettings()),
                                 pd);
            }
            if (var == QLatin1String("TRANSPORT"))
                return lines.GetFieldValueDoubleSTR("TransportAmount", qd);
            if (var == QLatin1String("ITEMCODE_SUPPLIER") || var == QLatin1String("ITEMNAME_SUPPLIER"))
                return firstValue(ds,
                                  QStringLiteral("SELECT %1 FROM ZQItemSupplier WHERE ItemCode = ? AND ApCode = ?")
                                      .arg(var == QLatin1String("ITEMCODE_SUPPLIER") ? QStringLiteral("ItemCodeSupplier")
                                                                                    : QStringLiteral("ItemNameSupplier")),
                                  {code, lines.GetFieldValue("ArCode")});
            if (var == QLatin1String("ITEMWEIGHT2"))
                return MoneyType(GetLineWeight(code, lines.GetFieldValue("UnitCode"), qty), pd);
            if (var == QLatin1String("CONTAINERCAPACITY") || var == QLatin1String("CONTAINERWEIGHT"))
                return MoneyType(hasItem ? MoneyValue(itemRow.GetFieldValue(var == QLatin1String("CONTAINERWEIGHT")
                                                                                ? "ContainerWeight"
                                                                                : "ContainerCapacity"),
                                                      2)
                                         : 0.0,
                                 pd);
            if (var == QLatin1String("CAPACITYUNIT"))
                return hasItem ? itemRow.GetFieldValue("CapacityUnit") : QString();
            if (var == QLatin1String("GROSSWEIGHT"))
                return MoneyType(GetLineWeight(code, lines.GetFieldValue("UnitCode"), qty)
                                     + (hasItem ? MoneyValue(itemRow.GetFieldValue("ContainerWeight"), 2) : 0.0),
                                 pd);
            for (const MasterVar& m : kLineMasters)
                if (var == QLatin1String(m.name))
                    return OLEDBGetMasterName(QString::fromLatin1(m.table), lines.GetFieldValue(m.column));
            if (var == QLatin1String("ITEMMYCLASS") || var == QLatin1String("ITEMMYGRADE") || var == QLatin1String("ITEMSIZE"))
                return hasItem ? itemRow.GetFieldValue(var == QLatin1String("ITEMMYCLASS")   ? "MyClass"
                                                       : var == QLatin1String("ITEMMYGRADE") ? "MyGrade"
                                                                                            : "MySize")
                               : QString();
            // Unit, warehouse and shelf names and the form's own '#' names.
            if (ZQItemColumnValue(var, lines, hasItem ? &itemRow : nullptr, ctx, v))
                return v;
            v = lines.FieldIndex(var) > 0 ? lines.GetFieldValue(var) : QString();
            // A value taken straight from a line column is indented by two blanks when the line
            // belongs to a set, which sets components apart from ordinary lines. The columns
            // answered further up are not indented.
            return setCode.isEmpty() ? v : QStringLiteral("  ") + v;
        };
        for (int c = 0; c < item->GetColSize(); ++c) {
            QString var = item->GetColVariable(c);
            // The name as the form spells it. A value has to be inserted under that spelling,
            // because the copy beside it may lose its currency mark before the lookup.
            const QString put = var;
            const bool currency = multi && var.contains(QLatin1Char('@'));
            if (currency)
                var.remove(QLatin1Char('@'));
            bool symbol = false;
            QString v = value(var, symbol);
            // Both are needed: the form asks for the symbol with its mark, and the value must be
            // an amount that may carry one. An @ on a text column such as BARCODE therefore
            // changes nothing in the text.
            if (currency && symbol)
                AppendCurrencySymbol(v);
            item->InsertData(currency ? QString(QLatin1Char('@') + var) : put, v);
        }
        // The column pass may have put something under these names. They are emptied first, so
        // that a line without a number, such as a text line, prints none.
        item->InsertData(QStringLiteral("NO"), QString());
        item->InsertData(QStringLiteral("ORDER"), QString());
        if (editItemName == 1) {
            if (code != QLatin1String(".")) {
                // Only numbered lines raise the counter. An item, a text line and another item
                // print 1, nothing and 2, so the numbers on paper run without gaps even where the
                // stored line numbers do not.
                ++counter;
                item->InsertData(QStringLiteral("NO"), QString::number(counter));
                item->InsertData(QStringLiteral("ORDER"), QString::number(counter));
            } else
                item->InsertData(QStringLiteral("ITEMCODE"), QString());
            // With edited names the text saved on the line is what the customer agreed to read, so
            // it wins; the item's current name fills in only when the line has none. This holds
            // for text lines as well.
            const QString own = lines.GetFieldValue("ItemName");
            item->InsertData(QStringLiteral("ITEMNAME"), own.isEmpty() ? GetItemName(code) : own);
            item->AddNewRow();
        } else if (code == QLatin1String(".")) {
            // A text line: its remark, no number.
            const QString remark = lines.GetFieldValue("MyDescription");
            // The dot is an internal mark and must not reach the paper, so the code is emptied.
            // The remark goes under both names, so it shows whichever name column the form has.
            item->InsertData(QStringLiteral("ITEMCODE"), QString());
            item->InsertData(QStringLiteral("ITEMNAME"), remark);
            item->InsertData(QStringLiteral("ITEMNAME2"), remark);
            item->AddNewRow();
        } else {
            ++counter;
            item->InsertData(QStringLiteral("NO"), QString::number(counter));
            item->InsertData(QStringLiteral("ORDER"), QString::number(counter));
            QString itemName;
            if (hasItem)
                itemName = ZQMasterName(ZQNameKind::Item, itemRow);
            // The list stays empty when the form has a second name column or the company does not
            // print descriptions. An item without descriptions ends up the same way and takes the
            // branch with its plain name.
            const QStringList descriptions = billDescriptions ? ItemBillDescriptions(ds, code, descGroup) : QStringList();
            if (!descriptions.isEmpty()) {
                // The first description row carries the line's values; each further one is a row of its own.
                for (const QString& d : descriptions) {
                    // The first pass completes the row that already holds the line's columns.
                    // After that row is closed, later passes fill nothing but the name, so
                    // quantity and amount are not repeated: three descriptions give three rows and
                    // one amount.
                    item->InsertData(QStringLiteral("ITEMNAME"), d);
                    item->AddNewRow();
                }
            } else {
                const QString remark = lines.GetFieldValue("MyDescription");
                item->InsertData(QStringLiteral("ITEMNAME"), itemName);
                // The second name shows the line's remark and falls back to the item's name, so
                // the column is not left empty for an item that has a name.
                item->InsertData(QStringLiteral("ITEMNAME2"), remark.isEmpty() ? itemName : remark);
                // A company that prints without unit prices.
                if (app.PricePrintMode == 2)
                    item->InsertData(QStringLiteral("PRICE"), QString());
                item->AddNewRow();
            }
        }
        // The line's serial numbers, when the print dialog asked for them.
        if (app.IsSerialMode == 1 && IsPrintSerial())
            FillPrintSerialLines(item, kSideKind, docNo, code, lines.GetFieldValueInt("LineNumber"), SerialPrintSelection);
        // The parts of an item printed with its components.
        if (hasItem && stockType == 5 && setDetail == 1) {
            CQRowset parts(ds);
            // Names of part and unit are fetched by subqueries within the one statement, so no
            // further lookup is made for each part. The columns are read by position below: 1
            // code, 2 name, 3 unit code, 4 unit name, 5 quantity. Changing the list means changing
            // those numbers.
            if (parts.Open(QStringLiteral("SELECT ItemCode, (SELECT Name1 FROM ZQItem WHERE Code = ZQITEMComponents.ItemCode) AS itemname,"
                                          " UnitCode, (SELECT Name FROM ZQItemUnit WHERE Code = ZQITEMComponents.UnitCode) AS unitname,"
                                          " Qty FROM ZQITEMComponents WHERE ParentCode = ?"),
                           {code}))
                for (; !parts.IsEOF(); parts.FetchRow()) {
                    // The blanks in front set the part's code off from the item it belongs to.
                    // Parts take no running number and no price, as they are included in the item
                    // above.
                    item->InsertData(QStringLiteral("ITEMCODE"), QStringLiteral("   ") + parts.GetFieldValue(1));
                    item->InsertData(QStringLiteral("ITEMNAME"), parts.GetFieldValue(2));
                    item->InsertData(QStringLiteral("UNITNAME"), parts.GetFieldValue(4));
                    // The component's quantity is kept for one parent item, so it is multiplied by
                    // the line's: 2 in each and 3 sold print 6.
                    item->InsertData(QStringLiteral("QTY"),
                                     XMoneyFormat(parts.GetFieldValueDouble(5, qd) * qty, QStringLiteral("-"), QString(), qd));
                    item->AddNewRow();
                }
        }
        progress.StepIt();
    }
}

void CBILLFrmBilling::UpdatePrintLog(const QString& from, const QString& to)
{
    // The print count is raised for the whole range of documents from the first to the last
    // printed.
    IncPrintCount(from, to, QStringLiteral("ZQArInvoice"));
    // One entry is written for a print run, under the first document number of the range. Its date
    // comes from storedDate and its record count from the grid, not from the print rowset.
    AddUserLogBook(ZQRes("PRINTFORM"), 0, LOGBOOK_PRINT, kCommand, storedDate(IDC_DOCDATE), from, m_grid->GetRecordCount());
}
