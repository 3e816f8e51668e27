/*
 * Declares five thin forms that differ only in the constants they hand to CCASHFrmBankMovement,
 * which holds the fields, checks, saving and printing.
 */
#pragma once
// The five bank and cash movement forms, each opened by its own command.

#include "CCASHFrmBankMovement.h"
#include "zq_bank_export.h"

class ZQ_BANK_EXPORT CCASHFrmCashDeposit : public CCASHFrmBankMovement {
    Q_OBJECT
public:
    static const ZQBankDocKind& Kind();
    // Kind() is static because it is called for the base constructor's argument, before this
    // object exists; a virtual function could not supply it at that point.
    CCASHFrmCashDeposit() : CCASHFrmBankMovement(Kind()) {}
};

class ZQ_BANK_EXPORT CCASHFrmCashWithdrawal : public CCASHFrmBankMovement {
    Q_OBJECT
public:
    static const ZQBankDocKind& Kind();
    CCASHFrmCashWithdrawal() : CCASHFrmBankMovement(Kind()) {}
};

class ZQ_BANK_EXPORT CCASHFrmBankExpense : public CCASHFrmBankMovement {
    Q_OBJECT
public:
    static const ZQBankDocKind& Kind();
    CCASHFrmBankExpense() : CCASHFrmBankMovement(Kind()) {}
};

class ZQ_BANK_EXPORT CCASHFrmBankIncome : public CCASHFrmBankMovement {
    Q_OBJECT
public:
    static const ZQBankDocKind& Kind();
    CCASHFrmBankIncome() : CCASHFrmBankMovement(Kind()) {}
};

class ZQ_BANK_EXPORT CCASHFrmBankTransfer : public CCASHFrmBankMovement {
    Q_OBJECT
public:
    static const ZQBankDocKind& Kind();
    CCASHFrmBankTransfer() : CCASHFrmBankMovement(Kind()) {}
};
