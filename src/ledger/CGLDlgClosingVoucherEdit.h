#pragma once
// The transfer voucher of the period close: two lines that move the period's
// profit from the current-period profit account to the accumulated profit
// account (the other way round for a loss). Its amounts may be typed over;
// the close refuses a transfer that does not balance or moves another amount
// than the closing voucher's difference.

#include "ZQCloseVoucherPage.h"
#include "zq_ledger_export.h"

class ZQ_LEDGER_EXPORT CGLDlgClosingVoucherEdit : public ZQCloseVoucherPage {
    Q_OBJECT
public:
    enum { IDD = 32064, IDC_GRID = 2542 };
    explicit CGLDlgClosingVoucherEdit(QWidget* parent = nullptr);
    void Init(CQDataSource& ds) override;

    // Empties the grid and writes the two lines: account A debited and B
    // credited with the absolute amount when it is negative (a profit), the
    // other way round otherwise.
    void BuildTransfer(const QString& accountA, const QString& accountB, double amount);
    // Refuses (with its message) an empty number or book, then lines that do
    // not balance at two decimals.
    bool CheckVoucher();
    int DebitColumn() const { return m_debitCol; }
    int CreditColumn() const { return m_creditCol; }

private:
    void onGrid(int code, int col, int row);
};
