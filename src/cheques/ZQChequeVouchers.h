#pragma once
// The vouchers of the cheque and card status documents (posting groups 11,
// 12, 14, 15, 17, 18, 19, 25 and 28), made by the one voucher builder from the
// document's posting format. The conditions of a format line, on every one of
// these documents alike:
//   1  the net amount that reaches or leaves the bank book (NetAmount); the
//      line takes the account of the header's bank book when it has one;
//   2  the amount of the cheques or card charges in home money (SumChqAmount,
//      SumCreditAmount);
//   3  the bank's fees (SumExpend).

#include "ZQVoucherBuilder.h"
#include "zq_cheques_export.h"

// The adapter of one posting group; an empty one for a group that is not a cheque document's.
ZQ_CHEQUES_EXPORT ZQVoucherAdapter ZQChequeVoucherAdapter(int glGroup);

// Registers the routines with the posting object. Safe to call more than once.
ZQ_CHEQUES_EXPORT void ZQRegisterChequeVouchers();
