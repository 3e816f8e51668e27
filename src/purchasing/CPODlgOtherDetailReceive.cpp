/*
 * Adds a receive status to the buying line dialog it derives from, placing one more field in the
 * base's layout and loading and storing it around the base's own OnInitDialog and OnOK.
 */
#include "CPODlgOtherDetailReceive.h"

#include "CBMergeEdit.h"
#include "ZQMasterFields.h"

#include <QGridLayout>

namespace {

// The position in this list is the stored status, so reordering entries would change the meaning
// of saved values.
const ZQCtlDef kStatus[] = {{CPODlgOtherDetailReceive::IDC_STATUS_RECEIVE, CTL_FIXED, "STATUS_RECEIVE", 0, 2, 1, nullptr,
                             VAL_NONE,
                             "STATUS_RECEIVE1|STATUS_RECEIVE2|ADDITION|STATUS_RECEIVE4|STATUS_RECEIVE5|STATUS_RECEIVE6|"
                             "STATUS_RECEIVE7"}};

} // namespace

CPODlgOtherDetailReceive::CPODlgOtherDetailReceive(QWidget* parent) : CBILLDlgLineOther(BuyingLine, IDD, parent)
{
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        ZQBuildFields(*this, this, grid, kStatus, &DataSource());
}

bool CPODlgOtherDetailReceive::OnInitDialog()
{
    CBILLDlgLineOther::OnInitDialog();
    // Clamped to the seven entries: -1 selects entry 0 and 9 selects entry 6.
    ZQField(*this, IDC_STATUS_RECEIVE)->SetComboData(qBound(0, m_StatusReceive, 6));
    return true;
}

void CPODlgOtherDetailReceive::OnOK()
{
    // Stored before the base's OnOK; a negative index, meaning no selection, becomes 0.
    m_StatusReceive = qMax(0, ZQField(*this, IDC_STATUS_RECEIVE)->GetComboIndex());
    CBILLDlgLineOther::OnOK();
}
