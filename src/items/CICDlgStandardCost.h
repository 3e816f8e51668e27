#pragma once
// The standard-cost history of an item: dated standard costs, one a line.
// The caller gives the item's code, name and a copy of its list (entries
// "StartDate<TAB>StandardCost"); after OK the list holds the lines that have
// both a date and a cost, in the same form.

#include "CBaseDialog.h"

#include <QStringList>

class CBInputListWnd;

class CICDlgStandardCost : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32619, IDC_GRID = 1 };
    enum { COL_DATE = 0, COL_COST };
    explicit CICDlgStandardCost(QWidget* parent = nullptr);
    CBInputListWnd* Grid() const { return m_grid; }
    bool OnInitDialog() override;
    void OnOK() override;

    QString m_ItemCode, m_ItemName;
    QStringList m_List;

private:
    CBInputListWnd* m_grid = nullptr;
};
