#pragma once
// Closing an accounting period: the closing voucher reverses every
// income-statement balance up to the period onto the current-period profit
// account, the transfer voucher moves that profit to the accumulated profit
// account; saving checks the period and both vouchers, asks for the close's
// batch header and writes the close, its batch, both vouchers posted and the
// closed periods in one unit of work.

#include "CBaseFormView.h"
#include "ZQLedgerBatch.h"

class QSpinBox;
class QTableWidget;

class CGLFrmClosePeriod : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 32062,
        IDC_PERIOD = 1554,
        IDC_CURRENT_ACCOUNT = 1024,
        IDC_ACCUMULATED_ACCOUNT = 1025,
        IDC_PROCESS = 1735,
        IDC_SAVE = 1716,
        IDC_CLOSE = 1715,
        // the closing voucher
        IDC_BOOK = 1044,
        IDC_DOCNO = 1023,
        IDC_DATE = 1022,
        IDC_DESCRIPTION = 1138,
        IDC_GRID = 2541,
        IDC_DEBIT_TOTAL = 1897,
        IDC_CREDIT_TOTAL = 1780,
        // the transfer voucher
        IDC_T_BOOK = 11044,
        IDC_T_DOCNO = 11023,
        IDC_T_DATE = 11022,
        IDC_T_DESCRIPTION = 11138,
        IDC_T_GRID = 2542,
    };
    CGLFrmClosePeriod();
    void OnInitialUpdate() override;

    // Builds both vouchers from the balances up to the period.
    bool ProcessClosingVouchers();
    // Saves the close; true when it was written.
    bool SaveClose();

    QTableWidget* ClosingGrid() const { return m_grid; }
    QTableWidget* TransferGrid() const { return m_tgrid; }

protected:
    // The keys its buttons name.
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool CheckPeriodToClose(int period);
    bool CheckAccount(const QString& code);
    void Clear();
    ZQCloseVoucher ReadVoucher(bool transfer) const;

    QSpinBox* m_period = nullptr;
    QTableWidget* m_grid = nullptr;
    QTableWidget* m_tgrid = nullptr;
};
