/*
 * Sets up the supplier's billing note on the shared billing note form, lists the payments that
 * took a note, and prints it. The constructor gives the base the fields, the kinds of documents
 * that may be billed and their texts. For printing, GetFormData fills single values from the
 * stored note and TableData writes the lines of ZQStatementSub; both use taxPart to work the VAT
 * out of amounts that include it. Names and tables they do not handle go to the base form.
 */
#include "CAPFrmApStatement1View.h"

#include "CBRunningEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQPayableKinds.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

ZQ_REGISTER_VIEW(CAPFrmApStatement1View);

namespace {

using B = CAPFrmApStatement1View;
using K = ZQFormFields::FieldKind;
const std::vector<ZQFormFields::FieldPlace> kApStatement1ViewFields = {
    {B::IDC_DOCNO, K::Number, "BILL_NO", 0, 0},        {B::IDC_DOCDATE, K::Edit, "BILL_DATE", 0, 2},
    {B::IDC_APCODE, K::Edit, "APCODE", 1, 0},          {B::IDC_APNAME, K::Display, nullptr, 1, 2},
    {B::IDC_CREDITDAY, K::Edit, "CREDITDAY", 2, 0},    {B::IDC_DUEDATE, K::Edit, "PAY_DATE", 2, 2},
    {B::IDC_DEPART, K::Edit, "DEPART_CODE", 3, 0},     {B::IDC_BILLGROUP, K::Edit, "DOCGROUP", 3, 2},
    {B::IDC_REMARK, K::Edit, "REMARK", 4, 0},
    {B::IDC_SUMINVOICE, K::Edit, "SUM_AP", 6, 0},      {B::IDC_SUMDEBIT, K::Edit, "DEBT_INCREASE", 6, 2},
    {B::IDC_SUMCREDIT, K::Edit, "DEBT_DECREASE", 7, 0}, {B::IDC_TOTAL, K::Edit, "NETAMOUNT", 7, 2},
};

} // namespace

// The kinds stand in the order of the header's pop-up enum, LoadInvoices at 0 to LoadInvoicesIR at
// 5. The write-off's list has billing notes at 4 and this one has none, so positions of the two
// lists are not interchangeable.
CAPFrmApStatement1View::CAPFrmApStatement1View()
    : CARFrmZqpaybill1View(Setup{&kZQApStatement,
                                 IDD,
                                 "42004$บันทึกรับวางบิล",
                                 "ApStatementConfig",
                                 "APStatement_HELP",
                                 &kApStatement1ViewFields,
                                 {{"PURCHASES_RECEIVE_NO", kArInvoice, "COALESCE(GRIRBillStatus, 0) = 0", "PurchaseConfig"},
                                  {"APINVBALANCE", kArBroughtForward, nullptr, "ApInvBalanceConfig"},
                                  {"CREDITNOTE", kArCreditNote, nullptr, "POCreditNoteConfig"},
                                  {"DEBITNOTE", kArDebitNote, nullptr, "InvDebitNote2Config"},
                                  {"OTHER_AP", kArOtherDebt, nullptr, "ApOtherDebtConfig"},
                                  {"INVOICE_IR", kArInvoice, "GRIRBillStatus = 2", "InvoiceReceiveConfig"}},
                                 {"PURCHASES_RECEIVE_NO", "APINVBALANCE", "CREDITNOTE", "DEBITNOTE", "OTHER_AP"},
                                 "INSERT_APCODE_BEFORE_DETAIL",
                                 "CANNOT_SAVE_NOTAPCODE",
                                 "NOT_SAVE_ISCONFIRM",
                                 3})
{
}

void CAPFrmApStatement1View::ShowDocMovement()
{
    // ShowTakers gets a finished statement, so the number goes in as text quoted by ZQQuote. Both
    // texts are put in by one arg call, so a %2 inside the first would not be replaced by the
    // second.
    const QString no = m_number->GetData().trimmed();
    // A payment's line names the note it came through (a preparation it took over is RefType 1).
    ShowTakers(QStringLiteral("SELECT DocDate, DocNo, InvoiceNo, %1 AS BillDesc, PayAmount AS XAmount FROM ZQPaymentSub"
                              " WHERE PayBillNo = %2 AND TransState = 0 AND COALESCE(IsCancel, 0) = 0"
                              " AND COALESCE(RefType, 0) = 0 ORDER BY DocDate, DocNo, InvoiceNo")
                   .arg(ZQQuote(ZQRes(QStringLiteral("DEBT_PAYMENT"))), ZQQuote(no)),
               "STATEMENT", no);
}

// --- printing --------------------------------------------------------------------------------------

namespace {

// The part of an amount that is VAT at the rate (a percentage) it includes.
double taxPart(double amount, double rate) { return rate + 100 != 0 ? amount * rate / (rate + 100) : 0.0; }

QString bracketMoney(double value) { return XMoneyFormat(value, QStringLiteral("("), QStringLiteral(")"), ZQApp().AmountPoint); }

} // namespace

int CAPFrmApStatement1View::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    const CZQSWinApp& app = ZQApp();
    // The VAT rate is the program's current one, not one kept on the note. With a rate of 7 and a
    // total of 107, taxPart gives 107 * 7 / 107 = 7 for SUMOFTAXAMOUNT and leaves 100 for
    // SUMTRUEAMOUNT.
    const double rate = app.TaxRate;
    const double total = MoneyValue(rs.GetFieldValue("TotalAmount"), app.AmountPoint);
    // The three computed names are tested before the record's columns, so a column of the same
    // name would not be used.
    if (variable == QLatin1String("TAXRATE"))
        variable = MoneyType(rate, 2);
    else if (variable == QLatin1String("SUMOFTAXAMOUNT"))
        variable = XMoneyFormat(taxPart(total, rate), QStringLiteral("-"), QString(), app.QtyPoint);
    else if (variable == QLatin1String("SUMTRUEAMOUNT"))
        variable = XMoneyFormat(total - taxPart(total, rate), QStringLiteral("-"), QString(), app.QtyPoint);
    else if (rs.FieldIndex(variable) > 0)
        variable = rs.GetFieldValue(variable);
    else
        return CARFrmZqpaybill1View::GetFormData(variable, lastPage);
    return 1;
}

int CAPFrmApStatement1View::TableData(CZQTableItem* item, const QString& tableName)
{
    const QString no = PrintRowset().GetFieldValue("DocNo").trimmed();
    if (!item || tableName != QLatin1String("MAIN_DETAIL"))
        return CARFrmZqpaybill1View::TableData(item, tableName);
    const CZQSWinApp& app = ZQApp();
    const int dg = app.AmountPoint;
    const double rate = app.TaxRate;
    CQDataSource& ds = DataSource();
    CQRowset lines(ds);
    // A note without a number, or whose lines cannot be read, prints no lines; the answer is still
    // 1 and the base is not asked.
    if (no.isEmpty()
        || !lines.Open(QStringLiteral("SELECT * FROM ZQStatementSub WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {no}))
        return 1;
    // n counts the printed lines from 1 for the NO column, apart from the stored LineNumber.
    for (int n = 1; !lines.IsEOF(); lines.FetchRow(), ++n) {
        const int kind = lines.GetFieldValueInt(QStringLiteral("BillType"));
        // A purchase return lowers what is owed: its amounts print negative.
        const double sign = kind == kArCreditNote ? -1.0 : 1.0;
        const double paid = MoneyValue(lines.GetFieldValue("PayAmount"), dg);
        const QString invoice = lines.GetFieldValue("InvoiceNo").trimmed();
        // The table in which the billed document is looked up; a kind for which ZQPayableTable
        // gives no name falls back to the purchase invoices.
        const QString table = ZQPayableTable(kind).isEmpty() ? QStringLiteral("ZQAPInvoice") : ZQPayableTable(kind);
        // The report's own columns decide what is worked out: each names a variable, and a name
        // without a rule here prints the line's column of that name.
        for (int c = 0; c < item->GetColSize(); ++c) {
            const QString v = item->GetColVariable(c);
            // For TAXNO, brought-forward and other payables print their own number, credit and
            // debit notes look it up in their own table, the rest in ZQAPInvoice. The sign is
            // applied after the tax is split off: a return of 107 at a rate of 7 has a VAT of -7
            // and a NETAMOUNT of -100.
            QString value;
            if (v == QLatin1String("INVBALANCE2"))
                value = MoneyType(lines.GetFieldValueDouble(QStringLiteral("InvBalance")) - paid, dg);
            else if (v == QLatin1String("INVBALANCE") || v == QLatin1String("PAYAMOUNT"))
                value = bracketMoney(sign * lines.GetFieldValueDouble(v));
            else if (v == QLatin1String("TAXNO"))
                value = kind == kArBroughtForward || kind == kArOtherDebt
                    ? invoice
                    : OLEDBGetTableData(kind == kArCreditNote || kind == kArDebitNote ? table : QStringLiteral("ZQAPInvoice"),
                                        QStringLiteral("DocNo"), QStringLiteral("TaxNo"), invoice);
            else if (v == QLatin1String("VAT"))
                value = bracketMoney(sign * taxPart(paid, rate));
            else if (v == QLatin1String("NETAMOUNT"))
                value = bracketMoney(sign * (paid - taxPart(paid, rate)));
            else if (v == QLatin1String("HOMEAMOUNT"))
                // The amount billed in home money, negative for a return.
                value = MoneyType(ZQRound(sign * MoneyValue(lines.GetFieldValue("HomeAmount"), dg), dg), dg);
            else if (v == QLatin1String("DUEDATE"))
                value = OLEDBGetTableData(table, QStringLiteral("DocNo"), QStringLiteral("DueDate"), invoice);
            else if (v == QLatin1String("NO"))
                value = QString::number(n);
            else
                value = lines.GetFieldValue(v);
            item->InsertData(v, value);
        }
        item->AddNewRow();
    }
    return 1;
}
