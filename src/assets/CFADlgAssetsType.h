#pragma once
// Asset types (ZQAssetsType) on the master-code grid: each type carries the
// debit and credit accounts its depreciation is posted to, picked from the
// chart of accounts and checked to be accounts that take postings.

#include "CMasterTableGridDlg.h"
#include "zq_assets_export.h"

class ZQ_ASSETS_EXPORT CFADlgAssetsType : public CMasterTableGridDlg {
    Q_OBJECT
public:
    explicit CFADlgAssetsType(QWidget* parent = nullptr);
    // A type name without a code refuses the save ("NOT_TYPE").
    bool CanSave() override;

protected:
    void OnPick(int col, int row) override;
    void OnCellCommitted(int col, int row) override;
};
