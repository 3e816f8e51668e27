/*
 * Loads, edits and saves the secondary header details of an invoice. One table of columns and
 * member pointers drives both LoadFrom and AddFieldsForSave, which keeps reading and writing in
 * step. The dialog works on the caller's record through a pointer: OnInitDialog copies the record
 * into the controls and OnOK writes the controls back. The record's ArCode narrows the delivery
 * addresses, so it has to be set before the dialog opens.
 */
#include "CBILLDlgExDescription.h"

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "ZQDataAccess.h"
#include "ZQDataHost.h"
#include "ZQDialogOptions.h"
#include "ZQGridDialogShared.h"
#include "ZQMasterFields.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "CBILLDlgCommon.h"

#include <QGridLayout>
#include <QLineEdit>

// Assigning a fresh object applies the default member initialisers, so a member added later is
// reset without a change here. ArCode is emptied too; set the customer after calling this, not
// before.
void _HEADEROTHER_DATA::Clear()
{
    *this = _HEADEROTHER_DATA();
}

namespace {
// The invoice columns of the stored texts.
struct StoredText {
    const char* column;
    // A pointer to member, so the same entry can be applied to any record with this->*member.
    QString _HEADEROTHER_DATA::*member;
    // Field kind handed to AddFieldForSave; LoadFrom does not use it and reads every column as
    // text.
    int kind;
};
// An entry added here is both loaded and saved, so its column must exist in the rows read and in
// the table written. ArCode, HomeAmount and the three weights are left out and are therefore
// touched by neither.
const StoredText kStored[] = {
    {"TransportCode", &_HEADEROTHER_DATA::TransportCode, ZQFIELD_TEXT},
    {"PayBillDate", &_HEADEROTHER_DATA::PayBillDate, ZQFIELD_DATE},
    {"DeliveryAddr", &_HEADEROTHER_DATA::DeliveryAddr, ZQFIELD_TEXT},
    {"BillGroup", &_HEADEROTHER_DATA::BillGroup, ZQFIELD_TEXT},
    {"MyDescription", &_HEADEROTHER_DATA::MyDescription, ZQFIELD_TEXT},
    {"ProjectCode", &_HEADEROTHER_DATA::ProjectCode, ZQFIELD_TEXT},
    {"AllocateCode", &_HEADEROTHER_DATA::AllocateCode, ZQFIELD_TEXT},
    {"PassBillTo", &_HEADEROTHER_DATA::PassBillTo, ZQFIELD_TEXT},
    {"RefDocNo", &_HEADEROTHER_DATA::RefDocNo, ZQFIELD_TEXT},
    {"ArName", &_HEADEROTHER_DATA::ArName, ZQFIELD_TEXT},
    {"ArAddress", &_HEADEROTHER_DATA::ArAddress, ZQFIELD_TEXT},
    {"TimeTransport", &_HEADEROTHER_DATA::TimeTransport, ZQFIELD_TEXT},
    {"SaleAreaCode", &_HEADEROTHER_DATA::SaleAreaCode, ZQFIELD_TEXT},
};
} // namespace

// Reads the row on which rs currently stands and overwrites the 13 listed texts with trimmed
// values. It does not test for the end of the rowset, so the caller makes sure there is a row.
void _HEADEROTHER_DATA::LoadFrom(const CQRowset& rs)
{
    for (const StoredText& t : kStored)
        this->*t.member = rs.GetFieldValue(t.column).trimmed();
}

// Adds the values exactly as the record holds them; trimming happens on loading, not here.
void _HEADEROTHER_DATA::AddFieldsForSave(ZQDataHost& fields) const
{
    for (const StoredText& t : kStored)
        fields.AddFieldForSave(QString::fromLatin1(t.column), this->*t.member, t.kind);
}

namespace {
using ExDescriptionDlg = CBILLDlgExDescription;
// The table-backed fields name their lookup table in the ninth value. The three hidden fields in
// row 9 have no caption and exist to carry the weights from OnInitDialog to OnOK; the buttons
// follow in row 10.
const ZQCtlDef kExDescriptionFields[] = {
    {ExDescriptionDlg::IDC_TRANSPORT, CTL_TABLE, "TRANSPORT", 0, 0, 1, nullptr, VAL_NONE, "ZQTranSport"},
    {ExDescriptionDlg::IDC_TIME, CTL_TEXT, "TIME_TRANSPORT", 0, 2, 1},
    {ExDescriptionDlg::IDC_DELIVERY, CTL_TEXT, "DELIVERY_ADDR", 1, 0, 3},
    {ExDescriptionDlg::IDC_PAYBILLDATE, CTL_DATE, "PAYBILL_DATE", 2, 0, 1},
    {ExDescriptionDlg::IDC_PASSBILLTO, CTL_LINK, "PASS_BILL_TO", 2, 2, 1},
    {ExDescriptionDlg::IDC_PROJECT, CTL_TABLE, "PROJECTCODE", 3, 0, 1, nullptr, VAL_NONE, "ZQProject"},
    {ExDescriptionDlg::IDC_ALLOCATE, CTL_TABLE, "ALLOCATECODE", 3, 2, 1, nullptr, VAL_NONE, "ZQAllocate"},
    {ExDescriptionDlg::IDC_SALEAREA, CTL_TABLE, "SALEAREA", 4, 0, 1, nullptr, VAL_NONE, "ZQSaleArea"},
    {ExDescriptionDlg::IDC_BILLGROUP, CTL_TEXT, "BILLGROUP", 4, 2, 1},
    {ExDescriptionDlg::IDC_REFPONO, CTL_TEXT, "REF_PONO", 5, 0, 1},
    {ExDescriptionDlg::IDC_HOMEAMOUNT, CTL_NUMBER, "HOME_AMOUNT", 5, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {ExDescriptionDlg::IDC_BILLNAME, CTL_TEXT, "BILL_NAME", 6, 0, 3},
    {ExDescriptionDlg::IDC_BILLADDRESS, CTL_TEXT, "BILL_ADDRESS", 7, 0, 3},
    {ExDescriptionDlg::IDC_DESCRIPTION, CTL_TEXT, "MYDESCRIPTION", 8, 0, 3},
    {ExDescriptionDlg::IDC_TOTALWEIGHT, CTL_HIDDEN, nullptr, 9, 0, 1},
    {ExDescriptionDlg::IDC_GOODSWEIGHT, CTL_HIDDEN, nullptr, 9, 1, 1},
    {ExDescriptionDlg::IDC_CONTAINERS, CTL_HIDDEN, nullptr, 9, 2, 1},
};
} // namespace

// Keeps the pointer without copying the record, so data must be non-null and outlive the dialog.
// The data source is passed to ZQBuildFields because several fields draw on tables.
CBILLDlgExDescription::CBILLDlgExDescription(_HEADEROTHER_DATA* data, QWidget* parent)
    : CMyBaseDialog(IDD, parent), m_data(data)
{
    setWindowTitle(ZQRes(QStringLiteral("SETEXDESCRIPTION")));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kExDescriptionFields, &DataSource());
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2, "F11_OK", "CANCEL"), 10, 0, 1, 4);
    ZQAddDialogKey(this, Qt::Key_F11, [this] { OnOK(); });

    // The filter is set again on each drop-down, so the list follows the ArCode the record holds
    // at that moment.
    ZQField(*this, IDC_DELIVERY)->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code == FN_DROPDOWN)
            deliveryFilter();
        return false;
    });
    // Returns true just for the lookup code, which is dealt with here; other notifications return
    // false.
    ZQField(*this, IDC_PASSBILLTO)->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code != FN_LOOKUP)
            return false;
        lookupPassBillTo();
        return true;
    });
}

// Runs once while the dialog is filled and again on each drop-down. The filter is a piece of SQL
// text, so the customer code has to go through ZQQuote.
void CBILLDlgExDescription::deliveryFilter()
{
    // Only the addresses of the document's customer (none without a customer).
    ZQField(*this, IDC_DELIVERY)->SetComboFilter(QStringLiteral(" ArCode = %1").arg(ZQQuote(m_data->ArCode)));
}

// Lets the user pick from the list set up as ArTransConfig and takes the Code of the chosen row.
// If the list is left without a choice or has no row, the field keeps its value. The text is
// selected afterwards so that typing replaces it.
void CBILLDlgExDescription::lookupPassBillTo()
{
    CQRowset rs(DataSource());
    CExQList list(this);
    if (!list.Browse2(rs, QStringLiteral("ArTransConfig")) || rs.IsEOF())
        return;
    CBMergeEdit* f = ZQField(*this, IDC_PASSBILLTO);
    f->SetData(rs.GetFieldValue("Code"));
    f->setFocus();
    f->lineEdit()->selectAll();
}

bool CBILLDlgExDescription::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    CBMergeEdit* delivery = ZQField(*this, IDC_DELIVERY);
    // The combo's query is set up first; the filter and the stored code that follow depend on it.
    delivery->InitialComboTable(0, &DataSource(), QStringLiteral("SELECT Code,Address FROM ZQDeliveryAddr"),
                                QStringLiteral("Code,Code,80^Address,Address,250"));
    // The home amount is shown, not edited.
    ZQField(*this, IDC_HOMEAMOUNT)->SetReadOnly(true);
    // Hidden but still live: these fields are filled below and read back in OnOK, so removing them
    // would lose the weights.
    for (int id : {IDC_TOTALWEIGHT, IDC_GOODSWEIGHT, IDC_CONTAINERS})
        ShowControl(id, false);

    const _HEADEROTHER_DATA& d = *m_data;
    ZQField(*this, IDC_TRANSPORT)->SetComboData(d.TransportCode);
    ZQField(*this, IDC_PROJECT)->SetComboData(d.ProjectCode);
    ZQField(*this, IDC_ALLOCATE)->SetComboData(d.AllocateCode);
    ZQField(*this, IDC_PAYBILLDATE)->SetData(d.PayBillDate);
    ZQField(*this, IDC_HOMEAMOUNT)->SetData(d.HomeAmount);
    // The customer's filter goes in before the stored code, so the code is set against the list
    // the user will see.
    deliveryFilter();
    delivery->SetComboData(d.DeliveryAddr);
    SetDlgItemText(IDC_TIME, d.TimeTransport);
    SetDlgItemText(IDC_BILLGROUP, d.BillGroup);
    SetDlgItemText(IDC_DESCRIPTION, d.MyDescription);
    ZQField(*this, IDC_PASSBILLTO)->SetData(d.PassBillTo);
    SetDlgItemText(IDC_REFPONO, d.RefDocNo);
    SetDlgItemText(IDC_BILLNAME, d.ArName);
    SetDlgItemText(IDC_BILLADDRESS, d.ArAddress);
    ZQField(*this, IDC_SALEAREA)->SetComboData(d.SaleAreaCode);
    // The weights pass through text with two decimals, so after OK the record holds them at that
    // precision: 12.346 comes back as 12.35.
    SetDlgItemText(IDC_TOTALWEIGHT, QString::number(d.TotalWeight, 'f', 2));
    SetDlgItemText(IDC_GOODSWEIGHT, QString::number(d.GoodsWeight, 'f', 2));
    SetDlgItemText(IDC_CONTAINERS, QString::number(d.Containers, 'f', 2));
    return true;
}

// Writes straight into the caller's record without any check, so OK always closes the dialog.
// ArCode is the one member not written, as it belongs to the caller.
void CBILLDlgExDescription::OnOK()
{
    _HEADEROTHER_DATA& d = *m_data;
    d.TransportCode = ZQField(*this, IDC_TRANSPORT)->GetComboData();
    // Converted to the stored date form, because this member is later saved as a ZQFIELD_DATE
    // column.
    d.PayBillDate = ZQSalesStoredDate(ZQField(*this, IDC_PAYBILLDATE)->GetData());
    d.ProjectCode = ZQField(*this, IDC_PROJECT)->GetComboData();
    d.AllocateCode = ZQField(*this, IDC_ALLOCATE)->GetComboData();
    d.HomeAmount = ZQFieldNumber(*this, IDC_HOMEAMOUNT);
    d.DeliveryAddr = ZQField(*this, IDC_DELIVERY)->GetComboData();
    d.BillGroup = GetDlgItemText(IDC_BILLGROUP);
    d.MyDescription = GetDlgItemText(IDC_DESCRIPTION);
    d.PassBillTo = ZQField(*this, IDC_PASSBILLTO)->GetData();
    d.RefDocNo = GetDlgItemText(IDC_REFPONO);
    d.ArName = GetDlgItemText(IDC_BILLNAME);
    d.ArAddress = GetDlgItemText(IDC_BILLADDRESS);
    d.SaleAreaCode = ZQField(*this, IDC_SALEAREA)->GetComboData();
    d.TotalWeight = ZQFieldNumber(*this, IDC_TOTALWEIGHT);
    d.GoodsWeight = ZQFieldNumber(*this, IDC_GOODSWEIGHT);
    d.Containers = ZQFieldNumber(*this, IDC_CONTAINERS);
    d.TimeTransport = GetDlgItemText(IDC_TIME);
    EndDialog(IDOK_CODE);
}
