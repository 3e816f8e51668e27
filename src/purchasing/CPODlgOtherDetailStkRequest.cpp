#include "CPODlgOtherDetailStkRequest.h"

#include "CBMergeEdit.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"

#include <QGridLayout>

namespace {
using D = CPODlgOtherDetailStkRequest;
const ZQCtlDef kFields[] = {
    {D::IDC_PROJECT, CTL_TABLE, "PROJECTCODE", 0, 0, 1, nullptr, VAL_NONE, "ZQProject"},
    {D::IDC_ALLOCATE, CTL_TABLE, "ALLOCATECODE", 0, 2, 1, nullptr, VAL_NONE, "ZQAllocate"},
    {D::IDC_DEPART, CTL_TABLE, "DEPART", 1, 0, 1, nullptr, VAL_NONE, "ZQDepartment"},
    {D::IDC_COLOR, CTL_TABLE, "COLORCODE", 1, 2, 1, nullptr, VAL_NONE, "ZQItemColor"},
    {D::IDC_SIZE, CTL_TABLE, "ITEMSIZE_CODE", 2, 0, 1, nullptr, VAL_NONE, "ZQItemSize"},
    {D::IDC_STYLE, CTL_TABLE, "MYCLASS_CODE", 2, 2, 1, nullptr, VAL_NONE, "ZQItemStyle"},
    {D::IDC_COMMENT, CTL_TEXT, "COMMENT", 3, 0, 3},
};
struct Code {
    int id;
    QString D::*member;
};
const Code kCodes[] = {{D::IDC_PROJECT, &D::m_ProjectCode}, {D::IDC_ALLOCATE, &D::m_AllocateCode},
                       {D::IDC_DEPART, &D::m_DepartCode},   {D::IDC_COLOR, &D::m_ColorCode},
                       {D::IDC_SIZE, &D::m_SizeCode},       {D::IDC_STYLE, &D::m_StyleCode}};
} // namespace

CPODlgOtherDetailStkRequest::CPODlgOtherDetailStkRequest(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kFields, &DataSource());
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2), 4, 0, 1, 4);
}

bool CPODlgOtherDetailStkRequest::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(m_ItemCode + QStringLiteral(" / ") + GetItemName(m_ItemCode));
    for (const Code& c : kCodes)
        ZQField(*this, c.id)->SetComboData(this->*c.member);
    SetDlgItemText(IDC_COMMENT, m_Comment);
    return true;
}

void CPODlgOtherDetailStkRequest::OnOK()
{
    for (const Code& c : kCodes)
        this->*c.member = ZQField(*this, c.id)->GetComboData();
    m_Comment = GetDlgItemText(IDC_COMMENT);
    EndDialog(IDOK_CODE);
}
