#include "CBILLFrmSaleReserve.h"

#include "ZQDocQueues.h"
#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CBILLFrmSaleReserve);

const CBILLFrmSaleOrder::Kind& CBILLFrmSaleReserve::ReserveKind()
{
    static const Kind kind = {IDD, 1, kQueueSaleReserve, "30014$ใบจองสินค้า", "SaleReserveConfig"};
    return kind;
}

CBILLFrmSaleReserve::CBILLFrmSaleReserve() : CBILLFrmSaleOrder(ReserveKind()) {}
