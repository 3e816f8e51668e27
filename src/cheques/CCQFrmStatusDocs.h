/*
 * Gives each status document a class of its own, so that each can be registered as a separate
 * view, while all behaviour stays in CCQFrmBaseTransStatus. The classes differ only in the
 * declaration they pass to that base. The register rows themselves are moved by
 * ZQChqStatusProcess.
 */
#pragma once
// The cheque and card status documents, each opened by its own command: one
// declaration each on the common status form.

#include "CCQFrmBaseTransStatus.h"
#include "zq_cheques_export.h"

class ZQ_CHEQUES_EXPORT CCQFrmCheqInDeposit : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    // Static because the constructor calls it for the base's argument, before the object is built.
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqInDeposit() : CCQFrmBaseTransStatus(Declaration()) {}
};

class ZQ_CHEQUES_EXPORT CCQFrmCheqInPass : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqInPass() : CCQFrmBaseTransStatus(Declaration()) {}
};

class ZQ_CHEQUES_EXPORT CCQFrmCheqInReturn : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqInReturn() : CCQFrmBaseTransStatus(Declaration()) {}
};

class ZQ_CHEQUES_EXPORT CCQFrmCheqInDeposit2 : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqInDeposit2() : CCQFrmBaseTransStatus(Declaration()) {}
};

// Cancelling also puts back what the cheque paid on the receipt's bills; undoing it is refused
// once such a bill has been paid again.
class ZQ_CHEQUES_EXPORT CCQFrmCheqInCancel : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqInCancel() : CCQFrmBaseTransStatus(Declaration()) {}
};

class ZQ_CHEQUES_EXPORT CCQFrmCheqInSale : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqInSale() : CCQFrmBaseTransStatus(Declaration()) {}
};

class ZQ_CHEQUES_EXPORT CCQFrmCheqOutPass : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqOutPass() : CCQFrmBaseTransStatus(Declaration()) {}
};

// Puts back supplier bills in the same way, from the payment that holds the cheque.
class ZQ_CHEQUES_EXPORT CCQFrmCheqOutCancel : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCheqOutCancel() : CCQFrmBaseTransStatus(Declaration()) {}
};

class ZQ_CHEQUES_EXPORT CCQFrmCreditPass : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCreditPass() : CCQFrmBaseTransStatus(Declaration()) {}
};

// Unlike the cheque cancellations, puts nothing back on bills.
class ZQ_CHEQUES_EXPORT CCQFrmCreditCancel : public CCQFrmBaseTransStatus {
    Q_OBJECT
public:
    static const ZQChqStatusForm& Declaration();
    CCQFrmCreditCancel() : CCQFrmBaseTransStatus(Declaration()) {}
};
