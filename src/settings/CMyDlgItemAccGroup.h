#pragma once
// The item account groups (ZQItemAccGroup) on the master-code grid: the item,
// cost and revenue accounts are picked from the chart of accounts.

#include "CMasterTableGridDlg.h"
#include "zq_settings_export.h"

class ZQ_SETTINGS_EXPORT CMyDlgItemAccGroup : public CMasterTableGridDlg {
    Q_OBJECT
public:
    explicit CMyDlgItemAccGroup(QWidget* parent = nullptr);

protected:
    void OnPick(int col, int row) override;
};
