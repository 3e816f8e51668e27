/*
 * Fits the stock-effect list of the base line dialog to goods that stay where they are: two
 * choices, with the value converted on the way in and again after the base's OnOK.
 */
#include "CPODlgOtherDetailStkReturn.h"

#include "CBMergeEdit.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"

bool CPODlgOtherDetailStkReturn::OnInitDialog()
{
    CBILLDlgLineOther::OnInitDialog();
    if (CostOnly) {
        CBMergeEdit* effect = ZQField(*this, IDC_RESULTSTOCK);
        effect->InitialCombo(0, {ZQRes(QStringLiteral("UPDATE_COST")), ZQRes(QStringLiteral("NOT_UPDATE"))},
                             QStringLiteral("Description,X,150"));
        // Stored values count from 1 and list rows from 0: 2 selects row 1, and an unset 0 falls
        // back to row 0.
        effect->SetComboData(qMax(0, m_ResultStock - 1));
    }
    return true;
}

void CPODlgOtherDetailStkReturn::OnOK()
{
    // The base reads the row chosen; with the short list it counts from "cost only".
    const bool costOnly = CostOnly;
    const int chosen = qMax(0, ZQField(*this, IDC_RESULTSTOCK)->GetComboIndex());
    CBILLDlgLineOther::OnOK();
    if (costOnly)
        m_ResultStock = qBound(1, chosen + 1, 2);
}
