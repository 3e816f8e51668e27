#pragma once
// Re-posting documents: the document groups ticked, a date and a document
// number range, and on request the groups' default formats written first;
// each document is posted again in its own unit of work and its result is
// listed (and kept in ZQGLRepostLog).

#include "CBaseDialog.h"
#include "ZQRepost.h"

#include <vector>

#include "zq_ledger_export.h"

class QProgressBar;
class QTreeWidget;

class ZQ_LEDGER_EXPORT CGLDlgReprocessJournal : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 524,
        IDC_FROM_DATE = 1111,
        IDC_TO_DATE = 1112,
        IDC_FROM_DOC = 1428,
        IDC_TO_DOC = 1427,
        IDC_FORCE_FORMAT = 1210,
        IDC_GROUPS = 1044,
        IDC_CHECK_ALL = 1046,
        IDC_PROCESS = 1008,
        IDC_CANCEL = 2,
        IDC_PROGRESS = 1002,
        IDC_RESULTS = 1045,
    };
    explicit CGLDlgReprocessJournal(QWidget* parent = nullptr);
    bool OnInitDialog() override;

    // BEGIN_PROCESS: false when nothing ran (nothing ticked, or the forced update declined).
    bool Process();
    // CHECK_ALL: clears every group, then ticks them all, in turn.
    void ToggleAllChecks();
    QTreeWidget* Groups() const { return m_groups; }
    const std::vector<ZQRepostResult>& LastResults() const { return m_results; }

private:
    QTreeWidget* m_groups = nullptr;
    QTreeWidget* m_resultList = nullptr;
    QProgressBar* m_progress = nullptr;
    int m_allCheck = 0;
    std::vector<ZQRepostResult> m_results;
};
