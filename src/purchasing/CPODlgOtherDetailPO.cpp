/*
 * Edits the remark, document group and order-to code of a purchase order. OnInitDialog copies the
 * members into the fields, and OnOK copies them back before closing, so cancelling leaves the
 * members as the form set them. OnKillFocusOrderTo looks the code up in ZQAP and either shows the
 * name or refuses the code; it runs when the field is left, when a code is picked and when the
 * dialog opens with a code.
 */
#include "CPODlgOtherDetailPO.h"

#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>

namespace {
using OtherDetailPODlg = CPODlgOtherDetailPO;
// The fields take grid rows 0 to 2; the constructor puts the buttons in row 3, which must move if
// a row is added.
const ZQCtlDef kOtherDetailPOFields[] = {
    {OtherDetailPODlg::IDC_REMARK, CTL_TEXT, "REMARK", 0, 0, 3},
    {OtherDetailPODlg::IDC_BILLGROUP, CTL_TEXT, "DOCGROUP", 1, 0, 1},
    {OtherDetailPODlg::IDC_ORDERTO, CTL_TEXT, "ORDER_TO", 2, 0, 1},
    {OtherDetailPODlg::IDC_ORDERTONAME, CTL_SHOW, nullptr, 2, 2, 1},
};
} // namespace

CPODlgOtherDetailPO::CPODlgOtherDetailPO(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("PO_OTHER_DETAIL")));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kOtherDetailPOFields, &DataSource());
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2), 3, 0, 1, 4);
    CBMergeEdit* orderTo = ZQField(*this, IDC_ORDERTO);
    orderTo->InitialLink(1118, &DataSource(), QStringLiteral("ZQAP"), QStringLiteral("Code"), QStringLiteral("Name1"));
    // Leaving the field triggers a lookup only if its text changed, but a pick from the linked
    // list always does.
    orderTo->SetNotifyHandler([this](CBMergeEdit* f, int code) {
        if (code == FN_KILLFOCUS && f->IsChanged())
            OnKillFocusOrderTo();
        else if (code == FN_LINK_PICKED)
            OnKillFocusOrderTo();
        return false;
    });
}

bool CPODlgOtherDetailPO::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    SetDlgItemText(IDC_REMARK, m_Remark);
    SetDlgItemText(IDC_BILLGROUP, m_BillGroup);
    SetDlgItemText(IDC_ORDERTO, m_OrderToCode);
    // Setting the text does not show the name by itself, so a code already stored is looked up
    // here, and an unknown one is refused at opening.
    if (!m_OrderToCode.trimmed().isEmpty())
        OnKillFocusOrderTo();
    return true;
}

void CPODlgOtherDetailPO::OnKillFocusOrderTo()
{
    const QString code = GetDlgItemText(IDC_ORDERTO).trimmed();
    if (code.isEmpty()) {
        SetDlgItemText(IDC_ORDERTONAME, QString());
        return;
    }
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT Name1, Name2 FROM ZQAP WHERE Code = ?"), {code}) && !rs.IsEOF()) {
        SetDlgItemText(IDC_ORDERTONAME, ZQMasterName(ZQNameKind::Supplier, rs));
        return;
    }
    // Reached when the query fails or finds no supplier; the old name is cleared before the
    // message so that it is not seen beside the refused code.
    SetDlgItemText(IDC_ORDERTONAME, QString());
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("SET_APCODE_WRONG")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
    SetDlgItemText(IDC_ORDERTO, QString());
    GotoDlgCtrl(IDC_ORDERTO);
}

void CPODlgOtherDetailPO::OnOK()
{
    m_Remark = GetDlgItemText(IDC_REMARK);
    m_BillGroup = GetDlgItemText(IDC_BILLGROUP);
    m_OrderToCode = GetDlgItemText(IDC_ORDERTO).trimmed();
    EndDialog(IDOK_CODE);
}
