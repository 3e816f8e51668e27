#pragma once
// The register of card charges: the card payments the company took, each cashed into a bank book.

#include "CCQFrmChqRegister.h"
#include "zq_cheques_export.h"

class ZQ_CHEQUES_EXPORT CCQFrmCreditCard : public ZQChqRegisterForm {
    Q_OBJECT
public:
    CCQFrmCreditCard();
    static const ZQChqRegisterDecl& Declaration();
};
