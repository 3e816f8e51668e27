#pragma once
// The vouchers of the bank and cash documents (GL groups 20 to 24, sources 14
// to 18). A document names its own account and journal book, so it needs no
// posting format: its voucher moves the amount between its book's account and
// its own account (a transfer: between the two books' accounts). A document
// given a posting format (GLFormat) is posted from it instead, with these
// conditions:
//   1  the amount, on the format line's account;
//   2  the amount, on the account of the book the money enters (the receiving
//      book of a transfer; the book of a deposit or of bank income);
//   3  the amount, on the account the money leaves: the document's own account
//      for money into the book, the book's account for money out of it (the
//      paying book of a transfer).
// A brought-forward balance makes no voucher.

#include "ZQVoucherBuilder.h"
#include "zq_bank_export.h"

// The adapter of GL group 20 to 24; an adapter without a table for any other group.
ZQ_BANK_EXPORT ZQVoucherAdapter ZQBankVoucherAdapter(int glGroup);
// Registers routines 20 to 24 with the posting object. Safe to call more than once.
ZQ_BANK_EXPORT void ZQRegisterBankVouchers();
