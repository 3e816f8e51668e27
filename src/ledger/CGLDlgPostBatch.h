#pragma once
// The header of a posting batch: the posting number (at most 20 characters)
// and the approver are needed; the counts of the batch are shown.

#include "CGLDlgBatchHeader.h"
#include "zq_ledger_export.h"

class ZQ_LEDGER_EXPORT CGLDlgPostBatch : public CGLDlgBatchHeader {
    Q_OBJECT
public:
    enum {
        IDD = 402,
        IDC_BATCHNO = 1747,
        IDC_TAX_COUNT = 1741,
        IDC_TRANS_COUNT = 1740,
        IDC_CHQ_COUNT = 1074,
    };
    explicit CGLDlgPostBatch(QWidget* parent = nullptr);

    // Set by the caller before DoModal.
    int m_TransCount = 0, m_TaxCount = 0, m_ChqCount = 0;

protected:
    void FillFixedFields() override;
    bool ValidateFields() override;
};
