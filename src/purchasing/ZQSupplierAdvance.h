#pragma once
// The vouchers of the special advances paid to suppliers (ZQAPDepositSpecial)
// and of their returns (ZQAPReturnDepSpecial); their balance effects are the
// advance form's (ZQAdvanceForm).
//
// Vouchers: routine 42 (GL group 45, source 42) for the advance and routine 43
// (GL group 46, source 43) for the return, from the posting format; the
// conditions of their format lines are
//   1 the amount (NetAmount), 2 paid (received) in cash, 3 by cheque,
//   4 by transfer (on the bank book's account), 5 petty cash.

#include "ZQAdvanceForm.h"

#include <QString>

#include "zq_purchasing_export.h"

class CQDataSource;
struct ZQVoucherAdapter;

inline constexpr int kAdvanceSource = 42, kAdvanceGLGroup = 45, kAdvanceFormatGroup = 42, kAdvanceSaveFrom = kAdvanceMoneyFrom;
inline constexpr int kReturnSource = 43, kReturnGLGroup = 46, kReturnFormatGroup = 43, kReturnSaveFrom = kAdvanceRefundMoneyFrom;

// Registers the balance effects and the two voucher routines (idempotent).
ZQ_PURCHASING_EXPORT void ZQRegisterSpecialAdvances();
ZQ_PURCHASING_EXPORT ZQVoucherAdapter ZQSpecialAdvanceVoucherAdapter(bool isReturn);
// The account of the bank book the first transfer line of a document's money
// rows (moneyTable: ZQPayMoney or ZQRecMoney) names; empty when none.
ZQ_PURCHASING_EXPORT QString ZQPaidBankAccount(CQDataSource& db, const QString& moneyTable, int saveFrom, const QString& docNo);
