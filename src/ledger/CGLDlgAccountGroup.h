#pragma once
// The account groups: a code, a name and the accounts of the group (codes
// joined by ":"), edited in a grid; the accounts are picked from the chart.
// OK refuses repeated or missing codes and replaces the table by the grid's
// rows in one unit of work. The example button copies the groups of a
// template database that the company lacks and shows them on the grid.

#include "CBaseDialog.h"
#include "zq_ledger_export.h"

class QTableWidget;

class ZQ_LEDGER_EXPORT CGLDlgAccountGroup : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 421, IDC_GRID = 2536, IDC_TEMPLATE = 1311, IDC_OK = 1, IDC_CANCEL = 2 };
    explicit CGLDlgAccountGroup(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

    void LoadGroups();
    // Adds a picked account to the group of a row.
    void AddAccount(int row, const QString& code);
    void OnPickAccount(int row);
    // Asks, lets the user choose the template database and copies its new
    // groups; true when they were copied.
    bool OnLoadTemplate();
    QTableWidget* Grid() const { return m_grid; }

private:
    QTableWidget* m_grid = nullptr;
};
