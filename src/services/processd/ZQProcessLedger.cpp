/*
 * Hands the waiting queue to ZQProcessWaitingQueue and returns its posted count.
 */
#include "ZQProcessLedger.h"

#include "ZQPostQueue.h"

int ProcessLedgerQueue(CQDataSource& ds) { return ZQProcessWaitingQueue(ds).posted; }
