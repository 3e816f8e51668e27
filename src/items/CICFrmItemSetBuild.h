#pragma once
// Building item sets: the components leave stock through a stock issue and
// the sets arrive through a finished-goods receipt, both written in one unit
// of work; the sets take the cost the stock engine gave the issue.

#include "CICItemSetFormBase.h"
#include "zq_items_export.h"

class ZQ_ITEMS_EXPORT CICFrmItemSetBuild : public CICItemSetFormBase {
    Q_OBJECT
public:
    enum { IDD = 32098 };
    CICFrmItemSetBuild();

protected:
    int Process() override;
    // The sets the components on hand allow: the smallest stock / quantity per set.
    double ComputedNumber(const QString& setCode) override;
};
