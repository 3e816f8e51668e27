#pragma once
// The accounting periods: the whole of ZQPeriod in one grid, typed or made by
// the period wizard, saved as the table's new contents. The same save locks
// the costs of the stock lines dated up to the end of the last closed period
// and unlocks the later ones; the periods and the locks are one unit of work.

#include "CBaseDialog.h"
#include "CBaseFormView.h"
#include "zq_ledger_export.h"

class CBInputListWnd;

// Asks for the number of periods the wizard makes.
class ZQ_LEDGER_EXPORT CGLDlgPeriodWizard : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1710, IDC_COUNT = 1075, IDC_OK = 1, IDC_CANCEL = 2 };
    explicit CGLDlgPeriodWizard(QWidget* parent = nullptr);
    void OnOK() override;
    // The whole number typed (0 when empty), after OK.
    int m_Count = 0;
};

class ZQ_LEDGER_EXPORT CGLFrmPeriod : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 31010,
        IDC_GRID = 2530,
        IDC_OK = 1008,
        IDC_CANCEL = 1687,
        IDC_REFRESH = 1691,
        IDC_CLEAN = 1692,
        IDC_WIZARD = 1693,
        COL_NO = 0,
        COL_START = 1,
        COL_STOP = 2,
        COL_STATUS = 3,
        COL_NET = 4,
        COL_SUM = 5,
        COMMAND = 33444,
    };
    CGLFrmPeriod();
    void OnInitialUpdate() override;

    void LoadPeriods();
    // Saves the grid and locks the stock costs; true when stored.
    bool SavePeriods();
    // F9: rebuilds the grid from the first row's start date and the count asked for.
    void RunPeriodWizard();
    void CleanData();
    // The cost lock up to a date (stored form): lines dated on or before it locked, later ones unlocked.
    static bool LockStockCostToDate(CQDataSource& ds, const QString& date);

    CBInputListWnd* Grid() const { return m_grid; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onGrid(int code, int col, int row);
    CBInputListWnd* m_grid = nullptr;
};
