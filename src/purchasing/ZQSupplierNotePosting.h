#pragma once
// What a stored note to a supplier does to the books.
//
// Balance effects, registered with the balance engine under the note's header
// table: a live return note or credit note (ZQStkRefund, BillType 0 or 1)
// lowers what the company owes the supplier (ZQAP.DebtAmount) by its net
// amount, unless the supplier paid the money back (ReturnMoney); a goods
// return to the supplier (BillType 2) leaves the debt alone and lowers what
// is open on its goods receipt (ZQAPInvoice.BillBalance) by its amount. A live supplier
// debit note (ZQDebitNote2) raises the debt by its net amount. The bills a
// note reduces at once (ReturnStatus) are recounted from every live note line
// that names them, and the note's own open amount (BillBalance) from the
// payments that took it.
//
// Goods sent back on a note's lines (DiscQty) leave a purchase invoice or
// goods receipt line open to return only what is still left of it (CNQty),
// recounted from the live note lines that name it (invoice and line number).
//
// A live credit note on a supplier deposit (IsCNDeposit) also lowers what is
// left of the deposit (ZQAPDeposit.BillBalance) by what it names of it: of a
// deposit of VAT on top (whose balance is kept before VAT) less the VAT the
// note gives back. A
// return note on deposits sets them against the debt: it lowers the debt as
// any return note does, and its deposit uses (ZQAPDepositUse) lower the deposits.
//
// Vouchers: routine 3 (return notes, source 3), routine 39 (credit notes,
// source 3), routine 38 (goods returns, source 3) and routine 4 (debit notes, source 4). Conditions of the return
// and credit notes' posting formats (format kinds 5, 50, 52, 32 and 31):
//   1 the debt taken off the supplier (net amount; nothing when the note
//     leaves the debt alone, ReturnMoney)
//   2 goods and services sent back before VAT     3 input VAT given back
//   4 the exempt and zero-rated part              5 the cost of the goods sent back
//   8 the goods at what the stock engine took out for them (2 and 4 in home
//     money, a standard-cost item at its standard): the stock account's side
//   9 what standard-cost items were sent back at beyond their standard (2 and
//     4 less 8)                                  10 short of it (8 less 2 and 4)
//  17 the services among the lines (items kept in no stock), net of VAT in
//     home money, which 8 leaves out: they never left the stock
// (a goods return, kind 31, gives back no input VAT: condition 3 is 0; its
// condition 1 is what it takes off the goods received but not yet billed)
// and of the debit note's (format kinds 6 and 51):
//   1 the debt added (net amount)   2 purchases before VAT   3 input VAT
//   4 the exempt and zero-rated part
//   8 the goods at what the stock engine put in for them (2 and 4 in home
//     money; a standard-cost item at its standard, nothing for a price-only line)
//   9 what standard-cost items were charged at beyond that  10 short of it
//  17 the services charged beside the goods, which 8 leaves out
//     (ZQStandardGoodsPosting.h)

#include <QStringList>

#include "zq_purchasing_export.h"

class CQDataSource;
struct ZQNoteSide;
struct ZQRemainRule;
struct ZQVoucherAdapter;

// Registers the balance effects and the posting routines; safe to call often.
ZQ_PURCHASING_EXPORT void ZQRegisterSupplierNotePosting();

// How the returnable quantities of purchase invoice and goods receipt lines are recounted.
ZQ_PURCHASING_EXPORT const ZQRemainRule& ZQPurchaseReturnRule();

// The voucher adapter of return notes (credit true) or debit notes.
ZQ_PURCHASING_EXPORT ZQVoucherAdapter ZQSupplierNoteVoucherAdapter(bool credit);

// Recounts the open balances of the bills a note's invoice lines name, by the
// lines' BillType: 0 purchase invoices, 3 goods receipts, 1 brought-forward
// balances, 2 other debts, 8 supplier deposits. False when a statement failed.
ZQ_PURCHASING_EXPORT bool ZQRecountSupplierNoteBills(CQDataSource& ds, const QStringList& billKeys, int digits);

// What a supplier's credit note takes of the deposit it gives back (see
// above); 0 when it names none; ok false when it could not be read.
ZQ_PURCHASING_EXPORT double ZQSupplierNoteDepositTaken(CQDataSource& ds, const QString& noteNo, const QString& deposit, bool* ok = nullptr);

// The supplier's side of a note: ZQAP, the purchase invoices and the payable bills.
ZQ_PURCHASING_EXPORT const ZQNoteSide& ZQSupplierNoteSide();
