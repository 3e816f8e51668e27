#pragma once
// The posting queue: the documents waiting for their vouchers, each with a
// check box; processing posts the checked ones in runs of one GL group and
// Source and takes out of the queue only the documents whose voucher was
// written. What stayed waiting is reported.

#include "CBaseDialog.h"
#include "ZQPostQueue.h"

#include <vector>

#include "zq_ledger_export.h"

class QProgressBar;
class QTreeWidget;

class ZQ_LEDGER_EXPORT CGLDlgPostQueue : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 10106,
        IDC_LIST = 1044,
        IDC_PROGRESS = 1002,
        IDC_CHECK_ALL = 1046,
        IDC_PROCESS = 1008,
        IDC_CANCEL = 2,
    };
    explicit CGLDlgPostQueue(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override { ProcessCheckedRows(); }

    // Lists the waiting rows, all checked.
    void LoadQueue();
    static QString GetSourceCaption(int source);
    void ToggleAllChecks();
    // Posts the checked rows; the dialog stays open.
    void ProcessCheckedRows();
    const ZQQueueResult& LastResult() const { return m_result; }

private:
    QTreeWidget* m_list = nullptr;
    QProgressBar* m_progress = nullptr;
    std::vector<ZQQueueRow> m_rows;
    int m_allCheck = 0;
    ZQQueueResult m_result;
};
