/*
 * Declares the supplier's credit fields in one table that the base page builds its controls from,
 * and adds what the table can't express: the page keys, the account lookup and the starting tax
 * rate.
 */
#include "CAPPageMasterCredit.h"

#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQAccountField.h"

namespace {
using SupplierCreditPage = CAPPageMasterCredit;
// Each entry ties a control to its caption, its place and its database field. Terms start at grid
// column 0 and balances at column 2, so both blocks count their rows from 0. The balances pair
// CTL_SHOW with VAL_READ, which keeps them for display.
const ZQCtlDef kSupplierCreditFields[] = {
    {0, CTL_GROUP, "CREDIT_TERMS", 0, 0, 1},
    {SupplierCreditPage::IDC_LAST_CONTACT, CTL_DATE, "Contact_Last_Date", 1, 0, 1, "LastContactDate", VAL_DATE},
    {SupplierCreditPage::IDC_LAST_PAY, CTL_DATE, "LAST_PAY_DATE", 2, 0, 1, "LastPayDate", VAL_DATE},
    {SupplierCreditPage::IDC_DETAIL_DISC, CTL_TEXT, "DISCOUNT_GOODS", 3, 0, 1, "DetailDiscount", VAL_TEXT},
    {SupplierCreditPage::IDC_BILL_DISC, CTL_TEXT, "DISCOUNT_BILL", 4, 0, 1, "Discount", VAL_TEXT},
    {SupplierCreditPage::IDC_CASH_DISC, CTL_TEXT, "SPEC_DISCOUNT", 5, 0, 1, "CASHDISCOUNT", VAL_TEXT},
    {SupplierCreditPage::IDC_ACCOUNT, CTL_LINK, "Chart_Of_Account", 6, 0, 1, "AccountCode", VAL_UPPER},
    {SupplierCreditPage::IDC_WTAX, CTL_NUMBER, "APDISC_CARD_SERVICE", 7, 0, 1, "DefaultWTaxCash", VAL_NUMBER, "UNIT_PERCENT", 2},
    {SupplierCreditPage::IDC_CREDIT_DAY, CTL_NUMBER, "CONDITION_PAY", 8, 0, 1, "CreditDay", VAL_NUMBER, "TO_DAY", 0},
    {SupplierCreditPage::IDC_LIMIT, CTL_NUMBER, "DEBT_LIMIT", 9, 0, 1, "DebtLimit", VAL_NUMBER, nullptr, DEC_AMOUNT},
    {SupplierCreditPage::IDC_TAXRATE, CTL_NUMBER, "GL_TAXRATE", 10, 0, 1, "DefaultTaxRate", VAL_NUMBER, "UNIT_PERCENT", DEC_AMOUNT},
    {0, CTL_GROUP, "BALANCES", 0, 2, 1},
    {SupplierCreditPage::IDC_CHQ, CTL_SHOW, "VALUE_CHEQUE", 1, 2, 1, "ChqOnHand", VAL_READ, nullptr, DEC_AMOUNT},
    {SupplierCreditPage::IDC_CHQ_RETURN, CTL_SHOW, "CHQ_CANCELAMOUNT", 2, 2, 1, "ChqReturn", VAL_READ, nullptr, DEC_AMOUNT},
    {SupplierCreditPage::IDC_DEBT, CTL_SHOW, "VALUE_AP_PAY", 3, 2, 1, "DebtAmount", VAL_READ, nullptr, DEC_AMOUNT},
    {SupplierCreditPage::IDC_EARNEST, CTL_SHOW, "EARNEST_AMT", 4, 2, 1, "EarnestAmount", VAL_READ, nullptr, DEC_AMOUNT},
};
} // namespace

CAPPageMasterCredit::CAPPageMasterCredit(QWidget* parent) : CZQMasterPage(IDD, kSupplierCreditFields, parent)
{
    // The two control ids are the last and the first input of the table above; they have to follow
    // when the inputs are reordered.
    SetPageKeys(0, 2, IDC_TAXRATE, IDC_LAST_CONTACT);
    ZQSetupAccountField(ZQField(*this, IDC_ACCOUNT), this);
}

void CAPPageMasterCredit::ClearPage()
{
    CZQMasterPage::ClearPage();
    // Set after the base class has cleared the page, otherwise the default would be wiped again.
    // The company's rate is written with two decimals, so a rate of 7 appears as 7.00.
    ZQField(*this, IDC_TAXRATE)->SetData(QString::asprintf("%0.2f", ZQApp().TaxRate));
}
