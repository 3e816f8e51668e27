#pragma once
// What a stored sales invoice does to the books: its effect on the customer's
// balance (registered with the balance engine under the kind "ZQArInvoice")
// and its voucher (routine 6: invoices of the sales forms under source 6,
// invoices of a point of sale under source -1, told apart by PosStatus).
//
// Conditions of a sales posting format (condition group 6) and the amount
// each stands for on the stored invoice:
//   1 what the customer owes: the net amount of a credit sale (0 for cash)
//   2 goods and services sold before VAT
//   3 output VAT
//   4 cash received            5 cheques received       6 card payments
//   7 money paid into a bank   8 deposits used          9 sales exempt from VAT
//   (after their share of the bill discount) and sold at zero rate
//  10 withholding tax deducted by the customer
//  11 cost of the goods sold (the stock engine's cost of the current lines)
//  12 card charges            13 other income          14 other expense
//  15 change given back
//  16 what a card company keeps of a cash sale (its discount)
//  17 the tax withheld on that discount

#include <QString>

#include "zq_sales_export.h"

struct ZQVoucherAdapter;

// Registers the balance effect and the posting routine; safe to call often.
ZQ_SALES_EXPORT void ZQRegisterSalesInvoicePosting();

// The voucher adapter of the invoices of one source (6, or -1 for a point of sale).
ZQ_SALES_EXPORT ZQVoucherAdapter ZQSalesInvoiceVoucherAdapter(int source);

