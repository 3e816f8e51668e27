/*
 * Edits the codes, comment and amounts of one automatic purchase order line. Two tables drive it:
 * one lays out the fields, the other ties each code field to the member that holds it.
 * OnInitDialog loads the fields by walking the second table and OnOK stores them by walking it
 * again, so the members change only when the dialog is accepted.
 */
#include "CPODlgOtherDetailPOProcess.h"

#include "CBMergeEdit.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"

#include <QGridLayout>

namespace {
using OtherDetailPOProcessDlg = CPODlgOtherDetailPOProcess;
// Rows 0 to 3 are used here and the buttons sit in row 4, set in the constructor.
const ZQCtlDef kOtherDetailPOProcessFields[] = {
    {OtherDetailPOProcessDlg::IDC_PROJECT, CTL_TABLE, "PROJECTCODE", 0, 0, 1, nullptr, VAL_NONE, "ZQProject"},
    {OtherDetailPOProcessDlg::IDC_ALLOCATE, CTL_TABLE, "ALLOCATECODE", 0, 2, 1, nullptr, VAL_NONE, "ZQAllocate"},
    {OtherDetailPOProcessDlg::IDC_WAREHOUSE, CTL_TABLE, "WAREHOUSE_ITEM", 1, 0, 1, nullptr, VAL_NONE, "ZQWarehouse"},
    {OtherDetailPOProcessDlg::IDC_SHELF, CTL_TABLE, "SHELF", 1, 2, 1, nullptr, VAL_NONE, "ZQShelf"},
    {OtherDetailPOProcessDlg::IDC_COMMENT, CTL_TEXT, "COMMENT", 2, 0, 3},
    {OtherDetailPOProcessDlg::IDC_NETAMOUNT, CTL_NUMBER, "NET_AMOUNT", 3, 0, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
    {OtherDetailPOProcessDlg::IDC_HOMEAMOUNT, CTL_NUMBER, "TOTAL_BATHNET", 3, 2, 1, nullptr, VAL_NONE, nullptr, DEC_AMOUNT},
};
// The pointer to member lets one loop reach different strings of the dialog through this->*member.
struct Code {
    int id;
    QString OtherDetailPOProcessDlg::*member;
};
// A code field added to the layout table needs an entry here as well; without it the field is
// shown but neither loaded nor saved.
const Code kCodes[] = {{OtherDetailPOProcessDlg::IDC_PROJECT, &OtherDetailPOProcessDlg::m_ProjectCode},
                       {OtherDetailPOProcessDlg::IDC_ALLOCATE, &OtherDetailPOProcessDlg::m_AllocateCode},
                       {OtherDetailPOProcessDlg::IDC_WAREHOUSE, &OtherDetailPOProcessDlg::m_WHCode},
                       {OtherDetailPOProcessDlg::IDC_SHELF, &OtherDetailPOProcessDlg::m_ShelfCode}};
} // namespace

CPODlgOtherDetailPOProcess::CPODlgOtherDetailPOProcess(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("DETAIL_OTHER")));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kOtherDetailPOProcessFields, &DataSource());
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2), 4, 0, 1, 4);
}

bool CPODlgOtherDetailPOProcess::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    // These are list fields, so the code is set and read as combo data and not as the window text,
    // unlike the comment.
    for (const Code& c : kCodes)
        ZQField(*this, c.id)->SetComboData(this->*c.member);
    SetDlgItemText(IDC_COMMENT, m_Comment);
    ZQField(*this, IDC_NETAMOUNT)->SetData(m_NetAmount);
    ZQField(*this, IDC_HOMEAMOUNT)->SetData(m_HomeAmount);
    return true;
}

void CPODlgOtherDetailPOProcess::OnOK()
{
    for (const Code& c : kCodes)
        this->*c.member = ZQField(*this, c.id)->GetComboData();
    m_Comment = GetDlgItemText(IDC_COMMENT);
    // Both amounts are taken as entered; neither is recalculated from the other here.
    m_NetAmount = ZQFieldNumber(*this, IDC_NETAMOUNT);
    m_HomeAmount = ZQFieldNumber(*this, IDC_HOMEAMOUNT);
    EndDialog(IDOK_CODE);
}
