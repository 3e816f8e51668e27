#pragma once
// Closing an accounting period: the closing voucher reverses every
// income-statement balance up to the period onto the current-period profit
// account, the transfer voucher moves that profit to the accumulated profit
// account; each stands on a tab page of its own. Saving checks the period and
// both vouchers before it asks anything, then asks about the vouchers not yet
// posted and an open previous period, asks for the close's batch header, and
// writes the close, its batch, both vouchers posted and the closed periods in
// one unit of work that checks everything again.

#include "CBaseFormView.h"
#include "ZQLedgerBatch.h"
#include "zq_ledger_export.h"

class CGLDlgClosingVoucher;
class CGLDlgClosingVoucherEdit;
class QLineEdit;
class QSpinBox;
class QTabWidget;

class ZQ_LEDGER_EXPORT CGLFrmClosePeriod : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 32062,
        IDC_PERIOD = 1554,
        IDC_CURRENT_ACCOUNT = 1024,
        IDC_CURRENT_LOOKUP = 1018,
        IDC_ACCUMULATED_ACCOUNT = 1025,
        IDC_ACCUMULATED_LOOKUP = 1019,
        IDC_TABS = 1540,
        IDC_PROCESS = 1735,
        IDC_SAVE = 1716,
        IDC_CLOSE = 1715,
    };
    CGLFrmClosePeriod();
    void OnInitialUpdate() override;

    // Builds both vouchers from the balances up to the period.
    bool ProcessClosingVouchers();
    // Saves the close; true when it was written.
    bool SaveClose();
    // The chart-of-accounts list of group 3 for one of the two account fields.
    bool BrowseAccount(int fieldId);

    CGLDlgClosingVoucher* ClosingPage() const { return m_closing; }
    CGLDlgClosingVoucherEdit* TransferPage() const { return m_transfer; }
    QTabWidget* Tabs() const { return m_tabs; }

protected:
    // The keys its buttons name.
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool CheckPeriodToClose(int period);
    // The check made on leaving an account field: a posting account of group 3, else emptied.
    bool CheckAccountField(int fieldId);
    void ShowBalancingAccount();
    bool tell(const ZQLedgerResult& r);

    QSpinBox* m_period = nullptr;
    QTabWidget* m_tabs = nullptr;
    CGLDlgClosingVoucher* m_closing = nullptr;
    CGLDlgClosingVoucherEdit* m_transfer = nullptr;
};
