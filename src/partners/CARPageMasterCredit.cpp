/*
 * Handles the customer's price class, tax, payment terms and credit line, and shows the balances
 * that weigh on that credit. LoadFields and ClearPage set the page to a stored or a new card
 * through m_isNew, and that flag decides what leaving the credit line does. For a stored card
 * CreditLineLeft works out the open credit from the debt and the held amount read at loading, and
 * notes in m_recount that the user agreed to it.
 */
#include "CARPageMasterCredit.h"
#include "ZQSideMoneyLines.h"

#include <QKeyEvent>

#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQAccountField.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQPartnerOptions.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QCheckBox>

namespace {
using MasterCreditPage = CARPageMasterCredit;
// IDC_TOTAL has no column; LoadFields works it out. The fields marked VAL_READ are balances for
// showing, and the second debt limit is carried in a hidden field.
const ZQCtlDef kMasterCreditFields[] = {
    {MasterCreditPage::IDC_PRICELEVEL, CTL_FIXED, "PRICE_CLASS", 0, 0, 1, "PRICELEVEL", VAL_LEVEL,
     "SALEPRICE1|SALEPRICE2|SALEPRICE3|SALEPRICE4|SALEPRICE5|SALEPRICE6|SALEPRICE7|SALEPRICE8"},
    {MasterCreditPage::IDC_TAXTYPE, CTL_FIXED, "TAX_TYPE", 1, 0, 1, "TaxType", VAL_INDEX, "CB_TAXTYPE_1|CB_TAXTYPE_2|TAX_ZERO"},
    {MasterCreditPage::IDC_TAXRATE, CTL_NUMBER, "TAXRATE", 2, 0, 1, "DefaultTaxRate", VAL_NUMBER, "UNIT_PERCENT", DEC_AMOUNT},
    {MasterCreditPage::IDC_CONDPAY, CTL_LINK, "CONDITION_PAY", 3, 0, 1, "CondPayCode", VAL_TEXT},
    {MasterCreditPage::IDC_ACCOUNT, CTL_LINK, "Chart_Of_Account", 4, 0, 1, "AccountCode", VAL_UPPER},
    {MasterCreditPage::IDC_LAST_CONTACT, CTL_DATE, "Contact_Last_Date", 5, 0, 1, "LastContactDate", VAL_DATE},
    {MasterCreditPage::IDC_USEGROUP, CTL_CHECK, "Group_Money", 6, 0, 2, "UseGroupMoney", VAL_CHECK},
    {MasterCreditPage::IDC_CREDITGROUP, CTL_LINK, "CreditGroupCode", 7, 0, 1, "GroupCreditCode", VAL_TEXT},
    {MasterCreditPage::IDC_LIMIT, CTL_NUMBER, "APPROVE_CREDIT", 8, 0, 1, "DebtLimit1", VAL_NUMBER, nullptr, DEC_AMOUNT},
    {MasterCreditPage::IDC_OPEN, CTL_SHOW, "BILL_BALANCE", 9, 0, 1, "DebtLimitBal", VAL_READ, nullptr, DEC_AMOUNT},
    {MasterCreditPage::IDC_BILLDAYS, CTL_NUMBER, "CREDITDAY_BILL", 10, 0, 1, "BillCredit", VAL_NUMBER, "NUM_DAY", 0},
    {MasterCreditPage::IDC_TRANSPORTDAYS, CTL_NUMBER, "CREDITDAY_TRANSPORT", 11, 0, 1, "TransportCredit", VAL_NUMBER, "NUM_DAY", 0},
    {MasterCreditPage::IDC_WTAX, CTL_NUMBER, "ARDISC_CARD_SERVICE", 12, 0, 1, "DefaultWTaxCash", VAL_NUMBER, "UNIT_PERCENT", 2},
    {0, CTL_GROUP, "BALANCES", 0, 3, 1},
    {MasterCreditPage::IDC_CHQ_RETURN, CTL_SHOW, "VALUE_CHEQUE_RETURN", 1, 3, 1, "ChqReturn", VAL_READ, nullptr, DEC_AMOUNT},
    {MasterCreditPage::IDC_CHQ, CTL_SHOW, "VALUE_CHEQUE", 2, 3, 1, "ChqOnHand", VAL_READ, nullptr, DEC_AMOUNT},
    {MasterCreditPage::IDC_CREDIT_ON_HAND, CTL_SHOW, "CREDIT_ON_HAND_VALUE", 3, 3, 1, "CreditOnHand", VAL_READ, nullptr, DEC_AMOUNT},
    {MasterCreditPage::IDC_DEBT, CTL_SHOW, "DEBT_AR_AMOUNT", 4, 3, 1, "DebtAmount", VAL_READ, nullptr, DEC_AMOUNT},
    {MasterCreditPage::IDC_TOTAL, CTL_SHOW, "TOTAL_DEBT_AMOUNT", 5, 3, 1},
    {MasterCreditPage::IDC_EARNEST, CTL_SHOW, "EARNEST_AMT", 6, 3, 1, "EarnestAmount", VAL_READ, nullptr, DEC_AMOUNT},
    {MasterCreditPage::IDC_LIMIT2, CTL_HIDDEN, nullptr, 7, 3, 1, "DebtLimit2", VAL_NUMBER, nullptr, DEC_AMOUNT},
};

// The browse of a code field: a pick list of its table; the code picked goes
// into the field, which keeps the focus.
void setupTableBrowse(CBMergeEdit* field, QWidget* owner, const QString& table, const char* titleKey,
                      const std::vector<ZQPickColumn>& columns)
{
    // The handler outlives this call, so the table name and columns are captured by value. The
    // title key is captured as a bare pointer and must therefore be a string literal or live as
    // long.
    field->SetNotifyHandler([field, owner, table, titleKey, columns](CBMergeEdit*, int code) {
        if (code != FN_LOOKUP)
            return false;
        CQRowset rs(ZQApp().CompanyDataSource());
        // Without a pick the field keeps its text; the focus returns to it either way.
        if (ZQPickFromTable(owner, rs, table, titleKey, columns))
            field->SetData(rs.GetFieldValue(QStringLiteral("Code")).trimmed());
        field->setFocus();
        return true;
    });
}
} // namespace

CARPageMasterCredit::CARPageMasterCredit(QWidget* parent) : CZQMasterPage(IDD, kMasterCreditFields, parent)
{
    SetPageKeys(1, 3, IDC_TAXRATE, IDC_PRICELEVEL);
    ZQSetupAccountField(ZQField(*this, IDC_ACCOUNT), this);
    setupTableBrowse(ZQField(*this, IDC_CONDPAY), this, QStringLiteral("ZQConditPay"), "CONDPAY_LIST",
                     {{"Code", "CONDPAY_LIST_CODE", 100}, {"Name", "LIST_DETAIL", 150}});
    setupTableBrowse(ZQField(*this, IDC_CREDITGROUP), this, QStringLiteral("ZQArCreditGroup"), "CREDITGROUP_LIST",
                     {{"Code", "GROUPCODE", 100},
                      {"Name", "GROUP_NAME", 150},
                      {"StartDate", "DATESTART", 90},
                      {"Expire_Date", "EXPDATE", 90},
                      {"Amount", "SUM_AMOUNT2", 100}});
    // Leaving the credit line is where the open credit follows it; false is returned for each
    // code, since nothing is taken over here.
    ZQField(*this, IDC_LIMIT)->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code == FN_KILLFOCUS)
            CreditLineLeft();
        return false;
    });
    if (ZQPartnerOptions::Get().taxAndAmount)
        EnableControl(IDC_OPEN, false);
    // The check box is a plain widget without the notify handler of the edit fields, so its Enter
    // key is caught by an event filter.
    if (QWidget* box = GetDlgItem(IDC_USEGROUP))
        box->installEventFilter(this);
}

// Enter on the group check box goes on to the credit group only when the box is ticked. It is
// swallowed in both cases, while Ctrl+Enter passes to the base class.
bool CARPageMasterCredit::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched == GetDlgItem(IDC_USEGROUP)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ControlModifier)) {
            if (IsDlgButtonChecked(IDC_USEGROUP))
                GotoDlgCtrl(IDC_CREDITGROUP);
            return true;
        }
    }
    return CZQMasterPage::eventFilter(watched, e);
}

// Reads the fields as shown: a debt of 1000, credit on hand of 200 and cheques of 300 give 1500.
// Returned cheques and the earnest amount do not count. LoadFields adds up the same three columns,
// so a change to the sum belongs in both.
double CARPageMasterCredit::Total() const
{
    return ZQFieldNumber(*this, IDC_DEBT) + ZQFieldNumber(*this, IDC_CREDIT_ON_HAND) + ZQFieldNumber(*this, IDC_CHQ);
}

void CARPageMasterCredit::LoadFields(const CQRowset& rs)
{
    CZQMasterPage::LoadFields(rs);
    const int dec = ZQApp().AmountPoint;
    SetDlgItemText(IDC_TOTAL, MoneyType(rs.GetFieldValueDouble(QStringLiteral("DebtAmount"))
                                            + rs.GetFieldValueDouble(QStringLiteral("CreditOnHand"))
                                            + rs.GetFieldValueDouble(QStringLiteral("ChqOnHand")),
                                        dec));
    // Filling the field is no edit by the user; with the mark cleared, merely passing through the
    // credit line asks nothing.
    ZQField(*this, IDC_LIMIT)->SetChanged(false);
    m_recount = false;
    // Must be set before UpdateEnabling, which reads it.
    m_isNew = 0;
    // When the held amount cannot be read, it counts as 0 in the open credit.
    if (!ZQSideMoneyLines::CreditHeldOpen(ZQApp().CompanyDataSource(), rs.GetFieldValue(QStringLiteral("Code")), m_held))
        m_held = 0.0;
    UpdateEnabling(true);
}

void CARPageMasterCredit::ClearPage()
{
    CZQMasterPage::ClearPage();
    // The tax type list has three entries, so the company's default is held within positions 0 to
    // 2.
    ZQField(*this, IDC_TAXTYPE)->SetComboData(qBound(0, ZQApp().DefaultTaxType, 2));
    ZQField(*this, IDC_TAXRATE)->SetData(QString::asprintf("%0.2f", ZQApp().TaxRate));
    m_recount = false;
    m_isNew = 1;
    UpdateEnabling(false);
}

// On a new card the open credit simply repeats the credit line. On a stored card the user is asked
// first, and a No leaves the open credit as it stands while the typed limit stays in its field.
void CARPageMasterCredit::CreditLineLeft()
{
    CBMergeEdit* limit = ZQField(*this, IDC_LIMIT);
    if (m_isNew) {
        SetDlgItemText(IDC_OPEN, limit->GetData());
        return;
    }
    if (!limit->IsChanged())
        return;
    // Cleared before the question, because the message box takes the focus and leaving the field
    // again must not ask twice. After a No, the question returns only with the next edit.
    limit->SetChanged(false);
    if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("UPDATE_LIMIT")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The debt and what the cheques and slips hold of the credit, as the save recounts it.
    SetDlgItemText(IDC_OPEN, MoneyType(limit->GetDouble() - ZQFieldNumber(*this, IDC_DEBT) - m_held, ZQApp().AmountPoint));
    m_recount = true;
}

// The open field serves only as a test here: if it is 0 the result is 0, otherwise it is the full
// credit line and not the open figure.
double CARPageMasterCredit::NewCardOpenCredit() const
{
    return IsDoubleEqual(ZQFieldNumber(*this, IDC_OPEN), 0.0) ? 0.0 : ZQFieldNumber(*this, IDC_LIMIT);
}

// A stored card has its credit fields greyed when CreditCheckMode is 0; in other modes they stay
// as they were. After clearing, they follow the mode, unless taxAndAmount is set, in which case
// they are left alone. An early return leaves the tooltips unchanged as well.
void CARPageMasterCredit::UpdateEnabling(bool loading)
{
    const ZQPartnerOptions& o = ZQPartnerOptions::Get();
    const bool approval = ZQApp().CreditCheckMode != 0;
    bool enable;
    if (loading) {
        if (m_isNew)
            enable = true;
        else if (approval)
            return;
        else
            enable = false;
    } else {
        if (o.taxAndAmount)
            return;
        enable = approval;
    }
    EnableControl(IDC_LIMIT, enable);
    // With taxAndAmount the open credit stays disabled even where the limit may be edited, as the
    // constructor set it.
    EnableControl(IDC_OPEN, enable && !o.taxAndAmount);
    EnableControl(IDC_LIMIT2, enable);
    // A credit line greyed on a stored card says why: it is changed only
    // while the company's settings check the customers' credit.
    const QString why = enable ? QString() : ZQRes(QStringLiteral("CREDIT_LINE_NEEDS_CHECK"));
    // When the fields are enabled the text is empty, which removes a tooltip set earlier.
    for (int id : {int(IDC_LIMIT), int(IDC_OPEN), int(IDC_LIMIT2)})
        if (QWidget* w = GetDlgItem(id))
            w->setToolTip(why);
}
