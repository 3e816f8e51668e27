#pragma once
// Breaking item sets: the sets leave stock through a stock issue and their
// components come back through a finished-goods receipt at their own cost,
// both written in one unit of work.

#include "CICItemSetFormBase.h"
#include "zq_items_export.h"

class ZQ_ITEMS_EXPORT CICFrmItemSetPart : public CICItemSetFormBase {
    Q_OBJECT
public:
    enum { IDD = 32097 };
    CICFrmItemSetPart();

protected:
    int Process() override;
    // The quantities of the components that come back for the number to break.
    void Calculate() override;
    // The sets in stock.
    double ComputedNumber(const QString& setCode) override;

private:
    void fillBackQuantities(double sets);
};
