/*
 * Opens the supplier payment form with the payment preparation's own description, title, settings
 * and colour.
 */
#include "CAPFrmApPayment2View.h"

#include "CZQSMainFrame.h"
#include "ZQPaymentWork.h"

ZQ_REGISTER_VIEW(CAPFrmApPayment2View);

CAPFrmApPayment2View::CAPFrmApPayment2View()
    : CAPFrmApPayment1View(Setup{&kZQPaymentPrep, IDD, "40010$เตรียมจ่ายชำระหนี้", "ApPaymentConfig2", "PAYMENT2_HELP", 0xFFFFE6})
{
}
