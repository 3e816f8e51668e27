#pragma once
// What a stored sales credit or debit note does to the books.
//
// Balance effects, registered with the balance engine under the note's header
// table: a live credit note lowers what the customer owes by its net amount
// (not when its money was paid back, ReturnMoney) and, when it gives the
// credit limit back (DebtLimitState), frees as much credit; a live debit note
// raises the debt and uses as much credit. The bills a credit note reduces
// (ReturnStatus) are recounted from every live note line that names them.
//
// Goods returned on a credit note's lines (DiscQty) leave an invoice line
// open to return only what is still left of it (CNQty), recounted from the
// live note lines that name it (invoice and line number).
//
// Vouchers: routine 7 (credit notes, source 7) and routine 8 (debit notes,
// source 8). Conditions of the credit note's posting formats (condition
// group 7, format kinds 12, 47, 48 and 53):
//   1 the debt taken off the customer (net amount; nothing when the note
//     leaves the debt alone, ReturnMoney)
//   2 goods and services returned before VAT   3 output VAT given back
//   4 cash paid back   5 cheques paid back   6 card refunds   7 transfers
//   8 the exempt and zero-rated part           9 the cost of the goods taken back
// and of the debit note's (condition group 8, format kinds 13 and 49):
//   1 the debt added (net amount)   2 sales before VAT   3 output VAT
//   4 the exempt and zero-rated part           5 the cost of the goods sent

#include <QString>
#include <QStringList>

#include "zq_sales_export.h"

class CQDataSource;
struct ZQRemainRule;
struct ZQVoucherAdapter;

// Registers the balance effects and the posting routines; safe to call often.
ZQ_SALES_EXPORT void ZQRegisterSalesNotePosting();

// How the returnable quantities of invoice lines are recounted.
ZQ_SALES_EXPORT const ZQRemainRule& ZQInvoiceReturnRule();

// The voucher adapter of credit notes (credit true) or debit notes.
ZQ_SALES_EXPORT ZQVoucherAdapter ZQSalesNoteVoucherAdapter(bool credit);

// Recounts the open balances of the bills a credit note's invoice lines name
// (by the lines' BillType: 0 invoices, 1 brought-forward balances, 2 other
// debts) and of the notes themselves. False when a statement failed.
ZQ_SALES_EXPORT bool ZQRecountNoteBills(CQDataSource& ds, const QStringList& billKeys, int digits);
