#pragma once
// The five bank and cash movement forms, each opened by its own command.

#include "CCASHFrmBankMovement.h"

class CCASHFrmCashDeposit : public CCASHFrmBankMovement {
    Q_OBJECT
public:
    static const ZQBankDocKind& Kind();
    CCASHFrmCashDeposit() : CCASHFrmBankMovement(Kind()) {}
};

class CCASHFrmCashWithdrawal : public CCASHFrmBankMovement {
    Q_OBJECT
public:
    static const ZQBankDocKind& Kind();
    CCASHFrmCashWithdrawal() : CCASHFrmBankMovement(Kind()) {}
};

class CCASHFrmBankExpense : public CCASHFrmBankMovement {
    Q_OBJECT
public:
    static const ZQBankDocKind& Kind();
    CCASHFrmBankExpense() : CCASHFrmBankMovement(Kind()) {}
};

class CCASHFrmBankIncome : public CCASHFrmBankMovement {
    Q_OBJECT
public:
    static const ZQBankDocKind& Kind();
    CCASHFrmBankIncome() : CCASHFrmBankMovement(Kind()) {}
};

class CCASHFrmBankTransfer : public CCASHFrmBankMovement {
    Q_OBJECT
public:
    static const ZQBankDocKind& Kind();
    CCASHFrmBankTransfer() : CCASHFrmBankMovement(Kind()) {}
};
