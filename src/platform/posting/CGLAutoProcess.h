#pragma once
// Period balances of the ledger, kept equal to the sums of the posted voucher
// lines by construction.
//
// A balance row of ZQPeriodBalance sums the ZQTransSub lines with IsConfirm 1
// dated within its period, per account and per code of each analysis
// dimension switched on in ZQConfigurations; a dimension that is off, or a line
// without a code in it, gives null. A key's row exists when at least one line
// is summed into it. Balances are never moved by plus and minus: a changed
// voucher's keys, those it had before and those it has now, are summed again
// from the lines.
//
// Lines are kept as the balances compare them: the account code trimmed and
// a missing dimension code null, so that every sum is served by an index.
// A voucher's lines say which keys it is summed into, except for lines that
// left (deleted, or changed in voucher, date, account, code or confirmation):
// the database itself records those in ZQPeriodBalanceDoc (a trigger of
// ZQTransSub), and the voucher's next update sums their keys again with its
// lines' own and drops its record. So a rebuild writes the balances alone
// and clears the record: nothing per voucher is written, and the next save
// sums only its own keys.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "zq_posting_export.h"

class CQDataSource;

class ZQ_POSTING_EXPORT CGLAutoProcess {
public:
    // Without a data source the company data source of the program is used.
    explicit CGLAutoProcess(CQDataSource* ds = nullptr);
    ~CGLAutoProcess();

    void SetAmountDecimals(int digits) { m_digits = digits; }
    // The caller wrote the lines itself, the account trimmed and missing codes
    // null: they need not be put in that form again.
    void SetLinesAsCompared(bool on) { m_linesAsCompared = on; }
    QString GetLastError() const { return m_error; }

    // Brings the balances of one voucher up to date after it was written,
    // changed, confirmed, un-confirmed, cancelled or deleted. The voucher is
    // found by number, book code and source; its lines are read from the
    // database, so the date argument (kept for the callers) is not needed.
    // 1 on success, 0 on failure (nothing changed).
    int OnProcessPeriod(const QString& docNo, const QString& docDate, const QString& bookCode, int source);
    // One posted line of a voucher as it was written: its date, account and
    // codes (empty for none).
    struct LineKey {
        QString date, account, allocate, branch, depart, job, part, project, side;
    };
    // The same for a voucher its caller has just written under a number that
    // no voucher table held, so that no line of it left before: the keys of
    // its posted lines are the ones given, not read back.
    int OnProcessWritten(const QString& docNo, const QString& bookCode, int source, const std::vector<LineKey>& posted);

    // Many vouchers in one unit of work: between BeginDeferred and
    // FlushDeferred each OnProcessPeriod records the voucher's keys at once
    // but sums the balance rows only once, at the flush, for all of them.
    // The caller flushes before its unit commits. 1 on success.
    void BeginDeferred();
    int FlushDeferred();

    // Replaces the balance rows of one period (every row numbered periodNo)
    // from the posted lines. 1 on success.
    int RebuildPeriod(int periodNo);
    // Rebuilds every period of ZQPeriod, and drops balance rows of periods
    // that no longer exist. 1 on success.
    int RebuildAll();

    // Compares the stored balance rows with what a rebuild would write; the
    // differences are described in the list. True when they agree at two decimals.
    bool CheckBalances(QStringList* differences = nullptr);

    struct Pending;

private:
    CQDataSource* ds() const;
    int process(const QString& docNo, const QString& bookCode, int source, const std::vector<LineKey>* posted);
    bool ProcessVoucher(CQDataSource& db, const QString& docNo, const QString& bookCode, int source,
                        const std::vector<LineKey>* posted);
    CQDataSource* m_ds = nullptr;
    int m_digits = 2;
    bool m_linesAsCompared = false;
    QString m_error;
    std::unique_ptr<Pending> m_pending;
};
