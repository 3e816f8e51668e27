#pragma once
// The transfer of stored depreciation to the ledger: the depreciation of a
// year's accounting periods totalled per asset type (or per type and
// department), and one voucher of Source -2 that books each total on the
// type's debit and credit accounts. The periods a voucher carries are
// recorded, so that no period of a type is transferred twice.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "zq_assets_export.h"

class CQDataSource;

constexpr int kAssetsVoucherSource = -2;

struct ZQ_ASSETS_EXPORT ZQTransferSelection {
    QString fromCode, toCode;     // asset codes
    QString fromType, toType;     // asset types
    QString fromDepart, toDepart; // departments
    QString year;                 // as typed: Christian year, or Buddhist year above 2400
    QString firstPeriod, lastPeriod;
    bool separateDepart = false;  // per type and department when a first department is given

    bool ByDepartment() const { return separateDepart && !fromDepart.trimmed().isEmpty(); }
    int Year() const;             // Christian year, 0 when none
    // The accounting periods taken: first empty 1 to 12, last empty the first
    // alone; none when the range holds no period of 1 to 12.
    std::vector<int> Periods() const;
};

struct ZQ_ASSETS_EXPORT ZQTransferGroup {
    QString type, depart;            // depart empty unless grouped by department
    QString drAccount, crAccount;
    double amount = 0;
    // The assets whose depreciation the total holds, each with the period
    // it falls in: a voucher records them, so that an asset's period is put
    // to the ledger once, whatever type or department it has moved to since.
    struct Charged {
        QString asset;
        int period = 0;
        double amount = 0;
    };
    std::vector<Charged> charged;
};

// The transfer records (ZQAssetsTransfer or ZQAssetsTransferAsset, aliased t)
// whose periods are in the ledger: their voucher is a live transfer voucher,
// or a year end took the year's vouchers into the opening balances (the
// voucher is gone, its year ended); with posted, only a posted live voucher
// counts (one not posted yet may still be replaced by a transfer under its
// number). The condition and its parameters; false when the year ended could
// not be read.
ZQ_ASSETS_EXPORT bool ZQTransfersInLedger(CQDataSource& ds, QString& condition, QVariantList& params, bool posted = false);

// Whether the transfer voucher of that number and book holds the register's
// depreciation of the periods it carries, as far as it recorded them: true
// in step, false out of step; error set when a statement failed.
ZQ_ASSETS_EXPORT bool ZQTransferInStep(CQDataSource& ds, const QString& docNo, const QString& bookCode, QString& error);

// The transfer vouchers not posted yet that carry an asset's period at
// another amount than the register now holds for it (a run changed it
// since): "number (book)" each, in number order. False when a statement failed.
ZQ_ASSETS_EXPORT bool ZQTransfersOutOfStep(CQDataSource& ds, QStringList& vouchers);

// The groups of the selection with their depreciation totals, in type (and
// department) order; only rows of assets still in the register count. False
// when a statement failed.
ZQ_ASSETS_EXPORT bool ZQTransferGroups(CQDataSource& ds, const ZQTransferSelection& sel, int digits, std::vector<ZQTransferGroup>& groups,
                      QString& error);

// Grouped by department, the groups whose debit and credit accounts both keep
// no department (their lines are written without one): "type (debit, credit)"
// each, in group order. False when a statement failed.
ZQ_ASSETS_EXPORT bool ZQTransferDepartmentsLost(CQDataSource& ds, const std::vector<ZQTransferGroup>& groups, QStringList& lost,
                                                QString& error);

struct ZQ_ASSETS_EXPORT ZQTransferVoucher {
    QString docNo, docDate, bookCode, description;
};

enum class ZQTransferStatus {
    Saved,
    NoGroups,       // nothing to write
    NoAccount,      // a group with an amount lacks one of its accounts (detail names the type)
    OtherSource,    // the number is used by a voucher of another source
    Closed,         // the voucher date lies in no open period
    Gone,           // the picked voucher is no longer a live transfer voucher
    Transferred,    // a period of a group is on another voucher already (detail says which)
    OutOfStep,      // a picked voucher no longer holds the register's depreciation of its periods (detail names it)
    BatchKept,      // the voucher replaced was posted in a batch and the new one does not balance (detail names the batch)
    Failed,         // a statement failed (detail says why); nothing was written
};
struct ZQ_ASSETS_EXPORT ZQTransferOutcome {
    ZQTransferStatus status = ZQTransferStatus::Failed;
    QString detail;
    bool confirmed = false;
};

// Writes the groups as one voucher and records the periods it carries, in one
// unit of work: the transfer voucher of that number and book, if any, is
// replaced; nothing is written when a check fails.
ZQ_ASSETS_EXPORT ZQTransferOutcome ZQSaveTransfer(CQDataSource& ds, const ZQTransferSelection& sel, const std::vector<ZQTransferGroup>& groups,
                                 const ZQTransferVoucher& voucher, bool confirm, int digits);

// A line of a transfer voucher as the dialog's grid holds it: each group is
// a debit row followed by a credit row.
struct ZQ_ASSETS_EXPORT ZQTransferRow {
    QString account, depart;
    double debit = 0, credit = 0;
    int lineNumber = 0;
};

// True when the rows balance pair by pair: before each pair after the first,
// and after the last row, the debits and the credits so far agree at the
// decimals. A picked voucher whose lines were changed since it was written
// can fail this even when its totals agree.
ZQ_ASSETS_EXPORT bool ZQTransferRowsBalance(const std::vector<ZQTransferRow>& rows, int digits);

// The transfer voucher of that number and book: its date and description,
// and its lines in line order; false when a statement failed.
ZQ_ASSETS_EXPORT bool ZQLoadTransferVoucher(CQDataSource& ds, const QString& docNo, const QString& bookCode, ZQTransferVoucher& voucher,
                           std::vector<ZQTransferRow>& rows, QString& error);

// Writes a picked transfer voucher again, under its own number and book, with
// the date and description given and the lines as the rows give them, in one
// unit of work; the periods it carries stay recorded with it. Refused when
// the voucher is no longer a live transfer voucher (Gone), when the number is
// another source's, when the date lies in no open period, and when the
// register's depreciation of the periods it carries changed since it was
// written or its lines hold another total than they record (OutOfStep): written
// again it would keep in the ledger what the register no longer holds.
ZQ_ASSETS_EXPORT ZQTransferOutcome ZQResaveTransfer(CQDataSource& ds, const ZQTransferVoucher& voucher, const std::vector<ZQTransferRow>& rows,
                                   bool confirm, int digits);
