#pragma once
// An item's standard costs by date: a grid of from-dates and unit costs,
// handed in and out as text lines "from-date<TAB>unit cost", empty rows
// included. The dialog stores nothing; the item card keeps the lines and
// stores those with both a date and a cost.

#include "CBaseDialog.h"

#include <QStringList>

#include "zq_items_export.h"

class CBInputListWnd;

class ZQ_ITEMS_EXPORT CICDlgStandardCost : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32619, IDC_GRID = 1042, IDC_ITEM = 1137, IDC_OK = 1008, IDC_CANCEL = 2 };
    enum { COL_DATE = 0, COL_COST };
    explicit CICDlgStandardCost(QWidget* parent = nullptr);

    QString m_ItemCode, m_ItemName;
    QStringList m_List;

    bool OnInitDialog() override;
    // F11: the list again from the grid, empty rows included; ends with OK.
    void OnOK() override;
    CBInputListWnd* Grid() const { return m_grid; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    CBInputListWnd* m_grid = nullptr;
};
