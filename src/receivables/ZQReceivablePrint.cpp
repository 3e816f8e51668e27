/*
 * Turns stored settling documents into the texts a printed form shows. One routine walks a
 * document's live lines and, for each column of a print table, picks the text by the column's
 * variable name, the print kind and the kind of bill the line settles. What the line itself
 * doesn't keep is fetched from the bill's own row, one column per query, through ZQBillColumn. Two
 * smaller routines answer single names for the document as a whole: a billing note's tax split and
 * the header's properties. The code only reads the database; the amount digits and the tax rate
 * come from the application object.
 */
#include "ZQReceivablePrint.h"

#include "CBStatusbarProgress.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQReceiptWork.h"
#include "ZQSql.h"
#include "ZQXHelpers.h"

#include <cmath>

namespace {

// The table of the bill a line settles (any other kind prints as an invoice),
// and the table a bill's tax number is kept in (credit and debit notes keep
// their own, every other kind the invoice's).
QString billTable(int billType)
{
    const QString t = ZQReceivableTable(billType);
    return t.isEmpty() || billType == kArDeposit ? QStringLiteral("ZQArInvoice") : t;
}
QString taxedTable(int billType)
{
    return billType == kArCreditNote || billType == kArDebitNote ? ZQReceivableTable(billType) : QStringLiteral("ZQArInvoice");
}

// Stored amounts may carry thousands separators: "1,250.50" gives 1250.5. Empty or unreadable text
// gives 0, so a missing bill column counts as nothing in the sums below.
double fromText(const QString& text) { return QString(text).remove(QLatin1Char(',')).trimmed().toDouble(); }

QString bracket(double v, int digits) { return XMoneyFormat(v, QStringLiteral("("), QStringLiteral(")"), digits); }

} // namespace

// Table and column names can't be bound as parameters, so both are checked before they go into the
// statement; the document number is bound. A bad name, a column the table doesn't keep, a failed
// query and a missing document all give the same empty string, and callers can't tell them apart.
QString ZQBillColumn(CQDataSource& ds, const QString& table, const QString& column, const QString& docNo)
{
    if (!ZQIsIdentifier(table) || !ZQIsIdentifier(column) || !ds.Dialect().ColumnExists(ds, table, column))
        return QString();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE DocNo = ?").arg(column, table), {docNo}) || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1).trimmed();
}

// The variable carries the name in and the printed text out. False comes back only for a name this
// routine doesn't handle, and the variable is then unchanged.
bool ZQBillingNoteTotal(CQDataSource& ds, const QString& docNo, QString& variable)
{
    const CZQSWinApp& app = ZQApp();
    const double r = app.TaxRate;
    if (variable == QLatin1String("TAXRATE")) {
        variable = MoneyType(r, 2);
        return true;
    }
    if (variable != QLatin1String("SUMOFTAXAMOUNT") && variable != QLatin1String("SUMTRUEAMOUNT"))
        return false;
    CQRowset t(ds);
    if (!t.Open(QStringLiteral("SELECT TotalAmount FROM ZQPaybill WHERE DocNo = ?"), {docNo}) || t.IsEOF())
        return true;
    const double total = MoneyValue(t.GetFieldValue(1), app.AmountPoint);
    // The total includes tax, so the tax is taken out of it rather than added: at a rate of 7, a
    // total of 107.00 holds 107 * 7 / 107 = 7.00 tax and 100.00 net.
    const double tax = total * r / (100.0 + r);
    // The name is still compared while the new text is being built; it is overwritten only once
    // the right side is complete.
    variable = XMoneyFormat(variable == QLatin1String("SUMOFTAXAMOUNT") ? tax : total - tax, QStringLiteral("-"), QString(),
                            app.AmountPoint);
    return true;
}

bool ZQHeaderProperty(CQRowset& header, const QString& name, QString& value)
{
    // Not a column of the header: the name is looked up by the header's ArCode, so it has to be
    // caught before the column check below.
    if (name == QLatin1String("_AR_NAME")) {
        value = GetArName(header.GetFieldValue(QStringLiteral("ArCode")).trimmed());
        return true;
    }
    if (header.IsEOF() || header.FieldIndex(name) <= 0)
        return false;
    const QVariant v = header.GetFieldValueEx(name);
    // Every column of type double is formatted with the amount digits, whatever it holds; other
    // types print as their stored text.
    value = v.typeId() == QMetaType::Double ? MoneyType(v.toDouble(), ZQApp().AmountPoint) : header.GetFieldValue(name);
    return true;
}

// Returns the number of lines filled in. A null item, a bad table name, a failed query or a
// document without live lines gives 0 and leaves the item untouched.
int ZQFillReceivableLines(CZQTableItem* item, CQDataSource& ds, const QString& lineTable, const QString& docNo,
                          ZQLinePrint kind)
{
    if (!item || !ZQIsIdentifier(lineTable))
        return 0;
    CQRowset lines(ds);
    if (!lines.Open(QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber").arg(lineTable), {docNo})
        || lines.IsEOF())
        return 0;
    const int dg = ZQApp().AmountPoint;
    const double r = ZQApp().TaxRate;
    // For these kinds a variable matches in any letter case; for the others it has to be spelled
    // exactly as in the comparisons below.
    const bool upper = kind == ZQLinePrint::Receipt || kind == ZQLinePrint::Temporary || kind == ZQLinePrint::WriteOff;
    std::unique_ptr<CBStatusbarProgress> bar;
    const long count = lines.GetRecordCount();
    if (count > 0) {
        bar = std::make_unique<CBStatusbarProgress>(QStringLiteral("Load Res"), 40, int(count), 0, 0);
        bar->SetText(QStringLiteral("%d%% Complete"));
    }
    int n = 0;
    // The open recordset already stands on its first row, so fetching comes at the end of each
    // pass; fetching first would skip line one.
    for (bool row = true; row; row = lines.FetchRow()) {
        ++n;
        const QString invoice = lines.GetFieldValue(QStringLiteral("InvoiceNo")).trimmed();
        const int billType = lines.GetFieldValueInt(QStringLiteral("BillType"));
        // Only credit notes turn negative here. Deposits keep their sign, although
        // ZQReceivableReduces counts them as lowering too.
        const double sign = billType == kArCreditNote ? -1.0 : 1.0;
        const double invBalance = fromText(lines.GetFieldValue(QStringLiteral("InvBalance")));
        const double payText = fromText(lines.GetFieldValue(QStringLiteral("PayAmount")));
        const double paid = MoneyValue(lines.GetFieldValue(QStringLiteral("PayAmount")), dg);
        const QString bill = billTable(billType), taxed = taxedTable(billType);
        const auto ofBill = [&](const char* column) { return ZQBillColumn(ds, bill, QLatin1String(column), invoice); };
        const auto ofTaxed = [&](const char* column) { return ZQBillColumn(ds, taxed, QLatin1String(column), invoice); };
        // Credit and debit notes keep their tax amounts as the note's totals.
        const auto ofTaxedAmount = [&](const char* column, const char* total) {
            return ofTaxed(ds.Dialect().ColumnExists(ds, taxed, QLatin1String(column)) ? column : total);
        };
        const auto lineColumn = [&](const QString& name) {
            return lines.FieldIndex(name) > 0 ? lines.GetFieldValue(name) : QString();
        };
        // The bill settled in full by the line: its own tax and amounts print.
        const QString net = ofTaxed("NetDebtAmount");
        // A missing bill reads as a net of 0 and would look fully settled by a line that pays 0,
        // so the bill must be found first.
        const bool billFound = !ZQBillColumn(ds, taxed, QStringLiteral("DocNo"), invoice).isEmpty();
        const bool full = billFound && std::fabs(fromText(net) - paid) < 0.0001;
        const QString taxNo = ofTaxed("TaxNo");
        const auto vat = [&]() -> QString {
            if (taxNo.isEmpty())
                return QString();
            // A part payment has no stored tax of its own, so its share comes from the rate:
            // 535.00 paid at 7 holds 35.00. A bill paid in full prints its stored tax.
            const double v = full ? fromText(ofTaxedAmount("TaxAmount", "SumOfTaxAmount")) : paid * r / (100.0 + r);
            return bracket(sign * v, dg);
        };
        const auto netAmount = [&]() {
            // Without a tax number nothing is taken out, and the paid amount prints whole and
            // without the credit note's sign.
            const double v = taxNo.isEmpty() ? paid : paid - paid * r / (100.0 + r);
            return bracket(taxNo.isEmpty() ? v : sign * v, dg);
        };
        // The order of the branches matters: write-offs, temporary receipts and batch notes each
        // have a catch-all that ends the chain for them, so a name tested further down never
        // reaches that kind.
        for (int c = 0; c < item->GetColSize(); ++c) {
            const QString variable = item->GetColVariable(c);
            const QString v = upper ? variable.toUpper() : variable;
            QString text;
            const auto is = [&](const char* name) { return v == QLatin1String(name); };
            if (is("NO")) {
                text = QString::number(n);
            } else if (kind == ZQLinePrint::WriteOff) {
                text = lineColumn(v);
            } else if (is("INVDESCRIPTION")) {
                text = ofBill("MyDescription");
            } else if (is("TAXNO")) {
                // Which number prints depends on kind and bill. A receipt leaves it blank for
                // brought-forward bills, other debts and deposits, where the notes print the
                // document number or look the number up among the invoices.
                if (kind == ZQLinePrint::Temporary)
                    text = billType == kArInvoice ? ZQBillColumn(ds, QStringLiteral("ZQArInvoice"), QStringLiteral("TaxNo"), invoice)
                                                  : invoice;
                else if (billType == kArInvoice || billType == kArCreditNote || billType == kArDebitNote)
                    text = ofTaxed("TaxNo");
                else if (kind != ZQLinePrint::Receipt && (billType == kArBroughtForward || billType == kArOtherDebt))
                    text = invoice;
                else if (kind != ZQLinePrint::Receipt)
                    text = ZQBillColumn(ds, QStringLiteral("ZQArInvoice"), QStringLiteral("TaxNo"), invoice);
            } else if (is("INVBALANCE") || is("PAYAMOUNT")) {
                const double value = is("INVBALANCE") ? invBalance : payText;
                text = kind == ZQLinePrint::Temporary ? MoneyType(value, dg) : bracket(sign * value, dg);
            } else if (is("NETDEBTAMOUNT")) {
                const double value = fromText(ofBill("NetDebtAmount"));
                text = kind == ZQLinePrint::Receipt ? bracket(sign * ZQRound(value, dg), dg) : MoneyType(value, dg);
            } else if (is("LASTPAY")) {
                // What was received on the bill before the line.
                text = MoneyType(fromText(ofBill("NetDebtAmount")) - invBalance, dg);
            } else if (is("INVBALANCE2")) {
                // What stays open after the line: a balance of 400.00 less 150.00 paid leaves
                // 250.00.
                text = MoneyType(invBalance - payText, dg);
            } else if (kind == ZQLinePrint::Temporary && is("DUEDATE")) {
                text = billType == kArInvoice ? ZQBillColumn(ds, QStringLiteral("ZQArInvoice"), QStringLiteral("DueDate"), invoice)
                                              : QString();
            } else if (is("DUEDATE")) {
                text = ofBill("DueDate");
            } else if (kind == ZQLinePrint::Temporary) {
                text = lineColumn(v);
            } else if (kind == ZQLinePrint::BatchNote && is("VAT")) {
                // Batch notes always work from the rate, whether or not the bill has a tax number
                // or is paid in full.
                text = bracket(sign * paid * r / (r + 100.0), dg);
            } else if (kind == ZQLinePrint::BatchNote && is("NETAMOUNT")) {
                text = bracket(sign * (paid - paid * r / (r + 100.0)), dg);
            } else if (kind == ZQLinePrint::BatchNote) {
                text = lineColumn(v);
            } else if (is("VAT")) {
                text = vat();
            } else if (is("NETAMOUNT")) {
                text = netAmount();
            } else if (is("BEFORETAXAMOUNT") || is("EXCEPTTAXAMOUNT")) {
                // These amounts are known only for the bill as a whole, so a part payment leaves
                // the column blank.
                if (full)
                    text = bracket(fromText(is("BEFORETAXAMOUNT") ? ofTaxedAmount("BeforeTaxAmount", "SumOfBeforeTax")
                                                      : ofTaxedAmount("ExceptTaxAmount", "SumOfExceptTax")),
                               dg);
            } else if (kind == ZQLinePrint::BillingNote && is("HOMEAMOUNT")) {
                // The amount billed in home money, unsigned.
                text = bracket(ZQRound(fromText(lineColumn(QStringLiteral("HomeAmount"))), dg), dg);
            } else if (kind == ZQLinePrint::BillingNote && (is("AR_DELIVERY_INVADDR") || is("AR_DELIVERY_ADDR"))) {
                if (billType == kArInvoice && is("AR_DELIVERY_INVADDR"))
                    text = ZQBillColumn(ds, QStringLiteral("ZQArInvoice"), QStringLiteral("ArAddress"), invoice);
                else if (billType == kArInvoice) {
                    // The invoice keeps only a code for its delivery address; the address is found
                    // by that code together with the line's customer.
                    const QString code = ZQBillColumn(ds, QStringLiteral("ZQArInvoice"), QStringLiteral("DeliveryAddr"), invoice);
                    CQRowset a(ds);
                    if (!code.isEmpty()
                        && a.Open(QStringLiteral("SELECT Address FROM ZQDeliveryAddr WHERE Code = ? AND ArCode = ?"),
                                  {code, lineColumn(QStringLiteral("ArCode")).trimmed()})
                        && !a.IsEOF())
                        text = a.GetFieldValue(1).trimmed();
                }
            } else if (kind == ZQLinePrint::Receipt && is("INVOICENO")) {
                text = invoice;
            } else if (kind == ZQLinePrint::Receipt && is("INVOICEDATE")) {
                text = ofBill("DocDate");
            } else if (kind == ZQLinePrint::Receipt && is("REFDOCNO")) {
                CQRowset s(ds);
                // An invoice can have several lines; only the reference on its first line prints.
                if (billType == kArInvoice
                    && s.Open(QStringLiteral("SELECT SORefNo FROM ZQArInvoiceSub WHERE DocNo = ? ORDER BY LineNumber"), {invoice})
                    && !s.IsEOF())
                    text = s.GetFieldValue(1).trimmed();
            } else if (kind == ZQLinePrint::Receipt && (is("DELIVERYADDR") || is("INV_DELIVERYADDRESS"))) {
                CQRowset a(ds);
                if (billType == kArInvoice
                    && a.Open(QStringLiteral("SELECT d.Address FROM ZQArInvoice i JOIN ZQDeliveryAddr d ON d.ArCode = i.ArCode"
                                             " AND d.Code = i.DeliveryAddr WHERE i.DocNo = ?"),
                              {invoice})
                    && !a.IsEOF())
                    text = a.GetFieldValue(1).trimmed();
            } else {
                text = lineColumn(v);
            }
            // Stored under the variable as the table spells it, not under the uppercase form used
            // for matching.
            item->InsertData(variable, text);
        }
        item->AddNewRow();
        if (bar)
            bar->StepIt();
    }
    return n;
}
