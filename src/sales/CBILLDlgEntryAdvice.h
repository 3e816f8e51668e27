#pragma once
// Advice for the sales credit note: how to enter a credit note that refers
// to no invoice. It only shows text and closes.

#include "CBaseDialog.h"
#include "zq_sales_export.h"

class ZQ_SALES_EXPORT CBILLDlgEntryAdvice : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 762 };
    enum { IDC_HEADING = 1353, IDC_STEP1 = 1354, IDC_STEP2 = 1355, IDC_STEP3 = 1356, IDC_CLOSE = 22009 };
    explicit CBILLDlgEntryAdvice(QWidget* parent = nullptr);
};
