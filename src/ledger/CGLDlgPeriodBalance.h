#pragma once
// The balance page of the chart form: on Show, the account's debit and
// credit per period and per combination of the switched-on dimension codes,
// from the period balances, with a running balance. Period 0 is the balance
// brought forward. Nothing is written.

#include "CBaseDialog.h"
#include "ZQLedgerDimensions.h"
#include "zq_ledger_export.h"

class CBInputListWnd;

class ZQ_LEDGER_EXPORT CGLDlgPeriodBalance : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32600, IDC_GRID = 2538, IDC_SHOW = 1829 };
    explicit CGLDlgPeriodBalance(QWidget* parent = nullptr);
    void Init(CQDataSource& ds);
    void Clear();
    void SetAccount(const QString& code) { m_account = code.trimmed(); }
    // Button 1829: the rows shown.
    int Show();
    CBInputListWnd* Grid() const { return m_grid; }

private:
    CBInputListWnd* m_grid = nullptr;
    CQDataSource* m_ds = nullptr;
    QString m_account;
    ZQLedgerSwitches m_switches;
    int m_dims = 0;
};
