#pragma once
// The header of a year close: the year-close code and the approver are
// needed; a year close posts no batch of its own.

#include "CGLDlgBatchHeader.h"
#include "zq_ledger_export.h"

class ZQ_LEDGER_EXPORT CGLDlgCloseYearBatch : public CGLDlgBatchHeader {
    Q_OBJECT
public:
    enum {
        IDD = 32066,
        IDC_CLOSECODE = 1747,
    };
    explicit CGLDlgCloseYearBatch(QWidget* parent = nullptr);
};
