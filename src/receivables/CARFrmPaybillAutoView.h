#pragma once
// Automatic billing notes: the open receivable documents the conditions
// leave (CARDlgPaybillCondition), listed one per row and ticked; saving makes
// one billing note of each run of ticked rows of one customer, numbered one
// above the greatest billing note on file, each stored on the document road
// as a billing note keyed by hand is (no document billed for more than it
// has left), all of them in one unit of work. It keeps no document of its own.

#include "CARDlgPaybillCondition.h"
#include "ZQEntryFormView.h"
#include "zq_receivables_export.h"

class CBInputListWnd;
class CBMergeEdit;

class ZQ_RECEIVABLES_EXPORT CARFrmPaybillAutoView : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 210,
        IDC_BILLDATE = 1022, IDC_CREDITDAY = 1218, IDC_QUERY = 1501, IDC_DUEDATE = 1023, IDC_SELECTALL = 1281,
        IDC_SETCONDITION = 1221, IDC_SHOW = 1220, IDC_GRID = 2,
    };
    enum { ColSel, ColArCode, ColDocNo, ColDate, ColDueDate, ColDesc, ColBalance, ColPay, ColKind };
    enum { HidRowOrder, HidDepart, HidSale };
    CARFrmPaybillAutoView();

    void OnInitialUpdate() override;
    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;

    // SET_CONDITION: the conditions' dialog; on OK its statement is the one listed.
    void OnSetCondition();
    // SHOWPARTICULAR: the open documents of the conditions, each ticked; the rows listed.
    int OnShowParticular();
    void OnSelectAll();
    // The due date follows the billing date and the credit days, the billing date a due date typed.
    void OnDocDateKillFocus();
    void OnDueDateKillFocus();
    // The number the next billing note takes: one above the greatest number's running part.
    QString GetNextPaybillNo();
    // The statement listed (for a caller that sets it without the dialog).
    void SetQuery(const ZQBillingQuery& query);
    CBInputListWnd* Grid() const { return m_grid; }

private:
    CBInputListWnd* m_grid = nullptr;
    ZQBillingQuery m_query;
};
