#pragma once
// Posting batches and period closes: the vouchers a batch confirms, the undo
// of a batch, and the close of a period with its two closing vouchers. Each
// runs as one unit of work: it is done whole or not at all, and the period
// balances follow every voucher it confirms or releases.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "zq_ledger_export.h"

class CQDataSource;

struct ZQ_LEDGER_EXPORT ZQVoucherKey {
    QString docNo;
    QString bookCode;
    int source = 0;
};

// Why a voucher cannot be posted: 0 it can; 1 its lines do not balance; 2 its
// amount is not its credit total; 3 its date lies in no open period.
ZQ_LEDGER_EXPORT int ZQCheckVoucherForPosting(CQDataSource& db, const ZQVoucherKey& key, int digits = 2);
// The open period (Status 1) a date lies in; -1 when none.
ZQ_LEDGER_EXPORT int ZQOpenPeriodOf(CQDataSource& db, const QString& date);

// The header of a batch, as the batch dialog gives it.
struct ZQ_LEDGER_EXPORT ZQBatchHeader {
    QString batchNo;
    QString description;
    QString batchDate;
    QString owner;
    QString workStation;
    QString check1, check2;
    QString approver;
};

// What became of a batch, a batch undo or a close: empty textKey when done;
// otherwise the text key of the refusal and the detail (the voucher or the
// statement that failed).
struct ZQ_LEDGER_EXPORT ZQLedgerResult {
    QString textKey;
    QString detail;
    bool ok() const { return textKey.isEmpty(); }
};

// Runs body as one unit of work (a savepoint inside an open one): nothing of
// it stays when body returns false or a statement fails; the result says why
// it stopped (SAVE_NOT_COMPLETE with the database's text when body gave no reason).
ZQ_LEDGER_EXPORT ZQLedgerResult ZQRunLedgerUnit(CQDataSource& db, const std::function<bool(ZQLedgerResult&)>& body);

// One line of an unposted voucher as the line editor hands it back; rowOrder
// names the stored line it was, -1 for a line added.
struct ZQ_LEDGER_EXPORT ZQEditedLine {
    int rowOrder = -1;
    QString account, description, depart, project, allocate, job;
    double debit = 0, credit = 0;
};
// Replaces the lines of an unposted voucher with the edited ones in one unit:
// stored lines are changed in place (their other codes kept), added lines
// written, lines no longer there removed; the header's amount becomes the
// credit total. A voucher posted, cancelled or gone is refused
// (CANNOT_SAVE_POSTOK, DOC_CHANGED_ELSEWHERE).
ZQ_LEDGER_EXPORT ZQLedgerResult ZQSaveVoucherLines(CQDataSource& db, const ZQVoucherKey& key, const std::vector<ZQEditedLine>& lines,
                                  int digits = 2);

// Posts the vouchers as one batch: the batch number is new and at most 20
// characters, an approver is named, every voucher passes the checks above and
// is still unposted. Header and lines get the batch number and IsConfirm 1,
// the documents their posted mark, the balances the lines.
ZQ_LEDGER_EXPORT ZQLedgerResult ZQPostBatch(CQDataSource& db, const ZQBatchHeader& header, const std::vector<ZQVoucherKey>& vouchers,
                           int digits = 2);

// Undoes an open batch: its vouchers are unposted (they keep the batch
// number), their documents lose their posted mark, the batch is marked
// undone and the undo recorded. A batch with a voucher in a closed period
// is refused.
// progress, when given, hears of each voucher released (done of total).
ZQ_LEDGER_EXPORT ZQLedgerResult ZQUndoBatch(CQDataSource& db, const QString& batchNo, const QString& workStation,
                           const QString& eventDate, int digits = 2,
                           const std::function<void(int done, int total)>& progress = {});

// One line of a closing voucher.
struct ZQ_LEDGER_EXPORT ZQCloseLine {
    QString account;
    QString codes[7]; // AllocateCode, BranchCode, DepartCode, JobCode, PartCode, ProjectCode, SideCode
    double debit = 0;
    double credit = 0;
};

// Whether a balance is too small to make a closing line: strictly between
// -0.0001 and 0.0001.
ZQ_LEDGER_EXPORT bool ZQIsBelowLineAmount(double balance);

// The company's dimension switches in the order of ZQCloseLine::codes, and the line column of each.
ZQ_LEDGER_EXPORT void ZQReadCloseSwitches(CQDataSource& db, bool on[7]);
ZQ_LEDGER_EXPORT const char* ZQCloseDimensionColumn(int i);

// The closing voucher of period N: each income-statement account and
// combination of switched-on dimensions with its balance up to N on the other
// side. A balance strictly between -0.0001 and 0.0001 makes no line; any other
// keeps its exact amount. difference = credit total - debit total, each total
// rounded to the amount decimals (negative for a profit).
ZQ_LEDGER_EXPORT bool ZQBuildClosingLines(CQDataSource& db, int periodNo, std::vector<ZQCloseLine>& lines, double& difference,
                         int digits = 2);
// The transfer voucher: the profit moved from the current-period account to
// the accumulated account (the other way round for a loss).
ZQ_LEDGER_EXPORT std::vector<ZQCloseLine> ZQBuildTransferLines(const QString& currentAccount, const QString& accumulatedAccount,
                                              double difference);

struct ZQ_LEDGER_EXPORT ZQCloseVoucher {
    QString docNo, bookCode, docDate, description;
    std::vector<ZQCloseLine> lines; // the closing voucher: without its balancing line
};

// Writes a voucher of Source 0 with the given lines in the caller's unit:
// confirmed in the batch (and the period balances brought up to date), or
// unconfirmed without a batch (confirm 0). A line without an account is left
// out and keeps its number; amounts are written as exact as the lines hold
// them (six decimals), the header's amount at the amount decimals. False when
// a statement failed.
ZQ_LEDGER_EXPORT bool ZQWriteCloseVoucher(CQDataSource& db, const ZQCloseVoucher& v, const QString& batchNo,
                         const std::vector<ZQCloseLine>& lines, double amount, int digits, int confirm);

// Whether period N may be closed with these vouchers, without writing: the
// period exists and is open; the current-period profit account is a posting
// account of group 3; both vouchers have a number of at most 20 characters
// and a book of ZQGLBook, their numbers differ and are free, their dates lie
// in the period; the transfer balances and moves exactly the closing
// voucher's difference between posting accounts of group 3; every closing
// line names a posting account and only dimension codes that account admits.
ZQ_LEDGER_EXPORT ZQLedgerResult ZQCheckClose(CQDataSource& db, int periodNo, const QString& currentAccount,
                            const ZQCloseVoucher& closing, const ZQCloseVoucher& transfer, int digits = 2);
// Whether an account is a posting account (not a header) of group 3.
ZQ_LEDGER_EXPORT bool ZQIsProfitAccount(CQDataSource& db, const QString& code);
// The documents dated up to the last day of period N that still wait in the
// posting queue: the close leaves them out (they have no voucher yet), and
// the queue posts nothing into a closed month, so they wait until the month
// is opened again. In number order.
ZQ_LEDGER_EXPORT QStringList ZQQueuedForClose(CQDataSource& db, int periodNo);

// Closes period N: every check of ZQCheckClose again, inside the unit; the
// close code and the post number are new. Writes the close and its history,
// the batch and its history, both vouchers posted in that batch, Status 0 on
// every period up to N, and the period's profit figures.
ZQ_LEDGER_EXPORT ZQLedgerResult ZQSaveClose(CQDataSource& db, int periodNo, const QString& currentAccount, const QString& closeCode,
                           const ZQBatchHeader& batch, const ZQCloseVoucher& closing, const ZQCloseVoucher& transfer,
                           int digits = 2);
