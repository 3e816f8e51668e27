/*
 * Declares the supplier's detail fields in a table for the base page and adds the behaviour
 * special to three of them: the limit on the tax branch number, the lookup of user groups and the
 * zero that the description group starts from. The lookup runs from the field's notification
 * through PickUserGroups, which writes the chosen codes back into the same field.
 */
#include "CAPPageMasterDetail.h"

#include "CBMergeEdit.h"
#include "ZQDataAccess.h"
#include "ZQPrintVariables.h"

namespace {
using SupplierDetailPage = CAPPageMasterDetail;
// PersonType is kept as an index into the choices parted by |, so changing their order would
// change the meaning of suppliers already saved.
const ZQCtlDef kSupplierDetailFields[] = {
    {SupplierDetailPage::IDC_TAXNO, CTL_TEXT, "TAX_PERSON", 0, 0, 1, "TaxNo", VAL_TEXT},
    {SupplierDetailPage::IDC_PERSON_TYPE, CTL_FIXED, "PERSON_TYPE", 0, 2, 1, "PersonType", VAL_INDEX, "NORMALPERSOR|JURISTIC_PERSON"},
    // The supplier's office its withholding-tax certificates name beside its
    // tax id: empty when not given, 00000 its head office, else its branch.
    {SupplierDetailPage::IDC_TAXBRANCH, CTL_TEXT, "TAX_BRANCH_NO", 1, 0, 1, "TaxBranchNo", VAL_TEXT},
    {SupplierDetailPage::IDC_IDCARD, CTL_TEXT, "IDENTITY_CARDNO", 2, 0, 1, "IDCardNo", VAL_TEXT},
    {SupplierDetailPage::IDC_USERGROUP, CTL_LINK, "GROUP_ACC", 2, 2, 1, "UserGroup", VAL_TEXT},
    {SupplierDetailPage::IDC_TEL, CTL_TEXT, "Tel", 3, 0, 1, "Telephone", VAL_TEXT},
    {SupplierDetailPage::IDC_FAX, CTL_TEXT, "FAXX", 3, 2, 1, "Fax", VAL_TEXT},
    {SupplierDetailPage::IDC_DESCGROUP, CTL_NUMBER, "ITEMDESC_GROUP", 4, 0, 1, "ItemDescGroup", VAL_TEXT, nullptr, 0},
    {SupplierDetailPage::IDC_LEADTIME, CTL_TEXT, "CREDITDATE", 4, 2, 1, "LeadTime", VAL_TEXT, "NUM_DAY"},
    {SupplierDetailPage::IDC_EMAIL, CTL_TEXT, "EMAIL", 5, 0, 3, "EmailAddress", VAL_TEXT},
    {SupplierDetailPage::IDC_TRANSPORT, CTL_MULTI, "TransportRemark", 6, 0, 3, "TransportRemark", VAL_TEXT},
    {SupplierDetailPage::IDC_STATEMENT, CTL_MULTI, "Statement_Bill", 7, 0, 3, "StatementRemark", VAL_TEXT},
    {SupplierDetailPage::IDC_PAYMENT, CTL_MULTI, "Payment_Remark", 8, 0, 3, "PaymentRemark", VAL_TEXT},
};
} // namespace

CAPPageMasterDetail::CAPPageMasterDetail(QWidget* parent) : CZQMasterPage(IDD, kSupplierDetailFields, parent)
{
    // The payment terms take Enter as a new line: Ctrl+Enter goes on to the credit page.
    SetPageKeys(0, 1, IDC_PAYMENT, IDC_TAXNO, true);
    ZQLimitToTaxBranchNo(ZQField(*this, IDC_TAXBRANCH)->lineEdit());
    // True tells the field that the notification was dealt with, and it is returned even when the
    // picker is cancelled; other codes are left to the field.
    ZQField(*this, IDC_USERGROUP)->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code != FN_LOOKUP)
            return false;
        PickUserGroups();
        return true;
    });
}

void CAPPageMasterDetail::ClearPage()
{
    CZQMasterPage::ClearPage();
    // Follows the base clear, which would otherwise remove the 0.
    ZQField(*this, IDC_DESCGROUP)->SetData(QStringLiteral("0"));
}

bool CAPPageMasterDetail::PickUserGroups()
{
    QString codes;
    // The codes are collected in a local string, so cancelling the picker leaves the field's
    // present groups untouched.
    if (!ZQPickCodes(this, DataSource(), QStringLiteral("ZQUserGroup"), "GROUP_ACC", "ITEMNAME", 400, codes))
        return false;
    ZQField(*this, IDC_USERGROUP)->SetData(codes);
    return true;
}
