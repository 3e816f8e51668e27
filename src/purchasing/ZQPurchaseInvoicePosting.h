#pragma once
// What a stored purchase (ZQAPInvoice row with GRIRBillStatus 0) or debt
// set-up from goods received (GRIRBillStatus 2) does to the balances, applied
// and taken back by BuyAPProcess inside the caller's unit of work:
//
//   supplier   ZQAP.DebtAmount of its ApCode rises by NetDebtAmount when it is
//              a credit bill (BillType 1 or 3), saved to the end
//              (IsCompleteSave 1) and not cancelled; cash bills move nothing.
//              The supplier rebuild (CZQProcess::apRecalculate) counts the
//              same rows.
//   bill       BillBalance and PayBillAmount of the document: on its first
//              apply the net amount for a credit bill, 0 for a cash bill;
//              a cancel sets both to 0. A re-apply leaves them alone, so that
//              what payments and notes took stays taken.
//   receipts   of a debt set-up: GRRemainQty of the goods-receipt lines its
//              ZQIRSub lines name (GRRefNo, GRRefLinenum) and the receipts'
//              GRBillStatus, recounted from the live debt set-up lines.
//   stock      of a purchase: the items of its lines go to the stock queue
//              (ProcessStock, queue kind 5), from the document's date; the
//              stock engine brings them in at their HomeAmount (net of VAT,
//              home money).
//
// Modes, as the forms call it:
//   +1 (kBuyApply)    after the document was written (in the save's unit of work);
//   -1 (kBuyTakeBack) before an edited document is written again, and before a
//                     delete: the stored version's effect is taken back;
//   -2 (kBuyCancel)   before a cancel: taken back, and the bill's balance cleared.
// The supplier's move is kept in the journal of applied effects
// (ZQProcessEffect, kind "ZQAPInvoice", key the document number): applying
// again replaces the earlier move, taking back happens once, so no sequence of
// calls counts a document twice. The supplier's row is locked first (FOR
// UPDATE on PostgreSQL).
//
// Everything runs as one transaction on db (a savepoint when the caller's unit
// of work is open): on failure nothing of it remains and, inside a unit of
// work, the unit is failed. Returns kZQProcessOk (1) or kZQProcessFailed (0);
// error, when given, says why.

// Their vouchers (source 2): goods purchases by routine 1 (GL group 1,
// sub-kind 0, format groups 1 and 2), services purchases by routine 2 (GL
// group 2, format groups 3 and 4), debt set-ups by routine 1 with sub-kind 2
// (GL group 39, format groups 39 and 30); routine 1 also posts goods receipts
// (sub-kind 1), and a posting that names its documents posts each as what it
// is. Conditions of their posting formats and what each stands for on the
// stored document:
//   1 goods or services bought, net of VAT (BeforeTaxAmount + ExceptTaxAmount
//     + ZeroTaxAmount)
//   2 input VAT (TaxAmount)
//   3 what is owed to the supplier: NetDebtAmount of a credit bill, 0 of a cash one
//   4 paid in cash            5 paid by cheque           6 paid by bank transfer
//     (from the bank book's account)                     7 paid from petty cash
//   8 deposits used (SumOfDeposit1)                      9 withholding tax (SumOfWTax)
//  10 other income           11 other expense
//  12, 13 the exchange gain and loss of deposits used
//  14 the goods at what the stock engine put into stock for them (1 in home
//     money less the services, a standard-cost item at its standard): the
//     stock account's side under the perpetual method
//  15 what standard-cost items were bought at beyond their standard (1 less
//     14, where above 0)   16 short of their standard (14 less 1, where above 0)
//  17 the services among the goods bought (items kept in no stock), net of
//     VAT in home money: they come into no stock, so the perpetual formats
//     put them on the services account beside the stock (ZQStandardGoodsPosting.h)

#include "ZQVoucherBuilder.h"

#include <QString>

#include "zq_purchasing_export.h"

class CQDataSource;

inline constexpr int kBuyApply = 1;
inline constexpr int kBuyTakeBack = -1;
inline constexpr int kBuyCancel = -2;

// queueStock false: the caller queues the purchase's items itself (the
// document road does, for a form that declares its stock lines).
ZQ_PURCHASING_EXPORT int BuyAPProcess(CQDataSource& db, const QString& docNo, int mode, QString* error = nullptr, bool queueStock = true);


// The voucher adapter of routine 1 or 2 for the kinds of ZQAPInvoice rows:
// subKind 0 goods (or, with routine 2, services) purchases, 2 debt set-ups,
// -1 both (a posting that names its documents).
ZQ_PURCHASING_EXPORT ZQVoucherAdapter ZQPurchaseVoucherAdapter(int routine, int subKind);
// Registers routines 1 and 2; safe to call often.
ZQ_PURCHASING_EXPORT void ZQRegisterPurchasePosting();
