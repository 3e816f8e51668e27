/*
 * Supplies the constants that turn the shared movement form into a deposit, withdrawal, expense,
 * income or transfer form. Each Kind() returns a reference to a function-local static, built on
 * the first call and valid until the program ends, so it does not depend on the order in which
 * files are initialised.
 */
#include "CCASHFrmBankDocs.h"

#include "CZQSMainFrame.h"

ZQ_REGISTER_VIEW(CCASHFrmCashDeposit);
ZQ_REGISTER_VIEW(CCASHFrmCashWithdrawal);
ZQ_REGISTER_VIEW(CCASHFrmBankExpense);
ZQ_REGISTER_VIEW(CCASHFrmBankIncome);
ZQ_REGISTER_VIEW(CCASHFrmBankTransfer);

const ZQBankDocKind& CCASHFrmCashDeposit::Kind()
{
    // The values are matched to the members of ZQBankDocKind by position, so a member added or
    // moved there must be followed in all five kinds.
    static const ZQBankDocKind k{31007, 33285, "70005$บันทึกนำฝากเงินสด", "CashDepositConfig", "CASHDEPOSIT_HELP",
                                 "ZQCashBankIn", 14, 20, true, false, true, "BANK_BOOK_NAME"};
    return k;
}

const ZQBankDocKind& CCASHFrmCashWithdrawal::Kind()
{
    static const ZQBankDocKind k{30817, 33286, "70006$บันทึกถอนเงินสด", "CashWihtdrawalConfig", "CASHWITHDRAWAL_HELP",
                                 "ZQCashBankOut", 15, 21, false, false, false, "BANK_BOOK_NAME"};
    return k;
}

const ZQBankDocKind& CCASHFrmBankExpense::Kind()
{
    static const ZQBankDocKind k{30819, 33287, "70007$บันทึกค่าธรรมเนียมธนาคาร", "BankExpenseConfig", "BANKEXPENSE_HELP",
                                 "ZQBankExpense", 16, 22, false, false, false, "ACCOUNTNAME"};
    return k;
}

const ZQBankDocKind& CCASHFrmBankIncome::Kind()
{
    static const ZQBankDocKind k{185, 33288, "70008$บันทึกรายได้จากธนาคาร", "BankIncomeConfig", "BANKINCOME_HELP",
                                 "ZQBankIncome", 17, 23, true, false, false, "ACCOUNTNAME"};
    return k;
}

const ZQBankDocKind& CCASHFrmBankTransfer::Kind()
{
    // The one kind with the transfer flag, which gives it two books and its own field list.
    static const ZQBankDocKind k{184, 33289, "70009$บันทึกโอนเงินระหว่างบัญชี", "BankTransferConfig", "BANTRANSFER_HELP",
                                 "ZQBankTransfer", 18, 24, false, true, false, "BANK_BOOK_NAME"};
    return k;
}
