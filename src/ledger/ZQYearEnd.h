#pragma once
// The close of an accounting year: the confirmed vouchers up to the closing
// date replaced by one closing voucher that restates every balance, the
// period balances of the closed periods archived under a year code, old tax
// rows removed, the close recorded, and the customers' and suppliers' period
// states brought forward so that the closing period becomes period 0. All of
// it is one unit of work; on a file database a checked copy of the company
// file is made first.

#include "ZQLedgerBatch.h"

#include <QString>
#include <vector>

class CQDataSource;

// The StopDate of a period; empty when there is no such period.
QString ZQPeriodStopDate(CQDataSource& db, int periodNo);

// Every account's confirmed balance up to the closing date, per combination
// of the dimensions the company keeps: a debit balance as a debit line, a
// credit balance as a credit line; balances that round to nothing make no line.
bool ZQLoadYearEndLines(CQDataSource& db, const QString& closingDate, std::vector<ZQCloseLine>& lines, int digits = 2);

// A customer's (or supplier's) balance state of a period, with its name.
struct ZQPartnerState {
    QString code, name;
    double amount = 0;
};
bool ZQLoadPartnerStates(CQDataSource& db, bool payables, int periodNo, bool english, std::vector<ZQPartnerState>& out);

// A checked copy of the company database file (file databases only; a server
// keeps its own backups): the target may not be the company file itself; an
// existing file is replaced only through a fresh copy that passed its check.
ZQLedgerResult ZQBackupCompanyFile(CQDataSource& db, const QString& target);

struct ZQYearEndClose {
    int periodNo = -1;                // the closing period
    ZQCloseVoucher voucher;           // the closing voucher; its lines as the grid holds them
    ZQBatchHeader batch;              // batchNo: the year-close code; batchDate: the close date
    bool purgeReceivables = false;    // old receivable documents of the closed year removed too
};

// The year end in one unit of work; nothing of it stays when a step fails.
ZQLedgerResult ZQCloseYear(CQDataSource& db, const ZQYearEndClose& close, int digits = 2);

// The period states (and debt rows) of customers or suppliers brought forward
// in the caller's unit: periods before P dropped, P becoming 0.
bool ZQBringPartnerStatesForward(CQDataSource& db, bool payables, int periodNo);
