/*
 * Builds the two descriptors that make the shared voucher form an income or an expense voucher.
 * Each Kind() creates its static on the first call and returns the same object afterwards. The
 * initialisers are positional, so a field added or moved in ZQOtherVoucherKind must be added or
 * moved in both.
 */
#include "CCASHFrmOtherVouchers.h"

#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CCASHFrmOtherIncome);
ZQ_REGISTER_VIEW(CCASHFrmOtherExpense);

const ZQOtherVoucherKind& CCASHFrmOtherIncome::Kind()
{
    using O = CCASHFrmOtherIncome;
    // The 0 before the grid id is refDoc: income has no advance request field.
    static const ZQOtherVoucherKind k{false, O::IDD, 33291, 19, "70002$บันทึกรายได้อื่นๆ", "CashOtherIncomeConfig",
                                      "CASHOTHERINCOME_HELP", "ZQOtherIncome", O::IDC_DOCNO, O::IDC_DOCDATE, O::IDC_DOCGROUP,
                                      O::IDC_GLBOOK, O::IDC_DEPART, O::IDC_ALLOCATE, O::IDC_PROJECT, O::IDC_ARCODE,
                                      O::IDC_ARNAME, O::IDC_DESCRIPTION, O::IDC_TOTAL, O::IDC_SUM_DEBIT, O::IDC_SUM_CREDIT, 0,
                                      O::IDC_GRID};
    return k;
}

const ZQOtherVoucherKind& CCASHFrmOtherExpense::Kind()
{
    using E = CCASHFrmOtherExpense;
    // Here refDoc carries a real control id.
    static const ZQOtherVoucherKind k{true, E::IDD, 33292, 20, "70003$บันทึกค่าใช้จ่ายอื่นๆ", "CashOtherExpenseConfig",
                                      "CASHOTHEREXPENSE_HELP", "ZQOtherExpense", E::IDC_DOCNO, E::IDC_DOCDATE, E::IDC_DOCGROUP,
                                      E::IDC_GLBOOK, E::IDC_DEPART, E::IDC_ALLOCATE, E::IDC_PROJECT, E::IDC_APCODE,
                                      E::IDC_APNAME, E::IDC_DESCRIPTION, E::IDC_TOTAL, E::IDC_SUM_DEBIT, E::IDC_SUM_CREDIT,
                                      E::IDC_REFDOC, E::IDC_GRID};
    return k;
}
