/*
 * Edits the terms a supplier quoted: three texts and two day counts. The constructor builds the
 * fields from a table, OnInitDialog fills them from the members, and OnOK writes them back and
 * closes with IDOK. Cancelling leaves the members untouched.
 */
#include "CPODlgOtherDetailPriceCond.h"

#include "CBMergeEdit.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"

#include <QGridLayout>

namespace {
using OtherDetailPriceCondDlg = CPODlgOtherDetailPriceCond;
// The three texts span the full width in rows 0 to 2, the two day counts share row 3, and the
// constructor adds the buttons in row 4.
const ZQCtlDef kOtherDetailPriceCondFields[] = {
    {OtherDetailPriceCondDlg::IDC_REMARK, CTL_TEXT, "REMARK", 0, 0, 3},
    {OtherDetailPriceCondDlg::IDC_DISCOUNTCOND, CTL_TEXT, "DISCOUNT_CONDIT", 1, 0, 3},
    {OtherDetailPriceCondDlg::IDC_TRANSPORTCOND, CTL_TEXT, "TRANSPORT_CONDIT", 2, 0, 3},
    {OtherDetailPriceCondDlg::IDC_CREDITDAY, CTL_NUMBER, "CREDITDAY", 3, 0, 1, nullptr, VAL_NONE, nullptr, 0},
    {OtherDetailPriceCondDlg::IDC_TRANSPORTDAY, CTL_NUMBER, "TRANSPORT_DAY", 3, 2, 1, nullptr, VAL_NONE, nullptr, 0},
};
} // namespace

CPODlgOtherDetailPriceCond::CPODlgOtherDetailPriceCond(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("PRICE_CONDIT_DETAIL")));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kOtherDetailPriceCondFields, &DataSource());
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2), 4, 0, 1, 4);
}

bool CPODlgOtherDetailPriceCond::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    SetDlgItemText(IDC_REMARK, m_Remark);
    SetDlgItemText(IDC_DISCOUNTCOND, m_DiscountCondit);
    SetDlgItemText(IDC_TRANSPORTCOND, m_TransportCondit);
    // The members are whole days but are handed to the number fields as double, the type OnOK
    // converts back from.
    ZQField(*this, IDC_CREDITDAY)->SetData(double(m_CreditDay));
    ZQField(*this, IDC_TRANSPORTDAY)->SetData(double(m_TransportDay));
    return true;
}

void CPODlgOtherDetailPriceCond::OnOK()
{
    m_Remark = GetDlgItemText(IDC_REMARK);
    m_DiscountCondit = GetDlgItemText(IDC_DISCOUNTCOND);
    m_TransportCondit = GetDlgItemText(IDC_TRANSPORTCOND);
    // The conversion drops any fraction, so 30.9 would be stored as 30 days.
    m_CreditDay = int(ZQFieldNumber(*this, IDC_CREDITDAY));
    m_TransportDay = int(ZQFieldNumber(*this, IDC_TRANSPORTDAY));
    EndDialog(IDOK_CODE);
}
