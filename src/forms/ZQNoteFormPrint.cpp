// The printed notes: their header variables, the goods lines ("MAIN_DETAIL")
// and the invoices they correct ("INVOICE_TABLE"), read from what is stored.

#include "ZQNoteForm.h"
#include "ZQDepositCommon.h"

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CZQTableItem.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQPrintItemColumns.h"
#include "ZQSideCommon.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

namespace {

// The date of a bill an invoice line names, by its kind and the note's side.
QString billDate(CQDataSource& ds, bool customer, int billType, const QString& no)
{
    // The bill type is the position in these lists, so their order is part of the stored data's
    // meaning and both must keep four entries.
    static const char* const customers[] = {"ZQArInvoice", "ZQARInvBalance", "ZQAROtherDebt", "ZQARDeposit"};
    static const char* const suppliers[] = {"ZQAPInvoice", "ZQAPInvBalance", "ZQAPOtherDebt", "ZQAPInvoice"};
    // The range is checked before the list is indexed. Type 8 has its own table on a supplier's
    // note; on a customer's note it falls outside 0 to 3, like any other unknown type, and the
    // date comes back empty without a query.
    const char* table = billType == 8 && !customer ? "ZQAPDeposit"
        : billType >= 0 && billType <= 3         ? (customer ? customers : suppliers)[billType]
                                                 : nullptr;
    return table ? ZQFirstValue(ds, QStringLiteral("SELECT DocDate FROM %1 WHERE DocNo = ?").arg(QLatin1String(table)), {no}) : QString();
}

// The tax invoice ("TaxNo" or "TaxDate") of a bill an invoice line names: its output tax, or its input tax on a supplier's note.
QString billTax(CQDataSource& ds, bool customer, int billType, const QString& no, const char* column)
{
    // SaveFrom tells which kind of document a tax row was saved from. Type 2 gives 6 on both
    // sides, type 3 gives 4 for a customer only, and the rest give 1, so a supplier's type 8 is
    // looked up under 1.
    const int saveFrom = customer ? (billType == 2 ? 6 : billType == 3 ? 4 : 1) : (billType == 2 ? 6 : 1);
    // The column name becomes part of the statement and must be a fixed word from the code, while
    // the number and SaveFrom are bound. Of several tax rows the one with the lowest RowOrder is
    // taken.
    return ZQFirstValue(ds, QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ? AND SaveFrom = ? ORDER BY RowOrder")
                              .arg(QLatin1String(column), customer ? QStringLiteral("ZQOutputTax") : QStringLiteral("ZQInputTax")),
                      {no, saveFrom});
}

// The text of a bill kind an invoice line names.
QString billKind(bool customer, int type)
{
    // A kind without a text here prints as blank.
    if (customer)
        return type == 0 ? ZQRes("INVOICE") : type == 1 ? ZQRes("INVOICE_YEAR") : type == 2 ? ZQRes("OTHER_AR") : QString();
    // Type 0 covers two sorts of bill on the supplier's side, so both names are printed with a
    // slash between them.
    return type == 0 ? ZQRes("PURCHASE_GOODS") + QLatin1Char('/') + ZQRes("INVOICE_IR")
        : type == 1  ? ZQRes("INVOICE_YEAR")
        : type == 2  ? ZQRes("OTHER_AP")
        : type == 8  ? ZQRes("PAY_EARNEST")
                     : QString();
}

// The decimals of a header number the customer's debit note prints by its own name; -1 for any other name.
int headerNumberDecimals(const QString& v)
{
    const CZQSWinApp& app = ZQApp();
    if (v == QLatin1String("DISCQTY") || v == QLatin1String("TEMPQTY") || v == QLatin1String("BILLQTY") || v == QLatin1String("OPPOSITEQTY"))
        return app.QtyPoint;
    if (v == QLatin1String("PRICE"))
        return app.PricePoint;
    if (v == QLatin1String("AMOUNT") || v == QLatin1String("HOMEAMOUNT"))
        return app.AmountPoint;
    if (v == QLatin1String("FIXUNITCOST") || v == QLatin1String("AVERAGECOST"))
        return app.CostPoint;
    // The caller tests for 0 or more, because 0 decimals is a valid setting; the answer for an
    // unknown name therefore has to be negative.
    return -1;
}

} // namespace

// The invoices a note names, as each kind prints them: the customer's credit
// note all its invoice numbers and the tax invoice of that text; the supplier's
// return note its first invoice's tax number in their place; the debit notes
// their first invoice, its own tax number and the date of its tax invoice.
bool ZQNoteForm::invoiceVariable(const QString& v, const QString& no, QString& value)
{
    // Built once and kept, as this check runs for nearly every header variable of a printed form.
    static const QStringList names{QStringLiteral("INVOICENO"),  QStringLiteral("DATEINVOICE"), QStringLiteral("REF_TAXNO"),
                                   QStringLiteral("INVTAXNO"),   QStringLiteral("INVTAX_NO"),   QStringLiteral("REF_TAXDATE"),
                                   QStringLiteral("INVTAXDATE"), QStringLiteral("INVTAX_DATE")};
    // Leaves before the query below, so names that have nothing to do with invoices cost no
    // database access.
    if (!names.contains(v))
        return false;
    CQDataSource& ds = DataSource();
    const bool customer = m_kind.side->customer;
    QStringList numbers;
    CQRowset l(ds);
    // Cancelled rows are left out, and a null IsCancel counts as not cancelled. Rows whose number
    // is "." name no invoice and are skipped. If the query fails the list stays empty and the
    // values come out blank.
    if (l.Open(QStringLiteral("SELECT InvoiceNo FROM %1 WHERE %2 = ? AND COALESCE(IsCancel, 0) = 0 ORDER BY RowOrder")
                   .arg(QLatin1String(m_kind.invoices), QLatin1String(m_kind.noteColumn)),
               {no}))
        for (; !l.IsEOF(); l.FetchRow())
            if (l.GetFieldValue(1).trimmed() != QLatin1String("."))
                numbers << l.GetFieldValue(1).trimmed();
    // value(0) gives an empty string for an empty list, where at(0) would not be allowed.
    const QString first = numbers.value(0);
    // Looks under bill type 0, an invoice, and skips the query when there is no number to look
    // for.
    auto tax = [&](const QString& invoice, const char* column) {
        return invoice.isEmpty() ? QString() : billTax(ds, customer, 0, invoice, column);
    };
    if (m_kind.credit && customer) {
        // The numbers are joined without spaces, so two invoices print as "A1,A2" and a single one
        // prints as itself. A listed name this kind does not print, such as INVTAX_NO, returns
        // false with value untouched, and GetFormData goes on to its later branches with it.
        const QString joined = numbers.join(QLatin1Char(','));
        if (v == QLatin1String("INVOICENO"))
            value = joined;
        else if (v == QLatin1String("DATEINVOICE"))
            value = first.isEmpty() ? QString() : billDate(ds, customer, 0, first);
        else if (v == QLatin1String("REF_TAXNO") || v == QLatin1String("INVTAXNO"))
            value = tax(joined, "TaxNo");
        else if (v == QLatin1String("REF_TAXDATE"))
            value = tax(joined, "TaxDate");
        else
            return false;
    } else if (m_kind.credit) {
        if (v == QLatin1String("INVOICENO") || v == QLatin1String("REF_TAXNO") || v == QLatin1String("INVTAXNO"))
            value = tax(first, "TaxNo");
        else if (v == QLatin1String("REF_TAXDATE"))
            value = tax(first, "TaxDate");
        else
            return false;
    } else {
        // The tax number comes from the invoice's own header, the tax date from the tax rows. The
        // other listed names, such as DATEINVOICE or REF_TAXNO, are left to GetFormData.
        if (v == QLatin1String("INVOICENO"))
            value = first;
        else if (v == QLatin1String("INVTAXNO") || v == QLatin1String("INVTAX_NO"))
            value = first.isEmpty() ? QString()
                                    : OLEDBGetTableData(QLatin1String(m_kind.side->invoiceHeader), QStringLiteral("DocNo"),
                                                        QStringLiteral("TaxNo"), first);
        else if (v == QLatin1String("INVTAXDATE") || v == QLatin1String("INVTAX_DATE"))
            value = tax(first, "TaxDate");
        else
            return false;
    }
    // True means the name was recognised, even if the value is empty, so a note without invoices
    // prints a blank there.
    return true;
}

int ZQNoteForm::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    // The column is qualified with the header table, which keeps DocNo unambiguous when the print
    // query joins other tables that have one.
    keyField = QLatin1String(m_kind.header) + QStringLiteral(".DocNo");
    // The number is taken from the control on the form, so the note printed is the one shown
    // there.
    keyValue = m_number->GetData().trimmed();
    return 1;
}

long ZQNoteForm::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    const QString no = rs.GetFieldValue("DocNo");
    if (no.isEmpty())
        return 0;
    // Table 0 is the goods table of the note and is counted here; others are counted by the base
    // class. A rowset without a number has already returned 0.
    if (table != 0)
        return CMyEspeciallyFormView::GetMaxDataFromMainTable(table, rs);
    return ZQFirstValue(DataSource(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ? AND TransState = 0").arg(QLatin1String(m_kind.lines)),
                      {no})
        .toLong();
}

// Turns the name of a header variable into its printed text, in the same argument. The branches
// run from special to general: computed values first, then a plain column of the print rowset,
// then the base class. A name that is also a header column needs its own branch above the plain
// one, or it would print the raw field.
int ZQNoteForm::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    const QString no = rs.GetFieldValue("DocNo");
    const QString lines = QLatin1String(m_kind.lines), invoices = QLatin1String(m_kind.invoices),
                  noteColumn = QLatin1String(m_kind.noteColumn);
    const double rate = rs.GetFieldValueDouble(QStringLiteral("TaxRate"), digits);
    // Takes the tax out of an amount that includes it: at rate 7, 107 becomes 107 - 107 * 7 / 107
    // = 100. With rate 0 the amount stays as it is.
    auto beforeTax = [&](double v) { return MoneyType(ZQRound(v - v * rate / (100 + rate), digits), digits); };
    // Adds up one column for this note, with 0 for no rows. The first four pieces go into the
    // statement as text, so the extra condition has to begin with " AND" and only the note number
    // is bound.
    auto sum = [&](const QString& column, const QString& table, const QString& key, const QString& where) {
        return ZQFirstValue(ds, QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE %3 = ?%4").arg(column, table, key, where), {no})
            .toDouble();
    };
    // Only the current lines that are not cancelled count in the totals. The invoice condition
    // below has no TransState part.
    const QString liveLines = QStringLiteral(" AND TransState = 0 AND COALESCE(IsCancel, 0) = 0");
    const QString liveInvoices = QStringLiteral(" AND COALESCE(IsCancel, 0) = 0");
    // The name is copied because variable also receives the answer. invoiceVariable leaves it
    // untouched when it returns false, which the base class call at the end relies on, as it needs
    // the name still in there.
    const QString v = variable;
    const bool customer = m_kind.side->customer, customerDebit = customer && !m_kind.credit;
    if (v == QLatin1String("SALENAME")) {
        variable = OLEDBGetMasterName(QStringLiteral("ZQSale"), rs.GetFieldValue("SaleCode"));
    } else if (v == QLatin1String("TAXDATE")) {
        QString taxNo, taxDate;
        double before = 0, tax = 0;
        GetFirstTaxLine(before, tax, taxNo, taxDate);
        // Three cases in order: the first tax line's date, else the note's own date if the header
        // has a tax number, else blank.
        variable = taxDate.isEmpty() ? rs.GetFieldValue("TaxNo").isEmpty() ? QString() : rs.GetFieldValue("DocDate") : taxDate;
    } else if (invoiceVariable(v, no, variable)) {
    } else if (v == QLatin1String("WHNAME")) {
        // The warehouse of the first live line by LineNumber stands for the whole note, even when
        // other lines lie elsewhere.
        const QString code = ZQFirstValue(ds, QStringLiteral("SELECT WHCode FROM %1 WHERE DocNo = ?%2 ORDER BY LineNumber").arg(lines, liveLines), {no});
        variable = code.isEmpty() ? QString() : OLEDBGetMasterName(QStringLiteral("ZQWarehouse"), code);
    } else if (v == QLatin1String("SUMITEMQTY") || v == QLatin1String("SUMQTY")) {
        // Both names print the same sum of TempQty and differ only in how it is written.
        const double q = sum(QStringLiteral("TempQty"), lines, QStringLiteral("DocNo"), liveLines);
        // The customer's debit note prints its quantity as money, a dash for none.
        variable = v == QLatin1String("SUMITEMQTY") ? QString::number(q)
                   : customerDebit                  ? FormatMoneyText(q, digits)
                                                    : MoneyType(q, app.QtyPoint);
    } else if (customerDebit && v == QLatin1String("DISCOUNTAMOUNT")) {
        // Its discount is without tax only on a tax invoice of tax added or of no tax.
        const double discount = rs.GetFieldValueDouble(QStringLiteral("DiscountAmount"), digits);
        // With a tax number and TaxType 0 or 2, a discount of 107 at rate 7 prints as 100; with
        // TaxType 1 or no tax number it prints as 107. This branch must stay above the general
        // DISCOUNTAMOUNT further down, which takes the tax out regardless.
        variable = !rs.GetFieldValue("TaxNo").trimmed().isEmpty() && rs.GetFieldValueInt(QStringLiteral("TaxType")) != 1
                       ? beforeTax(discount)
                       : MoneyType(discount, digits);
    } else if (customerDebit && headerNumberDecimals(v) >= 0) {
        // Field positions start at 1, so an index above 0 means the header has the column. A
        // missing column prints as zero in the decimals of its kind. Staying above the plain
        // column branch is what gives these names their formatting.
        variable = MoneyType(rs.FieldIndex(v) > 0 ? rs.GetFieldValueDouble(v, 2) : 0.0, headerNumberDecimals(v));
    } else if (v == QLatin1String("CAUSETYPE") && customer) {
        // The reason the tax invoice rules give for a note of the kind, in Thai as the rules word it.
        static const char* const credits[] = {"ได้รับสินค้าที่ขายกลับคืนมาเนื่องจากสินค้าชำรุดบกพร่อง/ไม่ตรงตามคำพรรณนา",
                                              "มีการลดราคาเนื่องจากคำนวณราคาสินค้าผิดพลาดสูงกว่าที่เป็นจริง",
                                              "มีการลดราคาเนื่องจากสินค้าแตกเสียหาย"};
        // The credit reasons are picked by position, so their order must match the stored cause
        // types. A debit note has two: type 0 for a price set too low, every other type for goods
        // received beyond the agreed quantity. Supplier's notes do not enter this branch.
        const int type = rs.GetFieldValueInt(QStringLiteral("CauseType"));
        if (!m_kind.credit)
            variable = QString::fromUtf8(type == 0 ? "มีการเพิ่มราคาเนื่องจากคำนวณราคาสินค้าผิดพลาดต่ำกว่าเป็นจริง"
                                                   : "มีการเพิ่มราคาเนื่องจากรับสินค้าเกินจำนวนที่ตกลงซื้อ-ขาย");
        else if (type >= 0 && type < 3)
            variable = QString::fromUtf8(credits[type]);
    } else if (v == QLatin1String("SUMOFITEMAMOUNT")) {
        // Added up from the live lines instead of being read from the header column of the same
        // name.
        variable = MoneyType(sum(QStringLiteral("Amount"), lines, QStringLiteral("DocNo"), liveLines), digits);
    } else if (v == QLatin1String("SUMOFTRUEAMOUNT") || v == QLatin1String("SUMITEMBEFORTAX") || v == QLatin1String("SUMTAXINV")) {
        // All three names come from these two sums over the invoice rows. With items of 1000 and a
        // difference of 200, SUMOFTRUEAMOUNT prints 200, SUMITEMBEFORTAX 1000 and SUMTAXINV 800.
        const double diff = sum(QStringLiteral("DiffAmount"), invoices, noteColumn, liveInvoices),
                     items = sum(QStringLiteral("SumOfItemAmount"), invoices, noteColumn, liveInvoices);
        variable = MoneyType(v == QLatin1String("SUMOFTRUEAMOUNT") ? diff : v == QLatin1String("SUMITEMBEFORTAX") ? items : items - diff, digits);
    } else if (v == QLatin1String("SUMOLDAMOUNT") || v == QLatin1String("SUMTRUEAMOUNT") || v == QLatin1String("DISCOUNTAMOUNT")) {
        // These names print the header amounts with tax taken out, and the branch after this one
        // prints the same columns untouched. At rate 7 a SumOldAmount of 1070 gives 1000 for
        // SUMOLDAMOUNT and 1070 for SUMTAXOLDAMOUNT.
        const QString column = v == QLatin1String("SUMOLDAMOUNT") ? QStringLiteral("SumOldAmount")
                               : v == QLatin1String("SUMTRUEAMOUNT") ? QStringLiteral("SumTrueAmount")
                                                                     : QStringLiteral("DiscountAmount");
        variable = beforeTax(rs.GetFieldValueDouble(column, digits));
    } else if (v == QLatin1String("SUMTAXOLDAMOUNT") || v == QLatin1String("SUMTAXTRUEAMOUNT") || v == QLatin1String("DISCOUNT_TAX")) {
        const QString column = v == QLatin1String("SUMTAXOLDAMOUNT") ? QStringLiteral("SumOldAmount")
                               : v == QLatin1String("SUMTAXTRUEAMOUNT") ? QStringLiteral("SumTrueAmount")
                                                                        : QStringLiteral("DiscountAmount");
        variable = MoneyType(rs.GetFieldValueDouble(column, digits), digits);
    } else if (v == QLatin1String("SUMOFBEFORETAX") || v == QLatin1String("SUMOFTAXAMOUNT") || v == QLatin1String("SUMOFTOTALTAX")
               || v == QLatin1String("NETDEBTAMOUNT") || v == QLatin1String("SUMOFZEROTAX") || v == QLatin1String("SUMOFEXCEPTTAX")
               || v == QLatin1String("BILLBALANCE") || v == QLatin1String("SUMOFWTAX") || v == QLatin1String("SUMEXCHANGEPROFIT")
               || v == QLatin1String("PAYBILAMOUNT")) {
        // Not every kind of header has all these columns. A missing one prints blank here and does
        // not reach the base class.
        variable = rs.FieldIndex(v) > 0 ? MoneyType(rs.GetFieldValueDouble(v, digits), digits) : QString();
    } else if (v == QLatin1String("TYPECAUSE")) {
        const int type = rs.GetFieldValueInt(QStringLiteral("CauseType"));
        // The note type's own text is used while the stored cause lies within the kind's list;
        // outside it, the rowset's TYPECAUSE is printed.
        variable = type >= 0 && type < m_kind.noteTypes.size() ? ZQRes(m_kind.noteTypes[type]) : rs.GetFieldValue("TYPECAUSE");
    } else if (v == QLatin1String("CAUSENAME")) {
        variable = OLEDBGetTableData(QStringLiteral("ZQCNMaster"), QStringLiteral("Code"), QStringLiteral("Remark"), rs.GetFieldValue("CauseCode"));
    } else if (v == QLatin1String("RETURNMONEY")) {
        // A form always gets "1" or "0"; a debit note gives "0" without reading the column.
        variable = m_kind.credit && rs.GetFieldValueInt(QStringLiteral("ReturnMoney")) == 1 ? QStringLiteral("1") : QStringLiteral("0");
    } else if (v == QLatin1String("ARNAME") || v == QLatin1String("ARNAME_SHOW") || v == QLatin1String("APNAME")
               || v == QLatin1String("APNAME_SHOW")) {
        // All four names print the party of the note itself, whichever side it is on, so one form
        // layout can serve customers and suppliers.
        variable = GetMasterName(QLatin1String(m_kind.side->partyTable), rs.GetFieldValue(m_kind.side->partyColumn));
    } else if (v == QLatin1String("ARADDRESS_SHOW") || v == QLatin1String("APADDRESS_SHOW")) {
        variable = OLEDBGetTableData(QLatin1String(m_kind.side->partyTable), QStringLiteral("Code"),
                                     customer ? QStringLiteral("BillAddress") : QStringLiteral("Address"),
                                     rs.GetFieldValue(m_kind.side->partyColumn));
    } else if (rs.FieldIndex(v) > 0) {
        // The field is printed as the rowset gives it, with no money formatting. Any branch placed
        // below this one would never see a name that is a header column.
        variable = rs.GetFieldValue(v);
    } else {
        return CMyEspeciallyFormView::GetFormData(variable, lastPage);
    }
    return 1;
}

int ZQNoteForm::TableData(CZQTableItem* item, const QString& tableName)
{
    CQRowset& header = PrintRowset();
    const QString no = header.GetFieldValue("DocNo");
    // The base class handles the call when there is no table to fill or no note to fill it from.
    if (!item || no.isEmpty())
        return CMyEspeciallyFormView::TableData(item, tableName);
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const int digits = app.AmountPoint;
    if (tableName == QLatin1String("INVOICE_TABLE")) {
        CQRowset l(ds);
        // If the lines cannot be read the table counts as handled and prints without rows.
        if (!l.Open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND TransState = 0 AND COALESCE(IsCancel, 0) = 0 ORDER BY RowOrder")
                        .arg(QLatin1String(m_kind.invoices), QLatin1String(m_kind.noteColumn)),
                    {no}))
            return 1;
        for (; !l.IsEOF(); l.FetchRow()) {
            const QString inv = l.GetFieldValue("InvoiceNo");
            // Debit notes correct invoices only, so the kind is fixed at 0 and BillType is not
            // read from their rows.
            const int type = m_kind.credit ? l.GetFieldValueInt(QStringLiteral("BillType")) : 0;
            const bool customer = m_kind.side->customer;
            for (int c = 0; c < item->GetColSize(); ++c) {
                // Names are compared in capitals, but the cell is filled below under the name
                // exactly as the form spells it.
                const QString var = item->GetColVariable(c).toUpper();
                // Starts empty for each column, so a column with an unknown name is still given a
                // blank cell. The amounts at the end of the chain print with two decimals,
                // whatever the program's money decimals are.
                QString value;
                if (var == QLatin1String("INVOICENO"))
                    value = inv;
                else if (var == QLatin1String("INVOICEDATE"))
                    value = billDate(ds, customer, type, inv);
                else if (var == QLatin1String("INVOICETAXDATE"))
                    value = billTax(ds, customer, type, inv, "TaxDate");
                else if (var == QLatin1String("INVOICETAX") || var == QLatin1String("INVOICETAXNO"))
                    value = billTax(ds, customer, type, inv, "TaxNo");
                else if (var == QLatin1String("INVOICEDISC"))
                    value = l.GetFieldValue("InvoiceDisc");
                else if (var == QLatin1String("BILLTYPE"))
                    value = billKind(customer, type);
                else if (QStringList{QStringLiteral("OLDAMOUNT"), QStringLiteral("SUMOFITEMAMOUNT"), QStringLiteral("DISCOUNTAMOUNT"),
                                     QStringLiteral("DIFFAMOUNT"), QStringLiteral("EXCEPTTAXAMOUNT"), QStringLiteral("TRUEAMOUNT")}
                             .contains(var))
                    value = MoneyType(l.GetFieldValueDouble(var), 2);
                item->InsertData(item->GetColVariable(c), value);
            }
            // InsertData is given no row number, so this has to come once for each invoice, after
            // its last column.
            item->AddNewRow();
        }
        return 1;
    }
    if (tableName != QLatin1String("MAIN_DETAIL"))
        return CMyEspeciallyFormView::TableData(item, tableName);
    // VAT of a line at the note's own rate, in money.
    const double rate = header.GetFieldValueDouble(QStringLiteral("TaxRate"), digits);
    const QString party = header.GetFieldValue(m_kind.side->partyColumn);
    // The counter and the last line seen live outside the rule, which changes them by reference.
    // That carries the numbering from line to line, and each call of TableData starts again from
    // 1.
    int order = 0;
    QString orderedLine;
    // Answers one column of one line: true with the value set, or false to leave the column to
    // ZQFillItemLineTable. itemRow can be null and is tested before use. The rule holds references
    // to locals of TableData, so it must not be kept after this method returns.
    const ZQItemColumnRule own = [&](const QString& v, const CQRowset& line, const CQRowset* itemRow, QString& value) {
        const bool text = line.GetFieldValue("ItemCode") == QLatin1String(".");
        const double price = line.GetFieldValueDouble(QStringLiteral("Price"));
        if (v == QLatin1String("ITEMNAME") || v == QLatin1String("ITEMNAME2")) {
            // The name stored with the line goes first, so a later change in the item master does
            // not alter an old note. The master's name fills in only when the line has none.
            QString name = line.GetFieldValue("ItemName");
            if (name.isEmpty() && itemRow)
                name = ZQMasterName(ZQNameKind::Item, *itemRow);
            value = text ? line.GetFieldValue("MyDescription") : name;
        } else if (v == QLatin1String("ITEMCODE")) {
            // The "." that marks a text line is an inner code and is not printed.
            value = text ? QString() : line.GetFieldValue("ItemCode");
        } else if (v == QLatin1String("INVOICEDATE")) {
            value = billDate(ds, m_kind.side->customer, 0, line.GetFieldValue("InvoiceNo"));
        } else if (v == QLatin1String("INVOICETAXDATE") || v == QLatin1String("INVOICETAX")) {
            value = billTax(ds, m_kind.side->customer, 0, line.GetFieldValue("InvoiceNo"),
                            v == QLatin1String("INVOICETAX") ? "TaxNo" : "TaxDate");
        } else if (v == QLatin1String("TAXAMOUNT")) {
            // With TaxType 0 the tax comes on top of the amount: 1000 at 7 gives 70. Otherwise it
            // is what lies between Amount and NetAmount: 1070 less 1000 gives 70, and equal
            // amounts give 0.
            const double amount = line.GetFieldValueDouble(QStringLiteral("Amount"), digits);
            const double tax = line.GetFieldValueInt(QStringLiteral("TaxType")) == 0
                ? ZQRound(amount * rate / 100, digits)
                : ZQRound(amount - line.GetFieldValueDouble(QStringLiteral("NetAmount"), digits), digits);
            value = FormatMoneyText(tax, digits);
        } else if (v == QLatin1String("AMOUNT2")) {
            // Quantity times the stored price, leaving the line's discount out; it is written with
            // the price decimals, not the money decimals.
            value = FormatMoneyText(line.GetFieldValueDouble(QStringLiteral("DiscQty")) * price, app.PricePoint);
        } else if (v == QLatin1String("NETPRICE")) {
            // The stored price is printed as it is unless DISCOUNTMETHOD is 1, when the line's
            // discount word is applied first. The discount amount in d is not printed.
            double p = price, d = 0;
            if (ZQSide::ConfigOption(ds, "DISCOUNTMETHOD", 0) == 1)
                XDiscount(p, d, line.GetFieldValue("DiscountWord"));
            value = FormatMoneyText(p, app.PricePoint);
        } else if (v == QLatin1String("QTY") || v.compare(QLatin1String("DISCQTY"), Qt::CaseInsensitive) == 0) {
            // QTY and DISCQTY both print DiscQty; TempQty has its own name below.
            value = MoneyType(line.GetFieldValueDouble(QStringLiteral("DiscQty")), app.QtyPoint);
        } else if (v == QLatin1String("TEMPQTY")) {
            value = MoneyType(line.GetFieldValueDouble(QStringLiteral("TempQty")), app.QtyPoint);
        } else if (v == QLatin1String("ORDER")) {
            // The running number of the lines that have an item, as "NO".
            const QString at = line.GetFieldValue("LineNumber");
            // The number moves on only when the line changes, so a form that asks for ORDER twice
            // in one line prints the same number both times. An item, a text line and another item
            // print 1, blank and 2.
            if (at != orderedLine) {
                orderedLine = at;
                if (!text)
                    ++order;
            }
            value = text ? QString() : QString::number(order);
        } else if (v == QLatin1String("ITEMCODE_SUPPLIER") || v == QLatin1String("ITEMNAME_SUPPLIER")) {
            // The supplier's own code and name of the item, by the note's party.
            CQRowset own(ds);
            // A text line skips the query. Only the two fixed column names go into the statement,
            // while the item and party codes are bound. If any part of the condition fails, the
            // cell is blank.
            value = !text && own.Open(QStringLiteral("SELECT %1 FROM ZQItemSupplier WHERE ItemCode = ? AND ApCode = ?")
                                          .arg(v == QLatin1String("ITEMCODE_SUPPLIER") ? "ItemCodeSupplier" : "ItemNameSupplier"),
                                      {line.GetFieldValue("ItemCode"), party})
                        && !own.IsEOF()
                    ? own.GetFieldValue(1)
                    : QString();
        } else if (v == QLatin1String("LOTNUMBER") || v == QLatin1String("LOTNUMBER2")) {
            // The supplier's return note prints the lot the line stores.
            if (!m_kind.side->customer && m_kind.credit)
                return false;
            // Both names share one lookup and differ in the cut made afterwards. In lot mode 1 the
            // number stored on the line is used, otherwise it is searched by note, item, line
            // number and the note's kind.
            const bool second = v == QLatin1String("LOTNUMBER2");
            // The lot the note's own lot lines keep for the line (under the note's kind).
            value = app.IsLotMode == 1 ? line.GetFieldValue("LotNumber")
                                       : GetLineLotNumber(no, line.GetFieldValue("ItemCode"),
                                                          line.GetFieldValueInt(QStringLiteral("LineNumber")), m_kind.serialKind);
            // Keeps the part before the first slash: "L5/02" prints as "L5", and a number without
            // a slash prints whole.
            if (second)
                value = value.section(QLatin1Char('/'), 0, 0);
        } else if (!ZQItemClassColumnValue(v, line, itemRow, value)) {
            // No rule here or in the item class columns knows the name, so the value is left to
            // the caller.
            return false;
        }
        return true;
    };
    CQRowset lines(ds);
    // The lines are read in LineNumber order, which the ORDER column needs to count upwards down
    // the page.
    if (lines.Open(QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber").arg(QLatin1String(m_kind.lines)),
                   {no}))
        ZQFillItemLineTable(item, lines, {app.QtyPoint, app.PricePoint, app.AmountPoint, {}}, own);
    // Returned even when the lines could not be read, in which case the table has no rows.
    return 1;
}

void ZQNoteForm::UpdatePrintLog(const QString& from, const QString& to)
{
    // The print count is raised for the whole range of numbers, using the header table of this
    // kind of note.
    IncPrintCount(from, to, QLatin1String(m_kind.header), QString());
    // The log book gets one entry, under the first number of the range. Its date and line count
    // come from the form on screen, and the count is of grid rows, blank ones included.
    AddUserLogBook(ZQRes("PRINTFORM"), 0, LOGBOOK_PRINT, m_kind.idd, storedDate(IDC_DOCDATE), from, m_goods->GetRecordCount());
}
