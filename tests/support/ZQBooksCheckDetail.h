#pragma once
// What the steps of the books check (ZQBooksCheck.h), kept in more than one
// file, share: reading the company database and naming what cannot be read.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class CQDataSource;

namespace ZQBooksCheckDetail {

bool hasTable(CQDataSource& db, const QString& table);
bool hasColumns(CQDataSource& db, const QString& table, const QStringList& columns);
// SQL of what one unit of a line's unit counts in its item's stock unit, by
// the item's packing (1 for an item of one unit); alias names the line's row.
QString baseRate(const QString& alias);
// The rows of a query, each as its columns; false when the statement failed.
bool query(CQDataSource& db, const QString& sql, const QString& what, QList<QStringList>& out, const QVariantList& params = {});
QStringList snapshot(CQDataSource& db, const QString& sql, int digits);
// What differs between two snapshots of the same rows, as "before -> after".
void compare(const QStringList& kept, const QStringList& rebuilt, const QString& what, QStringList& broken);
// A step that could not read what it checks is a broken rule of its own.
void cannot(CQDataSource& db, const QString& what, QStringList& broken);
// Whether the company keeps foreign money (its vouchers take documents at their rates).
bool keepsForeignMoney(CQDataSource& db);
// Whether every document's voucher is stored: the vouchers and formats are
// there and none waits in the posting queue.
bool vouchersStored(CQDataSource& db);
// Whether the ledger's accounts can be compared as a whole with what the
// documents keep: the vouchers are stored and no foreign money is kept.
bool ledgerComparable(CQDataSource& db);
// The last day of the last year a year end closed ("" when none).
QString yearEndedOn(CQDataSource& db);

// The deposits' steps (ZQBooksCheckDeposits.cpp) for the customers' deposits
// or the suppliers' (advances to suppliers); withLedger with the accounts
// against the deposits left.
void depositSteps(CQDataSource& db, bool suppliers, int digits, bool withLedger, QStringList& broken);

// The partners' steps (ZQBooksCheckPartners.cpp): their balances against
// their documents, the control accounts against the documents that move the
// debts (controlAccounts) and as a whole against the debts (controlBalance).
void partners(CQDataSource& db, bool suppliers, int digits, QStringList& broken);
void controlAccounts(CQDataSource& db, bool suppliers, int digits, QStringList& broken);
void controlBalance(CQDataSource& db, bool suppliers, int digits, QStringList& broken);
// The partners' stored period states against their cards' figures at the
// periods' ends (ZQBooksCheckPartners.cpp).
void periodStates(CQDataSource& db, bool suppliers, int digits, QStringList& broken);

// The stock's value rolled forward from the costs its documents keep
// (ZQBooksCheckStockFlow.cpp): of each item, what came in less what its
// outgoing lines keep is what the warehouses hold.
void stockFlow(CQDataSource& db, int digits, QStringList& broken);
// The lots a customer's goods went back into, each against the cost the
// sale line they came from took that lot at (ZQBooksCheckStockFlow.cpp).
void lotsBack(CQDataSource& db, int digits, QStringList& broken);
// The lots goods given back from an issue went back into, each against the
// cost the issue line they came from took that lot at (ZQBooksCheckStockFlow.cpp).
void issueLotsBack(CQDataSource& db, int digits, QStringList& broken);
// What the stock documents dated after the day moved the stock's value by,
// over every item kept in stock, by the same costs; false when a read failed.
bool valueMovedAfter(CQDataSource& db, const QString& day, double& moved);

// The states the stock engine keeps of an item at the start of a day, each
// against the quantities its movements before that day give, by warehouse
// and shelf (ZQBooksCheckKeptStock.cpp).
void keptStockStates(CQDataSource& db, int digits, QStringList& broken);

// The transfers' lines and the lots they brought in against the costs of
// their movements (ZQBooksCheckTransfers.cpp).
void transfers(CQDataSource& db, int digits, QStringList& broken);
// The lots the program chose for transfer lines naming none, each against
// what its line took out of that lot (ZQBooksCheckTransfers.cpp).
void chosenTransferLots(CQDataSource& db, int digits, QStringList& broken);

// The bank books' steps (ZQBooksCheckBank.cpp): each book against its
// movements, and the books' accounts in the ledger against the books.
void bankBooks(CQDataSource& db, int digits, QStringList& broken);
void bankLedger(CQDataSource& db, int digits, QStringList& broken);

// The cheques' and card slips' steps (ZQBooksCheckCheques.cpp): the
// registers' cheques against their money lines and status documents, each
// cheque held by its document's money row, the partners' papers on hand, and
// the accounts of the papers on their way to the bank.
void cheques(CQDataSource& db, int digits, QStringList& broken);
void chequeHolders(CQDataSource& db, QStringList& broken);
void chequesOnHand(CQDataSource& db, int digits, QStringList& broken);
void partnersReturnedCheques(CQDataSource& db, int digits, QStringList& broken);
void cardSlipsOnHand(CQDataSource& db, int digits, QStringList& broken);
void paperAccounts(CQDataSource& db, int digits, QStringList& broken);

// What is left to give back of each sale line (to the credit notes) and to
// send back of each purchase and goods receipt line (to the supplier return
// notes and goods returns), what each debt set-up line has left to receive
// and each dispatch-order line to invoice, against the recount by the rule of
// the module that keeps the figure (ZQBooksCheckLeft.cpp); and no sale or
// purchase line given back beyond what it sold or bought.
void leftOnSourceLines(CQDataSource& db, QStringList& broken);

// The posting batches' headers against the vouchers that carry their
// numbers (ZQBooksCheckBatches.cpp).
void batches(CQDataSource& db, QStringList& broken);

} // namespace ZQBooksCheckDetail
