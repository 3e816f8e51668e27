#pragma once
// Payment conditions (ZQConditPay, lines in ZQConditPaySub): a code, a name
// and lines of day ranges with a description, a condition and a priority.
// Lines keep their RowOrder and are renumbered in grid order at every save; a
// stored line whose description was emptied is removed.

#include "ZQLinesMasterView.h"
#include "zq_partners_export.h"

class ZQ_PARTNERS_EXPORT CARFrmPayCondition : public CZQLinesMasterView {
    Q_OBJECT
public:
    enum { IDD = 32643, kCommand = 20135, IDC_CODE = 1003, IDC_NAME = 1417, IDC_GRID = 7777 };
    enum { COL_REMARK = 0, COL_FROM, COL_TO, COL_CONDITION, COL_PRIORITY };

    CARFrmPayCondition();

protected:
    void OnInitialUpdate() override;
};
