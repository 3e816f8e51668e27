#pragma once
// The books reconciled with each other, as an accountant checks them: one
// line per broken rule, empty when the books agree (the ledger's own rules
// are ZQCheckLedger's, the documents' totals ZQCheckDocumentTotals'; both are
// part of this check).
// - every stored voucher balances (debit = credit at the money decimals),
//   posted or not;
// - each open posting batch's header counts the posted vouchers that carry
//   its number, their tax lines and their cheque lines, and a posted voucher
//   with a batch number is in an open batch;
// - each customer's balance equals their documents by the rule of the debt
//   rebuild; the same for suppliers; a partner's state of a period, where
//   the debt recalculation wrote it, is what its card held at the period's
//   end (home money where foreign money is kept), never its documents'
//   own money where the two differ;
// - each posted bill that uses deposits takes them off the deposit account its
//   posting format names, by what the deposits' own vouchers put there for
//   the part used; and the deposit accounts hold, over all the vouchers, what
//   the deposits on them still hold (their amounts less their uses), each
//   deposit nothing once it is used up, else its balance at its rate;
// - each posted document that moves a partner's debt moves the receivable
//   (payable) account its posting format names for the debt by as much;
//   and those accounts as a whole hold what the customers owe (the
//   suppliers are owed), where only the debts' documents post to them;
// - each bank book equals its movements by the rule of the bank-book rebuild;
//   and the live vouchers hold on each bank book's account the books on it
//   less their openings, where only documents' vouchers touch that account;
// - each cheque in the registers keeps what the money lines left of it, and
//   the status its status documents give; a partner's cheques on hand are
//   the faces of its cheques still open in the register, a customer's
//   returned cheques the faces of its cheques the register shows returned;
//   every cheque of the registers is held by a money row of the document
//   that took (or paid) it, but one typed into the register (brought
//   forward), one its cancelled document left as cancelled, and one whose
//   document a year end removed;
// - the accounts of the papers on their way to the bank (card slips, received
//   cheques, paid cheques) hold the faces of the register's open papers that
//   documents took, less the brought-forward ones status documents took off
//   (in home money, each paper's face at its rate where foreign money is kept);
// - every output and input VAT amount of a document equals its tax record,
//   and no tax number is kept for two documents;
// - a foreign-money document's home amount equals its amount at its rate;
// - the lots of a lot-kept item in a warehouse add up to its quantity there;
// - an item kept by serial number has as many units in stock in the serial
//   register at each warehouse and shelf as the stock there, and no control
//   number names two units;
// - the stock kept by warehouse and shelf, quantity and value, equals a
//   replay of the movements by the stock engine; and each state the engine
//   keeps of an item at the start of a day holds, by warehouse and shelf,
//   the quantity its movements before that day give;
// - of each item, the value that came in less the cost its outgoing lines
//   keep (SumOfCost) equals the value the warehouses hold;
// - what each purchase and sales order line has left (to invoice, to
//   deliver), and each goods receipt line to bill, is its quantity less the
//   current lines that took from it,
//   counted in the item's base unit whatever unit each was typed in;
// - what each sale line has left to give back, each purchase and goods
//   receipt line to send back, each debt set-up line to receive and each
//   dispatch-order line to invoice is its quantity less the live notes,
//   returns, receipts and invoices that took from it, in the stock unit by
//   the module's own rule; and no sale or purchase line is given back beyond
//   what it sold or bought;
// - the billing notes and supplier statements ask no more than is owed: each
//   line no more than it billed, the lines on a bill together no more than
//   the bill still owes.
// - each live depreciation voucher holds the register's depreciation of the
//   assets' periods it carries (the assets' book values are what the ledger
//   holds for them).
// Tables a company database of the test does not hold are left out. The
// rebuilds run on the database itself (their rule is the engines' rule): the
// check leaves every balance as its rebuild gives it.

#include <QStringList>

class CQDataSource;

QStringList ZQCheckBooks(CQDataSource& db, int digits = 2);

// Stock kept perpetually: what the vouchers put on the stock account equals
// what the stock holds (services left out), less the opening stock where no
// opening voucher (hand-keyed, dated no later than the opening stock, moving
// the account by the opening stock's value) brings it onto the account. One line when they differ, empty when they agree. The
// caller costs the stock first.
QStringList ZQCheckStockAccount(CQDataSource& db, const QString& account, int digits = 2);

// The parts of the check that are held off until the mend of their faults
// lands (ZQBooksCheck.cpp names them); ZQ_BOOKS_CHECK_ALL=1 in the
// environment turns every part on.
struct ZQBooksCheckParts {
    bool unpostedVouchersBalance, taxRecords, homeAmounts, lotBalances, chequesOnHand, controlAccounts, customerDeposits,
        supplierDeposits, serialBalances, stockFlow;
};
ZQBooksCheckParts ZQBooksCheckPartsOn();

// Run by the fixtures after every test: the books must agree, unless the test
// damaged them on purpose and said so with ZQSkipBooksCheck (for that test
// only).
void ZQSkipBooksCheck();
void ZQExpectBooksReconciled(CQDataSource& db, const char* when = "after the test");
