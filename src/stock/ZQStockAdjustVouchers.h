#pragma once
// The voucher of a stock adjustment (routine 34, source 34), made from the
// posting format of its kind. The amounts a format line's condition takes:
//   1 the cost of the goods brought in ("+" lines, at their own amount)
//   2 the cost of the goods taken out ("-" lines, at the cost the stock engine gave them)
//   3 the output tax charged on lost goods
//   4 the taxable sale value of lost goods, before tax
//   5 the tax-exempt sale value of lost goods

#include "zq_stock_export.h"

ZQ_STOCK_EXPORT void ZQRegisterStockAdjustVouchers();
