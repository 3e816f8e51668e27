/*
 * Sets up the customer's side of the shared advance form and adds a reservation and a payment
 * method to it. customerAdvance fills one description of tables, control ids, message keys and
 * field places, and the constructor hands it to ZQAdvanceForm. The two extra fields travel through
 * the hooks: they are prepared at start-up, filled in OnOwnLoad and written back in OnOwnWrite.
 * OnOwnNotify passes the reservation's events on, either to a list that fills several fields or to
 * a check of the typed number.
 */
#include "CBILLFrmEarnestAdvance.h"

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CMakeSQLScript.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQSql.h"
#include "ZQTexts.h"

ZQ_REGISTER_VIEW(CBILLFrmEarnestSpecail);

namespace {

using EarnestAdvanceForm = CBILLFrmEarnestSpecail;
using K = ZQFormFields::FieldKind;

// The description is returned by value and read when the base form is constructed, before this
// form's own body runs, so nothing in it may depend on a control.
ZQAdvanceKind customerAdvance()
{
    ZQAdvanceKind k;
    // The document edited here is itself the advance, so both names give the same table. The
    // refund form sets them to two different tables.
    k.table = k.advanceTable = QStringLiteral("ZQARDepositSpecial");
    k.refundTable = QStringLiteral("ZQReturnDepSpecial");
    k.partyTable = QStringLiteral("ZQAR");
    k.partyColumn = QStringLiteral("ArCode");
    k.configKey = QStringLiteral("ARDepositSpecialConfig");
    k.helpKey = QStringLiteral("ARDEPOSIT_SPECIAL_HELP");
    k.titleKey = QStringLiteral("ADVANCE_RECEIPT_TITLE");
    k.partyListKey = QStringLiteral("ArTransConfig");
    k.templateId = EarnestAdvanceForm::IDD;
    k.command = EarnestAdvanceForm::kCommand;
    k.logForm = EarnestAdvanceForm::kLogForm;
    k.docNoLength = 35;
    k.glGroup = EarnestAdvanceForm::kGLGroup;
    k.source = EarnestAdvanceForm::kSource;
    k.formatGroup = 40;
    k.partyId = EarnestAdvanceForm::IDC_ARCODE;
    k.nameId = EarnestAdvanceForm::IDC_ARNAME;
    k.amountId = EarnestAdvanceForm::IDC_AMOUNT;
    k.balanceId = EarnestAdvanceForm::IDC_BALANCE;
    k.docGroupId = EarnestAdvanceForm::IDC_DOCGROUP;
    k.wrongParty = "SET_ARCODE_WRONG";
    k.noParty = "CANNOT_SAVE_NOTARCODE";
    k.noDate = "INSERT_DOCDATE";
    k.logSave = "SAVE_RECEIVE_DEPOSIT";
    k.logDelete = "SUBTRACT_RECEIVE_DEPOSIT";
    k.logCancel = "CANCEL_RECEIVE_DEPOSIT";
    k.movementCaption = {"EARNEST_AR", "NO_DOC"};
    k.movementHeader = {"REFERANCE_NO", "EARNEST_AR", "NO_DOC"};
    // Each entry gives the control id, its kind, the label key and the row and column of its
    // place, with two fields to a row. The customer's name has no label key because it stands
    // beside the customer's code.
    k.fields = {
        {EarnestAdvanceForm::IDC_DOCNO, K::Number, "DOCNO_EARNEST", 0, 0},            {EarnestAdvanceForm::IDC_DOCDATE, K::Edit, "DOCNO_DATE", 0, 2},
        {EarnestAdvanceForm::IDC_ARCODE, K::Edit, "ARCODE", 1, 0},                    {EarnestAdvanceForm::IDC_ARNAME, K::Display, nullptr, 1, 2},
        {EarnestAdvanceForm::IDC_RESERVE, K::Edit, "SHEETORDER_DOCNO", 2, 0},         {EarnestAdvanceForm::IDC_PAYMENT_TYPE, K::Edit, "PAYMENT_TYPE_TOHOME", 2, 2},
        {EarnestAdvanceForm::IDC_SALE, K::Edit, "Sale_Code", 3, 0},                   {EarnestAdvanceForm::IDC_DEPART, K::Edit, "DEPART", 3, 2},
        {EarnestAdvanceForm::IDC_PROJECT, K::Edit, "PROJECT", 4, 0},                  {EarnestAdvanceForm::IDC_ALLOCATE, K::Edit, "ALLOCATECODE", 4, 2},
        {EarnestAdvanceForm::IDC_CREDITDAY, K::Edit, "CREDITDAY_PAY", 5, 0},          {EarnestAdvanceForm::IDC_DUEDATE, K::Edit, "DELIVERY_DATE", 5, 2},
        {EarnestAdvanceForm::IDC_CURRENCY, K::Edit, "CURRENCY_CODE", 6, 0},           {EarnestAdvanceForm::IDC_RATE, K::Edit, "EXCHANGE_RATE", 6, 2},
        {EarnestAdvanceForm::IDC_DOCGROUP, K::Edit, "DOCGROUP", 7, 0},                {EarnestAdvanceForm::IDC_REMARK, K::Edit, "REMARK", 7, 2},
        {EarnestAdvanceForm::IDC_AMOUNT, K::Edit, "ADVRECEIPT", 8, 0},                {EarnestAdvanceForm::IDC_BALANCE, K::Edit, "DEPOSIT_BALANCE", 8, 2},
    };
    return k;
}

} // namespace

CBILLFrmEarnestSpecail::CBILLFrmEarnestSpecail() : ZQAdvanceForm(customerAdvance()) {}

CBILLFrmEarnestSpecail::~CBILLFrmEarnestSpecail() = default;

void CBILLFrmEarnestSpecail::OnInitialUpdate()
{
    // Both controls are prepared before the shared start-up, so that whatever it does with the
    // fields finds them ready. The reservation gets neither a data source nor a table, since its
    // list and its check are answered in OnOwnNotify.
    Field(IDC_PAYMENT_TYPE)->InitialComboTable(0, &DataSource(), QStringLiteral("SELECT Code, Name FROM ZQPaymentType ORDER BY Code"));
    Field(IDC_RESERVE)->InitialLink(0, nullptr, QString(), QStringLiteral("DocNo"), QString());
    ZQAdvanceForm::OnInitialUpdate();
}

// Reads the same two columns that OnOwnWrite stores, RefNo for the reservation and PaymentTypeCode
// for the payment method. A column changed in one of them must be changed in the other, or a saved
// value will not come back.
void CBILLFrmEarnestSpecail::OnOwnLoad(CQRowset& rs)
{
    Field(IDC_RESERVE)->SetData(rs.GetFieldValue("RefNo").trimmed());
    Field(IDC_PAYMENT_TYPE)->SetComboData(rs.GetFieldValue("PaymentTypeCode").trimmed());
}

void CBILLFrmEarnestSpecail::OnOwnWrite(CMakeSQLScript& f)
{
    f.AddFieldForSave(QStringLiteral("RefNo"), Field(IDC_RESERVE)->GetData().trimmed());
    f.AddFieldForSave(QStringLiteral("PaymentTypeCode"), Code(IDC_PAYMENT_TYPE));
}

void CBILLFrmEarnestSpecail::OnOwnNotify(CBMergeEdit* field, int code)
{
    // Events of the other fields are left unmarked here.
    if (field->GetDlgCtrlID() != IDC_RESERVE)
        return;
    if (code == FN_LOOKUP) {
        field->SetNotifyHandled();
        reservationLookup();
    } else if (code == FN_KILLFOCUS && field->IsChanged()) {
        // A number left unchanged is not checked again when the cursor leaves the field.
        reservationTyped();
    }
}

// The check gives back a message key, or null when the number is accepted. A refused number is
// told, cleared and the cursor put back on the field. An accepted one changes no other field;
// currency, rate, codes and amounts are filled in by the lookup alone.
void CBILLFrmEarnestSpecail::reservationTyped()
{
    // The advance takes a reservation already billed as well.
    const char* refusal = ZQReservationRefusal(DataSource(), Field(IDC_RESERVE)->GetData().trimmed(), false);
    if (!refusal)
        return;
    RefuseKey(refusal);
    Field(IDC_RESERVE)->ClearData();
    GotoDlgCtrl(IDC_RESERVE);
}

// Offers the customer's orders that are not cancelled and have SOStatus 1, narrowed to the
// salesperson when one is entered. Without a customer the list is not opened. Leaving the list
// without a choice, or failing to read the chosen order, changes no field.
void CBILLFrmEarnestSpecail::reservationLookup()
{
    const QString customer = Code(IDC_ARCODE);
    if (customer.isEmpty()) {
        RefuseKey("CHOOSE_CUSTOMER_FIRST", IDC_ARCODE);
        return;
    }
    CExQList list(this);
    QString filter = QStringLiteral("ZQSaleOrder.ArCode = %1 AND ZQSaleOrder.IsCancel = 0 AND ZQSaleOrder.SOStatus = 1")
                         .arg(ZQQuote(customer));
    if (!Code(IDC_SALE).isEmpty())
        filter += QStringLiteral(" AND ZQSaleOrder.SaleCode = %1").arg(ZQQuote(Code(IDC_SALE)));
    list.SetExFilter(filter);
    CQRowset rs(DataSource());
    if (!list.Browse2(rs, QStringLiteral("SaleOrderConfig"), QString()) || rs.IsEOF())
        return;
    const QString no = rs.GetFieldValue("DocNo").trimmed();
    // The reservation's own row: the list may show only some of its columns.
    CQRowset order(DataSource());
    if (!order.Open(QStringLiteral("SELECT CurrencyCode, ExchangeRate, DepartCode, SaleCode, NetAmount FROM ZQSaleOrder WHERE DocNo = ?"),
                    {no})
        || order.IsEOF())
        return;
    const int digits = ZQApp().AmountPoint;
    Field(IDC_RESERVE)->SetData(no);
    Field(IDC_RESERVE)->setFocus();
    // The values are fetched by their place in the SELECT, counted from 1: CurrencyCode is 1 and
    // NetAmount is 5. Reordering the selected columns means renumbering these calls.
    Field(IDC_CURRENCY)->SetComboData(order.GetFieldValue(1).trimmed());
    Field(IDC_RATE)->SetData(order.GetFieldValueDouble(2));
    Field(IDC_DEPART)->SetComboData(order.GetFieldValue(3).trimmed());
    Field(IDC_SALE)->SetComboData(order.GetFieldValue(4).trimmed());
    const double net = order.GetFieldValueDouble(5, digits);
    // The order's net amount is proposed as the amount and as the open balance, because nothing of
    // a new advance is used yet: a net of 1500 puts 1500 in both.
    ZQFormFields::SetNumber(*this, IDC_AMOUNT, net, digits);
    ZQFormFields::SetNumber(*this, IDC_BALANCE, net, digits);
}
