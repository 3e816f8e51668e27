#pragma once
// The close of an accounting year whose periods are all closed: the confirmed
// vouchers up to the closing date replaced by one opening voucher of the new
// year that restates the balance-sheet balances (income and expense closed
// into retained earnings), the period balances of the closed periods archived
// under a year code, old tax rows removed, the close recorded, the customers'
// and suppliers' period states and the periods themselves brought forward so
// that the closing period becomes period 0. All of it is one unit of work; on
// a file database a checked copy of the company file is made first.

#include "ZQLedgerBatch.h"
#include "ZQStockEngine.h"

#include <QString>
#include <QStringList>
#include <vector>

#include "zq_ledger_export.h"

class CQDataSource;

// The StopDate of a period; empty when there is no such period.
ZQ_LEDGER_EXPORT QString ZQPeriodStopDate(CQDataSource& db, int periodNo);

// The opening voucher of the new year: every balance-sheet account's confirmed
// balance up to the closing date, per combination of the dimensions the
// company keeps, a debit balance as a debit line and a credit balance as a
// credit line (a balance strictly between -0.0001 and 0.0001 makes none);
// what is left on the income and expense accounts (AccountGroup above 3) is
// summed into one line on the retained-earnings account, a loss as a debit.
// profitLeft gets that sum (0 when none is left).
ZQ_LEDGER_EXPORT bool ZQLoadYearEndLines(CQDataSource& db, const QString& closingDate, std::vector<ZQCloseLine>& lines,
                        const QString& retainedAccount = QString(), double* profitLeft = nullptr);

// The first period of the new year that a close of period N begins: the
// period after N, or the month after N's closing date when none follows yet.
ZQ_LEDGER_EXPORT bool ZQNewYearFirstPeriod(CQDataSource& db, int periodNo, QString& start, QString& stop);
// The vouchers not yet posted dated up to period N's closing date: the year
// end leaves them where they are, unposted.
ZQ_LEDGER_EXPORT long ZQUnpostedInYear(CQDataSource& db, int periodNo);

// What the year end closing a period replaces and deletes whatever the
// receivable option says: the posted vouchers up to the period's last day
// (restated by the opening voucher), the period balances up to the period
// (kept under the year code) and the tax rows past their keeping.
struct ZQ_LEDGER_EXPORT ZQYearEndScope {
    QString stopDate; // stored form
    long vouchers = 0, balances = 0, inputTax = 0, outputTax = 0;
};
ZQ_LEDGER_EXPORT ZQYearEndScope ZQYearEndWhatGoes(CQDataSource& db, int periodNo);

// A customer's (or supplier's) balance state of a period, with its name as
// the clerk sees it: what its card held at the period's end, in home money
// where the company keeps foreign money (the debt recalculation writes it so).
struct ZQ_LEDGER_EXPORT ZQPartnerState {
    QString code, name;
    double amount = 0;
};
ZQ_LEDGER_EXPORT bool ZQLoadPartnerStates(CQDataSource& db, bool payables, int periodNo, std::vector<ZQPartnerState>& out);
// The partners whose stored balance of the period is not what their documents
// dated up to its end leave owed (the rule of the debt recalculation, which
// alone writes the states), in code order: the states the year end would
// carry forward are stale until the recalculation runs. False when a
// statement failed.
ZQ_LEDGER_EXPORT bool ZQStalePartnerStates(CQDataSource& db, bool payables, int periodNo, QStringList& stale);

// The old receivable documents of the closed year that the clearing would take
// (cash sales, and bills no longer owed, dated up to the closing date) split
// into those it removes and those it keeps, because a figure still built from
// them would change: goods lines the stock cannot do without (an item kept by
// lot, by serial number or at a standard cost, or one whose stock is not yet
// sound to bring forward: the stock is replayed from its lines; the goods of
// a bill that goes are brought into the new year with their opening state,
// from which the stock is replayed from then on), a later document that names it and stays (a temporary
// receipt, a write-off, a note, or a receipt or billing note that is kept), a
// bill whose removal would change what its customer owes, a deposit it used
// (the deposit's balance is built from its uses), money other than cash (the
// cheque register and the bank books are built from its money rows), a
// voucher not posted yet. Each kept document with the text key of its first
// reason.
// A receipt of the closed year goes with the bills it settled when every line
// of it settles one of them, it took its money in cash, withheld no tax, used
// no deposit and its voucher is replaced by the year end; a billing note of
// the closed year goes when it bills only such bills and only receipts that go
// took it over; a deposit of the closed year goes when bills that go used it
// up, it was taken in cash, withheld no tax and its voucher is replaced. Each
// bill then leaves its customer's balance as it was: what it put on the debt
// is what the receipts going with it took off, and what its deposits held is
// what it used of them.
struct ZQ_LEDGER_EXPORT ZQKeptReceivable {
    QString docNo;
    QString reasonKey;
};
struct ZQ_LEDGER_EXPORT ZQReceivableClearing {
    QStringList cleared;                // in number order
    // The opening state at the new year's first day of each item that a bill
    // of goods that may go holds (the clearing writes those of the bills that
    // go, and the stock is replayed from them), by item.
    std::vector<std::pair<QString, ZQStockStart>> openings;
    std::vector<ZQKeptReceivable> kept; // in number order
    QStringList receipts, billingNotes, deposits; // going with the cleared bills, in number order
};
ZQ_LEDGER_EXPORT bool ZQOldReceivablesToClear(CQDataSource& db, int periodNo, ZQReceivableClearing& out);
// Removes what ZQOldReceivablesToClear clears, with the lines and money rows
// of each document, in the caller's unit; withholding tax of the bills a year
// older goes whatever its document, as the tax rows past their keeping do.
ZQ_LEDGER_EXPORT bool ZQClearOldReceivables(CQDataSource& db, int periodNo);

// A checked copy of the company database file (file databases only; a server
// keeps its own backups): the target may not be the company file itself; an
// existing file is replaced only through a fresh copy that passed its check.
ZQ_LEDGER_EXPORT ZQLedgerResult ZQBackupCompanyFile(CQDataSource& db, const QString& target);

struct ZQ_LEDGER_EXPORT ZQYearEndClose {
    int periodNo = -1;                // the closing period
    ZQCloseVoucher voucher;           // the closing voucher; its lines as the grid holds them
    ZQBatchHeader batch;              // batchNo: the year-close code; batchDate: the close date
    bool purgeReceivables = false;    // old receivable documents of the closed year removed too, those
                                      // later figures are built from kept (ZQOldReceivablesToClear)
    QString retainedAccount;          // the year's income and expense closed into it (group 3)
};

// What the year end checks before it asks anything: the period, the voucher's
// number, book and date (in the new year's first period), every period up to
// N closed, an account for the year's result, lines on balance-sheet
// accounts, equal totals.
ZQ_LEDGER_EXPORT ZQLedgerResult ZQCheckYearEnd(CQDataSource& db, const ZQYearEndClose& close, int digits = 2);

// The year end in one unit of work, every check above made again inside it;
// nothing of it stays when a step fails. The periods up to N become period 0
// (closed), the later ones are numbered from 1, months are added until the new
// year has as many periods as the old, and the balances are summed again.
ZQ_LEDGER_EXPORT ZQLedgerResult ZQCloseYear(CQDataSource& db, const ZQYearEndClose& close, int digits = 2);

// The period states (and debt rows) of customers or suppliers brought forward
// in the caller's unit: periods before P dropped, P becoming 0.
ZQ_LEDGER_EXPORT bool ZQBringPartnerStatesForward(CQDataSource& db, bool payables, int periodNo);
