#pragma once

#include <QSet>
// Deposits used by a document: customer deposits in ZQARDepositUse (sales
// invoice), supplier deposits in ZQAPDepositUse (purchase invoice, debt from
// goods received, goods receipt). Uses are keyed by the using document's
// number alone. Saving gives the stored uses back to their deposits, rewrites
// the rows and takes the uses now stored again, so the deposits' balances
// always match the stored uses.

#include "ZQRowRecords.h"
#include "ZQSideCommon.h"
#include "ZQVoucherBuilder.h"
#include "zq_forms_export.h"

#include <vector>

class CQDataSource;
class CQRowset;

// The deposits a bill uses, by the VAT they carried. A deposit received (or
// paid) under its own tax invoice had its VAT charged then: on a bill with VAT
// it comes off the amount the bill charges VAT on (taxed, in the bill's prices:
// before VAT on a bill with VAT added, VAT included on one with VAT included).
// A deposit without a tax invoice charged none: the bill charges VAT on the
// whole goods and the deposit comes off what is owed after VAT (untaxed).
struct ZQ_FORMS_EXPORT ZQDepositSplit {
    double taxed = 0.0, untaxed = 0.0;
};
// Whether the deposit of that number has its tax invoice.
ZQ_FORMS_EXPORT bool ZQDepositHasTaxInvoice(CQDataSource& ds, bool isSupplier, const QString& depositNo);

// The stored uses of a document, as its voucher takes them: booked is what
// the deposits' own vouchers put on the deposit account for the part used, in
// the deposits' money (the uses' amounts before the deposits' VAT, NetAmount),
// bookedHome the same in home money, at the deposits' own rates where the
// company keeps foreign money (what each use keeps as taken off its deposit's
// account, ZQStoredUseHome, so that the uses of a deposit used in parts take
// off its account what its voucher put there), taxedNet the part
// of booked whose VAT was charged on the deposits' tax invoices (0 on a bill
// without VAT).
struct ZQ_FORMS_EXPORT ZQStoredDepositUse {
    double booked = 0.0, taxedNet = 0.0, bookedHome = 0.0;
    // bookedHome by the codes (department, project, allocation) of the
    // deposits used, as their vouchers booked them: a deposit of one job
    // used on another's bill comes off the deposit account under its own job.
    // A use whose deposit is gone has no part (the bill's codes take it).
    std::vector<ZQCodedAmount> bookedByCodes;
    bool foreign = false; // the company keeps foreign money
    // What the uses leave between the bill's rate and the deposits' own, in
    // home money: the bill's voucher takes booked at its rate everywhere but on
    // the deposit account, which it clears at bookedHome. Above 0 an exchange
    // gain, below 0 a loss: a customer's deposit (a debt to the customer) taken
    // at a lower rate than the bill's costs the difference, a supplier's
    // deposit (owed by the supplier) gains it. Rounded as the voucher rounds
    // its lines; 0 where the company keeps no foreign money. The bill is its
    // stored header row (its ExchangeRate).
    double ExchangeResult(bool isSupplier, CQRowset& bill, int digits) const;
};
ZQ_FORMS_EXPORT ZQStoredDepositUse ZQReadDepositUse(CQDataSource& ds, bool isSupplier, const QString& docNo, int billTaxType);

// A note that gives deposits back (a deposit credit note, a deposit return
// note) in home money, where the company keeps foreign money: the parts of it
// that go on the deposit account (before VAT, exempt and zero-rated) at the
// deposits' own rates, as their vouchers put them there, and what the note's
// rate makes of those parts beside that (above 0 an exchange gain, below 0 a
// loss, as for a bill). applies is false for any other note, or where the
// company keeps no foreign money: the note's amounts then stand as they are.
struct ZQ_FORMS_EXPORT ZQNoteDepositsHome {
    bool applies = false;
    double beforeTax = 0.0, exempt = 0.0, result = 0.0;
};
// note is the note's stored header row (IsCNDeposit, ExchangeRate, DocNo and
// its amounts in its money: SumOfBeforeTax, SumOfExceptTax, SumOfZeroTax).
ZQ_FORMS_EXPORT ZQNoteDepositsHome ZQNoteDepositsAtOwnRates(CQDataSource& ds, bool isSupplier, CQRowset& note, int digits);
// An amount a note giving deposits back takes off the deposit account, split
// over the codes of the deposits it gives back in the shares their vouchers
// booked (the last part takes what the rounding leaves), so that a job's
// deposits come off under that job whatever codes the note carries. Empty
// for any other note, or one whose deposits are gone.
ZQ_FORMS_EXPORT std::vector<ZQCodedAmount> ZQNoteDepositsByCodes(CQDataSource& ds, bool isSupplier, CQRowset& note,
                                                                 double amount, int digits);

class ZQ_FORMS_EXPORT ZQSideDeposits {
public:
    explicit ZQSideDeposits(const ZQSideContext& ctx) : m_ctx(&ctx) {}

    ZQDepositList DepositList;
    double SumOfDeposit1 = 0.0;   // total amount used
    double SumOfDeposit2 = 0.0;   // total home amount of the uses
    double ExchangeProfit = 0.0;
    int DepositIncTax = 1;        // deposits offered: with (1) or without (0) a tax invoice

    bool LoadARDepositUse(const QString& docNo);
    bool LoadAPDepositUse(const QString& docNo);
    bool LoadDepositUse(const QString& table, const QString& docNo);
    bool SaveARDepositUse(const QString& keyDocNo, const QString& docNo, const QString& docDate);
    bool SaveAPDepositUse(const QString& keyDocNo, const QString& docNo, const QString& docDate);
    bool SaveDepositUse(int isSupplier, const QString& keyDocNo, const QString& docNo, const QString& docDate);
    // Gives every use of the document back to its deposit, then deletes the uses.
    bool UndoARDepositUse(const QString& docNo);
    bool UndoAPDepositUse(const QString& docNo);
    void ClearDepositLines();
    // The totals of the uses as the bill stored them: what it used
    // (SumOfDeposit1), in home money (SumOfDeposit2) and its exchange result
    // (ExchangeProfit), from its stored header row. A bill loaded to be saved
    // again keeps its deposits in its totals as the uses keep them.
    void TakeStoredTotals(CQRowset& bill);
    // The uses valued at the bill's rate as the bill is saved, where the
    // company keeps foreign money: the bill's rate is each use's new rate
    // (the deposit dialog proposes it; a rate typed on the bill after its
    // deposits were chosen is the bill's all the same), its home amounts at
    // the deposit's rate and at the bill's, and its exchange result as the
    // voucher books it (a customer's deposit gains what its own rate makes
    // more than the bill's, a supplier's the reverse); the totals with them.
    // The uses at the bill's rate add up to what they make together at it
    // (the last use takes what the rounding leaves), as the voucher takes them;
    // at the deposit's rate each takes what the deposit's account holds for
    // it less what it is to hold for the balance the use leaves
    // (ZQHoldDepositUses, then ZQValueDepositUses, as the deposit dialog
    // shows them).
    void ValueAtBillRate(bool isSupplier, double billRate, int digits);
    // The uses valued against what their deposits hold now
    // (ZQHoldDepositUses); the lines so valued are true.
    std::vector<bool> HoldAtDeposits(bool isSupplier);
    // The deposits of DepositList by the VAT they carried, for a bill of that tax type.
    ZQDepositSplit DepositSplit(bool isSupplier, int billTaxType) const;

private:
    // The effects of the stored uses of a document applied (sign -1) or given
    // back (+1); stored gets the numbers of the rows read.
    bool applyStored(bool isSupplier, const QString& docNo, int sign, QSet<int>* stored = nullptr);
    const ZQSideContext* m_ctx;
};
