#pragma once
// Credit-limit groups (ZQArCreditGroup, guarantees in ZQArCreditGrpDe): a
// credit line backed by guarantee documents, their total, the share of credit
// given without guarantee in percent and the group's maximum credit, and the
// check method that applies to the group's customers.

#include "ZQLinesMasterView.h"
#include "zq_partners_export.h"

class ZQ_PARTNERS_EXPORT CArFrmCreditGroup : public CZQLinesMasterView {
    Q_OBJECT
public:
    enum { IDD = 32642, kCommand = 20140, IDC_CODE = 1003, IDC_NAME = 1417, IDC_DESCRIPTION = 1138,
           IDC_START = 1111, IDC_EXPIRE = 1024, IDC_CLEAN = 1026, IDC_MAX = 1033, IDC_AMOUNT = 1139,
           IDC_LIMITCODE = 1025, IDC_GRID = 5555 };
    enum { COL_DOCNO = 0, COL_START, COL_EXPIRE, COL_REMARK, COL_AMOUNT, COL_INSURE };

    CArFrmCreditGroup();

    // The guaranteed total from the grid, then the maximum.
    void RecountTotals();
    // The maximum from the two fields as they stand.
    void RecountMaximum();
    static double MaximumOf(double amount, double cleanPercent);

protected:
    // The totals always follow the guarantees as they stand.
    void BeforeSave() override { RecountTotals(); }

private:
    bool browseMethod();
};
