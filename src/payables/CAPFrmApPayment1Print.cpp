// Printing of the supplier payment and of the payment preparation: the
// variables and the tables their form files ask for. Both read the stored
// document on which the print driver stands, never the controls on screen,
// and every value from it is bound, never written into a statement.

#include "CAPFrmApPayment1View.h"

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQPaymentWork.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

namespace {

// The first row of a statement, read column by name; empty texts when there is none.
class FirstRow {
public:
    FirstRow(CQDataSource& ds, const QString& sql, const QVariantList& params) : m_rs(ds)
    {
        // A statement that fails and one without rows both end as not found, so callers have a
        // single case to handle.
        m_ok = m_rs.Open(sql, params) && !m_rs.IsEOF();
    }
    QString text(const char* column) { return m_ok ? m_rs.GetFieldValue(QLatin1String(column)).trimmed() : QString(); }
    // Gives 0.0 without a row, which looks the same as a stored zero; callers that must print
    // nothing in that case ask found() first.
    double number(const char* column) { return m_ok ? m_rs.GetFieldValueDouble(QLatin1String(column)) : 0.0; }
    bool found() const { return m_ok; }

private:
    // Stays open as long as the object lives, because text and number read from its current row on
    // demand.
    CQRowset m_rs;
    bool m_ok = false;
};

QString bracket(double v, int digits) { return XMoneyFormat(v, QStringLiteral("("), QStringLiteral(")"), digits); }

// The payable document's table by the kind of the line that pays it; a kind without one prints as an invoice.
QString billTable(int billType)
{
    // Kind 8 goes to ZQAPInvoice whatever ZQPayableTable answers for it, as does a kind that gets
    // no table name.
    const QString t = ZQPayableTable(billType);
    return t.isEmpty() || billType == 8 ? QStringLiteral("ZQAPInvoice") : t;
}

} // namespace

// The statements built on this name are the same for both documents, so the two tables must share
// the columns they filter and sort by: DocNo, ApCode, SaveFrom, PaymentType and LineNumber.
QString CAPFrmApPayment1View::moneyTable() const
{
    return IsPreparation() ? QStringLiteral("ZQPayMoney2") : QStringLiteral("ZQPayMoney");
}

// variable brings in the name the form asks for and takes back its value. The chain picks the
// source: the document's own row, its input tax, withholding tax or money lines, and at last the
// base class. A result of 1 means answered, even when the value is empty.
int CAPFrmApPayment1View::GetFormData(QString& variable, int lastPage)
{
    CQRowset& h = PrintRowset();
    if (h.IsEOF())
        return CMyEspeciallyFormView::GetFormData(variable, lastPage);
    CQDataSource& ds = DataSource();
    const int dg = ZQApp().AmountPoint;
    // A copy, because variable is handed to the base class by reference and overwritten at the
    // end, while name is still needed for the column lookup.
    const QString name = variable;
    const QString docNo = h.GetFieldValue("DocNo").trimmed();
    const QString supplier = h.GetFieldValue("ApCode").trimmed();
    const QString currency = h.GetFieldValue("CurrencyCode").trimmed();
    const QString money = moneyTable();
    // The payment types are written into the statement, so only the fixed lists in this method may
    // be passed. The document and the supplier are bound, in that order.
    auto moneyRow = [&](const QString& types) {
        return QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? AND ApCode = ? AND SaveFrom = 2 AND PaymentType IN (%2)"
                              " ORDER BY LineNumber")
            .arg(money, types);
    };
    auto words = [&](const QString& column, bool english) {
        const QString stored = h.GetFieldValue(column).trimmed();
        // An empty field prints nothing, while a stored 0 is still put into words.
        if (stored.isEmpty())
            return QString();
        const double v = MoneyValue(stored, dg);
        return english ? ZQApp().GetEngWord_Currency(XMoneyEngWord(v, 0), currency) : XMoneyWord(v, 1);
    };
    const auto amount = [&](const char* column) { return h.GetFieldValueDouble(QLatin1String(column)); };
    // Off for the preparation. TAXNO and the other input tax names then skip the first branch and
    // are answered at the end, by the base class or a column of the document.
    const bool taxRows = !IsPreparation();
    QString v;
    if (taxRows && (name == QLatin1String("TAXNO") || name == QLatin1String("TAXDATE") || name == QLatin1String("TAXDATE2")
                    || name == QLatin1String("TAXAMOUNT"))) {
        FirstRow tax(ds, QStringLiteral("SELECT * FROM ZQInputTax WHERE DocNo = ? AND SaveFrom = 2 AND Source = 9 ORDER BY LineNumber"),
                     {docNo});
        // Without a tax row the amount stays empty and does not print as zero. For the other names
        // the variable itself serves as the column name.
        v = name == QLatin1String("TAXAMOUNT") ? (tax.found() ? MoneyType(tax.number("TaxAmount"), dg) : QString())
                                               : tax.text(name.toLatin1().constData());
    } else if (name == QLatin1String("CHQAMOUNT_WORD_TH")) {
        v = words(QStringLiteral("SumChqAmount"), false);
    } else if (name == QLatin1String("CHQAMOUNT_WORD_EN")) {
        v = words(QStringLiteral("SumChqAmount"), true);
    } else if (name == QLatin1String("BANKAMOUNT_WORD_TH")) {
        v = words(QStringLiteral("SumBankAmount"), false);
    } else if (name == QLatin1String("BANKAMOUNT_WORD_EN")) {
        v = words(QStringLiteral("SumBankAmount"), true);
    } else if (name == QLatin1String("_AP_NAME")) {
        v = GetApName(supplier);
    } else if (name == QLatin1String("SUMOFWTAX")) {
        v = MoneyType(amount("SumOfWTax"), dg);
    } else if (name == QLatin1String("BASE_WTAX")) {
        // SUM folds all withholding lines into one row, so FirstRow is enough for the total. The
        // preparation prints a zero base whatever the statement finds.
        FirstRow base(ds, QStringLiteral("SELECT SUM(BaseOfTax) AS Base FROM ZQAPWTaxList WHERE DocNo = ? AND SaveFrom = 2"), {docNo});
        v = MoneyType(taxRows ? base.number("Base") : 0.0, dg);
    } else if (name == QLatin1String("WTAX_AMOUNT_WORD")) {
        v = XMoneyWord(amount("SumOfWTax"), 1);
    } else if (name == QLatin1String("WTAX_AMOUNT_WORD_ENG")) {
        v = ZQApp().GetEngWord_Currency(XMoneyEngWord(amount("SumOfWTax"), 0), currency);
    } else if (name == QLatin1String("CHEQUE_NO") || name == QLatin1String("CHEQUE_DATE") || name == QLatin1String("BANKNAME")
               || name == QLatin1String("BRANCHNAME") || name == QLatin1String("CHEQUEAMOUNT")
               || name == QLatin1String("CHEQUE_PAYAMOUNT_WORD")) {
        // These variables describe only the first cheque by line number. Of three cheques, the
        // second and third appear on paper only through CHQ_TABLE.
        FirstRow chq(ds, moneyRow(QStringLiteral("2")), {docNo, supplier});
        // Without a cheque the amount goes through bracket as 0, while its words and the bank and
        // branch names stay empty.
        if (name == QLatin1String("CHEQUE_NO"))
            v = chq.text("RefNo");
        else if (name == QLatin1String("CHEQUE_DATE"))
            v = chq.text("RefDate");
        else if (name == QLatin1String("BANKNAME"))
            v = chq.found() ? OLEDBGetMasterName(QStringLiteral("ZQBank"), chq.text("BankCode")) : QString();
        else if (name == QLatin1String("BRANCHNAME"))
            v = chq.found() ? OLEDBGetMasterName(QStringLiteral("ZQBankBranch"), chq.text("BankBranchCode")) : QString();
        else if (name == QLatin1String("CHEQUEAMOUNT"))
            v = bracket(chq.number("PayAmount"), dg);
        else
            v = chq.found() ? XMoneyWord(chq.number("PayAmount"), 1) : QString();
    } else if (name == QLatin1String("BOOKNO")) {
        // Cheques and type 3 lines are searched together, so the lower line number decides which
        // book number prints. The temporary lives until the statement ends, long enough for text
        // to hand back its own string.
        v = FirstRow(ds, moneyRow(QStringLiteral("2, 3")), {docNo, supplier}).text("BookNo");
    } else if (name == QLatin1String("TRANSBANKDATE")) {
        v = FirstRow(ds, moneyRow(QStringLiteral("3")), {docNo, supplier}).text("TransBankDate");
    } else if (name == QLatin1String("TOTALAMOUNT")) {
        v = bracket(amount("TotalAmount"), dg);
    } else if (name == QLatin1String("TOTALAMOUNT_TH") || name == QLatin1String("NETDEBTAMOUNT_WORD")) {
        // Unlike the cheque and bank words above, a total of exactly 0 prints no words.
        v = amount("TotalAmount") == 0.0 ? QString() : XMoneyWord(amount("TotalAmount"), 1);
    } else if (name == QLatin1String("SUMCASHAMOUNT")) {
        v = bracket(amount("SumCashAmount"), dg);
    } else if (name == QLatin1String("SUMBANKAMOUNT")) {
        v = bracket(amount("SumBankAmount"), dg);
    } else if (name == QLatin1String("EXCESSAMOUNT")) {
        v = bracket(amount("ExcessAmount1"), dg);
    } else if (name == QLatin1String("SUMCHQAMOUNT")) {
        v = bracket(amount("SumChqAmount"), dg);
    } else if (name == QLatin1String("WTAX_BOOKNO") || name == QLatin1String("WTAX_PAYDATE")) {
        FirstRow w(ds, QStringLiteral("SELECT * FROM ZQAPWTaxList WHERE DocNo = ? AND SaveFrom = 2 ORDER BY LineNumber"), {docNo});
        // Only the first withholding line is used, and the preparation prints nothing here.
        v = !taxRows ? QString() : name == QLatin1String("WTAX_BOOKNO") ? w.text("BookNo") : w.text("PayDate");
    } else {
        // The base class goes first and may answer in variable itself. Otherwise the name is tried
        // as a column of the document, and an unknown one prints as empty text. Columns count from
        // 1, so an index above 0 means found.
        if (CMyEspeciallyFormView::GetFormData(variable, lastPage))
            return 1;
        v = h.FieldIndex(name) > 0 ? h.GetFieldValue(name) : QString();
    }
    variable = v;
    return 1;
}

// Fills the table a form asks for by name, from the document the print stands on. A table without
// rows or with an unknown name is simply left unfilled; the result is 1 in each case.
int CAPFrmApPayment1View::TableData(CZQTableItem* item, const QString& tableName)
{
    CQRowset& h = PrintRowset();
    if (!item || h.IsEOF())
        return 1;
    const QString docNo = h.GetFieldValue("DocNo").trimmed();
    // The preparation keeps no withholding tax, input tax or voucher of its own.
    if (tableName == QLatin1String("WTAX_TABLE")) {
        if (!IsPreparation())
            FillPrintAPWTaxLines(item, 2, docNo);
    } else if (tableName == QLatin1String("SLIP_TABLE")) {
        if (!IsPreparation())
            FillPrintGLLines(item, docNo, h.GetFieldValue("GLFormat"), Kind().source);
    } else if (tableName == QLatin1String("INPUTTAX_TABLE")) {
        if (!IsPreparation())
            FillPrintInputTaxLines(item, 2, docNo);
    } else if (tableName == QLatin1String("MAIN_DETAIL")) {
        // Filled for the payment and the preparation alike, as is CHQ_TABLE below; Kind().lines
        // names the line table to read.
        fillPrintBills(item, docNo);
    }
    if (tableName == QLatin1String("CHQ_TABLE"))
        fillPrintCheques(item, docNo);
    return 1;
}

// Prints one row for each line of the document. Amounts such as PAYAMOUNT come from the line
// itself, while the description, due date and net debt are looked up in the bill it pays, in the
// table that billTable gives for its kind.
void CAPFrmApPayment1View::fillPrintBills(CZQTableItem* item, const QString& docNo)
{
    CQDataSource& ds = DataSource();
    const int dg = ZQApp().AmountPoint;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber").arg(QLatin1String(Kind().lines)),
                 {docNo})
        || rs.IsEOF())
        return;
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, int(rs.GetRecordCount()), 0, 0);
    bar.SetText(QStringLiteral("%d%% Complete"));
    for (int n = 0; !rs.IsEOF(); rs.FetchRow(), ++n) {
        const int kind = rs.GetFieldValueInt(QStringLiteral("BillType"));
        // A return line paying 500 prints PAYAMOUNT from -500; any other kind keeps its sign.
        const double sign = kind == 2 ? -1.0 : 1.0; // purchase returns print negated
        const QString invoice = rs.GetFieldValue("InvoiceNo").trimmed();
        const QString table = billTable(kind);
        const double balance = rs.GetFieldValueDouble(QStringLiteral("InvBalance"));
        const double paid = rs.GetFieldValueDouble(QStringLiteral("PayAmount"));
        // Read before the column loop, so that columns which need the net debt share one lookup
        // per line.
        const double net = MoneyValue(OLEDBGetTableData(table, QStringLiteral("DocNo"), QStringLiteral("NetDebtAmount"), invoice), dg);
        // The form decides which columns exist, so each variable is matched by name. One that is
        // neither handled here nor a column of the line still gets an empty text.
        for (int c = 0; c < item->GetColSize(); ++c) {
            const QString var = item->GetColVariable(c);
            QString v;
            if (var == QLatin1String("INVDESCRIPTION"))
                v = OLEDBGetTableData(table, QStringLiteral("DocNo"), QStringLiteral("MyDescription"), invoice);
            else if (var == QLatin1String("TAXNO"))
                v = kind == 0 ? OLEDBGetTableData(table, QStringLiteral("DocNo"), QStringLiteral("TaxNo"), invoice) : invoice;
            else if (var == QLatin1String("INVBALANCE"))
                v = bracket(sign * balance, dg);
            else if (var == QLatin1String("PAYAMOUNT"))
                v = bracket(sign * paid, dg);
            else if (var == QLatin1String("NETDEBTAMOUNT"))
                v = bracket(sign * net, dg);
            else if (var == QLatin1String("LASTPAY"))
                v = MoneyType(sign * net - balance, dg);
            else if (var == QLatin1String("DUEDATE"))
                v = kind == 0 ? OLEDBGetTableData(table, QStringLiteral("DocNo"), QStringLiteral("DueDate"), invoice) : QString();
            else if (var == QLatin1String("INVBALANCE2"))
                v = MoneyType(balance - paid, dg);
            else if (var == QLatin1String("NO"))
                v = QString::number(n + 1);
            else
                v = rs.FieldIndex(var) > 0 ? rs.GetFieldValue(var) : QString();
            item->InsertData(var, v);
        }
        item->AddNewRow();
        bar.StepIt();
    }
}

// Prints every cheque of the document, in line order, from the money table of the payment or the
// preparation.
void CAPFrmApPayment1View::fillPrintCheques(CZQTableItem* item, const QString& docNo)
{
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE PaymentType = 2 AND SaveFrom = 2 AND DocNo = ? ORDER BY LineNumber").arg(moneyTable()),
                 {docNo}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // Runs before the fixed names below. A variable that is no column of the row gets an empty
        // text here, so one such as CHQ_NO must receive its value afterwards.
        for (int c = 0; c < item->GetColSize(); ++c) {
            const QString var = item->GetColVariable(c);
            item->InsertData(var, rs.FieldIndex(var) > 0 ? rs.GetFieldValue(var) : QString());
        }
        const QString bank = rs.GetFieldValue("BankCode").trimmed(), branch = rs.GetFieldValue("BankBranchCode").trimmed();
        item->InsertData(QStringLiteral("CHQ_NO"), rs.GetFieldValue("RefNo"));
        // CHQ_DATE takes the line's DocDate and CHQDUE_DATE its RefDate, the same column that
        // GetFormData prints as CHEQUE_DATE.
        item->InsertData(QStringLiteral("CHQ_DATE"), rs.GetFieldValue("DocDate"));
        item->InsertData(QStringLiteral("CHQDUE_DATE"), rs.GetFieldValue("RefDate"));
        if (!IsPreparation())
            item->InsertData(QStringLiteral("BOOKNO"), rs.GetFieldValue("BookNo"));
        item->InsertData(QStringLiteral("BANK_CODE"), bank);
        item->InsertData(QStringLiteral("CHQ_BANK"), OLEDBGetMasterName(QStringLiteral("ZQBank"), bank));
        item->InsertData(QStringLiteral("BANK_BANKBRANCHCODE"), branch);
        item->InsertData(QStringLiteral("CHQ_BANKBRANCH"), OLEDBGetMasterName(QStringLiteral("ZQBankBranch"), branch));
        item->InsertData(QStringLiteral("CHQ_AMOUNT"), rs.GetFieldValue("PayAmount"));
        item->AddNewRow();
    }
}

void CAPFrmApPayment1View::UpdatePrintLog(const QString& from, const QString& to)
{
    // The range goes only to the base class. The entry added below names the one document in the
    // number field, with the row count of the grid.
    CARReceivableFormView::UpdatePrintLog(from, to);
    // The preparation's prints are logged under the payment voucher's form too.
    AddUserLogBook(ZQRes(QStringLiteral("PRINTFORM")), 0, LOGBOOK_PRINT, IDD, storedDate(), m_number->GetData().trimmed(),
                   m_grid->GetRecordCount());
}
