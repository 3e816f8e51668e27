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
// A cancellation of cheques splits the cheques' amount by where each came
// from: 4 what is owed again on the bills the receipt or payment that held
// it settled, 5 the cheques of live deposits and advances, 6 the rest (typed
// into the register, of a cash sale, other income or expense); and by where
// each sat: 7 the cheques not in the bank, 8 the net amount of those the
// bank held (on the book's own account, as condition 1). What is owed again
// (4) is at the bills' own rates; against the cheques' faces that paid them
// it is the exchange result the receipt or payment booked, taken back: 10 its
// gain (a debit on the gain account), 11 its loss (a credit on the loss
// account).

#include "ZQChequeStatus.h"
#include "ZQVoucherBuilder.h"

#include <QStringList>
#include "zq_cheques_export.h"

// The adapter of one posting group; an empty one for a group that is not a cheque document's.
ZQ_CHEQUES_EXPORT ZQVoucherAdapter ZQChequeVoucherAdapter(int glGroup);

// The deposits and advances whose cheques a cancellation of cheques took
// (their numbers): they stay as they were received or paid, usable on bills,
// while the cancelled cheques' faces are owed apart from any bill.
ZQ_CHEQUES_EXPORT bool ZQChqCancelledDeposits(CQDataSource& db, const ZQChqStatusKind& kind, const QString& docNo,
                                              QStringList& deposits);

// Registers the routines with the posting object. Safe to call more than once.
ZQ_CHEQUES_EXPORT void ZQRegisterChequeVouchers();
