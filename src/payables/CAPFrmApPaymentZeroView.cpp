/*
 * Describes the payable write-off to the shared settling form and prints the stored write-off. The
 * constructor hands writeOffSetup's description to the base, which runs the form from it, and then
 * registers the settling effect. GetFormData and TableData answer the print engine from the
 * printed record and from the lines in ZQPaymentSub2, and pass on to the base the names they do
 * not handle.
 */
#include "CAPFrmApPaymentZeroView.h"

#include "CZQSMainFrame.h"
#include "CZQTableItem.h"
#include "ZQDataAccess.h"
#include "ZQPayablesPrint.h"
#include "ZQPayableKinds.h"

ZQ_REGISTER_VIEW(CAPFrmApPaymentZeroView);

namespace {

using W = CAPFrmApPaymentZeroView;
using K = ZQFormFields::FieldKind;
const std::vector<ZQFormFields::FieldPlace> kApPaymentZeroViewFields = {
    {W::IDC_DOCNO, K::Number, "DOCNO", 0, 0},          {W::IDC_DOCDATE, K::Edit, "LOST_DATE_DEBT", 0, 2},
    {W::IDC_APCODE, K::Edit, "APCODE", 1, 0},          {W::IDC_APNAME, K::Display, nullptr, 1, 2},
    {W::IDC_PROJECT, K::Edit, "PROJECT", 2, 0},        {W::IDC_DEPART, K::Edit, "DEPART_CODE", 2, 2},
    {W::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 3, 0},  {W::IDC_BILLGROUP, K::Edit, "BILLGROUP", 3, 2},
    {W::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 4, 2}, {W::IDC_EXCHANGERATE, K::Edit, "EXCHANGE_RATE", 5, 0},
    {W::IDC_BATHTOTAL, K::Edit, "BATH_TOTAL", 5, 2},   {W::IDC_REMARK, K::Edit, "REMARK", 7, 0},
    {W::IDC_PROFIT, K::Edit, "EXCHANGE_PROFIT", 7, 2}, {W::IDC_TOTAL, K::Edit, "TOTALAMOUNT", 8, 0},
    {W::IDC_DISCOUNT, K::Edit, "DISCOUNTAMOUNT", 8, 2}, {W::IDC_PAYAMOUNT, K::Edit, "PAY_AMOUNT", 9, 2},
};

} // namespace

// The write-off takes bills that are not on a billing note.
CARFrmZQReceipt1View::Setup CAPFrmApPaymentZeroView::writeOffSetup()
{
    Setup s{&kZQApWriteOff,     W::IDD,           "40009$บันทึกตัดหนี้สูญเจ้าหนี้", "ApPaymentZeroConfig",
                                  "PAYMENTZERO_HELP", "LOST_DATE_DEBT", "PAY_AMOUNT"};
    s.fields = &kApPaymentZeroViewFields;
    // The order is that of the header's pop-up enum, LoadInvoices at 0 to LoadInvoicesIR at 6, so
    // an entry added or moved here has to move there too. Invoices come in two groups by
    // GRIRBillStatus: 0 or null in the first entry, 2 in the last; one with status 1 is offered by
    // neither.
    s.loaders = {{"PURCHASES_RECEIVE_NO", kArInvoice, "COALESCE(GRIRBillStatus, 0) = 0", "PurchaseConfig"},
                 {"APINVBALANCE", kArBroughtForward, nullptr, "ApInvBalanceConfig"},
                 {"CREDITNOTE", kArCreditNote, nullptr, "POCreditNoteConfig"},
                 {"DEBITNOTE", kArDebitNote, nullptr, "InvDebitNote2Config"},
                 {"STATEMENT", kBillingNoteLines, nullptr, "ApStatementConfig"},
                 {"OTHER_AP", kArOtherDebt, nullptr, "ApOtherDebtConfig"},
                 {"INVOICE_IR", kArInvoice, "GRIRBillStatus = 2", "InvoiceReceiveConfig"}};
    const char* keys[] = {"PURCHASES_RECEIVE_NO", "APINVBALANCE", "CREDITNOTE", "DEBITNOTE", "OTHER_AP"};
    // kindKeys must have room for the five keys, since the copy checks no bounds.
    std::copy(std::begin(keys), std::end(keys), s.kindKeys);
    s.typedKinds = {kArInvoice};
    s.notFoundKey = "NOT_DATA_INVOICE";
    s.partnerFirstKey = "INSERT_APCODE_BEFORE_DETAIL";
    s.partnerMissingKey = "CANNOT_SAVE_NOTAPCODE";
    s.limitRule = LimitRule::Balance;
    s.rowsKeepBillRate = true;
    return s;
}

CAPFrmApPaymentZeroView::CAPFrmApPaymentZeroView() : CARFrmZQReceipt1View(writeOffSetup())
{
    ZQRegisterSettlingEffect(kZQApWriteOff);
}

// --- printing --------------------------------------------------------------------------------------

int CAPFrmApPaymentZeroView::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    // Column positions start at 1, so 0 or less means the record has no such column and the base
    // form gets the name.
    if (rs.FieldIndex(variable) <= 0)
        return CARFrmZQReceipt1View::GetFormData(variable, lastPage);
    // The one variable carries the name in and the value out, so it is read before it is
    // overwritten.
    variable = rs.GetFieldValue(variable);
    return 1;
}

int CAPFrmApPaymentZeroView::TableData(CZQTableItem* item, const QString& tableName)
{
    CQRowset& doc = PrintRowset();
    const QString no = doc.GetFieldValue("DocNo").trimmed();
    if (!item || no.isEmpty())
        return 1;
    // A write-off keeps no withholding tax.
    if (tableName == QLatin1String("WTAX_TABLE"))
        return 1;
    if (tableName == QLatin1String("SLIP_TABLE")) {
        // The posting format comes from the stored record, not from a setting read at print time.
        FillPrintGLLines(item, no, doc.GetFieldValue("GLFormat").trimmed(), Kind().source);
        return 1;
    }
    if (tableName != QLatin1String("MAIN_DETAIL"))
        return CARFrmZQReceipt1View::TableData(item, tableName);
    // The lines as stored.
    CQRowset lines(DataSource());
    if (!lines.Open(QStringLiteral("SELECT * FROM ZQPaymentSub2 WHERE DocNo = ? AND TransState = 0 ORDER BY LineNumber"), {no}))
        return 1;
    ZQFillRowsAsStored(item, lines);
    return 1;
}
