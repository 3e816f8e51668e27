/*
 * Lists the current user's held bills with tick boxes and deletes the ticked ones. Each bill has
 * its own transaction, so one failure leaves the other deletions in place. The dialog closes only
 * when every ticked bill was deleted.
 */
#include "CBILLDlgCancelHoldBill.h"

#include "CBILLDlgCommon.h"
#include "CBILLDlgHeldBills.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QTreeWidget>
#include <QVBoxLayout>

CBILLDlgCancelHoldBill::CBILLDlgCancelHoldBill(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("HOLDBILL_CANCEL")));
    resize(560, 420);
    auto* top = new QVBoxLayout(this);
    // Created without columns, since ZQHeldBillColumns sets them up. OnOK relies on the hold
    // number being in column 1 and the document number in column 2.
    m_list = ZQSalesCheckList(this, IDC_LIST, {});
    ZQHeldBillColumns(m_list, 25);
    top->addWidget(m_list, 1);
    top->addLayout(ZQDialogButtons(*this, IDC_OK, 2));
}

bool CBILLDlgCancelHoldBill::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    ZQFillHeldBills(DataSource(), m_list, ZQApp().UserCode);
    return true;
}

void CBILLDlgCancelHoldBill::OnOK()
{
    if (AfxMessageBox(ZQRes(QStringLiteral("HOLDBILL_CANCEL_ASK")), MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    CQDataSource& ds = DataSource();
    const QString user = ZQApp().UserCode;
    int ticked = 0;
    QStringList failed;
    for (int r = 0; r < m_list->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = m_list->topLevelItem(r);
        if (row->checkState(0) != Qt::Checked)
            continue;
        ++ticked;
        const QString holdNo = row->text(1), docNo = row->text(2);
        // The header and its lines go together, and only the user's own bill.
        CQTransaction trans(ds);
        bool ok = trans.StartTransaction() != 0;
        // Exactly one header must go. This statement alone tests the creator, so it has to succeed
        // before the lines are touched.
        ok = ok && trans.Execute(QStringLiteral("DELETE FROM ZQRecurTemp WHERE DocNo = ? AND RecurName = ? AND MyType = 0 "
                                                "AND CreatorCode = ?"),
                                 {docNo, holdNo, user}) == 1;
        // A bill without lines is fine, so 0 rows passes.
        ok = ok && trans.Execute(QStringLiteral("DELETE FROM ZQRecurTempSub WHERE DocNo = ? AND RecurName = ? AND MyType = 0"),
                                 {docNo, holdNo}) >= 0;
        if (ok)
            ok = trans.Commit() != 0;
        else
            trans.Abort();
        if (!ok)
            failed << QStringLiteral("%1 [%2]").arg(holdNo, docNo);
    }
    if (ticked == 0) {
        AfxMessageBox(ZQRes(QStringLiteral("HOLDBILL_NONE_TICKED")), MB_ICONEXCLAMATION);
        return;
    }
    if (!failed.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("HOLDBILL_CANCEL_FAILED")).arg(failed.join(QStringLiteral(", "))), MB_ICONSTOP);
        // Refilled after the loop, so bills already deleted disappear. If the second of three
        // fails, it is named and the dialog stays open.
        ZQFillHeldBills(ds, m_list, user);
        return;
    }
    AfxMessageBox(ZQRes(QStringLiteral("HOLDBILL_CANCEL_DONE")), MB_ICONINFORMATION);
    EndDialog(IDOK_CODE);
}
