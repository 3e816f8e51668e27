#pragma once
// The daemon's pass over the ledger's posting queue: the documents left
// waiting by their saves become vouchers; a document that cannot be posted
// stays queued for the next pass.

class CQDataSource;

// The queue rows posted in this pass.
int ProcessLedgerQueue(CQDataSource& ds);
