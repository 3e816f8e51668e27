#pragma once
// The payment preparation: the supplier payment form on its own tables
// (ZQPaymentTemp, ZQPaymentTempSub, money lines in ZQPayMoney2). It lists
// ahead of a payment the open documents of one supplier to be paid and the
// money that will pay them, and moves no balance; a supplier payment takes it
// over (CAPFrmApPayment1View::LoadPreparedPayments).

#include "CAPFrmApPayment1View.h"
#include "zq_payables_export.h"

class ZQ_PAYABLES_EXPORT CAPFrmApPayment2View : public CAPFrmApPayment1View {
    Q_OBJECT
public:
    enum { IDD = 3767 };
    CAPFrmApPayment2View();
};
