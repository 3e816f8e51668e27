#pragma once
// The voucher of a goods receipt: posting routine 1 (GL group 1, source 2)
// over the receipts of ZQAPInvoice (GRIRBillStatus 1), from the receipt's
// posting format. The amounts each condition number of a format line stands
// for:
//   1  the goods received, net of VAT (BeforeTaxAmount + ExceptTaxAmount)
//   2  the VAT of the goods (TaxAmount)
//   3  what is owed for them (NetDebtAmount)
//  14  the goods at what the stock engine put into stock for them (a
//      standard-cost item at its standard), in home money, services left out
//  15  what standard-cost items came at beyond their standard (1 less 14)
//  16  what they came at short of it (14 less 1) (ZQStandardGoodsPosting.h)
//  17  the services among the goods (items kept in no stock), in home money,
//      which 14 leaves out
// Any other condition has no amount. Routine 1 also serves the purchase and
// the debt set-up (the sub-kind of a range run: 0 purchases, 1 receipts,
// 2 debt set-ups, by ZQPurchaseVoucherAdapter); a posting that names its
// documents posts each as what it is.

#include "ZQVoucherBuilder.h"
#include "zq_purchasing_export.h"

ZQ_PURCHASING_EXPORT ZQVoucherAdapter ZQGoodsReceiptVoucherAdapter();
// Makes sure routine 1 is registered with the posting routines.
ZQ_PURCHASING_EXPORT void ZQRegisterGoodsReceiptPosting();
