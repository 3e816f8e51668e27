#pragma once
// The header of a year close: the year-close code and the approver are
// needed; a year close posts no batch of its own.

#include "CGLDlgBatchHeader.h"

class CGLDlgCloseYearBatch : public CGLDlgBatchHeader {
    Q_OBJECT
public:
    enum {
        IDD = 32066,
        IDC_CLOSECODE = 1747,
    };
    explicit CGLDlgCloseYearBatch(QWidget* parent = nullptr);
};
