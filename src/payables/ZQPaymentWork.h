#pragma once
// A supplier payment as it is stored: its header (ZQPayment) and one line
// (ZQPaymentSub) per document it pays, stored on the document road by the
// settling work that also stores customer receipts (ZQReceiptWork), on the
// supplier side. A payment preparation (ZQPaymentTemp, ZQPaymentTempSub) is
// the same document ahead of the payment: it keeps its money lines in
// ZQPayMoney2 and moves no balance.
//
// What a live, completely saved payment does to the books:
//   - its supplier is owed less (ZQAP.DebtAmount) for each paid bill, more
//     again for a credit note it uses up; a supplier deposit it uses lowers
//     the supplier's EarnestAmount;
//   - every paid document has what is left to pay recounted from every line
//     that pays it, under its lock, after the lines are written or removed;
//     a line takes no more than is left, so no bill is paid twice; a deposit
//     stays confirmed (locked) while any of it is used;
//   - a preparation it took over is marked taken (BillStatus 1) while the
//     payment stands; the same preparation is never taken by two payments;
//   - its voucher (source 9) from the posting format of payments (group 14).

#include "ZQPayableKinds.h"
#include "zq_payables_export.h"

extern ZQ_PAYABLES_EXPORT const ZQSettlingKind kZQPayment;
extern ZQ_PAYABLES_EXPORT const ZQSettlingKind kZQPaymentPrep;

// Where a preparation's number goes on being named after the preparation
// itself is deleted: the lines of payments that took it over. Such a number
// stays the old preparation's: it is never drawn or saved again.
struct ZQ_PAYABLES_EXPORT ZQPreparationNamedIn {
    static const char* table() { return "ZQPaymentSub"; }
    static const char* column() { return "PayBillNo"; }
    static const char* condition() { return "RefType = 1"; }
};

// The payment's and the preparation's own steps on the road.
class ZQ_PAYABLES_EXPORT ZQPaymentWork : public ZQReceiptWork {
public:
    using ZQReceiptWork::ZQReceiptWork;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnTakeBack(ZQDocRoad& road) override;
    bool OnWriteSide(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;

private:
    bool preparation() const { return &Kind() == &kZQPaymentPrep; }
    // The prepared payments and deposits the stored version used, kept until the effects are recounted.
    QStringList m_prepared, m_deposits;
};

// Registers the payment's balance effect and its voucher routine (9) once.
ZQ_PAYABLES_EXPORT void ZQRegisterPaymentPosting();
