#pragma once
// The goods reservation: goods held for a customer before the sale. It is a
// sales order of SOStatus 1 in the sales-order tables, entered, taken from
// quotations, held and printed as the sales order is; what is still open on
// its lines is the stock the stock engine keeps as reserved (ReserveQty)
// until the documents that take the reservation have taken it all.

#include "CBILLFrmSaleOrder.h"

class CBILLFrmSaleReserve : public CBILLFrmSaleOrder {
    Q_OBJECT
public:
    enum { IDD = 3765 };
    static constexpr int kMenuCommand = 33027;
    CBILLFrmSaleReserve();
    static const Kind& ReserveKind();
};
