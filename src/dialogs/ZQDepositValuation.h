#pragma once
// The deposits a bill uses, valued in home money at the bill's rate, as the
// deposit dialog shows them and the bill's save keeps them.

#include "ZQRowRecords.h"
#include "zq_dialogs_export.h"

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
// as removed and are left as they are.
ZQ_DIALOGS_EXPORT ZQDepositUsesValue ZQValueDepositUses(ZQDepositList& uses, bool isSupplier, double billRate, int digits);
