#pragma once
// Special advances paid to suppliers (ZQAPDepositSpecial) and their returns
// (ZQAPReturnDepSpecial): their balance effects and their vouchers.
//
// An advance raises its supplier's total of open advances (ZQAP.EarnestAmount)
// by what it paid and the supplier's cheques on hand by its cheques; its own
// open balance (BillBalance) starts at what it paid. A return takes its amount
// off the advance's open balance, never below nothing, and off the supplier's
// total; the advance is confirmed (IsConfirm 1) while anything of it is used.
// Both effects are applied and taken back on the document road, inside the
// save's unit of work, so a failed save changes no balance.
//
// Vouchers: routine 42 (GL group 45, source 42) for the advance and routine 43
// (GL group 46, source 43) for the return, from the posting format; the
// conditions of their format lines are
//   1 the amount (NetAmount), 2 paid (received) in cash, 3 by cheque,
//   4 by transfer (on the bank book's account), 5 petty cash.

#include <QString>

class CQDataSource;
struct ZQVoucherAdapter;

inline constexpr int kAdvanceSource = 42, kAdvanceGLGroup = 45, kAdvanceFormatGroup = 42, kAdvanceSaveFrom = 8;
inline constexpr int kReturnSource = 43, kReturnGLGroup = 46, kReturnFormatGroup = 43, kReturnSaveFrom = 9;

// The balance kinds registered with the posting process.
QString ZQAdvanceEffectKind();
QString ZQAdvanceReturnEffectKind();
// Registers the two effects and the two voucher routines (idempotent).
void ZQRegisterSpecialAdvances();
ZQVoucherAdapter ZQSpecialAdvanceVoucherAdapter(bool isReturn);
// The account of the bank book the first transfer line of a document's money
// rows (moneyTable: ZQPayMoney or ZQRecMoney) names; empty when none.
QString ZQPaidBankAccount(CQDataSource& db, const QString& moneyTable, int saveFrom, const QString& docNo);
// IsConfirm of the advance from its balance: 1 while anything of it is used.
bool ZQMarkAdvanceUse(CQDataSource& ds, const QString& advanceNo);
