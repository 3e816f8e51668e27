#pragma once
// The closing voucher of the period close: one line per income-statement
// account and combination of the switched-on dimensions, its balance up to the
// period on the other side, balanced by one line on the current-period profit
// account. The lines may be edited before the close saves them: dimension
// codes are picked from lists limited to what the line's account admits, and
// the totals and the difference follow every change.

#include "ZQCloseVoucherPage.h"
#include "zq_ledger_export.h"

class ZQ_LEDGER_EXPORT CGLDlgClosingVoucher : public ZQCloseVoucherPage {
    Q_OBJECT
public:
    enum {
        IDD = 477,
        IDC_GRID = 2541,
        IDC_ACCOUNT = 1024,
        IDC_ACCOUNT_NAME = 1885,
        IDC_DEBIT_TOTAL = 1897,
        IDC_CREDIT_TOTAL = 1780,
        IDC_CREDIT_DIFFERENCE = 1898, // the debit total is larger: what the balancing line credits
        IDC_DEBIT_DIFFERENCE = 1899,  // what the balancing line debits
    };
    explicit CGLDlgClosingVoucher(QWidget* parent = nullptr);
    void Init(CQDataSource& ds) override;

    // Empties the grid and fills it from the period balances up to the period.
    bool BuildFromBalances(int periodNo);
    // The balancing line's account and its name, as the close view gives them.
    void SetBalancingAccount(const QString& code, const QString& name);
    // Recomputes the totals; refuses (with its message) an empty number or book.
    bool CheckHeader();
    void ClearVoucher() override;
    // The grid column of a line code (index of ZQCloseLine::codes); -1 when off.
    int CodeColumn(int i) const { return m_codeCol[size_t(i)]; }
    int DebitColumn() const { return m_debitCol; }
    int CreditColumn() const { return m_creditCol; }

protected:
    void OnShownTotals() override;

private:
    void onGrid(int code, int col, int row);
    int dimensionOfColumn(int col) const;
    void checkDimensionCell(int col, int row);
    void setDimensionPickFilter(int col, int row);
};
