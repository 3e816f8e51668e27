#pragma once
// Vouchers of the item documents, through the one voucher builder: the
// finished-goods receipt (routine 27, source 23) from its posting format.
//
// Conditions of a finished-goods format line:
//   1  the receipt's amount (SumOfAmount): the goods received, at what they
//      cost to make
//   2  what the stock engine put into stock for the receipt's lines (sum of
//      their SumOfCost; a set built from components, their amount): the
//      stock account's side
//   3  what making them cost beyond that (1 less 2, where above 0): the
//      variance of a standard-cost item made dearer than its standard
//   4  what making them cost short of that (2 less 1, where above 0)

#include "zq_items_export.h"

struct ZQVoucherAdapter;

ZQ_ITEMS_EXPORT ZQVoucherAdapter ZQFinishGoodsVoucherAdapter(int digits = 2);
// The stock issue (routine 13, source 21); condition 1 is the cost of the
// goods issued (sum of the lines' SumOfCost).
ZQ_ITEMS_EXPORT ZQVoucherAdapter ZQStockIssueVoucherAdapter();
// Makes sure the routines are installed (they install themselves at start).
ZQ_ITEMS_EXPORT void ZQRegisterItemDocVouchers();
