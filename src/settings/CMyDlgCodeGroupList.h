#pragma once
// Two code tables on the master-code grid: mode 1 the credit-note causes
// (ZQCNMaster), mode 0 the debtor groups (ZQArDebtGroup), whose payer is
// picked from the customer list and required on every group.

#include "CMasterTableGridDlg.h"
#include "zq_settings_export.h"

class ZQ_SETTINGS_EXPORT CMyDlgCodeGroupList : public CMasterTableGridDlg {
    Q_OBJECT
    Q_PROPERTY(int mode READ Mode WRITE SetMode)
public:
    explicit CMyDlgCodeGroupList(QWidget* parent = nullptr);
    int Mode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }

    bool OnInitDialog() override;
    bool CanSave() override;

protected:
    void OnPick(int col, int row) override;

private:
    int m_mode = 0;
    bool m_described = false;
};
