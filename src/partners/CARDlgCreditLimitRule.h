#pragma once
// The credit-limit check methods (ZQCreditLimit): one grid row per method, its
// code, name, the four switches and the two day counts. OK writes the grid
// back in one unit of work: new rows with a code and a name are added, stored
// rows whose code was emptied are removed, the others are rewritten by their
// row number. The methods are listed in the order they were added.

#include "CBaseDialog.h"
#include "zq_partners_export.h"

class CBInputListWnd;

class ZQ_PARTNERS_EXPORT CARDlgCreditLimitRule : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32638, kCommand = 20141, IDC_GRID = 3333, IDC_OK = 1020, IDC_CANCEL = 1021 };
    enum { COL_CODE, COL_NAME, COL_CREDIT, COL_CHQ, COL_OVERDUE, COL_OVERDAY, COL_EXPIRE, COL_EXPIREDAY, COL_COUNT };

    explicit CARDlgCreditLimitRule(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    void LoadMethods();
    // Writes the grid; true when every row was written.
    bool SaveMethods();
    CBInputListWnd* Grid() const { return m_grid; }

private:
    CBInputListWnd* m_grid = nullptr;
};
