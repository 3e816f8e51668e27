#pragma once
// The header of a period close: the posting number of the close's batch, the
// close code and the approver are all needed.

#include "CGLDlgBatchHeader.h"
#include "zq_ledger_export.h"

class ZQ_LEDGER_EXPORT CGLDlgClosePeriodBatch : public CGLDlgBatchHeader {
    Q_OBJECT
public:
    enum {
        IDD = 32065,
        IDC_BATCHNO = 1749,
        IDC_CLOSECODE = 1747,
    };
    explicit CGLDlgClosePeriodBatch(QWidget* parent = nullptr);
};
