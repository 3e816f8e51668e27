#pragma once
// The cheque and card status documents, each opened by its own command: one
// declaration each on the common status form.

#include "CCQFrmBaseTransStatus.h"

class CCQFrmCheqInDeposit : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqInDeposit() : CCQFrmBaseTransStatus(Declaration()) {}
};

class CCQFrmCheqInPass : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqInPass() : CCQFrmBaseTransStatus(Declaration()) {}
};

class CCQFrmCheqInReturn : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqInReturn() : CCQFrmBaseTransStatus(Declaration()) {}
};

class CCQFrmCheqInDeposit2 : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqInDeposit2() : CCQFrmBaseTransStatus(Declaration()) {}
};

class CCQFrmCheqInCancel : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqInCancel() : CCQFrmBaseTransStatus(Declaration()) {}
};

class CCQFrmCheqInSale : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqInSale() : CCQFrmBaseTransStatus(Declaration()) {}
};

class CCQFrmCheqOutPass : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqOutPass() : CCQFrmBaseTransStatus(Declaration()) {}
};

class CCQFrmCheqOutCancel : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqOutCancel() : CCQFrmBaseTransStatus(Declaration()) {}
};

class CCQFrmCreditPass : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCreditPass() : CCQFrmBaseTransStatus(Declaration()) {}
};

class CCQFrmCreditCancel : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCreditCancel() : CCQFrmBaseTransStatus(Declaration()) {}
};
