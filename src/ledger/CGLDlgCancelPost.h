#pragma once
// Undoes one open posting batch: the batch typed is shown with its vouchers;
// the cancel unposts them all (they keep their batch number), clears their
// documents' posted marks, takes their lines out of the period balances and
// records the undo, in one unit of work.

#include "CBaseDialog.h"
#include "zq_ledger_export.h"

class QLineEdit;
class QProgressBar;
class QTreeWidget;

class ZQ_LEDGER_EXPORT CGLDlgCancelPost : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 478,
        IDC_BATCHNO = 1747,
        IDC_DATE = 1033,
        IDC_COUNT = 1034,
        IDC_WORKSTATION = 1035,
        IDC_OWNER = 1036,
        IDC_APPROVE = 1037,
        IDC_CHECK1 = 1038,
        IDC_CHECK2 = 1039,
        IDC_DESCRIPTION = 1099,
        IDC_LIST = 1334,
        IDC_PROGRESS = 1895,
        IDC_PICK = 11747,
        IDC_RUN = 1,
        IDC_CLOSE = 2,
    };
    explicit CGLDlgCancelPost(QWidget* parent = nullptr);

    // Shows the batch of the number field; false when there is none.
    bool LoadBatch();
    // Undoes the batch shown; true when it was undone.
    bool CancelBatch();
    void OnOK() override { CancelBatch(); }
    // The number field left after typing: an unknown or undone batch is refused.
    void OnBatchTyped();
    // The list of open batches: the one picked is shown.
    bool OnBrowseBatch();

private:
    QLineEdit* m_no = nullptr;
    QTreeWidget* m_list = nullptr;
    QProgressBar* m_progress = nullptr;
    QString m_loaded;
};
