#pragma once
// Vouchers of the item documents, through the one voucher builder: the
// finished-goods receipt (routine 27, source 23) from its posting format.
//
// Conditions of a finished-goods format line:
//   1  the receipt's amount (SumOfAmount): the goods received, at their cost
//   2  the cost the stock engine gave the receipt's lines (sum of SumOfCost)

#include "zq_items_export.h"

struct ZQVoucherAdapter;

ZQ_ITEMS_EXPORT ZQVoucherAdapter ZQFinishGoodsVoucherAdapter();
// The stock issue (routine 13, source 21); condition 1 is the cost of the
// goods issued (sum of the lines' SumOfCost).
ZQ_ITEMS_EXPORT ZQVoucherAdapter ZQStockIssueVoucherAdapter();
// Makes sure the routines are installed (they install themselves at start).
ZQ_ITEMS_EXPORT void ZQRegisterItemDocVouchers();
