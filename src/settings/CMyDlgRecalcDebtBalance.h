#pragma once
// Rebuild of the period balances of customers (mode 0, or 2 for every period)
// or suppliers (mode 1) for a range of codes, through the posting engine, in
// one unit of work: balances of codes no longer in the master go first.

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CBMergeEdit;
class QLineEdit;
class QProgressBar;

class ZQ_SETTINGS_EXPORT CMyDlgRecalcDebtBalance : public CMyBaseDialog {
    Q_OBJECT
    Q_PROPERTY(int mode MEMBER m_Mode)
public:
    enum {
        IDD = 160,
        IDC_START = 1060,
        IDC_CANCEL = 2,
        IDC_STATUS = 1238,
        IDC_PROGRESS = 1088,
        IDC_FROM_CODE = 1086,
        IDC_TO_CODE = 1087,
        IDC_PERIOD = 1451,
        IDC_START_DATE = 1306,
        IDC_PERIOD_LABEL = 1028,
        IDC_FROM_LABEL = 1026,
        IDC_TO_LABEL = 1027,
    };
    explicit CMyDlgRecalcDebtBalance(QWidget* parent = nullptr);

    // 0 customers, 1 suppliers, 2 customers over every period.
    int m_Mode = 0;

    // Does nothing without a connected company.
    int DoModal() override;
    bool OnInitDialog() override;
    void OnStart();

private:
    CBMergeEdit* m_fromCode = nullptr;
    CBMergeEdit* m_toCode = nullptr;
    QLineEdit* m_period = nullptr;
    QProgressBar* m_progress = nullptr;
};
