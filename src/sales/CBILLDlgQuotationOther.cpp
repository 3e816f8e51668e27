/*
 * Edits the additional details of a quotation directly against the record the caller passes in.
 * OnInitDialog copies the record into the fields and OnOK copies them back, so leaving the dialog
 * any other way does not change the record. In between, a change of currency fetches its rate, and
 * a change of rate or currency recomputes the home amount through recountHome.
 */
#include "CBILLDlgQuotationOther.h"

#include "CBMergeEdit.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQGridDialogShared.h"
#include "ZQMasterFields.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"

#include <QGridLayout>

namespace {
using QuotationOtherDlg = CBILLDlgQuotationOther;
// Fields take rows 0 to 7, in pairs starting at columns 0 and 2 or as one wide field; the
// constructor puts the buttons on row 8 across all four columns, so a further row here means
// moving them.
const ZQCtlDef kQuotationOtherFields[] = {
    {QuotationOtherDlg::IDC_SUBJECT, CTL_TEXT, "SUBJECT", 0, 0, 3},
    {QuotationOtherDlg::IDC_NOTE1, CTL_TEXT, "NOTE1", 1, 0, 3},
    {QuotationOtherDlg::IDC_NOTE2, CTL_TEXT, "NOTE2", 2, 0, 3},
    {QuotationOtherDlg::IDC_ENCLOSURES, CTL_TEXT, "ENCLOSURES", 3, 0, 3},
    {QuotationOtherDlg::IDC_PROJECT, CTL_TABLE, "PROJECTCODE", 4, 0, 1, nullptr, VAL_NONE, "ZQProject"},
    {QuotationOtherDlg::IDC_ALLOCATE, CTL_TABLE, "ALLOCATECODE", 4, 2, 1, nullptr, VAL_NONE, "ZQAllocate"},
    {QuotationOtherDlg::IDC_BILLGROUP, CTL_TEXT, "BILLGROUP", 5, 0, 1},
    {QuotationOtherDlg::IDC_CONTACT, CTL_TEXT, "CONTACT", 5, 2, 1},
    {QuotationOtherDlg::IDC_CURRENCY, CTL_TABLE, "CURRENCY", 6, 0, 1, nullptr, VAL_NONE, "ZQCurrency"},
    {QuotationOtherDlg::IDC_RATE, CTL_NUMBER, "EXCHANGE_RATE", 6, 2, 1, nullptr, VAL_NONE, nullptr, 9},
    {QuotationOtherDlg::IDC_HOMEAMOUNT, CTL_NUMBER, "HOME_AMOUNT", 7, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
};
} // namespace

// Keeps the pointer and makes no copy, so the record must outlive the dialog and must not be null:
// the handlers and recountHome read it while the dialog is open.
CBILLDlgQuotationOther::CBILLDlgQuotationOther(_QUOTATIONOTHER_DATA* data, QWidget* parent)
    : CMyBaseDialog(IDD, parent), m_data(data)
{
    setWindowTitle(ZQRes(QStringLiteral("DETAIL_OTHER")));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kQuotationOtherFields, &DataSource());
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2, "F11_OK", "CANCEL"), 8, 0, 1, 4);
    ZQAddDialogKey(this, Qt::Key_F11, [this] { OnOK(); });
    // Sets the customer filter anew each time the list drops down, so only contacts of the
    // record's customer are offered.
    ZQField(*this, IDC_CONTACT)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_DROPDOWN)
            f->SetComboFilter(QStringLiteral(" AND ParentCode = %1").arg(ZQQuote(m_data->ArCode)));
        return false;
    });
    // Acts on leaving the field with a changed value or on choosing an entry. An emptied currency
    // leaves rate and home amount alone; a code not found keeps the present rate.
    ZQField(*this, IDC_CURRENCY)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (!((code == FN_KILLFOCUS && f->IsChanged()) || code == FN_SELCHANGE))
            return false;
        const QString currency = f->GetComboData();
        if (currency.isEmpty())
            return false;
        CQRowset rs(DataSource());
        rs.Open(QStringLiteral("SELECT ExchangeRate FROM ZQCurrency WHERE Code = ?"), {currency});
        if (!rs.IsEOF())
            ZQField(*this, IDC_RATE)->SetData(rs.GetFieldValueDouble("ExchangeRate"));
        // Has to follow the new rate, because recountHome reads the rate back from its field.
        recountHome();
        return false;
    });
    ZQField(*this, IDC_RATE)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_KILLFOCUS && f->IsChanged())
            recountHome();
        return false;
    });
}

// Multiplies the record's net amount by the rate shown and rounds to the amount decimals. A net
// amount of 1000 at rate 35.5 gives 35500; a rate of zero or below counts as 1 and gives 1000.
void CBILLDlgQuotationOther::recountHome()
{
    double rate = ZQFieldNumber(*this, IDC_RATE);
    if (rate <= 0)
        rate = 1;
    ZQField(*this, IDC_HOMEAMOUNT)->SetData(ZQRound(m_data->NetAmount * rate, ZQDlgAmountDecimals()));
}

bool CBILLDlgQuotationOther::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    CBMergeEdit* contact = ZQField(*this, IDC_CONTACT);
    contact->InitialComboTable(0, &DataSource(), QStringLiteral("SELECT * FROM ZQContactList WHERE MyType = 0"));
    // The filter begins with AND because it continues the WHERE of the SELECT set just above,
    // which must therefore end in a condition. The customer code becomes part of the SQL text and
    // so goes through ZQQuote.
    contact->SetComboFilter(QStringLiteral(" AND ParentCode = %1").arg(ZQQuote(m_data->ArCode)));
    ZQField(*this, IDC_HOMEAMOUNT)->SetReadOnly(true);
    if (!ZQDlgMultiCurrency()) {
        EnableControl(IDC_CURRENCY, false);
        EnableControl(IDC_RATE, false);
    }
    const _QUOTATIONOTHER_DATA& d = *m_data;
    SetDlgItemText(IDC_NOTE1, d.Note1);
    SetDlgItemText(IDC_NOTE2, d.Note2);
    SetDlgItemText(IDC_SUBJECT, d.Subject);
    SetDlgItemText(IDC_ENCLOSURES, d.Enclosures);
    // Shows the amount stored in the record; it is not recomputed on opening, only after a change
    // of rate or currency.
    ZQField(*this, IDC_HOMEAMOUNT)->SetData(d.HomeAmount);
    ZQField(*this, IDC_RATE)->SetData(d.ExchangeRate);
    ZQField(*this, IDC_PROJECT)->SetComboData(d.ProjectCode);
    ZQField(*this, IDC_ALLOCATE)->SetComboData(d.AllocateCode);
    SetDlgItemText(IDC_BILLGROUP, d.BillGroup);
    ZQField(*this, IDC_CURRENCY)->SetComboData(d.CurrencyCode);
    contact->SetComboData(d.ContactCode);
    return true;
}

// Writes back every field, including the disabled currency and rate. NetAmount and ArCode are
// input only and stay untouched.
void CBILLDlgQuotationOther::OnOK()
{
    _QUOTATIONOTHER_DATA& d = *m_data;
    d.Note1 = GetDlgItemText(IDC_NOTE1);
    d.Note2 = GetDlgItemText(IDC_NOTE2);
    d.Subject = GetDlgItemText(IDC_SUBJECT);
    d.Enclosures = GetDlgItemText(IDC_ENCLOSURES);
    d.HomeAmount = ZQFieldNumber(*this, IDC_HOMEAMOUNT);
    d.ExchangeRate = ZQFieldNumber(*this, IDC_RATE);
    d.ProjectCode = ZQField(*this, IDC_PROJECT)->GetComboData();
    d.AllocateCode = ZQField(*this, IDC_ALLOCATE)->GetComboData();
    d.BillGroup = GetDlgItemText(IDC_BILLGROUP);
    d.CurrencyCode = ZQField(*this, IDC_CURRENCY)->GetComboData();
    d.ContactCode = ZQField(*this, IDC_CONTACT)->GetComboData();
    EndDialog(IDOK_CODE);
}
