/*
 * Asks for a hold number, proposing one if none was passed, and closes once the number is empty or
 * not yet used for this document.
 */
#include "CBILLDlgHoldBillNo.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>

namespace {
const ZQCtlDef kHoldBillNoFields[] = {{CBILLDlgHoldBillNo::IDC_HOLDNO, CTL_TEXT, "HOLDBILL_INPUT", 0, 0, 1}};
}

CBILLDlgHoldBillNo::CBILLDlgHoldBillNo(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("HOLDBILL_CAPTION")));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kHoldBillNoFields, nullptr);
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, 2), 1, 0, 1, 2);
}

bool CBILLDlgHoldBillNo::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    // User "U1" and document "SO100" give "U1-SO100". A number passed in is shown unchanged.
    SetDlgItemText(IDC_HOLDNO, m_HoldBillNo.isEmpty()
                                   ? QStringLiteral("%1-%2").arg(ZQApp().UserCode.trimmed(), m_DocNo.trimmed())
                                   : m_HoldBillNo);
    return true;
}

void CBILLDlgHoldBillNo::OnOK()
{
    // The member is updated before the check, so after a refusal it already holds the rejected
    // text; rely on it only after IDOK_CODE.
    m_HoldBillNo = GetDlgItemText(IDC_HOLDNO).trimmed();
    if (!m_HoldBillNo.isEmpty()) {
        CQRowset rs(DataSource());
        // Both columns must match, so the same hold number may be used for different documents.
        rs.Open(QStringLiteral("SELECT DocNo FROM ZQRecurTemp WHERE RecurName = ? AND DocNo = ?"), {m_HoldBillNo, m_DocNo});
        if (!rs.IsEOF()) {
            AfxMessageBox(ZQRes(QStringLiteral("HOLDBILL_DUPLICATE")), MB_ICONEXCLAMATION);
            return;
        }
    }
    EndDialog(IDOK_CODE);
}
