/*
 * Shows the details of an order that lie outside its main form and hands them back through public
 * members. The caller sets the members before the dialog opens, OnInitDialog copies them into the
 * fields, and OnOK copies the fields back before closing with IDOK_CODE. No other method here
 * writes the members, so a dialog left without OnOK keeps what the caller gave.
 */
#include "CBILLDlgSaleOrderOther.h"

#include "CBMergeEdit.h"
#include "ZQMasterFields.h"
#include "ZQSql.h"
#include "ZQTexts.h"

#include <QGridLayout>

namespace {
using SaleOrderOtherDlg = CBILLDlgSaleOrderOther;
const ZQCtlDef kSaleOrderOtherFields[] = {
    {SaleOrderOtherDlg::IDC_RECEIVER, CTL_TEXT, "OWN_RECEIVE", 0, 0, 1},
    {SaleOrderOtherDlg::IDC_CARLICENSE, CTL_TEXT, "CAR_LICENSE", 0, 2, 1},
    {SaleOrderOtherDlg::IDC_DELIVERY, CTL_TEXT, "DELIVERY_ADDR", 1, 0, 3},
    {SaleOrderOtherDlg::IDC_TIME, CTL_TEXT, "TIME_TRANSPORT", 2, 0, 1},
    {SaleOrderOtherDlg::IDC_REFORDER, CTL_TEXT, "REF_PONO", 2, 2, 1},
    {SaleOrderOtherDlg::IDC_PROJECT, CTL_TABLE, "PROJECTCODE", 3, 0, 1, nullptr, VAL_NONE, "ZQProject"},
    {SaleOrderOtherDlg::IDC_ALLOCATE, CTL_TABLE, "ALLOCATECODE", 3, 2, 1, nullptr, VAL_NONE, "ZQAllocate"},
    {SaleOrderOtherDlg::IDC_BILLGROUP, CTL_TEXT, "BILLGROUP", 4, 0, 1},
    {SaleOrderOtherDlg::IDC_REMARK, CTL_TEXT, "REMARK", 5, 0, 3},
};
struct Text {
    int id;
    QString SaleOrderOtherDlg::*member;
};
// Pairs each plain text field with its member, so that OnInitDialog and OnOK walk one table in
// opposite directions and a field added here is both shown and read back. Delivery address,
// project and allocation stay out because they go through SetComboData and GetComboData.
const Text kTexts[] = {{SaleOrderOtherDlg::IDC_RECEIVER, &SaleOrderOtherDlg::m_OwnReceive}, {SaleOrderOtherDlg::IDC_CARLICENSE, &SaleOrderOtherDlg::m_CarLicense},
                       {SaleOrderOtherDlg::IDC_REMARK, &SaleOrderOtherDlg::m_Remark},       {SaleOrderOtherDlg::IDC_BILLGROUP, &SaleOrderOtherDlg::m_BillGroup},
                       {SaleOrderOtherDlg::IDC_TIME, &SaleOrderOtherDlg::m_TimeTransport},  {SaleOrderOtherDlg::IDC_REFORDER, &SaleOrderOtherDlg::m_RefDocNo}};
} // namespace

CBILLDlgSaleOrderOther::CBILLDlgSaleOrderOther(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("SALE_ORDER_OTHER")));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kSaleOrderOtherFields, &DataSource());
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2), 6, 0, 1, 4);
    // The filter is built anew at each drop-down from the customer code held at that moment. It
    // cannot be fixed here, since m_ArCode is still empty while the constructor runs.
    ZQField(*this, IDC_DELIVERY)->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_DROPDOWN)
            f->SetComboFilter(QStringLiteral(" ArCode = %1").arg(ZQQuote(m_ArCode)));
        return false;
    });
}

bool CBILLDlgSaleOrderOther::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    CBMergeEdit* delivery = ZQField(*this, IDC_DELIVERY);
    delivery->InitialComboTable(0, &DataSource(), QStringLiteral("SELECT Code,Address FROM ZQDeliveryAddr"),
                                QStringLiteral("Code,Code,80^Address,Address,250"));
    delivery->SetComboFilter(QStringLiteral(" ArCode = %1").arg(ZQQuote(m_ArCode)));
    delivery->SetComboData(m_DeliveryAddr);
    for (const Text& t : kTexts)
        SetDlgItemText(t.id, this->*t.member);
    ZQField(*this, IDC_PROJECT)->SetComboData(m_ProjectCode);
    ZQField(*this, IDC_ALLOCATE)->SetComboData(m_AllocateCode);
    return true;
}

void CBILLDlgSaleOrderOther::OnOK()
{
    for (const Text& t : kTexts)
        this->*t.member = GetDlgItemText(t.id);
    m_DeliveryAddr = ZQField(*this, IDC_DELIVERY)->GetComboData();
    m_ProjectCode = ZQField(*this, IDC_PROJECT)->GetComboData();
    m_AllocateCode = ZQField(*this, IDC_ALLOCATE)->GetComboData();
    EndDialog(IDOK_CODE);
}
