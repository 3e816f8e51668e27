/*
 * Edits the codes and comment of one purchase requisition line. One table lays out the fields and
 * a second pairs each code field with its member, so that OnInitDialog and OnOK can load and store
 * the codes with the same loop. The members are written only on OK, and m_ItemCode is read just
 * for the title.
 */
#include "CPODlgOtherDetailStkRequest.h"

#include "CBMergeEdit.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"

#include <QGridLayout>

namespace {
using OtherDetailStkRequestDlg = CPODlgOtherDetailStkRequest;
// The last argument of each list field names the master table its codes come from. Rows 0 to 3 are
// used, and the buttons follow in row 4.
const ZQCtlDef kOtherDetailStkRequestFields[] = {
    {OtherDetailStkRequestDlg::IDC_PROJECT, CTL_TABLE, "PROJECTCODE", 0, 0, 1, nullptr, VAL_NONE, "ZQProject"},
    {OtherDetailStkRequestDlg::IDC_ALLOCATE, CTL_TABLE, "ALLOCATECODE", 0, 2, 1, nullptr, VAL_NONE, "ZQAllocate"},
    {OtherDetailStkRequestDlg::IDC_DEPART, CTL_TABLE, "DEPART", 1, 0, 1, nullptr, VAL_NONE, "ZQDepartment"},
    {OtherDetailStkRequestDlg::IDC_COLOR, CTL_TABLE, "COLORCODE", 1, 2, 1, nullptr, VAL_NONE, "ZQItemColor"},
    {OtherDetailStkRequestDlg::IDC_SIZE, CTL_TABLE, "ITEMSIZE_CODE", 2, 0, 1, nullptr, VAL_NONE, "ZQItemSize"},
    {OtherDetailStkRequestDlg::IDC_STYLE, CTL_TABLE, "MYCLASS_CODE", 2, 2, 1, nullptr, VAL_NONE, "ZQItemStyle"},
    {OtherDetailStkRequestDlg::IDC_COMMENT, CTL_TEXT, "COMMENT", 3, 0, 3},
};
// Pairs a control id with a pointer to the dialog's string member, so one loop can serve all six
// codes.
struct Code {
    int id;
    QString OtherDetailStkRequestDlg::*member;
};
// Must stay in step with the list fields above: a code missing here would be shown but not loaded
// or saved.
const Code kCodes[] = {{OtherDetailStkRequestDlg::IDC_PROJECT, &OtherDetailStkRequestDlg::m_ProjectCode}, {OtherDetailStkRequestDlg::IDC_ALLOCATE, &OtherDetailStkRequestDlg::m_AllocateCode},
                       {OtherDetailStkRequestDlg::IDC_DEPART, &OtherDetailStkRequestDlg::m_DepartCode},   {OtherDetailStkRequestDlg::IDC_COLOR, &OtherDetailStkRequestDlg::m_ColorCode},
                       {OtherDetailStkRequestDlg::IDC_SIZE, &OtherDetailStkRequestDlg::m_SizeCode},       {OtherDetailStkRequestDlg::IDC_STYLE, &OtherDetailStkRequestDlg::m_StyleCode}};
} // namespace

CPODlgOtherDetailStkRequest::CPODlgOtherDetailStkRequest(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kOtherDetailStkRequestFields, &DataSource());
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2), 4, 0, 1, 4);
}

bool CPODlgOtherDetailStkRequest::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    // The title is set here and not in the constructor because the caller fills m_ItemCode after
    // constructing the dialog.
    setWindowTitle(m_ItemCode + QStringLiteral(" / ") + GetItemName(m_ItemCode));
    for (const Code& c : kCodes)
        ZQField(*this, c.id)->SetComboData(this->*c.member);
    SetDlgItemText(IDC_COMMENT, m_Comment);
    return true;
}

void CPODlgOtherDetailStkRequest::OnOK()
{
    // Combo data carries the code itself; the comment is plain text and is read separately.
    for (const Code& c : kCodes)
        this->*c.member = ZQField(*this, c.id)->GetComboData();
    m_Comment = GetDlgItemText(IDC_COMMENT);
    EndDialog(IDOK_CODE);
}
