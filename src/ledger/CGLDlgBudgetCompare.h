#pragma once
// The budget page of the chart form: the account's budget lines and, on
// Compare, the actual amount of each line's account and dimension codes
// between its dates (whole periods from the period balances, the parts of
// periods at either end from posted voucher lines) and budget minus actual.
// Nothing is written.

#include "CBaseDialog.h"
#include "ZQLedgerDimensions.h"
#include "zq_ledger_export.h"

class CBInputListWnd;

class ZQ_LEDGER_EXPORT CGLDlgBudgetCompare : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 355, IDC_GRID = 2537, IDC_COMPARE = 1829 };
    explicit CGLDlgBudgetCompare(QWidget* parent = nullptr);
    void Init(CQDataSource& ds);
    void Clear();
    void LoadByAccount(const QString& code);
    // Button 1829; false with "GL_MSG_CMP" when there is nothing to compare.
    bool Compare();
    // The actual amount (debit less credit) of the account between two stored dates, under a condition of codes.
    double ActualAmount(const QString& start, const QString& stop, const QString& condition, const QVariantList& params);
    CBInputListWnd* Grid() const { return m_grid; }
    int ActualCol() const { return m_colActual; }
    int DifferenceCol() const { return m_colDiff; }

private:
    int periodOf(const QString& date, QString* start = nullptr, QString* stop = nullptr);
    CBInputListWnd* m_grid = nullptr;
    CQDataSource* m_ds = nullptr;
    QString m_account;
    ZQLedgerSwitches m_switches;
    std::array<int, 7> m_dimCol{};
    int m_colStart = -1, m_colStop = -1, m_colAmount = -1, m_colActual = -1, m_colDiff = -1;
};
