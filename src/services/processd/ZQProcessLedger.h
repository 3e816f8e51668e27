#pragma once
// The daemon's pass over the ledger's posting queue: the documents left
// waiting by their saves become vouchers; a document that cannot be posted
// stays queued for the next pass.

#include "zq_processd_export.h"

class CQDataSource;

// The queue rows posted in this pass.
ZQ_PROCESSD_EXPORT int ProcessLedgerQueue(CQDataSource& ds);
