#pragma once
// The other details of one purchase order line (dialog 546): department,
// project and allocation codes, the item's attributes, the request number the
// line came from, the line's remark and its net and home amounts. The line
// dialog of the sales documents, with what a buying line keeps.

#include "CBILLDlgLineOther.h"
#include "zq_purchasing_export.h"

class ZQ_PURCHASING_EXPORT CPODlgOtherDetailPOLine : public CBILLDlgLineOther {
public:
    enum { IDD = 546 };
    explicit CPODlgOtherDetailPOLine(QWidget* parent = nullptr) : CBILLDlgLineOther(BuyingLine, IDD, parent) {}
};
