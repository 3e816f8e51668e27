#pragma once
// Rebuilds the period balances of a range of periods from the posted voucher
// lines, in one unit of work: every period of the range is rebuilt, or none.
// It also gives the tax lines of vouchers typed in the ledger the mark under
// which the journal keeps them.

#include "CBaseDialog.h"
#include "zq_ledger_export.h"

class QProgressBar;
class QSpinBox;

class ZQ_LEDGER_EXPORT CGLDlgReprocess : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 479, IDC_FROM = 1554, IDC_TO = 1081, IDC_PROGRESS = 1002, IDC_OK = 1, IDC_CANCEL = 2 };
    explicit CGLDlgReprocess(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    // The last run's outcome: true when every period of the range was rebuilt.
    bool LastRunDone() const { return m_done; }

private:
    QSpinBox* m_from = nullptr;
    QSpinBox* m_to = nullptr;
    QProgressBar* m_progress = nullptr;
    bool m_done = false;
};
