#pragma once
// The stock of an item by warehouse, as the stock postings keep it: each
// warehouse row with its unit, quantity and last receipt date. With the
// convert flag the quantities are shown in the caller's unit.

#include "CBaseDialog.h"
#include "zq_items_export.h"

class CBInputListWnd;

class ZQ_ITEMS_EXPORT CICDlgBalanceByWarehouse : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 31761, IDC_GRID = 1042, IDC_CLOSE = 2 };
    enum { COL_WH = 0, COL_UNIT, COL_QTY, COL_DATE };
    explicit CICDlgBalanceByWarehouse(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    CBInputListWnd* Grid() const { return m_grid; }

    QString m_ItemCode;
    QString m_UnitCode;
    int m_Convert = 0;

private:
    CBInputListWnd* m_grid = nullptr;
};
