#pragma once
// The deposits a bill uses, valued in home money at the bill's rate, as the
// deposit dialog shows them and the bill's save keeps them.

#include "ZQRowRecords.h"
#include "zq_dialogs_export.h"

#include <QSet>
#include <QString>
#include <vector>

class CQDataSource;

struct ZQ_DIALOGS_EXPORT ZQDepositUsesValue {
    double home = 0.0;   // the uses at the deposits' own rates (HomeAmount1 together)
    double profit = 0.0; // their exchange result at the bill's rate
};

// Each use takes the bill's rate as its new rate; its home amount at its
// deposit's own rate is what it takes off the deposit's account (the
// deposit's balance before it less what is left after it, each at that rate),
// its home amount at the bill's rate its own net at it, the last use what the
// rounding of the whole leaves (the uses together at the bill's rate come to
// what the bill's voucher takes for them); its exchange result the
// difference: a customer's deposit gains what its own rate makes more than
// the bill's, a supplier's the reverse. Lines without a deposit number count
// as removed and are left as they are. A line whose homeKept entry is true
// already holds in HomeAmount1 what it takes off the deposit's account (the
// save valued it against what the account holds for the deposit) and keeps it.
ZQ_DIALOGS_EXPORT ZQDepositUsesValue ZQValueDepositUses(ZQDepositList& uses, bool isSupplier, double billRate, int digits,
                                                        const std::vector<bool>* homeKept = nullptr);

// A part of a deposit that a live document gave back beside the use tables
// (a supplier's credit note naming the deposit): what it took of the
// deposit's balance (as a use takes it: VAT included where the deposit
// includes it), of its amount before VAT (what its voucher takes off the
// deposit's account, in the deposit's money) and that in home money (what
// its voucher took off the account, where it is written).
struct ZQ_DIALOGS_EXPORT ZQDepositPartGivenBack {
    QString docNo;
    double amount = 0.0, net = 0.0, home = 0.0;
    bool posted = false; // its voucher is written from its format (not keyed by hand, not waiting in the posting queue)
};
// What the module of such a document reads: the parts its live documents gave
// back of one deposit, valued in home money at rate (the deposit's own, 1
// without foreign money); false when they could not be read.
using ZQDepositGiverReader = bool (*)(CQDataSource& ds, const QString& depositNo, double rate, int digits,
                                      std::vector<ZQDepositPartGivenBack>& parts);
// Each side's documents that give deposits back beside the uses register their reader once.
ZQ_DIALOGS_EXPORT void ZQRegisterDepositGiver(bool isSupplier, ZQDepositGiverReader reader);
// The parts the registered readers find given back of a deposit; false when one could not read them.
ZQ_DIALOGS_EXPORT bool ZQReadDepositPartsGivenBack(CQDataSource& ds, bool isSupplier, const QString& depositNo, double rate,
                                                   int digits, std::vector<ZQDepositPartGivenBack>& parts);

// What a deposit holds on its account, and what is left of it, once the
// stored uses but those of some rows (rewritten, by RowOrder: a document's
// own uses being saved again) and the parts documents gave back beside the
// uses (ZQReadDepositPartsGivenBack) took their parts; read from the deposit,
// its uses and those documents. Its voucher put on the account its amount
// before VAT at its own rate (home); each stored use took off it what the use
// keeps (ZQStoredUseHome), each part given back what its voucher takes.
// known is false where the deposit is not found or its balance is not what
// they left of it (another document took from it beside them): its uses
// are then valued each on its own.
struct ZQ_DIALOGS_EXPORT ZQDepositHolding {
    bool known = false;
    bool foreign = false;         // the company keeps foreign money
    double rate = 1.0;            // the deposit's own rate, 1 without foreign money
    double left = 0.0;            // its balance in its money, as uses take it (VAT included where included)
    double net = 0.0, home = 0.0; // what its account holds for it: in its money before VAT, in home money
    int taxType = 0, uses = 0;    // its tax type, how many stored uses and parts given back took from it
    double taxRate = 0.0;
    bool taxInvoice = false; // kept under its own tax invoice
    // A balance of the deposit before its VAT (the VAT included in it taken
    // out under its tax invoice, as the deposit's form takes it out), and
    // that in home money at its rate: what the account holds for that balance.
    double NetOf(double balance, int digits) const;
    double HomeOf(double net, int digits) const;
};
// A document named leftOut holds its part given back out as a rewritten use
// (a note posted again: what the account holds for the deposit before it).
ZQ_DIALOGS_EXPORT ZQDepositHolding ZQReadDepositHolding(CQDataSource& ds, bool isSupplier, const QString& depositNo,
                                                        const QSet<int>& rewritten, int digits, const QString& leftOut = QString());
// What a stored use took off its deposit's account in home money: its net
// where no foreign money is kept, else the home amount it keeps at the
// deposit's rate (one an earlier version left empty: its balance before less
// what it left, at that rate).
ZQ_DIALOGS_EXPORT double ZQStoredUseHome(bool foreign, double net, double home1, double balance, double amount, double rate,
                                         int digits);
// The uses valued against what their deposits hold now, whatever the order
// in which the deposits' uses were saved, edited or deleted: each takes the
// deposit's balance before it (Balance), and off the deposit's account, before
// VAT (NetAmount) and in home money at the deposit's rate (HomeAmount1, where
// foreign money is kept), what the account holds for the deposit less what it
// is to hold for the balance the use leaves (nothing once the deposit is used
// up). A deposit used in parts then leaves its account empty when it is used
// up, however its parts round and whichever earlier use went or changed.
// Lines whose deposit is not known (ZQDepositHolding) are left as they are;
// the lines so valued are true.
ZQ_DIALOGS_EXPORT std::vector<bool> ZQHoldDepositUses(CQDataSource& ds, ZQDepositList& uses, bool isSupplier, int digits);
