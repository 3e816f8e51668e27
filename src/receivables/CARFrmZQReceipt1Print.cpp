// Printing of the receipt, the temporary receipt and the write-off: the
// document properties and the tables their form files ask for, read from the
// stored document on which the print driver stands, never from the screen.

#include "CARFrmZQReceipt1View.h"

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQPaymentTypes.h"
#include "ZQReceivablePrint.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

namespace {

// The first row of a statement, read column by name; empty texts when there is none.
class FirstRow {
public:
    // Opens the statement and leaves the rowset standing on its first row; nothing here fetches
    // further, so a statement that can return several rows needs an ORDER BY to settle which one
    // is read.
    FirstRow(CQDataSource& ds, const QString& sql, const QVariantList& params) : m_rs(ds)
    {
        // A statement that fails and one that finds nothing both leave m_ok false, so callers
        // can't tell them apart and both print as empty.
        m_ok = m_rs.Open(sql, params) && !m_rs.IsEOF();
    }
    QString text(const char* column) { return m_ok ? m_rs.GetFieldValue(QLatin1String(column)).trimmed() : QString(); }
    // Goes through text(), so the stored value is trimmed before MoneyValue parses it; without a
    // row the result is 0.0.
    double number(const char* column, int digits) { return m_ok ? MoneyValue(text(column), digits) : 0.0; }
    // Separates "no row" from a stored empty text or zero, which text() and number() alone cannot
    // do.
    bool found() const { return m_ok; }

private:
    CQRowset m_rs;
    bool m_ok = false;
};

QString headerMoney(double v, int digits) { return XMoneyFormat(v, QStringLiteral("-"), QString(), digits); }

} // namespace

// Counts the rows one print kind has for the document on which rs stands. No document, an unknown
// kind, a kind the document does not keep and a failed count all give 0.
long CARFrmZQReceipt1View::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    if (rs.IsEOF())
        return 0;
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    QString sql;
    // Bound in the order of the question marks: each statement below starts with DocNo, and the
    // slip appends its source as the second value.
    QVariantList params{no};
    switch (table) {
    // The item count needs three things: a kind with an item table, a PrintItemOfBill column in
    // rs, and the value 1 in it. The column is looked up first because rs is handed in by the
    // caller. The two tables also filter differently, RecType for items and TransState for lines.
    // Table names go in through arg() because a placeholder can only stand for a value.
    case int(ZQPrintKind::Document):
        // A receipt printing its invoices' items lists those, else its lines.
        if (Kind().itemLines && rs.FieldIndex(QStringLiteral("PrintItemOfBill")) > 0 && rs.GetFieldValueInt(QStringLiteral("PrintItemOfBill")) == 1)
            sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ? AND RecType = 0").arg(QLatin1String(Kind().itemLines));
        else
            sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ? AND TransState = 0").arg(QLatin1String(Kind().lines));
        break;
    case int(ZQPrintKind::Slip):
        // A negative source marks a kind without slip lines, so no statement is run.
        if (Kind().source < 0)
            return 0;
        sql = QStringLiteral("SELECT COUNT(*) FROM ZQTransSub WHERE DocNo = ? AND Source = ?");
        params << Kind().source;
        break;
    case int(ZQPrintKind::WTax):
        if (!KeepsMoney())
            return 0;
        // The helper does the counting itself, so this case returns at once and leaves sql empty.
        return CountARWTaxLines(Kind().saveFrom, no);
    default: return 0;
    }
    // Shared by the cases that built a statement; field 1 is the COUNT(*) column, as fields are
    // numbered from one here.
    CQRowset n(DataSource());
    return n.Open(sql, params) && !n.IsEOF() ? n.GetFieldValueInt(1) : 0;
}

void CARFrmZQReceipt1View::UpdatePrintLog(const QString& from, const QString& to)
{
    CARReceivableFormView::UpdatePrintLog(from, to);
    AddUserLogBook(ZQRes("PRINTFORM"), 0, LOGBOOK_PRINT, m_setup.templateId, storedDate(), from, m_grid->GetRecordCount());
}

// The variable carries the property's name in and its value out, and 1 means it was answered.
// Checks run from general to special: documents without customers go to the base class, temporary
// receipts and documents that keep no money have mostly header properties, and only receipts reach
// the long chain below.
int CARFrmZQReceipt1View::GetFormData(QString& variable, int lastPage)
{
    CQRowset& h = PrintRowset();
    if (!Kind().customers() || h.IsEOF())
        return CMyEspeciallyFormView::GetFormData(variable, lastPage);
    CQDataSource& ds = DataSource();
    const CZQSWinApp& app = ZQApp();
    const int dg = app.AmountPoint;
    const double r = app.TaxRate;
    const QString docNo = h.GetFieldValue("DocNo").trimmed();
    // Copied before anything is written to variable, since is() and header() go on comparing the
    // name after that.
    const QString name = variable;
    const auto is = [&](const char* n) { return name == QLatin1String(n); };
    // What the form's own rules leave: the customer's name, the header's columns.
    const auto header = [&]() {
        // The header's properties are tried first and the base class gets only what they refuse.
        if (!ZQHeaderProperty(h, name, variable))
            return CMyEspeciallyFormView::GetFormData(variable, lastPage);
        return 1;
    };
    // TRANSPORT is the one property a temporary receipt adds; a customer without a default address
    // prints it empty.
    if (m_setup.openRule == OpenRule::Temporary) {
        // The customer's default delivery address.
        if (!is("TRANSPORT"))
            return header();
        FirstRow a(ds, QStringLiteral("SELECT Address FROM ZQDeliveryAddr WHERE DefaultStatus = 1 AND ArCode = ?"),
                   {h.GetFieldValue("ArCode").trimmed()});
        variable = a.text("Address");
        return 1;
    }
    if (!KeepsMoney())
        return header();
    if (is("RECEIPTTITLE")) {
        // A receipt that issues the tax invoice of what is paid is that tax
        // invoice too, and its paper says so.
        FirstRow tax(ds, QStringLiteral("SELECT COUNT(*) AS Taxed FROM ZQOutputTax WHERE SaveFrom = 2 AND DocNo = ? AND COALESCE(IsCancel, 0) = 0"
                                        " AND (COALESCE(BeforeTaxAmount, 0) <> 0 OR COALESCE(TaxAmount, 0) <> 0 OR COALESCE(ZeroTaxAmount, 0) <> 0)"),
                     {docNo});
        // Cancelled tax rows and rows whose three amounts are all zero are not counted. If the
        // statement fails, the empty text converts to 0 and the plain receipt title is printed.
        variable = ZQTexts::Instance().Get(tax.text("Taxed").toInt() > 0 ? QStringLiteral("PRINT_TITLE_TAX_RECEIPT") : QStringLiteral("PRINT_TITLE_RECEIPT"),
                                           ZQTexts::Thai);
        return 1;
    }

    const QString currency = h.GetFieldValue("CurrencyCode").trimmed();
    // Both read the header row at the amount's decimals: stored() gives finished text, amountOf()
    // a number for sums and words.
    const auto stored = [&](const char* column) { return h.GetFieldValueDoubleSTR(QLatin1String(column), dg); };
    const auto amountOf = [&](const char* column) { return h.GetFieldValueDouble(QLatin1String(column), dg); };
    // An amount of the receipt in words, read again; empty when nothing is stored.
    const auto words = [&](const char* column, bool english, bool currencyWords) {
        FirstRow again(ds, QStringLiteral("SELECT * FROM ZQReceipt1 WHERE DocNo = ?"), {docNo});
        const QString text = again.text(column);
        if (text.isEmpty())
            return QString();
        const double v = QString(text).remove(QLatin1Char(',')).toDouble();
        const QString w = english ? XMoneyEngWord(v, 0) : XMoneyWord(v, 1);
        return currencyWords ? app.GetEngWord_Currency(w, again.text("CurrencyCode")) : w;
    };
    // The payment types are written into the IN list because one placeholder cannot stand for a
    // list. Callers pass literals only, and the order by LineNumber makes FirstRow pick the lowest
    // line.
    const auto money = [&](const char* types) {
        return QStringLiteral("SELECT * FROM ZQRecMoney WHERE DocNo = ? AND SaveFrom = 2 AND PaymentType IN (%1) ORDER BY LineNumber")
            .arg(QLatin1String(types));
    };
    const auto firstInvoice = [&](const char* column) {
        // Without the setting that prints the invoices' items, CREDITDAY and DUEDATE stay empty
        // even if the receipt pays invoices.
        if (h.GetFieldValueInt(QStringLiteral("PrintItemOfBill")) != 1)
            return QString();
        // The first uncancelled invoice line by LineNumber speaks for the whole receipt. The
        // column name goes into the statement and is then used to read the result, so it must be a
        // plain column of ZQArInvoice.
        FirstRow i(ds,
                   QStringLiteral("SELECT i.%1 FROM ZQReceiptSub1 l JOIN ZQArInvoice i ON i.DocNo = l.InvoiceNo WHERE l.DocNo = ?"
                                  " AND l.BillType = 0 AND COALESCE(l.IsCancel, 0) = 0 AND l.TransState = 0 ORDER BY l.LineNumber")
                       .arg(QLatin1String(column)),
                   {docNo});
        return i.text(column);
    };
    const double total = amountOf("TotalAmount");
    QString v;
    if (is("TAXRATE")) {
        // The rate has two decimals of its own, whatever the amount's decimals are.
        v = MoneyType(r, 2);
    } else if (is("RECEIVETYPE")) {
        // Builds one text line per payment, each starting with a space and closed by a line feed,
        // the last one included. If the statement fails, the property stays empty.
        CQRowset m(ds);
        if (m.Open(QStringLiteral("SELECT * FROM ZQRecMoney WHERE DocNo = ? AND SaveFrom = 2"), {docNo}))
            for (; !m.IsEOF(); m.FetchRow())
                v += QLatin1Char(' ')
                     + ZQPaymentTypeText(ds, m.GetFieldValueInt(QStringLiteral("PaymentType")), m.GetFieldValue("ConfirmNo"),
                                         m.GetFieldValue("MyDescription"))
                     + QStringLiteral("   ") + m.GetFieldValueDoubleSTR(QStringLiteral("PayAmount"), dg) + QLatin1Char('\n');
    } else if (is("CREDITDAY")) {
        v = firstInvoice("CreditDay");
    } else if (is("DUEDATE")) {
        v = firstInvoice("DueDate");
    } else if (is("SUMQTY")) {
        // The invoices are chosen with IN rather than a join, so one that stands on two receipt
        // lines is summed once: a quantity of 5 stays 5 and does not become 10.
        FirstRow q(ds,
                   QStringLiteral("SELECT COALESCE(SUM(s.Qty), 0) AS Qty FROM ZQArInvoiceSub s WHERE s.TransState = 0"
                                  " AND COALESCE(s.IsCancel, 0) = 0 AND s.DocNo IN (SELECT l.InvoiceNo FROM ZQReceiptSub1 l"
                                  " WHERE l.DocNo = ? AND l.BillType = 0 AND COALESCE(l.IsCancel, 0) = 0 AND l.TransState = 0)"),
                   {docNo});
        v = XMoneyFormat(q.number("Qty", app.QtyPoint), QStringLiteral("-"), QString(), app.QtyPoint);
    } else if (is("CHQAMOUNT_WORD_TH")) {
        v = words("SumChqAmount", false, false);
    } else if (is("TOTALAMOUNT_TH")) {
        v = XMoneyWord(total, 1);
    } else if (is("TOTALAMOUNT_EN")) {
        v = XMoneyEngWord(total, 0);
    } else if (is("CHQAMOUNT_WORD_EN")) {
        v = words("SumChqAmount", true, true);
    } else if (is("CREDITAMOUNT_WORD_TH")) {
        v = words("SumCreditAmount", false, true);
    } else if (is("CREDITAMOUNT_WORD_EN")) {
        v = words("SumCreditAmount", true, true);
    } else if (is("BANKAMOUNT_WORD_TH")) {
        v = words("SumBankAmount", false, false);
    } else if (is("BANKAMOUNT_WORD_EN")) {
        v = words("SumBankAmount", true, true);
    } else if (name.startsWith(QLatin1String("CREDITCARD_"))) {
        // The receipt's first card line.
        FirstRow card(ds, money("1"), {docNo});
        // Parsed with five digits and cut to the amount's decimals only when formatted.
        const auto cardMoney = [&](const char* column) { return headerMoney(MoneyValue(card.text(column), 5), dg); };
        // A CREDITCARD_ name not listed here still goes to header() and does not come out empty.
        if (is("CREDITCARD_NO"))
            v = card.text("RefNo");
        else if (is("CREDITCARD_APPCODE"))
            v = card.text("ConfirmNo");
        else if (is("CREDITCARD_BANK"))
            v = OLEDBGetMasterName(QStringLiteral("ZQBank"), card.text("BankCode"));
        else if (is("CREDITCARD_BANKBRANCH"))
            v = OLEDBGetMasterName(QStringLiteral("ZQBankBranch"), card.text("BankBranchCode"));
        else if (is("CREDITCARD_DUEDATE"))
            v = card.text("RefDate");
        else if (is("CREDITCARD_CHARGEWORD"))
            v = card.text("ChargeWord");
        else if (is("CREDITCARD_TYPE"))
            v = OLEDBGetMasterName(QStringLiteral("ZQCreditType"), card.text("CreditType"));
        else if (is("CREDITCARD_PAYAMOUNT"))
            v = cardMoney("PayAmount");
        else if (is("CREDITCARD_CHARGEAMOUNT"))
            v = cardMoney("ChargeAmount");
        else if (is("CREDITCARD_TOTALAMOUNT"))
            v = cardMoney("ChqTotalAmount");
        else
            return header();
    } else if (is("CUR_AMOUNT") || name.compare(QLatin1String("CUR_AMOUNT_WORD_ENG"), Qt::CaseInsensitive) == 0) {
        FirstRow s(ds, QStringLiteral("SELECT COALESCE(SUM(PayAmount), 0) AS Amount FROM ZQReceiptSub1 WHERE DocNo = ?"), {docNo});
        const double sum = s.number("Amount", dg);
        // Only the exact name CUR_AMOUNT gives figures; the English words are the one property
        // whose name is matched without regard to case.
        v = is("CUR_AMOUNT") ? MoneyType(sum, dg) : XMoneyEngWord(sum, 0);
    } else if (is("SUMOFTAXAMOUNT") || is("SUMTRUEAMOUNT")) {
        FirstRow t(ds, QStringLiteral("SELECT TotalAmount FROM ZQReceipt1 WHERE DocNo = ?"), {docNo});
        const double T = t.number("TotalAmount", dg);
        // The total already includes the tax, so the tax is r parts in 100 + r. With a total of
        // 1070 and a rate of 7 it is 7490 / 107 = 70, which leaves 1000 before tax. Taking T - tax
        // for the other part keeps the two adding up to the total before formatting.
        const double tax = T * r / (100.0 + r);
        v = headerMoney(is("SUMOFTAXAMOUNT") ? tax : T - tax, dg);
    } else if (is("PAYBILL_NO")) {
        v = FirstRow(ds, QStringLiteral("SELECT RefNo FROM ZQReceiptSub1 WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {docNo})
                .text("RefNo");
    } else if (is("CHEQUE_NO") || is("CHEQUE_DATE") || is("CHEQUE_PAYAMOUNT_WORD")) {
        FirstRow chq(ds,
                     QStringLiteral("SELECT * FROM ZQRecMoney WHERE DocNo = ? AND ArCode = ? AND SaveFrom = 2 AND PaymentType = 2"
                                    " ORDER BY LineNumber"),
                     {docNo, h.GetFieldValue("ArCode").trimmed()});
        // The words are made only when a cheque was found; otherwise a receipt without one would
        // print the words for zero.
        v = is("CHEQUE_NO") ? chq.text("RefNo") : is("CHEQUE_DATE") ? chq.text("RefDate") : chq.found() ? XMoneyWord(chq.number("PayAmount", dg), 1) : QString();
    } else if (is("BANKBOOK_NAME") || is("BANKBOOK_DATE")) {
        // Takes two steps for the name: the payment line's RefNo is the book number, and
        // ZQBankBook gives the name for it. Without a payment line the second lookup is skipped.
        FirstRow bank(ds, money("3"), {docNo});
        if (is("BANKBOOK_DATE"))
            v = bank.text("RefDate");
        else if (bank.found())
            v = FirstRow(ds, QStringLiteral("SELECT Name FROM ZQBankBook WHERE BookNo = ?"), {bank.text("RefNo")}).text("Name");
    } else if (is("CHANGEAMOUNT")) {
        v = MoneyType(amountOf("ChangeAmount"), dg);
    } else if (is("RECEIPTAMOUNT")) {
        // The change is added back to the stored sums. With cash 900, change 100 and a cheque of
        // 500 this prints 1500, while CASHRECEIPT prints 1000.
        v = MoneyType(amountOf("ChangeAmount") + amountOf("SumCashAmount") + amountOf("SumChqAmount") + amountOf("SumCreditAmount")
                          + amountOf("SumBankAmount"),
                      dg);
    } else if (is("CASHRECEIPT")) {
        v = MoneyType(amountOf("ChangeAmount") + amountOf("SumCashAmount"), dg);
    } else if (is("SUMCASHAMOUNT") || is("SUMCHQAMOUNT") || is("SUMCREDITAMOUNT") || is("SUMBANKAMOUNT")) {
        // The last name is not tested but falls through to SumBankAmount, so a name added to the
        // condition above must be added here too.
        const char* column = is("SUMCASHAMOUNT") ? "SumCashAmount" : is("SUMCHQAMOUNT") ? "SumChqAmount" : is("SUMCREDITAMOUNT") ? "SumCreditAmount" : "SumBankAmount";
        v = stored(column);
    } else {
        return header();
    }
    // An empty v is an answer as well: the property prints blank and neither the header nor the
    // base class is asked.
    variable = v;
    return 1;
}

// Fills the table a form file asks for by name. It returns 1 even for a name it does not know, and
// then item gets no rows.
int CARFrmZQReceipt1View::TableData(CZQTableItem* item, const QString& tableName)
{
    CQRowset& h = PrintRowset();
    if (!Kind().customers() || !item || h.IsEOF())
        return CMyEspeciallyFormView::TableData(item, tableName);
    const QString docNo = h.GetFieldValue("DocNo").trimmed();
    const bool temporary = m_setup.openRule == OpenRule::Temporary;
    if (tableName == QLatin1String("MAIN_DETAIL")) {
        // Temporary is tested before KeepsMoney(), so a temporary receipt gets its own line layout
        // whatever KeepsMoney() says.
        ZQFillReceivableLines(item, DataSource(), QLatin1String(Kind().lines), docNo,
                              temporary ? ZQLinePrint::Temporary : KeepsMoney() ? ZQLinePrint::Receipt : ZQLinePrint::WriteOff);
    } else if (temporary) {
        // A temporary receipt has no other table.
    } else if (tableName == QLatin1String("WTAX_TABLE")) {
        // This table and the slip are tested ahead of the KeepsMoney() branch, so a write-off gets
        // them too; the tables after that branch are for receipts only.
        FillPrintARWTaxLines(item, 2, docNo);
    } else if (tableName == QLatin1String("SLIP_TABLE")) {
        // Selected by the same Kind().source that GetMaxDataFromMainTable counts slip lines with,
        // so the two should change together.
        FillPrintGLLines(item, docNo, h.GetFieldValue("GLFormat").trimmed(), Kind().source);
    } else if (!KeepsMoney()) {
        // A write-off keeps neither items, tax lines nor cheques.
    } else if (tableName == QLatin1String("BILLITEM_TABLE")) {
        FillPrintBillItemLines(item, 0, docNo);
    } else if (tableName == QLatin1String("OUTPUTTAX_TABLE")) {
        FillPrintOutputTaxLines(item, 2, docNo);
    } else if (tableName == QLatin1String("CHQ_TABLE")) {
        fillPrintCheques(item, docNo);
    }
    return 1;
}

// Adds one table row per cheque line, in LineNumber order. A receipt without cheques, or a failed
// statement, leaves the table untouched.
void CARFrmZQReceipt1View::fillPrintCheques(CZQTableItem* item, const QString& docNo)
{
    CQRowset chq(DataSource());
    if (!chq.Open(QStringLiteral("SELECT * FROM ZQRecMoney WHERE DocNo = ? AND SaveFrom = 2 AND PaymentType = 2 ORDER BY LineNumber"),
                  {docNo})
        || chq.IsEOF())
        return;
    const int dg = ZQApp().AmountPoint;
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, int(chq.GetRecordCount()), 0, 0);
    bar.SetText(QStringLiteral("%d%% Complete"));
    // The rowset already stands on the first cheque, so the body runs before the first FetchRow();
    // fetching first would lose that cheque. The IsEOF() test above guarantees there is a row to
    // begin with.
    for (bool row = true; row; row = chq.FetchRow()) {
        // Every column the form names gets the payment field of the same name, or an empty text if
        // there is none. This has to come before the fixed names below: CHQ_NO is no such field in
        // the form's sense, and running the loop last could blank what they set.
        for (int c = 0; c < item->GetColSize(); ++c) {
            const QString v = item->GetColVariable(c);
            item->InsertData(v, chq.FieldIndex(v) > 0 ? chq.GetFieldValue(v) : QString());
        }
        // A column absent from the result gives an empty text, so the rest of the row is still
        // filled.
        const auto text = [&](const char* column) {
            return chq.FieldIndex(QLatin1String(column)) > 0 ? chq.GetFieldValue(QLatin1String(column)).trimmed() : QString();
        };
        item->InsertData(QStringLiteral("CHQ_NO"), text("RefNo"));
        item->InsertData(QStringLiteral("CHQ_DATE"), text("DocDate"));
        // RefDate is the field CHEQUE_DATE prints in GetFormData, while CHQ_DATE above takes
        // DocDate.
        item->InsertData(QStringLiteral("CHQDUE_DATE"), text("RefDate"));
        item->InsertData(QStringLiteral("REVICEDATE"), text("recivedate"));
        item->InsertData(QStringLiteral("BANK_CODE"), text("BankCode"));
        item->InsertData(QStringLiteral("CHQ_BANK"), OLEDBGetMasterName(QStringLiteral("ZQBank"), text("BankCode")));
        item->InsertData(QStringLiteral("BANK_BANKBRANCHCODE"), text("BankBranchCode"));
        item->InsertData(QStringLiteral("CHQ_BANKBRANCH"), OLEDBGetMasterName(QStringLiteral("ZQBankBranch"), text("BankBranchCode")));
        item->InsertData(QStringLiteral("CHQ_AMOUNT"), chq.GetFieldValueDoubleSTR(QStringLiteral("PayAmount"), dg));
        // Follows all inserts of this cheque, so the next pass starts on a row of its own.
        item->AddNewRow();
        bar.StepIt();
    }
}
